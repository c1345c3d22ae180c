/*
 * Opens PostgreSQL connections, creates, drops, renames and lists databases, and builds DDL text
 * for SQL Server. Statements about a whole database run on a connection from management, while
 * openDatabase connects to one named database. Failures travel inside as QvError; the calls that
 * return a QString hand back the failure's text, empty on success, the yes-or-no checks turn it
 * into false, and the remaining ones let it pass to the caller. A copy being built is protected by
 * a name pattern, a session lock and a database comment, which dropUnfinishedBuilds reads
 * together. The SQL Server functions at the end use no connection and share the type table
 * gColumnTypes, filled on first use.
 */
#include "model/SQLServer.h"
#include "platform/EventPump.h"

#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVariant>

#include <optional>

namespace SQLServer {

// serverLogonFailure returns this text and the next one in place of the driver's own message;
// other failures keep the driver's words.
const char *const kServerNotFound =
    "Cannot find the server selected. Check with your system administrator that you requested the correct server.";
const char *const kLoginRefused =
    "Cannot logon to the server selected. Check with your system administrator that you used the correct authentication "
    "type, user name, and password for the server you selected.";
// Create, drop and rename return this before any connection is attempted.
const char *const kFieldsMissing = "All database fields must be completed.";

namespace {
// The own account gives the driver no user name or password.
db::ServerLogon logonOf(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password) {
    db::ServerLogon l;
    l.server = server;
    l.database = database;
    l.trusted = trusted;
    if (!trusted) {
        l.user = user;
        l.password = password;
    }
    return l;
}
} // namespace

// The caller owns the connection. A failed Open leaves as a QvError, so a returned pointer is a
// connection whose Open did not throw.
std::unique_ptr<db::Connection> openDatabase(const QString &server, const QString &database, bool trusted, const QString &user,
                                             const QString &password) {
    auto cn = std::make_unique<db::Connection>();
    cn->setServerLogon(logonOf(server, database, trusted, user, password));
    cn->Open();
    return cn;
}

namespace {

// The hourglass for the length of one operation.
class Hourglass {
public:
    Hourglass() {
        // Without a GUI application there is no cursor to change, and qobject_cast gives null for
        // a missing application object as well. mOn remembers the choice made here, so the
        // destructor undoes only what this object did.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !EventPump::stoppedForGood()) {
            // Qt stacks override cursors, so operations may nest, as when fcnCreateSQLDatabase
            // calls fcnDropSQLDatabase: the inner restore leaves the outer hourglass in place.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            mOn = true;
        }
    }
    ~Hourglass() {
        if (mOn) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and unbalance Qt's stack.
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    bool mOn = false;
};

// A connection to the server rather than to a model: the server's own
// maintenance database, or template1 where a login may not use that one.
std::unique_ptr<db::Connection> management(const QString &server, bool trusted, const QString &user, const QString &password) {
    QString first;
    // PostgreSQL will not drop or rename the database a session is connected to, so server-level
    // work starts from one of these two and not from the database concerned.
    for (const char *name : {"postgres", "template1"}) {
        auto cn = std::make_unique<db::Connection>();
        cn->setServerLogon(logonOf(server, QString::fromLatin1(name), trusted, user, password));
        try {
            cn->Open();
            return cn;
        } catch (const QvError &e) {
            // The first failure is the one reported. If postgres and then template1 both refuse,
            // the caller reads about postgres, the database normally used.
            if (first.isEmpty()) first = e.message();
            // Only a database the login may not use is worth a second try.
            if (classifyLogonFailure(e.message()) != LogonFailure::Other) break;
        }
    }
    throw QvError(QvError::Generic, first);
}

// Runs a server-level statement as it is written: the model connection's
// statements have their quoted names folded to lower case, a database name
// keeps its letters.
void execVerbatim(db::Connection &cn, const QString &sql) {
    QSqlQuery q(cn.database());
    if (!q.exec(sql)) {
        // The server's own text is preferred because it carries no driver wording; the combined
        // text serves when the server sent nothing, for instance after a lost connection.
        QString text = q.lastError().databaseText().trimmed();
        throw QvError(QvError::Generic, text.isEmpty() ? q.lastError().text() : text);
    }
}

// A database name as a statement names it. Always quoted, every double quote
// inside doubled: the driver's own quoting keeps a name that already starts
// and ends with a double quote as it is and splits one at every full stop.
QString databaseIdent(const QString &name) { return db::quoteIdent(name); }

// Runs a statement on the server itself (creating, dropping, renaming a
// database): the failure's text, or nothing when it ran.
std::optional<QString> onServer(const QString &server, bool trusted, const QString &user, const QString &password,
                                const QString &sql) {
    try {
        // The temporary connection lives until the end of this full expression, so it stays open
        // while the statement runs and is gone afterwards. Logon failures and statement failures
        // both end in the handler below.
        execVerbatim(*management(server, trusted, user, password), sql);
    } catch (const QvError &e) {
        return e.message();
    }
    return std::nullopt;
}

} // namespace

// Sorts a driver message by the phrases it contains. The phrases are English, so a message in
// another language ends as Other. The order matters: refusals are tested before unreachable
// servers. For example, role "ann" does not exist gives LoginRefused, while database "plan" does
// not exist matches nothing and gives Other, which is what lets management try template1.
LogonFailure classifyLogonFailure(const QString &text) {
    if (text.isEmpty()) return LogonFailure::None;
    // The phrases below are compared with lower-cased text, so a new one must be written in lower
    // case or it will not match.
    const QString t = text.toLower();
    // The server answered and refused the login (SQLSTATE 28P01, 28000).
    static const char *const refused[] = {"password authentication failed", "authentication failed for user",
                                          "no pg_hba.conf entry", "no password supplied", "peer authentication failed",
                                          "ident authentication failed"};
    for (const char *r : refused)
        if (t.contains(QLatin1String(r))) return LogonFailure::LoginRefused;
    // A login that the server does not know; a database that is not there is another failure.
    if (t.contains(QLatin1String("role \"")) && t.contains(QLatin1String("does not exist"))) return LogonFailure::LoginRefused;
    // The server was not reached: refused, unknown host, timed out, no socket.
    static const char *const missing[] = {"connection refused", "could not translate host name", "timeout expired",
                                          "name or service not known", "no route to host", "network is unreachable",
                                          "no such file or directory", "server name is not valid", "temporary failure in name resolution"};
    for (const char *m : missing)
        if (t.contains(QLatin1String(m))) return LogonFailure::ServerNotFound;
    return LogonFailure::Other;
}

// An empty result means that the logon failed, with the reason in failure if the caller passed a
// pointer. After a successful logon the result is not empty: it is the directory, or pg_default
// when the setting cannot be read. failure is not touched on success, so test the result and not
// the text.
QString fcnGetServerDataPath(const QString &server, bool trusted, const QString &user, const QString &password, QString *failure) {
    Hourglass wait;
    std::unique_ptr<db::Connection> cn;
    try {
        cn = management(server, trusted, user, password);
    } catch (const QvError &e) {
        if (failure) *failure = e.message();
        return {};
    }
    try {
        const QString dir = cn->Scalar(QStringLiteral("SHOW data_directory")).toString();
        if (!dir.isEmpty()) return dir;
    } catch (const QvError &) {
        // Only a superuser or a member of pg_read_all_settings may read it.
    }
    return QStringLiteral("pg_default");
}

QString fcnCreateSQLDatabase(const QString &server, const QString &database, const QString &dataFolder, bool trusted,
                             const QString &user, const QString &password) {
    // The folder must be filled in, but it does not enter the statement below: the server places
    // the files itself.
    if (database.isEmpty() || dataFolder.isEmpty() || server.isEmpty()) return QString::fromLatin1(kFieldsMissing);
    Hourglass wait;
    // template0 is used because PostgreSQL accepts an encoding there that differs from the one of
    // template1.
    if (const auto why = onServer(server, trusted, user, password,
                                  QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(databaseIdent(database))))
        return *why;
    // The model's keys compare without regard to case through citext, a
    // trusted extension that the database's owner may add.
    try {
        // An extension belongs to one database, so it needs a connection to the new database and
        // not the management one.
        auto cn = openDatabase(server, database, trusted, user, password);
        cn->Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    } catch (const QvError &e) {
        // A database without citext is of no use to the model, so it is removed again. cn belongs
        // to the try block and is already destroyed here; PostgreSQL refuses to drop a database
        // that another session is using. The drop's own result is ignored so that the caller sees
        // the original error.
        fcnDropSQLDatabase(server, database, trusted, user, password);
        return e.message();
    }
    return {};
}

QString fcnDropSQLDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password) {
    if (server.isEmpty() || database.isEmpty()) return QString::fromLatin1(kFieldsMissing);
    Hourglass wait;
    return onServer(server, trusted, user, password, QStringLiteral("DROP DATABASE %1").arg(databaseIdent(database))).value_or(QString());
}

// Tries a logon and drops the connection at once. An empty result means that the server accepted
// it.
QString serverLogonFailure(const QString &server, bool trusted, const QString &user, const QString &password) {
    Hourglass wait;
    try {
        management(server, trusted, user, password);
        return {};
    } catch (const QvError &e) {
        switch (classifyLogonFailure(e.message())) {
        case LogonFailure::ServerNotFound: return QString::fromLatin1(kServerNotFound);
        case LogonFailure::LoginRefused: return QString::fromLatin1(kLoginRefused);
        default: return e.message();
        }
    }
}

// Existence is judged by opening the database, so false also covers an unreachable server or a
// refused logon. A caller that must tell these apart checks the logon first, as
// linkedDatabaseFailure does.
bool fcnDatabaseExists(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password) {
    if (database.isEmpty()) return false;
    try {
        openDatabase(server, database, trusted, user, password);
        return true;
    } catch (const QvError &) {
        return false;
    }
}

bool fcnCanOpenDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password) {
    return fcnDatabaseExists(server, database, trusted, user, password);
}

bool fcnIsModelDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password) {
    if (database.isEmpty()) return false;
    try {
        auto cn = openDatabase(server, database, trusted, user, password);
        // Only whether the query runs counts, and its value is discarded. A database without
        // AltsActive makes it fail, which the handler turns into false.
        cn->Scalar(QStringLiteral("SELECT * FROM AltsActive LIMIT 1"));
        return true;
    } catch (const QvError &) {
        return false;
    }
}

// Failures are thrown here and not returned, since an empty list could not be told from an error.
// Template databases are left out, but the maintenance database postgres is listed like any other.
QStringList fcnServerDatabases(const QString &server, bool trusted, const QString &user, const QString &password) {
    Hourglass wait;
    auto cn = management(server, trusted, user, password);
    QSqlQuery q(cn->database());
    if (!q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate ORDER BY oid")))
        throw QvError(QvError::Generic, q.lastError().text());
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

QString fcnRenameSQLDatabase(const QString &server, const QString &from, const QString &to, bool trusted, const QString &user,
                             const QString &password) {
    if (server.isEmpty() || from.isEmpty() || to.isEmpty()) return QString::fromLatin1(kFieldsMissing);
    Hourglass wait;
    // Both names go into one arg call, which fills the places in a single pass. With chained calls
    // a database name containing %2 would itself be taken for a place to fill.
    return onServer(server, trusted, user, password,
                    QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(databaseIdent(from), databaseIdent(to)))
        .value_or(QString());
}

namespace {
// The class of the server's advisory locks that claim a build, with the
// name's hash as the lock's second key.
constexpr int kBuildLockClass = 0x51560001;
// dropUnfinishedBuilds finds its candidates by comparing the database comment with this exact
// text, so databases marked with an older wording would no longer be found. markBuild puts it
// between single quotes as it is, so it must not contain one.
const char *const kBuildMark = "Quorvane: a copy that is being made";

// Must accept what newBuildName produces: the prefix and exactly eight lower-case hexadecimal
// digits. If one changes, the other has to follow.
bool isBuildName(const QString &name) {
    static const QRegularExpression form(QStringLiteral("^qv_new_[0-9a-f]{8}$"));
    return form.match(name).hasMatch();
}

// Takes (or gives back) the build's lock on cn's session: true when this
// session holds it now (or held it).
bool buildLock(db::Connection &cn, const QString &name, bool take) {
    // The try form returns false at once instead of waiting when another session holds the lock.
    // The lock belongs to the session: it ends with the connection, even after a crash, and each
    // successful take needs its own release. PostgreSQL keeps advisory locks per database, so a
    // claim is seen only from sessions on the same one; both users of the lock connect through
    // management.
    QSqlQuery q(cn.database());
    q.prepare(take ? QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))")
                   : QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"));
    q.addBindValue(kBuildLockClass);
    q.addBindValue(name);
    if (!q.exec() || !q.next()) throw QvError(QvError::Generic, q.lastError().text());
    return q.value(0).toBool();
}
} // namespace

// Pads a random 32-bit number to eight hexadecimal digits, so the value 0x2f gives
// qv_new_0000002f. Nothing here checks whether the name is already in use.
QString newBuildName() { return QStringLiteral("qv_new_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')); }

// The returned connection is the claim. The caller must keep it alive for as long as the build
// runs, because closing it releases the lock and lets dropUnfinishedBuilds take the database.
std::unique_ptr<db::Connection> claimBuild(const QString &server, bool trusted, const QString &user, const QString &password,
                                           const QString &name) {
    auto cn = management(server, trusted, user, password);
    if (!buildLock(*cn, name, true))
        throw QvError(QvError::Generic, QStringLiteral("Another program is making a copy on the server %1 under the name %2.").arg(server, name));
    return cn;
}

// Removes marked databases that no running build claims and returns the names of those dropped. A
// failed logon or listing is thrown, while a failed drop only leaves that name out of the result.
QStringList dropUnfinishedBuilds(const QString &server, bool trusted, const QString &user, const QString &password) {
    auto cn = management(server, trusted, user, password);
    QStringList candidates;
    {
        QSqlQuery q(cn->database());
        // Only databases owned by the current role and carrying the build mark are candidates. The
        // comment sits on a shared object, which is why shobj_description reads it from any
        // database.
        q.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate AND datdba = "
                                 "(SELECT oid FROM pg_roles WHERE rolname = current_user) AND "
                                 "shobj_description(oid, 'pg_database') = ? ORDER BY datname"));
        q.addBindValue(QString::fromLatin1(kBuildMark));
        if (!q.exec()) throw QvError(QvError::Generic, q.lastError().text());
        while (q.next()) candidates << q.value(0).toString();
    }
    QStringList dropped;
    for (const QString &name : candidates) {
        // The name is tested first, so no lock is taken for a database that merely carries the
        // mark. When the lock is refused there is nothing to give back, and the loop goes on
        // without the release below.
        if (!isBuildName(name) || !buildLock(*cn, name, true)) continue;   // not a build's, or one that runs
        try {
            execVerbatim(*cn, QStringLiteral("DROP DATABASE %1").arg(databaseIdent(name)));
            dropped << name;
        } catch (const QvError &) {
            // Someone is connected to it after all: it stays for a later try.
        }
        // Reached after a successful drop and after a failed one, so the session does not keep
        // claims on names it has finished with.
        buildLock(*cn, name, false);
    }
    return dropped;
}

// Setting the comment to NULL removes it, and the database stops being a candidate for
// dropUnfinishedBuilds. While marked, only the claim protects it, so the mark has to go before the
// claim's connection is closed.
QString markBuild(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password,
                  bool mark) {
    // The mark is a constant of the program, the name quoted as every database name is.
    return onServer(server, trusted, user, password,
                    QStringLiteral("COMMENT ON DATABASE %1 IS %2")
                        .arg(databaseIdent(database),
                             mark ? QStringLiteral("'") + QString::fromLatin1(kBuildMark) + QStringLiteral("'") : QStringLiteral("NULL")))
        .value_or(QString());
}

bool fcnSameServer(const QString &a, const QString &b) {
    const auto norm = [](const QString &name) {
        QString host = name.trimmed().toLower(), port = QStringLiteral("5432");
        const qsizetype colon = host.lastIndexOf(u':');
        if (colon >= 0) {
            port = host.mid(colon + 1).trimmed();
            host = host.left(colon).trimmed();
        }
        if (host == QLatin1String("(local)") || host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host.isEmpty())
            host = QStringLiteral("localhost");
        return host + u':' + port;
    };
    return norm(a) == norm(b);
}

QString linkedDatabaseFailure(const QString &server, const QString &database, bool trusted, const QString &user,
                              const QString &password) {
    // The logon is checked first because fcnCanOpenDatabase answers false for every kind of
    // failure. Once the server has accepted the logon, false can be reported as a database that is
    // not there.
    if (const QString why = serverLogonFailure(server, trusted, user, password); !why.isEmpty()) return why;
    if (fcnCanOpenDatabase(server, database, trusted, user, password)) return {};
    return QStringLiteral("The database chosen does not exist on this server. Enter a new database and/or SQL Server or Cancel.");
}

// ---- the SQL Server forms ----

namespace {
struct TypeRow {
    short code;
    const char *fileName;
    const char *serverName;
};
// Row order carries meaning: code 130 picks rows 0 and 1 by position, and other codes take the
// first row that matches. New rows therefore belong after the first two.
QList<TypeRow> gColumnTypes;
} // namespace

void subInitColumnTypes() {
    if (!gColumnTypes.isEmpty()) return;
    gColumnTypes = {{130, "Text", "Nvarchar"},     {130, "Memo", "Ntext"},         {3, "Long", "Int"},
                    {11, "Bit", "Bit"},            {5, "Double", "Float"},         {2, "Integer", "Smallint"},
                    {7, "Datetime", "Smalldatetime"}, {4, "Single", "Real"},       {128, "OLEObject", "Image"},
                    {135, "Datetime", "Smalldatetime"}, {6, "Money", "Money"}};
}

// Writes the target's type name into typeText. An unknown sourceKind or type code leaves typeText
// as it was, so the caller must pass an empty string to notice that.
void subConvertColumnType(short typeCode, int maxLength, const QString &sourceKind, const QString &, QString &typeText) {
    bool toServer;
    if (sourceKind == QLatin1String("Access")) toServer = true;
    else if (sourceKind == QLatin1String("SqlServer")) toServer = false;
    else return;
    subInitColumnTypes();
    auto name = [&](int pos) { return QString::fromLatin1(toServer ? gColumnTypes[pos].serverName : gColumnTypes[pos].fileName); };
    if (typeCode == 130) {
        // Code 130 with a length of 50 gives Nvarchar(50) from Access and Text(50) from SqlServer.
        // A length of 0 or 1073741823 gives the long type without a length, Ntext or Memo.
        if (maxLength != 0 && maxLength != 1073741823) typeText = name(0) + QStringLiteral("(%1)").arg(maxLength);
        else typeText = name(1);
        return;
    }
    for (int i = 0; i < gColumnTypes.size(); ++i)
        if (gColumnTypes[i].code == typeCode) {
            typeText = name(i);
            return;
        }
}

// The comparison is exact, including case; any other text gives an empty clause.
QString fcnNullClause(const QString &nullable) {
    if (nullable == QLatin1String("False")) return QStringLiteral("Not Null");
    if (nullable == QLatin1String("True")) return QStringLiteral("Null");
    return {};
}

// Quotes a name for SQL Server. Only the closing bracket ends such a name, so only it is doubled:
// a]b becomes [a]]b].
QString fcnBracket(const QString &name) {
    QString n = name;
    n.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + n + QLatin1Char(']');
}

// Logical names are bracketed as identifiers, while the file paths are string literals with single
// quotes doubled. Database Plan in D:\Data yields the files D:\Data\Plan_data.mdf and
// D:\Data\Plan_log.ldf.
QString fcnSqlServerCreateDatabaseSql(const QString &database, const QString &dataFolder) {
    // The paths join the folder, a backslash and the file name as they are.
    auto lit = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    return QStringLiteral("CREATE DATABASE %1 ON PRIMARY (NAME = %2, FILENAME = %3, FILEGROWTH = 1MB) LOG ON (NAME = %4, FILENAME = %5)")
        .arg(fcnBracket(database), fcnBracket(database + QStringLiteral("_data")),
             lit(dataFolder + QLatin1Char('\\') + database + QStringLiteral("_data.mdf")), fcnBracket(database + QStringLiteral("_log")),
             lit(dataFolder + QLatin1Char('\\') + database + QStringLiteral("_log.ldf")));
}

// Builds one statement from the columns and the key. From Access, a column Id (code 3, not
// nullable) of table Item in database Plan, with key Id and number 7, gives CREATE TABLE
// [Plan].[dbo].[Item]([Id] Int Not Null, Constraint PrimaryKey7 Primary Key ([Id])).
QString fcnSqlServerCreateTableSql(const QString &targetDatabase, const QString &table, const QList<SourceColumn> &columns,
                                   const QStringList &key, int keyNumber, const QString &sourceKind) {
    subInitColumnTypes();
    QString sql = QStringLiteral("CREATE TABLE ");
    // With SqlServer as the source the table name stands alone; otherwise the target database and
    // its dbo schema are named, so the statement does not depend on the connection's current
    // database.
    sql += sourceKind == QLatin1String("SqlServer")
               ? fcnBracket(table)
               : fcnBracket(targetDatabase) + QStringLiteral(".[dbo].") + fcnBracket(table);
    sql += QLatin1Char('(');
    QStringList defs;
    for (const SourceColumn &c : columns) {
        // A type in no row would repeat the previous column's type text.
        QString type;
        subConvertColumnType(c.typeCode, c.maxLength, sourceKind, QString(), type);
        // An empty type means no row matched or sourceKind was not recognised. Throwing here stops
        // before any statement text is returned.
        if (type.isEmpty())
            throw QvError(QvError::Generic, QStringLiteral("The column %1 of the table %2 has a type (%3) that cannot be copied; nothing was copied.")
                                                .arg(c.name, table)
                                                .arg(c.typeCode));
        defs << fcnBracket(c.name) + QLatin1Char(' ') + type + QLatin1Char(' ') +
                    fcnNullClause(c.nullable ? QStringLiteral("True") : QStringLiteral("False"));
    }
    sql += defs.join(QStringLiteral(", "));
    if (!key.isEmpty()) {
        QStringList k;
        for (const QString &c : key) k << fcnBracket(c);
        // SQL Server needs constraint names to be unique within a schema, hence the number. It is
        // filled in before the column list, so a percent sign in a column name is not taken for a
        // place to fill.
        sql += QStringLiteral(", Constraint PrimaryKey%1 Primary Key (%2)").arg(keyNumber).arg(k.join(QStringLiteral(", ")));
    }
    return sql + QLatin1Char(')');
}

} // namespace SQLServer
