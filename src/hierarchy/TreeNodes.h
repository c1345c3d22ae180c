// A hierarchy tree's nodes as the tree view's side reads them: a node's key,
// children, plex and path, the model's tree nodes by key, selected and first,
// and the covering objectives as tree nodes. The engine and the model read
// the plain tree (model/HierarchyTree.h) by keys instead;
// hierarchy/TreeSupport.h adds what the tree view's members need of the window.
#pragma once
#include "model/CoveringObjectives.h"

#include <QList>
#include <QString>
#include <vector>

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

namespace CoveringObjectives {

// The covering objectives below start as nodes of start's own tree (start
// itself where it has no children), the same leaves as keys() of the plain
// tree gives; empty for a null start.
QList<TreeNode> nodes(const TreeNode &start, Repeats repeats = Repeats::Keep);
// Their keys from position 1 (position 0 empty); only the empty position 0
// for a null start.
std::vector<QString> keys(const TreeNode &start, Repeats repeats = Repeats::Keep);

} // namespace CoveringObjectives
