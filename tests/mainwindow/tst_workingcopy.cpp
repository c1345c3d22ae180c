// The model file while a model is open: every write of the session lands in
// a working copy of the model, and only a save changes the file. A save that
// is refused or fails, a session closed without a save and a session killed
// before its save leave the file byte for byte as the last save; a save
// refuses a file that someone else changed; a journal beside the model is
// judged by the file actually read and played back only in the working copy;
// a reader's byte-range lock never stops the owner's save.
//
// Children of this test program do what another process does: write the
// model, be killed with a write open, hold a read lock as another user.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowFixture.h"
#include "mainwindow/frmMain.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowHandle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"

namespace tests_workingcopy {

namespace {

QByteArray sha(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// Every row of every table, sorted, read by a connection of its own to the
// file itself (never through a working copy).
QStringList sortedRows(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file) + QStringLiteral(";Mode=Read"));
    cn.Open();
    QStringList rows = QvTest::everyRow(cn);
    rows.sort();
    return rows;
}

QVariant valueIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file) + QStringLiteral(";Mode=Read"));
    cn.Open();
    return cn.Scalar(sql);
}

// The file as it is now: its hash and its rows.
struct Snapshot {
    QByteArray hash;
    QStringList rows;
    explicit Snapshot(const QString &file) : hash(sha(file)), rows(sortedRows(file)) {}
    bool operator==(const Snapshot &o) const { return hash == o.hash && rows == o.rows; }
};

const QString kGoalSql = QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'");
const QString kDirectWrite = QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (77, 'N1', 0.5)");

// A model opened in a context without a window, as the host and the tests
// open one.
struct OpenModel {
    ModelContext m;
    explicit OpenModel(const QString &path) {
        if (!m.setModelFile(path)) qFatal("the model did not open");
    }
    ~OpenModel() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
};

// Runs this program as a child doing the named test function, with env added.
QProcess *startChild(QObject *parent, const QString &function, const QMap<QString, QString> &env) {
    auto *child = new QProcess(parent);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
    child->setProcessEnvironment(e);
    child->start(QCoreApplication::applicationFilePath(), {function});
    return child;
}

// A hot journal beside path, left by a child killed inside a write that set
// the goal's name to goal and spilled its pages into the file.
bool leaveHotJournal(QObject *parent, const QString &path, const QString &goal) {
    QProcess *child = startChild(parent, QStringLiteral("childDiesInAWrite"), {{"QV_WC_HOT", path}, {"QV_WC_GOAL", goal}});
    return child->waitForFinished(60000) && child->exitStatus() == QProcess::CrashExit &&
           QFileInfo(path + QStringLiteral("-journal")).size() > 0;
}

// Adds to a journal the record that names a super-journal, as the database
// writes it: the name, its length, its checksum and the journal's magic.
void nameSuperJournal(const QString &journal, const QByteArray &super) {
    QFile f(journal);
    QVERIFY(f.open(QIODevice::Append));
    QByteArray rec;
    const auto be32 = [&](quint32 v) {
        for (int s = 24; s >= 0; s -= 8) rec.append(char((v >> s) & 0xff));
    };
    qint32 sum = 0;
    for (char c : super) sum += c;
    rec.append(super);
    be32(quint32(super.size()));
    be32(quint32(sum));
    rec.append(QByteArray::fromHex("d9d505f920a163d7"));
    f.write(rec);
}

// The sample in a window, its model file in folder.
struct Sample : QvTest::SampleModelWindow {
    explicit Sample(const QString &file) {
        openSample(QString(), file);
        if (!modelOf(&m)->mAdoCn) qFatal("the sample did not open");
    }
    ModelContext &model() { return *modelOf(&m); }
};

uid_t secondUser() {
    if (const passwd *p = ::getpwnam("qvreader")) return p->pw_uid;
    QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"),
                                                   QStringLiteral("qvreader")});
    const passwd *p = ::getpwnam("qvreader");
    return p ? p->pw_uid : uid_t(-1);
}

} // namespace

class tst_workingcopy : public QObject {
    Q_OBJECT

private slots:
    // ---- the children ----
    void childWritesAndIsKilled() {
        const QString path = qEnvironmentVariable("QV_WC_KILLED");
        if (path.isEmpty()) QSKIP("runs only as the child of killedBeforeTheSaveLeavesTheLastSave");
        qputenv("TMPDIR", qgetenv("QV_WC_TMP"));   // the parent's, where the next start looks
        OpenModel o(path);
        o.m.mAdoCn->Execute(kDirectWrite);
        std::printf("WORKING:%s\n", qPrintable(o.m.mAdoCn->databasePath()));
        std::fflush(stdout);
        std::getchar();   // killed while it waits
        QFAIL("not killed");
    }
    void childChangesTheModel() {
        const QString path = qEnvironmentVariable("QV_WC_CHANGE");
        if (path.isEmpty()) QSKIP("runs only as the child of anOutsideChangeIsRefusedAtTheSave");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "UPDATE NodeDefs SET NodeName = 'ExtChange' WHERE NID = 'N1'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void childOpensAModel() {
        const QString path = qEnvironmentVariable("QV_WC_OPEN");
        if (path.isEmpty()) QSKIP("runs only as the child of killedBeforeTheSaveLeavesTheLastSave");
        qputenv("TMPDIR", qgetenv("QV_WC_TMP"));
        OpenModel o(path);
    }
    void childDiesInAWrite() {
        const QString path = qEnvironmentVariable("QV_WC_HOT");
        if (path.isEmpty()) QSKIP("runs only as a child that leaves a hot journal");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N1'", -1, &st, nullptr);
        const QByteArray goal = qgetenv("QV_WC_GOAL");
        sqlite3_bind_text(st, 1, goal.constData(), int(goal.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        // Enough pages to spill the cache into the file before the commit.
        sqlite3_exec(db, "INSERT INTO AltsData (PID, AID, WRT, DATA, Note) SELECT 90 + value, 'A1', 'N1', 'x', zeroblob(300000) FROM "
                         "(WITH RECURSIVE c(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM c WHERE value < 8) SELECT value FROM c)",
                     nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
    }

    // ---- writes before the save ----
    void writesBeforeTheSaveStayOutOfTheFile_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("a statement on the model's connection") << "direct";
        QTest::newRow("Edit > Insert Sibling") << "sibling";
    }
    void writesBeforeTheSaveStayOutOfTheFile() {
        QFETCH(QString, write);
        Sample s(QvTest::tempPath(QStringLiteral("wc-before-") + write) + QStringLiteral("/Sample.ahp"));
        ModelContext &model = s.model();
        const Snapshot before(s.path);
        const int rowsBefore = model.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo")).toInt();
        if (write == QLatin1String("direct")) {
            model.mAdoCn->Execute(kDirectWrite);
        } else {
            TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(QStringLiteral("N2")));
            s.m.mnuEditInsertSibling_Click();
        }
        // The session and its readers see the rows; the file does not.
        const int rowsNow = model.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo")).toInt();
        QVERIFY(rowsNow > rowsBefore);
        QCOMPARE(model.mAdoCn->openSecond()->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo")).toInt(), rowsNow);
        QVERIFY(Snapshot(s.path) == before);
        // Closed without a save: the working copy goes, the file is the last save.
        const QString copy = model.mAdoCn->databasePath();
        QVERIFY(copy != model.mAdoCn->filePath());
        model.mAdoCn->Close();
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(Snapshot(s.path) == before);
    }

    // The save puts the session's rows into the file, with the file's rights kept.
    void theSavePublishesTheWorkingCopy() {
        const QString path = QvTest::ModelFile::create(QvTest::tempModelPath(QStringLiteral("wc-publish")));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        OpenModel o(path);
        o.m.mAdoCn->Execute(kDirectWrite);
        o.m.changes().setUnsavedByHand(true);
        {
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!o.m.mNotSaved);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QCOMPARE(QFileInfo(path).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        // No successor or journal is left beside it (only the lock of the open model).
        QStringList beside = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        beside.removeAll(QStringLiteral(".") + QFileInfo(path).fileName() + QStringLiteral(".lock"));
        QCOMPARE(beside, QStringList{QFileInfo(path).fileName()});
        // A later outside look finds no change of its own making: the next save goes on.
        QVERIFY(o.m.fcnModelFileChanged().isEmpty());
    }

    // A session killed before its save: the file is the last save, and the
    // next start removes the working copy it left.
    void killedBeforeTheSaveLeavesTheLastSave() {
        const QString path = QvTest::ModelFile::create(QvTest::tempModelPath(QStringLiteral("wc-killed")));
        const Snapshot before(path);
        const QString tmp = QDir::tempPath();
        QProcess *child = startChild(this, QStringLiteral("childWritesAndIsKilled"), {{"QV_WC_KILLED", path}, {"QV_WC_TMP", tmp}});
        QString copy;
        while (copy.isEmpty() && child->waitForReadyRead(60000))
            while (child->canReadLine()) {
                const QString line = QString::fromUtf8(child->readLine()).trimmed();
                if (line.startsWith(QStringLiteral("WORKING:"))) copy = line.mid(8);
            }
        QVERIFY2(QFileInfo(copy).isFile(), qPrintable(copy));
        QVERIFY(Snapshot(path) == before);
        child->kill();
        QVERIFY(child->waitForFinished(60000));
        QVERIFY(Snapshot(path) == before);
        QVERIFY(QFileInfo(copy).isFile());   // what the killed run left
        QProcess *next = startChild(this, QStringLiteral("childOpensAModel"), {{"QV_WC_OPEN", path}, {"QV_WC_TMP", tmp}});
        QVERIFY(next->waitForFinished(60000) && next->exitCode() == 0);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));
        QVERIFY(Snapshot(path) == before);
    }

    // ---- journals beside the model ----
    // A journal of this user's that a stopped write left is played back in the
    // working copy: the model opens as it was before that write, the file is
    // left as it is until the save, and the save takes the journal away.
    void aHotJournalIsPlayedBackOnlyInTheWorkingCopy() {
        const QString path = QvTest::ModelFile::create(QvTest::tempModelPath(QStringLiteral("wc-hot")));
        const QString goal = valueIn(path, kGoalSql).toString();
        QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
        const QByteArray fileBefore = sha(path), journalBefore = sha(path + QStringLiteral("-journal"));
        {
            OpenModel o(path);
            QCOMPARE(o.m.mAdoCn->Scalar(kGoalSql).toString(), goal);
            QCOMPARE(sha(path), fileBefore);
            QCOMPARE(sha(path + QStringLiteral("-journal")), journalBefore);
            o.m.mAdoCn->Execute(kDirectWrite);
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        QCOMPARE(valueIn(path, kGoalSql).toString(), goal);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QCOMPARE(valueIn(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A journal that names a super-journal would have the database delete the
    // file it names: every SQLite file the program opens refuses it, and the
    // named file stays.
    void aJournalNamingASuperJournalIsRefused_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("a model") << "model";
        QTest::newRow("a side database (the common file, the converter's output)") << "side";
    }
    void aJournalNamingASuperJournalIsRefused() {
        QFETCH(QString, opener);
        const QString folder = QvTest::freshFolder(QStringLiteral("wc-super-") + opener);
        const QString path = QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp"));
        const QString precious = folder + QStringLiteral("/precious.txt");
        QVERIFY(QvTest::writeFile(precious, "kept"));
        QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
        nameSuperJournal(path + QStringLiteral("-journal"), QFile::encodeName(precious));
        const QByteArray fileBefore = sha(path);
        if (opener == QLatin1String("model")) {
            ModelContext m;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("names another file for the database to delete"));
            QVERIFY(!m.setModelFile(path));
            QV_VERIFY_PROMPTS(p);
            QVERIFY(p->asked().first().text.contains(QStringLiteral("The model file has not been changed")));
        } else {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            try {
                cn.Open();
                cn.Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs"));
                QFAIL("the journal was played back");
            } catch (const QvError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("names another file")), qPrintable(e.message()));
            }
        }
        QCOMPARE(QvTest::fileBytes(precious), QByteArray("kept"));
        QCOMPARE(sha(path), fileBefore);
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
    }

    // The companion is swapped for another user's journal between its check
    // and its reading: what is read is the file that was checked.
    void aJournalSwappedAfterItsCheckIsNotRolledIn() {
        const QString folder = QvTest::freshFolder(QStringLiteral("wc-swap"));
        const QString path = QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp"));
        const QString goal = valueIn(path, kGoalSql).toString();
        // The attacker's journal: made on a copy whose goal was planted.
        const QString other = folder + QStringLiteral("/other.ahp");
        QVERIFY(QFile::copy(path, other));
        {
            db::Connection cn(db::Connection::fileConnectionString(other));
            cn.setHoldsLock(false);
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'PLANTED BY ATTACKER' WHERE NID = 'N1'"));
        }
        QVERIFY(leaveHotJournal(this, other, QStringLiteral("x")));
        const QString planted = folder + QStringLiteral("/planted");
        QVERIFY(QFile::rename(other + QStringLiteral("-journal"), planted));
        ::chmod(QFile::encodeName(planted).constData(), 0666);
        QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
        const QByteArray fileBefore = sha(path);
        int swaps = 0;
        db::setCompanionCheckedHook([&](const QString &companion) {
            if (companion.endsWith(QStringLiteral("-journal")) &&
                ::rename(QFile::encodeName(planted).constData(), QFile::encodeName(companion).constData()) == 0)
                ++swaps;
        });
        const auto unhook = qScopeGuard([] { db::setCompanionCheckedHook(nullptr); });
        OpenModel o(path);
        QCOMPARE(swaps, 1);
        QCOMPARE(o.m.mAdoCn->Scalar(kGoalSql).toString(), goal);
        QCOMPARE(sha(path), fileBefore);
        // The file swapped in is not the journal that was played: the save leaves it.
        o.m.changes().setUnsavedByHand(true);
        QvTest::Prompts p;
        o.m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        // The file swapped in stays for its owner to answer for; once it is
        // gone the file shows what the save wrote.
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
        QVERIFY(QFile::remove(path + QStringLiteral("-journal")));
        QCOMPARE(valueIn(path, kGoalSql).toString(), goal);
    }

    // ---- a reader's lock ----
    // Another user who may only read the model (0644 in a sticky folder)
    // holds a read lock on the database's lock bytes: the owner's save goes on.
    void aReadersLockDoesNotStopTheSave_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        QTest::newRow("the shared range") << qint64(0x40000002) << qint64(510);
        QTest::newRow("the pending byte") << qint64(0x40000000) << qint64(1);
        QTest::newRow("from the pending byte to the end") << qint64(0x40000000) << qint64(0);
    }
    void aReadersLockDoesNotStopTheSave() {
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        if (::geteuid() != 0) QSKIP("a second user is made with useradd, which needs the administrator");
        const uid_t reader = secondUser();
        QVERIFY(reader != uid_t(-1));
        const QString folder = QvTest::freshFolder(QStringLiteral("wc-reader"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        for (QString up = QFileInfo(folder).absolutePath(); up != QLatin1String("/"); up = QFileInfo(up).absolutePath()) {
            struct stat st {};
            if (::stat(QFile::encodeName(up).constData(), &st) == 0) ::chmod(QFile::encodeName(up).constData(), st.st_mode | 0005);
        }
        const QString path = QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        OpenModel o(path);
        o.m.mAdoCn->Execute(kDirectWrite);
        o.m.changes().setUnsavedByHand(true);

        int ready[2], done[2];
        QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
        const QByteArray name = QFile::encodeName(path);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The reader: another user, a descriptor opened for reading, a lock.
            char ok = 'n';
            if (::setgid(reader) == 0 && ::setuid(reader) == 0) {
                const int fd = ::open(name.constData(), O_RDONLY);
                struct flock fl {};
                fl.l_type = F_RDLCK;
                fl.l_whence = SEEK_SET;
                fl.l_start = off_t(start);
                fl.l_len = off_t(length);
                if (fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0) ok = 'y';
            }
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(done[0], &c, 1);
            ::_exit(0);
        }
        char ok = 'n';
        QVERIFY(::read(ready[0], &ok, 1) == 1);
        const auto reap = qScopeGuard([&] {
            (void)!::write(done[1], "x", 1);
            ::waitpid(pid, nullptr, 0);
            for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
        });
        QCOMPARE(ok, 'y');
        {
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!o.m.mNotSaved);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QCOMPARE(QFileInfo(path).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    }

    // ---- refused and failed saves ----
    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("a full disk") << "full" << "The model could not be saved";
        QTest::newRow("changed by another process") << "outside" << "has changed since this session read it: another program";
        QTest::newRow("renamed away") << "renamed" << "it is no longer there";
        QTest::newRow("its folder moved away") << "moved" << "it is no longer there";
        // Last: the administrator's rights over permissions end with it.
        QTest::newRow("a file made read-only (0444)") << "readonly" << "file is read only";
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        const QString base = QvTest::freshFolder(QStringLiteral("wc-refused-") + fault);
        QString folder = base + QStringLiteral("/models");
        std::unique_ptr<QvTest::SmallDisk> disk;
        if (fault == QLatin1String("full")) {
            disk = std::make_unique<QvTest::SmallDisk>(folder, QStringLiteral("size=3m"));
            if (!disk->mounted()) QSKIP("no small filesystem can be mounted here");
        }
        QDir().mkpath(folder);
        QString path = QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp"));
        // A note big enough that a full disk cannot take the saved model.
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE NID = 'N1'"), {QString(200000, QLatin1Char('n'))});
        }
        OpenModel o(path);
        o.m.mAdoCn->Execute(kDirectWrite);
        o.m.changes().setUnsavedByHand(true);
        if (fault == QLatin1String("readonly")) {
            QvTest::applyPermissionsFromNowOn();
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        if (fault == QLatin1String("full")) disk->fill();
        if (fault == QLatin1String("outside")) {
            QProcess *child = startChild(this, QStringLiteral("childChangesTheModel"), {{"QV_WC_CHANGE", path}});
            QVERIFY(child->waitForFinished(60000) && child->exitCode() == 0);
            QCOMPARE(valueIn(path, kGoalSql).toString(), QStringLiteral("ExtChange"));
        }
        if (fault == QLatin1String("renamed")) {
            QVERIFY(QFile::rename(path, folder + QStringLiteral("/renamed.ahp")));
            path = folder + QStringLiteral("/renamed.ahp");
        }
        if (fault == QLatin1String("moved")) {
            QVERIFY(QDir().rename(folder, base + QStringLiteral("/elsewhere")));
            folder = base + QStringLiteral("/elsewhere");
            path = folder + QStringLiteral("/m.ahp");
        }
        const Snapshot before(path);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, said);
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            const QString text = p->asked().first().text;
            QVERIFY2(!text.contains(QStringLiteral("made read-only")) || fault == QLatin1String("readonly"), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("user-defined columns")), qPrintable(text));
        }
        QVERIFY(Snapshot(path) == before);
        // The edits are open, unsaved, in the session.
        QVERIFY(o.m.mNotSaved);
        QCOMPARE(o.m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        if (disk) disk->makeRoom();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

} // namespace tests_workingcopy

QV_TEST_MAIN(tests_workingcopy::tst_workingcopy)
#include "tst_workingcopy.moc"
