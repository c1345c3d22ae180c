// The writer: a QTextDocument (or a selection of one) as RTF. Every run
// carries its whole format after \plain, so a text written and read again is
// written the same way: the output is a fixed point.
#include "platform/richtext/CodePages.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextPrivate.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <cmath>

namespace RichText {

namespace {

void appendEscaped(QString &out, QStringView text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '{': out += QLatin1String("\\{"); continue;
        case '}': out += QLatin1String("\\}"); continue;
        // The space ends the control word and is taken away again by the reader; without it a
        // following letter would become part of the word.
        case '\t': out += QLatin1String("\\tab "); continue;
        case QChar::LineSeparator: out += QLatin1String("\\line "); continue;
        case QChar::Nbsp: out += QLatin1String("\\~"); continue;
        // The mark of a picture or placeholder is no text. Writer::run() writes those objects from
        // their formats.
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        // Other control characters, line breaks among them, are left out; the tab was dealt with
        // above.
        if (u < 0x20) continue;
        if (u < 0x7F) {
            out += ch;
            continue;
        }
        const int b = CodePages::toCp1252(u);
        if (b >= 0) {
            static const char hex[] = "0123456789abcdef";
            out += QLatin1String("\\'");
            out += QLatin1Char(hex[(b >> 4) & 15]);
            out += QLatin1Char(hex[b & 15]);
        } else {
            out += QLatin1String("\\u");
            out += QString::number(int(qint16(u)));
            out += QLatin1Char('?');
        }
    }
}

// Only the first family is used, since a run names one font.
QString familyOf(const QTextCharFormat &f, const QString &fallback) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return fallback;
}

// The font and colour tables as a text's runs fill them, each entry once in
// order of first use.
struct Tables {
    std::vector<QString> fonts;
    std::vector<QColor> colors;

    // The position in the list is the number written after \f, so entries are never moved or
    // removed once a run has used them.
    int fontIndex(const QString &family) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == family) return int(i);
        fonts.push_back(family);
        return int(fonts.size()) - 1;
    }
    int colorIndex(const QColor &c) {
        // Compared and kept without transparency, which the colour table can't express.
        const QRgb rgb = c.rgb();
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i].rgb() == rgb) return int(i) + 1;
        colors.push_back(QColor(rgb));
        return int(colors.size());
    }

    // A run's whole format after \plain; colour null: automatic.
    QString prefix(const QString &family, double points, bool bold, bool italic, bool underline, bool strike,
                   const QColor *colour) {
        QString p = QLatin1String("\\plain\\f");
        p += QString::number(fontIndex(family));
        // Sizes go out in half points, rounded: 10.5 pt is \fs21.
        p += QLatin1String("\\fs") + QString::number(int(std::lround(points * 2)));
        if (bold) p += QLatin1String("\\b");
        if (italic) p += QLatin1String("\\i");
        if (underline) p += QLatin1String("\\ul");
        if (strike) p += QLatin1String("\\strike");
        // Looking up font and colour may add to the tables, so each prefix has to be made before
        // assemble() writes them.
        if (colour) p += QLatin1String("\\cf") + QString::number(colorIndex(*colour));
        p += QLatin1Char(' ');
        return p;
    }

    // The whole text: the tables, the kept header groups, then the body.
    QString assemble(const QStringList &headerGroups, const QString &body) const {
        // Call this last, when the body is finished and the tables are complete, although they
        // stand before the body in the text.
        QString out;
        out.reserve(body.size() + 512);
        out += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
        for (int i = 0; i < int(fonts.size()); ++i) {
            out += QLatin1String("{\\f") + QString::number(i) + QLatin1String("\\fnil\\fcharset0 ");
            appendEscaped(out, fonts[size_t(i)]);
            out += QLatin1String(";}");
        }
        out += QLatin1String("}\n{\\colortbl ;");
        for (const QColor &c : colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QLatin1String("}\n");
        for (const QString &g : headerGroups) {
            out += g;
            out += QLatin1Char('\n');
        }
        out += QLatin1String("\\uc1\n");
        out += body;
        out += QLatin1Char('}');
        return out;
    }
};

// A hyperlink is a field: its target in the instruction, the text shown as
// its result. Closes the field of the link open (if any) and opens one for
// target (none when it is empty); open becomes target.
void linkField(QString &out, QString &open, const QString &target) {
    if (target == open) return;
    // Two braces: one closes the result, the other the field itself.
    if (!open.isEmpty()) out += QLatin1String("}}");
    open = target;
    if (target.isEmpty()) return;
    QString quoted = target;
    // A quote inside the target would end it early, since hyperlinkTarget() reads up to the next
    // quote.
    quoted.replace(QLatin1Char('"'), QLatin1String("%22"));
    out += QLatin1String("{\\field{\\*\\fldinst HYPERLINK \"");
    appendEscaped(out, quoted);
    out += QLatin1String("\"}{\\fldrslt ");
}

// The words of a paragraph's alignment; none for left or none set.
void appendAlignment(QString &out, Qt::Alignment a) {
    if (a & Qt::AlignJustify) out += QLatin1String("\\qj");
    else if (a & Qt::AlignHCenter) out += QLatin1String("\\qc");
    else if (a & Qt::AlignRight) out += QLatin1String("\\qr");
}

// Goes through a document block by block and fragment by fragment and gathers the body, while the
// tables fill as a side effect. Text runs go into link fields; pictures and placeholders are
// written between them. One object serves one document, as its tables and the open link belong to
// that output.
class Writer {
public:
    // resources is a second document to look for images in, or null. A selection is written from a
    // temporary document whose images are still held by the source.
    Writer(const QTextDocument &doc, const QTextDocument *resources) : doc(doc), resources(resources) {
        defaultFamily = doc.defaultFont().family();
        // A font whose size is set in pixels reports no positive point size; 12 pt takes its
        // place.
        defaultSize = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
    }

    QString run() {
        QString body;
        body.reserve(doc.characterCount() * 2 + 256);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // Sets the paragraph's properties back to their defaults, so that paragraph() has to
            // write only what differs from them.
            body += QLatin1String("\\pard");
            paragraph(body, b.blockFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                const QTextCharFormat f = frag.charFormat();
                if (f.isImageFormat()) {
                    // An open field is closed first, because the groups of pictures and
                    // placeholders are written outside link fields.
                    link(body, QString());
                    for (int k = 0; k < frag.length(); ++k) picture(body, f.toImageFormat());
                } else if (f.objectType() == PlaceholderObject) {
                    link(body, QString());
                    // Equal neighbouring objects are merged into one fragment of several
                    // characters, and each character stands for one object.
                    for (int k = 0; k < frag.length(); ++k) {
                        body += f.stringProperty(VerbatimProperty);
                        body += f.stringProperty(TrailerProperty);
                    }
                } else {
                    link(body, f.isAnchor() ? f.anchorHref() : QString());
                    runFormat(body, f);
                    appendEscaped(body, frag.text());
                }
            }
            // A field must not run on over the \par; a link across two paragraphs becomes two
            // fields.
            link(body, QString());
            // The last block gets its \par too. On reading, DocSink::end() drops the block that
            // this one opens, so the number of paragraphs stays the same.
            body += QLatin1String("\\par\n");
        }
        return tables.assemble(Private::headerGroups(doc), body);
    }

private:
    const QTextDocument &doc;
    const QTextDocument *resources;
    QString defaultFamily;
    double defaultSize;
    Tables tables;
    QTextCharFormat lastFormat;
    QString lastPrefix;
    bool haveLast = false;

    // The inverse of the reader's division by 15: 24 pixels are 360 twips. Rounding brings a
    // length such as 100 / 15.0 back to exactly 100.
    static int twips(double pixels) { return int(std::lround(pixels * 15.0)); }

    // The runs of a hyperlink go into its field (linkField); the formatting
    // inside a field ends with it.
    QString openLink;
    // Forgets the last prefix, so the next run builds its own in the new group.
    void link(QString &out, const QString &target) {
        if (target == openLink) return;
        linkField(out, openLink, target);
        haveLast = false;
    }

    void paragraph(QString &out, const QTextBlockFormat &bf) {
        appendAlignment(out, bf.alignment());
        const int li = twips(bf.leftMargin()), fi = twips(bf.textIndent()), sb = twips(bf.topMargin()),
                  sa = twips(bf.bottomMargin());
        if (li) out += QLatin1String("\\li") + QString::number(li);
        if (fi) out += QLatin1String("\\fi") + QString::number(fi);
        if (sb) out += QLatin1String("\\sb") + QString::number(sb);
        if (sa) out += QLatin1String("\\sa") + QString::number(sa);
        // A paragraph that begins with text needs a delimiter after the last word.
        out += QLatin1Char(' ');
    }

    void runFormat(QString &out, const QTextCharFormat &f) {
        // Saves only the building of the prefix. It is written again all the same, since every run
        // carries its whole format.
        if (haveLast && f == lastFormat) {
            out += lastPrefix;
            return;
        }
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
        QColor colour;
        // Without a foreground no \cf is written, and the text keeps the automatic colour rather
        // than a fixed black.
        const bool coloured = f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush;
        if (coloured) colour = f.foreground().color();
        // RTF knows only bold or not, so weights from DemiBold up count as bold.
        const QString p = tables.prefix(familyOf(f, defaultFamily), size, f.fontWeight() >= QFont::DemiBold,
                                        f.fontItalic(), f.fontUnderline(), f.fontStrikeOut(), coloured ? &colour : nullptr);
        lastFormat = f;
        lastPrefix = p;
        haveLast = true;
        out += p;
    }

    // An image resource may be a QImage, a QPixmap or the bytes of a file, and each form is tried.
    // The written document comes before resources; a null image means that neither has it.
    QImage imageOf(const QString &name) const {
        for (const QTextDocument *d : {&doc, resources}) {
            if (!d) continue;
            const QVariant v = d->resource(QTextDocument::ImageResource, QUrl(name));
            if (v.canConvert<QImage>() && !v.value<QImage>().isNull()) return v.value<QImage>();
            if (v.canConvert<QPixmap>() && !v.value<QPixmap>().isNull()) return v.value<QPixmap>().toImage();
            if (v.typeId() == QMetaType::QByteArray) {
                QImage img;
                if (img.loadFromData(v.toByteArray())) return img;
            }
        }
        return QImage();
    }

    void picture(QString &out, const QTextImageFormat &f) {
        QByteArray bytes = f.property(PictureBytesProperty).toByteArray();
        QString kind = f.stringProperty(PictureKindProperty);
        QSize size;
        // Without kept PNG or JPEG bytes, as for an image put in by other means than read(), the
        // image is encoded as PNG here.
        if (bytes.isEmpty() || (kind != QLatin1String("png") && kind != QLatin1String("jpeg"))) {
            const QImage img = imageOf(f.name());
            if (img.isNull()) return;   // nothing that could be written
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            kind = QStringLiteral("png");
            size = img.size();
        } else {
            QBuffer buf(&bytes);
            buf.open(QIODevice::ReadOnly);
            // Takes the size from the bytes without decoding the whole picture.
            size = QImageReader(&buf, kind == QLatin1String("png") ? "PNG" : "JPEG").size();
        }
        // The shown size goes before the picture's own. Any scaling is already in it, so no scale
        // words are written and the reader gets the same size back.
        const double w = f.width() > 0 ? f.width() : size.width();
        const double h = f.height() > 0 ? f.height() : size.height();
        out += QLatin1String("{\\pict\\") + kind + QLatin1String("blip");
        if (size.isValid()) out += QStringLiteral("\\picw%1\\pich%2").arg(size.width()).arg(size.height());
        out += QStringLiteral("\\picwgoal%1\\pichgoal%2\n").arg(twips(w)).arg(twips(h));
        const QByteArray hex = bytes.toHex();
        // Lines of 128 digits, that is 64 bytes each; the reader passes over the line breaks
        // between digits.
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            out += QLatin1String(hex.mid(i, 128));
            out += QLatin1Char('\n');
        }
        out += QLatin1Char('}');
        out += f.stringProperty(TrailerProperty);
    }
};

} // namespace

QString generate(const QTextDocument &doc) { return Writer(doc, nullptr).run(); }

// Writes blocks as generate() writes a document, with the same tables and helpers. False, with out
// untouched, if a span holds a character that would break its block.
bool writeBlocks(const std::vector<Block> &blocks, QString &out) {
    // The default font of a new document.
    const QFont font;
    const QString defaultFamily = font.family();
    const double defaultSize = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    Tables tables;
    QString body;
    qsizetype chars = 0;
    for (const Block &b : blocks)
        for (const Span &s : b.spans) chars += s.text.size();
    body.reserve(chars * 2 + 64 * qsizetype(blocks.size()) + 256);
    // A document has one block even when it is empty.
    static const std::vector<Block> one(1);
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // A text has a few formats in turn: each prefix is made once.
    std::vector<std::pair<const Span *, QString>> prefixes;
    // The list points at spans of the caller's blocks, which don't change during the call. The
    // returned reference holds only until the next new prefix, so it is used at once.
    auto prefixOf = [&](const Span &s) -> const QString & {
        for (const auto &[of, prefix] : prefixes)
            if (of->sameFormat(s)) return prefix;
        prefixes.emplace_back(&s, tables.prefix(s.family.isEmpty() ? defaultFamily : s.family,
                                                s.points > 0 ? s.points : defaultSize, s.bold, s.italic, s.underline,
                                                s.strike, s.colour.isValid() ? &s.colour : nullptr));
        return prefixes.back().second;
    };
    for (const Block &b : blocks.empty() ? one : blocks) {
        body += QLatin1String("\\pard");
        // A negative value means no alignment was set, and none is written.
        if (b.align >= 0) appendAlignment(body, aligns[std::clamp(b.align, 0, 3)]);
        body += QLatin1Char(' ');
        // Spans in equal formats one after another are one fragment: one prefix.
        const Span *open = nullptr;
        QString openLink;
        for (const Span &s : b.spans) {
            if (s.text.isEmpty()) continue;   // inserts nothing
            for (const QChar c : s.text) {
                const char16_t u = c.unicode();
                if (u == '\r' || u == '\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1) return false;
            }
            if (s.link != openLink) {
                linkField(body, openLink, s.link);
                open = nullptr;   // the formatting inside a field ends with it
            }
            if (!open || !open->sameFormat(s)) {
                body += prefixOf(s);
                open = &s;
            }
            appendEscaped(body, s.text);
        }
        // Closes a link at the end of its block, so no field spans a \par.
        linkField(body, openLink, QString());
        body += QLatin1String("\\par\n");
    }
    out = tables.assemble(QStringList(), body);
    return true;
}

QString selectionRtf(const QTextCursor &cursor) {
    QTextDocument tmp;
    // Runs without a font or size of their own are written in the default font, so the temporary
    // document needs that of the source.
    if (const QTextDocument *src = cursor.document()) tmp.setDefaultFont(src->defaultFont());
    QTextCursor(&tmp).insertFragment(cursor.selection());
    // The temporary document has no keeper, so the header groups of the source are not written.
    // The source itself is passed along for its images.
    return Writer(tmp, cursor.document()).run();
}

} // namespace RichText
