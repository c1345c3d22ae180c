// A benchmark's main window, made on first use into a holder that main
// resets while the application still exists (a window outliving it crashes
// the exit), and named as the model file /tmp/bench.ahp, which nothing
// writes:
//
//   if (gWindow) return *gWindow;
//   frmMain &m = newBenchWindow(gWindow);
#pragma once
#include "mainwindow/frmMain.h"

#include <memory>

inline frmMain &newBenchWindow(std::unique_ptr<frmMain> &holder) {
    holder = std::make_unique<frmMain>();
    holder->mAppFilename = QStringLiteral("/tmp/bench.ahp");
    return *holder;
}
