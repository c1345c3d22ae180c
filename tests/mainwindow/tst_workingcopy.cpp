// The model file while a model is open: every write of the session lands in
// a working copy of the model, and only a save changes the file. A save that
// is refused or fails, a session closed without a save and a session killed
// before its save leave the file byte for byte as the last save; a save
// refuses a file that someone else changed; a journal beside the model is
// judged by the file actually read and played back only in the working copy;
// a reader's byte-range lock never stops the owner's save nor hides a hot
// journal; another program's write under way or starting during the save
// is neither replaced nor written over; a write in place killed midway is
// taken back by whoever may write the model; a file swapped in at a
// journal's name gets no byte.
//
// Children of this test program do what another process does: write the
// model, be killed with a write open, hold a lock as another user, save as
// a member of the model's group.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "OthersLock.h"
#include "QvTest.h"
#include "NullHostsHierarchy.h"
#include "NullHostsLoading.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/HierarchyCommands.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <grp.h>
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

// The sample built at file and opened on a model alone, as the facilitator
// opens it without a name.
struct Sample : QvTest::LoadedModel {
    QString path;
    explicit Sample(const QString &file) : path(QvTest::buildSampleModel(file)) {
        QvTest::Prompts p;
        loadWithoutName(path, *p);
        if (!model.mAdoCn) qFatal("the sample did not open");
    }
    ~Sample() {
        if (model.mAdoCn) model.mAdoCn->Close();
    }
};

uid_t secondUser() {
    if (const passwd *p = ::getpwnam("qvreader")) return p->pw_uid;
    QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"),
                                                   QStringLiteral("qvreader")});
    const passwd *p = ::getpwnam("qvreader");
    return p ? p->pw_uid : uid_t(-1);
}

constexpr uid_t kNobody = 65534;   // a member of the shared models' group
constexpr gid_t kNogroup = 65534;

// Opens folder and the folders above it to others, and makes it a folder
// where anyone may make files (sticky: nobody removes another's).
void openToOthers(const QString &folder, mode_t mode = 01777) {
    ::chmod(QFile::encodeName(folder).constData(), mode);
    for (QString up = QFileInfo(folder).absolutePath(); up != QLatin1String("/"); up = QFileInfo(up).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(up).constData(), &st) == 0) ::chmod(QFile::encodeName(up).constData(), st.st_mode | 0005);
    }
}


// Reads the child's output until a line that starts with tag, and returns its rest.
QByteArray lineOf(QProcess *child, const QByteArray &tag) {
    QByteArray seen;
    for (;;) {
        seen += child->readAllStandardOutput();
        for (const QByteArray &line : seen.split('\n'))
            if (line.startsWith(tag)) return line.mid(tag.size()).trimmed();
        if (!child->waitForReadyRead(60000)) return QByteArray("(no answer)");
    }
}

// Another program of this user with a write transaction open on the model:
// started, and once it holds the transaction, left waiting for commit().
class OutsideWriter {
public:
    OutsideWriter(QObject *parent, const QString &path)
        : mChild(startChild(parent, QStringLiteral("childHoldsAWrite"), {{"QV_WC_WRITER", path}})) {
        mHolding = lineOf(mChild, "HOLDING:") == "0";
    }
    bool holding() const { return mHolding; }
    // Commits; true when the database took the commit.
    bool commit() {
        mChild->write("\n");
        mChild->closeWriteChannel();
        const bool done = lineOf(mChild, "COMMIT:") == "0";
        mChild->waitForFinished(60000);
        return done;
    }

private:
    QProcess *mChild;
    bool mHolding = false;
};

// A folder of the shared models' group, open to all, and a model in it of
// the administrator's, written by the group (no file put in its place could
// keep its owner).
struct SharedModel {
    QTemporaryDir dir{QStringLiteral("/tmp/qv-wc-shared-XXXXXX")};
    QString path;
    explicit SharedModel(mode_t mode = 0660) {
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
        path = QvTest::ModelFile::create(QDir(dir.path()).filePath(QStringLiteral("Team.ahp")));
        ::chown(QFile::encodeName(path).constData(), 0, kNogroup);
        ::chmod(QFile::encodeName(path).constData(), mode);
    }
};

// Runs childSavesInPlace as the group's member on the model: what it said
// and what it found afterwards, one line each.
struct MemberSave {
    bool finished = false;
    int exitCode = -1;
    QByteArray said, after;
};
MemberSave saveAsMember(const QString &path, const QString &expect, bool killAtTheEnd = false) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_WC_INPLACE"), path);
    env.insert(QStringLiteral("QV_WC_EXPECT"), expect);
    if (killAtTheEnd) env.insert(QStringLiteral("QV_WC_KILL"), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childSavesInPlace")});
    MemberSave r;
    r.finished = child.waitForFinished(120000);
    r.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("SAID:")) r.said += line.mid(5);
        if (line.startsWith("AFTER:")) r.after = line.mid(6);
    }
    return r;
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

    void childHoldsAWrite() {
        const QString path = qEnvironmentVariable("QV_WC_WRITER");
        if (path.isEmpty()) QSKIP("runs only as the child of anOutsideWriteUnderWayStopsTheSave");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; "
                                        "UPDATE NodeDefs SET NodeName = 'Outside' WHERE NID = 'N1'", nullptr, nullptr, nullptr);
        std::printf("HOLDING:%d\n", rc);
        std::fflush(stdout);
        std::getchar();   // until the parent says commit
        std::printf("COMMIT:%d\n", sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        std::fflush(stdout);
        sqlite3_close(db);
    }
    void childTriesAWrite() {
        const QString path = qEnvironmentVariable("QV_WC_TRIES");
        if (path.isEmpty()) QSKIP("runs only as the child of aWriteStartedDuringTheSaveIsKeptOut");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_extended_result_codes(db, 1);
        const int read = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; SELECT count(*) FROM NodeDefs", nullptr, nullptr, nullptr);
        std::printf("OPEN:%d\n", read);
        std::fflush(stdout);
        // A write each time the parent asks, never waiting for a lock.
        while (std::getchar() == 't') {
            const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE NodeDefs SET NodeName = 'Outside' WHERE NID = 'N1'; COMMIT",
                                        nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            std::printf("TRIED:%d\n", rc);
            std::fflush(stdout);
        }
        sqlite3_close(db);
    }
    // Run as a member of the model's group (no file put in the model's
    // place can keep its owner, so the save writes it in place): opens,
    // writes, saves, says what it was told; killed as the write's journal
    // is about to go when asked.
    void childSavesInPlace() {
        const QString path = qEnvironmentVariable("QV_WC_INPLACE");
        if (path.isEmpty()) QSKIP("runs only as a child that saves a shared model");
        OpenModel o(path);
        o.m.mAdoCn->Execute(kDirectWrite);
        o.m.changes().setUnsavedByHand(true);
        if (qEnvironmentVariableIsSet("QV_WC_KILL"))
            db::setCompanionCheckedHook([path](const QString &companion) {
                // Written and synced, the journal still whole: the write is not done.
                if (companion == path + QStringLiteral("-journal") && QFileInfo(companion).size() > 0) ::kill(::getpid(), SIGKILL);
            });
        {
            QvTest::Prompts p;
            const QString expect = qEnvironmentVariable("QV_WC_EXPECT");
            if (!expect.isEmpty()) p->expectMessage(Prompt::vbOK, expect);
            o.m.subFileSave();
            for (const auto &r : p->asked()) std::printf("SAID:%s\n", qPrintable(r.text.simplified()));
            std::fflush(stdout);
            QV_VERIFY_PROMPTS(p);
        }
        std::printf("AFTER:unsaved=%d rows=%d\n", int(o.m.mEditsNotInWorkingCopy),
                    o.m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt());
        std::fflush(stdout);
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
        ModelContext &model = s.model;
        const Snapshot before(s.path);
        const int rowsBefore = model.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo")).toInt();
        if (write == QLatin1String("direct")) {
            model.mAdoCn->Execute(kDirectWrite);
        } else {
            TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(QStringLiteral("N2")));
            QvTest::hierarchyCommands(model)->mnuEditInsertSibling_Click();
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
        QVERIFY(!o.m.mEditsNotInWorkingCopy);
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
    // left as it is until the save, and the save takes the journal away. A
    // journal older than the file (the file put back from a newer copy since)
    // is never played: the model opens as its file stands.
    void aHotJournalIsPlayedBackOnlyInTheWorkingCopy_data() {
        QTest::addColumn<bool>("stale");
        QTest::newRow("the file's own journal") << false;
        QTest::newRow("a journal older than the file") << true;
    }
    void aHotJournalIsPlayedBackOnlyInTheWorkingCopy() {
        QFETCH(bool, stale);
        const QString path = QvTest::ModelFile::create(QvTest::tempModelPath(stale ? QStringLiteral("wc-stale") : QStringLiteral("wc-hot")));
        QString goal = valueIn(path, kGoalSql).toString();
        const QString newer = path + QStringLiteral(".newer");
        if (stale) {
            QFile::remove(newer);
            QVERIFY(QFile::copy(path, newer));
            db::Connection cn(db::Connection::fileConnectionString(newer));
            cn.setHoldsLock(false);
            cn.Open();
            for (const char *name : {"First", "Second", "Newest"})   // saved three times since, and grown
                cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N1'"), {QString::fromLatin1(name)});
            cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE NID = 'N1'"), {QString(20000, QLatin1Char('n'))});
            goal = QStringLiteral("Newest");
        }
        QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
        if (stale) QVERIFY(QFile::remove(path) && QFile::rename(newer, path));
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
        QTest::newRow("the reserved byte") << qint64(0x40000001) << qint64(1);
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
        QVERIFY(!o.m.mEditsNotInWorkingCopy);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QCOMPARE(QFileInfo(path).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    }

    // A reader's lock on the reserved byte is no sign of a write under way:
    // the user's own hot journal is still played into the working copy, and
    // the save, which puts a new file in the model's place, leaves no
    // journal of the old file beside it for a later open to play over it.
    void aReadersLockDoesNotHideAHotJournal() {
        if (::geteuid() != 0) QSKIP("a second user is made with useradd, which needs the administrator");
        const uid_t reader = secondUser();
        QVERIFY(reader != uid_t(-1));
        const QString folder = QvTest::freshFolder(QStringLiteral("wc-reader-hot"));
        openToOthers(folder);
        const QString path = QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        const QString goal = valueIn(path, kGoalSql).toString();
        QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
        {
            QvTest::OthersLock lock(path, reader, F_RDLCK, 0x40000001, 1);
            QVERIFY(lock.held());
            OpenModel o(path);
            QCOMPARE(o.m.mAdoCn->Scalar(kGoalSql).toString(), goal);
            o.m.mAdoCn->Execute(kDirectWrite);
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!o.m.mEditsNotInWorkingCopy);
        }
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        OpenModel again(path);
        QCOMPARE(again.m.mAdoCn->Scalar(kGoalSql).toString(), goal);
        QCOMPARE(again.m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QCOMPARE(again.m.mAdoCn->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // Another program of the user has a write open on the model when the
    // user saves: the save refuses and says so, the edits stay open, and
    // the other program's commit lands in the model file.
    void anOutsideWriteUnderWayStopsTheSave_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a new file put in the model's place") << false;
        QTest::newRow("the model written in place (a member of its group saves)") << true;
    }
    void anOutsideWriteUnderWayStopsTheSave() {
        QFETCH(bool, inPlace);
        if (inPlace && ::geteuid() != 0) QSKIP("the group's member is another user, which needs the administrator");
        SharedModel shared;
        const QString path = shared.path;
        const QByteArray hash = QvTest::fileHash(path);
        OutsideWriter writer(this, path);
        QVERIFY(writer.holding());
        const QString said = QStringLiteral("another program is writing the model");
        if (inPlace) {
            const MemberSave r = saveAsMember(path, said);
            QVERIFY2(r.finished && r.exitCode == 0, r.said.constData());
            QCOMPARE(r.after, QByteArray("unsaved=1 rows=1"));
        } else {
            OpenModel o(path);
            o.m.mAdoCn->Execute(kDirectWrite);
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, said);
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(o.m.mEditsNotInWorkingCopy);
            QCOMPARE(o.m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        }
        QCOMPARE(QvTest::fileHash(path), hash);
        QVERIFY(writer.commit());
        QCOMPARE(valueIn(path, kGoalSql).toString(), QStringLiteral("Outside"));
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 0);
    }

    // Another program of the user, with the model open, starts a write
    // while the save puts its new file in place: it is kept out until the
    // file is replaced, and then told the file has moved; its write is
    // never taken as done into the file the save replaced.
    void aWriteStartedDuringTheSaveIsKeptOut() {
        const QString path = QvTest::ModelFile::create(QvTest::tempModelPath(QStringLiteral("wc-during")));
        QProcess *other = startChild(this, QStringLiteral("childTriesAWrite"), {{"QV_WC_TRIES", path}});
        QCOMPARE(lineOf(other, "OPEN:"), QByteArray("0"));
        const auto tryWrite = [&] {
            other->write("t");
            return lineOf(other, "TRIED:").toInt();
        };
        struct Saving : ModelContext {
            std::function<void(const QString &)> onStatus;
            struct Status : ModelWindowHooks {
                Saving &m;
                explicit Status(Saving &model) : m(model) {}
                void modelStatus(const QString &text) override {
                    if (m.onStatus) m.onStatus(text);
                }
            };
            Saving() { setWindowHooks(std::make_unique<Status>(*this)); }
        } m;
        QVERIFY(m.setModelFile(path));
        m.mAdoCn->Execute(kDirectWrite);
        m.changes().setUnsavedByHand(true);
        int during = -1;
        m.onStatus = [&](const QString &text) {
            if (text.startsWith(QStringLiteral("Putting the saved model in place"))) during = tryWrite();
        };
        {
            QvTest::Prompts p;
            m.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        m.onStatus = nullptr;
        QCOMPARE(during, SQLITE_BUSY);
        QCOMPARE(tryWrite(), SQLITE_READONLY_DBMOVED);
        other->closeWriteChannel();
        QVERIFY(other->waitForFinished(60000));
        m.mAdoCn->Close();
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QVERIFY(valueIn(path, kGoalSql).toString() != QLatin1String("Outside"));
    }

    // A reader (a user who may only read the model) holds a read lock on a
    // byte the database's writers must lock: where the save writes the
    // model in place it cannot go through; it says why and what to do, and
    // keeps the edits.
    void aReadersLockOnTheWriteBytesIsNamed_data() {
        QTest::addColumn<qint64>("byte");
        QTest::newRow("the pending byte") << qint64(0x40000000);
        QTest::newRow("the reserved byte") << qint64(0x40000001);
        QTest::newRow("the shared range, as the database's readers lock it") << qint64(0x40000002);
    }
    void aReadersLockOnTheWriteBytesIsNamed() {
        QFETCH(qint64, byte);
        if (::geteuid() != 0) QSKIP("the reader and the group's member are other users, which needs the administrator");
        const uid_t reader = secondUser();
        QVERIFY(reader != uid_t(-1));
        SharedModel shared(0664);
        const QByteArray hash = QvTest::fileHash(shared.path);
        QvTest::OthersLock lock(shared.path, reader, F_RDLCK, off_t(byte), 1);
        QVERIFY(lock.held());
        const MemberSave r = saveAsMember(shared.path, QStringLiteral("a program that reads the model file holds a lock"));
        QVERIFY2(r.finished && r.exitCode == 0, r.said.constData());
        QVERIFY2(r.said.contains("Save As"), r.said.constData());
        QCOMPARE(r.after, QByteArray("unsaved=1 rows=1"));
        QCOMPARE(QvTest::fileHash(shared.path), hash);
    }

    // A save that writes the model file in place (the file has a second
    // name) refused at its journal: another user's journal put beside it
    // while it is open, one of ours that names a super-journal, or one taken
    // away as the database opens it to play it back. The refusal says the
    // save was refused and why, each fact once; the file is as it was and
    // the edits are open.
    void aRefusedWriteInPlaceSaysWhy_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("why");
        QTest::newRow("another user's journal") << "foreign" << "this program did not write";
        QTest::newRow("a journal that names a super-journal") << "super" << "names another file for the database to delete";
        QTest::newRow("a journal taken away as it is opened") << "gone" << "was taken away or replaced by another program or user";
    }
    void aRefusedWriteInPlaceSaysWhy() {
        QFETCH(QString, planted);
        QFETCH(QString, why);
        if (::geteuid() != 0 && planted == QLatin1String("foreign")) QSKIP("another user's file needs the administrator");
        const QString folder = QvTest::freshFolder(QStringLiteral("wc-inplace-") + planted);
        const QString path = QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder + QStringLiteral("/second.ahp")).constData()) == 0);
        const QString journal = path + QStringLiteral("-journal");
        OpenModel o(path);
        o.m.mAdoCn->Execute(kDirectWrite);
        o.m.changes().setUnsavedByHand(true);
        const Snapshot before(path);
        QByteArray bytes(1024, 'j');
        bytes.replace(0, 8, QByteArray::fromHex("d9d505f920a163d7"));
        QVERIFY(QvTest::writeFile(journal, bytes));
        if (planted == QLatin1String("foreign"))
            QVERIFY(::chown(QFile::encodeName(journal).constData(), kNobody, kNogroup) == 0);
        if (planted == QLatin1String("super")) nameSuperJournal(journal, QFile::encodeName(folder + QStringLiteral("/precious.txt")));
        int opened = 0;
        const auto firstByte = [&](char c) {
            QFile f(journal);
            return f.open(QIODevice::ReadWrite) && f.write(&c, 1) == 1;
        };
        if (planted == QLatin1String("gone"))
            db::setCompanionCheckedHook([&](const QString &companion) {
                // Not hot as the database first looks (the write's settings);
                // hot as the write looks; gone as it opens it to play it back.
                if (companion != journal) return;
                ++opened;
                if (opened == 1) firstByte(0);
                if (opened == 2) firstByte(char(0xd9));
                if (opened == 3) QFile::remove(journal);
            });
        const auto unhook = qScopeGuard([] { db::setCompanionCheckedHook(nullptr); });
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved: "));
        o.m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        const QString said = p->asked().first().text;
        QVERIFY2(said.contains(why) && said.contains(journal), qPrintable(said));
        QVERIFY2(said.count(QStringLiteral("could not be saved")) + said.count(QStringLiteral("was not saved")) == 1, qPrintable(said));
        QVERIFY2(said.count(QStringLiteral("has not been changed")) == 1, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("not opened")) && !said.contains(QStringLiteral("unable to open")), qPrintable(said));
        QCOMPARE(sha(path), before.hash);
        // Read on a copy of its own: what was planted still lies beside the model.
        const QString look = folder + QStringLiteral("/look.ahp");
        QVERIFY(QFile::copy(path, look));
        QCOMPARE(sortedRows(look), before.rows);
        QVERIFY(o.m.mEditsNotInWorkingCopy);
        QCOMPARE(o.m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
    }

    // A member of the model's group is killed as its write in place ends,
    // the journal still whole: the journal has no more rights than the
    // model allows, and the next open, by the model's owner or by the
    // member, takes the write back in the working copy and saves.
    void aKilledWriteInPlaceIsTakenBackByWhoMayWrite_data() {
        QTest::addColumn<bool>("byOwner");
        QTest::newRow("the model's owner opens it") << true;
        QTest::newRow("the member who wrote it opens it") << false;
    }
    void aKilledWriteInPlaceIsTakenBackByWhoMayWrite() {
        QFETCH(bool, byOwner);
        if (::geteuid() != 0) QSKIP("the group's member is another user, which needs the administrator");
        SharedModel shared;
        const QString path = shared.path, journal = path + QStringLiteral("-journal");
        const QString goal = valueIn(path, kGoalSql).toString();
        const QStringList rows = sortedRows(path);
        const MemberSave killed = saveAsMember(path, QString(), true);
        QCOMPARE(killed.exitCode, -1);
        struct stat j {};
        QVERIFY(::lstat(QFile::encodeName(journal).constData(), &j) == 0 && j.st_size > 0);
        QCOMPARE(j.st_uid, kNobody);
        QCOMPARE(j.st_gid, kNogroup);
        QCOMPARE(j.st_mode & 0777, mode_t(0660));
        if (byOwner) {
            OpenModel o(path);
            QCOMPARE(o.m.mAdoCn->Scalar(kGoalSql).toString(), goal);
            QCOMPARE(QvTest::everyRow(*o.m.mAdoCn).size(), rows.size());
            o.m.mAdoCn->Execute(kDirectWrite);
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
        } else {
            const MemberSave again = saveAsMember(path, QString());
            QVERIFY2(again.finished && again.exitCode == 0, again.said.constData());
            QCOMPARE(again.after, QByteArray("unsaved=0 rows=1"));
        }
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(valueIn(path, kGoalSql).toString(), goal);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        QCOMPARE(valueIn(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The open command on a model beside which a write that did not
    // finish left its journal: a member of the model's group killed as his
    // write in place ends (the file holds that write), or a journal of the
    // user's own a month older than the file, which was put back since. The
    // question comes before anything else and says what it is, from when and
    // whose; the journal is kept in the backup folder either way. Rolled
    // back, the model file is its last save at once and nothing counts as
    // unsaved; opened as it stands, the file and the journal stay as they
    // are, and nothing counts as unsaved either. A stale journal is never
    // played, whatever the answer (rolling it back is refused, saying why),
    // and nothing later in the session plays it: the close's compaction and
    // a copy of the file leave both as they were, and a save then replaces
    // the file whole.
    void aHotJournalIsTheUsersToDecide_data() {
        QTest::addColumn<QString>("journal");   // "killed", "midway" or "stale"
        QTest::addColumn<bool>("rollBack");
        QTest::newRow("a write in place killed, rolled back") << "killed" << true;
        QTest::newRow("a write killed midway through its pages, rolled back") << "midway" << true;
        QTest::newRow("a write in place killed, opened as it stands") << "killed" << false;
        QTest::newRow("a stale journal of the user's, opened as it stands") << "stale" << false;
        QTest::newRow("a stale journal of the user's, rolled back") << "stale" << true;
    }
    void aHotJournalIsTheUsersToDecide() {
        QFETCH(QString, journal);
        QFETCH(bool, rollBack);
        if (::geteuid() != 0) QSKIP("the group's member is another user, which needs the administrator");
        SharedModel shared;
        const QString path = shared.path, beside = path + QStringLiteral("-journal");
        const QString goal = valueIn(path, kGoalSql).toString();
        QStringList expected;
        if (journal == QLatin1String("killed")) {
            const QByteArray saved = sha(path);
            const MemberSave killed = saveAsMember(path, QString(), true);
            QCOMPARE(killed.exitCode, -1);
            QVERIFY(sha(path) != saved);   // the file holds the write
            expected = QStringList{QStringLiteral("It is nobody's, written "), QStringLiteral("holds part of that write")};
        } else if (journal == QLatin1String("midway")) {
            const QByteArray saved = sha(path);
            QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
            QVERIFY(sha(path) != saved);
            expected = QStringList{QStringLiteral("It is root's, written "), QStringLiteral("holds part of that write")};
        } else {
            // Saved three times since a write of the user's was killed, with
            // rows added; the file put back from a copy of the newest save,
            // the journal left.
            const QString newer = shared.dir.filePath(QStringLiteral("newer.ahp"));
            QVERIFY(QFile::copy(path, newer));
            {
                db::Connection cn(db::Connection::fileConnectionString(newer));
                cn.setHoldsLock(false);
                cn.Open();
                for (const char *name : {"First", "Second", "Newest"})
                    cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N1'"), {QString::fromLatin1(name)});
                cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE NID = 'N1'"), {QString(20000, QLatin1Char('n'))});
            }
            QVERIFY(leaveHotJournal(this, path, QStringLiteral("Half written")));
            QVERIFY(QFile::remove(path) && QFile::copy(newer, path));
            QVERIFY(::chown(QFile::encodeName(path).constData(), 0, kNogroup) == 0 && ::chmod(QFile::encodeName(path).constData(), 0660) == 0);
            const struct timespec monthAgo[2] = {{::time(nullptr) - 31 * 86400, 0}, {::time(nullptr) - 31 * 86400, 0}};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(beside).constData(), monthAgo, AT_SYMLINK_NOFOLLOW) == 0);
            expected = QStringList{QStringLiteral("It is root's, written "), QStringLiteral("older than the model file")};
        }
        const QByteArray before = sha(path);   // its rows cannot be read past the journal
        const QByteArray journalBytes = QvTest::fileBytes(beside);
        QVERIFY(!journalBytes.isEmpty());
        const QString root = ModelContext::fcnQVbackupRoot();
        const auto keptCopies = [&] {
            return QDir(root).entryInfoList({QFileInfo(beside).fileName() + QStringLiteral(" *")}, QDir::Files);
        };
        for (const QFileInfo &fi : keptCopies()) QFile::remove(fi.absoluteFilePath());
        const auto cleanUp = qScopeGuard([&] {
            for (const QFileInfo &fi : keptCopies()) QFile::remove(fi.absoluteFilePath());
        });

        QvTest::LoadedModel owner;
        QvTest::LoadedModel &w = owner;
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::OpenFile, path);
            p->expectMessage(rollBack ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("the journal of a write that did not finish"));
            // A journal older than the file is never played into it.
            if (rollBack && journal == QLatin1String("stale"))
                p->expectMessage(Prompt::vbOK, QStringLiteral("The journal is older than the model file as it is now, so it was not "
                                                              "rolled back"));
            w.files.commands.mnuFileOpen_Click(1);
            QV_VERIFY_PROMPTS(p);
            const QString asked = p->asked().at(1).text;
            QVERIFY2(asked.contains(beside) && asked.contains(QStringLiteral("recommended")), qPrintable(asked));
            for (const QString &fact : std::as_const(expected)) QVERIFY2(asked.contains(fact), qPrintable(asked));
        }
        ModelContext &m = w.model;
        QVERIFY(m.mAdoCn);
        // Kept in the backup folder, whatever the answer.
        const QFileInfoList kept = keptCopies();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(QvTest::fileBytes(kept.first().absoluteFilePath()), journalBytes);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(!m.mAdoCn->hasUnpublishedWrites());
        if (rollBack && journal != QLatin1String("stale")) {
            // The last save, in the file at once, and no journal beside it.
            QVERIFY(!QFileInfo::exists(beside));
            QCOMPARE(valueIn(path, kGoalSql).toString(), goal);
            QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 0);
            QCOMPARE(valueIn(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        } else {
            QCOMPARE(sha(path), before);
            QCOMPARE(QvTest::fileBytes(beside), journalBytes);
            if (journal == QLatin1String("stale")) QCOMPARE(m.mAdoCn->Scalar(kGoalSql).toString(), QStringLiteral("Newest"));
            else QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        }
        if (journal == QLatin1String("stale")) {
            // Set aside for good: the close's compaction and a copy of the
            // file read it alone, and the journal stays beside it as it was;
            // the save's successor then takes the name, and the journal of
            // the file it replaced goes (its copy is kept).
            m.mUserMadeChanges = true;
            QCOMPARE(w.files.closing.fcnSaveAndContinueOrRevert(true), 6);
            QCOMPARE(QvTest::fileBytes(beside), journalBytes);
            QCOMPARE(valueIn(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(valueIn(path, kGoalSql).toString(), QStringLiteral("Newest"));
            const QByteArray compacted = sha(path);
            ModelFiles::copyChecked(path, shared.dir.filePath(QStringLiteral("copy.ahp")));
            QCOMPARE(QvTest::fileBytes(beside), journalBytes);
            QCOMPARE(sha(path), compacted);
            QvTest::renameGoal(w.model, QStringLiteral("Saved after"));
            {
                QvTest::Prompts p;
                w.files.commands.mnuFileSave_Click();
                QV_VERIFY_PROMPTS(p);
            }
            QVERIFY(!m.mEditsNotInWorkingCopy);
            QVERIFY(!QFileInfo::exists(beside));
            m.mAdoCn->Close();
            QCOMPARE(valueIn(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(valueIn(path, kGoalSql).toString(), QStringLiteral("Saved after"));
            return;
        }
        m.mAdoCn->Close();
    }

    // Every journal the program makes beside a database it writes: another
    // user's file, FIFO or link put at the journal's name between its making
    // and its opening is never written; the write fails with the name, the
    // file is as before and the edits are open; once the planted file is
    // gone the next write goes through.
    void aFileSwappedInAtAJournalsNameGetsNothing_data() {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("attack");
        for (const char *maker : {"in place", "direct"})
            for (const char *attack : {"file", "fifo", "link"})
                QTest::newRow(qPrintable(QStringLiteral("%1 write, %2").arg(QLatin1String(maker), QLatin1String(attack))))
                    << QString::fromLatin1(maker) << QString::fromLatin1(attack);
    }
    void aFileSwappedInAtAJournalsNameGetsNothing() {
        QFETCH(QString, maker);
        QFETCH(QString, attack);
        if (::geteuid() != 0) QSKIP("the attacker is another user, which needs the administrator");
        QTemporaryDir dir(QStringLiteral("/tmp/qv-wc-swap-XXXXXX"));
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        const QString path = QvTest::ModelFile::create(QDir(dir.path()).filePath(QStringLiteral("m.ahp")));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        const QString journal = path + QStringLiteral("-journal");
        const QString planted = dir.filePath(QStringLiteral("planted")), target = dir.filePath(QStringLiteral("target"));
        const QByteArray bait("the attacker's bytes");
        QVERIFY(QvTest::writeFile(target, bait));
        QVERIFY(::chown(QFile::encodeName(target).constData(), kNobody, kNogroup) == 0 &&
                ::chmod(QFile::encodeName(target).constData(), 0666) == 0);
        if (attack == QLatin1String("file")) QVERIFY(QFile::rename(target, planted));
        if (attack == QLatin1String("fifo")) QVERIFY(::mkfifo(QFile::encodeName(planted).constData(), 0666) == 0);
        if (attack == QLatin1String("link")) QVERIFY(QFile::link(target, planted));
        ::lchown(QFile::encodeName(planted).constData(), kNobody, kNogroup);
        const QByteArray hash = QvTest::fileHash(path);
        const QStringList rows = sortedRows(path);

        std::unique_ptr<OpenModel> o;
        std::unique_ptr<db::Connection> direct;
        const auto write = [&] {
            if (maker == QLatin1String("in place")) {
                o->m.mAdoCn->writeDatabaseInto(path, false);
            } else {
                direct->Execute(kDirectWrite);
            }
        };
        if (maker == QLatin1String("in place")) {
            o = std::make_unique<OpenModel>(path);
            o->m.mAdoCn->Execute(kDirectWrite);
        } else {
            direct = std::make_unique<db::Connection>(db::Connection::fileConnectionString(path));
            direct->setHoldsLock(false);
            direct->Open();
        }
        int swaps = 0;
        db::setCompanionCheckedHook([&](const QString &companion) {
            if (companion == journal && !swaps &&
                ::rename(QFile::encodeName(planted).constData(), QFile::encodeName(journal).constData()) == 0)
                ++swaps;
        });
        auto unhook = qScopeGuard([] { db::setCompanionCheckedHook(nullptr); });
        QString said;
        try {
            write();
        } catch (const QvError &e) {
            said = e.message();
        }
        QCOMPARE(swaps, 1);
        QVERIFY2(said.contains(journal), qPrintable(said));
        QCOMPARE(QvTest::fileHash(path), hash);
        // Read on a copy of its own: the planted file still lies beside the model.
        const QString look = dir.filePath(QStringLiteral("look.ahp"));
        QVERIFY(QFile::copy(path, look));
        QCOMPARE(sortedRows(look), rows);
        if (attack != QLatin1String("fifo")) QCOMPARE(QvTest::fileBytes(attack == QLatin1String("link") ? target : journal), bait);
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(journal).constData(), &st) == 0);
        QCOMPARE(st.st_uid, kNobody);
        if (o) {
            QVERIFY(o->m.fcnModelFileChanged().isEmpty());
            QCOMPARE(o->m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        }
        // The planted file goes; the next write is the program's own.
        QVERIFY(QFile::remove(journal));
        unhook.dismiss();
        db::setCompanionCheckedHook(nullptr);
        write();
        QVERIFY(!QFileInfo::exists(journal));
        QCOMPARE(valueIn(path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        if (attack == QLatin1String("link")) QCOMPARE(QvTest::fileBytes(target), bait);
    }

    // ---- refused and failed saves ----
    // A model whose name is as long as a folder takes (237 to 255
    // characters leave no room for the names made beside it or in the
    // working folder). Its working copy and lock files get names that fit,
    // and a journal name that cannot be there is no journal: the open takes
    // it with no word. The file commands then take an edit, a save and the
    // next open with no word either.
    void aLongModelNameOpensAndSaves_data() {
        QTest::addColumn<int>("length");
        for (const int n : {200, 236, 237, 240, 248, 251, 255}) QTest::addRow("%d characters", n) << n;
    }
    void aLongModelNameOpensAndSaves() {
        QFETCH(int, length);
        const QString folder = QvTest::freshFolder(QStringLiteral("wc-long-%1").arg(length));
        const QString name = QString(length - 4, QLatin1Char('m')) + QStringLiteral(".ahp");
        // Made under a short name: the database's own journal would not fit beside the long one.
        const QString path = folder + QLatin1Char('/') + name;
        QVERIFY(QFile::rename(QvTest::ModelFile::create(folder + QStringLiteral("/m.ahp")), path));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setWorkingCopyFolder(db::Connection::sessionWorkFolder());
            try {
                cn.Open();
            } catch (const QvError &e) {
                QFAIL(qPrintable(e.message()));
            }
            QVERIFY(cn.hasWorkingCopy());
            QVERIFY(QFileInfo(cn.databasePath()).fileName().toUtf8().size() <= 255 - 8);   // its journal fits beside it
            QVERIFY(QFileInfo(db::FileLock::lockPathFor(path)).fileName().toUtf8().size() <= 255);
            QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(path)));
            cn.Execute(kDirectWrite);
        }

        // Every prompt answered, as a user would: the file, then OK.
        struct Answering : Prompt::Responder {
            QString file;
            QStringList said;
            Prompt::Reply answer(const Prompt::Request &r, QWidget *) override {
                Prompt::Reply reply;
                if (r.kind == Prompt::Kind::OpenFile) reply.text = file;
                else said << r.text;
                return reply;
            }
        };
        const auto answering = std::make_shared<Answering>();
        answering->file = path;
        const auto previous = Prompt::responder();
        Prompt::setResponder(answering);
        const auto restore = qScopeGuard([&] { Prompt::setResponder(previous); });
        const QString goal = QStringLiteral("Goal of %1").arg(length);
        {
            QvTest::LoadedModel owner;
            QvTest::LoadedModel &w = owner;
            w.files.commands.mnuFileOpen_Click(1);
            QVERIFY(w.model.mAdoCn && w.model.mAdoCn->hasWorkingCopy());
            QvTest::renameGoal(w.model, goal);
            w.model.mUserMadeChanges = true;
            w.files.commands.mnuFileSave_Click();
            QVERIFY2(answering->said.isEmpty(), qPrintable(answering->said.join(QStringLiteral("\n---\n"))));
            QCOMPARE(valueIn(path, kGoalSql).toString(), goal);
            w.model.mAdoCn->Close();
        }
        QvTest::LoadedModel owner;
        QvTest::LoadedModel &w = owner;
        w.files.commands.mnuFileOpen_Click(1);
        QVERIFY(w.model.mAdoCn);
        QCOMPARE(w.model.mAdoCn->Scalar(kGoalSql).toString(), goal);
        QVERIFY2(answering->said.isEmpty(), qPrintable(answering->said.join(QStringLiteral("\n---\n"))));
        w.model.mAdoCn->Close();
    }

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
        QVERIFY(o.m.mEditsNotInWorkingCopy);
        QCOMPARE(o.m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeInfo WHERE PID = 77")).toInt(), 1);
        if (disk) disk->makeRoom();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

} // namespace tests_workingcopy

QV_TEST_MAIN(tests_workingcopy::tst_workingcopy)
#include "tst_workingcopy.moc"
