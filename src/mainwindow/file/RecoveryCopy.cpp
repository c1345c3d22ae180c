#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/file/SavedState.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "model/SQLServer.h"
#include "model/ops/ElementRows.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kUnsavedWork = QStringLiteral("Unsaved work ");
const QString kLastWrite = QStringLiteral("Unsaved work as of the last write, ");
const QString kBeforeStopped = QStringLiteral("Unsaved work before the write that was stopped, ");

// The model the named file holds passes the database's full check and is a model.
bool wholeModel(const QString &path) {
    try {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.setHoldsLock(false);
        cn.Open();
        const bool whole = cn.Scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
                           cn.TableExists(QStringLiteral("Properties"));
        cn.Close();
        return whole;
    } catch (const QvError &) {
        return false;
    }
}
} // namespace

QString RecoveryCopy::description() { return kUnsavedWork + QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")); }

bool RecoveryCopy::namesUnsavedWork(const QString &description) { return description.startsWith(kUnsavedWork); }

bool RecoveryCopy::namesLastWrite(const QString &description) {
    return description.startsWith(kLastWrite) || description.startsWith(kBeforeStopped);
}

QString RecoveryCopy::whatItHolds(const QString &description) {
    if (description.startsWith(kBeforeStopped))
        return QStringLiteral("\"") + description +
               QStringLiteral("\" holds the model as it was before the command or write that was running then: it was stopped "
                              "and what it had written was taken back. The commands completed since the last save are in it; "
                              "an entry still being typed then is not.");
    return QStringLiteral("\"") + description +
           QStringLiteral("\" holds the model as the session's last completed write left it, the commands run since the last "
                          "save included; an entry still being typed then is not in it.");
}

QString RecoveryCopy::keepLeftWorkingCopy(const QString &folder, const QString &base, const QStringList &copies) {
    const QString working = ModelContext::fcnWorkingCopyMarkIn(folder);
    if (working.isEmpty() || base.isEmpty()) return QString();
    const QString workFolder = QFileInfo(working).absolutePath();
    // The folder of working copies is a private one of this user's, and
    // nobody holds it: the run that wrote there has ended. Held while the
    // copy is read, so that no other start removes it meanwhile.
    const QByteArray dirName = QFile::encodeName(workFolder);
    const int dfd = ::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) {
        ModelContext::subRemoveWorkingCopyMark(folder);   // gone: nothing to offer
        return QString();
    }
    const auto closing = qScopeGuard([dfd] { ::close(dfd); });
    struct stat dst {}, fst {};
    if (::fstat(dfd, &dst) != 0 || dst.st_uid != ::getuid() || (dst.st_mode & 077) != 0) return QString();
    if (::flock(dfd, LOCK_EX | LOCK_NB) != 0) return QString();   // its run still goes on
    const QByteArray fileName = QFile::encodeName(QFileInfo(working).fileName());
    if (::fstatat(dfd, fileName.constData(), &fst, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(fst.st_mode) || fst.st_uid != ::getuid()) {
        ModelContext::subRemoveWorkingCopyMark(folder);
        return QString();
    }
    int n = 0;
    for (const QString &c : copies) n = std::max(n, QStringView(c).right(4).toInt());
    if (n + 1 >= 10000) return QString();
    const QString copy = ModelFiles::revertCopyPath(folder, base + QStringLiteral(".ahp"), n + 1);
    QString tmp;
    try {
        // What the killed run's last completed write left: taken whole, or not at all.
        tmp = ModelFiles::temporaryBeside(copy, QStringLiteral("unsaved"));
        // A write the kill stopped is taken back first, from the journal
        // beside the copy: the file alone may hold some of its pages.
        bool tookBack = false;
        if (!db::takeBackUnfinishedWrite(working, &tookBack))
            throw QvError(QvError::Generic, QStringLiteral("the write that was stopped cannot be taken back in the working copy: ") + working);
        // A command stopped part-way through its writes left what the copy
        // held before it: that is the newest whole state, not the copy.
        bool inModelFile = false;
        const QString before = db::stateBeforeStoppedCommand(working, &inModelFile);
        if (inModelFile) {
            Globals::subWriteLog(QStringLiteral("keepLeftWorkingCopy: a command was stopped part-way, and the model file holds the "
                                                "model as it was before it: nothing is offered"),
                                 base + QStringLiteral(".ahp"), false);
            ModelContext::subRemoveWorkingCopyMark(folder);
            return QString();
        }
        struct stat bst {};
        if (!before.isEmpty() && ::lstat(QFile::encodeName(before).constData(), &bst) == 0) fst = bst;
        const QString source = before.isEmpty() ? working : before;
        ModelFiles::copyChecked(source, tmp);
        if (!wholeModel(tmp)) throw QvError(QvError::Generic, QStringLiteral("the working copy is not a whole model: ") + source);
        // Listed with the time of that write.
        const struct timespec times[2] = {fst.st_mtim, fst.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(tmp).constData(), times, 0);
        ModelFiles::describeRevertCopy(copy, (tookBack || !before.isEmpty() ? kBeforeStopped : kLastWrite) +
                                                 QDateTime::fromSecsSinceEpoch(fst.st_mtim.tv_sec).toString(QStringLiteral("HH:mm:ss")));
        ModelFiles::renameInPlace(tmp, copy, SafeWrite::Name::Derived);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(tmp);
        if (!e.message().isEmpty())
            Globals::subWriteLog(QStringLiteral("keepLeftWorkingCopy: not offered: ") + e.message(), base + QStringLiteral(".ahp"), false);
        ModelContext::subRemoveWorkingCopyMark(folder);
        return QString();
    }
    ModelContext::subRemoveWorkingCopyMark(folder);
    Globals::subWriteLog(QStringLiteral("keepLeftWorkingCopy: the working copy a stopped run left is kept in ") + copy,
                         base + QStringLiteral(".ahp"), false);
    return copy;
}

bool RecoveryCopy::leave(ModelContext &w, QString &why) {
    why.clear();
    // What is still open on the screen is unsaved work as much as the edits
    // are: taken first, as the close takes it by default.
    if (!w.mAppFilename.isEmpty()) Guards::Quietly("RecoveryCopy::leave: open entries", [&] { w.windowHooks().takeOpenEntryBeforeSave(); });
    if (!SavedState::hasUnsavedWork(w)) return true;
    // A server model's work is kept in a model file of its own, the server
    // model as its last save left it with the open edits saved into it; the
    // next start offers it as a new model file beside the server's.
    const bool server = w.mDbSource == 3 && w.mAdoCn && w.mAdoCn->isOpen() && w.mAdoCn->isServer();
    if (!server && (w.mDbSource != 1 || !w.mAdoCn || !w.mAdoCn->isOpen() || w.mAdoCn->isServer())) {
        why = QStringLiteral("Only a model file's or a server model's changes can be kept in a copy: ") + w.mAppFilename;
        Globals::subWriteLog(QStringLiteral("RecoveryCopy::leave: ") + why, w.mModelName, false);
        return false;
    }
    const QString model = server ? QStringLiteral("the model %1 on the server %2").arg(w.mModelName, w.mSQLSERVER) : w.mAdoCn->filePath();
    // The copies of a server model are named apart from any model file of its name.
    const QString named = server ? QString(w.mModelName).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(" (server model).ahp")
                                 : w.mAppFilename;
    QString tmp, copy;
    try {
        const QString folder = w.fcnQVbackupFolder();
        int n = 1;
        for (int i = 1; i <= w.mcBackups.Count(); ++i) n = std::max(n, w.mcBackups.Item(i).IDnum + 1);
        while (n < 10000 && QFileInfo::exists(ModelFiles::revertCopyPath(folder, named, n))) ++n;
        if (n >= 10000) throw QvError(QvError::Generic, QStringLiteral("The backup folder holds no more copies: ") + folder);
        copy = ModelFiles::revertCopyPath(folder, named, n);
        // What a save now would publish: the working copy, with the rows the
        // commands wrote only there, and the open edits saved into it. A
        // byte copy of its own, never a second name of a revert copy: the
        // save writes into it. Hidden from the recovery until it is whole.
        // No transaction is open (the end waits for writes to finish), so
        // the working copy's file is whole.
        tmp = ModelFiles::temporaryBeside(copy, QStringLiteral("unsaved"));
        if (server) {
            const QString failed = SQLServer::fcnCopySQLModelToAccess(tmp, w.mSQLSERVER, w.mModelName, w.mDbWindowsAuthentication,
                                                                     w.mDbUserID, w.mdbPassword);
            if (!failed.isEmpty()) throw QvError(QvError::Generic, failed);
        } else {
            ModelFiles::copyChecked(w.mAdoCn->hasWorkingCopy() ? w.mAdoCn->databasePath() : model, tmp);
        }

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
            const int source = std::exchange(w.mDbSource, 1);
            // Definitions an operation removed from the working copy itself
            // leave rows that the next save removes: so does this one.
            if (ElementRows::definitionsRemovedSinceSave(*own)) ElementRows::definitionsRemoved(*into);
            const auto restore = [&] {
                w.mAdoCn = own;
                w.mDbSource = source;
                w.mCommandMark = mark;
                ElementRows::forgetDefinitionsRemoved(*into);
            };
            bool saved = true;
            try {
                if (w.mEditsNotInWorkingCopy) w.subFileSave();
                saved = !w.mEditsNotInWorkingCopy;
                if (saved) w.subRemoveObsoleteRecords();
            } catch (...) {
                restore();
                throw;
            }
            restore();
            into->Close();
            if (!saved) throw QvError(QvError::Generic, QStringLiteral("The changes could not be written into a copy of ") + model);
        }
        ModelFiles::describeRevertCopy(copy, server ? kUnsavedWork + QStringLiteral("of the server model %1, ").arg(w.mModelName) +
                                                          QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"))
                                                    : description());
        ModelFiles::renameInPlace(tmp, copy, SafeWrite::Name::Derived);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(tmp);
        if (server && !tmp.isEmpty()) QFile::remove(tmp);   // the server's copy made it by its name, in the session's own folder
        why = e.message();
        w.mKeepRevertCopies = true;   // what the folder holds may be all there is
        Globals::subWriteLog(QStringLiteral("RecoveryCopy::leave: ") + why, w.mModelName, false);
        return false;
    }
    // The copies stay for the next start, which offers them; this copy
    // holds more than the working copy, whose mark goes.
    w.mKeepRevertCopies = true;
    Guards::Quietly("RecoveryCopy::leave: working copy mark", [&] { ModelContext::subRemoveWorkingCopyMark(w.fcnQVbackupFolder()); });
    w.changes().saved();
    w.mUserMadeChanges = false;
    Globals::subWriteLog(QStringLiteral("RecoveryCopy::leave: the unsaved changes are kept in ") + copy, w.mModelName, false);
    return true;
}
