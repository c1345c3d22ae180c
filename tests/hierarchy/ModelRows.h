// The rows a query of a model file returns, for the hierarchy tests that
// check what a command wrote: each row its fields joined by "|".
#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

namespace QvTest {
inline QStringList rows(db::Connection &cn, const QString &sql, const QVariantList &values = {}) {
    db::Recordset rs;
    rs.Open(sql, cn, values);
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace QvTest

#include "model/Schema.h"

namespace QvTest {
// Every row of a model file that names an element the file does not hold:
// "Table.Column=ID" for each column of the format's tables that holds a node,
// an alternative or an intensity by its ID (NID, AID, WRT, N1, N2, Parent),
// where the ID is neither a node, a node in the trash (or its root T1), an
// alternative nor an intensity. Sorted, each once.
inline QStringList namedButMissing(db::Connection &cn) {
    const QString known = QStringLiteral(
        "SELECT NID AS x FROM NodeDefs UNION SELECT NID FROM TrashNodeDefs UNION SELECT AID FROM AltsGlobal "
        "UNION SELECT IID FROM Intensities UNION SELECT 'T1'");
    QList<Schema::Table> tables = Schema::modelTables();
    tables += Schema::allocationTables();
    QStringList out;
    for (const Schema::Table &t : tables) {
        if (!cn.TableExists(t.name)) continue;
        for (const Schema::Column &c : t.columns) {
            if (!QStringList{"NID", "AID", "WRT", "N1", "N2", "Parent"}.contains(c.name)) continue;
            const QString col = db::quoteIdent(c.name);
            for (const QString &id : rows(cn, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 <> '' AND UPPER(%1) NOT IN "
                                                             "(SELECT UPPER(x) FROM (%3))")
                                                  .arg(col, db::quoteIdent(t.name), known)))
                out << t.name + QLatin1Char('.') + c.name + QLatin1Char('=') + id;
        }
    }
    out.sort();
    return out;
}
} // namespace QvTest
