// The few process-wide values shared by every session of the component, in one
// place. Everything else lives in a session's main window.
#pragma once
#include <QPointer>
#include <QString>

class frmMain;

struct ProcessState {
    // ---- current main window -------------------------------------------------
    // Set when a main window loads, is activated or gets the focus, and when the
    // host makes a session active. Becomes null by itself when that window ends.
    QPointer<frmMain> gfrmMain;

    // ---- settings store ---------------------------------------------------------
    QString gRegBaseKey = QStringLiteral("Software\\Quorvane\\QV version 8");
    bool gRegMachineWide = false;   // true only around one store call: use the machine root
    bool gRegWriteAccess = false;   // the user may write machine-wide values

    // ---- session layer -------------------------------------------------------------
    bool gInvisible = false;        // no splash while a session is invisible
};

ProcessState &gProcess();
