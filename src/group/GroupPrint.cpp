/*
 * Runs the print dialog, then a print job under flags that scope guards hold, and sends pages out
 * only if the job left some.
 */
#include "group/GroupPrint.h"
#include "shell/WindowHandle.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"

#include <optional>

namespace GroupPrint {

void toPrinter(frmPrint &w, frmMain &m, int caller, bool markPrinting) {
    auto &ps = gProcess();
    ps.gPrintCaller = caller;
    if (!w.PrintSetup()) return;
    ps.gPrintCaller = caller;
    std::optional<FlagGuard<bool>> printing;
    if (markPrinting) printing.emplace(ps.gPrintingOn, true);
    FlagGuard<bool> toPrinter(printsToPrinter(m), true);
    w.Print_ActiveControl();
    // The abort flag is cleared as it is read, so it does not stay set after this call.
    if (ps.gPrintAborted) {
        ps.gPrintAborted = false;
        return;
    }
    w.hide();
    if (w.vp().pageCount() >= 1) w.printDocument();
}

} // namespace GroupPrint
