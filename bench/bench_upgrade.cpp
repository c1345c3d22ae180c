// The layout upgrade of a large model of layout 2.04 against copying the same
// file with SQLite's VACUUM INTO, in turns, in the same run.
//
// The model: 1.2 million rows in all, a third each in AltsData, AltsValues
// and Judgments, in the older layout (tables without their keys, as the
// upgrade finds them). Each round copies the prepared file afresh (not
// timed) and upgrades the copy in place; the reference copies the prepared
// file into a new one. Each figure is the fastest of the rounds by the clock
// on the wall ("ratio", upgrade / copy) and by the thread's processor time
// ("ratio_cpu").
//
//   bench_upgrade --benchmark_filter=400000    the full size
//   bench_upgrade --benchmark_filter=/40000/   a tenth, for a profiler
#include "BenchMain.h"
#include "model/Schema.h"
#include "model/upgrade/LayoutUpgrade.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

namespace {

void strip(db::Connection &cn, const QString &t) {
    cn.Execute(QStringLiteral("CREATE TABLE \"old_%1\" AS SELECT * FROM \"%1\"").arg(t));
    cn.Execute(QStringLiteral("DROP TABLE \"%1\"").arg(t));
    cn.Execute(QStringLiteral("ALTER TABLE \"old_%1\" RENAME TO \"%1\"").arg(t));
}

// The processor time of this thread, in seconds: disturbed less than the
// wall clock by other work on a busy machine.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Prepared {
    QTemporaryDir dir;
    QString path;
};

// A model of layout 2.04 with rowsPerTable rows in each of the three large tables.
Prepared &prepared(int rowsPerTable) {
    static std::map<int, std::unique_ptr<Prepared>> made;
    auto &p = made[rowsPerTable];
    if (p) return *p;
    p = std::make_unique<Prepared>();
    p->path = p->dir.filePath(QStringLiteral("old.ahp"));
    db::Connection cn(db::Connection::fileConnectionString(p->path));
    cn.Create();
    Schema::createModel(cn);
    db::Transaction tr(cn);
    // 2,000 alternatives under 100 covering objectives, two participants.
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) ").arg(rowsPerTable);
    cn.Execute(rows + QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) SELECT i / 200000, 'A' || (i % 2000), "
                                     "'N' || ((i / 2000) % 100), CAST(i % 977 AS TEXT) FROM n"));
    cn.Execute(rows + QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) SELECT i / 200000, 'A' || (i % 2000), "
                                     "'N' || ((i / 2000) % 100), (i % 977) / 977.0 FROM n"));
    cn.Execute(rows + QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) SELECT i / 200000, 'N' || ((i / 2000) % 100), "
                                     "'A' || (i % 2000), 'B' || (i % 2000), 1 + i % 9 FROM n"));
    for (const char *t : {"MProperties", "PeopleClusterAccessDenied", "UDColsData", "UDColsDefs", "DataMapping", "Hyperlinks"})
        cn.Execute(QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(t)));
    for (const char *t : {"AltsValues", "NodeDefs", "NodeInfo", "People", "Documents", "TrashNodeDefs", "TrashNodeInfo", "AltsGlobal",
                          "AltsPrty", "Judgments", "AltsActive", "AltsData", "Intensities", "llCritIntensities", "llCritFormulas", "ProCons"})
        strip(cn, QString::fromLatin1(t));
    cn.Execute(QStringLiteral("UPDATE Properties SET Version = '2.04'"));
    tr.commit();
    cn.Close();
    return *p;
}

void BM_UpgradeAgainstVacuumInto(benchmark::State &state) {
    Prepared &p = prepared(int(state.range(0)));
    const QString work = p.dir.filePath(QStringLiteral("work.ahp"));
    const QString copy = p.dir.filePath(QStringLiteral("copy.ahp"));
    double upgrade = 1e99, vacuum = 1e99, upgradeCpu = 1e99, vacuumCpu = 1e99;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(work);
        QFile::copy(p.path, work);
        QFile::remove(copy);
        state.ResumeTiming();
        {
            QElapsedTimer t;
            t.start();
            const double c0 = threadCpu();
            db::Connection cn(db::Connection::fileConnectionString(work));
            cn.Open();
            Upgrade::upgradeLayout(cn, QStringLiteral("2.04"));
            cn.Close();
            upgrade = std::min(upgrade, t.nsecsElapsed() / 1e9);
            upgradeCpu = std::min(upgradeCpu, threadCpu() - c0);
        }
        {
            QElapsedTimer t;
            t.start();
            const double c0 = threadCpu();
            db::Connection cn(db::Connection::fileConnectionString(p.path));
            cn.Open();
            cn.Execute(QStringLiteral("VACUUM INTO ?"), {copy});
            cn.Close();
            vacuum = std::min(vacuum, t.nsecsElapsed() / 1e9);
            vacuumCpu = std::min(vacuumCpu, threadCpu() - c0);
        }
    }
    state.counters["upgrade_s"] = upgrade;
    state.counters["vacuum_into_s"] = vacuum;
    state.counters["upgrade_cpu_s"] = upgradeCpu;
    state.counters["vacuum_into_cpu_s"] = vacuumCpu;
    state.counters["ratio"] = upgrade / vacuum;
    state.counters["ratio_cpu"] = upgradeCpu / vacuumCpu;
    state.counters["rows"] = 3.0 * double(state.range(0));
}

} // namespace

BENCHMARK(BM_UpgradeAgainstVacuumInto)->Arg(400000)->Arg(40000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv) { return BenchMain::runCore(argc, argv); }
