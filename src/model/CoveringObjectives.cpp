#include "model/CoveringObjectives.h"

#include <QSet>

namespace CoveringObjectives {

namespace {
template <typename Take>
void eachLeaf(const TreeNode &start, Repeats repeats, Take take) {
    if (start.isNull()) return;
    QSet<QString> seen;
    for (const TreeWalkNode &w : start.PlexWalk()) {
        if (w.node.Children() != 0) continue;
        const QString key = w.node.Key();
        if (repeats == Repeats::Once) {
            const QString folded = key.toCaseFolded();
            if (seen.contains(folded)) continue;
            seen.insert(folded);
        }
        take(w.node, key);
    }
}
} // namespace

QList<TreeNode> nodes(const TreeNode &start, Repeats repeats) {
    QList<TreeNode> out;
    eachLeaf(start, repeats, [&](const TreeNode &n, const QString &) { out.push_back(n); });
    return out;
}

std::vector<QString> keys(const TreeNode &start, Repeats repeats) {
    std::vector<QString> out(1);
    eachLeaf(start, repeats, [&](const TreeNode &, const QString &key) { out.push_back(key); });
    return out;
}

} // namespace CoveringObjectives
