// The view-mode switch: puts every tool of the toolbar control and the tabs of
// the main tab strip into the state of one view mode, through the state tables
// of ToolStates. The switch pumps window events twice; a switch asked for while
// one runs (a queued event, a timer) is held and runs after it, the last
// request winning, so the window never ends in a mix of two modes.
#include "mainwindow/frmMain.h"
#include "mainwindow/toolbar/ToolStates.h"

#include "common/Guards.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <optional>

// What the switch keeps per window while it runs; a child of its window.
class ViewModeSwitch : public QObject {
public:
    explicit ViewModeSwitch(frmMain *owner) : QObject(owner) {}
    bool running = false;
    std::optional<QString> pending;
};

namespace {

ViewModeSwitch &switchOf(frmMain &m) {
    if (!m.mViewModeSwitch) m.mViewModeSwitch = new ViewModeSwitch(&m);
    return *m.mViewModeSwitch;
}

bool guardedOut(const frmMain &m, const QString &mode) {
    return (mode == m.mMainToolbarSetTo && m.mDontRefreshToolbar) || m.mExitSetMainTlb;
}

struct UpdateBatch {
    ToolbarControl &bar;
    explicit UpdateBatch(ToolbarControl &b) : bar(b) { bar.BeginUpdate(); }
    ~UpdateBatch() { bar.EndUpdate(); }
};

void runSwitch(frmMain &m, const QString &mode) {
    using namespace ToolStates;
    const Context ctx{m, mode.toUpper()};
    m.tlbMain->setRedraw(false);
    {
        UpdateBatch batch(*m.tlbMain);
        applyRows(firstTools(), ctx);
        applyRows(paneButtons(), ctx);
    }
    // Clicks that arrive during the pump are ignored; a switch they ask for waits.
    Guards::DoEvents(m.mCallFromDoEvents);
    {
        UpdateBatch batch(*m.tlbMain);
        applyRows(commonReset(), ctx);
        applyRows(userPath(), ctx);
        const Mode *found = nullptr;
        for (const Mode &row : modes())
            if (ctx.modeUpper == QLatin1String(row.mode)) found = &row;
        if (found) {
            applyRows(found->before, ctx);
            if (found->procedure) found->procedure(m, m.mFacilitator);
            applyRows(found->after, ctx);
        } else {
            applyRows(otherModeBefore(), ctx);
        }
        applyRows(closingTools(), ctx);
    }
    m.mMainToolbarSetTo = mode;
    if (!m.mWindowSwitchInProgress) m.tlbMain->setRedraw(true);
    Guards::DoEvents(m.mCallFromDoEvents);
    m.tlbMain->setRedraw(false);
    if (m.Tab1 && !m.Tab1->TabCaption(0).startsWith(QLatin1Char('-'))) m.mAssessingRatings = false;
}

} // namespace

void frmMain::SetMainToolbar(const QString &mode) {
    if (guardedOut(*this, mode) || !tlbMain) return;
    ViewModeSwitch &state = switchOf(*this);
    if (state.running) {
        state.pending = mode;
        return;
    }
    QString next = mode;
    for (;;) {
        {
            FlagGuard<bool> running(state.running, true);
            try {
                runSwitch(*this, next);
            } catch (...) {
                state.pending.reset();
                throw;
            }
        }
        if (!state.pending) break;
        next = *state.pending;
        state.pending.reset();
        if (guardedOut(*this, next)) break;
    }
}

// The pane states act on the window that asks, never on another session's.
void frmMain::subSetToolbarForClusterView() {
    if (!tlbMain) return;
    ToolStates::applyRows(ToolStates::clusterView(), ToolStates::Context{*this, mMainToolbarSetTo.toUpper()});
    tlbMain->setRedraw(true);
    Guards::DoEvents(mCallFromDoEvents);
    tlbMain->setRedraw(false);
}

void frmMain::subSetToolbarForProConPane() {
    if (!tlbMain) return;
    ToolStates::applyRows(ToolStates::proConPane(), ToolStates::Context{*this, mMainToolbarSetTo.toUpper()});
}

void ToolStates::subSetAltsOrChildrenMenus(frmMain &m) {
    if (!m.tlbMain) return;
    applyRows(altsOrChildren(m.mShowAlternativesOrChildren), Context{m, m.mMainToolbarSetTo.toUpper()});
}

