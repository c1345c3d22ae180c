// The files beside a model and the ones that take its place: a journal that
// this user's program did not write is never rolled into the model; a file
// written instead of a model (a compaction, a restore, a Save As) goes to
// the file a link leads to, keeps its owner, group and rights, and is never
// readable by more users than the model while it is being made; temporaries
// a stopped run left are removed. On a model with no window (a Save As
// killed and cleared at the next start, the owner's save after a finished
// journal of another user: tst_filewindow).
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "ProgressClock.h"
#include "QvTest.h"
#include "NullHostsLoading.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tests_besidemodel {

namespace {

constexpr uid_t kOther = 65534;   // "nobody", the other local user
constexpr gid_t kOtherGroup = 65534;

struct stat statOf(const QString &path) {
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0) s.st_mode = 0;
    return s;
}

QMap<QString, QStringList> rowsOf(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    return QvTest::rowsWithIds(cn);
}

void execute(const QString &path, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    cn.Execute(sql);
}

// The sample with every judgment deleted and the goal renamed, as a copy beside it.
QString alteredCopy(const QString &model) {
    const QString altered = model + QStringLiteral(".altered");
    QFile::remove(altered);
    if (!QFile::copy(model, altered)) qFatal("no copy");
    execute(altered, QStringLiteral("DELETE FROM Judgments"));
    execute(altered, QStringLiteral("UPDATE NodeDefs SET NodeName = 'Taken over' WHERE NID = 'N1'"));
    return altered;
}

void put32(QByteArray &out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// A rollback journal that holds every page of `pages`: rolled back, it
// makes the file it lies beside a copy of that database.
QByteArray journalOf(const QString &pages) {
    const QByteArray db = QvTest::fileBytes(pages);
    quint32 pageSize = qFromBigEndian<quint16>(db.constData() + 16);
    if (pageSize == 1) pageSize = 65536;
    const quint32 count = quint32(db.size() / pageSize);
    const quint32 salt = 0x2545f491;
    QByteArray j;
    j.append("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    put32(j, count);       // records
    put32(j, salt);
    put32(j, count);       // the database's size before the write, in pages
    put32(j, 512);         // sector
    put32(j, pageSize);
    j.append(QByteArray(512 - j.size(), '\0'));
    for (quint32 n = 1; n <= count; ++n) {
        const QByteArray page = db.mid(qsizetype(n - 1) * pageSize, pageSize);
        quint32 sum = salt;
        for (int i = int(pageSize) - 200; i > 0; i -= 200) sum += quint8(page.at(i));
        put32(j, n);
        j.append(page);
        put32(j, sum);
    }
    return j;
}

// The write-ahead log of the changes that make model the altered copy.
QByteArray walOf(const QString &model) {
    const QString scratch = model + QStringLiteral(".scratch");
    QFile::remove(scratch);
    QFile::copy(model, scratch);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(scratch).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; DELETE FROM Judgments; "
                     "UPDATE NodeDefs SET NodeName = 'Taken over' WHERE NID = 'N1';",
                 nullptr, nullptr, nullptr);
    const QByteArray wal = QvTest::fileBytes(scratch + QStringLiteral("-wal"));
    sqlite3_close(db);
    QFile::remove(scratch);
    return wal;
}

// Watches a folder while a command runs: the rights every file made or
// written there has when it is seen.
class FolderWatch {
public:
    FolderWatch(const QString &folder, mode_t allowed) : mFolder(QFile::encodeName(folder)), mAllowed(allowed) {
        mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        mDir = ::open(mFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::inotify_add_watch(mFd, mFolder.constData(), IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_MOVED_TO);
        mThread = std::thread([this] { run(); });
    }
    ~FolderWatch() { stop(); }
    // Each file seen with rights beyond the allowed ones, with the rights it had.
    QStringList stop() {
        if (mThread.joinable()) {
            mStop = true;
            mThread.join();
            ::close(mFd);
            ::close(mDir);
        }
        return mWider;
    }

private:
    void run() {
        char buf[8192];
        while (!mStop) {
            pollfd p{mFd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) continue;
            for (ssize_t n = ::read(mFd, buf, sizeof buf), i = 0; n > 0 && i < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buf + i);
                i += ssize_t(sizeof(inotify_event) + e->len);
                if (!e->len) continue;
                const QByteArray name(e->name);
                struct stat s {};
                if (::fstatat(mDir, e->name, &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode)) continue;
                if ((s.st_mode & 0777 & ~mAllowed) != 0)
                    mWider << QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(name)).arg(s.st_mode & 0777, 0, 8);
            }
        }
    }
    QByteArray mFolder;
    mode_t mAllowed;
    int mFd = -1;
    int mDir = -1;
    std::atomic<bool> mStop{false};
    std::thread mThread;
    QStringList mWider;
};

// A model with room to give back: a quarter and more of its pages free,
// so that a save compacts it.
void makeRoom(const QString &model) {
    db::Connection cn(db::Connection::fileConnectionString(model));
    cn.setHoldsLock(false);
    cn.Open();
    {
        db::Transaction tr(cn);
        for (int i = 0; i < 2000; ++i)
            cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', ?, ?, 2, ?)"),
                       {QStringLiteral("X%1").arg(i), QStringLiteral("Y%1").arg(i), QString(300, QLatin1Char('x'))});
        tr.commit();
    }
    cn.Execute(QStringLiteral("DELETE FROM Judgments WHERE N1 LIKE 'X%'"));
}

QString goalOf(const QString &path) { return QvTest::goalNameIn(path); }

QStringList copiesIn(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral(".*.saveas-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class tst_besidemodel : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        QvTest::Prompts reset;
        gProcess().gSaveBackupCopies = false;
    }

    // A journal (or a WAL, or its index) beside a model that this user's
    // program did not write: another user's, or one others may write. The
    // model is not opened, the refusal names the file, and the model stays
    // byte for byte; the file is left for the user to look at. One's own
    // journal, as a stopped write of ours leaves it, is still rolled back.
    void plantedJournalIsNeverRolledIn_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another user's journal, group-shared folder") << "-journal" << 02770 << 0644 << false << true;
        QTest::newRow("another user's journal open to all, sticky folder") << "-journal" << 01777 << 0666 << false << true;
        QTest::newRow("another user's read-only journal, sticky folder") << "-journal" << 01777 << 0644 << false << true;
        QTest::newRow("our own journal that others may write") << "-journal" << 01777 << 0666 << true << true;
        QTest::newRow("another user's WAL") << "-wal" << 01777 << 0644 << false << true;
        QTest::newRow("another user's WAL index") << "-shm" << 01777 << 0644 << false << true;
        QTest::newRow("our own journal: rolled back") << "-journal" << 0755 << 0644 << true << false;
    }
    void plantedJournalIsNeverRolledIn() {
        QFETCH(QString, suffix);
        QFETCH(int, folderMode);
        QFETCH(int, mode);
        QFETCH(bool, ours);
        QFETCH(bool, refused);
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        const QString model = QvTest::sampleCopy(QStringLiteral("Victim.ahp"));
        const QString folder = QFileInfo(model).absolutePath();
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 0, kOtherGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0644) == 0);
        const QByteArray hash = QvTest::fileHash(model);
        const auto rows = rowsOf(model);
        QVERIFY(rows.value(QStringLiteral("Judgments")).size() > 0);
        const QString altered = alteredCopy(model);
        if (!refused) {
            // The journal of the write that left the file as it is: its copy
            // of page 1 has the change counter from before that write. (One
            // of another write is never played into the file.)
            QByteArray bytes = QvTest::fileBytes(altered);
            const quint32 counter = qFromBigEndian<quint32>(QvTest::fileBytes(model).constData() + 24) - 1;
            char be[4];
            qToBigEndian(counter, be);
            bytes.replace(24, 4, be, 4);
            bytes.replace(92, 4, be, 4);
            QVERIFY(QvTest::writeFile(altered, bytes));
        }
        const QByteArray planted = suffix == QLatin1String("-journal") ? journalOf(altered)
                                   : suffix == QLatin1String("-wal")   ? walOf(model)
                                                                       : QByteArray(32768, '\0');
        QVERIFY(!planted.isEmpty());
        const QString companion = model + suffix;
        QVERIFY(QvTest::writeFile(companion, planted));
        QVERIFY(::chmod(QFile::encodeName(companion).constData(), mode_t(mode)) == 0);
        if (!ours) QVERIFY(::chown(QFile::encodeName(companion).constData(), kOther, kOtherGroup) == 0);
        const auto cleanUp = qScopeGuard([&] { QFile::remove(companion); });

        QvTest::Prompts p;
        if (refused) p->expectMessage(Prompt::vbOK, QStringLiteral("The model was not opened: beside it is a journal"));
        ModelContext m;
        QCOMPARE(m.setModelFile(model), !refused);
        QV_VERIFY_PROMPTS(p);
        m.mAdoCn.reset();
        if (!refused) {
            // Our stopped write is taken back: the model is what the journal held.
            QCOMPARE(goalOf(model), QStringLiteral("Taken over"));
            QCOMPARE(rowsOf(model).value(QStringLiteral("Judgments")), QStringList());
            return;
        }
        QVERIFY2(p->asked().first().text.contains(companion), qPrintable(p->asked().first().text));
        // A hot journal is never to be removed: the message says who can take it back, or who can tell what it is.
        QVERIFY2(!p->asked().first().text.contains(QStringLiteral("nobody can tell where")) &&
                     p->asked().first().text.contains(QStringLiteral("model's owner (root)")),
                 qPrintable(p->asked().first().text));
        QCOMPARE(QvTest::fileHash(model), hash);
        QVERIFY(QFileInfo::exists(companion));
        // Read on a copy of its own: the planted file still lies beside the model.
        const QString look = QvTest::tempPath(QStringLiteral("victim-as-it-is.ahp"));
        QFile::remove(look);
        QVERIFY(QFile::copy(model, look));
        QCOMPARE(rowsOf(look), rows);
    }

    // The same files put beside a model while it is open, by another user:
    // the database looks for them at every read and write, and finds none.
    // A read sees the model as its file holds it; a write that would use
    // such a journal fails with the message naming it, and writes nothing
    // into it; a planted WAL is never read, so the model keeps its rows and
    // takes only our own write.
    void journalPlantedWhileOpenIsNeverRolledIn_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("hot");       // a journal that would rewrite the model
        QTest::addColumn<bool>("written");   // our write goes through
        QTest::newRow("another user's journal") << "-journal" << true << false;
        QTest::newRow("another user's empty journal") << "-journal" << false << false;
        QTest::newRow("another user's WAL") << "-wal" << true << true;
    }
    void journalPlantedWhileOpenIsNeverRolledIn() {
        QFETCH(QString, suffix);
        QFETCH(bool, hot);
        QFETCH(bool, written);
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        const QString model = QvTest::sampleCopy(QStringLiteral("Open.ahp"));
        const QByteArray hash = QvTest::fileHash(model);
        const auto rows = rowsOf(model);
        const QByteArray planted = !hot ? QByteArray() : suffix == QLatin1String("-wal") ? walOf(model) : journalOf(alteredCopy(model));

        db::Connection cn(db::Connection::fileConnectionString(model));
        cn.Open();
        const qlonglong judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments")).toLongLong();
        QVERIFY(judgments > 0);
        const QString companion = model + suffix;
        QVERIFY(QvTest::writeFile(companion, planted));
        QVERIFY(::chmod(QFile::encodeName(companion).constData(), 0666) == 0);
        QVERIFY(::chown(QFile::encodeName(companion).constData(), kOther, kOtherGroup) == 0);

        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments")).toLongLong(), judgments);
        QCOMPARE(QvTest::fileHash(model), hash);
        QString said;
        try {
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Ours' WHERE NID = 'N1'"));
        } catch (const QvError &e) {
            said = e.message();
        }
        QCOMPARE(said.isEmpty(), written);
        // A write of an open model names the write, not an open.
        if (!written)
            QVERIFY2(said.contains(companion) && said.startsWith(QLatin1String("The model was not saved")) &&
                         !said.contains(QLatin1String("not opened")),
                     qPrintable(said));
        QCOMPARE(QvTest::fileBytes(companion), planted);   // nothing of the model went into it
        cn.Close();
        QFile::remove(companion);
        if (written) {
            QCOMPARE(goalOf(model), QStringLiteral("Ours"));
            QCOMPARE(rowsOf(model).value(QStringLiteral("Judgments")), rows.value(QStringLiteral("Judgments")));
        } else {
            QCOMPARE(QvTest::fileHash(model), hash);
            QCOMPARE(rowsOf(model), rows);
        }
    }

    // Run as a child by stoppedSaveAsCopyIsRemoved: a Save As killed while
    // it writes its copy.
    void childSavesAsAndIsKilled() {
        const QString from = qEnvironmentVariable("QV_SAVEAS_FROM");
        if (from.isEmpty()) QSKIP("runs only as the child of stoppedSaveAsCopyIsRemoved");
        const QString to = qEnvironmentVariable("QV_SAVEAS_TO");
        QvTest::LoadedModel onModel;
        QvTest::FileSteps &w = onModel.files;
        onModel.load(from);
        QVERIFY(onModel.model.mAdoCn && onModel.model.mAdoCn->isOpen());
        // Killed once the copy is written beside its target and before it
        // takes the target's name: the command's window says so, and every
        // window is due at once.
        QvTest::LateProgressClock late;
        ProgressWindow::setWatcher([](const ProgressWindow::Seen &seen) {
            if (seen.text.startsWith(QStringLiteral("Putting the copy in place"))) ::kill(::getpid(), SIGKILL);
        });
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, to);
        w.copies.mnuFileSaveAs_Click();
        QFAIL("the Save As ran to its end");
    }

    // The copy a stopped Save As left beside its target goes at the next
    // opening of a model in that folder; a copy whose Save As still runs (it
    // holds its target) and another user's stay.
    void stoppedSaveAsCopyIsRemoved_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a Save As killed while it copies") << "killed" << true;
        QTest::newRow("a Save As still copying") << "running" << false;
        QTest::newRow("another user's") << "other" << false;
    }
    void stoppedSaveAsCopyIsRemoved() {
        QFETCH(QString, left);
        QFETCH(bool, removed);
        const QString folder = QvTest::freshFolder(QStringLiteral("stopped-saveas-") + left);
        const QString from = QvTest::ModelFile::create(folder + QStringLiteral("/Large.ahp"));
        const QString to = folder + QStringLiteral("/Large copy.ahp");
        db::FileLock running;
        if (left == QLatin1String("killed")) {
            // A model of some size, as the user copies one.
            {
                db::Connection cn(db::Connection::fileConnectionString(from));
                cn.Open();
                db::Transaction tr(cn);
                for (int i = 0; i < 200; ++i)
                    cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', ?, 'N3', 2, ?)"),
                               {QStringLiteral("X%1").arg(i), QString(100000, QLatin1Char('x'))});
                tr.commit();
            }
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QV_SAVEAS_FROM"), from);
            env.insert(QStringLiteral("QV_SAVEAS_TO"), to);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childSavesAsAndIsKilled")});
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QVERIFY(!QFileInfo::exists(to));
        } else {
            const QString copy = ModelFiles::temporaryBeside(to, QStringLiteral("saveas"));
            QVERIFY(QvTest::writeFile(copy, QByteArray(4096, 'x')));
            if (left == QLatin1String("running")) QVERIFY(running.acquire(to, db::FileLock::Kind::Exclusive, 0));
            else if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
            else QVERIFY(::chown(QFile::encodeName(copy).constData(), kOther, kOtherGroup) == 0);
        }
        QCOMPARE(copiesIn(folder).size(), 1);

        ModelContext m;
        QVERIFY(m.setModelFile(from));
        QCOMPARE(copiesIn(folder).isEmpty(), removed);
        m.mAdoCn.reset();
    }

    // Run as a child by aReplacementThatCannotKeepTheOwnerIsNotMade, as
    // another user: a compaction or a restore of the model named, and what
    // came of it on one line.
    void childReplacesAnothersModel() {
        const QString path = qEnvironmentVariable("QV_REPLACE_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of aReplacementThatCannotKeepTheOwnerIsNotMade");
        QFile out;
        QVERIFY(out.open(stdout, QIODevice::WriteOnly));
        QString why;
        bool done = false;
        if (qEnvironmentVariable("QV_REPLACE_STEP") == QLatin1String("compact")) {
            ModelContext m;
            done = m.subCompactDatabase(path);
        } else {
            done = ModelFiles::restoreOver(qEnvironmentVariable("QV_REPLACE_COPY"), path, why);
        }
        out.write((done ? "replaced " : "kept ") + why.simplified().toUtf8() + '\n');
    }

    // A member of a model's group who may write it, but is not its owner:
    // a file put in its place would be his and lose the owner, so the
    // compaction is not made and the restore is refused with the reason;
    // the model stays byte for byte.
    void aReplacementThatCannotKeepTheOwnerIsNotMade_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("compaction") << "compact";
        QTest::newRow("revert restore") << "restore";
    }
    void aReplacementThatCannotKeepTheOwnerIsNotMade() {
        QFETCH(QString, step);
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can run a program as another user here");
        QTemporaryDir shared(QStringLiteral("/tmp/qv-group-XXXXXX"));
        QVERIFY(shared.isValid());
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Team.ahp")));
        makeRoom(path);
        QVERIFY(::chown(QFile::encodeName(path).constData(), 0, kOtherGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0660) == 0);
        const QString copy = QDir(shared.path()).filePath(QStringLiteral("Team.AHB0001"));
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(::chmod(QFile::encodeName(copy).constData(), 0644) == 0);
        const QByteArray hash = QvTest::fileHash(path);
        const auto rows = rowsOf(path);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_REPLACE_MODEL"), path);
        env.insert(QStringLiteral("QV_REPLACE_STEP"), step);
        env.insert(QStringLiteral("QV_REPLACE_COPY"), copy);
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOther) != 0) ::_exit(99);
        });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childReplacesAnothersModel")});
        QVERIFY(child.waitForFinished(60000));
        QByteArray said;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("kept") || line.startsWith("replaced")) said = line;
        QVERIFY2(said.startsWith("kept"), said.constData());
        if (step == QLatin1String("restore")) QVERIFY2(said.contains("without changing its owner or group"), said.constData());
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(rowsOf(path), rows);
        QCOMPARE(statOf(path).st_uid, uid_t(0));
        QCOMPARE(QDir(shared.path()).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Every step that puts a file in a model's place, on a model reached
    // through a symbolic link to a file of another owner and group with
    // rights of its own: the link stays a link, the file behind it gets the
    // new contents and keeps its owner, group and rights, and nothing made
    // beside it on the way is readable by more users than the model.
    void fileInsteadOfAModelKeepsTheLinkAndItsShape_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<uint>("owner");
        QTest::newRow("compaction") << "compact" << uint(kOther);
        QTest::newRow("save that compacts") << "save" << uint(kOther);
        QTest::newRow("revert restore") << "restore" << uint(kOther);
        QTest::newRow("closing save with its permanent backup") << "closing" << uint(kOther);
        QTest::newRow("Save As onto the link") << "saveas" << uint(kOther);
        // Read-only for the administrator only once file rights hold for
        // her, and then only a file of her own can be written.
        QTest::newRow("read-only model saved onto the link") << "readonly" << 0u;
    }
    void fileInsteadOfAModelKeepsTheLinkAndItsShape() {
        QFETCH(QString, step);
        QFETCH(uint, owner);
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        const QString base = QvTest::freshFolder(QStringLiteral("linked-") + step);
        QDir().mkpath(base + QStringLiteral("/real"));
        const QString target = QvTest::ModelFile::create(base + QStringLiteral("/real/target.ahp"));
        const QString link = base + QStringLiteral("/link.ahp");
        QVERIFY(QFile::link(target, link));
        makeRoom(target);
        execute(target, QStringLiteral("UPDATE NodeDefs SET NodeName = 'Before' WHERE NID = 'N1'"));
        const QByteArray t = QFile::encodeName(target);
        QVERIFY(::chown(t.constData(), owner, kOtherGroup) == 0);
        QVERIFY(::chmod(t.constData(), 0640) == 0);

        // A model elsewhere, for the steps that copy one onto the link.
        const QString other = QvTest::ModelFile::create(base + QStringLiteral("/other.ahp"));
        execute(other, QStringLiteral("UPDATE NodeDefs SET NodeName = 'Copied' WHERE NID = 'N1'"));
        QVERIFY(::chmod(QFile::encodeName(other).constData(), step == QLatin1String("readonly") ? 0444 : 0644) == 0);

        // A revert copy of the other model, as a session keeps it.
        const QString copy = base + QStringLiteral("/copy.AHB0001");
        QVERIFY(QFile::copy(other, copy));

        QString expectedGoal = QStringLiteral("Before");
        FolderWatch watch(base + QStringLiteral("/real"), 0640), besideLink(base, 0640);
        if (step == QLatin1String("compact")) {
            QvTest::LoadedModel onModel;
            QVERIFY(onModel.model.subCompactDatabase(link));
        } else if (step == QLatin1String("save")) {
            QvTest::LoadedModel onModel;
            QvTest::FileSteps &w = onModel.files;
            onModel.load(link);
            QVERIFY(onModel.model.mAdoCn && onModel.model.mAdoCn->isOpen());
            QvTest::renameGoal(onModel.model, QStringLiteral("Saved"));
            onModel.model.mUserMadeChanges = true;
            w.commands.mnuFileSave_Click();
            QVERIFY(!onModel.model.mEditsNotInWorkingCopy);
            onModel.model.DeleteBackupFolder();
            expectedGoal = QStringLiteral("Saved");
        } else if (step == QLatin1String("closing")) {
            gProcess().gSaveBackupCopies = true;
            QvTest::LoadedModel onModel;
            QvTest::FileSteps &w = onModel.files;
            onModel.load(link);
            onModel.model.mUserMadeChanges = true;
            QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(true), 6);
            QCOMPARE(QFileInfo(ModelFiles::backupFileName(link)).permissions() & QFileDevice::ReadOther, QFileDevice::Permissions());
            onModel.model.DeleteBackupFolder();
        } else if (step == QLatin1String("restore")) {
            QString why;
            QVERIFY2(ModelFiles::restoreOver(copy, link, why), qPrintable(why));
            expectedGoal = QStringLiteral("Copied");
        } else if (step == QLatin1String("saveas")) {
            QvTest::LoadedModel onModel;
            QvTest::FileSteps &w = onModel.files;
            onModel.load(other);
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::SaveFile, link);
            w.copies.mnuFileSaveAs_Click();
            QV_VERIFY_PROMPTS(p);
            onModel.model.DeleteBackupFolder();
            expectedGoal = QStringLiteral("Copied");
        } else {
            QvTest::applyPermissionsFromNowOn();
            QvTest::LoadedModel onModel;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("File is read only."));
            p->expectFile(Prompt::Kind::SaveFile, link);
            ModelContext &m = onModel.model;
            QvTest::setModelFile(m, other);
            QVERIFY(m.GlobalAdoConnectionSetup());
            QV_VERIFY_PROMPTS(p);
            // The question names the file it is about.
            QVERIFY2(p->asked().first().text.contains(other), qPrintable(p->asked().first().text));
            expectedGoal = QStringLiteral("Copied");
        }
        const QStringList wider = watch.stop() + besideLink.stop();
        QVERIFY2(wider.isEmpty(), qPrintable(wider.join(QStringLiteral("; "))));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        const struct stat s = statOf(target);
        QCOMPARE(uint(s.st_uid), owner);
        QCOMPARE(s.st_gid, kOtherGroup);
        QCOMPARE(s.st_mode & 07777, mode_t(0640));
        QCOMPARE(goalOf(target), expectedGoal);
        ModelFiles::checkModel(target);
        // Nothing is left beside either name.
        QCOMPARE(QDir(base).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(base + QStringLiteral("/real")).entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden), QStringList());
    }

};

QV_TEST_MAIN(tst_besidemodel)

} // namespace tests_besidemodel
#include "tst_besidemodel.moc"
