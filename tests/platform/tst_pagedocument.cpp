// The page layer on its own: the flow cursor across page breaks, tables
// broken between rows with their heading repeated, orientation, and the
// replay of the pages to PDF (page count and range, a stopped job), images,
// SVG and a printer, through the printer dialog's indirection, each page
// playing back as a picture of the same drawing would.
#include "DiskLimits.h"
#include "QvTest.h"
#include "PageCheck.h"
#include "PageTexts.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PageDrawing.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/WordDocument.h"
#include "platform/twips.h"
#include "platform/office/Zip.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QPicture>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextLayout>

namespace tests_pagedocument {

using namespace Printing;

namespace {

// A small page: 4 by 6 inches with half-inch margins (twips 5760 x 8640, 720 margins).
QPageLayout smallPage(QPageLayout::Orientation o = QPageLayout::Portrait) {
    // The margins are in points, so 36 of 72 to the inch is half an inch, or 720 twips. In
    // portrait this leaves a printable area 4320 wide and 7200 high that ends at 7920; the tests
    // below write these numbers out, so a change here must be followed there.
    return QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch), o, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

// Counts page objects by searching the raw bytes, which works while the page dictionaries stand
// uncompressed in the file. The lookahead rejects the /Pages tree node. A file that cannot be
// opened gives -1, which can match no expected count.
int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // conversion.
    return int(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// The texts of every page, page by page.
QList<QStringList> textsByPage(const PageDocument &doc) {
    // Document pages count from 1 but the list from 0: pages[0] holds the texts of page 1. A page
    // without text still adds an empty list, so the indexes stay in step.
    QList<QStringList> pages;
    for (int n = 1; n <= doc.pageCount(); ++n) {
        QStringList l;
        for (const auto &t : PageTexts::of(doc.page(n))) l << t.text;
        pages << l;
    }
    return pages;
}

// The second column is seven times the row number, so Row3 stands beside 21 and a lost, doubled or
// mismatched row shows up. Heading rows come first because headingRows counts from the top of the
// table.
PageTable numberedTable(int bodyRows, int headingRows) {
    PageTable t;
    t.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    t.headingRows = headingRows;
    for (int r = 0; r < headingRows; ++r) t.addRow({QStringLiteral("Head%1").arg(r), QStringLiteral("Value")});
    for (int r = 1; r <= bodyRows; ++r) t.addRow({QStringLiteral("Row%1").arg(r), QString::number(r * 7)});
    return t;
}

// A small grid as the data grid prints: a heading too long for its column
// (headings are never elided, so its cell cuts it) beside an empty one, a
// name elided in its cell, an italic name, texts that fit, numbers to the
// right, a coloured cell.
FlexGrid &smallGrid() {
    // Built on the first call and then shared by the tests that paint it. Callers get the same
    // object by reference, so changing it in one test would change what the later ones draw.
    static std::unique_ptr<FlexGrid> g;
    if (g) return *g;
    g = std::make_unique<FlexGrid>();
    g->setCols(4);
    g->setRows(7);
    g->setFixedRows(1);
    g->setColWidth(0, 2200);
    // These columns are less than half as wide as the first, which makes the long heading in
    // column 1 overflow while the short numbers fit.
    for (int c = 1; c < 4; ++c) g->setColWidth(c, 900);
    const QStringList heads{QStringLiteral("Alternative"), QStringLiteral("A heading far too long for its column"),
                            QString(), QStringLiteral("Jiffy")};
    for (int c = 0; c < 4; ++c) g->setTextMatrix(0, c, heads[c]);
    for (int r = 1; r < 7; ++r) {
        // Row 3 carries the name that is too long for its column; the other rows get a short one,
        // whose letters j and q reach below the baseline.
        g->setTextMatrix(r, 0, r == 3 ? QStringLiteral("An alternative with a name much longer than its column")
                                      : QStringLiteral("Item %1 fjq").arg(r));
        // Row 3, column 1 gives 3 * 1000 / 3, the text 1000.00 that the PDF test below looks for;
        // row 1 beside it gives 333.33.
        for (int c = 1; c < 4; ++c) g->setTextMatrix(r, c, QString::number(r * 1000.0 / (c + 2), 'f', 2));
    }
    g->setColAlignment(1, flexAlignRightCenter);
    // The four numbers are the first and last row and column of the range, so this and the next
    // call each touch a single cell.
    g->setCell(flexcpFontItalic, 4, 0, 4, 0, true);
    g->setCell(flexcpBackColor, 2, 2, 2, 2, QColor(200, 230, 255));
    return *g;
}

// The grid as the page layer paints it, in page twips from a corner.
void paintSmallGrid(QPainter &p, const QPointF &at) {
    // The caller's coordinates come back unchanged through save and restore, so a test can go on
    // drawing in page twips.
    p.save();
    // The move comes before the scaling so that the corner is still counted in twips. After it one
    // unit is a grid pixel: at 15 twips to the pixel, pixel 10 lies 150 twips from the corner.
    p.translate(at);
    p.scale(Twips::perPixelX(), Twips::perPixelY());
    const FlexGrid &g = smallGrid();
    // The range ends at the last row and column themselves, hence the minus one on both counts.
    g.PaintCells(p, 0, 0, g.Rows() - 1, g.Cols() - 1, QPoint(0, 0));
    p.restore();
}

// The pages of a PDF as pdftoppm draws them, one image each.
QList<QImage> pdfImages(const QString &pdf) {
    // An empty list stands for a missing tool, a timeout or a failed run alike. The caller
    // compares the number of images with 1, so these cases fail there instead of passing unseen.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess p;
    // The test that reads these images converts twips to pixels with the same 150 dots per inch,
    // so both places must change together.
    p.start(tool, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf, prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QList<QImage> pages;
    // The number of pages is not known here, so files are taken in order until a number has none.
    for (int n = 1;; ++n) {
        const QString file = QStringLiteral("%1-%2.png").arg(prefix).arg(n);
        if (!QFile::exists(file)) break;
        // The image is read completely before its file is removed, and the fixed format lets
        // callers read the pixels of any page in the same way.
        pages << QImage(file).convertToFormat(QImage::Format_RGB32);
        // Without the removal, a later run with the same prefix could pick up pages left over from
        // this one.
        QFile::remove(file);
    }
    return pages;
}

// Restores the platform's printer dialog when a test ends.
struct PrintAnswer {
    // Installs the function as the answer of the printer dialog for as long as this object lives.
    // The tests pass lambdas that capture their locals by reference, so the object must be
    // declared after those locals and go before them.
    explicit PrintAnswer(PrintDialogFunction f) { setPrintDialog(std::move(f)); }
    // An empty function brings back the platform dialog, not an answer that was installed earlier,
    // so two of these objects must not overlap.
    ~PrintAnswer() { setPrintDialog({}); }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data feeds rows to the one it is
// named after. The tests build their own documents: startDoc opens page 1, drawing calls move the
// cursor, and the result is read back as texts, pixels or a written file.
class tst_PageDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutInTwips() {
        // The layout goes in as inches and points and comes out in twips: 4 * 1440 is 5760, and
        // less 720 on both sides leaves 4320 to print on.
        PageDocument doc(smallPage());
        QCOMPARE(doc.pageWidth(), 5760.0);
        QCOMPARE(doc.pageHeight(), 8640.0);
        QCOMPARE(doc.printableRect(), QRectF(720, 720, 4320, 7200));
        // Turning the page swaps width and height but leaves the four margins at 720, so the
        // printable area becomes 7200 by 4320.
        doc.setOrientation(QPageLayout::Landscape);
        QCOMPARE(doc.pageWidth(), 8640.0);
        QCOMPARE(doc.pageHeight(), 5760.0);
        QCOMPARE(doc.printableRect(), QRectF(720, 720, 7200, 4320));
        // The margins are given in twips. A negative one is taken as 0, and setting them must not
        // undo the landscape orientation chosen before.
        doc.setMargins(QMarginsF(0, 100, -5, 200));
        QCOMPARE(doc.margins(), QMarginsF(0, 100, 0, 200));
        QCOMPARE(doc.pageLayout().orientation(), QPageLayout::Landscape);
    }

    void paragraphsFlowOntoNewPages() {
        PageDocument doc(smallPage());
        doc.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        doc.startDoc();
        QCOMPARE(doc.currentY(), 720.0);
        // The line height is measured, not assumed, so the test holds whatever metrics the font
        // has on this machine.
        const double line = doc.textSize(QStringLiteral("Line")).height();
        const int perPage = int(7200 / line);
        for (int i = 1; i <= perPage + 3; ++i) doc.paragraph(QStringLiteral("Line %1").arg(i));
        QCOMPARE(doc.pageCount(), 2);
        // Three lines on page 2, from its top margin.
        QVERIFY(qAbs(doc.currentY() - (720 + 3 * line)) < 1);
        doc.endDoc();
        const auto pages = textsByPage(doc);
        // Page 1 must be filled to the last line that fits: a break one line early would still
        // give two pages but fail here.
        QCOMPARE(pages[0].size(), perPage);
        QCOMPARE(pages[0].last(), QStringLiteral("Line %1").arg(perPage));
        QCOMPARE(pages[1], (QStringList{QStringLiteral("Line %1").arg(perPage + 1), QStringLiteral("Line %1").arg(perPage + 2),
                                        QStringLiteral("Line %1").arg(perPage + 3)}));
        // Every line of page 2 stands inside the margins.
        for (const auto &t : PageTexts::of(doc.page(2))) QVERIFY(t.at.y() > 720 && t.at.y() < 7920);
    }

    void longParagraphWrapsAndBreaksBetweenLines() {
        PageDocument doc(smallPage());
        doc.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        doc.startDoc();
        // Puts the cursor one and a half lines above the bottom margin at 7920, so that one line
        // fits and a second does not. The break must then fall inside the paragraph.
        doc.setCurrentY(7920 - 1.5 * doc.textSize(QStringLiteral("x")).height());
        const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi");
        // Measures the wrapped height at the width the paragraph will have. More than twice the
        // single line height means at least three lines, so that text is left for page 2.
        const double wrapped = doc.textHeight(words, doc.printableRect().width());
        QVERIFY(wrapped > 2 * doc.textSize(words).height());   // several lines
        doc.paragraph(words);
        QCOMPARE(doc.pageCount(), 2);
        doc.endDoc();
        const auto pages = textsByPage(doc);
        // One line fits at the foot of page 1, the rest continues on page 2; no word is lost.
        QCOMPARE(pages[0].size(), 1);
        // Wrapping may drop or keep the space at a line end, so spaces are taken out on both sides
        // and the letters are compared in order.
        QCOMPARE((pages[0] + pages[1]).join(QString()).simplified().remove(' '), QString(words).remove(' '));
        // An empty paragraph is one empty line.
        doc.startDoc();
        // The second startDoc has put the cursor back at the top margin, so the distance from 720
        // is the height of this one paragraph.
        doc.paragraph(QString());
        QVERIFY(qAbs(doc.currentY() - 720 - doc.textSize(QString()).height()) < 1);
    }

    void ensureSpaceStartsPageOnlyWhenNeeded() {
        PageDocument doc(smallPage());
        doc.startDoc();
        // The result tells whether a new page was started. The request is larger than a whole
        // page, so moving on would gain nothing and would leave page 1 blank.
        QVERIFY(!doc.ensureSpace(100000));   // at the top margin: no empty page
        // From here 920 twips remain down to 7920: a request for 900 stays on the page and one for
        // 1000 moves to the next, with the cursor at its top margin.
        doc.setCurrentY(7000);
        QVERIFY(!doc.ensureSpace(900));
        QVERIFY(doc.ensureSpace(1000));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.currentY(), 720.0);
    }

    void tableBreaksBetweenRowsWithHeadingRepeated_data() {
        QTest::addColumn<int>("bodyRows");
        QTest::addColumn<int>("headingRows");
        QTest::newRow("one heading row") << 60 << 1;
        QTest::newRow("two heading rows") << 45 << 2;
        // Without heading rows the body rows fill the whole height, and the offsets computed from
        // headingRows in the test become 0.
        QTest::newRow("no heading") << 50 << 0;
    }
    void tableBreaksBetweenRowsWithHeadingRepeated() {
        QFETCH(int, bodyRows);
        QFETCH(int, headingRows);
        PageDocument doc(smallPage());
        const PageTable t = numberedTable(bodyRows, headingRows);
        // Row 0 can stand for them all, because every row holds short texts in the same font and
        // is one line high.
        const double rowH = doc.rowHeight(t, 0);
        // The heading is repeated on each page and so takes its rows from the body there. If 24
        // rows fit and two are headings, 22 body rows are left.
        const int perPage = int(7200 / rowH) - headingRows;
        doc.startDoc();
        doc.table(t);
        doc.endDoc();
        // Division rounded up: 60 body rows at 22 to the page give (60 + 21) / 22, which is 3
        // pages.
        QCOMPARE(doc.pageCount(), (bodyRows + perPage - 1) / perPage);
        const auto pages = textsByPage(doc);
        // Runs on across the pages, so a row that is repeated after a break or lost at it shifts
        // the rest of the comparison.
        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            // Each page starts with the heading rows, then the body rows in order, whole.
            for (int h = 0; h < headingRows; ++h) QCOMPARE(pages[p].at(2 * h), QStringLiteral("Head%1").arg(h));
            // A row puts two texts on the page, name and value. Heading row h therefore begins at
            // index 2 * h, and the body begins after 2 * headingRows texts.
            for (int i = 2 * headingRows; i < pages[p].size(); i += 2) {
                QCOMPARE(pages[p].at(i), QStringLiteral("Row%1").arg(next));
                QCOMPARE(pages[p].at(i + 1), QString::number(next * 7));
                ++next;
            }
        }
        // The counter ends one past the last row. Without this check a table cut short would pass,
        // since the loop compares only what was printed.
        QCOMPARE(next, bodyRows + 1);
        for (int n = 1; n <= doc.pageCount(); ++n)
            for (const auto &x : PageTexts::of(doc.page(n))) QVERIFY2(x.at.y() < 7920, qPrintable(x.text));
    }

    void gridBreaksBetweenRowsWithFixedRowsRepeated() {
        FlexGrid g;
        g.setCols(2);
        // One fixed row and 80 body rows, more than a six inch page can take at the default row
        // height.
        g.setRows(81);
        g.setFixedRows(1);
        g.setTextMatrix(0, 0, QStringLiteral("Name"));
        g.setTextMatrix(0, 1, QStringLiteral("Value"));
        for (int r = 1; r <= 80; ++r) {
            g.setTextMatrix(r, 0, QStringLiteral("Item%1").arg(r));
            g.setTextMatrix(r, 1, QString::number(r));
        }
        // A hidden row must take no part in the printout; the expected list below leaves out Item5
        // to match.
        g.setRowHidden(5, true);
        PageDocument doc(smallPage());
        doc.startDoc();
        // The paragraph makes the grid start below the top margin, so its first break has to count
        // the room already used.
        doc.paragraph(QStringLiteral("Above"));
        doc.grid(g);
        doc.endDoc();
        QVERIFY(doc.pageCount() >= 2);
        QStringList items;
        for (int n = 1; n <= doc.pageCount(); ++n) {
            const auto texts = PageTexts::of(doc.page(n));
            QStringList page;
            for (const auto &t : texts) {
                QVERIFY2(t.at.y() < 7920, qPrintable(t.text));
                // The paragraph is left out so that the fixed row comes first in the list of page
                // 1 as well as on the pages after it.
                if (t.text != QLatin1String("Above")) page << t.text;
            }
            // The fixed row must open each page, also those that begin in the middle of the grid.
            QCOMPARE(page.mid(0, 2), (QStringList{"Name", "Value"}));
            for (const QString &t : page)
                if (t.startsWith(QLatin1String("Item"))) items << t;
        }
        QStringList expected;
        for (int r = 1; r <= 80; ++r)
            if (r != 5) expected << QStringLiteral("Item%1").arg(r);
        // Comparing the whole ordered list catches rows that are lost, doubled or out of order at
        // a break, wherever the break falls.
        QCOMPARE(items, expected);
    }

    void wideGridShrinksToThePage() {
        FlexGrid g;
        g.setCols(6);
        g.setRows(2);
        for (int c = 0; c < 6; ++c) {
            // Six columns of 3000 make 18000 twips, against 4320 between the margins, so the grid
            // has to shrink to 0.24 of its size.
            g.setColWidth(c, 3000);
            // Row 0 stays empty, and empty cells leave no text on the page, so the six texts
            // counted below are this row's.
            g.setTextMatrix(1, c, QStringLiteral("C%1").arg(c));
        }
        PageDocument doc(smallPage());
        doc.startDoc();
        doc.grid(g);
        doc.endDoc();
        const auto texts = PageTexts::of(doc.page(1));
        QCOMPARE(texts.size(), 6);
        // After shrinking, a column is 720 wide and the last one starts at 720 + 3600 = 4320. Its
        // text must begin between 4220, with 100 twips of tolerance, and the right margin at 5040.
        QVERIFY(texts.last().at.x() > 720 + 4320 * 5 / 6 - 100 && texts.last().at.x() < 720 + 4320);
    }

    void tableColumnsFitAndWrap() {
        PageDocument doc(smallPage());
        PageTable t;
        t.font = QFont(QStringLiteral("DejaVu Sans"), 12);
        t.addRow({QStringLiteral("Short"), QStringLiteral("a name long enough to wrap inside a narrow column of the table")});
        t.addRow({QStringLiteral("Much longer label"), QStringLiteral("b")});
        // textSize measures in the document's current font, so that font must be the table's own
        // before the two are compared.
        doc.setFont(t.font);
        // The fitted column is the widest text plus the padding on both sides.
        QVERIFY(qAbs(doc.fitColumnWidth(t, 0) - std::ceil(doc.textSize(QStringLiteral("Much longer label")).width()) - 100) < 1);
        // The widths must be set before the row heights are asked for, because the wrapping, and
        // with it the height, follows from them.
        t.columnWidths = {doc.fitColumnWidth(t, 0), 1500};
        const double line = doc.textSize(QStringLiteral("x")).height();
        QVERIFY(doc.rowHeight(t, 0) > 3 * line);            // wrapped in 1500 twips
        // Row 1 is one line in both columns: the first was fitted to this very label and the
        // second holds a single letter. What remains is the line rounded up plus 100 twips of
        // padding.
        QVERIFY(qAbs(doc.rowHeight(t, 1) - std::ceil(line) - 100) < 1);
        // With wrapping off, the row that took more than three lines above must fall back to the
        // height of one.
        t.wordWrap = false;
        QVERIFY(qAbs(doc.rowHeight(t, 0) - std::ceil(line) - 100) < 1);
    }

    void rowTallerThanPageStandsOnItsOwnPage() {
        PageDocument doc(smallPage());
        PageTable t;
        t.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        // A column this narrow forces the 400 words onto a great many lines, which gives the
        // over-tall row without a huge text.
        t.columnWidths = {300};
        t.addRow({QStringLiteral("before")});
        t.addRow({QString(QStringLiteral("word ")).repeated(400)});
        t.addRow({QStringLiteral("after")});
        // Checks the precondition: if the row fitted into the 7200 twips of a page, the rest would
        // test nothing.
        QVERIFY(doc.rowHeight(t, 1) > 7200);
        doc.startDoc();
        doc.table(t);
        doc.endDoc();
        // The tall row is not split and does not share a page: "before" stands on page 1, the row
        // on page 2 and "after" on page 3.
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(textsByPage(doc).last(), QStringList{QStringLiteral("after")});
    }

    void richTextFlowsAcrossPages() {
        PageDocument doc(smallPage());
        QTextDocument text;
        QString html;
        for (int i = 1; i <= 80; ++i) html += QStringLiteral("<p style='font-size:12pt'>Paragraph %1</p>").arg(i);
        text.setHtml(html);
        doc.startDoc();
        doc.richText(text);
        QVERIFY(doc.pageCount() >= 3);
        // The cursor ends on the last page, below the text just set, so that whatever follows
        // continues there.
        QVERIFY(doc.currentY() > 720 && doc.currentY() <= 7920);
        doc.endDoc();
        // Every paragraph is on some page once and whole: no line cut at a break.
        QStringList seen;
        for (const auto &page : textsByPage(doc))
            for (const QString &s : page) seen << s;
        QStringList expected;
        for (int i = 1; i <= 80; ++i) expected << QStringLiteral("Paragraph %1").arg(i);
        // A paragraph may be drawn as several pieces of text, so the pieces are joined and the
        // spaces evened out. A line drawn on both sides of a break would still appear twice and
        // fail.
        QCOMPARE(seen.join(' ').simplified(), expected.join(' '));
    }

    void flowingPictureKeepsWhole() {
        PageDocument doc(smallPage());
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        doc.startDoc();
        doc.setTextAlignment(Qt::AlignHCenter);
        doc.setCurrentY(6000);
        doc.picture(red, QSizeF(1440, 2880));   // 1920 twips left: on the next page
        QCOMPARE(doc.pageCount(), 2);
        // The cursor moves on to the lower edge of the picture, measured from the top margin of
        // the new page.
        QCOMPARE(doc.currentY(), 720.0 + 2880);
        doc.endDoc();
        // At 96 dpi a pixel is 15 twips, so this one lies at 2880, 6600, inside the place the
        // picture would have taken had it stayed on page 1.
        QCOMPARE(doc.image(1, 96).pixelColor(192, 440), QColor(Qt::white));
        const QImage two = doc.image(2, 96);
        // Centred, the picture starts at 720 + (4320 - 1440) / 2 = 2160 twips, pixel 144, and ends
        // at pixel 240. Pixel 192 is its middle, and 130 is just outside on the left.
        QCOMPARE(two.pixelColor(192, 60), QColor(Qt::red));   // centred between the margins
        QCOMPARE(two.pixelColor(130, 60), QColor(Qt::white));
    }

    void imageReplay() {
        PageDocument doc(smallPage());
        doc.startDoc();
        // At 15 twips to the pixel this covers pixels 96 to 192 across and 96 to 144 down, so the
        // probe at 144, 120 is its centre.
        doc.rectangle(QRectF(1440, 1440, 1440, 720), QPen(Qt::NoPen), QBrush(Qt::red));
        doc.newPage();
        doc.ellipse(QRectF(720, 720, 1440, 1440), QPen(Qt::NoPen), QBrush(Qt::blue));
        // Draws on page 1 although page 2 is already the current one. The square covers about
        // pixels 267 to 315 across and 467 to 515 down, around the probe at 290, 490.
        doc.overlay(1, [](QPainter &p) { p.fillRect(QRectF(4000, 7000, 720, 720), Qt::green); });
        doc.endDoc();
        const QImage one = doc.image(1, 96);
        QCOMPARE(one.size(), QSize(384, 576));           // 4 x 6 inches at 96 dpi
        QCOMPARE(one.pixelColor(144, 120), QColor(Qt::red));
        QCOMPARE(one.pixelColor(20, 20), QColor(Qt::white));
        QCOMPARE(one.pixelColor(290, 490), QColor(Qt::green));   // the overlay
        // The third argument is the colour of the paper. At 48 dpi a pixel is 30 twips, so pixel
        // 36 lies at 1080, well inside the circle around 1440, 1440.
        const QImage two = doc.image(2, 48, Qt::yellow);
        QCOMPARE(two.size(), QSize(192, 288));
        QCOMPARE(two.pixelColor(36, 36), QColor(Qt::blue));
        QCOMPARE(two.pixelColor(5, 5), QColor(Qt::yellow));
        // A page number past the end gives a null image, not a blank page.
        QVERIFY(doc.image(3).isNull());
        // A landscape page is wider than tall.
        PageDocument wide(smallPage(QPageLayout::Landscape));
        wide.startDoc();
        // Nothing was drawn, yet startDoc has opened a first page and there is an image to
        // measure.
        wide.endDoc();
        QCOMPARE(wide.image(1, 96).size(), QSize(576, 384));
    }

    void replayDoesNotDependOnThePaintersState() {
        // A page's black text stays black on a painter left with a white pen and another font.
        PageDocument doc(smallPage());
        doc.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        doc.startDoc();
        doc.paragraph(QStringLiteral("HHHHHHHH"));
        doc.endDoc();
        QImage img(384, 576, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read. The white pen and brush
            // and the tiny font are what the replay must not take over.
            QPainter p(&img);
            p.setPen(Qt::white);
            p.setBrush(Qt::white);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 4));
            // The target rectangle is in image pixels. At 384 by 576 the four by six inch page is
            // shown at 15 twips to the pixel.
            doc.paint(1, p, QRectF(0, 0, 384, 576));
        }
        // The counted area starts at the margins, 720 / 15 = 48, and spans the printable width to
        // pixel 336. A white pen taken over would leave no dark pixels at all, and the small font
        // far fewer.
        int dark = 0;
        for (int y = 48; y < 96; ++y)
            for (int x = 48; x < 336; ++x) dark += qGray(img.pixel(x, y)) < 64;
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    }

    // A page plays back as a picture of the same drawing plays: the same
    // pixels, whatever was drawn (texts in pixels and in points, rich text laid
    // out in twips, justified lines, clips under turned coordinates, opacity,
    // images, polylines and ellipses, a painter's background).
    void pagePlaysAsAPictureOfTheSameDrawing_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("text in page pixels") << 0;
        QTest::newRow("text in points") << 1;
        QTest::newRow("rich text in twips") << 2;
        QTest::newRow("justified lines") << 3;
        QTest::newRow("clip under a turn") << 4;
        QTest::newRow("opacity, image, shapes") << 5;
        QTest::newRow("grid cells, cut and whole") << 6;
    }
    void pagePlaysAsAPictureOfTheSameDrawing() {
        QFETCH(int, kind);
        // One drawing function serves both the page and the picture, so a difference in the result
        // can come only from how the two record and replay it.
        auto draw = [kind](QPainter &p) {
            switch (kind) {
            case 0:
                // pageFont turns a font in points into one for page coordinates, where a unit is a
                // twip. Case 1 goes the other way: it keeps the size in points and scales the
                // painter.
                p.setFont(PageDocument::pageFont(QFont(QStringLiteral("DejaVu Sans"), 14)));
                p.drawText(QRectF(720, 720, 4000, 3000), Qt::TextWordWrap, QStringLiteral("Some words wrapped in a box, Ünïcödé"));
                break;
            case 1:
                // With 15 twips to the unit the text starts at 750, 1200 on the page. The size in
                // points is resolved through the resolution of the device, so this case depends on
                // the replay handling that correctly.
                p.scale(15, 15);
                p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
                p.drawText(QPointF(50, 80), QStringLiteral("Ten points, bold"));
                break;
            case 2: {
                // A layout measures its fonts by the resolution of its paint device. One of 1440
                // dots per inch makes a unit a twip, so 16 points become 320 units. The layout
                // keeps a pointer to the device, so the image is static and outlives the document.
                static QImage twips = [] {
                    QImage img(1, 1, QImage::Format_RGB32);
                    img.setDotsPerMeterX(qRound(1440 / 0.0254));
                    img.setDotsPerMeterY(qRound(1440 / 0.0254));
                    return img;
                }();
                QTextDocument doc;
                // The device is set before the text and its width, so that the layout is measured
                // in twips from the start.
                doc.documentLayout()->setPaintDevice(&twips);
                doc.setHtml(QStringLiteral("<p>Rich <b>bold</b> <span style='font-size:16pt'>big</span> text</p>"));
                doc.setTextWidth(4000);
                p.translate(720, 720);
                doc.drawContents(&p);
                break;
            }
            case 3: {
                QTextLayout layout(QStringLiteral("Justified words that wrap over three lines of a narrow column here"),
                                   PageDocument::pageFont(QFont(QStringLiteral("DejaVu Sans"), 10)));
                QTextOption option(Qt::AlignJustify);
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                double y = 0;
                for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                    // The width decides which words the line takes, so it must be set before the
                    // height is read for placing the next line.
                    l.setLineWidth(3000);
                    l.setPosition(QPointF(0, y));
                    y += l.height();
                }
                layout.endLayout();
                layout.draw(&p, QPointF(720, 720));
                break;
            }
            case 4:
                p.save();
                p.translate(2000, 2000);
                p.rotate(20);
                // The clip is set after the turn and is therefore a tilted rectangle on the page,
                // a shape that a plain upright clip could not reproduce.
                p.setClipRect(QRectF(0, 0, 1500, 500));
                p.setFont(PageDocument::pageFont(QFont(QStringLiteral("DejaVu Sans"), 16)));
                p.drawText(QPointF(0, 400), QStringLiteral("clipped and turned"));
                p.restore();
                // restore has dropped both the turn and the first clip, so this rectangle is
                // upright again. The fill that follows covers the whole page, and the clip alone
                // limits it to 2000 by 2000 twips.
                p.setClipRect(QRectF(720, 4000, 2000, 2000), Qt::ReplaceClip);
                p.fillRect(QRectF(0, 0, 5760, 8640), QBrush(Qt::blue, Qt::Dense5Pattern));
                break;
            case 5: {
                p.setOpacity(0.5);
                p.fillRect(QRectF(720, 720, 2000, 1000), Qt::red);
                // Back to full strength, since the opacity would otherwise apply to the image and
                // the shapes after it.
                p.setOpacity(1);
                QImage img(8, 6, QImage::Format_RGB32);
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 8; ++x) img.setPixel(x, y, qRgb(x * 30, y * 40, 90));
                p.drawImage(QRectF(3000, 720, 1600, 1200), img);
                p.setPen(QPen(Qt::darkGreen, 40, Qt::DashLine));
                p.drawPolyline(QPolygonF({QPointF(720, 3000), QPointF(2000, 3600), QPointF(4000, 3100)}));
                p.setBrush(QBrush(Qt::yellow));
                p.drawEllipse(QRectF(720, 4000, 2000, 1000));
                // With an opaque background the gaps of the dotted line are painted cyan, which
                // shows whether the background mode and colour are replayed.
                p.setBackgroundMode(Qt::OpaqueMode);
                p.setBackground(Qt::cyan);
                p.setPen(QPen(Qt::black, 20, Qt::DotLine));
                p.drawLine(QPointF(720, 6000), QPointF(5000, 6000));
                break;
            }
            case 6:
                paintSmallGrid(p, QPointF(720, 720));
                break;
            }
        };
        PageDocument doc(smallPage());
        doc.startDoc();
        // The drawing leaves its scale, clip, opacity and pen behind. Save and restore keep them
        // from reaching what the document does with its painter afterwards.
        doc.painter().save();
        draw(doc.painter());
        doc.painter().restore();
        doc.endDoc();
        const QImage shown = doc.image(1, 96);

        // The same drawing as a picture, played onto a page image the same way.
        QPicture picture;
        {
            QPainter p(&picture);
            // The hints are recorded into the picture along with the drawing, and are set once
            // more on the painter that plays it.
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            draw(p);
        }
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        // The resolution is copied along with the size, because both the replay of a picture and
        // fonts in points depend on it.
        expected.setDotsPerMeterX(shown.dotsPerMeterX());
        expected.setDotsPerMeterY(shown.dotsPerMeterY());
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            // The smaller ratio keeps the whole page visible. Here both are equal, 384 / 5760 and
            // 576 / 8640, one pixel to 15 twips.
            const double s = std::min(expected.width() / 5760.0, expected.height() / 8640.0);
            // The clip is set before the scaling and so is given in image pixels, with the page
            // size already multiplied by s.
            p.setClipRect(QRectF(0, 0, 5760 * s, 8640 * s), Qt::IntersectClip);
            p.scale(s, s);
            // The picture starts from the state of the painter that plays it, so pen, brush, font,
            // background and opacity are put to plain defaults first. A drawing that sets no pen
            // of its own, such as the text of case 0, relies on this.
            p.setPen(QPen(Qt::black));
            p.setBrush(Qt::NoBrush);
            p.setFont(QFont());
            p.setBackgroundMode(Qt::TransparentMode);
            p.setOpacity(1.0);
            // A picture is fitted to the resolution of the device it is played on. This factor
            // cancels that, so that a recorded unit stays one twip; where both resolutions agree
            // it is 1.
            p.scale(double(picture.logicalDpiX()) / expected.logicalDpiX(), double(picture.logicalDpiY()) / expected.logicalDpiY());
            p.drawPicture(0, 0, picture);
        }
        // Images in different formats do not compare equal, so both are brought to the same one
        // first.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
        // Something was drawn at all.
        int marked = 0;
        // Two blank pages would also be equal, so the test asks for some pixels that are not
        // white.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) marked += shown.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(marked > 20);
    }

    // A text drawn from its kept line lands on the same pixels as drawText
    // puts it, first time and from the kept line after, for every placement a
    // grid cell uses, and texts the kept line does not take are drawText's own.
    void keptTextDrawsAsDrawText_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRectF>("room");
        QTest::addColumn<QString>("text");
        // The edges lie between whole pixels, so that a difference in how the two ways round a
        // position becomes visible.
        const QRectF cell(10.3, 7.6, 181.4, 41.7);
        const QString name = QStringLiteral("Alternative 12");
        QTest::newRow("left, top") << int(Qt::AlignLeft | Qt::AlignTop) << cell << name;
        QTest::newRow("right, centred down") << int(Qt::AlignRight | Qt::AlignVCenter) << cell << QStringLiteral("1000");
        QTest::newRow("centred, bottom") << int(Qt::AlignHCenter | Qt::AlignBottom) << cell << name;
        QTest::newRow("wrapped, fits") << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap) << cell << name;
        QTest::newRow("wrapped onto two lines") << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap)
                                                << QRectF(10.3, 7.6, 90.5, 80.2) << name;
        QTest::newRow("wider than its room, cut") << int(Qt::AlignRight | Qt::AlignVCenter) << QRectF(10.3, 7.6, 60.2, 20.1)
                                                  << name;
        QTest::newRow("wider than its room, not cut")
            << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip) << QRectF(10.3, 7.6, 60.2, 20.1) << name;
        // The room is almost nothing and clipping is off, so the text runs out of it to the right
        // and the room serves as little more than a starting point.
        QTest::newRow("one line forced left to right")
            << int(Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight) << QRectF(10.3, 7.6, 1, 1) << name;
        QTest::newRow("right to left, right") << int(Qt::AlignRight | Qt::AlignVCenter) << cell
                                             << QStringLiteral("\u05e9\u05dc\u05d5\u05dd 12");
        // With mnemonics shown, the doubled ampersand is drawn as one and the single one marks the
        // letter after it, so the drawn text differs from the string passed in.
        QTest::newRow("mnemonic") << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic) << cell
                                  << QStringLiteral("Fish && &chips");
        // Spaces at the end count when a text is set to the right, so trimming them would move the
        // number.
        QTest::newRow("spaces at the ends") << int(Qt::AlignRight | Qt::AlignVCenter) << cell << QStringLiteral(" 12  ");
        QTest::newRow("two lines") << int(Qt::AlignLeft | Qt::AlignTop) << QRectF(10.3, 7.6, 181.4, 80.2)
                                   << QStringLiteral("two\nlines");
        QTest::newRow("tab") << int(Qt::AlignLeft | Qt::AlignTop) << cell << QStringLiteral("a\tb");
    }
    void keptTextDrawsAsDrawText() {
        QFETCH(int, flags);
        QFETCH(QRectF, room);
        QFETCH(QString, text);
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels keeps the result independent of the image's resolution.
        font.setPixelSize(23);
        // Starts from a fresh white image on each call, so the two ways differ only in the call
        // that draws the text.
        auto paint = [&](bool kept) {
            QImage img(240, 110, QImage::Format_ARGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(font);
            p.setPen(Qt::black);
            if (kept) drawKeptText(p, room, flags, text);
            else p.drawText(room, flags, text);
            // Whatever the text cut stays cut: a rectangle after it is not.
            p.fillRect(QRectF(0, 100, 240, 10), Qt::blue);
            return img;
        };
        const QImage expected = paint(false);
        // The same call is compared twice because the first may have to lay the text out while the
        // second can use what was kept.
        QCOMPARE(paint(true), expected);
        QCOMPARE(paint(true), expected);
        int marked = 0;
        // Stops at row 100, above the blue strip, which would otherwise be counted as marked
        // pixels.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < expected.width(); ++x) marked += expected.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY(marked > 20);
    }

    // A job told of every page can be stopped: no PDF file is left (one
    // that was there stays as it was), and a printer takes no further page.
    void stoppedJobLeavesNoFile() {
        PageDocument doc(smallPage());
        doc.startDoc();
        for (int n = 1; n <= 5; ++n) {
            // startDoc has already opened page 1, so a new page is started only from the second
            // round on.
            if (n > 1) doc.newPage();
            doc.paragraph(QStringLiteral("page %1").arg(n));
        }
        QList<QPair<int, int>> told;
        const QString path = QvTest::tempPath(QStringLiteral("stopped.pdf"));
        QString why;
        // Asks for pages 2 to 4. The callback gets the number of pages done within the job, not
        // the page number, hence 1 to 3 of 3.
        QVERIFY(doc.writePdf(path, &why, 2, 4, [&](int done, int total) {
            told << qMakePair(done, total);
            return true;
        }));
        QCOMPARE(told, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        // Keeps the bytes of the finished file, to be compared after the stopped job has aimed at
        // the same path.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        told.clear();
        // A last page of 0 sets no upper limit. Returning false at the second page ends the job,
        // and the callback is not asked again, so two calls are noted.
        QVERIFY(!doc.writePdf(path, &why, 1, 0, [&](int done, int total) {
            told << qMakePair(done, total);
            return done < 2;
        }));
        QCOMPARE(told.size(), 2);
        QVERIFY(!why.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        const QString fresh = QvTest::tempPath(QStringLiteral("stopped-new.pdf"));
        // Stopped at its first page, with no earlier file at this path: nothing may be left there
        // at all.
        QVERIFY(!doc.writePdf(fresh, &why, 1, 0, [](int, int) { return false; }));
        QVERIFY(!QFile::exists(fresh));

        QPrinter printer(QPrinter::HighResolution);
        // Printing to a file lets the test run without a real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QvTest::tempPath(QStringLiteral("stopped-printer.pdf")));
        int pages = 0;
        // The callback answers true, true and false, so the third call is the last although the
        // document has five pages.
        QVERIFY(!doc.print(printer, 1, 0, [&](int, int) { return ++pages < 3; }));
        QCOMPARE(pages, 3);
    }

    void pdfHasThePagesAsked() {
        PageDocument doc(smallPage(QPageLayout::Landscape));
        doc.startDoc();
        doc.paragraph(QStringLiteral("one"));
        doc.newPage();
        doc.paragraph(QStringLiteral("two"));
        doc.newPage();
        doc.paragraph(QStringLiteral("three"));
        const QString path = QvTest::tempPath(QStringLiteral("pages.pdf"));
        QString why;
        // The document is written without endDoc, so an open one must come out complete, its
        // current page included.
        QVERIFY2(doc.writePdf(path, &why), qPrintable(why));
        QCOMPARE(pdfPages(path), 3);
        // The same path is written again, and the shorter job has to replace the three pages there
        // and not add to them.
        QVERIFY(doc.writePdf(path, &why, 2, 3));
        QCOMPARE(pdfPages(path), 2);
        // The pages are landscape: 6 x 4 inches, 432 x 288 points.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Six by four inches at 72 points each are 432 by 288. The pattern allows for zeros after
        // a decimal point.
        QVERIFY(QString::fromLatin1(f.readAll()).contains(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 432(\\.0*)? 288(\\.0*)?\\]"))));
    }

    // A grid's page written to PDF holds the same texts as the grid painted
    // straight onto a PDF writer, and its cells still cut what does not fit.
    void gridPdfShowsWhatThePainterDrew() {
        PageDocument doc(smallPage());
        doc.startDoc();
        doc.painter().save();
        paintSmallGrid(doc.painter(), QPointF(720, 720));
        doc.painter().restore();
        doc.endDoc();
        const QString replayed = QvTest::tempPath(QStringLiteral("gridreplayed.pdf"));
        const QString direct = QvTest::tempPath(QStringLiteral("griddirect.pdf"));
        QString why;
        QVERIFY2(doc.writePdf(replayed, &why), qPrintable(why));
        {
            // The block matters: the file is complete only when the painter and then the writer
            // are gone, and it is read right after.
            QPdfWriter pdf(direct);
            pdf.setResolution(600);
            // Without margins the origin is the corner of the paper, as it is for the page layer,
            // so both grids start 720 twips in.
            pdf.setPageLayout(QPageLayout(smallPage().pageSize(), QPageLayout::Portrait, QMarginsF()));
            QPainter p(&pdf);
            // From twips to the 600 dots per inch of the writer: the page's 5760 twips become 2400
            // dots.
            p.scale(600.0 / 1440.0, 600.0 / 1440.0);
            paintSmallGrid(p, QPointF(720, 720));
        }
        const QString text = PageCheck::pdfText(replayed, &why);
        QVERIFY2(!text.isEmpty(), qPrintable(why));
        // Equal text shows that the replay keeps the grid's texts as text and in the same order.
        QCOMPARE(text, PageCheck::pdfText(direct));
        for (const QString &t : {QStringLiteral("Alternative"), QStringLiteral("Item 6 fjq"), QStringLiteral("1000.00")})
            QVERIFY2(text.contains(t), qPrintable(t));
        const QList<QImage> shown = pdfImages(replayed), expected = pdfImages(direct);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(expected.size(), 1);
        QCOMPARE(shown[0].size(), expected[0].size());
        // The long heading is cut at its cell: nothing of it lies in the next column.
        const FlexGrid &g = smallGrid();
        // Twips to pixels of the 150 dpi images: 720 twips are pixel 75.
        const double toPage = 150.0 / 1440.0;
        // The right edge of column 1. The grid is painted in its own pixels, so the widths are
        // taken to pixels and back, which keeps the rounding the same as on the page.
        const double headingEnd = 720 + (Twips::toPixelsX(g.ColWidth(0)) + Twips::toPixelsX(g.ColWidth(1))) * Twips::perPixelX();
        // The strip starts two pixels past the edge to stay clear of the grid line and runs 300
        // twips into the next column. The heading there is empty, so a dark pixel could only come
        // from its neighbour.
        const int x0 = int(std::ceil(headingEnd * toPage)) + 2, x1 = int((headingEnd + 300) * toPage);
        const int y0 = int(720 * toPage) + 2, y1 = int((720 + Twips::toPixelsY(g.RowHeight(0)) * Twips::perPixelY()) * toPage) - 2;
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) dark += qGray(shown[0].pixel(x, y)) < 128;
        QCOMPARE(dark, 0);
    }

    void failedPdfLeavesNoFile() {
        PageDocument doc(smallPage());
        const QString missing = QvTest::tempPath(QStringLiteral("no/such/folder/x.pdf"));
        QString why;
        // There is a page to write, so the failure comes from the missing folder and not from an
        // empty document.
        doc.startDoc();
        QVERIFY(!doc.writePdf(missing, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!QFile::exists(missing));
        // A range without pages writes nothing and keeps the file that was there.
        const QString kept = QvTest::tempPath(QStringLiteral("kept.pdf"));
        QVERIFY(doc.writePdf(kept));
        const QByteArray before = [&] { QFile f(kept); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // The document has one page, so pages 3 to 4 do not exist. The call must fail before it
        // touches the file written above.
        QVERIFY(!doc.writePdf(kept, &why, 3, 4));
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void fullDiskLeavesNoPdf() {
        const QString dir = QvTest::tempPath(QStringLiteral("fulldisk"));
        // A file system of 64 KB that the test can fill without harm to the real disk. Where it
        // cannot be mounted, the test is skipped.
        QvTest::SmallDisk disk(dir, QStringLiteral("size=64k"));
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        // The disk is filled before either document is written, so both meet the lack of space.
        disk.fill();
        PageDocument doc(smallPage());
        doc.startDoc();
        doc.paragraph(QStringLiteral("one"));
        const QString path = dir + QStringLiteral("/x.pdf");
        QString why;
        QVERIFY(!doc.writePdf(path, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!QFile::exists(path));
        // The word-processor document says that the disk is full, by the system's code.
        int code = 0;
        QVERIFY(!Printing::writeWordDoc(doc, dir + QStringLiteral("/x.docx"), &why, &code));
        QVERIFY(Office::isDiskFull(code));
        QCOMPARE(why, QString::fromLatin1(Office::kDiskFull));
        // Hidden files are listed too, so a temporary or half-written file left under another name
        // would be found beside the filler.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
    }

    void svgOfAPage() {
        PageDocument doc(smallPage());
        doc.startDoc();
        doc.rectangle(QRectF(1440, 1440, 1440, 720), QPen(Qt::NoPen), QBrush(Qt::red));
        doc.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        doc.paragraph(QStringLiteral("Heading"));
        const QString path = QvTest::tempPath(QStringLiteral("page.svg"));
        QString why;
        QVERIFY2(doc.writeSvg(1, path, &why), qPrintable(why));
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // The view box is the page in twips, so a drawing keeps its page coordinates in the SVG.
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 5760, 8640));
        QImage img(384, 576, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // The page is fitted to the image at 15 twips to the pixel, which puts the centre of
            // the red rectangle at 144, 120.
            svg.render(&p);
        }
        QCOMPARE(img.pixelColor(144, 120), QColor(Qt::red));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The word can be found in the file because the text is written as characters and not as
        // outlines.
        QVERIFY(f.readAll().contains("Heading"));
        // There is no page 2: the call reports failure and creates no file.
        QVERIFY(!doc.writeSvg(2, QvTest::tempPath(QStringLiteral("none.svg")), &why));
        QVERIFY(!QFile::exists(QvTest::tempPath(QStringLiteral("none.svg"))));
    }

    void printerReplay() {
        PageDocument doc(smallPage());
        doc.startDoc();
        doc.paragraph(QStringLiteral("one"));
        doc.newPage();
        doc.paragraph(QStringLiteral("two"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = QvTest::tempPath(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(path);
        QVERIFY(doc.print(printer));
        QCOMPARE(pdfPages(path), 2);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
        // The range starts after the last of the two pages, so there is nothing to print and the
        // job is refused.
        QVERIFY(!doc.print(printer, 3, 0));
    }

    void printDialogChoosesRangeOrCancels() {
        PageDocument doc(smallPage());
        doc.startDoc();
        for (int i = 0; i < 3; ++i) {
            if (i) doc.newPage();
            doc.paragraph(QStringLiteral("page"));
        }
        const QString path = QvTest::tempPath(QStringLiteral("dialog.pdf"));
        int offered = 0;
        {
            // Plays the part of the user: it sets up the printer as the dialog would and returns
            // true for OK. The page count it is offered is kept for the check below.
            PrintAnswer answer([&](QPrinter &printer, int pageCount, QWidget *) {
                offered = pageCount;
                printer.setOutputFileName(path);
                printer.setPrintRange(QPrinter::PageRange);
                // The range asked for goes past the end. With three pages, 2 to 9 comes down to 2
                // and 3.
                printer.setFromTo(2, 9);
                return true;
            });
            QVERIFY(printWithDialog(doc));
        }
        QCOMPARE(offered, 3);
        QCOMPARE(pdfPages(path), 2);   // pages 2 to the last
        // The cancelled job is checked by the absence of this file, so the one just printed has to
        // go first.
        QFile::remove(path);
        {
            PrintAnswer answer([&](QPrinter &printer, int, QWidget *) {
                printer.setOutputFileName(path);
                // The file name is set all the same, to show that it is the answer false that
                // keeps the job from writing.
                return false;
            });
            QVERIFY(!printWithDialog(doc));
        }
        QVERIFY(!QFile::exists(path));
        // A file that cannot be written is told and not left behind.
        const QString bad = QvTest::tempPath(QStringLiteral("missing/dialog.pdf"));
        QvTest::Prompts p;
        // The expected message is registered before the call that raises it, and the check after
        // the block confirms that it came.
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        {
            PrintAnswer answer([&](QPrinter &printer, int, QWidget *) {
                printer.setOutputFileName(bad);
                return true;
            });
            QVERIFY(!printWithDialog(doc));
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!QFile::exists(bad));
        // A printer that cannot start is told.
        QvTest::Prompts p2;
        p2->expectMessage(Prompt::vbOK, QStringLiteral("could not be started"));
        {
            PrintAnswer answer([&](QPrinter &printer, int, QWidget *) {
                // An empty name turns off printing to a file, so the job really goes to the named
                // printer, which does not exist.
                printer.setOutputFileName(QString());
                printer.setPrinterName(QStringLiteral("No such printer"));
                return true;
            });
            QVERIFY(!printWithDialog(doc));
        }
        QV_VERIFY_PROMPTS(p2);
    }

    // The paper chosen in the dialog is the PDF's, the pages fitted onto it.
    void printDialogPaperIsWritten_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("points");
        // The sizes are in points as pdfinfo prints them: Letter is 8.5 by 11 inches, 612 by 792.
        // In landscape the two numbers change places.
        QTest::newRow("Letter") << int(QPageSize::Letter) << false << "612 x 792";
        QTest::newRow("A4") << int(QPageSize::A4) << false << "595 x 842";
        QTest::newRow("Letter, landscape") << int(QPageSize::Letter) << true << "792 x 612";
    }
    void printDialogPaperIsWritten() {
        QFETCH(int, paper);
        QFETCH(bool, landscape);
        QFETCH(QString, points);
        PageDocument doc(smallPage());
        doc.startDoc();
        doc.paragraph(QStringLiteral("page"));
        const QString path = QvTest::tempPath(QStringLiteral("paper.pdf"));
        // Removes the file of the row before, so that its size cannot be taken for this one's.
        QFile::remove(path);
        PrintAnswer answer([&](QPrinter &printer, int, QWidget *) {
            // The document itself stays four by six inches; the paper is changed on the printer
            // alone, as a user would do in the dialog.
            printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
            printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            printer.setOutputFileName(path);
            return true;
        });
        QVERIFY(printWithDialog(doc));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo pads its labels with several spaces, so the output is evened out to single ones
        // before the search.
        QVERIFY2(out.simplified().contains(QStringLiteral("Page size: ") + points + QStringLiteral(" pts")), qPrintable(out));
    }

    void platformDialogGoesThroughPrompts() {
        // Without an installed answer, the platform dialog is put to the prompt layer.
        PageDocument doc(smallPage());
        doc.startDoc();
        QvTest::Prompts p;
        // The second argument is the answer given to the dialog: false cancels it, and
        // printWithDialog reports that nothing was printed.
        p->expectDialog(QStringLiteral("PrintPages"), false);
        QVERIFY(!printWithDialog(doc));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_PageDocument)

} // namespace tests_pagedocument
#include "tst_pagedocument.moc"
