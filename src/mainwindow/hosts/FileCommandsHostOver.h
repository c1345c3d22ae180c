// The file commands over a main window: its model and the host over the
// window's own parts (mainwindow/file/FileCommands.h).
#pragma once

class QString;
class frmMain;

namespace FileCommandsOver {
void LoadRecentFiles(frmMain &window);
void UpdateFileList(frmMain &window, const QString &infile);
void SaveRecentFiles(frmMain &window);
void mnuFileMRU_Click(frmMain &window, int n);
void subShowWelcomeDialog(frmMain &window);
void subSetSamplesFilter(frmMain &window, const QString &kind);
void getSampleFileName(frmMain &window, bool &ok);
}
