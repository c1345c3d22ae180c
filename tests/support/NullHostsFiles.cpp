// The hosts of NullHostsFiles.h.
#include "NullHostsFiles.h"
#include "NullHostParts.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"
#include "ModelFixture.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "datagrid/DataGridCommands.h"
#include "external/ExternalWindowHost.h"
#include "external/MappingState.h"
#include "external/ServerDialogs.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ModelWindowHooks.h"
#include "mainwindow/file/frmReverts.h"
#include "mainwindow/file/frmWelcome.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

namespace QvTest {

using NullHostParts::missing;

namespace {
// The revert dialog over a model alone: the choice goes to the model, as
// the window's dialog gives it to the model of the window that asked.
class ModelReverts final : public frmReverts {
    ModelContext &m;

public:
    explicit ModelReverts(ModelContext &model) : frmReverts(nullptr), m(model) {}
    void done(int result) override {
        frmReverts::done(result);   // a cancel has selected "Don't revert"
        if (flxReverts->Row() > 0) m.mRevertTo = flxReverts->Row() - 1;
    }
};

// What the server dialogs ask of their window, over the file steps: the open
// model left as the file commands leave it, the new one loaded as they load
// it, no window to parent the dialogs or to cover; the mapping state the
// steps hold. The data grid's parts, which a model alone does not have, are
// refused.
class NullExternalHost final : public ExternalWindowHost {
public:
    NullExternalHost(FileSteps &steps, MappingState &state) : s(steps), mapping(state) {}
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return s.closing.fcnSaveAndContinueOrRevert(noPrompt); }
    void subRevertToLastSave() override { s.reverting.subRevertToLastSave(); }
    void mnuFileClose_Click() override { s.commands.mnuFileClose_Click(); }
    bool FileExists(const QVariant &name) override { return s.commands.FileExists(name); }
    QWidget *window() override { return nullptr; }   // the dialogs and messages have no owner
    void subFileLoad() override {
        if (!s.load) missing("subFileLoad");
        s.load();
    }
    void pCoverOn(bool) override {}   // no window to cover
    void setIEDGScroll(bool) override { missing("setIEDGScroll"); }
    void subDataToValuesViaFormulas(const QString &) override { missing("subDataToValuesViaFormulas"); }
    void subFlxDataToValuesViaFormulas(int, int) override { missing("subFlxDataToValuesViaFormulas"); }
    void subPlaceMapIndicators() override { missing("subPlaceMapIndicators"); }
    void cmbPerson_Click() override { missing("cmbPerson_Click"); }
    FlexGrid *flxData() override { return nullptr; }   // no data grid
    DataGridView &view() override { missing("view"); }
    bool mEnteringDataGrid() const override { return false; }
    ToolbarControl *tlbMain() override { return nullptr; }   // no tools
    int toolState(const QString &) override { missing("toolState"); }
    void setToolState(const QString &, int) override { missing("setToolState"); }
    void setToolEnabled(const QString &, bool) override { missing("setToolEnabled"); }
    void setToolVisible(const QString &, bool) override { missing("setToolVisible"); }
    MappingState *findMappingState() override { return &mapping; }
    MappingState &mappingState() override { return mapping; }
    void runCreateMapping() override { missing("runCreateMapping"); }

private:
    FileSteps &s;
    MappingState &mapping;
};
} // namespace

// One host for the four file steps: where two of them ask the same of the
// window, the window answers both alike.
// The welcome dialog's host over the file steps: the window state it sets
// held by the steps, its tools' clicks the file commands they stand for
// (or the test's hook in their place), the cluster view pane's button noted.
class NullWelcomeHost final : public WelcomeHost {
public:
    NullWelcomeHost(ModelContext &model, FileSteps &steps) : m(model), s(steps) {}
    ModelContext *model() override { return &m; }
    void setMfrmWelcomeLoaded(bool loaded) override { s.welcomeLoaded = loaded; }
    void setMWelcomeNewDirect(int method) override { s.welcomeNewDirect = method; }
    void tlbMain_ToolClick(const QString &key) override {
        static const QString mru = QStringLiteral("ID_FileMRU_");
        if (key == QLatin1String("ID_FileNew")) run("mnuFileNew_Click", -1, [this] { s.commands.mnuFileNew_Click(); });
        else if (key == QLatin1String("ID_FileOpen")) run("mnuFileOpen_Click", 1, [this] { s.commands.mnuFileOpen_Click(1); });
        else if (key == QLatin1String("ID_HelpSampleModels")) run("mnuFileOpen_Click", 5, [this] { s.commands.mnuFileOpen_Click(5); });
        else if (key.startsWith(mru)) {
            const int n = key.mid(mru.size()).toInt();
            run("mnuFileMRU_Click", n, [this, n] { s.commands.mnuFileMRU_Click(n); });
        } else
            missing("tlbMain_ToolClick");
    }
    int fcnSaveAndContinueOrRevert() override { return s.closing.fcnSaveAndContinueOrRevert(false); }
    void subRevertToLastSave() override { s.reverting.subRevertToLastSave(); }
    void subFileLoad() override {
        if (!s.load) missing("subFileLoad");
        s.load();
    }
    void setOptionsForBlankTV() override {}
    void vsElButtonClusterViewPane_Click() override { s.clusterViewPaneShown = true; }

private:
    void run(const char *handler, int arg, const std::function<void()> &command) {
        if (s.commandHook) s.commandHook(QString::fromLatin1(handler), arg);
        else command();
    }
    ModelContext &m;
    FileSteps &s;
};

class NullFileHost final : public ModelCopiesHost, public FileCommandsHost, public ClosingHost, public RevertingHost {
public:
    NullFileHost(ModelContext &model, FileSteps &steps) : m(model), s(steps) {}
    ModelContext &model() { return m; }

    // ---- the window's parts, none of which a model alone has
    QWidget *promptParent() override { return nullptr; }   // the questions have no owner
    ToolbarControl *tlbMain() override { return s.tools; }   // the test's, if it gave one
    TabStrip *Tab1() override { return nullptr; }
    TreeControl *mtv() override { return TreeViews::mtv(m); }   // the tree that shows the model, or null
    QLabel *pCover() override { return nullptr; }
    void pCoverOn(bool) override {}   // no window to cover
    void pCoverOn(bool, bool, const QString &) override {}
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void setWindowTitle(const QString &caption) override { s.caption = caption; }
    QString cmbPersonText() override { return {}; }   // no participant shown
    std::vector<const ModelContext *> otherWindows() override { return {}; }   // no other session
    void vsElButtonPanesVisible(bool) override {}
    void setOptionsForBlankTV() override {}
    void subClearModelControls() override {}   // no controls show the model
    void closeSplash() override {}   // no splash shown
    void subCloseAllInfoDocsAndNotes() override {}   // no text window open
    void takeOpenEntryBeforeSave() override {
        if (s.takeOpenEntry) s.takeOpenEntry();
    }
    bool fcnUnloading() override { return s.unloading; }
    QString &mFileDialogFilter() override { return s.fileDialogFilter; }
    QString &mMainToolbarSetTo() override { return s.mainToolbarSetTo; }
    bool &mSaveGuard() override { return saveGuard; }
    frmWelcome &mfrmWelcome() override {
        if (!welcome) welcome = std::make_unique<frmWelcome>(std::make_unique<NullWelcomeHost>(m, s));
        return *welcome;
    }
    bool mfrmWelcomeLoaded() override { return s.welcomeLoaded; }
    frmReverts &mFrmReverts() override {
        if (!reverts) reverts = std::make_unique<ModelReverts>(m);
        return *reverts;
    }
    bool chooseServerModel() override { return ServerDialogs::chooseServerModel(m, externalHost()); }
    bool chooseOutsideDatabase() override { return ServerDialogs::chooseOutsideDatabase(m, externalHost()); }
    void subConvertQV95Model() override { missing("subConvertQV95Model"); }
    void newServerModel() override { ServerDialogs::newServerModel(m, externalHost()); }
    void saveAsServerModel() override { ServerDialogs::saveAsServerModel(m, externalHost()); }
    std::shared_ptr<ExternalWindowHost> externalHost() { return std::make_shared<NullExternalHost>(s, mapping); }

    // ---- the window's load and reset, as the test gives them
    void subFileLoad() override {
        if (!s.load) missing("subFileLoad");
        s.load();
    }
    void Initialize() override {
        if (!s.initialize) missing("Initialize");
        s.initialize();
    }

    // ---- the file steps over one another, as over the window
    bool fcnModelHeldElsewhere() override { return s.commands.fcnModelHeldElsewhere(); }
    bool fcnFileInUse(const QString &path) override { return s.commands.fcnFileInUse(path); }
    void UpdateFileList(const QString &infile) override { s.commands.UpdateFileList(infile); }
    void mnuFileClose_Click() override { s.commands.mnuFileClose_Click(); }
    void setAppCaption() override { s.closing.setAppCaption(); }
    void makePermanentBackupFile() override { s.closing.makePermanentBackupFile(); }
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return s.closing.fcnSaveAndContinueOrRevert(noPrompt); }
    void subRevertToLastSave() override { s.reverting.subRevertToLastSave(); }
    void mnuFileSaveAs_Click() override { s.copies.mnuFileSaveAs_Click(); }

    // ---- the other areas' commands, over the model alone
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return hierarchyCommands(m)->fcnRevertCopyFirst(description, what);
    }
    void mnuAssessRecalculateEntireModel_Click() override { assessmentWithRevertCopies(m)->mnuAssessRecalculateEntireModel_Click(); }
    void ReplaceAltsFromDataGrid(bool prompt) override { dataGridCommands(m)->ReplaceAltsFromDataGrid(prompt); }

private:
    ModelContext &m;
    FileSteps &s;
    bool saveGuard = false;
    std::unique_ptr<ModelReverts> reverts;   // made on first use
    std::unique_ptr<frmWelcome> welcome;     // made on first use
    MappingState mapping{nullptr};   // the outside-database choice, as a window keeps it
};

FileSteps::FileSteps(ModelContext &m)
    : mHost(std::make_unique<NullFileHost>(m, *this)),
      copies(m, *mHost),
      commands(m, *mHost),
      closing(m, *mHost),
      reverting(m, *mHost) {}

FileSteps::~FileSteps() = default;

std::shared_ptr<ExternalWindowHost> FileSteps::externalHost() { return mHost->externalHost(); }

namespace {
class ShownHooks : public ModelWindowHooks {
public:
    bool shownInWindow() const override { return true; }
};
} // namespace

std::unique_ptr<AssessmentCommands> assessmentWithRevertCopies(ModelContext &m) {
    return std::make_unique<AssessmentCommands>(m, nullAssessmentHost(m, [&m](const QString &description, const QString &what) {
        return hierarchyCommands(m)->fcnRevertCopyFirst(description, what);
    }));
}

void renameGoal(ModelContext &m, const QString &name) {
    TreeNode goal = LoadTree::FirstNode(*TreeViews::mtv(m));
    goal.setText(name);
    m.store().mcNodeDefs.Item(goal.Key()).NodeName = name;
    m.changes().setUnsavedByHand(true);
}

void showAsInWindow(ModelContext &m) { m.setWindowHooks(std::make_unique<ShownHooks>()); }

} // namespace QvTest
