// The workbooks of results by participant (an "Instance" in their texts):
// the formatted sheets (one framed block of rows per alternative), the plain
// lists with a computed cross-table beside them, and the totals-and-ranks
// workbook. A file cannot carry a live pivot table from here, so every such
// table is computed when the workbook is written and titled as such.
//
// Each export gathers its records, lays the workbook out in memory (the
// builders below, tested without files), writes it under a new name in the
// export folder and hands it to the desktop's opener. A failed write leaves
// no file and is told in the user's words, never followed by a success text.
#pragma once
#include "output/excel/ParticipantResults.h"
#include "output/excel/WorkbookHost.h"
#include "platform/office/CrossTable.h"
#include "platform/office/Workbook.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ModelContext;

namespace ExcelExports {

// ---- the layouts, from records ------------------------------------------------

// An alternative, a participant or an objective of a table: its key and the name shown.
using Item = Office::CrossItem;

// The formatted sheet: "Alternative", "Instance", one column per heading;
// per alternative a framed block of one row per participant. cell(a, p, c)
// gives the text of column c (0-based) of that row, written as typed input.
// Built into book, whose frame operation (SetExcelBorderAroundSelection)
// frames each block as it is selected.
using CellText = std::function<QString(const Item &alt, const Item &pid, int col)>;
void formattedSheet(Office::Workbook &book, const QString &sheetName, const std::vector<Item> &alts,
                    const std::vector<Item> &pids, const QStringList &headings, const CellText &cell);
Office::Workbook formattedSheet(const QString &sheetName, const std::vector<Item> &alts, const std::vector<Item> &pids,
                                const QStringList &headings, const CellText &cell);

// A row of a list: the alternative, the participant, the objectives from the
// top of the hierarchy down to the covering objective, and the result.
struct ListRow {
    Item alt, pid;
    std::vector<Item> path;   // the objectives, highest first (empty for a totals row)
    QString result;           // written as typed input (a number text becomes a number)
    double value = 0;         // summed by the cross-table
    bool numeric = false;     // the result is value, written as a number (result unused)
};

struct ListOptions {
    QString sheetName;          // "PrioritiesByIntance", ...
    QString resultHeading;      // "Priority", "Value", "Data "
    int levels = 1;             // L: the hierarchy's depth, the goal counting 1
    bool objectives = true;     // WRT1 .. WRT(L-1) columns (not for totals)
    bool crossTable = false;    // a computed table beside the list
    QStringList nodeOrder;      // objective keys in the model's node order (cross-table columns)
};

// The list at A1 and, when asked, the cross-table at row 1, column L+3 (the
// totals list: D). Rows beyond the sheet's 1,048,576 throw QvError.
Office::Workbook listSheet(const std::vector<ListRow> &rows, const ListOptions &o);

// The totals-and-ranks workbook: "PivotTableAndRanks" (the computed table at
// A2 in the classic layout, then the ranks of alternatives and of
// instances), the chart sheet "Alternatives" and "RawData".
Office::Workbook ranksWorkbook(const cParticipantsTotals &totals);

// Ranks in descending order as the spreadsheet's rank function gives them:
// equal values share a rank and the ranks after them skip.
std::vector<int> ranks(const std::vector<double> &values);

// ---- the exports on the open model ------------------------------------------------
// Each reads the model m; the marked alternatives, the wait cover and the
// owner of its questions are the host's (WorkbookHost.h).

void DgAltValuesByInstanceToExcelFormatted(ModelContext &m, WorkbookHost &w);
void DgAltTotalsByInstanceToExcelFormatted(ModelContext &m, WorkbookHost &w);
void DgAltPrioritiesByInstanceToExcelFormatted(ModelContext &m, WorkbookHost &w);
void DgAltDataByInstanceToExcelFormatted(ModelContext &m, WorkbookHost &w);
void DgAltPrioritiesByInstanceToExcel(ModelContext &m, WorkbookHost &w, bool bPivotTable);
void DgAltValuesByInstanceToExcel(ModelContext &m, WorkbookHost &w, bool bPivotTable);
void DgAltTotalsByInstanceToExcel(ModelContext &m, WorkbookHost &w, bool bPivotTable);
void DgAltDataByInstanceToExcelUnformatted(ModelContext &m, WorkbookHost &w);
// Sets ReturnMsg to the message for the user; leaves it as given when nothing was tried.
void QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(ModelContext &m, WorkbookHost &w, QString &ReturnMsg);

// Writes the workbook under a new name in the export folder ("<model> <tag>.xlsx")
// and opens it. An empty result when it was written; else the failure in the
// user's words, told unless quiet.
QString deliver(ModelContext &m, WorkbookHost &w, const Office::Workbook &book, const QString &tag, bool quiet = false);

// Frames the selection of the workbook an export over this host is
// building (the window's mExcelApp); fails with no export running.
void SetExcelBorderAroundSelection(WorkbookHost &w);
// Frames a workbook's selection: a thin line round its outer edges, no inside or diagonal lines.
void SetExcelBorderAroundSelection(Office::Workbook &book);

// Points the host's mExcelApp at a workbook while an export builds it, and
// back at what it held before on every way out: the workbook lives only as
// long as its export.
class BuildingWorkbook {
public:
    BuildingWorkbook(WorkbookHost &w, Office::Workbook &book);
    ~BuildingWorkbook();
    BuildingWorkbook(const BuildingWorkbook &) = delete;
    BuildingWorkbook &operator=(const BuildingWorkbook &) = delete;

private:
    WorkbookHost &mHost;
    Office::Workbook *mBefore;
};

// ---- the main window's commands -----------------------------------------------

void mnuFileIODataByInstanceToExcel(ModelContext &m, WorkbookHost &w);
void mnuFileIOValuesByInstanceToExcel(ModelContext &m, WorkbookHost &w);
void mnuFileIOValuesByInstanceToExcelPivotTable(ModelContext &m, WorkbookHost &w);
void mnuFileIOPrioritiesByInstanceToExcel(ModelContext &m, WorkbookHost &w);
void mnuFileIOPrioritiesByInstanceToExcelPivotTable(ModelContext &m, WorkbookHost &w);
void mnuFileIOTotalsByInstanceToExcel(ModelContext &m, WorkbookHost &w);
void mnuFileIOTotalsByInstanceToExcelPivotTable(ModelContext &m, WorkbookHost &w);
void mnuEditAltInstancePivotTableCreate_click(ModelContext &m, WorkbookHost &w);
void DoInputFromExcel(WorkbookHost &w);
void ImportDataFromExternalDB(WorkbookHost &w);
void ExportDataToExternalDB(WorkbookHost &w);

} // namespace ExcelExports
