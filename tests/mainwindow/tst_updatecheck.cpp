// The update check against a version file served on 127.0.0.1: the version
// comparison, the offer and its answers, what is recorded and the size
// limit, on a model alone.
#include "QvTest.h"
#include "NullHostsHierarchy.h"
#include "NullHostsLoading.h"
#include "VersionServer.h"

#include "common/Globals.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "help/UpdateCheck.h"
#include "model/ModelContext.h"

#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace tests_updatecheck {

using namespace version_server;

// Tests UpdateCheck from two sides: the comparison is called directly with table rows, while the
// other tests start a check, or ask the window for one, and look at what it asked, opened and
// recorded. A started check answers later through its finished signal, so answers to dialogs are
// queued in a Prompts object first and results are read after the wait. The settings stores, the
// write flag and the list of opened addresses are shared state, which init() resets before each
// test function and data row.
class tst_updatecheck : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A date recorded by an earlier row, or an address it saved, would otherwise decide the
        // next one: check() expects no record in some rows, and noAddressSaysSo() needs the
        // address to be missing.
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
    void noAddressSaysSo();

private:
    // Catches https and http alone. The ftp address in check_data() relies on that scheme being
    // left out.
    QvTest::UrlCatcher mBrowser{{QStringLiteral("https"), QStringLiteral("http")}};
};

// The results are 1 for a newer revision, 0 for one that is not newer or cannot be read, and -1
// for a text outside the 11.1 line. 12.0.0001 therefore gives -1 although 12 is above 11.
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
    // Four characters of the revision make 3239, one above the installed 3238 and so just enough
    // for 1.
    QTest::newRow("four characters only") << QStringLiteral("11.1.32391") << 1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_updatecheck::compare() {
    QFETCH(QString, published);
    QFETCH(int, expected);
    // The installed version goes in twice, as text and as its revision number; the two have to
    // agree.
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
    // Declining still counts as a check made: the date is recorded, though the browser gets
    // nothing.
    QTest::newRow("newer, no") << QByteArray("11.1.3250") << false << "no" << dl << "" << false << true;
    QTest::newRow("newer, dismissed") << QByteArray("11.1.3250") << true << "dismiss" << dl << "" << false << true;
    QTest::newRow("newer, browser fails") << QByteArray("11.1.3250") << false << "yes" << QStringLiteral("ftp://x/setup")
                                           << "Could not open web page with update setup." << false << true;
    QTest::newRow("current, asked") << QByteArray("11.1.3238\r\n") << true << "" << dl
                                     << "You currently have the latest version of Quorvane." << false << true;
    // Differs from the row before in showMessage alone: without it the current version brings
    // neither a message nor a record.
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
    // The check is given the version file's address but not this one, so the setting has to be
    // stored before it starts.
    Registry::subSaveSetting(QStringLiteral("Maintenance"), QStringLiteral("UpdateDownloadLocation"), download);

    QvTest::Prompts p;
    if (answer == QLatin1String("yes")) p->expectDialog(QStringLiteral("MBform"), true);
    if (answer == QLatin1String("dismiss")) p->expectDialog(QStringLiteral("MBform"), false);
    // No is a choice made by a button and not a dismissal, so the handler clicks the button
    // itself.
    if (answer == QLatin1String("no"))
        p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd.at(2)->click(); });
    if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);

    QWidget owner;
    UpdateCheck check(&owner, showMessage);
    // The spy has to exist before start(), and wait() counts only a signal that arrives while it
    // waits. That makes these tests also require that finished is not emitted inside start().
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
    // The text begins with a newer version on purpose. If the limit were not applied, the padding
    // would be harmless and an offer would appear, which the empty Prompts below does not expect.
    server.body = QByteArray("11.1.3250") + QByteArray(UpdateCheck::MaxBytes + 10, ' ');
    {
        QvTest::Prompts p;   // nothing may be asked at start-up
        QvTest::LoadedModel owner;
        const QvTest::CurrentModel current(owner.model);
        owner.model.mModelName = QStringLiteral("Car.ahp");
        UpdateCheck check(owner.widget(), false);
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
        // The body is short and names a newer version, so the status is all that can make this
        // check fail.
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
        // Even a refused start has to report its end through finished, after start() has returned
        // false.
        QVERIFY(done.wait(2000));
        QV_VERIFY_PROMPTS(p);
    }
    // Covers the three blocks together, since init() does not run between them.
    QVERIFY(lastUpdated().isEmpty());
    QVERIFY(mBrowser.opened.isEmpty());
}

// Help > Check for Update without an address says that none is set and
// fetches nothing; at start-up the same says nothing.
void tst_updatecheck::noAddressSaysSo() {
    QvTest::LoadedModel w;
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("No address is set for the update check. Set \"VersionFileLocation\""));
        QVERIFY(!w.CheckAndRunUpdate(true));
        QV_VERIFY_PROMPTS(p);
    }
    QvTest::Prompts quiet;
    QVERIFY(!w.CheckAndRunUpdate(false));
    QV_VERIFY_PROMPTS(quiet);
    // No check object was left behind by either call, the asked one or the quiet one.
    QVERIFY(!w.held("mUpdateCheck").value<QObject *>());
    QVERIFY(lastUpdated().isEmpty());
}

QV_TEST_MAIN(tst_updatecheck)

} // namespace tests_updatecheck
#include "tst_updatecheck.moc"
