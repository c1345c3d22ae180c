// The host of NullHostsPlot.h.
#include "NullHostsPlot.h"
#include "NullHostsAreas.h"

#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "hierarchy/plot/PlotAlternativesHost.h"
#include "platform/tabs/TabStrip.h"

#include <QWidget>

namespace QvTest {

namespace {

// Holds no copies: request, grid and parts are references consulted at each call, so a tab
// switched or a tool checked after the host was made still counts.
class NullPlotAlternativesHost final : public PlotAlternativesHost {
public:
    NullPlotAlternativesHost(const PlotRequest &request, DataGridCommands &grid, DataGridParts &parts)
        : mRequest(request), mGrid(grid), mParts(parts) {}
    int plotWhat() override { return mRequest.kind; }
    // The grid's host must have a view by now, as the pointer is followed unchecked.
    FlexGrid *flxData() override { return mGrid.host().dataGridView()->flxData; }
    // The null test comes first, so parts without a tab strip simply mean that the grid is not
    // shown.
    bool dataGridShown() override { return mParts.Tab1 && mParts.Tab1->CurrTab() == 8; }
    bool AltIsSelected(qint16 row) override { return mGrid.AltIsSelected(row); }
    // The totals menu's checked entry, as the window reads it off its tools.
    int normalizeMode() override {
        // Keys run from 1 to 3 and the first in state 1 wins: with entry 1 at 0 and entry 2 at 1
        // the result is 2, and entry 3 is not asked.
        for (int i = 1; i <= 3; ++i)
            if (toolState(QStringLiteral("ID_DataTotalColumnNormalizeWhat_%1").arg(i)) == 1) return i;
        return 0;
    }
    int toolState(const QString &key) override { return mGrid.host().toolState(key); }
    FlexGrid *flxAlts() override { return nullptr; }   // no list beside the tree
    QWidget *widget() override { return mParts.window; }

private:
    const PlotRequest &mRequest;
    DataGridCommands &mGrid;
    DataGridParts &mParts;
};

} // namespace

std::shared_ptr<PlotAlternativesHost> nullPlotAlternativesHost(const PlotRequest &request, DataGridCommands &grid, DataGridParts &parts) {
    return std::make_shared<NullPlotAlternativesHost>(request, grid, parts);
}

} // namespace QvTest
