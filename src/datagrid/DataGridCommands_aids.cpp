// Small services of the data grid that its own events, the column commands
// and other areas call: numbering the index column, finding an alternative
// by name, inserting an empty row for a new one, whether a row is selected,
// the leading columns that stay in place, their sizes, the note and document
// markers of the current cell and the colour of a column's cells.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QApplication>
#include <QPalette>
#include <QScopeGuard>

using namespace DataGridSupport;

namespace {
const char *const kTitle = "Quorvane";
// An answer equal to this single character means the input box was cancelled, so an empty answer
// still counts as a search text.
const QChar kCancel(27);
constexpr int mposAID = 0;   // the alternative's key is always the first column

// Whether the model file holds an information document for an element, by
// its stored rows.
bool hasDocument(ModelContext &m, const QString &NID) {
    // An empty key or a closed connection counts as "no document", without a query.
    if (NID.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen()) return false;
    return m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = ?"), {NID}).toInt() > 0;
}

// The information-document marker: on other tabs than the tree view both
// pictures are hidden; there, the one that matches is shown.
void infoIcon(ModelContext &m, DataGridHost &w, bool on) {
    // Recorded before the toolbar test, so the model knows the answer even when there is no
    // toolbar to show it.
    m.mInfoYes = on;
    if (!w.tlbMain()) return;
    // The pictures change by program here, so the flag for a user's change is held false
    // meanwhile.
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    const bool treeView = w.currentTab() == 0;
    w.setToolVisible(QStringLiteral("ID_PicInfoYes"), treeView && on);
    w.setToolVisible(QStringLiteral("ID_PicInfoNo"), treeView && !on);
}

// Matches any part of the name in either case: "plan" is found in "Floor Plan B". An empty text
// matches every name.
bool contains(const QString &name, const QString &text) { return name.contains(text, Qt::CaseInsensitive); }

} // namespace

void DataGridCommands::subRenumberIndexColumn() {
    if (gProcess().gShowGlobalAltIDs) return;
    FlexGrid &g = *view().flxData;
    // Row 1 is the heading of this column, so a grid without rows below it, or without the column,
    // is left alone.
    if (m.mposIndex >= g.Cols() || g.Rows() < 2) return;
    g.setCell(flexcpAlignment, 1, m.mposIndex, int(flexAlignCenterCenter));
    g.setTextMatrix(1, m.mposIndex, QString());
    const int n = m.mcAltsGlobal.Count();
    // Alternatives start at row 2, so row r gets number r - 1: with three alternatives, rows 2, 3
    // and 4 get 1, 2 and 3. The second bound protects a grid that has fewer rows than the model
    // has alternatives.
    for (int r = 2; r <= n + 1 && r < g.Rows(); ++r) g.setTextMatrix(r, m.mposIndex, QString::number(r - 1));
}

// The outer loop asks for a text, the inner one scans the name column downwards and may run again
// from the first alternative. A match leaves the cursor on its row, scrolled to the top.
void DataGridCommands::mnuDataEditFindAlternative_Click() {
    if (w.currentTab() != 8) return;
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int r0 = g.Row(), c0 = g.Col();
    for (;;) {
        if (v.mlastFind.isEmpty()) v.mlastFind = QStringLiteral("AutoMatch");
        frmLongInputBox::HelpContextID() = 850;
        const QString answer = Globals::fcnLongInputBox(QStringLiteral("Find Alternative:"), QString::fromLatin1(kTitle),
                                                        v.mlastFind, 30, false);
        // Cancelling leaves the cursor and the remembered text as they were.
        if (answer == QString(kCancel)) return;
        v.mlastFind = answer;

        // While this flag is set, flxData_EnterCell returns at once, so the rows passed by the
        // search do not switch tools, panes and tree.
        FlagGuard<bool> finding(v.mFindingAlternative, true);
        g.setCol(m.mposAlts);
        // Starting below the current row makes a repeated search go on to the next match.
        int from = r0 + 1;
        bool restarted = false;
        for (;;) {
            for (int r = from; r < g.Rows(); ++r) {
                // The cursor moves with the scan, also over rows that don't match. After a full
                // pass it stands on the last row, which is what the test after the loop looks for.
                g.setRow(r);
                if (!contains(g.TextMatrix(r, m.mposAlts), answer)) continue;
                g.setTopRow(r);
                v.mFindingAlternative = false;
                return;
            }
            if (g.Row() == g.Rows() - 1) {
                if (Prompt::MsgBox(QStringLiteral("Not found. Search from beginning?"), Prompt::vbYesNo,
                                   QString::fromLatin1(kTitle), w.promptParent()) == Prompt::vbYes) {
                    // Rows 0 and 1 hold headings, so the second pass begins at row 2.
                    from = 2;
                    restarted = true;
                    continue;
                }
                // Cleared before the cursor is put back, so that entering this row gets the normal
                // cell handling.
                v.mFindingAlternative = false;
                g.setRow(restarted ? 2 : r0);
                return;
            }
            break;
        }
        if (Prompt::MsgBox(QStringLiteral("Alternative not found. New search?"), Prompt::vbYesNo, QString::fromLatin1(kTitle),
                           w.promptParent()) == Prompt::vbYes)
            continue;
        v.mFindingAlternative = false;
        g.setRow(r0);
        g.setCol(c0);
        return;
    }
}

// Opens an empty row above the current alternative. The model gets no new alternative here; the
// pending flag lets the delete command take the row out again without a question.
void DataGridCommands::mnuDataEditInsertAlternative_Click() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    v.mNewAltRowPending = true;
    // The program's own moves below must not take the pending row away again.
    FlagGuard<bool> adding(v.mAddingDataRow, true);
    const int n = m.mcAltsGlobal.Count();
    // With no alternatives yet, no row is added: the cursor goes to the name cell of row 2 if the
    // grid has one.
    if (n == 0) {
        if (g.Rows() > 2 && m.mposAlts < g.Cols()) {
            g.Select(2, m.mposAlts);
            g.ShowCell(2, m.mposAlts);
        }
        return;
    }
    const int r = g.Row();
    if (r < 2 || r > n + 1) return;
    g.Select(r, m.mposAlts);
    g.setRows(g.Rows() + 1);
    // The row is appended at the end and then moved to r, which pushes the old row r down. With
    // three alternatives and the cursor on row 3, the new row 5 becomes row 3 and the old rows 3
    // and 4 become 4 and 5.
    g.setRowPosition(g.Rows() - 1, r);
    g.Select(r, m.mposAlts);
    // Row r + 1 is the alternative that was just pushed down; its height is the measure for the
    // new row.
    g.setRowHeight(r, g.RowHeight(r + 1) + 10);
    // The new row takes the model's font over its full width; an empty name or a size of 0 leaves
    // the grid's own setting.
    if (!m.mDataGridFontName.isEmpty()) g.setCell(flexcpFontName, r, 0, r, g.Cols() - 1, m.mDataGridFontName);
    if (m.mDataGridFontsize > 0) g.setCell(flexcpFontSize, r, 0, r, g.Cols() - 1, double(m.mDataGridFontsize));
}

// "Selected" means the check box in the name column, not the grid's cursor. A row or name column
// outside the grid gives false.
bool DataGridCommands::AltIsSelected(qint16 row) {
    const FlexGrid &g = *view().flxData;
    if (row < 0 || row >= g.Rows() || m.mposAlts >= g.Cols()) return false;
    return g.Cell(flexcpChecked, row, m.mposAlts).toInt() == flexChecked;
}

void DataGridCommands::subSetDataGridSelectionMode() {
    FlexGrid &g = *view().flxData;
    const int col = g.Col();
    // Fixed columns can't hold the cursor in a flex grid, so none are fixed while it is in the key
    // or index column.
    const int fixed = col == mposAID || col == m.mposIndex ? 0 : gProcess().gShowGlobalAltIDs ? 1 : 2;
    // Read first, because changing the fixed and frozen columns can scroll the grid.
    const int left = g.LeftCol();
    g.setFixedCols(std::min(fixed, g.Cols()));
    // Frozen columns make up the rest, so that columns 0 to mposUDCol stay in place together. With
    // mposUDCol at 5, two fixed columns leave four frozen, and no fixed ones leave six.
    g.setFrozenCols(std::max(0, m.mposUDCol + 1 - fixed));
    // The scrolling columns stay where they were.
    if (left > m.mposUDCol && left < g.Cols()) g.setLeftCol(left);
}

void DataGridCommands::subAutoSizeDataGridColumns(const QList<int> &cols) {
    FlexGrid &g = *view().flxData;
    const FlexAutoSizeMode mode = g.AutoSizeMode();
    g.setAutoSizeMode(flexAutoSizeColWidth);
    // The caller's sizing mode comes back on every way out of the function.
    auto restore = qScopeGuard([&] { g.setAutoSizeMode(mode); });
    for (const int c : cols) {
        if (c < 0 || c >= g.Cols()) continue;
        // The totals and costs columns are sized while their view tools are on; otherwise their
        // widths stay untouched.
        if (c == m.mposTotals && w.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) != 1) continue;
        if (c == m.mposCosts && w.toolState(QStringLiteral("ID_ViewDataTotalCost_2")) != 1) continue;
        // Value 1 lets the key column be sized and value 2 the index column, so at most one of the
        // two is.
        if (c == mposAID && m.mShowNoneAidOrIndex != 1) continue;
        if (c == m.mposIndex && m.mShowNoneAidOrIndex != 2) continue;
        g.AutoSize(c, c, false, 20);
    }
}

void DataGridCommands::subSetDataCellIcons() {
    FlexGrid &g = *view().flxData;
    const int row = g.Row(), col = g.Col();
    if (row < 0 || col < 0) return;
    const QString AID = g.TextMatrix(row, 0);
    // Objective columns count from 1: the column right after mposUDCol has k = 1, and entry k of
    // mDataGridColNIDs is its objective.
    const int k = col - m.mposUDCol;
    if (col == m.mposAlts) {
        // Starts as false, so a query that fails shows the marker for "no document".
        bool doc = false;
        Guards::Quietly("subSetDataCellIcons", [&] { doc = hasDocument(m, AID); });
        infoIcon(m, w, doc);
        // The note on an alternative's name is kept under the alternative's key joined with "N1",
        // such as "A3N1".
        const AltPrty *p = AID.isEmpty() ? nullptr : m.mcAltsPrty.Find(AID + QStringLiteral("N1"));
        w.NoteIcon(p && !p->Note.isEmpty());
        w.setNoteYes(p && !p->Note.isEmpty());
    } else if (k >= 1 && k < int(m.mDataGridColNIDs.size())) {
        const QString WRT = m.mDataGridColNIDs[size_t(k)];
        bool doc = false;
        Guards::Quietly("subSetDataCellIcons", [&] { doc = hasDocument(m, WRT); });
        infoIcon(m, w, doc);
        // A cell's record is keyed by alternative and objective: "A3" and "N12" give "A3N12". No
        // record means no note.
        const AltData *d = AID.isEmpty() ? nullptr : m.mcAltsData.Find(AID + WRT);
        w.NoteIcon(d && !d->Note.isEmpty());
        w.setNoteYes(d && !d->Note.isEmpty());
    } else {
        infoIcon(m, w, false);
        w.setToolEnabled(QStringLiteral("ID_PicInfoNo"), false);
    }
}

void DataGridCommands::subColourDataGridColumn(bool on, qint16 col) {
    FlexGrid &g = *view().flxData;
    const int n = m.mcAltsGlobal.Count();
    if (col < 0 || col >= g.Cols() || n < 1) return;
    // Switching off returns to the palette's base colour, so the column follows the current theme.
    const QColor colour = on ? veryLightGreen() : QApplication::palette().color(QPalette::Base);
    // Colours the alternatives' rows but not the headings: three alternatives give rows 2 to 4,
    // cut at the grid's end.
    g.setCell(flexcpBackColor, 2, col, std::min(n + 1, g.Rows() - 1), col, colour);
}
