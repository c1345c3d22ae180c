// The numbers handed to the sensitivity windows, computed from a hierarchy in
// memory: per-criterion and overall priorities in both modes and with either
// reference node, cost inversion, unassessed clusters, the hidden ideal
// alternative, covering objectives in the alternatives' place, cost texts.
#include "QvTest.h"
#include "ModelTree.h"
#include "platform/QvError.h"
#include "sensitivity/SensitivityData.h"
#include "model/ModelStore.h"

namespace tests_sensdata {

using Sensitivity::BelowNode;

namespace {

// Goal: A (0.6: A1 0.7, A2 0.3) and B (0.4, a covering objective);
// alternatives X and Y.
struct Model : ModelTree {
    Model() {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        node("N2", "N4", "A1", 0.7, true);
        node("N2", "N5", "A2", 0.3, true);
        alt("X", "Site X");
        alt("Y", "Site Y", true);
        prty("X", "N4", 0.8);
        prty("Y", "N4", 0.2);
        prty("X", "N5", 0.4);
        prty("Y", "N5", 0.6);
        prty("X", "N3", 0.3);
        prty("Y", "N3", 0.7);
    }
    BelowNode below(const char *selected, const char *reference, bool ideal = false, bool hide = false) {
        return Sensitivity::belowNode(model, tn(selected), tn(reference), ideal, hide);
    }
};

void compareRow(const BelowNode &d, int i, const QList<double> &expected) {
    QCOMPARE(d.NumAlt, int(expected.size()));
    for (int j = 1; j <= d.NumAlt; ++j) {
        const float got = d.Priority[size_t(i)][size_t(j)];
        QVERIFY2(qAbs(got - expected[j - 1]) < 1e-5,
                 qPrintable(QStringLiteral("row %1 alt %2: %3, expected %4").arg(i).arg(j).arg(got).arg(expected[j - 1])));
    }
}

} // namespace

class tst_SensData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goalSelected() {
        Model f;
        const BelowNode d = f.below("N1", "N1");
        QCOMPARE(d.NumCrit, 2);
        QCOMPARE(d.Ssens[1], QStringLiteral("A"));
        QCOMPARE(d.OW[2], 0.4f);
        compareRow(d, 1, {0.68, 0.32});     // A's share carried through A1 and A2
        compareRow(d, 2, {0.3, 0.7});       // B is a covering objective: its local priorities
        compareRow(d, 0, {0.528, 0.472});   // 0.6 x A + 0.4 x B
        QCOMPARE(d.AltName[1], QStringLiteral("Site X"));
        QVERIFY(!d.LnlInfeas[1] && d.LnlInfeas[2]);
        QCOMPARE(d.AltName[0], QString());
    }

    void subNodeAgainstGoal() {
        Model f;
        const BelowNode d = f.below("N2", "N1");
        // If A gave all its weight to A1 (or A2), with respect to the goal.
        compareRow(d, 1, {0.6, 0.4});
        compareRow(d, 2, {0.36, 0.64});
        compareRow(d, 0, {0.528, 0.472});
        QCOMPARE(d.OW[1], 0.7f);
    }

    void subNodeAgainstItself() {
        Model f;
        const BelowNode d = f.below("N2", "N2");
        compareRow(d, 1, {0.8, 0.2});
        compareRow(d, 2, {0.4, 0.6});
        compareRow(d, 0, {0.68, 0.32});
    }

    // In ideal mode the rows go undivided (the coordinator divides what it
    // draws), so that the overall row is the criteria's rows weighted, the
    // sum the coordinator's weight algebra moves.
    void idealRowsGoUndivided() {
        Model f;
        const BelowNode d = f.below("N1", "N1", true);
        // A: 0.7 x 1 + 0.3 x (0.4 / 0.6) against 0.7 x 0.25 + 0.3 x 1.
        compareRow(d, 1, {0.9, 0.475});
        for (int j = 1; j <= d.NumAlt; ++j) {
            double weighted = 0;
            for (int i = 1; i <= d.NumCrit; ++i) weighted += double(d.OW[size_t(i)]) * double(d.Priority[size_t(i)][size_t(j)]);
            QVERIFY(qAbs(double(d.Priority[0][size_t(j)]) - weighted) < 1e-6);
        }
    }

    void costObjectiveInverted_data() {
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("distributive") << false << QList<double>{4.0 / 6, 2.0 / 6, 0};
        // In ideal mode the inverted priorities over their best.
        QTest::newRow("ideal") << true << QList<double>{1.0, 0.5, 0};
    }
    void costObjectiveInverted() {
        QFETCH(bool, ideal);
        QFETCH(QList<double>, expected);
        Model f;
        f.model.store().mcNodeinfo.Item("N3").jType = QStringLiteral("C");
        f.alt("Z", "Site Z");   // no priority under B: stays 0, not inverted
        f.model.store().mcAltsPrty.Item("XN3").Lpriority = 0.25;
        f.model.store().mcAltsPrty.Item("YN3").Lpriority = 0.5;
        const BelowNode d = f.below("N1", "N1", ideal);
        compareRow(d, 2, expected);
    }

    void unassessedClusterLosesItsShare() {
        Model f;
        f.model.store().mcNodeinfo.Item("N2").Assessed = false;
        const BelowNode d = f.below("N1", "N1");
        compareRow(d, 1, {0, 0});
        compareRow(d, 0, {0.3, 0.7});   // 0.4 x B, divided by its sum 0.4
    }

    void hiddenIdealAlternative() {
        ModelTree f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "C1", 0.5, true);
        f.node("N1", "N3", "C2", 0.5, true);
        f.alt("A0", "Ideal");
        f.alt("X", "Site X");
        f.alt("Y", "Site Y");
        for (auto [aid, c1, c2] : {std::tuple{"A0", 0.5, 0.4}, {"X", 0.3, 0.2}, {"Y", 0.2, 0.4}}) {
            f.prty(aid, "N2", c1);
            f.prty(aid, "N3", c2);
        }
        AltData cost;
        cost.AID = QStringLiteral("X");
        cost.WRT = QStringLiteral("N0");
        cost.Data = QStringLiteral("12.50");
        f.model.store().mcAltsData.Add(cost, QStringLiteral("XN0"));
        const BelowNode d = Sensitivity::belowNode(f.model, f.tn("N1"), f.tn("N1"), false, true);
        QCOMPARE(d.NumAlt, 2);
        QCOMPARE(d.AltName[1], QStringLiteral("Site X"));
        QCOMPARE(d.Costs[1], QStringLiteral("12.5"));
        QCOMPARE(d.Costs[2], QString());
        compareRow(d, 1, {0.3, 0.2});                 // the criterion rows keep their values
        compareRow(d, 0, {0.25 / 0.55, 0.3 / 0.55});  // the overall row is divided by its sum
        // Without the option the ideal alternative is an alternative like any other.
        const BelowNode all = Sensitivity::belowNode(f.model, f.tn("N1"), f.tn("N1"), false, false);
        QCOMPARE(all.NumAlt, 3);
        QCOMPARE(all.AltName[1], QStringLiteral("Ideal"));
    }

    void coveringObjectivesInPlaceOfAlternatives() {
        ModelTree f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "Price", 0.5, true);
        f.node("N1", "N3", "Quality", 0.5, true);
        f.node("N2", "N4", "Cost", 0.4, true);
        f.node("N2", "N5", "Speed", 0.6, true);
        f.node("N3", "N6", "cost", 1, true);
        const BelowNode d = Sensitivity::belowNode(f.model, f.tn("N1"), f.tn("N1"), false, false);
        QCOMPARE(d.NumAlt, 2);
        QCOMPARE(d.AltName[1], QStringLiteral("Cost"));   // both "Cost" and "cost", under different parents
        compareRow(d, 0, {0.7, 0.3});
        compareRow(d, 1, {0.4, 0.6});
        compareRow(d, 2, {1.0, 0});
        QVERIFY(d.Costs.empty());
    }

    void missingRecordEndsTheComputation() {
        Model f;
        f.node("N3", "N6", "B1", -1);   // a node without its participant record
        QVERIFY_THROWS_EXCEPTION(QvError, f.below("N1", "N1"));
    }

    void costTexts_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("whole with decimals") << "12.0" << "12";
        QTest::newRow("two decimals") << "12.50" << "12.5";
        QTest::newRow("rounded to two") << "3.14159" << "3.14";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("empty") << "" << "";
    }
    void costTexts() {
        QFETCH(QString, data);
        QFETCH(QString, text);
        QCOMPARE(Sensitivity::costText(data), text);
    }
};

QV_TEST_MAIN(tst_SensData)

} // namespace tests_sensdata
#include "tst_sensdata.moc"
