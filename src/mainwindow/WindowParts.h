// The main window's parts and commands that the areas reach, as free
// functions on the window held as an opaque pointer or reference: mostly the
// views and commands several areas open. What one area's window asks of its
// main window as a whole is that area's own host interface (the architecture
// page lists them); what only tests use is in tests/support/WindowCalls.h.
// Each keeps the name of the member it reaches, so a grep for the member finds
// its users here too. A file that needs only these (and the model, through
// modelOf) includes this header instead of frmMain.h and is not rebuilt when
// the window's header changes.
#pragma once
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "common/ProcessState.h"
#include "mainwindow/WindowHandle.h"
#include "model/ModelContext.h"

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

namespace WindowParts {

// ---- controls and windows the main window holds (null when not there) ----
FlexGrid *flxAlts(frmMain &w);   // alternatives or children beside the tree
FlexGrid *flxData(frmMain &w);   // headings in rows 0 and 1, one row per alternative
FlexGrid *flxFormulas(frmMain &w);   // one row per covering objective
FlexGrid *judgmentFlex(frmMain &w);
QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w);   // the last group pairwise window, kept after it closes
QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w);   // the last group ratings window, kept after it closes
UtilityCurveView *mUtilityCurve(frmMain &w);   // the utility curve page, or none before it is first made
QLabel *pCover(frmMain &w);   // the "Please wait..." cover; owned by the window
FlexGrid *PCs(frmMain &w);
TabStrip *Tab1(frmMain &w);   // the main tab strip, tabs 0..11
ToolbarControl *tlbMain(frmMain &w);   // every menu and toolbar tool, by key; null before the controls exist
QTimer *tmrAutoSave(frmMain &w);
TreeControl *TV1(frmMain &w);   // the model view's tree
TreeControl *TV2(frmMain &w);   // the tree beside the data grid
QWidget *vsElAltProConHolder(frmMain &w);   // pros/cons pane of one alternative
QWidget *vsElClusterHolder(frmMain &w);   // cluster (affinity diagram) pane
QWidget *vsELTVholder(frmMain &w);   // tree pane (TV1)

// ---- window state the areas read by value, and the steps that change it ----
QPointer<frmPeople> mFrmPeople(frmMain &w);   // the participants window, kept after it closes
bool mfrmRatIndivLoaded(const frmMain &w);   // a group ratings window is open: no switch
QString mMainToolbarSetTo(const frmMain &w);   // the view mode last given to the toolbar, or empty
bool mPreviewingOn(const frmMain &w);   // a preview of the facilitator window or the reports is built or shown
bool mSwitchingModes(const frmMain &w);   // the pairwise view is rebuilt for a mode change
QString OID(const frmMain &w);   // node or alternative whose image the image dialog attaches
void setOID(frmMain &w, const QString &oid);
void setPreviewingOn(frmMain &w, bool on);
void setSwitchingModes(frmMain &w, bool on);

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

// ---- window state (by value: read) ----
qint16 mPlotWhat(frmMain &w);   // the plot window's kind, read when it opens
bool mWindowSwitchInProgress(frmMain &w);   // a switch of tabs or views runs
int mEnteredTabFrom(frmMain &w);   // the tab a curve or a ratings edit returns to

// ---- commands and procedures of the window ----
void AfterFormulaChange(frmMain &w);
bool AltIsSelected(frmMain &w, qint16 row);   // the row's check box is set
void calcTotals(frmMain &w, int row);   // 0 every row, k alternative k
DataGridView *dataGridView(frmMain &w);   // made into the data page on first use
bool fcnFileInUse(frmMain &w, const QString &path);
bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what = QString());
bool fcnUnloaded(const frmMain &w);   // true once the window agreed to close
void loadDocument(frmMain &w, const QString &objectID);   // the element's information document beside the tree
void mnuAssessmentCalculate_Click(frmMain &w, bool noPrompt = false, bool dontShowPriorities = false);
void mnuFileSave_Click(frmMain &w);
void mnuViewAllProCons(frmMain &w);
void mnuViewAltsAndInfoDocs(frmMain &w);
PairwiseView *pairwiseView(frmMain &w);   // made into the tab pages on first use
void pCoverOn(frmMain &w, bool turnOn, bool hideText = false, const QString &text = QString());
frmPeople *QvcPeopleTableLoad(frmMain &w);   // the window, loaded without showing it
void RecordFormulaChange(frmMain &w);
void reloadCmbPersonAndSetIndex(frmMain &w);
void setAppCaption(frmMain &w);
void SetMainToolbar(frmMain &w, const QString &mode);   // the tools of a view mode; remembered in mMainToolbarSetTo
void setOptionsForBlankTV(frmMain &w);   // the tools of a model without nodes
void SetSelectedAlternativesCollection(frmMain &w);   // mcAltsSelected from the marked rows
void setSliderValue(frmMain &w, bool *showSensitivity = nullptr);
QString shorten(frmMain &w, const QString &path, int how);
void ShowHideTab(frmMain &w, int tab, bool show);
void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter);
void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter);
void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded);
void subCloseAllSens(frmMain &w);
void subCloseInfoDocsForCurrentPair(frmMain &w);
void subCommandNotImplemented(frmMain &w, const QString &key);   // names the command as the user finds it
void subEditDocument(frmMain &w, bool locked);   // the document editor for the pane's element
void subFileLoad(frmMain &w);   // loads mAppFilename into the window
void subFormulaType(frmMain &w, int Index, bool noPrompt);
void subReadAndCheckSelectedCompareType(frmMain &w);   // the selected node's comparison type (assessment/AssessmentCommands_pairwisetabs.cpp)
void subRedraw(frmMain &w);
void subSetDataGridWithData(frmMain &w);   // fills the data grid from the collections
void subSetupJudgmentFlex(frmMain &w, const TreeNode &node);
void subSwitchInAltDataGrid(frmMain &w);   // fills the data grid and sets its tools
void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels);
void subTVrefresh(frmMain &w);
void subViewClusterViewPane(frmMain &w);
void subViewTreeviewPane(frmMain &w);
void tlbMain_ToolClick(frmMain &w, const QString &key);   // the one road from a click to a command
void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node);
void updatePriorityTxts(frmMain &w, const TreeNode &node);
void updatePriorityTxts(frmMain &w);   // for the tree's selected node
UtilityCurveView *utilityCurveView(frmMain &w);   // made into tab 9's page on first use

} // namespace WindowParts
