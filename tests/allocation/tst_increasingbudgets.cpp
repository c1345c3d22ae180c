// Increasing budgets: the budgets at which the best benefit changes, each
// step method, insuring on both model types, a zero step refused and a run
// interrupted.
#include "QvTest.h"
#include "AllocationRecorder.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "platform/solver/XaLibrary.h"

#include <QTimer>

using Allocation::Box;
using Allocation::Field;

namespace tests_increasingbudgets {

namespace {
using Hooks = QvTest::SolverHooks<>;

// Ready for a run as the increasing-budgets window leaves it.
void prepare(RecordedEngine &r, int method, double points = 0) {
    // The limit is set both as the field's text and as the engine's number; the tests later check
    // that a run leaves 150 in each.
    r.w->texts[Field::BudgetLimit] = QStringLiteral("150");
    r.e.mBudgetLimit = 150;
    r.e.setMaxBenefitBaseCase();
    r.e.mDeltaMethod = qint16(method);
    r.e.mNumPoints = points;
    // Fixed here, not worked out from the alternatives. 100 is the smallest cost in every set
    // below; a new set with another smallest cost needs this changed too.
    r.e.mMinCost = 100;
    r.e.mMinDiff = 50;
    // The columns a table has before a run. Each recorded budget adds one, so the first result is
    // in column 3 of t0 and column 1 of t1.
    r.w->t0.setCols(3);
    r.w->t1.setCols(1);
    r.e.mcIncreasingBudgetSolutions.clear();
}

QList<double> budgets(const QVresourceAllocation &e) {
    QList<double> out;
    for (const auto &s : e.mcIncreasingBudgetSolutions) out << s.budget;
    return out;
}
} // namespace

// Every test builds its own engine, so none depends on what another left behind.
class tst_increasingbudgets : public QObject {
    Q_OBJECT
private slots:
    // A cost the solver cannot use (as a host may set it) is told once, and
    // no step is run.
    void unusableCostToldOnce() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.5", "100"}, {"A2", "Two", "0.3", "200"}, {"A3", "Three", "0.2", "300"}});
        prepare(r, 1);
        // Row 2, column 5 is the cost of A2. It is overwritten after prepare(), which therefore
        // still ran on usable costs.
        r.w->bx.setTextMatrix(2, 5, QStringLiteral("1e300"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("The cost of Two (A2) is too large: 1e300."));
        r.e.OptimizeForIncreasingBudgets();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(r.e.mcIncreasingBudgetSolutions.isEmpty());
        QVERIFY(!r.e.mOptimizingForIncreasingBudgets);
        QCOMPARE(r.e.mBudgetLimit, 150.0);
    }

    void stepMethods_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("amount");
        // The budgets recorded, not all those tried: a step that buys no more benefit is left out.
        // Three increments of the total cost of 600 give steps of 200, so 100, 300, 500 and 700
        // are tried; 500 buys .8 just as 300 does and is dropped.
        QTest::addColumn<QList<double>>("budgets");
        // Costs 100, 200, 300; benefits .5, .3, .2.
        QTest::newRow("approx. 3 increments") << 4 << 3.0 << "" << QList<double>{100, 300, 700};
        // Steps of 100: 200 still buys only A1, and 400 and 500 nothing better than A1 with A2.
        QTest::newRow("min cost") << 1 << 0.0 << "" << QList<double>{100, 300, 600};
        QTest::newRow("specified amount") << 3 << 0.0 << "250" << QList<double>{100, 350, 600};
    }
    void stepMethods() {
        QFETCH(int, method);
        QFETCH(double, points);
        QFETCH(QString, amount);
        QFETCH(QList<double>, budgets);
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.5", "100"}, {"A2", "Two", "0.3", "200"}, {"A3", "Three", "0.2", "300"}});
        prepare(r, method, points);
        r.w->texts[Field::SpecifiedAmount] = amount;
        r.e.OptimizeForIncreasingBudgets();
        // Qualified because the fetched local of the same name hides the function.
        QCOMPARE(tests_increasingbudgets::budgets(r.e), budgets);
        QCOMPARE(r.w->t0.Cols(), 3 + budgets.size());
        QCOMPARE(r.w->t0.TextMatrix(0, 3), QStringLiteral("100"));
        QCOMPARE(r.w->t0.TextMatrix(1, 3), QStringLiteral("50.%"));   // .5 of a base case of 1
        // Alternatives start at row 3, so this is A1, the only one a budget of 100 can pay for.
        QCOMPARE(r.w->t0.TextMatrix(3, 3), QStringLiteral("FUNDED"));
        QCOMPARE(r.w->t1.TextMatrix(3, 1), QStringLiteral("One"));
        // Put back as it was.
        QCOMPARE(r.e.mBudgetLimit, 150.0);
        QCOMPARE(r.field(Field::BudgetLimit), QStringLiteral("150"));
        QVERIFY(!r.e.mOptimizingForIncreasingBudgets);
        QVERIFY(!r.e.mDontLeave);
        // A third reading of the limit, after the number and the field's text, so that none stays
        // at the last step's budget.
        QCOMPARE(r.e.ModelBudgetLimit(), 150.0);
        QV_VERIFY_PROMPTS(p);
    }

    // Insured, an alternative funded at a smaller budget stays funded.
    void insuring_data() {
        QTest::addColumn<bool>("groups");
        QTest::newRow("without groups") << false;
        QTest::newRow("with groups") << true;
    }
    void insuring() {
        QFETCH(bool, groups);
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.6", "200"}, {"A2", "Two", "0.35", "100"}, {"A3", "Three", "0.1", "150"}});
        if (groups) QvTest::setGroups(r.e, {{"G1", "Any", 3, {"A1", "A2"}}});
        prepare(r, 1);
        // Turns insuring on for this run; the run has to clear it again, as checked at the end.
        r.e.mDontLeave = true;
        r.e.OptimizeForIncreasingBudgets();
        QCOMPARE(r.e.mType, groups ? QStringLiteral("ALBX") : QStringLiteral("DABX"));
        const auto &s = r.e.mcIncreasingBudgetSolutions;
        // Without two records the loop would compare nothing and s[1] below would not exist.
        QVERIFY(s.size() >= 2);
        for (int k = 1; k < s.size(); ++k) {
            if (groups) {
                // With groups only the benefit is compared, not which alternatives stay funded.
                QVERIFY(s[k].benefit >= s[k - 1].benefit);
            } else {
                for (int i = 0; i < 3; ++i)
                    if (s[k - 1].funded[i].value > 0) QVERIFY2(s[k].funded[i].value > 0, qPrintable(s[k].funded[i].name));
            }
        }
        // Uninsured, the second record would be 200 with A1 alone, .6 against .35. With A2 kept,
        // the 100 left over buys neither A1 nor A3, so the benefit first rises at 300.
        if (!groups) QCOMPARE(s[1].funded[1].value, 1.0);   // A2 from 100 on, though A1 alone beats it at 200
        QVERIFY(!r.e.mDontLeave);
        QV_VERIFY_PROMPTS(p);
    }

    void zeroStepRefused() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.5", "100"}, {"A2", "Two", "0.3", "200"}});
        prepare(r, 3);
        // Text that is not a number counts as a step of 0, which would never move the budget on.
        r.w->texts[Field::SpecifiedAmount] = QStringLiteral("none");
        p->expectMessage(Prompt::vbOK, QStringLiteral("The budget step is 0. Enter a larger amount or fewer increments."));
        r.e.OptimizeForIncreasingBudgets();
        QVERIFY(r.e.mcIncreasingBudgetSolutions.isEmpty());
        QCOMPARE(r.field(Field::BudgetLimit), QStringLiteral("150"));
        QV_VERIFY_PROMPTS(p);
    }

    void interrupted() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.5", "100"}, {"A2", "Two", "0.3", "200"}, {"A3", "Three", "0.2", "300"}});
        prepare(r, 1);
        // The user asks to stop while the first step is shown.
        QTimer::singleShot(0, [&] { r.e.mOptimizingForIncreasingBudgets = false; });
        p->expectMessage(Prompt::vbOK, QStringLiteral("Interrupted"));
        // The timer can fire only when the run lets events through, so the flag drops in mid-run.
        r.e.OptimizeForIncreasingBudgets();
        // The step in progress is still recorded; left alone, the run would go on to 300 and 600.
        QCOMPARE(tests_increasingbudgets::budgets(r.e), QList<double>{100});
        QCOMPARE(r.e.mBudgetLimit, 150.0);
        QV_VERIFY_PROMPTS(p);
    }
};

// Inside the namespace, where the class name resolves. The .moc include follows outside it, since
// moc writes qualified names.
QV_TEST_MAIN(tst_increasingbudgets)
} // namespace tests_increasingbudgets
#include "tst_increasingbudgets.moc"
