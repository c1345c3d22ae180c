#include "platform/SafeWrite.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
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

// The path of name in the open folder folderFd, for a test's hook.
QString pathIn(int folderFd, const QByteArray &name) {
    const QString folder = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(folderFd));
    return folder + QLatin1Char('/') + QFile::decodeName(name);
}

// True when the open folder fd holds no entry at all.
bool emptyFolder(int fd) {
    const int d = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return false;
    DIR *dir = ::fdopendir(d);
    if (!dir) {
        ::close(d);
        return false;
    }
    bool empty = true;
    while (const dirent *e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) empty = false;
    ::closedir(dir);
    return empty;
}

// The first bytes of the open file fd, which tell what kind of file it is.
QByteArray leadingBytes(int fd) {
    QByteArray bytes(16, '\0');
    const ssize_t n = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    bytes.truncate(n > 0 ? n : 0);
    return bytes;
}

// A fresh name beside target: ".<name>.<random>.tmp", the name cut short so
// that it fits where the target's does.
QByteArray temporaryFor(const QByteArray &target) {
    return QFile::encodeName(fitName(QStringLiteral("."), QFile::decodeName(target),
                                     QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
}

QString kindOf(const struct stat &st) {
    if (S_ISLNK(st.st_mode)) return QObject::tr("a link");
    if (S_ISFIFO(st.st_mode)) return QObject::tr("a FIFO");
    if (S_ISSOCK(st.st_mode)) return QObject::tr("a socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QObject::tr("a device");
    if (S_ISDIR(st.st_mode)) return QObject::tr("a folder");
    return QObject::tr("a file");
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
bool newFileAcl(int fd, int folderFd) {
    QByteArray acl;
    // A version, then entries of a tag, its rights and an id.
    if (!attributeOf(folderFd, "system.posix_acl_default", acl) || acl.size() < 4 || (acl.size() - 4) % 8 != 0) return false;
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

QString ownerName(uid_t uid) {
    if (uid == ::geteuid()) return QObject::tr("you");
    struct passwd pw {}, *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QObject::tr("the user %1").arg(QString::fromLocal8Bit(found->pw_name));
    return QObject::tr("the user of id %1").arg(uid);
}

bool othersMayWrite(int folderFd) {
    struct stat st {};
    // The group bits of a folder with an ACL are its mask: any named user or
    // group that may write shows there.
    return ::fstat(folderFd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

QString fitName(const QString &prefix, const QString &base, const QString &suffix) {
    const qsizetype room = NAME_MAX - QFile::encodeName(prefix).size() - QFile::encodeName(suffix).size();
    if (QFile::encodeName(base).size() <= room) return prefix + base + suffix;
    // Cut names of two files that start alike would be one name: the cut
    // one keeps a short hash of the whole base, so they stay apart.
    const QString tag = QLatin1Char('~') + QString::fromLatin1(QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    QString cut = base;
    while (!cut.isEmpty() && QFile::encodeName(cut).size() > room - tag.size()) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    }
    return prefix + cut + tag + suffix;
}

Place::~Place() {
    if (mFolder >= 0) ::close(mFolder);
}

bool Place::current(struct ::stat &st) const {
    return mFolder >= 0 && ::fstatat(mFolder, mName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool Place::find(const QString &path, Name kind, QString &why, int &err) {
    if (mFolder >= 0) ::close(mFolder);
    mFolder = -1;
    err = 0;
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hops = 0;; ++hops) {
        const QFileInfo fi(at);
        const int folder = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            err = errno;
            why = systemText(err) + QStringLiteral(": ") + fi.absolutePath();
            return false;
        }
        const QByteArray name = QFile::encodeName(fi.fileName());
        if (name.size() > NAME_MAX) {
            ::close(folder);
            err = ENAMETOOLONG;
            why = systemText(err) + QStringLiteral(": ") + at;
            return false;
        }
        const bool shared = othersMayWrite(folder);
        struct stat st {};
        if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            // A link is followed only where nobody else could have put it.
            const bool follow = kind == Name::Picked && hops < 40 && (st.st_uid == ::geteuid() || !shared);
            QByteArray to(PATH_MAX, '\0');
            const ssize_t n = follow ? ::readlinkat(folder, name.constData(), to.data(), size_t(to.size())) : -1;
            if (n > 0 && n < to.size()) {
                to.truncate(n);
                ::close(folder);
                const QString target = QFile::decodeName(to);
                at = QDir(fi.absolutePath()).absoluteFilePath(target);
                continue;
            }
            ::close(folder);
            err = ELOOP;
            why = QObject::tr("%1 is a link that %2 put there, in a folder others may write into; it was not followed, and "
                              "nothing was written there")
                      .arg(at, ownerName(st.st_uid));
            if (kind == Name::Derived)
                why = QObject::tr("%1 is a link that %2 put at a name this program makes up; it was not followed, and nothing was "
                                  "written there").arg(at, ownerName(st.st_uid));
            return false;
        }
        mFolder = folder;
        mName = name;
        mPath = at;
        mShared = shared;
        why = refusal(kind, &err);
        return why.isEmpty();
    }
}

QString Place::refusal(Name kind, int *err) const {
    struct stat st {};
    int e = 0;
    QString why;
    if (!current(st)) {
        // nothing there: a new file
    } else if (S_ISDIR(st.st_mode)) {
        e = EISDIR;
        why = systemText(e) + QStringLiteral(": ") + mPath;
    } else if (S_ISLNK(st.st_mode)) {
        e = ELOOP;
        why = QObject::tr("%1 is a link that %2 put there; it was not followed, and nothing was written there").arg(mPath, ownerName(st.st_uid));
    } else if (!S_ISREG(st.st_mode)) {
        e = EPERM;
        why = st.st_uid == ::geteuid()
                  ? QObject::tr("%1 is not a file but %2; nothing was written there").arg(mPath, kindOf(st))
                  : QObject::tr("%1 is not a file but %2 of %3's; nothing was written there").arg(mPath, kindOf(st), ownerName(st.st_uid));
    } else if (kind == Name::Derived && st.st_uid != ::geteuid()) {
        e = EPERM;
        why = QObject::tr("%1 belongs to %2, at a name this program makes up for a file of yours; it was left as it is, and "
                          "nothing was written there").arg(mPath, ownerName(st.st_uid));
    }
    if (err) *err = e;
    return why;
}

QString Place::notOurs(int fd, int *err) const {
    if (err) *err = 0;
    struct stat st {};
    if (!mShared || !current(st) || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return QString();
    QString why;
    if (st.st_nlink > 1) {
        why = QObject::tr("%1 is another name of a file of yours (it has %2 names), at a name this program makes up; it was left "
                          "as it is, and nothing was written there").arg(mPath).arg(st.st_nlink);
    } else {
        const int found = ::openat(mFolder, mName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat now {};
        const bool same = found >= 0 && ::fstat(found, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
        const QByteArray theirs = same ? leadingBytes(found) : QByteArray();
        if (found >= 0) ::close(found);
        if (!same || theirs != leadingBytes(fd))
            why = QObject::tr("%1 is a file of yours that this program did not write there, at a name this program makes up; it "
                              "was left as it is, and nothing was written there").arg(mPath);
    }
    if (err && !why.isEmpty()) *err = EPERM;
    return why;
}

Fresh::~Fresh() { discard(); }

bool Fresh::make(int folderFd, bool privateFolder, const QByteArray &freshName) {
    discard();
    mTaken = false;
    const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (!privateFolder) {
        mHolder = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
        if (mHolder < 0) return false;
        mInner = freshName;
    } else {
        if (::mkdirat(folderFd, freshName.constData(), 0700) != 0) return false;
        // The folder mkdirat made, as it saw it at once: only that one is
        // taken, and only as mkdirat makes one (empty, with no rights but
        // its owner's, the set-group bit where its folder has it). Another
        // program that put a folder of its own (or of the user's) at the name
        // meanwhile has it left as it is: it is neither changed nor removed.
        struct stat made {}, in {};
        const bool seen = ::fstatat(folderFd, freshName.constData(), &made, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(folderFd, &in) == 0;
        if (stepHook()) step(pathIn(folderFd, freshName), Step::FolderMade);
        mFolder = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
        mFresh = freshName;
        mHolder = ::openat(folderFd, freshName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int openErr = mHolder < 0 ? errno : 0;
        struct stat st {};
        const bool opened = mHolder >= 0 && ::fstat(mHolder, &st) == 0;
        const mode_t extra = st.st_mode & 07777 & ~mode_t(S_IRWXU);
        const bool ours = opened && seen && st.st_dev == made.st_dev && st.st_ino == made.st_ino && st.st_uid == ::geteuid() &&
                          (extra == 0 || (extra == S_ISGID && (in.st_mode & S_ISGID))) && emptyFolder(mHolder);
        if (!ours) {
            // Out of descriptors is not another program's doing.
            const bool noRoom = openErr == EMFILE || openErr == ENFILE || openErr == ENOMEM;
            const int err = noRoom ? openErr : EEXIST;
            mTaken = !noRoom;
            if (mHolder >= 0) ::close(mHolder);
            mHolder = -1;
            mFresh.clear();
            ::close(mFolder);
            mFolder = -1;
            errno = err;
            return false;
        }
        mHolderDev = st.st_dev;
        mHolderIno = st.st_ino;
        // Neither the umask nor the folder's default ACL opens it to others;
        // the set-group bit of a group folder stays, so that a file made in
        // it takes the folder's group as one made beside would.
        ::fremovexattr(mHolder, "system.posix_acl_default");
        ::fremovexattr(mHolder, "system.posix_acl_access");
        const mode_t mode = 0700 | (st.st_mode & S_ISGID);
        if (::fchmod(mHolder, mode) != 0 || ::fstat(mHolder, &st) != 0 || (st.st_mode & 07777) != mode) {
            const int err = errno ? errno : EPERM;
            discard();
            errno = err;
            return false;
        }
        mInner = QByteArrayLiteral("f");
    }
    mFd = ::openat(mHolder, mInner.constData(), flags, 0600);
    if (mFd < 0) {
        const int err = errno;
        discard();
        errno = err;
        return false;
    }
    struct stat st {};
    ::fstat(mFd, &st);
    mDev = st.st_dev;
    mIno = st.st_ino;
    return true;
}

bool Fresh::nameLeadsHere() const {
    if (mFd < 0 || mHolder < 0) return false;
    struct stat now {};
    return ::fstatat(mHolder, mInner.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(now.st_mode) && now.st_dev == mDev &&
           now.st_ino == mIno;
}

bool Fresh::moveTo(const Place &to, bool sync, QString &why, int &err, bool &replaced, const std::function<void()> &between,
                   const Over &over, bool *elsewhere) {
    replaced = false;
    err = 0;
    if (elsewhere) *elsewhere = false;
    if (!nameLeadsHere()) {
        err = ENOENT;
        why = QObject::tr("the temporary file made to take the place of %1 was removed or replaced by another program before it "
                          "could take its place, so nothing was replaced").arg(to.path());
        return false;
    }
    if (stepHook()) step(pathIn(mHolder, mInner), Step::Moving);
    const auto leadsElsewhere = [&](const QString &text) {
        err = EEXIST;
        why = text;
        if (elsewhere) *elsewhere = true;
        return false;
    };
    const auto notThere = [&] {
        return leadsElsewhere(QObject::tr("another program removed or renamed the file %1 just before it was replaced, so nothing "
                                          "was put at its name").arg(to.path()));
    };
    const auto another = [&] {
        return leadsElsewhere(QObject::tr("another program put another file at %1 just before it was replaced; that file was left "
                                          "as it is, and nothing was replaced").arg(to.path()));
    };
    int rc = -1;
    if (over.kind == Over::Nothing) {
        // Only a free name is taken.
        rc = ::renameat2(mHolder, mInner.constData(), to.folder(), to.name().constData(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EEXIST) return another();
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A filesystem without it: the name was looked at just before.
            struct stat now {};
            if (::fstatat(to.folder(), to.name().constData(), &now, AT_SYMLINK_NOFOLLOW) == 0) return another();
            rc = ::renameat(mHolder, mInner.constData(), to.folder(), to.name().constData());
        }
    } else if (over.kind == Over::Only) {
        // The two files change places in one step; the one that comes out
        // is the file it replaces, or it goes back.
        rc = ::renameat2(mHolder, mInner.constData(), to.folder(), to.name().constData(), RENAME_EXCHANGE);
        if (rc == 0) {
            struct stat out {}, now {};
            if (::fstatat(mHolder, mInner.constData(), &out, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(out.st_mode) && out.st_dev == over.dev &&
                out.st_ino == over.ino) {
                ::unlinkat(mHolder, mInner.constData(), 0);
            } else {
                if (::fstatat(to.folder(), to.name().constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == mDev &&
                    now.st_ino == mIno)
                    ::renameat2(to.folder(), to.name().constData(), mHolder, mInner.constData(), RENAME_EXCHANGE);
                return another();
            }
        } else if (errno == ENOENT && nameLeadsHere()) {
            return notThere();
        } else if (errno == EINVAL || errno == ENOSYS) {
            struct stat now {};
            if (::fstatat(to.folder(), to.name().constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return notThere();
            if (now.st_dev != over.dev || now.st_ino != over.ino) return another();
            rc = ::renameat(mHolder, mInner.constData(), to.folder(), to.name().constData());
        }
    } else {
        rc = ::renameat(mHolder, mInner.constData(), to.folder(), to.name().constData());
    }
    if (rc != 0) {
        err = errno;
        why = systemText(err) + QStringLiteral(": ") + to.path();
        if (err == ENOENT)
            why = QObject::tr("the temporary file made to take the place of %1 was taken away by another program before it "
                              "could take its place, so nothing was replaced").arg(to.path());
        return false;
    }
    mInner.clear();
    if (sync) ::fsync(to.folder());
    if (between) between();
    struct stat now {};
    if (::fstatat(to.folder(), to.name().constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(now.st_mode) || now.st_dev != mDev ||
        now.st_ino != mIno) {
        replaced = true;
        err = EEXIST;
        why = QObject::tr("the file %1 was replaced by another program just as it was put in place").arg(to.path());
    }
    discard();
    return !replaced;
}

void Fresh::discard() {
    if (mFd >= 0) {
        // What another program put at the name is left alone.
        if (!mInner.isEmpty() && nameLeadsHere()) ::unlinkat(mHolder, mInner.constData(), 0);
        ::close(mFd);
        mFd = -1;
    }
    mInner.clear();
    if (mFolder >= 0 && !mFresh.isEmpty()) {
        // The private folder goes while its name is still its own; one
        // renamed away stays where it was taken, empty.
        struct stat now {};
        if (::fstatat(mFolder, mFresh.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == mHolderDev &&
            now.st_ino == mHolderIno)
            ::unlinkat(mFolder, mFresh.constData(), AT_REMOVEDIR);
    }
    if (mHolder >= 0) ::close(mHolder);
    if (mFolder >= 0) ::close(mFolder);
    mHolder = mFolder = -1;
    mFresh.clear();
}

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

File::File(const QString &path, Name kind) : mTarget(path), mKind(kind) {}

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
    QString why;
    int err = 0;
    if (!mPlace.find(mTarget, mKind, why, err)) return fail(err, why);
    mTarget = mPlace.path();
    struct stat was {};
    // As with any editor's save: a file the user may not write is not replaced.
    if (mPlace.current(was) && ::faccessat(mPlace.folder(), mPlace.name().constData(), W_OK, 0) != 0)
        return fail(errno, systemText(errno));
    // The file the user picked to replace, as it is now: its successor takes
    // its rights, and replaces only it.
    mReplaces = mKind == Name::Picked && mPlace.current(was) && S_ISREG(was.st_mode);
    mWas = was;
    // Made readable by its maker alone, never through a link, never onto
    // anything already there (a FIFO included), never waiting; inside a
    // private folder where others may write. A name taken meanwhile is left
    // to whoever took it, and another one tried.
    bool made = false;
    QByteArray fresh;
    for (int tries = 0; tries < 64 && !made; ++tries) {
        fresh = temporaryFor(mPlace.name());
        made = mFresh.make(mPlace.folder(), mPlace.shared(), fresh);
        if (!made && (errno != EEXIST || mFresh.taken())) break;
    }
    if (!made) {
        const int e = errno;
        if (mFresh.taken())
            return fail(e, QObject::tr("another program took the private folder made beside %1 to write it, and put a folder of its "
                                       "own at its name; that folder was left as it is, and nothing was written").arg(mTarget));
        return fail(e, systemText(e));
    }
    mTemp = QFileInfo(mTarget).absoluteDir().filePath(QFile::decodeName(fresh));
    mFd = mFresh.fd();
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
    // The rights it will have: those of the file the user picked to
    // replace, as it was at the open, else those of a new file of the
    // user's (its folder's default ACL, else 0666 less the umask); never
    // those of a file another program put at the name since.
    if (mReplaces) ::fchmod(mFd, mWas.st_mode & 0777);
    else if (!newFileAcl(mFd, mPlace.folder())) ::fchmod(mFd, newFileMode());
    if (::fsync(mFd) != 0) return failed(errno, systemText(errno));
    step(mTemp, Step::Synced);
    step(mTemp, Step::Renaming);
    if (!mFresh.nameLeadsHere())
        return failed(0, QObject::tr("another program put something else at the name of the file being written, so nothing was "
                                     "written"));
    // What came to the name since the open is looked at again: the move
    // never replaces a link, a FIFO or (at a derived name) another's file.
    int err = 0;
    QString why = mPlace.refusal(mKind, &err);
    if (why.isEmpty() && mKind == Name::Derived) why = mPlace.notOurs(mFd, &err);
    if (!why.isEmpty()) return failed(err, why);
    if (mKind == Name::Picked) {
        // The name still leads to the file the user picked, or to nothing
        // where nothing was: another file put there meanwhile is not replaced.
        struct stat now {};
        const bool there = mPlace.current(now);
        if (there && (!mReplaces || now.st_dev != mWas.st_dev || now.st_ino != mWas.st_ino))
            return failed(EEXIST, QObject::tr("another program put another file at %1 while it was written; that file was left as "
                                              "it is, and nothing was written there").arg(mTarget));
    }
    // The move itself takes the place of that file only, or of nothing.
    // At a derived name, the earlier file just looked at alone, or nothing.
    Over over{Over::Nothing};
    struct stat now {};
    if (mPlace.current(now)) over = mKind == Name::Picked ? Over{Over::Only, mWas.st_dev, mWas.st_ino} : Over{Over::Only, now.st_dev, now.st_ino};
    bool replaced = false;
    if (!mFresh.moveTo(mPlace, true, why, err, replaced, [&] { step(mTemp, Step::Placed); }, over))
        return failed(err, replaced ? QObject::tr("another program replaced the file as it was written: %1").arg(mTarget) : why);
    mFd = -1;
    mTemp.clear();
    QIODevice::close();
    return true;
}

void File::cancelWriting() { discard(); }

void File::discard() {
    mPending.clear();
    mFresh.discard();
    mFd = -1;
    mTemp.clear();
    if (isOpen()) QIODevice::close();
}

QString writeFile(const QString &path, const QByteArray &bytes, int *systemError, Name kind) {
    File f(path, kind);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    if (systemError) *systemError = ok ? 0 : f.systemError();
    if (ok) return QString();
    f.cancelWriting();
    return f.errorString().isEmpty() ? QObject::tr("The file could not be written.") : f.errorString();
}

} // namespace SafeWrite
