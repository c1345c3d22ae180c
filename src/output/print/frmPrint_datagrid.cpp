// The data grid (and the formula grid) printed in blocks: the covering
// objectives' columns, as many as fit the printable width beside the
// repeated left part (row marks, keys, names and, as the view shows them,
// totals and costs), block under block. The page paints the columns of each
// block from the lists worked out here, so the shown grid keeps its widths;
// only the fitting of an over-wide grid (names, keys and objective columns
// cut to what a page holds) stays after printing, as the user then sees
// what was printed. Headings that would print cut get the width or the
// lines they need for the print alone.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"

#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QScopeGuard>
#include <cmath>
#include <optional>
#include "hierarchy/TreeViews.h"

namespace {

using Printing::PageDocument;
using PrintSupport::whole;

int shownWidth(const FlexGrid &g, int c) { return g.ColHidden(c) ? 0 : std::max(0, g.ColWidth(c)); }

// How a grid is cut: the columns repeated beside every block and the
// columns the blocks are made of, in order.
struct Layout {
    QList<int> left;
    QList<int> columns;
    int rows = 0;        // rows printed
    double T = 0;        // width of the left part
};

// The blocks of columns that fit beside the left part: the first column of
// a block is always taken, so a column wider than the room alone makes a
// block of its own (the caller narrows it first).
QList<QList<int>> blocksOf(const FlexGrid &g, const Layout &l, double W) {
    QList<QList<int>> blocks;
    QList<int> block;
    double sum = l.T;
    for (int c : l.columns) {
        const int w = shownWidth(g, c);
        if (w <= 0) continue;
        if (!block.isEmpty() && sum + w >= W) {
            blocks << block;
            block.clear();
            sum = l.T;
        }
        block << c;
        sum += w;
    }
    if (!block.isEmpty()) blocks << block;
    return blocks;
}

void refuse(frmPrint &w) {
    Prompt::MsgBox(QStringLiteral("No covering objective column can be placed on the page. ") + QChar(13) +
                       QStringLiteral("Please adjust columns' width "),
                   Prompt::vbOKOnly, QString(), &w);
    gProcess().gPrintAborted = true;
}

// Columns narrowed for the page, given their widths back when the print ends.
struct Narrowed {
    explicit Narrowed(FlexGrid &g) : g(g) {}
    ~Narrowed() {
        for (const auto &[c, w] : widths) g.setColWidth(c, w);
    }
    void narrow(int c, int width) {
        widths.push_back({c, g.ColWidth(c)});
        g.setColWidth(c, width);
    }
    FlexGrid &g;
    std::vector<std::pair<int, int>> widths;
};

// Headings given the room their texts need on paper, and their sizes back
// when the print ends. A heading whose word is wider than its column gets
// the column widened to it (up to the widest a left column prints at); a
// heading row gets the lines its printed headings wrap to, as the shown
// grid's objective headings get theirs. Headings that fit keep their sizes.
struct HeadingRoom {
    explicit HeadingRoom(FlexGrid &g) : g(g) {}
    ~HeadingRoom() {
        // A width the print's own fitting changed afterwards stays as it left it.
        for (const auto &[c, w] : widths)
            if (g.ColWidth(c) == w.second) g.setColWidth(c, w.first);
        for (const auto &[r, h] : heights) g.setRowHeight(r, h);
    }
    void fit(const QList<int> &columns) {
        const int fixed = std::min(g.FixedRows(), g.Rows());
        if (fixed <= 0) return;
        constexpr int widest = 2000, step = 30;
        // Words measured with the rows tall enough that only a too-wide word cuts.
        std::vector<int> saved;
        for (int r = 0; r < fixed; ++r) saved.push_back(g.RowHeight(r));
        for (int r = 0; r < fixed; ++r) g.setRowHeight(r, 20000);
        for (int c : columns) {
            const int before = shownWidth(g, c);
            if (before <= 0 || before >= widest) continue;
            auto cut = [&] {
                for (int r = 0; r < fixed; ++r)
                    if (g.CellTextCut(r, c)) return true;
                return false;
            };
            if (!cut()) continue;
            int w = before;
            while (w < widest && cut()) g.setColWidth(c, w = std::min(widest, w + step));
            widths.push_back({c, {before, w}});
        }
        for (int r = 0; r < fixed; ++r) g.setRowHeight(r, saved[size_t(r)]);
        for (int r = 0; r < fixed; ++r) {
            if (g.RowHidden(r)) continue;
            const int before = saved[size_t(r)];
            int need = before;
            for (int c : columns) {
                if (shownWidth(g, c) <= 0 || !g.CellTextCut(r, c)) continue;
                g.AutoSizeRowHeights(c, c, r, r);
                need = std::max(need, g.RowHeight(r));
                g.setRowHeight(r, before);
            }
            if (need > before) {
                heights.push_back({r, before});
                g.setRowHeight(r, need);
            }
        }
    }
    FlexGrid &g;
    std::vector<std::pair<int, std::pair<int, int>>> widths;   // column, its width and the width given
    std::vector<std::pair<int, int>> heights;
};

// The grid once when it fits, else block under block, each beside the left
// part; a block after the first starts a new page when less than the grid's
// height H is left. False (refused, told) when not even the first column
// fits beside the left part.
bool printInBlocks(frmPrint &w, FlexGrid &g, const Layout &part, double H, Narrowed &narrowed) {
    PageDocument &d = w.vp();
    const double W = whole(d.printableRect().width());
    double V = part.T;
    for (int c : part.columns) V += shownWidth(g, c);
    if (V < W) {
        d.grid(g, part.left + part.columns, part.rows);
        return true;
    }
    bool firstShown = true;
    for (int c : part.columns) {
        const int width = shownWidth(g, c);
        if (width <= 0) continue;
        if (W - part.T < width) {
            if (firstShown || whole(W - part.T - 100) <= 0) {
                refuse(w);
                return false;
            }
            narrowed.narrow(c, whole(W - part.T - 100));
        }
        firstShown = false;
    }
    const QList<QList<int>> blocks = blocksOf(g, part, W);
    for (int b = 0; b < blocks.size(); ++b) {
        if (b > 0 && d.spaceLeft() < H) d.newPage();
        d.grid(g, part.left + blocks[b], part.rows);
        if (b + 1 < blocks.size()) {
            d.paragraph(QString());
            d.paragraph(QString());
        }
    }
    return true;
}

} // namespace

void frmPrint::Print_DataOrFormulasGrid() {
    auto &ps = gProcess();
    FlexGrid *grid = ps.gGridToPrint;
    ModelContext *printedModel = PrintSupport::printedModel(*this);
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    if (!grid || !printedModel || !host) return;
    ModelContext &model = *printedModel;
    FlexGrid &g = *grid;
    PageDocument &d = vp();
    const bool data = mGridName == QLatin1String("flxData");
    const double W = whole(d.printableRect().width());
    const int lastCol = g.Cols() - 1;

    const bool redraw = g.Redraw();
    const auto after = qScopeGuard([&] {
        // A data grid keeps at least the rows the main window keeps for typing in.
        if (data && g.Rows() < 102) g.setRows(102);
        if (redraw) g.setRedraw(true);
    });

    HeadingRoom headings(g);
    {
        QList<int> shown;
        for (int c = 0; c <= lastCol; ++c) shown << c;
        headings.fit(shown);
    }

    // Paper shows no tooltip: the alternatives' names print whole, their
    // column widened on the page to the longest as far as the page leaves
    // room beside it for the left part and the first objective; the grid
    // gets its width back when the print ends.
    Narrowed namesWhole(g);
    if (data && model.mposAlts <= lastCol && shownWidth(g, model.mposAlts) > 0) {
        const int c = model.mposAlts;
        const int totals = host->toolState(QStringLiteral("ID_ViewDataTotalCost_1"));
        const int costs = host->toolState(QStringLiteral("ID_ViewDataTotalCost_2"));
        int others = 0;
        for (int k = 0; k <= std::min<int>(model.mposCosts, lastCol); ++k) {
            if (k == c || (k == model.mposTotals && totals == 0) || (k == model.mposCosts && costs == 0)) continue;
            others += shownWidth(g, k);
        }
        const int firstObjective = model.mposCosts + 1 <= lastCol ? shownWidth(g, model.mposCosts + 1) : 0;
        double need = 0;
        const int lastRow = std::min(g.Rows() - 1, model.mcAltsGlobal.Count() + 1);
        QFont f = g.font();
        std::optional<QFontMetricsF> fm;
        for (int r = g.FixedRows(); r <= lastRow; ++r) {
            if (g.RowHidden(r)) continue;
            QFont cell = g.font();
            if (const double size = g.Cell(flexcpFontSize, r, c).toDouble(); size > 0) cell.setPointSizeF(size);
            cell.setBold(g.Cell(flexcpFontBold, r, c).toBool());
            if (!fm || cell != f) {
                f = cell;
                fm.emplace(f);
            }
            // Twips from points: the page measures the text as the screen does, to scale.
            need = std::max(need, fm->horizontalAdvance(g.TextMatrix(r, c)) * 1440.0 / fm->fontDpi());
        }
        // A column its names already fit keeps its width, and the blocks
        // their columns; one that cuts a name gets a margin for the page's
        // own measure of the text.
        bool cut = need + 120 > g.ColWidth(c);
        for (int r = g.FixedRows(); r <= lastRow && !cut; ++r) cut = !g.RowHidden(r) && g.CellTextCut(r, c);
        const int want = int(std::ceil(need * 1.1)) + 150;
        const int room = whole(W - others - firstObjective - 150);
        const int width = std::min(want, room);
        if (cut && width > g.ColWidth(c)) namesWhole.narrow(c, width);
    }

    Layout l;
    int firstColumn = 0;   // the first column a block may hold
    int h = 0;             // the heading row whose height a single column sets
    if (data) {
        l.rows = model.mcAltsGlobal.Count() + 2;
        const int totals = host->toolState(QStringLiteral("ID_ViewDataTotalCost_1"));
        const int costs = host->toolState(QStringLiteral("ID_ViewDataTotalCost_2"));
        const int posCosts = std::min<int>(model.mposCosts, lastCol);
        auto leftPart = [&] {
            l.left.clear();
            l.T = 0;
            for (int c = 0; c <= posCosts; ++c) {
                if ((c == model.mposTotals && totals == 0) || (c == model.mposCosts && costs == 0)) continue;
                if (shownWidth(g, c) <= 0) continue;
                l.left << c;
                l.T += shownWidth(g, c);
            }
        };
        leftPart();
        firstColumn = model.mposCosts + 1;
        // Objective k stands in column mposUDCol + k; the user's own columns
        // before them print in the blocks too.
        for (int c = firstColumn; c <= lastCol; ++c) l.columns << c;
        h = 1;
        const int first = firstColumn <= lastCol ? shownWidth(g, firstColumn) : 0;
        if (first > 0 && W - l.T < first) {
            g.setRedraw(false);
            if (totals == 1 && model.mposTotals <= lastCol) g.AutoSize(model.mposTotals, model.mposTotals, false, 0);
            if (costs == 1 && model.mposCosts <= lastCol) g.AutoSize(model.mposCosts, model.mposCosts, false, 0);
            // Column 0 holds the alternatives' keys.
            if (g.ColWidth(0) > 1000) g.setColWidth(0, 1000);
            if (model.mposAlts <= lastCol && g.ColWidth(model.mposAlts) > 2000) g.setColWidth(model.mposAlts, 2000);
            leftPart();
            const int fitted = whole(W - l.T - 100);
            if (W - l.T < shownWidth(g, firstColumn) && fitted > 0)
                for (int c = firstColumn; c <= lastCol; ++c)
                    if (g.ColWidth(c) > 0) g.setColWidth(c, fitted);
        }
    } else {
        l.rows = TreeViews::mtv(model) ? TreeViews::mtv(model)->NodeCount() : g.Rows();
        const int used = modPrintReprts::fcnUsedGridCols();
        if (used <= 3) {
            if (Prompt::MsgBox(QStringLiteral("Only paired comparison has been made in this model. Do you still want to "
                                              "see/print this grid?"),
                               Prompt::vbYesNo, QStringLiteral("Quorvane"), this) == Prompt::vbNo) {
                ps.gPrintAborted = true;
                return;
            }
        }
        for (int c = 0; c <= std::min(2, lastCol); ++c)
            if (shownWidth(g, c) > 0) {
                l.left << c;
                l.T += shownWidth(g, c);
            }
        firstColumn = 3;
        for (int c = firstColumn; c < used && c <= lastCol; ++c) l.columns << c;
        h = 0;
    }
    l.rows = std::min(l.rows, g.Rows());

    if (const auto dialog = reportsDialog()) {
        if (dialog->printTable >= 0 && dialog->printTable <= 2) mPrintTableMode = dialog->printTable;
    } else {
        mPrintTableMode = 2;
    }

    // A name the widened column still cuts wraps in its cell on paper.
    PrintSupport::WholeOnPaper namesWrapped(g, l.left, l.rows);

    // The columns of objectives, by their node (user-defined columns have none).
    auto nodeOf = [&](int c) -> QString {
        if (!data) return QString();
        const int k = c - model.mposUDCol;
        return k >= 1 && size_t(k) < model.mDataGridColNIDs.size() ? model.mDataGridColNIDs[size_t(k)] : QString();
    };
    auto firstObjective = [&] { return data ? model.mposUDCol + 1 : firstColumn; };
    double H = 0;
    for (int r = 0; r < l.rows; ++r)
        if (!g.RowHidden(r)) H += g.RowHeight(r);

    // A later column too wide for any block prints narrowed to the room beside
    // the left part, and gets its width back afterwards.
    Narrowed narrowed(g);
    auto printBlocks = [&](const Layout &part) { return printInBlocks(*this, g, part, H, narrowed); };

    bool printed = false;
    if (mPrintTableMode == 2) {
        lblCols0 = g.Col();
        printed = printBlocks(l);
    } else if (mPrintTableMode == 1) {
        if (g.Col() < firstObjective()) g.setCol(std::min(firstObjective(), lastCol));
        lblCols0 = g.Col();
        const QString key = nodeOf(g.Col());
        const TreeNode node = key.isEmpty() || !TreeViews::mtv(model) ? TreeNode() : TreeViews::mtv(model)->Nodes(key);
        const QString parent = node.isNull() || node.Parent().isNull() ? QString() : node.Parent().Key();
        // The plex: the objectives under the same parent node, in column order.
        Layout plex = l;
        plex.columns.clear();
        QStringList keys;
        for (int c : l.columns) {
            const QString k = nodeOf(c);
            if (k.isEmpty() || !TreeViews::mtv(model)) continue;
            const TreeNode n = TreeViews::mtv(model)->Nodes(k);
            if (n.isNull() || n.Parent().isNull() || n.Parent().Key() != parent) continue;
            plex.columns << c;
            keys << k;
        }
        if (!keys.isEmpty()) ps.gPrintNIDs = keys;
        printed = printBlocks(plex);
    } else {
        if (g.Col() < firstColumn) g.setCol(std::min(firstObjective(), lastCol));
        const int c = g.Col();
        lblCols0 = c;
        if (W - l.T < shownWidth(g, c)) {
            refuse(*this);
        } else {
            gSelectColumnsToPrint = true;
            while (ps.gPrintNIDs.size() < 2) ps.gPrintNIDs << QString();
            ps.gPrintNIDs[0] = TreeViews::mtv(model) && !TreeViews::mtv(model)->SelectedItem().isNull() ? TreeViews::mtv(model)->SelectedItem().Key() : QString();
            // The heading row as tall as the column's heading needs, for this column alone.
            const int savedHeight = h < g.Rows() ? g.RowHeight(h) : 0;
            const auto heightBack = qScopeGuard([&] {
                if (h < g.Rows()) g.setRowHeight(h, savedHeight);
                gSelectColumnsToPrint = false;
                gMyNode.clear();
            });
            if (h < g.Rows()) {
                const QString text = g.TextMatrix(g.Row() < g.Rows() ? g.Row() : h, c);
                const QFontMetricsF fm(host->font());
                const QRectF box = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text);
                g.setRowHeight(h, whole(Twips::fromPixelsY(int(std::ceil(box.height()))) + 500));
            }
            d.paragraph(QString());
            d.grid(g, l.left + QList<int>{c}, l.rows);
            printed = true;
        }
    }
    if (!printed) return;
    d.paragraph(QString());
    const int O = lblCols0;
    if (data) g.setLeftCol(O < model.mposCosts ? std::min<int>(g.FixedCols(), model.mposCosts) : O);
}

void modPrintReprts::subPrintFormulasGrid(frmPrint &w) {
    auto &ps = gProcess();
    FlexGrid *grid = ps.gGridToPrint;
    if (!grid) return;
    FlexGrid &g = *grid;
    // The shown grid keeps its rows, widths and columns: the page takes the
    // used rows and the used columns in chunks beside the first three.
    Layout l;
    l.rows = std::min(fcnUsedGridRows(), g.Rows());
    const int used = fcnUsedGridCols();
    if (used <= 3 &&
        Prompt::MsgBox(QStringLiteral("Only paired comparison has been made in this model. Do you still want to see/print "
                                      "this grid?"),
                       Prompt::vbYesNo, QStringLiteral("Quorvane"), &w) == Prompt::vbNo) {
        ps.gPrintAborted = true;
        return;
    }
    for (int c = 0; c <= std::min(2, g.Cols() - 1); ++c)
        if (shownWidth(g, c) > 0) {
            l.left << c;
            l.T += shownWidth(g, c);
        }
    for (int c = 3; c < used && c < g.Cols(); ++c) l.columns << c;
    PrintSupport::WholeOnPaper namesWrapped(g, l.left, l.rows);
    double H = 0;
    for (int r = 0; r < l.rows; ++r)
        if (!g.RowHidden(r)) H += g.RowHeight(r);
    Narrowed narrowed(g);
    if (printInBlocks(w, g, l, H, narrowed)) w.vp().paragraph(QString());
}
