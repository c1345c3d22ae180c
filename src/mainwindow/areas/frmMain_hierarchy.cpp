// The main window's hierarchy members that the rest of the program names on
// the window, forwarded to the hierarchy's commands
// (hierarchy/HierarchyCommands.h), which the window makes on first use with
// its model and a host over itself.
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/HierarchyHost.h"
#include "mainwindow/hosts/HierarchyHostOver.h"
#include "mainwindow/frmMain.h"
#include "platform/tree/TreeControl.h"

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
