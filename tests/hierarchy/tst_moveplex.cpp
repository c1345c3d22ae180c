// Moving and copying plexes (as a child, as the next sibling, a copy of a
// plex or of a node's descendants through the trash can) and sorting a
// cluster by priority, with ties, and by name.
#include "NullHostsHierarchy.h"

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
void clusters(HierarchyModel &f) {
    // Keys follow the names the tests use, not reading order: N10 comes before N5 in the tree. The
    // counter at 20 leaves N11 to N19 free for nodes a test places by hand, and the first node a
    // command creates is N20.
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

// Writes a plex as one line by recursion: a leaf is its bare name, any other node its name and its
// children in tree order, as in P(A(a1),B,C,D). Names come from the definitions and not from the
// captions, so priority text shown in the tree cannot disturb a comparison.
QString shape(HierarchyModel &f, const TreeNode &n) {
    QString s = f.model.mcNodeDefs.Item(n.Key()).NodeName;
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
    // Operation 1 puts the source in front of the target's children, operation 2 directly behind
    // the target. Both lists are checked for each row, so a node lost from one cluster or doubled
    // in the other shows up.
    void moves_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("p");   // P's children afterwards
        QTest::addColumn<QStringList>("t");   // T's children afterwards
        QTest::newRow("child of its own parent: to the front") << "N6" << "N2" << 1 << QStringList{"C", "A", "B", "D"}
                                                                << QStringList{"x", "y"};
        // The place is counted with B already taken out: A, C, D remain, and B goes in behind C.
        QTest::newRow("next sibling within the cluster") << "N5" << "N6" << 2 << QStringList{"A", "C", "B", "D"}
                                                          << QStringList{"x", "y"};
        QTest::newRow("last after the first") << "N7" << "N4" << 2 << QStringList{"A", "D", "B", "C"} << QStringList{"x", "y"};
        QTest::newRow("next sibling in another cluster") << "N5" << "N8" << 2 << QStringList{"A", "C", "D"}
                                                          << QStringList{"x", "B", "y"};
        QTest::newRow("child of another node") << "N4" << "N3" << 1 << QStringList{"B", "C", "D"} << QStringList{"A", "x", "y"};
        QTest::newRow("same node: nothing") << "N5" << "N5" << 1 << QStringList{"A", "B", "C", "D"} << QStringList{"x", "y"};
        // A next sibling of N1 would be a second root, so the tree must stay as it is.
        QTest::newRow("sibling of the goal: nothing") << "N5" << "N1" << 2 << QStringList{"A", "B", "C", "D"}
                                                       << QStringList{"x", "y"};
    }
    void moves() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, operation);
        QFETCH(QStringList, p);
        QFETCH(QStringList, t);
        HierarchyModel f;
        clusters(f);
        // Set as if the user were dragging, so that the check below can see a completed move clear
        // it.
        f.host().setTreeDragStarted(true);
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn(from), f.tn(to), operation);
        QCOMPARE(QvTest::childNames(f.model, "N2"), p);
        QCOMPARE(QvTest::childNames(f.model, "N3"), t);
        QVERIFY(!f.host().mDragCopy() && !f.host().mDragMoveBelow() && !f.host().mDragCopyWithoutRoot());
        // The two rows that move nothing are left out here; the line after clears the flag for
        // them.
        if (from != to && !(operation == 2 && to == "N1")) QVERIFY(!f.host().gTreeDragStarted());
        f.host().setTreeDragStarted(false);
        // Nothing but the tree changed: every NID keeps its record.
        QCOMPARE(f.model.mcNodeDefs.Count(), 10);
        // A move creates no node and so takes no number. A copy would start at N20 and push the
        // counter on.
        QCOMPARE(f.model.mNextNodeID, 20);
    }

    // Every structural edit leaves each definition naming the parent the
    // tree gives it, and the nodes in the trash can naming none, as the model
    // read again from its file would: what walks up from a node (global
    // priorities, the paths of the by-participant workbooks) reads them.
    void definitionsNameTheirParent_data() {
        // Only the pairs that matter to an edit are listed: the nodes it touches and a neighbour
        // or source that must keep its parent. Nothing after the equals sign means that the
        // definition names no parent.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QStringList>("expected");   // NID=Parent pairs afterwards
        QTest::newRow("insert child") << 0 << QStringList{"N20=N4", "N4=N2", "N10=N4"};
        QTest::newRow("insert sibling") << 1 << QStringList{"N20=N3", "N8=N3"};
        QTest::newRow("move as child") << 2 << QStringList{"N4=N3", "N10=N4", "N5=N2"};
        QTest::newRow("move as next sibling") << 3 << QStringList{"N5=N3", "N8=N3"};
        // A and its child a1 are copied as N20 and N21. The child must name the copy N20, not the
        // source N4, while the source still names N2.
        QTest::newRow("copy as child") << 4 << QStringList{"N20=N3", "N21=N20", "N4=N2"};
        // N10 goes into the trash below N4, and its parent is emptied too, not just that of the
        // node deleted.
        QTest::newRow("delete into the trash") << 5 << QStringList{"N4=", "N10=", "N5=N2"};
        // Runs the same deletion of N4 again, this time to look at the root, whose definition
        // names no parent.
        QTest::newRow("the goal") << 5 << QStringList{"N1="};
    }
    void definitionsNameTheirParent() {
        QFETCH(int, edit);
        QFETCH(QStringList, expected);
        HierarchyModel f;
        clusters(f);
        // The two insert commands take no node and work on the selection, so the node is selected
        // first; the others are handed their nodes.
        switch (edit) {
        case 0: f.select("N4"); f.commands().mnuEditInsertChild_Click(); break;
        case 1: f.select("N8"); f.commands().mnuEditInsertSibling_Click(); break;
        case 2: f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N3"), HierarchyCommands::MoveAsChild); break;
        case 3: f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N5"), f.tn("N8"), HierarchyCommands::MoveAsNextSibling); break;
        case 4: f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N3"), HierarchyCommands::CopyAsChild); break;
        case 5: f.commands().QVCDeleteNode("N4", QString(), "A"); break;
        }
        for (const QString &pair : expected) {
            // The key is the part before the equals sign. Comparing the rebuilt pair as a whole
            // also covers an empty parent: N4 with none gives "N4=".
            const QString nid = pair.section('=', 0, 0);
            // The definition of a deleted node must still be found here, since the trash can's
            // nodes keep theirs.
            QVERIFY2(f.model.mcNodeDefs.Exists(nid), qPrintable(nid));
            QCOMPARE(nid + '=' + f.model.mcNodeDefs.Item(nid).Parent, pair);
        }
    }

    void moveAcrossClustersRecalculatesBoth() {
        HierarchyModel f;
        clusters(f);
        f.model.changes().setUnsavedByHand(false);
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N8"), f.tn("N2"), HierarchyCommands::MoveAsChild);
        // T keeps one child, whose priority is then 1.
        QCOMPARE(QvTest::childNames(f.model, "N3"), QStringList{"y"});
        QCOMPARE(f.model.mcNodeinfo.Item("N9").Lpriority, 1.0);
        // The moved node ends up selected and keeps its key N8, as a move makes no new node.
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N8"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(f.model.mTVchanged);
        QVERIFY(f.model.mUserMadeChanges);
        // The plex moves whole.
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N9"), HierarchyCommands::MoveAsChild);
        QCOMPARE(shape(f, f.tn("N9")), QString("y(A(a1))"));
    }

    void moveIntoItsOwnPlexIsRefused() {
        QvTest::Prompts p;
        HierarchyModel f;
        clusters(f);
        p->expectMessage(Prompt::vbOK, "cycle");
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N10"), HierarchyCommands::MoveAsChild);
        p->expectMessage(Prompt::vbOK, "cycle");
        // The target need not be a child of the source: N10 lies two levels below N2. Standing
        // beside a1 would put P under A, which is itself part of P.
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N2"), f.tn("N10"), HierarchyCommands::MoveAsNextSibling);
        QCOMPARE(QvTest::childNames(f.model, "N2"), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(shape(f, f.tn("N4")), QString("A(a1)"));
        QV_VERIFY_PROMPTS(p);
    }

    void copyPlexAsChild() {
        HierarchyModel f;
        clusters(f);
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N2"), f.tn("N3"), HierarchyCommands::CopyAsChild);
        QCOMPARE(QvTest::childNames(f.model, "N3"), (QStringList{"P", "x", "y"}));
        const TreeNode copy = f.tn("N3").Child();
        QCOMPARE(copy.Key(), QString("N20"));
        QCOMPARE(shape(f, copy), QString("P(A(a1),B,C,D)"));
        // Six nodes are copied (P, A, a1, B, C, D), taking N20 to N25.
        QCOMPARE(f.model.mNextNodeID, 26);
        // The source stays; the trash holds nothing of the copy.
        QCOMPARE(shape(f, f.tn("N2")), QString("P(A(a1),B,C,D)"));
        QCOMPARE(f.mtvTrash()->NodeCount(), 1);
        QVERIFY(!f.host().mDragCopy());
        // Copying a plex into itself makes a separate plex.
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N10"), HierarchyCommands::CopyAsChild);
        // The move refused above is allowed as a copy. What goes in below a1 is the plex as it
        // stood before the insertion, so the nesting stops after one round.
        QCOMPARE(shape(f, f.tn("N4")), QString("A(a1(A(a1)))"));
    }

    void copyDescendants() {
        HierarchyModel f;
        clusters(f);
        // A grandchild for the source: N11 lies below the counter, so it cannot clash with a key
        // given to a copy.
        f.node("N8", "N11", "x1", 1, true);
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N3"), f.tn("N2"), HierarchyCommands::CopyDescendants);
        // T itself is not copied. Its children do not stay together: x goes to the front and y
        // behind D.
        QCOMPARE(QvTest::childNames(f.model, "N2"), (QStringList{"x", "A", "B", "C", "D", "y"}));
        QCOMPARE(shape(f, f.tn("N2").Child()), QString("x(x1)"));
        // The goal's descendants may be copied, its plex may not.
        HierarchyModel g;
        clusters(g);
        g.commands().QVCMoveCopyNodeOrPlexOrDescentants(g.tn("N1"), g.tn("N9"), HierarchyCommands::CopyDescendants);
        QCOMPARE(QvTest::childNames(g.model, "N9"), (QStringList{"P", "T"}));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The Goal plex cannot be copied.");
        g.commands().QVCMoveCopyNodeOrPlexOrDescentants(g.tn("N1"), g.tn("N8"), HierarchyCommands::CopyAsChild);
        QCOMPARE(g.tn("N8").Children(), 0);
        QV_VERIFY_PROMPTS(p);
        // A node without children copies nothing into the hierarchy.
        const int count = g.mtv()->NodeCount();
        // N8 is still a leaf after the refused copy. The tree already holds the copies made above,
        // which is why the count is taken just before and not assumed to be 10.
        g.commands().QVCMoveCopyNodeOrPlexOrDescentants(g.tn("N8"), g.tn("N3"), HierarchyCommands::CopyDescendants);
        QCOMPARE(g.mtv()->NodeCount(), count);
        QCOMPARE(g.mtvTrash()->NodeCount(), 1);
    }

    void sortByPriority_data() {
        QTest::addColumn<QList<double>>("priorities");   // of A, B, C, D
        QTest::addColumn<QStringList>("order");
        QTest::newRow("distinct") << QList<double>{0.2, 0.5, 0.3, 0.0} << QStringList{"B", "C", "A", "D"};
        // A, C and D share 0.3 and follow B in the order they had, so the sort has to be stable.
        QTest::newRow("ties keep their order") << QList<double>{0.3, 0.5, 0.3, 0.3} << QStringList{"B", "A", "C", "D"};
        QTest::newRow("all equal") << QList<double>{0.25, 0.25, 0.25, 0.25} << QStringList{"A", "B", "C", "D"};
    }
    void sortByPriority() {
        QFETCH(QList<double>, priorities);
        QFETCH(QStringList, order);
        HierarchyModel f;
        clusters(f);
        const char *keys[] = {"N4", "N5", "N6", "N7"};
        // Priorities go straight into the node records, in the order of P's children, so the
        // values need not add up to 1.
        for (int i = 0; i < 4; ++i) f.model.store().mcNodeinfo.Item(keys[i]).Lpriority = priorities[i];
        f.select("N8");
        f.commands().mnuEditSortClusterByPriority(f.tn("N2"));
        QCOMPARE(QvTest::childNames(f.model, "N2"), order);
        // The cluster is passed as an argument, and the selection in the other cluster survives
        // the rearranging.
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N8"));
        QCOMPARE(shape(f, f.tn("N4")), QString("A(a1)"));
        QVERIFY(f.model.mTVchanged);
    }

    void sortByName() {
        HierarchyModel f;
        clusters(f);
        // Only the captions change; the definitions still say A to D. The order found below
        // therefore shows that the captions are compared.
        f.tn("N4").setText("Delta");
        f.tn("N5").setText("alpha");
        f.tn("N6").setText("Charlie");
        f.tn("N7").setText("Bravo");
        f.select("N2");
        f.commands().mnuEditSortClusterByName_Click();
        QStringList captions;
        for (const TreeNode &c : f.tn("N2").ChildNodes()) captions << c.Text();
        // Case is ignored: by character code "alpha" would come after "Delta", as small letters
        // follow capitals.
        QCOMPARE(captions.first(), QString("alpha"));
        QCOMPARE(captions.last(), QString("Delta"));
        // A child added later is appended, not sorted in.
        TreeNode added;
        // "Aardvark" would come first by name, so finding it last shows that the sort is done once
        // and does not stay in force.
        f.commands().subAddChild(f.tn("N2"), "Aardvark", added);
        QCOMPARE(f.tn("N2").ChildNodes().last().Key(), added.Key());
        QVERIFY(f.model.mTVchanged);
    }

    void treeCopy() {
        HierarchyModel f;
        clusters(f);
        TreeControl target;
        LoadTree::AddNode(target, QString(), "X1", "kept");
        // An empty source leaves the target as it is.
        TreeControl empty;
        f.commands().subCopyTv(&empty, &target);
        QCOMPARE(target.NodeCount(), 1);
        f.select("N9");
        // Set beforehand, so that the check below sees the copy clear it.
        f.model.mTVchanged = true;
        f.commands().subCopyTv(f.mtv(), &target);
        // The target's own node X1 must be gone: a copy replaces what was there and does not add
        // to it.
        QCOMPARE(LoadTree::KeysInOrder(target), LoadTree::KeysInOrder(*f.mtv()));
        QCOMPARE(target.Nodes("N10").Text(), QString("a1"));
        QCOMPARE(target.SelectedItem().Key(), QString("N9"));
        QVERIFY(!f.model.mTVchanged);
        // Levels of a plex, each node's level in its tag.
        QCOMPARE(Nodes::numLevels(f.model, f.tn("N1")), qint16(4));
        // Levels count from the root of the plex as 1: N1, N2, N4, N10 gives 4.
        QCOMPARE(f.tn("N10").Tag().toString(), QString("4"));
        QCOMPARE(Nodes::numLevels(f.model, f.tn("N9")), qint16(1));
        // Asked again after the call for N9 alone, the answer is the same, so it does not depend
        // on tags left by an earlier call.
        QCOMPARE(Nodes::numLevels(f.model, f.tn("N1")), qint16(4));
    }

    void sortValuesWithKeys() {
        HierarchyModel f;
        std::vector<double> p = {0, 0.2, 0.5, 0.3};
        std::vector<QString> k = {"", "a", "b", "c"};
        // Entry 0 is a placeholder that stays put; the items start at 1. The values come back
        // ascending, but the keys run from the highest priority to the lowest: b had 0.5, c 0.3
        // and a 0.2. After the call a value and a key at the same index therefore need not belong
        // together.
        f.commands().QVCSortAndRearrangeItems(p, k);
        QCOMPARE(p, (std::vector<double>{0, 0.2, 0.3, 0.5}));
        QCOMPARE(k, (std::vector<QString>{"", "b", "c", "a"}));
    }
};

QV_TEST_MAIN(tst_MovePlex)

} // namespace tests_moveplex
#include "tst_moveplex.moc"
