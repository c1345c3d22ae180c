// The reader: RTF into a QTextDocument, the plain text without a document,
// and the memory of the text a document was read from.
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextPrivate.h"
#include "platform/richtext/RtfParser.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace RichText {

namespace Rtf {

// Expects i on the backslash and s[i + 1] to be a letter; callers test that first. It takes at
// most 32 ASCII letters, an optional signed number and one delimiting space, and next is the first
// position after them. For "\fs24 x" with i = 0 the name is "fs", param 24 and next 6, the "x".
Word readWord(const QString &s, int i) {
    Word w;
    const int n = int(s.size());
    int j = i + 1;
    while (j < n && j - i <= 32) {
        const char16_t u = s.at(j).unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) break;
        ++j;
    }
    w.name = s.mid(i + 1, j - i - 1);
    bool neg = false;
    // A minus belongs to the word only when a digit follows; otherwise it stays in the text.
    if (j < n && s.at(j) == QLatin1Char('-') && j + 1 < n && s.at(j + 1).isDigit()) {
        neg = true;
        ++j;
    }
    if (j < n && s.at(j).unicode() >= '0' && s.at(j).unicode() <= '9') {
        w.hasParam = true;
        qint64 v = 0;
        int digits = 0;
        while (j < n && s.at(j).unicode() >= '0' && s.at(j).unicode() <= '9') {
            // Ten digits at most are added up, which a qint64 holds easily; the digits after them
            // are passed over so that they don't turn into text. The clamp below then brings the
            // value into int range, so 9999999999 becomes 2147483647.
            if (digits < 10) v = v * 10 + (s.at(j).unicode() - '0');
            ++digits;
            ++j;
        }
        if (v > 2147483647) v = 2147483647;
        w.param = int(neg ? -v : v);
    }
    // One space ends the word and is part of it; a second space is text.
    if (j < n && s.at(j) == QLatin1Char(' ')) ++j;
    w.next = j;
    return w;
}

// Expects open on a "{" and returns the index of the "}" that matches it: for "{a{b}c}" and 0 that
// is 6. An unclosed group ends at the last character, so callers get an index in the text, but not
// necessarily one that holds a brace.
int groupEnd(const QString &s, int open) {
    const int n = int(s.size());
    int depth = 0;
    int j = open;
    while (j < n) {
        const char16_t u = s.at(j).unicode();
        if (u == '\\') {
            if (j + 1 < n && s.at(j + 1).isLetter() && s.at(j + 1).unicode() < 128) {
                const Word w = readWord(s, j);
                j = w.next;
                // Binary data may hold braces and backslashes that mean nothing, so it is jumped
                // over as a whole before counting goes on.
                if (w.name == QLatin1String("bin")) j = afterBinary(j, n, w.param);
                continue;
            }
            // An escaped character is skipped together with its backslash; "\{" and "\}" must not
            // change the depth.
            j += 2;
            continue;
        }
        if (u == '{') ++depth;
        else if (u == '}' && --depth == 0) return j;
        ++j;
    }
    return n - 1;
}

// Walks the table flat: braces are ignored and a ";" completes an entry, so "{\f0 Arial;}" and a
// bare "\f0 Arial;" give the same result. open is the table's "{" and end its "}".
std::vector<FontEntry> parseFontTable(const QString &s, int open, int end, int codePage) {
    std::vector<FontEntry> out;
    FontEntry e;
    bool have = false;
    QString name;
    QByteArray bytes;
    // Bytes from \'hh are collected and decoded together, because in some code pages one character
    // takes two of them. They must be flushed before anything else is added to the name, or the
    // order of its characters would change. The entry's own code page goes before the one passed
    // in.
    auto flushBytes = [&] {
        if (bytes.isEmpty()) return;
        name += CodePages::decode(bytes, e.codePage ? e.codePage : codePage);
        bytes.clear();
    };
    int j = open + 1;
    while (j < end) {
        const char16_t u = s.at(j).unicode();
        if (u == '{') {
            // A starred group inside an entry (alternative names, panose) is skipped.
            if (j + 2 < end && s.at(j + 1) == QLatin1Char('\\') && s.at(j + 2) == QLatin1Char('*')) {
                j = groupEnd(s, j) + 1;
                continue;
            }
            ++j;
            continue;
        }
        if (u == '}') {
            ++j;
            continue;
        }
        if (u == '\\' && j + 1 < end) {
            const QChar d = s.at(j + 1);
            if (d == QLatin1Char('\'')) {
                int v = 0, k = j + 2, digits = 0;
                for (; digits < 2 && k < end; ++k, ++digits) {
                    const int h = QChar(s.at(k)).isDigit() ? s.at(k).unicode() - '0'
                                  : (s.at(k).toLower().unicode() >= 'a' && s.at(k).toLower().unicode() <= 'f')
                                      ? s.at(k).toLower().unicode() - 'a' + 10
                                      : -1;
                    if (h < 0) break;
                    v = v * 16 + h;
                }
                // Only a complete pair of hex digits counts as a byte; a broken escape adds
                // nothing, and reading goes on at the character that broke it.
                if (digits == 2) bytes.append(char(v));
                j = k;
                continue;
            }
            if (d.isLetter() && d.unicode() < 128) {
                const Word w = readWord(s, j);
                j = w.next;
                if (w.name == QLatin1String("f") && w.hasParam) {
                    // A fresh entry, so that the code page of the font before it does not carry
                    // over.
                    e = FontEntry();
                    e.number = w.param;
                    have = true;
                    name.clear();
                } else if (w.name == QLatin1String("fcharset")) {
                    e.codePage = CodePages::ofCharset(w.param);
                } else if (w.name == QLatin1String("cpg") && w.param > 0) {
                    e.codePage = w.param;
                } else if (w.name == QLatin1String("u") && w.hasParam) {
                    flushBytes();
                    // The parameter is a signed 16-bit number: -4064 stands for 65536 - 4064 =
                    // 61472.
                    name += QChar(char16_t(w.param < 0 ? w.param + 65536 : w.param));
                    if (j < end && s.at(j) != QLatin1Char('\\') && s.at(j) != QLatin1Char(';')) ++j;
                }
                continue;
            }
            j += 2;
            continue;
        }
        if (u == ';') {
            flushBytes();
            // A ";" without a \f before it makes no entry. An entry with an empty name is kept,
            // and DocSink::format then sets no family for it.
            if (have) {
                e.family = name.trimmed();
                out.push_back(e);
            }
            have = false;
            name.clear();
            ++j;
            continue;
        }
        // Line breaks in the file are layout of the RTF source, not part of a name.
        if (u != '\r' && u != '\n') {
            flushBytes();
            name += s.at(j);
        }
        ++j;
    }
    flushBytes();
    // The last entry may lack its ";"; it is taken if it has a name.
    if (have && !name.trimmed().isEmpty()) {
        e.family = name.trimmed();
        out.push_back(e);
    }
    return out;
}

// Returns the colours in table order, so that \cfN is simply index N. An entry without components
// becomes an invalid QColor, meaning the automatic colour: ";\red255;" gives an invalid colour at
// 0 and pure red at 1, the components not named being 0.
std::vector<QColor> parseColorTable(const QString &s, int open, int end) {
    std::vector<QColor> out;
    int r = 0, g = 0, b = 0;
    bool any = false;
    int j = open + 1;
    while (j < end) {
        const char16_t u = s.at(j).unicode();
        if (u == '\\' && j + 1 < end && s.at(j + 1).isLetter()) {
            const Word w = readWord(s, j);
            j = w.next;
            const int v = std::clamp(w.param, 0, 255);
            if (w.name == QLatin1String("red")) r = v, any = true;
            else if (w.name == QLatin1String("green")) g = v, any = true;
            else if (w.name == QLatin1String("blue")) b = v, any = true;
            continue;
        }
        if (u == ';') {
            // The flag, not the values, tells black from automatic: \red0\green0\blue0 is a valid
            // black, while an empty entry has the same zeros but no colour.
            out.push_back(any ? QColor(r, g, b) : QColor());
            r = g = b = 0;
            any = false;
        }
        ++j;
    }
    return out;
}

// Returns an empty string for a field that is no hyperlink or has no target of its own. For an
// instruction HYPERLINK "a b" the result is a b, without the quotes.
QString hyperlinkTarget(const QString &s, int from, int end) {
    // The instruction as text: control words and groups' braces dropped, an
    // escaped character kept.
    QString text;
    for (int j = from; j < end && j < int(s.size());) {
        const QChar c = s.at(j);
        if (c == QLatin1Char('\\') && j + 1 < end) {
            const QChar d = s.at(j + 1);
            if (d.isLetter() && d.unicode() < 128) {
                j = readWord(s, j).next;
                continue;
            }
            if (d == QLatin1Char('\'')) {
                // A \'hh escape is four characters long and adds nothing to the text.
                j += 4;
                continue;
            }
            text += d;
            j += 2;
            continue;
        }
        if (c != QLatin1Char('{') && c != QLatin1Char('}') && c != QLatin1Char('\r') && c != QLatin1Char('\n')) text += c;
        ++j;
    }
    QString rest = text.trimmed();
    if (!rest.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return QString();
    // 9 is the length of "HYPERLINK".
    rest = rest.mid(9).trimmed();
    if (rest.startsWith(QLatin1Char('\\'))) return QString();   // a switch first: "\l" names a place in the document
    QString target;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        // A missing closing quote leaves everything after the opening one as the target.
        target = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    } else {
        // An unquoted target ends at the first space; what follows are switches.
        target = rest.section(QLatin1Char(' '), 0, 0);
    }
    return target.trimmed();
}

// Takes the word without its backslash and compares it exactly, case included. The list is built
// once, at the first call.
bool isKeptDestination(const QString &word) {
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),    QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("revtbl"), QStringLiteral("header"),
        QStringLiteral("footer"),     QStringLiteral("headerl"), QStringLiteral("headerr"),
        QStringLiteral("headerf"),    QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"),    QStringLiteral("footnote"), QStringLiteral("annotation"),
        QStringLiteral("filetbl"),    QStringLiteral("pntext"),   QStringLiteral("pntxta"),
        QStringLiteral("pntxtb"),     QStringLiteral("xe"),       QStringLiteral("tc")};
    return words.contains(word);
}

} // namespace Rtf

namespace {

// ---- the memory of the stored text ----

// A child of the document holding the text it was read from; any change of
// the content forgets it (contentsChanged comes also from a document that
// has never been laid out, contentsChange does not).
class SourceKeeper : public QObject {
    Q_OBJECT   // found among the document's children by its type
public:
    // The document is the parent, so it deletes the keeper with itself, and keeperOf() can find it
    // there without a map kept elsewhere.
    explicit SourceKeeper(QTextDocument *doc) : QObject(doc) {
        // Loading a document emits contentsChanged as well. read() therefore sets valid only after
        // its last change to the content.
        connect(doc, &QTextDocument::contentsChanged, this, [this] { valid = false; });
    }
    QString text;
    // Not tied to valid: the groups outlive an edit, so that generate() can still write them when
    // text no longer counts.
    QStringList header;
    bool valid = false;
    QString tooLarge;   // what the text holds too much of to be shown; empty: it is shown
};

// Null until read() or setHeaderGroups() has made a keeper for this document; each caller tests
// for that.
SourceKeeper *keeperOf(const QTextDocument &doc) {
    return doc.findChild<SourceKeeper *>(QString(), Qt::FindDirectChildrenOnly);
}

// ---- placeholders on screen ----

Private::PlaceholderPainter *painter() {
    static auto *p = new Private::PlaceholderPainter;   // lives as long as the program
    return p;
}

// ---- the document reader ----

// Thrown by the document reader at the first count past showLimits(): the
// reason, in the user's words.
struct TooLarge {
    // Worded to fit into the sentence read() shows, after "it holds".
    QString reason;
};

// What a text past the groups' bounds holds too much of.
QString groupsReason(bool depth) {
    const ShowLimits &l = showLimits();
    // Numbers are grouped in the English way, 10000 as "10,000", whatever the system's locale is.
    const QLocale english(QLocale::English);
    return depth ? QObject::tr("more than %1 groups nested in one another").arg(english.toString(l.depth))
                 : QObject::tr("more than %1 groups").arg(english.toString(l.groups));
}

// Every reader bounds the parser's work as showLimits() says.
template <class P>
void bound(P &parser) {
    // Has to be set before the parser runs. When a bound is passed, the sink's groupsPassed()
    // decides what that means: DocSink throws, PlainSink keeps the text so far, BlockSink gives
    // up.
    parser.maxDepth = showLimits().depth;
    parser.maxGroups = showLimits().groups;
}

// Takes what the parser finds, in the order of the text, and inserts it at one cursor. Each kind
// of content is counted before it is inserted, and the first count over its limit leaves the whole
// parse by a TooLarge exception, which read() catches.
class DocSink {
public:
    DocSink(QTextDocument &doc, const Rtf::Parser<DocSink> *&parser)
        : doc(doc), parser(parser), cursor(&doc), limits(showLimits()) {}

    QTextDocument &doc;
    // A reference to the caller's pointer, because sink and parser need each other: the sink is
    // made first, while the pointer is still null, and the caller sets it before run(). It must
    // not be followed in the constructor.
    const Rtf::Parser<DocSink> *&parser;
    QTextCursor cursor;
    QStringList headerGroups;
    // Tells read() that the document needs the painter for placeholders.
    bool placeholders = false;

    void run(const QString &text, const Rtf::CharState &cs) {
        characters += text.size();
        if (characters > limits.characters) throw TooLarge{tooLargeReason(0, 0, characters, 0)};
        cursor.insertText(text, format(cs));
    }
    void groupsPassed(bool depth) { throw TooLarge{groupsReason(depth)}; }
    void paragraph(const Rtf::ParaState &ps) {
        if (++paragraphs > limits.paragraphs) throw TooLarge{tooLargeReason(0, paragraphs, 0, 0)};
        // RTF gives a paragraph's properties up to its \par, so the format goes to the block that
        // ends here and only then a new one is opened. In the other order each format would land
        // one paragraph too late.
        cursor.setBlockFormat(blockFormat(ps));
        cursor.insertBlock();
    }
    void end(const Rtf::ParaState &ps, bool endedWithParagraph) {
        if (endedWithParagraph) cursor.deletePreviousChar();   // the last \par ends, it does not open
        else cursor.setBlockFormat(blockFormat(ps));
    }
    void header(const QString &g) { headerGroups << g; }
    void trailer(const QString &g) {
        // Works on a copy, so that the place where the next text goes in does not move.
        QTextCursor c = cursor;
        // With nothing before the cursor there is no character to carry the group, and it is
        // dropped.
        if (!c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor)) return;
        QTextCharFormat f = c.charFormat();
        f.setProperty(TrailerProperty, f.stringProperty(TrailerProperty) + g);
        c.setCharFormat(f);
    }
    // What the reader can't show is kept word for word in the format of a single U+FFFC character,
    // from which Writer::run() puts it back. It counts as one character towards the limit.
    void placeholder(const QString &g, const Rtf::CharState &) {
        if (++characters > limits.characters) throw TooLarge{tooLargeReason(0, 0, characters, 0)};
        QTextCharFormat f;
        f.setObjectType(PlaceholderObject);
        f.setProperty(VerbatimProperty, g);
        cursor.insertText(QString(QChar(QChar::ObjectReplacementCharacter)), f);
        placeholders = true;
    }
    // Collects the bytes of a PNG or JPEG from hex digits or \bin data and inserts the image. open
    // and end are the braces of the picture's group. Whatever can't be loaded goes in as a
    // placeholder with the whole group, so it is not lost on writing.
    void picture(const QString &s, int open, int end, const Rtf::CharState &cs) {
        if (++pictures > limits.pictures) throw TooLarge{tooLargeReason(0, 0, 0, pictures)};
        QByteArray bytes;
        QString kind;
        int goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
        bool other = false;
        // The first digit of a pair waiting for its second, or -1. White space between the two
        // leaves it as it is, so a pair may be split by a line break.
        int hi = -1;
        int j = open + 1;
        while (j < end) {
            const char16_t u = s.at(j).unicode();
            if (u == '\\' && j + 1 < end && s.at(j + 1).isLetter()) {
                const Rtf::Word w = Rtf::readWord(s, j);
                j = w.next;
                const QString &n = w.name;
                if (n == QLatin1String("pngblip")) kind = QStringLiteral("png");
                else if (n == QLatin1String("jpegblip")) kind = QStringLiteral("jpeg");
                else if (n == QLatin1String("picwgoal")) goalW = Rtf::pageTwips(w.param);
                else if (n == QLatin1String("pichgoal")) goalH = Rtf::pageTwips(w.param);
                else if (n == QLatin1String("picscalex")) scaleX = std::clamp(w.param, 0, 1000);
                else if (n == QLatin1String("picscaley")) scaleY = std::clamp(w.param, 0, 1000);
                else if (n == QLatin1String("bin") && w.param > 0) {
                    const int stop = Rtf::afterBinary(j, end, w.param);
                    // After \bin each character of the text stands for one byte, held in its low
                    // eight bits.
                    for (; j < stop; ++j) bytes.append(char(s.at(j).unicode() & 0xFF));
                } else if (n.endsWith(QLatin1String("blip")) || n == QLatin1String("wmetafile") ||
                           n == QLatin1String("macpict") || n == QLatin1String("dibitmap") ||
                           n == QLatin1String("wbitmap") || n == QLatin1String("pmmetafile")) {
                    // Another picture format named anywhere in the group rules out the PNG and
                    // JPEG path, even if one of those was named too.
                    other = true;
                }
                continue;
            }
            if (u == '\\') {
                j += 2;
                continue;
            }
            if (u == '{') {
                // Nested groups are skipped whole, since letters such as "a" to "f" in them would
                // be taken for hex digits of the picture.
                j = Rtf::groupEnd(s, j) + 1;   // picture properties and the like
                continue;
            }
            int v = -1;
            if (u >= '0' && u <= '9') v = u - '0';
            else if (u >= 'a' && u <= 'f') v = u - 'a' + 10;
            else if (u >= 'A' && u <= 'F') v = u - 'A' + 10;
            if (v >= 0) {
                if (hi < 0) hi = v;
                else {
                    // "4a" arrives as 4 and 10 and makes the byte 4 * 16 + 10 = 74.
                    bytes.append(char(hi * 16 + v));
                    hi = -1;
                }
            }
            ++j;
        }
        QImage image;
        if (kind.isEmpty() || other || bytes.isEmpty() || !image.loadFromData(bytes, kind == QLatin1String("png") ? "PNG" : "JPEG")) {
            placeholder(s.mid(open, end - open + 1), cs);
            return;
        }
        // Named by the hash of its bytes, so a picture that occurs twice shares one resource, and
        // insert() can copy it to another document under the same name.
        const QString name = QStringLiteral("qvpict:") +
                             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat f;
        f.setName(name);
        // Goal sizes are in twips, 15 to a pixel at 96 dpi: 1440 twips are 96 pixels, and a scale
        // of 50 makes 48 of them. Without a goal the image's own pixels count.
        const double w = goalW > 0 ? goalW / 15.0 : double(image.width());
        const double h = goalH > 0 ? goalH / 15.0 : double(image.height());
        // Shown at most as large as a page can be.
        constexpr double kPagePixels = 31680 / 15.0;
        // A scale of 0 is taken as 100, so that the picture does not vanish. The upper bound works
        // out at 31680 / 15 = 2112 pixels.
        f.setWidth(std::min(kPagePixels, w * (scaleX > 0 ? scaleX : 100) / 100.0));
        f.setHeight(std::min(kPagePixels, h * (scaleY > 0 ? scaleY : 100) / 100.0));
        // The bytes as stored go with the image, so the writer can put out the same ones instead
        // of encoding the picture again.
        f.setProperty(PictureBytesProperty, bytes);
        f.setProperty(PictureKindProperty, kind);
        cursor.insertImage(f);
    }

private:
    // Copied when the sink is made, so one read counts against the same limits from start to end.
    const ShowLimits limits;
    qint64 paragraphs = 0, characters = 0, pictures = 0;
    struct Cached {
        Rtf::CharState state;
        QTextCharFormat format;
    };
    // Formats already built, oldest first. A text changes between a few formats again and again,
    // and a look through at most 32 states is cheaper than building the format each time. An entry
    // keeps the font and colour the tables gave when it was made.
    std::vector<Cached> cache;

    QTextCharFormat format(const Rtf::CharState &cs) {
        for (const Cached &c : cache)
            if (c.state == cs) return c.format;
        QTextCharFormat f;
        // A negative font number means that none was chosen, and the document's default font
        // applies. A number the table doesn't have leaves the family unset.
        const int fontNo = cs.font < 0 ? parser->deff : cs.font;
        for (const Rtf::FontEntry &e : parser->fonts)
            if (e.number == fontNo) {
                if (!e.family.isEmpty()) f.setFontFamilies(QStringList{e.family});
                break;
            }
        // \fs counts half points: 24 is 12 pt.
        f.setFontPointSize(cs.fs / 2.0);
        f.setFontWeight(cs.b ? QFont::Bold : QFont::Normal);
        f.setFontItalic(cs.i);
        f.setFontUnderline(cs.ul);
        f.setFontStrikeOut(cs.strike);
        // Index 0 is the automatic colour. For it, for an index past the table and for an invalid
        // entry no foreground is set, and the test for a link's own colour below depends on that.
        if (cs.cf > 0 && cs.cf < int(parser->colors.size()) && parser->colors[size_t(cs.cf)].isValid())
            f.setForeground(parser->colors[size_t(cs.cf)]);
        if (!cs.link.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(cs.link);
            // A link looks like one (underlined, blue unless it has a colour
            // of its own), as the editor draws the links it makes.
            f.setFontUnderline(true);
            if (!f.hasProperty(QTextFormat::ForegroundBrush)) f.setForeground(QColor(0, 0, 255));
        }
        if (cache.size() >= 32) cache.erase(cache.begin());
        cache.push_back({cs, f});
        return f;
    }

    // Lengths come in twips and go out in pixels at 15 to 1, the inverse of Writer::twips(). A
    // first-line indent may be negative: -360 becomes -24. The order of the table is that of
    // ps.align, with values outside 0 to 3 clamped.
    static QTextBlockFormat blockFormat(const Rtf::ParaState &ps) {
        QTextBlockFormat b;
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        b.setAlignment(aligns[std::clamp(ps.align, 0, 3)]);
        b.setLeftMargin(ps.li / 15.0);
        b.setTextIndent(ps.fi / 15.0);
        b.setTopMargin(ps.sb / 15.0);
        b.setBottomMargin(ps.sa / 15.0);
        return b;
    }
};

// ---- the plain text ----

class PlainSink {
public:
    QString out;
    void run(const QString &text, const Rtf::CharState &) {
        // Only the part just added is looked at; going over all of out for each run would take
        // quadratic time.
        const qsizetype at = out.size();
        out += text;
        for (qsizetype k = at; k < out.size(); ++k) {
            const char16_t u = out.at(k).unicode();
            if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator) out[k] = QLatin1Char('\n');
            else if (u == QChar::Nbsp) out[k] = QLatin1Char(' ');
        }
    }
    void groupsPassed(bool) {}   // the text up to there
    void paragraph(const Rtf::ParaState &) { out += QLatin1Char('\n'); }
    void end(const Rtf::ParaState &, bool endedWithParagraph) {
        // The last \par ends a paragraph and opens none, so its line break goes: "a\par b\par"
        // gives "a\nb".
        if (endedWithParagraph && out.endsWith(QLatin1Char('\n'))) out.chop(1);
    }
    void header(const QString &) {}
    void trailer(const QString &) {}
    void placeholder(const QString &, const Rtf::CharState &) { out += QChar(QChar::ObjectReplacementCharacter); }
    void picture(const QString &, int, int, const Rtf::CharState &) { out += QChar(QChar::ObjectReplacementCharacter); }
};

// ---- blocks without a document ----

// A character that makes QTextCursor::insertText begin a new block.
bool breaksBlock(char16_t u) {
    return u == '\r' || u == '\n' || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

bool anyBreaksBlock(const QString &text) {
    for (const QChar c : text)
        if (breaksBlock(c.unicode())) return true;
    return false;
}

// The parser's output as DocSink would put it in a document: a block's
// format is the paragraph state at its end, the block after the last \par
// is dropped, and text in a format equal to the one before it joins that
// fragment. Anything DocSink would make more of than text stops it.
class BlockSink {
public:
    // Starts with one block, as an empty document has one. The other methods use out.back()
    // without a test, so out must never become empty during the parse.
    BlockSink(std::vector<Block> &out, const Rtf::Parser<BlockSink> *&parser) : out(out), parser(parser) {
        out.emplace_back();
    }

    std::vector<Block> &out;
    const Rtf::Parser<BlockSink> *&parser;
    // Once false it stays false. Later calls may still change out, which is why readBlocks()
    // empties it in the end.
    bool ok = true;

    void run(const QString &text, const Rtf::CharState &cs) {
        if (!ok) return;
        if (anyBreaksBlock(text)) {
            ok = false;
            return;
        }
        std::vector<Span> &spans = out.back().spans;
        // Refers to the cached span, which the next call of format() may overwrite. Its text is
        // always empty, so the copy pushed below starts without text.
        const Span &f = format(cs);
        if (!spans.empty() && spans.back().sameFormat(f)) {
            spans.back().text += text;
            return;
        }
        spans.push_back(f);
        spans.back().text = text;
    }
    void groupsPassed(bool) { ok = false; }   // more than a document would show
    void paragraph(const Rtf::ParaState &ps) {
        out.back().align = std::clamp(ps.align, 0, 3);
        const int align = out.back().align;   // the new block starts in the format of the one before
        out.emplace_back();
        out.back().align = align;
    }
    void end(const Rtf::ParaState &ps, bool endedWithParagraph) {
        // The last \par opened a block through paragraph(), so at least one remains after the pop.
        if (endedWithParagraph) out.pop_back();
        else out.back().align = std::clamp(ps.align, 0, 3);
    }
    void header(const QString &) {}
    void trailer(const QString &) { ok = false; }
    void placeholder(const QString &, const Rtf::CharState &) { ok = false; }
    void picture(const QString &, int, int, const Rtf::CharState &) { ok = false; }

private:
    Rtf::CharState lastState;
    Span last;
    // Needed because a default-made lastState could equal the first state asked for, and an
    // unfilled span would be returned.
    bool haveLast = false;

    // Remembers only the latest state, enough for runs that follow one another in the same format.
    // The returned reference holds until the next call.
    const Span &format(const Rtf::CharState &cs) {
        if (haveLast && lastState == cs) return last;
        Span f;
        const int fontNo = cs.font < 0 ? parser->deff : cs.font;
        for (const Rtf::FontEntry &e : parser->fonts)
            if (e.number == fontNo) {
                f.family = e.family;
                break;
            }
        f.points = cs.fs / 2.0;
        f.bold = cs.b;
        f.italic = cs.i;
        f.underline = cs.ul;
        f.strike = cs.strike;
        if (cs.cf > 0 && cs.cf < int(parser->colors.size()) && parser->colors[size_t(cs.cf)].isValid())
            f.colour = parser->colors[size_t(cs.cf)];
        f.link = cs.link;
        lastState = cs;
        last = f;
        haveLast = true;
        return last;
    }
};

} // namespace

// ---- private helpers for the writer and the editor ----

QStringList Private::headerGroups(const QTextDocument &doc) {
    const SourceKeeper *k = keeperOf(doc);
    // Independent of whether the document was edited since, so a changed text keeps its style
    // sheet and the like when it is generated.
    return k ? k->header : QStringList();
}

void Private::setHeaderGroups(QTextDocument &doc, const QStringList &groups) {
    SourceKeeper *k = keeperOf(doc);
    // A new keeper begins with valid false, so setting the groups doesn't make the document count
    // as unedited. For one that already is, write() goes on returning the stored text, and the
    // groups show only in generate().
    if (!k) k = new SourceKeeper(&doc);
    k->header = groups;
}

// ---- public ----

bool isRtf(const QString &text) { return text.startsWith(QLatin1String("{\\rtf")); }

void registerPlaceholders(QTextDocument &doc) {
    // Handlers belong to a document's layout, so each document that holds placeholders needs this
    // call, and again if it gets another layout. They all share the one painter.
    doc.documentLayout()->registerHandler(PlaceholderObject, painter());
}

// One set of limits for the whole program, returned by reference so that it can be changed. A new
// value applies to reads that start after it.
ShowLimits &showLimits() {
    static ShowLimits limits;
    return limits;
}

// Callers pass 0 for what they don't want tested. A count equal to its limit still passes, and if
// several are over, the first in the order below gives the reason. An empty result means that
// nothing is too large.
QString tooLargeReason(qint64 bytes, qint64 paragraphs, qint64 characters, qint64 pictures) {
    const ShowLimits &l = showLimits();
    const QLocale english(QLocale::English);
    if (bytes > l.bytes)
        return QObject::tr("more than %1 MB of stored text").arg(english.toString(l.bytes / (1024 * 1024)));
    if (paragraphs > l.paragraphs) return QObject::tr("more than %1 paragraphs").arg(english.toString(l.paragraphs));
    if (characters > l.characters) return QObject::tr("more than %1 characters").arg(english.toString(l.characters));
    if (pictures > l.pictures) return QObject::tr("more than %1 pictures").arg(english.toString(l.pictures));
    return QString();
}

void read(QTextDocument &doc, const QString &text) {
    SourceKeeper *k = keeperOf(doc);
    if (!k) k = new SourceKeeper(&doc);
    // Cleared first and set again as the last step, so that nothing sees the old text as the
    // source of a half-read document.
    k->valid = false;
    const bool undo = doc.isUndoRedoEnabled();
    // Loading must not become a step the user can undo; the former setting comes back at the end.
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QStringList header;
    QString tooLarge = tooLargeReason(text.size(), 0, 0, 0);
    if (!tooLarge.isEmpty()) {
        // Past the size no count is needed.
    } else if (!isRtf(text)) {
        // One paragraph more than there are line breaks: "a\nb" counts as 2.
        tooLarge = tooLargeReason(0, text.count(QLatin1Char('\n')) + 1, text.size(), 0);
        if (tooLarge.isEmpty()) doc.setPlainText(text);
    } else {
        // The sink is given this pointer by reference and the parser is given the sink, so the
        // pointer can be set only after both exist, and has to be before run().
        const Rtf::Parser<DocSink> *parserRef = nullptr;
        DocSink sink(doc, parserRef);
        Rtf::Parser<DocSink> parser(text, sink);
        bound(parser);
        parserRef = &parser;
        // One edit for the whole text: the layout runs once at its end, not
        // again for every run of text the parser inserts.
        QTextCursor block(&doc);
        block.beginEditBlock();
        try {
            parser.run();
        } catch (const TooLarge &t) {
            tooLarge = t.reason;   // read up to the count that passed its limit, and no further
        }
        // Reached after a throw too, since the exception is caught above; an edit block left open
        // would hold back the layout.
        block.endEditBlock();
        header = sink.headerGroups;
        if (sink.placeholders && tooLarge.isEmpty()) registerPlaceholders(doc);
    }
    if (!tooLarge.isEmpty()) {
        // What was read before the limit is replaced by a notice, as part of a text could be taken
        // for all of it. The stored text is still kept below, and write() returns it as long as
        // the notice is not edited.
        doc.clear();
        header.clear();
        doc.setPlainText(QObject::tr("This text is too large to show here: it holds %1. It is kept as it is stored.")
                             .arg(tooLarge));
    }
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    k->text = text;
    k->header = header;
    k->tooLarge = tooLarge;
    // Has to come after every change to the content above, each of which resets it through
    // contentsChanged.
    k->valid = true;
}

QString tooLargeToShow(const QTextDocument &doc) {
    const SourceKeeper *k = keeperOf(doc);
    // The reason counts only while the document still shows what read() put there; after an edit
    // the result is empty.
    return k && k->valid ? k->tooLarge : QString();
}

// Reads a text into blocks without the cost of a QTextDocument. False means that only a document
// can represent it, and out is then not to be used: the RTF path empties it, the plain path may
// leave blocks in it.
bool readBlocks(const QString &text, std::vector<Block> &out) {
    out.clear();
    if (!isRtf(text)) {
        // As setPlainText: "\r\n", "\r", "\n" and U+2029 end a block.
        out.emplace_back();
        qsizetype start = 0;
        auto take = [&](qsizetype end) {
            // An empty line makes a block without spans, not one with an empty span.
            if (end > start) {
                Span s;
                s.text = text.mid(start, end - start);
                out.back().spans.push_back(std::move(s));
            }
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            if (u == 0xFDD0 || u == 0xFDD1) return false;   // frame marks: only a document knows them
            if (!breaksBlock(u)) continue;
            take(i);
            // "\r\n" is one break. In "a\r\nb" the "\r" at 1 closes "a", the "\n" at 2 is stepped
            // over and the next block starts at 3.
            if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            out.emplace_back();
            start = i + 1;
        }
        take(text.size());
        return true;
    }
    const Rtf::Parser<BlockSink> *parserRef = nullptr;
    BlockSink sink(out, parserRef);
    Rtf::Parser<BlockSink> parser(text, sink);
    bound(parser);
    parserRef = &parser;
    parser.run();
    if (!sink.ok) out.clear();
    return sink.ok;
}

bool isUnedited(const QTextDocument &doc) {
    const SourceKeeper *k = keeperOf(doc);
    // False also for a document that was never read, as it has no keeper.
    return k && k->valid;
}

QString write(const QTextDocument &doc) {
    // The stored text goes back character for character, so opening and saving without an edit
    // changes nothing, and a text that was plain stays plain.
    if (const SourceKeeper *k = keeperOf(doc); k && k->valid) return k->text;
    return generate(doc);
}

QString plainText(const QString &text) {
    if (!isRtf(text)) {
        QString out = text;
        // The same replacement PlainSink makes for RTF. Line breaks stay as they are here.
        out.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        return out;
    }
    PlainSink sink;
    Rtf::Parser<PlainSink> parser(text, sink);
    bound(parser);
    parser.run();
    return sink.out;
}

void insert(QTextCursor &cursor, const QString &text) {
    QTextDocument *target = cursor.document();
    // A null cursor has no document to insert into.
    if (!target) return;
    QTextDocument tmp;
    read(tmp, text);
    // The pictures' images go with them into the target document.
    bool placeholders = false;
    for (QTextBlock b = tmp.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QString name = f.toImageFormat().name();
                // A fragment carries the formats, which only name their image, and not the images
                // themselves. Without this copy the target could not draw the pictures.
                target->addResource(QTextDocument::ImageResource, QUrl(name),
                                    tmp.resource(QTextDocument::ImageResource, QUrl(name)));
            } else if (f.objectType() == PlaceholderObject) {
                placeholders = true;
            }
        }
    // The handler is registered before the fragment goes in, so the target's layout can measure
    // and draw the placeholders at once.
    if (placeholders) registerPlaceholders(*target);
    cursor.insertFragment(QTextDocumentFragment(&tmp));
}

} // namespace RichText

#include "RichTextReader.moc"
