// What the hierarchy's commands ask of the main window they run in: its
// controls, the parent of its questions and the window's commands beside the
// tree. Each function is named after the window member it reaches, so a grep
// for the member finds its callers; none hands out a window field to change.
// The window's HierarchyCommands holds one, made with the commands
// (hierarchyHost); the commands only ask.
#pragma once
#include "common/Guards.h"
#include "engine/ShownComparison.h"
#include <QString>

class FlexGrid;
class QLabel;
class QListWidget;
class QSplitter;
class QToolButton;
class QVariant;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class frmTC;

class HierarchyHost {
public:
    virtual ~HierarchyHost() = default;
    virtual void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) = 0;
    virtual void keepEntryRows(const QString &nid) = 0;   // EditSupport::keepEntryRows on the window
    virtual QLabel *lblTreeviewLeftHeader() const = 0;   // caption above the tree
    virtual QListWidget *lst1() const = 0;   // hidden list of the level listing, null until made
    virtual void setLst1(QListWidget *value) = 0;   // sets lst1; the window owns it
    virtual bool mAddingNewNode() const = 0;   // a node is being entered: the refresh leaves the tree shown
    virtual bool mAllowLabelEdit() const = 0;   // label editing is allowed only while this is set
    virtual void setAllowLabelEdit(bool value) = 0;   // sets mAllowLabelEdit
    virtual bool mCaptionStrippedForEdit() const = 0;   // mnuEditItem_Click took the priority groups off the caption
    virtual void setCaptionStrippedForEdit(bool value) = 0;   // sets mCaptionStrippedForEdit
    virtual bool mDragCopy() const = 0;
    virtual void setDragCopy(bool value) = 0;   // sets mDragCopy
    virtual bool mDragCopyWithoutRoot() const = 0;
    virtual void setDragCopyWithoutRoot(bool value) = 0;   // sets mDragCopyWithoutRoot
    virtual bool mDragMoveBelow() const = 0;
    virtual void setDragMoveBelow(bool value) = 0;   // sets mDragMoveBelow
    virtual QString mNewNodeDefaultName() const = 0;   // the ordinal name the insert command gave
    virtual QString mNodeBeingAdded() const = 0;   // NID of the node being entered, empty for none
    virtual void setNodeBeingAdded(const QString &value) = 0;   // sets mNodeBeingAdded
    virtual QString nameOf(const QString &nid, const QString &caption) = 0;   // EditSupport::nameOf on the window
    virtual void setNoTreeDrag(bool value) = 0;   // sets mNoTreeDrag
    virtual float mParentEigenValueBeforeAdd() const = 0;   // the parent's EigenValue before subAddChild reset it
    virtual void setParentEigenValueBeforeAdd(float value) = 0;   // sets mParentEigenValueBeforeAdd
    virtual void setTreeArrowKeyDown(bool value) = 0;   // sets mTreeArrowKeyDown
    virtual QWidget *promptParent() = 0;   // the window: parent of questions and of the controls made for it
    virtual void setFlxDataColFromTreeviewPosition() = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void setToolVisible(const QString &key, bool visible) = 0;   // TreeSupport::setToolVisible on the window
    virtual void setTreeDragStarted(bool value) = 0;   // sets gTreeDragStarted
    virtual TabStrip *Tab1() const = 0;   // the main tab strip, tabs 0..11
    virtual void takeBackEntryRows(const QString &nid) = 0;   // EditSupport::takeBackEntryRows on the window
    // The judgment grid's editor (the origin of its own changes, which it draws itself); null before it is made.
    virtual const void *judgmentGridEditor() const = 0;

    // ---- the trash can ----
    virtual frmTC *mFrmTC() const = 0;   // the trash can's window, null until made
    virtual void setFrmTC(frmTC *value) = 0;   // sets mFrmTC, a window of this main window
    virtual void mnuMappingDelete_Click(const QString &columnKey) = 0;
    virtual void pCoverOn(bool turnOn) = 0;

    // ---- captions ----
    virtual TreeControl *TV1() const = 0;   // the hierarchy tree of the model view
    virtual TreeControl *TV2() const = 0;   // the tree beside the data grid
    virtual bool toolExists(const QString &key) = 0;   // TreeSupport::toolExists on the window
    virtual bool mWindowSwitchInProgress() const = 0;
    virtual bool mSettingViewPriorityFills() const = 0;   // the image-kind commands: the refresh keeps the user's choice
    virtual void setSettingViewPriorityFills(bool value) = 0;   // sets mSettingViewPriorityFills
    virtual void setDataGridHeadings() = 0;
    virtual void subsetflxAltsColWidths() = 0;
    virtual QString cmbFontNameText() = 0;   // the options dialog's cmbFontName, empty without the dialog
    virtual QString cmbFontSizeText() = 0;   // the options dialog's cmbFontSize, empty without the dialog

    // ---- tree commands ----
    virtual ToolbarControl *tlbMain() const = 0;   // every menu and toolbar tool, by key
    virtual QWidget *vsELFormContainer() const = 0;
    virtual QSplitter *vsELTreeviewTabAll() const = 0;
    virtual QWidget *vsELTVholder() const = 0;   // tree pane (TV1)
    virtual QWidget *vsElClusterHolder() const = 0;   // cluster (affinity diagram) pane
    virtual QWidget *vsElAltProConHolder() const = 0;   // pros/cons pane of one alternative
    virtual QToolButton *vsElButtonTreeViewPane() const = 0;
    virtual QToolButton *vsElButtonClusterViewPane() const = 0;
    virtual QToolButton *vsElButtonProConPane() const = 0;
    virtual QSplitter *vsElDataTabBottom() const = 0;
    virtual QWidget *vsElDataBottomLeft() const = 0;
    virtual void setTVmode(int value) = 0;   // sets mTVmode
    virtual int mTVWidthRightTab() const = 0;
    virtual void setTVWidthRightTab(int value) = 0;   // sets mTVWidthRightTab
    virtual void setCalledOptionsFromTab(int value) = 0;   // sets mCalledOptionsFromTab
    virtual void subShowOptions() = 0;   // frmOptions::subShowOptions over the window
    virtual void setButton(int value) = 0;   // sets mButton

    // ---- the tree's mouse ----
    virtual void frmMainCurrentNodeChanged(const QVariant &node) = 0;   // emits the window's signal
    virtual bool gTreeDragStarted() const = 0;
    virtual bool mNoTreeDrag() const = 0;
    virtual int mButton() const = 0;   // mouse button of the last press in the tree (2 right)
    virtual bool mTreeArrowKeyDown() const = 0;
    virtual QWidget *vsElTvRightPCs() const = 0;   // all pros and cons
    virtual void subReadAndCheckSelectedCompareType() = 0;
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual Engine::ShownComparison shownComparison() = 0;   // how the assessment shows its cluster: the engine's steps take it

    // ---- the priority list beside the tree ----
    virtual FlexGrid *flxAlts() const = 0;   // the alternatives or children beside the tree
    virtual QLabel *lblSynMode() const = 0;   // the synthesis mode's caption above flxAlts
    virtual int currentTab() = 0;   // Tabs::currentTab on the window
    virtual void setToolShown(const QString &key, bool visible, bool enabled) = 0;   // TreeSupport::setToolShown on the window
    virtual void setToolState(const QString &key, int state) = 0;   // TreeSupport::setToolState on the window
    virtual int toolState(const QString &key) = 0;   // Tabs::toolState on the window
    virtual void subSetAltFlxText() = 0;
    virtual void subSwitchShowAltsOrChildren() = 0;
    virtual void subCloseAllSens() = 0;
    virtual void calcTotals(int row) = 0;
    virtual void refillIfShown() = 0;   // DataGridRefresh::refillIfShown on the window

    // ---- adding nodes ----
    virtual void setAddingNewNode(bool value) = 0;   // sets mAddingNewNode
    virtual void setNewNodeDefaultName(const QString &value) = 0;   // sets mNewNodeDefaultName
    virtual QString claimNodeID(const char *who) = 0;   // EditSupport::claimNodeID on the window
    virtual void addNodeRecords(const QString &nid, const QString &name, const QString &parent) = 0;   // EditSupport::addNodeRecords on the window
    virtual void loadDocument(const QString &objectID) = 0;

    // ---- global and active alternatives ----
    virtual FlexGrid *flxData() const = 0;   // the data grid
    virtual int fcnAltsListRowOffset() const = 0;   // row r of flxAlts stands for active alternative r + offset
    virtual void mnuDataEditInsertAlternative_Click() = 0;
    virtual void CheckAcitiveAltsInDataFlex() = 0;

    // ---- a plex from another session's model ----

    // ---- the drop on the tree (HierarchyCommands_dragdrop.cpp) ----
    virtual bool isMainWindow(QWidget *window) const = 0;   // a main window of any session
    virtual QString gDragDropBetweenModelsChoice() const = 0;   // "COPY", "REPLACE" or "CANCEL"
    virtual void setDragDropBetweenModelsChoice(const QString &value) = 0;   // sets gDragDropBetweenModelsChoice
    // Another main window's tlbMain->PopupMenu(key), that window enabled,
    // activated and its events pumped first; throws when it cannot.
    virtual void otherTlbMainPopupMenu(QWidget *otherMainWindow, const QString &key) = 0;
    // Emits the window's frmMainTVDragDropFromAnotherSession.
    virtual void frmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                                     const QString &CopyOrReplace) = 0;
    virtual void subProConToTreeObjective() = 0;   // strBas::subProConToTreeObjective on the window
};

// A window flag set through the host for a scope: the earlier value comes
// back on every way out, exceptions included (FlagGuard on the host).
template <class T>
using HierarchyHostFlag = SetterGuard<HierarchyHost, T>;
