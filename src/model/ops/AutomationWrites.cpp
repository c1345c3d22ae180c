/*
 * Writes straight to the model's database with SQL rather than through the records in memory. Each
 * call first sets up a ModelOps::Changes naming what it alters, then works on the connection the
 * model holds or on a second one opened from it. Where no connection is open, sessionConnection
 * throws before any SQL runs.
 */
#include "model/ops/AutomationWrites.h"

#include "model/ops/WriteSupport.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

namespace AutomationWrites {

namespace {

db::Connection &sessionConnection(const ModelContext &m) {
    db::Connection *cn = ModelOps::heldConnection(m);
    if (!cn || !cn->isOpen()) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    return *cn;
}

} // namespace

// The pair is looked up in the order given, so the same two elements passed the other way round
// count as a different row.
void postJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2, double j) {
    const ModelOps::Changes changes(m, ModelChange::Judgments, wrt, pid.toFloat());
    db::Connection &cn = sessionConnection(m);
    db::inTransaction(cn, [&] {
        const QVariantList where{pid, wrt, n1, n2};
        const QVariant found =
            cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"), where);
        if (found.toInt() == 0)
            cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"), {pid, wrt, n1, n2, j});
        else
            cn.Execute(QStringLiteral("UPDATE Judgments SET J = ? WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
                       {j, pid, wrt, n1, n2});
    });
}

void storeActiveAlternatives(ModelContext &m, qint32 pid, const QStringList &aids) {
    const ModelOps::Changes changes(m, ModelChange::Alternatives, QString(), float(pid));
    auto cn = sessionConnection(m).openSecond();
    // The participant's rows are replaced as a whole or not at all.
    db::Transaction t(*cn);
    // With aids empty the delete is the whole change, and the participant ends with no rows.
    cn->Execute(QStringLiteral("DELETE FROM PeopleAltsActive WHERE PID = ?"), {pid});
    for (const QString &aid : aids) cn->Execute(QStringLiteral("INSERT INTO PeopleAltsActive (PID, AID) VALUES (?, ?)"), {pid, aid});
    t.commit();
}

void renamePeopleColumn(ModelContext &m, const QString &from, const QString &to) {
    const ModelOps::Changes changes(m, ModelChange::Participants);
    auto cn = sessionConnection(m).openSecond();
    // Column names cannot be bound as parameters, so both are quoted into the statement.
    cn->Execute(QStringLiteral("ALTER TABLE People RENAME COLUMN %1 TO %2").arg(db::quoteIdent(from), db::quoteIdent(to)));
}

} // namespace AutomationWrites
