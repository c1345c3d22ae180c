// Loading the reports dialog on a hierarchy of 3,001 nodes (30 branches of
// 99 assessed leaves) with 500 rating formulas, beside one depth-first walk
// of the same tree that fills the same lists (priority graphs, rating, step
// and curve scales, the levels and the first level's clusters) into list
// widgets of its own. Both sides run in turns in one run; the counter
// "ratio" is the dialog's time over the walk's.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "ModelFixture.h"
#include "output/report/frmReports.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace {

constexpr int kBranches = 30;
constexpr int kLeaves = 99;
constexpr int kRatingFormulas = 500;

BenchCalls::Window gWindow;

frmMain &window() {
    if (gWindow) return *gWindow;
    frmMain &w = newBenchWindow(gWindow);
    ModelContext &m = *modelOf(&w);
    m.mFacilitator = true;
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1)->Assessed = true;
    int key = 2, formulas = 0;
    for (int b = 1; b <= kBranches; ++b) {
        const QString branch = QStringLiteral("N%1").arg(key++);
        QvTest::addNode(m, QStringLiteral("N1"), branch, QStringLiteral("Branch %1").arg(b), 1.0 / kBranches)->Assessed = true;
        for (int l = 1; l <= kLeaves; ++l) {
            const QString leaf = QStringLiteral("N%1").arg(key++);
            QvTest::addNode(m, branch, leaf, QStringLiteral("Objective %1.%2").arg(b).arg(l), 1.0 / kLeaves)->Assessed = true;
            llCritFormula f;
            f.WRT = leaf;
            f.FType = formulas < kRatingFormulas ? QStringLiteral("4") : (l % 2 ? QStringLiteral("5") : QStringLiteral("1"));
            ++formulas;
            m.store().mcLLcritFormulas.Add(f, leaf);
        }
    }
    for (int a = 1; a <= 5; ++a) QvTest::addAlternative(m, QStringLiteral("A%1").arg(a), QStringLiteral("Alternative %1").arg(a));
    TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
    return w;
}

// The reference: one walk of the tree, each node before its children, adding
// the entries the dialog's lists get.
void fillByOneWalk(ModelContext &m) {
    QListWidget priorities, ratings, steps, curves, level;
    QComboBox levels;
    const int activeAlts = m.mcAltsActive.Count();
    int deepest = 0;
    std::function<void(const TreeNode &, int)> walk = [&](const TreeNode &n, int depth) {
        deepest = std::max(deepest, depth);
        const QString key = n.Key();
        const int number = key.mid(1).toInt();
        auto add = [&](QListWidget &list) { (new QListWidgetItem(n.Text(), &list))->setData(Qt::UserRole, number); };
        const int children = n.Children();
        if (const NodeInfo *r = m.mcNodeinfo.Find(key); r && r->Assessed && (children > 1 || (children == 0 && activeAlts > 1)))
            add(priorities);
        if (const llCritFormula *f = m.mcLLcritFormulas.Find(key)) {
            const int t = f->FType.toInt();
            if (t == 4) add(ratings);
            else if (t == 5) add(steps);
            else if (t == 1 || t == 2) add(curves);
        }
        if (depth == 1) add(level);
        for (const TreeNode &c : n.ChildNodes()) walk(c, depth + 1);
    };
    walk(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")), 1);
    for (int i = 1; i <= deepest; ++i) levels.addItem(QString::number(i));
    benchmark::DoNotOptimize(priorities.count() + ratings.count() + steps.count() + curves.count() + level.count());
}

void BM_ReportsDialogLoad(benchmark::State &state) {
    frmMain &m = window();
    ModelContext &model = *modelOf(&m);
    using Clock = std::chrono::steady_clock;
    double dialog = 0, walk = 0;
    int entries = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            frmReports d(model, printWindowHost(m));
            entries = d.lstPriorities->count() + d.lstRatScales->count();
        }
        const auto t1 = Clock::now();
        fillByOneWalk(model);
        const auto t2 = Clock::now();
        dialog += std::chrono::duration<double>(t1 - t0).count();
        walk += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["dialog_ms"] = 1000 * dialog / n;
    state.counters["walk_ms"] = 1000 * walk / n;
    state.counters["ratio"] = walk > 0 ? dialog / walk : 0;
    state.counters["entries"] = entries;
}

} // namespace

BENCHMARK(BM_ReportsDialogLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); });
}
