/*
 * Runs SQL directly on the model's connection against the node, judgment, alternative, formula and
 * document tables. Each writing function first builds a Changes object that names the kind of
 * change, with the node and participant where they apply, and then executes its statements. Adding
 * a node to a cluster, taking that back and removing nodes' rows each run in a transaction of
 * their own. The other functions open none, so a caller that needs several statements to stand or
 * fall together must supply it. The rows returned by addNodeToCluster are what
 * takeBackNodeAddition needs to undo it.
 */
#include "model/ops/HierarchyWrites.h"

#include "model/ops/ElementRows.h"
#include "model/ops/WriteSupport.h"
#include "platform/db/Connection.h"

namespace HierarchyWrites {

namespace {

using ModelOps::Changes;
db::Connection &cn(ModelContext &m) { return ModelOps::connection(m); }


// "?, ?, ?" for n values.
QString marks(qsizetype n) {
    // For n = 0 this gives an empty string; removeNodesRows returns before asking for that.
    QStringList q;
    for (qsizetype i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

// Keeps the order and length of ids, so the values match the marks made for the same list one to
// one.
QVariantList values(const QStringList &ids) {
    QVariantList out;
    for (const QString &id : ids) out << id;
    return out;
}

} // namespace

ClusterRowsBefore addNodeToCluster(ModelContext &m, const QString &newNid, const QList<int> &pids,
                                   const QStringList &clusterNids, double lpriority) {
    const Changes changes(m, ModelChange::Nodes, newNid);
    ClusterRowsBefore before;
    before.newNid = newNid;
    db::Connection &c = cn(m);
    db::inTransaction(c, [&] {
        // The old priorities are read before anything is written. Read later, they would be the
        // new lpriority, and a row just made for newNid could be among them.
        for (const QString &nid : clusterNids) {
            QStringList names;
            // Rows of PID 0 are left out here and in the update below, so the two cover the same
            // participants. The priority stays a QVariant, not a double, so an empty one is not
            // turned into 0.
            c.forEachRow(QStringLiteral("SELECT PID, Lpriority FROM NodeInfo WHERE NID = ? AND PID <> 0"), {nid}, names,
                         [&](QVariant *v) { before.priorities.append({{v[0].toInt(), nid}, v[1]}); });
        }
        // With an empty newNid no rows are made and only the cluster's priorities change.
        if (!newNid.isEmpty())
            for (int pid : pids)
                if (c.Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, newNid}).toInt() == 0) {
                    // Only a participant who gets a row here is remembered, so taking the addition
                    // back cannot delete a row that was there before. With pids {2, 3} and a row
                    // already held by 2, only 3 is inserted and pidsGivenRows is {3}. A pid listed
                    // twice is counted as present the second time.
                    c.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant) VALUES (?, ?, ?)"), {pid, newNid, 0});
                    before.pidsGivenRows << pid;
                }
        // Runs after the inserts, so a newNid that is also in clusterNids gets lpriority in its
        // new rows too.
        for (const QString &nid : clusterNids)
            c.Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = ? WHERE NID = ? AND PID <> 0"), {lpriority, nid});
    });
    return before;
}

void takeBackNodeAddition(ModelContext &m, const ClusterRowsBefore &before) {
    const Changes changes(m, ModelChange::Nodes);
    db::Connection &c = cn(m);
    db::inTransaction(c, [&] {
        for (int pid : before.pidsGivenRows)
            c.Execute(QStringLiteral("DELETE FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, before.newNid});
        // An UPDATE makes no rows, so a participant's row deleted in the meantime stays deleted.
        for (const auto &[key, lp] : before.priorities)
            c.Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = ? WHERE PID = ? AND NID = ?"), {lp, key.first, key.second});
    });
}

void putDocument(ModelContext &m, const QString &nid, const QVariant &doc, const QVariant &modified) {
    const Changes changes(m, ModelChange::Documents, nid);
    cn(m).Execute(QStringLiteral("INSERT OR REPLACE INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), {nid, doc, modified});
}

// A plain INSERT, unlike putDocument, so a document already held is not overwritten.
void addDocument(ModelContext &m, const QString &nid, const QVariant &doc, const QVariant &modified) {
    const Changes changes(m, ModelChange::Documents, nid);
    cn(m).Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), {nid, doc, modified});
}

// Each node has its own DELETE, so without a caller's transaction a failure part way leaves the
// earlier documents removed.
void removeDocuments(ModelContext &m, const QStringList &nids) {
    const Changes changes(m, ModelChange::Documents);
    for (const QString &nid : nids) cn(m).Execute(QStringLiteral("DELETE FROM Documents WHERE NID = ?"), {nid});
}

void copyParticipantsNodeRows(ModelContext &m, const QString &from, const QString &to) {
    const Changes changes(m, ModelChange::Nodes, to);
    db::Connection &c = cn(m);
    // The first value fills the mark in the SELECT list, where the node's column stands, and the
    // second picks the source rows. Copying from X to Y turns a row (5, X, ...) into (5, Y, ...),
    // and the rows of X stay. The column lists of INSERT and SELECT must keep the same order.
    const QVariantList st = {to, from};
    c.Execute(QStringLiteral("INSERT OR REPLACE INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, "
                             "Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode) "
                             "SELECT PID, ?, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, "
                             "JType, JQMode, InverseData, WhatIfMode FROM NodeInfo WHERE NID = ?"),
              st);
    // In the three alternatives' tables the node stands in WRT, so PID and AID are copied
    // unchanged.
    c.Execute(QStringLiteral("INSERT OR REPLACE INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) "
                             "SELECT PID, AID, ?, Note, Lpriority, Dormant FROM AltsPrty WHERE WRT = ?"),
              st);
    c.Execute(QStringLiteral("INSERT OR REPLACE INTO AltsData (PID, AID, WRT, DATA, Note) "
                             "SELECT PID, AID, ?, DATA, Note FROM AltsData WHERE WRT = ?"),
              st);
    c.Execute(QStringLiteral("INSERT OR REPLACE INTO AltsValues (PID, AID, WRT, ALTVALUE) "
                             "SELECT PID, AID, ?, ALTVALUE FROM AltsValues WHERE WRT = ?"),
              st);
}

void putParticipantNodeRow(ModelContext &m, int pid, const QString &nid, const QVariantList &state) {
    const Changes changes(m, ModelChange::Nodes, nid, float(pid));
    // pid and nid come first and the nine values of state follow, which makes the 11 that the
    // statement has marks for. A state of another length or order would not fit the columns.
    // Columns not listed, such as Tag, are not carried over from a row that is replaced.
    QVariantList v{pid, nid};
    v += state;
    cn(m).Execute(QStringLiteral("INSERT OR REPLACE INTO NodeInfo (PID, NID, Note, Dormant, Lpriority, Assessed, "
                                 "Eigenvalue, NumMissing, JMode, JType, JQMode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  v);
}

// Judgments that name the node as N1 or N2 in another cluster stay.
void removeParticipantJudgments(ModelContext &m, int pid, const QString &wrt) {
    const Changes changes(m, ModelChange::Judgments, wrt, float(pid));
    cn(m).Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT = ? AND PID = ?"), {wrt, pid});
}

void putJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2, double j,
                 const QVariant &note) {
    // The pid is bound as it was given; only the change takes it as a number.
    const Changes changes(m, ModelChange::Judgments, wrt, pid.toFloat());
    cn(m).Execute(QStringLiteral("INSERT OR REPLACE INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)"),
                  {pid, wrt, n1, n2, j, note});
}

void addJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2, double j) {
    const Changes changes(m, ModelChange::Judgments, wrt, pid.toFloat());
    cn(m).Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"), {pid, wrt, n1, n2, j});
}

void addAltPriority(ModelContext &m, int pid, const QString &wrt, const QString &aid, double lpriority) {
    const Changes changes(m, ModelChange::Priorities, wrt, float(pid));
    cn(m).Execute(QStringLiteral("INSERT INTO AltsPrty (PID, WRT, AID, Lpriority) VALUES (?, ?, ?, ?)"), {pid, wrt, aid, lpriority});
}

void removeNodesRows(ModelContext &m, const QStringList &nids) {
    const Changes changes(m, ModelChange::Nodes);
    if (nids.isEmpty()) return;
    db::Connection &c = cn(m);
    // Only question marks are put into the SQL text; the IDs themselves are bound, the same list
    // for each statement.
    const QString in = marks(nids.size());
    const QVariantList ids = values(nids);
    db::inTransaction(c, [&] {
        c.Execute(QStringLiteral("DELETE FROM NodeInfo WHERE NID IN (%1)").arg(in), ids);
        // A judgment can name a removed node as its cluster or as either element, hence three
        // deletes.
        c.Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM Judgments WHERE N1 IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM Judgments WHERE N2 IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM AltsPrty WHERE WRT IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM AltsData WHERE WRT IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM AltsValues WHERE WRT IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM llCritFormulas WHERE WRT IN (%1)").arg(in), ids);
        c.Execute(QStringLiteral("DELETE FROM llCritIntensities WHERE WRT IN (%1)").arg(in), ids);
    });
}

void addParticipantNodeRow(ModelContext &m, const QVariant &pid, const QString &nid, const QString &note, const QVariant &lpriority) {
    const Changes changes(m, ModelChange::Nodes, nid, pid.toFloat());
    cn(m).Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (?, ?, ?, ?)"), {pid, nid, note, lpriority});
}

void moveJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2,
                  const QString &newN1, const QString &newN2, double j) {
    const Changes changes(m, ModelChange::Judgments, wrt, pid.toFloat());
    // The new elements and value are bound first, then the old key that finds the row. PID and WRT
    // stay, and a judgment that is not stored is not made.
    cn(m).Execute(QStringLiteral("UPDATE Judgments SET N1 = ?, N2 = ?, J = ? WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
                  {newN1, newN2, j, pid, wrt, n1, n2});
}

void moveDocument(ModelContext &m, const QString &from, const QString &to) {
    const Changes changes(m, ModelChange::Documents, to);
    // A node without a document gives nothing to move, and no row is made.
    cn(m).Execute(QStringLiteral("UPDATE Documents SET NID = ? WHERE NID = ?"), {to, from});
}

void setDocumentText(ModelContext &m, const QString &nid, const QString &text) {
    const Changes changes(m, ModelChange::Documents, nid);
    // MODIFIED keeps its value, and a node without a document gets none.
    cn(m).Execute(QStringLiteral("UPDATE Documents SET INFODOC = ? WHERE NID = ?"), {text, nid});
}

void clearTables(ModelContext &m, const QStringList &tables) {
    const Changes changes(m, ModelChange::Nodes);
    for (const QString &t : tables) {
        // A table name cannot be bound as a value, so it goes into the text through quoteIdent.
        cn(m).Execute(QStringLiteral("DELETE FROM ") + db::quoteIdent(t));
        // The tables of definitions also need definitionsRemoved, called once their rows are gone.
        // Case is ignored, so "nodedefs" counts as well.
        if (t.compare(QLatin1String("TrashNodeDefs"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("AltsGlobal"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("NodeDefs"), Qt::CaseInsensitive) == 0)
            ElementRows::definitionsRemoved(cn(m));
    }
}

void moveAltNoteToGoal(ModelContext &m, int pid, const QString &aid, const QString &goal, const QString &note) {
    const Changes changes(m, ModelChange::Documents, goal, float(pid));
    // Clears the note under every WRT, so it must come before the insert; after it, the note just
    // placed under the goal would be emptied too.
    cn(m).Execute(QStringLiteral("UPDATE AltsPrty SET Note = '' WHERE AID = ? AND PID = ?"), {aid, pid});
    cn(m).Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (?, ?, ?, ?, 0, 0)"),
                  {pid, aid, goal, note});
}

void leafRowsAsAltPriorities(ModelContext &m, const QString &leaf, const QString &aid, const QString &parent, const QVariant &shown) {
    const Changes changes(m, ModelChange::Nodes, leaf);
    // A null Dormant or Lpriority becomes 0: a leaf row with no Dormant and priority 0.25 gives 0
    // and 0.25. Rows whose PID is not in People are passed over, and the leaf's own rows stay.
    cn(m).Execute(QStringLiteral("INSERT INTO AltsPrty (PID, WRT, AID, Dormant, Lpriority, Note) "
                                 "SELECT PID, ?, ?, COALESCE(Dormant, 0), COALESCE(Lpriority, 0), Note FROM NodeInfo "
                                 "WHERE NID = ? AND PID <> ? AND PID IN (SELECT PID FROM People)"),
                  {parent, aid, leaf, shown});
}

// Removes the state only; judgments and alternatives' rows of the node stay, unlike in
// removeNodesRows.
void removeNodeInfoRows(ModelContext &m, const QString &nid) {
    const Changes changes(m, ModelChange::Nodes, nid);
    cn(m).Execute(QStringLiteral("DELETE FROM NodeInfo WHERE NID = ?"), {nid});
}

} // namespace HierarchyWrites
