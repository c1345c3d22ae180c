// The load's, the open entries', the start-up's and the settings' hosts when
// there is no window (as NullHostsAreas.h has the areas'), and a model alone
// that is loaded and started on them. What the window shows answers as a
// model alone has it: no cover, no tabs, no toolbar, no caption, no list
// beside the tree, no recent models in a menu, no timer; the status line's
// text is held for the test to read. The trees (the hierarchy's, the data
// grid's and the trash can's) are held by the hosts under a parent that is
// never shown, the hierarchy's made with them as the window makes it with
// its controls; the reset of the model view (ResetTVview) refreshes the
// tree's captions and selection through the hierarchy's commands over the
// model alone. The model's save takes the open entries and its permanent
// backup is taken as the window takes them; the recovery's revert dialog
// gives its choice to the model. The file commands over the same model
// (files, NullHostsFiles.h) load and reset it by these hosts, as the
// window's do, and the load's closing and revert steps are theirs. A step
// that reaches a part of the window a model alone does not have (the
// welcome dialog, the window's exit) throws QvTest::MissingHostPart naming
// it.
//
//   QvTest::LoadedModel f;
//   f.load(path);                                  // as File > Open loads it
//   QVERIFY(f.model.mAdoCn);                       // open, or the user told why not
//   f.files.copies.mnuFileSaveAs_Click();          // its file commands
//   QvTest::LoadedModel next;
//   QvTest::nextStart(next, path);                 // the program started again on path
#pragma once
#include "ModelFixture.h"
#include "NullHosts.h"
#include "NullHostsFiles.h"

#include <QString>
#include <QVariant>
#include <memory>

class AssessmentCommands;
class HierarchyCommands;
class ModelContext;
class ModelLoadingHost;
class OpenEntriesHost;
class SettingsReadingHost;
class StartingUpHost;
class QWidget;
class TreeControl;
namespace Prompt { class ScriptedResponder; }

namespace QvTest {

class LoadingParts;

// A model alone (said to be shown, its questions asked with no parent), the
// four hosts over it and its file commands; the model's save takes the open
// entries as the window's does.
class LoadedModel {
public:
    explicit LoadedModel(std::unique_ptr<ModelContext> own = nullptr);
    ~LoadedModel();
    LoadedModel(const LoadedModel &) = delete;
    LoadedModel &operator=(const LoadedModel &) = delete;

private:
    std::unique_ptr<ModelContext> mOwn;

public:
    ModelContext &model;
    // The file commands over the model, its load and reset these hosts'.
    FileSteps files;

    ModelLoadingHost &loadingHost();
    OpenEntriesHost &openEntriesHost();
    StartingUpHost &startingUpHost();
    SettingsReadingHost &settingsHost();

    // Loads the model file at path as the open command does (the file named,
    // then ModelLoading::subFileLoad).
    void load(const QString &path);
    // The same as the facilitator opens it without a name: the login's name
    // prompt answered empty and its note taken, on the test's script.
    void loadWithoutName(const QString &path, Prompt::ScriptedResponder &script);
    void subFileLoad();                       // ModelLoading over the model
    void Initialize();
    void subFormLoad();                       // StartingUp over the model
    void main();
    bool CheckAndRunUpdate(bool showMessage);
    void subReadStartupSettings(bool runA);   // SettingsReading over the model
    void takeOpenEntryBeforeSave();           // OpenEntries over the model

    // The assessment's commands over the model, as the load and the open
    // entries reach them; their revert copy first is the hierarchy's.
    AssessmentCommands &assessment();
    // The hierarchy's commands over the model, those the load's reset of the
    // model view works through.
    HierarchyCommands &hierarchy();
    // The model view's tree (TreeViews::mtv), made with the hosts as the
    // window makes it with its controls.
    TreeControl *mtv();
    // The parent of the trees, never shown: what a window's step hands out
    // as the window (the update check's owner, the placement's target).
    QWidget *widget();
    // What the status line would say now.
    QString statusBarCaption() const;
    // The window's state a step keeps on its host, by the window member's
    // name (mFormLoadDone, mFormulaTypeNames, mTVWidthRightTab, ...).
    QVariant held(const char *name) const;

private:
    std::unique_ptr<LoadingParts> mParts;
};

// The next start of the program on the model file at path, on a model not
// yet started: the first session's model naming the file, started as the
// program starts its first window (StartingUp::subFormLoad, which offers
// what an earlier run left behind and loads the file).
void nextStart(LoadedModel &f, const QString &path);

} // namespace QvTest
