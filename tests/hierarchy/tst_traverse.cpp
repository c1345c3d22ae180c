// Walks of the hierarchy tree on a model with its tree: orders, leaves, levels,
// Tags, the nodes next to the lowest level, children, positions, key look-up,
// and the developers' commands that run them.
#include "NullHostsHierarchy.h"
#include "hierarchy/HierarchyCommands.h"

#include <QListWidget>
#include "hierarchy/ModelNodes.h"

namespace tests_traverse {

class tst_Traverse : public QObject {
    Q_OBJECT
private:
    // Goal, A (A1, A2 (A21)), B (B1), C.
    static void build(HierarchyModel &f) {
        f.outline(R"(
            N1 Goal
              N2 A
                N3 A1
                N4 A2
                  N5 A21
              N6 B
                N7 B1
              N8 C)");
    }

private Q_SLOTS:
    void depthFirstAndBreadthFirst_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("postOrder");
        QTest::addColumn<QStringList>("depthFirst");
        QTest::addColumn<QStringList>("breadthFirst");
        QTest::addColumn<QStringList>("leaves");
        QTest::addColumn<int>("levels");
        QTest::newRow("goal") << "N1" << false << QStringList{"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}
                              << QStringList{"N1", "N2", "N6", "N8", "N3", "N4", "N7", "N5"}
                              << QStringList{"N3", "N5", "N7", "N8"} << 4;
        QTest::newRow("goal, start node last") << "N1" << true << QStringList{"N2", "N3", "N4", "N5", "N6", "N7", "N8", "N1"}
                                               << QStringList{"N1", "N2", "N6", "N8", "N3", "N4", "N7", "N5"}
                                               << QStringList{"N3", "N5", "N7", "N8"} << 4;
        QTest::newRow("below the goal") << "N2" << false << QStringList{"N2", "N3", "N4", "N5"}
                                        << QStringList{"N2", "N3", "N4", "N5"} << QStringList{"N3", "N5"} << 3;
        QTest::newRow("a leaf") << "N8" << false << QStringList{"N8"} << QStringList{"N8"} << QStringList{"N8"} << 1;
    }
    void depthFirstAndBreadthFirst() {
        QFETCH(QString, start);
        QFETCH(bool, postOrder);
        QFETCH(QStringList, depthFirst);
        QFETCH(QStringList, breadthFirst);
        QFETCH(QStringList, leaves);
        QFETCH(int, levels);
        HierarchyModel f;
        build(f);
        KeyedCollection<TreeNode> nodes, ll;
        int L = 0, level = 0;
        Nodes::Traverse(f.model, f.tn(start), L, &nodes, &ll, postOrder, level);
        QCOMPARE(f.keys(nodes), depthFirst);
        QCOMPARE(f.keys(ll), leaves);
        QCOMPARE(L, levels);
        QCOMPARE(level, 0);
        QVERIFY(nodes.Exists(start));   // collected under their keys

        KeyedCollection<TreeNode> byLevel, ll2;
        int L2 = -5;
        Nodes::TraverseByLevel(f.model, f.tn(start), L2, &byLevel, &ll2);
        QCOMPARE(f.keys(byLevel), breadthFirst);
        QCOMPARE(L2, levels);
        // The start node's Tag is the integer 1, the others the text of their level.
        QCOMPARE(f.tn(start).Tag().typeId(), QMetaType::Int);
        QCOMPARE(f.tn(start).Tag().toInt(), 1);
        if (start == "N1") {
            QCOMPARE(f.tn("N6").Tag(), QVariant(QStringLiteral("2")));
            QCOMPARE(f.tn("N5").Tag(), QVariant(QStringLiteral("4")));
        }
        if (start == "N2") QCOMPARE(f.tn("N3").Tag(), QVariant(QStringLiteral("2")));
        QCOMPARE(Nodes::numLevels(f.model, f.tn(start)), qint16(levels));
    }

    void nothingToWalk() {
        HierarchyModel f;
        build(f);
        KeyedCollection<TreeNode> nodes;
        int L = 7, level = 3;
        Nodes::Traverse(f.model, TreeNode(), L, &nodes, nullptr, false, level);
        QCOMPARE(nodes.Count(), 0);
        QCOMPARE(L, 7);
        QCOMPARE(level, 3);
        // Without collections the walk still counts the levels.
        Nodes::Traverse(f.model, f.tn("N1"), L = 0, nullptr, nullptr, false, level = 0);
        QCOMPARE(L, 4);
    }

    void duplicateKeyEndsTheWalk() {
        HierarchyModel f;
        build(f);
        KeyedCollection<TreeNode> nodes;
        nodes.Add(f.tn("N4"), "N4");
        int L = 0, level = 0;
        try {
            Nodes::Traverse(f.model, f.tn("N1"), L, &nodes, nullptr, false, level);
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::KeyAlreadyExists));
        }
        QCOMPARE(f.keys(nodes), (QStringList{"N4", "N1", "N2", "N3"}));
        QCOMPARE(level, 0);   // put back on the way out
        KeyedCollection<TreeNode> again;
        again.Add(f.tn("N7"), "N7");
        int L2 = 0;
        QVERIFY_THROWS_EXCEPTION(QvError, Nodes::TraverseByLevel(f.model, f.tn("N1"), L2, &again, nullptr));
    }

    void nextToLowestLevel() {
        HierarchyModel f;
        // Goal: X (leaf first, then Y with a child), Z (Z1 (Z11)).
        f.outline(R"(
            N1 Goal
              N2 X
                N3 X1
                N4 Y
                  N5 Y1
              N6 Z
                N7 Z1
                  N8 Z11)");
        KeyedCollection<TreeNode> visited, next;
        int L = 0, level = 0;
        Nodes::TraverseNext2LL(f.model, f.tn("N1"), L, &visited, &next, false, level);
        QCOMPARE(f.keys(visited), (QStringList{"N1", "N2", "N6", "N7"}));
        QCOMPARE(f.keys(next), (QStringList{"N2", "N7"}));
        QCOMPARE(L, 3);
        KeyedCollection<TreeNode> v2, n2;
        Nodes::TraverseNext2LL(f.model, f.tn("N8"), L = 0, &v2, &n2, false, level = 0);
        QCOMPARE(f.keys(v2), QStringList{"N8"});
        QCOMPARE(n2.Count(), 0);
    }

    void childrenPositionsAndKeys() {
        HierarchyModel f;
        build(f);
        KeyedCollection<TreeNode> c;
        c.Add(f.tn("N8"));
        qint16 n = -1;
        Nodes::FindChildren(f.model, f.tn("N1"), n, c);
        QCOMPARE(n, qint16(3));
        QCOMPARE(f.keys(c), (QStringList{"N8", "N2", "N6", "N8"}));   // appended, no keys
        KeyedCollection<TreeNode> none;
        Nodes::FindChildren(f.model, f.tn("N3"), n, none);
        QCOMPARE(n, qint16(0));
        QCOMPARE(none.Count(), 0);

        // Display order differs from the order of addition after a move.
        f.tn("N8").setParent(f.tn("N1"));   // C becomes the goal's first child
        KeyedCollection<qint16> idx;
        Nodes::traverseByTvPosition(f.model, f.tn("N1"), idx);
        QList<int> got;
        for (qint16 i : idx) got << i;
        QList<int> expected;
        for (const char *k : {"N1", "N8", "N2", "N3", "N4", "N5", "N6", "N7"}) expected << f.tn(k).Index();
        QCOMPARE(got, expected);

        QVERIFY(Nodes::fcnTvNodeExists(f.model, "N1"));
        QVERIFY(Nodes::fcnTvNodeExists(f.model, "n7"));
        QVERIFY(!Nodes::fcnTvNodeExists(f.model, "N99"));
        QVERIFY(!Nodes::fcnTvNodeExists(f.model, QString()));
    }

    void debugCommands() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Levels:  4").expectMessage(Prompt::vbOK, "Levels:  1")
            .expectMessage(Prompt::vbOK, " 1 levels including current node");
        HierarchyModel f;
        build(f);
        f.select("N1");
        f.commands().mnuTestTraversePostOrder_Click();
        f.select("N7");
        f.commands().mnuTestTraversePostOrder_Click();
        f.tn("N7").setTag("x");
        f.commands().mnuTestTraverseByLevel_Click();
        QCOMPARE(f.tn("N7").Tag(), QVariant(1));
        QV_VERIFY_PROMPTS(p);

        f.select("N2");
        f.commands().subTestListByLevel();
        QStringList listed;
        for (int i = 0; i < f.host().lst1()->count(); ++i) listed << f.host().lst1()->item(i)->text();
        QCOMPARE(listed, (QStringList{"A", "A1", "A2", "A21"}));
    }

    void testSubtree() {
        HierarchyModel f;
        build(f);
        f.alt("A1", "First");
        f.alt("A2", "Second");
        const int records = f.model.mcNodeinfo.Count();
        f.commands().mnuTest_Click();
        QCOMPARE(f.text("AC1"), QString("Altcluster"));
        QVERIFY(f.tn("AC1").Parent().isNull());
        QCOMPARE(f.text("XXA2"), QString("Second"));
        QCOMPARE(f.tn("XXA1N6").Parent().Key(), QString("XXA1"));
        QCOMPARE(f.tn("XXA1").Children(), 3);
        QCOMPARE(f.model.mcNodeinfo.Count(), records);
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().mnuTest_Click());

        HierarchyModel e;
        e.node(QString(), "N1", "Goal");
        e.commands().mnuTest_Click();
        QCOMPARE(e.tn("AC1").Children(), 0);
    }

    void sampleTree() {
        HierarchyModel f;
        build(f);
        f.commands().subTestBuildSampleTree();
        QCOMPARE(f.mtv()->NodeCount(), 11);
        QCOMPARE(f.text("N7"), QString("Wet Pavement"));
        QCOMPARE(f.tn("N6").Parent().Key(), QString("N5"));
        QCOMPARE(f.image("N5"), 1);
        QCOMPARE(f.image("N11"), 2);
        QCOMPARE(f.model.mNextNodeID, 12);
        QCOMPARE(f.model.mWasSelected, QString("N1"));
        QVERIFY(f.tn("N5").Expanded());
    }
};

QV_TEST_MAIN(tst_Traverse)

} // namespace tests_traverse
#include "tst_traverse.moc"
