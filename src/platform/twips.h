// Window geometry in the model and the settings is kept in twips (1/1440 inch);
// the screen works in pixels. These convert at the screen's logical resolution.
#pragma once

class QWidget;

namespace Twips {

constexpr int PerInch = 1440;

// Twips per pixel horizontally and vertically: 15 at 96 dots per inch.
double perPixelX();
double perPixelY();

int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(int pixels);
double fromPixelsY(int pixels);

// Points (1/72 inch) to twips and back: font sizes and printed layouts.
constexpr double fromPoints(double points) { return points * 20.0; }
constexpr double toPoints(double twips) { return twips / 20.0; }

// A control placed at left, top with width × height, all in twips, in its parent.
void place(QWidget *w, double left, double top, double width, double height);

} // namespace Twips
