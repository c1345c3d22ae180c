// The main window's side of the resource allocation: the engine of its
// model's open allocation and the command that opens one over the model and
// the window's host. The allocation window clears the engine when it closes.
#pragma once
#include <memory>

class QWidget;

class AllocationHost;
class ModelContext;
class QVresourceAllocation;

namespace Allocation {

// The engine of the model's open allocation (empty when none is open).
std::shared_ptr<QVresourceAllocation> &mBXCls(ModelContext &m);
// An engine made elsewhere held as the model's open allocation, dropped with
// its host's window as the command's own is.
void hold(ModelContext &m, std::shared_ptr<QVresourceAllocation> engine);
// Opens an allocation of the alternatives selected in the data grid (all of
// them when none is selected). While an allocation window is open it only
// brings that window to the front. The engine holds the host; the slot is
// emptied when the host's window goes.
void subResourceAllocationWithoutExcel(ModelContext &m, std::shared_ptr<AllocationHost> host);

// While an allocation is open the main window stays: true, with the
// allocation window (or its open editor) brought to the front.
bool fcnAllocationKeepsMainOpen(ModelContext &m);
// What the open allocation window's tables hold and the model does not yet,
// written back before a save takes the model.
void takeOpenTables(ModelContext &m);
// The main window became active: a shown allocation window takes the focus back.
void subAllocationTakesFocus(ModelContext &m);
// The automation entries: the command and its window (error 91 when no
// window opened), and closing the window (error 91 without one).
QWidget *QvcOpenBXreturnForm(ModelContext &m, std::shared_ptr<AllocationHost> host);
void BXClose(ModelContext &m);

} // namespace Allocation
