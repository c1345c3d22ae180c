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
void mnuFileConvert(frmMain &w) { w.mnuFileConvert(); }
void mnuFileNewSQLModel(frmMain &w) { w.mnuFileNewSQLModel(); }
void mnuFileOpen_Click(frmMain &w, int kind) { w.mnuFileOpen_Click(kind); }
void mnuFileSaveAs_Click(frmMain &w) { w.mnuFileSaveAs_Click(); }

} // namespace WindowCalls
