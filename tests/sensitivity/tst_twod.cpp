// The two-dimensional sensitivity plot: circle sizes from costs, the axis
// scale, the projection line and its dots, what the pointer is over, the
// layout of a coordinator's numbers, the one drawing routine on an image and
// on a print page, and the window opened from the main window.
#include "QvTest.h"
#include "ShownPictures.h"
#include "SensitivityModel.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/TwoDPlot.h"
#include "sensitivity/SensitivityCommands.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

namespace tests_twod {

namespace {

using Rows = std::vector<std::vector<float>>;

std::vector<double> costs(std::initializer_list<double> v) {
    std::vector<double> c{0};
    c.insert(c.end(), v);
    return c;
}

// A coordinator of rows (criterion 0 the overall) over alternatives 1..,
// with criterion weights 1.. and cost texts 1...
std::unique_ptr<SensClass> make(const Rows &rows, const std::vector<float> &weights, const QStringList &costTexts = {}) {
    auto s = std::make_unique<SensClass>();
    const int crit = int(rows.size()) - 1;
    const int alts = int(rows[0].size()) - 1;
    std::vector<QString> names(size_t(alts) + 1), ssens(size_t(crit) + 1), cost(size_t(alts) + 1);
    std::vector<bool> infeasible(size_t(alts) + 1, false);
    for (int j = 1; j <= alts; ++j) {
        names[size_t(j)] = QStringLiteral(" Alt %1 ").arg(j);
        cost[size_t(j)] = costTexts.value(j - 1);
    }
    if (alts >= 2) infeasible[2] = true;
    for (int i = 1; i <= crit; ++i) ssens[size_t(i)] = QStringLiteral("Crit %1").arg(i);
    s->passData(alts, crit, rows, cost, names, infeasible, ssens, weights, false, "Goal", "Goal", "2D");
    s->Initialize1();
    s->Initialize2();
    return s;
}

const TwoD::Frame kFrame{100, 200, 1000, 800};

// Goal: A and B over alternatives X, Y, Z placed apart.
struct Model : SensitivityModel {
    Model() {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        const double a[] = {0.2, 0.3, 0.5}, b[] = {0.5, 0.3, 0.2};
        const char *aids[] = {"X", "Y", "Z"};
        for (int j = 0; j < 3; ++j) {
            alt(aids[j], QStringLiteral("Site %1").arg(QLatin1String(aids[j])));
            prty(aids[j], "N2", a[j]);
            prty(aids[j], "N3", b[j]);
        }
        model.mSynIdeal = 0;
    }
    ~Model() {
        if (sens()) delete sens();
    }
    SensWindow *win() { return sens() ? sens()->frmSens(kindTwoD) : nullptr; }
    TwoDPlot *plot() { return win() ? qobject_cast<TwoDPlot *>(win()->plot()) : nullptr; }
    // Opens the window from the goal and shows it at a fixed size.
    TwoDPlot *open() {
        select("N1");
        sensitivity->mnuSensDo_Click(5);
        if (!win()) return nullptr;
        win()->show();
        win()->resize(900, 600);
        QCoreApplication::processEvents();
        return plot();
    }
};

// A plain pointer move over the plot at a point in twips.
void move(TwoDPlot *p, QPointF twips, Qt::MouseButtons buttons = Qt::NoButton) {
    const QPointF px(Twips::toPixelsX(twips.x()), Twips::toPixelsY(twips.y()));
    QMouseEvent e(QEvent::MouseMove, px, p->mapToGlobal(px), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(p, &e);
}

} // namespace

class tst_TwoD : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void circleWidths_data() {
        QTest::addColumn<std::vector<double>>("costs");
        QTest::addColumn<std::vector<double>>("widths");
        QTest::addColumn<bool>("shown");
        QTest::newRow("one cost 0") << costs({5, 0}) << costs({255, 255}) << false;
        QTest::newRow("negative") << costs({-1, 4}) << costs({255, 255}) << false;
        QTest::newRow("areas by cost") << costs({1, 4}) << costs({255, 510}) << true;
        QTest::newRow("base halved to 64") << costs({1, 10000}) << costs({64, 6400}) << true;
        QTest::newRow("base down to 1") << costs({1, 1e7}) << costs({1, std::sqrt(1e7)}) << true;
        QTest::newRow("no alternatives") << costs({}) << costs({}) << false;
    }
    void circleWidths() {
        QFETCH(std::vector<double>, costs);
        QFETCH(std::vector<double>, widths);
        QFETCH(bool, shown);
        bool costsShown = !shown;
        const std::vector<double> got = TwoD::circleWidths(costs, costsShown);
        QCOMPARE(costsShown, shown);
        QCOMPARE(got.size(), widths.size());
        for (size_t j = 1; j < got.size(); ++j) QCOMPARE(got[j], widths[j]);
    }

    void largestCircleAtTheBack() {
        QCOMPARE(TwoD::stackOrder(costs({255, 510, 510, 300})), (std::vector<int>{0, 2, 3, 4, 1}));
    }

    void axisScale_data() {
        QTest::addColumn<float>("largest");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("topLabel");
        QTest::newRow("0.43") << 0.43f << 10 << ".50";
        QTest::newRow("0.65 held below 0.7") << 0.65f << 14 << ".70";
        QTest::newRow("1.0 has no top label") << 1.0f << 20 << "";
        QTest::newRow("small") << 0.05f << 2 << ".10";
    }
    void axisScale() {
        QFETCH(float, largest);
        QFETCH(int, steps);
        QFETCH(QString, topLabel);
        const float m = SensClass::scaleTop(largest);
        const int n = TwoD::axisSteps(m);
        QCOMPARE(n, steps);
        QCOMPARE(TwoD::axisLabel(n, QLocale::c()), topLabel);
        QCOMPARE(TwoD::axisLabel(0, QLocale::c()), QStringLiteral(".00"));
        QCOMPARE(TwoD::axisLabel(1, QLocale::c()), QString());   // half steps carry no label
        QCOMPARE(TwoD::axisLabel(2, QLocale(QLocale::German)), QStringLiteral(",10"));
    }

    void placeInTheFrame() {
        // 0.43 of a scale to 0.5 stands at 86 % of the width; y grows upwards.
        const QPointF c = TwoD::centre(kFrame, 0.43f, 0.25f, 0.5f);
        QVERIFY(qAbs(c.x() - (100 + 860)) < 0.01);
        QVERIFY(qAbs(c.y() - (200 + 400)) < 0.01);
    }

    void projectionLine_data() {
        QTest::addColumn<float>("wx");
        QTest::addColumn<float>("wy");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("equal: the diagonal") << 0.3f << 0.3f << QPointF(1100, 200);
        QTest::newRow("x heavier: right edge half-way") << 0.6f << 0.2f << QPointF(1100, 600);
        QTest::newRow("y heavier: top edge half-way") << 0.2f << 0.6f << QPointF(600, 200);
        QTest::newRow("x weight 0: the left edge") << 0.0f << 0.4f << QPointF(100, 200);
        QTest::newRow("y weight near 0: the bottom edge") << 0.5f << 1e-20f << QPointF(1100, 1000);
        QTest::newRow("both 0: the end stays") << 0.0f << 0.0f << QPointF(777, 200);
    }
    void projectionLine() {
        QFETCH(float, wx);
        QFETCH(float, wy);
        QFETCH(QPointF, end);
        const float m = 0.5f;
        const TwoD::Projection p = TwoD::projection(kFrame, wx, wy, {0, 0.0f, 0.5f, 0.25f}, m, 777);
        QCOMPARE(p.start, QPointF(100, 1000));
        QVERIFY2(qAbs(p.end.x() - end.x()) < 0.01 && qAbs(p.end.y() - end.y()) < 0.01,
                 qPrintable(QStringLiteral("%1, %2").arg(p.end.x()).arg(p.end.y())));
        // Priority 0 at the corner, the scale top at the end, half of it half-way.
        QCOMPARE(p.foot[1], p.start);
        // (A vertical line is reckoned 1 twip wide: its dots keep within that of the edge.)
        QVERIFY(qAbs(p.foot[2].x() - p.end.x()) < 1.5 && qAbs(p.foot[2].y() - p.end.y()) < 0.5);
        const QPointF half = (p.start + p.end) / 2;
        QVERIFY(qAbs(p.foot[3].x() - half.x()) < 0.5 && qAbs(p.foot[3].y() - half.y()) < 0.5);
    }

    void region_data() {
        // Inner height 6000, status bar 300, toolbar 400.
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("region");
        QTest::newRow("band above the status bar") << QPointF(201, 5600) << 1;
        QTest::newRow("x exactly 200 in that band") << QPointF(200, 5600) << 0;
        QTest::newRow("left strip") << QPointF(150, 3000) << 2;
        QTest::newRow("left strip at the bottom") << QPointF(150, 5850) << 0;
        QTest::newRow("under the toolbar") << QPointF(3999, 500) << 2;
        QTest::newRow("under the toolbar, right") << QPointF(4000, 500) << 0;
        QTest::newRow("the plot") << QPointF(3000, 3000) << 0;
    }
    void region() {
        QFETCH(QPointF, at);
        QFETCH(int, region);
        QCOMPARE(TwoD::region(at.x(), at.y(), 6000, 300, 400), region);
    }

    void hitCircle_data() {
        // Alternatives 1 and 2 both at (600, 600), 255 and 510 wide; 2 drawn behind 1.
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("hit");
        QTest::newRow("overlap names the lower number") << QPointF(620, 600) << 1;
        QTest::newRow("only the larger") << QPointF(800, 600) << 2;
        QTest::newRow("on the rim of 1, inside 2") << QPointF(472.5, 600) << 2;
        QTest::newRow("on the rim of 2") << QPointF(855, 600) << 0;
        QTest::newRow("neither") << QPointF(100, 100) << 0;
    }
    void hitCircle() {
        QFETCH(QPointF, at);
        QFETCH(int, hit);
        const float m = 0.5f;
        QCOMPARE(TwoD::hitCircle(at, kFrame, m, {0, 0.25f, 0.25f}, {0, 0.25f, 0.25f}, costs({255, 510})), hit);
        QCOMPARE(TwoD::hitCircle(at, kFrame, m, {0}, {0}, {0}), 0);   // no alternatives
    }

    void layoutOfTheCoordinator() {
        // Eleven alternatives so that the ones past the palette show too.
        Rows rows(3, std::vector<float>(12, 0.05f));
        rows[1][1] = 0.43f;
        auto s = make(rows, {0, 0.5f, 0.5f});
        s->setC3(10, 1, 250), s->setC3(10, 2, 250), s->setC3(10, 3, 200);   // light: black text
        s->setC3(11, 1, 250), s->setC3(11, 2, 200), s->setC3(11, 3, 150);   // 600 exactly: white
        const TwoD::Layout l = TwoD::layout(*s, 1, 2, 12000, 8000, false, -1);
        QCOMPARE(l.m, 0.5f);
        QCOMPARE(l.frame.L, 400.0);
        QVERIFY(l.frame.T > 0 && l.frame.T + l.frame.H < 8000);
        QVERIFY(l.frame.L + l.frame.W < 12000);
        QVERIFY(qAbs(TwoD::centre(l.frame, l.px[1], l.py[1], l.m).x() - (400 + 0.86 * l.frame.W)) < 0.5);
        QVERIFY(!l.costsShown);
        QCOMPARE(l.legend[1].caption, QStringLiteral("Alt 1"));
        QVERIFY(l.legend[2].struck && !l.legend[1].struck);
        QCOMPARE(l.legend[3].text, QColor(Qt::black));
        QCOMPARE(l.legend[1].text, QColor(Qt::white));
        QCOMPARE(l.legend[10].back, s->altColor(10));
        QCOMPARE(l.legend[10].text, QColor(Qt::black));
        QCOMPARE(l.legend[11].text, QColor(Qt::white));
        QCOMPARE(l.dotColors[11], QColor(Qt::black));
        // The legend is centred on its circle's height, right of the frame.
        const double lineHeight = QFontMetricsF(TwoD::twipsFont()).height();
        QVERIFY(qAbs(l.legend[1].box.top() + lineHeight / 2 - l.drawnCentre(1).y()) < 1e-6);
        QVERIFY(l.legend[1].box.left() > l.frame.L + l.frame.W - 300);
        // Printing: the frame keeps 400 twips from the page's edge.
        QCOMPARE(TwoD::layout(*s, 1, 2, 12000, 8000, false, -1, 0.5).frame.L, 800.0);
        // The same objective on both axes puts every circle on the diagonal.
        const TwoD::Layout d = TwoD::layout(*s, 1, 1, 12000, 8000, false, -1);
        for (int j = 1; j <= 11; ++j) {
            const QPointF c = TwoD::centre(d.frame, d.px[j], d.py[j], d.m);
            QVERIFY(qAbs((c.x() - d.frame.L) / d.frame.W - (d.frame.T + d.frame.H - c.y()) / d.frame.H) < 1e-6);
        }
    }

    void drawingOnAnImage() {
        // Two circles on one spot: the smaller one, drawn last, stays visible.
        auto s = make({{0, 0.1f, 0.3f}, {0, 0.3f, 0.3f}, {0, 0.3f, 0.3f}}, {0, 0.5f, 0.5f}, {"1", "9"});
        TwoD::Layout l = TwoD::layout(*s, 1, 2, 9000, 6000, false, -1);
        QVERIFY(l.costsShown);
        QImage img(600, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            TwoD::draw(p, QRectF(0, 0, 600, 400), l);
        }
        auto pixel = [&](QPointF twips) { return img.pixelColor(int(twips.x() / 15), int(twips.y() / 15)); };
        QCOMPARE(pixel(l.drawnCentre(1)), s->altColor(1));
        // Beside the small circle, inside the large one.
        QCOMPARE(pixel(l.drawnCentre(2) + QPointF(l.widths[2] / 2 - 60, 0)), s->altColor(2));
        // Half the size: the same picture at half the scale.
        QImage half(300, 200, QImage::Format_RGB32);
        half.fill(Qt::white);
        {
            QPainter p(&half);
            TwoD::draw(p, QRectF(0, 0, 300, 200), l);
        }
        QCOMPARE(half.pixelColor(int(l.drawnCentre(1).x() / 30), int(l.drawnCentre(1).y() / 30)), s->altColor(1));
        // The projection's dot sits on the line, in the alternative's colour.
        l = TwoD::layout(*s, 1, 2, 9000, 6000, true, -1);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            TwoD::draw(p, QRectF(0, 0, 600, 400), l);
        }
        QCOMPARE(pixel(l.proj.foot[1] + QPointF(0, 50)), s->altColor(1));
    }

    void windowFromTheMainWindow() {
        QvTest::Prompts p;
        Model f;
        TwoDPlot *plot = f.open();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(plot);
        SensWindow *w = f.win();
        QCOMPARE(f.sens()->frmLoaded(kindTwoD).toInt(), 1);
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(": Two Dimensional  Sensitivity for nodes below -- Goal")));
        QCOMPARE(plot->mXAxisCrit, 1);
        QCOMPARE(plot->mYAxisCrit, 2);
        QStringList captions;
        for (QAction *a : plot->mnuYAxisTop->actions()) captions << a->text();
        QCOMPARE(captions, QStringList({"&1 A", "&2 B"}));
        QCOMPARE(plot->mnuXAxisTop->title(), QStringLiteral("&X Axis"));
        QVERIFY(!plot->mnuProjections->isChecked());
        // Circles where the priorities say, the legend labels beside them.
        const TwoD::Layout &l = plot->currentLayout();
        QCOMPARE(l.numAlt, 3);
        QCOMPARE(l.px[3], f.sens()->Priority(1, 3));
        QCOMPARE(l.py[1], f.sens()->Priority(2, 1));
        QVERIFY(w->legendLabels[1]->isVisible());
        QCOMPARE(w->legendLabels[1]->text(), QStringLiteral("Site X"));

        // A window below the least size grows back.
        w->resize(100, 100);
        QCoreApplication::processEvents();
        QVERIFY(w->width() >= Twips::toPixelsX(4500) && w->height() >= Twips::toPixelsY(4500));

        // Minimized, nothing shows; restored, all comes back.
        w->showMinimized();
        QCoreApplication::processEvents();
        QVERIFY(!w->legendLabels[1]->isVisible());
        w->showNormal();
        QCoreApplication::processEvents();
        QVERIFY(w->legendLabels[1]->isVisible());
        QCOMPARE(plot->currentLayout().numAlt, 3);

        // Changing an axis lays the plot out again.
        plot->mnuYAxisTop->actions().at(0)->trigger();
        QCOMPARE(plot->mYAxisCrit, 1);
        QCOMPARE(plot->currentLayout().py[2], f.sens()->Priority(1, 2));
    }

    void projectionFollowsTheWeights() {
        QvTest::Prompts p;
        Model f;
        TwoDPlot *plot = f.open();
        QVERIFY(plot);
        QVERIFY(!plot->currentLayout().showProjection);
        plot->mnuProjections->trigger();
        QVERIFY(plot->mShowProjections && plot->mnuProjections->isChecked());
        const TwoD::Layout before = plot->currentLayout();
        QVERIFY(before.showProjection);
        // A drag elsewhere: the repaint relay moves the dots, not the circles.
        SensClass *s = f.sens();
        s->mChld = 1;
        float delta = 0.3f;
        s->AltWeightsCalc(delta);
        s->CritWeightsCalc(delta, 1);
        s->Update_Screens();
        const TwoD::Layout &after = plot->currentLayout();
        QCOMPARE(after.px, before.px);
        QCOMPARE(after.py, before.py);
        QVERIFY(after.proj.end != before.proj.end);
        QCOMPARE(after.proj.end.x(), after.frame.L + after.frame.W);   // x weighs more now: the right edge
        QVERIFY(after.proj.foot[1] != before.proj.foot[1]);
        // Closed and shown again, the window keeps its axes and its projection.
        plot->mnuXAxisTop->actions().at(1)->trigger();
        f.win()->close();
        QVERIFY(!f.win()->isLoaded());
        s->Window(QStringLiteral("TWOD"));
        plot = f.plot();
        QVERIFY(plot);
        QCOMPARE(plot->mXAxisCrit, 2);
        QVERIFY(plot->mShowProjections && plot->mnuProjections->isChecked());
        plot->mnuProjections->trigger();
        f.win()->show();
        QCoreApplication::processEvents();
        QVERIFY(!plot->currentLayout().showProjection);
        s->Update_Screens();
        QVERIFY(!plot->currentLayout().showProjection);
        QV_VERIFY_PROMPTS(p);
    }

    void pointerTexts() {
        QvTest::Prompts p;
        Model f;
        TwoDPlot *plot = f.open();
        QVERIFY(plot);
        SensWindow *w = f.win();
        SensClass *s = f.sens();
        const TwoD::Layout &l = plot->currentLayout();
        const QPointF x1 = TwoD::centre(l.frame, l.px[1], l.py[1], l.m);
        const QPointF x3 = TwoD::centre(l.frame, l.px[3], l.py[3], l.m);
        // Without costs: the name as stored, no tip, with or without a button held.
        s->setAltName(1, QStringLiteral(" Site X "));
        move(plot, x1, Qt::LeftButton);
        QCOMPARE(w->panelText(1), QStringLiteral(" Site X "));
        QVERIFY(!plot->mhToolTip);
        move(plot, QPointF(l.frame.L + l.frame.W / 2, l.frame.T + 30));
        QCOMPARE(w->panelText(1), QStringLiteral("Sensitivity w.r.t.: Goal"));
        move(plot, QPointF(90, l.frame.T + l.frame.H / 2));
        QCOMPARE(w->panelText(1), QStringLiteral("B"));   // the y objective's full name
        move(plot, QPointF(l.width / 2, l.height - 60));
        QCOMPARE(w->panelText(1), QStringLiteral("A"));

        // Costs on every alternative: a tip that keeps its first text until no circle is under the pointer.
        s->setCosts(1, QStringLiteral("1"));
        s->setCosts(2, QStringLiteral("2"));
        s->setCosts(3, QStringLiteral("0.4"));   // above 0 for the sizes, "$" alone in the text
        plot->formResize();
        QVERIFY(plot->costsShown());
        move(plot, x1);
        QCOMPARE(w->panelText(1), QStringLiteral("Site X: $1"));
        QVERIFY(plot->mhToolTip);
        QWidget *tip = plot->mhToolTip;
        move(plot, x3);
        QCOMPARE(w->panelText(1), QStringLiteral("Site Z: $"));
        QCOMPARE(plot->mhToolTip, tip);
        move(plot, QPointF(l.frame.L + 20, l.frame.T + 20));
        QVERIFY(!plot->mhToolTip);

        // Pressing and releasing change nothing.
        const float w1 = s->w(1);
        QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(Twips::toPixelsX(x1.x()), Twips::toPixelsY(x1.y())));
        QCOMPARE(s->w(1), w1);
        QV_VERIFY_PROMPTS(p);
    }

    void drawnOntoThePrintPage() {
        QvTest::Prompts p;
        Model f;
        TwoDPlot *plot = f.open();
        QVERIFY(plot);
        SensClass *s = f.sens();
        QImage page(1000, 1000, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(1.0 / 15, 1.0 / 15);   // the page in twips
        s->mPrintPage = &painter;
        s->gSensPrintingOn = true;
        s->mPrintLeftMargin = 1440;
        s->gPrintTop = 1440;
        s->gPrintScale = 0.5;
        plot->formResize();
        s->gSensPrintingOn = false;
        s->mPrintPage = nullptr;
        painter.end();
        // The window keeps its own frame; the page had the frame 400 page twips from the margin.
        QCOMPARE(plot->currentLayout().frame.L, 400.0);
        const TwoD::Layout l = TwoD::layout(*s, 1, 2, Twips::fromPixelsX(plot->width()), Twips::fromPixelsY(plot->height()),
                                            false, -1, 0.5);
        QCOMPARE(l.frame.L, 800.0);
        const QPointF c = l.drawnCentre(1) * 0.5 + QPointF(1440, 1440);
        QCOMPARE(page.pixelColor(int(c.x() / 15), int(c.y() / 15)), s->altColor(1));
        // The legend labels are on the page too, in their colours.
        const QRectF box = l.legend[2].box;
        const QPointF label = QPointF(box.left() + 20, box.top() + 20) * 0.5 + QPointF(1440, 1440);
        QCOMPARE(page.pixelColor(int(label.x() / 15), int(label.y() / 15)), s->altColor(2));
        QV_VERIFY_PROMPTS(p);
    }

    // A part of the window exposed on its own shows there what drawing the
    // whole plot shows, with its projections, on a plot of 1500 alternatives.
    void exposedPartIsTheFullDrawing_data() {
        QTest::addColumn<QRect>("part");
        QTest::newRow("a band") << QRect(0, 150, 900, 120);
        QTest::newRow("a corner") << QRect(500, 20, 300, 200);
        QTest::newRow("all") << QRect(0, 0, 2000, 2000);
    }
    void exposedPartIsTheFullDrawing() {
        QFETCH(QRect, part);
        const int alts = 1500;
        Rows rows(4, std::vector<float>(size_t(alts) + 1, 0.0f));
        const std::vector<float> weights{0, 0.5f, 0.3f, 0.2f};
        for (int i = 1; i <= 3; ++i) {
            float sum = 0;
            for (int j = 1; j <= alts; ++j) sum += (rows[size_t(i)][size_t(j)] = float(1 + (i * 31 + j * 17) % 89));
            for (int j = 1; j <= alts; ++j) rows[size_t(i)][size_t(j)] /= sum;
        }
        for (int j = 1; j <= alts; ++j)
            for (int i = 1; i <= 3; ++i) rows[0][size_t(j)] += weights[size_t(i)] * rows[size_t(i)][size_t(j)];
        auto s = make(rows, weights);
        s->Window(QStringLiteral("TWOD"));
        SensWindow *w = s->frmSens(kindTwoD);
        w->resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *plot = qobject_cast<TwoDPlot *>(w->plot());
        QVERIFY(plot);
        plot->mnuProjections_Click();
        QCoreApplication::processEvents();
        QVERIFY(plot->showsProjections());
        const QRect exposed = part.intersected(plot->rect());
        // The legend labels are controls of their own, left out on both sides.
        const QImage shown = QvTest::shownOnWhite(*plot, exposed);
        const QImage full =
            QvTest::drawnOnWhite(plot->size(), [&](QPainter &p) { TwoD::draw(p, QRectF(plot->rect()), plot->currentLayout()); });
        QVERIFY(shown.copy(exposed) == full.copy(exposed));
        s->CloseAllSensWindows();
    }
};

QV_TEST_MAIN(tst_TwoD)

} // namespace tests_twod
#include "tst_twod.moc"
