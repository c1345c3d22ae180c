/*
 * Stores and edits a hierarchy as one pre-order vector whose nodes refer to each other by
 * position, so a plex is the unbroken run from a node up to its end. A build goes through the
 * Builder: constructing it starts the build, add appends nodes with parents first, and finish
 * fills in the ends that the plex walks need. insertLeaf and removePlex patch positions in place,
 * while movePlex and reorderChildren work out new child lists and hand them to rebuild, which uses
 * the Builder. Structural changes draw a new stamp and can leave the key index stale, which find
 * then checks or remakes.
 */
#include "model/HierarchyTree.h"

#include <algorithm>
#include <atomic>

namespace {

bool plainAsciiKey(const QString &s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The key folded as the index folds it, without making the folded text
// where the key is plain ASCII.
bool keyFoldsTo(const QString &key, const QString &folded) {
    // Folding can change a text's length ("ß" folds to "ss"), so unequal lengths and keys with a
    // non-ASCII character take the full fold. The loop below relies on equal sizes and on A to Z
    // being the only characters that change.
    if (key.size() != folded.size() || !plainAsciiKey(key)) return key.toCaseFolded() == folded;
    const QChar *a = key.constData();
    const QChar *b = folded.constData();
    for (qsizetype i = 0; i < key.size(); ++i) {
        char16_t c = a[i].unicode();
        if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
        if (c != b[i].unicode()) return false;
    }
    return true;
}

} // namespace

HierarchyTree::Builder::Builder(HierarchyTree &tree, int expected) : mTree(tree) { mTree.startBuild(expected); }

// The stamp is copied too: keys, parents and order equal the source's, so a walk kept under that
// stamp describes both trees until one changes structure.
HierarchyTree::HierarchyTree(const HierarchyTree &other)
    : mNodes(other.mNodes), mRoots(other.mRoots), mByKey(other.mByKey), mByKeyCurrent(other.mByKeyCurrent),
      mStamp(other.mStamp) {}

HierarchyTree &HierarchyTree::operator=(const HierarchyTree &other) {
    if (this == &other) return *this;
    mNodes = other.mNodes;
    mRoots = other.mRoots;
    mSpare.clear();
    mSpareUsed = 0;
    mByKey = other.mByKey;
    mByKeyCurrent = other.mByKeyCurrent;
    mStamp = other.mStamp;
    return *this;
}

void HierarchyTree::startBuild(int expected) {
    newStamp();
    // The nodes built last become the spare ones; the spare ones left over
    // from before were moved from, and go.
    mSpare.swap(mNodes);
    mNodes.clear();
    mSpareUsed = 0;
    mRoots.clear();
    // mByKey keeps its entries and is only marked as not current, because find still tries them as
    // hints.
    mByKeyCurrent = false;
    if (expected > 0) mNodes.reserve(std::size_t(expected));
}

void HierarchyTree::Builder::add(const QString &key, const QString &caption, const QString &tag, int parent) {
    HierarchyTree &t = mTree;
    const int self = t.count();
    // Moving a spare node in keeps its strings and the capacity of its children, so old values are
    // still there: each field must be set or cleared below, except end, which finish sets.
    HierarchyNode &n = t.mSpareUsed < t.mSpare.size() ? t.mNodes.emplace_back(std::move(t.mSpare[t.mSpareUsed++]))
                                                      : t.mNodes.emplace_back();
    // Skips the assignment when the node already shares the same string data, as when rebuild
    // leaves a node at its old position.
    if (!n.key.isSharedWith(key)) n.key = key;
    if (!n.caption.isSharedWith(caption)) n.caption = caption;
    if (!n.tag.isSharedWith(tag)) n.tag = tag;
    n.children.clear();
    // A parent must have been added earlier. With self 3, parents 0 to 2 are kept, while 3 or
    // more, or a negative number, makes the node a root.
    n.parent = parent >= 0 && parent < self ? parent : -1;
    // Taken only after the append, which may move the nodes in memory.
    std::vector<int> &siblings = n.parent < 0 ? t.mRoots : t.mNodes[std::size_t(n.parent)].children;
    n.order = int(siblings.size());
    siblings.push_back(self);
}

void HierarchyTree::Builder::finish() {
    // In pre-order a plex ends where its last child's plex ends.
    for (int i = mTree.count() - 1; i >= 0; --i) {
        HierarchyNode &n = mTree.mNodes[std::size_t(i)];
        // Going backwards, the last child's end is set before its parent reads it. With root 0,
        // children 1 and 2, and 3 under 2, the ends become 4 for node 3, 4 for node 2, 2 for node
        // 1 and 4 for the root.
        n.end = n.children.empty() ? i + 1 : mTree.mNodes[std::size_t(n.children.back())].end;
    }
}

void HierarchyTree::newStamp() {
    // One counter serves all trees, and being atomic it gives no number twice even across threads.
    // The first stamp is 1, so 0 marks a tree that was never built or cleared.
    static std::atomic<quint64> last{0};
    mStamp = ++last;
}

// Drops the spare nodes and the index entries as well, both of which startBuild keeps for reuse.
void HierarchyTree::clear() {
    newStamp();
    mNodes.clear();
    mRoots.clear();
    mSpare.clear();
    mSpareUsed = 0;
    mByKey.clear();
    mByKeyCurrent = false;
}

// Const because it changes only the mutable index. Nodes with an empty key are left out, so find
// cannot reach them; if two keys folded alike, the later position would win.
void HierarchyTree::indexKeys() const {
    mByKey.clear();
    mByKey.reserve(count());
    for (int i = 0; i < count(); ++i)
        if (!mNodes[std::size_t(i)].key.isEmpty()) mByKey.insert(mNodes[std::size_t(i)].key.toCaseFolded(), i);
    mByKeyCurrent = true;
}

// The position must be valid, as it is not checked. Stamp and index stay, since neither depends on
// caption or tag.
void HierarchyTree::setCaptionAndTag(int position, const QString &caption, const QString &tag) {
    HierarchyNode &n = mNodes[std::size_t(position)];
    n.caption = caption;
    n.tag = tag;
}

bool HierarchyTree::insertLeaf(int parent, int index, const QString &key, const QString &caption, const QString &tag) {
    if (parent < -1 || parent >= count()) return false;
    const std::vector<int> &siblings = parent < 0 ? mRoots : mNodes[std::size_t(parent)].children;
    if (index < 0 || index > int(siblings.size())) return false;
    // In pre-order the node goes where the sibling it comes before begins,
    // or where its parent's plex ends.
    const int at = index < int(siblings.size()) ? siblings[std::size_t(index)]
                   : parent < 0                  ? count()
                                                 : mNodes[std::size_t(parent)].end;
    newStamp();
    if (at < count()) {
        for (HierarchyNode &n : mNodes) {
            if (n.parent >= at) ++n.parent;
            for (int &c : n.children)
                if (c >= at) ++c;
            // An end equal to at is left alone here, because it may belong to the plex just before
            // the new node. With A(0) holding B(1) and C(2), inserting before C gives at 2: A's
            // end goes from 3 to 4 and B's stays 2. Had the leaf gone under B, the walk up from
            // parent would raise B's end to 3.
            if (n.end > at) ++n.end;
        }
        for (int &r : mRoots)
            if (r >= at) ++r;
    }
    // The plexes that end where the node goes now hold it.
    for (int a = parent; a >= 0; a = mNodes[std::size_t(a)].parent)
        if (mNodes[std::size_t(a)].end == at) ++mNodes[std::size_t(a)].end;
    HierarchyNode n;
    n.key = key;
    n.caption = caption;
    n.tag = tag;
    n.parent = parent;
    n.order = index;
    n.end = at + 1;
    mNodes.insert(mNodes.begin() + at, std::move(n));
    // Looked up afresh, because the insertion into mNodes may have moved the nodes and made
    // siblings dangle. The positions in it are already shifted, so they index the enlarged vector
    // correctly.
    std::vector<int> &placed = parent < 0 ? mRoots : mNodes[std::size_t(parent)].children;
    placed.insert(placed.begin() + index, at);
    for (std::size_t i = std::size_t(index) + 1; i < placed.size(); ++i) ++mNodes[std::size_t(placed[i])].order;
    // An index made from the nodes stays so when the node comes last.
    if (mByKeyCurrent && at == count() - 1 && !key.isEmpty()) mByKey.insert(key.toCaseFolded(), at);
    else mByKeyCurrent = false;
    return true;
}

void HierarchyTree::removePlex(int position) {
    if (position < 0 || position >= count()) return;
    const int end = mNodes[std::size_t(position)].end;
    const int removed = end - position;
    const int parent = mNodes[std::size_t(position)].parent;
    newStamp();
    std::vector<int> &siblings = parent < 0 ? mRoots : mNodes[std::size_t(parent)].children;
    // Relies on each node being listed in its parent's children or in mRoots; the result is used
    // without a check for end.
    const auto place = std::find(siblings.begin(), siblings.end(), position);
    // Later siblings are renumbered before the erase, while their positions still point at the
    // right nodes.
    for (auto later = place + 1; later != siblings.end(); ++later) --mNodes[std::size_t(*later)].order;
    siblings.erase(place);
    // When the plex closes the vector, no remaining position shifts, so the index can be kept by
    // removing the plex's keys and only the ancestors' ends need correcting.
    const bool last = end == count();
    if (mByKeyCurrent && last) {
        for (int i = position; i < end; ++i)
            if (!mNodes[std::size_t(i)].key.isEmpty()) mByKey.remove(mNodes[std::size_t(i)].key.toCaseFolded());
    } else {
        mByKeyCurrent = false;
    }
    mNodes.erase(mNodes.begin() + position, mNodes.begin() + end);
    // Every plex that held the removed one ends that much earlier, and so
    // does every node after it.
    if (last) {
        for (int a = parent; a >= 0; a = mNodes[std::size_t(a)].parent) mNodes[std::size_t(a)].end -= removed;
        return;
    }
    for (HierarchyNode &n : mNodes) {
        // No remaining node has its parent inside the removed range, so a parent lies either
        // before position, unchanged, or at end or later. Removing positions 1 and 2 (end 3) turns
        // parent 4 into 2.
        if (n.parent >= end) n.parent -= removed;
        for (int &c : n.children)
            if (c >= end) c -= removed;
        if (n.end >= end) n.end -= removed;
    }
    for (int &r : mRoots)
        if (r >= end) r -= removed;
}

bool HierarchyTree::movePlex(int position, int parent, int index) {
    if (position < 0 || position >= count() || parent < -1 || parent >= count()) return false;
    const HierarchyNode &moved = mNodes[std::size_t(position)];
    // Refuses the plex's own node and its descendants as the new parent, which would cut the plex
    // off from the roots.
    if (parent >= position && parent < moved.end) return false;
    const std::size_t siblings = (parent < 0 ? mRoots : mNodes[std::size_t(parent)].children).size();
    // Within the same parent the plex leaves its old place first, so of three siblings the highest
    // valid index is 2, not 3.
    const std::size_t without = parent == moved.parent ? siblings - 1 : siblings;
    if (index < 0 || std::size_t(index) > without) return false;
    std::vector<int> roots = mRoots;
    // The lists are changed in copies that still use the old positions; rebuild turns them into
    // new ones, after which positions held by a caller may name other nodes.
    std::vector<std::vector<int>> children(mNodes.size());
    for (std::size_t i = 0; i < mNodes.size(); ++i) children[i] = mNodes[i].children;
    std::vector<int> &from = moved.parent < 0 ? roots : children[std::size_t(moved.parent)];
    from.erase(std::find(from.begin(), from.end(), position));
    std::vector<int> &to = parent < 0 ? roots : children[std::size_t(parent)];
    to.insert(to.begin() + index, position);
    rebuild(roots, children);
    return true;
}

bool HierarchyTree::reorderChildren(int parent, const std::vector<int> &order) {
    if (parent < -1 || parent >= count()) return false;
    const std::vector<int> &now = parent < 0 ? mRoots : mNodes[std::size_t(parent)].children;
    // The sizes are compared first because this form of is_permutation takes the second range to
    // be as long as the first.
    if (order.size() != now.size() || !std::is_permutation(order.begin(), order.end(), now.begin())) return false;
    std::vector<int> roots = mRoots;
    std::vector<std::vector<int>> children(mNodes.size());
    for (std::size_t i = 0; i < mNodes.size(); ++i) children[i] = mNodes[i].children;
    (parent < 0 ? roots : children[std::size_t(parent)]) = order;
    rebuild(roots, children);
    return true;
}

void HierarchyTree::rebuild(const std::vector<int> &roots, const std::vector<std::vector<int>> &children) {
    // The build takes over the present nodes: their texts are read from a copy.
    const std::vector<HierarchyNode> was = mNodes;
    Builder build(*this, int(was.size()));
    struct Next {
        int at, parent;
    };
    std::vector<Next> stack;
    stack.reserve(was.size());
    // Pushed in reverse, so the first root is popped first; children are pushed the same way, and
    // each plex is finished before the next sibling starts.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, -1});
    while (!stack.empty()) {
        const Next n = stack.back();
        stack.pop_back();
        // The node's new position, read before add appends it. Its children carry it on the stack
        // as their parent, whereas at stays a position in the old order.
        const int self = count();
        const HierarchyNode &node = was[std::size_t(n.at)];
        build.add(node.key, node.caption, node.tag, n.parent);
        const std::vector<int> &below = children[std::size_t(n.at)];
        for (auto c = below.rbegin(); c != below.rend(); ++c) stack.push_back({*c, self});
    }
    build.finish();
}

// Though const, it may remake the index, so lookups on one tree from several threads need a lock
// around them.
int HierarchyTree::find(const QString &key) const {
    if (key.isEmpty()) return -1;
    const QString folded = key.toCaseFolded();
    if (!mByKeyCurrent) {
        const int kept = mByKey.value(folded, -1);
        // A stale entry counts only if its position still exists and the node there still folds to
        // the key. Otherwise, also for a key that is in no node, the index is remade once and then
        // answers until the next change makes it stale.
        if (kept >= 0 && kept < count() && keyFoldsTo(mNodes[std::size_t(kept)].key, folded)) return kept;
        indexKeys();
    }
    return mByKey.value(folded, -1);
}

// The pointer goes into mNodes, so it holds only until nodes are added, removed or rebuilt.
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
        // An unknown key gives an empty list, not the leaves of the whole hierarchy as an empty
        // key does.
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
        // Unlike find, this compares keys with regard to case. Children and end are not compared,
        // as they follow from the parents and order in a finished tree.
        if (a.key != b.key || a.caption != b.caption || a.tag != b.tag || a.parent != b.parent || a.order != b.order)
            return QStringLiteral("node %1: %2 against %3").arg(i).arg(describe(*this, i), describe(other, i));
    }
    return QString();
}
