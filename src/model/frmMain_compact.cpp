// Keeping a model file in shape: obsolete rows, compaction, revert. A model
// file is only ever replaced by a complete, checked successor that is renamed
// over it; no step deletes it first.
#include "mainwindow/frmMain.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/prompt.h"
#include "platform/QvError.h"

#include <QFileInfo>
#include <QScopeGuard>

void ModelContext::subRemoveObsoleteRecords() {
    if (!mAdoCn || !mAdoCn->isOpen()) return;
    db::Transaction tr(*mAdoCn);
    mAdoCn->Execute(QStringLiteral("Delete from AltsData where DATA = '' and NOTE LIKE ''"));
    mAdoCn->Execute(QStringLiteral("Delete from Judgments where J = 0 and NOTE LIKE ''"));
    tr.commit();
}

bool ModelContext::subCompactDatabase(const QString &fileToCompact, db::FileLock *held) {
    const QString path = QFileInfo(fileToCompact).absoluteFilePath();
    if (!QFileInfo(path).isFile()) return false;
    // Alone with the file, or not at all.
    db::FileLock alone;
    const bool keep = held && held->held();
    if (keep ? !held->convert(db::FileLock::Kind::Exclusive, 0) : !alone.acquire(path, db::FileLock::Kind::Exclusive, 0)) {
        Globals::subWriteLog(QStringLiteral("subCompactDatabase: not compacted, another session or program has it open: ") + path);
        Prompt::MsgBox(QStringLiteral("The model was not compacted because another session or program has it open:\n") + path,
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), promptParent());
        return false;
    }
    const auto shareAgain = qScopeGuard([&] {
        if (keep) held->convert(db::FileLock::Kind::Shared, 2000);
    });
    const QString tmp = ModelFiles::temporaryBeside(path, QStringLiteral("compact"));
    try {
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            if (cn.readOnly()) return false;
            cn.Execute(QStringLiteral("VACUUM INTO ?"), {tmp});
            cn.Close();
        }
        QString why;
        if (!ModelFiles::sameContents(path, tmp, &why)) throw QvError(QvError::Generic, why);
        ModelFiles::replaceFile(tmp, path);
        return true;
    } catch (const QvError &) {
        // A compaction that cannot run leaves the model as it was.
        ModelFiles::removeQuietly(tmp);
        return false;
    }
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
