// View-mode switches on a main window with a model of 200 nodes and 200
// participants, each beside the same net end states applied directly to tools
// resolved beforehand, only what differs between the two ends:
// - 200 switches to the model view alternating between the facilitator and a
//   participant, with one blank window and its restore;
// - 200 switches alternating between the data grid (facilitator, user-defined
//   columns, two global alternatives) and the pairwise tabs, the menu bar's
//   and the allocation menu's entries included.
// The difference is what the switch, its tables and conditions add.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include "hierarchy/TreeViews.h"

namespace {

constexpr int kSwitches = 200;

struct Setup {
    QvTest::ModelFile file;
    BenchCalls::Window owner = BenchCalls::newWindow();
    frmMain &w = *owner;
    ModelContext &m = *modelOf(&w);
    Setup() {
        widgetOf(&w)->show();
        TreeViews::mtv(m) = WindowParts::TV1(w);
        LoadTree::AddNode(*WindowParts::TV1(w), QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        for (int i = 2; i <= 200; ++i)
            LoadTree::AddNode(*WindowParts::TV1(w), QStringLiteral("N1"), QStringLiteral("N%1").arg(i), QStringLiteral("Node %1").arg(i));
        QList<QVariantList> people;
        for (int pid = 2; pid < 202; ++pid) people << QVariantList{pid, QStringLiteral("P%1").arg(pid)};
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), people);
        workOnFile(m, file);
        m.mNextPersonID = 202;
        QvTest::addAlternative(m, QStringLiteral("A1"), QStringLiteral("One"));
        QvTest::addAlternative(m, QStringLiteral("A2"), QStringLiteral("Two"));
        m.mUDColsExist = true;
    }
    void treeview(bool facilitator) {
        m.mFacilitator = facilitator;
        BenchCalls::forgetMainToolbarMode(w);
        WindowParts::SetMainToolbar(w, QStringLiteral("TREEVIEW"));
    }
    void dataOrPairwise(bool data) {
        m.mFacilitator = true;
        WindowParts::SetMainToolbar(w, data ? QStringLiteral("ALTSDATA") : QStringLiteral("PAIRWISEMODES"));
    }
};

// The model view for the facilitator and a participant in turns; the first
// switch follows a blank window, so its restore is measured too.
void BM_SwitchModelView(benchmark::State &state) {
    Setup s;
    TreeControl empty;
    TreeControl *tree = WindowParts::TV1(s.w);
    for (auto _ : state) {
        TreeViews::mtv(s.m) = &empty;
        BenchCalls::setOptionsForBlankTV(s.w);
        TreeViews::mtv(s.m) = tree;
        for (int i = 0; i < kSwitches; ++i) s.treeview(i % 2 == 0);
    }
}

void BM_SwitchDataGridPairwise(benchmark::State &state) {
    Setup s;
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) s.dataOrPairwise(i % 2 == 0);
    }
}

// An end state taken from the switch once: every tool's states and caption,
// the menu bar's captions and entries, the allocation menu's entries, the tabs.
struct Snapshot {
    struct Item {
        Tool tool;
        bool visible, enabled;
        int shortcut;
        QString name;
    };
    std::vector<Item> items;
    QStringList barKeys, barCaptions, allocationKeys, tabs;
};

Snapshot take(frmMain &m) {
    Snapshot s;
    ToolbarControl &tools = *WindowParts::tlbMain(m);
    for (const QString &key : tools.ToolKeys()) {
        const Tool t = tools.Tools(key);
        s.items.push_back({t, t.Visible(), t.Enabled(), t.Shortcut(), t.Name()});
    }
    const ToolBand bar = tools.Toolbars(QStringLiteral("Menu"));
    for (int i = 1; i <= bar.Count(); ++i) {
        s.barKeys << bar.Item(i).Key();
        s.barCaptions << bar.Item(i).Caption();
    }
    s.allocationKeys = tools.Tools(QStringLiteral("ID_ResourceAllocation")).Menu().Keys();
    const TabStrip &tabs = *WindowParts::Tab1(m);
    for (int tab = 0; tab < tabs.Tabs(); ++tab) s.tabs << tabs.TabCaption(tab);
    return s;
}

// Applies the differences between two end states, in turns, straight to the
// tools, entries and tabs resolved beforehand.
void applyDirectly(benchmark::State &state, frmMain &m, const Snapshot &a, const Snapshot &b) {
    struct Change {
        Tool tool;
        int what;   // 0 visible, 1 enabled, 2 shortcut, 3 caption
        int aValue, bValue;
        QString aName, bName;
    };
    std::vector<Change> changes;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const auto &x = a.items[i];
        const auto &y = b.items[i];
        if (x.visible != y.visible) changes.push_back({x.tool, 0, x.visible, y.visible, {}, {}});
        if (x.enabled != y.enabled) changes.push_back({x.tool, 1, x.enabled, y.enabled, {}, {}});
        if (x.shortcut != y.shortcut) changes.push_back({x.tool, 2, x.shortcut, y.shortcut, {}, {}});
        if (x.name != y.name) changes.push_back({x.tool, 3, 0, 0, x.name, y.name});
    }
    ToolbarControl &tools = *WindowParts::tlbMain(m);
    TabStrip &tabStrip = *WindowParts::Tab1(m);
    ToolBand bar = tools.Toolbars(QStringLiteral("Menu"));
    ToolBand allocation = tools.Tools(QStringLiteral("ID_ResourceAllocation")).Menu();
    // Entries one end has and the other has not, with their positions.
    struct Entry {
        ToolBand band;
        QString key;
        int position;
        bool inA;
    };
    std::vector<Entry> entries;
    auto entriesOf = [&](ToolBand band, const QStringList &ka, const QStringList &kb) {
        for (int i = 0; i < ka.size(); ++i)
            if (!kb.contains(ka[i])) entries.push_back({band, ka[i], i + 1, true});
        for (int i = 0; i < kb.size(); ++i)
            if (!ka.contains(kb[i])) entries.push_back({band, kb[i], i + 1, false});
    };
    entriesOf(bar, a.barKeys, b.barKeys);
    entriesOf(allocation, a.allocationKeys, b.allocationKeys);
    std::vector<std::pair<ToolEntry, std::pair<QString, QString>>> captions;
    for (int i = 0; i < a.barKeys.size(); ++i) {
        const int j = b.barKeys.indexOf(a.barKeys[i]);
        if (j >= 0 && a.barCaptions[i] != b.barCaptions[j])
            captions.push_back({bar.Tools(a.barKeys[i]), {a.barCaptions[i], b.barCaptions[j]}});
    }
    for (auto _ : state) {
        for (int i = 0; i < kSwitches; ++i) {
            const bool toA = i % 2 == 0;
            tools.BeginUpdate();
            for (Change &c : changes) {
                const int v = toA ? c.aValue : c.bValue;
                if (c.what == 0) c.tool.setVisible(v);
                else if (c.what == 1) c.tool.setEnabled(v);
                else if (c.what == 2) c.tool.setShortcut(v);
                else c.tool.setName(toA ? c.aName : c.bName);
            }
            for (Entry &e : entries) {
                if (e.inA == toA) {
                    if (!e.band.Exists(e.key)) e.band.Add(e.key, e.position);
                } else if (e.band.Exists(e.key)) {
                    e.band.Remove(e.key);
                }
            }
            for (auto &[entry, texts] : captions) entry.setCaption(toA ? texts.first : texts.second);
            const QStringList &tabs = toA ? a.tabs : b.tabs;
            for (int tab = 0; tab < tabs.size(); ++tab)
                if (tabStrip.TabCaption(tab) != tabs[tab]) tabStrip.setTabCaption(tab, tabs[tab]);
            tools.EndUpdate();
            QCoreApplication::processEvents();
        }
    }
}

// The end states of a switch, taken after set(true) and after set(false),
// applied directly in turns.
void applyEndStates(benchmark::State &state, void (Setup::*set)(bool)) {
    Setup s;
    (s.*set)(true);
    const Snapshot a = take(s.w);
    (s.*set)(false);
    const Snapshot b = take(s.w);
    applyDirectly(state, s.w, a, b);
}

// The facilitator's and a participant's model view.
void BM_DirectEndStates(benchmark::State &state) { applyEndStates(state, &Setup::treeview); }

// The data grid's and the pairwise view.
void BM_DirectDataGridPairwise(benchmark::State &state) { applyEndStates(state, &Setup::dataOrPairwise); }

} // namespace

BENCHMARK(BM_SwitchModelView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectEndStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchDataGridPairwise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectDataGridPairwise)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
