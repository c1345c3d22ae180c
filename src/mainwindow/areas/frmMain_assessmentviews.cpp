// The window's side of the assessment's views: it makes the pairwise, formula
// grid, utility-curve and ratings views into its tab pages on first use, gives
// each the adapter that sends the view's input to the window's handlers, and
// forwards the members other code names on the window to the view.
#include "mainwindow/frmMain.h"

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

// The pairwise view's input goes to the window's handlers of the pairwise tabs.
class WindowPairwiseInput final : public PairwiseInput {
public:
    explicit WindowPairwiseInput(frmMain &w) : w(w) {}
    void Label1_MouseDown(int Index, int Button) override { w.Label1_MouseDown(Index, Button); }
    void Label1_MouseUp(int Index, int Button) override { w.Label1_MouseUp(Index, Button); }
    void frameVerbScale_Click() override { w.frameVerbScale_Click(); }
    void lblvrb_MouseDown(int Index, int Button) override { w.lblvrb_MouseDown(Index, Button); }
    void lblvrb_MouseUp(int Index, int Button) override { w.lblvrb_MouseUp(Index, Button); }
    void Slider_Scroll(int Index) override { w.Slider_Scroll(Index); }
    void Slider_MouseDown(int Index, int Button) override { w.Slider_MouseDown(Index, Button); }
    void bar_MouseDown(int Index, int Button, double X) override { w.bar_MouseDown(Index, Button, X); }
    void bar_MouseMove(int Index, int Button, double X) override { w.bar_MouseMove(Index, Button, X); }
    void bar_MouseUp(int Index, int Button, double X) override { w.bar_MouseUp(Index, Button, X); }
    void lblGraph_MouseMove(double X) override { w.lblGraph_MouseMove(X); }
    void lblGraph_MouseUp() override { w.lblGraph_MouseUp(); }
    void Flex_EnterCell(int Index) override { w.Flex_EnterCell(Index); }
    void Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel) override { w.Flex_ValidateEdit(Index, Row, Col, Cancel); }
    void Flex_AfterEdit(int Index, int Row, int Col) override { w.Flex_AfterEdit(Index, Row, Col); }
    void Flex_KeyDown(int Index, int &KeyCode, int Shift) override { w.Flex_KeyDown(Index, KeyCode, Shift); }
    void Flex_KeyUp(int Index) override { w.Flex_KeyUp(Index); }
    void Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii) override { w.Flex_KeyPressEdit(Index, Row, Col, KeyAscii); }
    void Flex_MouseMove(int Index, int Button, int Shift, double X, double Y) override { w.Flex_MouseMove(Index, Button, Shift, X, Y); }
    void Flex_MouseDown(int Index, int Button, int Shift, double X, double Y) override { w.Flex_MouseDown(Index, Button, Shift, X, Y); }
    void Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) override { w.Flex_MouseUp(Index, Button, Shift, X, Y); }

private:
    frmMain &w;
};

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

// The ratings view's input goes to the window's handlers of the ratings tab.
class WindowRatingsInput final : public RatingsInput {
public:
    explicit WindowRatingsInput(frmMain &w) : w(w) {}
    void flxRatings_EnterCell() override { w.flxRatings_EnterCell(); }
    void flxRatings_ValidateEdit(int Row, int Col, bool &Cancel) override { w.flxRatings_ValidateEdit(Row, Col, Cancel); }
    void flxRatings_AfterEdit(int Row, int Col) override { w.flxRatings_AfterEdit(Row, Col); }
    void flxRatings_KeyDown(int KeyCode) override { w.flxRatings_KeyDown(KeyCode); }
    void flxRatings_KeyUp(int KeyCode) override { w.flxRatings_KeyUp(KeyCode); }
    void flxRatings_MouseMove(int Button, double x) override { w.flxRatings_MouseMove(Button, x); }
    void flxRatings_MouseUp() override { w.flxRatings_MouseUp(); }
    void lstIntensities_Click() override { w.lstIntensities_Click(); }
    void cmdIntensititesSort_Click() override { w.cmdIntensititesSort_Click(); }
    void cmdRatingsAssess_Click() override { w.cmdRatingsAssess_Click(); }
    void cmdRatingsTabExit_Click() override { w.cmdRatingsTabExit_Click(); }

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
    mPairwise = new PairwiseView(*this, std::make_unique<WindowPairwiseInput>(*this));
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
    if (!mRatings) mRatings = new RatingsView(*this, std::make_unique<WindowRatingsInput>(*this), picTabRatings, vsELRatBottom);
    return mRatings;
}
