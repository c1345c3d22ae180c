// Leaving a model over a main window: its model and the host over the
// window's own parts (mainwindow/file/Closing.h).
#pragma once

class frmMain;

namespace ClosingOver {
// The closing question: 6 go on (keep), 7 do not keep the changes, 2 cancel,
// 0 no model.
int fcnSaveAndContinueOrRevert(frmMain &window, bool noPrompt = false);
void makePermanentBackupFile(frmMain &window);
void munFileRestoreFromBackup(frmMain &window);
void setAppCaption(frmMain &window);
}
