// The tab strip: cancellable switch from the user and from code, hidden tabs.
#include "QvTest.h"
#include "platform/QvError.h"
#include "platform/tabs/TabStrip.h"

#include <QSignalSpy>
#include <functional>

namespace tests_tabstrip {

namespace {

// Twelve tabs with the blank captions of the main window; a log of its events.
struct Fixture {
    TabStrip tab;
    QStringList log;
    // Optional reaction of a test to Switch. It stays empty unless a test sets it, and it runs
    // after the log line is written, so a refused switch is still logged.
    std::function<void(int, int, bool &)> onSwitch;

    Fixture() {
        // The tabs go in before the signals are connected, so nothing raised while filling the
        // strip reaches the log and each test starts with an empty one.
        for (int i = 0; i < 12; ++i) tab.AddTab(QStringLiteral("T%1").arg(i));
        QObject::connect(&tab, &TabStrip::Switch, [this](int oldTab, int newTab, bool &cancel) {
            log << QStringLiteral("switch %1>%2").arg(oldTab).arg(newTab);
            if (onSwitch) onSwitch(oldTab, newTab, cancel);
        });
        QObject::connect(&tab, &TabStrip::CurrTabChanged, [this](int t) { log << QStringLiteral("changed %1").arg(t); });
        // The number is read from the strip when Click arrives, so "click 4" also shows that
        // CurrTab was already updated by then.
        QObject::connect(&tab, &TabStrip::Click, [this] { log << QStringLiteral("click %1").arg(tab.CurrTab()); });
        // Without expansion the tabs don't stretch over the 1200 pixels, which leaves bare strip
        // to the right of the last tab. pointerReportsTabUnderIt needs that space.
        tab.setExpanding(false);
        tab.resize(1200, 40);
        tab.show();
    }
    QPoint centreOf(int i) const { return tab.tabRect(i).center(); }
};

} // namespace

class TestTabStrip : public QObject {
    Q_OBJECT
private slots:
    void userClickSwitchesThenClicks();
    void cancelKeepsTheTab_data();
    void cancelKeepsTheTab();
    void codeSetsCurrTab();
    void handlerPuttingTheTabBackEndsTheSwitch();
    void clickOnCurrentTabClicksOnly();
    void hiddenTabsKeepTheirIndex();
    void keyboardSkipsHiddenTabs();
    void captionOfMissingTabRaises();
    void pointerReportsTabUnderIt();
};

void TestTabStrip::userClickSwitchesThenClicks() {
    Fixture f;
    QTest::mouseClick(&f.tab, Qt::LeftButton, {}, f.centreOf(4));
    QCOMPARE(f.log, (QStringList{"switch 0>4", "changed 4", "click 4"}));
    QCOMPARE(f.tab.CurrTab(), 4);
    QCOMPARE(f.tab.currentIndex(), 4);
}

void TestTabStrip::cancelKeepsTheTab_data() {
    QTest::addColumn<bool>("byUser");
    QTest::newRow("user") << true;
    QTest::newRow("code") << false;
}

void TestTabStrip::cancelKeepsTheTab() {
    QFETCH(bool, byUser);
    Fixture f;
    // The synthesis tab never becomes current: its switch is cancelled.
    f.onSwitch = [](int, int newTab, bool &cancel) { cancel = newTab == 5; };
    if (byUser)
        QTest::mouseClick(&f.tab, Qt::LeftButton, {}, f.centreOf(5));
    else
        f.tab.setCurrTab(5);
    // The log ends at the question: a cancelled switch raises neither CurrTabChanged nor Click, by
    // either route.
    QCOMPARE(f.log, QStringList{"switch 0>5"});
    QCOMPARE(f.tab.CurrTab(), 0);
    QCOMPARE(f.tab.currentIndex(), 0);
}

void TestTabStrip::codeSetsCurrTab() {
    Fixture f;
    f.tab.setCurrTab(8);
    QCOMPARE(f.log, (QStringList{"switch 0>8", "changed 8", "click 8"}));
    f.log.clear();
    f.tab.setCurrTab(8);   // already current: nothing
    QVERIFY(f.log.isEmpty());
    // Twelve tabs are numbered 0 to 11, so 12 is the first index past the end.
    QVERIFY_THROWS_EXCEPTION(QvError, f.tab.setCurrTab(12));
}

void TestTabStrip::handlerPuttingTheTabBackEndsTheSwitch() {
    Fixture f;
    f.tab.setCurrTab(7);
    f.log.clear();
    // A refusal that moves the strip itself, as the formula check does.
    f.onSwitch = [&f](int oldTab, int newTab, bool &) {
        if (newTab == 2) {
            f.onSwitch = nullptr;
            f.tab.setCurrTab(0);
            (void)oldTab;
        }
    };
    f.tab.setCurrTab(2);
    // The inner call still reports 7 as the old tab, because the switch to 2 had not taken effect
    // while its handler ran. The inner switch then completes with "changed 0" and "click 0", and
    // the outer one adds nothing afterwards, although its cancel flag was never set.
    QCOMPARE(f.log, (QStringList{"switch 7>2", "switch 7>0", "changed 0", "click 0"}));
    QCOMPARE(f.tab.CurrTab(), 0);
}

void TestTabStrip::clickOnCurrentTabClicksOnly() {
    Fixture f;
    f.tab.setCurrTab(4);
    f.log.clear();
    QTest::mouseClick(&f.tab, Qt::LeftButton, {}, f.centreOf(4));
    // Unlike setCurrTab with the current index, which logs nothing, a user's click on the current
    // tab still raises Click.
    QCOMPARE(f.log, QStringList{"click 4"});
}

void TestTabStrip::hiddenTabsKeepTheirIndex() {
    Fixture f;
    // A leading "-" in the caption hides the tab. The mark stays part of the caption that is read
    // back, and Tabs() still counts the tab.
    f.tab.setTabCaption(3, "- ");
    QVERIFY(!f.tab.isTabVisible(3));
    QVERIFY(!f.tab.TabVisible(3));
    QCOMPARE(f.tab.TabCaption(3), QStringLiteral("- "));
    QCOMPARE(f.tab.Tabs(), 12);
    // The tabs after it keep their numbers.
    QTest::mouseClick(&f.tab, Qt::LeftButton, {}, f.centreOf(4));
    QCOMPARE(f.tab.CurrTab(), 4);
    // Hiding the current tab leaves it current; showing it again restores the caption.
    f.log.clear();
    f.tab.setTabCaption(4, "-" + f.tab.TabCaption(4));
    QCOMPARE(f.tab.CurrTab(), 4);
    QVERIFY(f.log.isEmpty());
    // Dropping the first character turns "-T4" back into "T4".
    f.tab.setTabCaption(4, f.tab.TabCaption(4).mid(1));
    QCOMPARE(f.tab.TabCaption(4), QStringLiteral("T4"));
    QVERIFY(f.tab.isTabVisible(4));
    QCOMPARE(f.tab.currentIndex(), 4);
    // Two leading "-": removing one keeps the tab hidden.
    f.tab.setTabCaption(6, "--x");
    // "--x" becomes "-x", which still starts with the mark.
    f.tab.setTabCaption(6, f.tab.TabCaption(6).mid(1));
    QVERIFY(!f.tab.isTabVisible(6));
    // An empty caption is a shown tab.
    f.tab.setTabCaption(7, "");
    QVERIFY(f.tab.isTabVisible(7));
}

void TestTabStrip::keyboardSkipsHiddenTabs() {
    Fixture f;
    f.tab.setTabCaption(1, "-T1");
    f.tab.setTabCaption(2, "-T2");
    f.tab.setFocus();
    // Tabs 1 and 2 are hidden, so one step right from 0 lands on 3, with a single switch logged
    // and none for the tabs passed over.
    QTest::keyClick(&f.tab, Qt::Key_Right);
    QCOMPARE(f.tab.CurrTab(), 3);
    QCOMPARE(f.log, (QStringList{"switch 0>3", "changed 3", "click 3"}));
}

void TestTabStrip::captionOfMissingTabRaises() {
    Fixture f;
    QVERIFY_THROWS_EXCEPTION(QvError, f.tab.TabCaption(12));
    QVERIFY_THROWS_EXCEPTION(QvError, f.tab.setTabCaption(-1, "x"));
}

void TestTabStrip::pointerReportsTabUnderIt() {
    Fixture f;
    QList<int> tabs;
    connect(&f.tab, &TabStrip::MouseMove, this, [&](int, int, int x, int y) { tabs << f.tab.TabAt(x, y); });
    QTest::mouseMove(&f.tab, f.centreOf(9));
    // Two pixels inside the right edge lies beyond the last tab, where TabAt gives -1.
    QTest::mouseMove(&f.tab, QPoint(f.tab.width() - 2, f.tab.height() / 2));
    // Waits for the moves to be delivered and accepts extra ones, so the checks below look at the
    // first and last entries and not at an exact count.
    QTRY_VERIFY(tabs.size() >= 2);
    QCOMPARE(tabs.first(), 9);
    QCOMPARE(tabs.last(), -1);
}

QV_TEST_MAIN(TestTabStrip)

} // namespace tests_tabstrip
#include "tst_tabstrip.moc"
