// Combining 20 participants' judgments of a model of 500 clusters of 7
// (210,000 stored judgments) into the combined participant and calculating
// every cluster: the whole run, and its read of the judgments through our
// database layer against the same rows read straight through SQLite's C
// library on a connection of its own, in the same iterations.
#include "RandomJudgment.h"
#include "hierarchy/TreeViews.h"
#include "BenchMain.h"
#include "ModelFixture.h"
#include "engine/JudgmentIndex.h"
#include "model/ops/GroupEdits.h"
#include "model/ModelContext.h"
#include "model/SqlChecks.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr int kClusterSize = 7;
constexpr int kClusters = 500;
constexpr int kParticipants = 20;

// The model: a tree of clusters breadth first from the goal, and every
// participant's judgments of every pair stored in the model file.
struct Model {
    TreeControl tree;
    ModelContext m;
    QvTest::ModelFile file;
    QStringList parents;
    int next = 2;

    Model() {
        TreeViews::mtv(m) = &tree;
        TreeViews::install(m);
        m.mAdoCn = file.connection();
        m.mDbSource = 1;
        m.mPID = 1;
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QStringList queue{QStringLiteral("N1")};
        for (int c = 0; c < kClusters; ++c) {
            const QString p = queue.takeFirst();
            parents << p;
            for (int k = 0; k < kClusterSize; ++k) {
                const QString key = QStringLiteral("N%1").arg(next++);
                QvTest::addNode(m, p, key, QStringLiteral("Node ") + key);
                queue << key;
            }
        }
        std::mt19937 gen(11);
        db::Connection &cn = file.cn();
        cn.BeginTrans();
        cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
        for (int pid = 2; pid < 2 + kParticipants; ++pid)
            cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, 0, -1)"),
                       {pid, QStringLiteral("Participant %1").arg(pid)});
        for (const QString &p : parents) {
            QStringList kids;
            for (TreeNode c = tree.Nodes(p).Child(); !c.isNull(); c = c.Next()) kids << c.Key();
            kids.sort();
            for (int pid = 2; pid < 2 + kParticipants; ++pid)
                for (int i = 0; i < kids.size(); ++i)
                    for (int j = i + 1; j < kids.size(); ++j)
                        cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"),
                                   {pid, p, kids[i], kids[j], double(randomJudgment(gen))});
        }
        cn.CommitTrans();
        m.mPeopleActive = QStringLiteral("Select * from People  Where Participating <>0 order by PID");
    }
    QString peoplePart() const { return SqlChecks::sqlPeoplePart(m.mPeopleActive); }
};

// The same rows, the same statement, the same result (rows grouped by node,
// key texts as QString) through SQLite's C library alone.
struct DirectRow {
    QString N1, N2;
    float j;
    int pid;
};
class DirectReader {
public:
    explicit DirectReader(const QString &path) { sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READONLY, nullptr); }
    ~DirectReader() { sqlite3_close(mDb); }
    std::size_t read(const QString &peoplePart) {
        mByWRT.clear();
        const QByteArray sql = (QStringLiteral("SELECT WRT, N1, N2, J, PID FROM Judgments WHERE PID IN (") + peoplePart +
                                QStringLiteral(") ORDER BY PID, WRT, N1, N2"))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(mDb, sql.constData(), int(sql.size()), &st, nullptr);
        std::size_t rows = 0;
        QString lastWRT;
        std::vector<DirectRow> *group = nullptr;
        auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString w = text(0);
            if (!group || w != lastWRT) {
                group = &mByWRT[w.toUpper()];
                lastWRT = w;
            }
            group->push_back({text(1), text(2), float(sqlite3_column_double(st, 3)), sqlite3_column_int(st, 4)});
            ++rows;
        }
        sqlite3_finalize(st);
        return rows;
    }

private:
    sqlite3 *mDb = nullptr;
    QHash<QString, std::vector<DirectRow>> mByWRT;
};

// The whole run: every participant's judgments read in one query, then every
// cluster combined and its combined priorities calculated, each cluster's
// combination noted as the combine command notes it.
void BM_CombineAndCalculate_20participants(benchmark::State &state) {
    Model f;
    for (auto _ : state) {
        Engine::ParticipantJudgments stored;
        stored.read(f.file.cn(), f.peoplePart());
        for (const QString &key : f.parents) GroupEdits::combineClusterJudgments(f.m, key, &stored);
    }
}

// The read through our layer and the same read through the C library, and
// the combination, measured in turns in the same iterations, each by its
// fastest pass, so that a busy machine slows them alike.
void BM_ReadThroughLayerAgainstDirect(benchmark::State &state) {
    Model f;
    DirectReader direct(f.file.path());
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double layer = 1e9, bare = 1e9, combine = 1e9;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rows = direct.read(f.peoplePart());
        const auto t1 = Clock::now();
        Engine::ParticipantJudgments stored;
        stored.read(f.file.cn(), f.peoplePart());
        const auto t2 = Clock::now();
        for (const QString &key : f.parents) Engine::combineCluster(f.m, key, &stored);
        const auto t3 = Clock::now();
        bare = std::min(bare, ms(t1 - t0));
        layer = std::min(layer, ms(t2 - t1));
        combine = std::min(combine, ms(t3 - t2));
    }
    state.counters["rows"] = double(rows);
    state.counters["direct_ms"] = bare;
    state.counters["layer_ms"] = layer;
    state.counters["combine_ms"] = combine;
    state.counters["ratio"] = layer / bare;
}

} // namespace

BENCHMARK(BM_CombineAndCalculate_20participants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThroughLayerAgainstDirect)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
