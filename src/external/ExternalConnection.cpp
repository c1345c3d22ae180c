/*
 * Opens outside databases through Qt SQL, lists their tables and fields, and creates new SQLite
 * files with a single table. A link is either a file path or a connection string; the string is
 * put together by the ExternalLink functions and taken apart again when the connection is opened,
 * with the password passed separately. The connection object holds only the name under which Qt
 * keeps the connection, and an empty name means there is none. It must be opened before tables or
 * fields are asked for. Its failures are thrown as QvError, while creating a file reports them in
 * a message box.
 */
#include "external/ExternalConnection.h"

#include "common/modCheckers.h"
#include "model/ModelFiles.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/JournalGuard.h"
#include "platform/db/ConnectionText.h"
#include "platform/prompt.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QDir>

namespace {

// Qt replaces a connection that is added under a name already in use, so each one gets its own.
// The atomic counter keeps names apart between threads too; the first is qvext_1.
QString nextName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("qvext_%1").arg(++counter);
}

QString driverText(const QSqlError &e) {
    const QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("unknown error") : t;
}

// An ODBC connection value: in braces when it could be read otherwise, a
// closing brace inside doubled.
QString odbcValue(const QString &v) {
    // Blanks at either end also call for braces. For example a;b}c becomes {a;b}}c}, while Sales
    // goes through unchanged.
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('{')) && !v.contains(QLatin1Char('}')) &&
        !v.contains(QLatin1Char('=')) && v.trimmed() == v)
        return v;
    QString q = v;
    q.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + q + QLatin1Char('}');
}

QString value(const QString &connection, const char *key) {
    return db::Connection::connectionStringValue(connection, QString::fromLatin1(key));
}

} // namespace

namespace ExternalLink {

const char *const kAccessRefused = "Access database files cannot be opened in this version of Quorvane.";

bool isAccessFile(const QString &path) { return path.trimmed().endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive); }

// Drops the five characters of the prefix: "odbc: Sales" gives "Sales". An empty result means no
// ODBC source, and serverConnection then takes the text as a PostgreSQL server.
QString odbcSource(const QString &server) {
    const QString s = server.trimmed();
    if (!s.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) return {};
    return s.mid(5).trimmed();
}

// Builds the text that ExternalConnection::open reads. It carries either Trusted_Connection or a
// user name, and no password.
QString serverConnection(const QString &server, const QString &database, bool trusted, const QString &user) {
    const QString dsn = odbcSource(server);
    QList<QPair<QString, QString>> pairs;
    if (dsn.isEmpty()) {
        pairs << qMakePair(QStringLiteral("Provider"), QStringLiteral("QPSQL"))
              << qMakePair(QStringLiteral("Data Source"), server.trimmed());
    } else {
        pairs << qMakePair(QStringLiteral("Provider"), QStringLiteral("QODBC")) << qMakePair(QStringLiteral("DSN"), dsn);
    }
    pairs << qMakePair(QStringLiteral("Initial Catalog"), database);
    if (trusted) pairs << qMakePair(QStringLiteral("Trusted_Connection"), QStringLiteral("Yes"));
    else pairs << qMakePair(QStringLiteral("User Id"), user);
    return db::joinConnectionString(pairs);
}

QStringList odbcSources() {
    QStringList out;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) return out;
    // The data sources are the sections of the user's and the system's ODBC files.
    QStringList files{qEnvironmentVariable("ODBCINI"), QDir::homePath() + QStringLiteral("/.odbc.ini"),
                      QStringLiteral("/etc/odbc.ini")};
    for (const QString &path : files) {
        if (path.isEmpty()) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            // A line [Sales] yields Sales. The ODBC section holds settings of the driver manager
            // and names no source. The user's files are read before the system's, and a name seen
            // before is not added twice.
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                const QString name = line.mid(1, line.size() - 2).trimmed();
                if (!name.isEmpty() && name.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) != 0 && !out.contains(name))
                    out << name;
            }
        }
    }
    return out;
}

} // namespace ExternalLink

// ---- one use of an outside database ----

ExternalConnection::ExternalConnection() = default;

ExternalConnection::~ExternalConnection() { close(); }

void ExternalConnection::close() {
    if (mName.isEmpty()) return;
    {
        // The inner block ends this handle before removeDatabase, which expects that no handle
        // still uses the connection.
        QSqlDatabase dbx = QSqlDatabase::database(mName, false);
        if (dbx.isOpen()) dbx.close();
    }
    QSqlDatabase::removeDatabase(mName);
    mName.clear();
}

// The false keeps Qt from opening a closed connection merely because it was asked about.
bool ExternalConnection::isOpen() const { return !mName.isEmpty() && QSqlDatabase::database(mName, false).isOpen(); }

// The handle shares the connection with this object, so it should not be kept beyond close or the
// next open.
QSqlDatabase ExternalConnection::database() const { return QSqlDatabase::database(mName, false); }

// For type 1, and 0 which is taken as 1, connection is a file path; for type 3 it is a connection
// string. The password matters only for 3 and writable only for 1. An earlier connection is closed
// first, so a failed call does not leave the old one in place.
void ExternalConnection::open(int type, const QString &connection, const QString &password, bool writable) {
    close();
    if (type == 0) type = 1;
    if (type == 1) {
        const QString path = connection.trimmed();
        if (ExternalLink::isAccessFile(path)) throw QvError(QvError::Generic, QString::fromLatin1(ExternalLink::kAccessRefused));
        // SQLite would create a missing file when opened for writing, so the file must already
        // exist; a folder is refused too.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            throw QvError(QvError::Generic, QStringLiteral("The database file does not exist: ") + path);
        // A journal beside it is judged as a model's is, and played back
        // only when this user's program wrote it.
        db::refuseForeignCompanions(path);
        mName = nextName();
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        // The driver reads the name and the options when open runs, so both come first. Another
        // program's lock is waited for up to 2000 milliseconds.
        dbx.setDatabaseName(db::guardedSqliteName(path));
        // Only read unless asked: listing a file's tables never changes it.
        dbx.setConnectOptions(writable ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000")
                                       : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (!dbx.open()) {
            const QString why = driverText(dbx.lastError());
            close();
            throw QvError(QvError::Generic, QStringLiteral("The database file cannot be opened: ") + why);
        }
        // SQLite reads the file only when a statement needs it, so open succeeds even on a file
        // that is no database. Counting the rows of sqlite_master forces that read.
        QSqlQuery probe(dbx);
        // The result is dropped so that a refusal left from an earlier use is not taken for this
        // file's.
        db::takeGuardRefusal();
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            probe = QSqlQuery();
            close();
            // A journal beside it that the guard refused is said as such.
            QString refused = db::takeGuardRefusal();
            // The replacement depends on the guard's exact sentence about the model; if that
            // wording changes, the refusal is shown as it stands.
            throw QvError(QvError::Generic, !refused.isEmpty() ? refused.replace(QStringLiteral("The model was not opened"),
                                                                                 QStringLiteral("The database file was not opened"))
                                                               : QStringLiteral("The file is not a database that Quorvane can read: ") + path);
        }
        return;
    }
    if (type != 3) throw QvError(QvError::Generic, QStringLiteral("The link's database type %1 is not known.").arg(type));
    const QString provider = value(connection, "Provider").toUpper();
    const QString database = value(connection, "Initial Catalog");
    const QString user = value(connection, "User Id");
    const bool trusted = value(connection, "Trusted_Connection").compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    if (provider == QLatin1String("QODBC")) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            throw QvError(QvError::Generic, QStringLiteral("The ODBC driver of Qt SQL is not installed (package libqt6sql6-odbc)."));
        // The data source comes first and bare, as the driver adds DSN= itself. Source Sales,
        // database Orders and user reader give Sales;DATABASE=Orders;UID=reader, with PWD added
        // only when a password is given.
        QStringList parts{odbcValue(value(connection, "DSN"))};
        if (!database.isEmpty()) parts << QStringLiteral("DATABASE=") + odbcValue(database);
        if (!trusted) {
            parts << QStringLiteral("UID=") + odbcValue(user);
            if (!password.isEmpty()) parts << QStringLiteral("PWD=") + odbcValue(password);
        }
        mName = nextName();
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), mName);
        // Held in this connection's memory only; the values are quoted, not
        // pasted. The driver puts "DSN=" before the text unless the text
        // names a driver or a server itself, when it takes the text as it is.
        QString text = parts.join(QLatin1Char(';'));
        // The search covers the values as well: a source called server=a is quoted to {server=a},
        // matches, and the text then starts with DSN={server=a}.
        if (text.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) || text.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
            text.prepend(QStringLiteral("DSN="));
        dbx.setDatabaseName(text);
        if (!dbx.open()) {
            const QString why = driverText(dbx.lastError());
            close();
            throw QvError(QvError::Generic, QStringLiteral("The data source cannot be opened: ") + why);
        }
        return;
    }
    if (provider != QLatin1String("QPSQL"))
        throw QvError(QvError::Generic, QStringLiteral("The link names a database driver that this version of Quorvane does not use."));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw QvError(QvError::Generic, QStringLiteral("The PostgreSQL driver of Qt SQL is not installed (package libqt6sql6-psql)."));
    QString host;
    int port = 0;
    const QString server = value(connection, "Data Source");
    // An empty host makes the PostgreSQL client use its default local connection. (local) is
    // turned into that here, and once more after the split for a form with a port such as
    // (local):5433.
    if (!db::Connection::splitServer(server == QLatin1String("(local)") ? QString() : server, host, port))
        throw QvError(QvError::Generic, QStringLiteral("The server name is not valid (give \"host\" or \"host:port\"): ") + server);
    if (host == QLatin1String("(local)")) host.clear();
    mName = nextName();
    QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), mName);
    dbx.setHostName(host);
    if (port > 0) dbx.setPort(port);
    dbx.setDatabaseName(database);
    dbx.setConnectOptions(QStringLiteral("connect_timeout=10"));
    // open with arguments hands the password to the driver without storing it in the connection
    // object. A trusted link gives neither user nor password and leaves the login to the server's
    // own rules.
    const bool ok = trusted ? dbx.open() : dbx.open(user, password);
    if (!ok) {
        const QString why = driverText(dbx.lastError());
        close();
        throw QvError(QvError::Generic, QStringLiteral("The database cannot be opened: ") + why);
    }
}

QStringList ExternalConnection::tables() const {
    if (!isOpen()) throw QvError(QvError::Generic, QStringLiteral("The outside database is not open."));
    return database().tables(QSql::Tables);
}

QStringList ExternalConnection::fields(const QString &table) const {
    if (!isOpen()) throw QvError(QvError::Generic, QStringLiteral("The outside database is not open."));
    QStringList out;
    // Qt returns an empty record for a table it does not find, so the result is then an empty list
    // and not an exception.
    const QSqlRecord r = database().record(table);
    for (int i = 0; i < r.count(); ++i) out << r.fieldName(i);
    return out;
}

namespace modExternalConnections {
QStringList fcnExternalTableNames(const ExternalConnection &cn) { return cn.tables(); }
QStringList fcnExternalFieldNames(const ExternalConnection &cn, const QString &table) { return cn.fields(table); }
} // namespace modExternalConnections

namespace modCheckers {

void subOpenExternalConnection(ExternalConnection &cn, int databaseType, const QString &connection, const QString &password) {
    cn.open(databaseType, connection, password);
}

// Returns false after showing the problem in a box. Once the two checks on the file name have
// passed, field is cut to its last line for the caller too, even when a later step fails. The
// number in the final message tells the step: 1 the temporary file or its opening, 2 a missing
// name, 3 the CREATE TABLE, 4 giving the file its name.
bool fcnCreateExternalAccessDatabase(const QString &file, const QString &table, QString &field, int, QWidget *parent) {
    if (QFileInfo::exists(file)) {
        Prompt::MsgBox(QStringLiteral("Name exists"), Prompt::vbOKOnly, QString(), parent);
        return false;
    }
    if (ExternalLink::isAccessFile(file)) {
        Prompt::MsgBox(QString::fromLatin1(ExternalLink::kAccessRefused), Prompt::vbOKOnly | Prompt::vbExclamation,
                       QStringLiteral("Quorvane"), parent);
        return false;
    }
    QString last = field;
    field = fcnLastLineOf(last);
    // Written by the database in the session's own folder, then put beside
    // its name through a file held open, as a new model is.
    QString temp;
    QString why;
    int number = 0;
    try {
        temp = ModelFiles::privateTemporary(QStringLiteral("external"));
    } catch (const QvError &e) {
        why = e.message();
        number = 1;
    }
    if (number == 0) {
        const QString name = nextName();
        {
            // The query and the handle both end inside this block, so neither uses the connection
            // any more when removeDatabase runs.
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            dbx.setDatabaseName(db::guardedSqliteName(temp));
            dbx.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            if (!dbx.open()) {
                why = driverText(dbx.lastError());
                number = 1;
            } else {
                // The names are typed by the user: each is quoted whole, quotes inside doubled.
                const QString sql = QStringLiteral("CREATE TABLE %1 (%2 varchar(8) NOT NULL, %3 text NULL, CONSTRAINT %4 PRIMARY KEY (%2))")
                                        .arg(db::quoteIdent(table), db::quoteIdent(QStringLiteral("AID")), db::quoteIdent(field),
                                             db::quoteIdent(QStringLiteral("PrimaryKey")));
                QSqlQuery q(dbx);
                if (table.trimmed().isEmpty() || field.trimmed().isEmpty()) {
                    why = QStringLiteral("A table and a field need names.");
                    number = 2;
                } else if (!q.exec(sql)) {
                    why = driverText(q.lastError());
                    number = 3;
                }
            }
            dbx.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Only a complete database takes the file's name.
    if (number == 0) {
        const QString beside = ModelFiles::temporaryBeside(file, QStringLiteral("external"));
        try {
            ModelFiles::copyBesideTarget(temp, beside, file, false);
            ModelFiles::replaceFile(beside, file);
        } catch (const QvError &e) {
            ModelFiles::removeQuietly(beside);
            why = QStringLiteral("The new database could not be given its name: ") + file + QLatin1Char('\n') + e.message();
            number = 4;
        }
    }
    // Runs after success and failure alike, since the finished database was copied and the
    // temporary one has no further use.
    ModelFiles::removeQuietly(temp);
    if (number != 0) {
        Prompt::MsgBox(QStringLiteral("RTE %1 ").arg(number) + why, Prompt::vbOKOnly, QStringLiteral("Quorvane"), parent);
        return false;
    }
    return true;
}

} // namespace modCheckers
