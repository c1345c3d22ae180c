// Save As, model copies, delete, compress and the server-model commands.
//
// A model file is only ever written by a complete, checked copy that is
// renamed over it, and never while another session or program has it open.
#include "mainwindow/frmMain.h"
#include "mainwindow/WindowKeys.h"
#include "model/ModelChanges.h"
#include "model/ops/ElementRows.h"
#include "external/ServerDialogs.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "model/SQLServer.h"
#include "model/FileUtils.h"
#include "model/ModelFiles.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/file/frmWelcome.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "model/ops/WindowEdits.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/OpenEntriesHostOver.h"

#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>

namespace {


// Not enough room beside the target for a copy of the source.
bool diskFull(const QString &from, const QString &to) {
    const QStorageInfo where(QFileInfo(to).absolutePath());
    if (!where.isValid()) return false;
    return where.bytesAvailable() >= 0 && where.bytesAvailable() < QFileInfo(from).size();
}

const QString kDiskFull = QStringLiteral("There is not enough space on the disk. ");

// Attempts of one step of a copy before it gives up even if the user keeps
// answering Retry.
constexpr int kCopyAttempts = 5;

QString inUse(const QString &target) {
    return QStringLiteral("The file is open in another session or program and cannot be replaced:\n") + target;
}

// A copy's target that is open elsewhere, or a folder, is refused with a
// message before anything is copied.
bool targetRefused(frmMain &w, const QString &target) {
    if (w.fcnFileInUse(target)) {
        Prompt::MsgBox(inUse(target), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), &w);
        return true;
    }
    if (QFileInfo(target).isDir()) {
        Prompt::MsgBox(QStringLiteral("A folder has that name; the model cannot be saved as:\n") + target, Prompt::vbOKOnly, QString(), &w);
        return true;
    }
    return false;
}

// The Save As file dialog, starting at start with the filter's entry
// filterIndex chosen: false, and the command given up, when the user cancels.
bool chooseTarget(frmMain &w, const QString &start, int filterIndex, QString &copyTo) {
    const QString chosen =
        Prompt::GetSaveFileName(QStringLiteral("Save model as"), start, FileDialogText::qtFilter(w.mFileDialogFilter, filterIndex), &w);
    if (chosen.isEmpty()) {
        w.model().mAbort = -1;
        return false;
    }
    copyTo = FileDialogText::repairDrivePath(chosen);
    return true;
}

// Nobody opens the target while it is being replaced, and a target not
// there yet is held as well, so that the clean-up of a stopped Save As's
// copy leaves this one alone: false when someone has it open now.
bool lockTarget(db::FileLock &alone, const QString &target) {
    if (alone.acquire(target, db::FileLock::Kind::Exclusive, 0)) return true;
    // A lock file that cannot be used beside a name with no file yet keeps
    // nobody's model from harm.
    return alone.unavailable() && !QFileInfo::exists(target);
}

QString fileDialogStart(const QString &folder, const QString &name) {
    if (folder.isEmpty()) return name;
    return QDir(folder).filePath(QFileInfo(name).fileName());
}

} // namespace

// ============================================================================
// ---- Save As ----
// ============================================================================

void frmMain::mnuFileSaveAs_Click() {
    if (mAppFilename.isEmpty()) return;
    // What is open on the screen is a change to save, into either file.
    OpenEntriesOver::takeOpenEntryBeforeSave(*this);
    if (mDbSource == 3 || mDbSource == 4 || mModelDataType == 3) {
        QString copyTo;
        bool errCode = false;
        subCopyModelfromSQL(true, mAppFilename, copyTo, errCode);
        return;
    }
    if (mDbSource != 1) {
        Prompt::MsgBox(QStringLiteral("Save As is not available for a model behind a remote data service."),
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), this);
        return;
    }

    // A model that another session or program also has open is not written
    // here: the copy is made from the file as the others see it, and the
    // changes made in this window go into the copy.
    const bool held = fcnModelHeldElsewhere();
    // The question comes before anything is written. Yes saves the model
    // file, then copies it; No leaves the model file as the last save left
    // it and the changes go into the copy only; a model whose file cannot
    // take its changes (read-only, or a full disk: the failed save has said
    // why) is copied as the file holds it and its changes are saved into the
    // copy, as for a file that others hold. A cancelled file dialog then
    // leaves every file as it was and the changes open and unsaved.
    bool intoCopy = held;
    if (!held && SavedState::hasUnsavedWork(*this)) {
        int answer = Prompt::vbYes;
        if (!mPromptAssumeOK)
            answer = Prompt::MsgBox(QStringLiteral("Save changes you made to ") + mAppFilename + QStringLiteral("?"),
                                    Prompt::vbYesNoCancel | Prompt::vbExclamation, QString(), this);
        if (answer == Prompt::vbCancel) return;
        if (answer == Prompt::vbYes) {
            subFileSave();
            // A save refused keeps the edits, or the working copy's writes alone.
            intoCopy = mEditsNotInWorkingCopy || SavedState::hasUnpublishedWrites(*this);
            if (!intoCopy) Guards::Quietly("mnuFileSaveAs_Click backup", [this] { makePermanentBackupFile(); });
        } else {
            // The old file is the last save, or what another program or
            // session made of it since, which stays: nothing goes back over it.
            intoCopy = true;
            SavedState::sayChangedOutside(*this, fcnModelFileChanged(), this);
        }
    }

    const QString oldFile = mAppFilename;
    QString copyTo;
    bool errCode = false;
    subCopyModel(true, oldFile, copyTo, errCode);
    if (errCode) return;

    mAppFilename = QFileInfo(copyTo).absoluteFilePath();
    ModelFiles::splitPath(mAppFilename, mLocation, mModelName);
    mDbSource = 1;
    // The path as chosen: on this system the letters are part of the name.
    UpdateFileList(mAppFilename);
    setAppCaption();

    ProgressWindow progress(QObject::tr("Opening the copy and taking its revert copy..."), this);
    if (mAdoCn) mAdoCn->Close();
    mAdoCn.reset();
    GlobalAdoConnectionSetup();
    if (intoCopy) subFileSave();   // the copy takes the changes the old file never got
    DeleteBackupFolder();
    SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    SavedState::note(*this);
    setAppCaption();
}

void frmMain::subCopyModel(bool prompt, const QString &from, QString &copyTo, bool &errCode) {
    errCode = false;
    mFileDialogFilter = QStringLiteral("All Files (*.*)|*.*|") + QString::fromLatin1(Prompt::ProductName) +
                        QStringLiteral("(*.ahp, *.ahb)|*.ahp;*.ahb|QV Backup files(*.ahb)|*.ahb|");
    if (prompt) {
        const QString folder = mAppFilename.isEmpty() ? QString() : QFileInfo(from).absolutePath();
        if (!chooseTarget(*this, fileDialogStart(folder, mAppFilename), 2, copyTo)) {
            errCode = true;
            return;
        }
    }
    Guards::DoEvents(mCallFromDoEvents);
    if (copyTo.isEmpty() || from.isEmpty()) {
        errCode = true;
        return;
    }

    // A copy over the model itself would lose the file it copies from.
    if (FileUtils::samePath(copyTo, from)) {
        Prompt::MsgBox(QStringLiteral("The model cannot be saved under its own name:\n") + copyTo +
                           QStringLiteral("\n\nChoose another name, or use File > Save."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        errCode = true;
        return;
    }
    if (targetRefused(*this, copyTo)) {
        errCode = true;
        return;
    }
    if (diskFull(from, copyTo)) {
        Prompt::MsgBox(kDiskFull, Prompt::vbOKOnly, QString(), this);
        errCode = true;
        return;
    }

    // Named in the session's folder while the copy is made beside its
    // target: a later start removes what a run killed meanwhile left there.
    const auto unmark = qScopeGuard([mark = fcnMarkCopyBeside(copyTo)] { subRemoveCopyMark(mark); });
    for (int attempt = 1;; ++attempt) {
        QString tmp;
        try {
            db::FileLock alone;
            if (!lockTarget(alone, copyTo)) throw QvError(QvError::Generic, inUse(copyTo));
            // Held from the read of the file it replaces to the rename.
            const auto intent = ModelFiles::holdAgainstWriters(copyTo);
            ProgressWindow progress(QObject::tr("Copying the model to %1...").arg(QFileInfo(copyTo).fileName()), this);
            tmp = ModelFiles::temporaryBeside(copyTo, QStringLiteral("saveas"));
            {
                // The copy and its check read only the model file, beside the
                // window, which keeps painting; no autosave writes the file meanwhile.
                FlagGuard<bool> noAutoSave(windowKeys().mSaveGuard, true);
                // Made as the file it replaces is, or else as a new file of
                // the user's, as any program makes one.
                const QString like = QFileInfo::exists(copyTo) ? copyTo : QString();
                // The open model is copied from the session's working copy,
                // which holds the rows its commands wrote since the last save
                // as well as that save.
                const QString bytes = mAdoCn && mAdoCn->isOpen() && !mAdoCn->isServer() && FileUtils::samePath(from, mAppFilename)
                                          ? mAdoCn->databasePath()
                                          : from;
                ProgressWindow::besideTheWindow([&] {
                    ModelFiles::copyChecked(bytes, tmp, like, like.isEmpty() ? ModelFiles::Made::New : ModelFiles::Made::LikeFile);
                });
            }
            progress.say(QObject::tr("Putting the copy in place..."));
            ModelFiles::replaceFile(tmp, copyTo);
            break;
        } catch (const QvError &e) {
            ModelFiles::removeQuietly(tmp);
            Globals::subWriteLog(QStringLiteral("subCopyModel: ") + e.message(), QFileInfo(from).fileName(), false);
            if (diskFull(from, copyTo)) {
                Prompt::MsgBox(kDiskFull, Prompt::vbOKOnly, QString(), this);
                errCode = true;
                return;
            }
            // The target is as it was; the user may try once more.
            if (attempt >= kCopyAttempts ||
                Prompt::MsgBox(e.message(), Prompt::vbRetryCancel | Prompt::vbExclamation, QString(), this) != Prompt::vbRetry) {
                errCode = true;
                return;
            }
        }
    }

    if (!(QFile::permissions(from) & QFileDevice::WriteOwner)) {
        Prompt::MsgBox(QStringLiteral("File was read only but will be saved read-write"), Prompt::vbOKOnly, QString(), this);
        QFile::setPermissions(copyTo, QFile::permissions(copyTo) | QFileDevice::WriteOwner);
        if (mAdoCn) mAdoCn->Close();
        mAdoCn.reset();
    }
}

// Save As of a server model: the model's database is copied into a model
// file, which the window then has open. The changes not yet saved go to the
// server first, so that the file holds them.
void frmMain::subCopyModelfromSQL(bool prompt, const QString &, QString &copyTo, bool &errCode) {
    errCode = false;
    if (mDbSource != 3) {
        Prompt::MsgBox(QStringLiteral("Save As is not available for a model behind a remote data service."),
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), this);
        errCode = true;
        return;
    }
    if (prompt) {
        mFileDialogFilter = QString::fromLatin1(Prompt::ProductName) + QStringLiteral(" (*.ahp)|*.ahp|All Files (*.*)|*.*|");
        if (!chooseTarget(*this, mModelName + QStringLiteral(".ahp"), 1, copyTo)) {
            errCode = true;
            return;
        }
    }
    if (copyTo.isEmpty()) {
        errCode = true;
        return;
    }
    if (targetRefused(*this, copyTo)) {
        errCode = true;
        return;
    }
    // A model open read-only here, or one whose save the server refused (its
    // rows changed by another session), is copied as the server holds it and
    // the changes go into the copy.
    bool unsavable = false, saveSaidWhy = false;
    if (mEditsNotInWorkingCopy && (mFacilitator || mPID <= 1)) {
        if (mAdoCn && !mAdoCn->readOnly()) {
            subFileSave();
            saveSaidWhy = mEditsNotInWorkingCopy;
        }
        unsavable = mEditsNotInWorkingCopy;
    }
    // The copy reads the server: one that cannot be reached is said once.
    try {
        if (mAdoCn) mAdoCn->ensureServerConnection();
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("subCopyModelfromSQL: ") + e.message(), mModelName, false);
        if (!saveSaidWhy) Prompt::MsgBox(e.message(), Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        errCode = true;
        return;
    }
    QString why;
    {
        db::FileLock alone;
        // The copy can stop at any table: it is made as a temporary beside the
        // target, and the server's model is only read.
        ProgressWindow progress(QObject::tr("Copying the model to %1...").arg(QFileInfo(copyTo).fileName()), this,
                                ProgressWindow::cancellable());
        if (!lockTarget(alone, copyTo)) {
            why = inUse(copyTo);
        } else {
            try {
                // Named in the session's folder while the copy is made beside
                // its target, as a Save As's copy is.
                const auto unmark = qScopeGuard([mark = fcnMarkCopyBeside(copyTo)] { subRemoveCopyMark(mark); });
                const auto intent = ModelFiles::holdAgainstWriters(copyTo);
                why = SQLServer::fcnCopySQLModelToAccess(copyTo, mSQLSERVER, mModelName, mDbWindowsAuthentication, mDbUserID,
                                                        mdbPassword, this);
            } catch (const QvError &e) {
                why = e.message();
            }
        }
    }
    if (!why.isEmpty()) {
        Globals::subWriteLog(QStringLiteral("subCopyModelfromSQL: ") + why, mModelName, false);
        Prompt::MsgBox(why, Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        errCode = true;
        return;
    }
    mAppFilename = QFileInfo(copyTo).absoluteFilePath();
    ModelFiles::splitPath(mAppFilename, mLocation, mModelName);
    mDbSource = 1;
    UpdateFileList(mAppFilename);
    if (mAdoCn) mAdoCn->Close();
    mAdoCn.reset();
    ProgressWindow progress(QObject::tr("Opening the copy and taking its revert copy..."), this);
    GlobalAdoConnectionSetup();
    if (unsavable) subFileSave();   // the copy takes the changes the server never got
    SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    setAppCaption();
}

// ============================================================================
// ---- Delete ----
// ============================================================================

void frmMain::mnuFileDelete_Click() {
    mFileDialogFilter = QStringLiteral("All Files (*.*)|*.*|") + QString::fromLatin1(Prompt::ProductName) +
                        QStringLiteral(" (*.ahp)|*.ahp|QV 9.5 (*.qv1)|*.qv1|");
    const QString folder = mAppFilename.isEmpty() ? QString() : QFileInfo(mAppFilename).absolutePath();
    QString path = Prompt::GetOpenFileName(QStringLiteral("Delete Model"), folder.isEmpty() ? QString() : folder + QLatin1Char('/'),
                                           FileDialogText::qtFilter(mFileDialogFilter, 2), this);
    if (path.isEmpty()) return;
    path = FileDialogText::repairDrivePath(path);

    if (!mAppFilename.isEmpty() && (path.compare(mAppFilename, Qt::CaseInsensitive) == 0 || FileUtils::samePath(path, mAppFilename))) {
        Prompt::MsgBox(QStringLiteral("File for currently open model cannot be deleted"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
        return;
    }
    if (fcnFileInUse(path)) {
        Prompt::MsgBox(QStringLiteral("The model is open in another session or program and cannot be deleted:\n") + path,
                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete file ") + path, Prompt::vbOKCancel, QStringLiteral("Delete Model"), this) != Prompt::vbOK)
        return;

    // Nobody opens the file while it goes.
    db::FileLock alone;
    QString failure;
    if (QFileInfo::exists(path) && !alone.acquire(path, db::FileLock::Kind::Exclusive, 0)) {
        failure = QStringLiteral("The model is open in another session or program and cannot be deleted:\n") + path;
    } else {
        QFile f(path);
        if (!f.remove()) failure = f.errorString() + QStringLiteral("\n") + path;
        else QFile::remove(path + QStringLiteral("-journal"));
    }
    alone.release();
    if (!failure.isEmpty()) {
        Globals::subWriteLog(QStringLiteral("mnuFileDelete_Click: ") + failure, QFileInfo(path).fileName(), false);
        Prompt::MsgBox(failure, Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
    }
}

// ============================================================================
// ---- server models and compress ----
// ============================================================================

void frmMain::mnuFileNewSQLModel() { ServerDialogs::newServerModel(*this); }

void frmMain::mnuFileConvert() { ServerDialogs::saveAsServerModel(*this); }

void frmMain::SaveAsSQLModel() {
    if ((mDbSource != 1 && mDbSource != 3) || !mAdoCn || !mAdoCn->isOpen()) return;
    // The copy reads the model as it is stored.
    subFileSave();
    if (mEditsNotInWorkingCopy) return;   // the failed save has said why
    ServerDialogs::saveAsServerModel(*this);
}

void frmMain::mnuFileCompress() {
    if (mAppFilename.isEmpty() || mDbSource != 1 || !mFacilitator || !mAdoCn || !mAdoCn->isOpen()) {
        Prompt::MsgBox(QStringLiteral("Compress is available for a model file opened by the facilitator."),
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), this);
        return;
    }
    // The model file changes only when the user saves. A model with nothing
    // unsaved holds what its file holds: its compacted form goes to the file
    // now, as a save would put it there. Open work stays in the working
    // copy, compacted there, and the file takes the compacted form with the
    // user's next save.
    OpenEntriesOver::takeOpenEntryBeforeSave(*this);
    const bool asSaved = !SavedState::hasUnsavedWork(*this);
    if (!hierarchyCommands().fcnRevertCopyFirst(QStringLiteral("Before File Compress"), QStringLiteral("The compress"))) return;
    subRemoveObsoleteRecords();

    // Rows of alternatives the model no longer has, for every participant and
    // objective. The ideal alternative's rows stay whether or not it is listed.
    ElementRows::removeRowsOfUnlistedAlternatives(*this);
    // The shown participant's rows in memory follow, so the next save does not write them back.
    WindowEdits::removeRecordsOfUnlistedAlternatives(*this);
    // The records lost what the rows removed lost: nothing in memory differs
    // from the working copy, whose writes count as unsaved work of their own.
    changes().saved();

    subCompactWorkingCopy();
    if (!asSaved || mEditsNotInWorkingCopy || !SavedState::hasUnpublishedWrites(*this)) return;
    // Only rows that carried nothing and free pages went: the file takes them
    // under the save's own checks (another program's write under way or
    // committed since the file was read refuses it), and the model stays
    // saved.
    try {
        mAdoCn->publish();
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("mnuFileCompress: the model file was not compacted: ") + e.message(), mModelName, false);
        Prompt::MsgBox(QStringLiteral("The model file was not compacted: ") + e.message().section(QStringLiteral("\nStatement: "), 0, 0) +
                           QStringLiteral("\n\nThe model file has not been changed; it is compacted with your next save."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        // What the copy holds more than the file is no change of the user's:
        // the model stays saved (the refused publish counts it a failed
        // save), and the file takes the compacted form with the next save.
        mAdoCn->markPublished();
        changes().saved();
        return;
    }
    changes().saved();
    subFileHoldsWholeModel();
    mUserMadeChanges = false;
    SavedState::note(*this);
}
