// The two main-window commands that hand the allocation problem to a
// spreadsheet instead of the built-in solver: the data grid laid out for the
// spreadsheet's Solver, and the selected alternatives laid out as a program
// for the XA add-in with budget and activity groups. Both write an .xlsx
// workbook beside the model (the user confirms the name), then offer to open
// it with the desktop's spreadsheet program. Nothing goes back into the model.
#pragma once
#include "platform/office/Workbook.h"

#include <QString>

class frmMain;

namespace AllocationSpreadsheet {

// The sheet model and its writer are the shared office layer's.
using Office::Cell;
using Office::Sheet;
using Office::Style;
using Office::Workbook;
using Office::cellRef;
using Office::rangeRef;
using Office::writeWorkbook;

// The workbooks the commands write, from the main window's data grid. They
// run the checks of their command first and give an empty optional-like
// result (false) when a check refused; the refusal has been shown.
bool solverWorkbook(frmMain &m, Workbook &book);
bool xaWorkbook(frmMain &m, Workbook &book);

// The commands ("ID_ResourceAllocationUsingSolver", "ID_subResourceAllocationUsingXA").
void subResourceAllocationUsingSolver(frmMain &m);
void subResourceAllocationUsingXA(frmMain &m);

} // namespace AllocationSpreadsheet
