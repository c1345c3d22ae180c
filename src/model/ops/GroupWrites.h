// The writes of a group decision into the open model: participants' rows
// (added, copied, removed, their fields and passwords), the columns and the
// saved queries of People, and the rows of several participants that the
// group windows, the propagations and the combine compute. Every value is a
// bound parameter; an operation that writes several rows runs in one
// transaction (joining the caller's): all of it or none. They write through
// the model's connection, so the open model's reads see them at once and the
// model file takes them with the save; each marks the model unsaved once its
// writes are done (copyPersonRows leaves that to its caller: the login's
// copy belongs to the open).
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class ModelContext;
namespace db { class Connection; }

namespace GroupWrites {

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
// The same copy onto each of several targets, in one transaction, as the
// participants window makes it: all of them or none, noted once as a change
// of the participants when the copy is in.
void copyPersonRowsToEach(ModelContext &m, float fromPID, const QList<float> &toPIDs, bool judgments, bool data);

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
// The combined participant's row (PID 1 "Combined", combined, participating)
// when m.mNextPersonID is 1; m.mNextPersonID becomes 2. False when there was
// nothing to add.
bool addCombined(ModelContext &m);
// Makes sure the combined participant's row exists and dates it (LastChanged).
void touchCombined(ModelContext &m, const QString &when);
// Sets fields of one participant's row; a field that is not a column of
// People (PID never is), or whose value the column refuses, is skipped.
// Returns the names of the fields set.
QStringList setPersonFields(ModelContext &m, float pid, const QList<FieldValue> &fields);
// One column of a participant's row as the participants table edits it: the
// value as given (null clears it), noted as a change of the participant when
// the row was there. The column must be one People has. False when there is
// no such row (nothing is written).
bool setPersonField(ModelContext &m, const QVariant &pid, const QString &column, const QVariant &value);
// Stores the password of a participant in its hashed form; an empty entry
// removes it. False when there is no such row.
bool setPassword(ModelContext &m, float pid, const QString &entry);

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

// ---- the columns and the saved queries of People ----
// The saved queries (views) are set aside and stored again around a change of
// the columns, since the database refuses to alter a table while a view names
// a column it lacks. One transaction each. type is Integer, Long, Single,
// Double or String (of size characters); false for another.
bool addPeopleColumn(ModelContext &m, const QString &name, const QString &type, int size);
void dropPeopleColumn(ModelContext &m, const QString &name);
void renamePeopleColumn(ModelContext &m, const QString &from, const QString &to);
// Stores a saved query under name, in place of one of that name when replace
// is set; the text must pass the participant-query check.
void storePeopleQuery(ModelContext &m, const QString &name, const QString &sql, bool replace);
void dropPeopleQuery(ModelContext &m, const QString &name);
// The saved queries as the database keeps them, each name with the statement
// that makes it, in the order they were made (read here, beside the writes
// that set them aside).
// Notes nothing: a read.
QList<QPair<QString, QString>> storedPeopleQueries(db::Connection &cn);

// ---- one participant's rows, as the group windows and the propagations compute them ----
// Each call is one statement or an update-else-insert pair; the caller keeps
// several of them in one transaction (db::inTransaction on m.mAdoCn).
// The pairwise judgment of n1 over n2 (n1 before n2) under wrt.
void storeJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2,
                   const QVariant &j);
// A node's or an alternative's dormant flag (-1 or 0) under wrt; the
// judgments are due at the next save.
void storeNodeDormant(ModelContext &m, const QVariant &pid, const QString &nid, int flag);
void storeAltDormant(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, int flag);
// A participant's datum (AltsData, a new row with an empty note) and value
// (AltsValues) of an alternative under a covering objective.
void storeAltDatum(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, const QVariant &datum);
void storeAltValue(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, const QVariant &value);
// Removes both.
void removeAltCell(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt);
// Local priorities: stored (a row made when there is none; true then) ...
bool storeNodePriority(ModelContext &m, const QVariant &pid, const QString &nid, double p);
bool storeAltPriority(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt, double p);
// ... or set on the rows that exist only (none is made); an alternative's
// values are then due at the next save.
void updateNodePriority(ModelContext &m, const QVariant &pid, const QString &nid, const QVariant &p);
void updateAltPriorityAndValue(ModelContext &m, const QVariant &pid, const QString &aid, const QString &wrt,
                               const QVariant &p);
// The outcome of a cluster on its node's existing row: with assessed set,
// the Assessed flag too.
void updateNodeOutcome(ModelContext &m, const QVariant &pid, const QString &nid, std::optional<bool> assessed,
                       const QVariant &lambda, int missing);
// The node's row as the group pairwise window stores a participant's cluster:
// not dormant, the eigenvalue, the modes and assessed; the missing count
// unless keepMissing and the row exists; a new goal row gets priority 1
// when goalPriority.
struct PairwiseNodeRow {
    bool assessed = false;
    double lambda = 0;
    int missing = 0;
    bool keepMissing = false, goalPriority = false;
    QVariant jMode, jType, jqMode;
};
void storePairwiseNodeRow(ModelContext &m, int pid, const QString &nid, const PairwiseNodeRow &row);

// ---- the combined participant (PID 1) ----
// Its data and values under one covering objective are replaced: cleared,
// then each alternative's added.
void clearCombinedData(ModelContext &m, const QString &wrt);
void addCombinedDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &datum);
void clearCombinedValues(ModelContext &m, const QString &wrt);
void addCombinedValue(ModelContext &m, const QString &aid, const QString &wrt, double value);
// Its cost of an alternative (AltsData under N0).
void storeCombinedCost(ModelContext &m, const QString &aid, const QString &text);

} // namespace GroupWrites
