#include "model/ModelFiles.h"
#include "common/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/QvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ModelFiles {

QString fileBehind(const QString &path) {
    const QFileInfo fi(path);
    const QString target = fi.canonicalFilePath();
    // A link that leads nowhere is left as the name it is.
    return target.isEmpty() ? fi.absoluteFilePath() : target;
}

QString temporaryBeside(const QString &path, const QString &tag) {
    const QFileInfo fi(fileBehind(path));
    for (;;) {
        const QString name = QStringLiteral(".%1.%2-%3.tmp")
                                 .arg(fi.fileName(), tag)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString p = fi.absoluteDir().filePath(name);
        if (!QFileInfo::exists(p)) return p;
    }
}

namespace {
QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Gives the open file fd the permissions of the file `like` describes (the
// owner keeps reading and writing) and, with ownerToo, its owner and group
// first. False when the owner or group cannot be had.
bool shapeLike(int fd, const struct stat &like, bool ownerToo = true) {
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
    if ((now.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) return false;
    return kept;
}

// The empty file path, made for a copy or successor of like (see createLike):
// the open descriptor, for writing, or -1 with errno set.
int createShaped(const QString &path, const QString &like, bool ownerToo) {
    struct stat st {};
    const bool known = !like.isEmpty() && ::stat(QFile::encodeName(like).constData(), &st) == 0 && S_ISREG(st.st_mode);
    // Made readable by its maker alone, then given like's owner and rights
    // before a byte is written.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && known) shapeLike(fd, st, ownerToo);
    return fd;
}

// Before from takes the place of the file at target: it gets that file's
// owner, group and permissions, or it does not take the place.
void takeShapeOf(const QString &from, const QString &target) {
    struct stat was {};
    if (::stat(QFile::encodeName(target).constData(), &was) != 0 || !S_ISREG(was.st_mode)) return;
    const int fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be replaced: %1\n%2").arg(target, systemText(err)));
    }
    const bool kept = shapeLike(fd, was);
    ::close(fd);
    if (!kept)
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be replaced without changing its owner or group, so it was "
                                                       "left as it was: %1").arg(target));
}
} // namespace

void createLike(const QString &path, const QString &like, bool ownerToo) {
    const int fd = createShaped(path, like, ownerToo);
    if (fd < 0) {
        const int err = errno;
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be made: %1\n%2").arg(path, systemText(err)));
    }
    ::close(fd);
}

void renameInPlace(const QString &from, const QString &to) {
    const QString target = fileBehind(to);
    takeShapeOf(from, target);
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0)
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be replaced: %1\n%2").arg(to, systemText(errno)));
}

void replaceFile(const QString &from, const QString &to) {
    renameInPlace(from, to);
    const int dfd = ::open(QFile::encodeName(QFileInfo(fileBehind(to)).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void removeQuietly(const QString &path) {
    if (path.isEmpty()) return;
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

int removeLeftTemporaries(const QString &path, const QStringList &tags) {
    const QFileInfo fi(fileBehind(path));
    QStringList alternatives;
    for (const QString &t : tags) alternatives << QRegularExpression::escape(t);
    const QRegularExpression ours(QStringLiteral("^\\.%1\\.(%2)-[0-9a-f]{8}\\.tmp(-journal)?$")
                                      .arg(QRegularExpression::escape(fi.fileName()), alternatives.join(QLatin1Char('|'))));
    int removed = 0;
    const QFileInfoList beside = fi.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &f : beside)
        if (ours.match(f.fileName()).hasMatch() && QFile::remove(f.absoluteFilePath())) ++removed;
    return removed;
}

int removeStoppedCopies(const QString &path) {
    const QFileInfo fi(fileBehind(path));
    static const QRegularExpression copy(QStringLiteral("^\\.(.+)\\.saveas-[0-9a-f]{8}\\.tmp(-journal)?$"));
    const QDir folder = fi.absoluteDir();
    int removed = 0;
    const uid_t me = ::geteuid();
    const QFileInfoList candidates =
        folder.entryInfoList({QStringLiteral(".*.saveas-*.tmp*")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &f : candidates) {
        const QRegularExpressionMatch m = copy.match(f.fileName());
        if (!m.hasMatch() || f.ownerId() != me) continue;
        const QString target = folder.filePath(m.captured(1));
        db::FileLock alone;
        if (target != fi.absoluteFilePath() && !alone.acquire(target, db::FileLock::Kind::Exclusive, 0)) continue;
        if (QFile::remove(f.absoluteFilePath())) ++removed;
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

void copyBytes(const QString &from, const QString &to, const QString &like) {
    // As with the database's own copies, a disk that takes no more data is
    // "full"; one where the file cannot even be made (no room for another
    // file) is a copy that cannot be made.
    bool created = false;
    const auto failed = [&](int err) {
        const int number = created && (err == ENOSPC || err == EDQUOT) ? QvError::Generic + 13 : QvError::Generic;
        return QvError(number, QStringLiteral("The file cannot be copied: ") + from + QStringLiteral(" to ") + to +
                                   QStringLiteral("\n") + QString::fromLocal8Bit(std::strerror(err)));
    };
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw failed(errno);
    const int out = like.isEmpty() ? createShaped(to, from, false) : createShaped(to, like, true);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        throw failed(err);
    }
    created = true;
    int err = 0;
    struct stat st {};
    if (::fstat(in, &st) != 0) err = errno;
    if (!err && ::ioctl(out, FICLONE, in) != 0) {
        // No shared blocks here: the kernel copies, or failing that, we do.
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
    if (::close(out) != 0 && !err) err = errno;
    ::close(in);
    if (err) {
        QFile::remove(to);
        throw failed(err);
    }
}

bool sameFile(const QString &original, const QString &copy) {
    QFile a(original), b(copy);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size() || a.size() < 100) return false;
    const QByteArray header = a.read(100);
    return header.startsWith("SQLite format 3") && header == b.read(100);
}

void copyChecked(const QString &from, const QString &to, const QString &like) {
    if (!QFileInfo(from).isFile()) throw QvError(QvError::FileNotFound, QStringLiteral("The file does not exist: ") + from);
    copyBytes(from, to, like);
    {
        QFile f(to);
        if (f.open(QIODevice::ReadWrite)) {
            ::fsync(f.handle());
            f.close();
        }
    }
    try {
        checkModel(to);
    } catch (...) {
        removeQuietly(to);
        throw;
    }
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
    try {
        // A journal left by a write that was stopped belongs to the file by
        // its name: the database rolls it back into the model now, before the
        // copy takes the name, so it is never played into the copy.
        const QString journal = fileBehind(model) + QStringLiteral("-journal");
        if (QFileInfo::exists(journal) && QFileInfo(model).isFile()) {
            db::Connection cn(db::Connection::fileConnectionString(model));
            cn.setHoldsLock(false);   // we hold the model alone
            cn.Open();
            cn.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            cn.Close();
            if (isHotJournal(journal))
                throw QvError(QvError::Generic, QStringLiteral("The model has an unfinished write that cannot be rolled back, so it was "
                                                               "not reverted: ") + model);
            // What is left never reaches the database (no journal header was
            // written): it goes with the file it was made for.
            QFile::remove(journal);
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

QString revertCopyDescriptionFile(const QString &copy) {
    const QFileInfo fi(copy);
    return fi.absoluteDir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".about"));
}

void describeRevertCopy(const QString &copy, const QString &description) {
    // Written beside and renamed, so a kill leaves the old text or the new,
    // never part of it; not synced, as the copy it describes is not.
    const QString target = revertCopyDescriptionFile(copy);
    const QString tmp = temporaryBeside(target, QStringLiteral("about"));
    {
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray text = description.left(200).toUtf8();
        if (f.write(text) != text.size()) {
            f.remove();
            return;
        }
    }
    try {
        renameInPlace(tmp, target);
    } catch (const QvError &) {
        QFile::remove(tmp);
    }
}

QString revertCopyDescription(const QString &copy) {
    QFile f(revertCopyDescriptionFile(copy));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // One line of text, as this program writes it.
    QString text = QString::fromUtf8(f.read(400));
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
    return text.left(200);
}

QString revertCopyPath(const QString &backupFolder, const QString &modelPath, int n) {
    const QString base = QFileInfo(modelPath).completeBaseName();
    return QDir(backupFolder).filePath(base + QStringLiteral(".AHB") + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
}

QString backupFileName(const QString &modelPath) { return Globals::fcnBackupFileName(modelPath); }

QString autoSaveFileName() { return Globals::fcnAutoSaveFileName(); }

void splitPath(const QString &full, QString &folder, QString &file) {
    const qsizetype cut = std::max(full.lastIndexOf(u'/'), full.lastIndexOf(u'\\'));
    folder = full.left(cut + 1);
    file = full.mid(cut + 1);
}

} // namespace ModelFiles
