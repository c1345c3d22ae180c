/*
 * Draws the tree's icons with QPainter on transparent pixmaps and returns them as a list whose
 * order is the picture numbering. The node pictures come first, then the fill bars, then the drag
 * pictures when asked for. The key list is built separately and must keep the same order and
 * length as the icons.
 */
#include "hierarchy/TreeImages.h"

#include <QPainter>
#include <QPixmap>

namespace TreeImages {
namespace {

// A new QPixmap's contents are undefined, so it is cleared before painting; otherwise the area
// around the shapes could show garbage.
QPixmap blank(int px) {
    QPixmap p(px, px);
    p.fill(Qt::transparent);
    return p;
}

// A square with a border, inset from the picture's edges.
void square(QPainter &g, int px, const QColor &fill, const QColor &border) {
    const int m = px / 8;
    g.setPen(QPen(border, std::max(1, px / 16)));
    g.setBrush(fill);
    g.drawRect(QRectF(m + 0.5, m + 0.5, px - 2 * m - 1, px - 2 * m - 1));
}

// Centred by integer arithmetic: at 16 pixels the mark is 6 wide and starts at 5, at 32 it is 12
// wide and starts at 10.
void redMark(QPainter &g, int px) {
    const int s = px * 3 / 8;
    const int o = (px - s) / 2;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(220, 0, 0));
    g.drawRect(o, o, s, s);
}

QPixmap nodePicture(int px, int kind) {
    QPixmap p = blank(px);
    QPainter g(&p);
    const bool parent = kind == AssessedParent || kind == UnassessedParent;
    if (parent)
        square(g, px, QColor(255, 230, 80), QColor(128, 128, 0));
    else
        square(g, px, QColor(192, 192, 192), QColor(128, 128, 128));
    if (kind == UnassessedParent || kind == UnassessedLeaf) redMark(g, px);
    return p;
}

// A vertical grey bar filled with green from the bottom to step / 25 of its height.
QPixmap fillPicture(int px, int step) {
    QPixmap p = blank(px);
    QPainter g(&p);
    const int w = px / 2;
    const int x = (px - w) / 2;
    const int top = px / 16, h = px - 2 * top;
    g.setPen(QPen(QColor(96, 96, 96), 1));
    g.setBrush(QColor(210, 210, 210));
    g.drawRect(x, top, w - 1, h - 1);
    // The two border rows are left out and the division rounds down. At 16 pixels h is 14, so step
    // 2 gives 24 / 25 = 0 and draws no green, step 3 gives 1 row and step 25 all 12.
    const int filled = (h - 2) * step / 25;
    if (filled > 0) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 170, 0));
        g.drawRect(x + 1, top + h - 1 - filled, w - 2, filled);
    }
    return p;
}

// The pointer-side picture of a drag: a small page, with a plus for a copy.
QPixmap dragPicture(int px, int which) {
    QPixmap p = blank(px);
    QPainter g(&p);
    g.setPen(QPen(QColor(64, 64, 64), 1));
    g.setBrush(QColor(255, 255, 255));
    g.drawRect(2, 2, px - 7, px - 7);
    g.setPen(QPen(QColor(0, 0, 160), 2));
    const int c = px - 5;
    if (which == 1 || which == 2) {   // shift, ctrl: copy
        g.drawLine(c - 3, c, c + 3, c);
        g.drawLine(c, c - 3, c, c + 3);
    } else if (which == 3) {          // alt: link
        g.drawLine(c - 3, c + 3, c + 3, c - 3);
    }
    return p;
}

} // namespace

QList<QIcon> images(int px, bool withDragImages) {
    QList<QIcon> list;
    // A picture's number is its list index plus one, so these loops must run in the order of the
    // constants.
    for (int k = AssessedParent; k <= UnassessedLeaf; ++k) list << QIcon(nodePicture(px, k));
    for (int i = FillEmpty; i <= FillFull; ++i) list << QIcon(fillPicture(px, i - FillEmpty));
    if (withDragImages)
        for (int d = 0; d < 4; ++d) list << QIcon(dragPicture(px, d));
    return list;
}

QStringList keys(bool withDragImages) {
    QStringList k;
    // Thirty empty keys hold the places of the tree pictures, which puts DragNormal at position
    // 31, where images() puts the first drag picture.
    for (int i = AssessedParent; i <= FillFull; ++i) k << QString();
    if (withDragImages) k << QStringLiteral("DragNormal") << QStringLiteral("DragShift") << QStringLiteral("DragCtrl")
                          << QStringLiteral("DragAlt");
    return k;
}

} // namespace TreeImages
