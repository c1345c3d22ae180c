// The recent models of the File menu.
#include "mainwindow/frmMain.h"

void frmMain::LoadRecentFiles() {}
void frmMain::UpdateFileList(const QString &) {}
void frmMain::AddToFileMenu(const QStringList &, int) {}
void frmMain::SaveRecentFiles() {}
void frmMain::mnuFileMRU_Click(int) { subCommandNotImplemented(mCommandKey); }
