// Local priorities of one cluster: the engine's route (power iteration below
// 20 elements, Spectra's Arnoldi solver from 20 on) against Eigen's general solve
// of the same completed matrix, for clusters of 3 to 100 elements; and the
// engine's route alone on the large clusters of a covering objective with
// thousands of alternatives, with a tenth or nine tenths of the judgments
// missing (the general solve of 2,000 elements takes tens of seconds), and
// a bare chain of 2,000.
#include "BenchMain.h"
#include "engine/Functions.h"
#include "engine/GeneralEigen.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace Functions;

namespace {

// Judgments on the 1..9 scale, either way round, about a tenth of them (or
// the share given) missing (a chain of judged neighbours keeps the cluster spanned).
SingleMatrix judgments(int n, double missing = 0.1) {
    std::mt19937 gen(4242 + n);
    std::uniform_int_distribution<int> scale(1, 9);
    std::bernoulli_distribution invert(0.5), drop(missing);
    SingleMatrix M = NewMatrix(n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (j != i + 1 && drop(gen)) continue;
            const float v = float(scale(gen));
            M[i][j] = invert(gen) ? 1.0f / v : v;
        }
    return M;
}

// The engine's route on the cluster M of n elements, again and again.
void solveEach(benchmark::State &state, int n, const SingleMatrix &M) {
    SingleVector w = NewVector(n);
    float lambda = 0;
    int missing = 0;
    for (auto _ : state) {
        subCalcPrioritiesAndLambda(n, M, w, lambda, missing);
        benchmark::DoNotOptimize(w.data());
        benchmark::DoNotOptimize(lambda);
    }
}

void BM_subCalcPrioritiesAndLambda(benchmark::State &state) {
    const int n = int(state.range(0));
    solveEach(state, n, judgments(n));
}

void BM_largeCluster(benchmark::State &state) {
    const int n = int(state.range(0));
    solveEach(state, n, judgments(n, double(state.range(1)) / 100.0));
}

// A bare chain of n - 1 judgments, as the conversion of a formula to
// pairwise comparisons makes: its priorities are the products along it.
void BM_bareChain(benchmark::State &state) {
    const int n = int(state.range(0));
    solveEach(state, n, judgments(n, 1.0));
}

void BM_EigenFullSolve(benchmark::State &state) {
    const int n = int(state.range(0));
    const SingleMatrix M = judgments(n);
    SingleMatrix H;
    int missing = 0;
    subBuildReciprocalMatrix(n, M, H, missing);
    std::vector<double> D(size_t(n) * size_t(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) D[size_t((i - 1) * n + (j - 1))] = H[i][j];
    std::vector<double> v;
    double lambda = 0;
    for (auto _ : state) {
        principalEigenpair(n, D, lambda, v);
        benchmark::DoNotOptimize(v.data());
        benchmark::DoNotOptimize(lambda);
    }
}

} // namespace

BENCHMARK(BM_subCalcPrioritiesAndLambda)->Arg(3)->Arg(5)->Arg(9)->Arg(15)->Arg(30)->Arg(100);
BENCHMARK(BM_EigenFullSolve)->Arg(3)->Arg(5)->Arg(9)->Arg(15)->Arg(30)->Arg(100);
// Cluster size, percentage of the judgments missing.
BENCHMARK(BM_largeCluster)->Args({200, 10})->Args({500, 10})->Args({2000, 10})->Args({2000, 90})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenFullSolve)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bareChain)->Arg(2000)->Unit(benchmark::kMillisecond);

// Offscreen, as the program runs: a large cluster holds its progress window.
int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
