// A benchmark's main window, made on first use into a holder that main
// resets while the application still exists (a window outliving it crashes
// the exit), and named as the model file /tmp/bench.ahp, which nothing
// writes:
//
//   if (gWindow) return *gWindow;
//   frmMain &m = newBenchWindow(gWindow);
#pragma once
#include "BenchCalls.h"

inline frmMain &newBenchWindow(BenchCalls::Window &holder) {
    holder = BenchCalls::newWindow();
    modelOf(holder.get())->mAppFilename = QStringLiteral("/tmp/bench.ahp");
    return *holder;
}
