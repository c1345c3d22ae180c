// Moving and copying plexes in the hierarchy. A move changes only the tree
// (every NID and record stays) and recalculates the two clusters that lost
// and gained a child. A copy goes through the trash can: the plex is copied
// there under new NIDs with copies of its records, rebuilt below the target,
// and taken out of the trash again. The moves, the rebuild and the sorts are
// the model's operations on its hierarchy (ModelContext::moveHierarchyPlex,
// copyPlexIntoHierarchy, removeTrashPlex, sortHierarchyChildren); the trees
// redraw from the model's change signal.
//
// QVCMoveCopyNodeOrPlexOrDescentants is the entry of the automation and of
// sorting; it takes the revert copy a copy needs (the copy writes documents
// and participants' rows into the model at once). A caller that has taken its
// own revert copy (a drop on the tree) sets the drag flags and calls
// subMoveCopyByDragFlags.
//
// Sorting a cluster, by local priority (highest first, ties in their order)
// or by caption, moves its children too. The tree's order is the model's
// stored order, so a sort changes the order the save writes and nothing else.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/TreeSupport.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>
#include <QScopeGuard>
#include "hierarchy/ModelNodes.h"
#include "platform/db/Connection.h"

using namespace TreeSupport;

namespace {

int currentTab(HierarchyHost &w) { return w.Tab1() ? w.Tab1()->CurrTab() : 0; }

void recalculate(ModelContext &m, HierarchyHost &w, const TreeNode &node) {
    if (node.isNull()) return;
    Nodes::CalculateWRT(m, node, w.shownComparison());
    if (m.mNextPersonID != 1) w.CalculateWRTForAllPlayers(node, false);
    w.setStatusBarCaption(QString());
}

// After a move, made or refused: the drag is over. The model's move noted
// its change (none for a move refused or to where the plex is); the tree's
// captions and the priorities follow it once the command is done.
void showMoved(HierarchyHost &w) { w.setTreeDragStarted(false); }

// Moves the plex in the model, telling the user when the model refuses (a
// target inside the plex); true when it moved.
bool moveInModel(ModelContext &m, HierarchyHost &w, const QString &key, const QString &parentKey, int index) {
    try {
        m.moveHierarchyPlex(key, parentKey, index);
        return true;
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), w.promptParent());
        return false;
    }
}

// The place right after a sibling among its parent's children, counted
// without the plex that goes there.
int placeAfter(ModelContext &m, const QString &parentKey, const QString &sibling, const QString &moved) {
    QStringList children = m.hierarchy().childKeys(parentKey);
    children.removeIf([&](const QString &k) { return k.compare(moved, Qt::CaseInsensitive) == 0; });
    for (int i = 0; i < children.size(); ++i)
        if (children[i].compare(sibling, Qt::CaseInsensitive) == 0) return i + 1;
    return -1;
}

void moveAsChild(ModelContext &m, HierarchyHost &w, const TreeNode &from, const TreeNode &to) {
    if (from.isNull() || to.isNull() || from.Key() == to.Key()) return;
    const TreeNode oldParent = from.Parent();
    // The plex goes first among the target's children.
    if (moveInModel(m, w, from.Key(), to.Key(), 0)) {
        // A node moved to the front of its own cluster changes no priority.
        if (keyOf(oldParent) != to.Key()) {
            recalculate(m, w, to);
            recalculate(m, w, oldParent);
        }
    }
    showMoved(w);
    TreeViews::mtv(m)->setSelectedItem(from);
    // The data grid follows the move itself, once the command is done; its
    // column goes with the node selected.
    if (currentTab(w) == 8) w.setFlxDataColFromTreeviewPosition();
    if (currentTab(w) == 0) Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(TreeViews::mtv(m)); });
}

void moveAsNextSibling(ModelContext &m, HierarchyHost &w, const TreeNode &from, const TreeNode &to) {
    if (from.isNull() || to.isNull() || from.Key() == to.Key() || to.Key() == QLatin1String("N1")) return;
    const TreeNode newParent = to.Parent();
    if (newParent.isNull()) return;
    const TreeNode oldParent = from.Parent();
    const TreeNode selected = selectedNode(TreeViews::mtv(m));
    // The siblings as they were, the plex right after the target.
    if (moveInModel(m, w, from.Key(), newParent.Key(), placeAfter(m, newParent.Key(), to.Key(), from.Key()))) {
        if (!selected.isNull() && selected.Exists()) TreeViews::mtv(m)->setSelectedItem(selected);
        if (keyOf(oldParent) != newParent.Key()) {
            recalculate(m, w, newParent);
            recalculate(m, w, oldParent);
        }
    }
    showMoved(w);
    if (currentTab(w) == 0) Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(TreeViews::mtv(m)); });
}

void copyBelow(HierarchyCommands &c, HierarchyHost &w, const TreeNode &from, const TreeNode &to, bool withoutRoot) {
    TreeNode created;
    c.subCopyPlexToTrashcan(from, created);
    if (created.isNull()) return;   // refused
    if (to.isNull()) {
        w.setTreeDragStarted(false);   // no target: the copy stays in the trash
        return;
    }

    c.subRebuildPlexFromTrash(created, to, withoutRoot);
}

} // namespace

void HierarchyCommands::QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation) {
    w.setDragMoveBelow(Operation == MoveAsNextSibling);
    w.setDragCopy(Operation == CopyAsChild || Operation == CopyDescendants);
    w.setDragCopyWithoutRoot(Operation == CopyDescendants);
    const auto reset = qScopeGuard([this] {
        w.setDragCopy(false);
        w.setDragMoveBelow(false);
        w.setDragCopyWithoutRoot(false);
    });
    if (w.mDragCopy() && !fromNode.isNull()) {
        const QString description = QStringLiteral("Before Dragcopy of ") + fromNode.Text() + QStringLiteral(" on ") +
                                    (toNode.isNull() ? QString() : toNode.Text());
        if (!fcnRevertCopyFirst(description)) return;
    }
    subMoveCopyByDragFlags(fromNode, toNode);
}

void HierarchyCommands::subMoveCopyByDragFlags(const TreeNode &fromNode, const TreeNode &toNode) {
    const auto reset = qScopeGuard([this] {
        w.setDragCopy(false);
        w.setDragMoveBelow(false);
        w.setDragCopyWithoutRoot(false);
    });
    if (!mtv) return;
    if (w.mDragCopy()) copyBelow(*this, w, fromNode, toNode, w.mDragCopyWithoutRoot());
    else if (w.mDragMoveBelow()) moveAsNextSibling(m, w, fromNode, toNode);
    else moveAsChild(m, w, fromNode, toNode);
}

void HierarchyCommands::subRebuildPlexFromTrash(const TreeNode &trashRoot, const TreeNode &toNode, bool withoutRoot) {
    if (trashRoot.isNull() || toNode.isNull() || !mtv) return;
    TreeControl *trash = fcnTrashTree();
    const HierarchyTree &bin = m.trash();
    const QString rootKey = trashRoot.Key();
    // The plexes brought over: the root's, or each of its children's. The
    // first goes first among the target's children, the others after its last.
    const QStringList tops = withoutRoot ? bin.childKeys(rootKey) : QStringList{rootKey};
    for (int i = 0; i < tops.size(); ++i) {
        m.copyPlexIntoHierarchy(bin, tops[i], toNode.Key(), i == 0 ? 0 : -1);
        // The cluster below the first copy is complete in the trash already.
        if (i == 0) recalculate(m, w, withoutRoot ? trashRoot.tree()->Nodes(tops[i]) : trashRoot);
    }
    w.setDragCopyWithoutRoot(false);

    m.removeTrashPlex(rootKey);
    if (trash->NodeCount() <= 1) {   // nothing below the root is left
        TrashCanIconOff();
        w.setToolVisible(QStringLiteral("ID_EditEmptyTrash"), false);
    }
    Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(mtv); });
    if (w.lblTreeviewLeftHeader()) w.lblTreeviewLeftHeader()->clear();
    recalculate(m, w, toNode);
    w.setTreeDragStarted(false);
    Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(mtv); });
}

// ---- sorting a cluster ----

void HierarchyCommands::mnuEditSortClusterByPriority(const TreeNode &cluster) {
    if (cluster.isNull() || !mtv) return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before sorting cluster: ") + cluster.Text() + QStringLiteral(" by priority")))
        return;
    const TreeNode noted = selectedNode(mtv);
    const QList<TreeNode> children = childrenOf(cluster);
    if (!children.isEmpty()) {
        std::vector<double> p(size_t(children.size()) + 1, 0.0);
        std::vector<QString> keys(size_t(children.size()) + 1);
        for (int i = 0; i < children.size(); ++i) {
            keys[size_t(i) + 1] = children[i].Key();
            // A child without a record of the participant shown counts as priority 0.
            if (const NodeInfo *r = m.mcNodeinfo.Find(keys[size_t(i) + 1])) p[size_t(i) + 1] = r->Lpriority;
        }
        Globals::subSortWithIndex(p, keys);   // keys now by descending priority, ties in their order
        m.sortHierarchyChildren(cluster.Key(), QStringList(keys.begin() + 1, keys.end()));
        // As a move of each child to the front would: the highest, moved
        // last, is the one the data grid and the tree's focus follow. A
        // cluster in that order already changes nothing and stays saved.
        showMoved(w);
        const TreeNode highest = mtv->Nodes(keys[1]);
        mtv->setSelectedItem(highest);
        // The data grid follows the sort itself, once the command is done.
        if (currentTab(w) == 8) w.setFlxDataColFromTreeviewPosition();
        if (currentTab(w) == 0) Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(mtv); });
    }
    if (!noted.isNull() && noted.Exists()) mtv->setSelectedItem(noted);
}

void HierarchyCommands::mnuEditSortClusterByName_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before Sorting at: ") + sel.Text())) return;
    // One sort, ascending by caption without regard to case, ties in their
    // order: children added later are appended, not sorted in.
    const HierarchyTree &tree = m.hierarchy();
    QStringList order = tree.childKeys(sel.Key());
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
        return QString::compare(tree.byKey(a)->caption, tree.byKey(b)->caption, Qt::CaseInsensitive) < 0;
    });
    m.sortHierarchyChildren(sel.Key(), order);
    Guards::Quietly("mnuEditSortClusterByName_Click", [&] { focusTree(mtv); });
}

void HierarchyCommands::QVCSortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key) { Globals::subSortWithIndex(p, Key); }
