// The file commands' host over a main window: each method reaches the window
// member of its name; the welcome dialog's host reaches the window as well.
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include "mainwindow/file/FileCommands.h"
#include "mainwindow/file/ConvertQV95Window.h"
#include "mainwindow/file/frmWelcome.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/HostSessions.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "external/ExternalWindowHost.h"
#include "external/ServerDialogs.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"

#include <QToolButton>

namespace {

// The window's side of the welcome dialog; the window may go while a choice runs.
class WelcomeOverWindow final : public WelcomeHost {
public:
    // Keeps the window in a QPointer, which turns null by itself when the window is destroyed. A
    // plain reference would not do, since this host is handed to the dialog and can still be in
    // use at that moment.
    explicit WelcomeOverWindow(frmMain &w) : f(&w) {}
    // The one method here that tests for the window: null means the window is gone. A caller that
    // has just run a choice can ask this first and stop on null before it uses any other method.
    ModelContext *model() override { return f.isNull() ? nullptr : &f->model(); }
    void setMfrmWelcomeLoaded(bool loaded) override { window().mfrmWelcomeLoaded = loaded; }
    void setMWelcomeNewDirect(int method) override { window().mWelcomeNewDirect = method; }
    void tlbMain_ToolClick(const QString &key) override { WindowParts::tlbMain_ToolClick(window(), key); }
    // Leaves noPrompt at its default of false, so the closing step is not told to skip its
    // question.
    int fcnSaveAndContinueOrRevert() override { return ClosingOver::fcnSaveAndContinueOrRevert(window()); }
    void subRevertToLastSave() override { RevertingOver::subRevertToLastSave(window()); }
    void subFileLoad() override { WindowParts::subFileLoad(window()); }
    void setOptionsForBlankTV() override { WindowParts::setOptionsForBlankTV(window()); }
    void vsElButtonClusterViewPane_Click() override { window().vsElButtonClusterViewPane_Click(); }

private:
    // Dereferences without a test, so the window must still exist. Each method that goes through
    // window() takes over this condition.
    frmMain &window() { return *f; }
    QPointer<frmMain> f;
};

// Exists for the length of one file command, on the stack of withFileCommands, so a plain
// reference to the window is enough here, unlike in the welcome dialog's host.
class FileCommandsOverWindow final : public FileCommandsHost {
public:
    explicit FileCommandsOverWindow(frmMain &f) : f(f) {}
    QWidget *promptParent() override { return f.promptParent(); }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    TabStrip *Tab1() override { return f.Tab1; }
    TreeControl *mtv() override { return f.mtv; }
    QLabel *pCover() override { return f.pCover; }
    // Passes one argument only; hideText and text are left to what frmMain supplies for such a
    // call.
    void pCoverOn(bool turnOn) override { f.pCoverOn(turnOn); }
    frmWelcome &mfrmWelcome() override {
        // The cast gives null both when no dialog is stored and when the stored object is of
        // another type; either way a new one is made below.
        auto *dlg = qobject_cast<frmWelcome *>(f.mfrmWelcome.data());
        if (!dlg) {
            // The window is the dialog's parent and deletes it in the end, while the dialog
            // receives its own host by unique_ptr. It cannot be given this host, which is gone as
            // soon as the command returns.
            dlg = new frmWelcome(FileCommandsOver::welcomeHost(f), &f);
            // Stored in the window so that the next command, which has a new host, finds the same
            // dialog instead of making a second.
            f.mfrmWelcome = dlg;
        }
        return *dlg;
    }
    bool mfrmWelcomeLoaded() override { return f.mfrmWelcomeLoaded; }
    // Returns the window's own string by reference, as does the next method, so an assignment by
    // the command outlasts both the command and this host.
    QString &mFileDialogFilter() override { return f.mFileDialogFilter; }
    QString &mMainToolbarSetTo() override { return f.mMainToolbarSetTo; }
    QString cmbPersonText() override { return Tabs::toolText(f, "ID_cmbPerson"); }
    std::vector<const ModelContext *> otherWindows() override {
        std::vector<const ModelContext *> models;
        for (frmMain *other : HostSessions::otherWindows(f))
            if (!other->fcnUnloaded()) models.push_back(&other->model());
        return models;
    }
    void vsElButtonPanesVisible(bool visible) override {
        // Copies the five pointers into a list and skips those that are null, so the call also
        // works when a button does not exist.
        for (QToolButton *b : {f.vsElButtonTreeViewPane, f.vsElButtonClusterViewPane, f.vsElButtonProConPane,
                               f.vsElButtonAltsDocPane, f.vsElButtonAllProsConsPane})
            if (b) b->setVisible(visible);
    }
    void setOptionsForBlankTV() override { f.setOptionsForBlankTV(); }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void subClearModelControls() override { f.subClearModelControls(); }
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return ClosingOver::fcnSaveAndContinueOrRevert(f, noPrompt); }
    void subRevertToLastSave() override { RevertingOver::subRevertToLastSave(f); }
    void Initialize() override { ModelLoadingOver::Initialize(f); }
    void subFileLoad() override { ModelLoadingOver::subFileLoad(f); }
    // Starts a ModelCopies step with its own host while the file command is still running. That
    // step can come back to FileCommandsOver, for example for fcnFileInUse, and then gets a second
    // FileCommands object on the same model.
    void mnuFileSaveAs_Click() override { ModelCopiesOver::mnuFileSaveAs_Click(f); }
    bool chooseServerModel() override { return ServerDialogs::chooseServerModel(f.model(), ExternalWindowHost::over(f)); }
    bool chooseOutsideDatabase() override { return ServerDialogs::chooseOutsideDatabase(f.model(), ExternalWindowHost::over(f)); }
    void subConvertQV95Model() override { Functions::subConvertQV95Model(f); }
    void mnuAssessRecalculateEntireModel_Click() override { f.assessment()->mnuAssessRecalculateEntireModel_Click(); }
    void ReplaceAltsFromDataGrid(bool prompt) override { f.dataGridCommands().ReplaceAltsFromDataGrid(prompt); }

private:
    frmMain &f;
};

// Runs one file command on the window's model over a host of the window.
template <typename Step>
auto withFileCommands(frmMain &window, Step step) {
    // The order matters: commands uses host, so host has to be built first and destroyed last.
    // Nothing stored in the FileCommands object reaches the next call.
    FileCommandsOverWindow host(window);
    FileCommands commands(window.model(), host);
    return step(commands);
}

} // namespace

void FileCommandsOver::mnuFileOpen_Click(frmMain &window, int kind) {
    withFileCommands(window, [&](FileCommands &c) { c.mnuFileOpen_Click(kind); });
}
void FileCommandsOver::FileOpen(frmMain &window, int kind) {
    withFileCommands(window, [&](FileCommands &c) { c.FileOpen(kind); });
}
void FileCommandsOver::DatabaseOpen(frmMain &window, int kind) {
    withFileCommands(window, [&](FileCommands &c) { c.DatabaseOpen(kind); });
}
void FileCommandsOver::mnuFileNew_Click(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.mnuFileNew_Click(); });
}
void FileCommandsOver::mnuFileSave_Click(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.mnuFileSave_Click(); });
}
void FileCommandsOver::mnuFileClose_Click(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.mnuFileClose_Click(); });
}
bool FileCommandsOver::fcnFileInUse(frmMain &window, const QString &path) {
    // The inner return is needed: without it the lambda would yield void, and there would be no
    // bool to pass back.
    return withFileCommands(window, [&](FileCommands &c) { return c.fcnFileInUse(path); });
}
bool FileCommandsOver::fcnModelHeldElsewhere(frmMain &window) {
    return withFileCommands(window, [](FileCommands &c) { return c.fcnModelHeldElsewhere(); });
}
bool FileCommandsOver::FileExists(frmMain &window, const QVariant &name) {
    return withFileCommands(window, [&](FileCommands &c) { return c.FileExists(name); });
}
void FileCommandsOver::MyFCopy(frmMain &window, const QString &infile, const QString &outfile, int &errCode) {
    // Capturing by reference lets the command write errCode in the caller's variable. The captures
    // cannot dangle, because the step has run to its end before withFileCommands returns.
    withFileCommands(window, [&](FileCommands &c) { c.MyFCopy(infile, outfile, errCode); });
}
void FileCommandsOver::recalculateBeforeSave(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.recalculateBeforeSave(); });
}
QString FileCommandsOver::shownParticipantName(frmMain &window) {
    return withFileCommands(window, [](FileCommands &c) { return c.shownParticipantName(); });
}
void FileCommandsOver::LoadRecentFiles(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.LoadRecentFiles(); });
}
void FileCommandsOver::UpdateFileList(frmMain &window, const QString &infile) {
    withFileCommands(window, [&](FileCommands &c) { c.UpdateFileList(infile); });
}
void FileCommandsOver::SaveRecentFiles(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.SaveRecentFiles(); });
}
void FileCommandsOver::mnuFileMRU_Click(frmMain &window, int n) {
    withFileCommands(window, [&](FileCommands &c) { c.mnuFileMRU_Click(n); });
}
void FileCommandsOver::subShowWelcomeDialog(frmMain &window) {
    withFileCommands(window, [](FileCommands &c) { c.subShowWelcomeDialog(); });
}
void FileCommandsOver::subSetSamplesFilter(frmMain &window, const QString &kind) {
    withFileCommands(window, [&](FileCommands &c) { c.subSetSamplesFilter(kind); });
}
void FileCommandsOver::getSampleFileName(frmMain &window, bool &ok) {
    // The outcome comes back through ok, captured by reference; a capture by value would leave the
    // caller's variable unchanged.
    withFileCommands(window, [&](FileCommands &c) { c.getSampleFileName(ok); });
}

std::unique_ptr<WelcomeHost> FileCommandsOver::welcomeHost(frmMain &window) {
    // Runs no command and returns a host that outlives this call. Each call makes a new one, owned
    // by the caller.
    return std::make_unique<WelcomeOverWindow>(window);
}
