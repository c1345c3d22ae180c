#include "allocation/AllocationOpening.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "mainwindow/frmMain.h"
#include "platform/prompt.h"

#include <map>

namespace Allocation {

std::shared_ptr<QVresourceAllocation> &mBXCls(frmMain &m) {
    // One slot per main window, dropped with the window; a map keeps the
    // slot where it is while other windows come and go.
    static std::map<const frmMain *, std::shared_ptr<QVresourceAllocation>> engines;
    auto it = engines.find(&m);
    if (it == engines.end()) {
        it = engines.emplace(&m, nullptr).first;
        const frmMain *key = &m;
        QObject::connect(&m, &QObject::destroyed, [key] { engines.erase(key); });
    }
    return it->second;
}

void subResourceAllocationWithoutExcel(frmMain &m) {
    if (m.mcAltsSelected.Count() == 0) {
        if (!m.mFlxDataUpToDate) m.subSwitchInAltDataGrid();
        m.SetSelectedAlternativesCollection();
    }
    if (m.mcAltsSelected.Count() == 1) {
        Prompt::MsgBox(QStringLiteral("There must be at least two alternatives for Allotrix."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), &m);
        return;
    }
    std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    engine = std::make_shared<QVresourceAllocation>();
    engine->mParentFrmMain = &m;
    engine->DoIt();
}

} // namespace Allocation
