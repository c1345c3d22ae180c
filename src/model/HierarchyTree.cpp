#include "model/HierarchyTree.h"

#include <atomic>

HierarchyTree::Builder::Builder(HierarchyTree &tree, int expected) : mTree(tree) {
    mTree.clear();
    if (expected > 0) {
        mTree.mNodes.reserve(std::size_t(expected));
        mTree.mByKey.reserve(expected);
    }
}

void HierarchyTree::Builder::add(const QString &key, const QString &caption, const QString &tag, int parent) {
    const int self = mTree.count();
    HierarchyNode &n = mTree.mNodes.emplace_back();
    n.key = key;
    n.caption = caption;
    n.tag = tag;
    n.parent = parent >= 0 && parent < self ? parent : -1;
    std::vector<int> &siblings = n.parent < 0 ? mTree.mRoots : mTree.mNodes[std::size_t(n.parent)].children;
    n.order = int(siblings.size());
    siblings.push_back(self);
    if (!key.isEmpty()) mTree.mByKey.insert(key.toCaseFolded(), self);
}

void HierarchyTree::Builder::finish() {
    // In pre-order a plex ends where its last child's plex ends.
    for (int i = mTree.count() - 1; i >= 0; --i) {
        HierarchyNode &n = mTree.mNodes[std::size_t(i)];
        n.end = n.children.empty() ? i + 1 : mTree.mNodes[std::size_t(n.children.back())].end;
    }
}

void HierarchyTree::newStamp() {
    static std::atomic<quint64> last{0};
    mStamp = ++last;
}

void HierarchyTree::clear() {
    newStamp();
    mNodes.clear();
    mRoots.clear();
    mByKey.clear();
}

void HierarchyTree::setCaptionAndTag(int position, const QString &caption, const QString &tag) {
    HierarchyNode &n = mNodes[std::size_t(position)];
    n.caption = caption;
    n.tag = tag;
}

int HierarchyTree::find(const QString &key) const {
    if (key.isEmpty()) return -1;
    return mByKey.value(key.toCaseFolded(), -1);
}

const HierarchyNode *HierarchyTree::byKey(const QString &key) const {
    const int i = find(key);
    return i < 0 ? nullptr : &mNodes[std::size_t(i)];
}

QString HierarchyTree::parentKey(const QString &key) const {
    const HierarchyNode *n = byKey(key);
    return n && n->parent >= 0 ? mNodes[std::size_t(n->parent)].key : QString();
}

QStringList HierarchyTree::childKeys(const QString &key) const {
    QStringList out;
    if (const HierarchyNode *n = byKey(key)) {
        out.reserve(qsizetype(n->children.size()));
        for (int c : n->children) out << mNodes[std::size_t(c)].key;
    }
    return out;
}

QStringList HierarchyTree::keysInPreOrder() const {
    QStringList out;
    out.reserve(count());
    for (const HierarchyNode &n : mNodes) out << n.key;
    return out;
}

QStringList HierarchyTree::plexKeys(const QString &key) const {
    QStringList out;
    const int i = find(key);
    if (i < 0) return out;
    const int end = mNodes[std::size_t(i)].end;
    out.reserve(end - i);
    for (int p = i; p < end; ++p) out << mNodes[std::size_t(p)].key;
    return out;
}

QStringList HierarchyTree::leavesInPreOrder(const QString &below) const {
    QStringList out;
    int from = 0;
    int end = count();
    if (!below.isEmpty()) {
        from = find(below);
        if (from < 0) return out;
        end = mNodes[std::size_t(from)].end;
    }
    for (int p = from; p < end; ++p)
        if (mNodes[std::size_t(p)].isLeaf()) out << mNodes[std::size_t(p)].key;
    return out;
}

bool HierarchyTree::operator==(const HierarchyTree &other) const { return firstDifference(other).isEmpty(); }

QString HierarchyTree::firstDifference(const HierarchyTree &other) const {
    const auto describe = [](const HierarchyTree &t, int i) {
        if (i >= t.count()) return QStringLiteral("(none)");
        const HierarchyNode &n = t.node(i);
        const QString parent = n.parent < 0 ? QStringLiteral("-") : t.node(n.parent).key;
        return QStringLiteral("%1 \"%2\" tag \"%3\" under %4 at %5").arg(n.key, n.caption, n.tag, parent).arg(n.order);
    };
    const int n = std::max(count(), other.count());
    for (int i = 0; i < n; ++i) {
        if (i >= count() || i >= other.count()) return QStringLiteral("node %1: %2 against %3").arg(i).arg(describe(*this, i), describe(other, i));
        const HierarchyNode &a = node(i);
        const HierarchyNode &b = other.node(i);
        if (a.key != b.key || a.caption != b.caption || a.tag != b.tag || a.parent != b.parent || a.order != b.order)
            return QStringLiteral("node %1: %2 against %3").arg(i).arg(describe(*this, i), describe(other, i));
    }
    return QString();
}
