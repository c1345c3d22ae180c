// Going back to a revert point (mainwindow/file/Reverting.h). A model file
// is only ever replaced by a complete, checked successor that is renamed over
// it; no step deletes it first.
#include "mainwindow/file/Reverting.h"
#include "model/ModelContext.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "model/ModelChanges.h"
#include "model/ModelFiles.h"
#include "model/UnsavedWork.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>

#include <sys/stat.h>

namespace {
// The change of each model's file the user was last told of, so that it is
// said once however many steps of leaving the model meet it.
QHash<const ModelContext *, QString> &toldChanges() {
    static QHash<const ModelContext *, QString> told;
    return told;
}
} // namespace

void SavedState::note(ModelContext &m) { toldChanges().remove(&m); }

bool SavedState::hasUnsavedWork(const ModelContext &m) { return UnsavedWork::any(m); }

bool SavedState::hasUnpublishedWrites(const ModelContext &m) { return UnsavedWork::unpublished(m); }

int Reverting::fcnChooseRevertPoint(const QString &modelFile, int selected) {
    frmReverts &dialog = w.mFrmReverts();
    dialog.subFill(m.mcBackups, modelFile, selected);
    w.closeSplash();
    m.mRevertTo = 0;
    Prompt::ExecDialog(dialog, QStringLiteral("frmReverts"));   // its closing sets the model's mRevertTo
    if (m.mRevertTo < 0 || m.mRevertTo > m.mcBackups.Count()) m.mRevertTo = 0;
    return m.mRevertTo;
}

bool Reverting::fcnFileRevert() {
    const int position = fcnChooseRevertPoint(m.mDbSource == 1 ? m.mAppFilename : QString());
    if (position == 0) return false;
    // The dialog names a position in the list; the copy is found by its own number.
    qint16 number = m.mcBackups.Item(position).IDnum;
    subDoFileRevert(number);
    m.mRevertTo = 0;
    return true;
}

void Reverting::mnuEditRevert_Click() { fcnFileRevert(); }

void Reverting::mnuDataEditRevert_Click() {
    TreeControl *tree = w.mtv();
    if (tree && tree->NodeCount() > 0 && tree->SelectedItem().isNull()) tree->setSelectedItem(tree->Nodes(1));
    fcnFileRevert();
}

void Reverting::subRevertToLastSave() {
    if (m.mAppFilename.isEmpty() || m.mDbSource != 1) return;
    // Only the user's save writes the model file, and the session's commands
    // wrote its working copy alone: the file is the last save, or another
    // program or session has changed it since, and that change stays. So
    // leaving a model without its changes writes nothing into it; the changes
    // in memory are given up with the model being left.
    QString change;
    Guards::Quietly("subRevertToLastSave", [&] { change = m.fcnModelFileChanged(); });
    m.changes().saved();
    m.mUserMadeChanges = false;
    if (!change.isEmpty()) SavedState::sayChangedOutside(m, change, w.promptParent());
}

void SavedState::sayChangedOutside(ModelContext &m, const QString &change, QWidget *parent) {
    if (change.isEmpty() || toldChanges().value(&m) == change) return;
    toldChanges().insert(&m, change);
    Globals::subWriteLog(QStringLiteral("The model file changed outside this session and was left as it is: ") + change,
                         m.mModelName, false);
    Prompt::MsgBox(QStringLiteral("The model file has changed since this session last saved it: ") + change +
                       QStringLiteral("\n\nIt was left as it is: the changes of this session were not written into it."),
                   Prompt::vbOKOnly | Prompt::vbInformation, QString(), parent);
}

void SavedState::changeWasSaid(ModelContext &m, const QString &change) {
    if (!change.isEmpty()) toldChanges().insert(&m, change);
}

void Reverting::revertPointTaken() {
    ToolbarControl *tlbMain = w.tlbMain();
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

void Reverting::subDoFileRevert(qint16 &revertTo) {
    if (revertTo < 0 || revertTo > 9999 || m.mDbSource == 3 || m.mDbSource == 4) return;
    if (m.mAppFilename.isEmpty() || m.mBackupsubfolder.isEmpty()) return;   // no copies were taken

    const QString model = QFileInfo(m.mAppFilename).absoluteFilePath();
    QString copy;
    Guards::Quietly("subDoFileRevert", [&] { copy = ModelFiles::revertCopyPath(m.fcnQVbackupFolder(), m.mAppFilename, revertTo); });
    if (copy.isEmpty() || !QFileInfo(copy).isFile()) return;
    w.subCloseAllInfoDocsAndNotes();
    w.pCoverOn(true);

    // A revert that cannot be done leaves the open model as it was, its
    // changes included: the model is only given up once the file holds the
    // copy. What needs room or a writable folder (the checked successor
    // beside the model) is done while the model is still open.
    const auto notReverted = [&](const QString &why) {
        m.mKeepRevertCopies = true;
        Globals::subWriteLog(QStringLiteral("subDoFileRevert: ") + why);
        Prompt::MsgBox(why + QStringLiteral("\n\nThe model was not reverted: it is as it was, and your changes are still open."), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
        m.mRevertTo = 0;
        w.pCoverOn(false);
    };
    // A file that is no longer at its name (renamed, removed, its folder
    // moved) cannot be read again, and is said to be gone as it is.
    const QFileInfo fi(model);
    if (!fi.exists()) {
        notReverted(QStringLiteral("The model file is no longer there (renamed, moved or removed, or its folder was):\n") + model);
        return;
    }
    // A file or folder made read-only since the model was opened is not to
    // change, though a rename over the file could replace it.
    if (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable()) {
        notReverted((fi.isWritable() ? QStringLiteral("The folder of the model has been made read-only:\n")
                                     : QStringLiteral("The model file has been made read-only:\n")) +
                    model);
        return;
    }
    // A revert the user chose goes back to a copy of the session's work,
    // which may hold edits never saved: it is read into the working copy, and
    // the model file stays as the user last saved it until the next save.
    // Only a revert while the window closes restores the file itself.
    const bool intoWorkingCopy = !m.mClosingWindow && m.mAdoCn && m.mAdoCn->isOpen() && m.mAdoCn->hasWorkingCopy();
    QString why;
    if (intoWorkingCopy) {
        // The model is read again from its file: one that another session or
        // program holds open would not open here again.
        bool elsewhere = false;
        Guards::Quietly("subDoFileRevert", [&] { elsewhere = m.mAdoCn->fileHeldByOthers(); });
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
        if (!m.fcnSameBytes(copy, model)) m.mWorkingCopySource = copy;
    } else {
        // A file of more than one name takes the copy into itself, which
        // needs no successor: the copy is checked alone.
        const bool inPlace = ModelFiles::linkCount(model) > 1;
        const QString successor = inPlace ? QString() : ModelFiles::temporaryBeside(model, QStringLiteral("revert"));
        try {
            if (inPlace) ModelFiles::checkModel(copy, true);
            else ModelFiles::copyChecked(copy, successor, model);   // made as the model is: owner, group, rights
        } catch (const QvError &e) {
            ModelFiles::removeQuietly(successor);
            notReverted(e.message());
            return;
        }

        // Restore only over a file nobody else has open, renamed over it, so a
        // failure leaves the model file as it was; the model's own connection is
        // closed for it and opened again when the file is not replaced.
        if (m.mAdoCn && m.mAdoCn->isOpen()) m.mAdoCn->Close();
        if (!ModelFiles::restoreOver(copy, model, why, successor)) {
            try {
                m.GlobalAdoConnectionOpen();
                notReverted(why);
                return;
            } catch (const QvError &e) {
                // The file cannot be opened again: the model is read from it as it is.
                why += QStringLiteral("\n\n") + e.message();
                m.mKeepRevertCopies = true;
                Globals::subWriteLog(QStringLiteral("subDoFileRevert: ") + why);
                Prompt::MsgBox(why, Prompt::vbOKOnly, QString(), w.promptParent());
            }
        }
    }
    const bool restored = why.isEmpty();
    if (restored && !intoWorkingCopy) m.subFileHoldsWholeModel();
    const auto taken = qScopeGuard([this] { m.mWorkingCopySource.clear(); });

    const float pid = m.mPID;
    const QString appFilename = m.mAppFilename;
    w.Initialize();
    m.mPID = pid;
    m.mAppFilename = appFilename;
    ModelFiles::splitPath(m.mAppFilename, m.mLocation, m.mModelName);
    m.mDbSource = 1;
    if (!m.mClosingWindow) {
        // Loaded again for the same participant, without a login.
        FlagGuard<int> reopening(m.mRevertTo, m.mRevertTo != 0 ? m.mRevertTo : 1);
        w.subFileLoad();   // the restored model, or the unchanged one
    }
    m.mRevertTo = 0;
    if (restored) {
        // Back at the model as it was opened, nothing has changed since.
        const Backup *point = m.mcBackups.Find(QString::number(revertTo));
        m.mUserMadeChanges = !(point && point->Description == QLatin1String("ORIGINAL"));
        revertTo = 0;
    }
    w.pCoverOn(false);
}
