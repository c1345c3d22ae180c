// The one file that opens the window for the accessors of WindowParts.h and
// of ProcessState.h, so their callers need not include frmMain.h.
#include "mainwindow/WindowParts.h"

#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "sensitivity/SensClass.h"

// ---- ProcessState.h: the window as a model, a widget or a guarded pointer ----

ModelContext *currentModel() { return modelOf(gProcess().gfrmMain); }

ModelContext *modelOf(frmMain *window) { return window ? static_cast<ModelContext *>(window) : nullptr; }
ModelContext *modelOf(const QPointer<frmMain> &window) { return modelOf(window.data()); }
QWidget *widgetOf(frmMain *window) { return window ? static_cast<QWidget *>(window) : nullptr; }
QWidget *widgetOf(const QPointer<frmMain> &window) { return widgetOf(window.data()); }
frmMain *windowOf(const QPointer<frmMain> &window) { return window.data(); }
QPointer<frmMain> guardedWindow(frmMain *window) { return window; }

bool &printsToPrinter(frmMain &window) { return window.mPrintToPrinter; }

bool &treeDragStarted() { return frmMain::gTreeDragStarted; }

namespace WindowParts {

ToolbarControl *tlbMain(frmMain &w) { return w.tlbMain; }

void subDataToValuesViaFormulas(frmMain &w, const QString &WRT) { w.subDataToValuesViaFormulas(WRT); }
void makePermanentBackupFile(frmMain &w) { w.makePermanentBackupFile(); }
void subDiscardWindow(frmMain &w) { w.subDiscardWindow(); }
bool fcnUnloaded(const frmMain &w) { return w.fcnUnloaded(); }
QPointer<frmMain> &mPlexSourceWindow(frmMain &w) { return w.mPlexSourceWindow; }
TabStrip *Tab1(frmMain &w) { return w.Tab1; }
bool &mSwitchingModes(frmMain &w) { return w.mSwitchingModes; }
void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) { w.pCoverOn(turnOn, hideText, text); }
void setSliderValue(frmMain &w, bool *showSensitivity) { w.setSliderValue(showSensitivity); }
void CloseAllSensitivityPlots(frmMain &w) { w.CloseAllSensitivityPlots(); }
bool &mCallFromDoEvents(frmMain &w) { return w.mCallFromDoEvents; }
SensClass *mSensClass(frmMain &w) { return w.mSensClass.data(); }
void mnuSensDo_Click(frmMain &w, qint16 Index) { w.mnuSensDo_Click(Index); }
void loadDocument(frmMain &w, const QString &objectID) { w.loadDocument(objectID); }
bool mnuNextUnassessed_Click(frmMain &w, bool quiet) { return w.mnuNextUnassessed_Click(quiet); }
void subFindNextUnassessedNode(frmMain &w, TreeNode &xNode) { w.subFindNextUnassessedNode(xNode); }
void subFindNextUnassessedNodeBottomUp(frmMain &w, TreeNode &xNode) { w.subFindNextUnassessedNodeBottomUp(xNode); }

} // namespace WindowParts
