// A report's pages as an .xlsx workbook: each page rebuilt into the grid of
// its items' edges, one sheet per page or all pages down one sheet (with page
// breaks where the pages start); texts keep their font, weight, colour and
// alignment, fills colour the cells under them, pictures sit over their cells.
#include "platform/office/WorkbookClose.h"
#include "platform/reports/ReportExport.h"
#include "platform/reports/ReportExportFiles.h"
#include "platform/progress/ProgressWindow.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QTemporaryDir>
#include <vector>
#include <xlsxwriter.h>

namespace ReportEngine {

namespace {

constexpr double TwipsPerPixel = 15.0;   // 96 pixels to the inch
constexpr double TwipsPerPoint = 20.0;

lxw_color_t rgbOf(const QColor &c) { return lxw_color_t(c.rgb() & 0xFFFFFF); }

class Formats {
public:
    explicit Formats(lxw_workbook *wb) : mBook(wb) {}

    lxw_format *of(const PlacedItem *item, const QColor &fill) {
        QString key;
        if (item) {
            const QFont &f = item->font;
            key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(f.family())
                      .arg(f.pointSizeF())
                      .arg(int(f.bold()))
                      .arg(int(f.italic()))
                      .arg(item->foreColor.rgb())
                      .arg(int(item->alignment))
                      .arg(int(item->wordWrap));
        }
        key += QStringLiteral("#") + (fill.isValid() ? QString::number(fill.rgb()) : QString());
        if (const auto it = mCache.constFind(key); it != mCache.cend()) return *it;
        lxw_format *fmt = workbook_add_format(mBook);
        if (item) {
            const QFont &f = item->font;
            if (!f.family().isEmpty()) format_set_font_name(fmt, f.family().toUtf8().constData());
            if (f.pointSizeF() > 0) format_set_font_size(fmt, f.pointSizeF());
            if (f.bold()) format_set_bold(fmt);
            if (f.italic()) format_set_italic(fmt);
            if (f.underline()) format_set_underline(fmt, LXW_UNDERLINE_SINGLE);
            if (item->foreColor.isValid() && item->foreColor != Qt::black) format_set_font_color(fmt, rgbOf(item->foreColor));
            const Qt::Alignment h = item->alignment & Qt::AlignHorizontal_Mask;
            format_set_align(fmt, h & Qt::AlignRight ? LXW_ALIGN_RIGHT : h & Qt::AlignHCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
            const Qt::Alignment v = item->alignment & Qt::AlignVertical_Mask;
            format_set_align(fmt, v & Qt::AlignBottom   ? LXW_ALIGN_VERTICAL_BOTTOM
                                  : v & Qt::AlignVCenter ? LXW_ALIGN_VERTICAL_CENTER
                                                         : LXW_ALIGN_VERTICAL_TOP);
            if (item->wordWrap) format_set_text_wrap(fmt);
        }
        if (fill.isValid()) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, rgbOf(fill));
        }
        mCache.insert(key, fmt);
        return fmt;
    }

private:
    lxw_workbook *mBook;
    QHash<QString, lxw_format *> mCache;
};

struct SheetWriter {
    lxw_worksheet *ws;
    Formats &formats;
    const XlsOptions &o;
    QString error;
    std::vector<QByteArray> images;   // kept until the workbook is closed

    void check(lxw_error e) {
        if (e != LXW_NO_ERROR && error.isEmpty()) error = QString::fromUtf8(lxw_strerror(e));
    }

    // Writes the page's grid from row `top` on; returns the rows written.
    int page(const ReportPage &page, const QList<double> &cols, int top, const Grid::Options &go) {
        const QList<double> rows = Grid::rowBoundaries(page, go);
        const Grid::Plan plan = Grid::plan(page, cols, rows, go);
        // Row heights: the grid's, or at least a line of the row's tallest font.
        std::vector<double> heights(size_t(plan.rowCount()));
        for (int r = 0; r < plan.rowCount(); ++r) heights[size_t(r)] = rows[r + 1] - rows[r];
        if (o.autoRowHeight)
            for (const Grid::Cell &cell : plan.cells)
                if (cell.r1 == cell.r2)
                    for (const PlacedItem *it : cell.items)
                        if (it->kind != ItemKind::Picture && it->font.pointSizeF() > 0)
                            heights[size_t(cell.r1)] =
                                std::max(heights[size_t(cell.r1)], it->font.pointSizeF() * 1.2 * TwipsPerPoint);
        for (int r = 0; r < plan.rowCount(); ++r)
            check(worksheet_set_row(ws, lxw_row_t(top + r), heights[size_t(r)] / TwipsPerPoint, nullptr));

        // Fills without an anchored text first, then the anchors (merged where they span).
        for (auto it = plan.fills.cbegin(); it != plan.fills.cend(); ++it) {
            const int r = int(it.key() >> 32), c = int(it.key() & 0xFFFFFFFF);
            if (plan.at(r, c)) continue;
            check(worksheet_write_blank(ws, lxw_row_t(top + r), lxw_col_t(c), formats.of(nullptr, it.value())));
        }
        for (const Grid::Cell &cell : plan.cells) {
            const PlacedItem *textItem = nullptr;
            for (const PlacedItem *it : cell.items)
                if (it->kind != ItemKind::Picture) {
                    textItem = it;
                    break;
                }
            lxw_format *fmt = formats.of(textItem, plan.fill(cell.r1, cell.c1));
            const QByteArray text = cell.text().toUtf8();
            const auto r1 = lxw_row_t(top + cell.r1), r2 = lxw_row_t(top + cell.r2);
            const auto c1 = lxw_col_t(cell.c1), c2 = lxw_col_t(cell.c2);
            if (r1 != r2 || c1 != c2) check(worksheet_merge_range(ws, r1, c1, r2, c2, text.constData(), fmt));
            else if (!text.isEmpty()) check(worksheet_write_string(ws, r1, c1, text.constData(), fmt));
            else check(worksheet_write_blank(ws, r1, c1, fmt));
            for (const PlacedItem *it : cell.items)
                if (it->kind == ItemKind::Picture && !it->image.isNull()) picture(*it, plan, r1, c1, cell);
        }
        return plan.rowCount();
    }

    void picture(const PlacedItem &it, const Grid::Plan &plan, lxw_row_t row, lxw_col_t col, const Grid::Cell &cell) {
        QImage img = it.image;
        const int dpm = int(96 / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!img.save(&buf, "PNG")) return;
        images.push_back(png);
        lxw_image_options opt{};
        opt.x_offset = int32_t((it.box.left() - plan.cols[cell.c1]) / TwipsPerPixel);
        opt.y_offset = int32_t((it.box.top() - plan.rows[cell.r1]) / TwipsPerPixel);
        if (opt.x_offset < 0) opt.x_offset = 0;
        if (opt.y_offset < 0) opt.y_offset = 0;
        opt.x_scale = it.box.width() / TwipsPerPixel / img.width();
        opt.y_scale = it.box.height() / TwipsPerPixel / img.height();
        opt.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        const QByteArray &data = images.back();
        check(worksheet_insert_image_buffer_opt(ws, row, col, reinterpret_cast<const unsigned char *>(data.constData()),
                                                size_t(data.size()), &opt));
    }

    void columns(const QList<double> &cols) {
        for (int c = 0; c + 1 < cols.size(); ++c)
            check(worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c),
                                              uint32_t(std::max(1.0, (cols[c + 1] - cols[c]) / TwipsPerPixel + 0.5)), nullptr));
    }
};

} // namespace

QString exportXls(const ReportPages &pages, const XlsOptions &o) {
    if (pages.isEmpty()) return QObject::tr("The report has no pages.");
    if (QString why = Files::missingFolder(o.fileName); !why.isEmpty()) return why;
    QTemporaryDir temp;
    if (!temp.isValid()) return temp.errorString();
    const QString tempName = temp.filePath(QStringLiteral("report.xlsx"));
    const QByteArray tempPath = QFile::encodeName(tempName);

    Grid::Options go;
    go.borderSpace = std::max(0, o.borderSpace);
    go.minColWidth = std::max(0, o.minColWidth);
    go.minRowHeight = std::max(0, o.minRowHeight);
    go.doubleBoundaries = o.doubleBoundaries;
    go.marginSpace = o.marginSpace;
    go.trimEmptySpace = o.trimEmptySpace;

    lxw_workbook *wb = workbook_new(tempPath.constData());
    if (!wb) return QObject::tr("The workbook could not be started.");
    Formats formats(wb);
    QString error;
    std::vector<std::unique_ptr<SheetWriter>> writers;   // their pictures live until the close
    if (o.multiSheet) {
        for (int i = 0; i < pages.count() && error.isEmpty(); ++i) {
            if (!ProgressWindow::tellCount(i, pages.count(), QObject::tr("Writing page %1 of %2...").arg(i + 1).arg(pages.count()))) {
                error = QString::fromLatin1(ExportCancelled);
                break;
            }
            const QByteArray name = QObject::tr("Page %1").arg(i + 1).toUtf8();
            auto w = std::make_unique<SheetWriter>(SheetWriter{workbook_add_worksheet(wb, name.constData()), formats, o, {}, {}});
            const ReportPage &page = pages.pages[i];
            const QList<double> cols = Grid::columnBoundaries({&page}, go);
            w->columns(cols);
            w->page(page, cols, 0, go);
            error = w->error;
            writers.push_back(std::move(w));
        }
    } else {
        auto w = std::make_unique<SheetWriter>(SheetWriter{workbook_add_worksheet(wb, nullptr), formats, o, {}, {}});
        QList<const ReportPage *> all;
        for (const ReportPage &p : pages.pages) all.append(&p);
        const QList<double> cols = Grid::columnBoundaries(all, go);
        w->columns(cols);
        std::vector<lxw_row_t> breaks;
        int row = 0, n = 0;
        for (const ReportPage &p : pages.pages) {
            ++n;
            if (!ProgressWindow::tellCount(n - 1, pages.count(), QObject::tr("Writing page %1 of %2...").arg(n).arg(pages.count()))) {
                w->error = QString::fromLatin1(ExportCancelled);
                break;
            }
            if (row > 0 && breaks.size() < 1023) breaks.push_back(lxw_row_t(row));
            row += w->page(p, cols, row, go);
        }
        if (o.pageBreaks && !breaks.empty()) {
            breaks.push_back(0);
            w->check(worksheet_set_h_pagebreaks(w->ws, breaks.data()));
        }
        error = w->error;
        writers.push_back(std::move(w));
    }
    if (error.isEmpty()) ProgressWindow::tell(QObject::tr("Writing the workbook %1...").arg(QFileInfo(o.fileName).fileName()));
    const lxw_error closed = Office::closeWorkbook(wb);
    if (!error.isEmpty()) return error;
    if (closed != LXW_NO_ERROR) return QString::fromUtf8(lxw_strerror(closed));
    QFile written(tempName);
    if (!written.open(QIODevice::ReadOnly)) return written.errorString();
    return Files::writeFile(o.fileName, written.readAll());
}

} // namespace ReportEngine
