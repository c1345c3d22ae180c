#include "allocation/AllocationOpening.h"
#include "allocation/AllocationHost.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"

#include <map>

namespace Allocation {

namespace {
// One slot per model, dropped with the window that holds the model (its
// host's lifetime); a map keeps the slot where it is while other windows
// come and go.
struct Slot {
    std::shared_ptr<QVresourceAllocation> engine;
    bool watched = false;   // dropped when the window's lifetime ends
};
std::map<ModelContext *, Slot> &engines() {
    static std::map<ModelContext *, Slot> all;
    return all;
}
void watch(ModelContext &m, AllocationHost &host) {
    Slot &slot = engines()[&m];
    QObject *lifetime = host.lifetime();
    if (slot.watched || !lifetime) return;
    slot.watched = true;
    ModelContext *key = &m;
    QObject::connect(lifetime, &QObject::destroyed, [key] { engines().erase(key); });
}
} // namespace

std::shared_ptr<QVresourceAllocation> &mBXCls(ModelContext &m) { return engines()[&m].engine; }

void hold(ModelContext &m, std::shared_ptr<QVresourceAllocation> engine) {
    if (engine && engine->mMain.host()) watch(m, *engine->mMain.host());
    mBXCls(m) = std::move(engine);
}

namespace {
frmBX *openWindow(ModelContext &m) {
    const std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    return engine ? dynamic_cast<frmBX *>(engine->mFrmBX.get()) : nullptr;
}

void toFront(QWidget *w) {
    if (!w || !w->isVisible()) return;
    w->raise();
    w->activateWindow();
}
} // namespace

void subResourceAllocationWithoutExcel(ModelContext &m, std::shared_ptr<AllocationHost> host) {
    // One allocation per main window: a second run would orphan the first window.
    if (frmBX *w = openWindow(m)) {
        toFront(w);
        return;
    }
    // Filling the data grid, reading the tables and filling the window take
    // seconds on a large model.
    ProgressWindow progress(QObject::tr("Opening the resource allocation..."), host->promptParent(), ProgressWindow::usuallyQuick());
    if (ModelFields::selectedAlternativeCount(m) == 0) {
        if (!ModelFields::flxDataUpToDate(m)) host->subSwitchInAltDataGrid();
        host->SetSelectedAlternativesCollection();
    }
    if (ModelFields::selectedAlternativeCount(m) == 1) {
        Prompt::MsgBox(QStringLiteral("There must be at least two alternatives for Allotrix."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), host->promptParent());
        return;
    }
    watch(m, *host);
    std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    engine = std::make_shared<QVresourceAllocation>();
    engine->mMain = AllocationParent(m, std::move(host));
    // Nothing was opened (no alternatives): no engine stays behind to keep
    // the main window from closing.
    if (!engine->DoIt()) engine.reset();
}

bool fcnAllocationKeepsMainOpen(ModelContext &m) {
    frmBX *w = openWindow(m);
    if (!w) return false;
    {
        QWidget *front = w;
        for (const QPointer<QWidget> &editor : {w->mFrmDepend, w->mFrmGroup, w->mFrmFundingPools, w->mFrmRisks, w->mFrmIncreasingBudgets})
            if (editor) front = editor;
        toFront(front);
    }
    return true;
}

void takeOpenTables(ModelContext &m) {
    if (frmBX *w = openWindow(m)) w->storeChangedTables();
}

void subAllocationTakesFocus(ModelContext &m) {
    if (frmBX *w = openWindow(m); w && w->isVisible() && !w->isActiveWindow()) w->activateWindow();
}

QWidget *QvcOpenBXreturnForm(ModelContext &m, std::shared_ptr<AllocationHost> host) {
    subResourceAllocationWithoutExcel(m, std::move(host));
    if (frmBX *w = openWindow(m)) return w;
    throw QvError(91, QStringLiteral("Object variable or With block variable not set"));
}

void BXClose(ModelContext &m) {
    frmBX *w = openWindow(m);
    if (!w) throw QvError(91, QStringLiteral("Object variable or With block variable not set"));
    w->BXClose();
}

} // namespace Allocation
