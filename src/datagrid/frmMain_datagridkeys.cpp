// Keys pressed on the data grid outside its editor, leaving a cell, setting
// a DIRECT or RATINGS value by dragging across its cell, and the scroll tip.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ops/DataGridWrites.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QGuiApplication>
#include <cmath>

using namespace DataGridSupport;

namespace {

// The override cursor is null when none is set, so the pointer is tested before its shape.
bool hourglassShowing() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// The covering objective of a grid column; empty for other columns.
QString columnWRT(const frmMain &m, int col) {
    // Objectives start one column right of mposUDCol, and index 0 of the list is never returned.
    // With mposUDCol at 6, column 8 gives index 2, while column 6 gives an empty string.
    const int k = col - m.mposUDCol;
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
}

// An empty or unknown objective counts as not protected.
bool isProtected(const frmMain &m, const QString &WRT) {
    const NodeDefs *d = WRT.isEmpty() ? nullptr : m.mcNodeDefs.Find(WRT);
    return d && d->ProtectedJudgments;
}

// Drags nearer the column's left edge than this set no value.
constexpr int kDragEdgeTwips = 5;

// Does nothing while the current column is visible; the row's visibility is not tested.
void scrollIntoView(frmMain &m, FlexGrid &g) {
    if (g.Row() < 0 || g.Col() < 0 || g.ColIsVisible(g.Col())) return;
    m.mIEDGScroll = true;
    g.ShowCell(g.Row(), g.Col());
}

} // namespace

// Delete means something different in each column group: it clears a datum, deletes the
// alternative or empties a descriptive cell. Keys are ignored while the wait cursor shows.
void frmMain::flxData_KeyDown(int &KeyCode, int Shift) {
    if (hourglassShowing()) return;
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const int Col = g.Col(), Row = g.Row();
    // Matches Ctrl alone; Ctrl with Shift held as well is not taken as copy or paste.
    const bool ctrl = Shift == 2;
    if (KeyCode == Qt::Key_Delete && Col > mposUDCol) {
        const QString WRT = columnWRT(*this, Col);
        const bool frozen = isProtected(*this, WRT);
        if ((frozen || mIsCombinedChecked) && !fcnAllowDataEntryInCombined(frozen)) return;
        // A column without an objective gets type 0 and so falls out at the range test.
        const int type = WRT.isEmpty() ? 0 : formulaType(*this, WRT);
        if (type < 1 || type > 5 || Row < 0) return;
        const QString AID = g.TextMatrix(Row, 0);
        if (!AID.isEmpty()) {
            // The datum leaves both collections and then the database at once, without waiting for
            // a save. With no open connection the removal in memory still stands.
            if (mcAltsData.Exists(AID + WRT)) mcAltsData.Remove(AID + WRT);
            if (mcAltsValues.Exists(AID + WRT)) mcAltsValues.Remove(AID + WRT);
            Guards::Quietly("flxData_KeyDown: delete datum", [&] {
                if (!mAdoCn || !mAdoCn->isOpen()) return;
                DataGridWrites::clearCell(*this, WRT, AID, double(mPID));
            });
        }
        // The text and the bar are separate cell properties, so both have to be cleared.
        g.setTextMatrix(Row, Col, QString());
        g.setCell(flexcpFloodPercent, Row, Col, 0);
        // Alternatives begin at grid row 2, so row 2 is passed on as alternative 1.
        if (Tabs::toolState(*this, QStringLiteral("ID_ViewDataTotalCost_1")) == 1) calcTotals(Row - 1);
        mNotSaved = mAltDataChanged = mAltValuesChanged = mNeedsReExtraction = true;
        setStatusBarCaption(QString());
    } else if (KeyCode == Qt::Key_Delete && Col == mposAlts) {
        mnuDataEditDeleteAlternative_Click(false);
    } else if (KeyCode == Qt::Key_Delete && (Col == mposCosts || Col == mposMID || (Col > mposCosts && Col <= mposUDCol))) {
        // Only a facilitator may clear these cells. The emptied text goes through
        // flxData_AfterEdit, the same handler an edit in the cell ends in.
        if (!mFacilitator || Row < 0) return;
        g.setTextMatrix(Row, Col, QString());
        flxData_AfterEdit(Row, Col);
    } else if (ctrl && KeyCode == Qt::Key_C && Col > mposUDCol) {
        subDataCellCopyPaste(QStringLiteral("Copy"));
    } else if (ctrl && KeyCode == Qt::Key_V && Col > mposUDCol) {
        subDataCellCopyPaste(QStringLiteral("Paste"));
    } else if (KeyCode == Qt::Key_Down || KeyCode == Qt::Key_Up) {
        v.mDataArrowKey = true;
    }
}

void frmMain::flxData_KeyUp(int &KeyCode, int) {
    DataGridView &v = view(*this);
    if (v.mFindingAlternative) return;
    FlexGrid &g = *v.flxData;
    const bool downOrEnter = KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter || KeyCode == Qt::Key_Down;
    if (downOrEnter && g.Col() == mposAlts && v.mAltJustAdded) {
        {
            // Moving the row can raise flxData_LeaveCell, which returns at once while this flag is
            // set.
            FlagGuard<bool> adding(v.mAddingDataRow, true);
            if (g.Row() == g.Rows() - 1) g.setRows(g.Rows() + 1);
            g.setRow(g.Row() + 1);
        }
        mIEDGScroll = true;
        v.mAltJustAdded = false;
    } else if (downOrEnter && g.Col() == mposAlts && g.Row() == g.Rows() - 1) {
        // Reached only from the last row when no alternative was just added. Answering No also
        // skips the selection and icon updates below.
        if (Prompt::MsgBox(QStringLiteral("Add row?"), Prompt::vbQuestion | Prompt::vbYesNo, QStringLiteral("Quorvane"), this) !=
            Prompt::vbYes)
            return;
        g.setRows(g.Rows() + 1);
    }
    if (g.Col() < 0) return;
    subSetDataGridSelectionMode();
    // scrollIntoView may set mIEDGScroll itself, so the flag is cleared only after the call.
    if (mIEDGScroll) scrollIntoView(*this, g);
    mIEDGScroll = false;
    subSetDataCellIcons();
}

// Ends any drag by zeroing its start position, then tidies the cell being left. It keeps out while
// an editor is open or a row is being added or removed.
void frmMain::flxData_LeaveCell() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    if (mIEDataEnter || v.mAddingDataRow || g.Col() < 0) return;
    v.mDataMouseDownX = 0;
    const int row = g.Row();
    // A new alternative left without a name loses its row again. The guard stops the removal from
    // running this handler a second time.
    if (v.mNewAltRowPending && row >= 0 && g.TextMatrix(row, mposAlts).trimmed().isEmpty()) {
        FlagGuard<bool> adding(v.mAddingDataRow, true);
        g.RemoveItem(row);
        v.mNewAltRowPending = false;
        return;
    }
    if (v.mRestoreSelectedCheck && !v.cSelectedAlts.isEmpty() && row >= 0 &&
        v.cSelectedAlts.Exists(g.TextMatrix(row, 0))) {
        g.setCell(flexcpChecked, row, mposAlts, int(flexChecked));
        g.setCell(flexcpBackColor, row, mposAlts, skyBlue2());
        v.mRestoreSelectedCheck = false;
    }
}

// Shows the dragged value in the cell only; the data record is written in flxData_MouseUp when the
// button is released.
void frmMain::flxData_MouseMove(int Button, int, double X, double) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    if (v.mDataMouseBlocked || mCallFromDoEvents || mIsCombinedChecked) return;
    // A drag starts more than 15 units from the press and must stay in the pressed row: pressed at
    // 1000, a move to 1015 does nothing and 1016 counts. A start position of 0 means no drag is
    // under way.
    if (Button != 1 || v.mDataMouseDownX == 0 || std::abs(X - v.mDataMouseDownX) <= 15 || g.MouseRow() != v.mDataPriorRow)
        return;
    const int row = g.MouseRow(), col = g.Col();
    const QString WRT = columnWRT(*this, col);
    if (WRT.isEmpty() || isProtected(*this, WRT)) return;
    // With three alternatives the valid rows are 2 to 4.
    if (row < 2 || row > mcAltsGlobal.Count() + 1) return;
    const int type = formulaType(*this, WRT);
    if (type != 3 && type != 4) return;
    if (g.Row() != row) {
        FlagGuard<bool> adding(v.mAddingDataRow, true);
        g.setRow(row);
    }
    const double left = g.ColPos(col), width = g.ColWidth(col);
    if (width <= 0) return;
    // Near the left edge the bar is emptied, but the text is not touched.
    if (X - left <= kDragEdgeTwips) {
        g.setCell(flexcpFloodPercent, row, col, 0);
        return;
    }
    // In a column 1200 wide, 450 from the left is 37.5 percent and becomes 38, shown as 0.38; 150
    // is 12.5 and becomes 12. The bounds keep a drag past either side within 0 to 100.
    const double p = std::nearbyint(qBound(0.0, (X - left) / width * 100.0, 100.0));   // halves to the even one
    g.setCell(flexcpFloodColor, row, col, activeBorder());
    g.setCell(flexcpFloodPercent, row, col, p);
    g.setTextMatrix(row, col, fmt(*this, p / 100.0));
    v.mDataValueDragged = true;
}

void frmMain::flxData_MouseUp(int Button, int, double, double) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    if (v.mDataMouseBlocked || g.Col() < 0) return;
    v.mDataMouseDownX = 0;
    const int row = g.Row(), col = g.Col();
    const QString WRT = columnWRT(*this, col);
    // The flag is set only by a drag that gave a value, so a plain click never writes data.
    if (Button == 1 && v.mDataValueDragged && row >= 2 && row <= mcAltsGlobal.Count() + 1 && !WRT.isEmpty()) {
        const int type = formulaType(*this, WRT);
        if (type == 3 || type == 4) {
            // The value is read back from the bar, not from the mouse position, so what is stored
            // is what was shown: a bar of 38 gives 0.38.
            const QString text = fmt(*this, g.Cell(flexcpFloodPercent, row, col).toDouble() / 100.0);
            g.setTextMatrix(row, col, text);
            const QString AID = g.TextMatrix(row, 0);
            if (!AID.isEmpty()) {
                AltData &d = dataRecord(*this, AID, WRT);
                d.Data = text;
                d.Changed = true;
            }
            // The record has to be updated first, because the values are derived from it, and the
            // totals follow from the values.
            subDataToValuesViaFormulas(WRT);
            calcTotals(row - 1);
            mAltDataChanged = mNotSaved = true;
        }
    } else if (Button == 2 && mButton == 2 && v.mDataLastCol >= 0 && v.mDataLastCol < g.Cols()) {
        // The right button puts the current column back to the remembered one, provided the grid
        // still has it.
        g.setCol(v.mDataLastCol);
    }
    // Cleared for every button, so the next click does not inherit this drag.
    v.mDataValueDragged = false;
    subSetDataGridSelectionMode();
    scrollIntoView(*this, g);
    subSetDataCellIcons();
}

// Row 2 gives " 1) " and the name. The leading blank takes the place of a sign, so row 0 gives
// "-1) " without it. A row outside the grid gets a number but no name.
QString frmMain::flxData_ShowScrollTip(int Row) {
    FlexGrid &g = *view(*this).flxData;
    const int n = Row - 1;
    const QString number = n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
    const QString name = Row >= 0 && Row < g.Rows() ? g.TextMatrix(Row, mposAlts).trimmed() : QString();
    const QString tip = number + QStringLiteral(") ") + name;
    g.setScrollTipText(tip);
    return tip;
}
