// The last step of a save of a model file: the database as the save's
// transaction leaves it in the working copy is put in the model file's place,
// before that transaction commits. A successor is written beside the model
// file, synced, checked and renamed over the file, so the file is the last save or this one, never a
// part of either, whatever stops the program. Where no successor can take
// the file's place with its owner and group (a model of another user in a
// shared folder), the copy's pages are written into the file itself through
// the database's journal and under its locks.
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

#include "common/Globals.h"
#include "model/ModelFiles.h"
#include "model/ModelQuestions.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error number a full disk gets, as the database's "disk is full".
constexpr int kDiskFull = QvError::Generic + 13;

// True unless the journal holds no write to play back: empty, or with the
// header zeroed, which the database writes as its write finishes (its
// journal mode PERSIST keeps the file) and never plays. One that cannot be
// read counts as holding a write.
bool journalHoldsAWrite(const QString &journal) {
    const int fd = ::open(QFile::encodeName(journal).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    unsigned char first = 0;
    const ssize_t got = ::read(fd, &first, 1);
    ::close(fd);
    return got < 0 || (got == 1 && first != 0);
}

} // namespace

QString ModelContext::fcnModelFileChanged() const {
    if (mDbSource != 1 || !mAdoCn || !mAdoCn->hasWorkingCopy()) return QString();
    return db::identityChange(mAdoCn->modelIdentity(), ModelFiles::fileBehind(mAdoCn->filePath()));
}

void ModelContext::publishModelFile() {
    db::Connection &cn = *mAdoCn;
    const QString model = cn.filePath();
    const QString behind = ModelFiles::fileBehind(model);
    try {
        // Held from the check of the file to its replacement (or the write
        // in place): no other program's write starts in between, and one
        // under way is neither replaced nor written over.
        const db::WriteIntent intent(behind);
        if (intent.otherWriter())
            throw QvError(QvError::Generic, QStringLiteral("another program is writing the model file, so it was not replaced; "
                                                           "save again once that program has finished: ") + model);
        if (const QString change = fcnModelFileChanged(); !change.isEmpty())
            throw QvError(QvError::Generic, QStringLiteral("The model file has changed since this session read it: ") + change);

        const QString tmp = ModelFiles::temporaryBeside(model, QStringLiteral("save"));
        db::FileIdentity placed;
        // A folder that takes no new file still lets the file itself be
        // written, and so does a file of more than one name, whose other
        // names a successor would leave with the old content.
        bool inPlace = ::access(QFile::encodeName(QFileInfo(behind).absolutePath()).constData(), W_OK | X_OK) != 0 ||
                       ModelFiles::linkCount(behind) > 1;
        ModelFiles::BesideFile successor;
        if (!inPlace) try {
            // Made with the file's owner, group, rights, ACL and attributes
            // before a byte is written: those of the file the session read
            // and saved (its identity), never of another put at its name.
            const db::FileIdentity own = cn.modelIdentity();
            successor.create(tmp, behind, ModelFiles::Made::LikeFile, &own);
            // The session's database as the save leaves it goes in through
            // its descriptor alone.
            if (!successor.keptAll()) {
                Globals::subWriteLog(QStringLiteral("publishModelFile: a successor would not keep %1 of the file, so it is written in "
                                                    "place: %2").arg(successor.whyNotKept(), behind),
                                     QFileInfo(mModelName).fileName(), false);
                inPlace = true;
                successor.discard();
            } else {
                try {
                    cn.writeDatabaseInto(successor.fd(), tmp);
                } catch (const QvError &e) {
                    if (e.number() != kDiskFull) throw;
                    throw QvError(kDiskFull, QStringLiteral("The disk of the model file is full: the saved model could not be "
                                                            "written beside it in %1").arg(QFileInfo(behind).absolutePath()));
                }
                successor.sync();
                const qint64 pages = cn.Scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
                const qint64 pageSize = cn.Scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
                if (successor.size() != pages * pageSize)
                    throw QvError(QvError::Generic, QStringLiteral("The saved model did not reach the disk whole: ") + tmp);
                successor.checkName();
                successor.handOn();
            }
        } catch (const QvError &) {
            successor.discard();   // another's file at its name stays
            throw;
        }

        if (inPlace) {
            Globals::subWriteLog(QStringLiteral("publishModelFile: no successor can take the place of the file, so it is written in "
                                                "place: ") + behind,
                                 QFileInfo(mModelName).fileName(), false);
            if (intent.readerLockOnWriteBytes())
                throw QvError(QvError::Generic,
                              QStringLiteral("a program that reads the model file holds a lock on it that keeps every write to the "
                                             "file itself out, and no file can take its place here with its owner. Save the model "
                                             "under another name with File > Save As: ") + model);
            try {
                cn.writeDatabaseInto(behind, false);
            } catch (const QvError &e) {
                // Every reader's lock is told as such: the database's
                // readers take theirs on the shared range, which the write
                // waits for and then gives up on as a lock of "another program".
                if (e.number() == QvError::Generic + 5 && intent.readerLockOnSharedBytes())
                    throw QvError(QvError::Generic,
                                  QStringLiteral("a program that reads the model file holds a lock on it that keeps every write to "
                                                 "the file itself out while it reads, and no file can take its place here with its "
                                                 "owner. Save the model under another name with File > Save As, or save again once "
                                                 "that program has finished reading: ") + model);
                // A write the database took back through its journal (a disk
                // that filled partway) leaves the file's pages, its header
                // with the change counter and its size as the last save, and
                // no journal: only its time has moved. The session still
                // knows it as its own, so the next save is not refused as if
                // another program had written it. A journal left behind means
                // the file is not whole yet, and it stays a change.
                const db::FileIdentity was = cn.modelIdentity();
                const db::FileIdentity now = db::fileIdentity(behind);
                struct stat journal {};
                if (was.known && now.known && now.device == was.device && now.inode == was.inode && now.size == was.size &&
                    now.header == was.header &&
                    ::lstat(QFile::encodeName(behind + QStringLiteral("-journal")).constData(), &journal) != 0)
                    cn.setModelIdentity(now);
                throw;
            }
        } else {
            // A journal beside the model belongs to the old file, and would be
            // played into the new one by its name: one the database would
            // play goes aside first (no write of the old file can start
            // meanwhile), and is removed once the successor has the name.
            QString aside;
            const QString journal = behind + QStringLiteral("-journal");
            if (db::playableJournal(journal)) {
                const db::FileIdentity was = db::fileIdentity(journal);
                aside = ModelFiles::temporaryBeside(model, QStringLiteral("journal"));
                if (::rename(QFile::encodeName(journal).constData(), QFile::encodeName(aside).constData()) != 0) {
                    const int err = errno;
                    aside.clear();
                    // A finished write's journal (another user's, in a
                    // folder that keeps it his) is never played into the
                    // successor: it stays, and the save goes on.
                    if (journalHoldsAWrite(journal)) {
                        ModelFiles::removeQuietly(tmp);
                        throw QvError(QvError::Generic, QStringLiteral("The journal of an unfinished write beside the model cannot be "
                                                                       "moved away: ") + journal);
                    }
                    Globals::subWriteLog(QStringLiteral("publishModelFile: the journal of a finished write stays beside the model (") +
                                             QString::fromLocal8Bit(std::strerror(err)) + QStringLiteral("): ") + journal,
                                         QFileInfo(mModelName).fileName(), false);
                }
                // Another file swapped in at the name meanwhile is not ours to remove: it goes back.
                const db::FileIdentity moved = aside.isEmpty() ? db::FileIdentity() : db::fileIdentity(aside);
                if (!aside.isEmpty() && (!moved.known || moved.device != was.device || moved.inode != was.inode)) {
                    ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(journal).constData());
                    aside.clear();
                }
            }
            // The successor is complete and checked beside the file: the
            // status line says it goes in now (the one step left).
            windowHooks().modelStatus(QStringLiteral("Putting the saved model in place..."));
            try {
                ModelFiles::replaceFile(tmp, model, SafeWrite::Name::Picked, &placed);
            } catch (...) {
                ModelFiles::removeQuietly(tmp);
                if (!aside.isEmpty()) ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(behind + QStringLiteral("-journal")).constData());
                throw;
            }
            // In place: the status line no longer speaks of it.
            windowHooks().modelStatus(QString());
            if (!aside.isEmpty()) QFile::remove(aside);
            cn.clearPlayedJournal();
            cn.relock();
        }
        // The file put in place through its descriptor is the session's, never
        // whatever is at the name now.
        cn.setModelIdentity(inPlace ? db::fileIdentity(behind) : placed);
        cn.markPublished();
    } catch (const QvError &) {
        // The edits stay open: the model file is as it was.
        changes().saveFailed();
        throw;
    }
}

void ModelContext::subPutBackRolledBackWrite() {
    try {
        publishModelFile();
        Globals::subWriteLog(QStringLiteral("subPutBackRolledBackWrite: the unfinished write was rolled back in the model file: ") +
                                 mAdoCn->filePath(),
                             QFileInfo(mModelName).fileName(), false);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("subPutBackRolledBackWrite: ") + e.message(), QFileInfo(mModelName).fileName(), false);
        questions().say(QStringLiteral("The unfinished write was rolled back in this session, but the model file could not be put "
                                       "back as it was before it: ") +
                            e.message().section(QStringLiteral("\nStatement: "), 0, 0) +
                            QStringLiteral("\n\nThe model file and the journal beside it have not been changed: save the model to "
                                           "put the file back."),
                        ModelQuestions::Tone::Warning);
    }
}
