// Moving an alternative's row of the data grid to another place: Ctrl and a
// mouse button on its name start a drag of the row, releasing it with Ctrl
// over another alternative's row offers "Move here", and the global
// alternatives take the grid's new order.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QCursor>
#include <QMimeData>
#include <QScopeGuard>

using namespace DataGridSupport;

namespace {
const char *const kTitle = "Quorvane";

// The cell under a point given in twips of the grid's client area; -1, -1 outside.
void cellAt(const FlexGrid &g, double X, double Y, int &row, int &col) {
    if (!g.HitTest(QPoint(Twips::toPixelsX(X), Twips::toPixelsY(Y)), row, col)) row = col = -1;
}
} // namespace

void frmMain::flxData_BeforeMouseDown(int, int Shift, double X, double Y, bool &Cancel) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    int row = -1, col = -1;
    cellAt(g, X, Y, row, col);
    if (row < 2 || Shift != flexCtrlMask || col != mposAlts) return;

    v.mDataMouseBlocked = true;   // the row move is under way: the grid's other handlers stand aside
    g.setEditable(flexEDKbdMouse);
    g.setOLEDropMode(1);
    {
        FlagGuard<bool> adding(v.mAddingDataRow, true);
        g.Select(row, 0, row, g.Cols() - 1);
    }
    v.mMoveFromRow = row;
    v.mMoveRowChecked = g.Cell(flexcpChecked, row, mposAlts).toInt() == flexChecked;
    v.mMoveRowFills.clear();
    for (int c = mposUDCol; c < g.Cols(); ++c)
        v.mMoveRowFills.emplace_back(g.Cell(flexcpFloodPercent, row, c).toDouble(), g.Cell(flexcpFloodColor, row, c).value<QColor>());
    g.OLEDrag();
    Cancel = true;
}

void frmMain::flxData_OLEStartDrag(QMimeData &data) { data.setText(view(*this).flxData->Clip()); }

void frmMain::flxData_OLECompleteDrag() {
    // A drag that ended outside the grid, or was abandoned, moved nothing.
    view(*this).mDataMouseBlocked = false;
}

void frmMain::flxData_OLEDragDrop(const QMimeData &data, int, int Shift, double X, double Y) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const bool moving = v.mDataMouseBlocked;
    auto done = qScopeGuard([&] { v.mDataMouseBlocked = false; });
    if (!data.hasText() && !data.hasUrls()) {
        Prompt::MsgBox(QStringLiteral("Sorry, we only accept text and files..."), Prompt::vbOKOnly, QString::fromLatin1(kTitle), this);
        return;
    }
    // Only a row move started in this grid is taken; other text and files
    // would overwrite alternatives' keys.
    if (!moving) return;
    const int n = mcAltsGlobal.Count();
    int target = -1, col = -1;
    cellAt(g, X, Y, target, col);
    const int from = v.mMoveFromRow;
    if (Shift != flexCtrlMask || target < 2 || target > n + 1 || from < 2 || from > n + 1) return;

    FlagGuard<bool> adding(v.mAddingDataRow, true);
    g.Select(target, mposAlts);
    // A popup closed without a choice (Esc, a click beside it) moves nothing.
    bool dismissed = false;
    try {
        if (!tlbMain) throw QvError(QStringLiteral("no toolbar"));
        bool chosen = false;
        const QMetaObject::Connection click =
            connect(tlbMain, &ToolbarControl::ToolClick, this, [&chosen](const QString &) { chosen = true; });
        auto unhook = qScopeGuard([&] { disconnect(click); });
        tlbMain->PopupMenu(QStringLiteral("ID_DataMoveAlt"), QCursor::pos());
        dismissed = !chosen;
    } catch (const std::exception &) {
        Prompt::MsgBox(QStringLiteral("Can not display a popup menu if form is disabled "), Prompt::vbExclamation,
                       QString::fromLatin1(kTitle), this);
    }
    if (mAbort || dismissed) {
        mAbort = 0;
        g.Select(from, mposAlts);
        return;
    }

    // The row itself moves, so that its cells keep their texts and formats;
    // it lands immediately above the row it was dropped on.
    const int landed = from < target ? target - 1 : target;
    Guards::Quietly("flxData_OLEDragDrop: move", [&] {
        if (landed != from) {
            g.setRowPosition(from, landed);
            forgetDataUndo(*this);
        }
        if (!mDataGridFontName.isEmpty()) g.setCell(flexcpFontName, landed, 0, landed, g.Cols() - 1, mDataGridFontName);
        if (v.mMoveRowChecked) {
            g.setCell(flexcpChecked, landed, mposAlts, int(flexChecked));
            g.setCell(flexcpBackColor, landed, mposAlts, skyBlue2());
        }
        for (int c = mposUDCol + 1; c < g.Cols(); ++c) {
            const size_t i = size_t(c - mposUDCol);
            if (i >= v.mMoveRowFills.size()) break;
            g.setCell(flexcpFloodPercent, landed, c, v.mMoveRowFills[i].first);
            g.setCell(flexcpFloodColor, landed, c, v.mMoveRowFills[i].second);
        }
        g.Select(landed, mposAlts);
    });

    // The global alternatives in the grid's order; any the grid does not
    // show keep their place after them, so that no alternative is lost.
    cAltsGlobal ordered;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty()) break;
        if (const AltGlobal *alt = mcAltsGlobal.Find(AID); alt && !ordered.Exists(alt->AID)) ordered.Add(*alt, alt->AID);
    }
    for (const AltGlobal &alt : mcAltsGlobal)
        if (!ordered.Exists(alt.AID)) ordered.Add(alt, alt.AID);
    mcAltsGlobal = ordered;
    subRenumberIndexColumn();
    mAltDataChanged = true;
    mNotSaved = true;
}
