// The allocation main window offscreen, each against the same work done
// directly, in the same run.
//
// The allocation (fixed seed): 300 alternatives with benefits and costs, a
// budget of a third of all costs and 3 custom constraints over every
// alternative, each with a maximum of half its total.
//
// BM_OpenAllocationWindow: the window made and loaded as the engine's
// opening does (grids filled, the font sizing twice, the grids arranged).
// BM_TwoGridsFilledAndSized: the same cells written into two grids of the
// same shape, each auto-sized once.
//
// BM_AutoSolveAfterCostEdit: one cost typed into the open window with
// AutoSolve on: the cell change, the read-back, the solve and the results.
// BM_CbcAloneSameMatrix: CBC alone loading and solving the same knapsack
// (one binary column per alternative, the budget row and the three
// constraint rows) and its solution read.
#include "BenchMain.h"
#include "RandomAlternatives.h"
#include "StopAtPrompts.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/FontSizing.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <coin/Cbc_C_Interface.h>
#include <random>

namespace {

constexpr int N = 300, K = 3;

// The 300-alternative message of the opening is answered at once.
struct AnswerOK : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { return Prompt::Reply{}; }
};

void makeAllocation(QVresourceAllocation &e) {
    std::mt19937 rng(20261218);
    setRandomAlternatives(e, N, rng, 0.001, 0.01);
    setRandomConstraints(e, K, N, rng);
}

// An engine that owns an allocation window, loaded hidden as the opening loads it.
struct Opened {
    QVresourceAllocation e;
    frmBX *w = nullptr;
    Opened() {
        e.mWasFeasible = true;
        auto window = std::make_unique<frmBX>(e);
        w = window.get();
        e.mFrmBX = std::move(window);
        makeAllocation(e);
        w->showWindow(false);
        w->tmrBudgetChange->stop();
    }
};

void BM_OpenAllocationWindow(benchmark::State &state) {
    Prompt::setResponder(std::make_shared<AnswerOK>());
    for (auto _ : state) {
        Opened o;
        benchmark::DoNotOptimize(o.w->flxBX().Rows());
    }
    BenchPrompts::restore();
}

void BM_TwoGridsFilledAndSized(benchmark::State &state) {
    QVresourceAllocation e;
    makeAllocation(e);
    for (auto _ : state) {
        FlexGrid bx, bx2;
        bx.setCols(9);
        bx.setFixedRows(1);
        bx.setFixedCols(2);
        bx.setRows(N + 1);
        static const char *const heads[] = {"AID", "", "Alternative", "Funded", "Benefit", "Cost", "Partial", "Must", "Must Not"};
        for (int c = 0; c < 9; ++c) bx.setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        bx2.setCols(K + 1);
        bx2.setFixedRows(1);
        bx2.setRows(N + 4);
        for (int i = 1; i <= N; ++i) {
            bx.setTextMatrix(i, 0, e.AID[size_t(i)]);
            bx.setTextMatrix(i, 1, QString::number(i));
            bx.setTextMatrix(i, 2, e.AltName[size_t(i)]);
            bx.setTextMatrix(i, 4, e.Benefits[size_t(i)]);
            bx.setTextMatrix(i, 5, e.Costs[size_t(i)]);
            for (int c : {6, 7, 8}) bx.setCell(flexcpChecked, i, c, flexUnchecked);
            bx2.setTextMatrix(i, 0, e.AltName[size_t(i)]);
        }
        for (int k = 1; k <= K; ++k)
            for (int r = 0; r <= N + 2; ++r) bx2.setTextMatrix(r, k, e.Constraints(k, r));
        modChangeFont::subAutoSizeGrid(&bx, 0, 8, false);
        modChangeFont::subAutoSizeGrid(&bx2, 0, K, false);
        benchmark::DoNotOptimize(bx.ColWidth(2) + bx2.ColWidth(0));
    }
}

void BM_AutoSolveAfterCostEdit(benchmark::State &state) {
    Prompt::setResponder(std::make_shared<AnswerOK>());
    Opened o;
    o.w->ckAutoSolve->setChecked(true);
    o.w->ckFeasibilitySwitch->setChecked(false);
    FlexGrid &bx = o.w->flxBX();
    const QString base = bx.TextMatrix(1, 5);
    int k = 0;
    for (auto _ : state) bx.setTextMatrix(1, 5, QString::number(base.toInt() + (++k % 2)));
    if (o.e.ModelStatus != QLatin1String("Successful")) state.SkipWithError("the allocation has no solution");
    BenchPrompts::restore();
}

void BM_CbcAloneSameMatrix(benchmark::State &state) {
    QVresourceAllocation e;
    makeAllocation(e);
    const double inf = std::numeric_limits<double>::max();
    std::vector<int> start, index;
    std::vector<double> value, collb(N, 0), colub(N, 1), obj(N), rowlb(K + 1, -inf), rowub(K + 1);
    rowub[0] = e.mBudgetLimit;
    for (int k = 1; k <= K; ++k) rowub[size_t(k)] = e.Constraints(k, N + 2).toDouble();
    for (int i = 1; i <= N; ++i) {
        start.push_back(int(index.size()));
        obj[size_t(i - 1)] = e.Benefits[size_t(i)].toDouble();
        index.push_back(0);
        value.push_back(e.Costs[size_t(i)].toDouble());
        for (int k = 1; k <= K; ++k) {
            index.push_back(k);
            value.push_back(e.Constraints(k, i).toDouble());
        }
    }
    start.push_back(int(index.size()));
    double sum = 0;
    for (auto _ : state) {
        Cbc_Model *model = Cbc_newModel();
        Cbc_setLogLevel(model, 0);
        Cbc_loadProblem(model, N, K + 1, start.data(), index.data(), value.data(), collb.data(), colub.data(), obj.data(), rowlb.data(),
                        rowub.data());
        Cbc_setObjSense(model, -1);
        for (int c = 0; c < N; ++c) Cbc_setInteger(model, c);
        Cbc_setMaximumSeconds(model, 60);
        Cbc_solve(model);
        const double *x = Cbc_getColSolution(model);
        for (int c = 0; c < N; ++c) sum += x[c];
        sum += Cbc_getObjValue(model);
        Cbc_deleteModel(model);
    }
    benchmark::DoNotOptimize(sum);
}

} // namespace

BENCHMARK(BM_OpenAllocationWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoGridsFilledAndSized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSolveAfterCostEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcAloneSameMatrix)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
