#include "synthesis/SynthesisPrint.h"
#include "common/Globals.h"

#include "common/clsMousePointer.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "platform/SafeWrite.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <optional>

namespace SynthesisPrint {

namespace {

// A cell as one field of a line: its tabs and line breaks become blanks, so
// that they cannot end the field or the row early.
QString field(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return text;
}

const QLatin1String kRowEnd("\r\n");

} // namespace

QString summaryText(const FlexGrid &summary) {
    QString text = QStringLiteral("Alternative\tPriority") + kRowEnd;
    for (int r = 1; r < summary.Rows(); ++r)
        text += field(summary.TextMatrix(r, 1)) + QLatin1Char('\t') + field(summary.TextMatrix(r, 2)) + kRowEnd;
    return text;
}

QString detailsText(FlexGrid &details) {
    if (details.Rows() == 0 || details.Cols() == 0) return QString();
    details.Select(0, 0, details.Rows() - 1, details.Cols() - 1);
    QString text;
    for (int r = 0; r < details.Rows(); ++r) {
        for (int c = 0; c < details.Cols(); ++c) {
            if (c > 0) text += QLatin1Char('\t');
            // A hidden column keeps its place empty: it holds no text for the reader.
            if (!details.ColHidden(c)) text += field(details.TextMatrix(r, c));
        }
        text += kRowEnd;
    }
    details.setRedraw(true);
    return text;
}

QString copyToClipboard(int tab, const FlexGrid *summary, FlexGrid *details) {
    QString text;
    if (tab == 0 && summary) text = summaryText(*summary);
    else if (tab == 1 && details) text = detailsText(*details);
    else return QString();
    QClipboard *cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setText(text);
    return text;
}

Job jobFor(int tab, const QString &title, const FlexGrid *captions, const FlexGrid *summary, const FlexGrid *details) {
    Job job;
    job.title = title;
    if (tab == 1) {
        job.grid = details;
    } else {
        job.grid = summary;
        job.captions = captions;
    }
    return job;
}

namespace {

// Heights and widths of a grid in screen pixels, as the grid paints itself.
int colPx(const FlexGrid &g, int c) { return g.ColHidden(c) ? 0 : Twips::toPixelsX(g.ColWidth(c)); }
int rowPx(const FlexGrid &g, int r) { return g.RowHidden(r) ? 0 : Twips::toPixelsY(g.RowHeight(r)); }
int widthPx(const FlexGrid &g) {
    int w = 0;
    for (int c = 0; c < g.Cols(); ++c) w += colPx(g, c);
    return w;
}
int heightPx(const FlexGrid &g, int r1, int r2) {
    int h = 0;
    for (int r = r1; r <= r2; ++r) h += rowPx(g, r);
    return h;
}

} // namespace

int paint(QPagedPaintDevice &device, const Job &job) {
    return paintPages(device, job, [&device] { return device.newPage(); });
}

int paintPages(QPaintDevice &device, const Job &job, const std::function<bool()> &newPage) {
    const FlexGrid *grid = job.grid;
    if (!grid || grid->Rows() == 0 || grid->Cols() == 0) return 0;
    QPainter p;
    if (!p.begin(&device)) return 0;

    // The grids measure in screen pixels (twips at the screen's resolution):
    // the painter maps them to the device, so that an inch on the screen is
    // an inch on paper, shrunk only when the grid is wider than the page. The
    // texts' fonts are sized in the same screen pixels.
    const double screenDpi = double(Twips::PerInch) / Twips::perPixelX();
    const double pageW = device.width(), pageH = device.height();
    int contentW = widthPx(*grid);
    if (job.captions && job.captions->Rows() > 0) contentW = std::max(contentW, widthPx(*job.captions));
    double scale = device.logicalDpiX() / screenDpi;
    if (contentW > 0 && contentW * scale > pageW) scale = pageW / contentW;
    const double usableH = pageH / scale;

    auto inScreenPixels = [&device, screenDpi](QFont f) {
        if (f.pointSizeF() > 0 && device.logicalDpiY() > 0) f.setPointSizeF(f.pointSizeF() * screenDpi / device.logicalDpiY());
        return f;
    };
    QFont titleFont = grid->font();
    titleFont.setBold(true);
    const int titleH = QFontMetrics(titleFont).height() * 2;   // on the screen
    titleFont = inScreenPixels(titleFont);
    const QFont footFont = inScreenPixels(grid->font());

    const int fixed = std::min(grid->FixedRows(), grid->Rows());
    const int headerH = fixed > 0 ? heightPx(*grid, 0, fixed - 1) : 0;
    int pages = 0;
    int r = fixed;
    bool first = true;
    do {
        if (pages > 0 && !newPage()) break;
        ++pages;
        // A Cancel on the running command's window ends the pages here; the
        // caller drops what was drawn.
        if (!ProgressWindow::tellCount(r - fixed, grid->Rows() - fixed,
                                       QObject::tr("Page %1: row %2 of %3...").arg(pages).arg(r - fixed + 1).arg(grid->Rows() - fixed)))
            break;
        p.save();
        p.scale(scale, scale);
        int y = 0;
        if (!job.title.isEmpty()) {
            p.setFont(titleFont);
            p.drawText(QRect(0, 0, int(pageW / scale), titleH), Qt::AlignLeft | Qt::AlignVCenter, job.title);
            y += titleH;
        }
        if (first && job.captions && job.captions->Rows() > 0 && job.captions->Cols() > 0) {
            job.captions->PaintCells(p, 0, 0, job.captions->Rows() - 1, job.captions->Cols() - 1, QPoint(0, y));
            y += heightPx(*job.captions, 0, job.captions->Rows() - 1);
        }
        first = false;
        if (fixed > 0) {
            grid->PaintCells(p, 0, 0, fixed - 1, grid->Cols() - 1, QPoint(0, y));
            y += headerH;
        }
        // As many rows as fit; at least one, so that a tall row cannot stall the job.
        const int from = r;
        int h = 0;
        // The page number has the last line of the page to itself.
        while (r < grid->Rows() && (r == from || y + h + rowPx(*grid, r) <= usableH - titleH)) h += rowPx(*grid, r++);
        if (r > from) grid->PaintCells(p, from, 0, r - 1, grid->Cols() - 1, QPoint(0, y));
        p.setFont(footFont);
        p.drawText(QRect(0, int(usableH) - titleH, int(pageW / scale), titleH), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Page %1").arg(pages));
        p.restore();
    } while (r < grid->Rows());
    p.end();
    return pages;
}

bool exportPdf(const Job &job, const QString &path, QWidget *parent) {
    std::optional<ProgressWindow> progress;
    progress.emplace(QObject::tr("Writing the synthesis details to %1...").arg(QFileInfo(path).fileName()), parent,
                     ProgressWindow::cancellable());
    SafeWrite::File file(path);
    QString why;
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
    } else {
        int pages = 0;
        {
            QPdfWriter pdf(&file);
            pdf.setTitle(job.title);
            pdf.setCreator(QStringLiteral("Quorvane"));
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setResolution(300);
            pages = paint(pdf, job);
        }
        if (progress->cancelled()) {
            // Nothing written: a file of that name stays as it was.
            file.cancelWriting();
            return false;
        }
        if (pages == 0) {
            file.cancelWriting();
            why = QObject::tr("There is nothing to print.");
        } else if (!file.commit()) {
            why = file.errorString();
        }
    }
    progress.reset();
    if (why.isEmpty()) return true;
    Globals::subWriteLog(QStringLiteral("Synthesis print: the PDF file %1 could not be written: %2").arg(path, why));
    Prompt::MsgBox(QObject::tr("The PDF file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
                   Prompt::vbExclamation, QString(), parent);
    return false;
}

bool print(const Job &job, QWidget *parent) {
    if (!job.grid) return false;
    QPrinter printer(QPrinter::HighResolution);
    // The document's name is also the print dialog's first choice of a file
    // name: the window's title names the model's path, whose separators would
    // make that a path into folders that do not exist.
    QString docName = job.title;
    docName.replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
    printer.setDocName(docName.simplified());
    QPrintDialog dialog(&printer, parent);
    if (Prompt::ExecDialog(dialog, QStringLiteral("SynthesisPrint")) != QDialog::Accepted) return false;
    // Printing to a file writes a PDF, completely or not at all.
    if (!printer.outputFileName().isEmpty()) return exportPdf(job, printer.outputFileName(), parent);
    if (job.grid->Rows() == 0) return false;
    int pages = 0;
    {
        ProgressWindow progress(QObject::tr("Printing the synthesis details..."), parent);
        pages = paint(printer, job);
    }
    if (pages > 0) return true;
    Globals::subWriteLog(QStringLiteral("Synthesis print: the printer %1 could not be started").arg(printer.printerName()));
    Prompt::MsgBox(QObject::tr("The printer %1 could not be started.").arg(printer.printerName()), Prompt::vbExclamation,
                   QString(), parent);
    return false;
}

} // namespace SynthesisPrint
