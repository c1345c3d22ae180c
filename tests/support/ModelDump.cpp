/*
 * Compares model files through the sqlite3 shell's sorted dump and drives the main window with
 * scripted prompts. Dumps taken before and after a command go through dumpChange, and the
 * text-file helpers hold the expected result. runScripted and saveModel both report through
 * scriptFailures, so an unmet script counts against each.
 */
#include "ModelDump.h"

#include "ModelFixture.h"
#include "QvTest.h"
#include "mainwindow/frmMain.h"
#include "platform/prompt.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "mainwindow/file/RecoveryCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

namespace QvTest {

QStringList unsavedWorkCopies() {
    QStringList out;
    QDirIterator it(ModelContext::fcnQVbackupRoot(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (RecoveryCopy::namesUnsavedWork(ModelFiles::revertCopyDescription(f))) out << f;
    }
    return out;
}

FileState fileState(const QString &path) { return {fileHash(path), dumpLines(path)}; }

QStringList dumpLines(const QString &path, const QStringList &skipTables) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, QStringLiteral(".dump")});
    // False also when the shell could not be started, so a missing sqlite3 gives this one marker
    // line instead of a dump.
    if (!p.waitForFinished(20000)) return {QStringLiteral("(no dump)")};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!skipTables.isEmpty()) {
        // The shell quotes some table names and not others, so both spellings are tested; the
        // space after the name keeps People from matching PeopleX.
        lines.removeIf([&](const QString &line) {
            for (const QString &t : skipTables)
                if (line.startsWith(QStringLiteral("INSERT INTO %1 ").arg(t)) ||
                    line.startsWith(QStringLiteral("INSERT INTO \"%1\" ").arg(t)))
                    return true;
            return false;
        });
    }
    lines.sort();
    return lines;
}

QStringList dumpChange(const QStringList &before, const QStringList &after) {
    // Counts are net: before {a, a, b} and after {a, c} give a = -1, b = -1, c = 1, hence "+ c",
    // "- a", "- b" once sorted.
    QMap<QString, int> count;
    for (const QString &l : before) --count[l];
    for (const QString &l : after) ++count[l];
    QStringList out;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        for (int i = 0; i < -it.value(); ++i) out << QStringLiteral("- ") + it.key();
        for (int i = 0; i < it.value(); ++i) out << QStringLiteral("+ ") + it.key();
    }
    out.sort();
    return out;
}

QStringList readLines(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An empty list still writes one newline, which readLines drops again, so it reads back as empty.
bool writeLines(const QString &file, const QStringList &lines) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return f.write(bytes) == bytes.size();
}

namespace {

QString scriptFailures(const Prompt::ScriptedResponder &p) {
    QStringList out = p.failures();
    if (!p.allAnswered()) out << QStringLiteral("%1 expected prompt(s) not asked").arg(p.pending());
    return out.join(QStringLiteral("; "));
}

} // namespace

// Preparation runs under its own responder with nothing scripted, gone before the command's is
// made; if it fails, the command is not run. c.run has no default and must be set.
QString runScripted(frmMain &m, const ScriptedCommand &c) {
    {
        Prompts p;
        c.prepare(m);
        const QString failed = scriptFailures(*p);
        if (!failed.isEmpty()) return QStringLiteral("before the command: ") + failed;
    }
    Prompts p;
    c.ask(*p);
    c.run(m);
    return scriptFailures(*p);
}

bool saveModel(frmMain &m, const std::function<void(Prompt::ScriptedResponder &)> &answer) {
    Prompts p;
    if (answer) answer(*p);
    FileCommandsOver::mnuFileSave_Click(m);
    // A cleared edit flag is not enough: a scripted answer that was never asked for also gives
    // false.
    return !m.model().mEditsNotInWorkingCopy && scriptFailures(*p).isEmpty();
}

} // namespace QvTest
