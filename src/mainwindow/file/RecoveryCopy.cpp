#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/file/SavedState.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "model/ops/ElementRows.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
const QString kUnsavedWork = QStringLiteral("Unsaved work ");
}

QString RecoveryCopy::description() { return kUnsavedWork + QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")); }

bool RecoveryCopy::namesUnsavedWork(const QString &description) { return description.startsWith(kUnsavedWork); }

bool RecoveryCopy::leave(ModelContext &w, QString &why) {
    why.clear();
    // What is still open on the screen is unsaved work as much as the edits
    // are: taken first, as the close takes it by default.
    if (!w.mAppFilename.isEmpty()) Guards::Quietly("RecoveryCopy::leave: open entries", [&] { w.windowHooks().takeOpenEntryBeforeSave(); });
    if (!SavedState::hasUnsavedWork(w)) return true;
    if (w.mDbSource != 1 || !w.mAdoCn || !w.mAdoCn->isOpen() || w.mAdoCn->isServer()) {
        why = QStringLiteral("Only a model file's changes can be kept in a copy: ") + w.mAppFilename;
        return false;
    }
    const QString model = w.mAdoCn->filePath();
    QString tmp, copy;
    try {
        const QString folder = w.fcnQVbackupFolder();
        int n = 1;
        for (int i = 1; i <= w.mcBackups.Count(); ++i) n = std::max(n, w.mcBackups.Item(i).IDnum + 1);
        while (n < 10000 && QFileInfo::exists(ModelFiles::revertCopyPath(folder, w.mAppFilename, n))) ++n;
        if (n >= 10000) throw QvError(QvError::Generic, QStringLiteral("The backup folder holds no more copies: ") + folder);
        copy = ModelFiles::revertCopyPath(folder, w.mAppFilename, n);
        // What a save now would publish: the working copy, with the rows the
        // commands wrote only there, and the open edits saved into it. A
        // byte copy of its own, never a second name of a revert copy: the
        // save writes into it. Hidden from the recovery until it is whole.
        // No transaction is open (the end waits for writes to finish), so
        // the working copy's file is whole.
        tmp = ModelFiles::temporaryBeside(copy, QStringLiteral("unsaved"));
        ModelFiles::copyChecked(w.mAdoCn->hasWorkingCopy() ? w.mAdoCn->databasePath() : model, tmp);

        // The open edits are saved into it as a save now would write them;
        // without any, the working copy is what a save would publish as it
        // is. Either way the rows the save then drops (judgments erased, data
        // emptied) go, as the save's own removal leaves the file.
        {
            auto into = std::make_shared<db::Connection>(db::Connection::fileConnectionString(tmp));
            into->setHoldsLock(false);
            into->Open();
            const std::shared_ptr<db::Connection> own = w.mAdoCn;
            // The model file keeps whatever it holds: a mark that says it holds
            // only part of a command stays for the next start.
            const QString mark = w.mCommandMark;
            w.mCommandMark.clear();
            w.mAdoCn = into;
            // Definitions an operation removed from the working copy itself
            // leave rows that the next save removes: so does this one.
            if (ElementRows::definitionsRemovedSinceSave(*own)) ElementRows::definitionsRemoved(*into);
            const auto restore = [&] {
                w.mAdoCn = own;
                w.mCommandMark = mark;
                ElementRows::forgetDefinitionsRemoved(*into);
            };
            bool saved = true;
            try {
                if (w.mNotSaved) w.subFileSave();
                saved = !w.mNotSaved;
                if (saved) w.subRemoveObsoleteRecords();
            } catch (...) {
                restore();
                throw;
            }
            restore();
            into->Close();
            if (!saved) throw QvError(QvError::Generic, QStringLiteral("The changes could not be written into a copy of ") + model);
        }
        ModelFiles::describeRevertCopy(copy, description());
        ModelFiles::renameInPlace(tmp, copy, SafeWrite::Name::Derived);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(tmp);
        why = e.message();
        w.mKeepRevertCopies = true;   // what the folder holds may be all there is
        Globals::subWriteLog(QStringLiteral("RecoveryCopy::leave: ") + why, w.mModelName, false);
        return false;
    }
    // The copies stay for the next start, which offers them.
    w.mKeepRevertCopies = true;
    w.changes().saved();
    w.mUserMadeChanges = false;
    Globals::subWriteLog(QStringLiteral("RecoveryCopy::leave: the unsaved changes are kept in ") + copy, w.mModelName, false);
    return true;
}
