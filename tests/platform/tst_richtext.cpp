/*
 * Runs the RTF reader and writer of RichText through QTextDocument, the RichTextEdit box and the
 * Office paragraph conversion, and compares what they show and write. Helpers turn blocks and
 * documents into lines of text, so that two results compare as strings and a mismatch can be read
 * in the log. A shared list of sample texts feeds the data-driven tests, lookups by name, and the
 * two randomised tests as seeds. The usual path is text, document, written text and a second
 * document, which must agree with the first. A QTest macro that fails inside a helper returns from
 * that helper alone, so the caller carries on unless it asks currentTestFailed.
 */
#include "QvTest.h"
#include "platform/office/WordDoc.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QScopeGuard>
#include <QTextDocument>

namespace tests_richtext {

// A small png of one colour as RTF hex: the digits of its bytes, as a
// picture group holds them.
QString pngHex(const QColor &colour = Qt::red) {
    // Four by three pixels, the size that the samples state with \picw4\pich3.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    // QImage::save needs a device that is open for writing; the PNG lands in bytes, and toHex then
    // gives two digits for each byte.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toHex());
}

// text gives plain as a plain text and read into doc, and doc writes text
// back as it was.
void readsAsPlain(QTextDocument &doc, const QString &text, const QString &plain) {
    // A failed comparison ends this helper but not the test that called it. The document belongs
    // to the caller, which can go on with what was read into it, as hostileNumbers does when it
    // paints it.
    QCOMPARE(RichText::plainText(text), plain);
    RichText::read(doc, text);
    QCOMPARE(doc.toPlainText(), plain);
    // Nothing has edited the document since it was read, so even a damaged text must come back
    // exactly, not repaired.
    QCOMPARE(RichText::write(doc), text);
}

QString rtf(const QString &body) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset238 Times;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                          "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1") +
           body + QStringLiteral("}");
}

// Blocks and spans, one line per block and span.
QString describe(const std::vector<RichText::Block> &blocks) {
    // Both sides of the comparison in checkBlocks pass through here, so a property left out of
    // these lines would go unchecked there. A span without a valid colour shows "-", which keeps
    // it apart from one that is explicitly black.
    QStringList out;
    for (const RichText::Block &b : blocks) {
        out << QStringLiteral("block %1").arg(b.align);
        for (const RichText::Span &s : b.spans)
            out << QStringLiteral("  '%1' %2 %3 b%4 i%5 u%6 s%7 %8 %9")
                       .arg(s.text, s.family)
                       .arg(s.points)
                       .arg(s.bold)
                       .arg(s.italic)
                       .arg(s.underline)
                       .arg(s.strike)
                       .arg(s.colour.isValid() ? s.colour.name() : QStringLiteral("-"), s.link);
    }
    return out.join(QLatin1Char('\n'));
}

// A document's blocks and fragments as blocks; false when it holds an object.
bool blocksOf(const QTextDocument &doc, std::vector<RichText::Block> &out) {
    // Emptied first, so a vector can be used again. When the result is false, out holds just the
    // blocks and spans met before the object.
    out.clear();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        RichText::Block &k = out.emplace_back();
        // A block that states no alignment keeps the initial value of align, which keeps it
        // distinct from one that is explicitly left-aligned.
        if (b.blockFormat().hasProperty(QTextFormat::BlockAlignment)) {
            const Qt::Alignment a = b.blockFormat().alignment();
            // The numbers are 0 left, 1 centre, 2 right and 3 justified, the same order as the
            // table in build: a right-aligned block becomes 2 here and aligns[2] there.
            k.align = (a & Qt::AlignJustify) ? 3 : (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A span has nowhere to put a picture or a custom object, so one such fragment makes
            // the whole document unfit for blocks.
            if (f.isImageFormat() || f.objectType() != QTextFormat::NoObject) return false;
            RichText::Span &s = k.spans.emplace_back();
            s.text = it.fragment().text();
            // value(0) gives an empty string when the run names no family, where indexing an empty
            // list would be out of bounds.
            s.family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
            s.points = f.fontPointSize();
            s.bold = f.fontWeight() > QFont::Medium;
            s.italic = f.fontItalic();
            s.underline = f.fontUnderline();
            s.strike = f.fontStrikeOut();
            // Asked first because foreground() without the property returns a default brush, whose
            // colour is black; the span would then claim a colour that the run never had.
            if (f.hasProperty(QTextFormat::ForegroundBrush)) s.colour = f.foreground().color();
            if (f.isAnchor()) s.link = f.anchorHref();
        }
    }
    return true;
}

// The document the blocks make when each span is inserted in its format.
void build(QTextDocument &doc, const std::vector<RichText::Block> &blocks) {
    // The cursor starts at the front of a document that is expected to be empty, and each
    // insertion leaves it behind the new text, so blocks and spans land in order.
    QTextCursor c(&doc);
    for (size_t i = 0; i < blocks.size(); ++i) {
        QTextBlockFormat bf;
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        // A negative align means that none was stated, and the block format then carries no
        // alignment property at all.
        if (blocks[i].align >= 0) bf.setAlignment(aligns[blocks[i].align]);
        // A new QTextDocument already has one empty block. The first block formats that one;
        // inserting here too would leave an extra empty paragraph in front.
        if (i == 0) c.setBlockFormat(bf);
        else c.insertBlock(bf);
        for (const RichText::Span &s : blocks[i].spans) {
            QTextCharFormat cf;
            if (!s.family.isEmpty()) cf.setFontFamilies(QStringList{s.family});
            if (s.points > 0) cf.setFontPointSize(s.points);
            // Weight and the three switches are set even when they are off, while family, size,
            // colour and link are set just for spans that have them.
            cf.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(s.italic);
            cf.setFontUnderline(s.underline);
            cf.setFontStrikeOut(s.strike);
            if (s.colour.isValid()) cf.setForeground(s.colour);
            if (!s.link.isEmpty()) {
                cf.setAnchor(true);
                cf.setAnchorHref(s.link);
            }
            // Empty text inserts nothing, so an empty span leaves no fragment, and neighbouring
            // spans with equal formats become one fragment in the document.
            c.insertText(s.text, cf);
        }
    }
}

// Whether the blocks carry the text; when they do, they are its document's,
// and the text written from them is the writer's of the document they make.
bool checkBlocks(const QString &text) {
    // Two checks in one: the blocks read directly must equal those of the document read from the
    // same text, and the text written from blocks must equal what generate makes of a document
    // built from them. False for a text that readBlocks declines is an answer, not a failure;
    // blocksAsTheDocumentHasThem compares it with the expected one.
    std::vector<RichText::Block> fast;
    if (!RichText::readBlocks(text, fast)) return false;
    QTextDocument doc;
    RichText::read(doc, text);
    std::vector<RichText::Block> slow;
    if (!blocksOf(doc, slow)) {
        // QFAIL and QCOMPARE contain a plain return, which a function returning bool cannot hold,
        // so they run inside a lambda that returns nothing. The failure is recorded and this
        // function goes on.
        [&] { QFAIL("the blocks carry a text whose document holds an object"); }();
        return false;
    }
    // fast is what the blocks say and slow what the document says; as strings, a mismatch prints
    // both texts.
    const QString a = describe(fast), b = describe(slow);
    [&] { QCOMPARE(a, b); }();
    // Written: spans split and joined again, a link apart.
    std::vector<RichText::Block> written = fast;
    if (!written.empty() && !written.front().spans.empty()) {
        // Copies, not references, because the insertion below moves the vector's elements. A first
        // span "ab" becomes "ab", "ab" with the link, an empty span, then the original "ab": the
        // link must keep equal neighbours apart and the empty span must leave no trace in the
        // written text.
        RichText::Span first = written.front().spans.front();
        RichText::Span linked = first;
        linked.link = QStringLiteral("https://example.org/");
        written.front().spans.insert(written.front().spans.begin(), {first, linked, RichText::Span()});
    }
    QString out;
    // The blocks came from readBlocks and gained just a link and an empty span, so a refusal to
    // write them counts as a failure.
    if (!RichText::writeBlocks(written, out)) {
        [&] { QFAIL("blocks read from a text could not be written"); }();
        return false;
    }
    QTextDocument built;
    build(built, written);
    // The reference result: the same altered blocks go through a real document and the document
    // writer, and the two texts must match character for character.
    const QString expected = RichText::generate(built);
    [&] { QCOMPARE(out, expected); }();
    // True says that the blocks carried the text, even if a comparison above failed; that shows in
    // QTest::currentTestFailed.
    return true;
}

// Everything the reader shows of a document, one line per paragraph and run.
QString describe(const QTextDocument &doc) {
    // Two documents with equal lines here count as the same in writtenTextsReadBackTheSame, so a
    // format the reader learns to show needs its place in these lines to be covered by that test.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // The mask drops the vertical bits of the alignment, so the number is the horizontal flag
        // alone, such as 4 for centred. Margins and indent are in the document's pixels, not in
        // the twips of the RTF.
        out << QStringLiteral("P align=%1 li=%2 fi=%3 sb=%4 sa=%5")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(bf.leftMargin())
                   .arg(bf.textIndent())
                   .arg(bf.topMargin())
                   .arg(bf.bottomMargin());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // Pictures and placeholders are told apart before the text case, since their fragments
            // hold an object replacement character instead of readable text.
            if (c.isImageFormat()) {
                // The stored bytes appear by their count alone, which keeps the line short while
                // still showing whether they survived a round trip.
                const QTextImageFormat im = c.toImageFormat();
                out << QStringLiteral(" image %1x%2 %3 bytes %4")
                           .arg(im.width())
                           .arg(im.height())
                           .arg(im.property(RichText::PictureBytesProperty).toByteArray().size())
                           .arg(im.stringProperty(RichText::TrailerProperty));
            } else if (c.objectType() == RichText::PlaceholderObject) {
                // The verbatim group is printed whole, so a single changed character in it makes
                // two descriptions differ.
                out << QStringLiteral(" placeholder ") + c.stringProperty(RichText::VerbatimProperty);
            } else {
                // The font as shown: the run's own properties over the document's font.
                const QFont font = c.font().resolve(doc.defaultFont());
                // Bold starts at DemiBold here, the same border as "above Medium" in blocksOf. A
                // run with no foreground of its own prints an empty colour.
                out << QStringLiteral(" '%1' %2 %3 b%4 i%5 u%6 s%7 %8")
                           .arg(f.text(), font.family())
                           .arg(font.pointSizeF())
                           .arg(c.fontWeight() >= QFont::DemiBold)
                           .arg(c.fontItalic())
                           .arg(c.fontUnderline())
                           .arg(c.fontStrikeOut())
                           .arg(c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name() : QString());
            }
        }
    }
    return out.join(QLatin1Char('\n'));
}

// Texts of every kind the stored documents hold.
const QList<QPair<QString, QString>> &storedList() {
    // Built on the first call and then shared by reference. The names serve as row tags and as
    // keys for storedTextsRow, so renaming one means changing the tests that ask for it; adding an
    // entry extends the data-driven tests and the seeds of both randomised tests.
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("formatted"),
         rtf(QStringLiteral("\\pard\\qc\\li720\\fi-360\\sb120\\sa240\\f0\\fs28 Plain \\b bold\\b0  \\i it\\i0  "
                            "\\ul under\\ulnone  \\strike gone\\strike0  \\cf1 red\\cf0\\par\\pard\\qr right\\tab "
                            "tab\\line line\\par\\pard\\qj just\\par"))},
        {QStringLiteral("code pages"),
         QStringLiteral("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Times;}}"
                        "\\f0 \\'c0\\'e1\\f1 \\'b9\\'e6 \\f0\\'80\\par}")},
        {QStringLiteral("unicode"), rtf(QStringLiteral("\\uc2 a\\u8364\\'80\\'80 b\\uc1\\u-3913?c\\u26085?\\par"))},
        {QStringLiteral("picture"),
         rtf(QStringLiteral("before {\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450\n") + pngHex() +
             QStringLiteral("} after\\par"))},
        {QStringLiteral("word picture"),
         rtf(QStringLiteral("{\\*\\shppict{\\pict\\pngblip ") + pngHex(Qt::green) +
             QStringLiteral("}}{\\nonshppict{\\pict\\wmetafile8 0102}} x\\par"))},
        {QStringLiteral("object"),
         rtf(QStringLiteral("a {\\object\\objemb{\\*\\objclass Package}\\objw100\\objh100{\\*\\objdata 0105000002}"
                            "{\\result{\\pict\\wmetafile8 0100}}} b {\\*\\unknownthing keep me} c\\par"))},
        {QStringLiteral("metafile"), rtf(QStringLiteral("{\\pict\\emfblip 0a0b0c}\\par"))},
        {QStringLiteral("plain"), QStringLiteral("Just text\nsecond line")},
        {QStringLiteral("table"),
         rtf(QStringLiteral("\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl cell a\\cell cell b\\cell cell c\\cell\\row"
                            "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell\\b d\\b0\\cell\\cell\\row\\pard after\\par"))},
    };
    return list;
}

// Must be called from a _data slot, where QTest accepts columns and rows. The test then fetches
// the one column "text", and the sample's name shows in the log as the row's tag.
void storedTexts() {
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : storedList()) QTest::newRow(qPrintable(name)) << text;
}

// Lets a test take one sample without a data table. The name must match exactly, case included;
// one that is not in the list gives a null string.
QString storedTextsRow(const char *name) {
    for (const auto &[n, text] : storedList())
        if (n == QLatin1String(name)) return text;
    return QString();
}

// Reads a text as the program does (the plain text, the document, laid out
// and painted), writes it, and reads the written text again. A damaged text
// may show little; it must not stop the reader or the writer.
QString readWriteRead(const QString &text) {
    // The results of plainText are dropped here and below: the point is that the call returns,
    // whatever the text holds.
    RichText::plainText(text);
    QTextDocument doc;
    RichText::read(doc, text);
    doc.setTextWidth(300);
    // Asking for the size makes the layout finish, so extreme indents, font sizes and picture
    // measures go through line breaking and not just through the reader.
    doc.documentLayout()->documentSize();
    // generate, not write: for an unedited document write hands back the stored text, and the
    // writer would not be exercised.
    const QString written = RichText::generate(doc);
    QTextDocument again;
    RichText::read(again, written);
    RichText::plainText(written);
    again.setTextWidth(300);
    again.documentLayout()->documentSize();
    return written;
}

// Each private slot is a test, run in the order declared. A slot whose name ends in _data fills
// the table for the slot it is named after, which then runs once for each row.
class tst_RichText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A link pasted as rich text is a hyperlink field: its result is shown,
    // carrying the target, and its instruction is no box of its own; written
    // back it is the field again, and the Word export links it. Fields of
    // other kinds keep their instruction as they were read.
    void hyperlinkFields_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("target");   // empty: no link
        // The target must come out without its quotes, and the query part with its question mark
        // and equals sign must survive.
        QTest::newRow("quoted") << "see {\\field{\\*\\fldinst HYPERLINK \"https://example.com/a?b=1\"}{\\fldrslt example}} now\\par"
                                << "see example now" << "https://example.com/a?b=1";
        // The instruction sits in a group of its own with a font change, and the result in another
        // with formatting; neither may hide the target or leak into the text.
        QTest::newRow("groups and formatting") << "{\\field{\\*\\fldinst{\\f0 HYPERLINK \"http://x.org/\" }}{\\fldrslt{\\ul\\cf2 x.org}}}\\par"
                                               << "x.org" << "http://x.org/";
        // Without quotes the target ends at the space. The doubled backslash in the RTF is one
        // escaped backslash, so the instruction holds the switch \o, which must not join the
        // address.
        QTest::newRow("unquoted, with a switch after") << "{\\field{\\*\\fldinst HYPERLINK mailto:ann@example.com \\\\o \"tip\"}{\\fldrslt Ann}}\\par"
                                                       << "Ann" << "mailto:ann@example.com";
        // The instruction holds a \l switch with a place name and no address, so the result is
        // shown as ordinary text and no link is expected.
        QTest::newRow("a place in the document") << "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}\\par"
                                                 << "up" << "";
        // A field of another kind shows its result and gives no link, yet its instruction must
        // still be in the text written after an edit.
        QTest::newRow("a page number") << "{\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par"
                                       << "1" << "";
    }
    void hyperlinkFields() {
        QFETCH(QString, body);
        QFETCH(QString, plain);
        QFETCH(QString, target);
        const QString text = rtf(body);
        // Object replacement characters are removed before comparing, so a mark for a field's
        // instruction is accepted here. The document below gets no such allowance: its text must
        // equal plain as it is.
        QCOMPARE(RichText::plainText(text).remove(QChar(QChar::ObjectReplacementCharacter)), plain);
        // Collects the distinct link targets in document order. One link can be spread over
        // several fragments when its formatting changes, and removing duplicates makes it count
        // once.
        auto targets = [](const QTextDocument &doc) {
            QStringList out;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isAnchor()) out << it.fragment().charFormat().anchorHref();
            out.removeDuplicates();
            return out;
        };
        // No target must mean an empty list; a list holding one empty string would compare as
        // different.
        const QStringList expected = target.isEmpty() ? QStringList() : QStringList{target};
        QTextDocument doc;
        RichText::read(doc, text);
        QCOMPARE(doc.toPlainText(), plain);
        QCOMPARE(targets(doc), expected);
        // Pasted into a note, where it looks like a link: underlined and coloured.
        QTextDocument pasted;
        QTextCursor c(&pasted);
        // Unlike read, insert puts the text in at a cursor of an existing document.
        RichText::insert(c, text);
        QCOMPARE(targets(pasted), expected);
        for (QTextBlock b = pasted.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (!f.isAnchor()) continue;
                // The text of the first example states neither underline nor colour, so both have
                // to come from the insertion itself. Black would not do, even if it were set
                // explicitly.
                QVERIFY2(f.fontUnderline() && f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() != QColor(Qt::black),
                         qPrintable(it.fragment().text()));
            }
        // Stored and read again, after an edit.
        QTextCursor(&doc).insertText(QStringLiteral("Note: "));
        // The insertion at the front made the document an edited one, so write composes the text
        // anew and the field has to be rebuilt, not copied from the stored text.
        const QString stored = RichText::write(doc);
        // Holds for the rows without a target too: the page number and the place in the document
        // keep their instructions.
        QVERIFY2(stored.contains(QStringLiteral("\\fldinst")), qPrintable(stored));
        QTextDocument again;
        RichText::read(again, stored);
        QCOMPARE(again.toPlainText(), QStringLiteral("Note: ") + plain);
        QCOMPARE(targets(again), expected);
        // Into the Word export, and back.
        QStringList links;
        // In the export a link belongs to a run, so one that spans several runs shows up several
        // times until the duplicates are removed.
        for (const Office::Paragraph &p : Office::paragraphsOfRichText(text))
            for (const Office::Run &r : p.runs)
                if (!r.link.isEmpty()) links << r.link;
        links.removeDuplicates();
        QCOMPARE(links, expected);
        // Kept in a named vector because the call below takes a first and a past-the-end pointer
        // into it, and the paragraphs must outlive that call.
        const std::vector<Office::Paragraph> ps = Office::paragraphsOfRichText(text);
        QTextDocument back;
        RichText::read(back, Office::richTextOfParagraphs(ps.data(), ps.data() + ps.size()));
        // Checked just for real links; the rows without a target make no claim about what comes
        // back from the paragraphs.
        if (!target.isEmpty()) QCOMPARE(targets(back), expected);
    }

    // An unedited text comes back byte for byte, also from a box on screen.
    void unchangedTextsComeBackAsStored_data() { storedTexts(); }
    void unchangedTextsComeBackAsStored() {
        QFETCH(QString, text);
        QTextDocument doc;
        RichText::read(doc, text);
        QCOMPARE(RichText::write(doc), text);
        RichTextEdit edit;
        edit.setTextRTF(text);
        edit.resize(400, 300);
        edit.show();
        // Waiting until the window is exposed lets the box lay out its text on screen first; none
        // of that may count as an edit.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        QCOMPARE(edit.textRTF(), text);
        // One keystroke makes it an edited text, written afresh.
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("z"));
        // The sample named "plain" is no RTF to begin with, and after the key press it must come
        // back as RTF like the others.
        QVERIFY(edit.textRTF() != text);
        QVERIFY(edit.textRTF().startsWith(QLatin1String("{\\rtf1")));
    }

    // Edited, a text reads back with the same formatting, and the writer's
    // output written again is the same text.
    void writtenTextsReadBackTheSame_data() { storedTexts(); }
    void writtenTextsReadBackTheSame() {
        QFETCH(QString, text);
        QTextDocument doc;
        RichText::read(doc, text);
        // generate is called because write would return the stored text of this unedited document
        // and the comparison would prove nothing.
        const QString first = RichText::generate(doc);
        QTextDocument again;
        RichText::read(again, first);
        // The first document is the reference: whatever the reader made of the stored text must
        // survive writing and reading, seen as formats here and as text below.
        QCOMPARE(describe(again), describe(doc));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        // Written, read and written again gives the same text, so repeated saving does not let a
        // text grow or drift.
        QCOMPARE(RichText::generate(again), first);
    }

    // A text far past what a document shown here holds is not built into
    // the document: it shows one line naming what the text holds too much
    // of, and writes back the stored text byte for byte. Just within every
    // limit a text is shown whole.
    void tooLargeTextsSayWhatTheyHold_data() {
        // Most rows go one past a single limit, and the last comes right up to several of them at
        // once. The reason is the exact wording that the notice shows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("megabytes");   // the stored-size limit lowered to this; 0: as it is
        QTest::addColumn<QString>("reason");  // empty: shown
        // Left open on purpose: each row that uses it appends its content and then the closing
        // brace.
        const QString head = QStringLiteral("{\\rtf1\\ansi ");
        const QString picture = QStringLiteral("{\\pict\\pngblip\\picw4\\pich3 ") + pngHex(Qt::red) + "}";
        // A final \par ends its paragraph without opening another, so 20,001 repeats make 20,001
        // paragraphs, one too many.
        QTest::newRow("paragraphs") << head + QStringLiteral("p\\par ").repeated(20001) + "}" << 0 << "more than 20,000 paragraphs";
        QTest::newRow("characters in one paragraph") << head + QString(1000001, 'c') + "}" << 0 << "more than 1,000,000 characters";
        QTest::newRow("pictures") << head + picture.repeated(1001) + "}" << 0 << "more than 1,000 pictures";
        // The 1,048,576 letters alone fill the lowered limit of 1 MB, and the header goes past it.
        // They are also more than 1,000,000 characters, so this row fixes that the stored size is
        // the reason named when both limits are passed.
        QTest::newRow("stored size") << head + QString(1024 * 1024, 'c') + "}" << 1 << "more than 1 MB of stored text";
        // No RTF at all: the paragraph limit holds for plain text as well.
        QTest::newRow("plain lines") << QStringLiteral("line\n").repeated(20001) << 0 << "more than 20,000 paragraphs";
        // Each group open keeps the state of the one around it: the text's own group and 1,000 within.
        QTest::newRow("nested groups") << head + QString(1000, '{') + "x" + QString(1000, '}') + "}" << 0
                                       << "more than 1,000 groups nested in one another";
        // Two million empty groups plus the text's own make 2,000,001, while none is nested deeper
        // than the second level.
        QTest::newRow("groups") << head + QStringLiteral("{}").repeated(2000000) + "}" << 0 << "more than 2,000,000 groups";
        // The numbers add up to the limits: 19,999 ended paragraphs and the open last one make
        // 20,000; there are 1,000 pictures; 999 nested groups inside the text's own make a depth
        // of 1,000; and 1 + 1,000 + 999 + 1,998,000 groups make 2,000,000. A change to one repeat
        // count has to be balanced in the others.
        QTest::newRow("within every limit")
            << head + QStringLiteral("p\\par ").repeated(19999) + picture.repeated(1000) + QString(900000, 'c') + QString(999, '{') +
                   QString(999, '}') + QStringLiteral("{}").repeated(1998000) + "}"
            << 0 << "";
    }
    void tooLargeTextsSayWhatTheyHold() {
        QFETCH(QString, text);
        QFETCH(int, megabytes);
        QFETCH(QString, reason);
        // showLimits gives a reference to limits shared by the whole program, so a copy is kept to
        // put back.
        const RichText::ShowLimits saved = RichText::showLimits();
        // A failing QCOMPARE returns from the middle of the test; the guard still runs then, and a
        // lowered limit cannot reach the rows and tests that follow.
        const auto restore = qScopeGuard([&] { RichText::showLimits() = saved; });
        // The ll makes the product 64 bits wide.
        if (megabytes) RichText::showLimits().bytes = megabytes * 1024ll * 1024;
        QTextDocument d;
        RichText::read(d, text);
        QCOMPARE(RichText::tooLargeToShow(d), reason);
        // Holds although the document contains just the notice: what is written is the stored
        // text, never the notice in its place.
        QCOMPARE(RichText::write(d), text);
        if (reason.isEmpty()) {
            // 19,999 ended paragraphs and the last one with the pictures and letters, so nothing
            // was cut off.
            QCOMPARE(d.blockCount(), 20000);
            return;
        }
        QCOMPARE(d.blockCount(), 1);
        QCOMPARE(d.toPlainText(), QStringLiteral("This text is too large to show here: it holds %1. It is kept as it is stored.").arg(reason));
        // Read again within the limits, the same document shows its text.
        RichText::read(d, QStringLiteral("{\\rtf1 short\\par}"));
        // The reason must not outlast the text it was given for.
        QCOMPARE(RichText::tooLargeToShow(d), QString());
        QCOMPARE(d.toPlainText(), QStringLiteral("short"));
    }

    void readerShowsFormatsAndCharacters() {
        QTextDocument doc;
        RichText::read(doc, storedTextsRow("code pages"));
        // Bytes are decoded by the font in force: c0 and e1 are А and б in code page 1251, b9 and
        // e6 are ą and ć under charset 238, and 80 is Ђ once \f0 is back.
        QCOMPARE(doc.toPlainText(), QString::fromUtf8("Абąć Ђ"));
        RichText::read(doc, storedTextsRow("unicode"));
        QCOMPARE(doc.toPlainText(), QString::fromUtf8("a€ b\uF0B7c日"));
        RichText::read(doc, storedTextsRow("formatted"));
        const QString d = describe(doc);
        // Twips turn into pixels at 96 to the inch, 15 twips to a pixel: 720 gives 48, -360 gives
        // -24, 120 gives 8 and 240 gives 16. Alignment 4 is Qt::AlignHCenter.
        QVERIFY2(d.contains(QLatin1String("P align=4 li=48 fi=-24 sb=8 sa=16")), qPrintable(d));
        // \fs counts half points, so \fs28 is 14 points.
        QVERIFY2(d.contains(QLatin1String("'bold' Arial 14 b1 i0 u0 s0")), qPrintable(d));
        QVERIFY2(d.contains(QLatin1String("'under' Arial 14 b0 i0 u1")), qPrintable(d));
        QVERIFY2(d.contains(QLatin1String("'gone' Arial 14 b0 i0 u0 s1")), qPrintable(d));
        QVERIFY2(d.contains(QLatin1String("'red' Arial 14 b0 i0 u0 s0 #ff0000")), qPrintable(d));
        // The first space after a control word ends the word and just the second one is text,
        // which is why the sample has two after \b0. \line shows as a newline here, just as a
        // paragraph's end does.
        QCOMPARE(doc.toPlainText(), QStringLiteral("Plain bold it under gone red\nright\ttab\nline\njust"));
        RichText::read(doc, storedTextsRow("picture"));
        // The goal size of 600 by 450 twips wins over the 4 by 3 pixels of the image: at 15 twips
        // to a pixel it is 40 by 30.
        QVERIFY2(describe(doc).contains(QLatin1String("image 40x30")), qPrintable(describe(doc)));
        // A table's cells are parted by tabs, its rows by paragraphs; edited,
        // it is written so and reads back the same.
        RichText::read(doc, storedTextsRow("table"));
        // The second row has an empty first and last cell, which leaves a tab before and after the
        // d. The last cell of a row adds no tab after itself.
        QCOMPARE(doc.toPlainText(), QStringLiteral("cell a\tcell b\tcell c\n\td\t\nafter"));
        QTextCursor(&doc).insertText(QStringLiteral("x "));
        // Makes sure that the write below goes through the writer instead of returning the stored
        // text.
        QVERIFY(!RichText::isUnedited(doc));
        QTextDocument again;
        RichText::read(again, RichText::write(doc));
        QCOMPARE(again.toPlainText(), QStringLiteral("x cell a\tcell b\tcell c\n\td\t\nafter"));
    }

    // Groups that cannot be shown are kept verbatim through an edit.
    void placeholdersKeepTheirGroups() {
        QTextDocument doc;
        RichText::read(doc, storedTextsRow("object"));
        QTextCursor(&doc).insertText(QStringLiteral("new "));
        const QString out = RichText::write(doc);
        // Searched for as one unbroken string, so the nested groups must keep their order, spacing
        // and braces.
        QVERIFY(out.contains(QLatin1String(
            "{\\object\\objemb{\\*\\objclass Package}\\objw100\\objh100{\\*\\objdata 0105000002}"
            "{\\result{\\pict\\wmetafile8 0100}}}")));
        QVERIFY(out.contains(QLatin1String("{\\*\\unknownthing keep me}")));
        // This group comes from the header that rtf puts in front, not from the body, and is kept
        // through an edit as well.
        QVERIFY(out.contains(QLatin1String("{\\*\\generator Msftedit 5.41.21.2510;}")));
        RichText::read(doc, storedTextsRow("word picture"));
        QTextCursor(&doc).insertText(QStringLiteral("y"));
        // The sample holds the picture twice, as the PNG that is shown and as a fallback for older
        // readers. The fallback must stay in the text although it is not shown.
        QVERIFY(RichText::write(doc).contains(QLatin1String("{\\nonshppict{\\pict\\wmetafile8 0102}}")));
    }

    // The plain text, garbled and truncated texts among them; it is what a
    // document read from the text shows.
    void plainTexts_data() {
        // Each row is checked against both plainText and a document read from the text, so the two
        // must treat damage in the same way.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // Without the RTF start, braces are ordinary characters and the text is shown as it is.
        QTest::newRow("not rtf") << QStringLiteral("plain {text}") << QStringLiteral("plain {text}");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("empty rtf") << rtf(QString()) << QString();
        QTest::newRow("one paragraph") << rtf(QStringLiteral("\\pard one\\par")) << QStringLiteral("one");
        // The first \par ends "one" and the second ends an empty paragraph, which gives one
        // newline; the last \par never adds a line of its own.
        QTest::newRow("empty last paragraph") << rtf(QStringLiteral("one\\par\\par")) << QStringLiteral("one\n");
        QTest::newRow("unterminated last") << rtf(QStringLiteral("one\\par two")) << QStringLiteral("one\ntwo");
        QTest::newRow("escapes") << rtf(QStringLiteral("a\\{b\\}c\\\\d\\~e\\emdash f\\tab g\\line h"))
                                 << QString::fromUtf8("a{b}c\\d e—f\tg\nh");
        QTest::newRow("truncated") << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 half a tex")
                                   << QStringLiteral("half a tex");
        QTest::newRow("truncated in table") << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Ari") << QString();
        // Braces with nothing left to close are ignored, and the text behind them is still read.
        QTest::newRow("extra closing") << QStringLiteral("{\\rtf1 a}}} b") << QStringLiteral("a b");
        QTest::newRow("unbalanced open") << QStringLiteral("{\\rtf1 a{\\b b{\\i c") << QStringLiteral("abc");
        // \' without two hex digits gives no character of its own: zz is then read as text, while
        // the lone 4 at the very end is dropped.
        QTest::newRow("bad hex") << QStringLiteral("{\\rtf1 x\\'zz y\\'4") << QStringLiteral("xzz y");
        QTest::newRow("bad unicode") << QStringLiteral("{\\rtf1 a\\u b\\u99999 cd\\u")
                                     << QString::fromUtf8("ab\u869Fd");
        QTest::newRow("ends in backslash") << QStringLiteral("{\\rtf1 a\\") << QStringLiteral("a");
        QTest::newRow("picture") << rtf(QStringLiteral("a{\\pict\\pngblip ") + pngHex() + QStringLiteral("}b"))
                                 << QString::fromUtf8("a\uFFFCb");
        // Data that cannot be decoded still leaves one object in the text, so the group has a
        // place and is not lost.
        QTest::newRow("undecodable picture") << rtf(QStringLiteral("a{\\pict\\pngblip 0011zz}b"))
                                             << QString::fromUtf8("a\uFFFCb");
        // Unknown and info groups ahead of the first text leave no mark, whereas the next row has
        // one in the middle of the text, which does.
        QTest::newRow("header groups") << rtf(QStringLiteral("{\\*\\bkmkstart x}{\\info{\\title T}}v\\par"))
                                       << QStringLiteral("v");
        QTest::newRow("unknown group in the text") << rtf(QStringLiteral("x{\\*\\bkmkstart b}y"))
                                                   << QString::fromUtf8("x\uFFFCy");
        // The \row stands inside a group, but it ends the row for the text around it: c starts a
        // new paragraph, and no tab follows b.
        QTest::newRow("table row in a group") << rtf(QStringLiteral("\\pard\\intbl a\\cell b\\cell\\pard\\intbl{\\trowd\\cellx1\\cellx2\\row}c"))
                                              << QStringLiteral("a\tb\nc");
        // The text ends without \row, and the open last cell is still shown.
        QTest::newRow("table cut short") << rtf(QStringLiteral("\\intbl a\\cell b")) << QStringLiteral("a\tb");
        QTest::newRow("picture in a cell") << rtf(QStringLiteral("\\intbl a\\cell{\\pict\\pngblip ") + pngHex() + QStringLiteral("}\\cell\\row"))
                                           << QString::fromUtf8("a\t\uFFFC");
    }
    void plainTexts() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QTextDocument doc;
        readsAsPlain(doc, text, plain);
    }

    // Numbers past every sensible size, where the reader uses a number as a
    // length, an index, a count or a measure: the text shows what it can.
    void hostileNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // The two ends of the signed 32-bit range, short of its lowest value, whose sign cannot be
        // turned round in 32 bits.
        const QString big = QStringLiteral("2147483647"), neg = QStringLiteral("-2147483647");
        // \bin announces that many raw characters to be passed over. The count goes far beyond the
        // end, so the rest of the text is swallowed, x and closing brace included, and what came
        // before stays.
        QTest::newRow("bin in the text") << QStringLiteral("{\\rtf1\\ansi\\deff0 The office lease \\bin") + big +
                                                QStringLiteral(" x}")
                                         << QStringLiteral("The office lease ");
        // Too many digits for 32 bits; the number must still act as a count past the end and not
        // wrap round to a small or negative one.
        QTest::newRow("bin, eleven digits") << QStringLiteral("{\\rtf1 a\\bin99999999999 x}") << QStringLiteral("a");
        // The raw data swallows the group's closing brace as well, so b is lost and the group
        // itself shows as one mark.
        QTest::newRow("bin in a skipped group") << QStringLiteral("{\\rtf1 a{\\*\\x \\bin") + big + QStringLiteral(" y}b}")
                                                << QString::fromUtf8("a\uFFFC");
        QTest::newRow("bin in the header") << QStringLiteral("{\\rtf1{\\info \\bin") + big + QStringLiteral(" y} b}")
                                           << QString();
        QTest::newRow("bin in a picture") << QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\bin") + big + QStringLiteral(" xy}b}")
                                          << QString::fromUtf8("a\uFFFC");
        QTest::newRow("bin in the font table")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\bin") + big + QStringLiteral(" Arial;}} b}") << QString();
        // A size that cannot be used must not cost any text: all three letters show, whatever size
        // they get.
        QTest::newRow("font size") << QStringLiteral("{\\rtf1\\fs") + big + QStringLiteral(" a\\fs") + neg +
                                          QStringLiteral(" b\\fs1 c}")
                                   << QStringLiteral("abc");
        QTest::newRow("indents") << QStringLiteral("{\\rtf1\\li") + big + QStringLiteral("\\fi") + neg + QStringLiteral("\\sb") +
                                        big + QStringLiteral("\\sa") + neg + QStringLiteral(" a\\par\\li") + neg +
                                        QStringLiteral(" b}")
                                 << QStringLiteral("a\nb");
        QTest::newRow("picture measures")
            << QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picwgoal") + big + QStringLiteral("\\pichgoal") + big +
                   QStringLiteral("\\picscalex") + big + QStringLiteral("\\picscaley") + neg + QLatin1Char(' ') + pngHex() +
                   QStringLiteral("}b}")
            << QString::fromUtf8("a\uFFFCb");
        QTest::newRow("unicode skip") << QStringLiteral("{\\rtf1\\uc") + big + QStringLiteral(" a\\u-2147450880 bcd}")
                                      << QString::fromUtf8("a\u8000");
        // None of these numbers names a usable code page or charset, and the byte e9 is then
        // expected as é under both fonts.
        QTest::newRow("code pages") << QStringLiteral("{\\rtf1\\ansicpg") + big +
                                           QStringLiteral("{\\fonttbl{\\f0\\fcharset") + neg + QStringLiteral("\\cpg") + big +
                                           QStringLiteral(" A;}{\\f1\\fcharset") + big + QStringLiteral(" B;}}\\f0 \\'e9\\f1 \\'e9}")
                                    << QString::fromUtf8("\u00E9\u00E9");
        // Colour and font numbers far outside their tables, negative ones too, must leave the text
        // readable.
        QTest::newRow("colours and fonts")
            << QStringLiteral("{\\rtf1{\\colortbl ;\\red") + big + QStringLiteral("\\green") + neg +
                   QStringLiteral(";}\\cf") + big + QStringLiteral(" a\\cf") + neg + QStringLiteral(" b\\f") + big +
                   QStringLiteral(" c\\f") + neg + QStringLiteral(" d\\deff") + neg + QStringLiteral(" e}")
            << QStringLiteral("abcde");
        QTest::newRow("alignment and switches") << QStringLiteral("{\\rtf1\\b") + neg + QStringLiteral("\\i") + big +
                                                       QStringLiteral("\\ul") + neg + QStringLiteral(" a}")
                                                << QStringLiteral("a");
    }
    void hostileNumbers() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QTextDocument doc;
        readsAsPlain(doc, text, plain);
        // readsAsPlain returns here even when it failed; going on would paint and rewrite a
        // document already known to be wrong.
        if (QTest::currentTestFailed()) return;
        // Shown on a page and written afresh, the measures stay within a page's.
        QImage page(400, 300, QImage::Format_RGB32);
        QPainter painter(&page);
        doc.setTextWidth(400);
        // Painting goes over the laid-out text as a screen would, so measures that survive the
        // reader are tried in drawing too.
        doc.drawContents(&painter, QRectF(0, 0, 400, 300));
        painter.end();
        // Taken as they stand, the spacing and size numbers would make the page millions of pixels
        // high; the bound shows that the reader confines them.
        QVERIFY2(doc.documentLayout()->documentSize().height() < 100000, qPrintable(describe(doc)));
        const QString written = readWriteRead(text);
        QTextDocument again;
        RichText::read(again, written);
        // The text written afresh carries the confined measures and must still show the same
        // characters as the stored one.
        QCOMPARE(again.toPlainText(), plain);
    }

    // Mutated documents: bytes changed, spans cut and doubled, braces and
    // control words with extreme numbers put in. Each is read, written and
    // read again within a moment. The seed is fixed, so a failure repeats;
    // the failing text is printed.
    void mutatedDocumentsReadAndWrite() {
        QStringList seeds;
        for (const auto &[name, text] : storedList()) seeds << text;
        seeds << rtf(QStringLiteral("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard after\\par"));
        // Control words that take a length, an index, a size or a destination, and the symbols *
        // and ', which change how the text behind them is read.
        static const char *const words[] = {"bin", "fs", "li", "fi", "sb", "sa", "u", "uc", "f", "cf", "ansicpg", "cpg",
                                            "fcharset", "picwgoal", "pichgoal", "picscalex", "picscaley", "pict", "pngblip",
                                            "par", "cell", "row", "deff", "red", "b", "*", "'", "fonttbl", "colortbl"};
        // Values on both sides of the 16-bit and 32-bit borders, plus no number at all and one
        // that is too long for 32 bits.
        static const char *const numbers[] = {"", "0", "1", "-1", "255", "32767", "65535", "65536", "-32768",
                                              "2147483647", "-2147483648", "2147483648", "99999999999"};
        QRandomGenerator rng(20261219);
        const int kDocuments = 3000;
        QElapsedTimer each;
        for (int k = 0; k < kDocuments; ++k) {
            // Each document starts from an untouched sample, so damage does not pile up beyond the
            // one to four edits made below.
            QString t = seeds.at(int(rng.bounded(qsizetype(seeds.size()))));
            const int edits = 1 + int(rng.bounded(4));
            // A cut can leave the text empty, and then there is no position to draw, so the loop
            // ends early.
            for (int e = 0; e < edits && !t.isEmpty(); ++e) {
                const int at = int(rng.bounded(qsizetype(t.size())));
                switch (rng.bounded(5)) {
                // One of the 128 ASCII codes, control characters and NUL included.
                case 0: t[at] = QChar(char16_t(rng.bounded(0x80))); break;
                case 1: t.remove(at, int(rng.bounded(16))); break;
                // Doubles up to 31 characters from somewhere else in the text, which can split
                // control words and copy half a group.
                case 2: t.insert(at, t.mid(int(rng.bounded(qsizetype(t.size()))), int(rng.bounded(32)))); break;
                case 3: t.insert(at, rng.bounded(2) ? QLatin1Char('{') : QLatin1Char('}')); break;
                default:
                    // Half of the time no space follows, so the word or its number runs into the
                    // text behind it: "\fs1" put before "20" becomes "\fs120".
                    t.insert(at, QLatin1Char('\\') + QLatin1String(words[rng.bounded(int(std::size(words)))]) +
                                     QLatin1String(numbers[rng.bounded(int(std::size(numbers)))]) +
                                     (rng.bounded(2) ? QStringLiteral(" ") : QString()));
                    break;
                }
            }
            each.start();
            readWriteRead(t);
            // The time covers both reads, both layouts and the writing of one document. Each
            // document has its own two seconds, so one slow text cannot hide among many fast ones.
            QVERIFY2(each.elapsed() < 2000, qPrintable(QStringLiteral("slow: ") + t));
        }
    }

    // The blocks read without a document are the document's blocks and
    // fragments, and the text written from blocks is what the writer makes of
    // a document built of them: over hand-made texts, the stored samples and
    // mutated ones (fixed seed). A text the blocks cannot carry says so.
    void blocksAsTheDocumentHasThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("carried");
        QTest::newRow("empty") << QString() << true;
        // Every kind of line end in one text: CR LF together, CR, LF, the paragraph separator and
        // the line separator. The blocks have to split it exactly as the document does.
        QTest::newRow("plain") << QStringLiteral("one\r\ntwo\rthree\nfour\u2029five\u2028six\t\u00e9\u4e2d\U0001F600\n") << true;
        // QTextDocument uses U+FDD0 internally to mark the start of a frame, so the blocks must
        // decline a text that contains it.
        QTest::newRow("plain frame mark") << QStringLiteral("a\uFDD0b") << false;
        QTest::newRow("formats") << rtf(QStringLiteral("\\pard\\qc\\f0\\fs20 plain \\b bold\\b0  \\i it\\i0  \\ul u\\ulnone  "
                                                       "\\strike s\\strike0  \\cf1 red\\cf2 blue\\cf0  \\f1 times\\par"
                                                       "\\pard\\qr right\\line line\\tab tab\\par\\qj last"))
                                 << true;
        // Bold is switched off and on again between a and b with no text in between, so both
        // belong to one span, as the document would join them.
        QTest::newRow("equal formats join") << rtf(QStringLiteral("\\b a\\b0\\b b\\b0 \\plain\\f0 c\\par\\par")) << true;
        QTest::newRow("non-ASCII") << rtf(QStringLiteral("\\'e9\\'df \\u20013?\\u25991? \\f1\\'b9\\'e6 \\~\\emdash\\par")) << true;
        QTest::newRow("only paragraphs") << rtf(QStringLiteral("\\par\\par\\par")) << true;
        QTest::newRow("table") << rtf(QStringLiteral("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard after"))
                               << true;
        QTest::newRow("picture") << rtf(QStringLiteral("a{\\pict\\pngblip ") + pngHex() + QStringLiteral("}b")) << false;
        QTest::newRow("object") << rtf(QStringLiteral("a{\\object\\objemb{\\*\\objdata 0102}}b")) << false;
        // 13 is a carriage return and 8233 the paragraph separator, here given as characters
        // inside a run and not as \par; the blocks decline such a text.
        QTest::newRow("separator in a run") << rtf(QStringLiteral("a\\u13?b\\u8233?c")) << false;
    }
    void blocksAsTheDocumentHasThem() {
        QFETCH(QString, text);
        QFETCH(bool, carried);
        QCOMPARE(checkBlocks(text), carried);
        // The long run over samples and mutated texts is done once, tied to this one row; without
        // the test it would be repeated for every row. Renaming the row "formats" would switch it
        // off.
        if (QString(QTest::currentDataTag()) != QLatin1String("formats")) return;
        QStringList texts;
        for (const auto &[name, t] : storedList()) texts << t;
        QRandomGenerator rng(20261220);
        // Taken before the loop adds to texts, so every mutation starts from a stored sample and
        // not from an earlier mutation.
        const QStringList seeds = texts;
        for (int k = 0; k < 1500; ++k) {
            QString t = seeds.at(int(rng.bounded(qsizetype(seeds.size()))));
            for (int e = 0; e < 3 && !t.isEmpty(); ++e) {
                const int at = int(rng.bounded(qsizetype(t.size())));
                static const char *const words[] = {"\\par", "\\b", "\\b0", "\\qc", "\\qr", "\\pard", "\\plain", "\\cf1",
                                                    "\\f1", "\\fs40", "\\line", "\\u233?", "\\'e9", "{", "}", "\\ul"};
                switch (rng.bounded(3)) {
                // 0x20 plus 0 to 0x5e gives printable ASCII only, milder than the other test: the
                // aim is texts that the blocks still carry often enough to compare.
                case 0: t[at] = QChar(char16_t(0x20 + rng.bounded(0x5f))); break;
                case 1: t.remove(at, int(rng.bounded(8))); break;
                default: t.insert(at, QLatin1String(words[rng.bounded(int(std::size(words)))])); break;
                }
            }
            texts << t;
        }
        for (const QString &t : std::as_const(texts)) {
            // The result is ignored, since a mutated text may be carried or not; what counts is
            // that the comparisons inside hold whenever it is.
            checkBlocks(t);
            // The comparison failed inside a helper, so the loop has to ask. Stopping here prints
            // the text that caused it.
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("the text: ") + t));
        }
    }

    // The box exchanges RTF with the clipboard, plain text beside it.
    void clipboardCarriesRtf() {
        RichTextEdit from, to;
        from.setTextRTF(rtf(QStringLiteral("\\b bold\\b0  plain\\par")));
        from.selectAll();
        from.copy();
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(QStringLiteral("text/rtf")));
        // The same content is offered under both type names, as programs differ in which one they
        // ask for.
        QVERIFY(mime->hasFormat(QStringLiteral("application/rtf")));
        QCOMPARE(mime->text(), QStringLiteral("bold plain"));
        to.paste();
        QCOMPARE(to.text(), QStringLiteral("bold plain"));
        // The text gives no size, and RTF then means 24 half points, hence 12. Finding bold Arial
        // in the second box shows that the RTF was pasted and not the plain text beside it.
        QVERIFY(describe(*to.document()).contains(QLatin1String("'bold' Arial 12 b1")));
        // Plain text alone is pasted as text.
        QApplication::clipboard()->setText(QStringLiteral("{\\rtf1 not parsed}"));
        // Emptied so that the comparison below sees the second paste alone.
        to.clear();
        to.paste();
        // The clipboard now offers plain text and no RTF type, so even a text that starts like RTF
        // is put in literally.
        QCOMPARE(to.text(), QStringLiteral("{\\rtf1 not parsed}"));
    }

};

// The moc include after the namespace is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
QV_TEST_MAIN(tst_RichText)
} // namespace tests_richtext
#include "tst_richtext.moc"
