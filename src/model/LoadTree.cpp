/*
 * Assembles a tree from rows in any order that puts parents first, then copies it out in
 * pre-order. add links nodes by their position in mNodes, which stays valid as the vector grows;
 * tree walks those links and gives each node a new position.
 */
#include "model/LoadTree.h"
#include "platform/QvError.h"

namespace LoadTree {

namespace {
// The numbers and messages a tree view gives for the same faults, which the load reports.
constexpr int ErrElementNotFound = 35601;
constexpr int ErrKeyNotUnique = 35602;
} // namespace

// Both checks come before anything is stored, so a throw leaves the assembly unchanged.
void Assembly::add(const QString &parentKey, const QString &key, const QString &text, const QString &tag) {
    int parent = -1;
    if (!parentKey.isEmpty()) {
        parent = mByKey.value(parentKey.toCaseFolded(), -1);
        if (parent < 0) throw QvError(ErrElementNotFound, QStringLiteral("Element not found: %1").arg(parentKey));
    }
    const QString folded = key.toCaseFolded();
    if (!key.isEmpty() && mByKey.contains(folded))
        throw QvError(ErrKeyNotUnique, QStringLiteral("Key is not unique in collection: %1").arg(key));
    const int self = int(mNodes.size());
    mNodes.push_back(Node{key, text, tag, {}});
    (parent < 0 ? mRoots : mNodes[std::size_t(parent)].children).push_back(self);
    if (!key.isEmpty()) mByKey.insert(folded, self);
}

// Parents are passed on by key, so a node with children needs a key that is not empty.
void Assembly::addAll(const HierarchyTree &tree) {
    for (const HierarchyNode &n : tree.nodes())
        add(n.parent < 0 ? QString() : tree.node(n.parent).key, n.key, n.caption, n.tag);
}

HierarchyTree Assembly::tree() const {
    HierarchyTree out;
    HierarchyTree::Builder build(out, int(mNodes.size()));
    // Depth first, each node with the position its parent was given.
    struct Step {
        int node;
        int parent;
    };
    std::vector<Step> stack;
    stack.reserve(mNodes.size());
    // Pushed in reverse because the stack hands back the last one first. Roots A and D, with B and
    // C under A, come out as A 0, B 1, C 2, D 3.
    for (auto r = mRoots.rbegin(); r != mRoots.rend(); ++r) stack.push_back({*r, -1});
    int position = 0;
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        const Node &n = mNodes[std::size_t(s.node)];
        build.add(n.key, n.text, n.tag, s.parent);
        // Counts in step with build.add, since children name their parent by this number.
        const int self = position++;
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c) stack.push_back({*c, self});
    }
    build.finish();
    return out;
}

} // namespace LoadTree
