// Controls placed by their own coordinates (the twips of a window's design)
// take at least the room their texts need in the current font: a label,
// button, check box, radio button or group box that is too small for its
// text grows, the controls right of it or below it move on by as much, and
// its container and window grow to hold them. Controls in a Qt layout are
// the layout's: a dialog with one opens at least at its size hint.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace FitTexts {

// A label's text as shown: rich text reduced to its words.
QString plain(const QString &text);

// A caption as shown: "&&" is one ampersand, a lone "&" marks the mnemonic.
QString withoutMnemonic(QString text);

// The room a control's text needs, or an empty size for a control without
// a text of its own (or one that elides it on purpose).
QSize need(const QWidget *control);

// Fits every control of the window, then the window itself.
void fitWindow(QWidget *window);

// A window sized by an arrangement of windows beside one another (tiles):
// its title no longer widens it, since a wider tile would lie over its
// neighbour; the title bar elides a title it cannot show whole.
void keepArrangedWidth(QWidget *window);

} // namespace FitTexts
