// Restructuring: the roll-up figures with peers under the goal of a hierarchy
// of 500 nodes over 6 levels with 200 active alternatives, beside the same
// W x B products done by Eigen in single precision; and the conversion to an
// incomplete hierarchy of 200 alternatives under 300 leaves with three
// participants, beside inserting the same rows with prepared statements in
// one transaction; and a smaller one converted back to a complete hierarchy;
// and each conversion with the save after it, the time until the file holds it.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "StopAtPrompts.h"
#include "ModelFixture.h"
#include "common/ProcessState.h"
#include "engine/EngineState.h"
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <Eigen/Core>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace {

constexpr int kNodes = 500;
constexpr int kLevels = 6;
constexpr int kAlternatives = 200;

double weight(int a, int b) { return double((a * 37 + b * 11) % 97 + 1) / 100.0; }

BenchCalls::Window gRollUp;

// Breadth first: each node of levels 1 to 5 takes children until 500 nodes.
ModelContext &rollUpWindow() {
    if (gRollUp) return *modelOf(gRollUp.get());
    ModelContext &m = *modelOf(&newBenchWindow(gRollUp));
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    std::vector<std::pair<QString, int>> queue{{QStringLiteral("N1"), 1}};
    int made = 1;
    for (size_t q = 0; q < queue.size() && made < kNodes; ++q) {
        const auto [parent, level] = queue[q];
        if (level >= kLevels) continue;
        for (int c = 0; c < 4 && made < kNodes; ++c) {
            const QString nid = QStringLiteral("N%1").arg(++made);
            QvTest::addNode(m, parent, nid, nid, weight(made, c));
            queue.push_back({nid, level + 1});
        }
    }
    for (int k = 1; k <= kAlternatives; ++k) QvTest::addAlternative(m, QStringLiteral("A%1").arg(k), QStringLiteral("Alt %1").arg(k));
    for (const auto &[nid, level] : queue) {
        Q_UNUSED(level);
        if (TreeViews::mtv(m)->Nodes(nid).Children() > 0) continue;
        for (int k = 1; k <= kAlternatives; ++k) {
            AltPrty p;
            p.AID = QStringLiteral("A%1").arg(k);
            p.WRT = nid;
            p.Lpriority = weight(k, nid.mid(1).toInt());
            m.store().mcAltsPrty.Add(p, p.AID + nid);
        }
    }
    return m;
}

void BM_RollUpInfo(benchmark::State &state) {
    ModelContext &m = rollUpWindow();
    const TreeNode node = TreeViews::mtv(m)->Nodes(QStringLiteral("N2"));
    for (auto _ : state) {
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> results;
        Restructure::getRollUpInfo(m, node, 2, nodes, alts, results, Engine::shownComparison(m));
        benchmark::DoNotOptimize(results.Count());
    }
}

// The same hierarchy matrix and roll-up block, multiplied by Eigen as often.
void BM_EigenRollUpProducts(benchmark::State &state) {
    ModelContext &m = rollUpWindow();
    KeyedCollection<TreeNode> all, leaves;
    int levels = 0;
    Nodes::TraverseByLevel(m, TreeViews::mtv(m)->Nodes(QStringLiteral("N1")), levels, &all, &leaves);
    const int N = all.Count(), A = kAlternatives, R = TreeViews::mtv(m)->Nodes(QStringLiteral("N1")).Children();
    QHash<QString, int> pos;
    for (int i = 1; i <= N; ++i) pos.insert(all.Item(i).Key(), i - 1);
    Eigen::MatrixXf W = Eigen::MatrixXf::Zero(N + A, N + A);
    for (int i = 1; i <= N; ++i)
        for (const TreeNode &c : all.Item(i).ChildNodes()) W(pos.value(c.Key()), i - 1) = float(m.mcNodeinfo.Item(c.Key()).Lpriority);
    for (const TreeNode &l : leaves)
        for (int k = 1; k <= A; ++k) W(N + k - 1, pos.value(l.Key())) = float(m.mcAltsPrty.Item(QStringLiteral("A%1").arg(k) + l.Key()).Lpriority);
    for (int k = 0; k < A; ++k) W(N + k, N + k) = 1;
    Eigen::MatrixXf B0(N + A, R);
    int r = 0;
    for (const TreeNode &c : TreeViews::mtv(m)->Nodes(QStringLiteral("N1")).ChildNodes()) B0.col(r++) = W.col(pos.value(c.Key()));
    for (auto _ : state) {
        Eigen::MatrixXf B = B0;
        for (int t = 0; t < levels - 1; ++t) B = W * B;
        benchmark::DoNotOptimize(B.data());
    }
}

// ---- conversion to an incomplete hierarchy --------------------------------------------------

constexpr int kLeaves = 300;
constexpr int kConvAlternatives = 200;
const int kParticipants[] = {2, 3, 4};

// A complete hierarchy: goal, 15 objectives of 20 covering objectives each
// (of leaves / 15 each).
QString gModel;
std::unique_ptr<QTemporaryDir> gDir;

void makeCompleteModel(const QString &path, int leaves, int alternatives) {
    QvTest::ModelFile f(path);
    f.exec("UPDATE Properties SET NextNodeID = ?, NextAltID = ?, NextPersonID = 5", {leaves + 17, alternatives + 1});
    f.exec("UPDATE MProperties SET PValue = ? WHERE PropertyName = 'NextNodeID'", {QString::number(leaves + 17)});
    f.exec("UPDATE MProperties SET PValue = ? WHERE PropertyName = 'NextAltID'", {QString::number(alternatives + 1)});
    f.exec("UPDATE MProperties SET PValue = '5' WHERE PropertyName = 'NextPersonID'");
    QList<QVariantList> defs, info, people, global, active, prty;
    int order = 1;
    for (int o = 0; o < 15; ++o) {
        const QString nid = QStringLiteral("N%1").arg(o + 2);
        defs << QVariantList{++order, nid, nid, "N1"};
        for (int c = 0; c < leaves / 15; ++c) {
            const QString leaf = QStringLiteral("N%1").arg(17 + o * (leaves / 15) + c);
            defs << QVariantList{++order, leaf, leaf, nid};
        }
    }
    for (const QVariantList &d : defs)
        for (int pid : {0, 2, 3, 4}) info << QVariantList{pid, d[1], weight(pid, d[0].toInt())};
    for (int pid : kParticipants) people << QVariantList{pid, QStringLiteral("P%1").arg(pid)};
    for (int k = 1; k <= alternatives; ++k) {
        const QString aid = QStringLiteral("A%1").arg(k);
        global << QVariantList{k, aid, QStringLiteral("Alternative %1").arg(k)};
        active << QVariantList{aid};
        for (int l = 0; l < leaves; ++l)
            for (int pid : {0, 2, 3, 4}) prty << QVariantList{pid, aid, QStringLiteral("N%1").arg(17 + l), weight(k, l + pid)};
    }
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (?, ?, ?, ?)", defs);
    f.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)", info);
    f.execRows("INSERT INTO People (PID, PersonName) VALUES (?, ?)", people);
    f.execRows("INSERT INTO AltsGlobal (SOrder, AID, AltName) VALUES (?, ?, ?)", global);
    f.execRows("INSERT INTO AltsActive (AID) VALUES (?)", active);
    f.execRows("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (?, ?, ?, ?)", prty);
}

const QString &completeModel() {
    if (!gModel.isEmpty()) return gModel;
    gDir = std::make_unique<QTemporaryDir>();
    gModel = gDir->filePath(QStringLiteral("complete.ahp"));
    makeCompleteModel(gModel, kLeaves, kConvAlternatives);
    return gModel;
}

// A window with a copy of source open for the facilitator.
BenchCalls::Window openCopy(const QString &source, const QString &name) {
    const QString path = gDir->filePath(name);
    QFile::remove(path);
    QFile::copy(source, path);
    BenchCalls::Window window = BenchCalls::newWindow();
    ModelContext *m = modelOf(window.get());
    auto responder = std::make_shared<Prompt::ScriptedResponder>();
    responder->expectInput(QString(), QStringLiteral("Enter name"));
    responder->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
    Prompt::setResponder(responder);
    m->mDbSource = 1;
    m->mLocation = QFileInfo(path).absolutePath() + QLatin1Char('/');
    m->mModelName = QFileInfo(path).fileName();
    WindowParts::subFileLoad(*window);
    BenchPrompts::restore();
    return window;
}

// The same, its conversion's warning to be answered with OK.
BenchCalls::Window openToConvert(const QString &source, const QString &name) {
    BenchCalls::Window m = openCopy(source, name);
    auto proceed = std::make_shared<Prompt::ScriptedResponder>();
    proceed->expectMessage(Prompt::vbOK, QStringLiteral("WARNING"));
    Prompt::setResponder(proceed);
    return m;
}

// The prompts as they were, the model's connection closed and the window gone.
// A command as the main window's dispatch runs it: the views that follow the
// model's changes draw once when it is done, as they do for the user.
template <class F>
void asCommand(frmMain &m, F &&command) {
    const ModelChanges::Command scope(modelOf(&m)->changes());
    command();
}

void closeConverted(BenchCalls::Window &m) {
    BenchPrompts::restore();
    if (ModelContext *model = modelOf(m.get()); model->mAdoCn) model->mAdoCn->Close();
    m.reset();
}

void BM_ConvertToIncompleteHierarchy(benchmark::State &state) {
    const QString source = completeModel();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = openToConvert(source, QStringLiteral("run.ahp"));
        state.ResumeTiming();
        asCommand(*m, [&] { Restructure::mnuFileConvertToIncompleteHierarchy_Click(*modelOf(m.get()), *restructureHost(*m)); });
        state.PauseTiming();
        closeConverted(m);
        state.ResumeTiming();
    }
}

// How the conversion grows with the model: alternatives x covering
// objectives (1,000 and 2,000 x 15; 2,000, 4,000 and 10,000 x 30), a model of
// its own for each size, in a main window on the screen as the user has it;
// the time should grow with the rows it moves, not faster.
void BM_ConvertToIncompleteHierarchyGrowth(benchmark::State &state) {
    const int alternatives = int(state.range(0)), leaves = int(state.range(1));
    completeModel();
    const QString source = gDir->filePath(QStringLiteral("growth-%1x%2.ahp").arg(alternatives).arg(leaves));
    if (!QFileInfo::exists(source)) makeCompleteModel(source, leaves, alternatives);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = openToConvert(source, QStringLiteral("growth-run.ahp"));
        widgetOf(m.get())->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        asCommand(*m, [&] { Restructure::mnuFileConvertToIncompleteHierarchy_Click(*modelOf(m.get()), *restructureHost(*m)); });
        state.PauseTiming();
        closeConverted(m);
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(alternatives) * leaves;
}

// What the user waits for from the conversion until the model file holds it:
// the command and the save after it (which has nothing left to write where
// the command saves with its own rows).
void BM_ConvertToIncompleteHierarchyAndSave(benchmark::State &state) {
    const QString source = completeModel();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = openToConvert(source, QStringLiteral("run.ahp"));
        state.ResumeTiming();
        asCommand(*m, [&] { Restructure::mnuFileConvertToIncompleteHierarchy_Click(*modelOf(m.get()), *restructureHost(*m)); });
        modelOf(m.get())->subFileSave();
        state.PauseTiming();
        closeConverted(m);
        state.ResumeTiming();
    }
}

// And back: the incomplete hierarchy of 50 alternatives under 60 leaves
// (3000 leaves, three participants) converted to a complete one.
void BM_ConvertBackToCompleteHierarchy(benchmark::State &state) {
    completeModel();
    const QString small = gDir->filePath(QStringLiteral("small.ahp"));
    if (!QFileInfo::exists(small)) makeCompleteModel(small, 60, 50);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = openToConvert(small, QStringLiteral("back.ahp"));
        asCommand(*m, [&] { Restructure::mnuFileConvertToIncompleteHierarchy_Click(*modelOf(m.get()), *restructureHost(*m)); });
        modelOf(m.get())->subFileSave();
        state.ResumeTiming();
        asCommand(*m, [&] { Restructure::subConvertToCompleteHierarchy(*modelOf(m.get()), *restructureHost(*m)); });
        state.PauseTiming();
        closeConverted(m);
        state.ResumeTiming();
    }
}

// The same until the model file holds it.
void BM_ConvertBackToCompleteHierarchyAndSave(benchmark::State &state) {
    completeModel();
    const QString small = gDir->filePath(QStringLiteral("small.ahp"));
    if (!QFileInfo::exists(small)) makeCompleteModel(small, 60, 50);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = openToConvert(small, QStringLiteral("back.ahp"));
        asCommand(*m, [&] { Restructure::mnuFileConvertToIncompleteHierarchy_Click(*modelOf(m.get()), *restructureHost(*m)); });
        modelOf(m.get())->subFileSave();
        state.ResumeTiming();
        asCommand(*m, [&] { Restructure::subConvertToCompleteHierarchy(*modelOf(m.get()), *restructureHost(*m)); });
        modelOf(m.get())->subFileSave();
        state.PauseTiming();
        closeConverted(m);
        state.ResumeTiming();
    }
}

// The rows the conversion writes for the participants, inserted directly
// into a fresh copy of the complete model; only the inserts are timed.
void insertSameRows(benchmark::State &state, const QString &source) {
    state.PauseTiming();
    const QString path = gDir->filePath(QStringLiteral("direct.ahp"));
    QFile::remove(path);
    QFile::copy(source, path);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    state.ResumeTiming();
    db::Transaction tr(cn);
    int nid = kLeaves + 17;
    for (int k = 1; k <= kConvAlternatives; ++k)
        for (int l = 0; l < kLeaves; ++l, ++nid)
            for (int pid : kParticipants)
                cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (?, ?, ?, ?)"),
                           {pid, QStringLiteral("N%1").arg(nid), QString(), weight(k, l + pid)});
    for (const char *t : {"AltsPrty", "AltsData", "AltsGlobal", "AltsValues", "AltsActive"})
        cn.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    tr.commit();
    state.PauseTiming();
    cn.Close();
    state.ResumeTiming();
}

void BM_InsertSameRowsDirectly(benchmark::State &state) {
    const QString source = completeModel();
    for (auto _ : state) insertSameRows(state, source);
}

// The complete model converted once and saved, for the save of the plain work.
const QString &convertedModel() {
    static QString path;
    if (!path.isEmpty()) return path;
    auto m = openToConvert(completeModel(), QStringLiteral("converted.ahp"));
    Restructure::mnuFileConvertToIncompleteHierarchy_Click(*modelOf(m.get()), *restructureHost(*m));
    closeConverted(m);
    path = gDir->filePath(QStringLiteral("converted.ahp"));
    return path;
}

// The plain work of the conversion with the save it ends with: the same rows
// inserted directly, then the converted model saved as the conversion saves
// it (its records marked changed as the conversion leaves them, without a
// recalculation, in a transaction of its own).
void BM_InsertSameRowsDirectlyAndSave(benchmark::State &state) {
    const QString source = completeModel();
    const QString converted = convertedModel();
    for (auto _ : state) {
        insertSameRows(state, source);
        state.PauseTiming();
        BenchCalls::Window m = openCopy(converted, QStringLiteral("plain.ahp"));
        ModelContext &model = *modelOf(m.get());
        model.changes().setUnsavedByHand(true);
        model.mTVchanged = true;
        model.mJdgChanged = true;
        model.mFlxDataUpToDate = false;
        const bool recalculate = gProcess().gRecalculateBeforeSave;
        gProcess().gRecalculateBeforeSave = false;
        state.ResumeTiming();
        {
            db::Transaction tr(*model.mAdoCn);
            model.subFileSave();
            tr.commit();
        }
        state.PauseTiming();
        gProcess().gRecalculateBeforeSave = recalculate;
        closeConverted(m);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_RollUpInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenRollUpProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToIncompleteHierarchy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertToIncompleteHierarchyGrowth)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Args({1000, 15})->Args({2000, 15})->Args({2000, 30})->Args({4000, 30})->Args({10000, 30});
BENCHMARK(BM_InsertSameRowsDirectly)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InsertSameRowsDirectlyAndSave)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertBackToCompleteHierarchy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertToIncompleteHierarchyAndSave)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertBackToCompleteHierarchyAndSave)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gRollUp.reset(); gDir.reset(); });
}
