// The gradient window: the geometry of its lines, axes, home line and ruler
// computed without a window, then the window itself fed by a coordinator:
// layout, legend, dragging the ruler, the X Axis menu, the repaint relay,
// the printed page and the launch from the main window.
#include "QvTest.h"
#include "ShownPictures.h"
#include "SensitivityModel.h"
#include "platform/twips.h"
#include "sensitivity/GradientPlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityCommands.h"

#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QToolBar>
#include <memory>

namespace tests_gradient {

using namespace GradGeometry;

namespace {

// Two criteria A (0.6) and B (0.4) and three alternatives; overall .38, .30, .32.
struct Coordinator {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    SensWindow *w = nullptr;
    GradientPlot *plot = nullptr;

    explicit Coordinator(const std::vector<QString> &labels = {QString(), "A", "B"}) {
        const std::vector<float> weights = {0, 0.6f, 0.4f};
        std::vector<std::vector<float>> P = {{0, 0, 0, 0}, {0, 0.5f, 0.3f, 0.2f}, {0, 0.2f, 0.3f, 0.5f}};
        for (int j = 1; j <= 3; ++j) P[0][size_t(j)] = weights[1] * P[1][size_t(j)] + weights[2] * P[2][size_t(j)];
        s->passData(3, 2, P, {QString(), "1", "2", "3"}, {QString(), "Site X", " Site Y ", "Site Z"},
                    {false, false, true, false}, labels, weights, false, "Goal", "Goal", "GRADIENT");
        s->DoIt(QStringLiteral("GRADIENT"));
        w = s->frmSens(kindGradient);
        plot = qobject_cast<GradientPlot *>(w->plot());
        w->show();
        w->resize(900, 600);
    }
    const Area &area() const { return plot->scene().area; }
    // A press and release at a weight's place, with a move to toX between.
    void drag(double fromX, double toX) {
        const double y = area().top + area().height / 2;
        plot->Form_MouseDown(fromX, y);
        plot->Form_MouseMove(toX, y);
        plot->Form_MouseUp();
    }
};

QStringList captions(const std::vector<GradientPlot::Text> &texts) {
    QStringList c;
    for (const auto &t : texts)
        if (t.shown) c << t.caption;
    return c;
}

} // namespace

class tst_Gradient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- geometry ----

    void yScaleAndAxis_data() {
        QTest::addColumn<float>("largest");
        QTest::addColumn<float>("top");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("ticks");
        QTest::newRow("0.37") << 0.37f << 0.4f << QStringList{".00", ".10", ".20", ".30", ".40"} << 7;
        QTest::newRow("exactly 0.3 goes to the next tenth") << 0.3f << 0.4f << QStringList{".00", ".10", ".20", ".30", ".40"} << 7;
        QTest::newRow("0.999999") << 0.999999f << 1.0f
                                  << QStringList{".00", ".10", ".20", ".30", ".40", ".50", ".60", ".70", ".80", ".90", "1.00"}
                                  << 19;
        QTest::newRow("0.25") << 0.25f << 0.3f << QStringList{".00", ".10", ".20", ".30"} << 5;
    }
    void yScaleAndAxis() {
        QFETCH(float, largest);
        QFETCH(float, top);
        QFETCH(QStringList, labels);
        QFETCH(int, ticks);
        const float m = SensClass::scaleTop(largest);
        QCOMPARE(m, top);
        const Area a{400, 300, 6000, 3000};
        const Axis axis = yAxis(a, m, 60);
        QStringList got;
        for (const Label &l : axis.labels) got << l.caption;
        QCOMPARE(got, labels);
        QCOMPARE(int(axis.ticks.size()), ticks);
        // Labels at the bottom and the top; ticks grow inwards from the left side.
        QCOMPARE(axis.labels.front().anchor, a.bottom());
        QCOMPARE(axis.labels.back().anchor, a.top);
        QCOMPARE(axis.ticks[1].x1(), a.left);
        QCOMPARE(axis.ticks[1].length(), 100.0);   // a tenth: 6000 / 60
        QCOMPARE(axis.ticks[0].length(), 50.0);    // a twentieth
        // A priority equal to the scale's top lies on the top edge.
        QCOMPARE(priorityY(a, m, m), a.top);
    }

    void xAxis() {
        const Area a{400, 300, 6000, 3000};
        const Axis axis = GradGeometry::xAxis(a, 60);
        QStringList got;
        for (const Label &l : axis.labels) got << l.caption;
        QCOMPARE(got, QStringList({"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1"}));
        QCOMPARE(axis.labels[5].anchor, 3400.0);
        QCOMPARE(int(axis.ticks.size()), 19);
        // Minor at .05 half as long as the major at .1, both rising from 10 above the bottom.
        QCOMPARE(axis.ticks[0], QLineF(700, 3290, 700, 3265));
        QCOMPARE(axis.ticks[1], QLineF(1000, 3290, 1000, 3240));
        QCOMPARE(axis.ticks.back(), QLineF(6100, 3290, 6100, 3265));
        for (const QLineF &t : axis.ticks) QVERIFY(t.x1() > a.left && t.x1() < a.right());
    }

    void lineEndsAndStyles() {
        // The line through (w, overall) and (1, under the criterion): at w it gives the overall priority.
        const auto e = lineEnds(0.38f, 0.5f, 0.6f, 0.0f);
        QCOMPARE(e.second, 0.5f);
        QVERIFY(qAbs(e.first - 0.2f) < 1e-6f);
        QVERIFY(qAbs(e.first + (e.second - e.first) * 0.6f - 0.38f) < 1e-6f);
        // At a weight of exactly 1 the left end keeps what it had.
        QCOMPARE(lineEnds(0.38f, 0.5f, 1.0f, 0.25f), std::make_pair(0.25f, 0.5f));
        // Patterns: 6 and 7 solid, 8 dashed; without patterns all solid.
        QCOMPARE(lineStyle(6, true), 1);
        QCOMPARE(lineStyle(7, true), 1);
        QCOMPARE(lineStyle(8, true), 2);
        QCOMPARE(lineStyle(8, false), 1);
        const QColor designed(Qt::white);
        QCOMPARE(legendTextColor(12, 250 + 250 + 200, designed), QColor(Qt::black));
        QCOMPARE(legendTextColor(12, 128 + 200 + 200, designed), QColor(Qt::white));
        QCOMPARE(legendTextColor(3, 0, designed), QColor(Qt::black));
        QCOMPARE(legendTextColor(1, 0, QColor(Qt::yellow)), QColor(Qt::yellow));
    }

    void dragGeometry() {
        const Area a{400, 300, 5000, 3000};
        // Strictly inside: the left side and the top edge are outside.
        QVERIFY(!insidePlot(a, 400, 1000));
        QVERIFY(!insidePlot(a, 1000, 300));
        QVERIFY(insidePlot(a, 401, 301));
        QCOMPARE(rulerXFor(a, 100), 400.0);
        QCOMPARE(rulerXFor(a, 9000), 5390.0);
        QCOMPARE(rulerXFor(a, 2000), 2000.0);
        // Past the right side: at most 1 - 10 / Width.
        const double start = weightX(a, 0.4);
        QVERIFY(qAbs(0.4f + dragDelta(a, start, 9000) - 0.998f) < 1e-6f);
        QVERIFY(qAbs(0.4f + dragDelta(a, start, a.left)) < 1e-6f);
        QCOMPARE(homeAndRulerStyles(1000, 1019, 3), std::make_pair(3, 4));
        QCOMPARE(homeAndRulerStyles(1000, 1020, 3), std::make_pair(1, 3));
        QCOMPARE(homeAndRulerStyles(1000, 980, 4), std::make_pair(1, 4));
    }

    // ---- the window ----

    void loadAndLayout() {
        Coordinator f({QString(), "  Cost ", "Time  "});
        QVERIFY(f.plot);
        QCOMPARE(f.s->mChld, 1);   // opens on the first criterion
        QCOMPARE(f.w->windowTitle(), QStringLiteral(": Gradient Sensitivity for nodes below -- Goal"));
        QStringList items;
        for (QAction *a : f.plot->mnuXAxisTop->actions())
            if (a->isVisible()) items << a->text();
        QCOMPARE(items, QStringList({"&1 Cost", "&2 Time"}));
        QCOMPARE(f.plot->mTag, QString());   // the layout cleared the load's mark
        const auto &sc = f.plot->scene();
        const Area &a = sc.area;
        QCOMPARE(a.left, 400.0);
        QVERIFY(a.width > 0 && a.height > 0);
        QCOMPARE(f.s->mLeftBorderMargin.toDouble(), 400.0);
        // Ends .5 at the top of the largest line: the scale is .6.
        QCOMPARE(f.s->mMymult, 0.6f);
        QCOMPARE(captions(sc.yLabels), QStringList({".00", ".10", ".20", ".30", ".40", ".50", ".60"}));
        QCOMPARE(int(sc.xTicks.size()), 19);
        QCOMPARE(sc.xTitle.caption, QStringLiteral("Cost"));
        // Alternative 1 runs from .2 at weight 0 to .5 at weight 1.
        const QLineF l = sc.lines[1].line;
        QCOMPARE(l.x1(), a.left);
        QCOMPARE(l.x2(), a.right());
        QVERIFY(qAbs(l.y1() - priorityY(a, 0.2, 0.6)) < 0.01);
        QVERIFY(qAbs(l.y2() - priorityY(a, 0.5, 0.6)) < 0.01);
        // At home the ruler lies on the home line.
        QCOMPARE(sc.ruler.x, weightX(a, double(0.6f)));
        QCOMPARE(sc.home.style, 3);
        QCOMPARE(sc.ruler.style, 4);
        // The legend names each alternative at its line's right end, struck through when infeasible.
        LegendLabel *y = f.w->legendLabels[2];
        QCOMPARE(y->text(), QStringLiteral("Site Y"));
        QVERIFY(y->font().strikeOut());
        QVERIFY(!f.w->legendLabels[1]->font().strikeOut());
        QVERIFY(y->isVisible());
        const double yTop = Twips::fromPixelsY(y->y()), yLeft = Twips::fromPixelsX(y->x());
        QVERIFY(yLeft > a.right() && yLeft < a.right() + 300);
        QVERIFY(qAbs(yTop + Twips::fromPixelsY(y->height()) / 2 - sc.lines[2].line.y2()) < 60);
    }

    void neverSmallerThanTheMinimum() {
        Coordinator f;
        f.w->resize(50, 50);
        QVERIFY(f.w->width() >= Twips::toPixelsX(MinWindowSize));
        QVERIFY(f.w->height() >= Twips::toPixelsY(MinWindowSize));
        QVERIFY(f.area().width > 0 && f.area().height > 0);
    }

    void pointerDragsTheRuler() {
        Coordinator f;
        const Area a = f.area();
        const QPoint at(Twips::toPixelsX(weightX(a, 0.3)), Twips::toPixelsY(a.top + a.height / 2));
        QTest::mousePress(f.plot, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(f.plot, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(qAbs(double(f.s->w(1)) - 0.3) < 2 * Twips::perPixelX() / a.width);
    }

    void homeBringsTheRulerBack() {
        Coordinator f;
        const Area a = f.area();
        f.drag(weightX(a, 0.6), weightX(a, 0.2));
        QCOMPARE(f.plot->scene().home.style, 1);
        f.s->Window(QStringLiteral("HOME"));
        QCOMPARE(f.s->w(1), 0.6f);
        QCOMPARE(f.plot->scene().ruler.x, weightX(a, double(0.6f)));
        QCOMPARE(f.plot->scene().home.style, 3);
        QCOMPARE(f.plot->scene().ruler.style, 4);
    }

    void patternsRestyleTheLines() {
        Coordinator f;
        f.w->mnuPatterns_Click();
        const auto &lines = f.plot->scene().lines;
        QCOMPARE(lines[2].style, 2);
        QCOMPARE(lines[2].width, 1);
        f.w->mnuPatterns_Click();
        QCOMPARE(f.plot->scene().lines[2].style, 1);
        QCOMPARE(f.plot->scene().lines[2].width, 2);
    }

    void draggingTheRuler_data() {
        QTest::addColumn<double>("to");       // a weight, or -1 left of the plot, 2 right of it
        QTest::addColumn<double>("weight");
        QTest::newRow("inside") << 0.25 << 0.25;
        QTest::newRow("left of the plot") << -1.0 << 0.0;
    }
    void draggingTheRuler() {
        QFETCH(double, to);
        QFETCH(double, weight);
        Coordinator f;
        const Area a = f.area();
        const double toX = to < 0 ? a.left - 200 : weightX(a, to);
        f.drag(weightX(a, 0.5), toX);
        QVERIFY(qAbs(f.s->w(1) - float(weight)) < 1e-3f);
        QVERIFY(qAbs(f.s->w(1) + f.s->w(2) - 1.0f) < 1e-5f);
        // The overall priorities follow the lines.
        const auto &l = f.plot->scene().lines[1].line;
        const double y = l.y1() + (l.y2() - l.y1()) * double(f.s->w(1));
        QVERIFY(qAbs(priorityY(a, f.s->Priority(0, 1), f.s->mMymult) - y) < 1.0);
        QCOMPARE(f.plot->mHomeTag, QString());
        QCOMPARE(f.plot->mTag, QString());
        QCOMPARE(f.plot->scene().ruler.x, weightX(a, double(f.s->w(1))));
        QCOMPARE(f.plot->scene().home.style, 1);   // far from home
        QCOMPARE(f.plot->scene().ruler.style, 3);
    }

    void dragPastTheRightSide() {
        Coordinator f;
        f.w->resize(Twips::toPixelsX(5000 + 400 + 100) + 50, 600);
        f.s->mLegendOn = 0;
        f.plot->FormGradSize();
        const Area a = f.area();
        f.drag(weightX(a, 0.5), a.right() + 500);
        QVERIFY(qAbs(f.s->w(1) - float(1.0 - 10.0 / a.width)) < 1e-5f);
    }

    void pressWithoutMovingTakesThePressedWeight() {
        Coordinator f;
        const Area a = f.area();
        const double y = a.top + 100;
        f.plot->Form_MouseDown(weightX(a, 0.3), y);
        QCOMPARE(f.plot->mHomeTag, QStringLiteral("Move"));
        QCOMPARE(f.plot->mTag, QStringLiteral("IgnoreUpdate"));
        f.plot->Form_MouseUp();
        QVERIFY(qAbs(f.s->w(1) - 0.3f) < 1e-4f);
        // A second release is no drag: nothing changes.
        f.plot->Form_MouseUp();
        QVERIFY(qAbs(f.s->w(1) - 0.3f) < 1e-4f);
    }

    void endingNearHomeRestylesBoth() {
        Coordinator f;
        const Area a = f.area();
        f.drag(weightX(a, 0.6), weightX(a, 0.6) + 10);
        QCOMPARE(f.plot->scene().home.style, 3);
        QCOMPARE(f.plot->scene().ruler.style, 4);
    }

    void pressOnTheEdgeDoesNothing() {
        Coordinator f;
        const Area a = f.area();
        f.plot->Form_MouseDown(a.left, a.top + 100);
        f.plot->Form_MouseDown(weightX(a, 0.3), a.top);
        QCOMPARE(f.plot->mHomeTag, QString());
        f.plot->Form_MouseUp();
        QCOMPARE(f.s->w(1), 0.6f);
        // A press outside leaves repaints relayed from other windows reaching this one.
        float delta = -0.2f;
        f.s->AltWeightsCalc(delta);
        f.s->CritWeightsCalc(delta, 1);
        f.s->Update_Screens();
        QVERIFY(qAbs(f.plot->scene().ruler.x - weightX(a, 0.4)) < 0.5);
    }

    void statusBarNamesTheCriterionOverTheAxis() {
        Coordinator f({QString(), "A", "B"});
        f.s->setObjName(1, QStringLiteral("Acquisition cost"));
        const double h = f.plot->scene().height;
        f.plot->Form_MouseMove(1000, h - 300);
        QCOMPARE(f.w->panelText(1), QStringLiteral("Acquisition cost"));
        f.plot->Form_MouseMove(1000, h - 400);
        QCOMPARE(f.w->panelText(1), QStringLiteral("Sensitivity w.r.t.: "));
        QCOMPARE(f.s->w(1), 0.6f);   // no drag in progress: nothing moves
    }

    void xAxisMenuChoosesTheCriterion() {
        Coordinator f;
        f.plot->mnuXAxis[2]->trigger();
        QCOMPARE(f.s->mChld, 2);
        const auto &sc = f.plot->scene();
        QCOMPARE(sc.xTitle.caption, QStringLiteral("B"));
        QCOMPARE(sc.ruler.x, weightX(sc.area, double(f.s->w(2))));
        QVERIFY(qAbs(f.s->w(2) - 0.4f) < 1e-6f);
        // Alternative 3 now ends at .5 under B.
        QVERIFY(qAbs(sc.lines[3].line.y2() - priorityY(sc.area, 0.5, f.s->mMymult)) < 0.01);
        // The item already shown lays out again with no other change.
        const QLineF before = sc.lines[3].line;
        f.plot->mnuXAxis[2]->trigger();
        QCOMPARE(f.plot->scene().lines[3].line, before);
        QVERIFY(qAbs(f.s->w(2) - 0.4f) < 1e-6f);
    }

    void fallingScaleLeavesNoOldTicks() {
        Coordinator f;
        QCOMPARE(f.s->mMymult, 0.6f);
        QCOMPARE(int(f.plot->scene().yTicks.size()), 11);
        for (int i = 0; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j) f.s->setPriority(i, j, 0.25f);
        f.plot->FormGradSize();
        QCOMPARE(f.s->mMymult, 0.3f);
        QCOMPARE(int(f.plot->scene().yTicks.size()), 5);
        QCOMPARE(captions(f.plot->scene().yLabels), QStringList({".00", ".10", ".20", ".30"}));
    }

    void printedPage() {
        Coordinator f;
        QPicture pic;
        QPainter page(&pic);
        f.s->mPrintPage = &page;
        f.s->gSensPrintingOn = true;
        f.s->gPrintScale = 2;
        f.s->mPrintLeftMargin = 1440;
        f.s->gPrintTop = 1440;
        f.plot->PlotGradient();
        page.end();
        f.s->gSensPrintingOn = false;
        f.s->mPrintPage = nullptr;
        QVERIFY(f.s->gPrintTop > 1440);   // below the title
        QCOMPARE(f.area().left, 200.0);   // 400 page twips right of the margin
        QVERIFY(f.plot->scene().lines[1].shown);
        QVERIFY(pic.boundingRect().width() > 1000);
    }

    void commandOpensTheWindow() {
        QvTest::Prompts p;
        SensitivityModel t;
        t.twoSitesOverAB();
        t.select("N1");
        t.sensitivity->mnuSensDo_Click(3);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(t.sens());
        QVERIFY(qobject_cast<GradientPlot *>(t.sens()->frmSens(kindGradient)->plot()));
        QCOMPARE(t.sens()->frmLoaded(kindGradient).toInt(), 1);
        delete t.sens();
    }

    // The window's paint, whose ground, frame and lines come from a picture
    // kept while the ruler is dragged, is drawPlot's picture pixel for pixel.
    void paintIsTheFullDrawing() {
        Coordinator c;
        auto same = [&](const char *when) {
            // The legend labels are controls of their own, left out on both sides.
            const QImage shown = QvTest::shownOnWhite(*c.plot);
            const QImage full = QvTest::drawnOnWhite(c.plot->size(), [&](QPainter &p) { c.plot->drawPlot(p, QRectF(c.plot->rect())); });
            QVERIFY2(shown == full, when);
        };
        QTRY_VERIFY(c.plot->scene().lines.size() > 1 && c.plot->scene().lines[1].shown);
        same("at rest");
        const double y = c.area().top + c.area().height / 2;
        c.plot->Form_MouseDown(weightX(c.area(), 0.6), y);
        c.plot->Form_MouseMove(weightX(c.area(), 0.3), y);
        same("ruler dragged");
        c.plot->Form_MouseUp();
        same("after the release");
        c.w->mnuPatterns->trigger();
        same("patterns");
        c.plot->mnuXAxis_Click(2);
        same("another criterion");
    }
};

QV_TEST_MAIN(tst_Gradient)

} // namespace tests_gradient
#include "tst_gradient.moc"
