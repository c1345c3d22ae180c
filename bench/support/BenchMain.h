// The main of a benchmark program that runs on an offscreen application:
// runs the benchmarks the command line names. release, when given, runs
// while the application still exists, for what the benchmarks made on first
// use (a window that outlives the application crashes the exit); start,
// when given, runs once the application exists, before the benchmarks.
//
//   int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); }); }
#pragma once
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>

namespace BenchMain {

// A fixture made on first use into its holder. A fixture that holds a
// window goes in a holder main resets (release) while the application still
// exists.
//
//   std::unique_ptr<Model> gModel;
//   Model &model() { return BenchMain::madeOnce(gModel); }
template <class T, class... Args>
T &madeOnce(std::unique_ptr<T> &holder, Args &&...args) {
    if (!holder) holder = std::make_unique<T>(std::forward<Args>(args)...);
    return *holder;
}

#ifdef QV_SOURCE_DIR
// The program's shared files (pictures, templates) from the source tree,
// unless the environment names a folder already; before the application.
inline void useSourceShare() {
    if (qEnvironmentVariableIsEmpty("QV_SHARE_DIR")) qputenv("QV_SHARE_DIR", QV_SOURCE_DIR "/share");
}
#endif

// Runs the benchmarks the command line names on an offscreen application
// (BenchMain.cpp, so that a benchmark of the model names no widget header).
int runOffscreen(int argc, char **argv, const std::function<void()> &release = {},
                 const std::function<void()> &start = {});

// The same for benchmarks that need an event loop and no widgets.
int runCore(int argc, char **argv);

} // namespace BenchMain
