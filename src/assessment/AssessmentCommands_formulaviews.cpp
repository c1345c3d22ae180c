// The commands that open a covering objective's formula editor from the data
// grid or the formula grid (the formula-type menu, the utility curve, the
// ratings and step tab), the Go commands of the values and formula views, the
// Formulas/Musts choice of the data view, the column list that ties data-grid
// columns to the tree's covering objectives, and the assessment of
// alternatives in clusters. The formula grid and the utility-curve tab are
// their views' (assessment/FormulaGridView.h, assessment/UtilityCurveView.h:
// the curve's editor and its plot are the view's), which the window makes
// (mainwindow/areas/frmMain_assessment.cpp).
#include "hierarchy/TreeViews.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"

#include "assessment/FormulaGridView.h"
#include "assessment/FormulaViewHost.h"
#include "assessment/RatingsView.h"
#include "assessment/UtilityCurveView.h"
#include "assessment/frmLowHigh.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "datagrid/DataGridView.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeNodes.h"
#include "model/CoveringObjectives.h"
#include "model/ModelContext.h"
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


int dataCol(const AssessmentCommands &c) { return c.w.flxData() ? c.w.flxData()->Col() : -1; }

// The covering objective of data column mposUDCol + k; empty outside the list.
QString objectiveAt(const ModelContext &m, int k) {
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[std::size_t(k)] : QString();
}

void selectObjective(AssessmentCommands &c, int k) {
    const QString key = objectiveAt(c.m, k);
    if (!key.isEmpty()) c.w.selectKey(key);
}

// The ratings tab for the data grid's current column.
void openRatingsFromDataGrid(AssessmentCommands &c) {
    const int k = dataCol(c) - c.m.mposUDCol;
    if (FlexGrid *f = c.w.flxFormulas(); f && k >= 0 && k < f->Rows()) f->setRow(k);
    selectObjective(c, k);
    c.w.ShowHideTab(10, true);
    if (c.w.Tab1()) c.w.Tab1()->setCurrTab(10);
    Guards::DoEvents(c.m.mCallFromDoEvents);
    if (FlexGrid *ratings = c.w.mRatings() ? c.w.mRatings()->flxRatings : nullptr; ratings && ratings->isVisible()) ratings->setFocus();
}

// The ratings tab for the objective of whichever grid is showing.
void openRatingsFromShownGrid(AssessmentCommands &c, bool focusWhenWindowVisible) {
    c.w.ShowHideTab(10, true);
    const int tab = c.w.currentTab();
    if (tab == 7) {
        if (c.w.flxFormulas()) selectObjective(c, c.w.flxFormulas()->Row());
    } else if (tab == 8) {
        selectObjective(c, dataCol(c) - c.m.mposUDCol);
    }
    if (c.w.Tab1()) c.w.Tab1()->setCurrTab(10);
    Guards::DoEvents(c.m.mCallFromDoEvents);
    FlexGrid *ratings = c.w.mRatings() ? c.w.mRatings()->flxRatings : nullptr;
    if (!ratings) return;
    if (focusWhenWindowVisible ? c.w.isVisible() : ratings->isVisible()) ratings->setFocus();
}

} // namespace

void AssessmentCommands::mnuDataEditFormulaType_Click() {
    const int c = dataCol(*this);
    if (c == 0 || c == 1 || c <= m.mposTotals) return;
    w.popUpFormulaTypes();
}

void AssessmentCommands::mnuDataEditUtilityCurve_Click() {
    const int k = dataCol(*this) - m.mposUDCol;
    if (FlexGrid *f = w.flxFormulas(); f && k >= 0 && k < f->Rows()) f->setRow(k);
    if (w.Tab1()) w.Tab1()->setCurrTab(9);
}

void AssessmentCommands::mnuDataEditRatings_Click() {
    if (dataCol(*this) <= m.mposUDCol) return;
    openRatingsFromDataGrid(*this);
}

// A column up to mposUDCol has no covering objective to open.
void AssessmentCommands::mnuDataEditStep_Click() {
    if (dataCol(*this) <= m.mposUDCol) return;
    openRatingsFromDataGrid(*this);
}

void AssessmentCommands::mnuFormulaEditFormulaType_Click() { w.popUpFormulaTypes(); }

void AssessmentCommands::mnuFormulasRatings_Click() { openRatingsFromShownGrid(*this, true); }

void AssessmentCommands::mnuFormulasStep_Click() { openRatingsFromShownGrid(*this, false); }

void AssessmentCommands::mnuGoValuesGrid_Click() {
    if (w.Tab1()) w.Tab1()->setCurrTab(6);
}

void AssessmentCommands::mnuGoFormulaGrid_Click() {
    if (w.Tab1()) w.Tab1()->setCurrTab(7);
    if (w.flxFormulas() && w.flxFormulas()->isVisible()) w.flxFormulas()->setFocus();
}

void AssessmentCommands::mnuViewFormulaMustsChoice_Click(int n) {
    {
        FlagGuard<bool> program(m.mStateWasChangedByUser, false);
        w.setToolState(n == 1 ? QStringLiteral("ID_ViewFormulaMustsChoice_2") : QStringLiteral("ID_ViewFormulaMustsChoice_1"), 0);
    }
    // A forgotten column makes the cell entry redo the panes above the grid.
    w.dataGridView()->mDataLastCol = 0;
    w.flxData_EnterCell();
    m.mStateWasChangedByUser = true;
}

void AssessmentCommands::set_mLLCritWRT() {
    if (TreeViews::mtv(m) && TreeViews::mtv(m)->NodeCount() > 0) {
        m.mDataGridColNIDs = CoveringObjectives::keys(m.hierarchy(), TreeViews::mtv(m)->Nodes(1).Key());
        return;
    }
    // No hierarchy shown: the main window's tree, as it stands.
    m.mDataGridColNIDs = CoveringObjectives::keys(w.TV1() && w.TV1()->NodeCount() > 0 ? w.TV1()->Nodes(1) : TreeNode());
}

void AssessmentCommands::setFlxDataColFromTreeviewPosition() {
    if (!w.TV1() || !w.flxData()) return;
    const TreeNode sel = w.TV1()->SelectedItem();
    if (sel.isNull()) return;
    for (std::size_t k = 1; k < m.mDataGridColNIDs.size(); ++k) {
        if (m.mDataGridColNIDs[k].compare(sel.Key(), Qt::CaseInsensitive) != 0) continue;
        const int col = int(k) + m.mposUDCol;
        if (col < w.flxData()->Cols()) w.flxData()->setCol(col);
        return;
    }
}

void AssessmentCommands::AssessmentAlternativeClusters() {
    m.mbLinkAltsInDataGrid = true;
    const QString remembered = TreeSupport::keyOf(TreeSupport::selectedNode(m));
    // No redraw after an edit: the grid is laid out for linking the
    // alternatives (a view mode just turned on) before the comparison reads it.
    w.subSetDataGridWithData();
    const cAltsActive before = m.mcAltsActive;

    // A failing step is skipped: the comparison opens whatever the conversion did.
    Guards::Quietly("AssessmentAlternativeClusters", [&] {
        const QString WRT = remembered;
        bool gap = false;
        for (int i = 1; i < m.mcAltsGlobal.Count() && !gap; ++i) {
            QString n1 = m.mcAltsGlobal.Item(i).AID, n2 = m.mcAltsGlobal.Item(i + 1).AID;
            if (n2 < n1) std::swap(n1, n2);
            if (m.mcJudgments.Exists(WRT + n1 + n2)) continue;
            const AltValue *v1 = m.mcAltsValues.Find(n1 + WRT);
            const AltValue *v2 = m.mcAltsValues.Find(n2 + WRT);
            gap = v1 && v2 && v1->Value != 0 && v2->Value != 0;
        }
        if (!gap) return;
        Guards::Quietly("AssessmentAlternativeClusters: select all", [&] {
            w.mnuEditSelectDeselectAll_Click(0);
            if (m.mcAltsActive.Count() < m.mcAltsGlobal.Count()) w.ReplaceAltsFromDataGrid(false);
        });
        Guards::Quietly("AssessmentAlternativeClusters: judgments", [&] {
            keepFormulas(true);
            w.selectKey(remembered);
            GenerateJudgmentsForAlternativesFromFormulaValues(TreeSupport::selectedNode(m));
        });
        Guards::Quietly("AssessmentAlternativeClusters: active again", [&] {
            m.mcAltsSelected = before;
            w.CheckCollectionOfAlternativesInDataGrid(m.mcAltsSelected);
            if (m.mcAltsSelected.Count() == 0)
                w.InactivateAllAlternatives();
            else
                w.ReplaceAltsFromDataGrid(false);
        });
        w.selectKey(remembered);
    });
    compareAlternativeClusters(true);
    showMode(QStringLiteral("G"));
    mnuAssessmentPairwise_Click();
}




// The intensities of a formula-grid row's objective, in the columns after its formula.
void AssessmentCommands::setIntensitiesForFormulasRow(int row) {
    FlexGrid *g = w.flxFormulas();
    if (!g) return;
    if (row < 0 || row >= int(m.mDataGridColNIDs.size()))
        throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const QString w = m.mDataGridColNIDs[std::size_t(row)];
    const llCritFormula *f = m.mcLLcritFormulas.Find(w);
    const bool step = f && Conv::fcnParseNumber(f->FType.trimmed(), QLocale::c()).value_or(0) == 5;
    int k = 0;
    for (const llCritIntensity &r : m.mcLLcritIntensities) {
        if (r.WRT.compare(w, Qt::CaseInsensitive) != 0) continue;
        ++k;
        // An objective with more intensities than the grid has columns widens it.
        if (k + 2 >= g->Cols()) g->setCols(k + 3);
        QString text = m.mcIntensities.Item(r.IID).IntensityName;
        if (step) text += QLatin1Char('|') + Conv::CStr(r.StepGE);
        g->setTextMatrix(row, k + 2, text);
    }
}

// ---- the utility-curve tab ----






void AssessmentCommands::subShowUtilityCurveTab() {
    w.pCoverOn(true, true, QString());
    // The tab is shown while its curve is edited; recording the curve hides it again.
    w.ShowHideTab(9, true);
    if (w.Tab1()) w.Tab1()->setCurrTab(9);
}
