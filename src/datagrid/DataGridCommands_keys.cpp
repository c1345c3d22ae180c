// Keys pressed on the data grid outside its editor, leaving a cell, setting
// a DIRECT or RATINGS value by dragging across its cell, and the scroll tip.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "model/ops/DataGridWrites.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "model/ops/DataGridEdits.h"

#include <QGuiApplication>
#include <cmath>

using namespace DataGridSupport;

namespace {

// Turns keyboard and mouse events on the data grid into edits of the model, the database and the
// cells' text and bars. A drag passes through several handlers: the press stores mDataMouseDownX,
// flxData_MouseMove draws a provisional value and raises mDataValueDragged, and flxData_MouseUp
// stores the value and recalculates. flxData_LeaveCell clears the press position, so code that
// moves the current cell itself first raises mAddingDataRow to keep that handler idle. Grid rows 0
// and 1 are headings, so alternative n sits in row n + 1.
bool hourglassShowing() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// The covering objective of a grid column; empty for other columns.
QString columnWRT(const ModelContext &m, int col) {
    // Entry 0 of mDataGridColNIDs is not used for a column. With mposUDCol at 6 and four entries,
    // columns 7 to 9 give entries 1 to 3 and column 10 gives an empty string.
    const int k = col - m.mposUDCol;
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
}

bool isProtected(const ModelContext &m, const QString &WRT) {
    const NodeDefs *d = WRT.isEmpty() ? nullptr : m.mcNodeDefs.Find(WRT);
    return d && d->ProtectedJudgments;
}

// Drags nearer the column's left edge than this set no value.
constexpr int kDragEdgeTwips = 5;

void scrollIntoView(DataGridHost &w, FlexGrid &g) {
    if (g.Row() < 0 || g.Col() < 0 || g.ColIsVisible(g.Col())) return;
    // flxData_AfterScroll, when it finds this flag raised, lowers it and leaves the map indicators
    // alone.
    w.setIEDGScroll(true);
    g.ShowCell(g.Row(), g.Col());
}

} // namespace

// Shift must equal 2, so Ctrl+C and Ctrl+V work only without other modifiers. What Delete does
// depends on the column: a datum is cleared here, an alternative goes to its own command, and the
// cost, MID and user columns go through the edit handler.
void DataGridCommands::flxData_KeyDown(int &KeyCode, int Shift) {
    if (hourglassShowing()) return;
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int Col = g.Col(), Row = g.Row();
    const bool ctrl = Shift == 2;
    if (KeyCode == Qt::Key_Delete && Col > m.mposUDCol) {
        const QString WRT = columnWRT(m, Col);
        const bool frozen = isProtected(m, WRT);
        // A protected objective or the combined view needs the host's consent before anything is
        // cleared.
        if ((frozen || m.mIsCombinedChecked) && !w.fcnAllowDataEntryInCombined(frozen)) return;
        const int type = WRT.isEmpty() ? 0 : formulaType(m, WRT);
        if (type < 1 || type > 5 || Row < 0) return;
        const QString AID = g.TextMatrix(Row, 0);
        if (!AID.isEmpty()) {
            const auto mine = ownEdit();   // the cell is cleared below
            DataGridEdits::clearTypedCell(m, AID, WRT);
            Guards::Quietly("flxData_KeyDown: delete datum", [&] {
                // Without an open connection the database step is skipped, while the model and the
                // grid are still cleared.
                if (!m.mAdoCn || !m.mAdoCn->isOpen()) return;
                DataGridWrites::clearCell(m, WRT, AID, double(m.mPID));
            });
        }
        g.setTextMatrix(Row, Col, QString());
        g.setCell(flexcpFloodPercent, Row, Col, 0);
        // calcTotals takes the alternative's number, not the grid row: row 5 is alternative 4.
        if (w.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) == 1) calcTotals(Row - 1);
        w.setStatusBarCaption(QString());
    } else if (KeyCode == Qt::Key_Delete && Col == m.mposAlts) {
        mnuDataEditDeleteAlternative_Click(false);
    } else if (KeyCode == Qt::Key_Delete && (Col == m.mposCosts || Col == m.mposMID || (Col > m.mposCosts && Col <= m.mposUDCol))) {
        if (!m.mFacilitator || Row < 0) return;
        g.setTextMatrix(Row, Col, QString());
        // The emptied cell takes the same path as one emptied in the editor, so the change is
        // stored there.
        flxData_AfterEdit(Row, Col);
    } else if (ctrl && KeyCode == Qt::Key_C && Col > m.mposUDCol) {
        subDataCellCopyPaste(QStringLiteral("Copy"));
    } else if (ctrl && KeyCode == Qt::Key_V && Col > m.mposUDCol) {
        subDataCellCopyPaste(QStringLiteral("Paste"));
    } else if (KeyCode == Qt::Key_Down || KeyCode == Qt::Key_Up) {
        v.mDataArrowKey = true;
    }
}

void DataGridCommands::flxData_KeyUp(int &KeyCode, int) {
    DataGridView &v = view();
    if (v.mFindingAlternative) return;
    FlexGrid &g = *v.flxData;
    const bool downOrEnter = KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter || KeyCode == Qt::Key_Down;
    // After a name has just been added, Enter or Down moves on without asking. On the last row of
    // any other visit the user is asked before a row is appended.
    if (downOrEnter && g.Col() == m.mposAlts && v.mAltJustAdded) {
        {
            FlagGuard<bool> adding(v.mAddingDataRow, true);
            // The row must exist before it becomes current: with 8 rows and row 7 current, the
            // grid grows to 9 and row 8 is selected.
            if (g.Row() == g.Rows() - 1) g.setRows(g.Rows() + 1);
            g.setRow(g.Row() + 1);
        }
        w.setIEDGScroll(true);
        v.mAltJustAdded = false;
    } else if (downOrEnter && g.Col() == m.mposAlts && g.Row() == g.Rows() - 1) {
        if (Prompt::MsgBox(QStringLiteral("Add row?"), Prompt::vbQuestion | Prompt::vbYesNo, QStringLiteral("Quorvane"), w.promptParent()) !=
            Prompt::vbYes)
            return;
        g.setRows(g.Rows() + 1);
    }
    if (g.Col() < 0) return;
    subSetDataGridSelectionMode();
    // The flag raised above asks for the new cell to be brought into view, and it is lowered
    // afterwards whether or not anything scrolled.
    if (w.mIEDGScroll()) scrollIntoView(w, g);
    w.setIEDGScroll(false);
    subSetDataCellIcons();
}

void DataGridCommands::flxData_LeaveCell() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    if (m.mIEDataEnter || v.mAddingDataRow || g.Col() < 0) return;
    v.mDataMouseDownX = 0;
    const int row = g.Row();
    // A new row left without a name is dropped. The method then returns, because the row number no
    // longer denotes the row that was left.
    if (v.mNewAltRowPending && row >= 0 && g.TextMatrix(row, m.mposAlts).trimmed().isEmpty()) {
        FlagGuard<bool> adding(v.mAddingDataRow, true);
        g.RemoveItem(row);
        v.mNewAltRowPending = false;
        return;
    }
    // flxData_BeforeEdit takes the check off a name while it is edited; it is put back here if the
    // alternative still belongs to the selection.
    if (v.mRestoreSelectedCheck && !v.cSelectedAlts.isEmpty() && row >= 0 &&
        v.cSelectedAlts.Exists(g.TextMatrix(row, 0))) {
        g.setCell(flexcpChecked, row, m.mposAlts, int(flexChecked));
        g.setCell(flexcpBackColor, row, m.mposAlts, skyBlue2());
        v.mRestoreSelectedCheck = false;
    }
}

void DataGridCommands::flxData_MouseMove(int Button, int, double X, double) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    if (v.mDataMouseBlocked || m.mCallFromDoEvents || m.mIsCombinedChecked) return;
    // A press position of 0 means no drag is under way. Travel of up to 15 is taken for a click: a
    // press at 300 starts a drag at 316, not at 315. The pointer must also stay on the row
    // recorded in mDataPriorRow.
    if (Button != 1 || v.mDataMouseDownX == 0 || std::abs(X - v.mDataMouseDownX) <= 15 || g.MouseRow() != v.mDataPriorRow)
        return;
    const int row = g.MouseRow(), col = g.Col();
    const QString WRT = columnWRT(m, col);
    if (WRT.isEmpty() || isProtected(m, WRT)) return;
    if (row < 2 || row > m.mcAltsGlobal.Count() + 1) return;
    const int type = formulaType(m, WRT);
    if (type != 3 && type != 4) return;
    if (g.Row() != row) {
        // Without this flag, leaving the old cell would reset mDataMouseDownX and end the drag.
        FlagGuard<bool> adding(v.mAddingDataRow, true);
        g.setRow(row);
    }
    const double left = g.ColPos(col), width = g.ColWidth(col);
    if (width <= 0) return;
    if (X - left <= kDragEdgeTwips) {
        g.setCell(flexcpFloodPercent, row, col, 0);
        return;
    }
    // With the column at 1000 and 800 wide, X = 1500 gives 62.5, which becomes 62, and the text
    // shows 0.62 formatted. A pointer beyond the right edge gives 100.
    const double p = std::nearbyint(qBound(0.0, (X - left) / width * 100.0, 100.0));   // halves to the even one
    g.setCell(flexcpFloodColor, row, col, activeBorder());
    g.setCell(flexcpFloodPercent, row, col, p);
    g.setTextMatrix(row, col, fmt(m, p / 100.0));
    v.mDataValueDragged = true;
}

void DataGridCommands::flxData_MouseUp(int Button, int, double, double) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    if (v.mDataMouseBlocked || g.Col() < 0) return;
    v.mDataMouseDownX = 0;
    const int row = g.Row(), col = g.Col();
    const QString WRT = columnWRT(m, col);
    // The protection and combined-view checks are not repeated, since mDataValueDragged is raised
    // only after flxData_MouseMove has passed them.
    if (Button == 1 && v.mDataValueDragged && row >= 2 && row <= m.mcAltsGlobal.Count() + 1 && !WRT.isEmpty()) {
        const int type = formulaType(m, WRT);
        if (type == 3 || type == 4) {
            const auto mine = ownEdit();   // the cell shows the dragged value
            // The value is read from the bar, which holds a whole percentage: a bar of 62 gives
            // 0.62, whatever the text says.
            const QString text = fmt(m, g.Cell(flexcpFloodPercent, row, col).toDouble() / 100.0);
            g.setTextMatrix(row, col, text);
            const QString AID = g.TextMatrix(row, 0);
            if (!AID.isEmpty()) {
                DataGridEdits::enterAlternativeDatum(m, AID, WRT, text);
            }
            // The order matters: the datum is stored first, the objective's values are derived
            // from the data, and the totals are computed last.
            m.windowHooks().subDataToValuesViaFormulas(WRT);
            calcTotals(row - 1);
        }
    } else if (Button == 2 && w.mButton() == 2 && v.mDataLastCol >= 0 && v.mDataLastCol < g.Cols()) {
        g.setCol(v.mDataLastCol);
    }
    // Lowered on every release that gets this far, so that a later click cannot store an old drag
    // again.
    v.mDataValueDragged = false;
    subSetDataGridSelectionMode();
    scrollIntoView(w, g);
    subSetDataCellIcons();
}

QString DataGridCommands::flxData_ShowScrollTip(int Row) {
    FlexGrid &g = *view().flxData;
    const int n = Row - 1;
    // Numbers from 0 up get a leading space and negative ones do not: row 5 gives " 4) " before
    // the name, row 0 gives "-1) ".
    const QString number = n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
    const QString name = Row >= 0 && Row < g.Rows() ? g.TextMatrix(Row, m.mposAlts).trimmed() : QString();
    const QString tip = number + QStringLiteral(") ") + name;
    g.setScrollTipText(tip);
    return tip;
}
