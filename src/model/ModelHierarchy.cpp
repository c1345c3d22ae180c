// The hierarchy and the trash can as plain data: the trees that show them
// when the model has views (model/HierarchyViews.h), else the model's own.
#include "model/ModelContext.h"
#include "model/LoadTree.h"
#include "platform/QvError.h"

const HierarchyTree &ModelContext::hierarchy() {
    if (mHierarchyViews)
        if (const HierarchyTree *shown = mHierarchyViews->shownHierarchy()) return *shown;
    if (mHierarchyAdded) takeAddedNodes();
    return mHierarchy;
}

void ModelContext::takeAddedNodes() {
    if (!mHierarchyAdded) return;
    mHierarchy = mHierarchyAdded->tree();
    mHierarchyAdded.reset();
}

const HierarchyTree &ModelContext::trash() {
    if (mHierarchyViews)
        if (const HierarchyTree *shown = mHierarchyViews->shownTrash()) return *shown;
    return mTrash;
}

QString ModelContext::selectedNodeKey() {
    // The plain tree holds no selection: without a tree that shows the
    // hierarchy no node is selected.
    return mHierarchyViews ? mHierarchyViews->selectedNodeKey() : QString();
}

bool ModelContext::holdsHierarchy() {
    if (mHierarchyViews && mHierarchyViews->shownHierarchy()) return true;
    takeAddedNodes();
    return !mHierarchy.isEmpty();
}

void ModelContext::setHierarchyTrees(HierarchyTree hierarchy, HierarchyTree trash) {
    mHierarchyAdded.reset();
    if (mHierarchyViews && mHierarchyViews->showHierarchy(hierarchy)) mHierarchy.clear();
    else mHierarchy = std::move(hierarchy);
    if (mHierarchyViews && mHierarchyViews->showTrash(trash)) mTrash.clear();
    else mTrash = std::move(trash);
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
    if (mHierarchyViews && mHierarchyViews->removeNode(key)) return;
    takeAddedNodes();
    const int at = mHierarchy.find(key);
    // The tree view's number and message for a key it does not hold.
    if (at < 0) throw QvError(35601, QStringLiteral("Element not found: %1").arg(key));
    const int end = mHierarchy.node(at).end;
    LoadTree::Assembly without;
    for (int i = 0; i < mHierarchy.count(); ++i) {
        if (i >= at && i < end) continue;
        const HierarchyNode &n = mHierarchy.node(i);
        without.add(n.parent < 0 ? QString() : mHierarchy.node(n.parent).key, n.key, n.caption, n.tag);
    }
    mHierarchy = without.tree();
}
