// The main window's side of the resource allocation: the engine of its open
// allocation and the command that opens one. They stand for the main
// window's mBXCls and subResourceAllocationWithoutExcel; the allocation
// window clears the engine when it closes.
#pragma once
#include <memory>

class frmMain;
class QVresourceAllocation;

namespace Allocation {

// The engine of the window's open allocation (empty when none is open).
std::shared_ptr<QVresourceAllocation> &mBXCls(frmMain &m);
// Opens an allocation of the alternatives selected in the data grid (all of
// them when none is selected): a new engine replaces any earlier one.
void subResourceAllocationWithoutExcel(frmMain &m);

} // namespace Allocation
