/*
 * Composes the page of a sensitivity graph in a preview window and passes it on to the printer, a
 * file, the clipboard or a Word document. printPreview does the composing: it publishes margins
 * and scales on the shared SensClass, lets the graph's draw routine paint through mPrintPage and
 * leaves the names and furniture to finishPage. print and EditCopyToClipboard draw nothing
 * themselves; they hold a flag on the coordinator while the page is composed anew, and the
 * composing code reads that flag. The callbacks keep QPointers, since a plot, window or
 * coordinator may be gone by the time they run.
 */
#include "sensitivity/SensPrint.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/StartupSettings.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/WordDocument.h"
#include "platform/printing/frmPrintSensGraphs.h"
#include "platform/twips.h"
#include "platform/SafeWrite.h"
#include "platform/prompt.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QXmlStreamWriter>


namespace SensPrint {

namespace {

using Printing::PageDocument;
using Printing::frmPrintSensGraphs;

// Resolution of page pictures on the clipboard, in files and in documents.
constexpr double PictureDpi = 150;

// Case does not matter, so "TRUE" and "true" both count; other text, "1" and the empty string
// included, reads as false.
bool readsTrue(const QString &flag) { return flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

// The reason is optional for callers. It is set on failure paths, so after a success the caller's
// string still holds what it held before.
void setWhy(QString *why, const QString &text) {
    if (why) *why = text;
}

// Bytes to a file that is complete or not there at all.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *why) {
    // SafeWrite reports by text: an empty string means the file was written.
    const QString failure = SafeWrite::writeFile(path, bytes);
    if (failure.isEmpty()) return true;
    setWhy(why, failure);
    return false;
}

// A file name whose type is one of the pictures a page is saved as.
bool isPictureName(const QString &path) {
    // PrintSetup picks between picture and PDF with this list, so it has to agree with the types
    // writePicture can encode. "plot.PNG" counts as a picture, "plot.tiff" does not.
    static const QStringList kinds{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"), QStringLiteral("bmp")};
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

void tellNotWritten(const QString &path, const QString &why, QWidget *parent) {
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    Prompt::MsgBox(QObject::tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
                   Prompt::vbExclamation, QString(), parent);
}

// The graphs whose page the setup callback in print may have composed again; for a name outside
// this list it goes on with the page the window already holds.
QStringList graphNames() {
    return {QStringLiteral("Performance"), QStringLiteral("Dynamic"), QStringLiteral("Gradient"), QStringLiteral("TwoD"),
            QStringLiteral("Difference")};
}

} // namespace

// ---- files --------------------------------------------------------------------------------

bool writePicture(const PageDocument &doc, int n, const QString &path, QString *why) {
    // Pages count from 1, so 0 is as invalid as a number past the last page.
    if (n < 1 || n > doc.pageCount()) {
        setWhy(why, QObject::tr("there is no page %1").arg(n));
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    // The picture is encoded in memory first. A page that cannot be drawn or encoded therefore
    // returns before anything at the path is touched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("svg")) {
        if (!doc.writeSvg(n, buffer)) {
            setWhy(why, QObject::tr("the page could not be drawn"));
            return false;
        }
    } else {
        // These are the format names Qt's image writer takes. A null marks a type that cannot be
        // saved, which includes a name without a suffix; the message then quotes the whole file
        // name.
        const char *format = suffix == QLatin1String("png")                                   ? "PNG"
                             : (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) ? "JPEG"
                             : suffix == QLatin1String("bmp")                                 ? "BMP"
                                                                                              : nullptr;
        if (!format) {
            setWhy(why, QObject::tr("\"%1\" is not a picture type that can be saved; use .png, .svg, .jpg or .bmp")
                            .arg(suffix.isEmpty() ? QFileInfo(path).fileName() : QStringLiteral(".") + suffix));
            return false;
        }
        // A white ground: bitmaps and JPEG pictures have no transparency.
        QImage image = doc.image(n, PictureDpi, Qt::white);
        // RGB32 drops the alpha channel for JPEG and BMP, while PNG keeps the format the page was
        // drawn in. Converting a null image gives a null image, so one check below covers both
        // cases.
        if (qstrcmp(format, "PNG") != 0) image = image.convertToFormat(QImage::Format_RGB32);
        if (image.isNull() || !image.save(&buffer, format)) {
            setWhy(why, QObject::tr("the page could not be drawn"));
            return false;
        }
    }
    buffer.close();
    return writeWhole(path, bytes, why);
}

bool writeWordDoc(const PageDocument &doc, const QString &path, QString *why) {
    return Printing::writeWordDoc(doc, path, why);
}

// ---- the preview window and the page --------------------------------------------------------

frmPrintSensGraphs *printWindow(SensPlot &plot) {
    SensWindow &w = plot.frame();
    // Each frame has one preview among its direct children. Later calls find it here, so the
    // signals below are connected once per window and the handlers do not pile up.
    auto *pw = w.findChild<frmPrintSensGraphs *>(QString(), Qt::FindDirectChildrenOnly);
    if (pw) return pw;
    pw = new frmPrintSensGraphs(&w);
    // With the Window flag the child stands as a window of its own but is still destroyed together
    // with the frame.
    pw->setWindowFlags(pw->windowFlags() | Qt::Window);
    QPointer<SensClass> s = plot.sens();
    QObject::connect(pw, &Printing::PreviewWindow::closed, pw, [s] {
        if (s) s->gfrmPrintLoaded = false;
    });
    // The orientation chosen holds for the next page of any window of this coordinator.
    QObject::connect(pw, &frmPrintSensGraphs::orientationChosen, pw, [s](int orientation) {
        if (s) s->vpOrientation = orientation;
    });
    return pw;
}

// The draw routine stays empty here and must be set by the caller: printPreview does nothing for a
// graph without one. Sizes are in twips, so at 96 pixels per inch a plot 600 pixels wide gives
// 9000.
Graph graphOf(const SensPlot &plot, const QString &name) {
    Graph g;
    g.name = name;
    g.windowWidth = Twips::fromPixelsX(plot.width());
    g.windowHeight = Twips::fromPixelsY(plot.height());
    return g;
}

void printPreview(SensPlot &plot, const Graph &graph) {
    SensClass *s = plot.sens();
    if (!s || !graph.draw) return;
    clsMousePointer mp;
    mp.SetCursor();
    // Goes on before any layout or drawing, because legendRoom takes the print scale into account
    // only while this flag is set.
    FlagGuard<bool> printing(s->gSensPrintingOn, true);
    frmPrintSensGraphs *pw = printWindow(plot);
    if (pw->isLoaded()) pw->close();
    pw->load(s->vpOrientation);
    // Set after the old preview is closed, since the closed handler connected in printWindow
    // clears the flag.
    s->gfrmPrintLoaded = true;
    pw->setParentSensForm(&plot.frame());
    QPointer<SensPlot> self(&plot);
    QPointer<frmPrintSensGraphs> window(pw);
    QPointer<SensClass> coordinator(s);
    // The command outlives this call, so it holds guarded pointers. The inner callback checks the
    // plot again because EditCopyToClipboard runs it twice.
    pw->setCopyToClipboardCommand([self, window, coordinator] {
        if (self && window && coordinator)
            EditCopyToClipboard(*window, coordinator, [self] {
                if (self) self->filePrintPreview();
            });
    });
    pw->setSaveAsWordDocCommand([window] {
        if (window) SaveAsWordDoc(*window);
    });

    // EditCopyToClipboard holds this flag during its first rebuild. It is read once, so the start
    // and the end of the page agree on the purpose.
    const bool clipboard = s->gCopyToClipboard;
    pw->beginPage(clipboard);
    PageDocument &doc = pw->vpSens();
    if (clipboard) doc.setCurrentY(0);
    // The draw routine and printTitle read these values, so they must be in place before drawing
    // starts. mPrintRight is a position from the left edge, not a width: a page of 12240 twips
    // with a right margin of 1440 gives 10800.
    s->mPrintLeftMargin = doc.margins().left();
    s->mPrintRight = doc.pageWidth() - doc.margins().right();
    s->gPrintScale = pw->printScale(graph.windowWidth);
    s->gPrintScaleY = pw->printScaleY(graph.windowHeight);
    s->gPrintTop = doc.currentY();
    s->gGraphToPrint = graph.name;
    double bottom = doc.currentY();
    {
        // The painter is published for this block alone. It has to be withdrawn before the screen
        // layout that follows, or legendRoom would still apply the paper's scale there.
        QPainter &page = doc.painter();
        page.save();
        FlagGuard<QPainter *> onPage(s->mPrintPage, &page);
        bottom = graph.draw(*s, doc);
        page.restore();
    }
    // The window lays itself out for the screen again.
    Guards::Quietly("printPreview window layout", [&] { plot.formResize(); });
    // The draw routine may have moved the page position itself, so the lower of the two places
    // counts: a bottom of 9000 against a position of 8400 continues at 9000, clear of the graph.
    doc.setCurrentY(std::max(bottom, doc.currentY()));
    finishPage(*pw, *s, clipboard);
}

void finishPage(Printing::frmPrintSensGraphs &pw, SensClass &s, bool clipboard) {
    Printing::PageDocument &doc = pw.vpSens();
    doc.paragraph(QString());
    doc.paragraph(QString());
    QStringList labels, names, alts;
    QList<bool> infeasible;
    // Criteria and alternatives count from 1 but the lists from 0. The alternatives' names and
    // their infeasible marks are filled in one loop so that equal positions belong together.
    for (int i = 1; i <= s.mNumCrit; ++i) {
        labels << s.Ssens(i);
        names << s.ObjName(i);
    }
    for (int j = 1; j <= s.mNumAlt; ++j) {
        alts << s.AltName(j);
        infeasible << readsTrue(s.LnlInfeas(j));
    }
    pw.Print_ObjAndAltNames(labels, names, alts, infeasible);
    doc.endDoc();
    pw.Print_PageNumbersAndDateAndName(clipboard, StartupSettings::values().gUserName);
    pw.endPage(!clipboard && !s.gPrintToPrinter);
}

void printTitle(SensClass &s, QPainter &page, const QString &title) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(12);
    font.setBold(true);
    page.save();
    // The page's painter works in twips: the title's points as twips.
    const QFont pageTitle = Printing::PageDocument::pageFont(font);
    page.setFont(pageTitle);
    // Measured against the page's device, so that the wrapping decision holds for the page and not
    // for the screen.
    const QFontMetricsF fm(pageTitle, page.device());
    const double lineH = fm.height();
    // A title longer than the page is wide (a long objective's name) wraps
    // at its words within the margins, never running off the paper's edge.
    const double width = s.mPrintRight > s.mPrintLeftMargin ? s.mPrintRight - s.mPrintLeftMargin : 0;
    double height = lineH;
    // Without usable margins the width is 0 and the title stays on one line.
    if (width > 0 && fm.horizontalAdvance(title) > width) {
        // The height is practically unlimited, so wrapping decides how many lines there are; the
        // rectangle returned in used tells how tall they became.
        const QRectF room(s.mPrintLeftMargin, s.gPrintTop, width, 1e6);
        QRectF used;
        page.drawText(room, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), title, &used);
        height = std::max(lineH, used.height());
    } else {
        // This form of drawText takes the baseline, so the ascent is added to bring the top of the
        // letters to gPrintTop.
        page.drawText(QPointF(s.mPrintLeftMargin, s.gPrintTop + fm.ascent()), title);
    }
    page.restore();
    // The title's height and one empty line: with lines of 290 twips, a title wrapped to two lines
    // (580) moves the graph down by 870.
    s.gPrintTop += height + lineH;
}

void print(SensPlot &plot, const QString &graphName, const QString &documentName) {
    SensClass *s = plot.sens();
    if (!s) return;
    clsMousePointer mp;
    mp.SetCursor();
    // Held until the dialog is done, because the page is composed inside the PrintSetup call below
    // and finishPage shows the window unless this flag is set.
    FlagGuard<bool> printer(s->gPrintToPrinter, true);
    s->gGraphToPrint = graphName;
    frmPrintSensGraphs *pw = printWindow(plot);
    if (pw->isLoaded()) pw->close();
    pw->mParent = &plot.frame();
    QPointer<SensPlot> self(&plot);
    QPointer<frmPrintSensGraphs> window(pw);
    // The window keeps this callback after print returns, so the document name is captured by
    // value and plot and window are guarded.
    pw->PrintSetup = [self, window, documentName]() -> bool {
        if (!window) return false;
        SensClass *c = self ? self->sens() : nullptr;
        // The preview prints the page it shows; otherwise the page is composed first.
        if (!window->mPrintFromPreview && self && c && graphNames().contains(c->gGraphToPrint)) self->filePrintPreview();
        // Composing the page runs the plot's own code, so the window is checked again before it is
        // used.
        if (!window) return false;
        return PrintSetup(*window, c, documentName);
    };
    pw->PrintSetup();
}

// ---- the outputs ----------------------------------------------------------------------------

bool PrintSetup(frmPrintSensGraphs &window, SensClass *s, const QString &documentName) {
    const PageDocument &doc = window.vpSens();
    const int count = doc.pageCount();
    if (count == 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(doc.pageLayout());
    QString name = documentName;
    // Slashes become blanks, and simplified then joins runs of blanks: "Gradient / Cost" turns
    // into "Gradient Cost".
    name.replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
    printer.setDocName(name.simplified());
    if (!Printing::runPrintDialog(printer, count, &window)) return false;

    // A file named in the printer dialog is written under that very name: the
    // page on show as a picture when the name asks for a picture type, else
    // the pages as a PDF (what the dialog's print to file offers). Asking
    // again for a picture name dropped the PDF the user had named.
    const QString file = printer.outputFileName();
    const bool toFile = !file.isEmpty();
    const bool range = printer.printRange() == QPrinter::PageRange;
    const bool picture = toFile && isPictureName(file);
    // The flag stands for a picture file; naming a PDF leaves it false.
    if (s) s->gPrintToFile = picture;
    if (picture) {
        // Without a preview page 1 is taken. The clamp below has valid bounds because an empty
        // document has already returned.
        const int shown = window.preview() ? window.preview()->currentPage() : 1;
        QString why;
        if (writePicture(doc, std::clamp(shown, 1, count), file, &why)) return true;
        tellNotWritten(file, why, &window);
        return false;
    }

    int from = 1, to = count;
    if (range) {
        // Qt gives 0 for an end of the range that is not set, and the default then stands. Of 5
        // pages, "3 to 9" prints 3 to 5, while "7 to 9" leaves from above to and prints nothing.
        if (printer.fromPage() > 0) from = printer.fromPage();
        if (printer.toPage() > 0) to = std::min(count, printer.toPage());
    }
    if (from > to) return false;
    if (toFile) {
        QString why;
        // The layout is read from the printer after the dialog, so paper settings changed there
        // take effect; the direct print below does the same.
        if (doc.writePdf(file, &why, from, to, {}, printer.pageLayout())) return true;
        tellNotWritten(file, why, &window);
        return false;
    }
    if (doc.print(printer, from, to, {}, printer.pageLayout())) return true;
    Prompt::MsgBox(QObject::tr("The printer %1 could not be started.").arg(printer.printerName()), Prompt::vbExclamation,
                   QString(), &window);
    return false;
}

void EditCopyToClipboard(frmPrintSensGraphs &window, SensClass *s, const std::function<void()> &rebuild) {
    if (!s) return;
    clsMousePointer mp;
    mp.SetCursor();
    QPointer<frmPrintSensGraphs> guard(&window);
    {
        // The flag covers the first rebuild and the picture taken from it. The block ends before
        // the second rebuild, which therefore composes the ordinary page again.
        FlagGuard<bool> clip(s->gCopyToClipboard, true);
        rebuild();
        // The rebuild may have destroyed the window, and the reference would then be dangling.
        if (!guard) return;
        QClipboard *board = QGuiApplication::clipboard();
        board->clear();
        board->setImage(window.vpSens().image(1, PictureDpi, Qt::white));
    }
    // The preview the copy was asked from shows its page again.
    rebuild();
}

bool SaveAsWordDoc(frmPrintSensGraphs &window) {
    QString path = Prompt::GetSaveFileName(QObject::tr("Save as Word Doc"), QString(),
                                           QStringLiteral("Word (*.docx);;All Files (*)"), &window);
    if (path.isEmpty()) return false;
    // "report" becomes "report.docx"; a name that already has a suffix is kept as given.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".docx");
    clsMousePointer mp;
    mp.SetCursor();
    QString why;
    // The namespace is spelled out because the argument's type belongs to Printing, so a plain
    // call would also find Printing::writeWordDoc.
    if (SensPrint::writeWordDoc(window.vpSens(), path, &why)) return true;
    tellNotWritten(path, why, &window);
    return false;
}

} // namespace SensPrint
