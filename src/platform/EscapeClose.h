#pragma once
// Escape in one of our windows does what the window's own Close does, as it
// does everywhere on the desktop. A control that is in the middle of
// something Escape abandons (an open cell or label editor, a drag) keeps the
// key by accepting its ShortcutOverride.

#include <functional>

class QWidget;

namespace EscapeClose {

// Escape anywhere in `window` runs `close`, the window's Close command.
void install(QWidget *window, std::function<void()> close);

} // namespace EscapeClose
