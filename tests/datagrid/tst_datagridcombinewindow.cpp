// Combining the participants' data in the data grid on a main window: the
// scopes and the stored data read back through the switch to the combined
// participant (the window's caption follows it), the combined values shown
// in the window's values grid, the means, and the undo by the window's tool.
// The rest is on a model, in tst_datagridcombine.cpp.
#include "DataGridWindow.h"
#include "model/EngineScratch.h"
#include "engine/EngineSupport.h"
#include "common/Conversions.h"
#include "group/CombineData.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/ValuesGridView.h"

#include <QtTest>
#include <cmath>

namespace tests_datagridcombinewindow {

namespace {

// Participants Ann (2), Bob (3) and Cy (4) take part; the combined participant is 1.
struct Combine : WindowGrid {
    QvTest::ModelFile file;
    Combine(const QList<double> &weights = {0, 0, 0}) {
        saveTo(file);
        m.model().mNextPersonID = 5;
        m.model().mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Weight) VALUES (?, ?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1, 0}, {2, "Ann", 0, -1, weights.value(0)}, {3, "Bob", 0, -1, weights.value(1)},
                       {4, "Cy", 0, -1, weights.value(2)}});
        // Misc (N5) as a step function: 0 up 0.1, 10 up 0.5, 20 up 1.
        formula("N5", "5");
        step("I7", 0, 0.1);
        step("I8", 10, 0.5);
        step("I9", 20, 1.0);
        enterDataGrid();
    }
    void step(const char *iid, double ge, double lp) {
        llCritIntensity li;
        li.WRT = QStringLiteral("N5");
        li.IID = QString::fromLatin1(iid);
        li.StepGE = ge;
        li.Lpriority = lp;
        m.model().store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
    }
    // Rows "pid|aid|wrt|data|value"; an empty part writes no row of that table.
    void rows(const QStringList &lines) {
        for (const QString &s : lines) {
            const QStringList p = s.split(QLatin1Char('|'));
            if (!p[3].isEmpty())
                file.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"), {p[0].toInt(), p[1], p[2], p[3]});
            if (p.size() > 4 && !p[4].isEmpty())
                file.exec(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                          {p[0].toInt(), p[1], p[2], p[4].toDouble()});
        }
    }
    QVariant combinedData(const QString &aid, const QString &wrt) {
        return file.scalar(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = 1 AND AID = ? AND WRT = ?"), {aid, wrt});
    }
    QVariant combinedValue(const QString &aid, const QString &wrt) {
        return file.scalar(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = ? AND WRT = ?"), {aid, wrt});
    }
    // Every combined row as text, to compare before and after.
    QStringList combinedRows() {
        QStringList out;
        for (const char *table : {"AltsData", "AltsValues"}) {
            QStringList names;
            file.cn().forEachRow(QStringLiteral("SELECT * FROM %1 WHERE PID = 1 ORDER BY AID, WRT").arg(QLatin1String(table)), {},
                                 names, [&](QVariant *v) {
                                     QStringList cells;
                                     for (int i = 0; i < names.size(); ++i) cells << v[i].toString();
                                     out << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char(','));
                                 });
        }
        return out;
    }
    void combine(int what, bool askWeights = false, bool weighted = false) {
        QvTest::Prompts p;
        if (askWeights) p->expectMessage(weighted ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        m.dataGridCommands().mnuDataEditCombineWhat_Click(what);
        QV_VERIFY_PROMPTS(p);
    }
};

} // namespace

class tst_datagridcombinewindow : public QObject {
    Q_OBJECT
private slots:
    // The combined datum and value of A1 under one objective after combining everything.
    void means_data() {
        QTest::addColumn<QList<double>>("weights");   // Ann, Bob, Cy
        QTest::addColumn<bool>("weighted");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("data");            // empty: no combined datum
        QTest::addColumn<double>("value");            // negative: no combined value
        const QList<double> none{0, 0, 0};
        QTest::newRow("equal, one without a row") << none << false << QStringList{"2|A1|N2|4|0.4", "3|A1|N2|6|0.6"} << "N2" << "5." << 0.5;
        QTest::newRow("weighted") << QList<double>{0.75, 0.25, 0} << true << QStringList{"2|A1|N2|1|0.1", "3|A1|N2|3|0.3"} << "N2" << "1.5" << 0.15;
        QTest::newRow("weights not used") << QList<double>{0.75, 0.25, 0} << false << QStringList{"2|A1|N2|1|0.1", "3|A1|N2|3|0.3"} << "N2" << "2." << 0.2;
        QTest::newRow("weight 0 changes nothing") << QList<double>{0.5, 0.5, 0} << true
                                                  << QStringList{"2|A1|N2|2|0.2", "3|A1|N2|4|0.4", "4|A1|N2|100|1"} << "N2" << "3." << 0.3;
        QTest::newRow("only weightless rows") << QList<double>{1, 0, 0} << true << QStringList{"3|A1|N2|4|0.4"} << "N2" << "0" << 0.0;
        QTest::newRow("not a number counts 0") << none << false << QStringList{"2|A1|N2|abc|0", "3|A1|N2|4|0.4"} << "N2" << "2." << 0.2;
        QTest::newRow("five decimals stored") << none << false << QStringList{"2|A1|N2|1|0.123456", "3|A1|N2|2|0.123458"} << "N2" << "1.5" << 0.12346;
        QTest::newRow("ratings: mean of the values") << none << false << QStringList{"2|A1|N3|I1|0.8", "3|A1|N3||0.4"} << "N3" << ".6" << 0.6;
        QTest::newRow("ratings: only those who rated") << none << false << QStringList{"2|A1|N3|I1|0.8"} << "N3" << ".8" << 0.8;
        QTest::newRow("step at the mean datum") << none << false << QStringList{"2|A1|N5|2|0.1", "3|A1|N5|24|1"} << "N5" << "13." << 0.5;
        QTest::newRow("costs by leading number") << none << false << QStringList{"2|A1|N0|12 kg|", "3|A1|N0|8|"} << "N0" << "10." << -1.0;
        QTest::newRow("nobody's row") << none << false << QStringList{"0|A1|N2|9|0.9"} << "N2" << "" << -1.0;
    }
    void means() {
        QFETCH(QList<double>, weights);
        QFETCH(bool, weighted);
        QFETCH(QStringList, rows);
        QFETCH(QString, wrt);
        QFETCH(QString, data);
        QFETCH(double, value);
        Combine f(weights);
        f.rows(rows);
        f.m.model().mbWeightByPlayer = !weighted;   // the answer decides, whatever was chosen before
        const bool anyWeight = std::any_of(weights.begin(), weights.end(), [](double w) { return w != 0; });
        f.combine(1, anyWeight, weighted);
        QCOMPARE(f.combinedData("A1", wrt).toString(), data);
        const QVariant v = f.combinedValue("A1", wrt);
        if (value < 0) QVERIFY(v.isNull());
        else QVERIFY2(std::abs(v.toDouble() - value) < 1e-9, qPrintable(v.toString()));
        // The window now shows the combined participant, with the combined values.
        QCOMPARE(int(f.m.model().mPID), 1);
        if (value >= 0) QVERIFY(std::abs(f.m.model().mcAltsValues.Item(QStringLiteral("A1") + wrt).Value - value) < 1e-9);
        QVERIFY(f.m.model().mNeedsReExtraction);
        // The values grid shows the combined participant's values.
        f.m.valuesGridView()->subSwitchInValuesGrid();
        if (value >= 0 && wrt != QLatin1String("N0"))
            QCOMPARE(f.m.flxValues->TextMatrix(1, f.m.flxValues->ColIndex(wrt)), DataGridSupport::fmt(f.m, value));
    }

    // What each scope rewrites: earlier combined rows of a combined objective go
    // for alternatives nobody has a row for; combined costs stay.
    void scopes_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("column");     // the data grid's current column
        QTest::addColumn<QString>("selected");   // the tree's selected node
        QTest::addColumn<QStringList>("combined");
        QTest::newRow("everything") << 1 << "N2" << "N2" << QStringList{"N0", "N2", "N3"};
        QTest::newRow("parent of a covering objective") << 2 << "N2" << "N3" << QStringList{"N2", "N3"};
        QTest::newRow("the column") << 3 << "N3" << "N3" << QStringList{"N3"};
        QTest::newRow("the cost column") << 3 << "Costs" << "N3" << QStringList{"N0"};
        QTest::newRow("plex with the costs current") << 2 << "Costs" << "N3" << QStringList{"N0"};
        QTest::newRow("the names' column: nothing") << 3 << "Alternat" << "N3" << QStringList{};
    }
    void scopes() {
        QFETCH(int, what);
        QFETCH(QString, column);
        QFETCH(QString, selected);
        QFETCH(QStringList, combined);
        Combine f;
        f.rows({"2|A1|N2|4|0.4", "2|A1|N3|I1|0.8", "2|A1|N0|12|", "1|A3|N2|9|0.9", "1|A3|N0|7|"});
        f.g.Select(2, f.g.ColIndex(column));
        f.select(selected);
        f.combine(what);
        QStringList got;
        for (const char *wrt : {"N0", "N2", "N3"})
            if (!f.combinedData("A1", QString::fromLatin1(wrt)).isNull()) got << QString::fromLatin1(wrt);
        QCOMPARE(got, combined);
        // A3's old combined datum of N2 goes when N2 is combined; its combined cost stays.
        QCOMPARE(f.combinedData("A3", "N2").isNull(), combined.contains("N2"));
        QCOMPARE(f.combinedData("A3", "N0").toString(), QStringLiteral("7"));
    }

    // The hierarchy's combine shows the combined participant first: the combined
    // values replace the shown ones in memory, and their objectives count as assessed.
    void combinedShownTakesTheValues() {
        Combine f;
        f.rows({"2|A1|N2|4|0.4", "3|A1|N2|6|0.6", "2|A2|N3|I1|0.8"});
        QVariant combined = 1.0;
        f.m.model().subChangePerson(combined);
        QCOMPARE(int(f.m.model().mPID), 1);
        f.m.model().store().mcNodeinfo.Item(QStringLiteral("N2")).Assessed = false;
        const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(f.m.model());
        QVERIFY(active.count > 0);
        f.m.dataGridCommands().combineAltDataValues(1, active);
        QCOMPARE(f.m.model().mcAltsValues.Count(), 2);
        QVERIFY(std::abs(f.m.model().mcAltsValues.Item(QStringLiteral("A1N2")).Value - 0.5) < 1e-9);
        QVERIFY(std::abs(f.m.model().mcAltsValues.Item(QStringLiteral("A2N3")).Value - 0.8) < 1e-9);
        QVERIFY(f.m.model().mcNodeinfo.Item(QStringLiteral("N2")).Assessed);
        QVERIFY(f.m.model().mcNodeinfo.Item(QStringLiteral("N2")).Changed);
    }

    // A combined datum reads back as the mean it stores, whatever the user's
    // separators: with a decimal comma, "1.5" would read as 15.
    void storedDatumReadsBack_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("mean");
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("decimal comma") << german << QStringList{"2|A1|N2|1|0.1", "3|A1|N2|2|0.2"} << 1.5;
        QTest::newRow("decimal comma, whole") << german << QStringList{"2|A1|N2|4|0.4", "3|A1|N2|6|0.6"} << 5.0;
        QTest::newRow("mean 0") << QLocale::c() << QStringList{"2|A1|N2|0|0", "3|A1|N2|0|0"} << 0.0;
        QTest::newRow("mean below the last decimal") << QLocale::c() << QStringList{"2|A1|N2|0.0000001|0", "3|A1|N2|0|0"} << 0.0;
    }
    void storedDatumReadsBack() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, rows);
        QFETCH(double, mean);
        const QLocale before;
        QLocale::setDefault(locale);
        Combine f;
        f.rows(rows);
        f.combine(1);
        const QString datum = f.combinedData("A1", "N2").toString();
        const std::optional<double> read = Conv::fcnParseNumber(datum);
        QLocale::setDefault(before);
        QVERIFY2(read && std::abs(*read - mean) < 1e-9, qPrintable(datum));
        QVERIFY(std::abs(f.combinedValue("A1", "N2").toDouble() - mean / 10.0) < 1e-9);
    }

    // Undo gives the last edited cell its text, datum, value and total back, last edit first.
    void undo() {
        Combine f;
        f.m.model().mFmtStr = QStringLiteral("0.000");
        f.tool("ID_DataEditUndo");
        const int c = f.col("N2");
        auto edit = [&](int r, const QString &text) {
            f.g.Select(r, c);
            f.g.EditCell();
            f.g.setEditText(text);
            QVERIFY(f.g.FinishEditing(true));
        };
        edit(3, QStringLiteral("0.3"));   // a datum its direct formula takes as the value
        f.v().mcChangedData = cChangedData();
        const QString total = f.g.TextMatrix(3, f.m.model().mposTotals);
        edit(4, QStringLiteral("0.2"));
        edit(3, QStringLiteral("0.9"));
        QCOMPARE(f.v().mcChangedData.Count(), 2);
        QVERIFY(f.g.TextMatrix(3, f.m.model().mposTotals) != total);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditUndo"));
        QCOMPARE(f.g.TextMatrix(3, c), QStringLiteral("0.3"));
        QCOMPARE(f.m.model().mcAltsData.Item(QStringLiteral("A2N2")).Data, QStringLiteral("0.3"));
        QCOMPARE(f.m.model().mcAltsValues.Item(QStringLiteral("A2N2")).Value, 0.3);
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), total);
        QVERIFY(f.m.tlbMain->Tools(QStringLiteral("ID_DataEditUndo")).Enabled());
        f.m.dataGridCommands().mnuDataEditUndo_Click();
        QCOMPARE(f.g.TextMatrix(4, c), QStringLiteral("0"));
        QCOMPARE(f.m.model().mcAltsData.Item(QStringLiteral("A3N2")).Data, QStringLiteral("0"));
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.m.tlbMain->Tools(QStringLiteral("ID_DataEditUndo")).Enabled());
        f.m.dataGridCommands().mnuDataEditUndo_Click();   // nothing left: nothing happens
        QCOMPARE(f.g.TextMatrix(4, c), QStringLiteral("0"));
    }
};

QV_TEST_MAIN(tst_datagridcombinewindow)

} // namespace tests_datagridcombinewindow
#include "tst_datagridcombinewindow.moc"
