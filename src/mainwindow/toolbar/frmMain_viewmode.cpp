// The view-mode switch: puts every tool of the toolbar control and the tabs of
// the main tab strip into the state of one view mode, through the state tables
// of ToolStates. The switch pumps window events once, at its end; a switch asked
// for while one runs (a timer, a queued event) is held and runs after it, the last
// request winning, so the window never ends in a mix of two modes.
//
// Also the tools of a main window whose tree holds no node (no model open,
// the model closed, an open that failed): only what leads to a model stays
// available, the File and Help menus and the Open and New buttons, so no
// command meets a model that is not there; and the first switch after a
// model was loaded gives the tools back (BlankTools.h).
#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/PrioritiesPane.h"
#include "mainwindow/toolbar/ToolStates.h"
#include "mainwindow/toolbar/ViewModeSwitch.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/HierarchyCommands.h"

#include <QCheckBox>
#include <QToolButton>
#include <optional>

ViewModeSwitch &viewModeSwitchOf(frmMain &m) {
    if (!m.mViewModeSwitch) m.mViewModeSwitch = new ViewModeSwitch(&m);
    return *m.mViewModeSwitch;
}

// ---- what the tool-state tables read and do of the window ----
// A control the tables name; null while its pane is not made yet (the
// priorities pane makes chkNormalize when it is first shown).
QWidget *ToolStates::Window::control(frmMain &m, const QString &name) {
    const std::pair<const char *, QWidget *> controls[] = {
        {"vsElButtonTreeViewPane", m.vsElButtonTreeViewPane},
        {"vsElButtonClusterViewPane", m.vsElButtonClusterViewPane},
        {"vsElButtonProConPane", m.vsElButtonProConPane},
        {"vsElButtonAltsDocPane", m.vsElButtonAltsDocPane},
        {"vsElButtonAllProsConsPane", m.vsElButtonAllProsConsPane},
        {"vsElButtonAddAlternative", m.vsElButtonAddAlternative},
        {"chkNormalize", m.mPrioritiesPane ? m.mPrioritiesPane->chkNormalize : nullptr},
    };
    for (const auto &[controlName, widget] : controls)
        if (name.compare(QLatin1String(controlName), Qt::CaseInsensitive) == 0) return widget;
    throw QvError(QvError::Generic, QStringLiteral("No control ") + name);
}
QWidget *ToolStates::Window::vsElTvRightPCs(frmMain &m) { return m.vsElTvRightPCs; }
bool ToolStates::Window::mAssessingRatings(const frmMain &m) { return m.mAssessingRatings; }
bool ToolStates::Window::mfrmPeopleLoaded(const frmMain &m) { return m.mfrmPeopleLoaded; }
int ToolStates::Window::mPairwiseReturnTab(const frmMain &m) { return m.mPairwiseReturnTab; }
void ToolStates::Window::TrashCanIconOn(frmMain &m) { m.hierarchyCommands().TrashCanIconOn(); }
void ToolStates::Window::TrashCanIconOff(frmMain &m) { m.hierarchyCommands().TrashCanIconOff(); }

namespace {

bool guardedOut(const frmMain &m, const QString &mode) {
    return (mode == m.mMainToolbarSetTo && m.mDontRefreshToolbar) || m.mExitSetMainTlb;
}

struct UpdateBatch {
    ToolbarControl &bar;
    explicit UpdateBatch(ToolbarControl &b) : bar(b) { bar.BeginUpdate(); }
    ~UpdateBatch() { bar.EndUpdate(); }
};

void runSwitch(frmMain &m, const QString &mode) {
    using namespace ToolStates;
    Context ctx{m, mode.toUpper()};
    m.tlbMain->setRedraw(false);
    {
        UpdateBatch batch(*m.tlbMain);
        applyRows(firstTools(), ctx);
        applyRows(paneButtons(), ctx);
        // No pump here: the one at the end shows the whole switch at once.
        applyRows(commonReset(), ctx);
        applyRows(userPath(), ctx);
        const Mode *found = nullptr;
        for (const Mode &row : modes())
            if (ctx.modeUpper == QLatin1String(row.mode)) found = &row;
        if (found) {
            applyRows(found->before, ctx);
            ctx.arg = ModelFields::facilitator(m.model());
            if (found->procedure) found->procedure(ctx);
            applyRows(found->after, ctx);
        } else {
            applyRows(otherModeBefore(), ctx);
        }
        applyRows(closingTools(), ctx);
        // The view's rows offer its tools whatever it shows: without a model
        // only what leads to one stays on.
        BlankTools::keepBlankWithoutModel(m);
    }
    m.mMainToolbarSetTo = mode;
    if (!m.mWindowSwitchInProgress) m.tlbMain->setRedraw(true);
    // Clicks that arrive during the pump are ignored; a switch they ask for waits.
    Guards::DoEvents(ModelFields::callFromDoEvents(m.model()));
    m.tlbMain->setRedraw(false);
    if (m.Tab1 && !m.Tab1->TabCaption(0).startsWith(QLatin1Char('-'))) m.mAssessingRatings = false;
}

} // namespace

void frmMain::SetMainToolbar(const QString &mode) {
    if (guardedOut(*this, mode) || !tlbMain) return;
    ViewModeSwitch &state = viewModeSwitchOf(*this);
    if (state.running) {
        state.pending = mode;
        return;
    }
    QString next = mode;
    for (;;) {
        {
            FlagGuard<bool> running(state.running, true);
            try {
                runSwitch(*this, next);
            } catch (...) {
                state.pending.reset();
                throw;
            }
        }
        if (!state.pending) break;
        next = *state.pending;
        state.pending.reset();
        if (guardedOut(*this, next)) break;
    }
}

// The pairwise tabs' tools outside a switch (the documents toggle): given
// mFacilitator, a participant never gets the facilitator's set.
void ToolStates::SetToolbarForPairwiseModes(frmMain &m, bool facilitator) {
    if (!m.tlbMain) return;
    Context ctx{m, QStringLiteral("PAIRWISEMODES")};
    ctx.arg = facilitator;
    applyRows(pairwiseModes(), ctx);
}

// The pane states act on the window that asks, never on another session's.
void frmMain::subSetToolbarForClusterView() {
    if (!tlbMain) return;
    ToolStates::applyRows(ToolStates::clusterView(), ToolStates::Context{*this, mMainToolbarSetTo.toUpper()});
    tlbMain->setRedraw(true);
    Guards::DoEvents(ModelFields::callFromDoEvents(model()));
    tlbMain->setRedraw(false);
}

void frmMain::subSetToolbarForProConPane() {
    if (!tlbMain) return;
    ToolStates::applyRows(ToolStates::proConPane(), ToolStates::Context{*this, mMainToolbarSetTo.toUpper()});
}

void ToolStates::subSetAltsOrChildrenMenus(frmMain &m) {
    if (!m.tlbMain) return;
    applyRows(altsOrChildren(ModelFields::showAlternativesOrChildren(m.model())), Context{m, m.mMainToolbarSetTo.toUpper()});
}

// ---- the tools of a window without a model ----

namespace {

// The groups compare exactly: "ID_file..." is not of the file group.
bool fileGroup(const QString &key) { return key.left(7) == QLatin1String("ID_File"); }
// The file commands that act on the open model: without one they have nothing to do.
constexpr const char *modelFileTools[] = {"ID_FileClose", "ID_FileDelete", "ID_FileSave", "ID_FileSaveAs", "ID_SaveAsSQLModel"};
bool helpGroup(const QString &key) { return key.left(7) == QLatin1String("ID_Help"); }
// The File commands besides those that work on the model open: printing,
// the exchange with other programs, compression, the backups, the
// restructuring of the hierarchy.
bool fileToolOfTheModel(const QString &key) {
    static const char *const tools[] = {"ID_FilePrint", "ID_FilePrintPreview", "ID_FilePrintOptions", "ID_FileInput/Output",
                                        "ID_FileCompress", "ID_FileRestoreFromBackup", "ID_FileConvertToCompleteHierarchy",
                                        "ID_FileConvertToIncompleteHierarchy", "ID_FileCloseSQLModel"};
    if (key.startsWith(QLatin1String("ID_FileIO"))) return true;
    for (const char *t : tools)
        if (key == QLatin1String(t)) return true;
    return false;
}

// A model is there: its connection or file, or a hierarchy shown (a window
// given its nodes without a file).
bool modelHere(const frmMain &m) {
    return (ModelFields::connection(m.model()) && ModelFields::connection(m.model())->isOpen()) || !ModelFields::appFilename(m.model()).isEmpty() || (m.mtv && m.mtv->NodeCount() > 0);
}

// Every tool off but what leads to a model; the tools that close, delete
// and save a model kept for a model without nodes.
void offerOnlyWhatLeadsToAModel(frmMain &m) {
    m.tlbMain->BeginUpdate();
    for (const QString &key : m.tlbMain->ToolKeys())
        if (!BlankTools::offeredWithoutModel(key)) m.tlbMain->Tools(key).setEnabled(false);
    // A model without nodes can still be closed, deleted and saved.
    const bool modelOpen = !ModelFields::appFilename(m.model()).isEmpty();
    for (const char *key : modelFileTools) m.tlbMain->Tools(QString::fromLatin1(key)).setEnabled(modelOpen);
    m.tlbMain->EndUpdate();
}

} // namespace

void frmMain::setOptionsForBlankTV() {
    if (Tab1 && Tab1->CurrTab() != 0) Tab1->setCurrTab(0);
    if (!mtv || mtv->NodeCount() >= 1) return;
    if (!tlbMain) return;

    viewModeSwitchOf(*this).blankTVOptionsOn = true;
    offerOnlyWhatLeadsToAModel(*this);
    // No event pump here: a waiting switch would give the tools back at once.
    tlbMain->setRedraw(true);
    tlbMain->setRedraw(false);

    for (QToolButton *b : {vsElButtonTreeViewPane, vsElButtonClusterViewPane, vsElButtonProConPane, vsElButtonAddAlternative,
                           vsElButtonAltsDocPane, vsElButtonAllProsConsPane})
        if (b) b->setVisible(false);
    // The synthesis of a model without nodes has nothing to show.
    ShowHideTab(5, false);
}

namespace BlankTools {

bool fcnBlankToolsOn(const frmMain &m) { return m.mViewModeSwitch && m.mViewModeSwitch->blankTVOptionsOn; }

bool offeredWithoutModel(const QString &key) {
    if (fileGroup(key)) return !fileToolOfTheModel(key);
    return helpGroup(key) || key == QLatin1String("ID_PicOpen") || key == QLatin1String("ID_PicNew");
}

bool runsNow(const frmMain &m, const QString &key) {
    return !fcnBlankToolsOn(m) || modelHere(m) || offeredWithoutModel(key);
}

void keepBlankWithoutModel(frmMain &m) {
    if (m.tlbMain && fcnBlankToolsOn(m) && !modelHere(m)) offerOnlyWhatLeadsToAModel(m);
}

// Runs inside the view-mode switch, which sets every view's tools afterwards.
// It leaves mStateWasChangedByUser as it found it: clearing it here would
// leave every command of a window restored without a model load ignored.
void subEnableToolsAfterBlankModel(frmMain &m) {
    // A switch of the empty window (a tab clicked after File > Close) gives nothing back.
    if (!modelHere(m)) return;
    if (m.tlbMain) {
        m.tlbMain->BeginUpdate();
        for (const QString &key : m.tlbMain->ToolKeys()) {
            if (fileGroup(key) || key == QLatin1String("ID_EditAssessmentPairwise") || key == QLatin1String("ID_PicOpen") ||
                key == QLatin1String("ID_PicNew"))
                continue;
            m.tlbMain->Tools(key).setEnabled(true);
        }
        m.tlbMain->EndUpdate();
    }
    const bool structuring = gProcess().gEnableStructuring;
    for (QToolButton *b : {m.vsElButtonTreeViewPane, m.vsElButtonClusterViewPane, m.vsElButtonProConPane,
                           m.vsElButtonAltsDocPane, m.vsElButtonAllProsConsPane})
        if (b) b->setVisible(structuring);
    if (ModelFields::facilitator(m.model()) && m.vsElButtonAddAlternative) m.vsElButtonAddAlternative->setVisible(true);
    if (m.tlbMain)
        for (const char *key : {"ID_FilePrint", "ID_FilePrintPreview", "ID_FilePrintOptions"})
            m.tlbMain->Tools(QString::fromLatin1(key)).setEnabled(true);
    if (m.tlbMain)
        for (const char *key : modelFileTools) m.tlbMain->Tools(QString::fromLatin1(key)).setEnabled(true);
    viewModeSwitchOf(m).blankTVOptionsOn = false;
}

} // namespace BlankTools
