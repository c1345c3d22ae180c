// The group ratings data of one cell without a window: entries turned into
// values by each formula type, the mean and spread of the entries (plain and
// weighted), a cell loaded from and saved to the model, and a save that the
// database refuses leaving every participant's rows as they were.
#include "platform/richtext/RichText.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "group/RatingsData.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"

namespace tests_ratingsdata {

namespace {

// Objectives N2 (INCR 0..10), N3 (DECR 0..10), N4 (DIRECT), N5 (RATINGS with
// I1 .6 and I2 .2), N6 (STEP at 0 -> .25, 10 -> .75), N7 (INCR without High),
// N8 (INCR 0..10, curvature 2); participants 2, 3 and 4 active.
struct Cell {
    // The model context borrows the connection of this database file, so the file is declared
    // first. Members are destroyed in reverse order, and the context is gone before the file it
    // works on.
    QvTest::ModelFile f;
    ModelContext m;
    Engine::ActiveParticipants people;
    Cell() {
        m.mAdoCn = f.connection();
        // Bounds and curvature are passed as text, so an empty string stands for a bound that was
        // not set. N7 relies on this with its missing High. The objective is the key, which gives
        // each one a single formula.
        auto formula = [&](const char *wrt, const char *type, const char *low, const char *high, const char *curv) {
            llCritFormula x;
            x.WRT = QString::fromLatin1(wrt);
            x.FType = QString::fromLatin1(type);
            x.Low = QString::fromLatin1(low);
            x.High = QString::fromLatin1(high);
            x.Curvature = QString::fromLatin1(curv);
            m.store().mcLLcritFormulas.Add(x, x.WRT);
        };
        formula("N2", "1", "0", "10", "0");
        formula("N3", "2", "0", "10", "");
        formula("N4", "3", "", "", "");
        formula("N5", "4", "", "", "");
        formula("N6", "5", "", "", "");
        formula("N7", "1", "0", "", "");
        formula("N8", "1", "0", "10", "2");
        // The key joins objective and intensity, so I1 can exist under both N5 and N6 without a
        // clash.
        auto intensity = [&](const char *wrt, const char *iid, double ge, double lp) {
            llCritIntensity i;
            i.WRT = QString::fromLatin1(wrt);
            i.IID = QString::fromLatin1(iid);
            i.StepGE = ge;
            i.Lpriority = lp;
            m.store().mcLLcritIntensities.Add(i, i.WRT + i.IID);
        };
        intensity("N5", "I1", 0, 0.6);
        intensity("N5", "I2", 0, 0.2);
        intensity("N6", "I1", 0, 0.25);
        intensity("N6", "I2", 10, 0.75);
        // Participants sit in slots 1 to 3 and slot 0 stays unused, hence vectors of count + 1
        // elements. A slot is not a PID: slot 1 is PID 2, slot 2 is PID 3 and slot 3 is PID 4. The
        // tests fill arrays by slot but query tables by PID.
        people.count = 3;
        people.pids = {0, 2, 3, 4};
        people.names.assign(4, QString());
        people.weights = {0, 0, 0, 0};
        // These run parallel to the people vectors and must have the same length, because one slot
        // number indexes them all.
        m.IndivData.assign(4, QString());
        m.IndivValues.assign(4, 0.0);
    }
    // A table name cannot be a bound parameter, so it is put into the text, while the PID is
    // bound. The alternative and objective are fixed to A1 and N2, the cell that the load and save
    // tests use.
    int rows(const char *table, int pid) {
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'").arg(QLatin1String(table)),
                        {pid}).toInt();
    }
    QVariant cell(const char *sql, int pid) { return f.scalar(QString::fromLatin1(sql), {pid}); }
};

bool near(double a, double b) { return qAbs(a - b) < 1e-6; }

} // namespace

class tst_RatingsData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryToValue_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("value");     // -1: the previous value stays
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("message");
        // The position between Low and High is the value: (5 - 0) / (10 - 0) = 0.5. The next two
        // rows show that entries outside the range are held at 0 and 1.
        QTest::newRow("incr middle") << "N2" << "5" << 0.5 << false << false;
        QTest::newRow("incr below") << "N2" << "-1" << 0.0 << false << false;
        QTest::newRow("incr above") << "N2" << "12" << 1.0 << false << false;
        // The entry is evaluated before it is scaled: 2*2 gives 4, and 4 / 10 is 0.4.
        QTest::newRow("incr expression") << "N2" << "2*2" << 0.4 << false << false;
        // With a curvature the scale is exponential, and the divisor 20 equals curvature 2 times
        // the range 10. That gives 0.2212 / 0.3935, about 0.562, above the linear 0.5.
        QTest::newRow("incr concave") << "N8" << "5" << (1 - std::exp(-5.0 / 20)) / (1 - std::exp(-10.0 / 20)) << false << false;
        // An empty entry is still a change: it overwrites the previous value with 0, unlike the
        // rows marked -1.
        QTest::newRow("incr no entry") << "N2" << "" << 0.0 << false << false;
        // Without High there is no range to scale by, so the value stays as it was and the message
        // is returned.
        QTest::newRow("incr without high") << "N7" << "5" << -1.0 << false << true;
        // The decreasing scale mirrors the increasing one, so an entry below Low gives 1 and one
        // above High gives 0.
        QTest::newRow("decr middle") << "N3" << "5" << 0.5 << false << false;
        QTest::newRow("decr below") << "N3" << "-1" << 1.0 << false << false;
        QTest::newRow("decr above") << "N3" << "12" << 0.0 << false << false;
        QTest::newRow("direct zero") << "N4" << "0" << 0.0 << false << false;
        QTest::newRow("direct three decimals") << "N4" << ".12345" << 0.123 << false << false;
        QTest::newRow("direct negative") << "N4" << "-0.4" << 0.0 << false << false;
        // 0.6 is not the id of an intensity, so the number itself becomes the value. The next row
        // is an id and takes the priority stored for I2.
        QTest::newRow("ratings fraction") << "N5" << "0.6" << 0.6 << false << false;
        QTest::newRow("ratings intensity") << "N5" << "I2" << 0.2 << false << false;
        // An unknown id keeps both the typed text and the previous value, and no message is
        // returned.
        QTest::newRow("ratings unknown intensity") << "N5" << "I7" << -1.0 << false << false;
        QTest::newRow("ratings empty") << "N5" << "" << 0.0 << false << false;
        // The value comes from the highest step that the entry reaches: 3 reaches the step at 0
        // but not the one at 10. Reaching is inclusive, so 10 itself already gives 0.75.
        QTest::newRow("step low") << "N6" << "3" << 0.25 << false << false;
        QTest::newRow("step high") << "N6" << "10" << 0.75 << false << false;
        // An entry that reaches no step, or is no number, gets value 0 and also loses its text,
        // which is what the cleared column checks.
        QTest::newRow("step below every step") << "N6" << "-2" << 0.0 << true << false;
        QTest::newRow("step letter") << "N6" << "x5" << 0.0 << true << false;
        QTest::newRow("no formula") << "N9" << "5" << -1.0 << false << false;
    }
    void entryToValue() {
        QFETCH(QString, wrt);
        QFETCH(QString, entry);
        QFETCH(double, value);
        QFETCH(bool, cleared);
        QFETCH(bool, message);
        Cell c;
        c.m.IndivData[2] = entry;
        // No row expects 0.99, so this seed tells a value left alone from one that was set to 0.
        c.m.IndivValues[2] = 0.99;
        const QString msg = RatingsData::enterIndividualEntry(c.m, wrt, 2, entry);
        QVERIFY2(near(c.m.IndivValues[2], value < 0 ? 0.99 : value), qPrintable(QString::number(c.m.IndivValues[2], 'g', 12)));
        QCOMPARE(c.m.IndivData[2].isEmpty(), cleared || entry.isEmpty());
        QCOMPARE(!msg.isEmpty(), message);
        if (message) QCOMPARE(msg, QStringLiteral("Formula not set properly.  Will ignore"));
        // The flag is expected for every row, including those where the value stays or no formula
        // exists.
        QVERIFY(c.m.mEditsNotInWorkingCopy);
    }

    // Plain: the population deviation of the entries; weighted: by the
    // participants' weights, entries of weight 0 left out.
    void combine_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("weights");   // empty: plain
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("spread");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("defined");
        // The squared deviations from 0.5 are 0.09, 0.01 and 0.16. They are divided by the count
        // 3, not by 2, for a spread of about 0.294.
        QTest::newRow("plain") << QStringList{"a", "b", "c"} << QList<double>{0.2, 0.4, 0.9} << QList<double>{} << 0.5
                               << std::sqrt(((0.09 + 0.01 + 0.16) / 3)) << 3 << true;
        // The text decides whether there is an entry, not the value: "0" counts, while the 0.7
        // beside an empty text is ignored. The mean is (0 + 1) / 2.
        QTest::newRow("a zero entry counts") << QStringList{"0", "", "b"} << QList<double>{0, 0.7, 1} << QList<double>{}
                                             << 0.5 << 0.5 << 2 << true;
        QTest::newRow("single entry") << QStringList{"", "a", ""} << QList<double>{0, 0.3, 0} << QList<double>{} << 0.3
                                      << 0.0 << 1 << true;
        QTest::newRow("no entry") << QStringList{"", "", ""} << QList<double>{0, 0, 0} << QList<double>{} << 0.0 << 0.0
                                  << 0 << true;
        // The mean is 0.25 * 0.2 + 0.75 * 0.6 = 0.5. The third entry has weight 0 and is missing
        // from the count as well.
        QTest::newRow("weighted") << QStringList{"a", "b", "c"} << QList<double>{0.2, 0.6, 1} << QList<double>{0.25, 0.75, 0}
                                  << 0.5 << std::sqrt(0.25 * 0.09 + 0.75 * 0.01) << 2 << true;
        // With no weight behind any entry the result is undefined, whereas the plain case without
        // entries stays defined with mean 0.
        QTest::newRow("weighted, only weight 0") << QStringList{"", "", "c"} << QList<double>{0, 0, 1}
                                                 << QList<double>{0.25, 0.75, 0} << 0.0 << 0.0 << 0 << false;
    }
    void combine() {
        QFETCH(QStringList, entries);
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, weights);
        QFETCH(double, mean);
        QFETCH(double, spread);
        QFETCH(int, count);
        QFETCH(bool, defined);
        Cell c;
        c.m.mbWeightByPlayer = !weights.isEmpty();
        // The test lists start at 0 and the slots at 1, hence the shift.
        for (int i = 1; i <= 3; ++i) {
            c.m.IndivData[i] = entries[i - 1];
            c.m.IndivValues[i] = values[i - 1];
            if (!weights.isEmpty()) c.people.weights[i] = float(weights[i - 1]);
        }
        const RatingsData::Stats st = RatingsData::combineValues(c.m, c.people);
        QVERIFY2(near(st.mean, mean) && qAbs(st.spread - spread) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(st.mean).arg(st.spread)));
        QCOMPARE(st.count, count);
        QCOMPARE(st.defined, defined);
    }

    // A datum without a value loads with value 0; a value without a datum is
    // no entry; the load's statistics are those of the stored values (sample
    // deviation), whoever has a datum.
    void loadCell() {
        Cell c;
        // PID 5 is not an active participant, so its datum and its value must show up neither in
        // the slots nor in the statistics.
        c.f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (?, 'A1', 'N2', ?)"),
                     {{2, "4"}, {3, "6"}, {5, "9"}});
        c.f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, 'A1', 'N2', ?)"),
                     {{2, 0.4}, {4, 0.8}, {1, 0.6}, {5, 0.9}});
        // The sevens are leftovers that the load has to reset to 0.
        c.m.DecInput = {0, 7, 7, 7};
        const RatingsData::Stats st = RatingsData::loadCell(c.m, c.people, QStringLiteral("N2"), QStringLiteral("A1"));
        QCOMPARE(c.m.IndivData, (std::vector<QString>{QString(), "4", "6", QString()}));
        QVERIFY(near(c.m.IndivValues[1], double(0.4f)) && c.m.IndivValues[2] == 0.0 && c.m.IndivValues[3] == 0.0);
        QCOMPARE(c.m.DecInput, (std::vector<int>{0, 0, 0, 0}));
        // The values of PIDs 2 and 4 count, 0.4 and 0.8, though PID 4 has no datum. The combined
        // row of PID 1 is left out. The spread is sqrt((0.04 + 0.04) / (2 - 1)), the sample form,
        // unlike combineValues.
        QCOMPARE(st.count, 2);
        QVERIFY(near(st.mean, 0.6));
        QVERIFY(near(st.spread, std::sqrt(0.08)));
    }

    // Changed participants only: an existing row gets the "#.######" form,
    // a new row the entry as typed, a cleared entry loses both rows; the
    // combined participant's value follows on every save.
    void saveCell() {
        Cell c;
        c.f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (?, 'A1', 'N2', ?)"), {{2, "1"}, {4, "3"}});
        c.f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, 'A1', 'N2', ?)"),
                     {{2, 0.1}, {4, 0.3}});
        // Slot 1 updates the row of PID 2, slot 2 adds one for PID 3, and the empty slot 3 removes
        // those of PID 4.
        c.m.IndivData = {QString(), "0.5", "0.5", QString()};
        c.m.IndivValues = {0, 0.05, 0.05, 0};
        const RatingsData::Stats st =
            RatingsData::saveCell(c.m, c.people, QStringLiteral("N2"), QStringLiteral("A1"), {false, true, true, true});
        QVERIFY(near(st.mean, 0.05));
        QCOMPARE(c.cell("SELECT Data FROM AltsData WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'", 2).toString(), QStringLiteral(".5"));
        QCOMPARE(c.cell("SELECT Data FROM AltsData WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'", 3).toString(), QStringLiteral("0.5"));
        QVERIFY(near(c.cell("SELECT AltValue FROM AltsValues WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'", 3).toDouble(), 0.05));
        QCOMPARE(c.rows("AltsData", 4) + c.rows("AltsValues", 4), 0);
        // PID 1 holds the combined value. It had no row before, so the save has to create it.
        QVERIFY(near(c.cell("SELECT AltValue FROM AltsValues WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'", 1).toDouble(), 0.05));
        // Nobody has an entry: the combined row still gets its mean of 0.
        c.m.IndivData = {QString(), QString(), QString(), QString()};
        RatingsData::saveCell(c.m, c.people, QStringLiteral("N2"), QStringLiteral("A1"), {false, true, true, true});
        QCOMPARE(c.rows("AltsData", 2) + c.rows("AltsData", 3), 0);
        QCOMPARE(c.cell("SELECT AltValue FROM AltsValues WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'", 1).toDouble(), 0.0);
    }

    void documentPlainText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Just text" << "Just text";
        // Font and colour tables yield no text, \'e9 is a character code in hex, \par becomes a
        // line break, and escaped braces come out as plain braces.
        QTest::newRow("rich") << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 Caf\\'e9 \\b bold\\b0\\par Next \\{x\\}}"
                              << "Caf\u00e9 bold\nNext {x}";
        QTest::newRow("hidden group") << "{\\rtf1{\\*\\generator Writer;}Seen}" << "Seen";
    }
    void documentPlainText() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(RichText::plainText(stored), text);
    }

    // A datum the model cannot hold (longer than its column) stops the save:
    // neither the other participants' rows nor the combined value change.
    void refusedSaveWritesNothing() {
        Cell c;
        c.f.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (2, 'A1', 'N2', '1')"));
        // The valid entry of PID 2 comes in an earlier slot than the 16 characters refused for PID
        // 4, so the test also covers changes accepted before the failure.
        c.m.IndivData = {QString(), "7", QString(), "1234567890123456"};
        c.m.IndivValues = {0, 0.7, 0, 0.2};
        QVERIFY_THROWS_EXCEPTION(QvError, RatingsData::saveCell(c.m, c.people, QStringLiteral("N2"), QStringLiteral("A1"),
                                                                {false, true, true, true}));
        QCOMPARE(c.cell("SELECT Data FROM AltsData WHERE PID = ? AND AID = 'A1' AND WRT = 'N2'", 2).toString(), QStringLiteral("1"));
        QCOMPARE(c.rows("AltsValues", 2) + c.rows("AltsValues", 1) + c.rows("AltsData", 4), 0);
        // A transaction left open would take in whatever the connection does next, so the failed
        // save must have ended its own.
        QVERIFY(!c.m.mAdoCn->inTransaction());
    }
};

QV_TEST_MAIN(tst_RatingsData)

} // namespace tests_ratingsdata
#include "tst_ratingsdata.moc"
