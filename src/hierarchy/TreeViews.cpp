#include "hierarchy/TreeViews.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeNodes.h"
#include "model/ModelContext.h"

#include <memory>

namespace {

// Takes over the captions and tags changed since the mark; false when the
// tree cannot say which changed, or one of them is not in the copy.
bool takeCaptionChanges(HierarchyTree &copy, const TreeControl &tree, const TreeControl::ContentMark &mark) {
    std::vector<TreeNode> changed;
    if (!tree.ContentChangesSince(mark, changed)) return false;
    for (const TreeNode &n : changed) {
        const int at = copy.find(n.Key());
        if (at < 0) return false;
        copy.setCaptionAndTag(at, n.Text(), n.Tag().toString());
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
    if (copy.source != tree || !takeCaptionChanges(copy.tree, *tree, copy.mark)) {
        ++rebuilds;
        // Read from the items in one pass: a copy is taken whole after every
        // change of places, before the first recalculation that follows.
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

void TreeViews::install(ModelContext &m) { m.mHierarchyViews = std::make_unique<TreeViews>(m); }

const HierarchyTree *TreeViews::shownHierarchy() { return take(mHierarchy, m.mtv, m.mHierarchyRebuilds); }

const HierarchyTree *TreeViews::shownTrash() {
    quint64 rebuilds = 0;
    return take(mTrash, m.mtvTrash, rebuilds);
}

bool TreeViews::showHierarchy(const HierarchyTree &tree) {
    if (!m.mtv) return false;
    fill(mHierarchy, *m.mtv, tree);
    return true;
}

bool TreeViews::showTrash(const HierarchyTree &trash) {
    if (!m.mtvTrash) return false;
    // Its window shows it again when it opens with nodes in it.
    m.mtvTrash->setVisible(false);
    fill(mTrash, *m.mtvTrash, trash);
    return true;
}

void TreeViews::clearShown() {
    if (m.mtv) m.mtv->Nodes().Clear();
    if (m.mtvTrash) m.mtvTrash->Nodes().Clear();
}

bool TreeViews::addNode(const QString &parentKey, const QString &key, const QString &text) {
    if (!m.mtv) return false;
    LoadTree::AddNode(*m.mtv, parentKey, key, text);
    return true;
}

bool TreeViews::removeNode(const QString &key) {
    if (!m.mtv) return false;
    m.mtv->Nodes().Remove(key);
    return true;
}

void TreeViews::selectFirst() {
    if (m.mtv && m.mtv->Nodes().Count() > 0) m.mtv->setSelectedItem(m.mtv->Nodes(1));
}

QString TreeViews::selectedNodeKey() { return TreeSupport::keyOf(TreeSupport::selectedNode(m)); }

void TreeViews::setHierarchyVisible(bool visible) {
    if (m.mtv) m.mtv->setVisible(visible);
}
