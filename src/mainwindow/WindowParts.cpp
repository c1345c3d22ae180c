// The one file that opens the window for the accessors of WindowParts.h and
// of ProcessState.h, so their callers need not include frmMain.h.
#include "mainwindow/WindowParts.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "sensitivity/SensClass.h"
#include "assessment/RatingsView.h"
#include "group/frmPairIndiv.h"
#include "group/ParticipantsView.h"
#include "group/frmRatIndiv.h"
#include "synthesis/frmSynthesis.h"

#include <QTextEdit>

#include <utility>

// ---- ProcessState.h: the window as a model, a widget or a guarded pointer ----

ModelContext *modelOf(frmMain *window) { return window ? static_cast<ModelContext *>(window) : nullptr; }
ModelContext *modelOf(const QPointer<frmMain> &window) { return modelOf(window.data()); }
QWidget *widgetOf(frmMain *window) { return window ? static_cast<QWidget *>(window) : nullptr; }
QWidget *widgetOf(const QPointer<frmMain> &window) { return widgetOf(window.data()); }

namespace {
// The model's side reads the current main window through these, installed
// as the library loads, before any window exists.
struct InstallCurrentWindowReaders {
    InstallCurrentWindowReaders() {
        setCurrentWindowReaders([] { return modelOf(gProcess().gfrmMain); }, [] { return widgetOf(gProcess().gfrmMain); });
    }
} gInstallCurrentWindowReaders;
} // namespace
frmMain *windowOf(const QPointer<frmMain> &window) { return window.data(); }
QPointer<frmMain> guardedWindow(frmMain *window) { return window; }

bool &printsToPrinter(frmMain &window) { return window.mPrintToPrinter; }

bool &treeDragStarted() { return frmMain::gTreeDragStarted; }

namespace WindowParts {

ToolbarControl *tlbMain(frmMain &w) { return w.tlbMain; }
void setIeSwitchInAltsDataGrid(frmMain &w, bool on) { w.mIeSwitchInAltsDataGrid = on; }
void setKeepDataGridColumn(frmMain &w, bool on) { w.mKeepDataGridColumn = on; }
bool setPastingFormulas(frmMain &w, bool on) { return std::exchange(w.mPastingFormulas, on); }
QWidget *vsElTvRightPCs(frmMain &w) { return w.vsElTvRightPCs; }
FlexGrid *PCs(frmMain &w) { return w.PCs; }
QTextEdit *rtTVDoc(frmMain &w) { return w.rtTVDoc; }
void set_mLLCritWRT(frmMain &w) { w.set_mLLCritWRT(); }
void subCollectSelectedAlts(frmMain &w) { w.subCollectSelectedAlts(); }
void subSetDataGridWithValues(frmMain &w) { w.subSetDataGridWithValues(); }
UtilityCurveView *utilityCurveView(frmMain &w) { return w.utilityCurveView(); }
void subDrawUtilCurve(frmMain &w, QPainter &painter, const QRectF &rect) { w.subDrawUtilCurve(painter, rect); }
FlexGrid *flxPriorities(frmMain &w) { return w.flxPriorities; }
QLabel *lblSynMode(frmMain &w) { return w.lblSynMode; }
UtilityCurveView *mUtilityCurve(frmMain &w) { return w.mUtilityCurve; }
void subDrawClusterView(frmMain &w, bool fontsChanged) { w.subDrawClusterView(fontsChanged); }
void subDrawProConPane(frmMain &w, int index) { w.subDrawProConPane(index); }
QWidget *vsElAltProConHolder(frmMain &w) { return w.vsElAltProConHolder; }
QWidget *vsElClusterHolder(frmMain &w) { return w.vsElClusterHolder; }
void setPrintLoaded(frmMain &w, bool loaded) { w.mfrmPrintLaoded = loaded; }
PairwiseView *pairwiseView(frmMain &w) { return w.pairwiseView(); }
void mnuFileExit_Click(frmMain &w) { w.mnuFileExit_Click(); }
void mnuFileNew_Click(frmMain &w) { w.mnuFileNew_Click(); }
void subShowWelcomeDialog(frmMain &w) { w.subShowWelcomeDialog(); }
void setIEDGScroll(frmMain &w, bool value) { w.mIEDGScroll = value; }
void subFlxDataToValuesViaFormulas(frmMain &w, int row, int col) { w.subFlxDataToValuesViaFormulas(row, col); }
Office::Workbook *mExcelApp(const frmMain &w) { return w.mExcelApp; }
void setExcelApp(frmMain &w, Office::Workbook *book) { w.mExcelApp = book; }
void OpenInfoOrNote(frmMain &w, int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked, bool Invisible) { w.OpenInfoOrNote(DocType, DocID, rtb, Caption, Locked, Invisible); }
QTextEdit *RichTextBackup(frmMain &w) { return w.RichTextBackup; }
bool fcnAllowJudgmentsInCombined(frmMain &w, bool frozen) { return w.fcnAllowJudgmentsInCombined(frozen); }
void setSliderValueForQuestionnaire(frmMain &w) {
    FlagGuard<bool> asking(w.mCalculateQuestJudgments, true);
    w.setSliderValue();
}
DataGridView *mDataGrid(frmMain &w) { return w.mDataGrid; }
bool mExitSetMainTlb(const frmMain &w) { return w.mExitSetMainTlb; }
void holdMainToolbar(frmMain &w, bool hold) { w.mExitSetMainTlb = hold; }
QPointer<frmSynthesis> mFrmSynthesis(frmMain &w) { return w.mFrmSynthesis; }
frmSynthesis *synthesisWindow(frmMain &w) {
    if (!w.mFrmSynthesis) w.mFrmSynthesis = new frmSynthesis(&w);
    return w.mFrmSynthesis;
}
void mnuFilePrint_Click(frmMain &w) { w.mnuFilePrint_Click(); }

void subDataToValuesViaFormulas(frmMain &w, const QString &WRT) { w.subDataToValuesViaFormulas(WRT); }
void subDiscardWindow(frmMain &w) { w.subDiscardWindow(); }
bool fcnUnloaded(const frmMain &w) { return w.fcnUnloaded(); }
TabStrip *Tab1(frmMain &w) { return w.Tab1; }
bool mSwitchingModes(const frmMain &w) { return w.mSwitchingModes; }
void setSwitchingModes(frmMain &w, bool on) { w.mSwitchingModes = on; }
void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) { w.pCoverOn(turnOn, hideText, text); }
void setSliderValue(frmMain &w, bool *showSensitivity) { w.setSliderValue(showSensitivity); }
SensClass *mSensClass(frmMain &w) { return w.mSensClass.data(); }
void mnuSensDo_Click(frmMain &w, qint16 Index) { w.mnuSensDo_Click(Index); }
QPointer<frmPrint> mfrmPrint(frmMain &w) { return w.mfrmPrint; }
QPointer<frmTC> mFrmTC(frmMain &w) { return w.mFrmTC; }
void loadDocument(frmMain &w, const QString &objectID) { w.loadDocument(objectID); }
double DataToValueViaFormula(frmMain &w, const QString &WRT, const QString &Data) { return w.DataToValueViaFormula(WRT, Data); }
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) { w.subInsertDataAndNote(AID, WRT, Dat, Note); }
void subSetDataGridWithData(frmMain &w) { w.subSetDataGridWithData(); }
void subSwitchInAltDataGrid(frmMain &w) { w.subSwitchInAltDataGrid(); }
void AfterFormulaChange(frmMain &w) { w.AfterFormulaChange(); }
void RecordFormulaChange(frmMain &w) { w.RecordFormulaChange(); }
FlexGrid *flxRatings(frmMain &w) { return w.mRatings ? w.mRatings->flxRatings : nullptr; }
FlexGrid *flxFormulas(frmMain &w) { return w.flxFormulas; }
QVariant mDataGridLeftCol(frmMain &w) { return w.mDataGridLeftCol; }
int mEnteredTabFrom(frmMain &w) { return w.mEnteredTabFrom; }
void ShowHideTab(frmMain &w, int tab, bool show) { w.ShowHideTab(tab, show); }
void flxData_EnterCell(frmMain &w) { w.flxData_EnterCell(); }
void subEnterHighLowValues(frmMain &w) { w.subEnterHighLowValues(); }
void setOrigIntensitiesCollection(frmMain &w, const QString &WRT) { w.setOrigIntensitiesCollection(WRT); }
void checkAnDoFormulaAddition(frmMain &w) { w.checkAnDoFormulaAddition(); }
void CalculateWhatsInFlex(frmMain &w, int &n, std::vector<std::vector<float>> &M, std::vector<float> &v, float &Inconx, int &numMissing, int RecordSwitch) { w.CalculateWhatsInFlex(n, M, v, Inconx, numMissing, RecordSwitch); }
TreeControl *TV2(frmMain &w) { return w.TV2; }
void subFormulaType(frmMain &w, int Index, bool noPrompt) { w.subFormulaType(Index, noPrompt); }
void QvcAssessmentPairwiseIndividuals(frmMain &w) { w.QvcAssessmentPairwiseIndividuals(); }
void mnuFileSave_Click(frmMain &w) { w.mnuFileSave_Click(); }
void tlbMain_ToolClick(frmMain &w, const QString &key) { w.tlbMain_ToolClick(key); }
void subEditDocument(frmMain &w, bool locked) { w.subEditDocument(locked); }
void mnuAssessmentCalculate_Click(frmMain &w, bool noPrompt, bool dontShowPriorities) { w.mnuAssessmentCalculate_Click(noPrompt, dontShowPriorities); }
QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w) { return w.mFrmPairIndiv; }
QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w) { return w.mFrmRatIndiv; }
FlexGrid *judgmentFlex(frmMain &w) { return w.judgmentFlex(); }
void subReadAndCheckSelectedCompareType(frmMain &w) { w.subReadAndCheckSelectedCompareType(); }
void subSetupJudgmentFlex(frmMain &w, const TreeNode &node) { w.subSetupJudgmentFlex(node); }
void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) { w.TV_NodeClick(Index, Node); }
void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) { w.subAddSibling(PeerOfSiblingBeingAdded, Nme, nodeAdded); }
void subRedraw(frmMain &w) { w.subRedraw(); }
void subCloseInfoDocsForCurrentPair(frmMain &w) { w.subCloseInfoDocsForCurrentPair(); }
void QvcCopySynthesisSummaryToClipboard(frmMain &w) { w.QvcCopySynthesisSummaryToClipboard(); }
bool mfrmSynthesisLoaded(const frmMain &w) { return w.mfrmSynthesisLoaded; }
void setSynthesisLoaded(frmMain &w, bool loaded) { w.mfrmSynthesisLoaded = loaded; }
float mSynSummaryFontSize(const frmMain &w) { return w.mSynSummaryFontSize; }
void setSynSummaryFontSize(frmMain &w, float size) { w.mSynSummaryFontSize = size; }
float mSynDetailsFontSize(const frmMain &w) { return w.mSynDetailsFontSize; }
void setSynDetailsFontSize(frmMain &w, float size) { w.mSynDetailsFontSize = size; }
void markSynthesisOfCurrentNode(frmMain &w) { w.mSynWRT = QStringLiteral("CURRENT"); }
void subCloseAllSens(frmMain &w) { w.subCloseAllSens(); }
void setIdealDistrCaptionOnTreeview(frmMain &w) { w.setIdealDistrCaptionOnTreeview(); }
void subSynthesizeThru(frmMain &w, int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) { w.subSynthesizeThru(thruLevel, priorities, maxPriority, altNames, infeasible, numAlt, levels); }
DataGridView *dataGridView(frmMain &w) { return w.dataGridView(); }
FlexGrid *flxData(frmMain &w) { return w.flxData; }
void mnuDataEditPaste_Click(frmMain &w, bool quiet) { w.mnuDataEditPaste_Click(quiet); }
void ReplaceAltsFromDataGrid(frmMain &w, bool prompt) { w.ReplaceAltsFromDataGrid(prompt); }
void SetMainToolbar(frmMain &w, const QString &mode) { w.SetMainToolbar(mode); }
void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) { w.subAddAltGlobalAndMakeActive(AName, AID, quiet, refreshAfter); }
void SetSelectedAlternativesCollection(frmMain &w) { w.SetSelectedAlternativesCollection(); }
void calcTotals(frmMain &w, int row) { w.calcTotals(row); }
void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) { w.subAddAltGlobalDontMakeActive(AName, AID, quiet, refreshAfter); }
void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) { w.subSynthesizeFrom(synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels); }
void QvcAddPeople(frmMain &w, const QVariantList &colOfPeople) { w.QvcAddPeople(colOfPeople); }
void QvcAddPeopleAndSetDesignatedFields(frmMain &w, const QVariantList &colOfPeople, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) { w.QvcAddPeopleAndSetDesignatedFields(colOfPeople, colOfFieldNames, colOfFieldValues); }
void QvcChangePersonDesignatedFields(frmMain &w, int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) { w.QvcChangePersonDesignatedFields(PID, colOfFieldNames, colOfFieldValues); }
qint16 QvcCopyPerson(frmMain &w, float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) { return w.QvcCopyPerson(fromPID, ToName, bcopyJudgments, bcopyData); }
frmPeople *QvcPeopleTableLoad(frmMain &w) { return w.QvcPeopleTableLoad(); }
QString mMainToolbarSetTo(const frmMain &w) { return w.mMainToolbarSetTo; }
void forgetMainToolbarMode(frmMain &w) { w.mMainToolbarSetTo.clear(); }
QLabel *pCover(frmMain &w) { return w.pCover; }
void reloadCmbPersonAndSetIndex(frmMain &w) { w.reloadCmbPersonAndSetIndex(); }
FlexGrid *flxAlts(frmMain &w) { return w.flxAlts; }
QPointer<frmPeople> mFrmPeople(frmMain &w) { return w.mFrmPeople; }
frmPeople *reloadPeopleTable(frmMain &w) {
    if (w.mFrmPeople) w.mFrmPeople->deleteLater();
    w.mFrmPeople = nullptr;
    return w.QvcPeopleTableLoad();
}
bool mfrmRatIndivLoaded(const frmMain &w) { return w.mfrmRatIndivLoaded; }
void setDontTurnPcoverOff(frmMain &w, bool value) { w.mDontTurnPcoverOff = value; }
void setModelIgnoreMinimumWindowSizeLimit(frmMain &w, bool value) { w.mModelIgnoreMinimumWindowSizeLimit = value; }
void mnuGoDataGrid_Click(frmMain &w) { w.mnuGoDataGrid_Click(); }
void mnuGoPeople_Click(frmMain &w) { w.mnuGoPeople_Click(); }
void mnuViewAllProCons(frmMain &w) { w.mnuViewAllProCons(); }
void mnuViewAltsAndInfoDocs(frmMain &w) { w.mnuViewAltsAndInfoDocs(); }
void subTVrefresh(frmMain &w) { w.subTVrefresh(); }
void subViewClusterViewPane(frmMain &w) { w.subViewClusterViewPane(); }
QLabel *lblTreeviewLeftHeader(frmMain &w) { return w.lblTreeviewLeftHeader; }
bool mDragCopy(frmMain &w) { return w.mDragCopy; }
void setDragCopy(frmMain &w, bool value) { w.mDragCopy = value; }
int fcnAltsListRowOffset(frmMain &w) { return w.fcnAltsListRowOffset(); }
void subViewTreeviewPane(frmMain &w) { w.subViewTreeviewPane(); }
QWidget *vsELtvRightTopTop(frmMain &w) { return w.vsELtvRightTopTop; }
QWidget *vsElLblPrtyObjectivesHolder(frmMain &w) { return w.vsElLblPrtyObjectivesHolder; }
bool FileExists(frmMain &w, const QVariant &name) { return w.FileExists(name); }
bool fcnFileInUse(frmMain &w, const QString &path) { return w.fcnFileInUse(path); }
void subStoreAlternativeFromRow(frmMain &w, int Row) { w.subStoreAlternativeFromRow(Row); }
QString OID(const frmMain &w) { return w.OID; }
void setOID(frmMain &w, const QString &oid) { w.OID = oid; }
bool mPreviewingOn(const frmMain &w) { return w.mPreviewingOn; }
void setPreviewingOn(frmMain &w, bool on) { w.mPreviewingOn = on; }
bool mfrmFacilitatorLoaded(const frmMain &w) { return w.mfrmFacilitatorLoaded; }
void cmbPerson_Click(frmMain &w) { w.cmbPerson_Click(); }
void subPlaceMapIndicators(frmMain &w) { w.subPlaceMapIndicators(); }
bool AltIsSelected(frmMain &w, qint16 row) { return w.AltIsSelected(row); }
void GetNextNodeID(frmMain &w, int Increment, bool RecetToZero) { w.GetNextNodeID(Increment, RecetToZero); }
bool mfrmQuestionnaireLoaded(const frmMain &w) { return w.mfrmQuestionnaireLoaded; }
void setQuestionnaireLoaded(frmMain &w, bool loaded) { w.mfrmQuestionnaireLoaded = loaded; }
QString shorten(frmMain &w, const QString &path, int how) { return w.shorten(path, how); }
qint16 mPlotWhat(frmMain &w) { return w.mPlotWhat; }
bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what) {
    return w.fcnRevertCopyFirst(description, what);
}
bool subCloseAllInfoDocsAndNotes(frmMain &w) { return w.subCloseAllInfoDocsAndNotes(); }
QTimer *tmrAutoSave(frmMain &w) { return w.tmrAutoSave; }
void subClickMenu(frmMain &w, const QString &name) { w.subClickMenu(name); }
void clearInfoDocLoaded(frmMain &w) { w.mInfoDocLoaded.clear(); }
void subCommandNotImplemented(frmMain &w, const QString &key) { w.subCommandNotImplemented(key); }
void subFileLoad(frmMain &w) { w.subFileLoad(); }
TreeControl *TV1(frmMain &w) { return w.TV1; }
bool mWindowSwitchInProgress(frmMain &w) { return w.mWindowSwitchInProgress; }
int fcnSaveAndContinueOrRevert(frmMain &w, bool noPrompt) { return w.fcnSaveAndContinueOrRevert(noPrompt); }
void mnuFileClose_Click(frmMain &w) { w.mnuFileClose_Click(); }
void subRevertToLastSave(frmMain &w) { w.subRevertToLastSave(); }
void mnuViewLocalGlobalPriorities_Click(frmMain &w, int view) { w.mnuViewLocalGlobalPriorities_Click(view); }
void subSetAltFlxText(frmMain &w) { w.subSetAltFlxText(); }
void updatePriorityTxts(frmMain &w, const TreeNode &node) { w.updatePriorityTxts(node); }
void updatePriorityTxts(frmMain &w) { w.updatePriorityTxts(); }
void CalculateWRTForAllPlayers(frmMain &w, const TreeNode &node, bool forceCalculation) { w.CalculateWRTForAllPlayers(node, forceCalculation); }
void TrashCanIconOn(frmMain &w) { w.TrashCanIconOn(); }
TreeControl * fcnTrashTree(frmMain &w) { return w.fcnTrashTree(); }
void setStatusBarCaption(frmMain &w, const QString &text) { w.setStatusBarCaption(text); }
void subDeleteNodeAndPutInTrash(frmMain &w, const TreeNode &NodeToDelete) { w.subDeleteNodeAndPutInTrash(NodeToDelete); }
QWidget *vsELTVholder(frmMain &w) { return w.vsELTVholder; }
bool mfrmPeopleLoaded(const frmMain &w) { return w.mfrmPeopleLoaded; }
void setAppCaption(frmMain &w) { w.setAppCaption(); }

} // namespace WindowParts
