// Sensitivity on a model of 30 covering objectives under the goal and 10,000
// alternatives: the numbers handed to the windows (computed once per
// launch), one step of a weight drag (the overall priorities of every
// alternative move and the weights give way), one step of a drag in the
// dynamic window as the window does it (the weights, its rows and a paint of
// the window into an offscreen image of its size) beside one paint of the
// same window without its texts, and, for comparison in the same run, the
// pure synthesis of the same model.
#include "BenchMain.h"
#include "hierarchy/TreeViews.h"
#include "ModelFixture.h"
#include "engine/Synthesis.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/DynamicPlot.h"
#include "sensitivity/GradientPlot.h"
#include "sensitivity/PerformancePlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityData.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int kObjectives = 30;
constexpr int kAlternatives = 10000;

struct Model {
    std::unique_ptr<TreeControl> tree = std::make_unique<TreeControl>();
    std::unique_ptr<ModelContext> context = std::make_unique<ModelContext>();
    ModelContext &m = *context;
    Synthesis::Hierarchy h;
    Synthesis::Alternatives a;

    Model() {
        TreeViews::mtv(m) = tree.get();
        TreeViews::install(m);
        std::mt19937 gen(26);
        std::uniform_real_distribution<float> u(0.05f, 1.0f);
        NodeInfo *goal = QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        goal->Assessed = true;
        h.add(QStringLiteral("N1"), QStringLiteral("Goal"), -1, 1.0f, true);
        for (int k = 0; k < kAlternatives; ++k) {
            const QString aid = QStringLiteral("A%1").arg(k + 1);
            QvTest::addAlternative(m, aid, QStringLiteral("Alternative %1").arg(k + 1));
            a.names.append(aid);
            a.infeasible.push_back(false);
        }
        a.local.resize(size_t(kObjectives) + 1);
        for (int c = 0; c < kObjectives; ++c) {
            const QString nid = QStringLiteral("N%1").arg(c + 2);
            NodeInfo *r = QvTest::addNode(m, QStringLiteral("N1"), nid, QStringLiteral("Objective %1").arg(c + 1),
                                          1.0 / kObjectives);
            r->Assessed = true;
            const int index = h.add(nid, nid, 0, 1.0f / kObjectives, true);
            auto &v = a.local[size_t(index)];
            v.resize(kAlternatives);
            float sum = 0;
            for (auto &x : v) sum += (x = u(gen));
            for (int k = 0; k < kAlternatives; ++k) {
                v[size_t(k)] /= sum;
                AltPrty p;
                p.AID = a.names[k];
                p.WRT = nid;
                p.Lpriority = v[size_t(k)];
                m.store().mcAltsPrty.Add(p, p.AID + nid);
            }
        }
    }
};

Model &model() {
    static Model m;
    return m;
}

void BM_PureSynthesis(benchmark::State &state) {
    Model &f = model();
    for (auto _ : state) {
        Synthesis::Result r = Synthesis::synthesizeFrom(f.h, 0, f.a, false, false);
        benchmark::DoNotOptimize(r.priorities.data());
    }
}

void BM_NumbersBelowTheGoal(benchmark::State &state) {
    Model &f = model();
    const TreeNode goal = f.tree->Nodes(QStringLiteral("N1"));
    for (auto _ : state) {
        Sensitivity::BelowNode d = Sensitivity::belowNode(f.m, goal, goal, false, false);
        benchmark::DoNotOptimize(d.Priority.data());
    }
}

void BM_DragStep(benchmark::State &state) {
    Model &f = model();
    const TreeNode goal = f.tree->Nodes(QStringLiteral("N1"));
    const Sensitivity::BelowNode d = Sensitivity::belowNode(f.m, goal, goal, state.range(0) != 0, false);
    SensClass s;
    s.passData(d.NumAlt, d.NumCrit, d.Priority, d.Costs, d.AltName, d.LnlInfeas, d.Ssens, d.OW, state.range(0) != 0,
               QStringLiteral("Goal"), QStringLiteral("Goal"), QStringLiteral("PERFORMANCE"));
    s.Initialize2();
    s.mChld = 1;
    float step = 0.001f;
    for (auto _ : state) {
        if (s.w(1) > 0.9f || s.w(1) < 0.01f) step = -step;
        float delta = step;
        s.AltWeightsCalc(delta);
        s.CritWeightsCalc(delta, 1);
        benchmark::DoNotOptimize(s.Priority(0, 1));
    }
}

// A window of the kind on the goal of the 30 x 10,000 model (the data passed
// as the given type, the window asked for by key), open at 1200 x 800 pixels.
SensWindow *openOnGoal(SensClass &s, const QString &type, const QString &key, int kind) {
    Model &f = model();
    const TreeNode goal = f.tree->Nodes(QStringLiteral("N1"));
    const Sensitivity::BelowNode d = Sensitivity::belowNode(f.m, goal, goal, false, false);
    s.passData(d.NumAlt, d.NumCrit, d.Priority, d.Costs, d.AltName, d.LnlInfeas, d.Ssens, d.OW, false,
               QStringLiteral("Goal"), QStringLiteral("Goal"), type);
    s.Initialize1();
    s.Window(key);
    SensWindow *w = s.frmSens(kind);
    w->resize(1200, 800);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    return w;
}

// The dynamic window of 30 x 10,000 open at 1200 x 800 pixels, a drag
// started on the first criterion's bar.
struct DynamicWindow {
    SensClass s;
    SensWindow *w = nullptr;
    DynamicPlot *plot = nullptr;
    QImage image;
    double y = 0, left = 0, full = 0;

    DynamicWindow() {
        w = openOnGoal(s, QStringLiteral("DYNAMIC"), QStringLiteral("DYN"), kindDynamic);
        plot = qobject_cast<DynamicPlot *>(w->plot());
        image = QImage(plot->size(), QImage::Format_ARGB32_Premultiplied);
        const DynamicLayout::Geometry &g = plot->geometry();
        const DynamicLayout::BarRect &r = g.critRows[1];
        y = r.Top + r.Height / 2;
        left = r.Left;
        full = g.critBarWidth;
        plot->mouseDownAt(Qt::LeftButton, QPointF(left + 0.2 * full, y));
    }
    ~DynamicWindow() { s.CloseAllSensWindows(); }
};

// The first bar dragged to and fro between 5 % and 60 % of its width, a
// hundredth a step; with paint, the window painted after each step.
void dragSteps(benchmark::State &state, bool paint) {
    DynamicWindow d;
    double at = 0.2, step = 0.01;
    for (auto _ : state) {
        if (at > 0.6 || at < 0.05) step = -step;
        at += step;
        d.plot->mouseMoveAt(Qt::LeftButton, QPointF(d.left + at * d.full, d.y));
        if (!paint) continue;
        d.plot->render(&d.image);
        benchmark::DoNotOptimize(d.image.constBits());
    }
}

void BM_DynamicDragStep(benchmark::State &state) { dragSteps(state, true); }

// The same step without the paint: the weights and the rows alone.
void BM_DynamicDragStepNoPaint(benchmark::State &state) { dragSteps(state, false); }
BENCHMARK(BM_DynamicDragStepNoPaint)->Unit(benchmark::kMillisecond);

// One paint of the window as it stands, texts and all.
void BM_DynamicPaint(benchmark::State &state) {
    DynamicWindow d;
    for (auto _ : state) {
        d.plot->render(&d.image);
        benchmark::DoNotOptimize(d.image.constBits());
    }
}

// The same window painted once into the same image without any text: what
// the drag step is measured against.
void BM_DynamicPaintWithoutText(benchmark::State &state) {
    DynamicWindow d;
    for (auto _ : state) {
        d.image.fill(Qt::white);
        QPainter p(&d.image);
        d.plot->paintWindow(p, d.image.rect(), false);
        p.end();
        benchmark::DoNotOptimize(d.image.constBits());
    }
}

// The performance or gradient window of 30 x 10,000 open at 1200 x 800 pixels.
template <class Plot> struct OtherWindow {
    SensClass s;
    SensWindow *w = nullptr;
    Plot *plot = nullptr;
    QImage image;

    explicit OtherWindow(int kind) {
        w = openOnGoal(s, QStringLiteral("PERFORMANCE"), QString::fromLatin1(kind == kindPerformance ? "PERF" : "GRAD"), kind);
        plot = qobject_cast<Plot *>(w->plot());
        image = QImage(plot->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~OtherWindow() { s.CloseAllSensWindows(); }
};

// A pointer step of a weight drag in the performance window: the handles
// move (the lines follow when the pointer rests) and the window paints.
void BM_PerformanceDragStep(benchmark::State &state) {
    OtherWindow<PerformancePlot> d(kindPerformance);
    const PerfGeometry::Area a = d.plot->scene().area;
    const double x = PerfGeometry::columnX(a, d.s.mNumCrit, 1);
    d.plot->Form_MouseDown(x, PerfGeometry::weightY(a, d.s.w(1)));
    double at = d.s.w(1), step = 0.01;
    for (auto _ : state) {
        if (at > 0.6 || at < 0.02) step = -step;
        at += step;
        d.plot->Form_MouseMove(x, PerfGeometry::weightY(a, at));
        d.plot->render(&d.image);
        benchmark::DoNotOptimize(d.image.constBits());
    }
}

// A pointer step of the ruler's drag in the gradient window and its paint.
void BM_GradientDragStep(benchmark::State &state) {
    OtherWindow<GradientPlot> d(kindGradient);
    const GradGeometry::Area a = d.plot->scene().area;
    const double y = a.top + a.height / 2;
    d.plot->Form_MouseDown(GradGeometry::weightX(a, 0.2), y);
    double at = 0.2, step = 0.01;
    for (auto _ : state) {
        if (at > 0.6 || at < 0.05) step = -step;
        at += step;
        d.plot->Form_MouseMove(GradGeometry::weightX(a, at), y);
        d.plot->render(&d.image);
        benchmark::DoNotOptimize(d.image.constBits());
    }
}

} // namespace

BENCHMARK(BM_PureSynthesis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumbersBelowTheGoal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynamicDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynamicPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DynamicPaintWithoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerformanceDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientDragStep)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
