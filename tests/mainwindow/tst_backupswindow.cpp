// Revert copies in the main window: the limit of points and a point restored
// through the revert dialog, the dialog's choices, putting back the last save
// (the window's cover left as it was), the data grid's revert, and the
// session's private backup folder (the rest of the revert copies:
// tst_backups, on a model alone).
#include "ModelFixture.h"
#include "QvTest.h"
#include "RevertPoints.h"
#include "WindowFixture.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "model/ModelFiles.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/StartingUpHostOver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include <sys/stat.h>

namespace tests_backupswindow {

namespace {

// A model whose copy can be made to fail, as a full disk or a broken copy
// would, and whose free space can be set; and a main window over it.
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

class TestWindow : public frmMain {
    FaultyCopies &f;
public:
    TestWindow() : frmMain(nullptr, std::make_unique<FaultyCopies>()), f(static_cast<FaultyCopies &>(model())) {}
    qint64 &freeBytes = f.freeBytes;
    int &failCopies = f.failCopies;
    int &failCode = f.failCode;
    bool &dropRows = f.dropRows;
    bool &sawMakingFlag = f.sawMakingFlag;
};

// A new model file open in w as its facilitator.
QString openModel(frmMain &w, const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    if (QvTest::createModel(w, path) || !w.model().mAdoCn) qFatal("no model");
    w.model().mFacilitator = true;
    return path;
}

using namespace RevertPoints;

} // namespace

class tst_backupswindow : public QObject {
    Q_OBJECT
private slots:
    // At the limit the oldest point goes, never the model as opened nor the
    // newest saved state, and a point is then restored by its own number.
    void limitKeepsOriginalAndNewestSave() {
        TestWindow w;
        openModel(w, QStringLiteral("limit.ahp"));
        w.model().mMaxBackups = 4;
        takePoints(w, {QStringLiteral("ORIGINAL"), QStringLiteral("After Save"), QStringLiteral("AutoSave"), QStringLiteral("After Save")});
        QCOMPARE(numbers(w.model().mcBackups), (QList<int>{1, 2, 3, 4}));
        QvTest::Prompts p;
        for (int i = 0; i < 3; ++i) p->expectMessage(Prompt::vbOK, QStringLiteral("Only 4 backups are allowed."));
        takePoints(w, {QStringLiteral("Before A"), QStringLiteral("Before B"), QStringLiteral("Before C")});
        QV_VERIFY_PROMPTS(p);
        // 2 (an older save), 3, then 5 went; 4 is the newest save.
        QCOMPARE(numbers(w.model().mcBackups), (QList<int>{1, 4, 6, 7}));
        for (int gone : {2, 3, 5}) QVERIFY2(!QFileInfo::exists(copyOf(w, gone)), qPrintable(QString::number(gone)));
        for (int kept : {1, 4, 6, 7}) QCOMPARE(goalIn(copyOf(w, kept)), w.model().mcBackups.Item(QString::number(kept)).Description);

        // Position 2 in the dialog is copy 4.
        setGoal(w, QStringLiteral("Now"));
        QvTest::Prompts p2;
        p2->expectDialog(QStringLiteral("frmReverts"), true, [](QDialog &d) {
            static_cast<frmReverts &>(d).flxReverts->setRow(3);
        });
        QVERIFY(RevertingOver::fcnFileRevert(w));
        QV_VERIFY_PROMPTS(p2);
        // Read into the session's working copy; the file waits for the user's save.
        QCOMPARE(goalIn(w.model().mAdoCn->databasePath()), QStringLiteral("After Save"));
        QCOMPARE(w.model().mRevertTo, 0);
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());   // loaded again
        QCOMPARE(w.model().mcBackups.Count(), 4);
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

    // Leaving without keeping the changes writes nothing into the file,
    // which is the last save (else the model as opened), whatever became of
    // the session's revert copies, and says nothing.
    void lastSave_data() {
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<int>("damaged");        // copy number made unreadable; 0 none
        QTest::addColumn<QString>("expected");   // the model's state afterwards
        const QStringList all = {"ORIGINAL", "After Save", "Before A", "After Save", "Before B"};
        QTest::newRow("newest save") << all << 0 << "After Save#4";
        QTest::newRow("no save: as opened") << QStringList{"ORIGINAL", "Before A"} << 0 << "ORIGINAL#1";
        QTest::newRow("newest save damaged") << all << 4 << "After Save#4";
        QTest::newRow("newest save missing") << all << -4 << "After Save#4";
        QTest::newRow("no copies at all") << QStringList{} << 0 << "Goal";
    }
    void lastSave() {
        QFETCH(QStringList, points);
        QFETCH(int, damaged);
        QFETCH(QString, expected);
        TestWindow w;
        openModel(w, QStringLiteral("leave.ahp"));
        for (int i = 0; i < points.size(); ++i) {
            setGoal(w, points[i] + QStringLiteral("#%1").arg(i + 1));
            // A saved state is the user's save; a command's copy is not.
            if (points[i] == QLatin1String("ORIGINAL") || points[i] == QLatin1String("After Save")) w.model().subFileSave();
            w.model().SaveAndMakeRevertBackup(points[i]);
        }
        setGoal(w, QStringLiteral("now"));
        if (damaged > 0) {
            QFile f(copyOf(w, damaged));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a model");
        } else if (damaged < 0) {
            QFile::remove(copyOf(w, -damaged));
        }
        const QByteArray hash = QvTest::fileHash(w.model().mAppFilename);
        w.model().mClosingWindow = true;   // as the closing does
        QvTest::Prompts p;
        RevertingOver::subRevertToLastSave(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.model().mAppFilename), hash);
        QCOMPARE(goalIn(w.model().mAppFilename), expected);
        QVERIFY(!w.mDontTurnPcoverOff);
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

    void dialogChoices_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<std::function<void(frmReverts &)>>("act");
        QTest::addColumn<int>("chosen");
        using Act = std::function<void(frmReverts &)>;
        auto keys = [](std::initializer_list<Qt::Key> ks) {
            const QList<Qt::Key> list(ks);
            return Act([list](frmReverts &d) {
                for (Qt::Key k : list) QTest::keyClick(d.flxReverts, k);
            });
        };
        QTest::newRow("enter takes the latest") << 3 << true << keys({Qt::Key_Return}) << 3;
        QTest::newRow("digit then enter") << 3 << true << keys({Qt::Key_2, Qt::Key_Enter}) << 2;
        QTest::newRow("digit past the list does nothing") << 3 << true << keys({Qt::Key_1, Qt::Key_4, Qt::Key_Return}) << 1;
        QTest::newRow("escape after moving") << 3 << true << keys({Qt::Key_2, Qt::Key_Escape}) << 0;
        QTest::newRow("close box after moving") << 3 << false << keys({Qt::Key_2}) << 0;
        QTest::newRow("don't revert row") << 3 << true << Act([](frmReverts &d) { d.flxReverts->setRow(1); }) << 0;
        QTest::newRow("double-click") << 3 << true << Act([](frmReverts &d) {
            d.flxReverts->setRow(2);
            emit d.flxReverts->DblClick();
        }) << 1;
        QTest::newRow("OK button") << 3 << true << Act([](frmReverts &d) {
            d.flxReverts->setRow(3);
            d.cmdOK->click();
        }) << 2;
        QTest::newRow("Cancel button") << 3 << true << Act([](frmReverts &d) {
            d.flxReverts->setRow(3);
            d.cmdCancel->click();
        }) << 0;
        QTest::newRow("empty list: enter") << 0 << true << keys({Qt::Key_Return}) << 0;
        QTest::newRow("eleven points: digits reach nine") << 11 << true << keys({Qt::Key_9, Qt::Key_Return}) << 9;
    }
    void dialogChoices() {
        QFETCH(int, points);
        QFETCH(bool, accept);
        QFETCH(std::function<void(frmReverts &)>, act);
        QFETCH(int, chosen);
        frmMain w, current;
        for (int i = 1; i <= points; ++i)
            w.model().store().mcBackups.Add(QStringLiteral("Point %1").arg(i), qint16(i + 100), QStringLiteral("10:0%1").arg(i % 10), QString::number(i + 100));
        gProcess().gfrmMain = &current;   // another window is the current one
        QvTest::Prompts p;
        int rows = -1;
        QStringList shown;
        int selected = -1;
        p->expectDialog(QStringLiteral("frmReverts"), accept, [&](QDialog &d) {
            auto &r = static_cast<frmReverts &>(d);
            QCOMPARE(r.windowTitle(), QStringLiteral("Revert to ...."));
            rows = r.flxReverts->Rows();
            selected = r.flxReverts->Row();
            for (int row = 0; row < std::min(rows, 3); ++row)
                for (int c = 0; c < 3; ++c) shown << r.flxReverts->TextMatrix(row, c);
            act(r);
        });
        QCOMPARE(RevertingOver::fcnChooseRevertPoint(w, w.model().mDbSource == 1 ? w.model().mAppFilename : QString()), chosen);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.model().mRevertTo, chosen);
        QCOMPARE(current.model().mRevertTo, 0);   // the answer went to the window that asked
        QCOMPARE(rows, points + 2);
        QCOMPARE(selected, points + 1);
        QStringList expected = {"#", "Description", "Time", "", "Don't revert", ""};
        if (points > 0) expected << "1" << "Point 1" << "10:01";
        QCOMPARE(shown, expected);
        gProcess().gfrmMain = nullptr;
    }

    // Eight copies: every one in view at the window's opening size.
    void dialogShowsEveryPoint() {
        frmMain w;
        for (int i = 1; i <= 8; ++i)
            w.model().store().mcBackups.Add(QStringLiteral("Before Sorting at: Goal %1").arg(i), qint16(i + 100), QStringLiteral("10:0%1").arg(i % 10),
                            QString::number(i + 100));
        frmReverts d(&w);
        d.subFill(w.model().mcBackups);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect last = d.flxReverts->CellRect(9, 1);
        QVERIFY(!last.isEmpty());
        QVERIFY(d.flxReverts->viewport()->rect().contains(last));
        QVERIFY(d.cmdOK->isVisible() && d.cmdCancel->isVisible());
    }

    void dialogDeclinedRevertsNothing() {
        TestWindow w;
        openModel(w, QStringLiteral("declined.ahp"));
        takePoints(w, {QStringLiteral("ORIGINAL")});
        setGoal(w, QStringLiteral("kept"));
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmReverts"), false);
        QVERIFY(!RevertingOver::fcnFileRevert(w));
        QV_VERIFY_PROMPTS(p);
        // The session keeps its model as it was.
        QCOMPARE(w.model().mAdoCn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), QStringLiteral("kept"));
        w.model().mAdoCn.reset();
        w.model().DeleteBackupFolder();
    }

    void dataGridRevertSelectsTheFirstNode() {
        frmMain w;
        ModelLoadingOver::Initialize(w);
        QvTest::addNode(w.model(), QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        QvTest::addNode(w.model(), QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("Cost"));
        w.mtv->setSelectedItem(TreeNode());
        QVERIFY(w.mtv->SelectedItem().isNull());
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmReverts"), false);
        RevertingOver::mnuDataEditRevert_Click(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.mtv->SelectedItem().Key(), QStringLiteral("N1"));
    }

    // Each session has a folder of its own, even two made in the same second,
    // and a starting session does not take a folder another one holds.
    void sessionsNeverShareAFolder() {
        frmMain a, b;
        const QString fa = a.model().fcnQVbackupFolder();
        const QString fb = b.model().fcnQVbackupFolder();
        QVERIFY(fa != fb);
        const QRegularExpression named(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d  \\d\\d-\\d\\d-\\d\\d( \\(\\d+\\))?$"));
        for (const QString &f : {fa, fb}) {
            QVERIFY2(named.match(QFileInfo(f).fileName()).hasMatch(), qPrintable(f));
            QCOMPARE(QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
            QVERIFY(db::FileLock::othersHold(f));
            ModelFiles::copyChecked(QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("shared.ahp"))),
                                    QDir(f).filePath(QStringLiteral("shared.AHB0001")));
        }
        QvTest::Prompts p;   // no recovery is offered
        frmMain c;
        c.model().mSessionID = 1;
        StartingUpOver::subFormLoad(c);
        QV_VERIFY_PROMPTS(p);
        const QString fc = c.model().fcnQVbackupFolder();
        QVERIFY(fc != fa && fc != fb);
        QVERIFY(!c.model().fcnTakeOverBackupFolder(fa));
        a.model().DeleteBackupFolder();
        QVERIFY(!QFileInfo::exists(fa));
        QVERIFY(QFileInfo::exists(QDir(fb).filePath(QStringLiteral("shared.AHB0001"))));
        b.model().DeleteBackupFolder();
        c.model().DeleteBackupFolder();
        QVERIFY(!QFileInfo::exists(ModelContext::fcnQVbackupRoot()));   // the last folder takes the root with it
    }

    // Declining both the revert and the deletion ends the offer at once: the
    // copies stay where they are, for a later start, and the list does not
    // come back.
    void recoveryDeclinedKeepsTheCopies() {
        const QString left = QDir(ModelContext::fcnQVbackupRoot()).filePath(QStringLiteral("01-02-03  04-05-06"));
        QDir().mkpath(left);
        QFile::setPermissions(left, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile lock(db::FileLock::lockPathFor(left));   // as the stopped session left it
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        const QString copy = QDir(left).filePath(QStringLiteral("Kept.AHB0002"));
        ModelFiles::copyChecked(QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("Kept.ahp"))), copy);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), false);
        p->expectMessage(Prompt::vbNo, QStringLiteral("OK to Delete files in backupfolder?"));
        frmMain w;
        w.model().mSessionID = 1;
        StartingUpOver::subFormLoad(w);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QFileInfo(copy).isFile());
        // The log names the model whose copies are kept, though none is open.
        QFile log(Globals::fcnLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString kept = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("subRecoveryOffer")).last();
        QVERIFY2(kept.endsWith(QStringLiteral(" with model Kept.ahp")), qPrintable(kept));
        QVERIFY(!db::FileLock::othersHold(left));   // let go of, so a later start offers it again
        QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(left)));   // and still known as a session's folder
        QCOMPARE(w.model().mcBackups.Count(), 0);
        QVERIFY(w.model().mAppFilename.isEmpty());
        QVERIFY(QFileInfo(w.model().fcnQVbackupFolder()).absoluteFilePath() != QFileInfo(left).absoluteFilePath());
        w.model().DeleteBackupFolder();
        QDir(left).removeRecursively();
    }

};

QV_TEST_MAIN(tst_backupswindow)

} // namespace tests_backupswindow
#include "tst_backupswindow.moc"
