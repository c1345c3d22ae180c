// The wait cover over the working area and the status text behind its
// standing warnings, on a real main window offscreen.
#include "QvTest.h"

#include "WindowCalls.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/tabs/TabStrip.h"
#include "model/ModelStore.h"

#include <QLabel>

namespace tests_statusbar {

// Each test holds its own window in a local WindowPtr, so flags set on one window or its model are
// not meant to reach the next test. The cover tests switch the cover through WindowParts::pCoverOn
// and read the label back.
class tst_StatusBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The noText flag matters only when the text is empty: false then gives the default caption,
    // true leaves the label blank. A given text is shown either way.
    void coverCaption_data() {
        QTest::addColumn<bool>("noText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty text") << false << QString() << QStringLiteral("Please wait...");
        QTest::newRow("empty text, no text") << true << QString() << QString();
        QTest::newRow("given text") << false << QStringLiteral("Combining...") << QStringLiteral("Combining...");
        QTest::newRow("given text wins over no text") << true << QStringLiteral("Extracting...") << QStringLiteral("Extracting...");
    }
    void coverCaption() {
        QFETCH(bool, noText);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &m = *window;
        QLabel *const cover = WindowParts::pCover(m);
        WindowParts::pCoverOn(m, true, noText, text);
        // isHidden() is asked instead of isVisible() because this window is never shown, and a
        // child of an unshown window is not visible even when it is switched on.
        QVERIFY(!cover->isHidden());
        QCOMPARE(cover->text(), shown);
    }

    // On the model view of a shown window the status bar stays in sight; on
    // other tabs, and while the window is hidden, the cover reaches the bottom.
    void coverHeight() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &m = *window;
        QWidget &win = *widgetOf(&m);
        QLabel *const cover = WindowParts::pCover(m);
        win.resize(900, 650);
        WindowParts::pCoverOn(m, true);
        QCOMPARE(cover->width(), win.width());
        QCOMPARE(cover->y() + cover->height(), win.height());   // hidden window: full height

        win.show();
        // Positions inside the window can be relied on only once it is on screen, so the cover is
        // put on again after this wait and measured afresh.
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        WindowParts::pCoverOn(m, true);
        QCOMPARE(cover->y(), WindowCalls::vsELFormContainer(m)->mapTo(&win, QPoint(0, 0)).y());
        QCOMPARE(cover->height(), WindowCalls::vsELTabHolder(m)->height());
        // QRect::bottom() is top + height - 1: a cover at 0 with height 600 has bottom 599, so the
        // strict comparison still lets the status bar start right below it at 600.
        QVERIFY(cover->geometry().bottom() < WindowCalls::vsELStatusBar(m)->mapTo(&win, QPoint(0, 0)).y());

        // The cover is still on here; the next call must refit it to the new tab without an off
        // call in between.
        WindowParts::Tab1(m)->setCurrTab(8);
        WindowParts::pCoverOn(m, true);
        QCOMPARE(cover->y() + cover->height(), win.height());
        QCOMPARE(cover->width(), win.width());
        WindowParts::pCoverOn(m, false);
        QVERIFY(cover->isHidden());
    }

    // While the flag is set, an off call leaves the cover up; once it is cleared, the next off
    // call hides it.
    void coverThatMustStay() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &m = *window;
        QLabel *const cover = WindowParts::pCover(m);
        WindowParts::pCoverOn(m, true);
        WindowCalls::setDontTurnPcoverOff(m, true);
        WindowParts::pCoverOn(m, false);
        QVERIFY(!cover->isHidden());
        WindowCalls::setDontTurnPcoverOff(m, false);
        WindowParts::pCoverOn(m, false);
        QVERIFY(cover->isHidden());
    }

    // Calculation comes before re-extraction, and each prefix brings its own trailing spaces.
    // Re-extraction is announced only with an active alternative: the row with 1 shows it, the row
    // with 0 does not.
    void statusPrefixes_data() {
        QTest::addColumn<bool>("recalc");
        QTest::addColumn<bool>("reextract");
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<QString>("caption");
        const QString calc = QStringLiteral("(Needs Calculation)     ");
        const QString extr = QStringLiteral("(Needs re-extraction)   ");
        QTest::newRow("none") << false << false << 3 << QStringLiteral("Ready");
        QTest::newRow("calculation") << true << false << 3 << calc + QStringLiteral("Ready");
        QTest::newRow("both") << true << true << 3 << calc + extr + QStringLiteral("Ready");
        QTest::newRow("re-extraction") << false << true << 1 << extr + QStringLiteral("Ready");
        QTest::newRow("re-extraction without alternatives") << false << true << 0 << QStringLiteral("Ready");
    }
    void statusPrefixes() {
        QFETCH(bool, recalc);
        QFETCH(bool, reextract);
        QFETCH(int, alternatives);
        QFETCH(QString, caption);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &m = *window;
        ModelContext &model = *modelOf(&m);
        // A count of 3 adds A1, A2 and A3; 0 adds nothing.
        for (int i = 1; i <= alternatives; ++i) model.store().mcAltsActive.Add(QStringLiteral("A%1").arg(i));
        model.mNeedsRecalculation = recalc;
        model.mNeedsReExtraction = reextract;
        // The flags and alternatives must be in place before this call, as nothing later in the
        // test refreshes the text.
        WindowCalls::setStatusBarCaption(m, QStringLiteral("Ready"));
        QCOMPARE(WindowCalls::vsELStatusBar(m)->text(), caption);
    }
};

QV_TEST_MAIN(tst_StatusBar)

} // namespace tests_statusbar
#include "tst_statusbar.moc"
