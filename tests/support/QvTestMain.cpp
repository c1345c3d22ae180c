// The main of every test program. A program holds the tests of one folder
// (or one test file); the first argument names the test to run, and the rest
// go to Qt Test ("tst_checkers updateCheckDue -v2"). A program with a single
// test runs it without the name. A test that starts its own program again as
// a child (with only a test function's name) runs the same test there: the
// parent leaves its test's name in the environment.
#include "QvTest.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace QvTest {
namespace {
struct Entry {
    std::string file;
    TestRunner run;
};
std::map<std::string, Entry> &registry() {
    static std::map<std::string, Entry> tests;
    return tests;
}
} // namespace

bool registerTest(const char *file, TestRunner run) {
    const std::string name = QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toStdString();
    registry()[name] = Entry{file, run};
    return true;
}
} // namespace QvTest

int main(int argc, char **argv) {
    auto &tests = QvTest::registry();
    std::vector<char *> args(argv, argv + argc);
    std::string name;
    if (argc > 1 && tests.count(argv[1])) {
        name = argv[1];
        args.erase(args.begin() + 1);
    } else if (tests.size() == 1) {
        name = tests.begin()->first;
    } else if (const QByteArray inherited = qgetenv("QV_TEST_CASE"); tests.count(inherited.toStdString())) {
        name = inherited.toStdString();
    } else {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]\ntests:", argv[0]);
        for (const auto &t : tests) std::fprintf(stderr, " %s", t.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    qputenv("QV_TEST_CASE", QByteArray::fromStdString(name));
    const QvTest::Entry &test = tests.at(name);
    int count = int(args.size());
    args.push_back(nullptr);

    QvTest::prepareEnvironment();
    QApplication app(count, args.data());
    QvTest::prepareApplication();
    QTest::setMainSourcePath(test.file.c_str(), QT_TESTCASE_BUILDDIR);
    const int rc = test.run(count, args.data());
    QvTest::removeEnvironment();
    return rc;
}
