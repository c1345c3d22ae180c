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
};

const std::vector<Entry> &entries();

} // namespace WindowCatalog
