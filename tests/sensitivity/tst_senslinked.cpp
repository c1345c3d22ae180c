// The sensitivity windows together on one coordinator: a weight dragged in
// one window and every other open window read back from what it shows (the
// dynamic window's captions, the performance window's handles and lines read
// against its own scale, the gradient window's lines, ruler and home line read
// against its axes, the head-to-head window's overall bar and the objectives'
// bars that add up to it, the two-dimensional window's projection), each
// compared with a synthesis of the same weights computed here, distributive
// or ideal; windows opened after a drag, Home, and no priority below 0 anywhere.
#include "QvTest.h"
#include "sensitivity/DynamicLayout.h"
#include "sensitivity/DynamicPlot.h"
#include "sensitivity/GradientPlot.h"
#include "sensitivity/HeadToHead.h"
#include "sensitivity/HeadToHeadPlot.h"
#include "sensitivity/PerformancePlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/TwoDPlot.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace tests_senslinked {

namespace {

constexpr int kQuality = 1, kPrice = 2, kService = 3;
constexpr int kCrit = 3, kAlts = 4;

// Weights .141, .690, .169; each criterion's priorities sum to 1.
const float kHome[kCrit + 1] = {0, 0.141f, 0.690f, 0.169f};
const float kRows[kCrit + 1][kAlts + 1] = {{0, 0, 0, 0, 0},
                                           {0, 0.40f, 0.10f, 0.30f, 0.20f},
                                           {0, 0.20f, 0.35f, 0.15f, 0.30f},
                                           {0, 0.25f, 0.25f, 0.25f, 0.25f}};

// An alternative's priority under a criterion as the synthesis takes it: as
// it stands (distributive), or over the criterion's best (ideal), which is
// also what the handover gives in ideal mode.
double rated(int i, int j, bool ideal) {
    if (!ideal) return double(kRows[i][j]);
    double best = 0;
    for (int k = 1; k <= kAlts; ++k) best = std::max(best, double(kRows[i][k]));
    return double(kRows[i][j]) / best;
}

// The overall priorities of the given weights, computed apart from the
// coordinator: the weighted sum of the criteria's priorities, in ideal mode
// of the idealised ones, divided by its total.
std::vector<double> synthesis(const std::vector<double> &w, bool ideal) {
    std::vector<double> overall(kAlts + 1, 0.0);
    double total = 0;
    for (int j = 1; j <= kAlts; ++j) {
        for (int i = 1; i <= kCrit; ++i) overall[size_t(j)] += w[size_t(i)] * rated(i, j, ideal);
        total += overall[size_t(j)];
    }
    for (int j = 1; j <= kAlts; ++j) overall[size_t(j)] /= total;
    return overall;
}

// "40.0% Price" as 0.400.
double percentOf(const QString &caption) {
    static const QRegularExpression re(QStringLiteral("^(-?[0-9]+\\.[0-9])%"));
    const QRegularExpressionMatch m = re.match(caption);
    return m.hasMatch() ? m.captured(1).toDouble() / 100.0 : -99.0;
}

struct Linked {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    const bool ideal;

    // The rows as the launch hands them over (Sensitivity::belowNode): in
    // ideal mode each criterion's best gets 1, and nothing is divided.
    explicit Linked(bool ideal = false) : ideal(ideal) {
        std::vector<std::vector<float>> rows(kCrit + 1, std::vector<float>(kAlts + 1, 0.0f));
        for (int i = 1; i <= kCrit; ++i)
            for (int j = 1; j <= kAlts; ++j) {
                rows[size_t(i)][size_t(j)] = float(rated(i, j, ideal));
                rows[0][size_t(j)] += kHome[i] * rows[size_t(i)][size_t(j)];
            }
        const std::vector<QString> names{QString(), "North", "South", "East", "West"};
        const std::vector<QString> ssens{QString(), "Quality", "Price", "Service"};
        const std::vector<float> weights(std::begin(kHome), std::end(kHome));
        s->passData(kAlts, kCrit, rows, std::vector<QString>(kAlts + 1), names, std::vector<bool>(kAlts + 1, false), ssens,
                    weights, ideal, "Goal", "Goal", "PERFORMANCE");
        s->Initialize1();
    }
    ~Linked() { s->CloseAllSensWindows(); }

    SensWindow *open(int kind) {
        static const char *const words[] = {"", "PERF", "DYN", "GRAD", "DIFF", "TWOD"};
        s->Window(QString::fromLatin1(words[kind]));
        SensWindow *w = s->frmSens(kind);
        w->resize(900, 600);
        if (!QTest::qWaitForWindowExposed(w)) return nullptr;
        QCoreApplication::processEvents();
        return w;
    }
    template <class P> P *plot(int kind) const {
        SensWindow *w = s->frmSens(kind);
        return w && w->isLoaded() ? qobject_cast<P *>(w->plot()) : nullptr;
    }
    std::vector<double> weights() const {
        std::vector<double> w(kCrit + 1, 0.0);
        for (int i = 1; i <= kCrit; ++i) w[size_t(i)] = s->w(i);
        return w;
    }

    // ---- dragging ----
    void dragInPerformance(int k, double to) {
        auto *p = plot<PerformancePlot>(kindPerformance);
        QVERIFY(p);
        const PerfGeometry::Area &a = p->scene().area;
        const double x = PerfGeometry::columnX(a, kCrit, k);
        p->Form_MouseDown(x, PerfGeometry::weightY(a, s->w(k)));
        p->Form_MouseMove(x, PerfGeometry::weightY(a, to));
        p->Form_MouseUp();
        QVERIFY(qAbs(s->w(k) - to) < 0.003);
    }
    void dragInDynamic(int c, double to) {
        auto *p = plot<DynamicPlot>(kindDynamic);
        QVERIFY(p);
        const DynamicLayout::Geometry &g = p->geometry();
        const DynamicLayout::BarRect &r = g.critRows[size_t(c)];
        const double y = r.Top + r.Height / 2;
        p->mouseDownAt(Qt::LeftButton, QPointF(r.Left + 0.5 * g.critBarWidth, y));
        p->mouseMoveAt(Qt::LeftButton, QPointF(r.Left + to * g.critBarWidth, y));
        p->mouseUpAt();
        QVERIFY2(qAbs(s->w(c) - to) < 0.003, qPrintable(QStringLiteral("dragged to %1, weight %2").arg(to).arg(s->w(c))));
    }
    void dragInGradient(double to) {
        auto *p = plot<GradientPlot>(kindGradient);
        QVERIFY(p);
        const GradGeometry::Area &a = p->scene().area;
        const double y = a.top + a.height / 2;
        p->Form_MouseDown(GradGeometry::weightX(a, to), y);
        p->Form_MouseUp();
    }

    // The height of alternative j's gradient line over a weight, read
    // against the y axis (labelled every 0.1 from .00), along the line as
    // drawn: its straight line, or the polyline it is drawn as.
    double gradientValue(int j, double weight) const {
        const GradientPlot::Scene &sc = plot<GradientPlot>(kindGradient)->scene();
        const GradGeometry::Area &a = sc.area;
        const double top = 0.1 * double(sc.yLabels.size() - 1);
        const GradientPlot::Line &l = sc.lines[size_t(j)];
        const QPolygonF points = l.path.size() > 1 ? l.path : QPolygonF{l.line.p1(), l.line.p2()};
        const double x = GradGeometry::weightX(a, weight);
        qsizetype k = 1;
        while (k + 1 < points.size() && points[k].x() < x) ++k;
        const QPointF p = points[k - 1], q = points[k];
        const double y = p.y() + (q.y() - p.y()) * (x - p.x()) / (q.x() - p.x());
        return (a.bottom() - y) / a.height * top;
    }
    // The weights with criterion c at x and the others in their home proportions.
    static std::vector<double> weightsWith(int c, double x) {
        std::vector<double> w(kCrit + 1, 0.0);
        for (int i = 1; i <= kCrit; ++i) w[size_t(i)] = i == c ? x : (1 - x) * kHome[i] / (1 - kHome[c]);
        return w;
    }

    // ---- what every open window shows, against the synthesis of the current weights ----
    void checkEveryWindow(const char *when) {
        const std::vector<double> w = weights();
        double sum = 0;
        for (int i = 1; i <= kCrit; ++i) sum += w[size_t(i)];
        QVERIFY2(qAbs(sum - 1.0) < 1e-4, when);
        const std::vector<double> expected = synthesis(w, ideal);
        for (int j = 1; j <= kAlts; ++j) {
            QVERIFY2(qAbs(s->Priority(0, j) - expected[size_t(j)]) < 1e-4, when);
            QVERIFY2(s->Priority(0, j) >= 0.0f, when);
        }
        if (auto *d = plot<DynamicPlot>(kindDynamic)) {
            for (int i = 1; i <= kCrit; ++i)
                QVERIFY2(qAbs(percentOf(d->critLabels()[size_t(i)].text) - w[size_t(i)]) < 0.0011,
                         qPrintable(QStringLiteral("%1: dynamic criterion %2 reads %3").arg(when).arg(i).arg(d->critLabels()[size_t(i)].text)));
            for (int j = 1; j <= kAlts; ++j)
                QVERIFY2(qAbs(percentOf(d->altLabels()[size_t(j)].text) - expected[size_t(j)]) < 0.0011,
                         qPrintable(QStringLiteral("%1: dynamic alternative %2 reads %3, expected %4")
                                        .arg(when).arg(j).arg(d->altLabels()[size_t(j)].text).arg(expected[size_t(j)])));
        }
        if (auto *p = plot<PerformancePlot>(kindPerformance)) {
            QCoreApplication::processEvents();
            const PerformancePlot::Scene &sc = p->scene();
            const PerfGeometry::Area &a = sc.area;
            for (int k = 1; k <= kCrit; ++k) {
                const double weight = (a.bottom() - sc.handles[size_t(k)].center().y()) / a.height;
                QVERIFY2(qAbs(weight - w[size_t(k)]) < 0.003, qPrintable(QStringLiteral("%1: performance handle %2").arg(when).arg(k)));
            }
            // The right scale's steps are 0.05 each: its top is what the lines are read against.
            const double top = 0.05 * double(sc.rightTicks.size() - 1);
            for (int j = 1; j <= kAlts; ++j) {
                const PerformancePlot::Segment &seg = sc.segments[size_t(j - 1) * (kCrit + 1) + (kCrit + 1)];
                const double v = (a.bottom() - seg.line.y1()) / a.height * top;
                QVERIFY2(qAbs(v - expected[size_t(j)]) < 0.003,
                         qPrintable(QStringLiteral("%1: performance overall %2 reads %3, expected %4").arg(when).arg(j).arg(v).arg(expected[size_t(j)])));
            }
        }
        if (auto *g = plot<GradientPlot>(kindGradient)) {
            QCoreApplication::processEvents();
            const GradientPlot::Scene &sc = g->scene();
            const GradGeometry::Area &a = sc.area;
            const int c = s->mChld;
            QCOMPARE(sc.xTitle.caption, s->Ssens(c));
            // The y axis is labelled every 0.1 from .00.
            const double top = 0.1 * double(sc.yLabels.size() - 1);
            auto valueAt = [&](int j, double weight) { return gradientValue(j, weight); };
            for (const double at : {0.0, 0.5, 1.0}) {
                double total = 0;
                for (int j = 1; j <= kAlts; ++j) total += valueAt(j, at);
                QVERIFY2(qAbs(total - 1.0) < 0.01, qPrintable(QStringLiteral("%1: gradient lines sum to %2 at %3").arg(when).arg(total).arg(at)));
            }
            QVERIFY2(qAbs(sc.ruler.x - GradGeometry::weightX(a, w[size_t(c)])) < 2, when);
            QVERIFY2(qAbs(sc.home.x - GradGeometry::weightX(a, kHome[c])) < 2, when);
            for (int j = 1; j <= kAlts; ++j)
                QVERIFY2(qAbs(valueAt(j, w[size_t(c)]) - expected[size_t(j)]) < 0.003,
                         qPrintable(QStringLiteral("%1: gradient alternative %2 at the ruler").arg(when).arg(j)));
        }
        if (auto *h = plot<HeadToHeadPlot>(kindDifference)) {
            // North against South on the first tab: the overall bar is the difference of their priorities.
            const HeadToHead::Chart &chart = h->chart();
            const double half = chart.axis.length() / 2;
            QVERIFY(half > 0);
            const double shown = chart.barRects[0].width() / half * double(h->mMaxDiff);
            QVERIFY2(qAbs(shown - qAbs(expected[2] - expected[1])) < 0.003,
                     qPrintable(QStringLiteral("%1: head-to-head overall bar %2").arg(when).arg(shown)));
            // The objectives' bars, weighted, add up to it: a bar right of the
            // axis is the compared alternative's lead.
            auto signedBar = [&](int i) {
                const QRectF &r = chart.barRects[size_t(i)];
                const double length = r.width() / half * double(h->mMaxDiff);
                return r.center().x() > chart.axis.center().x() ? length : -length;
            };
            QVERIFY(h->mWeighted);
            double parts = 0;
            for (int i = 1; i <= kCrit; ++i) parts += signedBar(i);
            QVERIFY2(qAbs(parts - signedBar(0)) < 0.003 && qAbs(signedBar(0) - (expected[2] - expected[1])) < 0.003,
                     qPrintable(QStringLiteral("%1: head-to-head bars add to %2, overall %3, expected %4")
                                    .arg(when).arg(parts).arg(signedBar(0)).arg(expected[2] - expected[1])));
        }
        if (auto *t = plot<TwoDPlot>(kindTwoD)) {
            // A projection foot stands as far along the line as its overall
            // priority is of the scale's top.
            const TwoD::Layout &l = t->currentLayout();
            QVERIFY2(l.showProjection, when);
            const double len = QLineF(l.proj.start, l.proj.end).length();
            for (int j = 1; j <= kAlts; ++j) {
                const double v = QLineF(l.proj.start, l.proj.foot[size_t(j)]).length() / len * double(l.m);
                QVERIFY2(qAbs(v - expected[size_t(j)]) < 0.003,
                         qPrintable(QStringLiteral("%1: two-D projection %2 reads %3, expected %4").arg(when).arg(j).arg(v).arg(expected[size_t(j)])));
            }
        }
    }
};

} // namespace

class tst_SensLinked : public QObject {
    Q_OBJECT
    static void modes() {
        QTest::addColumn<bool>("ideal");
        QTest::newRow("distributive") << false;
        QTest::newRow("ideal") << true;
    }
private Q_SLOTS:
    void windowOpenedAfterADragShowsTheDraggedState_data() { modes(); }
    // A drag in the performance window, then the dynamic window opened beside
    // it: the dynamic window shows the dragged weights with their priorities,
    // and a further drag there starts from that one state.
    void windowOpenedAfterADragShowsTheDraggedState() {
        QFETCH(bool, ideal);
        Linked f(ideal);
        QVERIFY(f.open(kindPerformance));
        f.dragInPerformance(kPrice, 0.40);
        f.checkEveryWindow("after the performance drag");
        QVERIFY(f.open(kindDynamic));
        QVERIFY(qAbs(f.s->w(kPrice) - 0.40) < 0.003);
        f.checkEveryWindow("dynamic opened after the drag");
        f.dragInDynamic(kPrice, 0.30);
        f.checkEveryWindow("after the dynamic drag");
    }

    void openFourFollowsEveryDrag_data() { modes(); }
    // Open Four and the two-dimensional window: a drag in any of them is
    // followed by every other one, and Home brings all of them back. (In
    // ideal mode the overall priorities once came from rows divided by their
    // sums, which is not the ideal synthesis of the weights dragged to.)
    void openFourFollowsEveryDrag() {
        QFETCH(bool, ideal);
        Linked f(ideal);
        QVERIFY(f.open(kindPerformance));
        f.s->Window(QStringLiteral("OPENFOUR"));
        for (int k = 1; k <= 4; ++k) QVERIFY(QTest::qWaitForWindowExposed(f.s->frmSens(k)));
        QVERIFY(f.open(kindTwoD));
        auto *twoD = f.plot<TwoDPlot>(kindTwoD);
        QVERIFY(twoD);
        twoD->mnuXAxis_Click(kQuality);
        twoD->mnuYAxis_Click(kPrice);
        if (!twoD->mShowProjections) twoD->mnuProjections_Click();
        QCoreApplication::processEvents();
        f.checkEveryWindow("open four");
        f.dragInPerformance(kPrice, 0.40);
        f.checkEveryWindow("performance drag");
        f.dragInDynamic(kQuality, 0.50);
        f.checkEveryWindow("dynamic drag");
        f.dragInGradient(0.20);
        f.checkEveryWindow("gradient drag");
        f.s->Window(QStringLiteral("HOME"));
        for (int i = 1; i <= kCrit; ++i) QVERIFY(qAbs(f.s->w(i) - kHome[i]) < 1e-6);
        f.checkEveryWindow("home");
        // A performance drag of the gradient's own criterion keeps its lines and moves its ruler.
        f.dragInPerformance(kService, 0.05);
        f.checkEveryWindow("performance drag of the gradient's criterion");
    }

    void gradientLinesAreTheSynthesisAtEveryWeight_data() { modes(); }
    // Away from the ruler too, each gradient line's height over a weight is
    // the synthesis at that weight (in ideal mode no straight line of it:
    // a straight line through the ruler's priorities read .0842 for .0773
    // near weight 0), whether the ruler was dragged or not, and two lines
    // cross where the synthesis changes their order.
    void gradientLinesAreTheSynthesisAtEveryWeight() {
        QFETCH(bool, ideal);
        Linked f(ideal);
        QVERIFY(f.open(kindGradient));
        const int c = f.s->mChld;
        QCOMPARE(c, kQuality);
        for (const double ruler : {-1.0, 0.6, 0.05}) {
            if (ruler >= 0) f.dragInGradient(ruler);
            const QString when = ruler < 0 ? QStringLiteral("at home") : QStringLiteral("ruler at %1").arg(ruler);
            for (const double x : {0.003, 0.1, 0.3, 0.5, 0.84, 0.97}) {
                const std::vector<double> expected = synthesis(f.weightsWith(c, x), ideal);
                for (int j = 1; j <= kAlts; ++j)
                    QVERIFY2(qAbs(f.gradientValue(j, x) - expected[size_t(j)]) < 0.002,
                             qPrintable(QStringLiteral("%1: alternative %2 at %3 reads %4, the synthesis %5")
                                            .arg(when).arg(j).arg(x).arg(f.gradientValue(j, x)).arg(expected[size_t(j)])));
            }
            // Each pair whose order differs at the two ends: the weight where
            // the synthesis swaps them (by bisection), and where the lines cross.
            int pairs = 0;
            for (int j = 1; j <= kAlts; ++j)
                for (int k = j + 1; k <= kAlts; ++k) {
                    auto order = [&](double x) {
                        const std::vector<double> e = synthesis(f.weightsWith(c, x), ideal);
                        return e[size_t(j)] - e[size_t(k)];
                    };
                    if (order(0) * order(1) >= 0) continue;
                    ++pairs;
                    double lo = 0, hi = 1;
                    for (int n = 0; n < 50; ++n) ((order(lo) < 0) == (order((lo + hi) / 2) < 0) ? lo : hi) = (lo + hi) / 2;
                    auto drawn = [&](double x) { return f.gradientValue(j, x) - f.gradientValue(k, x); };
                    double dlo = 0, dhi = 1;
                    for (int n = 0; n < 40; ++n) ((drawn(dlo) < 0) == (drawn((dlo + dhi) / 2) < 0) ? dlo : dhi) = (dlo + dhi) / 2;
                    QVERIFY2(qAbs(dlo - lo) < 0.005, qPrintable(QStringLiteral("%1: alternatives %2 and %3 cross at %4, the order changes at %5")
                                                                    .arg(when).arg(j).arg(k).arg(dlo).arg(lo)));
                }
            QVERIFY(pairs > 0);
        }
    }

    void extremeDragsKeepPrioritiesAtOrAboveZero_data() { modes(); }
    // Weights at the ends of their range never give a priority below 0.
    void extremeDragsKeepPrioritiesAtOrAboveZero() {
        QFETCH(bool, ideal);
        Linked f(ideal);
        QVERIFY(f.open(kindDynamic));
        for (const double to : {0.0, 1.0, 0.3, 0.0}) {
            f.dragInDynamic(kPrice, std::min(to, 0.998));
            f.checkEveryWindow("dynamic extreme");
        }
    }
};

QV_TEST_MAIN(tst_SensLinked)

} // namespace tests_senslinked
#include "tst_senslinked.moc"
