// The session's feature windows: the sensitivity windows through the main
// window's command and its coordinator, and the group windows as the main
// window holds them.
#include "automation/Session.h"

#include "allocation/AllocationOpening.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "allocation/windows/frmDepend.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/windows/frmRisks.h"
#include "allocation/windows/frmFundingPools.h"
#include "allocation/windows/frmGroup.h"
#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"

namespace {

// Gives a window only if it is already loaded and never opens one. Null means there is no
// coordinator yet or window n is not loaded; the coordinator is tested first because the second
// question is put to it.
SensWindow *openSensWindow(SessionWindow &window, int n) {
    SensClass *c = window.mSensClass();
    if (!c || !c->frmLoaded(n).toBool()) return nullptr;
    return c->frmSens(n);
}

} // namespace

// This and the four getters after it may return null, so a caller has to test the result before
// using it.
SensWindow *Session::SensitivityPerformanceForm() const { return openSensWindow(window(), kindPerformance); }
SensWindow *Session::SensitivityDynamicForm() const { return openSensWindow(window(), kindDynamic); }
SensWindow *Session::SensitivityGradientForm() const { return openSensWindow(window(), kindGradient); }
SensWindow *Session::SensitivityDifferenceForm() const { return openSensWindow(window(), kindDifference); }
SensWindow *Session::Sensitivity2DForm() const { return openSensWindow(window(), kindTwoD); }

// The window's sensitivity command; a hidden window only loads the windows,
// and an all-modal one shows a single window modally.
static void sensitivityCommand(Session &s, frmMain *window, SessionWindow &commands, qint16 number, bool pump, bool unattended) {
    // Keeps the session alive through the command and the event handling after it, either of which
    // may release the host's last reference.
    auto self = s.weak_from_this().lock();
    const QPointer<frmMain> m = guardedWindow(window);   // the command may end the window
    {
        // The inner block ends the prompt guard as soon as the command returns, before any pending
        // events are handled below.
        const SessionSupport::UnattendedPrompts quiet(*window, unattended);
        commands.mnuSensDo_Click(number);
    }
    // The guarded pointer turns null when the window is destroyed, which the raw parameter would
    // not show. The model is therefore reached through m, and nothing is pumped once the window is
    // gone.
    if (pump && !m.isNull()) Guards::DoEvents(ModelFields::callFromDoEvents(*modelOf(windowOf(m))));
}

// Commands 1 to 5 each stand for one kind of window and 6 opens four. Commands 2, 4 and 6 also let
// pending events run before returning. These are the menu command's numbers, while the getters
// above use the kind constants.
void Session::SensitivityPerformance() { sensitivityCommand(*this, FormMain(), window(), 1, false, fcnUnattended()); }
void Session::SensitivityDynamic() { sensitivityCommand(*this, FormMain(), window(), 2, true, fcnUnattended()); }
void Session::SensitivityGradient() { sensitivityCommand(*this, FormMain(), window(), 3, false, fcnUnattended()); }
void Session::SensitivityDifference() { sensitivityCommand(*this, FormMain(), window(), 4, true, fcnUnattended()); }
void Session::Sensitivity2D() { sensitivityCommand(*this, FormMain(), window(), 5, false, fcnUnattended()); }
void Session::SensitivityOpenFour() { sensitivityCommand(*this, FormMain(), window(), 6, true, fcnUnattended()); }

void Session::SensitivtyCloseAll() { WindowParts::subCloseAllSens(*FormMain()); }

// Acts on loaded windows only, as the getters give null for the rest. Passing false shows every
// loaded window, including one that was hidden for another reason.
void Session::SensitivityMakeAllInvisible(bool bInvisible) {
    for (SensWindow *w : {SensitivityPerformanceForm(), SensitivityDynamicForm(), SensitivityGradientForm(),
                          Sensitivity2DForm(), SensitivityDifferenceForm()})
        if (w) w->setVisible(!bInvisible);
}

// ---- resource allocation ----------------------------------------------------------

QWidget *Session::AllotrixMainForm() { return Allocation::QvcOpenBXreturnForm(*modelOf(FormMain()), allocationHostOver(*FormMain())); }
// This and the next four need only the main window's model, while the main form above also gets a
// host made over that window.
QWidget *Session::AllotrixDependenciesForm() { return Allocation::QvcOpenBxDependenciesReturnForm(*modelOf(FormMain())); }
QWidget *Session::AllotrixFundingPoolsForm() { return Allocation::QvcOpenBxFundingPoolsReturnForm(*modelOf(FormMain())); }
QWidget *Session::AllotrixRisksForm() { return Allocation::QvcOpenBxRisksReturnForm(*modelOf(FormMain())); }
QWidget *Session::AllotrixIncreasingBudgetsForm() { return Allocation::QvcOpenBxIncreasingBudgetsReturnForm(*modelOf(FormMain())); }
QWidget *Session::AllotrixGroupForm() { return Allocation::QvcOpenBxGroupReturnForm(*modelOf(FormMain())); }
// The returned value is empty and carries no result.
QVariant Session::AllotrixClose() {
    Allocation::BXClose(*modelOf(FormMain()));
    return QVariant();
}
