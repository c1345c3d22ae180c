#include "sensitivity/SensPrint.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "mainwindow/frmMain_settings.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/frmPrintSensGraphs.h"
#include "platform/prompt.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <zip.h>

namespace SensPrint {

namespace {

using Printing::PageDocument;
using Printing::frmPrintSensGraphs;

// Resolution of page pictures on the clipboard, in files and in documents.
constexpr double PictureDpi = 150;

bool readsTrue(const QString &flag) { return flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }

void setWhy(QString *why, const QString &text) {
    if (why) *why = text;
}

// Bytes to a file that is complete or not there at all.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *why) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setWhy(why, f.errorString());
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        setWhy(why, f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

// A file name whose type is one of the pictures a page is saved as.
bool isPictureName(const QString &path) {
    static const QStringList kinds{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"), QStringLiteral("bmp")};
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

void tellNotWritten(const QString &path, const QString &why, QWidget *parent) {
    Prompt::MsgBox(QObject::tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
                   Prompt::vbExclamation, QString(), parent);
}

// ---- the word-processor document --------------------------------------------------------

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// English Metric Units per twip.
constexpr qint64 EmuPerTwip = 635;

QByteArray contentTypes() {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    x.writeStartElement(QStringLiteral("Types"));
    auto def = [&](const char *ext, const char *type) {
        x.writeEmptyElement(QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), QLatin1String(ext));
        x.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    def("png", "image/png");
    x.writeEmptyElement(QStringLiteral("Override"));
    x.writeAttribute(QStringLiteral("PartName"), QStringLiteral("/word/document.xml"));
    x.writeAttribute(QStringLiteral("ContentType"),
                     QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QByteArray relationships(const QList<std::pair<QString, QString>> &targets, const QString &type) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeDefaultNamespace(kRel);
    x.writeStartElement(QStringLiteral("Relationships"));
    for (const auto &[id, target] : targets) {
        x.writeEmptyElement(QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), id);
        x.writeAttribute(QStringLiteral("Type"), type);
        x.writeAttribute(QStringLiteral("Target"), target);
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// One paragraph per page holding the page's picture at the full page size;
// every page after the first starts with a page break. No margins.
QByteArray documentXml(int pages, double pageWidth, double pageHeight) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeNamespace(kW, QStringLiteral("w"));
    x.writeNamespace(kR, QStringLiteral("r"));
    x.writeNamespace(kWp, QStringLiteral("wp"));
    x.writeNamespace(kA, QStringLiteral("a"));
    x.writeNamespace(kPic, QStringLiteral("pic"));
    x.writeStartElement(kW, QStringLiteral("document"));
    x.writeStartElement(kW, QStringLiteral("body"));
    const QString cx = QString::number(qint64(pageWidth) * EmuPerTwip);
    const QString cy = QString::number(qint64(pageHeight) * EmuPerTwip);
    for (int p = 1; p <= pages; ++p) {
        const QString n = QString::number(p);
        x.writeStartElement(kW, QStringLiteral("p"));
        x.writeStartElement(kW, QStringLiteral("pPr"));
        x.writeEmptyElement(kW, QStringLiteral("spacing"));
        x.writeAttribute(kW, QStringLiteral("before"), QStringLiteral("0"));
        x.writeAttribute(kW, QStringLiteral("after"), QStringLiteral("0"));
        x.writeEndElement();
        x.writeStartElement(kW, QStringLiteral("r"));
        if (p > 1) {
            x.writeEmptyElement(kW, QStringLiteral("br"));
            x.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("page"));
        }
        x.writeStartElement(kW, QStringLiteral("drawing"));
        x.writeStartElement(kWp, QStringLiteral("inline"));
        for (const char *d : {"distT", "distB", "distL", "distR"}) x.writeAttribute(QLatin1String(d), QStringLiteral("0"));
        x.writeEmptyElement(kWp, QStringLiteral("extent"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEmptyElement(kWp, QStringLiteral("docPr"));
        x.writeAttribute(QStringLiteral("id"), n);
        x.writeAttribute(QStringLiteral("name"), QStringLiteral("Page ") + n);
        x.writeStartElement(kA, QStringLiteral("graphic"));
        x.writeStartElement(kA, QStringLiteral("graphicData"));
        x.writeAttribute(QStringLiteral("uri"), kPic);
        x.writeStartElement(kPic, QStringLiteral("pic"));
        x.writeStartElement(kPic, QStringLiteral("nvPicPr"));
        x.writeEmptyElement(kPic, QStringLiteral("cNvPr"));
        x.writeAttribute(QStringLiteral("id"), n);
        x.writeAttribute(QStringLiteral("name"), QStringLiteral("page%1.png").arg(p));
        x.writeEmptyElement(kPic, QStringLiteral("cNvPicPr"));
        x.writeEndElement();   // nvPicPr
        x.writeStartElement(kPic, QStringLiteral("blipFill"));
        x.writeEmptyElement(kA, QStringLiteral("blip"));
        x.writeAttribute(kR, QStringLiteral("embed"), QStringLiteral("rIdPage") + n);
        x.writeStartElement(kA, QStringLiteral("stretch"));
        x.writeEmptyElement(kA, QStringLiteral("fillRect"));
        x.writeEndElement();   // stretch
        x.writeEndElement();   // blipFill
        x.writeStartElement(kPic, QStringLiteral("spPr"));
        x.writeStartElement(kA, QStringLiteral("xfrm"));
        x.writeEmptyElement(kA, QStringLiteral("off"));
        x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        x.writeEmptyElement(kA, QStringLiteral("ext"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEndElement();   // xfrm
        x.writeStartElement(kA, QStringLiteral("prstGeom"));
        x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        x.writeEmptyElement(kA, QStringLiteral("avLst"));
        x.writeEndElement();   // prstGeom
        x.writeEndElement();   // spPr
        x.writeEndElement();   // pic
        x.writeEndElement();   // graphicData
        x.writeEndElement();   // graphic
        x.writeEndElement();   // inline
        x.writeEndElement();   // drawing
        x.writeEndElement();   // r
        x.writeEndElement();   // p
    }
    x.writeStartElement(kW, QStringLiteral("sectPr"));
    x.writeEmptyElement(kW, QStringLiteral("pgSz"));
    x.writeAttribute(kW, QStringLiteral("w"), QString::number(qint64(pageWidth)));
    x.writeAttribute(kW, QStringLiteral("h"), QString::number(qint64(pageHeight)));
    if (pageWidth > pageHeight) x.writeAttribute(kW, QStringLiteral("orient"), QStringLiteral("landscape"));
    x.writeEmptyElement(kW, QStringLiteral("pgMar"));
    for (const char *m : {"top", "right", "bottom", "left", "header", "footer", "gutter"})
        x.writeAttribute(kW, QLatin1String(m), QStringLiteral("0"));
    x.writeEndElement();   // sectPr
    x.writeEndElement();   // body
    x.writeEndElement();   // document
    x.writeEndDocument();
    return out;
}

// A zip archive of named parts built in memory.
bool zipped(const QList<std::pair<QString, QByteArray>> &parts, QByteArray &out, QString *why) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source) {
        setWhy(why, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    zip_source_keep(source);
    bool ok = false;
    zip_t *z = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (z) {
        ok = true;
        for (const auto &[name, bytes] : parts) {
            // The archive keeps pointing at the bytes until it is closed; parts outlives it.
            zip_source_t *part = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            if (!part || zip_file_add(z, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) < 0) {
                if (part) zip_source_free(part);
                setWhy(why, QString::fromUtf8(zip_strerror(z)));
                ok = false;
                break;
            }
        }
        if (ok && zip_close(z) != 0) {
            setWhy(why, QString::fromUtf8(zip_strerror(z)));
            ok = false;
        }
        if (!ok) zip_discard(z);
    } else {
        setWhy(why, QString::fromUtf8(zip_error_strerror(&error)));
    }
    if (ok && zip_source_open(source) == 0) {
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        out.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
        ok = size >= 0 && zip_source_read(source, out.data(), zip_uint64_t(out.size())) == size;
        zip_source_close(source);
        if (!ok) setWhy(why, QObject::tr("the document could not be assembled"));
    } else if (ok) {
        setWhy(why, QObject::tr("the document could not be assembled"));
        ok = false;
    }
    zip_source_free(source);
    zip_error_fini(&error);
    return ok;
}

QStringList graphNames() {
    return {QStringLiteral("Performance"), QStringLiteral("Dynamic"), QStringLiteral("Gradient"), QStringLiteral("TwoD"),
            QStringLiteral("Difference")};
}

} // namespace

// ---- files --------------------------------------------------------------------------------

bool writePicture(const PageDocument &doc, int n, const QString &path, QString *why) {
    if (n < 1 || n > doc.pageCount()) {
        setWhy(why, QObject::tr("there is no page %1").arg(n));
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("svg")) {
        if (!doc.writeSvg(n, buffer)) {
            setWhy(why, QObject::tr("the page could not be drawn"));
            return false;
        }
    } else {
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
    const int pages = doc.pageCount();
    if (pages < 1) {
        setWhy(why, QObject::tr("there is no page"));
        return false;
    }
    QList<std::pair<QString, QByteArray>> parts;
    QList<std::pair<QString, QString>> images;
    parts.append({QStringLiteral("[Content_Types].xml"), contentTypes()});
    parts.append({QStringLiteral("_rels/.rels"),
                  relationships({{QStringLiteral("rId1"), QStringLiteral("word/document.xml")}},
                                QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"))});
    parts.append({QStringLiteral("word/document.xml"), documentXml(pages, doc.pageWidth(), doc.pageHeight())});
    for (int p = 1; p <= pages; ++p) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!doc.image(p, PictureDpi, Qt::white).save(&buffer, "PNG")) {
            setWhy(why, QObject::tr("page %1 could not be drawn").arg(p));
            return false;
        }
        parts.append({QStringLiteral("word/media/page%1.png").arg(p), png});
        images.append({QStringLiteral("rIdPage%1").arg(p), QStringLiteral("media/page%1.png").arg(p)});
    }
    parts.append({QStringLiteral("word/_rels/document.xml.rels"),
                  relationships(images, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"))});
    QByteArray archive;
    if (!zipped(parts, archive, why)) return false;
    return writeWhole(path, archive, why);
}

// ---- the preview window and the page --------------------------------------------------------

frmPrintSensGraphs *printWindow(SensPlot &plot) {
    SensWindow &w = plot.frame();
    auto *pw = w.findChild<frmPrintSensGraphs *>(QString(), Qt::FindDirectChildrenOnly);
    if (pw) return pw;
    pw = new frmPrintSensGraphs(&w);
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

void printPreview(SensPlot &plot, const Graph &graph) {
    SensClass *s = plot.sens();
    if (!s || !graph.draw) return;
    clsMousePointer mp;
    mp.SetCursor();
    FlagGuard<bool> printing(s->gSensPrintingOn, true);
    frmPrintSensGraphs *pw = printWindow(plot);
    if (pw->isLoaded()) pw->close();
    pw->load(s->vpOrientation);
    s->gfrmPrintLoaded = true;
    pw->setParentSensForm(&plot.frame());
    QPointer<SensPlot> self(&plot);
    QPointer<frmPrintSensGraphs> window(pw);
    QPointer<SensClass> coordinator(s);
    pw->setCopyToClipboardCommand([self, window, coordinator] {
        if (self && window && coordinator)
            EditCopyToClipboard(*window, coordinator, [self] {
                if (self) self->filePrintPreview();
            });
    });
    pw->setSaveAsWordDocCommand([window] {
        if (window) SaveAsWordDoc(*window);
    });

    const bool clipboard = s->gCopyToClipboard;
    pw->beginPage(clipboard);
    PageDocument &doc = pw->vpSens();
    if (clipboard) doc.setCurrentY(0);
    s->mPrintLeftMargin = doc.margins().left();
    s->gPrintScale = pw->printScale(graph.windowWidth);
    s->gPrintScaleY = pw->printScaleY(graph.windowHeight);
    s->gPrintTop = doc.currentY();
    s->gGraphToPrint = graph.name;
    double bottom = doc.currentY();
    {
        QPainter &page = doc.painter();
        page.save();
        FlagGuard<QPainter *> onPage(s->mPrintPage, &page);
        bottom = graph.draw(*s, doc);
        page.restore();
    }
    // The window lays itself out for the screen again.
    Guards::Quietly("printPreview window layout", [&] { plot.formResize(); });
    doc.setCurrentY(std::max(bottom, doc.currentY()));
    doc.paragraph(QString());
    doc.paragraph(QString());
    QStringList labels, names, alts;
    QList<bool> infeasible;
    for (int i = 1; i <= s->mNumCrit; ++i) {
        labels << s->Ssens(i);
        names << s->ObjName(i);
    }
    for (int j = 1; j <= s->mNumAlt; ++j) {
        alts << s->AltName(j);
        infeasible << readsTrue(s->LnlInfeas(j));
    }
    pw->Print_ObjAndAltNames(labels, names, alts, infeasible);
    doc.endDoc();
    pw->Print_PageNumbersAndDateAndName(clipboard, StartupSettings::values().gUserName);
    pw->endPage(!clipboard && !s->gPrintToPrinter);
}

void print(SensPlot &plot, const QString &graphName, const std::function<void()> &rebuild, const QString &documentName) {
    SensClass *s = plot.sens();
    if (!s) return;
    clsMousePointer mp;
    mp.SetCursor();
    FlagGuard<bool> printer(s->gPrintToPrinter, true);
    s->gGraphToPrint = graphName;
    frmPrintSensGraphs *pw = printWindow(plot);
    if (pw->isLoaded()) pw->close();
    pw->mParent = &plot.frame();
    QPointer<SensPlot> self(&plot);
    QPointer<frmPrintSensGraphs> window(pw);
    pw->PrintSetup = [self, window, rebuild, documentName]() -> bool {
        if (!window) return false;
        SensClass *c = self ? self->sens() : nullptr;
        // The preview prints the page it shows; otherwise the page is composed first.
        if (!window->mPrintFromPreview && self && c && graphNames().contains(c->gGraphToPrint)) rebuild();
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
    if (s) s->gPrintToFile = picture;
    if (picture) {
        const int shown = window.preview() ? window.preview()->currentPage() : 1;
        QString why;
        if (writePicture(doc, std::clamp(shown, 1, count), file, &why)) return true;
        tellNotWritten(file, why, &window);
        return false;
    }

    int from = 1, to = count;
    if (range) {
        if (printer.fromPage() > 0) from = printer.fromPage();
        if (printer.toPage() > 0) to = std::min(count, printer.toPage());
    }
    if (from > to) return false;
    if (toFile) {
        QString why;
        if (doc.writePdf(file, &why, from, to)) return true;
        tellNotWritten(file, why, &window);
        return false;
    }
    if (doc.print(printer, from, to)) return true;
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
        FlagGuard<bool> clip(s->gCopyToClipboard, true);
        rebuild();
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
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".docx");
    clsMousePointer mp;
    mp.SetCursor();
    QString why;
    if (writeWordDoc(window.vpSens(), path, &why)) return true;
    tellNotWritten(path, why, &window);
    return false;
}

} // namespace SensPrint
