// The pairwise panes on paper over a model alone, the real pairwise view
// handed to the print window's host: the numerical scale's seventeen labels,
// the verbal labels, the bars and the pie in proportion, judgments favouring
// the column element in parentheses on the page only; the scale's label
// sequence and the group window's pointer strip against the printable width.
// The data grid on paper and the pane printed through the job are in
// tst_printviewswindow.cpp.
#include "PageCheck.h"
#include "QvTest.h"
#include "NullHostsAreas.h"
#include "../assessment/PairwiseModel.h"

#include "assessment/GraphicalScale.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"

#include <QLabel>
#include <cmath>

namespace tests_printviews {

namespace {

using Printing::PageDocument;

// The pairwise pane of the goal over three elements, over a model alone.
struct Pair : PairwiseModel {
    QvTest::PrintParts printParts;
    explicit Pair(const char *mode) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QString::fromLatin1(mode);
        for (const char *c : {"N2", "N3", "N4"}) node("N1", c, QStringLiteral("E ") + QString::fromLatin1(c));
        select(QStringLiteral("N1"));
        commands->showMode(QString::fromLatin1(mode));
        commands->subAssessmentPairwise();
        printParts.pairwise = view;
        printParts.judgmentFlex = [this] { return judgmentFlex(); };
    }
    PairwiseView &v() { return *view; }
};

// A print window of the pair's model laid out by hand: started, margins set, content, ended.
struct Paper {
    frmPrint w;
    explicit Paper(Pair &f) {
        w.printModel(f.model, QvTest::nullPrintWindowHost(f.model, &f.printParts));
        gProcess().gfrmMain = nullptr;
        gProcess().gPrintAborted = false;
        w.vp().startDoc();
        w.subSetPageMargins();
    }
    PageDocument &d() { return w.vp(); }
    QList<PageCheck::Page> pages() {
        d().endDoc();
        return PageCheck::readAll(d());
    }
    double W() { return d().printableRect().width(); }
};

// Pictures of the first page for a look (when QV_PRINTVIEWS_SHOTS names a folder).
void shot(const PageDocument &d, const QString &name) {
    const QString folder = qEnvironmentVariable("QV_PRINTVIEWS_SHOTS");
    if (!folder.isEmpty() && d.pageCount() > 0) d.image(1, 96).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The bounding box, in twips, of the pixels of exactly one colour on a page
// rendered at 144 dots per inch (10 twips a pixel), within a band of x.
QRectF colourBox(const QImage &img, const QColor &c, double fromX, double toX) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = int(fromX / 10); x < std::min(img.width(), int(toX / 10)); ++x)
            if (img.pixelColor(x, y).rgb() == c.rgb()) box |= QRect(x, y, 1, 1);
    return QRectF(box.x() * 10.0, box.y() * 10.0, box.width() * 10.0, box.height() * 10.0);
}

} // namespace

class tst_PrintViews : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        gProcess().gGridToPrint = nullptr;
        gProcess().gPrintAborted = false;
        gProcess().gPrintNIDs = QStringList{QString()};
    }

    // The label after n, from 9 down to 1 and up again; anything else is a fault.
    void labelSequence() {
        QvTest::Prompts prompts;
        frmPrint w;
        QList<int> labels;
        int n = 0;
        for (int i = 0; i < 17; ++i) labels << (n = w.Calculate_n(n));
        QCOMPARE(labels, (QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("Something is wrong in function Calculate_n"));
        QCOMPARE(w.Calculate_n(10), 0);
        QV_VERIFY_PROMPTS(prompts);
    }

    // Seventeen labels at their positions, however narrow the scale.
    void numericalScale_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("usual") << 4500;
        QTest::newRow("narrow") << 2150;
    }
    void numericalScale() {
        QFETCH(int, width);
        Pair f("N");
        Paper p(f);
        const int xl = 4000;
        p.w.subDrawNumericalScale(xl, 3000, xl + width, 4000);
        QCOMPARE(p.w.mScaleAscending, 0);
        const auto pages = p.pages();
        QStringList labels;
        const int d = int(std::nearbyint((width - 200) / 16.0));
        int i = 0;
        for (const auto &t : pages[0].texts) {
            if (t.box.top() < 3000 || t.box.bottom() > 4000) continue;
            labels << t.text;
            QVERIFY2(std::abs(t.box.center().x() - (xl + 100 + i * d)) < 30, qPrintable(t.text));
            ++i;
        }
        QCOMPARE(labels.join(QLatin1Char(' ')), QStringLiteral("9 8 7 6 5 4 3 2 1 2 3 4 5 6 7 8 9"));
    }

    // The verbal scale labels every other position with the pane's words.
    void verbalScale() {
        Pair f("V");
        Paper p(f);
        p.w.subDrawVerbalScale(8000, 3000, 10800, 7000);
        const auto pages = p.pages();
        QStringList words;
        for (const auto &t : pages[0].texts) words << t.text;
        QStringList expected;
        for (int i = 1; i <= 17; i += 2) expected << f.v().lblvrb[i]->text();
        QCOMPARE(words.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
        QCOMPARE(expected.value(4), QStringLiteral("Equal"));
    }

    // Bars filled to their shares of 0.8 of the printable width, the pie
    // split alike, names and question printed.
    void graphicalProportions() {
        Pair f("G");
        GraphicalScale &s = *f.v().graphical;
        s.bar[1]->setPercent(30);
        s.bar[2]->setPercent(70);
        Paper p(f);
        p.w.subPrintGraphicalAssessment();
        const auto pages = p.pages();
        shot(p.d(), QStringLiteral("graphical"));
        const QString all = pages[0].all();
        QVERIFY2(all.contains(QStringLiteral("Graphical Assessment")), qPrintable(all));
        QVERIFY(pages[0].has(f.v().lblLeft[3]->text()) && pages[0].has(f.v().lblRight[3]->text()));
        const QImage img = p.d().image(1, 144);
        const double L = p.d().margins().left();
        const double B = std::nearbyint(0.8 * p.W());
        const QRectF bar1 = colourBox(img, s.bar[1]->fillColor(), 0, L + B);
        const QRectF bar2 = colourBox(img, s.bar[2]->fillColor(), 0, L + B);
        QVERIFY2(std::abs(bar1.right() - (L + B * 0.3)) <= 30, qPrintable(QString::number(bar1.right())));
        QVERIFY2(std::abs(bar2.right() - (L + B * 0.7)) <= 30, qPrintable(QString::number(bar2.right())));
        QVERIFY(bar2.top() > bar1.bottom());
        // The pie: the row element's sector 30 % of the disc.
        double n1 = 0, n2 = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = int((L + B + 60) / 10); x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (c == s.bar[1]->fillColor().rgb()) ++n1;
                else if (c == s.bar[2]->fillColor().rgb()) ++n2;
            }
        QVERIFY2(std::abs(n1 / (n1 + n2) - 0.3) < 0.02, qPrintable(QString::number(n1 / (n1 + n2))));
    }

    // The numerical pane: both names, the question, the scale; the grid
    // below with a reciprocal judgment (red) in parentheses on the page, the
    // shown grid unchanged (texts and widths), also when it is wider than the
    // page. What the pairwise view holds decides, as it does for the
    // computations, not the colour a cell was painted.
    void numericalWithGrid_data() {
        QTest::addColumn<QString>("judgment");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("held");      // the view holds the cell as a reciprocal
        QTest::addColumn<QColor>("painted"); // then painted so (invalid: left as the view painted it)
        QTest::newRow("red 3") << "3" << false << true << QColor();
        QTest::newRow("red and empty") << "" << false << true << QColor();
        QTest::newRow("grid wider than the page") << "3" << true << true << QColor();
        QTest::newRow("held, painted black") << "3" << false << true << QColor(0, 0, 0);
        QTest::newRow("painted red, not held") << "3" << false << false << QColor(255, 0, 0);
    }
    void numericalWithGrid() {
        QFETCH(QString, judgment);
        QFETCH(bool, wide);
        QFETCH(bool, held);
        QFETCH(QColor, painted);
        Pair f("N");
        FlexGrid &g = *f.judgmentFlex();
        g.setTextMatrix(1, 2, judgment);
        f.v().setReciprocal(&g, 1, 2, held);
        if (painted.isValid()) g.setCell(flexcpForeColor, 1, 2, painted);
        if (wide) g.setColWidth(0, 12000);
        std::vector<int> widths;
        for (int c = 0; c < g.Cols(); ++c) widths.push_back(g.ColWidth(c));
        const QString font = g.FontName();
        Paper p(f);
        p.w.subPrintNumericalAssessment();
        const auto pages = p.pages();
        shot(p.d(), QStringLiteral("numerical"));
        const QString all = pages[0].all();
        QVERIFY2(all.contains(QStringLiteral("Numerical Assessment")), qPrintable(all));
        QCOMPARE(pages[0].has(QStringLiteral("(") + judgment + QStringLiteral(")")), held);
        QCOMPARE(g.TextMatrix(1, 2), judgment);
        for (int c = 0; c < g.Cols(); ++c) QCOMPARE(g.ColWidth(c), widths[size_t(c)]);
        QCOMPARE(g.FontName(), font);
        for (const auto &page : pages) QCOMPARE(PageCheck::offPaper(page), QStringList());
    }

    // The group window's pointer strip against the printable width.
    void pointerFactor_data() {
        QTest::addColumn<double>("strip");
        QTest::addColumn<double>("factor");
        QTest::newRow("narrower") << 5000.0 << 1.0;
        QTest::newRow("as wide") << 9000.0 << 1.0;
        QTest::newRow("5 % wider") << 9450.0 << 1.1;
        QTest::newRow("30 % wider") << 11700.0 << 1.3;
    }
    void pointerFactor() {
        QFETCH(double, strip);
        QFETCH(double, factor);
        QCOMPARE(frmPrint::groupPointerFactor(strip, 9000), factor);
    }
};

QV_TEST_MAIN(tst_PrintViews)
} // namespace tests_printviews
#include "tst_printviews.moc"
