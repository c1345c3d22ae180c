// A PostgreSQL server of its own for a test or a benchmark: a new cluster in
// a temporary folder, listening on 127.0.0.1 at a free port (its socket in
// that folder), with a superuser and a second login (which may create
// databases), both with scram-sha-256 passwords. It stops and its folder goes
// when the object goes.
//
// The server's programs are found on PATH, else in Debian's folder under
// /usr/lib/postgresql/. The server refuses to run as root: under root it runs
// as the package's "postgres" account (or "nobody" where there is none),
// which then owns the folder.
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PgServer {
public:
    PgServer();
    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    // Makes the cluster and starts the server; false with the reason in error().
    bool start();
    void stop();
    // The server stopped with its databases kept, started again on the same
    // port, and killed outright (SIGKILL to the postmaster and its children),
    // for tests of a program that loses its server.
    bool pause();
    bool resume();
    bool kill();
    bool running() const { return mRunning; }
    QString error() const { return mError; }

    // "127.0.0.1:<port>", as a logon names the server.
    QString server() const;
    int port() const { return mPort; }
    QString superUser() const { return QStringLiteral("qvadmin"); }
    QString superPassword() const { return mSuperPassword; }
    QString user() const { return QStringLiteral("qvuser"); }
    QString password() const { return mPassword; }
    // The server's log so far (for a failing test's message).
    QString log() const;

    // One server for the whole process, started on first use and stopped at
    // its end; null with the reason in why when it cannot start.
    static PgServer *shared(QString *why = nullptr);

private:
    bool run(const QString &program, const QStringList &args, QString *output = nullptr, int timeoutMs = 120000);
    QString mBin;
    QString mAccount;   // the account the server runs as under root; empty otherwise
    std::unique_ptr<QTemporaryDir> mDir;
    int mPort = 0;
    bool mRunning = false;
    QString mError;
    QString mSuperPassword;
    QString mPassword;
};
