#include "hierarchy/TreeViews.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeNodes.h"
#include "model/ModelContext.h"

#include <algorithm>
#include <memory>

namespace {

// Takes over the changes since the mark, node by node: captions and tags in
// place, nodes added and removed where they were; false when the tree cannot
// say what changed, or a change does not fit the copy. A node put in or taken
// out amid the copy moves the nodes after it, so many of them (a paste, a
// copied plex) are taken faster with the whole tree.
bool takeChanges(HierarchyTree &copy, const TreeControl &tree, const TreeControl::ContentMark &mark) {
    constexpr int kMostPlaces = 16;
    std::vector<TreeControl::Change> changes;
    if (!tree.ChangesSince(mark, changes)) return false;
    const auto places = std::count_if(changes.begin(), changes.end(),
                                      [](const TreeControl::Change &c) { return c.kind != TreeControl::Change::Content; });
    if (places > kMostPlaces) return false;
    for (const TreeControl::Change &c : changes) {
        switch (c.kind) {
        case TreeControl::Change::Content: {
            // A node removed since leaves with its removal, further on.
            if (!c.node.Exists()) break;
            const int at = copy.find(c.node.Key());
            if (at < 0) return false;
            copy.setCaptionAndTag(at, c.node.Text(), c.node.Tag().toString());
            break;
        }
        case TreeControl::Change::Added: {
            const int parent = c.parentKey.isEmpty() ? -1 : copy.find(c.parentKey);
            if (!c.parentKey.isEmpty() && parent < 0) return false;
            const bool there = c.node.Exists();
            if (!copy.insertLeaf(parent, c.index, c.key, there ? c.node.Text() : QString(),
                                 there ? c.node.Tag().toString() : QString()))
                return false;
            break;
        }
        case TreeControl::Change::Removed: {
            const int at = copy.find(c.key);
            if (at < 0) return false;
            copy.removePlex(at);
            break;
        }
        }
    }
    return true;
}

// The copy brought up to date with the tree; null while there is no tree.
// rebuilds counts the times the tree is taken whole.
const HierarchyTree *take(TreeViews::Copy &copy, TreeControl *tree, quint64 &rebuilds) {
    if (!tree) {
        if (copy.source) {
            copy.tree.clear();
            copy.source = nullptr;
        }
        return nullptr;
    }
    if (copy.source == tree && copy.revision == tree->Revision()) return &copy.tree;
    const TreeControl::ContentMark now = tree->ContentMarkNow();
    if (copy.source != tree || !takeChanges(copy.tree, *tree, copy.mark)) {
        ++rebuilds;
        // Read from the items in one pass: a copy is taken whole after a
        // change of places the tree's record does not describe.
        struct Reader : TreeControl::ItemReader {
            HierarchyTree::Builder build;
            Reader(HierarchyTree &t, int n) : build(t, n) {}
            void item(const QString &key, const QString &text, const QString &tag, int parent) override {
                build.add(key, text, tag, parent);
            }
        } reader(copy.tree, tree->NodeCount());
        tree->ReadItems(reader);
        reader.build.finish();
    }
    copy.source = tree;
    copy.revision = tree->Revision();
    copy.mark = now;
    return &copy.tree;
}

// The tree's nodes replaced by the plain tree's; the copy then holds them as shown.
void fill(TreeViews::Copy &copy, TreeControl &tree, const HierarchyTree &nodes) {
    tree.Nodes().Clear();
    std::vector<TreeNode> added;
    added.reserve(std::size_t(nodes.count()));
    for (const HierarchyNode &n : nodes.nodes()) {
        TreeNode t = n.parent < 0 ? tree.Nodes().Add(TreeNode(), tvwLast, n.key, n.caption)
                                  : tree.Nodes().Add(added[std::size_t(n.parent)], tvwChild, n.key, n.caption);
        if (!n.tag.isEmpty()) t.setTag(n.tag);
        added.push_back(t);
    }
    copy.tree = nodes;
    copy.source = &tree;
    copy.revision = tree.Revision();
    copy.mark = tree.ContentMarkNow();
}

} // namespace

void TreeViews::install(ModelContext &m) { (void)of(m); }

TreeControl *TreeViews::mtv(const ModelContext &m) {
    const auto *views = dynamic_cast<const TreeViews *>(m.mHierarchyViews.get());
    return views ? views->mTv : nullptr;
}

TreeControl *TreeViews::mtvTrash(const ModelContext &m) {
    const auto *views = dynamic_cast<const TreeViews *>(m.mHierarchyViews.get());
    return views ? views->mTvTrash : nullptr;
}

TreeViews &TreeViews::of(ModelContext &m) {
    if (auto *views = dynamic_cast<TreeViews *>(m.mHierarchyViews.get())) return *views;
    auto views = std::make_unique<TreeViews>(m);
    TreeViews &made = *views;
    m.mHierarchyViews = std::move(views);
    return made;
}

const HierarchyTree *TreeViews::shownHierarchy() { return take(mHierarchy, mTv, m.mHierarchyRebuilds); }

const HierarchyTree *TreeViews::shownTrash() {
    quint64 rebuilds = 0;
    return take(mTrash, mTvTrash, rebuilds);
}

bool TreeViews::showHierarchy(const HierarchyTree &tree) {
    if (!mTv) return false;
    fill(mHierarchy, *mTv, tree);
    return true;
}

bool TreeViews::showTrash(const HierarchyTree &trash) {
    if (!mTvTrash) return false;
    // Its window shows it again when it opens with nodes in it.
    mTvTrash->setVisible(false);
    fill(mTrash, *mTvTrash, trash);
    return true;
}

void TreeViews::clearShown() {
    if (mTv) mTv->Nodes().Clear();
    if (mTvTrash) mTvTrash->Nodes().Clear();
}

bool TreeViews::addNode(const QString &parentKey, const QString &key, const QString &text) {
    if (!mTv) return false;
    LoadTree::AddNode(*mTv, parentKey, key, text);
    return true;
}

bool TreeViews::removeNode(const QString &key) {
    if (!mTv) return false;
    mTv->Nodes().Remove(key);
    return true;
}

void TreeViews::selectFirst() {
    if (mTv && mTv->Nodes().Count() > 0) mTv->setSelectedItem(mTv->Nodes(1));
}

QString TreeViews::selectedNodeKey() { return TreeSupport::keyOf(TreeSupport::selectedNode(m)); }

void TreeViews::setHierarchyVisible(bool visible) {
    if (mTv) mTv->setVisible(visible);
}
