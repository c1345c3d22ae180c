// What the allocation engine needs of its window: the two grids, the check
// boxes it reads (and the few it sets), the labels and boxes it writes after a
// solve, and the two menu items it shows or hides. The allocation window
// implements this; tests hand the engine a recorder of their own. The engine
// reaches the window through nothing else.
#pragma once
#include <QColor>
#include <QString>

class FlexGrid;
class QWidget;

namespace Allocation {

// Check boxes of the window (0 clear, 1 checked).
enum class Box {
    FeasibilitySwitch,
    AutoSolve,
    IgnoreRisks,
    IgnoreMusts,
    IgnoreMustNots,
    IgnoreConstraints,
    IgnoreDependencies,
    IgnoreGroups,
    IgnoreFundingPools,
    BaseCaseMusts,          // "Base Case Includes:" boxes
    BaseCaseMustNots,
    BaseCaseConstraints,
    BaseCaseDependencies,
    BaseCaseGroups,
    BaseCaseFundingPools,
};

// Texts the engine reads or writes.
enum class Field {
    BudgetLimit,            // txtBudgetLimit
    TotalCost,              // txtTotCost ("Funded Cost")
    Benefits,               // lblBenefits
    BenefitPercent,         // lblBenPct
    BaseCaseMaxBenefit,     // lblBaseCaseMaxBenefit ("Base Case Maximum")
    NumIncrements,          // the increasing-budgets window's txtNumIncr
    SpecifiedAmount,        // its txtUserSpecified (step method 3)
};

// Menu items the engine shows or hides after a solve.
enum class ViewItem {
    Infeasibilities,        // "In&feasibilities"
    RelevantConstraints,    // "&Relevant Constraints in this Solution"
};

class AllocationWindow {
public:
    virtual ~AllocationWindow() = default;
    // The alternatives grid (9 columns, the first two fixed) and the
    // custom-constraints grid beside it.
    virtual FlexGrid &flxBX() = 0;
    virtual FlexGrid &flxBx2() = 0;
    virtual bool checked(Box box) const = 0;
    virtual void setChecked(Box box, bool on) = 0;
    // The background of a box; an invalid colour means the system's
    // button-face colour.
    virtual void setBoxColour(Box box, const QColor &colour) = 0;
    virtual QString text(Field field) const = 0;
    virtual void setText(Field field, const QString &text) = 0;
    virtual void setViewItemVisible(ViewItem item, bool visible) = 0;
    // Shows the window (modeless) or only loads it while the main window is hidden.
    virtual void showWindow(bool visible) = 0;
    // The parent of the engine's messages (may be null).
    virtual QWidget *widget() = 0;
    // The increasing-budgets window's two tables (null while it is not open),
    // and giving that window the focus.
    virtual FlexGrid *flxTable0() { return nullptr; }
    virtual FlexGrid *flxTable1() { return nullptr; }
    virtual void focusIncreasingBudgets() {}
};

} // namespace Allocation
