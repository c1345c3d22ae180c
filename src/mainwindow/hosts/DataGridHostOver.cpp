// The data grid's commands ask their main window through this host: each
// entry goes to the window member of its name.
#include "datagrid/DataGridHost.h"

#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridView.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"

#include <memory>

namespace {

class DataGridHostOver final : public DataGridHost {
public:
    explicit DataGridHostOver(frmMain &window) : f(window) {}

    bool coverVisible() override { return Tabs::coverVisible(f); }
    int currentTab() override { return Tabs::currentTab(f); }
    DataGridView *dataGridView() override { return f.dataGridView(); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return f.fcnRevertCopyFirst(description, what); }
    FlexGrid *flxAlts() const override { return f.flxAlts; }
    FlexGrid *flxData() const override { return f.flxData; }
    bool mNeedsReExtractionFormulaChange() const override { return f.mNeedsReExtractionFormulaChange; }
    void setNeedsReExtractionFormulaChange(bool value) override { f.mNeedsReExtractionFormulaChange = value; }
    bool mPastingFormulas() const override { return f.mPastingFormulas; }
    bool mWindowSwitchInProgress() const override { return f.mWindowSwitchInProgress; }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { f.pCoverOn(turnOn, hideText, text); }
    void SetMainToolbar(const QString &mode) override { f.SetMainToolbar(mode); }
    void setPriorityFillsOff() override { Tabs::setPriorityFillsOff(f); }
    void subPlaceMapIndicators() override { f.subPlaceMapIndicators(); }
    bool subSaveAndSwitchToCombined() override { return f.subSaveAndSwitchToCombined(); }
    void subSetAltFlxText() override { f.subSetAltFlxText(); }
    void subsetflxAltsColWidths() override { f.subsetflxAltsColWidths(); }
    void subSwitchInAltDataGrid() override { f.subSwitchInAltDataGrid(); }
    void subTVrefresh() override { f.subTVrefresh(); }
    TabStrip *Tab1() const override { return f.Tab1; }
    void updatePriorityTxts(const TreeNode &node) override { f.updatePriorityTxts(node); }
    void updatePriorityTxts() override { f.updatePriorityTxts(); }
    QLabel *vsELStatusBar() const override { return f.vsELStatusBar; }

private:
    frmMain &f;
};

} // namespace

std::unique_ptr<DataGridHost> dataGridHost(frmMain &window) { return std::make_unique<DataGridHostOver>(window); }
