// The two main-window commands that hand the allocation problem to a
// spreadsheet instead of the built-in solver: the data grid laid out for the
// spreadsheet's Solver, and the selected alternatives laid out as a program
// for the XA add-in with budget and activity groups. Both write an .xlsx
// workbook beside the model (the user confirms the name), then offer to open
// it with the desktop's spreadsheet program. Nothing goes back into the model.
#pragma once
#include <QString>
#include <map>
#include <utility>
#include <vector>

class frmMain;

namespace AllocationSpreadsheet {

// A cell's look. Colours are indices of the spreadsheet's classic palette
// (1 black, 2 white, 3 red, 4 bright green, 6 yellow, 15 grey 25 %, 37 pale
// blue, 40 tan); 0 leaves the default.
struct Style {
    int fill = 0;
    int fontColour = 0;
    double fontSize = 0;   // 0: the default size
    bool centred = false;
    bool borders = false;  // thin continuous lines on all four sides
    bool operator<(const Style &o) const;
};

struct Cell {
    QString text;
    bool number = false;   // written as the number text holds
    Style style;
};

// One worksheet; rows and columns from 1, as the spreadsheet numbers them.
struct Sheet {
    QString name;
    std::map<std::pair<int, int>, Cell> cells;
    std::map<int, double> widths;   // by column, in characters
    int selectedRow = 1, selectedCol = 1;

    Cell &at(int row, int col) { return cells[{row, col}]; }
    // Writes a grid text: a text that reads wholly as a number is a number.
    void put(int row, int col, const QString &text);
    void putNumber(int row, int col, double value);
    // Applies f to the style of every cell of the range (corners included).
    template <class F> void format(int r1, int c1, int r2, int c2, F f) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) f(at(r, c).style);
    }
    // Fits every column that holds a text to its longest text.
    void fitColumns();
};

struct Workbook {
    std::vector<Sheet> sheets;
    int active = 0;
    std::vector<std::pair<QString, QString>> names;   // workbook name -> "=Sheet!$A$1:$B$2"
};

// "$A$1" style reference of a cell, and of a range.
QString cellRef(int row, int col);
QString rangeRef(const QString &sheet, int r1, int c1, int r2, int c2);

// Writes the workbook to a temporary name in the target's folder and renames
// it over path; an empty result on success, else why it failed (path is then
// as it was).
QString writeWorkbook(const QString &path, const Workbook &book);

// The workbooks the commands write, from the main window's data grid. They
// run the checks of their command first and give an empty optional-like
// result (false) when a check refused; the refusal has been shown.
bool solverWorkbook(frmMain &m, Workbook &book);
bool xaWorkbook(frmMain &m, Workbook &book);

// The commands ("ID_ResourceAllocationUsingSolver", "ID_subResourceAllocationUsingXA").
void subResourceAllocationUsingSolver(frmMain &m);
void subResourceAllocationUsingXA(frmMain &m);

} // namespace AllocationSpreadsheet
