// Start-up of a main window: the preparation that every opening runs once
// (subFormLoad, with the offer to recover the revert copies an earlier run
// left behind) and the rest of the start-up (main: the model path of the
// command line, the update check, the splash, the welcome dialog). The steps
// work on the model; what is the window's own (its controls, tools, trees,
// timers, cover, splash and dialogs, its reset and load of the model) goes
// through StartingUpHost.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class ModelContext;
class QLabel;
class QObject;
class QTimer;
class QWidget;
class StartingUp;
class ToolbarControl;
class TreeControl;

// A step of the start-up run over its window after the call that asked has
// returned; the way back runs it, or nothing once the window is gone.
using StartingUpStep = std::function<void(StartingUp &)>;
using StartingUpLater = std::function<void(const StartingUpStep &)>;

// What the start-up asks of its window; each method is named after the
// window member it reaches.
class StartingUpHost {
public:
    virtual ~StartingUpHost() = default;
    virtual QWidget *widget() = 0;                        // the window itself: prompts, the update check
    virtual StartingUpLater later() = 0;                  // the way back to this window
    virtual bool mFormLoadDone() = 0;
    virtual void setmFormLoadDone(bool done) = 0;
    virtual void Form_Load() = 0;                         // the current main window from here on
    virtual bool &mWindowSwitchInProgress() = 0;
    virtual TreeControl *TV1() = 0;                       // the model view's tree, or null
    virtual TreeControl *mtv() = 0;                       // the tree shown, or null
    virtual void setmtv(TreeControl *tree) = 0;
    virtual void connectTV1() = 0;                        // TV1's clicks and focus to the window's handlers
    virtual ToolbarControl *tlbMain() = 0;                // null before the tools are built
    virtual QTimer *tmrAutoSave() = 0;                    // null when the window has none
    virtual QLabel *lblSynMode() = 0;
    virtual QLabel *pCover() = 0;                         // the "Please wait..." cover, or null
    virtual void pCoverOn(bool turnOn) = 0;
    virtual void closeSplash() = 0;                       // mFrmSplash hidden and let go, when shown
    virtual bool isVisible() = 0;
    virtual bool fcnUnloaded() = 0;
    virtual void setmFormulaTypeNames(std::vector<QString> names) = 0;
    virtual void setmKeepDataColWidths(bool keep) = 0;
    virtual void subReadStartupSettings(bool runA) = 0;   // SettingsReading over the window
    virtual int fcnChooseRevertPoint(const QString &modelFile, int selected) = 0;   // Reverting over the window
    virtual void Initialize() = 0;                        // the window's reset of the model, its trees included
    virtual void SetMainToolbar(const QString &mode) = 0;
    virtual void setOptionsForBlankTV() = 0;
    virtual void subFileLoad() = 0;                       // the window's load of mAppFilename
    virtual bool mfrmWelcomeLoaded() = 0;
    virtual void subShowWelcomeDialog() = 0;
    virtual void mnuFileExit_Click() = 0;
    virtual QObject *mUpdateCheck() = 0;                  // the running update check, or null
    virtual void setmUpdateCheck(QObject *check) = 0;
};

class StartingUp {
public:
    StartingUp(ModelContext &m, StartingUpHost &w) : m(m), w(w) {}
    // Prepares the window once; loads mAppFilename when it exists.
    void subFormLoad();
    // The rest of the start-up.
    void main();
    // Compares the program's version with the published one; asynchronous: the
    // result (true when the download was handed to the browser) comes later
    // through the check's signal. Returns true when a check was started.
    bool CheckAndRunUpdate(bool showMessage);

private:
    void subRecoveryOffer();                 // offers the revert copies an earlier run left behind
    void offerWelcomeDialog();               // main's welcome dialog, once the opening that called it has ended

    ModelContext &m;
    StartingUpHost &w;
};
