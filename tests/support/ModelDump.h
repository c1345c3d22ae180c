// What a model file holds and what a command does to it, for the table tests
// of the commands that change a model: the file's SHA-256, its dump sorted
// line by line, the change between two dumps as lines gone and lines new,
// expectations kept as text files beside the tests, and a command of the main
// window run with its questions scripted, then saved.
//
//   const QvTest::FileState before = QvTest::fileState(path);
//   QvTest::runScripted(m, command);               // nothing written yet
//   QCOMPARE(QvTest::fileState(path), before);
//   QVERIFY(QvTest::saveModel(m));
//   QCOMPARE(QvTest::dumpChange(baseline, QvTest::dumpLines(path)), expected);
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class frmMain;
namespace Prompt { class ScriptedResponder; }

namespace QvTest {

// A model file's bytes by their SHA-256 and its rows by the sorted dump.
struct FileState {
    QByteArray sha;
    QStringList dump;
    bool operator==(const FileState &o) const { return sha == o.sha && dump == o.dump; }
};
FileState fileState(const QString &path);

// Every line of the file's dump by the sqlite3 shell, sorted; the lines of
// tables named in skipTables are left out (what a save stamps, such as the
// time of the last change, differs from one run to the next).
QStringList dumpLines(const QString &path, const QStringList &skipTables = {});

// The recovery copies ("Unsaved work ...") a session told to end left under
// the backup folders.
QStringList unsavedWorkCopies();

// The change from one dump to another: "- " and the line for each line that
// went, "+ " and the line for each that came, sorted (a line that is there
// twice and then once counts as one gone).
QStringList dumpChange(const QStringList &before, const QStringList &after);

// An expectation kept as a text file, one line a line; empty when missing.
QStringList readLines(const QString &file);
// Writes lines as the whole of file (its folder made); false on failure.
bool writeLines(const QString &file, const QStringList &lines);

// A command of the main window: what it needs selected or shown before it
// runs, the answers to its questions, and the command itself.
struct ScriptedCommand {
    std::function<void(frmMain &)> prepare = [](frmMain &) {};
    std::function<void(Prompt::ScriptedResponder &)> ask = [](Prompt::ScriptedResponder &) {};
    std::function<void(frmMain &)> run;
};

// Runs the command's preparation, then the command with its answers
// scripted; returns what went against the script (prompts not expected,
// expected ones not asked), empty when it was followed.
QString runScripted(frmMain &m, const ScriptedCommand &c);

// Saves the open model as File > Save does, with any question it asks
// answered by answer (nothing scripted when empty); true when the model
// counts as saved afterwards.
bool saveModel(frmMain &m, const std::function<void(Prompt::ScriptedResponder &)> &answer = {});

} // namespace QvTest
