// The insert and edit commands reached through the main window's tools: each
// tool's key reaches its handler once, and the insert child tool adds the
// node.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

namespace tests_addnodeswindow {

namespace {

// Goal N1 with the children N2 and N3; the counter at 4; the facilitator works.
void twoChildren(TreeFixture &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.6 A
          N3 0.4 B)", 4);
}

QStringList childKeys(TreeFixture &f, const QString &parent) {
    QStringList k;
    for (const TreeNode &c : f.tn(parent).ChildNodes()) k << c.Key();
    return k;
}

// The hook is a plain function with no state of its own, so the handlers it is told of are
// gathered here. The list outlives a data row and has to be cleared before each one.
QStringList gReached;
void record(const QString &handler, int) { gReached << handler; }

} // namespace

class tst_AddNodesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandRows_data() {
        // Keys and handler names are exact strings: ID_EditIsertSibling and the priority sort's
        // handler without _Click stay spelled as they are.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("handler");
        QTest::newRow("insert child") << "ID_EditInsertChild" << "mnuEditInsertChild_Click";
        QTest::newRow("insert sibling") << "ID_EditIsertSibling" << "mnuEditInsertSibling_Click";
        QTest::newRow("paste") << "ID_EditPasteChildrenFromClipboard" << "mnuEditPasteChildrenFromClipboard_Click";
        QTest::newRow("delete") << "ID_EditDeleteNode" << "mnuEditDeleteNode_Click";
        QTest::newRow("copy to trash") << "ID_EditPlexToTrashCan" << "mnuEditPlexToTrashCan_Click";
        QTest::newRow("find") << "ID_EditFind" << "mnuEditFind_Click";
        QTest::newRow("empty trash") << "ID_EditEmptyTrash" << "mnuEditEmptyTrash_Click";
        QTest::newRow("sort by name") << "ID_EditSortClusterByName" << "mnuEditSortClusterByName_Click";
        QTest::newRow("sort by priority") << "ID_EditSortClusterByPriority" << "mnuEditSortClusterByPriority";
    }
    void commandRows() {
        QFETCH(QString, key);
        QFETCH(QString, handler);
        TreeFixture f;
        twoChildren(f);
        gReached.clear();
        frmMain::gCommandHook = &record;
        f.m.tlbMain_ToolClick(key, QVariant());
        // The hook is static and would outlast this window. It is taken off before the comparison,
        // because a failing QCOMPARE returns at once and would leave it set for the next test.
        frmMain::gCommandHook = nullptr;
        // Comparing the whole list also catches a handler reached twice or a second one reached
        // besides it.
        QCOMPARE(gReached, QStringList{handler});
    }

    void insertCommandRuns() {
        TreeFixture f;
        twoChildren(f);
        f.select("N3");
        // No hook is set here, so the result is that of the command itself: N3 is a leaf and gets
        // N4 as its only child.
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditInsertChild"), QVariant());
        QCOMPARE(childKeys(f, "N3"), QStringList{"N4"});
        QCOMPARE(f.m.mNodeBeingAdded, QString("N4"));
    }
};

QV_TEST_MAIN(tst_AddNodesWindow)

} // namespace tests_addnodeswindow
#include "tst_addnodeswindow.moc"
