// A command that saves before or after its work (its revert copy first, a
// conversion's step, the ratings tab's close, the combine, the compress, the
// autosave) writes the session's working copy, and takes its revert copy
// from there with the user's edits in it; only the user's save puts
// anything in the model file. The goal renamed and not saved, each command:
// the file stays the last save the user made, the closing asks, its No has
// nothing to put back; a window killed right after the command, or while
// its revert copy is written, leaves the file so too, and the next start
// offers the copy that holds the edits without deleting anything by a
// default answer. The compaction of a model file, whichever command asks
// for it, never replaces the file under another program's write.
#include "ModelDump.h"
#include "SampleWindow.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"

#include "assessment/RatingsView.h"
#include "group/ParticipantsView.h"
#include "platform/tabs/TabStrip.h"
#include "common/MBform.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/file/frmReverts.h"
#include "mainwindow/WindowKeys.h"
#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/StartingUpHostOver.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace tests_commandsave {

namespace {

const QString kRenamed = QStringLiteral("Renamed, not saved");

// The copies under the backup root, by file.
QStringList copiesUnder(const QString &root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        static const QRegularExpression copyName(QStringLiteral("\\.AHB\\d{4}$"), QRegularExpression::CaseInsensitiveOption);
        if (copyName.match(f).hasMatch() && !f.contains(QStringLiteral("/.kept/"))) out << f;
    }
    return out;
}

bool someCopyHolds(const QString &root, const QString &goal) {
    for (const QString &c : copiesUnder(root))
        if (QvTest::goalNameIn(c) == goal) return true;
    return false;
}

void copyParticipant(frmMain &w, QvTest::Prompts &p) {
    auto *people = new frmPeople(w.model(), groupWindowHost(w), widgetOf(&w));
    w.mFrmPeople = people;
    people->loadWindow();
    ParticipantsView &v = *people->view;
    const int col = v.colOfFieldInPeopleGrid(QStringLiteral("PID"));
    for (int r = 1; r < v.gridPeople->Rows(); ++r)
        if (v.gridPeople->TextMatrix(r, col) == QStringLiteral("2")) v.gridPeople->setRow(r);
    p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
    p->expectInput(QStringLiteral("3"), QStringLiteral("Destination."));
    p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd.at(3)->click(); });
    v.mnuCopyJudgmentsAndData_Click();
}

// Each command through the user's own entry to it, its questions answered.
void runCommand(frmMain &m, const QString &command, QvTest::Prompts &p) {
    const auto select = [&](const char *key) { m.mtv->setSelectedItem(m.mtv->Nodes(QString::fromLatin1(key))); };
    if (command == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted one\nPasted two"));
        select("N2");
        p->expectMessage(Prompt::vbYes, QStringLiteral("Paste the following"));
        m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click();
    } else if (command == QLatin1String("trash copy")) {
        select("N2");
        m.tlbMain_ToolClick(QStringLiteral("ID_EditPlexToTrashCan"), QVariant());
    } else if (command == QLatin1String("delete")) {
        select("N2");
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node"));
        m.hierarchyCommands().mnuEditDeleteNode_Click();
    } else if (command == QLatin1String("rollup")) {
        select("N2");
        m.tlbMain_ToolClick(QStringLiteral("ID_EditRollupWhat_1"), QVariant());
    } else if (command == QLatin1String("participants' copy")) {
        copyParticipant(m, p);
    } else if (command == QLatin1String("compress")) {
        m.tlbMain_ToolClick(QStringLiteral("ID_FileCompress"), QVariant());
    } else if (command == QLatin1String("autosave")) {
        // The interval is over: the tick saves.
        m.model().mOptAutoSaveEvery = 1;
        m.windowKeys().mLastSaveTick = 1;
        m.windowKeys().tmrAutoSave_Timer();
    } else if (command == QLatin1String("ratings close")) {
        // An intensity typed on the ratings tab, then the tab's Close, which
        // saves the changed formula and combines the participants' data.
        m.ShowHideAllTabs(true);
        select("N6");
        m.Tab1->setCurrTab(10);
        FlexGrid *g = m.ratingsView()->flxRatings;
        g->Select(5, 1);
        g->EditCell();
        g->setEditText(QStringLiteral("Superb"));
        if (!g->FinishEditing(true)) qFatal("the intensity was not taken");
        g->Select(5, 2);
        g->EditCell();
        g->setEditText(QStringLiteral("1"));
        if (!g->FinishEditing(true)) qFatal("the intensity's value was not taken");
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        m.assessment()->cmdRatingsTabExit_Click();
    } else {
        qFatal("no such command");
    }
}

void commandRows() {
    QTest::addColumn<QString>("command");
    for (const char *c : {"paste", "trash copy", "delete", "rollup", "participants' copy", "compress", "autosave", "ratings close"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

struct Window : QvTest::SampleModelWindow {
    explicit Window(const QString &folder) {
        QDir(QvTest::tempPath(folder)).removeRecursively();
        openSample(folder);
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the sample model did not open");
        m.resize(1000, 700);
    }
};

} // namespace

class tst_commandsave : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // ---- the child: a window that runs the command and is killed ----
    void childRunsTheCommandAndIsKilled() {
        const QString path = qEnvironmentVariable("QV_CS_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of aKillLeavesTheLastSave");
        qputenv("XDG_STATE_HOME", qgetenv("QV_CS_STATE"));
        const QString command = qEnvironmentVariable("QV_CS_COMMAND");
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &m = *owner;
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(m, path, *p);
        }
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the model did not open");
        m.resize(1000, 700);
        QvTest::renameGoal(m, kRenamed);
        m.model().mUserMadeChanges = true;
        if (qEnvironmentVariableIsSet("QV_CS_DURING")) {
            // Killed as the command's revert copy is made, before its bytes are in.
            const QString root = ModelContext::fcnQVbackupRoot();
            ModelFiles::setStepHook([root](const QString &file, ModelFiles::Step step) {
                if (step == ModelFiles::Step::Created && file.startsWith(root)) ::kill(::getpid(), SIGKILL);
            });
        }
        QvTest::Prompts p;
        runCommand(m, command, p);
        ::kill(::getpid(), SIGKILL);
    }

    // ---- the child: another program's write held open until told ----
    void childHoldsAWrite() {
        const QString path = qEnvironmentVariable("QV_CS_WRITER");
        if (path.isEmpty()) QSKIP("runs only as the child of aCompactionWaitsForAnOutsideWrite");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; "
                                        "UPDATE NodeDefs SET NodeName = 'OutsideEdit' WHERE NID = 'N4'", nullptr, nullptr, nullptr);
        std::printf("HOLDING:%d\n", rc);
        std::fflush(stdout);
        std::getchar();   // until the parent says commit
        std::printf("COMMIT:%d\n", sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        std::fflush(stdout);
        sqlite3_close(db);
    }

    // The command, then the closing's No: the file never changed.
    void aCommandKeepsTheFileAsLastSaved_data() { commandRows(); }
    void aCommandKeepsTheFileAsLastSaved() {
        QFETCH(QString, command);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        Window w(QStringLiteral("commandsave-close-") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        const QString dump = QvTest::sortedDump(w.path);
        QvTest::renameGoal(m, kRenamed);
        m.model().mUserMadeChanges = true;
        {
            QvTest::Prompts p;
            runCommand(m, command, p);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(QvTest::sortedDump(w.path), dump);
        // The edits are the session's, in its working copy and its revert copy.
        QVERIFY(SavedState::hasUnsavedWork(m.model()));
        QCOMPARE(QvTest::goalNameIn(m.model().mAdoCn->databasePath()), kRenamed);
        if (command != QLatin1String("ratings close")) QVERIFY(someCopyHolds(ModelContext::fcnQVbackupRoot(), kRenamed));

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
        QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbNo));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.model().fcnModelFileChanged().isEmpty());   // no command wrote the file
        RevertingOver::subRevertToLastSave(m);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        m.model().DeleteBackupFolder();
    }

    // Killed right after the command, or while its revert copy is written:
    // the file is the last save; the session's working copy outlived the
    // kill with the edits the command's save wrote into it, and the next
    // start selects it (the newest whole state the session had, even where
    // no revert copy holds the edits), reads it into the new session's
    // working copy and leaves the file alone.
    void aKillLeavesTheLastSave_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("during");
        for (const char *c : {"paste", "trash copy", "rollup", "compress", "autosave", "ratings close"})
            QTest::newRow(qPrintable(QStringLiteral("%1, killed after it").arg(QLatin1String(c)))) << QString::fromLatin1(c) << false;
        for (const char *c : {"trash copy", "compress"})
            QTest::newRow(qPrintable(QStringLiteral("%1, killed in its revert copy").arg(QLatin1String(c))))
                << QString::fromLatin1(c) << true;
    }
    void aKillLeavesTheLastSave() {
        QFETCH(QString, command);
        QFETCH(bool, during);
        const QString dir = QvTest::tempPath(QStringLiteral("commandsave-kill-") +
                                             QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        QDir(dir).removeRecursively();
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        const QString root = ModelContext::fcnQVbackupRoot();
        QDir(root).removeRecursively();
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_CS_MODEL"), path);
        env.insert(QStringLiteral("QV_CS_COMMAND"), command);
        env.insert(QStringLiteral("QV_CS_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        if (during) env.insert(QStringLiteral("QV_CS_DURING"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheCommandAndIsKilled")});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        // The edits are in the revert copy the command (or the combine it
        // runs, or the autosave) took; a kill while that copy is written
        // leaves no copy of them.
        const bool held = !during;
        QCOMPARE(someCopyHolds(root, kRenamed), held);

        QvTest::Prompts p;
        QString selected;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
            auto &r = static_cast<frmReverts &>(d);
            selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
            QTest::keyClick(r.flxReverts, Qt::Key_Return);
        });
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &w = *owner;
        w.model().mSessionID = 1;
        w.model().mAppFilename = path;
        StartingUpOver::subFormLoad(w);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work as of the last write")), qPrintable(selected));
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
        QCOMPARE(QvTest::goalNameIn(w.model().mAdoCn->databasePath()), kRenamed);
        QVERIFY(SavedState::hasUnsavedWork(w.model()));
        if (w.model().mAdoCn) w.model().mAdoCn->Close();
        QCOMPARE(QvTest::fileHash(path), hash);
        w.model().mKeepRevertCopies = false;
        w.model().DeleteBackupFolder();
        QDir(root).removeRecursively();
    }

    // Compress with nothing unsaved compacts the file and leaves the model
    // saved; with an edit open the file waits for the user's save.
    void theCompressLeavesTheSavedStateAsItFoundIt_data() {
        QTest::addColumn<bool>("edited");
        QTest::newRow("nothing unsaved") << false;
        QTest::newRow("an edit open") << true;
    }
    void theCompressLeavesTheSavedStateAsItFoundIt() {
        QFETCH(bool, edited);
        Window w(QStringLiteral("commandsave-compress-%1").arg(edited));
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        const QString dump = QvTest::sortedDump(w.path);
        const qint64 size = QFileInfo(w.path).size();
        if (edited) QvTest::renameGoal(m, kRenamed);
        {
            QvTest::Prompts p;
            ModelCopiesOver::mnuFileCompress(m);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(SavedState::hasUnsavedWork(m.model()), edited);
        if (edited) {
            QCOMPARE(QvTest::sortedDump(w.path), dump);
            QCOMPARE(QvTest::fileHash(w.path), hash);
            // The user's save publishes the edit with the compacted copy.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbYes));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(QvTest::goalNameIn(w.path), kRenamed);
        } else {
            // The file holds the compacted model, its empty and orphaned rows gone, as the session does.
            QVERIFY(QvTest::fileHash(w.path) != hash);
            QVERIFY(QFileInfo(w.path).size() <= size);
            QCOMPARE(QvTest::sortedDump(w.path), QvTest::sortedDump(m.model().mAdoCn->databasePath()));
            QvTest::Prompts p;
            QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbYes));
            QV_VERIFY_PROMPTS(p);
        }
        m.model().DeleteBackupFolder();
    }

    // Another program holds a write open on the model file: no compaction
    // replaces the file under it, and quitting without saving writes nothing
    // into it; its commit stays in the file.
    void aCompactionWaitsForAnOutsideWrite_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("File > Compress, nothing unsaved") << "compress";
        QTest::newRow("the compaction of a save or a close") << "compact";
        QTest::newRow("the ratings tab's Close and its combine, then the close's Yes") << "combine";
        QTest::newRow("the close's No, the file written since the last save") << "close no";
        QTest::newRow("Restore from Backup") << "restore";
    }
    void aCompactionWaitsForAnOutsideWrite() {
        QFETCH(QString, how);
        Window w(QStringLiteral("commandsave-writer-") + QString(how).replace(QLatin1Char(' '), QLatin1Char('-')));
        frmMain &m = w.m;
        if (how == QLatin1String("close no")) {
            // The file written since the user's last save (its time moved on):
            // leaving without saving says so and leaves it as it is.
            const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(w.path).constData(), times, 0), 0);
            QVERIFY(!m.model().fcnModelFileChanged().isEmpty());
        }
        if (how == QLatin1String("restore")) QVERIFY(QFile::copy(w.path, ModelFiles::backupFileName(w.path)));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_CS_WRITER"), w.path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childHoldsAWrite")});
        QByteArray line;
        while (!line.startsWith("HOLDING:") && (child.canReadLine() || child.waitForReadyRead(60000))) line = child.readLine().trimmed();
        QCOMPARE(line, QByteArray("HOLDING:0"));

        QvTest::Prompts p;
        if (how == QLatin1String("compress")) {
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model file was not compacted"));
            ModelCopiesOver::mnuFileCompress(m);
        } else if (how == QLatin1String("compact")) {
            p->expectMessage(Prompt::vbOK, QStringLiteral("another program is writing it"));
            if (m.model().mAdoCn) m.model().mAdoCn->Close();
            QVERIFY(!m.model().subCompactDatabase(w.path));
            m.model().GlobalAdoConnectionSetup();
        } else if (how == QLatin1String("combine")) {
            QvTest::renameGoal(m, kRenamed);
            m.model().mUserMadeChanges = true;
            runCommand(m, QStringLiteral("ratings close"), p);   // its combine saves itself
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Leave the model without them?"));
            QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbCancel));
        } else if (how == QLatin1String("restore")) {
            m.model().mUserMadeChanges = false;
            m.model().mPromptAssumeOK = true;
            p->expectMessage(Prompt::vbYes, QStringLiteral("This would restore the original file ("));
            p->expectMessage(Prompt::vbOK, QStringLiteral("Another program is writing the model, so it was not restored"));
            ClosingOver::munFileRestoreFromBackup(m);
            QVERIFY(QFileInfo::exists(ModelFiles::backupFileName(w.path)));
        } else {
            QvTest::renameGoal(m, kRenamed);
            m.model().mUserMadeChanges = true;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
            QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbNo));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model file has changed since this session last saved it"));
            RevertingOver::subRevertToLastSave(m);
        }
        QV_VERIFY_PROMPTS(p);
        // A compress refused leaves nothing unsaved where the user changed nothing.
        if (how == QLatin1String("compress")) QVERIFY(!SavedState::hasUnsavedWork(m.model()));
        child.write("c\n");
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(60000));
        QVERIFY(child.readAll().contains("COMMIT:0"));
        db::Connection cn(db::Connection::fileConnectionString(w.path));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N4'")).toString(), QStringLiteral("OutsideEdit"));
        cn.Close();
        m.model().changes().setUnsavedByHand(false);
        m.model().mUserMadeChanges = false;
        m.model().mKeepRevertCopies = false;
        m.model().DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_commandsave)

} // namespace tests_commandsave
#include "tst_commandsave.moc"
