// The keypad layer: the line protocol, the receiver control over the fake, a
// real serial port (a pseudo-terminal pair) and a local socket, and what it
// does with a receiver that is absent, silent, unplugged or sends rubbish.
#include "QvTest.h"
#include "platform/keypads/FakeKeypads.h"
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadProtocol.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/keypads/KeypadSimulator.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace tests_keypads {

using namespace Keypads;

namespace {

// A receiver control with its keys and log entries recorded.
struct Watched {
    KeypadReceiver rx;
    QStringList votes;       // "keypad:key"
    QStringList facilitator;
    QStringList log;

    Watched() {
        // The logger and the two connections below capture this. The struct holds a QObject and so
        // cannot be copied or moved, which keeps the captured address valid.
        rx.setLogger([this](const QString &e) { log << e; });
        // Bounds how long a start waits for READY. The tests with a silent receiver shorten it to
        // 50 or 150, so that they need not sit out the full time.
        rx.setReplyTimeout(2000);
        QObject::connect(&rx, &KeypadReceiver::VoteKey, [this](qint16 k, const QString &key) {
            votes << QStringLiteral("%1:%2").arg(k).arg(key);
        });
        QObject::connect(&rx, &KeypadReceiver::FacilitatorKey, [this](const QString &key) { facilitator << key; });
    }
    // Puts the control on port 1 without starting it. A test that needs another port calls
    // setCommPort after this. Passing 0 as technographer leaves no keypad as the facilitator's: a
    // press on keypad 0 is then logged as out of range.
    void setUp(int keypads, int technographer) {
        rx.setCommPort(1);
        rx.setNumKeyPads(qint16(keypads));
        rx.setFacilitator(qint16(technographer));
    }
};

// A receiver on the fake keypads for keypads 1 to keypads, technographer's
// keypad the facilitator's, started.
struct Started {
    // Declared before w and therefore destroyed after it, so the receiver goes while the fake that
    // supplied its link still exists. The tests also unpack the two members in this order with a
    // structured binding.
    FakeKeypads fake;
    Watched w;
    Started(int keypads, int technographer) {
        // The factory must be in place before the start, because setKeypadState(1) is what makes
        // the link. Without it the control would fall back on the process default.
        w.rx.setLinkFactory(fake.factory());
        w.setUp(keypads, technographer);
        w.rx.setKeypadState(1);
    }
};

// The receiver's side on a thread of its own, as the simulator program runs
// it in its own process: the control blocks while it waits for READY.
class SimulatorThread {
public:
    SimulatorThread() {
        // Created without a parent, since Qt refuses to move an object that has one to another
        // thread.
        mSim = new KeypadSimulator;
        mSim->moveToThread(&mThread);
        mThread.start();
    }
    ~SimulatorThread() {
        // The simulator is closed and deleted on its own thread, and before quit: once the event
        // loop has ended, a blocking call would wait for ever.
        call([this] { mSim->closePort(); delete mSim; });
        mThread.quit();
        mThread.wait();
    }
    // Runs f on the simulator's thread and returns when it is done, so lambdas may capture locals
    // by reference and their results can be read straight afterwards. Calling it from the
    // simulator's own thread would deadlock.
    template <class F> void call(F f) { QMetaObject::invokeMethod(mSim, f, Qt::BlockingQueuedConnection); }
    // The tests use this pointer inside call(), so that the simulator is touched on the thread it
    // lives on.
    KeypadSimulator *sim() { return mSim; }
    bool press(int keypad, const QString &key) {
        bool sent = false;
        call([&] { sent = mSim->press(keypad, key); });
        return sent;
    }
    void sendRaw(const QByteArray &bytes) { call([&] { mSim->sendRaw(bytes); }); }

private:
    QThread mThread;
    KeypadSimulator *mSim;
};

// Waits for the count of a list to reach n while the event loop runs.
bool waitFor(const QStringList &list, int n) { return QTest::qWaitFor([&] { return list.size() >= n; }, 3000); }

} // namespace

class tst_keypads : public QObject {
    Q_OBJECT
private slots:
    void parsesLines_data();
    void parsesLines();
    void splitsAndCutsLines();

    void fakeStartsAndRoutesKeys();
    void fakeReceiverAbsent_data();
    void fakeReceiverAbsent();
    void keypadOutsideRangeRejected_data();
    void keypadOutsideRangeRejected();
    void malformedInputIgnoredAndLogged();
    void rejectsLoggedWithinACap();
    void keysWhileStoppedAreNoVotes();
    void handlerMayReleaseThePort();
    void portChangeReleasesAndUnplugStops();

    void serialThroughPseudoTerminal();
    void serialSilentOrAbsent();
    void localSocketRoute();
    void simulatorProgram();
    void addressesChecked_data();
    void addressesChecked();
};

// ---- protocol ---------------------------------------------------------------------

void tst_keypads::parsesLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    // keypad and key are compared only in rows of kind Key; the other rows carry 0 and an empty
    // string as fillers.
    QTest::addColumn<int>("keypad");
    QTest::addColumn<QString>("key");
    QTest::newRow("key") << QByteArray("KEY 12 7") << int(Message::Key) << 12 << "7";
    QTest::newRow("key with CR") << QByteArray("KEY 3 *\r") << int(Message::Key) << 3 << "*";
    QTest::newRow("letter key") << QByteArray("KEY 250 B") << int(Message::Key) << 250 << "B";
    QTest::newRow("ready") << QByteArray("READY") << int(Message::Ready) << 0 << "";
    QTest::newRow("start") << QByteArray("START 50 12") << int(Message::Start) << 0 << "";
    QTest::newRow("two-character key") << QByteArray("KEY 3 10") << int(Message::Invalid) << 0 << "";
    QTest::newRow("no key") << QByteArray("KEY 3") << int(Message::Invalid) << 0 << "";
    QTest::newRow("negative keypad") << QByteArray("KEY -3 5") << int(Message::Invalid) << 0 << "";
    // Six digits make the line itself malformed, whereas 99999 in keypadOutsideRangeRejected_data
    // gets as far as the range check.
    QTest::newRow("keypad of six digits") << QByteArray("KEY 123456 5") << int(Message::Invalid) << 0 << "";
    QTest::newRow("punctuation key") << QByteArray("KEY 3 ;") << int(Message::Invalid) << 0 << "";
    QTest::newRow("double blank") << QByteArray("KEY  3 5") << int(Message::Invalid) << 0 << "";
    QTest::newRow("lower case") << QByteArray("key 3 5") << int(Message::Invalid) << 0 << "";
    // Seven bytes: "KEY 3 " takes six and the seventh, 0xff, lies outside ASCII.
    QTest::newRow("binary") << QByteArray("KEY 3 \xff", 7) << int(Message::Invalid) << 0 << "";
    QTest::newRow("empty") << QByteArray() << int(Message::Invalid) << 0 << "";
}

void tst_keypads::parsesLines() {
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    const Message m = parseLine(line);
    QCOMPARE(int(m.kind), kind);
    if (kind == Message::Key) {
        QTEST(m.keypad, "keypad");
        QTEST(m.key, "key");
    }
    // The numbers are fixed here because "START 50 12" is the one row of this kind.
    if (kind == Message::Start) {
        QCOMPARE(m.keypads, 50);
        QCOMPARE(m.facilitator, 12);
    }
}

void tst_keypads::splitsAndCutsLines() {
    LineSplitter s;
    // Text without an LF is held back and joined to the next feed: "KEY 1" and " 5\n" together
    // give "KEY 1 5". The "KE" at the end of that second feed stays pending in the same way.
    QVERIFY(s.feed("KEY 1").isEmpty());
    QList<LineSplitter::Line> l = s.feed(" 5\nKEY 2 6\nKE");
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].text, QByteArray("KEY 1 5"));
    QCOMPARE(l[1].text, QByteArray("KEY 2 6"));
    // A line without end: cut once, the rest of it dropped up to its LF.
    l = s.feed(QByteArray(100, 'x'));
    // The overlong line is handed over at once, without waiting for its LF. The pending "KE" is
    // the start of it, so it does not turn up in a later line.
    QCOMPARE(l.size(), 1);
    QVERIFY(l[0].overlong);
    QVERIFY(s.feed(QByteArray(100, 'y')).isEmpty());
    l = s.feed("yyy\nKEY 4 2\n");
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].text, QByteArray("KEY 4 2"));
    QVERIFY(!l[0].overlong);
}

// ---- the control over the fake ------------------------------------------------------

void tst_keypads::fakeStartsAndRoutesKeys() {
    Started started(30, 31);
    auto &[fake, w] = started;
    QVERIFY(w.rx.ReplySystemFound());
    QCOMPARE(w.rx.KeypadState(), 1);
    // The start line carries the keypad count and then the facilitator's number, both taken from
    // the settings made before the start.
    QCOMPARE(fake.link()->written, QList<QByteArray>{"START 30 31"});

    fake.press(1, "5");
    fake.press(30, "0");
    fake.press(31, "*");   // the technographer's keypad, beyond the participants'
    fake.press(7, "A");
    // The fake delivers keys synchronously, so the lists can be checked without running the event
    // loop. Keypad 31 is absent here although it is past the count of 30, and the empty log shows
    // that it was not rejected either.
    QCOMPARE(w.votes, (QStringList{"1:5", "30:0", "7:A"}));
    QCOMPARE(w.facilitator, QStringList{"*"});
    QVERIFY(w.log.isEmpty());

    // Stopping keeps the port and the receiver found; starting again reuses the port.
    w.rx.setKeypadState(0);
    QCOMPARE(w.rx.KeypadState(), 0);
    QVERIFY(w.rx.ReplySystemFound());
    QCOMPARE(fake.link()->written.last(), QByteArray("STOP"));
    w.rx.setKeypadState(1);
    QCOMPARE(fake.linksMade(), 1);
    QCOMPARE(w.rx.KeypadState(), 1);

    // Released: the next start opens the port anew.
    w.rx.ReleasePort();
    QCOMPARE(w.rx.KeypadState(), 0);
    w.rx.setKeypadState(1);
    QCOMPARE(fake.linksMade(), 2);
    QVERIFY(w.rx.ReplySystemFound());
}

void tst_keypads::fakeReceiverAbsent_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("answers");
    // A part of the text expected in lastError. The first three rows leave answers true, so their
    // failure comes from the port and not from a missing READY.
    QTest::addColumn<QString>("reason");
    QTest::newRow("no port set") << 0 << false << true << "No keypad receiver port";
    QTest::newRow("port absent") << 9 << false << true << "no port COM9";
    QTest::newRow("port busy") << 2 << true << true << "in use";
    QTest::newRow("receiver silent") << 1 << false << false << "did not answer";
}

void tst_keypads::fakeReceiverAbsent() {
    QFETCH(int, port);
    QFETCH(bool, busy);
    QFETCH(bool, answers);
    QFETCH(QString, reason);
    FakeKeypads fake;
    if (busy) fake.busyPorts.insert(port);
    fake.answers = answers;
    Watched w;
    w.rx.setLinkFactory(fake.factory());
    w.rx.setReplyTimeout(50);
    w.setUp(10, 0);
    // Has to follow setUp, which sets port 1. The value 0 stands for no port set.
    w.rx.setCommPort(qint16(port));
    w.rx.setKeypadState(1);
    QVERIFY(!w.rx.ReplySystemFound());
    QCOMPARE(w.rx.KeypadState(), 0);
    QVERIFY2(w.rx.lastError().contains(reason), qPrintable(w.rx.lastError()));
    QVERIFY(!w.log.isEmpty());
    // A failed start must not leave the control listening, so this key may not become a vote.
    fake.press(1, "1");
    QVERIFY(w.votes.isEmpty());
}

void tst_keypads::keypadOutsideRangeRejected_data() {
    QTest::addColumn<int>("keypad");
    QTest::newRow("zero") << 0;
    QTest::newRow("one past the count") << 11;
    QTest::newRow("far past") << 99999;
}

void tst_keypads::keypadOutsideRangeRejected() {
    QFETCH(int, keypad);
    Started started(10, 0);
    auto &[fake, w] = started;
    fake.press(keypad, "3");
    QVERIFY(w.votes.isEmpty());
    QVERIFY(w.facilitator.isEmpty());
    QCOMPARE(w.log.size(), 1);
    QVERIFY2(w.log[0].contains(QStringLiteral("keypad %1 outside 1 to 10").arg(keypad)), qPrintable(w.log[0]));
    // The highest number in range still counts, and one rejected key has not stopped the control.
    fake.press(10, "3");
    QCOMPARE(w.votes, QStringList{"10:3"});
}

void tst_keypads::malformedInputIgnoredAndLogged() {
    Started started(10, 0);
    auto &[fake, w] = started;
    // Three bad lines in one read: a key that is punctuation, an unknown word and binary bytes.
    // Each gives one log entry, at indexes 0 to 2.
    fake.sendRaw(QByteArray("KEY 2 ;\nhello\n\x01\x02\xff\n"));
    fake.sendRaw(QByteArray(5000, 'z'));
    fake.sendRaw("\nKEY 4 7\n\n");
    QCOMPARE(w.votes, QStringList{"4:7"});
    // Three entries for the lines of the first read and one for the 5000 bytes, which are cut as a
    // single overlong line. The LF that opens the last read ends that line, and the empty line at
    // its end is skipped without an entry.
    QCOMPARE(w.log.size(), 4);
    QVERIFY(w.log[2].contains("\\x01\\x02\\xff"));
    QVERIFY(w.log[3].contains("overlong"));
    // Entries stay short even for the 5000-byte line, so rubbish on the port cannot swell the log.
    for (const QString &e : w.log) QVERIFY2(e.size() < 200, qPrintable(e));
}

void tst_keypads::rejectsLoggedWithinACap() {
    Started started(10, 0);
    auto &[fake, w] = started;
    for (int i = 0; i < 500; ++i) fake.sendRaw("junk\n");
    // The one entry above the cap is the notice that further rejects are not logged. Of the 500
    // lines the rest leave no trace, yet the valid key below still gets through.
    QCOMPARE(w.log.size(), KeypadReceiver::MaxLoggedRejects + 1);
    QVERIFY(w.log.last().contains("not logged"));
    fake.press(2, "2");
    QCOMPARE(w.votes, QStringList{"2:2"});
}

void tst_keypads::keysWhileStoppedAreNoVotes() {
    Started started(10, 5);
    auto &[fake, w] = started;
    w.rx.setKeypadState(0);
    fake.press(1, "1");
    fake.press(5, "*");
    QVERIFY(w.votes.isEmpty());
    QVERIFY(w.facilitator.isEmpty());
}

void tst_keypads::handlerMayReleaseThePort() {
    // The technographer's "0" closes a window, which releases the port, while
    // more keys of the same read are still waiting.
    Started started(10, 9);
    auto &[fake, w] = started;
    // Connected after the recorder in Watched, and slots run in the order of connection, so the
    // "0" is recorded before the port is released.
    QObject::connect(&w.rx, &KeypadReceiver::FacilitatorKey, &w.rx, [&](const QString &) { w.rx.ReleasePort(); });
    // All three lines arrive in one read. The second releases the port from inside the loop over
    // them, so the third must be dropped although it has already been received.
    fake.sendRaw("KEY 1 1\nKEY 9 0\nKEY 2 2\n");
    QCOMPARE(w.votes, QStringList{"1:1"});
    QCOMPARE(w.facilitator, QStringList{"0"});
    QCOMPARE(w.rx.KeypadState(), 0);
    // Carries out pending deleteLater calls now, so that objects released inside the handler are
    // destroyed while the test is still running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_keypads::portChangeReleasesAndUnplugStops() {
    Started started(10, 0);
    auto &[fake, w] = started;
    w.rx.setCommPort(1);   // the same port: nothing happens
    QCOMPARE(w.rx.KeypadState(), 1);
    w.rx.setCommPort(2);
    QCOMPARE(w.rx.KeypadState(), 0);
    // The old link may be gone already or merely closed and awaiting deletion; both count as
    // released.
    QVERIFY(!fake.link() || !fake.link()->isOpen());
    w.rx.setKeypadState(1);
    QCOMPARE(fake.linksMade(), 2);

    QSignalSpy lost(&w.rx, &KeypadReceiver::ReceiverLost);
    fake.unplug();
    QCOMPARE(lost.size(), 1);
    QCOMPARE(w.rx.KeypadState(), 0);
    QVERIFY(!w.rx.ReplySystemFound());
    fake.press(1, "1");
    QVERIFY(w.votes.isEmpty());
}

// ---- the real routes --------------------------------------------------------------------

void tst_keypads::serialThroughPseudoTerminal() {
    // Declared before w, so that the receiver is destroyed first and the simulator's end of the
    // line outlives it.
    SimulatorThread st;
    QString slave, error;
    bool opened = false;
    st.call([&] { opened = st.sim()->openPseudoTerminal(slave, error); });
    QVERIFY2(opened, qPrintable(error));

    Watched w;
    // The link goes to the device the simulator opened, whatever port number is set. The path is
    // captured by value because the factory is kept for later starts.
    w.rx.setLinkFactory([slave](qint16, QString &) -> KeypadLink * { return new SerialLink(slave); });
    w.setUp(100, 101);
    w.rx.setKeypadState(1);
    QVERIFY2(w.rx.ReplySystemFound(), qPrintable(w.rx.lastError()));
    QCOMPARE(w.rx.KeypadState(), 1);
    int keypads = 0, technographer = 0;
    // The test never tells the simulator these numbers: it has them from the control's START line,
    // so they show that the line crossed the terminal.
    st.call([&] { keypads = st.sim()->keypads(); technographer = st.sim()->facilitator(); });
    QCOMPARE(keypads, 100);
    QCOMPARE(technographer, 101);

    // The key is the last digit of the keypad number, so keypad 1 sends "1" and keypad 100 sends
    // "0". This gives the first and last votes checked below.
    for (int k = 1; k <= 100; ++k) QVERIFY(st.press(k, QString::number(k % 10)));
    QVERIFY(st.press(101, "*"));
    QVERIFY(waitFor(w.votes, 100));
    QVERIFY(waitFor(w.facilitator, 1));
    QCOMPARE(w.votes.first(), QString("1:1"));
    QCOMPARE(w.votes.last(), QString("100:0"));

    // Rubbish and a keypad beyond the count: logged, not raised, and later keys still come.
    static const char raw[] = "\x00\x7f garbage\nKEY 102 1\n";
    // The length is passed explicitly because the data begins with a zero byte, at which a C
    // string would end. The 1 taken off is the literal's own terminator.
    st.sendRaw(QByteArray(raw, sizeof raw - 1));
    QVERIFY(st.press(3, "9"));
    QVERIFY(waitFor(w.votes, 101));
    QCOMPARE(w.votes.last(), QString("3:9"));
    // One entry for the garbage line and one for keypad 102, which is past both the 100
    // participants and the facilitator's 101.
    QCOMPARE(w.log.size(), 2);

    // Unplugged mid-session.
    QSignalSpy lost(&w.rx, &KeypadReceiver::ReceiverLost);
    // The call blocks this thread without running its event loop, so the loss cannot be noticed
    // before the spy starts waiting.
    st.call([&] { st.sim()->closePort(); });
    QVERIFY(lost.wait(3000));
    QCOMPARE(w.rx.KeypadState(), 0);
    QVERIFY(!w.rx.ReplySystemFound());
}

void tst_keypads::serialSilentOrAbsent() {
    // A pseudo-terminal that nobody answers on: the start times out.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The slave side can be opened only after both calls have succeeded.
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    // ptsname returns a static buffer, so the name is copied into a QString at once.
    const QString slave = QString::fromLocal8Bit(::ptsname(master));
    Watched w;
    w.rx.setReplyTimeout(150);
    w.rx.setLinkFactory([slave](qint16, QString &) -> KeypadLink * { return new SerialLink(slave); });
    w.setUp(10, 0);
    w.rx.setKeypadState(1);
    QVERIFY(!w.rx.ReplySystemFound());
    QCOMPARE(w.rx.KeypadState(), 0);
    QVERIFY(w.rx.lastError().contains("did not answer"));
    // The link lets go of the slave before the master is closed, so the control does not see a
    // hang-up here.
    w.rx.ReleasePort();
    ::close(master);

    // A device that does not exist.
    w.rx.setCommPort(2);
    w.rx.setLinkFactory([](qint16, QString &) -> KeypadLink * { return new SerialLink("/dev/qv-no-such-port"); });
    w.rx.setKeypadState(1);
    QVERIFY(!w.rx.ReplySystemFound());
    QVERIFY(w.rx.lastError().contains("/dev/qv-no-such-port"));
}

void tst_keypads::localSocketRoute() {
    const QString path = simulatorSocketPath(3);
    Watched w;
    w.setUp(20, 0);
    w.rx.setCommPort(3);
    // Nobody listening yet: not found, and the default address is the serial port.
    QCOMPARE(defaultAddress(3), QString("/dev/ttyS2"));
    w.rx.setLinkFactory([path](qint16, QString &error) { return linkForAddress("local:" + path, 9600, error); });
    w.rx.setKeypadState(1);
    QVERIFY(!w.rx.ReplySystemFound());

    // The simulator replaces a socket left behind, never another file.
    const QString plain = QvTest::tempPath("not-a-socket");
    QVERIFY(QvTest::writeFile(plain, "keep"));
    KeypadSimulator probe;
    QString why;
    QVERIFY(!probe.listenLocal(plain, why));
    // The size is still that of "keep", so the refused listen neither removed nor emptied the
    // file.
    QCOMPARE(QFileInfo(plain).size(), 4);

    SimulatorThread st;
    bool listening = false;
    QString error;
    st.call([&] { listening = st.sim()->listenLocal(path, error); });
    QVERIFY2(listening, qPrintable(error));
    // The same call gave the serial device above. Now that a simulator listens on the port's
    // socket, the socket takes precedence.
    QCOMPARE(defaultAddress(3), "local:" + path);
    w.rx.setLinkFactory({});   // the process default finds the simulator by the port number
    w.rx.setKeypadState(1);
    QVERIFY2(w.rx.ReplySystemFound(), qPrintable(w.rx.lastError()));
    QVERIFY(st.press(20, "4"));
    // The simulator refuses this press, so nothing is sent and the list below holds exactly one
    // vote.
    QVERIFY(!st.press(21, "$"));
    QVERIFY(waitFor(w.votes, 1));
    QCOMPARE(w.votes, QStringList{"20:4"});

    w.rx.setKeypadState(0);
    // STOP reaches the simulator some time after the control has stopped, so its state is polled.
    // The event loop runs between the polls and lets the bytes out.
    QVERIFY(QTest::qWaitFor([&] { bool r = true; st.call([&] { r = st.sim()->receiving(); }); return !r; }, 3000));

    QSignalSpy lost(&w.rx, &KeypadReceiver::ReceiverLost);
    st.call([&] { st.sim()->closePort(); });
    QVERIFY(lost.wait(3000));
    QVERIFY(!w.rx.ReplySystemFound());
}

void tst_keypads::simulatorProgram() {
    const QString program = QCoreApplication::applicationDirPath() + "/keypadsim";
    if (!QFileInfo(program).isExecutable()) QSKIP("the keypad simulator is built with the whole project");
    const QString path = QvTest::tempPath("sim.sock");
    QProcess sim;
    sim.start(program, {"--socket", path});
    QVERIFY(sim.waitForStarted());
    // The socket file appears once the program listens; a start before that would find no
    // receiver.
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 5000));

    Watched w;
    w.setUp(5, 0);
    w.rx.setLinkFactory([path](qint16, QString &error) { return linkForAddress("local:" + path, 9600, error); });
    w.rx.setKeypadState(1);
    QVERIFY2(w.rx.ReplySystemFound(), qPrintable(w.rx.lastError()));

    // The first command gives three votes and the last gives two. The middle one gives none:
    // keypad 7 is past the count of 5 and ";" is no key.
    sim.write("1-3 5\n7 ;\nrandom 4-5\n");
    QVERIFY(waitFor(w.votes, 5));
    QCOMPARE(w.votes.mid(0, 3), (QStringList{"1:5", "2:5", "3:5"}));
    for (const QString &v : w.votes.mid(3)) QVERIFY2(QRegularExpression("^[45]:[1-9]$").match(v).hasMatch(), qPrintable(v));

    QSignalSpy lost(&w.rx, &KeypadReceiver::ReceiverLost);
    sim.write("quit\n");
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), 0);
    // Waiting for the process does not run this thread's event loop, so the closed socket is
    // noticed only during this wait.
    QVERIFY(lost.wait(3000));
    QCOMPARE(w.votes.size(), 5);
}

void tst_keypads::addressesChecked_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    // Accepted rows need no such device or socket on the machine, since the link is made here but
    // not opened.
    QTest::newRow("serial device") << "/dev/ttyUSB0" << true;
    QTest::newRow("local socket") << "local:/run/user/1000/k" << true;
    QTest::newRow("relative socket") << "local:k" << false;
    QTest::newRow("a plain file") << "/home/me/notes.txt" << false;
    // Begins with /dev/ but leaves it again, so a check of the prefix alone would let it through.
    QTest::newRow("out of /dev") << "/dev/../etc/passwd" << false;
    QTest::newRow("a command") << "|rm -rf ~" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_keypads::addressesChecked() {
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QString error;
    // The caller owns the link. A refused address gives null and a reason in error, while an
    // accepted one leaves error empty.
    std::unique_ptr<KeypadLink> link(linkForAddress(address, 9600, error));
    QCOMPARE(bool(link), accepted);
    QCOMPARE(error.isEmpty(), accepted);
}

QV_TEST_MAIN(tst_keypads)

} // namespace tests_keypads
#include "tst_keypads.moc"
