// The file commands over a model alone, with no window: Save As and the
// copies, open, new, save and close, the closing question and the revert,
// each over one host that has no window (as NullHosts.h has the
// assessment's). The file steps reach one another as they do over a window
// (Save As's permanent backup is the closing's, File > Close's question the
// closing's, its "No" the revert's), and the other areas' commands they run
// (the recalculation before a save, the revert copy first) are those over
// the model alone. No window part: no cover, status bar, tools, tabs or
// other sessions' windows, no open entry nor text window to take; the
// caption is held as the closing set it. The window's load and reset of a
// model are the test's to give (load, initialize); a command that reaches
// them ungiven, or a dialog or another part of the window a model alone
// does not have (the welcome and revert dialogs, the server dialogs),
// throws QvTest::MissingHostPart naming it.
//
//   QvTest::ModelWithFiles f;               // or QvTest::FileSteps files(m)
//   QvTest::readModel(f.m, path);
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

class ModelContext;

namespace QvTest {

class NullFileHost;

class FileSteps {
public:
    explicit FileSteps(ModelContext &m);
    ~FileSteps();
    FileSteps(const FileSteps &) = delete;
    FileSteps &operator=(const FileSteps &) = delete;

    // The window's load of the model its mLocation and mModelName name, and
    // its reset to no model, when a test gives them.
    std::function<void()> load;
    std::function<void()> initialize;
    // Both stood in for by the model's own steps: the load resets the model
    // and reads it for the facilitator as readModel does; the reset is the
    // model's (ModelContext::Initialize) with the tree that shows it emptied.
    void readOnLoad();
    // The window is asking its closing question (fcnUnloading).
    bool unloading = false;
    // The file dialog's filter and the toolbar's view mode as the commands set them last.
    QString fileDialogFilter;
    QString mainToolbarSetTo;
    // The window's title as the closing's caption set it last.
    QString caption;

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

// A model with no window, as a window shows one (newShownModel) with its
// hierarchy in a tree of its own, and the file commands over it.
struct ModelWithFiles {
    std::unique_ptr<ModelContext> context = newShownModel();
    ModelContext &m = *context;
    TreeControl tree;
    FileSteps files{m};
    ModelWithFiles();
    // The model lets go of the tree before the tree goes.
    ~ModelWithFiles();
    ModelWithFiles(const ModelWithFiles &) = delete;
    ModelWithFiles &operator=(const ModelWithFiles &) = delete;
};

// The goal renamed in the tree that shows m and in its node records, and m
// marked unsaved, as an edit of its name leaves them; the edit's mark that
// the user made changes is the caller's to set.
void renameGoal(ModelContext &m, const QString &name);

// Opens m on the model file path for the facilitator, with no window and no
// login, as the load leaves a model the facilitator opens: the connection
// with its working copy, the properties, the hierarchy, the facilitator's
// rows, and the revert point "ORIGINAL" the facilitator can always go back
// to. A stand-in for the window's load; false when the connection did not
// open (the user told why).
bool readModel(ModelContext &m, const QString &path);

} // namespace QvTest
