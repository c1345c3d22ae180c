// The main window's parts as the areas see them: the window's parts and
// commands that the areas reach, as free functions on the window held as an
// opaque pointer or reference: mostly the views and commands several areas
// open. Declared here as an interface (WindowPartsService) and implemented
// by the main window (mainwindow/WindowParts.cpp), which installs it as its
// library loads; the functions of namespace WindowParts hand each call to
// it. What one area's window asks of its main window as a whole is that
// area's own host interface (the architecture page lists them); what only
// tests use is in tests/support/WindowCalls.h. Each keeps the name of the
// member it reaches, so a grep for the member finds its users here too. A
// file that needs only these (and the model, through modelOf) includes this
// header instead of frmMain.h and is not rebuilt when the window's header
// changes.
#pragma once
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "common/ProcessState.h"
#include "shell/WindowHandle.h"

class ModelContext;
class AssessmentCommands;
class DataGridView;
class FlexGrid;
class PairwiseView;
class QLabel;
class QTimer;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class UtilityCurveView;
class frmMain;
class frmPairIndiv;
class frmPeople;
class frmRatIndiv;

class WindowPartsService {
public:
    virtual ~WindowPartsService() = default;

    // ---- controls and windows the main window holds (null when not there) ----
    virtual FlexGrid *flxAlts(frmMain &w) = 0;   // alternatives or children beside the tree
    virtual FlexGrid *flxData(frmMain &w) = 0;   // headings in rows 0 and 1, one row per alternative
    virtual FlexGrid *flxFormulas(frmMain &w) = 0;   // one row per covering objective
    virtual FlexGrid *judgmentFlex(frmMain &w) = 0;
    virtual QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w) = 0;   // the last group pairwise window, kept after it closes
    virtual QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w) = 0;   // the last group ratings window, kept after it closes
    virtual UtilityCurveView *mUtilityCurve(frmMain &w) = 0;   // the utility curve page, or none before it is first made
    virtual QLabel *pCover(frmMain &w) = 0;   // the "Please wait..." cover; owned by the window
    virtual FlexGrid *PCs(frmMain &w) = 0;
    virtual TabStrip *Tab1(frmMain &w) = 0;   // the main tab strip, tabs 0..11
    virtual ToolbarControl *tlbMain(frmMain &w) = 0;   // every menu and toolbar tool, by key; null before the controls exist
    virtual QTimer *tmrAutoSave(frmMain &w) = 0;
    virtual TreeControl *TV1(frmMain &w) = 0;   // the model view's tree
    virtual TreeControl *TV2(frmMain &w) = 0;   // the tree beside the data grid
    virtual QWidget *vsElAltProConHolder(frmMain &w) = 0;   // pros/cons pane of one alternative
    virtual QWidget *vsElClusterHolder(frmMain &w) = 0;   // cluster (affinity diagram) pane
    virtual QWidget *vsELTVholder(frmMain &w) = 0;   // tree pane (TV1)

    // ---- window state the areas read by value, and the steps that change it ----
    virtual QPointer<frmPeople> mFrmPeople(frmMain &w) = 0;   // the participants window, kept after it closes
    virtual bool mfrmRatIndivLoaded(const frmMain &w) = 0;   // a group ratings window is open: no switch
    virtual QString mMainToolbarSetTo(const frmMain &w) = 0;   // the view mode last given to the toolbar, or empty
    virtual bool mPreviewingOn(const frmMain &w) = 0;   // a preview of the facilitator window or the reports is built or shown
    virtual bool mSwitchingModes(const frmMain &w) = 0;   // the pairwise view is rebuilt for a mode change
    virtual QString OID(const frmMain &w) = 0;   // node or alternative whose image the image dialog attaches
    virtual void setOID(frmMain &w, const QString &oid) = 0;
    virtual void setPreviewingOn(frmMain &w, bool on) = 0;
    virtual void setSwitchingModes(frmMain &w, bool on) = 0;

    // ---- window state (by value: read) ----
    virtual qint16 mPlotWhat(frmMain &w) = 0;   // the plot window's kind, read when it opens
    virtual bool mWindowSwitchInProgress(frmMain &w) = 0;   // a switch of tabs or views runs
    virtual int mEnteredTabFrom(frmMain &w) = 0;   // the tab a curve or a ratings edit returns to

    // ---- commands and procedures of the window ----
    virtual void AfterFormulaChange(frmMain &w) = 0;
    virtual bool AltIsSelected(frmMain &w, qint16 row) = 0;   // the row's check box is set
    virtual void calcTotals(frmMain &w, int row) = 0;   // 0 every row, k alternative k
    virtual DataGridView *dataGridView(frmMain &w) = 0;   // made into the data page on first use
    virtual AssessmentCommands *assessment(frmMain &w) = 0;   // the assessment's commands, made on first use
    virtual bool fcnFileInUse(frmMain &w, const QString &path) = 0;
    virtual bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what) = 0;
    virtual bool fcnUnloaded(const frmMain &w) = 0;   // true once the window agreed to close
    virtual void loadDocument(frmMain &w, const QString &objectID) = 0;   // the element's information document beside the tree
    virtual void mnuAssessmentCalculate_Click(frmMain &w, bool noPrompt, bool dontShowPriorities) = 0;
    virtual void mnuFileSave_Click(frmMain &w) = 0;
    virtual void mnuViewAllProCons(frmMain &w) = 0;
    virtual void mnuViewAltsAndInfoDocs(frmMain &w) = 0;
    virtual PairwiseView *pairwiseView(frmMain &w) = 0;   // made into the tab pages on first use
    virtual void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) = 0;
    virtual frmPeople *QvcPeopleTableLoad(frmMain &w) = 0;   // the window, loaded without showing it
    virtual void RecordFormulaChange(frmMain &w) = 0;
    virtual void reloadCmbPersonAndSetIndex(frmMain &w) = 0;
    virtual void setAppCaption(frmMain &w) = 0;
    virtual void SetMainToolbar(frmMain &w, const QString &mode) = 0;   // the tools of a view mode; remembered in mMainToolbarSetTo
    virtual void setOptionsForBlankTV(frmMain &w) = 0;   // the tools of a model without nodes
    virtual void SetSelectedAlternativesCollection(frmMain &w) = 0;   // mcAltsSelected from the marked rows
    virtual void setSliderValue(frmMain &w, bool *showSensitivity) = 0;
    virtual QString shorten(frmMain &w, const QString &path, int how) = 0;
    virtual void ShowHideTab(frmMain &w, int tab, bool show) = 0;
    virtual void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) = 0;
    virtual void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) = 0;
    virtual void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) = 0;
    virtual void subCloseAllSens(frmMain &w) = 0;
    virtual void subCloseInfoDocsForCurrentPair(frmMain &w) = 0;
    virtual void subCommandNotImplemented(frmMain &w, const QString &key) = 0;   // names the command as the user finds it
    virtual void subEditDocument(frmMain &w, bool locked) = 0;   // the document editor for the pane's element
    virtual void subFileLoad(frmMain &w) = 0;   // loads mAppFilename into the window
    virtual void subFormulaType(frmMain &w, int Index, bool noPrompt) = 0;
    virtual void subReadAndCheckSelectedCompareType(frmMain &w) = 0;   // the selected node's comparison type (assessment/AssessmentCommands_pairwisetabs.cpp)
    virtual void setGridMissingBefore(frmMain &w, int count) = 0;   // the judgment grid's missing judgments before an entry
    virtual void subRedraw(frmMain &w) = 0;
    virtual void subSetDataGridWithData(frmMain &w) = 0;   // fills the data grid from the collections
    virtual void subSetupJudgmentFlex(frmMain &w, const TreeNode &node) = 0;
    virtual void subSwitchInAltDataGrid(frmMain &w) = 0;   // fills the data grid and sets its tools
    virtual void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) = 0;
    virtual void subTVrefresh(frmMain &w) = 0;
    virtual void subViewClusterViewPane(frmMain &w) = 0;
    virtual void subViewTreeviewPane(frmMain &w) = 0;
    virtual void tlbMain_ToolClick(frmMain &w, const QString &key) = 0;   // the one road from a click to a command
    virtual void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) = 0;
    virtual void updatePriorityTxts(frmMain &w, const TreeNode &node) = 0;
    virtual void updatePriorityTxts(frmMain &w) = 0;   // for the tree's selected node
    virtual UtilityCurveView *utilityCurveView(frmMain &w) = 0;   // made into tab 9's page on first use
};

namespace Shell {
// The main window's implementation, installed as the window's library loads.
inline WindowPartsService *windowParts = nullptr;
} // namespace Shell

namespace WindowParts {

// A window flag that areas read by value, set for the rest of a scope through
// its setter and given its earlier value back on every way out, exceptions
// included (FlagGuard for such a flag).
class WindowFlagGuard {
public:
    using Get = bool (*)(const frmMain &);
    using Set = void (*)(frmMain &, bool);
    WindowFlagGuard(frmMain &w, Get get, Set set, bool value) : mW(w), mSet(set), mBefore(get(w)) { set(w, value); }
    ~WindowFlagGuard() { mSet(mW, mBefore); }
    WindowFlagGuard(const WindowFlagGuard &) = delete;
    WindowFlagGuard &operator=(const WindowFlagGuard &) = delete;

private:
    frmMain &mW;
    Set mSet;
    bool mBefore;
};

// ---- controls and windows the main window holds (null when not there) ----
inline FlexGrid *flxAlts(frmMain &w) { return Shell::windowParts->flxAlts(w); }   // alternatives or children beside the tree
inline FlexGrid *flxData(frmMain &w) { return Shell::windowParts->flxData(w); }   // headings in rows 0 and 1, one row per alternative
inline FlexGrid *flxFormulas(frmMain &w) { return Shell::windowParts->flxFormulas(w); }   // one row per covering objective
inline FlexGrid *judgmentFlex(frmMain &w) { return Shell::windowParts->judgmentFlex(w); }
inline QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w) { return Shell::windowParts->mFrmPairIndiv(w); }   // the last group pairwise window, kept after it closes
inline QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w) { return Shell::windowParts->mFrmRatIndiv(w); }   // the last group ratings window, kept after it closes
inline UtilityCurveView *mUtilityCurve(frmMain &w) { return Shell::windowParts->mUtilityCurve(w); }   // the utility curve page, or none before it is first made
inline QLabel *pCover(frmMain &w) { return Shell::windowParts->pCover(w); }   // the "Please wait..." cover; owned by the window
inline FlexGrid *PCs(frmMain &w) { return Shell::windowParts->PCs(w); }
inline TabStrip *Tab1(frmMain &w) { return Shell::windowParts->Tab1(w); }   // the main tab strip, tabs 0..11
inline ToolbarControl *tlbMain(frmMain &w) { return Shell::windowParts->tlbMain(w); }   // every menu and toolbar tool, by key; null before the controls exist
inline QTimer *tmrAutoSave(frmMain &w) { return Shell::windowParts->tmrAutoSave(w); }
inline TreeControl *TV1(frmMain &w) { return Shell::windowParts->TV1(w); }   // the model view's tree
inline TreeControl *TV2(frmMain &w) { return Shell::windowParts->TV2(w); }   // the tree beside the data grid
inline QWidget *vsElAltProConHolder(frmMain &w) { return Shell::windowParts->vsElAltProConHolder(w); }   // pros/cons pane of one alternative
inline QWidget *vsElClusterHolder(frmMain &w) { return Shell::windowParts->vsElClusterHolder(w); }   // cluster (affinity diagram) pane
inline QWidget *vsELTVholder(frmMain &w) { return Shell::windowParts->vsELTVholder(w); }   // tree pane (TV1)

// ---- window state the areas read by value, and the steps that change it ----
inline QPointer<frmPeople> mFrmPeople(frmMain &w) { return Shell::windowParts->mFrmPeople(w); }   // the participants window, kept after it closes
inline bool mfrmRatIndivLoaded(const frmMain &w) { return Shell::windowParts->mfrmRatIndivLoaded(w); }   // a group ratings window is open: no switch
inline QString mMainToolbarSetTo(const frmMain &w) { return Shell::windowParts->mMainToolbarSetTo(w); }   // the view mode last given to the toolbar, or empty
inline bool mPreviewingOn(const frmMain &w) { return Shell::windowParts->mPreviewingOn(w); }   // a preview of the facilitator window or the reports is built or shown
inline bool mSwitchingModes(const frmMain &w) { return Shell::windowParts->mSwitchingModes(w); }   // the pairwise view is rebuilt for a mode change
inline QString OID(const frmMain &w) { return Shell::windowParts->OID(w); }   // node or alternative whose image the image dialog attaches
inline void setOID(frmMain &w, const QString &oid) { Shell::windowParts->setOID(w, oid); }
inline void setPreviewingOn(frmMain &w, bool on) { Shell::windowParts->setPreviewingOn(w, on); }
inline void setSwitchingModes(frmMain &w, bool on) { Shell::windowParts->setSwitchingModes(w, on); }

// ---- window state (by value: read) ----
inline qint16 mPlotWhat(frmMain &w) { return Shell::windowParts->mPlotWhat(w); }   // the plot window's kind, read when it opens
inline bool mWindowSwitchInProgress(frmMain &w) { return Shell::windowParts->mWindowSwitchInProgress(w); }   // a switch of tabs or views runs
inline int mEnteredTabFrom(frmMain &w) { return Shell::windowParts->mEnteredTabFrom(w); }   // the tab a curve or a ratings edit returns to

// ---- commands and procedures of the window ----
inline void AfterFormulaChange(frmMain &w) { Shell::windowParts->AfterFormulaChange(w); }
inline bool AltIsSelected(frmMain &w, qint16 row) { return Shell::windowParts->AltIsSelected(w, row); }   // the row's check box is set
inline void calcTotals(frmMain &w, int row) { Shell::windowParts->calcTotals(w, row); }   // 0 every row, k alternative k
inline DataGridView *dataGridView(frmMain &w) { return Shell::windowParts->dataGridView(w); }   // made into the data page on first use
inline AssessmentCommands *assessment(frmMain &w) { return Shell::windowParts->assessment(w); }   // the assessment's commands, made on first use
inline bool fcnFileInUse(frmMain &w, const QString &path) { return Shell::windowParts->fcnFileInUse(w, path); }
inline bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what = QString()) { return Shell::windowParts->fcnRevertCopyFirst(w, description, what); }
inline bool fcnUnloaded(const frmMain &w) { return Shell::windowParts->fcnUnloaded(w); }   // true once the window agreed to close
inline void loadDocument(frmMain &w, const QString &objectID) { Shell::windowParts->loadDocument(w, objectID); }   // the element's information document beside the tree
inline void mnuAssessmentCalculate_Click(frmMain &w, bool noPrompt = false, bool dontShowPriorities = false) { Shell::windowParts->mnuAssessmentCalculate_Click(w, noPrompt, dontShowPriorities); }
inline void mnuFileSave_Click(frmMain &w) { Shell::windowParts->mnuFileSave_Click(w); }
inline void mnuViewAllProCons(frmMain &w) { Shell::windowParts->mnuViewAllProCons(w); }
inline void mnuViewAltsAndInfoDocs(frmMain &w) { Shell::windowParts->mnuViewAltsAndInfoDocs(w); }
inline PairwiseView *pairwiseView(frmMain &w) { return Shell::windowParts->pairwiseView(w); }   // made into the tab pages on first use
inline void pCoverOn(frmMain &w, bool turnOn, bool hideText = false, const QString &text = QString()) { Shell::windowParts->pCoverOn(w, turnOn, hideText, text); }
inline frmPeople *QvcPeopleTableLoad(frmMain &w) { return Shell::windowParts->QvcPeopleTableLoad(w); }   // the window, loaded without showing it
inline void RecordFormulaChange(frmMain &w) { Shell::windowParts->RecordFormulaChange(w); }
inline void reloadCmbPersonAndSetIndex(frmMain &w) { Shell::windowParts->reloadCmbPersonAndSetIndex(w); }
inline void setAppCaption(frmMain &w) { Shell::windowParts->setAppCaption(w); }
inline void SetMainToolbar(frmMain &w, const QString &mode) { Shell::windowParts->SetMainToolbar(w, mode); }   // the tools of a view mode; remembered in mMainToolbarSetTo
inline void setOptionsForBlankTV(frmMain &w) { Shell::windowParts->setOptionsForBlankTV(w); }   // the tools of a model without nodes
inline void SetSelectedAlternativesCollection(frmMain &w) { Shell::windowParts->SetSelectedAlternativesCollection(w); }   // mcAltsSelected from the marked rows
inline void setSliderValue(frmMain &w, bool *showSensitivity = nullptr) { Shell::windowParts->setSliderValue(w, showSensitivity); }
inline QString shorten(frmMain &w, const QString &path, int how) { return Shell::windowParts->shorten(w, path, how); }
inline void ShowHideTab(frmMain &w, int tab, bool show) { Shell::windowParts->ShowHideTab(w, tab, show); }
inline void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) { Shell::windowParts->subAddAltGlobalAndMakeActive(w, AName, AID, quiet, refreshAfter); }
inline void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) { Shell::windowParts->subAddAltGlobalDontMakeActive(w, AName, AID, quiet, refreshAfter); }
inline void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) { Shell::windowParts->subAddSibling(w, PeerOfSiblingBeingAdded, Nme, nodeAdded); }
inline void subCloseAllSens(frmMain &w) { Shell::windowParts->subCloseAllSens(w); }
inline void subCloseInfoDocsForCurrentPair(frmMain &w) { Shell::windowParts->subCloseInfoDocsForCurrentPair(w); }
inline void subCommandNotImplemented(frmMain &w, const QString &key) { Shell::windowParts->subCommandNotImplemented(w, key); }   // names the command as the user finds it
inline void subEditDocument(frmMain &w, bool locked) { Shell::windowParts->subEditDocument(w, locked); }   // the document editor for the pane's element
inline void subFileLoad(frmMain &w) { Shell::windowParts->subFileLoad(w); }   // loads mAppFilename into the window
inline void subFormulaType(frmMain &w, int Index, bool noPrompt) { Shell::windowParts->subFormulaType(w, Index, noPrompt); }
inline void subReadAndCheckSelectedCompareType(frmMain &w) { Shell::windowParts->subReadAndCheckSelectedCompareType(w); }   // the selected node's comparison type (assessment/AssessmentCommands_pairwisetabs.cpp)
inline void setGridMissingBefore(frmMain &w, int count) { Shell::windowParts->setGridMissingBefore(w, count); }   // the judgment grid's missing judgments before an entry
inline void subRedraw(frmMain &w) { Shell::windowParts->subRedraw(w); }
inline void subSetDataGridWithData(frmMain &w) { Shell::windowParts->subSetDataGridWithData(w); }   // fills the data grid from the collections
inline void subSetupJudgmentFlex(frmMain &w, const TreeNode &node) { Shell::windowParts->subSetupJudgmentFlex(w, node); }
inline void subSwitchInAltDataGrid(frmMain &w) { Shell::windowParts->subSwitchInAltDataGrid(w); }   // fills the data grid and sets its tools
inline void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) { Shell::windowParts->subSynthesizeFrom(w, synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels); }
inline void subTVrefresh(frmMain &w) { Shell::windowParts->subTVrefresh(w); }
inline void subViewClusterViewPane(frmMain &w) { Shell::windowParts->subViewClusterViewPane(w); }
inline void subViewTreeviewPane(frmMain &w) { Shell::windowParts->subViewTreeviewPane(w); }
inline void tlbMain_ToolClick(frmMain &w, const QString &key) { Shell::windowParts->tlbMain_ToolClick(w, key); }   // the one road from a click to a command
inline void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) { Shell::windowParts->TV_NodeClick(w, Index, Node); }
inline void updatePriorityTxts(frmMain &w, const TreeNode &node) { Shell::windowParts->updatePriorityTxts(w, node); }
inline void updatePriorityTxts(frmMain &w) { Shell::windowParts->updatePriorityTxts(w); }   // for the tree's selected node
inline UtilityCurveView *utilityCurveView(frmMain &w) { return Shell::windowParts->utilityCurveView(w); }   // made into tab 9's page on first use

} // namespace WindowParts
