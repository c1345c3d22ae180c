// The allocation reports against the least work that yields the same
// output, side by side in one run.
//
// BM_DependencyListings: the "Depends On" and "Mutually Exclusive" listings
// of a 600-alternative dependency grid (601 by 601 cells, captions with the
// key and the name, one code in every 150th cell, fixed seed), each copied
// from the grid, set up and laid onto pages.
// BM_DependencyPairsOnePass: one pass over the same grid's cells collecting
// the same pairs with the display names of both alternatives.
//
// BM_ScheduleA: schedule A of an increasing-budgets run with 2,000
// alternatives and 40 budget steps (2,003 by 43 cells) built from the grid
// and laid onto pages in its column bands.
// BM_ScheduleATable: the same cells, in the same column widths, laid by
// PageDocument::table.
#include "BenchMain.h"
#include "allocation/reports/ARbxDependencies.h"
#include "allocation/reports/ARbxGridTables.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int Alternatives = 600;
constexpr int Budgets = 40, ScheduleAlternatives = 2000;

FlexGrid &dependencyGrid() {
    static FlexGrid *g = [] {
        auto *grid = new FlexGrid;
        const int n = Alternatives;
        grid->setRows(n + 1);
        grid->setCols(n + 1);
        std::mt19937 rng(20261218);
        std::uniform_int_distribution<int> code(0, 2);
        static const char *const codes[] = {"D", "M", "X"};
        for (int i = 1; i <= n; ++i) {
            const QString caption = QStringLiteral("A%1\r\nAlternative %1").arg(i);
            grid->setTextMatrix(i, 0, caption);
            grid->setTextMatrix(0, i, caption);
        }
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                if (r != c && (r * n + c) % 150 == 0) grid->setTextMatrix(r, c, QString::fromLatin1(codes[code(rng)]));
        return grid;
    }();
    return *g;
}

void BM_DependencyListings(benchmark::State &state) {
    FlexGrid &g = dependencyGrid();
    for (auto _ : state) {
        ARbxDependenciesDependsOn dependsOn;
        dependsOn.Setup();
        dependsOn.m_Grid = g;
        ReportEngine::ReportPages pages = dependsOn.run();
        ARbxDependenciesMutuallyExclusive exclusive;
        exclusive.Setup();
        exclusive.m_Grid = g;
        exclusive.run(pages);
        benchmark::DoNotOptimize(pages.count());
    }
}
BENCHMARK(BM_DependencyListings)->Unit(benchmark::kMillisecond);

void BM_DependencyPairsOnePass(benchmark::State &state) {
    FlexGrid &g = dependencyGrid();
    for (auto _ : state) {
        QList<QPair<QString, QString>> depends, exclusive;
        const int n = g.Rows() - 1;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                const QString t = g.TextMatrix(r, c);
                if (t == QLatin1String("D") || t == QLatin1String("M"))
                    depends.append({Globals::fcnFirstLineInParens(g.TextMatrix(r, 0)), Globals::fcnFirstLineInParens(g.TextMatrix(0, c))});
                else if (t == QLatin1String("X"))
                    exclusive.append({Globals::fcnFirstLineInParens(g.TextMatrix(r, 0)), Globals::fcnFirstLineInParens(g.TextMatrix(0, c))});
            }
        benchmark::DoNotOptimize(depends.size() + exclusive.size());
    }
}
BENCHMARK(BM_DependencyPairsOnePass)->Unit(benchmark::kMillisecond);

FlexGrid &scheduleGrid() {
    static FlexGrid *g = [] {
        auto *grid = new FlexGrid;
        grid->setRows(ScheduleAlternatives + 3);
        grid->setCols(Budgets + 3);
        grid->setColWidth(0, 600);
        grid->setColWidth(1, 600);
        grid->setColWidth(2, 2000);
        grid->setTextMatrix(0, 2, QStringLiteral("Alternatives/Budget"));
        grid->setTextMatrix(1, 2, QStringLiteral("Benefit %"));
        grid->setTextMatrix(2, 2, QStringLiteral("Cost"));
        for (int s = 0; s < Budgets; ++s) {
            const int c = 3 + s;
            grid->setColWidth(c, 1000);
            grid->setTextMatrix(0, c, QString::number((s + 1) * 1000));
            grid->setTextMatrix(1, c, QStringLiteral("%1%").arg((s + 1) * 2.5));
            grid->setTextMatrix(2, c, QString::number((s + 1) * 990));
        }
        for (int i = 1; i <= ScheduleAlternatives; ++i) {
            const int r = i + 2;
            grid->setTextMatrix(r, 0, QStringLiteral("A%1").arg(i));
            grid->setTextMatrix(r, 1, QString::number(i));
            grid->setTextMatrix(r, 2, QStringLiteral("Alternative %1").arg(i));
            for (int s = 0; s < Budgets; ++s)
                if ((i + s) % 3 == 0) grid->setTextMatrix(r, 3 + s, QStringLiteral("FUNDED"));
        }
        return grid;
    }();
    return *g;
}

void BM_ScheduleA(benchmark::State &state) {
    FlexGrid &g = scheduleGrid();
    for (auto _ : state) {
        ArbxIncBudgetsSchedA r;
        r.Setup();
        r.grid(g);
        const ReportEngine::ReportPages pages = r.run();
        benchmark::DoNotOptimize(pages.count());
    }
}
BENCHMARK(BM_ScheduleA)->Unit(benchmark::kMillisecond);

void BM_ScheduleATable(benchmark::State &state) {
    FlexGrid &g = scheduleGrid();
    for (auto _ : state) {
        Printing::PageTable t;
        for (int c = 0; c < g.Cols(); ++c) t.columnWidths << g.ColWidth(c);
        t.font = QFont(QStringLiteral("Arial"));
        t.font.setPointSizeF(10);
        t.headingRows = 3;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
            t.addRow(cells);
        }
        Printing::PageDocument doc;
        doc.table(t);
        doc.endDoc();
        benchmark::DoNotOptimize(doc.pageCount());
    }
}
BENCHMARK(BM_ScheduleATable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
