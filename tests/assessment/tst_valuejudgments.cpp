// Values of a covering objective turned into judgments between its
// alternatives: the chain of neighbours (double precision) and the chain
// over positive values (single precision, zeros made dormant).
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelTree.h"
#include "AssessmentRecords.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"

namespace tests_valuejudgments {

// Covers two ways of turning values into ratios. The neighbour chain links each alternative only
// to the next one and breaks at a zero; the positive chain skips zeros and links across them. Both
// are read back through judgments().
class tst_valuejudgments : public QObject {
    Q_OBJECT

    // Goal N1 over the covering objective N2; the alternatives in the order given.
    static void setUp(ModelTree &t, const QStringList &alts, const QList<double> &values) {
        t.node(QString(), "N1", "Goal", 1);
        t.node("N1", "N2", "Cost", 1);
        // The order of alts is the cluster's order and decides who is whose neighbour; a negative
        // number in values means no value record, which is not the same as a stored 0.
        for (int i = 0; i < alts.size(); ++i) {
            t.alt(alts[i], alts[i]);
            if (values[i] < 0) continue;   // no value record
            QvTest::addValue(t.model.store().mcAltsValues, alts[i], QStringLiteral("N2"), values[i]);
        }
        t.select("N2");
    }
    static void judgment(ModelContext &m, const QString &n1, const QString &n2, double j) {
        QvTest::addJudgmentRecord(m.store().mcJudgments, QStringLiteral("N2"), n1, n2, j);
    }
    // Sorted, so that the order in which the judgments were stored does not matter. Sixteen digits
    // are enough to show how far a ratio was rounded.
    static QStringList judgments(ModelContext &m) {
        QStringList out;
        for (const Judgment &j : m.mcJudgments)
            out << QStringLiteral("%1%2=%3").arg(j.N1, j.N2, QString::number(j.j, 'g', 16));
        out.sort();
        return out;
    }

private slots:
    void neighbourChain_data() {
        QTest::addColumn<QStringList>("alts");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("expected");
        // 0.5 / 0.25 = 2 and 0.25 / 0.25 = 1. The judgment of 4 put in beforehand for A1 and A3,
        // who are not neighbours, is set to 0, not removed.
        QTest::newRow("neighbours, old far pair missing")
            << QStringList{"A1", "A2", "A3"} << QList<double>{0.5, 0.25, 0.25} << QStringList{"A1A2=2", "A1A3=0", "A2A3=1"};
        // The pair is stored with the smaller ID first, whatever the cluster's order: A1 over A2
        // is 0.4 / 0.2 = 2.
        QTest::newRow("cluster order against text order")
            << QStringList{"A2", "A1"} << QList<double>{0.2, 0.4} << QStringList{"A1A2=2"};
        // IDs are compared as text, where "A10" comes before "A9", so the ratio is 0.6 / 0.3 = 2.
        QTest::newRow("text order puts A10 first")
            << QStringList{"A9", "A10"} << QList<double>{0.3, 0.6} << QStringList{"A10A9=2"};
        // No ratio can be formed with a divisor of 0, so neither pair gets a judgment; only the
        // old one remains, at 0.
        QTest::newRow("zero or missing second value links nothing")
            << QStringList{"A1", "A2", "A3"} << QList<double>{0.5, 0.0, -1} << QStringList{"A1A3=0"};
        QTest::newRow("zero first value")
            << QStringList{"A1", "A2", "A3"} << QList<double>{0.0, 0.5, 0.25} << QStringList{"A1A3=0", "A2A3=2"};
        // 0.25 / 0.75 is kept to 15 digits; an unrounded double would show a sixteenth 3.
        QTest::newRow("third of the precision")
            << QStringList{"A1", "A2"} << QList<double>{0.25, 0.75} << QStringList{"A1A2=0.333333333333333"};
    }
    void neighbourChain() {
        QFETCH(QStringList, alts);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, expected);
        ModelTree t;
        setUp(t, alts, values);
        judgment(t.model, "A1", "A3", 4);   // a pair that is no neighbour (where there is an A3)
        // Without an A3 the record would name an unknown alternative and turn up in the result, so
        // it is taken out.
        if (!alts.contains("A3")) t.model.store().mcJudgments.Clear();
        QvTest::assessmentCommands(t.model)->subMakeandRecordJudgmentsFromAltsValues(t.tn("N2"));
        QCOMPARE(judgments(t.model), expected);
        QCOMPARE(t.model.mcNodeinfo.Item("N2").jMode, QStringLiteral("G"));
        // Checks the judgments made by the conversion; the A1A3 record was put in by the test and
        // is passed over.
        for (const Judgment &j : t.model.mcJudgments)
            if (j.N1 + j.N2 != "A1A3") QCOMPARE(j.PID, QStringLiteral("0"));
    }

    // A dormant alternative takes part in no pair: its neighbours are not linked.
    void dormantElementBreaksTheChain() {
        ModelTree t;
        setUp(t, {"A1", "A2", "A3"}, {0.5, 0.25, 0.25});
        QvTest::addDormant(t.model.store().mcAltsPrty, "A2", "N2");
        judgment(t.model, "A1", "A3", 4);
        QvTest::assessmentCommands(t.model)->subMakeandRecordJudgmentsFromAltsValues(t.tn("N2"));
        // A1 and A3 are not joined across the dormant A2, though both have values; the old
        // judgment between them still goes to 0.
        QCOMPARE(judgments(t.model), QStringList{"A1A3=0"});
    }

    // An existing judgment that already holds the number keeps its flag.
    void unchangedJudgmentKeepsItsFlag() {
        ModelTree t;
        setUp(t, {"A1", "A2"}, {0.5, 0.25});
        // Exactly what the conversion works out, 0.5 / 0.25 = 2, so there is nothing to write.
        judgment(t.model, "A1", "A2", 2);
        QvTest::assessmentCommands(t.model)->subMakeandRecordJudgmentsFromAltsValues(t.tn("N2"));
        QVERIFY(!t.model.mcJudgments.Item("N2A1A2").Changed);
    }

    void positiveChain_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("dormant");
        // The zero is stepped over and its neighbours are linked, 0.5 / 0.25 = 2, where the
        // neighbour chain would leave a gap.
        QTest::newRow("zero in the middle") << QList<double>{0.5, 0.0, 0.25} << QStringList{"A1A3=2"} << QStringList{"A2"};
        QTest::newRow("zero at the end") << QList<double>{0.5, 0.25, 0.0} << QStringList{"A1A2=2"} << QStringList{"A3"};
        QTest::newRow("missing counts as zero") << QList<double>{-1, 0.5, 0.25} << QStringList{"A2A3=2"} << QStringList{"A1"};
        QTest::newRow("single precision") << QList<double>{0.25, 0.75, 0.75}
                                          << QStringList{"A1A2=0.3333333", "A2A3=1"} << QStringList{};
        // With nothing to link, the zeros are not made dormant either, and the model is left
        // without an unsaved edit.
        QTest::newRow("nothing positive") << QList<double>{0.0, -1, 0.0} << QStringList{} << QStringList{};
    }
    void positiveChain() {
        QFETCH(QList<double>, values);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, dormant);
        ModelTree t;
        setUp(t, {"A1", "A2", "A3"}, values);
        // The conversion takes no argument and works on the current cluster, so this has to be set
        // first.
        Nodes::setClusterNIDs(t.model, t.tn("N2"));
        QvTest::assessmentCommands(t.model)->subConvertValuesToJudgments();
        QCOMPARE(judgments(t.model), expected);
        QStringList d;
        for (const AltPrty &p : t.model.mcAltsPrty) {
            if (!p.Dormant) continue;
            // Being made dormant also takes the priority to 0 and marks the record as changed.
            QCOMPARE(p.Lpriority, 0.0);
            QVERIFY(p.Changed);
            d << p.AID;
        }
        QCOMPARE(d, dormant);
        QCOMPARE(t.model.mEditsNotInWorkingCopy, !expected.isEmpty());
    }

    // Keeping the formulas only adds judgments: the formula and the values stay.
    void keepingFormulas() {
        ModelTree t;
        setUp(t, {"A1", "A2"}, {0.5, 0.25});
        t.formula("N2", "3");
        // One object for both calls, because the setting is made on it and has to be there when
        // the conversion runs.
        const auto commands = QvTest::assessmentCommands(t.model);
        commands->keepFormulas(true);
        commands->ConvertToPairwiseForAlternatives();
        QCOMPARE(judgments(t.model), QStringList{"A1A2=2"});
        QCOMPARE(t.model.mcLLcritFormulas.Item("N2").FType, QStringLiteral("3"));
        QCOMPARE(t.model.mcAltsValues.Count(), 2);
        // Formula and values stay in force, so the added judgments alter no result and ask for no
        // new calculation.
        QVERIFY(!t.model.mNeedsRecalculation);
    }

    // A pairwise objective is not converted again.
    void pairwiseObjectiveIsLeftAlone() {
        ModelTree t;
        setUp(t, {"A1", "A2"}, {0.5, 0.25});
        t.formula("N2", "9");
        QvTest::assessmentCommands(t.model)->GenerateJudgmentsForAlternativesFromFormulaValues(t.tn("N2"));
        // The values would have given A1A2=2, so an empty collection shows that type 9 stopped the
        // conversion.
        QVERIFY(t.model.mcJudgments.isEmpty());
    }
};

QV_TEST_MAIN(tst_valuejudgments)

} // namespace tests_valuejudgments
#include "tst_valuejudgments.moc"
