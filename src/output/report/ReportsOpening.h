// The reports dialog as the print window reaches it: whether a main window's
// dialog is loaded, and showing it again. Declared apart from the dialog and
// the model report's printouts so the print window reaches them without
// including them, which include the print window back.
#pragma once

class frmMain;
class frmReports;

namespace Reports {
// The reports dialog of this main window while it is loaded, else null.
frmReports *loadedFor(const frmMain &m);
} // namespace Reports

namespace ModelReport {
// The window's loaded reports dialog shown modally again, as long as a
// preview it starts gives up.
void showReportsAgain(frmMain &m);
} // namespace ModelReport
