// A database connection in the manner the model code expects: opened from a
// connection string, SQL run with bound parameters, transactions, and the
// catalog (tables, columns, keys). Model files are SQLite databases opened
// through Qt SQL; every Connection has its own Qt connection name. Statements
// run on the driver's SQLite connection through the C library, prepared once
// per text and kept, so that a statement run for every row of a table is not
// parsed again each time; where the driver does not run on the library this
// program links, they go through Qt SQL.
//
// Connection strings are "key=value" pairs separated by ';' (a value holding
// ';' or '"' is written in double quotes, a '"' inside doubled), e.g.
//   Provider=QSQLITE;Data Source=/home/me/Office.ahp
// Use Connection::fileConnectionString to build one for a model file.
//
// A model on a PostgreSQL server (Provider=QPSQL) is opened from a
// ServerLogon: its host, port, database and user go to the driver as separate
// settings, and the password only to the connect call; the connection string
// of such a connection names no password. Statements are turned into the
// server's form (PgForm.h), tables are found in the server's catalog, and
// names come back in lower case (fields are found whatever their case).
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;

namespace db {

class QueryRow;

// The number of the QvError of a write refused because another session or
// client changed the rows of its table (Connection::guardServerRows).
inline constexpr int kRowsChangedElsewhere = 1900;

// A file as it was read or last written by this program: what tells a change
// made by someone else (its device and inode, size, time of the last write
// and the database header, whose change counter every write moves on).
struct FileIdentity {
    bool known = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, mtimeNs = 0;
    QByteArray header;   // the first 100 bytes
};
// The identity of the file at path now (known false when it is not there or
// cannot be read; a symbolic link is followed).
FileIdentity fileIdentity(const QString &path);
// The same of the open file fd.
FileIdentity identityOfFd(int fd);
// What became of the file path since it was was (renamed or removed, replaced
// by another file, written), in words, or empty when it is as it was.
QString identityChange(const FileIdentity &was, const QString &path);

// The write intent of a model file while a save checks it and puts the
// saved model in its place (or writes it in place): the database's reserved
// lock, taken without waiting (a short bounded retry) on a descriptor of its
// own and held while this lives. No other program's write to the file
// starts meanwhile, and one already under way is found rather than lost.
// fileIdentity of the file reads it through that descriptor, which keeps
// the lock (closing any other descriptor of the file would let it go).
class WriteIntent {
public:
    explicit WriteIntent(const QString &path);
    ~WriteIntent();
    WriteIntent(const WriteIntent &) = delete;
    WriteIntent &operator=(const WriteIntent &) = delete;
    // The lock is held.
    bool held() const { return mHeld; }
    // Another program holds the write lock there: it is writing the file.
    bool otherWriter() const { return mWriter; }
    // A program holds a read lock on the reserved or the pending byte,
    // which the database's own readers never keep: the file can still be
    // replaced, but the database cannot write it in place.
    bool readerLockOnWriteBytes() const;
    // A program holds a read lock on the database's shared range now: a
    // reader, which keeps a write in place out for as long as it reads.
    bool readerLockOnSharedBytes() const;

private:
    int mFd = -1;
    bool mHeld = false, mWriter = false, mReaderReserved = false;
};

// The descriptor of a write intent this process holds on the file at path
// (no link followed), else -1. Closing any other descriptor of that file
// would let the intent's lock go, so who must read the file meanwhile reads
// it through this one, and never closes it.
int heldWriteIntentDescriptor(const QString &path);

// True when the file at journal (no link followed) is a journal that the
// database may play into the file it lies beside: a plain file whose owner
// could write that file, and that nobody who could not write it may write.
bool playableJournal(const QString &journal);

// The journal of a write that did not finish, found beside a model file as
// it is opened through a working copy (a write of this user's program, or of
// another who may write the model, that stopped before its end).
struct HotJournal {
    QString journal;         // its path
    QString owner;           // the user it belongs to
    QDateTime written;       // when it was last written
    QDateTime modelWritten;  // when the model file was last written
    // It is the journal of the write that left the file as it is (the file's
    // change counter is the journal's, or one past it); false when the file
    // has been written or put back since, so that rolling the journal back
    // would mix its older pages into a newer file.
    bool ofThisFile = true;
    QString keptAt;          // the copy of it kept in the keeping folder, else empty
    QString notKept;         // why no copy could be kept, else empty
};

// Takes back, in a working copy a killed run left, the write that the kill
// stopped (from the journal beside the copy), so that the copy holds its last
// committed write. False when the copy cannot be read or its journal was
// not played: then the copy's file may hold part of a write.
bool takeBackUnfinishedWrite(const QString &copy, bool *tookBack = nullptr);

// The writes of one command as one unit for the recovery after a kill. A
// command commits into its working copy as often as its steps need; while a
// unit is open (on this thread; units nest and the outermost one counts),
// the first write of any connection into a working copy first keeps what
// the copy held before the command beside it ("<copy>-before": its bytes,
// or an empty file where the model file holds that state), and the
// outermost unit's end removes that again. A run killed part-way through a
// command leaves it, and the next start offers it rather than the copy as
// the command left it (stateBeforeStoppedCommand). Open one where a command
// begins: a click, a key, a button, a host call.
class CommandUnit {
public:
    CommandUnit();
    ~CommandUnit();
    CommandUnit(const CommandUnit &) = delete;
    CommandUnit &operator=(const CommandUnit &) = delete;
};

// What a command a run left part-way through kept of the working copy copy:
// the file that holds the state before it; empty with inModelFile set where
// the model file holds that state; empty and inModelFile false where no
// command was under way (or what it kept is not this user's plain file).
QString stateBeforeStoppedCommand(const QString &copy, bool *inModelFile);

// Called, for tests, with the name of a companion journal of a database
// where a swap of the file would do harm: between its check and the reading
// of its bytes into a working copy, and, for other files, between the
// database's finding it and its opening it to play it back, and of a
// journal it makes to write, between its making and the database's opening
// it by its name, and before the database deletes a journal or WAL (its
// write done, the journal still whole). Null for none.
void setCompanionCheckedHook(std::function<void(const QString &)> hook);

// Quotes an SQL identifier ("name", embedded quotes doubled).
QString quoteIdent(const QString &name);

// One column as the catalog reports it.
struct ColumnInfo {
    QString name;
    QString type;          // declared type ("INT", "REAL", "TEXT", "BLOB")
    bool notNull = false;
    QVariant defaultValue; // the declared default as SQL text, or null
    int pkPosition = 0;    // 1-based position in the primary key, 0 when not a key column
};

// One index of a table (the primary key shows as an index named "PrimaryKey"
// when it was declared inside CREATE TABLE under that constraint name).
struct IndexInfo {
    QString name;
    bool unique = false;
    bool primary = false;
    QStringList columns;
};

// The logon of one database on a PostgreSQL server.
struct ServerLogon {
    QString server;         // "host", "host:port", "(local)" (the local server) or "(local):port"
    QString database;
    bool trusted = false;   // the user's own account: no user name or password given
    QString user;
    QString password;       // handed to the connect call only
};

class Connection {
public:
    enum State { adStateClosed = 0, adStateOpen = 1 };
    // Access modes as a connection reports them after an open.
    enum Mode { adModeRead = 1, adModeReadWrite = 3 };

    Connection();
    explicit Connection(const QString &connectionString);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Builds the connection string of a model file.
    static QString fileConnectionString(const QString &path);
    // Parses a connection string into its pairs (keys kept as written).
    static QList<QPair<QString, QString>> parseConnectionString(const QString &cs);
    // The value of one key of a connection string (keys compare case-insensitively).
    static QString connectionStringValue(const QString &cs, const QString &key);

    // Splits a server name into host and port; "(local)" gives an empty host
    // (the local server's socket). False for a port that is not a number.
    static bool splitServer(const QString &server, QString &host, int &port);
    // Points the connection at a database on a server (closed connections only).
    void setServerLogon(const ServerLogon &logon);
    ServerLogon serverLogon() const;
    // True for a connection to a database server (not a model file).
    bool isServer() const;
    // The column that tells a row of a table without a key ("rowid", "ctid").
    QString rowIdColumn() const;

    // ---- a server model that several sessions and clients share ----
    // Takes the one claim of the model's database on the server (an advisory
    // lock of this connection's server session, which goes with it): true
    // when taken. Otherwise another session has the model open, and this
    // connection turns read-only, the server refusing its writes as well.
    bool claimServerModel();
    // From now on a transaction that writes a table first locks it against
    // other writers and refuses (QvError kRowsChangedElsewhere) when another
    // session or client has changed its rows since this call or since this
    // connection's own last commit to it.
    void guardServerRows();
    // A server that stopped answering (stopped, restarted, killed) is
    // connected to again from the kept logon, the claim and the guard as
    // they were: at the start of a transaction, and here outside one. Throws
    // QvError naming the server and the reason when it cannot be reached.
    void ensureServerConnection();

    void setConnectionString(const QString &cs);
    // Whether the connection holds the shared advisory lock of its file while
    // open (on by default). Off only for work done under an exclusive lock.
    void setHoldsLock(bool on);
    // True when some other connection, of this process or another, has this
    // connection's file open; the connection's own lock does not count.
    bool fileHeldByOthers();
    QString ConnectionString() const;

    // Opens an existing database. Throws QvError with a clear message when the
    // file is missing, not a database, damaged, locked or cannot be read.
    // A file that can be read but not written opens read-only (Mode() == adModeRead),
    // and so does any file whose connection string holds "Mode=Read": such a
    // connection takes no lock and never writes to the file. So does a file
    // whose lock cannot be taken (see unusableLockFile), since nobody else
    // would see that it is being changed.
    void Open();
    void Open(const QString &connectionString);
    // Creates a new, empty database file and opens it; fails if the file exists.
    void Create();
    void Close();

    int State() const;
    bool isOpen() const { return State() == adStateOpen; }
    int Mode() const;
    bool readOnly() const { return Mode() == adModeRead; }
    // The lock file of the model when it was there but could not be used
    // (another user's), or when programs of other users hold it: the
    // connection was then opened read-only. Else empty.
    QString unusableLockFile() const;
    // That lock file is held by programs of other users.
    bool lockHeldByOtherUser() const;
    // The user whose program holds that lock file, or who owns it; empty
    // when it cannot be told.
    QString unusableLockUser() const;
    // The file of a model-file connection (the "Data Source"), else empty.
    QString filePath() const;
    // The Qt driver name ("QSQLITE", "QPSQL").
    QString provider() const;
    // Whether statements run through SQLite's C library on the driver's
    // connection (else through Qt SQL).
    bool directStatements() const;
    // For tests: calls hook after every `steps` steps of the database's own
    // work within a statement on this connection, so that a test's clock can
    // move with that work. The hook must not use the connection. An empty
    // hook takes it off; a connection whose statements go through Qt SQL
    // calls none.
    void setWorkHook(int steps, std::function<void()> hook);
    // For tests: called just before each commit of a write into the file,
    // with the rows this connection has changed since it opened. The hook
    // must not use the connection.
    void setCommitHook(std::function<void(qint64 changed)> hook);
    // A command unit is open and the working copy holds part of its writes:
    // the copy is not a whole state until the command ends.
    bool commandUnderWay() const;
    // The working copy holds a whole state again inside an open unit (the
    // open edits saved into it before a command's own writes, with its
    // revert point): the state before the command is kept anew from here.
    void wholeStateNow();

    // Runs one statement with bound parameters; returns the rows affected.
    // Throws QvError on failure.
    int Execute(const QString &sql, const QVariantList &params = {});
    // The first column of the first row of a query, or a null QVariant.
    QVariant Scalar(const QString &sql, const QVariantList &params = {});
    // Runs a query: names gets its column names, row() each row's values in
    // turn (as many as names, to be read or moved from before the next row).
    // Throws QvError with the driver's text and the statement.
    void forEachRow(const QString &sql, const QVariantList &params, QStringList &names,
                    const std::function<void(QVariant *values)> &row);
    // The same rows read in place (see QueryRow): no value is made for a column
    // the reader does not ask for, and a text or a number is taken straight
    // from the statement.
    void readRows(const QString &sql, const QVariantList &params, QStringList &names,
                  const std::function<void(const QueryRow &row)> &row);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const;

    // A new connection with the same connection string, opened. Schema changes
    // and side queries use it so that this connection is left undisturbed.
    // Of a model file opened through a working copy it is one to that copy.
    std::unique_ptr<Connection> openSecond() const;

    // ---- the working copy of a model file ----
    // Set before Open: the model file is opened through a working copy in
    // folder (this user's, open to nobody else). Open reads the file's bytes
    // (and a hot journal beside it that this user's program wrote) through
    // descriptors it opened and checked itself, writes them into the copy and
    // opens the copy: every write lands there, and the model file changes
    // only when publish() puts a successor in its place. Close deletes the
    // copy. ConnectionString() and openSecond() lead to the copy.
    void setWorkingCopyFolder(const QString &folder);
    // The folder of this process's working copies: made on first use in the
    // temporary folder, open to this user alone and held by the process
    // (a lock the kernel lets go when it ends). Folders that ended runs left
    // are removed as it is made: what they hold was never saved. Throws
    // QvError when no such folder can be made.
    static QString sessionWorkFolder();
    bool hasWorkingCopy() const;
    // Set before Open: a hot journal the open finds beside a model file that
    // can be written is put to rollBack, after a copy of it is kept in
    // keepIn (a folder of this user's alone). True rolls it back in the
    // working copy (the model as it was before that write; the model file
    // itself is put back by the next publish); false opens the file as it
    // stands and leaves the journal beside it. Without a question the
    // journal is rolled back in the copy.
    void setHotJournalQuestion(const QString &keepIn, std::function<bool(const HotJournal &)> rollBack);
    // The open rolled a hot journal back in the working copy on the
    // question's answer: the copy differs from the file by that alone.
    bool rolledBackHotJournal() const;
    // The file the database has open: the working copy, else filePath().
    QString databasePath() const;
    // The model file as it was read or last published.
    FileIdentity modelIdentity() const;
    void setModelIdentity(const FileIdentity &identity);
    // The hot journal beside the model whose bytes were played into the
    // working copy at open (its identity), which the publish takes away
    // before the successor has the name; unknown when there was none.
    FileIdentity playedJournal() const;
    void clearPlayedJournal();
    // True when the working copy holds a write that no publish has taken to
    // the model file yet (a committed write since the open or the last
    // publish, by this connection or another to the copy). markPublished:
    // the copy as it is now is what the model file holds.
    bool hasUnpublishedWrites() const;
    void markPublished();
    // What publishes the working copy (set by the model's owner).
    void setPublisher(std::function<void()> publisher);
    // Publishes: the database as this connection sees it, its open
    // transaction included, takes the model file's place. A save calls it
    // before its transaction commits, so that a publish that fails leaves the
    // working copy as well as the file as they were. Nothing for a
    // connection without a publisher.
    void publish();
    // Writes the database as this connection sees it (an open transaction
    // included) into the existing file path with the database's backup:
    // fresh, a new empty file that nobody uses yet, written without a journal
    // (the caller syncs it); else a database file written through its own
    // journal under its locks (the publish's way where no successor can take
    // the model's place). Throws QvError.
    void writeDatabaseInto(const QString &path, bool fresh);
    // The fresh way into a new, empty file open as fd (name only for the
    // messages): written through the descriptor alone. Throws QvError.
    void writeDatabaseInto(int fd, const QString &name);
    // Replaces the whole database of this connection (its working copy) with
    // the database in the file at path, opened read-only, as one committed
    // write: the model file is not touched, and the copy then holds writes
    // it does not (hasUnpublishedWrites). Throws QvError.
    void takeDatabaseFrom(const QString &path);
    // Takes the lock of the model file anew, as it is now (after it was
    // replaced by a successor, which is another file).
    void relock();

    // ---- a bound on what a read returns ----
    // While set (rows or bytes above zero), a read of rows through SQLite's C
    // library stops with an error once it has returned more rows than rows,
    // or values of more than bytes in all (each value counted with its slot);
    // for a query that a model supplies. readBoundReached() tells such a stop
    // from other failures until the bound is set again. Reads that go through
    // Qt SQL are not watched.
    void setReadBound(qint64 rows, qint64 bytes);
    bool readBoundReached() const;

    // ---- the check of the file's pages ----
    // The check that every page of the model file reads back intact and
    // every index holds exactly its table's rows (PRAGMA integrity_check)
    // starts on a read-only connection of its own in
    // the background, so that reading the model goes on meanwhile; where
    // statements go through Qt SQL it runs when its finding is asked for.
    // Nothing may be written to the file before the finding is known.
    void startPageCheck();
    // Waits for the check (starting it if need be) and says what it found:
    // the message for the user when the file is damaged, else empty.
    QString pageCheckFinding();

    // ---- catalog ----
    QStringList Tables() const;                          // user tables, in creation order
    bool TableExists(const QString &name, bool caseSensitive = false) const;
    QList<ColumnInfo> Columns(const QString &table) const;
    bool ColumnExists(const QString &table, const QString &column) const;   // case-insensitive
    QStringList PrimaryKey(const QString &table) const;  // key columns in key order
    QList<IndexInfo> Indexes(const QString &table) const;

    // The underlying Qt database (for the few places that need the driver).
    QSqlDatabase database() const;

    struct Impl;
    std::shared_ptr<Impl> impl() const { return d; }

private:
    void openImpl(bool create);
    std::shared_ptr<Impl> d;
};

// One row of a query as readRows hands it over, valid until the call
// returns. Each getter gives what value() would give converted the same way
// (QVariant::toString, toDouble), but reads a stored text or number straight
// from the statement without making a QVariant; a column of -1 (one the
// rows lack) reads as Null.
class QueryRow {
public:
    // The value as forEachRow gives it.
    QVariant value(int column) const;
    bool isNull(int column) const;
    // Null as a null text, else value(column).toString().
    QString text(int column) const;
    // True when the value is stored as a whole number or a real (out set);
    // false for Null, a text or a blob.
    bool storedNumber(int column, double &out) const;

private:
    friend class Connection;
    QueryRow() = default;
    void *mStatement = nullptr;      // the C library's statement, or
    const QVariant *mValues = nullptr;   // the values of a server's row
    void *mTexts = nullptr;          // the texts repeated down each column
    int mColumns = 0;
};

// Begins a transaction and rolls it back on scope exit unless committed.
class Transaction {
public:
    explicit Transaction(Connection &cn);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
private:
    Connection &mCn;
    bool mDone = false;
};

// Runs body inside one transaction: the writes go in together or not at all.
// Inside a caller's transaction the body gets a savepoint of its own, so that
// a body that fails takes its own writes back even when the caller goes on.
template <class F>
void inTransaction(Connection &cn, F &&body) {
    Transaction tr(cn);
    body();
    tr.commit();
}

// Turns a value into what the database stores: booleans as -1/0, dates as ISO
// 8601 text; everything else as it is.
QVariant storageValue(const QVariant &v);

} // namespace db
