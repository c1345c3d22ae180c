#include "common/ProcessState.h"

#include "mainwindow/frmMain.h"

ProcessState &gProcess() {
    static ProcessState state;
    return state;
}

ModelContext *currentModel() { return modelOf(gProcess().gfrmMain); }

ModelContext *modelOf(frmMain *window) { return window ? static_cast<ModelContext *>(window) : nullptr; }
ModelContext *modelOf(const QPointer<frmMain> &window) { return modelOf(window.data()); }
QWidget *widgetOf(frmMain *window) { return window ? static_cast<QWidget *>(window) : nullptr; }
QWidget *widgetOf(const QPointer<frmMain> &window) { return widgetOf(window.data()); }
frmMain *windowOf(const QPointer<frmMain> &window) { return window.data(); }
QPointer<frmMain> guardedWindow(frmMain *window) { return window; }

bool &printsToPrinter(frmMain &window) { return window.mPrintToPrinter; }

bool &treeDragStarted() { return frmMain::gTreeDragStarted; }
