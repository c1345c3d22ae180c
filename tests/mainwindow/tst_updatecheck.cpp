// The update check against a version file served on 127.0.0.1: the version
// comparison, the offer and its answers, what is recorded, the size limit,
// and the window that ends once the browser has the update.
#include "QvTest.h"
#include "WindowCalls.h"

#include "common/Globals.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "help/UpdateCheck.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"

#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace tests_updatecheck {

namespace {

// Answers every request with the same body.
class VersionServer : public QObject {
public:
    QByteArray body;
    int status = 200;
    int requests = 0;
    QTcpServer server;
    VersionServer() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    ++requests;
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/latest.txt").arg(server.serverPort()); }
};

QString lastUpdated() {
    Registry::MachineWide machine;
    return Registry::fcnGetSetting(QStringLiteral("Maintenance"), QStringLiteral("LastUpdated"), QString());
}

} // namespace

class tst_updatecheck : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QFile::remove(Registry::fcnUserStorePath());
        QFile::remove(Registry::fcnMachineStorePath());
        gProcess().gRegWriteAccess = true;
        mBrowser.opened.clear();
    }
    void compare_data();
    void compare();
    void check_data();
    void check();
    void oversizedAndFailedAreQuietAtStartup();
    void startupCheckEndsWindowAfterHandOver();
    void noAddressSaysSo();

private:
    QvTest::UrlCatcher mBrowser{{QStringLiteral("https"), QStringLiteral("http")}};
};

void tst_updatecheck::compare_data() {
    QTest::addColumn<QString>("published");
    QTest::addColumn<int>("expected");
    QTest::newRow("newer") << QStringLiteral("11.1.3250") << 1;
    QTest::newRow("same with line break") << QStringLiteral("11.1.3238\r\n") << 0;
    QTest::newRow("older") << QStringLiteral("11.1.0999") << 0;
    QTest::newRow("other version line") << QStringLiteral("12.0.0001") << -1;
    QTest::newRow("no revision") << QStringLiteral("11.1.") << 0;
    QTest::newRow("not a number") << QStringLiteral("11.1.abcd") << 0;
    QTest::newRow("leading digits") << QStringLiteral("11.1.40x0") << 0;
    QTest::newRow("four characters only") << QStringLiteral("11.1.32391") << 1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_updatecheck::compare() {
    QFETCH(QString, published);
    QFETCH(int, expected);
    QCOMPARE(UpdateCheck::fcnCompare(published, QStringLiteral("11.1.3238"), 3238), expected);
}

void tst_updatecheck::check_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("showMessage");
    QTest::addColumn<QString>("answer");      // "yes", "no", "dismiss" to the offer, or "" for none
    QTest::addColumn<QString>("download");    // the download address setting
    QTest::addColumn<QString>("message");     // a message box expected after, or ""
    QTest::addColumn<bool>("handed");
    QTest::addColumn<bool>("recorded");
    const QString dl = QStringLiteral("https://downloads.test/setup");
    QTest::newRow("newer, yes") << QByteArray("11.1.3250") << false << "yes" << dl << "" << true << true;
    QTest::newRow("newer, no") << QByteArray("11.1.3250") << false << "no" << dl << "" << false << true;
    QTest::newRow("newer, dismissed") << QByteArray("11.1.3250") << true << "dismiss" << dl << "" << false << true;
    QTest::newRow("newer, browser fails") << QByteArray("11.1.3250") << false << "yes" << QStringLiteral("ftp://x/setup")
                                           << "Could not open web page with update setup." << false << true;
    QTest::newRow("current, asked") << QByteArray("11.1.3238\r\n") << true << "" << dl
                                     << "You currently have the latest version of Quorvane." << false << true;
    QTest::newRow("current, at start-up") << QByteArray("11.1.3238\r\n") << false << "" << dl << "" << false << false;
    QTest::newRow("other version line") << QByteArray("12.0.0001") << true << "" << dl << "" << false << false;
}

void tst_updatecheck::check() {
    QFETCH(QByteArray, body);
    QFETCH(bool, showMessage);
    QFETCH(QString, answer);
    QFETCH(QString, download);
    QFETCH(QString, message);
    QFETCH(bool, handed);
    QFETCH(bool, recorded);
    VersionServer server;
    server.body = body;
    Registry::subSaveSetting(QStringLiteral("Maintenance"), QStringLiteral("UpdateDownloadLocation"), download);

    QvTest::Prompts p;
    if (answer == QLatin1String("yes")) p->expectDialog(QStringLiteral("MBform"), true);
    if (answer == QLatin1String("dismiss")) p->expectDialog(QStringLiteral("MBform"), false);
    if (answer == QLatin1String("no"))
        p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd.at(2)->click(); });
    if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);

    QWidget owner;
    UpdateCheck check(&owner, showMessage);
    QSignalSpy done(&check, &UpdateCheck::finished);
    QVERIFY(check.start(server.url()));
    QVERIFY(check.running());   // the window goes on while the check runs
    QVERIFY(done.wait(10000));
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(done.at(0).at(0).toBool(), handed);
    QCOMPARE(mBrowser.opened.size(), handed ? 1 : 0);
    if (handed) QCOMPARE(mBrowser.opened.at(0), QUrl(download));
    QCOMPARE(!lastUpdated().isEmpty(), recorded);
    if (!answer.isEmpty()) {
        // The offer names the update and asks before anything happens.
        const auto &asked = p->asked();
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.at(0).tag, QStringLiteral("MBform"));
    }
}

void tst_updatecheck::oversizedAndFailedAreQuietAtStartup() {
    VersionServer server;
    server.body = QByteArray("11.1.3250") + QByteArray(UpdateCheck::MaxBytes + 10, ' ');
    {
        QvTest::Prompts p;   // nothing may be asked at start-up
        const QvTest::WindowPtr owner = QvTest::newWindow();
        modelOf(owner.get())->mModelName = QStringLiteral("Car.ahp");
        UpdateCheck check(widgetOf(owner.get()), false);
        QSignalSpy done(&check, &UpdateCheck::finished);
        QVERIFY(check.start(server.url()));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.at(0).at(0).toBool(), false);
        QV_VERIFY_PROMPTS(p);
        // The log keeps the failure, naming the window's model.
        QFile log(Globals::fcnLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Update check failed: [^\n]+ with model Car\\.ahp\n"))),
                 qPrintable(text));
    }
    {
        // Asked for from the Help menu, a failure is reported.
        server.body = "11.1.3250";
        server.status = 404;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Error when updating"));
        UpdateCheck check(nullptr, true);
        QSignalSpy done(&check, &UpdateCheck::finished);
        QVERIFY(check.start(server.url()));
        QVERIFY(done.wait(10000));
        QV_VERIFY_PROMPTS(p);
    }
    {
        // Only web addresses are fetched.
        QvTest::Prompts p;
        UpdateCheck check(nullptr, false);
        QSignalSpy done(&check, &UpdateCheck::finished);
        QVERIFY(!check.start(QStringLiteral("file:///etc/hostname")));
        QVERIFY(done.wait(2000));
        QV_VERIFY_PROMPTS(p);
    }
    QVERIFY(lastUpdated().isEmpty());
    QVERIFY(mBrowser.opened.isEmpty());
}

void tst_updatecheck::startupCheckEndsWindowAfterHandOver() {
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

// Help > Check for Update without an address says that none is set and
// fetches nothing; at start-up the same says nothing.
void tst_updatecheck::noAddressSaysSo() {
    const QvTest::WindowPtr w = QvTest::newWindow();
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("No address is set for the update check. Set \"VersionFileLocation\""));
        QVERIFY(!WindowCalls::CheckAndRunUpdate(*w, true));
        QV_VERIFY_PROMPTS(p);
    }
    QvTest::Prompts quiet;
    QVERIFY(!WindowCalls::CheckAndRunUpdate(*w, false));
    QV_VERIFY_PROMPTS(quiet);
    QVERIFY(!WindowCalls::mUpdateCheck(*w));
    QVERIFY(lastUpdated().isEmpty());
}

QV_TEST_MAIN(tst_updatecheck)

} // namespace tests_updatecheck
#include "tst_updatecheck.moc"
