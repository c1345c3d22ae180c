/*
 * Runs Google Benchmark inside a Qt application object that lives on the stack for the whole run,
 * either with widgets on the offscreen platform or with an event loop alone.
 */
#include "BenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace BenchMain {

int runOffscreen(int argc, char **argv, const std::function<void()> &release, const std::function<void()> &start) {
    // QApplication picks its platform while it is constructed, so this comes first; it replaces a
    // value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (start) start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (release) release();
    benchmark::Shutdown();
    return 0;
}

int runCore(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchMain
