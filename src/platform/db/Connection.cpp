#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/QvError.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace db {

struct Connection::Impl {
    QString connName;
    QString cs;
    QString path;
    QString provider = QStringLiteral("QSQLITE");
    bool open = false;
    int mode = adModeReadWrite;
    int txDepth = 0;
    bool holdsLock = true;
    FileLock lock;

    QSqlDatabase database() const { return connName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(connName, false); }
    void drop() {
        if (connName.isEmpty()) return;
        {
            QSqlDatabase dbx = QSqlDatabase::database(connName, false);
            if (dbx.isOpen()) dbx.close();
        }
        QSqlDatabase::removeDatabase(connName);
        connName.clear();
        open = false;
        txDepth = 0;
        lock.release();
    }
    ~Impl() { drop(); }
};

namespace {

QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("qvdb_%1").arg(++counter);
}

// The SQLite result code (primary part) of a failed statement, or 0.
int sqliteCode(const QSqlError &e) {
    bool ok = false;
    const int c = e.nativeErrorCode().toInt(&ok);
    return ok ? (c & 0xff) : 0;
}

// file: the model file when the failure is its opening; the message then names it.
[[noreturn]] void throwSql(const QSqlError &e, const QString &what, const QString &file = QString()) {
    const int code = sqliteCode(e);
    QString msg = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // The failures a user can act on are said once, in words; others keep the database's text.
    const QString detail = file.isEmpty() ? QStringLiteral(" (%1)").arg(msg) : QString();
    const QString where = file.isEmpty() ? QString() : QStringLiteral(": ") + QDir::toNativeSeparators(file);
    switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        msg = QStringLiteral("The model database is locked by another program or session; try again in a moment") + where +
              detail;
        break;
    case 11: // SQLITE_CORRUPT
        msg = QStringLiteral("The model database is damaged and cannot be read") + where + detail;
        break;
    case 26: // SQLITE_NOTADB
        msg = QStringLiteral("The file is not a model database") + where + detail;
        break;
    case 8:  // SQLITE_READONLY
        msg = QStringLiteral("The model database is read-only") + where + detail;
        break;
    default:
        if (!file.isEmpty()) msg = QStringLiteral("The model database could not be opened: %1 (%2)").arg(QDir::toNativeSeparators(file), msg);
        break;
    }
    if (!what.isEmpty()) msg += QStringLiteral("\nStatement: ") + what;
    throw QvError(QvError::Generic + code, msg);
}

QString quoteCsValue(const QString &v) {
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"')) && v.trimmed() == v) return v;
    QString q = v;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QString quoteIdent(const QString &name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QVariant storageValue(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(Qt::ISODate);
    default: return v;
    }
}

// ---- connection strings ----

QString Connection::fileConnectionString(const QString &path) {
    return QStringLiteral("Provider=QSQLITE;Data Source=") + quoteCsValue(path);
}

QList<QPair<QString, QString>> Connection::parseConnectionString(const QString &cs) {
    QList<QPair<QString, QString>> out;
    int i = 0;
    const int n = int(cs.size());
    while (i < n) {
        while (i < n && (cs[i] == QLatin1Char(';') || cs[i].isSpace())) ++i;
        if (i >= n) break;
        const int eq = int(cs.indexOf(QLatin1Char('='), i));
        if (eq < 0) break;
        const QString key = cs.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && cs[i] == QLatin1Char(' ')) ++i;
        QString value;
        if (i < n && cs[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (cs[i] == QLatin1Char('"')) {
                    if (i + 1 < n && cs[i + 1] == QLatin1Char('"')) { value += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                value += cs[i++];
            }
            while (i < n && cs[i] != QLatin1Char(';')) ++i;
        } else {
            const int semi = int(cs.indexOf(QLatin1Char(';'), i));
            const int end = semi < 0 ? n : semi;
            value = cs.mid(i, end - i).trimmed();
            i = end;
        }
        out.append({key, value});
    }
    return out;
}

QString Connection::connectionStringValue(const QString &cs, const QString &key) {
    for (const auto &p : parseConnectionString(cs))
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) return p.second;
    return {};
}

// ---- lifecycle ----

Connection::Connection() : d(std::make_shared<Impl>()) {}
Connection::Connection(const QString &connectionString) : Connection() { setConnectionString(connectionString); }
Connection::~Connection() = default;   // Impl::~Impl closes and removes the Qt connection

void Connection::setConnectionString(const QString &cs) { d->cs = cs; }
void Connection::setHoldsLock(bool on) { d->holdsLock = on; }
QString Connection::ConnectionString() const { return d->cs; }

void Connection::Open(const QString &connectionString) {
    setConnectionString(connectionString);
    Open();
}
void Connection::Open() { openImpl(false); }
void Connection::Create() { openImpl(true); }

void Connection::openImpl(bool create) {
    if (d->open) throw QvError(QvError::Generic, QStringLiteral("The connection is already open."));
    const QString prov = connectionStringValue(d->cs, QStringLiteral("Provider"));
    d->provider = prov.isEmpty() ? QStringLiteral("QSQLITE") : prov.toUpper();
    if (d->provider != QLatin1String("QSQLITE"))
        throw QvError(QvError::Generic, QStringLiteral("This data source is not available: ") + d->provider);

    const QString path = connectionStringValue(d->cs, QStringLiteral("Data Source"));
    if (path.isEmpty()) throw QvError(QvError::FileNotFound, QStringLiteral("No model file was named."));
    const QFileInfo fi(path);
    d->path = fi.absoluteFilePath();
    bool ro = false;
    if (create) {
        if (fi.exists()) throw QvError(QvError::Generic, QStringLiteral("The file already exists: ") + path);
        if (!fi.absoluteDir().exists()) throw QvError(QvError::PathNotFound, QStringLiteral("The folder does not exist: ") + fi.absolutePath());
    } else {
        if (!fi.exists() || !fi.isFile()) throw QvError(QvError::FileNotFound, QStringLiteral("The model file does not exist: ") + path);
        if (!fi.isReadable()) throw QvError(QvError::Generic, QStringLiteral("The model file cannot be read: ") + path);
        // The rollback journal is made beside the file, so a writable file in
        // a folder that cannot be written is read-only as well.
        ro = !fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable();
    }

    // Every open connection holds a shared lock while a compaction or restore
    // holds it exclusively for a moment.
    if (!ro && d->holdsLock && !d->lock.acquire(d->path, FileLock::Kind::Shared, 3000))
        throw QvError(QvError::Generic,
                      QStringLiteral("The model file is being compacted or restored by another session; try again in a moment: ") + path);

    d->connName = uniqueConnectionName();
    QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connName);
    QString uri = QUrl::fromLocalFile(d->path).toString(QUrl::FullyEncoded);
    uri += create ? QStringLiteral("?mode=rwc") : ro ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    dbx.setDatabaseName(uri);
    QString opts = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000");
    if (ro) opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
    dbx.setConnectOptions(opts);
    if (!dbx.open()) {
        const QSqlError e = dbx.lastError();
        dbx = QSqlDatabase();
        d->drop();
        throwSql(e, QString(), d->path);
    }
    d->open = true;
    d->mode = ro ? adModeRead : adModeReadWrite;
    // The first read tells a database from any other file.
    {
        QSqlQuery q(dbx);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QSqlError e = q.lastError();
            q = QSqlQuery();
            dbx = QSqlDatabase();
            d->drop();
            throwSql(e, QString(), d->path);
        }
        if (!ro) q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
}

void Connection::Close() {
    if (d->open && d->txDepth > 0) {
        QSqlQuery q(d->database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    d->drop();
}

int Connection::State() const { return d->open ? adStateOpen : adStateClosed; }
int Connection::Mode() const { return d->mode; }
QString Connection::filePath() const { return d->path; }
QString Connection::provider() const { return d->provider; }
QSqlDatabase Connection::database() const { return d->database(); }

// ---- statements ----

int Connection::Execute(const QString &sql, const QVariantList &params) {
    if (!d->open) throw QvError(QvError::Generic, QStringLiteral("The model database is not open."));
    QSqlQuery q(d->database());
    if (!q.prepare(sql)) throwSql(q.lastError(), sql);
    for (const QVariant &p : params) q.addBindValue(storageValue(p));
    if (!q.exec()) throwSql(q.lastError(), sql);
    return q.numRowsAffected();
}

QVariant Connection::Scalar(const QString &sql, const QVariantList &params) {
    if (!d->open) throw QvError(QvError::Generic, QStringLiteral("The model database is not open."));
    QSqlQuery q(d->database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throwSql(q.lastError(), sql);
    for (const QVariant &p : params) q.addBindValue(storageValue(p));
    if (!q.exec()) throwSql(q.lastError(), sql);
    if (q.next()) return q.value(0);
    return {};
}

void Connection::BeginTrans() {
    if (d->txDepth == 0) Execute(QStringLiteral("BEGIN"));
    else Execute(QStringLiteral("SAVEPOINT qv_sp%1").arg(d->txDepth));
    ++d->txDepth;
}

void Connection::CommitTrans() {
    if (d->txDepth <= 0) throw QvError(QvError::Generic, QStringLiteral("No transaction is open."));
    --d->txDepth;
    try {
        if (d->txDepth == 0) Execute(QStringLiteral("COMMIT"));
        else Execute(QStringLiteral("RELEASE qv_sp%1").arg(d->txDepth));
    } catch (...) {
        ++d->txDepth;
        throw;
    }
}

void Connection::RollbackTrans() {
    if (d->txDepth <= 0) throw QvError(QvError::Generic, QStringLiteral("No transaction is open."));
    --d->txDepth;
    if (d->txDepth == 0) {
        Execute(QStringLiteral("ROLLBACK"));
    } else {
        Execute(QStringLiteral("ROLLBACK TO qv_sp%1").arg(d->txDepth));
        Execute(QStringLiteral("RELEASE qv_sp%1").arg(d->txDepth));
    }
}

bool Connection::inTransaction() const { return d->txDepth > 0; }

std::unique_ptr<Connection> Connection::openSecond() const {
    auto c = std::make_unique<Connection>(d->cs);
    c->Open();
    return c;
}

// ---- catalog ----

QStringList Connection::Tables() const {
    QStringList out;
    if (!d->open) return out;
    QSqlQuery q(d->database());
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

bool Connection::TableExists(const QString &name, bool caseSensitive) const {
    for (const QString &t : Tables())
        if (t.compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) return true;
    return false;
}

QList<ColumnInfo> Connection::Columns(const QString &table) const {
    QList<ColumnInfo> out;
    if (!d->open) return out;
    QSqlQuery q(d->database());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(table)))) return out;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(1).toString();
        if (c.name == QLatin1String("__qv_empty")) continue;   // stands in for the columns of a new, empty table
        c.type = q.value(2).toString();
        c.notNull = q.value(3).toInt() != 0;
        c.defaultValue = q.value(4);
        c.pkPosition = q.value(5).toInt();
        out << c;
    }
    return out;
}

bool Connection::ColumnExists(const QString &table, const QString &column) const {
    for (const ColumnInfo &c : Columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList Connection::PrimaryKey(const QString &table) const {
    QList<ColumnInfo> cols = Columns(table);
    QStringList out;
    int n = 0;
    for (const ColumnInfo &c : cols) n = std::max(n, c.pkPosition);
    for (int k = 1; k <= n; ++k)
        for (const ColumnInfo &c : cols)
            if (c.pkPosition == k) out << c.name;
    return out;
}

QList<IndexInfo> Connection::Indexes(const QString &table) const {
    QList<IndexInfo> out;
    if (!d->open) return out;
    QSqlQuery q(d->database());
    if (!q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(table)))) return out;
    while (q.next()) {
        IndexInfo ix;
        const QString realName = q.value(1).toString();
        ix.unique = q.value(2).toInt() != 0;
        ix.primary = q.value(3).toString() == QLatin1String("pk");
        ix.name = ix.primary ? QStringLiteral("PrimaryKey") : realName;
        QSqlQuery qi(d->database());
        if (qi.exec(QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdent(realName)))) {
            QList<QPair<int, QString>> cols;
            while (qi.next()) cols.append({qi.value(0).toInt(), qi.value(2).toString()});
            std::sort(cols.begin(), cols.end());
            for (const auto &c : cols) ix.columns << c.second;
        }
        out << ix;
    }
    return out;
}

// ---- transaction guard ----

Transaction::Transaction(Connection &cn) : mCn(cn) { mCn.BeginTrans(); }
Transaction::~Transaction() {
    if (!mDone) {
        try {
            mCn.RollbackTrans();
        } catch (...) {
            // a destructor may not throw; nothing of the transaction is committed either way
        }
    }
}
void Transaction::commit() {
    mCn.CommitTrans();
    mDone = true;
}

} // namespace db
