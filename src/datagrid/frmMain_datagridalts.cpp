// Commands on whole alternative rows of the data grid: deleting the current
// row's alternative, sorting the rows by the current column, and making the
// marked rows the hierarchy's active alternatives.
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "model/ops/DataGridWrites.h"
#include "structuring/StructuringPanes.h"
#include "common/clsMousePointer.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QWidget>

using namespace DataGridSupport;

namespace {
constexpr int mposAID = 0;   // the alternative's key is always the first column
} // namespace

// Every check comes before the first change, so a refusal at any of them leaves the model's data
// alone. After that the alternative leaves the collections, the database and the grid, and last
// the tree and totals are brought up to date. The quiet argument drops the confirmation question;
// the other messages still appear.
void frmMain::mnuDataEditDeleteAlternative_Click(bool quiet) {
    FlexGrid &g = *dataGridView()->flxData;
    DataGridView &v = view(*this);
    const int row = g.Row();
    // Rows 0 and 1 are headings, so alternatives start at row 2. From a heading the command
    // deletes nothing: it selects a cell of the first alternative, clamped to the last column, and
    // waits to be given again.
    if (row < 2) {
        if (g.Rows() > 2) g.Select(2, std::min(mposUDCol + 1, g.Cols() - 1));
        Guards::Quietly("mnuDataEditDeleteAlternative_Click focus", [&] { g.setFocus(); });
        return;
    }
    clsMousePointer busy;
    busy.SetCursor();
    const QString name = g.TextMatrix(row, mposAlts).trimmed();
    // A row without a name is no deletable alternative. If it is a new row still pending, taking
    // it off the grid is enough; any other blank row stays.
    if (name.isEmpty()) {
        if (v.mNewAltRowPending) {
            v.mNewAltRowPending = false;
            g.RemoveItem(row);
        }
        return;
    }
    if (!(mPID == 0 || (mPID == 1 && mFacilitator))) {
        Prompt::MsgBox(QStringLiteral("Open Facilitator or Combined model to delete a global alternative"), Prompt::vbOKOnly,
                       QString(), promptParent());
        calcTotals(0);
        return;
    }
    // With the ideal in the grid, row 2 belongs to it; mnuDataEditSort_Click moves "A0" back there
    // after sorting.
    if (row == 2 && mIdealAltInDataGrid) {
        Prompt::MsgBox(QStringLiteral("To disable Ideal use Tools | Options menu"), Prompt::vbOKOnly, QString(), promptParent());
        Guards::Quietly("mnuDataEditDeleteAlternative_Click focus", [&] { g.setFocus(); });
        return;
    }
    if (!quiet &&
        Prompt::MsgBox(QStringLiteral("This will delete the alternative (") + name.left(8) +
                           QStringLiteral(") from the data grid as well as the hierarchy.  Do you really want to delete this Alternative?"),
                       Prompt::vbOKCancel, QStringLiteral("Proceed?"), promptParent()) != Prompt::vbOK)
        return;
    // The copy comes after the last question and before the first removal, so declining or failing
    // here costs nothing.
    if (!fcnRevertCopyFirst(QStringLiteral("Before deleting alternative"))) return;

    // The key is read now because the row is gone before the later steps that need it.
    const QString AID = g.TextMatrix(row, mposAID).trimmed();
    if (mcAltsGlobal.Exists(AID)) mcAltsGlobal.Remove(AID);
    bool numbered = false;
    // "A12" gives 12. A key whose tail is no number leaves numbered false, and the steps that
    // match by number are skipped.
    const int number = AID.mid(1).toInt(&numbered);
    StructuringPanes *panes = StructuringPanes::of(*this);
    if (numbered && panes && number == panes->gCurrentAltNum) {
        auto &PCitem = panes->PCitem;
        // Entry 0 is kept. With three entries, i runs 3, 2 and deletes entries 2 and 1; the resize
        // then drops their slots.
        for (size_t i = PCitem.size(); i > 1; --i) delete PCitem[i - 1].data();
        if (PCitem.size() > 1) PCitem.resize(1);
    }
    bool hadValues = false;
    // Positions count from 1, and the loop runs backwards so that a removal does not shift the
    // items still to be visited.
    for (int i = mcAltsValues.Count(); i >= 1; --i) {
        if (mcAltsValues.Item(i).AID.compare(AID, Qt::CaseInsensitive) != 0) continue;
        mcAltsValues.Remove(i);
        hadValues = true;
    }
    // The AID is the program's own key from the grid, bound as a value.
    if (hadValues && mAdoCn) DataGridWrites::removeAlternativeValues(*this, AID);
    // User column data is keyed by participant, alternative and column run together: "0", "A3" and
    // "U2" make "0A3U2".
    const QString pid = QString::number(mPID);
    for (const clsGridColumn &def : mcGridColsDefs)
        if (def.UserDefined && mcUDColsData.Exists(pid + AID + def.ColumnKey)) mcUDColsData.Remove(pid + AID + def.ColumnKey);
    if (mAdoCn) DataGridWrites::removeAlternativeDocument(*this, AID);
    g.RemoveItem(row);
    // Rows below the deleted one have moved up, so a row number kept from before would now name
    // another alternative.
    forgetDataUndo(*this);
    subRenumberIndexColumn();
    subActiveAlternativeDelete(AID);
    subTVrefresh();
    mAltDataChanged = true;
    if (numbered) {
        for (int i = mcProCons.Count(); i >= 1; --i)
            if (mcProCons.Item(i).PC4A == number) mcProCons.Remove(i);
    }
    // The flag is cleared even when the right-hand tree is hidden; only the refill depends on the
    // tree being visible.
    mAllProConsLoaded = false;
    if (vsElTvRightPCs && vsElTvRightPCs->isVisible()) subFillAllProsCons();
    setModelChangedFlags();
    SetMainToolbar(QStringLiteral("ALTSDATA"));
    calcTotals(0);
}

// Index is added to an ascending sort constant, so 0 sorts upwards and 1 picks the descending
// constant that follows it. The grid is sorted first, and the model's order is then rebuilt from
// the rows.
void frmMain::mnuDataEditSort_Click(int Index) {
    const int n = mcAltsGlobal.Count();
    if (n < 2) return;
    FlexGrid &g = *dataGridView()->flxData;
    const int col = g.Col();
    const clsGridColumn *def = mcGridColsDefs.Find(g.ColKey(col));
    const bool userDefined = def && def->UserDefined;
    // The n alternatives fill rows 2 to n + 1, so five of them end at row 6. A blank row below
    // stays out of the sort.
    const int last = std::min(n + 1, g.Rows() - 1);
    mNotSaved = true;

    int k = flexSortStringAscending;
    if (col == mposAID || col == mposCosts) k = flexSortNumericAscending;
    else if (col == mposAlts || col == mposTotals) k = flexSortStringNoCaseAscending;
    else if (userDefined) {
        const clsUDColDefs *ud = mcUDColsDefs.Find(def->ColumnKey);
        const int type = ud ? ud->UDColDataType : 0;
        // Any other type, or a missing definition, gives 0: the rows are not sorted, but the steps
        // after the sort still run.
        k = type == 8 ? flexSortGenericAscending : (type >= 2 && type <= 5) ? flexSortNumericAscending : 0;
    } else if (col > mposUDCol) {
        const int type = formulaType(*this, g.ColKey(col));
        k = (type == 1 || type == 2 || type == 3 || type == 5) ? flexSortNumericAscending : flexSortStringAscending;
    }
    if (k != 0) {
        if (col == mposAID) {
            // Sorted on the keys' numbers: "A12" after "A9".
            const bool redraw = g.Redraw();
            // Redrawing is off while the keys stand without their letter. The earlier state is
            // restored afterwards, not simply switched on.
            g.setRedraw(false);
            for (int r = 2; r <= last && !g.TextMatrix(r, mposAID).isEmpty(); ++r)
                g.setTextMatrix(r, mposAID, g.TextMatrix(r, mposAID).mid(1));
            g.SortRows(2, last, col, k + Index);
            for (int r = 2; r <= last && !g.TextMatrix(r, mposAID).isEmpty(); ++r)
                g.setTextMatrix(r, mposAID, QStringLiteral("A") + g.TextMatrix(r, mposAID));
            g.setRedraw(redraw);
        } else {
            g.SortRows(2, last, col, k + Index);
        }
        forgetDataUndo(*this);
    }
    if (col == mposTotals) {
        bool warned = false;
        // Totals are compared as displayed, so 0.1234 and 0.1231 tie when both show as 0.12. The
        // first tie found ends both loops, which gives one message at most.
        for (int i = 2; i < g.Rows() && !warned; ++i)
            for (int j = i + 1; j < g.Rows(); ++j) {
                if (g.TextMatrix(j, mposTotals).isEmpty()) continue;
                if (float(Globals::fcnToDouble(g.TextMatrix(i, mposTotals))) !=
                    float(Globals::fcnToDouble(g.TextMatrix(j, mposTotals))))
                    continue;
                Prompt::MsgBox(QStringLiteral("There are at least two alternatives with the same Total values displayed. You "
                                              "might want to increase the number of decimal places displayed and sort again."),
                               Prompt::vbOKOnly, QString(), promptParent());
                warned = true;
                break;
            }
        // Slot kk holds the total of row kk + 1 and slot 0 stays unused. With n = 3 there are five
        // slots, and kk stops at 4 at the latest.
        gDataGridTotals.assign(size_t(n + 2), 0.0);
        for (int kk = 1; kk <= n + 1 && kk + 1 < g.Rows() && !g.TextMatrix(kk + 1, mposAID).isEmpty(); ++kk)
            gDataGridTotals[size_t(kk)] = Globals::fcnToDouble(g.TextMatrix(kk + 1, mposTotals));
    }
    if (mIdealAltInDataGrid) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, mposAID) == QLatin1String("A0")) {
                if (r != 2) g.setRowPosition(r, 2);
                break;
            }
    }
    {
        // Going to row 3 and back makes the current row really change even if it was 2 already.
        // The flag makes flxData_EnterCell return early on both moves.
        FlagGuard<bool> quiet(mIEDataEnter, true);
        if (g.Rows() > 3) g.setRow(3);
        g.setRow(2);
    }
    mIEDataEnter = false;
    // The new order is gathered in a separate collection because alt points into mcAltsGlobal,
    // which must stay intact until the loop ends. A key met twice is added once.
    cAltsGlobal ordered;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, mposAID);
        if (AID.isEmpty()) break;
        if (gProcess().gShowGlobalAltIDs && AID == QLatin1String("A0")) continue;
        if (const AltGlobal *alt = mcAltsGlobal.Find(AID); alt && !ordered.Exists(AID)) ordered.Add(*alt, AID);
    }
    mcAltsGlobal = ordered;
    subRenumberIndexColumn();
    pCoverOn(false);
    g.setVisible(true);
}

void frmMain::mnuDataEditExtractToHierarchy_Click() {
    FlexGrid &g = *dataGridView()->flxData;
    int marked = 0;
    // Counting stops at the second mark, since two are enough, or at the first row without a key.
    for (int r = 2; r < g.Rows() && marked < 2; ++r) {
        if (g.TextMatrix(r, mposAID).isEmpty()) break;
        if (g.Cell(flexcpChecked, r, mposAlts).toInt() == flexChecked) ++marked;
    }
    if (marked < 2) {
        Prompt::MsgBox(QStringLiteral("select two or more rows before proceeding."), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), promptParent());
        return;
    }
    if (mShowAlternativesOrChildren == 2) mnuViewAltsOrChildren_Click();
    mNeedsReExtraction = true;
    ReplaceAltsFromDataGrid(true);
    // Declined, the command stays on the data grid.
    const bool declined = mExtractDeclined;
    // The answer is copied and reset at once, so that a refusal does not carry over to the next
    // extraction.
    mExtractDeclined = false;
    Guards::Quietly("mnuDataEditExtractToHierarchy_Click", [&] {
        if (!declined) {
            Tabs::setCurrentTab(*this, 0);
            if (mtv) mtv->setFocus();
        }
        subTVrefresh();
        if (mtv) {
            // The node is looked up after the refresh, so the selection is made in the refreshed
            // tree. This also happens when the extraction was declined.
            const TreeNode goal = TreeSupport::treeNode(*this, QStringLiteral("N1"));
            if (!goal.isNull()) {
                mtv->setSelectedItem(goal);
                updatePriorityTxts(goal);
            }
        }
    });
}
