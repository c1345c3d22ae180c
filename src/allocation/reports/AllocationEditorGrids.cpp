/*
 * Creates an allocation editor, hands its grids to a callback, then closes and deletes it and
 * clears the window's pointer to it. The grids belong to the editor, so a callback must not keep
 * references to them after it returns. QPointers hold the editors because one may be destroyed
 * while the callback runs.
 */
#include "allocation/reports/AllocationEditorGrids.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmDepend.h"
#include "allocation/windows/frmFundingPools.h"
#include "allocation/windows/frmGroup.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "platform/grid/FlexGrid.h"

#include <QPointer>

namespace AllocationReports {

void withDependencies(frmBX &w, const std::function<void(const FlexGrid &)> &use) {
    QPointer<frmDepend> d = new frmDepend(&w);
    w.mFrmDepend = d;
    d->Form_Load();
    use(*d->flxDepend);
    if (d) {
        d->close();
        delete d.data();
    }
    w.mFrmDepend = nullptr;
}

template <class Editor, class Use>
void withEditor(frmBX &w, QPointer<QWidget> frmBX::*member, const Use &use) {
    // The member pointer tells which of the window's editor links to clear at the end.
    QPointer<Editor> editor = Editor::create(w);
    use(*editor);
    if (editor) {
        editor->Form_Unload();
        delete editor.data();
    }
    w.*member = nullptr;
}

void withGroups(frmBX &w, const std::function<void(const FlexGrid &)> &use) {
    withEditor<frmGroup>(w, &frmBX::mFrmGroup, [&](frmGroup &g) { use(*g.flxGroups); });
}

void withFundingPools(frmBX &w, const std::function<void(const FlexGrid &, const FlexGrid &)> &use) {
    withEditor<frmFundingPools>(w, &frmBX::mFrmFundingPools, [&](frmFundingPools &p) { use(*p.flxPools, *p.flxPoolResults); });
}

void withIncreasingBudgets(frmBX &w, const std::function<void(frmIncreasingBudgets &)> &use) {
    QPointer<frmIncreasingBudgets> ib = new frmIncreasingBudgets(w);
    w.mFrmIncreasingBudgets = ib;
    if (w.mParentBX) w.mParentBX->DisplaysToArrays();
    ib->showWindow(false);
    ib->mnuSolve_Click();
    // Tested after the solve and again after the callback, since the window may be gone after
    // either; the callback is then skipped, or the closing.
    if (ib) use(*ib);
    if (ib) {
        ib->close();
        delete ib.data();
    }
    w.mFrmIncreasingBudgets = nullptr;
}

} // namespace AllocationReports
