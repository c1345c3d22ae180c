// The two main-window commands that hand the allocation problem to a
// spreadsheet instead of the built-in solver: the data grid laid out for the
// spreadsheet's Solver, and the selected alternatives laid out as a program
// for the XA add-in with budget and activity groups. Both write an .xlsx
// workbook beside the model (the user confirms the name), then offer to open
// it with the desktop's spreadsheet program. Nothing goes back into the model.
#pragma once
#include "platform/office/Workbook.h"

#include <QString>

class AllocationHost;
class ModelContext;

namespace AllocationSpreadsheet {

// The sheet model and its writer are the shared office layer's.
using Office::Cell;
using Office::Sheet;
using Office::Style;
using Office::Workbook;
using Office::cellRef;
using Office::rangeRef;
using Office::writeWorkbook;

// The workbooks the commands write, from the main window's data grid (its host's). They
// run the checks of their command first and give an empty optional-like
// result (false) when a check refused; the refusal has been shown.
bool solverWorkbook(ModelContext &m, AllocationHost &host, Workbook &book);
bool xaWorkbook(ModelContext &m, AllocationHost &host, Workbook &book);

// The commands ("ID_ResourceAllocationUsingSolver", "ID_subResourceAllocationUsingXA").
void subResourceAllocationUsingSolver(ModelContext &m, AllocationHost &host);
void subResourceAllocationUsingXA(ModelContext &m, AllocationHost &host);

} // namespace AllocationSpreadsheet
