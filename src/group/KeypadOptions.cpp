/*
 * Carries the keypad settings from the dialog into the process values, the main window's keypad
 * state and the receiver of the group window in use, and switches that receiver on and off. Two
 * things decide whether votes count: the receiver's own state, and respondToKeypads, which can be
 * cleared while the receiver stays on. Steps that touch a window depend on gKeypadWindowKind being
 * ratings or pairwise, so it must be set before they are called.
 */
#include "group/KeypadOptions.h"

#include "common/Globals.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "group/frmKeypadSettings.h"
#include "common/StartupSettings.h"
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace KeypadCode {

// One instance for the whole process, made on the first call; callers get a reference and change
// it in place.
KeypadGlobals &globals() {
    static KeypadGlobals g;
    return g;
}

// A setting named after the port, such as COM3, replaces the default address; one of blanks only
// counts as not set.
QString fcnPortAddress(int port) {
    const QString set = Registry::fcnGetSetting(QStringLiteral("Keypads"), QStringLiteral("COM%1").arg(port), QString()).trimmed();
    return set.isEmpty() ? Keypads::defaultAddress(port) : set;
}

Keypads::KeypadReceiver *newReceiver(QObject *parent) {
    auto *rx = new Keypads::KeypadReceiver(parent);
    // The address and baud rate are read each time the receiver asks for a link, so a changed
    // setting needs no new receiver. A rate that is no number, zero or negative becomes 9600.
    rx->setLinkFactory([](qint16 port, QString &error) -> Keypads::KeypadLink * {
        bool ok = false;
        int baud = Registry::fcnGetSetting(QStringLiteral("Keypads"), QStringLiteral("BaudRate"), QStringLiteral("9600")).toInt(&ok);
        if (!ok || baud <= 0) baud = 9600;
        return Keypads::linkForAddress(fcnPortAddress(port), baud, error);
    });
    rx->setLogger([](const QString &entry) { Globals::subWriteLog(QStringLiteral("Keypads: ") + entry); });
    return rx;
}

namespace {

void receiverNotFound(Keypads::KeypadReceiver &rx, const QString &title) {
    QString text = title;
    if (!rx.lastError().isEmpty()) text += QStringLiteral("\n\n") + rx.lastError();
    Prompt::MsgBox(text, Prompt::vbOKOnly);
}

} // namespace

// Turning on leaves respondToKeypads alone, and there is no result: the caller has to ask the
// receiver whether it was found. Turning off releases the port and clears the flag for every
// window kind.
void subReceiverOnOff(KeypadWindow &window, MainKeypadState &main, bool on) {
    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    Keypads::KeypadReceiver &rx = window.receiver();
    if (on) {
        // Port, pad count and facilitator are set before the state goes to 1, so the receiver
        // starts with the current values.
        rx.setCommPort(pv.gKeypadComPort);
        rx.setNumKeyPads(pv.gKeypadMaxNum);
        rx.setFacilitator(pv.gKeypadTechnographer);
        rx.setKeypadState(1);
        if (!rx.ReplySystemFound()) {
            receiverNotFound(rx, QStringLiteral("Receiver not found"));
            rx.setKeypadState(0);
            return;
        }
    } else {
        rx.setKeypadState(0);
        rx.ReleasePort();
        main.respondToKeypads = false;
    }
    const qint16 kind = globals().gKeypadWindowKind;
    if (kind != kwRatings && kind != kwPairwise) return;
    if (!on) {
        window.showKeypadStatus();
        return;
    }
    // This text is only temporary; subKeypadsOnOff replaces it by calling showKeypadStatus at its
    // end.
    window.setStatusPanel(4, QStringLiteral("Please wait..."));
    if (kind == kwPairwise) {
        rx.setKeypadState(1);
        if (!rx.ReplySystemFound()) {
            receiverNotFound(rx, QStringLiteral("Receiver not found"));
            window.setStatusPanel(4, QStringLiteral("MOUSE"));
            rx.setKeypadState(0);
        }
    }
}

} // namespace KeypadCode

namespace IndivBas {

using namespace KeypadCode;

namespace {

// "Wave " and the number with the blank a sign would take.
QString waveText(int wave) {
    // 3 gives "Wave  3" with two blanks, -1 gives "Wave -1" with one.
    return QStringLiteral("Wave ") + (wave >= 0 ? QStringLiteral(" ") : QString()) + QString::number(wave);
}

// Text without a leading number gives 0. Fractions are dropped and the range is held to 16 bits,
// so 40000 becomes 32767 and the callers' casts to qint16 cannot overflow.
int leadingWhole(const QString &text) {
    double v = 0;
    if (!StartupSettings::fcnLeadingNumber(text, v)) return 0;
    return int(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

bool servesWindow(KeypadWindow *window) {
    const qint16 kind = globals().gKeypadWindowKind;
    return window && (kind == kwRatings || kind == kwPairwise);
}

} // namespace

void subKeypadOptions(MainKeypadState &main, KeypadWindow *window) {
    frmKeypadSettings dlg(main);
    Prompt::ExecDialog(dlg, QStringLiteral("frmKeypadSettings"));
    subApplyKeypadOptions(dlg, main, window);
}

// The process values and the anonymous flag are taken even without a window; the pad count, the
// wave and all that reaches the receiver need one that is served.
void subApplyKeypadOptions(frmKeypadSettings &dlg, MainKeypadState &main, KeypadWindow *window) {
    StartupSettings::ProcessValues &pv = StartupSettings::values();
    pv.gAutoKeypad = dlg.chkAutoKeypad->isChecked();
    pv.gKeypadsOffWhenMove = dlg.chkKPoffMove->isChecked();
    pv.gKeypadComPort = globals().gKeypadPortChosen;
    pv.gKeypadTechnographer = qint16(std::max(0, leadingWhole(dlg.txtFKP->text())));
    main.anonymous = dlg.Anonymous->isChecked();
    if (!servesWindow(window)) return;

    if (dlg.spinMaxNumKeypads->value() != pv.gKeypadMaxNum) pv.gKeypadMaxNum = qint16(dlg.spinMaxNumKeypads->value());
    // An empty or negative wave becomes 1, and the panel is written only when the number changes.
    const int wave = std::max(1, leadingWhole(dlg.Wave->text()));
    if (wave != main.waveNumber) {
        main.waveNumber = qint16(wave);
        window->setStatusPanel(6, waveText(wave));
    }

    Keypads::KeypadReceiver &rx = window->receiver();
    if (!window->isPairwise()) {
        // The pairwise window also runs its on/off command, but only for a port that differs from
        // the receiver's own; the process value was overwritten above and can't show the change.
        rx.setCommPort(pv.gKeypadComPort);
    } else if (pv.gKeypadComPort != rx.CommPort()) {
        rx.setCommPort(pv.gKeypadComPort);
        window->receiverOnOffCommand();
    }
    rx.setFacilitator(pv.gKeypadTechnographer);
    window->setStatusPanel(5, QStringLiteral("COM") + QString::number(rx.CommPort()));

    // main.anonymous already holds the new choice, so the dialog's saved value is what tells
    // whether participants must be loaded again.
    if (main.anonymous != dlg.mSavedAnonymous) window->reloadActiveParticipants();

    window->setOptionToolState(QStringLiteral("ID_Option_Anonymous"), main.anonymous ? 1 : 0);
    window->setOptionToolState(QStringLiteral("ID_Option_Autokeypad"), pv.gAutoKeypad ? 1 : 0);
    window->setOptionToolState(QStringLiteral("ID_Option_KPOffwhenmove"), pv.gKeypadsOffWhenMove ? 1 : 0);
}

void subKeypadsOnOff(MainKeypadState &main, KeypadWindow *window) {
    if (!servesWindow(window)) return;
    clsMousePointer hourglass;
    hourglass.SetCursor();
    // facilitatorPage returns a reference, so this changes the window's own page; a page other
    // than 0 is kept.
    if (window->facilitatorPage() == 0) window->facilitatorPage() = 1;
    Keypads::KeypadReceiver &rx = window->receiver();
    if (main.respondToKeypads) {
        // The receiver stays on; its votes are ignored from now on.
        main.respondToKeypads = false;
    } else if (!rx.ReplySystemFound()) {
        subReceiverOnOff(*window, main, true);
        // Votes count only if the receiver answers after the attempt; a failed start leaves the
        // flag false.
        main.respondToKeypads = rx.ReplySystemFound();
    } else {
        rx.setKeypadState(1);
        // The receiver may have gone since it last answered.
        if (!rx.ReplySystemFound()) {
            receiverNotFound(rx, QStringLiteral("Receiver not found"));
            rx.setKeypadState(0);
        }
        main.respondToKeypads = rx.ReplySystemFound();
    }
    window->showKeypadStatus();
}

} // namespace IndivBas
