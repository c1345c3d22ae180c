// The one test support file that opens the window for WindowCalls.h.
#include "WindowCalls.h"

#include "group/GroupCommands.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/PrioritiesPane.h"
#include "documents/DocumentCommands.h"
#include "sensitivity/SensClass.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "external/MappingCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "output/print/PrintCommands.h"
#include "synthesis/SynthesisCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "model/FileUtils.h"

#include <QTextEdit>
#include <type_traits>

namespace QvTest {

// The delete stands here because frmMain is complete in this file. WindowCalls.h only declares the
// class, so a WindowPtr can go out of scope in a test that never sees the window's header.
void WindowDeleter::operator()(frmMain *w) const { delete w; }

// Each call makes a separate window, owned by the returned pointer alone. References that the
// accessors below give into a window must not be used once its WindowPtr is gone.
WindowPtr newWindow() { return WindowPtr(new frmMain); }

} // namespace QvTest

namespace WindowCalls {

// ---- controls the main window holds ----
QPushButton *cmdPrioritiesSort(frmMain &w, int i) { return w.prioritiesPane().cmdPrioritiesSort[i]; }
// Taken from the window's group commands, not from the window itself, so mGroup has to be set by
// the time of the call.
ParticipantsView *mPeopleTab(frmMain &w) { return w.mGroup->mPeopleTab; }
QStackedWidget *TabPages(frmMain &w) { return w.TabPages; }
QWidget *vsELFormContainer(frmMain &w) { return w.vsELFormContainer; }
QLabel *vsELStatusBar(frmMain &w) { return w.vsELStatusBar; }
QWidget *vsELTabHolder(frmMain &w) { return w.vsELTabHolder; }

// ---- window state ----
QString &mFileDialogFilter(frmMain &w) { return w.mFileDialogFilter; }
// The reference is to the window's own QPointer, so assigning to it changes which session the
// window sees. The QPointer turns null by itself when the session is deleted.
QPointer<Session> &mFrmParentSession(frmMain &w) { return w.mFrmParentSession; }
QPointer<frmPeople> &mFrmPeople(frmMain &w) { return w.mFrmPeople; }
QPointer<QWidget> &mfrmWelcome(frmMain &w) { return w.mfrmWelcome; }
// A plain flag, separate from the pointer mfrmWelcome gives: setting one here does not bring the
// other into line, so a test that fakes a loaded dialog has to set both.
bool &mfrmWelcomeLoaded(frmMain &w) { return w.mfrmWelcomeLoaded; }
QString &mInfoDocLoaded(frmMain &w) { return w.mInfoDocLoaded; }
QString &mMainToolbarSetTo(frmMain &w) { return w.mMainToolbarSetTo; }
// The pointer is handed out by value, unlike the references around it: a test can work the text
// box but cannot put another in its place.
QTextEdit *mRTF(frmMain &w) { return w.mRTF; }
QString &mNodeBeingAdded(frmMain &w) { return w.mNodeBeingAdded; }
// The count lives in the priorities pane; the reference reaches through to it, so a value set here
// is the one the pane reads. It is a qint16, and so is mSwitchToPerson, so neither binds to an int
// reference.
qint16 &mNumPrioritiesShown(frmMain &w) { return w.prioritiesPane().mNumPrioritiesShown; }
bool &mPropogatedJudgments(frmMain &w) { return w.mPropogatedJudgments; }
qint16 &mSwitchToPerson(frmMain &w) { return w.mGroup->mSwitchToPerson; }
bool &mAssessingRatings(frmMain &w) { return w.mAssessingRatings; }
int &mTVmode(frmMain &w) { return w.mTVmode; }
bool &mWindowSwitchInProgress(frmMain &w) { return w.mWindowSwitchInProgress; }
// A setter and not a reference, so the tree held before is not handed back. A test that wants to
// restore it has to keep its own pointer to it first.
void setTV1(frmMain &w, TreeControl *tree) { w.TV1 = tree; }
QPointer<QObject> &mUpdateCheck(frmMain &w) { return w.mUpdateCheck; }
int &mWelcomeNewDirect(frmMain &w) { return w.mWelcomeNewDirect; }

// ---- state every main window shares ----
static_assert(std::is_same_v<CommandHook, frmMain::CommandHook>);
// The hook is a static of frmMain and so acts on every window in the process. It stays set after a
// test ends unless the test puts the former value back. The assertion above keeps the alias in
// WindowCalls.h, written out there because frmMain is opaque, the same type as the window's own.
CommandHook &gCommandHook() { return frmMain::gCommandHook; }

// ---- signals of the window ----
QMetaObject::Connection frmMainPIDchanged(frmMain &w, QObject *context, std::function<void()> slot) {
    // Deleting either the window or context ends the connection, so what slot captures must live
    // at least as long as context. The returned handle lets a test disconnect earlier. The
    // overload with the window alone sends the signal instead of listening to it.
    return QObject::connect(&w, &frmMain::frmMainPIDchanged, context, std::move(slot));
}
// These senders only emit: they change no member of the window first, so a listener that reads the
// window finds the state the test left. Slots connected directly have run by the time the call
// returns.
void frmMainEvent(frmMain &w, const QVariant &value) { emit w.frmMainEvent(value); }
void frmMainPIDchanged(frmMain &w) { emit w.frmMainPIDchanged(); }
void frmMainActiveSessionChanged(frmMain &w) { emit w.frmMainActiveSessionChanged(); }
void frmMainSessionModelChanged(frmMain &w, int sessionID) { emit w.frmMainSessionModelChanged(sessionID); }
void frmMainCurrentNodeChanged(frmMain &w, const QVariant &node) { emit w.frmMainCurrentNodeChanged(node); }
void frmMainActiveSessionClosed(frmMain &w) { emit w.frmMainActiveSessionClosed(); }
void frmMainTVDragDropFromAnotherSession(frmMain &w, TreeControl *Source, TreeControl *Destination, const QString &CopyOrReplace) {
    emit w.frmMainTVDragDropFromAnotherSession(Source, Destination, CopyOrReplace);
}

// ---- commands and procedures of the window ----
void chkNormalize_Click(frmMain &w) { w.prioritiesPane().chkNormalize_Click(); }
void cmdPrioritiesSort_Click(frmMain &w, int Index) { w.prioritiesPane().cmdPrioritiesSort_Click(Index); }
// n, A, Row and col go on by reference, so whatever the search writes to them reaches the caller's
// own variables.
void ConsistencyLocateInFlex(frmMain &w, int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col) { w.assessment()->ConsistencyLocateInFlex(n, A, inconth, Row, col); }
// File commands are functions that take the window as an argument, where the priorities, group and
// assessment calls go to an object the window holds. The wrappers hide that difference from the
// tests.
void DatabaseOpen(frmMain &w, int kind) { FileCommandsOver::DatabaseOpen(w, kind); }
bool fcnAllowDataEntryInCombined(frmMain &w, bool frozen) { return w.mGroup->fcnAllowDataEntryInCombined(frozen); }
void fcnRunCommand(frmMain &w, const QString &key, int udColumn) { w.fcnRunCommand(key, udColumn); }
void FileOpen(frmMain &w, int kind) { FileCommandsOver::FileOpen(w, kind); }
void flxPriorities_BeforeScrollTip(frmMain &w, int Row) { w.prioritiesPane().flxPriorities_BeforeScrollTip(Row); }
void getSampleFileName(frmMain &w, bool &ok) { FileCommandsOver::getSampleFileName(w, ok); }
void Initialize(frmMain &w) { ModelLoadingOver::Initialize(w); }
void lblSynMode_Click(frmMain &w) { w.mSynthesis->lblSynMode_Click(); }
void LoadRecentFiles(frmMain &w) { FileCommandsOver::LoadRecentFiles(w); }
void main(frmMain &w) { StartingUpOver::main(w); }
void mnuBestFit_Click(frmMain &w) { w.assessment()->mnuBestFit_Click(); }
void mnuEditDeleteNode_Click(frmMain &w) { w.hierarchyCommands().mnuEditDeleteNode_Click(); }
void mnuFileCompress(frmMain &w) { ModelCopiesOver::mnuFileCompress(w); }
void mnuFileConvert(frmMain &w) { ModelCopiesOver::mnuFileConvert(w); }
void mnuFileDelete_Click(frmMain &w) { ModelCopiesOver::mnuFileDelete_Click(w); }
void mnuFileMRU_Click(frmMain &w, int n) { FileCommandsOver::mnuFileMRU_Click(w, n); }
void mnuFileNewSQLModel(frmMain &w) { ModelCopiesOver::mnuFileNewSQLModel(w); }
void mnuFileOpen_Click(frmMain &w, int kind) { FileCommandsOver::mnuFileOpen_Click(w, kind); }
void mnuFileSaveAs_Click(frmMain &w) { ModelCopiesOver::mnuFileSaveAs_Click(w); }
void mnuInconsistencyLocate_Click(frmMain &w, int k) { w.assessment()->mnuInconsistencyLocate_Click(k); }
void mnuMappingDelete_Click(frmMain &w, const QString &columnKey) { w.mMapping->mnuMappingDelete_Click(columnKey); }
void mnuSynthesize_Click(frmMain &w, int mode) { w.mSynthesis->mnuSynthesize_Click(mode); }
void mnuViewMapKey_Click(frmMain &w) { w.mMapping->mnuViewMapKey_Click(); }
void munFileRestoreFromBackup(frmMain &w) { ClosingOver::munFileRestoreFromBackup(w); }
// errCode is an int here but a bool in subCopyModel and subCopyModelfromSQL, so one variable
// cannot serve both kinds of call.
void MyFCopy(frmMain &w, const QString &infile, const QString &outfile, int &errCode) { FileCommandsOver::MyFCopy(w, infile, outfile, errCode); }
// No window is needed: this and pathSQL only split the given name, and the parts come back through
// the two reference arguments.
void pathFile(const QString &path, QString &folder, QString &file) { FileUtils::pathFile(path, folder, file); }
void pathSQL(const QString &name, QString &prefix, QString &model) { FileUtils::pathSQL(name, prefix, model); }
void ShowPriorities(frmMain &w, int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys) {
    // priorities was taken by value, so it can be moved on without touching a list the caller
    // still holds; keys is passed by reference and not copied here.
    w.prioritiesPane().ShowPriorities(n, std::move(priorities), incon, missing, keys);
}
void subAddUDColumn(frmMain &w) { w.dataGridCommands().subAddUDColumn(); }
// Both prompt flags are references to the caller's variables, so one pair can be passed through
// several erases and carries whatever an earlier one wrote into it.
void subAssessmentErase(frmMain &w, const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities, bool &PromptToEraseForIndiv, bool &eraseForAll) { w.assessment()->subAssessmentErase(wrtNode, EraseJudgmentsAsWellAsPriorities, PromptToEraseForIndiv, eraseForAll); }
void subAssessmentPairwise(frmMain &w) { w.assessment()->subAssessmentPairwise(); }
void subConnectSynthesisEvents(frmMain &w) { w.mSynthesis->subConnectSynthesisEvents(); }
// copyTo and errCode are non-const references: a test passes named variables, not literals, and
// reads them after the call.
void subCopyModel(frmMain &w, bool prompt, const QString &from, QString &copyTo, bool &errCode) { ModelCopiesOver::subCopyModel(w, prompt, from, copyTo, errCode); }
void subCopyModelfromSQL(frmMain &w, bool prompt, const QString &from, QString &copyTo, bool &errCode) { ModelCopiesOver::subCopyModelfromSQL(w, prompt, from, copyTo, errCode); }
// revertTo has to be a qint16 variable; an int does not bind to the reference.
void subDoFileRevert(frmMain &w, qint16 &revertTo) { RevertingOver::subDoFileRevert(w, revertTo); }
void subSetSamplesFilter(frmMain &w, const QString &kind) { FileCommandsOver::subSetSamplesFilter(w, kind); }
void subSetToolbarForClusterView(frmMain &w) { w.subSetToolbarForClusterView(); }
void subSetToolbarForProConPane(frmMain &w) { w.subSetToolbarForProConPane(); }
// The two bools are easily swapped without a word from the compiler: forDataGrid comes first,
// withNormalize second.
void subSetupMappingTools(frmMain &w, bool forDataGrid, bool withNormalize) { w.mMapping->subSetupMappingTools(forDataGrid, withNormalize); }
void switchSynMode(frmMain &w) { w.mSynthesis->switchSynMode(); }
void tlbMain_ComboCloseUp(frmMain &w, const QString &key) { w.tlbMain_ComboCloseUp(key); }
void tlbMain_ComboDropDown(frmMain &w, const QString &key) { w.tlbMain_ComboDropDown(key); }
void UpdateFileList(frmMain &w, const QString &infile) { FileCommandsOver::UpdateFileList(w, infile); }
void vsELCalculatedPriorities_ResizeChildren(frmMain &w) { w.prioritiesPane().vsELCalculatedPriorities_ResizeChildren(); }

// ---- the main window's own: controls, state and commands no area opens ----
QCheckBox *chkNormalize(frmMain &w) { return w.prioritiesPane().chkNormalize; }
// mode is the array index as it stands, with nothing subtracted: mode 1, the numerical grid, is
// Flex[1]. The index is not checked here, so pass only 1 to 3.
FlexGrid *Flex(frmMain &w, int mode) { return w.Flex[mode]; }
QToolButton *vsElButtonAddAlternative(frmMain &w) { return w.vsElButtonAddAlternative; }
QToolButton *vsElButtonAllProsConsPane(frmMain &w) { return w.vsElButtonAllProsConsPane; }
QToolButton *vsElButtonClusterViewPane(frmMain &w) { return w.vsElButtonClusterViewPane; }
QToolButton *vsElButtonTreeViewPane(frmMain &w) { return w.vsElButtonTreeViewPane; }
bool mfrmPrintLaoded(const frmMain &w) { return w.mfrmPrintLaoded; }
// A copy of the flag, for reading; setDontTurnPcoverOff writes the same member.
bool mDontTurnPcoverOff(frmMain &w) { return w.mDontTurnPcoverOff; }
void CalculateAndSetBars(frmMain &w) { w.assessment()->CalculateAndSetBars(); }
bool CheckAndRunUpdate(frmMain &w, bool showMessage) { return StartingUpOver::CheckAndRunUpdate(w, showMessage); }
void mnuAssessRecalculateEntireModel_Click(frmMain &w) { w.assessment()->mnuAssessRecalculateEntireModel_Click(); }
void mnuFilePrintPreview_Click(frmMain &w) { w.mPrint->mnuFilePrintPreview_Click(); }
void SaveRecentFiles(frmMain &w) { FileCommandsOver::SaveRecentFiles(w); }
void setOptionsForBlankTV(frmMain &w) { w.setOptionsForBlankTV(); }

// ---- what the output area's windows reach through their hosts (output/) ----
FlexGrid *flxPriorities(frmMain &w) { return w.flxPriorities(); }
QLabel *lblSynMode(frmMain &w) { return w.lblSynMode; }
QTextEdit *rtTVDoc(frmMain &w) { return w.rtTVDoc; }
// This clears the very string that mMainToolbarSetTo refers to, so a reference taken earlier reads
// empty afterwards.
void forgetMainToolbarMode(frmMain &w) { w.mMainToolbarSetTo.clear(); }
// The flag keeps its value until the next call that sets it, so a test that holds the toolbar has
// to release it with false.
void holdMainToolbar(frmMain &w, bool hold) { w.mExitSetMainTlb = hold; }
Office::Workbook *mExcelApp(const frmMain &w) { return w.mExcelApp; }
bool mfrmPeopleLoaded(const frmMain &w) { return w.mfrmPeopleLoaded; }
// A copy of the QPointer, unlike the reference mFrmPeople gives: assigning to the result leaves
// the window's member alone, yet the copy still turns null when the synthesis window is deleted.
QPointer<frmSynthesis> mFrmSynthesis(frmMain &w) { return w.mFrmSynthesis; }
bool mfrmSynthesisLoaded(const frmMain &w) { return w.mfrmSynthesisLoaded; }
bool fcnAllowJudgmentsInCombined(frmMain &w, bool frozen) { return w.mGroup->fcnAllowJudgmentsInCombined(frozen); }

// ---- automation: what the host session reaches through its SessionWindow ----
QWidget *vsELtvRightTopTop(frmMain &w) { return w.vsELtvRightTopTop; }
QWidget *vsElLblPrtyObjectivesHolder(frmMain &w) { return w.vsElLblPrtyObjectivesHolder; }
// data() gives a bare pointer, null when the window holds none. It does not follow later changes,
// so ask again after a step that may replace or drop the coordinator.
SensClass *mSensClass(frmMain &w) { return w.mSensClass.data(); }
void setDontTurnPcoverOff(frmMain &w, bool value) { w.mDontTurnPcoverOff = value; }
void mnuFileExit_Click(frmMain &w) { w.mnuFileExit_Click(); }
void mnuFileNew_Click(frmMain &w) { FileCommandsOver::mnuFileNew_Click(w); }
void mnuGoPeople_Click(frmMain &w) { w.mGroup->mnuGoPeople_Click(); }
void QvcAddPeople(frmMain &w, const QVariantList &colOfPeople) { w.mGroup->QvcAddPeople(colOfPeople); }
void QvcAddPeopleAndSetDesignatedFields(frmMain &w, const QVariantList &colOfPeople, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) { w.mGroup->QvcAddPeopleAndSetDesignatedFields(colOfPeople, colOfFieldNames, colOfFieldValues); }
void QvcChangePersonDesignatedFields(frmMain &w, int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) { w.mGroup->QvcChangePersonDesignatedFields(PID, colOfFieldNames, colOfFieldValues); }
// fromPID is a float although QvcChangePersonDesignatedFields takes its PID as an int. A whole
// number passes through exactly up to 16,777,216.
qint16 QvcCopyPerson(frmMain &w, float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) { return w.mGroup->QvcCopyPerson(fromPID, ToName, bcopyJudgments, bcopyData); }
void QvcCopySynthesisSummaryToClipboard(frmMain &w) { w.mSynthesis->QvcCopySynthesisSummaryToClipboard(); }
void subDiscardWindow(frmMain &w) { w.subDiscardWindow(); }
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) { w.assessment()->subInsertDataAndNote(AID, WRT, Dat, Note); }
void subShowWelcomeDialog(frmMain &w) { FileCommandsOver::subShowWelcomeDialog(w); }

// ---- synthesis, structuring, hierarchy: what those areas reach through their window hosts ----
void CalculateWRTForAllPlayers(frmMain &w, const TreeNode &node, bool forceCalculation) { w.mGroup->CalculateWRTForAllPlayers(node, forceCalculation); }
QLabel *lblTreeviewLeftHeader(frmMain &w) { return w.lblTreeviewLeftHeader; }
// Copied like mFrmSynthesis: good for watching whether the print window still exists, not for
// replacing it.
QPointer<frmPrint> mfrmPrint(frmMain &w) { return w.mfrmPrint; }
QPointer<frmTC> mFrmTC(frmMain &w) { return w.mFrmTC; }
void mnuViewLocalGlobalPriorities_Click(frmMain &w, int view) { w.hierarchyCommands().mnuViewLocalGlobalPriorities_Click(view); }
void setStatusBarCaption(frmMain &w, const QString &text) { w.setStatusBarCaption(text); }
bool subCloseAllInfoDocsAndNotes(frmMain &w) { return w.mDocuments->subCloseAllInfoDocsAndNotes(); }
QWidget *vsElTvRightPCs(frmMain &w) { return w.vsElTvRightPCs; }

// ---- group ----
const KeyedCollection<frmRTF *> &mcOpenInfoDocs(const frmMain &w) { return w.mDocuments->mcOpenInfoDocs; }
bool mfrmPairIndivLoaded(const frmMain &w) { return w.mfrmPairIndivLoaded; }
// Gives the group commands themselves for calls that have no wrapper here. The window keeps them,
// so the reference must not outlive it.
GroupCommands &group(frmMain &w) { return *w.mGroup; }
void setDontRefreshToolbar(frmMain &w, bool on) { w.mDontRefreshToolbar = on; }
void setRatIndivLoaded(frmMain &w, bool loaded) { w.mfrmRatIndivLoaded = loaded; }
// forNode is a non-const reference, so a temporary node cannot be passed, whereas
// CalculateWRTForAllPlayers takes a const one and accepts it.
void LoadFlexforClusterForCombined(frmMain &w, TreeNode &forNode) { w.mGroup->LoadFlexforClusterForCombined(forNode); }
void mnuEditCombineWhat_Click(frmMain &w, int Index) { w.mGroup->mnuEditCombineWhat_Click(Index); }
// Grouped with the group calls for the tests that use it, but the work is done by the assessment
// commands.
void subRecordJudgmentsInFlex(frmMain &w) { w.assessment()->subRecordJudgmentsInFlex(); }

// ---- assessment, data grid, allocation and external links ----
void CalculateWhatsInFlex(frmMain &w, int &n, std::vector<std::vector<float>> &M, std::vector<float> &v, float &Inconx, int &numMissing, int RecordSwitch) { w.assessment()->CalculateWhatsInFlex(n, M, v, Inconx, numMissing, RecordSwitch); }
// The default of false for noPrompt is given in WindowCalls.h alone; C++ does not allow it to be
// repeated here. The int result is handed on unchanged.
int fcnSaveAndContinueOrRevert(frmMain &w, bool noPrompt) { return ClosingOver::fcnSaveAndContinueOrRevert(w, noPrompt); }
bool FileExists(frmMain &w, const QVariant &name) { return FileCommandsOver::FileExists(w, name); }
void mnuFileClose_Click(frmMain &w) { FileCommandsOver::mnuFileClose_Click(w); }
void subRevertToLastSave(frmMain &w) { RevertingOver::subRevertToLastSave(w); }

} // namespace WindowCalls
