// A small workbook in memory and its writer: the sheets, cells and cell looks
// our exports build, written as an .xlsx file with libxlsxwriter. Each cell's
// final look becomes one shared cell format; a file is written beside its
// target and renamed over it only when complete, so a failed write leaves
// the target as it was. Also where an export's workbook goes (a new name in
// the export folder) and who opens it afterwards.
#pragma once
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Office {

// The four outer edges of a cell that carry a thin line (a frame drawn round a range).
enum Edge : unsigned char { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };

// A cell's look. Colours are indices of the spreadsheet's classic palette
// (1 black, 2 white, 3 red, 4 bright green, 6 yellow, 15 grey 25 %, 35 light
// green, 36 light yellow, 37 pale blue, 40 tan); 0 leaves the default.
struct Style {
    int fill = 0;
    int fontColour = 0;
    double fontSize = 0;   // 0: the default size
    bool centred = false;
    bool borders = false;  // thin continuous lines on all four sides
    bool bold = false;
    int rotation = 0;      // text orientation in degrees
    unsigned char edges = 0;   // Edge bits: thin lines on those sides
    QString numberFormat;  // "#,##0.0000"; empty: general
    bool right = false;    // right-aligned (centred wins when both are set)
    bool wrap = false;     // text wrapped within the column
    bool operator<(const Style &o) const;
};

// A drop-down list on one cell: its entries are the cells the source
// formula names ("=ListName"), so an entry may hold any character.
struct ListValidation {
    int row = 1, col = 1;
    QString source;
    QString inputMessage;
    bool showInput = true;
    QString errorMessage;
    bool showError = true;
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
    bool hidden = false;                     // not shown as a tab (never the active sheet)
    std::vector<ListValidation> validations;

    Cell &at(int row, int col) { return cells[{row, col}]; }
    const Cell *find(int row, int col) const;
    // Writes a text as typed input: a text that reads wholly as a number is a
    // number; anything else stays text (a text beginning "=" is data, never a formula).
    void put(int row, int col, const QString &text);
    void putText(int row, int col, const QString &text);   // always text
    void putNumber(int row, int col, double value);
    // Applies f to the style of every cell of the range (corners included).
    template <class F> void format(int r1, int c1, int r2, int c2, F f) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) f(at(r, c).style);
    }
    // A thin frame round the range's outer edges; no inside or diagonal lines.
    void box(int r1, int c1, int r2, int c2);
    // The last filled column of the unbroken run right of (row, col), as the
    // spreadsheet's end toward the right from a filled cell reaches.
    int endRight(int row, int col) const;
    // Fits every column that holds a text to its longest line.
    void fitColumns();
    void fitColumns(int c1, int c2);
};

// A chart sheet: one clustered column chart over a table of the workbook,
// categories down a column, one series per column of values.
struct ChartSheet {
    QString name;
    QString dataSheet;                        // the sheet holding the table
    int firstRow = 0, lastRow = 0;            // the category rows
    int categoryCol = 1;                      // the categories' column
    int firstSeriesCol = 0, lastSeriesCol = 0;
    int nameRow = 0;                          // the row of the series' names
    QString title;
};

// A range of one sheet of a workbook, as an export selects it.
struct Selection {
    int sheet = 0;   // index into Workbook::sheets
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
};

struct Workbook {
    std::vector<Sheet> sheets;
    Selection selection;              // what the export building the workbook has selected
    std::vector<ChartSheet> charts;   // placed after the sheet at chartsAfter (0: first)
    int chartsAfter = 0;
    int active = 0;
    std::vector<std::pair<QString, QString>> names;   // workbook name -> "=Sheet!$A$1:$B$2"
};

// "$A$1" style reference of a cell, "A1" without the dollars, and of a range.
QString cellRef(int row, int col);
QString plainRef(int row, int col);
QString rangeRef(const QString &sheet, int r1, int c1, int r2, int c2);

// Writes the workbook to a temporary name in the target's folder and renames
// it over path; an empty result on success, else why it failed (path is then
// as it was).
QString writeWorkbook(const QString &path, const Workbook &book);

// The folder exports go to: setting "Exports", "Folder", the documents folder by default.
QString exportFolder();
// A name in folder for "<base>.xlsx" that no file has yet: "<base> (2).xlsx", ... when taken.
QString freshPath(const QString &folder, const QString &base);

// Who opens a written workbook; the desktop's handler by default. Returns
// whether a program took it.
using Opener = std::function<bool(const QString &path)>;
void setOpener(Opener opener);   // an empty one puts the desktop's back
bool openFile(const QString &path);

} // namespace Office
