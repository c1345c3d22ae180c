// The start-up over a main window: its model and the host over the window's
// own parts (mainwindow/StartingUp.h).
#pragma once

class frmMain;

namespace StartingUpOver {
// Prepares the window once; loads mAppFilename when it exists.
void subFormLoad(frmMain &window);
// The rest of the start-up.
void main(frmMain &window);
// The update check; true when a check was started (its result comes later).
bool CheckAndRunUpdate(frmMain &window, bool showMessage);
}
