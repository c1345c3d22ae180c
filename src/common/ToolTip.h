// Balloon tips that follow the mouse over a control, and the caption-bar toggle.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

namespace ToolTip {

// Puts a balloon tip with the text on control: shown while the mouse is over
// it, its top-left corner 2 pixels left of and 20 below the pointer. The tip
// belongs to owner (or the control's window) and ends with it at the latest.
void subCreateToolTip(QWidget *control, const QString &text, QWidget *owner, QWidget *&tip);
// Deactivates and removes the tip; tip becomes null.
void subRemoveToolTip(QWidget *&tip);

// Where the balloon goes for a pointer position and the size of its text:
// at (x - 2, y + 20), 16 pixels wider and 24 taller than the text.
QRect fcnBalloonGeometry(const QPoint &cursor, const QSize &textSize);
// Draws the balloon in rect: a rounded box from 8 pixels below the top with a
// small pointer at its top left, tooltip colours, embossed text.
void subDrawBalloon(QPainter &painter, const QRect &rect, const QString &text);

} // namespace ToolTip

namespace ToggleCaptionCode {

// Shows or hides the window's caption bar. True when the window's flags then
// read back as asked; false when there is no such window.
bool fcnShowCaptionBar(bool show, QWidget *window);
bool fcnShowCaptionBar(bool show, WId windowHandle);

} // namespace ToggleCaptionCode
