// One placing of the map marks over a data grid of 2,000 alternatives and
// 500 mapped columns (frmMain::subPlaceMapIndicators), against moving and
// showing or hiding the same 500 widgets directly with setGeometry and
// setVisible, in turns, in the same run. The grid is scrolled between
// rounds, so that marks come into and go out of view as a user scrolls.
// The counters: ours_us, direct_us (fastest round) and ratio.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "ModelFixture.h"

#include "external/MapIndicators.h"
#include "external/MappingState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kAlternatives = 2000;
constexpr int kColumns = 500;

BenchCalls::Window gWindow;

frmMain &window() {
    if (gWindow) return *gWindow;
    frmMain &m = newBenchWindow(gWindow);
    ModelContext &model = *modelOf(&m);
    QvTest::addObjectives(model, kColumns, QStringLiteral("1"));
    QvTest::addAlternatives(model, kAlternatives);
    WindowParts::subSetDataGridWithData(m);
    BenchCalls::subUpdateGridColsDefs(m);
    for (clsGridColumn &c : model.store().mcGridColsDefs)
        if (c.ColumnKey.startsWith(QLatin1Char('N'))) c.ColumnConnection = QStringLiteral("/data/source.db");
    model.mMappingExists = true;
    widgetOf(&m)->resize(1400, 900);
    widgetOf(&m)->show();
    Mapping::MapIndicatorRemove(m);
    return m;
}

void BM_PlaceMapIndicators(benchmark::State &state) {
    frmMain &m = window();
    FlexGrid &g = *WindowParts::flxData(m);
    MapIndicators &marks = *MappingState::of(m).indicators;
    const int first = modelOf(&m)->mposUDCol + 1;
    double ours = 1e300, direct = 1e300;
    int round = 0;
    auto capture = [&](std::vector<QRect> &where, std::vector<bool> &shown) {
        where.resize(size_t(marks.count()));
        shown.resize(size_t(marks.count()));
        for (int i = 0; i < marks.count(); ++i) {
            where[size_t(i)] = marks.mark(i)->geometry();
            shown[size_t(i)] = marks.mark(i)->isVisibleTo(g.viewport());
        }
    };
    auto apply = [&](const std::vector<QRect> &where, const std::vector<bool> &shown) {
        for (int i = 0; i < marks.count(); ++i) {
            marks.mark(i)->setGeometry(where[size_t(i)]);
            marks.mark(i)->setVisible(shown[size_t(i)]);
        }
    };
    std::vector<QRect> before, after;
    std::vector<bool> shownBefore, shownAfter;
    for (auto _ : state) {
        g.setLeftCol(first + (round * 37) % (kColumns - 20));
        ++round;
        capture(before, shownBefore);
        QElapsedTimer t;
        t.start();
        BenchCalls::subPlaceMapIndicators(m);
        ours = std::min(ours, t.nsecsElapsed() / 1e3);
        // The same change made directly: from the same start to the same end.
        capture(after, shownAfter);
        apply(before, shownBefore);
        t.restart();
        apply(after, shownAfter);
        direct = std::min(direct, t.nsecsElapsed() / 1e3);
    }
    state.counters["ours_us"] = ours;
    state.counters["direct_us"] = direct;
    state.counters["ratio"] = ours / direct;
}

} // namespace

BENCHMARK(BM_PlaceMapIndicators)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] {
        gWindow.reset();
    });
}
