// What the data grid's commands ask of the main window they run in: its
// controls and tools, the cover and the status line, the tabs, the views of
// neighbouring areas that follow the grid, and the window's flags the grid
// reads or sets. Each function is named after the window member it reaches,
// so a grep for the member finds its callers; none hands out a window field
// to change. The window's DataGridCommands holds one, made with the
// commands (dataGridHost); the commands only ask.
#pragma once
#include "common/Guards.h"
#include "engine/ShownComparison.h"
#include "platform/KeyedCollection.h"

#include <QString>
#include <memory>

class DataGridView;
class FlexGrid;
class QLabel;
class StructuringPanes;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class frmLinkingAltsinDatagrid;
class ValuesGridView;

class DataGridHost {
public:
    virtual ~DataGridHost() = default;
    // ---- the window's own entries (GENERATED BELOW) ----
    virtual bool coverVisible() = 0;
    virtual int currentTab() = 0;
    virtual DataGridView *dataGridView() = 0;   // made into the data page on first use
    virtual bool fcnAllowDataEntryInCombined(bool frozen) = 0;   // the frozen and combined-participant guard of a data edit
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what = QString()) = 0;
    virtual FlexGrid *flxAlts() const = 0;   // alternatives or children beside the tree
    virtual FlexGrid *flxData() const = 0;   // headings in rows 0 and 1, one row per alternative
    virtual FlexGrid *flxIntens() const = 0;   // intensities of the covering objective, above the grid
    virtual FlexGrid *flxValues() const = 0;   // the values grid of tab 6 while its view exists, else null
    virtual bool isVisible() = 0;
    virtual void LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) = 0;
    virtual int mButton() const = 0;   // mouse button of the last press in the tree (2 right)
    virtual void setButton(int value) = 0;   // sets mButton
    virtual QString mCellCopyText() const = 0;   // the data cell last copied
    virtual void setCellCopyText(QString value) = 0;   // sets mCellCopyText
    virtual bool mDataGridHeadingsAdjusted() const = 0;   // once set, stays for the window's life
    virtual void setDataGridHeadingsAdjusted(bool value) = 0;   // sets mDataGridHeadingsAdjusted
    virtual bool mDataTabTreeClicked() const = 0;   // on the data-grid tab the tree beside the grid was clicked last
    virtual void setDataTabTreeClicked(bool value) = 0;   // sets mDataTabTreeClicked
    virtual bool mDataUndoInProgress() const = 0;   // the undo puts an earlier text back
    virtual void setDataUndoInProgress(bool value) = 0;   // sets mDataUndoInProgress
    virtual bool mDiscardTabChanges() const = 0;   // the next switch only changes the tab (set after Esc, Cancel)
    virtual void setDiscardTabChanges(bool value) = 0;   // sets mDiscardTabChanges
    virtual bool mEnteringDataGrid() const = 0;   // the data grid's cell events do nothing meanwhile
    virtual bool mExitSetMainTlb() const = 0;   // a data-grid rebuild keeps toolbar and note icons
    virtual bool mHoldDataTabLayout() const = 0;   // the data tab's resize handling leaves the columns alone
    virtual bool mExtractDeclined() const = 0;   // the user said No to extracting the marked rows
    virtual void setExtractDeclined(bool value) = 0;   // sets mExtractDeclined
    virtual std::vector<QString> mFormulaTypeNames() const = 0;   // 1..9: names of the formula type codes
    virtual bool mIEDGScroll() const = 0;
    virtual void setIEDGScroll(bool value) = 0;   // sets mIEDGScroll
    virtual bool mIeSwitchInAltsDataGrid() const = 0;   // the data grid's switch-in does nothing
    virtual bool mKeepDataColWidths() const = 0;   // the data grid's column widths are left alone
    virtual bool mIgnoreNextToolClick() const = 0;   // the program opened a toolbar popup: drop the next click
    virtual void setIgnoreNextToolClick(bool value) = 0;   // sets mIgnoreNextToolClick
    virtual frmLinkingAltsinDatagrid *mLinkingDialog() const = 0;   // loaded on first use, owned by the window
    virtual void setLinkingDialog(frmLinkingAltsinDatagrid * value) = 0;   // sets mLinkingDialog
    virtual QString mMainToolbarSetTo() const = 0;   // the view mode last given to the toolbar, or empty
    virtual bool mMovingAfterIntensityPick() const = 0;   // an intensity pick moves the cursor itself
    virtual void setMovingAfterIntensityPick(bool value) = 0;   // sets mMovingAfterIntensityPick
    virtual bool mNeedsReExtractionFormulaChange() const = 0;   // a formula change needs the alternatives extracted again
    virtual void setNeedsReExtractionFormulaChange(bool value) = 0;   // sets mNeedsReExtractionFormulaChange
    virtual bool mNoteYes() const = 0;   // the current element has a note
    virtual void setNoteYes(bool value) = 0;   // sets mNoteYes
    virtual void mnuEditAltName_Click(const QString &WhereToEdit) = 0;   // "" the list's row, "Data Grid" the grid's row
    virtual void MnuFormType_Click(int Index) = 0;
    virtual void mnuGoFormulaGrid_Click() = 0;
    virtual void mnuViewAltsOrChildren_Click() = 0;
    virtual bool mPastingDataCell() const = 0;   // the paste of a cell is validating what it wrote
    virtual void setPastingDataCell(bool value) = 0;   // sets mPastingDataCell
    virtual bool mPastingFormulas() const = 0;   // a formula paste runs over several objectives
    virtual bool mWindowSwitchInProgress() const = 0;
    virtual void NoteIcon(bool on) = 0;
    virtual void pathFile(const QString &path, QString &folder, QString &file) = 0;
    virtual QLabel *pCover() const = 0;   // the "Please wait..." cover; owned by the window
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;
    virtual QWidget *promptParent() = 0;
    virtual void ReplaceAltsFromAltsValueGrid() = 0;
    virtual void ReplaceAltsFromDataGrid(bool a1) = 0;   // the active alternatives from the grid's rows
    virtual void setCurrentTab(int tab) = 0;
    virtual void SetMainToolbar(const QString &mode) = 0;   // the tools of a view mode; remembered in mMainToolbarSetTo
    virtual void setPriorityFillsOff() = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void setToolEnabled(const QString &key, bool on) = 0;
    virtual void setToolState(const QString &key, int state) = 0;
    virtual void setToolVisible(const QString &key, bool on) = 0;
    virtual QString shorten(const QString &path, int how) = 0;
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual StructuringPanes *structuringPanes() = 0;
    virtual void subActiveAlternativeDelete(const QString &AltNID) = 0;
    virtual void subFillAllProsCons() = 0;   // the all-pros/cons pane
    virtual void subFlxDataToValuesViaFormulas(int row, int col) = 0;
    virtual void subPlaceMapIndicators() = 0;   // the link marks over the data grid
    virtual void subProcessFlxData() = 0;   // the current cell's text becomes its AltData
    virtual void leaveIntensities() = 0;   // the assessment's cluster is no longer an objective's intensities
    virtual void subRedraw() = 0;
    virtual bool subSaveAndSwitchToCombined() = 0;
    virtual void subSetAltFlxText() = 0;
    virtual void subSetDataGridWithData() = 0;   // fills the data grid from the collections
    virtual void subsetflxAltsColWidths() = 0;
    virtual void subSetupMappingTools(bool forDataGrid, bool withNormalize) = 0;
    virtual void subShowInfoDocsDuringDataGrid() = 0;
    virtual void subTVrefresh() = 0;
    virtual void switchSynMode() = 0;   // ideal <-> distributive
    virtual TabStrip *Tab1() const = 0;   // the main tab strip, tabs 0..11
    virtual ToolbarControl *tlbMain() const = 0;   // every menu and toolbar tool, by key
    virtual int toolState(const QString &key) = 0;
    virtual TreeControl *TV1() const = 0;   // the hierarchy tree of the model view
    virtual TreeControl *TV2() const = 0;   // the tree beside the data grid
    virtual void updatePriorityTxts(const TreeNode &node) = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual ValuesGridView *valuesGridView() = 0;   // made into tab 6's page on first use
    virtual QWidget *vsElDataTabTop() const = 0;
    virtual QLabel *vsELStatusBar() const = 0;   // the status bar's text
    virtual Engine::ShownComparison shownComparison() = 0;   // how the window's assessment shows its cluster: priorities from values are kept for its layout
    virtual QWidget *vsElTvRightPCs() const = 0;   // all pros and cons
};

// A window flag set through the host for a scope: the earlier value comes
// back on every way out, exceptions included (FlagGuard on the host).
template <class T>
using HostFlag = SetterGuard<DataGridHost, T>;
