// The hierarchy's writes of rows the save does not write itself: the other
// participants' rows of nodes that are added, copied, rolled up or removed,
// the documents that go with nodes, and the trash can's tables. Each is a
// named operation on the open model's connection, every value bound; none
// asks anything. Each marks the model unsaved: what it writes is the model's
// until the next save.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class ModelContext;

namespace HierarchyWrites {

// ---- a node added to a cluster ----

// What an addition changes in the other participants' rows, kept so that an
// entry given up puts them back: the new node's rows made and the local
// priorities the cluster's elements had before.
struct ClusterRowsBefore {
    QString newNid;
    QList<int> pidsGivenRows;                       // the participants who got a row of newNid
    QList<std::pair<QPair<int, QString>, QVariant>> priorities;   // (PID, NID) -> Lpriority before
};

// The participants' rows of a new node (every participant in pids without one
// gets it), then every other participant's local priority of the cluster's
// elements set to lpriority, in one transaction; returns what was there before.
ClusterRowsBefore addNodeToCluster(ModelContext &m, const QString &newNid, const QList<int> &pids,
                                   const QStringList &clusterNids, double lpriority);
// Puts the rows addNodeToCluster changed back as they were, in one transaction.
void takeBackNodeAddition(ModelContext &m, const ClusterRowsBefore &before);

// ---- copies of nodes ----

// The document of a node, made or replaced.
void putDocument(ModelContext &m, const QString &nid, const QVariant &doc, const QVariant &modified);
// The document of a new node (the node has none yet).
void addDocument(ModelContext &m, const QString &nid, const QVariant &doc, const QVariant &modified);
// The documents of the nodes named, removed.
void removeDocuments(ModelContext &m, const QStringList &nids);

// Every participant's rows of node from (its state, alternatives' priorities,
// data and values) copied for node to.
void copyParticipantsNodeRows(ModelContext &m, const QString &from, const QString &to);
// One participant's state of a node (Note, Dormant, Lpriority, Assessed,
// Eigenvalue, NumMissing, JMode, JType, JQMode, in that order), made or replaced.
void putParticipantNodeRow(ModelContext &m, int pid, const QString &nid, const QVariantList &state);
// A participant's judgments in the cluster below wrt, removed.
void removeParticipantJudgments(ModelContext &m, int pid, const QString &wrt);
// One judgment, made or replaced.
void putJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2, double j,
                 const QVariant &note);
// One judgment that is not there yet.
void addJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2, double j);
// One alternative's local priority under wrt that is not there yet.
void addAltPriority(ModelContext &m, int pid, const QString &wrt, const QString &aid, double lpriority);

// ---- nodes removed ----

// Every participant's rows of the nodes named in the hierarchy's tables:
// their state, the judgments among them and below them, and the
// alternatives' priorities, data and values below them, and their formulas
// and intensities.
void removeNodesRows(ModelContext &m, const QStringList &nids);

// ---- the conversions between complete and incomplete hierarchies ----

// A participant's state of a node made from an alternative's priority.
void addParticipantNodeRow(ModelContext &m, const QVariant &pid, const QString &nid, const QString &note, const QVariant &lpriority);
// A stored judgment given new elements and value.
void moveJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2,
                  const QString &newN1, const QString &newN2, double j);
// A document moved to another element's ID, or its text replaced.
void moveDocument(ModelContext &m, const QString &from, const QString &to);
void setDocumentText(ModelContext &m, const QString &nid, const QString &text);
// Every row of the tables named, removed.
void clearTables(ModelContext &m, const QStringList &tables);
// The alternative's notes of a participant cleared, and its row under the goal made.
void moveAltNoteToGoal(ModelContext &m, int pid, const QString &aid, const QString &goal, const QString &note);
// The other participants' state of a leaf node as their priorities of an
// alternative under parent (every participant of People but shown).
void leafRowsAsAltPriorities(ModelContext &m, const QString &leaf, const QString &aid, const QString &parent, const QVariant &shown);
// Every participant's state of a node, removed.
void removeNodeInfoRows(ModelContext &m, const QString &nid);

} // namespace HierarchyWrites
