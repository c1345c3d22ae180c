#include "allocation/reports/ReportGrid.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/clsColors.h"
#include "platform/grid/FlexGrid.h"

#include <QLocale>

namespace AllocationReports {

ReportGrid ReportGrid::take(const FlexGrid &grid, int backColourCol) {
    ReportGrid g;
    g.rows = grid.Rows();
    g.cols = grid.Cols();
    g.cells.reserve(size_t(g.rows) * size_t(g.cols));
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) g.cells.push_back(grid.TextMatrix(r, c));
    g.colWidths.reserve(size_t(g.cols));
    for (int c = 0; c < g.cols; ++c) g.colWidths.push_back(grid.ColHidden(c) ? 0 : qMax(0, grid.ColWidth(c)));
    g.rowHeights.reserve(size_t(g.rows));
    for (int r = 0; r < g.rows; ++r) g.rowHeights.push_back(grid.RowHeight(r));
    if (backColourCol >= 0 && backColourCol < g.cols) {
        g.backColors.reserve(size_t(g.rows));
        for (int r = 0; r < g.rows; ++r) g.backColors.push_back(grid.Cell(flexcpBackColor, r, backColourCol).value<QColor>());
    }
    g.fontName = grid.FontName();
    g.fontSize = grid.FontSize();
    return g;
}

const QString &ReportGrid::text(int r, int c) const {
    static const QString none;
    if (r < 0 || r >= rows || c < 0 || c >= cols) return none;
    return cells[size_t(r) * size_t(cols) + size_t(c)];
}

QString formatCell(const QString &text, const QString &pattern) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? Conv::Format(v, pattern) : text;
}

QColor lightYellow() { return clsColors::toColor(clsColors::instance().qvLightYellow); }

QColor pageHeaderColour(const QVresourceAllocation *engine) {
    const QColor c = engine ? engine->mReportPageHeaderBackColor.value<QColor>() : QColor();
    return c.isValid() ? c : rowGrey();
}

} // namespace AllocationReports
