// Report export. A report of 5,000 rows of 8 fields over 100 pages (a grey
// header band, a bold title, column headings, every third row funded) written
// as an .xlsx workbook, beside writing the same cells with libxlsxwriter
// directly; and its first 10 pages as a 200 dpi TIFF, beside rendering the
// same pages and writing them with libtiff directly.
#include "BenchMain.h"
#include "platform/printing/PageDocument.h"
#include "platform/reports/ReportExport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <xlsxwriter.h>

namespace {

using namespace ReportEngine;

// One synthetic report is built on first use and shared by the four benchmarks, which come in
// pairs: the program's exporter, then the library underneath it called directly. Each page is held
// twice, as a list of placed items and as a recorded drawing of those items, and the direct TIFF
// writer replays the recording. Cell texts come from one function, so the direct workbook gets the
// same row values as the report. Page coordinates are 1440 to the inch.
constexpr int kRows = 5000, kFields = 8, kRowsPerPage = 50, kTiffPages = 10;
constexpr double kLeft = 1440, kTop = 1440, kFieldWidth = 1170, kRowHeight = 240;

// The remainder is taken in integers before the division, so row 1, field 2 gives 59 / 7.0,
// written "8.429", and no value exceeds 999 / 7 = 142.714. Nothing is random, so runs are
// comparable.
QString cellText(int row, int field) {
    return field == 0 ? QStringLiteral("Alternative %1").arg(row + 1) : QString::number((row * 37 + field * 11) % 1000 / 7.0, 'f', 3);
}

// The folder and the files written into it last as long as the fixture; QTemporaryDir removes them
// when it is destroyed.
struct Fixture {
    QTemporaryDir dir;
    ReportPages pages;
};

// Builds the pages on the first call and returns the same object afterwards; a non-empty page list
// marks it as built.
Fixture &fixture() {
    static Fixture f;
    if (!f.pages.isEmpty()) return f;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    for (int first = 0; first < kRows; first += kRowsPerPage) {
        ReportPage page;
        page.size = QSizeF(12240, 15840);
        // The returned reference points into page.items and may dangle after the next append, so
        // callers adjust the item at once and don't keep it.
        auto add = [&](ItemKind kind, const QRectF &box, const QString &text, const QFont &f) -> PlacedItem & {
            PlacedItem it;
            it.kind = kind;
            it.box = box;
            it.text = text;
            it.font = f;
            page.items.append(it);
            return page.items.last();
        };
        add(ItemKind::Fill, QRectF(kLeft, kTop, kFields * kFieldWidth, 720), QString(), font).backColor = QColor(224, 224, 224);
        add(ItemKind::Text, QRectF(kLeft, kTop, kFields * kFieldWidth, 360), QStringLiteral("Main Allocation Report"), bold)
            .alignment = Qt::AlignHCenter | Qt::AlignTop;
        for (int c = 0; c < kFields; ++c)
            add(ItemKind::Text, QRectF(kLeft + c * kFieldWidth, kTop + 420, kFieldWidth, kRowHeight),
                c == 0 ? QStringLiteral("Alternative") : QStringLiteral("Field %1").arg(c), bold);
        for (int r = 0; r < kRowsPerPage && first + r < kRows; ++r) {
            // The last of 50 rows ends at 1440 + 780 + 50 * 240 = 14220, inside the page height of
            // 15840.
            const double y = kTop + 780 + r * kRowHeight;
            for (int c = 0; c < kFields; ++c) {
                PlacedItem &it = add(ItemKind::Text, QRectF(kLeft + c * kFieldWidth, y, kFieldWidth, kRowHeight),
                                     cellText(first + r, c), font);
                // The row number runs through the whole report, so the pattern doesn't restart per
                // page: page two begins at row 50 and its first coloured row is 51.
                if ((first + r) % 3 == 0) it.backColor = QColor(255, 255, 153);
                if (c > 0) it.alignment = Qt::AlignRight | Qt::AlignTop;
            }
        }
        // Items are recorded in list order, which puts the grey band beneath the title and
        // headings that were added after it.
        QPainter p(&page.picture);
        for (const PlacedItem &it : page.items) {
            if (it.backColor.isValid()) p.fillRect(it.box, it.backColor);
            if (it.kind != ItemKind::Text) continue;
            p.setFont(Printing::PageDocument::pageFont(it.font));
            p.drawText(it.box, int(it.alignment), it.text);
        }
        // The recording has to be finished before the page, picture included, is copied into the
        // fixture.
        p.end();
        f.pages.pages.append(page);
    }
    f.pages.contents = {{QStringLiteral("Main Allocation Report"), 0}};
    return f;
}

void BM_ReportToXlsx(benchmark::State &state) {
    Fixture &f = fixture();
    XlsOptions o;
    o.fileName = f.dir.filePath(QStringLiteral("report.xlsx"));
    for (auto _ : state) {
        const QString why = exportXls(f.pages, o);
        if (!why.isEmpty()) state.SkipWithError(why.toStdString().c_str());
    }
}

// The same texts, one sheet per page, a cell per field with its fill and
// weight, the band, title and heading rows, written straight to the file.
void BM_SameCellsWithLibxlsxwriter(benchmark::State &state) {
    Fixture &f = fixture();
    const QByteArray path = QFile::encodeName(f.dir.filePath(QStringLiteral("direct.xlsx")));
    // Texts are made and encoded before the loop, so the timing covers the library's work and not
    // the formatting of numbers.
    std::vector<std::vector<QByteArray>> texts(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kFields; ++c) texts[size_t(r)].push_back(cellText(r, c).toUtf8());
    for (auto _ : state) {
        lxw_workbook *wb = workbook_new(path.constData());
        // Formats belong to the workbook and are freed when it closes, so every iteration creates
        // them again.
        lxw_format *plain = workbook_add_format(wb);
        format_set_font_name(plain, "Arial");
        format_set_font_size(plain, 10);
        lxw_format *funded = workbook_add_format(wb);
        format_set_font_name(funded, "Arial");
        format_set_font_size(funded, 10);
        format_set_bg_color(funded, 0xFFFF99);
        lxw_format *heading = workbook_add_format(wb);
        format_set_bold(heading);
        format_set_bg_color(heading, 0xE0E0E0);
        for (int first = 0, page = 1; first < kRows; first += kRowsPerPage, ++page) {
            lxw_worksheet *ws = workbook_add_worksheet(wb, QStringLiteral("Page %1").arg(page).toUtf8().constData());
            // At 96 pixels to the inch a pixel is 15 page units: the empty first column is the
            // 1440 margin, and 78 pixels is the field width of 1170.
            worksheet_set_column_pixels(ws, 0, 0, 96, nullptr);
            worksheet_set_column_pixels(ws, 1, kFields, 78, nullptr);
            worksheet_merge_range(ws, 1, 1, 1, kFields, "Main Allocation Report", heading);
            for (int c = 0; c < kFields; ++c) worksheet_write_string(ws, 2, lxw_col_t(c + 1), "Field", heading);
            for (int r = 0; r < kRowsPerPage && first + r < kRows; ++r) {
                // Row indexes start at 0, so data follows the title in row 1 and the headings in
                // row 2. The height is in points: 240 / 20 = 12.
                worksheet_set_row(ws, lxw_row_t(r + 3), 12, nullptr);
                for (int c = 0; c < kFields; ++c)
                    worksheet_write_string(ws, lxw_row_t(r + 3), lxw_col_t(c + 1), texts[size_t(first + r)][size_t(c)].constData(),
                                           (first + r) % 3 == 0 ? funded : plain);
            }
        }
        // Closing assembles and writes the file and frees the workbook, so it belongs inside the
        // timed loop.
        if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("workbook_close failed");
    }
}

ReportPages tiffPages() {
    ReportPages p;
    for (int i = 0; i < kTiffPages; ++i) p.pages.append(fixture().pages.pages[i]);
    return p;
}

void BM_ReportToTiff(benchmark::State &state) {
    Fixture &f = fixture();
    const ReportPages pages = tiffPages();
    const QString path = f.dir.filePath(QStringLiteral("report.tif"));
    for (auto _ : state) {
        const QString why = exportTiff(pages, path);
        if (!why.isEmpty()) state.SkipWithError(why.toStdString().c_str());
    }
}

// Each page's drawing played onto a 200 dpi image and written with libtiff.
void BM_SamePagesWithLibtiff(benchmark::State &state) {
    Fixture &f = fixture();
    const ReportPages pages = tiffPages();
    const QByteArray path = QFile::encodeName(f.dir.filePath(QStringLiteral("direct.tif")));
    for (auto _ : state) {
        TIFF *tif = TIFFOpen(path.constData(), "w");
        for (const ReportPage &page : pages.pages) {
            // 8.5 by 11 inches at 200 dpi; 7874 dots per metre is 200 / 0.0254, rounded.
            QImage img(1700, 2200, QImage::Format_ARGB32_Premultiplied);
            img.setDotsPerMeterX(7874);
            img.setDotsPerMeterY(7874);
            img.fill(Qt::white);
            {
                // The inner block ends the painter before the image is converted.
                QPainter p(&img);
                p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
                // Replaying a QPicture scales it by the ratio of device to picture resolution. The
                // dpi factors cancel that, leaving 200 / 1440, so the left margin of 1440 lands at
                // pixel 200.
                p.scale(200.0 / 1440 * page.picture.logicalDpiX() / img.logicalDpiX(),
                        200.0 / 1440 * page.picture.logicalDpiY() / img.logicalDpiY());
                p.drawPicture(0, 0, page.picture);
            }
            const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
            // TIFFSetField takes variable arguments and can't convert them, so the casts must
            // match the type each tag expects.
            TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            // The default strip size is worked out from the width, sample and compression tags, so
            // those are set first.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, 200.f);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, 200.f);
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            for (int y = 0; y < rgb.height(); ++y) TIFFWriteScanline(tif, const_cast<uchar *>(rgb.constScanLine(y)), uint32_t(y), 0);
            // Ends this page's directory and starts an empty one, which is why all tags are set
            // again for the next page.
            TIFFWriteDirectory(tif);
        }
        TIFFClose(tif);
    }
}

} // namespace

BENCHMARK(BM_ReportToXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameCellsWithLibxlsxwriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportToTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SamePagesWithLibtiff)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
