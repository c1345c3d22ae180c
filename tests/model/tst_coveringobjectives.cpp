// The covering objectives of a hierarchy: its leaves below a start node in
// pre-order, children in display order, each key once where a list keyed by
// the objective asks for it.
#include "QvTest.h"
#include "hierarchy/TreeNodes.h"
#include "model/CoveringObjectives.h"
#include "model/HierarchyTree.h"
#include "platform/tree/TreeControl.h"

#include <QStringList>

namespace tests_coveringobjectives {

namespace {

// A tree from "parent>key:caption" entries (an empty parent for a top-level
// node, an empty key for a node without one; parents are named by caption).
void build(TreeControl &tree, const QStringList &entries) {
    QHash<QString, TreeNode> byCaption;
    for (const QString &e : entries) {
        const QString parent = e.section(QLatin1Char('>'), 0, 0);
        const QString rest = e.section(QLatin1Char('>'), 1);
        const QString key = rest.section(QLatin1Char(':'), 0, 0), caption = rest.section(QLatin1Char(':'), 1);
        const TreeNode n = parent.isEmpty() ? tree.Nodes().Add(TreeNode(), tvwLast, key, caption)
                                            : tree.Nodes().Add(byCaption.value(parent), tvwChild, key, caption);
        byCaption.insert(caption, n);
    }
}

// The same tree as plain data, in pre-order as the model holds it.
void build(HierarchyTree &plain, TreeControl &tree) {
    HierarchyTree::Builder b(plain);
    for (TreeNode root = tree.NodeCount() ? tree.Nodes(1).Root().FirstSibling() : TreeNode(); !root.isNull();
         root = root.Next()) {
        const int base = plain.count();
        for (const TreeWalkNode &w : root.PlexWalk()) b.add(*w.key, w.node.Text(), QString(), w.parent < 0 ? -1 : base + w.parent);
    }
    b.finish();
}

QStringList captions(const QList<TreeNode> &nodes) {
    QStringList out;
    for (const TreeNode &n : nodes) out << n.Text();
    return out;
}

} // namespace

class tst_coveringobjectives : public QObject {
    Q_OBJECT

private slots:
    void leavesInPreOrder_data() {
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("start");   // a caption; empty for no start node
        QTest::addColumn<bool>("once");
        QTest::addColumn<QStringList>("leaves");

        const QStringList deep{">N1:Goal",   "Goal>N2:Cost", "Goal>N3:Benefit", "Cost>N4:Buy",
                               "Cost>N5:Run", "Benefit>N6:Speed", "Run>N7:Fuel",  "Run>N8:Repair"};
        QTest::newRow("no start node") << deep << QString() << false << QStringList();
        QTest::newRow("the goal alone is its own objective") << QStringList{">N1:Goal"} << "Goal" << false
                                                             << QStringList{"Goal"};
        QTest::newRow("depth first, children in display order")
            << deep << "Goal" << false << QStringList{"Buy", "Fuel", "Repair", "Speed"};
        QTest::newRow("below an inner node") << deep << "Cost" << false << QStringList{"Buy", "Fuel", "Repair"};
        QTest::newRow("a leaf as start") << deep << "Speed" << false << QStringList{"Speed"};
        QTest::newRow("once changes nothing where keys differ")
            << deep << "Goal" << true << QStringList{"Buy", "Fuel", "Repair", "Speed"};
        // Keys are unique in the tree, without regard to case; only nodes
        // without a key share one.
        const QStringList keyless{">N1:Goal", "Goal>N2:A", "Goal>:x", "A>:y", "A>N3:B", "Goal>n4:C"};
        QTest::newRow("repeats kept") << keyless << "Goal" << false << QStringList{"y", "B", "x", "C"};
        QTest::newRow("repeats once, the first place stays") << keyless << "Goal" << true
                                                             << QStringList{"y", "B", "C"};
    }
    void leavesInPreOrder() {
        QFETCH(QStringList, tree);
        QFETCH(QString, start);
        QFETCH(bool, once);
        QFETCH(QStringList, leaves);
        TreeControl t;
        build(t, tree);
        TreeNode from;
        for (int i = 1; i <= t.NodeCount(); ++i)
            if (t.Nodes(i).Text() == start) from = t.Nodes(i);
        const auto repeats = once ? CoveringObjectives::Repeats::Once : CoveringObjectives::Repeats::Keep;

        const QList<TreeNode> nodes = CoveringObjectives::nodes(from, repeats);
        QCOMPARE(captions(nodes), leaves);
        // The keys, from position 1 behind an empty position 0, name the same nodes.
        const std::vector<QString> keys = CoveringObjectives::keys(from, repeats);
        QCOMPARE(int(keys.size()), int(nodes.size()) + 1);
        QVERIFY(keys[0].isEmpty());
        for (int k = 0; k < nodes.size(); ++k) QCOMPARE(keys[std::size_t(k) + 1], nodes[k].Key());
        // The plain tree of the same shape lists the same keys from the start's key.
        HierarchyTree plain;
        build(plain, t);
        QCOMPARE(CoveringObjectives::keys(plain, from.isNull() ? QString() : from.Key(), repeats), keys);
        if (!from.isNull() && from.Key() == QLatin1String("N1")) QCOMPARE(CoveringObjectives::keys(plain, repeats), keys);
    }
};

QV_TEST_MAIN(tst_coveringobjectives)

} // namespace tests_coveringobjectives
#include "tst_coveringobjectives.moc"
