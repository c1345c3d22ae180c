// The start-up's host over a main window: each method reaches the window
// member of its name.
#include "mainwindow/hosts/StartingUpHostOver.h"

#include "common/ProcessState.h"
#include "mainwindow/StartingUp.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/SettingsReadingHostOver.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowHandle.h"
#include "shell/WindowHelp.h"

#include <QPointer>

namespace {

// Declared ahead because later() calls it, while its body needs the complete class and so must
// follow it.
void startingUpOverMain(frmMain &window, const StartingUpStep &step);

// Serves one step and is then gone. A step put off until later gets a new host over the same
// window, so the start-up's progress has to be kept in the window or its model.
class StartingUpOverMain final : public StartingUpHost {
public:
    explicit StartingUpOverMain(frmMain &f) : f(f) {}
    QWidget *widget() override { return &f; }
    // The returned function can outlive this host, which is a local of startingUpOverMain, so it
    // captures a QPointer to the window and not the host. If the window has been destroyed when
    // the function is called, the step is dropped; otherwise it runs over a fresh host and
    // StartingUp.
    StartingUpLater later() override {
        return [window = QPointer<frmMain>(&f)](const StartingUpStep &step) {
            if (window) startingUpOverMain(*window, step);
        };
    }
    bool mFormLoadDone() override { return f.mFormLoadDone; }
    void setmFormLoadDone(bool done) override { f.mFormLoadDone = done; }
    void Form_Load() override { f.Form_Load(); }
    // Returned by reference, so the start-up can both read and set the window's flag through it;
    // the load's host has only a setter for the same flag.
    bool &mWindowSwitchInProgress() override { return f.mWindowSwitchInProgress; }
    TreeControl *TV1() override { return f.TV1; }
    TreeControl *mtv() override { return f.mtv; }
    void setmtv(TreeControl *tree) override { f.mtv = tree; }
    // Connects whichever tree is TV1 at the time of the call. Qt::UniqueConnection makes a
    // repeated call harmless for the same tree: without it, two calls would make one click run
    // TV_Click twice.
    void connectTV1() override {
        QObject::connect(f.TV1, &TreeControl::Click, &f, &frmMain::TV_Click, Qt::UniqueConnection);
        QObject::connect(f.TV1, &TreeControl::DblClick, &f, &frmMain::TV_DblClick, Qt::UniqueConnection);
        QObject::connect(f.TV1, &TreeControl::GotFocus, &f, &frmMain::TV_GotFocus, Qt::UniqueConnection);
    }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    QTimer *tmrAutoSave() override { return f.tmrAutoSave; }
    QLabel *lblSynMode() override { return f.lblSynMode; }
    QLabel *pCover() override { return f.pCover; }
    void pCoverOn(bool turnOn) override { f.pCoverOn(turnOn); }
    // Closes the same splash as the reverting host's method. Whichever runs first clears the
    // window's pointer, and the other then finds null and returns.
    void closeSplash() override {
        if (!f.mFrmSplash) return;
        f.mFrmSplash->hide();
        f.mFrmSplash->deleteLater();
        f.mFrmSplash = nullptr;
    }
    bool isVisible() override { return f.isVisible(); }
    bool fcnUnloaded() override { return f.fcnUnloaded(); }
    // Taken by value and moved into the window, so a caller that hands over a temporary pays for
    // no copy of the names.
    void setmFormulaTypeNames(std::vector<QString> names) override { f.mFormulaTypeNames = std::move(names); }
    void setmKeepDataColWidths(bool keep) override { f.mKeepDataColWidths = keep; }
    void subReadStartupSettings(bool runA) override { SettingsReadingOver::subReadStartupSettings(f, runA); }
    // Runs the choice through RevertingOver, which sets up a Reverting and its host for this one
    // call, nested inside the running start-up step.
    int fcnChooseRevertPoint(const QString &modelFile, int selected) override {
        return RevertingOver::fcnChooseRevertPoint(f, modelFile, selected);
    }
    void Initialize() override { ModelLoadingOver::Initialize(f); }
    void SetMainToolbar(const QString &mode) override { f.SetMainToolbar(mode); }
    void setOptionsForBlankTV() override { f.setOptionsForBlankTV(); }
    void subFileLoad() override { ModelLoadingOver::subFileLoad(f); }
    bool mfrmWelcomeLoaded() override { return f.mfrmWelcomeLoaded; }
    void subShowWelcomeDialog() override { FileCommandsOver::subShowWelcomeDialog(f); }
    void mnuFileExit_Click() override { f.mnuFileExit_Click(); }
    QObject *mUpdateCheck() override { return f.mUpdateCheck; }
    void setmUpdateCheck(QObject *check) override { f.mUpdateCheck = check; }

private:
    frmMain &f;
};

// Runs one step of the start-up on the window's model over a host of the window.
void startingUpOverMain(frmMain &window, const StartingUpStep &step) {
    // The order matters: the host must exist before the StartingUp that refers to it and is
    // destroyed after it. Both end with this call, so a step must not keep a reference to either;
    // later() is the way to go on afterwards.
    StartingUpOverMain host(window);
    StartingUp startingUp(window.model(), host);
    step(startingUp);
}

} // namespace

void StartingUpOver::subFormLoad(frmMain &window) {
    startingUpOverMain(window, [](StartingUp &s) { s.subFormLoad(); });
}
void StartingUpOver::main(frmMain &window) {
    startingUpOverMain(window, [](StartingUp &s) { s.main(); });
}
// A StartingUpStep gives back no result, so the answer is written to a local captured by
// reference. The step has finished by the time the local is read.
bool StartingUpOver::CheckAndRunUpdate(frmMain &window, bool showMessage) {
    bool started = false;
    startingUpOverMain(window, [&](StartingUp &s) { started = s.CheckAndRunUpdate(showMessage); });
    return started;
}

// Help > Check for Update runs the check of the first session's window, the
// one the start-up's check belongs to. Defined beside the window's side of
// that check rather than in help/Help.cpp, which holds no window, and
// installed as the library loads (shell/WindowHelp.h).
namespace {
struct UpdateCheckOfFirstWindow final : WindowHelpService {
    void subCheckForUpdate() override {
        // The first window is looked up at each request, not when the service is installed,
        // because no window exists that early. With none open, the command does nothing.
        frmMain *m = windowOf(gProcess().gfrmMain);
        if (!m) return;
        // Catches everything, since an exception must not travel out of a command into Qt's event
        // loop. The user gets a message over the window instead.
        try {
            StartingUpOver::CheckAndRunUpdate(*m, true);
        } catch (...) {
            Prompt::MsgBox(QStringLiteral("Error when updating"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), widgetOf(m));
        }
    }
};

// The constructor of the global object below does the installing while static objects are
// initialised, so no start-up code has to call it.
struct InstallUpdateCheckOfFirstWindow {
    InstallUpdateCheckOfFirstWindow() {
        // Static, because only its address is stored: the object must still be there when the
        // command is used, long after this constructor has returned.
        static UpdateCheckOfFirstWindow check;
        Shell::windowHelp = &check;
    }
} gInstallUpdateCheckOfFirstWindow;
} // namespace
