// The three habits the procedures share: a flag set for a scope, our own event
// pump, and the quiet boundary that logs what it catches.
#include "QvTest.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "platform/EventPump.h"
#include "platform/QvError.h"

#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>

namespace tests_guards {

namespace {

// A window that closes itself (and is deleted on close) when a key reaches
// it: the close comes from an event handler, as a menu's or a button's does.
class ClosesOnKey : public QWidget {
public:
    ClosesOnKey() { setAttribute(Qt::WA_DeleteOnClose); }
protected:
    void keyPressEvent(QKeyEvent *) override { close(); }
};

} // namespace

class tst_Guards : public QObject {
    Q_OBJECT

    static QString readLog() {
        QFile f(Globals::fcnLogFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void init() { QFile::remove(Globals::fcnLogFilePath()); }

    // The flag is back at its earlier value when the scope ends, also by an exception.
    void flagGuardRestores() {
        bool flag = false;
        try {
            FlagGuard<bool> outer(flag, true);
            {
                FlagGuard<bool> inner(flag, true);
            }
            QVERIFY(flag);   // the inner scope gives back the outer one's value
            throw QvError(QStringLiteral("step failed"));
        } catch (const QvError &) {
        }
        QVERIFY(!flag);
    }

    // Handlers that run during the pump see the flag up; afterwards it has its earlier value.
    void doEventsRaisesTheFlag() {
        for (const bool before : {false, true}) {
            bool flag = before;
            bool seen = false;
            bool ran = false;
            QTimer::singleShot(0, this, [&] {
                ran = true;
                seen = flag;
            });
            for (int i = 0; i < 100 && !ran; ++i) Guards::DoEvents(flag);
            QVERIFY(ran);
            QVERIFY(seen);
            QCOMPARE(flag, before);
        }
    }

    // A handler whose window is closed under it and that then pumps (a
    // command that closes its window and goes on in the main window): the
    // pump deletes nothing, so the window lives until the handler has
    // returned, and is deleted by the event loop right after.
    void pumpKeepsAClosedWindow_data() {
        QTest::addColumn<int>("pump");      // 0 DoEvents, 1 DoEvents without user input, 2 a pump inside a pump
        QTest::addColumn<bool>("deleted");  // the handler deletes the window itself before it pumps
        QTest::newRow("our pump") << 0 << false;
        QTest::newRow("our pump, no user input") << 1 << false;
        QTest::newRow("a pump inside a pump") << 2 << false;
        QTest::newRow("deleted outright before the pump") << 0 << true;
    }
    void pumpKeepsAClosedWindow() {
        QFETCH(int, pump);
        QFETCH(bool, deleted);
        auto *w = new ClosesOnKey;
        QPointer<QWidget> window = w;
        bool flag = false;
        bool aliveAfterPump = false;
        bool heldInside = false;
        QEventLoop loop;
        auto doPump = [&] {
            if (pump == 1) Guards::DoEvents(flag, QEventLoop::ExcludeUserInputEvents);
            else Guards::DoEvents(flag);
        };
        QTimer::singleShot(0, &loop, [&] {
            // The window closes inside an event of its own, deeper than this handler.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &key);
            if (deleted) delete window.data();
            if (pump == 2) {
                bool ran = false;
                QTimer::singleShot(0, &loop, [&] {
                    doPump();
                    heldInside = !window.isNull() || deleted;
                    ran = true;
                });
                for (int i = 0; i < 10 && !ran; ++i) doPump();
            } else {
                for (int i = 0; i < 10; ++i) doPump();
                heldInside = true;
            }
            aliveAfterPump = !window.isNull();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        QVERIFY(heldInside);
        QCOMPARE(aliveAfterPump, !deleted);
        QVERIFY(!EventPump::running());
        // Back in the event loop the window went.
        QVERIFY(window.isNull());
    }

    // What a quiet step throws is logged with where it happened; the caller goes on.
    void quietlyLogs_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("ours") << 0 << "loadDocument: no document";
        QTest::newRow("standard") << 1 << "loadDocument: bad index";
        QTest::newRow("anything") << 2 << "loadDocument: unknown error";
    }
    void quietlyLogs() {
        QFETCH(int, kind);
        QFETCH(QString, logged);
        const bool ok = Guards::Quietly("loadDocument", [kind] {
            if (kind == 0) throw QvError(QStringLiteral("no document"));
            if (kind == 1) throw std::out_of_range("bad index");
            throw 7;
        });
        QVERIFY(!ok);
        QVERIFY2(readLog().contains(logged), qPrintable(readLog()));
    }
    void quietlySucceeds() {
        int runs = 0;
        QVERIFY(Guards::Quietly("step", [&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(readLog().isEmpty());
    }
};

QV_TEST_MAIN(tst_Guards)

} // namespace tests_guards
#include "tst_guards.moc"
