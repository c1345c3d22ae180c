// What the data grid's commands ask of the main window they run in: its
// controls and tools, the cover and the status line, the tabs, the views of
// neighbouring areas that follow the grid, and the window's flags the grid
// reads or sets. Each function is named after the window member it reaches,
// so a grep for the member finds its callers; none hands out a window field
// to change. The window's DataGridCommands holds one, made with the
// commands (dataGridHost); the commands only ask.
#pragma once
#include <QString>
#include <memory>

class DataGridView;
class FlexGrid;
class QLabel;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class frmMain;

class DataGridHost {
public:
    virtual ~DataGridHost() = default;
    // ---- the window's own entries (GENERATED BELOW) ----
    virtual bool coverVisible() = 0;
    virtual int currentTab() = 0;
    virtual DataGridView *dataGridView() = 0;   // made into the data page on first use
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what = QString()) = 0;
    virtual FlexGrid *flxAlts() const = 0;   // alternatives or children beside the tree
    virtual FlexGrid *flxData() const = 0;   // headings in rows 0 and 1, one row per alternative
    virtual bool mNeedsReExtractionFormulaChange() const = 0;   // a formula change needs the alternatives extracted again
    virtual void setNeedsReExtractionFormulaChange(bool value) = 0;   // sets mNeedsReExtractionFormulaChange
    virtual bool mPastingFormulas() const = 0;   // a formula paste runs over several objectives
    virtual bool mWindowSwitchInProgress() const = 0;
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;
    virtual void SetMainToolbar(const QString &mode) = 0;   // the tools of a view mode; remembered in mMainToolbarSetTo
    virtual void setPriorityFillsOff() = 0;
    virtual void subPlaceMapIndicators() = 0;   // the link marks over the data grid
    virtual bool subSaveAndSwitchToCombined() = 0;
    virtual void subSetAltFlxText() = 0;
    virtual void subsetflxAltsColWidths() = 0;
    virtual void subSwitchInAltDataGrid() = 0;   // fills the data grid and sets its tools
    virtual void subTVrefresh() = 0;
    virtual TabStrip *Tab1() const = 0;   // the main tab strip, tabs 0..11
    virtual void updatePriorityTxts(const TreeNode &node) = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual QLabel *vsELStatusBar() const = 0;   // the status bar's text
};

// The host over a main window (mainwindow/hosts/DataGridHostOver.cpp).
std::unique_ptr<DataGridHost> dataGridHost(frmMain &window);
