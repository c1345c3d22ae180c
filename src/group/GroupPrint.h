// A group window's page printed straight to the printer through the shared
// print window's job.
#pragma once

class frmMain;
class frmPrint;

namespace GroupPrint {

// The print dialog for caller's page, then the job with its output to the
// printer; nothing goes out when the dialog is cancelled, the job is aborted
// or it yields no page. markPrinting raises gPrintingOn while it runs.
void toPrinter(frmPrint &w, frmMain &m, int caller, bool markPrinting);

} // namespace GroupPrint
