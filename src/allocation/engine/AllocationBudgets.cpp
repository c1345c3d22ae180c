// Increasing budgets: the allocation solved again and again while the
// budget rises step by step, each budget at which the best benefit changes
// recorded and shown in the increasing-budgets window's tables.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "platform/grid/FlexGrid.h"

#include <algorithm>

using namespace Allocation;

// ALBX needs at least one group and the groups not ignored; everything else is DABX.
// IncreaseBudgetsAndSolve reads the type: only a DABX run can end early because nothing is left to
// fund.
void QVresourceAllocation::SetIncreasingBudgetsModelType() {
    mType = !checked(Box::IgnoreGroups) && ub(GroupNames) > 0 ? QStringLiteral("ALBX") : QStringLiteral("DABX");
}

// Records the current solution as one step and adds a column for it to both tables. The first
// table keeps one row per alternative and marks the funded ones; the second lists the funded names
// without gaps. Without a window or its tables the step is still kept in the list.
void QVresourceAllocation::StoreIncreasingBudgetSolution() {
    IncreasingBudgetSolution s;
    s.budget = ModelBudgetLimit();
    s.benefit = SolutionObjectiveFunction();
    s.cost = SolutionTotalCost();
    s.funded = SolutionDecisionVariableValues();
    mcIncreasingBudgetSolutions << s;
    if (!mFrmBX) return;
    FlexGrid *t0 = mFrmBX->flxTable0(), *t1 = mFrmBX->flxTable1();
    if (!t0 || !t1) return;
    FlexGrid &bx = mFrmBX->flxBX();
    t0->setCols(t0->Cols() + 1);
    t1->setCols(t1->Cols() + 1);
    const int c0 = t0->Cols() - 1, c1 = t1->Cols() - 1;
    // Three heading rows (budget, benefit, cost) and one row per alternative. With 10 alternatives
    // the grid has 11 rows and the tables need 13, alternative i standing in row i + 2.
    const int rows = std::max(3, bx.Rows() + 2);
    if (t0->Rows() < rows) t0->setRows(rows);
    if (t1->Rows() < rows) t1->setRows(rows);
    t0->setTextMatrix(0, c0, Conv::Format(s.budget, mfmtBXDol));
    t1->setTextMatrix(0, c1, Conv::Format(s.budget, mfmtBXDol));
    // Without a positive base case there is no percentage to show.
    if (mMaxBenefitBaseCase > 0) {
        QString pct = Conv::Format(s.benefit / mMaxBenefitBaseCase, QStringLiteral("#.#%"));
        // The pattern's digits are all optional: a step that funds nothing
        // of benefit would read ".%".
        if (!std::any_of(pct.cbegin(), pct.cend(), [](QChar c) { return c.isDigit(); })) pct = QStringLiteral("0%");
        t0->setTextMatrix(1, c0, pct);
        t1->setTextMatrix(1, c1, pct);
    }
    t0->setTextMatrix(2, c0, Conv::Format(s.cost, mfmtBXDol));
    t1->setTextMatrix(2, c1, Conv::Format(s.cost, mfmtBXDol));
    int next = 3;
    for (int i = 1; i <= s.funded.size() && i < bx.Rows(); ++i) {
        if (!(s.funded[i - 1].value > 0)) continue;
        t0->setTextMatrix(i + 2, c0, QStringLiteral("FUNDED"));
        t1->setTextMatrix(next++, c1, bx.TextMatrix(i, 2));
    }
}

// Works out the step, solves at the lowest sensible budget, lets IncreaseBudgetsAndSolve raise it,
// then puts the user's budget back and solves once more. The window's grid is read into the arrays
// first, so the checks see what the user sees.
void QVresourceAllocation::OptimizeForIncreasingBudgets() {
    if (!mFrmBX) return;
    AllocationWindow &w = *mFrmBX;
    FlexGrid &bx = w.flxBX();
    auto cost = [&](int row) { return Allocation::number(bx.TextMatrix(row, 5)); };
    // A cost or benefit the solver cannot use is told once, not at every step.
    DisplaysToArrays();
    if (const QString refusal = unusableAmount(); !refusal.isEmpty()) {
        message(refusal);
        return;
    }
    if (costsOK()) {
        // The step is known before the run: a step of 0 would repeat one
        // solve until the user interrupts it.
        float total = 0;
        for (int r = 1; r < bx.Rows(); ++r) total = float(total + cost(r));
        float step = 0;
        if (mDeltaMethod == 1) step = mMinCost;
        else if (mDeltaMethod == 2) step = mMinDiff;
        else if (mDeltaMethod == 3) step = float(Allocation::number(w.text(Field::SpecifiedAmount)));
        else if (mDeltaMethod == 4) {
            double points = mNumPoints.toDouble();
            if (points < 1) points = 1;
            // From a total of 1000 on, the step is cut to a whole number: 1050 in 4 points gives
            // 262, while 900 in 8 points stays 112.5. A total of 1000 in 2000 points gives 0,
            // which is refused below.
            double q = total / points;
            if (total >= 1000) q = std::floor(q);
            step = float(q);
        }
        if (!(step > 0)) {
            message(QStringLiteral("The budget step is 0. Enter a larger amount or fewer increments."));
        } else {
            const bool budgetChanged = mBudgetLimitsChanged;
            mMaxBudgetRequired = 0;
            // Also the run's stop switch: the loop ends with "Interrupted" when it finds this
            // cleared after handling events.
            mOptimizingForIncreasingBudgets = true;
            SetIncreasingBudgetsModelType();
            mPriorObjFcn = 0;
            // The box is the user's: it gets its own text back after the run.
            const QString origText = w.text(Field::BudgetLimit);
            mOrigLimit = Conv::CStr(Globals::fcnToDouble(origText));
            // The run starts at the cheapest single cost, as a smaller budget could not fund any
            // alternative in full. If the musts together cost more, it starts at their sum: costs
            // of 30, 50 and 80 with the last two as musts start at 130, not 30.
            double smallest = 1e10;
            for (int r = 1; r < bx.Rows(); ++r) smallest = std::min(smallest, cost(r));
            mBudgetLimit = smallest;
            w.setText(Field::BudgetLimit, Conv::Format(mBudgetLimit, mfmtBXDol, QLocale()));
            mcOrigMusts.clear();
            double musts = 0;
            for (int r = 1; r < bx.Rows(); ++r) {
                const bool must = bx.Cell(flexcpChecked, r, 7).toInt() == flexChecked;
                mcOrigMusts << (must ? -1 : 0);
                if (must) musts += cost(r);
            }
            if (smallest < musts) {
                mBudgetLimit = musts;
                w.setText(Field::BudgetLimit, Conv::CStr(mBudgetLimit, QLocale()));
            }
            FundedBefore.assign(size_t(mNumAlts) + 1, false);
            XAsetupAndSolve();
            if (SolutionFeasible()) StoreIncreasingBudgetSolution();
            mPriorDVS.clear();
            mMaxBudgetRequired = total;
            IncreaseBudgetsAndSolve(step);
            // mOrigLimit holds the limit as text in the C locale, so it is read back in that
            // locale whatever the user's own is.
            mBudgetLimit = Globals::fcnToDouble(mOrigLimit, QLocale::c());
            w.setText(Field::BudgetLimit, origText);
            mBudgetLimitsChanged = budgetChanged;
        }
    }
    // Reached after a refused step or all-zero costs as well. The window then shows the solution
    // at the user's own budget, not that of the last step.
    mDontLeave = false;
    XAsetupAndSolve();
    RetrieveResultsAndPutInSpreadsheet();
    mOptimizingForIncreasingBudgets = false;
}

// Raises the budget by step until it has passed mMaxBudgetRequired or nothing more can be funded,
// storing each solution whose benefit changed. The caller must have set mType, mBudgetLimit and
// mMaxBudgetRequired, and step must be above 0 or the budget never moves.
void QVresourceAllocation::IncreaseBudgetsAndSolve(float step) {
    AllocationWindow &w = *mFrmBX;
    FlexGrid &bx = w.flxBX();
    const bool dabx = mType == QLatin1String("DABX");
    bool goOn = true;
    auto setFundedBefore = [&] {
        const Pairs dvs = SolutionDecisionVariableValues();
        for (int i = 1; i <= mNumAlts; ++i) FundedBefore[size_t(i)] = i <= dvs.size() && dvs[i - 1].value != 0;
    };
    if (dabx && mDontLeave) setFundedBefore();
    XAsetupAndSolve();
    int stepNumber = 1;
    double previous = 0;
    for (;;) {
        // The starting budget counts as step 1, so the first pass through the loop shows 2.
        ++stepNumber;
        w.setText(Field::NumIncrements, QString::number(stepNumber));
        Guards::DoEvents(mCallFromDoEvents);
        if (!mOptimizingForIncreasingBudgets) {
            message(QStringLiteral("Interrupted"));
            break;
        }
        w.focusIncreasingBudgets();
        if (!dabx && mDontLeave) {
            mPriorObjFcn = SolutionObjectiveFunction();
            mPriorDVS = SolutionDecisionVariableValues();
        }
        // An infeasible step leaves previous as it was, so the next feasible one is compared with
        // the last benefit that was reached.
        if (SolutionFeasible()) previous = SolutionObjectiveFunction();
        mBudgetLimit += step;
        w.setText(Field::BudgetLimit, Conv::CStr(mBudgetLimit, QLocale()));
        // With mDontLeave the model is set up anew, as the record of what was funded before may
        // have changed with the last step. Otherwise only the limit moves in the model already
        // built.
        if (mDontLeave) {
            XAsetupAndSolve();
        } else {
            setModelBudgetLimit(mBudgetLimit);
            SolveModel();
        }
        Guards::DoEvents(mCallFromDoEvents);
        if (mXASolverStatus == 3 && !SolutionFeasible()) {
            message(QStringLiteral("The run stopped at a budget of ") + Conv::Format(mBudgetLimit, mfmtBXDol) +
                    QStringLiteral(": the solver ran out of time."));
            break;
        }
        if (SolutionFeasible() && std::abs(SolutionObjectiveFunction() - previous) > 0.00001) {
            StoreIncreasingBudgetSolution();
            if (dabx) {
                // Looked at only when the benefit changed: the run goes on while some alternative
                // that is not a must-not has no activity.
                goOn = false;
                const Pairs dvs = SolutionDecisionVariableValues();
                for (int i = 1; i <= mcOrigMusts.size(); ++i) {
                    const double activity = i <= dvs.size() ? dvs[i - 1].value : 0;
                    if (mDontLeave && size_t(i) < FundedBefore.size()) FundedBefore[size_t(i)] = activity != 0;
                    const bool mustNot = i < bx.Rows() && bx.Cell(flexcpChecked, i, 8).toInt() == flexChecked;
                    if (!mustNot && activity == 0) goOn = true;
                }
            }
        }
        // The budget just solved is compared, so the last solve may lie above the total. From 20
        // in steps of 30 with a total of 100, the loop solves 50, 80 and 110, then stops.
        if (!(mBudgetLimit > 0 && float(mBudgetLimit) <= mMaxBudgetRequired && goOn && mDeltaMethod >= 1 && mDeltaMethod <= 4)) break;
    }
}
