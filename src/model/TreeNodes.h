// A hierarchy tree's nodes as the computations read them: a node's key,
// children, plex and path, and the model's tree nodes by key, selected and
// first. They need no window, so the engine and the model use them directly;
// hierarchy/TreeSupport.h adds what the tree view's members need of the window.
#pragma once
#include <QList>
#include <QString>

class ModelContext;
class TreeNode;
class TreeControl;

namespace TreeSupport {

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
