// The open of a model with many participants, as the program opens it into
// a main window (the facilitator's login, the participant's rows, the
// toolbar's person list), beside the People table read on its own:
//
//   BM_OpenWithParticipants/<n>   the sample model with n participants, opened
//   BM_ReadPeople/<n>             the same model's People rows, read
//
// The open should grow with the participants as the reading of their rows
// does: the time per participant of the two (the counters s_per_person)
// stays about the same from 1,000 to 50,000 participants. Each model is made
// once per process, from the sample with n participants added.
#include "BenchCalls.h"
#include "BenchMain.h"
#include "ModelFixture.h"
#include "StopAtPrompts.h"
#include "model/ModelContext.h"
#include "model/People.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "model/ModelChanges.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// The login's name question answered "0" (the facilitator, who has no
// password in the sample); any other prompt stops the benchmark.
class Facilitator : public Prompt::Responder {
public:
    Prompt::Reply answer(const Prompt::Request &request, QWidget *parent) override {
        if (request.kind == Prompt::Kind::Input && request.text.contains(QLatin1String("name"), Qt::CaseInsensitive)) {
            Prompt::Reply r;
            r.text = QStringLiteral("0");
            return r;
        }
        return BenchPrompts::stopper()->answer(request, parent);
    }
};

std::unique_ptr<QTemporaryDir> gFolder;
std::map<int, QString> gModels;
BenchCalls::Window gWindow;

// The sample with participants 4 .. n + 3 added (named, participating).
const QString &model(int n) {
    auto found = gModels.find(n);
    if (found != gModels.end()) return found->second;
    if (!gFolder) gFolder = std::make_unique<QTemporaryDir>();
    const QString path = gFolder->filePath(QStringLiteral("people%1.ahp").arg(n));
    QvTest::buildSampleModel(path);
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < n; ++i)
            cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, 0, -1)"),
                       {i + 4, QStringLiteral("Participant %1").arg(i + 4)});
        cn.Execute(QStringLiteral("COMMIT"));
        cn.Close();
    }
    return gModels.emplace(n, path).first->second;
}

void open(frmMain &w, const QString &path) {
    const QFileInfo fi(path);
    ModelContext &m = *modelOf(&w);
    m.mDbSource = 1;
    m.mLocation = fi.absolutePath() + QLatin1Char('/');
    m.mModelName = fi.fileName();
    WindowParts::subFileLoad(w);
}

void closeWindow() {
    if (!gWindow) return;
    ModelContext &m = *modelOf(gWindow.get());
    m.changes().setUnsavedByHand(false);
    m.mAdoCn.reset();
    m.DeleteBackupFolder();
    gWindow.reset();
}

void BM_OpenWithParticipants(benchmark::State &state) {
    const int n = int(state.range(0));
    const QString &path = model(n);
    Prompt::setResponder(std::make_shared<Facilitator>());
    for (auto _ : state) {
        state.PauseTiming();
        gWindow = BenchCalls::newWindow();
        state.ResumeTiming();
        open(*gWindow, path);
        state.PauseTiming();
        const ModelContext &m = *modelOf(gWindow.get());
        const bool ok = m.mAdoCn && m.mAdoCn->isOpen() && m.mFacilitator && m.mcAltsGlobal.Count() > 0;
        closeWindow();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the model did not open as the facilitator's");
            break;
        }
    }
    BenchPrompts::restore();
    state.counters["s_per_person"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadPeople(benchmark::State &state) {
    const int n = int(state.range(0));
    db::Connection cn(db::Connection::fileConnectionString(model(n)));
    cn.setHoldsLock(false);
    cn.Open();
    for (auto _ : state) benchmark::DoNotOptimize(People::readPeople(cn).size());
    state.counters["s_per_person"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_OpenWithParticipants)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadPeople)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] {
        closeWindow();
        gFolder.reset();
    });
}
