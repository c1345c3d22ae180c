/*
 * Builds the XML of a word-processor package that the caller does not supply, the content type
 * list and the relationship parts, and hands the ordered pieces to zipParts. zipWordPackage
 * gathers names and bytes into one list and returns what zipParts says of it. An empty type on a
 * WordPart steers both steps: such a part gets no content type override and goes in after the
 * document's relationships.
 */
#include "platform/office/WordPackage.h"

#include <QXmlStreamWriter>

namespace Office {

// The default namespace is declared before the root is started, so QXmlStreamWriter puts it on the
// root and the plain child names fall under it. An empty list still gives a root element.
QByteArray relationshipsXml(const QList<Relationship> &rels) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(kRel);
    x.writeStartElement(QStringLiteral("Relationships"));
    for (const Relationship &r : rels) {
        x.writeEmptyElement(QStringLiteral("Relationship"));
        x.writeAttribute(QStringLiteral("Id"), r.id);
        x.writeAttribute(QStringLiteral("Type"), r.type);
        x.writeAttribute(QStringLiteral("Target"), r.target);
        // Written for external targets alone; without it a target is read as a part of this
        // package.
        if (r.external) x.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

namespace {

QByteArray contentTypesXml(const QList<WordPart> &parts) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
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
    def("jpeg", "image/jpeg");
    auto over = [&](const QString &part, const QString &type) {
        x.writeEmptyElement(QStringLiteral("Override"));
        x.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part);
        x.writeAttribute(QStringLiteral("ContentType"),
                         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.") + type);
    };
    over(QStringLiteral("word/document.xml"), QStringLiteral("document.main+xml"));
    // A part without a type is typed by its extension, as word/_rels/header1.xml.rels falls under
    // the "rels" default. Override names start with a slash, the archive's names do not.
    for (const WordPart &p : parts)
        if (!p.type.isEmpty()) over(p.name, p.type);
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

} // namespace

bool zipWordPackage(const QByteArray &document, const QList<Relationship> &documentRels, const QList<WordPart> &parts,
                    const ZipParts &media, QByteArray &out, QString *why) {
    ZipParts all;
    all.append({QStringLiteral("[Content_Types].xml"), contentTypesXml(parts)});
    all.append({QStringLiteral("_rels/.rels"),
                relationshipsXml({{QStringLiteral("rId1"), kRelType + QStringLiteral("officeDocument"),
                                   QStringLiteral("word/document.xml"), false}})});
    all.append({QStringLiteral("word/document.xml"), document});
    for (const WordPart &p : parts)
        if (!p.type.isEmpty()) all.append({p.name, p.bytes});
    all.append({QStringLiteral("word/_rels/document.xml.rels"), relationshipsXml(documentRels)});
    for (const WordPart &p : parts)
        if (p.type.isEmpty()) all.append({p.name, p.bytes});
    all += media;
    return zipParts(all, out, why);
}

} // namespace Office
