// Writing one judgment into the shown participant's judgments: the pair put
// in character-code order with its value inverted, and what each writer does
// with a missing judgment, an unchanged value, a value of many digits and a
// new record's participant text.
#include "QvTest.h"
#include "common/Conversions.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentWrite.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace tests_writejudgment {

using Engine::JudgmentWrite;
using Engine::JudgmentWritten;
using Missing = JudgmentWrite::Missing;
using Same = JudgmentWrite::Same;

// How each writer of the program writes a judgment.
JudgmentWrite writer(const QString &name, float pid) {
    // Each branch sets only what differs from a default JudgmentWrite. The name "host insert"
    // changes nothing, so its rows test the defaults: a new zero is added, an equal value is
    // written again, both kinds of record are marked and the participant text stays empty.
    JudgmentWrite w;
    if (name == QLatin1String("grid")) {   // recording the judgment grid
        // This matters only for a pair without a record: a zero then adds nothing. Over a stored 5
        // the same writer still writes the 0, as the row "zero over a judgment" expects.
        w.missing = Missing::NotAdded;
        w.same = Same::LeavesAlone;
        w.fifteenDigits = true;
        w.pid = Engine::participantText(pid);
    } else if (name == QLatin1String("linked values")) {
        // A zero takes the stored record out, and for a pair without a record it does nothing.
        w.missing = Missing::Removes;
        w.same = Same::LeavesAlone;
        w.pid = Engine::participantText(pid);
    } else if (name == QLatin1String("host merge")) {   // a host's collection merged in
        w.missing = Missing::NotAdded;
        w.same = Same::LeavesAlone;
        // The cast drops the fraction, so 2.5 would become "2". This is why the fractional
        // participant row is not made for this writer.
        w.pid = QString::number(qint64(pid));
    } else if (name == QLatin1String("host post")) {   // the row written by the host call itself
        // A record that was already there keeps its Changed flag as it was, while a record this
        // writer adds is still marked.
        w.marksExisting = false;
    } else if (name == QLatin1String("pair window")) {   // the combined rows stored by the window itself
        w.marksExisting = false;
        w.marksAdded = false;
    } else if (name == QLatin1String("host insert")) {
    } else {   // a participant's judgment for everyone, the questionnaire
        // Any name not listed above ends here; of the names used below that is "everyone". It
        // keeps the defaults apart from the participant text.
        w.pid = Engine::participantText(pid);
    }
    return w;
}

// The first pair of slots runs one set of cases through every writer name and the second pair
// tests Engine::addJudgment. The class is declared in a .cpp file, so its moc output is included
// at the end of the file.
class tst_writejudgment : public QObject {
    Q_OBJECT
private slots:
    // Makes eight rows for each of the seven writer names and a ninth for the three that write the
    // shown participant, 59 in all. The flags computed per name say where the expected results of
    // the writers part.
    void writes_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<double>("before");   // the stored j; -1: no record
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("j");
        QTest::addColumn<float>("pid");
        QTest::addColumn<int>("written");
        QTest::addColumn<double>("after");    // -1: no record
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("pidText");
        const double third = 1.0 / 3;
        const double sevenths = 1.0 / 7;   // many digits
        const int nothing = int(JudgmentWritten::Nothing), added = int(JudgmentWritten::Added),
                  updated = int(JudgmentWritten::Updated), removed = int(JudgmentWritten::Removed);
        for (const char *w : {"grid", "linked values", "host merge", "host post", "host insert", "pair window",
                             "everyone"}) {
            const QString name = QString::fromLatin1(w);
            const bool round = name == QLatin1String("grid");
            const bool pidOfShown = name == QLatin1String("grid") || name == QLatin1String("linked values") ||
                                    name == QLatin1String("everyone");
            const bool marksOld = name != QLatin1String("host post") && name != QLatin1String("pair window");
            const bool marksNew = name != QLatin1String("pair window");
            // The participant text expected in a new record: empty for the writers that give none,
            // "2" for the others. Among the names used here the prefix "host p" fits only "host
            // post", so "host merge" gets "2".
            const QString noPid = name.startsWith(QLatin1String("host p")) || name == QLatin1String("host insert") ||
                                          name == QLatin1String("pair window")
                                      ? QString() : QStringLiteral("2");
            // The writer's name goes in front of the tag, so the same case has a different tag for
            // each writer and a failure says which one it was.
            auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(name + QStringLiteral(": ") + QLatin1String(what))); };
            row("new, in order") << name << -1.0 << QStringLiteral("N2") << QStringLiteral("N3") << 3.0 << 2.0f << added << 3.0 << marksNew << noPid;
            row("new, reversed: its reciprocal") << name << -1.0 << QStringLiteral("N3") << QStringLiteral("N2") << 3.0 << 2.0f << added << third << marksNew
                                                 << noPid;
            // In character order "N10" comes before "N2", since '1' is less than '2'. The pair is
            // therefore stored turned round and 4 becomes 1/4 = 0.25.
            row("new, N10 before N2") << name << -1.0 << QStringLiteral("N2") << QStringLiteral("N10") << 4.0 << 2.0f << added << 0.25 << marksNew << noPid;
            row("many digits, reversed") << name << -1.0 << QStringLiteral("N3") << QStringLiteral("N2") << 7.0 << 2.0f << added
                                         << (round ? Conv::CStr(sevenths).toDouble() : sevenths) << marksNew << noPid;
            // The writers that add a record for a zero. For the others the row expects Nothing and
            // -1, and writes() returns before it reads a mark or a participant text.
            const bool storesZero = !name.startsWith(QLatin1String("grid")) && name != QLatin1String("linked values") &&
                                    name != QLatin1String("host merge");
            row("new zero") << name << -1.0 << QStringLiteral("N2") << QStringLiteral("N3") << 0.0 << 2.0f << (storesZero ? added : nothing)
                            << (storesZero ? 0.0 : -1.0) << (storesZero && marksNew) << noPid;
            const bool removes = name == QLatin1String("linked values");
            // Where the record survives, its participant text must still be the "9" it was stored
            // with, not the text of the writer.
            row("zero over a judgment") << name << 5.0 << QStringLiteral("N2") << QStringLiteral("N3") << 0.0 << 2.0f << (removes ? removed : updated)
                                        << (removes ? -1.0 : 0.0) << (!removes && marksOld)
                                        << QStringLiteral("9");
            const bool leaves = round || name == QLatin1String("linked values") || name == QLatin1String("host merge");
            row("the value it holds") << name << 5.0 << QStringLiteral("N2") << QStringLiteral("N3") << 5.0 << 2.0f << (leaves ? nothing : updated) << 5.0
                                      << (!leaves && marksOld) << QStringLiteral("9");
            // The pair is given as N3, N2, so 2 is stored as 1/2 = 0.5 over the 5. Every writer
            // updates here, since the value differs and is not zero.
            row("another value, reversed") << name << 5.0 << QStringLiteral("N3") << QStringLiteral("N2") << 2.0 << 2.0f << updated << 0.5
                                           << marksOld << QStringLiteral("9");
            if (pidOfShown)
                row("fractional participant") << name << -1.0 << QStringLiteral("N2") << QStringLiteral("N3") << 3.0 << 2.5f << added << 3.0 << true
                                              << QStringLiteral("2.5");
        }
    }
    // Builds an empty model, puts in the earlier record if the row has one, writes once and
    // compares the return value, the number of records and the record's fields.
    void writes() {
        QFETCH(QString, writer);
        QFETCH(double, before);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, j);
        QFETCH(float, pid);
        QFETCH(int, written);
        QFETCH(double, after);
        QFETCH(bool, changed);
        QFETCH(QString, pidText);
        ModelContext m;
        m.mPID = pid;
        // The order is worked out here separately from the writer, so the lookup below fails if
        // the writer stores the pair the other way round. For N3 and N2 the key is "N1N2N3".
        const QString n1 = a < b ? a : b, n2 = a < b ? b : a;
        const QString key = QStringLiteral("N1") + n1 + n2;
        if (before >= 0) {
            Judgment r;
            r.WRT = QStringLiteral("N1");
            r.N1 = n1;
            r.N2 = n2;
            r.j = before;
            // The participant text and the note are values that no writer passes, so an update
            // that replaced the whole record would show in both.
            r.PID = QStringLiteral("9");
            r.Note = QStringLiteral("kept");
            m.store().mcJudgments.Add(r, key);
        }
        // The namespace is spelled out because the fetched QString named writer hides the function
        // of that name.
        QCOMPARE(int(Engine::writeJudgment(m, QStringLiteral("N1"), a, b, j, tests_writejudgment::writer(writer, pid))),
                 written);
        // The count also catches a second record stored under the reversed key beside the first.
        QCOMPARE(m.mcJudgments.Count(), after >= 0 ? 1 : 0);
        if (after < 0) return;
        const Judgment *r = m.mcJudgments.Find(key);
        QVERIFY(r);
        QCOMPARE(r->N1.value(), n1);
        QCOMPARE(r->j.value(), after);
        QCOMPARE(r->Changed, changed);
        QCOMPARE(r->PID, pidText);
        if (before >= 0) QCOMPARE(r->Note, QStringLiteral("kept"));
    }

    // The engine's own writer: 0 changes nothing, even over a judgment; -x stands for 1/x.
    void engineWriter_data() {
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("j");
        QTest::addColumn<double>("after");
        QTest::newRow("zero, no record") << -1.0 << 0.0 << -1.0;
        QTest::newRow("zero over a judgment") << 5.0 << 0.0 << 5.0;
        // The minus sign inverts the value without turning the pair: -4 for N2, N3 is stored as
        // 1/4 = 0.25 under the same key.
        QTest::newRow("negative") << -1.0 << -4.0 << 0.25;
        QTest::newRow("the value it holds") << 5.0 << 5.0 << 5.0;
    }
    void engineWriter() {
        QFETCH(double, before);
        QFETCH(double, j);
        QFETCH(double, after);
        ModelContext m;
        if (before >= 0) Engine::addJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), before, "0");
        // Adding the first record marks it as changed, so the flag is cleared here. Otherwise the
        // zero row would find the mark left by the preparation.
        for (Judgment &r : m.store().mcJudgments) r.Changed = false;
        Engine::addJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), j, QStringLiteral("0"));
        const Judgment *r = m.mcJudgments.Find(QStringLiteral("N1N2N3"));
        QCOMPARE(bool(r), after >= 0);
        if (!r) return;
        QCOMPARE(r->j.value(), after);
        // Any value but 0 marks the record, even the 5 that it already holds.
        QCOMPARE(r->Changed, j != 0.0);
        QCOMPARE(r->PID, QStringLiteral("0"));
    }
};

QV_TEST_MAIN(tst_writejudgment)
} // namespace tests_writejudgment
#include "tst_writejudgment.moc"
