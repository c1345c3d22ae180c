// What the structuring panes ask of the main window they are drawn on: the
// window as the owner of the panes and of their questions, the controls and
// windows beside the panes (the alternatives list, the grid of all pros and
// cons, the pane holders, the caption above the tree, the trash can and the
// print window), the drag's copy flag, the status line, the "Please wait..."
// cover, the revert copy a restructuring takes first, the tree's redraws and
// click, the recalculation of a cluster for every participant, the trash can
// a deleted objective goes to, the alternatives list's row offset, and
// whether a tree drag begun by hand is under way in any session. The panes
// hold one, made with them (over a main window:
// mainwindow/hosts/StructuringHostOver.h); they only ask. Each method is
// named after the window member or function it reaches.
#pragma once
#include <QPointer>
#include <QString>

#include "engine/ShownComparison.h"

class FlexGrid;
class QLabel;
class QWidget;
class TreeNode;
class frmPrint;
class frmTC;

class StructuringHost {
public:
    virtual ~StructuringHost() = default;

    // ---- the window and the controls beside the panes (null when not there) ----
    virtual QWidget *widget() const = 0;   // the main window: the panes' owner and their boxes' window
    virtual FlexGrid *flxAlts() const = 0;   // alternatives or children beside the tree
    virtual FlexGrid *PCs() const = 0;   // the grid of all pros and cons
    virtual QWidget *vsElAltProConHolder() const = 0;   // pros/cons pane of one alternative
    virtual QWidget *vsElClusterHolder() const = 0;   // cluster (affinity diagram) pane
    virtual QWidget *vsElTvRightPCs() const = 0;   // all pros and cons
    virtual QLabel *lblTreeviewLeftHeader() const = 0;   // caption above the tree
    virtual QPointer<frmTC> mFrmTC() const = 0;   // the trash can, made on first use
    virtual QPointer<frmPrint> mfrmPrint() const = 0;   // this window's own print window

    // ---- window state and procedures ----
    virtual bool mDragCopy() const = 0;   // a drop copies rather than moves
    virtual void setDragCopy(bool value) = 0;   // sets mDragCopy: a drop copies rather than moves
    virtual bool mPreviewingOn() const = 0;   // a preview of the facilitator window or the reports is built or shown
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what = QString()) = 0;
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void subTVrefresh() = 0;
    virtual void subViewTreeviewPane() = 0;
    virtual void TV_NodeClick(int Index, const TreeNode &Node) = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) = 0;
    virtual Engine::ShownComparison shownComparison() = 0;   // how the window's assessment shows its cluster: a cluster is recalculated under it
    virtual int fcnAltsListRowOffset() const = 0;   // row r of the alternatives list stands for active alternative r + offset
    virtual void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) = 0;
    // A new last child of parent named name, made as the tree's child creation makes it (EditSupport::addChild).
    virtual TreeNode addChild(const TreeNode &parent, const QString &name, const char *who) = 0;

    // ---- the process ----
    virtual bool treeDragStarted() const = 0;   // a tree drag begun by hand is under way in any session and tree
    virtual void setTreeDragStarted(bool value) = 0;
};
