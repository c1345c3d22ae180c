// Moving and copying plexes in the hierarchy. A move changes only the tree
// (every NID and record stays) and recalculates the two clusters that lost
// and gained a child. A copy goes through the trash can: the plex is copied
// there under new NIDs with copies of its records, rebuilt below the target,
// and taken out of the trash again.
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

using namespace TreeSupport;

namespace {

int currentTab(HierarchyHost &w) { return w.Tab1() ? w.Tab1()->CurrTab() : 0; }

void recalculate(ModelContext &m, HierarchyHost &w, const TreeNode &node) {
    if (node.isNull()) return;
    Nodes::CalculateWRT(m, node);
    if (m.mNextPersonID != 1) w.CalculateWRTForAllPlayers(node, false);
    w.setStatusBarCaption(QString());
}

// After a move, made or refused: the drag is over, the tree and the
// priorities shown are drawn again and the model counts as changed.
void showMoved(ModelContext &m, HierarchyHost &w) {
    w.setTreeDragStarted(false);
    w.subTVrefresh();
    w.updatePriorityTxts(selectedNode(TreeViews::mtv(m)));
    m.setModelChangedFlags();
}

// Re-parents, telling the user when the tree refuses; true when it moved.
bool reparent(HierarchyHost &w, TreeNode node, const TreeNode &parent) {
    try {
        node.setParent(parent);
        return true;
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), w.promptParent());
        return false;
    }
}

void moveAsChild(ModelContext &m, HierarchyHost &w, const TreeNode &from, const TreeNode &to) {
    if (from.isNull() || to.isNull() || from.Key() == to.Key()) return;
    const TreeNode oldParent = from.Parent();
    if (reparent(w, from, to)) {
        w.subMarkStructureChanged();
        // A node moved to the front of its own cluster changes no priority.
        if (keyOf(oldParent) != to.Key()) {
            recalculate(m, w, to);
            recalculate(m, w, oldParent);
        }
    }
    showMoved(m, w);
    TreeViews::mtv(m)->setSelectedItem(from);
    if (currentTab(w) == 8) {
        w.setFlxDataColFromTreeviewPosition();
        w.subSwitchInAltDataGrid();
    }
    if (currentTab(w) == 0) Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(TreeViews::mtv(m)); });
}

void moveAsNextSibling(ModelContext &m, HierarchyHost &w, const TreeNode &from, const TreeNode &to) {
    if (from.isNull() || to.isNull() || from.Key() == to.Key() || to.Key() == QLatin1String("N1")) return;
    const TreeNode newParent = to.Parent();
    if (newParent.isNull()) return;
    const TreeNode oldParent = from.Parent();
    const TreeNode selected = selectedNode(TreeViews::mtv(m));
    if (reparent(w, from, newParent)) {
        // The order wanted: the siblings as they were, the plex right after the target.
        QList<TreeNode> order;
        for (const TreeNode &c : childrenOf(newParent)) {
            if (c == from) continue;
            order << c;
            if (c == to) order << from;
        }
        // Each re-parenting puts a node first: from the last to the first gives the order.
        for (int i = int(order.size()) - 1; i >= 0; --i) order[i].setParent(newParent);
        if (!selected.isNull() && selected.Exists()) TreeViews::mtv(m)->setSelectedItem(selected);
        w.subMarkStructureChanged();
        if (keyOf(oldParent) != newParent.Key()) {
            recalculate(m, w, newParent);
            recalculate(m, w, oldParent);
        }
    }
    showMoved(m, w);
    if (currentTab(w) == 0) Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(TreeViews::mtv(m)); });
}

void copyBelow(HierarchyHost &w, const TreeNode &from, const TreeNode &to, bool withoutRoot) {
    TreeNode created;
    w.subCopyPlexToTrashcan(from, created);
    if (created.isNull()) return;   // refused
    if (to.isNull()) {
        w.setTreeDragStarted(false);   // no target: the copy stays in the trash
        return;
    }

    w.subRebuildPlexFromTrash(created, to, withoutRoot);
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
        if (!w.fcnRevertCopyFirst(description)) return;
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
    if (w.mDragCopy()) copyBelow(w, fromNode, toNode, w.mDragCopyWithoutRoot());
    else if (w.mDragMoveBelow()) moveAsNextSibling(m, w, fromNode, toNode);
    else moveAsChild(m, w, fromNode, toNode);
}

void HierarchyCommands::subRebuildPlexFromTrash(const TreeNode &trashRoot, const TreeNode &toNode, bool withoutRoot) {
    if (trashRoot.isNull() || toNode.isNull() || !mtv) return;
    KeyedCollection<TreeNode> copy;
    int levels = 0;
    Nodes::TraverseByLevel(m, trashRoot, levels, &copy, nullptr);
    const QString rootKey = trashRoot.Key();
    bool first = true;
    for (int i = withoutRoot ? 2 : 1; i <= copy.Count(); ++i) {
        const TreeNode t = copy.Item(i);
        const QString key = t.Key();
        const QString name = w.nameOf(key, t.Text());
        if (first) {
            TreeNode added = mtv->Nodes().Add(TreeNode(), tvwLast, key, name);
            added.setParent(toNode);
            // The cluster below the first copy is complete in the trash already.
            recalculate(m, w, t);
            first = false;
            continue;
        }
        const QString parentKey = t.Parent().Key();
        if (withoutRoot && parentKey == rootKey) mtv->Nodes().Add(toNode, tvwChild, key, name);
        else mtv->Nodes().Add(parentKey, tvwChild, key, name);
    }
    w.setDragCopyWithoutRoot(false);
    m.mTVchanged = true;

    TreeControl *trash = w.fcnTrashTree();
    trash->Nodes().Remove(trashRoot);
    if (trash->NodeCount() <= 1) {   // nothing below the root is left
        w.TrashCanIconOff();
        w.setToolVisible(QStringLiteral("ID_EditEmptyTrash"), false);
    }
    Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(mtv); });
    if (w.lblTreeviewLeftHeader()) w.lblTreeviewLeftHeader()->clear();
    w.subMarkStructureChanged();
    recalculate(m, w, toNode);
    w.setTreeDragStarted(false);
    w.subTVrefresh();
    m.setModelChangedFlags();
    Guards::Quietly("QVCMoveCopyNodeOrPlexOrDescentants", [&] { focusTree(mtv); });
}

// ---- sorting a cluster ----

void HierarchyCommands::mnuEditSortClusterByPriority(const TreeNode &cluster) {
    if (cluster.isNull() || !mtv) return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before sorting cluster: ") + cluster.Text() + QStringLiteral(" by priority")))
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
        // Each move puts the child first: the lowest goes first, so the highest ends in front.
        for (size_t i = keys.size() - 1; i >= 1; --i)
            QVCMoveCopyNodeOrPlexOrDescentants(mtv->Nodes(keys[i]), cluster, MoveAsChild);
    }
    if (!noted.isNull() && noted.Exists()) mtv->setSelectedItem(noted);
    w.updatePriorityTxts(noted);
}

void HierarchyCommands::mnuEditSortClusterByName_Click() {
    TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before Sorting at: ") + sel.Text())) return;
    w.subMarkStructureChanged();
    // One sort: children added later are appended, not sorted in.
    sel.SortChildren();
    Guards::Quietly("mnuEditSortClusterByName_Click", [&] { focusTree(mtv); });
}

void HierarchyCommands::QVCSortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key) { Globals::subSortWithIndex(p, Key); }
