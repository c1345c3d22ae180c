// The main window for tests that hold it opaque: a window of the test's own,
// and the members a test reaches that WindowParts.h does not give, as free
// functions keeping each member's name. A test that needs only these, the
// accessors of WindowParts.h and the model (through modelOf) includes this
// header instead of the window's and is not rebuilt when that changes.
#pragma once
#include <QPointer>
#include <memory>

class Session;
class frmMain;
namespace Office { struct Workbook; }

namespace QvTest {

// A main window made for the test and deleted with its holder.
struct WindowDeleter {
    void operator()(frmMain *w) const;
};
using WindowPtr = std::unique_ptr<frmMain, WindowDeleter>;
WindowPtr newWindow();

} // namespace QvTest

namespace WindowCalls {

// ---- controls the main window holds ----

// ---- window state (by reference: read and set) ----
Office::Workbook *&mExcelApp(frmMain &w);   // the workbook an export builds, held until it is handed over
QPointer<Session> &mFrmParentSession(frmMain &w);   // the session that owns the window
bool &mPromptToShowSensitivity(frmMain &w);   // offer the sensitivity graphs after judgments

// ---- commands and procedures of the window ----
void mnuFileConvert(frmMain &w);   // the open model saved as a server model
void mnuFileNewSQLModel(frmMain &w);
void mnuFileOpen_Click(frmMain &w, int kind);   // 1 file, 2 web, 3 SQL Server, 4 web SQL Server, 5 samples
void mnuFileSaveAs_Click(frmMain &w);

} // namespace WindowCalls
