// 200 view-mode switches to the model view, alternating between the
// facilitator and a participant, on a main window with a model of 200 nodes
// and 200 participants; beside it the same net end states applied directly to
// tools resolved beforehand, only the properties that differ between the two
// users. The difference is what the switch, its tables and conditions add.
#include "ModelFixture.h"
#include "mainwindow/frmMain.h"
#include "model/LoadTree.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSwitches = 200;

struct Setup {
    QvTest::ModelFile file;
    std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
    frmMain &m = *owner;
    Setup() {
        m.show();
        m.mtv = m.TV1;
        LoadTree::AddNode(*m.TV1, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        for (int i = 2; i <= 200; ++i)
            LoadTree::AddNode(*m.TV1, QStringLiteral("N1"), QStringLiteral("N%1").arg(i), QStringLiteral("Node %1").arg(i));
        QList<QVariantList> people;
        for (int pid = 2; pid < 202; ++pid) people << QVariantList{pid, QStringLiteral("P%1").arg(pid)};
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), people);
        m.mAdoCn = file.connection();
        m.mNextPersonID = 202;
        m.mAppFilename = file.path();
        m.mDbSource = 1;
        m.mcAltsActive.Add(QStringLiteral("A1"));
        m.mcAltsActive.Add(QStringLiteral("A2"));
    }
    void switchTo(bool facilitator) {
        m.mFacilitator = facilitator;
        m.mMainToolbarSetTo.clear();
        m.SetMainToolbar(QStringLiteral("TREEVIEW"));
    }
};

void BM_SwitchModelView(benchmark::State &state) {
    Setup s;
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) s.switchTo(i % 2 == 0);
    }
}

// The end states of both users, taken from the switch once, then applied
// straight to the tools: only what differs, and the tabs.
struct Snapshot {
    struct Item {
        Tool tool;
        bool visible, enabled;
        int shortcut;
    };
    std::vector<Item> items;
    QStringList tabs;
};

Snapshot take(frmMain &m) {
    Snapshot s;
    for (const QString &key : m.tlbMain->ToolKeys()) {
        const Tool t = m.tlbMain->Tools(key);
        s.items.push_back({t, t.Visible(), t.Enabled(), t.Shortcut()});
    }
    for (int tab = 0; tab < m.Tab1->Tabs(); ++tab) s.tabs << m.Tab1->TabCaption(tab);
    return s;
}

void BM_DirectEndStates(benchmark::State &state) {
    Setup s;
    s.switchTo(true);
    const Snapshot fac = take(s.m);
    s.switchTo(false);
    const Snapshot part = take(s.m);
    struct Change {
        Tool tool;
        int what;   // 0 visible, 1 enabled, 2 shortcut
        int facValue, partValue;
    };
    std::vector<Change> changes;
    for (size_t i = 0; i < fac.items.size(); ++i) {
        const auto &f = fac.items[i];
        const auto &p = part.items[i];
        if (f.visible != p.visible) changes.push_back({f.tool, 0, f.visible, p.visible});
        if (f.enabled != p.enabled) changes.push_back({f.tool, 1, f.enabled, p.enabled});
        if (f.shortcut != p.shortcut) changes.push_back({f.tool, 2, f.shortcut, p.shortcut});
    }
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) {
            const bool facilitator = i % 2 == 0;
            s.m.tlbMain->BeginUpdate();
            for (Change &c : changes) {
                const int v = facilitator ? c.facValue : c.partValue;
                if (c.what == 0) c.tool.setVisible(v);
                else if (c.what == 1) c.tool.setEnabled(v);
                else c.tool.setShortcut(v);
            }
            const QStringList &tabs = facilitator ? fac.tabs : part.tabs;
            for (int tab = 0; tab < tabs.size(); ++tab)
                if (s.m.Tab1->TabCaption(tab) != tabs[tab]) s.m.Tab1->setTabCaption(tab, tabs[tab]);
            s.m.tlbMain->EndUpdate();
            QCoreApplication::processEvents();
        }
    }
}

} // namespace

BENCHMARK(BM_SwitchModelView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectEndStates)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
