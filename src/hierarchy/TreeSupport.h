// What the tree view's main-window members share: tools of the main toolbar
// reached by key (a tool that is not there is left alone), the tree's focus,
// and the tree's selected and first nodes.
#pragma once
#include <QString>

class frmMain;
class TreeNode;
class TreeControl;

namespace TreeSupport {

bool toolExists(frmMain &m, const QString &key);
int toolState(frmMain &m, const QString &key);          // 0 when there is no such tool
// Sets a tool's state as a change of the program's: the dispatch ignores the
// tool events that result. The other tool of an exclusive pair is unchecked.
void setToolState(frmMain &m, const QString &key, int state);
void setToolShown(frmMain &m, const QString &key, bool visible, bool enabled);
void setToolVisible(frmMain &m, const QString &key, bool visible);

// Gives the tree the input focus (only when it is visible, if asked); failures are ignored.
void focusTree(TreeControl *tree, bool onlyWhenVisible = true);

TreeNode selectedNode(TreeControl *tree);
TreeNode firstNode(TreeControl *tree);   // the node at position 1, or a null node

} // namespace TreeSupport
