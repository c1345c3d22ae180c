// The keypad settings dialog and what its driver applies: the fields filled
// from the settings, the technographer clash rule, the refresh interval, Cancel,
// and the keypads switch on a group window with a fake receiver.
#include "QvTest.h"
#include "GroupFixture.h"
#include "common/Globals.h"
#include "common/Registry.h"
#include "group/KeypadOptions.h"
#include "group/frmKeypadSettings.h"
#include "group/frmRatIndiv.h"
#include "common/StartupSettings.h"
#include "platform/keypads/FakeKeypads.h"
#include "platform/keypads/KeypadReceiver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <memory>

namespace tests_keypadsettings {

using KeypadCode::MainKeypadState;

namespace {

// The main window's keypad state with three active participants.
struct MainState {
    // The state below binds to anonymous, wave and respond by reference, so they must be declared
    // before it. What the dialog or driver writes through m.state shows up in these fields, which
    // is how the tests read results.
    bool anonymous = false;
    qint16 wave = 1;
    bool respond = false;
    // PIDs and keypad numbers are parallel lists: participant 1 holds keypad 2, participant 2
    // keypad 3, participant 3 keypad 5. That leaves 1 as the lowest free number and 4 as the next.
    MainKeypadState state{anonymous, wave, respond, {1, 2, 3}, {2, 3, 5}};
};

// A group window as the keypad routines see it.
struct FakeWindow : KeypadCode::KeypadWindow {
    // Declared before rx so that it is destroyed after it, because rx makes its links through this
    // object's factory.
    Keypads::FakeKeypads keypads;
    Keypads::KeypadReceiver rx;
    bool pairwise = false;
    qint16 page = 0;
    // Calls are logged in order, so a test can check both that a routine was called and which call
    // came last.
    QStringList calls;
    // Both maps hold the last value written. A missing key means that nothing was written for it,
    // which contains() and isEmpty() can tell apart from a stored 0 or empty text.
    QMap<QString, int> tools;
    QMap<int, QString> panels;

    FakeWindow() {
        // The factory has to be in place before the receiver is first switched on, since that is
        // when it makes a link.
        rx.setLinkFactory(keypads.factory());
        rx.setLogger([](const QString &) {});
        // A short timeout keeps the tests with a silent receiver from waiting long for a reply.
        rx.setReplyTimeout(20);
    }
    bool isPairwise() const override { return pairwise; }
    Keypads::KeypadReceiver &receiver() override { return rx; }
    void setStatusPanel(int panel, const QString &text) override { panels[panel] = text; }
    void showKeypadStatus() override { calls << "status"; }
    // Handed out by reference, so the routine under test changes page directly and the tests read
    // it back as w.page.
    qint16 &facilitatorPage() override { return page; }
    void setOptionToolState(const QString &key, int state) override { tools[key] = state; }
    void reloadActiveParticipants() override { calls << "reload"; }
    void receiverOnOffCommand() override { calls << "receiver on"; }
};

// The settings and keypad globals are shared by the whole process, so a value left by one test
// would reach the next. Replacing the globals also clears the window kind, which the test without
// a window depends on.
void resetSettings() {
    StartupSettings::ProcessValues &pv = StartupSettings::values();
    pv.gKeypadComPort = 1;
    pv.gKeypadMaxNum = 50;
    pv.gKeypadTechnographer = 0;
    pv.gAutoKeypad = false;
    pv.gKeypadsOffWhenMove = false;
    pv.gAutoRefreshInterval = 0;
    KeypadCode::globals() = KeypadCode::KeypadGlobals{};
}

// The field's check runs when it loses focus, so it must have the focus first. Qt delivers these
// focus changes only in an active window, so the caller shows the dialog and waits for it
// beforehand.
void leaveField(frmKeypadSettings &dlg, QLineEdit *box) {
    box->setFocus();
    dlg.cmdTemplates->setFocus();   // the focus leaves the field
    Q_UNUSED(box);
}

// Switching the keypads on finds no receiver: it says so, and votes stay off.
void switchOnFindsNoReceiver(MainState &m, FakeWindow &w) {
    // The expected message is registered before the call because it is answered while
    // subKeypadsOnOff is still running.
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, "Receiver not found");
    IndivBas::subKeypadsOnOff(m.state, &w);
    QV_VERIFY_PROMPTS(p);
    // A failing QVERIFY here returns from this helper but not from the test that called it. A
    // caller with further checks has to ask QTest::currentTestFailed().
    QVERIFY(!m.respond);
    QCOMPARE(w.rx.KeypadState(), 0);
}

} // namespace

class tst_keypadsettings : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function and again before each data row, so rows cannot
    // influence one another.
    void init() { resetSettings(); }
    void loadRaisesStoredValues();
    void technographerClash_data();
    void technographerClash();
    void mainStateLoadsTheActiveParticipants_data();
    void mainStateLoadsTheActiveParticipants();
    void numberFieldsAndSpins();
    void cancelPutsFourFieldsBack();
    void optionsApplyToTheWindow_data();
    void optionsApplyToTheWindow();
    void optionsWithoutAWindowApplyGeneralValues();
    void keypadsOnOff();
    void keypadsOnWithoutReceiver();
    void portAddressFromSettings();
};

void tst_keypadsettings::loadRaisesStoredValues() {
    // Loading corrects the stored values as well as the fields. Port 0 becomes 1, wave 0 becomes
    // 1, and a keypad count of 10 rises to 12 so that it covers technographer 12. The interval is
    // stored in milliseconds and shown in seconds: 7000 gives 7.
    StartupSettings::ProcessValues &pv = StartupSettings::values();
    pv.gKeypadComPort = 0;
    pv.gKeypadMaxNum = 10;
    pv.gKeypadTechnographer = 12;
    pv.gAutoRefreshInterval = 7000;
    MainState m;
    m.wave = 0;
    frmKeypadSettings dlg(m.state);
    QCOMPARE(dlg.KeyPadPortCombo->currentText(), QString("COM1"));
    QCOMPARE(pv.gKeypadComPort, qint16(1));
    QCOMPARE(dlg.txtMaxNumKeypads->text(), QString("12"));
    QCOMPARE(dlg.spinMaxNumKeypads->value(), 12);
    QCOMPARE(pv.gKeypadMaxNum, qint16(12));
    QCOMPARE(dlg.Wave->text(), QString("1"));
    QCOMPARE(m.wave, qint16(1));
    QCOMPARE(dlg.txtInterval->text(), QString("7"));
    QCOMPARE(dlg.windowTitle(), QString("Keypad Settings"));
    QCOMPARE(dlg.KeyPadPortCombo->count(), 4);
    QCOMPARE(dlg.KeyPadPortCombo->itemText(3), QString("COM4"));
    QCOMPARE(dlg.mSavedTechnographer, QString("12"));
}

void tst_keypadsettings::technographerClash_data() {
    QTest::addColumn<QList<int>>("pids");
    QTest::addColumn<QList<int>>("keypads");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("result");
    // Keypads 2, 3 and 5 are taken and 5 is typed, so the search from 1 upwards stops at once. In
    // the next row 1, 2 and 3 are taken, so it goes on to 4.
    QTest::newRow("clash moves to the first free") << QList<int>{1, 2, 3} << QList<int>{2, 3, 5} << "5" << true << "1";
    QTest::newRow("first free after a run") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << "2" << true << "4";
    // 0 stands for no technographer and is left alone, without a message or a search for a free
    // number.
    QTest::newRow("no technographer") << QList<int>{1, 2} << QList<int>{1, 2} << "0" << false << "0";
    QTest::newRow("no clash keeps the number") << QList<int>{1, 2} << QList<int>{1, 2} << "7" << false << "7";
    // A participant row without a PID does not hold its keypad.
    QTest::newRow("row without PID") << QList<int>{0, 2} << QList<int>{1, 2} << "2" << true << "1";
}

void tst_keypadsettings::technographerClash() {
    QFETCH(QList<int>, pids);
    QFETCH(QList<int>, keypads);
    QFETCH(QString, typed);
    QFETCH(bool, message);
    QFETCH(QString, result);
    MainState m;
    // The lists are replaced before the dialog is built, so it sees this row's participants from
    // the start.
    m.state.activePIDs.assign(pids.begin(), pids.end());
    m.state.activeKeypads.assign(keypads.begin(), keypads.end());
    frmKeypadSettings dlg(m.state);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QvTest::Prompts p;
    if (message) p->expectMessage(Prompt::vbOK, "same KP number as Technographer");
    dlg.txtFKP->setFocus();
    dlg.txtFKP->setText(typed);
    leaveField(dlg, dlg.txtFKP);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(dlg.txtFKP->text(), result);
    // The corrected number must reach the text, the spin and the stored setting alike. Otherwise a
    // later step or save would bring the clashing number back.
    QCOMPARE(dlg.SpinFKP->value(), result.toInt());
    QCOMPARE(StartupSettings::values().gKeypadTechnographer, qint16(result.toInt()));
}

// The dialog's main state on a model no group window has loaded yet: the
// participants the People table makes active, not what a last load left.
void tst_keypadsettings::mainStateLoadsTheActiveParticipants_data() {
    QTest::addColumn<bool>("cyParticipating");
    QTest::addColumn<QList<int>>("pids");
    // The expected list opens with a 0 entry ahead of the real PIDs. The clash rule treats such an
    // entry as holding no keypad.
    QTest::newRow("three active") << true << QList<int>{0, 2, 3, 4};
    QTest::newRow("one not participating") << false << QList<int>{0, 2, 3};
}

void tst_keypadsettings::mainStateLoadsTheActiveParticipants() {
    QFETCH(bool, cyParticipating);
    QFETCH(QList<int>, pids);
    QvTest::ModelFile f;
    QvTest::addAnnBoCy(f, cyParticipating);
    ModelContext m;
    m.mAdoCn = f.connection();
    m.mDbSource = 1;
    m.mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
    QvTest::Prompts p;
    const MainKeypadState s = mainKeypadState(m);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(s.activePIDs, std::vector<int>(pids.begin(), pids.end()));
    // The two lists are read by the same index, so they must have equal length.
    QCOMPARE(s.activeKeypads.size(), s.activePIDs.size());
}

void tst_keypadsettings::numberFieldsAndSpins() {
    MainState m;
    frmKeypadSettings dlg(m.state);
    // The refresh interval: at most 65 seconds, applied as it is typed.
    dlg.txtInterval->setText("90");
    QCOMPARE(dlg.txtInterval->text(), QString("65"));
    // The limit applies before the conversion: 90 becomes 65, and 65 times 1000 is stored.
    QCOMPARE(StartupSettings::values().gAutoRefreshInterval, 65000);
    dlg.txtInterval->setText("3");
    // The step goes from 3 to 4, so the scroll bar must have followed the typed text rather than
    // kept its earlier position.
    dlg.scrInterval->triggerAction(QAbstractSlider::SliderSingleStepAdd);   // the lower arrow
    QCOMPARE(dlg.txtInterval->text(), QString("4"));
    QCOMPARE(StartupSettings::values().gAutoRefreshInterval, 4000);

    // The keypad count: the spin follows every change; too many becomes the most.
    dlg.txtMaxNumKeypads->setText("120");
    QCOMPARE(dlg.spinMaxNumKeypads->value(), 120);
    // Above the limit the text itself is rewritten, so the field and the spin agree on MaxKeypads.
    // The 120 before it was within the limit and stayed.
    dlg.txtMaxNumKeypads->setText("12000");
    QCOMPARE(dlg.txtMaxNumKeypads->text(), QString::number(frmKeypadSettings::MaxKeypads));
    QCOMPARE(dlg.spinMaxNumKeypads->value(), frmKeypadSettings::MaxKeypads);

    // A letter is refused with its warning.
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, "Invalid character");
    dlg.Wave->setText("2x");
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(dlg.Wave->text(), QString("2"));
    dlg.WaveSpin->triggerAction(QAbstractSlider::SliderSingleStepSub);   // the upper arrow
    QCOMPARE(dlg.Wave->text(), QString("0"));
    // Wave 0 is tolerated while the field is being edited and raised to 1 on leaving it. The
    // handler is called directly because this dialog is not shown and gets no focus events.
    dlg.Wave_LostFocus();
    QCOMPARE(dlg.Wave->text(), QString("1"));
}

void tst_keypadsettings::cancelPutsFourFieldsBack() {
    MainState m;
    FakeWindow w;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwRatings;
    QvTest::Prompts p;
    // The function plays the user while subKeypadOptions has the dialog open, and the false makes
    // the dialog end as cancelled.
    p->expectDialog("frmKeypadSettings", false, [](QDialog &d) {
        auto &dlg = static_cast<frmKeypadSettings &>(d);
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.Wave->setText("3");
        dlg.chkKPoffMove->setChecked(true);
        dlg.chkAutoKeypad->setChecked(true);
        dlg.Anonymous->setChecked(true);
        dlg.txtMaxNumKeypads->setText("40");
        // A port picked and the list left (the click on Cancel moves the focus).
        dlg.KeyPadPortCombo->setFocus();
        dlg.KeyPadPortCombo->setCurrentIndex(2);
        // Moving the focus off the list is what records the chosen port, so it has to come before
        // the Cancel handler runs.
        dlg.cmdCancel->setFocus();
        dlg.cmdDefaults_Click(1);
    });
    IndivBas::subKeypadOptions(m.state, &w);
    QV_VERIFY_PROMPTS(p);
    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    // Cancel restores the wave and the anonymous flag. The two keypad switches, the keypad count
    // and the port keep their new values, and the window's tools and port panel are still brought
    // up to date.
    QCOMPARE(m.wave, qint16(1));
    QVERIFY(!m.anonymous);
    QVERIFY(pv.gKeypadsOffWhenMove);
    QVERIFY(pv.gAutoKeypad);
    QCOMPARE(pv.gKeypadMaxNum, qint16(40));
    QCOMPARE(pv.gKeypadComPort, qint16(3));
    QCOMPARE(w.tools.value("ID_Option_KPOffwhenmove"), 1);
    QCOMPARE(w.tools.value("ID_Option_Autokeypad"), 1);
    QCOMPARE(w.tools.value("ID_Option_Anonymous"), 0);
    QVERIFY(!w.calls.contains("reload"));
    QVERIFY(!w.panels.contains(6));
    // List index 2 is the third port, hence COM3.
    QCOMPARE(w.panels.value(5), QString("COM3"));
}

void tst_keypadsettings::optionsApplyToTheWindow_data() {
    QTest::addColumn<bool>("pairwise");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("restarted");
    QTest::newRow("ratings, same port") << false << 1 << false;
    QTest::newRow("ratings, other port") << false << 2 << false;
    QTest::newRow("pairwise, same port") << true << 1 << false;
    // Switching the receiver on again takes both conditions, a pairwise window and a changed port.
    // The other three rows each lack at least one.
    QTest::newRow("pairwise, other port") << true << 2 << true;
}

void tst_keypadsettings::optionsApplyToTheWindow() {
    QFETCH(bool, pairwise);
    QFETCH(int, port);
    QFETCH(bool, restarted);
    MainState m;
    FakeWindow w;
    w.pairwise = pairwise;
    // The receiver starts on port 1, so a row with port 1 is the unchanged case.
    w.rx.setCommPort(1);
    KeypadCode::globals().gKeypadWindowKind = pairwise ? KeypadCode::kwPairwise : KeypadCode::kwRatings;
    QvTest::Prompts p;
    p->expectDialog("frmKeypadSettings", true, [port](QDialog &d) {
        auto &dlg = static_cast<frmKeypadSettings &>(d);
        dlg.Wave->setText("2");
        dlg.Anonymous->setChecked(true);
        dlg.txtFKP->setText("9");
        dlg.KeyPadPortCombo->setCurrentIndex(port - 1);
        // The dialog is not shown here, so no focus change records the port and the test does it
        // directly.
        dlg.recordPort();
    });
    IndivBas::subKeypadOptions(m.state, &w);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(m.wave, qint16(2));
    QCOMPARE(w.panels.value(6), QString("Wave  2"));
    QVERIFY(m.anonymous);
    QVERIFY(w.calls.contains("reload"));
    QCOMPARE(w.calls.contains("receiver on"), restarted);
    QCOMPARE(w.rx.CommPort(), qint16(port));
    // 9 is held by no participant, so it passes the clash rule and reaches the receiver as typed.
    QCOMPARE(w.rx.Facilitator(), qint16(9));
    QCOMPARE(w.panels.value(5), QStringLiteral("COM%1").arg(port));
    QCOMPARE(w.tools.value("ID_Option_Anonymous"), 1);
}

void tst_keypadsettings::optionsWithoutAWindowApplyGeneralValues() {
    MainState m;
    FakeWindow w;
    QvTest::Prompts p;
    p->expectDialog("frmKeypadSettings", true, [](QDialog &d) {
        auto &dlg = static_cast<frmKeypadSettings &>(d);
        dlg.Wave->setText("4");
        dlg.chkAutoKeypad->setChecked(true);
        dlg.txtMaxNumKeypads->setText("30");
        dlg.txtFKP->setText("8");
    });
    IndivBas::subKeypadOptions(m.state, &w);   // no window kind set yet
    QV_VERIFY_PROMPTS(p);
    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    QVERIFY(pv.gAutoKeypad);
    QCOMPARE(pv.gKeypadTechnographer, qint16(8));
    // Without a window kind, the automatic keypad switch and the technographer are applied even
    // so. The typed count of 30 and wave 4 are dropped, leaving 50 and 1, and nothing is written
    // to the window.
    QCOMPARE(pv.gKeypadMaxNum, qint16(50));
    QCOMPARE(m.wave, qint16(1));
    QVERIFY(w.tools.isEmpty());
    QVERIFY(w.panels.isEmpty());
}

void tst_keypadsettings::keypadsOnOff() {
    MainState m;
    FakeWindow w;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwRatings;
    StartupSettings::values().gKeypadMaxNum = 20;
    // 21 lies above the count of 20, and both reach the receiver unchanged. Switching on does not
    // raise the count the way loading the dialog does.
    StartupSettings::values().gKeypadTechnographer = 21;

    // The same call switches on or off depending on m.respond, so the order of the calls in this
    // test matters.
    IndivBas::subKeypadsOnOff(m.state, &w);
    QCOMPARE(w.page, qint16(1));
    QVERIFY(m.respond);
    QCOMPARE(w.rx.KeypadState(), 1);
    QCOMPARE(w.rx.NumKeyPads(), qint16(20));
    QCOMPARE(w.rx.Facilitator(), qint16(21));
    QCOMPARE(w.panels.value(4), QString("Please wait..."));
    QCOMPARE(w.calls.last(), QString("status"));

    // Off: the receiver keeps receiving, its votes are no longer taken.
    IndivBas::subKeypadsOnOff(m.state, &w);
    QVERIFY(!m.respond);
    QCOMPARE(w.rx.KeypadState(), 1);
    // On again with the receiver found: only a restart of the same port.
    w.rx.setKeypadState(0);
    IndivBas::subKeypadsOnOff(m.state, &w);
    QVERIFY(m.respond);
    QCOMPARE(w.rx.KeypadState(), 1);
    // Still one link after the second switching on: the receiver found earlier is reused instead
    // of being set up again.
    QCOMPARE(w.keypads.linksMade(), 1);

    // Silent since it last answered: switching on reports it instead of claiming votes are on.
    IndivBas::subKeypadsOnOff(m.state, &w);
    QVERIFY(!m.respond);
    // Set on the link already made, so a receiver that has answered before now falls silent. The
    // next test silences the fake before any link exists.
    w.keypads.link()->answers = false;
    switchOnFindsNoReceiver(m, w);
}

void tst_keypadsettings::keypadsOnWithoutReceiver() {
    MainState m;
    FakeWindow w;
    w.keypads.answers = false;
    KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwPairwise;
    switchOnFindsNoReceiver(m, w);
    // Stops here if the helper failed, since its own checks cannot end this test.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(w.calls, QStringList{"status"});
    // The page is already set to 1 although no receiver was found.
    QCOMPARE(w.page, qint16(1));
}

void tst_keypadsettings::portAddressFromSettings() {
    // With no setting stored, port n maps to the serial device numbered n - 1, so 3 gives ttyS2. A
    // stored path for the same COM name replaces it.
    QCOMPARE(KeypadCode::fcnPortAddress(3), QString("/dev/ttyS2"));
    Registry::subSaveSetting("Keypads", "COM3", "/dev/ttyUSB0");
    QCOMPARE(KeypadCode::fcnPortAddress(3), QString("/dev/ttyUSB0"));
    // A setting that names no port is refused with its reason, never opened.
    Registry::subSaveSetting("Keypads", "COM2", "/etc/passwd");
    // newReceiver returns a plain pointer, and the unique_ptr takes care of deleting it when the
    // test ends.
    std::unique_ptr<Keypads::KeypadReceiver> rx(KeypadCode::newReceiver(nullptr));
    rx->setCommPort(2);
    rx->setKeypadState(1);
    QVERIFY(!rx->ReplySystemFound());
    QVERIFY2(rx->lastError().contains("is not a keypad port"), qPrintable(rx->lastError()));
    // The refusal must also reach the program's log file. This receiver keeps the logger it was
    // created with, unlike the one in FakeWindow, whose logger discards everything.
    QFile log(Globals::fcnLogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("Keypads: \"/etc/passwd\" is not a keypad port"));
}

QV_TEST_MAIN(tst_keypadsettings)

} // namespace tests_keypadsettings
#include "tst_keypadsettings.moc"
