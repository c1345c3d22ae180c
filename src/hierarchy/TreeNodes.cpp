/*
 * Gives null-tolerant access to tree nodes, by selection, key or position, and walks a plex
 * through PlexWalk. The forms taking a model work on the tree that TreeViews::mtv returns and
 * yield a null node when there is none. The leaf walks share one helper, which passes each leaf's
 * key through a Filter before handing it on.
 */
#include "hierarchy/TreeNodes.h"

#include "hierarchy/TreeViews.h"
#include "platform/tree/TreeControl.h"

namespace TreeSupport {

TreeNode selectedNode(TreeControl *tree) {
    if (!tree) return TreeNode();
    try {
        return tree->SelectedItem();
    } catch (...) {
        return TreeNode();   // a selection that went with its node is no selection
    }
}

// Takes the node at index 1 as it stands, whereas the model form goes on from there to the first
// root.
TreeNode firstNode(TreeControl *tree) {
    if (!tree || tree->NodeCount() < 1) return TreeNode();
    return tree->Nodes(1);
}

// The null test must come first, so that Exists is asked only of a real node. A removed node gives
// an empty key.
QString keyOf(const TreeNode &node) { return node.isNull() || !node.Exists() ? QString() : node.Key(); }

// Zero can mean a leaf, a null node or a removed one.
int childCount(const TreeNode &node) { return node.isNull() || !node.Exists() ? 0 : node.Children(); }

QList<TreeNode> childrenOf(const TreeNode &node) {
    return node.isNull() || !node.Exists() ? QList<TreeNode>() : node.ChildNodes();
}

TreeNode treeNode(ModelContext &m, const QString &key) {
    if (!TreeViews::mtv(m) || key.isEmpty() || !TreeViews::mtv(m)->Nodes().Exists(key)) return TreeNode();
    return TreeViews::mtv(m)->Nodes(key);
}

TreeNode selectedNode(ModelContext &m) { return selectedNode(TreeViews::mtv(m)); }

TreeNode firstNode(ModelContext &m) {
    if (!TreeViews::mtv(m) || TreeViews::mtv(m)->NodeCount() == 0) return TreeNode();
    return TreeViews::mtv(m)->Nodes(1).Root().FirstSibling();   // the first root
}

// A null node leaves the selection unchanged rather than clearing it.
void selectNode(ModelContext &m, const TreeNode &node) {
    if (TreeViews::mtv(m) && !node.isNull()) TreeViews::mtv(m)->setSelectedItem(node);
}

QList<TreeNode> plexPreOrder(const TreeNode &start) {
    QList<TreeNode> out;
    if (start.isNull()) return out;
    const std::vector<TreeWalkNode> walk = start.PlexWalk();
    out.reserve(qsizetype(walk.size()));
    for (const TreeWalkNode &w : walk) out << w.node;
    return out;
}

QString fullPath(const TreeNode &node) { return node.isNull() ? QString() : node.FullPath(); }

} // namespace TreeSupport

namespace CoveringObjectives {

namespace {
template <typename Take>
void eachLeaf(const TreeNode &start, Repeats repeats, Take take) {
    // Only null is tested here, not Exists as in childrenOf.
    if (start.isNull()) return;
    Filter filter(repeats);
    for (const TreeWalkNode &w : start.PlexWalk()) {
        // Nodes with children are skipped before the filter, so only leaf keys count as repeats.
        if (w.node.Children() != 0) continue;
        const QString key = w.node.Key();
        if (filter.take(key)) take(w.node, key);
    }
}
} // namespace

QList<TreeNode> nodes(const TreeNode &start, Repeats repeats) {
    QList<TreeNode> out;
    eachLeaf(start, repeats, [&](const TreeNode &n, const QString &) { out.push_back(n); });
    return out;
}

std::vector<QString> keys(const TreeNode &start, Repeats repeats) {
    // Entry 0 is an unused blank, so keys start at 1: three leaves give size 4, and a null start
    // gives size 1, not 0. With the same arguments, nodes()[i] belongs to keys()[i + 1].
    std::vector<QString> out(1);
    eachLeaf(start, repeats, [&](const TreeNode &, const QString &key) { out.push_back(key); });
    return out;
}

} // namespace CoveringObjectives
