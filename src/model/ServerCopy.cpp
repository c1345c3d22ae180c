// The copies of a whole model between a model file and a server database.
//
// A copy reads the source's tables in the order the source made them and
// describes each in the terms of the model format (Schema.h): a table or
// column the format knows keeps its kind, rules and default (its width and
// whether it compares without regard to case are the source's); any other
// column is described from its declared type, and a type that has no
// counterpart stops the copy before anything is written. The target tables
// are made from that description in the target's own form, so a model copied
// out and back holds the same tables, columns, keys and rows.
#include "model/SQLServer.h"

#include "model/LoadRead.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "model/Schema.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace SQLServer {

namespace {

using Schema::Kind;

// Rows sent to the server in one batch.
constexpr int kBatchRows = 5000;

[[noreturn]] void badType(const QString &table, const QString &column, const QString &type) {
    throw QvError(QvError::Generic, QStringLiteral("The column %1 of the table %2 has the type \"%3\", which a model database does "
                                                   "not hold, so the model was not copied.")
                                        .arg(column, table, type));
}

// A declared default as the catalog gives it (SQL text) turned into a value:
// numbers and quoted texts; anything else is not kept.
QVariant defaultFromSql(const QVariant &sql) {
    if (sql.isNull()) return {};
    QString t = sql.toString().trimmed();
    // A server gives texts as 'x'::type.
    const qsizetype cast = t.lastIndexOf(QStringLiteral("::"));
    if (cast > 0 && t.startsWith(QLatin1Char('\''))) t = t.left(cast);
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2).trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok) return n;
    const double d = t.toDouble(&ok);
    if (ok) return d;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return {};
}

// The kind of a column the format does not know, from its declared type.
bool kindOfFileType(const QString &declared, Kind &kind) {
    const QString t = declared.trimmed().toUpper();
    if (t == QLatin1String("INT") || t == QLatin1String("INTEGER")) kind = Kind::Long;
    else if (t == QLatin1String("REAL") || t == QLatin1String("DOUBLE") || t == QLatin1String("FLOAT")) kind = Kind::Double;
    else if (t == QLatin1String("TEXT")) kind = Kind::Memo;
    else if (t == QLatin1String("BLOB")) kind = Kind::Binary;
    else return false;
    return true;
}

bool kindOfServerType(const QString &declared, Kind &kind, int &size) {
    static const QRegularExpression varchar(QStringLiteral("^varchar\\((\\d+)\\)$"));
    const auto m = varchar.match(declared);
    if (m.hasMatch()) {
        kind = Kind::Text;
        size = m.captured(1).toInt();
    } else if (declared == QLatin1String("integer")) kind = Kind::Long;
    else if (declared == QLatin1String("smallint")) kind = Kind::Short;
    else if (declared == QLatin1String("double precision") || declared == QLatin1String("real")) kind = Kind::Double;
    else if (declared == QLatin1String("text")) kind = Kind::Memo;
    // Its width is its length check.
    else if (declared == QLatin1String("citext")) kind = Kind::Text;
    else if (declared == QLatin1String("bytea")) kind = Kind::Binary;
    else return false;
    return true;
}

// The spelling of a server table's name and of its columns' names where the
// copy kept it (names the format does not know are held in lower case on the
// server, with their spelling as the comment); keyed by the name held.
QHash<QString, QString> serverSpellings(db::Connection &cn, const QString &table) {
    QHash<QString, QString> out;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT '', obj_description(c.oid, 'pg_class') FROM pg_catalog.pg_class c "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = ? "
                                 "UNION ALL SELECT a.attname, col_description(a.attrelid, a.attnum) FROM pg_catalog.pg_attribute a "
                                 "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = current_schema() AND c.relname = ? AND a.attnum > 0 AND NOT a.attisdropped"),
                  {table, table}, names, [&](QVariant *v) {
                      const QString held = v[0].toString().isEmpty() ? table : v[0].toString();
                      const QString spelled = v[1].toString();
                      if (!spelled.isEmpty() && spelled.toLower() == held) out.insert(v[0].toString(), spelled);
                  });
    return out;
}

// The columns of a file's table that compare without regard to case (those
// declared COLLATE NOCASE), by name in lower case.
QSet<QString> fileCaseless(db::Connection &cn, const QString &table) {
    const QString sql =
        cn.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toString();
    QSet<QString> out;
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    if (open < 0) return out;
    // The column definitions are the parts between commas outside parentheses and quotes.
    QStringList parts;
    QString part;
    int depth = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth-- == 0) break;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    parts << part;
    static const QRegularExpression nameThenRest(QStringLiteral("^\\s*(?:\"((?:[^\"]|\"\")*)\"|\\[([^\\]]*)\\]|`([^`]*)`|(\\w+))(.*)$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression noCase(QStringLiteral("\\bCOLLATE\\s+\"?NOCASE\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &p : std::as_const(parts)) {
        const auto m = nameThenRest.match(p);
        if (!m.hasMatch() || !noCase.match(m.captured(5)).hasMatch()) continue;
        QString name = m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        for (int g = 2; g <= 4 && name.isEmpty(); ++g) name = m.captured(g);
        out.insert(name.toLower());
    }
    return out;
}

// The width a server's table gives its case-insensitive texts: their length
// checks, by column name.
QHash<QString, int> serverLengthChecks(db::Connection &cn, const QString &table) {
    QHash<QString, int> out;
    QStringList names;
    static const QRegularExpression atMost(QStringLiteral("length\\(.*\\)\\s*<=\\s*(\\d+)"));
    cn.forEachRow(QStringLiteral("SELECT a.attname, pg_get_constraintdef(k.oid) FROM pg_catalog.pg_constraint k "
                                 "JOIN pg_catalog.pg_class c ON c.oid = k.conrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (k.conkey) "
                                 "WHERE k.contype = 'c' AND cardinality(k.conkey) = 1 AND n.nspname = current_schema() AND c.relname = ?"),
                  {table}, names, [&](QVariant *v) {
                      const auto m = atMost.match(v[1].toString());
                      if (m.hasMatch()) out.insert(v[0].toString(), m.captured(1).toInt());
                  });
    return out;
}

// One source table in the format's terms.
Schema::Table describe(db::Connection &cn, const QString &sourceName) {
    const Schema::Table *known = Schema::findTable(sourceName, false);
    const QHash<QString, QString> spelled = cn.isServer() ? serverSpellings(cn, sourceName) : QHash<QString, QString>();
    const QSet<QString> caseless = cn.isServer() ? QSet<QString>() : fileCaseless(cn, sourceName);
    const QHash<QString, int> checked = cn.isServer() ? serverLengthChecks(cn, sourceName) : QHash<QString, int>();
    Schema::Table t;
    t.name = known ? known->name : spelled.value(QString(), sourceName);
    for (const db::ColumnInfo &ci : cn.Columns(sourceName)) {
        const Schema::Column *kc = known ? known->column(ci.name) : nullptr;
        Schema::Column c;
        if (kc) {
            c = *kc;
        } else {
            c.name = spelled.value(ci.name, ci.name);
            c.allowEmpty = true;
            c.defaultValue = defaultFromSql(ci.defaultValue);
        }
        int size = 0;
        Kind kind = c.kind;
        const bool typed = cn.isServer() ? kindOfServerType(ci.type, kind, size) : kindOfFileType(ci.type, kind);
        if (!typed) badType(t.name, ci.name, ci.type);
        if (!kc) c.kind = kind;
        // A text that compares without regard to case keeps that rule: the
        // file's COLLATE NOCASE, the server's citext.
        if (cn.isServer() ? ci.type == QLatin1String("citext") : caseless.contains(ci.name.toLower())) c.noCase = true;
        // The width the source enforces: the server's varchar, or the
        // length check of the file (and of the server's case-insensitive texts).
        if (c.kind == Kind::Text || (!kc && c.kind == Kind::Memo)) {
            const int enforced = checked.value(ci.name, LoadRead::fieldSize(cn, sourceName, ci.name, 0));
            if (size == 0) size = enforced;
            if (size > 0) {
                c.kind = Kind::Text;
                c.size = size;
            }
        }
        c.required = ci.notNull;
        t.columns << c;
    }
    t.key = cn.PrimaryKey(sourceName);
    for (QString &k : t.key)
        if (const Schema::Column *c = t.column(k)) k = c->name;
    t.keyName = t.key.isEmpty() ? QString() : known && !known->keyName.isEmpty() ? known->keyName : QStringLiteral("PrimaryKey");
    if (known) t.indexes = known->indexes;
    return t;
}

// ---- the server form of a table ----

// Names are made in lower case, as the server folds unquoted names; quoted,
// so that any name is safe.
QString serverName(const QString &name) { return db::quoteIdent(name.toLower()); }

QString serverType(const Schema::Table &t, const Schema::Column &c) {
    switch (c.kind) {
    case Kind::Long: return QStringLiteral("integer");
    case Kind::Short:
    case Kind::YesNo: return QStringLiteral("smallint");
    // The file keeps both kinds of number in eight bytes; so does the server.
    case Kind::Single:
    case Kind::Double: return QStringLiteral("double precision");
    case Kind::Date:
    case Kind::Memo: return QStringLiteral("text");
    case Kind::Binary: return QStringLiteral("bytea");
    case Kind::Text:
        if (t.isKeyColumn(c.name) || c.noCase) return QStringLiteral("citext");
        return QStringLiteral("varchar(%1)").arg(c.size > 0 ? c.size : 255);
    }
    return QStringLiteral("text");
}

QStringList serverCreateSql(const Schema::Table &t, int keyNumber) {
    QStringList parts;
    for (const Schema::Column &c : t.columns) {
        const QString n = serverName(c.name);
        QString s = n + QLatin1Char(' ') + serverType(t, c);
        if (c.required || t.isKeyColumn(c.name)) s += QStringLiteral(" NOT NULL");
        if (!c.defaultValue.isNull()) s += QStringLiteral(" DEFAULT ") + Schema::sqlLiteral(c.defaultValue);
        if (c.kind == Kind::Text && (t.isKeyColumn(c.name) || c.noCase))
            s += QStringLiteral(" CHECK (length(%1) <= %2)").arg(n).arg(c.size > 0 ? c.size : 255);
        if ((c.kind == Kind::Text || c.kind == Kind::Memo) && !c.allowEmpty) s += QStringLiteral(" CHECK (%1 <> '')").arg(n);
        parts << s;
    }
    if (!t.key.isEmpty()) {
        QStringList k;
        for (const QString &c : t.key) k << serverName(c);
        // Key names are the database's index names, one name space for all tables.
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(serverName(QStringLiteral("PrimaryKey%1").arg(keyNumber)), k.join(QStringLiteral(", ")));
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(serverName(t.name), parts.join(QStringLiteral(", ")));
    // A name the format does not know keeps its spelling as its comment.
    const Schema::Table *known = Schema::findTable(t.name, false);
    auto spelling = [](QString name) { return QLatin1Char('\'') + name.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    if (!known && t.name != t.name.toLower())
        out << QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(serverName(t.name), spelling(t.name));
    for (const Schema::Column &c : t.columns)
        if (!(known && known->column(c.name)) && c.name != c.name.toLower())
            out << QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(serverName(t.name), serverName(c.name), spelling(c.name));
    for (const Schema::Index &ix : t.indexes) {
        QStringList k;
        for (const QString &c : ix.columns) k << serverName(c);
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), serverName(ix.name), serverName(t.name), k.join(QStringLiteral(", ")));
    }
    return out;
}

// ---- reading and writing rows ----

// The source's rows of one table, in key order, handed on in batches of
// columns.
void readRows(db::Connection &from, const QString &sourceName, const Schema::Table &t,
              const std::function<void(QList<QVariantList> &columns, int rows)> &batch) {
    QStringList cols;
    for (const Schema::Column &c : t.columns) cols << db::quoteIdent(c.name);
    QStringList order;
    for (const QString &k : t.key) order << db::quoteIdent(k);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3")
                            .arg(cols.join(QStringLiteral(", ")), db::quoteIdent(sourceName),
                                 order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")));
    const int n = int(t.columns.size());
    QList<QVariantList> columns(n);
    int rows = 0;
    QStringList names;
    from.forEachRow(sql, {}, names, [&](QVariant *values) {
        for (int i = 0; i < n; ++i) columns[i].append(std::move(values[i]));
        if (++rows == kBatchRows) {
            batch(columns, rows);
            for (QVariantList &c : columns) c.clear();
            rows = 0;
        }
    });
    if (rows > 0) batch(columns, rows);
}

QString insertSql(const Schema::Table &t, bool server) {
    QStringList cols, marks;
    for (const Schema::Column &c : t.columns) {
        cols << (server ? serverName(c.name) : db::quoteIdent(c.name));
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(server ? serverName(t.name) : db::quoteIdent(t.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// A value as the target stores it: booleans as -1/0, texts of a Binary column as bytes.
void prepareColumn(QVariantList &values, Kind kind) {
    for (QVariant &v : values) {
        if (v.isNull()) continue;
        if (v.typeId() == QMetaType::Bool) v = v.toBool() ? -1 : 0;
        else if (kind == Kind::Binary && v.typeId() != QMetaType::QByteArray) v = v.toByteArray();
    }
}

// Tells the running command's window which table the copy is at and how
// many of its rows are in. A Cancel pressed there stops the copy, which then
// leaves nothing made: the server's transaction rolls back, the file's
// temporary is removed.
void tellCopied(int table, int tables, const QString &name, qint64 rows) {
    if (!ProgressWindow::tellCount(table, tables,
                                   QObject::tr("Copying table %1 of %2, %3: %4 rows...")
                                       .arg(table + 1)
                                       .arg(tables)
                                       .arg(name, QLocale().toString(rows))))
        throw QvError(QvError::Generic, QObject::tr("The copy was cancelled; nothing was written."));
}

// Every table of the source with its description, checked before anything is written.
QList<QPair<QString, Schema::Table>> describeAll(db::Connection &from) {
    QList<QPair<QString, Schema::Table>> out;
    for (const QString &name : from.Tables()) out.append({name, describe(from, name)});
    return out;
}

// The copy into a server database that is new and empty: one transaction.
void copyIntoServer(db::Connection &from, db::Connection &to) {
    const auto tables = describeAll(from);
    // The inserts go after the transaction has rolled back: a statement is
    // not freed inside a transaction that a failure has spoilt.
    std::vector<std::unique_ptr<QSqlQuery>> inserts;
    db::Transaction tr(to);
    int position = 0;
    for (const auto &[sourceName, t] : tables) {
        for (const QString &s : serverCreateSql(t, position)) to.Execute(s);
        ++position;
        QSqlQuery &q = *inserts.emplace_back(std::make_unique<QSqlQuery>(to.database()));
        if (!q.prepare(insertSql(t, true)))
            throw QvError(QvError::Generic, q.lastError().databaseText().trimmed() + QStringLiteral(" (table %1)").arg(t.name));
        qint64 copied = 0;
        tellCopied(position - 1, int(tables.size()), t.name, copied);
        readRows(from, sourceName, t, [&](QList<QVariantList> &columns, int rows) {
            tellCopied(position - 1, int(tables.size()), t.name, copied += rows);
            for (int i = 0; i < columns.size(); ++i) {
                prepareColumn(columns[i], t.columns[i].kind);
                q.bindValue(i, columns[i]);
            }
            if (!q.execBatch())
                throw QvError(QvError::Generic, q.lastError().databaseText().trimmed() + QStringLiteral(" (table %1)").arg(t.name));
        });
    }
    tr.commit();
    inserts.clear();
}

// The copy into a new model file, made as a temporary beside the target.
void copyIntoFile(db::Connection &from, const QString &target) {
    const auto tables = describeAll(from);
    const QString tmp = ModelFiles::temporaryBeside(target, QStringLiteral("copy"));
    // Written by the database in the session's own folder, then put beside
    // the target through a file held open.
    const QString built = ModelFiles::privateTemporary(QStringLiteral("copy"));
    try {
        {
            db::Connection to(db::Connection::fileConnectionString(built));
            to.Create();
            db::Transaction tr(to);
            int position = 0;
            for (const auto &[sourceName, t] : tables) {
                Schema::Table made = t;
                if (made.keyName.isEmpty() && !made.key.isEmpty()) made.keyName = QStringLiteral("PrimaryKey");
                Schema::createTable(to, made, false);
                const QString ins = insertSql(t, false);
                qint64 copied = 0;
                tellCopied(position, int(tables.size()), t.name, copied);
                readRows(from, sourceName, t, [&](QList<QVariantList> &columns, int rows) {
                    tellCopied(position, int(tables.size()), t.name, copied += rows);
                    for (int i = 0; i < columns.size(); ++i) prepareColumn(columns[i], t.columns[i].kind);
                    QVariantList row(columns.size());
                    for (int r = 0; r < rows; ++r) {
                        for (int i = 0; i < columns.size(); ++i) row[i] = columns[i][r];
                        to.Execute(ins, row);
                    }
                });
                ++position;
            }
            tr.commit();
            to.Close();
        }
        ModelFiles::copyBesideTarget(built, tmp, target);
        ModelFiles::removeQuietly(built);
        ModelFiles::replaceFile(tmp, target);
    } catch (...) {
        ModelFiles::removeQuietly(built);
        ModelFiles::removeQuietly(tmp);
        throw;
    }
}

// The first line of a failure's text; the statement that failed is for the log.
QString reason(const QvError &e) {
    const QString m = e.message();
    const qsizetype at = m.indexOf(QStringLiteral("\nStatement: "));
    return at < 0 ? m : m.left(at);
}

// Runs a copy: "" when it succeeds, and the window then holds a model of
// that kind; else the reason.
template <typename F>
QString runCopy(ModelContext *window, int dataType, F &&copy) {
    try {
        copy();
    } catch (const QvError &e) {
        return reason(e);
    }
    if (window) window->mModelDataType = dataType;
    return {};
}

} // namespace

QString fcnCopyAccessModelToSQL(const QString &modelFile, const QString &server, const QString &database, bool trusted,
                                const QString &user, const QString &password, ModelContext *window) {
    if (database.isEmpty()) return QString::fromLatin1(kFieldsMissing);
    return runCopy(window, 3, [&] {
        db::Connection from(db::Connection::fileConnectionString(modelFile) + QStringLiteral(";Mode=Read"));
        from.Open();
        copyIntoServer(from, *openDatabase(server, database, trusted, user, password));
    });
}

QString fcnCopySQLModelToSQL(const QString &fromServer, const QString &fromDatabase, bool fromTrusted, const QString &fromUser,
                             const QString &fromPassword, const QString &toServer, const QString &toDatabase, bool toTrusted,
                             const QString &toUser, const QString &toPassword, ModelContext *window) {
    if (fromDatabase.isEmpty() || toDatabase.isEmpty()) return QString::fromLatin1(kFieldsMissing);
    return runCopy(window, 3, [&] {
        const auto from = openDatabase(fromServer, fromDatabase, fromTrusted, fromUser, fromPassword);
        copyIntoServer(*from, *openDatabase(toServer, toDatabase, toTrusted, toUser, toPassword));
    });
}

QString fcnCopySQLModelToAccess(const QString &modelFile, const QString &server, const QString &database, bool trusted,
                                const QString &user, const QString &password, ModelContext *window) {
    if (modelFile.isEmpty() || QFileInfo(modelFile).fileName().isEmpty() || modelFile.endsWith(QLatin1Char('/')))
        return {};
    if (database.isEmpty()) return QString::fromLatin1(kFieldsMissing);
    return runCopy(window, 1, [&] { copyIntoFile(*openDatabase(server, database, trusted, user, password), modelFile); });
}

} // namespace SQLServer
