// 100 keypads voting on one cell: the votes read, checked and raised by the
// receiver control, through the in-process fake and through a real serial
// port (a pseudo-terminal pair with the simulator on a thread of its own).
#include "BenchMain.h"
#include "platform/keypads/FakeKeypads.h"
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/keypads/KeypadSimulator.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>

using namespace Keypads;

namespace {

constexpr int kKeypads = 100;

void BM_HundredVotesThroughFake(benchmark::State &state) {
    FakeKeypads fake;
    KeypadReceiver rx;
    rx.setLinkFactory(fake.factory());
    rx.setNumKeyPads(kKeypads);
    rx.setKeypadState(1);
    int votes = 0;
    QObject::connect(&rx, &KeypadReceiver::VoteKey, [&](qint16, const QString &) { ++votes; });
    for (auto _ : state) {
        votes = 0;
        for (int k = 1; k <= kKeypads; ++k) fake.press(k, QString::number(k % 10));
        if (votes != kKeypads) state.SkipWithError("votes lost");
    }
}

void BM_HundredVotesThroughPseudoTerminal(benchmark::State &state) {
    QThread thread;
    auto *sim = new KeypadSimulator;
    sim->moveToThread(&thread);
    thread.start();
    QString slave, error;
    bool opened = false;
    QMetaObject::invokeMethod(sim, [&] { opened = sim->openPseudoTerminal(slave, error); }, Qt::BlockingQueuedConnection);
    KeypadReceiver rx;
    rx.setLinkFactory([slave](qint16, QString &) -> KeypadLink * { return new SerialLink(slave); });
    rx.setNumKeyPads(kKeypads);
    if (opened) rx.setKeypadState(1);
    int votes = 0;
    QObject::connect(&rx, &KeypadReceiver::VoteKey, [&](qint16, const QString &) { ++votes; });
    if (!rx.ReplySystemFound()) state.SkipWithError("no receiver on the pseudo-terminal");
    // The keys as the receiver sends them, in one burst.
    QByteArray burst;
    for (int k = 1; k <= kKeypads; ++k) burst += keyLine(k, QString::number(k % 10));
    for (auto _ : state) {
        if (!rx.ReplySystemFound()) break;
        votes = 0;
        QMetaObject::invokeMethod(sim, [&] { sim->sendRaw(burst); }, Qt::BlockingQueuedConnection);
        while (votes < kKeypads) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    rx.ReleasePort();
    QMetaObject::invokeMethod(sim, [&] { sim->closePort(); delete sim; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

} // namespace

BENCHMARK(BM_HundredVotesThroughFake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredVotesThroughPseudoTerminal)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runCore(argc, argv); }
