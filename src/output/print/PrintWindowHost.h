// What the print job and the reports dialog ask of the main window whose
// views they print: the grids and panes printed, the drawings made for the
// page, the data grid prepared for a report, the windows the job checks are
// loaded, the toolbar held while a report switches tabs, the print window's
// loaded flag and the print command; and for the print commands themselves
// the print window held, the main window's tab, cover, toolbar and state. Each method is named after the window
// member it reaches, so a grep for the member finds its print caller too.
//
// The job works on whichever main window is current when it runs
// (PrintSupport::mainOf), so its parts ask PrintSupport::hostOf for the host
// over that window (or for the one a print window was handed with a model
// alone); the reports dialog, made for one main window, holds its own.
#pragma once
#include <QPointer>
#include <memory>

class DataGridView;
class FlexGrid;
class PairwiseView;
class QFont;
class StructuringPanes;
class UtilityCurveView;
class QLabel;
class QPainter;
class QRectF;
class QString;
class QTextEdit;
class frmMain;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeNode;
class frmPairIndiv;
namespace Engine {
struct LaidOutCluster;
}
class frmPeople;
class frmPrint;
class frmSynthesis;

class PrintWindowHost {
public:
    virtual ~PrintWindowHost() = default;

    // ---- grids and panes printed (null when not there) ----
    virtual FlexGrid *flxPriorities() = 0;   // the priorities tab's grid, made when there is none yet
    // The priorities grid filled for the covering objective key with its
    // active alternatives' priorities as the model holds them, as the
    // priorities tab shows a cluster; false for a node with children.
    virtual bool showStoredPriorities(const QString &key) = 0;
    virtual FlexGrid *flxRatings() = 0;   // the ratings tab's grid, or none before its view is made
    virtual QLabel *lblSynMode() = 0;   // synthesis mode caption above flxAlts
    virtual QTextEdit *rtTVDoc() = 0;   // information document of the current element
    virtual DataGridView *mDataGrid() = 0;   // the data page's view, or none before it is first made
    virtual FlexGrid *flxAlts() = 0;   // alternatives or children beside the tree
    virtual FlexGrid *judgmentFlex() = 0;   // the judgment grid of the current mode
    virtual const Engine::LaidOutCluster &gridCluster() = 0;   // the cluster the judgment grid was built for
    virtual PairwiseView *pairwiseView() = 0;   // the pairwise panes and their judgments, or none
    virtual frmPairIndiv *mFrmPairIndiv() = 0;   // the group pairwise window, or none
    virtual QFont font() = 0;   // the main window's font, which its lists measure their texts in
    virtual FlexGrid *flxFormulas() = 0;   // the formula grid
    virtual FlexGrid *flxData() = 0;   // the data grid
    virtual UtilityCurveView *mUtilityCurve() = 0;   // the utility curve's view, or none
    // The model tab's panes: the tree, the alternative's pros and cons, the cluster view.
    virtual QWidget *vsELTVholder() = 0;
    virtual QWidget *vsElAltProConHolder() = 0;
    virtual QWidget *vsElClusterHolder() = 0;
    virtual QString selectedKey() = 0;   // the tree's selected key, or empty
    virtual StructuringPanes *structuringPanes() = 0;   // the pros/cons and cluster panes, or none

    // ---- drawings made for the page ----
    virtual void subDrawClusterView(bool fontsChanged) = 0;
    virtual void subDrawProConPane(int index) = 0;   // the pane of the current alternative
    virtual void subDrawUtilCurve(QPainter &painter, const QRectF &rect) = 0;

    // ---- the data grid as a report prints it ----
    virtual void set_mLLCritWRT() = 0;   // mDataGridColNIDs from the tree's leaves
    virtual void subCollectSelectedAlts() = 0;
    virtual void subSetDataGridWithValues() = 0;   // the covering objectives' values instead of the data

    // ---- windows the job checks ----
    virtual bool mfrmFacilitatorLoaded() const = 0;   // the facilitator command pages are open
    virtual bool mfrmPeopleLoaded() const = 0;   // the participants window is loaded
    virtual frmPeople *reloadPeopleTable() = 0;   // lets the kept participants window go and loads a new one, not shown
    virtual frmPeople *mFrmPeople() = 0;   // the participants window kept, or none
    virtual frmPeople *QvcPeopleTableLoad() = 0;   // the participants window loaded, not shown
    virtual bool mPreviewingOn() const = 0;   // the facilitator's pages are being previewed
    virtual bool mfrmQuestionnaireLoaded() const = 0;   // the questionnaire is loaded
    virtual QPointer<frmSynthesis> mFrmSynthesis() = 0;   // made on first use, dropped after a modal showing
    virtual bool mfrmSynthesisLoaded() const = 0;   // the synthesis window is loaded and showing a result
    virtual frmSynthesis *synthesisWindow() = 0;   // mFrmSynthesis, made when there is none

    // ---- the toolbar, the print window, the print command ----
    virtual bool mExitSetMainTlb() const = 0;   // SetMainToolbar leaves the tools as they are (a data-grid rebuild keeps the note icons too)
    virtual void holdMainToolbar(bool hold) = 0;   // sets mExitSetMainTlb
    virtual void setPrintLoaded(bool loaded) = 0;   // the print window's load and unload
    virtual void mnuFilePrint_Click() = 0;   // the printer dialog, then the current view to the printer

    // ---- what the print commands (PrintCommands.h) reach ----
    virtual QWidget *frmMainWidget() = 0;   // the main window: the owner of the questions asked
    virtual bool fcnFileInUse(const QString &path) = 0;   // another session or program holds that file
    virtual frmPrint *mfrmPrint() = 0;   // this window's own print window, or none
    virtual void setFrmPrint(frmPrint *window) = 0;   // sets mfrmPrint (none: the window holds none)
    virtual void newPrintWindow() = 0;   // a new print window of the main window, held as mfrmPrint
    virtual frmPrint &printWindow() = 0;   // mfrmPrint, made when there is none (frmPrint::forMain)
    virtual bool mPrintToPrinter() const = 0;   // the running job goes to the printer, not to the screen
    virtual void setPrintToPrinter(bool on) = 0;
    virtual void setEnabled(bool enabled) = 0;   // the main window enabled or disabled
    virtual void show() = 0;   // the main window shown
    virtual int currentTab() = 0;   // the main tab shown
    virtual void setCurrentTab(int tab) = 0;
    virtual void pCoverOn(bool turnOn) = 0;   // the wait cover over the working area
    virtual bool hasTabStrip() = 0;   // the main tab strip is made (Tab1)
    virtual int mEnteredTabFrom() = 0;   // the tab a curve or a ratings edit returns to
    virtual void setPreviewingOn(bool on) = 0;   // sets mPreviewingOn
    virtual bool selectKey(const QString &key) = 0;   // the tree's node of that key selected; false when there is none
    virtual void updatePriorityTxts(const TreeNode &node) = 0;   // the priority captions of that node
    virtual bool coverVisible() = 0;   // that cover is up
    virtual ToolbarControl *tlbMain() = 0;   // every menu and toolbar tool, by key
    virtual int toolState(const QString &key) = 0;   // an absent tool reads 0

    // ---- the views the model report shows, each switched to and drawn for its section ----
    virtual TabStrip *Tab1() = 0;   // the main tab strip, or none
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual TreeNode selectedNode() = 0;   // the tree's selected node (null when none)
    virtual void updatePriorityTxts() = 0;   // the list beside the tree, for the tree's selected node
    virtual void subTVrefresh() = 0;   // the tree's captions drawn again in the model's view of priorities
    virtual FlexGrid *PCs() = 0;   // the grid of the pros and cons
    virtual void subViewClusterViewPane() = 0;   // the affinity diagram drawn
    virtual void mnuViewAllProCons() = 0;   // the pros and cons of every alternative in PCs
    virtual void subSetDataGridWithData() = 0;   // the data grid filled from the collections
    virtual UtilityCurveView *utilityCurveView() = 0;   // the utility curve, made on first use
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_output.cpp): the area names no code of the window.
std::unique_ptr<PrintWindowHost> printWindowHost(frmMain &window);
using PrintWindowHostFactory = std::unique_ptr<PrintWindowHost> (*)(frmMain &window);
void installPrintWindowHostFactory(PrintWindowHostFactory factory);

// The main window's toolbar held (or let go) for the rest of a scope and
// given its earlier state back on every way out, exceptions included.
class HeldMainToolbar {
public:
    HeldMainToolbar(PrintWindowHost &host, bool hold) : mHost(host), mBefore(host.mExitSetMainTlb()) { host.holdMainToolbar(hold); }
    ~HeldMainToolbar() { mHost.holdMainToolbar(mBefore); }
    HeldMainToolbar(const HeldMainToolbar &) = delete;
    HeldMainToolbar &operator=(const HeldMainToolbar &) = delete;

private:
    PrintWindowHost &mHost;
    bool mBefore;
};
