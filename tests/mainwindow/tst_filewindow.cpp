// The file commands on a real main window offscreen: what the window shows
// and does around a load, a save, a close, the copies beside a model, the
// revert points, an older model's conversion, the recent models, the
// start-up and the update check. Each group of tests keeps its helpers in a
// namespace of its own and runs its own steps before and after each of its
// tests.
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
#include "DiskLimits.h"
#include "ProgressClock.h"
#include "WindowCalls.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include "common/Registry.h"
#include <QDialog>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "mainwindow/file/SavedState.h"
#include <QFile>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include "hierarchy/LoadTreeControl.h"
#include "LoadModels.h"
#include "common/Conversions.h"
#include "model/LoadRead.h"
#include "model/Schema.h"
#include "platform/db/Recordset.h"
#include "platform/richtext/RichText.h"
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include "external/ServerDialogs.h"
#include "platform/toolbars/ToolbarControl.h"
#include <QComboBox>
#include <QSettings>
#include "SampleWindow.h"
#include "model/FileUtils.h"
#include <sys/inotify.h>
#include "StartupFiles.h"
#include "TreeFixture.h"
#include "mainwindow/hosts/SettingsReadingHostOver.h"
#include "common/StartupSettings.h"
#include "platform/twips.h"
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include "model/ops/LoginWrites.h"
#include "VersionServer.h"
#include "help/UpdateCheck.h"

namespace tests_filewindow {

// ---- backups
// Revert copies in the main window: the limit of points and a point restored
// through the revert dialog, the dialog's choices, putting back the last save
// (the window's cover left as it was), the data grid's revert, and the
// session's private backup folder (the rest of the revert copies:
// tst_backups, on a model alone).
namespace backups {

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

class Tests {
public:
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
} // namespace backups

// ---- besidemodel
// The files beside a model in the main window: a Save As killed at each step
// of its copy is cleared at the next start of the program, and the owner's
// save, after its login, goes in past a finished journal of another user
// (the rest of the files beside a model: tst_besidemodel, on a model alone).
namespace besideModel {

namespace {

constexpr uid_t kOther = 65534;   // "nobody", the other local user
constexpr gid_t kOtherGroup = 65534;

struct stat statOf(const QString &path) {
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0) s.st_mode = 0;
    return s;
}

} // namespace

class Tests {
public:
    void cleanup() {
        QvTest::Prompts reset;
        gProcess().gSaveBackupCopies = false;
    }

    // Run as a child by killedSaveAsIsClearedAtTheNextStart: a Save As (or
    // a new model file made at its target, QV_SAVEAS_TAG "creating")
    // killed at the step of making its copy that QV_SAVEAS_STEP names.
    void childSavesAsAndIsKilledAtAStep() {
        const QString from = qEnvironmentVariable("QV_SAVEAS_MODEL");
        if (from.isEmpty()) QSKIP("runs only as the child of killedSaveAsIsClearedAtTheNextStart");
        qputenv("XDG_STATE_HOME", qgetenv("QV_SAVEAS_STATE"));   // where the parent's start looks
        const auto at = ModelFiles::Step(qEnvironmentVariableIntValue("QV_SAVEAS_STEP"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QvTest::loadInWindow(w, from);
        QVERIFY(modelOf(&w)->mAdoCn && modelOf(&w)->mAdoCn->isOpen());
        const QString tag = qEnvironmentVariable("QV_SAVEAS_TAG");
        ModelFiles::setStepHook([at, tag](const QString &path, ModelFiles::Step step) {
            if (step == at && QFileInfo(path).fileName().contains(QLatin1Char('.') + tag + QLatin1Char('-'))) ::kill(::getpid(), SIGKILL);
        });
        if (tag == QLatin1String("creating")) {
            // The model's own step of a new model file, as File > New takes it.
            QString to = qEnvironmentVariable("QV_SAVEAS_TARGET");
            int err = 0;
            modelOf(&w)->CreateNewDB(to, err);
            QFAIL("the new model was made to its end");
        }
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, qEnvironmentVariable("QV_SAVEAS_TARGET"));
        WindowCalls::mnuFileSaveAs_Click(w);
        QFAIL("the Save As ran to its end");
    }

    // A Save As killed at each step of its copy, in a folder of the user's
    // alone (the copy is a file) and in one others may write (the copy is
    // in a private folder): the next start of the program removes the copy
    // and the target's lock file the killed run left, and leaves the model
    // and anything else in the folder; a copy whose target someone holds at
    // that start (a Save As into it may be under way) stays.
    void killedSaveAsIsClearedAtTheNextStart_data() {
        QTest::addColumn<QString>("tag");   // the command's temporaries: a Save As's, a new model file's
        QTest::addColumn<int>("step");
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<bool>("held");
        const QList<QPair<const char *, ModelFiles::Step>> steps{{"made", ModelFiles::Step::Created},
                                                                 {"written", ModelFiles::Step::Written},
                                                                 {"about to take its name", ModelFiles::Step::Renaming},
                                                                 {"given its name", ModelFiles::Step::Placed}};
        const QString saveAs = QStringLiteral("saveas"), creating = QStringLiteral("creating");
        for (const uint mode : {0755u, 01777u})
            for (const auto &st : steps)
                QTest::addRow("%#o, the copy %s", mode, st.first) << saveAs << int(st.second) << mode << false;
        QTest::newRow("0755, the copy made, its target held at the start") << saveAs << int(ModelFiles::Step::Created) << 0755u << true;
        for (const uint mode : {0755u, 01777u})
            for (const auto &st : steps.mid(0, 3))
                QTest::addRow("%#o, a new model file %s", mode, st.first) << creating << int(st.second) << mode << false;
    }
    void killedSaveAsIsClearedAtTheNextStart() {
        QFETCH(QString, tag);
        QFETCH(int, step);
        QFETCH(uint, folderMode);
        QFETCH(bool, held);
        const QString folder =
            QvTest::freshFolder(QStringLiteral("killed-%4-%1-%2-%3").arg(step).arg(folderMode, 0, 8).arg(int(held)).arg(tag));
        const QString from = QvTest::ModelFile::create(folder + QStringLiteral("/Large.ahp"));
        const QString to = folder + QStringLiteral("/Large copy.ahp");
        const QString notes = folder + QStringLiteral("/notes.txt");
        QVERIFY(QvTest::writeFile(notes, "the user's notes"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QByteArray hash = QvTest::fileHash(from);
        // The killed run and the next start keep their sessions' folders here alone.
        const QString state =
            QvTest::freshFolder(QStringLiteral("killed-%4-state-%1-%2-%3").arg(step).arg(folderMode, 0, 8).arg(int(held)).arg(tag));
        const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state));
        const auto stateBack = qScopeGuard([&] { qputenv("XDG_STATE_HOME", stateBefore); });

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_SAVEAS_MODEL"), from);
        env.insert(QStringLiteral("QV_SAVEAS_TARGET"), to);
        env.insert(QStringLiteral("QV_SAVEAS_STEP"), QString::number(step));
        env.insert(QStringLiteral("QV_SAVEAS_TAG"), tag);
        env.insert(QStringLiteral("QV_SAVEAS_STATE"), state);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childSavesAsAndIsKilledAtAStep")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());   // killed, not ended
        const QString lock = folder + QStringLiteral("/.Large copy.ahp.lock");
        const auto leftBeside = [&] {
            return QDir(folder).entryList({QStringLiteral(".Large copy.ahp.%1-*").arg(tag)}, QDir::AllEntries | QDir::Hidden | QDir::System);
        };
        // Once the copy has its name, only a private folder it was made in is left of it.
        QCOMPARE(leftBeside().size(), step == int(ModelFiles::Step::Placed) && folderMode == 0755u ? 0 : 1);
        if (tag == QLatin1String("saveas")) QVERIFY(QFileInfo::exists(lock));

        db::FileLock running;
        if (held) QVERIFY(running.acquire(to, db::FileLock::Kind::Exclusive, 0));
        {
            // The killed run's folder holds the model's revert copy: the
            // start offers it, and the user lets it go.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
            p->expectDialog(QStringLiteral("frmReverts"), false);
            p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
            frmMain w;
            w.model().mSessionID = 1;
            StartingUpOver::subFormLoad(w);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(leftBeside().size(), held ? 1 : 0);
        if (!held) QVERIFY(!QFileInfo::exists(lock));
        QCOMPARE(QvTest::fileHash(from), hash);
        QCOMPARE(QvTest::fileBytes(notes), QByteArray("the user's notes"));
        // Of the target's name, only a copy that had it is left: a whole model.
        const bool placed = step == int(ModelFiles::Step::Placed);
        if (!held)
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*Large copy*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
                     placed ? QStringList{QStringLiteral("Large copy.ahp")} : QStringList());
        if (placed) QCOMPARE(QvTest::goalNameIn(to), QvTest::goalNameIn(from));
    }

    // Run as a child by aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut,
    // as the model's owner: the goal renamed and saved, and what came of it
    // on one line.
    void childRenamesAndSaves() {
        const QString path = qEnvironmentVariable("QV_JOURNAL_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut");
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QvTest::loadInWindow(w, path);
        QVERIFY(modelOf(&w)->mAdoCn && modelOf(&w)->mAdoCn->isOpen());
        QvTest::renameGoal(w, QStringLiteral("Saved by its owner"));
        modelOf(&w)->subFileSave();
        QFile out;
        QVERIFY(out.open(stdout, QIODevice::WriteOnly));
        out.write(modelOf(&w)->mEditsNotInWorkingCopy ? "not saved\n" : "saved\n");
        out.flush();
        modelOf(&w)->mAdoCn.reset();
    }

    // Another user wrote the model in place, the database keeping its
    // journal (journal_mode PERSIST), whose header it zeroed as the write
    // finished: the journal holds no write to play back. The model's owner
    // saves: the save goes in, and the journal goes where the folder lets
    // it go; in a sticky folder it is that user's to remove, and stays.
    void aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut_data() {
        QTest::addColumn<uint>("folderMode");
        QTest::newRow("a folder everyone may write") << 0777u;
        QTest::newRow("a sticky folder") << 01777u;
    }
    void aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut() {
        QFETCH(uint, folderMode);
        if (::geteuid() != 0) QSKIP("needs two more users: only the administrator can run programs as other users here");
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) QSKIP("the writer is the sqlite3 program, not here");
        constexpr uid_t kWriter = 1;   // "daemon"
        QTemporaryDir shared(QStringLiteral("/tmp/qv-journal-XXXXXX"));
        QVERIFY(shared.isValid());
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), mode_t(folderMode)) == 0);
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Team.ahp")));
        QVERIFY(::chown(QFile::encodeName(path).constData(), kOther, kOtherGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        const QString journal = path + QStringLiteral("-journal");

        QProcess writer;
        writer.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kWriter) != 0 || ::setuid(kWriter) != 0) ::_exit(99);
        });
        writer.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA journal_mode=PERSIST;"),
                                                 QStringLiteral("UPDATE NodeDefs SET NodeName = 'Written in place' WHERE NID = 'N1';")});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(statOf(journal).st_uid, kWriter);
        QCOMPARE(QvTest::fileBytes(journal).left(28), QByteArray(28, '\0'));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_JOURNAL_MODEL"), path);
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOther) != 0) ::_exit(99);
        });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRenamesAndSaves")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray said = child.readAllStandardOutput();
        QVERIFY2(said.contains("\nsaved\n") && child.exitCode() == 0, (said + child.readAllStandardError()).constData());
        QCOMPARE(QvTest::goalNameIn(path), QStringLiteral("Saved by its owner"));
        QCOMPARE(statOf(path).st_uid, kOther);
        QCOMPARE(QFileInfo::exists(journal), folderMode == 01777u);
        QCOMPARE(QDir(shared.path()).entryList({QStringLiteral(".*.tmp*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

};
} // namespace besideModel

// ---- closing
// Leaving a model in the main window: closing the window (its refusals, the
// questions, putting back the last save and the settings kept), and the
// permanent backups of models the window's load opens with a login (the
// rest of leaving a model is tst_closing, on a model alone).
namespace closing {

namespace {
// A new model open in w, with its first revert copy taken as an opening does.
QString openNewModel(frmMain &w, const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    QFile::remove(ModelFiles::backupFileName(path));
    if (QvTest::createModel(w, path) || !modelOf(&w)->mAdoCn) qFatal("no model");
    modelOf(&w)->SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    return path;
}
void setGoal(frmMain &w, const QString &name) { QvTest::setGoalName(*modelOf(&w), name); }
QString goalIn(const QString &file) { return QvTest::goalNameIn(file); }
// The goal's name written into a model file directly (its name short
// enough for the database's journal beside it).
void setGoalIn(const QString &file, const QString &name) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N1'"), {name});
}
const QString kUnset = QStringLiteral("(unset)");
QString setting(const char *section, const char *key) {
    return Registry::fcnGetSetting(QString::fromLatin1(section), QString::fromLatin1(key), kUnset);
}
void clearSettings() { QFile::remove(Registry::fcnUserStorePath()); }
const QString kQuit = QStringLiteral("If you don't save, you will lose any changes since you last saved the model.  "
                                     "Are you sure you want to quit without saving?");
} // namespace

class Tests {
public:
    void cleanup() { gProcess().gSaveBackupCopies = false; }

    // Two models whose names are too long for their backup's name and start
    // alike: each close keeps its own backup, and Restore from Backup puts
    // back the model's own, never the other's.
    void longNamesKeepTheirOwnBackup_data() {
        QTest::addColumn<int>("length");   // of each model's name, ".ahp" included
        QTest::newRow("250") << 250;
        QTest::newRow("255") << 255;
    }
    void longNamesKeepTheirOwnBackup() {
        QFETCH(int, length);
        gProcess().gSaveBackupCopies = true;
        const QString folder = QvTest::freshFolder(QStringLiteral("closing-long-%1").arg(length));
        const QString stem(length - 9, QLatin1Char('m'));
        QStringList paths;
        for (const QString &which : {QStringLiteral("AAAAA"), QStringLiteral("BBBBB")}) {
            // Built under a short name: the database's journal beside a long one would not fit.
            const QString path = folder + QLatin1Char('/') + stem + which + QStringLiteral(".ahp");
            const QString built = QvTest::buildSampleModel(folder + QStringLiteral("/short.ahp"));
            setGoalIn(built, which);
            QVERIFY(QFile::rename(built, path));
            paths << path;
        }
        QCOMPARE_NE(ModelFiles::backupFileName(paths[0]), ModelFiles::backupFileName(paths[1]));
        for (const QString &path : std::as_const(paths)) {
            // Opened, changed and closed keeping the changes: the close writes the backup.
            const QvTest::WindowPtr window = QvTest::newWindow();
            frmMain &w = *window;
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            QvTest::loadInWindow(w, path);
            QV_VERIFY_PROMPTS(p);
            modelOf(&w)->mUserMadeChanges = true;
            QCOMPARE(WindowCalls::fcnSaveAndContinueOrRevert(w, true), 6);
            QVERIFY(QFileInfo::exists(ModelFiles::backupFileName(path)));
            modelOf(&w)->mAdoCn.reset();
        }
        // The first model is changed and saved, then restored from its backup.
        const QString shortName = folder + QStringLiteral("/short.ahp");
        QVERIFY(QFile::rename(paths[0], shortName));
        setGoalIn(shortName, QStringLiteral("Changed"));
        QVERIFY(QFile::rename(shortName, paths[0]));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            QvTest::loadInWindow(w, paths[0]);
            QV_VERIFY_PROMPTS(p);
        }
        m.mUserMadeChanges = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("This would restore the original file ("));
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model was restored from its backup"));
        m.mPromptAssumeOK = true;
        WindowCalls::munFileRestoreFromBackup(w);
        QV_VERIFY_PROMPTS(p);
        m.mAdoCn.reset();
        QCOMPARE(goalIn(paths[0]), QStringLiteral("AAAAA"));
        QCOMPARE(goalIn(paths[1]), QStringLiteral("BBBBB"));
        QVERIFY(QFileInfo::exists(ModelFiles::backupFileName(paths[1])));   // the other model's backup stays
    }

    // ---- closing the main window ----

    void closingTheWindow_data() {
        QTest::addColumn<QList<int>>("answers");   // the save question, then "Quit without Saving"
        QTest::addColumn<bool>("saved");            // an "After Save" point was taken
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("goal");          // the model file afterwards
        // Kept open, the change stays in the session's working copy: the file
        // holds the last save until a save publishes the change.
        QTest::newRow("cancel at the question") << QList<int>{Prompt::vbCancel} << true << false << "saved";
        QTest::newRow("no, then no") << QList<int>{Prompt::vbNo, Prompt::vbNo} << true << false << "saved";
        QTest::newRow("no, then yes: the last save") << QList<int>{Prompt::vbNo, Prompt::vbYes} << true << true << "saved";
        QTest::newRow("no, then yes: as opened") << QList<int>{Prompt::vbNo, Prompt::vbYes} << false << true << "Goal";
        QTest::newRow("yes keeps the changes") << QList<int>{Prompt::vbYes} << true << true << "changed";
    }
    void closingTheWindow() {
        QFETCH(QList<int>, answers);
        QFETCH(bool, saved);
        QFETCH(bool, closes);
        QFETCH(QString, goal);
        clearSettings();
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        const QString path = openNewModel(w, QStringLiteral("closing.ahp"));
        if (saved) {
            setGoal(w, QStringLiteral("saved"));
            m.subFileSave();   // the user's save, then its copy
            m.SaveAndMakeRevertBackup(QStringLiteral("After Save"));
        }
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        setGoal(w, QStringLiteral("changed"));
        m.mUserMadeChanges = true;
        const QString folder = m.fcnQVbackupFolder();
        QSignalSpy closed(widgetOf(&w), SIGNAL(frmMainActiveSessionClosed()));
        QvTest::Prompts p;
        p->expectMessage(answers.at(0), QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        if (answers.size() > 1) p->expectMessage(answers.at(1), kQuit);
        WindowCalls::mnuFileExit_Click(w);
        QV_VERIFY_PROMPTS(p);
        if (answers.size() > 1) {
            QCOMPARE(p->asked().at(1).title, QStringLiteral("Quit without Saving"));
            QCOMPARE(p->asked().at(1).style, int(Prompt::vbYesNo | Prompt::vbDefaultButton2));
        }
        QCOMPARE(WindowParts::fcnUnloaded(w), closes);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(goalIn(path), goal);
        QVERIFY(!m.mSaveQuietly);
        QVERIFY(!WindowCalls::mDontTurnPcoverOff(w));
        if (closes) {
            QVERIFY(!QFileInfo::exists(folder));
            QCOMPARE(m.mcBackups.Count(), 0);
            QVERIFY(m.mAppFilename.isEmpty());
            QCOMPARE(setting("MainWindow", "WindowState"), QStringLiteral("0"));
        } else {
            // Everything as it was: the window, its copies, the settings.
            QVERIFY(!m.mClosingWindow);
            QVERIFY(QFileInfo::exists(folder));
            QCOMPARE(m.mAppFilename, path);
            QCOMPARE(setting("MainWindow", "WindowState"), kUnset);
            QCOMPARE(QvTest::fileHash(path), hash);
            QCOMPARE(QvTest::sortedDump(path), dump);
            // No edit is lost: the session still holds the change.
            QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(),
                     QStringLiteral("changed"));
            QVERIFY(m.mUserMadeChanges);
            m.mAdoCn.reset();
            m.DeleteBackupFolder();
        }
    }

    void closingRefused_data() {
        QTest::addColumn<bool>("saving");
        QTest::newRow("a save runs") << true;
        QTest::newRow("the window switches views") << false;
    }
    void closingRefused() {
        QFETCH(bool, saving);
        clearSettings();
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openNewModel(w, QStringLiteral("refused.ahp"));
        m.mUserMadeChanges = true;
        (saving ? m.mSavingModel : WindowCalls::mWindowSwitchInProgress(w)) = true;
        QvTest::Prompts p;   // nothing is asked
        WindowCalls::mnuFileExit_Click(w);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowParts::fcnUnloaded(w));
        QVERIFY(!m.mClosingWindow);
        QCOMPARE(m.mcBackups.Count(), 1);
        QCOMPARE(setting("MainWindow", "WindowState"), kUnset);
        (saving ? m.mSavingModel : WindowCalls::mWindowSwitchInProgress(w)) = false;
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    void closingSettings_data() {
        QTest::addColumn<int>("state");       // Qt::WindowState
        QTest::addColumn<bool>("tree");
        QTest::addColumn<QString>("windowState");
        QTest::addColumn<bool>("placement");
        QTest::addColumn<bool>("rest");
        QTest::newRow("normal") << int(Qt::WindowNoState) << true << "0" << true << true;
        QTest::newRow("maximised: only the state") << int(Qt::WindowMaximized) << true << "2" << false << true;
        QTest::newRow("no tree: the rest is not written") << int(Qt::WindowNoState) << false << "0" << true << false;
    }
    void closingSettings() {
        QFETCH(int, state);
        QFETCH(bool, tree);
        QFETCH(QString, windowState);
        QFETCH(bool, placement);
        QFETCH(bool, rest);
        clearSettings();
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        WindowCalls::Initialize(w);   // the tree
        widgetOf(&w)->setWindowState(Qt::WindowStates(state));
        if (!tree) TreeViews::mtv(m) = nullptr;
        m.mLocation = QStringLiteral("/models/");
        m.mbLinkAltsInDataGrid = false;
        m.mShowTotals = true;
        auto *owned = new QDialog(widgetOf(&w));
        owned->show();
        QSignalSpy closed(widgetOf(&w), SIGNAL(frmMainActiveSessionClosed()));
        QvTest::Prompts p;   // no model: nothing is asked
        WindowCalls::mnuFileExit_Click(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(setting("MainWindow", "WindowState"), windowState);
        for (const char *key : {"WindowTop", "WindowLeft", "WindowWidth", "WindowHeight"})
            QCOMPARE(setting("MainWindow", key) != kUnset, placement);
        QCOMPARE(setting("Fonts", "TreeViewFontName") != kUnset, rest);
        QCOMPARE(setting("Option", "LinkAltsInDataGrid"), rest ? QStringLiteral("0") : kUnset);
        QCOMPARE(setting("Option", "ShowTotals"), rest ? QStringLiteral("-1") : kUnset);
        QCOMPARE(setting("Recent", "RemoteLocation"), rest ? QStringLiteral("/models/") : kUnset);
        QCOMPARE(setting("Option", "PromptToShowSensGraphs"), rest ? QStringLiteral("-1") : kUnset);
        // The windows that belong to it close with it, unless the writing was cut short.
        QCOMPARE(owned->isVisible(), !rest);
    }
};
} // namespace closing

// ---- declinedsave
// Changes the user declines to save reach no file, in the main window: each
// command of the window that asks "Save changes you made to ...?" (Exit and
// a host's commit among them) answered No leaves the model file byte for
// byte as the last save left it, or as another program or session changed it
// since (said once), and a Yes as another model opens, from File > Open or
// the recent models of the File menu, publishes the working copy (the rest:
// tst_declinedsave, on a model alone).
namespace declinedSave {

namespace {

QString storedGoal(const QString &path) { return QvTest::goalNameIn(path); }

// A successor renamed over the file, even of the same bytes, is a new inode.
ino_t inodeOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Another program of the same user commits a write into the file at path.
bool commitOutside(const QString &path, const QString &goal) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path, QStringLiteral("UPDATE NodeDefs SET NodeName = '%1' WHERE NID = 'N1'").arg(goal)});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const QString kChangedOutside = QStringLiteral("The model file has changed since this session last saved it: ");

void openFromDialog(frmMain &w, const QString &path) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::OpenFile, path);
    WindowCalls::mnuFileOpen_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
}

} // namespace

class Tests {
public:
    void cleanup() { QvTest::Prompts reset; }

    // command: what leaves the model; target: the file chosen in the
    // command's own dialog ("" cancels it, "-" when it has none).
    void noWritesNothingIntoTheModel_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::newRow("save as, dialog cancelled") << "saveas" << "";
        QTest::newRow("save as, a new file") << "saveas" << "Copy.ahp";
        QTest::newRow("close") << "close" << "-";
        QTest::newRow("open, dialog cancelled") << "open" << "";
        QTest::newRow("new, dialog cancelled") << "new" << "";
        QTest::newRow("exit") << "exit" << "-";
    }
    void noWritesNothingIntoTheModel() {
        QFETCH(QString, command);
        QFETCH(QString, target);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-") + command + (target.isEmpty() ? "-c" : ""));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString copy = target.isEmpty() || target == QLatin1String("-") ? QString() : dir + QLatin1Char('/') + target;
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QString goal = storedGoal(path);
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);

        QvTest::renameGoal(w, QStringLiteral("Renamed"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        if (command == QLatin1String("saveas")) {
            p->expectFile(Prompt::Kind::SaveFile, copy);
            WindowCalls::mnuFileSaveAs_Click(w);
        } else if (command == QLatin1String("close")) {
            WindowCalls::mnuFileClose_Click(w);
        } else if (command == QLatin1String("open")) {
            p->expectFile(Prompt::Kind::OpenFile, QString());
            WindowCalls::mnuFileOpen_Click(w, 1);
        } else if (command == QLatin1String("new")) {
            p->expectFile(Prompt::Kind::SaveFile, QString());
            WindowCalls::mnuFileNew_Click(w);
        } else {
            p->expectMessage(Prompt::vbYes, QStringLiteral("Are you sure you want to quit without saving?"));
            WindowCalls::mnuFileExit_Click(w);
        }
        QV_VERIFY_PROMPTS(p);

        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        QCOMPARE(storedGoal(path), goal);
        if (command == QLatin1String("saveas")) {
            if (copy.isEmpty()) {
                // Nothing happened: the session keeps its changes, unsaved, on the old file.
                QCOMPARE(m.mAppFilename, path);
                QVERIFY(m.mEditsNotInWorkingCopy);
                QVERIFY(m.mUserMadeChanges);
                QCOMPARE(m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Renamed"));
                // A later save writes them where the session is.
                WindowParts::mnuFileSave_Click(w);
                QCOMPARE(storedGoal(path), QStringLiteral("Renamed"));
            } else {
                // The declined changes went into the new file only, which the session now has open.
                QCOMPARE(storedGoal(copy), QStringLiteral("Renamed"));
                QCOMPARE(m.mAppFilename, copy);
                QVERIFY(!m.mEditsNotInWorkingCopy);
            }
        }
        if (m.mAdoCn) m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    // Another program's change of the model file made while the session has
    // edits stays through every way of leaving the model without them; the
    // user is told once. command: how the model is left; outside: the
    // change (a commit of another program, another model renamed over the
    // name, a write through a second name of the file).
    void anOutsideChangeStays_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("outside");
        for (const char *outside : {"commit", "replaced", "hard link"})
            for (const char *command : {"close no", "exit no", "open another no", "close yes refused", "host close no"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(command), QLatin1String(outside))))
                    << QString::fromLatin1(command) << QString::fromLatin1(outside);
    }
    void anOutsideChangeStays() {
        QFETCH(QString, command);
        QFETCH(QString, outside);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-outside"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString link = dir + QStringLiteral("/second name.ahp");
        if (outside == QLatin1String("hard link")) QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
        const QString another = QvTest::ModelFile::create(dir + QStringLiteral("/another.ahp"));

        std::unique_ptr<Application> app;
        SessionPtr session;
        QvTest::WindowPtr window;
        frmMain *shown = nullptr;
        if (command.startsWith(QLatin1String("host"))) {
            app = std::make_unique<Application>();
            session = QvTest::openAsFacilitator(*app, path);
            QVERIFY(session && !session->ModelName().isEmpty());
            shown = session->FormMain();
        } else {
            window = QvTest::newWindow();
            shown = window.get();
            openFromDialog(*shown, path);
        }
        frmMain &w = *shown;
        ModelContext &m = *modelOf(&w);
        // The user's last save, of which the session keeps a revert copy.
        QvTest::renameGoal(w, QStringLiteral("Saved here"));
        WindowParts::mnuFileSave_Click(w);
        QCOMPARE(storedGoal(path), QStringLiteral("Saved here"));
        QvTest::renameGoal(w, QStringLiteral("Renamed, never saved"));
        m.mUserMadeChanges = true;

        QString outsideGoal = QStringLiteral("Written outside");
        if (outside == QLatin1String("commit")) {
            QVERIFY(commitOutside(path, outsideGoal));
        } else if (outside == QLatin1String("hard link")) {
            QVERIFY(commitOutside(link, outsideGoal));
        } else {
            const QString replacement = QvTest::ModelFile::create(dir + QStringLiteral("/replacement.ahp"));
            QVERIFY(commitOutside(replacement, outsideGoal));
            QVERIFY(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()) == 0);
        }
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        QCOMPARE(storedGoal(path), outsideGoal);

        QvTest::Prompts p;
        const QString asked = QStringLiteral("Save changes you made to ") + path + QStringLiteral("?");
        if (command == QLatin1String("close yes refused")) {
            p->expectMessage(Prompt::vbYes, asked);
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model was not saved: the model file has changed since this session read it"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("could not be saved.\n\nLeave the model without them?"));
            WindowCalls::mnuFileClose_Click(w);
        } else {
            p->expectMessage(Prompt::vbNo, asked);
            if (command == QLatin1String("exit no"))
                p->expectMessage(Prompt::vbYes, QStringLiteral("Are you sure you want to quit without saving?"));
            p->expectMessage(Prompt::vbOK, kChangedOutside);
            if (command == QLatin1String("close no")) {
                WindowCalls::mnuFileClose_Click(w);
            } else if (command == QLatin1String("exit no")) {
                WindowCalls::mnuFileExit_Click(w);
            } else if (command == QLatin1String("open another no")) {
                p->expectFile(Prompt::Kind::OpenFile, another);
                WindowCalls::mnuFileOpen_Click(w, 1);
            } else {
                QVERIFY(app->subCommitSessions(true));
            }
        }
        QV_VERIFY_PROMPTS(p);

        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        QCOMPARE(storedGoal(path), outsideGoal);
        if (outside == QLatin1String("hard link")) {
            QCOMPARE(inodeOf(link), inodeOf(path));
            QCOMPARE(QvTest::fileHash(link), hash);
        }
        if (command == QLatin1String("open another no")) QCOMPARE(m.mAppFilename, another);
        if (command.startsWith(QLatin1String("host"))) {
            // The session ends with the program, its changes given up.
            QVERIFY(!SavedState::hasUnsavedWork(m));
            app->EndSession(session);
            QCOMPARE(QvTest::fileHash(path), hash);
        }
    }

    // The question of a command that opens another model, answered Yes,
    // saves what the working copy holds of the session's (a command's rows,
    // with nothing in memory) into the model file before the other model
    // opens: no refusal without a cause.
    void yesWhileOpeningAnotherPublishesTheWorkingCopy_data() {
        QTest::addColumn<bool>("recent");
        QTest::newRow("File > Open") << false;
        QTest::newRow("a recent model") << true;
    }
    void yesWhileOpeningAnotherPublishesTheWorkingCopy() {
        QFETCH(bool, recent);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-yesatopen"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString another = QvTest::ModelFile::create(dir + QStringLiteral("/another.ahp"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', 'written by a command', 1)"));
        QVERIFY(!m.mEditsNotInWorkingCopy && SavedState::hasUnsavedWork(m));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        if (recent) {
            WindowCalls::UpdateFileList(w, another);
            WindowCalls::mnuFileMRU_Click(w, 1);
        } else {
            p->expectFile(Prompt::Kind::OpenFile, another);
            WindowCalls::mnuFileOpen_Click(w, 1);
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QvTest::sortedDump(path).contains(QStringLiteral("written by a command")));
        QCOMPARE(m.mAppFilename, another);
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

};
} // namespace declinedSave

// ---- filecommands
// The File commands of the window: an older model's conversion, and the
// round trip through the recent models of the File menu.
namespace fileCommands {

namespace {

QString folder(const QString &name) {
    const QString dir = QvTest::tempPath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QString model(const QString &dir, const QString &name) { return QvTest::ModelFile::create(QDir(dir).filePath(name)); }

// Opens path through the File > Open dialog of w; no other prompt is expected.
void openFromDialog(frmMain &w, const QString &path) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::OpenFile, path);
    WindowCalls::mnuFileOpen_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
}

// A model file in a test folder of its own, opened in a window of its own
// through the open command's file dialog.
struct OpenedModel {
    QString dir, path;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    OpenedModel(const QString &folderName, const QString &file) : dir(folder(folderName)), path(model(dir, file)) {
        openFromDialog(w, path);
    }
};

// A change to the goal's name, in memory, as an edit makes it.
void renameGoal(frmMain &w, const QString &name) {
    QvTest::renameGoal(w, name);
    modelOf(&w)->mUserMadeChanges = true;
}

bool blank(frmMain &w) {
    const ModelContext &m = *modelOf(&w);
    return m.mAppFilename.isEmpty() && !m.mAdoCn && TreeViews::mtv(m)->NodeCount() == 0 && m.mcBackups.Count() == 0;
}

} // namespace

class Tests {
public:
    // Without its converter an older model is not converted, and its folder
    // is left as it was.
    void olderFormatNeedsItsConverter() {
        OpenedModel opened(QStringLiteral("qv1"), QStringLiteral("Stay.ahp"));
        auto &[dir, path, window, w] = opened;
        Registry::subSaveSetting(QStringLiteral("Conversion"), QStringLiteral("Converter"), dir + QStringLiteral("/no-such-converter"));
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, dir + QStringLiteral("/Old.QV1"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("File will be converted from QV 9.5 format."));
        p->expectMessage(Prompt::vbOK, QStringLiteral("the convertion utility '%1/no-such-converter' is not installed").arg(dir));
        const QStringList before = QDir(dir).entryList(QDir::Files);
        WindowCalls::mnuFileOpen_Click(w, 1);
        Registry::subSaveSetting(QStringLiteral("Conversion"), QStringLiteral("Converter"), QString());
        QV_VERIFY_PROMPTS(p);
        QVERIFY(modelOf(&w)->mAppFilename.isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::Files), before);
    }

    void editsSurviveSaveCloseAndReopen() {
        OpenedModel opened(QStringLiteral("roundtrip"), QStringLiteral("Trip.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = *modelOf(&w);
        renameGoal(w, QStringLiteral("Where to build"));
        QvTest::Prompts p;
        WindowParts::mnuFileSave_Click(w);
        WindowCalls::mnuFileClose_Click(w);   // saved: no question
        QV_VERIFY_PROMPTS(p);
        QVERIFY(blank(w));
        WindowCalls::mnuFileMRU_Click(w, 1);     // the recent list names it first
        QCOMPARE(m.mAppFilename, path);
        QCOMPARE(LoadTree::FirstNode(*TreeViews::mtv(m)).Text().startsWith(QStringLiteral("Where to build")), true);
        QCOMPARE(m.mcNodeDefs.Item(LoadTree::FirstNode(*TreeViews::mtv(m)).Key()).NodeName, QStringLiteral("Where to build"));
    }
};
} // namespace fileCommands

// ---- filecopies
// The copies of whole model files that need the window: Save As onto the
// model another session's window holds, and the server-model commands, whose
// dialogs are the window's (the rest is tst_filecopies, on a model alone).
namespace fileCopies {

namespace {

using QvTest::fileHash;

using QvTest::freshFolder;

// A new model file opened in w the way the open command opens one.
void openModel(frmMain &w, const QString &path) {
    QvTest::loadInWindow(w, path);
    if (!modelOf(&w)->mAdoCn || !modelOf(&w)->mAdoCn->isOpen()) qFatal("the model did not open: %s", qPrintable(path));
}

} // namespace

class Tests {
public:
    void cleanup() { QvTest::Prompts reset; }

    // Another session of the same program counts even while its connection is closed.
    void saveAsOntoAnotherSessionsModelIsRefused() {
        const QString dir = freshFolder(QStringLiteral("saveas-session"));
        const QString mine = QvTest::ModelFile::create(dir + QStringLiteral("/Mine.ahp"));
        const QString theirs = QvTest::ModelFile::create(dir + QStringLiteral("/Theirs.ahp"));
        Application app;
        SessionPtr a = app.CreateSession(), b = app.CreateSession();
        a->setInvisible(true);
        b->setInvisible(true);
        app.OpenSessionWithExistingModel(a, mine);
        app.OpenSessionWithExistingModel(b, theirs);
        QVERIFY(a && b);
        modelOf(b->FormMain())->mAdoCn.reset();
        QVERIFY(!db::FileLock::othersHold(theirs));
        const QByteArray before = fileHash(theirs);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/./Theirs.ahp"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("open in another session or program"));
        WindowCalls::mnuFileSaveAs_Click(*a->FormMain());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(fileHash(theirs), before);
        QCOMPARE(modelOf(a->FormMain())->mAppFilename, mine);
        modelOf(a->FormMain())->DeleteBackupFolder();
        modelOf(b->FormMain())->DeleteBackupFolder();
    }

    // ---- server models ----------------------------------------------------------------

    void serverModelsAreNotAvailable_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // A model file is not copied from a server.
        const QString notServer = QStringLiteral("Save As is not available for a model behind a remote data service.");
        // These two show their dialog now; cancelled, it changes nothing.
        QTest::newRow("new SQL Server model") << "new" << "frmCreateSQLDB";
        QTest::newRow("convert to SQL Server") << "convert" << "frmConvert2SQL";
        QTest::newRow("copy from SQL Server") << "copy" << notServer;
        QTest::newRow("Save As of a SQL Server model") << "saveas" << notServer;
    }
    void serverModelsAreNotAvailable() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        const QString dir = freshFolder(QStringLiteral("server"));
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Local.ahp"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openModel(w, model);
        QvTest::Prompts p;
        if (message.startsWith(QLatin1String("frm"))) p->expectDialog(message, false);
        else p->expectMessage(Prompt::vbOK, message);
        bool errCode = false;
        QString copyTo = dir + QStringLiteral("/Copy.ahp");
        if (command == QLatin1String("new")) WindowCalls::mnuFileNewSQLModel(w);
        if (command == QLatin1String("convert")) WindowCalls::mnuFileConvert(w);
        if (command == QLatin1String("copy")) WindowCalls::subCopyModelfromSQL(w, false, m.mAppFilename, copyTo, errCode);
        if (command == QLatin1String("saveas")) {
            m.mModelDataType = 3;
            WindowCalls::mnuFileSaveAs_Click(w);
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(errCode, command == QLatin1String("copy"));
        QCOMPARE(m.mAppFilename, model);
        QCOMPARE(m.mDbSource, 1);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(!QFileInfo::exists(copyTo));
        m.DeleteBackupFolder();
    }

};
} // namespace fileCopies

// ---- load
// Opening a model file into the main window: what a failed load leaves in
// the window (blank, no cover), the login's status line, the next model in
// the same window, a hosting program's window, and the document pane.
namespace load {

using namespace tests_load::load_models;
using QvTest::sortedDump;

namespace {

// A window left blank: nothing of a model in it and no load in progress.
void verifyBlank(frmMain &w) {
    ModelContext &m = *modelOf(&w);
    QCOMPARE(m.mcNodeDefs.Count(), 0);
    QCOMPARE(m.mcNodeinfo.Count(), 0);
    QCOMPARE(m.mcAltsGlobal.Count(), 0);
    QCOMPARE(m.mcAltsActive.Count(), 0);
    QCOMPARE(m.mcLLcritFormulas.Count(), 0);
    QCOMPARE(m.mcIntensities.Count(), 0);
    QCOMPARE(m.mcProperties.Count(), 0);
    QVERIFY(TreeViews::mtv(m));
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 0);
    QVERIFY(!m.mAdoCn);
    QVERIFY(!m.mInsubFileLoad);
    QVERIFY(!m.mOpeningModel);
    QVERIFY(WindowParts::pCover(w)->isHidden());
}

} // namespace

class Tests {
public:
    void blankDefaultModel();
    void damagedFileIsSaidOnceAndLeftAsItIs_data();
    void damagedFileIsSaidOnceAndLeftAsItIs();
    void damagedIndexIsSaidAndLeftAsItIs_data();
    void damagedIndexIsSaidAndLeftAsItIs();
    void failedLoadLeavesBlankWindow_data();
    void failedLoadLeavesBlankWindow();
    void layoutVersions_data();
    void layoutVersions();
    void login_data();
    void login();
    void triggersOfTheFileAreDroppedOnOpen_data();
    void triggersOfTheFileAreDroppedOnOpen();
    void loginSaysWhatToType_data();
    void loginSaysWhatToType();
    void largeTextsDoNotStopTheOpen_data();
    void largeTextsDoNotStopTheOpen();
    void hostileSchemaObjects_data();
    void hostileSchemaObjects();
    void nextModelAsksWhoOpensIt_data();
    void nextModelAsksWhoOpensIt();
};

void Tests::blankDefaultModel() {
    const QString path = makeModel(QStringLiteral("default"));
    const QByteArray before = fileHash(path);
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(LoadTree::FirstNode(*TreeViews::mtv(m)).Text(), QStringLiteral("Goal"));
    QCOMPARE(m.mcNodeDefs.Count(), 1);
    QCOMPARE(m.mcNodeinfo.Item("N1").Lpriority, 1.0);
    QCOMPARE(m.mVersion, QStringLiteral("3.01"));
    QCOMPARE(m.mNextNodeID, 2);
    QCOMPARE(m.mPID, 0.0f);
    QVERIFY(m.mFacilitator);
    QVERIFY(!m.mOpeningModel);
    QVERIFY(!m.mInsubFileLoad);
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(WindowParts::pCover(w)->isHidden());
    QCOMPARE(m.mWasSelected, QStringLiteral("N1"));
    QCOMPARE(m.mcProperties.Count(), 27);
    QCOMPARE(m.mposAlts, qint16(3));
    QCOMPARE(m.mposUDCol, qint16(5));
    QCOMPARE(m.mSynIdeal, qint16(-1));
    QCOMPARE(m.mPeopleActive, QStringLiteral("Select * from People order by PID"));
    QCOMPARE(m.mcBackups.Count(), 1);
    QCOMPARE(m.mcBackups.Item(1).Description, QStringLiteral("ORIGINAL"));
    m.mAdoCn->Close();
    QCOMPARE(fileHash(path), before);
}

// The check of the file's pages runs while the model is read; the open
// waits for it before it first writes. Whether the damage stops a read or
// lies where the reading passes over it quietly, the user is told once that
// the file is damaged, the window stays blank and the file as it was.
void Tests::damagedFileIsSaidOnceAndLeftAsItIs_data() {
    QTest::addColumn<double>("from");   // where the damage starts, as a part of the file
    QTest::newRow("every page after the first") << 0.0;
    QTest::newRow("the data's pages, read last") << 0.6;
}

void Tests::damagedFileIsSaidOnceAndLeftAsItIs() {
    QFETCH(double, from);
    const QString path = makeModel(QStringLiteral("damaged"), [](db::Connection &cn) {
        richModel(cn);
        // The data go in last, so that their pages end the file.
        db::Transaction tr(cn);
        for (int a = 2; a <= 400; ++a)
            for (int k = 0; k < 10; ++k)
                cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, ?, ?, '1', ?)"),
                           {QStringLiteral("A%1").arg(a), QStringLiteral("N%1").arg(100 + k), QString(60, QLatin1Char('x'))});
        tr.commit();
    });
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        const qint64 first = std::max<qint64>(1, qint64(double(pages) * from));
        QVERIFY(pages - first > 4);
        f.seek(first * 4096);
        f.write(QByteArray(int((pages - first) * 4096), '\x5a'));
    }
    const QByteArray before = fileHash(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral(" is damaged and cannot be "));
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 1);
    }
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mcBackups.Count(), 0);
    widgetOf(&w)->close();
    QCOMPARE(fileHash(path), before);
}

// What a check of the pages alone passes over: an index whose entries no
// longer match its table's rows. A save would carry it into the published
// file; the open says which file is damaged and how, and leaves it as it was.
void Tests::damagedIndexIsSaidAndLeftAsItIs_data() {
    QTest::addColumn<bool>("cut");   // the file's last byte cut off, else a byte of an index key changed
    QTest::newRow("an index key changed") << false;
    QTest::newRow("the last byte cut") << true;
}

void Tests::damagedIndexIsSaidAndLeftAsItIs() {
    QFETCH(bool, cut);
    QString path = makeModel(QStringLiteral("index"), richModel);
    {
        // Compacted, the file ends in the index of the last table with rows,
        // whose first entry takes the page's last bytes: its key, then the
        // row's number.
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("VACUUM"));
        cn.Close();
    }
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qint64 pageSize = 4096;
        QCOMPARE(bytes.size() % pageSize, 0);
        const qint64 last = bytes.size() - pageSize;
        QCOMPARE(int(bytes[last]), 0x0a);   // an index's leaf
        if (cut) bytes.chop(1);
        else bytes[bytes.size() - 2] = char(bytes[bytes.size() - 2] ^ 1);   // the key's last character
        QVERIFY(f.resize(0) && f.write(bytes) == bytes.size());
    }
    QString finding;
    {
        // The damage the page check alone does not see.
        const QString copy = QvTest::tempPath(QStringLiteral("index-copy.ahp"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        db::Connection cn(db::Connection::fileConnectionString(copy) + QStringLiteral(";Mode=Read"));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        finding = cn.Scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        QVERIFY2(finding.contains(QStringLiteral(" index ")), qPrintable(finding));
    }
    const QByteArray before = fileHash(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model file is damaged and cannot be opened: ") + path);
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 1);
        // The full check's finding names the index; the open says it of the same one.
        const QString index = QStringLiteral("index ") + finding.section(QLatin1Char(' '), -1);
        QVERIFY2(p->asked().first().text.section(QLatin1Char('\n'), 1).contains(index), qPrintable(p->asked().first().text));
    }
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mcBackups.Count(), 0);
    widgetOf(&w)->close();
    QCOMPARE(fileHash(path), before);
}

void Tests::failedLoadLeavesBlankWindow_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("told");
    QTest::newRow("node before its parent")
        << "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
           "VALUES (0, 'N5', 'early', 'N6', 0, 0, 0), (5, 'N6', 'late', 'N1', 0, 0, 0)"
        << "NodeDefs";
    QTest::newRow("required setting missing")
        << "DELETE FROM MProperties WHERE PropertyName = 'posAlts'" << "posAlts";
    QTest::newRow("setting not a number")
        << "UPDATE MProperties SET PValue = 'many' WHERE PropertyName = 'NextAltID'" << "NextAltID";
    QTest::newRow("user column without definition")
        << "INSERT INTO UDColsDefs (UID, UDColName) VALUES ('U4', 'x')" << "U4";
    QTest::newRow("table missing") << "DROP TABLE AltsActive" << "AltsActive";
    QTest::newRow("no facilitator") << "DELETE FROM People" << "People";
    QTest::newRow("participant number beyond a Long")
        << "INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (4611686018427387904, 'Huge', 0, -1)"
        << "4611686018427387904, which is no participant number";
    QTest::newRow("participant number not whole")
        << "INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (2.5, 'Half', 0, -1)"
        << "2.5, which is no participant number";
    QTest::newRow("trash node twice")
        << "INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
           "VALUES ('N1', 'again', 'T1', 0, 0, 0)"
        << "TrashNodeDefs";
    QTest::newRow("participant rows")
        << "DROP TABLE Judgments; CREATE TABLE Judgments (PID INT, WRT TEXT, N1 TEXT, N2 TEXT, J REAL, Note TEXT);"
           "INSERT INTO Judgments VALUES (0, 'N1', 'N2', 'N3', NULL, '')"
        << "Null";
    // A judgment is a number above 0, or 0 where it is missing.
    QTest::newRow("judgment below 0")
        << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', -3)"
        << "The judgment of N2 against N3 under N1 is -3, which is no judgment";
    QTest::newRow("judgment infinite")
        << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 9e999)"
        << "The judgment of N2 against N3 under N1 is inf, which is no judgment";
    QTest::newRow("judgment not a number") << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 'high')"
                                           << "Type mismatch";
}

void Tests::failedLoadLeavesBlankWindow() {
    QFETCH(QString, sql);
    QFETCH(QString, told);
    const QString path = makeModel(QStringLiteral("broken"), [&](db::Connection &cn) {
        for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) cn.Execute(s);
    });
    const QByteArray before = fileHash(path);
    const qint64 logged = logSize();
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, told);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    verifyBlank(w);
    QVERIFY(modelOf(&w)->mAppFilename.isEmpty());
    QCOMPARE(fileHash(path), before);
    // What the user was told is in the log too, in one line naming the model.
    const QStringList lines = logLinesSince(logged);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(told) && lines[0].endsWith(QStringLiteral(" with model broken.ahp")), qPrintable(lines[0]));
}

void Tests::layoutVersions_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("keepsName");
    QTest::addColumn<int>("button");
    QTest::newRow("newer") << "3.02" << "later version" << true << int(Prompt::vbOK);
    QTest::newRow("older, upgrade declined") << "2.5" << "Translate this file" << false << int(Prompt::vbCancel);
    QTest::newRow("not a number, upgrade declined") << "abc" << "Translate this file" << false << int(Prompt::vbCancel);
}

void Tests::layoutVersions() {
    QFETCH(QString, version);
    QFETCH(QString, told);
    QFETCH(bool, keepsName);
    QFETCH(int, button);
    const QString path = makeModel(QStringLiteral("version"), [&](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET Version = ?"), {version});
    });
    const QByteArray before = fileHash(path);
    const qint64 logged = logSize();
    QvTest::Prompts p;
    p->expectMessage(button, told);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mAppFilename.isEmpty(), !keepsName);
    QCOMPARE(fileHash(path), before);
    const QStringList lines = logLinesSince(logged);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QStringLiteral("layout ") + version) && lines[0].endsWith(QStringLiteral(" with model version.ahp")),
             qPrintable(lines[0]));
}

void Tests::login_data() {
    QTest::addColumn<QString>("facilitatorPassword");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<int>("openOption");
    QTest::addColumn<QStringList>("answers");   // "name:x", "pw:x", "cancel", "msg:<button>[:<text>]"
    QTest::addColumn<float>("pid");             // -1: the load ended blank
    QTest::addColumn<float>("viewPid");

    QTest::newRow("name in capitals") << "" << true << 0 << QStringList{"name:BOB", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("number chooses participant") << "" << true << 0 << QStringList{"name:2", "pw:Secret"} << 2.0f << 2.0f;
    QTest::newRow("wrong password asked again")
        << "" << true << 0 << QStringList{"name:bob", "pw:nope", "msg:1:The password is not correct. Try again.", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("participant password cancelled") << "" << true << 0 << QStringList{"name:bob", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("empty name opens the combined participant, saying so")
        << "" << true << 0 << QStringList{"name:", "msg:1:combined participant"} << 0.0f << 1.0f;
    QTest::newRow("no combined row: facilitator, saying so")
        << "" << false << 0 << QStringList{"name:", "msg:1:opens for the facilitator"} << 0.0f << 0.0f;
    QTest::newRow("empty name asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:", "pw:boss", "msg:1:combined participant"} << 0.0f << 1.0f;
    QTest::newRow("a number with letters is a name, not a number")
        << "" << true << 0 << QStringList{"name:2abc", "msg:7:Try Again"} << -1.0f << -1.0f;
    QTest::newRow("a number with a blank is a name") << "" << true << 0 << QStringList{"name: 2", "msg:7"} << -1.0f << -1.0f;
    QTest::newRow("1 asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:1", "pw:Boss"} << 1.0f << 1.0f;
    QTest::newRow("Combined asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:combined", "pw:nope", "msg:1:The password is not correct", "pw:BOSS"} << 1.0f << 1.0f;
    QTest::newRow("Combined refused without the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:Combined", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("1 opens at once when the facilitator has no password") << "" << true << 0 << QStringList{"name:1"} << 1.0f << 1.0f;
    QTest::newRow("facilitator password")
        << "boss" << true << 0 << QStringList{"name:0", "pw:bad", "msg:1:The password is not correct", "pw:BOSS"} << 0.0f << 0.0f;
    QTest::newRow("facilitator password cancelled") << "boss" << true << 0 << QStringList{"name:0", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("name prompt cancelled") << "" << true << 0 << QStringList{"cancel"} << -1.0f << -1.0f;
    QTest::newRow("unknown name, try again")
        << "" << true << 0 << QStringList{"name:zed", "msg:6", "name:bob", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("unknown name, give up") << "" << true << 0 << QStringList{"name:zed", "msg:7"} << -1.0f << -1.0f;
    QTest::newRow("unknown name, closed model") << "" << true << 3 << QStringList{"name:zed", "msg:1"} << -1.0f << -1.0f;
}

void Tests::login() {
    QFETCH(QString, facilitatorPassword);
    QFETCH(bool, combined);
    QFETCH(int, openOption);
    QFETCH(QStringList, answers);
    QFETCH(float, pid);
    QFETCH(float, viewPid);
    const QString path = makeModel(QStringLiteral("login"), [&](db::Connection &cn) {
        if (!facilitatorPassword.isEmpty())
            cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 0"),
                       {Globals::fcnScramblePassword(facilitatorPassword)});
        if (combined) addPerson(cn, 1, QStringLiteral("Combined"));
        addPerson(cn, 2, QStringLiteral("bob"), QStringLiteral("secret"));
        setProp(cn, "NextPersonID", "3");
        setProp(cn, "OpenOption", QString::number(openOption));
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority) "
                                  "VALUES (1, 'N1', 0, 0, 0, 0, 1), (2, 'N1', 0, -1, 0, 0, 1)"));
    });
    QvTest::Prompts p;
    for (const QString &a : answers) {
        if (a.startsWith(QLatin1String("name:")) || a.startsWith(QLatin1String("pw:")))
            p->expectInput(a.section(QLatin1Char(':'), 1));
        else if (a == QLatin1String("cancel"))
            p->expectInputCancel();
        else
            p->expectMessage(a.section(QLatin1Char(':'), 1, 1).toInt(), a.section(QLatin1Char(':'), 2));
    }
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    if (pid < 0) {
        verifyBlank(w);
        return;
    }
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(m.mPID, viewPid);
    QCOMPARE(m.mFacilitator, pid == 0.0f);
    // The rows shown are the participant's.
    QCOMPARE(m.mcNodeinfo.Item("N1").Assessed, viewPid == 2.0f);
}

// Who opened one model is not who opens the next one in the same window:
// opened from the recent list or the Open dialog it asks for the name, as a
// window started on it does.
void Tests::nextModelAsksWhoOpensIt_data() {
    QTest::addColumn<QStringList>("first");   // the first model's answers
    QTest::newRow("after the facilitator") << QStringList{"0"};
    QTest::newRow("after a participant") << QStringList{"bob", "secret"};
}

void Tests::nextModelAsksWhoOpensIt() {
    QFETCH(QStringList, first);
    auto withPeople = [](db::Connection &cn) {
        addPerson(cn, 1, QStringLiteral("Combined"));
        addPerson(cn, 2, QStringLiteral("bob"), QStringLiteral("secret"));
        setProp(cn, "NextPersonID", "3");
    };
    const QString a = makeModel(QStringLiteral("first-of-two"), withPeople);
    const QString b = makeModel(QStringLiteral("second-of-two"), withPeople);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        for (const QString &answer : first) p->expectInput(answer);
        QvTest::loadInWindow(w, a);
        QV_VERIFY_PROMPTS(p);
    }
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("bob"), QStringLiteral("Enter name"));
    p->expectInput(QStringLiteral("secret"), QStringLiteral("Enter Password"));
    WindowCalls::UpdateFileList(w, b);
    WindowCalls::mnuFileMRU_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(m.mAppFilename, b);
    QCOMPARE(m.mPID, 2.0f);
    QVERIFY(!m.mFacilitator);
    m.mAdoCn.reset();
}

// A model file that carries its own triggers (made outside the program) loses
// them as it is opened, with a message, so none runs inside a save: here one
// that deleted the facilitator's judgments whenever a node was written. The
// message comes once, in the window and when a hosting program opens the
// model (whose open sets the connection up more than once).
void Tests::triggersOfTheFileAreDroppedOnOpen_data() {
    QTest::addColumn<bool>("host");
    QTest::newRow("in a window") << false;
    QTest::newRow("by a hosting program") << true;
}

void Tests::triggersOfTheFileAreDroppedOnOpen() {
    QFETCH(bool, host);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(host ? QStringLiteral("hostile-host") : QStringLiteral("hostile")) +
                                                  QStringLiteral("/Sample.ahp"));
    int judgments = 0;
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt();
        for (const char *when : {"INSERT", "UPDATE"})
            cn.Execute(QStringLiteral("CREATE TRIGGER \"wipe %1\" AFTER %1 ON NodeDefs BEGIN DELETE FROM Judgments WHERE PID = 0; END")
                           .arg(QLatin1String(when)));
    }
    QVERIFY(judgments > 0);
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, QStringLiteral("held SQL objects (trigger wipe INSERT, trigger wipe UPDATE)"));
    Application app;
    SessionPtr session;
    QvTest::WindowPtr window;
    if (host) {
        session = app.CreateSession();
        session->setInvisible(true);
        app.OpenSessionWithExistingModel(session, path);
        QVERIFY(session);
    } else {
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        window = QvTest::newWindow();
        QvTest::loadInWindow(*window, path);
    }
    frmMain &w = host ? *session->FormMain() : *window;
    ModelContext &m = *modelOf(&w);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
    // They went from the session's copy; the file loses them with the next save.
    QVERIFY2(p->asked().first().text.contains(QStringLiteral("the model file still holds them until the model is saved")),
             qPrintable(p->asked().first().text));
    {
        db::Connection file(db::Connection::fileConnectionString(path));
        file.setHoldsLock(false);
        file.Open();
        QCOMPARE(file.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 2);
    }
    QvTest::renameGoal(w, QStringLiteral("Renamed"));
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt(), judgments);
    m.mAdoCn.reset();
}

// The sample's login asks for a name and says what to type: an empty name
// opens the model as its facilitator. Cancel there leaves the window empty,
// with a line saying that the model was not opened and why.
void Tests::loginSaysWhatToType_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("an empty name") << false;
    QTest::newRow("Cancel") << true;
}

void Tests::loginSaysWhatToType() {
    QFETCH(bool, cancel);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("login")) + QStringLiteral("/Sample.ahp"));
    QvTest::Prompts p;
    if (cancel) {
        p->expectInputCancel(QStringLiteral("Enter name"));
    } else {
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered: the model opens for the facilitator"));
    }
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    const QString asked = p->asked().value(0).text;
    QVERIFY2(asked.contains(QStringLiteral("the facilitator enters his or her name or 0, or leaves the box empty"),
                            Qt::CaseInsensitive),
             qPrintable(asked));
    const auto *status = widgetOf(&w)->findChild<QLabel *>(QStringLiteral("vsELStatusBar"));
    QVERIFY(status);
    if (cancel) {
        QVERIFY(!m.mAdoCn || !m.mAdoCn->isOpen());
        QVERIFY2(status->text().contains(QStringLiteral("The model Sample.ahp was not opened: its login was cancelled")),
                 qPrintable(status->text()));
    } else {
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(m.mFacilitator);
        QVERIFY(!status->text().contains(QStringLiteral("not opened")));
        m.mAdoCn.reset();
    }
}

// Documents and notes far larger than any real one, on the goal the open
// shows: the load keeps the notes' stored text and parses none, the pane
// shows a line saying what the goal's document holds too much of instead of
// building it, and the stored texts stay as they were.
void Tests::largeTextsDoNotStopTheOpen_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("reason");
    const QString head = QStringLiteral("{\\rtf1\\ansi ");
    QTest::newRow("a million paragraphs") << head + QStringLiteral("\\par ").repeated(1000000) + "}" << "more than 20,000 paragraphs";
    QTest::newRow("one paragraph of 8 MB") << head + QString(8 * 1024 * 1024, 'w') + "}" << "more than 1,000,000 characters";
    QTest::newRow("plain text of 100,000 lines") << QStringLiteral("line\n").repeated(100000) << "more than 20,000 paragraphs";
    QTest::newRow("five million nested groups") << head + QString(5000000, '{') + QString(5000000, '}') + "}"
                                                << "more than 1,000 groups nested in one another";
    QTest::newRow("five million groups") << head + QStringLiteral("{}").repeated(5000000) + "}" << "more than 2,000,000 groups";
}

void Tests::largeTextsDoNotStopTheOpen() {
    QFETCH(QString, document);
    QFETCH(QString, reason);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("largetexts")) + QStringLiteral("/Sample.ahp"));
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("DELETE FROM Documents"));
        cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES ('N1', ?)"), {document});
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE NID = 'N1'"), {document});
    }
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QTextEdit *pane = WindowCalls::rtTVDoc(w);
    QCOMPARE(pane->document()->blockCount(), 1);
    QVERIFY2(pane->toPlainText().contains(QStringLiteral("too large to show here: it holds ") + reason),
             qPrintable(pane->toPlainText().left(200)));
    QCOMPARE(RichText::write(*pane->document()), document);
    QCOMPARE(m.mcNodeinfo.Item(QStringLiteral("N1")).Note, document);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = 'N1'")).toString(), document);
    m.mAdoCn.reset();
}

// Schema objects a model never holds, whatever the spelling of their entry's
// type: the ones that can go are dropped with a message naming them, and the
// save after it keeps the judgments; a table whose definition would change
// what a write does refuses the file, which stays byte for byte as it was.
// The participants' saved queries (views) and tables a script added stay.
void Tests::hostileSchemaObjects_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("respell");   // the type the entries qv_evil... get, or empty
    QTest::addColumn<QString>("dropped");   // the message's list, or empty
    QTest::addColumn<QString>("refused");   // part of the refusal, or empty
    const QString wipe = QStringLiteral("BEGIN DELETE FROM Judgments WHERE PID = 0; END");
    const QStringList triggers{QStringLiteral("CREATE TRIGGER qv_evil_ins AFTER INSERT ON NodeDefs ") + wipe,
                               QStringLiteral("CREATE TRIGGER qv_evil_upd AFTER UPDATE ON NodeDefs ") + wipe};
    QTest::newRow("triggers spelled Trigger") << triggers << QStringLiteral("Trigger")
                                              << QStringLiteral("trigger qv_evil_ins, trigger qv_evil_upd") << QString();
    QTest::newRow("triggers spelled TRIGGER") << triggers << QStringLiteral("TRIGGER")
                                              << QStringLiteral("trigger qv_evil_ins, trigger qv_evil_upd") << QString();
    // SQLite itself reads no file with a trigger entered as a table.
    QTest::newRow("trigger entered as a table") << triggers << QStringLiteral("table") << QString()
                                                << QStringLiteral("damaged and cannot be read");
    QTest::newRow("trigger with a comment")
        << QStringList{QStringLiteral("CREATE /* x */\nTRIGGER \"qv_evil \"\"t\"\"\" AFTER INSERT ON NodeDefs ") + wipe}
        << QString() << QStringLiteral("trigger qv_evil \"t\"") << QString();
    QTest::newRow("foreign indexes")
        << QStringList{QStringLiteral("CREATE UNIQUE INDEX qv_evil_u ON NodeDefs (NID, NodeName)"),
                       QStringLiteral("CREATE INDEX qv_evil_i ON NodeDefs (NodeName) WHERE NodeName <> ''")}
        << QStringLiteral("Index") << QStringLiteral("index qv_evil_u, index qv_evil_i") << QString();
    QTest::newRow("own index name over an expression")
        << QStringList{QStringLiteral("DROP INDEX \"Pkey\""), QStringLiteral("CREATE INDEX \"Pkey\" ON People (abs(PID))")}
        << QString() << QStringLiteral("index Pkey") << QString();
    QTest::newRow("replacing key") << QStringList{QStringLiteral("CREATE TABLE qv_evil_r (a INT PRIMARY KEY ON CONFLICT REPLACE)")}
                                   << QString() << QString() << QStringLiteral("back: table qv_evil_r (ON CONFLICT)");
    QTest::newRow("cascading key")
        << QStringList{QStringLiteral("CREATE TABLE qv_evil_c (PID INT REFERENCES People (PID) ON DELETE CASCADE)")}
        << QStringLiteral("Table") << QString() << QStringLiteral("back: table qv_evil_c (REFERENCES)");
    QTest::newRow("generated column") << QStringList{QStringLiteral("CREATE TABLE qv_evil_g (a INT, b INT AS (a * 2))")}
                                      << QString() << QString() << QStringLiteral("back: table qv_evil_g (AS)");
    QTest::newRow("refusal wins over drops")
        << QStringList{triggers.first(), QStringLiteral("CREATE TABLE replacing (a INT PRIMARY KEY ON CONFLICT REPLACE)")}
        << QStringLiteral("Trigger") << QString() << QStringLiteral("back: table replacing (ON CONFLICT)");
    // A program table's name held by a view or an index: reading it may not
    // end, and writing it fails. The file is refused before anything else is
    // done to it, so the table's index (left on the renamed table) stays too.
    const auto viewFor = [](const char *table, const QString &body) {
        return QStringList{QStringLiteral("ALTER TABLE %1 RENAME TO qv_evil_rows").arg(QLatin1String(table)),
                           QStringLiteral("CREATE VIEW %1 AS %2").arg(QLatin1String(table), body)};
    };
    QTest::newRow("People an endless view")
        << viewFor("People", QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                            "SELECT p.* FROM qv_evil_rows p, c"))
        << QString() << QString() << QStringLiteral("back: People (a view in place of the model's table)");
    QTest::newRow("People a finite view") << viewFor("People", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
                                          << QStringLiteral("back: People (a view in place");
    QTest::newRow("Judgments a view") << viewFor("Judgments", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
                                      << QStringLiteral("back: Judgments (a view in place");
    QTest::newRow("NodeDefs a view, named in capitals")
        << QStringList{QStringLiteral("ALTER TABLE NodeDefs RENAME TO qv_evil_rows"),
                       QStringLiteral("CREATE VIEW \"NODEDEFS\" AS SELECT * FROM qv_evil_rows")}
        << QString() << QString() << QStringLiteral("back: NODEDEFS (a view in place");
    // Without its properties table the file is no model at all.
    QTest::newRow("Properties a view")
        << viewFor("Properties", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
        << QStringLiteral("not a Quorvane model database");
    // SQLite itself reads no file with a view entered as a table.
    QTest::newRow("a view entered as a table")
        << viewFor("People", QStringLiteral("SELECT * FROM qv_evil_rows")) + QStringList{QStringLiteral("PRAGMA writable_schema = ON"),
                                             QStringLiteral("UPDATE sqlite_master SET type = 'table' WHERE name = 'People'"),
                                             QStringLiteral("PRAGMA writable_schema = OFF")}
        << QString() << QString() << QStringLiteral("damaged and cannot be read");
    QTest::newRow("an index under a table's name")
        << QStringList{QStringLiteral("DROP TABLE AltsActive"), QStringLiteral("CREATE INDEX AltsActive ON NodeDefs (NodeName)")}
        << QString() << QString() << QStringLiteral("back: AltsActive (an index in place");
    QTest::newRow("a view and a trigger: nothing dropped")
        << viewFor("Judgments", QStringLiteral("SELECT * FROM qv_evil_rows")) + QStringList{triggers.first()} << QString() << QString()
        << QStringLiteral("back: Judgments (a view in place");
    QTest::newRow("saved query and a script's table")
        << QStringList{QStringLiteral("CREATE VIEW \"qv_evil_view\" AS SELECT PID FROM People WHERE 'AS' <> 'ON CONFLICT'"),
                       QStringLiteral("CREATE TABLE \"PeopleAltsActive\" (\"PID\" INT, \"AID\" TEXT CHECK(length(\"AID\") <= 8))")}
        << QString() << QString() << QString();
}

void Tests::hostileSchemaObjects() {
    QFETCH(QStringList, statements);
    QFETCH(QString, respell);
    QFETCH(QString, dropped);
    QFETCH(QString, refused);
    static const QString master = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("schema")) + QStringLiteral("/Sample.ahp"));
    const QString path = QvTest::tempPath(QStringLiteral("schema-%1.ahp").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QFile::remove(path);
    QVERIFY(QFile::copy(master, path));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    int judgments = 0;
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt();
        for (const QString &sql : statements) cn.Execute(sql);
        if (!respell.isEmpty()) {
            cn.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
            cn.Execute(QStringLiteral("UPDATE sqlite_master SET type = ? WHERE name LIKE 'qv_evil%'"), {respell});
            cn.Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        }
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    QVERIFY(judgments > 0);
    const QByteArray hashBefore = fileHash(path);
    const QString dumpBefore = sortedDump(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        if (!refused.isEmpty()) {
            // The open tries the connection once, and tells once.
            p->expectMessage(Prompt::vbOK, refused);
        } else {
            if (!dropped.isEmpty())
                p->expectMessage(Prompt::vbOK, QStringLiteral("held SQL objects (%1) that a Quorvane model never holds").arg(dropped));
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        }
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
    }
    if (!refused.isEmpty()) {
        QVERIFY(!m.mAdoCn);
        widgetOf(&w)->close();
        QCOMPARE(fileHash(path), hashBefore);
        QCOMPARE(sortedDump(path), dumpBefore);
        return;
    }
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    const int left = m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'qv_evil%' AND sql NOT LIKE "
                                                     "'CREATE VIEW%'")).toInt();
    QCOMPARE(left, 0);
    if (dropped.isEmpty()) {
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('qv_evil_view', 'PeopleAltsActive')")).toInt(),
                 2);
    }
    QvTest::renameGoal(w, QStringLiteral("Renamed"));
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt(), judgments);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    m.mAdoCn.reset();
    // Opened again, the model says nothing more.
    const QvTest::WindowPtr againWindow = QvTest::newWindow();
    frmMain &again = *againWindow;
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    QvTest::loadInWindow(again, path);
    QV_VERIFY_PROMPTS(p);
    modelOf(&again)->mAdoCn.reset();
}
} // namespace load

// ---- recent
// The recent models of the File menu in the window: its tools, and the
// status line of a reopening whose login was cancelled.
namespace recent {

namespace {

Tool mru(frmMain &w, int n) { return WindowParts::tlbMain(w)->Tools(QStringLiteral("ID_FileMRU_%1").arg(n)); }

void clearStore() {
    for (int n = 1; n <= 6; ++n) Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString());
}

} // namespace

class Tests {
public:
    void init() { clearStore(); }
    void theToolsExist() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        for (int n = 1; n <= 6; ++n) {
            QVERIFY(WindowParts::tlbMain(w)->ToolExists(QStringLiteral("ID_FileMRU_%1").arg(n)));
            QVERIFY(!mru(w, n).Visible());
        }
    }

    // Cancel at the login's name leaves the window blank and says on the
    // status line that the model was not opened, whichever command opened it.
    void cancelledLoginSaysTheModelWasNotOpened_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("recent model") << QStringLiteral("recent");
        QTest::newRow("File > Open") << QStringLiteral("open");
    }

    void cancelledLoginSaysTheModelWasNotOpened() {
        QFETCH(QString, how);
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("recent-login-") + how) + QStringLiteral("/Sample.ahp"));
        const QByteArray before = QvTest::fileHash(path);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        QvTest::Prompts p;
        if (how == QLatin1String("recent")) {
            WindowCalls::UpdateFileList(w, path);
            p->expectInputCancel(QStringLiteral("Enter name"));
            WindowCalls::mnuFileMRU_Click(w, 1);
        } else {
            p->expectFile(Prompt::Kind::OpenFile, path);
            p->expectInputCancel(QStringLiteral("Enter name"));
            WindowCalls::mnuFileOpen_Click(w, 1);
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.mAppFilename.isEmpty());
        QVERIFY(!m.mAdoCn || !m.mAdoCn->isOpen());
        const auto *status = widgetOf(&w)->findChild<QLabel *>(QStringLiteral("vsELStatusBar"));
        QVERIFY(status);
        QVERIFY2(status->text().contains(QStringLiteral("The model Sample.ahp was not opened: its login was cancelled")),
                 qPrintable(status->text()));
        QCOMPARE(QvTest::fileHash(path), before);
    }
};
} // namespace recent

// ---- savefailures
// What the user keeps when the disk refuses a write: a structural command, a
// save, the closing save and the revert copies on a full disk, and a model
// or its folder made read-only while the model is open. Each case looks at
// the window, the prompts, and the model file through a connection of its own.
namespace saveFailures {

namespace {

// Every row of every table of a model file, read apart from the window.
QStringList rowsOf(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return QvTest::everyRow(cn);
}

QVariant valueIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(sql);
}

QString logText() {
    QFile f(Globals::fcnLogFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The sample model (three participants) open for the facilitator in a window.
struct SampleWindow : QvTest::SampleModelWindow {
    explicit SampleWindow(const QString &file) {
        openSample(QString(), file);
        if (!modelOf(&m)->mAdoCn || !modelOf(&m)->mFacilitator) qFatal("the sample model did not open");
    }
    QString revertFolder() { return QDir(modelOf(&m)->fcnQVbackupRoot()).filePath(modelOf(&m)->mBackupsubfolder); }
    // A node that is not selected, so that no note pane writes over its note.
    QString leaf() { return TreeViews::mtv(*modelOf(&m))->Nodes(QStringLiteral("N1")).Child().LastSibling().Key(); }
    // An edit that the file can only take with room to spare.
    void bigNote() {
        NodeInfo *r = modelOf(&m)->store().mcNodeinfo.Find(leaf());
        r->Note = QString(400000, QLatin1Char('n'));
        r->Changed = true;
        modelOf(&m)->changes().setUnsavedByHand(true);
        modelOf(&m)->mUserMadeChanges = true;
    }
    int storedNoteLength(const QString &file) {
        return valueIn(file, QStringLiteral("SELECT length(Note) FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(leaf()).arg(int(modelOf(&m)->mPID)))
            .toInt();
    }
};

const QString kSaveQuestion = QStringLiteral("Save changes you made to ");
const QString kSaveFailed = QStringLiteral("The model could not be saved");
const QString kQuit = QStringLiteral("Are you sure you want to quit without saving?");
const QString kLeave = QStringLiteral("could not be saved.\n\nLeave the model without them?");

} // namespace

class Tests {
public:
    // Edit > Insert Child on a full disk: the other participants' rows go
    // into the session's working copy, so the command goes through and the
    // file is not touched; the save that would take them to the file is
    // refused, the file as it was and the edit open; with room it goes.
    void structuralCommandOnAFullDiskWritesNothingIntoTheFile() {
        const QString folder = QvTest::tempPath(QStringLiteral("insertfull")) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        SampleWindow s(folder + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        ModelContext &model = *modelOf(&m);
        const TreeNode goal = TreeViews::mtv(model)->Nodes(QStringLiteral("N1"));
        const int children = goal.Children();
        model.changes().setUnsavedByHand(false);
        const QStringList before = rowsOf(s.path);
        const QByteArray hash = QvTest::fileHash(s.path);

        disk.fill();
        TreeViews::mtv(model)->setSelectedItem(goal);
        {
            QvTest::Prompts none;
            WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_EditInsertChild"));
            QV_VERIFY_PROMPTS(none);
        }
        QCOMPARE(goal.Children(), children + 1);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(rowsOf(s.path), before);
        QCOMPARE(QvTest::fileHash(s.path), hash);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(goal.Children(), children + 1);
        QCOMPARE(rowsOf(s.path), before);
        QCOMPARE(QvTest::fileHash(s.path), hash);

        // With room again the save takes the command's rows, the participants' with it.
        disk.makeRoom();
        {
            QvTest::Prompts none;
            model.subFileSave();
            QV_VERIFY_PROMPTS(none);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        const QString added = goal.Child().LastSibling().Key();
        QVERIFY(valueIn(s.path, QStringLiteral("SELECT count(*) FROM NodeDefs WHERE NID = '%1'").arg(added)).toInt() == 1);
        QVERIFY(valueIn(s.path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE NID = '%1' AND PID <> 0").arg(added)).toInt() > 0);
    }

    // File > Exit on a full disk: the save fails, the window stays open with
    // the edit and the session's revert copies; with room the exit saves.
    void exitOnAFullDiskKeepsTheWindowAndTheCopies() {
        const QString folder = QvTest::tempPath(QStringLiteral("exitfull")) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        SampleWindow s(folder + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        const QByteArray before = QvTest::fileHash(s.path);
        const QString copies = s.revertFolder();
        const QStringList copiesBefore = QDir(copies).entryList(QDir::Files);
        QVERIFY(!copiesBefore.isEmpty());
        s.bigNote();
        disk.fill();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, kSaveFailed);
            p->expectMessage(Prompt::vbNo, kQuit);
            WindowCalls::mnuFileExit_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!WindowParts::fcnUnloaded(m));
        QVERIFY(modelOf(&m)->mEditsNotInWorkingCopy);
        QCOMPARE(modelOf(&m)->mcNodeinfo.Find(s.leaf())->Note.size(), 400000);
        QCOMPARE(QvTest::fileHash(s.path), before);
        QCOMPARE(QDir(copies).entryList(QDir::Files), copiesBefore);
        QVERIFY(QFileInfo(db::FileLock::lockPathFor(s.path)).exists());

        disk.makeRoom();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            WindowCalls::mnuFileExit_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(WindowParts::fcnUnloaded(m));
        QCOMPARE(s.storedNoteLength(s.path), 400000);
    }

    // From here on file permissions hold for this process too.
    void readOnly_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("said");
        QTest::newRow("the file") << false << QStringLiteral("The file has been made read-only");
        QTest::newRow("its folder") << true << QStringLiteral("Its folder has been made read-only");
    }
    // A model made read-only while it is open: the save refuses and says so,
    // Exit keeps the window, and Save As writes the model as it is open.
    void readOnly() {
        QFETCH(bool, folder);
        QFETCH(QString, said);
        const QString dir = QvTest::tempPath(QStringLiteral("readonly-%1").arg(folder));
        SampleWindow s(dir + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        ModelContext &model = *modelOf(&m);
        model.store().mcNodeinfo.Find(s.leaf())->Note = QStringLiteral("edited");
        model.store().mcNodeinfo.Find(s.leaf())->Changed = true;
        model.mUserMadeChanges = true;
        model.changes().setUnsavedByHand(true);
        const QByteArray before = QvTest::fileHash(s.path);
        const QString locked = folder ? dir : s.path;
        const QFileDevice::Permissions was = QFile::permissions(locked);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QvTest::applyPermissionsFromNowOn();
        QVERIFY(!QFileInfo(locked).isWritable());
        const auto restore = qScopeGuard([&] { QFile::setPermissions(locked, was); });

        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, said);
            WindowParts::mnuFileSave_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(model.mEditsNotInWorkingCopy);
        QVERIFY(model.mAdoCn && model.mAdoCn->isOpen() && !model.mAdoCn->readOnly());
        QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(s.path)));
        QVERIFY(logText().contains(said));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, said);
            p->expectMessage(Prompt::vbNo, kQuit);
            WindowCalls::mnuFileExit_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!WindowParts::fcnUnloaded(m));

        const QString copy = QvTest::tempPath(QStringLiteral("readonly-copies")) + QStringLiteral("/Copy %1.ahp").arg(folder);
        QDir().mkpath(QFileInfo(copy).absolutePath());
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, said);
            p->expectFile(Prompt::Kind::SaveFile, copy);
            if (!folder) p->expectMessage(Prompt::vbOK, QStringLiteral("File was read only but will be saved read-write"));
            WindowCalls::mnuFileSaveAs_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(model.mAppFilename, copy);
        QVERIFY(!model.mEditsNotInWorkingCopy);
        QCOMPARE(valueIn(copy, QStringLiteral("SELECT Note FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(s.leaf()).arg(int(model.mPID)))
                     .toString(),
                 QStringLiteral("edited"));
        QCOMPARE(QvTest::fileHash(s.path), before);
    }

};
} // namespace saveFailures

// ---- startup
// Start-up of a main window: where the window is placed and its panes'
// widths, its autosave timer, the tools of a blank window, the offer to
// recover the revert copies an earlier run left behind, and activation.
namespace startUp {

using namespace tests_startup::startup_files;

class Tests {
public:
    void init() {
        clearSettings();
        gProcess().gRegWriteAccess = true;
    }
    void windowPlacement();
    void rightPaneWidth_data();
    void rightPaneWidth();
    void autosaveInterval_data();
    void autosaveInterval();
    void blankWindowOffersOnlyWhatLeadsToAModel();
    void activationSetsCurrentWindow();
};

void Tests::windowPlacement() {
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect s = screen->geometry();
    {
        // A window that fits is placed exactly.
        put("MainWindow", "WindowLeft", QString::number(qRound(Twips::fromPixelsX(10))));
        put("MainWindow", "WindowTop", QString::number(qRound(Twips::fromPixelsY(20))));
        put("MainWindow", "WindowWidth", QString::number(qRound(Twips::fromPixelsX(300))));
        put("MainWindow", "WindowHeight", QString::number(qRound(Twips::fromPixelsY(200))));
        frmMain w;
        SettingsReadingOver::subReadStartupSettings(w, true);
        QCOMPARE(w.geometry(), QRect(10, 20, 300, 200));
    }
    {
        // One that reaches past the screen comes up at three quarters, centred.
        put("MainWindow", "WindowWidth", QString::number(qRound(Twips::fromPixelsX(s.width() + 50))));
        frmMain w;
        SettingsReadingOver::subReadStartupSettings(w, true);
        QVERIFY(qAbs(w.geometry().width() - qRound(s.width() * 0.75)) <= 1);
        QVERIFY(qAbs(w.geometry().height() - qRound(s.height() * 0.75)) <= 1);
        QVERIFY(qAbs(w.geometry().center().x() - s.center().x()) <= 2);
    }
    {
        put("MainWindow", "WindowState", QStringLiteral("2"));
        frmMain w;
        SettingsReadingOver::subReadStartupSettings(w, true);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        put("MainWindow", "WindowState", QStringLiteral("1"));   // never minimised
        frmMain v;
        SettingsReadingOver::subReadStartupSettings(v, true);
        QVERIFY(!(v.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    }
}

void Tests::rightPaneWidth_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("applied");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("100") << QStringLiteral("100") << false;
    QTest::newRow("101") << QStringLiteral("101") << true;
    QTest::newRow("3000") << QStringLiteral("3000") << true;
    QTest::newRow("beyond the view") << QStringLiteral("999999") << false;
}

void Tests::rightPaneWidth() {
    QFETCH(QString, stored);
    QFETCH(bool, applied);
    if (!stored.isEmpty()) put("Option", "ModelviewRightPaneWidth", stored);
    frmMain w;
    SettingsReadingOver::subReadStartupSettings(w, true);
    // Against the window as placed (a stored window too large for the screen shrinks).
    const int expected = applied ? stored.toInt() : int(std::floor(0.35 * Twips::fromPixelsX(w.width())));
    QCOMPARE(w.mTVWidthRightTab, expected);
}

void Tests::autosaveInterval_data() {
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("interval");
    QTest::newRow("1") << QStringLiteral("1") << 60000;
    QTest::newRow("10") << QStringLiteral("10") << 32000;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("-3") << QStringLiteral("-3") << 32000;
}

void Tests::autosaveInterval() {
    QFETCH(QString, minutes);
    QFETCH(int, interval);
    put("Option", "AutoSaveFileSaveEvery", minutes);
    QvTest::Prompts p;
    frmMain w;
    w.model().mSessionID = 2;
    StartingUpOver::subFormLoad(w);
    QCOMPARE(w.tmrAutoSave->interval(), interval);
    QV_VERIFY_PROMPTS(p);
}

// Without a model only the File and Help menus and the Open and New buttons
// are available, and the synthesis tab is away; a model loaded into the window
// gives the rest back, and a tool that was off before stays off.
void Tests::blankWindowOffersOnlyWhatLeadsToAModel() {
    const QString path = makeModel(QvTest::tempPath(QStringLiteral("blank.ahp")), QStringLiteral("Goal"));
    QvTest::Prompts p;
    frmMain w;
    w.model().mSessionID = 2;
    w.model().mAppFilename = path + QStringLiteral(".missing");
    // The blank state leaves a disabled tool off; the restore enables every tool but the file group.
    w.tlbMain->Tools(QStringLiteral("ID_PicPrint")).setEnabled(false);
    StartingUpOver::subFormLoad(w);
    QCOMPARE(w.mtv->NodeCount(), 0);
    auto enabled = [&](const char *key) { return w.tlbMain->Tools(QString::fromLatin1(key)).Enabled(); };
    for (const char *key : {"ID_FileOpen", "ID_FileNew", "ID_FileExit", "ID_HelpContents", "ID_HelpAbout", "ID_PicOpen", "ID_PicNew"})
        QVERIFY2(enabled(key), key);
    for (const char *key : {"ID_FilePrint", "ID_FilePrintPreview", "ID_EditInsertChild", "ID_EditFind", "ID_AssessmentCalculate",
                            "ID_Go_DataGrid", "ID_Options", "ID_PicSave", "ID_ViewExpandAll", "ID_FileClose", "ID_FileDelete",
                            "ID_FileSave", "ID_FileSaveAs"})
        QVERIFY2(!enabled(key), key);
    QVERIFY(w.Tab1->TabCaption(5).startsWith(QLatin1Char('-')));
    QCOMPARE(w.Tab1->CurrTab(), 0);

    QvTest::loadInWindow(w, path);
    QCOMPARE(w.mtv->NodeCount(), 1);
    for (const char *key : {"ID_FilePrint", "ID_EditInsertChild", "ID_EditFind", "ID_AssessmentCalculate", "ID_Options", "ID_PicSave",
                            "ID_FileClose", "ID_FileDelete", "ID_FileSave", "ID_FileSaveAs"})
        QVERIFY2(enabled(key), key);
    QVERIFY(enabled("ID_PicPrint"));
    // The model view's own tools come from the switch after the load.
    QVERIFY(enabled("ID_ViewMode"));
    QVERIFY(!w.Tab1->TabCaption(5).startsWith(QLatin1Char('-')));
    QV_VERIFY_PROMPTS(p);
    w.model().mAdoCn.reset();
}

void Tests::activationSetsCurrentWindow() {
    frmMain a, b;
    QSignalSpy spyA(&a, &frmMain::frmMainActiveSessionChanged);
    QSignalSpy spyB(&b, &frmMain::frmMainActiveSessionChanged);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&b, &activate);
    QCOMPARE(gProcess().gfrmMain.data(), &b);
    QCOMPARE(spyB.count(), 1);
    QCoreApplication::sendEvent(&a, &activate);
    QCOMPARE(gProcess().gfrmMain.data(), &a);
    QCOMPARE(spyA.count(), 1);
    // Events pumped by the program still make the window current.
    b.model().mCallFromDoEvents = true;
    b.model().mShowInfoDocsDuringDataGrid = true;
    QCoreApplication::sendEvent(&b, &activate);
    QCOMPARE(gProcess().gfrmMain.data(), &b);
    QVERIFY(b.model().mShowInfoDocsDuringDataGrid);   // tool states are left alone then
    b.model().mCallFromDoEvents = false;
    // With no document windows open, the data grid's documents are off.
    b.model().mShowInfoDocsDuringPairwise = true;
    QCoreApplication::sendEvent(&b, &activate);
    QVERIFY(!b.model().mShowInfoDocsDuringDataGrid);
    QVERIFY(b.model().mShowInfoDocsDuringPairwise);
    QVERIFY(b.model().mStateWasChangedByUser);
    // A hidden session's window hides again whenever it is activated.
    a.model().mbInvisible = true;
    a.show();
    QCoreApplication::sendEvent(&a, &activate);
    QVERIFY(!a.isVisible());
    // A click in the tree remembers whether the data grid's tree was showing.
    a.mDataTabTreeClicked = true;
    a.TV_Click();
    QVERIFY(!a.mDataTabTreeClicked);
}
} // namespace startUp

// ---- unsavedwork
// Ctrl+S in the main window on work that no save has put in the model
// file: a save that a refusal stops (the file changed elsewhere, a full
// disk) says why once and leaves the file as the last save left it.
namespace unsavedWork {

namespace {

// A participant registers at the login: a write into the working copy alone.
void registerAtTheLogin(frmMain &m) {
    LoginWrites::addParticipant(m.model(), 9, QStringLiteral("Registered"), QStringLiteral("scrambled"));
}

} // namespace

class Tests {
public:
    void cleanup() { QvTest::Prompts reset; }

    // Ctrl+S that a refusal stops says why once.
    void aRefusedSaveSaysSoOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edited");   // an edit in memory, else a write into the working copy alone
        QTest::newRow("the file changed elsewhere") << "changed" << true;
        QTest::newRow("the file changed elsewhere, a registration") << "changed" << false;
        QTest::newRow("a full disk") << "full" << true;
        QTest::newRow("a full disk, a registration") << "full" << false;
    }
    void aRefusedSaveSaysSoOnce() {
        QFETCH(QString, how);
        QFETCH(bool, edited);
        const QString folder = QvTest::tempPath(QStringLiteral("unsavedwork-refused-%1-%2").arg(how).arg(edited)) + QStringLiteral("/disk");
        QDir(folder).removeRecursively();
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (how == QLatin1String("full") && !disk.mounted()) QSKIP("no small filesystem can be mounted here");
        QvTest::SampleModelWindow w;
        w.openSample(QString(), folder + QStringLiteral("/Sample.ahp"));
        if (!w.m.model().mAdoCn || !w.m.model().mFacilitator) qFatal("the sample model did not open");
        frmMain &m = w.m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        if (edited) QvTest::renameGoal(m, QStringLiteral("Renamed, not saved"));
        else registerAtTheLogin(m);
        if (how == QLatin1String("changed")) {
            db::Connection other(db::Connection::fileConnectionString(w.path));
            other.setHoldsLock(false);
            other.Open();
            other.Execute(QStringLiteral("UPDATE People SET PersonName = 'Changed elsewhere' WHERE PID = 2"));
        } else {
            disk.fill();
        }
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, how == QLatin1String("changed") ? QStringLiteral("The model was not saved")
                                                                      : QStringLiteral("The model could not be saved"));
        QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QVERIFY(m.model().mEditsNotInWorkingCopy || m.model().mAdoCn->hasUnpublishedWrites());
        m.model().changes().setUnsavedByHand(false);
        m.model().mUserMadeChanges = false;
        m.model().DeleteBackupFolder();
    }
};
} // namespace unsavedWork

// ---- updatecheck
// The update check the start-up runs against a version file served on
// 127.0.0.1: the main window ends once the browser has the update, and the
// next start-up waits for the interval.
namespace updateCheck {

using namespace tests_updatecheck::version_server;

class Tests {
public:
    void init() {
        QFile::remove(Registry::fcnUserStorePath());
        QFile::remove(Registry::fcnMachineStorePath());
        gProcess().gRegWriteAccess = true;
        mBrowser.opened.clear();
    }
    void startupCheckEndsWindowAfterHandOver();

private:
    QvTest::UrlCatcher mBrowser{{QStringLiteral("https"), QStringLiteral("http")}};
};

void Tests::startupCheckEndsWindowAfterHandOver() {
    VersionServer server;
    server.body = "11.1.3300";
    Registry::subSaveSetting(QStringLiteral("Maintenance"), QStringLiteral("VersionFileLocation"), server.url());
    Registry::subSaveSetting(QStringLiteral("Maintenance"), QStringLiteral("UpdateDownloadLocation"),
                             QStringLiteral("https://downloads.test/setup"));
    QvTest::Prompts p;
    p->expectDialog(QStringLiteral("MBform"), true);
    const QvTest::WindowPtr w = QvTest::newWindow();
    gProcess().gUpdatesInterval = 16;
    QSignalSpy closed(widgetOf(w.get()), SIGNAL(frmMainActiveSessionClosed()));
    WindowCalls::main(*w);   // never checked before: due
    QVERIFY(WindowCalls::mUpdateCheck(*w));
    QVERIFY(!WindowParts::fcnUnloaded(*w));
    QVERIFY(closed.wait(10000));
    QVERIFY(WindowParts::fcnUnloaded(*w));
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(mBrowser.opened.size(), 1);
    // Recorded: the next start-up waits for the interval.
    WindowCalls::mUpdateCheck(*w) = nullptr;
    const QvTest::WindowPtr v = QvTest::newWindow();
    QvTest::Prompts none;
    WindowCalls::main(*v);
    QVERIFY(!WindowCalls::mUpdateCheck(*v));
    QCOMPARE(server.requests, 1);
}
} // namespace updateCheck

// Runs one test of a group between the group's own steps before and after it.
template <class Group>
void runIn(Group &group, void (Group::*test)()) {
    if constexpr (requires { group.init(); }) group.init();
    (group.*test)();
    if constexpr (requires { group.cleanup(); }) group.cleanup();
}

class tst_filewindow : public QObject {
    Q_OBJECT
private slots:
    // backups
    void limitKeepsOriginalAndNewestSave() { runIn(mBackups, &backups::Tests::limitKeepsOriginalAndNewestSave); }
    void lastSave_data() { mBackups.lastSave_data(); }
    void lastSave() { runIn(mBackups, &backups::Tests::lastSave); }
    void dialogChoices_data() { mBackups.dialogChoices_data(); }
    void dialogChoices() { runIn(mBackups, &backups::Tests::dialogChoices); }
    void dialogShowsEveryPoint() { runIn(mBackups, &backups::Tests::dialogShowsEveryPoint); }
    void dialogDeclinedRevertsNothing() { runIn(mBackups, &backups::Tests::dialogDeclinedRevertsNothing); }
    void dataGridRevertSelectsTheFirstNode() { runIn(mBackups, &backups::Tests::dataGridRevertSelectsTheFirstNode); }
    void sessionsNeverShareAFolder() { runIn(mBackups, &backups::Tests::sessionsNeverShareAFolder); }
    void recoveryDeclinedKeepsTheCopies() { runIn(mBackups, &backups::Tests::recoveryDeclinedKeepsTheCopies); }
    // besidemodel
    void childSavesAsAndIsKilledAtAStep() { runIn(mBesideModel, &besideModel::Tests::childSavesAsAndIsKilledAtAStep); }
    void killedSaveAsIsClearedAtTheNextStart_data() { mBesideModel.killedSaveAsIsClearedAtTheNextStart_data(); }
    void killedSaveAsIsClearedAtTheNextStart() { runIn(mBesideModel, &besideModel::Tests::killedSaveAsIsClearedAtTheNextStart); }
    void childRenamesAndSaves() { runIn(mBesideModel, &besideModel::Tests::childRenamesAndSaves); }
    void aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut_data() { mBesideModel.aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut_data(); }
    void aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut() { runIn(mBesideModel, &besideModel::Tests::aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut); }
    // closing
    void longNamesKeepTheirOwnBackup_data() { mClosing.longNamesKeepTheirOwnBackup_data(); }
    void longNamesKeepTheirOwnBackup() { runIn(mClosing, &closing::Tests::longNamesKeepTheirOwnBackup); }
    void closingTheWindow_data() { mClosing.closingTheWindow_data(); }
    void closingTheWindow() { runIn(mClosing, &closing::Tests::closingTheWindow); }
    void closingRefused_data() { mClosing.closingRefused_data(); }
    void closingRefused() { runIn(mClosing, &closing::Tests::closingRefused); }
    void closingSettings_data() { mClosing.closingSettings_data(); }
    void closingSettings() { runIn(mClosing, &closing::Tests::closingSettings); }
    // declinedsave
    void noWritesNothingIntoTheModel_data() { mDeclinedSave.noWritesNothingIntoTheModel_data(); }
    void noWritesNothingIntoTheModel() { runIn(mDeclinedSave, &declinedSave::Tests::noWritesNothingIntoTheModel); }
    void anOutsideChangeStays_data() { mDeclinedSave.anOutsideChangeStays_data(); }
    void anOutsideChangeStays() { runIn(mDeclinedSave, &declinedSave::Tests::anOutsideChangeStays); }
    void yesWhileOpeningAnotherPublishesTheWorkingCopy_data() { mDeclinedSave.yesWhileOpeningAnotherPublishesTheWorkingCopy_data(); }
    void yesWhileOpeningAnotherPublishesTheWorkingCopy() { runIn(mDeclinedSave, &declinedSave::Tests::yesWhileOpeningAnotherPublishesTheWorkingCopy); }
    // filecommands
    void olderFormatNeedsItsConverter() { runIn(mFileCommands, &fileCommands::Tests::olderFormatNeedsItsConverter); }
    void editsSurviveSaveCloseAndReopen() { runIn(mFileCommands, &fileCommands::Tests::editsSurviveSaveCloseAndReopen); }
    // filecopies
    void saveAsOntoAnotherSessionsModelIsRefused() { runIn(mFileCopies, &fileCopies::Tests::saveAsOntoAnotherSessionsModelIsRefused); }
    void serverModelsAreNotAvailable_data() { mFileCopies.serverModelsAreNotAvailable_data(); }
    void serverModelsAreNotAvailable() { runIn(mFileCopies, &fileCopies::Tests::serverModelsAreNotAvailable); }
    // load
    void blankDefaultModel() { runIn(mLoad, &load::Tests::blankDefaultModel); }
    void damagedFileIsSaidOnceAndLeftAsItIs_data() { mLoad.damagedFileIsSaidOnceAndLeftAsItIs_data(); }
    void damagedFileIsSaidOnceAndLeftAsItIs() { runIn(mLoad, &load::Tests::damagedFileIsSaidOnceAndLeftAsItIs); }
    void damagedIndexIsSaidAndLeftAsItIs_data() { mLoad.damagedIndexIsSaidAndLeftAsItIs_data(); }
    void damagedIndexIsSaidAndLeftAsItIs() { runIn(mLoad, &load::Tests::damagedIndexIsSaidAndLeftAsItIs); }
    void failedLoadLeavesBlankWindow_data() { mLoad.failedLoadLeavesBlankWindow_data(); }
    void failedLoadLeavesBlankWindow() { runIn(mLoad, &load::Tests::failedLoadLeavesBlankWindow); }
    void layoutVersions_data() { mLoad.layoutVersions_data(); }
    void layoutVersions() { runIn(mLoad, &load::Tests::layoutVersions); }
    void login_data() { mLoad.login_data(); }
    void login() { runIn(mLoad, &load::Tests::login); }
    void triggersOfTheFileAreDroppedOnOpen_data() { mLoad.triggersOfTheFileAreDroppedOnOpen_data(); }
    void triggersOfTheFileAreDroppedOnOpen() { runIn(mLoad, &load::Tests::triggersOfTheFileAreDroppedOnOpen); }
    void loginSaysWhatToType_data() { mLoad.loginSaysWhatToType_data(); }
    void loginSaysWhatToType() { runIn(mLoad, &load::Tests::loginSaysWhatToType); }
    void largeTextsDoNotStopTheOpen_data() { mLoad.largeTextsDoNotStopTheOpen_data(); }
    void largeTextsDoNotStopTheOpen() { runIn(mLoad, &load::Tests::largeTextsDoNotStopTheOpen); }
    void hostileSchemaObjects_data() { mLoad.hostileSchemaObjects_data(); }
    void hostileSchemaObjects() { runIn(mLoad, &load::Tests::hostileSchemaObjects); }
    void nextModelAsksWhoOpensIt_data() { mLoad.nextModelAsksWhoOpensIt_data(); }
    void nextModelAsksWhoOpensIt() { runIn(mLoad, &load::Tests::nextModelAsksWhoOpensIt); }
    // recent
    void theToolsExist() { runIn(mRecent, &recent::Tests::theToolsExist); }
    void cancelledLoginSaysTheModelWasNotOpened_data() { mRecent.cancelledLoginSaysTheModelWasNotOpened_data(); }
    void cancelledLoginSaysTheModelWasNotOpened() { runIn(mRecent, &recent::Tests::cancelledLoginSaysTheModelWasNotOpened); }
    // savefailures
    void structuralCommandOnAFullDiskWritesNothingIntoTheFile() { runIn(mSaveFailures, &saveFailures::Tests::structuralCommandOnAFullDiskWritesNothingIntoTheFile); }
    void exitOnAFullDiskKeepsTheWindowAndTheCopies() { runIn(mSaveFailures, &saveFailures::Tests::exitOnAFullDiskKeepsTheWindowAndTheCopies); }
    void readOnly_data() { mSaveFailures.readOnly_data(); }
    void readOnly() { runIn(mSaveFailures, &saveFailures::Tests::readOnly); }
    // startup
    void windowPlacement() { runIn(mStartUp, &startUp::Tests::windowPlacement); }
    void rightPaneWidth_data() { mStartUp.rightPaneWidth_data(); }
    void rightPaneWidth() { runIn(mStartUp, &startUp::Tests::rightPaneWidth); }
    void autosaveInterval_data() { mStartUp.autosaveInterval_data(); }
    void autosaveInterval() { runIn(mStartUp, &startUp::Tests::autosaveInterval); }
    void blankWindowOffersOnlyWhatLeadsToAModel() { runIn(mStartUp, &startUp::Tests::blankWindowOffersOnlyWhatLeadsToAModel); }
    void activationSetsCurrentWindow() { runIn(mStartUp, &startUp::Tests::activationSetsCurrentWindow); }
    // unsavedwork
    void aRefusedSaveSaysSoOnce_data() { mUnsavedWork.aRefusedSaveSaysSoOnce_data(); }
    void aRefusedSaveSaysSoOnce() { runIn(mUnsavedWork, &unsavedWork::Tests::aRefusedSaveSaysSoOnce); }
    // updatecheck
    void startupCheckEndsWindowAfterHandOver() { runIn(mUpdateCheck, &updateCheck::Tests::startupCheckEndsWindowAfterHandOver); }

private:
    backups::Tests mBackups;
    besideModel::Tests mBesideModel;
    closing::Tests mClosing;
    declinedSave::Tests mDeclinedSave;
    fileCommands::Tests mFileCommands;
    fileCopies::Tests mFileCopies;
    load::Tests mLoad;
    recent::Tests mRecent;
    saveFailures::Tests mSaveFailures;
    startUp::Tests mStartUp;
    unsavedWork::Tests mUnsavedWork;
    updateCheck::Tests mUpdateCheck;
};

QV_TEST_MAIN(tst_filewindow)

} // namespace tests_filewindow
#include "tst_filewindow.moc"
