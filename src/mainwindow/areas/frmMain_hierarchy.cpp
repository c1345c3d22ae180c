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
#include "shell/TabSupport.h"
#include "mainwindow/frmOptions.h"
#include "platform/QvError.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "structuring/StructuringPanes.h"

#include <QComboBox>
#include <memory>

HierarchyCommands &frmMain::hierarchyCommands() {
    if (!mHierarchyCommands) mHierarchyCommands = new HierarchyCommands(*this, hierarchyHost(*this));
    return *mHierarchyCommands;
}

// HierarchyCommands_diagnostics.cpp
void frmMain::mnuTestTraversePostOrder_Click() { hierarchyCommands().mnuTestTraversePostOrder_Click(); }
void frmMain::mnuTestTraverseByLevel_Click() { hierarchyCommands().mnuTestTraverseByLevel_Click(); }
void frmMain::mnuTest_Click() { hierarchyCommands().mnuTest_Click(); }
void frmMain::subTestListByLevel() { hierarchyCommands().subTestListByLevel(); }
void frmMain::subTestBuildSampleTree() { hierarchyCommands().subTestBuildSampleTree(); }

// HierarchyCommands_labeledit.cpp
void frmMain::TV_BeforeLabelEdit(int Index, bool &Cancel) { hierarchyCommands().TV_BeforeLabelEdit(Index, Cancel); }
void frmMain::TV_AfterLabelEdit(int Index, bool &Cancel, QString &NewString) { hierarchyCommands().TV_AfterLabelEdit(Index, Cancel, NewString); }
void frmMain::TV_KeyDown(int Index, int KeyCode, int Shift) { hierarchyCommands().TV_KeyDown(Index, KeyCode, Shift); }
void frmMain::TV_KeyUp(int Index, int KeyCode, int Shift) { hierarchyCommands().TV_KeyUp(Index, KeyCode, Shift); }
void frmMain::TV_LostFocus(int Index) { hierarchyCommands().TV_LostFocus(Index); }

// HierarchyCommands_moveplex.cpp
void frmMain::QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation) { hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(fromNode, toNode, Operation); }
void frmMain::subMoveCopyByDragFlags(const TreeNode &fromNode, const TreeNode &toNode) { hierarchyCommands().subMoveCopyByDragFlags(fromNode, toNode); }
void frmMain::subRebuildPlexFromTrash(const TreeNode &trashRoot, const TreeNode &toNode, bool withoutRoot) { hierarchyCommands().subRebuildPlexFromTrash(trashRoot, toNode, withoutRoot); }
void frmMain::mnuEditSortClusterByPriority(const TreeNode &cluster) { hierarchyCommands().mnuEditSortClusterByPriority(cluster); }
void frmMain::mnuEditSortClusterByName_Click() { hierarchyCommands().mnuEditSortClusterByName_Click(); }
void frmMain::QVCSortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key) { hierarchyCommands().QVCSortAndRearrangeItems(p, Key); }

// ---- the trash can ----
// HierarchyCommands_trash.cpp
TreeControl *frmMain::fcnTrashTree() { return hierarchyCommands().fcnTrashTree(); }
void frmMain::subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) { hierarchyCommands().subDeleteNodeAndPutInTrash(NodeToDelete); }
void frmMain::subCopyPlexToTrashcan(const TreeNode &nodeToCopy, TreeNode &newNodeCreated) { hierarchyCommands().subCopyPlexToTrashcan(nodeToCopy, newNodeCreated); }
void frmMain::TrashCanIconOn() { hierarchyCommands().TrashCanIconOn(); }
void frmMain::TrashCanIconOff() { hierarchyCommands().TrashCanIconOff(); }
void frmMain::mnuEditPlexToTrashCan_Click() { hierarchyCommands().mnuEditPlexToTrashCan_Click(); }
void frmMain::mnuEditEmptyTrash_Click() { hierarchyCommands().mnuEditEmptyTrash_Click(); }
void frmMain::mnuEditDeleteNode_Click() { hierarchyCommands().mnuEditDeleteNode_Click(); }
void frmMain::QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) { hierarchyCommands().QVCDeleteNode(NID, ParentNID, NodeName); }

// ---- captions ----
// HierarchyCommands_captions.cpp
void frmMain::subTVrefresh() { hierarchyCommands().subTVrefresh(); }
void frmMain::mnuViewLocalGlobalPriorities_Click(int view) { hierarchyCommands().mnuViewLocalGlobalPriorities_Click(view); }
void frmMain::mnuViewPriorityFills_Click() { hierarchyCommands().mnuViewPriorityFills_Click(); }
void frmMain::cmbFontName_Click() { hierarchyCommands().cmbFontName_Click(); }
void frmMain::cmbFontSize_Click() { hierarchyCommands().cmbFontSize_Click(); }

// ---- tree commands ----
// HierarchyCommands_treecommands.cpp
void frmMain::subRedraw() { hierarchyCommands().subRedraw(); }
void frmMain::mnuViewRedraw_Click() { hierarchyCommands().mnuViewRedraw_Click(); }
void frmMain::mnuChkRedraw_Click() { hierarchyCommands().mnuChkRedraw_Click(); }
void frmMain::mnuViewExpandAll_Click() { hierarchyCommands().mnuViewExpandAll_Click(); }
void frmMain::mnuViewContractAll_Click() { hierarchyCommands().mnuViewContractAll_Click(); }
void frmMain::mnuViewThruLevel_Click(int level) { hierarchyCommands().mnuViewThruLevel_Click(level); }
void frmMain::subViewTreeviewPane() { hierarchyCommands().subViewTreeviewPane(); }
void frmMain::mnuViewDataHierarchy_Click() { hierarchyCommands().mnuViewDataHierarchy_Click(); }
void frmMain::mnuViewTrashCan_Click() { hierarchyCommands().mnuViewTrashCan_Click(); }
void frmMain::mnuOptions_Click() { hierarchyCommands().mnuOptions_Click(); }
void frmMain::subShowTreeviewPopup() { hierarchyCommands().subShowTreeviewPopup(); }
void frmMain::subTreeviewDragDropChoice(int answer) { hierarchyCommands().subTreeviewDragDropChoice(answer); }
void frmMain::subCopyTv(TreeControl *source, TreeControl *target) { hierarchyCommands().subCopyTv(source, target); }
bool frmMain::mnuNextUnassessed_Click(bool quiet) { return hierarchyCommands().mnuNextUnassessed_Click(quiet); }
void frmMain::mnuEditFind_Click() { hierarchyCommands().mnuEditFind_Click(); }

// ---- the tree's mouse ----
// HierarchyCommands_treemouse.cpp
void frmMain::TV_NodeClick(int Index, const TreeNode &Node) { hierarchyCommands().TV_NodeClick(Index, Node); }
void frmMain::TV_MouseDown(int Index, int Button, int Shift, int x, int y) { hierarchyCommands().TV_MouseDown(Index, Button, Shift, x, y); }
void frmMain::TV_MouseMove(int Index, int Button, int Shift, int x, int y) { hierarchyCommands().TV_MouseMove(Index, Button, Shift, x, y); }
void frmMain::subConnectTreeEvents() { hierarchyCommands().subConnectTreeEvents(); }

// HierarchyCommands_prioritylist.cpp
void frmMain::updatePriorityTxts(const TreeNode &node) { hierarchyCommands().updatePriorityTxts(node); }
void frmMain::updatePriorityTxts() { hierarchyCommands().updatePriorityTxts(); }
void frmMain::setIdealDistrCaptionOnTreeview() { hierarchyCommands().setIdealDistrCaptionOnTreeview(); }
void frmMain::mnuViewAltsOrChildren_Click() { hierarchyCommands().mnuViewAltsOrChildren_Click(); }
void frmMain::mnuViewMode_Click(int mode) { hierarchyCommands().mnuViewMode_Click(mode); }

// HierarchyCommands_addnodes.cpp
bool frmMain::fcnRevertCopyFirst(const QString &description, const QString &what) { return hierarchyCommands().fcnRevertCopyFirst(description, what); }
void frmMain::subMarkStructureChanged() { hierarchyCommands().subMarkStructureChanged(); }
void frmMain::GetNextNodeID(int Increment, bool RecetToZero) { hierarchyCommands().GetNextNodeID(Increment, RecetToZero); }
void frmMain::subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) { hierarchyCommands().subAddChild(ParentOfChildToAdd, Nme, nodeAdded); }
void frmMain::subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) { hierarchyCommands().subAddSibling(PeerOfSiblingBeingAdded, Nme, nodeAdded); }
void frmMain::QVCSetNodeText(const QString &NID, const QString &newText) { hierarchyCommands().QVCSetNodeText(NID, newText); }
QString frmMain::fcnOrdinalName(int childrenBefore) { return HierarchyCommands::fcnOrdinalName(childrenBefore); }
void frmMain::mnuEditInsertChild_Click() { hierarchyCommands().mnuEditInsertChild_Click(); }
void frmMain::mnuEditInsertSibling_Click() { hierarchyCommands().mnuEditInsertSibling_Click(); }
void frmMain::mnuEditItem_Click() { hierarchyCommands().mnuEditItem_Click(); }
void frmMain::mnuEditPasteChildrenFromClipboard_Click() { hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click(); }
TreeNode EditSupport::addChild(frmMain &m, const TreeNode &parent, const QString &name, const char *who) { return m.hierarchyCommands().addChild(parent, name, who); }
void EditSupport::takeBackEntryRows(frmMain &m, const QString &nid) { m.hierarchyCommands().takeBackEntryRows(nid); }
void EditSupport::keepEntryRows(frmMain &m, const QString &nid) { m.hierarchyCommands().keepEntryRows(nid); }

// HierarchyCommands_alternatives.cpp
void frmMain::subAddAltGlobalDontMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) { hierarchyCommands().subAddAltGlobalDontMakeActive(AName, AID, quiet, refreshAfter); }
void frmMain::subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) { hierarchyCommands().subAddAltGlobalAndMakeActive(AName, AID, quiet, refreshAfter); }
void frmMain::mnuEditAltName_Click(const QString &WhereToEdit) { hierarchyCommands().mnuEditAltName_Click(WhereToEdit); }
void frmMain::QVCSetAlternativeText(const QString &AID, const QString &newText) { hierarchyCommands().QVCSetAlternativeText(AID, newText); }
void frmMain::subActiveAlternativeDelete(const QString &AltNID) { hierarchyCommands().subActiveAlternativeDelete(AltNID); }
bool frmMain::AnyChildrenAreAlternatives(const TreeNode &pNode) { return hierarchyCommands().AnyChildrenAreAlternatives(pNode); }
void frmMain::mnuEditInsertAlt_Click() { hierarchyCommands().mnuEditInsertAlt_Click(); }
void frmMain::mnuEditAlternativeInactivate_Click() { hierarchyCommands().mnuEditAlternativeInactivate_Click(); }
void frmMain::mnuEditAlternativeInactivateAll_Click() { hierarchyCommands().mnuEditAlternativeInactivateAll_Click(); }
void frmMain::InactivateAllAlternatives() { hierarchyCommands().InactivateAllAlternatives(); }
void frmMain::mnuEditAlternativeX_Click(int Index) { hierarchyCommands().mnuEditAlternativeX_Click(Index); }

// HierarchyCommands_insertplex.cpp
void frmMain::QvcInsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities, cInfoDocuments &documents) { hierarchyCommands().QvcInsertCollectionOfNodesBelowCurrentNode(plex, judgments, altPriorities, documents); }
void frmMain::QvcInsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities, cInfoDocuments &documents) { hierarchyCommands().QvcInsertCollectionOfNodesAtCurrentNode(plex, judgments, altPriorities, documents); }
// HierarchyCommands_dragdrop.cpp
void frmMain::TV_DragOver(int Index, QWidget *Source, int x, int y, int State) { hierarchyCommands().TV_DragOver(Index, Source, x, y, State); }
void frmMain::TV_DragDrop(int Index, QWidget *Source, int x, int y) { hierarchyCommands().TV_DragDrop(Index, Source, x, y); }

// The hierarchy's commands ask their main window through this host: each
// entry goes to the window member of its name.
namespace {

class HierarchyHostOver final : public HierarchyHost {
public:
    explicit HierarchyHostOver(frmMain &window) : f(window) {}

    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override { f.CalculateWRTForAllPlayers(node, forceCalculation); }
    void keepEntryRows(const QString &nid) override { EditSupport::keepEntryRows(f, nid); }
    QLabel *lblTreeviewLeftHeader() const override { return f.lblTreeviewLeftHeader; }
    QListWidget *lst1() const override { return f.lst1; }
    void setLst1(QListWidget *value) override { f.lst1 = value; }
    bool mAddingNewNode() const override { return f.mAddingNewNode; }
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
    void setFlxDataColFromTreeviewPosition() override { f.setFlxDataColFromTreeviewPosition(); }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void setToolVisible(const QString &key, bool visible) override { TreeSupport::setToolVisible(f, key, visible); }
    void setTreeDragStarted(bool value) override { frmMain::gTreeDragStarted = value; }
    TabStrip *Tab1() const override { return f.Tab1; }
    void takeBackEntryRows(const QString &nid) override { EditSupport::takeBackEntryRows(f, nid); }

    // ---- the trash can ----
    frmTC *mFrmTC() const override { return f.mFrmTC; }
    void setFrmTC(frmTC *value) override {
        f.mFrmTC = value;
        value->mParentFrmMain = &f;
    }
    void mnuMappingDelete_Click(const QString &columnKey) override { f.mnuMappingDelete_Click(columnKey); }
    void pCoverOn(bool turnOn) override { f.pCoverOn(turnOn); }

    // ---- captions ----
    TreeControl *TV1() const override { return f.TV1; }
    TreeControl *TV2() const override { return f.TV2; }
    bool toolExists(const QString &key) override { return TreeSupport::toolExists(f, key); }
    bool mWindowSwitchInProgress() const override { return f.mWindowSwitchInProgress; }
    bool mSettingViewPriorityFills() const override { return f.mSettingViewPriorityFills; }
    void setSettingViewPriorityFills(bool value) override { f.mSettingViewPriorityFills = value; }
    void setDataGridHeadings() override { f.setDataGridHeadings(); }
    void subsetflxAltsColWidths() override { f.subsetflxAltsColWidths(); }
    QString cmbFontNameText() override {
        frmOptions *o = frmOptions::fcnOpenInstance();
        return o && o->cmbFontName ? o->cmbFontName->currentText() : QString();
    }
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
    void subShowOptions() override { frmOptions::subShowOptions(&f); }
    void setButton(int value) override { f.mButton = value; }

    // ---- the tree's mouse ----
    void frmMainCurrentNodeChanged(const QVariant &node) override { emit f.frmMainCurrentNodeChanged(node); }
    bool gTreeDragStarted() const override { return frmMain::gTreeDragStarted; }
    bool mNoTreeDrag() const override { return f.mNoTreeDrag; }
    int mButton() const override { return f.mButton; }
    bool mTreeArrowKeyDown() const override { return f.mTreeArrowKeyDown; }
    QWidget *vsElTvRightPCs() const override { return f.vsElTvRightPCs; }
    void subReadAndCheckSelectedCompareType() override { f.subReadAndCheckSelectedCompareType(); }
    void ShowHideTab(int tab, bool show) override { f.ShowHideTab(tab, show); }

    // ---- the priority list beside the tree ----
    FlexGrid *flxAlts() const override { return f.flxAlts; }
    QLabel *lblSynMode() const override { return f.lblSynMode; }
    int currentTab() override { return Tabs::currentTab(f); }
    void setToolShown(const QString &key, bool visible, bool enabled) override { TreeSupport::setToolShown(f, key, visible, enabled); }
    void setToolState(const QString &key, int state) override { TreeSupport::setToolState(f, key, state); }
    int toolState(const QString &key) override { return Tabs::toolState(f, key); }
    void subSetAltFlxText() override { f.subSetAltFlxText(); }
    void subSwitchShowAltsOrChildren() override { f.subSwitchShowAltsOrChildren(); }
    void subCloseAllSens() override { f.subCloseAllSens(); }
    void calcTotals(int row) override { f.calcTotals(row); }
    void refillIfShown() override { DataGridRefresh::refillIfShown(f); }

    // ---- adding nodes ----
    void setAddingNewNode(bool value) override { f.mAddingNewNode = value; }
    void setNewNodeDefaultName(const QString &value) override { f.mNewNodeDefaultName = value; }
    QString claimNodeID(const char *who) override { return EditSupport::claimNodeID(f, who); }
    void addNodeRecords(const QString &nid, const QString &name, const QString &parent) override { EditSupport::addNodeRecords(f, nid, name, parent); }
    void recordParents() override { EditSupport::recordParents(f); }
    void loadDocument(const QString &objectID) override { f.loadDocument(objectID); }

    // ---- global and active alternatives ----
    FlexGrid *flxData() const override { return f.flxData; }
    int fcnAltsListRowOffset() const override { return f.fcnAltsListRowOffset(); }
    void mnuDataEditInsertAlternative_Click() override { f.mnuDataEditInsertAlternative_Click(); }
    void CheckAcitiveAltsInDataFlex() override { f.CheckAcitiveAltsInDataFlex(); }

    // ---- a plex from another session's model ----
    // ---- the drop on the tree (HierarchyCommands_dragdrop.cpp) ----
    bool isMainWindow(QWidget *window) const override { return qobject_cast<frmMain *>(window) != nullptr; }
    QString gDragDropBetweenModelsChoice() const override { return frmMain::gDragDropBetweenModelsChoice; }
    void setDragDropBetweenModelsChoice(const QString &value) override { frmMain::gDragDropBetweenModelsChoice = value; }
    void otherTlbMainPopupMenu(QWidget *otherMainWindow, const QString &key) override {
        auto *other = qobject_cast<frmMain *>(otherMainWindow);
        if (!other || !other->tlbMain) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("no toolbar"));
        other->setEnabled(true);
        other->activateWindow();
        Guards::DoEvents(other->mCallFromDoEvents);
        other->tlbMain->PopupMenu(key);
    }
    void frmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                             const QString &CopyOrReplace) override {
        emit f.frmMainTVDragDropFromAnotherSession(Source, Destination, CopyOrReplace);
    }
    void subProConToTreeObjective() override { strBas::subProConToTreeObjective(f); }

private:
    frmMain &f;
};

} // namespace

std::unique_ptr<HierarchyHost> hierarchyHost(frmMain &window) { return std::make_unique<HierarchyHostOver>(window); }

// The host through which the restructuring commands ask their main window
// (hierarchy/restructure/RestructureHost.h): the trash can is much of what
// they ask.
namespace {
// The restructuring commands' requests go to the main window's members.
class MainWindowRestructureHost final : public RestructureHost {
public:
    explicit MainWindowRestructureHost(frmMain &w) : w(w) {}
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        w.CalculateWRTForAllPlayers(node, forceCalculation);
    }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    void GetNextNodeID(int Increment, bool RecetToZero) override { w.GetNextNodeID(Increment, RecetToZero); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { w.subDeleteNodeAndPutInTrash(NodeToDelete); }
    TreeControl *fcnTrashTree() override { return w.fcnTrashTree(); }
    void TrashCanIconOn() override { w.TrashCanIconOn(); }
    void subSetAltFlxText() override { w.subSetAltFlxText(); }
    void mnuViewLocalGlobalPriorities_Click(int view) override { w.mnuViewLocalGlobalPriorities_Click(view); }
    bool subCloseAllInfoDocsAndNotes() override { return w.subCloseAllInfoDocsAndNotes(); }

private:
    frmMain &w;
};

struct InstallRestructureHost {
    InstallRestructureHost() {
        installRestructureHost([](frmMain &window) -> std::unique_ptr<RestructureHost> {
            return std::make_unique<MainWindowRestructureHost>(window);
        });
    }
} gInstallRestructureHost;

} // namespace
