// The file commands' host over a main window: each method reaches the window
// member of its name. Also the window's side of the welcome dialog.
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include "mainwindow/file/FileCommands.h"
#include "mainwindow/file/frmWelcome.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/RevertingHostOver.h"

#include <QToolButton>

namespace {

class FileCommandsOverWindow final : public FileCommandsHost {
public:
    explicit FileCommandsOverWindow(frmMain &f) : f(f) {}
    QWidget *promptParent() override { return f.promptParent(); }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    TabStrip *Tab1() override { return f.Tab1; }
    TreeControl *mtv() override { return f.mtv; }
    frmWelcome &mfrmWelcome() override {
        auto *dlg = qobject_cast<frmWelcome *>(f.mfrmWelcome.data());
        if (!dlg) {
            dlg = new frmWelcome(&f);
            f.mfrmWelcome = dlg;
        }
        dlg->mParentFrmMain = &f;
        return *dlg;
    }
    QString &mFileDialogFilter() override { return f.mFileDialogFilter; }
    void vsElButtonPanesVisible(bool visible) override {
        for (QToolButton *b : {f.vsElButtonTreeViewPane, f.vsElButtonClusterViewPane, f.vsElButtonProConPane,
                               f.vsElButtonAltsDocPane, f.vsElButtonAllProsConsPane})
            if (b) b->setVisible(visible);
    }
    void setOptionsForBlankTV() override { f.setOptionsForBlankTV(); }
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return f.fcnSaveAndContinueOrRevert(noPrompt); }
    void subRevertToLastSave() override { RevertingOver::subRevertToLastSave(f); }
    void subFileLoad() override { f.subFileLoad(); }
    void mnuFileOpen_Click(int kind) override { f.mnuFileOpen_Click(kind); }
    void mnuFileClose_Click() override { f.mnuFileClose_Click(); }
    bool FileExists(const QString &name) override { return f.FileExists(name); }

private:
    frmMain &f;
};

// Runs one file command on the window's model over a host of the window.
template <typename Step>
auto withFileCommands(frmMain &window, Step step) {
    FileCommandsOverWindow host(window);
    FileCommands commands(window.model(), host);
    return step(commands);
}

} // namespace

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
    withFileCommands(window, [&](FileCommands &c) { c.getSampleFileName(ok); });
}

// ---- the main window's side of the welcome dialog (file/frmWelcome.h) ----

void WelcomeWindow::setMfrmWelcomeLoaded(frmMain &m, bool loaded) { m.mfrmWelcomeLoaded = loaded; }
void WelcomeWindow::setMWelcomeNewDirect(frmMain &m, int method) { m.mWelcomeNewDirect = method; }
int WelcomeWindow::fcnSaveAndContinueOrRevert(frmMain &m) { return m.fcnSaveAndContinueOrRevert(); }
void WelcomeWindow::subRevertToLastSave(frmMain &m) { RevertingOver::subRevertToLastSave(m); }
void WelcomeWindow::vsElButtonClusterViewPane_Click(frmMain &m) { m.vsElButtonClusterViewPane_Click(); }
