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

class frmMain;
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

void DgAltValuesByInstanceToExcelFormatted(frmMain &m);
void DgAltTotalsByInstanceToExcelFormatted(frmMain &m);
void DgAltPrioritiesByInstanceToExcelFormatted(frmMain &m);
void DgAltDataByInstanceToExcelFormatted(frmMain &m);
void DgAltPrioritiesByInstanceToExcel(frmMain &m, bool bPivotTable);
void DgAltValuesByInstanceToExcel(frmMain &m, bool bPivotTable);
void DgAltTotalsByInstanceToExcel(frmMain &m, bool bPivotTable);
void DgAltDataByInstanceToExcelUnformatted(frmMain &m);
// Sets ReturnMsg to the message for the user; leaves it as given when nothing was tried.
void QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(frmMain &m, QString &ReturnMsg);

// Writes the workbook under a new name in the export folder ("<model> <tag>.xlsx")
// and opens it. An empty result when it was written; else the failure in the
// user's words, told unless quiet.
QString deliver(frmMain &m, const Office::Workbook &book, const QString &tag, bool quiet = false);

// Frames the selection of the workbook an export of this main window is
// building (frmMain::mExcelApp); fails with no export running.
void SetExcelBorderAroundSelection(frmMain &m);
// Frames a workbook's selection: a thin line round its outer edges, no inside or diagonal lines.
void SetExcelBorderAroundSelection(Office::Workbook &book);

// Points the main window's mExcelApp at a workbook while an export builds
// it, and back at what it held before on every way out: the workbook lives
// only as long as its export.
class BuildingWorkbook {
public:
    BuildingWorkbook(frmMain &m, Office::Workbook &book);
    ~BuildingWorkbook();
    BuildingWorkbook(const BuildingWorkbook &) = delete;
    BuildingWorkbook &operator=(const BuildingWorkbook &) = delete;

private:
    std::unique_ptr<WorkbookHost> mHost;
    Office::Workbook *mBefore;
};

// ---- the main window's commands -----------------------------------------------

void mnuFileIODataByInstanceToExcel(frmMain &m);
void mnuFileIOValuesByInstanceToExcel(frmMain &m);
void mnuFileIOValuesByInstanceToExcelPivotTable(frmMain &m);
void mnuFileIOPrioritiesByInstanceToExcel(frmMain &m);
void mnuFileIOPrioritiesByInstanceToExcelPivotTable(frmMain &m);
void mnuFileIOTotalsByInstanceToExcel(frmMain &m);
void mnuFileIOTotalsByInstanceToExcelPivotTable(frmMain &m);
void mnuEditAltInstancePivotTableCreate_click(frmMain &m);
void DoInputFromExcel(frmMain &m);
void ImportDataFromExternalDB(frmMain &m);
void ExportDataToExternalDB(frmMain &m);

} // namespace ExcelExports
