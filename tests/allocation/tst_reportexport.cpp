// Report export: a small report of two pages (texts needing escaping in every
// format, a fill, a rule, a picture, a check box, an empty line) written in
// each of the six formats and read back by independent readers (pdftotext,
// libtiff, openpyxl, Python's HTML parser, an RTF reader of the test's own,
// the bytes of the text file); the export dialog's controls, the settings it
// passes, its file and folder prompts, and failures that leave no file.
#include "DiskLimits.h"
#include "PageCheck.h"
#include "QvTest.h"
#include "XlsxRead.h"

#include "allocation/reports/frmBxReportExport.h"
#include "platform/printing/PageDocument.h"
#include "platform/reports/ReportExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringDecoder>
#include <tiffio.h>

namespace tests_reportexport {

using namespace ReportEngine;

namespace {

// Angle brackets and the ampersand are markup in HTML and XML, and the double quotes force the
// text export to quote the field and double them: the file holds "Report <&> ""Title""".
const QString Title = QStringLiteral("Report <&> \"Title\"");
// Backslash and braces are RTF's own syntax, and the accented letter is outside ASCII. With no
// comma, quote or line break in it, the text export is expected to leave this field unquoted.
const QString Braces = QStringLiteral("Caf\u00e9 {x}\\y");
// Holds both quotes and a comma, so it stays quoted under the semicolon and the empty delimiter
// too: the quotes alone are reason enough.
const QString Quoted = QStringLiteral("say \"hi\", ok");
// The first letter, U+03A9 or 937, does not exist in ISO-8859-1 while the second, U+00FC or 252,
// does; htmlCharset relies on that mix.
const QString Omega = QStringLiteral("\u03a9 \u00fc");

// A page whose drawing and placed items agree, built item by item.
struct PageBuilder {
    ReportPage page;
    // Positions and sizes are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches,
    // which the TIFF test meets again as 1700 by 2200 pixels.
    PageBuilder() { page.size = QSizeF(12240, 15840); }
    // Appends an item and returns a reference into the page's list, so the caller can set what
    // differs from the defaults. The next add may move the list's storage, so finish with the
    // reference before adding another item.
    PlacedItem &add(ItemKind kind, const QRectF &box, const QString &text = QString()) {
        PlacedItem it;
        it.kind = kind;
        it.box = box;
        it.text = text;
        it.font = QFont(QStringLiteral("Arial"));
        it.font.setPointSizeF(10);
        page.items.append(it);
        return page.items.last();
    }
    // Shorthand for a single line of text, 280 twips high, enough for the 10 point font (200
    // twips). Texts that need more height, such as the two-line one, go through add with their own
    // box.
    PlacedItem &text(double left, double top, double width, const QString &text) {
        return add(ItemKind::Text, QRectF(left, top, width, 280), text);
    }
    // Paints the items into the page's picture in the order they were added, so a later one covers
    // an earlier one. This keeps the drawing and the item list in step, whichever of the two an
    // export reads.
    ReportPage done() {
        QPainter p(&page.picture);
        for (const PlacedItem &it : page.items) {
            switch (it.kind) {
            case ItemKind::Fill: p.fillRect(it.box, it.backColor); break;
            // The line runs from one corner of the box to the opposite one, so a box without
            // height gives a horizontal rule.
            case ItemKind::Rule: p.setPen(QPen(it.foreColor, it.lineWidth)); p.drawLine(it.box.topLeft(), it.box.bottomRight()); break;
            case ItemKind::Picture: p.drawImage(it.box, it.image); break;
            case ItemKind::Text:
            case ItemKind::CheckBox:
                // An invalid background colour means the item has no ground of its own, and
                // whatever was painted before shows through.
                if (it.backColor.isValid()) p.fillRect(it.box, it.backColor);
                p.setPen(it.foreColor);
                p.setFont(Printing::PageDocument::pageFont(it.font));
                // The text drawn comes from itemText and not from the item's text field: the
                // ticked box stores "Funded", but the tests read back "[X] Funded".
                p.drawText(it.box, int(it.alignment), itemText(it));
                break;
            }
        }
        // The painter has to let go of the picture before the page is copied out, or the copy
        // would be taken from a recording still in progress.
        p.end();
        return page;
    }
};

// Builds the one report that the tests export. Texts with the same top form a row: tops 2400, 2700
// and 3000 make three rows in columns starting at 1440, 4440 and 5940. The expected strings in
// text_data, the sample points in tiff and the positions in rtf are tied to these numbers, so
// change them together.
ReportPages report() {
    ReportPages pages;
    PageBuilder one;
    // The band reaches from 1440 to 2040 and encloses the title's box, 1500 to 1900. It is added
    // first so that the title is painted over it, and the workbook test expects the title's cell
    // to carry this grey, 224 being hexadecimal E0.
    one.add(ItemKind::Fill, QRectF(1440, 1440, 9360, 600)).backColor = QColor(224, 224, 224);
    PlacedItem &title = one.add(ItemKind::Text, QRectF(1440, 1500, 9360, 400), Title);
    title.font.setBold(true);
    title.font.setPointSizeF(14);
    title.alignment = Qt::AlignHCenter | Qt::AlignTop;
    one.text(1440, 2400, 3000, QStringLiteral("Name"));
    one.text(4440, 2400, 1500, QStringLiteral("Cost")).alignment = Qt::AlignRight | Qt::AlignTop;
    one.text(5940, 2400, 3000, QStringLiteral("Note"));
    one.text(1440, 2700, 3000, Braces);
    // The comma inside the number makes the text export quote it when the delimiter is a comma,
    // and leave it bare when the delimiter is a semicolon.
    one.text(4440, 2700, 1500, QStringLiteral("1,234")).alignment = Qt::AlignRight | Qt::AlignTop;
    one.text(5940, 2700, 3000, Quoted);
    // The line break is part of one field. It has to survive as a break inside a quoted text
    // field, a workbook cell and an RTF paragraph.
    one.add(ItemKind::Text, QRectF(1440, 3000, 3000, 400), QStringLiteral("Line1\nLine2"));
    // An empty text in the middle of a row still occupies its column: the text export must write
    // two delimiters in a row here, or the next text would slide into the Cost column.
    one.text(4440, 3000, 1500, QString());
    one.add(ItemKind::Text, QRectF(5940, 3000, 3000, 400), Omega);
    // Built from two points with the same y, so the rectangle is 9360 wide and has no height. Code
    // that drops empty rectangles would lose the rule.
    PlacedItem &rule = one.add(ItemKind::Rule, QRectF(QPointF(1440, 3500), QPointF(10800, 3500)));
    rule.foreColor = Qt::blue;
    // The image measures 40 by 20 pixels and its box 1200 by 600 twips, the same two to one shape,
    // so it is enlarged without distortion. One flat colour lets the TIFF test compare a single
    // pixel.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    one.add(ItemKind::Picture, QRectF(1440, 3700, 1200, 600)).image = red;
    // These two empty texts at 4500 are a row of their own with nothing in it. Kept, it is written
    // as a lone delimiter; with suppressEmptyLines it disappears.
    one.text(1440, 4500, 3000, QString());
    one.text(4440, 4500, 1500, QString());
    // The background 255, 255, 153 is looked for as FFFF99 in the workbook and as an entry of the
    // colour table in the RTF file.
    one.text(1440, 4900, 3000, QStringLiteral("Funded row")).backColor = QColor(255, 255, 153);
    pages.pages.append(one.done());

    PageBuilder two;
    two.text(1440, 1440, 6000, QStringLiteral("Second page"));
    PlacedItem &box = two.add(ItemKind::CheckBox, QRectF(1440, 1800, 3000, 280), QStringLiteral("Funded"));
    box.checked = true;
    pages.pages.append(two.done());
    // Each entry pairs a title with a page index counted from 0, so "Second" with 1 becomes a link
    // to r_page2.htm#p2. The brackets in the first title check the escaping in the contents files.
    pages.contents = {{QStringLiteral("Main <Report>"), 0}, {QStringLiteral("Second"), 1}};
    return pages;
}

// Returns an emptied folder under the test's temporary path. What an earlier run or data row left
// there is removed first, because many tests compare the folder's whole listing.
QString folder(const QString &name) {
    const QString path = QvTest::tempPath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// A file that cannot be opened reads as empty, just like an empty file. The checks built on it
// look for known content, so a missing file still fails them.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the script with the arguments as sys.argv[1] onwards and returns its standard output.
// Errors from Python are only logged as a warning; the output is then empty or cut short, and it
// is the caller's check on the result that fails.
QString runPython(const QString &script, const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    p.waitForFinished(60000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (!err.trimmed().isEmpty()) qWarning().noquote() << err;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts of an HTML file as a browser's parser reads them, entities resolved.
QStringList htmlTexts(const QString &path, const QString &encoding = QStringLiteral("utf-8")) {
    // With convert_charrefs the parser resolves entities and hands over the text between two tags
    // in one piece, so the title arrives whole and not split at its ampersand. Pieces that are
    // only white space are dropped. The result travels as JSON, which keeps line breaks inside a
    // text and is plain ASCII on the pipe.
    const QString out = runPython(QStringLiteral("import sys, json, html.parser\n"
                                                 "class P(html.parser.HTMLParser):\n"
                                                 "    def __init__(s):\n"
                                                 "        super().__init__(convert_charrefs=True); s.t=[]\n"
                                                 "    def handle_data(s, d):\n"
                                                 "        d=d.strip()\n"
                                                 "        if d: s.t.append(d)\n"
                                                 "p=P(); p.feed(open(sys.argv[1], encoding=sys.argv[2]).read())\n"
                                                 "print(json.dumps(p.t))\n"),
                                  {path, encoding});
    QStringList texts;
    // Output that is not valid JSON gives an empty array and so an empty list, which the contains
    // checks then report.
    for (const QJsonValue &v : QJsonDocument::fromJson(out.toUtf8()).array()) texts << v.toString();
    return texts;
}

// The paragraphs of an RTF file: escapes resolved, destinations skipped.
QStringList rtfParagraphs(const QByteArray &rtf) {
    QStringList paragraphs;
    QString current;
    // One entry per open group, telling whether its text is to be skipped. The first entry stands
    // for the level outside all groups and is never removed, so last() has something to return
    // throughout.
    QList<bool> skip{false};
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            // A group inside a skipped one is skipped as well, whatever it starts with; that is
            // how the nested groups of a font table or a shape stay out of the text.
            bool s = skip.last();
            // Ten bytes are enough to recognise the longest name tested, \colortbl with its nine
            // characters.
            const QByteArray ahead = rtf.mid(i + 1, 10);
            if (ahead.startsWith("\\*") || ahead.startsWith("\\fonttbl") || ahead.startsWith("\\colortbl") ||
                ahead.startsWith("\\pict") || ahead.startsWith("\\shp"))
                s = true;
            skip.append(s);
        } else if (c == '}') {
            // A surplus closing brace is ignored here instead of emptying the stack. The balance
            // of the braces is checked separately in the rtf test.
            if (skip.size() > 1) skip.removeLast();
        } else if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            // An escaped backslash or brace is text. Stepping over both characters keeps an
            // escaped brace from opening or closing a group: \{x\} gives {x} and leaves the stack
            // alone.
            if (n == '\\' || n == '{' || n == '}') {
                if (!skip.last()) current += QLatin1Char(n);
                ++i;
                continue;
            }
            // A control word is a run of letters and then an optional signed number: \posx1440
            // splits into the word posx and the number 1440. For a control symbol such as \* the
            // word is empty and the loop goes on with the character after the backslash.
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j]))) ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) ++k;
            while (k < rtf.size() && std::isdigit(uchar(rtf[k]))) ++k;
            const int param = rtf.mid(j, k - j).toInt();
            // One space after a control word belongs to the word and is not text. A second space
            // would be kept.
            if (k < rtf.size() && rtf[k] == ' ') ++k;
            if (!skip.last()) {
                if (word == "par") {
                    // Text counts as a paragraph only when \par closes it; a rest after the last
                    // \par is not returned.
                    paragraphs << current;
                    current.clear();
                } else if (word == "line") current += QLatin1Char('\n');
                else if (word == "u") {
                    current += QChar(char16_t(uint16_t(int16_t(param))));
                    if (k < rtf.size() && rtf[k] == '?') ++k;
                }
            }
            // k already stands on the first character after the control word, and the loop's own
            // increment moves there.
            i = k - 1;
        } else if (c != '\r' && c != '\n' && !skip.last()) {
            // Bare line breaks in an RTF source only wrap the file and are not text, so they are
            // left out along with skipped groups.
            current += QLatin1Char(c);
        }
    }
    return paragraphs;
}

} // namespace

// The format tests export the same report() into a folder of their own and read the result back.
// An export function answers with an empty string on success and with the reason otherwise, hence
// the comparisons with QString(). Qt Test runs the slots in the order they are declared, which the
// last test depends on.
class tst_reportexport : public QObject {
    Q_OBJECT
private slots:
    // ---- the formats, read back ----

    void text_data() {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<QString>("expected");
        // The part the first two rows share. The title is quoted for its quotes, the number for
        // its comma, and Line1/Line2 for its line break, which stays a bare \n while rows end in
        // \r\n. The fill, the rule and the picture leave no trace in the text.
        const QString lines = QStringLiteral("\"Report <&> \"\"Title\"\"\"\r\nName,Cost,Note\r\n") + Braces +
                              QStringLiteral(",\"1,234\",\"say \"\"hi\"\", ok\"\r\n\"Line1\nLine2\",,") + Omega +
                              QStringLiteral("\r\n");
        // The row of two empty texts shows up as one comma before "Funded row".
        QTest::newRow("comma, empty lines kept")
            << QStringLiteral(",") << false
            << lines + QStringLiteral(",\r\nFunded row\r\nSecond page\r\n[X] Funded\r\n");
        QTest::newRow("comma, empty lines suppressed")
            << QStringLiteral(",") << true << lines + QStringLiteral("Funded row\r\nSecond page\r\n[X] Funded\r\n");
        // A field holding the delimiter is quoted; the comma no longer is one.
        QTest::newRow("semicolon delimiter")
            << QStringLiteral(";") << true
            << QStringLiteral("\"Report <&> \"\"Title\"\"\"\r\nName;Cost;Note\r\n") + Braces +
                   QStringLiteral(";1,234;\"say \"\"hi\"\", ok\"\r\n\"Line1\nLine2\";;") + Omega +
                   QStringLiteral("\r\nFunded row\r\nSecond page\r\n[X] Funded\r\n");
        // Without a delimiter the fields of a row run together, as in NameCostNote. The comma is
        // then an ordinary character, so 1,234 is not quoted, but quotes and line breaks still are
        // reasons to quote.
        QTest::newRow("empty delimiter")
            << QString() << true
            << QStringLiteral("\"Report <&> \"\"Title\"\"\"\r\nNameCostNote\r\n") + Braces +
                   QStringLiteral("1,234\"say \"\"hi\"\", ok\"\r\n\"Line1\nLine2\"") + Omega +
                   QStringLiteral("\r\nFunded row\r\nSecond page\r\n[X] Funded\r\n");
    }
    void text() {
        QFETCH(QString, delimiter);
        QFETCH(bool, suppress);
        QFETCH(QString, expected);
        const ReportPages pages = report();
        const QString dir = folder(QStringLiteral("text"));
        // Both encodings are written within one data row into the same folder, hence the two file
        // names.
        for (const bool unicode : {false, true}) {
            TextOptions o;
            o.fileName = dir + (unicode ? QStringLiteral("/u.txt") : QStringLiteral("/a.txt"));
            o.delimiter = delimiter;
            o.suppressEmptyLines = suppress;
            o.unicode = unicode;
            QCOMPARE(exportText(pages, o), QString());
            QByteArray bytes;
            if (unicode) {
                // The Unicode file is UTF-16 with the low byte first and starts with the byte
                // order mark FF FE.
                bytes = QByteArray("\xff\xfe", 2);
                // size() counts 16-bit units, so the length in bytes is twice that. utf16() has
                // the byte order of the machine, which matches the mark above on a little-endian
                // one.
                bytes += QByteArray(reinterpret_cast<const char *>(expected.utf16()), expected.size() * 2);
            } else {
                // The other file is UTF-8 without a mark in front, so its very first byte is the
                // quote that opens the title.
                bytes = expected.toUtf8();
            }
            QCOMPARE(readAll(o.fileName), bytes);
        }
    }

    void pdf() {
        const QString path = folder(QStringLiteral("pdf")) + QStringLiteral("/r.pdf");
        PdfOptions o;
        o.fileName = path;
        QCOMPARE(exportPdf(report(), o), QString());
        QString why;
        const QString text = PageCheck::pdfText(path, &why);
        QVERIFY2(!text.isEmpty(), qPrintable(why));
        // The reader ends a page with a form feed, the last page included. Skipping empty parts
        // drops the piece after the final one, and the count is that of the pages.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        for (const QString &s : {Title, Braces, QStringLiteral("Line2"), QStringLiteral("Funded row")})
            QVERIFY2(pages[0].contains(s), qPrintable(s));
        QVERIFY(pages[1].contains(QStringLiteral("Second page")));
        // Together with the check before it, this shows that the texts went to their own page and
        // that the pages kept their order.
        QVERIFY(!pages[0].contains(QStringLiteral("Second page")));
    }

    void tiff() {
        const QString path = folder(QStringLiteral("tiff")) + QStringLiteral("/r.tif");
        QCOMPARE(exportTiff(report(), path), QString());
        // The open file already stands on its first page, so the loop handles a page before it
        // moves on. TIFFReadDirectory returns 0 when no further page follows.
        TIFF *tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
        QVERIFY(tif);
        int pages = 0;
        do {
            ++pages;
            uint32_t w = 0, h = 0;
            float xres = 0, yres = 0;
            uint16_t unit = 0, compression = 0;
            // A tag missing from the file leaves its variable at the zero set above, and the
            // comparison below fails.
            TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
            TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
            TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
            TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres);
            TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
            TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
            QCOMPARE(w, 1700u);   // 8.5 in at 200 dpi
            QCOMPARE(h, 2200u);
            QCOMPARE(xres, 200.f);
            QCOMPARE(yres, 200.f);
            QCOMPARE(unit, uint16_t(RESUNIT_INCH));
            QCOMPARE(compression, uint16_t(COMPRESSION_LZW));
            if (pages == 1) {
                // The picture's red and the fill's grey are where the page put them.
                std::vector<uint32_t> raster(size_t(w) * h);
                // The top-left orientation makes row 0 of the raster the top of the page; the
                // library's plain call would put the bottom row first and turn the sample points
                // upside down.
                QVERIFY(TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0));
                const auto at = [&](double x, double y) {
                    // Turns twips into pixels at 200 dpi and cuts off the fraction: the point
                    // 1800, 4000 becomes column 250 and row 555.
                    const uint32_t p = raster[size_t(y * 200 / 1440) * w + size_t(x * 200 / 1440)];
                    return QColor(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)));
                };
                // Inside the picture's box, 1440 to 2640 across and 3700 to 4300 down. LZW loses
                // nothing, so the colours can be compared exactly.
                QCOMPARE(at(1800, 4000), QColor(Qt::red));
                // Inside the grey band but far to the right of the title, which is centred around
                // 6120, so no letter can cover the sampled pixel.
                QCOMPARE(at(10000, 1900), QColor(224, 224, 224));
                // The lowest item of the page ends at 5180, so this point shows the bare paper.
                QCOMPARE(at(6000, 10000), QColor(Qt::white));
            }
        } while (TIFFReadDirectory(tif));
        TIFFClose(tif);
        QCOMPARE(pages, 2);
    }

    void xlsx_data() {
        QTest::addColumn<bool>("multiSheet");
        QTest::newRow("a sheet per page") << true;
        QTest::newRow("one sheet with page breaks") << false;
    }
    void xlsx() {
        QFETCH(bool, multiSheet);
        const QString path = folder(QStringLiteral("xlsx")) + QStringLiteral("/r.xlsx");
        XlsOptions o;
        o.fileName = path;
        o.multiSheet = multiSheet;
        QCOMPARE(exportXls(report(), o), QString());
        QvTest::XlsxFile x;
        QVERIFY(x.open(path));
        QCOMPARE(x.structureProblems(), QStringList());
        // openpyxl: every cell's value, boldness and fill, the merges and the row breaks.
        const QString json = runPython(
            QStringLiteral("import sys, json, openpyxl\n"
                           "wb = openpyxl.load_workbook(sys.argv[1])\n"
                           "out = {}\n"
                           "for ws in wb.worksheets:\n"
                           "    cells = []\n"
                           "    for row in ws.iter_rows():\n"
                           "        for c in row:\n"
                           "            if c.value is not None or c.fill.fgColor.rgb not in (None, '00000000'):\n"
                           "                cells.append([c.coordinate, c.value, bool(c.font.b), str(c.fill.fgColor.rgb)])\n"
                           "    out[ws.title] = {'cells': cells, 'merged': [str(m) for m in ws.merged_cells.ranges],\n"
                           "                     'breaks': [b.id for b in ws.row_breaks.brk], 'images': len(ws._images)}\n"
                           "print(json.dumps(out))\n"),
            {path});
        // The script keys its result by sheet title, so the number of keys is the number of
        // sheets.
        const QJsonObject book = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(book.size(), multiSheet ? 2 : 1);
        QStringList values;
        bool titleBold = false, fundedFilled = false, bandFilled = false;
        int images = 0, breaks = 0;
        for (const QJsonValue &sheet : book) {
            images += sheet[QStringLiteral("images")].toInt();
            breaks += int(sheet[QStringLiteral("breaks")].toArray().size());
            // Boxes of different widths share a sheet's column grid, so a wide one must span
            // several columns. On the second page the boxes start together at 1440 but end at 7440
            // and 4440, so that sheet needs a merge too.
            QVERIFY(!sheet[QStringLiteral("merged")].toArray().isEmpty());
            for (const QJsonValue &c : sheet[QStringLiteral("cells")].toArray()) {
                const QJsonArray a = c.toArray();
                // An empty cell and a number both turn into an empty string here. "1,234" is
                // therefore found further down only if it was stored as text and not as a number.
                const QString v = a[1].toString(), fill = a[3].toString();
                if (!v.isEmpty()) values << v;
                // Only the end of the colour is compared because openpyxl puts the alpha value in
                // front, as in FFE0E0E0. The flags start out false, so a missing title fails as
                // well.
                if (v == Title) titleBold = a[2].toBool(), bandFilled = fill.endsWith(QLatin1String("E0E0E0"));
                if (v == QLatin1String("Funded row")) fundedFilled = fill.endsWith(QLatin1String("FFFF99"));
            }
        }
        for (const QString &s : {Title, Braces, Quoted, QStringLiteral("1,234"), QStringLiteral("Line1\nLine2"), Omega,
                                 QStringLiteral("Second page"), QStringLiteral("[X] Funded")})
            QVERIFY2(values.contains(s), qPrintable(s + QStringLiteral(" in ") + values.join(QLatin1Char('|'))));
        QVERIFY(titleBold);
        QVERIFY(bandFilled);
        QVERIFY(fundedFilled);
        QCOMPARE(images, 1);
        // A break separates two pages on one sheet, so two pages need exactly one; with a sheet
        // per page there is nothing to separate.
        QCOMPARE(breaks, multiSheet ? 0 : 1);
        if (multiSheet) QCOMPARE(x.sheetNames(), (QStringList{QStringLiteral("Page 1"), QStringLiteral("Page 2")}));
    }

    void html_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("multiPage");
        QTest::addColumn<bool>("css");
        // 0 stands for no contents file, 1 for a simple list, 2 for one that expands and 3 for
        // XML, as the rows and the files they expect show.
        QTest::addColumn<int>("toc");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("positioned, a file per page")
            << 1 << true << false << 0 << false
            << QStringList{QStringLiteral("r_page1.htm"), QStringLiteral("r_page2.htm"), QStringLiteral("r_img1.png")};
        QTest::newRow("tables, one file, style sheet")
            << 0 << false << true << 0 << false
            << QStringList{QStringLiteral("r.htm"), QStringLiteral("r.css"), QStringLiteral("r_img1.png")};
        QTest::newRow("simple contents in frames")
            << 1 << true << false << 1 << true
            << QStringList{QStringLiteral("r_page1.htm"), QStringLiteral("r_page2.htm"), QStringLiteral("r_img1.png"),
                           QStringLiteral("r_toc.htm"), QStringLiteral("r_frames.htm")};
        QTest::newRow("expanding contents") << 0 << true << false << 2 << false
                                            << QStringList{QStringLiteral("r_page1.htm"), QStringLiteral("r_page2.htm"),
                                                           QStringLiteral("r_img1.png"), QStringLiteral("r_toc.htm")};
        QTest::newRow("XML contents") << 1 << false << false << 3 << false
                                      << QStringList{QStringLiteral("r.htm"), QStringLiteral("r_img1.png"),
                                                     QStringLiteral("r_toc.xml")};
    }
    void html() {
        QFETCH(int, version);
        QFETCH(bool, multiPage);
        QFETCH(bool, css);
        QFETCH(int, toc);
        QFETCH(bool, frames);
        QFETCH(QStringList, files);
        const QString dir = folder(QStringLiteral("html"));
        HtmlOptions o;
        o.prefix = dir + QStringLiteral("/r");
        o.htmlVersion = version;
        o.multiPage = multiPage;
        o.createCss = css;
        o.tocFormat = toc;
        o.createFrameset = frames;
        o.title = QStringLiteral("A & B");
        QCOMPARE(exportHtml(report(), o), QString());
        // The whole listing is compared, so a file too many fails just as a missing one does. Both
        // lists are sorted, which leaves the rows free to name their files in a readable order.
        QStringList present = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
        present.sort();
        files.sort();
        QCOMPARE(present, files);
        // Hidden folders are included, so a working folder left behind by the export would show up
        // here.
        QCOMPARE(QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        const QString first = dir + (multiPage ? QStringLiteral("/r_page1.htm") : QStringLiteral("/r.htm"));
        const QStringList texts = htmlTexts(first);
        for (const QString &s : {QStringLiteral("A & B"), Title, Braces, Quoted, Omega, QStringLiteral("Funded row")})
            QVERIFY2(texts.contains(s), qPrintable(s + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
        // The first file must hold the second page exactly when all pages share one file:
        // r_page1.htm must not contain it, r.htm must.
        QCOMPARE(texts.contains(QStringLiteral("Second page")), !multiPage);
        QVERIFY(readAll(first).contains("r_img1.png"));
        if (toc == 1 || toc == 2) {
            const QStringList entries = htmlTexts(dir + QStringLiteral("/r_toc.htm"));
            QVERIFY(entries.contains(QStringLiteral("Main <Report>")));
            // The rows with an HTML contents file all write a file per page, so the link names
            // both the page's file and its anchor. The second page, index 1, has the anchor p2.
            QVERIFY(readAll(dir + QStringLiteral("/r_toc.htm")).contains("r_page2.htm#p2"));
        }
        if (toc == 3) {
            QXmlStreamReader x(readAll(dir + QStringLiteral("/r_toc.xml")));
            QStringList titles;
            while (!x.atEnd())
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("entry"))
                    titles << x.attributes().value(QStringLiteral("title")).toString();
            // The loop also ends at the first XML error. Without this check a broken file would
            // show up only as missing titles, with no reason given.
            QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
            QCOMPARE(titles, (QStringList{QStringLiteral("Main <Report>"), QStringLiteral("Second")}));
        }
        if (frames) QVERIFY(readAll(dir + QStringLiteral("/r_frames.htm")).contains("src=\"r_toc.htm\""));
    }

    // The images folder apart from the pages; the pages point at it relatively.
    // Without folders the pages go to the prefix's folder, or to the documents folder.
    void htmlFolders() {
        const QString dir = folder(QStringLiteral("htmlfolders"));
        QDir().mkpath(dir + QStringLiteral("/pages"));
        QDir().mkpath(dir + QStringLiteral("/pics"));
        HtmlOptions o;
        // The prefix is a bare name here, so the two folder options alone decide where the files
        // go.
        o.prefix = QStringLiteral("r");
        o.htmlFolder = dir + QStringLiteral("/pages");
        o.imagesFolder = dir + QStringLiteral("/pics");
        o.multiPage = false;
        QCOMPARE(exportHtml(report(), o), QString());
        QVERIFY(QFile::exists(dir + QStringLiteral("/pics/r_img1.png")));
        // From the folder pages the way to the picture leads up one level and down into pics. An
        // absolute path would still work on this machine but break once the export is moved.
        QVERIFY(readAll(dir + QStringLiteral("/pages/r.htm")).contains("src=\"../pics/r_img1.png\""));

        // Here the prefix carries a folder and the folder options are empty, so pages and images
        // both go to the prefix's folder. The options are filled by position: a member moved or
        // inserted in HtmlOptions shifts these values.
        const HtmlTargets withFolder = htmlTargets(HtmlOptions{dir + QStringLiteral("/x"), {}, {}, {}, {}, 1, 0, false, false, false, true});
        QCOMPARE(withFolder.pagesFolder, dir);
        QCOMPARE(withFolder.imagesFolder, dir);
        QCOMPARE(withFolder.baseName, QStringLiteral("x"));
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A bare name with no folder at all falls back to the documents folder. Only htmlTargets
        // is asked, with no export after it, as the target would be the user's real folder.
        const HtmlTargets bare = htmlTargets(HtmlOptions{QStringLiteral("x"), {}, {}, {}, {}, 1, 0, false, false, false, true});
        QCOMPARE(bare.pagesFolder, docs);
        QCOMPARE(bare.imagesFolder, docs);
    }

    // A MIME archive holds the page and its picture in one file.
    void htmlArchive() {
        const QString dir = folder(QStringLiteral("mht"));
        HtmlOptions o;
        o.prefix = dir + QStringLiteral("/r");
        o.mimeArchive = true;
        QCOMPARE(exportHtml(report(), o), QString());
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("r.mht")});
        // Prints a line with type, location and decoded length for each part that is not itself a
        // container, and for the HTML part a second line saying whether it holds the second page
        // and the title with its markup escaped.
        const QString out = runPython(QStringLiteral("import sys, email\n"
                                                     "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                                                     "for p in m.walk():\n"
                                                     "    if p.is_multipart(): continue\n"
                                                     "    print(p.get_content_type(), p['Content-Location'], len(p.get_payload(decode=True)))\n"
                                                     "    if p.get_content_type() == 'text/html':\n"
                                                     "        h = p.get_payload(decode=True).decode('utf-8')\n"
                                                     "        print('second' if 'Second page' in h else '', 'escaped' if '&lt;&amp;&gt;' in h else '')\n"),
                                      {dir + QStringLiteral("/r.mht")});
        QVERIFY2(out.contains(QStringLiteral("text/html r.htm")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("image/png r_img1.png")), qPrintable(out));
        // The two words stand on one line of the output only when both conditions hold; if either
        // fails, this string is not found.
        QVERIFY2(out.contains(QStringLiteral("second escaped")), qPrintable(out));
    }

    // A character set of its own: texts it cannot hold become character
    // references; one that is not known names itself and writes nothing.
    void htmlCharset() {
        const QString dir = folder(QStringLiteral("charset"));
        HtmlOptions o;
        o.prefix = dir + QStringLiteral("/r");
        o.multiPage = false;
        o.charset = QStringLiteral("ISO-8859-1");
        QCOMPARE(exportHtml(report(), o), QString());
        const QByteArray bytes = readAll(dir + QStringLiteral("/r.htm"));
        QVERIFY(bytes.contains("charset=ISO-8859-1"));
        // The second letter would fit into ISO-8859-1, but the export is expected to write it as a
        // reference too once the text holds a character that does not fit.
        QVERIFY(bytes.contains("&#937; &#252;"));
        QVERIFY(htmlTexts(dir + QStringLiteral("/r.htm"), QStringLiteral("latin-1")).contains(Omega));

        const QString other = folder(QStringLiteral("charset-unknown"));
        o.prefix = other + QStringLiteral("/r");
        // The same options are used again, with a fresh folder in the prefix, so that the listing
        // below is not mixed up with the file written above.
        o.charset = QStringLiteral("no-such-set");
        const QString why = exportHtml(report(), o);
        QVERIFY2(why.contains(QStringLiteral("no-such-set")), qPrintable(why));
        QCOMPARE(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void rtf() {
        const QString path = folder(QStringLiteral("rtf")) + QStringLiteral("/r.rtf");
        QCOMPARE(exportRtf(report(), path), QString());
        const QByteArray rtf = readAll(path);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        // Escaped braces are text and must not count. Taking them off both sides leaves opening
        // against closing group braces: the text {x} adds one escaped brace of each kind and
        // cancels out.
        QCOMPARE(rtf.count('{'), rtf.count('}') - rtf.count("\\}") + rtf.count("\\{"));
        const QStringList paragraphs = rtfParagraphs(rtf);
        for (const QString &s : {Title, Braces, Quoted, QStringLiteral("Line1\nLine2"), Omega, QStringLiteral("Second page"),
                                 QStringLiteral("[X] Funded")})
            QVERIFY2(paragraphs.contains(s), qPrintable(s + QStringLiteral(" in ") + paragraphs.join(QLatin1Char('|'))));
        QVERIFY(!rtf.contains("\xc3"));              // nothing but ASCII
        QCOMPARE(rtf.count("\\sbkpage"), 2);         // a section, and so a page, per page
        QCOMPARE(rtf.count("\\pngblip"), 1);
        // The left and top of the title's box, passed on in twips, the unit RTF uses itself, so no
        // conversion takes place.
        QVERIFY(rtf.contains("\\posx1440\\posy1500"));
        QVERIFY(rtf.contains("{\\sv 20}"));          // the rule as a line shape
        QVERIFY(rtf.contains("\\red255\\green255\\blue153"));
    }

    // A disk that refuses the write: every format reports it and leaves no file.
    void fullDisk_data() {
        QTest::addColumn<int>("format");
        // One row per format index, named by its number. readOnlyFolder takes its rows from here
        // as well.
        for (int f = 0; f < frmBxReportExport::FormatCount; ++f) QTest::newRow(qPrintable(QString::number(f))) << f;
    }
    void fullDisk() {
        QFETCH(int, format);
        const QString dir = folder(QStringLiteral("full"));
        // The small file system is mounted over the test's folder, so the full disk affects this
        // folder alone. Where mounting is not permitted the row is skipped and does not fail.
        QvTest::SmallDisk disk(dir, QStringLiteral("size=64k"));
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        // Uses up the remaining room with a file named filler, the one entry the folder may hold
        // at the end.
        disk.fill();
        const QString name = dir + QStringLiteral("/out");
        const ReportPages pages = report();
        QString why;
        // The case numbers follow the format list of the dialog. A format added there without a
        // case here would leave why empty and fail the check after the switch.
        switch (format) {
        case 0: why = exportRtf(pages, name); break;
        case 1: why = exportPdf(pages, PdfOptions{name, 1, 75, {}}); break;
        case 2: why = exportHtml(pages, HtmlOptions{name, {}, {}, {}, {}, 1, 0, false, false, false, true}); break;
        case 3: why = exportXls(pages, XlsOptions{name}); break;
        case 4: why = exportTiff(pages, name); break;
        case 5: why = exportText(pages, TextOptions{name, QStringLiteral(","), false, false}); break;
        }
        QVERIFY(!why.isEmpty());
        // Hidden entries are listed too, so a half-written or temporary file is noticed as well as
        // one under the final name.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("filler")});
    }

    // ---- the dialog ----

    void dialogOpens() {
        frmBxReportExport d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Export"));
        // No format is chosen at first, which is why all the option panels start hidden and OK has
        // nothing to do yet.
        QCOMPARE(d.cboExportFormat->currentIndex(), -1);
        QCOMPARE(d.cboExportFormat->count(), 6);
        for (QWidget *panel : d.picOptions) QVERIFY(panel->isHidden());
        QCOMPARE(d.cboAcrobatVersion->currentText(), QStringLiteral("1 - Acrobat 3.x"));
        QCOMPARE(d.pdfOptions().jpegQuality, 75);
        QCOMPARE(d.pdfOptions().fontsNotEmbedded, QString());
        // Which fonts are listed depends on the machine, so only their presence is checked here.
        // The ticking further down uses the first two entries and so needs a list of at least two.
        QVERIFY(d.lstPDFFonts->count() > 0);
        const HtmlOptions h = d.htmlOptions();
        QCOMPARE(h.htmlVersion, 1);
        QCOMPARE(h.tocFormat, 0);
        QVERIFY(h.multiPage && !h.createCss && !h.createFrameset && !h.mimeArchive);
        const XlsOptions x = d.xlsOptions();
        QCOMPARE(x.version, 8);
        QCOMPARE(QList<int>({x.borderSpace, x.minColWidth, x.minRowHeight}), QList<int>({59, 1011, 128}));
        QVERIFY(x.autoRowHeight && x.doubleBoundaries && x.pageBreaks && x.multiSheet && x.marginSpace && x.trimEmptySpace);
        const TextOptions t = d.textOptions();
        QCOMPARE(t.delimiter, QStringLiteral(","));
        QVERIFY(!t.suppressEmptyLines && !t.unicode);
        // HTML output takes a prefix and folders instead of a single file name, so its place among
        // the browse buttons is empty. Code that loops over the buttons has to allow for the null.
        QCOMPARE(d.btnBrowse[frmBxReportExport::Html], nullptr);

        // Choosing a format shows its panel alone; what was typed elsewhere stays.
        d.cboExportFormat->setCurrentIndex(frmBxReportExport::Text);
        d.txtFilename[frmBxReportExport::Text]->setText(QStringLiteral("kept"));
        d.cboExportFormat->setCurrentIndex(frmBxReportExport::Xls);
        QVERIFY(!d.picOptions[frmBxReportExport::Xls]->isHidden());
        QVERIFY(d.picOptions[frmBxReportExport::Text]->isHidden());
        // Panels are moved as well as hidden: the chosen one stands at x 104 and the others keep a
        // negative x outside the dialog.
        QCOMPARE(d.picOptions[frmBxReportExport::Xls]->x(), 104);
        QVERIFY(d.picOptions[frmBxReportExport::Text]->x() < 0);
        QCOMPARE(d.txtFilename[frmBxReportExport::Text]->text(), QStringLiteral("kept"));

        // Fonts not to embed: the ticked names in list order, each with its semicolon.
        d.lstPDFFonts->item(1)->setCheckState(Qt::Checked);
        // Ticked after the second entry on purpose: the names must come out in list order and not
        // in the order of ticking.
        d.lstPDFFonts->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(d.pdfOptions().fontsNotEmbedded,
                 d.lstPDFFonts->item(0)->text() + QLatin1Char(';') + d.lstPDFFonts->item(1)->text() + QLatin1Char(';'));
        // The check box has the opposite sense of the option: ticked means one file for all pages,
        // so multiPage turns false.
        d.chkSinglePage->setChecked(true);
        QVERIFY(!d.htmlOptions().multiPage);
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("whole") << QStringLiteral("59") << 59;
        QTest::newRow("half up to even") << QStringLiteral("59.5") << 60;
        // Together with the row before it this pins rounding of halves to the even neighbour:
        // rounding up would give 59 for 58.5, and cutting off would give 59 for 59.5.
        QTest::newRow("half down to even") << QStringLiteral("58.5") << 58;
        QTest::newRow("number then text") << QStringLiteral("12 twips") << 12;
        QTest::newRow("no number") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(frmBxReportExport::leadingNumber(text), value);
    }

    // OK without pages, without a format or without a file name does nothing and says nothing.
    void okDoesNothing_data() {
        QTest::addColumn<bool>("withPages");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("no pages") << false << int(frmBxReportExport::Text) << QStringLiteral("a.txt");
        QTest::newRow("no format") << true << -1 << QStringLiteral("a.txt");
        // The name consists of blanks only, so a test for an empty string alone would let it
        // through.
        QTest::newRow("no file name") << true << int(frmBxReportExport::Text) << QStringLiteral("  ");
    }
    void okDoesNothing() {
        QFETCH(bool, withPages);
        QFETCH(int, format);
        QFETCH(QString, name);
        const QString dir = folder(QStringLiteral("nothing"));
        QvTest::Prompts prompts;
        ReportPages pages = report();
        frmBxReportExport d;
        if (withPages) d.Pages = &pages;
        d.cboExportFormat->setCurrentIndex(format);
        // All the boxes are filled, so in each row just one requirement is missing. The blank name
        // is set as it is, since a folder in front would make it a usable path.
        for (QLineEdit *box : d.txtFilename) box->setText(name.trimmed().isEmpty() ? name : dir + QLatin1Char('/') + name);
        d.btnOK_Click();
        // 0 is the result of a dialog that was not accepted. Nothing was announced to prompts
        // either, in keeping with an OK that says nothing.
        QCOMPARE(d.result(), 0);
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList());
        QV_VERIFY_PROMPTS(prompts);
    }

    // The save dialog's name gets the format's extension; a file of the name
    // with the extension added is replaced only when the user says so.
    void browse() {
        const QString dir = folder(QStringLiteral("browse"));
        QvTest::Prompts prompts;
        frmBxReportExport d;
        d.txtFilename[frmBxReportExport::Xls]->setText(QStringLiteral("before"));
        // Expected prompts are announced before the click, together with the answer to give; here
        // the save dialog answers with a name without extension.
        prompts->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/book"));
        d.btnBrowse_Click(frmBxReportExport::Xls);
        QCOMPARE(d.txtFilename[frmBxReportExport::Xls]->text(), dir + QStringLiteral("/book.xlsx"));
        QCOMPARE(prompts->asked().last().filter, QStringLiteral("Microsoft Excel Document (*.xlsx)"));

        // Creates an empty file; the temporary QFile closes it at the end of the statement.
        QFile(dir + QStringLiteral("/old.rtf")).open(QIODevice::WriteOnly);
        prompts->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/old"));
        // The save dialog was answered with "old", which does not exist. The file in the way,
        // old.rtf, comes up only once the extension is added, so the question has to be asked at
        // that point.
        prompts->expectMessage(Prompt::vbNo, QStringLiteral("already exists"));
        d.btnBrowse_Click(frmBxReportExport::Rtf);
        // No discards the chosen name altogether, and the box stays as empty as it was.
        QCOMPARE(d.txtFilename[frmBxReportExport::Rtf]->text(), QString());
        prompts->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/old"));
        prompts->expectMessage(Prompt::vbYes, QStringLiteral("already exists"));
        d.btnBrowse_Click(frmBxReportExport::Rtf);
        QCOMPARE(d.txtFilename[frmBxReportExport::Rtf]->text(), dir + QStringLiteral("/old.rtf"));

        // A cancelled save dialog or folder browser leaves the box as it was.
        prompts->expectFile(Prompt::Kind::SaveFile, QString());
        d.btnBrowse_Click(frmBxReportExport::Rtf);
        QCOMPARE(d.txtFilename[frmBxReportExport::Rtf]->text(), dir + QStringLiteral("/old.rtf"));
        prompts->expectFile(Prompt::Kind::Folder, dir);
        d.btnHTMLFolder_Click();
        QCOMPARE(d.txtHTMLFolder->text(), dir);
        QCOMPARE(prompts->asked().last().title, QStringLiteral("Select the HTML pages folder"));
        prompts->expectFile(Prompt::Kind::Folder, QString());
        d.btnHTMLFolder_Click();
        QCOMPARE(d.txtHTMLFolder->text(), dir);
        // This folder does not exist yet; the box takes the browser's answer without creating or
        // testing it here.
        prompts->expectFile(Prompt::Kind::Folder, dir + QStringLiteral("/img"));
        d.btnAuxFolder_Click();
        QCOMPARE(d.txtAuxFolder->text(), dir + QStringLiteral("/img"));
        QV_VERIFY_PROMPTS(prompts);
    }

    // A typed name of a file that is there: OK asks first, No keeps the file
    // and the dialog; a name the save dialog asked about is not asked again.
    void typedNameOfAFileThatIsThere() {
        const QString dir = folder(QStringLiteral("typed"));
        const QString target = dir + QStringLiteral("/out.txt");
        QVERIFY(QvTest::writeFile(target, "the user's own file"));
        ReportPages pages = report();
        frmBxReportExport d;
        d.Pages = &pages;
        d.cboExportFormat->setCurrentIndex(frmBxReportExport::Text);
        // Typed without the extension, so the check for an existing file must look at the
        // completed name, out.txt, and not at what stands in the box.
        d.txtFilename[frmBxReportExport::Text]->setText(dir + QStringLiteral("/out"));
        {
            QvTest::Prompts prompts;
            prompts->expectMessage(Prompt::vbNo, QStringLiteral("out.txt already exists.\nDo you want to replace it?"));
            d.btnOK_Click();
            QV_VERIFY_PROMPTS(prompts);
        }
        QCOMPARE(d.result(), 0);
        QCOMPARE(readAll(target), QByteArray("the user's own file"));
        {
            QvTest::Prompts prompts;
            prompts->expectMessage(Prompt::vbYes, QStringLiteral("already exists"));
            d.btnOK_Click();
            QV_VERIFY_PROMPTS(prompts);
        }
        // The same dialog accepts on the second try, which shows that the earlier No left its
        // format and file name in place.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(readAll(target).startsWith("\"Report <&>"));
        // Chosen in the save dialog, which asked: OK writes it at once.
        frmBxReportExport again;
        again.Pages = &pages;
        again.cboExportFormat->setCurrentIndex(frmBxReportExport::Text);
        QvTest::Prompts prompts;
        prompts->expectFile(Prompt::Kind::SaveFile, target);
        again.btnBrowse_Click(frmBxReportExport::Text);
        // The file exists by now, written by the first dialog, yet no message is announced: the
        // save dialog's question has already covered this very name.
        again.btnOK_Click();
        QV_VERIFY_PROMPTS(prompts);
        QCOMPARE(again.result(), int(QDialog::Accepted));
    }

    // The viewer's entry: the dialog over the pages, OK writes the chosen
    // format (its extension added to a typed name) and closes the dialog.
    void exportFromTheViewer() {
        const QString dir = folder(QStringLiteral("viewer"));
        QvTest::Prompts prompts;
        ReportPages pages = report();
        bool accepted = false;
        prompts->expectDialog(QStringLiteral("frmBxReportExport"), true, [&](QDialog &dialog) {
            // The prompt is matched by class name before this handler runs, which is what makes
            // the plain static_cast hold.
            auto &d = static_cast<frmBxReportExport &>(dialog);
            QCOMPARE(d.Pages, &pages);
            d.cboExportFormat->setCurrentIndex(frmBxReportExport::Text);
            d.txtFilename[frmBxReportExport::Text]->setText(dir + QStringLiteral("/out"));
            d.chkTXTSupressEmptyLines->setChecked(true);
            d.btnOK_Click();
            // Read while the dialog is still there, as showReportExport gives the test no dialog
            // to ask once it has returned.
            accepted = d.result() == QDialog::Accepted;
        });
        showReportExport(pages, nullptr);
        QVERIFY(accepted);
        QVERIFY(readAll(dir + QStringLiteral("/out.txt")).startsWith("\"Report <&>"));
        QV_VERIFY_PROMPTS(prompts);
    }

    // A file that cannot be written: "Error Exporting Document" with the
    // reason, the dialog stays open with its inputs, no file is left.
    void exportFails() {
        const QString dir = folder(QStringLiteral("fails"));
        QDir().mkpath(dir + QStringLiteral("/taken.pdf"));   // a folder where the file would go
        QvTest::Prompts prompts;
        ReportPages pages = report();
        frmBxReportExport d;
        d.Pages = &pages;
        d.cboExportFormat->setCurrentIndex(frmBxReportExport::Pdf);
        d.txtFilename[frmBxReportExport::Pdf]->setText(dir + QStringLiteral("/taken.pdf"));
        // A single message is expected, the failure itself. A folder of that name does not lead to
        // the question about replacing a file.
        prompts->expectMessage(Prompt::vbOK);
        d.btnOK_Click();
        QCOMPARE(prompts->asked().last().title, QStringLiteral("Error Exporting Document"));
        QVERIFY(!prompts->asked().last().text.isEmpty());
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.txtFilename[frmBxReportExport::Pdf]->text(), dir + QStringLiteral("/taken.pdf"));
        // The folder that stood in the way must still be there, and no temporary file may lie
        // beside it.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("taken.pdf")});

        d.txtFilename[frmBxReportExport::Pdf]->setText(dir + QStringLiteral("/missing/r.pdf"));
        // This time the parent folder is missing. The export must say so and not create the folder
        // on its own.
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("does not exist"));
        d.btnOK_Click();
        QCOMPARE(d.result(), 0);
        QV_VERIFY_PROMPTS(prompts);
    }

    // Last: from here on folder permissions hold for this process.
    void readOnlyFolder_data() { fullDisk_data(); }
    void readOnlyFolder() {
        QFETCH(int, format);
        static const bool applied = [] {
            // The initialiser of a static runs once, on the first data row, although the slot runs
            // again for each format.
            QvTest::applyPermissionsFromNowOn();
            return true;
        }();
        Q_UNUSED(applied);
        const QString dir = folder(QStringLiteral("readonly"));
        // The owner may still list and enter the folder but not create files in it, so the listing
        // at the end keeps working while the export must fail.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        QvTest::Prompts prompts;
        ReportPages pages = report();
        frmBxReportExport d;
        d.Pages = &pages;
        d.cboExportFormat->setCurrentIndex(format);
        // The dialog is used here instead of the export functions, so this also covers its message
        // for each format; the row's number picks both the format and its file name box.
        d.txtFilename[size_t(format)]->setText(dir + QStringLiteral("/r"));
        prompts->expectMessage(Prompt::vbOK);
        d.btnOK_Click();
        QCOMPARE(prompts->asked().last().title, QStringLiteral("Error Exporting Document"));
        QCOMPARE(d.result(), 0);
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Gives back write access, which removing entries from the folder would need.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QV_VERIFY_PROMPTS(prompts);
    }
};

QV_TEST_MAIN(tst_reportexport)

} // namespace tests_reportexport

#include "tst_reportexport.moc"
