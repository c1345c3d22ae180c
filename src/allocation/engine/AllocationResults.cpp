// The solution written into the allocation window, the base case, and the
// read-out of the solution and of the last specified model.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"

using namespace Allocation;

namespace {
// Carries the outcome of a solve back to the window and to callers. The window's grids and text
// fields are filled from ModelStatus and from SolutionValue, which is asked by name: "Obj",
// "Costs", an AID, or "C_" plus a constraint's name. The same values are handed out as lists of
// pairs, so a solve has to come before either. The base case run borrows the window's boxes and
// the budget for one solve, keeps its objective as the yardstick for the benefit percentage, and
// puts the settings back. The model read-out turns arrays that count from 1 into lists that count
// from 0.
const QColor White(255, 255, 255);
const QColor LightYellow(255, 255, 153);

// The model's arrays count from 1, as the window's rows do.
template <typename T>
QList<T> copyFrom1(const std::vector<T> &v) {
    // Slot 0 is dropped and the rest moves down by one: a vector of size 4 gives three items, with
    // v[1] at index 0. An empty vector or one holding just slot 0 gives an empty list.
    QList<T> out;
    for (size_t k = 1; k < v.size(); ++k) out << v[k];
    return out;
}
} // namespace

// Shows the last solve in both grids and the text fields, then reports a change of feasibility.
// Anything but the exact status "Successful" takes the first branch, which blanks the figures so
// that none from an earlier solve stay on view.
void QVresourceAllocation::RetrieveResultsAndPutInSpreadsheet() {
    if (!mFrmBX) return;
    AllocationWindow &w = *mFrmBX;
    FlexGrid &bx = w.flxBX();
    FlexGrid &g = w.flxBx2();
    w.setViewItemVisible(ViewItem::Infeasibilities, false);
    w.setViewItemVisible(ViewItem::RelevantConstraints, false);
    const int n = ub(AID);
    const bool feasible = ModelStatus == QLatin1String("Successful");
    // The last row of the second grid takes the constraint totals; the rows above it belong to the
    // alternatives.
    const int actualRow = g.Rows() - 1;
    if (!feasible) {
        w.setViewItemVisible(ViewItem::Infeasibilities, true);
        // Bounded by both the model and the grid, since the two need not have the same number of
        // rows.
        for (int i = 1; i <= n && i < bx.Rows(); ++i) {
            bx.setTextMatrix(i, 3, QStringLiteral("NO"));
            bx.setCell(flexcpBackColor, i, 1, i, bx.Cols() - 1, White);
        }
        for (int j = 1; j < g.Cols(); ++j)
            if (actualRow > 0) g.setTextMatrix(actualRow, j, QString());
        for (int i = 1; i <= n && i < g.Rows(); ++i) g.setCell(flexcpBackColor, i, 0, i, g.Cols() - 1, White);
        w.setText(Field::TotalCost, QString());
        // Only a model proven infeasible is called so; a solve that stopped
        // early has found no answer either way.
        const bool infeasible = ModelStatus == QLatin1String("INFEASIBLE");
        w.setText(Field::Benefits, infeasible ? QStringLiteral("Infeasible") : QStringLiteral("Not solved"));
        w.setText(Field::BenefitPercent, QString());
        // Message boxes appear just for a solve marked explicit and outside a run over increasing
        // budgets, where they would interrupt each step.
        if (!mOptimizingForIncreasingBudgets && mExplicitSolve) {
            if (infeasible) {
                message(QStringLiteral("Infeasible: No solution can be found that satisfies all of the constraints."));
            } else if (ModelStatus != QLatin1String("Optimization Failed")) {
                // The solver's status is tested before the model's, so a run that hit the time
                // limit is reported as such even if mXAModelStatus is 2. With none of the three
                // codes the raw status text is shown.
                QString reason = ModelStatus;
                if (mXASolverStatus == 3) reason = QStringLiteral("it ran out of time");
                else if (mXASolverStatus == 4) reason = QStringLiteral("the solve was abandoned");
                else if (mXAModelStatus == 2) reason = QStringLiteral("the model is unbounded");
                message(QStringLiteral("The solver stopped before it found a solution (") + reason + QStringLiteral(")."));
            }
        }
    } else {
        w.setViewItemVisible(ViewItem::RelevantConstraints, true);
        bool anyPartial = false;
        // One alternative with a partial funding mark is enough to make the whole column numeric,
        // because fractions may then appear in it.
        for (int i = 1; i <= n; ++i) anyPartial = anyPartial || (size_t(i) < Partials.size() && !Partials[size_t(i)].isEmpty());
        bx.setColDataType(3, anyPartial ? flexDTDouble : flexDTString);
        bx.setColAlignment(3, flexAlignCenterCenter);
        for (int i = 1; i <= n && i < bx.Rows(); ++i) {
            // The variable's name is read from column 0 of the grid row itself, so the value lands
            // beside the AID it belongs to.
            const double v = SolutionValue(bx.TextMatrix(i, 0));
            // Exactly 1 and exactly 0 become words; anything between stays a number of up to three
            // decimals, so 0.625 shows as .625.
            const QString funded = v == 1 ? QStringLiteral("YES") : v == 0 ? QStringLiteral("NO") : Conv::Format(v, QStringLiteral("#.###"));
            bx.setTextMatrix(i, 3, funded);
            // A partly funded alternative counts as funded here and is coloured like a YES.
            const QColor c = funded != QLatin1String("NO") ? LightYellow : White;
            bx.setCell(flexcpBackColor, i, 2, i, bx.Cols() - 1, c);
            if (i < g.Rows()) g.setCell(flexcpBackColor, i, 0, i, g.Cols() - 1, c);
        }
        // Totals are matched to columns by position, the first pair going to column 1, so the
        // grid's columns must follow the order of the rows in Constraints.
        const Pairs totals = SolutionConstraintTotals();
        if (!totals.isEmpty())
            for (int j = 1; j < g.Cols() && j <= totals.size(); ++j)
                g.setTextMatrix(actualRow, j, Conv::CStr(totals[j - 1].value));
        w.setText(Field::TotalCost, Conv::Format(SolutionValue(QStringLiteral("Costs")), mfmtBXDol));
        const double obj = SolutionValue(QStringLiteral("Obj"));
        w.setText(Field::Benefits, Conv::Format(obj, QStringLiteral("###.####")));
        // Needs a positive base case: this avoids dividing by 0 and passes over the -1 that marks
        // a base case without a solution. An objective of 45 against a base case of 60 gives 75.
        if (mMaxBenefitBaseCase > 0) w.setText(Field::BenefitPercent, Conv::Format(obj * 100 / mMaxBenefitBaseCase, QStringLiteral("#.##")));
    }
    // Solves made on the way to another result leave mWasFeasible alone, so the next ordinary
    // solve is compared with the last ordinary one.
    if (mInSetMaxBenefitsBaseCase || mOptimizingForIncreasingBudgets || mFindingInfeasabilities) return;
    if (feasible == mWasFeasible) return;
    if (w.checked(Box::FeasibilitySwitch))
        message(feasible ? QStringLiteral("Optimization has become feasible") : QStringLiteral("Optimization has become infeasible"));
    // Updated even when the switch is off, so ticking it later does not announce an old change.
    mWasFeasible = feasible;
}

// Solves once under the base case settings to learn the benefit that counts as 100 percent. What
// it changes in the window and in mBudgetLimit is saved first and restored at the end, so a new
// exit between the two must restore it too.
void QVresourceAllocation::setMaxBenefitBaseCase() {
    if (!mFrmBX) return;
    AllocationWindow &w = *mFrmBX;
    const double budget = mBudgetLimit;
    // Keeps the feasibility message in RetrieveResultsAndPutInSpreadsheet quiet during this solve.
    mInSetMaxBenefitsBaseCase = true;
    const std::pair<Box, Box> boxes[] = {{Box::IgnoreMusts, Box::BaseCaseMusts},
                                         {Box::IgnoreMustNots, Box::BaseCaseMustNots},
                                         {Box::IgnoreConstraints, Box::BaseCaseConstraints},
                                         {Box::IgnoreDependencies, Box::BaseCaseDependencies},
                                         {Box::IgnoreGroups, Box::BaseCaseGroups},
                                         {Box::IgnoreFundingPools, Box::BaseCaseFundingPools}};
    bool before[6];
    for (int k = 0; k < 6; ++k) {
        before[k] = w.checked(boxes[k].first);
        // The two boxes have opposite senses: BaseCaseMusts ticked means musts apply in the base
        // case, so IgnoreMusts is cleared. The old state is read before it is overwritten.
        w.setChecked(boxes[k].first, !w.checked(boxes[k].second));
    }
    mMaxBudgetRequired = 0;
    FlexGrid &bx = w.flxBX();
    for (int row = 1; row < bx.Rows(); ++row)
        if (!bx.TextMatrix(row, 5).isEmpty()) mMaxBudgetRequired = float(mMaxBudgetRequired + Allocation::number(bx.TextMatrix(row, 5)));
    // The budget becomes the sum of the filled cells in column 5: texts of 10, empty and 25 give
    // 35. It has to be in place before the arrays are filled and the model solved.
    mBudgetLimit = mMaxBudgetRequired;
    DisplaysToArrays();
    XAsetupAndSolve();
    if (SolutionFeasible()) {
        mMaxBenefitBaseCase = SolutionObjectiveFunction();
        w.setText(Field::BaseCaseMaxBenefit, Conv::Format(mMaxBenefitBaseCase, QStringLiteral("###.####")));
    } else {
        // -1 marks that there is no base case; the percentage is then not computed.
        mMaxBenefitBaseCase = -1;
        w.setText(Field::BaseCaseMaxBenefit, QString());
    }
    for (int k = 0; k < 6; ++k) w.setChecked(boxes[k].first, before[k]);
    mBudgetLimit = budget;
    mInSetMaxBenefitsBaseCase = false;
}

// ---- solution read-out ------------------------------------------------------------

double QVresourceAllocation::SolutionObjectiveFunction() {
    // Gives 0 when there is no successful solution, which looks the same as a true objective of 0;
    // callers that must tell them apart ask SolutionFeasible first, as setMaxBenefitBaseCase does.
    return ModelStatus.toUpper() == QLatin1String("SUCCESSFUL") ? SolutionValue(QStringLiteral("Obj")) : 0;
}

double QVresourceAllocation::SolutionTotalCost() { return SolutionValue(QStringLiteral("Costs")); }

// One pair for each alternative in model order, zeros included. An empty list means no feasible
// solution or no model.
Pairs QVresourceAllocation::SolutionDecisionVariableValues() {
    Pairs out;
    if (!SolutionFeasible()) return out;
    for (const QString &aid : ModelAltAIDs()) out << Pair{aid, SolutionValue(aid)};
    return out;
}

// One pair for each row of Constraints, in row order, which the window relies on to place the
// totals. A constraint named K1 is looked up, and returned, as "C_K1".
Pairs QVresourceAllocation::SolutionConstraintTotals() {
    Pairs out;
    if (!SolutionFeasible()) return out;
    for (const QList<QVariant> &row : ModelConstraints()) {
        const QString name = QStringLiteral("C_") + (row.isEmpty() ? QString() : row[0].toString());
        out << Pair{name, SolutionValue(name)};
    }
    return out;
}

// The value is looked up under "C_SUMi" plus the pool's name, but the pair carries the plain pool
// name.
Pairs QVresourceAllocation::SolutionFundingPoolTotals() {
    Pairs out;
    if (!SolutionFeasible()) return out;
    for (const QString &pool : ModelFundingPoolNames()) out << Pair{pool, SolutionValue(QStringLiteral("C_SUMi") + pool)};
    return out;
}

// Returns nothing at all when there is no feasible solution, as distinct from an empty list when
// the model has no alternatives. The outer list counts alternatives from 0, while each inner list
// counts pools from 1 and leaves its slot 0 unset.
std::optional<QList<QList<QVariant>>> QVresourceAllocation::SolutionFundingPool_Alt_Values() {
    if (!SolutionFeasible()) return std::nullopt;
    QList<QList<QVariant>> out;
    const int n = mcModelArrays ? ub(mcModelArrays->altAIDs) : 0;
    const int P = mcModelArrays && mcModelArrays->hasPools ? mcModelArrays->altPoolNames.ub2() : 0;
    QList<QVariant> values(P + 1);
    for (int a = 1; a <= n; ++a) {
        for (int p = 1; p <= P; ++p)
            if (mcModelArrays->altPoolNames.holds(a, p)) values[p] = SolutionValue(mcModelArrays->altPoolNames(a, p));
        out << values;
    }
    return out;
}

// Lists just the draws that are not 0, walking alternative by alternative and pool by pool, so a
// pair's position says nothing and its name must be used.
Pairs QVresourceAllocation::SolutionAlternative_PoolValues() {
    Pairs out;
    if (!mcModelArrays || !mcModelArrays->hasPools) return out;
    const TextMatrix &names = mcModelArrays->altPoolNames;
    for (int a = 1; a <= names.ub1(); ++a)
        for (int p = 1; p <= names.ub2(); ++p) {
            const double v = SolutionValue(names(a, p));
            if (v != 0) out << Pair{names(a, p), v};
        }
    return out;
}

// The caller sizes AltDVS and ConstraintTotals beforehand; they are filled from slot 1 to their
// upper bound, so a vector of size 4 receives three values. Without a successful solution or a
// model the outputs stay untouched.
qint16 QVresourceAllocation::RetrieveResults(double &ObjFcn, std::vector<double> &AltDVS, double &TotCost,
                                             std::vector<double> &ConstraintTotals, Pairs &AltFundingDVS) {
    if (ModelStatus != QLatin1String("Successful") || !mcModelArrays) return 0;
    ObjFcn = SolutionValue(QStringLiteral("Obj"));
    for (int a = 1; a <= ub(AltDVS); ++a)
        AltDVS[size_t(a)] = SolutionValue(size_t(a) < mcModelArrays->altAIDs.size() ? mcModelArrays->altAIDs[size_t(a)] : QString());
    for (int c = 1; c <= ub(ConstraintTotals); ++c)
        ConstraintTotals[size_t(c)] = SolutionValue(QStringLiteral("C_") + mcModelArrays->constraints.at(c, 0));
    TotCost = SolutionValue(QStringLiteral("Costs"));
    AltFundingDVS = SolutionAlternative_PoolValues();
    return 0;
}

// Returns the first match, compared with regard to case. 0 can stand for "not found" because the
// search starts at slot 1.
int QVresourceAllocation::IndexOfAlt(const std::vector<QString> &AltIDs, const QString &AltID) {
    for (size_t i = 1; i < AltIDs.size(); ++i)
        if (AltIDs[i] == AltID) return int(i);
    return 0;
}

// ---- model read-out -----------------------------------------------------------------

QStringList QVresourceAllocation::ModelAltAIDs() const { return mcModelArrays ? copyFrom1(mcModelArrays->altAIDs) : QStringList(); }
QStringList QVresourceAllocation::ModelBenefits() const { return mcModelArrays ? copyFrom1(mcModelArrays->benefits) : QStringList(); }
QStringList QVresourceAllocation::ModelCosts() const { return mcModelArrays ? copyFrom1(mcModelArrays->costs) : QStringList(); }
QStringList QVresourceAllocation::ModelAltMins() const { return mcModelArrays ? copyFrom1(mcModelArrays->altMins) : QStringList(); }
QStringList QVresourceAllocation::ModelAltMaxs() const { return mcModelArrays ? copyFrom1(mcModelArrays->altMaxs) : QStringList(); }

QStringList QVresourceAllocation::ModelFundingPoolNames() const {
    return mcModelArrays && mcModelArrays->hasPools ? copyFrom1(mcModelArrays->poolNames) : QStringList();
}

QList<double> QVresourceAllocation::ModelFundingPoolLimits() const {
    return mcModelArrays && mcModelArrays->hasPools ? copyFrom1(mcModelArrays->poolLimits) : QList<double>();
}

QStringList QVresourceAllocation::ModelGroupIDs() const {
    return mcModelArrays && mcModelArrays->hasGroups ? copyFrom1(mcModelArrays->groupIDs) : QStringList();
}

QList<qint16> QVresourceAllocation::ModelGroupTypes() const {
    return mcModelArrays && mcModelArrays->hasGroups ? copyFrom1(mcModelArrays->groupTypes) : QList<qint16>();
}

// Reads the engine's own Constraints, not mcModelArrays. Matrix row 1 becomes item 0, while the
// columns keep their numbers, so item 0 of each row is still the constraint's name.
QList<QList<QVariant>> QVresourceAllocation::ModelConstraints() const {
    QList<QList<QVariant>> out;
    if (!Constraints.dimensioned()) return out;
    for (int r = 1; r <= Constraints.ub1(); ++r) {
        QList<QVariant> row;
        for (int c = 0; c <= Constraints.ub2(); ++c) row << Constraints(r, c);
        out << row;
    }
    return out;
}

QList<AltDependency> QVresourceAllocation::ModelDependencies() const {
    QList<AltDependency> out;
    const int u = mcModelArrays ? ub(mcModelArrays->altAIDs) : 0;
    Dependencies.forEachCell([&](int i, int j, const QString &code) {
        // Leaves this one cell and goes on with the walk. Without a model u is 0, so no cell
        // passes.
        if (i < 1 || j < 1 || i > u || j > u) return;
        out << AltDependency{size_t(i) < AID.size() ? AID[size_t(i)] : QString(), size_t(j) < AID.size() ? AID[size_t(j)] : QString(), code};
    });
    return out;
}

QStringList QVresourceAllocation::ModelGroupNames() const { return copyFrom1(GroupNames); }

// The outer list runs parallel to ModelGroupIDs; a group without members still gets an empty list,
// which keeps the two in step.
QList<QStringList> QVresourceAllocation::ModelGroupMembers() const {
    QList<QStringList> out;
    if (!mcModelArrays || !mcModelArrays->hasGroups) return out;
    const TextMatrix &m = mcModelArrays->groupMembers;
    for (const QString &gid : ModelGroupIDs()) {
        QStringList members;
        for (int b = 1; b <= m.ub1(); ++b)
            if (m.at(b, 1) == gid) members << m.at(b, 2);
        out << members;
    }
    return out;
}

namespace {
// Turns the matrix round: one list for each pool, holding alternatives 1 to n at their own numbers
// with slot 0 unset. Rows beyond the matrix read as empty text.
QList<QList<QVariant>> poolColumns(const TextMatrix &m, int n) {
    QList<QList<QVariant>> out;
    for (int p = 1; p <= m.ub2(); ++p) {
        QList<QVariant> col(n + 1);
        for (int a = 1; a <= n; ++a) col[a] = m.at(a, p);
        out << col;
    }
    return out;
}
} // namespace

QList<QList<QVariant>> QVresourceAllocation::ModelFundingPool_Alt_Names() const {
    if (!mcModelArrays || !mcModelArrays->hasPools) return {};
    return poolColumns(mcModelArrays->altPoolNames, ub(mcModelArrays->altAIDs));
}

QList<QList<QVariant>> QVresourceAllocation::ModelFundingPool_Alt_lLimits() const {
    if (!mcModelArrays || !mcModelArrays->hasPools) return {};
    return poolColumns(mcModelArrays->altPoolLimits, ub(mcModelArrays->altAIDs));
}

// The value is stored in any case, but the COSTS row is changed just while Available is set.
// mBudgetLimit, the budget used by the base case run and the model's text, is not touched.
void QVresourceAllocation::setModelBudgetLimit(double value) {
    mModelBudgetLimit = value;
    if (Available) AddPoint(QStringLiteral("COSTS"), QStringLiteral("MAX"), value);
}
