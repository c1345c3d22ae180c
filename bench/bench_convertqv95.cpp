// The conversion of an older single-file model's intermediate database
// against the model's own save of the same model, in the same run.
//
// The intermediate database is full: five levels of nine children below the
// goal (66,430 nodes) with every cluster's 36 judgments (265,716). The
// conversion is the hierarchy, node states and judgments read from QVrec
// and Glossary into a window, a new model file made and the model saved into
// it. The reference converts the same database once, untimed, and then
// times only making a new file and saving that same in-memory model into it.
//
//   bench_convertqv95 --benchmark_filter=Convert   the conversion
//   bench_convertqv95 --benchmark_filter=Save      the reference
#include "BenchMain.h"
#include "BenchCalls.h"
#include "model/conversion/QV9Tables.h"
#include "platform/db/Connection.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gDir;

// Child i (1 to 9) of the node with the path code c at level l.
qint32 childCode(qint32 c, int l, int i) {
    qint32 unit = 1;
    for (int k = l + 1; k < 5; ++k) unit *= 10;
    return c + i * unit;
}

QString intermediate() {
    static QString path;
    if (!path.isEmpty()) return path;
    gDir = std::make_unique<QTemporaryDir>();
    path = gDir->filePath(QStringLiteral("FULL.mdb"));
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    QStringList cols{QStringLiteral("RECID INTEGER"), QStringLiteral("NumBranches INTEGER")};
    for (int i = 1; i <= 9; ++i) cols << QStringLiteral("S%1 TEXT").arg(i);
    for (int i = 1; i <= 9; ++i) cols << QStringLiteral("P%1 REAL").arg(i);
    cols << QStringLiteral("Eigen REAL") << QStringLiteral("numMissing INTEGER") << QStringLiteral("Flags TEXT");
    for (int k = 1; k <= 36; ++k) cols << QStringLiteral("J%1 REAL").arg(k);
    cols << QStringLiteral("Indicators TEXT");
    cn.Execute(QStringLiteral("CREATE TABLE QVrec (%1)").arg(cols.join(QStringLiteral(", "))));
    cn.Execute(QStringLiteral("CREATE TABLE Glossary (Abbrev TEXT, definition TEXT)"));
    QStringList marks;
    for (int i = 0; i < 60; ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO QVrec VALUES (%1)").arg(marks.join(QLatin1Char(',')));
    db::Transaction tr(cn);
    // Breadth first from the goal (code 0, written as 99).
    QList<std::pair<qint32, int>> level{{0, 0}};
    while (!level.isEmpty()) {
        QList<std::pair<qint32, int>> next;
        for (const auto &[code, l] : level) {
            const int branches = l < 5 ? 9 : 0;
            QVariantList v{code == 0 ? 99 : code, branches};
            for (int i = 1; i <= 9; ++i) v << (branches ? QVariant(QStringLiteral("E%1").arg(i)) : QVariant());
            for (int i = 1; i <= 9; ++i) v << (branches ? QVariant(1.0 / 9) : QVariant());
            v << 9.2 << 0 << QString();
            for (int k = 0; k < 36; ++k) v << (branches ? QVariant(1 + (k + code) % 9) : QVariant());
            v << QStringLiteral("  IN   ");
            cn.Execute(insert, v);
            if (branches)
                for (int i = 1; i <= 9; ++i) next.append({childCode(code, l, i), l + 1});
        }
        level = next;
    }
    tr.commit();
    cn.Close();
    return path;
}

// A window holding the converted hierarchy.
BenchCalls::Window converted(const QString &mdb) {
    BenchCalls::Window m = BenchCalls::newWindow();
    QList<QV9cvt::DirectValue> values;
    QV9cvt::subConvertQV9Tables(*modelOf(m.get()), mdb, values);
    return m;
}

// A new model file at path and the window's model saved into it.
void saveInto(ModelContext &m, const QString &path) {
    QFile::remove(path);
    QString file = path;
    int err = 0;
    m.mDbSource = 1;
    m.mAppFilename = path;
    m.CreateNewDB(file, err);
    if (err != 0 || !m.mAdoCn) throw std::runtime_error("the new model file could not be made");
    m.mAdoCn->Execute(QStringLiteral("DELETE FROM People"));
    m.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (0, 'Facilitator')"));
    m.changes().setUnsavedByHand(true);
    m.mJdgChanged = true;
    m.subFileSave();
    if (m.mEditsNotInWorkingCopy) throw std::runtime_error("the save failed");
    m.mAdoCn.reset();
}

void BM_ConvertFromQVrec(benchmark::State &state) {
    const QString mdb = intermediate();
    const QString out = gDir->filePath(QStringLiteral("converted.ahp"));
    for (auto _ : state) {
        auto m = converted(mdb);
        saveInto(*modelOf(m.get()), out);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = 66430;
}

void BM_SaveSameModel(benchmark::State &state) {
    const QString mdb = intermediate();
    const QString out = gDir->filePath(QStringLiteral("saved.ahp"));
    for (auto _ : state) {
        state.PauseTiming();
        auto m = converted(mdb);
        ModelContext &model = *modelOf(m.get());
        state.ResumeTiming();
        saveInto(model, out);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ConvertFromQVrec)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveSameModel)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gDir.reset(); });
}
