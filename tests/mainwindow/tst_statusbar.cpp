// The wait cover over the working area and the status text behind its
// standing warnings, on a real main window offscreen.
#include "QvTest.h"

#include "mainwindow/frmMain.h"
#include "platform/tabs/TabStrip.h"

#include <QLabel>

namespace tests_statusbar {

class tst_StatusBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        frmMain m;
        m.pCoverOn(true, noText, text);
        QVERIFY(!m.pCover->isHidden());
        QCOMPARE(m.pCover->text(), shown);
    }

    // On the model view of a shown window the status bar stays in sight; on
    // other tabs, and while the window is hidden, the cover reaches the bottom.
    void coverHeight() {
        frmMain m;
        m.resize(900, 650);
        m.pCoverOn(true);
        QCOMPARE(m.pCover->width(), m.width());
        QCOMPARE(m.pCover->y() + m.pCover->height(), m.height());   // hidden window: full height

        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.pCoverOn(true);
        QCOMPARE(m.pCover->y(), m.vsELFormContainer->mapTo(&m, QPoint(0, 0)).y());
        QCOMPARE(m.pCover->height(), m.vsELTabHolder->height());
        QVERIFY(m.pCover->geometry().bottom() < m.vsELStatusBar->mapTo(&m, QPoint(0, 0)).y());

        m.Tab1->setCurrTab(8);
        m.pCoverOn(true);
        QCOMPARE(m.pCover->y() + m.pCover->height(), m.height());
        QCOMPARE(m.pCover->width(), m.width());
        m.pCoverOn(false);
        QVERIFY(m.pCover->isHidden());
    }

    void coverThatMustStay() {
        frmMain m;
        m.pCoverOn(true);
        m.mDontTurnPcoverOff = true;
        m.pCoverOn(false);
        QVERIFY(!m.pCover->isHidden());
        m.mDontTurnPcoverOff = false;
        m.pCoverOn(false);
        QVERIFY(m.pCover->isHidden());
    }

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
        frmMain m;
        for (int i = 1; i <= alternatives; ++i) m.mcAltsActive.Add(QStringLiteral("A%1").arg(i));
        m.mNeedsRecalculation = recalc;
        m.mNeedsReExtraction = reextract;
        m.setStatusBarCaption(QStringLiteral("Ready"));
        QCOMPARE(m.vsELStatusBar->text(), caption);
    }
};

QV_TEST_MAIN(tst_StatusBar)

} // namespace tests_statusbar
#include "tst_statusbar.moc"
