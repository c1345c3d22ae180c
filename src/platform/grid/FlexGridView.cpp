// FlexGrid: geometry, painting, mouse, keys and the cell editor.
#include "platform/grid/FlexGridPrivate.h"
#include "platform/printing/PageDrawing.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace {
// These sizes lay out a cell in several places that have to agree: paintCell draws by them,
// textRoom and cellContentSize measure by them, and mousePressEvent finds a click on a check box
// by them. A new spacing in one has to reach the others.
constexpr int kMargin = 2;        // text margin inside a cell, pixels
constexpr int kCheckSize = 13;    // check box, pixels
constexpr int kResizeGrip = 3;    // distance from a border that grabs it, pixels

int shiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= flexShiftMask;
    if (m & Qt::ControlModifier) s |= flexCtrlMask;
    if (m & Qt::AltModifier) s |= flexAltMask;
    return s;
}

// Takes a set of buttons, so it serves both the one button of a press and the buttons held during
// a move. Left and right held together give 1 + 2 = 3.
int buttonCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton) code |= 1;
    if (b & Qt::RightButton) code |= 2;
    if (b & Qt::MiddleButton) code |= 4;
    return code;
}

// An alignment code counts down the three vertical places first, then across: code / 3 is left,
// centre or right, and code % 3 is top, centre or bottom. Code 5 gives 5 / 3 = 1 and 5 % 3 = 2,
// centred at the bottom. flexAlignGeneral has to be resolved before it gets here, see
// resolvedAlignment.
Qt::Alignment toQt(int a) {
    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignVCenter;
    switch (a / 3) {
    case 0: h = Qt::AlignLeft; break;
    case 1: h = Qt::AlignHCenter; break;
    default: h = Qt::AlignRight; break;
    }
    switch (a % 3) {
    case 0: v = Qt::AlignTop; break;
    case 1: v = Qt::AlignVCenter; break;
    default: v = Qt::AlignBottom; break;
    }
    return h | v;
}
// Declared early because mouseReleaseEvent uses it, while its body stands with the drag and drop
// code below.
int dropOnOtherGrid(const QMimeData *data, QMouseEvent *event);
} // namespace

// ---------------------------------------------------------------- geometry

int FlexGrid::Impl::defaultRowTwips() const {
    // The font's height and 4 pixels of air, kept in twips like the configured heights. A 14 pixel
    // font at 15 twips a pixel gives 18 pixels, 270 twips, unless rowHeightMin asks for more.
    const int px = q->fontMetrics().height() + 4;
    return std::max(int(std::lround(px * Twips::perPixelY())), rowHeightMin);
}

// Const readers refill the cache through this, hence the cast. It costs one test while nothing has
// changed, so whatever reads rowPx, rowStart or the scroll lists can call it first; rowY and colX
// do not, and count on their caller having done so.
void FlexGrid::Impl::ensureGeometry() const {
    if (geomDirty) const_cast<Impl *>(this)->computeGeometry();
}

// Rebuilds the whole cache in one go: pixel sizes, prefix sums, the lists of shown scrollable rows
// and columns, and the extent of the pinned part. The work grows with rows plus columns, so
// changes only mark it dirty through invalidate and the next reader pays once for all of them.
void FlexGrid::Impl::computeGeometry() {
    geomDirty = false;
    const double tppX = Twips::perPixelX(), tppY = Twips::perPixelY();
    const int defRowTw = defaultRowTwips();
    defaultRowPx = int(std::lround(defRowTw / tppY));
    rowPx.assign(size_t(rows), 0);
    colPx.assign(size_t(cols), 0);
    // One entry more than there are rows, so entry r + 1 less entry r is the height of row r and
    // the last entry is the total. Heights of 18, 0 and 20 give 0, 18, 18, 38: a hidden row shares
    // its start with the row after it.
    rowStart.assign(size_t(rows) + 1, 0);
    colStart.assign(size_t(cols) + 1, 0);
    scrollRows.clear();
    scrollCols.clear();
    for (int r = 0; r < rows; ++r) {
        const auto &ri = rowInfo[size_t(r)];
        int px = 0;
        if (!ri.hidden && !ri.outlineHidden) {
            const int tw = ri.height >= 0 ? ri.height : defRowTw;
            // A height of 0 stays 0 and so hides the row; any other height is raised to the
            // minimum. With 15 twips a pixel, 100 twips would be 7 pixels, but a minimum of 240
            // twips makes it 16.
            px = tw == 0 ? 0 : std::max(int(std::lround(tw / tppY)), int(std::lround(rowHeightMin / tppY)));
        }
        rowPx[size_t(r)] = px;
        rowStart[size_t(r) + 1] = rowStart[size_t(r)] + px;
        // Rows without height are left out. topIdx counts in this list and not in rows, so a
        // scroll step of one moves on by one row the user can see.
        if (r >= fixedRows && px > 0) scrollRows.push_back(r);
    }
    int lastShown = -1;
    for (int c = 0; c < cols; ++c) {
        const auto &ci = colInfo[size_t(c)];
        int px = 0;
        if (!ci.hidden) {
            // As with rows, a width of 0 stays 0 whatever the minimum. The minimum is applied
            // before the maximum, so the maximum wins where the two conflict, and a bound of 0 is
            // no bound.
            int tw = ci.width >= 0 ? ci.width : defaultColTwips();
            if (tw > 0) {
                if (colWidthMin > 0) tw = std::max(tw, colWidthMin);
                if (colWidthMax > 0) tw = std::min(tw, colWidthMax);
            }
            px = int(std::lround(tw / tppX));
        }
        colPx[size_t(c)] = px;
        if (px > 0) lastShown = c;
    }
    // The last shown column takes up the room left in the viewport. Only its pixel width grows;
    // the configured width in colInfo stays as it was, so the column shrinks back when the window
    // does. This has to come before the prefix sums, which are built from the final widths.
    if (extendLastCol && lastShown >= 0) {
        qint64 total = 0;
        for (int c = 0; c < cols; ++c) total += colPx[size_t(c)];
        const int vw = q->viewport()->width();
        if (total < vw) colPx[size_t(lastShown)] += int(vw - total);
    }
    // A loop of its own, because the widths are final only after the stretch above. Frozen columns
    // count with the fixed ones here, so scrollCols starts behind both.
    for (int c = 0; c < cols; ++c) {
        colStart[size_t(c) + 1] = colStart[size_t(c)] + colPx[size_t(c)];
        if (c >= leadCols() && colPx[size_t(c)] > 0) scrollCols.push_back(c);
    }
    // The prefix sum at the first scrollable row is the height of all the fixed rows. It relies on
    // fixedRows being no more than rows, as rowStart has rows + 1 entries; leadCols limits itself
    // to cols.
    fixedH = int(rowStart[size_t(fixedRows)]);
    fixedW = int(colStart[size_t(leadCols())]);
    // Rows may have gone or been hidden since the last pass, so the scroll position is pulled back
    // into the list. For an empty list it becomes 0, which is no valid index there: readers test
    // for an empty list before they use it.
    topIdx = std::clamp(topIdx, 0, std::max(0, int(scrollRows.size()) - 1));
    leftIdx = std::clamp(leftIdx, 0, std::max(0, int(scrollCols.size()) - 1));
}

// The greatest scroll position worth having, the one that shows the last row whole at the bottom.
// It adds heights from the end until they no longer fit: with 50 pixels and rows of 18, the third
// from the end makes 54, so the answer is the second from the end. A last row taller than the room
// is still reachable, through the min.
int FlexGrid::Impl::maxTopIdx() const {
    ensureGeometry();
    const int avail = q->viewport()->height() - fixedH;
    qint64 acc = 0;
    for (int i = int(scrollRows.size()) - 1; i >= 0; --i) {
        acc += rowPx[size_t(scrollRows[size_t(i)])];
        if (acc > avail) return std::min(i + 1, int(scrollRows.size()) - 1);
    }
    return 0;
}

// The same walk for columns; fixedW holds the frozen columns too, so only the part that really
// scrolls counts as room.
int FlexGrid::Impl::maxLeftIdx() const {
    ensureGeometry();
    const int avail = q->viewport()->width() - fixedW;
    qint64 acc = 0;
    for (int i = int(scrollCols.size()) - 1; i >= 0; --i) {
        acc += colPx[size_t(scrollCols[size_t(i)])];
        if (acc > avail) return std::min(i + 1, int(scrollCols.size()) - 1);
    }
    return 0;
}

// A scrollable row stands as far below the fixed rows as its start lies below the start of the
// first shown one. With 18 pixel rows, one of them fixed, and row 5 on top, row 7 is at 18 + 126 -
// 90 = 54. A row scrolled off the top gets a y less than fixedH, so the result alone does not tell
// whether the row shows.
int FlexGrid::Impl::rowY(int r) const {
    if (r < fixedRows) return int(rowStart[size_t(r)]);
    const qint64 top = scrollRows.empty() ? rowStart[size_t(fixedRows)] : rowStart[size_t(scrollRows[size_t(topIdx)])];
    return int(fixedH + rowStart[size_t(r)] - top);
}

int FlexGrid::Impl::colX(int c) const {
    if (c < leadCols()) return int(colStart[size_t(c)]);
    // With no scrollable column shown, leftIdx points at nothing, so the end of the pinned columns
    // stands in for the scroll position.
    const qint64 left = scrollCols.empty() ? colStart[size_t(leadCols())] : colStart[size_t(scrollCols[size_t(leftIdx)])];
    return int(fixedW + colStart[size_t(c)] - left);
}

QRect FlexGrid::Impl::cellRectPx(int r, int c) const {
    ensureGeometry();
    return QRect(colX(c), rowY(r), colPx[size_t(c)], rowPx[size_t(r)]);
}

// Turns a viewport point into a cell by undoing rowY and colX: a point in the scrolling part is
// moved back by what has scrolled off, then looked up in the prefix sums. Row and column are both
// found or both -1, so a caller that tests one of them has tested the other.
bool FlexGrid::Impl::hitTest(const QPoint &p, int &r, int &c) const {
    ensureGeometry();
    r = c = -1;
    if (p.x() < 0 || p.y() < 0 || p.x() >= q->viewport()->width() || p.y() >= q->viewport()->height()) return false;
    // upper_bound goes past every start equal to the position, so rows without height are skipped.
    // With starts 0, 18, 18, 38, position 18 finds the row from 18 to 38 and not the hidden one
    // that starts there too. The search includes the entry at `to`, the end of the last row, so a
    // point beyond it gives -1.
    auto find = [](const std::vector<qint64> &start, qint64 pos, int from, int to) {
        // last index in [from, to) whose start <= pos and whose end > pos
        auto it = std::upper_bound(start.begin() + from, start.begin() + to + 1, pos);
        int i = int(it - start.begin()) - 1;
        if (i < from || i >= to) return -1;
        if (start[size_t(i) + 1] <= pos) return -1;
        return i;
    };
    // The pinned rows do not move, so the point is looked up as it is and only among them.
    // Otherwise a row that has scrolled under the headings could be found there.
    if (p.y() < fixedH) r = find(rowStart, p.y(), 0, fixedRows);
    else if (!scrollRows.empty()) r = find(rowStart, p.y() - fixedH + rowStart[size_t(scrollRows[size_t(topIdx)])], fixedRows, rows);
    if (p.x() < fixedW) c = find(colStart, p.x(), 0, leadCols());
    else if (!scrollCols.empty()) c = find(colStart, p.x() - fixedW + colStart[size_t(scrollCols[size_t(leftIdx)])], leadCols(), cols);
    // A point beside the last column or below the last row belongs to no cell, even when the other
    // coordinate did find something.
    if (r < 0 || c < 0) { r = c = -1; return false; }
    return true;
}

// Brings the bars in line with the geometry and the scroll position. With redraw off it does
// nothing, so a program can change many rows without a recount for each; the bars catch up at the
// next call with redraw on.
void FlexGrid::Impl::updateScrollBars() {
    if (!redraw) return;
    ensureGeometry();
    const int maxTop = maxTopIdx(), maxLeft = maxLeftIdx();
    auto *vb = q->verticalScrollBar();
    auto *hb = q->horizontalScrollBar();
    // Without the blockers each change of value would come back through scrollContentsBy and count
    // as a scroll by the user, with a BeforeScroll that could refuse it.
    const QSignalBlocker bv(vb), bh(hb);
    vb->setRange(0, maxTop);
    hb->setRange(0, maxLeft);
    // Rows can differ in height, so a page is estimated from the default height. Both inner and
    // outer max guard the edges: no division by zero, and a page of at least one row.
    vb->setPageStep(std::max(1, (q->viewport()->height() - fixedH) / std::max(1, defaultRowPx)));
    hb->setPageStep(std::max(1, int(scrollCols.size()) - maxLeft));
    vb->setValue(topIdx);
    hb->setValue(leftIdx);
    // When rows go or the window grows, the position may lie beyond the new end. This corrects it
    // as the program's move, not the user's, so no BeforeScroll is raised for it.
    if (topIdx > maxTop || leftIdx > maxLeft) setScroll(std::min(topIdx, maxTop), std::min(leftIdx, maxLeft), false);
}

// The one place where the scroll position changes by intent. A move of the user can be refused in
// BeforeScroll; after that the bars, the open editor and the viewport follow the position, and
// AfterScroll reports it last.
void FlexGrid::Impl::setScroll(int newTop, int newLeft, bool user) {
    ensureGeometry();
    // With redraw off the position is held only to rows that exist, because the layout may still
    // be changing. updateScrollBars applies the tighter limit later.
    newTop = std::clamp(newTop, 0, redraw ? maxTopIdx() : std::max(0, int(scrollRows.size()) - 1));
    newLeft = std::clamp(newLeft, 0, redraw ? maxLeftIdx() : std::max(0, int(scrollCols.size()) - 1));
    // Even without a move the bars are set again: the user may have pulled one to a value that the
    // clamp above has just turned back into the present position.
    if (newTop == topIdx && newLeft == leftIdx) {
        const QSignalBlocker bv(q->verticalScrollBar()), bh(q->horizontalScrollBar());
        q->verticalScrollBar()->setValue(topIdx);
        q->horizontalScrollBar()->setValue(leftIdx);
        return;
    }
    // The events speak in row and column numbers, while the position counts shown rows. With row 3
    // hidden and one fixed row, index 2 is row 4.
    auto rowOf = [this](int idx) { return scrollRows.empty() ? fixedRows : scrollRows[size_t(idx)]; };
    auto colOf = [this](int idx) { return scrollCols.empty() ? leadCols() : scrollCols[size_t(idx)]; };
    const int oldTop = rowOf(topIdx), oldLeft = colOf(leftIdx);
    if (user) {
        bool cancel = false;
        emit q->BeforeScroll(oldTop, oldLeft, rowOf(newTop), colOf(newLeft), cancel);
        // A refused scroll takes the old position and goes on, so that the bars, which the user
        // has already moved, are put back below.
        if (cancel) newTop = topIdx, newLeft = leftIdx;
    }
    topIdx = newTop;
    leftIdx = newLeft;
    {
        const QSignalBlocker bv(q->verticalScrollBar()), bh(q->horizontalScrollBar());
        q->verticalScrollBar()->setValue(topIdx);
        q->horizontalScrollBar()->setValue(leftIdx);
    }
    // Reached after a refusal too, which then moves no editor and raises no AfterScroll.
    if (rowOf(topIdx) == oldTop && colOf(leftIdx) == oldLeft) return;
    placeEditor();
    requestUpdate();
    if (redraw) emit q->AfterScroll(oldTop, oldLeft, rowOf(topIdx), colOf(leftIdx));
}

void FlexGrid::Impl::requestUpdate() {
    if (redraw) q->viewport()->update();
}

// ---------------------------------------------------------------- merging

bool FlexGrid::Impl::vMergeDown(int r, int c) const {
    // Tells only about one pair of neighbours; mergedRange strings the pairs together. The column
    // must allow merging, both cells must be on the same side of the fixed rows' edge, and the
    // stored texts must be equal. The display format plays no part, so two values that merely look
    // alike once formatted stay apart.
    if (r + 1 >= rows || !colInfo[size_t(c)].merge) return false;
    if ((r < fixedRows) != (r + 1 < fixedRows)) return false;
    if (mergeCells == flexMergeFixedOnly && !(r + 1 < fixedRows || c < fixedCols)) return false;
    const QString &a = at(r, c).text;
    // Empty cells do not merge, otherwise each stretch of blank cells would become one big cell.
    if (a.isEmpty() || a != at(r + 1, c).text) return false;
    // In the restricted modes two cells merge only if the cells to their left merge as well, asked
    // again and again back to the first column of the same part. Two rows with equal towns but
    // different regions on their left keep separate town cells. Column fixedCols ends the chain,
    // so headings at the side do not restrict the body.
    if ((mergeCells == flexMergeRestrictColumns || mergeCells == flexMergeRestrictAll) && c > 0 && c != fixedCols)
        return vMergeDown(r, c - 1);
    return true;
}

// The mirror of vMergeDown: the row has to allow merging, and the edge that may not be crossed is
// that of the fixed columns.
bool FlexGrid::Impl::hMergeRight(int r, int c) const {
    if (c + 1 >= cols || !rowInfo[size_t(r)].merge) return false;
    if ((c < fixedCols) != (c + 1 < fixedCols)) return false;
    if (mergeCells == flexMergeFixedOnly && !(r < fixedRows || c + 1 < fixedCols)) return false;
    const QString &a = at(r, c).text;
    if (a.isEmpty() || a != at(r, c + 1).text) return false;
    // Here the restriction looks upwards: the pair merges only if the pair above does, back to row
    // 0 or to the first row after the headings.
    if ((mergeCells == flexMergeRestrictRows || mergeCells == flexMergeRestrictAll) && r > 0 && r != fixedRows)
        return hMergeRight(r - 1, c);
    return true;
}

// Grows the range from the cell outwards in both directions, so each cell of a range gets the same
// answer. The result is a strip, one column wide or one row high, and not a block. Without merging
// it is the cell itself.
void FlexGrid::Impl::mergedRange(int r, int c, int &r1, int &c1, int &r2, int &c2) const {
    r1 = r2 = r;
    c1 = c2 = c;
    if (!mergeActive()) return;
    while (r1 > 0 && vMergeDown(r1 - 1, c)) --r1;
    while (vMergeDown(r2, c)) ++r2;
    if (r1 != r2) return;   // vertical merging wins where both apply
    // A sideways run stops at a cell that belongs to a vertical range. Since vertical ranges win,
    // running on would make two ranges claim the same cell and paint over each other.
    auto vertical = [this](int rr, int cc) { return (rr > 0 && vMergeDown(rr - 1, cc)) || vMergeDown(rr, cc); };
    while (c1 > 0 && hMergeRight(r, c1 - 1) && !vertical(r, c1 - 1)) --c1;
    while (hMergeRight(r, c2) && !vertical(r, c2 + 1)) ++c2;
}

// ---------------------------------------------------------------- painting

QFont FlexGrid::Impl::cellFont(int r, int c) const {
    // Begins with the grid's font and lays over it only what the cell sets. The flags have three
    // states: -1 leaves the grid's setting, while 0 switches it off, so a cell can be plain in a
    // bold grid.
    QFont f = q->font();
    if (const Format *fm = fmtOrNull(r, c)) {
        if (fm->extra && !fm->extra->fontName.isEmpty()) f.setFamily(fm->extra->fontName);
        if (fm->fontSize > 0) f.setPointSizeF(fm->fontSize);
        if (fm->bold >= 0) f.setBold(fm->bold);
        if (fm->italic >= 0) f.setItalic(fm->italic);
        if (fm->underline >= 0) f.setUnderline(fm->underline);
        if (fm->strike >= 0) f.setStrikeOut(fm->strike);
    }
    return f;
}

QString FlexGrid::Impl::displayText(int r, int c) const {
    const QString &t = at(r, c).text;
    const QString &f = colInfo[size_t(c)].format;
    // The column's format is for its data, so headings show their text as stored, and an empty
    // cell stays empty instead of showing a formatted nothing. A formatFunction, once set,
    // replaces the built-in formatting for every grid, being static.
    if (f.isEmpty() || t.isEmpty() || r < fixedRows) return t;
    return formatFunction ? formatFunction(t, f) : builtinFormat(t, f);
}

namespace {
// False for a text no locale reads as a number: one that starts with a
// letter other than those of "inf" and "nan". Names are most of a grid's
// texts, and reading them through the locale is the dear part of aligning.
bool mayBeNumber(const QString &text) {
    // Only the first character that is not a space decides. A digit, sign or other symbol goes on
    // to the real reading, so a wrong yes costs time but changes nothing: "Smith" stops here,
    // while "north" passes and is then found to be no number.
    for (const QChar ch : text) {
        if (ch.isSpace()) continue;
        if (!ch.isLetter()) return true;
        const char16_t u = ch.toLower().unicode();
        return u == u'i' || u == u'n';
    }
    // An empty text or one of spaces only.
    return false;
}
} // namespace

int FlexGrid::Impl::resolvedAlignment(int r, int c, const QString &shown) const {
    // An alignment that is set is used as it stands. Only flexAlignGeneral looks at the text, and
    // it looks at the shown text, so a column's format can decide whether its values line up as
    // numbers.
    int a = getProp(flexcpAlignment, r, c).toInt();
    if (a == flexAlignGeneral) {
        // Whether toNumber reads it, asked in the order that costs least:
        // the program's own notation, then the user's.
        static const QLocale plain = QLocale::c();
        bool number = false;
        // "12.50" is settled by the first reading, and toNumber is then not called. A text that
        // mayBeNumber turns away reaches neither.
        if (mayBeNumber(shown)) {
            plain.toDouble(shown.trimmed(), &number);
            double v;
            number = number || toNumber(shown, v);
        }
        a = number ? flexAlignRightCenter : flexAlignLeftCenter;
    }
    return a;
}

// Has to name the same fields as cellFont. A font setting known there but missing here would be
// measured with the grid's metrics in cellContentSize and come out at the wrong size.
bool FlexGrid::Impl::hasOwnFont(int r, int c) const {
    const Format *f = fmtOrNull(r, c);
    return f && ((f->extra && !f->extra->fontName.isEmpty()) || f->fontSize > 0 || f->bold >= 0 || f->italic >= 0 || f->underline >= 0 || f->strike >= 0);
}

// The size a cell would like to have, for sizing rows and columns. A wrapWidth wider than the
// cell's fittings asks for the height at that width; otherwise the text is measured unwrapped,
// broken only at its own line breaks.
QSize FlexGrid::Impl::cellContentSize(int r, int c, int wrapWidth, const QFontMetrics *gridMetrics) const {
    std::optional<QFontMetrics> own;
    // Making font metrics is costly across many cells, so the caller may pass the grid's own, used
    // for each cell without a font of its own.
    if (!gridMetrics || hasOwnFont(r, c)) own.emplace(cellFont(r, c));
    const QFontMetrics &fm = own ? *own : *gridMetrics;
    const QString shown = normaliseNewlines(displayText(r, c));
    // Collects the width that is not text. A cell with a check box and a text of 40 pixels needs
    // 40 + 4 for the margins + 13 + 2 for the box, 59 in all.
    int extra = 2 * kMargin;
    const Format *f = fmtOrNull(r, c);
    if (f && f->checked) extra += kCheckSize + kMargin;
    // The pixmap's width is in device pixels; dividing by its ratio gives the size at which it is
    // drawn, so a picture made for a dense screen does not ask for twice the room.
    if (f && f->hasPicture()) extra += int(f->extra->picture.width() / f->extra->picture.devicePixelRatio()) + kMargin;
    if (hasOutlineButton(r, c)) extra += 9 + kMargin;
    QSize s;
    // An empty cell still counts one line in height, so that a row of empty cells does not shrink
    // to its margins.
    if (shown.isEmpty()) s = QSize(0, fm.height());
    else if (wrapWidth > extra) s = fm.boundingRect(QRect(0, 0, wrapWidth - extra, 100000), Qt::TextWordWrap, shown).size();
    else if (!shown.contains(QLatin1Char('\n'))) s = QSize(fm.horizontalAdvance(shown), fm.height());
    else s = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, shown).size();
    return QSize(s.width() + extra, s.height() + 2 * kMargin);
}

// Repeats in numbers what paintCell does to its content rectangle while it draws, for callers that
// measure without painting. A cell 100 pixels wide with a check box leaves 100 - 4 - 15 = 81 for
// the text. The two have to change together.
QRect FlexGrid::Impl::textRoom(const QRect &rect, int r, int c) const {
    QRect room = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const Format *f = fmtOrNull(r, c);
    if (hasOutlineButton(r, c)) room.setLeft(room.left() + 9 + kMargin);
    if (f && f->checked) room.setLeft(room.left() + kCheckSize + kMargin);
    if (f && f->hasPicture()) {
        const int pa = f->pictureAlign >= 0 ? int(f->pictureAlign) : int(flexAlignLeftCenter);
        // Codes 0 to 2 stand at the left and push the text aside. A picture in the centre or at
        // the right takes no room from the text, here as in paintCell.
        if (pa / 3 == 0) room.setLeft(room.left() + int(f->extra->picture.width() / f->extra->picture.devicePixelRatio()) + kMargin);
    }
    return room;
}

namespace {
// The height of a font's first line as drawn, and of each line after it:
// drawn lines stand farther apart than the metrics' whole-pixel spacing
// when the font's line height has a fraction.
struct LineStep {
    int first = 0, step = 1;
};
// Measured once for each font and resolution and then remembered, as laying out ten lines for
// every cell would be slow. The table belongs to its thread, so it needs no lock.
LineStep lineStep(const QFont &font, QPaintDevice *device) {
    static thread_local QHash<QString, LineStep> known;
    const QString key = font.key() + QLatin1Char('@') + QString::number(device ? device->logicalDpiY() : 0);
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    const QFontMetrics fm(font, device);
    const QRect any(0, 0, 1 << 20, 1 << 20);
    // Ten lines hold nine steps, so a fraction of a pixel in the step shows up nine times over and
    // can be worked out from whole numbers.
    const int one = fm.boundingRect(any, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Xg")).height();
    const int ten = fm.boundingRect(any, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Xg\n").repeated(9) + QStringLiteral("Xg")).height();
    // The division rounds up. With 15 pixels for one line and 154 for ten, (154 - 15 + 8) / 9 =
    // 16, where the true step is a little under 15.5. Rounding down would promise room for a line
    // that is then cut.
    const LineStep s{one, std::max(1, (ten - one + 8) / 9)};
    known.insert(key, s);
    return s;
}
} // namespace

// A text that needs more room than its cell has is shown elided, never cut
// at a cell's edge or shown by its middle lines: the whole text is the
// cell's tooltip. One rule for every grid of the program, on the screen and
// on the printed page; headings (the fixed rows) are not elided within
// their grid's bound of lines, their grids size them.
QStringList FlexGrid::Impl::fittedLines(const QFont &font, QPaintDevice *device, const QString &text, const QRect &room,
                                        bool &cut) const {
    // Works in three steps: break the text into lines, count how many the height takes, and elide
    // only if something does not fit. `cut` is set on every path, and a text that fits comes back
    // with all its lines.
    const QFontMetrics fm(font, device);
    QStringList lines;
    // A cell narrower than its margins has a room of negative width; one pixel keeps the layout
    // and the eliding working.
    const int width = std::max(1, room.width());
    if (wordWrap) {
        QString laid = text;
        // QTextLayout does not break at a newline but does at a line separator. It is one
        // character for one, so the positions in the laid text still match; the separators are
        // taken out of the finished lines below.
        laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(laid, font, device);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << laid.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
        }
        layout.endLayout();
    } else {
        lines = text.split(QLatin1Char('\n'));
    }
    // One line is shown however low the row is, so a single line is cut only by its width and the
    // spacing need not be measured for it.
    int fit = 1;
    if (lines.size() > 1) {
        const LineStep ls = lineStep(font, device);
        // The first line takes ls.first and each further one ls.step, with two pixels of
        // tolerance. In 50 pixels, with 15 and 16, that is 1 + 37 / 16 = 3 lines. A room lower
        // than one line makes the sum 1 or less, hence the max.
        fit = std::max(1, 1 + (room.height() - ls.first + 2) / ls.step);
    }
    cut = lines.size() > fit;
    // A pixel more than the width is let pass, so a text measured a rounding error too wide is not
    // elided. One line too wide marks the whole text as cut, even when the number of lines fits.
    for (const QString &l : lines)
        if (fm.horizontalAdvance(l) > width + 1) cut = true;
    if (!cut) return lines;
    QStringList shown;
    for (int i = 0; i < int(lines.size()) && i < fit; ++i) {
        // Of five lines in a room for three, the first two are shown as they are and the third
        // holds lines three to five joined by spaces. The ellipsis is added before eliding, so it
        // is there even when the joined rest would fit the width.
        if (i == fit - 1 && int(lines.size()) > fit) {
            // The last line that fits carries the rest of the text, elided.
            const QString rest = lines.mid(i).join(QLatin1Char(' ')).simplified() + QChar(0x2026);
            shown << fm.elidedText(rest, Qt::ElideRight, width);
        } else {
            // The other lines are shortened each on its own, and one that fits comes back
            // unchanged.
            shown << fm.elidedText(lines[i], Qt::ElideRight, width);
        }
    }
    return shown;
}

QStringList FlexGrid::Impl::fittedLinesKept(const QFont &font, const QString &text, const QRect &room, bool &cut) const {
    QWidget *device = q->viewport();
    // Asking a widget its resolution goes to its screen: once a block.
    if (keptDpi <= 0) keptDpi = device->logicalDpiY();
    // The key holds all that the result depends on for this device: font, text, size of the room,
    // resolution and wrapping. The room's position is not in it, so equal cells on different pages
    // share one entry. A new setting that fittedLines reads would have to join the key.
    FitKey key{font, text, room.width(), room.height(), keptDpi, wordWrap};
    if (const auto it = fitsKept.constFind(key); it != fitsKept.constEnd()) {
        cut = it->cut;
        return it->lines;
    }
    // Bounded: a printout of a large grid keeps what its pages repeat.
    if (fitsKept.size() >= 20000) fitsKept.clear();
    Fit fit;
    fit.lines = fittedLines(font, device, text, room, fit.cut);
    // Copied out before the entry is moved into the table below.
    cut = fit.cut;
    return fitsKept.insert(std::move(key), std::move(fit))->lines;
}

// Counts lines in a room of the cell's width and nearly unlimited height, so that only the width
// limits them and a row that is too low does not hide how much it lacks. An empty text needs 0
// lines.
int FlexGrid::Impl::linesNeeded(int r, int c, bool kept) const {
    const QString shown = normaliseNewlines(displayText(r, c));
    if (shown.isEmpty()) return 0;
    QRect room = textRoom(mergedRectPx(r, c), r, c);
    room.setHeight(1 << 24);
    bool cut = false;
    if (kept) return int(fittedLinesKept(cellFont(r, c), shown, room, cut).size());
    return int(fittedLines(cellFont(r, c), q->viewport(), shown, room, cut).size());
}

// Three lines with a first height of 15 and a step of 16 need 15 + 32 + 4 = 51 pixels. It uses the
// same measures as fittedLines, so a row given this height shows that many lines.
int FlexGrid::Impl::linesHeight(int r, int c, int lines) const {
    const LineStep ls = lineStep(cellFont(r, c), q->viewport());
    return ls.first + std::max(0, lines - 1) * ls.step + 2 * kMargin;
}

int FlexGrid::HeadingLinesMax() const { return d->headingLinesMax; }
// A negative bound counts as none. No row height depends on the bound, so a repaint is enough and
// the geometry stays.
void FlexGrid::setHeadingLinesMax(int lines) {
    d->headingLinesMax = std::max(0, lines);
    d->requestUpdate();
}

// True only for a heading that wants more lines than the bound allows and whose row is already
// high enough for the bound. In a lower row it is the height that falls short, and the answer is
// false.
bool FlexGrid::HeadingBeyondBound(int row, int col) const {
    d->checkCell(row, col);
    d->ensureGeometry();
    if (row >= d->fixedRows || d->headingLinesMax <= 0) return false;
    if (d->linesNeeded(row, col) <= d->headingLinesMax) return false;
    const QRect room = d->textRoom(d->mergedRectPx(row, col), row, col);
    // textRoom took the margins off, while linesHeight includes them, so they are added back. The
    // 2 is the same tolerance that fittedLines gives the height.
    return room.height() + 2 * kMargin + 2 >= d->linesHeight(row, col, d->headingLinesMax);
}

// A range is one unbroken strip, so its first and last cell span all of it. The rectangle may
// reach beyond the viewport when part of the range is scrolled off.
QRect FlexGrid::Impl::mergedRectPx(int r, int c) const {
    int r1 = r, c1 = c, r2 = r, c2 = c;
    if (mergeActive()) mergedRange(r, c, r1, c1, r2, c2);
    return cellRectPx(r1, c1).united(cellRectPx(r2, c2));
}

// Asks fittedLines with the same font and room as the screen painting uses. viewportEvent relies
// on it to decide whether a tooltip is needed. Empty and hidden cells have nothing to cut.
bool FlexGrid::CellTextCut(int row, int col) const {
    d->checkCell(row, col);
    d->ensureGeometry();
    const QString shown = Impl::normaliseNewlines(d->displayText(row, col));
    if (shown.isEmpty() || d->rowPx[size_t(row)] <= 0 || d->colPx[size_t(col)] <= 0) return false;
    if (d->mergeActive()) {
        int r1 = row, c1 = col, r2 = row, c2 = col;
        d->mergedRange(row, col, r1, c1, r2, c2);
        if (r1 != row || c1 != col) return false;   // the range's text is its first cell's
    }
    bool cut = false;
    d->fittedLines(d->cellFont(row, col), viewport(), shown, d->textRoom(d->mergedRectPx(row, col), row, col), cut);
    return cut;
}

namespace {
// The relative luminance of a colour, 0 for black to 1 for white.
double luminance(const QColor &c) {
    // Undoes the sRGB curve, since brightness adds up only in linear light. The three weights make
    // 1, so white comes out as 1 and black as 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The order of the two colours does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The text colour as given when it stands out from the colour under it, else
// black or white, whichever stands out more.
QColor readableOn(const QColor &fore, const QColor &under) {
    // White on pure yellow has a contrast of about 1.07 and is replaced by black, which reaches
    // about 19.6. A colour that gets to 3 is kept even where black or white would do better, so
    // the program's own colours survive as far as they can be read.
    if (!under.isValid() || contrast(fore, under) >= 3.0) return fore;
    return contrast(QColor(Qt::black), under) >= contrast(QColor(Qt::white), under) ? QColor(Qt::black) : QColor(Qt::white);
}
} // namespace

namespace {
// Rectangles of one colour joined where they meet side by side, then where
// they meet one over the other: the same area in fewer pieces.
QList<QRect> joinedRects(QList<QRect> rects) {
    // Works in two passes: the first joins neighbours of equal top and height into strips, the
    // second stacks strips of equal left and width. A block of cells of one colour ends up as a
    // single rectangle.
    if (rects.size() < 2) return rects;
    auto key = [](const QRect &r) { return std::make_tuple(r.top(), r.height(), r.left()); };
    std::sort(rects.begin(), rects.end(), [&](const QRect &a, const QRect &b) { return key(a) < key(b); });
    QList<QRect> rows;
    // After the sort a rectangle's left neighbour, if it has one, was the last added, so comparing
    // with the end of the list is enough. right() is the last pixel inside, hence the + 1: 0 to 49
    // and 50 to 99 become 0 to 99.
    for (const QRect &r : rects) {
        if (!rows.isEmpty() && rows.back().top() == r.top() && rows.back().height() == r.height() &&
            rows.back().right() + 1 == r.left())
            rows.back().setRight(r.right());
        else
            rows << r;
    }
    // Sorted afresh by column, because the strips that lie one over the other are far apart in the
    // order of rows.
    auto down = [](const QRect &r) { return std::make_tuple(r.left(), r.width(), r.top()); };
    std::sort(rows.begin(), rows.end(), [&](const QRect &a, const QRect &b) { return down(a) < down(b); });
    QList<QRect> out;
    for (const QRect &r : rows) {
        if (!out.isEmpty() && out.back().left() == r.left() && out.back().width() == r.width() &&
            out.back().bottom() + 1 == r.top())
            out.back().setBottom(r.bottom());
        else
            out << r;
    }
    return out;
}

// Rules of one solid pen a pixel wide joined where one goes on a pixel past
// where the other ends: their square ends reach half a pixel past each end,
// so the two cover what one rule over both covers.
QList<QLine> joinedRules(const QPen &pen, const QList<QLine> &lines) {
    // Other pens come back unjoined: in a dotted line the pattern would start at other places, and
    // with other caps or widths the ends would not cover the gap of a pixel.
    if (lines.size() < 2 || pen.style() != Qt::SolidLine || pen.capStyle() != Qt::SquareCap || pen.widthF() != 1.0)
        return lines;
    QList<QLine> across, down, out;
    for (const QLine &l : lines) {
        // Each line is turned to run left to right or top to bottom first, as the joining below
        // compares only the start of one with the end of the other. Slanting lines go through
        // untouched.
        if (l.y1() == l.y2()) across << QLine(std::min(l.x1(), l.x2()), l.y1(), std::max(l.x1(), l.x2()), l.y1());
        else if (l.x1() == l.x2()) down << QLine(l.x1(), std::min(l.y1(), l.y2()), l.x1(), std::max(l.y1(), l.y2()));
        else out << l;
    }
    // Sorts the rules by the line they lie on and then by their start, so those that can join
    // follow each other. Rules from 0 to 49 and from 50 to 99 at the same y become one from 0 to
    // 99. The max keeps the longer end when one rule lies within another.
    auto join = [&](QList<QLine> &ls, bool horizontal) {
        auto key = [&](const QLine &l) { return horizontal ? std::make_pair(l.y1(), l.x1()) : std::make_pair(l.x1(), l.y1()); };
        std::sort(ls.begin(), ls.end(), [&](const QLine &a, const QLine &b) { return key(a) < key(b); });
        QList<QLine> runs;
        for (const QLine &l : ls) {
            if (!runs.isEmpty()) {
                QLine &last = runs.back();
                if (horizontal && last.y1() == l.y1() && l.x1() <= last.x2() + 1) {
                    last.setP2(QPoint(std::max(last.x2(), l.x2()), l.y1()));
                    continue;
                }
                if (!horizontal && last.x1() == l.x1() && l.y1() <= last.y2() + 1) {
                    last.setP2(QPoint(l.x1(), std::max(last.y2(), l.y2())));
                    continue;
                }
            }
            runs << l;
        }
        out += runs;
    };
    join(across, true);
    join(down, false);
    return out;
}
} // namespace

// Cells painted off the screen (a page, a PDF file, an image) are painted
// kind by kind over a whole block: every background, then every bar, check
// box, text, rule and border, each kind with one brush or pen per colour.
// A cell paints only inside its own rectangle, so cells never overlap and
// only the order within a cell counts, which the kinds keep. A PDF writer
// then writes each pen and brush once a block instead of several times a
// cell, and a page of a large grid is a fraction of the bytes; rules and
// backgrounds that go on from cell to cell are drawn as one.
struct FlexGrid::Impl::PaintBatch {
    template <class Shape>
    struct ByColour {
        // A block has few colours, so a search through a short list does, and the colours are
        // painted in the order they first came up.
        std::vector<std::pair<QColor, QList<Shape>>> runs;
        // The reference holds only until the next call, which may add a colour and move the lists.
        // The callers append to it in the same statement.
        QList<Shape> &of(const QColor &colour) {
            for (auto &run : runs)
                if (run.first == colour) return run.second;
            runs.emplace_back(colour, QList<Shape>());
            return runs.back().second;
        }
    };
    struct Text {
        QRect room;
        int flags;
        QString text;
        QFont font;
        QColor colour;
    };
    ByColour<QRect> backs, bars, boxes, borders;
    QList<QRect> boxFrames;
    QList<QLineF> checkMarks;
    std::vector<Text> texts;
    std::vector<std::pair<QPen, QList<QLine>>> rules;
    QList<QLine> &rulesOf(const QPen &pen) {
        for (auto &run : rules)
            if (run.first == pen) return run.second;
        rules.emplace_back(pen, QList<QLine>());
        return rules.back().second;
    }

    // Paints what was gathered; the painter's pen, brush and font are left changed.
    void paint(QPainter &p) const {
        // The kinds are painted in the order in which paintCell draws the parts of one cell:
        // background, bar, check box, text, grid lines, borders. A new kind needs the same place
        // in both.
        auto fill = [&](const ByColour<QRect> &kind) {
            for (const auto &run : kind.runs) {
                const QList<QRect> rects = joinedRects(run.second);
                p.setBrush(run.first);
                p.drawRects(rects.constData(), int(rects.size()));
            }
        };
        // Without a pen drawRects fills just the rectangles; with one it would add an outline that
        // reaches a pixel into the next cell. It is switched off again before the borders for the
        // same reason.
        p.setPen(Qt::NoPen);
        fill(backs);
        fill(bars);
        fill(boxes);
        p.setBrush(Qt::NoBrush);
        if (!boxFrames.isEmpty()) {
            p.setPen(QColor(Qt::black));
            p.drawRects(boxFrames.constData(), int(boxFrames.size()));
        }
        if (!checkMarks.isEmpty()) {
            // Only the ticks are slanted and need smoothing. The hint goes back to what the caller
            // had, so the rules that follow are not blurred by it.
            const bool smooth = p.testRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(Qt::black), 2));
            p.drawLines(checkMarks.constData(), int(checkMarks.size()));
            p.setRenderHint(QPainter::Antialiasing, smooth);
        }
        // Font and pen are set only where they differ from the text before, which in most grids
        // leaves few changes. The pointers go into `texts`, which does not change while it is
        // being painted.
        const QFont *font = nullptr;
        const QColor *colour = nullptr;
        for (const Text &t : texts) {
            if (!font || !(*font == t.font)) p.setFont(t.font);
            if (!colour || *colour != t.colour) p.setPen(t.colour);
            font = &t.font;
            colour = &t.colour;
            Printing::drawKeptText(p, t.room, t.flags, t.text);
        }
        for (const auto &run : rules) {
            const QList<QLine> lines = joinedRules(run.first, run.second);
            p.setPen(run.first);
            p.drawLines(lines.constData(), int(lines.size()));
        }
        p.setPen(Qt::NoPen);
        fill(borders);
    }
};

// Draws one cell from the back to the front. `content` starts as the cell within its margins and
// loses room on the left to the outline button, the check box and a left picture, so the text gets
// what remains. `marks` means the screen, with selection, focus and readable colours; without it
// the cell is painted plain for PaintCells.
void FlexGrid::Impl::paintCell(QPainter &p, const QRect &rect, int r, int c, bool marks, PaintBatch *batch) const {
    const bool fixed = r < fixedRows || c < fixedCols;
    const Format *f = fmtOrNull(r, c);
    // An outline button or a picture is painted with its cell, as on the screen.
    if (batch && (hasOutlineButton(r, c) || (f && f->hasPicture()))) batch = nullptr;
    // While a cell is edited the keyboard focus is in the editor and not in the grid, but the
    // selection should look the same.
    const bool hasFocus = q->hasFocus() || editing;
    bool sel = false;
    if (marks && !fixed && highLight != flexHighlightNever && (highLight == flexHighlightAlways || hasFocus)) {
        // A current cell that is the whole selection is not highlighted in free mode: the focus
        // rectangle shows it, and its own colours stay visible.
        const bool single = selectionMode == flexSelectionFree && row == rowSel && col == colSel;
        sel = isSelected(r, c) && !(single && r == row && c == col);
        // In list-box mode each row carries its own flag, as the selected rows need not lie
        // together, so the range just tested is overruled.
        if (selectionMode == flexSelectionListBox) sel = rowInfo[size_t(r)].selected;
    }
    // background
    QColor back = (f && f->back.isValid()) ? QColor(f->back) : (fixed ? backColorFixed : backColor);
    // Every second row counted from the first one after the headings: with one fixed row, row 1 is
    // plain and row 2 is banded. A colour of the cell's own wins over the band, and the selection
    // wins over both.
    if (!fixed && !(f && f->back.isValid()) && backColorAlternate.isValid() && ((r - fixedRows) % 2) == 1) back = backColorAlternate;
    if (sel) back = backColorSel;
    if (batch) batch->backs.of(back) << rect;
    else p.fillRect(rect, back);
    // bar
    if (f && f->floodPct != 0) {
        // The sign of the percentage chooses the side. In a cell 80 pixels wide, 25 fills the left
        // 20 pixels and -25 the right 20; anything beyond 100 either way fills the cell.
        const double pct = std::min(100.0, std::abs(f->floodPct));
        const int w = int(std::lround(rect.width() * pct / 100.0));
        QRect bar(rect.left(), rect.top(), w, rect.height());
        if (f->floodPct < 0) bar.moveRight(rect.right());
        const QColor barColour = f->flood.isValid() ? QColor(f->flood) : floodColor;
        if (batch) batch->bars.of(barColour) << bar;
        else p.fillRect(bar, barColour);
    }
    QRect content = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (hasOutlineButton(r, c)) {
        const QRect b = outlineButton(rect);
        p.save();
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.fillRect(b, QColor(Qt::white));
        // drawRect puts its line one pixel outside on the right and bottom, so the rectangle is
        // made a pixel smaller to stay within the button.
        p.drawRect(b.adjusted(0, 0, -1, -1));
        p.setPen(QColor(Qt::black));
        const int cy = b.top() + b.height() / 2, cx = b.left() + b.width() / 2;
        // The bar across is there in both states; the upright added for a collapsed group turns
        // the minus into a plus.
        p.drawLine(b.left() + 2, cy, b.right() - 2, cy);
        if (rowInfo[size_t(r)].collapsed) p.drawLine(cx, b.top() + 2, cx, b.bottom() - 2);
        p.restore();
        content.setLeft(b.right() + 1 + kMargin);
    }
    // check box
    if (f && f->checked) {
        const QRect box(content.left(), rect.top() + (rect.height() - kCheckSize) / 2, kCheckSize, kCheckSize);
        const bool ticked = f->checked == flexChecked || f->checked == flexTSGrayed;
        // The three corners of the tick, drawn as two strokes. Both ways of painting use the same
        // points, so a printed box looks like the one on the screen.
        const QPointF tick[3] = {QPointF(box.left() + 3, box.center().y()), QPointF(box.left() + 5.5, box.bottom() - 3),
                                 QPointF(box.right() - 2, box.top() + 3)};
        if (batch) {
            batch->boxes.of(f->checked == flexTSGrayed ? QColor(0xD0, 0xD0, 0xD0) : QColor(Qt::white)) << box;
            batch->boxFrames << box.adjusted(0, 0, -1, -1);
            if (ticked) batch->checkMarks << QLineF(tick[0], tick[1]) << QLineF(tick[1], tick[2]);
        } else {
            p.save();
            p.setPen(QColor(Qt::black));
            p.fillRect(box, f->checked == flexTSGrayed ? QColor(0xD0, 0xD0, 0xD0) : QColor(Qt::white));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            if (ticked) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(QColor(Qt::black), 2));
                p.drawLine(tick[0], tick[1]);
                p.drawLine(tick[1], tick[2]);
            }
            p.restore();
        }
        content.setLeft(box.right() + 1 + kMargin);
    }
    // picture
    if (f && f->hasPicture()) {
        const QPixmap &pic = f->extra->picture;
        const QSize ps = pic.size() / pic.devicePixelRatio();
        const int pa = f->pictureAlign >= 0 ? int(f->pictureAlign) : int(flexAlignLeftCenter);
        QRect pr = QStyle::alignedRect(Qt::LeftToRight, toQt(pa), ps, content);
        p.drawPixmap(pr, pic);
        if (pa / 3 == 0) content.setLeft(pr.right() + 1 + kMargin);
    }
    // text
    const QString shown = displayText(r, c);
    if (!shown.isEmpty()) {
        const QFont gridFont = cellFont(r, c);
        // Two fonts from here on: gridFont measures on the screen, font draws on the device. With
        // 15 twips a pixel, a 9 point font on a 600 dpi printer becomes 9 * 96 / 600 = 1.44
        // points, which there is 12 units, the same 12 pixels it takes on a 96 dpi screen.
        QFont font = gridFont;
        // Painted elsewhere (PaintCells: a printer, a PDF, an image), the cell
        // keeps its size in the grid's own units, the screen's pixels, which
        // the caller maps to the device: its font must not be measured at the
        // device's resolution on top of that.
        if (!marks && font.pointSizeF() > 0 && p.device() && p.device()->logicalDpiY() > 0)
            font.setPointSizeF(font.pointSizeF() * (Twips::PerInch / Twips::perPixelY()) / p.device()->logicalDpiY());
        if (!batch) p.setFont(font);
        QColor fore = (f && f->fore.isValid()) ? QColor(f->fore) : (fixed ? foreColorFixed : foreColor);
        if (sel) fore = foreColorSel;
        int flags = int(toQt(resolvedAlignment(r, c, shown)));
        // paintBlock sets this flag when a page break cuts a merged range. A centred text would be
        // placed by the part's height and differ from page to page.
        if (cutByPage) flags = (flags & ~int(Qt::AlignVertical_Mask)) | int(Qt::AlignTop);
        bool cut = false;
        // Whether the text fits is the screen's answer on every device: a
        // printed cell keeps the screen's size, and its text the screen's lines.
        const QStringList lines = marks ? fittedLines(gridFont, q->viewport(), normaliseNewlines(shown), content, cut)
                                        : fittedLinesKept(gridFont, normaliseNewlines(shown), content, cut);
        // A heading is elided only past its bound of lines: within it, it
        // is the grid's owner's to give it room.
        if (cut && r < fixedRows && !(headingLinesMax > 0 && linesNeeded(r, c, !marks) > headingLinesMax)) cut = false;
        // A cut text already has its line breaks and must not be wrapped again, or a shortened
        // line could break anew and push the last one out. An uncut text is left for the painter
        // to wrap.
        if (wordWrap && !cut) flags |= Qt::TextWordWrap;
        const QString text = cut ? lines.join(QLatin1Char('\n')) : normaliseNewlines(shown);
        if (batch) {
            batch->texts.push_back({content, flags, text, font, fore});
        } else if (!marks) {
            p.setPen(fore);
            p.drawText(content, flags, text);
        } else {
            // On the screen the text stays readable over what lies under it: over
            // the bar and over the rest of the cell, a colour that would not stand
            // out gives way to black or white, whichever does.
            QRect barPart;
            if (f && f->floodPct != 0) {
                const double pct = std::min(100.0, std::abs(f->floodPct));
                barPart = QRect(rect.left(), rect.top(), int(std::lround(rect.width() * pct / 100.0)), rect.height());
                if (f->floodPct < 0) barPart.moveRight(rect.right());
            }
            const QColor barColor = f && f->flood.isValid() ? QColor(f->flood) : floodColor;
            p.save();
            // The text is drawn twice at the same place, once clipped to the bar and once to the
            // rest of the cell, each time in a colour that can be read there. A letter on the
            // bar's edge changes its colour in the middle.
            QRegion rest(rect);
            if (!barPart.isEmpty()) {
                p.setClipRect(barPart);
                p.setPen(readableOn(fore, barColor));
                p.drawText(content, flags, text);
                rest -= QRegion(barPart);
            }
            p.setClipRegion(rest);
            p.setPen(readableOn(fore, back));
            p.drawText(content, flags, text);
            p.restore();
        }
    }
    // grid lines
    const FlexGridLines lines = fixed ? gridLinesFixed : gridLines;
    if (lines != flexGridNone) {
        QPen pen(fixed ? gridColorFixed : gridColor);
        if (lines == flexGridDots) pen.setStyle(Qt::DotLine);
        if (lines == flexGridInset || lines == flexGridRaised) pen.setColor(fixed ? QColor(0x80, 0x80, 0x80) : gridColor);
        // The raised and inset styles add a white line at the top and left to the darker one at
        // the bottom and right.
        const bool lit = lines == flexGridRaised || lines == flexGridInset;
        const QPoint tl = rect.topLeft();
        if (batch) {
            // Each cell draws only its right and bottom edge. The other two are drawn by its
            // neighbours, so no rule is drawn twice.
            batch->rulesOf(pen) << QLine(rect.topRight(), rect.bottomRight()) << QLine(rect.bottomLeft(), rect.bottomRight());
            if (lit)
                batch->rulesOf(QPen(QColor(Qt::white))) << QLine(tl, QPoint(rect.right() - 1, tl.y()))
                                                        << QLine(tl, QPoint(tl.x(), rect.bottom() - 1));
        } else {
            p.setPen(pen);
            p.drawLine(rect.topRight(), rect.bottomRight());
            p.drawLine(rect.bottomLeft(), rect.bottomRight());
            if (lit) {
                p.setPen(QColor(Qt::white));
                p.drawLine(tl, QPoint(rect.right() - 1, tl.y()));
                p.drawLine(tl, QPoint(tl.x(), rect.bottom() - 1));
            }
        }
    }
    // borders of CellBorder
    if (f && f->borderColor.isValid()) {
        const QColor borderColor = f->borderColor;
        // Borders are filled bands within the cell, painted after the grid lines so that they
        // cover them. A border of width 0 is left out.
        auto edge = [&](int w, const QRect &band) {
            if (w <= 0) return;
            if (batch) batch->borders.of(borderColor) << band;
            else p.fillRect(band, borderColor);
        };
        edge(f->borderL, QRect(rect.left(), rect.top(), f->borderL, rect.height()));
        edge(f->borderT, QRect(rect.left(), rect.top(), rect.width(), f->borderT));
        // right() is the last pixel inside, so a border of 2 in a cell that ends at 99 starts at
        // 98 and covers 98 and 99.
        edge(f->borderR, QRect(rect.right() - f->borderR + 1, rect.top(), f->borderR, rect.height()));
        edge(f->borderB, QRect(rect.left(), rect.bottom() - f->borderB + 1, rect.width(), f->borderB));
    }
    // focus rectangle
    if (marks && r == row && c == col && hasFocus && focusRect != flexFocusNone && !editing) {
        p.save();
        QPen pen(QColor(Qt::black));
        if (focusRect == flexFocusLight) pen.setStyle(Qt::DotLine);
        if (focusRect == flexFocusHeavy) pen.setWidth(2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -2, -2));
        p.restore();
    }
}

// Paints a run of rows and columns, with the top left corner of cell (r0, c0) at the origin. It
// reads the geometry cache without checking it, so the caller calls ensureGeometry first. The
// screen uses it for each of its four areas, PaintCells for a whole range.
void FlexGrid::Impl::paintBlock(QPainter &p, const QRect &clip, int r0, int r1, int c0, int c1, int originX, int originY,
                                bool marks) const {
    if (r0 > r1 || c0 > c1 || clip.isEmpty()) return;
    p.save();
    p.setClipRect(clip);
    std::optional<PaintBatch> batch;
    if (!marks) {
        batch.emplace();
        // The resolution is asked for anew with each block, so that kept lines are not matched
        // against an earlier one.
        keptDpi = 0;
    }
    const qint64 y0 = rowStart[size_t(r0)], x0 = colStart[size_t(c0)];
    for (int r = r0; r <= r1; ++r) {
        if (rowPx[size_t(r)] <= 0) continue;
        const int y = int(originY + rowStart[size_t(r)] - y0);
        // Positions only grow from here on, so the first row below the clip ends the loop. What
        // lies above the clip is merely skipped, as later rows may still show.
        if (y >= clip.bottom() + 1) break;
        if (y + rowPx[size_t(r)] <= clip.top()) continue;
        for (int c = c0; c <= c1; ++c) {
            if (colPx[size_t(c)] <= 0) continue;
            const int x = int(originX + colStart[size_t(c)] - x0);
            if (x >= clip.right() + 1) break;
            if (x + colPx[size_t(c)] <= clip.left()) continue;
            // The range is found from whichever of its cells comes up, so a merged cell that
            // begins above the first row still gets painted.
            int mr1 = r, mc1 = c, mr2 = r, mc2 = c;
            if (mergeActive()) {
                mergedRange(r, c, mr1, mc1, mr2, mc2);
                // paint a merged range once, from its first cell inside this block
                int firstR = std::max(mr1, r0), firstC = std::max(mc1, c0);
                while (firstR < mr2 && rowPx[size_t(firstR)] <= 0) ++firstR;
                while (firstC < mc2 && colPx[size_t(firstC)] <= 0) ++firstC;
                // Its first cells may be hidden or lie outside the block, so the range is painted
                // from the first one that shows in it, and its other cells are passed over.
                if (r != firstR || c != firstC) continue;
                // On paper each page paints its own rows: a range a page break
                // cuts is drawn as the part on this page, its text at the top
                // of the rows it has here rather than above the page.
                if (!marks && (mr1 < r0 || mr2 > r1)) {
                    mr1 = std::max(mr1, r0);
                    mr2 = std::min(mr2, r1);
                    cutByPage = true;
                }
            }
            // The rectangle comes from the prefix sums of the whole range, so hidden rows within
            // it add nothing. On the screen it may start above the block; the clip takes away what
            // does not belong, and the text keeps its place in the full range.
            const QRect rect(int(originX + colStart[size_t(mc1)] - x0), int(originY + rowStart[size_t(mr1)] - y0),
                             int(colStart[size_t(mc2) + 1] - colStart[size_t(mc1)]),
                             int(rowStart[size_t(mr2) + 1] - rowStart[size_t(mr1)]));
            // Text and format come from the first cell of the range. For a range cut by a page
            // that is its first row on this page, which has the same text, since only equal texts
            // merge.
            paintCell(p, rect, mr1, mc1, marks, batch ? &*batch : nullptr);
            cutByPage = false;
        }
    }
    // The gathered cells are painted while the clip is still set; the restore below then undoes
    // the pen, brush and font that paint leaves behind.
    if (batch) batch->paint(p);
    p.restore();
}

// The viewport is painted as four areas: the corner, the headings, the pinned columns and the
// scrolling body. Each has its own clip, so a row half scrolled off does not run into the
// headings.
void FlexGrid::paintEvent(QPaintEvent *) {
    d->ensureGeometry();
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    p.fillRect(all, d->backColorBkg);
    if (d->rows == 0 || d->cols == 0) return;
    const int fr = d->fixedRows, fc = d->leadCols();
    // The first row on show, or -1 when no scrollable row has any height; the areas that need one
    // are then left out and show the background.
    const int top = d->scrollRows.empty() ? -1 : d->scrollRows[size_t(d->topIdx)];
    const int left = d->scrollCols.empty() ? -1 : d->scrollCols[size_t(d->leftIdx)];
    const QRect body(d->fixedW, d->fixedH, all.width() - d->fixedW, all.height() - d->fixedH);
    if (fr > 0 && fc > 0) d->paintBlock(p, QRect(0, 0, d->fixedW, d->fixedH), 0, fr - 1, 0, fc - 1, 0, 0, true);
    if (fr > 0 && left >= 0)
        d->paintBlock(p, QRect(d->fixedW, 0, body.width(), d->fixedH), 0, fr - 1, left, d->cols - 1, d->fixedW, 0, true);
    if (fc > 0 && top >= 0)
        d->paintBlock(p, QRect(0, d->fixedH, d->fixedW, body.height()), top, d->rows - 1, 0, fc - 1, 0, d->fixedH, true);
    if (top >= 0 && left >= 0) d->paintBlock(p, body, top, d->rows - 1, left, d->cols - 1, d->fixedW, d->fixedH, true);
}

// Paints a range, both ends included and given in either order, with the screen's pixels as units;
// a caller that prints scales the painter. The clip is just the size of the range, so a merged
// range that reaches beyond it is cut at its edge.
void FlexGrid::PaintCells(QPainter &painter, int row1, int col1, int row2, int col2, const QPoint &origin) const {
    d->checkCell(row1, col1);
    d->checkCell(row2, col2);
    d->ensureGeometry();
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    const QRect clip(origin.x(), origin.y(), int(d->colStart[size_t(col2) + 1] - d->colStart[size_t(col1)]),
                     int(d->rowStart[size_t(row2) + 1] - d->rowStart[size_t(row1)]));
    d->paintBlock(painter, clip, row1, row2, col1, col2, origin.x(), origin.y(), false);
}

QRect FlexGrid::CellRect(int row, int col) const {
    d->checkCell(row, col);
    d->ensureGeometry();
    if (d->rowPx[size_t(row)] <= 0 || d->colPx[size_t(col)] <= 0) return {};
    if (!RowIsVisible(row) || !ColIsVisible(col)) return {};
    return d->cellRectPx(row, col);
}

bool FlexGrid::HitTest(const QPoint &viewportPos, int &row, int &col) const { return d->hitTest(viewportPos, row, col); }

void FlexGrid::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    // The widths depend on the viewport only through the stretched last column; otherwise the
    // cache still holds and only the scroll limits change.
    if (d->extendLastCol) d->invalidate();
    d->updateScrollBars();
    d->placeEditor();
}

// The distances in pixels are ignored, as the bars count shown rows and columns. Changes made by
// the grid itself block the bars' signals and do not come this way, so what arrives is taken as
// the user's and can be refused.
void FlexGrid::scrollContentsBy(int, int) {
    // the scroll bars moved (user drag, wheel, page click)
    d->setScroll(verticalScrollBar()->value(), horizontalScrollBar()->value(), true);
}

bool FlexGrid::viewportEvent(QEvent *event) {
    // A cell whose text is shown elided shows it whole in its tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int r = -1, c = -1;
        if (d->hitTest(help->pos(), r, c) && r >= 0 && c >= 0) {
            int r1 = r, c1 = c, r2 = r, c2 = c;
            if (d->mergeActive()) d->mergedRange(r, c, r1, c1, r2, c2);
            // The test is made on the first cell of a merged range, which carries the text, so the
            // tooltip comes up over any part of it.
            if (CellTextCut(r1, c1)) {
                QToolTip::showText(help->globalPos(), Impl::normaliseNewlines(d->displayText(r1, c1)), viewport(),
                                   d->mergedRectPx(r1, c1));
                return true;
            }
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---------------------------------------------------------------- outline

QRect FlexGrid::Impl::outlineButton(const QRect &cellRect) const {
    // The button sits 4 pixels below the top, or is centred where the row is too low for that: 18
    // pixels give (18 - 9) / 2 = 4, and 11 give 1. In a high row it stays by the first line. The 9
    // is counted again in textRoom and cellContentSize.
    const int size = 9;
    return QRect(cellRect.left() + kMargin, cellRect.top() + std::min(kMargin + 2, (cellRect.height() - size) / 2), size, size);
}

// One pass from top to bottom finds the rows inside collapsed groups. After a collapsed subtotal
// of level 1, a subtotal of level 2 and its rows are hidden until the next subtotal of level 1 or
// lower. The `collapsed` flags of inner groups are not touched, so they come back as they were
// when the outer one opens.
void FlexGrid::Impl::updateOutline() {
    bool hiding = false;
    int level = 0;
    for (int r = 0; r < rows; ++r) {
        auto &ri = rowInfo[size_t(r)];
        if (r < fixedRows) { ri.outlineHidden = false; continue; }
        // Ending a group comes before starting one, so a subtotal that closes the group above it
        // can itself be collapsed and hide the rows that follow.
        if (hiding && ri.subtotal && ri.outlineLevel <= level) hiding = false;
        ri.outlineHidden = hiding;
        if (!hiding && ri.subtotal && ri.collapsed) {
            hiding = true;
            level = ri.outlineLevel;
        }
    }
    // The flag just set decides the row heights, so the cache must go before the bars are counted
    // again.
    invalidate();
    updateScrollBars();
    requestUpdate();
}

// ---------------------------------------------------------------- mouse

void FlexGrid::mousePressEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    // A press ends an open edit first. If its validation refuses, the press is dropped, and the
    // user stays with the value that needs correcting. The cell is looked up only afterwards, as
    // handlers of the finished edit may have changed the rows.
    if (d->editing && !d->finishEdit(true)) return;
    setFocus(Qt::MouseFocusReason);
    int r = -1, c = -1;
    d->hitTest(pos, r, c);
    d->mouseRow = r;
    d->mouseCol = c;
    {
        // Raised after mouseRow and mouseCol are set, so a handler can ask which cell is meant,
        // and before `pressed`. A cancelled press therefore selects nothing and its release raises
        // no Click.
        bool cancel = false;
        emit BeforeMouseDown(buttonCode(event->button()), shiftState(event->modifiers()), Twips::fromPixelsX(pos.x()),
                             Twips::fromPixelsY(pos.y()), cancel);
        if (cancel) return;
    }
    d->pressed = true;
    d->doubleClicked = false;
    emit MouseDown(buttonCode(event->button()), shiftState(event->modifiers()), Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()));
    if (event->button() != Qt::LeftButton || r < 0) return;

    // a border of a fixed cell grabbed for resizing
    if (d->allowUserResizing != flexResizeNone) {
        const QRect cr = d->cellRectPx(r, c);
        if ((d->allowUserResizing & flexResizeColumns) && r < d->fixedRows) {
            // A border belongs to the cell on its left, so within 3 pixels of the left edge of
            // column 4 it is column 3 that gets resized. Column 0 has no neighbour there.
            // mouseMoveEvent tests the same distances for the pointer's shape.
            int target = -1;
            if (pos.x() >= cr.right() - kResizeGrip) target = c;
            else if (pos.x() <= cr.left() + kResizeGrip && c > 0) target = c - 1;
            if (target >= 0) {
                d->resizeCol = target;
                d->resizeOrigin = pos.x();
                // The width at the press is kept, because mouseMoveEvent works out each new width
                // from it.
                d->resizeStartPx = d->colPx[size_t(target)];
                return;
            }
        }
        if ((d->allowUserResizing & flexResizeRows) && c < d->fixedCols) {
            int target = -1;
            if (pos.y() >= cr.bottom() - kResizeGrip) target = r;
            else if (pos.y() <= cr.top() + kResizeGrip && r > 0) target = r - 1;
            if (target >= 0) {
                d->resizeRow = target;
                d->resizeOrigin = pos.y();
                d->resizeStartPx = d->rowPx[size_t(target)];
                return;
            }
        }
    }

    // The button is small, so two pixels around it count as well. A click on it returns here and
    // neither moves the cursor nor starts an edit.
    if (d->hasOutlineButton(r, c) && d->outlineButton(d->cellRectPx(r, c)).adjusted(-2, -2, 2, 2).contains(pos)) {
        auto &ri = d->rowInfo[size_t(r)];
        ri.collapsed = !ri.collapsed;
        d->updateOutline();
        emit AfterCollapse(r, ri.collapsed);
        return;
    }
    const bool fixedRow = r < d->fixedRows, fixedCol = c < d->fixedCols;
    if (fixedRow || fixedCol) {
        if (fixedRow && d->explorerBar != flexExNone && !fixedCol) {
            d->headerCol = c;   // sorted or moved when the button comes up
            d->headerPressPos = pos;
            return;
        }
        if (d->allowBigSelection && d->allowSelection && d->rows > d->fixedRows && d->cols > d->fixedCols) {
            if (fixedRow && !fixedCol) {   // the whole column
                // The selection is extended only if the cursor got to the first cell. A refused
                // move would leave the old cell as the start of a selection nobody asked for.
                if (d->moveCursor(d->fixedRows, c, true)) d->setSelEnd(d->rows - 1, c, true);
            } else if (fixedCol && !fixedRow) {   // the whole row
                if (d->moveCursor(r, d->fixedCols, true)) d->setSelEnd(r, d->cols - 1, true);
            } else {   // the corner: everything
                if (d->moveCursor(d->fixedRows, d->fixedCols, true)) d->setSelEnd(d->rows - 1, d->cols - 1, true);
            }
        }
        return;
    }

    // Noted before moveCursor changes row and col. The test at the end needs it: a click on the
    // cell that was already current starts an edit, while the first click only goes there.
    const bool wasCurrent = (r == d->row && c == d->col);
    if (d->selectionMode == flexSelectionListBox) {
        // Ctrl flips the one row and leaves the others, Shift selects the run from the current row
        // to this one, and a plain click leaves this row as the only one selected.
        if (event->modifiers() & Qt::ControlModifier) {
            if (!d->moveCursor(r, c, true, false)) return;
            d->rowSel = r;
            d->colSel = c;
            d->rowInfo[size_t(r)].selected = !d->rowInfo[size_t(r)].selected;
            emit SelChange();
            d->requestUpdate();
        } else if ((event->modifiers() & Qt::ShiftModifier) && d->row >= d->fixedRows) {
            // The run is measured from the current row, so it has to be worked out before
            // moveCursor makes the clicked row the current one.
            const int from = std::min(d->row, r), to = std::max(d->row, r);
            for (int i = d->fixedRows; i < d->rows; ++i) d->rowInfo[size_t(i)].selected = (i >= from && i <= to);
            if (!d->moveCursor(r, c, true, false)) return;
            emit SelChange();
            d->requestUpdate();
        } else {
            if (!d->moveCursor(r, c, true)) return;
            for (auto &ri : d->rowInfo) ri.selected = false;
            d->rowInfo[size_t(r)].selected = true;
            emit SelChange();
            d->requestUpdate();
        }
        d->selecting = true;
        return;
    }
    if ((event->modifiers() & Qt::ShiftModifier) && d->allowSelection) {
        // Only the far end of the selection moves; the current cell stays as its anchor, for
        // further Shift clicks and for the drag that may follow.
        d->setSelEnd(r, c, true);
        d->selecting = true;
        return;
    }
    if (!d->moveCursor(r, c, true)) return;
    d->selecting = d->allowSelection;

    // check box: a click on the box toggles it
    const Impl::Format *f = d->fmtOrNull(r, c);
    if (f && f->checked && d->editable != flexEDNone) {
        const QRect cr = d->cellRectPx(r, c);
        const QRect box(cr.left() + kMargin, cr.top() + (cr.height() - kCheckSize) / 2, kCheckSize, kCheckSize);
        // Two pixels around the box count too. The return keeps the click from opening an editor,
        // even when the cell was already current.
        if (box.adjusted(-2, -2, 2, 2).contains(pos)) {
            d->toggleCheck(r, c);
            d->selecting = false;
            return;
        }
    }
    if (d->editable == flexEDKbdMouse && wasCurrent && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        d->selecting = false;
        d->beginEdit(true, QString());
    }
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    int r = -1, c = -1;
    d->hitTest(pos, r, c);
    d->mouseRow = r;
    d->mouseCol = c;
    if (d->dragData) return;   // a drag of our own only follows the pointer
    if (d->resizeCol >= 0) {
        // Worked out from the press and not from the last move, so rounding does not add up, and
        // going back to the start gives the old width. A column of 64 pixels grabbed at x 200 and
        // pulled to 230 becomes 94 pixels, stored as 1410 twips at 15 a pixel. Pulled beyond its
        // left edge it stays at 0.
        const int px = std::max(0, d->resizeStartPx + pos.x() - d->resizeOrigin);
        d->colInfo[size_t(d->resizeCol)].width = int(std::lround(px * Twips::perPixelX()));
        d->invalidate();
        d->updateScrollBars();
        d->requestUpdate();
    } else if (d->resizeRow >= 0) {
        const int px = std::max(0, d->resizeStartPx + pos.y() - d->resizeOrigin);
        d->rowInfo[size_t(d->resizeRow)].height = int(std::lround(px * Twips::perPixelY()));
        d->invalidate();
        d->updateScrollBars();
        d->requestUpdate();
    } else if (d->selecting && (event->buttons() & Qt::LeftButton) && r >= d->fixedRows && c >= d->fixedCols) {
        if (d->selectionMode == flexSelectionListBox) {
            const int from = std::min(d->row, r), to = std::max(d->row, r);
            // The pointer moves many times within one row; SelChange is raised only when some
            // row's flag has really changed.
            bool changed = false;
            for (int i = d->fixedRows; i < d->rows; ++i) {
                const bool s = (i >= from && i <= to);
                if (d->rowInfo[size_t(i)].selected != s) { d->rowInfo[size_t(i)].selected = s; changed = true; }
            }
            if (changed) { emit SelChange(); d->requestUpdate(); }
        } else {
            d->setSelEnd(r, c, true);
        }
    } else if (d->allowUserResizing != flexResizeNone && r >= 0) {
        const QRect cr = d->cellRectPx(r, c);
        const bool colEdge = (d->allowUserResizing & flexResizeColumns) && r < d->fixedRows &&
                             (pos.x() >= cr.right() - kResizeGrip || (pos.x() <= cr.left() + kResizeGrip && c > 0));
        const bool rowEdge = (d->allowUserResizing & flexResizeRows) && c < d->fixedCols &&
                             (pos.y() >= cr.bottom() - kResizeGrip || (pos.y() <= cr.top() + kResizeGrip && r > 0));
        // The pointer's shape announces what a press would grab, so these edge tests have to match
        // those in mousePressEvent.
        viewport()->setCursor(colEdge ? Qt::SplitHCursor : rowEdge ? Qt::SplitVCursor : Qt::ArrowCursor);
    }
    emit MouseMove(buttonCode(event->buttons()), shiftState(event->modifiers()), Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    d->selecting = false;
    if (d->dragData) {
        // The data is taken out before any event is raised, so IsDragging is already false in the
        // handlers and one of them may start another drag. It lives on in the local until
        // OLECompleteDrag is done.
        std::unique_ptr<QMimeData> data = std::move(d->dragData);
        unsetCursor();
        int r = -1, c = -1;
        d->hitTest(pos, r, c);
        d->mouseRow = r;
        d->mouseCol = c;
        int effect = 0;
        // A drop on this grid is raised here; outside its viewport another grid of the program may
        // take it. Either way OLECompleteDrag ends the drag, and no MouseUp or Click follows.
        if (viewport()->rect().contains(pos)) {
            effect = 2;
            emit OLEDragDrop(data.get(), effect, buttonCode(event->button()), shiftState(event->modifiers()),
                             Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()));
        } else {
            effect = dropOnOtherGrid(data.get(), event);
        }
        emit OLECompleteDrag(effect);
        return;
    }
    if (d->resizeCol >= 0) {
        const int c = d->resizeCol;
        // Cleared before the event, so a handler does not find a resize still going on.
        d->resizeCol = -1;
        emit AfterUserResize(-1, c);
    } else if (d->resizeRow >= 0) {
        const int r = d->resizeRow;
        d->resizeRow = -1;
        emit AfterUserResize(r, -1);
    }
    if (d->headerCol >= 0 && event->button() == Qt::LeftButton) {
        const int c = d->headerCol;
        d->headerCol = -1;
        int hr = -1, hc = -1;
        d->hitTest(pos, hr, hc);
        // Only sideways movement counts, as columns move sideways. It parts the two meanings of a
        // header press: from the drag distance on it moves the column, below it sorts.
        const bool dragged = std::abs(pos.x() - d->headerPressPos.x()) >= QApplication::startDragDistance();
        if ((d->explorerBar & flexExMove) && dragged) {
            // Nothing moves when the button comes up outside the cells, over a fixed column, or
            // over the column's own heading.
            if (hc >= d->fixedCols && hc != c) {
                d->moveColTo(c, hc);
                d->requestUpdate();
                emit AfterMoveColumn(hc, c);
            }
        } else if ((d->explorerBar & flexExSort) && !dragged) {
            // Clicks on the same heading alternate: ascending first, then descending, then
            // ascending again. Another column starts with ascending.
            int order = (d->lastSortCol == c && d->lastSortOrder == flexSortGenericAscending) ? flexSortGenericDescending
                                                                                              : flexSortGenericAscending;
            emit BeforeSort(c, order);
            // The order is looked at again after BeforeSort, and flexSortNone leaves the rows and
            // the remembered order as they are.
            if (order != flexSortNone) {
                d->sortRows(d->fixedRows, d->rows - 1, {c}, order);
                d->lastSortCol = c;
                d->lastSortOrder = order;
                emit AfterSort(c, order);
            }
        }
    }
    emit MouseUp(buttonCode(event->button()), shiftState(event->modifiers()), Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()));
    // A double click arrives as press, release, double click, release. The second release must not
    // count as another Click, so doubleClicked holds it back until the next press.
    const bool click = d->pressed && !d->doubleClicked;
    d->pressed = false;
    if (click) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    int r = -1, c = -1;
    d->hitTest(pos, r, c);
    d->mouseRow = r;
    d->mouseCol = c;
    d->pressed = true;
    d->doubleClicked = true;
    emit DblClick();
    // By now the first press has made the cell current, unless the move was refused, and then r
    // and c differ. Cells with a check box are left out, as clicks there toggle it.
    if (event->button() == Qt::LeftButton && d->editable == flexEDKbdMouse && !d->editing && r == d->row && c == d->col &&
        r >= d->fixedRows && c >= d->fixedCols) {
        const Impl::Format *f = d->fmtOrNull(r, c);
        if (!(f && f->checked)) d->beginEdit(true, QString());
    }
}

void FlexGrid::leaveEvent(QEvent *event) {
    d->mouseRow = d->mouseCol = -1;
    QAbstractScrollArea::leaveEvent(event);
}

// ---------------------------------------------------------------- keys

void FlexGrid::keyPressEvent(QKeyEvent *event) {
    if (d->dragData && event->key() == Qt::Key_Escape) {   // Esc abandons a drag of our own
        d->dragData.reset();
        unsetCursor();
        emit OLECompleteDrag(0);
        return;
    }
    int key = event->key();
    const int shift = shiftState(event->modifiers());
    // KeyDown comes before the grid acts, and a key set to 0 stops it from acting at all. That
    // goes for grids without cells too.
    emit KeyDown(key, shift);
    if (key == 0) return;
    if (d->rows == 0 || d->cols == 0 || d->row < 0) return;

    const bool extend = (event->modifiers() & Qt::ShiftModifier) && d->allowSelection && d->selectionMode != flexSelectionListBox;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // With Shift the keys move the far end of the selection, so they set out from there and leave
    // the current cell where it is.
    int r = extend ? d->rowSel : d->row, c = extend ? d->colSel : d->col;
    // Passes over rows without height and gives back the start when there is no shown row in that
    // direction, so the cursor stays at the edge. It reads rowPx when called, which is why
    // ensureGeometry stands between here and the switch.
    auto nextShownRow = [this](int from, int step) {
        for (int i = from + step; i >= d->fixedRows && i < d->rows; i += step)
            if (d->rowPx[size_t(i)] > 0) return i;
        return from;
    };
    auto nextShownCol = [this](int from, int step) {
        for (int i = from + step; i >= d->fixedCols && i < d->cols; i += step)
            if (d->colPx[size_t(i)] > 0) return i;
        return from;
    };
    d->ensureGeometry();
    // Estimated from the default row height and then walked row by row, so hidden rows do not
    // count towards a page.
    const int page = std::max(1, (viewport()->height() - d->fixedH) / std::max(1, d->defaultRowPx));
    bool nav = true;
    switch (key) {
    case Qt::Key_Up: r = nextShownRow(r, -1); break;
    case Qt::Key_Down: r = nextShownRow(r, 1); break;
    case Qt::Key_Left: c = nextShownCol(c, -1); break;
    case Qt::Key_Right: c = nextShownCol(c, 1); break;
    case Qt::Key_PageUp: for (int i = 0; i < page; ++i) r = nextShownRow(r, -1); break;
    case Qt::Key_PageDown: for (int i = 0; i < page; ++i) r = nextShownRow(r, 1); break;
    case Qt::Key_Home:
        if (ctrl && !d->scrollRows.empty()) r = d->scrollRows.front();
        // The first shown column after the fixed ones is meant, which may be a frozen one.
        // scrollCols holds no frozen columns, so its front would be too far right.
        if (!d->scrollCols.empty()) c = nextShownCol(d->fixedCols - 1, 1);
        break;
    case Qt::Key_End:
        if (ctrl && !d->scrollRows.empty()) r = d->scrollRows.back();
        if (!d->scrollCols.empty()) c = d->scrollCols.back();
        break;
    default: nav = false; break;
    }
    if (nav) {
        if (r < d->fixedRows || c < d->fixedCols) {   // from a fixed cell the keys step into the scrollable part
            if (r < d->fixedRows && !d->scrollRows.empty()) r = d->scrollRows.front();
            if (c < d->fixedCols && !d->scrollCols.empty()) c = nextShownCol(d->fixedCols - 1, 1);
        }
        if (extend) d->setSelEnd(r, c, true);
        else d->moveCursor(r, c, true);
        // Shows where the cursor really is and not where it was sent, since BeforeRowColChange can
        // refuse the move.
        ShowCell(extend ? d->rowSel : d->row, extend ? d->colSel : d->col);
        return;
    }
    if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is also a character, so KeyPress is raised for it with 13 and can stop the edit;
        // F2 has no character to report.
        if (key != Qt::Key_F2) {
            int ascii = 13;
            emit KeyPress(ascii);
            if (ascii == 0) return;
        }
        if (d->editable != flexEDNone) d->beginEdit(false, QString());
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !ctrl) {
        int ascii = text.at(0).unicode();
        emit KeyPress(ascii);
        if (ascii == 0) return;
        if (d->editable == flexEDNone) return;
        const Impl::Format *f = d->fmtOrNull(d->row, d->col);
        if (f && f->checked && ascii == ' ') {
            d->toggleCheck(d->row, d->col);
            return;
        }
        // The typed character opens the editor and goes in as its first one, in the form the
        // KeyPress handler left it in. beginEdit raises KeyPressEdit for it as well.
        d->beginEdit(false, QString(QChar(ascii)));
        return;
    }
    if (!text.isEmpty()) {
        // Control characters are reported but start no edit, and they do not go on to the base
        // class.
        int ascii = text.at(0).unicode();
        emit KeyPress(ascii);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void FlexGrid::keyReleaseEvent(QKeyEvent *event) {
    int key = event->key();
    emit KeyUp(key, shiftState(event->modifiers()));
}

void FlexGrid::focusInEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusInEvent(event);
    // When the window becomes active again during an edit, the grid passes the focus on to its
    // editor. eventFilter counts on this and does not end the edit in that case.
    if (d->editing && event->reason() == Qt::ActiveWindowFocusReason) {
        QWidget *editor = d->edit ? static_cast<QWidget *>(d->edit) : static_cast<QWidget *>(d->combo);
        if (editor) {
            editor->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!d->refocusing) emit GotFocus();
    d->requestUpdate();
}

void FlexGrid::focusOutEvent(QFocusEvent *event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Focus that goes to the grid's own editor, or into its combo box, has not left the grid for
    // the program. eventFilter raises LostFocus later, if the editor gives it up to something
    // outside.
    QWidget *to = QApplication::focusWidget();
    if (to && (to == d->edit || to == d->combo || (d->combo && d->combo->isAncestorOf(to)))) return;
    emit LostFocus();
    d->requestUpdate();
}

bool FlexGrid::focusNextPrevChild(bool next) { return QAbstractScrollArea::focusNextPrevChild(next); }

// ---------------------------------------------------------------- editing

QStringList FlexGrid::Impl::comboItems(bool *editableCombo) const {
    // A list set for this one edit goes before the column's own. A leading bar makes the combo box
    // editable and is not part of the first entry.
    QString list = comboListNext;
    if (list.isEmpty() && col >= 0 && col < cols) list = colInfo[size_t(col)].combo;
    *editableCombo = list.startsWith(QLatin1Char('|'));
    if (list.isEmpty()) return {};
    if (*editableCombo) list.remove(0, 1);
    // "|#1;Red|#2;Blue" thus gives an editable box with Red and Blue. An entry that starts with #
    // but has no semicolon is shown whole.
    QStringList items = list.split(QLatin1Char('|'));
    for (QString &s : items) {
        // "#data;text" entries show their text
        if (s.startsWith(QLatin1Char('#'))) {
            const int semi = s.indexOf(QLatin1Char(';'));
            if (semi > 0) s = s.mid(semi + 1);
        }
    }
    return items;
}

QString FlexGrid::Impl::editorText() const {
    if (edit) return edit->text();
    if (combo) return combo->currentText();
    return {};
}

// Puts the editor over its cell, or over the whole merged range. It is called when an edit begins
// and again after each scroll or resize, since the editor does not move with the cells by itself.
void FlexGrid::Impl::placeEditor() {
    if (!editing) return;
    QWidget *w = edit ? static_cast<QWidget *>(edit) : static_cast<QWidget *>(combo);
    if (!w) return;
    ensureGeometry();
    int r1, c1, r2, c2;
    mergedRange(editRow, editCol, r1, c1, r2, c2);
    QRect rect(colX(c1), rowY(r1), int(colStart[size_t(c2) + 1] - colStart[size_t(c1)]), int(rowStart[size_t(r2) + 1] - rowStart[size_t(r1)]));
    // A combo box lower than its natural height would cut its text, so in a low row it is allowed
    // to hang over the rows below.
    if (combo) rect.setHeight(std::max(rect.height(), combo->sizeHint().height()));
    w->setGeometry(rect);
}

bool FlexGrid::Impl::toggleCheck(int r, int c) {
    bool cancel = false;
    emit q->BeforeEdit(r, c, cancel);
    if (cancel) return false;
    // The format is fetched only after BeforeEdit, because a handler that formats cells may move
    // the array the reference points into. fmt gives the cell a slot of its own, else all cells
    // sharing the format would be ticked together.
    auto &f = fmt(r, c);
    // Any state but checked, the grey one included, becomes checked.
    f.checked = (f.checked == flexChecked) ? flexUnchecked : flexChecked;
    emit q->CellChanged(r, c);
    requestUpdate();
    emit q->AfterEdit(r, c);
    return true;
}

// Opens an editor on the current cell. BeforeEdit and StartEdit can both refuse; then the cell is
// scrolled into view, the editor is built and shown, and a typed first character is put in last.
// Fixed cells are not edited, while frozen ones are.
bool FlexGrid::Impl::beginEdit(bool fromMouse, const QString &typed) {
    if (editing || row < 0 || col < 0 || row < fixedRows || col < fixedCols) return false;
    const int r = row, c = col;
    bool cancel = false;
    emit q->BeforeEdit(r, c, cancel);
    // A handler may also have moved the cursor, and the edit would then open on a cell nobody
    // chose. The list for the next edit is dropped on each of these ways out, so that it does not
    // turn up in a later edit of some other cell.
    if (cancel || row != r || col != c) { comboListNext.clear(); return false; }
    cancel = false;
    emit q->StartEdit(r, c, cancel);
    if (cancel) { comboListNext.clear(); return false; }
    q->ShowCell(r, c);
    bool editableCombo = false;
    // Read only after both events, so their handlers can still set the list for this edit.
    const QStringList items = comboItems(&editableCombo);
    comboListNext.clear();
    // Set before the editor is made, as placeEditor does nothing without it.
    editing = true;
    editRow = r;
    editCol = c;
    editFromMouse = fromMouse;
    const QString current = at(r, c).text;
    if (!items.isEmpty()) {
        combo = new QComboBox(q->viewport());
        combo->setEditable(editableCombo);
        combo->addItems(items);
        combo->setFont(cellFont(r, c));
        const int idx = int(items.indexOf(current));
        // A text that is not in the list gives -1, which selects no entry rather than the first.
        combo->setCurrentIndex(idx);
        if (editableCombo) {
            combo->setEditText(typed.isEmpty() ? current : QString());
            combo->lineEdit()->installEventFilter(q);
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, q, [this] { emit q->ChangeEdit(); });
        }
        QObject::connect(combo, qOverload<int>(&QComboBox::activated), q, [this](int) { emit q->ChangeEdit(); });
        combo->installEventFilter(q);
        placeEditor();
        combo->show();
        combo->setFocus(Qt::OtherFocusReason);
        if (fromMouse && !editableCombo) combo->showPopup();
    } else {
        edit = new QLineEdit(q->viewport());
        edit->setFrame(false);
        edit->setFont(cellFont(r, c));
        if (editMaxLength > 0) edit->setMaxLength(editMaxLength);
        // When a character was typed the field starts empty, and the character replaces the old
        // value. The text is set before textChanged is connected, so filling the field does not
        // raise ChangeEdit.
        edit->setText(typed.isEmpty() ? current : QString());
        edit->installEventFilter(q);
        QObject::connect(edit, &QLineEdit::textChanged, q, [this] { emit q->ChangeEdit(); });
        placeEditor();
        edit->show();
        edit->setFocus(Qt::OtherFocusReason);
        if (typed.isEmpty()) edit->selectAll();
    }
    requestUpdate();
    if (!typed.isEmpty()) {
        // The first character takes the same way as later ones, through KeyPressEdit, where it can
        // be changed or dropped. The handler may even end the edit, hence the second look at
        // `editing`.
        int ascii = typed.at(0).unicode();
        emit q->KeyPressEdit(r, c, ascii);
        if (ascii != 0 && editing) {
            if (edit) edit->insert(QString(QChar(ascii)));
            else if (combo && combo->lineEdit()) combo->lineEdit()->insert(QString(QChar(ascii)));
        }
    }
    return true;
}

// Closes the editor and, with commit, stores its text. It returns false when ValidateEdit refuses
// and the editor stays open, and also when called again from within itself; callers must not go on
// as if the cell were left.
bool FlexGrid::Impl::finishEdit(bool commit) {
    if (!editing) return true;
    // Handlers and the changes of focus below can lead back here through eventFilter. The second
    // call does nothing, and the first one completes the work.
    if (finishing) return false;
    finishing = true;
    const int r = editRow, c = editCol;
    if (commit) {
        bool cancel = false;
        emit q->ValidateEdit(r, c, cancel);
        if (cancel) {
            finishing = false;
            // A refused value keeps its editor and gets the focus back, as the user may have been
            // on the way out of it.
            if (editing) {
                QWidget *w = edit ? static_cast<QWidget *>(edit) : static_cast<QWidget *>(combo);
                if (w) w->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
    }
    // Read while the editor is still known; from the next lines on the grid has no edit open, so
    // the focus events that follow are not taken for a second attempt to leave.
    const QString text = editorText();
    editing = false;
    QWidget *w = edit ? static_cast<QWidget *>(edit) : static_cast<QWidget *>(combo);
    edit = nullptr;
    combo = nullptr;
    // The grid takes the focus back only if the editor, or a part of it, still had it. If the user
    // has gone to another control, the focus stays there.
    const bool hadFocus = w && (w->hasFocus() || (QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())));
    if (hadFocus) {
        // the focus comes back from the grid's own editor: no GotFocus for that
        refocusing = true;
        q->setFocus(Qt::OtherFocusReason);
        refocusing = false;
    }
    if (w) {
        // out of the grid at once (it may be inside its own key handler, so deleted later)
        w->removeEventFilter(q);
        if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->lineEdit()) cb->lineEdit()->removeEventFilter(q);
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    finishing = false;
    // Stored after the editor is gone, so handlers see a finished edit. The size is tested again
    // because a handler may have removed rows or columns in the meantime.
    if (commit && r < rows && c < cols) {
        setTextAt(r, c, text);
        emit q->AfterEdit(r, c);
    }
    requestUpdate();
    return true;
}

// Looks at a key before the editor does. True means it is dealt with and the editor does not see
// it, false lets the editor have it. KeyDownEdit comes first and can swallow the key by setting it
// to 0, or end the edit itself.
bool FlexGrid::Impl::handleEditorKey(QKeyEvent *e) {
    const int r = editRow, c = editCol;
    int key = e->key();
    emit q->KeyDownEdit(r, c, key, shiftState(e->modifiers()));
    if (key == 0) return true;
    if (!editing) return true;
    const bool popupOpen = combo && combo->view() && combo->view()->isVisible();
    switch (key) {
    case Qt::Key_Escape:
        // With the list open, Escape and Enter belong to the list: the first Escape closes it, and
        // the next one abandons the edit.
        if (popupOpen) return false;
        finishEdit(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (popupOpen) return false;
        int ascii = 13;
        emit q->KeyPressEdit(r, c, ascii);
        if (ascii == 0) return true;
        finishEdit(true);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab stores the value and goes to the next shown column in its direction, or stays in the
        // cell when there is none. The key is used up even when the value is refused, so Tab does
        // not carry the focus out of the grid.
        if (finishEdit(true)) {
            int nc = c;
            const int step = key == Qt::Key_Tab ? 1 : -1;
            for (int i = c + step; i >= fixedCols && i < cols; i += step)
                if (colPx[size_t(i)] > 0) { nc = i; break; }
            moveCursor(r, nc, true);
            q->ShowCell(row, col);
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (combo) return false;   // the combo steps through its items
        if (finishEdit(true)) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            int nr = r;
            for (int i = r + step; i >= fixedRows && i < rows; i += step)
                if (rowPx[size_t(i)] > 0) { nr = i; break; }
            moveCursor(nr, c, true);
            q->ShowCell(row, col);
        }
        return true;
    default: break;
    }
    const QString text = e->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QChar(8))) {
        int ascii = text.at(0).unicode();
        emit q->KeyPressEdit(r, c, ascii);
        if (ascii == 0 || !editing) return true;
        // A handler has put another character in its place: that one is inserted here and the
        // original is withheld. An unchanged character goes on to the editor, which inserts it
        // itself.
        if (ascii != text.at(0).unicode()) {
            QLineEdit *le = edit ? edit.data() : (combo ? combo->lineEdit() : nullptr);
            if (le) le->insert(QString(QChar(ascii)));
            return true;
        }
    } else if (key == Qt::Key_Backspace) {
        // For a Backspace that arrives without a text; one that carries its character was reported
        // above.
        int ascii = 8;
        emit q->KeyPressEdit(r, c, ascii);
        if (ascii == 0) return true;
    }
    return false;
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event) {
    // The line edit inside an editable combo box is a widget of its own and gets the keys, so its
    // events count as the editor's too.
    const bool ours = d->editing && (watched == d->edit || watched == d->combo || (d->combo && watched == d->combo->lineEdit()));
    if (ours) {
        // An open editor keeps its Escape from the window's shortcut.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            // A key that was not used up falls through to the base class, and the editor then
            // handles it as usual.
            if (d->handleEditorKey(static_cast<QKeyEvent *>(event))) return true;
        } else if (event->type() == QEvent::FocusOut) {
            auto *fe = static_cast<QFocusEvent *>(event);
            QWidget *to = QApplication::focusWidget();
            const bool insideEditor = to && (to == d->edit || to == d->combo || (d->combo && d->combo->isAncestorOf(to)));
            // A context menu or the open list takes the focus for a while without the user having
            // left the cell.
            const bool popup = fe->reason() == Qt::PopupFocusReason || (d->combo && d->combo->view() && d->combo->view()->isVisible());
            // The window's focus coming back to the grid (as a question asked
            // while the edit began closes) is not the user leaving the cell:
            // the grid hands it on to the editor, and typing goes on there.
            const bool backToGrid = to == this && fe->reason() == Qt::ActiveWindowFocusReason;
            if (!insideEditor && !popup && !backToGrid && !d->finishing) {
                // Worked out before finishEdit, which changes the focus itself. The grid raised no
                // LostFocus when its editor took over, so it is made up for here once the focus is
                // really outside and the value was accepted.
                const bool leavesGrid = !to || (to != this && !isAncestorOf(to));
                if (d->finishEdit(true) && leavesGrid) emit LostFocus();
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---------------------------------------------------------------- drag and drop

// A drag of one grid released over another grid that takes drops: that grid
// raises OLEDragDrop at the pointer, as a drop from another window would.
namespace {
int dropOnOtherGrid(const QMimeData *data, QMouseEvent *event) {
    const QPoint global = event->globalPosition().toPoint();
    QWidget *under = QApplication::widgetAt(global);
    FlexGrid *target = nullptr;
    // The innermost widget under the pointer is usually a grid's viewport or something on it, so
    // the search climbs the parents until it meets a grid.
    for (QWidget *w = under; w && !target; w = w->parentWidget()) target = qobject_cast<FlexGrid *>(w);
    // 0 tells the source that nobody took the drop: no grid there, one with drops switched off, or
    // a point on its frame or scroll bars.
    if (!target || target->OLEDropMode() == 0) return 0;
    const QPoint pos = target->viewport()->mapFromGlobal(global);
    if (!target->viewport()->rect().contains(pos)) return 0;
    int effect = 2;
    emit target->OLEDragDrop(data, effect, buttonCode(event->button()), shiftState(event->modifiers()), Twips::fromPixelsX(pos.x()),
                             Twips::fromPixelsY(pos.y()));
    return effect;
}
} // namespace

// The drag runs inside the grid and does not use Qt's own: once dragData is set, mouseMoveEvent
// only follows the pointer, mouseReleaseEvent drops, and Escape gives up. OLEStartDrag is raised
// first, so a handler can fill in the data before anything looks at it.
void FlexGrid::OLEDrag() {
    auto data = std::make_unique<QMimeData>();
    int effects = 3;
    emit OLEStartDrag(data.get(), effects);
    // The button is usually still down from a selection, which must not go on growing while the
    // data is dragged.
    d->selecting = false;
    d->dragData = std::move(data);
    setCursor(Qt::DragMoveCursor);
}

bool FlexGrid::IsDragging() const { return bool(d->dragData); }
int FlexGrid::OLEDropMode() const { return d->oleDropMode; }

void FlexGrid::setOLEDropMode(int mode) {
    d->oleDropMode = mode;
    // Set on the viewport as well, since the cells lie on it and it is the widget under the
    // pointer.
    setAcceptDrops(mode != 0);
    viewport()->setAcceptDrops(mode != 0);
}

void FlexGrid::dragEnterEvent(QDragEnterEvent *event) {
    if (d->oleDropMode == 0) return event->ignore();
    event->acceptProposedAction();
}

void FlexGrid::dragMoveEvent(QDragMoveEvent *event) {
    if (d->oleDropMode == 0) return event->ignore();
    // The cell under the pointer is tracked during a drag as it is with the mouse, so the program
    // can tell which cell a drop would hit.
    int r = -1, c = -1;
    d->hitTest(event->position().toPoint(), r, c);
    d->mouseRow = r;
    d->mouseCol = c;
    event->acceptProposedAction();
}

void FlexGrid::dropEvent(QDropEvent *event) {
    if (d->oleDropMode == 0) return event->ignore();
    const QPoint pos = event->position().toPoint();
    int r = -1, c = -1;
    d->hitTest(pos, r, c);
    d->mouseRow = r;
    d->mouseCol = c;
    // The effect is 2 for a move and 1 for anything else. A value of 0 after the event refuses the
    // drop, and the source is told so by ignoring it.
    int effect = event->dropAction() == Qt::MoveAction ? 2 : 1;
    emit OLEDragDrop(event->mimeData(), effect, buttonCode(event->buttons()), shiftState(event->modifiers()),
                     Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()));
    if (effect == 0) event->ignore();
    else event->acceptProposedAction();
}
