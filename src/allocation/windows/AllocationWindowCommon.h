// What every allocation window shares: the label column before the
// alternatives' names (the main window's mShowNoneAidOrIndex: 0 neither,
// 1 the alternative's ID, 2 its index number) with the three View items that
// choose it, and the six items of the Help menu.
#pragma once
#include <QString>
#include <initializer_list>

class FlexGrid;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;
class ToolbarControl;
class frmMain;

namespace Allocation {

// One grid's label columns and the widths (twips) they get when shown.
struct LabelColumns {
    FlexGrid *grid = nullptr;
    int aidCol = 0, indexCol = 1;
    int aidWidth = 600, indexWidth = 600;
};

// The View items "&Alternative IDs", "&Index" and "&Neither".
struct LabelMenu {
    QAction *ids = nullptr, *index = nullptr, *neither = nullptr;
};

// Applies a label mode: the check marks and the label columns' widths (a
// hidden column is 0 wide). Any other mode changes nothing and answers false.
bool applyLabelMode(int mode, const LabelMenu &menu, std::initializer_list<LabelColumns> grids);

// Adds the three View items to a menu (checkable, "&Neither" checked as a
// window starts); their clicks are the window's to connect.
LabelMenu addLabelItems(QMenu *view);

// The Help menu of an allocation window: "&Contents and Index" opens the help
// at the window's context, then the quick-start guide, the tutorials, a
// hidden and disabled "Art of &Modeling", the product's web page and the
// about box.
QMenu *addHelpMenu(QMenuBar *bar, QWidget *owner, int helpContext);

// A window's caption: the title, five blanks and the model's path, then four
// blanks and the current participant's name when the model has participants.
QString windowCaption(const QString &title, const frmMain *m);

// One toolbar button: its key, tooltip and theme icon ("" for none).
struct ToolKey {
    const char *key, *tip, *icon;
};
// The window's toolbar of these buttons, named as the control, with a
// "&Solve" push button at its left end; returns the button.
QPushButton *addSolveToolbar(QMainWindow *window, ToolbarControl *control, std::initializer_list<ToolKey> keys);

// The message of a command that a later version brings.
void subNotAvailableHere(QWidget *owner, const QString &command);

} // namespace Allocation
