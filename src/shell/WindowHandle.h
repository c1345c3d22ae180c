// The main window held by pointer, as the areas see it: what a file that
// holds a main window by pointer may ask of it without the window's header:
// its model, the window as a plain widget (a dialog's parent), the bare
// pointer a QPointer holds, each null for no window, and a guarded pointer
// made from a bare one; the window's own flag that the print job it runs goes
// to the printer (frmMain::mPrintToPrinter), and whether a tree drag begun by
// hand is under way in any session and tree (frmMain::gTreeDragStarted).
// Declared here as an interface and implemented by the main window
// (mainwindow/WindowParts.cpp), which installs it as its library loads.
#pragma once
#include <QPointer>

class ModelContext;
class QWidget;
class frmMain;

class WindowHandleService {
public:
    virtual ~WindowHandleService() = default;

    virtual ModelContext *modelOf(frmMain *window) = 0;
    virtual ModelContext *modelOf(const QPointer<frmMain> &window) = 0;
    virtual ModelContext *modelOfWidget(QWidget *widget) = 0;   // null unless the widget is a main window
    virtual QWidget *widgetOf(frmMain *window) = 0;
    virtual QWidget *widgetOf(const QPointer<frmMain> &window) = 0;
    virtual frmMain *windowOf(const QPointer<frmMain> &window) = 0;
    virtual QPointer<frmMain> guardedWindow(frmMain *window) = 0;

    virtual bool &printsToPrinter(frmMain &window) = 0;

    virtual bool &treeDragStarted() = 0;
};

namespace Shell {
// The main window's implementation, installed as the window's library loads.
inline WindowHandleService *windowHandle = nullptr;
} // namespace Shell

inline ModelContext *modelOf(frmMain *window) { return Shell::windowHandle->modelOf(window); }
inline ModelContext *modelOf(const QPointer<frmMain> &window) { return Shell::windowHandle->modelOf(window); }
inline ModelContext *modelOfWidget(QWidget *widget) { return Shell::windowHandle->modelOfWidget(widget); }
inline QWidget *widgetOf(frmMain *window) { return Shell::windowHandle->widgetOf(window); }
inline QWidget *widgetOf(const QPointer<frmMain> &window) { return Shell::windowHandle->widgetOf(window); }
inline frmMain *windowOf(const QPointer<frmMain> &window) { return Shell::windowHandle->windowOf(window); }
inline QPointer<frmMain> guardedWindow(frmMain *window) { return Shell::windowHandle->guardedWindow(window); }

inline bool &printsToPrinter(frmMain &window) { return Shell::windowHandle->printsToPrinter(window); }

inline bool &treeDragStarted() { return Shell::windowHandle->treeDragStarted(); }
