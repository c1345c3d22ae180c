#include "platform/db/FileLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

// Foreign: the lock file is held by programs of other users only.
// Ignored: the lock file is not one that counts: held, or put there, only by
// users who could not write the model.
enum class Outcome { Locked, Conflict, NoFile, Foreign, Ignored };

// Whether the user could write the model file: its owner by the owner's
// rights, a member of its group by the group's, anyone else by the others'.
// A user the system does not know counts by the group's and the others' rights.
bool userCouldWrite(long uid, const struct stat &model) {
    if (uid < 0 || uid == 0) return true;   // unknown (taken as able), or the administrator
    if (uid_t(uid) == model.st_uid) return (model.st_mode & S_IWUSR) != 0;
    if (model.st_mode & S_IWOTH) return true;
    if (!(model.st_mode & S_IWGRP)) return false;
    struct passwd pw {};
    struct passwd *found = nullptr;
    char buf[4096];
    if (::getpwuid_r(uid_t(uid), &pw, buf, sizeof buf, &found) != 0 || !found) return true;
    if (pw.pw_gid == model.st_gid) return true;
    int n = 64;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &n) < 0) {
        groups.resize(size_t(n));
        if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &n) < 0) return true;
    }
    for (int i = 0; i < n; ++i)
        if (groups[size_t(i)] == model.st_gid) return true;
    return false;
}

// The model file a lock stands for, when it is a regular file: only then can
// it be told who could write it.
struct ModelFile {
    bool known = false;
    struct stat st {};
    bool anyCouldWrite(const std::vector<long> &uids) const {
        if (!known) return true;
        for (long uid : uids)
            if (userCouldWrite(uid, st)) return true;
        return false;
    }
};
ModelFile modelFileOf(const QString &path) {
    ModelFile m;
    m.known = !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &m.st) == 0 && S_ISREG(m.st.st_mode);
    return m;
}

// The effective user of a running process, or -1 when it cannot be read
// (another user's process where the process table hides them, or one that
// has ended).
long userOfProcess(long pid) {
    if (pid <= 0) return -1;
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const long uid = ids.size() > 1 ? ids.at(1).toLong(&ok) : -1;
        return ok ? uid : -1;
    }
    return -1;
}

// Who holds locks on the file of this device and inode, as the kernel's
// table of locks tells: our own user's programs (any of them counts), only
// other users', or nobody that the table shows.
// The kernel's table of locks. It is read in as few calls as it takes, each
// of which sees the table as it stands; between calls the table may move
// and a lock be passed over, so a table that does not show a lock is read
// again by the caller.
QByteArray lockTable() {
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray all;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (ssize_t n; (n = ::read(fd, chunk.data(), size_t(chunk.size()))) > 0;) all.append(chunk.constData(), n);
    ::close(fd);
    return all;
}

FileLock::Holder holdersOf(dev_t dev, ino_t ino, std::vector<long> *theirs = nullptr) {
    const QByteArray id = QByteArray::number(major(dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(minor(dev), 16).rightJustified(2, '0') + ':' + QByteArray::number(quint64(ino));
    bool others = false;
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; a waiter's line has "->" after the number.
    for (const QByteArray &line : lockTable().split('\n')) {
        if (!line.contains(id)) continue;
        const QList<QByteArray> t = line.simplified().split(' ');
        if (t.size() < 6 || t.at(1) != "FLOCK" || t.at(5) != id) continue;
        const long uid = userOfProcess(t.at(4).toLong());
        if (uid == long(::geteuid())) return FileLock::Holder::Ours;
        others = true;
        if (theirs) theirs->push_back(uid);
    }
    return others ? FileLock::Holder::OtherUser : FileLock::Holder::Nobody;
}

// Whether anyone else holds a lock on the open lock file, and who; theirs
// receives the users of the other users' programs that hold it.
FileLock::Holder holderOfOpenFile(int fd, const QByteArray &path, std::vector<long> *theirs = nullptr) {
    const int probe = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (probe < 0) return FileLock::Holder::Nobody;
    const bool free = ::flock(probe, LOCK_EX | LOCK_NB) == 0;
    ::close(probe);
    if (free) return FileLock::Holder::Nobody;
    struct stat s {};
    if (::fstat(fd, &s) != 0) return FileLock::Holder::Ours;
    FileLock::Holder h = FileLock::Holder::Nobody;
    for (int attempt = 0; attempt < 5 && h == FileLock::Holder::Nobody; ++attempt) {
        if (theirs) theirs->clear();
        h = holdersOf(s.st_dev, s.st_ino, theirs);
    }
    // A lock the table does not show (it was let go meanwhile) is taken as
    // one of ours: the model is then treated as open elsewhere, as always.
    return h == FileLock::Holder::Nobody ? FileLock::Holder::Ours : h;
}

bool lockFd(int fd, FileLock::Kind kind, int waitMs) {
    const int op = (kind == FileLock::Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (::flock(fd, op) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (t.elapsed() >= waitMs) return false;
        QThread::msleep(20);
    }
}

// A lock file opened for locking: read-write, made when missing. One that is
// there but cannot be written (another user's) is opened for reading, which
// is all a lock needs. Never through a symbolic link, and only a plain file:
// a pipe or folder put in its place by someone else is not waited on.
// A lock file made here can be opened by those who could write the model
// (its group, or everyone, where they may write it), so that a user who may
// only read the model cannot hold its lock.
int openLockFile(const QByteArray &path, const ModelFile &model) {
    mode_t mode = 0644;
    if (model.known)
        mode = S_IRUSR | S_IWUSR | ((model.st.st_mode & S_IWGRP) ? S_IRGRP : 0) | ((model.st.st_mode & S_IWOTH) ? S_IROTH : 0);
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat s {};
    if (fd >= 0 && (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes a lock on the lock file at path; fd receives the open file. A
// shared lock is not shared with programs of other users: a lock file that
// only they hold is Foreign, at once, whatever the wait. (An exclusive lock
// conflicts with anyone's.) A lock file that only users who could not write
// the model hold is Ignored, at once: it does not count.
Outcome lockFile(const QByteArray &path, FileLock::Kind kind, int waitMs, int &fd, const ModelFile &model,
                 std::vector<long> *holders = nullptr) {
    QElapsedTimer t;
    t.start();
    for (int attempt = 0; attempt < 50; ++attempt) {
        fd = openLockFile(path, model);
        if (fd < 0) return Outcome::NoFile;
        const int quick = (kind == FileLock::Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
        bool free = true;
        if (kind == FileLock::Kind::Shared || ::flock(fd, quick) != 0) {
            std::vector<long> theirs;
            const FileLock::Holder h = holderOfOpenFile(fd, path, &theirs);
            if (h == FileLock::Holder::OtherUser && !model.anyCouldWrite(theirs)) {
                // Held beside them where their lock lets ours be, so that our
                // own sessions still see it; else passed over.
                if (kind == FileLock::Kind::Shared && lockFd(fd, kind, 0)) {
                    struct stat a {}, b {};
                    if (::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev)
                        return Outcome::Locked;
                }
                ::close(fd);
                fd = -1;
                return Outcome::Ignored;
            }
            free = kind != FileLock::Kind::Shared || h != FileLock::Holder::OtherUser;
            if (holders && h == FileLock::Holder::OtherUser) *holders = theirs;
        }
        const int left = std::max(0, waitMs - int(t.elapsed()));
        if (!free || !lockFd(fd, kind, left)) {
            ::close(fd);
            fd = -1;
            return free ? Outcome::Conflict : Outcome::Foreign;
        }
        // The file may have been removed by its last holder between our open
        // and our lock: then the lock is on a file nobody else will find.
        struct stat a {}, b {};
        if (::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev)
            return Outcome::Locked;
        ::close(fd);
        fd = -1;
    }
    return Outcome::Conflict;
}

// A lock file there that cannot be used (not a plain file, or not to be
// opened): Ignored when the user who put it there could not write the
// model, else NoFile.
Outcome unusableLockFile(const QByteArray &path, const ModelFile &model) {
    struct stat s {};
    if (::lstat(path.constData(), &s) != 0) return Outcome::NoFile;
    return model.known && !userCouldWrite(long(s.st_uid), model.st) ? Outcome::Ignored : Outcome::NoFile;
}

// The last holder removes the lock file; see lockFile for the race this leaves harmless.
void unlockFile(int &fd, const QString &path) {
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    fd = -1;
}

// Who, besides the caller, holds a lock on the lock file at path; a lock
// of users who could not write the model does not count.
FileLock::Holder holderOfPath(const QString &path, const ModelFile &model) {
    if (path.isEmpty()) return FileLock::Holder::Nobody;
    const QByteArray enc = QFile::encodeName(path);
    const int fd = ::open(enc.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return FileLock::Holder::Nobody;
    struct stat s {};
    std::vector<long> theirs;
    FileLock::Holder h = ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) ? holderOfOpenFile(fd, enc, &theirs) : FileLock::Holder::Nobody;
    ::close(fd);
    if (h == FileLock::Holder::OtherUser && !model.anyCouldWrite(theirs)) h = FileLock::Holder::Nobody;
    return h;
}

QString &machineTemporaryFolder() {
    static QString folder = QStringLiteral("/tmp");
    return folder;
}

// A folder there that nobody but root and this user can empty or replace:
// a plain folder (no link), root's or this user's own. The shared one must
// also be sticky, so that nobody removes another's lock files in it; the
// per-user one must be open to this user alone.
bool trustedFolder(const QByteArray &path, bool shared) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat s {};
    bool ok = ::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode);
    if (ok && shared) ok = (s.st_uid == 0 || s.st_uid == ::geteuid()) && (s.st_mode & S_ISVTX);
    if (ok && !shared) {
        ok = s.st_uid == ::geteuid();
        // Only this user could have made it wider: closed again.
        if (ok && (s.st_mode & 077)) ok = ::fchmod(fd, 0700) == 0;
    }
    ::close(fd);
    return ok;
}

// The folder of the identity locks. Shared by every user where it can be
// trusted: "quorvane-locks" in the machine's own temporary folder (whatever a
// process's environment names: every program that opens a model must meet in
// the same place), made open to every user and sticky, like the temporary
// folder itself, and used only while it is root's or this user's own and
// sticky. A folder of that name that another user made (or that is not a
// sticky folder) could be emptied by him, and a removed lock file lets two
// sessions write one model: this user's sessions then meet in a folder of
// her own there instead, which nobody else can enter, and the locks of other
// users' sessions are seen by the lock beside the name alone. Empty when
// neither can be had.
QString identityFolder() {
    const QString tmp = machineTemporaryFolder();
    const QString shared = tmp + QStringLiteral("/quorvane-locks");
    const QByteArray enc = QFile::encodeName(shared);
    // Made sticky from the start, so that nothing is put in it before it is.
    if (::mkdir(enc.constData(), 01777) == 0) {
        const int fd = ::open(enc.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::fchmod(fd, 01777);
            ::close(fd);
        }
    }
    if (trustedFolder(enc, true)) return shared;
    const QString own = tmp + QStringLiteral("/quorvane-locks-%1").arg(quint64(::geteuid()));
    const QByteArray ownEnc = QFile::encodeName(own);
    ::mkdir(ownEnc.constData(), 0700);
    return trustedFolder(ownEnc, false) ? own : QString();
}

// The folder of this user's alone beside the shared one, "quorvane-locks-<uid>"
// (0700): nobody else can put anything in it, nor hold a lock there. Empty
// when it cannot be had.
QString ownFolder() {
    const QString own = machineTemporaryFolder() + QStringLiteral("/quorvane-locks-%1").arg(quint64(::geteuid()));
    const QByteArray ownEnc = QFile::encodeName(own);
    ::mkdir(ownEnc.constData(), 0700);
    return trustedFolder(ownEnc, false) ? own : QString();
}

// The lock file of the model's device and inode in this user's own folder,
// when that is not where the identity locks are kept anyway; empty when the
// model is not a regular file.
QString ownLockPathFor(const ModelFile &model, const QString &identityLock) {
    if (!model.known) return QString();
    const QString folder = ownFolder();
    if (folder.isEmpty()) return QString();
    const QString path = folder + QStringLiteral("/%1-%2.lock").arg(quint64(model.st.st_dev), 0, 16).arg(quint64(model.st.st_ino), 0, 16);
    return path == identityLock ? QString() : path;
}

// Takes a lock on a lock file in this user's own folder: only her own
// programs can hold it, so a refusal is a plain conflict.
Outcome lockOwnFile(const QByteArray &path, FileLock::Kind kind, int waitMs, int &fd) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat a {}, b {};
        if (fd < 0 || ::fstat(fd, &a) != 0 || !S_ISREG(a.st_mode)) {
            if (fd >= 0) ::close(fd);
            fd = -1;
            return Outcome::NoFile;
        }
        if (!lockFd(fd, kind, waitMs)) {
            ::close(fd);
            fd = -1;
            return Outcome::Conflict;
        }
        // Removed by its last holder between our open and our lock: again.
        if (::stat(path.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev) return Outcome::Locked;
        ::close(fd);
        fd = -1;
    }
    return Outcome::Conflict;
}

// The name a message gives the user uid.
QString nameOfUser(long uid) {
    if (uid < 0) return QString();
    struct passwd pw {};
    struct passwd *found = nullptr;
    char buf[4096];
    if (::getpwuid_r(uid_t(uid), &pw, buf, sizeof buf, &found) == 0 && found) return QString::fromLocal8Bit(pw.pw_name);
    return QString::number(uid);
}

} // namespace

QString nameThatFits(const QString &name, int room) {
    const int limit = NAME_MAX - room;
    if (QFile::encodeName(name).size() <= limit) return name;
    const QString tag = QLatin1Char('~') + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    QString cut = name;
    while (!cut.isEmpty() && QFile::encodeName(cut).size() > limit - tag.size()) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    }
    return cut + tag;
}

FileLock::~FileLock() { release(); }

QString FileLock::lockPathFor(const QString &modelPath) {
    // The file's own name and folder, links resolved, so that every name of
    // one model file leads to the same lock.
    QFileInfo fi(modelPath);
    const QString resolved = fi.canonicalFilePath();
    if (!resolved.isEmpty()) fi = QFileInfo(resolved);
    // A long name is cut to leave room for the dot and ".lock".
    return fi.absoluteDir().filePath(QStringLiteral(".") + nameThatFits(fi.fileName(), 6) + QStringLiteral(".lock"));
}

void FileLock::setMachineTemporaryFolder(const QString &folder) {
    machineTemporaryFolder() = folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

QString FileLock::identityLockPathFor(const QString &modelPath) {
    struct stat s {};
    if (modelPath.isEmpty() || ::stat(QFile::encodeName(modelPath).constData(), &s) != 0 || !S_ISREG(s.st_mode)) return QString();
    const QString folder = identityFolder();
    if (folder.isEmpty()) return QString();
    return folder + QStringLiteral("/%1-%2.lock").arg(quint64(s.st_dev), 0, 16).arg(quint64(s.st_ino), 0, 16);
}

bool FileLock::acquire(const QString &modelPath, Kind kind, int waitMs) {
    release();
    mUnavailable = mOtherUser = false;
    mRefusedPath.clear();
    mRefusedUser.clear();
    if (kind == Kind::None) return true;
    mModelPath = modelPath;
    mLockPath = lockPathFor(modelPath);
    const ModelFile model = modelFileOf(modelPath);
    QElapsedTimer t;
    t.start();
    const QByteArray enc = QFile::encodeName(mLockPath);
    std::vector<long> theirs;
    Outcome byName = lockFile(enc, kind, waitMs, mFd, model, &theirs);
    if (byName == Outcome::NoFile) {
        struct stat s {};
        // No lock file can be made here (read-only folder): nobody can change the model either.
        if (::lstat(enc.constData(), &s) != 0) return true;
        byName = unusableLockFile(enc, model);
        if (byName == Outcome::NoFile) mRefusedUser = nameOfUser(long(s.st_uid));
    }
    switch (byName) {
    case Outcome::Conflict: return false;
    case Outcome::Foreign:
        mUnavailable = mOtherUser = true;
        mRefusedPath = mLockPath;
        mRefusedUser = theirs.empty() ? QString() : nameOfUser(theirs.front());
        return false;
    case Outcome::NoFile:
        // A lock file is there that we cannot use: nobody would see our lock.
        mUnavailable = true;
        mRefusedPath = mLockPath;
        return false;
    case Outcome::Ignored:   // the lock in the shared folder, or the user's own, then stands for the model
    case Outcome::Locked: break;
    }
    // A lock file that does not count (one that a user who could not write
    // the model put there or holds) is one that he may keep from being
    // held: the lock is then also kept in this user's own folder, where
    // only her own programs meet. Once one of them keeps it there, every
    // other takes it there as well, so that they see each other whatever
    // lock files stand elsewhere.
    bool own = byName == Outcome::Ignored;
    mIdLockPath = identityLockPathFor(modelPath);
    if (!mIdLockPath.isEmpty()) {
        const int left = std::max(0, waitMs - int(t.elapsed()));
        const QByteArray idEnc = QFile::encodeName(mIdLockPath);
        theirs.clear();
        Outcome id = lockFile(idEnc, kind, left, mIdFd, model, &theirs);
        if (id == Outcome::NoFile) id = unusableLockFile(idEnc, model);
        if (id == Outcome::NoFile && kind == Kind::Shared) {
            // One that cannot be opened counts only when another user's program
            // that could write the model holds it.
            struct stat s {};
            theirs.clear();
            if (::lstat(idEnc.constData(), &s) == 0 && holdersOf(s.st_dev, s.st_ino, &theirs) == Holder::OtherUser)
                id = model.anyCouldWrite(theirs) ? Outcome::Foreign : Outcome::Ignored;
        }
        if (id == Outcome::Conflict || id == Outcome::Foreign) {
            // The same file is held under another name.
            const QString held = mIdLockPath;
            mIdLockPath.clear();
            release();
            mUnavailable = mOtherUser = id == Outcome::Foreign;
            if (mOtherUser) {
                mRefusedPath = held;
                mRefusedUser = theirs.empty() ? QString() : nameOfUser(theirs.front());
            }
            return false;
        }
        if (id == Outcome::Ignored) own = true;
        if (id != Outcome::Locked) mIdLockPath.clear();   // the name's lock still stands
    }
    mOwnLockPath = ownLockPathFor(model, mIdLockPath.isEmpty() ? identityLockPathFor(modelPath) : mIdLockPath);
    if (!mOwnLockPath.isEmpty()) {
        const QByteArray ownEnc = QFile::encodeName(mOwnLockPath);
        struct stat s {};
        if (own || ::lstat(ownEnc.constData(), &s) == 0) {
            const int left = std::max(0, waitMs - int(t.elapsed()));
            if (lockOwnFile(ownEnc, kind, left, mOwnFd) == Outcome::Conflict) {
                release();
                return false;
            }
        }
        if (mOwnFd < 0) mOwnLockPath.clear();
    }
    if (mFd < 0 && mIdFd < 0 && mOwnFd < 0) {
        // Neither lock can be held: nobody would see ours.
        release();
        mUnavailable = true;
        mRefusedPath = mLockPath;
        return false;
    }
    mKind = kind;
    return true;
}

bool FileLock::convert(Kind kind, int waitMs) {
    const bool any = mFd >= 0 || mIdFd >= 0 || mOwnFd >= 0;
    if (!any || kind == mKind || kind == Kind::None) return any || kind == Kind::None;
    const ModelFile model = modelFileOf(mModelPath);
    // A lock file that only users who could not write the model keep us from
    // holding alone is let go: their lock does not count.
    const auto take = [&](int &fd, const QString &path, int wait) {
        if (fd < 0 || lockFd(fd, kind, wait)) return true;
        if (kind != Kind::Exclusive) return false;
        ::flock(fd, LOCK_UN);
        std::vector<long> theirs;
        if (holderOfOpenFile(fd, QFile::encodeName(path), &theirs) != Holder::OtherUser || model.anyCouldWrite(theirs)) return false;
        ::close(fd);
        fd = -1;
        return true;
    };
    const bool byName = take(mFd, mLockPath, waitMs);
    if (byName && take(mIdFd, mIdLockPath, mFd < 0 ? waitMs : 0) && (mOwnFd < 0 || lockFd(mOwnFd, kind, 0)) &&
        (mFd >= 0 || mIdFd >= 0 || mOwnFd >= 0)) {
        mKind = kind;
        return true;
    }
    // A failed conversion may have dropped the old lock: take it again.
    if (mFd >= 0) lockFd(mFd, mKind, 2000);
    if (mIdFd >= 0) lockFd(mIdFd, mKind, 2000);
    if (mOwnFd >= 0) lockFd(mOwnFd, mKind, 2000);
    return false;
}

void FileLock::release() {
    unlockFile(mOwnFd, mOwnLockPath);
    mOwnLockPath.clear();
    unlockFile(mIdFd, mIdLockPath);
    if (mFd >= 0 && QFileInfo(mModelPath).isDir()) {
        // A folder's lock file stays while the folder does: it tells that a
        // session of ours made the folder (the start-up recovery asks).
        ::close(mFd);
        mFd = -1;
    }
    unlockFile(mFd, mLockPath);
    mIdLockPath.clear();
    mKind = Kind::None;
}

FileLock::Holder FileLock::holder(const QString &modelPath) {
    const ModelFile model = modelFileOf(modelPath);
    const Holder byName = holderOfPath(lockPathFor(modelPath), model);
    if (byName == Holder::Ours) return byName;
    // A lock in this user's own folder is one of her programs'.
    const QString own = ownLockPathFor(model, identityLockPathFor(modelPath));
    if (!own.isEmpty()) {
        const int fd = ::open(QFile::encodeName(own).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
        if (held) return Holder::Ours;
    }
    const Holder byIdentity = holderOfPath(identityLockPathFor(modelPath), model);
    return byIdentity != Holder::Nobody ? byIdentity : byName;
}

bool FileLock::othersHold(const QString &modelPath) { return holder(modelPath) != Holder::Nobody; }

} // namespace db
