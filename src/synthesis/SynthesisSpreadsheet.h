// The synthesis details as a spreadsheet workbook: the data, the two
// cross-tables a pivot table of them would show (the priorities by
// alternative and level, and by alternative and first level), and a chart of
// the second on a sheet of its own. A file cannot carry a live pivot table
// from here, so the tables are computed by us and labelled as such.
//
// The workbook is written beside its target and renamed over it only when
// complete, then opened with the desktop's spreadsheet program when there is
// one; a failure is reported and never followed by a success message.
#pragma once
#include "synthesis/SynthesisDetailsTable.h"
#include "synthesis/SynthesisSpreadsheetCommand.h"
#include "platform/office/CrossTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace SynthesisSpreadsheet {

// A table of sums of "Prty": one row per alternative and a "Grand Total"
// row; the columns' heads one text per column field ("Level 1", ...),
// ending with "Grand Total".
using CrossTable = Office::CrossTable;

// By alternative and every level below the goal, with a total column after
// each group of an outer level; from the data rows only.
CrossTable byAltAndLevels(const SynthesisDetailsTable &t);
// By alternative and the first level below the goal.
CrossTable byAltAndFirstLevel(const SynthesisDetailsTable &t);

// Writes the workbook: sheets "Chart" (active) and "Data&Pivot" (the data at
// A1, the first table to its right after one empty column, the second below
// the first after one empty row). Empty on success, else why it failed; the
// file at path is then as it was.
QString writeWorkbook(const QString &path, const SynthesisDetailsTable &t);

// The command (synthesis/SynthesisSpreadsheetCommand.h) writes the details'
// workbook with these.

// Who opens the written workbook (the office layer's opener, shared by every
// export); the desktop's handler by default. Returns whether a program took it.
using Opener = std::function<bool(const QString &path)>;
void setOpener(Opener opener);

} // namespace SynthesisSpreadsheet
