// Node paths in the forms the views want: one line without the goal and with
// long ancestor names cut, one line per level, or an indented outline.
#include "QvTest.h"

#include "common/ProcessState.h"
#include "mainwindow/PathShortening.h"
#include "WindowCalls.h"
#include "shell/WindowParts.h"

namespace tests_pathshortening {

// Runs backslash-separated paths through PathShortening::fcnShortenPath and compares the returned
// text exactly, spaces and line breaks included. The table gives each case its mode and its limit
// on ancestor length as arguments. The last test goes through a window instead, where the limit
// comes from the process-wide gPathChars.
class tst_PathShortening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this table with modes() by name and runs that slot once per row; column names
    // and types must match its QFETCH lines.
    void modes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("pathChars");
        QTest::addColumn<QString>("expected");
        const QString path3 = QStringLiteral("Goal\\Cost\\Price");
        QTest::newRow("0: ancestors below the goal, then the node") << path3 << 0 << 30 << QStringLiteral("Cost \\ Price");
        QTest::newRow("3 as 0") << path3 << 3 << 30 << QStringLiteral("Cost \\ Price");
        QTest::newRow("2: one line per level") << QStringLiteral("G\\A\\B\\C") << 2 << 30 << QStringLiteral("A\nB\nC");
        QTest::newRow("1: outline from the goal") << path3 << 1 << 30 << QStringLiteral("Goal\n    Cost\n      Price");
        // Mode 4 leaves out the goal's text but keeps the line break after it, so the result
        // starts with an empty line and the indents stay as in mode 1.
        QTest::newRow("4: outline below the goal") << path3 << 4 << 30 << QStringLiteral("\n    Cost\n      Price");
        QTest::newRow("outlines are never cut") << QStringLiteral("Goal\\Long ancestor") << 4 << 2
                                                << QStringLiteral("\n    Long ancestor");
        QTest::newRow("unknown mode") << path3 << 5 << 30 << QString();
        QTest::newRow("negative mode") << path3 << -1 << 30 << QString();

        // With nothing below the goal, the goal itself is the node: it is returned, and whole,
        // although the limit of 2 would cut an ancestor to "Go".
        for (int how : {0, 1, 2, 3})
            QTest::addRow("one field, mode %d", how) << QStringLiteral("Goal") << how << 2 << QStringLiteral("Goal");
        QTest::newRow("one field, mode 4") << QStringLiteral("Goal") << 4 << 30 << QString();
        for (int how : {0, 2, 3})
            QTest::addRow("goal and child, mode %d", how) << QStringLiteral("Goal\\Child") << how << 30 << QStringLiteral("Child");
        for (int how : {0, 1, 2, 3, 4, 7})
            QTest::addRow("empty path, mode %d", how) << QString() << how << 30 << QString();

        // Both names are ten characters over the limit of 30, so the rows show that only the
        // ancestor is cut.
        const QString forty = QString(40, QLatin1Char('a'));
        const QString node40 = QString(40, QLatin1Char('n'));
        const QString p40 = QStringLiteral("Goal\\") + forty + QLatin1Char('\\') + node40;
        QTest::newRow("30: ancestor cut, node whole") << p40 << 0 << 30 << forty.left(30) + QStringLiteral(" \\ ") + node40;
        QTest::newRow("30 in mode 2") << p40 << 2 << 30 << forty.left(30) + QLatin1Char('\n') + node40;
        QTest::newRow("-1: nothing cut") << p40 << 0 << -1 << forty + QStringLiteral(" \\ ") + node40;
        // A and B shrink to nothing but each still brings its separator, hence the two spaces
        // between the backslashes.
        QTest::newRow("0: ancestors empty, separators stay") << QStringLiteral("G\\A\\B\\C") << 0 << 0
                                                             << QStringLiteral(" \\  \\ C");
    }
    void modes() {
        QFETCH(QString, path);
        QFETCH(int, how);
        QFETCH(int, pathChars);
        QFETCH(QString, expected);
        QCOMPARE(PathShortening::fcnShortenPath(path, how, pathChars), expected);
    }

    void windowMemberUsesTheOption() {
        const QvTest::WindowPtr m = QvTest::newWindow();
        const qint16 was = gProcess().gPathChars;
        gProcess().gPathChars = 3;
        // "Objective" is cut to three letters, while "Node", with four, stays whole because it is
        // the last field.
        QCOMPARE(WindowParts::shorten(*m, QStringLiteral("Goal\\Objective\\Node"), 0), QStringLiteral("Obj \\ Node"));
        gProcess().gPathChars = -1;
        QCOMPARE(WindowParts::shorten(*m, QStringLiteral("Goal\\Objective\\Node"), 0), QStringLiteral("Objective \\ Node"));
        gProcess().gPathChars = was;
    }
};

QV_TEST_MAIN(tst_PathShortening)

} // namespace tests_pathshortening
#include "tst_pathshortening.moc"
