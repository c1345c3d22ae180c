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

int removeLeftTemporaries(const QString &path, const QStringList &tags) {
    const QFileInfo fi(path);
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

bool restoreOver(const QString &copy, const QString &model, QString &why) {
    db::FileLock alone;
    if (!alone.acquire(model, db::FileLock::Kind::Exclusive, 0)) {
        why = alone.unavailable()
                  ? QStringLiteral("The lock file of the model cannot be used, so the model was not reverted:\n") + alone.lockPath()
                  : QStringLiteral("The model is open in another session or program and was not reverted:\n") + model;
        return false;
    }
    const QString tmp = temporaryBeside(model, QStringLiteral("revert"));
    try {
        // A journal left by a write that was stopped belongs to the file by
        // its name: the database rolls it back into the model now, before the
        // copy takes the name, so it is never played into the copy.
        const QString journal = model + QStringLiteral("-journal");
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
        copyChecked(copy, tmp);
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
    QSaveFile f(revertCopyDescriptionFile(copy));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(description.left(200).toUtf8());
    f.commit();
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
