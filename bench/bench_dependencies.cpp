// The dependencies editor opened offscreen against the same cells written
// into a grid directly, in the same run.
//
// The allocation (fixed seed): 300 alternatives with names, and one
// dependency code in every 30th cell of the 300 by 300 matrix.
//
// BM_OpenDependenciesEditor: the editor made over a loaded allocation window
// and loaded as the Go To command loads it: the 301 by 301 grid, the headers
// by the label mode, the codes, the row heights, the dark diagonal and the
// cell alignment.
// BM_MatrixWrittenIntoGrid: the same headers, codes, diagonal colour and
// alignment written into a grid of the same shape.
#include "BenchMain.h"
#include "StopAtPrompts.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmDepend.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int N = 300;

// The 300-alternative message of the opening is answered at once.
struct AnswerOK : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { return Prompt::Reply{}; }
};

void makeAllocation(QVresourceAllocation &e) {
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int> code(0, 2);
    QList<QVresourceAllocation::AlternativeRow> rows;
    for (int i = 1; i <= N; ++i)
        rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i), QStringLiteral("Alternative %1").arg(i), "0.01", "100"};
    e.setAlternatives(rows);
    e.DependenciesReset();
    static const char *const codes[] = {"D", "M", "X"};
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            if (i != j && (i * N + j) % 30 == 0) e.Dependencies.set(i, j, QString::fromLatin1(codes[code(rng)]));
}

void BM_OpenDependenciesEditor(benchmark::State &state) {
    Prompt::setResponder(std::make_shared<AnswerOK>());
    QVresourceAllocation e;
    e.mWasFeasible = true;
    auto window = std::make_unique<frmBX>(e);
    frmBX *w = window.get();
    e.mFrmBX = std::move(window);
    makeAllocation(e);
    w->showWindow(false);
    w->tmrBudgetChange->stop();
    for (auto _ : state) {
        frmDepend d(w);
        d.Form_Load();
        benchmark::DoNotOptimize(d.flxDepend->TextMatrix(N, N - 1));
    }
    BenchPrompts::restore();
}

void BM_MatrixWrittenIntoGrid(benchmark::State &state) {
    QVresourceAllocation e;
    makeAllocation(e);
    for (auto _ : state) {
        FlexGrid g;
        g.setRedraw(false);
        g.setRows(N + 1);
        g.setCols(N + 1);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setCell(flexcpFontBold, 0, 0, 0, N, true);
        g.setCell(flexcpFontBold, 0, 0, N, 0, true);
        for (int i = 1; i <= N; ++i) {
            const QString name = e.AltName[size_t(i)].trimmed();
            g.setTextMatrix(i, 0, name);
            g.setTextMatrix(0, i, name);
        }
        e.Dependencies.forEachCell([&](int i, int j, const QString &code) { g.setTextMatrix(i, j, code); });
        for (int i = 1; i <= N; ++i) g.setCell(flexcpBackColor, i, i, QColor(2, 0, 0));
        g.setCell(flexcpAlignment, 1, 1, N, N, int(flexAlignCenterCenter));
        g.setCell(flexcpAlignment, 0, 1, 0, N, int(flexAlignCenterTop));
        g.setRedraw(true);
        benchmark::DoNotOptimize(g.TextMatrix(N, N - 1));
    }
}

} // namespace

BENCHMARK(BM_OpenDependenciesEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixWrittenIntoGrid)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
