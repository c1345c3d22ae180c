// The keypad options and the keypads switch that both group windows offer,
// the receiver switching they rely on, and the keypad state the group windows
// share within the process.
#pragma once
#include <QString>
#include <vector>

namespace Keypads { class KeypadReceiver; }
class QObject;

namespace KeypadCode {

// Which group window the keypads serve: 1 the group ratings window, 2 the
// group pairwise window; 0 before the first group window opens.
enum KeypadWindowKind : qint16 { kwNone = 0, kwRatings = 1, kwPairwise = 2 };

// Process-wide keypad state besides the saved settings (which live in
// StartupSettings::values(): gKeypadComPort, gKeypadMaxNum,
// gKeypadTechnographer, gAutoKeypad, gKeypadsOffWhenMove and the refresh
// interval gAutoRefreshInterval in milliseconds).
struct KeypadGlobals {
    qint16 gKeypadWindowKind = kwNone;
    qint16 gKeypadPortChosen = 1;        // the port the settings dialog recorded
    bool gbKeypadVoteInProgress = false;
    bool gbKeypadRowChange = false;
};
KeypadGlobals &globals();

// A receiver control set up for the program: its port number becomes the
// address the settings give ("Keypads", "COM<n>": a serial device such as
// "/dev/ttyUSB0", or "local:<socket path>"), else the keypad simulator's
// socket for that port when one listens, else "/dev/ttyS<n-1>"; its rejects
// go to the event log.
Keypads::KeypadReceiver *newReceiver(QObject *parent);
// The address used for receiver port n.
QString fcnPortAddress(int port);

// What a group window gives the keypad routines: its receiver control, its
// status panels and tools, and the main window's keypad state.
class KeypadWindow {
public:
    virtual ~KeypadWindow() = default;
    virtual bool isPairwise() const = 0;
    virtual Keypads::KeypadReceiver &receiver() = 0;
    virtual void setStatusPanel(int panel, const QString &text) = 0;
    // Rewrites status panels 4 to 7 from the receiver and the state below.
    virtual void showKeypadStatus() = 0;
    virtual qint16 &facilitatorPage() = 0;
    virtual void setOptionToolState(const QString &key, int state) = 0;
    // The anonymity changed: load the active participants again and show their names.
    virtual void reloadActiveParticipants() = 0;
    // The pairwise window's own receiver command (switching it on).
    virtual void receiverOnOffCommand() {}
    // Runs a facilitator command caption of this window kind; false when the
    // kind has no command of that caption (the caller says so).
    virtual bool runFacilitatorCommand(const QString &caption) { (void)caption; return false; }
};

// The main window's keypad state that the keypad routines read and change
// (frmMain::mAnon, the current wave, whether votes are taken, and the active
// participants' PIDs and keypad numbers in their order).
struct MainKeypadState {
    bool &anonymous;
    qint16 &waveNumber;
    bool &respondToKeypads;
    std::vector<int> activePIDs;
    std::vector<int> activeKeypads;
};

// Switches the window's receiver on (with the port, keypad count and
// technographer keypad of the settings) or off. A receiver that does not
// answer is reported "Receiver not found" and left stopped.
void subReceiverOnOff(KeypadWindow &window, MainKeypadState &main, bool on);

} // namespace KeypadCode

class frmKeypadSettings;

namespace IndivBas {

// Shows the keypad settings dialog and applies what it holds: the general
// values always, the keypad count, wave, port, technographer keypad,
// anonymity and option tools to the window the keypads serve (none: window
// null or no window kind set).
void subKeypadOptions(KeypadCode::MainKeypadState &main, KeypadCode::KeypadWindow *window);
// The applying half, for a dialog that has been shown and hidden.
void subApplyKeypadOptions(frmKeypadSettings &dialog, KeypadCode::MainKeypadState &main, KeypadCode::KeypadWindow *window);
// Switches between taking keypad votes and ignoring them.
void subKeypadsOnOff(KeypadCode::MainKeypadState &main, KeypadCode::KeypadWindow *window);

} // namespace IndivBas
