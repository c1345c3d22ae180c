// When the start-up of a main window shows the start-up dialog.
#include "QvTest.h"

#include "WindowCalls.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "shell/WindowHandle.h"

namespace tests_welcomewindow {

namespace {

void recordNothing(const QString &, int) {}

// Writes all six slots whatever the length of the list: QStringList::value gives an empty string
// past the end, so putRecent({}) blanks MRUFile1 to MRUFile6 and a two-name list blanks slots 3 to
// 6.
void putRecent(const QStringList &values) {
    for (int n = 1; n <= 6; ++n)
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), values.value(n - 1));
}

} // namespace

class tst_welcomewindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well as each plain test, so no row sees the recent
    // files or the structuring flag left by another.
    void init() {
        WindowCalls::gCommandHook() = &recordNothing;
        putRecent({});
        gProcess().gEnableStructuring = false;
    }
    // Runs after a failed check too, so the hook does not outlast its test.
    void cleanup() { WindowCalls::gCommandHook() = nullptr; }

    // ---- when the start-up shows it ---------------------------------------------------

    void startupShowsItWithoutAModel_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("invisible");
        QTest::addColumn<bool>("shown");
        QTest::newRow("our own desktop window") << true << "" << false << true;
        QTest::newRow("a window nobody sees") << false << "" << false << false;
        QTest::newRow("a hidden session") << true << "" << true << false;
        QTest::newRow("another host's session") << true << "SomeHost" << false << false;
        // The host equals the TrustedHostToken that the test body stores, whereas "SomeHost" in
        // the row above differs from it; that alone turns the expected result from false to true.
        QTest::newRow("the trusted host") << true << "QVHOST-TRUSTED" << false << true;
    }
    void startupShowsItWithoutAModel() {
        QFETCH(bool, visible);
        QFETCH(QString, host);
        QFETCH(bool, invisible);
        QFETCH(bool, shown);
        Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QStringLiteral("QVHOST-TRUSTED"));
        Registry::subSaveSetting(QStringLiteral("Maintenance"), QStringLiteral("UpdatesInterval"), QStringLiteral("0"));
        gProcess().gUpdatesInterval = 0;
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        // Host and invisibility must be on the model before WindowCalls::main runs the start-up.
        modelOf(&w)->mSessionParent = host;
        modelOf(&w)->mbInvisible = invisible;
        if (visible) widgetOf(&w)->show();
        QvTest::Prompts p;
        if (shown) p->expectDialog(QStringLiteral("frmWelcome"), false);
        WindowCalls::main(w);
        // Shown once the opening that ran the start-up is over.
        QCOMPARE(p->pending(), shown ? 1 : 0);
        // One answer still pending above means the dialog did not open inside main; the queued
        // events run here must use it up.
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        // init does not reset this token, so the test blanks it itself.
        Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QString());
    }

    // A window whose opening failed goes away with its session: no dialog.
    void noDialogForADiscardedWindow() {
        gProcess().gUpdatesInterval = 0;
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        widgetOf(&w)->show();
        QvTest::Prompts p;
        WindowCalls::main(w);
        // The discard comes before the events are processed, so a dialog queued by main would find
        // its window already discarded; no dialog is expected in p.
        WindowCalls::subDiscardWindow(w);
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_welcomewindow)

} // namespace tests_welcomewindow
#include "tst_welcomewindow.moc"
