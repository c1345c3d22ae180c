// The host of NullHostsAllocation.h.
#include "NullHostsAllocation.h"
#include "NullHostParts.h"
#include "NullHostsAreas.h"

#include "allocation/AllocationHost.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ModelContext.h"

namespace QvTest {

namespace {

using namespace NullHostParts;

// Works in two modes. Over the model alone, tool states are held here, the selection is computed
// from the model, and steps that need grid rows are refused. Over a test's data grid, the same
// calls go to its commands and its toolbar.
class NullAllocationHost final : public AllocationHost {
public:
    explicit NullAllocationHost(ModelContext &model, DataGridCommands *grid = nullptr, DataGridParts *parts = nullptr)
        : m(model), mGrid(grid), mParts(parts) {}

    QObject *lifetime() override { return nullptr; }   // lives as long as the engine holds it
    QWidget *promptParent() override { return nullptr; }
    bool isVisible() override { return false; }
    FlexGrid *flxData() override { return mGrid ? mGrid->host().dataGridView()->flxData : nullptr; }
    void makeDataGridView() override {
        if (!mGrid) missing("dataGridView");
        // The view is asked for and the pointer dropped: the request itself is what matters.
        mGrid->host().dataGridView();
    }
    void subSwitchInAltDataGrid() override {
        if (!mGrid) missing("subSwitchInAltDataGrid");
        mGrid->subSwitchInAltDataGrid();
    }
    void SetSelectedAlternativesCollection() override {
        if (mGrid) return mGrid->SetSelectedAlternativesCollection();
        m.mcAltsSelected.Clear();   // in the grid's order, the global alternatives'
        // The collection counts from 1 to Count() inclusive. With globals A, B, C and active C, A,
        // the selection becomes A, C.
        for (int k = 1; k <= m.mcAltsGlobal.Count(); ++k) {
            const QString aid = m.mcAltsGlobal.Item(k).AID;
            // The second test keeps an identifier from being added twice under the same key.
            if (m.mcAltsActive.Exists(aid) && !m.mcAltsSelected.Exists(aid)) m.mcAltsSelected.Add(aid, aid);
        }
    }
    bool AltIsSelected(qint16 row) override {
        if (!mGrid) missing("AltIsSelected");
        return mGrid->AltIsSelected(row);
    }
    void calcTotals(int row) override {
        if (!mGrid) missing("calcTotals");
        mGrid->calcTotals(row);
    }
    void subStoreAlternativeFromRow(int row) override {
        if (!mGrid) missing("subStoreAlternativeFromRow");
        mGrid->host().dataGridView()->input().subStoreAlternativeFromRow(row);
    }
    // With a toolbar, a tool it does not hold is off and keeps no state, as on the window.
    int toolState(const QString &key) override {
        // When a toolbar exists the held state is not consulted, even for a tool it lacks.
        if (ToolbarControl *bar = toolbar()) return bar->ToolExists(key) ? bar->Tools(key).State() : 0;
        return state.get<int>(key.toUtf8().constData());
    }
    void setToolState(const QString &key, int value) override {
        if (ToolbarControl *bar = toolbar()) {
            if (bar->ToolExists(key)) bar->Tools(key).setState(value);
            // Returning here even for an unknown tool keeps its state from being stored behind the
            // toolbar's back.
            return;
        }
        state.set(key.toUtf8().constData(), value);
    }
    bool shownParticipant(QString &name) override {
        // The test is for a null string, so an empty but non-null name counts as shown. On false,
        // name is left untouched.
        if (participant.isNull()) return false;   // no toolbar
        name = participant;
        return true;
    }
    QString participant;

private:
    // Read on each call, so a toolbar the test sets later is used from then on.
    ToolbarControl *toolbar() { return mParts ? mParts->tlbMain : nullptr; }
    ModelContext &m;
    DataGridCommands *mGrid;
    DataGridParts *mParts;
    HeldState state;
};

} // namespace

std::shared_ptr<AllocationHost> nullAllocationHost(ModelContext &m) { return std::make_shared<NullAllocationHost>(m); }

std::shared_ptr<AllocationHost> nullAllocationHost(ModelContext &m, DataGridCommands &grid, DataGridParts &parts) {
    // Addresses are stored, so the grid and parts must outlive the host.
    return std::make_shared<NullAllocationHost>(m, &grid, &parts);
}

void setShownParticipant(AllocationHost &host, const QString &name) {
    auto *null = dynamic_cast<NullAllocationHost *>(&host);
    if (!null) missing("setShownParticipant on a host over a window");
    // Passing a null QString returns the host to showing no participant.
    null->participant = name;
}

} // namespace QvTest
