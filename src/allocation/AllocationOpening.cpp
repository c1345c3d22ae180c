#include "shell/WindowParts.h"
#include "shell/WindowHandle.h"
#include "allocation/AllocationOpening.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"

#include <map>

namespace Allocation {

std::shared_ptr<QVresourceAllocation> &mBXCls(frmMain &m) {
    // One slot per main window, dropped with the window; a map keeps the
    // slot where it is while other windows come and go.
    static std::map<frmMain *, std::shared_ptr<QVresourceAllocation>> engines;
    auto it = engines.find(&m);
    if (it == engines.end()) {
        it = engines.emplace(&m, nullptr).first;
        frmMain *key = &m;
        QObject::connect(widgetOf(&m), &QObject::destroyed, [key] { engines.erase(key); });
    }
    return it->second;
}

namespace {
frmBX *openWindow(frmMain &m) {
    const std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    return engine ? dynamic_cast<frmBX *>(engine->mFrmBX.get()) : nullptr;
}

void toFront(QWidget *w) {
    if (!w || !w->isVisible()) return;
    w->raise();
    w->activateWindow();
}
} // namespace

void subResourceAllocationWithoutExcel(frmMain &m) {
    // One allocation per main window: a second run would orphan the first window.
    if (frmBX *w = openWindow(m)) {
        toFront(w);
        return;
    }
    // Filling the data grid, reading the tables and filling the window take
    // seconds on a large model.
    ProgressWindow progress(QObject::tr("Opening the resource allocation..."), widgetOf(&m), ProgressWindow::usuallyQuick());
    if (modelOf(&m)->mcAltsSelected.Count() == 0) {
        if (!modelOf(&m)->mFlxDataUpToDate) WindowParts::subSwitchInAltDataGrid(m);
        WindowParts::SetSelectedAlternativesCollection(m);
    }
    if (modelOf(&m)->mcAltsSelected.Count() == 1) {
        Prompt::MsgBox(QStringLiteral("There must be at least two alternatives for Allotrix."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), widgetOf(&m));
        return;
    }
    std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    engine = std::make_shared<QVresourceAllocation>();
    engine->mParentFrmMain = &m;
    // Nothing was opened (no alternatives): no engine stays behind to keep
    // the main window from closing.
    if (!engine->DoIt()) engine.reset();
}

bool fcnAllocationKeepsMainOpen(frmMain &m) {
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

void takeOpenTables(frmMain &m) {
    if (frmBX *w = openWindow(m)) w->storeChangedTables();
}

void subAllocationTakesFocus(frmMain &m) {
    if (frmBX *w = openWindow(m); w && w->isVisible() && !w->isActiveWindow()) w->activateWindow();
}

QWidget *QvcOpenBXreturnForm(frmMain &m) {
    subResourceAllocationWithoutExcel(m);
    if (frmBX *w = openWindow(m)) return w;
    throw QvError(91, QStringLiteral("Object variable or With block variable not set"));
}

void BXClose(frmMain &m) {
    frmBX *w = openWindow(m);
    if (!w) throw QvError(91, QStringLiteral("Object variable or With block variable not set"));
    w->BXClose();
}

} // namespace Allocation
