// The main allocation report against a plain table of the same rows and
// columns, in the same run.
//
// The allocation (fixed seed): 5,000 alternatives with benefits and costs,
// a budget of a third of all costs, solved once before timing, in an
// allocation window loaded offscreen.
//
// BM_MainReport5000: the report made as the window's commands make it: its
// setup (the grid and figures read) and its run laid onto pages with their
// placed items. BM_PageTable5000: PageDocument::table with the same 5,000
// rows of the same eight columns (widths as the report's) and a heading row
// repeated on every page.
#include "BenchMain.h"
#include "RandomAlternatives.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/ARbxMain.h"
#include "allocation/windows/frmBX.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"

#include <QApplication>
#include <memory>
#include <QCheckBox>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int N = 5000;

// The large-allocation message of the opening is answered at once.
struct AnswerOK : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { return Prompt::Reply{}; }
};

struct Opened {
    QVresourceAllocation e;
    frmBX *w = nullptr;
    Opened() {
        Prompt::setResponder(std::make_shared<AnswerOK>());
        e.mWasFeasible = true;
        auto window = std::make_unique<frmBX>(e);
        w = window.get();
        e.mFrmBX = std::move(window);
        std::mt19937 rng(20261218);
        setRandomAlternatives(e, N, rng, 0.0001, 0.001);
        w->showWindow(false);
        w->tmrBudgetChange->stop();
        w->ckAutoSolve->setChecked(false);
        w->ckFeasibilitySwitch->setChecked(false);
        w->mnuFileSolve_Click();
    }
};

// Owned by main, so the window goes before the application object does.
std::unique_ptr<Opened> gOpened;

Opened &opened() { return BenchMain::madeOnce(gOpened); }

void BM_MainReport5000(benchmark::State &state) {
    Opened &o = opened();
    qint64 pages = 0;
    for (auto _ : state) {
        ARbxMain r;
        r.mParentBXfrm = o.w;
        r.mParentBX = &o.e;
        r.Setup();
        const ReportEngine::ReportPages out = r.run();
        pages = out.count();
        benchmark::DoNotOptimize(out.pages.last().items.size());
    }
    state.counters["pages"] = double(pages);
}

void BM_PageTable5000(benchmark::State &state) {
    Opened &o = opened();
    FlexGrid &g = o.w->flxBX();
    Printing::PageTable t;
    t.columnWidths = {700, 3500, 700, 1000, 1200, 640, 640, 640};
    t.font = QFont(QStringLiteral("Arial"), 10);
    t.headingRows = 1;
    t.wordWrap = false;
    t.addRow({"AID", "Alternative Name", "Funded", "Benefit", "Cost", "Partial", "Must", "Must Not"});
    for (int r = 1; r <= N; ++r)
        t.addRow({g.TextMatrix(r, 0), g.TextMatrix(r, 2), g.TextMatrix(r, 3), g.TextMatrix(r, 4), g.TextMatrix(r, 5), QString(), QString(),
                  QString()});
    qint64 pages = 0;
    for (auto _ : state) {
        Printing::PageDocument doc;
        doc.startDoc();
        doc.table(t);
        doc.endDoc();
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}

} // namespace

BENCHMARK(BM_MainReport5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTable5000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] {
        gOpened.reset();
    });
}
