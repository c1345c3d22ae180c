// The import and the export of mapped columns, 2,000 alternatives by 20
// columns mapped to one table of an outside database file, each against its
// plain Qt SQL reference, in turns in the same run:
// - the import (read, match, store, recompute the values, refill the grid)
//   against reading the same 40,000 rows into a QHash;
// - the export (read the keys, check, write each column in a transaction)
//   against the same 40,000 updates run as one prepared statement in one
//   transaction.
// The counters: ours_ms, direct_ms (fastest round) and ratio.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "BenchCalls.h"

#include "external/MappedData.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Together with kColumns this gives the 40,000 cells of a round. The import check, the grid rows
// and the keys M1 to M2000 all follow from the two constants.
constexpr int kAlternatives = 2000;
constexpr int kColumns = 20;

BenchCalls::Window gWindow;
QString gSource;
// Filled once by window(), in the order of the column definitions, and passed to both the import
// and the export.
QStringList gKeys;   // the mapped columns

QString field(int j) { return QStringLiteral("F%1").arg(j); }

// Writes the source table with repeatable values. Each is 100 + (k * 7 + j * 13) % 900, so it
// stays within 100 to 999: row 1, column 1 gives 120, and row 2000, column 20 gives 860.
void makeSource() {
    gSource = QDir::tempPath() + QStringLiteral("/bench_mappeddata.db");
    // A file left by an earlier run would make CREATE TABLE fail and its keys collide with the new
    // ones.
    QFile::remove(gSource);
    {
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        dbx.setDatabaseName(gSource);
        dbx.open();
        QSqlQuery q(dbx);
        QStringList cols{QStringLiteral("MapKey varchar(20) PRIMARY KEY")};
        for (int j = 1; j <= kColumns; ++j) cols << field(j) + QStringLiteral(" varchar(15)");
        q.exec(QStringLiteral("CREATE TABLE Source (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // One transaction for all the rows spares a commit to disk for each of the 2,000 inserts.
        dbx.transaction();
        QStringList marks;
        // Counting from 0 gives 21 placeholders, one for MapKey and 20 for the fields.
        for (int j = 0; j <= kColumns; ++j) marks << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO Source VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (int k = 1; k <= kAlternatives; ++k) {
            q.addBindValue(QStringLiteral("M%1").arg(k));
            for (int j = 1; j <= kColumns; ++j) q.addBindValue(QString::number(100 + (k * 7 + j * 13) % 900));
            q.exec();
        }
        dbx.commit();
        dbx.close();
    }
    // Qt wants no live handle or query on a connection being removed, so the block above ends
    // first and destroys both.
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

// Builds the window and its source once, for whichever benchmark runs first. A second build would
// append every key to gKeys again.
frmMain &window() {
    if (gWindow) return *gWindow;
    makeSource();
    gWindow = BenchCalls::newWindow();
    frmMain &w = *gWindow;
    ModelContext &m = *modelOf(&w);
    m.mFacilitator = true;
    // Increasing curves over the source's range of 100 to 1,000.
    QvTest::addObjectives(m, kColumns, QStringLiteral("1"));
    for (llCritFormula &f : m.store().mcLLcritFormulas) {
        f.Low = QStringLiteral("100");
        f.High = QStringLiteral("1000");
        f.Curvature = QStringLiteral("0");
    }
    QvTest::addAlternatives(m, kAlternatives);
    // These texts equal the source's MapKey values, which is how a row of the grid finds its
    // record. Item counts from 1.
    for (int k = 1; k <= kAlternatives; ++k) m.store().mcAltsGlobal.Item(k).MID = QStringLiteral("M%1").arg(k);
    m.mNextAltID = kAlternatives + 1;
    widgetOf(&w)->resize(1400, 900);
    widgetOf(&w)->show();
    WindowParts::subSetDataGridWithData(w);
    BenchCalls::subUpdateGridColsDefs(w);
    for (clsGridColumn &c : m.store().mcGridColsDefs) {
        if (!c.ColumnKey.startsWith(QLatin1Char('N'))) continue;
        c.ColumnConnection = gSource;
        c.ExDatabaseType = 1;
        c.ExTableName = QStringLiteral("Source");
        // The number in the key runs one ahead of the field: N2 maps to F1 and N21 to F20.
        c.ExFieldName = field(c.ColumnKey.mid(1).toInt() - 1);
        c.ExKeyFieldName = QStringLiteral("MapKey");
        gKeys << c.ColumnKey;
    }
    m.mMappingExists = true;
    return w;
}

// A plain connection for one timed round. It has a fixed name, so only one may exist at a time,
// and queries on it must be destroyed before it is.
struct Direct {
    QString name = QStringLiteral("direct");
    QSqlDatabase dbx;
    Direct() {
        dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        dbx.setDatabaseName(gSource);
        dbx.open();
    }
    ~Direct() {
        dbx.close();
        // Assigning an empty handle drops this member's hold on the connection, which would
        // otherwise still be in use when it is removed.
        dbx = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

void BM_ImportAgainstPlainRead(benchmark::State &state) {
    frmMain &m = window();
    bool &importing = modelOf(&m)->mImportingExternalData;
    // Larger than any real time, so the first round always replaces it.
    double ours = 1e300, direct = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int count = 0;
        importing = true;
        const bool ok = Mapping::fcnImportMappedColumns(m, gKeys, count, false, false);
        importing = false;
        ours = std::min(ours, t.nsecsElapsed() / 1e6);
        if (!ok || count != kAlternatives * kColumns) state.SkipWithError("the import did not store every record");

        t.restart();
        {
            Direct d;
            QHash<QString, QString> read;
            read.reserve(kAlternatives * kColumns);
            // One pass per column, 20 in all. Key and field name joined, such as M1F1, keep the
            // 40,000 entries distinct.
            for (int j = 1; j <= kColumns; ++j) {
                QSqlQuery q(d.dbx);
                q.setForwardOnly(true);
                q.exec(QStringLiteral("SELECT \"%1\", \"MapKey\" FROM \"Source\"").arg(field(j)));
                while (q.next()) read.insert(q.value(1).toString() + field(j), q.value(0).toString());
            }
            benchmark::DoNotOptimize(read.size());
        }
        // Read after the block has closed, so opening and closing the connection count towards the
        // direct time.
        direct = std::min(direct, t.nsecsElapsed() / 1e6);
    }
    state.counters["ours_ms"] = ours;
    state.counters["direct_ms"] = direct;
    state.counters["ratio"] = ours / direct;
}

void BM_ExportAgainstPreparedUpdates(benchmark::State &state) {
    frmMain &m = window();
    FlexGrid &g = *WindowParts::flxData(m);
    const ModelContext &model = *modelOf(&m);
    // The grid holds the source's data, as after the import: alone in its
    // process the export would find only empty cells (and say so).
    {
        int imported = 0;
        modelOf(&m)->mImportingExternalData = true;
        const bool ok = Mapping::fcnImportMappedColumns(m, gKeys, imported, false, false);
        modelOf(&m)->mImportingExternalData = false;
        if (!ok || imported == 0) {
            state.SkipWithError("the import before the export failed");
            return;
        }
    }
    double ours = 1e300, direct = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int count = 0;
        const bool ok = Mapping::fcnExportMappedColumns(m, gKeys, count);
        ours = std::min(ours, t.nsecsElapsed() / 1e6);
        // The export counts records, 2,000 in all, where the import counts cells, 40,000.
        if (!ok || count != kAlternatives) state.SkipWithError("the export did not write every record");

        // The same updates with the same texts, read from the grid as well.
        t.restart();
        {
            Direct d;
            d.dbx.transaction();
            for (int j = 1; j <= kColumns; ++j) {
                // A column name can't be bound as a value, so the statement is prepared once per
                // column and then run for 2,000 rows.
                QSqlQuery q(d.dbx);
                q.prepare(QStringLiteral("UPDATE \"Source\" SET \"%1\" = ? WHERE \"MapKey\" = ?").arg(field(j)));
                // The mapped columns follow mposUDCol directly, so F1 is read from mposUDCol + 1.
                const int col = model.mposUDCol + j;
                // Alternatives fill grid rows 2 to 2001.
                for (int r = 2; r <= kAlternatives + 1; ++r) {
                    q.bindValue(0, g.TextMatrix(r, col));
                    q.bindValue(1, g.TextMatrix(r, model.mposMID));
                    q.exec();
                }
            }
            // Must come before d is destroyed, since closing the connection would discard
            // uncommitted updates.
            d.dbx.commit();
        }
        direct = std::min(direct, t.nsecsElapsed() / 1e6);
    }
    state.counters["ours_ms"] = ours;
    state.counters["direct_ms"] = direct;
    state.counters["ratio"] = ours / direct;
}

} // namespace

// The time reported per iteration covers both halves of a round, so the comparison is in the
// counters.
BENCHMARK(BM_ImportAgainstPlainRead)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportAgainstPreparedUpdates)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] {
        // The window goes before the file its columns are mapped to.
        gWindow.reset();
        QFile::remove(gSource);
    });
}
