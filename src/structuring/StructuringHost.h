// What the structuring panes ask of the main window they are drawn on: the
// drag's copy flag, the status line, the recalculation of a cluster for every
// participant, the trash can a deleted objective goes to, the alternatives
// list's row offset, and the few controls and windows beside the panes that
// they update. The window's StructuringPanes holds one, made with the panes
// (StructuringWindowHost::structuringHost); the panes only ask. What the
// panes' operations ask of any main window they are given is the
// StructuringWindowHost below.
#pragma once
#include <QPointer>
#include <QString>
#include <memory>

class FlexGrid;
class ModelContext;
class QLabel;
class QWidget;
class TreeNode;
class frmMain;
class frmPrint;
class frmTC;

class StructuringHost {
public:
    virtual ~StructuringHost() = default;
    virtual bool mDragCopy() const = 0;   // a drop copies rather than moves
    virtual void setDragCopy(bool value) = 0;   // sets mDragCopy: a drop copies rather than moves
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) = 0;
    virtual int fcnAltsListRowOffset() const = 0;   // row r of the alternatives list stands for active alternative r + offset
    virtual void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) = 0;
    virtual QPointer<frmTC> mFrmTC() const = 0;   // the trash can, made on first use
    virtual QPointer<frmPrint> mfrmPrint() const = 0;   // this window's own print window
    virtual QLabel *lblTreeviewLeftHeader() const = 0;   // caption above the tree
    virtual QWidget *vsElTvRightPCs() const = 0;   // all pros and cons
};

// What the panes' operations ask of the main window they are given (each
// method names the window): its model and widget, the shared parts beside
// the panes (the alternatives list, the grid of all pros and cons, the pane
// holders, the tree and the "Please wait..." cover), the revert copy a
// restructuring takes first, and whether a tree drag begun by hand is under
// way in any session. One host serves every main window; the main window
// installs it when the program starts (mainwindow/hosts/StructuringHostOver.cpp).
// Each method is named after the window member or function it reaches.
class StructuringWindowHost {
public:
    virtual ~StructuringWindowHost() = default;

    // ---- the window held by reference ----
    virtual std::unique_ptr<StructuringHost> structuringHost(frmMain &w) = 0;   // the host the panes of w hold, made with them
    virtual ModelContext *modelOf(frmMain *window) = 0;
    virtual QWidget *widgetOf(frmMain *window) = 0;

    // ---- controls beside the panes (null when not there) ----
    virtual FlexGrid *flxAlts(frmMain &w) = 0;   // alternatives or children beside the tree
    virtual FlexGrid *PCs(frmMain &w) = 0;   // the grid of all pros and cons
    virtual QWidget *vsElAltProConHolder(frmMain &w) = 0;   // pros/cons pane of one alternative
    virtual QWidget *vsElClusterHolder(frmMain &w) = 0;   // cluster (affinity diagram) pane

    // ---- window state and procedures ----
    virtual bool mPreviewingOn(const frmMain &w) = 0;   // a preview of the facilitator window or the reports is built or shown
    virtual bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what = QString()) = 0;
    virtual void pCoverOn(frmMain &w, bool turnOn, bool hideText = false, const QString &text = QString()) = 0;
    virtual void subTVrefresh(frmMain &w) = 0;
    virtual void subViewTreeviewPane(frmMain &w) = 0;
    virtual void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) = 0;
    virtual void updatePriorityTxts(frmMain &w) = 0;   // for the tree's selected node

    // ---- the process ----
    virtual bool treeDragStarted() const = 0;   // a tree drag begun by hand is under way in any session and tree
    virtual void setTreeDragStarted(bool value) = 0;
};

// The host the main window installed; installing again replaces it.
StructuringWindowHost &structuringWindowHost();
void installStructuringWindowHost(StructuringWindowHost &host);
