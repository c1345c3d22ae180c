// The host of NullHostsStructuring.h.
#include "NullHostsStructuring.h"
#include "NullHostParts.h"

#include "ModelFixture.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"

#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "mainwindow/frmOptions.h"

#include <QDebug>

namespace QvTest {

namespace {

using NullHostParts::missing;

class NullOptionsHost final : public OptionsHost {
public:
    NullOptionsHost(ModelContext &model, const OptionsParts *parts) : m(model), parts(parts) {
        hierarchyParts.flxAlts = parts ? parts->flxAlts : nullptr;
    }
    QWidget *widget() override { return nullptr; }   // shown over no window
    ToolbarControl *tlbMain() override { return nullptr; }
    TabStrip *Tab1() override { return nullptr; }
    FlexGrid *flxAlts() override { return parts ? parts->flxAlts : nullptr; }
    FlexGrid *flxData() override { return nullptr; }
    FlexGrid *flxFormulas() override { return nullptr; }
    FlexGrid *Flex(int) override { return nullptr; }
    QTimer *tmrAutoSave() override { return parts ? parts->tmrAutoSave : nullptr; }
    QWidget *vsELTVholder() override { return nullptr; }
    QWidget *vsElClusterHolder() override { return nullptr; }
    QWidget *vsElTvRightPCs() override { return nullptr; }
    QToolButton *vsElButtonTreeViewPane() override { return nullptr; }
    QToolButton *vsElButtonClusterViewPane() override { return nullptr; }
    QToolButton *vsElButtonProConPane() override { return nullptr; }
    QToolButton *vsElButtonAltsDocPane() override { return nullptr; }
    QToolButton *vsElButtonAllProsConsPane() override { return nullptr; }
    int mCalledOptionsFromTab() const override { return 0; }
    void calcTotals(int) override {}   // no data grid: no totals column to fill
    void subTVrefresh() override { hierarchy().subTVrefresh(); }
    void updatePriorityTxts() override { hierarchy().updatePriorityTxts(); }
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    void CalculateAndSetBars() override { missing("CalculateAndSetBars"); }
    void ReplaceAltsFromDataGrid(bool fromGrid) override { dataGrid().ReplaceAltsFromDataGrid(fromGrid); }
    void cmbFontName_Click() override { hierarchy().cmbFontName_Click(); }
    void cmbFontSize_Click() override { hierarchy().cmbFontSize_Click(); }
    void mnuAssessRecalculateEntireModel_Click() override { missing("mnuAssessRecalculateEntireModel_Click"); }   // its revert copy and redraws are the window's
    void mnuDataEditDeleteAlternative_Click(bool quiet) override { dataGrid().mnuDataEditDeleteAlternative_Click(quiet); }
    void setDataGridHeadings() override {}   // no data grid to head
    void subAddIdealAlt() override { dataGrid().subAddIdealAlt(); }
    void subCollectSelectedAlts() override { dataGrid().subCollectSelectedAlts(); }
    void subDrawClusterView(bool) override {}   // no panes to draw
    void subDrawProConPane(int) override {}
    void subSetAltFlxText() override { hierarchy().host().subSetAltFlxText(); }
    void subsetflxAltsColWidths() override { hierarchy().host().subsetflxAltsColWidths(); }

private:
    HierarchyCommands &hierarchy() {
        if (parts && parts->hierarchy) return *parts->hierarchy;
        if (!mHierarchy) mHierarchy = hierarchyCommands(m, &hierarchyParts);
        return *mHierarchy;
    }
    DataGridCommands &dataGrid() {
        if (!mDataGrid) mDataGrid = dataGridCommands(m);
        return *mDataGrid;
    }

    ModelContext &m;
    const OptionsParts *parts;
    HierarchyParts hierarchyParts;
    std::unique_ptr<HierarchyCommands> mHierarchy;
    std::unique_ptr<DataGridCommands> mDataGrid;
};

} // namespace

std::unique_ptr<OptionsHost> optionsHost(ModelContext &m, const OptionsParts *parts) {
    return std::make_unique<NullOptionsHost>(m, parts);
}

} // namespace QvTest
