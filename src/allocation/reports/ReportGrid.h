// What an allocation report reads of an editor's grid, copied at the moment
// the grid is handed over: the report keeps no reference to the grid, so
// its window may close before the report runs.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <vector>

class FlexGrid;
class QVresourceAllocation;
namespace ReportEngine {
class Control;
class Report;
}

namespace AllocationReports {

struct ReportGrid {
    int rows = 0, cols = 0;
    std::vector<QString> cells;      // row-major
    std::vector<int> colWidths;      // twips; 0 for a hidden column
    std::vector<int> rowHeights;     // twips
    std::vector<QColor> backColors;  // per row, of the column asked for (invalid: not set)
    QString fontName;
    double fontSize = 10;

    // The grid's contents now; backColourCol (-1: none) names the column
    // whose cell colours the report shades by.
    static ReportGrid take(const FlexGrid &grid, int backColourCol = -1);

    const QString &text(int r, int c) const;
    int colWidth(int c) const { return c >= 0 && c < cols ? colWidths[size_t(c)] : 0; }
    int rowHeight(int r) const { return r >= 0 && r < rows ? rowHeights[size_t(r)] : 0; }
    bool shown(int c) const { return colWidth(c) > 0; }
    QColor backColor(int r) const { return r >= 0 && r < int(backColors.size()) ? backColors[size_t(r)] : QColor(); }
};

// The names columns of a table (its detail fields) take the page's spare
// width, the room between the table's right edge and the right margin,
// before a name is cut: in the order given, each widens by what its
// widest text (column col of grid, rows firstRow on) needs, up to the room
// left. The columns to the right of a widened one, and its headings (the
// controls of the same left and width in the table's other bands), move with it. A
// name wider than even that still ends in an ellipsis inside the page.
struct NamesColumn {
    ReportEngine::Control *field = nullptr;
    int col = 0;
};
void widenNamesColumns(ReportEngine::Report &report, const std::vector<NamesColumn> &columns, const ReportGrid &grid,
                       int firstRow);

// A cell's text in a number pattern; a text that is not a number, the
// empty text included, is printed as it stands.
QString formatCell(const QString &text, const QString &pattern);

// Colours the layouts paint with.
QColor lightYellow();                       // funded rows
inline QColor rowGrey() { return QColor(224, 224, 224); }
inline QColor white() { return QColor(255, 255, 255); }
// The engine's page-header colour (grey when the window has set none).
QColor pageHeaderColour(const QVresourceAllocation *engine);

} // namespace AllocationReports
