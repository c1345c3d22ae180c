// The file commands over a main window: its model and the host over the
// window's own parts (mainwindow/file/FileCommands.h).
#pragma once

class QString;
class QVariant;
class WelcomeHost;
class frmMain;

#include <memory>

namespace FileCommandsOver {
void mnuFileOpen_Click(frmMain &window, int kind);   // 1 file, 2 web, 3 SQL Server, 4 web SQL Server, 5 samples
void FileOpen(frmMain &window, int kind);            // the host's variant: no dialog for a file
void DatabaseOpen(frmMain &window, int kind);        // the host's choice of an external database
void mnuFileNew_Click(frmMain &window);
void mnuFileSave_Click(frmMain &window);
void mnuFileClose_Click(frmMain &window);
bool fcnFileInUse(frmMain &window, const QString &path);
bool fcnModelHeldElsewhere(frmMain &window);
bool FileExists(frmMain &window, const QVariant &name);
void MyFCopy(frmMain &window, const QString &infile, const QString &outfile, int &errCode);
void recalculateBeforeSave(frmMain &window);
QString shownParticipantName(frmMain &window);
void LoadRecentFiles(frmMain &window);
void UpdateFileList(frmMain &window, const QString &infile);
void SaveRecentFiles(frmMain &window);
void mnuFileMRU_Click(frmMain &window, int n);
void subShowWelcomeDialog(frmMain &window);
void subSetSamplesFilter(frmMain &window, const QString &kind);
void getSampleFileName(frmMain &window, bool &ok);
// The welcome dialog's host over the window (file/frmWelcome.h).
std::unique_ptr<WelcomeHost> welcomeHost(frmMain &window);
}
