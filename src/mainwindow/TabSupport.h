// Small helpers of the tab switch and of entering the views: tool states by
// key, help topics and the tree's selection.
#pragma once
#include <QString>

class TreeNode;
class frmMain;

namespace Tabs {

// Tools of tlbMain by key; an absent tool reads 0 / false and ignores changes.
int toolState(frmMain &m, const QString &key);
void setToolState(frmMain &m, const QString &key, int state);
void setToolEnabled(frmMain &m, const QString &key, bool on);
void setToolVisible(frmMain &m, const QString &key, bool on);
// The normalisation the data grid's totals column shows: its menu's checked
// entry (1 to 3), 0 for none.
int normalizeMode(frmMain &m);
// The help topic of a control (read by the help commands as "HelpContextID").
void setHelpContext(QObject *control, int context);
int helpContext(const QObject *control);
bool coverVisible(const frmMain &m);
// Puts the tree's "priority fills off" tool into its pressed state as a
// change of the program's, not of the user's.
void setPriorityFillsOff(frmMain &m);
QString toolText(frmMain &m, const QString &key);   // a combo tool's text, else its caption

// The current page of the main tab strip (0 when there is none).
int currentTab(frmMain &m);
void setCurrentTab(frmMain &m, int tab);

// The selected node of mtv (null when none) and selection by key (false when
// the key is not in the tree).
TreeNode selectedNode(frmMain &m);
QString selectedKey(frmMain &m);
bool selectKey(frmMain &m, const QString &key);
void selectFirst(frmMain &m);

// Entering the new tab: the second half of the switch (ViewEntering.cpp).
void enterView(frmMain &m, int OldTab, int NewTab, bool &Cancel, bool &ignoreErrors);

} // namespace Tabs
