// The context of the data grid's current cell: the tools, the panes above
// the grid, the formula word, the curve and ratings tabs and the tree follow
// the column entered (the intensity strip among them), and the entered cell
// is recorded for editing and undo.
#include "hierarchy/TreeViews.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "model/Ratings.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeNodes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "model/ops/DataGridEdits.h"

#include <QScopeGuard>
#include <QWidget>
#include <cmath>

using namespace DataGridSupport;

namespace {
void shown(DataGridHost &w, const char *key, bool on) { w.setToolVisible(QString::fromLatin1(key), on); }
void enabled(DataGridHost &w, const char *key, bool on) { w.setToolEnabled(QString::fromLatin1(key), on); }
// State 1 is a checked tool.
bool checked(DataGridHost &w, const char *key) { return w.toolState(QString::fromLatin1(key)) == 1; }

// The shape word of a curve by its curvature.
QString shapeWord(const QString &curvature) {
    // Read in the C locale, so a stored "0.5" means the same under any user language.
    const float c = Globals::fcnToSingle(curvature, QLocale::c());
    // The sign decides: -0.3 is convex, 0 linear and 0.3 concave.
    return c < 0 ? QStringLiteral("Convex") : c == 0 ? QStringLiteral("Linear") : QStringLiteral("Concave");
}

void fillCoveringObjectives(ModelContext &m) {
    // A list that is already filled is kept, which makes the call cheap on every cell entered.
    if (!m.mcLLcritWhileInFlxData.isEmpty()) return;
    for (const QString &nid : DataGrid::coveringObjectives(m))
        if (!nid.isEmpty()) m.mcLLcritWhileInFlxData.Add(nid, nid);
}
} // namespace

// Runs for each move of the cursor. The early returns drop moves that need no handling; after them
// the cell is recorded, then tools, panes, tabs and tree are set from the formula type t of the
// column.
void DataGridCommands::flxData_EnterCell() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    // These states mark moves that come from editing, printing, rebuilding, searching or mouse
    // button 2, and not from a user settling on a cell.
    if (v.mieDataEnterCell || Engine::calcState().gPrintingModelReport || v.mDataMouseBlocked ||
        v.mBuildingLevelColumns || v.mFindingAlternative || w.mButton() == 2)
        return;
    // An arrow key skips the handling once; the flag is used up here. With documents shown along
    // the grid, the handling runs regardless, as they must follow the cell.
    if (v.mDataArrowKey && !m.mShowInfoDocsDuringDataGrid) {
        v.mDataArrowKey = false;
        return;
    }
    if (w.currentTab() != 8 && !w.mEnteringDataGrid()) return;
    const int row = g.Row();
    const int col = g.Col();
    if (row < 0 || col < 0) return;
    const int k = col - m.mposUDCol;
    // Stays empty left of the objective columns and for a column whose objective is not listed
    // yet; the formula is then null, and t below becomes 0.
    const QString WRT = k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
    const llCritFormula *formula = WRT.isEmpty() ? nullptr : m.mcLLcritFormulas.Find(WRT);

    // Copying a cell to the active participants: for the facilitator of a group model or the combined data.
    const bool propagation = col > m.mposUDCol && ((m.mFacilitator && (int(m.mPID) == 1 || m.mNextPersonID > 1)) ||
                                                 (m.mIsCombinedChecked && m.mAllowViewIndivData));
    enabled(w, "ID_DataGridCellPropogateDatatoActiveParticipants", propagation && formula);
    // The flag is set while this handling or a sort moves the cursor. The tool above is set before
    // the test, so it follows those moves as well.
    if (m.mIEDataEnter) return;

    fillCoveringObjectives(m);
    if (v.mDataLastCol != col) {
        // Remembers objective columns only. Going from column 7 to the name column keeps 7
        // recorded, while the current formula is dropped.
        if (col > m.mposUDCol) v.mDataLastCol = col;
        m.unsetCurrentObjFormula();
    }
    // The name column: the cursor climbs from empty rows to the first row below the last name.
    if (col == m.mposAlts && row > 2 && g.TextMatrix(row, col).isEmpty() && g.TextMatrix(row - 1, m.mposAlts).isEmpty()) {
        // With names in rows 2 to 4, a click on row 9 climbs through 8, 7 and 6 to row 5, where
        // the row above has a name. This has to come before the guard below, since with
        // mIEDataEnter set the nested calls would return early.
        g.setRow(row - 1);
        return;   // the move has run this handling for the new cell
    }
    if (m.mShowInfoDocsDuringDataGrid && w.currentTab() == 8)
        Guards::Quietly("flxData_EnterCell: documents", [&] { w.subShowInfoDocsDuringDataGrid(); });
    // From here on, moves made by the handling itself end at the test above and don't start it
    // again.
    FlagGuard<bool> ie(m.mIEDataEnter, true);
    v.mDataMouseDownX = 0;
    // Row, column and text as they were before any edit.
    v.mDataPriorRow = row;
    v.mDataPriorCol = col;
    v.mDataPriorText = g.TextMatrix(row, col);
    v.mClearEditOnNextKey = true;

    int t = 0;
    // A type that is no number gives 0, the same as having no formula.
    if (formula) t = formula->FType.trimmed().toInt();
    const bool values = v.mshowValuesOnDataGrid;
    // Types 4 and 5 work with intensities, types 1 and 2 with a utility curve. Neither pane shows
    // while the grid displays values.
    v.flxIntens->setVisible(!values && (t == 4 || t == 5));
    v.flxUtilityParms->setVisible(!values && (t == 1 || t == 2));
    const bool formulaPanes = !checked(w, "ID_ViewFormulaMustsChoice_2");   // the formula panes unless the limits are chosen
    if (formulaPanes) v.flxMusts->hide();
    // Limits go with an objective column whose type is not 0, 4, 8 or 9.
    const bool mustsColumn = col > m.mposUDCol && t != 0 && t != 4 && t != 8 && t != 9;
    shown(w, "ID_ViewFormulasMusts", mustsColumn);
    shown(w, "ID_FormulasRatings", false);
    if (col >= m.mposUDCol + 1 && m.mFacilitator) {
        shown(w, "ID_FormulaType", true);
        enabled(w, "ID_FormulaType", true);
    }
    if (gProcess().gAutoAdvance) {
        Guards::Quietly("flxData_EnterCell", [&] {
            if (col > m.mposUDCol) {
                // Direction 0 advances down the rows, any other value across the columns, and the
                // tool of the other direction is hidden.
                const bool down = m.mDataMoveNextDirection == 0;
                shown(w, "ID_PicNextRow", down);
                enabled(w, "ID_PicNextRow", down);
                shown(w, "ID_PicNextCol", !down);
                enabled(w, "ID_PicNextCol", !down);
            } else {
                enabled(w, "ID_PicNextRow", false);
                enabled(w, "ID_PicNextCol", false);
            }
        });
    }
    const bool curve = t == 1 || t == 2;
    shown(w, "ID_DataEditUtilityCurve", curve);
    w.ShowHideTab(9, curve);
    auto showRatingsTab = [&] {
        // Showing the tab is kept for the facilitator, but the last branch below hides it for
        // everyone when the type is neither 4 nor 5.
        if (m.mFacilitator) w.ShowHideTab(10, true);
    };
    if (t == 4) {
        shown(w, "ID_DataEditStep", false);
        enabled(w, "ID_DataEditStep", false);
        if (int(m.mPID) == 0) shown(w, "ID_DataEditRatings", true);
        showRatingsTab();
    } else if (t == 5) {
        shown(w, "ID_DataEditRatings", false);
        shown(w, "ID_DataEditStep", true);
        enabled(w, "ID_DataEditStep", true);
        showRatingsTab();
    } else {
        shown(w, "ID_DataEditRatings", false);
        shown(w, "ID_DataEditStep", false);
        enabled(w, "ID_DataEditStep", false);
        w.ShowHideTab(10, false);
    }

    if (col >= m.mposUDCol + 1) {
        // Row 0 above an objective column names its formula type; without a type the heading keeps
        // its text.
        if (t != 0) g.setTextMatrix(0, col, formulaTypeName(*this, t));
        if (formulaPanes) {
            if (curve && formula) {
                v.flxIntens->hide();
                m.setCurrentObjFormula(WRT);
                // The curve is summed up in three cells: low end, high end and the shape from its
                // curvature.
                v.flxUtilityParms->setTextMatrix(1, 0, formula->Low);
                v.flxUtilityParms->setTextMatrix(1, 1, formula->High);
                v.flxUtilityParms->setTextMatrix(1, 2, shapeWord(formula->Curvature));
            } else if (t == 4 || t == 5) {
                v.flxUtilityParms->hide();
                v.flxIntens->setRedraw(false);
                shown(w, "ID_FormulasRatings", true);
                // A step function needs a fourth row for its thresholds.
                if (t == 5) v.flxIntens->setRows(4);
                setIntensitiesForDataCol();
                if (t == 5 && v.flxIntens->Rows() > 0) v.flxIntens->setRow(0);
                v.flxIntens->setRedraw(true);
            } else {
                v.flxIntens->hide();
                shown(w, "ID_FormulasRatings", false);
            }
        } else {
            v.flxUtilityParms->hide();
            // The limits were chosen instead of the formula panes. A ratings column has no limits,
            // so it shows its intensities all the same.
            if (mustsColumn) {
                v.flxIntens->hide();
                v.flxMusts->show();
            } else {
                if (t == 4) {
                    setIntensitiesForDataCol();
                    v.flxIntens->show();
                }
                v.flxMusts->hide();
            }
            // Both cells are written even without a formula, so limits of the previous column
            // don't remain.
            v.flxMusts->setTextMatrix(1, 0, formula ? formula->GE : QString());
            v.flxMusts->setTextMatrix(1, 1, formula ? formula->LE : QString());
        }
        if (w.vsElDataTabTop()) w.vsElDataTabTop()->update();
    }
    Guards::Quietly("flxData_EnterCell", [&] {
        if (v.flxIntens->Rows() > 0) v.flxIntens->setRow(0);
        if (g.isVisible()) g.setFocus();
    });
    // The selected cell keeps its own text colour instead of one shared selection colour.
    g.setForeColorSel(g.Cell(flexcpForeColor, row, col).value<QColor>());

    // The tree follows the column.
    Guards::Quietly("flxData_EnterCell", [&] {
        if (col < m.mposUDCol + 1 || WRT.isEmpty() || !TreeViews::mtv(m)) return;
        const TreeNode before = TreeSupport::selectedNode(m);
        // The parent's key is taken before the selection moves, to compare with it afterwards.
        const QString parentBefore = before.isNull() || before.Parent().isNull() ? QString() : before.Parent().Key();
        const TreeNode node = TreeSupport::treeNode(m, WRT);
        if (node.isNull()) return;
        // While the data grid is being entered and the second tree has nodes, that tree takes the
        // selection. Otherwise it is the main tree's turn, except while a model opens.
        if (w.TV2() && w.TV2()->NodeCount() > 0 && w.mEnteringDataGrid()) {
            if (w.TV2()->Nodes().Exists(WRT)) w.TV2()->setSelectedItem(w.TV2()->Nodes(WRT));
        } else if (!m.mOpeningModel) {
            TreeViews::mtv(m)->setSelectedItem(node);
        }
        const TreeNode after = TreeSupport::selectedNode(m);
        const QString parentAfter = after.isNull() || after.Parent().isNull() ? QString() : after.Parent().Key();
        // Moving between objectives under one parent needs no redraw. After a redraw the grid asks
        // for the focus again, so typing goes on in the cell.
        if (parentAfter != parentBefore) {
            w.subRedraw();
            if (g.isVisible()) g.setFocus();
        }
    });

    // The freeze tool, for the facilitator.
    if (m.mFacilitator) {
        // The tool's state is set from the model here, which must not pass for a click by the
        // user.
        FlagGuard<bool> program(m.mStateWasChangedByUser, false);
        if (k >= 1) {
            shown(w, "ID_EditDataFreezeJudgments", true);
            enabled(w, "ID_EditDataFreezeJudgments", true);
            // The covering objectives are counted from 1, like k. Beyond the end of the list the
            // key is empty and the tool shows as not frozen.
            const QString nid = k <= m.mcLLcritWhileInFlxData.Count() ? m.mcLLcritWhileInFlxData.Item(k) : QString();
            const NodeDefs *d = nid.isEmpty() ? nullptr : m.mcNodeDefs.Find(nid);
            w.setToolState(QStringLiteral("ID_EditDataFreezeJudgments"), d && d->ProtectedJudgments ? 1 : 0);
        } else {
            enabled(w, "ID_EditDataFreezeJudgments", false);
        }
    }
}

// Sets the tools that depend on the column alone. It runs apart from flxData_EnterCell and does
// not look at that method's blocking flags.
void DataGridCommands::flxData_AfterRowColChange(int, int, int, int newCol) {
    Guards::Quietly("flxData_AfterRowColChange", [&] {
        const bool linking = newCol > m.mposUDCol && m.mcAltsGlobal.Count() > 1 && m.mbLinkAltsInDataGrid;
        // Without linking the tool is hidden and disabled; when linking is possible, its state is
        // left as it is.
        if (!linking) {
            shown(w, "ID_DataAssessLinkViaPairwise", false);
            enabled(w, "ID_DataAssessLinkViaPairwise", false);
        }
    });
    FlexGrid &g = *view().flxData;
    if (newCol < 0 || newCol >= g.Cols()) return;
    const QString key = g.ColKey(newCol);
    const clsGridColumn *def = key.isEmpty() ? nullptr : m.mcGridColsDefs.Find(key);
    // A column without a definition leaves the column menu and the tools below unchanged.
    if (!def) return;
    subEnableColumnMenu(newCol);
    if (!w.tlbMain() || !w.tlbMain()->ToolExists(QStringLiteral("ID_DataInterchange")) ||
        !w.tlbMain()->Tools(QStringLiteral("ID_DataInterchange")).Visible())
        return;
    bool on = false;
    if (newCol > m.mposUDCol) {
        const llCritFormula *f = m.mcLLcritFormulas.Find(key);
        const int t = f ? f->FType.trimmed().toInt() : 0;
        // An objective column needs a formula, and one of a type other than 8 or 9.
        on = t != 0 && t != 8 && t != 9;
    } else {
        // Left of the objectives, user columns qualify at once; built-in ones do unless they are
        // the key, mposMID or index column.
        on = def->UserDefined || (newCol != 0 && newCol != m.mposMID && newCol != m.mposIndex);
    }
    enabled(w, "ID_DataInterchange", on);
    enabled(w, "ID_picLinktoExternalDB", on);
}

// The intensity strip above the grid: the intensities of the current
// column's covering objective when its formula is ratings or step.
void DataGridCommands::setIntensitiesForDataCol() {
    FlexGrid *strip = w.flxIntens();
    if (strip) strip->setCols(30);
    // Without a grid the column is -1, which ends the method at the next test.
    const int col = w.flxData() ? w.flxData()->Col() : -1;
    if (col <= m.mposUDCol) return;
    // Emptied before the type is known, so a column with neither ratings nor steps doesn't keep
    // the intensities of the one before.
    m.mcClusterLLcritIntensities = cLLcritIntensities();
    const int k = col - m.mposUDCol;
    // A column the headings have not reached yet has no objective, so no intensities.
    if (k >= int(m.mDataGridColNIDs.size())) return;
    const QString objective = m.mDataGridColNIDs[std::size_t(k)];

    Guards::Quietly("setIntensitiesForDataCol", [&] {
        const llCritFormula *f = m.mcLLcritFormulas.Find(objective);
        const QString type = f ? f->FType.trimmed() : QString();
        if (type != QLatin1String("4") && type != QLatin1String("5")) return;
        const bool step = type == QLatin1String("5");
        // The model's list is filled even when there is no strip to draw it on.
        m.mcClusterLLcritIntensities = DataGridEdits::arrangeObjectiveIntensities(m, objective, step);
        if (!strip) return;

        const int n = m.mcClusterLLcritIntensities.Count();
        strip->setRedraw(false);
        // The strip draws again also when a record of the list names no intensity.
        const auto redraw = qScopeGuard([strip] { strip->setRedraw(true); });
        // The rows are name, priority and intensity key, and for a step function also the
        // threshold from which the step applies.
        strip->setRows(step ? 4 : 3);
        strip->setFixedRows(1);
        strip->setFixedCols(0);
        strip->setEditable(flexEDNone);
        strip->setFontSize(8);
        // Wide enough for every intensity while the cells are written; the count is cut to exactly
        // n after the loop.
        strip->setCols(std::max(30, n));
        const QLocale shown;
        int c = 0;
        for (const llCritIntensity &r : m.mcClusterLLcritIntensities) {
            strip->setTextMatrix(0, c, m.mcIntensities.Item(r.IID).IntensityName.left(12));
            const QString priority = Conv::Format(r.Lpriority, m.mFmtStr, shown);
            // Ratings show their position with the priority: the second one at 0.25 reads " 2
            // (0.25)" under a two-decimal format. A step shows the bare priority.
            strip->setTextMatrix(1, c, step ? priority
                                            : QStringLiteral(" %1  (%2)").arg(c + 1).arg(priority));
            strip->setTextMatrix(2, c, r.IID);
            if (step) strip->setTextMatrix(3, c, Conv::CStr(r.StepGE, shown));
            ++c;
        }
        strip->setCols(n);
        const double above = w.vsElDataTabTop() ? Twips::fromPixelsX(w.vsElDataTabTop()->width()) : 0.0;
        // About nine columns fit across the panel, less a margin: 9000 twips give 9000 / 9 - 20 =
        // 980 for each.
        const int width = int(std::nearbyint(above / 9.0 - 20.0));
        // Without a panel the width comes out as -20, which becomes 0 here.
        for (int i = 0; i < n; ++i) strip->setColWidth(i, std::max(0, width));
        // The strip offers the intensities while the grid shows data, not values.
        if (w.toolState(QStringLiteral("ID_DataViewDataValues")) != 0) return;
        strip->setVisible(true);
        strip->update();
        if (w.vsElDataTabTop()) w.vsElDataTabTop()->update();
    });
}
