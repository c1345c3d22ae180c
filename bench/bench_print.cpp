// Printing a grid as shown: a grid of 5,000 rows by 12 columns laid out by
// the print window's job into pages and written as a PDF, beside painting
// the same cells (texts and lines, the same pages) straight onto a PDF
// writer; and one page of that job shown in the preview, beside playing the
// same page's picture onto an image of the same size.
#include "BenchMain.h"
#include "TwipsPdf.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/twips.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 12;

std::unique_ptr<FlexGrid> gGrid;
std::unique_ptr<frmPrint> gWindow;

FlexGrid &grid() {
    if (gGrid) return *gGrid;
    gGrid = std::make_unique<FlexGrid>();
    FlexGrid &g = *gGrid;
    g.setRows(kRows + 1);
    g.setCols(kCols);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < kCols; ++c) {
        g.setColWidth(c, c == 0 ? 1800 : 700);
        g.setTextMatrix(0, c, c == 0 ? QStringLiteral("Alternative") : QStringLiteral("Obj %1").arg(c));
    }
    for (int r = 1; r <= kRows; ++r) {
        g.setTextMatrix(r, 0, QStringLiteral("Alternative %1").arg(r));
        for (int c = 1; c < kCols; ++c) g.setTextMatrix(r, c, QString::number(double((r * 31 + c * 17) % 1000) / 1000.0, 'f', 3));
    }
    return g;
}

frmPrint &window() {
    if (!gWindow) gWindow = std::make_unique<frmPrint>();
    return *gWindow;
}

// The job's content for a grid: the document started with its margins, the grid as shown.
void layOut(frmPrint &w, FlexGrid &g) {
    w.vp().startDoc();
    w.subSetPageMargins();
    gProcess().gGridToPrint = &g;
    w.mGridName = QStringLiteral("flxGrid");
    w.Print_GridAsIs();
    w.vp().endDoc();
}

void BM_GridPrintedToPdf(benchmark::State &state) {
    FlexGrid &g = grid();
    frmPrint &w = window();
    int pages = 0;
    for (auto _ : state) {
        layOut(w, g);
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        w.vp().writePdf(out);
        pages = w.vp().pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = pages;
}

// The same cells painted directly: page by page, each cell's text in its box
// and its lines, in the grid's font at the grid's sizes on screen.
void BM_CellsOntoPdfWriter(benchmark::State &state) {
    FlexGrid &g = grid();
    Printing::PageDocument layout;
    const QRectF area = layout.printableRect();
    const double tx = Twips::perPixelX(), ty = Twips::perPixelY();
    int pages = 0;
    for (auto _ : state) {
        TwipsPdf doc(layout.pageLayout().pageSize(), g.font());
        QPainter &p = doc.p;
        pages = 1;
        double y = area.top();
        auto row = [&](int r) {
            const double h = Twips::toPixelsY(g.RowHeight(r)) * ty;
            double x = area.left();
            for (int c = 0; c < kCols; ++c) {
                const double w = Twips::toPixelsX(g.ColWidth(c)) * tx;
                const QRectF cell(x, y, w, h);
                p.drawText(cell.adjusted(30, 0, -30, 0), int(Qt::AlignLeft | Qt::AlignVCenter), g.TextMatrix(r, c));
                p.drawRect(cell);
                x += w;
            }
            y += h;
        };
        row(0);
        for (int r = 1; r <= kRows; ++r) {
            if (y + Twips::toPixelsY(g.RowHeight(r)) * ty > area.bottom()) {
                doc.pdf.newPage();
                ++pages;
                y = area.top();
                row(0);
            }
            row(r);
        }
        p.end();
        benchmark::DoNotOptimize(doc.bytes.size());
    }
    state.counters["pages"] = pages;
}

// The job laid out and shown in a preview of 1000 x 800 pixels at 100 %.
frmPrint &showInPreview(Printing::PagePreview &preview) {
    FlexGrid &g = grid();
    frmPrint &w = window();
    layOut(w, g);
    preview.resize(1000, 800);
    preview.setDocument(&w.vp());
    preview.setZoom(100);
    return w;
}

// The preview at 100 % showing page 2 of the job, painted as the screen paints it.
void BM_PreviewPage(benchmark::State &state) {
    Printing::PagePreview preview;
    showInPreview(preview);
    preview.setCurrentPage(2);
    QWidget *canvas = preview.widget();
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

// The same page's picture played onto an image of the same size and scale.
void BM_PicturePlay(benchmark::State &state) {
    Printing::PagePreview preview;
    frmPrint &w = showInPreview(preview);
    const QSize size = preview.widget()->size();
    QPicture page = w.vp().page(2);
    const double s = 1.0 / Twips::perPixelX();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        p.translate(12, 12);
        p.scale(s * page.logicalDpiX() / image.logicalDpiX(), s * page.logicalDpiY() / image.logicalDpiY());
        page.play(&p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

} // namespace

BENCHMARK(BM_GridPrintedToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsOntoPdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturePlay)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); gGrid.reset(); });
}
