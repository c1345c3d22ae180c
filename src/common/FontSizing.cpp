/*
 * Steps font sizes on grids and labels and refits grids to the result. Each new size comes from
 * fcnNextFontSize; the grid procedures reach it through stepCells, which reads one cell and writes
 * one size to a whole block. subChangeSynthesisFontSize changes the fonts first and autosizes
 * afterwards, because the fitted heights and widths depend on the new font.
 */
#include "common/FontSizing.h"
#include "platform/EventPump.h"

#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QLabel>

namespace modChangeFont {

namespace {

constexpr int ErrObjectNotSet = 91;

// The rule over a block of cells, from the size of its first cell.
void stepCells(int direction, FlexGrid *grid, int row1, int col1, int row2, int col2) {
    // Cells that had different sizes end up equal: a first cell of 10 stepped larger sets 12 in
    // the whole block.
    double size = grid->Cell(flexcpFontSize, row1, col1).toDouble();
    grid->setCell(flexcpFontSize, row1, col1, row2, col2, fcnNextFontSize(direction, size));
}

} // namespace

double fcnNextFontSize(int direction, double size) {
    if (direction == Larger) return size < 24 ? size + 2 : 24;
    if (direction == Smaller) return size > 10 ? size - 2 : 8;
    return size;
}

void subChangeGridFontSize(int direction, const std::vector<FlexGrid *> &grids) {
    try {
        for (FlexGrid *grid : grids) {
            // A null entry is raised as an error so that it ends in the message below instead of
            // being dereferenced in stepCells.
            if (!grid) throw QvError(ErrObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
            stepCells(direction, grid, 0, 0, grid->Rows() - 1, grid->Cols() - 1);
        }
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("Unexpected error occured when chenging font size in the grid.\rDetails: RTE ") +
                           QString::number(e.number()) + QLatin1Char(' ') + e.message(),
                       Prompt::vbCritical, QString::fromLatin1(Prompt::ProductName));
    }
}

void subChangeLabelFontSize(int direction, QWidget *control) {
    auto *label = qobject_cast<QLabel *>(control);
    if (!label) return;
    QFont f = label->font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPointSizeF(fcnNextFontSize(direction, f.pointSizeF()));
    label->setFont(f);
}

void subAutoSizeGrid(FlexGrid *grid, int firstCol, int lastCol, bool rowsOnly) {
    if (!grid || firstCol < 0 || lastCol < 0) return;
    FlexAutoSizeMode was = grid->AutoSizeMode();
    // The mode decides what AutoSize fits, so it is set before each pass and the earlier mode is
    // put back at the end.
    grid->setAutoSizeMode(flexAutoSizeRowHeight);
    grid->AutoSize(firstCol, lastCol);
    // Other handlers may run between the two passes.
    EventPump::run();
    if (!rowsOnly) {
        grid->setAutoSizeMode(flexAutoSizeColWidth);
        grid->AutoSize(firstCol, lastCol);
    }
    grid->setAutoSizeMode(was);
}

void subChangeSynthesisFontSize(int direction, FlexGrid *grid, int &heightOut) {
    if (!grid) return;
    const QString name = grid->objectName();
    auto wrapOff = [&] {
        if (direction == Smaller) grid->setWordWrap(false);
    };
    if (name == QLatin1String("flxSynSummaryCaptions")) {
        wrapOff();
        stepCells(direction, grid, 0, 0, grid->Rows() - 1, grid->Cols() - 1);
        subAutoSizeGrid(grid, 0, grid->Cols() - 1, false);
        // Read after the autosizing, so the three rows count with their new heights; the other
        // branches leave heightOut untouched.
        heightOut = grid->RowHeight(0) + grid->RowHeight(1) + grid->RowHeight(2) + 100;
    } else if (name == QLatin1String("flxSynSummary")) {
        wrapOff();
        stepCells(direction, grid, 0, 0, grid->Rows() - 1, 2);
        // A hidden first column stays hidden.
        subAutoSizeGrid(grid, grid->ColWidth(0) == 0 ? 1 : 0, grid->Cols() - 1, false);
        int width = int(Twips::fromPixelsX(grid->width()));
        // Column 3 takes what columns 1 and 2 leave, less 250 twips: a width of 9000 with 3000 and
        // 1500 gives 4250.
        grid->setColWidth(3, width - grid->ColWidth(1) - grid->ColWidth(2) - 250);
        if (grid->ColWidth(1) + grid->ColWidth(2) + grid->ColWidth(3) > width || grid->ColWidth(3) < 1500) {
            // With 6500 and 1500 in 9000, column 3 would get only 750; it is held at 1500 and
            // column 1 gives way to 5700.
            grid->setColWidth(3, 1500);
            grid->setColWidth(1, width - grid->ColWidth(2) - grid->ColWidth(3) - 300);
        }
    } else if (name == QLatin1String("flxSynDetails")) {
        wrapOff();
        stepCells(direction, grid, 0, 0, grid->Rows() - 1, grid->Cols() - 1);
        subAutoSizeGrid(grid, grid->Cols() - 1, grid->Cols() - 1, false);
    }
}

} // namespace modChangeFont
