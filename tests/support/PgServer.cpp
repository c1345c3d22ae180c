#include "PgServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUuid>

#include <QThread>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

QString findBinDir() {
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    const QString pgctl = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    if (!initdb.isEmpty() && !pgctl.isEmpty() && QFileInfo(initdb).absolutePath() == QFileInfo(pgctl).absolutePath())
        return QFileInfo(initdb).absolutePath();
    // Debian keeps them out of PATH, one folder per major version: the newest.
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toDouble() > b.toDouble(); });
    for (const QString &v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() && QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable())
            return bin;
    }
    return {};
}

QString randomPassword() {
    return QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::Id128).left(20);
}

int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

PgServer::PgServer() = default;
PgServer::~PgServer() { stop(); }

QString PgServer::server() const { return QStringLiteral("127.0.0.1:%1").arg(mPort); }

QString PgServer::log() const {
    if (!mDir) return {};
    QFile f(mDir->filePath(QStringLiteral("server.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

bool PgServer::run(const QString &program, const QStringList &args, QString *output, int timeoutMs) {
    QProcess p;
    p.setWorkingDirectory(mDir->path());   // the server's account may not enter ours
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (mAccount.isEmpty()) {
        p.start(program, args);
    } else {
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), mAccount, QStringLiteral("--"), program} + args);
    }
    if (!p.waitForStarted(10000)) {
        mError = QStringLiteral("%1 could not be started: %2").arg(program, p.errorString());
        return false;
    }
    p.closeWriteChannel();
    const bool done = p.waitForFinished(timeoutMs);
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (output) *output = out;
    if (!done || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (!done) p.kill();
        mError = QStringLiteral("%1 failed: %2").arg(QFileInfo(program).fileName(), out.trimmed());
        return false;
    }
    return true;
}

bool PgServer::start() {
    if (mRunning) return true;
    mBin = findBinDir();
    if (mBin.isEmpty()) {
        mError = QStringLiteral("PostgreSQL server binaries not found: install the postgresql package (scripts/setup installs it).");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        mError = QStringLiteral("The QPSQL driver of Qt SQL is missing: install libqt6sql6-psql (scripts/setup installs it).");
        return false;
    }
    mAccount.clear();
    if (::geteuid() == 0) {
        for (const char *name : {"postgres", "nobody"})
            if (::getpwnam(name)) {
                mAccount = QString::fromLatin1(name);
                break;
            }
        if (mAccount.isEmpty()) {
            mError = QStringLiteral("Running as root, and there is no postgres or nobody account to run the server as.");
            return false;
        }
    }
    // Below /tmp, which every account may enter, with a short socket path.
    const QString parent = QFileInfo(QStringLiteral("/tmp")).isWritable() ? QStringLiteral("/tmp") : QDir::tempPath();
    mDir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/qvpg-XXXXXX"));
    if (!mDir->isValid()) {
        mError = QStringLiteral("No temporary folder for the server: ") + mDir->errorString();
        return false;
    }
    mSuperPassword = randomPassword();
    mPassword = randomPassword();
    const QString pwfile = mDir->filePath(QStringLiteral("pw"));
    {
        QFile f(pwfile);
        if (!f.open(QIODevice::WriteOnly)) {
            mError = QStringLiteral("The password file cannot be written: ") + pwfile;
            return false;
        }
        f.write(mSuperPassword.toUtf8() + '\n');
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!mAccount.isEmpty()) {
        const passwd *pw = ::getpwnam(mAccount.toLocal8Bit().constData());
        if (!pw || ::chown(QFile::encodeName(mDir->path()).constData(), pw->pw_uid, pw->pw_gid) != 0 ||
            ::chown(QFile::encodeName(pwfile).constData(), pw->pw_uid, pw->pw_gid) != 0) {
            mError = QStringLiteral("The server's folder cannot be given to the account ") + mAccount;
            return false;
        }
    }
    const QString data = mDir->filePath(QStringLiteral("data"));
    if (!run(mBin + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), superUser(), QStringLiteral("--pwfile=") + pwfile,
              QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
        return false;
    QFile::remove(pwfile);
    for (int attempt = 0; attempt < 5 && !mRunning; ++attempt) {
        mPort = freePort();
        if (mPort == 0) {
            mError = QStringLiteral("No free port on 127.0.0.1.");
            return false;
        }
        const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off -c full_page_writes=off "
                                               "-c synchronous_commit=off -c max_connections=40")
                                    .arg(mPort)
                                    .arg(mDir->path());
        mRunning = run(mBin + QStringLiteral("/pg_ctl"),
                       {QStringLiteral("-D"), data, QStringLiteral("-l"), mDir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                        QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), options, QStringLiteral("start")});
    }
    if (!mRunning) {
        mError += QStringLiteral("\n") + log();
        return false;
    }
    // A process that ends without stopping its server (killed, aborted) has
    // it stopped and its folder removed by a watcher that outlives it.
    {
        auto q = [](const QString &s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\''); };
        const QString asAccount = mAccount.isEmpty() ? QString() : QStringLiteral("runuser -u %1 -- ").arg(q(mAccount));
        const QString script = QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; "
                                              "if [ -d %2 ]; then %3%4 -D %5 -m immediate stop >/dev/null 2>&1; rm -rf %2; fi")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(q(mDir->path()), asAccount, q(mBin + QStringLiteral("/pg_ctl")), q(data));
        QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    }
    // The second login, which may create databases but is no superuser.
    {
        const QString name = QStringLiteral("qvpg_setup_%1").arg(QRandomGenerator::global()->generate());
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(mPort);
            db.setDatabaseName(QStringLiteral("postgres"));
            if (db.open(superUser(), mSuperPassword)) {
                QSqlQuery q(db);
                ok = q.exec(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD '%2'").arg(user(), mPassword));
                if (!ok) mError = q.lastError().text();
            } else {
                mError = db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok) {
            mError = QStringLiteral("The server's second login could not be made: ") + mError;
            stop();
            return false;
        }
    }
    return true;
}

void PgServer::stop() {
    if (mRunning) {
        const QString data = mDir->filePath(QStringLiteral("data"));
        run(mBin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-m"), QStringLiteral("fast"),
                                               QStringLiteral("-w"), QStringLiteral("stop")});
        mRunning = false;
    }
    mDir.reset();
}

bool PgServer::pause() {
    if (!mRunning || !mDir) return false;
    const QString data = mDir->filePath(QStringLiteral("data"));
    if (!run(mBin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-m"), QStringLiteral("fast"),
                                                QStringLiteral("-w"), QStringLiteral("stop")}))
        return false;
    mRunning = false;
    return true;
}

bool PgServer::resume() {
    if (mRunning) return true;
    if (!mDir) return false;
    const QString data = mDir->filePath(QStringLiteral("data"));
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off -c full_page_writes=off "
                                           "-c synchronous_commit=off -c max_connections=40")
                                .arg(mPort)
                                .arg(mDir->path());
    // After a kill the old server's children may hold its shared memory for a moment.
    for (int attempt = 0; attempt < 20 && !mRunning; ++attempt) {
        mRunning = run(mBin + QStringLiteral("/pg_ctl"),
                       {QStringLiteral("-D"), data, QStringLiteral("-l"), mDir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                        QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), options, QStringLiteral("start")});
        if (!mRunning) QThread::msleep(250);
    }
    return mRunning;
}

bool PgServer::kill() {
    if (!mRunning || !mDir) return false;
    QFile f(mDir->filePath(QStringLiteral("data/postmaster.pid")));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const pid_t pid = pid_t(f.readLine().trimmed().toLong());
    f.close();
    if (pid <= 0) return false;
    // The children go with it, as they would with the machine's power: the
    // postmaster first, so that it starts no recovery of its own.
    QList<pid_t> children;
    const QStringList procs = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : procs) {
        bool isPid = false;
        const long child = entry.toLong(&isPid);
        if (!isPid) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // The parent's id is the second field after the program's name in parentheses.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLong() == long(pid)) children << pid_t(child);
    }
    if (::kill(pid, SIGKILL) != 0) return false;
    for (pid_t c : children) ::kill(c, SIGKILL);
    for (int i = 0; i < 200; ++i) {
        bool alive = ::kill(pid, 0) == 0;
        for (pid_t c : children) alive = alive || ::kill(c, 0) == 0;
        if (!alive) break;
        QThread::msleep(50);
    }
    mRunning = false;
    return true;
}

PgServer *PgServer::shared(QString *why) {
    static PgServer *server = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto *s = new PgServer;
        if (s->start()) {
            server = s;
            // Stopped as the application object goes (while Qt can still run
            // a process), or at the process's end where there is none.
            static const auto stopShared = [] {
                delete server;
                server = nullptr;
            };
            if (QCoreApplication::instance()) qAddPostRoutine(stopShared);
            else std::atexit(stopShared);
        } else {
            failure = s->error();
            delete s;
        }
    }
    if (!server && why) *why = failure;
    return server;
}
