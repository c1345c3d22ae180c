// The main window's hierarchy members that the rest of the program names on
// the window, forwarded to the hierarchy's commands
// (hierarchy/HierarchyCommands.h), which the window makes on first use with
// its model and a host over itself.
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/HierarchyHostOver.h"

#include "datagrid/DataGridRefresh.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "shell/WindowParts.h"
#include "shell/TabSupport.h"
#include "mainwindow/frmOptions.h"
#include "mainwindow/hosts/OptionsHostOver.h"
#include "platform/QvError.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "structuring/StructuringPanes.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "mainwindow/AltsList.h"
#include "sensitivity/SensitivityCommands.h"
#include "model/ModelFields.h"

#include <QComboBox>
#include <memory>

// Gives the hierarchy's commands and the restructuring commands a way to reach their main window
// without naming frmMain themselves. Calls made on the window go to one HierarchyCommands object,
// made at the first call and kept; it is given a HierarchyHostOver through which it asks the
// window back. The restructuring commands get a second adapter, from a factory registered while
// the program starts. Both adapters hold just a reference to the window, so the window's own
// fields are the single shared state. Several requests loop: from the commands to the host, to a
// support function, and back to the same commands object.
HierarchyCommands &frmMain::hierarchyCommands() {
    if (!mHierarchyCommands) mHierarchyCommands = new HierarchyCommands(model(), hierarchyHost(*this));
    return *mHierarchyCommands;
}

// HierarchyCommands_diagnostics.cpp

// HierarchyCommands_labeledit.cpp

// HierarchyCommands_moveplex.cpp

// ---- the trash can ----
// HierarchyCommands_trash.cpp

// ---- captions ----
// HierarchyCommands_captions.cpp

// ---- tree commands ----
// HierarchyCommands_treecommands.cpp

// ---- the tree's mouse ----
// HierarchyCommands_treemouse.cpp

// HierarchyCommands_prioritylist.cpp

// HierarchyCommands_addnodes.cpp
TreeNode EditSupport::addChild(frmMain &m, const TreeNode &parent, const QString &name, const char *who) { return m.hierarchyCommands().addChild(parent, name, who); }
// Takes the window instead of the commands, so a caller needs no HierarchyCommands of its own; if
// none exists yet, hierarchyCommands() makes it during this call.
void EditSupport::takeBackEntryRows(frmMain &m, const QString &nid) { m.hierarchyCommands().takeBackEntryRows(nid); }
void EditSupport::keepEntryRows(frmMain &m, const QString &nid) { m.hierarchyCommands().keepEntryRows(nid); }

// HierarchyCommands_alternatives.cpp

// HierarchyCommands_insertplex.cpp
// HierarchyCommands_dragdrop.cpp

// The hierarchy's commands ask their main window through this host: each
// entry goes to the window member of its name.
namespace {

// Keeps no copy of anything it reports: getters read the window's field at the moment of the call,
// and a value written by a setter is at once visible to the window's other code. A command that
// needs a flag to stay the same across a call that can change it has to save it first.
class HierarchyHostOver final : public HierarchyHost {
public:
    // Binds a reference, so the window must outlive this host and a host cannot be pointed at
    // another window later.
    explicit HierarchyHostOver(frmMain &window) : f(window) {}

    // mGroup is used directly, with no test and no creation on demand, so the window must have its
    // group commands before this is asked.
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override { f.mGroup->CalculateWRTForAllPlayers(node, forceCalculation); }
    // This comes full circle: EditSupport::keepEntryRows calls hierarchyCommands().keepEntryRows
    // on the same window. The commands' own keepEntryRows must therefore never ask the host for
    // keepEntryRows, or the two would call each other without end. The same holds for
    // takeBackEntryRows below.
    void keepEntryRows(const QString &nid) override { EditSupport::keepEntryRows(f, nid); }
    QLabel *lblTreeviewLeftHeader() const override { return f.lblTreeviewLeftHeader; }
    QListWidget *lst1() const override { return f.lst1; }
    void setLst1(QListWidget *value) override { f.lst1 = value; }
    bool mAddingNewNode() const override { return f.mAddingNewNode; }
    // Handed out as an untyped const pointer, so the hierarchy can compare it or test it for null
    // but cannot call the assessment through it.
    const void *judgmentGridEditor() const override { return f.mAssessment; }
    bool mAllowLabelEdit() const override { return f.mAllowLabelEdit; }
    void setAllowLabelEdit(bool value) override { f.mAllowLabelEdit = value; }
    bool mCaptionStrippedForEdit() const override { return f.mCaptionStrippedForEdit; }
    void setCaptionStrippedForEdit(bool value) override { f.mCaptionStrippedForEdit = value; }
    bool mDragCopy() const override { return f.mDragCopy; }
    void setDragCopy(bool value) override { f.mDragCopy = value; }
    bool mDragCopyWithoutRoot() const override { return f.mDragCopyWithoutRoot; }
    void setDragCopyWithoutRoot(bool value) override { f.mDragCopyWithoutRoot = value; }
    bool mDragMoveBelow() const override { return f.mDragMoveBelow; }
    void setDragMoveBelow(bool value) override { f.mDragMoveBelow = value; }
    QString mNewNodeDefaultName() const override { return f.mNewNodeDefaultName; }
    QString mNodeBeingAdded() const override { return f.mNodeBeingAdded; }
    void setNodeBeingAdded(const QString &value) override { f.mNodeBeingAdded = value; }
    QString nameOf(const QString &nid, const QString &caption) override { return EditSupport::nameOf(f, nid, caption); }
    void setNoTreeDrag(bool value) override { f.mNoTreeDrag = value; }
    float mParentEigenValueBeforeAdd() const override { return f.mParentEigenValueBeforeAdd; }
    void setParentEigenValueBeforeAdd(float value) override { f.mParentEigenValueBeforeAdd = value; }
    void setTreeArrowKeyDown(bool value) override { f.mTreeArrowKeyDown = value; }
    QWidget *promptParent() override { return f.promptParent(); }
    void setFlxDataColFromTreeviewPosition() override { f.assessment()->setFlxDataColFromTreeviewPosition(); }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void setToolVisible(const QString &key, bool visible) override { TreeSupport::setToolVisible(f, key, visible); }
    // gTreeDragStarted belongs to the class frmMain, not to one window: setting it through this
    // host changes it for every main window in the process, unlike mDragCopy and the other drag
    // flags, which are fields of this window.
    void setTreeDragStarted(bool value) override { frmMain::gTreeDragStarted = value; }
    TabStrip *Tab1() const override { return f.Tab1; }
    void takeBackEntryRows(const QString &nid) override { EditSupport::takeBackEntryRows(f, nid); }

    // ---- the trash can ----
    frmTC *mFrmTC() const override { return f.mFrmTC; }
    // Besides storing the pointer, ties the trash can window back to this main window, so that it
    // knows its parent as soon as it is registered. The value is dereferenced, so this setter
    // cannot be used to clear mFrmTC with null.
    void setFrmTC(frmTC *value) override {
        f.mFrmTC = value;
        value->mParentFrmMain = &f;
    }
    void mnuMappingDelete_Click(const QString &columnKey) override { f.mMapping->mnuMappingDelete_Click(columnKey); }
    void pCoverOn(bool turnOn) override { f.pCoverOn(turnOn); }

    // ---- captions ----
    TreeControl *TV1() const override { return f.TV1; }
    TreeControl *TV2() const override { return f.TV2; }
    bool toolExists(const QString &key) override { return TreeSupport::toolExists(f, key); }
    bool mWindowSwitchInProgress() const override { return f.mWindowSwitchInProgress; }
    bool mSettingViewPriorityFills() const override { return f.mSettingViewPriorityFills; }
    void setSettingViewPriorityFills(bool value) override { f.mSettingViewPriorityFills = value; }
    void setDataGridHeadings() override { f.dataGridCommands().setDataGridHeadings(); }
    void subsetflxAltsColWidths() override { f.altsList().subsetflxAltsColWidths(); }
    // Reads the font from the options dialog's list, not from stored settings. With no dialog
    // instance, or one whose list has not been made, the result is a null string, so a caller must
    // accept an empty answer as well as a name.
    QString cmbFontNameText() override {
        frmOptions *o = frmOptions::fcnOpenInstance();
        return o && o->cmbFontName ? o->cmbFontName->currentText() : QString();
    }
    // Returns the size as the text shown in the list, so the caller converts it to a number and
    // has to cope with an empty string for the same reasons as for the font name.
    QString cmbFontSizeText() override {
        frmOptions *o = frmOptions::fcnOpenInstance();
        return o && o->cmbFontSize ? o->cmbFontSize->currentText() : QString();
    }

    // ---- tree commands ----
    ToolbarControl *tlbMain() const override { return f.tlbMain; }
    QWidget *vsELFormContainer() const override { return f.vsELFormContainer; }
    QSplitter *vsELTreeviewTabAll() const override { return f.vsELTreeviewTabAll; }
    QWidget *vsELTVholder() const override { return f.vsELTVholder; }
    QWidget *vsElClusterHolder() const override { return f.vsElClusterHolder; }
    QWidget *vsElAltProConHolder() const override { return f.vsElAltProConHolder; }
    QToolButton *vsElButtonTreeViewPane() const override { return f.vsElButtonTreeViewPane; }
    QToolButton *vsElButtonClusterViewPane() const override { return f.vsElButtonClusterViewPane; }
    QToolButton *vsElButtonProConPane() const override { return f.vsElButtonProConPane; }
    QSplitter *vsElDataTabBottom() const override { return f.vsElDataTabBottom; }
    QWidget *vsElDataBottomLeft() const override { return f.vsElDataBottomLeft; }
    void setTVmode(int value) override { f.mTVmode = value; }
    int mTVWidthRightTab() const override { return f.mTVWidthRightTab; }
    void setTVWidthRightTab(int value) override { f.mTVWidthRightTab = value; }
    void setCalledOptionsFromTab(int value) override { f.mCalledOptionsFromTab = value; }
    void subShowOptions() override { OptionsOver::subShowOptions(f); }
    void setButton(int value) override { f.mButton = value; }

    // ---- the tree's mouse ----
    void frmMainCurrentNodeChanged(const QVariant &node) override { emit f.frmMainCurrentNodeChanged(node); }
    bool gTreeDragStarted() const override { return frmMain::gTreeDragStarted; }
    bool mNoTreeDrag() const override { return f.mNoTreeDrag; }
    int mButton() const override { return f.mButton; }
    bool mTreeArrowKeyDown() const override { return f.mTreeArrowKeyDown; }
    QWidget *vsElTvRightPCs() const override { return f.vsElTvRightPCs; }
    void subReadAndCheckSelectedCompareType() override { f.assessment()->subReadAndCheckSelectedCompareType(); }
    void ShowHideTab(int tab, bool show) override { f.ShowHideTab(tab, show); }
    Engine::ShownComparison shownComparison() override { return f.assessment()->comparison(); }

    // ---- the priority list beside the tree ----
    FlexGrid *flxAlts() const override { return f.flxAlts; }
    QLabel *lblSynMode() const override { return f.lblSynMode; }
    int currentTab() override { return Tabs::currentTab(f); }
    void setToolShown(const QString &key, bool visible, bool enabled) override { TreeSupport::setToolShown(f, key, visible, enabled); }
    void setToolState(const QString &key, int state) override { TreeSupport::setToolState(f, key, state); }
    int toolState(const QString &key) override { return Tabs::toolState(f, key); }
    void subSetAltFlxText() override { f.altsList().subSetAltFlxText(); }
    void subSwitchShowAltsOrChildren() override { f.altsList().subSwitchShowAltsOrChildren(); }
    void subCloseAllSens() override { f.mSensitivity->subCloseAllSens(); }
    void calcTotals(int row) override { f.dataGridCommands().calcTotals(row); }
    void refillIfShown() override { DataGridRefresh::refillIfShown(f); }

    // ---- adding nodes ----
    void setAddingNewNode(bool value) override { f.mAddingNewNode = value; }
    void setNewNodeDefaultName(const QString &value) override { f.mNewNodeDefaultName = value; }
    QString claimNodeID(const char *who) override { return EditSupport::claimNodeID(f, who); }
    void addNodeRecords(const QString &nid, const QString &name, const QString &parent) override { EditSupport::addNodeRecords(f, nid, name, parent); }
    void loadDocument(const QString &objectID) override { f.mDocuments->loadDocument(objectID); }

    // ---- global and active alternatives ----
    FlexGrid *flxData() const override { return f.flxData; }
    // Asked of the AltsList class with the model alone, so the row offset can be had without going
    // through the window's altsList() object.
    int fcnAltsListRowOffset() const override { return AltsList::fcnAltsListRowOffset(f.model()); }
    void mnuDataEditInsertAlternative_Click() override { f.dataGridCommands().mnuDataEditInsertAlternative_Click(); }
    void CheckAcitiveAltsInDataFlex() override { f.dataGridCommands().CheckAcitiveAltsInDataFlex(); }

    // ---- a plex from another session's model ----
    // ---- the drop on the tree (HierarchyCommands_dragdrop.cpp) ----
    bool isMainWindow(QWidget *window) const override { return qobject_cast<frmMain *>(window) != nullptr; }
    // The choice is a static of frmMain, shared by all main windows of the process, so what one
    // window stores during a drop between models can be read through another window's host.
    QString gDragDropBetweenModelsChoice() const override { return frmMain::gDragDropBetweenModelsChoice; }
    void setDragDropBetweenModelsChoice(const QString &value) override { frmMain::gDragDropBetweenModelsChoice = value; }
    // Opens a menu on a different main window's toolbar. The target is checked before anything is
    // touched: a null pointer, a widget that is not a main window, or a window without a toolbar
    // throws InvalidProcedureCall and leaves that window as it was.
    void otherTlbMainPopupMenu(QWidget *otherMainWindow, const QString &key) override {
        auto *other = qobject_cast<frmMain *>(otherMainWindow);
        if (!other || !other->tlbMain) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("no toolbar"));
        // A disabled window takes no input, so it is enabled before being activated; it is not
        // disabled again here.
        other->setEnabled(true);
        other->activateWindow();
        // activateWindow() is a request to the window system that is answered through events.
        // Events are therefore let through before the menu opens, under the other window's model
        // rather than this one's, because the menu belongs to that window.
        Guards::DoEvents(ModelFields::callFromDoEvents(other->model()));
        other->tlbMain->PopupMenu(key);
    }
    void frmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                             const QString &CopyOrReplace) override {
        // The signal leaves from this host's window, whichever trees are passed. Source and
        // Destination are plain pointers, so both trees must exist until the connected slots have
        // run.
        emit f.frmMainTVDragDropFromAnotherSession(Source, Destination, CopyOrReplace);
    }
    // The structuring panes are looked up by model and dereferenced at once, so they must already
    // exist for this window's model when the command is given.
    void subProConToTreeObjective() override { strBas::subProConToTreeObjective(*StructuringPanes::of(f.model())); }

private:
    frmMain &f;
};

} // namespace

// The way to obtain a HierarchyHostOver, whose type stays hidden in this file; callers see
// HierarchyHost. Every call makes a new adapter that the caller owns. As adapters hold no state,
// two over the same window behave alike, and destroying one leaves the window untouched.
std::unique_ptr<HierarchyHost> hierarchyHost(frmMain &window) { return std::make_unique<HierarchyHostOver>(window); }

// The host through which the restructuring commands ask their main window
// (hierarchy/restructure/RestructureHost.h): the trash can is much of what
// they ask.
namespace {
// The restructuring commands' requests go to the main window's members.
class MainWindowRestructureHost final : public RestructureHost {
public:
    // Like the hierarchy's host, keeps just a reference, so the window has to live longer than the
    // restructuring work that uses this object.
    explicit MainWindowRestructureHost(frmMain &w) : w(w) {}
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        w.mGroup->CalculateWRTForAllPlayers(node, forceCalculation);
    }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    // Goes through hierarchyCommands(), so a restructuring command that runs before any hierarchy
    // command causes the window's HierarchyCommands to be made here. Node numbering and the trash
    // can thus stay with one object per window, whichever side asks.
    void GetNextNodeID(int Increment, bool RecetToZero) override { w.hierarchyCommands().GetNextNodeID(Increment, RecetToZero); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { w.hierarchyCommands().subDeleteNodeAndPutInTrash(NodeToDelete); }
    TreeControl *fcnTrashTree() override { return w.hierarchyCommands().fcnTrashTree(); }
    void TrashCanIconOn() override { w.hierarchyCommands().TrashCanIconOn(); }
    void subSetAltFlxText() override { w.altsList().subSetAltFlxText(); }
    void mnuViewLocalGlobalPriorities_Click(int view) override { w.hierarchyCommands().mnuViewLocalGlobalPriorities_Click(view); }
    // The result is passed on and not acted upon here; a restructuring command has to look at it
    // before going on to change nodes.
    bool subCloseAllInfoDocsAndNotes() override { return w.mDocuments->subCloseAllInfoDocsAndNotes(); }
    // Passes the window itself as the parent for prompts, whereas HierarchyHostOver asks the
    // window's promptParent(). The two hosts may therefore name different parents, and a change to
    // one does not reach the other.
    QWidget *promptParent() override { return widgetOf(&w); }
    QTimer *tmrAutoSave() override { return WindowParts::tmrAutoSave(w); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return WindowParts::fcnRevertCopyFirst(w, description, what);
    }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { WindowParts::pCoverOn(w, turnOn, hideText, text); }
    void subFileLoad() override { WindowParts::subFileLoad(w); }
    FlexGrid *flxAlts() override { return WindowParts::flxAlts(w); }
    TreeControl *TV1() override { return WindowParts::TV1(w); }
    TabStrip *Tab1() override { return WindowParts::Tab1(w); }
    QWidget *vsELTVholder() override { return WindowParts::vsELTVholder(w); }
    void subTVrefresh() override { WindowParts::subTVrefresh(w); }
    void updatePriorityTxts() override { WindowParts::updatePriorityTxts(w); }
    void subViewTreeviewPane() override { WindowParts::subViewTreeviewPane(w); }
    void mnuViewAltsAndInfoDocs() override { WindowParts::mnuViewAltsAndInfoDocs(w); }
    Engine::ShownComparison shownComparison() override { return WindowParts::assessment(w)->comparison(); }
    // nodeAdded is an output: it is passed by non-const reference down to the window's function,
    // so the caller supplies a variable and reads the new node from it afterwards.
    void subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) override {
        WindowParts::subAddSibling(w, PeerOfSiblingBeingAdded, Nme, nodeAdded);
    }
    // AName and AID are non-const references handed straight through, so the caller's strings may
    // differ after the call and should be read again rather than assumed unchanged.
    void subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) override {
        WindowParts::subAddAltGlobalAndMakeActive(w, AName, AID, quiet, refreshAfter);
    }
    void setToolVisible(const QString &key, bool visible) override { TreeSupport::setToolVisible(w, key, visible); }

private:
    frmMain &w;
};

// Exists for its constructor: the static object gInstallRestructureHost registers the factory
// during static initialization, so nobody has to call a setup function. Initialization order
// between source files is not fixed, so the constructor should not rely on other files'
// dynamically initialized statics; it creates no window and no host.
struct InstallRestructureHost {
    InstallRestructureHost() {
        // The lambda captures nothing and gets the window as its argument, so one registration
        // serves all main windows, with a new host per call. The return type is written out
        // because otherwise it would be deduced as a pointer to MainWindowRestructureHost instead
        // of to the interface.
        installRestructureHost([](frmMain &window) -> std::unique_ptr<RestructureHost> {
            return std::make_unique<MainWindowRestructureHost>(window);
        });
    }
} gInstallRestructureHost;

} // namespace
