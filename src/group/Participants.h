// The participants of a group decision in the model database: who is active
// and who is combined, and the writes that reach every participant's rows at
// once (priorities of a cluster, dormant flags, cell data, judgments,
// passwords). They work on a ModelContext and its connection, never on a
// window, and each write that touches several participants runs in one
// transaction: it is done for all of them or for none.
#pragma once
#include "engine/ActiveParticipants.h"
#include "engine/ClusterInput.h"
#include "model/ops/GroupWrites.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ModelContext;
class TreeNode;

namespace Participants {

// ---- who takes part ----
// setSqlPeopleToCombine: engine/ActiveParticipants.h.
// The PIDs of the active participants other than PID 1, as a sub-select for "PID in (...)".
QString sqlPeoplePart(const ModelContext &m);
// The PIDs of the participants to combine, in PID order (mPeopleToCombine rebuilt first).
QList<int> peopleToCombine(ModelContext &m);
// The PIDs the active-participants query returns, in its order.
QList<int> activePeople(ModelContext &m);
// Makes sure the combined participant's row (PID 1, "Combined") exists and dates it now.
void touchCombinedParticipant(ModelContext &m);
// The PersonName of a participant; throws QvError when there is no such row.
QString personName(ModelContext &m, float pid);

// ---- local priorities of a cluster for every participant ----
// Recomputes the cluster under node for every row of People from the stored
// judgments, and updates each participant's NodeInfo, AltsPrty and AltsValues
// rows that exist (none is created). The in-memory collections are not
// touched. status receives "Calculating: <path> for <name>" per participant.
void calculateClusterForAll(ModelContext &m, const TreeNode &node,
                            const std::function<void(const QString &)> &status = {});

// ---- propagation from the instance shown ----
// The dormant flag at position element (1..n) of the cluster the caller
// holds for node, to every active participant. False when the node has no
// cluster (nothing written).
bool propagateDormant(ModelContext &m, const TreeNode &node, const Engine::LaidOutCluster &cluster, int element);
// The datum typed in a data-grid cell (alternative aid, covering objective
// wrt) and the value the participant shown has for it, to every participant
// to combine but the combined one. False when nothing was propagated.
bool propagateCellData(ModelContext &m, const QString &aid, const QString &wrt, const QString &cellText);
// The datum that a cell text stores under a covering objective of the formula
// type: the text itself, or for ratings the ID of the intensity it names.
QString cellDatum(const ModelContext &m, const QString &ftype, const QString &cellText);
// A judgment of rowElement over columnElement (value > 1 prefers the row
// element) under node, to every participant to combine and to the combined
// participant, and into the judgments in memory. False, with nothing
// written, when the value is no ratio (0, negative or not a number: it would
// blank everyone's judgment of the pair) or the node has no cluster.
// m.mNumToCombine and m.mGeomMean are set when it is written.
bool propagateJudgment(ModelContext &m, const TreeNode &node, const QString &rowElement, const QString &columnElement,
                       double value);

// ---- participants' rows: adding, copying, deleting ----
// The model operations of model/ops/GroupWrites.h, under the names the group
// windows and the host use.
using GroupWrites::kHighestKeypad;
using GroupWrites::FieldValue;
using GroupWrites::NewPeople;
using GroupWrites::copyPersonRows;
using GroupWrites::copyPersonRowsToEach;
using GroupWrites::addPeople;
using GroupWrites::addCombined;
using GroupWrites::setPersonFields;
using GroupWrites::deletePerson;
using GroupWrites::deleteActivePeople;
using GroupWrites::replicateData;
// What a copy of participant fromPID carries of his row besides his
// judgments and data: his weight, when the participants have one (a copy
// weighs in a weighted combination as the participant copied does).
QList<FieldValue> copiedFields(ModelContext &m, float fromPID);

// ---- passwords ----
// Stores the password of a participant (PID 0: the facilitator's) in its
// hashed form; an empty entry removes it. Throws QvError when the row is missing.
void setPassword(ModelContext &m, float pid, const QString &entry);

} // namespace Participants
