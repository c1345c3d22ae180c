/*
 * Checks how fonts step up and down in labels and grids, and what the resizing helpers do to
 * widths and heights. The step rule is tested as a plain function and again through a grid, so the
 * two must agree. The grids come from the local grid() builder, whose object name matters in the
 * synthesis test because the code under test chooses its treatment by that name. The failure test
 * relies on the order of the grids in the list, since work stops at the first one that fails.
 */
#include "QvTest.h"
#include "common/FontSizing.h"
#include "platform/grid/FlexGrid.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace tests_fontsizing {

using namespace modChangeFont;

namespace {

// Returns an owning pointer, while the helpers under test receive the raw one, so the grid must
// outlive the call. Fonts and texts are skipped when there are no cells: the last row and column
// would be -1. Such an empty grid is what the failure test uses.
std::unique_ptr<FlexGrid> grid(int rows, int cols, double pt, const QString &name = QString()) {
    auto g = std::make_unique<FlexGrid>();
    g->setObjectName(name);
    g->resize(600, 300);
    g->setRows(rows);
    g->setCols(cols);
    if (rows > 0 && cols > 0) {
        g->setCell(flexcpFontSize, 0, 0, rows - 1, cols - 1, pt);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) g->setTextMatrix(r, c, QStringLiteral("cell %1,%2").arg(r).arg(c));
    }
    return g;
}

} // namespace

class tst_FontSizing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Larger adds 2 below 24, and from 24 on the result is 24. A size can therefore overshoot
    // once, 23 to 25, and the next step brings it back. Smaller takes off 2 but stops at 8, so 7
    // goes up to 8. Other directions leave the size alone.
    void rule_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("next");
        QTest::newRow("larger 23") << 1 << 23.0 << 25.0;
        QTest::newRow("larger 24") << 1 << 24.0 << 24.0;
        QTest::newRow("larger 26") << 1 << 26.0 << 24.0;
        QTest::newRow("larger 8.25") << 1 << 8.25 << 10.25;
        QTest::newRow("smaller 11") << 0 << 11.0 << 9.0;
        QTest::newRow("smaller 10") << 0 << 10.0 << 8.0;
        QTest::newRow("smaller 7") << 0 << 7.0 << 8.0;
        QTest::newRow("direction 2") << 2 << 13.0 << 13.0;
        QTest::newRow("direction -1") << -1 << 13.0 << 13.0;
    }
    void rule() {
        QFETCH(int, direction);
        QFETCH(double, size);
        QFETCH(double, next);
        QCOMPARE(fcnNextFontSize(direction, size), next);
        auto g = grid(3, 2, size);
        subChangeGridFontSize(direction, {g.get()});
        // Reads the bottom right cell, which shows that the change covers the whole grid and not
        // just its first cell.
        QCOMPARE(g->Cell(flexcpFontSize, 2, 1).toDouble(), next);
    }

    void labelSteps() {
        QLabel l("Factor");
        QFont f("Arial");
        f.setPointSizeF(8.25);
        l.setFont(f);
        QList<double> seen;
        // Eight steps of 2 lead from 8.25 to 24.25, past the limit; the ninth sets exactly 24.
        for (int i = 0; i < 9; ++i) {
            subChangeLabelFontSize(Larger, &l);
            seen << l.font().pointSizeF();
        }
        QCOMPARE(seen, QList<double>({10.25, 12.25, 14.25, 16.25, 18.25, 20.25, 22.25, 24.25, 24}));
        QCOMPARE(l.font().family(), QString("Tahoma"));
        // Another direction changes no size but still sets the face.
        QLabel other("Other");
        other.setFont(f);
        subChangeLabelFontSize(2, &other);
        QCOMPARE(other.font().pointSizeF(), 8.25);
        QCOMPARE(other.font().family(), QString("Tahoma"));
        // Not a label: left alone.
        QPushButton b("Button");
        b.setFont(f);
        subChangeLabelFontSize(Larger, &b);
        QCOMPARE(b.font().pointSizeF(), 8.25);
        QCOMPARE(b.font().family(), QString("Arial"));
    }

    // One grid that cannot take a font: one message; the grids before it keep their new size.
    void failingGridStopsWithMessage() {
        auto a = grid(2, 2, 10);
        // A grid of 0 by 0 has no cell to take the font, which makes it the failing member. It
        // stands in the middle so that both sides can be checked: the first grid has grown to 12,
        // the third is still at 10.
        auto broken = grid(0, 0, 10);
        auto c = grid(2, 2, 10);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Unexpected error occured when chenging font size in the grid.\rDetails: RTE ");
        subChangeGridFontSize(Larger, {a.get(), broken.get(), c.get()});
        QV_VERIFY_PROMPTS(p);
        // The mask 0x70 keeps the icon part of the style, so the button bits do not disturb the
        // comparison.
        QCOMPARE(p->asked().first().style & 0x70, int(Prompt::vbCritical));
        QCOMPARE(p->asked().first().title, QString("Quorvane"));
        QCOMPARE(a->Cell(flexcpFontSize, 1, 1).toDouble(), 12.0);
        QCOMPARE(c->Cell(flexcpFontSize, 1, 1).toDouble(), 10.0);
    }

    void autoSize() {
        auto g = grid(3, 3, 10);
        g->setAutoSizeMode(flexAutoSizeColWidth);
        int w = g->ColWidth(1);
        subAutoSizeGrid(g.get(), 0, -1, false);   // a grid without columns: nothing
        QCOMPARE(g->ColWidth(1), w);
        // Sixty wide letters no longer fit the column, so a column resize would show in its width.
        // The rows-only call must leave the width as it was; the next call, with false, must widen
        // it.
        g->setTextMatrix(0, 1, QString(60, 'W'));
        subAutoSizeGrid(g.get(), 0, 2, true);       // rows only
        QCOMPARE(g->ColWidth(1), w);
        subAutoSizeGrid(g.get(), 0, 2, false);
        QVERIFY(g->ColWidth(1) > w);
        // Whatever mode the two calls needed, the grid is left in the one chosen at the start.
        QCOMPARE(g->AutoSizeMode(), flexAutoSizeColWidth);
    }

    void synthesisGrids() {
        auto captions = grid(3, 2, 10, "flxSynSummaryCaptions");
        // The value -1 cannot be a height, so it reveals whether the call wrote the output. For
        // the captions grid the result is the sum of its three row heights plus 100, measured
        // after the font change.
        int height = -1;
        captions->setWordWrap(true);
        subChangeSynthesisFontSize(Smaller, captions.get(), height);
        QVERIFY(!captions->WordWrap());
        QCOMPARE(captions->Cell(flexcpFontSize, 2, 1).toDouble(), 8.0);
        QCOMPARE(height, captions->RowHeight(0) + captions->RowHeight(1) + captions->RowHeight(2) + 100);

        auto summary = grid(4, 4, 10, "flxSynSummary");
        // Zero width is how a column is hidden; the automatic sizing that follows the font change
        // must not bring it back.
        summary->setColWidth(0, 0);
        summary->setCell(flexcpFontSize, 0, 3, 3, 3, 10.0);
        int untouched = -1;
        subChangeSynthesisFontSize(Larger, summary.get(), untouched);
        // The summary grid reports no height, so the caller's variable keeps its value.
        QCOMPARE(untouched, -1);
        QCOMPARE(summary->ColWidth(0), 0);    // the hidden column stays hidden
        QCOMPARE(summary->Cell(flexcpFontSize, 3, 2).toDouble(), 12.0);
        QCOMPARE(summary->Cell(flexcpFontSize, 3, 3).toDouble(), 10.0);   // only columns 0 to 2
        // The last column keeps its font but is still given a width of at least 1500.
        QVERIFY(summary->ColWidth(3) >= 1500);

        // A grid with an unknown name is left as it is, without an error.
        auto other = grid(2, 2, 10, "flxSomethingElse");
        subChangeSynthesisFontSize(Larger, other.get(), untouched);
        QCOMPARE(other->Cell(flexcpFontSize, 0, 0).toDouble(), 10.0);
    }
};

QV_TEST_MAIN(tst_FontSizing)

} // namespace tests_fontsizing
#include "tst_fontsizing.moc"
