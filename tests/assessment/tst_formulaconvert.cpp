// The value a covering objective's formula gives a datum: the curves, direct
// and pairwise numbers, ratings by intensity, steps by bound, and the formula
// type of a tree node.
#include "QvTest.h"
#include "ModelTree.h"
#include "AssessmentRecords.h"
#include "model/Formulas.h"
#include "model/ModelStore.h"

namespace tests_formulaconvert {

// Pins the numbers that Formulas::dataToValue and its step and type helpers must return, mostly
// through table-driven slots. Qt Test runs a slot ending in _data first, then calls the slot of
// the same name once for each row. Formulas and intensities are built afresh inside the slots, so
// no slot depends on what another one left behind. The last slot asks similar questions through a
// model with a tree, where a node's position also decides the answer.
class tst_formulaconvert : public QObject {
    Q_OBJECT

    static void addFormula(cLLcritFormulas &c, const QString &wrt, const QString &type, const QString &low = {},
                           const QString &high = {}, const QString &curvature = {}) {
        QvTest::addRangedFormula(c, wrt, type, low, high, curvature);
    }
    // Takes the bound before the value, while the QvTest helper takes the value before the bound.
    // Both are doubles, so the compiler would not notice a swap.
    static void addIntensity(cLLcritIntensities &c, const QString &wrt, const QString &iid, double stepGE, double lp) {
        QvTest::addIntensityOf(c, wrt, iid, lp, stepGE);
    }
    // N7 rates by I1 (1), I2 (0.6) and a dormant I3 (0); N8 steps at 0, 10 and
    // 20; an intensity of another objective sits between them and must not count.
    static cLLcritIntensities intensities() {
        // The list order matters, because steps are searched from the end. If the objective were
        // ignored, datum 15 for N8 would pass over I6 (20) and stop at N7's I3 (bound 0), giving 0
        // instead of 0.5.
        cLLcritIntensities c;
        addIntensity(c, "N7", "I1", 0, 1.0);
        addIntensity(c, "N8", "I4", 0, 0.2);
        addIntensity(c, "N7", "I2", 0, 0.6);
        addIntensity(c, "N9", "I9", 12, 0.9);
        addIntensity(c, "N8", "I5", 10, 0.5);
        addIntensity(c, "N7", "I3", 0, 0.0);
        addIntensity(c, "N8", "I6", 20, 1.0);
        return c;
    }

private slots:
    void value_data() {
        // The order of the columns is the order of the << values in each row, and value() fetches
        // them by these exact names and types.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("curvature");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<double>("expected");
        const QString S = QStringLiteral("5.00E-01"), N = QStringLiteral("-5.00E-01");
        QTest::newRow("incr linear middle") << "1" << "0" << "10" << "" << "5" << 0.5;
        QTest::newRow("incr linear low end") << "1" << "0" << "10" << "" << "0" << 0.0;
        QTest::newRow("incr linear high end") << "1" << "0" << "10" << "" << "10" << 1.0;
        QTest::newRow("incr below range") << "1" << "0" << "10" << "" << "-1" << 0.0;
        QTest::newRow("incr above range") << "1" << "0" << "10" << "" << "11" << 1.0;
        // The expected figures fit (1 - e^(-t/c)) / (1 - e^(-1/c)), where t is the datum's share
        // of the range and c the curvature. Here t = 0.5 and c = 0.5, so (1 - e^-1) / (1 - e^-2) =
        // 0.731. A negative c bends the curve the other way, to 0.269.
        QTest::newRow("incr concave 5") << "1" << "0" << "10" << S << "5" << 0.7310585786300049;
        QTest::newRow("incr concave 2") << "1" << "0" << "10" << S << "2" << 0.3812806832206807;
        QTest::newRow("incr convex 5") << "1" << "0" << "10" << N << "5" << 0.2689414213699951;
        QTest::newRow("incr curve ends") << "1" << "0" << "10" << S << "10" << 1.0;
        // A decreasing curve measures its share from the high end and then bends it. Taking 1
        // minus the increasing value would give 0.269 here.
        QTest::newRow("decr concave 5") << "2" << "0" << "10" << S << "5" << 0.7310585786300049;
        QTest::newRow("decr below range") << "2" << "0" << "10" << "" << "-1" << 1.0;
        QTest::newRow("decr above range") << "2" << "0" << "10" << "" << "11" << 0.0;
        QTest::newRow("decr linear") << "2" << "0" << "10" << "" << "2.5" << 0.75;
        QTest::newRow("curve datum is an expression") << "1" << "0" << "10" << "" << "2*3" << 0.6;
        QTest::newRow("curve bounds are expressions") << "1" << "10-10" << "5*2" << "" << "4" << 0.4;
        // The range straddles zero so that a datum read as 0 lands in the middle and gives 0.5,
        // which tells it apart from a plain result of 0.
        QTest::newRow("curve datum not a number reads 0") << "1" << "-10" << "10" << "" << "abc" << 0.5;
        // With t = 0.5 the numerator holds e^500, which a double can still store, but e^1000 in
        // the denominator becomes infinite, so the quotient is 0.
        QTest::newRow("exponential overflow gives 0") << "1" << "0" << "10" << "-0.001" << "5" << 0.0;
        // Both exponentials, e^-3000 and e^-10000, underflow to 0, which leaves 1 / 1.
        QTest::newRow("tiny positive curvature") << "1" << "0" << "10" << "0.0001" << "3" << 1.0;
        QTest::newRow("range upside down incr above") << "1" << "10" << "0" << "" << "12" << 1.0;
        // 5 is both below the low bound 10 and above the high bound 0. The result is the one for
        // "below low": 0 when increasing and 1 when decreasing.
        QTest::newRow("range upside down incr between") << "1" << "10" << "0" << "" << "5" << 0.0;
        QTest::newRow("range upside down decr between") << "2" << "10" << "0" << "" << "5" << 1.0;
        // Low equals high, so a share of the range would be 0 / 0. The datum must count as having
        // reached the high end.
        QTest::newRow("empty range at its point") << "1" << "3" << "3" << "" << "3" << 1.0;
        QTest::newRow("direct") << "3" << "" << "" << "" << "0.25" << 0.25;
        // Direct numbers are not clamped to 0..1: -3 and 7 come back unchanged.
        QTest::newRow("direct negative") << "3" << "" << "" << "" << "-3" << -3.0;
        QTest::newRow("direct above 1") << "3" << "" << "" << "" << "7" << 7.0;
        QTest::newRow("direct not a number") << "3" << "" << "" << "" << "abc" << 0.0;
        QTest::newRow("pairwise") << "9" << "" << "" << "" << "0.25" << 0.25;
        QTest::newRow("pairwise not a number") << "9" << "" << "" << "" << "abc" << 0.0;
        // The range and datum would give 0.5 on a linear curve, so 0 shows that types 8 and 6 do
        // not fall through to one.
        QTest::newRow("none") << "8" << "0" << "10" << "" << "5" << 0.0;
        QTest::newRow("unknown type") << "6" << "0" << "10" << "" << "5" << 0.0;
    }
    void value() {
        QFETCH(QString, type);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, curvature);
        QFETCH(QString, datum);
        QFETCH(double, expected);
        cLLcritFormulas formulas;
        addFormula(formulas, "N4", type, low, high, curvature);
        const double v = Formulas::dataToValue(formulas, intensities(), "N4", datum);
        // The tolerance is absolute, and a NaN fails the comparison too. On failure the value is
        // printed with 17 digits, enough to identify the double exactly.
        QVERIFY2(qAbs(v - expected) < 1e-9, qPrintable(QString::number(v, 'g', 17)));
    }

    void noFormulaGivesZero() {
        cLLcritFormulas formulas;
        addFormula(formulas, "N4", "3");
        // The only formula belongs to N4. If it were applied to N5, the direct type would return
        // 0.5.
        QCOMPARE(Formulas::dataToValue(formulas, intensities(), "N5", "0.5"), 0.0);
    }

    void ratingsAndSteps_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<double>("expected");
        QTest::newRow("rating by intensity") << "4" << "N7" << "I2" << 0.6;
        QTest::newRow("rating names are case-sensitive") << "4" << "N7" << "i2" << 0.0;
        QTest::newRow("rating typed as a number") << "4" << "N7" << "0.3" << 0.3;
        QTest::newRow("rating typed above 1 passes") << "4" << "N7" << "5" << 5.0;
        QTest::newRow("rating typed 0") << "4" << "N7" << "0" << 0.0;
        // I5 is worth 0.5 under N8, so 0 shows that the lookup keeps to N7's own intensities.
        QTest::newRow("rating of another objective's intensity") << "4" << "N7" << "I5" << 0.0;
        QTest::newRow("rating dormant intensity") << "4" << "N7" << "I3" << 0.0;
        QTest::newRow("step inside") << "5" << "N8" << "15" << 0.5;
        QTest::newRow("step at top bound") << "5" << "N8" << "20" << 1.0;
        // Bounds are inclusive: 10 already earns the 0.5 of the step that starts there.
        QTest::newRow("step at middle bound") << "5" << "N8" << "10" << 0.5;
        QTest::newRow("step at lowest bound") << "5" << "N8" << "0" << 0.2;
        QTest::newRow("step below every bound") << "5" << "N8" << "-5" << 0.0;
        QTest::newRow("step decimal point first") << "5" << "N8" << ".5" << 0.2;
        // Unlike the curves, a step does not treat unreadable text as 0, which would earn 0.2 from
        // the lowest step. A leading blank is enough to make the datum unreadable, and so is an
        // empty one.
        QTest::newRow("step leading blank") << "5" << "N8" << " 15" << 0.0;
        QTest::newRow("step not a number") << "5" << "N8" << "abc" << 0.0;
        QTest::newRow("step empty") << "5" << "N8" << "" << 0.0;
    }
    void ratingsAndSteps() {
        QFETCH(QString, type);
        QFETCH(QString, wrt);
        QFETCH(QString, datum);
        QFETCH(double, expected);
        cLLcritFormulas formulas;
        addFormula(formulas, wrt, type);
        QCOMPARE(Formulas::dataToValue(formulas, intensities(), wrt, datum), expected);
    }

    // The walk goes from the last intensity to the first: the list's order
    // decides, not the bounds' sizes.
    void stepWalksFromTheLast() {
        cLLcritIntensities c;
        addIntensity(c, "N8", "I1", 0, 0.1);
        addIntensity(c, "N8", "I2", 20, 1.0);
        addIntensity(c, "N8", "I3", 10, 0.5);
        QCOMPARE(Formulas::stepDataToValue(c, "N8", 25), 0.5);
        QCOMPARE(Formulas::stepDataToValue(c, "N8", 5), 0.1);
        QCOMPARE(Formulas::stepDataToValue(intensities(), "N8", 12.5), 0.5);
        QCOMPARE(Formulas::stepDataToValue(intensities(), "N8", -0.1), 0.0);
    }

    void typeNames() {
        QCOMPARE(Formulas::typeName("1"), QStringLiteral("INCR"));
        // The type can be given as a number as well as text. An unknown number or non-numeric text
        // yields an empty name.
        QCOMPARE(Formulas::typeName(5), QStringLiteral("STEP"));
        QCOMPARE(Formulas::typeName("9"), QStringLiteral("Pairwise"));
        QCOMPARE(Formulas::typeName("6"), QString());
        QCOMPARE(Formulas::typeName("x"), QString());
        // An objective with no type at all counts as judged pairwise, just like types 8 and 9.
        QVERIFY(Formulas::isJudgedPairwise(""));
        QVERIFY(Formulas::isJudgedPairwise("8"));
        QVERIFY(Formulas::isJudgedPairwise("9"));
        QVERIFY(Formulas::isDataFormula("4"));
    }

    // Window entries: the type of a covering objective's formula, empty for
    // the goal, a node with children, an objective without formula and a node
    // that is not in the tree.
    void formulaTypeOfNode() {
        ModelTree t;
        t.twoBranches();
        // The formulas go straight into the model's own store, so each ftypeOfNode call below sees
        // them. A record alone is not enough: N2 and N99 have one and still report an empty type.
        addFormula(t.model.store().mcLLcritFormulas, "N4", "5");
        addFormula(t.model.store().mcLLcritFormulas, "N2", "1");   // a stale record of a node that has children
        addFormula(t.model.store().mcLLcritFormulas, "N99", "3");
        QCOMPARE(t.model.ftypeOfNode("N4"), QStringLiteral("5"));
        QCOMPARE(t.model.ftypeOfNode("N5"), QString());
        QCOMPARE(t.model.ftypeOfNode("N2"), QString());
        QCOMPARE(t.model.ftypeOfNode("N1"), QString());
        QCOMPARE(t.model.ftypeOfNode("N99"), QString());
        // Replaces the store's whole intensity list. The text and the numeric entry point must
        // then agree: 15 misses bound 20 and meets 10, giving 0.5.
        t.model.store().mcLLcritIntensities = intensities();
        addFormula(t.model.store().mcLLcritFormulas, "N8", "5");
        QCOMPARE(t.model.DataToValueViaFormula("N8", "15"), 0.5);
        QCOMPARE(t.model.fcnStepDataToValue("N8", 15.0), 0.5);
    }
};

QV_TEST_MAIN(tst_formulaconvert)

} // namespace tests_formulaconvert
#include "tst_formulaconvert.moc"
