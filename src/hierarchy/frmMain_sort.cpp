// Sorting a cluster: by local priority (highest first, ties in their order)
// or by caption. The tree's order is the model's stored order, so a sort
// changes the order the save writes and nothing else.
#include "mainwindow/frmMain.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "hierarchy/TreeSupport.h"
#include "platform/tree/TreeControl.h"

using namespace TreeSupport;

void frmMain::mnuEditSortClusterByPriority(const TreeNode &cluster) {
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
            if (const NodeInfo *r = mcNodeinfo.Find(keys[size_t(i) + 1])) p[size_t(i) + 1] = r->Lpriority;
        }
        Globals::subSortWithIndex(p, keys);   // keys now by descending priority, ties in their order
        // Each move puts the child first: the lowest goes first, so the highest ends in front.
        for (size_t i = keys.size() - 1; i >= 1; --i)
            QVCMoveCopyNodeOrPlexOrDescentants(mtv->Nodes(keys[i]), cluster, MoveAsChild);
    }
    if (!noted.isNull() && noted.Exists()) mtv->setSelectedItem(noted);
    updatePriorityTxts(noted);
}

void frmMain::mnuEditSortClusterByName_Click() {
    TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before Sorting at: ") + sel.Text())) return;
    subMarkStructureChanged();
    // One sort: children added later are appended, not sorted in.
    sel.SortChildren();
    Guards::Quietly("mnuEditSortClusterByName_Click", [&] { focusTree(mtv); });
}

void frmMain::QVCSortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key) { Globals::subSortWithIndex(p, Key); }
