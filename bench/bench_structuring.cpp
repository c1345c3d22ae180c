// The structuring panes, each against the same widgets made directly, in the
// same run.
//
// BM_DrawClusterView: the cluster view of 2,000 nodes in 100 groups, four
// levels deep (each group: 3 members with 2 children of 1 grandchild each,
// and 4 leaves: 20 boxes a group), drawn by the pane at stored group
// positions. BM_PlaceLabelsDirectly: the same 2,000 labels created and
// placed with the captions and geometry the drawing computed, taken once.
//
// BM_FillAllProsCons: the grid of all pros and cons filled from 10,000
// items of 100 alternatives. BM_FillGridDirectly: the same texts and
// colours written into the same grid in the same order.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "structuring/StructuringPanes.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

BenchCalls::Window gWindow;

frmMain &window() {
    if (!gWindow) {
        gWindow = BenchCalls::newWindow();
        ModelContext &m = *modelOf(gWindow.get());
        m.mFacilitator = true;
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        int next = 2;
        auto add = [&](int parent, const QString &name) {
            const QString key = QStringLiteral("N%1").arg(next++);
            QvTest::addNode(m, QStringLiteral("N%1").arg(parent), key, name);
            return next - 1;
        };
        for (int g = 0; g < 100; ++g) {
            const int group = add(1, QStringLiteral("Group %1").arg(g + 1));
            m.store().mcNodeDefs.Item(QStringLiteral("N%1").arg(group)).Left = 200 + (g % 10) * 4000;
            m.store().mcNodeDefs.Item(QStringLiteral("N%1").arg(group)).Top = 200 + (g / 10) * 6000;
            for (int a = 0; a < 3; ++a) {
                const int member = add(group, QStringLiteral("Member %1.%2").arg(g + 1).arg(a + 1));
                for (int b = 0; b < 2; ++b) {
                    const int child = add(member, QStringLiteral("Child %1.%2.%3").arg(g + 1).arg(a + 1).arg(b + 1));
                    add(child, QStringLiteral("Grandchild %1.%2.%3").arg(g + 1).arg(a + 1).arg(b + 1));
                }
            }
            for (int l = 0; l < 4; ++l) add(group, QStringLiteral("Leaf %1.%2").arg(g + 1).arg(l + 1));
        }
        m.mClusterviewLoaded = true;
        widgetOf(gWindow.get())->resize(1400, 900);
        widgetOf(gWindow.get())->show();
    }
    return *gWindow;
}

void BM_DrawClusterView(benchmark::State &state) {
    frmMain &m = window();
    StructuringPanes &panes = *StructuringPanes::of(*modelOf(&m));
    for (auto _ : state) {
        strBas::subDrawClusterView(panes, false);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["boxes"] = double(StructuringPanes::of(*modelOf(&m))->ObjItem.size() - 2);
    QCoreApplication::processEvents();
}

void BM_PlaceLabelsDirectly(benchmark::State &state) {
    frmMain &m = window();
    strBas::subDrawClusterView(*StructuringPanes::of(*modelOf(&m)), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    struct Place {
        QString caption;
        QRect geometry;
        QFont font;
    };
    std::vector<Place> places;
    const std::vector<QPointer<QWidget>> &items = StructuringPanes::of(*modelOf(&m))->ObjItem;
    for (size_t i = 2; i < items.size(); ++i)
        if (auto *b = qobject_cast<QLabel *>(items[i].data())) places.push_back({b->text(), b->geometry(), b->font()});
    std::vector<QLabel *> made;
    made.reserve(places.size());
    QWidget *pane = StructuringPanes::of(*modelOf(&m))->pictures.ObjPic1;
    for (auto _ : state) {
        pane->hide();
        for (const Place &p : places) {
            auto *l = new QLabel(pane);
            l->setTextFormat(Qt::PlainText);
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAutoFillBackground(true);
            l->setFont(p.font);
            l->setText(p.caption);
            l->setToolTip(p.caption);
            l->setGeometry(p.geometry);
            l->show();
            made.push_back(l);
        }
        pane->show();
        state.PauseTiming();
        for (QLabel *l : made) delete l;
        made.clear();
        state.ResumeTiming();
    }
    state.counters["boxes"] = double(places.size());
}

void proConsModel(ModelContext &m) {
    if (m.mcProCons.Count() > 0) return;
    for (int a = 1; a <= 100; ++a) QvTest::addAlternative(m, QStringLiteral("A%1").arg(a), QStringLiteral("Alternative %1").arg(a));
    m.store().mcProCons.reserve(10000);
    for (int i = 1; i <= 10000; ++i) {
        cPC pc;
        pc.PCid = i;
        pc.PC4A = qint16(1 + i % 100);
        pc.PCtype = i % 3 == 0 ? QStringLiteral("CON") : QStringLiteral("PRO");
        pc.desc = QStringLiteral("Argument number %1").arg(i);
        pc.InHierarchy = i % 7 == 0;
        m.store().mcProCons.Add(pc, QString::number(i));
    }
}

void BM_FillAllProsCons(benchmark::State &state) {
    frmMain &m = window();
    proConsModel(*modelOf(&m));
    StructuringPanes &panes = *StructuringPanes::of(*modelOf(&m));
    for (auto _ : state) strBas::subFillAllProsCons(panes);
    state.counters["rows"] = double(WindowParts::PCs(m)->Rows() - 1);
}

void BM_FillGridDirectly(benchmark::State &state) {
    frmMain &m = window();
    proConsModel(*modelOf(&m));
    strBas::subFillAllProsCons(*StructuringPanes::of(*modelOf(&m)));
    FlexGrid *g = WindowParts::PCs(m);
    struct Row {
        QString pos, number, desc, from;
        QColor back, fore;
    };
    std::vector<Row> rows;
    for (int r = 1; r < g->Rows(); ++r)
        rows.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3),
                        g->Cell(flexcpBackColor, r, 2).value<QColor>(), g->Cell(flexcpForeColor, r, 2).value<QColor>()});
    for (auto _ : state) {
        g->setRedraw(false);
        g->Clear();
        g->setCols(4);
        g->setRows(int(rows.size()) + 1);
        g->setFixedRows(1);
        g->setFixedCols(2);
        g->setTextMatrix(0, 2, QStringLiteral("Pros/Cons from all Alternatives"));
        g->setTextMatrix(0, 3, QStringLiteral("From Alternative"));
        for (int r = 1; r <= int(rows.size()); ++r) {
            const Row &x = rows[size_t(r - 1)];
            g->setTextMatrix(r, 0, x.pos);
            g->setTextMatrix(r, 1, x.number);
            g->setTextMatrix(r, 2, x.desc);
            g->setTextMatrix(r, 3, x.from);
            g->setCell(flexcpBackColor, r, 2, x.back);
            g->setCell(flexcpForeColor, r, 2, x.fore);
        }
        g->setRedraw(true);
    }
    state.counters["rows"] = double(rows.size());
}

} // namespace

BENCHMARK(BM_DrawClusterView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceLabelsDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAllProsCons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGridDirectly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] {
        gWindow.reset();
    });
}
