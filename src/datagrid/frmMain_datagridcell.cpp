// The context of the data grid's current cell: the tools, the panes above
// the grid, the formula word, the curve and ratings tabs and the tree follow
// the column entered (the intensity strip among them), and the entered cell
// is recorded for editing and undo.
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "model/Ratings.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QScopeGuard>
#include <QWidget>
#include <cmath>

using namespace DataGridSupport;

namespace {
void shown(frmMain &m, const char *key, bool on) { Tabs::setToolVisible(m, QString::fromLatin1(key), on); }
void enabled(frmMain &m, const char *key, bool on) { Tabs::setToolEnabled(m, QString::fromLatin1(key), on); }
bool checked(frmMain &m, const char *key) { return Tabs::toolState(m, QString::fromLatin1(key)) == 1; }

// The shape word of a curve by its curvature.
QString shapeWord(const QString &curvature) {
    // The curvature is read in the C locale, with a decimal point whatever the user's settings:
    // "-0.5" gives Convex, "0" Linear and "0.5" Concave.
    const float c = Globals::fcnToSingle(curvature, QLocale::c());
    return c < 0 ? QStringLiteral("Convex") : c == 0 ? QStringLiteral("Linear") : QStringLiteral("Concave");
}

void fillCoveringObjectives(frmMain &m) {
    // A list that already has entries is kept as it is. Its order matters, because
    // flxData_EnterCell reads it by the column's distance from mposUDCol.
    if (!m.mcLLcritWhileInFlxData.isEmpty()) return;
    for (const QString &nid : DataGrid::coveringObjectives(m))
        if (!nid.isEmpty()) m.mcLLcritWhileInFlxData.Add(nid, nid);
}
} // namespace

// Moving the current cell from code can run this handler again. The flags tested first stop it
// during such moves, and mIEDataEnter stops a nested run after the one tool that is set before its
// test.
void frmMain::flxData_EnterCell() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    if (v.mieDataEnterCell || Engine::calcState().gPrintingModelReport || v.mDataMouseBlocked ||
        v.mBuildingLevelColumns || v.mFindingAlternative || mButton == 2)
        return;
    // The flag is used up by one entry: a move by arrow key leaves the panes as they were, unless
    // the information documents must follow the cell.
    if (v.mDataArrowKey && !mShowInfoDocsDuringDataGrid) {
        v.mDataArrowKey = false;
        return;
    }
    if (Tabs::currentTab(*this) != 8 && !mEnteringDataGrid) return;
    const int row = g.Row();
    const int col = g.Col();
    if (row < 0 || col < 0) return;
    // Covering objectives start right of mposUDCol and count from 1. With mposUDCol at 6, column 8
    // gives k = 2 and reads slot 2. For other columns, or a slot the list does not have, WRT is
    // empty and formula is null.
    const int k = col - mposUDCol;
    const QString WRT = k >= 1 && k < int(mDataGridColNIDs.size()) ? mDataGridColNIDs[size_t(k)] : QString();
    const llCritFormula *formula = WRT.isEmpty() ? nullptr : mcLLcritFormulas.Find(WRT);

    // Copying a cell to the active participants: for the facilitator of a group model or the combined data.
    const bool propagation = col > mposUDCol && ((mFacilitator && (int(mPID) == 1 || mNextPersonID > 1)) ||
                                                 (mIsCombinedChecked && mAllowViewIndivData));
    enabled(*this, "ID_DataGridCellPropogateDatatoActiveParticipants", propagation && formula);
    if (mIEDataEnter) return;

    fillCoveringObjectives(*this);
    // Only a covering objective's column is remembered. Going from column 8 to the names and back
    // to 8 therefore drops the current formula on the way out but not on the return.
    if (v.mDataLastCol != col) {
        if (col > mposUDCol) v.mDataLastCol = col;
        unsetCurrentObjFormula();
    }
    // The name column: the cursor climbs from empty rows to the first row below the last name.
    if (col == mposAlts && row > 2 && g.TextMatrix(row, col).isEmpty() && g.TextMatrix(row - 1, mposAlts).isEmpty()) {
        // Each step up enters this handler again and climbs one row more. With names down to row
        // 4, a click in row 8 goes to 7, 6 and 5 and stops there. The move must come before
        // mIEDataEnter is set below, or the nested run would return without doing its work.
        g.setRow(row - 1);
        return;   // the move has run this handling for the new cell
    }
    if (mShowInfoDocsDuringDataGrid && Tabs::currentTab(*this) == 8)
        Guards::Quietly("flxData_EnterCell: documents", [&] { subShowInfoDocsDuringDataGrid(); });
    // From here on, cell moves made by this handler cannot start it a second time. The guard puts
    // the old value back on leaving.
    FlagGuard<bool> ie(mIEDataEnter, true);
    v.mDataMouseDownX = 0;
    v.mDataPriorRow = row;
    v.mDataPriorCol = col;
    // The text is taken on entry, before any edit can change it.
    v.mDataPriorText = g.TextMatrix(row, col);
    v.mClearEditOnNextKey = true;

    // Without a formula, or with a type that is no number, t stays 0, and the tests below treat
    // the column as having none.
    int t = 0;
    if (formula) t = formula->FType.trimmed().toInt();
    const bool values = v.mshowValuesOnDataGrid;
    // Types 4 and 5 use the intensity strip, types 1 and 2 the curve parameters. While values are
    // displayed both start hidden.
    v.flxIntens->setVisible(!values && (t == 4 || t == 5));
    v.flxUtilityParms->setVisible(!values && (t == 1 || t == 2));
    const bool formulaPanes = !checked(*this, "ID_ViewFormulaMustsChoice_2");   // the formula panes unless the limits are chosen
    if (formulaPanes) v.flxMusts->hide();
    // Step columns (5) can have limits, ratings columns (4) cannot.
    const bool mustsColumn = col > mposUDCol && t != 0 && t != 4 && t != 8 && t != 9;
    shown(*this, "ID_ViewFormulasMusts", mustsColumn);
    shown(*this, "ID_FormulasRatings", false);
    if (col >= mposUDCol + 1 && mFacilitator) {
        shown(*this, "ID_FormulaType", true);
        enabled(*this, "ID_FormulaType", true);
    }
    if (gProcess().gAutoAdvance) {
        Guards::Quietly("flxData_EnterCell", [&] {
            if (col > mposUDCol) {
                // A direction of 0 offers the next row, any other the next column. Left of the
                // covering objectives both tools are disabled, but their visibility is not
                // touched.
                const bool down = mDataMoveNextDirection == 0;
                shown(*this, "ID_PicNextRow", down);
                enabled(*this, "ID_PicNextRow", down);
                shown(*this, "ID_PicNextCol", !down);
                enabled(*this, "ID_PicNextCol", !down);
            } else {
                enabled(*this, "ID_PicNextRow", false);
                enabled(*this, "ID_PicNextCol", false);
            }
        });
    }
    const bool curve = t == 1 || t == 2;
    shown(*this, "ID_DataEditUtilityCurve", curve);
    ShowHideTab(9, curve);
    // For anyone but the facilitator the ratings tab is left as it is; the last branch below hides
    // it for everybody.
    auto showRatingsTab = [&] {
        if (mFacilitator) ShowHideTab(10, true);
    };
    if (t == 4) {
        shown(*this, "ID_DataEditStep", false);
        enabled(*this, "ID_DataEditStep", false);
        if (int(mPID) == 0) shown(*this, "ID_DataEditRatings", true);
        showRatingsTab();
    } else if (t == 5) {
        shown(*this, "ID_DataEditRatings", false);
        shown(*this, "ID_DataEditStep", true);
        enabled(*this, "ID_DataEditStep", true);
        showRatingsTab();
    } else {
        shown(*this, "ID_DataEditRatings", false);
        shown(*this, "ID_DataEditStep", false);
        enabled(*this, "ID_DataEditStep", false);
        ShowHideTab(10, false);
    }

    if (col >= mposUDCol + 1) {
        // A column without a formula keeps whatever its top heading cell holds.
        if (t != 0) g.setTextMatrix(0, col, formulaTypeName(*this, t));
        if (formulaPanes) {
            if (curve && formula) {
                v.flxIntens->hide();
                // The column change above may have unset the current formula, so it is set again
                // for this objective before its parameters are shown.
                setCurrentObjFormula(WRT);
                v.flxUtilityParms->setTextMatrix(1, 0, formula->Low);
                v.flxUtilityParms->setTextMatrix(1, 1, formula->High);
                v.flxUtilityParms->setTextMatrix(1, 2, shapeWord(formula->Curvature));
            } else if (t == 4 || t == 5) {
                v.flxUtilityParms->hide();
                v.flxIntens->setRedraw(false);
                shown(*this, "ID_FormulasRatings", true);
                if (t == 5) v.flxIntens->setRows(4);
                setIntensitiesForDataCol();
                if (t == 5 && v.flxIntens->Rows() > 0) v.flxIntens->setRow(0);
                // setIntensitiesForDataCol turns redrawing on itself once it fills the strip, but
                // it can return before that; this line covers those returns.
                v.flxIntens->setRedraw(true);
            } else {
                v.flxIntens->hide();
                shown(*this, "ID_FormulasRatings", false);
            }
        } else {
            v.flxUtilityParms->hide();
            if (mustsColumn) {
                v.flxIntens->hide();
                v.flxMusts->show();
            } else {
                // Ratings have no limits to show, so their intensities take the place of the
                // limits pane.
                if (t == 4) {
                    setIntensitiesForDataCol();
                    v.flxIntens->show();
                }
                v.flxMusts->hide();
            }
            // Blanks are written when there is no formula, so the limits of the column left behind
            // do not linger.
            v.flxMusts->setTextMatrix(1, 0, formula ? formula->GE : QString());
            v.flxMusts->setTextMatrix(1, 1, formula ? formula->LE : QString());
        }
        if (vsElDataTabTop) vsElDataTabTop->update();
    }
    Guards::Quietly("flxData_EnterCell", [&] {
        if (v.flxIntens->Rows() > 0) v.flxIntens->setRow(0);
        if (g.isVisible()) g.setFocus();
    });
    // The selected cell keeps its own text colour instead of the grid's general selection colour.
    g.setForeColorSel(g.Cell(flexcpForeColor, row, col).value<QColor>());

    // The tree follows the column.
    Guards::Quietly("flxData_EnterCell", [&] {
        if (col < mposUDCol + 1 || WRT.isEmpty() || !mtv) return;
        const TreeNode before = TreeSupport::selectedNode(*this);
        // The parent is noted before and after the selection moves, and the redraw runs only if it
        // differs. Moving between two objectives under one parent skips it.
        const QString parentBefore = before.isNull() || before.Parent().isNull() ? QString() : before.Parent().Key();
        const TreeNode node = TreeSupport::treeNode(*this, WRT);
        if (node.isNull()) return;
        // While the grid is being entered and TV2 has nodes, the selection is made there and not
        // in the main tree. While a model is opening, the main tree's selection is left alone.
        if (TV2 && TV2->NodeCount() > 0 && mEnteringDataGrid) {
            if (TV2->Nodes().Exists(WRT)) TV2->setSelectedItem(TV2->Nodes(WRT));
        } else if (!mOpeningModel) {
            mtv->setSelectedItem(node);
        }
        const TreeNode after = TreeSupport::selectedNode(*this);
        const QString parentAfter = after.isNull() || after.Parent().isNull() ? QString() : after.Parent().Key();
        if (parentAfter != parentBefore) {
            subRedraw();
            if (g.isVisible()) g.setFocus();
        }
    });

    // The freeze tool, for the facilitator.
    if (mFacilitator) {
        // The tool's state is set by the program here, and the flag keeps it from counting as the
        // user's click.
        FlagGuard<bool> program(mStateWasChangedByUser, false);
        if (k >= 1) {
            shown(*this, "ID_EditDataFreezeJudgments", true);
            enabled(*this, "ID_EditDataFreezeJudgments", true);
            // Items count from 1 like k. With three objectives listed, k = 4 finds none and the
            // tool is shown unchecked.
            const QString nid = k <= mcLLcritWhileInFlxData.Count() ? mcLLcritWhileInFlxData.Item(k) : QString();
            const NodeDefs *d = nid.isEmpty() ? nullptr : mcNodeDefs.Find(nid);
            Tabs::setToolState(*this, QStringLiteral("ID_EditDataFreezeJudgments"), d && d->ProtectedJudgments ? 1 : 0);
        } else {
            enabled(*this, "ID_EditDataFreezeJudgments", false);
        }
    }
}

void frmMain::flxData_AfterRowColChange(int, int, int, int newCol) {
    Guards::Quietly("flxData_AfterRowColChange", [&] {
        const bool linking = newCol > mposUDCol && mcAltsGlobal.Count() > 1 && mbLinkAltsInDataGrid;
        // This handler only switches the linking tool off; when linking is possible the tool is
        // left as it stands.
        if (!linking) {
            shown(*this, "ID_DataAssessLinkViaPairwise", false);
            enabled(*this, "ID_DataAssessLinkViaPairwise", false);
        }
    });
    FlexGrid &g = *view(*this).flxData;
    if (newCol < 0 || newCol >= g.Cols()) return;
    const QString key = g.ColKey(newCol);
    const clsGridColumn *def = key.isEmpty() ? nullptr : mcGridColsDefs.Find(key);
    // The grid's own columns, whose keys start with "~", have no definition, so the column menu
    // and the interchange tools keep their state for them.
    if (!def) return;
    subEnableColumnMenu(newCol);
    if (!tlbMain || !tlbMain->ToolExists(QStringLiteral("ID_DataInterchange")) ||
        !tlbMain->Tools(QStringLiteral("ID_DataInterchange")).Visible())
        return;
    bool on = false;
    if (newCol > mposUDCol) {
        const llCritFormula *f = mcLLcritFormulas.Find(key);
        const int t = f ? f->FType.trimmed().toInt() : 0;
        // A covering objective needs a formula of a type other than 8 and 9.
        on = t != 0 && t != 8 && t != 9;
    } else {
        // Among the other columns, the key, mposMID and index columns are excluded; names, costs,
        // totals and user-defined columns qualify.
        on = def->UserDefined || (newCol != 0 && newCol != mposMID && newCol != mposIndex);
    }
    enabled(*this, "ID_DataInterchange", on);
    enabled(*this, "ID_picLinktoExternalDB", on);
}

// The intensity strip above the grid: the intensities of the current
// column's covering objective when its formula is ratings or step.
void frmMain::setIntensitiesForDataCol() {
    // The strip may be missing: the collection of intensities is still built, and only the drawing
    // is skipped.
    FlexGrid *strip = flxIntens;
    if (strip) strip->setCols(30);
    const int col = flxData ? flxData->Col() : -1;
    if (col <= mposUDCol) return;
    // The collection is emptied before the formula is looked at, so a covering column without
    // ratings or step leaves it empty. Columns further left return above and leave it unchanged.
    mcClusterLLcritIntensities = cLLcritIntensities();
    const int k = col - mposUDCol;
    // A column the headings have not reached yet has no objective, so no intensities.
    if (k >= int(mDataGridColNIDs.size())) return;
    const QString w = mDataGridColNIDs[std::size_t(k)];

    Guards::Quietly("setIntensitiesForDataCol", [&] {
        const llCritFormula *f = mcLLcritFormulas.Find(w);
        const QString type = f ? f->FType.trimmed() : QString();
        if (type != QLatin1String("4") && type != QLatin1String("5")) return;
        const bool step = type == QLatin1String("5");
        mcClusterLLcritIntensities = Ratings::arrangeIntensities(mcLLcritIntensities, w, step);
        if (!strip) return;

        const int n = mcClusterLLcritIntensities.Count();
        strip->setRedraw(false);
        // The strip draws again also when a record of the list names no intensity.
        const auto redraw = qScopeGuard([strip] { strip->setRedraw(true); });
        // The rows hold name, priority and intensity key; a step formula adds a fourth row for the
        // value at which the step begins.
        strip->setRows(step ? 4 : 3);
        strip->setFixedRows(1);
        strip->setFixedCols(0);
        strip->setEditable(flexEDNone);
        strip->setFontSize(8);
        // There must be a column for every intensity before the loop writes. Five intensities are
        // written into 30 columns, and the setCols after the loop cuts them to five.
        strip->setCols(std::max(30, n));
        const QLocale shown;
        int c = 0;
        for (const llCritIntensity &r : mcClusterLLcritIntensities) {
            strip->setTextMatrix(0, c, mcIntensities.Item(r.IID).IntensityName.left(12));
            const QString priority = Conv::Format(r.Lpriority, mFmtStr, shown);
            // Ratings are numbered from 1, so the third with priority 0.25 reads " 3  (0.25)".
            strip->setTextMatrix(1, c, step ? priority
                                            : QStringLiteral(" %1  (%2)").arg(c + 1).arg(priority));
            strip->setTextMatrix(2, c, r.IID);
            if (step) strip->setTextMatrix(3, c, Conv::CStr(r.StepGE, shown));
            ++c;
        }
        strip->setCols(n);
        const double above = vsElDataTabTop ? Twips::fromPixelsX(vsElDataTabTop->width()) : 0.0;
        // Each column gets a ninth of the panel's width less 20 twips: 9000 gives 980. Without a
        // panel the result is -20, which the loop below raises to 0.
        const int width = int(std::nearbyint(above / 9.0 - 20.0));
        for (int i = 0; i < n; ++i) strip->setColWidth(i, std::max(0, width));
        // The strip offers the intensities while the grid shows data, not values.
        if (Tabs::toolState(*this, QStringLiteral("ID_DataViewDataValues")) != 0) return;
        strip->setVisible(true);
        strip->update();
        if (vsElDataTabTop) vsElDataTabTop->update();
    });
}
