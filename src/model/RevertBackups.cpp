// Revert copies: the session's backup folder, taking a revert point and
// removing the folder.
//
// A revert point is only recorded for a copy that is complete and checked,
// so every point in mcBackups can be restored. Points are found by their own
// number (IDnum): once points have been replaced at the limit, or numbering
// has wrapped past 9999, positions in the list and copy numbers differ.
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/db/StateBefore.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStorageInfo>

#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kOriginal = QStringLiteral("ORIGINAL");
const QString kAfterSave = QStringLiteral("After Save");
// The mark of a command under way, in the session's folder: the file name of
// the copy taken before it.
const QString kCommandMark = QStringLiteral(".command");
// The mark that names the session's working copy (a symbolic link whose text
// is its path), in the session's folder.
const QString kWorkingMark = QStringLiteral(".working");
// The mark of a Save As under way, in the session's folder: the absolute
// path of its target, beside which it makes its copy.
const QString kCopyMark = QStringLiteral(".saveas");
// The temporaries of the steps that put a new file at a target under that
// mark: a Save As, a new model file, a server model's copy into a file, a
// conversion.
const QStringList kMarkedTags{QStringLiteral("saveas"), QStringLiteral("creating"), QStringLiteral("copy"), QStringLiteral("converted")};
constexpr int kSqliteFull = QvError::Generic + 13;   // the disk (or the database) is full
constexpr int kDiskFullRetries = 3;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The time of day in the user's format, seconds included, without a time zone.
QString fcnTimeOfDay() {
    // The pattern is made once: every revert point asks for the time, and
    // making the pattern costs more than the copy's own bookkeeping.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    const QLocale loc;
    QString fmt = loc.timeFormat(QLocale::LongFormat);
    fmt.remove(zone);
    return loc.toString(QTime::currentTime(), fmt.trimmed());
}

// The newest "After Save" point, 0 when there is none.
int fcnNewestAfterSave(const cBackups &points) {
    for (int i = points.Count(); i >= 1; --i)
        if (points.Item(i).Description == kAfterSave) return i;
    return 0;
}

// The number of the next revert point: the last point's number + 1, modulo
// 10000, past every number still in the list (after wrapping, number 1 may
// still be the model as it was opened).
qint16 fcnNextRevertNumber(const cBackups &points) {
    if (points.Count() == 0) return 1;
    int n = points.Item(points.Count()).IDnum;
    for (int tries = 0; tries < 10000; ++tries) {
        n = (n + 1) % 10000;
        if (!points.Exists(QString::number(n))) break;
    }
    return qint16(n);
}

// The lock of a session's folder. A window that ends without removing its
// folder (or letting go of it) leaves its copies behind; the program keeps
// them locked while it runs, so only a later start offers them.
std::shared_ptr<db::FileLock> fcnNewFolderLock() {
    static std::vector<std::unique_ptr<db::FileLock>> kept;
    return std::shared_ptr<db::FileLock>(new db::FileLock, [](db::FileLock *lock) {
        if (lock->held()) kept.emplace_back(lock);
        else delete lock;
    });
}

// What tells one state of a file apart from another without reading it: the
// file itself (device and inode: a restore or a replacement makes a new one),
// its size and the times of its last write and last change of its inode, and
// the database header, whose change counter every write transaction moves on.
struct FileState {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    qint64 written = 0, changed = 0;   // ns
    QByteArray header;
    bool operator==(const FileState &) const = default;
};

QByteArray headerOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
}

// The file's state; its header read from `header` (the file itself, or a
// byte copy of it taken just now). A model file is only ever opened outside
// the database's locks: closing any handle on it lets go of every lock the
// process holds on it.
FileState fileState(const QString &path, bool withInodeChange, const QString &header) {
    FileState s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.written = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // A second name of the file changes its inode, not its bytes.
    if (withInodeChange) s.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (!header.isEmpty()) s.header = headerOf(header);
    return s;
}

// The folder beside the copies that holds the kept copy: revert lists and
// start-up recovery look at files of the session folder, never into it.
QString keptFolder(const QString &backupFolder) { return QDir(backupFolder).filePath(QStringLiteral(".kept")); }

// The mark is a symbolic link whose text is the copy's name: made beside and
// renamed over the last mark, so a kill leaves the one mark or the other,
// and taken with every copy before a command, so it costs two calls to the
// system. It is only ever read, never followed. The folder is the session's
// own, held under its lock, so the name beside is fixed. Not synced: it only
// has to outlive a stopped run, as the copy it names does.
bool writeMark(const QString &mark, const QByteArray &name) {
    const QByteArray to = QFile::encodeName(mark), tmp = to + ".tmp";
    if (::symlink(name.constData(), tmp.constData()) != 0) {
        if (errno != EEXIST || ::unlink(tmp.constData()) != 0 || ::symlink(name.constData(), tmp.constData()) != 0) return false;
    }
    if (::rename(tmp.constData(), to.constData()) == 0) return true;
    ::unlink(tmp.constData());
    return false;
}

bool writeCommandMark(const QString &mark, const QString &copy) { return writeMark(mark, QFile::encodeName(QFileInfo(copy).fileName())); }

// The text of a mark of this user's in folder; empty when there is none.
QString markText(const QString &folder, const QString &name) {
    const QByteArray mark = QFile::encodeName(QDir(folder).filePath(name));
    struct stat st {};
    if (::lstat(mark.constData(), &st) != 0 || !S_ISLNK(st.st_mode) || st.st_uid != ::getuid()) return QString();
    char text[4096];
    const ssize_t n = ::readlink(mark.constData(), text, sizeof text);
    if (n <= 0 || n >= ssize_t(sizeof text)) return QString();
    return QFile::decodeName(QByteArray(text, int(n)));
}

// The file's bytes as a read-only database of connection db under schema;
// false when they cannot be read.
bool loadInto(sqlite3 *db, const char *schema, const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 512) return false;
    auto *bytes = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(st.st_size)));
    if (!bytes) return false;
    for (off_t at = 0; at < st.st_size;) {
        const ssize_t n = ::pread(fd, bytes + at, size_t(st.st_size - at), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sqlite3_free(bytes);
            return false;
        }
        at += n;
    }
    return sqlite3_deserialize(db, schema, bytes, st.st_size, st.st_size,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
}
} // namespace

// The model file's bytes as the last copy took them, under a second name of
// that copy. The copies are only ever read (a revert copies one over the
// model, never the other way), so the kept file stays the model as it was.
struct ModelContext::KeptCopy {
    QString model;            // the model file, absolute
    QString path;             // the kept file; empty while none is kept
    FileState modelState;     // of the model file when it was copied
    FileState keptState;      // of the kept file, its inode changes aside
    // The copy being taken: where its bytes went and the model's state then.
    QString taken;
    FileState takenState;
};

namespace {

ModelContext::KeptCopy &keptOf(ModelContext &m) {
    if (!m.mKeptCopy) m.mKeptCopy = std::make_shared<ModelContext::KeptCopy>();
    return *m.mKeptCopy;
}

// A second name for the kept copy at target, when the model (its working
// copy, else its file) is in the state the kept copy was taken in and the
// kept copy is as it was made.
bool linkKeptCopy(ModelContext &m, const QString &source, const QString &folder, const QString &target) {
    if (!m.mKeptCopy || m.mKeptCopy->path.isEmpty()) return false;
    const ModelContext::KeptCopy &kept = *m.mKeptCopy;
    if (kept.model != QFileInfo(source).absoluteFilePath() || QFileInfo(kept.path).absolutePath() != keptFolder(folder))
        return false;
    // Inside a transaction the file is not what the connection sees; outside
    // one it holds everything the connection sees, and the connection holds
    // no lock on it. The file is looked at before its header is read: a write
    // in between shows in the header's change counter, and a write after it
    // leaves the copy the model as it was just before.
    if (m.mAdoCn->inTransaction()) return false;
    const FileState model = fileState(kept.model, true, kept.model);
    if (model.header.size() != 100 || !(model == kept.modelState) ||
        !(fileState(kept.path, false, kept.path) == kept.keptState))
        return false;
    return ::link(QFile::encodeName(kept.path).constData(), QFile::encodeName(target).constData()) == 0;
}

// Keeps a second name of the copy just made (its bytes were taken to
// `taken`, now named `copy`) when it holds the bytes the model had then;
// otherwise nothing is kept and the next copy is taken from the file again.
void keepCopy(ModelContext &m, const QString &copy, const QString &taken, const QString &folder) {
    ModelContext::KeptCopy &k = keptOf(m);
    const QString takenTo = std::exchange(k.taken, QString());
    if (!k.path.isEmpty()) QFile::remove(k.path);   // the previous one, whose copy has its own name
    k.path.clear();
    if (copy.isEmpty() || takenTo.isEmpty() || takenTo != taken) return;
    const FileState state = fileState(copy, false, copy);
    if (state.header.size() != 100 || state.header != k.takenState.header || state.size != k.takenState.size) return;
    Guards::Quietly("keepCopy", [&] {
        const QString into = keptFolder(folder);
        if (!QFileInfo(into).isDir() && !QDir().mkpath(into)) return;
        QFile::setPermissions(into, kOwnerOnly);
        const QString path = QDir(into).filePath(QFileInfo(k.model).fileName());
        const QString tmp = ModelFiles::temporaryBeside(path, QStringLiteral("kept"));
        if (::link(QFile::encodeName(copy).constData(), QFile::encodeName(tmp).constData()) != 0) return;
        try {
            ModelFiles::renameInPlace(tmp, path, SafeWrite::Name::Derived);
        } catch (const QvError &) {
            QFile::remove(tmp);
            return;
        }
        k.modelState = k.takenState;
        k.keptState = fileState(path, false, path);
        k.path = path;
    });
}

} // namespace

QString ModelContext::fcnQVbackupRoot() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Quorvane/QVBAK11");
}

QString ModelContext::fcnQVbackupFolder() {
    const QString root = fcnQVbackupRoot();
    if (!mBackupsubfolder.isEmpty()) {
        const QString path = QDir(root).filePath(mBackupsubfolder);
        if (QFileInfo(path).isDir()) return path;
        // Removed from outside while the session still holds it: made again.
        if (mBackupFolderLock && mBackupFolderLock->held() && QDir().mkpath(path)) {
            QFile::setPermissions(path, kOwnerOnly);
            mCommandMark.clear();
            return path;
        }
        if (mBackupFolderLock) mBackupFolderLock->release();
        mBackupFolderLock.reset();
        mBackupsubfolder.clear();
    }

    // Named by the moment it is made; a name taken (by another session or by
    // a run that ended) gets a number. The lock is taken before the folder is
    // made, so a folder nobody holds is never one that is being made.
    if (!QFileInfo(root).isDir() && QDir().mkpath(root)) QFile::setPermissions(root, kOwnerOnly);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("HH-mm-ss  MM-dd-yy"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString name = attempt == 1 ? stamp : QStringLiteral("%1 (%2)").arg(stamp).arg(attempt);
        const QString path = QDir(root).filePath(name);
        if (QFileInfo::exists(path)) continue;
        QDir().mkpath(root);   // another session may have removed the root just now
        auto lock = fcnNewFolderLock();
        if (!lock->acquire(path, db::FileLock::Kind::Exclusive, 0) || !lock->held()) continue;
        if (!QDir(root).mkdir(name)) {
            lock->release();
            continue;
        }
        QFile::setPermissions(path, kOwnerOnly);
        mBackupsubfolder = name;
        mBackupFolderLock = lock;
        return path;
    }
    throw QvError(QvError::PathNotFound, QStringLiteral("No backup folder can be made in ") + QDir::toNativeSeparators(root));
}

bool ModelContext::fcnTakeOverBackupFolder(const QString &folder) {
    const QFileInfo fi(folder);
    if (!fi.isDir() || QFileInfo(fi.absolutePath()).absoluteFilePath() != QFileInfo(fcnQVbackupRoot()).absoluteFilePath())
        return false;
    auto lock = fcnNewFolderLock();
    if (!lock->acquire(fi.absoluteFilePath(), db::FileLock::Kind::Exclusive, 0) || !lock->held()) return false;
    if (!mBackupsubfolder.isEmpty() && mBackupsubfolder != fi.fileName()) {
        // The session's own folder holds nothing yet.
        QDir().rmdir(QDir(fcnQVbackupRoot()).filePath(mBackupsubfolder));
    }
    if (mBackupFolderLock) mBackupFolderLock->release();
    mBackupFolderLock = lock;
    mBackupsubfolder = fi.fileName();
    mKeptCopy.reset();
    // A mark the stopped run left goes once the model file holds a whole state again.
    const QString mark = QDir(fi.absoluteFilePath()).filePath(kCommandMark);
    mCommandMark = QFileInfo(mark).isSymLink() ? mark : QString();
    return true;
}

void ModelContext::subLeaveBackupFolder() {
    mKeptCopy.reset();
    mCommandMark.clear();   // stays in the folder for a later start
    if (mBackupFolderLock) mBackupFolderLock->release();
    mBackupFolderLock.reset();
    mBackupsubfolder.clear();
    store().mcBackups = cBackups();
}

qint64 ModelContext::fcnFreeBytes(const QString &folder) {
    // Asked before every revert copy: the filesystem's own figure, without
    // reading the table of mounted filesystems as a storage description would.
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0) return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

void ModelContext::subWriteModelCopy(const QString &target) {
    // Outside a transaction the database file (the working copy, with every
    // edit a command's save wrote into it) holds everything the connection
    // sees. A read transaction keeps every writer out while its bytes are
    // copied, so the copy is the committed model exactly, and it costs the
    // time of copying the file, not of rebuilding it. Inside a transaction
    // the file is not what the connection sees: the database writes the copy.
    const QString file = mAdoCn->databasePath();
    if (mAdoCn->inTransaction() || file.isEmpty() || !QFileInfo(file).isFile()) {
        mAdoCn->Execute(QStringLiteral("VACUUM INTO ?"), {target});
        return;
    }
    db::Transaction reading(*mAdoCn);
    mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));   // takes the shared lock
    FileState state = fileState(file, true, QString());
    ModelFiles::copyBytes(file, target);
    reading.commit();
    state.header = headerOf(target);   // the model's, as the bytes were copied
    // The copy may be kept for the next one, should it come out as these bytes.
    KeptCopy &k = keptOf(*this);
    k.model = QFileInfo(file).absoluteFilePath();
    k.taken = target;
    k.takenState = state;
}

namespace {
// Whether the folder has room for a revert copy of the file (five times its
// size); when it has not, the user and the log are told.
bool roomForCopy(ModelContext &m, const QString &folder, const QString &fileName) {
    const qint64 free = m.fcnFreeBytes(folder);
    if (free < 0 || free >= 5 * QFileInfo(fileName).size()) return true;
    Globals::subWriteLog(QStringLiteral("fcnCopyFileToBackupFolder: no revert copy, the drive is low on free space: ") + folder,
                         m.mModelName, false);
    m.questions().say(QStringLiteral("Drive ") + QStorageInfo(folder).rootPath() +
                          QStringLiteral(" is low on freesapce so temporary backups will not be made."));
    return false;
}
} // namespace

bool ModelContext::fcnCopyFileToBackupFolder(const QString &fileName, qint16 number) {
    if (mDbSource != 1 || fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
    if (!mAdoCn || !mAdoCn->isOpen()) return false;
    // The copy is of the model as the session holds it: its working copy,
    // whose edits the model file holds only once the user saves.
    const QString source = mAdoCn->databasePath();
    const QString folder = fcnQVbackupFolder();
    if (!roomForCopy(*this, folder, source)) return false;
    // Written beside its final name and checked against the model before it
    // takes that name; a copy that is not sound is removed.
    const QString copy = ModelFiles::revertCopyPath(folder, fileName, number);
    const QString tmp = ModelFiles::temporaryBeside(copy, QStringLiteral("copy"));
    try {
        if (linkKeptCopy(*this, source, folder, tmp)) {
            ModelFiles::renameInPlace(tmp, copy, SafeWrite::Name::Derived);
        } else {
            if (mKeptCopy) mKeptCopy->taken.clear();
            subWriteModelCopy(tmp);
            // A copy of the database's bytes is the model; any other copy is
            // checked against it row by row.
            QString why;
            const bool bytes = ModelFiles::sameFile(source, tmp);
            if (!bytes && !ModelFiles::sameContents(source, tmp, &why)) throw QvError(QvError::Generic, why);
            ModelFiles::renameInPlace(tmp, copy, SafeWrite::Name::Derived);   // a copy for this session and after a kill, not a power failure
            keepCopy(*this, bytes ? copy : QString(), tmp, folder);
        }
    } catch (...) {
        if (mKeptCopy) mKeptCopy->taken.clear();
        ModelFiles::removeQuietly(tmp);
        throw;
    }
    // The start-up recovery finds the model of left-behind copies from here.
    // Written (and synced to disk) only when it changes, not with every copy.
    Guards::Quietly("fcnCopyFileToBackupFolder", [&] {
        const QString recent = QStringLiteral("Recent"), key = QStringLiteral("RemoteLocation");
        if (Registry::fcnGetSetting(recent, key, QString()) != mLocation)
            Registry::subSaveSetting(recent, key, mLocation);
    });
    return true;
}

bool ModelContext::fcnDeleteFileFromBackupFolder(const QString &fileName, qint16 number) {
    Guards::Quietly("fcnDeleteFileFromBackupFolder", [&] {
        if (mBackupsubfolder.isEmpty()) return;
        const QString copy = ModelFiles::revertCopyPath(QDir(fcnQVbackupRoot()).filePath(mBackupsubfolder), fileName, number);
        ModelFiles::removeQuietly(copy);
        QFile::remove(ModelFiles::revertCopyDescriptionFile(copy));
    });
    return false;
}

namespace {
// Makes room in the list: the oldest point that is neither the model as it
// was opened nor the newest saved state goes, with its copy. False when
// there is no such point.
bool fcnReplaceOldestPoint(ModelContext &m) {
    const int keep = fcnNewestAfterSave(m.mcBackups);
    for (int i = 1; i <= m.mcBackups.Count(); ++i) {
        const Backup &b = m.mcBackups.Item(i);
        if (b.Description == kOriginal || i == keep) continue;
        m.fcnDeleteFileFromBackupFolder(m.mAppFilename, b.IDnum);
        m.store().mcBackups.Remove(i);
        return true;
    }
    return false;
}
} // namespace

ModelContext::RevertCopy ModelContext::SaveAndMakeRevertBackup(const QString &description, bool onlyWithCopy) {
    if (mAppFilename.isEmpty() || !mAdoCn || !mAdoCn->isOpen()) return RevertCopy::Ready;   // no model open
    // The facilitator's model file is copied; participants and remote models take no copies.
    const bool copies = mFacilitator && mDbSource == 1;
    if (mcAltsValues.Count() > 20000 && mEditsNotInWorkingCopy && !mPromptAssumeOK &&
        !questions().copyLargeModel())
        return copies ? RevertCopy::NoCopy : RevertCopy::Ready;
    if (mAdoCn->readOnly()) return copies ? RevertCopy::NoCopy : RevertCopy::Ready;

    // A copy that cannot be made is said, with why: without it there is no
    // going back to this point.
    const auto noCopy = [&](const QvError &e) {
        questions().say(QStringLiteral("Revert copies of the model cannot be made in ") +
                            QDir::toNativeSeparators(fcnQVbackupRoot()) + QStringLiteral(":\n") +
                            e.message().section(QStringLiteral("\nStatement: "), 0, 0) +
                            QStringLiteral("\n\nNo revert point \"") + description + QStringLiteral("\" was taken."),
                        ModelQuestions::Tone::Warning);
    };
    const auto failed = [&](RevertCopy outcome) {
        mKeepRevertCopies = true;
        return outcome;
    };
    // A copy that the backup folder has no room for, or no folder at all, is
    // known before the save: a change that needs the copy is refused with the
    // file as it was.
    if (copies && onlyWithCopy) {
        try {
            if (!roomForCopy(*this, fcnQVbackupFolder(), mAppFilename)) return failed(RevertCopy::NoCopy);
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral("SaveAndMakeRevertBackup: no revert copy \"") + description +
                                     QStringLiteral("\": ") + e.message(),
                                 mModelName, false);
            noCopy(e);
            return failed(RevertCopy::NoCopy);
        }
    }

    // The save inside a revert copy does not recalculate first. One asked for
    // while a save runs (by its recalculation) leaves that save alone and
    // copies the model as the last save left it. Its save writes the working
    // copy and the copy is taken from there: the model file changes only
    // when the user saves.
    const bool withinSave = mInsubFileSave;
    const bool unsaved = mEditsNotInWorkingCopy;
    FlagGuard<bool> making(gProcess().gMakingRevertBackup, true);
    subSaveIntoWorkingCopy();
    if (!withinSave && mEditsNotInWorkingCopy && (mDbSource == 1 || mDbSource == 3)) {
        // The save has told the user why. A copy now would hold the file
        // without the open changes under the name of the state before the change.
        Globals::subWriteLog(QStringLiteral("SaveAndMakeRevertBackup: no revert point \"") + description +
                                 QStringLiteral("\": the model could not be saved first"),
                             mModelName, false);
        return failed(RevertCopy::NotSaved);
    }
    const bool saved = unsaved && !mEditsNotInWorkingCopy;
    // The open edits are in the working copy: the command that asked for
    // this point begins here, and a kill from now on leaves them to the
    // next start.
    if (!withinSave && mAdoCn && mAdoCn->isOpen()) mAdoCn->wholeStateNow();
    // Nothing was saved, so the save did not look: a file or folder made
    // read-only since the model was opened takes no change through the open
    // connection either.
    if (onlyWithCopy && !withinSave && !mAdoCn->isServer() && QFileInfo(mAdoCn->filePath()).isFile()) {
        const QFileInfo fi(mAdoCn->filePath());
        if (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable()) {
            Globals::subWriteLog(QStringLiteral("SaveAndMakeRevertBackup: no revert point \"") + description +
                                     QStringLiteral("\": the model file cannot be written: ") + fi.filePath(),
                                 mModelName, false);
            return RevertCopy::ReadOnly;
        }
    }
    if (!copies) {
        mKeepRevertCopies = false;
        return RevertCopy::Ready;
    }
    const RevertCopy notTaken = saved ? RevertCopy::SavedNoCopy : RevertCopy::NoCopy;

    const qint16 n = fcnNextRevertNumber(mcBackups);
    for (int attempt = 0;; ++attempt) {
        try {
            if (!fcnCopyFileToBackupFolder(mAppFilename, n)) return failed(notTaken);
            break;
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral("SaveAndMakeRevertBackup: no revert copy \"") + description +
                                     QStringLiteral("\": ") + e.message(),
                                 mModelName, false);
            if (e.number() != kSqliteFull || attempt >= kDiskFullRetries) {
                noCopy(e);
                return failed(notTaken);
            }
            if (!questions().replaceOldestRevertCopy()) {
                mAbort = -1;
                mKeepRevertCopies = true;
                return RevertCopy::Declined;
            }
            if (!fcnReplaceOldestPoint(*this)) {   // nothing left to give up
                noCopy(e);
                return failed(notTaken);
            }
        }
    }

    if (mcBackups.Count() >= mMaxBackups) {
        questions().say(QStringLiteral(" Quorvane is automatically creating a backup for the model. Only %1 backups are allowed. "
                                       "The most recent backup will replace the oldest one.")
                            .arg(mMaxBackups));
        if (!fcnReplaceOldestPoint(*this)) {
            fcnDeleteFileFromBackupFolder(mAppFilename, n);
            return failed(notTaken);
        }
    }
    store().mcBackups.Add(description, n, fcnTimeOfDay(), QString::number(n));
    // A later start that finds the copy left behind shows what it holds.
    Guards::Quietly("SaveAndMakeRevertBackup", [&] {
        const QString folder = fcnQVbackupFolder();
        const QString copy = ModelFiles::revertCopyPath(folder, mAppFilename, n);
        ModelFiles::describeRevertCopy(copy, description);
        // The copy is the state before the command that asked for it: the
        // recovery after a kill part-way through the command keeps it by a
        // second name rather than a copy of its bytes.
        if (mAdoCn && mAdoCn->isOpen() && !mAdoCn->inTransaction()) db::keepStateBeforeFrom(*mAdoCn, copy);
        // A copy that holds the session's work (before a command, an
        // autosave): until the user's next save it may hold edits the file
        // does not, and a later start offers it first.
        if (description != kOriginal && description != kAfterSave) {
            const QString mark = QDir(folder).filePath(kCommandMark);
            if (writeCommandMark(mark, copy)) mCommandMark = mark;
        }
        // Every later write of the session goes to its working copy: a run
        // killed after a command leaves it holding that command's result.
        if (mAdoCn && mAdoCn->hasWorkingCopy())
            writeMark(QDir(folder).filePath(kWorkingMark), QFile::encodeName(QFileInfo(mAdoCn->databasePath()).absoluteFilePath()));
    });
    mKeepRevertCopies = false;
    windowHooks().revertPointTaken();
    return RevertCopy::Ready;
}

void ModelContext::DeleteBackupFolder() {
    mKeptCopy.reset();
    mCommandMark.clear();   // removed with the folder, or kept with it for a later start
    if (mKeepRevertCopies && !mBackupsubfolder.isEmpty()) {
        // The lock goes with the last holder of it, which keeps it until the
        // program ends: only a later start offers these copies.
        Globals::subWriteLog(QStringLiteral("DeleteBackupFolder: the last save or revert copy failed, so the revert copies are kept in ") +
                                 QDir(fcnQVbackupRoot()).filePath(mBackupsubfolder),
                             mModelName, false);
        mBackupFolderLock.reset();
        mBackupsubfolder.clear();
    } else {
        Guards::Quietly("DeleteBackupFolder", [&] {
            const QString root = fcnQVbackupRoot();
            if (!mBackupsubfolder.isEmpty()) QDir(QDir(root).filePath(mBackupsubfolder)).removeRecursively();
            if (mBackupFolderLock) mBackupFolderLock->release();   // its lock file goes with it
            mBackupFolderLock.reset();
            mBackupsubfolder.clear();
            QDir().rmdir(root);          // only when no other session's folder or lock is left
        });
        if (mBackupFolderLock) mBackupFolderLock->release();
        mBackupFolderLock.reset();
        mBackupsubfolder.clear();
    }
    mKeepRevertCopies = false;
    mUserMadeChanges = false;
    store().mcBackups = cBackups();
}

int ModelContext::fcnLastSavePosition() const {
    if (const int i = fcnNewestAfterSave(mcBackups)) return i;
    for (int i = 1; i <= mcBackups.Count(); ++i)
        if (mcBackups.Item(i).Description == kOriginal) return i;
    return 0;
}

bool ModelContext::fcnRevertCopyIsSound(const Backup &point) {
    if (mBackupsubfolder.isEmpty()) return false;
    const QString copy = ModelFiles::revertCopyPath(QDir(fcnQVbackupRoot()).filePath(mBackupsubfolder), mAppFilename, point.IDnum);
    if (!QFileInfo(copy).isFile()) return false;
    try {
        ModelFiles::checkModel(copy, true);   // copies share their bytes: none is ever opened for writing
        return true;
    } catch (const QvError &) {
        return false;
    }
}

bool ModelContext::fcnSameBytes(const QString &a, const QString &b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(1 << 20), y = fb.read(1 << 20);
        if (x != y) return false;
    }
    return true;
}

bool ModelContext::fcnSameModel(const QString &a, const QString &b) {
    sqlite3 *db = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close(db); });
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "ATTACH ':memory:' AS other", nullptr, nullptr, nullptr) != SQLITE_OK || !loadInto(db, "main", a) ||
        !loadInto(db, "other", b))
        return false;
    const auto column = [&](const QString &sql) {
        QStringList out;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) return QStringList{QStringLiteral("?")};
        while (sqlite3_step(s) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    };
    const QString catalog = QStringLiteral("SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM %1.sqlite_master ORDER BY 1");
    if (column(catalog.arg(QStringLiteral("main"))) != column(catalog.arg(QStringLiteral("other")))) return false;
    for (QString table : column(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY 1"))) {
        table.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QString same = QStringLiteral("SELECT (SELECT count(*) FROM main.\"%1\") = (SELECT count(*) FROM other.\"%1\") AND "
                                            "NOT EXISTS (SELECT * FROM main.\"%1\" EXCEPT SELECT * FROM other.\"%1\") AND "
                                            "NOT EXISTS (SELECT * FROM other.\"%1\" EXCEPT SELECT * FROM main.\"%1\")")
                                 .arg(table);
        if (column(same) != QStringList{QStringLiteral("1")}) return false;
    }
    return true;
}

void ModelContext::subFileHoldsWholeModel() {
    if (mCommandMark.isEmpty()) return;
    QFile::remove(mCommandMark);
    mCommandMark.clear();
}

QString ModelContext::fcnWorkingCopyMarkIn(const QString &folder) {
    const QString path = markText(folder, kWorkingMark);
    // Only a working copy's name in a folder of working copies.
    static const QRegularExpression copyName(QStringLiteral("^/.+/quorvane-work-[^/]+/[^/]+\\.working-[0-9a-f]{8}$"));
    return copyName.match(path).hasMatch() && !path.contains(QLatin1String("/../")) ? path : QString();
}

void ModelContext::subRemoveWorkingCopyMark(const QString &folder) {
    const QByteArray mark = QFile::encodeName(QDir(folder).filePath(kWorkingMark));
    struct stat st {};
    if (::lstat(mark.constData(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(mark.constData());
}

QString ModelContext::fcnMarkCopyBeside(const QString &target) {
    QString mark;
    Guards::Quietly("fcnMarkCopyBeside", [&] {
        const QString at = QDir(fcnQVbackupFolder()).filePath(kCopyMark);
        if (writeMark(at, QFile::encodeName(QDir::cleanPath(QFileInfo(target).absoluteFilePath())))) mark = at;
    });
    return mark;
}

void ModelContext::subRemoveCopyMark(const QString &mark) {
    if (mark.isEmpty()) return;
    const QByteArray name = QFile::encodeName(mark);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(name.constData());
}

void ModelContext::subRemoveStoppedCopyOf(const QString &folder) {
    const QString target = markText(folder, kCopyMark);
    if (target.isEmpty()) return;
    const QString mark = QDir(folder).filePath(kCopyMark);
    // Only a path as the mark is written: absolute, with no step back.
    const QFileInfo fi(target);
    if (!fi.isAbsolute() || QDir::cleanPath(target) != target || !QFileInfo(fi.absolutePath()).isDir()) {
        subRemoveCopyMark(mark);
        return;
    }
    // A Save As into that target holds it until its copy has the name: one
    // that holds it now is under way, and the mark stays for a later start.
    db::FileLock alone;
    if (!alone.acquire(target, db::FileLock::Kind::Exclusive, 0) && !alone.unavailable()) return;
    const int removed = ModelFiles::removeLeftTemporaries(target, kMarkedTags);
    // The lock file the stopped Save As held goes with its last holder.
    alone.release();
    if (removed > 0)
        Globals::subWriteLog(QStringLiteral("subRemoveStoppedCopyOf: %1 copy(ies) of a stopped Save As removed beside ").arg(removed) + target,
                             fi.fileName(), false);
    subRemoveCopyMark(mark);
}

QString ModelContext::fcnCommandMarkIn(const QString &folder) {
    const QString name = markText(folder, kCommandMark);
    if (name.size() > 255) return QString();
    static const QRegularExpression copyName(QStringLiteral("^[^/]+\\.AHB\\d{4}$"), QRegularExpression::CaseInsensitiveOption);
    return copyName.match(name).hasMatch() ? name : QString();
}
