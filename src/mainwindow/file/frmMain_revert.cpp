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
#include "model/ModelChanges.h"
#include "model/ModelFiles.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "documents/DocumentCommands.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>

#include <sys/stat.h>

namespace {
// What tells one state of a model file from another: the file itself (its
// device and inode: every save that publishes a successor makes a new one),
// its size and the time of its last write, to the nanosecond (a save
// written in place moves it; a change of its rights alone does not). Its size and header alone do not: a
// successor published from the working copy inside the save's transaction
// carries the change counter of the file it replaces. Read by the file's
// name, with no descriptor opened (which could let go of a lock this
// process holds on the file), and outside a transaction.
QByteArray stateOf(const ModelContext &m) {
    if (m.mDbSource != 1 || m.mAppFilename.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen() || m.mAdoCn->isServer() ||
        m.mAdoCn->inTransaction())
        return QByteArray();
    const QByteArray path = QFile::encodeName(m.mAdoCn->filePath());
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return QByteArray();
    return path + ':' + QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + ':' +
           QByteArray::number(qint64(st.st_size)) + ':' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

// Each open model's state noted last, by its context. A context that
// never noted one has none, and its model always counts as changed.
QHash<const ModelContext *, QByteArray> &notedStates() {
    static QHash<const ModelContext *, QByteArray> states;
    return states;
}
} // namespace

void SavedState::note(ModelContext &m) {
    const QByteArray state = stateOf(m);
    if (state.isEmpty()) notedStates().remove(&m);
    else notedStates().insert(&m, state);
}

bool SavedState::fileIsSaved(const ModelContext &m) {
    const QByteArray noted = notedStates().value(&m);
    return !noted.isEmpty() && stateOf(m) == noted;
}

bool SavedState::hasUnsavedWork(const ModelContext &m) {
    if (m.mAppFilename.isEmpty()) return false;
    return m.mNotSaved || m.mUserMadeChanges || hasUnpublishedWrites(m);
}

bool SavedState::hasUnpublishedWrites(const ModelContext &m) {
    bool unpublished = false;
    Guards::Quietly("SavedState::hasUnpublishedWrites", [&] {
        unpublished = m.mAdoCn && m.mAdoCn->isOpen() && m.mAdoCn->hasUnpublishedWrites();
    });
    return unpublished;
}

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

QString SavedState::putBack(ModelContext &m, const QString &model) {
    const int position = m.fcnLastSavePosition();
    QString copy;
    if (position > 0)
        Guards::Quietly("SavedState::putBack", [&] {
            copy = ModelFiles::revertCopyPath(m.fcnQVbackupFolder(), model, m.mcBackups.Item(position).IDnum);
        });
    try {
        if (copy.isEmpty() || !QFileInfo(copy).isFile())
            throw QvError(QvError::Generic, QStringLiteral("There is no copy of the last saved state of ") + model + QLatin1Char('.'));
        ModelFiles::checkModel(copy, true);
        const QString successor = ModelFiles::temporaryBeside(model, QStringLiteral("revert"));
        try {
            ModelFiles::copyChecked(copy, successor, model);   // made as the model is: owner, group, rights
        } catch (const QvError &) {
            ModelFiles::removeQuietly(successor);
            throw;
        }
        QString why;
        if (!ModelFiles::restoreOver(copy, model, why, successor)) return why;
        return QString();
    } catch (const QvError &e) {
        return e.message();
    }
}

void frmMain::subRevertToLastSave() {
    if (mAppFilename.isEmpty() || mDbSource != 1) return;
    // Changes the user declined that never reached the file leave nothing to
    // put back: the file is not written at all.
    if (SavedState::fileIsSaved(*this)) {
        // The changes in memory are given up with the model being left.
        changes().saved();
        mUserMadeChanges = false;
        return;
    }
    // The newest saved state, else the model as it was opened; never an older
    // copy in place of one that cannot be used.
    const int position = fcnLastSavePosition();
    if (position == 0 || !fcnRevertCopyIsSound(mcBackups.Item(position))) {
        // Writes of the session went into its working copy, never into the file.
        const QString file = mAdoCn && mAdoCn->hasWorkingCopy() ? QStringLiteral("the model file is as it was last saved:\n")
                                                                : QStringLiteral("the model file keeps the changes written to it:\n");
        const QString text = position == 0
                                 ? QStringLiteral("There is no saved state of the model to go back to, so ") + file
                                 : QStringLiteral("The copy of the last saved state of the model is missing or damaged, so it "
                                                  "was not put back; ") + file;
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
    // No copy's save publishes (an autosave's neither): the file stays the
    // state that closing without saving keeps.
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
    mDocuments->subCloseAllInfoDocsAndNotes();
    pCoverOn(true);

    // A revert that cannot be done leaves the open model as it was, its
    // changes included: the model is only given up once the file holds the
    // copy. What needs room or a writable folder (the checked successor
    // beside the model) is done while the model is still open.
    const auto notReverted = [&](const QString &why) {
        mKeepRevertCopies = true;
        Globals::subWriteLog(QStringLiteral("subDoFileRevert: ") + why);
        // A model being left without its changes is left all the same; its
        // copies stay for a later start.
        const QString after = mClosingWithoutSaving
                                  ? QStringLiteral("\n\nThe last saved state was not put back into the model file; this "
                                                   "session's revert copies are kept.")
                                  : QStringLiteral("\n\nThe model was not reverted: it is as it was, and your changes are still open.");
        Prompt::MsgBox(why + after, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), promptParent());
        mRevertTo = 0;
        pCoverOn(false);
    };
    // A file or folder made read-only since the model was opened is not to
    // change, though a rename over the file could replace it.
    const QFileInfo fi(model);
    if (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable()) {
        notReverted((fi.isWritable() ? QStringLiteral("The folder of the model has been made read-only:\n")
                                     : QStringLiteral("The model file has been made read-only:\n")) +
                    model);
        return;
    }
    // A revert the user chose goes back to a copy of the session's work,
    // which may hold edits never saved: it is read into the working copy, and
    // the model file stays as the user last saved it until the next save.
    // Only putting the last save back as the model is left (without saving,
    // or with the window closing) restores the file itself.
    const bool intoWorkingCopy = !mClosingWithoutSaving && !mClosingWindow && mAdoCn && mAdoCn->isOpen() && mAdoCn->hasWorkingCopy();
    QString why;
    if (intoWorkingCopy) {
        // The model is read again from its file: one that another session or
        // program holds open would not open here again.
        bool elsewhere = false;
        Guards::Quietly("subDoFileRevert", [&] { elsewhere = mAdoCn->fileHeldByOthers(); });
        if (elsewhere) {
            notReverted(QStringLiteral("The model is open in another session or program and was not reverted:\n") + model);
            return;
        }
        try {
            ModelFiles::checkModel(copy, true);
        } catch (const QvError &e) {
            notReverted(e.message());
            return;
        }
        // A copy of the file's own bytes has nothing of the file's to take back.
        if (!fcnSameBytes(copy, model)) mWorkingCopySource = copy;
    } else {
        const QString successor = ModelFiles::temporaryBeside(model, QStringLiteral("revert"));
        try {
            ModelFiles::copyChecked(copy, successor, model);   // made as the model is: owner, group, rights
        } catch (const QvError &e) {
            ModelFiles::removeQuietly(successor);
            notReverted(e.message());
            return;
        }

        // Restore only over a file nobody else has open, renamed over it, so a
        // failure leaves the model file as it was; the model's own connection is
        // closed for it and opened again when the file is not replaced.
        if (mAdoCn && mAdoCn->isOpen()) mAdoCn->Close();
        if (!ModelFiles::restoreOver(copy, model, why, successor)) {
            try {
                GlobalAdoConnectionOpen();
                notReverted(why);
                return;
            } catch (const QvError &e) {
                // The file cannot be opened again: the model is read from it as it is.
                why += QStringLiteral("\n\n") + e.message();
                mKeepRevertCopies = true;
                Globals::subWriteLog(QStringLiteral("subDoFileRevert: ") + why);
                Prompt::MsgBox(why, Prompt::vbOKOnly, QString(), promptParent());
            }
        }
    }
    const bool restored = why.isEmpty();
    if (restored && !intoWorkingCopy) subFileHoldsWholeModel();
    const auto taken = qScopeGuard([this] { mWorkingCopySource.clear(); });

    const float pid = mPID;
    const QString appFilename = mAppFilename;
    Initialize();
    mPID = pid;
    mAppFilename = appFilename;
    ModelFiles::splitPath(mAppFilename, mLocation, mModelName);
    mDbSource = 1;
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
