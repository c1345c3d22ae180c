// The performance graph: its geometry without a window (columns, bars and
// handles, the press zone of a drag, the scales, line patterns, legend
// colours and criterion label rows), then the window on a coordinator: the
// plot it lays out, a drag of a weight with its delayed re-plot and the
// repaint of the other windows, Home, the status texts and the launch.
#include "QvTest.h"
#include "ShownPictures.h"
#include "SensitivityModel.h"
#include "platform/twips.h"
#include "sensitivity/PerformancePlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityCommands.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <memory>

namespace tests_performance {

using namespace PerfGeometry;

namespace {

using Rows = std::vector<std::vector<float>>;

const Area kArea{400, 300, 6000, 3000};   // bottom 3300, right 6400

// A graph that counts the repaints it is told.
class CountingPlot : public SensPlot {
public:
    using SensPlot::SensPlot;
    int repaints = 0;
    void relayRepaint() override { ++repaints; }
};

// A coordinator with its performance window shown and laid out.
struct Perf {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    SensWindow *w = nullptr;
    PerformancePlot *plot = nullptr;

    // rows: criterion 0 (overall) to N over alternatives 1..; weights 1..N.
    Perf(const Rows &rows, const std::vector<float> &weights, const std::vector<QString> &critNames = {},
         const std::vector<bool> &infeasible = {}) {
        const int crit = int(rows.size()) - 1, alts = int(rows[0].size()) - 1;
        std::vector<QString> names(size_t(alts) + 1), ssens(size_t(crit) + 1), costs(size_t(alts) + 1);
        std::vector<bool> inf = infeasible.empty() ? std::vector<bool>(size_t(alts) + 1, false) : infeasible;
        for (int j = 1; j <= alts; ++j) names[size_t(j)] = QStringLiteral("  Alt %1 ").arg(j);
        for (int i = 1; i <= crit; ++i)
            ssens[size_t(i)] = size_t(i) < critNames.size() ? critNames[size_t(i)] : QStringLiteral("Crit %1").arg(i);
        s->passData(alts, crit, rows, costs, names, inf, ssens, weights, false, "Goal", "Goal", "PERFORMANCE");
        s->DoIt(QStringLiteral("PERFORMANCE"));
        w = s->frmSens(kindPerformance);
        w->show();
        w->resize(900, 600);
        QCoreApplication::processEvents();
        plot = qobject_cast<PerformancePlot *>(w->plot());
        if (!plot) return;
        plot->FormPerfSize();
        plot->repaint();   // the paint places the scales and the criterion labels
    }
    const PerformancePlot::Scene &sc() const { return plot->scene(); }
    int N() const { return s->mNumCrit; }
    double x(int c) const { return columnX(sc().area, N(), c); }
    double py(float v) const { return priorityY(sc().area, v, s->mMymult); }
    // A press and release at the height of weight v in criterion k's column.
    void pressAt(int k, double v) { plot->Form_MouseDown(x(k), weightY(sc().area, v)); }
};

// Weights 0.5, 0.3, 0.2; alternative 1 scores 0.2, 0.5, 0.8 (overall 0.41),
// alternative 2 the rest (overall 0.59).
Rows threeRows() { return {{0, 0.41f, 0.59f}, {0, 0.2f, 0.8f}, {0, 0.5f, 0.5f}, {0, 0.8f, 0.2f}}; }
std::vector<float> threeWeights() { return {0, 0.5f, 0.3f, 0.2f}; }

bool near(double a, double b, double tol = 1.0) { return std::abs(a - b) <= tol; }

} // namespace

class tst_Performance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- geometry ----

    void handlesAndBars_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("barHeight");
        // 3300 - w * 3000 - 37.5, halves to even.
        QTest::newRow("weight 0: centred on the bottom edge") << 0.0 << 3262.0 << 38.0;
        QTest::newRow("weight 1: centred on the top edge") << 1.0 << 262.0 << 3038.0;
        QTest::newRow("weight 0.5") << 0.5 << 1762.0 << 1538.0;
    }
    void handlesAndBars() {
        QFETCH(double, weight);
        QFETCH(double, top);
        QFETCH(double, barHeight);
        // Criterion 2 of 2 stands at 400 + 6000 / 3.
        const QRectF h = handleRect(kArea, 2, 2, weight);
        QCOMPARE(h.left(), 2325.0);
        QCOMPARE(h.top(), top);
        QCOMPARE(h.size(), QSizeF(150, 75));
        const QRectF b = barRect(kArea, h);
        QCOMPARE(b.left(), h.left());
        QCOMPARE(b.top(), h.top());
        QCOMPARE(b.height(), barHeight);
        QCOMPARE(b.bottom(), kArea.bottom());
    }

    void pressZone_data() {
        QTest::addColumn<int>("N");
        QTest::addColumn<double>("X");
        QTest::addColumn<double>("Y");
        QTest::addColumn<int>("criterion");
        // Three criteria: columns at 400, 1900, 3400; overall 4900.
        QTest::newRow("on the column") << 3 << 1900.0 << 1000.0 << 2;
        QTest::newRow("124 beside") << 3 << 2024.0 << 1000.0 << 2;
        QTest::newRow("126 beside") << 3 << 2026.0 << 1000.0 << 0;
        QTest::newRow("124 left of column 2") << 3 << 1776.0 << 1000.0 << 2;
        QTest::newRow("first column, 74 left of the edge") << 3 << 326.0 << 1000.0 << 1;
        QTest::newRow("first column, 76 left of the edge") << 3 << 324.0 << 1000.0 << 0;
        QTest::newRow("top edge") << 3 << 1900.0 << 300.0 << 0;
        QTest::newRow("bottom edge") << 3 << 1900.0 << 3300.0 << 0;
        QTest::newRow("below the plot") << 3 << 1900.0 << 3400.0 << 0;
        QTest::newRow("overall column") << 3 << 4900.0 << 1000.0 << 0;
        QTest::newRow("right of the plot") << 3 << 6500.0 << 1000.0 << 0;
        // Forty criteria: columns 146 apart; between 1 and 2 the lower wins.
        QTest::newRow("close columns") << 40 << 475.0 << 1000.0 << 1;
    }
    void pressZone() {
        QFETCH(int, N);
        QFETCH(double, X);
        QFETCH(double, Y);
        QFETCH(int, criterion);
        QCOMPARE(pressedCriterion(kArea, N, X, Y), criterion);
    }

    void pointerHeightIsLimitedToThePlot() {
        QCOMPARE(limitY(kArea, -500), 300.0);
        QCOMPARE(limitY(kArea, 9000), 3300.0);
        QCOMPARE(limitY(kArea, 1234), 1234.0);
        QCOMPARE(dragDelta(kArea, 1800, 1500), 0.1);
    }

    void layoutKeepsSizesThatDoNotFit() {
        const Area a = layout(8000, 5000, 300, 500, 1500, false, 1, Area{});
        QCOMPARE(a.left, 400.0);
        QCOMPARE(a.width, 6100.0);
        QCOMPARE(a.top, 300.0);
        QCOMPARE(a.height, 4200.0);
        const Area narrow = layout(1000, 600, 300, 500, 1500, false, 1, a);
        QCOMPARE(narrow.width, a.width);
        QCOMPARE(narrow.height, a.height);
        // On a page the plot starts 400 page twips inside the margin.
        QCOMPARE(layout(8000, 5000, 300, 500, 1500, true, 0.5, Area{}).left, 800.0);
    }

    void scales_data() {
        QTest::addColumn<float>("top");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("weights") << 1.0f << 20
                                 << QStringList{".00", ".10", ".20", ".30", ".40", ".50", ".60", ".70", ".80", ".90"};
        QTest::newRow("priorities up to .5") << 0.5f << 10 << QStringList{".00", ".10", ".20", ".30", ".40", ".50"};
        QTest::newRow("priorities up to .3") << 0.3f << 6 << QStringList{".00", ".10", ".20", ".30"};
    }
    void scales() {
        QFETCH(float, top);
        QFETCH(int, steps);
        QFETCH(QStringList, labels);
        const std::vector<Tick> ticks = scaleTicks(kArea, top, 60);
        QCOMPARE(scaleSteps(top), steps);
        QCOMPARE(int(ticks.size()), steps + 1);
        QStringList written;
        for (const Tick &t : ticks)
            if (!t.label.isEmpty()) written << t.label;
        QCOMPARE(written, labels);
        // Major ticks of 100 (6000 / 60) at every .1, half that between, none at the ends.
        QCOMPARE(ticks.front().length, 0.0);
        QCOMPARE(ticks.back().length, 0.0);
        QCOMPARE(ticks[1].length, 50.0);
        QCOMPARE(ticks[2].length, 100.0);
        QCOMPARE(ticks[1].y, kArea.bottom() - kArea.height / steps);
        QCOMPARE(ticks.back().y, kArea.top);
    }

    void lineStyles() {
        for (int j = 1; j <= 9; ++j) QCOMPARE(lineStyle(j, false), Qt::SolidLine);
        const Qt::PenStyle expected[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine, Qt::SolidLine, Qt::SolidLine, Qt::DashLine};
        for (int j = 1; j <= 8; ++j) QCOMPARE(lineStyle(j, true), expected[j]);
    }

    void legendTextColours() {
        for (int j = 1; j <= 9; ++j)
            QCOMPARE(legendTextColor(j, 0), j == 3 || j == 6 || j == 8 ? QColor(Qt::black) : QColor(Qt::white));
        QCOMPARE(legendTextColor(10, 750), QColor(Qt::black));
        QCOMPARE(legendTextColor(10, 300), QColor(Qt::white));
        QCOMPARE(legendTextColor(11, 600), QColor(Qt::white));   // 600 is not above 600
    }

    void criterionLabelRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("lowerRow");   // labels in the row above the status bar
        QTest::newRow("four criteria: one row") << 5 << QList<int>{};
        QTest::newRow("five criteria: alternating") << 6 << QList<int>{1, 3, 5};
    }
    void criterionLabelRows() {
        QFETCH(int, count);
        QFETCH(QList<int>, lowerRow);
        const double clientH = 4000, h = 195;
        for (int k = 1; k <= count; ++k) {
            const QPointF at = critLabelPlace(k, count, kArea, clientH, 300, h);
            QCOMPARE(at.y(), lowerRow.contains(k) ? clientH - h : clientH - 2 * h + 25);
            if (k > 1) QCOMPARE(at.x(), std::nearbyint(400 + 6000.0 * (k - 1) / count - 150));
        }
        // A label that would start left of the window starts at 0.
        QCOMPARE(critLabelPlace(1, count, kArea, clientH, 1000, h).x(), 0.0);
    }

    // ---- the window ----

    void plotFollowsTheCoordinator() {
        QvTest::Prompts p;
        Perf f(threeRows(), threeWeights(), {QString(), "Cost of ownership", "B", "C"}, {false, false, true});
        QVERIFY(f.plot);
        const auto &sc = f.sc();
        const Area &a = sc.area;
        QCOMPARE(a.left, 400.0);
        QCOMPARE(a.width, sc.width - 400 - f.plot->mLegendWidth);
        QVERIFY(a.height > 0);
        QCOMPARE(f.s->mMymult, 0.9f);
        QCOMPARE(f.w->windowTitle(), QStringLiteral(": Performance Sensitivity for nodes below -- Goal"));
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(sc.dividers[size_t(k)].x1(), f.x(k + 1));
            QVERIFY(near(sc.handles[size_t(k)].center().x(), f.x(k)));
            QVERIFY(near(sc.handles[size_t(k)].center().y(), weightY(a, f.s->w(k))));
            QCOMPARE(sc.bars[size_t(k)].top(), sc.handles[size_t(k)].top());
            QCOMPARE(sc.bars[size_t(k)].bottom(), a.bottom());
        }
        // Alternative 1: 0.2, 0.5, 0.8 under the criteria, then flat at 0.41.
        const float line1[] = {0, 0.2f, 0.5f, 0.8f, 0.41f, 0.41f};
        for (int c = 1; c <= 4; ++c) {
            const QLineF l = sc.segments[size_t(c)].line;
            QCOMPARE(l.p1(), QPointF(f.x(c), f.py(line1[c])));
            QCOMPARE(l.p2(), QPointF(f.x(c + 1), f.py(line1[c + 1])));
            QCOMPARE(sc.segments[size_t(c)].color, f.s->altColor(1));
        }
        QCOMPARE(sc.segments[8].line.p2(), QPointF(a.right(), f.py(0.59f)));
        // Legend labels: trimmed, at the right end of their line; an infeasible one struck through.
        LegendLabel *l1 = f.w->legendLabels[1], *l2 = f.w->legendLabels[2];
        QCOMPARE(l1->text(), QStringLiteral("Alt 1"));
        QVERIFY(l1->isVisible());
        QVERIFY(!l1->font().strikeOut());
        QVERIFY(l2->font().strikeOut());
        QVERIFY(l1->x() > Twips::toPixelsX(a.right()));
        QCOMPARE(l1->palette().color(QPalette::Window), f.s->altColor(1));
        // Criterion labels cut to 12 characters, the cut marked; the overall column's label.
        QCOMPARE(sc.labels[1].caption, QStringLiteral("Cost of own\u2026"));
        QCOMPARE(sc.labels[4].caption, QStringLiteral("OVERALL"));
        QVERIFY(sc.labels[4].shown);
        QVERIFY(sc.labels[1].box.top() > a.bottom());
        QV_VERIFY_PROMPTS(p);
    }

    void oneCriterion() {
        Perf f({{0, 0.3f, 0.7f}, {0, 0.3f, 0.7f}}, {0, 1.0f});
        const Area &a = f.sc().area;
        QCOMPARE(f.sc().dividers[1].x1(), a.left + a.width / 2);
        QVERIFY(near(f.sc().handles[1].center().x(), a.left));
        const QLineF first = f.sc().segments[1].line, flat = f.sc().segments[2].line;
        QCOMPARE(first.p1(), QPointF(a.left, f.py(0.3f)));
        QCOMPARE(first.p2(), QPointF(a.left + a.width / 2, f.py(0.3f)));
        QCOMPARE(flat.p2(), QPointF(a.right(), f.py(0.3f)));
    }

    // The segments between criterion columns join local priorities, which a
    // weight change never alters: a re-plot from column N leaves them.
    void replotFromTheLastCriterion() {
        Perf f(threeRows(), threeWeights());
        const QLineF before1 = f.sc().segments[1].line;
        f.s->setPriority(1, 1, 0.7f);
        f.s->setPriority(3, 1, 0.1f);
        f.plot->PlotPerformance(3);
        QCOMPARE(f.sc().segments[1].line, before1);
        QCOMPARE(f.sc().segments[3].line.p1(), QPointF(f.x(3), f.py(0.1f)));
        f.plot->PlotPerformance(1);
        QCOMPARE(f.sc().segments[1].line.p1(), QPointF(f.x(1), f.py(0.7f)));
    }

    void pressSetsThePressedWeight() {
        QvTest::Prompts p;
        Perf f(threeRows(), threeWeights());
        SensPlots::setFactory(kindDynamic, [](SensWindow &w) { return new CountingPlot(w); });
        f.s->Window(QStringLiteral("DYN"));
        auto *other = static_cast<CountingPlot *>(f.s->frmSens(kindDynamic)->plot());
        // A real press and release, half way up criterion 2's column.
        const Area &a = f.sc().area;
        const QPoint at(Twips::toPixelsX(f.x(2)), Twips::toPixelsY(a.top + a.height / 2));
        QTest::mousePress(f.plot, Qt::LeftButton, {}, at);
        QVERIFY(qAbs(f.s->w(2) - 0.5f) < 0.01f);
        QCOMPARE(f.s->mChld, 2);
        // The others keep their proportion (5 : 2) and all sum to 1.
        QVERIFY(qAbs(f.s->w(1) / f.s->w(3) - 2.5f) < 1e-4f);
        QVERIFY(qAbs(f.s->w(1) + f.s->w(2) + f.s->w(3) - 1.0f) < 1e-5f);
        QVERIFY(f.plot->Timer1.isActive());
        QVERIFY(f.s->mPerfUpdateNeeded);
        QTest::mouseRelease(f.plot, Qt::LeftButton, {}, at);
        // The release re-plots at once and repaints every window.
        QVERIFY(!f.plot->Timer1.isActive());
        QVERIFY(near(f.sc().bars[2].top(), weightY(a, f.s->w(2)) - 37.5));
        QCOMPARE(other->repaints, 1);
        QVERIFY(f.plot->mBorderTag.isEmpty());
        // Overall priorities follow the new weights.
        const float overall = f.s->w(1) * 0.2f + f.s->w(2) * 0.5f + f.s->w(3) * 0.8f;
        QVERIFY(qAbs(f.s->Priority(0, 1) - overall) < 1e-4f);
        QCOMPARE(f.sc().segments[4].line.p2().y(), f.py(f.s->Priority(0, 1)));
        SensPlots::setFactory(kindDynamic, {});
        QV_VERIFY_PROMPTS(p);
    }

    void dragAboveThePlotHoldsTheTop() {
        Perf f(threeRows(), threeWeights());
        const Area &a = f.sc().area;
        f.pressAt(1, 0.5);
        f.plot->Form_MouseMove(f.x(1), a.top - 2000);
        QVERIFY(f.s->w(1) >= 0.999f);
        QVERIFY(f.s->w(2) < 0.001f);
        // The handle stops at the top edge; the others stand at their weights.
        QCOMPARE(f.sc().handles[1].center().y(), a.top);
        QVERIFY(near(f.sc().handles[3].center().y(), a.bottom(), 5));
        f.plot->Form_MouseUp();
        // Another criterion's drag brings it down.
        f.pressAt(2, 0.4);
        QVERIFY(qAbs(f.s->w(2) - 0.4f) < 0.01f);
        QVERIFY(qAbs(f.s->w(1) - 0.6f) < 0.01f);
        f.plot->Form_MouseUp();
    }

    void pressesThatStartNothing() {
        Perf f(threeRows(), threeWeights());
        const Area &a = f.sc().area;
        f.plot->Form_MouseDown(f.x(2), a.top);   // the top edge
        f.plot->Form_MouseDown(f.x(4), a.top + 500);   // the overall column
        QVERIFY(f.plot->mBorderTag.isEmpty());
        // Left of criterion 1's handle: it becomes the studied criterion, no drag starts.
        f.s->mChld = 3;
        f.plot->Form_MouseDown(a.left - 100, a.top + 500);
        QCOMPARE(f.s->mChld, 1);
        QVERIFY(f.plot->mBorderTag.isEmpty());
        f.plot->Form_MouseMove(f.x(2), a.top + 100);
        QCOMPARE(f.s->w(2), 0.3f);
        QVERIFY(!f.plot->Timer1.isActive());
    }

    void restingPointerReplotsAfterTheTimer() {
        Perf f(threeRows(), threeWeights());
        const Area &a = f.sc().area;
        f.pressAt(3, 0.5);
        f.plot->Form_MouseMove(f.x(3), a.top + a.height * 0.25);   // weight .75
        // Bars and lines wait for the timer; the handle moved at once.
        QVERIFY(near(f.sc().bars[3].top(), weightY(a, 0.2) - 37.5));
        QTRY_VERIFY_WITH_TIMEOUT(!f.s->mPerfUpdateNeeded, 2000);
        QVERIFY(!f.plot->Timer1.isActive());
        QVERIFY(near(f.sc().bars[3].top(), weightY(a, 0.75) - 37.5, 2));
        f.plot->Form_MouseUp();
        QCOMPARE(f.s->mPerfUpdateNeeded, 0);
    }

    void homeRestoresTheWeights() {
        Perf f(threeRows(), threeWeights());
        f.pressAt(1, 0.9);
        f.plot->Form_MouseUp();
        QVERIFY(qAbs(f.s->w(1) - 0.9f) < 0.01f);
        QTest::keyClick(f.plot, Qt::Key_Home);
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(f.s->w(k), threeWeights()[size_t(k)]);
            QVERIFY(near(f.sc().handles[size_t(k)].center().y(), weightY(f.sc().area, f.s->w(k))));
        }
        QCOMPARE(f.sc().segments[4].line.p2().y(), f.py(0.41f));
        // The toolbar's Home re-plots through the coordinator's repaint alone.
        f.pressAt(2, 0.8);
        f.plot->Form_MouseUp();
        f.s->Window(QStringLiteral("HOME"));
        QVERIFY(near(f.sc().bars[2].top(), weightY(f.sc().area, 0.3) - 37.5));
        QCOMPARE(f.sc().segments[4].line.p2().y(), f.py(0.41f));
        QVERIFY(f.plot->mTag.isEmpty());
    }

    void statusTexts() {
        Perf f(threeRows(), threeWeights(), {QString(), "Cost of ownership over ten years", "B", "C"});
        const auto &labels = f.sc().labels;
        auto moveTo = [&](const QPointF &twips) {
            const QPointF at(Twips::toPixelsX(twips.x()), Twips::toPixelsY(twips.y()));
            QMouseEvent e(QEvent::MouseMove, at, f.plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.plot, &e);
        };
        moveTo(labels[1].box.center());
        QCOMPARE(f.w->panelText(1), QStringLiteral("Cost of ownership over ten years"));
        moveTo(labels[4].box.center());   // the overall label changes nothing
        QCOMPARE(f.w->panelText(1), QStringLiteral("Cost of ownership over ten years"));
        moveTo(QPointF(f.x(2) + 500, f.sc().area.top + 300));
        QCOMPARE(f.w->panelText(1), QStringLiteral("Sensitivity w.r.t.: "));
    }

    void smallWindowGrowsBack() {
        Perf f(threeRows(), threeWeights());
        f.w->resize(100, 100);
        f.plot->FormPerfSize();
        QCOMPARE(f.w->width(), Twips::toPixelsX(4500));
        QCOMPARE(f.w->height(), Twips::toPixelsY(4500));
        // A minimised window keeps its size and draws nothing.
        f.w->setWindowState(Qt::WindowMinimized);
        f.w->resize(100, 100);
        f.plot->FormPerfSize();
        QCOMPARE(f.w->width(), 100);
        QVERIFY(!f.sc().barsShown);
        QVERIFY(!f.sc().borderShown);
    }

    // The picture: bar 1 in front of the lines, the lines in their colours.
    void drawsTheScene() {
        Perf f(threeRows(), threeWeights());
        QImage img(f.plot->size(), QImage::Format_RGB32);
        img.fill(Qt::gray);
        {
            QPainter p(&img);
            f.plot->drawPlot(p, QRectF(img.rect()));
        }
        const auto &sc = f.sc();
        const QLineF mid = sc.segments[2].line;   // alternative 1 from criterion 2 to 3
        const QPoint m(Twips::toPixelsX(mid.center().x()), Twips::toPixelsY(mid.center().y()));
        QCOMPARE(img.pixelColor(m), f.s->altColor(1));
        const QRectF bar1 = sc.bars[1];
        const QPoint inBar(Twips::toPixelsX(bar1.center().x()), Twips::toPixelsY(sc.segments[1].line.y1()));
        QCOMPARE(img.pixelColor(inBar), QColor(Qt::white));
        QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
    }

    // The window's paint, whose lines come from a picture kept while a
    // handle is dragged, is drawPlot's picture pixel for pixel: at rest, in
    // the middle of a drag (handles moved, lines not yet), after the lines
    // followed, and with patterns.
    void paintIsTheFullDrawing_data() {
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<bool>("patterns");
        QTest::newRow("3 alternatives") << 3 << false;
        QTest::newRow("600 alternatives") << 600 << false;
        QTest::newRow("600 alternatives, patterns") << 600 << true;
    }
    void paintIsTheFullDrawing() {
        QFETCH(int, alternatives);
        QFETCH(bool, patterns);
        const int crit = 8;
        Rows rows(size_t(crit) + 1, std::vector<float>(size_t(alternatives) + 1, 0.0f));
        std::vector<float> weights(size_t(crit) + 1, 1.0f / float(crit));
        weights[0] = 0;
        for (int i = 1; i <= crit; ++i) {
            float sum = 0;
            for (int j = 1; j <= alternatives; ++j) sum += (rows[size_t(i)][size_t(j)] = float(1 + (i * 7 + j * 13) % 97));
            for (int j = 1; j <= alternatives; ++j) rows[size_t(i)][size_t(j)] /= sum;
        }
        for (int j = 1; j <= alternatives; ++j)
            for (int i = 1; i <= crit; ++i) rows[0][size_t(j)] += weights[size_t(i)] * rows[size_t(i)][size_t(j)];
        Perf f(rows, weights);
        if (patterns) f.w->mnuPatterns->trigger();
        auto same = [&](const char *when) {
            // The legend labels are controls of their own, left out on both sides.
            const QImage shown = QvTest::shownOnWhite(*f.plot);
            const QImage full = QvTest::drawnOnWhite(f.plot->size(), [&](QPainter &p) { f.plot->drawPlot(p, QRectF(f.plot->rect())); });
            QVERIFY2(shown == full, when);
        };
        same("at rest");
        const Area a = f.sc().area;
        f.plot->Form_MouseDown(f.x(2), weightY(a, f.s->w(2)));
        f.plot->Form_MouseMove(f.x(2), weightY(a, 0.5));
        same("handles moved, lines waiting");
        f.plot->Timer1_Timer();
        same("lines followed");
        f.plot->Form_MouseMove(f.x(2), weightY(a, 0.3));
        f.plot->Form_MouseUp();
        same("after the release");
    }

    // On a page the plot starts 400 page twips inside the margin, below the
    // title, and is drawn at the print scale.
    void drawsOnThePrintPage() {
        Perf f(threeRows(), threeWeights());
        QImage page(2000, 2000, QImage::Format_RGB32);
        page.fill(Qt::gray);
        QPainter painter(&page);
        f.s->mPrintPage = &painter;
        f.s->gSensPrintingOn = true;
        f.s->gPrintScale = 0.1;
        f.s->mPrintLeftMargin = 50;
        f.s->gPrintTop = 40;
        f.plot->PlotPerformance(1);
        painter.end();
        f.s->mPrintPage = nullptr;
        f.s->gSensPrintingOn = false;
        QCOMPARE(f.sc().area.left, 4000.0);
        QVERIFY(f.s->gPrintTop > 40);
        // The plot's ground lies on the page from the margin on, scaled.
        const int top = int(f.s->gPrintTop);
        QCOMPARE(page.pixelColor(52, top + 2), QColor(Qt::white));
        QCOMPARE(page.pixelColor(48, top + 2), QColor(Qt::gray));
        QCOMPARE(page.pixelColor(50 + int(f.sc().width * 0.1) + 2, top + 2), QColor(Qt::gray));
    }

    void launchOpensThePerformanceWindow() {
        QvTest::Prompts p;
        SensitivityModel t;
        t.twoSitesOverAB();
        t.select("N1");
        t.sensitivity->mnuSensDo_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(t.sens());
        SensWindow *w = t.sens()->frmSens(kindPerformance);
        QVERIFY(w->isLoaded());
        QVERIFY(qobject_cast<PerformancePlot *>(w->plot()));
        QCOMPARE(int(w->legendLabels.size()), 3);
        delete t.sens();
    }
};

QV_TEST_MAIN(tst_Performance)

} // namespace tests_performance
#include "tst_performance.moc"
