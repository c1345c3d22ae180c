// The trees that show the hierarchy and the trash can redraw from the model's
// change signal: after a move, a sort, a rename and a plex brought from the
// trash can, made on the model alone, they show the model's trees node for
// node, the selection stays, and the model's next read finds the two in step
// (the tree is not taken whole).
#include "ModelFixture.h"
#include "ModelSteps.h"
#include "QvTest.h"

#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/HierarchyTree.h"

#include <QScopeGuard>

namespace tests_treeredraw {

class tst_treeredraw : public QObject {
    Q_OBJECT

private slots:
    void theTreeRedrawsWhatTheModelReshaped() {
        QvTest::OpenModel f(QvTest::buildSampleModel(QvTest::tempPath("treeredraw") + QStringLiteral("/Sample.ahp")), 0,
                            QvTest::OpenModel::InTree);
        ModelContext &model = f.m;
        TreeControl *tree = TreeViews::mtv(model);
        QVERIFY(tree);
        const HierarchyTree before = model.hierarchy();
        const HierarchyNode &goal = before.node(0);
        QVERIFY(goal.children.size() >= 2);
        const HierarchyNode &from = before.node(goal.children[0]);
        QVERIFY(!from.children.empty());
        const QString moved = before.node(from.children.back()).key;
        const QString to = before.node(goal.children[1]).key;
        const QString selected = before.node(goal.children.back()).key;
        tree->setSelectedItem(tree->Nodes(selected));
        const quint64 rebuilds = model.mHierarchyRebuilds;
        auto inStep = [&] {
            QCOMPARE(QvTest::shownTree(*tree).firstDifference(model.hierarchy()), QString());
            QCOMPARE(model.mHierarchyRebuilds, rebuilds);
            QCOMPARE(TreeSupport::keyOf(tree->SelectedItem()), selected);
        };

        model.moveHierarchyPlex(moved, to, 0);
        QCOMPARE(TreeSupport::keyOf(tree->Nodes(to).Child()), moved);
        inStep();

        QStringList reversed = model.hierarchy().childKeys(goal.key);
        std::reverse(reversed.begin(), reversed.end());
        model.sortHierarchyChildren(goal.key, reversed);
        QCOMPARE(QvTest::childKeys(tree, goal.key), reversed);
        inStep();

        model.renameHierarchyNode(moved, QStringLiteral("Renamed"), QStringLiteral("Renamed (L: 0.100)"));
        QCOMPARE(tree->Nodes(moved).Text(), QStringLiteral("Renamed (L: 0.100)"));
        inStep();

        // The plex goes back where it was; the model and the tree hold what they held.
        model.moveHierarchyPlex(moved, from.key, -1);
        model.sortHierarchyChildren(goal.key, before.childKeys(goal.key));
        model.renameHierarchyNode(moved, before.byKey(moved)->caption, before.byKey(moved)->caption);
        QCOMPARE(model.hierarchy().firstDifference(before), QString());
        inStep();
    }

    // A plex brought from the trash can is drawn in the hierarchy's tree, and
    // taken out of the trash can's tree, each from its own tree's change.
    void bothTreesRedrawAPlexBroughtFromTheTrash() {
        ModelContext m;
        TreeControl tree, bin;
        TreeViews::mtv(m) = &tree;
        TreeViews::mtvTrash(m) = &bin;
        const auto unhook = qScopeGuard([&] {
            TreeViews::mtv(m) = nullptr;
            TreeViews::mtvTrash(m) = nullptr;
        });
        HierarchyTree hierarchy, trash;
        {
            HierarchyTree::Builder b(hierarchy);
            b.add("N1", "Goal", QString(), -1);
            b.add("N2", "A", QString(), 0);
            b.add("N3", "B", QString(), 0);
            b.finish();
            HierarchyTree::Builder t(trash);
            t.add("T1", "Trash Can", QString(), -1);
            t.add("N7", "Seven", QString(), 0);
            t.add("N8", "Eight", QString(), 1);
            t.add("N9", "Nine", QString(), 0);
            t.finish();
        }
        m.setHierarchyTrees(hierarchy, trash);
        const quint64 rebuilds = m.mHierarchyRebuilds;

        m.copyPlexIntoHierarchy(m.trash(), "N7", "N1", 1);
        m.removeTrashPlex("N7");
        QCOMPARE(QvTest::childKeys(&tree, "N1"), (QStringList{"N2", "N7", "N3"}));
        QCOMPARE(QvTest::childKeys(&tree, "N7"), QStringList{"N8"});
        QCOMPARE(QvTest::childKeys(&bin, "T1"), QStringList{"N9"});
        QVERIFY(!bin.Nodes().Exists("N8"));
        QCOMPARE(QvTest::shownTree(tree).firstDifference(m.hierarchy()), QString());
        QCOMPARE(QvTest::shownTree(bin).firstDifference(m.trash()), QString());
        QCOMPARE(m.mHierarchyRebuilds, rebuilds);
    }
};

QV_TEST_MAIN(tst_treeredraw)

} // namespace tests_treeredraw
#include "tst_treeredraw.moc"
