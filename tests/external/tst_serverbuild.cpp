// A copy to the server that does not finish leaves nothing of its own: the
// database it built under a passing name goes with the next copy, while one
// that another program is still building stays. The copy that is stopped is
// this test program run as a child, killed from inside the copy at the
// moment the test chose (its copy step), or kept waiting there until the
// test lets it go.
#include "ModelFixture.h"
#include "PgTest.h"
#include "QvTest.h"

#include "model/SQLServer.h"
#include "platform/db/Connection.h"

#include <QProcess>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace tests_serverbuild {

namespace {

// The databases of passing names on the server.
QStringList passingNames(const QString &server, const QString &user, const QString &password) {
    QStringList out;
    for (const QString &name : SQLServer::fcnServerDatabases(server, false, user, password))
        if (name.startsWith(QStringLiteral("qv_new_"))) out << name;
    return out;
}

} // namespace

class tst_serverbuild : public QObject {
    Q_OBJECT
private slots:
    // The child's copy: the database is made and written to, then the
    // program is killed, or waits until its input closes and gives up.
    void childCopiesAndStops() {
        const QString server = qEnvironmentVariable("QV_BUILD_SERVER");
        if (server.isEmpty()) QSKIP("runs only as the child of unfinishedCopy");
        const QString user = qEnvironmentVariable("QV_BUILD_USER"), password = qEnvironmentVariable("QV_BUILD_PASSWORD");
        const bool killed = qEnvironmentVariable("QV_BUILD_STOP") == QLatin1String("killed");
        const QString why = SQLServer::buildDatabase(server, qEnvironmentVariable("QV_BUILD_NAME"), false, user, password, false,
                                                     [&](const QString &temp) -> QString {
            db::Connection cn;
            cn.setServerLogon({server, temp, false, user, password});
            cn.Open();
            cn.Execute(QStringLiteral("CREATE TABLE nodedefs (nid text)"));
            std::fputs("copying\n", stdout);
            std::fflush(stdout);
            if (killed) ::kill(::getpid(), SIGKILL);
            char c;
            while (::read(0, &c, 1) > 0) {
            }
            return QStringLiteral("stopped");
        });
        QCOMPARE(why, QStringLiteral("stopped"));
    }

    void unfinishedCopy_data() {
        QTest::addColumn<QString>("stop");
        QTest::newRow("killed") << "killed";
        QTest::newRow("still copying") << "waiting";
    }
    void unfinishedCopy() {
        QFETCH(QString, stop);
        QV_PG_SERVER(pg);
        const QString name = QStringLiteral("qvbig_") + stop;
        SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
        QCOMPARE(passingNames(pg->server(), pg->user(), pg->password()), QStringList());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_BUILD_SERVER"), pg->server());
        env.insert(QStringLiteral("QV_BUILD_USER"), pg->user());
        env.insert(QStringLiteral("QV_BUILD_PASSWORD"), pg->password());
        env.insert(QStringLiteral("QV_BUILD_NAME"), name);
        env.insert(QStringLiteral("QV_BUILD_STOP"), stop);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childCopiesAndStops")});
        QByteArray said;
        while (!said.contains("copying\n") && child.state() != QProcess::NotRunning && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("copying\n"), (said + child.readAllStandardError()).constData());
        if (stop == QLatin1String("killed")) {
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            // The server has seen the killed program's connections close (and
            // its claim with them) before the next copy looks.
            auto admin = QvTest::openServerDatabase(pg, QStringLiteral("postgres"));
            QVERIFY(QTest::qWaitFor([&] {
                return admin->Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'")).toInt() == 0;
            }, 60000));
        }
        QCOMPARE(passingNames(pg->server(), pg->user(), pg->password()).size(), 1);
        QVERIFY(!SQLServer::fcnServerDatabases(pg->server(), false, pg->user(), pg->password()).contains(name));

        // The next copy under that name goes through.
        const QString source = QvTest::buildSampleModel(QvTest::freshFolder(QStringLiteral("build-") + stop) + QStringLiteral("/S.ahp"));
        const QString why = SQLServer::buildDatabase(pg->server(), name, false, pg->user(), pg->password(), false, [&](const QString &temp) {
            return SQLServer::fcnCopyAccessModelToSQL(source, pg->server(), temp, false, pg->user(), pg->password());
        });
        QCOMPARE(why, QString());
        QVERIFY(SQLServer::fcnIsModelDatabase(pg->server(), name, false, pg->user(), pg->password()));
        if (stop == QLatin1String("killed")) {
            // Nothing of the killed copy is left.
            QCOMPARE(passingNames(pg->server(), pg->user(), pg->password()), QStringList());
        } else {
            // A copy still being made is left alone, and cleans up after itself.
            QCOMPARE(passingNames(pg->server(), pg->user(), pg->password()).size(), 1);
            child.closeWriteChannel();
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            QCOMPARE(passingNames(pg->server(), pg->user(), pg->password()), QStringList());
        }
        SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
    }
};

QV_TEST_MAIN(tst_serverbuild)
} // namespace tests_serverbuild
#include "tst_serverbuild.moc"
