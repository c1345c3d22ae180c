// The priority engine on a whole model: one cluster of 9 elements, and models
// of clusters of 7 elements recalculated for one participant (from the
// judgments in memory) and for the combined participant of 20 (from the
// participants' stored judgments). The sum of the clusters' eigen-solves is
// measured alone for comparison. The engine runs on a model context with no
// window; only the command's benchmark makes a main window (never shown, so
// its data grid is not shown either). scripts/bench runs each of them alone
// in a fresh process and compares them.
#include "RandomJudgment.h"
#include "hierarchy/TreeViews.h"
#include "BenchMain.h"
#include "StopAtPrompts.h"
#include "BenchCalls.h"
#include "model/SqlChecks.h"
#include "ModelFixture.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/HeapSettings.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

namespace {

constexpr int kClusterSize = 7;
constexpr int kClusters = 500;
constexpr int kParticipants = 20;

// Answers every question Yes and every input with nothing.
class YesResponder : public Prompt::Responder {
public:
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override {
        Prompt::Reply r;
        r.button = Prompt::vbYes;
        return r;
    }
};

// A model in memory: a plain model context with a tree of its own, or a main
// window (for the command, which refreshes the window).
struct Model {
    BenchCalls::Window window;
    std::unique_ptr<TreeControl> tree;
    std::unique_ptr<ModelContext> plain;
    ModelContext &m;
    std::unique_ptr<QvTest::ModelFile> file;
    std::shared_ptr<db::Connection> cn;
    QStringList parents;   // the clusters' nodes, in tree order
    int next = 2;

    static ModelContext &context(Model &f, bool withWindow) {
        if (withWindow) {
            f.window = BenchCalls::newWindow();
            ModelContext &m = *modelOf(f.window.get());
            TreeViews::mtv(m) = WindowParts::TV1(*f.window);
            return m;
        }
        f.tree = std::make_unique<TreeControl>();
        f.plain = std::make_unique<ModelContext>();
        TreeViews::mtv(*f.plain) = f.tree.get();
        TreeViews::install(*f.plain);
        return *f.plain;
    }

    QString add(const QString &parent) {
        const QString key = QStringLiteral("N%1").arg(next++);
        QvTest::addNode(m, parent, key, QStringLiteral("Node ") + key);
        return key;
    }

    // clusters parents of kClusterSize children each, breadth first from the goal.
    explicit Model(int clusters, bool withWindow = false) : m(context(*this, withWindow)) {
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QStringList queue{QStringLiteral("N1")};
        for (int c = 0; c < clusters; ++c) {
            const QString p = queue.takeFirst();
            parents << p;
            for (int k = 0; k < kClusterSize; ++k) queue << add(p);
        }
    }

    QStringList children(const QString &p) const {
        QStringList out;
        const TreeNode n = TreeViews::mtv(m)->Nodes(p);
        for (TreeNode c = n.Child(); !c.isNull(); c = c.Next()) out << c.Key();
        return out;
    }

    // The clusters' nodes, in tree order.
    QList<TreeNode> parentNodes() {
        QList<TreeNode> out;
        for (const QString &p : parents) out << TreeViews::mtv(m)->Nodes(p);
        return out;
    }

    // The judgment matrix of every cluster, above the diagonal, as the
    // recalculation builds it from the judgments in memory.
    std::vector<Functions::SingleMatrix> clusterMatrices() const {
        std::vector<Functions::SingleMatrix> all;
        for (const QString &p : parents) {
            const QStringList kids = children(p);
            Functions::SingleMatrix M = Functions::NewMatrix(kClusterSize);
            for (int i = 1; i <= kClusterSize; ++i)
                for (int j = i + 1; j <= kClusterSize; ++j)
                    M[i][j] = Engine::storedJudgment(m, p, kids[i - 1], kids[j - 1]);
            all.push_back(M);
        }
        return all;
    }

    void judgeInMemory() {
        std::mt19937 gen(7);
        for (const QString &p : parents) {
            const QStringList kids = children(p);
            for (int i = 0; i < kids.size(); ++i)
                for (int j = i + 1; j < kids.size(); ++j)
                    Engine::addJudgment(m, p, kids[i], kids[j], randomJudgment(gen), QStringLiteral("0"));
        }
    }

    void storeParticipants() {
        file = std::make_unique<QvTest::ModelFile>();
        cn = file->connection();
        m.mAdoCn = cn;
        m.mDbSource = 1;
        std::mt19937 gen(11);
        cn->BeginTrans();
        cn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
        for (int pid = 2; pid < 2 + kParticipants; ++pid)
            cn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, 0, -1)"),
                        {pid, QStringLiteral("Participant %1").arg(pid)});
        for (const QString &p : parents) {
            QStringList kids = children(p);
            kids.sort();   // stored pairs are in key order as text
            for (int pid = 2; pid < 2 + kParticipants; ++pid)
                for (int i = 0; i < kids.size(); ++i)
                    for (int j = i + 1; j < kids.size(); ++j)
                        cn->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"),
                                    {pid, p, kids[i], kids[j], double(randomJudgment(gen))});
        }
        cn->CommitTrans();
        m.mPeopleActive = QStringLiteral("Select * from People  Where Participating <>0 order by PID");
    }
};

// The matrices completed with their reciprocals once, as the recalculation
// completes its own before the solve.
std::vector<Functions::SingleMatrix> completed(std::vector<Functions::SingleMatrix> all) {
    for (auto &M : all) Functions::subFillReciprocals(kClusterSize, M);
    return all;
}

// The eigen-solve of every cluster, its priorities and lambda, on the
// completed matrices as they stand: no copy, no completion, nothing the
// recalculation does not do itself.
void solveAll(const std::vector<Functions::SingleMatrix> &all, Functions::SingleVector &w) {
    for (const auto &A : all) {
        float lambda = 0;
        int missing = 0;
        Functions::subCalcPrioritiesAndLambda(kClusterSize, A, w, lambda, missing);
        benchmark::DoNotOptimize(w.data());
        benchmark::DoNotOptimize(lambda);
    }
}

void BM_CalculateWRT_9(benchmark::State &state) {
    Model f(0);
    QStringList kids;
    for (int k = 0; k < 9; ++k) kids << f.add(QStringLiteral("N1"));
    std::mt19937 gen(3);
    for (int i = 0; i < kids.size(); ++i)
        for (int j = i + 1; j < kids.size(); ++j) Engine::addJudgment(f.m, QStringLiteral("N1"), kids[i], kids[j], randomJudgment(gen), QStringLiteral("0"));
    const TreeNode goal = TreeViews::mtv(f.m)->Nodes(QStringLiteral("N1"));
    for (auto _ : state) Nodes::CalculateWRT(f.m, goal);
}

// The eigen-solves of the model's own clusters alone, on the matrices the
// recalculation builds from the same judgments.
void BM_SumOfEigenSolves(benchmark::State &state) {
    Model f(int(state.range(0)));
    f.judgeInMemory();
    const std::vector<Functions::SingleMatrix> all = completed(f.clusterMatrices());
    Functions::SingleVector w = Functions::NewVector(kClusterSize);
    for (auto _ : state) solveAll(all, w);
}

// The engine's share of the recalculation command: the walk of the tree, then
// every node's cluster from the index of the judgments, as the command calls it.
void BM_Recalculation(benchmark::State &state) {
    Model f(int(state.range(0)));
    f.judgeInMemory();
    const QString goal = QStringLiteral("N1");
    int nodes = 0;
    for (auto _ : state) {
        const Engine::PlexRun run(f.m, goal, Engine::ShownComparison());
        Engine::recalculatePlex(f.m, run);
        nodes = run.size();
    }
    state.counters["nodes"] = double(nodes);
}

// The same after a change between runs to the tree, the node records and the
// judgments (a node and its record added and taken away again, a judgment
// erased and made again): the run walks the tree and indexes the judgments
// anew, as the first recalculation after an edit does. A run with nothing
// changed since the last (BM_Recalculation after its first pass) takes them
// as the last run left them.
void BM_RecalculationAfterChange(benchmark::State &state) {
    Model f(int(state.range(0)));
    f.judgeInMemory();
    const QString goal = QStringLiteral("N1");
    for (auto _ : state) {
        state.PauseTiming();
        const int last = f.m.mcJudgments.Count();
        const Judgment j = f.m.mcJudgments.Item(last);
        const QString key = f.m.mcJudgments.KeyAt(last);
        f.m.store().mcJudgments.Remove(last);
        f.m.store().mcJudgments.Add(j, key);
        QvTest::addNode(f.m, QStringLiteral("N1"), QStringLiteral("X1"), QStringLiteral("Extra"));
        TreeViews::mtv(f.m)->Nodes().Remove(QStringLiteral("X1"));
        f.m.store().mcNodeinfo.Remove(QStringLiteral("X1"));
        f.m.store().mcNodeDefs.Remove(QStringLiteral("X1"));
        state.ResumeTiming();
        const Engine::PlexRun run(f.m, goal, Engine::ShownComparison());
        Engine::recalculatePlex(f.m, run);
    }
}

// The recalculation and the sum of its eigen-solves measured in turns in the
// same iterations, each by its fastest pass, so that a busy machine slows
// both alike; with the walk of the tree apart. scripts/bench compares the two
// in fresh processes instead.
void BM_RecalculationAgainstEigenSolves(benchmark::State &state) {
    Model f(kClusters);
    f.judgeInMemory();
    const std::vector<Functions::SingleMatrix> all = completed(f.clusterMatrices());
    Functions::SingleVector w = Functions::NewVector(kClusterSize);
    const QString goal = QStringLiteral("N1");
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double eigen = 1e9, recalculation = 1e9, walk = 1e9;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        solveAll(all, w);
        const auto t1 = Clock::now();
        const Engine::PlexRun run(f.m, goal, Engine::ShownComparison());
        const auto t2 = Clock::now();
        Engine::recalculatePlex(f.m, run);
        const auto t3 = Clock::now();
        eigen = std::min(eigen, ms(t1 - t0));
        walk = std::min(walk, ms(t2 - t1));
        recalculation = std::min(recalculation, ms(t3 - t1));
    }
    state.counters["eigen_ms"] = eigen;
    state.counters["recalc_ms"] = recalculation;
    state.counters["walk_ms"] = walk;
    state.counters["ratio"] = recalculation / eigen;
}

// The whole command on a main window that is not shown: its question, its
// walk, status texts, event rounds, the refresh of every tree caption and
// image and whatever it does for the data grid. scripts/bench compares it to
// BM_Recalculation of the same model.
void BM_RecalculateEntireModelCommand(benchmark::State &state) {
    Model f(int(state.range(0)), true);
    f.judgeInMemory();
    Prompt::setResponder(std::make_shared<YesResponder>());
    for (auto _ : state) BenchCalls::mnuAssessRecalculateEntireModel_Click(*f.window);
    BenchPrompts::restore();
}

// One cluster at a time, each judgment looked up by key (the route of the
// calculation after an edit of one cluster).
void BM_CalculateWRT_EachCluster(benchmark::State &state) {
    Model f(int(state.range(0)));
    f.judgeInMemory();
    const QList<TreeNode> nodes = f.parentNodes();
    for (auto _ : state)
        for (const TreeNode &n : nodes) Nodes::CalculateWRT(f.m, n);
}

// The combined participant of 20: every participant's judgments read in one
// query, then every cluster combined and calculated (the combine command's run).
void BM_CombineEntireModel_20participants(benchmark::State &state) {
    Model f(kClusters);
    f.storeParticipants();
    f.m.mPID = 1;
    for (auto _ : state) {
        Engine::ParticipantJudgments stored;
        stored.read(*f.cn, SqlChecks::sqlPeoplePart(f.m.mPeopleActive));
        for (const QString &key : f.parents) Engine::combineCluster(f.m, key, &stored);
    }
}

// The read alone: 210,000 stored judgments from the model file.
void BM_ReadParticipantJudgments_20participants(benchmark::State &state) {
    Model f(kClusters);
    f.storeParticipants();
    for (auto _ : state) {
        Engine::ParticipantJudgments stored;
        stored.read(*f.cn, SqlChecks::sqlPeoplePart(f.m.mPeopleActive));
        benchmark::DoNotOptimize(stored.of(QStringLiteral("N1")));
    }
}

// One cluster at a time, each with its own query (the combination of one node).
void BM_CombineEachCluster_20participants(benchmark::State &state) {
    Model f(kClusters);
    f.storeParticipants();
    f.m.mPID = 1;
    const QList<TreeNode> nodes = f.parentNodes();
    for (auto _ : state)
        for (const TreeNode &n : nodes) Nodes::CombineIndivJudgments(f.m, n);
}

} // namespace

BENCHMARK(BM_CalculateWRT_9)->Unit(benchmark::kMicrosecond);
// Models of 20, 500 and 2,000 clusters of 7.
BENCHMARK(BM_SumOfEigenSolves)->Arg(20)->Arg(kClusters)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recalculation)->Arg(20)->Arg(kClusters)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculationAfterChange)->Arg(kClusters)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculationAgainstEigenSolves)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateEntireModelCommand)->Arg(kClusters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateWRT_EachCluster)->Arg(kClusters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineEntireModel_20participants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadParticipantJudgments_20participants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineEachCluster_20participants)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    HeapSettings::keepFreedMemory();   // as the program starts
    return BenchMain::runOffscreen(argc, argv);
}
