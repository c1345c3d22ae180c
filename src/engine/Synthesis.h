// Overall priorities of a plex: the local priorities multiplied down from the
// start node to the alternatives (or to the covering objectives, or to the
// nodes above a level), in distributive or ideal mode, with the alternatives'
// priorities inverted below cost and risk objectives.
//
// These are pure computations over a plain description of the hierarchy, so
// they run without a window. Weight flows down the tree one node at a time,
// which gives the same figures as repeated products of the dense node-by-node
// synthesis matrix with absorbing alternatives, but storage grows with the
// number of nodes plus the alternatives' local priorities, never with the
// square of the model.
//
// Results come in one shape, indexed from 1 as every consumer reads them:
// entry 0 of priorities, names and flags is a placeholder.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace Synthesis {

struct Node {
    QString nid;
    QString caption;            // as the tree shows it, priority groups and all
    int parent = -1;            // index of the parent, -1 for the goal
    std::vector<int> children;  // indexes, first to last sibling
    float lpriority = 0.0f;     // local priority under the parent
    bool assessed = false;      // the node's cluster of alternatives was judged
    bool costOrRisk = false;    // the node's own comparison type is cost or risk
};

// The hierarchy tree; the goal is the first node.
struct Hierarchy {
    std::vector<Node> nodes;
    // Appends a node under parent (-1 for the goal) and returns its index.
    int add(const QString &nid, const QString &caption, int parent, float lpriority,
            bool assessed = false, bool costOrRisk = false);
};

// The active alternatives in their order, with their local priorities under
// the covering objectives: local[node][k] is alternative k's (zero-based)
// priority under that node. A node with no entries, or a vector shorter than
// the alternatives, reads as 0 for the missing ones.
struct Alternatives {
    QStringList names;
    std::vector<bool> infeasible;
    std::vector<std::vector<float>> local;
    int count() const { return int(names.size()); }
    float at(int node, int k) const;
};

struct Result {
    std::vector<double> priorities{0.0};  // 0..numAlt, entries 1..numAlt sum to 1 unless all 0
    float maxPriority = 0.0f;             // largest of entries 1..numAlt as a single
    QStringList altNames{QString()};      // 0..numAlt
    std::vector<bool> infeasible{false};  // 0..numAlt; only for alternative results
    int numAlt = 0;
    int levels = 0;                       // node levels of the plex (start node = 1)
};

// True when the node's comparison type, or that of one of its ancestors below
// the goal, is cost or risk; the goal's own type counts only for the goal.
bool isCostOrRiskInAncestor(const Hierarchy &h, int node);

// Synthesis from the start node (the goal or the current node; -1 walks
// nothing). With alternatives (some active and coveringOnly off) the results
// are the alternatives; otherwise they are the distinct captions, priority
// groups removed, of the plex's covering objectives. levels is raised to the
// depth of the plex; a larger value gives the same results.
Result synthesizeFrom(const Hierarchy &h, int start, const Alternatives &alts, bool ideal,
                      bool coveringOnly, int levels = 0);

// Synthesis through a level: weight flows from the goal through the nodes
// above thruLevel (level counted by the backslash-separated fields of the
// node's path), collected by the nodes whose first child is a leaf (above
// thruLevel: whose children all are leaves) and by the covering objectives
// the walk reaches at or above thruLevel; results merged by caption. levels
// is raised to the deepest level walked.
Result synthesizeThru(const Hierarchy &h, int thruLevel, bool ideal, int levels = 0);

// Divides entries 1.. by their sum (accumulated in single precision into sum,
// which callers start at 0) when that sum is not 0. Entry 0 is left alone.
void normalizeV(std::vector<double> &values, float &sum);

} // namespace Synthesis
