// The main window of the data-grid benchmarks: objectives of formula type 9
// under the goal, alternatives, a value in every cell and the data grid
// filled from them. Made on first use into a holder that main resets while
// the application still exists (a window outliving it crashes the exit).
#pragma once
#include "ModelFixture.h"
#include "BenchWindow.h"

#include <QString>

namespace DataGridWindow {

// A datum of alternative k under objective j, from 1 to 1000, and its value:
// never 0, so every cell shows a number.
inline int cellDatum(int k, int j) { return (k * 31 + j * 17) % 1000 + 1; }
inline double cellValue(int k, int j) { return double(cellDatum(k, j)) / 1001.0; }

inline frmMain &make(BenchCalls::Window &holder, int alternatives, int objectives) {
    if (holder) return *holder;
    frmMain &m = newBenchWindow(holder);
    ModelContext &model = *modelOf(&m);
    QvTest::addObjectives(model, objectives, QStringLiteral("9"));
    QvTest::addAlternatives(model, alternatives);
    QvTest::addValues(model, alternatives, objectives, cellValue);
    WindowParts::subSetDataGridWithData(m);
    return m;
}

} // namespace DataGridWindow
