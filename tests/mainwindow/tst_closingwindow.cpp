// Leaving a model in the main window: closing the window (its refusals, the
// questions, putting back the last save and the settings kept), and the
// permanent backups of models the window's load opens with a login (the
// rest of leaving a model is tst_closing, on a model alone).
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "WindowFixture.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QDialog>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"

namespace tests_closingwindow {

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

class tst_closingwindow : public QObject {
    Q_OBJECT
private slots:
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

QV_TEST_MAIN(tst_closingwindow)

} // namespace tests_closingwindow
#include "tst_closingwindow.moc"
