// The priority engine's working state on a model: the cluster last laid out
// (its keys, which of them take no part, its priorities) and the participants
// the combination takes.
// One step of a calculation leaves it for the next; it is not part of the
// model a user saves, and the model's own collections are not in it. Outside
// the model and the engine it is only read, through engine/EngineState.h.
#pragma once
#include "model/ModelContext.h"
#include "platform/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <vector>

struct EngineScratch {
    // Matrices and vectors are indexed from 1 (entry 0 unused), as in engine/Functions.h.
    std::vector<QString> ClusterNIDs;          // 1..n: keys of the cluster last laid out
    std::vector<bool> ClusterDormantFlags;     // 1..n: true for an element that takes no part
    KeyedCollection<QVariant> mcClusterPriorities;   // last cluster's priorities, or the one error text
    bool mLprioritiesToAllParticipants = false;
    // Participants to combine, by position from 1 (entry 0 unused).
    std::vector<int> ActivePID;
    std::vector<QString> ActivePName;
    std::vector<float> ActivePWeight;          // sum to 1 when any participant has a weight
    int mNumToCombine = 0;
    bool mbPlayerWeightsExist = false;
    QString mPeopleToCombine;                  // active participants without the combined one
    double mGeomMean = 0.0;
};

// The model's engine state; only the model and the engine include this header.
inline EngineScratch &engineScratch(ModelContext &m) { return *m.mScratch; }
inline const EngineScratch &engineScratch(const ModelContext &m) { return *m.mScratch; }
// The model's own comparison for setting; only the model and the engine include this header.
inline Engine::ShownComparison &ownComparisonToSet(ModelContext &m) { return m.mOwnComparison; }
