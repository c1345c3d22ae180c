// The hosts of NullHostsAreas.h.
#include "NullHostsAreas.h"
#include "NullHostParts.h"
#include "NullHostsHierarchy.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "datagrid/ValuesGridView.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "assessment/AssessmentCommands.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentsHost.h"
#include "documents/frmRTF.h"
#include "group/GroupCommands.h"
#include "group/GroupHost.h"
#include "group/Participants.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "output/excel/WorkbookHost.h"
#include "output/print/PrintCommands.h"
#include "output/print/PrintWindowHost.h"
#include "model/FileUtils.h"
#include "mainwindow/PathShortening.h"
#include "common/ProcessState.h"
#include "platform/db/FileLock.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensClass.h"
#include "structuring/StructuringPanes.h"
#include "sensitivity/SensitivityCommands.h"
#include "sensitivity/SensitivityHost.h"
#include "synthesis/SynthesisCommands.h"
#include "synthesis/SynthesisHost.h"
#include "synthesis/SynthesisWindowHost.h"
#include "synthesis/frmSynthesis.h"

#include <QDebug>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <map>
#include <string>

namespace QvTest {

namespace {

using namespace NullHostParts;

// The data grid view's input, as the window hands it on: to the commands.
class CommandsDataGridInput final : public DataGridInput {
public:
    // The input keeps a plain reference, so the commands must live as long as the view that holds
    // it. That follows from the nesting here: dataGridCommands() hands the host to the commands,
    // and the host holds the view, which is given this input.
    explicit CommandsDataGridInput(DataGridCommands &commands) : c(commands) {}
    void flxData_AfterEdit(int Row, int Col) override { c.flxData_AfterEdit(Row, Col); }
    void flxData_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol) override { c.flxData_AfterRowColChange(oldRow, oldCol, newRow, newCol); }
    void flxData_AfterScroll() override { c.flxData_AfterScroll(); }
    void flxData_AfterUserResize(int Row, int Col) override { c.flxData_AfterUserResize(Row, Col); }
    // Cancel goes through by reference, so a refusal set by the commands reaches the grid that
    // raised the event. A local copy on the way would lose the veto and let the edit go ahead.
    void flxData_BeforeEdit(int Row, int Col, bool &Cancel) override { c.flxData_BeforeEdit(Row, Col, Cancel); }
    void flxData_BeforeMouseDown(int Button, int Shift, double X, double Y, bool &Cancel) override { c.flxData_BeforeMouseDown(Button, Shift, X, Y, Cancel); }
    void flxData_BeforeScroll() override { c.flxData_BeforeScroll(); }
    void flxData_Click() override { c.flxData_Click(); }
    void flxData_DblClick() override { c.flxData_DblClick(); }
    void flxData_EnterCell() override { c.flxData_EnterCell(); }
    // KeyCode is a reference as well: the commands can change the key the grid goes on with, so
    // the forwarding must not take it by value.
    void flxData_KeyDown(int &KeyCode, int Shift) override { c.flxData_KeyDown(KeyCode, Shift); }
    void flxData_KeyDownEdit(int Row, int Col, int &KeyCode, int Shift) override { c.flxData_KeyDownEdit(Row, Col, KeyCode, Shift); }
    void flxData_KeyPressEdit(int Row, int Col, int &KeyAscii) override { c.flxData_KeyPressEdit(Row, Col, KeyAscii); }
    void flxData_KeyUp(int &KeyCode, int Shift) override { c.flxData_KeyUp(KeyCode, Shift); }
    void flxData_LeaveCell() override { c.flxData_LeaveCell(); }
    void flxData_MouseDown(int Button, int Shift, double X, double Y) override { c.flxData_MouseDown(Button, Shift, X, Y); }
    void flxData_MouseMove(int Button, int Shift, double X, double Y) override { c.flxData_MouseMove(Button, Shift, X, Y); }
    void flxData_MouseUp(int Button, int Shift, double X, double Y) override { c.flxData_MouseUp(Button, Shift, X, Y); }
    void flxData_OLECompleteDrag() override { c.flxData_OLECompleteDrag(); }
    void flxData_OLEDragDrop(const QMimeData &data, int Button, int Shift, double X, double Y) override { c.flxData_OLEDragDrop(data, Button, Shift, X, Y); }
    void flxData_OLEStartDrag(QMimeData &data) override { c.flxData_OLEStartDrag(data); }
    QString flxData_ShowScrollTip(int Row) override { return c.flxData_ShowScrollTip(Row); }
    void flxData_ValidateEdit(int Row, int Col, bool &Cancel) override { c.flxData_ValidateEdit(Row, Col, Cancel); }
    void flxIntens_Click() override { c.flxIntens_Click(); }
    void flxIntens_MouseDown() override { c.flxIntens_MouseDown(); }
    void flxIntens_MouseMove() override { c.flxIntens_MouseMove(); }
    void flxMusts_AfterEdit(int Row, int Col) override { c.flxMusts_AfterEdit(Row, Col); }
    void flxMusts_KeyUp(int &KeyCode, int Shift) override { c.flxMusts_KeyUp(KeyCode, Shift); }
    void subClickMenu(const QString &name) override { c.subClickMenu(name); }
    void subStoreAlternativeFromRow(int Row) override { c.subStoreAlternativeFromRow(Row); }

private:
    DataGridCommands &c;
};

// The data grid's host in two strengths. Without parts it answers from held flags, nulls and
// zeros, and what needs a window throws through missing(). With parts the grid view, the tabs, the
// toolbar and the cover are real widgets of the test, and the hierarchy, group and assessment
// calls go to real commands. A new override has to settle which of these answers it gives when
// parts is null.
class NullDataGridHost final : public DataGridHost {
    ModelContext &m;
    // Not owned, and null for a model alone, so it is tested before each use. The struct must
    // outlive the host. Its fields are read when a question comes, so a widget the test puts in
    // later is found, except where something made on first use has already taken the earlier
    // value.
    DataGridParts *parts;
    std::unique_ptr<DataGridView> mView;   // made on first use when the test gives a window for it
    // A QPointer, because the dialog may be deleted elsewhere first: it then reads null and the
    // delete in the destructor does nothing, where a raw pointer would be deleted twice.
    QPointer<frmLinkingAltsinDatagrid> mLinking;
    std::unique_ptr<ValuesGridView> mValues;   // the values grid of tab 6, made on first use

    // A tool of the test's toolbar by key (null: no toolbar, or no such tool).
    Tool tool(const QString &key) const {
        // The key is asked for with ToolExists before Tools, so a toolbar holding just a few tools
        // can serve a test. The callers tell an absent tool by isNull() on the result.
        ToolbarControl *bar = parts ? parts->tlbMain : nullptr;
        return bar && bar->ToolExists(key) ? bar->Tools(key) : Tool();
    }

public:
    NullDataGridHost(ModelContext &model, DataGridParts *given) : m(model), parts(given) {}
    ~NullDataGridHost() override { delete mLinking; }
    // Set by dataGridCommands() after both objects exist, since the commands need their host to be
    // constructed. It stays null in a host made by nullDataGridHost(), and ownCommands() then
    // throws.
    DataGridCommands *commands = nullptr;   // the commands this host serves, for the view's input

    // The window's commands a window part of the test stands in for: the
    // grid's own (given parts only) and the assessment's the test gives.
    DataGridCommands &ownCommands(const char *part) {
        // missing() throws and does not come back, so the dereference after it is reached only
        // when both pointers are set. The part name passed in is what the test sees in the
        // exception, so each caller gives its own method's name.
        if (!parts || !commands) missing(part);
        return *commands;
    }
    // Calls into the commands the test supplies; the host makes none of its own here, unlike the
    // hierarchy and the group below. A test that gives parts without an assessment still runs
    // until a command first needs one.
    AssessmentCommands &assessment(const char *part) {
        if (!parts || !parts->assessment) missing(part);
        return *parts->assessment;
    }
    // The hierarchy's commands over the model alone, with the test's tabs,
    // made on first use as the window makes its own.
    HierarchyCommands &hierarchy(const char *part) {
        if (!parts) missing(part);
        if (!mHierarchy) {
            // The tab strip is copied at the first call and not again, so the test must set Tab1
            // in its parts before any command reaches the hierarchy. A strip given later is seen
            // by Tab1() and currentTab() but not by the hierarchy commands already made.
            mHierarchyParts.Tab1 = parts->Tab1;
            mHierarchy = hierarchyCommands(m, &mHierarchyParts);
        }
        return *mHierarchy;
    }
    // The group's commands over the model alone, made on first use.
    GroupCommands &group(const char *part) {
        if (!parts) missing(part);
        // These group commands belong to this host and work on the same model as the grid. Group
        // commands that a test makes for itself are another object with another host, so flags
        // held in one host are not those of the other.
        if (!mGroup) mGroup = groupCommands(m);
        return *mGroup;
    }
    // Declared before mHierarchy on purpose to keep: members are destroyed in reverse order, so
    // the struct whose address the hierarchy commands were given outlives them.
    HierarchyParts mHierarchyParts;
    std::unique_ptr<HierarchyCommands> mHierarchy;
    std::unique_ptr<GroupCommands> mGroup;

    // Qt calls a widget visible when it and its ancestors are shown. With a cover inside a window
    // that was never shown, this stays false even after pCoverOn(true, ...), so a test of the
    // cover has to show the window too.
    bool coverVisible() override { return parts && parts->pCover && parts->pCover->isVisible(); }
    // Without tabs the answer is 0, the same as for a strip standing on tab 0. A caller cannot
    // tell the two apart by this number; Tab1() tells whether there is a strip.
    int currentTab() override { return parts && parts->Tab1 ? parts->Tab1->CurrTab() : 0; }
    DataGridView *dataGridView() override {
        // The view needs a window to live in, so parts without one throw just like no parts. The
        // commands pointer needs no test here: parts come in through dataGridCommands(), which
        // sets it before it returns.
        if (!parts || !parts->window) missing("dataGridView");
        if (!mView) {
            // mView is assigned before subCreateControls() runs, so a question that comes back to
            // the host while the controls are made gets this same view instead of starting a
            // second one. The grid goes into gridHolder where the test gives one, otherwise
            // straight into the window.
            mView = std::make_unique<DataGridView>(parts->window, std::make_unique<CommandsDataGridInput>(*commands),
                                                   parts->gridHolder ? parts->gridHolder : parts->window, parts->band);
            mView->subCreateControls();
        }
        return mView.get();
    }
    bool fcnAllowDataEntryInCombined(bool frozen) override { return group("fcnAllowDataEntryInCombined").fcnAllowDataEntryInCombined(frozen); }
    // The revert copy the hierarchy's commands take over the model alone.
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        if (!parts) missing("fcnRevertCopyFirst");
        return hierarchy("fcnRevertCopyFirst").fcnRevertCopyFirst(description, what);
    }
    FlexGrid *flxAlts() const override { return nullptr; }
    // Asking for the grid does not make it: the answer is null until dataGridView() has been
    // called once. flxIntens() follows the same rule, and flxValues() does so with
    // valuesGridView(). Code that needs the grid to exist must go through the view first.
    FlexGrid *flxData() const override { return mView ? mView->flxData : nullptr; }
    FlexGrid *flxIntens() const override { return mView ? mView->flxIntens : nullptr; }
    FlexGrid *flxValues() const override { return mValues ? mValues->flxValues : nullptr; }
    bool isVisible() override { return parts && parts->window && parts->window->isVisible(); }
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &) override { missing("LLcritFormulasLoad"); }
    // Flags and texts like this one are held by name. The getter and the setter must spell the
    // same string, since a slip in one still compiles and leaves the two working on different
    // entries.
    int mButton() const override { return state.get<int>("mButton"); }
    void setButton(int v) override { state.set("mButton", v); }
    QString mCellCopyText() const override { return state.get<QString>("mCellCopyText"); }
    void setCellCopyText(QString v) override { state.set("mCellCopyText", v); }
    bool mDataGridHeadingsAdjusted() const override { return state.get<bool>("mDataGridHeadingsAdjusted"); }
    void setDataGridHeadingsAdjusted(bool v) override { state.set("mDataGridHeadingsAdjusted", v); }
    bool mDataTabTreeClicked() const override { return state.get<bool>("mDataTabTreeClicked"); }
    void setDataTabTreeClicked(bool v) override { state.set("mDataTabTreeClicked", v); }
    bool mDataUndoInProgress() const override { return state.get<bool>("mDataUndoInProgress"); }
    void setDataUndoInProgress(bool v) override { state.set("mDataUndoInProgress", v); }
    bool mDiscardTabChanges() const override { return state.get<bool>("mDiscardTabChanges"); }
    void setDiscardTabChanges(bool v) override { state.set("mDiscardTabChanges", v); }
    // With parts the flag is the test's own field, so a test can put the grid into its entering
    // state and out of it again between commands. The held state is asked only when there are no
    // parts.
    bool mEnteringDataGrid() const override { return parts ? parts->enteringDataGrid : state.get<bool>("mEnteringDataGrid"); }
    // This host has no setter for the flag, nor for mHoldDataTabLayout and mKeepDataColWidths
    // below, so they read as HeldState answers for a name that was never set.
    bool mExitSetMainTlb() const override { return state.get<bool>("mExitSetMainTlb"); }
    bool mHoldDataTabLayout() const override { return state.get<bool>("mHoldDataTabLayout"); }
    bool mKeepDataColWidths() const override { return state.get<bool>("mKeepDataColWidths"); }
    bool mExtractDeclined() const override { return state.get<bool>("mExtractDeclined"); }
    void setExtractDeclined(bool v) override { state.set("mExtractDeclined", v); }
    // The names the window's start-up gives the formula type codes.
    std::vector<QString> mFormulaTypeNames() const override {
        if (!parts) missing("mFormulaTypeNames");
        // The position in the list is the type code, counted from 0: code 1 is INCR, 3 is DIRECT,
        // 5 is STEP, 8 is NONE and 9 is Pairwise. The empty entries at 0, 6 and 7 keep the later
        // names in their places; taking one out would give every following code the wrong name.
        return {QString(), QStringLiteral("INCR"), QStringLiteral("DECR"), QStringLiteral("DIRECT"), QStringLiteral("RATINGS"),
                QStringLiteral("STEP"), QString(), QString(), QStringLiteral("NONE"), QStringLiteral("Pairwise")};
    }
    bool mIEDGScroll() const override { return state.get<bool>("mIEDGScroll"); }
    void setIEDGScroll(bool v) override { state.set("mIEDGScroll", v); }
    bool mIeSwitchInAltsDataGrid() const override { return state.get<bool>("mIeSwitchInAltsDataGrid"); }
    bool mIgnoreNextToolClick() const override { return state.get<bool>("mIgnoreNextToolClick"); }
    void setIgnoreNextToolClick(bool v) override { state.set("mIgnoreNextToolClick", v); }
    frmLinkingAltsinDatagrid *mLinkingDialog() const override { return mLinking; }
    void setLinkingDialog(frmLinkingAltsinDatagrid *dialog) override {   // held, and gone with the host, as the window holds it
        if (!parts) missing("setLinkingDialog");
        // The dialog held last is the one the destructor deletes. Setting another one, or null,
        // does not delete the one held before, so whoever replaces a dialog that still exists has
        // to see to its end.
        mLinking = dialog;
    }
    QString mMainToolbarSetTo() const override { return state.get<QString>("mMainToolbarSetTo"); }
    bool mMovingAfterIntensityPick() const override { return state.get<bool>("mMovingAfterIntensityPick"); }
    void setMovingAfterIntensityPick(bool v) override { state.set("mMovingAfterIntensityPick", v); }
    bool mNeedsReExtractionFormulaChange() const override { return state.get<bool>("mNeedsReExtractionFormulaChange"); }
    void setNeedsReExtractionFormulaChange(bool v) override { state.set("mNeedsReExtractionFormulaChange", v); }
    bool mNoteYes() const override { return state.get<bool>("mNoteYes"); }
    void setNoteYes(bool v) override { state.set("mNoteYes", v); }
    void mnuEditAltName_Click(const QString &where) override { hierarchy("mnuEditAltName_Click").mnuEditAltName_Click(where); }
    void MnuFormType_Click(int Index) override { assessment("MnuFormType_Click").MnuFormType_Click(Index); }
    void mnuGoFormulaGrid_Click() override { assessment("mnuGoFormulaGrid_Click").mnuGoFormulaGrid_Click(); }
    void mnuViewAltsOrChildren_Click() override { hierarchy("mnuViewAltsOrChildren_Click").mnuViewAltsOrChildren_Click(); }
    bool mPastingDataCell() const override { return state.get<bool>("mPastingDataCell"); }
    void setPastingDataCell(bool v) override { state.set("mPastingDataCell", v); }
    bool mPastingFormulas() const override { return state.get<bool>("mPastingFormulas"); }
    bool mWindowSwitchInProgress() const override { return state.get<bool>("mWindowSwitchInProgress"); }
    // The window's two note pictures on the test's toolbar, one shown.
    void NoteIcon(bool on) override {
        if (!parts) missing("NoteIcon");
        Tool yes = tool(QStringLiteral("ID_PicNoteYes")), no = tool(QStringLiteral("ID_PicNoteNo"));
        // Both pictures are needed for a switch. If the toolbar lacks either, nothing is shown,
        // hidden or recorded, and the call still succeeds.
        if (yes.isNull() || no.isNull()) return;
        // The test is on the picture to be shown, so a repeated call changes nothing. With the yes
        // picture already visible, NoteIcon(true) takes neither branch and leaves mNoteYes as it
        // was; NoteIcon(false) then shows the no picture, holds false and hides the yes picture.
        if (on && !yes.Visible()) {
            yes.setVisible(true);
            setNoteYes(true);
            no.setVisible(false);
        } else if (!on && !no.Visible()) {
            no.setVisible(true);
            setNoteYes(false);
            yes.setVisible(false);
        }
    }
    void pathFile(const QString &path, QString &folder, QString &file) override {
        if (!parts) missing("pathFile");
        FileUtils::pathFile(path, folder, file);
    }
    QLabel *pCover() const override { return parts ? parts->pCover : nullptr; }
    // The test's cover shown with the window's texts, or none to cover.
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override {
        QLabel *cover = pCover();
        // No cover is an ordinary case and not a missing part: commands cover and uncover the
        // window around long work, and that work can run without it.
        if (!cover) return;
        if (!turnOn) {
            cover->hide();
            return;
        }
        // A given text wins over hideText, and the waiting text comes last. So (true, true,
        // "Saving") shows Saving, (true, true, "") shows a blank cover, and (true, false, "")
        // shows Please wait... The text is set before show(), so the cover never appears with the
        // text of its last use.
        cover->setText(!text.isEmpty() ? text : hideText ? QString() : QStringLiteral("Please wait..."));
        cover->show();
    }
    QWidget *promptParent() override { return nullptr; }   // the questions have no owner
    // This call goes back into the same commands that asked the host, so it can run in the middle
    // of another of their methods. A host made alone has no commands and throws here.
    void ReplaceAltsFromAltsValueGrid() override { ownCommands("ReplaceAltsFromAltsValueGrid").ReplaceAltsFromAltsValueGrid(); }
    void ReplaceAltsFromDataGrid(bool a1) override { ownCommands("ReplaceAltsFromDataGrid").ReplaceAltsFromDataGrid(a1); }
    void setCurrentTab(int tab) override {   // the test's tabs switch; no view of the window is entered
        // Switching needs a real strip and throws without one, while currentTab() merely answers
        // 0. A silent no-op here would let a command go on as if it stood on the new tab.
        if (!parts || !parts->Tab1) missing("setCurrentTab");
        parts->Tab1->setCurrTab(tab);
    }
    // The view mode remembered; the tools of the modes (the window's table of
    // tool states) are not applied to the test's toolbar.
    void SetMainToolbar(const QString &mode) override {
        if (!parts) missing("SetMainToolbar");
        // The mode can be read back with mMainToolbarSetTo(). A test may therefore check which
        // mode a command asked for, but not the states of that mode's tools, which stay as the
        // test or earlier commands left them.
        state.set("mMainToolbarSetTo", mode);
    }
    void setPriorityFillsOff() override {   // the window's tool set as a change of the program's
        if (!parts) missing("setPriorityFillsOff");
        // The flag must be down before setState(), so that code run by the change of state can
        // tell it from a user's click. Afterwards it is true whatever it was before, and that also
        // holds when the toolbar has no such tool.
        m.mStateWasChangedByUser = false;
        if (Tool t = tool(QStringLiteral("ID_ViewPriorityFillsOff")); !t.isNull()) t.setState(1);
        m.mStateWasChangedByUser = true;
    }
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void setToolEnabled(const QString &key, bool on) override {
        if (!parts) missing("setToolEnabled");
        // There are three cases, shared with setToolState() and setToolVisible(). Without parts
        // the call throws; with parts but no toolbar, or no tool of that key, it does nothing;
        // otherwise the tool is changed. A test thus needs to put on its toolbar just the tools it
        // wants to look at.
        if (Tool t = tool(key); !t.isNull()) t.setEnabled(on);
    }
    void setToolState(const QString &key, int s) override {
        if (!parts) missing("setToolState");
        if (Tool t = tool(key); !t.isNull()) t.setState(s);
    }
    void setToolVisible(const QString &key, bool on) override {
        if (!parts) missing("setToolVisible");
        if (Tool t = tool(key); !t.isNull()) t.setVisible(on);
    }
    QString shorten(const QString &path, int how) override {
        if (!parts) missing("shorten");
        // The length limit is process-wide state and not the model's, so a test that compares
        // shortened paths depends on the value gPathChars has at that moment.
        return PathShortening::fcnShortenPath(path, how, gProcess().gPathChars);
    }
    // A hidden tab's caption begins with "-", as the window's tabs have it.
    void ShowHideTab(int tab, bool show) override {
        if (!parts || !parts->Tab1) missing("ShowHideTab");
        // The dash is the whole record of a tab being hidden, so it is tested before it is added
        // or cut. Hiding Data gives -Data, hiding it again leaves -Data, and showing it gives Data
        // back. Without the tests a second hide would give --Data, and one show would then leave
        // the tab hidden.
        const QString caption = parts->Tab1->TabCaption(tab);
        const bool hidden = caption.startsWith(QLatin1Char('-'));
        if (show && hidden) parts->Tab1->setTabCaption(tab, caption.mid(1));
        if (!show && !hidden) parts->Tab1->setTabCaption(tab, QStringLiteral("-") + caption);
    }
    StructuringPanes *structuringPanes() override {
        if (!parts) missing("structuringPanes");
        return StructuringPanes::of(m);   // the model's panes, none unless a test made them
    }
    void subActiveAlternativeDelete(const QString &AltNID) override { hierarchy("subActiveAlternativeDelete").subActiveAlternativeDelete(AltNID); }
    void subFillAllProsCons() override { missing("subFillAllProsCons"); }
    void subFlxDataToValuesViaFormulas(int row, int col) override { assessment("subFlxDataToValuesViaFormulas").subFlxDataToValuesViaFormulas(row, col); }
    void subPlaceMapIndicators() override {   // no mapping window: no link marks to place
        if (!parts) missing("subPlaceMapIndicators");
    }
    void subProcessFlxData() override { assessment("subProcessFlxData").subProcessFlxData(); }
    // What the window's assessment does when the data grid leaves its intensities.
    void leaveIntensities() override { Engine::setComparingIntensities(m, false); }
    void subRedraw() override { hierarchy("subRedraw").subRedraw(); }
    bool subSaveAndSwitchToCombined() override { return group("subSaveAndSwitchToCombined").subSaveAndSwitchToCombined(); }
    void subSetAltFlxText() override { missing("subSetAltFlxText"); }
    void subSetDataGridWithData() override { ownCommands("subSetDataGridWithData").subSetDataGridWithData(); }
    void subsetflxAltsColWidths() override { missing("subsetflxAltsColWidths"); }
    void subSetupMappingTools(bool, bool) override { missing("subSetupMappingTools"); }
    void subShowInfoDocsDuringDataGrid() override { missing("subShowInfoDocsDuringDataGrid"); }
    void subTVrefresh() override { hierarchy("subTVrefresh").subTVrefresh(); }
    void switchSynMode() override { missing("switchSynMode"); }
    TabStrip *Tab1() const override { return parts ? parts->Tab1 : nullptr; }
    ToolbarControl *tlbMain() const override { return parts ? parts->tlbMain : nullptr; }
    int toolState(const QString &key) override {
        // An absent tool reads as 0, the same as a tool whose state is 0, so a command takes a
        // tool the test left out for one that is not pressed.
        const Tool t = tool(key);
        return t.isNull() ? 0 : t.State();
    }
    TreeControl *TV1() const override { return nullptr; }
    TreeControl *TV2() const override { return nullptr; }
    void updatePriorityTxts(const TreeNode &node) override { hierarchy("updatePriorityTxts").updatePriorityTxts(node); }
    void updatePriorityTxts() override { hierarchy("updatePriorityTxts").updatePriorityTxts(); }
    // Made on first use into a hidden page of the test's window, its edits
    // going to the assessment as the window's go.
    ValuesGridView *valuesGridView() override {
        // The window is needed at once, but the assessment is not: the edit callback looks it up
        // when a cell is edited. A test can therefore fill and read the values grid without an
        // assessment, and the first edit throws naming flxValues_AfterEdit.
        if (!parts || !parts->window) missing("valuesGridView");
        if (!mValues) {
            // The callback captures this host, so the view must not outlive it; mValues being a
            // member sees to that. As with the data grid view, the pointer is set before the
            // controls are created.
            mValues = std::make_unique<ValuesGridView>(m, parts->window, [this](int row, int col) {
                assessment("flxValues_AfterEdit").flxValues_AfterEdit(row, col);
            });
            // The page is a child of the window, so Qt deletes it together with the window and the
            // host keeps no pointer to it. It is hidden before the controls go in and stays out of
            // sight when the test shows its window.
            auto *page = new QWidget(parts->window);
            page->hide();
            mValues->subCreateControls(page);
        }
        return mValues.get();
    }
    QWidget *vsElDataTabTop() const override { return parts ? parts->band : nullptr; }
    QLabel *vsELStatusBar() const override { return nullptr; }
    Engine::ShownComparison shownComparison() override { return Engine::shownComparison(m); }   // the model's record
    QWidget *vsElTvRightPCs() const override { return nullptr; }

private:
    HeldState state;
};

// The group's host without any window of its own. Window flags are held, selection goes through
// the model, and judgments come from an assessment when the test supplies a way to reach one. What
// has to draw or open something throws, so a test learns which part of the window a group command
// relied on.
class NullGroupHost final : public GroupHost {
public:
    // The assessment comes as a callable and not as a reference, and is called at each use. The
    // group's commands can therefore be made before the assessment's, which matters when each of
    // the two needs the other.
    NullGroupHost(ModelContext &model, AssessmentOf assessment) : m(model), assessmentOf(std::move(assessment)) {}

    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    bool isVisible() const override { return false; }
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    bool coverVisible() override { return false; }
    bool mWindowSwitchInProgress() const override { return state.get<bool>("mWindowSwitchInProgress"); }
    void setWindowSwitchInProgress(bool on) override { state.set("mWindowSwitchInProgress", on); }
    TabStrip *Tab1() override { return nullptr; }
    // Unlike the other questions to the assessment, this one answers null when there is none,
    // because having no judgment grid is a state the caller can be told of. CalculateWhatsInFlex()
    // and its like have no such answer and throw.
    FlexGrid *judgmentFlex() override { return assessmentOf ? assessmentOf().w.judgmentFlex() : nullptr; }
    void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &weights, float &Inconx,
                              int &numMissing, int RecordSwitch) override {
        // The size, matrix, weights, inconsistency and missing count are all references filled by
        // the assessment, so they must be passed straight on; the host adds nothing to the result.
        assessment("CalculateWhatsInFlex").CalculateWhatsInFlex(n, M, weights, Inconx, numMissing, RecordSwitch);
    }
    // A function that returns a value can end with missing() and no return statement because
    // missing() never returns. An override that stops calling it has to give a value of its own.
    bool oktoChangeFormulaToPairwise(const QString &) override { missing("oktoChangeFormulaToPairwise"); }
    void setDoingPairIndiv(bool on) override { state.set("mDoingPairIndiv", on); }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    // This has to agree with mFrmPairIndiv() above, which answers null: a caller that sees true
    // here would go on to use the window. The pair for the ratings window below keeps the same
    // rule.
    bool mfrmPairIndivLoaded() const override { return false; }
    frmPairIndiv *newPairIndivWindow() override { missing("newPairIndivWindow"); }
    Engine::ShownComparison assessmentComparison() override { return assessment("assessmentComparison").comparison(); }
    void showComparison(const Engine::ShownComparison &) override { missing("showComparison"); }
    FlexGrid *flxData() override { return nullptr; }
    void subSetDataGridSelectionMode() override { missing("subSetDataGridSelectionMode"); }
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    frmRatIndiv *mFrmRatIndiv() override { return nullptr; }
    bool mfrmRatIndivLoaded() const override { return false; }
    frmRatIndiv *newRatIndivWindow() override { missing("newRatIndivWindow"); }
    bool mfrmPeopleLoaded() const override { return false; }
    bool fcnRevertCopyFirst(const QString &, const QString &) override { missing("fcnRevertCopyFirst"); }
    // Setting a caption leaves nothing a command depends on, so it is dropped without a word.
    // Calls whose effect a command would build on, such as combineAltDataValues(), throw instead.
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void combineAltDataValues(int, const Engine::ActiveParticipants &) override { missing("combineAltDataValues"); }
    void subTVrefresh() override { missing("subTVrefresh"); }
    void updatePriorityTxts() override { missing("updatePriorityTxts"); }
    void setPropogatedJudgments(bool on) override { state.set("mPropogatedJudgments", on); }
    Engine::LaidOutCluster gridCluster() override { return assessment("gridCluster").gridClusterForGroup(); }
    PairwiseView *pairwiseView() override { return assessment("pairwiseView").w.pairwiseView(); }
    void subCloseAllSens() override { missing("subCloseAllSens"); }
    void setAppCaption() override { missing("setAppCaption"); }
    bool isActiveWindow() const override { return false; }
    ToolbarControl *tlbMain() override { return nullptr; }
    QString toolText(const QString &) override { return {}; }
    void setToolVisible(const QString &, bool) override { missing("setToolVisible"); }
    int currentTab() override { return 0; }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void forgetMainToolbarMode() override { missing("forgetMainToolbarMode"); }
    void setDontRefreshToolbar(bool on) override { state.set("mDontRefreshToolbar", on); }
    qint16 mPersonComboIndex() const override { return state.get<qint16>("mPersonComboIndex"); }
    void setPersonComboIndex(qint16 index) override { state.set("mPersonComboIndex", index); }
    // With no tree control the selection lives with the model. selectedKey() asks the same model,
    // so a command that selects and then reads the key works as it would with a tree.
    void selectFirst() override { selectFirstShown(m); }
    QString selectedKey() override { return shownKey(m); }
    void loadDocument(const QString &) override { missing("loadDocument"); }
    QTextEdit *rtTVDoc() override { return nullptr; }
    QWidget *vsELTVholder() override { return nullptr; }
    QWidget *vsELDataBottomRight() override { return nullptr; }
    frmPeople *mFrmPeople() override { return nullptr; }
    void setFrmPeople(frmPeople *) override { missing("setFrmPeople"); }
    frmPeople *newPeopleWindow() override { missing("newPeopleWindow"); }
    void setPeopleLoaded(bool loaded) override { state.set("mfrmPeopleLoaded", loaded); }
    QStackedWidget *TabPages() override { return nullptr; }
    ParticipantsView *newParticipantsView(QWidget *) override { missing("newParticipantsView"); }
    void mnuGoModelView_Click() override { missing("mnuGoModelView_Click"); }

private:
    AssessmentCommands &assessment(const char *part) {
        // An empty callable is tested before the call, since calling an empty std::function would
        // throw its own exception and not name the part that was asked for.
        if (!assessmentOf) missing(part);
        return assessmentOf();
    }

    ModelContext &m;
    AssessmentOf assessmentOf;
    HeldState state;
};

// The print window's host for printing from a model without a main window. It reports no tabs, no
// grids and no open windows, so the commands take their paths for a plain model. The two things a
// test can give are the judgment grid and the pairwise view, through parts.
class NullPrintWindowHost final : public PrintWindowHost {
public:
    NullPrintWindowHost(ModelContext &model, const PrintParts *parts) : m(model), parts(parts) {}

    FlexGrid *flxPriorities() override { missing("flxPriorities"); }
    bool showStoredPriorities(const QString &) override { missing("showStoredPriorities"); }
    FlexGrid *flxRatings() override { return nullptr; }
    QLabel *lblSynMode() override { return nullptr; }
    QTextEdit *rtTVDoc() override { return nullptr; }
    DataGridView *mDataGrid() override { return nullptr; }
    FlexGrid *flxAlts() override { return nullptr; }
    // Both the parts and the callable inside them may be absent. The callable is run at each
    // question, so it can hand over a grid that was made after this host.
    FlexGrid *judgmentFlex() override { return parts && parts->judgmentFlex ? parts->judgmentFlex() : nullptr; }
    // The result is a reference, so the empty cluster has to outlive the call; a local object
    // would leave the caller with a dangling reference. It is const and shared by all the print
    // hosts, as there is nothing in it to change.
    const Engine::LaidOutCluster &gridCluster() override { static const Engine::LaidOutCluster none; return none; }   // no grid built
    PairwiseView *pairwiseView() override { return parts ? parts->pairwise : nullptr; }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    QFont font() override { return QFont(); }   // no window: the application's font
    FlexGrid *flxFormulas() override { return nullptr; }
    FlexGrid *flxData() override { return nullptr; }
    UtilityCurveView *mUtilityCurve() override { return nullptr; }
    QWidget *vsELTVholder() override { return nullptr; }
    QWidget *vsElAltProConHolder() override { return nullptr; }
    QWidget *vsElClusterHolder() override { return nullptr; }
    QString selectedKey() override { return shownKey(m); }
    StructuringPanes *structuringPanes() override { return nullptr; }
    frmPeople *mFrmPeople() override { return nullptr; }
    frmPeople *QvcPeopleTableLoad() override { missing("QvcPeopleTableLoad"); }
    bool mPreviewingOn() const override { return state.get<bool>("mPreviewingOn"); }
    bool coverVisible() override { return false; }
    void subDrawClusterView(bool) override { missing("subDrawClusterView"); }
    void subDrawProConPane(int) override { missing("subDrawProConPane"); }
    void subDrawUtilCurve(QPainter &, const QRectF &) override { missing("subDrawUtilCurve"); }
    void set_mLLCritWRT() override { missing("set_mLLCritWRT"); }
    void subCollectSelectedAlts() override { missing("subCollectSelectedAlts"); }
    void subSetDataGridWithValues() override { missing("subSetDataGridWithValues"); }
    bool mfrmFacilitatorLoaded() const override { return false; }
    bool mfrmPeopleLoaded() const override { return false; }
    frmPeople *reloadPeopleTable() override { missing("reloadPeopleTable"); }
    bool mfrmQuestionnaireLoaded() const override { return false; }
    QPointer<frmSynthesis> mFrmSynthesis() override { return {}; }   // no synthesis window is open
    bool mfrmSynthesisLoaded() const override { return false; }
    frmSynthesis *synthesisWindow() override { missing("synthesisWindow"); }
    bool mExitSetMainTlb() const override { return state.get<bool>("mExitSetMainTlb"); }
    // Writes the entry that mExitSetMainTlb() reads. A caller that holds the toolbar with true has
    // to release it with false, because nothing else in this host resets the flag.
    void holdMainToolbar(bool hold) override { state.set("mExitSetMainTlb", hold); }
    void setPrintLoaded(bool loaded) override { state.set("mfrmPrintLoaded", loaded); }
    void mnuFilePrint_Click() override { missing("mnuFilePrint_Click"); }
    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    // No other session without a window: only another program's lock holds it.
    bool fcnFileInUse(const QString &path) override {
        // An empty path is never in use and does not reach the lock. Otherwise the path is tried
        // as given and then in its canonical form, so a file reached by another spelling of its
        // path is found as well. The second form is worked out only when the first finds no lock.
        return !path.isEmpty() && (db::FileLock::othersHold(path) || db::FileLock::othersHold(FileUtils::canonicalPath(path)));
    }
    frmPrint *mfrmPrint() override { return nullptr; }
    void setFrmPrint(frmPrint *) override { missing("setFrmPrint"); }
    void newPrintWindow() override { missing("newPrintWindow"); }
    frmPrint &printWindow() override { missing("printWindow"); }
    bool mPrintToPrinter() const override { return state.get<bool>("mPrintToPrinter"); }
    void setPrintToPrinter(bool on) override { state.set("mPrintToPrinter", on); }
    void setEnabled(bool) override { missing("setEnabled"); }
    void show() override { missing("show"); }
    int currentTab() override { return 0; }
    void setCurrentTab(int) override { missing("setCurrentTab"); }
    void pCoverOn(bool) override {}   // no window to cover
    // Must stay in step with Tab1(), which is null, and currentTab(), which is 0: if this said
    // true, a caller could go on to use the strip.
    bool hasTabStrip() override { return false; }
    int mEnteredTabFrom() override { return 0; }
    void setPreviewingOn(bool on) override { state.set("mPreviewingOn", on); }
    bool selectKey(const QString &key) override { return selectShown(m, key); }
    // The form for one node throws, while the form without arguments further down does nothing. A
    // general redraw after printing has no effect to miss here, so it may pass; a command that
    // wants a certain node's priorities shown does need the window.
    void updatePriorityTxts(const TreeNode &) override { missing("updatePriorityTxts"); }
    ToolbarControl *tlbMain() override { return nullptr; }
    int toolState(const QString &) override { return 0; }
    TabStrip *Tab1() override { return nullptr; }   // no tabs: the sections print from the model view
    void ShowHideTab(int, bool) override { missing("ShowHideTab"); }
    TreeNode selectedNode() override { return TreeSupport::selectedNode(m); }
    void updatePriorityTxts() override {}   // no list beside the tree to draw
    void subTVrefresh() override { missing("subTVrefresh"); }
    FlexGrid *PCs() override { return nullptr; }
    void subViewClusterViewPane() override { missing("subViewClusterViewPane"); }
    void mnuViewAllProCons() override { missing("mnuViewAllProCons"); }
    void subSetDataGridWithData() override { missing("subSetDataGridWithData"); }
    UtilityCurveView *utilityCurveView() override { return nullptr; }   // no curve view

private:
    ModelContext &m;
    // Kept as a pointer and not copied, so the parts must live as long as the host, and a change
    // the test makes to them later is seen at the next question.
    const PrintParts *parts;
    HeldState state;
};

// The workbook an export is building is the export's own: held here as the
// window holds it. With no data grid the marked alternatives are the active
// ones, as the grid marks them when it is filled; no tool is pressed.
class NullWorkbookHost final : public WorkbookHost {
public:
    explicit NullWorkbookHost(ModelContext &model) : m(model) {}

    Office::Workbook *mExcelApp() const override { return mBook; }
    // The pointer is stored without ownership, and this host never deletes the book. Whoever built
    // it has to set the pointer to null, or to another book, when the book goes; otherwise
    // mExcelApp() would go on handing out the old address.
    void setExcelApp(Office::Workbook *book) override { mBook = book; }
    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    DataGridView *dataGridView() override { return nullptr; }   // no data grid
    // The question is about a row of the grid, which does not exist here.
    // SetSelectedAlternativesCollection() below gives the selection as a collection and is the way
    // to it without a grid.
    bool AltIsSelected(qint16) override { missing("AltIsSelected"); }
    void SetSelectedAlternativesCollection() override {
        // Cleared first, so a second call gives a fresh selection and does not add to the last
        // one. The collections count from 1, which is why the loop runs from 1 up to and including
        // Count().
        m.mcAltsSelected.Clear();   // in the grid's order, the global alternatives'
        for (int k = 1; k <= m.mcAltsGlobal.Count(); ++k) {
            const QString aid = m.mcAltsGlobal.Item(k).AID;
            // Walking the global list sets the order, and the active list just filters it. With A,
            // B, C global and C, A active the result is A, C. An active alternative that is not in
            // the global list is left out, and an AID met twice is added once.
            if (m.mcAltsActive.Exists(aid) && !m.mcAltsSelected.Exists(aid)) m.mcAltsSelected.Add(aid, aid);
        }
    }
    int toolState(const QString &) override { return 0; }

private:
    ModelContext &m;
    Office::Workbook *mBook = nullptr;
};

// The sensitivity host, whose state lives in a SensitivityParts: the test's, or its own when none
// is given. The methods therefore use parts without a null test. A test that gives parts can see
// the coordinator a command made and can set the person's text.
class NullSensitivityHost final : public SensitivityHost {
public:
    // Without a test's parts the pointer leads to the member own, inside this same object. Copying
    // the host would leave the copy pointing into the first one, so it must stay where it was
    // made.
    NullSensitivityHost(ModelContext &model, SensitivityParts *parts) : m(model), parts(parts ? parts : &own) {}
    // The coordinator goes with its host, as the window's goes with the window.
    ~NullSensitivityHost() override { delete this->parts->coordinator.data(); }

    QWidget *frmMainWidget() override { return parts->window; }
    SensClass *mSensClass() override { return parts->coordinator; }
    void setSensClass(SensClass *coordinator) override { parts->coordinator = coordinator; }
    // The new coordinator is stored over the old one without deleting it, so any earlier
    // coordinator has to be gone before this call. It keeps working through this host from now on
    // and must not outlive it.
    void makeSensClass() override { parts->coordinator = new SensClass(m, *this, parts->window); }
    QString cmbPersonText() override { return parts->personText; }
    void subCommandNotImplemented(const QString &) override { missing("subCommandNotImplemented"); }   // the window's tools name the command
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override {
        // The hierarchy commands are made over the model alone at the first question and kept for
        // the next ones. They need no parts, so the question is answered in a host without any
        // widgets too.
        if (!mHierarchy) mHierarchy = hierarchyCommands(m);
        return mHierarchy->AnyChildrenAreAlternatives(pNode);
    }
    Engine::ShownComparison shownComparison() override { return Engine::shownComparison(m); }   // the model's record

private:
    ModelContext &m;
    SensitivityParts own;
    SensitivityParts *parts;
    std::unique_ptr<HierarchyCommands> mHierarchy;
};

// With parts, the window's widgets a test holds: the editor windows are
// made over its widget, and the note and information tools are its toolbar's.
class NullDocumentsHost final : public DocumentsHost {
public:
    NullDocumentsHost(ModelContext &model, DocumentsParts *parts, ShowPairwiseTabs showTabs)
        : m(model), p(parts ? *parts : DocumentsParts()), held(parts), showPairwiseTabs(std::move(showTabs)) {}

    QWidget *frmMainWidget() override { return p.window; }   // none: the questions have no owner
    frmRTF *newDocumentWindow() override {
        // The test is on whether parts were given, not on whether they hold a window. With parts
        // that have no window the editor is made without a parent, which then leaves its deletion
        // to the caller.
        if (!held) missing("newDocumentWindow");
        return new frmRTF(&m, p.window);
    }
    QTextEdit *rtTVDoc() override { return p.rtTVDoc; }
    QTextEdit *RichTextBackup() override { return p.RichTextBackup; }
    QFrame *vsRichTextHolder() override { return nullptr; }
    QSplitter *vsElTVTopRight2() override { return nullptr; }
    FlexGrid *flxAlts() override { return nullptr; }
    FlexGrid *flxData() override { return nullptr; }
    FlexGrid *Flex(int) override { return nullptr; }
    FlexGrid *judgmentFlex() override { return nullptr; }
    // Returned by reference from a member, so the caller may keep it as long as the host lives.
    // The member is const and stays as it was default-constructed.
    const Engine::LaidOutCluster &gridCluster() override { return mGridCluster; }   // no grid built
    ToolbarControl *tlbMain() override { return p.tlbMain; }
    DataGridView *mDataGrid() override { return nullptr; }
    QString mDocID() override { return state.get<QString>("mDocID"); }
    void setDocID(const QString &id) override { state.set("mDocID", id); }
    QString mInfoDocLoaded() override { return state.get<QString>("mInfoDocLoaded"); }
    void setInfoDocLoaded(const QString &id) override { state.set("mInfoDocLoaded", id); }
    QTextEdit *mRTF() override { return nullptr; }
    void setNoteYes(bool on) override { state.set("mNoteYes", on); }
    void NoteIcon(bool on) override {
        if (!p.tlbMain) missing("NoteIcon");
        // The condition asks whether showNoteTools() gave an answer at all, not whether the answer
        // is true. An answer of false is still stored as false; with no answer mNoteYes keeps the
        // value it had.
        if (const std::optional<bool> yes = Documents::showNoteTools(*p.tlbMain, on)) state.set("mNoteYes", *yes);
    }
    void setOID(const QString &oid) override { state.set("OID", oid); }
    int currentTab() override { return 0; }
    QString selectedKey() override { return shownKey(m); }
    TreeNode selectedNode() override { return TreeSupport::selectedNode(m); }
    int toolState(const QString &key) override {
        const Tool t = tool(key);
        return t.isNull() ? 0 : t.State();
    }
    // The parameter state hides the member of the same name inside this method. Anything to be
    // held from here would need this->state.
    void setToolState(const QString &key, int state) override {
        if (!p.tlbMain) missing("setToolState");
        if (Tool t = tool(key); !t.isNull()) t.setState(state);
    }
    void setToolVisible(const QString &key, bool on) override {
        if (!p.tlbMain) missing("setToolVisible");
        if (Tool t = tool(key); !t.isNull()) t.setVisible(on);
    }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void subShowPairwiseTabs(const QString &objectID, int tab) override {
        // The tabs are shown by a function the test supplies, so it can record the objective and
        // tab asked for. Without one the call throws, as there is no assessment view to switch.
        if (!showPairwiseTabs) missing("subShowPairwiseTabs");
        showPairwiseTabs(objectID, tab);
    }
    void mnuEditInformation_Click() override { missing("mnuEditInformation_Click"); }
    void Form_Resize() override { missing("Form_Resize"); }
    void mnuFileSave_Click() override { missing("mnuFileSave_Click"); }
    bool mfrmPairIndivLoaded() override { return false; }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    bool mfrmRatIndivLoaded() override { return false; }
    frmRatIndiv *mFrmRatIndiv() override { return nullptr; }
    bool mIeLoadDocument() override { return state.get<bool>("mIeLoadDocument"); }
    bool mWindowSwitchInProgress() override { return state.get<bool>("mWindowSwitchInProgress"); }
    bool mAlreadyinLeaveCell() override { return state.get<bool>("mAlreadyinLeaveCell"); }
    bool mRecordingJudgments() override { return state.get<bool>("mRecordingJudgments"); }
    bool calculating() override { return state.get<bool>("mCalculating"); }
    // Asked of the engine over the model and not of the held flags around it, so it follows a
    // change that other commands make on the same model.
    bool comparingIntensities() override { return Engine::comparingIntensities(m); }
    bool mInFormResize() override { return state.get<bool>("mInFormResize"); }
    void setInFormResize(bool on) override { state.set("mInFormResize", on); }
    bool mPositioningInfoDoc() override { return state.get<bool>("mPositioningInfoDoc"); }
    void setPositioningInfoDoc(bool on) override { state.set("mPositioningInfoDoc", on); }
    // The person's id is passed on by reference, so whatever personName() writes to it reaches the
    // caller too.
    QString fPersonsName(float &pid) override { return Participants::personName(m, pid); }

private:
    // The toolbar's tool of that key, or none (as an absent tool of the window's).
    Tool tool(const QString &key) const {
        if (!p.tlbMain || !p.tlbMain->ToolExists(key)) return Tool();
        return p.tlbMain->Tools(key);
    }
    ModelContext &m;
    const DocumentsParts p;
    const bool held;   // the test holds the window's widgets
    ShowPairwiseTabs showPairwiseTabs;
    HeldState state;
    const Engine::LaidOutCluster mGridCluster;
};

class NullSynthesisHost final : public SynthesisHost {
public:
    explicit NullSynthesisHost(ModelContext &m) : mModel(&m) {}
    // Declared here and defined after NullSynthesisWindowHost, because each class uses the other:
    // this one makes the window's host, and that one makes a synthesis host for its own commands.
    // The definition needs both to be complete.
    std::unique_ptr<SynthesisWindowHost> windowHost() override;

    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    frmSynthesis *mFrmSynthesis() override { return nullptr; }   // no synthesis window is open
    void setFrmSynthesis(frmSynthesis *) override { missing("setFrmSynthesis"); }
    frmSynthesis *newSynthesisWindow() override { missing("newSynthesisWindow"); }
    void setParentFrmMain(frmSynthesis &) override { missing("setParentFrmMain"); }
    QLabel *lblSynMode() override { return nullptr; }
    void lblSynMode_MouseUp() override { missing("lblSynMode_MouseUp"); }
    void subCreatePrioritiesPane() override {}   // a model alone has no priorities pane to build
    void mnuViewMode_Click(int) override { missing("mnuViewMode_Click"); }

private:
    ModelContext *mModel;
};

// The synthesis window's host with no main window: the synthesis is the
// commands' over the model alone and the comparison the model's own; it keeps
// the loaded flag (where the test holds it) and the font sizes the window
// sets. As a model alone has them there is no sensitivity window, data grid,
// cover, caption over the tree, list beside the tree or toolbar to draw; the
// participant box and the print window are the main window's.
class NullSynthesisWindowHost final : public SynthesisWindowHost {
public:
    // The comparison is taken once, when the host is made, and comparison() gives that copy from
    // then on. If the model is to show another participant or comparison, a new host is needed;
    // the data grid's host asks the model anew each time. A state given by the test must outlive
    // this host, which writes to it through a reference.
    NullSynthesisWindowHost(ModelContext &m, SynthesisWindowState *state)
        : mCommands(m, std::make_unique<NullSynthesisHost>(m)), mShown(Engine::shownComparison(m)), s(state ? *state : mOwn) {}
    // With a state from the test the flag lands there and can be read after the window and this
    // host are gone. Without one it goes to mOwn and ends with the host.
    void setSynthesisLoaded(bool loaded) override { s.loaded = loaded; }
    float mSynDetailsFontSize() const override { return s.detailsFontSize; }
    float mSynSummaryFontSize() const override { return s.summaryFontSize; }
    void setSynDetailsFontSize(float size) override { s.detailsFontSize = size; }
    void setSynSummaryFontSize(float size) override { s.summaryFontSize = size; }
    void markSynthesisOfCurrentNode() override {}
    void subSynthesizeThru(int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels) override {
        // The synthesis is run by commands that belong to this host, not by those that opened the
        // window. Both work on the same model, and the results come back through the reference
        // arguments.
        mCommands.subSynthesizeThru(thruLevel, priorities, maxPriority, altNames, infeasible, numAlt, levels);
    }
    void setIdealDistrCaptionOnTreeview() override {}
    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    void subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels) override {
        mCommands.subSynthesizeFrom(synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels);
    }
    const Engine::ShownComparison &comparison() override { return mShown; }
    // A participant's name shown in a box has no neutral value to answer with, so this throws
    // where the redraws below simply do nothing.
    QString personShown() override { missing("personShown"); }
    void subCloseAllSens() override {}
    void refillDataGridIfShown() override {}
    void updatePriorityTxts() override {}
    void showModeOnToolbar(int) override {}
    void pCoverOff() override {}
    frmPrint &printWindow() override { missing("printWindow"); }

private:
    SynthesisCommands mCommands;
    const Engine::ShownComparison mShown;
    // Used when the test gives no state; s refers either to this or to the test's struct, so the
    // methods need not know which.
    SynthesisWindowState mOwn;
    SynthesisWindowState &s;
};

std::unique_ptr<SynthesisWindowHost> NullSynthesisHost::windowHost() {
    // The new window host makes a NullSynthesisHost of its own, which in turn makes a window host
    // just when it is asked for one. The chain therefore ends after one step. The null state means
    // the loaded flag and font sizes are kept in the window host itself.
    return std::make_unique<NullSynthesisWindowHost>(*mModel, nullptr);
}

} // namespace

// This form has neither parts nor commands, so it serves code that just reads and sets flags or
// asks for widgets that may be null. To work with a real grid, dataGridCommands() with parts is
// the way, as it also ties the host to its commands.
std::unique_ptr<DataGridHost> nullDataGridHost(ModelContext &m) { return std::make_unique<NullDataGridHost>(m, nullptr); }
std::unique_ptr<GroupHost> nullGroupHost(ModelContext &m, AssessmentOf assessment) {
    return std::make_unique<NullGroupHost>(m, std::move(assessment));
}
std::unique_ptr<PrintWindowHost> nullPrintWindowHost(ModelContext &m, const PrintParts *parts) {
    return std::make_unique<NullPrintWindowHost>(m, parts);
}
std::unique_ptr<WorkbookHost> nullWorkbookHost(ModelContext &m) { return std::make_unique<NullWorkbookHost>(m); }
std::unique_ptr<SensitivityHost> nullSensitivityHost(ModelContext &m, SensitivityParts *parts) {
    return std::make_unique<NullSensitivityHost>(m, parts);
}
std::unique_ptr<DocumentsHost> nullDocumentsHost(ModelContext &m, DocumentsParts *parts, ShowPairwiseTabs showPairwiseTabs) {
    return std::make_unique<NullDocumentsHost>(m, parts, std::move(showPairwiseTabs));
}
std::unique_ptr<SynthesisHost> nullSynthesisHost(ModelContext &m) { return std::make_unique<NullSynthesisHost>(m); }
std::unique_ptr<SynthesisWindowHost> nullSynthesisWindowHost(ModelContext &m, SynthesisWindowState *state) {
    return std::make_unique<NullSynthesisWindowHost>(m, state);
}

std::unique_ptr<DataGridCommands> dataGridCommands(ModelContext &m, DataGridParts *parts) {
    auto host = std::make_unique<NullDataGridHost>(m, parts);
    // The reference is taken before the host is moved into the commands. Moving the unique_ptr
    // passes on the ownership but leaves the object where it is, so the reference still holds
    // afterwards.
    NullDataGridHost &held = *host;
    auto c = std::make_unique<DataGridCommands>(m, std::move(host));
    // The link back can be set only now that the commands exist. While their constructor runs the
    // host still has a null pointer here, so a call from that constructor that needs ownCommands()
    // would throw.
    held.commands = c.get();
    return c;
}
std::unique_ptr<GroupCommands> groupCommands(ModelContext &m, AssessmentOf assessment) {
    return std::make_unique<GroupCommands>(m, nullGroupHost(m, std::move(assessment)));
}
// Takes no parts. A test that needs a judgment grid or a pairwise view makes the host with
// nullPrintWindowHost(), gives it the parts, and builds the PrintCommands over it in the same way.
std::unique_ptr<PrintCommands> printCommands(ModelContext &m) { return std::make_unique<PrintCommands>(m, nullPrintWindowHost(m)); }
std::unique_ptr<SensitivityCommands> sensitivityCommands(ModelContext &m, SensitivityParts *parts) {
    return std::make_unique<SensitivityCommands>(m, nullSensitivityHost(m, parts));
}
// The model is used by both the commands and their host and must outlive what is returned. The
// parts are copied on the way, so fill them in before this call.
std::unique_ptr<DocumentCommands> documentCommands(ModelContext &m, DocumentsParts *parts, ShowPairwiseTabs showPairwiseTabs) {
    return std::make_unique<DocumentCommands>(m, nullDocumentsHost(m, parts, std::move(showPairwiseTabs)));
}
std::unique_ptr<SynthesisCommands> synthesisCommands(ModelContext &m) {
    return std::make_unique<SynthesisCommands>(m, nullSynthesisHost(m));
}

} // namespace QvTest
