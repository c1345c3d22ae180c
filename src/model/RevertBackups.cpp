// Revert copies: the session's backup folder, taking a revert point and
// removing the folder.
#include "model/ModelContext.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString ModelContext::fcnQVbackupFolder() {
    if (mBackupFolder.isEmpty() || !QFileInfo(mBackupFolder).isDir()) {
        QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
        const QString root = state + QStringLiteral("/Quorvane/QVBAK11");
        const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                             QStringLiteral("-%1-%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this), 0, 16);
        QDir().mkpath(root + QLatin1Char('/') + name);
        QFile::setPermissions(root + QLatin1Char('/') + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        mBackupFolder = root + QLatin1Char('/') + name;
    }
    return mBackupFolder;
}

void ModelContext::SaveAndMakeRevertBackup(const QString &description) {
    if (mAppFilename.isEmpty() || mDbSource != 1 || !mAdoCn || !mAdoCn->isOpen()) return;
    // A large model with unsaved changes asks first; a No gives the copy up
    // (mAbort), and the structural change that wanted it is not made.
    if (mcAltsValues.Count() > 20000 && mNotSaved && !mPromptAssumeOK &&
        Prompt::MsgBox(QStringLiteral("This is a large model and making a backup may take some time.  Do you wish to make a backup?"),
                       Prompt::vbYesNo, QString(), promptParent()) != Prompt::vbYes) {
        mAbort = -1;
        return;
    }
    {
        // The save inside a revert copy does not recalculate first.
        FlagGuard<bool> making(gProcess().gMakingRevertBackup, true);
        subFileSave();
    }
    const qint16 n = qint16(mcBackups.Count() + 1);
    const QString copy = ModelFiles::revertCopyPath(fcnQVbackupFolder(), mAppFilename, n);
    ModelFiles::removeQuietly(copy);
    try {
        mAdoCn->Execute(QStringLiteral("VACUUM INTO ?"), {copy});
        ModelFiles::checkModel(copy);
    } catch (const QvError &) {
        ModelFiles::removeQuietly(copy);
        return;   // a copy that is not sound is not recorded
    }
    mcBackups.Add(description, n, QDateTime::currentDateTime().toString(Qt::ISODate), QString::number(n));
}

void ModelContext::DeleteBackupFolder() {
    if (!mBackupFolder.isEmpty()) QDir(mBackupFolder).removeRecursively();
    mBackupFolder.clear();
    mcBackups = cBackups();
}
