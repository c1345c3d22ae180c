// Commands on whole alternative rows of the data grid: deleting the current
// row's alternative, sorting the rows by the current column, and making the
// marked rows the hierarchy's active alternatives.
#include "hierarchy/TreeViews.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/DataGridWrites.h"
#include "structuring/StructuringPanes.h"
#include "common/clsMousePointer.h"
#include "hierarchy/TreeNodes.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QWidget>

using namespace DataGridSupport;

namespace {
constexpr int mposAID = 0;   // the alternative's key is always the first column
} // namespace

// Refusals and the question come first, then the model's records and stored rows go, then the grid
// row, and last what is derived from them. With quiet set the confirmation is skipped, but the
// other messages still appear.
void DataGridCommands::mnuDataEditDeleteAlternative_Click(bool quiet) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    FlexGrid &g = *w.dataGridView()->flxData;
    DataGridView &v = view();
    const int row = g.Row();
    // On a heading row nothing is deleted; the cursor goes to the first alternative, ready for
    // another try.
    if (row < 2) {
        if (g.Rows() > 2) g.Select(2, std::min(m.mposUDCol + 1, g.Cols() - 1));
        Guards::Quietly("mnuDataEditDeleteAlternative_Click focus", [&] { g.setFocus(); });
        return;
    }
    clsMousePointer busy;
    busy.SetCursor();
    const QString name = g.TextMatrix(row, m.mposAlts).trimmed();
    // Without a name there is no alternative to delete. If the insert command left a row pending,
    // that row is taken out without a question or a change to the model.
    if (name.isEmpty()) {
        if (v.mNewAltRowPending) {
            v.mNewAltRowPending = false;
            g.RemoveItem(row);
        }
        return;
    }
    if (!(m.mPID == 0 || (m.mPID == 1 && m.mFacilitator))) {
        Prompt::MsgBox(QStringLiteral("Open Facilitator or Combined model to delete a global alternative"), Prompt::vbOKOnly,
                       QString(), w.promptParent());
        calcTotals(0);
        return;
    }
    // The ideal alternative sits on row 2, where the sort command also puts it back, so the row
    // number is enough to recognise it.
    if (row == 2 && m.mIdealAltInDataGrid) {
        Prompt::MsgBox(QStringLiteral("To disable Ideal use Tools | Options menu"), Prompt::vbOKOnly, QString(), w.promptParent());
        Guards::Quietly("mnuDataEditDeleteAlternative_Click focus", [&] { g.setFocus(); });
        return;
    }
    if (!quiet &&
        Prompt::MsgBox(QStringLiteral("This will delete the alternative (") + name.left(8) +
                           QStringLiteral(") from the data grid as well as the hierarchy.  Do you really want to delete this Alternative?"),
                       Prompt::vbOKCancel, QStringLiteral("Proceed?"), w.promptParent()) != Prompt::vbOK)
        return;
    // The last point at which the command can stop; nothing has been removed yet.
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before deleting alternative"))) return;

    // The key must be read before RemoveItem, after which this row number belongs to the next
    // alternative.
    const QString AID = g.TextMatrix(row, mposAID).trimmed();
    const auto mine = ownEdit();   // the grid takes its row out below
    DataGridEdits::removeAlternativeFromRow(m, AID);
    bool numbered = false;
    // The digits after the first letter: "A12" gives 12. If they are no number, the steps that
    // work by number are skipped.
    const int number = AID.mid(1).toInt(&numbered);
    StructuringPanes *panes = w.structuringPanes();
    if (numbered && panes && number == panes->gCurrentAltNum) {
        auto &PCitem = panes->PCitem;
        // Deletes the items from the end down to index 1 and keeps item 0. The resize then drops
        // the entries of the deleted ones.
        for (size_t i = PCitem.size(); i > 1; --i) delete PCitem[i - 1].data();
        if (PCitem.size() > 1) PCitem.resize(1);
    }
    // The result tells whether the alternative had values in the model; without them the stored
    // values are not touched.
    const bool hadValues = DataGridEdits::removeAlternativeValueRecords(m, AID);
    // The AID is the program's own key from the grid, bound as a value.
    if (hadValues && m.mAdoCn) DataGridWrites::removeAlternativeValues(m, AID);
    DataGridEdits::removeAlternativeUserCells(m, QString::number(m.mPID), AID);
    if (m.mAdoCn) DataGridWrites::removeAlternativeDocument(m, AID);
    g.RemoveItem(row);
    // The rows below have moved up by one, so undo records made before this are dropped.
    forgetDataUndo(*this);
    // Must follow RemoveItem, because the numbers are written by grid row.
    subRenumberIndexColumn();
    w.subActiveAlternativeDelete(AID);
    if (numbered) DataGridEdits::removeAlternativeProsCons(m, number);
    // Marks the loaded pros and cons as out of date before a visible pane is filled again.
    m.mAllProConsLoaded = false;
    if (w.vsElTvRightPCs() && w.vsElTvRightPCs()->isVisible()) w.subFillAllProsCons();
    w.SetMainToolbar(QStringLiteral("ALTSDATA"));
    calcTotals(0);
}

// Sorts the rows in the grid first and then rebuilds the model's list of alternatives from them.
// Index is added to an ascending sort constant: 0 keeps it, 1 gives the descending one that
// follows it in the flex grid's numbering.
void DataGridCommands::mnuDataEditSort_Click(int Index) {
    const int n = m.mcAltsGlobal.Count();
    if (n < 2) return;
    FlexGrid &g = *w.dataGridView()->flxData;
    const int col = g.Col();
    const clsGridColumn *def = m.mcGridColsDefs.Find(g.ColKey(col));
    const bool userDefined = def && def->UserDefined;
    // The sort ends at the last alternative, so empty rows below stay where they are.
    const int last = std::min(n + 1, g.Rows() - 1);

    int k = flexSortStringAscending;
    if (col == mposAID || col == m.mposCosts) k = flexSortNumericAscending;
    else if (col == m.mposAlts || col == m.mposTotals) k = flexSortStringNoCaseAscending;
    else if (userDefined) {
        const clsUDColDefs *ud = m.mcUDColsDefs.Find(def->ColumnKey);
        const int type = ud ? ud->UDColDataType : 0;
        // User columns of type 8 sort generically and types 2 to 5 as numbers. Any other type
        // gives 0, which leaves the rows unsorted while the steps below still run.
        k = type == 8 ? flexSortGenericAscending : (type >= 2 && type <= 5) ? flexSortNumericAscending : 0;
    } else if (col > m.mposUDCol) {
        const int type = formulaType(m, g.ColKey(col));
        // Types 1, 2, 3 and 5 compare as numbers; other formula types compare as text.
        k = (type == 1 || type == 2 || type == 3 || type == 5) ? flexSortNumericAscending : flexSortStringAscending;
    }
    if (k != 0) {
        if (col == mposAID) {
            // Sorted on the keys' numbers: "A12" after "A9".
            const bool redraw = g.Redraw();
            g.setRedraw(false);
            // The leading letter is cut off for the sort, so "A12" is compared as 12, and the loop
            // after the sort puts it back. Drawing is off so that the bare numbers don't show.
            for (int r = 2; r <= last && !g.TextMatrix(r, mposAID).isEmpty(); ++r)
                g.setTextMatrix(r, mposAID, g.TextMatrix(r, mposAID).mid(1));
            g.SortRows(2, last, col, k + Index);
            for (int r = 2; r <= last && !g.TextMatrix(r, mposAID).isEmpty(); ++r)
                g.setTextMatrix(r, mposAID, QStringLiteral("A") + g.TextMatrix(r, mposAID));
            // Puts back the earlier setting instead of plain true, as a caller may have turned
            // drawing off itself.
            g.setRedraw(redraw);
        } else {
            g.SortRows(2, last, col, k + Index);
        }
        forgetDataUndo(*this);
    }
    if (col == m.mposTotals) {
        bool warned = false;
        // Compares the totals as displayed: 0.2512 and 0.2488 both shown as 0.25 count as equal,
        // and their order then looks arbitrary to the user. One message is enough, so the first
        // pair ends the search.
        for (int i = 2; i < g.Rows() && !warned; ++i)
            for (int j = i + 1; j < g.Rows(); ++j) {
                if (g.TextMatrix(j, m.mposTotals).isEmpty()) continue;
                if (float(Globals::fcnToDouble(g.TextMatrix(i, m.mposTotals))) !=
                    float(Globals::fcnToDouble(g.TextMatrix(j, m.mposTotals))))
                    continue;
                Prompt::MsgBox(QStringLiteral("There are at least two alternatives with the same Total values displayed. You "
                                              "might want to increase the number of decimal places displayed and sort again."),
                               Prompt::vbOKOnly, QString(), w.promptParent());
                warned = true;
                break;
            }
        // Entry kk belongs to grid row kk + 1, so row 2 fills entry 1. Entry 0 and entries without
        // a row stay 0.
        gDataGridTotals.assign(size_t(n + 2), 0.0);
        for (int kk = 1; kk <= n + 1 && kk + 1 < g.Rows() && !g.TextMatrix(kk + 1, mposAID).isEmpty(); ++kk)
            gDataGridTotals[size_t(kk)] = Globals::fcnToDouble(g.TextMatrix(kk + 1, m.mposTotals));
    }
    // The ideal alternative returns to row 2 wherever the sort put it. This must come before the
    // new order is read from the rows below.
    if (m.mIdealAltInDataGrid) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, mposAID) == QLatin1String("A0")) {
                if (r != 2) g.setRowPosition(r, 2);
                break;
            }
    }
    {
        FlagGuard<bool> quiet(m.mIEDataEnter, true);
        // Going by way of row 3 makes the step to row 2 a real change of row, even if the cursor
        // was there already. With the flag set, flxData_EnterCell stops early for both moves.
        if (g.Rows() > 3) g.setRow(3);
        g.setRow(2);
    }
    m.mIEDataEnter = false;
    // The new order is read from the grid down to the first row without a key. Keys unknown to the
    // model and repeated keys are passed over.
    cAltsGlobal ordered;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, mposAID);
        if (AID.isEmpty()) break;
        if (gProcess().gShowGlobalAltIDs && AID == QLatin1String("A0")) continue;
        if (const AltGlobal *alt = m.mcAltsGlobal.Find(AID); alt && !ordered.Exists(AID)) ordered.Add(*alt, AID);
    }
    const auto mine = ownEdit();   // the grid's rows are in this order already
    DataGridEdits::setAlternatives(m, ordered);
    // The index numbers travelled with their rows in the sort, so they are written again from the
    // top.
    subRenumberIndexColumn();
    w.pCoverOn(false);
    g.setVisible(true);
}

// Needs at least two checked rows. The extraction itself is done by ReplaceAltsFromDataGrid; this
// command prepares for it and then moves the view according to its outcome.
void DataGridCommands::mnuDataEditExtractToHierarchy_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    FlexGrid &g = *w.dataGridView()->flxData;
    int marked = 0;
    // Counting stops at two, since more makes no difference to the test.
    for (int r = 2; r < g.Rows() && marked < 2; ++r) {
        if (g.TextMatrix(r, mposAID).isEmpty()) break;
        if (g.Cell(flexcpChecked, r, m.mposAlts).toInt() == flexChecked) ++marked;
    }
    if (marked < 2) {
        Prompt::MsgBox(QStringLiteral("select two or more rows before proceeding."), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), w.promptParent());
        return;
    }
    if (m.mShowAlternativesOrChildren == 2) w.mnuViewAltsOrChildren_Click();
    m.mNeedsReExtraction = true;
    w.ReplaceAltsFromDataGrid(true);
    // Declined, the command stays on the data grid.
    const bool declined = w.mExtractDeclined();
    // The answer is cleared once read, so it can't count for a later extraction.
    w.setExtractDeclined(false);
    Guards::Quietly("mnuDataEditExtractToHierarchy_Click", [&] {
        if (!declined) {
            w.setCurrentTab(0);
            if (TreeViews::mtv(m)) TreeViews::mtv(m)->setFocus();
        }
        // The tree and the list draw the extraction's priorities from its end's change.
        if (TreeViews::mtv(m)) {
            // "N1" is the goal, and it is selected after a declined extraction too; only the
            // change of tab depends on the answer.
            const TreeNode goal = TreeSupport::treeNode(m, QStringLiteral("N1"));
            if (!goal.isNull()) TreeViews::mtv(m)->setSelectedItem(goal);
        }
    });
}
