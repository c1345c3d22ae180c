// The main window's side of the resource allocation: the engine of its open
// allocation and the command that opens one. They stand for the main
// window's mBXCls and subResourceAllocationWithoutExcel; the allocation
// window clears the engine when it closes.
#pragma once
#include <memory>

class QWidget;

class frmMain;
class QVresourceAllocation;

namespace Allocation {

// The engine of the window's open allocation (empty when none is open).
std::shared_ptr<QVresourceAllocation> &mBXCls(frmMain &m);
// Opens an allocation of the alternatives selected in the data grid (all of
// them when none is selected). While an allocation window is open it only
// brings that window to the front.
void subResourceAllocationWithoutExcel(frmMain &m);

// While an allocation is open the main window stays: true, with the
// allocation window (or its open editor) brought to the front.
bool fcnAllocationKeepsMainOpen(frmMain &m);
// What the open allocation window's tables hold and the model does not yet,
// written back before a save takes the model.
void takeOpenTables(frmMain &m);
// The main window became active: a shown allocation window takes the focus back.
void subAllocationTakesFocus(frmMain &m);
// The automation entries: the command and its window (error 91 when no
// window opened), and closing the window (error 91 without one).
QWidget *QvcOpenBXreturnForm(frmMain &m);
void BXClose(frmMain &m);

} // namespace Allocation
