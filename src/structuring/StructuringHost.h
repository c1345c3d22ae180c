// What the structuring panes ask of the main window they are drawn on: the
// drag's copy flag, the status line, the recalculation of a cluster for every
// participant, the trash can a deleted objective goes to, the alternatives
// list's row offset, and the few controls and windows beside the panes that
// they update. The window's StructuringPanes holds one, made with the panes
// (structuringHost); the panes only ask.
#pragma once
#include <QPointer>
#include <QString>
#include <memory>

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

// The host over a main window (mainwindow/frmMain_panes.cpp).
std::unique_ptr<StructuringHost> structuringHost(frmMain &window);
