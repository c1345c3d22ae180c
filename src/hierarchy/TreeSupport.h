// What the tree view's members and the engine share of the tree: a node's
// key, children, plex and path, the model's tree nodes by key, selected and
// first; the tree's focus; and the tools of the main toolbar reached by key
// (a tool that is not there is left alone).
#pragma once
#include "mainwindow/TabSupport.h"

#include <QList>
#include <QString>

class frmMain;
class ModelContext;
class TreeNode;
class TreeControl;

namespace TreeSupport {

bool toolExists(frmMain &m, const QString &key);
using Tabs::toolState;                                  // 0 when there is no such tool
// Sets a tool's state as a change of the program's: the dispatch ignores the
// tool events that result. The other tool of an exclusive pair is unchecked.
void setToolState(frmMain &m, const QString &key, int state);
void setToolShown(frmMain &m, const QString &key, bool visible, bool enabled);
void setToolVisible(frmMain &m, const QString &key, bool visible);

// Gives the tree the input focus (only when it is visible, if asked); failures are ignored.
void focusTree(TreeControl *tree, bool onlyWhenVisible = true);

// The node's key (its NID), its children in tree order, its parent.
QString keyOf(const TreeNode &node);
int childCount(const TreeNode &node);
QList<TreeNode> childrenOf(const TreeNode &node);
// The tree node of a key in the model's hierarchy tree (mtv), or a null node.
TreeNode treeNode(ModelContext &m, const QString &key);
TreeNode selectedNode(ModelContext &m);
TreeNode firstNode(ModelContext &m);
void selectNode(ModelContext &m, const TreeNode &node);
// The plex below a node, the node first, children in tree order (pre-order).
QList<TreeNode> plexPreOrder(const TreeNode &start);
// The node's path from the root, one caption per level.
QString fullPath(const TreeNode &node);

TreeNode selectedNode(TreeControl *tree);
TreeNode firstNode(TreeControl *tree);   // the node at position 1, or a null node

} // namespace TreeSupport
