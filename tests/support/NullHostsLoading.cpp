// The hosts of NullHostsLoading.h.
#include "NullHostsLoading.h"
#include "NullHostParts.h"
#include "NullHostsAreas.h"
#include "NullHostsFiles.h"
#include "NullHostsHierarchy.h"

#include "assessment/AssessmentCommands.h"
#include "common/Guards.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeViews.h"
#include "mainwindow/SettingsReading.h"
#include "mainwindow/StartingUp.h"
#include "mainwindow/file/ModelLoading.h"
#include "mainwindow/file/ModelPrompts.h"
#include "mainwindow/file/OpenEntries.h"
#include "model/ModelContext.h"
#include "model/ModelWindowHooks.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensitivityCommands.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace QvTest {

using namespace NullHostParts;

// What the four hosts share: the trees the load makes, their parent (never
// shown), the areas' commands the load resets, and the window's state the
// steps keep.
class LoadingParts {
public:
    // The trees come with the window's controls, before any reset: the
    // model view's tree is the model's from the start.
    explicit LoadingParts(ModelContext &model) : m(model), holder(std::make_unique<QWidget>()) {
        // The holder is the tree's Qt parent and so deletes it; tv1 is a plain pointer that must
        // not be deleted separately.
        tv1 = new TreeControl(holder.get());
        tv1->setObjectName(QStringLiteral("TV"));
        tv1->setVisible(false);
        TreeViews::mtv(m) = tv1;
    }
    ~LoadingParts() {
        // The model lets go of the trees before they go.
        TreeViews::mtv(m) = nullptr;
        // Both of the model's tree pointers are cleared first because the model outlives these
        // parts: LoadedModel declares mOwn before mParts. A pointer left set would lead to a
        // deleted tree.
        TreeViews::mtvTrash(m) = nullptr;
        // The hierarchy's commands work on the model view's tree, so they go while that tree still
        // exists. The trash can's window, which has no parent in the holder, is dropped
        // separately.
        hierarchy.reset();
        trash.reset();
        // Deleting the holder deletes its child trees and also empties the QPointer that
        // StartingUpHost::later() checks. The hosts are members and are destroyed after this body,
        // so a deferred step finds the holder gone before its host is.
        holder.reset();
    }

    ModelContext &m;
    std::unique_ptr<QWidget> holder;
    // These are handed out by reference to the pointer through TV1() and TV2(), so a load step can
    // put another tree in their place. tv2 is null until one is stored.
    TreeControl *tv1 = nullptr;   // children of holder
    TreeControl *tv2 = nullptr;
    std::unique_ptr<frmTC> trash;
    HeldState state;
    QString status;
    // A plain bool rather than an entry of state, because mWindowSwitchInProgress() must return a
    // reference to it. LoadedModel::held therefore answers this name separately.
    bool switching = false;   // mWindowSwitchInProgress, which the load and the start-up share
    // Not owned. It is null until LoadedModel's constructor sets it, which happens before the
    // hosts that read it are made.
    FileSteps *files = nullptr;   // the file commands over the same model

    // Made on the first call and kept for the life of these parts, so the load, the hosts and the
    // test reach the same object with the same state. The accessors below work the same way.
    SensitivityCommands &sensitivity() {
        if (!mSensitivity) mSensitivity = sensitivityCommands(m);
        return *mSensitivity;
    }
    DocumentCommands &documents() {
        if (!mDocuments) mDocuments = documentCommands(m);
        return *mDocuments;
    }
    GroupCommands &group() {
        if (!mGroup) mGroup = groupCommands(m);
        return *mGroup;
    }
    AssessmentCommands &assessment() {
        if (!mAssessment) mAssessment = assessmentWithRevertCopies(m);
        return *mAssessment;
    }
    // Called without HierarchyParts, so the host behind these commands has no caption, list, tabs
    // or model view control of its own. The pointer is held above the private ones because the
    // destructor resets it by hand.
    HierarchyCommands &hierarchyOf() {
        if (!hierarchy) hierarchy = hierarchyCommands(m);
        return *hierarchy;
    }

    // LoadedModel's constructor fills the hosts, since each one needs a reference to the finished
    // parts. That reference is why they are owned here and end with the parts.
    std::unique_ptr<ModelLoadingHost> loading;
    std::unique_ptr<OpenEntriesHost> openEntries;
    std::unique_ptr<StartingUpHost> startingUp;
    std::unique_ptr<SettingsReadingHost> settings;
    std::unique_ptr<HierarchyCommands> hierarchy;

private:
    std::unique_ptr<SensitivityCommands> mSensitivity;
    std::unique_ptr<DocumentCommands> mDocuments;
    std::unique_ptr<GroupCommands> mGroup;
    std::unique_ptr<AssessmentCommands> mAssessment;
};

namespace {

// Answers the load from the shared parts. Null pointers and empty bodies stand for controls that a
// model alone lacks, while setters without a control behind them keep their value in state for a
// test to read through held().
class NullModelLoadingHost final : public ModelLoadingHost {
    LoadingParts &p;

public:
    explicit NullModelLoadingHost(LoadingParts &parts) : p(parts) {}
    QWidget *widget() override { return p.holder.get(); }
    QWidget *promptParent() override { return nullptr; }   // the questions have no owner
    void setStatusBarCaption(const QString &text) override { p.status = text; }
    void setAppCaption() override {}   // no caption
    void setmWindowSwitchInProgress(bool on) override { p.switching = on; }
    void setmMainToolbarSetTo(const QString &mode) override { p.state.set("mMainToolbarSetTo", mode); }
    void setmDontTurnPcoverOff(bool on) override { p.state.set("mDontTurnPcoverOff", on); }
    QLabel *pCover() override { return nullptr; }
    void pCoverOn(bool) override {}   // no window to cover
    TabStrip *Tab1() override { return nullptr; }
    void ShowHideTab(int, bool) override { missing("ShowHideTab"); }
    PairwiseView *mPairwise() override { return nullptr; }
    SensitivityCommands &mSensitivity() override { return p.sensitivity(); }
    DocumentCommands &mDocuments() override { return p.documents(); }
    GroupCommands &mGroup() override { return p.group(); }
    void setmDocID(const QString &id) override { p.state.set("mDocID", id); }
    void setmInfoDocLoaded(const QString &id) override { p.state.set("mInfoDocLoaded", id); }
    TreeControl *&TV1() override { return p.tv1; }
    TreeControl *&TV2() override { return p.tv2; }
    // The model's pointer to the trash can's tree is cleared before the assignment destroys the
    // earlier window, so it never points into a deleted one. The new window is owned by the parts,
    // and the reference returned holds until the next call or the end of the parts.
    frmTC &newmFrmTC() override {
        TreeViews::mtvTrash(p.m) = nullptr;
        p.trash = std::make_unique<frmTC>();
        p.trash->setVisible(false);
        return *p.trash;
    }
    FlexGrid *flxAlts() override { return nullptr; }
    void subSetAltFlxText() override {}   // no list beside the tree
    void subResetStructuringPanes() override {}   // no panes
    // The model's half of the window's reset of its view: the tree's
    // captions with their priorities, every node expanded, the selection
    // kept where it was (else the goal).
    void ResetTVview() override {
        TreeControl *tv = TreeViews::mtv(p.m);
        // With mIE already set, or with no tree, nothing is touched, not even mWasSelected.
        if (p.m.mIE || !tv) return;
        HierarchyCommands &h = p.hierarchyOf();
        {
            // mIE is raised for the refresh alone. The inner block ends the guard, so the
            // selection and expansion steps below run with the flag as it was on entry, which is
            // false here.
            FlagGuard<bool> ie(p.m.mIE, true);
            h.subTVrefresh();
        }
        // The selection is remembered by key, not by node, and looked up again after the
        // expansion. An empty key means that nothing was selected.
        const TreeNode sel = tv->SelectedItem();
        p.m.mWasSelected = sel.isNull() ? QString() : sel.Key();
        const TreeNode top = LoadTree::FirstNode(*tv);
        // The first node is selected before the old key is tried, so it remains the selection when
        // nothing was selected or the key is no longer in the tree.
        if (!top.isNull()) tv->setSelectedItem(top);
        h.mnuViewExpandAll_Click();
        // Exists is asked first so that Nodes is not called with a key the tree lacks.
        if (!p.m.mWasSelected.isEmpty() && tv->Nodes().Exists(p.m.mWasSelected)) tv->setSelectedItem(tv->Nodes(p.m.mWasSelected));
        // The selection is read again because it may now be the remembered node or the first one;
        // the priority texts must be those of the node that ended up selected.
        const TreeNode now = tv->SelectedItem();
        if (!now.isNull()) h.updatePriorityTxts(now);
    }
    void SetMainToolbar(const QString &) override {}   // no toolbar
    void setOptionsForBlankTV() override {}   // no tools, no tabs
    // The File menu's recent models, only where the test gave the window's toolbar.
    void UpdateFileList(const QString &file) override {
        if (p.files->tools) p.files->commands.UpdateFileList(file);
    }
    void SaveRecentFiles() override {
        if (p.files->tools) p.files->commands.SaveRecentFiles();
    }
};

// The open entries are found through the assessment's commands here. The individual entry windows,
// the group's table and the utility curve answer as not open, so mGroup() is null although the
// loading host gives real group commands.
class NullOpenEntriesHost final : public OpenEntriesHost {
    LoadingParts &p;

public:
    explicit NullOpenEntriesHost(LoadingParts &parts) : p(parts) {}
    DocumentCommands &mDocuments() override { return p.documents(); }
    bool mfrmPairIndivLoaded() override { return false; }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    bool mfrmRatIndivLoaded() override { return false; }
    frmRatIndiv *mFrmRatIndiv() override { return nullptr; }
    GroupCommands *mGroup() override { return nullptr; }   // no participants table shown
    void takeOpenTables() override {}   // no allocation window
    UtilityCurveView *mUtilityCurve() override { return nullptr; }
    AssessmentCommands *assessment() override { return &p.assessment(); }
};

// Gives the settings' reader the model's tree but no toolbar, splitter or list. The pane widths it
// reads, in twips, are kept in state and applied to nothing.
class NullSettingsReadingHost final : public SettingsReadingHost {
    LoadingParts &p;

public:
    explicit NullSettingsReadingHost(LoadingParts &parts) : p(parts) {}
    QWidget *widget() override { return p.holder.get(); }
    ToolbarControl *tlbMain() override { return nullptr; }
    QSplitter *vsELTreeviewTabAll() override { return nullptr; }
    TreeControl *mtv() override { return TreeViews::mtv(p.m); }
    FlexGrid *flxAlts() override { return nullptr; }
    void setmTVWidthRightTab(int twips) override { p.state.set("mTVWidthRightTab", twips); }
    void setmTVWidthProConPane(int twips) override { p.state.set("mTVWidthProConPane", twips); }
    void setmTVWidthClusterPane(int twips) override { p.state.set("mTVWidthClusterPane", twips); }
    void LoadRecentFiles() override {}   // no File menu
};

// Runs the start-up without a window. Its load, initialization and settings steps are passed to
// ModelLoading and SettingsReading over the sibling hosts in the same parts, so what one step
// stores the others see.
class NullStartingUpHost final : public StartingUpHost {
    LoadingParts &p;

public:
    explicit NullStartingUpHost(LoadingParts &parts) : p(parts) {}
    QWidget *widget() override { return p.holder.get(); }
    StartingUpLater later() override {
        // The step may run after the parts are gone, so the lambda watches the holder through a
        // QPointer and returns before it touches the raw host pointer. A fresh StartingUp is made
        // for each step, because the one that scheduled it may have ended.
        return [holder = QPointer<QWidget>(p.holder.get()), host = this](const StartingUpStep &step) {
            if (!holder) return;
            StartingUp s(host->p.m, *host);
            step(s);
        };
    }
    bool mFormLoadDone() override { return p.state.get<bool>("mFormLoadDone"); }
    void setmFormLoadDone(bool done) override { p.state.set("mFormLoadDone", done); }
    // The model's half of the window's first steps: its logins are the
    // system's until a model says otherwise.
    void Form_Load() override { p.m.mDbWindowsAuthentication = true; }
    bool &mWindowSwitchInProgress() override { return p.switching; }
    TreeControl *TV1() override { return p.tv1; }
    TreeControl *mtv() override { return TreeViews::mtv(p.m); }
    // Changes the model's pointer and leaves p.tv1 alone, so TV1() and mtv() can differ after a
    // call with another tree.
    void setmtv(TreeControl *tree) override { TreeViews::mtv(p.m) = tree; }
    void connectTV1() override {}   // no handlers of the tree's clicks
    ToolbarControl *tlbMain() override { return nullptr; }
    QTimer *tmrAutoSave() override { return nullptr; }
    QLabel *lblSynMode() override { return nullptr; }
    QLabel *pCover() override { return nullptr; }
    void pCoverOn(bool) override {}   // no window to cover
    void closeSplash() override {}   // no splash
    bool isVisible() override { return false; }
    bool fcnUnloaded() override { return false; }
    void setmFormulaTypeNames(std::vector<QString> names) override {
        // Stored as a QStringList, which a QVariant holds directly, so a test can read the names
        // back through held().
        p.state.set("mFormulaTypeNames", QStringList(names.begin(), names.end()));
    }
    void setmKeepDataColWidths(bool keep) override { p.state.set("mKeepDataColWidths", keep); }
    void subReadStartupSettings(bool runA) override { SettingsReading(p.m, *p.settings).subReadStartupSettings(runA); }
    int fcnChooseRevertPoint(const QString &modelFile, int selected) override {
        return p.files->reverting.fcnChooseRevertPoint(modelFile, selected);
    }
    void Initialize() override { ModelLoading(p.m, *p.loading).Initialize(); }
    void SetMainToolbar(const QString &) override {}   // no toolbar
    void setOptionsForBlankTV() override {}   // no tools, no tabs
    void subFileLoad() override { ModelLoading(p.m, *p.loading).subFileLoad(); }
    bool mfrmWelcomeLoaded() override { return false; }
    void subShowWelcomeDialog() override { missing("subShowWelcomeDialog"); }
    void mnuFileExit_Click() override { missing("mnuFileExit_Click"); }
    QObject *mUpdateCheck() override { return p.state.get<QObject *>("mUpdateCheck"); }
    void setmUpdateCheck(QObject *check) override { p.state.set("mUpdateCheck", check); }
};

// The model's hooks of a model alone that a window would show: the save
// takes what is open as the window's save does, and the permanent backup
// beside the file is taken as the window takes it.
class LoadedHooks final : public ModelWindowHooks {
    LoadingParts &p;

public:
    explicit LoadedHooks(LoadingParts &parts) : p(parts) {}
    // The model is reported as shown although no window exists, so code that asks this hook takes
    // the path of a model in a window.
    bool shownInWindow() const override { return true; }
    void takeOpenEntryBeforeSave() override { OpenEntries(p.m, *p.openEntries).takeOpenEntryBeforeSave(); }
    void makePermanentBackupFile() override { p.files->closing.makePermanentBackupFile(); }
};

} // namespace

// A null argument gets a new model. The initializers rely on the order of the members: model
// refers to *mOwn, files is built over model, and mParts comes last and so is destroyed first.
LoadedModel::LoadedModel(std::unique_ptr<ModelContext> own)
    : mOwn(own ? std::move(own) : newModel()), model(*mOwn), files(model), mParts(std::make_unique<LoadingParts>(model)) {
    // Set before the hosts exist, because UpdateFileList, the revert choice and the permanent
    // backup go through this pointer without a null check.
    mParts->files = &files;
    // The file commands call back into this object, so a load or reset they start runs on the
    // hosts made below. The lambdas keep this, which holds because LoadedModel can be neither
    // copied nor moved.
    files.load = [this] { subFileLoad(); };
    files.initialize = [this] { Initialize(); };
    files.takeOpenEntry = [this] { takeOpenEntryBeforeSave(); };
    mParts->loading = std::make_unique<NullModelLoadingHost>(*mParts);
    mParts->openEntries = std::make_unique<NullOpenEntriesHost>(*mParts);
    mParts->startingUp = std::make_unique<NullStartingUpHost>(*mParts);
    mParts->settings = std::make_unique<NullSettingsReadingHost>(*mParts);
    // The model owns the hooks, yet they refer to *mParts; the destructor has to remove them
    // before the parts go.
    model.setWindowHooks(std::make_unique<LoadedHooks>(*mParts));
    model.setQuestions(std::make_unique<ModelPrompts>(nullptr));
}

LoadedModel::~LoadedModel() {
    // The model is still alive after mParts is reset, and its hooks would then refer to destroyed
    // parts. Removing them first keeps a late save or backup from reaching them.
    model.setWindowHooks(nullptr);
    mParts.reset();
}

ModelLoadingHost &LoadedModel::loadingHost() { return *mParts->loading; }
OpenEntriesHost &LoadedModel::openEntriesHost() { return *mParts->openEntries; }
StartingUpHost &LoadedModel::startingUpHost() { return *mParts->startingUp; }
SettingsReadingHost &LoadedModel::settingsHost() { return *mParts->settings; }

void LoadedModel::load(const QString &path) {
    const QFileInfo fi(path);
    model.mDbSource = 1;
    // The path is split into folder and name, the folder ending in a slash: "/tmp/run/car.mdl"
    // gives mLocation "/tmp/run/" and mModelName "car.mdl". A relative path is first made absolute
    // against the current directory.
    model.mLocation = fi.absolutePath() + QLatin1Char('/');
    model.mModelName = fi.fileName();
    subFileLoad();
}

void LoadedModel::loadWithoutName(const QString &path, Prompt::ScriptedResponder &script) {
    // Both answers are queued before the load, since the prompts come up inside it: first the name
    // prompt, answered with an empty string, then the note about the missing name, answered with
    // OK.
    script.expectInput(QString(), QStringLiteral("Enter name"));
    script.expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
    load(path);
}

// The step objects here and below are made for one call and dropped. What must last between calls
// lives in the model or in the parts behind the hosts.
void LoadedModel::subFileLoad() { ModelLoading(model, loadingHost()).subFileLoad(); }
void LoadedModel::Initialize() { ModelLoading(model, loadingHost()).Initialize(); }
void LoadedModel::subFormLoad() { StartingUp(model, startingUpHost()).subFormLoad(); }
void LoadedModel::main() { StartingUp(model, startingUpHost()).main(); }
bool LoadedModel::CheckAndRunUpdate(bool showMessage) { return StartingUp(model, startingUpHost()).CheckAndRunUpdate(showMessage); }
void LoadedModel::subReadStartupSettings(bool runA) { SettingsReading(model, settingsHost()).subReadStartupSettings(runA); }
void LoadedModel::takeOpenEntryBeforeSave() { OpenEntries(model, openEntriesHost()).takeOpenEntryBeforeSave(); }

AssessmentCommands &LoadedModel::assessment() { return mParts->assessment(); }
HierarchyCommands &LoadedModel::hierarchy() { return mParts->hierarchyOf(); }
TreeControl *LoadedModel::mtv() { return TreeViews::mtv(model); }
QWidget *LoadedModel::widget() { return mParts->holder.get(); }
QString LoadedModel::statusBarCaption() const { return mParts->status; }
QVariant LoadedModel::held(const char *name) const {
    // The flag lives in LoadingParts::switching, not in state, so a lookup by name there would not
    // see what the load and the start-up wrote.
    if (qstrcmp(name, "mWindowSwitchInProgress") == 0) return mParts->switching;
    return mParts->state.get<QVariant>(name);
}

void nextStart(LoadedModel &f, const QString &path) {
    // The session and file name must be in the model before subFormLoad runs. The path is stored
    // whole, unlike in load(), which splits it into folder and name and skips the start-up steps.
    f.model.mSessionID = 1;
    f.model.mAppFilename = path;
    f.subFormLoad();
}

} // namespace QvTest
