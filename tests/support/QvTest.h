// Test support: every test executable starts through QV_TEST_MAIN, which
// points the settings store, the data, state and temporary folders at a fresh
// temporary directory before the application object exists, and makes any
// unexpected prompt fail the running test.
#pragma once
#include "platform/prompt.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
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

} // namespace QvTest

#define QV_TEST_MAIN(TestObject)                                                  \
    int main(int argc, char **argv) {                                             \
        QvTest::prepareEnvironment();                                             \
        QApplication app(argc, argv);                                             \
        QvTest::prepareApplication();                                             \
        int rc = 0;                                                               \
        {                                                                         \
            TestObject tc;                                                        \
            QTEST_SET_MAIN_SOURCE_PATH                                            \
            rc = QTest::qExec(&tc, argc, argv);                                   \
        }                                                                         \
        QvTest::removeEnvironment();                                              \
        return rc;                                                                \
    }

// Checks that a scripted responder saw every prompt it expected and nothing else.
#define QV_VERIFY_PROMPTS(p)                                                                        \
    do {                                                                                            \
        QVERIFY2((p)->failures().isEmpty(), qPrintable((p)->failures().join(QStringLiteral("; ")))); \
        QVERIFY2((p)->allAnswered(), qPrintable(QStringLiteral("%1 expected prompt(s) not asked").arg((p)->pending()))); \
    } while (0)
