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
#include <type_traits>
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
    QString text;          // a text cell's text; a number cell's typed text, if it was typed
    bool number = false;   // written as value
    double value = 0;
    Style style;
    bool filled() const { return number || !text.isEmpty(); }
};

// The cells of a sheet by (row, column), walked row by row and, within a
// row, by column, as a map of them would be. Sheets are mostly filled row
// by row from the left, so each row keeps its cells in one sorted run: a
// large list costs one small block per row, not one per cell.
class CellMap {
    using Row = std::vector<std::pair<int, Cell>>;

public:
    using Key = std::pair<int, int>;
    template <bool Const> class Iter {
        using RowsPtr = std::conditional_t<Const, const std::vector<Row> *, std::vector<Row> *>;
        using CellRef = std::conditional_t<Const, const Cell &, Cell &>;

    public:
        struct Entry {
            Key first;
            CellRef second;
        };
        struct Arrow {
            Entry e;
            const Entry *operator->() const { return &e; }
        };
        Iter() = default;
        Iter(RowsPtr rows, size_t row, size_t at) : mRows(rows), mRow(row), mAt(at) { skip(); }
        operator Iter<true>() const { return Iter<true>(mRows, mRow, mAt); }
        Entry operator*() const {
            auto &cell = (*mRows)[mRow][mAt];
            return {{int(mRow), cell.first}, cell.second};
        }
        Arrow operator->() const { return {**this}; }
        Iter &operator++() {
            ++mAt;
            skip();
            return *this;
        }
        bool operator==(const Iter &o) const { return mRow == o.mRow && mAt == o.mAt; }
        bool operator!=(const Iter &o) const { return !(*this == o); }

    private:
        void skip() {
            while (mRows && mRow < mRows->size() && mAt >= (*mRows)[mRow].size()) {
                ++mRow;
                mAt = 0;
            }
        }
        RowsPtr mRows = nullptr;
        size_t mRow = 0, mAt = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    Cell &operator[](const Key &k);
    iterator find(const Key &k);
    const_iterator find(const Key &k) const;
    size_t erase(const Key &k);
    bool empty() const { return mCount == 0; }
    size_t size() const { return mCount; }
    int lastRow() const { return mRows.empty() ? 0 : int(mRows.size()) - 1; }   // the last row a cell was put in (0: none)
    iterator begin() { return {&mRows, 0, 0}; }
    iterator end() { return {&mRows, mRows.size(), 0}; }
    const_iterator begin() const { return {&mRows, 0, 0}; }
    const_iterator end() const { return {&mRows, mRows.size(), 0}; }

private:
    std::vector<Row> mRows;   // by row number; row 0 and rows without cells stay empty
    size_t mCount = 0;
};

// One worksheet; rows and columns from 1, as the spreadsheet numbers them.
struct Sheet {
    QString name;
    CellMap cells;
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

// Builds the workbook in a private temporary folder and puts its bytes over
// path through SafeWrite; an empty result on success, else why it failed (path is then
// as it was). A Cancel on the running command's window stops it the same
// way, with cancelledText().
QString writeWorkbook(const QString &path, const Workbook &book);
QString cancelledText();

// The user's documents folder, made when it is not there yet; the home folder
// where the desktop names none or it cannot be made.
QString documentsFolder();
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
