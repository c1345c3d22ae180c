// The cluster the judgment grid was built for, the assessment's own: its
// node, its elements' keys in grid order with their dormant flags (from 1,
// entry 0 unused), the grid (1..3) it was built into and the priorities the
// last calculation of the assessment gave. The engine's steps and the other
// views lay out clusters of their own; this one changes only with the grid,
// so what the grid records, shows and calculates is always its own cluster.
#pragma once
#include "engine/ClusterInput.h"
#include "platform/KeyedCollection.h"

#include <QVariant>

struct GridCluster : Engine::LaidOutCluster {
    int mode = 0;   // the grid (1..3) it was built into; 0 none
    // The last calculation's priorities, or the one error text.
    KeyedCollection<QVariant> priorities;

    bool isBuilt() const { return mode != 0 && !WRT.isEmpty(); }
    // The grid's cluster taken from the one the engine laid out for it.
    void take(Engine::LaidOutCluster laid, int gridMode) {
        static_cast<Engine::LaidOutCluster &>(*this) = std::move(laid);
        mode = gridMode;
    }
};
