// The allocation main window's side of the increasing-budgets window: the
// Go To command, and the window's tables and boxes passed on to the engine.
#include "allocation/windows/frmBX.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmIncreasingBudgets.h"

#include <QLineEdit>

using namespace Allocation;

namespace {
// The stored pointer is typed as a plain QWidget, so it is cast back here. QPointer turns null
// once its widget is destroyed and qobject_cast passes null through, so callers must test the
// result before using it.
frmIncreasingBudgets *openWindow(const QPointer<QWidget> &member) { return qobject_cast<frmIncreasingBudgets *>(member.data()); }
} // namespace

FlexGrid *frmBX::flxTable0() {
    frmIncreasingBudgets *w = openWindow(mFrmIncreasingBudgets);
    return w ? w->flxTable0 : nullptr;
}

FlexGrid *frmBX::flxTable1() {
    frmIncreasingBudgets *w = openWindow(mFrmIncreasingBudgets);
    return w ? w->flxTable1 : nullptr;
}

void frmBX::focusIncreasingBudgets() {
    frmIncreasingBudgets *w = openWindow(mFrmIncreasingBudgets);
    if (w && w->isVisible()) w->activateWindow();
}

QString frmBX::increasingBudgetsText(Field field) const {
    frmIncreasingBudgets *w = openWindow(mFrmIncreasingBudgets);
    if (!w) return QString();
    return (field == Field::NumIncrements ? w->txtNumIncr : w->txtUserSpecified)->text();
}

void frmBX::setIncreasingBudgetsText(Field field, const QString &text) {
    if (frmIncreasingBudgets *w = openWindow(mFrmIncreasingBudgets))
        (field == Field::NumIncrements ? w->txtNumIncr : w->txtUserSpecified)->setText(text);
}

void frmBX::subGoToIncreasingBudgets() {
    auto *w = new frmIncreasingBudgets(*this);
    // The member is set before showModal, because the accessors above reach the tables and boxes
    // through it while the window is up. Clearing it afterwards makes them answer null or an empty
    // text again.
    mFrmIncreasingBudgets = w;
    DisableButtons();
    if (mParentBX) mParentBX->DisplaysToArrays();
    w->showModal();
    mFrmIncreasingBudgets = nullptr;
}
