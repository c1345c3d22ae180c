// What a solve from the allocation window writes into it: funded shares,
// colours, constraint totals, cost, benefit and its percentage of the base
// case, the feasibility reports, and a solve that stopped without an answer.
#include "QvTest.h"
#include "AllocationRecorder.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "platform/solver/XaLibrary.h"

using Allocation::Box;
using Allocation::Field;
using Allocation::ViewItem;

namespace tests_allocationresults {

namespace {
using Hooks = QvTest::SolverHooks<>;
const QColor Yellow(255, 255, 153), White(255, 255, 255);

QList<QVresourceAllocation::AlternativeRow> threeAlts() {
    return {{"A1", "One", "0.4", "100"}, {"A2", "Two", "0.1", "100"}, {"A3", "Three", "0.4", "100"}};
}
} // namespace

class tst_allocationresults : public QObject {
    Q_OBJECT
private slots:
    // A1 funded, A2 not, A3 to one half; the base case funds all three.
    void fundedSharesAndBaseCase() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(threeAlts());
        r.mark(3, 6);   // A3 partial
        r.w->bx2.setCols(2);
        r.w->bx2.setTextMatrix(0, 1, "Staff");
        r.w->bx2.setTextMatrix(1, 1, "2");
        r.w->bx2.setTextMatrix(3, 1, "4");
        r.e.mBudgetLimit = 150;
        r.solve();
        QCOMPARE(r.funded(1), QStringLiteral("YES"));
        QCOMPARE(r.funded(2), QStringLiteral("NO"));
        QCOMPARE(r.funded(3), QStringLiteral(".5"));
        QCOMPARE(r.w->bx.Cell(flexcpBackColor, 1, 2).value<QColor>(), Yellow);
        QCOMPARE(r.w->bx.Cell(flexcpBackColor, 2, 5).value<QColor>(), White);
        QCOMPARE(r.w->bx2.Cell(flexcpBackColor, 3, 1).value<QColor>(), Yellow);
        QCOMPARE(r.w->bx.ColDataType(3), int(flexDTDouble));
        QCOMPARE(r.w->bx2.TextMatrix(r.w->bx2.Rows() - 1, 1), QStringLiteral("4"));   // 2 x 1 + 4 x .5
        QCOMPARE(r.field(Field::TotalCost), QStringLiteral("150"));
        QCOMPARE(r.field(Field::Benefits), QStringLiteral(".6"));
        QCOMPARE(r.field(Field::BaseCaseMaxBenefit), QStringLiteral(".9"));
        QCOMPARE(r.field(Field::BenefitPercent), QStringLiteral("66.67"));
        QCOMPARE(r.e.mMaxBudgetRequired, 300.0f);
        QVERIFY(r.w->items[ViewItem::RelevantConstraints]);
        QVERIFY(!r.w->items[ViewItem::Infeasibilities]);
        QCOMPARE(r.e.mBudgetLimit, 150.0);
        QV_VERIFY_PROMPTS(p);
    }

    // The base case ignores what its boxes leave out, and the user's Ignore
    // boxes come back as they were.
    void baseCaseBoxes() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(threeAlts());
        r.mark(2, 7);   // must A2
        r.check(Box::IgnoreGroups);
        r.e.setMaxBenefitBaseCase();
        QCOMPARE(r.e.mMaxBenefitBaseCase, 0.9);
        QCOMPARE(r.e.ModelAltMins(), (QStringList{"", "", ""}));   // musts left out
        QVERIFY(r.w->checked(Box::IgnoreGroups));
        QVERIFY(!r.w->checked(Box::IgnoreMusts));
        r.check(Box::BaseCaseMusts);
        r.mark(2, 8);   // and must not: the base case has no answer
        r.check(Box::BaseCaseMustNots);
        r.e.setMaxBenefitBaseCase();
        QCOMPARE(r.e.mMaxBenefitBaseCase, -1.0);
        QCOMPARE(r.field(Field::BaseCaseMaxBenefit), QString());
        QV_VERIFY_PROMPTS(p);
    }

    void infeasibleAndReports() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(threeAlts());
        r.check(Box::FeasibilitySwitch);
        r.e.mBudgetLimit = 150;
        r.solve();
        QCOMPARE(r.w->colours[Box::FeasibilitySwitch], QColor(102, 204, 153));
        r.mark(1, 7);
        r.mark(3, 7);   // two musts of 100 each in 150
        p->expectMessage(Prompt::vbOK, QStringLiteral("Infeasible: No solution can be found"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Optimization has become infeasible"));
        r.solve();
        QCOMPARE(r.funded(1), QStringLiteral("NO"));
        QCOMPARE(r.field(Field::Benefits), QStringLiteral("Infeasible"));
        QCOMPARE(r.field(Field::TotalCost), QString());
        QCOMPARE(r.field(Field::BenefitPercent), QString());
        QVERIFY(r.w->items[ViewItem::Infeasibilities]);
        QCOMPARE(r.w->colours[Box::FeasibilitySwitch], QColor(255, 0, 0));
        // Infeasible again: no second report; the automatic solve says nothing.
        r.e.XAsetupAndSolve();
        r.e.RetrieveResultsAndPutInSpreadsheet();
        r.mark(3, 7, false);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Optimization has become feasible"));
        r.solve();
        QCOMPARE(r.funded(1), QStringLiteral("YES"));
        QV_VERIFY_PROMPTS(p);
    }

    // A solve stopped by the time limit found no answer: it says so rather
    // than calling the model infeasible.
    void stoppedSolve() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(threeAlts());
        r.e.mBudgetLimit = 150;
        r.e.mExplicitSolve = true;
        Xa::testHooks().timeLimitStop = true;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The solver stopped before it found a solution (it ran out of time)."));
        r.e.XAsetupAndSolve();
        r.e.RetrieveResultsAndPutInSpreadsheet();
        QCOMPARE(r.field(Field::Benefits), QStringLiteral("Not solved"));
        QCOMPARE(r.funded(2), QStringLiteral("NO"));
        QV_VERIFY_PROMPTS(p);
    }

    void readOutAfterInfeasible() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(threeAlts());
        r.e.AltMins[1] = r.e.AltMins[2] = QStringLiteral("1");
        r.e.mBudgetLimit = 50;
        r.e.XAsetupAndSolve();
        QCOMPARE(r.e.ModelStatus, QStringLiteral("INFEASIBLE"));
        QCOMPARE(r.e.SolutionObjectiveFunction(), 0.0);
        QVERIFY(r.e.SolutionDecisionVariableValues().isEmpty());
        QVERIFY(r.e.SolutionConstraintTotals().isEmpty());
        QVERIFY(!r.e.SolutionFundingPool_Alt_Values().has_value());
        double obj = 7;
        std::vector<double> dvs(4, 7.0), totals;
        double cost = 7;
        Allocation::Pairs pool;
        r.e.RetrieveResults(obj, dvs, cost, totals, pool);
        QCOMPARE(obj, 7.0);
        QCOMPARE(dvs[1], 7.0);
        QCOMPARE(QVresourceAllocation::IndexOfAlt({QString(), "A1", "A2", "A1"}, "A1"), 1);
        QCOMPARE(QVresourceAllocation::IndexOfAlt({QString(), "A1"}, "a1"), 0);
        QV_VERIFY_PROMPTS(p);
    }

    void modelReadOutBeforeAndAfter() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(threeAlts());
        QVERIFY(r.e.ModelAltAIDs().isEmpty());
        QVERIFY(r.e.ModelGroupMembers().isEmpty());
        r.e.Dependencies.set(1, 2, QStringLiteral("X"));
        r.e.Dependencies.set(2, 1, QStringLiteral("X"));
        r.e.mBudgetLimit = 300;
        r.e.XAsetupAndSolve();
        const QList<Allocation::AltDependency> deps = r.e.ModelDependencies();
        QCOMPARE(deps.size(), 2);
        QCOMPARE(deps[1].AID1, QStringLiteral("A2"));
        QCOMPARE(deps[1].AID2, QStringLiteral("A1"));
        // A new budget on the loaded model, solved again without specifying it.
        r.e.setModelBudgetLimit(100);
        QVERIFY(!r.e.SolveModel());
        QCOMPARE(r.e.ModelBudgetLimit(), 100.0);
        QVERIFY(r.e.SolutionTotalCost() <= 100);
        const Allocation::Pairs dvs = r.e.SolutionDecisionVariableValues();
        QCOMPARE(dvs.size(), 3);
        QCOMPARE(dvs[0].name, QStringLiteral("A1"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_allocationresults)
} // namespace tests_allocationresults
#include "tst_allocationresults.moc"
