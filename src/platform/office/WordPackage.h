// The package of a word-processor document (.docx), written the same way
// for every document that makes one: the namespaces, the content types, the
// relationship parts, the section's page, an inline picture, and the parts in
// their order into a zip archive. The body is the caller's; XmlOut writes it
// straight into its bytes.
#pragma once
#include "platform/office/Zip.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Office {

// The namespaces of the markup. Alike in shape to other tables of string
// constants (the formula type codes), with nothing to share with them.
inline const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
inline const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
inline const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
inline const QString kPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
inline const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
inline const QString kRelType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

struct Relationship {
    QString id, type, target;
    bool external = false;
};

QByteArray relationshipsXml(const QList<Relationship> &rels);

// A part of the package besides the document. type is the part's content
// type after "application/vnd.openxmlformats-officedocument.wordprocessingml."
// ("styles+xml"); empty for a relationship part, whose type is by extension.
struct WordPart {
    QString name;          // "word/styles.xml"
    QByteArray bytes;
    QString type;
};

// The package into out: the content types, the package's relationship to
// word/document.xml, the document, the typed parts, the document's
// relationships, the other parts, then the media (pictures); false with the
// reason.
bool zipWordPackage(const QByteArray &document, const QList<Relationship> &documentRels, const QList<WordPart> &parts,
                    const ZipParts &media, QByteArray &out, QString *why = nullptr);

// The page of the document's one section, in twips; the header and footer
// are referred to when their relationship ids are given.
struct WordPage {
    qint64 width = 12240, height = 15840;
    bool landscape = false;
    int top = 1440, right = 1440, bottom = 1440, left = 1440, header = 720, footer = 720, gutter = 0;
    QString headerId, footerId;
};

template <class X>
void writeSection(X &x, const WordPage &page) {
    x.writeStartElement(kW, QStringLiteral("sectPr"));
    for (const auto &[kind, id] : {std::pair{"headerReference", &page.headerId}, std::pair{"footerReference", &page.footerId}}) {
        if (id->isEmpty()) continue;
        x.writeEmptyElement(kW, QLatin1String(kind));
        x.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("default"));
        x.writeAttribute(kR, QStringLiteral("id"), *id);
    }
    x.writeEmptyElement(kW, QStringLiteral("pgSz"));
    x.writeAttribute(kW, QStringLiteral("w"), QString::number(page.width));
    x.writeAttribute(kW, QStringLiteral("h"), QString::number(page.height));
    if (page.landscape) x.writeAttribute(kW, QStringLiteral("orient"), QStringLiteral("landscape"));
    x.writeEmptyElement(kW, QStringLiteral("pgMar"));
    for (const auto &[m, v] : {std::pair{"top", page.top}, std::pair{"right", page.right}, std::pair{"bottom", page.bottom},
                               std::pair{"left", page.left}, std::pair{"header", page.header},
                               std::pair{"footer", page.footer}, std::pair{"gutter", page.gutter}})
        x.writeAttribute(kW, QLatin1String(m), QString::number(v));
    x.writeEndElement();   // sectPr
}

// An inline picture cx by cy English Metric Units, stretched from the image
// the relationship relId leads to; drawingId numbers it in the document.
template <class X>
void writeInlinePicture(X &x, const QString &relId, const QString &drawingId, const QString &name,
                        const QString &pictureName, qint64 cx, qint64 cy) {
    const QString w = QString::number(cx), h = QString::number(cy);
    x.writeStartElement(kW, QStringLiteral("drawing"));
    x.writeStartElement(kWp, QStringLiteral("inline"));
    for (const char *d : {"distT", "distB", "distL", "distR"}) x.writeAttribute(QLatin1String(d), QStringLiteral("0"));
    x.writeEmptyElement(kWp, QStringLiteral("extent"));
    x.writeAttribute(QStringLiteral("cx"), w);
    x.writeAttribute(QStringLiteral("cy"), h);
    x.writeEmptyElement(kWp, QStringLiteral("docPr"));
    x.writeAttribute(QStringLiteral("id"), drawingId);
    x.writeAttribute(QStringLiteral("name"), name);
    x.writeStartElement(kA, QStringLiteral("graphic"));
    x.writeStartElement(kA, QStringLiteral("graphicData"));
    x.writeAttribute(QStringLiteral("uri"), kPic);
    x.writeStartElement(kPic, QStringLiteral("pic"));
    x.writeStartElement(kPic, QStringLiteral("nvPicPr"));
    x.writeEmptyElement(kPic, QStringLiteral("cNvPr"));
    x.writeAttribute(QStringLiteral("id"), drawingId);
    x.writeAttribute(QStringLiteral("name"), pictureName);
    x.writeEmptyElement(kPic, QStringLiteral("cNvPicPr"));
    x.writeEndElement();   // nvPicPr
    x.writeStartElement(kPic, QStringLiteral("blipFill"));
    x.writeEmptyElement(kA, QStringLiteral("blip"));
    x.writeAttribute(kR, QStringLiteral("embed"), relId);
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
    x.writeAttribute(QStringLiteral("cx"), w);
    x.writeAttribute(QStringLiteral("cy"), h);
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
}

// The document part is most of a package and is written element by element,
// a few bytes at a time: through QXmlStreamWriter each piece goes through a
// QIODevice. This writes the same markup straight into the bytes, with the
// parts' fixed prefixes for the namespaces the start of the part declares
// (startBody). Its calls are QXmlStreamWriter's, so one writer code serves
// both.
class XmlOut {
public:
    explicit XmlOut(QByteArray &out) : mOut(out), mUsed(out.size()) {}
    ~XmlOut() { mOut.resize(mUsed); }
    XmlOut(const XmlOut &) = delete;
    XmlOut &operator=(const XmlOut &) = delete;

    void writeStartElement(const QString &ns, QAnyStringView name) {
        open(ns, name);
        mNameStarts.push_back(mNames.size());
        mNames.append(mOut.constData() + mOpenAt, mUsed - mOpenAt);
    }
    void writeEmptyElement(const QString &ns, QAnyStringView name) {
        open(ns, name);
        mEmpty = true;
    }
    void writeAttribute(const QString &ns, QAnyStringView name, QAnyStringView value) {
        raw(' ');
        rawz(prefixOf(ns));
        ascii(name);
        raw("=\"");
        escaped(value, true);
        raw('"');
    }
    void writeAttribute(QAnyStringView name, QAnyStringView value) { writeAttribute(QString(), name, value); }
    void writeCharacters(QAnyStringView text) {
        closeTag();
        escaped(text, false);
    }
    void writeEndElement() {
        if (mNameStarts.empty()) return;
        const qsizetype start = mNameStarts.back();
        mNameStarts.pop_back();
        if (mInTag && !mEmpty) {
            raw("/>");
            mInTag = false;
        } else {
            closeTag();
            raw("</");
            raw(mNames.constData() + start, mNames.size() - start);
            raw('>');
        }
        mNames.truncate(start);
    }
    // The declaration and the document element with every namespace the
    // body's markup uses.
    void startBody(const char *root) {
        raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
        writeStartElement(kW, QLatin1String(root));
        for (const auto &[prefix, ns] : {std::pair{"w", &kW}, std::pair{"r", &kR}, std::pair{"wp", &kWp}, std::pair{"a", &kA},
                                         std::pair{"pic", &kPic}}) {
            raw(" xmlns:");
            rawz(prefix);
            raw("=\"");
            escaped(*ns, true);
            raw('"');
        }
    }
    void finish() {
        while (!mNameStarts.empty()) writeEndElement();
        closeTag();
        mOut.resize(mUsed);
    }
    // Markup written elsewhere (a whole element), put in as it stands.
    void writeMarkup(const QByteArray &markup) {
        closeTag();
        raw(markup.constData(), markup.size());
    }

private:
    static const char *prefixOf(const QString &ns) {
        if (ns.isEmpty()) return "";
        // The callers pass the constants themselves: their data is the same.
        if (ns.constData() == kW.constData() || ns == kW) return "w:";
        if (ns.constData() == kR.constData() || ns == kR) return "r:";
        if (ns == kWp) return "wp:";
        if (ns == kA) return "a:";
        if (ns == kPic) return "pic:";
        throw std::invalid_argument("a namespace the document part does not declare");
    }
    void open(const QString &ns, QAnyStringView name) {
        closeTag();
        raw('<');
        mOpenAt = mUsed;
        rawz(prefixOf(ns));
        ascii(name);
        mInTag = true;
    }
    void closeTag() {
        if (!mInTag) return;
        if (mEmpty) raw("/>");
        else raw('>');
        mInTag = mEmpty = false;
    }
    // Room for n more bytes after the used ones, written through the pointer
    // and taken by done(). The array runs ahead of what is used, growing by
    // half again, and is cut to the used bytes at the end (finish).
    char *room(qsizetype n) {
        if (mOut.size() < mUsed + n) mOut.resize(std::max(mUsed + n, mOut.size() + mOut.size() / 2 + 4096));
        return mOut.data() + mUsed;
    }
    void done(const char *end) { mUsed = end - mOut.constData(); }
    void raw(const char *bytes, qsizetype n) {
        char *p = room(n);
        std::memcpy(p, bytes, size_t(n));
        done(p + n);
    }
    template <size_t N>
    void raw(const char (&bytes)[N]) { raw(bytes, qsizetype(N - 1)); }
    void raw(char c) {
        char *p = room(1);
        *p = c;
        done(p + 1);
    }
    void rawz(const char *bytes) { raw(bytes, qsizetype(std::strlen(bytes))); }
    // Names are ASCII.
    void ascii(QAnyStringView name) {
        name.visit([&](auto v) {
            char *p = room(v.size());
            if constexpr (std::is_same_v<decltype(v), QStringView>) {
                for (const QChar c : v) *p++ = char(c.unicode());
            } else {
                for (const char c : v) *p++ = c;
            }
            done(p);
        });
    }
    void escaped(QAnyStringView text, bool attribute) {
        text.visit([&](auto v) {
            using V = decltype(v);
            // At most six bytes a unit: "&quot;"; a character takes at most three.
            char *p = room(v.size() * 6);
            if constexpr (std::is_same_v<V, QStringView>) {
                const qsizetype n = v.size();
                const char16_t *u16 = v.utf16();
                for (qsizetype i = 0; i < n; ++i) {
                    const char16_t c = u16[i];
                    if (c < 0x80) {
                        p = put(p, char(c), attribute);
                    } else if (c < 0x800) {
                        *p++ = char(0xc0 | (c >> 6));
                        *p++ = char(0x80 | (c & 0x3f));
                    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u16[i + 1])) {
                        const char32_t u = QChar::surrogateToUcs4(c, u16[++i]);
                        *p++ = char(0xf0 | (u >> 18));
                        *p++ = char(0x80 | ((u >> 12) & 0x3f));
                        *p++ = char(0x80 | ((u >> 6) & 0x3f));
                        *p++ = char(0x80 | (u & 0x3f));
                    } else if (QChar::isSurrogate(c)) {
                        continue;   // unpaired: nothing XML can carry
                    } else {
                        *p++ = char(0xe0 | (c >> 12));
                        *p++ = char(0x80 | ((c >> 6) & 0x3f));
                        *p++ = char(0x80 | (c & 0x3f));
                    }
                }
            } else if constexpr (std::is_same_v<V, QLatin1StringView>) {
                for (const char c : v) {
                    const uchar u = uchar(c);
                    if (u < 0x80) p = put(p, c, attribute);
                    else {
                        *p++ = char(0xc0 | (u >> 6));
                        *p++ = char(0x80 | (u & 0x3f));
                    }
                }
            } else {
                for (const char c : v) {
                    if (uchar(c) < 0x80) p = put(p, c, attribute);
                    else *p++ = c;   // UTF-8 already
                }
            }
            done(p);
        });
    }
    template <size_t N>
    static char *literal(char *p, const char (&s)[N]) {
        std::memcpy(p, s, N - 1);
        return p + N - 1;
    }
    static char *put(char *p, char c, bool attribute) {
        switch (c) {
        case '&': return literal(p, "&amp;");
        case '<': return literal(p, "&lt;");
        case '>': return literal(p, "&gt;");
        case '"':
            if (attribute) return literal(p, "&quot;");
            break;
        case '\t':
            if (attribute) return literal(p, "&#9;");
            break;
        case '\n':
            if (attribute) return literal(p, "&#10;");
            break;
        case '\r': return literal(p, "&#13;");
        default: break;
        }
        *p++ = c;
        return p;
    }

    QByteArray &mOut;
    qsizetype mUsed;                      // the bytes of mOut written so far
    QByteArray mNames;                    // the open elements' names, one after another
    std::vector<qsizetype> mNameStarts;   // where each begins in mNames
    qsizetype mOpenAt = 0;                // where the name of the element being opened begins in mOut
    bool mInTag = false, mEmpty = false;
};

} // namespace Office
