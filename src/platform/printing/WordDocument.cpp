#include "platform/printing/WordDocument.h"
#include "platform/printing/PageDocument.h"
#include "platform/office/WordPackage.h"
#include "platform/progress/ProgressWindow.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QObject>

namespace Printing {

namespace {

void setWhy(QString *why, const QString &text) {
    if (why) *why = text;
}

// English Metric Units per twip.
constexpr qint64 EmuPerTwip = 635;

// One paragraph per page holding the page's picture at the full page size;
// every page after the first starts with a page break. No margins.
QByteArray documentXml(int pages, double pageWidth, double pageHeight) {
    using namespace Office;
    QByteArray out;
    XmlOut x(out);
    x.startBody("document");
    x.writeStartElement(kW, QStringLiteral("body"));
    const qint64 cx = qint64(pageWidth) * EmuPerTwip;
    const qint64 cy = qint64(pageHeight) * EmuPerTwip;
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
        writeInlinePicture(x, QStringLiteral("rIdPage") + n, n, QStringLiteral("Page ") + n,
                           QStringLiteral("page%1.png").arg(p), cx, cy);
        x.writeEndElement();   // r
        x.writeEndElement();   // p
    }
    WordPage page;
    page.width = qint64(pageWidth);
    page.height = qint64(pageHeight);
    page.landscape = pageWidth > pageHeight;
    page.top = page.right = page.bottom = page.left = page.header = page.footer = page.gutter = 0;
    writeSection(x, page);
    x.finish();
    return out;
}

} // namespace

bool writeWordDoc(const PageDocument &doc, const QString &path, QString *why, int *systemError) {
    if (systemError) *systemError = 0;
    const int pages = doc.pageCount();
    if (pages < 1) {
        setWhy(why, QObject::tr("there is no page"));
        return false;
    }
    Office::ZipParts media;
    QList<Office::Relationship> images;
    for (int p = 1; p <= pages; ++p) {
        // The pages are drawn on the user's thread, which shares them with
        // the window showing them; the count keeps the running command's
        // window painting, and its Cancel stops before anything is written.
        if (!ProgressWindow::tellCount(p - 1, pages, QObject::tr("Drawing page %1 of %2...").arg(p).arg(pages))) {
            setWhy(why, QObject::tr("the export was cancelled"));
            return false;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!doc.image(p, WordPictureDpi, Qt::white).save(&buffer, "PNG")) {
            setWhy(why, QObject::tr("page %1 could not be drawn").arg(p));
            return false;
        }
        media.append({QStringLiteral("word/media/page%1.png").arg(p), png});
        images.append({QStringLiteral("rIdPage%1").arg(p), Office::kRelType + QStringLiteral("image"),
                       QStringLiteral("media/page%1.png").arg(p), false});
    }
    const QByteArray document = documentXml(pages, doc.pageWidth(), doc.pageHeight());
    if (ProgressWindow *w = ProgressWindow::current()) {
        if (w->cancelled()) {
            setWhy(why, QObject::tr("the export was cancelled"));
            return false;
        }
        // The file is replaced in one write, which cannot stop halfway.
        w->cancelNoLonger();
    }
    ProgressWindow::tell(QObject::tr("Writing the Word document %1...").arg(QFileInfo(path).fileName()));
    // Packing and writing take only the pictures made: beside the window.
    bool written = false;
    ProgressWindow::besideTheWindow([&] {
        QByteArray archive;
        written = Office::zipWordPackage(document, images, {}, media, archive, why) &&
                  Office::writeWholeFile(path, archive, why, systemError);
    });
    return written;
}

} // namespace Printing
