// The one way a procedure lets pending events run while it works.
#pragma once
#include <QEventLoop>

namespace EventPump {

// Processes pending events as QCoreApplication::processEvents does, except
// that nothing is deleted meanwhile: an object whose deleteLater() comes due
// while a pump runs (a window a command closed before it pumped) is deleted
// only once the outermost pump has returned and control is back in the event
// loop. The procedure that pumps, and every handler below it on the stack
// (a menu's key press, a toolbar's click), may belong to that window.
void run(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// A pump is running now (the deletions it holds back wait for its end).
bool running();

// From now on no pump lets events run and nothing of ours shows a pointer
// or a window: the program is ending on a path where neither the event
// loop nor the display may be used again (its display is gone).
void stopForGood();
bool stoppedForGood();

} // namespace EventPump
