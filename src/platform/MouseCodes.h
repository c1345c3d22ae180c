// The codes the controls' mouse and key events hand their handlers: a button
// as 1 left, 2 right, 4 middle (0 for another), the buttons held as the sum
// of theirs, and the shift state as 1 Shift, 2 Ctrl, 4 Alt, summed.
#pragma once
#include <Qt>

namespace MouseCodes {

inline int button(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

inline int buttons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

inline int shift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace MouseCodes
