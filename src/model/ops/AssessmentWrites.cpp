/*
 * Writes judgments, modes, priorities, data and values straight into the model file's tables with
 * parameterised SQL. Each operation first builds a Changes object naming the kind of change, the
 * node and, where one participant is concerned, its PID; that object lives until the function
 * returns, so it spans the statements. The statements then run on the connection that cn fetches
 * from the model. Records held in memory are not touched here, so a caller that also holds them
 * has to change them itself. Placeholders are positional: the bound list must follow the order of
 * the question marks.
 */
#include "model/ops/AssessmentWrites.h"

#include "model/ops/WriteSupport.h"
#include "platform/db/Connection.h"

namespace AssessmentWrites {

namespace {
using ModelOps::Changes;
db::Connection &cn(ModelContext &m) { return ModelOps::connection(m); }

} // namespace

// The row is looked up by PID, WRT, N1 and N2, then updated or inserted. The pair is ordered: a
// judgment stored as (A, B) is not found by (B, A), which would be inserted as a second row.
void postJudgment(ModelContext &m, int pid, const QString &wrt, const QString &n1, const QString &n2, const QVariant &j,
                  const QString &note) {
    const Changes changes(m, ModelChange::Judgments, wrt, float(pid));
    db::Connection &c = cn(m);
    const QVariantList key{pid, wrt, n1, n2};
    const bool exists =
        c.Scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"), key).toInt() > 0;
    // The new J and Note are bound ahead of the key here, but after it in the INSERT.
    if (exists)
        c.Execute(QStringLiteral("UPDATE Judgments SET J = ?, Note = ? WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
                  {j, note, pid, wrt, n1, n2});
    else
        c.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)"), {pid, wrt, n1, n2, j, note});
}

// JType, JQMode and the node's EnforceMode stay as they are. A participant without a NodeInfo row
// gets none.
void setModeForAll(ModelContext &m, const QString &nid, const QString &jMode) {
    const Changes changes(m, ModelChange::Judgments, nid);
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET JMode = ? WHERE NID = ?"), {jMode, nid});
}

void setEnforcedMode(ModelContext &m, const QString &nid, bool enforce, const QString &jMode, const QString &jType,
                     const QString &jQMode, int pid) {
    const Changes changes(m, ModelChange::Judgments, nid);
    db::Connection &c = cn(m);
    // The flag is stored as -1 when enforced, not 1, so a query testing for 1 would miss it.
    c.Execute(QStringLiteral("UPDATE NodeDefs SET EnforceMode = ? WHERE NID = ?"), {enforce ? -1 : 0, nid});
    if (enforce)
        c.Execute(QStringLiteral("UPDATE NodeInfo SET JMode = ?, JType = ?, JQMode = ? WHERE NID = ?"), {jMode, jType, jQMode, nid});
    else
        c.Execute(QStringLiteral("UPDATE NodeInfo SET JMode = ?, JType = ?, JQMode = ? WHERE NID = ? AND PID = ?"),
                  {jMode, jType, jQMode, nid, pid});
}

void eraseJudgment(ModelContext &m, int pid, const QString &wrt, const QString &n1, const QString &n2) {
    const Changes changes(m, ModelChange::Judgments, wrt, float(pid));
    cn(m).Execute(QStringLiteral("DELETE FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"), {pid, wrt, n1, n2});
}

// The row stays, with priority 0 and not dormant; a missing row is not created.
void resetElement(ModelContext &m, int pid, const QString &nid) {
    const Changes changes(m, ModelChange::Priorities, nid, float(pid));
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0 WHERE NID = ? AND PID = ?"), {nid, pid});
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET Dormant = 0 WHERE NID = ? AND PID = ?"), {nid, pid});
}

void resetCluster(ModelContext &m, int pid, const QString &wrt) {
    const Changes changes(m, ModelChange::Priorities, wrt, float(pid));
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET Assessed = 0 WHERE NID = ? AND PID = ?"), {wrt, pid});
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET EigenValue = 0 WHERE NID = ? AND PID = ?"), {wrt, pid});
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET NumMissing = 0 WHERE NID = ? AND PID = ?"), {wrt, pid});
}

void resetAltPriority(ModelContext &m, int pid, const QString &aid, const QString &wrt) {
    const Changes changes(m, ModelChange::Priorities, wrt, float(pid));
    cn(m).Execute(QStringLiteral("UPDATE AltsPrty SET Lpriority = 0 WHERE AID = ? AND WRT = ? AND PID = ?"), {aid, wrt, pid});
    cn(m).Execute(QStringLiteral("UPDATE AltsPrty SET Dormant = 0 WHERE AID = ? AND WRT = ? AND PID = ?"), {aid, wrt, pid});
}

// The PID is bound as it was given; only the change's copy is turned into a float, which is 0 when
// the variant cannot be converted.
void removeValues(ModelContext &m, const QString &wrt, const QVariant &pid) {
    const Changes changes(m, ModelChange::Data, wrt, pid.toFloat());
    cn(m).Execute(QStringLiteral("DELETE FROM AltsValues WHERE WRT = ? AND PID = ?"), {wrt, pid});
}

void removeDataOfIntensity(ModelContext &m, const QString &wrt, const QString &iid) {
    const Changes changes(m, ModelChange::Data, wrt);
    // The whole cell must equal iid; data under wrt holding anything else stay.
    cn(m).Execute(QStringLiteral("DELETE FROM AltsData WHERE WRT = ? AND Data = ?"), {wrt, iid});
}

void removeAllData(ModelContext &m, const QString &wrt) {
    const Changes changes(m, ModelChange::Data, wrt);
    cn(m).Execute(QStringLiteral("DELETE FROM AltsData WHERE WRT = ?"), {wrt});
}

void removeAllValues(ModelContext &m, const QString &wrt) {
    const Changes changes(m, ModelChange::Data, wrt);
    cn(m).Execute(QStringLiteral("DELETE FROM AltsValues WHERE WRT = ?"), {wrt});
}

void removeAllJudgments(ModelContext &m, const QString &wrt) {
    const Changes changes(m, ModelChange::Judgments, wrt);
    cn(m).Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT = ?"), {wrt});
}

// Rows with PID 0 are left out: with PIDs 0, 1 and 2 and a priority of 0.25, only 1 and 2 take it.
// Dormant marks stay.
void setPriorityForParticipants(ModelContext &m, const QString &nid, double lpriority) {
    const Changes changes(m, ModelChange::Priorities, nid);
    cn(m).Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = ? WHERE NID = ? AND PID <> 0"), {lpriority, nid});
}

void removeAltValue(ModelContext &m, int pid, const QString &wrt, const QString &aid) {
    const Changes changes(m, ModelChange::Data, wrt, float(pid));
    cn(m).Execute(QStringLiteral("DELETE FROM AltsValues WHERE PID = ? AND WRT = ? AND AID = ?"), {pid, wrt, aid});
}

// Deletes the row, where resetAltPriority keeps it zeroed. Here wrt comes before aid, the reverse
// of resetAltPriority; both are strings, so a swap compiles and matches the wrong key.
void removeAltPriority(ModelContext &m, int pid, const QString &wrt, const QString &aid) {
    const Changes changes(m, ModelChange::Priorities, wrt, float(pid));
    cn(m).Execute(QStringLiteral("DELETE FROM AltsPrty WHERE PID = ? AND WRT = ? AND AID = ?"), {pid, wrt, aid});
}

} // namespace AssessmentWrites
