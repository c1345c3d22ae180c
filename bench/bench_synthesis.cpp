// Synthesis of a whole model to its alternatives, in both modes: 100 nodes
// with 1,000 alternatives and 30 nodes with 3,000, 10,000 and 30,000
// alternatives, with a cost branch and a few unassessed covering objectives.
// scripts/bench compares the time per node and alternative of neighbouring
// sizes, each alone in a fresh process.
#include "engine/Synthesis.h"
#include "platform/HeapSettings.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace Synthesis;

namespace {

struct Model {
    Hierarchy h;
    Alternatives a;
};

// A goal over objectives, each over sub-objectives, the rest covering
// objectives, until nodes are placed; every covering objective holds a local
// priority for every alternative.
Model build(int nodes, int alternatives) {
    std::mt19937 gen(nodes * 7919 + alternatives);
    std::uniform_real_distribution<float> u(0.05f, 1.0f);
    Model m;
    const int g = m.h.add("N1", "Goal", -1, 1.0f);
    std::vector<int> frontier{g};
    const int fanout = 4;
    int next = 2;
    for (size_t f = 0; f < frontier.size() && next <= nodes; ++f) {
        const int parent = frontier[f];
        const int kids = std::min(fanout, nodes - next + 1);
        for (int i = 0; i < kids; ++i, ++next) {
            const int c = m.h.add(QString("N%1").arg(next), QString("Node %1").arg(next), parent, 1.0f / float(kids),
                                  next % 13 != 0, next % 5 == 0);
            frontier.push_back(c);
        }
    }
    for (int k = 0; k < alternatives; ++k) {
        m.a.names.append(QString("A%1").arg(k));
        m.a.infeasible.push_back(k % 17 == 0);
    }
    m.a.local.resize(m.h.nodes.size());
    for (size_t n = 0; n < m.h.nodes.size(); ++n) {
        if (!m.h.nodes[n].children.empty()) continue;
        auto &v = m.a.local[n];
        v.resize(size_t(alternatives));
        float sum = 0;
        for (auto &x : v) sum += (x = u(gen));
        for (auto &x : v) x /= sum;
    }
    return m;
}

void BM_synthesizeFrom(benchmark::State &state) {
    const Model m = build(int(state.range(0)), int(state.range(1)));
    const bool ideal = state.range(2) != 0;
    for (auto _ : state) {
        Result r = synthesizeFrom(m.h, 0, m.a, ideal, false);
        benchmark::DoNotOptimize(r.priorities.data());
    }
    state.SetLabel(ideal ? "ideal" : "distributive");
}

BENCHMARK(BM_synthesizeFrom)
    ->Args({100, 1000, 0})
    ->Args({100, 1000, 1})
    ->Args({30, 3000, 0})
    ->Args({30, 3000, 1})
    ->Args({30, 10000, 0})
    ->Args({30, 10000, 1})
    ->Args({30, 30000, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    HeapSettings::keepFreedMemory();   // as the program starts
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
