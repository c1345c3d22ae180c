// The calls of EngineState.h over the engine's scratch state.
#include "engine/EngineState.h"
#include "model/EngineScratch.h"
#include "model/ModelContext.h"

#include <utility>

namespace Engine {

const std::vector<QString> &laidOutKeys(const ModelContext &m) { return engineScratch(m).ClusterNIDs; }
const std::vector<bool> &dormantFlags(const ModelContext &m) { return engineScratch(m).ClusterDormantFlags; }
bool isDormant(const ModelContext &m, int i) {
    const std::vector<bool> &f = engineScratch(m).ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && f[std::size_t(i)];
}
bool takesPart(const ModelContext &m, int i) {
    const std::vector<bool> &f = engineScratch(m).ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && !f[std::size_t(i)];
}
void setDormant(ModelContext &m, int i, bool dormant) {
    std::vector<bool> &f = engineScratch(m).ClusterDormantFlags;
    if (i >= 0 && i < int(f.size())) f[std::size_t(i)] = dormant;
}
void layOutCluster(ModelContext &m, std::vector<QString> keys, std::vector<bool> dormant) {
    engineScratch(m).ClusterNIDs = std::move(keys);
    engineScratch(m).ClusterDormantFlags = std::move(dormant);
}
void clearCluster(ModelContext &m) {
    engineScratch(m).ClusterNIDs.assign(1, QString());
    engineScratch(m).ClusterDormantFlags.assign(1, false);
}
int numToCombine(const ModelContext &m) { return engineScratch(m).mNumToCombine; }
void setNumToCombine(ModelContext &m, int count) { engineScratch(m).mNumToCombine = count; }
const std::vector<int> &activePIDs(const ModelContext &m) { return engineScratch(m).ActivePID; }
const std::vector<QString> &activeNames(const ModelContext &m) { return engineScratch(m).ActivePName; }
const std::vector<float> &activeWeights(const ModelContext &m) { return engineScratch(m).ActivePWeight; }
bool participantWeightsExist(const ModelContext &m) { return engineScratch(m).mbPlayerWeightsExist; }
const QString &peopleToCombine(const ModelContext &m) { return engineScratch(m).mPeopleToCombine; }
double groupMean(const ModelContext &m) { return engineScratch(m).mGeomMean; }
void setGroupMean(ModelContext &m, double mean) { engineScratch(m).mGeomMean = mean; }
ShownComparison shownComparison(const ModelContext &m) {
    const EngineScratch &s = engineScratch(m);
    ShownComparison c;
    c.mode = s.mMode;
    c.questionnaireMode = s.mQmode;
    c.type = s.mType;
    c.intensities = s.mComparingIntensities;
    return c;
}
const QString &mode(const ModelContext &m) { return engineScratch(m).mMode; }
void setMode(ModelContext &m, const QString &mode) { engineScratch(m).mMode = mode; }
const QString &questionnaireMode(const ModelContext &m) { return engineScratch(m).mQmode; }
void setQuestionnaireMode(ModelContext &m, const QString &mode) { engineScratch(m).mQmode = mode; }
const QString &comparisonType(const ModelContext &m) { return engineScratch(m).mType; }
void setComparisonType(ModelContext &m, const QString &type) { engineScratch(m).mType = type; }
bool comparingIntensities(const ModelContext &m) { return engineScratch(m).mComparingIntensities; }
void setComparingIntensities(ModelContext &m, bool on) { engineScratch(m).mComparingIntensities = on; }

} // namespace Engine
