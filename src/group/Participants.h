// The participants of a group decision in the model database: who is active
// and who is combined, and the writes that reach every participant's rows at
// once (priorities of a cluster, dormant flags, cell data, judgments,
// passwords). They work on a ModelContext and its connection, never on a
// window, and each write that touches several participants runs in one
// transaction: it is done for all of them or for none.
#pragma once
#include "engine/ActiveParticipants.h"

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
// The dormant flag at position element (1..n) of the cluster laid out in
// m.ClusterNIDs / ClusterDormantFlags under node, to every active
// participant. False when the node has no cluster (nothing written).
bool propagateDormant(ModelContext &m, const TreeNode &node, int element);
// The datum typed in a data-grid cell (alternative aid, covering objective
// wrt) and the value the participant shown has for it, to every participant
// to combine but the combined one. False when nothing was propagated.
bool propagateCellData(ModelContext &m, const QString &aid, const QString &wrt, const QString &cellText);
// The datum that a cell text stores under a covering objective of the formula
// type: the text itself, or for ratings the ID of the intensity it names.
QString cellDatum(const ModelContext &m, const QString &ftype, const QString &cellText);
// A judgment of rowElement over columnElement (value > 1 prefers the row
// element, 0 none) under node, to every participant to combine and to the
// combined participant, and into the judgments in memory. False when the
// node has no cluster. m.mNumToCombine and m.mGeomMean are set.
bool propagateJudgment(ModelContext &m, const TreeNode &node, const QString &rowElement, const QString &columnElement,
                       double value);

// ---- participants' rows: adding, copying, deleting ----
// Keypad numbers end here; a participant numbered above has none.
constexpr int kHighestKeypad = 250;

// A field of People to set on a participant's row, by column name.
struct FieldValue {
    QString name;
    QVariant value;
};

// Replaces the target participant's rows by copies of the source's: with
// judgments his NodeInfo, Judgments and AltsPrty rows, with data his AltsData
// and AltsValues rows. Notes and the question mode are not copied. One
// transaction (joining the caller's): all of it or nothing.
void copyPersonRows(ModelContext &m, float fromPID, float toPID, bool judgments, bool data);

// Adds a participant's row for each name, numbered from m.mNextPersonID, with
// keypad = PID up to kHighestKeypad, wave 1, participating; the combined
// participant's row (PID 1) first when m.mNextPersonID is 1. fields, when
// given, are set on the i-th new row (a field that cannot be set is skipped).
// copyFrom, when given, gives each new participant a copy of that
// participant's rows (copyJudgments / copyData). One transaction; a number
// already in use refuses the whole addition (QvError) and changes nothing.
// m.mNextPersonID grows only after the commit. Returns the new PIDs.
struct NewPeople {
    QStringList names;
    std::function<QList<FieldValue>(int i)> fields;   // i from 0
    float copyFrom = -1;                              // -1: no copy
    bool copyJudgments = false, copyData = false;
};
QList<int> addPeople(ModelContext &m, const NewPeople &people);
// What a copy of participant fromPID carries of his row besides his
// judgments and data: his weight, when the participants have one (a copy
// weighs in a weighted combination as the participant copied does).
QList<FieldValue> copiedFields(ModelContext &m, float fromPID);
// The combined participant's row (PID 1 "Combined", combined, participating)
// when m.mNextPersonID is 1; m.mNextPersonID becomes 2. False when there was
// nothing to add.
bool addCombined(ModelContext &m);
// Sets fields of one participant's row; a field that is not a column of
// People (PID never is), or whose value the column refuses, is skipped.
// Returns the names of the fields set.
QStringList setPersonFields(ModelContext &m, float pid, const QList<FieldValue> &fields);

// Deletes a participant's row and his NodeInfo, Judgments, AltsPrty, AltsData
// and AltsValues rows in one transaction. The facilitator (0) and the
// combined participant (1) are refused with QvError.
void deletePerson(ModelContext &m, float pid);
// Deletes every participating individual (PID above 1) as deletePerson does,
// all in one transaction; returns the PIDs deleted.
QList<int> deleteActivePeople(ModelContext &m);

// Gives every participant but the facilitator (the combined one included)
// exactly the data and values held in memory for the participant shown
// (m.mcAltsData, m.mcAltsValues); their own are replaced. One transaction.
void replicateData(ModelContext &m);

// ---- passwords ----
// Stores the password of a participant (PID 0: the facilitator's) in its
// hashed form; an empty entry removes it. Throws QvError when the row is missing.
void setPassword(ModelContext &m, float pid, const QString &entry);

} // namespace Participants
