// What a file that holds a main window by pointer may ask of it without the
// window's header: its model, the window as a plain widget (a dialog's
// parent), the bare pointer a QPointer holds, each null for no window, and a
// guarded pointer made from a bare one; the window's own flag that the print
// job it runs goes to the printer (frmMain::mPrintToPrinter), and whether a
// tree drag begun by hand is under way in any session and tree
// (frmMain::gTreeDragStarted). Defined in WindowParts.cpp.
#pragma once
#include <QPointer>

class ModelContext;
class QWidget;
class frmMain;

ModelContext *modelOf(frmMain *window);
ModelContext *modelOf(const QPointer<frmMain> &window);
QWidget *widgetOf(frmMain *window);
QWidget *widgetOf(const QPointer<frmMain> &window);
frmMain *windowOf(const QPointer<frmMain> &window);
QPointer<frmMain> guardedWindow(frmMain *window);

bool &printsToPrinter(frmMain &window);

bool &treeDragStarted();
