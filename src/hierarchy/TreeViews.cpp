#include "hierarchy/TreeViews.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeNodes.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"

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

// The model's tree brought in step with the tree that shows it; false while
// no tree shows it (and the model's tree emptied when one did until now).
// rebuilds counts the times the tree is taken whole.
bool take(TreeViews::Copy &copy, HierarchyTree &model, TreeControl *tree, quint64 &rebuilds) {
    if (copy.tree != &model) {
        copy.tree = &model;
        copy.source = nullptr;
    }
    if (!tree) {
        if (copy.source) {
            copy.tree->clear();
            copy.source = nullptr;
        }
        return false;
    }
    if (copy.source == tree && copy.revision == tree->Revision()) return true;
    const TreeControl::ContentMark now = tree->ContentMarkNow();
    if (copy.source != tree || !takeChanges(*copy.tree, *tree, copy.mark)) {
        ++rebuilds;
        // Read from the items in one pass: a copy is taken whole after a
        // change of places the tree's record does not describe.
        struct Reader : TreeControl::ItemReader {
            HierarchyTree::Builder build;
            Reader(HierarchyTree &t, int n) : build(t, n) {}
            void item(const QString &key, const QString &text, const QString &tag, int parent) override {
                build.add(key, text, tag, parent);
            }
        } reader(*copy.tree, tree->NodeCount());
        tree->ReadItems(reader);
        reader.build.finish();
    }
    copy.source = tree;
    copy.revision = tree->Revision();
    copy.mark = now;
    return true;
}

// The model's tree and the tree that shows it hold the same again: what the
// tree recorded until now is the model's already.
void inStep(TreeViews::Copy &copy, TreeControl &tree) {
    copy.source = &tree;
    copy.revision = tree.Revision();
    copy.mark = tree.ContentMarkNow();
}

// Drawing the nodes of a large hierarchy takes seconds (300,000 after a
// conversion to an incomplete hierarchy): the running command's window is
// brought up and kept painting meanwhile.
ProgressWindow::EveryFewRows gNodesDrawn;

// The plex topped by key, as the model's tree holds it, drawn in the tree:
// breadth first, every node after its parent and its elder siblings, the top
// before its next sibling when it has one (else as its parent's last child).
void drawPlex(TreeControl &tree, const HierarchyTree &from, const QString &key) {
    const int top = from.find(key);
    if (top < 0) return;
    auto add = [&](int at, bool first) {
        const HierarchyNode &n = from.node(at);
        TreeNode t;
        const std::vector<int> &siblings = n.parent < 0 ? from.roots() : from.node(n.parent).children;
        const bool youngest = std::size_t(n.order) + 1 >= siblings.size();
        if (first && !youngest)
            t = tree.Nodes().Add(from.node(siblings[std::size_t(n.order) + 1]).key, tvwPrevious, n.key, n.caption);
        else if (n.parent < 0)
            t = tree.Nodes().Add(TreeNode(), tvwLast, n.key, n.caption);
        else
            t = tree.Nodes().Add(from.node(n.parent).key, tvwChild, n.key, n.caption);
        if (!n.tag.isEmpty()) t.setTag(n.tag);
        gNodesDrawn();
    };
    add(top, true);
    std::vector<int> level{top};
    while (!level.empty()) {
        std::vector<int> next;
        for (int at : level)
            for (int c : from.node(at).children) {
                add(c, false);
                next.push_back(c);
            }
        level.swap(next);
    }
}

// The children of a node of the tree (the top-level nodes for a null one) in
// the order of keys, each of which the tree holds: each re-parenting puts a
// node first, so from the last to the first gives the order.
void orderChildren(TreeControl &tree, const TreeNode &parent, const QStringList &keys) {
    QStringList now;
    if (parent.isNull()) {
        for (TreeNode t = tree.NodeCount() ? tree.Nodes(1).Root().FirstSibling() : TreeNode(); !t.isNull(); t = t.Next())
            now << t.Key();
    } else {
        for (const TreeNode &c : parent.ChildNodes()) now << c.Key();
    }
    if (now.size() == keys.size() &&
        std::equal(now.begin(), now.end(), keys.begin(),
                   [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }))
        return;
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) tree.Nodes(*k).setParent(parent);
}

QStringList keysOf(const HierarchyTree &from, const std::vector<int> &positions) {
    QStringList keys;
    keys.reserve(qsizetype(positions.size()));
    for (int p : positions) keys << from.node(p).key;
    return keys;
}

// The node at a position, which the tree shows, made as the model's tree
// holds it: its caption and tag, its children added, removed, brought from
// elsewhere and put in order. A child the tree did not show is drawn with its
// plex; below the others the tree is left as it is unless whole is set.
void redrawNode(TreeControl &tree, const HierarchyTree &from, int at, bool whole) {
    const HierarchyNode &n = from.node(at);
    TreeNode node = tree.Nodes(n.key);
    if (node.Text() != n.caption) node.setText(n.caption);
    if (node.Tag().toString() != n.tag) node.setTag(n.tag);
    for (const TreeNode &c : node.ChildNodes())
        if (!from.contains(c.Key())) tree.Nodes().Remove(c);
    std::vector<int> added;
    for (int c : n.children) {
        const HierarchyNode &child = from.node(c);
        if (!tree.Nodes().Exists(child.key)) {
            tree.Nodes().Add(node, tvwChild, child.key, child.caption);
            added.push_back(c);
            gNodesDrawn();
        } else if (tree.Nodes(child.key).Parent().Key().compare(n.key, Qt::CaseInsensitive) != 0) {
            tree.Nodes(child.key).setParent(node);
        }
    }
    orderChildren(tree, node, keysOf(from, n.children));
    for (int c : n.children)
        if (whole || std::find(added.begin(), added.end(), c) != added.end()) redrawNode(tree, from, c, true);
}

// The node keyed key drawn as the model's tree now holds it: removed with its
// plex when the model's tree holds it no longer, drawn with its plex when the
// tree did not show it, else brought to its place with its caption and its
// children renewed (the model's operations change no more than that of a
// node the tree shows).
void redrawPlex(TreeControl &tree, const HierarchyTree &from, const QString &key) {
    const int at = from.find(key);
    const bool shown = tree.Nodes().Exists(key);
    if (at < 0) {
        if (shown) tree.Nodes().Remove(key);
        return;
    }
    if (!shown) {
        drawPlex(tree, from, key);
        return;
    }
    const HierarchyNode &n = from.node(at);
    const TreeNode parent = n.parent < 0 ? TreeNode() : tree.Nodes(from.node(n.parent).key);
    TreeNode node = tree.Nodes(key);
    if (TreeSupport::keyOf(node.Parent()).compare(TreeSupport::keyOf(parent), Qt::CaseInsensitive) != 0)
        node.setParent(parent);
    orderChildren(tree, parent, keysOf(from, n.parent < 0 ? from.roots() : from.node(n.parent).children));
    redrawNode(tree, from, at, false);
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
        gNodesDrawn();
    }
    if (copy.tree != &nodes) *copy.tree = nodes;
    inStep(copy, tree);
}

} // namespace

TreeViews::TreeViews(ModelContext &m) : m(m), mListener(std::make_unique<QObject>()) {
    mHierarchy.tree = &m.mHierarchy;
    mTrash.tree = &m.mTrash;
    // Connected directly, not through a ChangeFollower: a command looks up in the tree the node it has just made.
    QObject::connect(&m.changes(), &ModelChanges::changed, mListener.get(),
                     [this](const ModelChange &change) { modelChanged(change); });
}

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

bool TreeViews::takeShownHierarchy(HierarchyTree &hierarchy) {
    return take(mHierarchy, hierarchy, mTv, m.mHierarchyRebuilds);
}

bool TreeViews::takeShownTrash(HierarchyTree &trash) {
    quint64 rebuilds = 0;
    return take(mTrash, trash, mTvTrash, rebuilds);
}

void TreeViews::modelChanged(const ModelChange &change) {
    if (change.kind != ModelChange::Nodes || change.tree == ModelChange::NoTree || change.id.isEmpty()) return;
    const bool ofHierarchy = change.tree == ModelChange::Hierarchy;
    // The copy of the hierarchy beside the data grid is made again when its
    // tab is next entered (after any edit of the trees, as the commands have
    // always had it).
    m.mTVchanged = true;
    Copy &copy = ofHierarchy ? mHierarchy : mTrash;
    TreeControl *tree = ofHierarchy ? mTv : mTvTrash;
    if (!tree || !copy.tree) return;
    // The model brought its tree in step before it changed it; a tree that
    // changed since is taken whole when the model next reads it. A listener
    // does not throw: what cannot be drawn is taken whole from the model.
    const bool wasInStep = copy.source == tree && copy.revision == tree->Revision();
    try {
        redrawPlex(*tree, *copy.tree, change.id);
    } catch (const QvError &) {
        // The tree no longer matched the model's around the plex; the model's tree is the truth.
        fill(copy, *tree, *copy.tree);
        return;
    }
    if (wasInStep) inStep(copy, *tree);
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
    // The model has emptied its trees already.
    if (mTv) {
        mTv->Nodes().Clear();
        inStep(mHierarchy, *mTv);
    }
    if (mTvTrash) {
        mTvTrash->Nodes().Clear();
        inStep(mTrash, *mTvTrash);
    }
}

bool TreeViews::addNode(const QString &parentKey, const QString &key, const QString &text) {
    if (!mTv) return false;
    LoadTree::AddNode(*mTv, parentKey, key, text);
    return true;
}

void TreeViews::selectFirst() {
    if (mTv && mTv->Nodes().Count() > 0) mTv->setSelectedItem(mTv->Nodes(1));
}

QString TreeViews::selectedNodeKey() { return TreeSupport::keyOf(TreeSupport::selectedNode(m)); }

void TreeViews::setHierarchyVisible(bool visible) {
    if (mTv) mTv->setVisible(visible);
}
