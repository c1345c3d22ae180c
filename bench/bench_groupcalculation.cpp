// The group window's calculation: for each of 50 clusters of 7, every one of
// 20 participants' priorities from his stored judgments, then the combined
// participant's, as the group pairwise window calculates a cluster.
#include "RandomJudgment.h"
#include "BenchMain.h"
#include "ModelFixture.h"
#include "engine/ActiveParticipants.h"
#include "engine/EngineState.h"
#include "group/PairIndivCalc.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int kClusterSize = 7;
constexpr int kClusters = 50;
constexpr int kParticipants = 20;

// A plain model context with a tree of its own, in a model file holding every
// participant's judgments of every cluster.
struct Model {
    std::unique_ptr<TreeControl> tree = std::make_unique<TreeControl>();
    ModelContext m;
    QvTest::ModelFile file;
    std::shared_ptr<db::Connection> cn;
    QList<TreeNode> parents;
    Engine::ActiveParticipants active;
    int next = 2;

    QString add(const QString &parent) {
        const QString key = QStringLiteral("N%1").arg(next++);
        QvTest::addNode(m, parent, key, QStringLiteral("Node ") + key);
        return key;
    }

    Model() {
        TreeViews::mtv(m) = tree.get();
        TreeViews::install(m);
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QStringList queue{QStringLiteral("N1")};
        QList<QPair<QString, QStringList>> clusters;
        for (int c = 0; c < kClusters; ++c) {
            const QString p = queue.takeFirst();
            QStringList kids;
            for (int k = 0; k < kClusterSize; ++k) kids << add(p);
            queue << kids;
            kids.sort();   // stored pairs are in key order as text
            clusters.append({p, kids});
        }
        for (const auto &c : clusters) parents << TreeViews::mtv(m)->Nodes(c.first);

        cn = file.connection();
        m.mAdoCn = cn;
        m.mDbSource = 1;
        std::mt19937 gen(11);
        cn->BeginTrans();
        cn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
        for (int pid = 2; pid < 2 + kParticipants; ++pid)
            cn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, 0, -1)"),
                        {pid, QStringLiteral("Participant %1").arg(pid)});
        for (const auto &c : clusters)
            for (int pid = 2; pid < 2 + kParticipants; ++pid)
                for (int i = 0; i < c.second.size(); ++i)
                    for (int j = i + 1; j < c.second.size(); ++j)
                        cn->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"),
                                    {pid, c.first, c.second[i], c.second[j], double(randomJudgment(gen))});
        cn->CommitTrans();
        m.mPeopleActive = QStringLiteral("Select * from People  Where Participating <>0 order by PID");
        m.mPID = 1;
        active = IndivBas::subLoadActiveParticipants(m);
    }
};

void BM_GroupWindowCalculation_20participants(benchmark::State &state) {
    Model f;
    PairIndiv::WindowState ws;
    ws.type = QStringLiteral("I");
    for (auto _ : state)
        for (const TreeNode &n : f.parents) {
            std::vector<float> incon(std::size_t(Engine::numToCombine(f.m)) + 1, 0.0f);
            PairIndiv::calculateForEachActiveParticipant(f.m, f.active, n, incon, true, {}, ws);
            PairIndiv::calculateForCombined(f.m, n, ws);
        }
}

} // namespace

BENCHMARK(BM_GroupWindowCalculation_20participants)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
