/*
 * Draws a row of participant boxes from a layout it is handed and keeps as a copy. setPoll and
 * clearPoll only store the layout and ask for a repaint, and paintEvent redraws everything from
 * it, converting twips to pixels as it goes. An empty layout leaves just the background.
 */
#include "group/PollBoxPicture.h"

#include "platform/twips.h"

#include <QPainter>

PollBoxPicture::PollBoxPicture(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
}

void PollBoxPicture::setPoll(const IndivBas::PollBoxLayout &layout, int wave) {
    mLayout = layout;
    mWave = wave;
    update();
}

void PollBoxPicture::clearPoll() {
    mLayout = IndivBas::PollBoxLayout();
    update();
}

void PollBoxPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QColor darkBlue(0, 0, 102), grey(192, 192, 192);
    auto x = [](int t) { return Twips::toPixelsX(t); };
    auto y = [](int t) { return Twips::toPixelsY(t); };
    QFont f = font();
    if (mLayout.waveLine) {
        p.setPen(darkBlue);
        p.drawText(QPoint(2, p.fontMetrics().ascent() + 2), QStringLiteral("Wave Number: %1").arg(mWave));
    }
    f.setPointSize(mLayout.fontSize);
    p.setFont(f);
    for (const IndivBas::PollBox &b : mLayout.boxes) {
        const QRect r(x(b.x), y(b.y), x(b.width), y(b.height));
        const QColor outline = b.entered ? darkBlue : Qt::black;
        p.setPen(outline);
        p.setBrush(b.entered ? QColor(Qt::black) : grey);
        p.drawRect(r);
        // On a black box the outline's dark blue could hardly be read: the number is white there.
        if (b.entered) p.setPen(Qt::white);
        // drawText takes the baseline, so the ascent is added to make textTop the upper edge of
        // the number; it starts 225 twips inside the box.
        p.drawText(QPoint(x(b.x + 225), y(b.textTop) + p.fontMetrics().ascent()), b.keypad);
    }
}
