// The current participant's judgments grouped by the node they are made with
// respect to. A run over many clusters (the recalculation of a whole model)
// gathers them in one pass and then fills each cluster's matrix from its own
// few records, instead of looking every pair of every cluster up by key.
#pragma once
#include <QHash>
#include <QString>
#include <vector>

class frmMain;
class TreeNode;
struct Judgment;
template <typename T> class KeyedCollection;

namespace Engine {

class JudgmentIndex {
public:
    // Holds pointers into the collection: it must stay unchanged while the index is used.
    explicit JudgmentIndex(const KeyedCollection<Judgment> &judgments);

    // The judgment matrix of a cluster's active elements, in cluster order, above
    // the diagonal (A is (n+1) x (n+1), 1-based, and comes in zeroed). Gives
    // exactly what the by-key lookup of every pair gives: a record counts for
    // the pair it is stored under (its first element sorting before its second
    // by character code, keys compared without case), inverted when the
    // cluster has its elements the other way round; a judgment of 0 is missing.
    // Returns the number of active elements.
    int fill(const QString &WRT, const std::vector<QString> &nids, const std::vector<bool> &dormant, int n,
             std::vector<std::vector<float>> &A) const;

private:
    // A judgment as the fill reads it: its elements' key codes next to its
    // value, so the usual cluster is filled without touching the records.
    struct Entry {
        quint64 c1, c2;          // key codes of N1 and N2, 0 when a key has none
        double j;
        const Judgment *record;
    };
    std::vector<Entry> mEntries;                              // grouped by node
    QHash<QString, std::pair<int, int>> mByWRT;               // folded WRT -> range of its entries
    // Scratch of one fill.
    mutable std::vector<int> mRank;                           // compact position of each element, 0 when dormant
    mutable std::vector<quint64> mCodes;                      // key code of each element
    mutable std::vector<std::pair<quint64, int>> mByCode;     // (code, position) sorted, for a large cluster
    mutable QHash<QString, int> mByText;                      // folded key -> position, for a large cluster
};

// What a run over many clusters keeps of the last cluster of two or more
// elements, for the main window's collection of cluster priorities: it is
// filled once at the end instead of for every cluster.
struct ClusterResult {
    bool cluster = false;            // a cluster of two or more elements was calculated
    std::vector<float> priorities;   // its priorities in cluster order; empty when its judgments do not span
    void applyTo(frmMain &m) const;
};

// The calculation of a node's cluster from the current participant's stored
// judgments (the main window's CalculateWRT), with the judgments taken from an
// index when one is given, and the cluster priorities left in result instead
// of the main window's collection when one is given.
void calculateCluster(frmMain &m, const TreeNode &node, const JudgmentIndex *index, ClusterResult *result);

} // namespace Engine
