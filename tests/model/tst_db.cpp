// The database layer: opening files, statements with bound parameters,
// record sets, the catalog, and the model's connection (its locks, read-only
// files and display names).
#include "ModelFixture.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"
#include "platform/db/FileLock.h"
#include "platform/db/Recordset.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tests_db {

namespace {
QString freshPath(const QString &name) {
    const QString p = QvTest::tempPath(name);
    QFile::remove(p);
    return p;
}
// The child's answer line ("rw ..." or "ro ..."), past the test log's own lines.
QByteArray childAnswer(QProcess &child) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("rw") || line.startsWith("ro")) return line;
        }
        if (!child.waitForReadyRead(1000) && child.state() == QProcess::NotRunning) break;
    }
    return "no answer: " + child.readAllStandardError();
}

std::unique_ptr<db::Connection> newDb(const QString &name) {
    auto cn = QvTest::newDatabase(QvTest::tempPath(name));
    cn->Execute(QStringLiteral("CREATE TABLE T (ID INT NOT NULL, Name TEXT COLLATE NOCASE, V REAL, CONSTRAINT PrimaryKey PRIMARY KEY (ID))"));
    return cn;
}
QString makeModel(const QString &name) { return QvTest::ModelFile::create(QvTest::tempPath(name)); }

// Runs step in a child process as "nobody"; true when it did what it should.
bool asNobody(const std::function<bool()> &step) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(99);
        ::_exit(step() ? 0 : 98);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every row of a model file, sorted, read without a lock.
QStringList sortedRows(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    QStringList rows = QvTest::everyRow(cn);
    rows.sort();
    return rows;
}
} // namespace

class tst_db : public QObject {
    Q_OBJECT
private slots:
    void connectionStrings() {
        const QString cs = db::Connection::fileConnectionString(QStringLiteral("/tmp/a;b \"c\".ahp"));
        QCOMPARE(db::Connection::connectionStringValue(cs, QStringLiteral("data source")), QStringLiteral("/tmp/a;b \"c\".ahp"));
        QCOMPARE(db::Connection::connectionStringValue(cs, QStringLiteral("Provider")), QStringLiteral("QSQLITE"));
        QCOMPARE(db::Connection::connectionStringValue(QStringLiteral("Provider =X; Data Source=/m.ahp"), QStringLiteral("Data Source")),
                 QStringLiteral("/m.ahp"));
    }

    void boundParametersKeepTextIntact() {
        auto cn = newDb(QStringLiteral("params.db"));
        const QString nasty = QStringLiteral("O'Brien\"; DROP TABLE T; --");
        QCOMPARE(cn->Execute(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {1, nasty}), 1);
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT Name FROM T WHERE ID = ?"), {1}).toString(), nasty);
        QVERIFY(cn->TableExists(QStringLiteral("t")));
        QVERIFY_THROWS_EXCEPTION(QvError, cn->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {1}));
        QVERIFY_THROWS_EXCEPTION(QvError, cn->Execute(QStringLiteral("SELEC nonsense")));
    }

    void recordsetReadsAndWrites() {
        auto cn = newDb(QStringLiteral("rs.db"));
        db::Recordset rs;
        rs.OpenTable(QStringLiteral("T"), *cn);
        QVERIFY(rs.eof() && rs.bof());
        QVERIFY(rs.updatable());
        for (int i = 1; i <= 3; ++i) {
            rs.AddNew();
            rs.Fields(QStringLiteral("id")) = i;
            rs.Fields(QStringLiteral("NAME")) = QStringLiteral("n%1").arg(4 - i);
            rs.Fields(QStringLiteral("V")) = i * 1.5;
            rs.Update();
        }
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 3);

        rs.Open(QStringLiteral("SELECT * FROM T WHERE ID >= ? ORDER BY ID"), *cn, {2});
        QCOMPARE(rs.RecordCount(), 2);
        QVERIFY(rs.updatable());
        QCOMPARE(rs.FieldCount(), 3);   // the row id stays out of sight
        QCOMPARE(rs.value(QStringLiteral("Id")).toInt(), 2);
        rs.Fields(QStringLiteral("Name")) = QStringLiteral("changed");
        rs.Update();
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT Name FROM T WHERE ID = 2")).toString(), QStringLiteral("changed"));
        rs.MoveNext();
        rs.Delete();
        QVERIFY(rs.eof());
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
        QVERIFY_THROWS_EXCEPTION(QvError, rs.Fields(QStringLiteral("Missing")));

        // A join cannot be written back.
        rs.Open(QStringLiteral("SELECT a.ID FROM T a JOIN T b ON a.ID = b.ID"), *cn);
        QVERIFY(!rs.updatable());
        QVERIFY_THROWS_EXCEPTION(QvError, rs.AddNew());
    }

    void filterAndSort() {
        auto cn = newDb(QStringLiteral("filter.db"));
        int id = 0;
        for (const char *n : {"b", "A", "c", "a"}) cn->Execute(QStringLiteral("INSERT INTO T (ID, Name, V) VALUES (?, ?, ?)"), {++id, n, id * 10});
        cn->Execute(QStringLiteral("INSERT INTO T (ID, Name, V) VALUES (5, NULL, 9)"));
        db::Recordset rs;
        rs.OpenTable(QStringLiteral("T"), *cn);
        rs.Filter(QStringLiteral("Name = 'a'"));
        QCOMPARE(rs.RecordCount(), 2);   // texts compare without regard to case
        rs.Filter(QStringLiteral("V > 15 AND V < 35"));
        QCOMPARE(rs.RecordCount(), 2);
        rs.Filter(QStringLiteral("Name = NULL OR V = 10"));
        QCOMPARE(rs.RecordCount(), 2);
        rs.Filter(QStringLiteral("Name LIKE 'a*'"));
        QCOMPARE(rs.RecordCount(), 2);
        rs.Filter(QString());
        QCOMPARE(rs.RecordCount(), 5);
        rs.Sort(QStringLiteral("V DESC"));
        QCOMPARE(rs.value(QStringLiteral("V")).toInt(), 40);
        rs.Sort(QStringLiteral("Name, V DESC"));
        QVERIFY(rs.value(QStringLiteral("Name")).isNull());
        rs.MoveNext();
        QCOMPARE(rs.value(QStringLiteral("ID")).toInt(), 4);   // "a" (40) before "A" (20)
        rs.Filter([](const db::Recordset &r) { return r.value(QStringLiteral("ID")).toInt() % 2 == 0; });
        QCOMPARE(rs.RecordCount(), 2);
        QVERIFY_THROWS_EXCEPTION(QvError, rs.Filter(QStringLiteral("Name ~ 3")));
    }

    void transactions() {
        auto cn = newDb(QStringLiteral("tx.db"));
        {
            db::Transaction tr(*cn);
            cn->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        }   // not committed: rolled back
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
        cn->BeginTrans();
        cn->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        cn->BeginTrans();
        cn->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
        cn->RollbackTrans();
        cn->CommitTrans();
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
        QVERIFY(!cn->inTransaction());
        QCOMPARE(cn->Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }

    // A group of writes that fails inside a caller's transaction takes back
    // its own writes, also when the caller goes on and commits.
    void nestedGroupFailsAlone() {
        auto cn = newDb(QStringLiteral("nested.db"));
        db::inTransaction(*cn, [&] {
            cn->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
            try {
                db::inTransaction(*cn, [&] {
                    cn->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
                    throw QvError(QvError::Generic, QStringLiteral("refused"));
                });
            } catch (const QvError &) {
            }
            QVERIFY(cn->inTransaction());
        });
        QCOMPARE(cn->Scalar(QStringLiteral("SELECT group_concat(ID) FROM T")).toString(), QStringLiteral("1"));
        QVERIFY(!cn->inTransaction());
    }

    void secondConnectionIsIndependent() {
        auto cn = newDb(QStringLiteral("second.db"));
        auto second = cn->openSecond();
        QVERIFY(second->isOpen());
        QVERIFY(second->database().connectionName() != cn->database().connectionName());
        second->Execute(QStringLiteral("CREATE TABLE Side (X INT)"));
        QVERIFY(cn->TableExists(QStringLiteral("Side")));
        second.reset();
        QVERIFY(cn->isOpen());
    }

    // A model opened through a symbolic link holds the same lock as one opened
    // by its own name, so a compaction or restore under either name waits for it.
    void everyNameOfAModelSharesItsLock() {
        const QString path = makeModel(QStringLiteral("linked.ahp"));
        const QString link = QvTest::tempPath(QStringLiteral("link-to-linked.ahp"));
        QVERIFY(QFile::link(path, link));
        db::Connection cn(db::Connection::fileConnectionString(link));
        cn.Open();
        QVERIFY(db::FileLock::othersHold(path));
        QCOMPARE(db::FileLock::lockPathFor(link), db::FileLock::lockPathFor(path));
        cn.Close();
        QVERIFY(!db::FileLock::othersHold(path));
    }

    // Run as a child process by the tests below: opens QV_HOLD_MODEL, says
    // how ("rw" or "ro", and "unusable" when its lock file could not be used,
    // then "told" when a window's opening says so), and keeps it open until
    // its input is closed.
    void childHoldsModel() {
        const QString path = qEnvironmentVariable("QV_HOLD_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of the lock tests");
        QFile out;
        QVERIFY(out.open(stdout, QIODevice::WriteOnly));
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        QByteArray said = cn.readOnly() ? "ro" : "rw";
        if (!cn.unusableLockFile().isEmpty()) {
            said += " unusable";
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("The lock file of this model cannot be used"));
            ModelContext m;
            if (!m.setModelFile(path) && p->allAnswered() && p->failures().isEmpty()) said += " told";
        }
        out.write(said + '\n');
        out.flush();
        QFile in;
        QVERIFY(in.open(stdin, QIODevice::ReadOnly));
        in.readAll();   // held until the parent closes our input
    }

    // A hard link is the same model file under another name, in the same
    // folder or another: a second program that holds it by one name keeps
    // a window from opening it by the other, and a compaction waits for it.
    void hardLinkIsTheSameModel_data() {
        QTest::addColumn<bool>("otherFolder");
        QTest::newRow("link beside the model") << false;
        QTest::newRow("link in another folder") << true;
    }
    void hardLinkIsTheSameModel() {
        QFETCH(bool, otherFolder);
        const QString path = makeModel(QStringLiteral("linked-hard.ahp"));
        const QString folder = QvTest::tempPath(otherFolder ? QStringLiteral("elsewhere") : QString());
        QDir().mkpath(folder);
        const QString link = QDir(folder).filePath(QStringLiteral("hard-link.ahp"));
        QFile::remove(link);
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_HOLD_MODEL"), path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childHoldsModel")});
        QCOMPARE(childAnswer(child), QByteArray("rw"));

        QVERIFY(db::FileLock::othersHold(link));
        db::FileLock alone;
        QVERIFY(!alone.acquire(link, db::FileLock::Kind::Exclusive, 0));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("This model is open in another session or program"));
            const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
            ModelContext &m = *context;
            m.mDbSource = 1;
            m.mLocation = folder + QLatin1Char('/');
            m.mModelName = QFileInfo(link).fileName();
            QVERIFY(!m.GlobalAdoConnectionSetup());
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!m.mAdoCn);
        }
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(30000));
        QVERIFY(!db::FileLock::othersHold(link));
        QVERIFY(alone.acquire(link, db::FileLock::Kind::Exclusive, 0));
        alone.release();
        QFile::remove(link);
    }

    // A stale lock file of another user beside a model in a shared folder:
    // one that can be read still takes the lock (so the next user sees it);
    // one that cannot be read opens the model read-only, and says so.
    // Another user is a child process run as "nobody" where this test may
    // do that; elsewhere only a lock file without any access can stand for
    // one, and the readable case is left out.
    void anotherUsersLockFile_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QByteArray>("opened");
        QTest::addColumn<bool>("seenHeld");
        QTest::newRow("readable: the lock is taken") << true << QByteArray("rw") << true;
        QTest::newRow("unreadable: read-only, with a message") << false << QByteArray("ro unusable told") << false;
    }
    void anotherUsersLockFile() {
        QFETCH(bool, readable);
        QFETCH(QByteArray, opened);
        QFETCH(bool, seenHeld);
        const bool root = ::getuid() == 0;
        if (!root && readable) QSKIP("needs a second user");
        QTemporaryDir shared(QStringLiteral("/tmp/qv-shared-XXXXXX"));   // a folder every user may write
        QVERIFY(shared.isValid());
        const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QFile::setPermissions(shared.path(), all);
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Shared.ahp")));
        QFile::setPermissions(path, all & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        QFile stale(db::FileLock::lockPathFor(path));   // left by a run of ours that was killed
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QFile::setPermissions(stale.fileName(), !root ? QFileDevice::Permissions()
                                                : readable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_HOLD_MODEL"), path);
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        if (root)
            child.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
            });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childHoldsModel")});
        QVERIFY(child.waitForStarted(30000));
        QCOMPARE(childAnswer(child), opened);
        QCOMPARE(db::FileLock::othersHold(path), seenHeld);   // the next user sees the model open
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
    }

    // A lock that a program of another user holds on a model's lock file,
    // by the model's name or in the shared folder by its device and inode,
    // does not keep the owner out of her model. Where that user could write
    // the model too, it opens read-only and the one question the window asks
    // says whose lock stands in the way and that the model can only be read;
    // a lock of a user who could not write the model does not count, and it
    // opens for writing. A lock of one of her own programs still keeps a
    // second window out. The other user is "nobody", holding the lock with
    // flock(1); the file is never changed.
    void lockHeldByAnotherUser_data() {
        QTest::addColumn<bool>("byIdentity");   // the shared folder's lock file, else the one beside the name
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<bool>("ownFile");      // a lock file the owner made, that the other user can read
        QTest::addColumn<bool>("alsoOurs");     // a program of the owner holds the model as well
        QTest::addColumn<bool>("theyWrite");    // the other user may write the model
        for (const bool theyWrite : {true, false}) {
            const char *who = theyWrite ? "a user who may write it" : "a user who may only read it";
            QTest::addRow("shared folder, exclusive, %s", who) << true << true << false << false << theyWrite;
            QTest::addRow("shared folder, shared, %s", who) << true << false << false << false << theyWrite;
            QTest::addRow("shared folder, the owner's own file, %s", who) << true << false << true << false << theyWrite;
            QTest::addRow("beside the name, exclusive, %s", who) << false << true << false << false << theyWrite;
            QTest::addRow("beside the name, shared, %s", who) << false << false << false << false << theyWrite;
            QTest::addRow("beside the name, the owner's own file, %s", who) << false << false << true << false << theyWrite;
        }
        QTest::newRow("another user's and the owner's") << true << false << false << true << true;
    }
    void lockHeldByAnotherUser() {
        QFETCH(bool, byIdentity);
        QFETCH(bool, exclusive);
        QFETCH(bool, ownFile);
        QFETCH(bool, alsoOurs);
        QFETCH(bool, theyWrite);
        if (::getuid() != 0) QSKIP("needs a second user: only the administrator can run a program as another user here");
        QTemporaryDir shared(QStringLiteral("/tmp/qv-shared-XXXXXX"));   // a folder every user may write
        QVERIFY(shared.isValid());
        QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777));
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Mine.ahp")));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), theyWrite ? 0666 : 0644) == 0);
        const QString lockFile = byIdentity ? db::FileLock::identityLockPathFor(path) : db::FileLock::lockPathFor(path);
        QVERIFY(!lockFile.isEmpty());
        QFile::remove(lockFile);
        const auto cleanUp = qScopeGuard([&] { QFile::remove(lockFile); });
        if (ownFile) {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        const QByteArray hash = QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256);
        const QStringList rows = sortedRows(path);

        QProcess other;
        other.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        });
        other.start(QStringLiteral("flock"), {exclusive ? QStringLiteral("-x") : QStringLiteral("-s"), lockFile, QStringLiteral("-c"),
                                              QStringLiteral("echo held; exec cat")});
        QVERIFY(other.waitForStarted(30000));
        QVERIFY2(other.waitForReadyRead(30000) && other.readLine().trimmed() == "held", other.readAllStandardError().constData());
        QCOMPARE(QFileInfo(lockFile).ownerId(), ownFile ? 0u : 65534u);
        const auto stop = qScopeGuard([&] {
            other.closeWriteChannel();
            other.waitForFinished(30000);
        });

        // A program of the owner holding the model by its name as well.
        const QByteArray besideName = QFile::encodeName(db::FileLock::lockPathFor(path));
        const int mine = alsoOurs ? ::open(besideName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644) : -1;
        if (alsoOurs) QVERIFY(mine >= 0 && ::flock(mine, LOCK_SH) == 0);
        const auto unlock = qScopeGuard([&] {
            if (mine < 0) return;
            ::close(mine);
            ::unlink(besideName.constData());
        });
        QCOMPARE(db::FileLock::holder(path), alsoOurs    ? db::FileLock::Holder::Ours
                                             : theyWrite ? db::FileLock::Holder::OtherUser
                                                         : db::FileLock::Holder::Nobody);
        QCOMPARE(db::FileLock::othersHold(path), alsoOurs || theyWrite);
        {   // Without a window: read-only, and the connection names the lock file; or not held back at all.
            db::Connection cn(db::Connection::fileConnectionString(path));
            try {
                cn.Open();
            } catch (const QvError &e) {
                QFAIL(qPrintable(e.message()));
            }
            QCOMPARE(cn.readOnly(), theyWrite);
            QCOMPARE(cn.lockHeldByOtherUser(), theyWrite);
            QCOMPARE(cn.unusableLockFile(), theyWrite ? lockFile : QString());
            QCOMPARE(cn.unusableLockUser(), theyWrite ? QStringLiteral("nobody") : QString());
        }
        if (alsoOurs) {
            // The window is kept out as for any model open elsewhere.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("This model is open in another session or program"));
            const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
            ModelContext &w = *context;
            QvTest::setModelFile(w, shared.path() + QStringLiteral("/Mine.ahp"));
            QVERIFY(!w.GlobalAdoConnectionSetup());
            QV_VERIFY_PROMPTS(p);
        } else if (theyWrite) {
            // In a window: one question says why it can only be read; declined, the model is not opened.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("The lock of this model is held by a program of the user nobody"));
            const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
            ModelContext &w = *context;
            QvTest::setModelFile(w, shared.path() + QStringLiteral("/Mine.ahp"));
            QVERIFY(!w.GlobalAdoConnectionSetup());
            QV_VERIFY_PROMPTS(p);
            QVERIFY(p->asked().first().text.contains(lockFile));
            QVERIFY(p->asked().first().text.contains(QStringLiteral("can only be read here")));
            QVERIFY(!p->asked().first().text.contains(QStringLiteral("is opened read-only")));
        } else {
            // In a window: opened for writing, without a word.
            QvTest::Prompts p;
            const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
            ModelContext &w = *context;
            QvTest::setModelFile(w, shared.path() + QStringLiteral("/Mine.ahp"));
            QVERIFY(w.GlobalAdoConnectionSetup());
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!w.mAdoCn->readOnly());
            // Another session of the owner still sees it open here.
            QCOMPARE(db::FileLock::holder(path), db::FileLock::Holder::Ours);
            w.mAdoCn.reset();
        }
        QCOMPARE(QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256), hash);
        QCOMPARE(sortedRows(path), rows);

        // Once the other user lets go, the model opens for writing again.
        if (alsoOurs) return;
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(db::FileLock::holder(path), db::FileLock::Holder::Nobody);
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        QVERIFY(!cn.readOnly());
        QVERIFY(cn.unusableLockFile().isEmpty());
    }

    // Something other than a lock file put where a lock file goes, by
    // another user: the opening neither waits on it nor follows it. In the
    // shared folder it is passed over (the lock beside the name stands);
    // beside the name it cannot be used, so the model opens read-only and the
    // window says so. The model's user is "nobody" here, the other user the
    // administrator who runs the test.
    void strangeLockFileIsNotWaitedOn_data() {
        QTest::addColumn<bool>("byIdentity");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("opened");
        QTest::newRow("a pipe in the shared folder") << true << "pipe" << QByteArray("rw");
        QTest::newRow("a folder in the shared folder") << true << "folder" << QByteArray("rw");
        QTest::newRow("a link in the shared folder") << true << "link" << QByteArray("rw");
        QTest::newRow("a pipe beside the name") << false << "pipe" << QByteArray("ro unusable told");
    }
    void strangeLockFileIsNotWaitedOn() {
        QFETCH(bool, byIdentity);
        QFETCH(QString, kind);
        QFETCH(QByteArray, opened);
        if (::getuid() != 0) QSKIP("needs a second user: only the administrator can run a program as another user here");
        QTemporaryDir shared(QStringLiteral("/tmp/qv-shared-XXXXXX"));
        QVERIFY(shared.isValid());
        QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777));
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Theirs.ahp")));
        QFile::setPermissions(path, QFileDevice::Permissions(0x6666));
        const QString planted = byIdentity ? db::FileLock::identityLockPathFor(path) : db::FileLock::lockPathFor(path);
        QVERIFY(!planted.isEmpty());
        const QByteArray at = QFile::encodeName(planted);
        ::unlink(at.constData());
        if (kind == QLatin1String("pipe")) QVERIFY(::mkfifo(at.constData(), 0644) == 0);
        else if (kind == QLatin1String("folder")) QVERIFY(::mkdir(at.constData(), 0755) == 0);
        else QVERIFY(::symlink(QFile::encodeName(path).constData(), at.constData()) == 0);
        const auto cleanUp = qScopeGuard([&] {
            if (::unlink(at.constData()) != 0) ::rmdir(at.constData());
        });
        const QByteArray hash = QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_HOLD_MODEL"), path);
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childHoldsModel")});
        QVERIFY(child.waitForStarted(30000));
        QCOMPARE(childAnswer(child), opened);
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256), hash);
        QVERIFY(QFileInfo(planted).isSymLink() || QFileInfo(planted).exists());   // left as it was
    }

    // Something put where a model's lock file goes by another user who could
    // not write the model (a link, a pipe, a folder, a file of his that he
    // holds locked), beside the name or in the shared folder: it does not
    // count, the owner's model opens for writing and her other sessions
    // still see it open, both of its lock files taken from her included.
    // Where he could write the model it opens read-only and says which.
    void plantedLockFileOfAReader_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("where");    // "name", "identity" or "both"
        QTest::addColumn<bool>("theyWrite");
        QTest::addColumn<bool>("readOnly");
        for (const char *kind : {"link", "pipe", "folder", "held"}) {
            QTest::addRow("%s beside the name", kind) << kind << "name" << false << false;
            QTest::addRow("%s in the shared folder", kind) << kind << "identity" << false << false;
        }
        QTest::newRow("held beside the name by a user who may write it") << "held" << "name" << true << true;
        QTest::newRow("pipe beside the name by a user who may write it") << "pipe" << "name" << true << true;
        for (const char *kind : {"pipe", "held"}) QTest::addRow("%s at both lock files", kind) << kind << "both" << false << false;
    }
    void plantedLockFileOfAReader() {
        QFETCH(QString, kind);
        QFETCH(QString, where);
        QFETCH(bool, theyWrite);
        QFETCH(bool, readOnly);
        if (::getuid() != 0) QSKIP("needs a second user: only the administrator can run a program as another user here");
        QTemporaryDir shared(QStringLiteral("/tmp/qv-shared-XXXXXX"));
        QVERIFY(shared.isValid());
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Owned.ahp")));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), theyWrite ? 0666 : 0644) == 0);
        QStringList planted;
        if (where != QLatin1String("identity")) planted << db::FileLock::lockPathFor(path);
        if (where != QLatin1String("name")) planted << db::FileLock::identityLockPathFor(path);
        for (const QString &at : std::as_const(planted)) QFile::remove(at);
        const auto cleanUp = qScopeGuard([&] {
            for (const QString &at : std::as_const(planted))
                if (::unlink(QFile::encodeName(at).constData()) != 0) ::rmdir(QFile::encodeName(at).constData());
        });
        // Put there by "nobody".
        for (const QString &at : std::as_const(planted)) {
            const QByteArray a = QFile::encodeName(at), target = QFile::encodeName(path);
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
                    ::_exit(99);
                int rc = 0;
                if (kind == QLatin1String("link")) rc = ::symlink(target.constData(), a.constData());
                else if (kind == QLatin1String("pipe")) rc = ::mkfifo(a.constData(), 0644);
                else if (kind == QLatin1String("folder")) rc = ::mkdir(a.constData(), 0755);
                else {
                    const int fd = ::open(a.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
                    rc = fd < 0 ? -1 : 0;
                }
                ::_exit(rc == 0 ? 0 : 98);
            }
            int status = 0;
            QVERIFY(::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        QList<std::shared_ptr<QProcess>> holders;
        if (kind == QLatin1String("held"))
            for (const QString &at : std::as_const(planted)) {
                auto other = std::make_shared<QProcess>();
                other->setChildProcessModifier([] {
                    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
                });
                other->start(QStringLiteral("flock"), {where == QLatin1String("both") ? QStringLiteral("-x") : QStringLiteral("-s"), at,
                                                       QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
                QVERIFY(other->waitForStarted(30000));
                QVERIFY(other->waitForReadyRead(30000) && other->readLine().trimmed() == "held");
                holders << other;
            }
        const auto stop = qScopeGuard([&] {
            for (auto &h : holders) {
                h->closeWriteChannel();
                h->waitForFinished(30000);
            }
        });
        const QByteArray hash = QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256);

        db::Connection cn(db::Connection::fileConnectionString(path));
        try {
            cn.Open();
        } catch (const QvError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(cn.readOnly(), readOnly);
        if (readOnly) {
            QVERIFY(planted.contains(cn.unusableLockFile()));
            QCOMPARE(cn.unusableLockUser(), QStringLiteral("nobody"));   // the refusal names him
        } else {
            QVERIFY(cn.unusableLockFile().isEmpty());
            QCOMPARE(db::FileLock::holder(path), db::FileLock::Holder::Ours);   // her next window sees it open
            if (where == QLatin1String("identity")) {
                // The lock file she made is not one a reader of the model can open, so none can hold it.
                struct stat own {};
                QVERIFY(::stat(QFile::encodeName(db::FileLock::lockPathFor(path)).constData(), &own) == 0);
                QCOMPARE(own.st_mode & 0777, mode_t(0600));
            }
            db::FileLock alone;
            QVERIFY(!alone.acquire(path, db::FileLock::Kind::Exclusive, 0));   // and a compaction waits for it
            // The save's compaction turns the lock it keeps into the exclusive
            // one, and another's runs once the model is closed.
            db::FileLock keep;
            QVERIFY(keep.acquire(path, db::FileLock::Kind::Shared, 0));
            cn.Close();
            QVERIFY(keep.convert(db::FileLock::Kind::Exclusive, 0));
            keep.release();
            QVERIFY(alone.acquire(path, db::FileLock::Kind::Exclusive, 0));
        }
        QCOMPARE(QCryptographicHash::hash(QvTest::fileBytes(path), QCryptographicHash::Sha256), hash);
    }

    // An outsider (not in the model's group, unable to read it) puts empty
    // lock files at both of a model's lock files, in a sticky folder she
    // cannot remove them from: files nobody may open, FIFOs, or files he
    // holds locked. They do not count: the owner's sessions keep the lock in
    // her own folder, so a session opens the model, her next one sees it
    // open, a compaction waits for it, and his files stay as they were. The
    // owner is a user other than the administrator, who may open anything.
    void outsiderCannotKeepTheOwnerOut_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("files nobody may open") << "closed";
        QTest::newRow("FIFOs") << "pipe";
        QTest::newRow("files he holds locked") << "held";
    }
    void outsiderCannotKeepTheOwnerOut() {
        QFETCH(QString, kind);
        if (::getuid() != 0) QSKIP("needs two more users: only the administrator can run programs as other users here");
        const passwd *pw = ::getpwnam("qvreader");
        if (!pw) QSKIP("needs the user qvreader");
        const uid_t owner = pw->pw_uid;
        const gid_t ownerGroup = pw->pw_gid;
        QTemporaryDir tmp(QStringLiteral("/tmp/qv-outsider-XXXXXX"));   // stands for the machine's temporary folder
        QVERIFY(tmp.isValid());
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 01777) == 0);
        db::FileLock::setMachineTemporaryFolder(tmp.path());
        const auto restore = qScopeGuard([] { db::FileLock::setMachineTemporaryFolder(QString()); });
        const QString path = QvTest::ModelFile::create(QDir(tmp.path()).filePath(QStringLiteral("m.ahp")));
        QVERIFY(::chown(QFile::encodeName(path).constData(), owner, ownerGroup) == 0 && ::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        const QStringList planted{db::FileLock::lockPathFor(path), db::FileLock::identityLockPathFor(path)};
        QVERIFY(!planted.last().isEmpty());
        QCOMPARE(QFileInfo(planted.last()).absolutePath(), tmp.path() + QStringLiteral("/quorvane-locks"));
        QVERIFY(asNobody([&] {
            for (const QString &at : planted) {
                const QByteArray a = QFile::encodeName(at);
                if (kind == QLatin1String("pipe") ? ::mkfifo(a.constData(), 0644) != 0 : false) return false;
                if (kind != QLatin1String("pipe")) {
                    const int fd = ::open(a.constData(), O_RDWR | O_CREAT | O_EXCL, kind == QLatin1String("closed") ? 0 : 0644);
                    if (fd < 0) return false;
                    ::close(fd);
                }
            }
            return true;
        }));
        QList<std::shared_ptr<QProcess>> holders;
        if (kind == QLatin1String("held"))
            for (const QString &at : planted) {
                auto other = std::make_shared<QProcess>();
                other->setChildProcessModifier([] {
                    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
                });
                other->start(QStringLiteral("flock"), {QStringLiteral("-x"), at, QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
                QVERIFY(other->waitForStarted(30000));
                QVERIFY(other->waitForReadyRead(30000) && other->readLine().trimmed() == "held");
                holders << other;
            }
        const auto stop = qScopeGuard([&] {
            for (auto &h : holders) {
                h->closeWriteChannel();
                h->waitForFinished(30000);
            }
        });
        QList<struct stat> before;
        for (const QString &at : planted) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(at).constData(), &st) == 0);
            before << st;
        }
        const QByteArray hash = QvTest::fileHash(path);
        const QString ownLock = tmp.path() + QStringLiteral("/quorvane-locks-%1/").arg(owner) + QFileInfo(planted.last()).fileName();

        // Each step in a process of the owner's; 0 when all held.
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(ownerGroup, ownerGroup, ownerGroup) != 0 || ::setresuid(owner, owner, owner) != 0)
                ::_exit(99);
            db::FileLock session;
            if (!session.acquire(path, db::FileLock::Kind::Shared, 0)) ::_exit(session.unavailable() ? 10 : 11);
            if (!QFileInfo::exists(ownLock)) ::_exit(12);
            if (db::FileLock::holder(path) != db::FileLock::Holder::Ours) ::_exit(13);   // her next session sees it open
            db::FileLock second;
            if (!second.acquire(path, db::FileLock::Kind::Shared, 0)) ::_exit(14);      // and opens it too
            second.release();
            db::FileLock alone;
            if (alone.acquire(path, db::FileLock::Kind::Exclusive, 0)) ::_exit(15);     // a compaction waits for it
            if (!session.convert(db::FileLock::Kind::Exclusive, 0)) ::_exit(16);      // the save's own compaction runs
            if (!session.convert(db::FileLock::Kind::Shared, 0)) ::_exit(17);
            session.release();
            if (QFileInfo::exists(ownLock)) ::_exit(18);                                 // the last one out removes it
            if (!alone.acquire(path, db::FileLock::Kind::Exclusive, 0)) ::_exit(19);
            ::_exit(0);
        }
        int status = 0;
        QVERIFY(pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        for (int i = 0; i < planted.size(); ++i) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(planted[i]).constData(), &st) == 0);
            QCOMPARE(st.st_ino, before[i].st_ino);
            QCOMPARE(st.st_mode, before[i].st_mode);
            QCOMPARE(st.st_uid, uid_t(65534));
        }
        QCOMPARE(QvTest::fileHash(path), hash);
        for (const QString &at : planted) asNobody([&] { return ::unlink(QFile::encodeName(at).constData()) == 0; });
    }

    // The folder of the identity locks in the machine's temporary folder,
    // made first by another user (he may empty a folder of his own, sticky
    // or not), or by root: the lock of a model held under one name still
    // keeps out a session that holds it exclusively under another (a hard
    // link in another folder) after he has removed every file he can reach
    // there; and he reaches no lock file of ours.
    void lockFolderMadeByAnotherUser_data() {
        QTest::addColumn<QString>("madeBy");   // "root", or nobody's folder as "mode" or "link"
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shared");      // the folder is used
        QTest::newRow("root's, sticky") << "root" << 01777 << true;
        QTest::newRow("another user's, sticky") << "nobody" << 01777 << false;
        QTest::newRow("another user's, open to all") << "nobody" << 0777 << false;
        QTest::newRow("another user's, his alone") << "nobody" << 0755 << false;
        QTest::newRow("another user's link to a sticky folder of his") << "link" << 01777 << false;
    }
    void lockFolderMadeByAnotherUser() {
        QFETCH(QString, madeBy);
        QFETCH(int, mode);
        QFETCH(bool, shared);
        if (::getuid() != 0) QSKIP("needs a second user: only the administrator can run a program as another user here");
        QTemporaryDir tmp(QStringLiteral("/tmp/qv-machinetmp-XXXXXX"));   // stands for the machine's temporary folder
        QVERIFY(tmp.isValid());
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 01777) == 0);
        db::FileLock::setMachineTemporaryFolder(tmp.path());
        const auto restore = qScopeGuard([] { db::FileLock::setMachineTemporaryFolder(QString()); });
        const QByteArray folder = QFile::encodeName(tmp.path() + QStringLiteral("/quorvane-locks"));
        const QByteArray his = QFile::encodeName(tmp.path() + QStringLiteral("/his-locks"));
        if (madeBy == QLatin1String("root")) {
            QVERIFY(::mkdir(folder.constData(), 0700) == 0 && ::chmod(folder.constData(), mode_t(mode)) == 0);
        } else {
            QVERIFY(asNobody([&] {
                const QByteArray at = madeBy == QLatin1String("link") ? his : folder;
                return ::mkdir(at.constData(), 0700) == 0 && ::chmod(at.constData(), mode_t(mode)) == 0 &&
                       (madeBy != QLatin1String("link") || ::symlink(his.constData(), folder.constData()) == 0);
            }));
        }

        // One model file by two names in two folders.
        const QString path = QvTest::ModelFile::create(QDir(tmp.path()).filePath(QStringLiteral("Linked.ahp")));
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("elsewhere")));
        const QString other = tmp.path() + QStringLiteral("/elsewhere/Linked.ahp");
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
        const QString idLock = db::FileLock::identityLockPathFor(path);
        QVERIFY(!idLock.isEmpty());
        QCOMPARE(QFileInfo(idLock).absolutePath() == QFileInfo(QString::fromLocal8Bit(folder)).absoluteFilePath(), shared);
        QVERIFY(!idLock.startsWith(QString::fromLocal8Bit(his)));
        QCOMPARE(db::FileLock::identityLockPathFor(other), idLock);

        db::FileLock held;
        QVERIFY(held.acquire(path, db::FileLock::Kind::Shared, 0));
        QVERIFY(QFileInfo::exists(idLock));
        // He removes whatever he can in his folder, and in the one beside it.
        QVERIFY(asNobody([&] {
            for (const QByteArray &dir : {folder, his, QFile::encodeName(QFileInfo(idLock).absolutePath())}) {
                const QStringList names = QDir(QString::fromLocal8Bit(dir)).entryList(QDir::Files | QDir::Hidden | QDir::System);
                for (const QString &n : names) ::unlink(QFile::encodeName(QString::fromLocal8Bit(dir) + QLatin1Char('/') + n).constData());
            }
            return true;
        }));
        QVERIFY(QFileInfo::exists(idLock));
        db::FileLock alone;
        QVERIFY(!alone.acquire(other, db::FileLock::Kind::Exclusive, 0));
        QCOMPARE(db::FileLock::holder(other), db::FileLock::Holder::Ours);
        held.release();
        QVERIFY(alone.acquire(other, db::FileLock::Kind::Exclusive, 0));
        alone.release();
    }

    // A connection tells whether others have its file open without letting
    // go of its own lock.
    void heldByOthersLeavesOwnLock() {
        const QString path = makeModel(QStringLiteral("heldbyothers.ahp"));
        db::Connection own(db::Connection::fileConnectionString(path));
        own.Open();
        QVERIFY(!own.fileHeldByOthers());
        {
            db::Connection other(db::Connection::fileConnectionString(path));
            other.Open();
            QVERIFY(own.fileHeldByOthers());
        }
        QVERIFY(!own.fileHeldByOthers());
        db::FileLock alone;
        QVERIFY(!alone.acquire(path, db::FileLock::Kind::Exclusive, 0));   // ours is still held
        QVERIFY(own.isOpen());
    }

    void readOnlyFileOffersSaveAs() {
        const QString path = makeModel(QStringLiteral("readonly.ahp"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        if (QFileInfo(path).isWritable()) QSKIP("running with rights that ignore file permissions");
        const QByteArray before = QvTest::fileBytes(path);
        {   // No: nothing opened, mAbort set, the file untouched.
            const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
            ModelContext &m = *context;
            m.mDbSource = 1;
            m.mModelName = path;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("File is read only.  Do you wish"));
            m.GlobalAdoConnectionSetup();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!m.mAdoCn);
            QVERIFY(m.mAppFilename.isEmpty());
            QVERIFY(m.mAbort);
        }
        {   // Yes: a writable copy under the new name is opened.
            const QString copy = freshPath(QStringLiteral("readonly-copy.ahp"));
            const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
            ModelContext &m = *context;
            m.mDbSource = 1;
            m.mModelName = path;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("File is read only."));
            p->expectFile(Prompt::Kind::SaveFile, copy);
            m.GlobalAdoConnectionSetup();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(m.mAdoCn && m.mAdoCn->isOpen() && !m.mAdoCn->readOnly());
            QCOMPARE(m.mAppFilename, copy);
            QVERIFY(m.mAdoCn->TableExists(QStringLiteral("NodeDefs")));
            // The dialog started beside the model, whose folder can be written.
            QCOMPARE(p->asked().at(1).defaultText, QFileInfo(path).absolutePath() + QStringLiteral("/readonly copy.ahp"));
        }
        QCOMPARE(QvTest::fileBytes(path), before);
    }

    // A read-only model in a folder that cannot be written: the copy's dialog
    // starts in the folder of the last model used.
    void readOnlyFolderStartsInTheLastFolder() {
        const QString folder = QvTest::tempPath(QStringLiteral("locked-folder"));
        QDir().mkpath(folder);
        QFile::copy(makeModel(QStringLiteral("source.ahp")), folder + QStringLiteral("/shelved.ahp"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(folder).isWritable()) QSKIP("running with rights that ignore file permissions");
        const QString last = QvTest::tempPath(QStringLiteral("last-used"));
        QDir().mkpath(last);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("RemoteLocation"), last);
        const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
        ModelContext &m = *context;
        m.mDbSource = 1;
        m.mModelName = folder + QStringLiteral("/shelved.ahp");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("File is read only."));
        p->expectFile(Prompt::Kind::SaveFile, QString());   // cancelled
        m.GlobalAdoConnectionSetup();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().at(1).defaultText, last + QStringLiteral("/shelved copy.ahp"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void serverKindsAreNotAvailable() {
        const QString path = makeModel(QStringLiteral("kept.ahp"));
        const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
        ModelContext &m = *context;
        m.mDbSource = 1;
        m.mModelName = path;
        m.GlobalAdoConnectionSetup();
        auto before = m.mAdoCn;
        m.mDbSource = 4;
        m.mSQLSERVER = QStringLiteral("srv");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("not available"));
        m.GlobalAdoConnectionSetup();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAdoCn, before);
        QCOMPARE(m.mAppFilename, path);
    }

    void displayNames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file") << 1 << "/models/Office.ahp";
        QTest::newRow("remote dsn") << 2 << "https://svc > OfficeDSN";
        QTest::newRow("sql server") << 3 << "SRV1 > OfficeDb";
        QTest::newRow("remote sql server") << 4 << "/models/ > SRV1 > OfficeDb";
    }
    void displayNames() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        const std::unique_ptr<ModelContext> context = QvTest::newShownModel();
        ModelContext &m = *context;
        m.mDbSource = kind;
        m.mLocation = QStringLiteral("/models/");
        m.mModelName = kind == 1 ? QStringLiteral("Office.ahp") : QStringLiteral("OfficeDb");
        m.mSQLSERVER = QStringLiteral("SRV1");
        m.m_strWebModelLocation = QStringLiteral("https://svc");
        m.m_strWebModelName = QStringLiteral("OfficeDSN");
        m.setmAppFilename();
        QCOMPARE(m.mAppFilename, expected);
    }
};

QV_TEST_MAIN(tst_db)

} // namespace tests_db
#include "tst_db.moc"
