// Test support: every test starts through QV_TEST_MAIN and the tests' main,
// which points the settings store, the data, state and temporary folders at a fresh
// temporary directory before the application object exists, and makes any
// unexpected prompt fail the running test.
#pragma once
#include "platform/prompt.h"

#include <QObject>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace QvTest {

// The temporary root of this test process (settings, data, state, temp below it).
QString root();
// Creates the temporary root and sets the environment; call before QApplication.
void prepareEnvironment();
// Called once QApplication exists: application names and the prompt failure hook.
void prepareApplication();
// Removes the temporary root at the end of the run, read-only folders included.
void removeEnvironment();

// Installs a fresh scripted responder for the scope of a test.
class Prompts {
public:
    Prompts();
    ~Prompts();
    Prompt::ScriptedResponder &operator*() { return *mResponder; }
    Prompt::ScriptedResponder *operator->() { return mResponder.get(); }
private:
    std::shared_ptr<Prompt::ScriptedResponder> mResponder;
};

// A temporary folder for one test's files.
QString tempPath(const QString &name);

// The path of a model file name.ahp in the temporary folder name, the
// folder made.
QString tempModelPath(const QString &name);

// A writable copy of the file master, as name in a new temporary folder of
// its own: a test that changes a model file works on a copy of it.
QString freshCopy(const QString &master, const QString &name);
// A writable copy of the sample model (built once a process), as name in a
// new folder of its own.
QString sampleCopy(const QString &name = QStringLiteral("Sample.ahp"));

// Writes bytes as the whole of the file at path (made or emptied first);
// false when the file cannot be opened for writing. Tests that need a file
// of their own there (not a model, the user's file a command must keep)
// check it: QVERIFY(QvTest::writeFile(path, "kept")).
bool writeFile(const QString &path, const QByteArray &bytes = {});

// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// A folder of its own for one test's files, emptied and made.
QString freshFolder(const QString &name);

// While it lives, takes the links that would go to the desktop's handlers
// of the schemes named (the browser, mail, files) and keeps them in
// opened: nothing leaves the test.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList &schemes);
    ~UrlCatcher() override;
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url);
private:
    QStringList mSchemes;
};

} // namespace QvTest

namespace QvTest {
// Runs one test object's functions with the arguments given.
using TestRunner = int (*)(int argc, char **argv);
template <typename TestObject>
int runTest(int argc, char **argv) {
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}
// Enters a test under its file's base name ("tst_checkers"); the main of the
// test programs (QvTestMain.cpp) runs it. Several files of one folder share
// one program, each file's names in a namespace of its own.
bool registerTest(const char *file, TestRunner run);
} // namespace QvTest

// Every test file ends with this, inside its namespace: its test object
// becomes the test of its file's name.
#define QV_TEST_MAIN(TestObject)                                                  \
    [[maybe_unused]] static const bool qvTestRegistered = QvTest::registerTest(__FILE__, &QvTest::runTest<TestObject>);

// Checks that a scripted responder saw every prompt it expected and nothing else.
#define QV_VERIFY_PROMPTS(p)                                                                        \
    do {                                                                                            \
        QVERIFY2((p)->failures().isEmpty(), qPrintable((p)->failures().join(QStringLiteral("; ")))); \
        QVERIFY2((p)->allAnswered(), qPrintable(QStringLiteral("%1 expected prompt(s) not asked").arg((p)->pending()))); \
    } while (0)
