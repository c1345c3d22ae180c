/*
 * Runs SQL deletes and one column addition straight on the open model's connection. Each operation
 * first declares a Changes object naming the kind of change and its key, which lives until the
 * function returns, then executes its statements through cn. Values are bound to placeholders,
 * while table and field names, which SQL cannot bind, are built into the text.
 */
#include "model/ops/DataGridWrites.h"

#include "model/ops/WriteSupport.h"
#include "platform/db/Connection.h"

namespace DataGridWrites {

namespace {
using ModelOps::Changes;
db::Connection &cn(ModelContext &m) { return ModelOps::connection(m); }

QString nameOf(GridTable t) { return t == GridTable::AltsData ? QStringLiteral("AltsData") : QStringLiteral("AltsValues"); }
} // namespace

// An absent wrt erases under every objective; a present but empty one still adds the WRT
// condition, though both note an empty key.
void eraseParticipantRows(ModelContext &m, GridTable table, int pid, const std::optional<QString> &wrt) {
    const Changes changes(m, ModelChange::Data, wrt.value_or(QString()), float(pid));
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE PID = ?").arg(nameOf(table));
    if (wrt) cn(m).Execute(sql + QStringLiteral(" AND WRT = ?"), {pid, *wrt});
    else cn(m).Execute(sql, {pid});
}

void removeUserColumn(ModelContext &m, const QString &uid) {
    const Changes changes(m, ModelChange::Data, uid);
    db::Connection &c = cn(m);
    // One transaction covers the three tables, so cells, definition and link go together.
    db::inTransaction(c, [&] {
        c.Execute(QStringLiteral("DELETE FROM UDColsData WHERE UID = ?"), {uid});
        c.Execute(QStringLiteral("DELETE FROM UDColsDefs WHERE UID = ?"), {uid});
        c.Execute(QStringLiteral("DELETE FROM DataMapping WHERE ColID = ?"), {uid});
    });
}

void addAlternativesField(ModelContext &m, const QString &name) {
    const Changes changes(m, ModelChange::Alternatives);
    const QString field = db::quoteIdent(name);
    // Rows already there get NULL in the new field, which passes the CHECK; a text of 31
    // characters is refused.
    cn(m).Execute(QStringLiteral("ALTER TABLE AltsGlobal ADD COLUMN ") + field + QStringLiteral(" TEXT CHECK(length(") + field +
                  QStringLiteral(") <= 30)"));
}

void removeAlternativeValues(ModelContext &m, const QString &aid) {
    const Changes changes(m, ModelChange::Data, aid);
    cn(m).Execute(QStringLiteral("DELETE FROM AltsValues WHERE AID = ?"), {aid});
}

void removeAlternativeDocument(ModelContext &m, const QString &aid) {
    const Changes changes(m, ModelChange::Documents, aid);
    cn(m).Execute(QStringLiteral("DELETE FROM Documents WHERE NID = ?"), {aid});
}

void clearCell(ModelContext &m, const QString &wrt, const QString &aid, const QVariant &pid) {
    // The delete binds pid as given; only the noted change takes it as a float, 0 when it does not
    // convert.
    const Changes changes(m, ModelChange::Data, wrt, pid.toFloat());
    for (const char *table : {"AltsData", "AltsValues"})
        cn(m).Execute(QStringLiteral("DELETE FROM %1 WHERE WRT = ? AND AID = ? AND PID = ?").arg(QLatin1String(table)), {wrt, aid, pid});
}

} // namespace DataGridWrites
