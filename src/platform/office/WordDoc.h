// A word-processor document in memory: paragraphs with a named paragraph
// style and runs of formatted text (hidden text included), one header and
// one footer line with fields, and the style table. The operations are the
// ones a writer calls while it builds a document from the end: append text
// or a paragraph mark, style a paragraph or a range, set a paragraph's
// alignment, spacing and indent, count paragraphs, put a rich text at the
// end, type a paragraph at the head of paragraph n.
//
// Written as a .docx package (QXmlStreamWriter, Office::zipParts) and read
// back from one (Office::ZipReader, QXmlStreamReader): style ids are mapped
// to names through the style table, since another word processor may change
// the ids, and a paragraph's text holds its hidden runs and ends with "\r".
// Rich text goes in and out through the rich-text layer, never through the
// clipboard.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <vector>

namespace Office {

struct ReadControl;

struct RunFormat {
    QString font;          // empty: the style's
    double size = 0;       // points; 0: the style's
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    QColor colour;         // invalid: automatic
    // The numbers first, then the font: runs share their font's string, so the same data is the same font.
    bool operator==(const RunFormat &o) const {
        return size == o.size && bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike &&
               hidden == o.hidden && colour == o.colour &&
               (font.size() == o.font.size() && (font.constData() == o.font.constData() || font == o.font));
    }
};

struct Run {
    QString text;          // "\t" a tab, "\n" a line break
    RunFormat format;
    QString link;          // an http, https or mailto target
    QString field;         // a field's code ("PAGE "); text is its last result
    QByteArray picture;    // png or jpeg bytes of an inline picture (text empty)
    QString pictureKind;   // "png" or "jpeg"
    double pictureWidth = 0, pictureHeight = 0;   // pixels at 96 per inch
};

Run textRun(const QString &text, const RunFormat &format = RunFormat());
Run fieldRun(const QString &code, const QString &result);   // a field with its last result

enum Alignment : int { AlignInherit = -1, AlignLeft = 0, AlignCentre = 1, AlignRight = 2, AlignJustify = 3 };

struct Paragraph {
    QString style;         // the style's name; empty: the default style
    int alignment = AlignInherit;
    // The paragraph's own spacing and indent, in twips; -1: the style's.
    int spaceBefore = -1, spaceAfter = -1, leftIndent = -1;
    QList<Run> runs;
    // The text as a word processor reports it: every run, hidden ones too, then the end mark "\r".
    QString text() const;
};

// Border sides of a paragraph style.
enum BorderSide : unsigned char { BorderLeft = 1, BorderRight = 2, BorderTop = 4, BorderBottom = 8 };

struct WordStyle {
    QString name, id;
    bool builtIn = false;          // written as the word processor's own definition
    QString basedOn, next;         // names; empty: none
    QString font;
    double size = 0;               // points; 0: inherited
    int bold = -1, italic = -1;    // -1 inherited, 0 off, 1 on
    bool hidden = false;
    int spaceBefore = -1;          // twips; -1 inherited
    int leftIndent = -1;           // twips; -1 inherited
    int outlineLevel = 0;          // 1 to 9; 0 none
    unsigned char borders = 0;     // BorderSide bits
    QString borderColour;          // "RRGGBB"
    double borderWidth = 0.5;      // points
    int spaceTop = 0, spaceLeft = 0, spaceBottom = 0, spaceRight = 0;   // points from the text
    bool shadow = false;
};

// An automation colour number (low byte red, then green, then blue) as "RRGGBB".
QString rgbOfColourNumber(qint64 number);

class WordDoc {
public:
    WordDoc();   // one empty paragraph; the styles "Normal" and "Heading 1"

    std::vector<Paragraph> paragraphs;   // never empty: the last one is the one being typed
    std::vector<WordStyle> styles;
    QList<Run> header, footer;           // one line each

    // ---- building, paragraphs counted from 1 -----------------------------------
    int count() const { return int(paragraphs.size()); }
    Paragraph &paragraph(int n);
    const Paragraph &paragraph(int n) const;
    void appendText(const QString &text, const RunFormat &format = RunFormat());
    // Ends the last paragraph; a new empty one follows in the style that
    // follows the ended one's (its own when the style names none).
    void appendParagraphMark();
    void setStyle(int n, const QString &style);
    void setStyle(int from, int to, const QString &style);
    // The rich text's paragraphs at the end: the first into the last
    // paragraph, the others after it; the last of them is then the last
    // paragraph (not ended). An empty rich text adds nothing.
    void appendRichText(const QString &rtf);
    // A new paragraph in front of paragraph n, with n's style: the text a
    // writer types at n's head followed by a paragraph mark.
    Paragraph &insertParagraphAt(int n);

    // ---- styles -------------------------------------------------------------------
    WordStyle *style(const QString &name);
    const WordStyle *style(const QString &name) const;
    bool deleteStyle(const QString &name);   // false when there is none
    WordStyle &addStyle(const QString &name);

    // ---- reading ------------------------------------------------------------------
    // The rich text (RTF) of paragraphs from to to, formats and pictures included.
    QString richText(int from, int to) const;

    // ---- files --------------------------------------------------------------------
    // The package's bytes; false with the reason.
    bool toDocx(QByteArray &out, QString *why = nullptr) const;
    // Written whole or not at all; false with the reason and the system's
    // code of the failure (see writeWholeFile).
    bool write(const QString &path, QString *why = nullptr, int *systemError = nullptr) const;
    // A .docx file read into out; false with the reason (no package, a
    // damaged part, a document type declaration, no document part, more
    // elements, paragraphs or pictures than readLimits() let through, a
    // Cancel of control).
    static bool read(const QString &path, WordDoc &out, QString *why = nullptr, ReadControl *control = nullptr);
};

// The two conversions alone, as the document uses them: a rich text to its
// paragraphs and those to body XML, and body XML to paragraphs and those to
// a rich text. The reader's XML names no styles or relationships here.
std::vector<Paragraph> paragraphsOfRichText(const QString &rtf);
QString richTextOfParagraphs(const Paragraph *first, const Paragraph *last);
QByteArray bodyXml(const std::vector<Paragraph> &paragraphs);
bool paragraphsOfBodyXml(const QByteArray &xml, std::vector<Paragraph> &out, QString *why = nullptr);

} // namespace Office

// A run is only Qt's implicitly shared values and numbers: a growing list of
// runs moves its bytes instead of each run.
Q_DECLARE_TYPEINFO(Office::Run, Q_RELOCATABLE_TYPE);
