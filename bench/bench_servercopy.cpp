// The copy of a model file into a new server database, against inserting
// the same rows with a QPSQL prepared statement and execBatch in one
// transaction, in the same run, on a PostgreSQL server this benchmark
// starts itself (tests/support/PgServer.h).
//
// The model: 1,000 alternatives, 40 covering objectives and 15 participants,
// with a datum in AltsData and a value in AltsValues for every alternative
// under every covering objective for every participant (2 x 600,000 = 1.2
// million rows). Each round creates a new database, fills it, and drops it
// again; the reference gets its two tables made without the copy's rules.
// The counters: ours_s, reference_s (fastest round, wall clock) and ratio.
#include "ServerModelBench.h"

#include "model/SQLServer.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace ServerModelBench;

std::unique_ptr<QvTest::ModelFile> makeModel() {
    auto f = std::make_unique<QvTest::ModelFile>();
    addDataAndValues(*f, 1);
    f->close();
    return f;
}

double ours(const QString &file, const QString &database) {
    const QString s = gServer->server(), u = gServer->user(), pw = gServer->password();
    must(SQLServer::fcnCreateSQLDatabase(s, database, QStringLiteral("pg_default"), false, u, pw));
    QElapsedTimer t;
    t.start();
    must(SQLServer::fcnCopyAccessModelToSQL(file, s, database, false, u, pw));
    const double secs = t.nsecsElapsed() / 1e9;
    must(SQLServer::fcnDropSQLDatabase(s, database, false, u, pw));
    return secs;
}

// The same rows, read from the file beforehand, inserted by one prepared
// statement per table with execBatch, in one transaction.
double reference(const QString &file, const QString &database) {
    const QString s = gServer->server(), u = gServer->user(), pw = gServer->password();
    must(SQLServer::fcnCreateSQLDatabase(s, database, QStringLiteral("pg_default"), false, u, pw));
    QList<QVariantList> data(5), values(4);
    {
        db::Connection from(db::Connection::fileConnectionString(file));
        from.Open();
        QStringList names;
        from.forEachRow(QStringLiteral("SELECT PID, AID, WRT, DATA, Note FROM AltsData"), {}, names, [&](QVariant *v) {
            for (int i = 0; i < 5; ++i) data[i].append(v[i]);
        });
        from.forEachRow(QStringLiteral("SELECT PID, AID, WRT, ALTVALUE FROM AltsValues"), {}, names, [&](QVariant *v) {
            for (int i = 0; i < 4; ++i) values[i].append(v[i]);
        });
    }
    double secs = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("reference"));
        QString host;
        int port = 0;
        db::Connection::splitServer(s, host, port);
        db.setHostName(host);
        db.setPort(port);
        db.setDatabaseName(database);
        if (!db.open(u, pw)) throw QvError(QvError::Generic, db.lastError().text());
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db);
        db.transaction();
        q.exec(QStringLiteral("CREATE TABLE altsdata (pid integer NOT NULL, aid citext NOT NULL, wrt citext NOT NULL, data varchar(15), "
                              "note text, PRIMARY KEY (pid, aid, wrt))"));
        q.exec(QStringLiteral("CREATE TABLE altsvalues (pid integer NOT NULL, aid citext NOT NULL, wrt citext NOT NULL, "
                              "altvalue double precision NOT NULL, PRIMARY KEY (pid, aid, wrt))"));
        auto batch = [&](const QString &sql, const QList<QVariantList> &cols) {
            QSqlQuery ins(db);
            if (!ins.prepare(sql)) throw QvError(QvError::Generic, ins.lastError().text());
            for (int i = 0; i < cols.size(); ++i) ins.bindValue(i, cols[i]);
            if (!ins.execBatch()) throw QvError(QvError::Generic, ins.lastError().text());
        };
        batch(QStringLiteral("INSERT INTO altsdata (pid, aid, wrt, data, note) VALUES (?, ?, ?, ?, ?)"), data);
        batch(QStringLiteral("INSERT INTO altsvalues (pid, aid, wrt, altvalue) VALUES (?, ?, ?, ?)"), values);
        if (!db.commit()) throw QvError(QvError::Generic, db.lastError().text());
        secs = t.nsecsElapsed() / 1e9;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reference"));
    must(SQLServer::fcnDropSQLDatabase(s, database, false, u, pw));
    return secs;
}

void BM_CopyModelToServer(benchmark::State &state) {
    if (!haveServer(state)) return;
    try {
        auto model = makeModel();
        double best = 1e300, bestRef = 1e300;
        int round = 0;
        for (auto _ : state) {
            // The sides take turns, so that a busy machine slows both alike.
            best = std::min(best, ours(model->path(), QStringLiteral("bench_ours_%1").arg(round)));
            bestRef = std::min(bestRef, reference(model->path(), QStringLiteral("bench_ref_%1").arg(round)));
            ++round;
        }
        state.counters["ours_s"] = best;
        state.counters["reference_s"] = bestRef;
        state.counters["ratio"] = best / bestRef;
        state.counters["rows"] = double(2 * kAlternatives * kCovering * kParticipants);
    } catch (const QvError &e) {
        state.SkipWithError(e.message().toUtf8().constData());
    }
}

} // namespace

BENCHMARK(BM_CopyModelToServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv) { return ServerModelBench::main(argc, argv); }
