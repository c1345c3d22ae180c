#include "model/ModelFiles.h"
#include "common/Globals.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ModelFiles {

QString temporaryBeside(const QString &path, const QString &tag) {
    const QFileInfo fi(path);
    for (;;) {
        const QString name = QStringLiteral(".%1.%2-%3.tmp")
                                 .arg(fi.fileName(), tag)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString p = fi.absoluteDir().filePath(name);
        if (!QFileInfo::exists(p)) return p;
    }
}

void replaceFile(const QString &from, const QString &to) {
    // Keep the permissions the replaced file had.
    if (QFileInfo::exists(to)) QFile::setPermissions(from, QFile::permissions(to));
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw QvError(QvError::Generic, QStringLiteral("The file cannot be replaced: %1\n%2").arg(to, QString::fromLocal8Bit(strerror(errno))));
    const int dfd = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

namespace {
// Table name -> row count of an intact database; throws when it is not one.
QList<QPair<QString, qlonglong>> census(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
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

void checkModel(const QString &path) {
    const auto c = census(path);
    for (const auto &t : c)
        if (t.first.compare(QLatin1String("Properties"), Qt::CaseInsensitive) == 0) return;
    throw QvError(QvError::Generic, QStringLiteral("The file is not a Quorvane model database: ") + path);
}

void copyChecked(const QString &from, const QString &to) {
    if (!QFileInfo(from).isFile()) throw QvError(QvError::FileNotFound, QStringLiteral("The file does not exist: ") + from);
    if (!QFile::copy(from, to)) throw QvError(QvError::Generic, QStringLiteral("The file cannot be copied: ") + from + QStringLiteral(" to ") + to);
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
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
