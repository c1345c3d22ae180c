// Views printed in blocks and trees: the data grid of 2,000 alternatives by
// 100 covering objectives with direct data in every cell (its number and
// bar), all columns, laid out by the print window in
// blocks beside the repeated names and written as a PDF, beside painting
// the same cells in the same blocks straight onto a PDF writer; and a
// hierarchy of 3,000 nodes in text-box mode over many pages, beside drawing
// the same boxes, captions and lines directly with a painter onto pages of
// the same size.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "TwipsPdf.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

constexpr int kAlternatives = 2000;
constexpr int kObjectives = 100;
constexpr int kBranches = 30;
constexpr int kLeaves = 99;   // 1 + 30 + 30 x 99 = 3,001 nodes

// Both main windows are filled on first use and kept, so a benchmark that runs again, or the
// direct one beside it, finds the same model without filling it twice.
BenchCalls::Window gData, gTree;
std::unique_ptr<frmPrint> gWindow;

// Called before the timed loops, so filling the model is not measured. The printed and the direct
// benchmark both read the grid of this one window.
frmMain &dataWindow() {
    if (gData) return *gData;
    frmMain &w = newBenchWindow(gData);
    ModelContext &m = *modelOf(&w);
    // Direct data: each cell shows its datum.
    QvTest::addObjectives(m, kObjectives, QStringLiteral("3"));
    QvTest::addAlternatives(m, kAlternatives);
    QvTest::addValues(m, kAlternatives, kObjectives, DataGridWindow::cellValue);
    // Every cell holds its datum, as in a model the user has filled.
    for (int k = 1; k <= kAlternatives; ++k)
        for (int j = 1; j <= kObjectives; ++j) {
            // Objective j is node N(j + 1), so the first datum, k = 1 and j = 1, is stored under
            // the key A1N2 and the last under A2000N101.
            AltData d;
            d.AID = QStringLiteral("A%1").arg(k);
            d.WRT = QStringLiteral("N%1").arg(j + 1);
            d.Data = QString::number(DataGridWindow::cellDatum(k, j));
            m.store().mcAltsData.Add(d, d.AID + d.WRT);
        }
    // Comes last, once the store holds the objectives, alternatives and data that the grid is to
    // show.
    WindowParts::subSetDataGridWithData(w);
    return w;
}

frmMain &treeWindow() {
    if (gTree) return *gTree;
    frmMain &w = newBenchWindow(gTree);
    ModelContext &m = *modelOf(&w);
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    // N1 is the goal, so numbering goes on from 2, each branch followed by its own leaves: branch
    // 1 is N2 with leaves N3 to N101, branch 2 is N102.
    int key = 2;
    for (int b = 1; b <= kBranches; ++b) {
        const QString branch = QStringLiteral("N%1").arg(key++);
        QvTest::addNode(m, QStringLiteral("N1"), branch, QStringLiteral("Branch objective %1").arg(b), 1.0 / kBranches);
        for (int l = 1; l <= kLeaves; ++l)
            QvTest::addNode(m, branch, QStringLiteral("N%1").arg(key++), QStringLiteral("Sub-objective %1.%2").arg(b).arg(l),
                            1.0 / kLeaves);
    }
    // Nodes are indexed from 1. All are expanded so that no part of the hierarchy is left
    // collapsed.
    for (int i = 1; i <= TreeViews::mtv(m)->NodeCount(); ++i) TreeViews::mtv(m)->Nodes(i).setExpanded(true);
    TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
    return w;
}

frmPrint &window() {
    if (!gWindow) gWindow = std::make_unique<frmPrint>();
    return *gWindow;
}

// Writes into memory, so the time measured holds the making of the PDF but no disk access.
QByteArray pdfOf(const Printing::PageDocument &d) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    d.writePdf(out);
    return bytes;
}

// Times layout and PDF writing together; pointing the print window and the process at the data
// window is done once, ahead of the loop.
void BM_DataGridBlocksToPdf(benchmark::State &state) {
    frmMain &m = dataWindow();
    frmPrint &w = window();
    w.mParentFrmMain = guardedWindow(&m);
    gProcess().gfrmMain = guardedWindow(&m);
    FlexGrid *grid = WindowParts::flxData(m);
    int pages = 0;
    for (auto _ : state) {
        w.vp().startDoc();
        w.subSetPageMargins();
        gProcess().gGridToPrint = grid;
        w.mGridName = QStringLiteral("flxData");
        w.Print_DataOrFormulasGrid();
        w.vp().endDoc();
        benchmark::DoNotOptimize(pdfOf(w.vp()).size());
        pages = w.vp().pageCount();
    }
    state.counters["pages"] = pages;
}

// The same blocks worked out alike (the shown left part, then as many
// objective columns as fit beside it), each cell's text and frame painted.
void BM_DataGridBlocksDirect(benchmark::State &state) {
    frmMain &w = dataWindow();
    const ModelContext &m = *modelOf(&w);
    FlexGrid &g = *WindowParts::flxData(w);
    // Used here for its paper size and printable area alone; nothing is laid out in it. The
    // margins are 1440 twips, one inch.
    Printing::PageDocument layout;
    layout.setMargins(QMarginsF(1440, 1440, 1440, 1440));
    const QRectF area = layout.printableRect();
    const double tx = Twips::perPixelX(), ty = Twips::perPixelY();
    // A hidden column counts as width 0, which both loops below take as the sign to leave it out.
    // Other widths go to pixels and back to twips, to match the size on screen.
    auto width = [&](int c) { return g.ColHidden(c) ? 0.0 : Twips::toPixelsX(g.ColWidth(c)) * tx; };
    QList<int> left;
    // T is the width of the left part. Since that part is repeated in every block, each block's
    // sum starts from T and not from 0.
    double T = 0;
    for (int c = 0; c <= m.mposCosts; ++c)
        if (width(c) > 0) {
            left << c;
            T += width(c);
        }
    QList<QList<int>> blocks;
    QList<int> block;
    double sum = T;
    for (int c = m.mposCosts + 1; c < g.Cols(); ++c) {
        if (width(c) <= 0) continue;
        // With T = 3000, an area 9000 wide and columns of 1000, five columns bring the sum to
        // 8000; the sixth would reach 9000, so it opens the next block. The test for an empty
        // block lets a column too wide for the page still get a block of its own.
        if (!block.isEmpty() && sum + width(c) >= area.width()) {
            blocks << block;
            block.clear();
            sum = T;
        }
        block << c;
        sum += width(c);
    }
    // The loop stores a block when the next column does not fit, so the last one is still pending
    // here.
    if (!block.isEmpty()) blocks << block;
    // Rows 0 and 1 are the headings; the alternatives start at row 2.
    const int rows = kAlternatives + 2;
    int pages = 0;
    for (auto _ : state) {
        TwipsPdf doc(layout.pageLayout().pageSize(), g.font());
        QPainter &p = doc.p;
        pages = 1;
        double y = area.top();
        // Paints one row at the current y, the left part first and then the block's columns, and
        // moves y down by the row's height.
        auto row = [&](int r, const QList<int> &cols) {
            const double h = Twips::toPixelsY(g.RowHeight(r)) * ty;
            double x = area.left();
            for (const QList<int> *part : std::initializer_list<const QList<int> *>{&left, &cols})
                for (int c : *part) {
                    const QRectF cell(x, y, width(c), h);
                    // The text is inset by 30 twips on either side, while the frame below takes
                    // the full cell.
                    p.drawText(cell.adjusted(30, 0, -30, 0), int(Qt::AlignLeft | Qt::AlignVCenter), g.TextMatrix(r, c));
                    p.drawRect(cell);
                    x += width(c);
                }
            y += h;
        };
        for (const QList<int> &cols : blocks) {
            row(0, cols);
            row(1, cols);
            for (int r = 2; r < rows; ++r) {
                // Tested before the row is painted, so a row that would cross the bottom margin
                // moves whole to a new page, under both heading rows again.
                if (y + Twips::toPixelsY(g.RowHeight(r)) * ty > area.bottom()) {
                    doc.pdf.newPage();
                    ++pages;
                    y = area.top();
                    row(0, cols);
                    row(1, cols);
                }
                row(r, cols);
            }
            // The next block carries on below this one after a gap of 480 twips, a third of an
            // inch, without starting a page.
            y += 2 * 240;
        }
        // Painting must end before the size is read, as the PDF writer completes the document at
        // that point.
        p.end();
        benchmark::DoNotOptimize(doc.bytes.size());
    }
    state.counters["pages"] = pages;
}

// Times the layout into pages; unlike the data grid's benchmark, it writes no PDF.
void BM_TreeTextBoxesPrinted(benchmark::State &state) {
    frmMain &m = treeWindow();
    frmPrint &w = window();
    w.mParentFrmMain = guardedWindow(&m);
    gProcess().gfrmMain = guardedWindow(&m);
    // The source is static, shared by all print windows, so it is cleared again after the loop. It
    // answers with text boxes switched on, whatever the model.
    frmPrint::setReportFormatSource([](const ModelContext *) {
        frmPrint::ReportFormat f;
        f.treeTextBoxes = true;
        return std::optional<frmPrint::ReportFormat>(f);
    });
    TreeControl *tree = TreeViews::mtv(*modelOf(&m));
    int pages = 0;
    for (auto _ : state) {
        w.vp().startDoc();
        w.subSetPageMargins();
        w.gTVtoPrint = tree;
        w.Print_TreeView();
        w.vp().endDoc();
        pages = w.vp().pageCount();
        benchmark::DoNotOptimize(pages);
    }
    frmPrint::setReportFormatSource({});
    state.counters["pages"] = pages;
}

// The same boxes, captions and connectors at the same places, each page a
// picture of the paper's size.
void BM_TreeBoxesDirect(benchmark::State &state) {
    TreeControl &tv = *TreeViews::mtv(*modelOf(&treeWindow()));
    Printing::PageDocument layout;
    layout.setMargins(QMarginsF(1440, 1440, 1440, 1440));
    const QRectF area = layout.printableRect();
    QFont f = tv.font();
    // Qt gives a point size of -1 for a font set in pixels; 8.25 points then stand in.
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    f.setPointSizeF(points);
    const QFont pageFont = Printing::PageDocument::pageFont(f);
    const QFontMetricsF fm(pageFont);
    // For 8.25 points: 41.25 rounds to 41, times 1.3 is 53.3, so the gap is 53 twips.
    const double gap = std::nearbyint(std::nearbyint(5 * points) * 1.3), indent = 400;
    QList<TreeNode> order;
    // Puts each parent ahead of its children. The drawing loop relies on this order to find the
    // parent's middle in mid.
    std::function<void(const TreeNode &)> walk = [&](const TreeNode &n) {
        order << n;
        for (const TreeNode &c : n.ChildNodes()) walk(c);
    };
    walk(tv.Nodes(QStringLiteral("N1")));
    int pages = 0;
    for (auto _ : state) {
        QList<QPicture> done;
        auto picture = std::make_unique<QPicture>();
        auto painter = std::make_unique<QPainter>(picture.get());
        painter->setFont(pageFont);
        QHash<QString, double> mid;
        double y = area.top();
        for (const TreeNode &n : order) {
            // Counts the node itself and its ancestors: goal 1, branch 2, leaf 3, which puts X at
            // 0, 400 and 800 twips from the left margin.
            int level = 0;
            for (TreeNode a = n; !a.isNull(); a = a.Parent()) ++level;
            const QString caption = n.Text();
            const double H = fm.height(), h = std::nearbyint(H / 2);
            double Y = y + gap;
            if (Y > area.bottom() - h) {
                // The painter has to end before its picture is copied and replaced, since it
                // records into that picture.
                painter->end();
                done << *picture;
                picture = std::make_unique<QPicture>();
                painter = std::make_unique<QPainter>(picture.get());
                painter->setFont(pageFont);
                Y = area.top() + H;
            }
            const double X = area.left() + (level - 1) * indent;
            const QRectF box(X - 2 * h, Y, std::nearbyint(fm.horizontalAdvance(caption) + 100), H);
            painter->fillRect(box, QColor(255, 224, 192));
            painter->setPen(QPen(Qt::black, 15));
            painter->drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter), caption);
            const double m0 = Y + H / 2, cx = X - h / 2;
            if (!n.Parent().isNull()) {
                // Runs from the box's left edge (cx - 1.5h equals X - 2h) to cx - indent, which is
                // the parent's own cx, one level being one indent. The second line comes down
                // there from the parent's lower edge, its middle plus h.
                painter->drawLine(QPointF(cx - 1.5 * h, m0), QPointF(cx - indent, m0));
                painter->drawLine(QPointF(cx - indent, mid.value(n.Parent().Key(), area.top()) + h), QPointF(cx - indent, m0));
            }
            mid.insert(n.Key(), m0);
            y = Y + H;
        }
        painter->end();
        done << *picture;
        pages = int(done.size());
        benchmark::DoNotOptimize(done.size());
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_DataGridBlocksToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataGridBlocksDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeTextBoxesPrinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeBoxesDirect)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // The print window goes first, as it refers to the main windows. Qt widgets must not outlive
    // the application object, so they are not left to static destruction.
    return BenchMain::runOffscreen(argc, argv, [] {
        gWindow.reset();
        gData.reset();
        gTree.reset();
    });
}
