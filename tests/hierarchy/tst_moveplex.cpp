// Moving and copying plexes (as a child, as the next sibling, a copy of a
// plex or of a node's descendants through the trash can) and sorting a
// cluster by priority, with ties, and by name.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "hierarchy/TreeSupport.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

namespace tests_moveplex {

namespace {

// Goal N1 with P (N2: A N4, B N5, C N6, D N7) and T (N3: x N8, y N9); the
// counter at 20. A has a child a1 (N10).
void clusters(TreeFixture &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.5 P
            N4 0.25 A
              N10 1 a1
            N5 0.25 B
            N6 0.25 C
            N7 0.25 D
          N3 0.5 T
            N8 0.5 x
            N9 0.5 y)", 20);
}

QString shape(TreeFixture &f, const TreeNode &n) {
    QString s = f.m.model().mcNodeDefs.Item(n.Key()).NodeName;
    const QList<TreeNode> kids = n.ChildNodes();
    if (kids.isEmpty()) return s;
    QStringList parts;
    for (const TreeNode &k : kids) parts << shape(f, k);
    return s + "(" + parts.join(",") + ")";
}

} // namespace

class tst_MovePlex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("p");   // P's children afterwards
        QTest::addColumn<QStringList>("t");   // T's children afterwards
        QTest::newRow("child of its own parent: to the front") << "N6" << "N2" << 1 << QStringList{"C", "A", "B", "D"}
                                                                << QStringList{"x", "y"};
        QTest::newRow("next sibling within the cluster") << "N5" << "N6" << 2 << QStringList{"A", "C", "B", "D"}
                                                          << QStringList{"x", "y"};
        QTest::newRow("last after the first") << "N7" << "N4" << 2 << QStringList{"A", "D", "B", "C"} << QStringList{"x", "y"};
        QTest::newRow("next sibling in another cluster") << "N5" << "N8" << 2 << QStringList{"A", "C", "D"}
                                                          << QStringList{"x", "B", "y"};
        QTest::newRow("child of another node") << "N4" << "N3" << 1 << QStringList{"B", "C", "D"} << QStringList{"A", "x", "y"};
        QTest::newRow("same node: nothing") << "N5" << "N5" << 1 << QStringList{"A", "B", "C", "D"} << QStringList{"x", "y"};
        QTest::newRow("sibling of the goal: nothing") << "N5" << "N1" << 2 << QStringList{"A", "B", "C", "D"}
                                                       << QStringList{"x", "y"};
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, operation);
        QFETCH(QStringList, p);
        QFETCH(QStringList, t);
        TreeFixture f;
        clusters(f);
        frmMain::gTreeDragStarted = true;
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn(from), f.tn(to), operation);
        QCOMPARE(QvTest::childNames(f.m, "N2"), p);
        QCOMPARE(QvTest::childNames(f.m, "N3"), t);
        QVERIFY(!f.m.mDragCopy && !f.m.mDragMoveBelow && !f.m.mDragCopyWithoutRoot);
        if (from != to && !(operation == 2 && to == "N1")) QVERIFY(!frmMain::gTreeDragStarted);
        frmMain::gTreeDragStarted = false;
        // Nothing but the tree changed: every NID keeps its record.
        QCOMPARE(f.m.model().mcNodeDefs.Count(), 10);
        QCOMPARE(f.m.model().mNextNodeID, 20);
    }

    // Every structural edit leaves each definition naming the parent the
    // tree gives it, and the nodes in the trash can naming none, as the model
    // read again from its file would: what walks up from a node (global
    // priorities, the paths of the by-participant workbooks) reads them.
    void definitionsNameTheirParent_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QStringList>("expected");   // NID=Parent pairs afterwards
        QTest::newRow("insert child") << 0 << QStringList{"N20=N4", "N4=N2", "N10=N4"};
        QTest::newRow("insert sibling") << 1 << QStringList{"N20=N3", "N8=N3"};
        QTest::newRow("move as child") << 2 << QStringList{"N4=N3", "N10=N4", "N5=N2"};
        QTest::newRow("move as next sibling") << 3 << QStringList{"N5=N3", "N8=N3"};
        QTest::newRow("copy as child") << 4 << QStringList{"N20=N3", "N21=N20", "N4=N2"};
        QTest::newRow("delete into the trash") << 5 << QStringList{"N4=", "N10=", "N5=N2"};
        QTest::newRow("the goal") << 5 << QStringList{"N1="};
    }
    void definitionsNameTheirParent() {
        QFETCH(int, edit);
        QFETCH(QStringList, expected);
        TreeFixture f;
        clusters(f);
        switch (edit) {
        case 0: f.select("N4"); f.m.hierarchyCommands().mnuEditInsertChild_Click(); break;
        case 1: f.select("N8"); f.m.hierarchyCommands().mnuEditInsertSibling_Click(); break;
        case 2: f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N3"), frmMain::MoveAsChild); break;
        case 3: f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N5"), f.tn("N8"), frmMain::MoveAsNextSibling); break;
        case 4: f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N3"), frmMain::CopyAsChild); break;
        case 5: f.m.hierarchyCommands().QVCDeleteNode("N4", QString(), "A"); break;
        }
        for (const QString &pair : expected) {
            const QString nid = pair.section('=', 0, 0);
            QVERIFY2(f.m.model().mcNodeDefs.Exists(nid), qPrintable(nid));
            QCOMPARE(nid + '=' + f.m.model().mcNodeDefs.Item(nid).Parent, pair);
        }
    }

    void moveAcrossClustersRecalculatesBoth() {
        TreeFixture f;
        clusters(f);
        f.m.model().changes().setUnsavedByHand(false);
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N8"), f.tn("N2"), frmMain::MoveAsChild);
        // T keeps one child, whose priority is then 1.
        QCOMPARE(QvTest::childNames(f.m, "N3"), QStringList{"y"});
        QCOMPARE(f.m.model().mcNodeinfo.Item("N9").Lpriority, 1.0);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N8"));
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(f.m.model().mTVchanged);
        QVERIFY(f.m.model().mUserMadeChanges);
        // The plex moves whole.
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N9"), frmMain::MoveAsChild);
        QCOMPARE(shape(f, f.tn("N9")), QString("y(A(a1))"));
    }

    void moveIntoItsOwnPlexIsRefused() {
        QvTest::Prompts p;
        TreeFixture f;
        clusters(f);
        p->expectMessage(Prompt::vbOK, "cycle");
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N10"), frmMain::MoveAsChild);
        p->expectMessage(Prompt::vbOK, "cycle");
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N2"), f.tn("N10"), frmMain::MoveAsNextSibling);
        QCOMPARE(QvTest::childNames(f.m, "N2"), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(shape(f, f.tn("N4")), QString("A(a1)"));
        QV_VERIFY_PROMPTS(p);
    }

    void copyPlexAsChild() {
        TreeFixture f;
        clusters(f);
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N2"), f.tn("N3"), frmMain::CopyAsChild);
        QCOMPARE(QvTest::childNames(f.m, "N3"), (QStringList{"P", "x", "y"}));
        const TreeNode copy = f.tn("N3").Child();
        QCOMPARE(copy.Key(), QString("N20"));
        QCOMPARE(shape(f, copy), QString("P(A(a1),B,C,D)"));
        QCOMPARE(f.m.model().mNextNodeID, 26);
        // The source stays; the trash holds nothing of the copy.
        QCOMPARE(shape(f, f.tn("N2")), QString("P(A(a1),B,C,D)"));
        QCOMPARE(f.m.mtvTrash->NodeCount(), 1);
        QVERIFY(!f.m.mDragCopy);
        // Copying a plex into itself makes a separate plex.
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N10"), frmMain::CopyAsChild);
        QCOMPARE(shape(f, f.tn("N4")), QString("A(a1(A(a1)))"));
    }

    void copyDescendants() {
        TreeFixture f;
        clusters(f);
        f.node("N8", "N11", "x1", 1, true);
        f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N3"), f.tn("N2"), frmMain::CopyDescendants);
        QCOMPARE(QvTest::childNames(f.m, "N2"), (QStringList{"x", "A", "B", "C", "D", "y"}));
        QCOMPARE(shape(f, f.tn("N2").Child()), QString("x(x1)"));
        // The goal's descendants may be copied, its plex may not.
        TreeFixture g;
        clusters(g);
        g.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(g.tn("N1"), g.tn("N9"), frmMain::CopyDescendants);
        QCOMPARE(QvTest::childNames(g.m, "N9"), (QStringList{"P", "T"}));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The Goal plex cannot be copied.");
        g.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(g.tn("N1"), g.tn("N8"), frmMain::CopyAsChild);
        QCOMPARE(g.tn("N8").Children(), 0);
        QV_VERIFY_PROMPTS(p);
        // A node without children copies nothing into the hierarchy.
        const int count = g.m.mtv->NodeCount();
        g.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(g.tn("N8"), g.tn("N3"), frmMain::CopyDescendants);
        QCOMPARE(g.m.mtv->NodeCount(), count);
        QCOMPARE(g.m.mtvTrash->NodeCount(), 1);
    }

    void sortByPriority_data() {
        QTest::addColumn<QList<double>>("priorities");   // of A, B, C, D
        QTest::addColumn<QStringList>("order");
        QTest::newRow("distinct") << QList<double>{0.2, 0.5, 0.3, 0.0} << QStringList{"B", "C", "A", "D"};
        QTest::newRow("ties keep their order") << QList<double>{0.3, 0.5, 0.3, 0.3} << QStringList{"B", "A", "C", "D"};
        QTest::newRow("all equal") << QList<double>{0.25, 0.25, 0.25, 0.25} << QStringList{"A", "B", "C", "D"};
    }
    void sortByPriority() {
        QFETCH(QList<double>, priorities);
        QFETCH(QStringList, order);
        TreeFixture f;
        clusters(f);
        const char *keys[] = {"N4", "N5", "N6", "N7"};
        for (int i = 0; i < 4; ++i) f.m.model().store().mcNodeinfo.Item(keys[i]).Lpriority = priorities[i];
        f.select("N8");
        f.m.hierarchyCommands().mnuEditSortClusterByPriority(f.tn("N2"));
        QCOMPARE(QvTest::childNames(f.m, "N2"), order);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N8"));
        QCOMPARE(shape(f, f.tn("N4")), QString("A(a1)"));
        QVERIFY(f.m.model().mTVchanged);
    }

    // On the data grid's tab a cluster sorted or a plex moved is drawn in
    // the grid by the grid's follower once the command is done, not while it
    // runs.
    void onTheDataTabTheGridIsDrawnAfterTheCommand_data() {
        QTest::addColumn<bool>("sort");
        QTest::newRow("sort by priority") << true;
        QTest::newRow("move as a child") << false;
    }
    void onTheDataTabTheGridIsDrawnAfterTheCommand() {
        QFETCH(bool, sort);
        TreeFixture f;
        f.branchesAB();
        for (const char *leaf : {"N4", "N5", "N6"}) f.formula(leaf, "3");
        f.m.model().mFacilitator = true;
        f.m.mEnteringDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.m.show();
        f.m.Tab1->setCurrTab(8);
        QCoreApplication::processEvents();
        FlexGrid &g = *f.m.flxData;
        QVERIFY(g.Rows() > 1 && g.Cols() > 1);
        const int r = 1, c = g.Cols() - 1;
        const QString mark = QStringLiteral("not filled since");
        g.setTextMatrix(r, c, mark);
        f.m.model().store().mcNodeinfo.Item("N5").Lpriority = 0.7;
        f.m.model().store().mcNodeinfo.Item("N4").Lpriority = 0.3;
        {
            ModelChanges::Command command(f.m.model().changes());
            if (sort) {
                f.m.hierarchyCommands().mnuEditSortClusterByPriority(f.tn("N2"));
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"A2", "A1"}));
            } else {
                frmMain::gTreeDragStarted = true;
                f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N6"), f.tn("N2"), 1);
                frmMain::gTreeDragStarted = false;
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"B1", "A1", "A2"}));
            }
            QCoreApplication::processEvents();
            QCOMPARE(g.TextMatrix(r, c), mark);   // nothing drawn while the command runs
            QVERIFY(!f.m.model().mFlxDataUpToDate);
        }
        QVERIFY(g.TextMatrix(r, c) != mark);
        QVERIFY(f.m.model().mFlxDataUpToDate);
    }

    void sortByName() {
        TreeFixture f;
        clusters(f);
        f.tn("N4").setText("Delta");
        f.tn("N5").setText("alpha");
        f.tn("N6").setText("Charlie");
        f.tn("N7").setText("Bravo");
        f.select("N2");
        f.m.hierarchyCommands().mnuEditSortClusterByName_Click();
        QStringList captions;
        for (const TreeNode &c : f.tn("N2").ChildNodes()) captions << c.Text();
        QCOMPARE(captions.first(), QString("alpha"));
        QCOMPARE(captions.last(), QString("Delta"));
        // A child added later is appended, not sorted in.
        TreeNode added;
        f.m.hierarchyCommands().subAddChild(f.tn("N2"), "Aardvark", added);
        QCOMPARE(f.tn("N2").ChildNodes().last().Key(), added.Key());
        QVERIFY(f.m.model().mTVchanged);
    }

    void treeCopy() {
        TreeFixture f;
        clusters(f);
        TreeControl target;
        LoadTree::AddNode(target, QString(), "X1", "kept");
        // An empty source leaves the target as it is.
        TreeControl empty;
        f.m.hierarchyCommands().subCopyTv(&empty, &target);
        QCOMPARE(target.NodeCount(), 1);
        f.select("N9");
        f.m.model().mTVchanged = true;
        f.m.hierarchyCommands().subCopyTv(f.m.mtv, &target);
        QCOMPARE(LoadTree::KeysInOrder(target), LoadTree::KeysInOrder(*f.m.mtv));
        QCOMPARE(target.Nodes("N10").Text(), QString("a1"));
        QCOMPARE(target.SelectedItem().Key(), QString("N9"));
        QVERIFY(!f.m.model().mTVchanged);
        // Levels of a plex, each node's level in its tag.
        QCOMPARE(Nodes::numLevels(f.m.model(), f.tn("N1")), qint16(4));
        QCOMPARE(f.tn("N10").Tag().toString(), QString("4"));
        QCOMPARE(Nodes::numLevels(f.m.model(), f.tn("N9")), qint16(1));
        QCOMPARE(Nodes::numLevels(f.m.model(), f.tn("N1")), qint16(4));
    }

    void sortValuesWithKeys() {
        TreeFixture f;
        std::vector<double> p = {0, 0.2, 0.5, 0.3};
        std::vector<QString> k = {"", "a", "b", "c"};
        f.m.hierarchyCommands().QVCSortAndRearrangeItems(p, k);
        QCOMPARE(p, (std::vector<double>{0, 0.2, 0.3, 0.5}));
        QCOMPARE(k, (std::vector<QString>{"", "b", "c", "a"}));
    }
};

QV_TEST_MAIN(tst_MovePlex)

} // namespace tests_moveplex
#include "tst_moveplex.moc"
