// Going back to a revert point: the revert dialog and its commands, the
// revert itself (the model file restored from its copy, then loaded again),
// and putting back the last saved state for a command that leaves a model
// without keeping its changes. A model file is only ever replaced by a
// complete, checked successor that is renamed over it; no step deletes it
// first.
#include "mainwindow/frmMain.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "mainwindow/frmSplash.h"
#include "model/ModelFiles.h"
#include "model/frmReverts.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QFileInfo>
#include <QLabel>

int frmMain::fcnChooseRevertPoint(const QString &modelFile, int selected) {
    if (!mFrmReverts) mFrmReverts = new frmReverts(this);
    mFrmReverts->mParentFrmMain = this;
    mFrmReverts->subFill(mcBackups, modelFile, selected);
    if (mFrmSplash) {
        mFrmSplash->hide();
        mFrmSplash->deleteLater();
        mFrmSplash = nullptr;
    }
    mRevertTo = 0;
    Prompt::ExecDialog(*mFrmReverts, QStringLiteral("frmReverts"));   // its closing sets mRevertTo
    if (mRevertTo < 0 || mRevertTo > mcBackups.Count()) mRevertTo = 0;
    return mRevertTo;
}

bool frmMain::fcnFileRevert() {
    const int position = fcnChooseRevertPoint(mDbSource == 1 ? mAppFilename : QString());
    if (position == 0) return false;
    // The dialog names a position in the list; the copy is found by its own number.
    qint16 number = mcBackups.Item(position).IDnum;
    subDoFileRevert(number);
    mRevertTo = 0;
    return true;
}

void frmMain::mnuEditRevert_Click() { fcnFileRevert(); }

void frmMain::mnuDataEditRevert_Click() {
    if (mtv && mtv->NodeCount() > 0 && mtv->SelectedItem().isNull()) mtv->setSelectedItem(mtv->Nodes(1));
    fcnFileRevert();
}

void frmMain::subRevertToLastSave() {
    if (mAppFilename.isEmpty() || mDbSource != 1) return;
    // The newest saved state, else the model as it was opened; never an older
    // copy in place of one that cannot be used.
    const int position = fcnLastSavePosition();
    if (position == 0 || !fcnRevertCopyIsSound(mcBackups.Item(position))) {
        const QString text = position == 0
                                 ? QStringLiteral("There is no saved state of the model to go back to, so the model file keeps "
                                                  "the changes written to it:\n")
                                 : QStringLiteral("The copy of the last saved state of the model is missing or damaged, so it "
                                                  "was not put back; the model file keeps the changes written to it:\n");
        Globals::subWriteLog(QStringLiteral("subRevertToLastSave: ") + text + mAppFilename);
        Prompt::MsgBox(text + mAppFilename, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        return;
    }
    const bool coverWasShown = pCover && pCover->isVisible();
    {
        FlagGuard<bool> cover(mDontTurnPcoverOff, true);
        FlagGuard<bool> withoutSaving(mClosingWithoutSaving, true);
        qint16 number = mcBackups.Item(position).IDnum;
        subDoFileRevert(number);
    }
    if (!coverWasShown && !mUnloading) pCoverOn(false);
}

void frmMain::revertPointTaken() {
    if (!tlbMain) return;
    if (tlbMain->ToolExists(QStringLiteral("ID_EditRevert"))) {
        Tool t = tlbMain->Tools(QStringLiteral("ID_EditRevert"));
        t.setVisible(true);
        t.setEnabled(true);
    }
    if (tlbMain->ToolExists(QStringLiteral("ID_PicRevert"))) tlbMain->Tools(QStringLiteral("ID_PicRevert")).setVisible(true);
}

void frmMain::subDoFileRevert(qint16 &revertTo) {
    if (revertTo < 0 || revertTo > 9999 || mDbSource == 3 || mDbSource == 4) return;
    if (mAppFilename.isEmpty() || mBackupsubfolder.isEmpty()) return;   // no copies were taken

    const QString model = QFileInfo(mAppFilename).absoluteFilePath();
    QString copy;
    Guards::Quietly("subDoFileRevert", [&] { copy = ModelFiles::revertCopyPath(fcnQVbackupFolder(), mAppFilename, revertTo); });
    if (copy.isEmpty() || !QFileInfo(copy).isFile()) return;
    subCloseAllInfoDocsAndNotes();
    pCoverOn(true);

    const float pid = mPID;
    const QString appFilename = mAppFilename;
    Initialize();   // closes the model connection
    mPID = pid;
    mAppFilename = appFilename;

    // Restore only over a file nobody else has open, through a checked
    // temporary renamed over it, so a failure leaves the model as it was.
    QString why;
    const bool restored = ModelFiles::restoreOver(copy, model, why);

    ModelFiles::splitPath(mAppFilename, mLocation, mModelName);
    mDbSource = 1;
    if (!restored) {
        Globals::subWriteLog(QStringLiteral("subDoFileRevert: ") + why);
        Prompt::MsgBox(why, Prompt::vbOKOnly, QString(), promptParent());
    }
    if (!mClosingWindow) {
        // Loaded again for the same participant, without a login.
        FlagGuard<int> reopening(mRevertTo, mRevertTo != 0 ? mRevertTo : 1);
        subFileLoad();   // the restored model, or the unchanged one
    }
    mRevertTo = 0;
    if (restored) {
        // Back at the model as it was opened, nothing has changed since.
        const Backup *point = mcBackups.Find(QString::number(revertTo));
        mUserMadeChanges = !(point && point->Description == QLatin1String("ORIGINAL"));
        revertTo = 0;
    }
    pCoverOn(false);
}
