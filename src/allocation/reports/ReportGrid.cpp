/*
 * Copies an editor's grid into a snapshot for the report layouts and holds helpers they share.
 * text finds a cell by the same row-by-row order in which take stored it, so the two must change
 * together. widenNamesColumns measures the snapshot's texts and then shifts controls in the
 * report's bands, so the report's controls must already be placed when it runs.
 */
#include "allocation/reports/ReportGrid.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/clsColors.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/reports/Report.h"

#include <QFontMetricsF>
#include <algorithm>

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
    // A hidden or negative width becomes 0, which is what shown tests for.
    for (int c = 0; c < g.cols; ++c) g.colWidths.push_back(grid.ColHidden(c) ? 0 : qMax(0, grid.ColWidth(c)));
    g.rowHeights.reserve(size_t(g.rows));
    for (int r = 0; r < g.rows; ++r) g.rowHeights.push_back(grid.RowHeight(r));
    // Otherwise backColors stays empty and backColor answers an invalid colour for every row.
    if (backColourCol >= 0 && backColourCol < g.cols) {
        g.backColors.reserve(size_t(g.rows));
        for (int r = 0; r < g.rows; ++r) g.backColors.push_back(grid.Cell(flexcpBackColor, r, backColourCol).value<QColor>());
    }
    g.fontName = grid.FontName();
    g.fontSize = grid.FontSize();
    return g;
}

const QString &ReportGrid::text(int r, int c) const {
    // The result is a reference, so the answer for a cell outside the grid must outlive the call.
    static const QString none;
    if (r < 0 || r >= rows || c < 0 || c >= cols) return none;
    // With 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7.
    return cells[size_t(r) * size_t(cols) + size_t(c)];
}

void widenNamesColumns(ReportEngine::Report &report, const std::vector<NamesColumn> &columns, const ReportGrid &grid,
                       int firstRow) {
    // Room for the metrics of the printer, which measure a little wider than the screen's.
    const double padding = 60;
    double tableRight = 0;
    for (const auto &control : report.detail.controls())
        if (control->visible && control->box.width() > 0) tableRight = std::max(tableRight, control->box.right());
    double spare = report.pageContentWidth() - tableRight;
    for (const NamesColumn &c : columns) {
        ReportEngine::Control *f = c.field;
        if (spare <= 0) return;
        if (!f || !f->visible || f->box.width() <= 0) continue;
        const QFontMetricsF fm(Printing::PageDocument::pageFont(f->font));
        double need = 0;
        for (int r = firstRow; r < grid.rows; ++r) {
            QString line = grid.text(r, c.col);
            line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            need = std::max(need, fm.horizontalAdvance(line) + padding);
        }
        // With 500 spare, a field 2000 wide that needs 2300 takes 300 and leaves 200 for the next
        // column. A field already wide enough gives zero or less and is never shrunk.
        const double extra = std::min(spare, need - f->box.width());
        if (extra <= 0) continue;
        // Taken before the loop, because the field's own box is among those it changes and the
        // others are compared with the old edges.
        const double left = f->box.left(), right = f->box.right(), width = f->box.width();
        // The table's bands only: the page header's title stays where it is.
        for (ReportEngine::BandKind kind :
             {ReportEngine::BandKind::GroupHeader, ReportEngine::BandKind::Detail, ReportEngine::BandKind::GroupFooter}) {
            for (const auto &control : report.band(kind).controls()) {
                QRectF &box = control->box;
                if (box.left() >= right - 0.5) box.translate(extra, 0);
                else if (std::abs(box.left() - left) < 0.5 && std::abs(box.width() - width) < 0.5) box.setWidth(width + extra);
            }
        }
        spare -= extra;
        report.growPrintWidth(tableRight + extra);
        tableRight += extra;
    }
}

QString formatCell(const QString &text, const QString &pattern) {
    bool ok = false;
    // The C locale keeps the point as decimal mark whatever the user's settings.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? Conv::Format(v, pattern) : text;
}

QColor lightYellow() { return clsColors::toColor(clsColors::instance().qvLightYellow); }

QColor pageHeaderColour(const QVresourceAllocation *engine) {
    const QColor c = engine ? engine->mReportPageHeaderBackColor.value<QColor>() : QColor();
    return c.isValid() ? c : rowGrey();
}

} // namespace AllocationReports
