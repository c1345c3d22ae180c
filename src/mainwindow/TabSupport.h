// Small helpers of the tab switch and of entering the views: the toolbar mode,
// tool states by key, the grids of views that other areas build, event pumps,
// and calls of main-window procedures by name that return a value.
#pragma once
#include <QMetaObject>
#include <QString>

class FlexGrid;
class TreeNode;
class frmMain;

namespace Tabs {

// Lets pending events run once, with mCallFromDoEvents set meanwhile.
void pump(frmMain &m);
// The toolbar and menu state of a view mode; without the toolbar states'
// procedure the mode is only remembered in mMainToolbarSetTo.
void setToolbarMode(frmMain &m, const QString &mode);
// Tools of tlbMain by key; an absent tool reads 0 / false and ignores changes.
int toolState(frmMain &m, const QString &key);
void setToolState(frmMain &m, const QString &key, int state);
void setToolEnabled(frmMain &m, const QString &key, bool on);
void setToolVisible(frmMain &m, const QString &key, bool on);
// A grid of the window by control name (flxData, flxFormulas, flxRatings), or null.
FlexGrid *grid(frmMain &m, const char *name);
// The help topic of a control (read by the help commands as "HelpContextID").
void setHelpContext(QObject *control, int context);
int helpContext(const QObject *control);
bool coverVisible(const frmMain &m);
// The selected node of mtv (null when none) and selection by key (false when
// the key is not in the tree).
TreeNode selectedNode(frmMain &m);
QString selectedKey(frmMain &m);
bool selectKey(frmMain &m, const QString &key);
void selectFirst(frmMain &m);

bool hasMethod(const frmMain &m, const char *name);

// Entering the new tab: the second half of the switch (frmMain_views.cpp).
void enterView(frmMain &m, int OldTab, int NewTab, bool &Cancel, bool &ignoreErrors);

// Calls a procedure by name and takes its result; false (result untouched)
// when the window does not offer it.
bool callMainRet(frmMain &m, const char *name, bool &result, QGenericArgument a1 = QGenericArgument(),
                 QGenericArgument a2 = QGenericArgument());
bool callMainRet(frmMain &m, const char *name, QString &result, QGenericArgument a1 = QGenericArgument(),
                 QGenericArgument a2 = QGenericArgument());

} // namespace Tabs
