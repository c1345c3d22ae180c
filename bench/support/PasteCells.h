// Clipboard text split into its cells as the paste splits it (rows at '\r',
// cells at '\t'), alone: the bare pass the paste benchmarks compare with.
#pragma once
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

inline void splitPasteCells(benchmark::State &state, const QString &text) {
    for (auto _ : state) {
        const QStringList lines = text.split(QLatin1Char('\r'));
        qsizetype cells = 0;
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            cells += fields.size();
            benchmark::DoNotOptimize(fields.constData());
        }
        benchmark::DoNotOptimize(cells);
    }
}
