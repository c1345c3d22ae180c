/*
 * Turns the document model into a .docx package and back, and its paragraphs into rich text and
 * back. Writing produces the body, header and footer one after another; each gathers its own
 * relationships, while the picture files and the drawing counter are shared. Reading follows the
 * package's relationships to the main part and takes the style table before the paragraphs,
 * because paragraphs name their styles by id. Paragraph markup goes through a light reader first
 * and through QXmlStreamReader when that one fails, with the counters set back in between. Rich
 * text goes through plain blocks where that is possible and through a QTextDocument otherwise.
 */
#include "platform/office/WordDoc.h"
#include "platform/office/WordDocXml.h"
#include "platform/office/WordPackage.h"
#include "platform/office/Zip.h"
#include "platform/richtext/RichText.h"

#include <QCryptographicHash>
#include <QHash>
#include <QObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Office {

namespace {

// The cap for the main document part, 1 GiB; the other parts are read without naming one.
constexpr qint64 MaxDocumentBodyBytes = 1024ll * 1024 * 1024;


// Callers that don't need the reason pass null.
void setWhy(QString *why, const QString &text) {
    if (why) *why = text;
}

const QString kMc = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");

// English Metric Units per pixel at 96 per inch.
constexpr double EmuPerPixel = 9525;

// A character XML can carry. Tabs and line breaks are written as elements;
// other control characters, non-characters and unpaired surrogates would
// make the file unreadable, and an object placeholder has no meaning here.
bool needsCleaning(char16_t u) {
    // Vertical tabs and carriage returns fall under the first range too; cleanText decides whether
    // such a character is replaced or dropped.
    return u < 0x20 ? u != '\t' && u != '\n'
                    : QChar::isSurrogate(u) || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
                          u == 0xfffe || u == 0xffff || u == QChar::ObjectReplacementCharacter;
}

// Line and paragraph separators and vertical tabs become '\n', which writeRun turns into a break
// element. Carriage returns and the other control characters go: "a\r\nb" comes out as "a\nb".
QString cleanText(const QString &t) {
    // Most texts are clean already: they are shared, not copied.
    const char16_t *u16 = reinterpret_cast<const char16_t *>(t.utf16());
    const qsizetype size = t.size();
    qsizetype first = 0;
    // Nearly every character is a printable one below the line separator: one
    // range test passes those before the full one.
    for (; first < size; ++first) {
        const char16_t u = u16[first];
        // The subtraction wraps in 16 bits, so one comparison covers both ends: 'A' (0x41) gives
        // 0x21 and passes, a tab (0x09) gives 0xffe9 and goes on to the full test.
        if (char16_t(u - 0x20) < char16_t(0x2028 - 0x20)) continue;
        if (needsCleaning(u)) break;
    }
    if (first == size) return t;
    QString out;
    out.reserve(t.size());
    out.append(QStringView(t).first(first));
    for (qsizetype i = first; i < t.size(); ++i) {
        const char16_t u = t.at(i).unicode();
        if (QChar::isHighSurrogate(u)) {
            // A complete surrogate pair is kept and both halves are consumed; a half on its own is
            // dropped, here or by the next test. The first scan stops at complete pairs too, so
            // text with characters beyond the basic plane takes this slower loop.
            if (i + 1 < t.size() && QChar::isLowSurrogate(t.at(i + 1).unicode())) {
                out.append(t.at(i)).append(t.at(i + 1));
                ++i;
            }
            continue;
        }
        if (QChar::isLowSurrogate(u)) continue;
        if (u == '\t' || u == '\n') {
            out.append(QChar(u));
            continue;
        }
        if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == 0x0b) {
            out.append(QLatin1Char('\n'));
            continue;
        }
        if (u < 0x20 || u == 0xfffe || u == 0xffff || u == QChar::ObjectReplacementCharacter) continue;
        out.append(QChar(u));
    }
    return out;
}

// Font sizes are stored in half points, so 10.5 points become "21".
QString pointsToHalf(double points) { return QString::number(qRound(points * 2)); }

// ---- writing ---------------------------------------------------------------------

// What a part's paragraphs refer to: pictures and links, each once.
struct PartRefs {
    QList<Relationship> rels;
    ZipParts *media = nullptr;        // null: pictures are written without their bytes
    // Keyed by a hash of the picture's bytes: a picture shown ten times in a part gets one file
    // and one relationship.
    QHash<QByteArray, QString> pictureIds;
    QHash<QString, QString> linkIds;
    // Shared by the body, the header and the footer, so drawing numbers go on from one part to the
    // next instead of starting again.
    int *drawingId = nullptr;
    // Pictures and links draw from the same counter, since both are ids in one relationship list.
    int next = 1;
    // Picture files are named after their ids and land in one list for all parts, so parts that
    // share the list need different prefixes: rId1.png from the body must not meet rIdH1.png from
    // the header under one name.
    QString prefix = QStringLiteral("rId");
    std::vector<std::pair<RunFormat, QByteArray>> runProperties;   // markup by format, for XmlOut

    QString pictureId(const Run &r) {
        const QByteArray hash = QCryptographicHash::hash(r.picture, QCryptographicHash::Md5);
        if (const auto it = pictureIds.constFind(hash); it != pictureIds.cend()) return it.value();
        const QString id = prefix + QString::number(next++);
        const QString ext = r.pictureKind == QLatin1String("png") ? QStringLiteral("png") : QStringLiteral("jpeg");
        const QString name = QStringLiteral("media/%1.%2").arg(id, ext);
        // The package names the file from its root, the relationship relative to the word folder;
        // the two must stay in step.
        if (media) media->append({QStringLiteral("word/") + name, r.picture});
        rels.append({id, kRelType + QStringLiteral("image"), name, false});
        pictureIds.insert(hash, id);
        return id;
    }
    QString linkId(const QString &url) {
        if (const auto it = linkIds.constFind(url); it != linkIds.cend()) return it.value();
        const QString id = prefix + QString::number(next++);
        rels.append({id, kRelType + QStringLiteral("hyperlink"), url, true});
        linkIds.insert(url, id);
        return id;
    }
};

// Asked when links are written, when they are read and when rich text is converted. A link with
// another scheme, or with none, loses its target and keeps its text.
bool linkAllowed(const QString &url) {
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

template <class X>
void writeOnOff(X &x, const char *name, int value) {
    // Three states: a negative value writes nothing and leaves the setting inherited, 0 writes an
    // explicit off that overrides an inherited on, and a positive value writes the bare element,
    // which means on.
    if (value < 0) return;
    x.writeEmptyElement(kW, QLatin1String(name));
    if (value == 0) x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("0"));
}

template <class X>
void writeRunProperties(X &x, const RunFormat &f) {
    if (f.font.isEmpty() && f.size <= 0 && !f.bold && !f.italic && !f.underline && !f.strike && !f.hidden &&
        !f.colour.isValid())
        return;
    // WordprocessingML fixes the order of these children: fonts, bold, italic, strike, hidden,
    // colour, sizes, underline. A new property has to go in at its place in the schema and not
    // simply at the end.
    x.writeStartElement(kW, QStringLiteral("rPr"));
    if (!f.font.isEmpty()) {
        x.writeEmptyElement(kW, QStringLiteral("rFonts"));
        for (const char *a : {"ascii", "hAnsi", "cs"}) x.writeAttribute(kW, QLatin1String(a), f.font);
    }
    if (f.bold) writeOnOff(x, "b", 1);
    if (f.italic) writeOnOff(x, "i", 1);
    if (f.strike) writeOnOff(x, "strike", 1);
    if (f.hidden) writeOnOff(x, "vanish", 1);
    if (f.colour.isValid()) {
        x.writeEmptyElement(kW, QStringLiteral("color"));
        // QColor gives "#rrggbb"; the file wants the six digits without the sign.
        x.writeAttribute(kW, QStringLiteral("val"), f.colour.name().mid(1).toUpper());
    }
    if (f.size > 0) {
        x.writeEmptyElement(kW, QStringLiteral("sz"));
        x.writeAttribute(kW, QStringLiteral("val"), pointsToHalf(f.size));
        x.writeEmptyElement(kW, QStringLiteral("szCs"));
        x.writeAttribute(kW, QStringLiteral("val"), pointsToHalf(f.size));
    }
    if (f.underline) {
        x.writeEmptyElement(kW, QStringLiteral("u"));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("single"));
    }
    x.writeEndElement();
}

// The run properties of a part repeat a few formats thousands of times:
// each is written once and its markup put in again.
void writeRunProperties(XmlOut &x, const RunFormat &f, PartRefs &refs) {
    // A linear search, which stays cheap because the list holds at most 16 formats.
    for (const auto &[format, markup] : refs.runProperties)
        if (format == f) {
            // A format that needs no markup is remembered as well, with empty bytes, so it is
            // recognised without being rendered again.
            if (!markup.isEmpty()) x.writeMarkup(markup);
            return;
        }
    QByteArray markup;
    {
        // The markup is rendered by a writer of its own, which is finished before the bytes are
        // stored and copied into the part.
        XmlOut m(markup);
        writeRunProperties(m, f);
        m.finish();
    }
    // The oldest entry makes room, however often it was used.
    if (refs.runProperties.size() >= 16) refs.runProperties.erase(refs.runProperties.begin());
    refs.runProperties.emplace_back(f, markup);
    if (!markup.isEmpty()) x.writeMarkup(markup);
}

template <class X>
void writeRunProperties(X &x, const RunFormat &f, PartRefs &) {
    // For XmlOut the plain overload above is the better match. This one serves QXmlStreamWriter,
    // which writes the headers and footers, and renders the properties afresh for each run.
    writeRunProperties(x, f);
}

template <class X>
void writePicture(X &x, const Run &r, PartRefs &refs) {
    const QString id = refs.pictureId(r);
    // Counted up before use, so the first drawing is number 1. Without a counter every picture
    // gets the number 1.
    const int n = refs.drawingId ? ++*refs.drawingId : 1;
    const QString name = QStringLiteral("Picture %1").arg(n);
    // At least one pixel each way: a picture whose size is unknown (0) is written 9525 units wide
    // and high. A width of 96 pixels comes to 914400 units, one inch.
    writeInlinePicture(x, id, QString::number(n), name, name, qint64(std::max(1.0, r.pictureWidth) * EmuPerPixel),
                       qint64(std::max(1.0, r.pictureHeight) * EmuPerPixel));
}

template <class X>
void writeRun(X &x, const Run &r, PartRefs &refs) {
    // A run with a picture is a picture and nothing else: its text and field are not written.
    if (!r.picture.isEmpty()) {
        x.writeStartElement(kW, QStringLiteral("r"));
        writeRunProperties(x, r.format, refs);
        writePicture(x, r, refs);
        x.writeEndElement();
        return;
    }
    const QString text = cleanText(r.text);
    // Tested after cleaning, so a run of nothing but dropped characters leaves no empty element
    // behind. A field is written even when its result is empty, as its code still counts.
    if (text.isEmpty() && r.field.isEmpty()) return;
    if (!r.field.isEmpty()) {
        x.writeStartElement(kW, QStringLiteral("fldSimple"));
        x.writeAttribute(kW, QStringLiteral("instr"), cleanText(r.field));
    }
    x.writeStartElement(kW, QStringLiteral("r"));
    writeRunProperties(x, r.format, refs);
    qsizetype start = 0;
    // Writes the stretch from start up to end as one text element, and nothing for an empty
    // stretch. "a\tb" gives a text, a tab element and a text. Without the preserve attribute,
    // spaces at the edges of a stretch could be lost when the file is opened.
    auto flush = [&](qsizetype end) {
        if (end <= start) return;
        x.writeStartElement(kW, QStringLiteral("t"));
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        if constexpr (std::is_same_v<X, XmlOut>) x.writeCharacters(QStringView(text).mid(start, end - start));
        else x.writeCharacters(text.mid(start, end - start));
        x.writeEndElement();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\t') && c != QLatin1Char('\n')) continue;
        flush(i);
        x.writeEmptyElement(kW, c == QLatin1Char('\t') ? QStringLiteral("tab") : QStringLiteral("br"));
        start = i + 1;
    }
    flush(text.size());
    x.writeEndElement();   // r
    if (!r.field.isEmpty()) x.writeEndElement();   // fldSimple
}

// Null for an inherited alignment: no jc element is written then, and the style's alignment holds.
const char *alignmentName(int a) {
    switch (a) {
    case AlignLeft: return "left";
    case AlignCentre: return "center";
    case AlignRight: return "right";
    case AlignJustify: return "both";
    default: return nullptr;
    }
}

template <class X>
void writeParagraph(X &x, const Paragraph &p, const QString &styleId, PartRefs &refs, bool headerTabs = false) {
    x.writeStartElement(kW, QStringLiteral("p"));
    const char *jc = alignmentName(p.alignment);
    const bool spacing = p.spaceBefore >= 0 || p.spaceAfter >= 0;
    // Spacing and indent count as set from 0 upwards; -1 leaves them to the style. The properties
    // must come before the runs, and their children keep the order of the schema: style, tabs,
    // spacing, indent, alignment.
    if (!styleId.isEmpty() || jc || headerTabs || spacing || p.leftIndent >= 0) {
        x.writeStartElement(kW, QStringLiteral("pPr"));
        if (!styleId.isEmpty()) {
            x.writeEmptyElement(kW, QStringLiteral("pStyle"));
            x.writeAttribute(kW, QStringLiteral("val"), styleId);
        }
        if (headerTabs) {
            // The header's and footer's three parts: left, centred, right.
            x.writeStartElement(kW, QStringLiteral("tabs"));
            // In twips: 3.25 and 6.5 inches, the middle and the right edge of the text on letter
            // paper with one-inch margins.
            for (const auto &[kind, pos] : {std::pair{"center", "4680"}, std::pair{"right", "9360"}}) {
                x.writeEmptyElement(kW, QStringLiteral("tab"));
                x.writeAttribute(kW, QStringLiteral("val"), QLatin1String(kind));
                x.writeAttribute(kW, QStringLiteral("pos"), QLatin1String(pos));
            }
            x.writeEndElement();
        }
        if (spacing) {
            x.writeEmptyElement(kW, QStringLiteral("spacing"));
            if (p.spaceBefore >= 0) x.writeAttribute(kW, QStringLiteral("before"), QString::number(p.spaceBefore));
            if (p.spaceAfter >= 0) x.writeAttribute(kW, QStringLiteral("after"), QString::number(p.spaceAfter));
        }
        if (p.leftIndent >= 0) {
            x.writeEmptyElement(kW, QStringLiteral("ind"));
            x.writeAttribute(kW, QStringLiteral("left"), QString::number(p.leftIndent));
        }
        if (jc) {
            x.writeEmptyElement(kW, QStringLiteral("jc"));
            x.writeAttribute(kW, QStringLiteral("val"), QLatin1String(jc));
        }
        x.writeEndElement();
    }
    for (qsizetype i = 0; i < p.runs.size();) {
        const Run &r = p.runs.at(i);
        // Neighbouring runs with the same target go into one hyperlink element, so a link that
        // changes format halfway stays one link. The inner loop takes at least the run just
        // tested, so i moves on.
        if (!r.link.isEmpty() && linkAllowed(r.link)) {
            x.writeStartElement(kW, QStringLiteral("hyperlink"));
            x.writeAttribute(kR, QStringLiteral("id"), refs.linkId(r.link));
            for (; i < p.runs.size() && p.runs.at(i).link == r.link; ++i) writeRun(x, p.runs.at(i), refs);
            x.writeEndElement();
        } else {
            // A run whose link is not accepted comes here as well and is written as ordinary text.
            writeRun(x, r, refs);
            ++i;
        }
    }
    x.writeEndElement();
}

void startPart(QXmlStreamWriter &x, const char *root) {
    x.writeStartDocument(QStringLiteral("1.0"), true);
    // Namespaces written before the root element starts are declared on it, so the elements inside
    // can use the prefixes without declaring them again.
    x.writeNamespace(kW, QStringLiteral("w"));
    x.writeNamespace(kR, QStringLiteral("r"));
    x.writeNamespace(kWp, QStringLiteral("wp"));
    x.writeNamespace(kA, QStringLiteral("a"));
    x.writeNamespace(kPic, QStringLiteral("pic"));
    x.writeStartElement(kW, QLatin1String(root));
}

void writeStyle(QXmlStreamWriter &x, const WordStyle &s, const WordDoc &doc) {
    // Styles refer to one another by name in the model and by id in the file. A name that no
    // longer has a style gives an empty id, and the reference is left out.
    auto idOf = [&](const QString &name) {
        const WordStyle *o = doc.style(name);
        return o ? o->id : QString();
    };
    x.writeStartElement(kW, QStringLiteral("style"));
    x.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("paragraph"));
    const bool normal = s.builtIn && s.name == QLatin1String("Normal");
    if (normal) x.writeAttribute(kW, QStringLiteral("default"), QStringLiteral("1"));
    if (!s.builtIn) x.writeAttribute(kW, QStringLiteral("customStyle"), QStringLiteral("1"));
    x.writeAttribute(kW, QStringLiteral("styleId"), s.id);
    x.writeEmptyElement(kW, QStringLiteral("name"));
    // The word processor's own names of its heading styles are in lower case.
    x.writeAttribute(kW, QStringLiteral("val"), s.builtIn && !normal ? s.name.toLower() : s.name);
    if (const QString b = idOf(s.basedOn); !b.isEmpty() && !normal) {
        x.writeEmptyElement(kW, QStringLiteral("basedOn"));
        x.writeAttribute(kW, QStringLiteral("val"), b);
    }
    if (const QString n = idOf(s.next); !n.isEmpty()) {
        x.writeEmptyElement(kW, QStringLiteral("next"));
        x.writeAttribute(kW, QStringLiteral("val"), n);
    }
    x.writeEmptyElement(kW, QStringLiteral("qFormat"));
    // A built-in style other than Normal is taken for a heading. Its font, size, spacing and
    // outline level are the fixed ones written below, whatever the style's own fields say; borders
    // and a left indent are still its own.
    const bool heading = s.builtIn && !normal;
    if (heading || s.borders || s.spaceBefore >= 0 || s.leftIndent >= 0 || s.outlineLevel > 0) {
        x.writeStartElement(kW, QStringLiteral("pPr"));
        if (heading) x.writeEmptyElement(kW, QStringLiteral("keepNext"));
        if (s.borders) {
            x.writeStartElement(kW, QStringLiteral("pBdr"));
            const std::pair<BorderSide, const char *> sides[] = {
                {BorderTop, "top"}, {BorderLeft, "left"}, {BorderBottom, "bottom"}, {BorderRight, "right"}};
            for (const auto &[side, name] : sides) {
                // borders is a set of bits, one per side; the sides are written in the order the
                // schema asks for.
                if (!(s.borders & side)) continue;
                const int space = side == BorderTop ? s.spaceTop
                                  : side == BorderLeft ? s.spaceLeft
                                  : side == BorderBottom ? s.spaceBottom
                                                         : s.spaceRight;
                x.writeEmptyElement(kW, QLatin1String(name));
                x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("single"));
                // Border widths are in eighths of a point: 0.75 points become 6.
                x.writeAttribute(kW, QStringLiteral("sz"), QString::number(qRound(s.borderWidth * 8)));
                x.writeAttribute(kW, QStringLiteral("space"), QString::number(space));
                x.writeAttribute(kW, QStringLiteral("color"), s.borderColour.isEmpty() ? QStringLiteral("000000") : s.borderColour);
                if (s.shadow) x.writeAttribute(kW, QStringLiteral("shadow"), QStringLiteral("1"));
            }
            x.writeEndElement();
        }
        if (s.spaceBefore >= 0 || heading) {
            x.writeEmptyElement(kW, QStringLiteral("spacing"));
            // 240 and 60 twips are 12 and 3 points.
            x.writeAttribute(kW, QStringLiteral("before"), QString::number(heading ? 240 : s.spaceBefore));
            if (heading) x.writeAttribute(kW, QStringLiteral("after"), QStringLiteral("60"));
        }
        if (s.leftIndent >= 0) {
            x.writeEmptyElement(kW, QStringLiteral("ind"));
            x.writeAttribute(kW, QStringLiteral("left"), QString::number(s.leftIndent));
        }
        if (s.outlineLevel > 0 || heading) {
            x.writeEmptyElement(kW, QStringLiteral("outlineLvl"));
            // The model counts outline levels from 1, with 0 for none, and the file counts from 0:
            // level 1 is written as "0".
            x.writeAttribute(kW, QStringLiteral("val"), QString::number(heading ? 0 : s.outlineLevel - 1));
        }
        x.writeEndElement();
    }
    if (heading) {
        x.writeStartElement(kW, QStringLiteral("rPr"));
        x.writeEmptyElement(kW, QStringLiteral("rFonts"));
        for (const char *a : {"ascii", "hAnsi", "cs"}) x.writeAttribute(kW, QLatin1String(a), QStringLiteral("Arial"));
        writeOnOff(x, "b", 1);
        x.writeEmptyElement(kW, QStringLiteral("kern"));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("32"));
        // In half points: 16 points.
        x.writeEmptyElement(kW, QStringLiteral("sz"));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("32"));
        x.writeEndElement();
    } else if (!s.font.isEmpty() || s.size > 0 || s.bold >= 0 || s.italic >= 0 || s.hidden) {
        x.writeStartElement(kW, QStringLiteral("rPr"));
        if (!s.font.isEmpty()) {
            x.writeEmptyElement(kW, QStringLiteral("rFonts"));
            for (const char *a : {"ascii", "hAnsi", "cs"}) x.writeAttribute(kW, QLatin1String(a), s.font);
        }
        // Bold and italic of a style have the three states of writeOnOff, so a style can switch
        // off what the style it is based on switches on.
        writeOnOff(x, "b", s.bold);
        writeOnOff(x, "i", s.italic);
        if (s.hidden) writeOnOff(x, "vanish", 1);
        if (s.size > 0) {
            x.writeEmptyElement(kW, QStringLiteral("sz"));
            x.writeAttribute(kW, QStringLiteral("val"), pointsToHalf(s.size));
        }
        x.writeEndElement();
    }
    x.writeEndElement();   // style
}

QByteArray stylesXml(const WordDoc &doc) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    startPart(x, "styles");
    // The defaults apply where neither a style nor a run says otherwise: Times New Roman at 24
    // half points, which is 12 points. Normal can therefore be written without a font of its own.
    x.writeStartElement(kW, QStringLiteral("docDefaults"));
    x.writeStartElement(kW, QStringLiteral("rPrDefault"));
    x.writeStartElement(kW, QStringLiteral("rPr"));
    x.writeEmptyElement(kW, QStringLiteral("rFonts"));
    for (const char *a : {"ascii", "hAnsi", "cs"}) x.writeAttribute(kW, QLatin1String(a), QStringLiteral("Times New Roman"));
    x.writeEmptyElement(kW, QStringLiteral("sz"));
    x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("24"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEmptyElement(kW, QStringLiteral("pPrDefault"));
    x.writeEndElement();   // docDefaults
    for (const WordStyle &s : doc.styles) writeStyle(x, s, doc);
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// The line becomes one paragraph without a style. Tab characters in its runs move the text to the
// centred and the right-hand stop.
QByteArray headerFooterXml(const char *root, const QList<Run> &line, PartRefs &refs) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    startPart(x, root);
    Paragraph p;
    p.runs = line;
    writeParagraph(x, p, QString(), refs, true);
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Built once for the whole body, so the styles are not searched for each paragraph.
QHash<QString, QString> styleIds(const WordDoc &doc) {
    QHash<QString, QString> ids;
    for (const WordStyle &s : doc.styles) ids.insert(s.name, s.id);
    return ids;
}

void writeBody(XmlOut &x, const std::vector<Paragraph> &paragraphs, const QHash<QString, QString> &ids,
               PartRefs &refs) {
    // A style name without an id gives an empty string, and the paragraph is then written without
    // a style reference.
    for (const Paragraph &p : paragraphs) writeParagraph(x, p, ids.value(p.style), refs);
}

// ---- reading ---------------------------------------------------------------------

template <class A>
bool onOff(const A &a) {
    // An element without a value means on: a bare b element is bold, while "0", "false" and "off"
    // switch it off.
    const QString v = a.value(kW, QStringLiteral("val")).toString().toLower();
    return v.isEmpty() || (v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("off"));
}

// What a part's paragraphs resolve while they are read.
struct ReadContext {
    // Filled by readStyles, which must run before the paragraphs are read; an id that is not in it
    // resolves to defaultStyle.
    QHash<QString, QString> styleNames;          // id -> name
    QString defaultStyle = QStringLiteral("Normal");
    QHash<QString, Relationship> rels;           // of the part, by id
    QString partFolder;                          // "word/"
    ZipReader *zip = nullptr;
    // A pointer, so that copies of this context made for headers and footers go on counting in the
    // same total.
    qint64 *pictureBytes = nullptr;              // the pictures so far, at every place shown
    qint64 partBytes = 0;                        // the part's size, for the progress
};

// A target with a leading slash starts at the package's root, others in the folder of the part
// that names them: "../media/a.png" from "word/" gives "media/a.png". A ".." above the root is
// ignored.
QString resolve(const QString &folder, const QString &target) {
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    QStringList segs;
    for (const QString &seg : path.split(QLatin1Char('/'))) {
        if (seg == QLatin1String("..")) {
            if (!segs.isEmpty()) segs.removeLast();
        } else if (!seg.isEmpty() && seg != QLatin1String(".")) {
            segs << seg;
        }
    }
    return segs.join(QLatin1Char('/'));
}

template <class R>
bool refuseDtd(R &x, QString *why) {
    // Called on each token by the loops that read a part, so a declaration ends the reading before
    // the content behind it is used.
    if (x.tokenType() != R::DTD) return false;
    setWhy(why, QObject::tr("it holds a document type declaration, which is not accepted"));
    return true;
}

// A namespace read against a known one: the light reader hands out the known
// ones' own strings, so the same data is the same namespace.
bool isNamespace(QStringView ns, const QString &known) {
    // Equal addresses settle it without looking at the characters; strings from QXmlStreamReader
    // are compared in full.
    return ns.size() == known.size() && (ns.data() == known.constData() || ns == known);
}

// Text at the end of a paragraph's runs (collected in runs while it is read).
void addText(std::vector<Run> &runs, const QString &text, const RunFormat &f, const QString &link, const QString &field) {
    if (text.isEmpty()) return;
    if (!runs.empty()) {
        Run &last = runs.back();
        // Files often split a word over several runs: "Hel" and "lo" in the same format, link and
        // field become one run. A picture's run is not extended, so text behind it starts a new
        // one.
        if (last.picture.isEmpty() && last.format == f && last.link == link && last.field == field) {
            last.text += text;
            return;
        }
    }
    Run &r = runs.emplace_back();
    r.text = text;
    r.format = f;
    r.link = link;
    r.field = field;
}

template <class R>
RunFormat readRunProperties(R &x) {
    RunFormat f;
    while (x.readNextStartElement()) {
        const auto n = x.name();
        const auto a = x.attributes();
        if (n == QLatin1String("rFonts")) {
            // The font for plain Latin text is preferred; the one for other characters stands in
            // when it is missing.
            QStringView font = a.value(kW, QStringLiteral("ascii"));
            if (font.isEmpty()) font = a.value(kW, QStringLiteral("hAnsi"));
            // Runs name a few fonts thousands of times: the last one is shared, not copied.
            thread_local QString lastFont;
            if (font != lastFont) lastFont = font.toString();
            f.font = lastFont;
        } else if (n == QLatin1String("b")) {
            f.bold = onOff(a);
        } else if (n == QLatin1String("i")) {
            f.italic = onOff(a);
        } else if (n == QLatin1String("strike")) {
            f.strike = onOff(a);
        } else if (n == QLatin1String("vanish")) {
            f.hidden = onOff(a);
        } else if (n == QLatin1String("u")) {
            const QString v = a.value(kW, QStringLiteral("val")).toString();
            // Every kind of line counts as underlined, as does an element that names no kind.
            f.underline = v != QLatin1String("none");
        } else if (n == QLatin1String("sz")) {
            // Half points again: 21 gives 10.5. A missing or unreadable value gives 0, which the
            // writer treats as no size.
            f.size = a.value(kW, QStringLiteral("val")).toDouble() / 2;
        } else if (n == QLatin1String("color")) {
            const QString v = a.value(kW, QStringLiteral("val")).toString();
            // Six digits are needed; "auto" leaves the colour invalid, which means the run has
            // none of its own.
            if (v.size() == 6 && v != QLatin1String("auto")) f.colour = QColor(QLatin1Char('#') + v);
        }
        // Moves past the child's end, so the next call finds a sibling. The attributes have to be
        // read before this.
        x.skipCurrentElement();
    }
    return f;
}

// A distance in twips from an attribute of a paragraph's properties; -1 (the
// style's) when it is missing, negative or no whole number of twips.
template <class A>
int twipsAttribute(const A &a, const char *name) {
    bool ok = false;
    const int v = a.value(kW, QLatin1String(name)).toInt(&ok);
    return ok && v >= 0 ? v : -1;
}

// Judged by the first bytes and not by the file's name. An empty answer means a kind the model
// doesn't carry, and the picture is left out.
QString pictureKind(const QByteArray &bytes) {
    if (bytes.startsWith("\x89PNG")) return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8")) return QStringLiteral("jpeg");
    return QString();
}

// Every paragraph of a part, in order, tables' included; text boxes and
// fall-back copies of drawings are passed over.
template <class R>
bool readParagraphsWith(R &x, const ReadContext &cx, std::vector<Paragraph> &out, QString *why) {
    Paragraph p;
    // The runs of the paragraph being read, moved into it at its end in one
    // allocation: a paragraph's list of runs is not grown run by run.
    std::vector<Run> runs;
    auto endRuns = [&] {
        p.runs.reserve(qsizetype(runs.size()));
        for (Run &r : runs) p.runs.append(std::move(r));
        runs.clear();
    };
    // Paragraphs name a few styles thousands of times: the last id's name is reused.
    QString lastStyleId, lastStyleName;
    bool inParagraph = false;
    // Holds from a run's properties to the run's end, where it is reset; a run without properties
    // would otherwise take those of the run before it.
    RunFormat format;
    QString link, simpleField, complexCode, complexField;
    // A complex field comes as separate markers: begin, the code, separate, the result, end. These
    // states tell which stretch the reader is in, so the code is collected and not shown as text.
    enum { NoField, FieldCode, FieldResult } complex = NoField;
    double pictureW = 0, pictureH = 0;
    // What the part keeps is counted for the file, and a reader on a worker
    // thread tells how far it is and stops at a Cancel.
    ZipReader *const zip = cx.zip;
    ReadControl *const control = zip ? zip->control() : nullptr;
    // At least 1, as the progress is divided by it.
    const qint64 partBytes = std::max<qint64>(1, cx.partBytes);
    auto refused = [&] {
        setWhy(why, zip->errorString());
        return false;
    };
    unsigned tokens = 0;
    while (!x.atEnd()) {
        const auto token = x.readNext();
        if (refuseDtd(x, why)) return false;
        // Reported once in 4096 tokens and capped at 1000.
        if (control && (++tokens & 0xfff) == 0)
            control->permille.store(int(std::min<qint64>(1000, qint64(x.characterOffset()) * 1000 / partBytes)),
                                    std::memory_order_relaxed);
        if (token == QXmlStreamReader::EndElement) {
            if (!isNamespace(x.namespaceUri(), kW)) continue;
            const auto n = x.name();
            if (n == QLatin1String("p") && inParagraph) {
                endRuns();
                // A paragraph that names no style has the document's default one.
                if (p.style.isEmpty()) p.style = cx.defaultStyle;
                out.push_back(std::move(p));
                p = Paragraph();
                inParagraph = false;
            } else if (n == QLatin1String("hyperlink")) {
                link.clear();
            } else if (n == QLatin1String("fldSimple")) {
                simpleField.clear();
            } else if (n == QLatin1String("r")) {
                format = RunFormat();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        // A false answer means that a limit is passed or the reading was cancelled; the zip reader
        // holds the reason.
        if (zip && !zip->countElement()) return refused();
        const auto ns = x.namespaceUri();
        const auto n = x.name();
        // Such an element repeats a drawing in an older form. Reading both would bring its content
        // in twice.
        if (isNamespace(ns, kMc) && n == QLatin1String("Fallback")) {
            x.skipCurrentElement();
            continue;
        }
        // The size stands before the picture's reference in a drawing, so it is kept here until
        // the blip element below uses it.
        if (isNamespace(ns, kWp) && n == QLatin1String("extent")) {
            pictureW = x.attributes().value(QStringLiteral("cx")).toDouble() / EmuPerPixel;
            pictureH = x.attributes().value(QStringLiteral("cy")).toDouble() / EmuPerPixel;
            continue;
        }
        if (isNamespace(ns, kA) && n == QLatin1String("blip")) {
            const QString id = x.attributes().value(kR, QStringLiteral("embed")).toString();
            const Relationship rel = cx.rels.value(id);
            QByteArray bytes;
            // Counted before its bytes are unpacked, so a refusal costs no more reading.
            if (inParagraph && zip && !zip->countPicture()) return refused();
            // A picture stored outside the package is not fetched.
            if (inParagraph && cx.zip && !rel.external && !rel.target.isEmpty() &&
                cx.zip->read(resolve(cx.partFolder, rel.target), bytes)) {
                const QString kind = pictureKind(bytes);
                // The sum grows at each place a picture is shown, as each run gets the bytes: a 2
                // MB picture shown five times counts as 10 MB. Kinds that are left out are not
                // counted.
                if (!kind.isEmpty() && cx.pictureBytes &&
                    (*cx.pictureBytes += bytes.size()) > readLimits().pictureBytes) {
                    setWhy(why, QObject::tr("its pictures, counted at every place they are shown, come to more than %1, "
                                            "far more than any document holds")
                                    .arg(megabytes(readLimits().pictureBytes)));
                    return false;
                }
                if (!kind.isEmpty()) {
                    Run &r = runs.emplace_back();
                    r.format = format;
                    r.picture = bytes;
                    r.pictureKind = kind;
                    r.pictureWidth = pictureW;
                    r.pictureHeight = pictureH;
                }
            } else if (cx.zip && cx.zip->pastInflatedLimit()) {
                setWhy(why, cx.zip->errorString());
                return false;
            }
            continue;
        }
        if (!isNamespace(ns, kW)) continue;
        if (n == QLatin1String("p")) {
            if (zip && !zip->countParagraph()) return refused();
            p = Paragraph();
            runs.clear();
            inParagraph = true;
        } else if (n == QLatin1String("txbxContent") || n == QLatin1String("pict") || n == QLatin1String("object") ||
                   n == QLatin1String("delText")) {
            // A text box has paragraphs of its own; entering it would start a new paragraph and
            // lose the runs of the one around it. Deleted text is not part of the document as
            // shown.
            x.skipCurrentElement();
        } else if (n == QLatin1String("pPr")) {
            // The properties are consumed whole in this loop. Run properties can occur here too,
            // for the paragraph mark; they are skipped with the other children, so they don't
            // become the format of the first run.
            while (x.readNextStartElement()) {
                const auto c = x.name();
                if (c == QLatin1String("pStyle")) {
                    const auto a = x.attributes();
                    const QStringView id = a.value(kW, QStringLiteral("val"));
                    // The test for null makes the first lookup happen even for an empty id, which
                    // would compare equal to the empty start value.
                    if (lastStyleId.isNull() || id != lastStyleId) {
                        lastStyleId = id.toString();
                        lastStyleName = cx.styleNames.value(lastStyleId, cx.defaultStyle);
                    }
                    p.style = lastStyleName;
                } else if (c == QLatin1String("jc")) {
                    const QString v = x.attributes().value(kW, QStringLiteral("val")).toString();
                    // Values not named here count as left, which is a setting of its own and not
                    // the inherited alignment.
                    p.alignment = v == QLatin1String("center")                             ? AlignCentre
                                  : v == QLatin1String("right") || v == QLatin1String("end") ? AlignRight
                                  : v == QLatin1String("both")                               ? AlignJustify
                                                                                             : AlignLeft;
                } else if (c == QLatin1String("spacing")) {
                    const auto a = x.attributes();
                    p.spaceBefore = twipsAttribute(a, "before");
                    p.spaceAfter = twipsAttribute(a, "after");
                } else if (c == QLatin1String("ind")) {
                    const auto a = x.attributes();
                    p.leftIndent = twipsAttribute(a, "left");
                    // "start" is the other name for the left side; it is tried when "left" gives
                    // nothing usable.
                    if (p.leftIndent < 0) p.leftIndent = twipsAttribute(a, "start");
                }
                x.skipCurrentElement();
            }
            // Leaves the main loop for the error report behind it.
            if (x.hasError()) break;
        } else if (n == QLatin1String("rPr")) {
            format = readRunProperties(x);
        } else if (n == QLatin1String("hyperlink")) {
            const Relationship rel = cx.rels.value(x.attributes().value(kR, QStringLiteral("id")).toString());
            // Links to places inside the document and targets that are not accepted give no link;
            // the text inside them is read as usual.
            link = rel.external && linkAllowed(rel.target) ? rel.target : QString();
        } else if (n == QLatin1String("fldSimple")) {
            simpleField = x.attributes().value(kW, QStringLiteral("instr")).toString();
        } else if (n == QLatin1String("fldChar")) {
            const auto t = x.attributes().value(kW, QStringLiteral("fldCharType"));
            if (t == QLatin1String("begin")) {
                complex = FieldCode;
                complexCode.clear();
            } else if (t == QLatin1String("separate")) {
                complex = FieldResult;
                // The code is complete here. Text up to the end marker is the field's result, and
                // its runs carry the code, so writing them gives a simple field with the same
                // code.
                complexField = complexCode;
            } else if (t == QLatin1String("end")) {
                complex = NoField;
                complexField.clear();
            }
        } else if (n == QLatin1String("instrText")) {
            // Code may be split over several runs, so it is added up. Reading the text also
            // consumes the element's end.
            complexCode += x.readElementText();
        } else if (inParagraph && complex != FieldCode) {
            // Text between the begin and separate markers doesn't get here. A simple field's code
            // comes before that of a complex one around it.
            const QString field = !simpleField.isEmpty() ? simpleField : complexField;
            if (n == QLatin1String("t")) addText(runs, x.readElementText(), format, link, field);
            else if (n == QLatin1String("tab")) addText(runs, QStringLiteral("\t"), format, link, field);
            else if (n == QLatin1String("br") || n == QLatin1String("cr")) addText(runs, QStringLiteral("\n"), format, link, field);
        }
    }
    if (x.hasError()) {
        setWhy(why, QObject::tr("a part is damaged (%1)").arg(x.errorString()));
        return false;
    }
    return true;
}

// The light reader first; a part it does not take (or finds broken) is read
// again by QXmlStreamReader, which reads it or says what is wrong.
bool readParagraphs(const QByteArray &xml, const ReadContext &given, std::vector<Paragraph> &out, QString *why) {
    ReadContext cx = given;
    cx.partBytes = xml.size();
    // What the first attempt may change is noted here: the paragraphs, the bytes of pictures and
    // the zip reader's counts. All three are set back before the second attempt, or a large
    // document would count twice against its limits.
    const size_t before = out.size();
    const qint64 pictures = cx.pictureBytes ? *cx.pictureBytes : 0;
    const ZipReader::Counts counts = cx.zip ? cx.zip->counts() : ZipReader::Counts();
    {
        WordDocXml x(xml);
        // An error right after construction means that the light reader doesn't take the part; the
        // second reader then starts at once.
        if (!x.hasError()) {
            QString failure;
            // The reason goes to a local string, because a failure here is final only if the zip
            // reader itself refused.
            if (readParagraphsWith(x, cx, out, &failure)) return true;
            // A count past its limit, or a Cancel, holds for the other reader too.
            if (cx.zip && cx.zip->refused()) {
                out.resize(before);
                setWhy(why, failure);
                return false;
            }
        }
    }
    out.resize(before);
    if (cx.pictureBytes) *cx.pictureBytes = pictures;
    if (cx.zip) cx.zip->setCounts(counts);
    QXmlStreamReader x(xml);
    return readParagraphsWith(x, cx, out, why);
}

// Why the part what of the package could not be read: too large, or damaged.
QString partUnread(const ZipReader &z, const QString &what) {
    return (z.partTooLarge() ? QObject::tr("%1 is too large to be read (%2)") : QObject::tr("%1 is damaged (%2)")).arg(what, z.errorString());
}

bool readRelationships(ZipReader &z, const QString &part, QHash<QString, Relationship> &out, QString *why) {
    out.clear();
    // A part without relationships has no such file. That is no error, and the list stays empty.
    if (!z.contains(part)) return true;
    QByteArray bytes;
    if (!z.read(part, bytes)) {
        setWhy(why, z.errorString());
        return false;
    }
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
        x.readNext();
        if (refuseDtd(x, why)) return false;
        if (x.isStartElement() && !z.countElement()) {
            setWhy(why, z.errorString());
            return false;
        }
        if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            Relationship r{a.value(QStringLiteral("Id")).toString(), a.value(QStringLiteral("Type")).toString(),
                           a.value(QStringLiteral("Target")).toString(),
                           a.value(QStringLiteral("TargetMode")) == QLatin1String("External")};
            // If an id occurs twice, the later relationship replaces the earlier one.
            out.insert(r.id, r);
        }
    }
    if (x.hasError()) {
        setWhy(why, QObject::tr("a part is damaged (%1)").arg(x.errorString()));
        return false;
    }
    return true;
}

// The style table: names by id, and the default paragraph style.
bool readStyles(const QByteArray &xml, WordDoc &doc, ReadContext &cx, QString *why) {
    // Drops the two styles a new document starts with, so the table holds what the file defines.
    doc.styles.clear();
    QXmlStreamReader x(xml);
    WordStyle s;
    bool inStyle = false, isDefault = false, paragraphStyle = false;
    while (!x.atEnd()) {
        x.readNext();
        if (refuseDtd(x, why)) return false;
        // Every style is kept: their count is bounded with the file's elements.
        if (x.isStartElement() && cx.zip && !cx.zip->countElement()) {
            setWhy(why, cx.zip->errorString());
            return false;
        }
        if (x.isStartElement() && x.namespaceUri() == kW) {
            if (x.name() == QLatin1String("style")) {
                // A fresh style for each element; otherwise a style without a name would keep the
                // one before it.
                s = WordStyle();
                inStyle = true;
                s.id = x.attributes().value(kW, QStringLiteral("styleId")).toString();
                paragraphStyle = x.attributes().value(kW, QStringLiteral("type")) == QLatin1String("paragraph");
                const QString d = x.attributes().value(kW, QStringLiteral("default")).toString().toLower();
                isDefault = d == QLatin1String("1") || d == QLatin1String("true") || d == QLatin1String("on");
            } else if (inStyle && x.name() == QLatin1String("name")) {
                // Undoes the lower case that writeStyle gives heading names: "heading 1" becomes
                // "Heading 1", so code that looks a style up by that name finds it after reading
                // too.
                s.name = x.attributes().value(kW, QStringLiteral("val")).toString();
                // The word processor's own names of built-in styles, as its users see them.
                if (s.name == QLatin1String("normal")) s.name = QStringLiteral("Normal");
                else if (s.name.size() == 9 && s.name.startsWith(QLatin1String("heading ")) && s.name.at(8).isDigit())
                    s.name[0] = QLatin1Char('H');
            }
        } else if (x.isEndElement() && x.namespaceUri() == kW && x.name() == QLatin1String("style")) {
            inStyle = false;
            // A style without a name goes by its id, so paragraphs that use it still get a name.
            if (s.name.isEmpty()) s.name = s.id;
            // Ids of character and table styles are noted as well, but the document keeps
            // paragraph styles alone.
            cx.styleNames.insert(s.id, s.name);
            if (paragraphStyle && isDefault) cx.defaultStyle = s.name;
            if (paragraphStyle) doc.styles.push_back(s);
        }
    }
    if (x.hasError()) {
        setWhy(why, QObject::tr("the style table is damaged (%1)").arg(x.errorString()));
        return false;
    }
    return true;
}

} // namespace

QString rgbOfColourNumber(qint64 number) {
    // Red is the lowest byte: 255 gives "FF0000" and 0xFF0000 gives "0000FF".
    const int r = int(number & 0xff), g = int((number >> 8) & 0xff), b = int((number >> 16) & 0xff);
    return QColor(r, g, b).name().mid(1).toUpper();
}

Run textRun(const QString &text, const RunFormat &format) {
    Run r;
    r.text = text;
    r.format = format;
    return r;
}

// The code is the field's instruction; the result is the text shown in its place until a word
// processor works it out anew.
Run fieldRun(const QString &code, const QString &result) {
    Run r;
    r.field = code;
    r.text = result;
    return r;
}

QString Paragraph::text() const {
    QString t;
    for (const Run &r : runs) t += r.text;
    // The paragraph mark belongs to the text, so even an empty paragraph gives one character.
    return t + QLatin1Char('\r');
}

WordDoc::WordDoc() {
    // A document starts with one paragraph, because the append functions write to the last one and
    // would have nothing to write to in an empty list.
    paragraphs.emplace_back();
    paragraphs.back().style = QStringLiteral("Normal");
    WordStyle normal;
    normal.name = normal.id = QStringLiteral("Normal");
    normal.builtIn = true;
    styles.push_back(normal);
    WordStyle heading;
    heading.name = QStringLiteral("Heading 1");
    heading.id = QStringLiteral("Heading1");
    heading.builtIn = true;
    // A paragraph begun after a heading goes back to Normal; appendParagraphMark reads this.
    heading.basedOn = heading.next = QStringLiteral("Normal");
    styles.push_back(heading);
}

Paragraph &WordDoc::paragraph(int n) {
    // Paragraphs are numbered from 1: 1 is the first, count() the last, and 0 throws.
    if (n < 1 || n > count()) throw std::out_of_range("paragraph index out of range");
    return paragraphs[size_t(n - 1)];
}

// The cast is harmless, since the other overload changes nothing itself.
const Paragraph &WordDoc::paragraph(int n) const { return const_cast<WordDoc *>(this)->paragraph(n); }

void WordDoc::appendText(const QString &text, const RunFormat &format) {
    if (!text.isEmpty()) paragraphs.back().runs.append(textRun(text, format));
}

void WordDoc::appendParagraphMark() {
    Paragraph p;
    // The new paragraph takes the style that follows the ended one's.
    const WordStyle *s = style(paragraphs.back().style);
    // After "Heading 1" the new paragraph is "Normal". If the style is unknown or names no
    // successor, the style of the ended paragraph goes on.
    p.style = s && !s->next.isEmpty() ? s->next : paragraphs.back().style;
    paragraphs.push_back(std::move(p));
}

void WordDoc::setStyle(int n, const QString &style) { paragraph(n).style = style; }

void WordDoc::setStyle(int from, int to, const QString &style) {
    // With from greater than to nothing happens. A number past the end throws, and the paragraphs
    // before it have their new style by then.
    for (int n = from; n <= to; ++n) setStyle(n, style);
}

void WordDoc::appendRichText(const QString &rtf) {
    std::vector<Paragraph> ps = paragraphsOfRichText(rtf);
    if (ps.empty()) return;
    // A copy and not a reference, as the list may move in memory below.
    const QString style = paragraphs.back().style;
    Paragraph &last = paragraphs.back();
    // The first paragraph of the rich text continues the last one of the document: "A" and "B"
    // appended to "X" give "XA" and "B". Its alignment replaces the old one, even when it is the
    // inherited one.
    last.runs += ps.front().runs;
    last.alignment = ps.front().alignment;
    // From here on last must not be used: reserving can move the paragraphs.
    paragraphs.reserve(paragraphs.size() + ps.size());
    for (size_t i = 1; i < ps.size(); ++i) {
        ps[i].style = style;
        paragraphs.push_back(std::move(ps[i]));
    }
}

Paragraph &WordDoc::insertParagraphAt(int n) {
    // Takes the style of the paragraph that stood at this place and now follows. paragraph()
    // throws for a number out of range, so this cannot add one behind the last.
    const QString style = paragraph(n).style;
    Paragraph p;
    p.style = style;
    // The reference holds until paragraphs are next added or removed.
    return *paragraphs.insert(paragraphs.begin() + (n - 1), std::move(p));
}

// Names are compared with regard to case. The pointer goes stale once a style is added or deleted.
WordStyle *WordDoc::style(const QString &name) {
    for (WordStyle &s : styles)
        if (s.name == name) return &s;
    return nullptr;
}

const WordStyle *WordDoc::style(const QString &name) const { return const_cast<WordDoc *>(this)->style(name); }

bool WordDoc::deleteStyle(const QString &name) {
    const auto it = std::find_if(styles.begin(), styles.end(), [&](const WordStyle &s) { return s.name == name; });
    // Built-in styles stay. Paragraphs that use a deleted style keep its name, and are written
    // without a style reference.
    if (it == styles.end() || it->builtIn) return false;
    styles.erase(it);
    return true;
}

WordStyle &WordDoc::addStyle(const QString &name) {
    if (style(name)) throw std::invalid_argument("the style exists");
    WordStyle s;
    s.name = name;
    // An id of letters and digits only, unique in the document.
    QString id;
    for (const QChar c : name)
        if (c.isLetterOrNumber()) id.append(c);
    if (id.isEmpty()) id = QStringLiteral("Style");
    // "My Style" gets the id "MyStyle"; a later "My-Style" would get the same one and becomes
    // "MyStyle2".
    QString unique = id;
    for (int k = 2; std::any_of(styles.begin(), styles.end(), [&](const WordStyle &o) { return o.id == unique; }); ++k)
        unique = id + QString::number(k);
    s.id = unique;
    styles.push_back(s);
    return styles.back();
}

QString WordDoc::richText(int from, int to) const {
    // A wrong range gives an empty text here, where paragraph() would throw.
    if (from < 1 || to > count() || from > to) return QString();
    // The end is one past the last paragraph, formed from the last one because indexing with to
    // itself would leave the list when to is count().
    return richTextOfParagraphs(&paragraphs[size_t(from - 1)], &paragraphs[size_t(to - 1)] + 1);
}

bool WordDoc::toDocx(QByteArray &out, QString *why) const {
    // Filled by all three parts while they are written, so the package can be put together only
    // after the last of them.
    ZipParts media;
    int drawingId = 0;
    PartRefs body;
    body.media = &media;
    body.drawingId = &drawingId;
    // These ids end in words, those handed out later in numbers, so the two kinds cannot collide.
    body.rels = {{QStringLiteral("rIdStyles"), kRelType + QStringLiteral("styles"), QStringLiteral("styles.xml"), false},
                 {QStringLiteral("rIdHeader"), kRelType + QStringLiteral("header"), QStringLiteral("header1.xml"), false},
                 {QStringLiteral("rIdFooter"), kRelType + QStringLiteral("footer"), QStringLiteral("footer1.xml"), false}};
    QByteArray document;
    // Room for the whole part at once: grown as it is written, a large body
    // would be copied over and over. A run's markup is about 150 bytes besides
    // its text; a little room to spare costs nothing (its pages are never
    // touched), and a body past the estimate still grows.
    qsizetype room = 64 * 1024;
    for (const Paragraph &p : paragraphs) {
        room += 128;
        // A paragraph with one run of 50 characters and no field asks for 128 + 192 + 100 = 420
        // bytes.
        for (const Run &r : p.runs) room += 192 + 2 * (r.text.size() + r.field.size());
    }
    document.reserve(room);
    {
        XmlOut x(document);
        x.startBody("document");
        x.writeStartElement(kW, QStringLiteral("body"));
        // Also fills body.rels and media, which the package needs further down.
        writeBody(x, paragraphs, styleIds(*this), body);
        // Letter paper, one-inch margins, header and footer half an inch from the edge.
        WordPage page;
        page.headerId = QStringLiteral("rIdHeader");
        page.footerId = QStringLiteral("rIdFooter");
        writeSection(x, page);
        x.writeEndElement();   // body
        x.writeEndElement();   // document
        x.finish();
    }
    PartRefs head, foot;
    head.media = foot.media = &media;
    head.drawingId = foot.drawingId = &drawingId;
    head.prefix = QStringLiteral("rIdH");
    foot.prefix = QStringLiteral("rIdF");
    // The header and footer are written even when they are empty, because the body's relationships
    // and its section name them. Building them fills head.rels and foot.rels, so these can be
    // looked at only after this statement.
    QList<WordPart> parts{{QStringLiteral("word/styles.xml"), stylesXml(*this), QStringLiteral("styles+xml")},
                          {QStringLiteral("word/header1.xml"), headerFooterXml("hdr", header, head), QStringLiteral("header+xml")},
                          {QStringLiteral("word/footer1.xml"), headerFooterXml("ftr", footer, foot), QStringLiteral("footer+xml")}};
    // Needed only when the part shows a picture or a link.
    if (!head.rels.isEmpty()) parts.append({QStringLiteral("word/_rels/header1.xml.rels"), relationshipsXml(head.rels), QString()});
    if (!foot.rels.isEmpty()) parts.append({QStringLiteral("word/_rels/footer1.xml.rels"), relationshipsXml(foot.rels), QString()});
    return zipWordPackage(document, body.rels, parts, media, out, why);
}

bool WordDoc::write(const QString &path, QString *why, int *systemError) const {
    // Reset first: if the package cannot be built, the value stays 0, as the file system had no
    // part in the failure.
    if (systemError) *systemError = 0;
    QByteArray bytes;
    // The package is complete in memory before the file is touched, so a failure to build it
    // leaves an existing file as it was.
    return toDocx(bytes, why) && writeWholeFile(path, bytes, why, systemError);
}

bool WordDoc::read(const QString &path, WordDoc &out, QString *why, ReadControl *control) {
    ZipReader z(path);
    if (!z.isOpen()) {
        setWhy(why, QObject::tr("it is no .docx document (%1)").arg(z.errorString()));
        return false;
    }
    z.setControl(control);
    QHash<QString, Relationship> rels;
    if (!readRelationships(z, QStringLiteral("_rels/.rels"), rels, why)) return false;
    QString main;
    // The main part is found by the last segment of the relationship's type, not by its file name.
    for (const Relationship &r : std::as_const(rels))
        if (r.type.endsWith(QLatin1String("/officeDocument"))) main = resolve(QString(), r.target);
    // The usual name, tried when the package doesn't say which part is the main one.
    if (main.isEmpty()) main = QStringLiteral("word/document.xml");
    if (!z.contains(main)) {
        setWhy(why, QObject::tr("it is no .docx document: it has no document part"));
        return false;
    }
    ReadContext cx;
    cx.zip = &z;
    qint64 pictureBytes = 0;
    cx.pictureBytes = &pictureBytes;
    // Targets are relative to the folder of the part that names them: "word/document.xml" gives
    // "word/", and its relationships are in "word/_rels/document.xml.rels".
    cx.partFolder = main.contains(QLatin1Char('/')) ? main.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') : QString();
    const QString relsPart = cx.partFolder + QStringLiteral("_rels/") + main.section(QLatin1Char('/'), -1) + QStringLiteral(".rels");
    if (!readRelationships(z, relsPart, cx.rels, why)) return false;
    WordDoc doc;
    QString headerPart, footerPart;
    // The hash hands out its entries in no fixed order. Taking the header and footer with the
    // smallest part names makes the choice the same at each reading. The style table is read in
    // this loop, before the body needs its names.
    for (const Relationship &r : std::as_const(cx.rels)) {
        if (r.external) continue;
        const QString part = resolve(cx.partFolder, r.target);
        if (r.type.endsWith(QLatin1String("/styles"))) {
            QByteArray bytes;
            if (!z.read(part, bytes)) {
                setWhy(why, partUnread(z, QObject::tr("the style table")));
                return false;
            }
            if (!readStyles(bytes, doc, cx, why)) return false;
        } else if (r.type.endsWith(QLatin1String("/header")) && (headerPart.isEmpty() || part < headerPart)) {
            headerPart = part;
        } else if (r.type.endsWith(QLatin1String("/footer")) && (footerPart.isEmpty() || part < footerPart)) {
            footerPart = part;
        }
    }
    QByteArray bytes;
    // The body grows with the model: a large hierarchy with its documents and
    // notes passes the cap of the other parts, and must still read back.
    if (!z.read(main, bytes, MaxDocumentBodyBytes)) {
        setWhy(why, partUnread(z, QObject::tr("the document part")));
        return false;
    }
    // Removes the paragraph a new document starts with, or the text read would begin with an empty
    // one.
    doc.paragraphs.clear();
    if (!readParagraphs(bytes, cx, doc.paragraphs, why)) return false;
    // Keeps the rule that a document has at least one paragraph.
    if (doc.paragraphs.empty()) {
        doc.paragraphs.emplace_back();
        doc.paragraphs.back().style = cx.defaultStyle;
    }
    for (const auto &[part, line] : {std::pair{headerPart, &doc.header}, std::pair{footerPart, &doc.footer}}) {
        if (part.isEmpty()) continue;
        // The copy keeps the style names and the shared picture total. Folder and relationships
        // are replaced, because the same id can mean something else in another part.
        ReadContext hx = cx;
        hx.partFolder = part.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
        if (!readRelationships(z, hx.partFolder + QStringLiteral("_rels/") + part.section(QLatin1Char('/'), -1) +
                                      QStringLiteral(".rels"),
                               hx.rels, why))
            return false;
        QByteArray hb;
        std::vector<Paragraph> ps;
        if (!z.read(part, hb)) {
            setWhy(why, partUnread(z, QObject::tr("a part")));
            return false;
        }
        if (!readParagraphs(hb, hx, ps, why)) return false;
        // The model holds a header as one line of runs: paragraphs are joined without a break, and
        // their styles and alignments are dropped.
        for (const Paragraph &p : ps) *line += p.runs;
    }
    // The caller's document is replaced only here, so a failed reading leaves it unchanged.
    out = std::move(doc);
    return true;
}

// ---- rich text ---------------------------------------------------------------------

namespace {

// The paragraphs of a rich text read into a document: for texts with
// pictures or groups only a document carries.
std::vector<Paragraph> paragraphsOfDocument(const QString &rtf) {
    std::vector<Paragraph> out;
    QTextDocument d;
    // The paragraphs are then taken block by block and their runs fragment by fragment.
    RichText::read(d, rtf);
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        Paragraph p;
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // An alignment counts only if the block sets one. Left comes out as inherited, the same as
        // in paragraphsOfBlocks.
        if (b.blockFormat().hasProperty(QTextFormat::BlockAlignment)) {
            p.alignment = (a & Qt::AlignHCenter)  ? AlignCentre
                          : (a & Qt::AlignRight)  ? AlignRight
                          : (a & Qt::AlignJustify) ? AlignJustify
                                                   : AlignInherit;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            RunFormat rf;
            rf.font = cf.property(QTextFormat::FontFamilies).toStringList().value(0);
            rf.size = cf.fontPointSize();
            // Weights above Medium count as bold, so a semi-bold text becomes fully bold.
            rf.bold = cf.fontWeight() > QFont::Medium;
            rf.italic = cf.fontItalic();
            rf.underline = cf.fontUnderline();
            rf.strike = cf.fontStrikeOut();
            if (cf.hasProperty(QTextFormat::ForegroundBrush)) rf.colour = cf.foreground().color();
            if (cf.isImageFormat()) {
                const QTextImageFormat img = cf.toImageFormat();
                const QByteArray bytes = img.property(RichText::PictureBytesProperty).toByteArray();
                const QString kind = img.stringProperty(RichText::PictureKindProperty);
                if (bytes.isEmpty() || (kind != QLatin1String("png") && kind != QLatin1String("jpeg"))) continue;
                // Equal pictures side by side form one fragment with a character for each, so the
                // fragment's length is the number of pictures.
                for (int k = 0; k < f.length(); ++k) {
                    Run r;
                    r.format = rf;
                    r.picture = bytes;
                    r.pictureKind = kind;
                    r.pictureWidth = img.width();
                    r.pictureHeight = img.height();
                    p.runs.append(std::move(r));
                }
                continue;
            }
            if (cf.objectType() != QTextFormat::NoObject) continue;   // a placeholder has no place in the document
            Run r;
            // Line breaks inside a block arrive as line separators and become '\n' here.
            r.text = cleanText(f.text());
            if (r.text.isEmpty()) continue;
            r.format = rf;
            if (cf.isAnchor() && linkAllowed(cf.anchorHref())) r.link = cf.anchorHref();
            p.runs.append(std::move(r));
        }
        out.push_back(std::move(p));
    }
    return out;
}

// The same paragraphs from the blocks the rich-text layer reads without a
// document: each fragment a run in the format the document would report.
std::vector<Paragraph> paragraphsOfBlocks(const std::vector<RichText::Block> &blocks) {
    std::vector<Paragraph> out;
    out.reserve(blocks.size());
    for (const RichText::Block &b : blocks) {
        Paragraph &p = out.emplace_back();
        // The block's codes are 1 for centred, 2 for right and 3 for justified.
        // richTextOfParagraphs uses the same ones in the other direction, so the two must change
        // together.
        p.alignment = b.align == 1 ? AlignCentre : b.align == 2 ? AlignRight : b.align == 3 ? AlignJustify : AlignInherit;
        p.runs.reserve(qsizetype(b.spans.size()));
        for (const RichText::Span &s : b.spans) {
            Run r;
            r.text = cleanText(s.text);
            if (r.text.isEmpty()) continue;
            r.format.font = s.family;
            r.format.size = s.points;
            r.format.bold = s.bold;
            r.format.italic = s.italic;
            r.format.underline = s.underline;
            r.format.strike = s.strike;
            r.format.colour = s.colour;
            if (!s.link.isEmpty() && linkAllowed(s.link)) r.link = s.link;
            p.runs.append(std::move(r));
        }
    }
    return out;
}

// The rich text of paragraphs built into a document: for pictures.
QString richTextOfDocument(const Paragraph *first, const Paragraph *last) {
    QTextDocument d;
    QTextCursor c(&d);
    bool firstBlock = true;
    for (const Paragraph *p = first; p != last; ++p) {
        QTextBlockFormat bf;
        switch (p->alignment) {
        case AlignCentre: bf.setAlignment(Qt::AlignHCenter); break;
        case AlignRight: bf.setAlignment(Qt::AlignRight); break;
        case AlignJustify: bf.setAlignment(Qt::AlignJustify); break;
        default: break;
        }
        // A new QTextDocument has one empty block already. The first paragraph takes it over;
        // inserting a block for it would leave an empty paragraph at the top.
        if (firstBlock) c.setBlockFormat(bf);
        else c.insertBlock(bf);
        firstBlock = false;
        for (const Run &r : p->runs) {
            QTextCharFormat cf;
            if (!r.format.font.isEmpty()) cf.setFontFamilies(QStringList{r.format.font});
            if (r.format.size > 0) cf.setFontPointSize(r.format.size);
            cf.setFontWeight(r.format.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(r.format.italic);
            cf.setFontUnderline(r.format.underline);
            cf.setFontStrikeOut(r.format.strike);
            if (r.format.colour.isValid()) cf.setForeground(r.format.colour);
            if (!r.picture.isEmpty()) {
                QTextImageFormat img;
                // Brings in the run's character format, which would otherwise be lost on the
                // picture.
                img.merge(cf);
                // Named by a hash of its bytes, so equal pictures share a name. The bytes
                // themselves travel in the property set below.
                img.setName(QStringLiteral("qvpict:") +
                            QString::fromLatin1(QCryptographicHash::hash(r.picture, QCryptographicHash::Md5).toHex()));
                if (r.pictureWidth > 0) img.setWidth(r.pictureWidth);
                if (r.pictureHeight > 0) img.setHeight(r.pictureHeight);
                img.setProperty(RichText::PictureBytesProperty, r.picture);
                img.setProperty(RichText::PictureKindProperty, r.pictureKind);
                c.insertImage(img);
                continue;
            }
            if (!r.link.isEmpty()) {
                cf.setAnchor(true);
                cf.setAnchorHref(r.link);
            }
            QString t = r.text;
            // insertText starts a new block at '\n'; the line separator keeps the break inside the
            // paragraph.
            t.replace(QLatin1Char('\n'), QChar::LineSeparator);
            c.insertText(t, cf);
        }
    }
    return RichText::generate(d);
}

} // namespace

std::vector<Paragraph> paragraphsOfRichText(const QString &rtf) {
    std::vector<Paragraph> out;
    if (rtf.isEmpty()) return out;
    std::vector<RichText::Block> blocks;
    // The blocks are the short way. If the text holds something they cannot express, it is read
    // again through a document.
    out = RichText::readBlocks(rtf, blocks) ? paragraphsOfBlocks(blocks) : paragraphsOfDocument(rtf);
    // The end mark of the rich text's last paragraph is the document's own.
    if (out.size() > 1 && out.back().runs.isEmpty()) out.pop_back();
    // A text of a single empty paragraph counts as no text, so appendRichText leaves the document
    // as it is.
    if (out.size() == 1 && out.front().runs.isEmpty()) out.clear();
    return out;
}

QString richTextOfParagraphs(const Paragraph *first, const Paragraph *last) {
    std::vector<RichText::Block> blocks;
    blocks.reserve(size_t(last - first));
    for (const Paragraph *p = first; p != last; ++p) {
        RichText::Block &b = blocks.emplace_back();
        b.align = p->alignment == AlignCentre ? 1 : p->alignment == AlignRight ? 2 : p->alignment == AlignJustify ? 3 : -1;
        b.spans.reserve(size_t(p->runs.size()));
        for (const Run &r : p->runs) {
            // Blocks hold no pictures: the first one found drops the work so far, and the whole
            // range is built again through a document.
            if (!r.picture.isEmpty()) return richTextOfDocument(first, last);
            RichText::Span &s = b.spans.emplace_back();
            s.text = r.text;
            // The counterpart of cleanText, which turns separators into '\n' on the way in.
            s.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            s.family = r.format.font;
            s.points = r.format.size > 0 ? r.format.size : 0;
            s.bold = r.format.bold;
            s.italic = r.format.italic;
            s.underline = r.format.underline;
            s.strike = r.format.strike;
            s.colour = r.format.colour;
            s.link = r.link;
        }
    }
    QString out;
    // The document way also serves as the fall-back when the blocks cannot be written.
    return RichText::writeBlocks(blocks, out) ? out : richTextOfDocument(first, last);
}

QByteArray bodyXml(const std::vector<Paragraph> &paragraphs) {
    QByteArray out;
    XmlOut x(out);
    x.startBody("document");
    x.writeStartElement(kW, QStringLiteral("body"));
    // Without a media list, pictures leave their markup but not their bytes, and the relationships
    // are dropped with this object. The empty style table leaves out style names, so the result
    // carries text, formats and fields.
    PartRefs refs;
    writeBody(x, paragraphs, {}, refs);
    x.finish();
    return out;
}

bool paragraphsOfBodyXml(const QByteArray &xml, std::vector<Paragraph> &out, QString *why) {
    out.clear();
    // The empty context has no package behind it: pictures and link targets are not resolved, no
    // limits or progress apply, and each paragraph gets the style "Normal". After a failure, out
    // may hold the paragraphs read up to that point.
    return readParagraphs(xml, ReadContext(), out, why);
}

} // namespace Office
