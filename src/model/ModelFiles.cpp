#include "model/ModelFiles.h"
#include "common/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/QvError.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <QScopeGuard>

#include <mutex>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ModelFiles {

QString fileBehind(const QString &path) {
    const QFileInfo fi(path);
    const QString target = fi.canonicalFilePath();
    // A link that leads nowhere is left as the name it is.
    return target.isEmpty() ? fi.absoluteFilePath() : target;
}

namespace {
// The fresh name of a temporary of tag beside a file called name, with
// random standing for its random part: fits NAME_MAX, the file's name cut.
QString temporaryName(const QString &name, const QString &tag, const QString &random) {
    return SafeWrite::fitName(QStringLiteral("."), name, QStringLiteral(".%1-%2.tmp").arg(tag, random));
}
} // namespace

QString temporaryBeside(const QString &path, const QString &tag) {
    const QFileInfo fi(fileBehind(path));
    for (;;) {
        const QString name =
            temporaryName(fi.fileName(), tag, QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const QString p = fi.absoluteDir().filePath(name);
        struct stat st {};
        if (::lstat(QFile::encodeName(p).constData(), &st) != 0) return p;
    }
}

QString privateTemporary(const QString &tag) {
    const QDir folder(db::Connection::sessionWorkFolder());
    for (;;) {
        const QString p = folder.filePath(
            QStringLiteral(".%1-%2.tmp").arg(tag).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(p)) return p;
    }
}

namespace {
QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

std::function<void(const QString &, Step)> &stepHook() {
    static std::function<void(const QString &, Step)> hook;
    return hook;
}
void step(const QString &path, Step s) {
    if (const auto &hook = stepHook()) hook(path, s);
}

// The files this process made beside a model and has not yet put in place
// or removed, by the fresh name they were made for: each held open, with the
// folder that holds it (its private folder where others may write).
std::mutex gMadeLock;
QHash<QString, std::shared_ptr<SafeWrite::Fresh>> &made() {
    static QHash<QString, std::shared_ptr<SafeWrite::Fresh>> m;
    return m;
}
QString madeKey(const QString &path) { return QFileInfo(path).absoluteFilePath(); }
// The file each successor made and not yet put in place was made to
// replace, by the successor's fresh name: it takes the place of that file
// alone, never of another that stands at the name when it is moved.
QHash<QString, struct stat> &successorOf() {
    static QHash<QString, struct stat> m;
    return m;
}
void noteSuccessor(const QString &path, const struct stat &like) {
    std::lock_guard<std::mutex> g(gMadeLock);
    successorOf().insert(madeKey(path), like);
}
// Every fresh name this process made a file for: what is at one now, when
// it is not in made(), is another program's and no clean-up by the name
// removes it.
QSet<QString> &everMade() {
    static QSet<QString> m;
    return m;
}
void noteMade(const QString &path, std::shared_ptr<SafeWrite::Fresh> fresh) {
    std::lock_guard<std::mutex> g(gMadeLock);
    everMade().insert(madeKey(path));
    made().insert(madeKey(path), std::move(fresh));
}
bool madeOnce(const QString &path) {
    std::lock_guard<std::mutex> g(gMadeLock);
    return everMade().contains(madeKey(path));
}

// True when nobody but this user may write into the folder of path.
bool inFolderOfMine(const QString &path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool mine = !SafeWrite::othersMayWrite(folder);
    ::close(folder);
    return mine;
}
// Takes a file made out of the list; replaces receives the file it was made
// to replace, and the result's successor flag whether it was made for one.
std::shared_ptr<SafeWrite::Fresh> takeMade(const QString &path, struct stat *replaces = nullptr, bool *successor = nullptr) {
    std::lock_guard<std::mutex> g(gMadeLock);
    const QString key = madeKey(path);
    const auto it = successorOf().constFind(key);
    if (successor) *successor = it != successorOf().constEnd();
    if (it != successorOf().constEnd()) {
        if (replaces) *replaces = *it;
        successorOf().erase(it);
    }
    return made().take(key);
}

// The extended attributes a successor takes over: the access ACL (which
// carries the group's and the named users' and groups' rights, the mode's
// group bits being its mask) and the user's own attributes.
bool carried(const char *name) {
    return std::strcmp(name, "system.posix_acl_access") == 0 || std::strncmp(name, "user.", 5) == 0;
}
QByteArray attributeNames(int fd) {
    for (;;) {
        const ssize_t n = ::flistxattr(fd, nullptr, 0);
        if (n <= 0) return QByteArray();
        QByteArray names(n, '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
        if (got >= 0) return names.left(got);
        if (errno != ERANGE) return QByteArray();
    }
}

// Gives the open file fd the extended attributes of the open file like
// that a successor takes over, and removes an access ACL it took from its
// folder's default that like has not. Returns what could not be given.
QString carryAttributes(int fd, int like, bool &hasAcl) {
    hasAcl = false;
    QString missing;
    const QByteArray names = attributeNames(like);
    for (const char *name = names.constData(); name < names.constData() + names.size(); name += std::strlen(name) + 1) {
        if (!carried(name)) continue;
        QByteArray value;
        if (!SafeWrite::attributeOf(like, name, value)) continue;
        const bool acl = std::strcmp(name, "system.posix_acl_access") == 0;
        if (::fsetxattr(fd, name, value.constData(), size_t(value.size()), 0) != 0) {
            missing += (missing.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromUtf8(name) + QStringLiteral(" (") +
                       systemText(errno) + QLatin1Char(')');
            continue;
        }
        if (acl) hasAcl = true;
    }
    if (!hasAcl && !names.contains("system.posix_acl_access")) {
        QByteArray inherited;
        if (SafeWrite::attributeOf(fd, "system.posix_acl_access", inherited) && ::fremovexattr(fd, "system.posix_acl_access") != 0)
            missing += (missing.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("the folder's default ACL");
    }
    return missing;
}

// Copies every byte of the open file in to the open, empty file out: a
// clone of its blocks where the filesystem shares them, else a copy inside
// the kernel, else by reading and writing. 0 or the error number.
int copyDescriptor(int in, int out) {
    struct stat st {};
    if (::fstat(in, &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    int err = 0;
    if (::ioctl(out, FICLONE, in) != 0) {
        off_t done = 0;
        bool plain = false;
        while (!err && done < st.st_size) {
            const ssize_t n = plain ? 0 : ::copy_file_range(in, nullptr, out, nullptr, size_t(st.st_size - done), 0);
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (!plain && (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
                plain = true;
                if (::lseek(in, done, SEEK_SET) < 0 || ::lseek(out, done, SEEK_SET) < 0) err = errno;
                while (!err && done < st.st_size) {
                    char buf[1 << 16];
                    const ssize_t r = ::read(in, buf, sizeof buf);
                    if (r < 0 && errno == EINTR) continue;
                    if (r <= 0) {
                        err = r < 0 ? errno : EIO;
                        break;
                    }
                    for (ssize_t w = 0; w < r && !err;) {
                        const ssize_t k = ::write(out, buf + w, size_t(r - w));
                        if (k > 0) w += k;
                        else if (k < 0 && errno != EINTR) err = errno;
                    }
                    done += r;
                }
                continue;
            }
            err = n < 0 ? errno : EIO;
        }
    }
    struct stat copied {};
    if (!err && (::fstat(out, &copied) != 0 || copied.st_size != st.st_size)) err = EIO;
    return err;
}

// Throws QvError unless the open file fd (named name) reads as an intact
// model database: read through the descriptor into memory and checked
// there, so that nothing opens it again by its name.
void checkModelOpen(int fd, const QString &name) {
    struct stat st {};
    const auto notADatabase = [&] { return QvError(QvError::Generic, QStringLiteral("The file is not a model database: ") + name); };
    if (::fstat(fd, &st) != 0 || st.st_size < 512) throw notADatabase();
    auto *bytes = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(st.st_size)));
    if (!bytes) throw QvError(QvError::Generic, QStringLiteral("There is not enough memory to check the file: ") + name);
    for (off_t at = 0; at < st.st_size;) {
        const ssize_t n = ::pread(fd, bytes + at, size_t(st.st_size - at), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            sqlite3_free(bytes);
            throw QvError(QvError::Generic, QStringLiteral("The file cannot be read back: ") + name);
        }
        at += n;
    }
    sqlite3 *mem = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close(mem); });
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_deserialize(mem, "main", bytes, st.st_size, st.st_size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
            SQLITE_OK)
        throw QvError(QvError::Generic, QStringLiteral("There is not enough memory to check the file: ") + name);
    const auto text = [&](const char *sql) {
        sqlite3_stmt *s = nullptr;
        QString out;
        if (sqlite3_prepare_v2(mem, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        else
            out = QString::fromUtf8(sqlite3_errmsg(mem));
        sqlite3_finalize(s);
        return out;
    };
    const QString check = text("PRAGMA quick_check(1)");
    if (sqlite3_errcode(mem) == SQLITE_NOTADB) throw notADatabase();
    if (check.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw QvError(QvError::Generic, QStringLiteral("The file is damaged: ") + name + QStringLiteral("\n") + check);
    if (text("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Properties' COLLATE NOCASE") != QLatin1String("1"))
        throw QvError(QvError::Generic, QStringLiteral("The file is not a Quorvane model database: ") + name);
}


// Gives the open file fd the permissions of the file `like` describes (the
// owner keeps reading and writing) and, with ownerToo, its owner and group
// first. False when the owner or group cannot be had.
bool shapeLike(int fd, const struct stat &like, bool ownerToo = true, bool rights = true) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    bool kept = true;
    if (ownerToo && (now.st_uid != like.st_uid || now.st_gid != like.st_gid)) {
        if (::fchown(fd, like.st_uid, like.st_gid) != 0 && (now.st_gid == like.st_gid || ::fchown(fd, uid_t(-1), like.st_gid) != 0))
            kept = false;
        if (::fstat(fd, &now) != 0) return false;
        kept = kept && now.st_uid == like.st_uid && now.st_gid == like.st_gid;
    }
    const mode_t mode = (like.st_mode & 0777) | S_IRUSR | S_IWUSR;
    if (rights && (now.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) return false;
    return kept;
}

// Shapes the new, empty file fd made in the folder folderFd as made says
// from the file like (open as lfd, -1 when there is none; see
// BesideFile::create). Returns what of like could not be given to it.
QString shapeFresh(int fd, int folderFd, int lfd, const struct stat &like, Made made) {
    QString missing;
    if (made == Made::New) {
        // The rights of a new file of the user's: its folder's default ACL
        // as a file made with 0666 gets it, else 0666 less the umask.
        if (!SafeWrite::newFileAcl(fd, folderFd)) ::fchmod(fd, SafeWrite::newFileMode());
    } else if (lfd >= 0) {
        if (made == Made::LikeFile) {
            // Owner and group first, then the ACL, whose group entry
            // (not the mask the mode shows) gives the group its rights;
            // the mode alone where like has no ACL.
            if (!shapeLike(fd, like, true, false)) missing = QStringLiteral("its owner and group");
            bool hasAcl = false;
            const QString attrs = carryAttributes(fd, lfd, hasAcl);
            if (!hasAcl) shapeLike(fd, like, false, true);
            if (!attrs.isEmpty()) missing += (missing.isEmpty() ? QString() : QStringLiteral(", ")) + attrs;
        } else {
            shapeLike(fd, like, false, true);
        }
    }
    return missing;
}

} // namespace

void setStepHook(std::function<void(const QString &, Step)> hook) { stepHook() = std::move(hook); }

std::shared_ptr<db::WriteIntent> holdAgainstWriters(const QString &target) {
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    auto intent = std::make_shared<db::WriteIntent>(target);
    if (intent->otherWriter())
        throw QvError(QvError::Generic, QStringLiteral("Another program is writing %1, so it was not replaced: its write would be "
                                                       "lost. Try again once that program has finished.").arg(target));
    return intent;
}

int linkCount(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_nlink) : 0;
}

BesideFile::~BesideFile() { discard(); }

void BesideFile::create(const QString &path, const QString &like, Made made, const db::FileIdentity *expect) {
    discard();
    const QFileInfo fi(path);
    const auto cannot = [&](int err) {
        if (err == ENOENT && !fi.absoluteDir().exists())
            return QvError(QvError::PathNotFound, QStringLiteral("The folder does not exist: ") + fi.absolutePath());
        return QvError(QvError::Generic, QStringLiteral("The file cannot be made: %1\n%2").arg(path, systemText(err)));
    };
    // The file it is shaped like is read before anything is made beside it:
    // what another program puts at that name once it sees the new file
    // appear gives it nothing. A save holds its write intent on the file it
    // is shaped like: closing a descriptor of ours on that file would let it go.
    int heldFd = -1, lfd = -1;
    struct stat likeSt {};
    if (made != Made::New && !like.isEmpty()) {
        heldFd = db::heldWriteIntentDescriptor(like);
        lfd = heldFd >= 0 ? heldFd
                          : ::open(QFile::encodeName(fileBehind(like)).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (lfd >= 0 && (::fstat(lfd, &likeSt) != 0 || !S_ISREG(likeSt.st_mode))) {
            if (lfd != heldFd) ::close(lfd);
            lfd = -1;
        }
    }
    const auto likeDone = qScopeGuard([&] {
        if (lfd >= 0 && lfd != heldFd) ::close(lfd);
    });
    // The file the caller knows as its own (the model the session read) is
    // the one at like, or nothing is made.
    if (expect && expect->known &&
        (lfd < 0 || quint64(likeSt.st_dev) != expect->device || quint64(likeSt.st_ino) != expect->inode))
        throw QvError(kTakenByAnother, QStringLiteral("Another program replaced the model file: its name now leads to another file, "
                                                      "which was left as it is: %1").arg(like));
    const int folder = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) throw cannot(errno);
    auto fresh = std::make_shared<SafeWrite::Fresh>();
    // Where others may write into the folder, the file is made inside a
    // private folder made there for it under the fresh name: nobody else
    // enters it, and nothing done to its name reaches the file.
    const bool made_ = fresh->make(folder, SafeWrite::othersMayWrite(folder), QFile::encodeName(fi.fileName()));
    const int err = errno;
    if (!made_) {
        ::close(folder);
        if (fresh->taken())
            throw QvError(kTakenByAnother, QStringLiteral("The file cannot be made: %1\nAnother program took the private folder made "
                                                          "for it and put a folder at its name; that folder was left as it is.")
                                               .arg(path));
        throw cannot(err);
    }
    mWhyNotKept = shapeFresh(fresh->fd(), folder, lfd, likeSt, made);
    ::close(folder);
    mFresh = fresh;
    mPath = fi.absoluteFilePath();
    noteMade(mPath, std::move(fresh));
    if (made == Made::LikeFile && lfd >= 0) noteSuccessor(mPath, likeSt);
    step(mPath, Step::Created);
}

int BesideFile::fd() const { return mFresh ? mFresh->fd() : -1; }

void BesideFile::copyFrom(const QString &from) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const auto failed = [&](int err) {
        const int number = err == ENOSPC || err == EDQUOT ? QvError::Generic + 13 : QvError::Generic;
        return QvError(number, QStringLiteral("The file cannot be copied: ") + from + QStringLiteral(" to ") + mPath +
                                   QStringLiteral("\n") + systemText(err));
    };
    if (in < 0) throw failed(errno);
    const int err = copyDescriptor(in, fd());
    ::close(in);
    if (err) throw failed(err);
}

void BesideFile::sync() {
    step(mPath, Step::Written);
    if (::fsync(fd()) != 0) {
        const int err = errno;
        throw QvError(err == ENOSPC || err == EDQUOT ? QvError::Generic + 13 : QvError::Generic,
                      QStringLiteral("The file cannot be written to the disk: %1\n%2").arg(mPath, systemText(err)));
    }
    step(mPath, Step::Synced);
}

qint64 BesideFile::size() const {
    struct stat st {};
    return ::fstat(fd(), &st) == 0 ? qint64(st.st_size) : -1;
}

bool BesideFile::nameLeadsHere() const { return mFresh && mFresh->nameLeadsHere(); }

void BesideFile::checkName() const {
    if (!nameLeadsHere())
        throw QvError(kTakenByAnother, QStringLiteral("The file being made was renamed or replaced by another program, so it was "
                                                      "not used: ") + mPath);
}

void BesideFile::handOn() {
    // Held open by the list of files made, for replaceFile or removeQuietly.
    mFresh.reset();
    mPath.clear();
}

void BesideFile::discard() {
    if (!mFresh) return;
    // Another's file at the name is left alone.
    takeMade(mPath);
    mFresh->discard();
    mFresh.reset();
    mPath.clear();
}

namespace {
QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// Puts from (a file made by a BesideFile and handed on) at the name to, as
// replaceFile says; placed receives the identity of the file put in place.
void placeFile(const QString &from, const QString &to, SafeWrite::Name kind, bool sync, db::FileIdentity *placed) {
    struct stat replaces {};
    bool successor = false;
    const std::shared_ptr<SafeWrite::Fresh> fresh = takeMade(from, &replaces, &successor);
    const auto refused = [&](const QString &why) {
        return QvError(QvError::Generic, QStringLiteral("The file cannot be replaced: %1\n%2").arg(to, capitalised(why)));
    };
    SafeWrite::Place place;
    QString why;
    int err = 0;
    if (!place.find(to, kind, why, err)) throw refused(why);
    if (!fresh) {
        // A file this process did not make through its descriptor (a second
        // name of a revert copy) is moved by its name only in a folder of
        // the user's alone.
        const QFileInfo fi(from);
        const int folder = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool alone = folder >= 0 && !SafeWrite::othersMayWrite(folder);
        const bool moved = alone && ::renameat(folder, QFile::encodeName(fi.fileName()).constData(), place.folder(),
                                               place.name().constData()) == 0;
        const int e = errno;
        if (folder >= 0) ::close(folder);
        if (!alone) throw refused(QStringLiteral("the file is not one this program made to take its place: ") + from);
        if (!moved) throw refused(systemText(e));
        if (sync) ::fsync(place.folder());
        return;
    }
    // A successor has the owner, group and permissions of the file it was
    // made to replace (given when it was made, or now), or it does not take
    // the place; never those of whatever stands at the name now.
    if (successor) {
        struct stat mine {};
        const bool shaped = ::fstat(fresh->fd(), &mine) == 0 && mine.st_uid == replaces.st_uid && mine.st_gid == replaces.st_gid &&
                            (mine.st_mode & 07777) == ((replaces.st_mode & 0777) | S_IRUSR | S_IWUSR);
        if (!shaped && !shapeLike(fresh->fd(), replaces))
            throw QvError(QvError::Generic, QStringLiteral("The file cannot be replaced without changing its owner or group, so it "
                                                           "was left as it was: %1").arg(to));
    }
    if (placed) *placed = db::identityOfFd(fresh->fd());
    step(from, Step::Renaming);
    // Just before the move, what stands at the name is looked at again. A
    // picked name must lead to the file the successor was made for (or to
    // nothing, for a new file): a file put there meanwhile, the user's own
    // included, is not replaced. At a derived name only an earlier file of
    // this program's is.
    why = place.refusal(kind, &err);
    if (why.isEmpty() && kind == SafeWrite::Name::Derived) why = place.notOurs(fresh->fd(), &err);
    if (!why.isEmpty()) {
        if (placed) *placed = db::FileIdentity();
        // A picked name was found fit to take the file: what is there now
        // was put there since.
        if (kind == SafeWrite::Name::Picked)
            throw QvError(kNameLeadsElsewhere, QStringLiteral("Another program replaced the file %1 while its successor was made, "
                                                              "and nothing was replaced:\n%2").arg(to, capitalised(why)));
        throw refused(why);
    }
    if (kind == SafeWrite::Name::Picked) {
        struct stat now {};
        const bool there = place.current(now);
        if (successor ? !there || now.st_dev != replaces.st_dev || now.st_ino != replaces.st_ino : there) {
            if (placed) *placed = db::FileIdentity();
            throw QvError(kNameLeadsElsewhere,
                          (successor && !there
                               ? QStringLiteral("Another program removed or renamed the file %1 while its successor was made, so "
                                                "nothing was put at its name.")
                               : QStringLiteral("Another program replaced the file %1 while its successor was made: its name now "
                                                "leads to another file, which was left as it is, and nothing was replaced."))
                              .arg(to));
        }
    }
    // The move itself holds to it: the successor takes the place of that
    // file alone, a new file only a free name.
    // At a derived name, the earlier file of this program's just looked at
    // alone, or nothing.
    SafeWrite::Over over;
    if (kind == SafeWrite::Name::Picked) {
        over = successor ? SafeWrite::Over{SafeWrite::Over::Only, replaces.st_dev, replaces.st_ino} : SafeWrite::Over{SafeWrite::Over::Nothing};
    } else {
        struct stat now {};
        over = place.current(now) ? SafeWrite::Over{SafeWrite::Over::Only, now.st_dev, now.st_ino} : SafeWrite::Over{SafeWrite::Over::Nothing};
    }
    bool replaced = false, elsewhere = false;
    if (!fresh->moveTo(place, sync, why, err, replaced, [&] { step(from, Step::Placed); }, over, &elsewhere)) {
        if (placed) *placed = db::FileIdentity();
        if (elsewhere) throw QvError(kNameLeadsElsewhere, QStringLiteral("The file cannot be replaced: %1\n%2").arg(to, capitalised(why)));
        if (replaced)
            throw QvError(kReplacedOnceInPlace, QStringLiteral("The file was put in place, and at once replaced by another program: %1\n"
                                                               "The file now at that name was not taken as this program's.").arg(to));
        QvError e = refused(why);
        if (err == ENOENT) throw QvError(kTakenByAnother, e.message());
        throw e;
    }
}
} // namespace

void renameInPlace(const QString &from, const QString &to, SafeWrite::Name kind) { placeFile(from, to, kind, false, nullptr); }

void replaceFile(const QString &from, const QString &to, SafeWrite::Name kind, db::FileIdentity *placed) {
    placeFile(from, to, kind, true, placed);
}

void removeQuietly(const QString &path) {
    if (path.isEmpty()) return;
    // A file this one made goes through its descriptors; what another
    // program put at its name is left alone.
    if (const std::shared_ptr<SafeWrite::Fresh> fresh = takeMade(path)) {
        fresh->discard();
        // A copy the database wrote into by its name (in a folder of the
        // user's alone) may have left its journal.
        if (inFolderOfMine(path)) QFile::remove(path + QStringLiteral("-journal"));
        return;
    }
    // Any other file by its name only where nobody else could have put it.
    if (madeOnce(path) || !inFolderOfMine(path)) return;
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

namespace {
// Removes a temporary left by a run that stopped, only as this program
// makes one: in a folder others may write into, a private folder of this
// user's (no rights but the owner's) holding nothing but its one file "f" (a
// file of one name); in a folder of the user's alone, also a file of the
// user's of one name. A file, or a folder of other contents or rights,
// that another program renamed to such a name is left as it is, and so is
// anything inside a folder this program did not make. True when it went.
bool removeLeft(const QFileInfo &f) {
    const int folder = ::open(QFile::encodeName(f.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const auto folderDone = qScopeGuard([&] { ::close(folder); });
    const QByteArray name = QFile::encodeName(f.fileName());
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) return false;
    if (S_ISREG(st.st_mode)) {
        if (SafeWrite::othersMayWrite(folder) || st.st_nlink != 1) return false;
        return ::unlinkat(folder, name.constData(), 0) == 0;
    }
    if (!S_ISDIR(st.st_mode) || (st.st_mode & 07777 & ~mode_t(S_IRWXU | S_ISGID)) != 0) return false;
    const int dir = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return false;
    const auto dirDone = qScopeGuard([&] { ::close(dir); });
    struct stat held {};
    if (::fstat(dir, &held) != 0 || held.st_dev != st.st_dev || held.st_ino != st.st_ino) return false;
    // Nothing in it but the one file this program makes there.
    const QStringList inside = QDir(QStringLiteral("/proc/self/fd/%1").arg(dir))
                                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (inside.size() > 1 || (inside.size() == 1 && inside.first() != QLatin1String("f"))) return false;
    if (!inside.isEmpty()) {
        struct stat file {};
        if (::fstatat(dir, "f", &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::geteuid() ||
            file.st_nlink != 1 || ::unlinkat(dir, "f", 0) != 0)
            return false;
    }
    // The folder goes by its name only while that name still leads to it.
    struct stat now {};
    return ::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
           ::unlinkat(folder, name.constData(), AT_REMOVEDIR) == 0;
}
} // namespace

int removeLeftTemporaries(const QString &path, const QStringList &tags) {
    const QFileInfo fi(fileBehind(path));
    QStringList alternatives;
    for (const QString &t : tags) {
        const QString probe = temporaryName(fi.fileName(), t, QStringLiteral("00000000"));
        alternatives << QRegularExpression::escape(probe.left(probe.size() - 12));
    }
    const QRegularExpression ours(QStringLiteral("^(%1)[0-9a-f]{8}\\.tmp(-journal)?$").arg(alternatives.join(QLatin1Char('|'))));
    int removed = 0;
    const uid_t me = ::geteuid();
    const QFileInfoList beside =
        fi.absoluteDir().entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &f : beside)
        if (ours.match(f.fileName()).hasMatch() && f.ownerId() == me && removeLeft(f)) ++removed;
    return removed;
}

int removeStoppedCopies(const QString &path) {
    const QFileInfo fi(fileBehind(path));
    static const QRegularExpression copy(QStringLiteral("^\\.(.+)\\.saveas-[0-9a-f]{8}\\.tmp(-journal)?$"));
    const QDir folder = fi.absoluteDir();
    int removed = 0;
    const uid_t me = ::geteuid();
    const QFileInfoList candidates = folder.entryInfoList({QStringLiteral(".*.saveas-*.tmp*")},
                                                          QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &f : candidates) {
        const QRegularExpressionMatch m = copy.match(f.fileName());
        if (!m.hasMatch() || f.ownerId() != me) continue;
        // A name cut to fit does not tell its target: it is left.
        if (QFile::encodeName(f.fileName()).size() >= NAME_MAX - 8) continue;
        const QString target = folder.filePath(m.captured(1));
        db::FileLock alone;
        if (target != fi.absoluteFilePath() && !alone.acquire(target, db::FileLock::Kind::Exclusive, 0)) continue;
        if (removeLeft(f)) ++removed;
    }
    return removed;
}

namespace {
// Table name -> row count of an intact database; throws when it is not one.
QList<QPair<QString, qlonglong>> census(const QString &path, bool readOnly = false) {
    db::Connection cn(db::Connection::fileConnectionString(path) + (readOnly ? QStringLiteral(";Mode=Read") : QString()));
    cn.setHoldsLock(false);
    cn.Open();
    const QString check = cn.Scalar(QStringLiteral("PRAGMA quick_check(1)")).toString();
    if (check.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw QvError(QvError::Generic, QStringLiteral("The file is damaged: ") + path + QStringLiteral("\n") + check);
    QList<QPair<QString, qlonglong>> out;
    for (const QString &t : cn.Tables())
        out.append({t, cn.Scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdent(t)).toLongLong()});
    return out;
}
} // namespace

bool sameContents(const QString &original, const QString &copy, QString *why) {
    try {
        if (census(original) == census(copy)) return true;
        if (why) *why = QStringLiteral("The copy does not hold every row of ") + original;
    } catch (const QvError &e) {
        if (why) *why = e.message();
    }
    return false;
}

void checkModel(const QString &path, bool readOnly) {
    const auto c = census(path, readOnly);
    for (const auto &t : c)
        if (t.first.compare(QLatin1String("Properties"), Qt::CaseInsensitive) == 0) return;
    throw QvError(QvError::Generic, QStringLiteral("The file is not a Quorvane model database: ") + path);
}

namespace {
// The copy of copyBytes, left open for its caller.
void copyInto(BesideFile &out, const QString &from, const QString &to, const QString &like, Made made) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        const int err = errno;
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be copied: ") + from + QStringLiteral(" to ") + to +
                                            QStringLiteral("\n") + systemText(err));
    }
    try {
        // As with the database's own copies, a disk that takes no more data
        // is "full"; one where the file cannot even be made (no room for
        // another file) is a copy that cannot be made.
        out.create(to, like.isEmpty() && made != Made::New ? from : like, like.isEmpty() && made == Made::LikeFile ? Made::RightsOf : made);
    } catch (const QvError &e) {
        ::close(in);
        if (e.number() == QvError::PathNotFound) throw;
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be copied: ") + from + QStringLiteral(" to ") + to +
                                            QStringLiteral("\n") + e.message().section(QLatin1Char('\n'), 1));
    }
    const int err = copyDescriptor(in, out.fd());
    ::close(in);
    if (err) {
        out.discard();
        throw QvError(err == ENOSPC || err == EDQUOT ? QvError::Generic + 13 : QvError::Generic,
                      QStringLiteral("The file cannot be copied: ") + from + QStringLiteral(" to ") + to + QStringLiteral("\n") +
                          systemText(err));
    }
}
} // namespace

void copyBytes(const QString &from, const QString &to, const QString &like, Made made) {
    BesideFile out;
    copyInto(out, from, to, like, made);
    out.handOn();
}

bool sameFile(const QString &original, const QString &copy) {
    QFile a(original), b(copy);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size() || a.size() < 100) return false;
    const QByteArray header = a.read(100);
    return header.startsWith("SQLite format 3") && header == b.read(100);
}

void copyChecked(const QString &from, const QString &to, const QString &like, Made made) {
    if (!QFileInfo(from).isFile()) throw QvError(QvError::FileNotFound, QStringLiteral("The file does not exist: ") + from);
    BesideFile out;
    copyInto(out, from, to, like, made);
    out.sync();
    // The copy is checked as it reads through its own descriptor.
    checkModelOpen(out.fd(), to);
    out.checkName();
    out.handOn();
}

void copyBesideTarget(const QString &built, const QString &tmp, const QString &target, bool model) {
    const QString behind = fileBehind(target);
    const bool replaces = QFileInfo(behind).isFile();
    if (model) {
        copyChecked(built, tmp, replaces ? behind : QString(), replaces ? Made::LikeFile : Made::New);
        return;
    }
    BesideFile out;
    out.create(tmp, replaces ? behind : QString(), replaces ? Made::LikeFile : Made::New);
    out.copyFrom(built);
    out.sync();
    out.checkName();
    out.handOn();
}

namespace {
// A journal the database would play back into its file: one that begins with
// the journal header's magic number.
bool isHotJournal(const QString &journal) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return QFileInfo::exists(journal);
    static const char magic[] = {char(0xd9), char(0xd5), char(0x05), char(0xf9), char(0x20), char(0xa1), char(0x63), char(0xd7)};
    return f.read(8) == QByteArray(magic, 8);
}
} // namespace

bool restoreOver(const QString &copy, const QString &model, QString &why, const QString &prepared) {
    db::FileLock alone;
    if (!alone.acquire(model, db::FileLock::Kind::Exclusive, 0)) {
        if (!prepared.isEmpty()) removeQuietly(prepared);
        why = alone.unavailable()
                  ? QStringLiteral("The lock file of the model cannot be used, so the model was not reverted:\n") + alone.lockPath()
                  : QStringLiteral("The model is open in another session or program and was not reverted:\n") + model;
        return false;
    }
    const QString tmp = prepared.isEmpty() ? temporaryBeside(model, QStringLiteral("revert")) : prepared;
    // Another program writing the model now would have its write lost under
    // the copy put in its place: the model is left to it, and the user told.
    const auto writerInTheWay = [&] {
        removeQuietly(tmp);
        why = QStringLiteral("Another program is writing the model, so it was not reverted:\n") + model;
        return false;
    };
    try {
        // A journal left by a write that was stopped belongs to the file by
        // its name: the database rolls it back into the model now, before the
        // copy takes the name, so it is never played into the copy. (Its
        // connection's close lets every lock of this process on the file go,
        // so the write intent is taken after it.)
        const QString journal = fileBehind(model) + QStringLiteral("-journal");
        if (QFileInfo::exists(journal) && QFileInfo(model).isFile()) {
            {
                const db::WriteIntent before(model);
                if (before.otherWriter()) return writerInTheWay();
            }
            db::Connection cn(db::Connection::fileConnectionString(model));
            cn.setHoldsLock(false);   // we hold the model alone
            cn.Open();
            cn.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            cn.Close();
        }
        // From here to the rename no other program's write starts, and one
        // under way is found.
        const db::WriteIntent intent(model);
        if (intent.otherWriter()) return writerInTheWay();
        if (QFileInfo::exists(journal)) {
            if (isHotJournal(journal))
                throw QvError(QvError::Generic, QStringLiteral("The model has an unfinished write that cannot be rolled back, so it was "
                                                               "not reverted: ") + model);
            // What is left never reaches the database (no journal header was
            // written, and nobody writes the file now): it goes with the file
            // it was made for.
            QFile::remove(journal);
        }
        // A file of more than one name takes the copy into itself, so that
        // none of its names is left with the model as it was.
        if (linkCount(model) > 1) {
            removeQuietly(tmp);
            writeCopyInPlace(copy, model, intent);
            return true;
        }
        // Made as the model is (owner, group, rights), not as the copy is.
        if (prepared.isEmpty()) copyChecked(copy, tmp, model);
        replaceFile(tmp, model);
        return true;
    } catch (const QvError &e) {
        removeQuietly(tmp);
        why = e.message();
        return false;
    }
}

void writeCopyInPlace(const QString &copy, const QString &model, const db::WriteIntent &intent) {
    checkModel(copy, true);
    // A reader's lock on a byte every writer takes keeps the write out for
    // good: said as such, before anything is written.
    const QString instead = QStringLiteral("the model file has more than one name, so it can only be written in place, and a "
                                           "program that reads it holds a lock on it that keeps every write to the file itself out");
    if (intent.readerLockOnWriteBytes()) throw QvError(QvError::Generic, instead + QStringLiteral(": ") + model);
    // The copy is only read: a revert copy shares its bytes with others.
    db::Connection from(db::Connection::fileConnectionString(copy) + QStringLiteral(";Mode=Read"));
    from.setHoldsLock(false);
    from.Open();
    try {
        from.writeDatabaseInto(fileBehind(model), false);
    } catch (const QvError &e) {
        // The database's readers take their lock on the shared range, which
        // the write waits for and then gives up on as "busy".
        if (e.number() == QvError::Generic + 5 && intent.readerLockOnSharedBytes())
            throw QvError(QvError::Generic, instead + QStringLiteral(" while it reads; try again once that program has finished "
                                                                     "reading: ") + model);
        throw;
    }
}

QString revertCopyDescriptionFile(const QString &copy) {
    const QFileInfo fi(copy);
    return fi.absoluteDir().filePath(SafeWrite::fitName(QStringLiteral("."), fi.fileName(), QStringLiteral(".about")));
}

void describeRevertCopy(const QString &copy, const QString &description) {
    // Written beside and moved, so a kill leaves the old text or the new,
    // never part of it; not synced, as the copy it describes is not.
    const QString target = revertCopyDescriptionFile(copy);
    const QString tmp = temporaryBeside(target, QStringLiteral("about"));
    try {
        BesideFile f;
        f.create(tmp, QString(), Made::RightsOf);
        const QByteArray text = description.left(200).toUtf8();
        if (::write(f.fd(), text.constData(), size_t(text.size())) != text.size()) return;
        f.handOn();
        renameInPlace(tmp, target, SafeWrite::Name::Derived);
    } catch (const QvError &) {
        removeQuietly(tmp);
    }
}

QString revertCopyDescription(const QString &copy) {
    // A file of the user's at that name, never through a link, never waiting on a FIFO.
    const int fd = ::open(QFile::encodeName(revertCopyDescriptionFile(copy)).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return QString();
    struct stat st {};
    QByteArray bytes(400, '\0');
    const ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() ? ::read(fd, bytes.data(), 400) : -1;
    ::close(fd);
    if (n <= 0) return QString();
    bytes.truncate(n);
    // One line of text, as this program writes it.
    QString text = QString::fromUtf8(bytes);
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    return text.left(200);
}

QString revertCopyPath(const QString &backupFolder, const QString &modelPath, int n) {
    // Cut so that the copy's name, and the name of what describes it, fit
    // NAME_MAX with the copy's number kept.
    const QString base = SafeWrite::fitName(QString(), QFileInfo(modelPath).completeBaseName(), QStringLiteral(".AHB0000..about"));
    return QDir(backupFolder).filePath(base.chopped(15) + QStringLiteral(".AHB") + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
}

QString backupFileName(const QString &modelPath) {
    // Cut so that it fits NAME_MAX, its temporaries cut in turn; a cut name
    // keeps a hash of the whole one, so two long names that start alike
    // never share one backup.
    QString folder, file;
    splitPath(Globals::fcnBackupFileName(modelPath), folder, file);
    return folder + SafeWrite::fitName(QString(), file.chopped(4), QStringLiteral(".AHb"));
}

QString autoSaveFileName() { return Globals::fcnAutoSaveFileName(); }

void splitPath(const QString &full, QString &folder, QString &file) {
    const qsizetype cut = std::max(full.lastIndexOf(u'/'), full.lastIndexOf(u'\\'));
    folder = full.left(cut + 1);
    file = full.mid(cut + 1);
}

} // namespace ModelFiles
