// Rich text stored as RTF, shown in a QTextDocument.
//
// The reader turns an RTF text into a document: fonts and colours, bold,
// italic, underline, strike-through, size, alignment, indents and spacing,
// paragraph and line breaks, tabs, code-page and unicode escapes, and png and
// jpeg pictures. Groups it cannot show (embedded objects, metafiles, unknown
// destinations) become inline placeholders that keep their text, which the
// writer puts back verbatim. A text that does not begin "{\rtf" is plain text.
//
// A document keeps the text it was read from until it is edited: writing an
// unedited document gives that text back byte for byte. Malformed input
// (unbalanced braces, truncation, bad escapes, undecodable pictures) shows
// what can be shown and never fails.
#pragma once
#include <QColor>
#include <QString>
#include <QTextFormat>
#include <vector>

class QTextDocument;
class QTextCursor;

namespace RichText {

// True when the text is RTF (begins "{\rtf").
bool isRtf(const QString &text);

// What a document shown here may hold, far past any real information
// document or note. A text past any of them is not built into the document
// (reading and laying out a text costs many times its size): the document
// shows one line saying what it holds too much of, and write() still gives
// the stored text back as it was. A test lowers them.
struct ShowLimits {
    qint64 bytes = 64ll * 1024 * 1024;   // the stored text's characters, pictures included
    qint64 paragraphs = 20'000;
    qint64 characters = 1'000'000;       // of text, not counting the pictures
    qint64 pictures = 1'000;
    int depth = 1'000;                   // groups open at once (nested in one another)
    qint64 groups = 2'000'000;           // groups in all
};
ShowLimits &showLimits();

// Replaces the document's content by the text (RTF or plain) and remembers
// it; a text past showLimits() is only remembered, and the document says so.
void read(QTextDocument &doc, const QString &text);

// Empty while the document shows the text it was read from; else what that
// text holds too much of ("more than 20,000 paragraphs").
QString tooLargeToShow(const QTextDocument &doc);
// The same for counts of a text that has not been read (the Word exchange
// counts the paragraphs it has); empty when they are within showLimits().
QString tooLargeReason(qint64 bytes, qint64 paragraphs, qint64 characters, qint64 pictures);

// The stored form of the document: the text it was read from while it is
// unedited, otherwise RTF written from its content.
QString write(const QTextDocument &doc);

// RTF written from the document's content, whether edited or not.
QString generate(const QTextDocument &doc);

// Inserts an RTF (or plain) text at the cursor, formatting and pictures included.
void insert(QTextCursor &cursor, const QString &text);

// The RTF of the cursor's selection.
QString selectionRtf(const QTextCursor &cursor);

// The plain text of an RTF (or plain) text without building a document:
// paragraphs joined by "\n", a line break as "\n", a picture or placeholder
// as U+FFFC, the same text QTextDocument::toPlainText gives after read.
QString plainText(const QString &text);

// ---- converting without a document ----
// A caller that only converts (the Word exchange, thousands of texts) gets
// the paragraphs and runs a document would hold without building one: a
// QTextDocument per text costs many times the parse.

// A run of text in one format: a fragment of a document.
struct Span {
    QString text;
    QString family;       // empty: none named
    double points = 0;    // 0: no size set
    bool bold = false, italic = false, underline = false, strike = false;
    QColor colour;        // invalid: none set
    QString link;         // an anchor's target; empty: none
    bool sameFormat(const Span &o) const {
        return family == o.family && points == o.points && bold == o.bold && italic == o.italic &&
               underline == o.underline && strike == o.strike && colour == o.colour && link == o.link;
    }
};

// A paragraph: its alignment and its runs.
struct Block {
    int align = -1;   // -1 none set, 0 left, 1 centre, 2 right, 3 justified
    std::vector<Span> spans;
};

// The blocks and fragments read() makes of the text (RTF or plain), each
// fragment the longest run in one format. False when the text holds what
// only a document carries (a picture, a group shown as a placeholder, a
// group kept after a picture, a paragraph separator inside a run): read it
// into a document then.
bool readBlocks(const QString &text, std::vector<Block> &out);

// What generate() writes for a document built of these blocks, each span's
// text inserted in its format. False when a span holds a character that
// would begin a new block in a document (build the document then).
bool writeBlocks(const std::vector<Block> &blocks, QString &out);

// Whether the document still holds the text it was read from.
bool isUnedited(const QTextDocument &doc);

// Format properties of pictures and placeholders (for tests and the editor).
enum : int {
    PlaceholderObject = QTextFormat::UserObject + 17,   // object type of a placeholder character
    VerbatimProperty = QTextFormat::UserProperty + 170, // the group's text, put back as it stands
    TrailerProperty,                                    // a group that follows the picture verbatim
    PictureBytesProperty,                               // the picture's bytes as stored
    PictureKindProperty,                                // "png" or "jpeg"
};

// Makes placeholders paint in the document (a small framed box); read does it
// for documents that hold one.
void registerPlaceholders(QTextDocument &doc);

} // namespace RichText
