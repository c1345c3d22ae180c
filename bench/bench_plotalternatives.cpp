// The priorities chart of the alternatives plot for 10,000 alternatives under
// 5 objectives (values, colours, labels, visible range, titles): the window
// loaded from the data grid, shown and painted as the user first sees it,
// and the same from the model view (its totals the synthesis from the goal);
// the chart drawn again in the open window; and, beside them, filling the same
// Qt Charts series and axes directly with the same values, colours and labels.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "mainwindow/hosts/PlotAlternativesHostOver.h"
#include "shell/WindowParts.h"
#include "platform/tabs/TabStrip.h"

#include <QApplication>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <benchmark/benchmark.h>

namespace {

constexpr int kAlternatives = 10000;
constexpr int kObjectives = 5;

BenchCalls::Window gWindow;

// The strip on the data grid's page or the model view's, as when the plot is
// asked from there, without running the switch (the grid stays as filled).
void showTab(frmMain &m, int tab) {
    TabStrip *strip = WindowParts::Tab1(m);
    const QSignalBlocker quiet(strip);
    strip->setCurrTab(tab);
}

frmMain &window() {
    const bool made = bool(gWindow);
    frmMain &m = DataGridWindow::make(gWindow, kAlternatives, kObjectives);
    if (!made) BenchCalls::setPlotWhat(m, 1);
    showTab(m, 8);
    return m;
}

// Opening the plot: loaded, shown and painted on screen.
void BM_OpenPlotShownAndPainted(benchmark::State &state) {
    frmMain &m = window();
    for (auto _ : state) {
        frmPlotAlternatives w(*modelOf(&m), plotAlternativesHostOver(m));
        w.Form_Load();   // takes the model's totals and draws once
        w.show();
        (void)w.grab();  // lays the chart out and paints it
        benchmark::DoNotOptimize(w.chart());
    }
}

// Opening the plot from the model view, where its totals are the synthesis
// from the goal.
void BM_OpenPlotFromTheModelView(benchmark::State &state) {
    frmMain &m = window();
    showTab(m, 0);
    for (auto _ : state) {
        frmPlotAlternatives w(*modelOf(&m), plotAlternativesHostOver(m));
        w.Form_Load();
        w.show();
        (void)w.grab();
        benchmark::DoNotOptimize(w.chart());
    }
    showTab(m, 8);
}

// The chart drawn again in the open window and painted.
void BM_PlotPriorities(benchmark::State &state) {
    frmMain &m = window();
    frmPlotAlternatives w(*modelOf(&m), plotAlternativesHostOver(m));
    w.Form_Load();
    w.show();
    (void)w.grab();
    for (auto _ : state) {
        w.subPlotPriorities(1);
        (void)w.grab();
    }
}

// The same series and axes filled directly: the values, the colours in one
// change, the labels of the ten points in view, the ranges and the titles.
void BM_FillSeriesDirectly(benchmark::State &state) {
    frmMain &m = window();
    frmPlotAlternatives probe(*modelOf(&m), plotAlternativesHostOver(m));
    probe.Form_Load();
    const QList<QPointF> points = probe.series()->points();
    const QStringList labels = probe.pointLabels();
    QChart *chart = new QChart;
    QChartView view(chart);
    for (auto _ : state) {
        chart->removeAllSeries();
        for (QAbstractAxis *a : chart->axes()) {
            chart->removeAxis(a);
            delete a;
        }
        auto *s = new QLineSeries;
        s->setPointsVisible(true);
        chart->addSeries(s);
        auto *y = new QValueAxis;
        chart->addAxis(y, Qt::AlignLeft);
        s->attachAxis(y);
        s->replace(points);
        QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> colours;
        for (int p = 0; p < points.size(); ++p)
            colours[p][QXYSeries::PointConfiguration::Color] = frmPlotAlternatives::paletteColor(p);
        s->setPointsConfiguration(colours);
        auto *x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setStartValue(0);
        for (int i = 0; i < 10 && i < labels.size(); ++i) x->append(labels[i] + QString(i, QChar(0x200B)), i + 1);
        chart->addAxis(x, Qt::AlignBottom);
        s->attachAxis(x);
        y->setRange(0, 1);
        y->setTitleText(QStringLiteral("Priorities"));
        x->setTitleText(QStringLiteral("Alternatives"));
        chart->setTitle(QStringLiteral("Total"));
        x->setRange(0.5, 10.5);
    }
}

} // namespace

BENCHMARK(BM_OpenPlotShownAndPainted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenPlotFromTheModelView)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlotPriorities)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillSeriesDirectly)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); });
}
