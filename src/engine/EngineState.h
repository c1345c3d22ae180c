// What the engine's steps leave between them: the cluster last laid out (its
// keys and which of them take no part), the participants the combination
// takes, and the model's own comparison (its mode, type and switches, which
// the model holds: ModelContext::ownComparison). The areas read the model's
// comparison from the model; only the model and the engine set these (a view
// keeps what it shows in its own object and hands it to the engine's steps).
// How the engine keeps them between its steps is its own.
#pragma once
#include "engine/ShownComparison.h"
#include "platform/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <vector>

class ModelContext;

namespace Engine {

// ---- the cluster last laid out (entries from 1, entry 0 unused) ----
const std::vector<QString> &laidOutKeys(const ModelContext &m);
const std::vector<bool> &dormantFlags(const ModelContext &m);
// True for an element of the laid-out cluster that takes no part; false for a
// position outside it.
bool isDormant(const ModelContext &m, int i);
// True for an element of the laid-out cluster that takes part.
bool takesPart(const ModelContext &m, int i);
// Marks element i as taking part or not; a position outside the cluster is left alone.
void setDormant(ModelContext &m, int i, bool dormant);
// Lays out a cluster the caller has gathered: its keys and dormant flags, from 1.
void layOutCluster(ModelContext &m, std::vector<QString> keys, std::vector<bool> dormant);
// No cluster laid out.
void clearCluster(ModelContext &m);

// ---- the participants the combination takes (entries from 1) ----
int numToCombine(const ModelContext &m);
void setNumToCombine(ModelContext &m, int count);
const std::vector<int> &activePIDs(const ModelContext &m);
const std::vector<QString> &activeNames(const ModelContext &m);
const std::vector<float> &activeWeights(const ModelContext &m);
bool participantWeightsExist(const ModelContext &m);
const QString &peopleToCombine(const ModelContext &m);
// The group's mean judgment of the pair the group window shows.
double groupMean(const ModelContext &m);
void setGroupMean(ModelContext &m, double mean);

// ---- the model's own comparison ----
// What a step given no comparison of a view works under: the load and its
// conversions, a model with no window. No view writes it; the main window's
// assessment starts from it and then holds its own.
ShownComparison shownComparison(const ModelContext &m);
const QString &mode(const ModelContext &m);
void setMode(ModelContext &m, const QString &mode);
const QString &questionnaireMode(const ModelContext &m);
void setQuestionnaireMode(ModelContext &m, const QString &mode);
const QString &comparisonType(const ModelContext &m);
void setComparisonType(ModelContext &m, const QString &type);
bool comparingIntensities(const ModelContext &m);
void setComparingIntensities(ModelContext &m, bool on);

} // namespace Engine
