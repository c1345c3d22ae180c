// Outside databases that data-grid columns are linked to. Every use opens a
// connection of its own from the column's link and closes it when done, so
// one window's use never changes another's.
//
// A link's type 1 (0 counts as 1) is a database file, opened through Qt
// SQL's SQLite driver (model files too); an Access file (".mdb") is refused
// with a message. Type 3 is a database server: the link's connection text
// names the driver ("QPSQL" for PostgreSQL, "QODBC" for an ODBC data source),
// the server or data-source name, the database and the user, each value as
// its own pair (db::joinConnectionString); the password is never
// part of it and joins the connection only when it opens.
#pragma once
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QWidget;

// One open use of an outside database; closed by its destructor.
class ExternalConnection {
public:
    ExternalConnection();
    ~ExternalConnection();
    ExternalConnection(const ExternalConnection &) = delete;
    ExternalConnection &operator=(const ExternalConnection &) = delete;

    // Opens the source of a link (closing what was open first). Throws
    // QvError with a clear message when it cannot be opened or read. A
    // database file is opened for reading only unless writable is set.
    void open(int type, const QString &connection, const QString &password = QString(), bool writable = false);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    // The user tables, in the source catalog's order (views and system tables left out).
    QStringList tables() const;
    // The columns of one table, in the table's order.
    QStringList fields(const QString &table) const;

private:
    QString mName;
};

namespace ExternalLink {
extern const char *const kAccessRefused;   // "Access database files cannot be opened in this version of Quorvane."
// True for a path of an Access database file.
bool isAccessFile(const QString &path);
// The server given as "odbc:" and a data-source name: that name, else "".
QString odbcSource(const QString &server);
// The connection text of a server link, without any password.
QString serverConnection(const QString &server, const QString &database, bool trusted, const QString &user);
// The ODBC data sources of this machine (empty when the ODBC driver of Qt SQL is absent).
QStringList odbcSources();
} // namespace ExternalLink

namespace modCheckers {
// Opens cn on a link's source; see ExternalConnection::open.
void subOpenExternalConnection(ExternalConnection &cn, int databaseType, const QString &connection,
                               const QString &password = QString());
// Creates a new database file holding one table: the key column "AID"
// (varchar(8), primary key "PrimaryKey") and one nullable text column named
// by the last line of field (field receives that name). The file is built
// under a passing name beside it and takes its name only when complete, so a
// failure leaves no file. False after its message ("Name exists" for a file
// already there).
bool fcnCreateExternalAccessDatabase(const QString &file, const QString &table, QString &field, int dataType,
                                     QWidget *parent = nullptr);
} // namespace modCheckers

namespace modExternalConnections {
QStringList fcnExternalTableNames(const ExternalConnection &cn);
QStringList fcnExternalFieldNames(const ExternalConnection &cn, const QString &table);
} // namespace modExternalConnections
