// Moving an alternative's row of the data grid to another place: Ctrl and a
// mouse button on its name start a drag of the row, releasing it with Ctrl
// over another alternative's row offers "Move here", and the global
// alternatives take the grid's new order.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"
#include "model/ops/DataGridEdits.h"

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

void DataGridCommands::flxData_BeforeMouseDown(int, int Shift, double X, double Y, bool &Cancel) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    int row = -1, col = -1;
    cellAt(g, X, Y, row, col);
    if (row < 2 || Shift != flexCtrlMask || col != ModelFields::posAlts(m)) return;

    v.mDataMouseBlocked = true;   // the row move is under way: the grid's other handlers stand aside
    g.setEditable(flexEDKbdMouse);
    g.setOLEDropMode(1);
    {
        FlagGuard<bool> adding(v.mAddingDataRow, true);
        g.Select(row, 0, row, g.Cols() - 1);
    }
    v.mMoveFromRow = row;
    v.mMoveRowChecked = g.Cell(flexcpChecked, row, ModelFields::posAlts(m)).toInt() == flexChecked;
    v.mMoveRowFills.clear();
    for (int c = ModelFields::udCol(m); c < g.Cols(); ++c)
        v.mMoveRowFills.emplace_back(g.Cell(flexcpFloodPercent, row, c).toDouble(), g.Cell(flexcpFloodColor, row, c).value<QColor>());
    g.OLEDrag();
    Cancel = true;
}

void DataGridCommands::flxData_OLEStartDrag(QMimeData &data) { data.setText(view().flxData->Clip()); }

void DataGridCommands::flxData_OLECompleteDrag() {
    // A drag that ended outside the grid, or was abandoned, moved nothing.
    view().mDataMouseBlocked = false;
}

void DataGridCommands::flxData_OLEDragDrop(const QMimeData &data, int, int Shift, double X, double Y) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const bool moving = v.mDataMouseBlocked;
    auto done = qScopeGuard([&] { v.mDataMouseBlocked = false; });
    if (!data.hasText() && !data.hasUrls()) {
        Prompt::MsgBox(QStringLiteral("Sorry, we only accept text and files..."), Prompt::vbOKOnly, QString::fromLatin1(kTitle), w.promptParent());
        return;
    }
    // Only a row move started in this grid is taken; other text and files
    // would overwrite alternatives' keys.
    if (!moving) return;
    const int n = ModelFields::altsGlobal(m).Count();
    int target = -1, col = -1;
    cellAt(g, X, Y, target, col);
    const int from = v.mMoveFromRow;
    if (Shift != flexCtrlMask || target < 2 || target > n + 1 || from < 2 || from > n + 1) return;

    FlagGuard<bool> adding(v.mAddingDataRow, true);
    g.Select(target, ModelFields::posAlts(m));
    // A popup closed without a choice (Esc, a click beside it) moves nothing.
    bool dismissed = false;
    try {
        if (!w.tlbMain()) throw QvError(QStringLiteral("no toolbar"));
        bool chosen = false;
        const QMetaObject::Connection click =
            QObject::connect(w.tlbMain(), &ToolbarControl::ToolClick, w.tlbMain(), [&chosen](const QString &) { chosen = true; });
        auto unhook = qScopeGuard([&] { QObject::disconnect(click); });
        w.tlbMain()->PopupMenu(QStringLiteral("ID_DataMoveAlt"), QCursor::pos());
        dismissed = !chosen;
    } catch (const std::exception &) {
        Prompt::MsgBox(QStringLiteral("Can not display a popup menu if form is disabled "), Prompt::vbExclamation,
                       QString::fromLatin1(kTitle), w.promptParent());
    }
    if (ModelFields::abortFlag(m) || dismissed) {
        ModelFields::abortFlag(m) = 0;
        g.Select(from, ModelFields::posAlts(m));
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
        if (!ModelFields::dataGridFontName(m).isEmpty()) g.setCell(flexcpFontName, landed, 0, landed, g.Cols() - 1, ModelFields::dataGridFontName(m));
        if (v.mMoveRowChecked) {
            g.setCell(flexcpChecked, landed, ModelFields::posAlts(m), int(flexChecked));
            g.setCell(flexcpBackColor, landed, ModelFields::posAlts(m), skyBlue2());
        }
        for (int c = ModelFields::udCol(m) + 1; c < g.Cols(); ++c) {
            const size_t i = size_t(c - ModelFields::udCol(m));
            if (i >= v.mMoveRowFills.size()) break;
            g.setCell(flexcpFloodPercent, landed, c, v.mMoveRowFills[i].first);
            g.setCell(flexcpFloodColor, landed, c, v.mMoveRowFills[i].second);
        }
        g.Select(landed, ModelFields::posAlts(m));
    });

    // The global alternatives in the grid's order; any the grid does not
    // show keep their place after them, so that no alternative is lost.
    cAltsGlobal ordered;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty()) break;
        if (const AltGlobal *alt = ModelFields::altsGlobal(m).Find(AID); alt && !ordered.Exists(alt->AID)) ordered.Add(*alt, alt->AID);
    }
    for (const AltGlobal &alt : ModelFields::altsGlobal(m))
        if (!ordered.Exists(alt.AID)) ordered.Add(alt, alt.AID);
    const auto mine = ownEdit();   // the grid's rows are in this order already
    DataGridEdits::orderAlternativesByRows(m, ordered);
    subRenumberIndexColumn();
}
