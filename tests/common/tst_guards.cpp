// The three habits the procedures share: a flag set for a scope, our own event
// pump, and the quiet boundary that logs what it catches.
#include "QvTest.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "platform/QvError.h"

#include <QFile>
#include <QTimer>
#include <stdexcept>

namespace tests_guards {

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
