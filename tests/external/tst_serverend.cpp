// A server model with an unsaved edit when the program is told to end
// (SIGTERM, SIGHUP): the server keeps its rows as the last save left them,
// and the edit is kept in a model file of its own that the next start
// offers, selected, and restores as a new model file. The program is this
// test run as a child on the test's PostgreSQL server: it opens the model,
// renames the goal, says it is ready and waits for the signal.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "PgTest.h"
#include "QvTest.h"
#include "WindowFixture.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Registry.h"
#include "hierarchy/LoadTreeControl.h"
#include "mainwindow/file/frmReverts.h"
#include "model/ModelContext.h"
#include "model/SQLServer.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowParts.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>

namespace tests_serverend {

namespace {

const QString kRenamed = QStringLiteral("Renamed on the server, never saved");

// Every row of every table of the server's model, sorted.
QMap<QString, QStringList> serverRows(PgServer *pg, const QString &database) {
    auto cn = QvTest::openServerDatabase(pg, database);
    QMap<QString, QStringList> out;
    for (const QString &t : cn->Tables()) {
        QStringList list, names;
        cn->forEachRow(QStringLiteral("SELECT * FROM %1").arg(db::quoteIdent(t)), {}, names, [&](QVariant *v) {
            QStringList cells;
            for (int i = 0; i < names.size(); ++i) cells << (v[i].isNull() ? QStringLiteral("<null>") : v[i].toString());
            list << cells.join(QLatin1Char('|'));
        });
        list.sort();
        out.insert(t.toLower(), list);
    }
    return out;
}

} // namespace

class tst_serverend : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void childEditsTheServerModelAndWaits() {
        const QString database = qEnvironmentVariable("QV_SRVEND_DB");
        if (database.isEmpty()) QSKIP("runs only as the child of signalKeepsAServerModelsWork");
        qputenv("XDG_STATE_HOME", qgetenv("QV_SRVEND_STATE"));   // the parent's next start looks there
        Application app;
        app.subEndWithTheDesktop();
        // A window as the program opens one, then File > Open of the server model.
        SessionPtr s = QvTest::openAsFacilitator(app, qEnvironmentVariable("QV_SRVEND_FILE"));
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &m = *s->FormMain();
        ModelContext &model = *modelOf(&m);
        model.DeleteBackupFolder();
        model.mDbSource = 3;
        model.mSQLSERVER = qEnvironmentVariable("QV_SRVEND_SERVER");
        model.mModelName = database;
        model.mDbWindowsAuthentication = false;
        model.mDbUserID = qEnvironmentVariable("QV_SRVEND_USER");
        model.mdbPassword = qEnvironmentVariable("QV_SRVEND_PASSWORD");
        model.setmAppFilename();
        {
            QvTest::Prompts p;   // the facilitator stays logged in
            WindowParts::subFileLoad(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(model.mAdoCn && model.mAdoCn->isOpen() && model.mAdoCn->isServer());
        QvTest::renameGoal(m, kRenamed);
        QVERIFY(model.mEditsNotInWorkingCopy);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the signal ends the program
        QFAIL("the program did not end");
    }

    void signalKeepsAServerModelsWork_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalKeepsAServerModelsWork() {
        QFETCH(int, signal);
        QV_PG_SERVER(pg);
        const QString database = QStringLiteral("qvend_%1").arg(signal);
        const QString folder = QvTest::freshFolder(QStringLiteral("serverend-%1").arg(signal));
        const QString sample = QvTest::buildSampleModel(folder + QStringLiteral("/Sample.ahp"));
        QString why = QvTest::createServerDatabase(pg, database);
        if (why.isEmpty()) why = SQLServer::fcnCopyAccessModelToSQL(sample, pg->server(), database, false, pg->user(), pg->password());
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QMap<QString, QStringList> before = serverRows(pg, database);
        const QString goal = QvTest::goalNameIn(sample);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_SRVEND_DB"), database);
        env.insert(QStringLiteral("QV_SRVEND_SERVER"), pg->server());
        env.insert(QStringLiteral("QV_SRVEND_USER"), pg->user());
        env.insert(QStringLiteral("QV_SRVEND_PASSWORD"), pg->password());
        env.insert(QStringLiteral("QV_SRVEND_FILE"), sample);
        env.insert(QStringLiteral("QV_SRVEND_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childEditsTheServerModelAndWaits")});
        QByteArray said;
        while (!said.contains("ready\n") && child.state() != QProcess::NotRunning && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready\n"), (said + child.readAllStandardError()).constData());
        ::kill(pid_t(child.processId()), signal);
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());
        QCOMPARE(child.exitCode(), 128 + signal);
        // Only the user's save writes the server's rows.
        QCOMPARE(serverRows(pg, database), before);
        QCOMPARE(QvTest::unsavedWorkCopies().size(), 1);

        // The next start offers the kept work by the server model's name,
        // selected, and makes it a model file where the last models were.
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("RemoteLocation"), folder);
        QString selected;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
            auto &r = static_cast<frmReverts &>(d);
            selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
        });
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        QvTest::LoadedModel next;
        ModelContext &w = next.model;
        w.mSessionID = 1;
        next.subFormLoad();
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(p->asked().first().text.contains(QStringLiteral("Unsaved work of the server model ") + database),
                 qPrintable(p->asked().first().text));
        QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work of the server model ") + database), qPrintable(selected));
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen() && !w.mAdoCn->isServer());
        QCOMPARE(QFileInfo(w.mAppFilename).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QCOMPARE(LoadTree::FirstNode(*next.mtv()).Text(), kRenamed);
        const QString restored = w.mAppFilename;
        w.mAdoCn->Close();
        w.mAdoCn.reset();
        QCOMPARE(QvTest::goalNameIn(restored), kRenamed);
        QVERIFY(goal != kRenamed);
        QCOMPARE(serverRows(pg, database), before);
        w.DeleteBackupFolder();
        SQLServer::fcnDropSQLDatabase(pg->server(), database, false, pg->user(), pg->password());
    }
};

QV_TEST_MAIN(tst_serverend)
} // namespace tests_serverend
#include "tst_serverend.moc"
