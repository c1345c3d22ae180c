// What the restructuring commands ask of the main window whose model they
// change: the recalculation of a cluster for every participant and the status
// line after it, the node numbering, the trash can the replaced nodes go to
// and its tree, the alternatives list's captions, the local/global view, the
// closing of the open documents and notes before the model is read again,
// and the window's parts a command works around (its cover, the automatic
// save's timer, the tree and list it redraws, the panes it shows, the revert
// copy it takes first, the model read again after a failure). A command is
// handed the host with the model; the window makes its own through
// restructureHost. The host only answers.
#pragma once
#include "engine/ShownComparison.h"

#include <QString>
#include <memory>

class FlexGrid;
class QTimer;
class QWidget;
class TabStrip;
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

    // ---- the window's parts ----
    virtual QWidget *promptParent() = 0;   // the window: the parent of the questions and the progress window
    virtual QTimer *tmrAutoSave() = 0;   // the automatic save's timer, null for none
    // The saved model and its revert copy before a change (HierarchyCommands::fcnRevertCopyFirst).
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what) = 0;
    virtual void pCoverOn(bool turnOn, bool hideText, const QString &text) = 0;
    virtual void subFileLoad() = 0;   // the model read again from mAppFilename, and shown
    virtual FlexGrid *flxAlts() = 0;   // the alternatives or children beside the tree, null for none
    virtual TreeControl *TV1() = 0;   // the model view's own tree
    virtual TabStrip *Tab1() = 0;   // the main tab strip, null for none
    virtual QWidget *vsELTVholder() = 0;   // the tree pane, null for none
    virtual void subTVrefresh() = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual void subViewTreeviewPane() = 0;
    virtual void mnuViewAltsAndInfoDocs() = 0;
    virtual Engine::ShownComparison shownComparison() = 0;   // how the assessment shows its cluster
    virtual void subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) = 0;
    virtual void subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) = 0;
    virtual void setToolVisible(const QString &key, bool visible) = 0;
};

// The host over a main window, made by the factory the main window installs
// as the library loads (mainwindow/areas/frmMain_hierarchy.cpp).
std::unique_ptr<RestructureHost> restructureHost(frmMain &window);
using RestructureHostFactory = std::unique_ptr<RestructureHost> (*)(frmMain &window);
void installRestructureHost(RestructureHostFactory factory);   // installing again replaces it
