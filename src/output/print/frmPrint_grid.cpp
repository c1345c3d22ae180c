// A grid printed as it shows: the page renders the grid's cells (texts in
// their formats, fonts, colours, bars, lines); the rules here only fit its
// geometry to the printable width for the grids that have one, and put the
// grid back afterwards.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QScopeGuard>
#include <cmath>
#include <vector>

namespace {

using Printing::PageDocument;
using PrintSupport::setRowHeights;
using PrintSupport::whole;

// The main window's measure of a text in its font, twips.
double mainTextWidth(PrintWindowHost *host, const QString &text) {
    if (!host) return 0;
    return Twips::fromPixelsX(int(std::ceil(QFontMetricsF(host->font()).horizontalAdvance(text))));
}

// The grid's own font, as it measures its texts, twips.
double gridTextWidth(const FlexGrid &g, const QString &text) {
    QFont f(g.FontName());
    f.setBold(g.FontBold());
    if (g.FontSize() > 0) f.setPointSizeF(g.FontSize());
    return QFontMetricsF(PageDocument::pageFont(f)).horizontalAdvance(text);
}

// Every column's width, put back when the scope ends.
struct ColumnWidths {
    explicit ColumnWidths(FlexGrid &g) : g(g) {
        for (int c = 0; c < g.Cols(); ++c) w.push_back(g.ColWidth(c));
    }
    void restore() {
        for (int c = 0; c < g.Cols() && size_t(c) < w.size(); ++c) g.setColWidth(c, w[size_t(c)]);
    }
    FlexGrid &g;
    std::vector<int> w;
};

// The grid's redraw switched off for a scope and on again afterwards.
struct RedrawOff {
    explicit RedrawOff(FlexGrid &g) : g(g) { g.setRedraw(false); }
    ~RedrawOff() { g.setRedraw(true); }
    FlexGrid &g;
};

int lastRow(const FlexGrid &g) { return g.Rows() - 1; }

} // namespace

void PrintSupport::setRowHeights(FlexGrid &g, const std::function<int(int)> &height, int from, int to) {
    const int last = to < 0 ? g.Rows() - 1 : std::min(to, g.Rows() - 1);
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    ProgressWindow::EveryFewRows tick;
    for (int r = std::max(0, from); r <= last; ++r) {
        g.setRowHeight(r, height(r));
        tick();
    }
    g.setRedraw(redraw);
}

QList<int> PrintSupport::WholeOnPaper::allColumns(const FlexGrid &g) {
    QList<int> all;
    all.reserve(g.Cols());
    for (int c = 0; c < g.Cols(); ++c) all << c;
    return all;
}

PrintSupport::WholeOnPaper::WholeOnPaper(FlexGrid &grid, const QList<int> &columns, int rows) : g(grid) {
    const int last = rows < 0 ? g.Rows() : std::min(rows, g.Rows());
    QList<int> shown;
    for (int c : columns)
        if (c >= 0 && c < g.Cols() && !g.ColHidden(c) && g.ColWidth(c) > 0) shown << c;
    auto cutIn = [&](int r, const QList<int> &cols) {
        for (int c : cols)
            if (g.CellTextCut(r, c)) return true;
        return false;
    };
    // Wrapping parts a text at its blanks and line breaks: a text without
    // one (a number, a code) is not measured, so a long grid of figures
    // costs its print no more than a look at each text.
    auto wraps = [&](int r, int c) {
        const QString t = g.TextMatrix(r, c);
        return t.contains(QLatin1Char(' ')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
    };
    std::vector<int> cut;
    for (int r = std::max(0, g.FixedRows()); r < last; ++r) {
        if (g.RowHidden(r) || g.RowHeight(r) <= 0) continue;
        for (int c : shown)
            if (wraps(r, c) && g.CellTextCut(r, c)) {
                cut.push_back(r);
                break;
            }
    }
    if (cut.empty()) return;
    // Wrapping is the grid's: the headings that fit before keep fitting.
    const QList<int> every = allColumns(g);
    std::vector<int> headingsWhole;
    wrapBefore = g.WordWrap();
    if (!wrapBefore) {
        for (int r = 0; r < std::min(g.FixedRows(), g.Rows()); ++r)
            if (!g.RowHidden(r) && !cutIn(r, every)) headingsWhole.push_back(r);
        g.setWordWrap(true);
        wrapped = true;
    }
    auto grow = [&](int r, const QList<int> &cols) {
        const int before = g.RowHeight(r);
        int need = before;
        for (int c : cols) {
            if (!g.CellTextCut(r, c)) continue;
            g.AutoSizeRowHeights(c, c, r, r);
            need = std::max(need, g.RowHeight(r));
            g.setRowHeight(r, before);
        }
        if (need > before) {
            heights.push_back({r, before});
            g.setRowHeight(r, need);
        }
    };
    for (int r : headingsWhole) grow(r, every);
    for (int r : cut) grow(r, shown);
}

PrintSupport::WholeOnPaper::~WholeOnPaper() {
    // Thousands of wrapped names go back as every row does (setRowHeights).
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    ProgressWindow::EveryFewRows tick;
    for (auto it = heights.rbegin(); it != heights.rend(); ++it) {
        g.setRowHeight(it->first, it->second);
        tick();
    }
    g.setRedraw(redraw);
    if (wrapped) g.setWordWrap(wrapBefore);
}

int modPrintReprts::fcnUsedGridCols() {
    const FlexGrid *g = gProcess().gGridToPrint;
    if (!g) return 1;
    for (int c = g->Cols() - 1; c >= 1; --c)
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, c).isEmpty()) return c + 1;
    return 1;
}

int modPrintReprts::fcnUsedGridRows() {
    const FlexGrid *g = gProcess().gGridToPrint;
    if (!g) return 1;
    int n = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, 0).isEmpty()) ++n;
    return n + 1;
}

void frmPrint::Print_GridAsIs() {
    FlexGrid *grid = gProcess().gGridToPrint;
    if (!grid) return;
    FlexGrid &g = *grid;
    PageDocument &d = vp();
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    PrintWindowHost *m = host.get();
    const double W = d.printableRect().width();
    const QString &name = mGridName;
    // A last column stretched to the window on screen would run off the page:
    // on paper every column has its own width.
    const bool extended = g.ExtendLastCol();
    if (extended) g.setExtendLastCol(false);
    const auto stretch = qScopeGuard([&] {
        if (extended) g.setExtendLastCol(true);
    });
    auto frame = [&] {
        PrintSupport::WholeOnPaper namesWhole(g, PrintSupport::WholeOnPaper::allColumns(g));
        d.paragraph(QString());
        d.grid(g);
        d.paragraph(QString());
    };

    if (name == QLatin1String("flxAlts")) {
        if (g.Rows() == 0 || g.Cols() < 2) return;
        const int w0 = g.ColWidth(0), w1 = g.ColWidth(1), h0 = g.RowHeight(0);
        const auto back = qScopeGuard([&] {
            g.setColWidth(0, w0);
            g.setColWidth(1, w1);
            setRowHeights(g, [&](int) { return h0; });
        });
        if (modPrintReprts::fcnUsedGridCols() == 1) g.setColWidth(1, 0);
        FlexGrid *list = m ? m->flxAlts() : nullptr;
        auto cell = [&](int r, int c) { return list && r < list->Rows() && c < list->Cols() ? list->TextMatrix(r, c) : QString(); };
        double D = -1;
        int R = 0;
        for (int r = 0; r < g.Rows(); ++r) {
            const double dr = whole(2 * mainTextWidth(m, cell(r, 0)));
            if (dr > D) {
                D = dr;
                R = r;
            }
        }
        const double needed = mainTextWidth(m, cell(R, 1)) + D + 50;
        if (needed > W) {
            {
                RedrawOff off(g);
                g.AutoSize(0, 1, false, 20);
                g.setColWidth(0, whole(W - g.ColWidth(1)));
                g.setWordWrap(true);
            }
            // Names wrap within their width: the rows take the lines they need.
            g.AutoSizeRowHeights(0, 1, 0, lastRow(g), 20);
        } else {
            g.setColWidth(0, whole(W - g.ColWidth(1) - 50));
        }
        if (!gProcess().gShowPrioritiesAndHistogram) g.setColWidth(1, 0);
        frame();
        return;
    }

    if (name == QLatin1String("flxSynDetails")) {
        if (g.Cols() > 0) g.setColWidth(g.Cols() - 1, whole(gridTextWidth(g, QStringLiteral("0.00000")) + 100));
        frame();
        return;
    }

    if (name == QLatin1String("flxSynSummary")) {
        d.paragraph(QString());
        if (gGridToPrint_2) {
            PrintSupport::WholeOnPaper namesWhole(*gGridToPrint_2, PrintSupport::WholeOnPaper::allColumns(*gGridToPrint_2));
            d.grid(*gGridToPrint_2);
        }
        d.paragraph(QString());
        PrintSupport::WholeOnPaper namesWhole(g, PrintSupport::WholeOnPaper::allColumns(g));
        d.grid(g);
        d.paragraph(QString());
        if (g.Cols() > 1) g.setColWidth(1, mSavedColWidth1);
        return;
    }

    if (name == QLatin1String("gridPeople")) {
        RedrawOff off(g);
        const int cols = g.Cols();
        if (cols == 0) return;
        g.AutoSize(0, cols - 1, false, 10);
        if (cols > 4 && g.TextMatrix(0, 3) == QLatin1String("Combined")) g.setColWidth(4, g.ColWidth(4) + 150);
        else if (cols > 3) g.setColWidth(3, g.ColWidth(3) + 150);
        // The widths as sized are what the grid keeps.
        ColumnWidths saved(g);
        const auto back = qScopeGuard([&] { saved.restore(); });
        auto widthOf = [&](int c) { return g.ColHidden(c) ? 0 : saved.w[size_t(c)]; };
        double V = 0;
        for (int c = 0; c < cols; ++c) V += widthOf(c);
        if (V < W || cols <= 3) {
            PrintSupport::WholeOnPaper namesWhole(g, PrintSupport::WholeOnPaper::allColumns(g));
            d.ensureSpace(mGridHeight);
            d.grid(g);
            return;
        }
        const double repeated = widthOf(0) + widthOf(1) + widthOf(2);
        // Blocks of consecutive columns from 3 on beside columns 0 to 2. A
        // column that alone does not fit beside them is a block of its own,
        // which the page shrinks to the printable width.
        std::vector<std::pair<int, int>> blocks;
        int first = 3;
        while (first < cols) {
            double sum = 0;
            int c = first;
            int last = cols - 1;
            for (; c < cols; ++c) {
                sum += widthOf(c);
                if (sum + repeated >= W) {
                    last = c == first ? c : c - 1;
                    break;
                }
            }
            blocks.push_back({first, last});
            first = last + 1;
        }
        for (size_t b = 0; b < blocks.size(); ++b) {
            const auto [from, to] = blocks[b];
            for (int c = 3; c < cols; ++c) g.setColWidth(c, c >= from && c <= to ? saved.w[size_t(c)] : 0);
            PrintSupport::WholeOnPaper namesWhole(g, PrintSupport::WholeOnPaper::allColumns(g));
            d.ensureSpace(mGridHeight);
            d.grid(g);
            if (b + 1 < blocks.size()) {
                d.paragraph(QString());
                d.paragraph(QString());
            }
        }
        return;
    }

    if (name == QLatin1String("PCs")) {
        if (g.Rows() < 2 || g.Cols() < 4) return;
        const int w2 = g.ColWidth(2), w3 = g.ColWidth(3), h1 = g.RowHeight(1);
        const auto back = qScopeGuard([&] {
            g.setColWidth(2, w2);
            g.setColWidth(3, w3);
            setRowHeights(g, [&](int) { return h1; });
        });
        g.setColWidth(2, whole((W - g.ColWidth(1)) / 2));
        g.setColWidth(3, whole(W - g.ColWidth(1) - g.ColWidth(2) - 25));
        g.setWordWrap(true);
        g.setRedraw(true);
        g.AutoSizeRowHeights(0, 3, 0, lastRow(g), 20);
        frame();
        return;
    }

    if (name == QLatin1String("flxRatings")) {
        if (g.Rows() == 0) return;
        // Rows past the used count are left off the page by hiding them: a row
        // cut off the grid would lose its texts should a named row follow an empty one.
        const int used = std::max(1, modPrintReprts::fcnUsedGridRows());
        std::vector<int> hidden;
        for (int r = used; r < g.Rows(); ++r)
            if (!g.RowHidden(r)) {
                g.setRowHidden(r, true);
                hidden.push_back(r);
            }
        const auto rowsBack = qScopeGuard([&] {
            for (int r : hidden) g.setRowHidden(r, false);
        });
        const int usedCols = modPrintReprts::fcnUsedGridCols();
        if (g.Cols() < 3 || (usedCols != 3 && usedCols != 4)) {
            Prompt::MsgBox(QStringLiteral("Cannot print"), Prompt::vbCritical, QStringLiteral("Quorvane"), this);
            return;
        }
        const bool has3 = g.Cols() > 3;
        const int w0 = g.ColWidth(0), w1 = g.ColWidth(1), w2 = g.ColWidth(2), w3 = has3 ? g.ColWidth(3) : 0;
        const double c = usedCols == 3 ? w0 + w2 : w0 + w2 + (has3 ? w3 : 0);
        const int h0 = g.RowHeight(0);
        const auto back = qScopeGuard([&] {
            g.setColWidth(0, w0);
            g.setColWidth(1, w1);
            g.setColWidth(2, w2);
            if (has3) g.setColWidth(3, w3);
            setRowHeights(g, [&](int) { return h0; });
        });
        FlexGrid *list = m ? m->flxRatings() : nullptr;
        auto cell = [&](int r) { return list && r < list->Rows() && list->Cols() > 1 ? list->TextMatrix(r, 1) : QString(); };
        double D = -1;
        int R = 0;
        for (int r = 0; r < used && r < g.Rows(); ++r) {
            const double dr = whole(2 * mainTextWidth(m, cell(r)));
            if (dr > D) {
                D = dr;
                R = r;
            }
        }
        const double needed = mainTextWidth(m, cell(R)) + D + 50;
        if (needed > W) {
            RedrawOff off(g);
            g.AutoSize(1, 1, false, 20);
            g.setColWidth(1, whole(W - c));
        } else {
            g.setColWidth(1, whole(W - c - 50));
        }
        g.setWordWrap(true);
        g.setRedraw(true);
        g.AutoSizeRowHeights(0, g.Cols() - 1, 0, used - 1, 30);
        frame();
        return;
    }

    if (name == QLatin1String("flxListOfMusts")) {
        if (g.Rows() == 0 || g.Cols() < 3) return;
        {
            RedrawOff off(g);
            g.AutoSize(0, 2, false, 150);
            g.setColWidth(0, whole(W - g.ColWidth(1) - g.ColWidth(2)));
            g.setWordWrap(true);
        }
        g.AutoSizeRowHeights(0, 2, 0, lastRow(g), 20);
        frame();
        return;
    }

    if (name == QLatin1String("grdIndiv")) {
        if (g.Rows() < 2 || g.Cols() < 2) return;
        const double F = g.Cell(flexcpFontSize, 1, 1).toDouble();
        const int M = g.ColWidthMin();
        double T = 0;
        for (int c = 0; c < g.Cols(); ++c) T += std::max(g.ColWidth(c), M);
        float ratio = float(T / W);
        if (ratio > 1 && ratio < 1.1f) ratio = 1.1f;
        if (ratio > 1) {
            // Shrunk for the page; the exact sizes come back afterwards.
            ColumnWidths saved(g);
            const auto back = qScopeGuard([&] {
                g.setColWidthMin(M);
                saved.restore();
                g.setCell(flexcpFontSize, 0, 0, lastRow(g), g.Cols() - 1, F);
            });
            g.setColWidthMin(whole(M / ratio));
            for (int c = 0; c < g.Cols(); ++c) g.setColWidth(c, whole(g.ColWidth(c) / ratio));
            g.setCell(flexcpFontSize, 0, 0, lastRow(g), g.Cols() - 1, F / ratio);
            frame();
            return;
        }
        frame();
        return;
    }

    if (name == QLatin1String("flxQuestionnaire")) {
        if (g.Rows() == 0) return;
        const double F = g.Cell(flexcpFontSize, 0, 0).toDouble();
        const int M = g.ColWidthMin();
        ColumnWidths saved(g);
        std::vector<int> heights;
        for (int r = 0; r < g.Rows(); ++r) heights.push_back(g.RowHeight(r));
        const bool wrapBefore = g.WordWrap();
        // Names too long for the page wrap within their columns (1 and 19)
        // instead of shrinking the whole grid to a size nobody reads: the
        // scale and the pair's number take at most three fifths of the page,
        // the two names share the rest.
        bool wrappedNames = false;
        if (g.Cols() > 19) {
            double scale = 0;
            for (int c = 0; c < g.Cols(); ++c)
                if (c != 1 && c != 19) scale += std::max(g.ColWidth(c), M);
            const double names = std::max(g.ColWidth(1), M) + std::max(g.ColWidth(19), M);
            const double fit = std::max(1.0, scale / (0.6 * W));
            const double room = (fit * W - scale) / 2;   // for each name, at the grid's own size
            if (scale + names > fit * W && room > 0) {
                for (int c : {1, 19})
                    if (g.ColWidth(c) > room) g.setColWidth(c, whole(room));
                g.setWordWrap(true);
                g.AutoSizeRowHeights(1, 19, 0, lastRow(g), 20);
                setRowHeights(g, [&](int r) { return std::max(heights[size_t(r)], g.RowHeight(r)); });
                wrappedNames = true;
            }
        }
        double T = 0;
        for (int c = 0; c < g.Cols(); ++c) T += std::max(g.ColWidth(c), M);
        // The window's grid may be wider than its columns; wrapped names fill
        // the columns as the page has them.
        if (T < mGridWidth && !wrappedNames) T = mGridWidth;
        float ratio = float(T / W);
        if (ratio > 1 && ratio < 1.1f) ratio = 1.1f;
        if (ratio <= 0) ratio = 1;
        std::vector<int> sized;
        for (int r = 0; r < g.Rows(); ++r) sized.push_back(g.RowHeight(r));
        g.setColWidthMin(whole(M / ratio));
        for (int c = 0; c < g.Cols(); ++c) g.setColWidth(c, whole(g.ColWidth(c) / ratio));
        if (g.Cols() > 19) {
            g.setColWidth(1, std::max(0, g.ColWidth(1) - 30));
            g.setColWidth(19, std::max(0, g.ColWidth(19) - 30));
        }
        if (F > 0) g.setCell(flexcpFontSize, 0, 0, lastRow(g), g.Cols() - 1, F / ratio);
        setRowHeights(g, [&](int r) { return whole(sized[size_t(r)] / ratio); });
        if (wrappedNames) {
            // Every line of a wrapped name whole at the printed size: a row at
            // least as high as its names need.
            std::vector<int> scaled;
            for (int r = 0; r < g.Rows(); ++r) scaled.push_back(g.RowHeight(r));
            g.AutoSizeRowHeights(1, 19, 0, lastRow(g), 20);
            setRowHeights(g, [&](int r) { return std::max(scaled[size_t(r)], g.RowHeight(r)); });
        }
        frame();
        // Shrunk grids come back; an enlarged one stays (its window goes after
        // the printout). Names wrapped for the page come back in any case.
        if (ratio > 1 || wrappedNames) {
            g.setColWidthMin(M);
            saved.restore();
            if (F > 0) g.setCell(flexcpFontSize, 0, 0, lastRow(g), g.Cols() - 1, F);
            setRowHeights(g, [&](int r) { return heights[size_t(r)]; });
            g.setWordWrap(wrapBefore);
        }
        return;
    }

    frame();
}
