#include "sensitivity/HeadToHead.h"

#include "common/Conversions.h"
#include "sensitivity/SensClass.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace HeadToHead {

Numbers numbersOf(const SensClass &s) {
    Numbers n;
    n.numAlt = s.mNumAlt;
    n.numCrit = s.mNumCrit;
    n.priority.assign(size_t(n.numCrit) + 1, std::vector<float>(size_t(n.numAlt) + 1, 0.0f));
    n.w.assign(size_t(n.numCrit) + 1, 0.0f);
    n.share.assign(size_t(n.numCrit) + 1, 1.0f);
    for (int i = 0; i <= n.numCrit; ++i) {
        for (int j = 1; j <= n.numAlt; ++j) n.priority[size_t(i)][size_t(j)] = s.Priority(i, j);
        if (i > 0) {
            n.w[size_t(i)] = s.w(i);
            n.share[size_t(i)] = s.overallShare(i);
        }
    }
    return n;
}

int comparedAlt(int tabNum, int from) {
    int j = 0;
    for (int t = 0; t <= tabNum; ++t) j += j == from - 1 ? 2 : 1;
    return j;
}

std::vector<Bar> bars(const Numbers &numbers, int from, int to, bool weighted) {
    std::vector<Bar> b(size_t(numbers.numCrit) + 1);
    for (int i = 1; i <= numbers.numCrit; ++i) {
        const float d = numbers.p(i, to) - numbers.p(i, from);
        b[size_t(i)].length = std::abs(weighted ? d * numbers.weight(i) : d);
        b[size_t(i)].left = d < 0;
    }
    const float d0 = numbers.p(0, to) - numbers.p(0, from);
    b[0].length = std::abs(d0);
    b[0].left = d0 < 0;
    return b;
}

float maxDiff(const Numbers &numbers, bool weighted) {
    // The largest difference of a row over every pair is its largest value
    // less its smallest: rounding keeps the order of differences, so this is
    // the pairwise maximum exactly, found in one pass instead of one per pair
    // (thousands of alternatives made the pairs billions).
    float m = 0;
    auto spread = [&](int i) {
        float lo = 0, hi = 0;
        for (int j = 1; j <= numbers.numAlt; ++j) {
            const float v = numbers.p(i, j);
            if (j == 1 || v < lo) lo = v;
            if (j == 1 || v > hi) hi = v;
        }
        return hi - lo;
    };
    if (numbers.numAlt < 1) return m;
    for (int i = 1; i <= numbers.numCrit; ++i) {
        const float d = spread(i);
        m = std::max(m, std::abs(weighted ? d * numbers.weight(i) : d));
    }
    return std::max(m, spread(0));
}

QStringList scaleCaptions(float maxDiff) {
    QStringList left;
    for (int m = 1; m <= 4; ++m) left << Conv::Format((5.0 - m) / 4.0 * double(maxDiff), QStringLiteral(".00%"));
    QStringList all = left;
    all << QStringLiteral("0%");
    for (int m = 3; m >= 0; --m) all << left.at(m);
    return all;
}

QFont chartFont(double points) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::lround(points * 20.0))));
    return f;
}

namespace {

constexpr double kLabelWidth = 1776, kLabelHeight = 180;
// The room between the centre line and an objective's name.
constexpr double kNameGap = 60;
const QColor kOverallGrey(192, 192, 192);

// The size of an auto-sized label of a text, twips.
QSizeF textSize(const QString &text, double points) {
    const QFontMetricsF fm(chartFont(points));
    return QSizeF(fm.horizontalAdvance(text), fm.height());
}

Text text(const QString &s, double points, double left, double top) {
    Text t;
    t.text = s;
    t.points = points;
    t.box = QRectF(QPointF(left, top), textSize(s, points));
    return t;
}

QString trimmedEnd(const QString &s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

} // namespace

Chart layOut(const Input &in) {
    const int n = int(in.shortNames.size());
    const double W = in.width, H = in.height;
    const QString middle = QStringLiteral(" <> ");
    const QString fromTop = in.fromName.trimmed(), toTop = in.toName.trimmed();
    const QString mode = (in.weighted ? QStringLiteral("Weighted ") : QStringLiteral("Unweighted ")) +
                         QStringLiteral("head to head between ");
    const QString fromBottom = trimmedEnd(in.fromName), andWord = QStringLiteral(" and ");
    const QString bottomText = mode + fromBottom + andWord + in.toName;
    const double scaleHeight = textSize(QStringLiteral(".00"), 8.25).height();

    double topPts = in.topPoints, bottomPts = in.bottomPoints;
    double h = 0, titleTop = 0;
    // Fitting a title anew lays the chart out again; sizes only go down, so this ends.
    for (;;) {
        h = 1.5 * kLabelHeight;
        bool bottomsTurn = true;
        for (;;) {
            const double topH = textSize(middle, topPts).height(), bottomH = textSize(bottomText, bottomPts).height();
            double need = std::nearbyint(bottomH + topH + 100 + (n + 1) * h + n * 20 + 100 + scaleHeight + 100);
            if (H - need > 0.25 * H) {
                while (0.25 * H < H - need) {
                    h += 10;
                    need = std::nearbyint(bottomH + topH + 100 + (n + 1) * h + n * 20);
                }
            }
            titleTop = (H - need) / 2;
            if (titleTop >= 0 || topPts <= 0.5) break;
            // Too tall: the bottom and the top title take turns to shrink.
            if (bottomsTurn) bottomPts = topPts - 0.5;
            else topPts -= 0.5;
            bottomsTurn = !bottomsTurn;
        }
        if (titleTop < 0) titleTop = 0;

        // The top title across: only the left name's edge is tested.
        const double s0 = topPts;
        for (;;) {
            const double left = (W - textSize(middle, topPts).width()) / 2 - textSize(fromTop, topPts).width();
            if (left >= 0 || topPts <= 0.5) break;
            topPts -= 0.5;
        }
        if (topPts != s0) continue;
        const double b0 = bottomPts;
        while ((W - textSize(bottomText, bottomPts).width()) / 2 < 0 && bottomPts > 0.5) bottomPts -= 0.5;
        if (bottomPts != b0) continue;
        break;
    }

    Chart c;
    c.width = W;
    c.height = H;
    c.topPoints = topPts;
    c.bottomPoints = bottomPts;
    c.rowHeight = h;

    // Top title: " <> " centred, the names beside it.
    c.middle = text(middle, topPts, 0, titleTop);
    c.middle.box.moveLeft((W - c.middle.box.width()) / 2);
    c.leftName = text(fromTop, topPts, 0, titleTop);
    c.leftName.box.moveRight(c.middle.box.left());
    c.leftName.strikeOut = in.fromInfeasible;
    c.rightName = text(toTop, topPts, c.middle.box.right(), titleTop);
    c.rightName.strikeOut = in.toInfeasible;

    // Rows: the objectives from the top, then the overall row.
    c.barRects.assign(size_t(n) + 1, QRectF());
    c.barColors.assign(size_t(n) + 1, kOverallGrey);
    c.rowLabels.assign(size_t(n) + 1, Text());
    auto label = [&](int i, const QString &caption, double rowTop) {
        Text t;
        t.text = caption;
        t.centred = true;
        const double width = i == 1 ? textSize(caption, 8.25).width() : kLabelWidth;   // label 1 sizes itself
        t.box = QRectF((W - width) / 2, rowTop + (h - kLabelHeight) / 2, width, kLabelHeight);
        return t;
    };
    double rowTop = c.middle.box.bottom();
    std::vector<double> tops(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) rowTop += h + 20;
        tops[size_t(i)] = rowTop;
        {
            // Twelve characters at most; a longer name ends in an ellipsis,
            // and the status bar shows it whole over its label.
            QString name = in.shortNames.at(i - 1).trimmed();
            if (name.size() > 12) name = name.left(11).trimmed() + QChar(0x2026);
            c.rowLabels[size_t(i)] = label(i, name, rowTop);
        }
    }
    tops[0] = n > 0 ? rowTop + h + 20 : rowTop;
    c.rowLabels[0] = label(0, QStringLiteral("Overall"), tops[0]);

    // Across: one scale for every pair, 90% of half the picture each side.
    const float md = in.maxDiff;
    const double f = std::abs(md) <= 1E-10f ? 0.0 : (W / 2) * 0.9 / double(md);
    const auto centreOf = [](const Text &t) { return std::nearbyint(t.box.left() + t.box.width() / 2); };
    const double x0 = n > 0 ? centreOf(c.rowLabels[1]) : centreOf(c.rowLabels[0]);
    for (int i = 1; i <= n; ++i) {
        const Bar &b = in.bars.at(size_t(i));
        const double width = std::floor(f * double(b.length));
        c.barRects[size_t(i)] = QRectF(b.left ? x0 - width : x0, tops[size_t(i)], width, h);
        c.barColors[size_t(i)] = b.left ? in.fromColor : in.toColor;
    }
    const double x0o = centreOf(c.rowLabels[0]);
    const double overall = f * double(in.bars.at(0).length);
    c.barRects[0] = QRectF(in.bars.at(0).left ? x0o - overall : x0o, tops[0], overall, h);

    // Each name stands on the side of the centre line its bar leaves free,
    // so that no bar covers any of its letters (a bar of no length leaves
    // both free: its name goes left, where the reference's bars lie).
    for (int i = 0; i <= n; ++i) {
        Text &t = c.rowLabels[size_t(i)];
        const QRectF &bar = c.barRects[size_t(i)];
        const double centre = i == 0 ? x0o : x0;
        const double width = textSize(t.text, t.points).width();
        const bool right = bar.width() > 0 && bar.left() < centre;
        t.side = right ? 1 : -1;
        t.box = QRectF(right ? centre + kNameGap : centre - kNameGap - width, t.box.top(), width, t.box.height());
    }

    const double axisY = tops[0] + h + 100;
    const double half = f * double(md);
    c.axis = QLineF(x0o - half, axisY, x0o + half, axisY);
    const QStringList captions = scaleCaptions(md);
    double lastRight = 0;
    for (int k = 1; k <= 9; ++k) {
        const double x = c.axis.x1() + (k - 1) / 8.0 * (2 * half);
        const double reach = k % 2 ? 95.0 : 190.0 / 3.0;
        c.ticks[size_t(k - 1)] = QLineF(x, axisY - reach, x, axisY + reach);
        c.tickWidths[size_t(k - 1)] = k % 2 ? 2 : 1;
        Text t = text(captions.at(k - 1), 8.25, 0, axisY + 100);
        t.box.moveLeft(x - t.box.width() / 2);
        // A label that would run into the last one shown stays hidden; the first always shows.
        t.visible = k == 1 || float(lastRight) < float(t.box.left());
        if (t.visible) lastRight = t.box.right();
        c.scaleLabels[size_t(k - 1)] = t;
    }

    // Bottom title, centred as one line and shown in four pieces.
    const double bottomTop = axisY + 100 + scaleHeight + 100;
    double x = (W - textSize(bottomText, bottomPts).width()) / 2;
    Text *pieces[] = {&c.mode, &c.fromName, &c.andWord, &c.toName};
    const QString words[] = {mode, fromBottom, andWord, in.toName};
    for (int k = 0; k < 4; ++k) {
        *pieces[k] = text(words[k], bottomPts, x, bottomTop);
        x = pieces[k]->box.right();
    }
    return c;
}

namespace {

void drawText(QPainter &p, const Text &t, double fontScale, const QColor &color) {
    QFont f = chartFont(t.points);
    f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * fontScale))));
    f.setStrikeOut(t.strikeOut);
    p.setFont(f);
    p.setPen(color);
    const Qt::Alignment align = t.side < 0   ? Qt::AlignRight | Qt::AlignVCenter
                                : t.side > 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                : t.centred  ? Qt::AlignHCenter | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignTop;
    p.drawText(t.box, int(align) | Qt::TextDontClip | Qt::TextSingleLine, t.text);
}

} // namespace

void paint(QPainter &p, const QRectF &target, const Chart &c, bool page) {
    if (c.width <= 0 || c.height <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(target.topLeft());
    const double sx = target.width() / c.width, sy = target.height() / c.height;
    p.scale(sx, sy);
    if (!page) p.setClipRect(QRectF(0, 0, c.width, c.height));
    // On the page texts keep their point size whatever the scale.
    const double fontScale = page && sx > 0 ? 1.0 / sx : 1.0;
    const QColor ink(Qt::black);
    auto pen = [&](double screenPixels, double pageTwips, const QColor &color) {
        QPen pn(color);
        if (page) {
            pn.setWidthF(pageTwips / sx);
        } else {
            pn.setCosmetic(true);
            pn.setWidthF(screenPixels);
        }
        return pn;
    };

    // Top title.
    if (page) {
        Text mid = c.middle;
        mid.points = 14;
        mid.centred = true;
        mid.box.moveTop(c.middle.box.top() - c.middle.box.height() / 2 / sy);
        mid.box.setHeight(c.middle.box.height() + 150 / sy);
        mid.box.moveLeft((c.width - mid.box.width()) / 2);
        drawText(p, mid, fontScale, ink);
        // The two names beside it, as on screen, so that the line reads
        // "X <> Y"; a name too long for its side of the page is set smaller.
        const double centre = mid.box.center().x(), half = textSize(mid.text, mid.points).width() * fontScale / 2;
        for (const bool left : {true, false}) {
            Text name = left ? c.leftName : c.rightName;
            if (name.text.isEmpty()) continue;
            const double room = left ? centre - half : c.width - centre - half;
            double width = textSize(name.text, 14).width() * fontScale;
            name.points = 14;
            if (width > room && room > 0) {
                name.points = std::max(1.0, 14 * room / width);
                width = textSize(name.text, name.points).width() * fontScale;
            }
            name.centred = true;
            name.box = QRectF(left ? centre - half - width : centre + half, mid.box.top(), width, mid.box.height());
            drawText(p, name, fontScale, ink);
        }
    } else {
        drawText(p, c.leftName, 1, ink);
        drawText(p, c.middle, 1, ink);
        drawText(p, c.rightName, 1, ink);
    }

    // Rows, the overall one first, each with its label over the bar.
    const int n = int(c.barRects.size()) - 1;
    for (int i = 0; i <= n; ++i) {
        const QRectF &r = c.barRects[size_t(i)];
        if (page) {
            p.setPen(pen(1, 1, Qt::white));
            p.setBrush(c.barColors[size_t(i)]);
            p.drawRect(r);
        } else if (r.width() > 0) {
            p.fillRect(r, c.barColors[size_t(i)]);
        }
        drawText(p, c.rowLabels[size_t(i)], fontScale, ink);
    }

    // Scale.
    p.setPen(pen(2, 30, ink));
    p.drawLine(c.axis);
    for (size_t k = 0; k < 9; ++k) {
        p.setPen(pen(c.tickWidths[k], 15.0 * c.tickWidths[k], ink));
        p.drawLine(c.ticks[k]);
        if (page || c.scaleLabels[k].visible) drawText(p, c.scaleLabels[k], fontScale, ink);
    }

    // Bottom title; on a page the heading carries its words.
    if (!page)
        for (const Text *t : {&c.mode, &c.fromName, &c.andWord, &c.toName}) drawText(p, *t, 1, ink);
    p.restore();
}

} // namespace HeadToHead
