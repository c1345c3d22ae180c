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

FileLock::~FileLock() { release(); }

QString FileLock::lockPathFor(const QString &modelPath) {
    // The file's own name and folder, links resolved, so that every name of
    // one model file leads to the same lock.
    QFileInfo fi(modelPath);
    const QString resolved = fi.canonicalFilePath();
    if (!resolved.isEmpty()) fi = QFileInfo(resolved);
    return fi.absoluteDir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".lock"));
}

bool FileLock::lockFd(Kind kind, int waitMs) {
    const int op = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (::flock(mFd, op) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (t.elapsed() >= waitMs) return false;
        QThread::msleep(20);
    }
}

bool FileLock::acquire(const QString &modelPath, Kind kind, int waitMs) {
    release();
    if (kind == Kind::None) return true;
    mModelPath = modelPath;
    mLockPath = lockPathFor(modelPath);
    const QByteArray enc = QFile::encodeName(mLockPath);
    QElapsedTimer t;
    t.start();
    for (int attempt = 0; attempt < 50; ++attempt) {
        mFd = ::open(enc.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (mFd < 0) {
            // No lock file can be made here (read-only folder): nobody can change the model either.
            mKind = Kind::None;
            return true;
        }
        const int left = std::max(0, waitMs - int(t.elapsed()));
        if (!lockFd(kind, left)) {
            ::close(mFd);
            mFd = -1;
            return false;
        }
        // The file may have been removed by its last holder between our open
        // and our lock: then the lock is on a file nobody else will find.
        struct stat a {}, b {};
        if (::fstat(mFd, &a) == 0 && ::stat(enc.constData(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev) {
            mKind = kind;
            return true;
        }
        ::close(mFd);
        mFd = -1;
    }
    return false;
}

bool FileLock::convert(Kind kind, int waitMs) {
    if (mFd < 0 || kind == mKind || kind == Kind::None) return mFd >= 0 || kind == Kind::None;
    if (lockFd(kind, waitMs)) {
        mKind = kind;
        return true;
    }
    // A failed conversion may have dropped the old lock: take it again.
    lockFd(mKind, 2000);
    return false;
}

void FileLock::release() {
    if (mFd >= 0) {
        // The last holder removes the lock file; see acquire for the race this leaves harmless.
        if (::flock(mFd, LOCK_EX | LOCK_NB) == 0) ::unlink(QFile::encodeName(mLockPath).constData());
        ::close(mFd);
    }
    mFd = -1;
    mKind = Kind::None;
}

bool FileLock::othersHold(const QString &modelPath) {
    const QByteArray enc = QFile::encodeName(lockPathFor(modelPath));
    const int fd = ::open(enc.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

} // namespace db
