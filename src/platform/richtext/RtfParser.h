// The RTF tokenizer both readers share: the document reader and the plain
// text. It keeps the group state (character and paragraph properties, the
// unicode skip count) and hands runs of text, paragraph ends, pictures and
// groups it does not show to a sink. Private to the rich-text layer.
#pragma once
#include "platform/richtext/CodePages.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <vector>

namespace RichText::Rtf {

struct CharState {
    int font = -1;   // font table number; -1 the default font
    int fs = 24;     // half-points
    int cf = 0;      // colour table index; 0 automatic
    bool b = false, i = false, ul = false, strike = false;
    QString link;    // the target of the hyperlink field the text is the result of; empty: none
    bool operator==(const CharState &) const = default;
};

struct ParaState {
    int align = 0;   // 0 left, 1 centre, 2 right, 3 justified
    int li = 0, fi = 0, sb = 0, sa = 0;   // twips
    bool operator==(const ParaState &) const = default;
};

struct FontEntry {
    int number = 0;
    QString family;
    int codePage = 0;   // 0: the document's code page
};

// The index of the '}' that closes the group opened at s[open], or the last
// index of the text when the group is not closed (a truncated text).
int groupEnd(const QString &s, int open);

// Reads "\word" (letters) with its optional numeric parameter at s[i] == '\\';
// returns the index after it (and after one delimiting blank). The parameter
// is any int (longer numbers are cut to the int's range): a use of it as a
// length, a count or a measure bounds it first.
struct Word {
    QString name;
    bool hasParam = false;
    int param = 0;
    int next = 0;
};
Word readWord(const QString &s, int i);

// The index after the data of "\binN" whose data begins at next: never past
// the end of the text, whatever N is.
inline int afterBinary(int next, int n, int count) {
    return count <= 0 ? next : next + std::min(count, std::max(0, n - next));
}

// Measures of the text as a page can hold them: no page is larger than 22
// inches (31680 twips) and no font larger than 1638 points.
inline int pageTwips(int v) { return std::clamp(v, -31680, 31680); }
inline int fontHalfPoints(int v) { return v > 0 ? std::min(v, 3276) : 24; }

// Parses a font table group (s[open] == '{').
std::vector<FontEntry> parseFontTable(const QString &s, int open, int end, int codePage);
// Parses a colour table group; entry 0 is usually automatic (an invalid colour).
std::vector<QColor> parseColorTable(const QString &s, int open, int end);

// Destination words the reader does not show; in the header they are kept
// for the writer, in the text they become placeholders.
bool isKeptDestination(const QString &word);

// The target of a field instruction "HYPERLINK "target"" held in s from
// `from` to `end` (the group's rest), as plain text; empty for any other
// field, and for a link into the document itself ("\l").
QString hyperlinkTarget(const QString &s, int from, int end);

template <class Sink>
class Parser {
public:
    Parser(const QString &s, Sink &sink) : s(s), sink(sink) {}

    std::vector<FontEntry> fonts;
    std::vector<QColor> colors;
    int codePage = 1252;
    int deff = -1;
    // The work a text may ask: groups open at once (each keeps the state of
    // the one around it) and groups in all. At the first group past either
    // the parser tells the sink (groupsPassed(true) for the depth) and
    // stops; a sink may throw there instead.
    int maxDepth = 1'000;
    qint64 maxGroups = 2'000'000;

    void run() {
        const int n = int(s.size());
        int i = 0;
        // "{\rtf" is checked by the caller; parse from the start.
        bool atGroupStart = false;
        bool starred = false;
        int groupStartIndex = -1;
        while (i < n) {
            const QChar c = s.at(i);
            const char16_t u = c.unicode();
            if (u == '{') {
                const bool deep = int(stack.size()) >= maxDepth;
                if (deep || ++groups > maxGroups) {
                    sink.groupsPassed(deep);
                    break;
                }
                stack.push_back(cur);
                atGroupStart = true;
                starred = false;
                groupStartIndex = i;
                ++i;
                continue;
            }
            if (u == '}') {
                if (!stack.empty()) {
                    cur = stack.back();
                    stack.pop_back();
                }
                atGroupStart = false;
                ++i;
                continue;
            }
            if (u == '\\') {
                if (i + 1 >= n) break;
                const QChar d = s.at(i + 1);
                if (d.isLetter() && d.unicode() < 128) {
                    const Word w = readWord(s, i);
                    if (atGroupStart) {
                        atGroupStart = false;
                        const int handled = destination(w, groupStartIndex, starred);
                        if (handled >= 0) {
                            // The group was taken whole; its state is dropped with it.
                            if (!stack.empty()) {
                                cur = stack.back();
                                stack.pop_back();
                            }
                            i = handled + 1;
                            continue;
                        }
                    }
                    i = controlWord(w);
                    continue;
                }
                if (d.unicode() == '*') {
                    starred = true;
                    i += 2;
                    continue;
                }
                atGroupStart = false;
                if (d.unicode() == '\'') {
                    i = hexBytes(i);
                    continue;
                }
                i += 2;
                switch (d.unicode()) {
                case '\\': case '{': case '}': addChar(d); break;
                case '~': addChar(QChar(0x00A0)); break;
                case '_': addChar(QChar(0x2011)); break;
                case '\n': case '\r': paragraph(); break;
                default: break;   // \- \| \: and unknown symbols show nothing
                }
                continue;
            }
            atGroupStart = false;
            ++i;
            if (u == '\r' || u == '\n') continue;
            if (u == '\t') {
                addChar(QChar('\t'));
                continue;
            }
            if (u < 0x20) continue;
            // A stretch of plain characters goes in at once.
            const int from = i - 1;
            while (i < n) {
                const char16_t v = s.at(i).unicode();
                if (v == '\\' || v == '{' || v == '}' || v < 0x20) break;
                ++i;
            }
            addChars(QStringView(s).mid(from, i - from));
        }
        flush();
        sink.end(cur.p, paragraphs > 0 && sinceParagraph == 0);
    }

private:
    struct Group {
        CharState c;
        ParaState p;
        int uc = 1;
    };

    const QString &s;
    Sink &sink;
    Group cur;
    std::vector<Group> stack;
    qint64 groups = 0;
    QString pending;
    CharState pendingState;
    bool bodyStarted = false;
    bool lastWasObject = false;
    int paragraphs = 0;
    int sinceParagraph = 0;
    // Table cells ended in the current row whose separator is still owed: a
    // tab goes between two cells, the row itself ends as a paragraph.
    int cellsEnded = 0;
    // The target of the hyperlink field whose result comes next.
    QString fieldLink;

    int fontCodePage(int font) const {
        const int f = font < 0 ? deff : font;
        for (const FontEntry &e : fonts)
            if (e.number == f) return e.codePage ? e.codePage : codePage;
        return codePage;
    }

    void flush() {
        if (pending.isEmpty()) return;
        sink.run(pending, pendingState);
        pending.clear();
    }
    void cellSeparators(int count) {
        cellsEnded = 0;
        for (int k = 0; k < count; ++k) addChar(QChar('\t'));
    }
    void addChar(QChar ch) {
        if (cellsEnded > 0) cellSeparators(cellsEnded);
        if (!(pendingState == cur.c)) {
            flush();
            pendingState = cur.c;
        }
        pending.append(ch);
        bodyStarted = true;
        lastWasObject = false;
        ++sinceParagraph;
    }
    // addChar for each character, at once.
    void addChars(QStringView t) {
        if (t.isEmpty()) return;
        if (cellsEnded > 0) cellSeparators(cellsEnded);
        if (!(pendingState == cur.c)) {
            flush();
            pendingState = cur.c;
        }
        pending.append(t);
        bodyStarted = true;
        lastWasObject = false;
        sinceParagraph += int(t.size());
    }
    void addText(const QString &t) {
        for (QChar ch : t) addChar(ch);
    }
    void paragraph() {
        if (cellsEnded > 0) cellSeparators(cellsEnded);
        flush();
        sink.paragraph(cur.p);
        bodyStarted = true;
        lastWasObject = false;
        ++paragraphs;
        sinceParagraph = 0;
    }

    // A run of \'hh escapes decoded together (double-byte pages need pairs).
    int hexBytes(int i) {
        const int n = int(s.size());
        QByteArray bytes;
        while (i + 1 < n && s.at(i) == QLatin1Char('\\') && s.at(i + 1) == QLatin1Char('\'')) {
            int v = 0, digits = 0;
            int j = i + 2;
            while (digits < 2 && j < n) {
                const int h = hexValue(s.at(j));
                if (h < 0) break;
                v = v * 16 + h;
                ++digits;
                ++j;
            }
            if (digits == 2) bytes.append(char(v));
            i = j;   // a bad escape shows nothing and loses only itself
        }
        if (!bytes.isEmpty()) addText(CodePages::decode(bytes, fontCodePage(cur.c.font)));
        return i;
    }

    static int hexValue(QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    }

    // After \uN: skip the uc fallback characters (an escape or a control word counts as one).
    int skipFallback(int i) {
        const int n = int(s.size());
        int left = cur.uc;
        while (left > 0 && i < n) {
            const char16_t u = s.at(i).unicode();
            if (u == '{' || u == '}') break;
            if (u == '\r' || u == '\n') {
                ++i;
                continue;
            }
            if (u == '\\') {
                if (i + 1 >= n) return n;
                const QChar d = s.at(i + 1);
                if (d.unicode() == '\'') {
                    i += 2;
                    for (int k = 0; k < 2 && i < n && hexValue(s.at(i)) >= 0; ++k) ++i;
                } else if (d.isLetter() && d.unicode() < 128) {
                    i = readWord(s, i).next;
                } else {
                    i += 2;
                }
            } else {
                ++i;
            }
            --left;
        }
        return i;
    }

    // A group that begins with the word: taken whole (returns its closing
    // index) or parsed on (returns -1).
    int destination(const Word &w, int open, bool starred) {
        const QString &name = w.name;
        if (name == QLatin1String("fonttbl")) {
            const int e = groupEnd(s, open);
            fonts = parseFontTable(s, open, e, codePage);
            return e;
        }
        if (name == QLatin1String("colortbl")) {
            const int e = groupEnd(s, open);
            colors = parseColorTable(s, open, e);
            return e;
        }
        if (name == QLatin1String("shppict")) return -1;   // the picture inside is read
        if (name == QLatin1String("pict")) {
            const int e = groupEnd(s, open);
            if (cellsEnded > 0) cellSeparators(cellsEnded);
            flush();
            sink.picture(s, open, e, cur.c);
            bodyStarted = true;
            lastWasObject = true;
            ++sinceParagraph;
            return e;
        }
        if (name == QLatin1String("nonshppict")) {
            // The older form of the picture before it: kept with it, or dropped.
            const int e = groupEnd(s, open);
            if (lastWasObject) sink.trailer(s.mid(open, e - open + 1));
            return e;
        }
        if (name == QLatin1String("object") || name == QLatin1String("result")) {
            const int e = groupEnd(s, open);
            placeholder(open, e);
            return e;
        }
        // A hyperlink field: its instruction is the link's target, its
        // result the text shown, which carries the target.
        if (starred && name == QLatin1String("fldinst")) {
            const int e = groupEnd(s, open);
            const QString target = hyperlinkTarget(s, w.next, e);
            if (!target.isEmpty()) {
                fieldLink = target;
                return e;
            }
        }
        if (name == QLatin1String("fldrslt")) {
            cur.c.link = fieldLink;
            fieldLink.clear();
            return -1;
        }
        if (starred || isKeptDestination(name)) {
            const int e = groupEnd(s, open);
            if (!bodyStarted) sink.header(s.mid(open, e - open + 1));
            else placeholder(open, e);
            return e;
        }
        return -1;
    }

    void placeholder(int open, int e) {
        if (cellsEnded > 0) cellSeparators(cellsEnded);
        flush();
        sink.placeholder(s.mid(open, e - open + 1), cur.c);
        bodyStarted = true;
        lastWasObject = true;
        ++sinceParagraph;
    }

    int controlWord(const Word &w) {
        const QString &name = w.name;
        const int p = w.param;
        const int len = int(name.size());
        const QChar c0 = len ? name.at(0) : QChar();
        // The common words first, by their first letter.
        switch (c0.unicode()) {
        case 'b':
            if (len == 1) { cur.c.b = !w.hasParam || p != 0; return w.next; }
            if (name == QLatin1String("bin")) return afterBinary(w.next, int(s.size()), p);
            if (name == QLatin1String("bullet")) { addChar(QChar(0x2022)); return w.next; }
            break;
        case 'i':
            if (len == 1) { cur.c.i = !w.hasParam || p != 0; return w.next; }
            break;
        case 'f':
            if (len == 1) { cur.c.font = w.hasParam ? p : -1; return w.next; }
            if (name == QLatin1String("fs")) { cur.c.fs = fontHalfPoints(w.hasParam ? p : 0); return w.next; }
            if (name == QLatin1String("fi")) { cur.p.fi = pageTwips(p); return w.next; }
            break;
        case 'c':
            if (name == QLatin1String("cf")) { cur.c.cf = p; return w.next; }
            if (name == QLatin1String("cell")) { ++cellsEnded; return w.next; }
            break;
        case 'u':
            if (len == 1 && w.hasParam) {
                int v = p;
                if (v < 0) v += 65536;
                addChar(QChar(char16_t(v & 0xFFFF)));
                return skipFallback(w.next);
            }
            if (name == QLatin1String("ul")) { cur.c.ul = !w.hasParam || p != 0; return w.next; }
            if (name == QLatin1String("ulnone")) { cur.c.ul = false; return w.next; }
            if (name == QLatin1String("uc")) { cur.uc = std::clamp(p, 0, 16); return w.next; }
            if (name.startsWith(QLatin1String("ul")) && !name.startsWith(QLatin1String("ulc"))) {
                cur.c.ul = !w.hasParam || p != 0;   // dotted, double, word ... show as underline
                return w.next;
            }
            break;
        case 'p':
            if (name == QLatin1String("par")) { paragraph(); return w.next; }
            if (name == QLatin1String("pard")) { cur.p = ParaState(); return w.next; }
            if (name == QLatin1String("plain")) {
                // The character formatting goes back to the default; the text stays the field's result.
                const QString link = cur.c.link;
                cur.c = CharState();
                cur.c.link = link;
                return w.next;
            }
            if (name == QLatin1String("page")) { paragraph(); return w.next; }
            break;
        case 'l':
            if (name == QLatin1String("line")) { addChar(QChar(QChar::LineSeparator)); return w.next; }
            if (name == QLatin1String("li")) { cur.p.li = pageTwips(p); return w.next; }
            if (name == QLatin1String("lquote")) { addChar(QChar(0x2018)); return w.next; }
            if (name == QLatin1String("ldblquote")) { addChar(QChar(0x201C)); return w.next; }
            break;
        case 'r':
            if (name == QLatin1String("rquote")) { addChar(QChar(0x2019)); return w.next; }
            if (name == QLatin1String("rdblquote")) { addChar(QChar(0x201D)); return w.next; }
            if (name == QLatin1String("row")) {
                // The last cell's end is the row's: the separators of empty
                // cells before it stay.
                const int owed = cellsEnded - 1;
                cellsEnded = 0;
                if (owed > 0) cellSeparators(owed);
                paragraph();
                return w.next;
            }
            break;
        case 't':
            if (name == QLatin1String("tab")) { addChar(QChar('\t')); return w.next; }
            break;
        case 'q':
            if (len == 2) {
                switch (name.at(1).unicode()) {
                case 'l': cur.p.align = 0; return w.next;
                case 'c': cur.p.align = 1; return w.next;
                case 'r': cur.p.align = 2; return w.next;
                case 'j': cur.p.align = 3; return w.next;
                default: break;
                }
            }
            break;
        case 's':
            if (name == QLatin1String("sb")) { cur.p.sb = pageTwips(p); return w.next; }
            if (name == QLatin1String("sa")) { cur.p.sa = pageTwips(p); return w.next; }
            if (name == QLatin1String("strike")) { cur.c.strike = !w.hasParam || p != 0; return w.next; }
            if (name == QLatin1String("sect")) { paragraph(); return w.next; }
            break;
        case 'a':
            if (name == QLatin1String("ansicpg")) { if (p > 0) codePage = p; return w.next; }
            if (name == QLatin1String("ansi")) { codePage = 1252; return w.next; }
            break;
        case 'd':
            if (name == QLatin1String("deff")) { deff = p; return w.next; }
            break;
        case 'e':
            if (name == QLatin1String("emdash")) { addChar(QChar(0x2014)); return w.next; }
            if (name == QLatin1String("endash")) { addChar(QChar(0x2013)); return w.next; }
            if (name == QLatin1String("emspace")) { addChar(QChar(0x2003)); return w.next; }
            if (name == QLatin1String("enspace")) { addChar(QChar(0x2002)); return w.next; }
            break;
        case 'm':
            if (name == QLatin1String("mac")) { codePage = 10000; return w.next; }
            break;
        default: break;
        }
        if (name == QLatin1String("pc")) codePage = 437;
        else if (name == QLatin1String("pca")) codePage = 850;
        return w.next;
    }
};

} // namespace RichText::Rtf
