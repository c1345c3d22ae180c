// One cluster's calculation with its inputs given: the caller names the
// cluster and the comparison it is read under (its own, a ShownComparison),
// the engine lays it out and runs the step. The model's own comparison is
// left as it was; the cluster laid out (Engine::laidOutKeys, Engine::dormantFlags) and its
// records are the step's results. A cluster laid out into a result
// (Engine::LaidOutCluster) touches nothing else: the view that asked keeps it.
#pragma once
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/ShownComparison.h"

#include <QString>
#include <vector>

class ModelContext;

namespace Engine {

struct ClusterInput {
    ClusterKeys cluster;                  // the node's key and its children's keys
    ShownComparison comparison;           // how it is compared (intensities: the objective's)
    QString objective;                    // whose intensities, when they are compared
};

// A cluster laid out: its node, its elements' keys and which of them take no
// part, by position from 1 (entry 0 unused). A view keeps the one it shows.
struct LaidOutCluster {
    QString WRT;
    std::vector<QString> keys = std::vector<QString>(1);
    std::vector<bool> dormant = std::vector<bool>(1, false);

    int size() const { return int(keys.size()) - 1; }
    // False for a position outside the cluster.
    bool isDormant(int i) const { return i >= 0 && i < int(dormant.size()) && dormant[std::size_t(i)]; }
    bool takesPart(int i) const { return i >= 0 && i < int(dormant.size()) && !dormant[std::size_t(i)]; }
    // The key at position i; empty outside the cluster.
    QString key(int i) const { return i >= 0 && i < int(keys.size()) ? keys[std::size_t(i)] : QString(); }
    // Marks element i as taking part or not; a position outside the cluster is left alone.
    void setDormant(int i, bool on) {
        if (i >= 0 && i < int(dormant.size())) dormant[std::size_t(i)] = on;
    }
    // Makes room for n dormant flags, the new ones taking part.
    void padDormant(int n) {
        if (int(dormant.size()) < n + 1) dormant.resize(std::size_t(n) + 1, false);
    }
};

// The cluster of the input laid out as the engine lays it out, nothing else
// touched: none (size 0) for a cluster not found.
LaidOutCluster laidOutCluster(const ModelContext &m, const ClusterInput &in);
// The cluster as ModelContext::setClusterNIDs lays it out (the intensities
// while the comparison given compares them; none while it does and there are
// no intensities), nothing else touched.
LaidOutCluster laidOutAsShown(ModelContext &m, const ClusterKeys &cluster, const ShownComparison &comparison);

// Lays the cluster out in the engine's own arrays as layoutCluster does, read
// under the input's comparison rather than the model's own.
int layoutCluster(ModelContext &m, const ClusterInput &in, NodeInfo *const *known, std::vector<NodeInfo *> *records);

// The participant's stored judgments of the cluster laid out into M (the
// upper triangle, by the positions of laid for a cluster of children, of the
// active alternatives for one of alternatives).
void readParticipantJudgments(const ModelContext &m, const ClusterKeys &cluster, const LaidOutCluster &laid, int PID,
                              Functions::SingleMatrix &M);

// The input for the node keyed key in the model's hierarchy, of nodes or alternatives.
ClusterInput clusterInput(ModelContext &m, const QString &key);

// Lays the cluster out (its keys and dormant flags, from 1) and returns its size.
int layOutInput(ModelContext &m, const ClusterInput &in);

// Lays the cluster out and calculates its priorities from the stored
// judgments into the records; false, with the cluster's priorities removed
// and the node not assessed, where the judgments do not span it.
bool calculateCluster(ModelContext &m, const ClusterInput &in);

} // namespace Engine
