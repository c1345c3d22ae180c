// Walks of the hierarchy tree: depth first with leaves and levels, down to the
// nodes just above the lowest level, breadth first with each node's level in
// its Tag, a node's children, the plex by tree position, and a key look-up.
// They read the tree only (the breadth-first walks write Tag) and never touch
// the model's records.
#include "hierarchy/ModelNodes.h"

#include "hierarchy/TreeViews.h"
#include "platform/tree/TreeControl.h"

#include <deque>

namespace {

// The children of a node from its first child along Next, up to and including
// the last sibling.
QList<TreeNode> childrenInOrder(const TreeNode &node) {
    QList<TreeNode> list;
    if (node.Children() <= 0) return list;
    TreeNode c = node.Child();
    const QString lastKey = c.LastSibling().Key();
    while (!c.isNull()) {
        list << c;
        if (c.Key() == lastKey) break;
        c = c.Next();
    }
    return list;
}

// A breadth-first walk from start: every node after its parent, its level in
// Tag (the start node the integer 1, the others the decimal text of their
// level); returns the number of levels.
int walkByLevel(const TreeNode &start, KeyedCollection<TreeNode> *cNodes, KeyedCollection<TreeNode> *cLLNodes) {
    int deepest = 1;
    TreeNode first = start;
    first.setTag(1);
    std::deque<TreeNode> queue;
    TreeNode visiting = start;
    for (;;) {
        if (cNodes) cNodes->Add(visiting, visiting.Key());
        if (visiting.Children() > 0) {
            const int L = int(visiting.Tag().toString().toDouble()) + 1;
            if (L > deepest) deepest = L;
            const QString level = QString::number(L);
            for (TreeNode c : childrenInOrder(visiting)) {
                c.setTag(level);
                queue.push_back(c);
            }
        } else if (cLLNodes) {
            cLLNodes->Add(visiting, visiting.Key());
        }
        if (queue.empty()) break;
        visiting = queue.front();
        queue.pop_front();
    }
    return deepest;
}

// The frame both depth-first walks share: MeNode goes to colResults before
// (pre-order) or after its children, childrenOf picks those children (and
// files MeNode where it is a leaf of the walk), descend walks each of them,
// and Level counts the depth meanwhile.
template <typename ChildrenOf, typename Descend>
void walkDepthFirst(const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *colResults, bool PostOrder,
                    int &Level, ChildrenOf childrenOf, Descend descend) {
    if (!PostOrder && colResults) colResults->Add(MeNode, MeNode.Key());
    const QList<TreeNode> children = childrenOf();
    ++Level;
    if (Level > Levels) Levels = Level;
    // Level is put back however the descent ends, so a caller's count stays right.
    struct Restore {
        int &level;
        ~Restore() { --level; }
    } restore{Level};
    for (const TreeNode &c : children) descend(c);
    if (PostOrder && colResults) colResults->Add(MeNode, MeNode.Key());
}

} // namespace

void Nodes::Traverse(ModelContext &m, const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *colResults,
                       KeyedCollection<TreeNode> *cLLNodes, bool PostOrder, int &Level) {
    if (MeNode.isNull()) return;
    walkDepthFirst(
        MeNode, Levels, colResults, PostOrder, Level,
        [&] {
            if (MeNode.Children() > 0) return childrenInOrder(MeNode);
            if (cLLNodes) cLLNodes->Add(MeNode, MeNode.Key());
            return QList<TreeNode>();
        },
        [&](const TreeNode &c) { Traverse(m, c, Levels, colResults, cLLNodes, false, Level); });
}

void Nodes::TraverseNext2LL(ModelContext &m, const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *colResults,
                              KeyedCollection<TreeNode> *cNext2LLNodes, bool PostOrder, int &Level) {
    walkDepthFirst(
        MeNode, Levels, colResults, PostOrder, Level,
        [&] {
            if (MeNode.Children() <= 0) return QList<TreeNode>();
            // Only the first child decides whether the node stands just above the lowest level.
            const TreeNode first = TreeViews::mtv(m)->Nodes(MeNode.Child().Key());
            if (first.Children() > 0) return childrenInOrder(MeNode);
            if (cNext2LLNodes) cNext2LLNodes->Add(MeNode, MeNode.Key());
            return QList<TreeNode>();
        },
        [&](const TreeNode &c) { TraverseNext2LL(m, c, Levels, colResults, cNext2LLNodes, false, Level); });
}

void Nodes::TraverseByLevel(ModelContext &, const TreeNode &MeNode, int &Levels, KeyedCollection<TreeNode> *cNodes,
                              KeyedCollection<TreeNode> *cLLNodes) {
    Levels = walkByLevel(MeNode, cNodes, cLLNodes);
}

qint16 Nodes::numLevels(ModelContext &, const TreeNode &node) {
    return qint16(walkByLevel(node, nullptr, nullptr));
}

void Nodes::FindChildren(ModelContext &, const TreeNode &belowNode, qint16 &numChildren, KeyedCollection<TreeNode> &cNodes) {
    numChildren = qint16(belowNode.Children());
    if (numChildren <= 0) return;
    for (const TreeNode &c : childrenInOrder(belowNode)) cNodes.Add(c);
}

void Nodes::traverseByTvPosition(ModelContext &m, const TreeNode &fNode, KeyedCollection<qint16> &colIndexes) {
    colIndexes.Add(qint16(fNode.Index()));
    if (fNode.Children() <= 0) return;
    TreeNode c = fNode.Child();
    traverseByTvPosition(m, c, colIndexes);
    const int n = fNode.Children();
    for (int i = 2; i <= n; ++i) {
        c = c.Next();
        traverseByTvPosition(m, c, colIndexes);
    }
}

bool Nodes::fcnTvNodeExists(ModelContext &m, const QString &key) {
    try {
        TreeControl *tree = TreeViews::mtv(m);
        if (!tree) return false;
        (void)tree->Nodes(key).Text();
        return true;
    } catch (...) {
        return false;   // the tree has no node under that key
    }
}

KeyedCollection<TreeNode> Nodes::QVCchildrenOf(ModelContext &, const TreeNode &node) {
    KeyedCollection<TreeNode> list;
    try {
        TreeNode c = node.Child();
        while (!c.isNull()) {
            list.Add(c);
            c = c.Next();
        }
    } catch (...) {
        // a node taken out of the tree meanwhile has no children to list
    }
    return list;
}
