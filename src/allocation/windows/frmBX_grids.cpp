// The two grids of the allocation main window: their events, the clipboard,
// the sort by a column, the custom-constraint commands, the number formats,
// the benefit column and the change setters that re-solve.
#include "allocation/windows/frmBX.h"
#include "allocation/engine/AllocationInput.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/FontSizing.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/StartupValues.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QSplitter>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <optional>

using namespace Allocation;

namespace {
constexpr int MaxConstraintName = 50;

// Keys the grids keep for their clipboard, also where the window has a shortcut on them.
bool isClipboardKey(const QKeyEvent *k) {
    // Only Shift, Ctrl and Alt are compared, so the keypad flag that Qt adds to the Insert key of
    // the number pad does not spoil the match.
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier)
        return k->key() == Qt::Key_C || k->key() == Qt::Key_X || k->key() == Qt::Key_V || k->key() == Qt::Key_Insert;
    return mods == Qt::ShiftModifier && k->key() == Qt::Key_Insert;
}
} // namespace

void frmBX::connectGrids() {
    FlexGrid *bx = mFlxBX, *g = mFlxBx2;
    connect(bx, &FlexGrid::BeforeEdit, this, [this](int r, int c, bool &cancel) { flxBX_BeforeEdit(r, c, cancel); });
    connect(bx, &FlexGrid::ValidateEdit, this, [this](int r, int c, bool &cancel) { flxBX_ValidateEdit(r, c, cancel); });
    connect(bx, &FlexGrid::CellChanged, this, [this](int r, int c) { flxBX_CellChanged(r, c); });
    connect(bx, &FlexGrid::KeyDown, this, [this, bx](int &key, int shift) {
        // In the alternatives grid the clipboard works only while the current column is 2 or 5,
        // the same two columns that subPaste writes there. Elsewhere the key passes on unchanged.
        if (bx->Col() == 2 || bx->Col() == 5) subClipboardKeys(*bx, key, shift);
    });
    // The fixed-column rule is settled on the press, before the grid decides
    // what the press on a heading does: one click on the ID heading sorts.
    connect(bx, &FlexGrid::BeforeMouseDown, this, [this](int, int, double, double, bool &) { setFixedCols(); });
    connect(bx, &FlexGrid::BeforeSort, this, [this](int c, int &order) { flxBX_BeforeSort(c, order); });
    connect(bx, &FlexGrid::AfterSort, this, [this](int c, int order) { flxBX_AfterSort(c, order); });
    // The two grids scroll as one. Each handler moves the other grid only when the top rows
    // differ, which ends the echo after one step, and only to a row the other grid has.
    connect(bx, &FlexGrid::AfterScroll, this, [bx, g](int, int, int, int) {
        if (g->TopRow() != bx->TopRow() && bx->TopRow() < g->Rows()) g->setTopRow(bx->TopRow());
    });
    connect(bx, &FlexGrid::BeforeScrollTip, this, [bx](int row) { bx->setScrollTipText(bx->TextMatrix(row, 2).trimmed()); });

    connect(g, &FlexGrid::ValidateEdit, this, [this](int r, int c, bool &cancel) { flxBx2_ValidateEdit(r, c, cancel); });
    connect(g, &FlexGrid::CellChanged, this, [this](int r, int c) { flxBx2_CellChanged(r, c); });
    connect(g, &FlexGrid::KeyDown, this, [this, g](int &key, int shift) { subClipboardKeys(*g, key, shift); });
    connect(g, &FlexGrid::AfterScroll, this, [bx, g](int, int, int, int) {
        if (bx->TopRow() != g->TopRow() && g->TopRow() < bx->Rows()) bx->setTopRow(g->TopRow());
    });
    connect(g, &FlexGrid::BeforeScrollTip, this, [g](int row) { g->setScrollTipText(g->TextMatrix(row, 0).trimmed()); });
}

bool frmBX::eventFilter(QObject *watched, QEvent *event) {
    // A splitter move resizes the centre pane without resizing the window, so the layout is redone
    // from here. Before loading and during the close the grids are left alone.
    if (watched == vsMainCenter && event->type() == QEvent::Resize && mLoaded && !mClosing) subArrangeGrids();
    if ((watched == mFlxBX || watched == mFlxBx2) && event->type() == QEvent::ShortcutOverride) {
        // Ctrl+X in a grid copies; it does not close the window.
        if (isClipboardKey(static_cast<QKeyEvent *>(event))) {
            // Accepting the override makes Qt deliver the key to the grid as an ordinary key press
            // instead of firing the window's shortcut. It then reaches subClipboardKeys through
            // the KeyDown signal.
            event->accept();
            return true;
        }
    }
    if (watched == mFlxBx2 && event->type() == QEvent::FocusOut) {
        // No constraint stays current once the user has gone elsewhere; a
        // menu or popup opened over the grid leaves it as it was.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::MenuBarFocusReason && !mFlxBx2->IsEditing()) mFlxBx2->Select(0, 0);
    }
    if (watched == txtBudgetLimit && event->type() == QEvent::FocusIn) {
        QWidget *active = QApplication::focusWidget();
        mLastActiveControlName = active ? active->objectName() : QString();
        // The selection waits for the next turn of the event loop, because the mouse press that
        // brought the focus is handled after this event and would clear it. The box is also the
        // timer's context, so nothing runs if it is destroyed first.
        QTimer::singleShot(0, txtBudgetLimit, [box = txtBudgetLimit] { box->selectAll(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- cell events ---------------------------------------------------------------------

void frmBX::flxBX_BeforeEdit(int, int col, bool &cancel) {
    // Columns 0 and 1 never open an editor. Columns 3 and 4 do open one, but flxBX_ValidateEdit
    // turns down whatever is typed there.
    if (col == 0 || col == 1) cancel = true;
}

// Shared by typing and pasting, so both refuse the same texts. A blank cell is allowed in either
// grid. In the alternatives grid only column 5 is tested. In the constraints grid the caller
// decides which cells count, and a number must also pass the check against LargestCoefficient.
QString frmBX::numericRefusal(FlexGrid &grid, int row, int col, const QString &text) const {
    if (&grid == mFlxBX) {
        if (col != 5 || text.trimmed().isEmpty()) return QString();
        const QString aid = grid.TextMatrix(row, 0), name = grid.TextMatrix(row, 2);
        if (!Allocation::isNumber(text))
            return QStringLiteral("'Costs' column accepts only numeric values: \"%1\" for %2.")
                .arg(text.trimmed(), Allocation::alternativeLabel(aid, name));
        return Allocation::amountRefusal(QStringLiteral("cost"), aid, name, text);
    }
    if (text.trimmed().isEmpty()) return QString();
    if (!Allocation::isNumber(text)) return QStringLiteral("Coefficients and limits accept only numeric values");
    return Allocation::numberRefusal(QStringLiteral("A coefficient or limit of a constraint"), text, Allocation::LargestCoefficient);
}

void frmBX::flxBX_ValidateEdit(int row, int col, bool &cancel) {
    if (col == 3 || col == 4) {
        cancel = true;
        return;
    }
    const QString entry = mFlxBX->EditText();
    if (col == 5) {
        const QString refusal = numericRefusal(*mFlxBX, row, col, entry);
        if (!refusal.isEmpty()) {
            Prompt::MsgBox(refusal, Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
            cancel = true;
        }
        return;
    }
    if (col == 2 && entry != mFlxBX->TextMatrix(row, 2)) {
        const ModelContext *m = mMain.model();
        // A rename goes through when there is no model, when the new text is empty, when the pid
        // is 0, or when pid 1 is the facilitator. subPaste applies the same rule through
        // mayRename, so a change here belongs there too.
        if (!m || entry.isEmpty() || ModelFields::pid(*m) == 0 || (ModelFields::pid(*m) == 1 && ModelFields::facilitator(*m))) return;
        Prompt::MsgBox(QStringLiteral("Only the Facilitator can add/modify alternatives"), Prompt::vbOKOnly, QString(), this);
        cancel = true;
    }
}

// Turns a cell change into the setter for its column. Writes made while mInArraysToDisplays is set
// come from the engine's own data, and treating them as edits would send them back and solve
// again. During a paste only the kind of change is noted, and subPaste calls the setters
// afterwards.
void frmBX::flxBX_CellChanged(int, int col) {
    if (!mParentBX || mParentBX->mInArraysToDisplays) return;
    if (mPasting) {
        mPastedNames = mPastedNames || col == 2;
        mPastedCosts = mPastedCosts || col == 5;
        return;
    }
    if (col == 2) setAltNamesChangedTrue();
    else if (col == 5) setCostsChangedTrue();
    else if (col >= 6 && col <= 8) setMustsMustNotsChangedTrue();
}

void frmBX::flxBx2_ValidateEdit(int row, int col, bool &cancel) {
    // The numeric cells are the rows of the alternatives plus two more below them: with 10
    // alternatives, rows 1 to 12. Row 0 holds the constraint names and column 0 is no constraint,
    // so neither is tested.
    if (!mParentBX || row < 1 || row > mParentBX->numAlts() + 2 || col < 1) return;
    const QString refusal = numericRefusal(*mFlxBx2, row, col, mFlxBx2->EditText());
    if (refusal.isEmpty()) return;
    Prompt::MsgBox(refusal, Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
    cancel = true;
}

void frmBX::flxBx2_CellChanged(int row, int col) {
    if (!mParentBX) return;
    const QVresourceAllocation &e = *mParentBX;
    // A number wider than its column widens the column and the pane, so no
    // coefficient, limit or total is cut.
    if (col >= 1 && row >= 1 && !mPasting && !mRemovingConstraint && !e.mInArraysToDisplays && mFlxBx2->CellTextCut(row, col)) {
        modChangeFont::subAutoSizeGrid(mFlxBx2, col, col, false);
        subArrangeGrids();
    }
    if (row < 1 || row > e.numAlts() + 2 || col < 1) return;
    // Columns being shifted by a removal, trial changes of the infeasibility search and the
    // engine's own fill are not user edits. Without this test each such cell would start a solve
    // on half-changed data.
    if (mRemovingConstraint || e.mFindingInfeasabilities || e.mInArraysToDisplays) return;
    if (mPasting) {
        mPastedConstraints = true;
        return;
    }
    setConstraintsChangedTrue();
}

// ---- clipboard ------------------------------------------------------------------------

void frmBX::subClipboardKeys(FlexGrid &grid, int &keyCode, int shift) {
    const bool ctrl = shift == flexCtrlMask, shiftOnly = shift == flexShiftMask;
    const bool copy = ctrl && (keyCode == Qt::Key_C || keyCode == Qt::Key_X || keyCode == Qt::Key_Insert);
    const bool paste = (ctrl && keyCode == Qt::Key_V) || (shiftOnly && keyCode == Qt::Key_Insert);
    if (!copy && !paste) return;
    // The key is passed by reference, and zero tells the grid that it has been dealt with.
    keyCode = 0;
    QClipboard *clip = QApplication::clipboard();
    if (copy) {
        clip->clear();
        clip->setText(grid.Clip());
        return;
    }
    QString text = clip->text();
    // Rows end in CR once the LF is dropped. A final CR is added when absent, so the split always
    // leaves one empty entry at the end and L is the number of rows plus one. For example, two
    // rows of two fields give L = 3 and F = 2.
    text.remove(QChar(10));
    if (text.isEmpty()) return;
    if (!text.endsWith(QChar(13))) text += QChar(13);
    const QStringList lines = text.split(QChar(13));
    const int L = int(lines.size());
    const int F = int(lines.first().split(QChar(9)).size());
    int r1, c1, r2, c2;
    grid.GetSelection(r1, c1, r2, c2);
    // One row with one field is a single value, and it is written to every cell of the selection
    // that takes a value.
    if (L == 2 && F == 1) {
        subPaste(grid, r1, c1, r2, c2, lines, true);
        return;
    }
    if (r1 == r2 && c1 == c2) {
        // With a single cell selected, the block spreads right and down from it. A block with L =
        // 3 and F = 2 placed at row 4, column 1 ends at row 4 + 3 - 2 = 5, column 2. The width
        // comes from the first line alone, and a block that runs over the grid's edge is refused
        // before anything is written.
        const int lastCol = c1 + F - 1, lastRow = r1 + L - 2;
        if (lastCol >= grid.Cols() || lastRow >= grid.Rows()) {
            Prompt::MsgBox(QStringLiteral("Cannot paste into selected range"), Prompt::vbOKOnly, QString(), this);
            return;
        }
        grid.Select(r1, c1, lastRow, lastCol);
        subPaste(grid, r1, c1, lastRow, lastCol, lines, false);
        return;
    }
    // With a larger selection, the selection sets the limits: fields outside it are dropped, and
    // cells that the block does not reach keep their text.
    subPaste(grid, r1, c1, r2, c2, lines, false);
}

// Works in two passes over the same cells. The first only checks and can still refuse; the second
// writes. A refusal therefore leaves the grid exactly as it was.
void frmBX::subPaste(FlexGrid &grid, int r1, int c1, int r2, int c2, const QStringList &lines, bool single) {
    if (!mParentBX) return;
    const int n = mParentBX->numAlts();
    // Only the cells the user may edit take a pasted value.
    auto takes = [&](int r, int c) {
        if (&grid == mFlxBX) return r >= 1 && (c == 2 || c == 5);
        return r >= 1 && r <= n + 2 && c >= 1;
    };
    auto valueAt = [&](int r, int c) -> std::optional<QString> {
        if (single) return lines.first();
        const int li = r - r1;
        // The last entry of lines is the empty one behind the final CR, so it is not a row. An
        // empty optional means the block has no field for the cell, which differs from an empty
        // field: that one clears the cell.
        if (li >= int(lines.size()) - 1) return std::nullopt;
        const QStringList fields = lines[li].split(QChar(9));
        const int fi = c - c1;
        if (fi >= int(fields.size())) return std::nullopt;
        return fields[fi];
    };
    // A block with a text that is no number where a number belongs is refused whole.
    const ModelContext *m = mMain.model();
    const bool mayRename = !m || ModelFields::pid(*m) == 0 || (ModelFields::pid(*m) == 1 && ModelFields::facilitator(*m));
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            if (!takes(r, c)) continue;
            const std::optional<QString> v = valueAt(r, c);
            if (!v) continue;
            const QString refusal = numericRefusal(grid, r, c, *v);
            if (!refusal.isEmpty()) {
                Prompt::MsgBox(refusal, Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
                return;
            }
            if (&grid == mFlxBX && c == 2 && !mayRename && !v->isEmpty() && *v != grid.TextMatrix(r, c)) {
                Prompt::MsgBox(QStringLiteral("Only the Facilitator can add/modify alternatives"), Prompt::vbOKOnly, QString(), this);
                return;
            }
        }
    // While this is set, the CellChanged handlers only record which kinds of data changed.
    // Otherwise every pasted cell would copy the grids to the engine and might solve, with the
    // rest of the block still missing.
    mPasting = true;
    mPastedNames = mPastedCosts = mPastedMusts = mPastedConstraints = false;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (takes(r, c))
                if (const std::optional<QString> v = valueAt(r, c)) grid.setTextMatrix(r, c, *v);
    mPasting = false;
    // The block is one change: each part it touched re-solves once.
    if (mPastedNames) setAltNamesChangedTrue();
    if (mPastedCosts) setCostsChangedTrue();
    if (mPastedConstraints) setConstraintsChangedTrue();
}

// ---- sorting --------------------------------------------------------------------------

void frmBX::flxBX_BeforeSort(int col, int &) {
    if (col != 0 || !mParentBX) return;
    mFlxBX->setRedraw(false);
    for (int r = 1; r < mFlxBX->Rows() && r <= mParentBX->numAlts(); ++r) {
        const QString id = mFlxBX->TextMatrix(r, 0);
        if (id.isEmpty()) break;
        if (id.startsWith(QLatin1Char('A'))) mFlxBX->setTextMatrix(r, 0, id.mid(1));
    }
    mFlxBX->setRedraw(true);
}

void frmBX::flxBX_AfterSort(int col, int) {
    if (!mParentBX) return;
    if (col == 0) {
        mFlxBX->setRedraw(false);
        for (int r = 1; r < mFlxBX->Rows() && r <= mParentBX->numAlts(); ++r) {
            const QString id = mFlxBX->TextMatrix(r, 0);
            if (id.isEmpty()) break;
            mFlxBX->setTextMatrix(r, 0, QLatin1Char('A') + id);
        }
        mFlxBX->setRedraw(true);
    }
    // The prefix has to be back before this call, since the IDs in the grid are matched as text
    // against those in the engine.
    sortEngineArrays();
    setFixedCols();
}

// The engine's per-alternative data follow the grid's new row order.
void frmBX::sortEngineArrays() {
    QVresourceAllocation &e = *mParentBX;
    const int n = e.numAlts();
    std::vector<QString> ids(size_t(n) + 1);
    bool same = true;
    for (int r = 1; r <= n && r < mFlxBX->Rows(); ++r) {
        ids[size_t(r)] = mFlxBX->TextMatrix(r, 0);
        same = same && ids[size_t(r)] == e.AID[size_t(r)];
    }
    if (same) return;
    // p[i] is the new row of the alternative that was at i; index 0 is unused. If the engine holds
    // A1, A2, A3 and the grid now shows A3, A1, A2, then p[1] = 2, p[2] = 3 and p[3] = 1, so the
    // benefit at 1 moves to 2.
    std::vector<int> p(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) p[size_t(i)] = QVresourceAllocation::IndexOfAlt(ids, e.AID[size_t(i)]);
    // All the rows are checked before anything moves, because stopping halfway would leave some
    // arrays in the old order and others in the new.
    for (int i = 1; i <= n; ++i)
        if (p[size_t(i)] == 0) return;   // the grid lost an alternative: leave the engine alone
    auto permute = [&](std::vector<QString> &v) {
        // An array too short to hold every alternative is left as it is, which also covers one
        // that was never filled.
        if (v.size() < size_t(n) + 1) return;
        std::vector<QString> out = v;
        for (int i = 1; i <= n; ++i) out[size_t(p[size_t(i)])] = v[size_t(i)];
        v = std::move(out);
    };
    permute(e.Benefits);
    permute(e.AltMins);
    permute(e.AltMaxs);
    permute(e.Partials);
    if (e.NumRisks() > 0) permute(e.Risks);
    if (e.Dependencies.dimensioned()) {
        // Both indices of a dependency are alternatives, so both are mapped: with the p above,
        // cell (1, 2) moves to (2, 3). The copy is first cleared of the old cells, or a code would
        // remain at its old place as well. Reading from the original keeps a moved code from being
        // moved twice. Cells outside 1 to n stay.
        SparseTextMatrix d = e.Dependencies;
        e.Dependencies.forEachCell([&](int i, int j, const QString &) {
            if (i >= 1 && j >= 1 && i <= n && j <= n) d.set(i, j, QString());
        });
        e.Dependencies.forEachCell([&](int i, int j, const QString &code) {
            if (i >= 1 && j >= 1 && i <= n && j <= n) d.set(p[size_t(i)], p[size_t(j)], code);
        });
        e.Dependencies = d;
    }
    if (e.Constraints.dimensioned()) {
        TextMatrix c = e.Constraints;
        // Here only the second index is an alternative. The first is the constraint and keeps its
        // place, as do any columns beyond n.
        for (int k = 1; k <= e.Constraints.ub1(); ++k)
            for (int i = 1; i <= n; ++i)
                if (c.holds(k, p[size_t(i)])) c(k, p[size_t(i)]) = e.Constraints.at(k, i);
        e.Constraints = c;
    }
    if (e.Pools.dimensioned() && e.Pools.ub1() >= n) {
        TextMatrix pools = e.Pools;
        // Pool rows are found by the ID in their column 0 and not through p, so they need not have
        // been in the engine's order before. The whole row moves, ID included.
        for (int r = 1; r <= n; ++r)
            for (int k = 1; k <= n; ++k)
                if (e.Pools(k, 0) == ids[size_t(r)]) {
                    for (int j = 0; j <= e.Pools.ub2(); ++j) pools(r, j) = e.Pools(k, j);
                    break;
                }
        e.Pools = pools;
    }
    // Names and costs are read from the grid, whose rows are already sorted, so they must not be
    // permuted too. AID is replaced last, once the old order is no longer needed.
    for (int r = 1; r <= n; ++r) {
        e.AID[size_t(r)] = ids[size_t(r)];
        e.AltName[size_t(r)] = mFlxBX->TextMatrix(r, 2);
        e.Costs[size_t(r)] = mFlxBX->TextMatrix(r, 5);
    }
    // The sort moved the rows of the alternatives grid only. The constraints grid is filled again
    // from the reordered arrays so that its rows stay beside the right alternatives.
    e.ArraysToConstraintsDisplay();
    if (!e.ModelStatus.isEmpty()) e.RetrieveResultsAndPutInSpreadsheet();
    e.mbNeedsToBeSolved = true;
}

// ---- custom constraints -----------------------------------------------------------------

QString frmBX::fcnConstraintNameRefusal(const QString &name, int except) const {
    const QString wanted = name.trimmed();
    if (wanted.size() > MaxConstraintName) return QStringLiteral("A constraint name can have at most 50 characters.");
    for (int c = 1; c < mFlxBx2->Cols(); ++c)
        if (c != except && mFlxBx2->TextMatrix(0, c).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return wanted + QStringLiteral(" constraint already exists.");
    return QString();
}

void frmBX::mnuConstraintAdd_Click() {
    if (!mParentBX) return;
    FlexGrid &g = *mFlxBx2;
    // A refused name asks again. Cancelling or leaving the name blank ends the loop without a new
    // column, and the formatting and layout below still run.
    for (;;) {
        bool cancelled = false;
        const QString answer = Prompt::InputBox(QStringLiteral("Constraint name:"), QStringLiteral("Add Constraint"), QString(), &cancelled, this);
        if (cancelled || answer.trimmed().isEmpty()) break;
        const QString refusal = fcnConstraintNameRefusal(answer, -1);
        if (!refusal.isEmpty()) {
            Prompt::MsgBox(refusal, Prompt::vbOKOnly, QString(), this);
            continue;
        }
        const int c = g.Cols();
        g.setCols(c + 1);
        g.setCell(flexcpAlignment, 0, c, flexAlignCenterCenter);
        g.setTextMatrix(0, c, answer.trimmed());
        // Writing the heading is not enough to register the change, because flxBx2_CellChanged
        // ignores row 0.
        setConstraintsChangedTrue();
        break;
    }
    FormatConstraintCells();
    g.setCol(g.Cols() - 1);
    const float size = StartupSettings::values().gBXMainFontSize;
    if (size > 0 && g.Rows() > 0) g.setCell(flexcpFontSize, 0, 0, g.Rows() - 1, g.Cols() - 1, double(size));
    // The new column as wide as its name, the pane as wide as its columns.
    if (g.Cols() > 1) modChangeFont::subAutoSizeGrid(&g, g.Cols() - 1, g.Cols() - 1, false);
    subArrangeGrids();
    if (g.Rows() > 1) g.setRow(1);
    if (g.isVisible()) g.setFocus();
}

void frmBX::mnuConstraintRemove_Click() {
    FlexGrid &g = *mFlxBx2;
    if (g.Cols() <= 1) return;
    // The column is read before the prompt opens. When the dialog takes the focus from the grid,
    // eventFilter selects cell (0, 0), and the current column would be lost.
    const int col = g.Col();
    if (g.isVisible()) g.setFocus();
    if (col <= 0) return;
    if (Prompt::MsgBox(QStringLiteral("OK to remove constraint: ") + g.TextMatrix(0, col) + QStringLiteral("?"), Prompt::vbOKCancel, QString(),
                       this) != Prompt::vbOK)
        return;
    mRemovingConstraint = true;
    // Each later column moves one to the left, heading and column data included, and then the last
    // one is dropped. Removing column 2 of 5 copies 3 to 2 and 4 to 3, leaving 4 columns. The flag
    // keeps these writes from counting as edits; the change is reported once, afterwards.
    for (int c = col; c < g.Cols() - 1; ++c) {
        for (int r = 0; r < g.Rows(); ++r) g.setTextMatrix(r, c, g.TextMatrix(r, c + 1));
        g.setColData(c, g.ColData(c + 1));
    }
    mRemovingConstraint = false;
    g.setCols(g.Cols() - 1);
    setConstraintsChangedTrue();
    subArrangeGrids();
}

void frmBX::mnuConstraintRename_Click() {
    FlexGrid &g = *mFlxBx2;
    // Read before the input box opens, for the same reason as in mnuConstraintRemove_Click.
    const int col = g.Col();
    if (col <= 0 || col >= g.Cols()) return;
    bool cancelled = false;
    const QString answer = Prompt::InputBox(QStringLiteral("Change name of Constraint ") + g.TextMatrix(0, col) + QStringLiteral(" to: "),
                                            QStringLiteral("Rename Constraint"), QString(), &cancelled, this);
    if (cancelled || answer.trimmed().isEmpty()) return;
    const QString refusal = fcnConstraintNameRefusal(answer, col);
    if (!refusal.isEmpty()) {
        Prompt::MsgBox(refusal, Prompt::vbOKOnly, QString(), this);
        return;
    }
    g.setTextMatrix(0, col, answer.trimmed());
    setConstraintsChangedTrue();
    modChangeFont::subAutoSizeGrid(&g, col, col, false);
    subArrangeGrids();
}

void frmBX::mnuConstraintsRemoveAll_Click() {
    FlexGrid &g = *mFlxBx2;
    if (g.Cols() <= 1) return;
    if (Prompt::MsgBox(QStringLiteral("OK to remove all constraints"), Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    if (g.isVisible()) g.setFocus();
    // Column 0 is not a constraint and stays.
    g.setCols(1);
    setConstraintsChangedTrue();
    subArrangeGrids();
}

// ---- number formats ----------------------------------------------------------------------

void frmBX::mnuViewFormatDollars_Click() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    const QString answer = Prompt::InputBox(QStringLiteral("Change format string ") + e.mfmtBXDol + QStringLiteral(" to: "),
                                            QStringLiteral("Format String"), e.mfmtBXDol, nullptr, this);
    // An empty answer, which includes cancelling, keeps the format in use; it is then simply
    // applied again.
    if (!answer.isEmpty()) e.mfmtBXDol = answer;
    FormatDollars();
}

void frmBX::mnuViewFormatConstraintCells_Click() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    const QString answer = Prompt::InputBox(QStringLiteral("Change format string ") + e.mfmtbxconstraint + QStringLiteral(" to: "),
                                            QStringLiteral("Format String"), e.mfmtbxconstraint, nullptr, this);
    if (!answer.isEmpty()) e.mfmtbxconstraint = answer;
    FormatConstraintCells();
}

void frmBX::FormatDollars() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    txtBudgetLimit->setText(fcnBudgetText(e.mBudgetLimit));
    mFlxBX->setColFormat(5, e.mfmtBXDol);
    if (!txtTotCost->text().isEmpty()) txtTotCost->setText(Conv::Format(fcnBudgetValue(txtTotCost->text()).value_or(0), e.mfmtBXDol));
}

void frmBX::FormatConstraintCells() {
    if (!mParentBX) return;
    for (int c = 0; c < mFlxBx2->Cols(); ++c) mFlxBx2->setColFormat(c, mParentBX->mfmtbxconstraint);
}

// ---- the benefit column -----------------------------------------------------------------

void frmBX::setBenefitColumnAndHeader() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    FlexGrid &bx = *mFlxBX;
    const bool plain = ckIgnoreRisks->isChecked() || e.NumRisks() == 0;
    bx.setTextMatrix(0, 4, plain ? QStringLiteral("Benefit") : QStringLiteral("E.Benefit"));
    bx.setColWidth(4, plain ? 795 : 950);
    for (int i = 1; i <= e.numAlts() && i < bx.Rows(); ++i) {
        const QString benefit = size_t(i) < e.Benefits.size() ? e.Benefits[size_t(i)] : QString();
        if (plain) {
            bx.setTextMatrix(i, 4, Allocation::benefitText(benefit));
            continue;
        }
        const QString risk = size_t(i) < e.Risks.size() ? e.Risks[size_t(i)] : QString();
        if (risk.isEmpty() || benefit.isEmpty()) {
            bx.setTextMatrix(i, 4, QStringLiteral("0"));
            continue;
        }
        bx.setTextMatrix(i, 4, Conv::Format(Allocation::number(benefit) * (1 - Allocation::number(risk)), QStringLiteral("#.###0")));
    }
    lblBenefitsTag->setText(plain ? QStringLiteral("Benefits") : QStringLiteral("Expected Benefits"));
    lblBenefitsTag->parentWidget()->update();
}

// ---- change setters --------------------------------------------------------------------------

// The setters mark the window's own working copy, written at the close (no model save marks).
void frmBX::setAltNamesChangedTrue() {
    if (!mParentBX) return;
    mParentBX->mAltNamesChanged = true;
    mParentBX->DisplaysToArrays();
}

void frmBX::setCostsChangedTrue() {
    if (!mParentBX) return;
    mParentBX->mCostsChanged = true;
    // The engine receives the edited grids even when the budget box cannot be read; only the solve
    // is skipped, so the edit is not lost. The budget is taken first, so that the solve below uses
    // what the box shows.
    const bool budget = fcnTakeBudget();
    mParentBX->DisplaysToArrays();
    if (budget) subResolveAfterChange(0);
}

void frmBX::setMustsMustNotsChangedTrue() {
    if (!mParentBX) return;
    mParentBX->mMustsMustNotChanged = true;
    const bool budget = fcnTakeBudget();
    mParentBX->DisplaysToArrays();
    if (budget) subResolveAfterChange(0);
    ShowatLeastOneDefined();
}

void frmBX::setConstraintsChangedTrue() {
    if (!mParentBX) return;
    mParentBX->mConstraintsChanged = true;
    mParentBX->DisplaysToArrays();
    subResolveAfterChange(1);
    ShowatLeastOneDefined();
}

// Runs after the engine has taken the grids, since it solves from the engine's data. With neither
// auto-solve nor the feasibility switch ticked it does nothing, and the edit waits for a later
// solve.
void frmBX::subResolveAfterChange(int kind) {
    QVresourceAllocation &e = *mParentBX;
    const bool autoSolve = ckAutoSolve->isChecked();
    if (!autoSolve && !ckFeasibilitySwitch->isChecked()) return;
    // mDontSolve holds back only changes of kind 0; a constraint change is solved regardless.
    if (kind == 0 && e.mDontSolve) return;
    // The base case is worked out again only if it includes the kind of data that changed, for
    // example a constraint edit while ckBCIconstraints is ticked. This comes before the solve.
    if (autoSolve && ((kind == 0 && (ckBCIMusts->isChecked() || ckBCIMustNots->isChecked())) || (kind == 1 && ckBCIconstraints->isChecked())))
        e.setMaxBenefitBaseCase();
    e.XAsetupAndSolve();
    // With only the feasibility switch ticked the model is solved, but the results are not fetched
    // into the grid from here.
    if (autoSolve) e.RetrieveResultsAndPutInSpreadsheet();
}
