// A window killed (SIGKILL) right after a command that writes some of its
// rows at once and leaves the rest to the next save, and the next start: the
// command's rows went into the session's working copy, so the killed file is
// still the copy taken before the command: a whole file, the last save. The
// working copy outlives the kill, and holds the newest whole state the
// session had: the next start offers it, selected, and says what it holds;
// taken, it is the new session's working copy and the file stays as it was.
// A command followed by a save before the kill leaves the command's result
// in the file, and nothing newer to offer: "Don't revert" keeps it.
//
// The killed window is this test program itself, run as a child: it opens
// the sample model (a group model), runs the command, saves when asked and
// kills itself.
#include "ModelDump.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/MBform.h"
#include "group/ParticipantsView.h"
#include "shell/WindowParts.h"
#include "mainwindow/frmMain.h"
#include "model/ModelFiles.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "model/ModelContext.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>

#include <cstdio>
#include <iostream>
#include <string>

#include <csignal>
#include <unistd.h>

namespace tests_killedcommand {

namespace {

QMap<QString, QStringList> rowsOf(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    return QvTest::rowsWithIds(cn);
}

// The revert copies a killed run left under root, by description.
QMap<QString, QString> copiesUnder(const QString &root) {
    QMap<QString, QString> out;
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().contains(QStringLiteral(".AHB")) && !f.contains(QStringLiteral("/.kept/")))
            out.insert(ModelFiles::revertCopyDescription(f), f);
    }
    return out;
}

void copyParticipant(frmMain &w) {
    auto *people = new frmPeople(w.model(), groupWindowHost(w), widgetOf(&w));
    w.mFrmPeople = people;
    people->loadWindow();
    ParticipantsView &v = *people->view;
    const int col = v.colOfFieldInPeopleGrid(QStringLiteral("PID"));
    for (int r = 1; r < v.gridPeople->Rows(); ++r)
        if (v.gridPeople->TextMatrix(r, col) == QStringLiteral("2")) v.gridPeople->setRow(r);
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbYes, QStringLiteral("Copy from Dana Reyes?"));
    p->expectInput(QStringLiteral("3"), QStringLiteral("Destination."));
    p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd.at(3)->click(); });
    v.mnuCopyJudgmentsAndData_Click();
    if (!p->allAnswered() || !p->failures().isEmpty()) qFatal("the copy asked otherwise");
}

} // namespace

class tst_killedcommand : public QObject {
    Q_OBJECT
private slots:
    void childRunsTheCommandAndIsKilled() {
        const QString path = qEnvironmentVariable("QV_KILLED_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of killedThenStarted");
        qputenv("XDG_STATE_HOME", qgetenv("QV_KILLED_STATE"));   // the parent's start looks there
        const QString command = qEnvironmentVariable("QV_KILLED_COMMAND");
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &m = *owner;
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(m, path, *p);
        }
        if (!m.model().mAdoCn || !m.model().mFacilitator || m.model().mNextPersonID == 1) qFatal("the group model did not open");
        if (command == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(QStringLiteral("Pasted one\nPasted two"));
            m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Paste the following"));
            m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click();
        } else if (command == QLatin1String("delete")) {
            m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node"));
            m.hierarchyCommands().mnuEditDeleteNode_Click();
        } else if (command == QLatin1String("rollup")) {
            m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
            QvTest::Prompts p;
            m.tlbMain_ToolClick(QStringLiteral("ID_EditRollupWhat_1"), QVariant());
        } else {
            copyParticipant(m);
        }
        if (qEnvironmentVariableIsSet("QV_KILLED_SAVED")) {
            m.model().subFileSave();
            if (m.model().mEditsNotInWorkingCopy) qFatal("the save failed");
        }
        ::kill(::getpid(), SIGKILL);
    }

    // The same run killed while a write into its working copy is under way,
    // some of its pages already in the copy's file: within a transaction of
    // several statements, or within one statement. The seam is the test's:
    // the child says where it is and waits to be killed.
    void childIsKilledInsideAWrite() {
        const QString path = qEnvironmentVariable("QV_TORN_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of killedInsideAWriteOffersTheLastCommittedWrite");
        qputenv("XDG_STATE_HOME", qgetenv("QV_KILLED_STATE"));
        const QString how = qEnvironmentVariable("QV_TORN_HOW");
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &m = *owner;
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(m, path, *p);
        }
        if (!m.model().mAdoCn || !m.model().mAdoCn->hasWorkingCopy()) qFatal("the model did not open into a working copy");
        {
            // A command that takes a revert copy, and writes the working copy.
            m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node"));
            m.hierarchyCommands().mnuEditDeleteNode_Click();
        }
        const QString working = m.model().mAdoCn->databasePath();
        if (!QvTest::writeLines(qEnvironmentVariable("QV_TORN_DUMP"), QvTest::dumpLines(working))) qFatal("no dump");
        const QByteArray committed = QvTest::fileHash(working);
        const qint64 committedSize = QFileInfo(working).size();
        const auto seam = [&] {
            std::fputs(QvTest::fileHash(working) != committed ? "inside torn\n" : "inside\n", stdout);
            std::fflush(stdout);
            std::string word;
            std::getline(std::cin, word);   // killed meanwhile
            qFatal("not killed");
        };
        // Rows enough that the database's cache lets pages of the write go
        // to the file before it commits.
        const QString big = QStringLiteral("CREATE TABLE Scratch AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < 40000) SELECT i, randomblob(400) AS b FROM n");
        if (how == QLatin1String("transaction")) {
            m.model().mAdoCn->BeginTrans();
            m.model().mAdoCn->Execute(QStringLiteral("UPDATE NodeDefs SET EnforceMode = 7"));
            m.model().mAdoCn->Execute(big);
            seam();
        }
        m.model().mAdoCn->setWorkHook(1000, [&] {
            if (QFileInfo(working).size() > committedSize + (1 << 20)) seam();
        });
        m.model().mAdoCn->Execute(big);
        qFatal("the statement ended before its pages reached the file");
    }

    // A start of another model, in a process of its own, before the killed
    // model is opened again.
    void childStartsWithAnotherModel() {
        const QString other = qEnvironmentVariable("QV_KILLED_OTHER");
        if (other.isEmpty()) QSKIP("runs only as the child of killedThenAnotherModelStarted");
        qputenv("XDG_STATE_HOME", qgetenv("QV_KILLED_STATE"));
        QvTest::Prompts p;
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &w = *owner;
        w.model().mSessionID = 1;
        w.model().mAppFilename = other;
        StartingUpOver::subFormLoad(w);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
        w.model().mAdoCn->Close();
        w.model().DeleteBackupFolder();
    }

    // The killed run's working copy is kept for its model even when the
    // next start is of another model, whose open clears the working copies
    // that runs left: the start after it offers it.
    void killedThenAnotherModelStarted() {
        const QString dir = QvTest::tempPath(QStringLiteral("killedcommand-other"));
        QDir(dir).removeRecursively();
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        const QString other = QvTest::buildSampleModel(dir + QStringLiteral("/Other.ahp"));
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QByteArray hash = QvTest::fileHash(path);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_KILLED_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        {
            QProcess child;
            QProcessEnvironment e = env;
            e.insert(QStringLiteral("QV_KILLED_MODEL"), path);
            e.insert(QStringLiteral("QV_KILLED_COMMAND"), QStringLiteral("delete"));
            child.setProcessEnvironment(e);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheCommandAndIsKilled")});
            QVERIFY(child.waitForFinished(120000));
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());
        }
        {
            QProcess child;
            QProcessEnvironment e = env;
            e.insert(QStringLiteral("QV_KILLED_OTHER"), other);
            child.setProcessEnvironment(e);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childStartsWithAnotherModel")});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray out = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
        }
        QString selected;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
            auto &r = static_cast<frmReverts &>(d);
            selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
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
        // The deletion the killed run made is in the session's working copy, not the file.
        QVERIFY(rowsOf(w.model().mAdoCn->databasePath()) != rowsOf(path));
        w.model().mAdoCn->Close();
        QCOMPARE(QvTest::fileHash(path), hash);
        w.model().DeleteBackupFolder();
    }

    // Killed within a write into the working copy: the next start offers
    // the copy as its last committed write left it, never the write's pages
    // without the rest; the model file is as it was.
    void killedInsideAWriteOffersTheLastCommittedWrite_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a transaction of several statements") << "transaction";
        QTest::newRow("one statement") << "statement";
    }
    void killedInsideAWriteOffersTheLastCommittedWrite() {
        QFETCH(QString, how);
        const QString dir = QvTest::tempPath(QStringLiteral("killedcommand-torn-") + how);
        QDir(dir).removeRecursively();
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        const QString dump = dir + QStringLiteral("/committed.txt");
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QByteArray hash = QvTest::fileHash(path);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_TORN_MODEL"), path);
        env.insert(QStringLiteral("QV_TORN_HOW"), how);
        env.insert(QStringLiteral("QV_TORN_DUMP"), dump);
        env.insert(QStringLiteral("QV_KILLED_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childIsKilledInsideAWrite")});
        QByteArray said;
        const auto seamReached = [&] { return said.contains("\ninside") && said.indexOf('\n', said.indexOf("\ninside") + 1) > 0; };
        while (!seamReached() && child.state() != QProcess::NotRunning && child.waitForReadyRead(120000))
            said += child.readAllStandardOutput();
        const auto ending = qScopeGuard([&] {
            child.kill();
            child.waitForFinished(120000);
        });
        // The write had put some of its pages into the copy's file.
        QVERIFY2(said.contains("\ninside torn\n"), (said + child.readAllStandardError()).constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList committed = QvTest::readLines(dump);
        QVERIFY(!committed.isEmpty());

        QString selected;
        QStringList restored;
        {
            QvTest::Prompts p;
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
            // The copy as its last committed write left it is the choice,
            // named as the copy from before the write that was stopped.
            QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work before the write that was stopped")), qPrintable(selected));
            QV_VERIFY_PROMPTS(p);
            QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
            restored = QvTest::dumpLines(w.model().mAdoCn->databasePath());
            w.model().mAdoCn->Close();
            w.model().DeleteBackupFolder();
        }
        QCOMPARE(restored, committed);
        QCOMPARE(QvTest::fileHash(path), hash);
    }

    void killedThenStarted_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("copy");    // the description of the copy taken before it, or its beginning
        QTest::addColumn<bool>("saved");      // saved after the command, before the kill
        QTest::addColumn<bool>("whole");      // the killed file holds the command's whole result
        QTest::newRow("pasting children in a group model") << "paste" << "Before pasting children from clipboard" << false << false;
        QTest::newRow("the trash delete") << "delete" << "Before Deleting Node: 'Location" << false << false;
        QTest::newRow("the participants' copy") << "copy" << "Before copying judgments/data to other participants." << false << false;
        QTest::newRow("pasting, then saved") << "paste" << "Before pasting children from clipboard" << true << true;
        // A restructuring commits its writes with its save into the working copy, as one step.
        QTest::newRow("the roll-up") << "rollup" << "Before Rollup" << false << false;
    }
    void killedThenStarted() {
        QFETCH(QString, command);
        QFETCH(QString, copy);
        QFETCH(bool, saved);
        QFETCH(bool, whole);
        const QString dir = QvTest::tempPath(QStringLiteral("killedcommand-") + QTest::currentDataTag());
        QDir(dir).removeRecursively();
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        const QString root = ModelContext::fcnQVbackupRoot();
        QDir(root).removeRecursively();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_KILLED_MODEL"), path);
        env.insert(QStringLiteral("QV_KILLED_COMMAND"), command);
        env.insert(QStringLiteral("QV_KILLED_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        if (saved) env.insert(QStringLiteral("QV_KILLED_SAVED"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheCommandAndIsKilled")});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());

        // The copy's description names the node with its priority: found by its beginning.
        const QMap<QString, QString> copies = copiesUnder(root);
        for (auto it = copies.begin(); it != copies.end(); ++it)
            if (it.key().startsWith(copy)) copy = it.key();
        QVERIFY2(copies.contains(copy), qPrintable(copies.keys().join(QStringLiteral(", "))));
        const QMap<QString, QStringList> before = rowsOf(copies.value(copy));
        const QMap<QString, QStringList> killed = rowsOf(path);
        // Unless it was saved, the file is the copy before the command: the
        // command wrote only the session's working copy.
        QCOMPARE(killed == before, !whole);
        QCOMPARE(killed.value(QStringLiteral("NodeDefs")) == before.value(QStringLiteral("NodeDefs")), !whole);

        QvTest::Prompts p;
        QString told, selected;
        QMap<QString, QStringList> restored;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
            auto &r = static_cast<frmReverts &>(d);
            selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
            QTest::keyClick(r.flxReverts, Qt::Key_Return);
        });
        if (whole) p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &w = *owner;
        w.model().mSessionID = 1;
        w.model().mAppFilename = path;
        StartingUpOver::subFormLoad(w);
        QV_VERIFY_PROMPTS(p);
        told = p->asked().value(0).text;
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
        restored = rowsOf(w.model().mAdoCn->databasePath());
        w.model().mAdoCn->Close();
        QVERIFY(!told.contains(copy));
        QVERIFY(!told.contains(QStringLiteral("only part of a command's change")));
        // The file stays as the kill left it either way.
        QCOMPARE(rowsOf(path), killed);
        if (whole) {
            // Saved: the working copy holds nothing the file does not.
            QCOMPARE(selected, QStringLiteral("Don't revert"));
            QCOMPARE(restored, killed);
        } else {
            // The command's result, in the working copy it left, is the choice.
            QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work as of the last write")), qPrintable(selected));
            QVERIFY2(told.contains(selected) && told.contains(QStringLiteral("the session's last completed write")), qPrintable(told));
            QVERIFY(restored != before);
            QCOMPARE(rowsOf(path), before);
        }
        w.model().DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_killedcommand)

} // namespace tests_killedcommand
#include "tst_killedcommand.moc"
