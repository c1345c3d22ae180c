// The File commands that open, create, save and close a model.
#include "mainwindow/frmMain.h"
#include "common/Guards.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QVariant>

void frmMain::mnuFileOpen_Click(int) { subCommandNotImplemented(mCommandKey); }
void frmMain::FileOpen(int) {}
void frmMain::DatabaseOpen(int) {}
void frmMain::mnuFileNew_Click() { subCommandNotImplemented(mCommandKey); }
void frmMain::getNewFileName(QString &newFile) { newFile.clear(); }
void frmMain::mnuFileSave_Click() { subCommandNotImplemented(mCommandKey); }

void frmMain::mnuFileClose_Click() {
    const bool wasClosing = mClosingWindow;
    // Raised before the question because subDoFileRevert tests it: with the flag up it restores
    // the file but does not load the model again.
    mClosingWindow = true;
    const int answer = fcnSaveAndContinueOrRevert();
    // Answer 2 keeps the model open, so only the flag has to be put back.
    if (answer == 2) {
        mClosingWindow = wasClosing;
        return;
    }
    if (answer == 7) {
        qint16 to = 1;
        // The newest "After Save" point wins, and its IDnum, not its list position, selects the
        // copy. With three points of which only the second is "After Save", i stops at 2; without
        // one, to stays 1.
        for (int i = mcBackups.Count(); i >= 1; --i)
            if (mcBackups.Item(i).Description == QLatin1String("After Save")) {
                to = mcBackups.Item(i).IDnum;
                break;
            }
        subDoFileRevert(to);
    } else if (answer == 6) {
        makePermanentBackupFile();
    }
    Initialize();
    subClearModelControls();
    if (mAdoCn) mAdoCn->Close();
    mAdoCn.reset();
    // Emptied before setAppCaption, which builds the caption from it.
    mAppFilename.clear();
    setAppCaption();
    // Comes after any revert above, which takes its copy from the backup folder.
    DeleteBackupFolder();
    mClosingWindow = wasClosing;
}


bool frmMain::FileExists(const QVariant &) { return false; }
void frmMain::pathFile(const QString &, QString &, QString &) {}
void frmMain::pathSQL(const QString &, QString &, QString &) {}
void frmMain::MyFCopy(const QString &, const QString &, int &errCode) { errCode = 0; }
void frmMain::SetComboListIndex(QComboBox *, int) {}
