// The data grid of 2,000 alternatives by 100 covering objectives on an
// offscreen main window: the data fill and the values fill, the totals of
// every row in both synthesis modes, and the totals of one edited row,
// beside the time to format the same 200,000 cell texts alone. The
// objectives are pairwise, so the fill formats every cell's value as the
// baseline does: both sides format the same numbers in the same format.
// BM_FillShownPainted is the fill as the user waits for it: the window shown
// (offscreen) on the data grid's tab, the grid filled and painted once.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "common/Conversions.h"
#include "datagrid/DataGridView.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kAlternatives = 2000;
constexpr int kObjectives = 100;

using DataGridWindow::cellValue;

// The window is made on first use and destroyed by main while the
// application still exists: a window outliving it crashes the exit.
BenchCalls::Window gWindow;

frmMain &window() { return DataGridWindow::make(gWindow, kAlternatives, kObjectives); }

void BM_FormatCellTexts(benchmark::State &state) {
    frmMain &m = window();
    // The numbers as the grid shows them (single precision), gathered before the clock runs.
    std::vector<double> values;
    values.reserve(size_t(kAlternatives) * kObjectives);
    for (int k = 1; k <= kAlternatives; ++k)
        for (int j = 1; j <= kObjectives; ++j) values.push_back(double(float(cellValue(k, j))));
    const QLocale locale;
    const QString &format = modelOf(&m)->mFmtStr;
    for (auto _ : state) {
        for (double v : values) {
            QString s = Conv::Format(v, format, locale);
            benchmark::DoNotOptimize(s);
        }
    }
}

void BM_FillData(benchmark::State &state) {
    frmMain &m = window();
    ModelContext &model = *modelOf(&m);
    model.mSynIdeal = state.range(0) ? -1 : 0;
    for (auto _ : state) {
        model.mFlxDataUpToDate = false;
        WindowParts::subSetDataGridWithData(m);
    }
}

void BM_FillShownPainted(benchmark::State &state) {
    frmMain &m = window();
    ModelContext &model = *modelOf(&m);
    QWidget &widget = *widgetOf(&m);
    model.mSynIdeal = -1;
    widget.show();
    QElapsedTimer shown;
    shown.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && shown.elapsed() < 5000) QCoreApplication::processEvents();
    if (!widget.windowHandle() || !widget.windowHandle()->isExposed()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    BenchCalls::mnuGoDataGrid_Click(m);
    FlexGrid &g = *WindowParts::flxData(m);
    if (!g.isVisible()) {
        state.SkipWithError("the data grid is not shown");
        return;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        model.mFlxDataUpToDate = false;
        WindowParts::subSetDataGridWithData(m);
        g.viewport()->repaint();
    }
    widget.hide();
}

void BM_FillValues(benchmark::State &state) {
    frmMain &m = window();
    for (auto _ : state) BenchCalls::subSetDataGridWithValues(m);
    WindowParts::subSetDataGridWithData(m);
}

void BM_TotalsAllRows(benchmark::State &state) {
    frmMain &m = window();
    modelOf(&m)->mSynIdeal = state.range(0) ? -1 : 0;
    for (auto _ : state) WindowParts::calcTotals(m, 0);
}

void BM_TotalsEditedRow(benchmark::State &state) {
    frmMain &m = window();
    modelOf(&m)->mSynIdeal = -1;
    for (auto _ : state) {
        WindowParts::calcTotals(m, 1000);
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
