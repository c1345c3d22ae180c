// FlexGrid: storage, properties, cursor, sorting and clipboard text.
// Painting and input live in FlexGridView.cpp.
#include "platform/grid/FlexGridPrivate.h"
#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
// The grid control's own error number for a row or column beyond the grid.
constexpr int kBadIndex = 381;
} // namespace

// One function pointer serves all grids in the program. While it is null, Subtotal formats its
// totals with builtinFormat instead.
FlexGrid::FormatFunction FlexGrid::Impl::formatFunction = nullptr;

// ---------------------------------------------------------------- storage

void FlexGrid::Impl::checkRow(int r) const {
    // Valid rows run from 0 to rows - 1, so the -1 that stands for "no current cell" is refused
    // too, and a grid with no rows refuses every index.
    if (r < 0 || r >= rows) throw QvError(kBadIndex, QStringLiteral("Subscript out of range (row %1 of %2)").arg(r).arg(rows));
}

void FlexGrid::Impl::checkCol(int c) const {
    if (c < 0 || c >= cols) throw QvError(kBadIndex, QStringLiteral("Subscript out of range (column %1 of %2)").arg(c).arg(cols));
}

// Cells lie row after row in one vector, cell (r, c) at r * cols + c. Growing or shrinking
// therefore has to keep that layout, release the formats of cells that go, and bring the row and
// column records, the fixed counts and the cursor back into range. Negative sizes count as 0.
void FlexGrid::Impl::resize(int newRows, int newCols) {
    newRows = std::max(0, newRows);
    newCols = std::max(0, newCols);
    if (newRows == rows && newCols == cols) return;
    // The edit is dropped, not committed, and this comes first because the cell under the editor
    // may move in memory or vanish below.
    if (editing) finishEdit(false);
    // the formats of the cells that go are given back
    for (int r = 0; r < rows; ++r)
        for (int c = (r < newRows ? newCols : 0); c < cols; ++c) releaseFormat(at(r, c));
    // With the same number of columns each kept cell keeps its index, so the vector only grows or
    // shrinks at its end.
    if (newCols == cols) {
        cells.resize(size_t(newRows) * size_t(newCols));
    } else {
        // A new column count changes the index of the cells after the first row: going from 3 to 4
        // columns, cell (1, 0) moves from index 3 to index 4. The kept corner is moved cell by
        // cell into a new block, and the rest starts as default cells.
        std::vector<Cell> next(size_t(newRows) * size_t(newCols));
        const int keepR = std::min(rows, newRows), keepC = std::min(cols, newCols);
        for (int r = 0; r < keepR; ++r)
            for (int c = 0; c < keepC; ++c) next[size_t(r) * size_t(newCols) + size_t(c)] = std::move(at(r, c));
        cells = std::move(next);
    }
    if (newRows == 0 || newCols == 0) clearFormats();
    // The loops above walk the old block by the old rows and cols, so the new sizes may be stored
    // only now that the cells are in place.
    rows = newRows;
    cols = newCols;
    rowInfo.resize(size_t(rows));
    colInfo.resize(size_t(cols));
    // The fixed counts never exceed the grid. They are not restored by later growth: with one
    // fixed row, shrinking to 0 rows and growing to 10 leaves none fixed.
    fixedRows = std::min(fixedRows, rows);
    fixedCols = std::min(fixedCols, cols);
    invalidate();
    // This must follow the clamping of the fixed counts, because a cursor that has no place yet
    // starts at the first cell after them.
    clampCursor();
    requestUpdate();
}

// Moves one row and shifts the rows between by one place, with rowInfo turned in the same way so
// that height, flags and data stay with their cells. Rows A B C D with from 1 and to 3 become A C
// D B; with from 3 and to 1 they become A D B C. Both indexes must be valid, since nothing is
// checked here, and the cursor keeps its index.
void FlexGrid::Impl::moveRowTo(int from, int to) {
    if (from == to) return;
    auto rowBegin = [this](int r) { return cells.begin() + std::ptrdiff_t(r) * cols; };
    if (from < to) {
        std::rotate(rowBegin(from), rowBegin(from + 1), rowBegin(to + 1));
        std::rotate(rowInfo.begin() + from, rowInfo.begin() + from + 1, rowInfo.begin() + to + 1);
    } else {
        std::rotate(rowBegin(to), rowBegin(from), rowBegin(from + 1));
        std::rotate(rowInfo.begin() + to, rowInfo.begin() + from, rowInfo.begin() + from + 1);
    }
    invalidate();
}

// The cells of a column are not adjacent in the vector, so the rotation is done inside each row,
// and once more for colInfo. The same preconditions hold as for moveRowTo.
void FlexGrid::Impl::moveColTo(int from, int to) {
    if (from == to) return;
    for (int r = 0; r < rows; ++r) {
        auto b = cells.begin() + std::ptrdiff_t(r) * cols;
        if (from < to) std::rotate(b + from, b + from + 1, b + to + 1);
        else std::rotate(b + to, b + from, b + from + 1);
    }
    if (from < to) std::rotate(colInfo.begin() + from, colInfo.begin() + from + 1, colInfo.begin() + to + 1);
    else std::rotate(colInfo.begin() + to, colInfo.begin() + from, colInfo.begin() + from + 1);
    invalidate();
}

// ---------------------------------------------------------------- cursor

void FlexGrid::Impl::clampCursor() {
    // A missing cursor (-1) starts at the first row after the fixed ones, or at the last row when
    // all are fixed: 1 row with 1 fixed gives min(1, 0) = 0. A cursor past the end goes to the
    // last row, and a grid without rows has -1.
    const int r = rows == 0 ? -1 : std::clamp(row < 0 ? std::min(fixedRows, rows - 1) : row, 0, rows - 1);
    const int c = cols == 0 ? -1 : std::clamp(col < 0 ? std::min(fixedCols, cols - 1) : col, 0, cols - 1);
    if (r != row || c != col) {
        // The move is made as a program move, so no BeforeRowColChange handler can refuse it and
        // leave the cursor outside the grid. When a dimension is empty there is no cell to enter,
        // and the fields are set without signals.
        if (r >= 0 && c >= 0) moveCursor(r, c, false);
        else { row = r; col = c; rowSel = r; colSel = c; }
    }
    // The cursor may have stayed valid while the far end of the selection was cut off. That end
    // then falls back to the cursor.
    if (rowSel >= rows) rowSel = row;
    if (colSel >= cols) colSel = col;
}

// Moves the cursor and raises the signals in a fixed order: BeforeRowColChange, LeaveCell,
// EnterCell, AfterRowColChange, SelChange. Nothing has changed yet when the move is refused, by a
// handler or by an edit that will not end. The indexes are not checked here; callers do that.
bool FlexGrid::Impl::moveCursor(int r, int c, bool user, bool collapse) {
    const int oldR = row, oldC = col;
    const bool moved = (r != oldR || c != oldC);
    // Only moves by the user can be cancelled. Moves from code skip the question, so a handler
    // that sets Row or Col itself is not asked again.
    if (moved && user) {
        bool cancel = false;
        emit q->BeforeRowColChange(oldR, oldC, r, c, cancel);
        if (cancel) return false;
    }
    // Leaving a cell commits its edit. If the commit is refused the cursor stays, so the editor
    // and the current cell still belong together.
    if (moved && editing) {
        if (!finishEdit(true)) return false;
    }
    const int oldRS = rowSel, oldCS = colSel;
    if (moved) {
        // Raised before row and col change, so that a handler reading Text or Row still gets the
        // cell being left. Without a previous cell there is nothing to leave.
        if (oldR >= 0 && oldC >= 0) emit q->LeaveCell();
        row = r;
        col = c;
    }
    // With collapse the selection shrinks to the new cell, even when the cursor itself did not
    // move. Without it the other end stays where it was, so moving the cursor stretches or shrinks
    // the range.
    if (collapse || moved) {
        rowSel = collapse ? r : rowSel;
        colSel = collapse ? c : colSel;
    }
    // In list box mode a plain move by the user replaces the row flags with the one row reached,
    // and a fixed row leaves none flagged. Moves from code and extending moves keep the flags as
    // they are.
    if (selectionMode == flexSelectionListBox && user && collapse) {
        for (auto &ri : rowInfo) ri.selected = false;
        if (r >= fixedRows && r < rows) rowInfo[size_t(r)].selected = true;
    }
    if (moved) {
        emit q->EnterCell();
        emit q->AfterRowColChange(oldR, oldC, row, col);
    }
    // The old selection ends are compared as well, because collapsing a range onto an unmoved
    // cursor changes the selection too.
    if (moved || oldRS != rowSel || oldCS != colSel) {
        emit q->SelChange();
        requestUpdate();
    }
    // The signal handlers may have moved the cursor again, so the result is read from where it
    // stands now. Callers such as Select rely on this before they set the other end.
    return row == r && col == c;
}

// Moves the far end of the selection and leaves the cursor alone. The indexes are taken as they
// come, so callers check them first.
void FlexGrid::Impl::setSelEnd(int rs, int cs, bool user) {
    Q_UNUSED(user);
    if (rs == rowSel && cs == colSel) return;
    rowSel = rs;
    colSel = cs;
    emit q->SelChange();
    requestUpdate();
}

// Gives the selection with its corners in order, whichever way it was drawn: cursor row 5 and
// rowSel 2 give rows 2 to 5. The by-row and by-column modes widen it to all non-fixed columns or
// rows. Without a cursor the corners are -1 in the free mode, so callers test row and col first.
void FlexGrid::Impl::selRect(int &r1, int &c1, int &r2, int &c2) const {
    r1 = std::min(row, rowSel);
    r2 = std::max(row, rowSel);
    c1 = std::min(col, colSel);
    c2 = std::max(col, colSel);
    if (selectionMode == flexSelectionByRow) {
        c1 = fixedCols;
        c2 = cols - 1;
    } else if (selectionMode == flexSelectionByColumn) {
        r1 = fixedRows;
        r2 = rows - 1;
    }
}

// Fixed cells are not shown as selected, even when the range touches them. In list box mode the
// row flags decide and the cursor range has no say.
bool FlexGrid::Impl::isSelected(int r, int c) const {
    if (r < fixedRows || c < fixedCols) return false;
    if (selectionMode == flexSelectionListBox) return rowInfo[size_t(r)].selected;
    int r1, c1, r2, c2;
    selRect(r1, c1, r2, c2);
    return r >= r1 && r <= r2 && c >= c1 && c <= c2;
}

// ---------------------------------------------------------------- text helpers

bool FlexGrid::Impl::toNumber(const QString &text, double &value) {
    const QString t = text.trimmed();
    // Blank text returns early and leaves value untouched, so callers set it to 0 beforehand and a
    // blank cell then counts as 0.
    if (t.isEmpty()) return false;
    bool ok = false;
    // The default locale is tried first, since that is how a user types numbers. Text it cannot
    // read gets a second try in the C locale, with a point for decimals, which is how
    // QString::number writes them.
    value = QLocale().toDouble(t, &ok);
    if (!ok) value = QLocale::c().toDouble(t, &ok);
    if (!ok) value = 0;
    return ok;
}

// Turns CR LF and lone CR into LF. The pair must be replaced first: the other way round "a\r\nb"
// would end up with two line breaks.
QString FlexGrid::Impl::normaliseNewlines(const QString &text) {
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Formats by a pattern of 0, #, comma, point and %. For "1234.5" with "#,##0.00" the integer
// pattern is "#,##0" and the fraction "00", giving "1234.50" and then "1,234.50". Text that is not
// a number, or an empty pattern, comes back unchanged.
QString FlexGrid::Impl::builtinFormat(const QString &text, const QString &format) {
    double v = 0;
    if (format.isEmpty() || !toNumber(text, v)) return text;
    const bool pct = format.contains(QLatin1Char('%'));
    // The value is scaled before rounding, so the decimals of the pattern apply to the percentage:
    // 0.256 with "0.0%" gives "25.6%".
    if (pct) v *= 100.0;
    const int dot = format.indexOf(QLatin1Char('.'));
    const QString intPat = dot < 0 ? format : format.left(dot);
    const QString fracPat = dot < 0 ? QString() : format.mid(dot + 1);
    // A 0 after the point is a decimal that is shown in any case, a # one that is shown if needed.
    // Together they set the rounding, and the zeros alone the fewest decimals kept.
    const int minDec = int(fracPat.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPat.count(QLatin1Char('#')));
    QString s = QString::number(v, 'f', maxDec);
    // Cuts trailing zeros down to the required decimals. With "0.0##" the value 2.5 is first
    // "2.500" and ends as "2.5"; with "0.##" the value 2 goes from "2.00" to "2." and then loses
    // the bare point.
    if (maxDec > minDec) {
        int keep = s.size();
        const int point = s.indexOf(QLatin1Char('.'));
        while (keep > point + 1 + minDec && s.at(keep - 1) == QLatin1Char('0')) --keep;
        s.truncate(keep);
        if (s.endsWith(QLatin1Char('.')) && minDec == 0) s.chop(1);
    }
    // The sign is taken off here so that the grouping and the test for a lone 0 see digits alone.
    // It is put back at the end.
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative) s.remove(0, 1);
    int point = s.indexOf(QLatin1Char('.'));
    QString ip = point < 0 ? s : s.left(point);
    const QString rest = point < 0 ? QString() : s.mid(point);
    // A pattern without a 0 before the point drops a lone leading zero, so 0.5 with "#.00" gives
    // ".50". With no decimals the zero stays, or the result would be empty.
    if (!intPat.contains(QLatin1Char('0')) && ip == QLatin1String("0") && !rest.isEmpty()) ip.clear();
    if (intPat.contains(QLatin1Char(','))) {
        // Commas go in from the right: "1234567" gets one at 4 and one at 1, giving "1,234,567".
        // Stopping above 0 keeps "123" from getting a comma in front.
        for (int i = int(ip.size()) - 3; i > 0; i -= 3) ip.insert(i, QLatin1Char(','));
    }
    s = ip + rest;
    // A negative value that rounds to nothing loses its sign: -0.004 with "0.00" gives "0.00", not
    // "-0.00".
    if (negative && s.contains(QRegularExpression(QStringLiteral("[1-9]")))) s.prepend(QLatin1Char('-'));
    if (pct) s += QLatin1Char('%');
    return s;
}

// Changes a cell's text and tells listeners. Equal text returns without a signal, so a CellChanged
// handler that writes the same text back does not start a loop. The indexes must have been
// checked.
void FlexGrid::Impl::setTextAt(int r, int c, const QString &text) {
    auto &cell = at(r, c);
    if (cell.text == text) return;
    cell.text = text;
    if (mergeActive()) invalidate();
    emit q->CellChanged(r, c);
    requestUpdate();
}

QVariant FlexGrid::Impl::getProp(FlexCellProperty prop, int r, int c) const {
    checkCell(r, c);
    // Most properties are stored in a format that a cell may not have. Such a cell is read through
    // an empty default format, so the fallbacks below serve both cases.
    const Format *f = fmtOrNull(r, c);
    static const Format none;
    if (!f) f = &none;
    switch (prop) {
    case flexcpText: return at(r, c).text;
    case flexcpTextDisplay: return displayText(r, c);
    case flexcpValue: { double v = 0; toNumber(at(r, c).text, v); return v; }
    // A value the cell does not set itself (an invalid colour, an empty name, a size of 0 or a
    // flag below 0) falls back to the grid's own. For colours the fallback differs between fixed
    // cells and the body.
    case flexcpBackColor: return f->back.isValid() ? QColor(f->back) : (r < fixedRows || c < fixedCols ? backColorFixed : backColor);
    case flexcpForeColor: return f->fore.isValid() ? QColor(f->fore) : (r < fixedRows || c < fixedCols ? foreColorFixed : foreColor);
    case flexcpFontName: return f->fontName().isEmpty() ? q->font().family() : f->fontName();
    case flexcpFontSize: return f->fontSize > 0 ? f->fontSize : q->font().pointSizeF();
    case flexcpFontBold: return f->bold >= 0 ? bool(f->bold) : q->font().bold();
    case flexcpFontItalic: return f->italic >= 0 ? bool(f->italic) : q->font().italic();
    case flexcpFontUnderline: return f->underline >= 0 ? bool(f->underline) : q->font().underline();
    case flexcpFontStrikethru: return f->strike >= 0 ? bool(f->strike) : q->font().strikeOut();
    // The cell's own alignment wins. Next, in fixed rows, comes the column's heading alignment if
    // it is 0 or more, and last the column's general alignment.
    case flexcpAlignment: return f->align >= 0 ? int(f->align) : (r < fixedRows && colInfo[size_t(c)].fixedAlign >= 0 ? colInfo[size_t(c)].fixedAlign : colInfo[size_t(c)].align);
    case flexcpChecked: return int(f->checked);
    case flexcpPicture: return f->hasPicture() ? f->extra->picture : QPixmap();
    case flexcpPictureAlignment: return f->pictureAlign >= 0 ? int(f->pictureAlign) : int(flexAlignLeftCenter);
    case flexcpFloodPercent: return f->floodPct;
    case flexcpFloodColor: return f->flood.isValid() ? QColor(f->flood) : floodColor;
    case flexcpData: return f->extra ? f->extra->data : QVariant();
    // Positions and sizes come from the cached pixel layout, which must be brought up to date
    // before it is read. Results are in twips.
    case flexcpLeft: ensureGeometry(); return qRound(Twips::fromPixelsX(colX(c)));
    case flexcpTop: ensureGeometry(); return qRound(Twips::fromPixelsY(rowY(r)));
    case flexcpWidth: ensureGeometry(); return qRound(Twips::fromPixelsX(colPx[size_t(c)]));
    case flexcpHeight: ensureGeometry(); return qRound(Twips::fromPixelsY(rowPx[size_t(r)]));
    case flexcpCustomFormat: return at(r, c).fmt != 0;
    }
    return {};
}

// Writes one property of one cell. It does not check the indexes; setCell does that and also holds
// back the repaints for a range. Text goes through setTextAt so that CellChanged is raised.
void FlexGrid::Impl::setProp(FlexCellProperty prop, int r, int c, const QVariant &v) {
    switch (prop) {
    case flexcpText: setTextAt(r, c, v.toString()); return;
    case flexcpBackColor: fmt(r, c).back = v.value<QColor>(); break;
    case flexcpForeColor: fmt(r, c).fore = v.value<QColor>(); break;
    case flexcpFontName: fmt(r, c).more().fontName = v.toString(); break;
    case flexcpFontSize: fmt(r, c).fontSize = v.toDouble(); break;
    // A flag set from a bool becomes 0 or 1 and not the negative "unset" value, so from here on
    // the cell no longer follows the grid's font for it, even when set to false.
    case flexcpFontBold: fmt(r, c).bold = v.toBool(); break;
    case flexcpFontItalic: fmt(r, c).italic = v.toBool(); break;
    case flexcpFontUnderline: fmt(r, c).underline = v.toBool(); break;
    case flexcpFontStrikethru: fmt(r, c).strike = v.toBool(); break;
    // -1 is allowed and hands the alignment back to the column, since getProp takes the cell's own
    // only from 0 up.
    case flexcpAlignment: fmt(r, c).align = qint8(std::clamp(v.toInt(), -1, int(flexAlignGeneral))); break;
    case flexcpChecked: {
        auto &f = fmt(r, c);
        // States are held within 0 to 3, so 7 is stored as 3. Setting the state the cell has
        // already raises no signal, as with text.
        const qint8 s = qint8(std::clamp(v.toInt(), 0, 3));
        if (f.checked == s) return;
        f.checked = s;
        emit q->CellChanged(r, c);
        break;
    }
    case flexcpPicture: {
        fmt(r, c).more().picture = v.value<QPixmap>();
        break;
    }
    case flexcpPictureAlignment: fmt(r, c).pictureAlign = qint8(std::clamp(v.toInt(), -1, int(flexAlignGeneral))); break;
    case flexcpFloodPercent: fmt(r, c).floodPct = v.toDouble(); break;
    case flexcpFloodColor: fmt(r, c).flood = v.value<QColor>(); break;
    // Attached data returns early and asks for no repaint.
    case flexcpData: fmt(r, c).more().data = v; return;
    default: return;   // read-only properties
    }
    requestUpdate();
}

void FlexGrid::Impl::applyToTarget(FlexCellProperty prop, const QVariant &value) {
    // setCell reads a negative index as the cursor's, so a missing cursor is caught here with a
    // message that says what is wrong.
    if (row < 0 || col < 0) throw QvError(kBadIndex, QStringLiteral("Subscript out of range (no current cell)"));
    // With flexFillRepeat a change to the current cell applies to the whole selection; otherwise
    // it stays with the cursor cell. Text and the Cell... setters all come through here.
    if (fillStyle == flexFillRepeat) {
        int r1, c1, r2, c2;
        selRect(r1, c1, r2, c2);
        q->setCell(prop, r1, c1, r2, c2, value);
    } else {
        q->setCell(prop, row, col, value);
    }
}

// ---------------------------------------------------------------- sorting

namespace {
// One key cell, parsed once per sort.
struct SortKey {
    // Points at the text inside the grid's cell, without a copy. It is valid only until the cells
    // are moved, so the keys serve the comparison and not the reordering after it.
    const QString *text = nullptr;
    double value = 0;
    bool numeric = false;
};

// Negative when a sorts before b in this order (descending orders reversed).
int compareKeys(const SortKey &a, const SortKey &b, int order) {
    // Generic order puts numbers before text: "abc", "2", "10" becomes 2, 10, abc. Numeric order
    // uses the parsed values, where text that is no number counts as 0. An order not listed gives
    // 0, which leaves the rows as they were.
    int cmp = 0;
    switch (order) {
    case flexSortGenericAscending:
    case flexSortGenericDescending:
        if (a.numeric && b.numeric) cmp = a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
        else if (a.numeric != b.numeric) cmp = a.numeric ? -1 : 1;   // numbers before text
        else cmp = QString::compare(*a.text, *b.text, Qt::CaseInsensitive);
        break;
    case flexSortNumericAscending:
    case flexSortNumericDescending: cmp = a.value < b.value ? -1 : (a.value > b.value ? 1 : 0); break;
    case flexSortStringNoCaseAscending:
    case flexSortStringNoCaseDescending: cmp = QString::compare(*a.text, *b.text, Qt::CaseInsensitive); break;
    case flexSortStringAscending:
    case flexSortStringDescending: cmp = QString::compare(*a.text, *b.text, Qt::CaseSensitive); break;
    default: break;
    }
    // Relies on the enumeration giving the descending orders even numbers within this range.
    // Reversing the result also turns the generic order round as a whole, so that text comes
    // before numbers.
    const bool descending = order >= flexSortGenericAscending && order <= flexSortStringDescending && order % 2 == 0;
    return descending ? -cmp : cmp;
}
} // namespace

// Sorts a permutation of row numbers first and moves the rows once at the end. Row and key indexes
// must be valid and r1 not above r2; fewer than two rows, no keys or flexSortNone return at once.
// The cursor keeps its index, not its row.
void FlexGrid::Impl::sortRows(int r1, int r2, const std::vector<int> &keys, int order) {
    if (order == flexSortNone || r1 >= r2 || keys.empty()) return;
    // The edit is committed before the keys are read, so that the typed text takes part in the
    // sort.
    if (editing) finishEdit(true);
    const size_t n = size_t(r2 - r1 + 1), nk = keys.size();
    std::vector<int> orders(nk);
    // With flexSortUseColSort each key column brings its own order, so one sort can mix ascending
    // and descending keys.
    for (size_t k = 0; k < nk; ++k) orders[k] = order == flexSortUseColSort ? colInfo[size_t(keys[k])].sort : order;
    // every key cell parsed once
    std::vector<SortKey> parsed(n * nk);
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < nk; ++k) {
            SortKey &sk = parsed[i * nk + k];
            sk.text = &at(r1 + int(i), keys[k]).text;
            // Custom columns are compared by the signal handler and need no parsed value.
            if (orders[k] != flexSortCustom) sk.numeric = toNumber(*sk.text, sk.value);
        }
    std::vector<int> perm(n);
    for (size_t i = 0; i < n; ++i) perm[i] = int(i);
    // A stable sort keeps rows with equal keys in their present order, so sorting by one column
    // and then by another keeps the first order within ties.
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        for (size_t k = 0; k < nk; ++k) {
            int cmp = 0;
            // The handler gets grid row numbers. They stay correct during the sort because no row
            // moves until the permutation is complete. An answer left at 0 means equal, and the
            // next key decides.
            if (orders[k] == flexSortCustom) emit q->Compare(r1 + a, r1 + b, cmp);
            else cmp = compareKeys(parsed[size_t(a) * nk + k], parsed[size_t(b) * nk + k], orders[k]);
            if (cmp != 0) return cmp < 0;
        }
        return false;
    });
    // The rows go through a separate block, since moving them in place would overwrite rows still
    // to be read. With a permutation of 2, 0, 1 the first place receives the old third row.
    std::vector<Cell> block(n * size_t(cols));
    std::vector<RowInfo> infos(n);
    for (size_t i = 0; i < n; ++i) {
        const int from = r1 + perm[i];
        for (int c = 0; c < cols; ++c) block[i * size_t(cols) + size_t(c)] = std::move(at(from, c));
        // The row record travels with its cells, so height, hidden and selected state, subtotal
        // mark and data stay with the row.
        infos[i] = std::move(rowInfo[size_t(from)]);
    }
    std::move(block.begin(), block.end(), cells.begin() + std::ptrdiff_t(r1) * cols);
    std::move(infos.begin(), infos.end(), rowInfo.begin() + r1);
    invalidate();
    requestUpdate();
}

// ================================================================ FlexGrid

FlexGrid::FlexGrid(QWidget *parent) : QAbstractScrollArea(parent), d(std::make_unique<Impl>(this)) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Tells Qt not to erase the background before painting, so the paint code has to cover the
    // whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // sliderMoved comes while the user drags the bar. Its value is a position in scrollRows and
    // not a row number, so it is clamped and looked up. BeforeScrollTip is raised first so that a
    // handler can set the text for that row.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        if (!d->scrollTips) return;
        d->ensureGeometry();
        if (d->scrollRows.empty()) return;
        const int r = d->scrollRows[size_t(std::clamp(value, 0, int(d->scrollRows.size()) - 1))];
        emit BeforeScrollTip(r);
        QToolTip::showText(QCursor::pos(), d->scrollTipText, this);
    });
    // The size comes before the fixed counts and the cursor, because resize cuts the fixed counts
    // down to the rows and columns that exist.
    d->resize(50, 10);
    d->fixedRows = 1;
    d->fixedCols = 1;
    d->row = d->rowSel = 1;
    d->col = d->colSel = 1;
    d->invalidate();
}

// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
FlexGrid::~FlexGrid() = default;

void FlexGrid::setFormatFunction(FormatFunction f) { Impl::formatFunction = f; }

// ---- shape

int FlexGrid::Rows() const { return d->rows; }
void FlexGrid::setRows(int rows) { d->resize(rows, d->cols); d->updateScrollBars(); }
int FlexGrid::Cols() const { return d->cols; }
void FlexGrid::setCols(int cols) { d->resize(d->rows, cols); d->updateScrollBars(); }
int FlexGrid::FixedRows() const { return d->fixedRows; }
void FlexGrid::setFixedRows(int n) {
    n = std::clamp(n, 0, d->rows);
    if (n == d->fixedRows) return;
    d->fixedRows = n;
    // The scroll position is an index into the list of scrolling rows. Another number of fixed
    // rows changes that list, so the old index would point at a different row.
    d->topIdx = 0;
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}
int FlexGrid::FixedCols() const { return d->fixedCols; }
int FlexGrid::FrozenCols() const { return d->frozenCols; }

void FlexGrid::setFrozenCols(int n) {
    n = std::max(0, n);
    if (n == d->frozenCols) return;
    d->frozenCols = n;
    d->leftIdx = 0;
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

void FlexGrid::setFixedCols(int n) {
    n = std::clamp(n, 0, d->cols);
    if (n == d->fixedCols) return;
    d->fixedCols = n;
    d->leftIdx = 0;
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

// Empties texts, formats or both and keeps the size of the grid. Texts are cleared directly,
// without CellChanged for the cells.
void FlexGrid::Clear(bool clearText, bool clearFormat) {
    if (d->editing) d->finishEdit(false);
    if (clearText)
        for (auto &cell : d->cells) cell.text.clear();
    if (clearFormat) d->clearFormats();
    if (clearFormat) {
        // Subtotal and outline marks go with the formats, while height, the hidden and selected
        // flags, merging and row data stay.
        for (auto &ri : d->rowInfo) {
            ri.subtotal = ri.collapsed = ri.outlineHidden = false;
            ri.outlineLevel = 0;
        }
    }
    d->invalidate();
    d->requestUpdate();
}

// Appends a row and then rotates it into place: in a grid of 5 rows with index 2 the new row is
// made at 5 and moved to 2, and old rows 2 to 4 become 3 to 5. An index out of range appends.
// Surplus tab parts are dropped, missing ones leave blank cells, and CellChanged is not raised.
void FlexGrid::AddItem(const QString &tabbedText, int index) {
    if (index < 0 || index > d->rows) index = d->rows;
    d->resize(d->rows + 1, d->cols);
    d->moveRowTo(d->rows - 1, index);
    const QStringList parts = tabbedText.split(QLatin1Char('\t'));
    for (int c = 0; c < d->cols && c < parts.size(); ++c) d->at(index, c).text = parts.at(c);
    if (d->row >= index && d->row < d->rows - 1 && index < d->rows - 1) {
        // the cursor keeps its index, as the classic control does
    }
    d->updateScrollBars();
    d->requestUpdate();
}

// Rotates the row to the end and lets resize cut it off, which also releases its formats.
void FlexGrid::RemoveItem(int index) {
    d->checkRow(index);
    // This has to come before the rotation: resize ends an edit too, but by then another row would
    // lie under the editor.
    if (d->editing) d->finishEdit(false);
    d->moveRowTo(index, d->rows - 1);
    // Removing a fixed row lowers the count, or the first body row would become a heading in its
    // place.
    if (index < d->fixedRows) --d->fixedRows;
    d->resize(d->rows - 1, d->cols);
    d->updateScrollBars();
}

// Moves a column with its cells and settings. The cursor and selection keep their numbers, so they
// may lie on other content afterwards.
void FlexGrid::setColPosition(int col, int newPosition) {
    d->checkCol(col);
    d->checkCol(newPosition);
    d->moveColTo(col, newPosition);
    d->requestUpdate();
}

void FlexGrid::setRowPosition(int row, int newPosition) {
    d->checkRow(row);
    d->checkRow(newPosition);
    d->moveRowTo(row, newPosition);
    d->requestUpdate();
}

// ---- text

QString FlexGrid::TextMatrix(int row, int col) const {
    // Returns the stored text. The text as shown comes from the flexcpTextDisplay property.
    d->checkCell(row, col);
    return d->at(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text) {
    d->checkCell(row, col);
    d->setTextAt(row, col, text);
}

double FlexGrid::ValueMatrix(int row, int col) const {
    d->checkCell(row, col);
    double v = 0;
    Impl::toNumber(d->at(row, col).text, v);
    return v;
}

QString FlexGrid::Text() const {
    // Without a current cell reading gives an empty text, while setText throws through
    // applyToTarget.
    if (d->row < 0 || d->col < 0) return {};
    return d->at(d->row, d->col).text;
}

void FlexGrid::setText(const QString &text) { d->applyToTarget(flexcpText, text); }

// ---- cursor and selection

int FlexGrid::Row() const { return d->row; }
// Fixed rows pass the check, so code can put the cursor into a heading. The move may still fail if
// an open edit refuses to end; Row then returns the old row.
void FlexGrid::setRow(int row) { d->checkRow(row); d->moveCursor(row, d->col, false); }
int FlexGrid::Col() const { return d->col; }
void FlexGrid::setCol(int col) { d->checkCol(col); d->moveCursor(d->row, col, false); }
int FlexGrid::RowSel() const { return d->rowSel; }
void FlexGrid::setRowSel(int row) { d->checkRow(row); d->setSelEnd(row, d->colSel, false); }
int FlexGrid::ColSel() const { return d->colSel; }
void FlexGrid::setColSel(int col) { d->checkCol(col); d->setSelEnd(d->rowSel, col, false); }

// A negative second row or column means the same as the first. Both corners are checked before the
// cursor moves, so a bad index changes nothing.
void FlexGrid::Select(int row1, int col1, int row2, int col2) {
    d->checkCell(row1, col1);
    if (row2 < 0) row2 = row1;
    if (col2 < 0) col2 = col1;
    d->checkCell(row2, col2);
    // If the cursor could not reach the first corner, the far end stays too; otherwise the range
    // would stretch from the old cell.
    if (d->moveCursor(row1, col1, false)) d->setSelEnd(row2, col2, false);
}

void FlexGrid::GetSelection(int &row1, int &col1, int &row2, int &col2) const { d->selRect(row1, col1, row2, col2); }
FlexSelectionMode FlexGrid::SelectionMode() const { return d->selectionMode; }
// Only the mode changes. The row flags of list box mode stay stored and count again when that mode
// returns.
void FlexGrid::setSelectionMode(FlexSelectionMode mode) { d->selectionMode = mode; d->requestUpdate(); }
bool FlexGrid::AllowSelection() const { return d->allowSelection; }
void FlexGrid::setAllowSelection(bool on) { d->allowSelection = on; }
bool FlexGrid::AllowBigSelection() const { return d->allowBigSelection; }
void FlexGrid::setAllowBigSelection(bool on) { d->allowBigSelection = on; }

bool FlexGrid::IsSelected(int row) const {
    d->checkRow(row);
    if (d->selectionMode == flexSelectionListBox) return d->rowInfo[size_t(row)].selected;
    int r1, c1, r2, c2;
    d->selRect(r1, c1, r2, c2);
    return row >= r1 && row <= r2;
}

// Sets the flag that list box mode reads; the other modes take the selection from the cursor
// range. SelChange is not raised.
void FlexGrid::setIsSelected(int row, bool selected) {
    d->checkRow(row);
    d->rowInfo[size_t(row)].selected = selected;
    d->requestUpdate();
}

int FlexGrid::SelectedRows() const {
    if (d->selectionMode != flexSelectionListBox) {
        int r1, c1, r2, c2;
        d->selRect(r1, c1, r2, c2);
        // Without a cursor both corners may be -1 and the difference would count one row, so this
        // case gives 0.
        return d->row < 0 ? 0 : r2 - r1 + 1;
    }
    return int(std::count_if(d->rowInfo.begin(), d->rowInfo.end(), [](const Impl::RowInfo &ri) { return ri.selected; }));
}

int FlexGrid::SelectedRow(int index) const {
    if (d->selectionMode != flexSelectionListBox) {
        int r1, c1, r2, c2;
        d->selRect(r1, c1, r2, c2);
        if (index < 0 || index > r2 - r1) throw QvError(kBadIndex, QStringLiteral("Subscript out of range"));
        return r1 + index;
    }
    // Counts flagged rows from the top, and n grows only on flagged ones. With rows 2 and 5
    // flagged, index 1 passes row 2 while n is 0 and returns row 5.
    int n = 0;
    for (int r = 0; r < d->rows; ++r)
        if (d->rowInfo[size_t(r)].selected && n++ == index) return r;
    throw QvError(kBadIndex, QStringLiteral("Subscript out of range"));
}

FlexFillStyle FlexGrid::FillStyle() const { return d->fillStyle; }
void FlexGrid::setFillStyle(FlexFillStyle style) { d->fillStyle = style; }

// ---- cell properties

QVariant FlexGrid::Cell(FlexCellProperty prop, int row1, int col1, int, int) const {
    // Negative indexes stand for the cursor. The second corner is ignored, so reading a range
    // gives the property of its first cell. Without a cursor the index stays -1 and getProp
    // throws.
    if (row1 < 0) row1 = d->row;
    if (col1 < 0) col1 = d->col;
    return d->getProp(prop, row1, col1);
}

void FlexGrid::setCell(FlexCellProperty prop, int row1, int col1, int row2, int col2, const QVariant &value) {
    if (row1 < 0) row1 = d->row;
    if (col1 < 0) col1 = d->col;
    if (row2 < 0) row2 = row1;
    if (col2 < 0) col2 = col1;
    // Both corners are checked before the first write, so a range partly outside the grid changes
    // no cell. Only after that are they put in order.
    d->checkCell(row1, col1);
    d->checkCell(row2, col2);
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    const bool colour = prop == flexcpBackColor || prop == flexcpForeColor || prop == flexcpFloodColor;
    if (prop != flexcpText && !colour) {
        // Grown geometrically: a reserve of one more slot per call would copy every format on every call.
        const size_t needed = d->formats.size() + size_t(row2 - row1 + 1) * size_t(col2 - col1 + 1);
        if (needed > d->formats.capacity()) d->formats.reserve(std::max(needed, d->formats.capacity() * 2));
    }
    // The former state is restored afterwards and not simply switched on, so a caller that has
    // turned drawing off for a longer batch keeps it off.
    const bool was = d->redraw;
    d->redraw = false;   // one repaint for the whole range
    if (colour) {
        // converted once: ranges of whole grids are common
        Impl::OptColor color;
        color = value.value<QColor>();
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c) d->setColour(r, c, prop, color);
    } else {
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c) d->setProp(prop, r, c, value);
    }
    d->redraw = was;
    if (prop == flexcpFontSize || prop == flexcpFontName) d->invalidate();
    d->requestUpdate();
}

// Writes colour and percentage to one cell in one go. Unlike setCell it does not read a negative
// index as the cursor's; checkCell refuses it.
void FlexGrid::setCellFlood(int row, int col, const QColor &colour, double percent) {
    d->checkCell(row, col);
    auto &f = d->fmt(row, col);
    f.flood = colour;
    f.floodPct = percent;
    d->requestUpdate();
}

QColor FlexGrid::CellBackColor() const { return Cell(flexcpBackColor).value<QColor>(); }
// The setters from here to setCellPicture go through applyToTarget: with flexFillRepeat they
// change the whole selection, and without a current cell they throw.
void FlexGrid::setCellBackColor(const QColor &c) { d->applyToTarget(flexcpBackColor, c); }
QColor FlexGrid::CellForeColor() const { return Cell(flexcpForeColor).value<QColor>(); }
void FlexGrid::setCellForeColor(const QColor &c) { d->applyToTarget(flexcpForeColor, c); }
bool FlexGrid::CellFontBold() const { return Cell(flexcpFontBold).toBool(); }
void FlexGrid::setCellFontBold(bool on) { d->applyToTarget(flexcpFontBold, on); }
bool FlexGrid::CellFontStrikethru() const { return Cell(flexcpFontStrikethru).toBool(); }
void FlexGrid::setCellFontStrikethru(bool on) { d->applyToTarget(flexcpFontStrikethru, on); }
double FlexGrid::CellFontSize() const { return Cell(flexcpFontSize).toDouble(); }
void FlexGrid::setCellFontSize(double points) { d->applyToTarget(flexcpFontSize, points); }
QString FlexGrid::CellFontName() const { return Cell(flexcpFontName).toString(); }
void FlexGrid::setCellFontName(const QString &name) { d->applyToTarget(flexcpFontName, name); }
int FlexGrid::CellAlignment() const { return Cell(flexcpAlignment).toInt(); }
void FlexGrid::setCellAlignment(int alignment) { d->applyToTarget(flexcpAlignment, alignment); }
int FlexGrid::CellChecked() const { return Cell(flexcpChecked).toInt(); }
void FlexGrid::setCellChecked(int state) { d->applyToTarget(flexcpChecked, state); }
double FlexGrid::CellFloodPercent() const { return Cell(flexcpFloodPercent).toDouble(); }
void FlexGrid::setCellFloodPercent(double percent) { d->applyToTarget(flexcpFloodPercent, percent); }
QColor FlexGrid::CellFloodColor() const { return Cell(flexcpFloodColor).value<QColor>(); }
void FlexGrid::setCellFloodColor(const QColor &c) { d->applyToTarget(flexcpFloodColor, c); }
QPixmap FlexGrid::CellPicture() const { return Cell(flexcpPicture).value<QPixmap>(); }
void FlexGrid::setCellPicture(const QPixmap &p) { d->applyToTarget(flexcpPicture, p); }

// Draws left, top, right and bottom on the outer edges of the range, and vertical and horizontal
// on the sides between its cells. For two columns with left 2 and vertical 1, the first column
// gets 2 on its left and 1 on its right. Without a cursor it does nothing.
void FlexGrid::CellBorder(const QColor &color, int left, int top, int right, int bottom, int vertical, int horizontal) {
    if (d->row < 0 || d->col < 0) return;
    int r1, c1, r2, c2;
    d->selRect(r1, c1, r2, c2);
    if (d->fillStyle == flexFillSingle) { r1 = r2 = d->row; c1 = c2 = d->col; }
    // A negative width leaves that side as it was, 0 removes the line, and widths are capped at 20
    // so that they fit the small slot.
    auto set = [](qint8 &slot, int w) { if (w >= 0) slot = qint8(std::min(w, 20)); };
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            auto &f = d->fmt(r, c);
            f.borderColor = color;
            set(f.borderL, c == c1 ? left : vertical);
            set(f.borderR, c == c2 ? right : vertical);
            set(f.borderT, r == r1 ? top : horizontal);
            set(f.borderB, r == r2 ? bottom : horizontal);
        }
    d->requestUpdate();
}

int FlexGrid::CellLeft() const { return Cell(flexcpLeft).toInt(); }
int FlexGrid::CellTop() const { return Cell(flexcpTop).toInt(); }
int FlexGrid::CellWidth() const { return Cell(flexcpWidth).toInt(); }
int FlexGrid::CellHeight() const { return Cell(flexcpHeight).toInt(); }

// ---- rows and columns

int FlexGrid::ColWidth(int col) const {
    d->checkCol(col);
    const int w = d->colInfo[size_t(col)].width;
    // A negative stored width means that none was set, and the default applies. Zero is a real
    // width.
    return w >= 0 ? w : d->defaultColTwips();
}

void FlexGrid::setColWidth(int col, int twips) {
    d->checkCol(col);
    // -1 is stored as the mark for "use the default"; other negative values, such as -5, become 0.
    d->colInfo[size_t(col)].width = twips == -1 ? -1 : std::max(0, twips);
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

int FlexGrid::RowHeight(int row) const {
    d->checkRow(row);
    const int h = d->rowInfo[size_t(row)].height;
    // A height set for the row is raised to the minimum height when read, while the stored value
    // stays, so lowering the minimum later brings it back.
    return h >= 0 ? std::max(h, d->rowHeightMin) : d->defaultRowTwips();
}

void FlexGrid::setRowHeight(int row, int twips) {
    d->checkRow(row);
    d->rowInfo[size_t(row)].height = twips == -1 ? -1 : std::max(0, twips);
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

int FlexGrid::ColWidthMin() const { return d->colWidthMin; }
void FlexGrid::setColWidthMin(int twips) { d->colWidthMin = std::max(0, twips); d->invalidate(); d->updateScrollBars(); d->requestUpdate(); }
int FlexGrid::ColWidthMax() const { return d->colWidthMax; }
void FlexGrid::setColWidthMax(int twips) { d->colWidthMax = std::max(0, twips); d->invalidate(); d->updateScrollBars(); d->requestUpdate(); }
int FlexGrid::RowHeightMin() const { return d->rowHeightMin; }
void FlexGrid::setRowHeightMin(int twips) { d->rowHeightMin = std::max(0, twips); d->invalidate(); d->updateScrollBars(); d->requestUpdate(); }

bool FlexGrid::ColHidden(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].hidden; }
void FlexGrid::setColHidden(int col, bool hidden) {
    d->checkCol(col);
    // The width is kept while the column is hidden, so it returns at its old width. The cursor is
    // not moved off it.
    d->colInfo[size_t(col)].hidden = hidden;
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}
bool FlexGrid::RowHidden(int row) const { d->checkRow(row); return d->rowInfo[size_t(row)].hidden; }
void FlexGrid::setRowHidden(int row, bool hidden) {
    d->checkRow(row);
    d->rowInfo[size_t(row)].hidden = hidden;
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

int FlexGrid::ColPos(int col) const { d->checkCol(col); d->ensureGeometry(); return qRound(Twips::fromPixelsX(d->colX(col))); }
int FlexGrid::RowPos(int row) const { d->checkRow(row); d->ensureGeometry(); return qRound(Twips::fromPixelsY(d->rowY(row))); }

// A scrolling column whose left edge has slid under the leading columns counts as not visible,
// even if part of it still shows. One cut off at the right edge counts as visible.
bool FlexGrid::ColIsVisible(int col) const {
    d->checkCol(col);
    d->ensureGeometry();
    if (d->colPx[size_t(col)] <= 0) return false;
    const int x = d->colX(col);
    if (col >= d->leadCols() && x < d->fixedW) return false;
    return x < viewport()->width() && x + d->colPx[size_t(col)] > 0;
}

bool FlexGrid::RowIsVisible(int row) const {
    d->checkRow(row);
    d->ensureGeometry();
    if (d->rowPx[size_t(row)] <= 0) return false;
    const int y = d->rowY(row);
    // As with columns, a scrolling row partly covered by the fixed rows is not counted, while one
    // cut off at the bottom is.
    if (row >= d->fixedRows && y < d->fixedH) return false;
    return y < viewport()->height() && y + d->rowPx[size_t(row)] > 0;
}

int FlexGrid::ColAlignment(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].align; }
void FlexGrid::setColAlignment(int col, int alignment) { d->checkCol(col); d->colInfo[size_t(col)].align = alignment; d->requestUpdate(); }
int FlexGrid::FixedAlignment(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].fixedAlign; }
void FlexGrid::setFixedAlignment(int col, int alignment) { d->checkCol(col); d->colInfo[size_t(col)].fixedAlign = alignment; d->requestUpdate(); }
QString FlexGrid::ColFormat(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].format; }
void FlexGrid::setColFormat(int col, const QString &format) { d->checkCol(col); d->colInfo[size_t(col)].format = format; d->requestUpdate(); }
QString FlexGrid::ColKey(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].key; }
void FlexGrid::setColKey(int col, const QString &key) { d->checkCol(col); d->colInfo[size_t(col)].key = key; }

int FlexGrid::ColIndex(const QString &key) const {
    // Columns without a key hold an empty text, so an empty search would match the first of them.
    // With duplicate keys the leftmost column wins, and no match gives -1 instead of an error.
    if (key.isEmpty()) return -1;
    for (int c = 0; c < d->cols; ++c)
        if (QString::compare(d->colInfo[size_t(c)].key, key, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

int FlexGrid::ColDataType(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].dataType; }
void FlexGrid::setColDataType(int col, int type) { d->checkCol(col); d->colInfo[size_t(col)].dataType = type; }
QVariant FlexGrid::ColData(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].data; }
void FlexGrid::setColData(int col, const QVariant &data) { d->checkCol(col); d->colInfo[size_t(col)].data = data; }
QVariant FlexGrid::RowData(int row) const { d->checkRow(row); return d->rowInfo[size_t(row)].data; }
void FlexGrid::setRowData(int row, const QVariant &data) { d->checkRow(row); d->rowInfo[size_t(row)].data = data; }
int FlexGrid::ColSort(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].sort; }
void FlexGrid::setColSort(int col, int order) { d->checkCol(col); d->colInfo[size_t(col)].sort = order; }
QString FlexGrid::ColComboList(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].combo; }
void FlexGrid::setColComboList(int col, const QString &list) { d->checkCol(col); d->colInfo[size_t(col)].combo = list; }

// ---- scrolling

int FlexGrid::TopRow() const {
    d->ensureGeometry();
    // topIdx is capped here, in case the list of scrolling rows has become shorter than the stored
    // position.
    return d->scrollRows.empty() ? d->fixedRows : d->scrollRows[size_t(std::min(d->topIdx, int(d->scrollRows.size()) - 1))];
}

void FlexGrid::setTopRow(int row) {
    d->checkRow(row);
    d->ensureGeometry();
    // scrollRows is in ascending order. A row that is not in it gives the next one that is: with
    // rows 1, 2 and 5 listed, asking for 3 scrolls to 5.
    const auto it = std::lower_bound(d->scrollRows.begin(), d->scrollRows.end(), row);
    d->setScroll(int(it - d->scrollRows.begin()), d->leftIdx, false);
}

int FlexGrid::LeftCol() const {
    d->ensureGeometry();
    return d->scrollCols.empty() ? d->leadCols() : d->scrollCols[size_t(std::min(d->leftIdx, int(d->scrollCols.size()) - 1))];
}

void FlexGrid::setLeftCol(int col) {
    d->checkCol(col);
    d->ensureGeometry();
    const auto it = std::lower_bound(d->scrollCols.begin(), d->scrollCols.end(), col);
    d->setScroll(d->topIdx, int(it - d->scrollCols.begin()), false);
}

int FlexGrid::BottomRow() const {
    d->ensureGeometry();
    int last = TopRow();
    const int h = viewport()->height();
    // Walks down from the top row to the last one that starts above the lower edge, so a row that
    // is partly cut off still counts.
    for (size_t i = size_t(d->topIdx); i < d->scrollRows.size(); ++i) {
        const int r = d->scrollRows[i];
        if (d->rowY(r) >= h) break;
        last = r;
    }
    // When all rows are fixed, TopRow gives the count of fixed rows, one past the end. The cap
    // brings this back to the last row.
    return std::min(last, d->rows - 1);
}

int FlexGrid::RightCol() const {
    d->ensureGeometry();
    int last = LeftCol();
    const int w = viewport()->width();
    for (size_t i = size_t(d->leftIdx); i < d->scrollCols.size(); ++i) {
        const int c = d->scrollCols[i];
        if (d->colX(c) >= w) break;
        last = c;
    }
    return std::min(last, d->cols - 1);
}

void FlexGrid::ShowCell(int row, int col) {
    d->checkCell(row, col);
    d->ensureGeometry();
    int top = d->topIdx, left = d->leftIdx;
    // Fixed rows are on screen anyway and rows without height cannot be shown, so neither causes
    // vertical scrolling.
    if (row >= d->fixedRows && d->rowPx[size_t(row)] > 0) {
        const int idx = int(std::lower_bound(d->scrollRows.begin(), d->scrollRows.end(), row) - d->scrollRows.begin());
        if (idx < top) top = idx;
        else {
            const int avail = viewport()->height() - d->fixedH;
            // the smallest top that shows the whole row
            qint64 span = d->rowStart[size_t(row) + 1] - d->rowStart[size_t(d->scrollRows[size_t(top)])];
            // With rows of 20 pixels, 100 available, row 1 on top and row 8 wanted, the span is
            // 160. Dropping rows 1, 2 and 3 brings it to 100, so row 4 becomes the top. Stopping
            // at idx puts a row taller than the view at the top edge.
            while (span > avail && top < idx) {
                span -= d->rowPx[size_t(d->scrollRows[size_t(top)])];
                ++top;
            }
        }
    }
    // The test starts after the leading columns, since those do not scroll. The rest works as for
    // rows, on widths.
    if (col >= d->leadCols() && d->colPx[size_t(col)] > 0) {
        const int idx = int(std::lower_bound(d->scrollCols.begin(), d->scrollCols.end(), col) - d->scrollCols.begin());
        if (idx < left) left = idx;
        else {
            const int avail = viewport()->width() - d->fixedW;
            qint64 span = d->colStart[size_t(col) + 1] - d->colStart[size_t(d->scrollCols[size_t(left)])];
            while (span > avail && left < idx) {
                span -= d->colPx[size_t(d->scrollCols[size_t(left)])];
                ++left;
            }
        }
    }
    d->setScroll(top, left, false);
}

bool FlexGrid::ScrollTips() const { return d->scrollTips; }
void FlexGrid::setScrollTips(bool on) { d->scrollTips = on; }
QString FlexGrid::ScrollTipText() const { return d->scrollTipText; }
void FlexGrid::setScrollTipText(const QString &text) { d->scrollTipText = text; }
int FlexGrid::ClientWidth() const { return qRound(Twips::fromPixelsX(viewport()->width())); }
int FlexGrid::ClientHeight() const { return qRound(Twips::fromPixelsY(viewport()->height())); }

// ---- drawing

bool FlexGrid::Redraw() const { return d->redraw; }
void FlexGrid::setRedraw(bool on) {
    if (d->redraw == on) return;
    d->redraw = on;
    // Switching on catches up on what was held back. The editor is placed after the scroll bars,
    // because a bar that appears or goes changes the viewport it sits in.
    if (on) {
        d->updateScrollBars();
        d->placeEditor();
        viewport()->update();
    }
}

// Defines a getter and a setter for one grid colour. Colours do not affect sizes, so a repaint is
// enough and the cached layout stays.
#define QV_FLEX_COLOR(Get, Set, member)                                              \
    QColor FlexGrid::Get() const { return d->member; }                               \
    void FlexGrid::Set(const QColor &c) { d->member = c; d->requestUpdate(); }
QV_FLEX_COLOR(BackColor, setBackColor, backColor)
QV_FLEX_COLOR(ForeColor, setForeColor, foreColor)
QV_FLEX_COLOR(BackColorFixed, setBackColorFixed, backColorFixed)
QV_FLEX_COLOR(ForeColorFixed, setForeColorFixed, foreColorFixed)
QV_FLEX_COLOR(BackColorSel, setBackColorSel, backColorSel)
QV_FLEX_COLOR(ForeColorSel, setForeColorSel, foreColorSel)
QV_FLEX_COLOR(BackColorBkg, setBackColorBkg, backColorBkg)
QV_FLEX_COLOR(BackColorAlternate, setBackColorAlternate, backColorAlternate)
QV_FLEX_COLOR(GridColor, setGridColor, gridColor)
QV_FLEX_COLOR(GridColorFixed, setGridColorFixed, gridColorFixed)
QV_FLEX_COLOR(FloodColor, setFloodColor, floodColor)
#undef QV_FLEX_COLOR

FlexGridLines FlexGrid::GridLines() const { return d->gridLines; }
void FlexGrid::setGridLines(FlexGridLines lines) { d->gridLines = lines; d->requestUpdate(); }
FlexGridLines FlexGrid::GridLinesFixed() const { return d->gridLinesFixed; }
void FlexGrid::setGridLinesFixed(FlexGridLines lines) { d->gridLinesFixed = lines; d->requestUpdate(); }
FlexHighLight FlexGrid::HighLight() const { return d->highLight; }
void FlexGrid::setHighLight(FlexHighLight h) { d->highLight = h; d->requestUpdate(); }
FlexFocusRect FlexGrid::FocusRect() const { return d->focusRect; }
void FlexGrid::setFocusRect(FlexFocusRect f) { d->focusRect = f; d->requestUpdate(); }
bool FlexGrid::WordWrap() const { return d->wordWrap; }
void FlexGrid::setWordWrap(bool on) { d->wordWrap = on; d->requestUpdate(); }
bool FlexGrid::ExtendLastCol() const { return d->extendLastCol; }
// Unlike the drawing settings before it, this one affects column widths, so the layout is dropped
// and the scroll bars are set again.
void FlexGrid::setExtendLastCol(bool on) { d->extendLastCol = on; d->invalidate(); d->updateScrollBars(); d->requestUpdate(); }

QString FlexGrid::FontName() const { return font().family(); }
void FlexGrid::setFontName(const QString &name) { QFont f = font(); f.setFamily(name); setFont(f); d->invalidate(); d->updateScrollBars(); d->requestUpdate(); }
double FlexGrid::FontSize() const { return font().pointSizeF(); }
void FlexGrid::setFontSize(double points) {
    // Qt requires a point size above 0, so other values are ignored and the present size stays.
    if (points <= 0) return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}
bool FlexGrid::FontBold() const { return font().bold(); }
void FlexGrid::setFontBold(bool on) { QFont f = font(); f.setBold(on); setFont(f); d->requestUpdate(); }

// ---- merging

FlexMerge FlexGrid::MergeCells() const { return d->mergeCells; }
void FlexGrid::setMergeCells(FlexMerge m) { d->mergeCells = m; d->requestUpdate(); }
bool FlexGrid::MergeRow(int row) const { d->checkRow(row); return d->rowInfo[size_t(row)].merge; }
void FlexGrid::setMergeRow(int row, bool on) { d->checkRow(row); d->rowInfo[size_t(row)].merge = on; d->requestUpdate(); }
bool FlexGrid::MergeCol(int col) const { d->checkCol(col); return d->colInfo[size_t(col)].merge; }
void FlexGrid::setMergeCol(int col, bool on) { d->checkCol(col); d->colInfo[size_t(col)].merge = on; d->requestUpdate(); }
void FlexGrid::GetMergedRange(int row, int col, int &row1, int &col1, int &row2, int &col2) const {
    d->checkCell(row, col);
    d->mergedRange(row, col, row1, col1, row2, col2);
}

// ---- sizing

FlexAutoSizeMode FlexGrid::AutoSizeMode() const { return d->autoSizeMode; }
void FlexGrid::setAutoSizeMode(FlexAutoSizeMode m) { d->autoSizeMode = m; }
FlexAllowUserResizing FlexGrid::AllowUserResizing() const { return d->allowUserResizing; }
void FlexGrid::setAllowUserResizing(FlexAllowUserResizing r) { d->allowUserResizing = r; }

void FlexGrid::AutoSize(int col1, int col2, bool equal, int extraSpace) {
    if (col2 < 0) col2 = col1;
    d->checkCol(col1);
    d->checkCol(col2);
    if (col1 > col2) std::swap(col1, col2);
    const double tppX = Twips::perPixelX();
    const QFontMetrics gridMetrics(font());
    if (d->autoSizeMode == flexAutoSizeColWidth) {
        // The widths are gathered for all columns before one is stored, because with equal set
        // each column gets the widest of them.
        std::vector<int> widths;
        // A command's window keeps painting through a grid of many rows.
        ProgressWindow::EveryFewRows tick;
        for (int c = col1; c <= col2; ++c) {
            int w = 0;
            for (int r = 0; r < d->rows; ++r) {
                tick();
                if (d->rowInfo[size_t(r)].hidden) continue;
                if (d->mergeActive()) {
                    int r1, c1, r2, c2;
                    d->mergedRange(r, c, r1, c1, r2, c2);
                    if (c1 != c2) continue;   // a cell merged across columns does not size one of them
                }
                // Measured with 0 as the width, the value fitRowHeights passes when text does not
                // wrap. Fixed rows are measured too, so headings fit as well.
                w = std::max(w, d->cellContentSize(r, c, 0, &gridMetrics).width());
            }
            widths.push_back(w);
        }
        const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        for (int c = col1; c <= col2; ++c) {
            const int px = equal ? widest : widths[size_t(c - col1)];
            // Pixels become twips here: at 15 twips per pixel, 40 pixels and an extra space of 60
            // give 660. The extra space is in twips, and a negative one counts as 0.
            d->colInfo[size_t(c)].width = int(std::lround(px * tppX)) + std::max(0, extraSpace);
        }
    } else {
        fitRowHeights(col1, col2, 0, d->rows - 1, extraSpace, gridMetrics);
    }
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

void FlexGrid::AutoSizeRowHeights(int col1, int col2, int row1, int row2, int extraSpace) {
    d->checkCol(col1);
    d->checkCol(col2);
    if (col1 > col2) std::swap(col1, col2);
    // Rows out of range are cut to the grid without an error, while columns out of range throw
    // above.
    row1 = std::max(row1, 0);
    row2 = std::min(row2, d->rows - 1);
    if (row1 > row2) return;
    fitRowHeights(col1, col2, row1, row2, extraSpace, QFontMetrics(font()));
    d->invalidate();
    d->updateScrollBars();
    d->requestUpdate();
}

void FlexGrid::fitRowHeights(int col1, int col2, int row1, int row2, int extraSpace, const QFontMetrics &gridMetrics) {
    const double tppY = Twips::perPixelY();
    // The column widths in pixels must be current, since wrapped text is measured against them.
    // Heights are only stored here; both callers drop the layout afterwards.
    d->ensureGeometry();
    for (int r = row1; r <= row2; ++r) {
        ProgressWindow::tick();   // a row's cells cost far more than the clock's reading
        if (d->rowInfo[size_t(r)].hidden) continue;
        int h = 0;
        for (int c = col1; c <= col2; ++c) {
            if (d->colInfo[size_t(c)].hidden) continue;
            int need = d->cellContentSize(r, c, d->wordWrap ? d->colPx[size_t(c)] : 0, &gridMetrics).height();
            // A heading past its bound of lines gets the bound's and is elided in them.
            if (r < d->fixedRows && d->headingLinesMax > 0) need = std::min(need, d->linesHeight(r, c, d->headingLinesMax));
            h = std::max(h, need);
        }
        const int tw = int(std::lround(h * tppY)) + std::max(0, extraSpace);
        // A row does not go below the default height, so one with empty cells, or with all the
        // measured columns hidden, gets the default.
        d->rowInfo[size_t(r)].height = std::max(tw, d->defaultRowTwips());
    }
}

// ---- sorting

void FlexGrid::setSort(int order) {
    if (d->row < 0 || d->col < 0) return;
    int r1 = std::min(d->row, d->rowSel), r2 = std::max(d->row, d->rowSel);
    // With a single row selected the sort covers all rows below the fixed ones; a range of rows
    // sorts just that range.
    if (r1 == r2) {
        r1 = d->fixedRows;
        r2 = d->rows - 1;
    }
    std::vector<int> keys;
    // The selected columns are the keys from left to right, whichever way they were selected: Col
    // 3 and ColSel 1 give keys 1, 2, 3, and column 1 decides first.
    for (int c = std::min(d->col, d->colSel); c <= std::max(d->col, d->colSel); ++c) keys.push_back(c);
    d->sortRows(r1, r2, keys, order);
}

// Takes the rows as given and does not leave out fixed ones. Indexes are checked here because
// sortRows does not do it.
void FlexGrid::SortRows(int row1, int row2, int keyCol, int order) {
    d->checkRow(row1);
    d->checkRow(row2);
    d->checkCol(keyCol);
    if (row1 > row2) std::swap(row1, row2);
    d->sortRows(row1, row2, {keyCol}, order);
}

FlexExplorerBar FlexGrid::ExplorerBar() const { return d->explorerBar; }
void FlexGrid::setExplorerBar(FlexExplorerBar e) { d->explorerBar = e; }

// ---- subtotals and outline

void FlexGrid::Subtotal(FlexSubtotal function, int groupOn, int totalOn, const QString &format, const QColor &backColor,
                        const QColor &foreColor, bool fontBold, const QString &caption) {
    // Puts a subtotal row above each run of adjacent rows whose texts agree in columns 0 to
    // groupOn. Equal groups that are not adjacent get separate totals, so rows are normally sorted
    // first. Existing subtotal rows end a run, and a negative groupOn compares nothing, so it
    // makes the longest runs possible.
    if (d->editing) d->finishEdit(false);
    const bool was = d->redraw;
    d->redraw = false;
    if (function == flexSTClear) {
        // Goes from the bottom up, because a removal shifts the rows below it and not the ones
        // still to be looked at.
        for (int r = d->rows - 1; r >= d->fixedRows; --r)
            if (d->rowInfo[size_t(r)].subtotal) RemoveItem(r);
        d->redraw = was;
        d->updateOutline();
        return;
    }
    // Checked before the first row is inserted, with drawing restored before the throw. Negative
    // columns are valid and mean no grouping or no total.
    if (groupOn >= d->cols || totalOn >= d->cols) {
        d->redraw = was;
        throw QvError(kBadIndex, QStringLiteral("Subscript out of range (column)"));
    }
    // The total over all data rows is the base for flexSTPercent. Subtotal rows are left out, as
    // their amounts are in the data rows already.
    double grand = 0;
    for (int r = d->fixedRows; r < d->rows; ++r) {
        double v = 0;
        if (!d->rowInfo[size_t(r)].subtotal && totalOn >= 0 && Impl::toNumber(d->at(r, totalOn).text, v)) grand += v;
    }
    auto sameGroup = [this, groupOn](int a, int b) {
        for (int c = 0; c <= groupOn; ++c)
            if (d->at(a, c).text != d->at(b, c).text) return false;
        return true;
    };
    int r = d->fixedRows;
    while (r < d->rows) {
        if (d->rowInfo[size_t(r)].subtotal) { ++r; continue; }
        int end = r;
        while (end + 1 < d->rows && !d->rowInfo[size_t(end + 1)].subtotal && sameGroup(r, end + 1)) ++end;
        // aggregate of the group's data rows
        double sum = 0, mn = 0, mx = 0;
        int count = 0;
        for (int i = r; i <= end && totalOn >= 0; ++i) {
            double v = 0;
            if (!Impl::toNumber(d->at(i, totalOn).text, v)) continue;
            // The first number sets both extremes, since starting from 0 would give a group of 5
            // and 8 a minimum of 0.
            if (count == 0) mn = mx = v;
            sum += v;
            mn = std::min(mn, v);
            mx = std::max(mx, v);
            ++count;
        }
        double value = 0;
        switch (function) {
        case flexSTSum: value = sum; break;
        case flexSTPercent: value = grand != 0 ? 100.0 * sum / grand : 0; break;
        // Counts the rows of the group, whereas the average divides by the cells that hold a
        // number: three rows with one blank count 3 and average over 2.
        case flexSTCount: value = end - r + 1; break;
        case flexSTAverage: value = count ? sum / count : 0; break;
        case flexSTMax: value = mx; break;
        case flexSTMin: value = mn; break;
        default: break;
        }
        // The insertion pushes the group down to r + 1 to end + 1, so its texts are read from r +
        // 1 below. It may also reallocate the rows, so references are taken only after it.
        AddItem(QString(), r);
        auto &ri = d->rowInfo[size_t(r)];
        ri.subtotal = true;
        // A total without grouping gets level 0, the same as a group on the first column.
        ri.outlineLevel = std::max(0, groupOn);
        for (int c = 0; c <= groupOn; ++c) d->at(r, c).text = d->at(r + 1, c).text;
        if (groupOn >= 0 && !caption.isEmpty()) {
            QString cap = caption;
            // The group's text replaces %s, so "Total %s" over "North" gives "Total North". A
            // caption without %s replaces the group text altogether.
            d->at(r, groupOn).text = cap.replace(QLatin1String("%s"), d->at(r + 1, groupOn).text);
        }
        if (totalOn >= 0 && function != flexSTNone) {
            // Fifteen digits hide the small errors of binary sums: 0.1 + 0.2 is written as 0.3.
            const QString raw = QString::number(value, 'g', 15);
            d->at(r, totalOn).text = format.isEmpty() ? raw
                                     : (Impl::formatFunction ? Impl::formatFunction(raw, format) : Impl::builtinFormat(raw, format));
        }
        for (int c = 0; c < d->cols; ++c) {
            auto &f = d->fmt(r, c);
            if (backColor.isValid()) f.back = backColor;
            if (foreColor.isValid()) f.fore = foreColor;
            if (fontBold) f.bold = 1;
        }
        // Skips the new row and its group. A group in rows 1 to 3 now has its subtotal at 1 and
        // its data at 2 to 4, so the next one starts at 5.
        r = end + 2;
    }
    d->redraw = was;
    d->updateOutline();
}

bool FlexGrid::IsSubtotal(int row) const { d->checkRow(row); return d->rowInfo[size_t(row)].subtotal; }
void FlexGrid::setIsSubtotal(int row, bool on) { d->checkRow(row); d->rowInfo[size_t(row)].subtotal = on; d->updateOutline(); }
int FlexGrid::RowOutlineLevel(int row) const { d->checkRow(row); return d->rowInfo[size_t(row)].outlineLevel; }
void FlexGrid::setRowOutlineLevel(int row, int level) { d->checkRow(row); d->rowInfo[size_t(row)].outlineLevel = level; d->updateOutline(); }
bool FlexGrid::IsCollapsed(int row) const { d->checkRow(row); return d->rowInfo[size_t(row)].collapsed; }
// Stores the mark and leaves the effect on the rows below to updateOutline, as the two setters
// above do.
void FlexGrid::setIsCollapsed(int row, bool collapsed) { d->checkRow(row); d->rowInfo[size_t(row)].collapsed = collapsed; d->updateOutline(); }
FlexOutlineBar FlexGrid::OutlineBar() const { return d->outlineBar; }
void FlexGrid::setOutlineBar(FlexOutlineBar bar) { d->outlineBar = bar; d->requestUpdate(); }
int FlexGrid::OutlineCol() const { return d->outlineCol; }
void FlexGrid::setOutlineCol(int col) { d->outlineCol = std::max(0, col); d->requestUpdate(); }

// ---- clipboard text

QString FlexGrid::ClipRange(int row1, int col1, int row2, int col2) const {
    // Columns are joined by tabs and rows by a carriage return, with none after the last row. The
    // stored texts are used, not the formatted ones.
    d->checkCell(row1, col1);
    d->checkCell(row2, col2);
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    QString out;
    for (int r = row1; r <= row2; ++r) {
        if (r > row1) out += QLatin1Char('\r');
        for (int c = col1; c <= col2; ++c) {
            if (c > col1) out += QLatin1Char('\t');
            out += d->at(r, c).text;
        }
    }
    return out;
}

QString FlexGrid::Clip() const {
    if (d->row < 0 || d->col < 0) return {};
    // Flagged rows need not be adjacent, so they are put together one at a time, without the fixed
    // columns.
    if (d->selectionMode == flexSelectionListBox) {
        QString out;
        bool first = true;
        for (int r = 0; r < d->rows; ++r) {
            if (!d->rowInfo[size_t(r)].selected) continue;
            if (!first) out += QLatin1Char('\r');
            first = false;
            out += ClipRange(r, d->fixedCols, r, d->cols - 1);
        }
        return out;
    }
    int r1, c1, r2, c2;
    d->selRect(r1, c1, r2, c2);
    return ClipRange(r1, c1, r2, c2);
}

void FlexGrid::setClip(const QString &text) {
    if (d->row < 0 || d->col < 0) return;
    int r1, c1, r2, c2;
    d->selRect(r1, c1, r2, c2);
    if (r1 == r2 && c1 == c2) {   // one cell: the block lands from it, as far as the grid reaches
        r2 = d->rows - 1;
        c2 = d->cols - 1;
    }
    QString t = text;
    // All line endings become a single CR. The pair goes first, as its LF would otherwise turn
    // into a second break and add an empty row.
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList lines = t.split(QLatin1Char('\r'));
    // A break at the end of the text does not start another row. A wholly empty text still gives
    // one empty line, which clears the first cell.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    const bool was = d->redraw;
    d->redraw = false;
    // Text beyond the target is dropped, and cells for which the text has no part keep their
    // content. Each changed cell raises CellChanged through setTextAt.
    for (int i = 0; i < lines.size() && r1 + i <= r2; ++i) {
        const QStringList parts = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < parts.size() && c1 + j <= c2; ++j) d->setTextAt(r1 + i, c1 + j, parts.at(j));
    }
    d->redraw = was;
    d->requestUpdate();
}

// ---- editing

FlexEditable FlexGrid::Editable() const { return d->editable; }
void FlexGrid::setEditable(FlexEditable e) { d->editable = e; }
QString FlexGrid::ComboList() const { return d->comboListNext; }
void FlexGrid::setComboList(const QString &list) { d->comboListNext = list; }
int FlexGrid::ComboIndex() const { return d->combo ? d->combo->currentIndex() : -1; }
void FlexGrid::setComboIndex(int index) { if (d->combo) d->combo->setCurrentIndex(index); }
int FlexGrid::ComboCount() const {
    // While a combo editor is open its own list answers. Otherwise the items are worked out from
    // comboItems, so the count can be read before editing starts.
    if (d->combo) return d->combo->count();
    bool ed = false;
    return int(d->comboItems(&ed).size());
}
QString FlexGrid::ComboItem(int index) const {
    if (d->combo) return d->combo->itemText(index);
    bool ed = false;
    const QStringList items = d->comboItems(&ed);
    // An index out of range gives an empty text instead of an error.
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}
void FlexGrid::EditCell() { d->beginEdit(false, QString()); }
bool FlexGrid::IsEditing() const { return d->editing; }
QString FlexGrid::EditText() const { return d->editing ? d->editorText() : QString(); }
void FlexGrid::setEditText(const QString &text) {
    // Writes into whichever editor is open, and does nothing when there is none.
    if (d->edit) d->edit->setText(text);
    else if (d->combo) d->combo->setEditText(text);
}
int FlexGrid::EditMaxLength() const { return d->editMaxLength; }
void FlexGrid::setEditMaxLength(int n) { d->editMaxLength = std::max(0, n); }
// False means that the edit did not end; moveCursor takes it in the same way and leaves the cursor
// where it is.
bool FlexGrid::FinishEditing(bool commit) { return d->finishEdit(commit); }

// ---- mouse

int FlexGrid::MouseRow() const { return d->mouseRow; }
int FlexGrid::MouseCol() const { return d->mouseCol; }
