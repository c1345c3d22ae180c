// The participants window's File menu: the table printed through the printer
// dialog or shown in the print preview, both by the print job of the shared
// print window, and Close. The page is the grid as shown (passwords masked).
#include "group/ParticipantsView.h"
#include "group/GroupWindowHost.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"

void frmPeople::mnuPrint_Click() {
    auto &ps = gProcess();
    FlagGuard<bool> printing(PrintPeopleOn, true);
    frmPrint &w = mHost->printWindow();
    ps.gPrintCaller = 3;
    if (!w.PrintSetup()) return;
    ps.gPrintCaller = 3;
    w.Print_ActiveControl();
    if (ps.gPrintAborted) {
        ps.gPrintAborted = false;
        return;
    }
    if (w.vp().pageCount() >= 1) w.printDocument();
}

void frmPeople::mnuPrintPreview_Click() {
    auto &ps = gProcess();
    frmPrint &w = mHost->printWindow();
    ps.gPrintCaller = 3;
    // The job closes this window (it is modal) and shows the preview in its place.
    w.Print_ActiveControl();
    if (ps.gPrintAborted) ps.gPrintAborted = false;
}

void frmPeople::mnuFileClose_Click() { close(); }
