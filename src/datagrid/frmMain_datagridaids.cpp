// Small services of the data grid that its own events, the column commands
// and other areas call: numbering the index column, finding an alternative
// by name, inserting an empty row for a new one, whether a row is selected,
// the leading columns that stay in place, their sizes, the note and document
// markers of the current cell and the colour of a column's cells.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/ProcessState.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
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
// An answer of exactly this character means the input box was cancelled, which keeps it distinct
// from an empty answer.
const QChar kCancel(27);
constexpr int mposAID = 0;   // the alternative's key is always the first column

// Whether the model file holds an information document for an element, by
// its stored rows.
bool hasDocument(frmMain &m, const QString &NID) {
    // Without a key or an open model file the answer is no, and no query is run.
    if (NID.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen()) return false;
    return m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = ?"), {NID}).toInt() > 0;
}

// The information-document marker: on other tabs than the tree view both
// pictures are hidden; there, the one that matches is shown.
void infoIcon(frmMain &m, bool on) {
    // The state is recorded even when there is no toolbar to show it.
    m.mInfoYes = on;
    if (!m.tlbMain) return;
    // The toolbar changes below are the program's own and must not count as the user's.
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    const bool treeView = Tabs::currentTab(m) == 0;
    Tabs::setToolVisible(m, QStringLiteral("ID_PicInfoYes"), treeView && on);
    Tabs::setToolVisible(m, QStringLiteral("ID_PicInfoNo"), treeView && !on);
}

// An empty search text is contained in every name, so an empty answer matches the first row tried.
bool contains(const QString &name, const QString &text) { return name.contains(text, Qt::CaseInsensitive); }

} // namespace

// Alternatives start at grid row 2, so row 2 shows 1 and, with three alternatives, row 4 shows 3.
// Row 1 is blanked, and rows after the last alternative are left alone. Nothing is renumbered
// while the global alternative IDs are shown.
void frmMain::subRenumberIndexColumn() {
    if (gProcess().gShowGlobalAltIDs) return;
    FlexGrid &g = *view(*this).flxData;
    if (mposIndex >= g.Cols() || g.Rows() < 2) return;
    g.setCell(flexcpAlignment, 1, mposIndex, int(flexAlignCenterCenter));
    g.setTextMatrix(1, mposIndex, QString());
    const int n = mcAltsGlobal.Count();
    for (int r = 2; r <= n + 1 && r < g.Rows(); ++r) g.setTextMatrix(r, mposIndex, QString::number(r - 1));
}

void frmMain::mnuDataEditFindAlternative_Click() {
    if (Tabs::currentTab(*this) != 8) return;
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const int r0 = g.Row(), c0 = g.Col();
    // Each turn of this outer loop asks for a text; the inner loop makes the passes over the rows
    // for that text.
    for (;;) {
        if (v.mlastFind.isEmpty()) v.mlastFind = QStringLiteral("AutoMatch");
        frmLongInputBox::HelpContextID() = 850;
        const QString answer = Globals::fcnLongInputBox(QStringLiteral("Find Alternative:"), QString::fromLatin1(kTitle),
                                                        v.mlastFind, 30, false);
        if (answer == QString(kCancel)) return;
        v.mlastFind = answer;

        FlagGuard<bool> finding(v.mFindingAlternative, true);
        g.setCol(mposAlts);
        // The search starts below the current row, so repeating it with the same text goes on to
        // the next match.
        int from = r0 + 1;
        bool restarted = false;
        for (;;) {
            for (int r = from; r < g.Rows(); ++r) {
                // The row becomes current before it is compared. A match therefore needs no
                // further move, and a pass without one ends on the last row, which the test after
                // the loop relies on.
                g.setRow(r);
                if (!contains(g.TextMatrix(r, mposAlts), answer)) continue;
                g.setTopRow(r);
                v.mFindingAlternative = false;
                return;
            }
            if (g.Row() == g.Rows() - 1) {
                if (Prompt::MsgBox(QStringLiteral("Not found. Search from beginning?"), Prompt::vbYesNo,
                                   QString::fromLatin1(kTitle), this) == Prompt::vbYes) {
                    // The second pass covers all the alternatives' rows, including those above the
                    // starting one. If it fails too, the same question is asked again.
                    from = 2;
                    restarted = true;
                    continue;
                }
                // The flag is cleared before the row is moved back, so that move no longer counts
                // as part of the search.
                v.mFindingAlternative = false;
                g.setRow(restarted ? 2 : r0);
                return;
            }
            break;
        }
        if (Prompt::MsgBox(QStringLiteral("Alternative not found. New search?"), Prompt::vbYesNo, QString::fromLatin1(kTitle),
                           this) == Prompt::vbYes)
            continue;
        v.mFindingAlternative = false;
        g.setRow(r0);
        g.setCol(c0);
        return;
    }
}

void frmMain::mnuDataEditInsertAlternative_Click() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    v.mNewAltRowPending = true;
    // The program's own moves below must not take the pending row away again.
    FlagGuard<bool> adding(v.mAddingDataRow, true);
    const int n = mcAltsGlobal.Count();
    // Without alternatives no row is added: the row at 2, if the grid has one, serves as the empty
    // row.
    if (n == 0) {
        if (g.Rows() > 2 && mposAlts < g.Cols()) {
            g.Select(2, mposAlts);
            g.ShowCell(2, mposAlts);
        }
        return;
    }
    const int r = g.Row();
    // Only rows 2 to n + 1 hold alternatives, and the new row goes in directly above one of them.
    if (r < 2 || r > n + 1) return;
    g.Select(r, mposAlts);
    g.setRows(g.Rows() + 1);
    // The row is appended at the end and then moved. With five rows and row 3 current, the new row
    // 5 moves to 3 and the old row 3 becomes row 4.
    g.setRowPosition(g.Rows() - 1, r);
    g.Select(r, mposAlts);
    // Row r + 1 is now the alternative that was current, so the new row follows its height.
    g.setRowHeight(r, g.RowHeight(r + 1) + 10);
    if (!mDataGridFontName.isEmpty()) g.setCell(flexcpFontName, r, 0, r, g.Cols() - 1, mDataGridFontName);
    if (mDataGridFontsize > 0) g.setCell(flexcpFontSize, r, 0, r, g.Cols() - 1, double(mDataGridFontsize));
}

// Selected here means that the check box in the name column is ticked, not that the grid
// highlights the row. A position outside the grid counts as not selected.
bool frmMain::AltIsSelected(qint16 row) {
    const FlexGrid &g = *view(*this).flxData;
    if (row < 0 || row >= g.Rows() || mposAlts >= g.Cols()) return false;
    return g.Cell(flexcpChecked, row, mposAlts).toInt() == flexChecked;
}

void frmMain::subSetDataGridSelectionMode() {
    FlexGrid &g = *view(*this).flxData;
    const int col = g.Col();
    // When the current column is the key or index column, no column is fixed. The frozen count
    // below makes up the difference: with mposUDCol at 4 the split is 2 fixed and 3 frozen, or 0
    // and 5, so columns 0 to 4 stay in place either way.
    const int fixed = col == mposAID || col == mposIndex ? 0 : gProcess().gShowGlobalAltIDs ? 1 : 2;
    const int left = g.LeftCol();
    g.setFixedCols(std::min(fixed, g.Cols()));
    g.setFrozenCols(std::max(0, mposUDCol + 1 - fixed));
    // The scrolling columns stay where they were.
    if (left > mposUDCol && left < g.Cols()) g.setLeftCol(left);
}

void frmMain::subAutoSizeDataGridColumns(const QList<int> &cols) {
    FlexGrid &g = *view(*this).flxData;
    const FlexAutoSizeMode mode = g.AutoSizeMode();
    g.setAutoSizeMode(flexAutoSizeColWidth);
    // The guard puts the sizing mode back on every way out, an exception included.
    auto restore = qScopeGuard([&] { g.setAutoSizeMode(mode); });
    for (const int c : cols) {
        if (c < 0 || c >= g.Cols()) continue;
        // Columns whose display is switched off are passed over, so that sizing does not give them
        // a width. The key column counts as shown at mShowNoneAidOrIndex 1, the index column at 2,
        // and neither at any other value.
        if (c == mposTotals && Tabs::toolState(*this, QStringLiteral("ID_ViewDataTotalCost_1")) != 1) continue;
        if (c == mposCosts && Tabs::toolState(*this, QStringLiteral("ID_ViewDataTotalCost_2")) != 1) continue;
        if (c == mposAID && mShowNoneAidOrIndex != 1) continue;
        if (c == mposIndex && mShowNoneAidOrIndex != 2) continue;
        g.AutoSize(c, c, false, 20);
    }
}

void frmMain::subSetDataCellIcons() {
    FlexGrid &g = *view(*this).flxData;
    const int row = g.Row(), col = g.Col();
    if (row < 0 || col < 0) return;
    const QString AID = g.TextMatrix(row, 0);
    // Objective columns follow mposUDCol and are counted from 1, as in mDataGridColNIDs: with
    // mposUDCol at 4, column 6 is objective 2.
    const int k = col - mposUDCol;
    if (col == mposAlts) {
        bool doc = false;
        // A query that fails leaves the marker at no document, and the note is still looked up.
        Guards::Quietly("subSetDataCellIcons", [&] { doc = hasDocument(*this, AID); });
        infoIcon(*this, doc);
        // An alternative's own note is stored under its key followed by N1, for example A3N1.
        const AltPrty *p = AID.isEmpty() ? nullptr : mcAltsPrty.Find(AID + QStringLiteral("N1"));
        NoteIcon(p && !p->Note.isEmpty());
        mNoteYes = p && !p->Note.isEmpty();
    } else if (k >= 1 && k < int(mDataGridColNIDs.size())) {
        const QString WRT = mDataGridColNIDs[size_t(k)];
        bool doc = false;
        // The document belongs to the objective alone, so it is the same in every row, whereas the
        // note below belongs to the pair of alternative and objective.
        Guards::Quietly("subSetDataCellIcons", [&] { doc = hasDocument(*this, WRT); });
        infoIcon(*this, doc);
        const AltData *d = AID.isEmpty() ? nullptr : mcAltsData.Find(AID + WRT);
        NoteIcon(d && !d->Note.isEmpty());
        mNoteYes = d && !d->Note.isEmpty();
    } else {
        infoIcon(*this, false);
        Tabs::setToolEnabled(*this, QStringLiteral("ID_PicInfoNo"), false);
    }
}

void frmMain::subColourDataGridColumn(bool on, qint16 col) {
    FlexGrid &g = *view(*this).flxData;
    const int n = mcAltsGlobal.Count();
    if (col < 0 || col >= g.Cols() || n < 1) return;
    const QColor colour = on ? veryLightGreen() : QApplication::palette().color(QPalette::Base);
    // The range covers the alternatives' rows and stops at the grid's last row: four alternatives
    // give rows 2 to 5, and the two rows above keep their colour.
    g.setCell(flexcpBackColor, 2, col, std::min(n + 1, g.Rows() - 1), col, colour);
}
