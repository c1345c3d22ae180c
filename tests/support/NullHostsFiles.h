// The file commands over a model alone, with no window: Save As and the
// copies, open, new, save and close, the closing question and the revert,
// each over one host that has no window (as NullHosts.h has the
// assessment's). The file steps reach one another as they do over a window
// (Save As's permanent backup is the closing's, File > Close's question the
// closing's, its "No" the revert's), and the other areas' commands they run
// (the recalculation before a save, the revert copy first) are those over
// the model alone. No window part: no cover, status bar, tools, tabs or
// other sessions' windows, no text window to close; the caption is held as
// the closing set it; the revert dialog gives its choice to the model; the
// server dialogs are the real ones over the model, with no window to parent
// or cover them (externalHost: they leave the open model and load the new
// one by these steps, the mapping state held here). The window's load and
// reset of a model and its take of the open entries are given by
// QvTest::LoadedModel (NullHostsLoading.h), whose files these are; over a
// bare model a command that reaches the load or the reset, or a dialog or
// another part of the window a model alone does not have (the data grid),
// throws QvTest::MissingHostPart naming it. The welcome dialog is the real
// one over the steps, its tools' clicks the file commands they run.
//
//   QvTest::LoadedModel f;
//   f.load(path);                           // as File > Open loads it
//   f.files.copies.mnuFileSaveAs_Click();
//   qint16 to = 1;
//   f.files.reverting.subDoFileRevert(to);
#pragma once
#include "ModelFixture.h"
#include "NullHosts.h"

#include "mainwindow/file/Closing.h"
#include "mainwindow/file/FileCommands.h"
#include "mainwindow/file/ModelCopies.h"
#include "mainwindow/file/Reverting.h"
#include "platform/tree/TreeControl.h"

#include <QString>
#include <functional>
#include <memory>

class AssessmentCommands;
class ExternalWindowHost;
class ToolbarControl;
class ModelContext;

namespace QvTest {

class NullFileHost;

class FileSteps {
public:
    explicit FileSteps(ModelContext &m);
    ~FileSteps();
    FileSteps(const FileSteps &) = delete;
    FileSteps &operator=(const FileSteps &) = delete;

    // The window's load of the model its mLocation and mModelName name, its
    // reset to no model and its take of what is being typed before a save,
    // as QvTest::LoadedModel gives them; nothing is taken when none is given.
    std::function<void()> load;
    std::function<void()> initialize;
    std::function<void()> takeOpenEntry;
    // The window is asking its closing question (fcnUnloading).
    bool unloading = false;
    // The file dialog's filter and the toolbar's view mode as the commands set them last.
    QString fileDialogFilter;
    QString mainToolbarSetTo;
    // The window's title as the closing's caption set it last.
    QString caption;
    // The welcome dialog's window state: shown (mfrmWelcomeLoaded), the
    // method of the new model it asked for, its cluster view pane's button
    // clicked.
    bool welcomeLoaded = false;
    int welcomeNewDirect = 0;
    bool clusterViewPaneShown = false;
    // Called with the handler and argument of each file command the
    // welcome dialog's tools would run, in place of running it (as the
    // window's command hook is).
    std::function<void(const QString &handler, int arg)> commandHook;
    // The window's toolbar as a test hands it (the recent models live in its
    // tools); none unless given.
    ToolbarControl *tools = nullptr;
    // What the server dialogs ask of their window, over these steps (for a
    // dialog a test makes itself).
    std::shared_ptr<ExternalWindowHost> externalHost();

private:
    std::unique_ptr<NullFileHost> mHost;

public:
    ModelCopies copies;
    FileCommands commands;
    Closing closing;
    Reverting reverting;
};

// Makes m say it is shown in a window, as newShownModel's does (for a model
// of a class of the test's own).
void showAsInWindow(ModelContext &m);

// The assessment's commands over m alone (as ModelFixture.h has them), the
// revert copy a command takes first the hierarchy's over m, as the window
// takes it.
std::unique_ptr<AssessmentCommands> assessmentWithRevertCopies(ModelContext &m);

// The goal renamed in the tree that shows m and in its node records, and m
// marked unsaved, as an edit of its name leaves them; the edit's mark that
// the user made changes is the caller's to set.
void renameGoal(ModelContext &m, const QString &name);

} // namespace QvTest
