// Pictures of what a widget shows and of what a drawing paints, on white,
// for the tests that compare a widget's paint with its full drawing; no
// window is made.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

namespace QvTest {

// What widget shows of part (all of it when part is empty) rendered on
// white, in a picture of the widget's size; by default the widget's own
// child controls are left out.
QImage shownOnWhite(QWidget &widget, const QRect &part = QRect(),
                    QWidget::RenderFlags flags = QWidget::DrawWindowBackground);
// What draw paints on white in a picture of size: beside shownOnWhite, a
// window whose paint reuses kept pictures must look as a full drawing does.
QImage drawnOnWhite(const QSize &size, const std::function<void(QPainter &)> &draw);
// A 4 by 3 picture of one colour as the hex digits of its PNG bytes, as a
// rich text's picture group holds them.
QString pngHex(const QColor &colour = Qt::red);

} // namespace QvTest
