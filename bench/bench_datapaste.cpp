// Pasting 2,000 alternatives by 100 covering objectives of data from
// clipboard text into the data grid of an offscreen main window, beside the
// time to split the same text into its cells alone. The paste's own reading,
// checking and writing of the records and their values (no window) is
// measured apart as well: over data of the same keys, every datum changed
// (the usual paste over the grid as shown), and into a model without data.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "PasteCells.h"
#include "BenchCalls.h"
#include "datagrid/DataGridClipboard.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kAlternatives = 2000;
constexpr int kObjectives = 100;

// The window is made on first use and destroyed by main while the
// application still exists: a window outliving it crashes the exit.
BenchCalls::Window gWindow;

frmMain &window() {
    if (gWindow) return *gWindow;
    gWindow = BenchCalls::newWindow();
    ModelContext *m = modelOf(gWindow.get());
    m->mFacilitator = true;
    m->mPID = 0;
    QvTest::addObjectives(*m, kObjectives, QStringLiteral("3"));
    QvTest::addAlternatives(*m, kAlternatives);
    m->mNextAltID = kAlternatives + 1;
    WindowParts::subSetDataGridWithData(*gWindow);
    return *gWindow;
}

// The text as the data grid's copy writes it: the formula row, the
// headings, then one row per alternative; every line ends with a CR.
// Version 1 changes every datum of version 0.
const QString &clipboardText(int version = 0) {
    static QString texts[2];
    QString &text = texts[version];
    if (!text.isEmpty()) return text;
    text += QStringLiteral("\t\t\t\t");
    for (int j = 1; j <= kObjectives; ++j) text += QStringLiteral("\tDIRECT");
    text += QStringLiteral("\rAID\tMap Key\tAlternative\tTotal\tCosts");
    for (int j = 1; j <= kObjectives; ++j) text += QStringLiteral("\tObjective %1").arg(j);
    text += QLatin1Char('\r');
    for (int k = 1; k <= kAlternatives; ++k) {
        text += QStringLiteral("A%1\t\tAlternative %1\t\t").arg(k);
        for (int j = 1; j <= kObjectives; ++j)
            text += QLatin1Char('\t') + QString::number(double((k * 31 + j * 17 + version * 7) % 1000) / 1000.0);
        text += QLatin1Char('\r');
    }
    return text;
}

void BM_SplitCells(benchmark::State &state) {
    splitPasteCells(state, clipboardText());
}

// Reads, checks and writes the paste's records into the window's model;
// with `sameKeys` the model holds data of the same keys before each round,
// otherwise none.
void pasteRecords(benchmark::State &state, bool sameKeys) {
    ModelContext &m = *modelOf(&window());
    DataGridClipboard::PasteLayout layout;
    layout.udCol = m.mposUDCol;
    layout.objectives.assign(1, QString());
    for (int j = 1; j <= kObjectives; ++j) layout.objectives.push_back(QStringLiteral("N%1").arg(j + 1));
    auto paste = [&](const QString &text) {
        const DataGridClipboard::PasteText t = DataGridClipboard::readPasteText(text);
        const DataGridClipboard::PasteResult r = DataGridClipboard::buildPaste(m, t, layout);
        DataGridClipboard::applyPaste(m, r);
    };
    paste(clipboardText(1));
    int round = 0;
    for (auto _ : state) {
        if (!sameKeys) {
            state.PauseTiming();
            m.store().mcAltsData.Clear();
            m.store().mcAltsValues.Clear();
            state.ResumeTiming();
        }
        paste(clipboardText(round++ % 2));
        benchmark::DoNotOptimize(m.mcAltsData.Count());
    }
    if (m.mcAltsData.Count() != kAlternatives * kObjectives || m.mcAltsValues.Count() != kAlternatives * kObjectives)
        state.SkipWithError("the paste did not take every cell");
}

void BM_PasteRecords(benchmark::State &state) { pasteRecords(state, true); }
void BM_PasteRecordsIntoEmpty(benchmark::State &state) { pasteRecords(state, false); }

void BM_PasteData(benchmark::State &state) {
    frmMain &w = window();
    const ModelContext &m = *modelOf(&w);
    QGuiApplication::clipboard()->setText(clipboardText());
    for (auto _ : state) BenchCalls::mnuDataEditPaste_Click(w, true);
    if (m.mcAltsGlobal.Count() != kAlternatives || m.mcAltsData.Count() != kAlternatives * kObjectives)
        state.SkipWithError("the paste did not take every row");
}

} // namespace

BENCHMARK(BM_SplitCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteRecordsIntoEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteData)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); });
}
