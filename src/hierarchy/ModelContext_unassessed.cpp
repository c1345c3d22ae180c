// The next node whose cluster still needs judgments, walking the hierarchy in
// the order the tree shows it, top-down or bottom-up (the command, with its
// wrap-around through the goal, is in hierarchy/HierarchyCommands_treecommands.cpp).
#include "hierarchy/ModelNodes.h"

#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

using namespace TreeSupport;

namespace {

// Every node of the tree from its first node, each before its children.
KeyedCollection<TreeNode> preOrder(ModelContext &m) {
    KeyedCollection<TreeNode> nodes, leaves;
    int levels = 0, level = 0;
    Nodes::Traverse(m, firstNode(TreeViews::mtv(m)), levels, &nodes, &leaves, false, level);
    return nodes;
}

// A node needs judgments when it has children, or is a leaf while the model
// has active alternatives, and its record is not assessed. A node without a
// record is an error that reaches the caller.
bool unassessed(ModelContext &m, const TreeNode &node) {
    if (node.Children() == 0 && m.mcAltsActive.Count() <= 0) return false;
    return !m.mcNodeinfo.Item(node.Key()).Assessed;
}

// The first unassessed node after the selected one in pre-order, or before
// it when bottomUp; a null node when there is none that way.
TreeNode nextUnassessed(ModelContext &m, bool bottomUp) {
    const KeyedCollection<TreeNode> list = preOrder(m);
    const QString start = TreeViews::mtv(m)->SelectedItem().Key();
    bool started = false;
    const int n = list.Count();
    for (int k = 1; k <= n; ++k) {
        const TreeNode &node = list.Item(bottomUp ? n + 1 - k : k);
        if (!started) {
            started = node.Key() == start;
            continue;
        }
        if (unassessed(m, node)) return node;
    }
    return TreeNode();
}

} // namespace

// xNode is cleared first: a node without a record throws with xNode null.
void Nodes::subFindNextUnassessedNode(ModelContext &m, TreeNode &xNode) {
    xNode = TreeNode();
    xNode = nextUnassessed(m, false);
}

void Nodes::subFindNextUnassessedNodeBottomUp(ModelContext &m, TreeNode &xNode) {
    xNode = TreeNode();
    xNode = nextUnassessed(m, true);
}
