// What every allocation window shares: the label column before the
// alternatives' names (the main window's mShowNoneAidOrIndex: 0 neither,
// 1 the alternative's ID, 2 its index number) with the three View items that
// choose it, and the six items of the Help menu.
#pragma once
#include <QString>
#include <initializer_list>

class FlexGrid;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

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

// The message of a command that a later version brings.
void subNotAvailableHere(QWidget *owner, const QString &command);

} // namespace Allocation

class QDialog;
class frmMain;
class frmBX;

namespace Allocation {

// The caption of an editor: "Quorvane: " and its title, five spaces and the
// model's path, and, while the model has participants, four spaces and the
// participant whose data show.
QString editorCaption(const frmMain *m, const QString &title);

// An editor opened through automation: shown modeless while the main window
// shows, else only loaded; either way it goes once it is closed.
void subShowEditorModeless(QDialog &editor, const frmMain *m);

// The allocation window of the main window; fails with the automation error
// "No resource allocation is open." when none is open.
frmBX &fcnOpenAllocationWindow(frmMain &m);

} // namespace Allocation
