// What the engine's steps leave for the views and take from them: the cluster
// last laid out (its keys and which of them take no part), the participants
// the combination takes, and the comparison the views show (its mode, type
// and switches). The areas read and set these through the calls here; how the
// engine keeps them between its steps is its own.
#pragma once
#include "model/EngineScratch.h"
#include "model/ModelContext.h"

#include <QString>
#include <utility>
#include <vector>

namespace Engine {

// ---- the cluster last laid out (entries from 1, entry 0 unused) ----
inline const std::vector<QString> &clusterKeys(const ModelContext &m) { return m.scratch().ClusterNIDs; }
inline const std::vector<bool> &dormantFlags(const ModelContext &m) { return m.scratch().ClusterDormantFlags; }
// True for an element of the laid-out cluster that takes no part; false for a
// position outside it.
inline bool isDormant(const ModelContext &m, int i) {
    const std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && f[std::size_t(i)];
}
// True for an element of the laid-out cluster that takes part.
inline bool takesPart(const ModelContext &m, int i) {
    const std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && !f[std::size_t(i)];
}
// Marks element i as taking part or not; a position outside the cluster is left alone.
inline void setDormant(ModelContext &m, int i, bool dormant) {
    std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    if (i >= 0 && i < int(f.size())) f[std::size_t(i)] = dormant;
}
// Lays out a cluster the caller has gathered: its keys and dormant flags, from 1.
inline void layOutCluster(ModelContext &m, std::vector<QString> keys, std::vector<bool> dormant) {
    m.scratch().ClusterNIDs = std::move(keys);
    m.scratch().ClusterDormantFlags = std::move(dormant);
}
// No cluster laid out.
inline void clearCluster(ModelContext &m) {
    m.scratch().ClusterNIDs.assign(1, QString());
    m.scratch().ClusterDormantFlags.assign(1, false);
}
// Makes room for n dormant flags, the new ones taking part.
inline void padDormantFlags(ModelContext &m, int n) {
    std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    if (int(f.size()) < n + 1) f.resize(std::size_t(n) + 1, false);
}
// The last cluster's priorities, or the one error text.
inline const KeyedCollection<QVariant> &clusterPriorities(const ModelContext &m) { return m.scratch().mcClusterPriorities; }

inline void setClusterPriorities(ModelContext &m, KeyedCollection<QVariant> priorities) {
    m.scratch().mcClusterPriorities = std::move(priorities);
}

// ---- the participants the combination takes (entries from 1) ----
inline int numToCombine(const ModelContext &m) { return m.scratch().mNumToCombine; }
inline void setNumToCombine(ModelContext &m, int count) { m.scratch().mNumToCombine = count; }
inline const std::vector<int> &activePIDs(const ModelContext &m) { return m.scratch().ActivePID; }
inline const std::vector<QString> &activeNames(const ModelContext &m) { return m.scratch().ActivePName; }
inline const std::vector<float> &activeWeights(const ModelContext &m) { return m.scratch().ActivePWeight; }
inline bool participantWeightsExist(const ModelContext &m) { return m.scratch().mbPlayerWeightsExist; }
inline const QString &peopleToCombine(const ModelContext &m) { return m.scratch().mPeopleToCombine; }
// The group's mean judgment of the pair the group window shows.
inline double groupMean(const ModelContext &m) { return m.scratch().mGeomMean; }
inline void setGroupMean(ModelContext &m, double mean) { m.scratch().mGeomMean = mean; }

// ---- the comparison the views show ----
inline const QString &mode(const ModelContext &m) { return m.scratch().mMode; }
inline void setMode(ModelContext &m, const QString &mode) { m.scratch().mMode = mode; }
inline const QString &questionnaireMode(const ModelContext &m) { return m.scratch().mQmode; }
inline void setQuestionnaireMode(ModelContext &m, const QString &mode) { m.scratch().mQmode = mode; }
inline const QString &comparisonType(const ModelContext &m) { return m.scratch().mType; }
inline void setComparisonType(ModelContext &m, const QString &type) { m.scratch().mType = type; }
inline bool comparingIntensities(const ModelContext &m) { return m.scratch().mComparingIntensities; }
inline void setComparingIntensities(ModelContext &m, bool on) { m.scratch().mComparingIntensities = on; }
inline bool comparingAlternativeClusters(const ModelContext &m) { return m.scratch().mComparingAlternativeClusters; }
inline void setComparingAlternativeClusters(ModelContext &m, bool on) { m.scratch().mComparingAlternativeClusters = on; }
inline bool keepsFormulas(const ModelContext &m) { return m.scratch().mKeepFormulas; }
inline void setKeepsFormulas(ModelContext &m, bool on) { m.scratch().mKeepFormulas = on; }
// The grid's calculation is running.
inline bool calculating(const ModelContext &m) { return m.scratch().mCalculating; }
inline void setCalculating(ModelContext &m, bool on) { m.scratch().mCalculating = on; }
// Missing judgments in the grid before the entry now being made.
inline int missingBefore(const ModelContext &m) { return m.scratch().mNumMissingBefore; }
inline void setMissingBefore(ModelContext &m, int count) { m.scratch().mNumMissingBefore = count; }

} // namespace Engine
