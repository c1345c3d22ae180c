// On a model with its tree: the next unassessed node (top-down with the
// wrap-around through the goal, bottom-up) and the commands that change how
// the tree is shown: redraw, expand and collapse, through a level, and the
// drag-and-drop answer. The window's own trees and windows (the tree beside
// the data grid, the tree-view pane, the trash can) are tst_hierarchywindow.
#include "NullHostsHierarchy.h"
#include "hierarchy/HierarchyCommands.h"
#include "platform/grid/FlexGrid.h"

#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

namespace tests_treeview {

namespace {


QString selected(HierarchyModel &f) { return f.mtv()->SelectedItem().Key(); }

} // namespace

// Each slot builds its own HierarchyModel, so no test depends on what another left behind. Qt Test
// pairs a slot with the one of the same name ending in _data and runs it once per row.
class tst_TreeView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row gives the selected node, the nodes marked unassessed, and what the command must leave:
    // the selected node, its answer, and whether the list was refilled. The last two differ: a
    // node reached by wrapping through the goal is found, yet the list keeps its content.
    void nextUnassessed_data() {
        QTest::addColumn<bool>("alternatives");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("unassessed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("listRefilled");
        QTest::newRow("the next one after") << true << "N5" << QStringList{"N6"} << "N6" << true << true;
        QTest::newRow("wraps through the judged goal") << true << "N6" << QStringList{"N4", "N6"} << "N4" << true << false;
        QTest::newRow("only itself: found again") << true << "N4" << QStringList{"N4"} << "N4" << true << false;
        QTest::newRow("unjudged goal taken directly") << true << "N6" << QStringList{"N1"} << "N1" << true << false;
        // Finding the goal depends on where the search starts. From N6 in the row above, the
        // unjudged goal is reached by wrapping; here it is already selected, so the command
        // answers false and the selection stays.
        QTest::newRow("goal selected, nothing after") << true << "N1" << QStringList{"N1"} << "N1" << false << false;
        QTest::newRow("all judged: back to the start") << true << "N5" << QStringList{} << "N5" << false << false;
        QTest::newRow("leaves not proposed without alternatives") << false << "N1" << QStringList{"N5"} << "N1" << false << false;
        // Without alternatives the leaf N5 is passed over even though it is unassessed, while N3,
        // which has a child, is still proposed.
        QTest::newRow("parents still proposed") << false << "N1" << QStringList{"N5", "N3"} << "N3" << true << true;
    }
    void nextUnassessed() {
        QFETCH(bool, alternatives);
        QFETCH(QString, start);
        QFETCH(QStringList, unassessed);
        QFETCH(QString, after);
        QFETCH(bool, found);
        QFETCH(bool, listRefilled);
        // Both passes expect the same answer, selection and list. Only the message differs: it is
        // due when nothing is found and the command is not quiet.
        for (bool quiet : {false, true}) {
            QvTest::Prompts p;
            if (!found && !quiet) p->expectMessage(Prompt::vbOK, "No more unassessed nodes");
            // Declared before f, so it is destroyed after the model parts that hold its address.
            FlexGrid list;   // the list beside the tree
            HierarchyModel f;
            f.branchesAB(alternatives);
            for (const QString &k : unassessed) f.model.store().mcNodeinfo.Item(k).Assessed = false;
            f.model.mShowAlternativesOrChildren = 2;
            f.viewTools();
            f.parts.flxAlts = &list;
            list.setCols(2);
            list.setRows(3);
            // A marker in the first cell: a refill overwrites it, so finding it later proves the
            // list was left alone.
            list.setTextMatrix(0, 0, "untouched");
            f.select(start);
            QCOMPARE(f.commands().mnuNextUnassessed_Click(quiet), found);
            QCOMPARE(selected(f), after);
            QCOMPARE(list.TextMatrix(0, 0) != "untouched", listRefilled);
            // Only the row with every node judged gets here. The rows that find nothing while a
            // node is still unassessed do not check this button.
            if (!found && unassessed.isEmpty()) QCOMPARE(f.state("ID_ViewPriorityFills"), 1);
            QV_VERIFY_PROMPTS(p);
        }
    }

    // Calls the two searches directly, without the command's wrap-around, message or selection.
    // Each starts at the tree's selected node and hands its result back in x.
    void searches() {
        HierarchyModel f;
        f.branchesAB();
        TreeNode x;
        f.model.store().mcNodeinfo.Item("N1").Assessed = false;
        f.model.store().mcNodeinfo.Item("N4").Assessed = false;
        f.select("N1");
        Nodes::subFindNextUnassessedNodeBottomUp(f.model, x);
        QVERIFY(x.isNull());   // nothing lies before the goal
        Nodes::subFindNextUnassessedNode(f.model, x);
        QCOMPARE(x.Key(), QString("N4"));   // the goal itself is never tested top-down
        f.select("N6");
        Nodes::subFindNextUnassessedNodeBottomUp(f.model, x);
        // N1 and N4 are both unassessed and both lie before N6; the nearer one wins. Once N4 is
        // judged below, the same search goes on up to N1.
        QCOMPARE(x.Key(), QString("N4"));
        f.model.store().mcNodeinfo.Item("N4").Assessed = true;
        Nodes::subFindNextUnassessedNodeBottomUp(f.model, x);
        QCOMPARE(x.Key(), QString("N1"));   // bottom-up tests the goal like any node
        QCOMPARE(selected(f), QString("N6"));   // the searches select nothing
        // A node without a record is an error for the caller.
        f.model.store().mcNodeinfo.Remove("N5");
        // Starting at N4 makes the top-down walk come to N5, whose record has just been removed.
        f.select("N4");
        QVERIFY_THROWS_EXCEPTION(QvError, Nodes::subFindNextUnassessedNode(f.model, x));
    }

    void redraw() {
        HierarchyModel f;
        f.branchesAB();
        f.mtv()->show();   // on screen, as the window's tree is
        f.commands().mnuViewExpandAll_Click();
        // An empty file name is how the redraw knows that no model is open. N3, opened by the
        // expand-all, must therefore still be open afterwards.
        f.model.mAppFilename.clear();
        f.commands().subRedraw();   // no model: nothing
        QVERIFY(f.tn("N3").Expanded());
        f.model.mAppFilename = "/tmp/x.ahp";
        f.select("N5");
        f.commands().subRedraw();
        // The redraw closes what the expand-all had opened, except the path down to the selected
        // N5: N1 and N2 stay open, N3 closes.
        QVERIFY(f.tn("N1").Expanded() && f.tn("N2").Expanded());
        QVERIFY(!f.tn("N3").Expanded());
        QCOMPARE(selected(f), QString("N5"));
        // With nothing selected the redraw falls back to the goal, and N2 closes because no
        // selected node lies below it any more.
        f.mtv()->setSelectedItem(TreeNode());
        f.commands().mnuViewRedraw_Click();
        QCOMPARE(selected(f), QString("N1"));
        QVERIFY(!f.tn("N2").Expanded());
        // Depends on the show() at the start: a widget that was never shown also reports itself
        // hidden.
        QVERIFY(!f.mtv()->isHidden());

        f.commands().mnuViewExpandAll_Click();
        QVERIFY(f.tn("N2").Expanded() && f.tn("N3").Expanded());
        f.commands().mnuViewContractAll_Click();
        QVERIFY(!f.tn("N1").Expanded() && !f.tn("N2").Expanded());
    }

    void throughLevel() {
        QvTest::Prompts p;
        // One message is expected for all the calls below. The first call turns both auto-redraw
        // buttons off, so the later ones have nothing to announce.
        p->expectMessage(Prompt::vbOK, "Auto Redraw is being turned off.  You can turn it back on using the View menu.");
        HierarchyModel f;
        f.branchesAB();
        // Gives N4 a child, so that the checks on N4 concern a node that could be expanded.
        f.node("N4", "N7", "A11", 1, true);
        f.tool("ID_chkAutoRedraw").setState(1);
        f.tool("ID_ViewAutoRedraw").setState(1);
        // The level counts steps below the goal. Level 1 opens N1 and so shows N2 and N3 closed;
        // level 2 also opens N2 and shows N4 closed.
        f.commands().mnuViewThruLevel_Click(1);
        QVERIFY(f.tn("N1").Expanded());
        QVERIFY(!f.tn("N2").Expanded() && !f.tn("N3").Expanded());
        QCOMPARE(f.state("ID_chkAutoRedraw"), 0);
        QCOMPARE(f.state("ID_ViewAutoRedraw"), 0);
        f.commands().mnuViewThruLevel_Click(2);   // no second message
        QVERIFY(f.tn("N2").Expanded() && !f.tn("N4").Expanded());
        QV_VERIFY_PROMPTS(p);

        // A backslash in captions does not make a node deeper than it stands.
        f.tn("N2").setText("A\\with\\backslashes");
        f.tn("N1").setText("Goal\\x");
        // Were depth read from a path of captions, N2 would be Goal\x\A\with\backslashes, with
        // four separators instead of one, and would stay closed at level 2.
        f.commands().mnuViewThruLevel_Click(2);
        QVERIFY(f.tn("N2").Expanded());
        QVERIFY(!f.tn("N4").Expanded());
    }

    // Moving as a child and cancelling leave the same empty flags, so these rows cannot tell the
    // two answers apart.
    void dragDropChoice_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("flags");
        QTest::newRow("copy as child") << 1 << "copy";
        QTest::newRow("move as child") << 2 << "";
        QTest::newRow("move as next sibling") << 3 << "below";
        QTest::newRow("copy the descendants") << 4 << "copy,without";
        QTest::newRow("cancel") << 5 << "";
    }
    void dragDropChoice() {
        QFETCH(int, answer);
        QFETCH(QString, flags);
        HierarchyModel f;
        f.branchesAB();
        // Override cursors form a stack and overrideCursor() is null only when it is empty, so the
        // check below proves that every answer, cancel included, takes this one off.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        f.commands().subTreeviewDragDropChoice(answer);
        QVERIFY(!QApplication::overrideCursor());
        // The names are added in a fixed order, which the texts in the rows must follow:
        // "copy,without", not "without,copy".
        QStringList got;
        if (f.host().mDragCopy()) got << "copy";
        if (f.host().mDragMoveBelow()) got << "below";
        if (f.host().mDragCopyWithoutRoot()) got << "without";
        QCOMPARE(got.join(','), flags);
    }
};

QV_TEST_MAIN(tst_TreeView)

} // namespace tests_treeview
#include "tst_treeview.moc"
