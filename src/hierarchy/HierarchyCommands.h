// The hierarchy's commands of the main window: the Debug menu's walks of the
// tree, and the edits of the tree the window's menus, keys and mouse start.
// The main window makes one with its model and a host over itself
// (HierarchyHost.h), holds it by pointer and forwards the members the rest
// of the program names on the window; the commands reach the model through
// the ModelContext and the window only through the host.
#pragma once
#include <QString>
#include <memory>
#include <vector>

class HierarchyHost;
class ModelContext;
class TreeControl;
class TreeNode;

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

private:
    ModelContext &m;
    std::unique_ptr<HierarchyHost> mHost;
    HierarchyHost &w;
    // The tree the commands work on (hierarchy/TreeViews.h names it).
    TreeControl *&mtv;
    QString mRefusedLabelText;   // a name refused for its length, offered again in the reopened edit
};
