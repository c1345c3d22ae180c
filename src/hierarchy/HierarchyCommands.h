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
    QString mRefusedLabelText;   // a name refused for its length, offered again in the reopened edit
};
