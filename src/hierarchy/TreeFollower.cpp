#include "hierarchy/TreeFollower.h"

#include "common/Guards.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/ChangeFollower.h"
#include "model/ModelContext.h"

TreeFollower::TreeFollower(HierarchyCommands &commands) : c(commands) {
    mFollower = std::make_unique<ChangeFollower>(
        c.model().changes(),
        [this](const ModelChange &change) {
            const bool nodes = change.kind == ModelChange::Nodes && change.tree == ModelChange::Hierarchy;
            if (nodes) mTreeStale = true;
            return nodes || change.kind == ModelChange::Alternatives;
        },
        [this](const ChangeFollower::Pending &what) { draw(what.has(ModelChange::Nodes), what.has(ModelChange::Alternatives)); });
}

TreeFollower::~TreeFollower() = default;

void TreeFollower::draw(bool nodes, bool alternatives) {
    ModelContext &m = c.model();
    TreeControl *tree = TreeViews::mtv(m);
    if (!tree || c.mTVRefreshing) return;
    // The list names the alternatives only while it shows them (not a node's children).
    if (alternatives && m.mShowAlternativesOrChildren == 1)
        Guards::Quietly("TreeFollower names", [&] { c.host().subSetAltFlxText(); });
    // The tree's pictures tell the covering objectives by the number of
    // active alternatives; an alternative renamed or added inactive leaves
    // a drawn tree as it is. The tree first: the list's heading reads the
    // selected node's caption.
    const bool activeSet = c.mTVActiveShown >= 0 && m.mcAltsActive.Count() != c.mTVActiveShown;
    if ((nodes && mTreeStale) || activeSet) Guards::Quietly("TreeFollower captions", [&] { c.subTVrefresh(); });
    Guards::Quietly("TreeFollower list", [&] { c.updatePriorityTxts(TreeSupport::selectedNode(tree)); });
}
