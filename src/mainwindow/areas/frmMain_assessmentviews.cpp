// The window's side of the assessment's views: it makes the pairwise, formula
// grid, utility-curve and ratings views into its tab pages on first use, gives
// the pairwise and ratings views the assessment's commands as their input, and
// forwards the members other code names on the window to the view.
#include "mainwindow/frmMain.h"

#include "assessment/AssessmentInputs.h"
#include "assessment/FormulaGridView.h"
#include "assessment/FormulaViewHost.h"
#include "assessment/PairwiseView.h"
#include "assessment/RatingsView.h"
#include "assessment/UtilityCurveView.h"
#include "assessment/UtilityCurvePlot.h"
#include "assessment/frmLowHigh.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QLayout>
#include <QStackedWidget>
#include <algorithm>
#include <memory>
#include <utility>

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
