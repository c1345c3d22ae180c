// The composite priorities of the active alternatives under the nodes that a
// roll-up replaces. The sub-tree under the start node is walked by level; the
// hierarchy matrix W holds in column j the cluster of element j (nodes first,
// then the active alternatives, each with a self-loop), and the roll-up block
// B, the roll-up nodes' columns of W, is multiplied by W once per level below
// the first, so that B ends with the sum over every path of the products of
// the weights along it. All figures are single precision, matrices 1-based.
#pragma once
#include "platform/KeyedCollection.h"
#include "platform/tree/TreeControl.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class frmMain;
class ModelContext;

namespace RollUp {

using Matrix = std::vector<std::vector<float>>;

struct Walk {
    QList<TreeNode> nodes;       // breadth first, the start node first (positions 1..N)
    QList<TreeNode> leaves;      // the nodes without children, in the same order
    int levels = 1;              // the start node is level 1
    QHash<QString, int> position;   // NID -> position in nodes
};

// The level walk from start (it writes each node's level into its Tag).
Walk walkFrom(ModelContext &m, const TreeNode &start);

// Where a participant's weights come from: a child's local priority, and an
// active alternative's (position k, 1-based) under a covering objective; a
// missing or unreadable figure is 0.
struct Weights {
    std::function<double(const QString &nid)> child;
    std::function<double(int k, const QString &leafNid)> alternative;
};

// W for the walk with A active alternatives; covering objectives that lie
// under a cost or risk node get their column inverted and normalised.
Matrix hierarchyMatrix(ModelContext &m, const Walk &walk, int A, const Weights &weights, const QHash<QString, bool> &costOrRisk);

// Which leaves of the walk lie under a cost or risk node.
QHash<QString, bool> costOrRiskLeaves(ModelContext &m, const Walk &walk);

// B from W's columns of the roll-up nodes, multiplied as described above;
// B(N + k, r) for k = 1..A is the figure of alternative k under roll-up node r.
Matrix rolledUp(ModelContext &m, const Walk &walk, const Matrix &W, const QStringList &rollUpNids, bool nodeAlone);

} // namespace RollUp
