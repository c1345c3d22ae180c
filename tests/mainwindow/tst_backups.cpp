// Revert copies with real model files, on a model with no window: numbering
// across the wrap past 9999, the copy's bytes and a copy shared while nothing
// changed, copies that fail (nothing recorded, earlier copies intact), the
// free space rule and a full disk, restoring by number, and the points a
// model takes no copy for (the limit of points, the revert dialog, putting
// back the last save and the backup folders of sessions: tst_filewindow).
#include "ModelFixture.h"
#include "QvTest.h"
#include "RevertPoints.h"
#include "NullHostsLoading.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include <sys/stat.h>

namespace tests_backups {

namespace {

// A model whose copy can be made to fail, as a full disk or a broken copy
// would, and whose free space can be set; and the file commands over it.
class FaultyCopies : public ModelContext {
public:
    qint64 freeBytes = -1;       // -1: the real free space
    int failCopies = 0;          // copies that fail before one succeeds; -1 every one
    int failCode = QvError::Generic + 13;   // the database's "disk is full"
    bool dropRows = false;       // the copy lacks rows of the model
    bool sawMakingFlag = false;  // the copy ran inside a revert point

    qint64 fcnFreeBytes(const QString &folder) override { return freeBytes >= 0 ? freeBytes : ModelContext::fcnFreeBytes(folder); }
    void subWriteModelCopy(const QString &target) override {
        sawMakingFlag = gProcess().gMakingRevertBackup;
        if (failCopies != 0) {
            if (failCopies > 0) --failCopies;
            throw QvError(failCode, QStringLiteral("injected copy failure"));
        }
        ModelContext::subWriteModelCopy(target);
        if (dropRows) {
            db::Connection cn(db::Connection::fileConnectionString(target));
            cn.setHoldsLock(false);
            cn.Open();
            cn.Execute(QStringLiteral("DELETE FROM NodeDefs"));
        }
    }
};

class TestModel {
    QvTest::LoadedModel loaded{std::make_unique<FaultyCopies>()};
    FaultyCopies &f = static_cast<FaultyCopies &>(loaded.model);
public:
    ModelContext &model() { return f; }
    QvTest::FileSteps &files = loaded.files;
    qint64 &freeBytes = f.freeBytes;
    int &failCopies = f.failCopies;
    int &failCode = f.failCode;
    bool &dropRows = f.dropRows;
    bool &sawMakingFlag = f.sawMakingFlag;
};

// A new model file open in w as its facilitator.
QString openModel(TestModel &w, const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    if (QvTest::createModel(w.model(), path) || !w.model().mAdoCn) qFatal("no model");
    w.model().mFacilitator = true;
    return path;
}

using namespace RevertPoints;

} // namespace

class tst_backups : public QObject {
    Q_OBJECT
private slots:
    void numbering_data() {
        QTest::addColumn<QList<int>>("before");   // numbers already in the list (no files)
        QTest::addColumn<int>("next");
        QTest::newRow("first of an empty list") << QList<int>{} << 1;
        QTest::newRow("last plus one, not the count") << QList<int>{1, 7} << 8;
        QTest::newRow("9999 is followed by 0") << QList<int>{1, 9999} << 0;
        QTest::newRow("past the numbers still kept") << QList<int>{1, 2, 0} << 3;
    }
    void numbering() {
        QFETCH(QList<int>, before);
        QFETCH(int, next);
        QvTest::Prompts p;
        TestModel w;
        openModel(w, QStringLiteral("Budget.ahp"));
        for (int n : before) w.model().store().mcBackups.Add(QStringLiteral("earlier"), qint16(n), QString(), QString::number(n));
        w.model().SaveAndMakeRevertBackup(QStringLiteral("Before Sorting at: Goal"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.model().mcBackups.Count(), before.size() + 1);
        const Backup &last = w.model().mcBackups.Item(w.model().mcBackups.Count());
        QCOMPARE(int(last.IDnum), next);
        QCOMPARE(last.Description, QStringLiteral("Before Sorting at: Goal"));
        QVERIFY(!last.Time.isEmpty());
        QCOMPARE(QFileInfo(copyOf(w, next)).fileName(), QStringLiteral("Budget.AHB%1").arg(next, 4, 10, QLatin1Char('0')));
        QCOMPARE(goalIn(copyOf(w, next)), QStringLiteral("Goal"));
        QVERIFY(w.sawMakingFlag);   // raised while the copy runs, lowered after
        QVERIFY(!gProcess().gMakingRevertBackup);
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

    // The copy is the bytes of the session's working copy as the save left
    // them (the writes not yet in the model file with them), taken while no
    // one can write to it, and it opens as a model.
    void copyIsTheSavedFileByteForByte() {
        QvTest::Prompts p;
        TestModel w;
        const QString path = openModel(w, QStringLiteral("bytes.ahp"));
        for (int i = 1; i <= 50; ++i)
            w.model().mAdoCn->Execute(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)"),
                              {i, QStringLiteral("A%1").arg(i), QStringLiteral("Alternative %1").arg(i)});
        takePoints(w, {QStringLiteral("ORIGINAL")});
        QCOMPARE(numbers(w.model().mcBackups), QList<int>{1});
        const auto hash = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
        };
        QVERIFY(!hash(path).isEmpty());
        QCOMPARE(hash(copyOf(w, 1)), hash(w.model().mAdoCn->databasePath()));
        ModelFiles::checkModel(copyOf(w, 1));
        QCOMPARE(goalIn(copyOf(w, 1)), QStringLiteral("ORIGINAL"));
        // The model is not left inside the copy's read transaction.
        QVERIFY(!w.model().mAdoCn->inTransaction());
        setGoal(w, QStringLiteral("Later"));
        QCOMPARE(w.model().mAdoCn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), QStringLiteral("Later"));
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

    // A point taken while the session's working copy is as the last copy
    // took it is a second name of that copy, made without reading the model.
    // Any write of the session in between, and a revert, makes the next copy
    // from the working copy again; a write to the model file from outside
    // does not touch the working copy; and no revert or copy ever writes into
    // an earlier copy.
    void unchangedModelSharesTheLastCopy_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("shared");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("the last point removed") << "drop" << true;
        QTest::newRow("an edit saved") << "edit" << false;
        QTest::newRow("a write from another connection") << "outside" << true;
        QTest::newRow("a revert") << "revert" << false;
    }
    void unchangedModelSharesTheLastCopy() {
        QFETCH(QString, between);
        QFETCH(bool, shared);
        const auto hash = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
        };
        const auto inode = [](const QString &file) {
            struct stat st {};
            return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? quint64(st.st_ino) : quint64(0);
        };
        QvTest::Prompts p;
        TestModel w;
        const QString path = openModel(w, QStringLiteral("shared.ahp"));
        takePoints(w, {QStringLiteral("First"), QStringLiteral("Second")});
        const QString first = copyOf(w, 1), second = copyOf(w, 2);
        const QByteArray firstBytes = hash(first), secondBytes = hash(second);
        const quint64 secondFile = inode(second);
        if (between == QLatin1String("drop")) {
            w.model().fcnDeleteFileFromBackupFolder(w.model().mAppFilename, 2);
            w.model().store().mcBackups.Remove(2);
        } else if (between == QLatin1String("edit")) {
            setGoal(w, QStringLiteral("Edited"));
        } else if (between == QLatin1String("outside")) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Outside' WHERE NID = 'N1'"));
        } else if (between == QLatin1String("revert")) {
            qint16 number = 1;
            w.files.reverting.subDoFileRevert(number);
            QCOMPARE(goalIn(w.model().mAdoCn->databasePath()), QStringLiteral("First"));
        }
        w.model().SaveAndMakeRevertBackup(QStringLiteral("Third"));
        QV_VERIFY_PROMPTS(p);
        const QString third = copyOf(w, w.model().mcBackups.Item(w.model().mcBackups.Count()).IDnum);
        QVERIFY(third != second || between == QLatin1String("drop"));
        QCOMPARE(hash(third), hash(w.model().mAdoCn->databasePath()));   // the working copy as it is, byte for byte
        QCOMPARE(inode(third) == secondFile, shared);
        ModelFiles::checkModel(third);
        // The earlier copies hold what they held.
        QCOMPARE(hash(first), firstBytes);
        if (between != QLatin1String("drop")) QCOMPARE(hash(second), secondBytes);
        QCOMPARE(goalIn(first), QStringLiteral("First"));
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

    void failedCopyRecordsNothing_data() {
        QTest::addColumn<int>("failCode");
        QTest::addColumn<bool>("dropRows");
        QTest::newRow("copy fails") << int(QvError::Generic + 10) << false;   // an I/O error
        QTest::newRow("copy lacks rows") << 0 << true;
    }
    void failedCopyRecordsNothing() {
        QFETCH(int, failCode);
        QFETCH(bool, dropRows);
        QvTest::Prompts p;
        TestModel w;
        openModel(w, QStringLiteral("failing.ahp"));
        takePoints(w, {QStringLiteral("ORIGINAL")});
        const QString first = copyOf(w, 1);
        const QFileInfo before(first);
        w.failCopies = failCode ? 1 : 0;
        w.failCode = failCode;
        w.dropRows = dropRows;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Revert copies of the model cannot be made"));
        takePoints(w, {QStringLiteral("Before Rollup")});
        QV_VERIFY_PROMPTS(p);
        QVERIFY(p->asked().first().text.contains(QStringLiteral("No revert point \"Before Rollup\" was taken.")));
        QCOMPARE(numbers(w.model().mcBackups), QList<int>{1});
        QVERIFY(!gProcess().gMakingRevertBackup);
        QVERIFY(!QFileInfo::exists(copyOf(w, 2)));
        // Nothing half-made is left in the folder (beside the copy, the mark
        // that names the session's working copy), and the earlier copy is as it was.
        QCOMPARE(QDir(w.model().fcnQVbackupFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral(".failing.AHB0001.about"), QStringLiteral(".working"), QStringLiteral("failing.AHB0001")}));
        QCOMPARE(QFileInfo(first).lastModified(), before.lastModified());
        QCOMPARE(goalIn(first), QStringLiteral("ORIGINAL"));
        w.model().mAdoCn.reset();
        w.model().mKeepRevertCopies = false;   // a copy failed: only told, the folder goes
        w.model().DeleteBackupFolder();
    }

    void freeSpace_data() {
        QTest::addColumn<int>("lessBy");
        QTest::addColumn<bool>("copied");
        QTest::newRow("exactly five times the file") << 0 << true;
        QTest::newRow("one byte less") << 1 << false;
    }
    void freeSpace() {
        QFETCH(int, lessBy);
        QFETCH(bool, copied);
        TestModel w;
        const QString path = openModel(w, QStringLiteral("space.ahp"));
        w.freeBytes = 5 * QFileInfo(path).size() - lessBy;
        QvTest::Prompts p;
        if (!copied) p->expectMessage(Prompt::vbOK, QStringLiteral(" is low on freesapce so temporary backups will not be made."));
        w.model().SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.model().mcBackups.Count(), copied ? 1 : 0);
        QCOMPARE(QFileInfo::exists(copyOf(w, 1)), copied);
        w.model().mAdoCn.reset();
        w.model().mKeepRevertCopies = false;   // a copy failed: only told, the folder goes
        w.model().DeleteBackupFolder();
    }

    void diskFull_data() {
        QTest::addColumn<int>("failures");      // -1: the disk stays full
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("abort");
        QTest::newRow("yes: the oldest goes, then the copy") << 1 << QList<int>{Prompt::vbYes} << QList<int>{1, 3, 4, 5} << 0;
        QTest::newRow("no: nothing changes") << 1 << QList<int>{Prompt::vbNo} << QList<int>{1, 2, 3, 4} << -1;
        QTest::newRow("still full: asked three times, then given up")
            << -1 << QList<int>{Prompt::vbYes, Prompt::vbYes, Prompt::vbYes} << QList<int>{1, 4} << 0;
    }
    void diskFull() {
        QFETCH(int, failures);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, after);
        QFETCH(int, abort);
        TestModel w;
        openModel(w, QStringLiteral("full.ahp"));
        takePoints(w, {QStringLiteral("ORIGINAL"), QStringLiteral("AutoSave"), QStringLiteral("Before X"), QStringLiteral("After Save")});
        w.failCopies = failures;
        w.model().mAbort = 0;
        QvTest::Prompts p;
        for (int a : answers) p->expectMessage(a, QStringLiteral("There is not enough space on the disk.\nTo save the latest changes"));
        // Given up while the disk stays full: the user is told no copy was made.
        if (failures < 0) p->expectMessage(Prompt::vbOK, QStringLiteral("Revert copies of the model cannot be made"));
        takePoints(w, {QStringLiteral("Before Y")});
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().style & Prompt::vbExclamation, int(Prompt::vbExclamation));
        QCOMPARE(numbers(w.model().mcBackups), after);
        QCOMPARE(w.model().mAbort, abort);
        QVERIFY(!gProcess().gMakingRevertBackup);
        w.model().mAdoCn.reset();
        w.model().mKeepRevertCopies = false;   // a copy failed: only told, the folder goes
        w.model().DeleteBackupFolder();
    }

    void noCopies_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<int>("values");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("copied");
        QTest::newRow("participant") << false << 0 << false << false << false;
        QTest::newRow("large model with unsaved changes, no") << true << 20001 << true << true << false;
        QTest::newRow("large model, nothing unsaved") << true << 20001 << false << false << true;
        QTest::newRow("20000 values are not large") << true << 20000 << false << false << true;
    }
    void noCopies() {
        QFETCH(bool, facilitator);
        QFETCH(int, values);
        QFETCH(bool, unsaved);
        QFETCH(bool, asked);
        QFETCH(bool, copied);
        TestModel w;
        openModel(w, QStringLiteral("few.ahp"));
        w.model().mFacilitator = facilitator;
        for (int i = 0; i < values; ++i) w.model().store().mcAltsValues.Add(AltValue{}, QString::number(i));
        w.model().changes().setUnsavedByHand(unsaved);
        QvTest::Prompts p;
        if (asked) p->expectMessage(Prompt::vbNo, QStringLiteral("This is a large model and making a backup may take some time."));
        w.model().SaveAndMakeRevertBackup(QStringLiteral("Before X"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.model().mcBackups.Count(), copied ? 1 : 0);
        QCOMPARE(w.model().mEditsNotInWorkingCopy, unsaved);   // the answer No saves nothing either
        QVERIFY(!gProcess().gMakingRevertBackup);
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

};

QV_TEST_MAIN(tst_backups)

} // namespace tests_backups
#include "tst_backups.moc"
