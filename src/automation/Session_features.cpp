// The session's feature windows: the sensitivity windows through the main
// window's command and its coordinator, and the group windows as the main
// window holds them.
#include "automation/Session.h"

#include "allocation/AllocationOpening.h"
#include "allocation/windows/frmDepend.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/windows/frmRisks.h"
#include "allocation/windows/frmFundingPools.h"
#include "allocation/windows/frmGroup.h"
#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "mainwindow/frmMain.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"

namespace {

SensWindow *openSensWindow(const frmMain &m, int n) {
    SensClass *c = m.mSensClass;
    if (!c || !c->frmLoaded(n).toBool()) return nullptr;
    return c->frmSens(n);
}

} // namespace

SensWindow *Session::SensitivityPerformanceForm() const { return openSensWindow(*mFm, kindPerformance); }
SensWindow *Session::SensitivityDynamicForm() const { return openSensWindow(*mFm, kindDynamic); }
SensWindow *Session::SensitivityGradientForm() const { return openSensWindow(*mFm, kindGradient); }
SensWindow *Session::SensitivityDifferenceForm() const { return openSensWindow(*mFm, kindDifference); }
SensWindow *Session::Sensitivity2DForm() const { return openSensWindow(*mFm, kindTwoD); }

// The window's sensitivity command; a hidden window only loads the windows,
// and an all-modal one shows a single window modally.
static void sensitivityCommand(Session &s, frmMain *window, qint16 number, bool pump, bool unattended) {
    auto self = s.weak_from_this().lock();
    const QPointer<frmMain> m = window;   // the command may end the window
    {
        const SessionSupport::UnattendedPrompts quiet(*m, unattended);
        m->mnuSensDo_Click(number);
    }
    if (pump && m) Guards::DoEvents(m.data()->mCallFromDoEvents);
}

void Session::SensitivityPerformance() { sensitivityCommand(*this, mFm, 1, false, fcnUnattended()); }
void Session::SensitivityDynamic() { sensitivityCommand(*this, mFm, 2, true, fcnUnattended()); }
void Session::SensitivityGradient() { sensitivityCommand(*this, mFm, 3, false, fcnUnattended()); }
void Session::SensitivityDifference() { sensitivityCommand(*this, mFm, 4, true, fcnUnattended()); }
void Session::Sensitivity2D() { sensitivityCommand(*this, mFm, 5, false, fcnUnattended()); }
void Session::SensitivityOpenFour() { sensitivityCommand(*this, mFm, 6, true, fcnUnattended()); }

void Session::SensitivtyCloseAll() { mFm->CloseAllSensitivityPlots(); }

void Session::SensitivityMakeAllInvisible(bool bInvisible) {
    for (SensWindow *w : {SensitivityPerformanceForm(), SensitivityDynamicForm(), SensitivityGradientForm(),
                          Sensitivity2DForm(), SensitivityDifferenceForm()})
        if (w) w->setVisible(!bInvisible);
}

// ---- resource allocation ----------------------------------------------------------

QWidget *Session::AllotrixMainForm() { return Allocation::QvcOpenBXreturnForm(*mFm); }
QWidget *Session::AllotrixDependenciesForm() { return Allocation::QvcOpenBxDependenciesReturnForm(*mFm); }
QWidget *Session::AllotrixFundingPoolsForm() { return Allocation::QvcOpenBxFundingPoolsReturnForm(*mFm); }
QWidget *Session::AllotrixRisksForm() { return Allocation::QvcOpenBxRisksReturnForm(*mFm); }
QWidget *Session::AllotrixIncreasingBudgetsForm() { return Allocation::QvcOpenBxIncreasingBudgetsReturnForm(*mFm); }
QWidget *Session::AllotrixGroupForm() { return Allocation::QvcOpenBxGroupReturnForm(*mFm); }
QVariant Session::AllotrixClose() {
    Allocation::BXClose(*mFm);
    return QVariant();
}
