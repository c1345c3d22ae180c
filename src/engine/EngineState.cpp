// The calls of EngineState.h over the engine's scratch state.
#include "engine/EngineState.h"
#include "model/EngineScratch.h"
#include "model/ModelContext.h"

#include <utility>

namespace Engine {

const std::vector<QString> &clusterKeys(const ModelContext &m) { return m.scratch().ClusterNIDs; }
const std::vector<bool> &dormantFlags(const ModelContext &m) { return m.scratch().ClusterDormantFlags; }
bool isDormant(const ModelContext &m, int i) {
    const std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && f[std::size_t(i)];
}
bool takesPart(const ModelContext &m, int i) {
    const std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    return i >= 0 && i < int(f.size()) && !f[std::size_t(i)];
}
void setDormant(ModelContext &m, int i, bool dormant) {
    std::vector<bool> &f = m.scratch().ClusterDormantFlags;
    if (i >= 0 && i < int(f.size())) f[std::size_t(i)] = dormant;
}
void layOutCluster(ModelContext &m, std::vector<QString> keys, std::vector<bool> dormant) {
    m.scratch().ClusterNIDs = std::move(keys);
    m.scratch().ClusterDormantFlags = std::move(dormant);
}
void clearCluster(ModelContext &m) {
    m.scratch().ClusterNIDs.assign(1, QString());
    m.scratch().ClusterDormantFlags.assign(1, false);
}
int numToCombine(const ModelContext &m) { return m.scratch().mNumToCombine; }
void setNumToCombine(ModelContext &m, int count) { m.scratch().mNumToCombine = count; }
const std::vector<int> &activePIDs(const ModelContext &m) { return m.scratch().ActivePID; }
const std::vector<QString> &activeNames(const ModelContext &m) { return m.scratch().ActivePName; }
const std::vector<float> &activeWeights(const ModelContext &m) { return m.scratch().ActivePWeight; }
bool participantWeightsExist(const ModelContext &m) { return m.scratch().mbPlayerWeightsExist; }
const QString &peopleToCombine(const ModelContext &m) { return m.scratch().mPeopleToCombine; }
double groupMean(const ModelContext &m) { return m.scratch().mGeomMean; }
void setGroupMean(ModelContext &m, double mean) { m.scratch().mGeomMean = mean; }
ShownComparison shownComparison(const ModelContext &m) {
    const EngineScratch &s = m.scratch();
    ShownComparison c;
    c.mode = s.mMode;
    c.questionnaireMode = s.mQmode;
    c.type = s.mType;
    c.intensities = s.mComparingIntensities;
    return c;
}
const QString &mode(const ModelContext &m) { return m.scratch().mMode; }
void setMode(ModelContext &m, const QString &mode) { m.scratch().mMode = mode; }
const QString &questionnaireMode(const ModelContext &m) { return m.scratch().mQmode; }
void setQuestionnaireMode(ModelContext &m, const QString &mode) { m.scratch().mQmode = mode; }
const QString &comparisonType(const ModelContext &m) { return m.scratch().mType; }
void setComparisonType(ModelContext &m, const QString &type) { m.scratch().mType = type; }
bool comparingIntensities(const ModelContext &m) { return m.scratch().mComparingIntensities; }
void setComparingIntensities(ModelContext &m, bool on) { m.scratch().mComparingIntensities = on; }

} // namespace Engine
