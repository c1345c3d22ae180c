// The calls of EngineState.h over the engine's scratch state.
#include "engine/EngineState.h"
#include "model/EngineScratch.h"
#include "model/ModelContext.h"

#include <utility>

namespace Engine {

// A reference to the live array, not a copy: the next cluster laid out replaces what it shows.
// Entry 0 is unused, so the size is one more than the cluster's.
const std::vector<QString> &laidOutKeys(const ModelContext &m) { return engineScratch(m).ClusterNIDs; }
const std::vector<bool> &dormantFlags(const ModelContext &m) { return engineScratch(m).ClusterDormantFlags; }
// Outside the array both this and takesPart answer false, so one is not simply the negation of the
// other.
bool isDormant(const ModelContext &m, int i) {
    const std::vector<bool> &f = engineScratch(m).ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && f[std::size_t(i)];
}
// Position 0 lies inside the array and its flag is normally false, so it would count as taking
// part; loops must start at 1.
bool takesPart(const ModelContext &m, int i) {
    const std::vector<bool> &f = engineScratch(m).ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && !f[std::size_t(i)];
}
void setDormant(ModelContext &m, int i, bool dormant) {
    std::vector<bool> &f = engineScratch(m).ClusterDormantFlags;
    if (i >= 0 && i < int(f.size())) f[std::size_t(i)] = dormant;
}
// Both arrays must bring their own unused entry 0 and match in length, as nothing is checked or
// padded here.
void layOutCluster(ModelContext &m, std::vector<QString> keys, std::vector<bool> dormant) {
    engineScratch(m).ClusterNIDs = std::move(keys);
    engineScratch(m).ClusterDormantFlags = std::move(dormant);
}
// One blank entry is kept rather than none, so size minus one still gives 0.
void clearCluster(ModelContext &m) {
    engineScratch(m).ClusterNIDs.assign(1, QString());
    engineScratch(m).ClusterDormantFlags.assign(1, false);
}
int numToCombine(const ModelContext &m) { return engineScratch(m).mNumToCombine; }
// Changes the count alone; the participant arrays keep their length.
void setNumToCombine(ModelContext &m, int count) { engineScratch(m).mNumToCombine = count; }
const std::vector<int> &activePIDs(const ModelContext &m) { return engineScratch(m).ActivePID; }
const std::vector<QString> &activeNames(const ModelContext &m) { return engineScratch(m).ActivePName; }
const std::vector<float> &activeWeights(const ModelContext &m) { return engineScratch(m).ActivePWeight; }
bool participantWeightsExist(const ModelContext &m) { return engineScratch(m).mbPlayerWeightsExist; }
const QString &peopleToCombine(const ModelContext &m) { return engineScratch(m).mPeopleToCombine; }
double groupMean(const ModelContext &m) { return engineScratch(m).mGeomMean; }
void setGroupMean(ModelContext &m, double mean) { engineScratch(m).mGeomMean = mean; }
// Returned by value, so a caller can hold on to it while the setters below change the model's own
// comparison.
ShownComparison shownComparison(const ModelContext &m) { return m.ownComparison(); }
const QString &mode(const ModelContext &m) { return m.ownComparison().mode; }
void setMode(ModelContext &m, const QString &mode) { ownComparisonToSet(m).mode = mode; }
const QString &questionnaireMode(const ModelContext &m) { return m.ownComparison().questionnaireMode; }
void setQuestionnaireMode(ModelContext &m, const QString &mode) { ownComparisonToSet(m).questionnaireMode = mode; }
const QString &comparisonType(const ModelContext &m) { return m.ownComparison().type; }
void setComparisonType(ModelContext &m, const QString &type) { ownComparisonToSet(m).type = type; }
// This flag decides whether setClusterNIDs, given no comparison, lays out intensities or the
// cluster's own elements.
bool comparingIntensities(const ModelContext &m) { return m.ownComparison().intensities; }
void setComparingIntensities(ModelContext &m, bool on) { ownComparisonToSet(m).intensities = on; }

} // namespace Engine
