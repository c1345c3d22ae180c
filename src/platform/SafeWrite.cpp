#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace SafeWrite {

namespace {

std::function<void(const QString &, Step)> &stepHook() {
    static std::function<void(const QString &, Step)> hook;
    return hook;
}
void step(const QString &path, Step s) {
    if (const auto &hook = stepHook()) hook(path, s);
}

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Where the bytes go: through every link at the name to the file it names,
// else the name itself.
QString targetBehind(const QString &path) {
    const QFileInfo fi(path);
    const QString behind = fi.canonicalFilePath();
    return behind.isEmpty() ? fi.absoluteFilePath() : behind;
}

// A fresh name beside target: ".<name>.<random>.tmp", the name cut short so
// the temporary's fits where the target's does.
QString temporaryFor(const QString &target) {
    const QFileInfo fi(target);
    return fi.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                         .arg(fi.fileName().left(100))
                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

} // namespace

bool attributeOf(int fd, const char *name, QByteArray &value) {
    for (;;) {
        const ssize_t n = ::fgetxattr(fd, name, nullptr, 0);
        if (n < 0) return false;
        value = QByteArray(n, '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(got);
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// Gives the open file fd, made 0600 in folder, the access ACL a file made
// there with 0666 gets from the folder's default ACL. False when the folder
// has none.
bool newFileAcl(int fd, const QString &folder) {
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    QByteArray acl;
    const bool has = attributeOf(dfd, "system.posix_acl_default", acl);
    ::close(dfd);
    // A version, then entries of a tag, its rights and an id.
    if (!has || acl.size() < 4 || (acl.size() - 4) % 8 != 0) return false;
    enum : quint16 { UserObj = 0x01, GroupObj = 0x04, Mask = 0x10, Other = 0x20 };
    bool masked = false;
    for (qsizetype at = 4; at < acl.size(); at += 8)
        if (qFromLittleEndian<quint16>(acl.constData() + at) == Mask) masked = true;
    for (qsizetype at = 4; at < acl.size(); at += 8) {
        const quint16 tag = qFromLittleEndian<quint16>(acl.constData() + at);
        const quint16 perm = qFromLittleEndian<quint16>(acl.constData() + at + 2);
        if (tag == UserObj || tag == Other || tag == Mask || (tag == GroupObj && !masked))
            qToLittleEndian<quint16>(perm & 06, acl.data() + at + 2);
    }
    return ::fsetxattr(fd, "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) == 0;
}

void setStepHook(std::function<void(const QString &, Step)> hook) { stepHook() = std::move(hook); }

mode_t newFileMode() {
    // The umask as the kernel reports it, which reading leaves as it is.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return mode_t(0666 & ~mask) | S_IRUSR | S_IWUSR;
            }
    return 0600;
}

File::File(const QString &path) : mTarget(path) {}

File::~File() { discard(); }

bool File::fail(int code, const QString &text) {
    mError = code;
    mFailed = true;
    setErrorString(text);
    return false;
}

bool File::open(OpenMode mode) {
    if (isOpen() || mFd >= 0) return fail(0, QObject::tr("The file is already open."));
    if ((mode & ReadOnly) || (mode & Append) || !(mode & WriteOnly))
        return fail(0, QObject::tr("The file can only be written whole."));
    mError = 0;
    mFailed = false;
    mTarget = targetBehind(mTarget);
    struct stat was {};
    const QByteArray target = QFile::encodeName(mTarget);
    if (::stat(target.constData(), &was) == 0) {
        if (S_ISDIR(was.st_mode)) return fail(EISDIR, systemText(EISDIR));
        // As with any editor's save: a file the user may not write is not replaced.
        if (::access(target.constData(), W_OK) != 0) return fail(errno, systemText(errno));
    }
    // Made readable by its maker alone, never through a link, never onto
    // anything already there (a FIFO included), never waiting. A name taken
    // meanwhile is left to whoever took it, and another one tried.
    int fd = -1;
    for (int tries = 0; tries < 64 && fd < 0; ++tries) {
        mTemp = temporaryFor(mTarget);
        fd = ::open(QFile::encodeName(mTemp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int err = errno;
        mTemp.clear();
        return fail(err, systemText(err));
    }
    struct stat st {};
    ::fstat(fd, &st);
    mFd = fd;
    mDev = st.st_dev;
    mIno = st.st_ino;
    QIODevice::open(WriteOnly | Unbuffered);
    step(mTemp, Step::Created);
    return true;
}

bool File::writeOut(const char *data, qint64 len) {
    while (len > 0) {
        const ssize_t n = ::write(mFd, data, size_t(len));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno, systemText(errno));
        }
        data += n;
        len -= n;
    }
    return true;
}

qint64 File::writeData(const char *data, qint64 len) {
    if (mFd < 0 || mFailed) return -1;
    // Small writes (a PDF's many pieces) are gathered into fewer calls.
    if (mPending.size() + len < (1 << 16)) {
        mPending.append(data, qsizetype(len));
        return len;
    }
    if (!flush() || !writeOut(data, len)) return -1;
    return len;
}

bool File::flush() {
    if (mFd < 0 || mFailed) return false;
    const QByteArray pending = std::exchange(mPending, QByteArray());
    return writeOut(pending.constData(), pending.size());
}

bool File::nameLeadsHere() const {
    if (mFd < 0 || mTemp.isEmpty()) return false;
    struct stat now {};
    return ::lstat(QFile::encodeName(mTemp).constData(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == mDev &&
           now.st_ino == mIno;
}

bool File::commit() {
    if (mFd < 0) return false;
    const auto failed = [&](int code, const QString &text) {
        fail(code, text);
        discard();
        return false;
    };
    if (mFailed) {
        discard();
        return false;
    }
    if (!flush()) {
        discard();
        return false;
    }
    step(mTemp, Step::Written);
    // The rights it will have: those of the file it replaces, else those
    // of a new file of the user's (its folder's default ACL, else 0666 less
    // the umask).
    struct stat was {};
    if (::stat(QFile::encodeName(mTarget).constData(), &was) == 0 && S_ISREG(was.st_mode)) ::fchmod(mFd, was.st_mode & 0777);
    else if (!newFileAcl(mFd, QFileInfo(mTarget).absolutePath())) ::fchmod(mFd, newFileMode());
    if (::fsync(mFd) != 0) return failed(errno, systemText(errno));
    step(mTemp, Step::Synced);
    step(mTemp, Step::Renaming);
    if (!nameLeadsHere())
        return failed(0, QObject::tr("another program put something else at the name of the file being written, so nothing was "
                                     "written"));
    if (::rename(QFile::encodeName(mTemp).constData(), QFile::encodeName(mTarget).constData()) != 0)
        return failed(errno, systemText(errno));
    ::close(mFd);
    mFd = -1;
    mTemp.clear();
    const int dfd = ::open(QFile::encodeName(QFileInfo(mTarget).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    QIODevice::close();
    return true;
}

void File::cancelWriting() { discard(); }

void File::discard() {
    mPending.clear();
    if (mFd >= 0) {
        // What another program put at the name is left alone.
        if (nameLeadsHere()) ::unlink(QFile::encodeName(mTemp).constData());
        ::close(mFd);
        mFd = -1;
    }
    mTemp.clear();
    if (isOpen()) QIODevice::close();
}

QString writeFile(const QString &path, const QByteArray &bytes, int *systemError) {
    File f(path);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    if (systemError) *systemError = ok ? 0 : f.systemError();
    if (ok) return QString();
    f.cancelWriting();
    return f.errorString().isEmpty() ? QObject::tr("The file could not be written.") : f.errorString();
}

} // namespace SafeWrite
