#include "platform/printing/WordDocument.h"
#include "platform/printing/PageDocument.h"
#include "platform/office/Zip.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QXmlStreamWriter>
#include <algorithm>
#include <utility>


namespace Printing {

namespace {

void setWhy(QString *why, const QString &text) {
    if (why) *why = text;
}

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

} // namespace

bool writeWordDoc(const PageDocument &doc, const QString &path, QString *why, int *systemError) {
    if (systemError) *systemError = 0;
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
        if (!doc.image(p, WordPictureDpi, Qt::white).save(&buffer, "PNG")) {
            setWhy(why, QObject::tr("page %1 could not be drawn").arg(p));
            return false;
        }
        parts.append({QStringLiteral("word/media/page%1.png").arg(p), png});
        images.append({QStringLiteral("rIdPage%1").arg(p), QStringLiteral("media/page%1.png").arg(p)});
    }
    parts.append({QStringLiteral("word/_rels/document.xml.rels"),
                  relationships(images, QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"))});
    QByteArray archive;
    if (!Office::zipParts(parts, archive, why)) return false;
    return Office::writeWholeFile(path, archive, why, systemError);
}

} // namespace Printing
