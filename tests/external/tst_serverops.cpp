// Server operations against a real PostgreSQL server: the logon test and its
// two messages, the data folder, creating, testing and dropping databases,
// and a password that shows nowhere.
#include "PgTest.h"
#include "QvTest.h"

#include "external/ServerPrompts.h"
#include "model/SQLServer.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QDirIterator>
#include <QHostAddress>
#include <QTcpServer>
#include <QFile>

namespace tests_serverops {

namespace {

// Runs one statement on a database of the server as its superuser.
void superExec(PgServer *pg, const QString &database, const QString &sql) {
    // The logon lists server, database, the Windows authentication flag, user and password, and
    // has to be set before Open.
    db::Connection cn;
    cn.setServerLogon({pg->server(), database, false, pg->superUser(), pg->superPassword()});
    cn.Open();
    cn.Execute(sql);
}

// Every file below the test's root (settings, logs, temporaries) that holds the text.
QStringList filesHolding(const QString &text) {
    QStringList out;
    // QDirIterator leaves hidden entries out unless asked, and settings or state often sit in such
    // files.
    QDirIterator it(QvTest::root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The search runs over raw bytes for the UTF-8 form of the text, so binary files are
        // covered as well. A file that cannot be opened is passed over.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8())) out << f.fileName();
    }
    return out;
}

} // namespace

// Drives the server operations end to end with real logons, and compares both what they return and
// what they show. The SQLServer calls report failure as a returned text, empty on success, while
// the ServerPrompts calls show a message, which a test must announce through Prompts before the
// call. The flag passed as false selects logon by user and password. Tests that create a database
// drop it again at their end, since the server is shared between them. Splitting a server name is
// the one test that needs no server.
class tst_serverops : public QObject {
    Q_OBJECT
private slots:
    // Real addresses and logins are known only at run time, so the rows hold marks that
    // logonMessages replaces: an empty server, "dead", "super", "user" and "ok". Other values are
    // used as written.
    void logonMessages_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");   // empty: the logon succeeds
        const QString ok = QStringLiteral("ok");
        QTest::newRow("superuser") << "" << "super" << ok << "";
        QTest::newRow("second login") << "" << "user" << ok << "";
        QTest::newRow("wrong password") << "" << "user" << "wrong" << SQLServer::kLoginRefused;
        QTest::newRow("unknown login") << "" << "nobody-here" << "x" << SQLServer::kLoginRefused;
        QTest::newRow("nothing listens on the port") << "dead" << "user" << ok << SQLServer::kServerNotFound;
        QTest::newRow("unknown host") << "no-such-host.invalid" << "user" << ok << SQLServer::kServerNotFound;
        // A malformed port must end in the same message as an unknown host, not in a refused
        // login.
        QTest::newRow("port that is no number") << "127.0.0.1:five" << "user" << ok << SQLServer::kServerNotFound;
    }
    void logonMessages() {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QV_PG_SERVER(pg);
        QString srv = pg->server();
        if (server == QLatin1String("dead")) {
            // Listening on port 0 lets the system pick a free port. The probe is closed at the end
            // of this block, before the logon is tried, so the connection is refused.
            QTcpServer probe;   // a port nobody listens on once the probe closes
            probe.listen(QHostAddress::LocalHost, 0);
            srv = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        } else if (!server.isEmpty()) {
            srv = server;
        }
        // The user mark has to be replaced before the password mark, because "ok" picks its
        // password by comparing the user with the superuser's name.
        if (user == QLatin1String("super")) user = pg->superUser();
        if (user == QLatin1String("user")) user = pg->user();
        if (password == QLatin1String("ok")) password = user == pg->superUser() ? pg->superPassword() : pg->password();
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        QCOMPARE(ServerPrompts::testServerLogon(srv, false, user, password), message.isEmpty());
        QV_VERIFY_PROMPTS(p);
        // Counts the messages too: a failed logon shows exactly one, a successful one none.
        QCOMPARE(p->asked().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) QCOMPARE(p->asked().at(0).title, QStringLiteral("Quorvane"));
    }

    // Create, the tests, drop; names that need quoting are made as typed.
    void databaseLifecycle_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Budget";
        // PostgreSQL folds unquoted names to lower case and ends them at a blank, so this name
        // survives only when quoted.
        QTest::newRow("blank and capitals") << "Plan A";
        QTest::newRow("full stop") << "plan.v2";
        // If the inner quotes were not doubled, the name would end early and the rest would be
        // read as a statement of its own. The later checks that postgres still exists would then
        // fail.
        QTest::newRow("double quotes") << "\"x\"; DROP DATABASE postgres; \"";
    }
    void databaseLifecycle() {
        QFETCH(QString, name);
        QV_PG_SERVER(pg);
        const QString s = pg->server(), u = pg->user(), pw = pg->password();
        // pg_default is PostgreSQL's built-in tablespace; it stands where a SQL Server user would
        // give a data folder.
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(s, name, QStringLiteral("pg_default"), false, u, pw), QString());
        QVERIFY(SQLServer::fcnDatabaseExists(s, name, false, u, pw));
        QVERIFY(SQLServer::fcnCanOpenDatabase(s, name, false, u, pw));
        // A database without AltsActive is not a model; with it, it is.
        QVERIFY(!SQLServer::fcnIsModelDatabase(s, name, false, u, pw));
        {
            // The block ends this connection before the drop further down, because PostgreSQL
            // refuses to drop a database that other sessions still use.
            db::Connection cn;
            cn.setServerLogon({s, name, false, u, pw});
            cn.Open();
            // The citext type comes from an extension, so this statement works only if the newly
            // created database already has it.
            cn.Execute(QStringLiteral("CREATE TABLE altsactive (aid citext PRIMARY KEY)"));   // citext is there
        }
        QVERIFY(SQLServer::fcnIsModelDatabase(s, name, false, u, pw));
        // An existing name: the server's text, and the database keeps its table.
        const QString again = SQLServer::fcnCreateSQLDatabase(s, name, QStringLiteral("pg_default"), false, u, pw);
        // The refusal is recognised by PostgreSQL's own wording, so the test relies on the server
        // answering in English.
        QVERIFY2(again.contains(QLatin1String("already exists")), qPrintable(again));
        QVERIFY(SQLServer::fcnIsModelDatabase(s, name, false, u, pw));
        QVERIFY(SQLServer::fcnDatabaseExists(s, QStringLiteral("postgres"), false, u, pw));
        QCOMPARE(SQLServer::fcnDropSQLDatabase(s, name, false, u, pw), QString());
        QVERIFY(!SQLServer::fcnDatabaseExists(s, name, false, u, pw));
        // Dropping a name that is gone must report the server's text; it does not count as
        // success.
        const QString missing = SQLServer::fcnDropSQLDatabase(s, name, false, u, pw);
        QVERIFY2(missing.contains(QLatin1String("does not exist")), qPrintable(missing));
        QVERIFY(SQLServer::fcnDatabaseExists(s, QStringLiteral("postgres"), false, u, pw));
    }

    // Leaves one required field empty at a time. Create needs server, name and folder, drop needs
    // server and name, and each gap gives the same fixed text.
    void emptyFields() {
        QV_PG_SERVER(pg);
        const QString s = pg->server(), u = pg->user(), pw = pg->password();
        const QString missing = QString::fromLatin1(SQLServer::kFieldsMissing);
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(s, QString(), QStringLiteral("pg_default"), false, u, pw), missing);
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(s, QStringLiteral("X1"), QString(), false, u, pw), missing);
        QCOMPARE(SQLServer::fcnCreateSQLDatabase(QString(), QStringLiteral("X1"), QStringLiteral("pg_default"), false, u, pw), missing);
        QCOMPARE(SQLServer::fcnDropSQLDatabase(s, QString(), false, u, pw), missing);
        QCOMPARE(SQLServer::fcnDropSQLDatabase(QString(), QStringLiteral("postgres"), false, u, pw), missing);
        // Two of the refused calls above named X1, so this shows that neither of them created it.
        QVERIFY(!SQLServer::fcnDatabaseExists(s, QStringLiteral("X1"), false, u, pw));
        // An empty name is never the login's default database, which exists here.
        superExec(pg, QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 OWNER %1").arg(u));
        {
            // PostgreSQL clients fall back to a database named after the user when no name is
            // given. This one gets an altsactive table so that it passes as a model: if an empty
            // name reached the server, the three checks below would answer true.
            db::Connection cn;
            cn.setServerLogon({s, u, false, u, pw});
            cn.Open();
            cn.Execute(QStringLiteral("CREATE TABLE altsactive (aid text)"));
        }
        QVERIFY(SQLServer::fcnIsModelDatabase(s, u, false, u, pw));
        QVERIFY(!SQLServer::fcnDatabaseExists(s, QString(), false, u, pw));
        QVERIFY(!SQLServer::fcnCanOpenDatabase(s, QString(), false, u, pw));
        QVERIFY(!SQLServer::fcnIsModelDatabase(s, QString(), false, u, pw));
        // Goes through the postgres database because PostgreSQL cannot drop the database a session
        // is connected to.
        superExec(pg, QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1").arg(u));
    }

    void dataPath() {
        QV_PG_SERVER(pg);
        QvTest::Prompts p;
        // The superuser may read the data directory; another login gets the default place.
        const QString dir = ServerPrompts::serverDataPath(pg->server(), false, pg->superUser(), pg->superPassword());
        QVERIFY2(dir.endsWith(QLatin1String("/data")), qPrintable(dir));
        // No tablespace path is visible to this login, so the answer is a name that
        // fcnCreateSQLDatabase accepts as its folder.
        QCOMPARE(ServerPrompts::serverDataPath(pg->server(), false, pg->user(), pg->password()), QStringLiteral("pg_default"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 0);
        // A failed logon shows its text once and gives nothing.
        p->expectMessage(Prompt::vbOK, QStringLiteral("password authentication failed"));
        QCOMPARE(ServerPrompts::serverDataPath(pg->server(), false, pg->user(), QStringLiteral("bad")), QString());
        QV_VERIFY_PROMPTS(p);
        // The count covers the whole test, so the two successful calls above added nothing and the
        // failed one asked once.
        QCOMPARE(p->asked().size(), 1);
    }

    void checkLinkedDatabase() {
        QV_PG_SERVER(pg);
        QvTest::Prompts p;
        QVERIFY(ServerPrompts::checkLinkedDatabase(pg->server(), QStringLiteral("postgres"), false, pg->user(), pg->password()));
        p->expectMessage(Prompt::vbOK, QStringLiteral("The database chosen does not exist on this server."));
        QVERIFY(!ServerPrompts::checkLinkedDatabase(pg->server(), QStringLiteral("absent"), false, pg->user(), pg->password()));
        p->expectMessage(Prompt::vbOK, QString::fromLatin1(SQLServer::kLoginRefused));
        // Both the database and the password are wrong here, and the login message must win over
        // the missing database.
        QVERIFY(!ServerPrompts::checkLinkedDatabase(pg->server(), QStringLiteral("absent"), false, pg->user(), QStringLiteral("bad")));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 2);
    }

    // The password goes to the connect call only: not into a connection
    // string, a message, the log or a setting.
    void passwordShowsNowhere() {
        QV_PG_SERVER(pg);
        // The process id makes the text distinctive, so a match in some file is very unlikely to
        // be chance.
        const QString secret = QStringLiteral("Sekr1t-%1").arg(QCoreApplication::applicationPid());
        QvTest::Prompts p;
        // No text is given, so the wording is left open here; it is searched for the password
        // further down.
        p->expectMessage(Prompt::vbOK);
        ServerPrompts::testServerLogon(pg->server(), false, pg->user(), secret);
        p->expectMessage(Prompt::vbOK);
        ServerPrompts::serverDataPath(pg->server(), false, pg->user(), secret);
        // These three calls hand their failure back as text instead of showing it, so the results
        // are collected and checked separately from the prompts.
        const QString created = SQLServer::fcnCreateSQLDatabase(pg->server(), QStringLiteral("Y"), QStringLiteral("f"), false, pg->user(), secret);
        const QString dropped = SQLServer::fcnDropSQLDatabase(pg->server(), QStringLiteral("Y"), false, pg->user(), secret);
        const QString copied = SQLServer::fcnCopySQLModelToAccess(QvTest::tempPath(QStringLiteral("never.ahp")), pg->server(),
                                                                  QStringLiteral("postgres"), false, pg->user(), secret);
        QV_VERIFY_PROMPTS(p);
        for (const QString &t : {created, dropped, copied}) {
            // An empty text would pass the next check without proving anything, so each call must
            // really have failed.
            QVERIFY(!t.isEmpty());
            QVERIFY2(!t.contains(secret), qPrintable(t));
        }
        for (const Prompt::Request &r : p->asked()) QVERIFY2(!r.text.contains(secret), qPrintable(r.text));
        db::Connection cn;
        cn.setServerLogon({pg->server(), QStringLiteral("postgres"), false, pg->user(), pg->password()});
        // Checked before and after Open, since opening may change the connection string. This part
        // uses the valid password, because the connection has to succeed.
        QVERIFY(!cn.ConnectionString().contains(pg->password()));
        cn.Open();
        QVERIFY(!cn.ConnectionString().contains(pg->password()));
        // Stays last so that whatever the failed logons wrote is already on disk. On failure the
        // comparison names the first file found.
        QCOMPARE(filesHolding(secret), QStringList());
    }

    // An empty host stands for the local machine and port 0 for no port given. In the rows marked
    // invalid, host and port are not compared.
    void serverNames_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host") << "db.example" << true << "db.example" << 0;
        QTest::newRow("host and port") << "db.example:6543" << true << "db.example" << 6543;
        QTest::newRow("local") << "(local)" << true << "" << 0;
        QTest::newRow("local, other case, port") << "(LOCAL):5433" << true << "" << 5433;
        QTest::newRow("IPv6 with port") << "[::1]:5433" << true << "::1" << 5433;
        // Without brackets the last ":1" belongs to the address and must not be taken for a port;
        // the row above shows the bracketed form that can carry one.
        QTest::newRow("bare IPv6") << "::1" << true << "::1" << 0;
        QTest::newRow("port not a number") << "db:x" << false << "db" << 0;
        // Port numbers end at 65535.
        QTest::newRow("port out of range") << "db:70000" << false << "db" << 0;
    }
    void serverNames() {
        QFETCH(QString, server);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        QString h;
        // Starts at -1 so that an expected 0 proves the function wrote the port.
        int pt = -1;
        QCOMPARE(db::Connection::splitServer(server, h, pt), valid);
        if (!valid) return;
        QCOMPARE(h, host);
        QCOMPARE(pt, port);
    }
};

QV_TEST_MAIN(tst_serverops)
} // namespace tests_serverops

#include "tst_serverops.moc"
