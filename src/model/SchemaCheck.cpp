#include "model/SchemaCheck.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QSet>

namespace SchemaCheck {

namespace {

// The bare words of a statement in capitals: quoted names, strings and
// comments are passed over, so no name or text can pose as a keyword.
QStringList words(const QString &sql) {
    QStringList out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    // A doubled quote is one quote inside the text.
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            out << QStringLiteral("\"");   // a name or a text, never a keyword
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_') || sql.at(i) == QLatin1Char('$'))) ++i;
            out << sql.mid(start, i - start).toUpper();
            continue;
        }
        ++i;
    }
    return out;
}

struct Kind {
    QString what;          // "TABLE", "INDEX", "VIEW", "TRIGGER", or empty
    bool isVirtual = false;
};

// What a CREATE statement makes, as SQLite reads it.
Kind kindOf(const QStringList &w) {
    Kind k;
    if (w.isEmpty() || w.first() != QLatin1String("CREATE")) return k;
    qsizetype i = 1;
    while (i < w.size() && (w.at(i) == QLatin1String("TEMP") || w.at(i) == QLatin1String("TEMPORARY") ||
                            w.at(i) == QLatin1String("UNIQUE") || w.at(i) == QLatin1String("VIRTUAL"))) {
        if (w.at(i) == QLatin1String("VIRTUAL")) k.isVirtual = true;
        ++i;
    }
    if (i < w.size()) k.what = w.at(i);
    return k;
}

// Clauses a model's table never has, each of which changes what a write does
// (a conflict clause that replaces deletes rows, a foreign key acts on other
// tables, a generated column is no stored value).
QStringList foreignClauses(const QStringList &w, bool isVirtual) {
    QStringList out;
    if (isVirtual) out << QStringLiteral("a virtual table");
    if (w.contains(QLatin1String("CONFLICT"))) out << QStringLiteral("ON CONFLICT");
    if (w.contains(QLatin1String("REFERENCES"))) out << QStringLiteral("REFERENCES");
    if (w.contains(QLatin1String("GENERATED")) || w.contains(QLatin1String("AS"))) out << QStringLiteral("AS");
    return out;
}

// The model's own indexes: "table\nindex" in lower case.
const QSet<QString> &ownIndexes() {
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const QList<Schema::Table> *list : {&Schema::modelTables(), &Schema::imageTables(), &Schema::allocationTables()})
            for (const Schema::Table &t : *list)
                for (const Schema::Index &ix : t.indexes) s.insert(t.name.toLower() + QLatin1Char('\n') + ix.name.toLower());
        return s;
    }();
    return set;
}

struct Entry {
    qint64 rowid = 0;
    QString type, name, table;
};

// The program's own table names, in lower case.
const QSet<QString> &ownTables() {
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const QList<Schema::Table> *list : {&Schema::modelTables(), &Schema::imageTables(), &Schema::allocationTables()})
            for (const Schema::Table &t : *list) s.insert(t.name.toLower());
        return s;
    }();
    return set;
}

// What an entry under a table's name is instead of a plain table, as the
// user is told; empty for a plain table and for a trigger (whose names are
// apart from the tables' and which is dropped anyway).
QString notATable(const Kind &k, const QString &type) {
    QString kind = k.what.toLower();
    if (kind.isEmpty()) kind = type.toLower();
    if (kind == QLatin1String("trigger")) return {};
    if (kind == QLatin1String("table")) return k.isVirtual ? QStringLiteral("a virtual table") : QString();
    if (kind == QLatin1String("view")) return QStringLiteral("a view");
    if (kind == QLatin1String("index")) return QStringLiteral("an index");
    return QStringLiteral("not a table");
}

} // namespace

Findings inspect(db::Connection &cn) {
    Findings f;
    QStringList names;
    std::vector<std::pair<Entry, QString>> rows;
    cn.forEachRow(QStringLiteral("SELECT rowid, type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"), {}, names,
                  [&](QVariant *v) {
                      Entry e;
                      e.rowid = v[0].toLongLong();
                      e.type = v[1].toString();
                      e.name = v[2].toString();
                      e.table = v[3].toString();
                      rows.emplace_back(e, v[4].isNull() ? QString() : v[4].toString());
                  });
    for (auto &[e, sql] : rows) {
        const QStringList w = words(sql);
        const Kind k = kindOf(w);
        if (ownTables().contains(e.name.toLower())) {
            const QString instead = notATable(k, e.type);
            // A virtual table is refused below with the clause it holds.
            if (!instead.isEmpty() && !k.isVirtual) {
                f.refused << QStringLiteral("%1 (%2 in place of the model's table)").arg(e.name, instead);
                continue;
            }
        }
        QString kind = k.what.toLower();
        if (kind.isEmpty()) kind = e.type.toLower();   // an index SQLite made for a key has no statement
        if (kind == QLatin1String("trigger")) {
            f.toDrop.push_back({e.rowid, e.type, e.name, kind});
            f.dropped << QStringLiteral("trigger ") + e.name;
            continue;
        }
        if (kind == QLatin1String("index")) {
            if (sql.isEmpty()) continue;
            const bool own = ownIndexes().contains(e.table.toLower() + QLatin1Char('\n') + e.name.toLower());
            const bool plain =
                cn.Scalar(QStringLiteral("SELECT count(*) FROM pragma_index_xinfo(?) WHERE key = 1 AND cid = -2"), {e.name}).toInt() == 0 &&
                !w.contains(QLatin1String("WHERE"));
            if (own && plain) continue;
            f.toDrop.push_back({e.rowid, e.type, e.name, kind});
            f.dropped << QStringLiteral("index ") + e.name;
            continue;
        }
        if (kind == QLatin1String("table")) {
            if (e.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) && !k.isVirtual) continue;
            const QStringList clauses = foreignClauses(w, k.isVirtual);
            if (!clauses.isEmpty()) f.refused << QStringLiteral("table %1 (%2)").arg(e.name, clauses.join(QStringLiteral(", ")));
            continue;
        }
        // Views stay; an entry of any other kind SQLite would not have read.
    }
    return f;
}

QStringList notTables(db::Connection &cn, const QStringList &tables) {
    QSet<QString> wanted;
    for (const QString &t : tables) wanted.insert(t.toLower());
    QStringList out, names;
    cn.forEachRow(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"), {}, names, [&](QVariant *v) {
        const QString name = v[1].toString();
        if (!wanted.contains(name.toLower())) return;
        const QString instead = notATable(kindOf(words(v[2].isNull() ? QString() : v[2].toString())), v[0].toString());
        if (!instead.isEmpty()) out << QStringLiteral("%1 (%2)").arg(name, instead);
    });
    return out;
}

void requireTables(db::Connection &cn, const QStringList &tables, const QString &what) {
    const QStringList found = notTables(cn, tables);
    if (found.isEmpty()) return;
    throw QvError(QvError::Generic, QStringLiteral("%1 holds %2 where a table of that name belongs, so it was not read; it has not "
                                                   "been changed.")
                                        .arg(what, found.join(QStringLiteral(", "))));
}

QStringList missingModelTables(db::Connection &cn) {
    // A server holds the names in lower case, as they were made unquoted.
    QSet<QString> held;
    for (const QString &t : cn.Tables()) held.insert(t.toLower());
    QStringList out;
    for (const Schema::Table &t : Schema::modelTables())
        if (!held.contains(t.name.toLower())) out << t.name;
    return out;
}

void requireModelTables(db::Connection &cn, const QString &what, const QString &done) {
    const QStringList missing = missingModelTables(cn);
    if (missing.isEmpty()) return;
    throw QvError(QvError::Generic,
                  QStringLiteral("%1 lacks the table%2 %3, which every model holds: it has been removed outside the program. The "
                                 "model was not %4, and nothing was written to it.")
                      .arg(what, missing.size() > 1 ? QStringLiteral("s") : QString(), missing.join(QStringLiteral(", ")), done));
}

void drop(db::Connection &cn, const Findings &findings) {
    const std::vector<Findings::Object> &entries = findings.toDrop;
    if (entries.empty()) return;
    // An entry whose type is spelled otherwise is named as SQLite's DROP finds it.
    bool respell = false;
    for (const Findings::Object &e : entries) respell = respell || e.type != e.kind;
    if (respell) cn.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        db::inTransaction(cn, [&] {
            for (const Findings::Object &e : entries) {
                if (e.type != e.kind)
                    cn.Execute(QStringLiteral("UPDATE sqlite_master SET type = ? WHERE rowid = ?"), {e.kind, e.rowid});
                cn.Execute((e.kind == QLatin1String("trigger") ? QStringLiteral("DROP TRIGGER ") : QStringLiteral("DROP INDEX ")) +
                           db::quoteIdent(e.name));
                if (cn.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE rowid = ?"), {e.rowid}).toInt() != 0)
                    throw QvError(QvError::Generic, QStringLiteral("The %1 %2 stayed in the file.").arg(e.kind, e.name));
            }
        });
    } catch (...) {
        if (respell) cn.Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        throw;
    }
    if (respell) cn.Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

} // namespace SchemaCheck
