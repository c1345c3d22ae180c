#include "hierarchy/TreeFollower.h"

#include "common/Guards.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/ChangeFollower.h"
#include "model/ModelFields.h"

TreeFollower::TreeFollower(HierarchyCommands &commands) : c(commands) {
    mFollower = std::make_unique<ChangeFollower>(
        ModelFields::changes(c.model()),
        [this](const ModelChange &change) {
            switch (change.kind) {
            case ModelChange::Nodes:
                if (change.tree != ModelChange::Hierarchy) return false;
                mTreeStale = true;
                return true;
            case ModelChange::Alternatives: return true;
            case ModelChange::Priorities:
                // The whole model's priorities, recalculated: drawn whoever recalculated them.
                if (change.id.isEmpty() && change.pid == ModelChange::AnyParticipant) return true;
                // Another participant's rows, or one element's of no participant
                // in particular, are not what the view shows.
                if (change.pid != ModelFields::pid(c.model())) return false;
                [[fallthrough]];
            case ModelChange::Judgments: {
                // The judgment grid draws its own cluster's changes itself.
                const void *grid = c.host().judgmentGridEditor();
                return !grid || change.origin != grid;
            }
            default: return false;
            }
        },
        [this](const ChangeFollower::Pending &what) {
            draw(what.has(ModelChange::Nodes), what.has(ModelChange::Alternatives),
                 what.has(ModelChange::Priorities) || what.has(ModelChange::Judgments));
        });
}

TreeFollower::~TreeFollower() = default;

void TreeFollower::draw(bool nodes, bool alternatives, bool priorities) {
    ModelContext &m = c.model();
    TreeControl *tree = TreeViews::mtv(m);
    if (!tree || c.mTVRefreshing) return;
    // The list names the alternatives only while it shows them (not a node's children).
    if (alternatives && ModelFields::showAlternativesOrChildren(m) == 1)
        Guards::Quietly("TreeFollower names", [&] { c.host().subSetAltFlxText(); });
    // The tree's pictures tell the covering objectives by the number of
    // active alternatives; an alternative renamed or added inactive leaves
    // a drawn tree as it is. The tree first: the list's heading reads the
    // selected node's caption.
    const bool activeSet = c.mTVActiveShown >= 0 && ModelFields::activeAlternativeCount(m) != c.mTVActiveShown;
    if ((nodes && mTreeStale) || activeSet || priorities) Guards::Quietly("TreeFollower captions", [&] { c.subTVrefresh(); });
    Guards::Quietly("TreeFollower list", [&] { c.updatePriorityTxts(TreeSupport::selectedNode(tree)); });
}
