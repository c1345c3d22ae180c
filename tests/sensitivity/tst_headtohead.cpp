// The head-to-head comparison: which alternative a tab shows, the bars of
// the objectives and of the overall priorities weighted and unweighted on
// the common scale, the chart's layout and title fitting, and the window
// opened from the main window with its tabs, From menu, Weighted switch,
// pointer texts and printed page.
#include "PageCheck.h"
#include "QvTest.h"
#include "SensitivityModel.h"
#include "platform/tabs/TabStrip.h"
#include "sensitivity/HeadToHead.h"
#include "sensitivity/HeadToHeadPlot.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityCommands.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tests_headtohead {

using namespace HeadToHead;

namespace {

// Objectives 1 (weight .6) and 2 (.4); alternatives 1..3; overall = weighted sums.
Numbers sample() {
    // Row 0 of `priority` holds the overall priorities and rows 1 and 2 the objectives. Column 0
    // and `w[0]` are fillers, so objectives and alternatives count from 1.
    Numbers n;
    n.numAlt = 3;
    n.numCrit = 2;
    n.w = {0, 0.6f, 0.4f};
    // The overall row has to agree with the weights: alternative 1 gets .6 × .5 + .4 × .2 = .38,
    // alternative 2 gets .6 × .3 + .4 × .5 = .38 and alternative 3 gets .24. Alternatives 1 and 2
    // tie on purpose, and the tests of the overall bar rely on it.
    n.priority = {{0, 0.38f, 0.38f, 0.24f}, {0, 0.5f, 0.3f, 0.2f}, {0, 0.2f, 0.5f, 0.3f}};
    return n;
}

// Builds a layout input from the numbers, with sizes in twips. The bars and the scale take the
// same `weighted` flag, so by default the longest possible bar just reaches the end of the axis.
// Tests that need another state change single fields afterwards.
Input inputFor(const Numbers &n, int from, int to, bool weighted, double width = 9000, double height = 5000) {
    Input in;
    in.width = width;
    in.height = height;
    in.fromName = QStringLiteral("Alpha");
    in.toName = QStringLiteral("Beta");
    in.weighted = weighted;
    // `shortNames` counts from 0 while the bars count from 1, so the name of objective 1 is
    // `shortNames[0]`.
    for (int i = 1; i <= n.numCrit; ++i) in.shortNames << QStringLiteral("Objective %1").arg(i);
    in.bars = bars(n, from, to, weighted);
    in.fromColor = Qt::red;
    in.toColor = Qt::blue;
    in.maxDiff = maxDiff(n, weighted);
    return in;
}

// Goal with A (.6) and B (.4); alternatives X, Y, Z (Z infeasible when asked).
struct Model : SensitivityModel {
    // Enters the same priorities and weights as `sample()`, but through the program's model, so
    // the window tests can expect the same figures, such as .18 for the largest weighted
    // difference. With two alternatives the third entry of each array goes unused.
    explicit Model(bool infeasibleZ = false, int alternatives = 3) {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A criterion with a long name", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        alt("X", "Site X");
        alt("Y", "Site Y");
        if (alternatives > 2) alt("Z", "Site Z", infeasibleZ);
        const double a[] = {0.5, 0.3, 0.2}, b[] = {0.2, 0.5, 0.3};
        const char *aids[] = {"X", "Y", "Z"};
        for (int j = 0; j < alternatives; ++j) {
            prty(aids[j], "N2", a[j]);
            prty(aids[j], "N3", b[j]);
        }
        model.mSynIdeal = 0;
        model.mWRT.clear();
    }
    ~Model() {
        // The sensitivity object exists only once the command has run, so a model that was never
        // opened has nothing to delete here.
        if (sens()) delete sens();
    }
    // Goes the way a user does: selects the goal, runs the sensitivity command and picks up the
    // difference window. Returns null when the command created no sensitivity object.
    SensWindow *open() {
        select("N1");
        sensitivity->mnuSensDo_Click(4);
        SensWindow *w = sens() ? sens()->frmSens(kindDifference) : nullptr;
        if (w) {
            w->show();
            w->resize(900, 600);
            // Showing and resizing post events. They have to be handled before a test reads
            // positions from the chart or the tabs.
            QCoreApplication::processEvents();
        }
        return w;
    }
    // The cast is unchecked. It holds because `open()` fetches only the window of
    // `kindDifference`, so don't pass a window of another kind.
    static HeadToHeadPlot *plot(SensWindow *w) { return w ? static_cast<HeadToHeadPlot *>(w->plot()) : nullptr; }
};

// The captions from left to right, which lets a test compare the number, the order and the names
// of the tabs in one step.
QStringList tabCaptions(const HeadToHeadPlot &p) {
    QStringList c;
    for (int t = 0; t < p.vsTab->Tabs(); ++t) c << p.vsTab->TabCaption(t);
    return c;
}

// The chart keeps its boxes in twips, while the pointer functions and images want pixels. This
// converts the middle of a box, well away from rounding at its edges.
QPoint centreOf(const QRectF &twips) {
    return QPoint(Twips::toPixelsX(twips.center().x()), Twips::toPixelsY(twips.center().y()));
}

} // namespace

// The first tests call the layout and number functions directly on hand-made numbers and need no
// window. From `opensFromTheMainWindow` on, each test builds its own `Model` and works on the plot
// in the opened window. The slots ending in `_data` supply the rows for the test of the same name.
class tst_HeadToHead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tabs count from 0 and alternatives from 1, and the reference has no tab of its own. Tabs
    // before the reference's place show tab + 1, the others tab + 2: with reference 3, tab 1 shows
    // alternative 2 and tab 2 shows alternative 4.
    void comparedAlternative_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        QTest::newRow("reference 1, tab 0") << 0 << 1 << 2;
        QTest::newRow("reference 1, tab 1") << 1 << 1 << 3;
        QTest::newRow("reference 3, tab 0") << 0 << 3 << 1;
        QTest::newRow("reference 3, tab 1") << 1 << 3 << 2;
        QTest::newRow("reference 3, tab 2") << 2 << 3 << 4;
        QTest::newRow("reference 2, tab 0") << 0 << 2 << 1;
        QTest::newRow("reference 2, tab 1") << 1 << 2 << 3;
    }
    void comparedAlternative() {
        QFETCH(int, tab);
        QFETCH(int, from);
        QFETCH(int, expected);
        QCOMPARE(comparedAlt(tab, from), expected);
    }

    void barsWeightedAndUnweighted() {
        const Numbers n = sample();
        // Alternative 1 is the reference. Objective 1 gives .5 − .3 = .2 to the left and objective
        // 2 gives .5 − .2 = .3 to the right. Times the weights .6 and .4, both become .12.
        const auto u = bars(n, 1, 2, false), w = bars(n, 1, 2, true);
        // Objective 1: the reference is better (left); objective 2: the compared one (right).
        QVERIFY(u[1].left && w[1].left);
        QVERIFY(!u[2].left && !w[2].left);
        QCOMPARE(u[1].length, 0.2f);
        QCOMPARE(u[2].length, 0.3f);
        QVERIFY(std::abs(w[1].length - 0.12f) < 1e-6f);
        QVERIFY(std::abs(w[2].length - 0.12f) < 1e-6f);
        // The overall bar is never weighted, and the weighted sides add up to it.
        QCOMPARE(u[0].length, w[0].length);
        // Puts the direction back into the length, left being negative. The weighted objectives
        // then sum to −.12 + .12 = 0, which is the overall difference .38 − .38.
        const auto signedOf = [](const Bar &b) { return b.left ? -b.length : b.length; };
        QVERIFY(std::abs(signedOf(w[1]) + signedOf(w[2]) - signedOf(w[0])) < 1e-6f);
        // Equal overall priorities: a bar of length 0 on the compared side.
        QVERIFY(!w[0].left);
        QVERIFY(w[0].length < 1e-6f);
    }

    void zeroWeightShowsOnlyUnweighted() {
        Numbers n = sample();
        // Only objective 2 is looked at here, so the overall row may stay as it was although it no
        // longer matches these weights.
        n.w = {0, 1.0f, 0.0f};
        QCOMPARE(bars(n, 1, 2, false)[2].length, 0.3f);
        QCOMPARE(bars(n, 1, 2, true)[2].length, 0.0f);
    }

    void commonScaleOverAllPairs() {
        const Numbers n = sample();
        // Unweighted the largest is .3 (objective 1 between 1 and 3, objective 2 between 1 and 2).
        QVERIFY(std::abs(maxDiff(n, false) - 0.3f) < 1e-6f);
        // Weighted: .3 × .6 beats the overall difference .14.
        QVERIFY(std::abs(maxDiff(n, true) - 0.18f) < 1e-6f);
        Numbers same = n;
        // With every priority equal there is no difference at all, and the scale must come out as
        // exactly 0, the case the layout has to handle without dividing by it.
        for (auto &row : same.priority) std::fill(row.begin(), row.end(), 0.25f);
        QCOMPARE(maxDiff(same, true), 0.0f);
        // The same as the largest of every pair's difference, to the last bit.
        Numbers many;
        many.numAlt = 40;
        many.numCrit = 3;
        many.priority.assign(4, std::vector<float>(41, 0.0f));
        many.w = {0, 0.37f, 0.21f, 0.42f};
        // Gives each row 40 different values in scrambled order, since 29 and 71 share no factor.
        // Row 0 is filled the same way and is not a weighted sum, which doesn't matter here
        // because the maximum treats it as one more row.
        for (int i = 0; i <= 3; ++i)
            for (int j = 1; j <= 40; ++j) many.priority[size_t(i)][size_t(j)] = float((i * 53 + j * 29) % 71) / 977.0f;
        for (const bool weighted : {false, true}) {
            float pairwise = 0;
            for (int a = 1; a <= 40; ++a)
                for (int b = 1; b <= 40; ++b) {
                    for (int i = 1; i <= 3; ++i) {
                        const float d = many.p(i, a) - many.p(i, b);
                        // The weight is applied to the difference, not to each priority first,
                        // because the two orders can round differently in `float`.
                        pairwise = std::max(pairwise, std::abs(weighted ? d * many.w[size_t(i)] : d));
                    }
                    // The overall difference counts in both modes and is never multiplied by a
                    // weight.
                    pairwise = std::max(pairwise, std::abs(many.p(0, a) - many.p(0, b)));
                }
            QCOMPARE(maxDiff(many, weighted), pairwise);
        }
    }

    void scaleCaptions_data() {
        QTest::addColumn<float>("max");
        QTest::addColumn<QStringList>("captions");
        // Nine captions mirror each other around the centre in steps of a quarter of the maximum:
        // .25 gives 25, 18.75, 12.5 and 6.25 percent.
        QTest::newRow("quarter") << 0.25f
                                 << QStringList{"25.00%", "18.75%", "12.50%", "6.25%", "0%",
                                                "6.25%", "12.50%", "18.75%", "25.00%"};
        QTest::newRow("below one percent") << 0.004f
                                           << QStringList{".40%", ".30%", ".20%", ".10%", "0%",
                                                          ".10%", ".20%", ".30%", ".40%"};
        // The centre caption is a fixed "0%", while the other eight still go through the number
        // format and read ".00%".
        QTest::newRow("zero") << 0.0f
                              << QStringList{".00%", ".00%", ".00%", ".00%", "0%", ".00%", ".00%", ".00%", ".00%"};
    }
    void scaleCaptions() {
        QFETCH(float, max);
        QFETCH(QStringList, captions);
        QCOMPARE(HeadToHead::scaleCaptions(max), captions);
    }

    void chartGeometry() {
        const Numbers n = sample();
        const Chart c = layOut(inputFor(n, 1, 2, false));
        // Twips per unit of difference: half the width, 4500, times .9, divided by the largest
        // difference .3, gives about 13500. The bars are then about 2700 and 4050 twips long, the
        // second one filling its half of the axis.
        const double f = 9000 / 2 * 0.9 / 0.3f;
        // Bar 1 points left, so its right edge is the centre line from which all bars start.
        const double x0 = c.barRects[1].right();
        QVERIFY(std::abs(x0 - 4500) <= 1);
        // Objective 1 left of the centre in the reference's colour, objective 2 right in the other's;
        // each name on the side its bar leaves free.
        QVERIFY(c.rowLabels[1].box.left() > x0);
        QVERIFY(c.rowLabels[2].box.right() < x0);
        // The expected width is rounded down in the same way as the bar's, so the two can be
        // compared exactly.
        QCOMPARE(c.barRects[1].width(), std::floor(f * 0.2f));
        QCOMPARE(c.barColors[1], QColor(Qt::red));
        QCOMPARE(c.barRects[2].left(), x0);
        QCOMPARE(c.barRects[2].width(), std::floor(f * 0.3f));
        QCOMPARE(c.barColors[2], QColor(Qt::blue));
        // The overall bar has a grey of its own instead of the colour of either alternative.
        QCOMPARE(c.barColors[0], QColor(192, 192, 192));
        // The scale spans 90% of the width, ticks from end to end.
        QVERIFY(std::abs(c.axis.length() - 0.9 * 9000) < 1);
        QCOMPARE(c.ticks[0].x1(), c.axis.x1());
        QCOMPARE(c.ticks[8].x1(), c.axis.x2());
        QCOMPARE(c.tickWidths[0], 2);
        QCOMPARE(c.tickWidths[1], 1);
        // Rows stacked downwards below the top title, the scale and the bottom title below them.
        QCOMPARE(c.barRects[1].top(), c.middle.box.bottom());
        QCOMPARE(c.barRects[2].top(), c.barRects[1].top() + c.rowHeight + 20);
        // The overall bar has index 0 but is drawn as the last row, below the objectives, with the
        // same gap of 20 twips.
        QCOMPARE(c.barRects[0].top(), c.barRects[2].top() + c.rowHeight + 20);
        QVERIFY(c.mode.box.top() > c.axis.y1());
        QCOMPARE(c.heading(), QStringLiteral("Unweighted head to head between Alpha and Beta"));
        QVERIFY(c.bottom() <= 5000);
        QCOMPARE(c.rowLabels[0].text, QStringLiteral("Overall"));
        QCOMPARE(c.rowLabels[1].text, QStringLiteral("Objective 1"));
    }

    void namesTrimmedCutAndStruckThrough() {
        Input in = inputFor(sample(), 1, 2, true);
        in.fromName = QStringLiteral("  Alpha  ");
        in.toName = QStringLiteral("Beta  ");
        in.toInfeasible = true;
        in.shortNames[0] = QStringLiteral("  A very long objective name");
        const Chart c = layOut(in);
        QCOMPARE(c.leftName.text, QStringLiteral("Alpha"));
        QVERIFY(!c.leftName.strikeOut);
        QCOMPARE(c.rightName.text, QStringLiteral("Beta"));
        QVERIFY(c.rightName.strikeOut);
        QVERIFY(!c.toName.strikeOut);   // not in the bottom title
        // The heading is looser than the drawn names: it keeps the blanks before Alpha and after
        // Beta and drops only those after Alpha.
        QCOMPARE(c.heading(), QStringLiteral("Weighted head to head between   Alpha and Beta  "));
        // The blanks in front are dropped and the rest is cut, with an ellipsis as the last
        // character.
        QCOMPARE(c.rowLabels[1].text, QStringLiteral("A very long\u2026"));
    }

    void allEqualCollapsesTheScale() {
        Numbers n = sample();
        for (auto &row : n.priority) std::fill(row.begin(), row.end(), 0.25f);
        const Chart c = layOut(inputFor(n, 1, 2, true));
        for (const QRectF &r : c.barRects) QCOMPARE(r.width(), 0.0);
        // With a largest difference of 0 both ends of the axis meet in one point. All nine labels
        // would lie on top of each other, so only the first stays visible.
        QCOMPARE(c.axis.x1(), c.axis.x2());
        QCOMPARE(c.scaleLabels[0].text, QStringLiteral(".00%"));
        QVERIFY(c.scaleLabels[0].visible);
        for (size_t k = 1; k < 9; ++k) QVERIFY(!c.scaleLabels[k].visible);
    }

    void differenceAboveTheScaleOutrunsTheAxis() {
        // Weights changed elsewhere after the scale was fixed: the scale stays and the bar runs past it.
        Input in = inputFor(sample(), 1, 2, false);
        // Objective 2 differs by .3 on a scale made for .1, so its bar is three times as long as
        // half the axis. The layout neither shortens the bar nor changes the scale.
        in.maxDiff = 0.1f;
        const Chart c = layOut(in);
        QVERIFY(c.barRects[2].right() > c.axis.x2());
    }

    void crowdedScaleLabelsHide() {
        const Chart c = layOut(inputFor(sample(), 1, 2, false, 1500, 5000));
        QVERIFY(c.scaleLabels[0].visible);
        int shown = 0;
        // Starts far to the left of any label, so the first visible one always passes. After that
        // each visible label must begin to the right of the one before.
        double lastRight = -1e9;
        for (const Text &t : c.scaleLabels) {
            if (!t.visible) continue;
            ++shown;
            QVERIFY(t.box.left() > lastRight);
            lastRight = t.box.right();
        }
        QVERIFY(shown < 9);
    }

    void titlesShrinkToFit() {
        Input in = inputFor(sample(), 1, 2, false);
        // Sixty of the widest letters can't fit at the full 24 points. The title has to shrink
        // until the left name starts inside the picture, and the name must use the same size as
        // the rest of the line.
        in.fromName = QString(60, QLatin1Char('W'));
        const Chart wide = layOut(in);
        QVERIFY(wide.topPoints < 24);
        QVERIFY(wide.leftName.box.left() >= 0);
        QCOMPARE(wide.leftName.points, wide.topPoints);
        // Many objectives in a low picture: both titles shrink, the top title stays at the top.
        Numbers many;
        many.numAlt = 2;
        many.numCrit = 30;
        many.w.assign(31, 1.0f / 30);
        // Every objective has the same priorities and the weights add up to 1, so the overall row
        // is .6 and .4 as well.
        many.priority.assign(31, {0, 0.6f, 0.4f});
        const Chart tall = layOut(inputFor(many, 1, 2, true, 9000, 4000));
        QVERIFY(tall.topPoints < 24);
        QVERIFY(tall.bottomPoints < 24);
        QCOMPARE(tall.middle.box.top(), 0.0);
        // Thirty objectives and the overall row.
        QCOMPARE(int(tall.barRects.size()), 31);
    }

    void paintsOnScreenAndPage() {
        const Chart c = layOut(inputFor(sample(), 1, 2, false));
        // At 15 twips to the pixel this is the chart's 9000 × 5000 twips.
        QImage screen(600, 333, QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter p(&screen);
            paint(p, QRectF(screen.rect()), c);
        }
        // `centreOf` uses the resolution of the screen, but the image is always 600 pixels wide.
        // The factor moves the point onto the image whatever that resolution is.
        const QPoint inBar = centreOf(c.barRects[1]) * 600 / Twips::toPixelsX(9000);
        QCOMPARE(screen.pixelColor(inBar), QColor(Qt::red));
        // A page painter works in twips: here at a tenth.
        QImage page(900, 500, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            p.scale(0.1, 0.1);
            paint(p, QRectF(0, 0, 9000, 5000), c, true);
        }
        QCOMPARE(page.pixelColor(QPoint(int(c.barRects[2].center().x() / 10), int(c.barRects[2].center().y() / 10))),
                 QColor(Qt::blue));
        // On paper the top line reads as on screen: the two names beside
        // " <> ", on its line, inside the chart's width.
        QList<PageCheck::Text> texts;
        PageCheck::detail::Device device(QSizeF(9000, 5000));
        device.engine.out = &texts;
        {
            QPainter p(&device);
            paint(p, QRectF(0, 0, 9000, 5000), c, true);
        }
        // Returns the box of the first recorded text with this wording, blanks at the ends
        // ignored. A missing text gives a null rectangle, which the check below turns into a
        // failure.
        auto find = [&](const QString &t) {
            for (const PageCheck::Text &x : texts)
                if (x.text.trimmed() == t) return x.box;
            return QRectF();
        };
        const QRectF mid = find(QStringLiteral("<>")), left = find(c.leftName.text.trimmed()), right = find(c.rightName.text.trimmed());
        QVERIFY(!mid.isNull() && !left.isNull() && !right.isNull());
        QVERIFY(left.right() <= mid.left() + 1 && right.left() >= mid.right() - 1);
        QVERIFY(std::abs(left.center().y() - mid.center().y()) < 40 && std::abs(right.center().y() - mid.center().y()) < 40);
        QVERIFY(left.left() >= 0 && right.right() <= 9000);
    }

    // ---- the window ----

    void opensFromTheMainWindow() {
        QvTest::Prompts p;
        Model f;
        SensWindow *w = f.open();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w && w->isLoaded());
        HeadToHeadPlot *h = Model::plot(w);
        QVERIFY(h);
        QCOMPARE(tabCaptions(*h), (QStringList{"Site Y", "Site Z"}));
        QCOMPARE(h->mFromAlt, 1);
        QCOMPARE(h->mToAlt, 2);
        QVERIFY(h->mWeighted && h->mnuWeighted->isChecked());
        QVERIFY(!h->mnuIdealDistributive->isVisible());
        // One entry more than there are alternatives: entry 0 is a hidden placeholder, so an
        // entry's index is also the number of its alternative.
        QCOMPARE(h->mnuFrom.size(), size_t(4));
        QVERIFY(!h->mnuFrom[0]->isVisible());
        QCOMPARE(h->mnuFrom[1]->text(), QStringLiteral("&1 Site X"));
        QVERIFY(h->mnuFrom[1]->isChecked() && !h->mnuFrom[2]->isChecked());
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(": Head-to-Head Sensitivity for nodes below --  Goal")));
        // The same .3 × .6 as in `commonScaleOverAllPairs`, this time computed by the program from
        // the model.
        QVERIFY(std::abs(h->mMaxDiff - 0.18f) < 1e-5f);
        QCOMPARE(h->chart().heading(), QStringLiteral("Weighted head to head between Site X and Site Y"));
        QVERIFY(h->chart().width > 0);
    }

    void tabsAndReference() {
        QvTest::Prompts p;
        Model f;
        SensWindow *w = f.open();
        HeadToHeadPlot *h = Model::plot(w);
        // Reference 1 has alternatives 2 and 3 on its tabs, so the second tab shows alternative 3.
        h->vsTab->setCurrTab(1);
        QCOMPARE(h->mShownTab, 1);
        QCOMPARE(h->mToAlt, 3);
        QVERIFY(h->chart().heading().endsWith(QStringLiteral("Site Z")));
        // The compared alternative becomes the reference: tabs rebuilt without it, the first current.
        h->mnuFrom[3]->trigger();
        QCOMPARE(h->mFromAlt, 3);
        QCOMPARE(tabCaptions(*h), (QStringList{"Site X", "Site Y"}));
        QCOMPARE(h->vsTab->CurrTab(), 0);
        QCOMPARE(h->mShownTab, 0);
        QCOMPARE(h->mToAlt, 1);
        QVERIFY(h->mnuFrom[3]->isChecked() && !h->mnuFrom[1]->isChecked());
        QCOMPARE(h->chart().heading(), QStringLiteral("Weighted head to head between Site Z and Site X"));
        QV_VERIFY_PROMPTS(p);
    }

    // A strip too narrow for every name: the short name stays whole and the
    // long one takes the rest of the strip, elided there and whole in its
    // tooltip; with room for both, both whole.
    void tabNamesShareTheStrip() {
        QvTest::Prompts p;
        Model f;
        SensWindow *w = f.open();
        HeadToHeadPlot *h = Model::plot(w);
        SensClass *s = f.sens();
        const QString longName = QStringLiteral("Site Z on the far side of the river, beside the old harbour, with "
                                                "parking for every member of the staff and room for more");
        // As narrow as the window gets, see `notSmallerThanTheMinimum`.
        w->resize(Twips::toPixelsX(4500), 600);
        s->setAltName(3, longName);
        // The tabs hold copies of the names fitted to the strip, so they are set up again after a
        // name changes.
        h->subSetupTabs();
        QCoreApplication::processEvents();
        QCOMPARE(h->vsTab->tabText(0), QStringLiteral("Site Y"));
        QVERIFY(h->vsTab->tabToolTip(0).isEmpty());
        const QString shown = h->vsTab->tabText(1);
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // The tooltip carries a name only when the tab had to cut it. A tab that shows its name
        // whole has an empty tooltip.
        QCOMPARE(h->vsTab->tabToolTip(1), longName);
        // The long name has what the short one leaves.
        const int strip = h->vsTab->width();
        QVERIFY2(h->vsTab->tabRect(1).width() > strip * 2 / 3, qPrintable(QStringLiteral("%1 of %2").arg(h->vsTab->tabRect(1).width()).arg(strip)));
        QVERIFY(h->vsTab->tabRect(1).right() < strip);
        s->setAltName(3, QStringLiteral("Site Z"));
        h->subSetupTabs();
        QCOMPARE(h->vsTab->tabText(1), QStringLiteral("Site Z"));
        QVERIFY(h->vsTab->tabToolTip(1).isEmpty());
        QV_VERIFY_PROMPTS(p);
    }

    void twoAlternatives() {
        QvTest::Prompts p;
        Model f(false, 2);
        HeadToHeadPlot *h = Model::plot(f.open());
        QCOMPARE(tabCaptions(*h), QStringList{"Site Y"});
        QCOMPARE(h->mnuFrom.size(), size_t(3));
        // With two alternatives, changing the reference swaps the pair: the single tab now shows
        // the former reference.
        h->mnuFrom[2]->trigger();
        QCOMPARE(tabCaptions(*h), QStringList{"Site X"});
        QCOMPARE(h->mToAlt, 1);
        QCOMPARE(h->chart().heading(), QStringLiteral("Weighted head to head between Site Y and Site X"));
        QV_VERIFY_PROMPTS(p);
    }

    void weightedSwitch() {
        QvTest::Prompts p;
        Model f;
        HeadToHeadPlot *h = Model::plot(f.open());
        h->vsTab->setCurrTab(1);   // Site X against Site Z
        const double overall = h->chart().barRects[0].width();
        // Objective B differs by .1 between X and Z. Weighted that is .04 on a scale of .18,
        // unweighted .1 on a scale of .3, so the bar must change its width.
        const double weightedBar = h->chart().barRects[2].width();
        QVERIFY(overall > 0);
        h->mnuWeighted->trigger();
        QVERIFY(!h->mWeighted && !h->mnuWeighted->isChecked());
        QCOMPARE(h->mShownTab, 1);
        QVERIFY(std::abs(h->mMaxDiff - 0.3f) < 1e-5f);
        QVERIFY(h->chart().heading().startsWith(QStringLiteral("Unweighted ")));
        QVERIFY(h->chart().barRects[2].width() != weightedBar);
        // The overall bar's value stays; only the scale it is drawn on changes.
        QVERIFY(std::abs(h->chart().barRects[0].width() * 0.3 - overall * 0.18) < 1);
        QV_VERIFY_PROMPTS(p);
    }

    void repaintKeepsTheScale() {
        QvTest::Prompts p;
        Model f;
        SensWindow *w = f.open();
        HeadToHeadPlot *h = Model::plot(w);
        SensClass *s = f.sens();
        const float scale = h->mMaxDiff;
        s->mChld = 1;
        float delta = 0.3f;
        s->AltWeightsCalc(delta);
        s->CritWeightsCalc(delta, 1);
        // The tag says what is wanted and has to be in place before the value is set. No other
        // call follows before the checks, so the repaint must be done by then.
        w->Trick->Tag = QStringLiteral("repaint");
        w->Trick->setValue(true);
        QCOMPARE(h->mMaxDiff, scale);
        // The expected bar uses the new weight of objective 1 but the old scale. A scale computed
        // afresh from the new weights would give another width.
        QVERIFY(std::abs(h->chart().barRects[1].width() -
                         std::floor(h->chart().width / 2 * 0.9 / scale * std::abs(0.2f * s->w(1)))) <= 1);
        QV_VERIFY_PROMPTS(p);
    }

    void infeasibleTabIsGrey() {
        QvTest::Prompts p;
        Model f(true);
        HeadToHeadPlot *h = Model::plot(f.open());
        // Compared with the palette's disabled text colour, not a fixed grey, so the test holds
        // under any colour scheme.
        QVERIFY(h->vsTab->tabTextColor(1) == h->palette().color(QPalette::Disabled, QPalette::WindowText));
        QVERIFY(h->vsTab->tabTextColor(0) != h->vsTab->tabTextColor(1));
        h->vsTab->setCurrTab(1);
        QVERIFY(h->chart().rightName.strikeOut);
        QV_VERIFY_PROMPTS(p);
    }

    void pointerTexts() {
        QvTest::Prompts p;
        Model f;
        SensWindow *w = f.open();
        HeadToHeadPlot *h = Model::plot(w);
        const Chart &c = h->chart();
        // The row label may be cut, but the pointer text gives the full name of the objective.
        QCOMPARE(h->statusTextAt(centreOf(c.rowLabels[1].box)), QStringLiteral("A criterion with a long name"));
        QCOMPARE(h->statusTextAt(centreOf(c.rowLabels[0].box)), QStringLiteral(""));
        // `QCOMPARE` treats a null string and an empty one as equal, so this needs its own check.
        // The overall row answers with an empty text, while the middle of the top title below
        // answers with a null one.
        QVERIFY(!h->statusTextAt(centreOf(c.rowLabels[0].box)).isNull());
        QCOMPARE(h->statusTextAt(centreOf(c.fromName.box)), QStringLiteral("Site X"));
        QCOMPARE(h->statusTextAt(centreOf(c.toName.box)), QStringLiteral("Site Y"));
        QVERIFY(h->statusTextAt(centreOf(c.middle.box)).isNull());
        QCOMPARE(h->statusTextAt(QPoint(1, h->DiffPic->height() - 2)), w->baseStatusText());
        const QRect tab1 = h->vsTab->tabRect(1);
        // The result is the number of the alternative, not of the tab: tab 1 with reference 1 is
        // alternative 3.
        QCOMPARE(h->altOfTabAt(tab1.center()), 3);
    }

    void notSmallerThanTheMinimum() {
        QvTest::Prompts p;
        Model f;
        SensWindow *w = f.open();
        w->resize(100, 100);
        QCoreApplication::processEvents();
        QVERIFY(w->width() >= Twips::toPixelsX(4500));
        QVERIFY(w->height() >= Twips::toPixelsY(4500));
    }

    void drawsOntoThePrintPage() {
        QvTest::Prompts p;
        Model f;
        HeadToHeadPlot *h = Model::plot(f.open());
        SensClass *s = f.sens();
        // A page of 13000 x 17000 twips at a tenth.
        QImage page(1300, 1700, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(0.1, 0.1);
        // The plot draws through this borrowed pointer. It is cleared again before the painter
        // ends, so nothing can use it later.
        s->mPrintPage = &painter;
        s->mPrintLeftMargin = 1440;
        s->gPrintTop = 1440;
        s->gPrintScale = 0.7;
        s->gSensPrintingOn = true;
        // Called with the tab and the reference already shown, so only the target of the drawing
        // changes, not the comparison.
        h->DisplayDifference(qint16(h->mShownTab), qint16(h->mFromAlt));
        s->gSensPrintingOn = false;
        s->mPrintPage = nullptr;
        painter.end();
        QVERIFY(s->gPrintTop > 1440);   // below the heading
        const Chart &c = h->chart();
        // The heading has moved `gPrintTop` down by now. The chart starts there, reduced to 70%,
        // and its bottom is the height times .7 below that.
        QCOMPARE(h->mPrintBottom, c.bottom() * 0.7 + s->gPrintTop);
        const QRectF bar = c.barRects[2];   // objective B: Site Y is better
        // From chart to page: shrink by .7, add the left margin or the top, then divide by 10
        // because the painter draws at a tenth.
        const QPointF at((1440 + bar.center().x() * 0.7) / 10, (s->gPrintTop + bar.center().y() * 0.7) / 10);
        QCOMPARE(page.pixelColor(at.toPoint()), s->altColor(2));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_HeadToHead)

} // namespace tests_headtohead
#include "tst_headtohead.moc"
