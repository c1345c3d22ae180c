// Leaving a model: the closing question, the permanent backup beside the
// model, restoring from it and the window caption.
#include "common/Guards.h"
#include "model/ModelChanges.h"
#include "platform/EventPump.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/file/SavedState.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/prompt.h"
#include "platform/QvError.h"
#include "platform/SafeWrite.h"
#include "model/People.h"
#include "documents/DocumentCommands.h"
#include "mainwindow/hosts/OpenEntriesHostOver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Runs one step of a sequence whose steps go on when one of them fails.
template <typename F>
void tolerant(F &&f) { Guards::Quietly("closing", f); }
} // namespace

int frmMain::fcnSaveAndContinueOrRevert(bool noPrompt) {
    if (mAppFilename.isEmpty()) return 0;
    // The texts' windows save as they close, so their notes reach the model save.
    mDocuments->subCloseAllInfoDocsAndNotes();
    OpenEntriesOver::takeOpenEntryBeforeSave(*this);   // so that what is being typed counts as a change to save

    const bool assumeOK = mPromptAssumeOK;
    // Writes committed into the working copy that no save has published
    // (a participant's registration, a document written alone) are changes
    // to save as much as the edits in memory are.
    const bool unpublished = !mEditsNotInWorkingCopy && SavedState::hasUnpublishedWrites(*this);
    const bool unsaved = mEditsNotInWorkingCopy || mUserMadeChanges || unpublished;
    // The question comes before anything is written: a No leaves the model
    // file as the last save left it, and the changes the user declined reach
    // no file.
    if (mPID > 1 && !mFacilitator && (mEditsNotInWorkingCopy || unpublished)) {
        if (!assumeOK && Prompt::MsgBox(QStringLiteral("Save changes?"), Prompt::vbYesNo, QString(), promptParent()) == Prompt::vbNo &&
            Prompt::MsgBox(QStringLiteral("Are you sure you want to abandon any changes you have made?"),
                           Prompt::vbYesNo | Prompt::vbDefaultButton2, QString(), promptParent()) == Prompt::vbYes)
            return 6;   // the participant goes on without them, having said so twice
    } else if (mDbSource == 1 && unsaved && !noPrompt && !assumeOK) {
        const int answer = Prompt::MsgBox(QStringLiteral("Save changes you made to ") + mAppFilename + QStringLiteral("?"),
                                          Prompt::vbYesNoCancel | Prompt::vbExclamation, QString(), promptParent());
        if (answer == Prompt::vbCancel) return 2;
        if (answer == Prompt::vbNo) return 7;
    }
    if (mEditsNotInWorkingCopy || unpublished) {
        // The model being left is saved as any save is, though a command that
        // opens another one has begun: the save of the working copy's writes
        // alone stands aside only for the load itself.
        FlagGuard<bool> leaving(mOpeningModel, false);
        subFileSave();
    }
    // A save that failed or was refused has told the user why. The model is
    // only left without its changes when the user says so; until then nothing
    // of the file or of the session's revert copies is touched. A refused
    // save of the working copy's writes alone leaves them unpublished.
    if (mEditsNotInWorkingCopy || (unpublished && SavedState::hasUnpublishedWrites(*this))) {
        // Whatever the user answers, the session's copies outlive the model,
        // as the last of its work.
        mKeepRevertCopies = true;
        // A save refused because the file changed outside has said so.
        SavedState::changeWasSaid(*this, fcnModelFileChanged());
        Globals::subWriteLog(QStringLiteral("fcnSaveAndContinueOrRevert: the changes could not be saved: ") + mAppFilename,
                             mModelName, mSendEMail);
        // Nobody to ask: the model stays open with its changes.
        if (noPrompt || assumeOK) return 2;
        if (mUnloading) return 7;   // the window's closing asks whether to quit without saving
        const int leave = Prompt::MsgBox(
            QStringLiteral("The changes to ") + mAppFilename +
                QStringLiteral(" could not be saved.\n\nLeave the model without them?  Answer No to keep it open, "
                               "so that you can save them to another file with File > Save As."),
            Prompt::vbYesNo | Prompt::vbExclamation | Prompt::vbDefaultButton2, QString(), promptParent());
        return leave == Prompt::vbYes ? 7 : 2;
    }

    // The session's work is saved in the model file only while that file is
    // the one the session saved: one deleted, moved away or replaced since is
    // said before the model is left, and the model stays open unless the user
    // leaves it. Leaving it then writes nothing more beside the model; the
    // session's revert copies stay, as the last of its work.
    if (unsaved && mDbSource == 1 && !noPrompt && !assumeOK) {
        if (const QString change = fcnModelFileChanged(); !change.isEmpty()) {
            Globals::subWriteLog(QStringLiteral("fcnSaveAndContinueOrRevert: the model file changed: ") + change, mModelName,
                                 mSendEMail);
            const int leave = Prompt::MsgBox(
                QStringLiteral("The model file has changed since this session saved it: ") + change +
                    QStringLiteral("\n\nThe work of this session is not in that file. Leave the model without it?  Answer No to "
                                   "keep it open, so that you can save it to another file with File > Save As."),
                Prompt::vbYesNo | Prompt::vbExclamation | Prompt::vbDefaultButton2, QString(), promptParent());
            if (leave != Prompt::vbYes) return 2;
            mKeepRevertCopies = true;
            mUserMadeChanges = false;
            return 6;
        }
    }

    if (!mUserMadeChanges) {
        if (unpublished) SavedState::note(*this);   // the file as this save published it
        return 6;
    }
    SaveAndMakeRevertBackup(QStringLiteral("Before Closing File"));
    if (mDbSource != 1) {
        tolerant([&] { makePermanentBackupFile(); });
        return 6;
    }

    // The compaction closes the connection and opens the file again: a file
    // (or folder) made read-only since the model was opened, which holds
    // every change already, would come back read-only, and the question that
    // follows could leave the model closed. It stays open as it is.
    if (const QFileInfo file(mAppFilename); !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable()) {
        tolerant([&] { makePermanentBackupFile(); });
        SavedState::note(*this);
        return 6;
    }
    tolerant([&] { subRemoveObsoleteRecords(); });
    if (!mOpeningModel) {
        if (mAdoCn) mAdoCn->Close();
        mAdoCn.reset();
    }
    // Compaction needs the file to itself; while a model is being opened the
    // connection stays, and so does the file as it is.
    if (!mAdoCn || !mAdoCn->isOpen()) tolerant([&] { subCompactDatabase(mAppFilename); });
    tolerant([&] { makePermanentBackupFile(); });
    tolerant([&] { GlobalAdoConnectionSetup(); });
    SavedState::note(*this);
    return 6;
}

void frmMain::makePermanentBackupFile() {
    if (!gProcess().gSaveBackupCopies || !mUserMadeChanges || mDbSource == 3 || mDbSource == 4) return;
    const QString backup = ModelFiles::backupFileName(mAppFilename);
    pCoverOn(true, false, QStringLiteral("Saving backup: ") + QFileInfo(backup).fileName());
    EventPump::run();
    const QString copy1 = ModelFiles::revertCopyPath(fcnQVbackupFolder(), mAppFilename, 1);
    // A name this program makes up: a link, a FIFO or another user's file
    // there is not written, and the user is told whose it is.
    SafeWrite::Place place;
    QString refused;
    int err = 0;
    if (QFileInfo(copy1).isFile() && !place.find(backup, SafeWrite::Name::Derived, refused, err)) {
        Globals::subWriteLog(QStringLiteral("makePermanentBackupFile: ") + refused, QFileInfo(mAppFilename).fileName(), false);
        Prompt::MsgBox(QStringLiteral("The backup copy of the model was not saved: ") + refused, Prompt::vbOKOnly | Prompt::vbExclamation,
                       QString(), promptParent());
    } else if (QFileInfo(copy1).isFile()) {
        // The old backup stays until the new one is complete.
        const QString tmp = ModelFiles::temporaryBeside(backup, QStringLiteral("backup"));
        bool copied = false;
        try {
            ModelFiles::copyChecked(copy1, tmp, mAppFilename);   // beside the model, made as the model is
            copied = true;
            ModelFiles::replaceFile(tmp, backup, SafeWrite::Name::Derived);
        } catch (const QvError &e) {
            ModelFiles::removeQuietly(tmp);
            Globals::subWriteLog(QStringLiteral("makePermanentBackupFile: ") + e.message(), QFileInfo(mAppFilename).fileName(), false);
            // What stands at the name was refused as it was put there (a
            // file of the user's that is no backup of this program's): the
            // user is told, as for one found before.
            if (copied)
                Prompt::MsgBox(QStringLiteral("The backup copy of the model was not saved: ") + e.message().section(QLatin1Char('\n'), 1),
                               Prompt::vbOKOnly | Prompt::vbExclamation, QString(), promptParent());
        }
    }
    pCoverOn(false);
    EventPump::run();
}

void frmMain::munFileRestoreFromBackup() {
    if (mAppFilename.isEmpty() || mDbSource != 1) return;
    const QString model = mAppFilename;
    const QString backup = ModelFiles::backupFileName(model);
    const auto noBackup = [&] {
        Prompt::MsgBox(QStringLiteral("There is no backup file of this model: ") + backup, Prompt::vbOKOnly | Prompt::vbInformation,
                       QString(), promptParent());
    };
    // The close below writes the backup (the model as it was opened) when
    // the user keeps changes made since it was opened or last saved.
    QString original;
    Guards::Quietly("munFileRestoreFromBackup", [&] { original = ModelFiles::revertCopyPath(fcnQVbackupFolder(), model, 1); });
    const bool closeMakesIt = gProcess().gSaveBackupCopies && mUserMadeChanges && QFileInfo(original).isFile();
    if (!QFileInfo(backup).isFile() && !closeMakesIt) {
        noBackup();
        return;
    }
    const QLocale loc;
    const QFileInfo restoredFrom(closeMakesIt ? original : backup);
    const QString text =
        QStringLiteral("This would restore the original file (") + loc.toString(restoredFrom.lastModified(), QLocale::ShortFormat) +
        QStringLiteral(") ") +
        QStringLiteral("ignoring any changes made since the last save as well as any saves since the file was opened.") +
        QStringLiteral("\n\n") + QStringLiteral("If instead, you want to restore to the last save (") +
        loc.toString(QFileInfo(model).lastModified(), QLocale::ShortFormat) + QStringLiteral("), ") +
        QStringLiteral("answer NO and then do a ") + QStringLiteral("\n") + QStringLiteral("   File Open ") + model;
    if (Prompt::MsgBox(text, Prompt::vbYesNo, QStringLiteral("Restore from Backup?"), promptParent()) != Prompt::vbYes) return;

    changes().saved();
    mnuFileClose_Click();
    // The close may have been cancelled: a model that is still open is not replaced.
    if (mAdoCn && mAdoCn->isOpen()) return;
    mAppFilename = model;

    QString restored;   // what the user is told once the model is open again
    if (QFileInfo(backup).isFile()) {
        db::FileLock alone;
        if (!alone.acquire(model, db::FileLock::Kind::Exclusive, 0)) {
            Globals::subWriteLog(QStringLiteral("munFileRestoreFromBackup: not restored, the model is open elsewhere: ") + model,
                                 QFileInfo(model).fileName(), mSendEMail);
            Prompt::MsgBox(QStringLiteral("The model is open in another session or program and was not restored:\n") + model,
                           Prompt::vbOKOnly, QString(), promptParent());
        } else {
            // The model as it is now stays beside it under a name of its own,
            // so that the restore can be undone: the session's revert copies
            // went with the close, and the backup is used up.
            const QFileInfo fi(model);
            const auto keptName = [&](int n) {
                const QString suffix = n < 2 ? QStringLiteral(".ahp") : QStringLiteral(" (%1).ahp").arg(n);
                return fi.absoluteDir().filePath(SafeWrite::fitName(QStringLiteral("Before restore of "), fi.completeBaseName(), suffix));
            };
            QString kept = keptName(1);
            for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n) kept = keptName(n);
            bool copied = false;
            QString keptTmp, restoredTmp;
            try {
                // A backup another user put at its name is not the model's.
                struct stat st {};
                if (::lstat(QFile::encodeName(backup).constData(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()))
                    throw QvError(QvError::Generic,
                                  st.st_uid == ::geteuid()
                                      ? QStringLiteral("The backup %1 is not a file but a link or a special file, so the model was "
                                                       "not restored from it.").arg(backup)
                                      : QStringLiteral("The backup file %1 belongs to %2, not to you: it is not a backup this "
                                                       "program made, so the model was not restored from it.")
                                            .arg(backup, SafeWrite::ownerName(st.st_uid)));
                ModelFiles::checkModel(backup);
                // From the read of the model to the rename of its successor no
                // other program's write starts, and one under way keeps the
                // file: its commit would otherwise go into the file replaced.
                const db::WriteIntent intent(model);
                if (intent.otherWriter())
                    throw QvError(QvError::Generic, QStringLiteral("Another program is writing the model, so it was not restored "
                                                                   "from its backup: ") + model);
                keptTmp = ModelFiles::temporaryBeside(kept, QStringLiteral("kept"));
                ModelFiles::copyChecked(model, keptTmp);
                ModelFiles::replaceFile(keptTmp, kept, SafeWrite::Name::Derived);
                copied = true;
                // A checked copy of the backup, made as the model is, takes
                // the model's name in one step; a file of more than one name
                // takes the backup into itself, so that none of its names is
                // left with the model as it was. The backup is used up.
                if (ModelFiles::linkCount(model) > 1) {
                    ModelFiles::writeCopyInPlace(backup, model, intent);
                } else {
                    restoredTmp = ModelFiles::temporaryBeside(model, QStringLiteral("restore"));
                    ModelFiles::copyChecked(backup, restoredTmp, model);
                    ModelFiles::replaceFile(restoredTmp, model);
                }
                if (::lstat(QFile::encodeName(backup).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                    QFile::remove(backup);
                restored = QStringLiteral("The model was restored from its backup ") + QFileInfo(backup).fileName() +
                           QStringLiteral(".\n\nThe model as it was before is kept as\n") + kept +
                           QStringLiteral("\nOpen that file to go back to it.");
            } catch (const QvError &e) {
                ModelFiles::removeQuietly(keptTmp);
                ModelFiles::removeQuietly(restoredTmp);
                if (copied) QFile::remove(kept);   // the model is as it was
                Globals::subWriteLog(QStringLiteral("munFileRestoreFromBackup: not restored: ") + e.message(),
                                     QFileInfo(model).fileName(), mSendEMail);
                Prompt::MsgBox(e.message() + QStringLiteral("\n\nThe model was not restored."), Prompt::vbOKOnly, QString(), promptParent());
            }
        }
    }
    const bool none = !QFileInfo(backup).isFile() && restored.isEmpty();
    ModelFiles::splitPath(model, mLocation, mModelName);
    mDbSource = 1;
    ModelLoadingOver::subFileLoad(*this);
    if (!restored.isEmpty()) Prompt::MsgBox(restored, Prompt::vbOKOnly | Prompt::vbInformation, QString(), promptParent());
    else if (none) noBackup();   // the close kept no changes, so it wrote none
}

void frmMain::setAppCaption() {
    const QString shown = mAppFilename.size() < 40 ? mAppFilename : QStringLiteral("...") + mAppFilename.right(37);
    QString caption = QStringLiteral("Quorvane     ") + shown;
    if (mNextPersonID >= 2 && mAdoCn && mAdoCn->isOpen()) {
        QString name;
        Guards::Quietly("setAppCaption", [&] {
            name = People::nameOf(*mAdoCn, double(mPID)).value_or(QVariant()).toString();
        });
        caption += QStringLiteral("    ") + name;
    }
    setWindowTitle(caption);
}
