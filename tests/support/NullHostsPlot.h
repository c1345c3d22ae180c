// The alternatives plot's host when there is no main window: the kind of
// plot the test asks for, and the real data grid of a data grid's commands
// over their null host (NullHostsAreas.h, as tests/datagrid/DataGridModel.h
// makes them): the grid is the view shown while the parts' tab strip is on
// its tab (8), its marked rows are the grid's, the tools and the totals'
// normalisation are those the parts' toolbar holds, and the dialog's parent
// is the parts' window. No list beside the tree: the single alternative's
// plot off the grid takes the first active one.
//
//   QvTest::PlotRequest ask;
//   ask.kind = 1;
//   PlotAlternatives::subPlotAlternatives(model, QvTest::nullPlotAlternativesHost(ask, commands, parts));
#pragma once
#include <memory>

class DataGridCommands;
class PlotAlternativesHost;

namespace QvTest {

struct DataGridParts;

// What the test asks the plot for; read as the plot opens.
struct PlotRequest {
    int kind = 1;   // 1 priorities, 2 one alternative, 3 benefits against costs
};

// The host over the grid of commands and parts; request, commands and parts outlive it.
std::shared_ptr<PlotAlternativesHost> nullPlotAlternativesHost(const PlotRequest &request, DataGridCommands &grid, DataGridParts &parts);

} // namespace QvTest
