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
#include "shell/TabSupport.h"
#include "mainwindow/WindowKeys.h"
#include "output/report/frmQuestionnaire.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QCursor>
#include <QLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

AssessmentCommands *frmMain::assessment() {
    if (!mAssessment) mAssessment = new AssessmentCommands(*this, makeAssessmentHost(*this));
    return mAssessment;
}

// ---- direct entry, judgments clipboard, judgments from values, pairwise tabs, modes ----
void frmMain::mnuAssessmentDirect_Click() { assessment()->mnuAssessmentDirect_Click(); }
void frmMain::mnuAssmentEditCopyToClipboard() { assessment()->mnuAssmentEditCopyToClipboard(); }
void frmMain::mnuCalculatedEditCopyToClipboard() { assessment()->mnuCalculatedEditCopyToClipboard(); }
void frmMain::mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) { assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt); }
void frmMain::mnuAssessmentSetMode_Click() { assessment()->mnuAssessmentSetMode_Click(); }
void frmMain::mnuAssessmentTypeSelect_Click(int n) { assessment()->mnuAssessmentTypeSelect_Click(n); }
void frmMain::mnuCompareNumerical_Click() { assessment()->mnuCompareNumerical_Click(); }
void frmMain::mnuCompareVerbal_Click() { assessment()->mnuCompareVerbal_Click(); }
void frmMain::mnuCompareGraphical_Click() { assessment()->mnuCompareGraphical_Click(); }
void frmMain::subShowPairwiseTabs(const QString &NID, int tab) { assessment()->subShowPairwiseTabs(NID, tab); }
void frmMain::subSetPairwiseCompareCaptions() { assessment()->subSetPairwiseCompareCaptions(); }
void frmMain::subReadAndCheckSelectedCompareType() { assessment()->subReadAndCheckSelectedCompareType(); }
void frmMain::QvcAssessmentPairwise() { assessment()->QvcAssessmentPairwise(); }
void frmMain::subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node) { assessment()->subMakeandRecordJudgmentsFromAltsValues(node); }
void frmMain::subConvertValuesToJudgments() { assessment()->subConvertValuesToJudgments(); }
void frmMain::GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node) { assessment()->GenerateJudgmentsForAlternativesFromFormulaValues(node); }
void frmMain::ConvertToPairwiseForAlternatives() { assessment()->ConvertToPairwiseForAlternatives(); }
// ---- opening, entering and recording judgments, the next judgment, dormant elements, the graphical scale, the pairwise commands, calculation, data values and formula changes ----
void frmMain::CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx, int &numMissing, int RecordSwitch) { assessment()->CalculateWhatsInFlex(n, M, w, Inconx, numMissing, RecordSwitch); }
void frmMain::mnuAssessmentCalculate_Click(bool noPrompt, bool dontShowPriorities) { assessment()->mnuAssessmentCalculate_Click(noPrompt, dontShowPriorities); }
KeyedCollection<QVariant> frmMain::QvcAssessmentCalculate(bool dontShowPriorities) { return assessment()->QvcAssessmentCalculate(dontShowPriorities); }
void frmMain::mnuBestFit_Click() { assessment()->mnuBestFit_Click(); }
void frmMain::mnuAssessRecalculateEntireModel_Click() { assessment()->mnuAssessRecalculateEntireModel_Click(); }
void frmMain::subAssessmentErase(const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities, bool &PromptToEraseForIndiv, bool &eraseForAll) { assessment()->subAssessmentErase(wrtNode, EraseJudgmentsAsWellAsPriorities, PromptToEraseForIndiv, eraseForAll); }
void frmMain::mnuInconsistencyLocate_Click(int k) { assessment()->mnuInconsistencyLocate_Click(k); }
void frmMain::ConsistencyLocateInFlex(int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col) { assessment()->ConsistencyLocateInFlex(n, A, inconth, Row, col); }
void frmMain::subProcessFlxData() { assessment()->subProcessFlxData(); }
void frmMain::subFlxDataToValuesViaFormulas(int row, int col) { assessment()->subFlxDataToValuesViaFormulas(row, col); }
void frmMain::subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) { assessment()->subInsertDataAndNote(AID, WRT, Dat, Note); }
void frmMain::flxValues_AfterEdit(int Row, int Col) { assessment()->flxValues_AfterEdit(Row, Col); }
void frmMain::Flex_MouseDown(int Index, int Button, int Shift, double X, double Y) { assessment()->Flex_MouseDown(Index, Button, Shift, X, Y); }
void frmMain::Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) { assessment()->Flex_MouseUp(Index, Button, Shift, X, Y); }
void frmMain::subDataToValuesViaFormulas(const QString &WRT) { assessment()->subDataToValuesViaFormulas(WRT); }
void frmMain::AfterFormulaChange() { assessment()->AfterFormulaChange(); }
void frmMain::checkAnDoFormulaAddition() { assessment()->checkAnDoFormulaAddition(); }
void frmMain::RecordFormulaChange() { assessment()->RecordFormulaChange(); }
bool frmMain::OKtoReplaceExistingData(int OrigFormulaType, int newFormulaType) { return assessment()->OKtoReplaceExistingData(OrigFormulaType, newFormulaType); }
bool frmMain::oktoChangeFormulaToPairwise(const QString &NID) { return assessment()->oktoChangeFormulaToPairwise(NID); }
void frmMain::checkAndDoFormulaRemoval() { assessment()->checkAndDoFormulaRemoval(); }
void frmMain::MnuFormType_Click(int Index) { assessment()->MnuFormType_Click(Index); }
void frmMain::subFormulaType(int Index, bool noPrompt) { assessment()->subFormulaType(Index, noPrompt); }
void frmMain::subRemoveDataAndValuesFromColumn(const QString &WRT) { assessment()->subRemoveDataAndValuesFromColumn(WRT); }
void frmMain::subRemoveJudgmentsForColumn(const QString &WRT) { assessment()->subRemoveJudgmentsForColumn(WRT); }
void frmMain::bar_MouseDown(int Index, int Button, double X) { assessment()->bar_MouseDown(Index, Button, X); }
void frmMain::bar_MouseMove(int Index, int Button, double X) { assessment()->bar_MouseMove(Index, Button, X); }
void frmMain::lblGraph_MouseMove(double X) { assessment()->lblGraph_MouseMove(X); }
void frmMain::lblGraph_MouseUp() { assessment()->lblGraph_MouseUp(); }
void frmMain::bar_MouseUp(int Index, int Button, double X) { assessment()->bar_MouseUp(Index, Button, X); }
void frmMain::Flex_MouseMove(int Index, int Button, int Shift, double X, double Y) { assessment()->Flex_MouseMove(Index, Button, Shift, X, Y); }
void frmMain::subAssessmentPairwise() { assessment()->subAssessmentPairwise(); }
void frmMain::Flex_EnterCell(int Index) { assessment()->Flex_EnterCell(Index); }
void frmMain::Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel) { assessment()->Flex_ValidateEdit(Index, Row, Col, Cancel); }
void frmMain::Flex_AfterEdit(int Index, int Row, int Col) { assessment()->Flex_AfterEdit(Index, Row, Col); }
void frmMain::Flex_KeyDown(int Index, int &KeyCode, int Shift) { assessment()->Flex_KeyDown(Index, KeyCode, Shift); }
void frmMain::Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii) { assessment()->Flex_KeyPressEdit(Index, Row, Col, KeyAscii); }
void frmMain::InvertCell() { assessment()->InvertCell(); }
void frmMain::Label1_MouseDown(int Index, int Button) { assessment()->Label1_MouseDown(Index, Button); }
void frmMain::Label1_MouseUp(int Index, int Button) { assessment()->Label1_MouseUp(Index, Button); }
void frmMain::Slider_Scroll(int Index) { assessment()->Slider_Scroll(Index); }
void frmMain::Slider_MouseDown(int Index, int Button) { assessment()->Slider_MouseDown(Index, Button); }
void frmMain::setSliderValue(bool *showSensitivity) { assessment()->setSliderValue(showSensitivity); }
void frmMain::subUndoJudgmentChange() { assessment()->subUndoJudgmentChange(); }
void frmMain::lblvrb_MouseDown(int Index, int Button) { assessment()->lblvrb_MouseDown(Index, Button); }
void frmMain::lblvrb_MouseUp(int Index, int Button) { assessment()->lblvrb_MouseUp(Index, Button); }
void frmMain::frameVerbScale_Click() { assessment()->frameVerbScale_Click(); }
bool frmMain::fcnNextRandomPair(int &row, int &col, bool &exhausted) { return assessment()->fcnNextRandomPair(row, col, exhausted); }
void frmMain::subMoveToNextJudgmentCell() { assessment()->subMoveToNextJudgmentCell(); }
void frmMain::subStartMoveNextDelay() { assessment()->subStartMoveNextDelay(); }
void frmMain::mnuAssessmentPairwise_Click() { assessment()->mnuAssessmentPairwise_Click(); }
void frmMain::mnuEditAssessmentPairwise_Click() { assessment()->mnuEditAssessmentPairwise_Click(); }
void frmMain::linkAlternativesByJudgments() { assessment()->linkAlternativesByJudgments(); }
void frmMain::mnuReorder_Click() { assessment()->mnuReorder_Click(); }
void frmMain::mnuStructuralAdjust_Click() { assessment()->mnuStructuralAdjust_Click(); }
void frmMain::mnuAssessmentEdit_Click(int n) { assessment()->mnuAssessmentEdit_Click(n); }
void frmMain::mnuAssessmentEraseNode_Click() { assessment()->mnuAssessmentEraseNode_Click(); }
void frmMain::mnuAssessmentErasePlex_Click() { assessment()->mnuAssessmentErasePlex_Click(); }
void frmMain::mnuAssessmentQuestionnaire_Click() { assessment()->mnuAssessmentQuestionnaire_Click(); }
void frmMain::mnuDisplayInconsistencies() { assessment()->mnuDisplayInconsistencies(); }
QString frmMain::fcnRestoreBuiltCluster() { return assessment()->fcnRestoreBuiltCluster(); }
void frmMain::subRecordJudgmentsInFlex() { assessment()->subRecordJudgmentsInFlex(); }
void frmMain::subPostJudgmentsInFlex() { assessment()->subPostJudgmentsInFlex(); }
int Globals::fcnCountActiveRows(frmMain &m) { return m.assessment()->fcnCountActiveRows(); }

// ---- the judgment grid, the formula and utility-curve commands, ratings ----
void frmMain::mnuDataEditFormulaType_Click() { assessment()->mnuDataEditFormulaType_Click(); }
void frmMain::mnuDataEditUtilityCurve_Click() { assessment()->mnuDataEditUtilityCurve_Click(); }
void frmMain::mnuDataEditRatings_Click() { assessment()->mnuDataEditRatings_Click(); }
void frmMain::mnuDataEditStep_Click() { assessment()->mnuDataEditStep_Click(); }
void frmMain::mnuFormulaEditFormulaType_Click() { assessment()->mnuFormulaEditFormulaType_Click(); }
void frmMain::mnuFormulasRatings_Click() { assessment()->mnuFormulasRatings_Click(); }
void frmMain::mnuFormulasStep_Click() { assessment()->mnuFormulasStep_Click(); }
void frmMain::mnuGoValuesGrid_Click() { assessment()->mnuGoValuesGrid_Click(); }
void frmMain::mnuGoFormulaGrid_Click() { assessment()->mnuGoFormulaGrid_Click(); }
void frmMain::mnuViewFormulaMustsChoice_Click(int n) { assessment()->mnuViewFormulaMustsChoice_Click(n); }
void frmMain::set_mLLCritWRT() { assessment()->set_mLLCritWRT(); }
void frmMain::setFlxDataColFromTreeviewPosition() { assessment()->setFlxDataColFromTreeviewPosition(); }
void frmMain::AssessmentAlternativeClusters() { assessment()->AssessmentAlternativeClusters(); }
void frmMain::setIntensitiesForFormulasRow(int row) { assessment()->setIntensitiesForFormulasRow(row); }
void frmMain::subSetupJudgmentFlex(const TreeNode &node) { assessment()->subSetupJudgmentFlex(node); }
void frmMain::setFlexTextAndColor(float v, int row, int col) { assessment()->setFlexTextAndColor(v, row, col); }
void frmMain::FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) { assessment()->FlexToSpansMatrix(AReduced, numJudgments, numActive); }
int frmMain::NumMissingJudgmentsInFlex() { return assessment()->NumMissingJudgmentsInFlex(); }
void frmMain::setCalcIconColor() { assessment()->setCalcIconColor(); }
void frmMain::CalculateAndSetBars() { assessment()->CalculateAndSetBars(); }
void frmMain::eraseJudgment() { assessment()->eraseJudgment(); }
void frmMain::Flex_KeyUp(int Index) { assessment()->Flex_KeyUp(Index); }
std::vector<std::vector<QString>> frmMain::JudgmentsInFlexArray() { return assessment()->JudgmentsInFlexArray(); }
void frmMain::setOrigIntensitiesCollection(const QString &WRT) { assessment()->setOrigIntensitiesCollection(WRT); }
void frmMain::setupRatingsFlex() { assessment()->setupRatingsFlex(); }
void frmMain::flxRatings_EnterCell() { assessment()->flxRatings_EnterCell(); }
void frmMain::flxRatings_ValidateEdit(int Row, int Col, bool &Cancel) { assessment()->flxRatings_ValidateEdit(Row, Col, Cancel); }
void frmMain::flxRatings_AfterEdit(int Row, int Col) { assessment()->flxRatings_AfterEdit(Row, Col); }
void frmMain::flxRatings_KeyDown(int KeyCode) { assessment()->flxRatings_KeyDown(KeyCode); }
void frmMain::flxRatings_KeyUp(int KeyCode) { assessment()->flxRatings_KeyUp(KeyCode); }
void frmMain::flxRatings_MouseMove(int Button, double x) { assessment()->flxRatings_MouseMove(Button, x); }
void frmMain::flxRatings_MouseUp() { assessment()->flxRatings_MouseUp(); }
void frmMain::lstIntensities_Click() { assessment()->lstIntensities_Click(); }
void frmMain::cmdIntensititesSort_Click() { assessment()->cmdIntensititesSort_Click(); }
void frmMain::cmdRatingsAssess_Click() { assessment()->cmdRatingsAssess_Click(); }
void frmMain::cmdRatingsTabExit_Click() { assessment()->cmdRatingsTabExit_Click(); }
void frmMain::QVCSetNodeEnforceMode(const QString &NID, bool newMode) { assessment()->QVCSetNodeEnforceMode(NID, newMode); }

// The window's side of the assessment's views: it makes the pairwise, formula
// grid, utility-curve and ratings views into its tab pages on first use, gives
// the pairwise and ratings views the assessment's commands as their input, and
// forwards the members other code names on the window to the view.
namespace {

// What the formula grid and the utility curve ask of the window, each forwarded to its member.
class WindowFormulaViewHost final : public FormulaViewHost {
public:
    explicit WindowFormulaViewHost(frmMain &w) : w(w) {}
    void setIeSwitchInAltsDataGrid(bool on) override { w.mIeSwitchInAltsDataGrid = on; }
    void setKeepDataGridColumn(bool on) override { w.mKeepDataGridColumn = on; }
    bool setPastingFormulas(bool on) override { return std::exchange(w.mPastingFormulas, on); }
    QVariant mDataGridLeftCol() override { return w.mDataGridLeftCol; }
    void checkAnDoFormulaAddition() override { w.checkAnDoFormulaAddition(); }
    void setOrigIntensitiesCollection(const QString &WRT) override { w.setOrigIntensitiesCollection(WRT); }
    void subDataToValuesViaFormulas(const QString &WRT) override { w.subDataToValuesViaFormulas(WRT); }
    void flxData_EnterCell() override { w.flxData_EnterCell(); }
    void subEnterHighLowValues() override { w.subEnterHighLowValues(); }

private:
    frmMain &w;
};

} // namespace

// ---- the pairwise view (tabs 1 to 3) ----

PairwiseView *frmMain::pairwiseView() {
    if (!mPairwise) subCreatePairwiseView();
    return mPairwise;
}

void frmMain::subCreatePairwiseView() {
    if (mPairwise) return;
    mPairwise = new PairwiseView(*this, pairwiseInputOver([this]() -> AssessmentCommands & { return *assessment(); }));
    QWidget *pages[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int t = 1; t <= 3; ++t) {
        QWidget *page = TabPages ? TabPages->widget(t) : nullptr;
        // The view's own container of the page, where it has one.
        if (page)
            if (auto *view = page->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly); view && view->layout())
                page = view;
        if (!page) {
            page = new QWidget(this);
            page->hide();
        }
        pages[t] = page;
    }
    mPairwise->subCreateControls(pages);
    for (int t = 1; t <= 3; ++t) Flex[t] = mPairwise->Flex[t];
    // The compare captions of the three tabs, which the tabs' own code writes.
    vsElPairwiseNumWrt = mPairwise->lblWrt[1];
    vsELPairwiseVrbBottomLeft = mPairwise->lblWrt[2];
    vsELPairwiseGraphWrt = mPairwise->lblWrt[3];
}

FlexGrid *frmMain::judgmentFlex() {
    const int mode = std::clamp(int(mFlexMode), 1, 3);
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
    if (mFormulaGrid) return;
    mFormulaGrid = new FormulaGridView(*this, std::make_unique<WindowFormulaViewHost>(*this));
    QWidget *page = TabPages ? TabPages->widget(7) : nullptr;
    if (!page) {
        page = new QWidget(this);
        page->hide();
    }
    mFormulaGrid->subCreateControls(page);
    flxFormulas = mFormulaGrid->flxFormulas;
}

void frmMain::subSwitchInFormulaGrid() { formulaGridView()->subSwitchInFormulaGrid(); }

void frmMain::LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) { formulaGridView()->LLcritFormulasLoad(objectives); }

void frmMain::setFormulaRowText(int row) { formulaGridView()->setFormulaRowText(row); }

void frmMain::mnuFormulaEditCopy_Click() { formulaGridView()->mnuFormulaEditCopy_Click(); }

void frmMain::mnuFormulaEditPaste_Click() { formulaGridView()->mnuFormulaEditPaste_Click(); }

// Made on first use as the pairwise view is (frmMain_judgmentgrid.cpp); each
// view has its own pages and set-up, so the two getters stay apart.
UtilityCurveView *frmMain::utilityCurveView() {
    if (!mUtilityCurve) subCreateUtilityCurveView();
    return mUtilityCurve;
}

void frmMain::subCreateUtilityCurveView() {
    if (mUtilityCurve) return;
    mUtilityCurve = new UtilityCurveView(*this, std::make_unique<WindowFormulaViewHost>(*this));
    QWidget *page = TabPages ? TabPages->widget(9) : nullptr;
    // The view's own container of the page, where it has one.
    if (page)
        if (auto *view = page->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly); view && view->layout())
            page = view;
    if (!page) {
        page = new QWidget(this);
        page->hide();
    }
    mUtilityCurve->subCreateControls(page);
}

void frmMain::subDrawUtilCurve(QPainter &painter, const QRectF &rect) {
    // A copy draws: the screen positions the mouse is tested against stay the screen's.
    UtilityCurvePlot page = utilityCurveView()->plot;
    page.draw(painter, rect);
}

void frmMain::setDataForPlot(int numPoints) { utilityCurveView()->setDataForPlot(numPoints); }

void frmMain::subSetupAndDrawUtilCurve() { utilityCurveView()->subSetupAndDrawUtilCurve(); }

void frmMain::cmdUCApply_Click() { utilityCurveView()->cmdUCApply_Click(); }

void frmMain::cmdUtilityTabExit_Click() { utilityCurveView()->cmdUtilityTabExit_Click(); }

void frmMain::QVCrecordUtilityCurveChanges() { utilityCurveView()->QVCrecordUtilityCurveChanges(); }

void frmMain::subEnterHighLowValues() {
    frmEnterHighLowValues dlg(this);
    Prompt::ExecDialog(dlg, QStringLiteral("frmEnterHighLowValues"));
}

// ---- the ratings view (tab 10) ----

RatingsView *frmMain::ratingsView() {
    if (!mRatings) mRatings = new RatingsView(*this, ratingsInputOver([this]() -> AssessmentCommands & { return *assessment(); }), picTabRatings, vsELRatBottom);
    return mRatings;
}

// The assessment's requests to the window go to the window's members of the
// same names (or to the window support function of the same name).
namespace {

class AssessmentHostOver final : public AssessmentHost {
public:
    explicit AssessmentHostOver(frmMain &window) : win(window) {}

    QWidget *widget() override { return &win; }
    QWidget *window() override { return win.window(); }
    bool isActiveWindow() override { return win.isActiveWindow(); }
    bool isVisible() override { return win.isVisible(); }
    DataGridView *dataGridView() override { return &DataGridSupport::view(win); }
    void setMIeLoadDocument(bool v) override { win.mIeLoadDocument = v; }
    bool gAdvanceAfterEntry() override { return frmMain::gAdvanceAfterEntry; }
    void setGAdvanceAfterEntry(bool v) override { frmMain::gAdvanceAfterEntry = v; }
    bool gRandomOrderExhausted() override { return frmMain::gRandomOrderExhausted; }
    void setGRandomOrderExhausted(bool v) override { frmMain::gRandomOrderExhausted = v; }
    void updatePriorityTxts(const TreeNode &node) override { win.updatePriorityTxts(node); }
    std::shared_ptr<void> ParkedHold() override { return std::make_shared<InfoDocs::ParkedHold>(win); }
    void showQuestionnaire() override {
        frmQuestionnaire w(win, &win);
        w.Form_Load();
        Prompt::ExecDialog(w, QStringLiteral("frmQuestionnaire"));
    }
    void openInconsistencies() override { frmInconsistencies::open(win); }
    void calcTotals(int row) override { win.calcTotals(row); }
    FlexGrid *judgmentFlex() override { return win.judgmentFlex(); }
    ToolbarControl *tlbMain() override { return win.tlbMain; }
    TabStrip *Tab1() override { return win.Tab1; }
    PairwiseView *pairwiseView() override { return win.pairwiseView(); }
    QLabel *mvElWRT() override { return win.mvElWRT; }
    void setMvElWRT(QLabel *v) override { win.mvElWRT = v; }
    FlexGrid *flxPriorities() override { return win.flxPriorities(); }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { win.pCoverOn(turnOn, hideText, text); }
    void setStatusBarCaption(const QString &text) override { win.setStatusBarCaption(text); }
    void updatePriorityTxts() override { win.updatePriorityTxts(); }
    void subTVrefresh() override { win.subTVrefresh(); }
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
    void mnuToggleInfoDocsDuringPairwise() override { win.mnuToggleInfoDocsDuringPairwise(); }
    void subEditNote() override { win.subEditNote(); }
    bool fcnFileRevert() override { return win.fcnFileRevert(); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return win.fcnRevertCopyFirst(description, what); }
    int toolState(const QString &key) override { return Tabs::toolState(win, key); }
    bool mPropogatedJudgments() override { return win.mPropogatedJudgments; }
    void setMPropogatedJudgments(bool v) override { win.mPropogatedJudgments = v; }
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override { win.CalculateWRTForAllPlayers(node, forceCalculation); }
    bool selectKey(const QString &key) override { return Tabs::selectKey(win, key); }
    bool mIeLoadDocument() override { return win.mIeLoadDocument; }
    void subPropogateDormant(int &elementInCluster) override { win.subPropogateDormant(elementInCluster); }
    int mWhatIf() override { return win.mWhatIf; }
    void setMWhatIf(int v) override { win.mWhatIf = v; }
    double mFlexPressX() override { return win.mFlexPressX; }
    void setMFlexPressX(double v) override { win.mFlexPressX = v; }
    bool mDraggingBars() override { return win.mDraggingBars; }
    void setMDraggingBars(bool v) override { win.mDraggingBars = v; }
    bool mBarDragActive() override { return win.mBarDragActive; }
    void setMBarDragActive(bool v) override { win.mBarDragActive = v; }
    bool fcnAllowJudgmentsInCombined(bool frozen) override { return win.fcnAllowJudgmentsInCombined(frozen); }
    int mBarDragIndex() override { return win.mBarDragIndex; }
    void setMBarDragIndex(int v) override { win.mBarDragIndex = v; }
    void setMSkipTreeFocusOnce(bool v) override { win.windowKeys().mSkipTreeFocusOnce = v; }
    void selectFirst() override { Tabs::selectFirst(win); }
    bool mDataUndoInProgress() override { return win.mDataUndoInProgress; }
    QString fmt(double value) override { return DataGridSupport::fmt(win, value); }
    int formulaType(const QString &WRT) override { return DataGridSupport::formulaType(win, WRT); }
    void setToolEnabled(const QString &key, bool on) override { Tabs::setToolEnabled(win, key, on); }
    void writeValue(const QString &AID, const QString &WRT, double value) override { DataGridSupport::writeValue(win, AID, WRT, value); }
    void ShowPriorities(int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys) override {
        win.ShowPriorities(n, priorities, incon, missing, keys);
    }
    int mEnteredTabFrom() override { return win.mEnteredTabFrom; }
    void setMEnteredTabFrom(int v) override { win.mEnteredTabFrom = v; }
    void showPriorityFillsOff() override { win.showPriorityFillsOff(); }
    void setCurrentTab(int tab) override { Tabs::setCurrentTab(win, tab); }
    QString toolText(const QString &key) override { return Tabs::toolText(win, key); }
    void refillIfShown() override { DataGridRefresh::refillIfShown(win); }
    void setMExitSetMainTlb(bool v) override { win.mExitSetMainTlb = v; }
    FlexGrid *flxData() override { return win.flxData; }
    int mFormulaTypeDataCol() override { return win.mFormulaTypeDataCol; }
    void setMFormulaTypeDataCol(int v) override { win.mFormulaTypeDataCol = v; }
    FlexGrid *flxFormulas() override { return win.flxFormulas; }
    void setFormulaRowText(int row) override { win.setFormulaRowText(row); }
    void subSetDataGridWithData() override { win.subSetDataGridWithData(); }
    bool mPastingFormulas() override { return win.mPastingFormulas; }
    bool mKeepDataGridColumn() override { return win.mKeepDataGridColumn; }
    void setIntensitiesForDataCol() override { win.setIntensitiesForDataCol(); }
    cLLcritIntensities mcOrigIntensities() override { return win.mcOrigIntensities; }
    QLabel *pCover() override { return win.pCover; }
    void mnuDataEditCombineWhat_Click(int what) override { win.mnuDataEditCombineWhat_Click(what); }
    void setMDontTurnPcoverOff(bool v) override { win.mDontTurnPcoverOff = v; }
    void setMIeSwitchInAltsDataGrid(bool v) override { win.mIeSwitchInAltsDataGrid = v; }
    void subSwitchInAltDataGrid() override { win.subSwitchInAltDataGrid(); }
    void flxData_EnterCell() override { win.flxData_EnterCell(); }
    void setMNeedsReExtractionFormulaChange(bool v) override { win.mNeedsReExtractionFormulaChange = v; }
    std::vector<QString> mFormulaTypeNames() override { return win.mFormulaTypeNames; }
    FormulaGridView *mFormulaGrid() override { return win.mFormulaGrid; }
    void mnuMappingDelete_Click(const QString &columnKey) override { win.mnuMappingDelete_Click(columnKey); }
    UtilityCurveView *utilityCurveView() override { return win.utilityCurveView(); }
    bool toolExists(const QString &key) override { return TreeSupport::toolExists(win, key); }
    void setToolVisible(const QString &key, bool visible) override { TreeSupport::setToolVisible(win, key, visible); }
    bool mAlreadyinLeaveCell() override { return win.mAlreadyinLeaveCell; }
    bool mfrmPairIndivLoaded() override { return win.mfrmPairIndivLoaded; }
    void loadDocument(const QString &objectID) override { win.loadDocument(objectID); }
    void NoteIcon(bool on) override { win.NoteIcon(on); }
    void setMNoteYes(bool v) override { win.mNoteYes = v; }
    bool mNoJudgmentCell() override { return win.mNoJudgmentCell; }
    void setMNoJudgmentCell(bool v) override { win.mNoJudgmentCell = v; }
    QPointer<frmPairIndiv> mFrmPairIndiv() override { return win.mFrmPairIndiv; }
    void subShowInfoDocsDuringPairwise() override { win.subShowInfoDocsDuringPairwise(); }
    void mnuSensDo_Click(qint16 Index) override { win.mnuSensDo_Click(Index); }
    bool mCalculateQuestJudgments() override { return win.mCalculateQuestJudgments; }
    bool mfrmQuestionnaireLoaded() override { return win.mfrmQuestionnaireLoaded; }
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override { return win.AnyChildrenAreAlternatives(pNode); }
    bool coverVisible() override { return Tabs::coverVisible(win); }
    RatingsView *mRatings() override { return win.mRatings; }
    TreeControl *TV1() override { return win.TV1; }
    void mnuEditSelectDeselectAll_Click(int Index) override { win.mnuEditSelectDeselectAll_Click(Index); }
    void ReplaceAltsFromDataGrid(bool prompt) override { win.ReplaceAltsFromDataGrid(prompt); }
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) override { win.CheckCollectionOfAlternativesInDataGrid(alts); }
    void InactivateAllAlternatives() override { win.InactivateAllAlternatives(); }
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
    void subPlaceMapIndicators() override { win.subPlaceMapIndicators(); }
    // The type picked in the menu is a command of its own, and a tool clicked while
    // another command runs is not taken: the menu opens once this command has ended.
    void popUpFormulaTypes() override {
        QPointer<frmMain> window(&win);
        const QPoint at = QCursor::pos();
        QTimer::singleShot(0, &win, [window, at] {
            if (!window) return;
            Guards::Quietly("popUpFormulaTypes", [&] {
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
    frmMain &win;
};

} // namespace

std::unique_ptr<AssessmentHost> makeAssessmentHost(frmMain &window) { return std::make_unique<AssessmentHostOver>(window); }
