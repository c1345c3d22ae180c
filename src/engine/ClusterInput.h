// One cluster's calculation with its inputs given: the caller names the
// cluster and the comparison it is read under, the engine lays it out and
// runs the step. The comparison switch the views show is left as it was; the
// cluster laid out (Engine::clusterKeys, Engine::dormantFlags) and its
// records are the step's results.
#pragma once
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"

namespace Engine {

struct ClusterInput {
    ClusterKeys cluster;                  // the node's key and its children's keys
    bool comparingIntensities = false;    // the cluster is the objective's intensities
};

// The input for the node keyed key in the model's hierarchy, of nodes or alternatives.
ClusterInput clusterInput(ModelContext &m, const QString &key);

// Lays the cluster out (its keys and dormant flags, from 1) and returns its size.
int layOutCluster(ModelContext &m, const ClusterInput &in);

// Lays the cluster out and calculates its priorities from the stored
// judgments into the records; false, with the cluster's priorities removed
// and the node not assessed, where the judgments do not span it.
bool calculateCluster(ModelContext &m, const ClusterInput &in);

} // namespace Engine
