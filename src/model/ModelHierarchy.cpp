// The hierarchy and the trash can as plain data, and the model's operations
// on them. The model's trees are the truth: the views (model/HierarchyViews.h)
// hand in what the user edited on the trees that show them before the model
// is read. An operation brings its tree in step with them first, edits it and
// notes the plex it reshaped on the model's change signal (ModelChange::Nodes
// with the tree), from which the trees on screen redraw it.
#include "model/ModelContext.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/strBas.h"
#include "model/LoadTree.h"
#include "model/ModelChanges.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The tree view's numbers and messages for a key it does not hold and for one it holds already.
[[noreturn]] void notFound(const QString &key) {
    throw QvError(35601, QStringLiteral("Element not found: %1").arg(key));
}
[[noreturn]] void notUnique(const QString &key) {
    throw QvError(35602, QStringLiteral("Key is not unique in collection: %1").arg(key));
}

// The model's hierarchy in step with the tree that shows it, for an edit.
HierarchyTree &editedHierarchy(ModelContext &m) {
    if (!(m.mHierarchyViews && m.mHierarchyViews->takeShownHierarchy(m.mHierarchy))) m.takeAddedNodes();
    return m.mHierarchy;
}

// The plex topped by key reshaped in one of the model's trees.
void noteReshaped(ModelContext &m, ModelChange::Tree tree, const QString &key) {
    m.changes().note(ModelChange{ModelChange::Nodes, key, ModelChange::AnyParticipant, tree});
}

int parentPosition(const HierarchyTree &tree, const QString &parentKey) {
    if (parentKey.isEmpty()) return -1;
    const int parent = tree.find(parentKey);
    if (parent < 0) notFound(parentKey);
    return parent;
}

int childCount(const HierarchyTree &tree, int parent) {
    return int(parent < 0 ? tree.roots().size() : tree.node(parent).children.size());
}

// The trash can's root "T1", made with its definition when the trash can is
// empty; true when it was made.
bool makeTrashRoot(ModelContext &m) {
    if (!m.mTrash.isEmpty()) return false;
    const QString root = QStringLiteral("T1");
    const QString caption = QStringLiteral("Trash Can");
    m.mTrash.insertLeaf(-1, 0, root, caption, QString());
    if (!m.mcNodeDefs.Exists(root)) {
        NodeDefs d;
        d.NID = root;
        d.NodeName = strBas::fcnStripPriorityText(caption);
        m.store().mcNodeDefs.Add(d, d.NID);
    }
    return true;
}

// The largest number whose ID fits the 8 characters of an NID.
constexpr int MaxNodeNumber = 9999999;

} // namespace

const HierarchyTree &ModelContext::hierarchy() {
    if (mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy)) return mHierarchy;
    if (mHierarchyAdded) takeAddedNodes();
    return mHierarchy;
}

void ModelContext::takeAddedNodes() {
    if (!mHierarchyAdded) return;
    mHierarchy = mHierarchyAdded->tree();
    mHierarchyAdded.reset();
}

const HierarchyTree &ModelContext::trash() {
    if (mHierarchyViews) mHierarchyViews->takeShownTrash(mTrash);
    return mTrash;
}

QString ModelContext::selectedNodeKey() {
    // The plain tree holds no selection: without a tree that shows the
    // hierarchy no node is selected.
    return mHierarchyViews ? mHierarchyViews->selectedNodeKey() : QString();
}

bool ModelContext::holdsHierarchy() {
    if (mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy)) return true;
    takeAddedNodes();
    return !mHierarchy.isEmpty();
}

void ModelContext::setHierarchyTrees(HierarchyTree hierarchy, HierarchyTree trash) {
    mHierarchyAdded.reset();
    mHierarchy = std::move(hierarchy);
    mTrash = std::move(trash);
    if (!mHierarchyViews) return;
    mHierarchyViews->showHierarchy(mHierarchy);
    mHierarchyViews->showTrash(mTrash);
}

void ModelContext::clearHierarchyTrees() {
    mHierarchyAdded.reset();
    mHierarchy.clear();
    mTrash.clear();
    if (mHierarchyViews) mHierarchyViews->clearShown();
}

void ModelContext::addHierarchyNode(const QString &parentKey, const QString &key, const QString &text) {
    if (mHierarchyViews && mHierarchyViews->addNode(parentKey, key, text)) return;
    if (!mHierarchyAdded) {
        mHierarchyAdded = std::make_shared<LoadTree::Assembly>();
        mHierarchyAdded->addAll(mHierarchy);
    }
    mHierarchyAdded->add(parentKey, key, text);
}

void ModelContext::removeHierarchyNode(const QString &key) {
    if (mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy)) {
        const int at = mHierarchy.find(key);
        if (at < 0) notFound(key);
        mHierarchy.removePlex(at);
        noteReshaped(*this, ModelChange::Hierarchy, key);
        return;
    }
    takeAddedNodes();
    const int at = mHierarchy.find(key);
    if (at < 0) notFound(key);
    const int end = mHierarchy.node(at).end;
    LoadTree::Assembly without;
    for (int i = 0; i < mHierarchy.count(); ++i) {
        if (i >= at && i < end) continue;
        const HierarchyNode &n = mHierarchy.node(i);
        without.add(n.parent < 0 ? QString() : mHierarchy.node(n.parent).key, n.key, n.caption, n.tag);
    }
    mHierarchy = without.tree();
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::insertHierarchyNode(const QString &parentKey, int index, const QString &key,
                                       const QString &caption) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int parent = parentPosition(tree, parentKey);
    if (tree.contains(key)) notUnique(key);
    const int siblings = childCount(tree, parent);
    tree.insertLeaf(parent, index < 0 || index > siblings ? siblings : index, key, caption, QString());
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

bool ModelContext::putPlexInTrash(const QString &key) {
    const HierarchyTree &tree = hierarchy();
    const int top = tree.find(key);
    if (top < 0) return false;
    const HierarchyTree &bin = trash();
    const QString root = QStringLiteral("T1");
    // The plex as the trash can takes it: each node's key, its parent's, and
    // its name as its definition gives it (else its caption without its
    // priority groups).
    struct Taken {
        QString key, parent, name;
    };
    std::vector<Taken> plex;
    const int end = tree.node(top).end;
    plex.reserve(std::size_t(end - top));
    for (int i = top; i < end; ++i) {
        const HierarchyNode &n = tree.node(i);
        if (bin.contains(n.key)) notUnique(n.key);
        const NodeDefs *d = mcNodeDefs.Find(n.key);
        plex.push_back({n.key, i == top ? root : tree.node(n.parent).key,
                        d ? d->NodeName : strBas::fcnStripPriorityText(n.caption)});
    }
    auto tell = [this](const QString &added) { noteReshaped(*this, ModelChange::Trash, added); };
    if (makeTrashRoot(*this)) tell(root);
    if (!mTrash.contains(root)) notFound(root);
    for (const Taken &t : plex) {
        const int parent = mTrash.find(t.parent);
        mTrash.insertLeaf(parent, int(mTrash.node(parent).children.size()), t.key, t.name, QString());
    }
    tell(key);
    return true;
}

QString ModelContext::copyPlexIntoTrash(const QString &key) {
    const HierarchyTree &tree = hierarchy();
    const int top = tree.find(key);
    if (top < 0) return QString();
    const HierarchyTree &bin = trash();
    const QString root = QStringLiteral("T1");
    if (!bin.isEmpty() && !bin.contains(root)) notFound(root);
    // The plex breadth first, every node after its parent, so that the copy's
    // top takes the smallest number; each copy goes in as the last child of
    // its parent's copy, which keeps the order of the siblings.
    std::vector<int> byLevel;
    for (std::deque<int> queue{top}; !queue.empty(); queue.pop_front()) {
        byLevel.push_back(queue.front());
        for (int c : tree.node(queue.front()).children) queue.push_back(c);
    }
    // The new keys first, so that a model without a free number changes nothing:
    // the next number that no record and neither tree holds.
    QStringList copies;
    auto taken = [&](const QString &nid) {
        return mcNodeDefs.Exists(nid) || mcNodeinfo.Exists(nid) || tree.contains(nid) || bin.contains(nid) ||
               copies.contains(nid, Qt::CaseInsensitive);
    };
    int next = mNextNodeID;
    for (std::size_t i = 0; i < byLevel.size(); ++i) {
        for (;;) {
            if (next > MaxNodeNumber || next < 2)
                throw QvError(QvError::Generic, QStringLiteral("The model has no free node number left."));
            const QString nid = QStringLiteral("N") + QString::number(next);
            if (!taken(nid)) break;
            Globals::subWriteLog(QStringLiteral(" subCopyPlexToTrashcan: The fix was made to the mNextNodeID ") +
                                 QString::number(next));
            ++next;
        }
        copies << QStringLiteral("N") + QString::number(next);
        ++next;
    }
    // Each node's name as its definition gives it (else its caption without its priority groups).
    struct Copy {
        QString source, copy, name;
        int parent;   // the place in byLevel of the parent's copy, -1 for the top
    };
    std::vector<Copy> plex;
    plex.reserve(byLevel.size());
    for (std::size_t i = 0; i < byLevel.size(); ++i) {
        const HierarchyNode &n = tree.node(byLevel[i]);
        const NodeDefs *d = mcNodeDefs.Find(n.key);
        int parent = -1;
        if (i > 0) parent = int(std::find(byLevel.begin(), byLevel.end(), n.parent) - byLevel.begin());
        plex.push_back({n.key, copies[qsizetype(i)], d ? d->NodeName : strBas::fcnStripPriorityText(n.caption), parent});
    }

    const bool madeRoot = makeTrashRoot(*this);
    for (const Copy &c : plex) {
        const int under = mTrash.find(c.parent < 0 ? root : plex[std::size_t(c.parent)].copy);
        mTrash.insertLeaf(under, int(mTrash.node(under).children.size()), c.copy, c.name, QString());
        NodeDefs d;
        d.NID = c.copy;
        d.NodeName = c.name;
        if (const NodeDefs *s = mcNodeDefs.Find(c.source)) {
            d.ProtectedJudgments = s->ProtectedJudgments;
            d.StructuralAdjust = s->StructuralAdjust;
            d.EnforceMode = s->EnforceMode;
        }
        store().mcNodeDefs.Add(d, c.copy);
        NodeInfo i;
        if (const NodeInfo *s = mcNodeinfo.Find(c.source)) {
            i = *s;
            i.Dormant = false;   // the copy starts taking part
        }
        i.NID = c.copy;
        i.PID = Conv::CStr(mPID);
        i.gPriority = 0;
        i.Changed = true;
        store().mcNodeinfo.Add(i, c.copy);
    }
    mNextNodeID = next;
    // One change: a trash can made for the copy is reshaped whole.
    noteReshaped(*this, ModelChange::Trash, madeRoot ? root : copies.front());
    return copies.front();
}

void ModelContext::moveHierarchyPlex(const QString &key, const QString &parentKey, int index) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int at = tree.find(key);
    if (at < 0) notFound(key);
    const int parent = parentPosition(tree, parentKey);
    if (parent >= at && parent < tree.node(at).end)
        throw QvError(35614, QStringLiteral("This would introduce a cycle: a node cannot be moved below itself or one of "
                                            "its descendants"));
    const int siblings = childCount(tree, parent) - (tree.node(at).parent == parent ? 1 : 0);
    if (!tree.movePlex(at, parent, index < 0 ? siblings : index))
        throw QvError(35600, QStringLiteral("Index out of bounds: %1").arg(index));
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::copyPlexIntoHierarchy(const HierarchyTree &from, const QString &top, const QString &parentKey,
                                         int index) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int first = from.find(top);
    if (first < 0) notFound(top);
    const int parent = parentPosition(tree, parentKey);
    const int end = from.node(first).end;
    for (int i = first; i < end; ++i)
        if (tree.contains(from.node(i).key)) notUnique(from.node(i).key);
    const int siblings = childCount(tree, parent);
    if (index < 0 || index > siblings) index = siblings;
    // In pre-order each node's parent is in the tree before it, and its elder
    // siblings too: each goes in as its parent's last child.
    for (int i = first; i < end; ++i) {
        const HierarchyNode &n = from.node(i);
        const NodeDefs *d = mcNodeDefs.Find(n.key);
        const QString name = d ? d->NodeName : strBas::fcnStripPriorityText(n.caption);
        const int under = i == first ? parent : tree.find(from.node(n.parent).key);
        tree.insertLeaf(under, i == first ? index : childCount(tree, under), n.key, name, QString());
    }
    noteReshaped(*this, ModelChange::Hierarchy, top);
}

void ModelContext::removeTrashPlex(const QString &key) {
    (void)trash();
    const int at = mTrash.find(key);
    if (at < 0) notFound(key);
    mTrash.removePlex(at);
    noteReshaped(*this, ModelChange::Trash, key);
}

void ModelContext::sortHierarchyChildren(const QString &key, const QStringList &order) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int parent = parentPosition(tree, key);
    std::vector<int> positions;
    positions.reserve(std::size_t(order.size()));
    for (const QString &k : order) {
        const int at = tree.find(k);
        if (at < 0 || tree.node(at).parent != parent)
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Not a child of %1: %2").arg(key, k));
        positions.push_back(at);
    }
    if (!tree.reorderChildren(parent, positions))
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Not the children of %1").arg(key));
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::renameHierarchyNode(const QString &key, const QString &name, const QString &caption) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int at = tree.find(key);
    if (at < 0) notFound(key);
    if (NodeDefs *d = store().mcNodeDefs.Find(key)) d->NodeName = name;
    tree.setCaptionAndTag(at, caption, tree.node(at).tag);
    noteReshaped(*this, ModelChange::Hierarchy, key);
}
