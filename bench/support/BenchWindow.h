// A benchmark's main window, made on first use into a holder that main
// resets while the application still exists (a window outliving it crashes
// the exit), and named as the model file /tmp/bench.ahp, which nothing
// writes:
//
//   if (gWindow) return *gWindow;
//   frmMain &m = newBenchWindow(gWindow);
//
// Or a window's model working on a real model file:
//
//   workOnFile(*modelOf(&m), file);
#pragma once
#include "BenchCalls.h"
#include "ModelFixture.h"
#include "model/ModelContext.h"

inline frmMain &newBenchWindow(BenchCalls::Window &holder) {
    holder = BenchCalls::newWindow();
    modelOf(holder.get())->mAppFilename = QStringLiteral("/tmp/bench.ahp");
    return *holder;
}

// The model file's connection and path, as a model file (storage kind 1).
inline void workOnFile(ModelContext &m, QvTest::ModelFile &file) {
    m.mAdoCn = file.connection();
    m.mAppFilename = file.path();
    m.mDbSource = 1;
}
