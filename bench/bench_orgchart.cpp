// The organisation chart of a model with 1,008 objectives (a goal, 8
// objectives, 125 covering objectives below each) and 10 alternatives under
// every covering objective, 10,000 leaves: filling the chart and laying it
// out as a tidy tree, beside creating the same graphics items at the same
// positions, computed beforehand, in a scene of the same kind.
#include "BenchMain.h"
#include "platform/orgchart/OrgChart.h"
#include "platform/orgchart/OrgChartItems.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Row {
    qint32 number, parent;
    QString text;
};

const std::vector<Row> &rows() {
    static const std::vector<Row> r = [] {
        std::vector<Row> out;
        out.push_back({1, 0, QStringLiteral("Goal")});
        qint32 next = 2;
        std::vector<qint32> covering;
        for (int a = 0; a < 8; ++a) {
            const qint32 top = next++;
            out.push_back({top, 1, QStringLiteral("Objective %1").arg(a + 1)});
            for (int b = 0; b < 125; ++b) {
                const qint32 c = next++;
                out.push_back({c, top, QStringLiteral("Sub-objective %1.%2").arg(a + 1).arg(b + 1)});
                covering.push_back(c);
            }
        }
        for (qint32 c : covering)
            for (int j = 0; j < 10; ++j) out.push_back({next++, c, QStringLiteral("Alternative %1").arg(j + 1)});
        return out;
    }();
    return r;
}

void fill(OrgChart &c) {
    c.setRedraw(false);
    for (const Row &r : rows()) c.AddNode(r.number, r.parent, r.text, 0, 1);
    c.setRedraw(true);   // one layout, the items made
}

void BM_ChartFillAndLayout(benchmark::State &state) {
    OrgChart chart;
    for (auto _ : state) {
        fill(chart);
        state.PauseTiming();
        chart.Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(rows().size());
}

void BM_ItemsAtFixedPositions(benchmark::State &state) {
    // The positions and sizes of the chart's own layout, taken once.
    OrgChart chart;
    fill(chart);
    struct Place {
        qint32 number;
        QPointF pos;
        QSizeF size;
    };
    std::vector<Place> places;
    places.reserve(rows().size());
    for (const Row &r : rows()) {
        const QRectF box = chart.NodeRect(r.number);
        places.push_back({r.number, box.topLeft(), box.size()});
    }
    // A view on the scene, as the chart is one.
    QGraphicsView view;
    QGraphicsScene *scene = new QGraphicsScene(&view);
    view.setScene(scene);
    std::vector<QGraphicsItem *> made;
    made.reserve(places.size() + 1);
    for (auto _ : state) {
        auto *links = new orgchart::LinksItem(&chart);
        scene->addItem(links);
        made.push_back(links);
        QRectF area;
        for (const Place &p : places) {
            auto *item = new orgchart::NodeItem(&chart, p.number, p.size);
            scene->addItem(item);
            item->setPos(p.pos);
            area |= QRectF(p.pos, p.size);
            made.push_back(item);
        }
        links->setArea(area);
        scene->setSceneRect(area);
        state.PauseTiming();
        // Removed one by one, as the chart's own clear does.
        for (QGraphicsItem *i : made) delete i;
        made.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(places.size());
}

} // namespace

BENCHMARK(BM_ChartFillAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemsAtFixedPositions)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
