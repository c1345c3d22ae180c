// The data grid of 2,000 alternatives by 100 covering objectives on an
// offscreen main window: the data fill and the values fill, the totals of
// every row in both synthesis modes, and the totals of one edited row,
// beside the time to format the same 200,000 cell texts alone. The
// objectives are pairwise, so the fill formats every cell's value as the
// baseline does: both sides format the same numbers in the same format.
// BM_FillShownPainted is the fill as the user waits for it: the window shown
// (offscreen) on the data grid's tab, the grid filled and painted once.
#include "BenchMain.h"
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "common/Conversions.h"
#include "datagrid/DataGridView.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kAlternatives = 2000;
constexpr int kObjectives = 100;

using DataGridWindow::cellValue;

// The window is made on first use and destroyed by main while the
// application still exists: a window outliving it crashes the exit.
std::unique_ptr<frmMain> gWindow;

frmMain &window() { return DataGridWindow::make(gWindow, kAlternatives, kObjectives); }

void BM_FormatCellTexts(benchmark::State &state) {
    frmMain &m = window();
    // The numbers as the grid shows them (single precision), gathered before the clock runs.
    std::vector<double> values;
    values.reserve(size_t(kAlternatives) * kObjectives);
    for (int k = 1; k <= kAlternatives; ++k)
        for (int j = 1; j <= kObjectives; ++j) values.push_back(double(float(cellValue(k, j))));
    const QLocale locale;
    for (auto _ : state) {
        for (double v : values) {
            QString s = Conv::Format(v, m.mFmtStr, locale);
            benchmark::DoNotOptimize(s);
        }
    }
}

void BM_FillData(benchmark::State &state) {
    frmMain &m = window();
    m.mSynIdeal = state.range(0) ? -1 : 0;
    for (auto _ : state) {
        m.mFlxDataUpToDate = false;
        m.subSetDataGridWithData();
    }
}

void BM_FillShownPainted(benchmark::State &state) {
    frmMain &m = window();
    m.mSynIdeal = -1;
    m.show();
    QElapsedTimer shown;
    shown.start();
    while (!(m.windowHandle() && m.windowHandle()->isExposed()) && shown.elapsed() < 5000) QCoreApplication::processEvents();
    if (!m.windowHandle() || !m.windowHandle()->isExposed()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    m.mnuGoDataGrid_Click();
    FlexGrid &g = *m.flxData;
    if (!g.isVisible()) {
        state.SkipWithError("the data grid is not shown");
        return;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        m.mFlxDataUpToDate = false;
        m.subSetDataGridWithData();
        g.viewport()->repaint();
    }
    m.hide();
}

void BM_FillValues(benchmark::State &state) {
    frmMain &m = window();
    for (auto _ : state) m.subSetDataGridWithValues();
    m.subSetDataGridWithData();
}

void BM_TotalsAllRows(benchmark::State &state) {
    frmMain &m = window();
    m.mSynIdeal = state.range(0) ? -1 : 0;
    for (auto _ : state) m.calcTotals(0);
}

void BM_TotalsEditedRow(benchmark::State &state) {
    frmMain &m = window();
    m.mSynIdeal = -1;
    for (auto _ : state) {
        qint16 row = 1000;
        m.calcTotals(row);
    }
}

} // namespace

BENCHMARK(BM_FormatCellTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillData)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillShownPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsAllRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsEditedRow)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); });
}
