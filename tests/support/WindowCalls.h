// The main window for tests that hold it opaque: a window of the test's own,
// and the members a test reaches that WindowParts.h does not give, as free
// functions keeping each member's name. A test that needs only these, the
// accessors of WindowParts.h and the model (through modelOf) includes this
// header instead of the window's and is not rebuilt when that changes.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class FlexGrid;
class GroupCommands;
class ParticipantsView;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QWidget;
class SensClass;
class Session;
class TreeControl;
class TreeNode;
class frmMain;
class frmPeople;
class frmSynthesis;
namespace Office { struct Workbook; }
class frmPrint;
class frmTC;

namespace QvTest {

// A main window made for the test and deleted with its holder.
struct WindowDeleter {
    void operator()(frmMain *w) const;
};
using WindowPtr = std::unique_ptr<frmMain, WindowDeleter>;
WindowPtr newWindow();

} // namespace QvTest

template <typename T> class KeyedCollection;
class frmRTF;

namespace WindowCalls {

// ---- controls the main window holds ----
QPushButton *cmdPrioritiesSort(frmMain &w, int i);   // 0 name, 1 priority, 2 unsort
ParticipantsView *mPeopleTab(frmMain &w);   // the table on the participants tab
QStackedWidget *TabPages(frmMain &w);   // one page per tab of Tab1
QWidget *vsELFormContainer(frmMain &w);
QLabel *vsELStatusBar(frmMain &w);   // the status bar's text
QWidget *vsELTabHolder(frmMain &w);

// ---- window state (by reference: read and set) ----
bool &mAssessingRatings(frmMain &w);   // the ratings tab's Assess compares the intensities
QString &mFileDialogFilter(frmMain &w);   // the file dialog's filter as the last command set it
QPointer<Session> &mFrmParentSession(frmMain &w);   // the session that owns the window
QPointer<frmPeople> &mFrmPeople(frmMain &w);   // the participants window, kept after it closes
QPointer<QWidget> &mfrmWelcome(frmMain &w);   // the welcome dialog, made on first use
bool &mfrmWelcomeLoaded(frmMain &w);
QString &mInfoDocLoaded(frmMain &w);   // the stored document the pane shows
QString &mMainToolbarSetTo(frmMain &w);   // the view mode last given to the toolbar, or empty
QString &mNodeBeingAdded(frmMain &w);   // NID of the node being entered, empty for none
QTextEdit *mRTF(frmMain &w);   // the group pairwise window's box showing a document
qint16 &mNumPrioritiesShown(frmMain &w);
bool &mPropogatedJudgments(frmMain &w);   // judgments were copied to the active participants
qint16 &mSwitchToPerson(frmMain &w);   // the picker's choice from 0, -1 none
bool &mWindowSwitchInProgress(frmMain &w);   // a switch of tabs or views runs
int &mTVmode(frmMain &w);   // 0 tree, 1 pros/cons of an alternative, 2 cluster view, 3 alternatives and document
QPointer<QObject> &mUpdateCheck(frmMain &w);   // the running update check, if any
int &mWelcomeNewDirect(frmMain &w);   // 1 direct, 2 structuring
void setTV1(frmMain &w, TreeControl *tree);   // a tree of the test's own as the model view's tree

// ---- state every main window shares ----
// Called with each command's handler and argument in place of running it (frmMain::gCommandHook).
using CommandHook = void (*)(const QString &handler, int arg);
CommandHook &gCommandHook();

// ---- signals of the window ----
// slot runs, for as long as context lives, each time the window shows another participant.
QMetaObject::Connection frmMainPIDchanged(frmMain &w, QObject *context, std::function<void()> slot);
// The window's signals sent as the window sends them, to whoever listens.
void frmMainEvent(frmMain &w, const QVariant &value);
void frmMainPIDchanged(frmMain &w);
void frmMainActiveSessionChanged(frmMain &w);
void frmMainSessionModelChanged(frmMain &w, int sessionID);
void frmMainCurrentNodeChanged(frmMain &w, const QVariant &node);
void frmMainActiveSessionClosed(frmMain &w);
void frmMainTVDragDropFromAnotherSession(frmMain &w, TreeControl *Source, TreeControl *Destination, const QString &CopyOrReplace);

// ---- commands and procedures of the window ----
void chkNormalize_Click(frmMain &w);
void cmdPrioritiesSort_Click(frmMain &w, int Index);
void ConsistencyLocateInFlex(frmMain &w, int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col);
void DatabaseOpen(frmMain &w, int kind);   // the host's choice of an external database
bool fcnAllowDataEntryInCombined(frmMain &w, bool frozen);   // the frozen and combined-participant guard of a data edit
void fcnRunCommand(frmMain &w, const QString &key, int udColumn);   // how the command ends is not handed on
void FileOpen(frmMain &w, int kind);   // the host's open: no dialog for a file
void flxPriorities_BeforeScrollTip(frmMain &w, int Row);
void getSampleFileName(frmMain &w, bool &ok);
void Initialize(frmMain &w);   // the model's reset and the window's trees (not ModelContext::Initialize alone)
void lblSynMode_Click(frmMain &w);
void LoadRecentFiles(frmMain &w);   // the recent models list from the store
void main(frmMain &w);   // the rest of the start-up
void mnuBestFit_Click(frmMain &w);
void mnuEditDeleteNode_Click(frmMain &w);
void mnuFileCompress(frmMain &w);
void mnuFileConvert(frmMain &w);   // the open model saved as a server model
void mnuFileDelete_Click(frmMain &w);
void mnuFileMRU_Click(frmMain &w, int n);   // opens the n-th recent model
void mnuFileNewSQLModel(frmMain &w);
void mnuFileOpen_Click(frmMain &w, int kind);   // 1 file, 2 web, 3 SQL Server, 4 web SQL Server, 5 samples
void mnuFileSaveAs_Click(frmMain &w);
void mnuInconsistencyLocate_Click(frmMain &w, int k);
void mnuMappingDelete_Click(frmMain &w, const QString &columnKey);
void mnuSynthesize_Click(frmMain &w, int mode);   // 1 from the goal, 2 the current node, 3 through level 2
void mnuViewMapKey_Click(frmMain &w);
void munFileRestoreFromBackup(frmMain &w);   // the model goes back to its permanent backup
void MyFCopy(frmMain &w, const QString &infile, const QString &outfile, int &errCode);
void pathFile(const QString &path, QString &folder, QString &file);   // FileUtils::pathFile
void pathSQL(const QString &name, QString &prefix, QString &model);   // FileUtils::pathSQL
void ShowPriorities(frmMain &w, int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys);
void subAddUDColumn(frmMain &w);
void subAssessmentErase(frmMain &w, const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities, bool &PromptToEraseForIndiv, bool &eraseForAll);
void subAssessmentPairwise(frmMain &w);   // the pairwise tab for the selected node's cluster
void subConnectSynthesisEvents(frmMain &w);
void subCopyModel(frmMain &w, bool prompt, const QString &from, QString &copyTo, bool &errCode);
void subCopyModelfromSQL(frmMain &w, bool prompt, const QString &from, QString &copyTo, bool &errCode);
void subDoFileRevert(frmMain &w, qint16 &revertTo);
void subSetSamplesFilter(frmMain &w, const QString &kind);
void subSetToolbarForClusterView(frmMain &w);
void subSetToolbarForProConPane(frmMain &w);
void subSetupMappingTools(frmMain &w, bool forDataGrid, bool withNormalize);
void switchSynMode(frmMain &w);   // ideal <-> distributive
void tlbMain_ComboCloseUp(frmMain &w, const QString &key);
void tlbMain_ComboDropDown(frmMain &w, const QString &key);
void UpdateFileList(frmMain &w, const QString &infile);   // infile to the top of the recent models
void vsELCalculatedPriorities_ResizeChildren(frmMain &w);

// ---- the main window's own: controls, state and commands no area opens ----
QCheckBox *chkNormalize(frmMain &w);   // the priorities pane's Normalize; made when the pane is first shown
FlexGrid *Flex(frmMain &w, int mode);   // the window's own judgment grid of a mode: 1 numerical, 2 verbal, 3 graphical
QToolButton *vsElButtonAddAlternative(frmMain &w);
QToolButton *vsElButtonAllProsConsPane(frmMain &w);
QToolButton *vsElButtonClusterViewPane(frmMain &w);
QToolButton *vsElButtonTreeViewPane(frmMain &w);
bool mfrmPrintLaoded(const frmMain &w);   // the print window is loaded
bool mDontTurnPcoverOff(frmMain &w);   // while true, pCoverOn(false) leaves the cover shown
void CalculateAndSetBars(frmMain &w);   // the priority bars beside the judgment grid
bool CheckAndRunUpdate(frmMain &w, bool showMessage);
void mnuAssessRecalculateEntireModel_Click(frmMain &w);
void mnuFilePrintPreview_Click(frmMain &w);   // the current view into the print window, shown
void SaveRecentFiles(frmMain &w);
void setOptionsForBlankTV(frmMain &w);   // the tools of a model without nodes

// ---- what the output area's windows reach through their hosts (output/) ----
FlexGrid *flxPriorities(frmMain &w);
QLabel *lblSynMode(frmMain &w);   // synthesis mode caption above flxAlts
QTextEdit *rtTVDoc(frmMain &w);   // information document of the current element
void forgetMainToolbarMode(frmMain &w);   // empties mMainToolbarSetTo: the next SetMainToolbar sets every tool
void holdMainToolbar(frmMain &w, bool hold);   // sets mExitSetMainTlb
Office::Workbook *mExcelApp(const frmMain &w);   // the workbook a spreadsheet export is building, or none
bool mfrmPeopleLoaded(const frmMain &w);   // the participants window is loaded
QPointer<frmSynthesis> mFrmSynthesis(frmMain &w);   // made on first use, dropped after a modal showing
bool mfrmSynthesisLoaded(const frmMain &w);   // the synthesis window is loaded and showing a result
bool fcnAllowJudgmentsInCombined(frmMain &w, bool frozen);

// ---- automation: what the host session reaches through its SessionWindow ----
QWidget *vsELtvRightTopTop(frmMain &w);   // top bar of the right area
QWidget *vsElLblPrtyObjectivesHolder(frmMain &w);   // header row above the left panes
SensClass *mSensClass(frmMain &w);   // the coordinator of this window's sensitivity windows, or none
void setDontTurnPcoverOff(frmMain &w, bool value);   // sets mDontTurnPcoverOff: while true, pCoverOn(false) leaves the cover shown
void mnuFileExit_Click(frmMain &w);   // asks about unsaved changes, then unloads the window
void mnuFileNew_Click(frmMain &w);
void mnuGoPeople_Click(frmMain &w);   // a new participants window, shown modally
void QvcAddPeople(frmMain &w, const QVariantList &colOfPeople);
void QvcAddPeopleAndSetDesignatedFields(frmMain &w, const QVariantList &colOfPeople, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
void QvcChangePersonDesignatedFields(frmMain &w, int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
qint16 QvcCopyPerson(frmMain &w, float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData);
void QvcCopySynthesisSummaryToClipboard(frmMain &w);
void subDiscardWindow(frmMain &w);   // unloads without asking
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note);
void subShowWelcomeDialog(frmMain &w);

// ---- synthesis, structuring, hierarchy: what those areas reach through their window hosts ----
void CalculateWRTForAllPlayers(frmMain &w, const TreeNode &node, bool forceCalculation);
QLabel *lblTreeviewLeftHeader(frmMain &w);   // caption above the tree
QPointer<frmPrint> mfrmPrint(frmMain &w);   // this window's own print window
QPointer<frmTC> mFrmTC(frmMain &w);   // the trash can, made on first use
void mnuViewLocalGlobalPriorities_Click(frmMain &w, int view);
void setStatusBarCaption(frmMain &w, const QString &text);
bool subCloseAllInfoDocsAndNotes(frmMain &w);
QWidget *vsElTvRightPCs(frmMain &w);   // all pros and cons

// ---- group: what the group windows reach through their GroupWindowHost ----
GroupCommands &group(frmMain &w);   // the window's group commands
const KeyedCollection<frmRTF *> &mcOpenInfoDocs(const frmMain &w);   // open document windows by key
bool mfrmPairIndivLoaded(const frmMain &w);   // a group pairwise window is open: no switch
void setDontRefreshToolbar(frmMain &w, bool on);   // mDontRefreshToolbar: SetMainToolbar of the mode already set does nothing
void setRatIndivLoaded(frmMain &w, bool loaded);   // the group ratings window's load and unload
void LoadFlexforClusterForCombined(frmMain &w, TreeNode &forNode);
void mnuEditCombineWhat_Click(frmMain &w, int Index);
void subRecordJudgmentsInFlex(frmMain &w);

// ---- assessment, data grid, allocation and external links ----
void CalculateWhatsInFlex(frmMain &w, int &n, std::vector<std::vector<float>> &M, std::vector<float> &v, float &Inconx, int &numMissing, int RecordSwitch);
int fcnSaveAndContinueOrRevert(frmMain &w, bool noPrompt = false);
bool FileExists(frmMain &w, const QVariant &name);
void mnuFileClose_Click(frmMain &w);
void subRevertToLastSave(frmMain &w);

} // namespace WindowCalls
