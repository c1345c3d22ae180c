/*
 * Lists covering objectives by scanning one stretch of the tree's positions and passing each
 * leaf's key through a Filter, which remembers what it has let through.
 */
#include "model/CoveringObjectives.h"

#include "model/HierarchyTree.h"

namespace CoveringObjectives {

bool Filter::take(const QString &key) {
    if (mRepeats == Repeats::Keep) return true;
    const QString folded = key.toCaseFolded();
    if (mSeen.contains(folded)) return false;
    mSeen.insert(folded);
    return true;
}

std::vector<QString> keys(const HierarchyTree &tree, const QString &startKey, Repeats repeats) {
    std::vector<QString> out(1);
    const int from = tree.find(startKey);
    if (from < 0) return out;
    Filter filter(repeats);
    // The nodes below a start lie in one run up to its end: from 4 with end 9, positions 4 to 8
    // are visited. A childless start adds itself.
    for (int p = from, end = tree.node(from).end; p < end; ++p) {
        const HierarchyNode &n = tree.node(p);
        if (n.isLeaf() && filter.take(n.key)) out.push_back(n.key);
    }
    return out;
}

std::vector<QString> keys(const HierarchyTree &tree, Repeats repeats) {
    if (tree.roots().empty()) return std::vector<QString>(1);
    return keys(tree, tree.node(tree.roots().front()).key, repeats);
}

} // namespace CoveringObjectives
