// The options dialog's host over a main window: each method reaches the
// window member of its name.
#include "mainwindow/hosts/OptionsHostOver.h"

#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmOptions.h"
#include "shell/WindowParts.h"

namespace {

// Unlike the hosts built on the stack for one call, this one is handed out in a unique_ptr and
// lives as long as its holder keeps it. It refers to the window without owning it, so the window
// must outlive it. Widgets are looked up on each call, never stored here.
class OptionsOverMain final : public OptionsHost {
public:
    explicit OptionsOverMain(frmMain &f) : f(f) {}
    QWidget *widget() override { return &f; }
    ToolbarControl *tlbMain() override { return WindowParts::tlbMain(f); }
    TabStrip *Tab1() override { return WindowParts::Tab1(f); }
    FlexGrid *flxAlts() override { return WindowParts::flxAlts(f); }
    FlexGrid *flxData() override { return WindowParts::flxData(f); }
    FlexGrid *flxFormulas() override { return WindowParts::flxFormulas(f); }
    // The mode is used directly as the index into the window's Flex, with no range check, so the
    // caller must pass an index that exists: mode 0 gives the first grid.
    FlexGrid *Flex(int mode) override { return f.Flex[mode]; }
    QTimer *tmrAutoSave() override { return WindowParts::tmrAutoSave(f); }
    QWidget *vsELTVholder() override { return WindowParts::vsELTVholder(f); }
    QWidget *vsElClusterHolder() override { return WindowParts::vsElClusterHolder(f); }
    QWidget *vsElTvRightPCs() override { return f.vsElTvRightPCs; }
    QToolButton *vsElButtonTreeViewPane() override { return f.vsElButtonTreeViewPane; }
    QToolButton *vsElButtonClusterViewPane() override { return f.vsElButtonClusterViewPane; }
    QToolButton *vsElButtonProConPane() override { return f.vsElButtonProConPane; }
    QToolButton *vsElButtonAltsDocPane() override { return f.vsElButtonAltsDocPane; }
    QToolButton *vsElButtonAllProsConsPane() override { return f.vsElButtonAllProsConsPane; }
    // A plain read of the window's member; the host offers no setter, so the dialog cannot change
    // it by this way.
    int mCalledOptionsFromTab() const override { return f.mCalledOptionsFromTab; }
    void calcTotals(int row) override { WindowParts::calcTotals(f, row); }
    void subTVrefresh() override { WindowParts::subTVrefresh(f); }
    void updatePriorityTxts() override { WindowParts::updatePriorityTxts(f); }
    void subSwitchInAltDataGrid() override { WindowParts::subSwitchInAltDataGrid(f); }
    // The assessment commands are dereferenced unchecked, here and in
    // mnuAssessRecalculateEntireModel_Click, so the window must have them before the dialog asks
    // for a recalculation.
    void CalculateAndSetBars() override { f.assessment()->CalculateAndSetBars(); }
    // The data grid requests, from here to subCollectSelectedAlts, go to the window's command
    // object rather than to the grid widget, which flxData hands out separately. The flag is
    // passed on unchanged.
    void ReplaceAltsFromDataGrid(bool fromGrid) override { f.dataGridCommands().ReplaceAltsFromDataGrid(fromGrid); }
    void cmbFontName_Click() override { f.hierarchyCommands().cmbFontName_Click(); }
    void cmbFontSize_Click() override { f.hierarchyCommands().cmbFontSize_Click(); }
    void mnuAssessRecalculateEntireModel_Click() override { f.assessment()->mnuAssessRecalculateEntireModel_Click(); }
    void mnuDataEditDeleteAlternative_Click(bool quiet) override { f.dataGridCommands().mnuDataEditDeleteAlternative_Click(quiet); }
    void setDataGridHeadings() override { f.dataGridCommands().setDataGridHeadings(); }
    void subAddIdealAlt() override { f.dataGridCommands().subAddIdealAlt(); }
    void subCollectSelectedAlts() override { f.dataGridCommands().subCollectSelectedAlts(); }
    void subDrawClusterView(bool fontsChanged) override { f.subDrawClusterView(fontsChanged); }
    void subDrawProConPane(int which) override { f.subDrawProConPane(which); }
    // The alternatives list's text and its column widths are two separate requests to the same
    // AltsList; neither method here triggers the other.
    void subSetAltFlxText() override { f.altsList().subSetAltFlxText(); }
    void subsetflxAltsColWidths() override { f.altsList().subsetflxAltsColWidths(); }

private:
    frmMain &f;
};

} // namespace

namespace OptionsOver {

// Each call makes a new host that the caller owns. It is returned as the interface, so the
// concrete class stays private to this source file.
std::unique_ptr<OptionsHost> optionsHost(frmMain &window) { return std::make_unique<OptionsOverMain>(window); }

// The host goes in as a temporary unique_ptr, so ownership passes to the dialog's side and nothing
// is left to free here. The window is given a second time as a plain pointer, apart from the
// reference the host keeps.
void subShowOptions(frmMain &window) { frmOptions::subShowOptions(&window.model(), optionsHost(window), &window); }

} // namespace OptionsOver
