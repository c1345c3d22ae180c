#include "platform/db/Connection.h"
#include "platform/db/ConnectionText.h"
#include "platform/db/FileLock.h"
#include "platform/db/JournalGuard.h"
#include "platform/db/PgForm.h"
#include "platform/db/StateBefore.h"
#include "platform/QvError.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QSqlDriver>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <sqlite3.h>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// True when the user uid could write the model file itself: its owner (who
// may give herself the right), a member of its group when the group may
// write, anyone when others may, and the administrator.
bool couldWriteModel(uid_t uid, const struct stat &model) {
    if (uid == 0 || uid == model.st_uid || (model.st_mode & S_IWOTH)) return true;
    if (!(model.st_mode & S_IWGRP)) return false;
    const passwd *pw = ::getpwuid(uid);
    if (!pw) return false;
    if (pw->pw_gid == model.st_gid) return true;
    std::vector<gid_t> groups(64);
    int n = int(groups.size());
    const std::string name(pw->pw_name);
    const gid_t primary = pw->pw_gid;
    if (::getgrouplist(name.c_str(), primary, groups.data(), &n) < 0) {
        groups.resize(size_t(n));
        if (::getgrouplist(name.c_str(), primary, groups.data(), &n) < 0) return false;
    }
    return std::find(groups.begin(), groups.begin() + n, model.st_gid) != groups.begin() + n;
}

// Who may write the companion c beside model may also write the model: its
// write bits reach nobody the model's do not.
bool writersAlsoWriteModel(const struct stat &c, const struct stat &model) {
    if ((c.st_mode & S_IWOTH) && !(model.st_mode & S_IWOTH)) return false;
    if ((c.st_mode & S_IWGRP) && !(model.st_mode & S_IWOTH) && !((model.st_mode & S_IWGRP) && c.st_gid == model.st_gid))
        return false;
    return true;
}

// A journal, or a WAL and its index, that the database may play into the
// model: a plain file whose owner could write the model file itself, and
// that nobody who could not write the model may write. Such a file holds
// nothing its writer could not have put into the model anyway.
bool playableCompanion(const struct stat &c, const struct stat &model) {
    return S_ISREG(c.st_mode) && couldWriteModel(c.st_uid, model) && writersAlsoWriteModel(c, model);
}

// Journals of writes that did not finish that an open set aside: the model
// was opened as its file stands (the user's answer, or a journal that is not
// the file's own). They stay where they are, and no connection of this
// process finds or plays one, so none is mixed into the file later (a
// compaction's read, a restore's copy). A journal written again since (or
// another file at its place) is another journal.
struct SetAsideJournal {
    dev_t dev;
    ino_t ino;
    off_t size;
    struct timespec written, changed;
};
std::mutex gSetAsideMutex;
std::vector<SetAsideJournal> gSetAside;

bool sameJournal(const SetAsideJournal &j, const struct stat &c) {
    return j.dev == c.st_dev && j.ino == c.st_ino && j.size == c.st_size && j.written.tv_sec == c.st_mtim.tv_sec &&
           j.written.tv_nsec == c.st_mtim.tv_nsec && j.changed.tv_sec == c.st_ctim.tv_sec && j.changed.tv_nsec == c.st_ctim.tv_nsec;
}
void setJournalAside(const struct stat &c) {
    std::lock_guard<std::mutex> g(gSetAsideMutex);
    for (const SetAsideJournal &j : gSetAside)
        if (sameJournal(j, c)) return;
    gSetAside.push_back({c.st_dev, c.st_ino, c.st_size, c.st_mtim, c.st_ctim});
}
bool journalSetAside(const struct stat &c) {
    std::lock_guard<std::mutex> g(gSetAsideMutex);
    for (const SetAsideJournal &j : gSetAside)
        if (sameJournal(j, c)) return true;
    return false;
}

// The rights a journal made beside model gets: read as the model is read,
// written by its maker and by those who may write the model (its group only
// when the journal has the model's group).
mode_t companionMode(const struct stat &model, gid_t journalGroup) {
    mode_t mode = (model.st_mode & 0444) | S_IRUSR | S_IWUSR | (model.st_mode & S_IWOTH);
    if (journalGroup == model.st_gid) mode |= model.st_mode & S_IWGRP;
    return mode;
}

// The first file beside a model that the database would read into it as it
// opens (a journal it rolls back, a WAL it reads and copies in) and that this
// user's program did not write, else empty. The database looks beside the
// file a link leads to; both places are looked at.
QString foreignCompanion(const QString &path) {
    struct stat model {};
    if (::stat(QFile::encodeName(path).constData(), &model) != 0) return QString();
    QStringList bases{path};
    const QString behind = QFileInfo(path).canonicalFilePath();
    if (!behind.isEmpty() && behind != path) bases << behind;
    for (const QString &base : std::as_const(bases))
        for (const char *suffix : {"-journal", "-wal", "-shm"}) {
            const QString companion = base + QLatin1String(suffix);
            struct stat c {};
            if (::lstat(QFile::encodeName(companion).constData(), &c) == 0 && !playableCompanion(c, model)) return companion;
        }
    return QString();
}

QString userName(uid_t uid) {
    const passwd *pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// Who can have the database take back the write a refused companion holds,
// in words. A hot journal is never to be removed: the model may hold part
// of the write it takes back.
QString whoRollsBack(const QString &companion) {
    struct stat c {}, model {};
    QString db = companion;
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        if (db.endsWith(QLatin1String(suffix))) db.chop(int(std::strlen(suffix)));
    if (::lstat(QFile::encodeName(companion).constData(), &c) != 0 || ::stat(QFile::encodeName(db).constData(), &model) != 0)
        return QStringLiteral("The model's owner can tell what it is.");
    const QString owner = userName(model.st_uid);
    if (!S_ISREG(c.st_mode))
        return QStringLiteral("It is not a plain file, so it holds no write of the model; the model's owner (%1) can tell what it "
                              "is.").arg(owner);
    if (!couldWriteModel(c.st_uid, model))
        return QStringLiteral("It belongs to %1, who may not write the model file, so the database does not take it for the "
                              "model's own; the model's owner (%2) can tell what it is.").arg(userName(c.st_uid), owner);
    if (writersAlsoWriteModel(c, model))
        return QStringLiteral("It belongs to %1, who may write the model file, but it cannot be read here. The write it holds is "
                              "taken back when %1 opens the model. Do not remove it: the model may hold part of that write.")
            .arg(userName(c.st_uid));
    const QString who = c.st_uid == model.st_uid ? QStringLiteral("the model's owner (%1)").arg(owner)
                                                 : QStringLiteral("%1 or the model's owner (%2)").arg(userName(c.st_uid), owner);
    return QStringLiteral("It belongs to %1, who may write the model file, but users who may not write the model may change "
                          "it. The write it holds is taken back when %2 opens the model once the journal can be written by "
                          "nobody who may not write the model file (its rights no wider than the model's). Do not remove "
                          "it: the model may hold part of that write.").arg(userName(c.st_uid), who);
}

// What the open and every later read or write (a save among them) say of such
// a file. opening: the refusal is the open's, else a later write's.
// unchanged: what was found of the model file afterwards.
QString foreignJournalMessage(const QString &companion, const QString &unchanged = QStringLiteral(" The model file has not been changed."),
                              bool opening = true) {
    return QStringLiteral("%1: beside it is a journal of the database that this program did "
                          "not write here (it belongs to another user, or other users may change it), and the "
                          "database would write it into the model as it %2:\n%3\n%4 %5")
        .arg(opening ? QStringLiteral("The model was not opened")
                     : QStringLiteral("The model was not saved, nor the change written into it"),
             opening ? QStringLiteral("opens") : QStringLiteral("writes"), companion, unchanged.trimmed(), whoRollsBack(companion));
}

// A hot journal that names a super-journal: the database would delete the
// file of that name after playing the journal back. A model is one file and
// never writes one, so such a journal did not come from a save of a model.
QString superJournalMessage(const QString &companion, const QString &unchanged = QStringLiteral(" The model file has not been changed."),
                            bool opening = true) {
    return QStringLiteral("%1: beside it is a journal of an unfinished write that names another "
                          "file for the database to delete once the write is taken back, which a model's own "
                          "journal never does:\n%2\n%3 The journal and the file it names were left as they are; "
                          "the model's owner can tell where the journal comes from.")
        .arg(opening ? QStringLiteral("The model was not opened") : QStringLiteral("The model was not saved, nor the change written into it"),
             companion, unchanged.trimmed());
}

// Why a write of the model file in place was refused at a companion, as the
// reason a save gives (the save says itself that the model was not saved
// and what became of the file): each fact once.
QString inPlaceRefusal(const QString &companion, const std::string &why, int err) {
    if (why == "super")
        return QStringLiteral("beside the model file is a journal of an unfinished write that names another file for the "
                              "database to delete once the write is taken back, which a model's own journal never does, so "
                              "nothing was written into the file:\n%1\nThe journal and the file it names were left as they "
                              "are; the model's owner can tell where the journal comes from.").arg(companion);
    if (why == "delete")
        return QStringLiteral("the database was kept from deleting a file that is not one of its own: ") + companion;
    if (why == "gone")
        return QStringLiteral("the journal beside the model file was taken away or replaced by another program or user while "
                              "the database opened it, so nothing was written into the file:\n") + companion;
    if (why == "make")
        return QStringLiteral("the database's journal cannot be made beside the model file, so nothing was written into the "
                              "file:\n%1\n%2").arg(companion, QString::fromLocal8Bit(std::strerror(err)));
    return QStringLiteral("beside the model file is a journal of the database that this program did not write (it belongs to "
                          "another user, or other users may change it, or it is not a plain file), and the database would "
                          "have written it into the file, so nothing was written into it:\n%1\n%2")
        .arg(companion, whoRollsBack(companion));
}

std::function<void(const QString &)> &companionHook() {
    static std::function<void(const QString &)> hook;
    return hook;
}

// The journal header's magic number, which also ends a journal that names a
// super-journal.
const unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// True when the journal open on fd names a super-journal: as the database
// reads it, the last 16 bytes are the name's length, its checksum and the
// magic number.
bool namesSuperJournal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 16) return false;
    unsigned char tail[16];
    if (::pread(fd, tail, sizeof tail, st.st_size - 16) != ssize_t(sizeof tail)) return false;
    if (std::memcmp(tail + 8, kJournalMagic, 8) != 0) return false;
    const quint32 len = (quint32(tail[0]) << 24) | (quint32(tail[1]) << 16) | (quint32(tail[2]) << 8) | quint32(tail[3]);
    return len > 0;
}

// ---- the working copy ----

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// SQLite's lock bytes: the pending byte, the reserved byte, the shared range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

bool setLock(int fd, short type, off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return ::fcntl(fd, F_SETLK, &fl) == 0;
}

// The database's shared lock on the file open on fd, as its readers take it:
// no writer changes the file while it is held, and other readers' locks
// never stand in its way. False when a writer held it for waitMs.
bool sharedLock(int fd, int waitMs) {
    for (int waited = 0;; waited += 10) {
        if (setLock(fd, F_RDLCK, kPendingByte, 1)) {
            const bool ok = setLock(fd, F_RDLCK, kSharedFirst, kSharedSize);
            setLock(fd, F_UNLCK, kPendingByte, 1);
            if (ok) return true;
        }
        if (waited >= waitMs) return false;
        ::usleep(10000);
    }
}

// The lock another program holds on the byte at off of the file open on fd
// that stands in the way of a lock of type: F_UNLCK for none.
short lockInTheWay(int fd, short type, off_t off) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off;
    fl.l_len = 1;
    return ::fcntl(fd, F_GETLK, &fl) == 0 ? fl.l_type : short(F_UNLCK);
}

// True when a program holds the write lock on the reserved byte of the file
// open on fd: a write under way, whose journal is its own and not one left
// by a write that stopped. A read lock there is no part of the database's
// protocol (anyone who may read the file can take one) and says nothing.
bool writerUnderWay(int fd) { return lockInTheWay(fd, F_RDLCK, kReservedByte) == F_WRLCK; }

// Copies every byte of in (from its start) into out. Returns 0 or errno.
int copyFd(int in, int out) {
    struct stat st {};
    if (::fstat(in, &st) != 0) return errno;
    off_t done = 0;
    bool plain = false;
    while (done < st.st_size && !plain) {
        off_t from = done;
        const ssize_t n = ::copy_file_range(in, &from, out, nullptr, size_t(st.st_size - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) plain = true;
        else return errno;
    }
    std::vector<char> buf(size_t(1) << 20);
    while (done < st.st_size) {
        const ssize_t r = ::pread(in, buf.data(), buf.size(), done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return r < 0 ? errno : EIO;
        for (ssize_t w = 0; w < r;) {
            const ssize_t k = ::write(out, buf.data() + w, size_t(r - w));
            if (k > 0) w += k;
            else if (k < 0 && errno != EINTR) return errno;
        }
        done += r;
    }
    struct stat now {};
    if (::fstat(out, &now) != 0) return errno;
    return now.st_size == st.st_size ? 0 : EIO;
}

// A folder of this user that nobody else may enter.
bool privateFolder(const QString &folder) {
    struct stat st {};
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// Closes the descriptors it holds, the lock with them.
struct Fds {
    std::vector<int> fds;
    int add(int fd) {
        if (fd >= 0) fds.push_back(fd);
        return fd;
    }
    ~Fds() {
        for (int fd : fds) ::close(fd);
    }
};

// What the open of a model file through a working copy made.
struct Taken {
    QString copy;                 // the working copy
    FileIdentity model;           // the model file as its bytes were read
    FileIdentity journal;         // the hot journal played into the copy, if any
    bool companions = false;      // a journal or WAL was copied beside it
    bool asked = false;           // the hot journal was rolled back on the user's answer
};

// The question put about a hot journal, and where its copy is kept.
struct HotJournalAsk {
    QString keepIn;
    std::function<bool(const HotJournal &)> rollBack;
};

quint32 be32(const unsigned char *p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]); }

// Whether the journal open on fd is the one of the write that left the file
// with this header as it is: the copy of page 1 it holds has the file's
// change counter, or the one before it (the write moves it on by one as it
// writes page 1); a journal that holds no copy of page 1 yet is the file's
// when the file's header gives the size the journal says the database had
// as its write began. One that cannot be read is taken as the file's.
bool journalOfThisFile(int fd, const QByteArray &fileHeader) {
    if (fileHeader.size() < 28) return true;
    const quint32 counter = be32(reinterpret_cast<const unsigned char *>(fileHeader.constData()) + 24);
    struct stat st {};
    unsigned char head[28];
    if (::fstat(fd, &st) != 0 || ::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head) || std::memcmp(head, kJournalMagic, 8) != 0)
        return true;
    const quint32 sector = be32(head + 20), pageSize = be32(head + 24);
    if (sector < 512 || sector > 65536 || pageSize < 512 || pageSize > 65536) return true;
    // Until page 1 is written the file's header still gives the size the
    // database had as the write began, which the journal's header keeps.
    const quint32 sizeBefore = be32(head + 16);
    const quint32 sizeInFile = be32(reinterpret_cast<const unsigned char *>(fileHeader.constData()) + 28);
    // Each synced part of the journal is a header, then records (a page
    // number, the page, a checksum) from the header's next sector on; the
    // next part's header starts at the sector after the last record.
    const off_t record = 8 + off_t(pageSize);
    for (off_t part = 0; part + 28 <= st.st_size;) {
        unsigned char h[12];
        if (::pread(fd, h, sizeof h, part) != ssize_t(sizeof h) || std::memcmp(h, kJournalMagic, 8) != 0) break;
        off_t at = part + off_t(sector);
        quint64 records = be32(h + 8);
        if (records == 0 || records == 0xffffffffu) records = at < st.st_size ? quint64((st.st_size - at) / record) : 0;
        for (quint64 i = 0; i < records && at + record <= st.st_size; ++i, at += record) {
            unsigned char number[4];
            if (::pread(fd, number, 4, at) != 4) return true;
            if (be32(number) != 1) continue;
            unsigned char was[4];
            if (::pread(fd, was, 4, at + 4 + 24) != 4) return true;
            const quint32 before = be32(was);
            return counter == before || counter == before + 1;
        }
        part = (at + off_t(sector) - 1) / off_t(sector) * off_t(sector);
        if (part <= 0) break;
    }
    return sizeInFile == sizeBefore;
}

QDateTime timeOf(const struct timespec &t) { return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000); }

// Keeps a copy of the journal open on fd in folder (this user's alone) as a
// new file named after the model, with the moment it was kept. Empty with
// why set when it cannot be kept.
QString keepJournal(int fd, const QString &folder, const QString &model, QString &why) {
    if (!privateFolder(folder)) {
        why = QStringLiteral("the folder is not one of this user's alone: ") + folder;
        return QString();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString base = nameThatFits(QFileInfo(model).fileName(), int(std::strlen("-journal ") + stamp.size() + 5));
    int out = -1;
    QString kept;
    for (int n = 1; out < 0 && n <= 99; ++n) {
        kept = QDir(folder).filePath(base + QStringLiteral("-journal ") + stamp + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()));
        out = ::open(QFile::encodeName(kept).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        why = systemText(errno);
        return QString();
    }
    const int err = copyFd(fd, out);
    const int synced = err ? err : ::fsync(out) == 0 ? 0 : errno;
    ::close(out);
    if (synced) {
        ::unlink(QFile::encodeName(kept).constData());
        why = systemText(synced);
        return QString();
    }
    return kept;
}

// The sentence on the model file after a refusal, from a look at it now.
QString afterwards(const FileIdentity &was, const QString &path) {
    const QString change = identityChange(was, path);
    return change.isEmpty() ? QStringLiteral(" The model file has not been changed.")
                            : QStringLiteral(" Meanwhile the model file was changed by someone else: ") + change;
}

// Reads the model file behind (no link followed) and the companion journal
// or WAL beside it into a new working copy in folder. The descriptors read
// are the ones checked; a companion is refused unless this user's program
// wrote it, and a journal that names a super-journal is refused.
Taken takeWorkingCopy(const QString &behind, const QString &shown, const QString &folder, const HotJournalAsk *ask) {
    Fds held;
    const QByteArray name = QFile::encodeName(behind);
    const int fd = held.add(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd < 0) {
        const int err = errno;
        throw QvError(err == ENOENT ? QvError::FileNotFound : QvError::Generic,
                      QStringLiteral("The model file cannot be read: %1\n%2").arg(shown, systemText(err)));
    }
    struct stat model {};
    if (::fstat(fd, &model) != 0 || !S_ISREG(model.st_mode))
        throw QvError(QvError::Generic, QStringLiteral("The model is not a plain file: ") + shown);
    if (!sharedLock(fd, 5000))
        throw QvError(QvError::Generic + 5, QStringLiteral("The model database is locked by another program or session; try again "
                                                           "in a moment: ") + shown);
    Taken t;
    t.model = identityOfFd(fd);
    // The companions the database would read into the model, judged by the
    // files opened here.
    int journal = -1, wal = -1;
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QByteArray cname = name + suffix;
        const int cfd = held.add(::open(cname.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        // A name too long for its folder cannot be there either.
        if (cfd < 0 && (errno == ENOENT || errno == ENAMETOOLONG)) continue;
        // A link there is refused as a journal this program did not write;
        // anything else that keeps it from being looked at is said as it is.
        if (cfd < 0 && errno != ELOOP) {
            const int err = errno;
            throw QvError(QvError::Generic, QStringLiteral("The model was not opened: the file beside it where the database keeps "
                                                           "the journal of an unfinished write cannot be looked at:\n%1\n%2\n%3")
                                                .arg(QFile::decodeName(cname), systemText(err), afterwards(t.model, behind).trimmed()));
        }
        struct stat c {};
        if (cfd < 0 || ::fstat(cfd, &c) != 0 || !playableCompanion(c, model))
            throw QvError(QvError::Generic, foreignJournalMessage(QFile::decodeName(cname), afterwards(t.model, behind)));
        // A WAL's index is made again from the WAL beside the copy.
        if (c.st_size == 0 || std::strcmp(suffix, "-shm") == 0) continue;
        const bool isJournal = std::strcmp(suffix, "-journal") == 0;
        if (isJournal) {
            // The journal of a write under way is that writer's; one whose
            // first byte is zero was finished.
            char first = 0;
            if (writerUnderWay(fd) || ::pread(cfd, &first, 1, 0) != 1 || first == 0) continue;
            // One set aside earlier in this session was decided on already.
            if (journalSetAside(c)) continue;
            if (namesSuperJournal(cfd))
                throw QvError(QvError::Generic, superJournalMessage(QFile::decodeName(cname), afterwards(t.model, behind)));
            // Only the journal of the write that left the file as it is
            // takes that write back: one older than the file's last write
            // would mix its pages into a newer file.
            const bool ofThisFile = journalOfThisFile(cfd, t.model.header);
            bool rollBack = ofThisFile;
            if (ask && ask->rollBack) {
                // Never decided silently: what it is, from when, whose, kept
                // first, and then rolled back or left on the user's answer.
                HotJournal found;
                found.journal = QFile::decodeName(cname);
                found.owner = userName(c.st_uid);
                found.written = timeOf(c.st_mtim);
                found.modelWritten = timeOf(model.st_mtim);
                found.ofThisFile = ofThisFile;
                if (!ask->keepIn.isEmpty()) found.keptAt = keepJournal(cfd, ask->keepIn, behind, found.notKept);
                rollBack = ask->rollBack(found) && ofThisFile;
                t.asked = rollBack;
            }
            if (!rollBack) {
                // The file is read alone; the journal stays beside it, set
                // aside for every later connection.
                setJournalAside(c);
                continue;
            }
            t.journal = identityOfFd(cfd);
            journal = cfd;
        } else {
            wal = cfd;
        }
        if (companionHook()) companionHook()(QFile::decodeName(cname));
    }
    // The copy and its companions: new files of this user's alone.
    // A long name is cut, so that the copy's own journal and WAL fit beside it.
    const QString base = nameThatFits(QFileInfo(behind).fileName(), int(std::strlen(".working-00000000-journal")));
    QString copy;
    int out = -1;
    for (int attempt = 0; out < 0 && attempt < 100; ++attempt) {
        copy = QDir(folder).filePath(QStringLiteral("%1.working-%2").arg(base).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        out = ::open(QFile::encodeName(copy).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        const int err = errno;
        throw QvError(QvError::Generic, QStringLiteral("The model cannot be opened: its working copy cannot be made in %1\n%2")
                                            .arg(folder, systemText(err)));
    }
    held.add(out);
    QStringList made{copy};
    const auto fail = [&](int err) {
        for (const QString &f : made) QFile::remove(f);
        const int number = err == ENOSPC || err == EDQUOT ? QvError::Generic + 13 : QvError::Generic;
        return QvError(number, QStringLiteral("The model cannot be opened: its working copy cannot be written in %1\n%2")
                                   .arg(folder, systemText(err)));
    };
    if (const int err = copyFd(fd, out)) throw fail(err);
    for (const auto &[cfd, suffix] : {std::pair<int, const char *>{journal, "-journal"}, {wal, "-wal"}}) {
        if (cfd < 0) continue;
        const QString to = copy + QLatin1String(suffix);
        const int cout = held.add(::open(QFile::encodeName(to).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (cout < 0) throw fail(errno);
        made << to;
        if (const int err = copyFd(cfd, cout)) throw fail(err);
        t.companions = true;
    }
    t.copy = copy;
    return t;
}

// The file a name leads to, through every symbolic link.
QString fileBehindName(const QString &path) {
    const QFileInfo fi(path);
    const QString target = fi.canonicalFilePath();
    return target.isEmpty() ? fi.absoluteFilePath() : target;
}

void removeWorkingCopy(const QString &copy) {
    if (copy.isEmpty()) return;
    for (const char *suffix : {"", "-journal", "-wal", "-shm", "-before"}) QFile::remove(copy + QLatin1String(suffix));
}

// ---- the journal guard ----
// The database looks for a journal or WAL beside its file again at every
// read, not only when the file opens, and rolls one it finds into the file.
// Every model connection goes through a file system layer of our own that
// passes the database's calls on unchanged, except that a journal or WAL
// this user's program did not write is never found (a read sees the model
// as its file holds it, which is also right while another user's write is
// under way) and never opened (a write that would use it fails, and says why).

// The file the database last refused on this thread, for its message.
thread_local std::string tRefusedCompanion;
sqlite3_vfs *gBaseVfs = nullptr;
sqlite3_vfs gGuardVfs;

// The length of the "-journal" or "-wal" that ends name, else 0.
size_t companionSuffix(const char *name) {
    const size_t n = std::strlen(name);
    for (const char *suffix : {"-journal", "-wal"}) {
        const size_t k = std::strlen(suffix);
        if (n > k && std::strcmp(name + n - k, suffix) == 0) return k;
    }
    return 0;
}

// True when name is a journal or WAL there that this user's program did
// not write beside the database it belongs to, or one an open set aside.
bool foreignCompanionFile(const char *name) {
    if (!name) return false;
    const size_t k = companionSuffix(name);
    if (!k) return false;
    struct stat c {}, model {};
    if (::lstat(name, &c) != 0) return false;
    const std::string db(name, std::strlen(name) - k);
    return ::stat(db.c_str(), &model) == 0 && (!playableCompanion(c, model) || journalSetAside(c));
}

// Why the database gave up on the last companion it was refused ("super" for
// a journal that names a super-journal), for its message.
thread_local std::string tRefusedWhy;
// The system's error of a companion that could not be made ("make").
thread_local int tRefusedErrno = 0;

// The head of the unix file layer's file: its methods, its file system
// layer, its inode's locks, then the descriptor.
struct UnixFileHead {
    const sqlite3_io_methods *methods;
    void *vfs;
    void *inode;
    int h;
};

int refuseCompanion(const char *name, sqlite3_file *file, const char *why = "") {
    if (file->pMethods) file->pMethods->xClose(file);
    file->pMethods = nullptr;
    tRefusedCompanion = name;
    tRefusedWhy = why;
    return SQLITE_CANTOPEN;
}

// A journal or WAL the database opens to write into. The file is opened
// here, never by the database's file layer, which would open by the name
// whatever is there by then (a link's target, a FIFO it would wait on): a
// new one is made as a new file (never through a link), one that is there
// is opened without following a link and judged by its descriptor. The
// file layer then gets that descriptor in place of the one of a harmless
// file it opens, so what it writes goes into the file judged. A new one gets
// no more rights than the model allows (see playableCompanion).
int openCompanionToWrite(const char *name, sqlite3_file *file, int flags, int *outFlags) {
    static const char kStandIn[] = "/dev/null\0";
    file->pMethods = nullptr;
    const size_t k = companionSuffix(name);
    const std::string db(name, std::strlen(name) - k);
    struct stat model {};
    if (std::strncmp(gBaseVfs->zName, "unix", 4) != 0 || ::stat(db.c_str(), &model) != 0) return SQLITE_CANTOPEN;
    if (companionHook()) companionHook()(QFile::decodeName(name));
    int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool made = fd >= 0;
    struct stat c {};
    if (made) {
        // Its owner and group as the database gives them (the model's, for
        // the administrator); its group may write it only when that is the
        // model's group.
        if (::geteuid() == 0) (void)!::fchown(fd, model.st_uid, model.st_gid);
        else (void)!::fchown(fd, uid_t(-1), model.st_gid);
        if (::fstat(fd, &c) != 0) c.st_gid = gid_t(-1);
        ::fchmod(fd, companionMode(model, c.st_gid));
        // The new entry reaches the disk with the file.
        const std::string folder = QFileInfo(QFile::decodeName(db.c_str())).absolutePath().toStdString();
        if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    } else {
        if (errno != EEXIST && errno != ELOOP) {   // the folder or the disk refuses it
            tRefusedErrno = errno;
            tRefusedCompanion = name;
            tRefusedWhy = "make";
            return SQLITE_CANTOPEN;
        }
        fd = ::open(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool own = fd >= 0 && ::fstat(fd, &c) == 0 && playableCompanion(c, model) && !journalSetAside(c) &&
                         (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
        if (!own) {
            if (fd >= 0) ::close(fd);
            return refuseCompanion(name, file);
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (tRefusedWhy == "gone" && tRefusedCompanion == name) {   // what the database tried before is past
        tRefusedCompanion.clear();
        tRefusedWhy.clear();
    }
    const int rc = gBaseVfs->xOpen(gBaseVfs, kStandIn, file, flags, outFlags);
    const int h = rc == SQLITE_OK ? reinterpret_cast<const UnixFileHead *>(file)->h : -1;
    if (h < 0 || ::dup3(fd, h, O_CLOEXEC) < 0) {
        ::close(fd);
        if (rc == SQLITE_OK) refuseCompanion(name, file);
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    ::close(fd);
    return SQLITE_OK;
}

int guardOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags) {
    if (name && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) && (flags & SQLITE_OPEN_CREATE) && companionSuffix(name))
        return openCompanionToWrite(name, file, flags, outFlags);
    if ((flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) && foreignCompanionFile(name)) {
        tRefusedCompanion = name;
        tRefusedWhy.clear();
        return SQLITE_CANTOPEN;
    }
    // A journal that is there already is one the database is about to play
    // back. It is judged by the file the database has actually opened (its
    // descriptor), never by its name looked up before.
    if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL) && !(flags & SQLITE_OPEN_CREATE)) {
        if (companionHook()) companionHook()(QFile::decodeName(name));
        // Only the unix file layer's files are known here: another one's journal is not played back.
        if (std::strncmp(gBaseVfs->zName, "unix", 4) != 0) {
            tRefusedCompanion = name;
            tRefusedWhy.clear();
            return SQLITE_CANTOPEN;
        }
        const int rc = gBaseVfs->xOpen(gBaseVfs, name, file, flags, outFlags);
        if (rc != SQLITE_OK) {
            // Found a moment ago, and not there now: someone else took it
            // away or swapped something in (the database may try again).
            tRefusedCompanion = name;
            tRefusedWhy = "gone";
            return rc;
        }
        if (tRefusedWhy == "gone" && tRefusedCompanion == name) {
            tRefusedCompanion.clear();
            tRefusedWhy.clear();
        }
        const int fd = reinterpret_cast<const UnixFileHead *>(file)->h;
        struct stat c {}, model {};
        const size_t k = companionSuffix(name);
        const std::string db(name, std::strlen(name) - k);
        const bool own = fd >= 0 && k && ::fstat(fd, &c) == 0 && ::stat(db.c_str(), &model) == 0 && playableCompanion(c, model) &&
                         !journalSetAside(c);
        if (own && !namesSuperJournal(fd)) return SQLITE_OK;
        if (file->pMethods) file->pMethods->xClose(file);
        file->pMethods = nullptr;
        tRefusedCompanion = name;
        tRefusedWhy = own ? "super" : "";
        return SQLITE_CANTOPEN;
    }
    return gBaseVfs->xOpen(gBaseVfs, name, file, flags, outFlags);
}

// The database deletes a database's own companions only (its journal, WAL
// and index, and the super-journal of a write across databases that it made
// itself): never a file that a journal names.
int guardDelete(sqlite3_vfs *, const char *name, int syncDir) {
    static const QRegularExpression companion(QStringLiteral("(-journal|-wal|-shm|-mj[0-9A-F]{6}9[0-9A-F]{2})$"));
    if (!name || !companion.match(QFile::decodeName(name)).hasMatch()) {
        tRefusedCompanion = name ? name : "";
        tRefusedWhy = "delete";
        return SQLITE_IOERR_DELETE;
    }
    if (companionHook() && companionSuffix(name)) companionHook()(QFile::decodeName(name));
    return gBaseVfs->xDelete(gBaseVfs, name, syncDir);
}

int guardAccess(sqlite3_vfs *, const char *name, int flags, int *out) {
    const int rc = gBaseVfs->xAccess(gBaseVfs, name, flags, out);
    if (rc == SQLITE_OK && *out && flags == SQLITE_ACCESS_EXISTS && foreignCompanionFile(name)) *out = 0;
    return rc;
}

// The guard's name for a connection to ask for, or null where it could not be set up.
const char *guardVfs() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        gBaseVfs = sqlite3_vfs_find(nullptr);
        if (!gBaseVfs) return;
        gGuardVfs = *gBaseVfs;
        gGuardVfs.zName = "quorvane-guard";
        gGuardVfs.pNext = nullptr;
        gGuardVfs.xOpen = guardOpen;
        gGuardVfs.xAccess = guardAccess;
        gGuardVfs.xDelete = guardDelete;
        ready = sqlite3_vfs_register(&gGuardVfs, 0) == SQLITE_OK;
    });
    return ready ? gGuardVfs.zName : nullptr;
}

// The sum, wrapping around, of a hash of each row's values (each value with
// its type): what a table's rows give for an index's columns and row number
// is what the index's entries give exactly when they hold the same entries.
void rowSumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    auto *sum = static_cast<sqlite3_uint64 *>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_uint64)));
    if (!sum) return;
    sqlite3_uint64 h = 1469598103934665603ull;
    auto mix = [&h](const void *data, int n) {
        for (int i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char *>(data)[i]) * 1099511628211ull;
    };
    for (int i = 0; i < argc; ++i) {
        const unsigned char type = static_cast<unsigned char>(sqlite3_value_type(argv[i]));
        mix(&type, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
            mix(&v, sizeof v);
        } else if (type == SQLITE_FLOAT) {
            const double v = sqlite3_value_double(argv[i]);
            mix(&v, sizeof v);
        } else if (type != SQLITE_NULL) {
            const void *v = type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(argv[i])) : sqlite3_value_blob(argv[i]);
            const int n = sqlite3_value_bytes(argv[i]);
            mix(&n, sizeof n);
            if (v) mix(v, n);
        }
    }
    h ^= h >> 31;
    h *= 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
    *sum += h;
}
void rowSumFinal(sqlite3_context *ctx) {
    auto *sum = static_cast<sqlite3_uint64 *>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, sum ? sqlite3_int64(*sum) : 0);
}

QByteArray quotedName(QByteArray name) { return '"' + name.replace('"', "\"\"") + '"'; }
QByteArray quotedText(QByteArray text) { return '\'' + text.replace('\'', "''") + '\''; }

// The check of a model file, on read-only connections of its own, in
// threads of its own. Letting it go (the model closed before its finding was
// asked for) interrupts it and waits for the threads.
//
// It checks what a save would carry, in steps that a few threads share so
// that it takes about as long as the reading beside it: the pages of the
// whole file (quick_check: every page reads back, every tree is well formed,
// no page is lost or used twice), then every index against its table, each
// read once in its order (an index that lacks a row of its table, or holds
// one it has not, reads back page by page intact, yet a save would carry it
// and grouped queries on it fail). An index this cannot read so (on an
// expression, or of part of its table) has its table checked whole
// (integrity_check of the table).
class PageCheckJob {
public:
    explicit PageCheckJob(const QString &path) : mPath(QFile::encodeName(path)) {
        mThread = std::thread([this] { run(); });
    }
    ~PageCheckJob() {
        {
            std::lock_guard<std::mutex> g(mMutex);
            mCancelled = true;
            for (sqlite3 *db : mDbs) sqlite3_interrupt(db);
        }
        if (mThread.joinable()) mThread.join();
    }
    PageCheckJob(const PageCheckJob &) = delete;
    PageCheckJob &operator=(const PageCheckJob &) = delete;

    // What the check said ("ok" for an intact file), or nothing when it
    // could not run.
    std::optional<QString> finding() {
        if (mThread.joinable()) mThread.join();
        return mFinding;
    }

private:
    // One step: a statement whose first row is a finding ("ok" when intact),
    // or a read of an index's entries or of its table's rows (count and sum).
    struct Step {
        QByteArray sql;
        sqlite3_int64 size = 0;   // the table's highest row number: the largest go first
        bool finding = false;
        QByteArray index, table;   // what a read reads
        sqlite3_int64 count = -1, sum = 0;
    };
    // An index and the two steps that read it: its table's rows, its entries.
    struct Pair {
        QByteArray index, table;
        size_t rows = 0, entries = 0;
    };

    sqlite3 *open() {
        sqlite3 *db = openAlone();
        std::lock_guard<std::mutex> g(mMutex);
        if (!db) {
            mFailed = true;
            return nullptr;
        }
        mDbs.push_back(db);
        if (mCancelled) sqlite3_interrupt(db);
        return db;
    }
    void close(sqlite3 *db) {
        if (!db) return;
        {
            std::lock_guard<std::mutex> g(mMutex);
            mDbs.erase(std::remove(mDbs.begin(), mDbs.end(), db), mDbs.end());
        }
        sqlite3_close(db);
    }
    // A connection apart from those the check's threads share.
    sqlite3 *openAlone() const {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(mPath.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, guardVfs()) != SQLITE_OK ||
            sqlite3_create_function_v2(db, "qv_rowsum", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, rowSumStep,
                                       rowSumFinal, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 5000);
        return db;
    }
    static void readSum(sqlite3 *db, Step &step) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, step.sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            step.count = sqlite3_column_int64(st, 0);
            step.sum = sqlite3_column_int64(st, 1);
        }
        sqlite3_finalize(st);
    }
    bool done() {
        std::lock_guard<std::mutex> g(mMutex);
        return mCancelled || mFailed || mDamage.has_value();
    }
    void take(sqlite3 *db, Step &step) {
        sqlite3_stmt *st = nullptr;
        bool read = false;
        std::optional<QString> said;
        int rc = sqlite3_prepare_v2(db, step.sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            read = true;
            if (step.finding) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
                said = QString::fromUtf8(t ? t : "");
            } else {
                step.count = sqlite3_column_int64(st, 0);
                step.sum = sqlite3_column_int64(st, 1);
            }
        }
        // A read that the file's damage stops is a finding too.
        if (!read && (rc & 0xff) == SQLITE_CORRUPT)
            said = (step.finding ? QString() : QStringLiteral("index %1 of table %2 cannot be read: ")
                                                        .arg(QString::fromUtf8(step.index), QString::fromUtf8(step.table))) +
                   QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        std::lock_guard<std::mutex> g(mMutex);
        if (!read && !said) mFailed = true;
        else if (said && said->compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0 && !mDamage) mDamage = *said;
    }
    // The text of a query's rows, one column.
    static std::vector<QByteArray> column(sqlite3 *db, const QByteArray &sql, int col = 0) {
        std::vector<QByteArray> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
                out.push_back(t ? QByteArray(t) : QByteArray());
            }
        sqlite3_finalize(st);
        return out;
    }
    void plan(sqlite3 *db) {
        mSteps.push_back({"PRAGMA quick_check(1)", 0, true, {}, {}});
        for (const QByteArray &table : column(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0")) {
            const QByteArray t = quotedName(table);
            sqlite3_int64 size = 0;
            bool whole = false;   // a table without row numbers is checked whole
            {
                sqlite3_stmt *st = nullptr;
                if (sqlite3_prepare_v2(db, ("SELECT max(rowid) FROM " + t).constData(), -1, &st, nullptr) != SQLITE_OK) whole = true;
                else if (sqlite3_step(st) == SQLITE_ROW) size = sqlite3_column_int64(st, 0);
                sqlite3_finalize(st);
            }
            std::vector<std::pair<QByteArray, QByteArray>> indexes;   // name, its columns and the row number
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?", -1, &st, nullptr) !=
                SQLITE_OK) {
                whole = true;
            } else {
                sqlite3_bind_text(st, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                    const auto *sql = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
                    if (sql && QByteArray(sql).toUpper().contains(" WHERE ")) whole = true;   // of part of its table
                    QByteArray cols;
                    for (const QByteArray &c : column(db, "SELECT name FROM pragma_index_info(" + quotedText(name) + ")")) {
                        if (c.isEmpty()) whole = true;   // on an expression
                        cols += quotedName(c) + ", ";
                    }
                    if (cols.isEmpty()) whole = true;
                    indexes.push_back({name, cols + "rowid"});
                }
            }
            sqlite3_finalize(st);
            if (whole) {
                mSteps.push_back({"PRAGMA integrity_check(" + quotedText(table) + ")", size, true, {}, table});
                continue;
            }
            for (const auto &[name, cols] : indexes) {
                Pair p{name, table, mSteps.size(), mSteps.size() + 1};
                mSteps.push_back({"SELECT count(*), qv_rowsum(" + cols + ") FROM " + t + " NOT INDEXED", size, false, name, table});
                mSteps.push_back(
                    {"SELECT count(*), qv_rowsum(" + cols + ") FROM " + t + " INDEXED BY " + quotedName(name), size, false, name, table});
                mPairs.push_back(p);
            }
        }
        // The largest tables first, the page check with them.
        mOrder.resize(mSteps.size());
        for (size_t i = 0; i < mOrder.size(); ++i) mOrder[i] = i;
        std::stable_sort(mOrder.begin() + 1, mOrder.end(), [this](size_t a, size_t b) { return mSteps[a].size > mSteps[b].size; });
    }
    void run() {
        sqlite3 *db = open();
        if (!db) return;
        plan(db);
        std::atomic<size_t> next{0};
        auto work = [&](sqlite3 *on) {
            for (size_t i; !done() && (i = next++) < mOrder.size();) take(on, mSteps[mOrder[i]]);
        };
        const size_t helpers = std::min<size_t>(3, mSteps.size() > 1 ? mSteps.size() - 1 : 0);
        std::vector<std::thread> threads;
        for (size_t h = 0; h < helpers; ++h)
            threads.emplace_back([&] {
                sqlite3 *own = open();
                if (own) work(own);
                close(own);
            });
        work(db);
        for (std::thread &t : threads) t.join();
        close(db);
        std::lock_guard<std::mutex> g(mMutex);
        if (!mDamage && !mFailed && !mCancelled)
            for (const Pair &p : mPairs) {
                Step &rows = mSteps[p.rows], &entries = mSteps[p.entries];
                if (rows.count == entries.count && rows.sum == entries.sum) continue;
                // The two reads ran apart: a file that another program wrote
                // meanwhile is read again, both in one transaction, before
                // it is said to be damaged.
                if (sqlite3 *again = openAlone()) {
                    const bool inOne = sqlite3_exec(again, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
                    rows.count = entries.count = -1;
                    if (inOne) {
                        readSum(again, rows);
                        readSum(again, entries);
                    }
                    sqlite3_exec(again, "COMMIT", nullptr, nullptr, nullptr);
                    sqlite3_close(again);
                    if (!inOne || rows.count < 0 || entries.count < 0) {
                        mFailed = true;
                        break;
                    }
                    if (rows.count == entries.count && rows.sum == entries.sum) continue;
                }
                mDamage = QStringLiteral("index %1 does not hold the rows of table %2: %3 of its entries for %4 rows%5")
                              .arg(QString::fromUtf8(p.index), QString::fromUtf8(p.table))
                              .arg(entries.count)
                              .arg(rows.count)
                              .arg(rows.count == entries.count ? QStringLiteral(", not all of them for these rows") : QString());
                break;
            }
        if (mDamage) mFinding = *mDamage;
        else if (!mFailed && !mCancelled) mFinding = QStringLiteral("ok");
    }

    QByteArray mPath;
    std::thread mThread;
    std::mutex mMutex;
    std::vector<sqlite3 *> mDbs;
    std::vector<Step> mSteps;
    std::vector<Pair> mPairs;
    std::vector<size_t> mOrder;   // the steps in the order they are taken
    bool mCancelled = false;
    bool mFailed = false;   // a step that could not run
    std::optional<QString> mDamage;
    std::optional<QString> mFinding;
};

QString uniqueConnectionName();

// The stamp of each table named, read on db: its number of rows and a sum
// over the place and the writing transaction of each, so that any row
// another transaction inserts, changes or deletes changes it. The server
// reads only the rows' headers, never their values. False with the
// server's text in error when it cannot be read.
bool stampsOn(const QSqlDatabase &db, const QStringList &tables, QHash<QString, QString> &out, QString &error) {
    out.clear();
    if (tables.isEmpty()) return true;
    QStringList parts;
    for (const QString &t : tables)
        parts << QStringLiteral("SELECT CAST(? AS text), count(*)::text || '/' || "
                                "coalesce(sum(hashtextextended(ctid::text || xmin::text, 0)), 0)::text FROM %1")
                     .arg(quoteIdent(t));
    const QString sql = parts.join(QStringLiteral(" UNION ALL "));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < int(tables.size()); ++i) q.bindValue(i, tables.at(i));
    ok = ok && q.exec();
    if (!ok) {
        error = q.lastError().databaseText().trimmed();
        if (error.isEmpty()) error = q.lastError().text();
        return false;
    }
    while (q.next()) out.insert(q.value(0).toString(), q.value(1).toString());
    return true;
}

// The stamps of a server model's tables as it is opened, read on a server
// session of their own beside the load: the job's snapshot is taken before
// the constructor returns, so before the load reads a row; the tables are
// stamped smallest first, and a write waits only for its own table's stamp.
class StampJob {
public:
    StampJob(const ServerLogon &logon, const QString &host, int port, const QStringList &tables) {
        mThread = std::thread([this, logon, host, port, tables] { run(logon, host, port, tables); });
        std::unique_lock<std::mutex> g(mMutex);
        mChanged.wait(g, [this] { return mSnapshotTaken; });
    }
    ~StampJob() {
        {
            std::lock_guard<std::mutex> g(mMutex);
            mCancelled = true;
        }
        if (mThread.joinable()) mThread.join();
    }
    StampJob(const StampJob &) = delete;
    StampJob &operator=(const StampJob &) = delete;
    // Waits for one table's stamp; false with the reason when it could not
    // be read, or with none for a table that was not there.
    bool stampOf(const QString &table, QString &stamp, QString &error) {
        std::unique_lock<std::mutex> g(mMutex);
        mChanged.wait(g, [&] { return mDone || mStamps.contains(table); });
        const auto it = mStamps.constFind(table);
        if (it != mStamps.constEnd()) {
            stamp = it.value();
            return true;
        }
        error = mError;   // empty for a table that was not there as the model opened
        return false;
    }

private:
    void run(const ServerLogon &logon, const QString &host, int port, const QStringList &tables) {
        const QString name = uniqueConnectionName();
        {
            QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            dbx.setHostName(host);
            if (port > 0) dbx.setPort(port);
            dbx.setDatabaseName(logon.database);
            dbx.setConnectOptions(QStringLiteral("connect_timeout=10"));
            bool ok = logon.trusted ? dbx.open() : dbx.open(logon.user, logon.password);
            QString error;
            {
                QSqlQuery q(dbx);
                // The snapshot of the whole transaction is taken by its first statement.
                ok = ok && q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")) && q.exec(QStringLiteral("SELECT 1"));
                if (!ok) error = (dbx.lastError().isValid() ? dbx.lastError() : q.lastError()).text().trimmed();
                {
                    std::lock_guard<std::mutex> g(mMutex);
                    mSnapshotTaken = true;
                    mError = error;
                }
                mChanged.notify_all();
                QStringList order;
                if (ok && q.exec(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                                                "n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND n.nspname = "
                                                "current_schema() ORDER BY c.reltuples, c.oid")))
                    while (q.next())
                        if (tables.contains(q.value(0).toString())) order << q.value(0).toString();
                for (const QString &t : tables)
                    if (!order.contains(t)) order << t;
                for (const QString &t : std::as_const(order)) {
                    if (!ok) break;
                    QHash<QString, QString> one;
                    ok = stampsOn(dbx, {t}, one, error);
                    std::lock_guard<std::mutex> g(mMutex);
                    if (!ok) mError = error.isEmpty() ? QStringLiteral("no stamps") : error;
                    else mStamps.insert(t, one.value(t));
                    if (mCancelled) break;
                    mChanged.notify_all();
                }
                q.exec(QStringLiteral("COMMIT"));
            }
            dbx.close();
        }
        QSqlDatabase::removeDatabase(name);
        {
            std::lock_guard<std::mutex> g(mMutex);
            mDone = true;
        }
        mChanged.notify_all();
    }
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mSnapshotTaken = false, mDone = false, mCancelled = false;
    QHash<QString, QString> mStamps;
    QString mError;
};

} // namespace

// The identity of the open file fd, as fileIdentity tells it of a name.
FileIdentity identityOfFd(int fd) {
    FileIdentity id;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return id;
    id.known = true;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    char head[100];
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    id.header = QByteArray(head, n > 0 ? int(n) : 0);
    return id;
}

struct Connection::Impl {
    QString connName;
    QString cs;
    QString path;
    QString provider = QStringLiteral("QSQLITE");
    bool open = false;
    int mode = adModeReadWrite;
    int txDepth = 0;
    bool holdsLock = true;
    std::unique_ptr<FileLock> lock = std::make_unique<FileLock>();
    QString unusableLock;
    QString unusableLockUser;
    bool lockOfOtherUser = false;
    // The driver's own SQLite connection, reached through the C library when
    // the driver runs on the library linked here; null otherwise (statements
    // then go through Qt SQL). Statements are prepared once and kept by their
    // text, so a statement run for every row is parsed once.
    sqlite3 *handle = nullptr;
    QHash<QString, sqlite3_stmt *> statements;
    std::function<void()> workHook;   // a test's (setWorkHook)
    std::function<void(qint64)> commitHook;   // a test's (setCommitHook)
    // The bound on what one read returns (setReadBound); zero for none.
    qint64 boundRows = 0, boundBytes = 0;
    bool boundReached = false;
    // A server connection: its logon (the password only for the connect
    // calls of this connection and its seconds), its statements prepared on
    // the server and kept by their text, the server forms of the statements,
    // and the tables' keys.
    bool server = false;
    ServerLogon logon;
    struct PgQuery {
        explicit PgQuery(const QSqlDatabase &db) : q(db) {}
        QSqlQuery q;
        bool busy = false;
    };
    QHash<QString, std::shared_ptr<PgQuery>> pgQueries;
    QHash<QString, QString> pgForms;
    QHash<QString, QStringList> pgKeys;
    // The server session's claim on its model and the guard of its rows: the
    // stamp of each table as this connection last read or wrote it, the
    // tables the open transaction has locked, the table each written
    // statement writes; lost while the server does not answer.
    bool claimed = false;
    bool guarded = false;
    bool lost = false;
    bool restampAll = false;
    std::unique_ptr<StampJob> openingStamps;   // the stamps as the model opened, as they are needed
    QHash<QString, QString> stamps;
    QSet<QString> lockedTables;
    QHash<QString, QString> writeTargets;
    // The check of the file's pages, while it runs or until its finding is known.
    std::unique_ptr<PageCheckJob> pageCheck;
    std::optional<QString> pageFinding;
    // A model file opened through a working copy: the folder it is made in,
    // the copy while open, the model file as read or last published, the
    // journal played into the copy, the publisher and a publish that waits
    // for the outermost transaction. privateCopy: a connection to a working
    // copy (a second connection of one).
    QString workFolder;
    QString workPath;
    FileIdentity seen;
    FileIdentity played;
    HotJournalAsk hotJournalAsk;
    bool rolledBack = false;
    std::function<void()> publisher;
    FileIdentity published;   // the working copy as the model file holds it
    bool publishedInTx = false;   // published from inside the open transaction: so once it commits
    bool privateCopy = false;
    bool workingFile = false;   // the file open is a working copy (this connection's or another's), written
    QString databasePath() const { return workPath.isEmpty() ? path : workPath; }

    QSqlDatabase database() const { return connName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(connName, false); }
    std::optional<QSqlQuery> catalogue(const QString &table, const QString &serverQuery, const char *pragma) const;
    void finalizeStatements() {
        for (sqlite3_stmt *s : std::as_const(statements)) sqlite3_finalize(s);
        statements.clear();
    }
    void dropServerStatements() {
        pgQueries.clear();
        pgKeys.clear();
    }
    void drop() {
        pageCheck.reset();
        pageFinding.reset();
        // The kept statements go before the driver closes the database.
        finalizeStatements();
        dropServerStatements();
        lockedTables.clear();
        restampAll = false;
        handle = nullptr;
        const auto copyGoes = qScopeGuard([this] {
            // What was not published is not kept: the model file is the last save.
            removeWorkingCopy(workPath);
            workPath.clear();
        });
        if (connName.isEmpty()) return;
        {
            QSqlDatabase dbx = QSqlDatabase::database(connName, false);
            if (dbx.isOpen()) dbx.close();
        }
        QSqlDatabase::removeDatabase(connName);
        connName.clear();
        open = false;
        txDepth = 0;
        lock->release();
    }
    ~Impl() { drop(); }
};

namespace {

// ---- the command units ----
// The units open on this thread and the working copies whose state before
// the command the outermost one has kept (or found it could not keep).
struct OpenUnits {
    int depth = 0;
    QSet<QString> kept;
};
OpenUnits &openUnits() {
    static thread_local OpenUnits units;
    return units;
}

const char kBefore[] = "-before";

// Puts what the working copy at copy holds (all of it, or nothing where
// empty) at "<copy>-before": made as a new file beside it in its private
// folder, written through descriptors and given its name in one step.
// False when it could not be made; nothing of it is left then.
bool writeStateBefore(sqlite3 *handle, const QString &copy, bool empty) {
    const QFileInfo fi(copy);
    const int dfd = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) return false;
    const auto closing = qScopeGuard([dfd] { ::close(dfd); });
    const QByteArray name = QFile::encodeName(fi.fileName());
    const QByteArray tmp = name + QByteArrayLiteral("-before.tmp"), kept = name + QByteArray(kBefore);
    ::unlinkat(dfd, tmp.constData(), 0);   // one a killed run left
    const int out = ::openat(dfd, tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return false;
    bool done = true;
    if (!empty) {
        // Under a read lock, so that no other connection's write reaches the
        // file while its bytes are copied; nothing of this connection's
        // transaction is in the file yet.
        const bool own = sqlite3_get_autocommit(handle) != 0;
        if (own) sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        done = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
        const int in = done ? ::openat(dfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
        done = in >= 0 && copyFd(in, out) == 0;
        if (in >= 0) ::close(in);
        if (own) sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
    done = ::close(out) == 0 && done && ::renameat(dfd, tmp.constData(), dfd, kept.constData()) == 0;
    if (!done) ::unlinkat(dfd, tmp.constData(), 0);
    return done;
}

// Before the first write of an open unit into the working copy of d: what
// the copy holds is kept, once per unit. A copy that holds nothing the model
// file lacks is kept as an empty mark: the model file is that state.
void keepStateBefore(Connection::Impl &d) {
    OpenUnits &u = openUnits();
    const QString copy = d.databasePath();
    if (u.kept.contains(copy)) return;
    u.kept.insert(copy);
    // A write of this connection's already in its open transaction: the
    // file is not the state before it (the unit opened inside a write).
    if (sqlite3_txn_state(d.handle, "main") == SQLITE_TXN_WRITE) return;
    bool empty = false;
    if (!d.workPath.isEmpty()) {
        const FileIdentity now = fileIdentity(d.workPath);
        empty = now.size == d.published.size && now.header == d.published.header;
    }
    writeStateBefore(d.handle, copy, empty);
}

// A statement about to write the working copy of d, inside an open unit.
void beforeWriting(Connection::Impl &d, sqlite3_stmt *st) {
    if (openUnits().depth > 0 && d.workingFile && d.handle && !sqlite3_stmt_busy(st) && !sqlite3_stmt_readonly(st)) keepStateBefore(d);
}


QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("qvdb_%1").arg(++counter);
}

// The SQLite result code (primary part) of a failed statement, or 0.
int sqliteCode(const QSqlError &e) {
    bool ok = false;
    const int c = e.nativeErrorCode().toInt(&ok);
    return ok ? (c & 0xff) : 0;
}

// A failed statement as the driver reports it: the SQLite result code (its
// primary part, or 0), the database's text and the driver's.
struct Failure {
    int code = 0;
    QString databaseText;
    QString driverText;
    // The whole text, joined as Qt SQL joins its error's texts.
    QString text() const {
        QString t = databaseText;
        if (!databaseText.isEmpty() && !driverText.isEmpty() && !databaseText.endsWith(QLatin1Char('\n'))) t += QLatin1Char(' ');
        return t + driverText;
    }
};

Failure failureOf(const QSqlError &e) { return {sqliteCode(e), e.databaseText(), e.driverText()}; }
// A server's failure: its codes are not SQLite's, so none is taken.
Failure serverFailureOf(const QSqlError &e) { return {0, e.databaseText().trimmed(), e.driverText()}; }

// The advisory lock of the server session that has a model's database open
// for writing ("QvMo"); such locks belong to one database.
constexpr qint64 kModelClaim = 0x51764d6f;

// The error of a failed opening or statement. The failures a user can act on
// (locked, damaged, not a database, read-only) are said once, in words, with
// the file they concern; others keep the database's text. The statement, when
// there is one, follows on a line of its own beginning "Statement: ": it is for
// the log, and the prompt layer never shows it.
// file: the model file; opening: the failure is the file's opening.
QvError sqlError(const Failure &e, const QString &what, const QString &file, bool opening) {
    const int code = e.code;
    if ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN) && !tRefusedCompanion.empty()) {
        const QString refused = QString::fromStdString(tRefusedCompanion);
        const std::string why = tRefusedWhy;
        const bool super = why == "super", deleting = why == "delete";
        tRefusedCompanion.clear();
        tRefusedWhy.clear();
        const QString said =
            super      ? superJournalMessage(refused, QStringLiteral(" The model file has not been changed."), opening)
            : deleting ? QStringLiteral("The database was kept from deleting a file that is not one of its own: %1").arg(refused)
            : why == "make" || why == "gone"
                ? (opening ? QStringLiteral("The model was not opened: ") : QStringLiteral("The model was not saved, nor the change written into it: ")) +
                      inPlaceRefusal(refused, why, tRefusedErrno) + QStringLiteral("\nThe model file has not been changed.")
                : foreignJournalMessage(refused, QStringLiteral(" The model file has not been changed."), opening);
        return QvError(QvError::Generic, said + (what.isEmpty() ? QString() : QStringLiteral("\nStatement: ") + what));
    }
    QString msg = e.databaseText.isEmpty() ? e.text() : e.databaseText;
    const QString detail = file.isEmpty() ? QStringLiteral(" (%1)").arg(msg) : QString();
    const QString where = file.isEmpty() ? QString() : QStringLiteral(": ") + QDir::toNativeSeparators(file);
    switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        msg = QStringLiteral("The model database is locked by another program or session; try again in a moment") + where +
              detail;
        break;
    case 11: // SQLITE_CORRUPT
        msg = QStringLiteral("The model database is damaged and cannot be read") + where + detail;
        break;
    case 26: // SQLITE_NOTADB
        msg = QStringLiteral("The file is not a model database") + where + detail;
        break;
    case 8:  // SQLITE_READONLY
        msg = QStringLiteral("The model database is read-only") + where + detail;
        break;
    default:
        if (opening && !file.isEmpty())
            msg = QStringLiteral("The model database could not be opened: %1 (%2)").arg(QDir::toNativeSeparators(file), msg);
        break;
    }
    if (!what.isEmpty()) msg += QStringLiteral("\nStatement: ") + what;
    return QvError(QvError::Generic + code, msg);
}

[[noreturn]] void throwSql(const Failure &e, const QString &what, const QString &file = QString(), bool opening = false) {
    throw sqlError(e, what, file, opening);
}

// A failure while rows are read: the failures a user can act on are said in
// words; others keep the database's text and number.
QvError readFailure(const Failure &f, const QString &sql, const QString &file) {
    switch (f.code) {
    case 5: case 6: case 8: case 10: case 11: case 14: case 26: return sqlError(f, sql, file, false);
    default: return QvError(QvError::Generic, f.text() + QStringLiteral("\nStatement: ") + sql);
    }
}

QString quoteCsValue(const QString &v) {
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"')) && v.trimmed() == v) return v;
    QString q = v;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QString quoteIdent(const QString &name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QVariant storageValue(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(Qt::ISODate);
    default: return v;
    }
}

// ---- connection strings ----

QString Connection::fileConnectionString(const QString &path) {
    return QStringLiteral("Provider=QSQLITE;Data Source=") + quoteCsValue(path);
}

QString joinConnectionString(const QList<QPair<QString, QString>> &pairs) {
    QStringList parts;
    for (const auto &p : pairs) parts << p.first + QLatin1Char('=') + quoteCsValue(p.second);
    return parts.join(QLatin1Char(';'));
}

QList<QPair<QString, QString>> Connection::parseConnectionString(const QString &cs) {
    QList<QPair<QString, QString>> out;
    int i = 0;
    const int n = int(cs.size());
    while (i < n) {
        while (i < n && (cs[i] == QLatin1Char(';') || cs[i].isSpace())) ++i;
        if (i >= n) break;
        const int eq = int(cs.indexOf(QLatin1Char('='), i));
        if (eq < 0) break;
        const QString key = cs.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && cs[i] == QLatin1Char(' ')) ++i;
        QString value;
        if (i < n && cs[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (cs[i] == QLatin1Char('"')) {
                    if (i + 1 < n && cs[i + 1] == QLatin1Char('"')) { value += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                value += cs[i++];
            }
            while (i < n && cs[i] != QLatin1Char(';')) ++i;
        } else {
            const int semi = int(cs.indexOf(QLatin1Char(';'), i));
            const int end = semi < 0 ? n : semi;
            value = cs.mid(i, end - i).trimmed();
            i = end;
        }
        out.append({key, value});
    }
    return out;
}

QString Connection::connectionStringValue(const QString &cs, const QString &key) {
    for (const auto &p : parseConnectionString(cs))
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) return p.second;
    return {};
}

// ---- lifecycle ----

Connection::Connection() : d(std::make_shared<Impl>()) {}
Connection::Connection(const QString &connectionString) : Connection() { setConnectionString(connectionString); }
Connection::~Connection() = default;   // Impl::~Impl closes and removes the Qt connection

void Connection::setConnectionString(const QString &cs) {
    d->cs = cs;
    d->server = false;
}

bool Connection::splitServer(const QString &server, QString &host, int &port) {
    host = server;
    port = 0;
    qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    // "[::1]:5432", or a bare IPv6 address without a port.
    if (server.startsWith(QLatin1Char('['))) {
        const qsizetype close = server.indexOf(QLatin1Char(']'));
        if (close < 0) return false;
        host = server.mid(1, close - 1);
        if (close + 1 == server.size()) return true;
        if (server[close + 1] != QLatin1Char(':')) return false;
        colon = close + 1;
    } else if (colon >= 0 && server.indexOf(QLatin1Char(':')) != colon) {
        return true;
    } else if (colon >= 0) {
        host = server.left(colon);
    }
    if (colon >= 0) {
        bool ok = false;
        port = server.mid(colon + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535) return false;
    }
    if (host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0) host.clear();
    return true;
}

void Connection::setServerLogon(const ServerLogon &logon) {
    QString cs = QStringLiteral("Provider=QPSQL;Server=") + quoteCsValue(logon.server) + QStringLiteral(";Database=") +
                 quoteCsValue(logon.database);
    if (logon.trusted) cs += QStringLiteral(";Trusted_Connection=Yes");
    else cs += QStringLiteral(";User ID=") + quoteCsValue(logon.user);
    d->cs = cs;
    d->server = true;
    d->logon = logon;
}

ServerLogon Connection::serverLogon() const { return d->logon; }
bool Connection::isServer() const { return d->server; }
QString Connection::rowIdColumn() const { return d->server ? QStringLiteral("ctid") : QStringLiteral("rowid"); }
void Connection::setHoldsLock(bool on) { d->holdsLock = on; }
QString Connection::ConnectionString() const {
    if (d->workPath.isEmpty()) return d->cs;
    // Whoever connects from it reads the model as this session has it.
    return fileConnectionString(d->workPath) + QStringLiteral(";Working Copy=Yes") +
           (d->mode == adModeRead ? QStringLiteral(";Mode=Read") : QString());
}

void Connection::Open(const QString &connectionString) {
    setConnectionString(connectionString);
    Open();
}
void Connection::Open() { openImpl(false); }
void Connection::Create() { openImpl(true); }

void Connection::openImpl(bool create) {
    if (d->open) throw QvError(QvError::Generic, QStringLiteral("The connection is already open."));
    const QString prov = connectionStringValue(d->cs, QStringLiteral("Provider"));
    d->provider = prov.isEmpty() ? QStringLiteral("QSQLITE") : prov.toUpper();
    if (d->provider == QLatin1String("QPSQL")) {
        // Only a logon names a server database: a connection string never carries its password.
        if (!d->server) throw QvError(QvError::Generic, QStringLiteral("A server database is opened from its logon."));
        if (create) throw QvError(QvError::Generic, QStringLiteral("A server database is created by the server."));
        QString host;
        int port = 0;
        if (!splitServer(d->logon.server, host, port))
            throw QvError(QvError::Generic, QStringLiteral("The server name is not valid (give \"host\" or \"host:port\"): ") + d->logon.server);
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            throw QvError(QvError::Generic, QStringLiteral("The PostgreSQL driver of Qt SQL is not installed (package libqt6sql6-psql)."));
        d->connName = uniqueConnectionName();
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->connName);
        dbx.setHostName(host);
        if (port > 0) dbx.setPort(port);
        dbx.setDatabaseName(d->logon.database);
        dbx.setConnectOptions(QStringLiteral("connect_timeout=10"));
        // The password goes to the connect call alone; the driver keeps it nowhere.
        const bool ok = d->logon.trusted ? dbx.open() : dbx.open(d->logon.user, d->logon.password);
        if (!ok) {
            const QSqlError e = dbx.lastError();
            dbx = QSqlDatabase();
            d->drop();
            QString text = e.databaseText().trimmed();
            if (text.isEmpty()) text = e.text().trimmed();
            throw QvError(QvError::Generic, text);
        }
        d->open = true;
        d->mode = adModeReadWrite;
        d->path.clear();
        return;
    }
    if (d->provider != QLatin1String("QSQLITE"))
        throw QvError(QvError::Generic, QStringLiteral("This data source is not available: ") + d->provider);

    const QString path = connectionStringValue(d->cs, QStringLiteral("Data Source"));
    if (path.isEmpty()) throw QvError(QvError::FileNotFound, QStringLiteral("No model file was named."));
    const QFileInfo fi(path);
    d->path = fi.absoluteFilePath();
    // A working copy is private: nobody else can put a journal beside it or
    // hold its lock. Only a copy in a folder of this user's alone counts as one.
    d->privateCopy = !create &&
                     connectionStringValue(d->cs, QStringLiteral("Working Copy")).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 &&
                     privateFolder(fi.absolutePath());
    const bool working = !create && !d->privateCopy && !d->workFolder.isEmpty();
    bool ro = false;
    if (create) {
        if (fi.exists()) throw QvError(QvError::Generic, QStringLiteral("The file already exists: ") + path);
        if (!fi.absoluteDir().exists()) throw QvError(QvError::PathNotFound, QStringLiteral("The folder does not exist: ") + fi.absolutePath());
    } else {
        if (!fi.exists() || !fi.isFile()) throw QvError(QvError::FileNotFound, QStringLiteral("The model file does not exist: ") + path);
        if (!fi.isReadable()) throw QvError(QvError::Generic, QStringLiteral("The model file cannot be read: ") + path);
        // The rollback journal is made beside the file, so a writable file in
        // a folder that cannot be written is read-only as well.
        ro = !fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable() ||
             connectionStringValue(d->cs, QStringLiteral("Mode")).compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0;
        // Looked at before the database ever opens the file: it would play
        // such a journal into the model on its first read. A working copy's
        // companions are judged by the descriptors its open reads.
        if (!working && !d->privateCopy) {
            const QString foreign = foreignCompanion(d->path);
            if (!foreign.isEmpty()) throw QvError(QvError::Generic, foreignJournalMessage(foreign));
        }
    }

    // Every open connection holds a shared lock while a compaction or restore
    // holds it exclusively for a moment.
    d->unusableLock.clear();
    d->unusableLockUser.clear();
    d->lockOfOtherUser = false;
    if (!ro && d->holdsLock && !d->privateCopy && !d->lock->acquire(d->path, FileLock::Kind::Shared, 3000)) {
        if (!d->lock->unavailable())
            throw QvError(QvError::Generic,
                          QStringLiteral("The model file is being compacted or restored by another session; try again in a moment: ") + path);
        // Without the lock nobody would see that the file is being changed: it is only read.
        d->unusableLock = d->lock->refusedLockPath();
        d->unusableLockUser = d->lock->refusedUser();
        d->lockOfOtherUser = d->lock->otherUser();
        ro = true;
    }

    QString opened = d->path;
    if (working) {
        Taken t;
        try {
            t = takeWorkingCopy(fileBehindName(d->path), d->path, d->workFolder, ro ? nullptr : &d->hotJournalAsk);
        } catch (...) {
            d->lock->release();
            throw;
        }
        d->workPath = opened = t.copy;
        d->seen = t.model;
        d->played = t.journal;
        d->rolledBack = t.asked;
        d->published = fileIdentity(t.copy);
        if (t.companions) {
            // The write that stopped is taken back in the copy, never in the
            // model's folder, before anything reads the copy.
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(opened).constData(), &db, SQLITE_OPEN_READWRITE, guardVfs()) == SQLITE_OK)
                sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
    const bool privateFile = working || d->privateCopy;
    d->workingFile = privateFile && !ro;

    d->connName = uniqueConnectionName();
    QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connName);
    QString uri = QUrl::fromLocalFile(opened).toString(QUrl::FullyEncoded);
    uri += create ? QStringLiteral("?mode=rwc") : ro ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    if (const char *guard = guardVfs()) uri += QStringLiteral("&vfs=") + QLatin1String(guard);
    dbx.setDatabaseName(uri);
    QString opts = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000");
    if (ro) opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
    dbx.setConnectOptions(opts);
    if (!dbx.open()) {
        const QSqlError e = dbx.lastError();
        dbx = QSqlDatabase();
        d->drop();
        throwSql(failureOf(e), QString(), d->path, true);
    }
    d->open = true;
    d->mode = ro ? adModeRead : adModeReadWrite;
    // The first read tells a database from any other file.
    {
        QSqlQuery q(dbx);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QSqlError e = q.lastError();
            q = QSqlQuery();
            dbx = QSqlDatabase();
            d->drop();
            throwSql(failureOf(e), QString(), d->path, true);
        }
        if (!ro && privateFile) {
            // A working copy outlives a killed run, and the next start offers
            // it: its journal is on disk, so that a write the kill stopped
            // is taken back and the copy holds its last committed write. The
            // journal stays beside the copy between writes, and nothing
            // waits for the disk, which only a power failure would need: the
            // publish syncs its successor.
            q.exec(QStringLiteral("PRAGMA journal_mode=PERSIST"));
            q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        } else if (!ro) {
            q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        // The driver's connection is used directly only when the driver runs
        // on the same SQLite library as this program.
        const QVariant h = dbx.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 && q.exec(QStringLiteral("SELECT sqlite_version()")) && q.next() &&
            q.value(0).toString() == QLatin1String(sqlite3_libversion()))
            d->handle = *static_cast<sqlite3 *const *>(h.constData());
    }
}

void Connection::Close() {
    if (d->open && d->txDepth > 0) {
        QSqlQuery q(d->database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    d->drop();
    d->lost = d->claimed = d->guarded = false;
    d->openingStamps.reset();
    d->stamps.clear();
}

// A server connection that lost its server stays open: its next transaction connects again.
int Connection::State() const { return d->open || d->lost ? adStateOpen : adStateClosed; }
int Connection::Mode() const { return d->mode; }
QString Connection::unusableLockFile() const { return d->unusableLock; }
bool Connection::lockHeldByOtherUser() const { return d->lockOfOtherUser; }
QString Connection::unusableLockUser() const { return d->unusableLockUser; }
QString Connection::filePath() const { return d->path; }
QString Connection::provider() const { return d->provider; }
bool Connection::directStatements() const { return d->handle != nullptr; }

void Connection::setWorkHook(int steps, std::function<void()> hook) {
    d->workHook = std::move(hook);
    if (!d->handle) return;
    if (!d->workHook) return sqlite3_progress_handler(d->handle, 0, nullptr, nullptr);
    sqlite3_progress_handler(d->handle, qMax(steps, 1), [](void *impl) {
        static_cast<Impl *>(impl)->workHook();
        return 0;
    }, d.get());
}

void Connection::setReadBound(qint64 rows, qint64 bytes) {
    d->boundRows = qMax<qint64>(rows, 0);
    d->boundBytes = qMax<qint64>(bytes, 0);
    d->boundReached = false;
}

bool Connection::readBoundReached() const { return d->boundReached; }

bool Connection::fileHeldByOthers() {
    if (d->server) return false;
    if (!d->lock->held()) return FileLock::othersHold(d->path);
    // Our shared lock turns exclusive only when nobody else holds one.
    if (!d->lock->convert(FileLock::Kind::Exclusive, 0)) return true;
    d->lock->convert(FileLock::Kind::Shared, 2000);
    return false;
}
QSqlDatabase Connection::database() const { return d->database(); }

// ---- the working copy ----

namespace {

// The descriptors of the write intents held in this process, by the file.
struct HeldIntent {
    dev_t device;
    ino_t inode;
    int fd;
};
std::mutex gIntentsMutex;
std::vector<HeldIntent> gIntents;

int intentDescriptor(const struct stat &st) {
    std::lock_guard<std::mutex> g(gIntentsMutex);
    for (const HeldIntent &h : gIntents)
        if (h.device == st.st_dev && h.inode == st.st_ino) return h.fd;
    return -1;
}

} // namespace

int heldWriteIntentDescriptor(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return intentDescriptor(st);
}

bool playableJournal(const QString &journal) {
    if (!journal.endsWith(QLatin1String("-journal"))) return false;
    struct stat c {}, model {};
    return ::lstat(QFile::encodeName(journal).constData(), &c) == 0 &&
           ::stat(QFile::encodeName(journal.chopped(8)).constData(), &model) == 0 && playableCompanion(c, model);
}

WriteIntent::WriteIntent(const QString &path) {
    const QByteArray name = QFile::encodeName(fileBehindName(path));
    mFd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Without the right to write the file the lock cannot be taken; a
    // writer is still found.
    if (mFd < 0) mFd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (mFd < 0 || ::fstat(mFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (mFd >= 0) ::close(mFd);
        mFd = -1;
        return;
    }
    // A writer finishing its transaction lets go within moments.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (setLock(mFd, F_WRLCK, kReservedByte, 1)) {
            mHeld = true;
            std::lock_guard<std::mutex> g(gIntentsMutex);
            gIntents.push_back({st.st_dev, st.st_ino, mFd});
            return;
        }
        const short inTheWay = lockInTheWay(mFd, F_WRLCK, kReservedByte);
        mWriter = inTheWay == F_WRLCK;
        mReaderReserved = inTheWay == F_RDLCK;
        if (mReaderReserved) return;
        if (inTheWay == F_UNLCK && (::fcntl(mFd, F_GETFL) & O_ACCMODE) == O_RDONLY) return;
        ::usleep(5000);
    }
}

WriteIntent::~WriteIntent() {
    if (mFd < 0) return;
    {
        std::lock_guard<std::mutex> g(gIntentsMutex);
        gIntents.erase(std::remove_if(gIntents.begin(), gIntents.end(), [&](const HeldIntent &h) { return h.fd == mFd; }), gIntents.end());
    }
    ::close(mFd);
}

bool WriteIntent::readerLockOnSharedBytes() const {
    if (mFd < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kSharedFirst;
    fl.l_len = kSharedSize;
    return ::fcntl(mFd, F_GETLK, &fl) == 0 && fl.l_type == F_RDLCK;
}

bool WriteIntent::readerLockOnWriteBytes() const {
    if (mReaderReserved) return true;
    if (mFd < 0) return false;
    // The database's readers hold the pending byte for a moment as they
    // take their lock.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (lockInTheWay(mFd, F_WRLCK, kPendingByte) != F_RDLCK) return false;
        ::usleep(5000);
    }
    return true;
}

FileIdentity fileIdentity(const QString &path) {
    {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            if (const int held = intentDescriptor(st); held >= 0) return identityOfFd(held);
    }
    const int fd = ::open(QFile::encodeName(fileBehindName(path)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    const FileIdentity id = identityOfFd(fd);
    ::close(fd);
    return id;
}

QString identityChange(const FileIdentity &was, const QString &path) {
    if (!was.known) return QString();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("it is no longer there (renamed, moved or removed, or its folder was): ") + path;
    const FileIdentity now = fileIdentity(path);
    if (!now.known) return QStringLiteral("it can no longer be read: ") + path;
    if (now.device != was.device || now.inode != was.inode)
        return QStringLiteral("another file has taken its name (it was replaced, or renamed and another put in its place): ") + path;
    if (now.size != was.size || now.header != was.header || now.mtimeNs != was.mtimeNs)
        return QStringLiteral("another program or session has written to it: ") + path;
    return QString();
}

void setCompanionCheckedHook(std::function<void(const QString &)> hook) { companionHook() = std::move(hook); }

QString guardedSqliteName(const QString &path) {
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    if (const char *guard = guardVfs()) uri += QStringLiteral("?vfs=") + QLatin1String(guard);
    return uri;
}

QString takeGuardRefusal() {
    if (tRefusedCompanion.empty()) return QString();
    const QString refused = QString::fromStdString(tRefusedCompanion);
    const std::string why = tRefusedWhy;
    tRefusedCompanion.clear();
    tRefusedWhy.clear();
    if (why == "super") return superJournalMessage(refused, QStringLiteral(" The file has not been changed."));
    if (why == "delete") return QStringLiteral("The database was kept from deleting a file that is not one of its own: ") + refused;
    return foreignJournalMessage(refused, QStringLiteral(" The file has not been changed."));
}

void refuseForeignCompanions(const QString &path) {
    const QString foreign = foreignCompanion(QFileInfo(path).absoluteFilePath());
    if (!foreign.isEmpty())
        throw QvError(QvError::Generic, foreignJournalMessage(foreign).replace(QStringLiteral("The model was not opened"),
                                                                           QStringLiteral("The database file was not opened"))
                                            .replace(QStringLiteral("into the model"), QStringLiteral("into the file"))
                                            .replace(QStringLiteral("The model file has not"), QStringLiteral("The file has not")));
}

bool takeBackUnfinishedWrite(const QString &copy, bool *tookBack) {
    const QByteArray journal = QFile::encodeName(copy + QStringLiteral("-journal"));
    if (tookBack) {
        // A journal whose header is not zeroed holds a write that did not commit.
        *tookBack = false;
        const int fd = ::open(journal.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) {
            char first = 0;
            *tookBack = ::pread(fd, &first, 1, 0) == 1 && first != 0;
            ::close(fd);
        }
    }
    // The database rolls a journal it finds beside its file back into the
    // file at its first read, when no connection holds the file.
    sqlite3 *db = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close(db); });
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, guardVfs()) != SQLITE_OK) return false;
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // A journal still there now with a write in it is not one the database played.
    const int jfd = ::open(journal.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (jfd < 0) return errno == ENOENT;
    char first = 0;
    const bool finished = ::pread(jfd, &first, 1, 0) != 1 || first == 0;
    ::close(jfd);
    return finished;
}

void Connection::setWorkingCopyFolder(const QString &folder) { d->workFolder = folder; }

void Connection::setHotJournalQuestion(const QString &keepIn, std::function<bool(const HotJournal &)> rollBack) {
    d->hotJournalAsk = {keepIn, std::move(rollBack)};
}

bool Connection::rolledBackHotJournal() const { return d->rolledBack; }

QString Connection::sessionWorkFolder() {
    static std::mutex m;
    static QString folder;
    std::lock_guard<std::mutex> g(m);
    if (!folder.isEmpty() && privateFolder(folder)) return folder;
    folder.clear();
    const QString root = QDir::tempPath();
    // The working copies of runs that ended (killed, or lost their power)
    // are nobody's: no lock holds their folders. They were never saved, so
    // they are not offered; they go.
    const QFileInfoList left = QDir(root).entryInfoList({QStringLiteral("quorvane-work-*")}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &f : left) {
        if (!privateFolder(f.absoluteFilePath())) continue;
        const int dfd = ::open(QFile::encodeName(f.absoluteFilePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dfd < 0) continue;
        if (::flock(dfd, LOCK_EX | LOCK_NB) == 0) QDir(f.absoluteFilePath()).removeRecursively();
        ::close(dfd);
    }
    QByteArray templ = QFile::encodeName(QDir(root).filePath(QStringLiteral("quorvane-work-XXXXXX")));
    if (!::mkdtemp(templ.data()))
        throw QvError(QvError::PathNotFound, QStringLiteral("The model cannot be opened: no folder for its working copy can be made in "
                                                            "%1\n%2").arg(root, systemText(errno)));
    // Held until the process ends; the descriptor is never closed.
    const int dfd = ::open(templ.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0 || ::flock(dfd, LOCK_SH | LOCK_NB) != 0) {
        if (dfd >= 0) ::close(dfd);
        ::rmdir(templ.constData());
        throw QvError(QvError::PathNotFound, QStringLiteral("The model cannot be opened: the folder for its working copy cannot be "
                                                            "held: ") + QFile::decodeName(templ));
    }
    folder = QFile::decodeName(templ);
    return folder;
}
bool Connection::hasWorkingCopy() const { return !d->workPath.isEmpty(); }
QString Connection::databasePath() const { return d->databasePath(); }
FileIdentity Connection::modelIdentity() const { return d->seen; }
void Connection::setModelIdentity(const FileIdentity &identity) { d->seen = identity; }
FileIdentity Connection::playedJournal() const { return d->played; }
void Connection::clearPlayedJournal() { d->played = FileIdentity(); }
void Connection::setPublisher(std::function<void()> publisher) { d->publisher = std::move(publisher); }

bool Connection::hasUnpublishedWrites() const {
    if (d->workPath.isEmpty()) return false;
    // The header's change counter moves on with every committed write.
    const FileIdentity now = fileIdentity(d->workPath);
    return now.size != d->published.size || now.header != d->published.header;
}

void Connection::markPublished() {
    if (d->workPath.isEmpty()) return;
    d->published = fileIdentity(d->workPath);
    // The model file holds what the command has written so far: that is
    // the state a kill from now on leaves to the next start.
    if (openUnits().kept.contains(d->workPath) && QFileInfo::exists(d->workPath + QLatin1String(kBefore)))
        writeStateBefore(d->handle, d->workPath, true);
}

bool Connection::commandUnderWay() const {
    return d->workingFile && openUnits().kept.contains(d->databasePath()) && QFileInfo::exists(d->databasePath() + QLatin1String(kBefore));
}

void Connection::wholeStateNow() {
    OpenUnits &u = openUnits();
    const QString copy = d->databasePath();
    if (!d->workingFile || !u.kept.remove(copy)) return;
    const QByteArray kept = QFile::encodeName(copy + QLatin1String(kBefore));
    struct stat st {};
    if (::lstat(kept.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(kept.constData());
}

bool keepStateBeforeFrom(Connection &cn, const QString &same) {
    const std::shared_ptr<Connection::Impl> d = cn.impl();
    OpenUnits &u = openUnits();
    const QString copy = d->databasePath();
    if (u.depth == 0 || !d->workingFile || !d->handle || u.kept.contains(copy) || sqlite3_txn_state(d->handle, "main") == SQLITE_TXN_WRITE)
        return false;
    // The same bytes: no commit since (the header's change counter), the same size.
    const FileIdentity now = fileIdentity(copy), was = fileIdentity(same);
    if (!now.known || !was.known || now.size != was.size || now.header != was.header) return false;
    const bool inModelFile = !d->workPath.isEmpty() && now.size == d->published.size && now.header == d->published.header;
    if (inModelFile) {
        if (!writeStateBefore(d->handle, copy, true)) return false;
        u.kept.insert(copy);
        return true;
    }
    const QFileInfo fi(copy);
    const int dfd = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0) return false;
    const auto closing = qScopeGuard([dfd] { ::close(dfd); });
    const QByteArray name = QFile::encodeName(fi.fileName());
    const QByteArray tmp = name + QByteArrayLiteral("-before.tmp"), kept = name + QByteArray(kBefore);
    ::unlinkat(dfd, tmp.constData(), 0);
    if (::linkat(AT_FDCWD, QFile::encodeName(same).constData(), dfd, tmp.constData(), 0) != 0) return false;
    if (::renameat(dfd, tmp.constData(), dfd, kept.constData()) != 0) {
        ::unlinkat(dfd, tmp.constData(), 0);
        return false;
    }
    u.kept.insert(copy);
    return true;
}

CommandUnit::CommandUnit() { ++openUnits().depth; }

CommandUnit::~CommandUnit() {
    OpenUnits &u = openUnits();
    if (--u.depth > 0) return;
    // The command's writes are all in: each copy is a whole state again.
    for (const QString &copy : std::as_const(u.kept)) {
        const QByteArray kept = QFile::encodeName(copy + QLatin1String(kBefore));
        struct stat st {};
        if (::lstat(kept.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(kept.constData());
    }
    u.kept.clear();
}

QString stateBeforeStoppedCommand(const QString &copy, bool *inModelFile) {
    *inModelFile = false;
    const QString kept = copy + QLatin1String(kBefore);
    struct stat st {};
    if (::lstat(QFile::encodeName(kept).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return QString();
    if (st.st_size == 0) {
        *inModelFile = true;
        return QString();
    }
    return kept;
}

void Connection::publish() {
    if (!d->publisher || d->workPath.isEmpty()) return;
    d->publisher();
    if (d->txDepth > 0) d->publishedInTx = true;
    else markPublished();
}

void Connection::writeDatabaseInto(int fd, const QString &name) {
    // The database as this connection sees it, its open transaction
    // included: its pages as its own cache holds them, written as they are
    // into the open, empty file; the caller syncs it.
    if (!d->handle) throw QvError(QvError::Generic, QStringLiteral("The model cannot be saved here: its database is not reached directly."));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw QvError(QvError::Generic, QStringLiteral("The saved model cannot be written into what is not a file: ") + name);
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(d->handle, "main", &size, 0);
    if (!bytes) throw QvError(QvError::Generic + SQLITE_NOMEM, QStringLiteral("The model cannot be saved: there is not enough memory to copy it."));
    const auto freeing = qScopeGuard([&] { sqlite3_free(bytes); });
    int err = 0;
    for (sqlite3_int64 done = 0; !err && done < size;) {
        const ssize_t n = ::pwrite(fd, bytes + done, size_t(std::min<sqlite3_int64>(size - done, 1 << 20)), off_t(done));
        if (n > 0) done += n;
        else if (n == 0) err = EIO;
        else if (errno != EINTR) err = errno;
    }
    if (err)
        throw QvError(err == ENOSPC || err == EDQUOT ? QvError::Generic + SQLITE_FULL : QvError::Generic,
                      QStringLiteral("The saved model cannot be written: %1\n%2").arg(name, systemText(err)));
}

void Connection::writeDatabaseInto(const QString &path, bool fresh) {
    if (fresh) {
        // A new file that nobody uses yet, never waited on should it be a FIFO.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw QvError(QvError::Generic, QStringLiteral("The saved model cannot be written: %1\n%2").arg(path, systemText(errno)));
        const auto closingFd = qScopeGuard([&] { ::close(fd); });
        writeDatabaseInto(fd, path);
        return;
    }
    // The database as this connection sees it, its open transaction
    // included: its pages as its own cache holds them.
    if (!d->handle) throw QvError(QvError::Generic, QStringLiteral("The model cannot be saved here: its database is not reached directly."));
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(d->handle, "main", &size, 0);
    if (!bytes) throw QvError(QvError::Generic + SQLITE_NOMEM, QStringLiteral("The model cannot be saved: there is not enough memory to copy it."));
    const auto freeing = qScopeGuard([&] {
        if (bytes) sqlite3_free(bytes);
    });
    // The model file itself: through its own journal, under its locks.
    sqlite3 *mem = nullptr, *dst = nullptr;
    const auto closing = qScopeGuard([&] {
        sqlite3_close(mem);
        sqlite3_close(dst);
    });
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_deserialize(mem, "main", bytes, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        throw QvError(QvError::Generic + SQLITE_NOMEM, QStringLiteral("The model cannot be saved: there is not enough memory to copy it."));
    bytes = nullptr;   // the memory database has them now
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &dst, SQLITE_OPEN_READWRITE, guardVfs()) != SQLITE_OK)
        throw QvError(QvError::Generic, QStringLiteral("The model file cannot be written: %1\n%2")
                                            .arg(path, QString::fromUtf8(dst ? sqlite3_errmsg(dst) : "")));
    sqlite3_busy_timeout(dst, 5000);
    // Refused at a companion: said as the reason of a save, which tells
    // itself that the model was not saved and what became of the file.
    const auto throwIfRefused = [](int code) {
        code &= 0xff;
        if ((code != SQLITE_IOERR && code != SQLITE_CANTOPEN) || tRefusedCompanion.empty()) return;
        const QString refused = QString::fromStdString(tRefusedCompanion);
        const std::string why = tRefusedWhy;
        tRefusedCompanion.clear();
        tRefusedWhy.clear();
        throw QvError(QvError::Generic, inPlaceRefusal(refused, why, tRefusedErrno));
    };
    sqlite3_exec(dst, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", mem, "main");
    if (!b) throw QvError(QvError::Generic, QStringLiteral("The model file cannot be written: %1\n%2").arg(path, QString::fromUtf8(sqlite3_errmsg(dst))));
    tRefusedCompanion.clear();
    tRefusedWhy.clear();
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        int code = sqlite3_errcode(dst) & 0xff;
        if (!code) code = rc & 0xff;
        throwIfRefused(code);
        throw sqlError(Failure{code, QString::fromUtf8(sqlite3_errmsg(dst)), QString()}, QString(), path, false);
    }
}

void Connection::takeDatabaseFrom(const QString &path) {
    if (!d->handle || d->workPath.isEmpty() || d->txDepth > 0)
        throw QvError(QvError::Generic, QStringLiteral("The model cannot be read from a copy here: ") + path);
    sqlite3 *src = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close(src); });
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &src, SQLITE_OPEN_READONLY, guardVfs()) != SQLITE_OK)
        throw QvError(QvError::Generic, QStringLiteral("The copy of the model cannot be read: %1\n%2")
                                            .arg(path, QString::fromUtf8(src ? sqlite3_errmsg(src) : "")));
    if (openUnits().depth > 0) keepStateBefore(*d);
    sqlite3_backup *b = sqlite3_backup_init(d->handle, "main", src, "main");
    if (!b)
        throw QvError(QvError::Generic, QStringLiteral("The copy of the model cannot be read: %1\n%2")
                                            .arg(path, QString::fromUtf8(sqlite3_errmsg(d->handle))));
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        int code = sqlite3_errcode(d->handle) & 0xff;
        if (!code) code = rc & 0xff;
        throw sqlError(Failure{code, QString::fromUtf8(sqlite3_errmsg(d->handle)), QString()}, QString(), path, false);
    }
}

void Connection::relock() {
    if (!d->lock->held() || d->path.isEmpty()) return;
    // The new lock is taken before the old one goes, so the model is never
    // without one.
    auto fresh = std::make_unique<FileLock>();
    if (fresh->acquire(d->path, FileLock::Kind::Shared, 3000)) d->lock = std::move(fresh);
}

// ---- statements ----

namespace {

// What Qt SQL binds as Null: a null value, and a null text, byte array or date.
bool isNullValue(const QVariant &v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime *>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime *>(v.constData())->isNull();
    default: return false;
    }
}

// The texts of one column of a query, made once for each spelling while
// the column repeats them (the keys of alternatives and objectives down a
// table of data). A short text is looked up by a hash of its bytes in a
// table whose places each keep the last text that came there: a look-up
// costs a hash and a compare, and a column of mostly different texts soon
// stops being kept.
class TextCache {
public:
    QString text(const char *t, int n) {
        if (mOff || n > kLongest || !t) return QString::fromUtf8(t, n);
        if (!mKept) mKept = std::make_unique<Kept[]>(kPlaces);
        ++mLookups;
        unsigned h = 2166136261u ^ unsigned(n);
        for (int i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(t[i])) * 16777619u;
        Kept &k = mKept[(h ^ (h >> 15)) & (kPlaces - 1)];
        if (k.size == n && memcmp(k.bytes, t, size_t(n)) == 0) {
            ++mHits;
            return k.text;
        }
        QString s = QString::fromUtf8(t, n);
        if (mLookups >= 256 && mHits * 2 < mLookups) {
            mOff = true;
            mKept.reset();
            return s;
        }
        memcpy(k.bytes, t, size_t(n));
        k.size = n;
        k.text = s;
        return s;
    }

private:
    static constexpr int kLongest = 16, kPlaces = 1024;
    struct Kept {
        QString text;
        int size = -1;
        char bytes[kLongest];
    };
    std::unique_ptr<Kept[]> mKept;
    int mLookups = 0, mHits = 0;
    bool mOff = false;
};

// A column's value as Qt SQL reads it: whole numbers as 64-bit integers,
// reals as doubles, Null as a null text, texts and byte arrays. texts, when
// given, shares the texts that repeat down the column.
QVariant columnValue(sqlite3_stmt *s, int i, TextCache *texts) {
    // The column's value is read once, under one lock of the connection;
    // it is used on this thread only, before the next step.
    sqlite3_value *v = sqlite3_column_value(s, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void *b = sqlite3_value_blob(v);
        return QVariant(QByteArray(static_cast<const char *>(b), sqlite3_value_bytes(v)));
    }
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        return QVariant(texts ? texts->text(t, n) : QString::fromUtf8(t, n));
    }
    }
}

// A statement of the C library, taken from the connection's kept statements
// (or prepared for the call when the kept one is in use) and handed back
// reset, bindings cleared, when the call is done.
class Statement {
public:
    Statement(Connection::Impl &d, const QString &sql) : mD(d) {
        const auto it = d.statements.constFind(sql);
        if (it != d.statements.constEnd() && !sqlite3_stmt_busy(it.value())) {
            mS = it.value();
            return;
        }
        const bool keep = it == d.statements.constEnd();
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v3(d.handle, utf8.constData(), int(utf8.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                                          &mS, &tail);
        if (rc != SQLITE_OK) throw failure(rc, QStringLiteral("Unable to execute statement"));
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            sqlite3_finalize(mS);
            mS = nullptr;
            throw failure(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"));
        }
        if (!mS) throw Failure{0, QStringLiteral("No query"), QStringLiteral("Unable to fetch row")};
        if (keep) {
            // A bounded set: a connection that runs many different statements starts it again.
            if (d.statements.size() >= 200) {
                for (auto k = d.statements.begin(); k != d.statements.end();) {
                    if (sqlite3_stmt_busy(k.value())) { ++k; continue; }
                    sqlite3_finalize(k.value());
                    k = d.statements.erase(k);
                }
            }
            d.statements.insert(sql, mS);
        } else {
            mOwned = true;
        }
    }
    ~Statement() {
        if (!mS) return;
        if (mOwned) {
            sqlite3_finalize(mS);
        } else {
            sqlite3_reset(mS);
            sqlite3_clear_bindings(mS);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values as Qt SQL binds them, after storageValue.
    void bind(const QVariantList &params) {
        const int n = sqlite3_bind_parameter_count(mS);
        if (n != params.size()) throw Failure{0, QString(), QStringLiteral("Parameter count mismatch")};
        mTexts.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            const QVariant v = storageValue(params.at(i));
            int rc = SQLITE_OK;
            if (isNullValue(v)) {
                rc = sqlite3_bind_null(mS, i + 1);
            } else {
                switch (v.typeId()) {
                case QMetaType::QByteArray: {
                    mTexts.push_back(v.toByteArray());
                    const QByteArray &b = mTexts.back();
                    rc = sqlite3_bind_blob(mS, i + 1, b.constData(), int(b.size()), SQLITE_STATIC);
                    break;
                }
                case QMetaType::Int:
                case QMetaType::Bool: rc = sqlite3_bind_int(mS, i + 1, v.toInt()); break;
                case QMetaType::Double: rc = sqlite3_bind_double(mS, i + 1, v.toDouble()); break;
                case QMetaType::UInt:
                case QMetaType::LongLong: rc = sqlite3_bind_int64(mS, i + 1, v.toLongLong()); break;
                case QMetaType::QDateTime: rc = text(i, v.toDateTime().toString(Qt::ISODateWithMs)); break;
                case QMetaType::QTime: rc = text(i, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))); break;
                case QMetaType::QString: rc = text(i, *static_cast<const QString *>(v.constData())); break;
                default: rc = text(i, v.toString()); break;
                }
            }
            if (rc != SQLITE_OK) throw failure(rc, QStringLiteral("Unable to bind parameters"));
        }
    }
    // The next row: true for a row, false when done.
    bool step() {
        beforeWriting(mD, mS);
        const int rc = sqlite3_step(mS);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw failure(rc, QStringLiteral("Unable to fetch row"));
    }
    int columns() const { return sqlite3_column_count(mS); }
    // The column's name as Qt SQL reports it (without double quotes).
    QString name(int i) const { return QString::fromUtf8(sqlite3_column_name(mS, i)).remove(QLatin1Char('"')); }
    // The value as Qt SQL reads it (columnValue).
    QVariant value(int i, TextCache *texts = nullptr) const { return columnValue(mS, i, texts); }
    sqlite3_stmt *handle() const { return mS; }
    int changes() const { return sqlite3_changes(mD.handle); }

private:
    int text(int i, const QString &s) {
        mTexts.push_back(s.toUtf8());
        const QByteArray &b = mTexts.back();
        return sqlite3_bind_text(mS, i + 1, b.constData(), int(b.size()), SQLITE_STATIC);
    }
    Failure failure(int rc, const QString &driverText) const {
        const int code = sqlite3_extended_errcode(mD.handle);
        return {(code != SQLITE_OK ? code : rc) & 0xff, QString::fromUtf8(sqlite3_errmsg(mD.handle)), driverText};
    }

    Connection::Impl &mD;
    sqlite3_stmt *mS = nullptr;
    bool mOwned = false;
    // The bound texts, alive until the statement is reset.
    std::vector<QByteArray> mTexts;
};

// Runs a statement on the file's own connection: the column names into
// names, then each row to onRow(statement, texts, columns), texts holding a
// cache for each column's text; a failure as readFailure says it.
template <typename OnRow>
void stepRows(Connection::Impl &d, const QString &sql, const QVariantList &params, QStringList &names, OnRow onRow) {
    try {
        Statement st(d, sql);
        st.bind(params);
        bool more = st.step();
        // The names once the statement has run: a statement prepared
        // before a change of its table is prepared again by its first step.
        const int n = st.columns();
        for (int i = 0; i < n; ++i) names << st.name(i);
        std::vector<TextCache> texts(static_cast<size_t>(n));
        const bool bounded = d.boundRows > 0 || d.boundBytes > 0;
        qint64 rows = 0, bytes = 0;
        for (; more; more = st.step()) {
            if (bounded) {
                ++rows;
                for (int i = 0; i < n; ++i) {
                    const int type = sqlite3_column_type(st.handle(), i);
                    bytes += qint64(sizeof(QVariant)) + (type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(st.handle(), i) : 0);
                }
                if ((d.boundRows > 0 && rows > d.boundRows) || (d.boundBytes > 0 && bytes > d.boundBytes)) {
                    d.boundReached = true;
                    throw Failure{SQLITE_ABORT, QStringLiteral("The rows read passed the bound set on them"), QStringLiteral("Unable to fetch row")};
                }
            }
            onRow(st, texts.data(), n);
        }
    } catch (const Failure &f) {
        throw readFailure(f, sql, d.path);
    }
}

} // namespace

namespace {

using PgQuery = Connection::Impl::PgQuery;

// The server form of a statement, made once per text.
QString serverForm(const Connection &cn, Connection::Impl &d, const QString &sql) {
    const auto it = d.pgForms.constFind(sql);
    if (it != d.pgForms.constEnd()) return it.value();
    const QString form = pgStatement(sql, [&](const QString &table) { return cn.PrimaryKey(table); });
    if (d.pgForms.size() >= 1000) d.pgForms.clear();
    d.pgForms.insert(sql, form);
    return form;
}

// Whether the server still answers the connection.
bool serverAnswers(Connection::Impl &d) {
    if (!d.open) return false;
    QSqlQuery q(d.database());
    return q.exec(QStringLiteral("SELECT 1"));
}

// The table a statement in the server's form writes rows of, or nothing.
QString writtenTable(Connection::Impl &d, const QString &form) {
    const auto it = d.writeTargets.constFind(form);
    if (it != d.writeTargets.constEnd()) return it.value();
    static const QRegularExpression write(QStringLiteral("^\\s*(?:insert\\s+into|update|delete\\s+from)\\s+\"?([a-z_][a-z0-9_]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(form);
    const QString table = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (d.writeTargets.size() >= 1000) d.writeTargets.clear();
    d.writeTargets.insert(form, table);
    return table;
}

// A statement of the guard, run as it is written.
void guardExec(Connection::Impl &d, const QString &sql) {
    QSqlQuery q(d.database());
    if (!q.exec(sql)) throwSql(serverFailureOf(q.lastError()), sql);
}

// The stamp of each table named, read on the connection (stampsOn).
QHash<QString, QString> stampsOf(Connection::Impl &d, const QStringList &tables) {
    QHash<QString, QString> out;
    QString error;
    if (!stampsOn(d.database(), tables, out, error)) throw QvError(QvError::Generic, error);
    return out;
}

// The stamp a table had when this connection last read or wrote it: its
// own last commit to it, else its stamp as the model opened. Without one no
// write to it can be checked, so none is made.
bool knownStamp(Connection::Impl &d, const QString &table, QString &stamp) {
    const auto own = d.stamps.constFind(table);
    if (own != d.stamps.constEnd()) {
        stamp = own.value();
        return true;
    }
    if (!d.openingStamps) return false;   // a table made since: nobody else has written it to us
    QString error;
    if (!d.openingStamps->stampOf(table, stamp, error)) {
        if (error.isEmpty()) return false;
        throw QvError(QvError::Generic, QStringLiteral("The model %1 on the server %2 could not be checked for changes that other "
                                                       "sessions made since it was opened (%3), so it is not written there.")
                                            .arg(d.logon.database, d.logon.server, error));
    }
    d.stamps.insert(table, stamp);
    return true;
}

// Before a transaction first writes a table: no other writer may change it
// until the transaction ends, and one that changed it since this connection
// read it refuses the write.
void guardTable(Connection::Impl &d, const QString &table) {
    // A client that holds the table in a transaction of its own is waited for, not for ever.
    if (d.lockedTables.isEmpty()) guardExec(d, QStringLiteral("SET LOCAL lock_timeout = '10s'"));
    guardExec(d, QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(quoteIdent(table)));
    d.lockedTables.insert(table);
    QString was;
    if (!knownStamp(d, table, was)) return;
    if (stampsOf(d, {table}).value(table) != was)
        throw QvError(kRowsChangedElsewhere,
                      QStringLiteral("The rows of %1 in the model %2 on the server %3 have been changed by another session or "
                                     "program since this session read them.")
                          .arg(table, d.logon.database, d.logon.server));
}

// Runs a statement on a server connection. One with parameters is prepared on
// the server once and kept by its text (a kept one that is being read is not
// reused); one without runs as it is. A change of a table's layout lets the
// kept ones go, since the server would refuse a plan whose rows changed shape.
std::shared_ptr<PgQuery> serverRun(const Connection &cn, Connection::Impl &d, const QString &sql, const QVariantList &params) {
    const QString form = serverForm(cn, d, sql);
    if (d.guarded && d.txDepth > 0 && d.mode != Connection::adModeRead) {
        const QString table = writtenTable(d, form);
        if (!table.isEmpty() && !d.lockedTables.contains(table)) guardTable(d, table);
    }
    std::shared_ptr<PgQuery> pq;
    if (params.isEmpty()) {
        pq = std::make_shared<PgQuery>(d.database());
        if (!pq->q.exec(form)) throwSql(serverFailureOf(pq->q.lastError()), sql);
        static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop)\\b"), QRegularExpression::CaseInsensitiveOption);
        if (ddl.match(form).hasMatch()) {
            d.dropServerStatements();
            d.pgForms.clear();
            // Tables made again by this connection (an upgrade's rebuilds)
            // are stamped anew, at once or as the transaction commits.
            if (d.guarded) {
                if (d.txDepth == 0) {
                    d.stamps = stampsOf(d, cn.Tables());
                    d.openingStamps.reset();
                }
                else d.restampAll = true;
            }
        }
        return pq;
    }
    const auto it = d.pgQueries.constFind(form);
    if (it != d.pgQueries.constEnd() && !it.value()->busy) {
        pq = it.value();
    } else {
        pq = std::make_shared<PgQuery>(d.database());
        if (!pq->q.prepare(form)) throwSql(serverFailureOf(pq->q.lastError()), sql);
        if (it == d.pgQueries.constEnd()) {
            if (d.pgQueries.size() >= 200) d.pgQueries.clear();
            d.pgQueries.insert(form, pq);
        }
    }
    for (int i = 0; i < int(params.size()); ++i) pq->q.bindValue(i, storageValue(params.at(i)));
    if (!pq->q.exec()) throwSql(serverFailureOf(pq->q.lastError()), sql);
    return pq;
}

// Marks a kept statement as being read while its rows are handed out.
struct Reading {
    explicit Reading(PgQuery &q) : mQ(q) { mQ.busy = true; }
    ~Reading() {
        mQ.busy = false;
        mQ.q.finish();
    }
    PgQuery &mQ;
};

} // namespace

void Connection::setCommitHook(std::function<void(qint64)> hook) {
    d->commitHook = std::move(hook);
    if (!d->handle) return;
    if (!d->commitHook) {
        sqlite3_commit_hook(d->handle, nullptr, nullptr);
        return;
    }
    sqlite3_commit_hook(d->handle, [](void *impl) {
        auto *d = static_cast<Impl *>(impl);
        d->commitHook(qint64(sqlite3_total_changes64(d->handle)));
        return 0;
    }, d.get());
}

int Connection::Execute(const QString &sql, const QVariantList &params) {
    if (d->lost) ensureServerConnection();
    if (!d->open) throw QvError(QvError::Generic, QStringLiteral("The model database is not open."));
    if (d->server) {
        // A guarded write outside a transaction gets one of its own, so that it is checked too.
        if (d->guarded && d->txDepth == 0 && d->mode != adModeRead && !writtenTable(*d, serverForm(*this, *d, sql)).isEmpty()) {
            int n = 0;
            db::inTransaction(*this, [&] { n = Execute(sql, params); });
            return n;
        }
        return serverRun(*this, *d, sql, params)->q.numRowsAffected();
    }
    if (d->handle) {
        try {
            Statement st(*d, sql);
            st.bind(params);
            // One step, as Qt SQL runs a statement: a statement that returns
            // rows has done its work by its first.
            st.step();
            return st.changes();
        } catch (const Failure &f) {
            throwSql(f, sql, d->path);
        }
    }
    QSqlQuery q(d->database());
    if (!q.prepare(sql)) throwSql(failureOf(q.lastError()), sql, d->path);
    for (const QVariant &p : params) q.addBindValue(storageValue(p));
    if (!q.exec()) throwSql(failureOf(q.lastError()), sql, d->path);
    return q.numRowsAffected();
}

QVariant Connection::Scalar(const QString &sql, const QVariantList &params) {
    if (d->lost) ensureServerConnection();
    if (!d->open) throw QvError(QvError::Generic, QStringLiteral("The model database is not open."));
    if (d->server) {
        const auto pq = serverRun(*this, *d, sql, params);
        Reading reading(*pq);
        return pq->q.next() ? pq->q.value(0) : QVariant();
    }
    if (d->handle) {
        try {
            Statement st(*d, sql);
            st.bind(params);
            if (st.step() && st.columns() > 0) return st.value(0);
            return {};
        } catch (const Failure &f) {
            throwSql(f, sql, d->path);
        }
    }
    QSqlQuery q(d->database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throwSql(failureOf(q.lastError()), sql, d->path);
    for (const QVariant &p : params) q.addBindValue(storageValue(p));
    if (!q.exec()) throwSql(failureOf(q.lastError()), sql, d->path);
    if (q.next()) return q.value(0);
    return {};
}

void Connection::forEachRow(const QString &sql, const QVariantList &params, QStringList &names,
                            const std::function<void(QVariant *)> &row) {
    if (d->lost) ensureServerConnection();
    if (!d->open) throw QvError(QvError::Generic, QStringLiteral("The model database is not open."));
    names.clear();
    if (d->server) {
        const auto pq = serverRun(*this, *d, sql, params);
        Reading reading(*pq);
        const QSqlRecord rec = pq->q.record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i) names << rec.fieldName(i);
        std::vector<QVariant> values(static_cast<size_t>(n));
        while (pq->q.next()) {
            for (int i = 0; i < n; ++i) values[size_t(i)] = pq->q.value(i);
            row(values.data());
        }
        return;
    }
    if (d->handle) {
        std::vector<QVariant> values;
        stepRows(*d, sql, params, names, [&](const Statement &st, TextCache *texts, int n) {
            values.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) values[size_t(i)] = st.value(i, texts + i);
            row(values.data());
        });
        return;
    }
    const auto fail = [&](const Failure &f) { return readFailure(f, sql, d->path); };
    QSqlQuery q(d->database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw fail(failureOf(q.lastError()));
    for (const QVariant &p : params) q.addBindValue(storageValue(p));
    if (!q.exec()) throw fail(failureOf(q.lastError()));
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i) names << rec.fieldName(i);
    std::vector<QVariant> values(static_cast<size_t>(n));
    while (q.next()) {
        for (int i = 0; i < n; ++i) values[size_t(i)] = q.value(i);
        row(values.data());
    }
    // A row that cannot be read ends the read with its failure, not as the end of the rows.
    if (q.lastError().isValid()) throw fail(failureOf(q.lastError()));
}

void Connection::startPageCheck() {
    if (!d->open || d->server || d->pageCheck || d->pageFinding) return;
    // A second library's connection in this process would undo the locks
    // of the driver's: the check then runs on the driver's own connection.
    if (!d->handle) return;
    d->pageCheck = std::make_unique<PageCheckJob>(d->databasePath());
}

QString Connection::pageCheckFinding() {
    if (!d->open || d->server) return {};
    if (!d->pageFinding) {
        std::optional<QString> found;
        if (!d->pageCheck) startPageCheck();
        if (d->pageCheck) {
            found = d->pageCheck->finding();
            d->pageCheck.reset();
        } else {
            QSqlQuery q(d->database());
            if (q.exec(QStringLiteral("PRAGMA integrity_check(1)")) && q.next()) found = q.value(0).toString();
        }
        // A check that could not run leaves no page trusted: it says nothing more.
        d->pageFinding = found ? *found : QString();
    }
    const QString &f = *d->pageFinding;
    if (f.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0) return {};
    return QStringLiteral("The model file is damaged and cannot be opened: ") + d->path + (f.isEmpty() ? QString() : QStringLiteral("\n") + f);
}

void Connection::readRows(const QString &sql, const QVariantList &params, QStringList &names,
                          const std::function<void(const QueryRow &)> &row) {
    if (d->lost) ensureServerConnection();
    if (!d->open) throw QvError(QvError::Generic, QStringLiteral("The model database is not open."));
    if (!d->handle || d->server) {
        // The server's rows and Qt SQL's come as values.
        QueryRow r;
        forEachRow(sql, params, names, [&](QVariant *values) {
            r.mValues = values;
            r.mColumns = int(names.size());
            row(r);
        });
        return;
    }
    names.clear();
    QueryRow r;
    stepRows(*d, sql, params, names, [&](const Statement &st, TextCache *texts, int n) {
        r.mStatement = st.handle();
        r.mTexts = texts;
        r.mColumns = n;
        row(r);
    });
}

QVariant QueryRow::value(int column) const {
    if (column < 0 || column >= mColumns) return QVariant(QMetaType::fromType<QString>());
    if (mValues) return mValues[column];
    return columnValue(static_cast<sqlite3_stmt *>(mStatement), column, static_cast<TextCache *>(mTexts) + column);
}

// Each column is read through one call that takes the connection's lock;
// the value is used on this thread only, before the next step.
bool QueryRow::isNull(int column) const {
    if (column < 0 || column >= mColumns) return true;
    if (mValues) return mValues[column].isNull();
    return sqlite3_value_type(sqlite3_column_value(static_cast<sqlite3_stmt *>(mStatement), column)) == SQLITE_NULL;
}

QString QueryRow::text(int column) const {
    if (column < 0 || column >= mColumns) return QString();
    if (mValues) return mValues[column].isNull() ? QString() : mValues[column].toString();
    sqlite3_value *v = sqlite3_column_value(static_cast<sqlite3_stmt *>(mStatement), column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_TEXT: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return (static_cast<TextCache *>(mTexts) + column)->text(t, sqlite3_value_bytes(v));
    }
    case SQLITE_INTEGER: return QString::number(qint64(sqlite3_value_int64(v)));
    default: return value(column).toString();   // a real or a blob, as its QVariant writes it
    }
}

bool QueryRow::storedNumber(int column, double &out) const {
    if (column < 0 || column >= mColumns) return false;
    if (mValues) {
        const QVariant &v = mValues[column];
        if (v.isNull()) return false;
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
            out = v.toDouble();
            return true;
        default: return false;
        }
    }
    sqlite3_value *v = sqlite3_column_value(static_cast<sqlite3_stmt *>(mStatement), column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out = double(qint64(sqlite3_value_int64(v))); return true;
    case SQLITE_FLOAT: out = sqlite3_value_double(v); return true;
    default: return false;
    }
}

void Connection::BeginTrans() {
    if (d->txDepth == 0 && d->server) {
        if (d->lost) ensureServerConnection();
        try {
            Execute(QStringLiteral("BEGIN"));
        } catch (const QvError &) {
            // Nothing was begun: a server that went away and came back is connected to again.
            d->lost = !serverAnswers(*d);
            if (!d->lost) throw;
            ensureServerConnection();
            Execute(QStringLiteral("BEGIN"));
        }
    } else if (d->txDepth == 0) Execute(QStringLiteral("BEGIN"));
    else Execute(QStringLiteral("SAVEPOINT qv_sp%1").arg(d->txDepth));
    ++d->txDepth;
}

void Connection::CommitTrans() {
    if (d->txDepth <= 0) throw QvError(QvError::Generic, QStringLiteral("No transaction is open."));
    --d->txDepth;
    try {
        if (d->txDepth == 0) {
            // The tables written are stamped as this transaction leaves them, under its locks.
            const bool all = d->restampAll;
            const QHash<QString, QString> written = all                        ? stampsOf(*d, Tables())
                                                    : d->lockedTables.isEmpty() ? QHash<QString, QString>()
                                                                                : stampsOf(*d, d->lockedTables.values());
            Execute(QStringLiteral("COMMIT"));
            if (std::exchange(d->publishedInTx, false)) markPublished();
            d->lockedTables.clear();
            d->restampAll = false;
            if (all) {
                d->stamps.clear();
                d->openingStamps.reset();
            }
            for (auto it = written.constBegin(); it != written.constEnd(); ++it) d->stamps.insert(it.key(), it.value());
        } else {
            Execute(QStringLiteral("RELEASE qv_sp%1").arg(d->txDepth));
        }
    } catch (...) {
        ++d->txDepth;
        throw;
    }
}

void Connection::RollbackTrans() {
    if (d->txDepth <= 0) throw QvError(QvError::Generic, QStringLiteral("No transaction is open."));
    --d->txDepth;
    if (d->txDepth == 0) {
        d->lockedTables.clear();
        d->restampAll = false;
        d->publishedInTx = false;
        Execute(QStringLiteral("ROLLBACK"));
    } else {
        Execute(QStringLiteral("ROLLBACK TO qv_sp%1").arg(d->txDepth));
        Execute(QStringLiteral("RELEASE qv_sp%1").arg(d->txDepth));
    }
}

bool Connection::inTransaction() const { return d->txDepth > 0; }

bool Connection::claimServerModel() {
    if (!d->server || !d->open) return false;
    QSqlQuery q(d->database());
    const QString sql = QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kModelClaim);
    if (!q.exec(sql) || !q.next()) throwSql(serverFailureOf(q.lastError()), sql);
    d->claimed = q.value(0).toBool();
    if (!d->claimed) {
        d->mode = adModeRead;
        guardExec(*d, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    }
    return d->claimed;
}

void Connection::guardServerRows() {
    if (!d->server || !d->open || d->mode == adModeRead) return;
    QString host;
    int port = 0;
    splitServer(d->logon.server, host, port);
    d->stamps.clear();
    d->openingStamps = std::make_unique<StampJob>(d->logon, host, port, Tables());
    d->guarded = true;
}

void Connection::ensureServerConnection() {
    if (!d->server || d->txDepth > 0) return;
    if (d->open && !d->lost && serverAnswers(*d)) return;
    const bool claimed = d->claimed, readOnly = d->mode == adModeRead;
    d->drop();
    // Forms made while the catalog could not be read may lack a table's key.
    d->pgForms.clear();
    d->lost = true;
    try {
        openImpl(false);
    } catch (const QvError &e) {
        throw QvError(QvError::Generic, QStringLiteral("The server %1 cannot be reached: %2").arg(d->logon.server, e.message()));
    }
    d->lost = false;
    if (readOnly) {
        d->mode = adModeRead;
        guardExec(*d, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    } else if (claimed && !claimServerModel()) {
        throw QvError(QvError::Generic,
                      QStringLiteral("The model %1 on the server %2 was opened by another session while this one had lost its "
                                     "connection, so it is open read-only here now.")
                          .arg(d->logon.database, d->logon.server));
    }
}

std::unique_ptr<Connection> Connection::openSecond() const {
    auto c = std::make_unique<Connection>(ConnectionString());
    if (d->server) c->setServerLogon(d->logon);
    c->Open();
    return c;
}

// ---- catalog ----

QStringList Connection::Tables() const {
    QStringList out;
    if (!d->open) return out;
    QSqlQuery q(d->database());
    if (d->server) {
        // The tables of the connection's schema, in the order they were made.
        q.exec(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() ORDER BY c.oid"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

bool Connection::TableExists(const QString &name, bool caseSensitive) const {
    for (const QString &t : Tables())
        if (t.compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The rows of one table's catalogue, or none when the connection is closed
// or the query fails: on a server the query given, bound to the table's name
// (names are made unquoted, so the server holds them in lower case); on a
// file the pragma given. Columns and Indexes read their own rows from it.
std::optional<QSqlQuery> Connection::Impl::catalogue(const QString &table, const QString &serverQuery,
                                                     const char *pragma) const {
    if (!open) return std::nullopt;
    QSqlQuery q(database());
    if (server) {
        q.prepare(serverQuery);
        q.addBindValue(table.toLower());
        if (!q.exec()) return std::nullopt;
    } else if (!q.exec(QStringLiteral("PRAGMA %1(%2)").arg(QLatin1String(pragma), quoteIdent(table)))) {
        return std::nullopt;
    }
    return q;
}

QList<ColumnInfo> Connection::Columns(const QString &table) const {
    QList<ColumnInfo> out;
    std::optional<QSqlQuery> rows = d->catalogue(
        table,
        QStringLiteral(
            "SELECT c.column_name, c.data_type, c.udt_name, c.character_maximum_length, c.is_nullable, c.column_default, "
            "(SELECT k.ordinal_position FROM information_schema.table_constraints t "
            " JOIN information_schema.key_column_usage k ON k.constraint_name = t.constraint_name AND k.constraint_schema = t.constraint_schema "
            "  AND k.table_name = t.table_name "
            " WHERE t.constraint_type = 'PRIMARY KEY' AND t.table_schema = c.table_schema AND t.table_name = c.table_name "
            "  AND k.column_name = c.column_name) "
            "FROM information_schema.columns c WHERE c.table_schema = current_schema() AND c.table_name = ? ORDER BY c.ordinal_position"),
        "table_info");
    if (!rows) return out;
    QSqlQuery &q = *rows;
    while (q.next()) {
        ColumnInfo c;
        if (d->server) {
            c.name = q.value(0).toString();
            const QString type = q.value(1).toString();
            if (type == QLatin1String("character varying")) c.type = QStringLiteral("varchar(%1)").arg(q.value(3).toInt());
            else if (type == QLatin1String("USER-DEFINED")) c.type = q.value(2).toString();
            else c.type = type;
            c.notNull = q.value(4).toString() == QLatin1String("NO");
            c.defaultValue = q.value(5);
            c.pkPosition = q.value(6).toInt();
        } else {
            c.name = q.value(1).toString();
            if (c.name == QLatin1String("__qv_empty")) continue;   // stands in for the columns of a new, empty table
            c.type = q.value(2).toString();
            c.notNull = q.value(3).toInt() != 0;
            c.defaultValue = q.value(4);
            c.pkPosition = q.value(5).toInt();
        }
        out << c;
    }
    return out;
}

bool Connection::ColumnExists(const QString &table, const QString &column) const {
    for (const ColumnInfo &c : Columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList Connection::PrimaryKey(const QString &table) const {
    if (d->server) {
        const auto it = d->pgKeys.constFind(table.toLower());
        if (it != d->pgKeys.constEnd()) return it.value();
    }
    QList<ColumnInfo> cols = Columns(table);
    QStringList out;
    int n = 0;
    for (const ColumnInfo &c : cols) n = std::max(n, c.pkPosition);
    for (int k = 1; k <= n; ++k)
        for (const ColumnInfo &c : cols)
            if (c.pkPosition == k) out << c.name;
    if (d->server && !cols.isEmpty()) d->pgKeys.insert(table.toLower(), out);
    return out;
}

QList<IndexInfo> Connection::Indexes(const QString &table) const {
    QList<IndexInfo> out;
    std::optional<QSqlQuery> rows = d->catalogue(
        table,
        QStringLiteral(
            "SELECT ic.relname, x.indisunique, x.indisprimary, a.attname FROM pg_catalog.pg_index x "
            "JOIN pg_catalog.pg_class t ON t.oid = x.indrelid JOIN pg_catalog.pg_class ic ON ic.oid = x.indexrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace "
            "CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, pos) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
            "WHERE n.nspname = current_schema() AND t.relname = ? ORDER BY ic.oid, k.pos"),
        "index_list");
    if (!rows) return out;
    QSqlQuery &q = *rows;
    if (d->server) {
        // One row a column of an index, the index's columns in their order.
        while (q.next()) {
            const QString name = q.value(0).toString();
            if (out.isEmpty() || out.back().name != name) {
                IndexInfo ix;
                ix.name = name;
                ix.unique = q.value(1).toBool();
                ix.primary = q.value(2).toBool();
                out << ix;
            }
            out.back().columns << q.value(3).toString();
        }
        for (IndexInfo &ix : out)
            if (ix.primary) ix.name = QStringLiteral("PrimaryKey");
        return out;
    }
    // One row an index; its columns come from a pragma of their own.
    while (q.next()) {
        IndexInfo ix;
        const QString realName = q.value(1).toString();
        ix.unique = q.value(2).toInt() != 0;
        ix.primary = q.value(3).toString() == QLatin1String("pk");
        ix.name = ix.primary ? QStringLiteral("PrimaryKey") : realName;
        QSqlQuery qi(d->database());
        if (qi.exec(QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdent(realName)))) {
            QList<QPair<int, QString>> cols;
            while (qi.next()) cols.append({qi.value(0).toInt(), qi.value(2).toString()});
            std::sort(cols.begin(), cols.end());
            for (const auto &c : cols) ix.columns << c.second;
        }
        out << ix;
    }
    return out;
}

// ---- transaction guard ----

Transaction::Transaction(Connection &cn) : mCn(cn) { mCn.BeginTrans(); }
Transaction::~Transaction() {
    if (!mDone) {
        try {
            mCn.RollbackTrans();
        } catch (...) {
            // a destructor may not throw; nothing of the transaction is committed either way
        }
    }
}
void Transaction::commit() {
    mCn.CommitTrans();
    mDone = true;
}

} // namespace db
