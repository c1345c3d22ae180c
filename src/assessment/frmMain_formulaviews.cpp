// The commands that open a covering objective's formula editor from the data
// grid or the formula grid (the formula-type menu, the utility curve, the
// ratings and step tab), the Go commands of the values and formula views, the
// Formulas/Musts choice of the data view, the column list that ties data-grid
// columns to the tree's covering objectives, and the assessment of
// alternatives in clusters; and the window's members of the formula grid and
// the utility-curve tab, which hand over to their views
// (assessment/FormulaGridView.h, assessment/UtilityCurveView.h: the curve's
// editor and its plot are the view's).
#include "mainwindow/frmMain.h"

#include "assessment/FormulaGridView.h"
#include "assessment/FormulaViewHost.h"
#include "assessment/RatingsView.h"
#include "assessment/UtilityCurveView.h"
#include "assessment/frmLowHigh.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "datagrid/DataGridView.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "hierarchy/TreeNodes.h"
#include "model/CoveringObjectives.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QBoxLayout>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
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

int dataCol(const frmMain &m) { return m.flxData ? m.flxData->Col() : -1; }

// The covering objective of data column mposUDCol + k; empty outside the list.
QString objectiveAt(const frmMain &m, int k) {
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[std::size_t(k)] : QString();
}

void selectObjective(frmMain &m, int k) {
    const QString key = objectiveAt(m, k);
    if (!key.isEmpty()) Tabs::selectKey(m, key);
}

// The type picked in the menu is a command of its own, and a tool clicked while
// another command runs is not taken: the menu opens once this command has ended.
void popUpFormulaTypes(frmMain &m) {
    QPointer<frmMain> window(&m);
    const QPoint at = QCursor::pos();
    QTimer::singleShot(0, &m, [window, at] {
        if (!window) return;
        Guards::Quietly("popUpFormulaTypes", [&] {
            if (window->tlbMain && window->tlbMain->ToolExists(QStringLiteral("ID_FormulaType")))
                window->tlbMain->PopupMenu(QStringLiteral("ID_FormulaType"), at);
        });
    });
}

// The ratings tab for the data grid's current column.
void openRatingsFromDataGrid(frmMain &m) {
    const int k = dataCol(m) - m.mposUDCol;
    if (FlexGrid *f = m.flxFormulas; f && k >= 0 && k < f->Rows()) f->setRow(k);
    selectObjective(m, k);
    m.ShowHideTab(10, true);
    if (m.Tab1) m.Tab1->setCurrTab(10);
    Guards::DoEvents(m.mCallFromDoEvents);
    if (FlexGrid *ratings = m.mRatings ? m.mRatings->flxRatings : nullptr; ratings && ratings->isVisible()) ratings->setFocus();
}

// The ratings tab for the objective of whichever grid is showing.
void openRatingsFromShownGrid(frmMain &m, bool focusWhenWindowVisible) {
    m.ShowHideTab(10, true);
    const int tab = Tabs::currentTab(m);
    if (tab == 7) {
        if (m.flxFormulas) selectObjective(m, m.flxFormulas->Row());
    } else if (tab == 8) {
        selectObjective(m, dataCol(m) - m.mposUDCol);
    }
    if (m.Tab1) m.Tab1->setCurrTab(10);
    Guards::DoEvents(m.mCallFromDoEvents);
    FlexGrid *ratings = m.mRatings ? m.mRatings->flxRatings : nullptr;
    if (!ratings) return;
    if (focusWhenWindowVisible ? m.isVisible() : ratings->isVisible()) ratings->setFocus();
}

} // namespace

void frmMain::mnuDataEditFormulaType_Click() {
    const int c = dataCol(*this);
    if (c == 0 || c == 1 || c <= mposTotals) return;
    popUpFormulaTypes(*this);
}

void frmMain::mnuDataEditUtilityCurve_Click() {
    const int k = dataCol(*this) - mposUDCol;
    if (FlexGrid *f = flxFormulas; f && k >= 0 && k < f->Rows()) f->setRow(k);
    if (Tab1) Tab1->setCurrTab(9);
}

void frmMain::mnuDataEditRatings_Click() {
    if (dataCol(*this) <= mposUDCol) return;
    openRatingsFromDataGrid(*this);
}

// A column up to mposUDCol has no covering objective to open.
void frmMain::mnuDataEditStep_Click() {
    if (dataCol(*this) <= mposUDCol) return;
    openRatingsFromDataGrid(*this);
}

void frmMain::mnuFormulaEditFormulaType_Click() { popUpFormulaTypes(*this); }

void frmMain::mnuFormulasRatings_Click() { openRatingsFromShownGrid(*this, true); }

void frmMain::mnuFormulasStep_Click() { openRatingsFromShownGrid(*this, false); }

void frmMain::mnuGoValuesGrid_Click() {
    if (Tab1) Tab1->setCurrTab(6);
}

void frmMain::mnuGoFormulaGrid_Click() {
    if (Tab1) Tab1->setCurrTab(7);
    if (flxFormulas && flxFormulas->isVisible()) flxFormulas->setFocus();
}

void frmMain::mnuViewFormulaMustsChoice_Click(int n) {
    {
        FlagGuard<bool> program(mStateWasChangedByUser, false);
        Tabs::setToolState(*this, n == 1 ? QStringLiteral("ID_ViewFormulaMustsChoice_2") : QStringLiteral("ID_ViewFormulaMustsChoice_1"), 0);
    }
    // A forgotten column makes the cell entry redo the panes above the grid.
    dataGridView()->mDataLastCol = 0;
    flxData_EnterCell();
    mStateWasChangedByUser = true;
}

void frmMain::set_mLLCritWRT() {
    if (mtv && mtv->NodeCount() > 0) {
        mDataGridColNIDs = CoveringObjectives::keys(hierarchy(), mtv->Nodes(1).Key());
        return;
    }
    // No hierarchy shown: the main window's tree, as it stands.
    mDataGridColNIDs = CoveringObjectives::keys(TV1 && TV1->NodeCount() > 0 ? TV1->Nodes(1) : TreeNode());
}

void frmMain::setFlxDataColFromTreeviewPosition() {
    if (!TV1 || !flxData) return;
    const TreeNode sel = TV1->SelectedItem();
    if (sel.isNull()) return;
    for (std::size_t k = 1; k < mDataGridColNIDs.size(); ++k) {
        if (mDataGridColNIDs[k].compare(sel.Key(), Qt::CaseInsensitive) != 0) continue;
        const int col = int(k) + mposUDCol;
        if (col < flxData->Cols()) flxData->setCol(col);
        return;
    }
}

void frmMain::AssessmentAlternativeClusters() {
    mbLinkAltsInDataGrid = true;
    const QString remembered = TreeSupport::keyOf(TreeSupport::selectedNode(*this));
    subSetDataGridWithData();
    const cAltsActive before = mcAltsActive;

    // A failing step is skipped: the comparison opens whatever the conversion did.
    Guards::Quietly("AssessmentAlternativeClusters", [&] {
        const QString WRT = remembered;
        bool gap = false;
        for (int i = 1; i < mcAltsGlobal.Count() && !gap; ++i) {
            QString n1 = mcAltsGlobal.Item(i).AID, n2 = mcAltsGlobal.Item(i + 1).AID;
            if (n2 < n1) std::swap(n1, n2);
            if (mcJudgments.Exists(WRT + n1 + n2)) continue;
            const AltValue *v1 = mcAltsValues.Find(n1 + WRT);
            const AltValue *v2 = mcAltsValues.Find(n2 + WRT);
            gap = v1 && v2 && v1->Value != 0 && v2->Value != 0;
        }
        if (!gap) return;
        Guards::Quietly("AssessmentAlternativeClusters: select all", [&] {
            mnuEditSelectDeselectAll_Click(0);
            if (mcAltsActive.Count() < mcAltsGlobal.Count()) ReplaceAltsFromDataGrid(false);
        });
        Guards::Quietly("AssessmentAlternativeClusters: judgments", [&] {
            mKeepFormulas = true;
            Tabs::selectKey(*this, remembered);
            GenerateJudgmentsForAlternativesFromFormulaValues(TreeSupport::selectedNode(*this));
        });
        Guards::Quietly("AssessmentAlternativeClusters: active again", [&] {
            mcAltsSelected = before;
            CheckCollectionOfAlternativesInDataGrid(mcAltsSelected);
            if (mcAltsSelected.Count() == 0)
                InactivateAllAlternatives();
            else
                ReplaceAltsFromDataGrid(false);
        });
        Tabs::selectKey(*this, remembered);
    });
    mComparingAlternativeClusters = true;
    mMode = QStringLiteral("G");
    mnuAssessmentPairwise_Click();
}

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

// The intensities of a formula-grid row's objective, in the columns after its formula.
void frmMain::setIntensitiesForFormulasRow(int row) {
    FlexGrid *g = flxFormulas;
    if (!g) return;
    if (row < 0 || row >= int(mDataGridColNIDs.size()))
        throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const QString w = mDataGridColNIDs[std::size_t(row)];
    const llCritFormula *f = mcLLcritFormulas.Find(w);
    const bool step = f && Conv::fcnParseNumber(f->FType.trimmed(), QLocale::c()).value_or(0) == 5;
    int k = 0;
    for (const llCritIntensity &r : mcLLcritIntensities) {
        if (r.WRT.compare(w, Qt::CaseInsensitive) != 0) continue;
        ++k;
        // An objective with more intensities than the grid has columns widens it.
        if (k + 2 >= g->Cols()) g->setCols(k + 3);
        QString text = mcIntensities.Item(r.IID).IntensityName;
        if (step) text += QLatin1Char('|') + Conv::CStr(r.StepGE);
        g->setTextMatrix(row, k + 2, text);
    }
}

// ---- the utility-curve tab ----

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

void frmMain::subShowUtilityCurveTab() {
    pCoverOn(true, true, QString());
    // The tab is shown while its curve is edited; recording the curve hides it again.
    ShowHideTab(9, true);
    if (Tab1) Tab1->setCurrTab(9);
}
