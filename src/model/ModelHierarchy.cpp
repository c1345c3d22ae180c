// The hierarchy and the trash can as plain data, and the model's operations
// on them. The model's trees are the truth: the views (model/HierarchyViews.h)
// hand in what the user edited on the trees that show them before the model
// is read, and redraw what a model operation changed.
#include "model/ModelContext.h"
#include "common/strBas.h"
#include "model/LoadTree.h"
#include "platform/QvError.h"

#include <vector>

namespace {

// The tree view's numbers and messages for a key it does not hold and for one it holds already.
[[noreturn]] void notFound(const QString &key) {
    throw QvError(35601, QStringLiteral("Element not found: %1").arg(key));
}
[[noreturn]] void notUnique(const QString &key) {
    throw QvError(35602, QStringLiteral("Key is not unique in collection: %1").arg(key));
}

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
        mHierarchyViews->hierarchyChanged({HierarchyChange::Part::Hierarchy, HierarchyChange::Kind::Removed, key});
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
}

void ModelContext::insertHierarchyNode(const QString &parentKey, int index, const QString &key,
                                       const QString &caption) {
    const bool shown = mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy);
    if (!shown) takeAddedNodes();
    const int parent = parentKey.isEmpty() ? -1 : mHierarchy.find(parentKey);
    if (!parentKey.isEmpty() && parent < 0) notFound(parentKey);
    if (mHierarchy.contains(key)) notUnique(key);
    const int siblings = int(parent < 0 ? mHierarchy.roots().size() : mHierarchy.node(parent).children.size());
    mHierarchy.insertLeaf(parent, index < 0 || index > siblings ? siblings : index, key, caption, QString());
    if (shown) mHierarchyViews->hierarchyChanged({HierarchyChange::Part::Hierarchy, HierarchyChange::Kind::Added, key});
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
    auto tell = [this](const QString &added) {
        if (mHierarchyViews)
            mHierarchyViews->hierarchyChanged({HierarchyChange::Part::Trash, HierarchyChange::Kind::Added, added});
    };
    if (mTrash.isEmpty()) {
        const QString caption = QStringLiteral("Trash Can");
        mTrash.insertLeaf(-1, 0, root, caption, QString());
        if (!mcNodeDefs.Exists(root)) {
            NodeDefs d;
            d.NID = root;
            d.NodeName = strBas::fcnStripPriorityText(caption);
            mcNodeDefs.Add(d, d.NID);
        }
        tell(root);
    }
    if (!mTrash.contains(root)) notFound(root);
    for (const Taken &t : plex) {
        const int parent = mTrash.find(t.parent);
        mTrash.insertLeaf(parent, int(mTrash.node(parent).children.size()), t.key, t.name, QString());
    }
    tell(key);
    return true;
}
