// How a session ends. Every way (the host's EndSession, File > Exit, the
// window's close box, the desktop's logout) tells a save that failed and
// keeps the session open with its changes, the model file as it was. A
// program told to end by SIGTERM or SIGHUP leaves its unsaved work in a
// copy that the next start offers, the model file untouched: the program is
// this test itself, run as a child that makes its edits, says it is ready
// and waits for the signal the test sends it.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "hierarchy/LoadTreeControl.h"
#include "shell/WindowParts.h"
#include "mainwindow/file/frmReverts.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/frmMain.h"
#include "NullHostsLoading.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_sessionend {

namespace {

const QString kGoal = QStringLiteral("Goal renamed, never saved");
const QString kAlternative = QStringLiteral("Added, never saved");
const QString kNote = QStringLiteral("A note, never saved");

QVariant valueIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(sql);
}

// The first child of the goal: a node whose note no pane shows.
QString leafOf(ModelContext &m) { return TreeViews::mtv(m)->Nodes(QStringLiteral("N1")).Child().Key(); }

const QString kSaveFailed = QStringLiteral("The model could not be saved");
const QString kQuit = QStringLiteral("Are you sure you want to quit without saving?");
const QString kLeave = QStringLiteral("could not be saved.\n\nLeave the model without them?");

} // namespace

class tst_sessionend : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // ---- a save that fails as the session ends ----

    void failedSaveKeepsTheSession_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("the host's EndSession") << "host";
        QTest::newRow("the host's EndSession, unattended") << "unattended";
        QTest::newRow("File > Exit") << "exit";
        QTest::newRow("the window's close box") << "close";
        QTest::newRow("the desktop's logout") << "logout";
    }
    void failedSaveKeepsTheSession() {
        QFETCH(QString, way);
        const QString folder = QvTest::tempPath(QStringLiteral("endfull-") + way) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        const QString path = folder + QStringLiteral("/Ends.ahp");
        QVERIFY(QFile::copy(QvTest::sampleCopy(), path));
        Application app;
        SessionPtr s = QvTest::openAsFacilitator(app, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &w = *s->FormMain();
        ModelContext &m = *modelOf(&w);
        const QString leaf = leafOf(m);
        m.store().mcNodeinfo.Find(leaf)->Note = QString(400000, QLatin1Char('n'));
        m.store().mcNodeinfo.Find(leaf)->Changed = true;
        m.mUserMadeChanges = true;
        m.changes().setUnsavedByHand(true);
        const QByteArray hash = QvTest::fileHash(path);
        disk.fill();

        bool ended = true, refused = false;
        {
            QvTest::Prompts p;
            if (way == QLatin1String("unattended")) {
                s->setInvisible(true);
                m.mPromptAssumeOK = true;
            } else {
                p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
            }
            p->expectMessage(Prompt::vbOK, kSaveFailed);
            if (way == QLatin1String("logout")) p->expectMessage(Prompt::vbNo, kLeave);
            else if (way != QLatin1String("unattended")) p->expectMessage(Prompt::vbNo, kQuit);
            if (way == QLatin1String("host") || way == QLatin1String("unattended")) {
                try {
                    app.EndSession(s);
                } catch (const QvError &e) {
                    refused = e.message().contains(QStringLiteral("could not be saved"));
                }
                ended = app.Sessions()->Count() == 0;
            } else if (way == QLatin1String("exit")) {
                WindowCalls::mnuFileExit_Click(w);
                ended = WindowParts::fcnUnloaded(w);
            } else if (way == QLatin1String("close")) {
                widgetOf(&w)->close();
                ended = WindowParts::fcnUnloaded(w);
            } else {
                ended = app.subCommitSessions(true);
            }
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!ended);
        if (way == QLatin1String("unattended")) QVERIFY2(refused, "the host is told the session did not end");
        QVERIFY(!WindowParts::fcnUnloaded(w));
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mcNodeinfo.Find(leaf)->Note.size(), 400000);
        QCOMPARE(QvTest::fileHash(path), hash);

        // With room again the same way ends the session, the changes saved.
        disk.makeRoom();
        m.mPromptAssumeOK = true;
        app.EndSession(s);
        QCOMPARE(app.Sessions()->Count(), 0);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT length(Note) FROM NodeInfo WHERE NID = '%1' AND PID = 0").arg(leaf)).toInt(),
                 400000);
    }

    // The desktop's logout asks as a close asks: No leaves the model file as
    // it was, Yes saves, Cancel stops the logout; one that may not ask saves.
    void logoutAsksAsACloseDoes_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("written");   // a table the host added to the working copy, in place of an edit
        for (const bool written : {false, true}) {
            const QString what = written ? QStringLiteral(", a table written") : QString();
            QTest::newRow(qPrintable(QStringLiteral("without the user: saved") + what)) << 0 << true << true << written;
            QTest::newRow(qPrintable(QStringLiteral("yes") + what)) << int(Prompt::vbYes) << true << true << written;
            QTest::newRow(qPrintable(QStringLiteral("no") + what)) << int(Prompt::vbNo) << true << false << written;
            QTest::newRow(qPrintable(QStringLiteral("cancel") + what)) << int(Prompt::vbCancel) << false << false << written;
        }
    }
    void logoutAsksAsACloseDoes() {
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        QFETCH(bool, written);
        const QString path = QvTest::sampleCopy(QStringLiteral("Out.ahp"));
        Application app;
        SessionPtr s = QvTest::openAsFacilitator(app, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &w = *s->FormMain();
        const QString goal = QvTest::goalNameIn(path);
        const QByteArray hash = QvTest::fileHash(path);
        if (written) {
            modelOf(&w)->QvcModelAddTable(QStringLiteral("HostTable"));
        } else {
            QvTest::renameGoal(w, kGoal);
            modelOf(&w)->mUserMadeChanges = true;
        }
        QvTest::Prompts p;
        if (answer) p->expectMessage(answer, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        QCOMPARE(app.subCommitSessions(answer != 0), goesOn);
        QV_VERIFY_PROMPTS(p);
        if (written)
            QCOMPARE(valueIn(path, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'HostTable'")).toInt(), saved ? 1 : 0);
        else
            QCOMPARE(QvTest::goalNameIn(path), saved ? kGoal : goal);
        if (!saved) QCOMPARE(QvTest::fileHash(path), hash);
        QVERIFY(!WindowParts::fcnUnloaded(w));   // the session ends when the program does
        modelOf(&w)->mUserMadeChanges = false;
        modelOf(&w)->changes().setUnsavedByHand(false);
        QvTest::Prompts leave;   // a table left unsaved is asked for once more, and given up
        leave->expectMessage(Prompt::vbNo, QStringLiteral("Save changes"));
        leave->expectMessage(Prompt::vbYes, QString());
        app.EndSession(s);
    }

    // ---- told to end ----

    void childEditsAndWaits() {
        const QString path = qEnvironmentVariable("QV_END_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of signalKeepsTheUnsavedWork");
        qputenv("XDG_STATE_HOME", qgetenv("QV_END_STATE"));   // the parent's next start looks there
        Application app;
        app.subEndWithTheDesktop();
        SessionPtr s = QvTest::openAsFacilitator(app, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &w = *s->FormMain();
        ModelContext &m = *modelOf(&w);
        // Three edits, none saved.
        QvTest::renameGoal(w, kGoal);
        QvTest::addAlternative(m, QStringLiteral("A90"), kAlternative);
        m.store().mcNodeinfo.Find(leafOf(m))->Note = kNote;
        m.store().mcNodeinfo.Find(leafOf(m))->Changed = true;
        m.mUserMadeChanges = true;
        m.changes().setUnsavedByHand(true);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the signal ends the program
        QFAIL("the program did not end");
    }

    void signalKeepsTheUnsavedWork_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGQUIT") << int(SIGQUIT);
    }
    void signalKeepsTheUnsavedWork() {
        QFETCH(int, signal);
        const QString path = QvTest::sampleCopy(QStringLiteral("Laptop.ahp"));
        const QString goal = QvTest::goalNameIn(path);
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_END_MODEL"), path);
        env.insert(QStringLiteral("QV_END_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childEditsAndWaits")});
        QByteArray said;
        while (!said.contains("ready\n") && child.state() != QProcess::NotRunning && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready\n"), (said + child.readAllStandardError()).constData());
        ::kill(pid_t(child.processId()), signal);
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());   // ended, not killed
        QCOMPARE(child.exitCode(), 128 + signal);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);

        // The next start offers the unsaved work by name, selected. Given up
        // ("Don't revert"), it is not deleted by default, and No keeps it and
        // goes on with the model as its file holds it; the start after that
        // offers it again, and taken, the edits are in the session's working
        // copy, the file as the user last saved it until the user saves.
        QStringList shown;
        int preselected = -1, again = -1;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
            p->expectDialog(QStringLiteral("frmReverts"), false, [&](QDialog &d) {
                auto &r = static_cast<frmReverts &>(d);
                for (int i = 1; i < r.flxReverts->Rows(); ++i) shown << r.flxReverts->TextMatrix(i, 1);
                preselected = r.flxReverts->Row();
            });
            p->expectMessage(Prompt::vbNo, QStringLiteral("OK to Delete files in backupfolder?"));
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            QvTest::LoadedModel first;
            QvTest::nextStart(first, path);
            QV_VERIFY_PROMPTS(p);
            QVERIFY2(p->asked().first().text.contains(QStringLiteral("not saved")) &&
                         p->asked().first().text.contains(QStringLiteral("Unsaved work")),
                     qPrintable(p->asked().first().text));
            QVERIFY(p->asked().value(2).style & Prompt::vbDefaultButton2);   // the delete question's default is No
            QVERIFY(first.model.mAdoCn && first.model.mAdoCn->isOpen());
            QCOMPARE(LoadTree::FirstNode(*first.mtv()).Text(), goal);
            first.model.mAdoCn->Close();
            first.model.mAdoCn.reset();
        }
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.value(0), QStringLiteral("Don't revert"));
        QCOMPARE(shown.value(1), QStringLiteral("ORIGINAL"));
        QVERIFY2(shown.value(2).startsWith(QStringLiteral("Unsaved work")), qPrintable(shown.join(QStringLiteral(", "))));
        QCOMPARE(preselected, 3);
        QCOMPARE(QvTest::fileHash(path), hash);

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) { again = static_cast<frmReverts &>(d).flxReverts->Row(); });
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // whoever opens the model logs in
        QvTest::LoadedModel w;
        QvTest::nextStart(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(again, 3);

        // Taken, the edits are there, in the window and the working copy; the file gets them with the save.
        QVERIFY(w.model.mAdoCn && w.model.mAdoCn->isOpen());
        QCOMPARE(LoadTree::FirstNode(*w.mtv()).Text(), kGoal);
        QVERIFY(w.model.mcAltsGlobal.Exists(QStringLiteral("A90")));
        QCOMPARE(w.model.mcNodeinfo.Find(leafOf(w.model))->Note, kNote);
        QCOMPARE(QvTest::fileHash(path), hash);
        QVERIFY(SavedState::hasUnsavedWork(w.model));
        w.model.subFileSave();
        w.model.mAdoCn.reset();
        QCOMPARE(QvTest::goalNameIn(path), kGoal);
        QCOMPARE(valueIn(path, QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = 'A90'")).toString(), kAlternative);
        QVERIFY(goal != kGoal);
        w.model.DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_sessionend)
} // namespace tests_sessionend
#include "tst_sessionend.moc"
