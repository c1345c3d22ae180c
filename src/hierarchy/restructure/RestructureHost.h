// What the restructuring commands ask of the main window whose model they
// change: the recalculation of a cluster for every participant and the status
// line after it, the node numbering, the trash can the replaced nodes go to
// and its tree, the alternatives list's captions, the local/global view, and
// the closing of the open documents and notes before the model is read again.
// A command reaches the host of its window through restructureHost; it only asks.
#pragma once
#include <QString>
#include <memory>

class TreeControl;
class TreeNode;
class frmMain;

class RestructureHost {
public:
    virtual ~RestructureHost() = default;
    virtual void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void GetNextNodeID(int Increment, bool RecetToZero = false) = 0;
    virtual void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) = 0;
    virtual TreeControl *fcnTrashTree() = 0;   // the trash can's tree, made with its window when missing
    virtual void TrashCanIconOn() = 0;
    virtual void subSetAltFlxText() = 0;
    virtual void mnuViewLocalGlobalPriorities_Click(int view) = 0;
    virtual bool subCloseAllInfoDocsAndNotes() = 0;
};

// The host over a main window, made by the factory the main window installs
// as the library loads (mainwindow/hosts/RestructureHostOver.cpp).
std::unique_ptr<RestructureHost> restructureHost(frmMain &window);
using RestructureHostFactory = std::unique_ptr<RestructureHost> (*)(frmMain &window);
void installRestructureHost(RestructureHostFactory factory);   // installing again replaces it
