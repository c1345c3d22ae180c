// Every top-level window and dialog of the program, each with the way to
// build it on a main window whose model is open, as its command builds it
// (loaded, not yet shown). The window-fit check opens each one from here, so
// a new window joins the check by joining this list.
#pragma once
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class frmMain;

namespace WindowCatalog {

struct Entry {
    QString name;                                // as the user knows the window
    std::function<QWidget *(frmMain &)> open;    // built, filled, not shown
    bool ownedElsewhere = false;                 // the caller only closes it (the main window, the allocation window)
    // Closes the window as its own closing does, for a window that leaves
    // state in the main window while it is open (a switched participant, a
    // stopped autosave); empty: the caller deletes it.
    std::function<void(QWidget *, frmMain &)> close = {};
};

const std::vector<Entry> &entries();

} // namespace WindowCatalog
