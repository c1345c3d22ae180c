/*
 * Converts between twips and pixels through the primary screen's logical resolution, which is
 * asked for again on each conversion, so a changed screen setting takes effect at once.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace Twips {

static double dpi(bool horizontal) {
    if (auto *s = QGuiApplication::primaryScreen()) {
        double d = horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
        if (d > 0) return d;
    }
    // With no screen, or a resolution not above zero, this gives 1440 / 96 = 15 twips per pixel.
    return 96.0;
}

double perPixelX() { return PerInch / dpi(true); }
double perPixelY() { return PerInch / dpi(false); }
int toPixelsX(double twips) { return int(std::lround(twips / perPixelX())); }
int toPixelsY(double twips) { return int(std::lround(twips / perPixelY())); }
double fromPixelsX(int pixels) { return pixels * perPixelX(); }
double fromPixelsY(int pixels) { return pixels * perPixelY(); }

void place(QWidget *w, double left, double top, double width, double height) {
    w->setGeometry(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

} // namespace Twips
