// The next unassessed node (top-down with the wrap-around through the goal,
// bottom-up) and the commands that change how the tree is shown: redraw,
// expand and collapse, through a level, the tree beside the data grid, the
// tree-view pane, the trash can, the edit popup and the drag-and-drop answer.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLabel>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

namespace tests_treeview {

namespace {


QString selected(TreeFixture &f) { return f.m.mtv->SelectedItem().Key(); }

} // namespace

class tst_TreeView : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("goal selected, nothing after") << true << "N1" << QStringList{"N1"} << "N1" << false << false;
        QTest::newRow("all judged: back to the start") << true << "N5" << QStringList{} << "N5" << false << false;
        QTest::newRow("leaves not proposed without alternatives") << false << "N1" << QStringList{"N5"} << "N1" << false << false;
        QTest::newRow("parents still proposed") << false << "N1" << QStringList{"N5", "N3"} << "N3" << true << true;
    }
    void nextUnassessed() {
        QFETCH(bool, alternatives);
        QFETCH(QString, start);
        QFETCH(QStringList, unassessed);
        QFETCH(QString, after);
        QFETCH(bool, found);
        QFETCH(bool, listRefilled);
        for (bool quiet : {false, true}) {
            QvTest::Prompts p;
            if (!found && !quiet) p->expectMessage(Prompt::vbOK, "No more unassessed nodes");
            TreeFixture f;
            f.branchesAB(alternatives);
            for (const QString &k : unassessed) f.m.model().store().mcNodeinfo.Item(k).Assessed = false;
            f.m.model().mShowAlternativesOrChildren = 2;
            f.m.flxAlts->setCols(2);
            f.m.flxAlts->setRows(3);
            f.m.flxAlts->setTextMatrix(0, 0, "untouched");
            f.select(start);
            QCOMPARE(f.m.hierarchyCommands().mnuNextUnassessed_Click(quiet), found);
            QCOMPARE(selected(f), after);
            QCOMPARE(f.m.flxAlts->TextMatrix(0, 0) != "untouched", listRefilled);
            if (!found && unassessed.isEmpty()) QCOMPARE(f.state("ID_ViewPriorityFills"), 1);
            QV_VERIFY_PROMPTS(p);
        }
    }

    void searches() {
        TreeFixture f;
        f.branchesAB();
        TreeNode x;
        f.m.model().store().mcNodeinfo.Item("N1").Assessed = false;
        f.m.model().store().mcNodeinfo.Item("N4").Assessed = false;
        f.select("N1");
        Nodes::subFindNextUnassessedNodeBottomUp(f.m.model(), x);
        QVERIFY(x.isNull());   // nothing lies before the goal
        Nodes::subFindNextUnassessedNode(f.m.model(), x);
        QCOMPARE(x.Key(), QString("N4"));   // the goal itself is never tested top-down
        f.select("N6");
        Nodes::subFindNextUnassessedNodeBottomUp(f.m.model(), x);
        QCOMPARE(x.Key(), QString("N4"));
        f.m.model().store().mcNodeinfo.Item("N4").Assessed = true;
        Nodes::subFindNextUnassessedNodeBottomUp(f.m.model(), x);
        QCOMPARE(x.Key(), QString("N1"));   // bottom-up tests the goal like any node
        QCOMPARE(selected(f), QString("N6"));   // the searches select nothing
        // A node without a record is an error for the caller.
        f.m.model().store().mcNodeinfo.Remove("N5");
        f.select("N4");
        QVERIFY_THROWS_EXCEPTION(QvError, Nodes::subFindNextUnassessedNode(f.m.model(), x));
    }

    void redraw() {
        TreeFixture f;
        f.branchesAB();
        f.m.hierarchyCommands().mnuViewExpandAll_Click();
        f.m.model().mAppFilename.clear();
        f.m.hierarchyCommands().subRedraw();   // no model: nothing
        QVERIFY(f.tn("N3").Expanded());
        f.m.model().mAppFilename = "/tmp/x.ahp";
        f.select("N5");
        f.m.hierarchyCommands().subRedraw();
        QVERIFY(f.tn("N1").Expanded() && f.tn("N2").Expanded());
        QVERIFY(!f.tn("N3").Expanded());
        QCOMPARE(selected(f), QString("N5"));
        f.m.mtv->setSelectedItem(TreeNode());
        f.m.hierarchyCommands().mnuViewRedraw_Click();
        QCOMPARE(selected(f), QString("N1"));
        QVERIFY(!f.tn("N2").Expanded());
        QVERIFY(!f.m.mtv->isHidden());

        f.m.hierarchyCommands().mnuViewExpandAll_Click();
        QVERIFY(f.tn("N2").Expanded() && f.tn("N3").Expanded());
        f.m.hierarchyCommands().mnuViewContractAll_Click();
        QVERIFY(!f.tn("N1").Expanded() && !f.tn("N2").Expanded());
    }

    void throughLevel() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Auto Redraw is being turned off.  You can turn it back on using the View menu.");
        TreeFixture f;
        f.branchesAB();
        f.node("N4", "N7", "A11", 1, true);
        f.tool("ID_chkAutoRedraw").setState(1);
        f.tool("ID_ViewAutoRedraw").setState(1);
        f.m.hierarchyCommands().mnuViewThruLevel_Click(1);
        QVERIFY(f.tn("N1").Expanded());
        QVERIFY(!f.tn("N2").Expanded() && !f.tn("N3").Expanded());
        QCOMPARE(f.state("ID_chkAutoRedraw"), 0);
        QCOMPARE(f.state("ID_ViewAutoRedraw"), 0);
        f.m.hierarchyCommands().mnuViewThruLevel_Click(2);   // no second message
        QVERIFY(f.tn("N2").Expanded() && !f.tn("N4").Expanded());
        QV_VERIFY_PROMPTS(p);

        // A backslash in captions does not make a node deeper than it stands.
        f.tn("N2").setText("A\\with\\backslashes");
        f.tn("N1").setText("Goal\\x");
        f.m.hierarchyCommands().mnuViewThruLevel_Click(2);
        QVERIFY(f.tn("N2").Expanded());
        QVERIFY(!f.tn("N4").Expanded());
    }

    void treeBesideTheDataGrid() {
        TreeFixture f;
        f.branchesAB();
        if (!f.m.TV2) f.m.TV2 = new TreeControl(&f.m);
        f.select("N5");
        for (const char *k : {"ID_ViewDataHierarchy", "ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel",
                              "ID_ViewRedraw"})
            f.tool(k, ToolKind::StateButton);
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.mtv, f.m.TV2);
        QCOMPARE(f.m.TV2->NodeCount(), 6);
        QCOMPARE(f.m.TV2->Nodes("N6").Parent().Key(), QString("N3"));
        QCOMPARE(f.m.TV2->SelectedItem().Key(), QString("N5"));
        QVERIFY(f.tool("ID_ViewExpandAll").Enabled());
        QVERIFY(f.m.model().mStateWasChangedByUser);
        f.tool("ID_ViewDataHierarchy").setState(0);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QVERIFY(!f.tool("ID_ViewRedraw").Enabled());
        // Shown again: not copied again.
        f.m.TV1->Nodes("N6").setText("changed");
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.TV2->Nodes("N6").Text(), QString("B1"));
    }

    void treeviewPaneAndWindows() {
        TreeFixture f;
        f.branchesAB();
        f.m.mTVmode = 2;
        f.m.hierarchyCommands().subViewTreeviewPane();
        QCOMPARE(f.m.mTVmode, 0);
        QCOMPARE(f.state("ID_ViewTreeview"), 1);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);   // refreshed: all judged

        f.m.mFrmTC = new frmTC(&f.m);
        f.m.mFrmTC->showMinimized();
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!f.m.mFrmTC->isMinimized());
        QVERIFY(f.m.mFrmTC->isVisible());
        // A window of its design size with its caption; Esc hides it and keeps its tree.
        QVERIFY(QTest::qWaitForWindowExposed(f.m.mFrmTC));
        QCOMPARE(f.m.mFrmTC->windowTitle(), QStringLiteral("Trash Can"));
        QVERIFY(f.m.mFrmTC->width() >= 300 && f.m.mFrmTC->height() >= 200);
        QVERIFY(!(f.m.mFrmTC->windowFlags() & Qt::WindowMaximizeButtonHint));
        // An empty trash says so; one with nodes shows its tree across the window.
        auto saysEmpty = [&] {
            for (QLabel *l : f.m.mFrmTC->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == QLatin1String("The trash can is empty.")) return true;
            return false;
        };
        QVERIFY(saysEmpty());
        QVERIFY(!f.m.mFrmTC->TVtrash->isVisible());
        f.m.mFrmTC->hide();
        LoadTree::AddNode(*f.m.mFrmTC->TVtrash, QString(), QStringLiteral("T1"), QStringLiteral("Trash Can"));
        f.m.mFrmTC->TVtrash->setVisible(false);   // as the model's load leaves it
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!saysEmpty());
        QVERIFY(f.m.mFrmTC->TVtrash->isVisible());
        QVERIFY(f.m.mFrmTC->TVtrash->width() > f.m.mFrmTC->width() / 2);
        f.m.mFrmTC->activateWindow();
        f.m.mFrmTC->TVtrash->setFocus();
        QTest::keyClick(f.m.mFrmTC->TVtrash, Qt::Key_Escape);
        QVERIFY(!f.m.mFrmTC->isVisible());
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(f.m.mFrmTC->isVisible());
        QCOMPARE(f.m.mFrmTC->TVtrash->NodeCount(), 1);
        delete f.m.mFrmTC.data();

        // The edit popup: its first entry hidden; a disabled window cannot show it.
        f.m.setEnabled(false);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Can not display a popup menu if form is disabled ");
        Tool pairwise = f.tool("ID_EditAssessmentPairwise");
        f.m.mButton = 2;
        f.m.hierarchyCommands().subShowTreeviewPopup();
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(!pairwise.Visible() && !pairwise.Enabled());
        QV_VERIFY_PROMPTS(p);
        f.m.setEnabled(true);
    }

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
        TreeFixture f;
        f.branchesAB();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        f.m.hierarchyCommands().subTreeviewDragDropChoice(answer);
        QVERIFY(!QApplication::overrideCursor());
        QStringList got;
        if (f.m.mDragCopy) got << "copy";
        if (f.m.mDragMoveBelow) got << "below";
        if (f.m.mDragCopyWithoutRoot) got << "without";
        QCOMPARE(got.join(','), flags);
    }
};

QV_TEST_MAIN(tst_TreeView)

} // namespace tests_treeview
#include "tst_treeview.moc"
