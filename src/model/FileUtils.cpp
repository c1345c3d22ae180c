/*
 * Splits names at their last separator, resolves and compares paths, and copies files block by
 * block. samePath asks the file system first and falls back on canonicalPath when either file
 * cannot be looked up. copyFile reports each failure through one local helper, and its target
 * changes only at the final commit.
 */
#include "model/FileUtils.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace FileUtils {

namespace {
QString trimmedRight(const QString &s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}
QString trimmedLeft(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return s.mid(i);
}
} // namespace

void pathFile(const QString &path, QString &folder, QString &file) {
    // A Linux path splits at its last "/"; the drive and share forms of other
    // systems' paths split at "\" and, without any "/", at ":".
    qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // The colon counts only without a "/": "C:plan" splits after "C:", while "/a/b:c" keeps "b:c"
    // as the file name. With no separator cut stays -1, so the folder is empty and the whole path
    // is the file.
    if (!path.contains(u'/')) cut = std::max(cut, path.lastIndexOf(u':'));
    folder = path.left(cut + 1);
    file = trimmedRight(path.mid(cut + 1));
}

void pathSQL(const QString &name, QString &prefix, QString &model) {
    const qsizetype cut = std::max(name.lastIndexOf(u'>'), name.lastIndexOf(u'\\'));
    prefix = name.left(cut + 1);
    model = trimmedLeft(name.mid(cut + 1));
    // The suffix goes before the right trim, since dropping it can bare a blank: "srv > Plan SQL"
    // gives "Plan " here and "Plan" after the trim.
    if (model.right(3).compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0) model.chop(3);
    model = trimmedRight(model);
}

QString canonicalPath(const QString &path) {
    const QFileInfo fi(path);
    // Qt returns an empty string here for a file that does not exist, which leads to the folder's
    // resolved path, and to a purely textual clean-up when the folder is missing too.
    const QString c = fi.canonicalFilePath();
    if (!c.isEmpty()) return c;
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty()) return folder + QLatin1Char('/') + fi.fileName();
    return QDir::cleanPath(fi.absoluteFilePath());
}

bool samePath(const QString &a, const QString &b) {
    // An empty path names no file, so two empty paths are not the same either.
    if (a.isEmpty() || b.isEmpty()) return false;
    struct stat sa {}, sb {};
    // stat follows symbolic links, and hard links share device and inode, so differently spelled
    // paths to one file match. If either call fails, the resolved paths are compared instead.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return canonicalPath(a) == canonicalPath(b);
}

bool copyFile(const QString &infile, const QString &outfile, QString *why) {
    auto fail = [&](const QString &reason) {
        if (why) *why = reason;
        return false;
    };
    QFile in(infile);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("The file cannot be read: ") + infile + QStringLiteral(" (") + in.errorString() + QLatin1Char(')'));
    // Writing through a file of our own beside outfile: outfile keeps its
    // bytes until the complete copy is renamed over it.
    SafeWrite::File out(outfile);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("The file cannot be written: ") + outfile + QStringLiteral(" (") + out.errorString() + QLatin1Char(')'));
    char block[4096];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0) {
            out.cancelWriting();
            return fail(QStringLiteral("The file cannot be read: ") + infile + QStringLiteral(" (") + in.errorString() + QLatin1Char(')'));
        }
        if (n == 0) break;
        // A short write counts as a failure, otherwise the copy would go on with bytes missing.
        if (out.write(block, n) != n) {
            // The reason is taken before cancelWriting, so the message tells of the write and not
            // of the cancelling.
            const QString e = out.errorString();
            out.cancelWriting();
            return fail(QStringLiteral("The file cannot be written: ") + outfile + QStringLiteral(" (") + e + QLatin1Char(')'));
        }
    }
    // Success is reported only once the commit has gone through, as it can fail after every block
    // was written.
    if (!out.commit()) return fail(QStringLiteral("The file cannot be written: ") + outfile + QStringLiteral(" (") + out.errorString() + QLatin1Char(')'));
    return true;
}

QString modelOpenElsewhereMessage(const QString &path) {
    return QStringLiteral("This model is open in another session or program:\n") + path +
           QStringLiteral("\n\nA model can be changed in one place at a time, so it has not been opened here. "
                          "Close it there first, or open a copy of it.");
}

} // namespace FileUtils
