// The shared pieces of the report writers, and the three small ones: PDF and
// TIFF (the drawn pages replayed) and delimited text (the lines of texts).
#include "platform/reports/ReportExport.h"
#include "platform/reports/ReportExportFiles.h"
#include "platform/SafeWrite.h"

#include "platform/printing/PageDocument.h"
#include "platform/progress/ProgressWindow.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QStandardPaths>
#include <QStringEncoder>
#include <algorithm>
#include <tiffio.h>

namespace ReportEngine {

// ---- shared ----------------------------------------------------------------------

QList<QList<const PlacedItem *>> textLines(const ReportPage &page) {
    // The lines returned hold pointers into page.items, so the page must outlive them and its
    // items must not be changed meanwhile.
    QList<const PlacedItem *> items;
    for (const PlacedItem &it : page.items)
        if (it.kind == ItemKind::Text || it.kind == ItemKind::CheckBox) items.append(&it);
    // Tops are compared exactly here and the tolerance waits for the grouping below: "nearly
    // equal" is not transitive, and a sort needs a consistent order.
    std::stable_sort(items.begin(), items.end(), [](const PlacedItem *a, const PlacedItem *b) {
        return a->box.top() != b->box.top() ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
    });
    QList<QList<const PlacedItem *>> lines;
    for (const PlacedItem *it : items) {
        if (!lines.isEmpty()) {
            // Each item is measured against the line's first item, not its latest, so a staircase
            // of items cannot drift into one line. With heights of 240 the tolerance is 120: tops
            // 0 and 100 share a line, while 200 starts a new one although it is only 100 below its
            // neighbour.
            const PlacedItem *first = lines.last().first();
            const double tolerance = std::min(first->box.height(), it->box.height()) / 2;
            if (it->box.top() - first->box.top() <= tolerance) {
                lines.last().append(it);
                continue;
            }
        }
        lines.append({it});
    }
    // The grouping leaves a line in order of its tops, so an item a few twips higher but further
    // right would come first; this sort puts the items into reading order.
    for (auto &line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const PlacedItem *a, const PlacedItem *b) { return a->box.left() < b->box.left(); });
    return lines;
}

QString itemText(const PlacedItem &item) {
    if (item.kind != ItemKind::CheckBox) return item.text;
    const QString mark = item.checked ? QStringLiteral("[X]") : QStringLiteral("[ ]");
    return item.text.isEmpty() ? mark : mark + QLatin1Char(' ') + item.text;
}

namespace Files {

QString writeFile(const QString &path, const QByteArray &data) { return SafeWrite::writeFile(path, data); }

QString missingFolder(const QString &path) {
    // A bare file name is taken relative to the working directory, so its folder is checked too.
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir()) return QString();
    return QObject::tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
}

} // namespace Files

namespace {

// The pages' drawings as one printable document of the first page's size.
Printing::PageDocument documentOf(const ReportPages &pages) {
    // The collection must hold at least one page, as first() has no answer for an empty list;
    // exportPdf and exportTiff return before calling this with none.
    const QSizeF size = pages.pages.first().size;
    // ExactMatch keeps the paper at the report's own size instead of snapping it to a standard
    // size that is merely close.
    const QPageSize paper(QSizeF(size.width() / Printing::PageDocument::PerPoint, size.height() / Printing::PageDocument::PerPoint),
                          QPageSize::Point, QString(), QPageSize::ExactMatch);
    Printing::PageDocument doc(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    doc.startDoc();
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) doc.newPage();
        doc.picture(pages.pages[i].picture, QPointF(0, 0));
    }
    doc.endDoc();
    return doc;
}

QString nothingToExport() { return QObject::tr("The report has no pages."); }
QString cancelledExport() { return QString::fromLatin1(ExportCancelled); }

// libtiff over a Qt device.
tsize_t tiffRead(thandle_t h, tdata_t buf, tsize_t size) {
    return tsize_t(static_cast<QIODevice *>(h)->read(static_cast<char *>(buf), size));
}
tsize_t tiffWrite(thandle_t h, tdata_t buf, tsize_t size) {
    return tsize_t(static_cast<QIODevice *>(h)->write(static_cast<const char *>(buf), size));
}
toff_t tiffSeek(thandle_t h, toff_t off, int whence) {
    auto *d = static_cast<QIODevice *>(h);
    // toff_t is unsigned, so a backward offset arrives wrapped round and becomes negative again as
    // a qint64.
    qint64 to = qint64(off);
    if (whence == SEEK_CUR) to = d->pos() + qint64(off);
    else if (whence == SEEK_END) to = d->size() + qint64(off);
    // With 100 bytes in the buffer and a target of 108, eight zero bytes are appended before the
    // position is set to 108.
    if (to > d->size()) {
        // Seeking past the end: libtiff expects the gap to read as zeros.
        d->seek(d->size());
        d->write(QByteArray(to - d->size(), '\0'));
    }
    return d->seek(to) ? toff_t(to) : toff_t(-1);
}
// The buffer belongs to exportTiff, which still reads it after TIFFClose, so closing must leave it
// alone.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return toff_t(static_cast<QIODevice *>(h)->size()); }
// Returning 0 tells libtiff that mapping is not available, and it uses the read callback instead.
int tiffMap(thandle_t, tdata_t *, toff_t *) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

QString textField(const QString &text, const QString &delimiter) {
    // The isEmpty test matters because every QString contains the empty string: without it an
    // empty delimiter would quote every field. With a comma as delimiter, the text 5" pipe, cut
    // comes out as "5"" pipe, cut".
    const bool quote = (!delimiter.isEmpty() && text.contains(delimiter)) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote) return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

// ---- PDF -------------------------------------------------------------------------

QString exportPdf(const ReportPages &pages, const PdfOptions &options) {
    if (pages.isEmpty()) return nothingToExport();
    if (QString why = Files::missingFolder(options.fileName); !why.isEmpty()) return why;
    // The PDF writer embeds the subsets of the fonts it uses and keeps images
    // lossless; the version, JPEG quality and font list have nothing to change in it.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    // Each page written is counted on the running command's window, which
    // paints meanwhile; a Cancel stops before any file is written.
    bool stopped = false;
    // The count is capped so that done 5 of 5 reads "page 5 of 5" and not 6. The answer goes back
    // to writePdf, and stopped remembers it for the message afterwards.
    const auto counted = [&stopped](int done, int total) {
        stopped = !ProgressWindow::tellCount(done, total, QObject::tr("Writing page %1 of %2...").arg(std::min(done + 1, total)).arg(total));
        return !stopped;
    };
    // A cancel and a write failure both end here, and only stopped tells them apart.
    if (!documentOf(pages).writePdf(pdf, 1, 0, counted))
        return stopped ? cancelledExport() : QObject::tr("The PDF document could not be written.");
    return Files::writeFile(options.fileName, pdf.data());
}

// ---- TIFF ------------------------------------------------------------------------

QString exportTiff(const ReportPages &pages, const QString &fileName) {
    if (pages.isEmpty()) return nothingToExport();
    if (QString why = Files::missingFolder(fileName); !why.isEmpty()) return why;
    constexpr double dpi = 200;
    const Printing::PageDocument doc = documentOf(pages);
    // libtiff seeks back and reads while it writes: the image is built in
    // memory and written in one piece.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    // The file name only labels libtiff's own messages here; all data goes through the callbacks
    // into the buffer.
    TIFF *tif = TIFFClientOpen(QFile::encodeName(fileName).constData(), "w", &file, tiffRead, tiffWrite, tiffSeek,
                               tiffClose, tiffSize, tiffMap, tiffUnmap);
    if (!tif) return QObject::tr("The image file could not be started.");
    QString why;
    // Pages count from 1 for doc.image, while the progress count and the TIFF page tag start from
    // 0.
    for (int n = 1; n <= doc.pageCount() && why.isEmpty(); ++n) {
        if (!ProgressWindow::tellCount(n - 1, doc.pageCount(), QObject::tr("Writing page %1 of %2...").arg(n).arg(doc.pageCount()))) {
            why = cancelledExport();
            break;
        }
        // A Letter page at 200 dpi becomes 1700 by 2200 pixels. RGB888 stores three bytes a pixel,
        // which the tags of 8 bits and 3 samples below must match.
        const QImage page = doc.image(n, dpi).convertToFormat(QImage::Format_RGB888);
        // TIFFWriteDirectory starts a blank directory for the next page, so every tag is set again
        // on each pass.
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(n - 1), uint16_t(doc.pageCount()));
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The default strip size is worked out from the width, bits and samples already set, so
        // this must come after them.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // Rows are passed one at a time because QImage pads each to a multiple of four bytes;
        // libtiff takes just the width's worth from each.
        for (int y = 0; y < page.height() && why.isEmpty(); ++y)
            if (TIFFWriteScanline(tif, const_cast<uchar *>(page.constScanLine(y)), uint32_t(y), 0) < 0)
                why = QObject::tr("The image could not be written.");
        if (why.isEmpty() && !TIFFWriteDirectory(tif)) why = QObject::tr("The image could not be written.");
    }
    // Closing flushes what libtiff still holds, so it comes before the buffer is read. It also
    // runs after a cancel or an error, when the half-built image is dropped with the buffer.
    TIFFClose(tif);
    if (!why.isEmpty()) return why;
    return Files::writeFile(fileName, file.data());
}

// ---- delimited text --------------------------------------------------------------

QString exportText(const ReportPages &pages, const TextOptions &options) {
    if (pages.isEmpty()) return nothingToExport();
    if (QString why = Files::missingFolder(options.fileName); !why.isEmpty()) return why;
    QString out;
    for (const ReportPage &page : pages.pages)
        for (const auto &line : textLines(page)) {
            QStringList fields;
            // A line counts as empty when its texts are all blank. One with a check box never
            // does, since itemText gives at least the mark.
            bool empty = true;
            for (const PlacedItem *it : line) {
                const QString t = itemText(*it);
                if (!t.trimmed().isEmpty()) empty = false;
                fields << textField(t, options.delimiter);
            }
            if (empty && options.suppressEmptyLines) continue;
            // There is one field per item, not per report column, so the number of fields can
            // differ from line to line. An item with a blank text still takes its place.
            out += fields.join(options.delimiter);
            out += QLatin1String("\r\n");
        }
    QByteArray data;
    if (options.unicode) {
        // The whole text is encoded in one call, so the byte-order mark stands once at the start;
        // the UTF-8 branch writes none.
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        data = utf16.encode(out);
    } else {
        data = out.toUtf8();
    }
    return Files::writeFile(options.fileName, data);
}

// ---- HTML folders ---------------------------------------------------------------

HtmlTargets htmlTargets(const HtmlOptions &options) {
    // A prefix of exports/july gives the folder exports, made absolute, and the base name july;
    // one that ends in a slash leaves the base name empty.
    const QFileInfo prefix(options.prefix);
    QString fallback;
    if (options.prefix.contains(QLatin1Char('/'))) fallback = prefix.absolutePath();
    else {
        fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (fallback.isEmpty()) fallback = QDir::homePath();
    }
    HtmlTargets t;
    t.baseName = prefix.fileName();
    // The two folders fall back separately, so pages can go to a chosen folder while images go to
    // the default. Neither is checked or created here.
    t.pagesFolder = options.htmlFolder.isEmpty() ? fallback : options.htmlFolder;
    t.imagesFolder = options.imagesFolder.isEmpty() ? fallback : options.imagesFolder;
    return t;
}

} // namespace ReportEngine
