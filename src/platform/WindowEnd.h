// The end of a window: its controls let go of it before they go.
#pragma once

class QWidget;

namespace WindowEnd {

// For the start of a window's destructor. Its controls go only after the
// window's own part of the object has gone, and a control that goes with
// the keyboard focus (a tree, a grid's open cell) reports the focus it loses:
// a handler of the window run then would use a window half destroyed. Every
// signal of its controls to the window, and its event filters on them, end
// here.
void letGoOfControls(QWidget &window);

} // namespace WindowEnd
