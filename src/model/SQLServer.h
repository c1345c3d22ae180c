// Server models: the operations run against a database server as a server
// (logon test, data folder, creating and dropping a database, the tests run
// before a database is used), the copies of a whole model between a model
// file and a server database, and the column translation of the copies.
//
// The server is PostgreSQL, reached through Qt SQL's QPSQL driver. A logon is
// always given as separate values, in this order: server ("host",
// "host:port", "(local)" for the local server), database (not for the
// server-level operations), the own-account flag (the user's own account, no
// user name or password), user name, password. No connection text is made
// from them: they go to the driver as separate settings and the password to
// its connect call alone. No message, log or setting shows a password.
//
// Operations that can fail with a reason return text: empty for success,
// else the reason. Tests return Boolean.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ModelContext;

namespace db { class Connection; }

namespace SQLServer {

// ---- server operations ----

// An open connection to one database of the server, for these operations and
// the model copies alike. Throws QvError with the driver's text.
std::unique_ptr<db::Connection> openDatabase(const QString &server, const QString &database, bool trusted, const QString &user,
                                             const QString &password);

// The server's data directory when the login may read it, else "pg_default"
// (the server's default place). "" after a failed logon, whose text goes to
// failure (the caller shows it: external/ServerPrompts.h).
QString fcnGetServerDataPath(const QString &server, bool trusted, const QString &user, const QString &password,
                             QString *failure = nullptr);
// Creates an empty database (UTF8, from template0) with the case-insensitive
// text type the model's keys use. The server keeps the database in its own
// data directory: the data folder is required but not otherwise used.
QString fcnCreateSQLDatabase(const QString &server, const QString &database, const QString &dataFolder, bool trusted,
                             const QString &user, const QString &password);
QString fcnDropSQLDatabase(const QString &server, const QString &database, bool trusted, const QString &user,
                           const QString &password);
// "" when the logon succeeds; otherwise the one message that says why: the
// server not reached, the login refused, or the driver's own text.
QString serverLogonFailure(const QString &server, bool trusted, const QString &user, const QString &password);
// True when a connection to that database opens (any database, model or
// not). False for an empty database name. Silent.
bool fcnDatabaseExists(const QString &server, const QString &database, bool trusted, const QString &user,
                       const QString &password);
bool fcnCanOpenDatabase(const QString &server, const QString &database, bool trusted, const QString &user,
                        const QString &password);
// True when the database opens and its AltsActive table can be read. Silent.
bool fcnIsModelDatabase(const QString &server, const QString &database, bool trusted, const QString &user,
                        const QString &password);
// The logon test and then the database: "" when both pass, else the one
// message that says why.
QString linkedDatabaseFailure(const QString &server, const QString &database, bool trusted, const QString &user,
                              const QString &password);

// The names of the server's databases, system databases included, in the
// server's order (templates left out: no connection may use them). Throws
// QvError with the driver's text when the server cannot be reached.
QStringList fcnServerDatabases(const QString &server, bool trusted, const QString &user, const QString &password);
// Gives a database a new name; "" or the reason.
QString fcnRenameSQLDatabase(const QString &server, const QString &from, const QString &to, bool trusted, const QString &user,
                             const QString &password);
// True when the two names reach one server: letter case does not count, and
// "(local)", "localhost" and "127.0.0.1" are one host; no port is the
// default port.
bool fcnSameServer(const QString &a, const QString &b);

// The two kinds of failed logon, told apart by the driver's text.
enum class LogonFailure { None, ServerNotFound, LoginRefused, Other };
LogonFailure classifyLogonFailure(const QString &driverText);
extern const char *const kServerNotFound;
extern const char *const kLoginRefused;
extern const char *const kFieldsMissing;

// ---- model copies ----
// Each copy is all or nothing. Into a server database (new and empty): one
// transaction, a prepared insert per table run as a batch; a failure rolls
// everything back and the caller drops the new database. Into a model file:
// a temporary file beside the target, renamed over it only when complete.
// Every column type is checked before anything is written. On success the
// window that asked (when given) gets mModelDataType 3 (server) or 1 (file).

QString fcnCopyAccessModelToSQL(const QString &modelFile, const QString &server, const QString &database, bool trusted,
                                const QString &user, const QString &password, ModelContext *window = nullptr);
QString fcnCopySQLModelToSQL(const QString &fromServer, const QString &fromDatabase, bool fromTrusted, const QString &fromUser,
                             const QString &fromPassword, const QString &toServer, const QString &toDatabase, bool toTrusted,
                             const QString &toUser, const QString &toPassword, ModelContext *window = nullptr);
// An empty target file name returns at once. The reason of a failure, else "".
QString fcnCopySQLModelToAccess(const QString &modelFile, const QString &server, const QString &database, bool trusted,
                                const QString &user, const QString &password, ModelContext *window = nullptr);

// ---- the SQL Server forms ----
// The column type table (11 rows: type code, file type name, SQL Server
// type name); filling it again changes nothing.
void subInitColumnTypes();
// The other kind's type of a column: source kind "Access" gives the SQL
// Server name, "SqlServer" the file name; any other kind, or a code in no
// row, leaves typeText as it was.
void subConvertColumnType(short typeCode, int maxLength, const QString &sourceKind, const QString &targetKind, QString &typeText);
// "Null" for "True", "Not Null" for "False", "" for any other text.
QString fcnNullClause(const QString &nullable);
// A name in square brackets, any "]" inside doubled.
QString fcnBracket(const QString &name);
// The statement that makes a new database: its data file (1 MB growth) and
// its log file in the data folder.
QString fcnSqlServerCreateDatabaseSql(const QString &database, const QString &dataFolder);
// One column of the copy as the source catalog reports it.
struct SourceColumn {
    QString name;
    short typeCode = 0;
    int maxLength = 0;
    bool nullable = true;
};
// CREATE TABLE of a copied table: [db].[dbo].[table] for a server target,
// [table] for a file; "Constraint PrimaryKeyN Primary Key (...)" when the
// table has a key. Throws QvError naming the table and the column whose type
// is in no row of the type table.
QString fcnSqlServerCreateTableSql(const QString &targetDatabase, const QString &table, const QList<SourceColumn> &columns,
                                   const QStringList &key, int keyNumber, const QString &sourceKind);

// ---- a new server model ----

// Creates the model database of a new server model from the model's
// connection members (server, database, logon): an empty model file made
// from the schema is copied into a database built under a passing name,
// which takes the chosen name only when complete (replacing an existing
// model of that name when overwrite is set). "" or the reason.
QString createServerModel(ModelContext &w, bool overwrite);
// Copies into a new database under a passing name and then gives it its
// name, replacing an existing model there when overwrite is set. copy fills
// the database it is given; "" or the reason.
QString buildDatabase(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password,
                      bool overwrite, const std::function<QString(const QString &tempName)> &copy);

// The databases a build makes under a passing name ("qv_new_" and eight hex
// digits, marked as a build's own and owned by the login) are claimed by a
// lock on the server for as long as the build runs; the lock goes with its
// connection, however the program ends. claimBuild takes that claim for
// name (throws QvError when it cannot); dropUnfinishedBuilds drops every such
// database of the login that nobody claims, the leftovers of builds that did
// not finish, and returns their names.
std::unique_ptr<db::Connection> claimBuild(const QString &server, bool trusted, const QString &user, const QString &password,
                                           const QString &name);
QStringList dropUnfinishedBuilds(const QString &server, bool trusted, const QString &user, const QString &password);
// Marks the database of a build under its passing name as a build's own, and
// takes the mark off once it has its name; "" or the reason.
QString markBuild(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password,
                  bool mark);
// The passing name of a new build.
QString newBuildName();

} // namespace SQLServer
