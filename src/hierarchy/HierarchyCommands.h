// The hierarchy's commands of the main window: the Debug menu's walks of the
// tree, and the edits of the tree the window's menus, keys and mouse start.
// The main window makes one with its model and a host over itself
// (HierarchyHost.h), holds it by pointer and forwards the members the rest
// of the program names on the window; the commands reach the model through
// the ModelContext and the window only through the host.
#pragma once
#include "model/records.h"

#include <QString>
#include <memory>
#include <vector>

class HierarchyHost;
class TreeFollower;
class ModelContext;
class TreeControl;
class TreeNode;
class cNodes;
class cInfoDocuments;
struct QVnode;
class QWidget;

class HierarchyCommands {
public:
    HierarchyCommands(ModelContext &model, std::unique_ptr<HierarchyHost> host);
    ~HierarchyCommands();
    HierarchyCommands(const HierarchyCommands &) = delete;
    HierarchyCommands &operator=(const HierarchyCommands &) = delete;

    ModelContext &model() { return m; }
    HierarchyHost &host() { return w; }

    // ---- HierarchyCommands_diagnostics.cpp ----
    void mnuTestTraversePostOrder_Click();
    void mnuTestTraverseByLevel_Click();
    void mnuTest_Click();
    void subTestListByLevel();
    void subTestBuildSampleTree();

    // ---- HierarchyCommands_labeledit.cpp ----
    void TV_BeforeLabelEdit(int Index, bool &Cancel);
    void TV_AfterLabelEdit(int Index, bool &Cancel, QString &NewString);
    void TV_KeyDown(int Index, int KeyCode, int Shift);
    void TV_KeyUp(int Index, int KeyCode, int Shift);
    void TV_LostFocus(int Index);

    // ---- HierarchyCommands_moveplex.cpp ----
    // 1 move as child, 2 move as next sibling, 3 copy as child, 4 copy the
    // descendants as children (the window's MoveCopyOperation).
    enum MoveCopyOperation { MoveAsChild = 1, MoveAsNextSibling = 2, CopyAsChild = 3, CopyDescendants = 4 };
    void QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation);
    void subMoveCopyByDragFlags(const TreeNode &fromNode, const TreeNode &toNode);
    void subRebuildPlexFromTrash(const TreeNode &trashRoot, const TreeNode &toNode, bool withoutRoot);
    void mnuEditSortClusterByPriority(const TreeNode &cluster);
    void mnuEditSortClusterByName_Click();
    void QVCSortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key);

    // ---- the trash can ----
    // HierarchyCommands_trash.cpp: deleted plexes keep their NIDs; a copy gets
    // new NIDs and copies of every record of its nodes.
    TreeControl *fcnTrashTree();   // the trash can's tree, made with its window when missing
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete);
    // newNodeCreated: the trash node of the copy's root; null when the copy is refused.
    void subCopyPlexToTrashcan(const TreeNode &nodeToCopy, TreeNode &newNodeCreated);
    void TrashCanIconOn();
    void TrashCanIconOff();
    void mnuEditPlexToTrashCan_Click();
    void mnuEditEmptyTrash_Click();
    void mnuEditDeleteNode_Click();
    void QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName);

    // ---- captions ----
    // HierarchyCommands_captions.cpp: the tree's captions, images and refresh.
    void subTVrefresh();
    void mnuViewLocalGlobalPriorities_Click(int view);
    void mnuViewPriorityFills_Click();
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void subSetTreeImageList(bool large);    // imlLarge (32 px) or imlSmall (16 px)
    bool mTreeImagesLarge = false;           // the tree shows imlLarge
    bool mTVRefreshing = false;              // a refresh is running
    int mTVActiveShown = -1;                 // the active alternatives the last refresh drew by; -1 before one

    // ---- tree commands ----
    // HierarchyCommands_treecommands.cpp: how the tree is shown, the panes
    // and windows beside it, and the walks of the selection.
    void subRedraw();
    void mnuViewRedraw_Click();
    void mnuChkRedraw_Click();
    void mnuViewExpandAll_Click();
    void mnuViewContractAll_Click();
    void mnuViewThruLevel_Click(int level);
    void subViewTreeviewPane();
    void mnuViewDataHierarchy_Click();
    void mnuViewTrashCan_Click();
    void mnuOptions_Click();
    void subShowTreeviewPopup();
    void subTreeviewDragDropChoice(int answer);   // 1 copy, 2 move, 3 move below, 4 descendants, 5 cancel
    void subCopyTv(TreeControl *source, TreeControl *target);
    bool mnuNextUnassessed_Click(bool quiet = false);   // true when a node was selected
    void mnuEditFind_Click();
    QString mLastTreeFindText;

    // ---- the tree's mouse ----
    // HierarchyCommands_treemouse.cpp: Index 1 is TV1, 2 the tree beside the
    // data grid; the handlers work on mtv.
    void TV_NodeClick(int Index, const TreeNode &Node);
    void TV_MouseDown(int Index, int Button, int Shift, int x, int y);
    void TV_MouseMove(int Index, int Button, int Shift, int x, int y);
    void TV_MouseUp(int Index, int Button, int Shift, int x, int y);
    void subConnectTreeEvents();             // the trees' events to these commands

    // ---- the priority list beside the tree (HierarchyCommands_prioritylist.cpp) ----
    void updatePriorityTxts(const TreeNode &N);
    void updatePriorityTxts();   // for the tree's selected node
    void setIdealDistrCaptionOnTreeview();
    void mnuViewAltsOrChildren_Click();
    void mnuViewMode_Click(int mode);

    // ---- adding nodes (HierarchyCommands_addnodes.cpp) ----
    // Every structural change takes its revert copy first; the model's edits
    // of the hierarchy note the change themselves, only when they change it.
    bool fcnRevertCopyFirst(const QString &description, const QString &what = QString());
    // A node name that the NodeName column cannot hold is refused with a message, wherever it enters.
    bool fcnNodeNameFits(const QString &name);
    int fcnNodeNameMaxLength() const;
    void GetNextNodeID(int Increment, bool RecetToZero = false);
    void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded);
    // EditSupport::addChild: who names the caller in the log line of a repaired counter.
    TreeNode addChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, const char *who);
    void subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded);
    void setLpriorityOfChildrenToZero(const TreeNode &NodY);
    void QVCSetNodeText(const QString &NID, const QString &newText);
    static QString fcnOrdinalName(int childrenBefore);   // "1st", "2nd", "3rd", "4th", ...
    void mnuEditInsertChild_Click();
    void mnuEditInsertSibling_Click();
    void mnuEditItem_Click();
    void mnuEditPasteChildrenFromClipboard_Click();
    // EditSupport::takeBackEntryRows and keepEntryRows: the other participants'
    // rows an insert changed, put back or forgotten once the new name is typed.
    void takeBackEntryRows(const QString &nid);
    void keepEntryRows(const QString &nid);

    // ---- global and active alternatives (HierarchyCommands_alternatives.cpp) ----
    // The tree and the list follow the new alternative once the command is
    // done, whatever refreshAfter says (the callers' word from before).
    void subAddAltGlobalDontMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter);
    void subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter);
    void mnuEditAltName_Click(const QString &WhereToEdit);   // "" the list's row, "Data Grid" the grid's row
    void QVCSetAlternativeText(const QString &AID, const QString &newText);   // throws for an unknown AID
    void subActiveAlternativeDelete(const QString &AltNID);
    bool AnyChildrenAreAlternatives(const TreeNode &pNode);
    void mnuEditInsertAlt_Click();
    void mnuEditAlternativeInactivate_Click();
    void mnuEditAlternativeInactivateAll_Click();
    void InactivateAllAlternatives();
    void mnuEditAlternativeX_Click(int Index);   // 1 insert, 2 inactivate, 3 name, 4 inactivate all, 6 children

    // ---- a plex from another session's model (HierarchyCommands_insertplex.cpp) ----
    // Every node gets a new NID, its attributes and note, the participant 0
    // judgments of its cluster among nodes of the plex, and its document.
    // Below the selected node, or in its place (the replaced plex goes to the
    // trash; at the goal every plex below it does and the goal takes the root's
    // name and settings). Both take a revert copy first; a name that the model
    // cannot hold refuses the whole plex before anything changes.
    void QvcInsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                    cInfoDocuments &documents);
    void QvcInsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents);
    // ---- HierarchyCommands_dragdrop.cpp: the drop on the hierarchy tree ----
    // The drag manager raises these on the tree under the pointer; the
    // drop target is the tree's DropHighlight (frmMain.h says what a drop does).
    void TV_DragOver(int Index, QWidget *Source, int x, int y, int State);
    void TV_DragDrop(int Index, QWidget *Source, int x, int y);

private:
    ModelContext &m;
    std::unique_ptr<HierarchyHost> mHost;
    HierarchyHost &w;
    // The tree the commands work on (hierarchy/TreeViews.h names it).
    TreeControl *&mtv;
    // The captions, the priority list and the alternatives' names follow the model (TreeFollower.h).
    std::unique_ptr<TreeFollower> mFollower;
    QString mRefusedLabelText;   // a name refused for its length, offered again in the reopened edit

    // ---- a plex from another session's model: the insert's steps ----
    bool fcnPlexCanBeInserted(const cNodes &plex);
    void subCopyPlexParticipantsRows(const KeyedCollection<QString> &idMap);
    void subCopyPlexDocuments(const cInfoDocuments &documents, const KeyedCollection<QString> &idMap, bool replace);
};
