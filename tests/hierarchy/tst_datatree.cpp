// The hierarchy beside the data grid is a copy of the model view's tree. It
// follows the model's change signal: after a model edit of the hierarchy
// (a sort, a move, a rename, made on the model alone) the copy is made again
// when the data grid's tab is next entered, and shows the model's tree.
#include "SampleWindow.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "hierarchy/TreeViews.h"
#include "model/HierarchyTree.h"

#include <algorithm>

namespace tests_datatree {

class tst_datatree : public QObject {
    Q_OBJECT

private slots:
    void theDataTreeFollowsAModelEdit_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("sort the goal's children") << QStringLiteral("sort");
        QTest::newRow("move a plex") << QStringLiteral("move");
        QTest::newRow("rename a node") << QStringLiteral("rename");
    }
    void theDataTreeFollowsAModelEdit() {
        QFETCH(QString, edit);
        QvTest::SampleModelWindow f;
        f.openSample(QStringLiteral("datatree"));
        ModelContext &model = *modelOf(&f.m);
        const int dataTab = 8;
        QvTest::Prompts p;
        f.m.Tab1->setCurrTab(dataTab);   // the copy is made
        QVERIFY(f.m.TV2);
        f.m.Tab1->setCurrTab(0);

        const HierarchyTree before = model.hierarchy();
        const HierarchyNode &goal = before.node(0);
        QVERIFY(goal.children.size() >= 2);
        const HierarchyNode &from = before.node(goal.children[0]);
        QVERIFY(!from.children.empty());
        const QString leaf = before.node(from.children.back()).key;
        if (edit == QLatin1String("sort")) {
            QStringList reversed = before.childKeys(goal.key);
            std::reverse(reversed.begin(), reversed.end());
            model.sortHierarchyChildren(goal.key, reversed);
        } else if (edit == QLatin1String("move")) {
            model.moveHierarchyPlex(leaf, before.node(goal.children[1]).key, 0);
        } else {
            model.renameHierarchyNode(leaf, QStringLiteral("Renamed"), QStringLiteral("Renamed (L: 0.100)"));
        }
        QVERIFY(model.hierarchy().firstDifference(before) != QString());

        f.m.Tab1->setCurrTab(dataTab);
        QCOMPARE(QvTest::shownTree(*f.m.TV2).firstDifference(model.hierarchy()), QString());
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_datatree)

} // namespace tests_datatree
#include "tst_datatree.moc"
