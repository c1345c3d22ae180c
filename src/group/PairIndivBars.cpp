/*
 * Paints the judgment bars, the poll boxes and the pointer strip in twips. The widgets scale their
 * painter by 1/15 and multiply mouse positions by 15, so drawing and pointer handlers share one
 * unit. drawBars takes participants from 1 up and leaves each band to drawBand; in both, a
 * non-empty caption list selects the printed form. BarsPicture fetches its data through a function
 * at each paint, while the other two widgets paint from public fields, so their owner must call
 * update() after changing one.
 */
#include "group/PairIndivBars.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace PairIndivBars {

using PairIndiv::BarGeometry;

namespace {

// A font sized in twips for a painter that draws in twips.
QFont twipsFont(const QFont &f) {
    QFont out = f;
    // A point is 20 twips, so 8 points become a pixel size of 160 on the scaled painter. A font
    // sized in pixels reports no point size and gets that same 160. The lower limit of 1 is there
    // because Qt rejects sizes of zero or less.
    out.setPixelSize(std::max(1, int(std::lround(f.pointSizeF() > 0 ? f.pointSizeF() * 20 : 160))));
    return out;
}

} // namespace

void drawBand(QPainter &p, const BarsInput &in, int i, float v, bool separator) {
    const BarGeometry &g = in.geometry;
    const double top = PairIndiv::bandTop(i, g);
    const bool printing = !in.captions.empty();
    // The fill reaches one twip past the band on each side, so one band can be redrawn over its
    // old bar. The printed page is not cleared.
    if (!printing) p.fillRect(QRectF(g.left - 1, top - 1, g.right - g.left + 2, g.height + 2), in.ground);
    if (v != 0.0f) {
        // The bar's length is fixed at halfWidth; the judgment only slides it across the middle,
        // where the colours meet. With mid 3000, halfWidth 2000 and a start of 1500, the row
        // colour gets 1500 twips and the column colour 500.
        const double xs = PairIndiv::barStart(v, g);
        const QRectF first(QPointF(xs, top), QPointF(g.mid, top + g.height));
        const QRectF second(QPointF(g.mid, top), QPointF(xs + g.halfWidth, top + g.height));
        if (printing) {
            QPen pen(Qt::black);
            pen.setWidthF(15);
            p.setPen(pen);
            p.setBrush(in.rowColor);
            p.drawRect(first);
            p.setBrush(in.colColor);
            p.drawRect(second);
            p.setBrush(Qt::NoBrush);
        } else {
            p.fillRect(first, in.rowColor);
            p.fillRect(second, in.colColor);
        }
        if (in.ratioTexts) {
            const QString text = PairIndiv::barRatioText(v);
            p.setFont(twipsFont(in.font));
            const QFontMetricsF fm(p.font());
            p.setPen(Qt::white);
            // drawText expects the baseline, so the ascent is added to put the top of the text at
            // the top of the band.
            p.drawText(QPointF(g.mid - fm.horizontalAdvance(text) / 2, top + fm.ascent()), text);
            p.setPen(Qt::black);
        }
    }
    if (separator && !printing) {
        QPen pen(Qt::black);
        pen.setWidthF(TwipsPerPixel);
        p.setPen(pen);
        const double s = PairIndiv::separatorY(i, g);
        p.drawLine(QPointF(0, s), QPointF(g.right, s));
    }
}

double drawBars(QPainter &p, const BarsInput &in) {
    // Element 0 is a placeholder. An empty list gives -1, so nothing is drawn and the result is
    // 30.
    const int n = int(in.judgments.size()) - 1;
    const bool printing = !in.captions.empty();
    double last = 0;
    for (int i = 1; i <= n; ++i) {
        drawBand(p, in, i, in.judgments[std::size_t(i)]);
        last = PairIndiv::separatorY(i, in.geometry);
        if (printing) {
            // Each participant's lines across the page and his caption beside his bar.
            QPen pen(Qt::black);
            pen.setWidthF(15);
            p.setPen(pen);
            const double width = in.lineWidth > 0 ? in.lineWidth : in.geometry.right;
            // Each band draws just its lower line, which is also the upper line of the next one,
            // so the topmost line is drawn once here.
            if (i == 1) p.drawLine(QPointF(0, 0), QPointF(width, 0));
            p.drawLine(QPointF(0, last), QPointF(width, last));
            // Captions and boxes count from 1 like the judgments, and either list may be shorter.
            if (i < int(in.captions.size()) && i < int(in.captionBoxes.size())) {
                p.setFont(twipsFont(in.font));
                p.drawText(in.captionBoxes[std::size_t(i)], Qt::AlignLeft | Qt::AlignVCenter, in.captions[std::size_t(i)]);
            }
        }
    }
    return last + 30;
}

BarsPicture::BarsPicture(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Without tracking, Qt reports moves only while a button is held, so mouseMove gets drags and
    // not hovering.
    setMouseTracking(false);
}

void BarsPicture::paintEvent(QPaintEvent *) {
    // Calling an empty std::function throws, so an unset callback is skipped here and in the mouse
    // handlers.
    if (!input) return;
    QPainter p(this);
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    drawBars(p, input());
}

void BarsPicture::mousePressEvent(QMouseEvent *e) {
    if (mouseDown) mouseDown(e->position().x() * TwipsPerPixel, e->position().y() * TwipsPerPixel);
}

void BarsPicture::mouseMoveEvent(QMouseEvent *e) {
    if (mouseMove) mouseMove(e->position().x() * TwipsPerPixel, e->position().y() * TwipsPerPixel);
}

void BarsPicture::mouseReleaseEvent(QMouseEvent *) {
    if (mouseUp) mouseUp();
}

// ---- poll boxes ----

void drawPollBoxes(QPainter &p, const PollInput &in, double width, double height) {
    const int m = int(in.boxes.size());
    if (m < 1) return;
    const PairIndiv::PollLayout L = PairIndiv::pollLayout(width, height, m, in.topBand);
    const double W = 900, H = L.height, gy = 50;
    // The gap between boxes of a row is fixed before the size level is chosen.
    const double gx = 60;
    const QColor gray(128, 128, 128), cyan(0, 255, 255);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(L.fontSize * 20);
    p.setFont(f);
    for (int k = 1; k <= m; ++k) {
        const PollBox &b = in.boxes[std::size_t(k - 1)];
        // k counts from 1. With four boxes a row, k = 6 gives column 2 and row 2, so x is 960 and
        // y is H + 50 plus the top band.
        const int c = (k - 1) % L.perRow + 1, r = (k - 1) / L.perRow + 1;
        const double x = (c - 1) * (W + gx), y = (r - 1) * (H + gy) + in.topBand;
        const QRectF box(x, y, W, H);
        const float j = b.judgment;
        QColor text = Qt::black;
        QPen outline(Qt::black);
        outline.setWidthF(TwipsPerPixel);
        bool drawn = true;
        // A missing judgment is tested before the modes, so it looks alike in each of them and
        // never reaches the division below.
        if (j == 0.0f) {
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawRect(box);
        } else if (in.mode == 0) {
            // Yes/no mode shows only that a vote is in: the colours are the same whatever the
            // judgment.
            outline.setColor(cyan);
            p.setPen(outline);
            p.setBrush(Qt::black);
            p.drawRect(box);
            text = cyan;
        } else if (in.mode == 1) {
            p.setPen(outline);
            // Above 1 the judgment favours the row element; 1 and -1 both count as equal and stay
            // gray.
            p.setBrush(std::abs(j) == 1.0f ? gray : j > 1.0f ? in.rowColor : in.colColor);
            p.drawRect(box);
            text = Qt::white;
        } else if (in.mode == 2) {
            p.setPen(outline);
            p.setBrush(gray);
            p.drawRect(box);
            if (j != 1.0f) {
                // A ratio below 1 is inverted so both directions use one scale up to 9. A judgment
                // of 3 fills the lower third in the row colour, 0.25 fills four ninths in the
                // column colour, and anything stronger than 9 fills the box.
                const float strength = j > 1.0f ? j : 1.0f / j;
                const double from = strength > 9.0f ? y : y + H * (1.0 - double(strength) / 9.0);
                p.setBrush(j > 1.0f ? in.rowColor : in.colColor);
                p.drawRect(QRectF(QPointF(x, from), QPointF(x + W, y + H)));
            }
            text = Qt::white;
        } else {
            drawn = false;
        }
        (void)drawn;
        p.setPen(text);
        const QFontMetricsF fm(p.font());
        bool ok = false;
        const int number = b.keypad.toInt(&ok);
        // A keypad text that is not a number is placed with the offset for 0.
        p.drawText(QPointF(x + PairIndiv::pollTextOffset(ok ? number : 0), y + H * L.textFraction + fm.ascent()), b.keypad);
    }
    p.setBrush(Qt::NoBrush);
}

PollPicture::PollPicture(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void PollPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    drawPollBoxes(p, poll, width() * TwipsPerPixel, height() * TwipsPerPixel);
}

// ---- pointer strip ----

PointerStrip::PointerStrip(QWidget *parent) : QWidget(parent) {
    setMinimumHeight(18);
}

// The hint depends on scaleShown, so call updateGeometry() after changing it or the layout keeps
// the old height.
QSize PointerStrip::sizeHint() const { return QSize(400, scaleShown ? 40 : 18); }

void PointerStrip::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    const double h = height() * TwipsPerPixel;
    if (scaleShown) {
        QFont f = font();
        f.setPixelSize(8 * 20);
        p.setFont(f);
        const QFontMetricsF fm(f);
        for (std::size_t k = 0; k < tickLefts.size(); ++k) {
            const double x = tickLefts[k];
            p.setPen(QPen(Qt::black, TwipsPerPixel));
            p.drawLine(QPointF(x, 0), QPointF(x, 90));
            // A tick without a label is still drawn, with empty text.
            const QString label = k < tickLabels.size() ? tickLabels[k] : QString();
            p.drawText(QPointF(x - fm.horizontalAdvance(label) / 2, 90 + fm.ascent()), label);
        }
    }
    if (pointerShown) {
        // A downward arrow whose tip marks the mean.
        const double top = h - 240, mid = pointerLeft + pointerWidth / 2;
        QPolygonF arrow;
        arrow << QPointF(pointerLeft + 40, top) << QPointF(pointerLeft + pointerWidth - 40, top)
              << QPointF(pointerLeft + pointerWidth - 40, top + 100) << QPointF(pointerLeft + pointerWidth, top + 100)
              << QPointF(mid, h) << QPointF(pointerLeft, top + 100) << QPointF(pointerLeft + 40, top + 100);
        p.setPen(Qt::NoPen);
        p.setBrush(pointerColor);
        p.drawPolygon(arrow);
    }
}

} // namespace PairIndivBars
