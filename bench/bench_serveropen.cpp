// Opening a large model from its server database through the open road
// (the window's connection members of a server model, then subFileLoad on
// storage kind 3), against opening the same model from its model file
// (kind 1), in turns, in the same run, on a PostgreSQL server this benchmark
// starts itself (tests/support/PgServer.h).
//
// The model has the figures of the server copy's benchmark: 1,000
// alternatives, 40 covering objectives and 15 participants (the facilitator
// among them), a datum in AltsData and a value in AltsValues for every
// alternative under every covering objective for every participant (2 x
// 600,000 = 1.2 million rows), with the nodes, alternatives and people that
// make it a model a window opens. It is copied into the server once.
// The counters: server_s, file_s (fastest round, wall clock) and ratio. The
// first save after such an open is measured the same way.
#include "ServerModelBench.h"
#include "StopAtPrompts.h"
#include "BenchCalls.h"

#include "model/ModelContext.h"
#include "model/SQLServer.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace ServerModelBench;

// Every question is answered with OK and no text (the login asks a name).
class Answer : public Prompt::Responder {
public:
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { return {}; }
};

std::unique_ptr<QvTest::ModelFile> makeModel() {
    auto f = std::make_unique<QvTest::ModelFile>();
    QList<QVariantList> nodes, alts, active, people;
    for (int c = 1; c <= kCovering; ++c)
        nodes.append({c + 1, QStringLiteral("N%1").arg(c + 1), QStringLiteral("Objective %1").arg(c), QStringLiteral("N1")});
    for (int a = 1; a <= kAlternatives; ++a) {
        alts.append({a, QStringLiteral("A%1").arg(a), QStringLiteral("Alternative %1").arg(a)});
        active.append({QStringLiteral("A%1").arg(a)});
    }
    for (int p = 2; p < kParticipants; ++p) people.append({p, QStringLiteral("Participant %1").arg(p)});
    f->execRows(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (?, ?, ?, ?)"), nodes);
    f->execRows(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName) VALUES (?, ?, ?)"), alts);
    f->execRows(QStringLiteral("INSERT INTO AltsActive (AID) VALUES (?)"), active);
    f->exec(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
    f->execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), people);
    // The facilitator (0) and the fourteen others.
    addDataAndValues(*f, 0);
    f->close();
    return f;
}

// One open in a new window; the seconds of the load, or of the first save
// of a renamed objective after it when save is set.
double openIn(int kind, const QString &file, const QString &database, bool save = false) {
    const BenchCalls::Window window = BenchCalls::newWindow();
    ModelContext &w = *modelOf(window.get());
    w.mDbSource = kind;
    if (kind == 3) {
        w.mSQLSERVER = gServer->server();
        w.mModelName = database;
        w.mDbWindowsAuthentication = false;
        w.mDbUserID = gServer->user();
        w.mdbPassword = gServer->password();
    } else {
        const QFileInfo fi(file);
        w.mLocation = fi.absolutePath() + QLatin1Char('/');
        w.mModelName = fi.fileName();
    }
    w.setmAppFilename();
    w.mAbort = 0;
    QElapsedTimer t;
    t.start();
    WindowParts::subFileLoad(*window);
    const double secs = t.nsecsElapsed() / 1e9;
    if (w.mAbort || !w.mAdoCn || !w.mAdoCn->isOpen() || w.mcAltsData.Count() != kAlternatives * kCovering)
        throw QvError(QvError::Generic, QStringLiteral("The model did not open (kind %1).").arg(kind));
    if (!save) {
        w.mAdoCn->Close();
        return secs;
    }
    NodeDefs *objective = w.store().mcNodeDefs.Find(QStringLiteral("N2"));
    if (!objective) throw QvError(QvError::Generic, QStringLiteral("The model has no objective N2."));
    objective->NodeName += QStringLiteral(" renamed");
    w.changes().setUnsavedByHand(true);
    t.restart();
    w.subFileSave();
    const double saveSecs = t.nsecsElapsed() / 1e9;
    if (w.mEditsNotInWorkingCopy) throw QvError(QvError::Generic, QStringLiteral("The model was not saved (kind %1).").arg(kind));
    w.mAdoCn->Close();
    return saveSecs;
}

void BM_OpenServerModel(benchmark::State &state) {
    if (!haveServer(state)) return;
    try {
        auto model = makeModel();
        const QString s = gServer->server(), u = gServer->user(), pw = gServer->password(), db = QStringLiteral("bench_open");
        SQLServer::fcnDropSQLDatabase(s, db, false, u, pw);
        must(SQLServer::fcnCreateSQLDatabase(s, db, QStringLiteral("pg_default"), false, u, pw));
        must(SQLServer::fcnCopyAccessModelToSQL(model->path(), s, db, false, u, pw));
        Prompt::setResponder(std::make_shared<Answer>());
        double server = 1e300, file = 1e300;
        for (auto _ : state) {
            // The sides take turns, so that a busy machine slows both alike.
            server = std::min(server, openIn(3, QString(), db));
            file = std::min(file, openIn(1, model->path(), QString()));
        }
        BenchPrompts::restore();
        must(SQLServer::fcnDropSQLDatabase(s, db, false, u, pw));
        state.counters["server_s"] = server;
        state.counters["file_s"] = file;
        state.counters["ratio"] = server / file;
        state.counters["rows"] = double(2 * kAlternatives * kCovering * kParticipants);
    } catch (const QvError &e) {
        BenchPrompts::restore();
        state.SkipWithError(e.message().toUtf8().constData());
    }
}

} // namespace

BENCHMARK(BM_OpenServerModel)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The first save after the open (the data and values compared whole), of the
// server model against the model file; the counters as above.
void BM_SaveServerModel(benchmark::State &state) {
    if (!haveServer(state)) return;
    try {
        auto model = makeModel();
        const QString s = gServer->server(), u = gServer->user(), pw = gServer->password(), db = QStringLiteral("bench_save");
        SQLServer::fcnDropSQLDatabase(s, db, false, u, pw);
        must(SQLServer::fcnCreateSQLDatabase(s, db, QStringLiteral("pg_default"), false, u, pw));
        must(SQLServer::fcnCopyAccessModelToSQL(model->path(), s, db, false, u, pw));
        Prompt::setResponder(std::make_shared<Answer>());
        double server = 1e300, file = 1e300;
        for (auto _ : state) {
            server = std::min(server, openIn(3, QString(), db, true));
            file = std::min(file, openIn(1, model->path(), QString(), true));
        }
        BenchPrompts::restore();
        must(SQLServer::fcnDropSQLDatabase(s, db, false, u, pw));
        state.counters["server_s"] = server;
        state.counters["file_s"] = file;
        state.counters["ratio"] = server / file;
    } catch (const QvError &e) {
        BenchPrompts::restore();
        state.SkipWithError(e.message().toUtf8().constData());
    }
}
BENCHMARK(BM_SaveServerModel)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv) { return ServerModelBench::main(argc, argv); }
