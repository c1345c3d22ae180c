// The resource allocation's host when there is no window, as NullHostsAreas.h
// has the other areas': no widget (the allocation's questions have no owner
// and its window is never shown with a main window), the toolbar's tool
// states held as a command sets them, no participant box unless the test
// gives one, and no data grid:
// the marked alternatives are the active ones, as the grid marks them when it
// is filled, and a command that reaches the grid's view, rows or totals
// throws QvTest::MissingHostPart naming it. The host has no lifetime of its
// own: the model's allocation is held until the test lets it go.
//
//   auto engine = std::make_shared<QVresourceAllocation>();
//   engine->mMain = AllocationParent(model, QvTest::nullAllocationHost(model));
#pragma once
#include <QString>
#include <memory>

class AllocationHost;
class DataGridCommands;
class ModelContext;

namespace QvTest {

struct DataGridParts;

std::shared_ptr<AllocationHost> nullAllocationHost(ModelContext &m);

// The host over a model whose data grid is a real one: the grid of the data
// grid's null host holding parts (NullHostsAreas.h), whose marked rows, costs,
// totals and names the allocation reads and writes as it does the window's,
// and whose toolbar holds the tools' states.
std::shared_ptr<AllocationHost> nullAllocationHost(ModelContext &m, DataGridCommands &grid, DataGridParts &parts);

// The participant the toolbar's box of a host above shows from now on (until
// then it has no such box).
void setShownParticipant(AllocationHost &host, const QString &name);

} // namespace QvTest
