// A grid printed as shown, rule by rule on small grids: the participants grid
// in blocks beside its three repeated columns (a column too wide for any
// block printed on its own), the alternatives list fitted, the ratings grid
// refused when it has no priorities, the group grid shrunk and put back, the
// questionnaire fitted both ways, any other grid unchanged; the used columns
// and rows; and what the page layer adds for the printouts.
#include "PageCheck.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "output/print/frmPrint.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"

#include <QLabel>
#include <QPainter>
#include <QScopeGuard>

namespace tests_printgrid {

namespace {

// A grid of rows x cols whose cell (r, c) reads "r.c" (row 0: "H<c>").
std::unique_ptr<FlexGrid> grid(int rows, int cols) {
    auto g = std::make_unique<FlexGrid>();
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g->setTextMatrix(r, c, r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("%1.%2").arg(r).arg(c));
    return g;
}

struct Printer {
    frmPrint w;
    Printer() {
        w.vp().startDoc();
        w.subSetPageMargins();
    }
    void print(FlexGrid &g, const QString &name) {
        gProcess().gGridToPrint = &g;
        w.mGridName = name;
        w.mGridHeight = 0;
        w.Print_GridAsIs();
        w.vp().endDoc();
    }
    QList<PageCheck::Page> pages() { return PageCheck::readAll(w.vp()); }
    int count(const QString &text) {
        int n = 0;
        for (const auto &p : pages())
            for (const auto &t : p.texts)
                if (t.text == text) ++n;
        return n;
    }
};

} // namespace

class tst_PrintGrid : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { gProcess().gGridToPrint = nullptr; }

    // Used columns: the last with text below the heading; used rows: the rows
    // with a name, wherever they are.
    void usedColumnsAndRows() {
        auto g = grid(6, 4);
        gProcess().gGridToPrint = g.get();
        for (int r = 1; r < 6; ++r) g->setTextMatrix(r, 3, QString());
        g->setTextMatrix(0, 3, QStringLiteral("heading only"));
        QCOMPARE(modPrintReprts::fcnUsedGridCols(), 3);
        g->setTextMatrix(3, 0, QString());
        QCOMPARE(modPrintReprts::fcnUsedGridRows(), 5);
        for (int r = 1; r < 6; ++r)
            for (int c = 1; c < 4; ++c) g->setTextMatrix(r, c, QString());
        QCOMPARE(modPrintReprts::fcnUsedGridCols(), 1);
        gProcess().gGridToPrint = nullptr;
        QCOMPARE(modPrintReprts::fcnUsedGridCols(), 1);
    }

    // The participants grid: narrower than the page, once; wider, in blocks,
    // each beside columns 0 to 2; a column too wide for any block gets one of
    // its own. The grid keeps the sized widths, not the printed ones.
    void participantsBlocks_data() {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("wide");     // a column holding a text wider than the page; 0 none
        QTest::addColumn<int>("blocks");   // renderings at least; exactly one for a narrow grid
        QTest::newRow("narrow") << 5 << 0 << 1;
        QTest::newRow("several blocks") << 60 << 0 << 3;
        QTest::newRow("a column too wide") << 8 << 5 << 3;
    }
    void participantsBlocks() {
        QFETCH(int, cols);
        QFETCH(int, wide);
        QFETCH(int, blocks);
        auto g = grid(3, cols);
        if (wide) g->setTextMatrix(1, wide, QString(400, QLatin1Char('W')));
        Printer p;
        // The widths as the rule sizes them, to compare afterwards.
        auto sized = grid(3, cols);
        if (wide) sized->setTextMatrix(1, wide, QString(400, QLatin1Char('W')));
        sized->AutoSize(0, cols - 1, false, 10);
        p.print(*g, QStringLiteral("gridPeople"));
        const int shown = p.count(QStringLiteral("H0"));
        if (blocks == 1) QCOMPARE(shown, 1);
        else QVERIFY2(shown >= blocks, qPrintable(QString::number(shown)));
        // Columns 0 to 2 beside every block.
        QCOMPARE(p.count(QStringLiteral("1.2")), shown);
        // Every column of the grid reaches the page exactly once.
        for (int c = 3; c < cols; ++c)
            QVERIFY2(p.count(QStringLiteral("H%1").arg(c)) == 1, qPrintable(QString::number(c)));
        if (wide) {
            bool found = false;
            for (const auto &page : p.pages())
                for (const auto &t : page.texts) found = found || t.text.startsWith(QLatin1String("WWWW"));
            QVERIFY(found);
        }
        for (const auto &page : p.pages()) {
            QCOMPARE(PageCheck::offPaper(page), QStringList());
            QCOMPARE(PageCheck::cutInCells(page), QStringList());
        }
        QCOMPARE(g->ColWidth(3), sized->ColWidth(3) + 150);
        QCOMPARE(g->ColWidth(cols - 1), sized->ColWidth(cols - 1));
        QVERIFY(g->Redraw());
    }

    // With "Combined" heading column 3 the widening goes to column 4.
    void participantsCombinedWidensColumnFour() {
        auto g = grid(3, 6);
        g->setTextMatrix(0, 3, QStringLiteral("Combined"));
        auto sized = grid(3, 6);
        sized->setTextMatrix(0, 3, QStringLiteral("Combined"));
        sized->AutoSize(0, 5, false, 10);
        Printer p;
        p.print(*g, QStringLiteral("gridPeople"));
        QCOMPARE(g->ColWidth(3), sized->ColWidth(3));
        QCOMPARE(g->ColWidth(4), sized->ColWidth(4) + 150);
    }

    // The ratings grid without priorities cannot print: the message, nothing
    // on the page, its rows as they were; with them it prints trimmed.
    void ratingsGrid() {
        QvTest::Prompts pr;
        auto g = grid(8, 3);
        for (int r = 4; r < 8; ++r)
            for (int c = 0; c < 3; ++c) g->setTextMatrix(r, c, QString());
        const int w1 = g->ColWidth(1);
        {
            Printer p;
            p.print(*g, QStringLiteral("flxRatings"));
            QVERIFY(p.pages().value(0).has(QStringLiteral("3.1")));
            QCOMPARE(g->Rows(), 8);
            QCOMPARE(g->ColWidth(1), w1);
        }
        for (int r = 1; r < 8; ++r) g->setTextMatrix(r, 2, QString());
        pr->expectMessage(Prompt::vbOK, QStringLiteral("Cannot print"));
        Printer p;
        p.print(*g, QStringLiteral("flxRatings"));
        QVERIFY(!p.pages().value(0).has(QStringLiteral("1.1")));
        QCOMPARE(g->Rows(), 8);
        QV_VERIFY_PROMPTS(pr);
    }

    // The group grid: shrunk to the page when wider (ratio at least 1.1),
    // its exact sizes and fonts back afterwards; not touched when it fits.
    void groupGridShrunkAndPutBack_data() {
        QTest::addColumn<int>("colWidth");
        QTest::newRow("fits") << 600;
        QTest::newRow("a little wider") << 1000;
        QTest::newRow("twice as wide") << 2000;
    }
    void groupGridShrunkAndPutBack() {
        QFETCH(int, colWidth);
        auto g = grid(3, 10);
        for (int c = 0; c < 10; ++c) g->setColWidth(c, colWidth + c);
        g->setCell(flexcpFontSize, 0, 0, 2, 9, 9.0);
        g->setColWidthMin(300);
        Printer p;
        p.print(*g, QStringLiteral("grdIndiv"));
        QVERIFY(p.pages().value(0).has(QStringLiteral("2.9")));
        for (int c = 0; c < 10; ++c) QCOMPARE(g->ColWidth(c), colWidth + c);
        QCOMPARE(g->Cell(flexcpFontSize, 2, 9).toDouble(), 9.0);
        QCOMPARE(g->ColWidthMin(), 300);
    }

    // The questionnaire narrower than the page is enlarged for it and stays so.
    void questionnaireEnlarged() {
        auto g = grid(3, 20);
        for (int c = 0; c < 20; ++c) g->setColWidth(c, 200);
        g->setCell(flexcpFontSize, 0, 0, 2, 19, 8.0);
        Printer p;
        const double W = p.w.vp().printableRect().width();
        const double ratio = 4000 / W;
        p.print(*g, QStringLiteral("flxQuestionnaire"));
        QCOMPARE(g->ColWidth(2), int(std::nearbyint(200 / float(ratio))));
        QVERIFY(g->ColWidth(1) < g->ColWidth(2));
        QVERIFY(g->Cell(flexcpFontSize, 0, 0).toDouble() > 8.0);
    }

    // Any other grid: an empty line, the grid, an empty line; nothing changed.
    void otherGridUnchanged() {
        auto g = grid(4, 3);
        const int w = g->ColWidth(1);
        Printer p;
        const double top = p.w.vp().currentY();
        gProcess().gGridToPrint = g.get();
        p.w.mGridName = QStringLiteral("flxPriorities");
        p.w.Print_GridAsIs();
        const double lines = 2 * p.w.vp().textHeight(QString(), 1000);
        QVERIFY(p.w.vp().currentY() - top > lines);
        p.w.vp().endDoc();
        const PageCheck::Page page = PageCheck::read(p.w.vp(), 1);
        QVERIFY(page.find(QStringLiteral("H0")).box.top() > top + lines / 2 - 1);
        QCOMPARE(g->ColWidth(1), w);
    }

    // The page check sees a cut heading on a recorded page: a word wider than
    // its column runs across the cell's side, a second line in a row of one
    // runs across its bottom; a heading that fits is not reported.
    void pageCheckSeesCutHeadings_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("width");    // twips of column 1
        QTest::addColumn<QString>("why");  // empty: nothing cut
        QTest::newRow("fits") << "Map Key" << 1500 << "";
        QTest::newRow("word wider than its column") << "Alternative" << 500 << "Alternative: runs across a cell's side";
        QTest::newRow("two lines in a row of one") << "Ideal mode" << 700 << "mode: runs across a cell's top or bottom";
    }
    void pageCheckSeesCutHeadings() {
        QFETCH(QString, heading);
        QFETCH(int, width);
        QFETCH(QString, why);
        auto g = grid(3, 3);
        g->setWordWrap(true);
        g->setTextMatrix(0, 1, heading);
        g->setColWidth(1, width);
        Printing::PageDocument d;
        d.startDoc();
        d.grid(*g);
        d.endDoc();
        const QStringList cut = PageCheck::cutInCells(PageCheck::read(d, 1));
        if (why.isEmpty()) QCOMPARE(cut, QStringList());
        else QVERIFY2(cut.contains(why), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // ---- the page layer -----------------------------------------------------------------------

    // One table of alignment codes for every caller.
    void alignmentCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("alignment");
        QTest::newRow("0 left") << 0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("1 centre") << 1 << int(Qt::AlignHCenter | Qt::AlignTop);
        QTest::newRow("2 right") << 2 << int(Qt::AlignRight | Qt::AlignTop);
        QTest::newRow("6 centred both ways") << 6 << int(Qt::AlignCenter);
        QTest::newRow("7 justified") << 7 << int(Qt::AlignJustify | Qt::AlignTop);
        QTest::newRow("11 left, centred down") << 11 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("unknown reads as 0") << 5 << int(Qt::AlignLeft | Qt::AlignTop);
    }
    void alignmentCodes() {
        QFETCH(int, code);
        QFETCH(int, alignment);
        QCOMPARE(int(Printing::PageDocument::alignmentOfCode(code)), alignment);
    }

    // The page being written, the new-page callback, discarding, the indent.
    void documentState() {
        Printing::PageDocument d;
        QList<int> opened;
        d.setNewPageCallback([&](int n) { opened << n; });
        QCOMPARE(d.currentPage(), 0);
        d.startDoc();
        d.newPage();
        QCOMPARE(d.currentPage(), 2);
        QCOMPARE(opened, (QList<int>{1, 2}));
        d.setLeftIndent(720);
        d.paragraph(QStringLiteral("Indented"));
        d.endDoc();
        QCOMPARE(d.currentPage(), 0);
        const PageCheck::Page page = PageCheck::read(d, 2);
        QVERIFY(std::abs(page.find(QStringLiteral("Indented")).box.left() - (d.margins().left() + 720)) < 40);
        d.discard();
        QCOMPARE(d.pageCount(), 0);
        QVERIFY(!d.isOpen());
    }

    // Pie sectors fill their share of the circle; a widget lands at the cursor at its size.
    void pieAndWidget() {
        Printing::PageDocument d;
        d.startDoc();
        const QPointF c(3000, 3000);
        d.pie(c, 1000, 0, M_PI / 2, QPen(Qt::NoPen), QBrush(Qt::black));
        QLabel label(QStringLiteral("Widget text"));
        label.resize(200, 40);
        const double y = d.currentY();
        d.widget(label, QSizeF(2000, 400));
        QCOMPARE(d.currentY(), y + 400);
        d.endDoc();
        const QImage img = d.image(1, 72);
        auto at = [&](double x, double yy) { return img.pixelColor(int(x * 72 / 1440), int(yy * 72 / 1440)); };
        QCOMPARE(at(c.x() + 500, c.y() - 500), QColor(Qt::black));   // upper right quarter: filled
        QCOMPARE(at(c.x() - 500, c.y() + 500), QColor(Qt::white));   // lower left: not
        QVERIFY(PageCheck::read(d, 1).has(QStringLiteral("Widget text")));
    }
};

QV_TEST_MAIN(tst_PrintGrid)
} // namespace tests_printgrid
#include "tst_printgrid.moc"
