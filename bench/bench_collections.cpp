// Keyed lookups in the model's collections: every load and synthesis reads
// alternatives' priorities by AID & WRT keys.
#include "platform/KeyedCollection.h"

#include <benchmark/benchmark.h>

struct BenchRec {
    double value = 0;
};

static void BM_KeyedLookup(benchmark::State &state) {
    KeyedCollection<BenchRec> c;
    const int n = int(state.range(0));
    QStringList keys;
    for (int i = 0; i < n; ++i) {
        keys << QStringLiteral("A%1N%2").arg(i).arg(i % 50);
        c.Add(BenchRec{double(i)}, keys.last());
    }
    double sum = 0;
    for (auto _ : state) {
        for (const QString &k : keys) sum += c.Item(k).value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KeyedLookup)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
