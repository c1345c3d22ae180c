// 100 keypads voting on one cell of the group ratings window: every vote
// read by the receiver control, routed to its participant, turned into a
// value by the column's formula, combined and shown (vote grid, mean and
// spread, the data grid's cell and its total). Through the in-process fake
// and through a real serial port (a pseudo-terminal pair with the simulator
// on a thread of its own). A window on the offscreen platform, its settings,
// data and temporary folders in a temporary directory.
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "common/ProcessState.h"
#include "group/frmRatIndiv.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/FakeKeypads.h"
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadProtocol.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/keypads/KeypadSimulator.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace {

constexpr int kKeypads = 100;

// A main window with goal N1 over Price (N2, increasing 0..100) and Quality
// (N3), two alternatives and 100 participants holding keypads 1..100, with
// the group ratings window open on Price of the first alternative.
struct Session {
    QvTest::ModelFile f;
    BenchCalls::Window owner = BenchCalls::newWindow();
    ModelContext &m = *modelOf(owner.get());
    frmRatIndiv *w = nullptr;

    Session() {
        gProcess().gShowFullPath = false;
        m.mAdoCn = f.connection();
        m.mDbSource = 1;
        m.mPeopleActive = QStringLiteral("Select * from People order by PID");
        m.mFacilitator = true;
        m.mSynIdeal = -1;
        m.mPID = 1;
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("Price"), 0.6);
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("Quality"), 0.4);
        llCritFormula price;
        price.WRT = QStringLiteral("N2");
        price.FType = QStringLiteral("1");
        price.Low = QStringLiteral("0");
        price.High = QStringLiteral("100");
        m.store().mcLLcritFormulas.Add(price, price.WRT);
        llCritFormula quality = price;
        quality.WRT = QStringLiteral("N3");
        quality.FType = QStringLiteral("3");
        m.store().mcLLcritFormulas.Add(quality, quality.WRT);
        QvTest::addAlternative(m, QStringLiteral("A1"), QStringLiteral("Tower"));
        QvTest::addAlternative(m, QStringLiteral("A2"), QStringLiteral("Park"));
        QList<QVariantList> people{{1, "Combined", -1, "", ""}};
        for (int k = 1; k <= kKeypads; ++k) people.append({k + 1, QStringLiteral("P%1").arg(k), 0, "1", QString::number(k)});
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Wave, Keypad) "
                                  "VALUES (?, ?, ?, -1, ?, ?)"),
                   people);
        f.exec(QStringLiteral("UPDATE People SET Combined = -1 WHERE PID = 0"));
        frmMain &window = *owner;
        WindowParts::subSetDataGridWithData(window);
        WindowParts::Tab1(window)->setCurrTab(8);
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N2")));
        FlexGrid &data = *WindowParts::flxData(window);
        data.setRow(2);
        data.setCol(data.ColIndex(QStringLiteral("N2")));
        BenchCalls::mnuDataAssessIndividual_click(window);
        w = WindowParts::mFrmRatIndiv(window);
    }
    ~Session() {
        if (w) w->mnuFileClose_Click();
    }
    bool votesOn(Keypads::KeypadReceiver::LinkFactory factory) {
        if (!w || !w->loaded()) return false;
        w->Reply1->setLinkFactory(std::move(factory));
        w->subKeypadsOnOff();
        return m.mRespondToKeyPads;
    }
    // Every participant has an entry with the value his keypad's vote gives.
    bool allVoted(int round) const {
        for (int i = 1; i <= kKeypads; ++i)
            if (m.IndivData[std::size_t(i)] != QString::number((i + round) % 90 + 1)) return false;
        return true;
    }
};

QByteArray votesBurst(int round) {
    QByteArray burst;
    for (int k = 1; k <= kKeypads; ++k) {
        for (const QChar c : QString::number((k + round) % 90 + 1)) burst += Keypads::keyLine(k, QString(c));
        burst += Keypads::keyLine(k, QStringLiteral("*"));
    }
    return burst;
}

void BM_HundredVotesOnACellThroughFake(benchmark::State &state) {
    Session s;
    Keypads::FakeKeypads fake;
    if (!s.votesOn(fake.factory())) {
        state.SkipWithError("the window or its receiver did not open");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        fake.sendRaw(votesBurst(round));
        if (!s.allVoted(round)) state.SkipWithError("votes lost");
    }
    state.counters["votes"] = benchmark::Counter(double(state.iterations()) * kKeypads, benchmark::Counter::kIsRate);
}

void BM_HundredVotesOnACellThroughPseudoTerminal(benchmark::State &state) {
    Session s;
    QThread thread;
    auto *sim = new Keypads::KeypadSimulator;
    sim->moveToThread(&thread);
    thread.start();
    QString slave, error;
    bool opened = false;
    QMetaObject::invokeMethod(sim, [&] { opened = sim->openPseudoTerminal(slave, error); }, Qt::BlockingQueuedConnection);
    const bool on = opened && s.votesOn([slave](qint16, QString &) -> Keypads::KeypadLink * { return new Keypads::SerialLink(slave); });
    if (!on) state.SkipWithError("no receiver on the pseudo-terminal");
    int round = 0;
    for (auto _ : state) {
        if (!on) break;
        ++round;
        const QByteArray burst = votesBurst(round);
        QMetaObject::invokeMethod(sim, [&] { sim->sendRaw(burst); }, Qt::BlockingQueuedConnection);
        QElapsedTimer guard;
        guard.start();
        while (!s.allVoted(round) && guard.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!s.allVoted(round)) state.SkipWithError("votes lost");
    }
    if (s.w) s.w->Reply1->ReleasePort();
    QMetaObject::invokeMethod(sim, [&] { sim->closePort(); delete sim; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

} // namespace

BENCHMARK(BM_HundredVotesOnACellThroughFake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredVotesOnACellThroughPseudoTerminal)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Nothing of the user's: settings, data and temporary files go to a folder of the run.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/qvbench-XXXXXX"));
    for (const char *sub : {"home", "config", "data", "state", "cache", "tmp"}) QDir(root.path()).mkpath(QString::fromLatin1(sub));
    auto set = [&](const char *var, const char *sub) { qputenv(var, QFile::encodeName(root.path() + QLatin1Char('/') + QString::fromLatin1(sub))); };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_DATA_HOME", "data");
    set("XDG_STATE_HOME", "state");
    set("XDG_CACHE_HOME", "cache");
    set("TMPDIR", "tmp");
    set("XDG_CONFIG_DIRS", "config");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("QuorvaneBench"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root.path() + QStringLiteral("/config"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
