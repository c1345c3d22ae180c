// Closing's host over a main window: each method reaches the window member of
// its name.
#include "mainwindow/hosts/ClosingHostOver.h"

#include "documents/DocumentCommands.h"
#include "mainwindow/file/Closing.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/hosts/OpenEntriesHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace {

// Lives on the stack for a single step of Closing, which is why a plain reference to the window is
// enough. The save entry, the file close and the model load go to the sibling adapters, the rest
// to the window itself.
class ClosingOverMain final : public ClosingHost {
public:
    explicit ClosingOverMain(frmMain &f) : f(f) {}
    void subCloseAllInfoDocsAndNotes() override { f.mDocuments->subCloseAllInfoDocsAndNotes(); }
    void takeOpenEntryBeforeSave() override { OpenEntriesOver::takeOpenEntryBeforeSave(f); }
    bool fcnUnloading() override { return f.fcnUnloading(); }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { f.pCoverOn(turnOn, hideText, text); }
    QWidget *promptParent() override { return f.promptParent(); }
    // Builds a second host and a FileCommands object on the same window and model while the
    // Closing step that asked is still running.
    void mnuFileClose_Click() override { FileCommandsOver::mnuFileClose_Click(f); }
    void subFileLoad() override { ModelLoadingOver::subFileLoad(f); }
    void setWindowTitle(const QString &caption) override { f.setWindowTitle(caption); }

private:
    frmMain &f;
};

// Runs one step of leaving the model on the window's model over a host of the window.
template <typename Step>
auto closingOverMain(frmMain &window, Step step) {
    // The host is declared before closing so that it is destroyed after it. Both are new on each
    // call, so anything that must last from one step to the next has to be kept in the model or
    // the window.
    ClosingOverMain host(window);
    Closing closing(window.model(), host);
    // The return type follows the step: int for fcnSaveAndContinueOrRevert, void for the other
    // three.
    return step(closing);
}

} // namespace

int ClosingOver::fcnSaveAndContinueOrRevert(frmMain &window, bool noPrompt) {
    return closingOverMain(window, [&](Closing &c) { return c.fcnSaveAndContinueOrRevert(noPrompt); });
}
void ClosingOver::makePermanentBackupFile(frmMain &window) {
    closingOverMain(window, [](Closing &c) { c.makePermanentBackupFile(); });
}
void ClosingOver::munFileRestoreFromBackup(frmMain &window) {
    closingOverMain(window, [](Closing &c) { c.munFileRestoreFromBackup(); });
}
void ClosingOver::setAppCaption(frmMain &window) {
    closingOverMain(window, [](Closing &c) { c.setAppCaption(); });
}
