// The model copies' host over a main window: each method reaches the window
// member of its name.
#include "mainwindow/hosts/ModelCopiesHostOver.h"

#include "external/ExternalWindowHost.h"
#include "external/ServerDialogs.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/WindowKeys.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "mainwindow/file/ModelCopies.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/OpenEntriesHostOver.h"

namespace {

// Ties the copy steps to the other adapters: file checks and the recent list go to
// FileCommandsOver, the backup and caption to ClosingOver, the open entry to OpenEntriesOver. Each
// of these calls builds its own short-lived helper, so the steps share data through the model and
// the window alone.
class ModelCopiesOverMain final : public ModelCopiesHost {
public:
    explicit ModelCopiesOverMain(frmMain &f) : f(f) {}
    QWidget *promptParent() override { return f.promptParent(); }
    void takeOpenEntryBeforeSave() override { OpenEntriesOver::takeOpenEntryBeforeSave(f); }
    bool fcnModelHeldElsewhere() override { return FileCommandsOver::fcnModelHeldElsewhere(f); }
    bool fcnFileInUse(const QString &path) override { return FileCommandsOver::fcnFileInUse(f, path); }
    void makePermanentBackupFile() override { ClosingOver::makePermanentBackupFile(f); }
    void UpdateFileList(const QString &infile) override { FileCommandsOver::UpdateFileList(f, infile); }
    void setAppCaption() override { ClosingOver::setAppCaption(f); }
    QString &mFileDialogFilter() override { return f.mFileDialogFilter; }
    // A reference to the flag in the window's keys, not a copy: a value set by one copy step is
    // still there for the next, although host and ModelCopies are new each time. A step that
    // raises it has to lower it again itself.
    bool &mSaveGuard() override { return f.windowKeys().mSaveGuard; }
    // Asks the hierarchy commands directly, whereas the data grid's host puts the same question
    // through the window.
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return f.hierarchyCommands().fcnRevertCopyFirst(description, what);
    }
    void newServerModel() override { ServerDialogs::newServerModel(f.model(), ExternalWindowHost::over(f)); }
    void saveAsServerModel() override { ServerDialogs::saveAsServerModel(f.model(), ExternalWindowHost::over(f)); }

private:
    frmMain &f;
};

// Runs one step of the copies on the window's model over a host of the window.
template <typename Step>
void copiesOverMain(frmMain &window, Step step) {
    // Host first, copies second, so that the host is still there while copies is destroyed.
    ModelCopiesOverMain host(window);
    ModelCopies copies(window.model(), host);
    // Any return value of the step is dropped, unlike in the helpers for closing and the file
    // commands. A copy step that has something to report does so through reference arguments.
    step(copies);
}

} // namespace

void ModelCopiesOver::mnuFileSaveAs_Click(frmMain &window) {
    // Also reached from within a running file command, so the window and model may be in the
    // middle of that command's work.
    copiesOverMain(window, [](ModelCopies &c) { c.mnuFileSaveAs_Click(); });
}
void ModelCopiesOver::subCopyModel(frmMain &window, bool prompt, const QString &from, QString &copyTo, bool &errCode) {
    // copyTo and errCode are the caller's variables, captured by reference so that the step can
    // change them. Here errCode is a bool, while the one of MyFCopy is an int, so the two cannot
    // be passed on to each other by reference.
    copiesOverMain(window, [&](ModelCopies &c) { c.subCopyModel(prompt, from, copyTo, errCode); });
}
void ModelCopiesOver::subCopyModelfromSQL(frmMain &window, bool prompt, const QString &from, QString &copyTo, bool &errCode) {
    copiesOverMain(window, [&](ModelCopies &c) { c.subCopyModelfromSQL(prompt, from, copyTo, errCode); });
}
void ModelCopiesOver::mnuFileDelete_Click(frmMain &window) {
    copiesOverMain(window, [](ModelCopies &c) { c.mnuFileDelete_Click(); });
}
void ModelCopiesOver::mnuFileNewSQLModel(frmMain &window) {
    copiesOverMain(window, [](ModelCopies &c) { c.mnuFileNewSQLModel(); });
}
void ModelCopiesOver::mnuFileConvert(frmMain &window) {
    copiesOverMain(window, [](ModelCopies &c) { c.mnuFileConvert(); });
}
void ModelCopiesOver::SaveAsSQLModel(frmMain &window) {
    copiesOverMain(window, [](ModelCopies &c) { c.SaveAsSQLModel(); });
}
void ModelCopiesOver::mnuFileCompress(frmMain &window) {
    copiesOverMain(window, [](ModelCopies &c) { c.mnuFileCompress(); });
}
