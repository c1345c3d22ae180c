// The one test support file that opens the window for WindowCalls.h.
#include "WindowCalls.h"

#include "mainwindow/frmMain.h"

namespace QvTest {

void WindowDeleter::operator()(frmMain *w) const { delete w; }

WindowPtr newWindow() { return WindowPtr(new frmMain); }

} // namespace QvTest

namespace WindowCalls {

// ---- controls the main window holds ----

// ---- window state ----
Office::Workbook *&mExcelApp(frmMain &w) { return w.mExcelApp; }
QPointer<Session> &mFrmParentSession(frmMain &w) { return w.mFrmParentSession; }
bool &mPromptToShowSensitivity(frmMain &w) { return w.mPromptToShowSensitivity; }

// ---- commands and procedures of the window ----

} // namespace WindowCalls
