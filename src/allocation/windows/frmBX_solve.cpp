// The solving controls of the allocation main window: Solve, the budget box
// with its timer and popup menu, the base case, the Ignore boxes and the
// Feasibility Switch.
#include "allocation/windows/frmBX.h"

#include "allocation/engine/AllocationInput.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "platform/prompt.h"

#include <QRegularExpression>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

using namespace Allocation;

namespace {
// The wait after the latest change to the budget box before it is acted on, in milliseconds.
constexpr int BudgetDelayMs = 750;
}

std::optional<double> frmBX::fcnBudgetValue(const QString &text) {
    // The first reading that succeeds wins, so the order decides for a text both can read. The
    // second try accepts a figure written the United States way, such as 1,234.5, when the first
    // reading refuses it.
    if (std::optional<double> v = Conv::fcnParseNumber(text)) return v;
    return Conv::fcnParseNumber(text, QLocale(QLocale::English, QLocale::UnitedStates));
}

// Gives the budget in the money format if that loses nothing, otherwise as a plain number. With a
// format without decimals, 1234.56 shows as 1,235, which reads back as 1235, so the plain form is
// used. Solve reads its budget from the box, and a rounded text would change the limit.
QString frmBX::fcnBudgetText(double budget) const {
    const QString format = mParentBX ? mParentBX->mfmtBXDol : QString();
    const QString shown = Conv::Format(budget, format, QLocale());
    // An empty box is a budget of 0, as Solve takes it.
    const std::optional<double> back = shown.trimmed().isEmpty() ? std::optional<double>(0.0) : fcnBudgetValue(shown);
    // An unreadable text leaves back without a value, which never equals a number, so that case
    // also falls through to the plain form.
    if (back == budget) return shown;
    return Conv::CStr(budget, QLocale());
}

// An empty result means the box can be used; otherwise it is the message to show. An empty box
// passes, as it stands for a budget of 0.
QString frmBX::fcnBudgetRefusal() const {
    const QString t = txtBudgetLimit->text().trimmed();
    if (t.isEmpty()) return {};
    const std::optional<double> v = fcnBudgetValue(t);
    if (!v) return QStringLiteral("The budget limit must be a number.");
    return Allocation::numberRefusal(QStringLiteral("The budget limit"), *v, Allocation::LargestAmount);
}

// Copies the box into the engine's limit. On a refusal it returns false and leaves the earlier
// limit as it was, so callers must stop there instead of solving.
bool frmBX::fcnTakeBudget() {
    if (!mParentBX || !fcnBudgetRefusal().isEmpty()) return false;
    const QString t = txtBudgetLimit->text().trimmed();
    mParentBX->mBudgetLimit = t.isEmpty() ? 0 : fcnBudgetValue(t).value_or(0);
    return true;
}

void frmBX::mnuFileSolve_Click() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    if (!fcnTakeBudget()) {
        Prompt::MsgBox(fcnBudgetRefusal(), Prompt::vbOKOnly, QString(), this);
        return;
    }
    e.mExplicitSolve = true;
    e.mFindingInfeasabilities = false;
    e.setMaxBenefitBaseCase();
    // The budget is taken a second time because the base case has been worked out in between. The
    // main solve thus runs on the figure in the box, whatever that call left in mBudgetLimit.
    fcnTakeBudget();
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
    if (mLastActiveControlName.toLower() == QLatin1String("txtbudgetlimit") && txtBudgetLimit->isVisible()) txtBudgetLimit->setFocus();
    // The mark covers this one run and must not stay on for the solves that the timer and the
    // check boxes start.
    e.mExplicitSolve = false;
}

// ---- the budget box -------------------------------------------------------------------

void frmBX::txtBudgetLimit_Change() {
    if (!mParentBX) return;
    // The window's mark of its own working copy, written at the close (no model save mark).
    mParentBX->mBudgetLimitsChanged = true;
    // Starting afresh at each change means that typing 1500 quickly leads to one solve after the
    // last digit, not four.
    tmrBudgetChange->stop();
    tmrBudgetChange->start(BudgetDelayMs);
}

void frmBX::tmrBudgetChange_Timer() {
    if (!mParentBX) {
        tmrBudgetChange->stop();
        return;
    }
    QVresourceAllocation &e = *mParentBX;
    // A change during an increasing-budgets run waits for the run to end.
    if (e.mOptimizingForIncreasingBudgets) return;
    // The stop comes after the test for an increasing-budgets run, so a tick that arrives during
    // such a run does not itself cancel the timer.
    tmrBudgetChange->stop();
    const bool autoSolve = ckAutoSolve->isChecked();
    if (!autoSolve && !ckFeasibilitySwitch->isChecked()) return;
    // A budget text that is no number is not solved; Solve says why.
    if (!fcnTakeBudget()) return;
    // An empty base case label is the sign that the base case has to be set first. The budget is
    // then taken again, as in mnuFileSolve_Click.
    if (lblBaseCaseMaxBenefit->text().isEmpty()) {
        e.setMaxBenefitBaseCase();
        fcnTakeBudget();
    }
    e.XAsetupAndSolve();
    // With the Feasibility Switch alone, the model is solved but the results on display are left
    // as they are.
    if (autoSolve) e.RetrieveResultsAndPutInSpreadsheet();
}

void frmBX::txtBudgetLimit_Popup(const QPoint &globalPos) {
    txtBudgetLimit->setEnabled(false);
    txtBudgetLimit->setEnabled(true);
    mnuBudgetLimit->exec(globalPos);
}

void frmBX::mnuBudgetLimit_Clear_Click() { txtBudgetLimit->clear(); }

double frmBX::fcnTotalCosts() const {
    double sum = 0;
    if (!mParentBX) return sum;
    // Alternatives count from 1. The second test keeps the index inside Costs when that holds
    // fewer entries than there are alternatives.
    for (int i = 1; i <= mParentBX->numAlts() && size_t(i) < mParentBX->Costs.size(); ++i)
        sum += Allocation::number(mParentBX->Costs[size_t(i)]);
    return sum;
}

void frmBX::mnuBudgetLimit_TotalCostsWOconstraints_Click() {
    if (!mParentBX) return;
    txtBudgetLimit->setText(fcnBudgetText(fcnTotalCosts()));
}

void frmBX::mnuViewTotalCostsWOconstraints_Click() {
    if (!mParentBX) return;
    // A total the money format shows as nothing (no costs, or less than one) still reads as a figure.
    const double total = fcnTotalCosts();
    QString figure = Conv::Format(total, mParentBX->mfmtBXDol).trimmed();
    // A format that shows 0 as blanks or a bare sign leaves no digit in the figure, and the plain
    // format then shows 0.
    if (figure.isEmpty() || !figure.contains(QRegularExpression(QStringLiteral("\\d")))) figure = Conv::Format(total, QStringLiteral("#,##0"));
    Prompt::MsgBox(QStringLiteral("Total Cost without constraints = ") + figure, Prompt::vbOKOnly,
                   QStringLiteral("Total Costs Without Constraints"), this);
}

// ---- switches ------------------------------------------------------------------------------

void frmBX::ckFeasibilitySwitch_Click() {
    // Changes made to the box before mLoaded is set are not the user's and must not start a solve.
    if (!mParentBX || !mLoaded) return;
    if (!ckFeasibilitySwitch->isChecked()) {
        setBoxColour(Box::FeasibilitySwitch, QColor());
        return;
    }
    mParentBX->DisplaysToArrays();
    if (fcnTakeBudget()) mParentBX->XAsetupAndSolve();
}

void frmBX::ckBaseCaseShow_Click() {
    if (ckBaseCaseShow->isChecked()) {
        frBaseCase->show();
        return;
    }
    // The boxes are cleared before the frame is hidden, so that no base case option stays in force
    // where the user cannot see it.
    for (QCheckBox *c : {ckBCIMusts, ckBCIMustNots, ckBCIdependencies, ckBCIGroups, ckBCIconstraints, ckBCIfundingPools}) c->setChecked(false);
    frBaseCase->hide();
}

void frmBX::subBaseCaseIncludesClicked() {
    if (!mParentBX || !mLoaded) return;
    QVresourceAllocation &e = *mParentBX;
    // The second test drops clicks that arrive while the base case is being worked out, which
    // would otherwise start another solve inside that one.
    if (!ckAutoSolve->isChecked() || e.mInSetMaxBenefitsBaseCase) return;
    if (!fcnTakeBudget()) return;
    e.setMaxBenefitBaseCase();
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
}

void frmBX::subIgnoreClicked(Box b) {
    if (!mParentBX || !mLoaded) return;
    QVresourceAllocation &e = *mParentBX;
    if (e.mInSetMaxBenefitsBaseCase) return;
    // The benefit column and its heading follow the risks box even without automatic solving, so
    // this stands before that test.
    if (b == Box::IgnoreRisks) setBenefitColumnAndHeader();
    if (!ckAutoSolve->isChecked()) return;
    if (b == Box::IgnoreMusts || b == Box::IgnoreMustNots || b == Box::IgnoreConstraints) setConstraintsChangedTrue();
    if (!fcnTakeBudget()) return;
    // Of the Ignore boxes, the risks one alone leads to a new base case here; the others solve
    // against the one already set.
    if (b == Box::IgnoreRisks) e.setMaxBenefitBaseCase();
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
}

void frmBX::cmdIgnoreAll_Click() {
    for (QCheckBox *c : {ckIgnoreConstraints, ckIgnoreDependencies, ckIgnoreFundingPools, ckIgnoreGroups, ckIgnoreMustNots, ckIgnoreMusts,
                         ckIgnoreRisks})
        c->setChecked(true);
}

void frmBX::cmdIgnoreNone_Click() {
    for (QCheckBox *c : {ckIgnoreConstraints, ckIgnoreDependencies, ckIgnoreFundingPools, ckIgnoreGroups, ckIgnoreMustNots, ckIgnoreMusts,
                         ckIgnoreRisks})
        c->setChecked(false);
}

// Sets an Ignore box in bold when the model has something of its kind to ignore, and back to
// normal weight when it has not.
void frmBX::ShowatLeastOneDefined() {
    if (!mParentBX) return;
    const QVresourceAllocation &e = *mParentBX;
    bool musts = false, mustNots = false;
    for (int i = 1; i <= e.numAltMins(); ++i) {
        if (Allocation::number(e.AltMins[size_t(i)]) > 0) musts = true;
        // A must-not is a maximum that is exactly the text "0"; a blank one does not count.
        // AltMaxs has its own bounds test because the loop runs over the count of minimums.
        if (size_t(i) < e.AltMaxs.size() && e.AltMaxs[size_t(i)] == QLatin1String("0")) mustNots = true;
    }
    bool dependencies = false;
    e.Dependencies.forEachCell([&](int i, int j, const QString &) {
        // Cells in row 0 or column 0 do not count as dependencies, so entries there alone leave
        // the box in normal weight.
        dependencies = dependencies || (i >= 1 && j >= 1);
    });
    const std::pair<QCheckBox *, bool> marks[] = {{ckIgnoreMusts, musts},
                                                  {ckIgnoreMustNots, mustNots},
                                                  {ckIgnoreConstraints, e.numConstraints() > 0},
                                                  {ckIgnoreDependencies, dependencies},
                                                  {ckIgnoreGroups, e.numGroups > 0},
                                                  {ckIgnoreFundingPools, e.numPools > 0},
                                                  {ckIgnoreRisks, e.NumRisks() > 0}};
    for (auto [c, on] : marks) {
        QFont f = c->font();
        f.setBold(on);
        c->setFont(f);
    }
}
