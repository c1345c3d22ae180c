// The organisation-chart control on its own: the tidy layouts (no overlaps,
// parents centred, sibling distance kept) on small and random trees, nodes
// whose parent comes later, refused numbers, expand and collapse, the
// selection, cut and paste, deletion and the chart's pictures.
#include "QvTest.h"

#include "platform/orgchart/OrgChart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <memory>

namespace tests_orgchart {

namespace {

// Every pair of boxes shown lies apart.
QString overlap(OrgChart &c) {
    // Returns the first overlapping pair, such as "21 and 22", or an empty string, so that a
    // failed comparison names the nodes. Hidden nodes are left out, and boxes that merely touch do
    // not count as intersecting.
    QList<qint32> shown;
    for (qint32 n : c.Nodes())
        if (c.NodeShown(n)) shown << n;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (c.NodeRect(shown[i]).intersects(c.NodeRect(shown[j])))
                return QStringLiteral("%1 and %2").arg(shown[i]).arg(shown[j]);
    return {};
}

// Goal 1 with a wide branch 2 (21 .. 25), a single child 3 (31 with 311, 312)
// and a leaf 4 with a long name: a layout where subtrees must be pushed apart.
void build(OrgChart &c) {
    // Parents are added before their children and siblings from first to last. The layout checks
    // rely on this order when they take the first and last child as the ends of a row.
    c.AddNode(1, 0, QStringLiteral("Goal"), 0, 1);
    c.AddNode(2, 1, QStringLiteral("Wide branch"), 0, 1);
    for (int k = 1; k <= 5; ++k) c.AddNode(20 + k, 2, QStringLiteral("Leaf %1").arg(k), 0, 2);
    c.AddNode(3, 1, QStringLiteral("B"), 0, 1);
    c.AddNode(31, 3, QStringLiteral("B1"), 0, 1);
    c.AddNode(311, 31, QStringLiteral("A rather long name of a node"), 0, 1);
    c.AddNode(312, 31, QStringLiteral("x"), 0, 1);
    c.AddNode(4, 1, QStringLiteral("Fourth objective"), 0, 2);
}

} // namespace

class tst_OrgChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layouts_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("sibling");
        QTest::newRow("top-down") << 0 << 1;
        QTest::newRow("top-down, wide") << 0 << 25;
        QTest::newRow("left-right") << 1 << 4;
        QTest::newRow("outline") << 2 << 3;
    }
    void layouts() {
        QFETCH(int, style);
        QFETCH(int, sibling);
        OrgChart c;
        c.setLayoutStyle(style);
        c.setSiblingDistance(sibling);
        build(c);
        QCOMPARE(overlap(c), QString());
        for (qint32 n : c.Nodes()) {
            const QList<qint32> kids = c.Children(n);
            if (kids.isEmpty()) continue;
            const QRectF p = c.NodeRect(n), first = c.NodeRect(kids.first()), last = c.NodeRect(kids.last());
            if (style == 0) {
                // A parent is centred over the midpoint of its first and last child: with centres
                // at 10 and 50 it belongs at 30. The tolerance of 1 here and below allows for
                // rounding.
                QVERIFY2(qAbs(p.center().x() - (first.center().x() + last.center().x()) / 2) <= 1, qPrintable(QString::number(n)));
                QVERIFY(first.top() >= p.bottom() + c.ChildDistance() - 1);
            } else if (style == 1) {
                QVERIFY(qAbs(p.center().y() - (first.center().y() + last.center().y()) / 2) <= 1);
                QVERIFY(first.left() >= p.right() + c.ChildDistance() - 1);
            } else {
                // The outline only indents children, so there is no centring to check.
                QVERIFY(first.left() > p.left());
            }
            for (int i = 1; i < kids.size(); ++i) {
                const QRectF a = c.NodeRect(kids[i - 1]), b = c.NodeRect(kids[i]);
                // The gap is measured along the direction in which siblings follow one another:
                // across for top-down, downwards for left-right and outline.
                const double gap = style == 0 ? b.left() - a.right() : b.top() - a.bottom();
                // A lower bound, because siblings with wide subtrees of their own, such as 2 and
                // 3, may be pushed further apart than the set distance.
                QVERIFY2(gap >= sibling - 1, qPrintable(QStringLiteral("%1: %2").arg(kids[i]).arg(gap)));
            }
        }
        // Leaves of one parent side by side stand exactly the distance apart.
        if (style == 0) {
            const double gap = c.NodeRect(22).left() - c.NodeRect(21).right();
            QVERIFY(qAbs(gap - sibling) <= 1);
        }
    }

    // Random trees of a few hundred nodes: the contours of every pair of
    // neighbouring subtrees keep apart in each layout.
    void randomTreesDoNotOverlap_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<quint32>("seed");
        // Fixed seeds make the trees the same on each run, and the row name tells which one
        // failed. Three seeds in three styles give nine rows.
        for (quint32 seed : {1u, 7u, 42u})
            for (int style : {0, 1, 2}) QTest::addRow("style %d seed %u", style, seed) << style << seed;
    }
    void randomTreesDoNotOverlap() {
        QFETCH(int, style);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        OrgChart c;
        c.setLayoutStyle(style);
        c.setSiblingDistance(2);
        // Redrawing is off while the 250 nodes go in and on again before any rectangle is read.
        c.setRedraw(false);
        c.AddNode(1, 0, QStringLiteral("root"), 0, 0);
        for (int n = 2; n <= 250; ++n) {
            // bounded(n - 1) yields 0 to n - 2, so the parent is one of 1 to n - 1 and already
            // exists. Node 2 therefore hangs below the root, and no cycle can arise.
            const int parent = 1 + int(rng.bounded(quint32(n - 1)));
            c.AddNode(n, parent, QString(int(rng.bounded(12u)) + 1, QLatin1Char('w')), 0, 0);
        }
        c.setRedraw(true);
        QCOMPARE(overlap(c), QString());
        if (style == 0)
            for (qint32 n : c.Nodes()) {
                const QList<qint32> kids = c.Children(n);
                if (kids.isEmpty()) continue;
                const double mid = (c.NodeRect(kids.first()).center().x() + c.NodeRect(kids.last()).center().x()) / 2;
                QVERIFY(qAbs(c.NodeRect(n).center().x() - mid) <= 1);
            }
    }

    void nodesAndNumbers() {
        OrgChart c;
        // A node whose parent is unknown is accepted but stays hidden until that parent arrives,
        // so a chart can be filled in any order.
        QVERIFY(c.AddNode(5, 3, QStringLiteral("child first"), 0, 2));   // parent not yet there
        QVERIFY(!c.NodeShown(5));
        QVERIFY(c.AddNode(3, 0, QStringLiteral("root"), 0, 1));
        QVERIFY(c.NodeShown(5));
        QCOMPARE(c.NodeParent(5), 3);
        QCOMPARE(c.NodePicture(5), 2);
        QCOMPARE(c.NodeTitle(5), QStringLiteral("child first"));
        QVERIFY(!c.AddNode(3, 0, QStringLiteral("again"), 0, 1));        // number taken
        QCOMPARE(c.NodeTitle(3), QStringLiteral("root"));
        // Unlike AddNode, InsertNode refuses a parent that does not exist. The -1 in the next call
        // is what SelectedNode returns when nothing is selected.
        QVERIFY(!c.InsertNode(9, 77, QStringLiteral("no parent"), 100, 100));
        QVERIFY(!c.InsertNode(9, -1, QStringLiteral("nothing selected"), 100, 100));
        QVERIFY(c.InsertNode(9, 5, QStringLiteral("New Node"), 100, 100));
        QCOMPARE(c.Children(5), QList<qint32>{9});
        QVERIFY(c.Clear());
        QCOMPARE(c.NodeCount(), 0);
        QVERIFY(c.ChartPicture(2).isNull());
        QVERIFY(!c.CopyToClipboard(1));
    }

    void expandCollapseAndSelection() {
        OrgChart c;
        build(c);
        QVERIFY(c.CollapseNode(2));
        QVERIFY(!c.NodeShown(21));
        QCOMPARE(overlap(c), QString());
        QVERIFY(c.SelectNode(3));
        // SelectNode leaves closed nodes closed and refuses what they hide, whereas Find opens
        // them first and then selects.
        QVERIFY(!c.SelectNode(21));                 // hidden below a closed node
        QVERIFY(c.Find(21));                        // opens the way to it
        QVERIFY(c.NodeShown(21));
        QCOMPARE(c.SelectedNode(), 21);
        // With true the node joins the selection instead of replacing it, and SelectedNodes lists
        // the nodes in the order they were selected.
        QVERIFY(c.SelectNode(4, true));
        QCOMPARE(c.SelectedNodes(), (QList<qint32>{21, 4}));
        QVERIFY(!c.ExpandNode(-1));
        QVERIFY(!c.CollapseNode(-1));
        QVERIFY(c.CollapseAll());
        QVERIFY(!c.NodeShown(2));
        QVERIFY(c.NodeShown(1));
        QVERIFY(c.SelectedNodes().isEmpty());       // what is hidden is not selected
        QCOMPARE(c.SelectedNode(), -1);
        QVERIFY(c.ExpandAll());
        QVERIFY(c.NodeShown(311));
    }

    void cutPasteAndDelete() {
        OrgChart c;
        build(c);
        QVERIFY(!c.PasteBranch(1));                 // nothing cut
        QVERIFY(!c.CutBranch(-1));
        // Cutting removes the node together with everything below it. The chart holds the branch
        // until a paste, which restores the numbers, the inner parents and the order of the
        // children.
        QVERIFY(c.CutBranch(31));
        QVERIFY(!c.NodeExists(31));
        QVERIFY(!c.NodeExists(311));
        QVERIFY(c.PasteBranch(4));
        QCOMPARE(c.NodeParent(31), 4);
        QCOMPARE(c.Children(31), (QList<qint32>{311, 312}));
        QCOMPARE(c.NodeParent(311), 31);
        QVERIFY(!c.PasteBranch(4));                 // pasted once
        // A number taken again after the cut makes the paste refuse, keeping both.
        QVERIFY(c.CutBranch(31));
        // Takes the number 311, which also belongs to a node in the cut branch. Numbers are
        // unique, so the paste must refuse rather than overwrite the new node.
        QVERIFY(c.InsertNode(311, 1, QStringLiteral("new"), 100, 100));
        QVERIFY(!c.PasteBranch(4));
        QCOMPARE(c.NodeTitle(311), QStringLiteral("new"));
        QVERIFY(c.DeleteNode(2));
        for (int k = 21; k <= 25; ++k) QVERIFY(!c.NodeExists(k));
        QVERIFY(!c.DeleteNode(2));
        QCOMPARE(overlap(c), QString());
    }

    void pictures() {
        OrgChart c;
        // Smaller than the chart, so that the picture of the visible part, kind 1, comes out
        // narrower than the picture of the whole, kind 2.
        c.resize(200, 120);
        build(c);
        const QImage whole = c.ChartPicture(2);
        QVERIFY(!whole.isNull());
        // Node 21 is at the left end of the tree and node 4 is the root's last child, so the whole
        // picture must span at least the distance between their outer edges.
        QVERIFY(whole.width() >= int(c.NodeRect(4).right() - c.NodeRect(21).left()));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        const QImage seen = c.ChartPicture(1);
        QVERIFY(!seen.isNull());
        QVERIFY(seen.width() < whole.width());
        QVERIFY(c.CopyToClipboard(2));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), whole.size());
    }
};

QV_TEST_MAIN(tst_OrgChart)
} // namespace tests_orgchart
#include "tst_orgchart.moc"
