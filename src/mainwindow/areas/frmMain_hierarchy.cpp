// The main window's hierarchy members that the rest of the program names on
// the window, forwarded to the hierarchy's commands
// (hierarchy/HierarchyCommands.h), which the window makes on first use with
// its model and a host over itself.
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "mainwindow/hosts/HierarchyHostOver.h"
#include "mainwindow/frmMain.h"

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

// HierarchyCommands_dragdrop.cpp
void frmMain::TV_DragOver(int Index, QWidget *Source, int x, int y, int State) { hierarchyCommands().TV_DragOver(Index, Source, x, y, State); }
void frmMain::TV_DragDrop(int Index, QWidget *Source, int x, int y) { hierarchyCommands().TV_DragDrop(Index, Source, x, y); }
