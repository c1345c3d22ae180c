// The one file that opens the window for the accessors of WindowParts.h and
// of ProcessState.h, so their callers need not include frmMain.h.
#include "mainwindow/WindowParts.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"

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
FlexGrid *PCs(frmMain &w) { return w.PCs; }
UtilityCurveView *utilityCurveView(frmMain &w) { return w.utilityCurveView(); }
UtilityCurveView *mUtilityCurve(frmMain &w) { return w.mUtilityCurve; }
QWidget *vsElAltProConHolder(frmMain &w) { return w.vsElAltProConHolder; }
QWidget *vsElClusterHolder(frmMain &w) { return w.vsElClusterHolder; }
PairwiseView *pairwiseView(frmMain &w) { return w.pairwiseView(); }

bool fcnUnloaded(const frmMain &w) { return w.fcnUnloaded(); }
TabStrip *Tab1(frmMain &w) { return w.Tab1; }
bool mSwitchingModes(const frmMain &w) { return w.mSwitchingModes; }
void setSwitchingModes(frmMain &w, bool on) { w.mSwitchingModes = on; }
void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) { w.pCoverOn(turnOn, hideText, text); }
void setSliderValue(frmMain &w, bool *showSensitivity) { w.setSliderValue(showSensitivity); }
void loadDocument(frmMain &w, const QString &objectID) { w.loadDocument(objectID); }
void subSetDataGridWithData(frmMain &w) { w.subSetDataGridWithData(); }
void subSwitchInAltDataGrid(frmMain &w) { w.subSwitchInAltDataGrid(); }
void AfterFormulaChange(frmMain &w) { w.AfterFormulaChange(); }
void RecordFormulaChange(frmMain &w) { w.RecordFormulaChange(); }
FlexGrid *flxFormulas(frmMain &w) { return w.flxFormulas; }
int mEnteredTabFrom(frmMain &w) { return w.mEnteredTabFrom; }
void ShowHideTab(frmMain &w, int tab, bool show) { w.ShowHideTab(tab, show); }
TreeControl *TV2(frmMain &w) { return w.TV2; }
void subFormulaType(frmMain &w, int Index, bool noPrompt) { w.subFormulaType(Index, noPrompt); }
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
void subCloseAllSens(frmMain &w) { w.subCloseAllSens(); }
DataGridView *dataGridView(frmMain &w) { return w.dataGridView(); }
FlexGrid *flxData(frmMain &w) { return w.flxData; }
void SetMainToolbar(frmMain &w, const QString &mode) { w.SetMainToolbar(mode); }
void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) { w.subAddAltGlobalAndMakeActive(AName, AID, quiet, refreshAfter); }
void SetSelectedAlternativesCollection(frmMain &w) { w.SetSelectedAlternativesCollection(); }
void calcTotals(frmMain &w, int row) { w.calcTotals(row); }
void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) { w.subAddAltGlobalDontMakeActive(AName, AID, quiet, refreshAfter); }
void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) { w.subSynthesizeFrom(synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels); }
frmPeople *QvcPeopleTableLoad(frmMain &w) { return w.QvcPeopleTableLoad(); }
QString mMainToolbarSetTo(const frmMain &w) { return w.mMainToolbarSetTo; }
QLabel *pCover(frmMain &w) { return w.pCover; }
void reloadCmbPersonAndSetIndex(frmMain &w) { w.reloadCmbPersonAndSetIndex(); }
FlexGrid *flxAlts(frmMain &w) { return w.flxAlts; }
QPointer<frmPeople> mFrmPeople(frmMain &w) { return w.mFrmPeople; }
bool mfrmRatIndivLoaded(const frmMain &w) { return w.mfrmRatIndivLoaded; }
void mnuViewAllProCons(frmMain &w) { w.mnuViewAllProCons(); }
void mnuViewAltsAndInfoDocs(frmMain &w) { w.mnuViewAltsAndInfoDocs(); }
void subTVrefresh(frmMain &w) { w.subTVrefresh(); }
void subViewClusterViewPane(frmMain &w) { w.subViewClusterViewPane(); }
void subViewTreeviewPane(frmMain &w) { w.subViewTreeviewPane(); }
bool fcnFileInUse(frmMain &w, const QString &path) { return w.fcnFileInUse(path); }
QString OID(const frmMain &w) { return w.OID; }
void setOID(frmMain &w, const QString &oid) { w.OID = oid; }
bool mPreviewingOn(const frmMain &w) { return w.mPreviewingOn; }
void setPreviewingOn(frmMain &w, bool on) { w.mPreviewingOn = on; }
bool AltIsSelected(frmMain &w, qint16 row) { return w.AltIsSelected(row); }
QString shorten(frmMain &w, const QString &path, int how) { return w.shorten(path, how); }
qint16 mPlotWhat(frmMain &w) { return w.mPlotWhat; }
bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what) {
    return w.fcnRevertCopyFirst(description, what);
}
QTimer *tmrAutoSave(frmMain &w) { return w.tmrAutoSave; }
void subCommandNotImplemented(frmMain &w, const QString &key) { w.subCommandNotImplemented(key); }
void subFileLoad(frmMain &w) { w.subFileLoad(); }
TreeControl *TV1(frmMain &w) { return w.TV1; }
bool mWindowSwitchInProgress(frmMain &w) { return w.mWindowSwitchInProgress; }
void updatePriorityTxts(frmMain &w, const TreeNode &node) { w.updatePriorityTxts(node); }
void updatePriorityTxts(frmMain &w) { w.updatePriorityTxts(); }
QWidget *vsELTVholder(frmMain &w) { return w.vsELTVholder; }
void setAppCaption(frmMain &w) { w.setAppCaption(); }
void setOptionsForBlankTV(frmMain &w) { w.setOptionsForBlankTV(); }

} // namespace WindowParts
