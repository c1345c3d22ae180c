// Building the allocation model from the engine's arrays and solving it:
// the basic part (objective, budget, all-or-nothing or partial funding, musts,
// must-nots, custom constraints) and the rows that tie alternatives together
// (dependencies, funding pools, groups, groups that may not lose benefit).
//
// Rows and columns are named by the alternatives' AIDs, the groups' GIDs and
// the constraints' and pools' names with fixed prefixes; dummy columns (only
// while infeasibilities are sought) begin "_D". Two conditions whose rows
// would share one name (without regard to case) would merge into one row, so
// such a model is refused and the clash named.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Globals.h"
#include "platform/prompt.h"

#include <QColor>

using namespace Allocation;

namespace {
double value(const QString &text) { return Allocation::number(text); }
// The engine's arrays count from 1 and may be shorter than the list of alternatives. An index
// outside the array gives a shared empty text, which the callers treat as "nothing entered", so
// they need no length checks of their own.
const QString &item(const std::vector<QString> &v, int i) {
    static const QString empty;
    return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : empty;
}
} // namespace

// Hands one value to AddPoint by row and column name. words[0] keeps the outcome of the latest
// call only, -1 for a nonzero return and 0 otherwise.
void QVresourceAllocation::element(const QString &rName, const QString &cName, double v) {
    mXAControlBlock.words[0] = AddPoint(rName, cName, v) ? -1 : 0;
}

// Registers the row name of one condition; call it once per condition, since a second call for the
// same one counts as a clash. Names are compared case-folded but kept as first written, so a group
// "Staff" followed by a group "STAFF" is reported as "Staff" and "STAFF". The first spelling stays
// registered.
void QVresourceAllocation::conditionRow(const QString &name) {
    const QString k = name.toCaseFolded();
    auto it = mRowNames.constFind(k);
    if (it != mRowNames.constEnd()) {
        mRowClashes << (*it == name ? QStringLiteral("\"%1\"").arg(name) : QStringLiteral("\"%1\" and \"%2\"").arg(*it, name));
        return;
    }
    mRowNames.insert(k, name);
}

// Reports only the first clash found; an empty result means the rows are all distinct. Ask after
// every part of the model has been added, because a later part can clash with an earlier one.
QString QVresourceAllocation::rowNameClash() const {
    if (mRowClashes.isEmpty()) return {};
    return QStringLiteral("The allocation model cannot be built: two of its conditions share the row name %1. "
                          "Give one of them another name.")
        .arg(mRowClashes.first());
}

// Runs the whole solve in a fixed order: check the numbers, initialize, build the rows, look for
// name clashes, solve. Each failure after a successful Initialize calls Terminate.
// mbNeedsToBeSolved is cleared at the end and after a refused number, but stays as it was when
// Initialize fails or SolveModel leaves a message other than "Successful".
void QVresourceAllocation::XAsetupAndSolve() {
    // A cost or benefit the solver cannot use (given by a host or taken
    // from the data grid) stops the solve before the solver starts; the base
    // case that precedes a solve leaves the telling to that solve, and an
    // increasing-budgets run tells it before its first step.
    if (const QString refusal = unusableAmount(); !refusal.isEmpty()) {
        ModelStatus = QStringLiteral("Optimization Failed");
        ReturnMessage = refusal;
        if (!mInSetMaxBenefitsBaseCase && !mOptimizingForIncreasingBudgets) message(refusal);
        // Solving again with the same data would only meet the same refusal.
        mbNeedsToBeSolved = false;
        return;
    }
    // Initialize and SolveModel both report failure by a nonzero result.
    if (Initialize()) {
        message(ReturnMessage);
        Terminate();
        return;
    }
    SpecifyModelParts();
    const QString clash = rowNameClash();
    bool solved = false;
    if (!clash.isEmpty()) {
        // Nothing is solved: the merged rows would be a different problem.
        ModelStatus = QStringLiteral("Optimization Failed");
        ReturnMessage = clash;
        message(clash);
        Terminate();
    } else if (SolveModel()) {
        // With the feasibility switch on, the box colour set below tells the result, so no message
        // is shown.
        if (!checked(Box::FeasibilitySwitch)) message(ModelStatus + QStringLiteral(". Optimization Failed"));
        Terminate();
    } else if (ReturnMessage != QLatin1String("Successful")) {
        // SolveModel can return 0 and still leave another message than "Successful"; that counts
        // as a failure too.
        message(ReturnMessage + QStringLiteral(" after calling SolveModel"));
        Terminate();
        return;
    } else {
        solved = true;
    }
    Q_UNUSED(solved);
    // The base case and the search for infeasibilities solve through here as well, and must not
    // recolour the box for the user's own problem. With the switch off, an invalid QColor is
    // passed in place of green or red.
    if (!mInSetMaxBenefitsBaseCase && !mFindingInfeasabilities && mFrmBX) {
        if (checked(Box::FeasibilitySwitch))
            mFrmBX->setBoxColour(Box::FeasibilitySwitch, ModelStatus == QLatin1String("Successful") ? QColor(102, 204, 153) : QColor(255, 0, 0));
        else
            mFrmBX->setBoxColour(Box::FeasibilitySwitch, QColor());
    }
    mbNeedsToBeSolved = false;
}

// Returns the first number that cannot be used, or an empty text. It looks at the budget, then
// benefits and costs, risks, constraints and pools. A part whose ignore box is ticked is passed
// over, since SpecifyModelParts leaves it out of the model too; a new part of the model needs its
// check here under the same condition.
QString QVresourceAllocation::unusableAmount() const {
    const int n = ub(AID);
    auto label = [&](int i) { return Allocation::alternativeLabel(item(AID, i), item(AltName, i)); };
    // The text as typed, and the number the model is built with from it.
    auto refusal = [](const QString &what, const QString &text, double largest) {
        QString why = Allocation::numberRefusal(what, text, largest);
        // The text check and value() read through different functions, so a text the first lets
        // pass as no number is checked once more by the value the model would get.
        if (why.isEmpty() && !text.trimmed().isEmpty()) why = Allocation::numberRefusal(what, value(text), largest);
        return why;
    };
    if (QString why = Allocation::numberRefusal(QStringLiteral("The budget limit"), mBudgetLimit, LargestAmount); !why.isEmpty())
        return why;
    for (int i = 1; i <= n; ++i) {
        const QString &name = item(AltName, i);
        QString why = Allocation::amountRefusal(QStringLiteral("benefit"), AID[size_t(i)], name, item(Benefits, i));
        if (why.isEmpty()) why = Allocation::amountRefusal(QStringLiteral("cost"), AID[size_t(i)], name, item(Costs, i));
        if (!why.isEmpty()) return why;
    }
    // A risk is a probability: outside 0 to 1 it would turn a benefit into
    // a number of any size or sign.
    if (ub(Risks) != 0 && !checked(Box::IgnoreRisks)) {
        for (int i = 1; i <= n; ++i) {
            const QString t = item(Risks, i).trimmed();
            if (t.isEmpty()) continue;
            const double v = value(t);
            // Written as a test for the good range so that NaN, which fails both comparisons, is
            // refused. A risk of 1.2 on a benefit of 100 would give (1 - 1.2) * 100 = -20. A text
            // that is no number reads as 0 and passes.
            if (v >= 0 && v <= 1) continue;
            return QStringLiteral("The risk of %1 is not a probability from 0 to 1: %2.").arg(label(i), t);
        }
    }
    if (!checked(Box::IgnoreConstraints) && Constraints.dimensioned()) {
        // Column 0 holds the constraint's name, columns 1 to m the coefficients, and the last two
        // the lower and upper limit. With 3 alternatives ub2 is 5, and the limits sit in columns 4
        // and 5.
        const int m = Constraints.ub2() - 2;
        for (int c = 1; c <= Constraints.ub1(); ++c) {
            const QString constraint = Constraints(c, 0);
            for (int j = 1; j <= Constraints.ub2(); ++j) {
                const QString what = j <= m ? QStringLiteral("The coefficient of %1 in constraint %2").arg(label(j), constraint)
                                     : QStringLiteral("The %1 limit of constraint %2").arg(j == m + 1 ? QStringLiteral("lower") : QStringLiteral("upper"), constraint);
                if (QString why = refusal(what, Constraints(c, j), LargestCoefficient); !why.isEmpty()) return why;
            }
        }
    }
    if (!checked(Box::IgnoreFundingPools) && Pools.ub2() > 0) {
        // Row 0 holds the pools' names, column 0 the AIDs, and the last row each pool's total, so
        // the alternatives take rows 1 to ub1 - 1.
        const int m = Pools.ub1() - 1;
        for (int p = 1; p <= Pools.ub2(); ++p) {
            const QString pool = Pools(0, p);
            for (int a = 1; a <= m + 1; ++a) {
                const QString what = a <= m ? QStringLiteral("The limit of %1 in funding pool %2").arg(Pools(a, 0), pool)
                                            : QStringLiteral("The total of funding pool %1").arg(pool);
                if (QString why = refusal(what, Pools(a, p), LargestAmount); !why.isEmpty()) return why;
            }
        }
    }
    return {};
}

// Prepares the working arrays according to the ignore boxes and the type of run, then adds the
// parts of the model. SpecifyModel_Basic has to come first: it clears the registered row names and
// creates the mcModelArrays that the later parts add to.
qint16 QVresourceAllocation::SpecifyModelParts() {
    const int n = ub(AID);
    // An array of size 1 has only the unused slot 0; left like that, maxs makes SpecifyModel_Basic
    // write no must-not rows.
    std::vector<QString> benefits(size_t(n) + 1), mins(1), maxs(1);
    TextMatrix constraints(0, 0);
    const int groupBound = ub(GroupNames);

    if (ub(Risks) != 0 && !checked(Box::IgnoreRisks)) {
        for (int i = 1; i <= n; ++i) {
            const QString &b = item(Benefits, i), &r = item(Risks, i);
            // The benefit is reduced by its risk: 200 at a risk of 0.25 goes in as 150. If either
            // text is empty the slot stays empty, and the alternative gets no entry in the
            // objective.
            if (!b.isEmpty() && !r.isEmpty()) benefits[size_t(i)] = QString::number((1 - value(r)) * value(b), 'g', 15);
        }
    } else {
        for (int i = 1; i <= n; ++i) benefits[size_t(i)] = item(Benefits, i);
    }
    if (!checked(Box::IgnoreConstraints) && Constraints.dimensioned()) {
        constraints.redim(Constraints.ub1(), Constraints.ub2());
        for (int c = 1; c <= Constraints.ub1(); ++c)
            for (int j = 0; j <= Constraints.ub2(); ++j) constraints(c, j) = Constraints(c, j);
    }
    mins.assign(size_t(n) + 1, QString());
    // An alternative funded before is held in: a minimum below 1, such as an empty one or "0.5",
    // becomes "1", even while musts are ignored.
    if (mType == QLatin1String("DABX") && mDontLeave) {
        for (int i = 1; i <= n; ++i) {
            const bool before = size_t(i) < FundedBefore.size() && FundedBefore[size_t(i)];
            if (before && value(item(AltMins, i)) < 1) mins[size_t(i)] = QStringLiteral("1");
            else if (!checked(Box::IgnoreMusts)) mins[size_t(i)] = item(AltMins, i);
        }
    } else if (!checked(Box::IgnoreMusts)) {
        for (int i = 1; i <= ub(AltMins) && i <= n; ++i) mins[size_t(i)] = AltMins[size_t(i)];
    }
    if (!checked(Box::IgnoreMustNots)) {
        maxs.assign(size_t(n) + 1, QString());
        for (int i = 1; i <= n; ++i) maxs[size_t(i)] = item(AltMaxs, i);
    }
    std::vector<QString> partials(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) partials[size_t(i)] = item(Partials, i);

    SpecifyModel_Basic(AID, mins, maxs, partials, benefits, Costs, constraints, mBudgetLimit);
    if (!checked(Box::IgnoreDependencies)) SpecifyModel_Dependencies();
    // Costs is passed by reference and can be changed there: an empty cost becomes "0".
    if (!checked(Box::IgnoreFundingPools) && Pools.ub2() > 0) SpecifyModel_FundingPools(Pools, Costs);
    if (!checked(Box::IgnoreGroups) && groupBound >= 1) {
        SpecifyModel_Groups(GroupIDs, GroupTypes, GroupMembers);
        if (mType == QLatin1String("ALBX") && mDontLeave && mPriorObjFcn > 0)
            SpecifyModel_GroupsNonDecreasingWhileIncreasingBudget(GroupMembers, AID, Benefits, mPriorObjFcn, mPriorDVS);
    }
    return 0;
}

// Starts a new model and writes the objective, the budget, the bounds and the custom constraints.
// The arrays it was given are also kept in mcModelArrays. An empty text writes no entry at all,
// which is different from "0": an empty maximum sets no bound, while "0" keeps the alternative
// out.
qint16 QVresourceAllocation::SpecifyModel_Basic(const std::vector<QString> &AltIDs, const std::vector<QString> &Mins,
                                                const std::vector<QString> &Maxs, const std::vector<QString> &partials,
                                                const std::vector<QString> &benefits, const std::vector<QString> &costs,
                                                const TextMatrix &constraints, double BudgetLimit) {
    const int n = ub(AltIDs);
    mcModelArrays.emplace();
    ModelArrays &a = *mcModelArrays;
    a.altAIDs = AltIDs;
    a.benefits = benefits;
    a.costs = costs;
    a.altMins = Mins;
    a.altMaxs = Maxs;
    a.partials = partials;
    a.constraints = constraints;
    mModelBudgetLimit = BudgetLimit;
    mBxConstraintNames.clear();
    mBxDummyVariableNames.clear();
    mBxDummyVariableConstraints.clear();
    mConstraintNameSet.clear();
    mDummyNameSet.clear();
    // Names left from an earlier build would make each row of this one clash with itself.
    mRowNames.clear();
    mRowClashes.clear();
    // Dependency and group rows carry no prefix, so a group with the GID "Costs" would put its
    // members into the budget row. Registering the model's own names first turns that into a
    // reported clash.
    for (const char *reserved : {"OBJ", "COSTS", "MAX", "MIN", "FIX", "STATUS", "DELETE"}) conditionRow(QString::fromLatin1(reserved));

    const QString OBJ = QStringLiteral("OBJ"), COSTS = QStringLiteral("COSTS");
    for (int i = 1; i <= n; ++i) {
        // Any non-empty text allows partial funding, "0" included: the alternative may then take a
        // value up to 1. The others get the STATUS entry that makes them all-or-nothing.
        if (!item(partials, i).isEmpty()) element(QStringLiteral("MAX"), AltIDs[size_t(i)], 1);
        else element(QStringLiteral("STATUS"), AltIDs[size_t(i)], 4);
    }
    // A row for each alternative with a bound: the alternative at 1 against
    // the bound in the right-hand column; when finding infeasibilities, a
    // dummy variable that relaxes the row (sign: which way) at a cost of 1000.
    auto boundRows = [&](const std::vector<QString> &bounds, const QString &suffix, const QString &rhs, const QString &dummy,
                         double sign) {
        if (ub(bounds) <= 0) return;
        for (int i = 1; i <= n; ++i) {
            if (item(bounds, i).isEmpty()) continue;
            const QString &aid = AltIDs[size_t(i)];
            const QString r = aid + suffix;
            conditionRow(r);
            element(r, aid, 1);
            element(r, rhs, value(bounds[size_t(i)]));
            // A must row reads x + d >= 1, so d = 1 meets it with the alternative unfunded; a
            // must-not row reads x - d <= 0, so d = 1 lets the alternative in. Either way the
            // objective loses 1000. The AID in the dummy's name ties it to its condition.
            if (mFindingInfeasabilities) {
                element(OBJ, dummy + aid, -1000);
                element(r, dummy + aid, sign);
            }
        }
    };
    boundRows(Mins, QStringLiteral("MIN"), QStringLiteral("Min"), QStringLiteral("_Dmust_"), 1);
    boundRows(Maxs, QStringLiteral("MAX"), QStringLiteral("MAX"), QStringLiteral("_Dmustnot_"), -1);
    for (int i = 1; i <= n; ++i)
        if (!item(benefits, i).isEmpty()) element(OBJ, AltIDs[size_t(i)], value(benefits[size_t(i)]));
    for (int i = 1; i <= n; ++i)
        if (!item(costs, i).isEmpty()) element(COSTS, AltIDs[size_t(i)], value(costs[size_t(i)]));
    // The budget row: costs times funding add up to at most the limit. A cost below 0 makes room
    // for other alternatives.
    element(COSTS, QStringLiteral("MAX"), BudgetLimit);
    if (mFindingInfeasabilities) {
        element(OBJ, QStringLiteral("_D_budget"), -1000);
        // Each unit of this dummy adds one unit to the budget, at 1000 in the objective.
        element(COSTS, QStringLiteral("_D_budget"), -1);
    }
    // When constraints are ignored or there are none, the matrix has no rows and this loop does
    // not run.
    for (int c = 1; c <= constraints.ub1(); ++c) {
        const QString r = QStringLiteral("C_") + constraints(c, 0);
        // The dummies carry the constraint's number, not its name, so a result has to be traced
        // back by position.
        const QString cn = QString::number(c);
        conditionRow(r);
        for (int i = 1; i <= n; ++i)
            if (!constraints.at(c, i).isEmpty()) element(r, AltIDs[size_t(i)], value(constraints(c, i)));
        // Each limit stands alone: an empty one leaves that side open. The two sides need dummies
        // of opposite sign, +1 to reach the lower limit and -1 to get under the upper one.
        if (!constraints.at(c, n + 1).isEmpty()) {
            element(r, QStringLiteral("MIN"), value(constraints(c, n + 1)));
            if (mFindingInfeasabilities) {
                element(OBJ, QStringLiteral("_Dccmin_") + cn, -1000);
                element(r, QStringLiteral("_Dccmin_") + cn, 1);
            }
        }
        if (!constraints.at(c, n + 2).isEmpty()) {
            element(r, QStringLiteral("MAX"), value(constraints(c, n + 2)));
            if (mFindingInfeasabilities) {
                element(OBJ, QStringLiteral("_Dccmax_") + cn, -1000);
                element(r, QStringLiteral("_Dccmax_") + cn, -1);
            }
        }
    }
    return 0;
}

// Writes one row for each "D", "X" or "M" cell of the dependency matrix. D gives xj - xi >= 0, so
// i is funded no further than j; X gives xi + xj <= 1, so the two exclude each other when
// all-or-nothing; M gives xj - xi = 0, so they are funded alike. Other codes write no row.
qint16 QVresourceAllocation::SpecifyModel_Dependencies() {
    if (mcModelArrays) {
        mcModelArrays->hasDependencies = true;
        mcModelArrays->dependencies = Dependencies;
    }
    if (!Dependencies.dimensioned()) return 0;
    const int u = Dependencies.ub1();
    const QString OBJ = QStringLiteral("OBJ");
    Dependencies.forEachCell([&](int i, int j, const QString &code) {
            if (i < 1 || j < 1 || i > u || j > u) return;
            if (code != QLatin1String("D") && code != QLatin1String("X") && code != QLatin1String("M")) return;
            const QString ai = item(AID, i), aj = item(AID, j);
            const QString r = ai + code + aj;
            // Without a separator, different pairs can spell one name: "A" on "DB" and "AD" on "B"
            // both give "ADDB" under code D. The clash is then reported.
            conditionRow(r);
            const QString d = QStringLiteral("_Ddepend_") + ai + QLatin1Char('_');
            if (code == QLatin1String("D")) {
                element(r, ai, -1);
                element(r, aj, 1);
                element(r, QStringLiteral("MIN"), 0);
                if (mFindingInfeasabilities) {
                    element(OBJ, d + QStringLiteral("D_") + aj, -1000);
                    element(r, d + QStringLiteral("D_") + aj, 1);
                }
            } else if (code == QLatin1String("X")) {
                element(r, ai, 1);
                element(r, aj, 1);
                element(r, QStringLiteral("MAX"), 1);
                if (mFindingInfeasabilities) {
                    element(OBJ, d + QStringLiteral("X_") + aj, -1000);
                    element(r, d + QStringLiteral("X_") + aj, -1);
                }
            } else {
                element(r, ai, -1);
                element(r, aj, 1);
                element(r, QStringLiteral("MAX"), 0);
                element(r, QStringLiteral("MIN"), 0);
                // An equality can fail in either direction, so it takes two dummies: M1 when i is
                // funded beyond j, M2 when j is funded beyond i.
                if (mFindingInfeasabilities) {
                    element(OBJ, d + QStringLiteral("M1_") + aj, -1000);
                    element(r, d + QStringLiteral("M1_") + aj, 1);
                    element(OBJ, d + QStringLiteral("M2_") + aj, -1000);
                    element(r, d + QStringLiteral("M2_") + aj, -1);
                }
            }
    });
    return 0;
}

// Adds a column for the money each alternative draws from each pool, named by AID and pool, and
// three kinds of row: the limit per alternative and pool, the total per pool, and the balance
// between an alternative's cost and what it draws.
qint16 QVresourceAllocation::SpecifyModel_FundingPools(const TextMatrix &pools, std::vector<QString> &costs) {
    int P = pools.ub2();
    const int n = pools.ub1() - 1;
    std::vector<QString> names(size_t(P) + 1);
    std::vector<double> limits(size_t(P) + 1, 0);
    std::vector<bool> inUse(size_t(P) + 1, false);
    bool any = false;
    for (int p = 1; p <= P; ++p) {
        names[size_t(p)] = pools(0, p);
        const QString total = pools.at(n + 1, p);
        // A pool without a total is not in use and gets no rows; a total of "0" is in use and pays
        // nothing.
        inUse[size_t(p)] = !total.isEmpty();
        limits[size_t(p)] = total.isEmpty() ? 0 : value(total);
        any = any || inUse[size_t(p)];
    }
    if (!any) {
        // With no pool in use, the arrays kept in mcModelArrays are cut down to hold no pools, and
        // no rows follow.
        names.assign(1, QString());
        limits.assign(1, 0);
        P = 0;
    }
    TextMatrix altLimits(std::max(n, 0), P), altNames(std::max(n, 0), P);
    for (int a = 1; a <= n; ++a)
        for (int p = 1; p <= P; ++p) {
            altLimits(a, p) = pools(a, p);
            altNames(a, p) = pools(a, 0) + QLatin1Char('_') + names[size_t(p)];
        }
    if (mcModelArrays) {
        mcModelArrays->hasPools = true;
        mcModelArrays->poolNames = names;
        mcModelArrays->poolLimits = limits;
        mcModelArrays->altPoolNames = altNames;
        mcModelArrays->altPoolLimits = altLimits;
    }
    if (!any) return 0;
    const QString OBJ = QStringLiteral("OBJ");
    for (int a = 1; a <= n; ++a) {
        for (int p = 1; p <= P; ++p) {
            if (!inUse[size_t(p)] || pools(a, p).isEmpty()) continue;
            const QString r = QStringLiteral("C_") + altNames(a, p);
            conditionRow(r);
            element(r, altNames(a, p), 1);
            // Ties the draw to the funding: draw - limit * x <= 0. With a limit of 500, an
            // unfunded alternative draws nothing and one funded by half at most 250.
            element(r, pools(a, 0), -value(pools(a, p)));
            element(r, QStringLiteral("MAX"), 0);
            if (mFindingInfeasabilities) {
                const QString d = QStringLiteral("_Dpoolalt_") + QString::number(p) + QLatin1Char('_') + pools(a, 0);
                element(OBJ, d, -1000);
                element(r, d, -1);
            }
        }
    }
    for (int p = 1; p <= P; ++p) {
        if (!inUse[size_t(p)]) continue;
        const QString r = QStringLiteral("C_Sumi") + names[size_t(p)];
        conditionRow(r);
        // Alternatives with an empty cell for this pool are entered here too, but the balance row
        // below leaves them out, so such a draw pays for no cost.
        for (int a = 1; a <= n; ++a) element(r, altNames(a, p), 1);
        element(r, QStringLiteral("MAX"), limits[size_t(p)]);
        if (mFindingInfeasabilities) {
            const QString d = QStringLiteral("_Dsumpool_") + QString::number(p);
            element(OBJ, d, -1000);
            element(r, d, -1);
        }
    }
    for (int a = 1; a <= n; ++a) {
        // This writes into the caller's array, so the cost stays "0" after the model is built.
        if (size_t(a) < costs.size() && costs[size_t(a)].isEmpty()) costs[size_t(a)] = QStringLiteral("0");
        const QString r = QStringLiteral("C_SumjFromPoolsTo") + pools(a, 0);
        conditionRow(r);
        element(r, pools(a, 0), value(item(costs, a)));
        for (int p = 1; p <= P; ++p)
            if (inUse[size_t(p)] && !pools(a, p).isEmpty()) element(r, altNames(a, p), -1);
        // The balance is exact: cost * x equals the sum of the draws. A cost of 300 can be met by
        // 200 from one pool and 100 from another. An alternative with a cost but no usable pool
        // cell has nothing to draw on, so its x must be 0.
        element(r, QStringLiteral("FIX"), 0);
    }
    return 0;
}

// Gives each group one row, named by its GID alone, with the sum of its members' funding limited
// by type: 1 is at most one, 2 exactly one, 3 at least one. The limits are written first and the
// members' entries at the end.
qint16 QVresourceAllocation::SpecifyModel_Groups(const std::vector<QString> &groupIDs, const std::vector<qint16> &groupTypes,
                                                 const TextMatrix &groupMembers) {
    if (mcModelArrays) {
        mcModelArrays->hasGroups = true;
        mcModelArrays->groupIDs = groupIDs;
        mcModelArrays->groupTypes = groupTypes;
        mcModelArrays->groupMembers = groupMembers;
    }
    // Members outside the allocation have no column: they would be free
    // columns that meet "exactly one" and "at least one" for nothing.
    const int m = groupMembers.ub1();
    auto inAllocation = [&](int k) {
        const QString &aid = groupMembers(k, 2);
        return !aid.isEmpty() && IndexOfAlt(AID, aid) > 0;
    };
    const QString OBJ = QStringLiteral("OBJ");
    for (int g = 1; g <= ub(groupIDs); ++g) {
        const QString &gid = groupIDs[size_t(g)];
        if (gid.isEmpty()) continue;
        bool hasMember = false;
        for (int k = 1; k <= m && !hasMember; ++k) hasMember = groupMembers(k, 1) == gid && inAllocation(k);
        // A group with no member in the allocation would demand 0 >= 1 under types 2 and 3 and
        // make the whole problem infeasible, so it gets no row.
        if (!hasMember) continue;
        conditionRow(gid);
        // A group beyond the end of groupTypes gets type 0, for which no limit is written.
        const qint16 type = size_t(g) < groupTypes.size() ? groupTypes[size_t(g)] : 0;
        if (type == 1) {
            element(gid, QStringLiteral("MAX"), 1);
            if (mFindingInfeasabilities) {
                element(OBJ, QStringLiteral("_Dgroup_") + gid, -1000);
                element(gid, QStringLiteral("_Dgroup_") + gid, -1);
            }
        } else if (type == 2) {
            element(gid, QStringLiteral("MAX"), 1);
            element(gid, QStringLiteral("MIN"), 1);
            if (mFindingInfeasabilities) {
                element(OBJ, QStringLiteral("_DgroupMax_") + gid, -1000);
                element(gid, QStringLiteral("_DgroupMax_") + gid, -1);
                element(OBJ, QStringLiteral("_DgroupMin_") + gid, -1000);
                element(gid, QStringLiteral("_DgroupMin_") + gid, 1);
            }
        } else if (type == 3) {
            element(gid, QStringLiteral("MIN"), 1);
            if (mFindingInfeasabilities) {
                element(OBJ, QStringLiteral("_Dgroup_") + gid, -1000);
                element(gid, QStringLiteral("_Dgroup_") + gid, 1);
            }
        }
    }
    for (int k = 1; k <= m; ++k)
        if (!groupMembers(k, 1).isEmpty() && inAllocation(k)) element(groupMembers(k, 1), groupMembers(k, 2), 1);
    return 0;
}

// Keeps each group from losing benefit as the budget grows, by a row that demands at least the
// benefit the group had in the prior solution. It acts only when the prior objective is above 0.
qint16 QVresourceAllocation::SpecifyModel_GroupsNonDecreasingWhileIncreasingBudget(const TextMatrix &groupMembers,
                                                                                  const std::vector<QString> &AltIDs,
                                                                                  const std::vector<QString> &benefits,
                                                                                  double PriorObjFcn, const Pairs &PriorDVS) {
    const int m = groupMembers.ub1();
    // Working copies, because the loop below blanks each entry it has used; a group is thus
    // handled once, at its first member.
    std::vector<QString> gids(size_t(m) + 1), aids(size_t(m) + 1);
    for (int k = 1; k <= m; ++k) {
        gids[size_t(k)] = groupMembers(k, 1);
        aids[size_t(k)] = groupMembers(k, 2);
    }
    if (!(PriorObjFcn > 0)) return 0;
    for (int k = 1; k <= m; ++k) {
        const QString g = gids[size_t(k)];
        if (g.isEmpty()) continue;
        double B = 0;
        QList<int> members;
        for (int w = k; w <= m; ++w) {
            if (gids[size_t(w)] != g) continue;
            if (!aids[size_t(w)].isEmpty()) {
                const int a = IndexOfAlt(AltIDs, aids[size_t(w)]);
                if (a > 0) {
                    // Members not funded before are listed too, so the group may swap one member
                    // for another as long as its benefit holds.
                    members << a;
                    // PriorDVS counts from 0 and the alternatives from 1, hence a - 1. An
                    // alternative past its end counts as not funded.
                    if (a <= PriorDVS.size() && PriorDVS[a - 1].value > 0) B += value(item(benefits, a));
                }
            }
            gids[size_t(w)].clear();
            aids[size_t(w)].clear();
        }
        // With members of benefit 40, 25 and 10, of which the first two were funded, B is 65 and
        // the row asks for at least 65 from the three together. A group that had no benefit has
        // nothing to keep and gets no row.
        if (B > 0) {
            const QString r = QStringLiteral("GND_") + g;
            conditionRow(r);
            for (int a : members) element(r, AltIDs[size_t(a)], value(item(benefits, a)));
            element(r, QStringLiteral("MIN"), B);
        }
    }
    return 0;
}
