// The update check the start-up runs against a version file served on
// 127.0.0.1: the main window ends once the browser has the update, and the
// next start-up waits for the interval.
#include "QvTest.h"
#include "WindowCalls.h"
#include "VersionServer.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "help/UpdateCheck.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"

#include <QFile>
#include <QSignalSpy>

namespace tests_updatecheckwindow {

using namespace tests_updatecheck::version_server;

class tst_updatecheckwindow : public QObject {
    Q_OBJECT
private slots:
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

void tst_updatecheckwindow::startupCheckEndsWindowAfterHandOver() {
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

QV_TEST_MAIN(tst_updatecheckwindow)

} // namespace tests_updatecheckwindow
#include "tst_updatecheckwindow.moc"
