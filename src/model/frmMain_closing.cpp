// Leaving a model: the closing question, the permanent backup, the caption.
#include "mainwindow/frmMain.h"

int frmMain::fcnSaveAndContinueOrRevert(bool noPrompt) { (void)noPrompt; return mAppFilename.isEmpty() ? 0 : 6; }
void frmMain::makePermanentBackupFile() {}
void frmMain::munFileRestoreFromBackup() {}
void frmMain::setAppCaption() { setWindowTitle(QStringLiteral("Quorvane     ") + mAppFilename); }
void frmMain::subDeleteAutoSaveFile() {}
