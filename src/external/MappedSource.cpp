/*
 * Turns the names stored with a mapped column into the catalog's own spelling, then builds the
 * SELECT, UPDATE and INSERT texts from them. catalogNames comes first: it throws when the table,
 * data field or key field is not found, so the three text builders get a Names whose parts exist.
 * The builders return SQL text and run nothing.
 */
#include "external/MappedSource.h"

#include "external/ExternalConnection.h"
#include "model/records.h"
#include "platform/QvError.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The catalog's spelling of a name: the same text, else the only one that
// differs in letter case alone.
QString inCatalog(const QStringList &names, const QString &wanted) {
    if (names.contains(wanted)) return wanted;
    QString found;
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) {
            // A second match in letter case alone makes the name ambiguous: with "Cost" and "COST"
            // in the catalog, "cost" gives an empty result, which catalogNames reports as missing.
            if (!found.isEmpty()) return {};
            found = n;
        }
    return found;
}

bool isText(const QSqlField &f) { return f.metaType().id() == QMetaType::QString; }

// A text field's defined size: the driver's, else (a database file) the
// number in its declared type, as in "varchar(8)".
int definedSize(const ExternalConnection &cn, const QString &table, const QSqlField &f) {
    if (!isText(f)) return 0;
    if (f.length() > 0) return f.length();
    if (cn.database().driverName() != QLatin1String("QSQLITE")) return 0;
    QSqlQuery q(cn.database());
    // The table name is bound as a value here, so it needs no quoting.
    q.prepare(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"));
    q.addBindValue(table);
    q.addBindValue(f.name());
    if (!q.exec() || !q.next()) return 0;
    // One number in brackets is taken, blanks allowed: "varchar( 8 )" gives 8, while plain "text"
    // has no match and gives 0.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch m = size.match(q.value(0).toString());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString ident(const ExternalConnection &cn, const QString &name, QSqlDriver::IdentifierType type) {
    return cn.database().driver()->escapeIdentifier(name, type);
}

} // namespace

namespace MappedSource {

Names catalogNames(const ExternalConnection &cn, const clsGridColumn &def) {
    Names n;
    n.table = inCatalog(cn.tables(), def.ExTableName);
    if (n.table.isEmpty()) throw QvError(QStringLiteral("The table ") + def.ExTableName + QStringLiteral(" is not in the database."));
    // The record is read under the catalog's spelling, and its field list serves both lookups
    // below.
    const QSqlRecord r = cn.database().record(n.table);
    QStringList fields;
    for (int i = 0; i < r.count(); ++i) fields << r.fieldName(i);
    n.field = inCatalog(fields, def.ExFieldName);
    n.key = inCatalog(fields, def.ExKeyFieldName);
    if (n.field.isEmpty()) throw QvError(QStringLiteral("The field ") + def.ExFieldName + QStringLiteral(" is not in the table ") + n.table + QLatin1Char('.'));
    if (n.key.isEmpty()) throw QvError(QStringLiteral("The key field ") + def.ExKeyFieldName + QStringLiteral(" is not in the table ") + n.table + QLatin1Char('.'));
    const QSqlField field = r.field(n.field), key = r.field(n.key);
    n.fieldIsText = isText(field);
    n.fieldSize = definedSize(cn, n.table, field);
    n.keySize = definedSize(cn, n.table, key);
    return n;
}

QString selectText(const ExternalConnection &cn, const Names &n) {
    // The three names are filled in together, so a "%1" inside a quoted name is not taken for a
    // placeholder.
    return QStringLiteral("SELECT %1, %2 FROM %3")
        .arg(ident(cn, n.field, QSqlDriver::FieldName), ident(cn, n.key, QSqlDriver::FieldName), ident(cn, n.table, QSqlDriver::TableName));
}

QString updateText(const ExternalConnection &cn, const Names &n) {
    // Bind the data value first and the key second, the reverse of insertText.
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
        .arg(ident(cn, n.table, QSqlDriver::TableName), ident(cn, n.field, QSqlDriver::FieldName), ident(cn, n.key, QSqlDriver::FieldName));
}

QString insertText(const ExternalConnection &cn, const Names &n) {
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
        .arg(ident(cn, n.table, QSqlDriver::TableName), ident(cn, n.key, QSqlDriver::FieldName), ident(cn, n.field, QSqlDriver::FieldName));
}

QString driverError(const QSqlError &e) {
    // A blank driver text becomes a fixed phrase, so a message built from it does not end in
    // nothing.
    const QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("unknown error") : t;
}

} // namespace MappedSource
