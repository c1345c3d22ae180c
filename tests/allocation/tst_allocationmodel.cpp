// The allocation model built from the engine's arrays under the Ignore
// boxes: the elements in order, the conditions that tie alternatives
// together, and small models whose answer is known, solved by CBC.
#include "QvTest.h"
#include "AllocationRecorder.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "platform/solver/XaLibrary.h"

#include <QFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Allocation::Box;

namespace tests_allocationmodel {

namespace {
using Hooks = QvTest::SolverHooks<true>;

// Each row is id, name, benefit and cost, as text. Both together cost 150, so a budget of 120 has
// to choose.
QList<QVresourceAllocation::AlternativeRow> twoAlts() {
    return {{"A1", "One", "0.6", "100"}, {"A2", "Two", "0.4", "50"}};
}
// Equal costs and falling benefits make answers easy to foresee: without further conditions a
// budget of 300 funds A1, A2 and A3. A different answer shows a condition at work.
QList<QVresourceAllocation::AlternativeRow> fourAlts() {
    return {{"A1", "One", "0.4", "100"}, {"A2", "Two", "0.3", "100"}, {"A3", "Three", "0.2", "100"}, {"A4", "Four", "0.1", "100"}};
}

// Builds and solves; returns the stream the library received.
QStringList solve(QVresourceAllocation &e, double budget) {
    e.mBudgetLimit = budget;
    e.XAsetupAndSolve();
    // Each entry reads row, column and value, parted by bars. An empty list means the library was
    // given nothing, which is how the tests tell a refusal from a failed solve.
    return Xa::handedOver(e.controlBlock());
}
} // namespace

// Each solving test fills a RecordedEngine, changes its arrays, calls solve() and checks both
// sides: the entries handed to the library and the answer read back by column name. The arrays
// count alternatives from 1, and matrices keep names or ids in row or column 0.
class tst_allocationmodel : public QObject {
    Q_OBJECT
private slots:
    void basicElements() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(twoAlts());
        // A1 and A2 cannot both be paid from 120, so A1 wins with 0.6 against 0.4.
        QCOMPARE(solve(r.e, 120), (QStringList{"STATUS|A1|4", "STATUS|A2|4", "OBJ|A1|0.6", "OBJ|A2|0.4", "COSTS|A1|100",
                                              "COSTS|A2|50", "COSTS|MAX|120"}));
        QCOMPARE(r.e.ModelStatus, QStringLiteral("Successful"));
        QCOMPARE(r.e.SolutionValue("A1"), 1.0);
        QCOMPARE(r.e.SolutionValue("A2"), 0.0);

        // A partial alternative loses its STATUS entry and gets an upper bound of 1 instead, so a
        // fraction is allowed. After A1, 20 of the 120 is left, which pays 20/50 = 0.4 of A2.
        r.e.Partials[2] = QStringLiteral("1");
        QCOMPARE(solve(r.e, 120).at(1), QStringLiteral("MAX|A2|1"));
        QCOMPARE(r.e.SolutionValue("A1"), 1.0);
        QCOMPARE(r.e.SolutionValue("A2"), 0.4);
        QVERIFY(!r.e.mbNeedsToBeSolved);
        QV_VERIFY_PROMPTS(p);
    }

    // Costs and benefits given to the engine directly (as a host or the data
    // grid gives them): a number the solver cannot use is refused, named with
    // its alternative, and nothing is solved; a saving (a cost below 0), a
    // benefit below 0 and a text that is no number (0) are solved.
    void unusableAmountsRefused_data() {
        // The amounts go to A2 while A1 stays usable, so the refusal must name Two. An empty
        // refusal means the model is to be solved.
        QTest::addColumn<QString>("benefit");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cost NaN") << "0.4" << "NaN" << "The cost of Two (A2) is not a number: NaN.";
        QTest::newRow("cost infinite") << "0.4" << "-inf" << "The cost of Two (A2) is not a number: -inf.";
        // 1e999 does not fit a double and is refused as no number, while 1e300 fits and is refused
        // for its size; the two messages part there.
        QTest::newRow("cost beyond the range of numbers") << "0.4" << "1e999" << "The cost of Two (A2) is not a number: 1e999.";
        QTest::newRow("cost too large") << "0.4" << "1e300" << "The cost of Two (A2) is too large: 1e300.";
        QTest::newRow("benefit NaN") << "nan" << "50" << "The benefit of Two (A2) is not a number: nan.";
        QTest::newRow("benefit too large") << "-2E+200" << "50" << "The benefit of Two (A2) is too large: -2E+200.";
        QTest::newRow("a saving") << "0.4" << "-30" << "";
        QTest::newRow("a benefit below 0") << "-0.1" << "50" << "";
        QTest::newRow("a text that is no number") << "0.4" << "lots" << "";
    }
    void unusableAmountsRefused() {
        QFETCH(QString, benefit);
        QFETCH(QString, cost);
        QFETCH(QString, refusal);
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.6", "100"}, {"A2", "Two", benefit, cost}});
        if (!refusal.isEmpty()) p->expectMessage(Prompt::vbOK, refusal);
        const QStringList stream = solve(r.e, 120);
        QV_VERIFY_PROMPTS(p);
        if (refusal.isEmpty()) {
            QCOMPARE(r.e.ModelStatus, QStringLiteral("Successful"));
            // The cost reaches the library as given, -30 included; "lots" arrives as 0.
            QVERIFY(stream.contains(QStringLiteral("COSTS|A2|") + (cost == "lots" ? QStringLiteral("0") : cost)));
            return;
        }
        QVERIFY(r.e.ModelStatus != QLatin1String("Successful"));
        QVERIFY(!r.e.SolutionFeasible());
        // A refusal must come before the hand-over, so the stream is empty and not merely
        // unsolved.
        QCOMPARE(stream, QStringList());
    }

    // Every other number that reaches the solver: the budget, a custom
    // constraint's coefficients and limits, a funding pool's amounts and a
    // risk. One the solver cannot use is refused, named, before it starts
    // (nothing is handed over); large ones it can use are solved, and a
    // number under an Ignore box does not reach it at all.
    void unusableModelNumbersRefused_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<QString>("refusal");
        // Amounts of money (the budget, a pool's total and an alternative's limit in a pool) share
        // this bound. Coefficients and limits of custom constraints have their own, 1e20.
        const QString moneyLimit = QStringLiteral("It may be at most 922,337,203,685,477 either way.");
        // The budget is held as a number, so the message prints it anew as -1e+308. The other
        // values are held as text and are quoted as typed.
        QTest::newRow("budget -1e308") << "budget" << "-1e308" << false
                                       << "The budget limit is too large: -1e+308. " + moneyLimit;
        QTest::newRow("budget 1e300") << "budget" << "1e300" << false << "The budget limit is too large: 1e+300. " + moneyLimit;
        QTest::newRow("coefficient 1e308") << "coefficient" << "1e308" << false
                                           << "The coefficient of Two (A2) in constraint Staff is too large: 1e308. It may be at most 1e+20 either way.";
        QTest::newRow("coefficient inf") << "coefficient" << "inf" << false
                                         << "The coefficient of Two (A2) in constraint Staff is not a number: inf.";
        // The bound itself is still allowed: 1e20 is solved, and the larger values beside it are
        // refused.
        QTest::newRow("coefficient 1e20") << "coefficient" << "1e20" << false << "";
        QTest::newRow("coefficient 5") << "coefficient" << "5" << false << "";
        QTest::newRow("ignored constraint") << "coefficient" << "1e308" << true << "";
        QTest::newRow("upper limit 1e25") << "upper" << "1e25" << false
                                          << "The upper limit of constraint Staff is too large: 1e25. It may be at most 1e+20 either way.";
        QTest::newRow("pool total 1e300") << "pool total" << "1e300" << false
                                          << "The total of funding pool Federal is too large: 1e300. " + moneyLimit;
        QTest::newRow("pool amount -1e300") << "pool amount" << "-1e300" << false
                                            << "The limit of A2 in funding pool Federal is too large: -1e300. " + moneyLimit;
        QTest::newRow("ignored pools") << "pool total" << "1e300" << true << "";
        QTest::newRow("risk 2") << "risk" << "2" << false << "The risk of Two (A2) is not a probability from 0 to 1: 2.";
        QTest::newRow("risk -0.5") << "risk" << "-0.5" << false << "The risk of Two (A2) is not a probability from 0 to 1: -0.5.";
        QTest::newRow("risk 0.5") << "risk" << "0.5" << false << "";
    }
    void unusableModelNumbersRefused() {
        QFETCH(QString, where);
        QFETCH(QString, text);
        QFETCH(bool, ignored);
        QFETCH(QString, refusal);
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(twoAlts());
        double budget = 120;
        if (where == "budget") {
            budget = text.toDouble();
        } else if (where == "coefficient" || where == "upper") {
            // With two alternatives a constraint's row holds its name in column 0, the
            // coefficients in 1 and 2, the lower limit in 3 and the upper in 4. The text under
            // test goes to A2's coefficient or to the upper limit.
            r.e.Constraints.redim(1, 4);
            r.e.Constraints(1, 0) = QStringLiteral("Staff");
            r.e.Constraints(1, 1) = QStringLiteral("1");
            r.e.Constraints(1, where == "upper" ? 4 : 2) = text;
            if (ignored) r.check(Box::IgnoreConstraints);
        } else if (where.startsWith("pool")) {
            // numPools is set before PoolsReset, which lays out the matrix for it. Row 0 holds the
            // pool names, column 0 the alternatives' ids, and the row after the last alternative,
            // here 3, the pool's total.
            r.e.numPools = 1;
            r.e.PoolsReset();
            r.e.Pools(0, 1) = QStringLiteral("Federal");
            for (int a = 1; a <= 2; ++a) r.e.Pools(a, 0) = r.e.AID[size_t(a)];
            r.e.Pools(1, 1) = QStringLiteral("100");
            r.e.Pools(2, 1) = where == "pool amount" ? text : QStringLiteral("50");
            r.e.Pools(3, 1) = where == "pool total" ? text : QStringLiteral("500");
            if (ignored) r.check(Box::IgnoreFundingPools);
        } else {
            // Slot 0 is unused: A1 gets a risk of 0 and A2 the text under test.
            r.e.Risks = {QString(), QStringLiteral("0"), text};
        }
        if (!refusal.isEmpty()) p->expectMessage(Prompt::vbOK, refusal);
        const QStringList stream = solve(r.e, budget);
        QV_VERIFY_PROMPTS(p);
        if (refusal.isEmpty()) {
            QCOMPARE(r.e.ModelStatus, QStringLiteral("Successful"));
            // A1 wins in each solved case. A risk of 0.5, for instance, only lowers A2's benefit
            // from 0.4 to 0.2.
            QCOMPARE(r.e.SolutionValue("A1"), 1.0);
            return;
        }
        QCOMPARE(r.e.ModelStatus, QStringLiteral("Optimization Failed"));
        // The engine keeps the same words it showed, so a caller can read the reason without the
        // message box.
        QCOMPARE(r.e.ReturnMessage, refusal);
        QVERIFY(!r.e.SolutionFeasible());
        QCOMPARE(stream, QStringList());
    }

    // The dependencies take memory as they are defined, not with the square
    // of the alternatives: 20,000 alternatives (a matrix of 400 million
    // texts) with 3,000 dependencies fit in a child whose address space
    // may grow by 1 GB, and every dependency is read back in order.
    void dependenciesGrowWithTheirNumber() {
        // The limit on address space cannot be tried in the test process without binding the later
        // tests too, so a child takes it and reports through its exit code.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int code = 0;
            try {
                QFile status(QStringLiteral("/proc/self/status"));
                status.open(QIODevice::ReadOnly);
                // VmSize is given in kB, hence the factor of 1024. The limit is set from the
                // present size because the child starts with whatever its parent had mapped; 1 <<
                // 30 bytes are added to that. A full matrix could not fit: 400 million entries of
                // even 8 bytes are 3.2 GB.
                const QString vm = QString::fromLatin1(status.readAll()).section(QStringLiteral("VmSize:"), 1).section(QStringLiteral("kB"), 0, 0);
                const rlim_t now = rlim_t(vm.trimmed().toLongLong()) * 1024;
                const rlimit limit{now + (rlim_t(1) << 30), now + (rlim_t(1) << 30)};
                setrlimit(RLIMIT_AS, &limit);
                const int n = 20000;
                QList<QVresourceAllocation::AlternativeRow> rows;
                for (int i = 1; i <= n; ++i) rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i), QString(), "0.1", "1"};
                QVresourceAllocation e;
                e.setAlternatives(rows);
                e.DependenciesReset();
                // Each dependency uses its own pair, six apart, with D and X by turns. The last, d
                // = 2999, ties 17995 to 17996 and is odd, hence the EXCLUSIVE text checked below.
                for (int d = 0; d < 3000; ++d) e.Dependencies.set(1 + d * 6, 2 + d * 6, d % 2 ? QStringLiteral("X") : QStringLiteral("D"));
                const QVresourceAllocation::Lines lines = e.DisplayModel_Dependencies();
                if (lines.size() != 3000 || lines.last().E2.toString() != QStringLiteral("A17995 and A17996 are mutually EXCLUSIVE")) code = 1;
            } catch (const std::bad_alloc &) {
                code = 2;
            }
            // _exit ends the child without exit handlers or static destructors, which belong to
            // the parent's test run. Code 1 stands for wrong lines, 2 for memory refused.
            _exit(code);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code, so this is asked before the code is read.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void mustsConstraintsAndDummies() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.6", "100"}, {"A2", "Two", "0.4", "50"}, {"A3", "Three", "0.1", "80"}});
        r.e.AltMins[3] = QStringLiteral("1");
        // With three alternatives the lower limit moves to column 4 and the upper to 5: the place
        // of the limits follows the number of alternatives.
        r.e.Constraints.redim(1, 5);
        r.e.Constraints(1, 0) = QStringLiteral("Staff");
        r.e.Constraints(1, 1) = QStringLiteral("1");
        r.e.Constraints(1, 4) = QStringLiteral("2");
        QStringList s = solve(r.e, 1000);
        QVERIFY(s.contains("A3MIN|A3|1"));
        QVERIFY(s.contains("A3MIN|Min|1"));
        QVERIFY(s.contains("C_Staff|A1|1"));
        QVERIFY(s.contains("C_Staff|MIN|2"));
        // Dummy columns belong to the search for infeasibilities. An ordinary solve must have
        // none, or it would hide that the model has no answer.
        QVERIFY(!s.join(',').contains("_D"));
        // Staff needs 2 of A1 alone: infeasible.
        QCOMPARE(r.e.ModelStatus, QStringLiteral("INFEASIBLE"));

        // In this mode each condition gets a dummy column that can make up what is missing, at a
        // price of 1000 in the objective, so it is used only where nothing else helps. The same
        // model now solves, and the dummies' values tell which condition failed and by how much.
        r.e.mFindingInfeasabilities = true;
        s = solve(r.e, 1000);
        QVERIFY(s.contains("OBJ|_Dccmin_1|-1000"));
        QVERIFY(s.contains("C_Staff|_Dccmin_1|1"));
        QVERIFY(s.contains("A3MIN|_Dmust_A3|1"));
        // The budget's dummy counts -1 because it must add money under an upper limit; those of
        // the must and the lower limit count +1 to fill a shortage.
        QVERIFY(s.contains("COSTS|_D_budget|-1"));
        QCOMPARE(r.e.ModelStatus, QStringLiteral("Successful"));
        // A1 gives 1 of the 2 that Staff needs, so the dummy supplies the remaining 1.
        QCOMPARE(r.e.SolutionValue("_Dccmin_1"), 1.0);
        QCOMPARE(r.e.BxDummyVariableNames(), (QStringList{"_Dmust_A3", "_D_budget", "_Dccmin_1"}));
        QV_VERIFY_PROMPTS(p);
    }

    void ignoreBoxesAndModelArrays() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(twoAlts());
        r.e.AltMins[1] = QStringLiteral("1");
        r.e.AltMaxs[2] = QStringLiteral("0");
        // A1 has a risk and A2 an empty text. Once risks are present an empty one does not read as
        // 0: A2 drops out of the objective, as the checks below show.
        r.e.Risks = {QString(), QStringLiteral("0.2"), QString()};
        r.e.Benefits[1] = QStringLiteral("0.5");
        r.e.Constraints.redim(1, 4);
        r.e.Constraints(1, 0) = QStringLiteral("Any");
        r.check(Box::IgnoreMustNots);
        r.check(Box::IgnoreMusts);
        r.check(Box::IgnoreConstraints);
        const QStringList s = solve(r.e, 200);
        QVERIFY(s.contains("OBJ|A1|0.4"));          // (1 - 0.2) x 0.5
        QVERIFY(!s.join(',').contains("OBJ|A2"));   // no risk given: no coefficient
        QVERIFY(!s.join(',').contains("C_Any"));
        // The Model... lists are copies of what was solved, and they start at A1 without the
        // engine's empty slot 0. A1 shows the benefit after risk, 0.4, not the 0.5 that was
        // entered.
        QCOMPARE(r.e.ModelBenefits(), (QStringList{"0.4", ""}));
        // The two ignored kinds differ in the copies: must-nots leave an empty list, while musts
        // leave one blank for each alternative.
        QCOMPARE(r.e.ModelAltMaxs(), QStringList());
        QCOMPARE(r.e.ModelAltMins(), (QStringList{"", ""}));
        // Two blanks follow the costs, as the engine's own array has two slots after the last
        // alternative.
        QCOMPARE(r.e.ModelCosts(), (QStringList{"100", "50", "", ""}));
        QCOMPARE(r.e.ModelAltAIDs(), (QStringList{"A1", "A2"}));
        // The copies do not follow later edits.
        r.e.AID[1] = QStringLiteral("A9");
        QCOMPARE(r.e.ModelAltAIDs().first(), QStringLiteral("A1"));
        QV_VERIFY_PROMPTS(p);
    }

    // The rows are those expected between A1 and A2, with the answer for each. D asks A2 - A1 >=
    // 0, so A1 needs A2, and as 100 buys one, A2 goes alone. M asks A2 - A1 = 0, both or neither,
    // and both would cost 200.
    void dependencies_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("a2");
        // Budget 100 buys one; A1 is worth more.
        QTest::newRow("A1 depends on A2") << "D" << QStringList{"A1DA2|A1|-1", "A1DA2|A2|1", "A1DA2|MIN|0"} << 0.0 << 1.0;
        QTest::newRow("exclusive") << "X" << QStringList{"A1XA2|A1|1", "A1XA2|A2|1", "A1XA2|MAX|1"} << 1.0 << 0.0;
        QTest::newRow("mutual") << "M" << QStringList{"A1MA2|A1|-1", "A1MA2|A2|1", "A1MA2|MAX|0", "A1MA2|MIN|0"} << 0.0 << 0.0;
        // The codes are capital letters; a small d is no dependency, adds no row and leaves A1 to
        // win.
        QTest::newRow("other text") << "d" << QStringList{} << 1.0 << 0.0;
    }
    void dependencies() {
        QFETCH(QString, code);
        QFETCH(QStringList, rows);
        QFETCH(double, a1);
        QFETCH(double, a2);
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.6", "100"}, {"A2", "Two", "0.4", "100"}});
        r.e.Dependencies.set(1, 2, code);
        const QStringList s = solve(r.e, 100);
        QStringList dep;
        for (const QString &x : s)
            if (x.startsWith("A1" + code + "A2")) dep << x;
        QCOMPARE(dep, rows);
        QCOMPARE(r.e.SolutionValue("A1"), a1);
        QCOMPARE(r.e.SolutionValue("A2"), a2);
        // With the box checked the same dependency must leave no row, though it still stands in
        // the matrix.
        r.check(Box::IgnoreDependencies);
        QVERIFY(!solve(r.e, 100).join(',').contains("A1" + code + "A2"));
        QV_VERIFY_PROMPTS(p);
    }

    void groups_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("budget");
        QTest::addColumn<QList<double>>("shares");
        // Group G1 of A2 and A3 (and A9, not in the allocation); each costs 100.
        QTest::newRow("at most one") << 1 << 300.0 << QList<double>{1, 1, 0, 1};
        // 300 would buy A1, A2 and A3, but the group allows one of A2 and A3. A2 is worth more,
        // and the money left goes to A4.
        QTest::newRow("exactly one") << 2 << 300.0 << QList<double>{1, 1, 0, 1};
        // 100 buys one alternative and the group must have it, so A2 is funded in place of the
        // better A1.
        QTest::newRow("at least one") << 3 << 100.0 << QList<double>{0, 1, 0, 0};
    }
    void groups() {
        QFETCH(int, type);
        QFETCH(double, budget);
        QFETCH(QList<double>, shares);
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(fourAlts());
        QvTest::setGroups(r.e, {{"G1", "Pair", qint16(type), {"A2", "A9", "A3"}}});
        const QStringList s = solve(r.e, budget);
        QVERIFY(s.contains("G1|A2|1"));
        QVERIFY(!s.join(',').contains("A9"));   // a member outside the allocation is no free column
        for (int i = 0; i < 4; ++i) QCOMPARE(r.e.SolutionValue(QStringLiteral("A%1").arg(i + 1)), shares[i]);
        // The copy keeps the group as it was defined, A9 included, although A9 got no entry in the
        // model.
        QCOMPARE(r.e.ModelGroupMembers(), (QList<QStringList>{{"A2", "A9", "A3"}}));
        QV_VERIFY_PROMPTS(p);
    }

    // A group whose members are all outside the allocation gets no row: an
    // "exactly one" of nothing would make every model infeasible.
    void groupWithoutMembersInAllocation() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(twoAlts());
        QvTest::setGroups(r.e, {{"G1", QString(), 2, {"A7"}}});
        QVERIFY(!solve(r.e, 120).join(',').contains("G1"));
        QCOMPARE(r.e.ModelStatus, QStringLiteral("Successful"));
        QV_VERIFY_PROMPTS(p);
    }

    void fundingPools() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.6", "100"}, {"A2", "Two", "0.4", "50"}, {"A3", "Three", "0.3", ""}});
        // The first pool stays without amounts, to show that the engine skips it in the model but
        // keeps its place in the lists. A3 has no cost at all.
        r.e.numPools = 2;
        r.e.PoolsReset();
        r.e.Pools(0, 1) = QStringLiteral("Unused");
        r.e.Pools(0, 2) = QStringLiteral("Federal");
        for (int a = 1; a <= 3; ++a) r.e.Pools(a, 0) = r.e.AID[size_t(a)];
        r.e.Pools(1, 2) = QStringLiteral("60");   // A1 may draw 60 of its 100: cannot be funded
        r.e.Pools(2, 2) = QStringLiteral("50");
        r.e.Pools(4, 2) = QStringLiteral("500");  // the total
        const QStringList s = solve(r.e, 1000);
        // Each draw has a column of its own, named by alternative and pool. The entries 1 and -60
        // tie it to A1: up to 60 may be drawn if A1 is funded, and nothing if it is not.
        QVERIFY(s.contains("C_A1_Federal|A1_Federal|1"));
        QVERIFY(s.contains("C_A1_Federal|A1|-60"));
        QVERIFY(s.contains("C_SumiFederal|A3_Federal|1"));
        QVERIFY(s.contains("C_SumiFederal|MAX|500"));
        // A further row sets an alternative's draws against its cost. A3 costs 0, so it needs no
        // draw and can be funded without any pool amount.
        QVERIFY(s.contains("C_SumjFromPoolsToA3|A3|0"));
        QVERIFY(!s.join(',').contains("Unused|"));
        QCOMPARE(r.e.Costs[3], QStringLiteral("0"));   // an empty cost reads 0 once pools are in use
        QCOMPARE(r.e.SolutionValue("A1"), 0.0);
        QCOMPARE(r.e.SolutionValue("A2"), 1.0);
        QCOMPARE(r.e.SolutionValue("A3"), 1.0);
        QCOMPARE(r.e.ModelFundingPoolNames(), (QStringList{"Unused", "Federal"}));
        // An unused pool reads a limit of 0 here. The lists of names, limits and totals keep both
        // pools, so their positions agree.
        QCOMPARE(r.e.ModelFundingPoolLimits(), (QList<double>{0, 500}));
        const Allocation::Pairs totals = r.e.SolutionFundingPoolTotals();
        QCOMPARE(totals.size(), 2);
        // The 50 is A2's cost: A1 is not funded and A3 costs nothing.
        QCOMPARE(Allocation::findPair(totals, "Federal")->value, 50.0);
        QCOMPARE(r.e.SolutionAlternative_PoolValues().size(), 1);
        QV_VERIFY_PROMPTS(p);
    }

    // Two conditions sharing one row name (without regard to case) would
    // merge into one row: the model is refused and the clash named.
    void sharedRowNameRefused() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(twoAlts());
        // Each constraint is sound by itself, one on A1 and the other on A2, both at most 1. The
        // names differ in case alone, so the refusal can have no other cause.
        r.e.Constraints.redim(2, 4);
        r.e.Constraints(1, 0) = QStringLiteral("Staff");
        r.e.Constraints(1, 1) = QStringLiteral("1");
        r.e.Constraints(1, 4) = QStringLiteral("1");
        r.e.Constraints(2, 0) = QStringLiteral("staff");
        r.e.Constraints(2, 2) = QStringLiteral("1");
        r.e.Constraints(2, 4) = QStringLiteral("1");
        p->expectMessage(Prompt::vbOK, QStringLiteral("\"C_Staff\" and \"C_staff\""));
        solve(r.e, 1000);
        QCOMPARE(r.e.ModelStatus, QStringLiteral("Optimization Failed"));
        QVERIFY(!r.e.Available);
        QV_VERIFY_PROMPTS(p);
    }

    // Relevance: the group shapes the answer (loosened, A3 joins A2); the
    // budget does not (nothing else is left to fund), nor a must of an
    // alternative funded anyway. The model is solved as before afterwards.
    void relevantConditions() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(fourAlts());
        // Funding stands at A1, A2 and A4: 300 spent for 0.8. Without the group A3 would replace
        // A4 for 0.9, so the group matters. A1 is the best alternative and would be taken without
        // its must.
        r.e.AltMins[1] = QStringLiteral("1");
        QvTest::setGroups(r.e, {{"G1", "Pair", 2, {"A2", "A3"}}});
        r.check(Box::IgnoreDependencies);
        r.e.Dependencies.set(1, 4, QStringLiteral("X"));   // ignored: no row, so no test
        solve(r.e, 300);
        // Kept because the search solves changed models; afterwards the objective must read as it
        // did here.
        const double before = r.e.SolutionObjectiveFunction();
        QList<Allocation::ObjOfElements> binding, notBinding;
        r.e.BindingConstraints(binding, notBinding);
        QStringList b, nb;
        for (const auto &e : binding) b << e.E1.toString();
        for (const auto &e : notBinding) nb << e.E1.toString();
        // E1 names the condition and E3 what loosening it gains, which has to be above 0 for one
        // that binds. The ignored dependency appears in neither list.
        QCOMPARE(b, QStringList{"Group: Pair EQ1"});
        QCOMPARE(nb, (QStringList{"Total Budget ", "Must for alternative A1"}));
        QVERIFY(binding[0].E3.toDouble() > 0);
        QCOMPARE(r.e.ModelStatus, QStringLiteral("Successful"));
        QCOMPARE(r.e.SolutionObjectiveFunction(), before);
        QV_VERIFY_PROMPTS(p);
    }

    // The model as text: the worked example, then the other sections.
    void modelText() {
        QvTest::Prompts p;
        RecordedEngine r({{"A1", "One", "0.6", "100"}, {"A2", "Two", "0.4", "200"}});
        // The text is built from the arrays without a solve, so the budget is set here directly
        // instead of through solve().
        r.e.mBudgetLimit = 250;
        r.e.AltMins[2] = QStringLiteral("1");
        r.e.Constraints.redim(1, 4);
        r.e.Constraints(1, 0) = QStringLiteral("C1");
        // Columns 1 and 2 are the coefficients and 4 is the upper limit. The lower limit in 3
        // stays empty and so does not show in the text.
        r.e.Constraints(1, 1) = r.e.Constraints(1, 2) = r.e.Constraints(1, 4) = QStringLiteral("1");
        QVresourceAllocation::Lines lines = r.e.DisplayModel();
        QStringList got;
        for (const auto &l : lines) got << l.E1.toString() + " = " + l.E2.toString();
        // The benefits as held, with their leading zero (the grid shows ".6").
        QCOMPARE(got, (QStringList{"Maximize Benefits = 0.6A1+0.4A2", "Budget Constraint = 100A1+200A2<= 250", "Musts = A2",
                                   "Custom Constraints = C1: 1A1+1A2 <= 1"}));
        // The first line carries the whole model as one text in E3, for use outside the grid; the
        // second has none there.
        QCOMPARE(lines.first().E3.toString(), QStringLiteral("Benefits:0.6A1+0.4A2\r\n\r\nBudget Constraint: 100A1+200A2<= 250\r\n"
                                                             "\r\nMUSTS:\r\nMust Fund: A2\r\n\r\nCustom Constraints:\r\nC1: 1A1+1A2 <= 1\r\n"));
        QVERIFY(lines[1].E3.isNull());

        // Pairs are directed, so (1, 2) and (2, 1) are two entries and give two lines, although an
        // exclusion says the same both ways.
        r.e.Dependencies.set(1, 2, QStringLiteral("X"));
        r.e.Dependencies.set(2, 1, QStringLiteral("X"));
        const auto deps = r.e.DisplayModel_Dependencies();
        QCOMPARE(deps.size(), 2);
        QCOMPARE(deps[1].E2.toString(), QStringLiteral("A2 and A1 are mutually EXCLUSIVE"));
        QCOMPARE(deps[0].E3.toString(), QStringLiteral("Dependencies:\rA1 and A2 are mutually EXCLUSIVE\rA2 and A1 are mutually EXCLUSIVE\r\n"));
        QvTest::setGroups(r.e, {{"G1", "G", 2, {"A1", "A2"}}});
        QCOMPARE(r.e.DisplayModel_Groups().first().E2.toString(), QStringLiteral("G:Exactly 1 of the following: A1 A2 "));
        r.e.numPools = 1;
        r.e.PoolsReset();
        r.e.Pools(0, 1) = QStringLiteral("Pool1");
        // Row 3 is the total, after the two alternatives. No alternative is given an amount, which
        // leads to the cost lines checked at the end.
        r.e.Pools(3, 1) = QStringLiteral("10000");
        QCOMPARE(r.e.DisplayModel_FundingPools(r.e.Pools).first().E2.toString(), QStringLiteral("Pool1:  <= 10,000"));
        r.check(Box::IgnoreMusts);
        // A budget of 0 is shown as no figure after the sign, not as 0. The ignored musts vanish
        // from the lines as they would from the model.
        r.e.mBudgetLimit = 0;
        lines = r.e.DisplayModel();
        QCOMPARE(lines[1].E2.toString(), QStringLiteral("100A1+200A2<= "));
        for (const auto &l : lines) QVERIFY(l.E1.toString() != QLatin1String("Musts"));
        // The pool in use: every alternative pays its cost from its draws, and
        // here none draws on a pool.
        QVERIFY(lines.first().E3.toString().endsWith(
            QStringLiteral("\r\nFunding Pools:\rPool1:  <= 10,000\rCost of A1 from pools: 100A1 = 0 (A1 draws on no pool, so it cannot be funded)"
                           "\rCost of A2 from pools: 200A2 = 0 (A2 draws on no pool, so it cannot be funded)")));
        QV_VERIFY_PROMPTS(p);
    }

    void nonDecreasingGroups() {
        Hooks h;
        QvTest::Prompts p;
        RecordedEngine r(fourAlts());
        // The group's benefit may not fall below that of the prior solution. There A3 was funded
        // and A1 was not, so the floor is 0 x 0.4 + 1 x 0.2 = 0.2, and the row weighs the members
        // by their benefits, 0.4 and 0.2.
        QvTest::setGroups(r.e, {{"G1", QString(), 3, {"A1", "A3"}}});
        r.e.mType = QStringLiteral("ALBX");
        r.e.mDontLeave = true;
        r.e.mPriorObjFcn = 0.6;
        r.e.mPriorDVS = {{"A1", 0}, {"A2", 1}, {"A3", 1}, {"A4", 0}};
        const QStringList s = solve(r.e, 400);
        QVERIFY(s.contains("GND_G1|A1|0.4"));
        QVERIFY(s.contains("GND_G1|A3|0.2"));
        QVERIFY(s.contains("GND_G1|MIN|0.2"));
        // A prior objective of 0 counts as no prior solution: the row goes, even though the prior
        // values are still set.
        r.e.mPriorObjFcn = 0;
        QVERIFY(!solve(r.e, 400).join(',').contains("GND_"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_allocationmodel)
} // namespace tests_allocationmodel
#include "tst_allocationmodel.moc"
