// The computations' forms that take a tree node: each reads the node in its
// own tree and hands its keys to the form that works on keys. A node of the
// tree that shows the hierarchy (mtv) is walked in the plain hierarchy; a node
// of another tree (the trash can's) in that tree, as it stands.
#include "engine/EngineSupport.h"
#include "engine/JudgmentIndex.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeViews.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

using Engine::ClusterKeys;
using Nodes::clusterOf;

// The key and child keys are read in one call, whose result is kept in found. A null node skips
// the read and gives a cluster as ClusterKeys builds it, so a wrapper that passes its node
// straight here needs no null test of its own.
ClusterKeys Nodes::clusterOf(const TreeNode &node) {
    ClusterKeys c;
    if (!node.isNull()) c.found = node.KeyAndChildKeys(c.key, c.children);
    return c;
}

namespace {

// Case is ignored, so "n1" counts as the goal too; both upward walks below end by this test.
bool isGoal(const QString &nid) { return nid.compare(QStringLiteral("N1"), Qt::CaseInsensitive) == 0; }


// The view is tested first, so a missing view can't match a node that has no tree. A node that is
// gone fails Exists and takes the caller's path for other trees.
bool inHierarchy(ModelContext &m, const TreeNode &node) {
    return TreeViews::mtv(m) && node.tree() == TreeViews::mtv(m) && node.Exists();
}

// The whole tree a node lies in, as plain data; empty for a null node or one that is gone.
HierarchyTree plainTreeOf(const TreeNode &node) {
    HierarchyTree tree;
    TreeControl *view = node.isNull() || !node.Exists() ? nullptr : node.tree();
    HierarchyTree::Builder build(tree, view ? view->NodeCount() : 0);
    if (view && view->NodeCount() > 0) {
        // Node 1 may lie under any root, so the walk goes to its root and from there back to the
        // first sibling; all roots are then visited in order.
        for (TreeNode root = view->Nodes(1).Root().FirstSibling(); !root.isNull(); root = root.Next()) {
            // PlexWalk numbers parents within its own plex, while the builder counts over the
            // whole tree, so the count is taken before the plex is added. With 3 nodes already in,
            // base is 3: the second root keeps parent -1, and its child with w.parent 0 gets
            // parent 3.
            const int base = tree.count();
            for (const TreeWalkNode &w : root.PlexWalk())
                build.add(*w.key, w.node.Text(), w.node.Tag().toString(), w.parent < 0 ? -1 : base + w.parent);
        }
    }
    build.finish();
    return tree;
}

} // namespace

Engine::ClusterInput Nodes::clusterInput(const TreeNode &node, bool comparingIntensities) {
    Engine::ClusterInput in;
    in.cluster = clusterOf(node);
    in.comparison.intensities = comparingIntensities;
    return in;
}

void Nodes::setClusterNIDs(ModelContext &m, const TreeNode &node, int &n) { m.setClusterNIDs(clusterOf(node), n); }

int Nodes::setClusterNIDs(ModelContext &m, const TreeNode &node) { return m.setClusterNIDs(clusterOf(node)); }

// The given comparison replaces the one clusterInput set up, its intensities flag included. The
// result is the element count that subAddPrioritiesWhenExtracting passes on with its values.
int Nodes::setClusterNIDs(ModelContext &m, const TreeNode &node, const Engine::ShownComparison &comparison) {
    Engine::ClusterInput in = clusterInput(node);
    in.comparison = comparison;
    return Engine::layOutInput(m, in);
}

void Nodes::setClusterNIDs(ModelContext &m, const TreeNode &node, int &n, const Engine::ShownComparison &comparison) {
    // With no intensities loaded n keeps the caller's value, so the caller must set it beforehand.
    if (comparison.intensities && m.mcLLcritIntensities.Count() == 0) return;
    n = m.setClusterNIDs(clusterOf(node), comparison);
}

void Nodes::CalculateWRT(ModelContext &m, const TreeNode &node) {
    if (node.isNull()) return;
    Engine::calculateCluster(m, clusterOf(node), nullptr, nullptr);
}

void Nodes::CalculateWRT(ModelContext &m, const TreeNode &node, const Engine::ShownComparison &comparison) {
    if (node.isNull()) return;
    Engine::calculateCluster(m, clusterOf(node), comparison, nullptr, nullptr);
}

bool Nodes::CalculateForCluster(ModelContext &m, const TreeNode &node) { return m.CalculateForCluster(clusterOf(node)); }

void Nodes::subAddJudgmentsAndPriorities(ModelContext &m, const TreeNode &node, std::vector<float> &priorities) {
    m.subAddJudgmentsAndPriorities(clusterOf(node), priorities);
}

void Nodes::subAddJudgmentsAndPriorities(ModelContext &m, const TreeNode &node, std::vector<float> &priorities,
                                         const Engine::ShownComparison &comparison) {
    m.subAddJudgmentsAndPriorities(clusterOf(node), priorities, comparison);
}

void Nodes::readJudgmentsForClusterForActiveParticipant(ModelContext &m, const TreeNode &node, int PID,
                                                               std::vector<std::vector<float>> &M) {
    m.readJudgmentsForClusterForActiveParticipant(clusterOf(node), PID, M);
}

void Nodes::CombineIndivJudgments(ModelContext &m, const TreeNode &node) { Engine::combineCluster(m, clusterOf(node), nullptr); }

double Nodes::calcGpriority(ModelContext &m, const TreeNode &node) {
    if (node.isNull() || m.mcNodeinfo.isEmpty()) return 0.0;
    if (inHierarchy(m, node)) return m.calcGpriority(node.Key());
    // A node of another tree (the trash can's) is walked in its own tree.
    const NodeInfo *r = m.mcNodeinfo.Find(TreeSupport::keyOf(node));
    if (!r) return 0.0;
    double g = r->Lpriority;
    TreeNode cur = node;
    // For the goal itself the loop doesn't run, and its own local priority is returned.
    while (!isGoal(TreeSupport::keyOf(cur))) {
        TreeNode parent = cur.Parent();
        if (parent.isNull()) break;
        const NodeInfo *pr = m.mcNodeinfo.Find(TreeSupport::keyOf(parent));
        // The goal's priority is left out of the product. An ancestor without a record also ends
        // the walk, and the product so far is returned.
        if (!pr || isGoal(TreeSupport::keyOf(parent))) break;
        g = pr->Lpriority * g;
        cur = parent;
    }
    return g;
}

// The node's own type counts as well as its ancestors'.
bool Nodes::IsCostOrRiskInAncestor(ModelContext &m, const TreeNode &node) {
    if (node.isNull()) return false;
    if (inHierarchy(m, node)) return m.IsCostOrRiskInAncestor(node.Key());
    // A node of another tree (the trash can's) is walked in its own tree.
    TreeNode cur = node;
    while (!cur.isNull()) {
        const QString type = m.mcNodeinfo.Item(TreeSupport::keyOf(cur)).jType;
        if (type == QLatin1String("C") || type == QLatin1String("R")) return true;
        // True only when the walk began at the goal, since the parent test below stops the climb
        // beneath it. The goal's type therefore counts for the goal alone, not for its
        // descendants.
        if (isGoal(TreeSupport::keyOf(cur))) return false;
        TreeNode parent = cur.Parent();
        if (parent.isNull() || isGoal(TreeSupport::keyOf(parent))) return false;
        cur = parent;
    }
    return false;
}

void Nodes::calcOverallIncon(ModelContext &m, const TreeNode &node, float &overallIncon) {
    if (inHierarchy(m, node)) return m.calcOverallIncon(node.Key(), overallIncon);
    // The plain tree is a temporary copy made for this call, roots and all; it lasts until the
    // call returns, and nothing done to it reaches the view.
    m.calcOverallIncon(plainTreeOf(node), TreeSupport::keyOf(node), overallIncon);
}

void Nodes::calcOverallIncon(ModelContext &m, const TreeNode &node, float &overallIncon,
                             const Engine::ShownComparison &comparison) {
    if (inHierarchy(m, node)) return m.calcOverallIncon(m.hierarchy(), node.Key(), overallIncon, comparison);
    m.calcOverallIncon(plainTreeOf(node), TreeSupport::keyOf(node), overallIncon, comparison);
}

// Outside the shown hierarchy each call copies the node's whole tree again, which matters when
// asking about many nodes in a loop.
bool Nodes::AllAreEvaluated(ModelContext &m, const TreeNode &node) {
    if (inHierarchy(m, node)) return m.AllAreEvaluated(node.Key());
    return m.AllAreEvaluated(plainTreeOf(node), TreeSupport::keyOf(node));
}
