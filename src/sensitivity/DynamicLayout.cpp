/*
 * Works out, in twips, a chart of two columns of captioned bars, criteria on the left and
 * alternatives on the right, and turns it into drawable items. layout comes first: the Geometry it
 * returns is what the row, frame, page and mouse functions read. Rows and captions count from 1,
 * with entry 0 only a placeholder or origin. criterionRow and alternativeRow build the rows,
 * frameItems the frames and scales, and pageItems maps both onto a page. pressedCriterion and
 * dragDelta go the other way, from a mouse position to a criterion and a change of its value. No
 * state is kept between calls.
 */
#include "sensitivity/DynamicLayout.h"

#include "common/Conversions.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace DynamicLayout {

// In the default rounding mode a half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// Positions here are rounded through this one function, so edges worked out in different places
// agree.
int cint(double v) { return int(std::nearbyint(v)); }

QSizeF keptWindowSize(const QSizeF &window) {
    return QSizeF(std::max(window.width(), MinWindowSize), std::max(window.height(), MinWindowSize));
}

// Shares out what the captions and four margins leave. With a frame of 6000, M 500, 16 rows and
// captions of 200 it is (6000 - 2000 - 3200) / 16 = 50. The spaces between rows are not counted,
// which is why fittedGap checks the result.
int rowGap(double borderHeight, double M, int n, double labelHeight) {
    if (n <= 0) return 0;
    int gap = cint((borderHeight - 4 * M - n * labelHeight) / n);
    if (gap > 200) gap = 200;
    if (gap < 0) gap = 1;
    return gap;
}

namespace {
// Below its caption a bar starts 2 pixels down (an alternative's 20 twips).
double barDrop(double tppx) { return std::max(2 * tppx, 20.0); }
// The room under a column's last bar: the ticks' foot and a pen's width.
double bottomRoom(double tppx) { return 10 + DW * tppx; }
} // namespace

// Returns the height of one bar. rowGap's answer stands if it is neither below the least height
// nor above what fits; otherwise the fitting height is used, but not less than the least. In that
// last case the rows may run past the frame, and layRows reports by how much.
int fittedGap(double borderHeight, double M, int n, double labelHeight, double tppx) {
    if (n <= 0) return 0;
    const int least = cint(MinBarPixels * tppx);
    // n captions, n bars and n - 1 spaces of 50 twips from the frame's top.
    const double room = borderHeight - n * (labelHeight + barDrop(tppx)) - (n - 1) * 50.0 - bottomRoom(tppx);
    // Rounded down, because rounding up would add the excess once per row and push the last bar
    // over the frame's foot.
    const int fits = std::min(200, int(std::floor(room / n)));
    const int gap = rowGap(borderHeight, M, n, labelHeight);
    if (gap >= least && gap <= fits) return gap;
    return std::max(fits, least);
}

namespace {
// Fills both vectors with n + 1 entries, so that row k sits at index k. Each caption after the
// first hangs from the bar above it, so the rows have to be laid in ascending order.
void layRows(const QRectF &border, double M, int n, double labelHeight, double tppx, std::vector<BarRect> &rows,
             std::vector<QPointF> &labels, int &gapOut, double &overflow) {
    // A negative count is taken as 0 before the cast to size_t, which would otherwise turn it into
    // a huge size.
    rows.assign(size_t(std::max(n, 0)) + 1, BarRect());
    labels.assign(size_t(std::max(n, 0)) + 1, QPointF());
    labels[0] = border.topLeft();
    const int gap = fittedGap(border.height(), M, n, labelHeight, tppx);
    gapOut = gap;
    overflow = 0;
    for (int k = 1; k <= n; ++k) {
        const double top = k == 1 ? labels[0].y() : double(rows[size_t(k) - 1].Top) + gap + 50;
        labels[size_t(k)] = QPointF(labels[0].x() + tppx, top);
        BarRect &r = rows[size_t(k)];
        r.Left = float(border.left());
        r.Top = float(labelHeight + top + 2 * tppx);
        r.Height = float(gap);
        // The bar's length depends on a value not known here, so it starts at 0; dragDelta later
        // reads this field as the bar's current length.
        r.Width = 0;
    }
    if (n > 0) {
        // Measured with barDrop, the larger of the two drops below a caption, so that the same sum
        // covers criteria and alternatives.
        const double last = labels[size_t(n)].y() + labelHeight + barDrop(tppx) + gap + bottomRoom(tppx);
        overflow = std::max(0.0, std::ceil(last - border.bottom()));
    }
}
} // namespace

// Each half of the client area keeps 200 twips free on both sides of its frame. A client width of
// 12000 gives half = 6000, frames 5600 wide starting at 200 and 6200, and bars of at most 5570.
Geometry layout(const Metrics &m, int numCrit, int numAlt) {
    Geometry g;
    g.tppx = m.tppx;
    g.M = m.toolbarHeight + 4 * m.tppx;
    g.labelHeight[0] = m.critLabelHeight;
    g.labelHeight[1] = m.altLabelHeight;
    const double top = g.M;
    const double height = m.clientHeight - m.statusHeight - 2 * g.M;
    const int half = cint(m.clientWidth / 2);
    const double width = half - 200 - 200;
    g.border[0] = QRectF(200, top, width, height);
    g.critBarWidth = cint(width - 30);
    g.border[1] = QRectF(half + 200, top, width, height);
    g.altBarWidth = g.critBarWidth;
    // The rows come before the scroll bar adjustment because only they tell whether a column
    // overflows. Shortening the bars afterwards is harmless to them, as row heights do not depend
    // on the bar width.
    layRows(g.border[0], g.M, numCrit, m.critLabelHeight, m.tppx, g.critRows, g.critLabels, g.gap[0], g.overflow[0]);
    layRows(g.border[1], g.M, numAlt, m.altLabelHeight, m.tppx, g.altRows, g.altLabels, g.gap[1], g.overflow[1]);
    // A column whose rows run past its frame scrolls: its scroll bar stands
    // inside the frame's right edge, and its bars and captions end before it.
    if (g.overflow[0] > 0) g.critBarWidth = cint(width - 30 - m.scrollWidth);
    if (g.overflow[1] > 0) g.altBarWidth = cint(width - 30 - m.scrollWidth);
    return g;
}

// Drops the zero before the point: 0.5 reads .5 and -0.5 reads -.5. A plain 0 has no point after
// it and stays as it is.
QString tickText(float v) {
    QString t = Conv::CStr(v);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return t;
}

// Places the labels, major ticks and minor ticks for values from 0 to max across the border's
// width. The negated test also turns away a NaN, and the scale then comes back without labels or
// ticks.
Scale scale(const QRectF &border, float max, int tickDivisor) {
    Scale s;
    if (!(max > 0.0f)) return s;
    // Counted on the tenths the top stands for: a top of 0.6 held in single
    // precision is a hair above 0.6 and must not gain a tick at 0.7 outside
    // the frame.
    const double tenths = double(max) / 0.1;
    // The small allowance catches tenths held a hair too low, such as 0.7 in single precision. A
    // top between tenths is then counted up: 0.65 gives 6 first and 7 after the next line.
    int count = int(std::floor(tenths + 1e-5));
    if (count * 0.1 < double(max) - 1e-6) ++count;
    s.baseY = border.top() + border.height() - 10;
    s.majorLength = cint(border.height() / std::max(tickDivisor, 1));
    s.minorLength = cint(s.majorLength / 2.0);
    int previous = 0;
    for (int t = 0; t <= count; ++t) {
        const float v = 0.1f * float(t);
        const double xc = border.width() * double(v) / double(max) + border.left();
        s.labels.push_back({tickText(v), xc, border.top() + border.height()});
        const int x = cint(xc);
        // A minor tick stands halfway between two neighbouring tenths, so it needs the previous
        // position and starts at t = 1. Major ticks leave out both ends, where only labels are
        // wanted.
        if (t >= 1) s.minorX.push_back(cint((previous + x) / 2.0));
        if (t > 0 && t < count) s.majorX.push_back(x);
        previous = x;
    }
    return s;
}

// The value is cut, not rounded, to five decimals before formatting, so 0.123456 is passed on as
// 0.12345. Digits beyond the fifth therefore can't influence the percentage shown.
QString caption(float value, const QString &name) {
    const double cut = std::trunc(double(value) * 100000.0) / 100000.0;
    return Conv::Format(cut, QStringLiteral("##0.0%")) + QLatin1Char(' ') + name.trimmed();
}

// Both ends are drawn in by the pen width that hatched uses. A bar too short for that collapses to
// x1 = x2 instead of running backwards.
Span barSpan(double left, double width, double tppx) {
    Span s;
    s.x1 = cint(left + DW * tppx);
    s.x2 = std::max(s.x1, cint(left + width - DW * tppx));
    return s;
}

// Covers what barSpan leaves free up to fullWidth. The ends are not held apart: for a nearly full
// bar they cross, and plainBar asks empty() before adding a white piece.
Span restSpan(double left, double width, int fullWidth, double tppx) {
    return {cint(left + width + DW * tppx), cint(left + fullWidth - DW * tppx)};
}

Span rowSpan(double left, int fullWidth, double tppx) { return {cint(left + DW * tppx), cint(left + fullWidth - DW * tppx)}; }

// Up to 6, pattern and colour advance together. After that both move on about every eight
// criteria: 7 gives pattern 2 and colour 1. For 52 the pattern is 7.5, rounded to 8 and wrapped to
// 2, while the colour is 6.5, rounded to 6.
Look criterionLook(int i) {
    if (i <= 6) return {i + 1, i};
    Look l{cint(i / 8.0 + 1), cint(i / 8.0)};
    // Seven patterns exist: from criterion 52 on they come round again from
    // the horizontal lines, and the colours round the fifteen that show on white.
    if (l.pattern > 7) l.pattern = 2 + (l.pattern - 2) % 6;
    // Wraps 15 to 1, so neither white (15) nor black (0) comes up again.
    if (l.colorCode > 14) l.colorCode = 1 + (l.colorCode - 1) % 14;
    return l;
}

QColor paletteColor(int code) {
    static const QRgb colors[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                                    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                                    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                                    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    // A code outside the table is held to its nearest end, so it can't read past the array.
    return QColor(colors[std::clamp(code, 0, 15)]);
}

// Returns the right end of each contribution's segment, laid end to end from x0. Entry 0 of
// contributions is skipped, and without further entries or a positive mymult the result is empty.
// With altBarWidth 5570 and three contributions, full is 5470; from x0 = 200 and mymult 1,
// contributions of 0.5 and 0.25 end at 2935 and 4302.
std::vector<int> segmentEnds(int x0, int altBarWidth, const std::vector<float> &contributions, float mymult) {
    std::vector<int> ends;
    const int n = int(contributions.size()) - 1;
    if (n <= 0 || !(mymult > 0.0f)) return ends;
    const double full = altBarWidth - 300.0 / n;
    double x = x0;
    for (int d = 1; d <= n; ++d) {
        const int end = cint(x + full * double(contributions[size_t(d)]) / double(mymult));
        ends.push_back(end);
        // Going on from the rounded end keeps neighbouring segments touching, with no gap or
        // overlap between them.
        x = end;
    }
    return ends;
}

namespace {
Item box(Item::Kind kind, const Span &s, double top, double height, const QColor &color) {
    Item it;
    it.kind = kind;
    it.rect = QRectF(QPointF(s.x1, top), QPointF(s.x2, top + height));
    it.color = color;
    return it;
}

// A plain bar and the white rest behind it, written over pieces. Pieces that
// already are such a bar of the same colour (and rest) are only moved: a drag
// moves thousands of bars on every step.
void plainBar(std::vector<Item> &pieces, const Span &bar, const Span &rest, double top, double height, const QColor &color) {
    const size_t count = rest.empty() ? 1 : 2;
    // Only the rectangles are rewritten on the short path, so everything else a plain bar carries
    // has to match here. Hatched bars are outlined and thus fail the test, which forces a rebuild
    // when the components are switched off.
    const bool same = pieces.size() == count && pieces[0].kind == Item::Bar && !pieces[0].outlined &&
                      pieces[0].color == color && (count == 1 || pieces[1].kind == Item::White);
    if (same) {
        pieces[0].rect = QRectF(QPointF(bar.x1, top), QPointF(bar.x2, top + height));
        if (count == 2) pieces[1].rect = QRectF(QPointF(rest.x1, top), QPointF(rest.x2, top + height));
        return;
    }
    pieces.clear();
    pieces.push_back(box(Item::Bar, bar, top, height, color));
    if (count == 2) pieces.push_back(box(Item::White, rest, top, height, Qt::white));
}

// Takes the look from the criterion's number alone, so a criterion's bar and its segments in the
// alternatives' bars match.
void hatched(Item &it, int criterion, double tppx) {
    const Look l = criterionLook(criterion);
    it.pattern = l.pattern;
    it.color = paletteColor(l.colorCode);
    it.outlined = true;
    it.penWidth = DW * tppx;
}
} // namespace

// In a column that doesn't scroll both limits come to about the same, 5550 for a frame of 5600. In
// a scrolled one the shortened bar decides and keeps the caption clear of the scroll bar. An index
// past the last row throws, from at().
QRectF labelRect(const Geometry &g, int column, int k) {
    const QPointF at = (column == 0 ? g.critLabels : g.altLabels).at(size_t(k));
    const double bar = column == 0 ? g.critBarWidth : g.altBarWidth;
    return QRectF(at.x(), at.y(), std::min(g.border[column].width() - 50, bar - 20), g.labelHeight[column]);
}

void criterionPieces(const Geometry &g, int i, float w, bool components, const QColor &barColor, std::vector<Item> &pieces) {
    const QRectF &B = g.border[0];
    const BarRect &row = g.critRows.at(size_t(i));
    const double width = g.critBarWidth * double(w);
    const Span bar = barSpan(row.Left, width, g.tppx);
    if (!components) {
        plainBar(pieces, bar, restSpan(B.left(), width, g.critBarWidth, g.tppx), row.Top, row.Height, barColor);
    } else {
        pieces.clear();
        const Span all = rowSpan(B.left(), g.critBarWidth, g.tppx);
        // The white strip over the full row goes in before the hatched bar, so that drawing in
        // list order leaves the bar on top.
        if (!all.empty()) pieces.push_back(box(Item::White, all, row.Top, row.Height, Qt::white));
        Item it = box(Item::Bar, bar, row.Top, row.Height, QColor());
        hatched(it, i, g.tppx);
        pieces.push_back(it);
    }
}

void alternativePieces(const Geometry &g, int j, double labelBottom, float overall, const QColor &color, bool components,
                       const std::vector<float> &contributions, float mymult, std::vector<Item> &pieces) {
    const QRectF &B = g.border[1];
    const BarRect &row = g.altRows.at(size_t(j));
    // The alternatives' bars sit 20 twips below their captions.
    const double top = labelBottom + 20;
    // An overall value equal to mymult fills the whole bar: with altBarWidth 5570 and mymult 0.5,
    // an overall of 0.25 gives 2785. A mymult of 0 would divide by zero, so the bar gets no
    // length.
    const double width = mymult > 0.0f ? g.altBarWidth / double(mymult) * double(overall) : 0.0;
    if (!components) {
        plainBar(pieces, barSpan(B.left(), width, g.tppx), restSpan(B.left(), width, g.altBarWidth, g.tppx), top,
                 row.Height, color);
    } else {
        pieces.clear();
        const Span all = rowSpan(B.left(), g.altBarWidth, g.tppx);
        if (!all.empty()) pieces.push_back(box(Item::White, all, top, row.Height, Qt::white));
        int x = cint(B.left() + DW * g.tppx);
        const std::vector<int> ends = segmentEnds(x, g.altBarWidth, contributions, mymult);
        for (size_t d = 0; d < ends.size(); ++d) {
            Item it = box(Item::Bar, {x, ends[d]}, top, row.Height, QColor());
            // Segments count from 0 and criteria from 1, hence the added one.
            hatched(it, int(d) + 1, g.tppx);
            pieces.push_back(it);
            x = ends[d];
        }
    }
}

namespace {
// A shown row of side c (0 the criteria, 1 the alternatives) at position k,
// its caption made from its value and name; the pieces are the caller's.
Row shownRow(const Geometry &g, int c, int k, float value, const QString &name, const QColor &color) {
    Row r;
    r.shown = true;
    r.value = value;
    r.name = name;
    r.color = color;
    r.text = caption(value, name);
    r.label = labelRect(g, c, k);
    return r;
}
} // namespace

Row criterionRow(const Geometry &g, int i, float w, const QString &shortName, bool components, const QColor &barColor) {
    Row r = shownRow(g, 0, i, w, shortName, barColor);
    criterionPieces(g, i, w, components, barColor, r.pieces);
    return r;
}

Row alternativeRow(const Geometry &g, int j, float overall, const QString &name, bool infeasible, const QColor &color,
                   bool components, const std::vector<float> &contributions, float mymult) {
    Row r = shownRow(g, 1, j, overall, name, color);
    r.strike = infeasible;
    // The bar is placed from the bottom of the caption's rectangle, so shownRow must have set the
    // label first.
    alternativePieces(g, j, r.label.bottom(), overall, color, components, contributions, mymult, r.pieces);
    return r;
}

// For each column the frame comes first, then the scale's texts, then its ticks. The criteria's
// scale always ends at 1, the alternatives' at altMax. Without a textWidth function each text gets
// a rectangle of width 0 at its centre.
std::vector<Item> frameItems(const Geometry &g, float altMax, int tickDivisor,
                             const std::function<double(const QString &)> &textWidth, double textHeight) {
    std::vector<Item> items;
    for (int c = 0; c < 2; ++c) {
        const QRectF &B = g.border[c];
        Item f;
        f.kind = Item::Frame;
        f.rect = B;
        f.color = Qt::black;
        items.push_back(f);
        // A scrolled column's scale ends where its shortened bars end.
        const double cut = (c == 0 ? g.critBarWidth : g.altBarWidth) - cint(B.width() - 30);
        const Scale s = scale(QRectF(B.left(), B.top(), B.width() + std::min(0.0, cut), B.height()), c == 0 ? 1.0f : altMax,
                              tickDivisor);
        for (const Scale::Label &l : s.labels) {
            Item t;
            t.kind = Item::ScaleText;
            t.text = l.text;
            const double w = textWidth ? textWidth(l.text) : 0.0;
            t.rect = QRectF(l.centreX - w / 2, l.top, w, textHeight);
            t.textColor = Qt::black;
            items.push_back(t);
        }
        auto tick = [&](int x, int length) {
            Item t;
            t.kind = Item::Tick;
            t.line = QLineF(x, s.baseY, x, s.baseY - length);
            t.color = Qt::black;
            items.push_back(t);
        };
        for (int x : s.minorX) tick(x, s.minorLength);
        for (int x : s.majorX) tick(x, s.majorLength);
    }
    return items;
}

// Frames and ticks are mapped through map, but the rows are stacked afresh, because captions keep
// their window height while bars shrink or grow with the scale.
std::vector<Item> pageItems(const std::vector<Item> &frames, const std::vector<Row> &crit, const std::vector<Row> &alt,
                            const Geometry &g, const PageMap &map) {
    std::vector<Item> items;
    for (Item it : frames) {
        switch (it.kind) {
        case Item::Frame:
            it.rect = QRectF(map.sx(it.rect.left()), map.ty(it.rect.top()), it.rect.width() * map.scale,
                             it.rect.height() * map.scale);
            break;
        case Item::ScaleText:
            // The text keeps its size and is anchored by its mapped right edge; scaling the width
            // would no longer fit the measured text.
            it.rect = QRectF(map.sx(it.rect.right()) - it.rect.width(), map.ty(it.rect.top()), it.rect.width(), it.rect.height());
            break;
        case Item::Tick:
            it.line = QLineF(map.sx(it.line.x1()), map.ty(it.line.y1()), map.sx(it.line.x2()), map.ty(it.line.y2()));
            break;
        default:
            break;
        }
        items.push_back(it);
    }
    for (int col = 0; col < 2; ++col) {
        const std::vector<Row> *column = col == 0 ? &crit : &alt;
        const double boxWidth = g.border[col].width() * map.scale;
        bool first = true;
        double chain = 0;   // the bottom of the last thing put on the page
        for (const Row &r : *column) {
            if (!r.shown) continue;
            Item c;
            c.kind = Item::Caption;
            const double x1 = map.sx(r.label.left());
            // Only the first shown row takes its place from the window. After it, a caption at
            // 1000 of height 200 puts its bar at 1230; a bar of 200 at scale 0.5 ends at 1330, and
            // the next caption starts at 1360.
            const double y1 = first ? map.ty(r.label.top()) : chain + 30;
            first = false;
            // As wide as the column on the page, as high as the caption on the window.
            c.rect = QRectF(x1, y1, boxWidth, r.label.height());
            c.text = QLatin1Char(' ') + r.text;
            c.strike = r.strike;
            c.color = Qt::white;
            c.textColor = Qt::black;
            items.push_back(c);
            chain = y1 + r.label.height();
            // Fixed before the pieces are walked, since chain moves on with the first segment and
            // would otherwise stack the rest below it.
            const double barTop = chain + 30;
            for (Item p : r.pieces) {
                if (p.kind != Item::Bar) continue;   // the white fills only clear the window
                const double height = p.rect.height() * map.scale;
                p.rect = QRectF(QPointF(map.sx(p.rect.left()), barTop), QPointF(2 + map.sx(p.rect.right()), barTop + height));
                if (p.outlined) p.penWidth = 15;
                items.push_back(p);
                chain = barTop + height;   // the segments of one bar share their top
            }
        }
    }
    return items;
}

// Returns the criterion whose bar row is hit, over its full width and not just the filled part, or
// 0 for none. A caption or the space between rows also gives 0.
int pressedCriterion(const Geometry &g, double x, double y) {
    const QRectF &B = g.border[0];
    // Tested before the scroll is added, because the frame stays put in the window while the rows
    // move.
    if (!(y > B.top() && y < B.top() + B.height() && x > B.left() && x < B.left() + g.critBarWidth)) return 0;
    // The rows lie where the column's scroll puts them.
    y += g.scroll[0];
    for (size_t c = 1; c < g.critRows.size(); ++c) {
        const BarRect &r = g.critRows[c];
        if (r.Top <= y && y <= r.Top + r.Height) return int(c);
    }
    return 0;
}

// Gives the change as a fraction of the full bar. With a full width of 5570 and a bar of 2785, a
// mouse 3342 right of the row's left edge gives (3342 - 2785) / 5570 = 0.1.
std::optional<float> dragDelta(const Geometry &g, const BarRect &row, double x) {
    const int full = g.critBarWidth;
    // Besides the division below, this protects the clamp, whose upper bound full - 1 must not
    // fall under 0.
    if (full <= 0) return std::nullopt;
    // Held at the end: a bar that already reaches its last position stays.
    if (x > g.border[0].left() + full && std::abs(double(row.Width) - (full - 1)) < 0.01) return std::nullopt;
    const int pos = std::clamp(cint(x - row.Left), 0, full - 1);
    return float((pos - double(row.Width)) / full);
}

} // namespace DynamicLayout
