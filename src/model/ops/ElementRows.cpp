#include "model/ops/ElementRows.h"

#include "model/Schema.h"
#include "model/ops/WriteSupport.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"


namespace ElementRows {

namespace {

bool isHandled(const QStringList &handled, const QString &table) { return handled.contains(table, Qt::CaseInsensitive); }

const QStringList &elementNames() {
    static const QStringList names{QStringLiteral("AID"), QStringLiteral("NID"), QStringLiteral("N1"), QStringLiteral("N2")};
    return names;
}

QList<Schema::Table> formatTables() {
    QList<Schema::Table> tables = Schema::modelTables();
    tables += Schema::allocationTables();
    return tables;
}

QSet<QString> idsOf(db::Connection &cn, const QString &table, const QString &column) {
    // A scan of a table that on a large model holds hundreds of thousands of
    // rows, before the save's first stage: the window comes up between them once due.
    ProgressWindow::tick();
    QSet<QString> ids;
    if (!cn.TableExists(table)) return ids;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(db::quoteIdent(column), db::quoteIdent(table)), {}, names,
                  [&](QVariant *v) { ids.insert(v[0].toString().toUpper()); });
    return ids;
}

// The connections whose definitions a model operation removed since their last save.
QSet<const db::Connection *> &definitionsRemovedOn() {
    static QSet<const db::Connection *> connections;
    return connections;
}

} // namespace

void definitionsRemoved(db::Connection &cn) { definitionsRemovedOn().insert(&cn); }
bool definitionsRemovedSinceSave(const db::Connection &cn) { return definitionsRemovedOn().contains(&cn); }
void forgetDefinitionsRemoved(const db::Connection &cn) { definitionsRemovedOn().remove(&cn); }

const QList<ElementColumn> &elementColumns() {
    static const QList<ElementColumn> columns = [] {
        QList<ElementColumn> out;
        for (const Schema::Table &t : formatTables())
            for (const Schema::Column &c : t.columns) {
                if (!elementNames().contains(c.name, Qt::CaseInsensitive)) continue;
                ElementColumn e{t.name, c.name, t.isKeyColumn(c.name), {}};
                for (const QString &k : t.key)
                    if (k.compare(c.name, Qt::CaseInsensitive) != 0) e.otherKey << k;
                out << e;
            }
        return out;
    }();
    return columns;
}

QSet<QString> heldIDs(db::Connection &cn, const ElementColumn &e) { return idsOf(cn, e.table, e.column); }

void moveIDs(ModelContext &m, const QList<QPair<QString, QString>> &moves, const QStringList &handled) {
    if (moves.isEmpty()) return;
    const ModelOps::Changes changes(m, ModelChange::Nodes);
    db::Connection &cn = ModelOps::connection(m);
    for (const ElementColumn &e : elementColumns()) {
        if (isHandled(handled, e.table) || !cn.TableExists(e.table)) continue;
        const QSet<QString> held = heldIDs(cn, e);
        if (held.isEmpty()) continue;
        const QString table = db::quoteIdent(e.table), col = db::quoteIdent(e.column);
        QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, col);
        if (e.inKey) {
            QStringList same{QStringLiteral("x.%1 = ?").arg(col)};
            for (const QString &k : e.otherKey) same << QStringLiteral("x.%1 = %2.%1").arg(db::quoteIdent(k), table);
            update += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 AS x WHERE %2)").arg(table, same.join(QStringLiteral(" AND ")));
        }
        const QString drop = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, col);
        for (const auto &[from, to] : moves) {
            if (!held.contains(from.toUpper())) continue;
            if (e.inKey) {
                cn.Execute(update, {to, from, to});
                cn.Execute(drop, {from});   // the rows whose key the new ID had already
            } else {
                cn.Execute(update, {to, from});
            }
        }
    }
}

void dropIDs(ModelContext &m, const QStringList &ids, const QStringList &handled) {
    if (ids.isEmpty()) return;
    const ModelOps::Changes changes(m, ModelChange::Nodes);
    db::Connection &cn = ModelOps::connection(m);
    for (const ElementColumn &e : elementColumns()) {
        if (isHandled(handled, e.table) || !cn.TableExists(e.table)) continue;
        const QSet<QString> held = heldIDs(cn, e);
        const QString drop = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::quoteIdent(e.table), db::quoteIdent(e.column));
        for (const QString &id : ids)
            if (held.contains(id.toUpper())) cn.Execute(drop, {id});
    }
}

void removeRowsOfUnlistedAlternatives(ModelContext &m) {
    const ModelOps::Changes changes(m, ModelChange::Alternatives);
    db::Connection &cn = ModelOps::connection(m);
    const QString ideal = QStringLiteral("A0");
    db::Transaction tr(cn);
    for (const char *table : {"AltsPrty", "AltsValues", "AltsData"})
        cn.Execute(QStringLiteral("DELETE FROM %1 WHERE upper(AID) <> upper(?) AND upper(AID) NOT IN "
                                  "(SELECT upper(AID) FROM AltsGlobal WHERE AID IS NOT NULL)")
                       .arg(db::quoteIdent(QString::fromLatin1(table))),
                   {ideal});
    tr.commit();
}

Definitions::Definitions(db::Connection &cn) {
    nodes = idsOf(cn, QStringLiteral("NodeDefs"), QStringLiteral("NID")) + idsOf(cn, QStringLiteral("TrashNodeDefs"), QStringLiteral("NID"));
    alternatives = idsOf(cn, QStringLiteral("AltsGlobal"), QStringLiteral("AID"));
}

int removeRowsOfMissingElements(db::Connection &cn, const Definitions &before) {
    static const QStringList definitions{QStringLiteral("NodeDefs"), QStringLiteral("TrashNodeDefs"), QStringLiteral("AltsGlobal")};
    for (const QString &t : definitions)
        if (!cn.TableExists(t)) return 0;
    const Definitions now(cn);
    if (now == before && !definitionsRemovedOn().contains(&cn)) return 0;
    QSet<QString> nodes = now.nodes, alternatives = now.alternatives;
    // The alternatives' costs are kept under "N0", which no node has.
    nodes.insert(QStringLiteral("N0"));
    alternatives.insert(QStringLiteral("A0"));
    // An ID of a node's or an alternative's form: "N" or "A" and digits only.
    const auto missing = [&](const QString &up) {
        if (up.size() < 2 || (up[0] != QLatin1Char('N') && up[0] != QLatin1Char('A'))) return false;
        for (qsizetype i = 1; i < up.size(); ++i)
            if (!up[i].isDigit()) return false;
        return up[0] == QLatin1Char('N') ? !nodes.contains(up) : !alternatives.contains(up);
    };
    int removed = 0;
    for (const Schema::Table &t : formatTables()) {
        if (isHandled(definitions, t.name) || !cn.TableExists(t.name)) continue;
        for (const Schema::Column &c : t.columns) {
            if (!elementNames().contains(c.name, Qt::CaseInsensitive) && c.name.compare(QLatin1String("WRT"), Qt::CaseInsensitive) != 0)
                continue;
            // The IDs the column holds are few, its rows many: the rows go by ID.
            // Each read and removal scans a table that on a large model holds
            // hundreds of thousands of rows: the save's window comes up between
            // them once due.
            ProgressWindow::tick();
            QStringList gone;
            for (const QString &id : idsOf(cn, t.name, c.name))
                if (missing(id)) gone << id;
            for (const QString &id : gone) {
                ProgressWindow::tick();
                removed += cn.Execute(QStringLiteral("DELETE FROM %1 WHERE upper(%2) = ?").arg(db::quoteIdent(t.name), db::quoteIdent(c.name)),
                                      {id});
            }
        }
    }
    // Once a removal finds nothing more, the rows agree with the definitions
    // (a save that failed after removing some brings them back for the next).
    if (removed == 0) definitionsRemovedOn().remove(&cn);
    return removed;
}

} // namespace ElementRows
