// The close of a workbook made with the spreadsheet writer, which writes and
// packs every sheet: seconds for a large one. Every workbook of the program
// is closed here.
#pragma once
#include <xlsxwriter.h>

namespace Office {

// Closes wb, beside the user's thread while a command waits on it, so that
// the command's window keeps painting. systemError gets the system's code
// where a file step of the close failed (0 otherwise).
lxw_error closeWorkbook(lxw_workbook *wb, int *systemError = nullptr);

} // namespace Office
