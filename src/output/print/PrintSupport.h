// What the parts of the print job share (frmPrint_*.cpp): the rounding to
// whole twips, the main window whose views are printed, the model printed and
// the host of the window parts the job reads.
#pragma once
#include <QList>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FlexGrid;
class ModelContext;
class PrintWindowHost;
class frmMain;
class frmPrint;

namespace PrintSupport {

// Whole twips, halves to even.
inline int whole(double v) { return int(std::nearbyint(v)); }

// The process's current main window, else the one the print window was
// opened for.
frmMain *mainOf(const frmPrint &w);

// The model the job prints: that window's, else the one the print window
// was handed (frmPrint::printModel); null with neither.
ModelContext *printedModel(const frmPrint &w);
// The host of that window's parts (PrintWindowHost.h), else the one handed
// with the model; null with neither.
std::shared_ptr<PrintWindowHost> hostOf(const frmPrint &w);

// The rows from..to of a grid (every row by default) given their heights.
// With the grid's redraw on, each row set lays the whole grid out again
// (seconds for thousands of alternatives): the redraw is held off meanwhile,
// as found afterwards, and the running command's window keeps painting.
void setRowHeights(FlexGrid &g, const std::function<int(int)> &height, int from = 0, int to = -1);

// Paper shows no tooltip: a text a printed grid's cell would elide prints
// whole, wrapped within its cell, its row grown to the lines it takes (a
// column widened for the page keeps what it gained first). Only the columns
// listed are looked at, and only while the scope lasts: the grid gets its
// wrapping and its rows' heights back afterwards. Headings keep their
// grids' own sizing (they are elided only past their bound on purpose).
class WholeOnPaper {
public:
    WholeOnPaper(FlexGrid &g, const QList<int> &columns, int rows = -1);
    ~WholeOnPaper();
    WholeOnPaper(const WholeOnPaper &) = delete;
    WholeOnPaper &operator=(const WholeOnPaper &) = delete;
    // Every column of the grid.
    static QList<int> allColumns(const FlexGrid &g);

private:
    FlexGrid &g;
    bool wrapped = false;
    bool wrapBefore = false;
    std::vector<std::pair<int, int>> heights;   // row, its height before
};

} // namespace PrintSupport
