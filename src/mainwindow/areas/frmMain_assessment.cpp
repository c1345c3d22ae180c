// The window's members that other code names for the assessment's commands:
// each forwards to the AssessmentCommands the window makes on first use.
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/AssessmentHostOver.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "assessment/AssessmentInputs.h"
#include "assessment/DormantElements.h"
#include "assessment/FormulaGridView.h"
#include "assessment/FormulaViewHost.h"
#include "assessment/PairwiseView.h"
#include "assessment/RatingsView.h"
#include "assessment/UtilityCurvePlot.h"
#include "assessment/UtilityCurveView.h"
#include "assessment/frmInconsistencies.h"
#include "assessment/frmLowHigh.h"
#include "assessment/frmSetCompareMode.h"
#include "common/Guards.h"
#include "datagrid/DataGridRefresh.h"
#include "datagrid/DataGridSupport.h"
#include "documents/InfoDocsBeside.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelFields.h"
#include "shell/TabSupport.h"
#include "mainwindow/WindowKeys.h"
#include "output/report/frmQuestionnaire.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/PrioritiesPane.h"
#include "sensitivity/SensitivityCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"

#include <QCursor>
#include <QLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

// Joins the main window and the assessment code in both directions. Calls made on the window pass
// through assessment(), which builds the command object when first needed and hands it an adapter
// over this same window. The commands then reach tabs, grids, flags and the other command groups
// through that adapter, so the state stays on the window and both sides see one copy of it. The
// pairwise, formula, utility-curve and ratings views are built just as late, and creating the
// first two also copies control pointers back into the window, so code that needs those controls
// has to go through the getters first.
AssessmentCommands *frmMain::assessment() {
    // The pointer is set after the constructor has returned, so nothing run inside that
    // constructor may call assessment(): it would still find null and start a second object. The
    // adapter itself just stores a reference to the window, so making it calls nothing back.
    if (!mAssessment) mAssessment = new AssessmentCommands(model(), makeAssessmentHost(*this));
    return mAssessment;
}

// ---- direct entry, judgments clipboard, judgments from values, pairwise tabs, modes ----
// ---- opening, entering and recording judgments, the next judgment, dormant elements, the graphical scale, the pairwise commands, calculation, data values and formula changes ----
void frmMain::subDataToValuesViaFormulas(const QString &WRT) { assessment()->subDataToValuesViaFormulas(WRT); }
void frmMain::linkAlternativesByJudgments() { assessment()->linkAlternativesByJudgments(); }
// Takes the window as an argument because it is not a member of frmMain. Counting goes through
// assessment(), so even this query can bring the command object into being.
int Globals::fcnCountActiveRows(frmMain &m) { return m.assessment()->fcnCountActiveRows(); }

// ---- the judgment grid, the formula and utility-curve commands, ratings ----

// The window's side of the assessment's views: it makes the pairwise, formula
// grid, utility-curve and ratings views into its tab pages on first use, gives
// the pairwise and ratings views the assessment's commands as their input, and
// forwards the members other code names on the window to the view.
namespace {

// What the formula grid and the utility curve ask of the window, each forwarded to its member.
class WindowFormulaViewHost final : public FormulaViewHost {
public:
    // Stores a reference and copies nothing, so the window has to outlive the host and the view
    // that holds it.
    explicit WindowFormulaViewHost(frmMain &w) : w(w) {}
    // This flag and the keep-column flag below are the same window members that the assessment's
    // host sets, so a change made by a view is at once visible to the commands.
    void setIeSwitchInAltsDataGrid(bool on) override { w.mIeSwitchInAltsDataGrid = on; }
    void setKeepDataGridColumn(bool on) override { w.mKeepDataGridColumn = on; }
    // Returns the value the flag had before, so a caller can put it back afterwards. With the flag
    // false, a call with true returns false and leaves it true; passing that false back later
    // restores the earlier state, and a nested caller that got true leaves it true.
    bool setPastingFormulas(bool on) override { return std::exchange(w.mPastingFormulas, on); }
    QVariant mDataGridLeftCol() override { return w.mDataGridLeftCol; }
    void checkAnDoFormulaAddition() override { w.assessment()->checkAnDoFormulaAddition(); }
    void setOrigIntensitiesCollection(const QString &WRT) override { w.assessment()->setOrigIntensitiesCollection(WRT); }
    // Takes the window's own forwarder, which ends in the same assessment() object that the two
    // calls above reach directly.
    void subDataToValuesViaFormulas(const QString &WRT) override { w.subDataToValuesViaFormulas(WRT); }
    void flxData_EnterCell() override { w.dataGridCommands().flxData_EnterCell(); }
    void subEnterHighLowValues() override { w.subEnterHighLowValues(); }

private:
    frmMain &w;
};

} // namespace

// ---- the pairwise view (tabs 1 to 3) ----

PairwiseView *frmMain::pairwiseView() {
    // Callers use this getter rather than mPairwise, which is null until the first call.
    if (!mPairwise) subCreatePairwiseView();
    return mPairwise;
}

void frmMain::subCreatePairwiseView() {
    // A second run would build another set of controls and point the window's grids and captions
    // at them, away from the view already in use.
    if (mPairwise) return;
    // The view is given a callable rather than the commands themselves; its body looks them up
    // through assessment() when it is invoked, creating them at that point if they do not exist
    // yet.
    mPairwise = new PairwiseView(model(), this, pairwiseInputOver([this]() -> AssessmentCommands & { return *assessment(); }));
    // Four slots for three pages, so that the index equals the tab number. Slot 0 is never filled
    // and stays null.
    QWidget *pages[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int t = 1; t <= 3; ++t) {
        // Null both when the window has no TabPages and when the stack has no page at that index;
        // the two cases end in the same stand-by page below.
        QWidget *page = TabPages ? TabPages->widget(t) : nullptr;
        // The view's own container of the page, where it has one.
        if (page)
            if (auto *view = page->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly); view && view->layout())
                page = view;
        // Gives the view a parent for its controls even without a tab page, so slots 1 to 3 are
        // never null. The explicit hide matters: a child widget that was not hidden would appear
        // over the window when the window is shown.
        if (!page) {
            page = new QWidget(this);
            page->hide();
        }
        pages[t] = page;
    }
    // Has to come before the copies below, which read the grids and captions out of the view once
    // its controls have been set up.
    mPairwise->subCreateControls(pages);
    // The window's array holds the same grid pointers as the view, not grids of its own. They are
    // copied once, so a view that replaced a grid later would have to update the window as well.
    for (int t = 1; t <= 3; ++t) Flex[t] = mPairwise->Flex[t];
    // The compare captions of the three tabs, which the tabs' own code writes.
    vsElPairwiseNumWrt = mPairwise->lblWrt[1];
    vsELPairwiseVrbBottomLeft = mPairwise->lblWrt[2];
    vsELPairwiseGraphWrt = mPairwise->lblWrt[3];
}

// Picks the grid for the model's current mode. It asks the view and not the window's Flex array,
// so the grids get built if this is the first request for them.
FlexGrid *frmMain::judgmentFlex() {
    // Keeps the index within the slots that are filled: a mode of 0 gives 1, 2 stays 2, and 7
    // gives 3. Without the clamp, 0 would pick the unused slot and larger values would read past
    // the tab slots.
    const int mode = std::clamp(int(ModelFields::flexMode(model())), 1, 3);
    return pairwiseView()->Flex[mode];
}

// ---- the formula grid (tab 7) and the utility curve (tab 9) ----

// The main window's members of the formula grid; the grid and its handlers
// are the view's (assessment/FormulaGridView.h).
FormulaGridView *frmMain::formulaGridView() {
    if (!mFormulaGrid) subCreateFormulaGridView();
    return mFormulaGrid;
}

void frmMain::subCreateFormulaGridView() {
    // Keeps a direct call from replacing a view that already exists, along with the grid pointer
    // the window took from it.
    if (mFormulaGrid) return;
    // The view gets a host of its own, separate from the utility curve's, but both write to the
    // same window flags. The member is set before the controls are made, so a call to
    // formulaGridView() during that step finds this view instead of starting another.
    mFormulaGrid = new FormulaGridView(*this, std::make_unique<WindowFormulaViewHost>(*this));
    // Uses the tab page itself as the parent, without the search for an inner container that the
    // pairwise and utility-curve pages go through.
    QWidget *page = TabPages ? TabPages->widget(7) : nullptr;
    if (!page) {
        page = new QWidget(this);
        page->hide();
    }
    // The window's flxFormulas is filled just after this, so code that runs during this call must
    // not count on that pointer yet.
    mFormulaGrid->subCreateControls(page);
    flxFormulas = mFormulaGrid->flxFormulas;
}

// Made on first use as the pairwise view is (frmMain_judgmentgrid.cpp); each
// view has its own pages and set-up, so the two getters stay apart.
UtilityCurveView *frmMain::utilityCurveView() {
    if (!mUtilityCurve) subCreateUtilityCurveView();
    return mUtilityCurve;
}

void frmMain::subCreateUtilityCurveView() {
    // Same guard as in the other two creators: one view for the life of the window's pointer.
    if (mUtilityCurve) return;
    mUtilityCurve = new UtilityCurveView(*this, std::make_unique<WindowFormulaViewHost>(*this));
    // Looks for a direct child that has a layout and puts the controls there; a child without a
    // layout is passed over and the page itself is used. Just the first direct child found is
    // tested.
    QWidget *page = TabPages ? TabPages->widget(9) : nullptr;
    // The view's own container of the page, where it has one.
    if (page)
        if (auto *view = page->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly); view && view->layout())
            page = view;
    if (!page) {
        page = new QWidget(this);
        page->hide();
    }
    // Nothing is copied back to the window here, unlike for the pairwise and formula views, so
    // other code reaches the curve's controls through the view.
    mUtilityCurve->subCreateControls(page);
}

// The dialog lives on the stack and is gone when this returns. Its result is not read here, so
// whatever the entry changes has to be done by the dialog itself.
void frmMain::subEnterHighLowValues() {
    frmEnterHighLowValues dlg(this);
    Prompt::ExecDialog(dlg, QStringLiteral("frmEnterHighLowValues"));
}

// ---- the ratings view (tab 10) ----

RatingsView *frmMain::ratingsView() {
    // Builds the view around two controls the window already holds, picTabRatings and
    // vsELRatBottom, as they stand at the first call, so they have to be set up before it. There
    // is no stand-by page as with the other views.
    if (!mRatings) mRatings = new RatingsView(this, ratingsInputOver([this]() -> AssessmentCommands & { return *assessment(); }), picTabRatings, vsELRatBottom);
    return mRatings;
}

// The assessment's requests to the window go to the window's members of the
// same names (or to the window support function of the same name).
namespace {

// Adapter that lets the commands work against an interface instead of the window's type. It keeps
// no state of its own: getters read the window at the moment of the call, so a value fetched
// earlier can be out of date after any command has run.
class AssessmentHostOver final : public AssessmentHost {
public:
    explicit AssessmentHostOver(frmMain &window) : win(window) {}

    QWidget *widget() override { return &win; }
    // The top-level widget that contains the window, which is the window itself unless it is
    // embedded in another one; widget() above gives the window in either case.
    QWidget *window() override { return win.window(); }
    bool isActiveWindow() override { return win.isActiveWindow(); }
    bool isVisible() override { return win.isVisible(); }
    DataGridView *dataGridView() override { return &DataGridSupport::view(win); }
    void setMIeLoadDocument(bool v) override { win.mIeLoadDocument = v; }
    // This and gRandomOrderExhausted are static members of frmMain, so setting them through one
    // window's host changes them for every frmMain in the process.
    bool gAdvanceAfterEntry() override { return frmMain::gAdvanceAfterEntry; }
    void setGAdvanceAfterEntry(bool v) override { frmMain::gAdvanceAfterEntry = v; }
    bool gRandomOrderExhausted() override { return frmMain::gRandomOrderExhausted; }
    void setGRandomOrderExhausted(bool v) override { frmMain::gRandomOrderExhausted = v; }
    void updatePriorityTxts(const TreeNode &node) override { win.hierarchyCommands().updatePriorityTxts(node); }
    // The hold lasts as long as the returned pointer or a copy of it, so the caller must keep it
    // in a variable; dropping the result ends the hold at once. The void type keeps the InfoDocs
    // class out of the interface, and the shared pointer still runs the right destructor.
    std::shared_ptr<void> ParkedHold() override { return std::make_shared<InfoDocs::ParkedHold>(win.model()); }
    void showQuestionnaire() override {
        frmQuestionnaire w(win.model(), questionnaireWindowHost(win), &win);
        // Loads the form before the dialog is run, so it is filled by the time it is shown.
        w.Form_Load();
        Prompt::ExecDialog(w, QStringLiteral("frmQuestionnaire"));
    }
    void openInconsistencies() override { frmInconsistencies::open(win); }
    void calcTotals(int row) override { win.dataGridCommands().calcTotals(row); }
    // Can create the pairwise view, since the window's member goes through the lazy getter.
    FlexGrid *judgmentFlex() override { return win.judgmentFlex(); }
    ToolbarControl *tlbMain() override { return win.tlbMain; }
    TabStrip *Tab1() override { return win.Tab1; }
    PairwiseView *pairwiseView() override { return win.pairwiseView(); }
    QLabel *mvElWRT() override { return win.mvElWRT; }
    void setMvElWRT(QLabel *v) override { win.mvElWRT = v; }
    FlexGrid *flxPriorities() override { return win.flxPriorities(); }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { win.pCoverOn(turnOn, hideText, text); }
    void setStatusBarCaption(const QString &text) override { win.setStatusBarCaption(text); }
    void updatePriorityTxts() override { win.hierarchyCommands().updatePriorityTxts(); }
    void subTVrefresh() override { win.hierarchyCommands().subTVrefresh(); }
    QString selectedKey() override { return Tabs::selectedKey(win); }
    int currentTab() override { return Tabs::currentTab(win); }
    void ShowHideTab(int tab, bool show) override { win.ShowHideTab(tab, show); }
    QLabel *vsElPairwiseNumWrt() override { return win.vsElPairwiseNumWrt; }
    QLabel *vsELPairwiseVrbBottomLeft() override { return win.vsELPairwiseVrbBottomLeft; }
    QLabel *vsELPairwiseGraphWrt() override { return win.vsELPairwiseGraphWrt; }
    QString shorten(const QString &path, int how) override { return win.shorten(path, how); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(win, key, state); }
    bool mSwitchingModes() override { return win.mSwitchingModes; }
    void setMSwitchingModes(bool on) override { win.mSwitchingModes = on; }
    // A new dialog object serves each call and ends with it. The modes come back through the
    // reference arguments and the return value, so nothing has to be read from the dialog
    // afterwards.
    bool SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode, QString &outJType, bool &outQMode,
                            bool &outEnforce) override {
        frmSetCompareMode dlg(&win);
        return dlg.SetComparisonModes(inWRTNode, inActiveAlts, outJMode, outJType, outQMode, outEnforce);
    }
    QTimer *TimerMoveNextDelay() override { return win.TimerMoveNextDelay; }
    void setTimerMoveNextDelay(QTimer *v) override { win.TimerMoveNextDelay = v; }
    bool mSettingUpJudgmentFlex() override { return win.mSettingUpJudgmentFlex; }
    bool mRecordingJudgments() override { return win.mRecordingJudgments; }
    void setMRecordingJudgments(bool v) override { win.mRecordingJudgments = v; }
    void setMDoingPairIndiv(bool v) override { win.mDoingPairIndiv = v; }
    void setMWindowSwitchInProgress(bool v) override { win.mWindowSwitchInProgress = v; }
    bool mIGtabClick() override { return win.mIGtabClick; }
    void setMIGtabClick(bool v) override { win.mIGtabClick = v; }
    // Goes straight through the member pointer, so mDocuments must be set before the call. The
    // same condition holds where mGroup, mMapping and mSensitivity are used below.
    void mnuToggleInfoDocsDuringPairwise() override { win.mDocuments->mnuToggleInfoDocsDuringPairwise(); }
    void subEditNote() override { win.mDocuments->subEditNote(); }
    bool fcnFileRevert() override { return RevertingOver::fcnFileRevert(win); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return win.hierarchyCommands().fcnRevertCopyFirst(description, what); }
    int toolState(const QString &key) override { return Tabs::toolState(win, key); }
    bool mPropogatedJudgments() override { return win.mPropogatedJudgments; }
    void setMPropogatedJudgments(bool v) override { win.mPropogatedJudgments = v; }
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override { win.mGroup->CalculateWRTForAllPlayers(node, forceCalculation); }
    bool selectKey(const QString &key) override { return Tabs::selectKey(win, key); }
    bool mIeLoadDocument() override { return win.mIeLoadDocument; }
    // The argument is passed on by reference, so a change made by the group commands reaches the
    // caller's own variable.
    void subPropogateDormant(int &elementInCluster) override { win.mGroup->subPropogateDormant(elementInCluster); }
    int mWhatIf() override { return win.mWhatIf; }
    void setMWhatIf(int v) override { win.mWhatIf = v; }
    double mFlexPressX() override { return win.mFlexPressX; }
    void setMFlexPressX(double v) override { win.mFlexPressX = v; }
    bool mDraggingBars() override { return win.mDraggingBars; }
    void setMDraggingBars(bool v) override { win.mDraggingBars = v; }
    bool mBarDragActive() override { return win.mBarDragActive; }
    void setMBarDragActive(bool v) override { win.mBarDragActive = v; }
    bool fcnAllowJudgmentsInCombined(bool frozen) override { return win.mGroup->fcnAllowJudgmentsInCombined(frozen); }
    int mBarDragIndex() override { return win.mBarDragIndex; }
    void setMBarDragIndex(int v) override { win.mBarDragIndex = v; }
    // The flag is kept by the window's key handling object and not by the window, which is why
    // this setter takes an extra step.
    void setMSkipTreeFocusOnce(bool v) override { win.windowKeys().mSkipTreeFocusOnce = v; }
    void selectFirst() override { Tabs::selectFirst(win); }
    bool mDataUndoInProgress() override { return win.mDataUndoInProgress; }
    QString fmt(double value) override { return DataGridSupport::fmt(win, value); }
    int formulaType(const QString &WRT) override { return DataGridSupport::formulaType(win.model(), WRT); }
    void setToolEnabled(const QString &key, bool on) override { Tabs::setToolEnabled(win, key, on); }
    void writeValue(const QString &AID, const QString &WRT, double value) override { DataGridSupport::writeValue(win.model(), AID, WRT, value); }
    void ShowPriorities(int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys) override {
        win.prioritiesPane().ShowPriorities(n, priorities, incon, missing, keys);
    }
    int mEnteredTabFrom() override { return win.mEnteredTabFrom; }
    void setMEnteredTabFrom(int v) override { win.mEnteredTabFrom = v; }
    void showPriorityFillsOff() override { Tabs::setPriorityFillsOff(win); }
    void setCurrentTab(int tab) override { Tabs::setCurrentTab(win, tab); }
    QString toolText(const QString &key) override { return Tabs::toolText(win, key); }
    void refillIfShown() override { DataGridRefresh::refillIfShown(win); }
    void setMExitSetMainTlb(bool v) override { win.mExitSetMainTlb = v; }
    FlexGrid *flxData() override { return win.flxData; }
    int mFormulaTypeDataCol() override { return win.mFormulaTypeDataCol; }
    void setMFormulaTypeDataCol(int v) override { win.mFormulaTypeDataCol = v; }
    // Hands out the window's pointer without creating the formula view, so it is not usable until
    // formulaGridView() has run once. setFormulaRowText below does create the view.
    FlexGrid *flxFormulas() override { return win.flxFormulas; }
    void setFormulaRowText(int row) override { win.formulaGridView()->setFormulaRowText(row); }
    void subSetDataGridWithData() override { win.dataGridCommands().subSetDataGridWithData(); }
    bool mPastingFormulas() override { return win.mPastingFormulas; }
    bool mKeepDataGridColumn() override { return win.mKeepDataGridColumn; }
    void setIntensitiesForDataCol() override { win.dataGridCommands().setIntensitiesForDataCol(); }
    cLLcritIntensities mcOrigIntensities() override { return win.mcOrigIntensities; }
    QLabel *pCover() override { return win.pCover; }
    void mnuDataEditCombineWhat_Click(int what) override { win.dataGridCommands().mnuDataEditCombineWhat_Click(what); }
    void setMDontTurnPcoverOff(bool v) override { win.mDontTurnPcoverOff = v; }
    void setMIeSwitchInAltsDataGrid(bool v) override { win.mIeSwitchInAltsDataGrid = v; }
    void subSwitchInAltDataGrid() override { win.dataGridCommands().subSwitchInAltDataGrid(); }
    void flxData_EnterCell() override { win.dataGridCommands().flxData_EnterCell(); }
    void setMNeedsReExtractionFormulaChange(bool v) override { win.mNeedsReExtractionFormulaChange = v; }
    // Returns a copy of the list, so edits made to it do not reach the window.
    std::vector<QString> mFormulaTypeNames() override { return win.mFormulaTypeNames; }
    // Reports the view as it stands, null if it has not been made, which lets a command test for
    // it without building it. The same split exists between mRatings() and ratingsView(), while
    // utilityCurveView() creates on demand.
    FormulaGridView *mFormulaGrid() override { return win.mFormulaGrid; }
    void mnuMappingDelete_Click(const QString &columnKey) override { win.mMapping->mnuMappingDelete_Click(columnKey); }
    UtilityCurveView *utilityCurveView() override { return win.utilityCurveView(); }
    bool toolExists(const QString &key) override { return TreeSupport::toolExists(win, key); }
    void setToolVisible(const QString &key, bool visible) override { TreeSupport::setToolVisible(win, key, visible); }
    bool mAlreadyinLeaveCell() override { return win.mAlreadyinLeaveCell; }
    bool mfrmPairIndivLoaded() override { return win.mfrmPairIndivLoaded; }
    void loadDocument(const QString &objectID) override { win.mDocuments->loadDocument(objectID); }
    void NoteIcon(bool on) override { win.NoteIcon(on); }
    void setMNoteYes(bool v) override { win.mNoteYes = v; }
    bool mNoJudgmentCell() override { return win.mNoJudgmentCell; }
    void setMNoJudgmentCell(bool v) override { win.mNoJudgmentCell = v; }
    // A QPointer turns null by itself when the form is destroyed, so callers should test it each
    // time they use it and not keep a raw pointer from it.
    QPointer<frmPairIndiv> mFrmPairIndiv() override { return win.mFrmPairIndiv; }
    void subShowInfoDocsDuringPairwise() override { win.mDocuments->subShowInfoDocsDuringPairwise(); }
    void mnuSensDo_Click(qint16 Index) override { win.mSensitivity->mnuSensDo_Click(Index); }
    bool mCalculateQuestJudgments() override { return win.mCalculateQuestJudgments; }
    bool mfrmQuestionnaireLoaded() override { return win.mfrmQuestionnaireLoaded; }
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override { return win.hierarchyCommands().AnyChildrenAreAlternatives(pNode); }
    bool coverVisible() override { return Tabs::coverVisible(win); }
    RatingsView *mRatings() override { return win.mRatings; }
    TreeControl *TV1() override { return win.TV1; }
    void mnuEditSelectDeselectAll_Click(int Index) override { win.dataGridCommands().mnuEditSelectDeselectAll_Click(Index); }
    void ReplaceAltsFromDataGrid(bool prompt) override { win.dataGridCommands().ReplaceAltsFromDataGrid(prompt); }
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) override { win.dataGridCommands().CheckCollectionOfAlternativesInDataGrid(alts); }
    void InactivateAllAlternatives() override { win.hierarchyCommands().InactivateAllAlternatives(); }
    void setMcOrigIntensities(cLLcritIntensities v) override { win.mcOrigIntensities = v; }
    bool mAssessingRatings() override { return win.mAssessingRatings; }
    void setMAssessingRatings(bool v) override { win.mAssessingRatings = v; }
    void vsELRatBottom_ResizeChildren() override { win.vsELRatBottom_ResizeChildren(); }
    int mPairwiseReturnTab() override { return win.mPairwiseReturnTab; }
    void setMPairwiseReturnTab(int v) override { win.mPairwiseReturnTab = v; }
    bool mDiscardTabChanges() override { return win.mDiscardTabChanges; }
    void setMDiscardTabChanges(bool v) override { win.mDiscardTabChanges = v; }
    void SetMainToolbar(const QString &mode) override { win.SetMainToolbar(mode); }
    QVariant mDataGridLeftCol() override { return win.mDataGridLeftCol; }
    void subPlaceMapIndicators() override { win.mMapping->subPlaceMapIndicators(); }
    // The type picked in the menu is a command of its own, and a tool clicked while
    // another command runs is not taken: the menu opens once this command has ended.
    void popUpFormulaTypes() override {
        // The deferred code captures this guarded pointer and the position by value and not the
        // adapter, so it does not depend on the adapter still being there when it runs.
        QPointer<frmMain> window(&win);
        // Read now because the mouse may have moved by the time the menu opens; the menu appears
        // where the pointer was when it was asked for.
        const QPoint at = QCursor::pos();
        // A delay of zero still waits until control is back in the event loop. With the window as
        // context, Qt drops the call if the window is destroyed first.
        QTimer::singleShot(0, &win, [window, at] {
            if (!window) return;
            Guards::Quietly("popUpFormulaTypes", [&] {
                // The toolbar and the tool are looked up when the menu is about to open, not when
                // it was requested; if either is missing, no menu appears.
                if (window->tlbMain && window->tlbMain->ToolExists(QStringLiteral("ID_FormulaType")))
                    window->tlbMain->PopupMenu(QStringLiteral("ID_FormulaType"), at);
            });
        });
    }
    void setMSettingUpJudgmentFlex(bool v) override { win.mSettingUpJudgmentFlex = v; }
    void setMAlreadyinLeaveCell(bool v) override { win.mAlreadyinLeaveCell = v; }
    void setMKeepDataGridColumn(bool v) override { win.mKeepDataGridColumn = v; }
    RatingsView *ratingsView() override { return win.ratingsView(); }

private:
    // Not owned. The window owns the chain the other way round, through its command object, so
    // this reference must not be used once the window is being torn down.
    frmMain &win;
};

} // namespace

// The one way to get the adapter from outside this source, as its class is in an unnamed
// namespace. The caller takes ownership; assessment() passes it straight on to the command object.
std::unique_ptr<AssessmentHost> makeAssessmentHost(frmMain &window) { return std::make_unique<AssessmentHostOver>(window); }
