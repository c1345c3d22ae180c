#include "platform/db/FileLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

enum class Outcome { Locked, Conflict, NoFile };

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
// is all a lock needs. Never through a symbolic link.
int openLockFile(const QByteArray &path) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return fd;
    return ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

// Takes a lock on the lock file at path; fd receives the open file.
Outcome lockFile(const QByteArray &path, FileLock::Kind kind, int waitMs, int &fd) {
    QElapsedTimer t;
    t.start();
    for (int attempt = 0; attempt < 50; ++attempt) {
        fd = openLockFile(path);
        if (fd < 0) return Outcome::NoFile;
        const int left = std::max(0, waitMs - int(t.elapsed()));
        if (!lockFd(fd, kind, left)) {
            ::close(fd);
            fd = -1;
            return Outcome::Conflict;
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

// The last holder removes the lock file; see lockFile for the race this leaves harmless.
void unlockFile(int &fd, const QString &path) {
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    fd = -1;
}

bool heldByAnyone(const QString &path) {
    if (path.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

// The shared folder of the identity locks, made open to every user (sticky,
// like the temporary folder itself); empty when it is not a plain folder.
// The machine's own temporary folder, whatever a process's environment names:
// every program that opens a model must meet in the same place.
QString identityFolder() {
    const QString folder = QStringLiteral("/tmp/quorvane-locks");
    const QByteArray enc = QFile::encodeName(folder);
    if (::mkdir(enc.constData(), 0777) == 0) ::chmod(enc.constData(), 01777);
    struct stat s {};
    if (::lstat(enc.constData(), &s) != 0 || !S_ISDIR(s.st_mode)) return QString();
    return folder;
}

} // namespace

FileLock::~FileLock() { release(); }

QString FileLock::lockPathFor(const QString &modelPath) {
    // The file's own name and folder, links resolved, so that every name of
    // one model file leads to the same lock.
    QFileInfo fi(modelPath);
    const QString resolved = fi.canonicalFilePath();
    if (!resolved.isEmpty()) fi = QFileInfo(resolved);
    return fi.absoluteDir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".lock"));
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
    mUnavailable = false;
    if (kind == Kind::None) return true;
    mModelPath = modelPath;
    mLockPath = lockPathFor(modelPath);
    QElapsedTimer t;
    t.start();
    const QByteArray enc = QFile::encodeName(mLockPath);
    switch (lockFile(enc, kind, waitMs, mFd)) {
    case Outcome::Conflict: return false;
    case Outcome::NoFile: {
        struct stat s {};
        if (::lstat(enc.constData(), &s) == 0) {
            // A lock file is there that we cannot use: nobody would see our lock.
            mUnavailable = true;
            return false;
        }
        // No lock file can be made here (read-only folder): nobody can change the model either.
        return true;
    }
    case Outcome::Locked: break;
    }
    mIdLockPath = identityLockPathFor(modelPath);
    if (!mIdLockPath.isEmpty()) {
        const int left = std::max(0, waitMs - int(t.elapsed()));
        const Outcome id = lockFile(QFile::encodeName(mIdLockPath), kind, left, mIdFd);
        if (id == Outcome::Conflict) {
            // The same file is held under another name.
            mIdLockPath.clear();
            release();
            return false;
        }
        if (id == Outcome::NoFile) mIdLockPath.clear();   // the name's lock still stands
    }
    mKind = kind;
    return true;
}

bool FileLock::convert(Kind kind, int waitMs) {
    if (mFd < 0 || kind == mKind || kind == Kind::None) return mFd >= 0 || kind == Kind::None;
    if (lockFd(mFd, kind, waitMs)) {
        if (mIdFd < 0 || lockFd(mIdFd, kind, 0)) {
            mKind = kind;
            return true;
        }
    }
    // A failed conversion may have dropped the old lock: take it again.
    lockFd(mFd, mKind, 2000);
    if (mIdFd >= 0) lockFd(mIdFd, mKind, 2000);
    return false;
}

void FileLock::release() {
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

bool FileLock::othersHold(const QString &modelPath) {
    return heldByAnyone(lockPathFor(modelPath)) || heldByAnyone(identityLockPathFor(modelPath));
}

} // namespace db
