// The model's plain hierarchy follows the tree that shows it, on a model
// with its tree: built whole, edited in place, after the commands' captions,
// after nodes added, removed and moved through the tree's node list, for the
// ancestors' walks, and with the trash can; it has the same nodes, keys,
// captions, tags, parents and order as the tree, read here node by node
// through the tree's own handles; and after its load, after a switch of the
// tree the model names, and after every command that changes the tree's
// nodes (among them the conversion to a complete hierarchy and a name typed
// into the tree).
#include "HierarchyClusters.h"
#include "LoadedSample.h"
#include "NullHostsHierarchy.h"

#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "hierarchy/LoadTreeControl.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "model/HierarchyTree.h"
#include "platform/db/Connection.h"
#include "hierarchy/HierarchyCommands.h"

#include <functional>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

#include <QScopeGuard>

namespace tests_hierarchytree {

namespace {

using hierarchyclusters::verifyFollows;

// What firstDifference leaves out: each node's plex end and children, the
// roots, and every key found where it lies (in another case too).
QString shapeDifference(const HierarchyTree &a, const HierarchyTree &expected) {
    QString diff = a.firstDifference(expected);
    if (!diff.isEmpty()) return diff;
    if (a.roots() != expected.roots()) return QStringLiteral("the roots differ");
    for (int i = 0; i < a.count(); ++i) {
        const HierarchyNode &n = a.node(i);
        if (n.end != expected.node(i).end) return QStringLiteral("%1 ends at %2, not %3").arg(n.key).arg(n.end).arg(expected.node(i).end);
        if (n.children != expected.node(i).children) return QStringLiteral("%1 has other children").arg(n.key);
        if (a.find(n.key.toLower()) != i) return QStringLiteral("%1 is not found at %2").arg(n.key).arg(i);
    }
    return QString();
}

// A tree given as nested nodes, from which a plain tree is built whole.
struct Outline {
    QString key;
    QList<Outline> kids;
};
HierarchyTree built(const QList<Outline> &roots) {
    HierarchyTree out;
    HierarchyTree::Builder build(out);
    std::function<void(const Outline &, int)> add = [&](const Outline &o, int parent) {
        const int self = out.count();
        build.add(o.key, "caption " + o.key, "tag " + o.key, parent);
        for (const Outline &k : o.kids) add(k, self);
    };
    for (const Outline &r : roots) add(r, -1);
    build.finish();
    return out;
}
QList<Outline> *kidsOf(QList<Outline> &level, const QString &key) {
    for (Outline &o : level) {
        if (o.key == key) return &o.kids;
        if (QList<Outline> *found = kidsOf(o.kids, key)) return found;
    }
    return nullptr;
}
bool removeFrom(QList<Outline> &level, const QString &key) {
    for (qsizetype i = 0; i < level.size(); ++i) {
        if (level[i].key == key) {
            level.removeAt(i);
            return true;
        }
        if (removeFrom(level[i].kids, key)) return true;
    }
    return false;
}

// The clusters on a model alone.
struct Clusters : hierarchyclusters::ClustersOn<HierarchyModel> {};

enum Command {
    InsertChild, InsertSibling, AddChild, Delete, PlexToTrash, PasteChildren, MoveAsChild, MoveAsSibling,
    CopyAsChild, CopyDescendants, SortByName, SortByPriority, Rename, SetText, ItemText, Levels, ToComplete, RemoveByView
};

} // namespace

class tst_HierarchyTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pureWalks() {
        HierarchyTree t;
        HierarchyTree::Builder build(t);
        build.add("N1", "Goal", "1", -1);
        build.add("N2", "A", "2", 0);
        build.add("N4", "A1", "3", 1);
        build.add("N5", "A2", "3", 1);
        build.add("N3", "B", "2", 0);
        build.finish();
        QCOMPARE(t.keysInPreOrder(), (QStringList{"N1", "N2", "N4", "N5", "N3"}));
        QCOMPARE(t.leavesInPreOrder(), (QStringList{"N4", "N5", "N3"}));
        QCOMPARE(t.leavesInPreOrder("n2"), (QStringList{"N4", "N5"}));
        QCOMPARE(t.leavesInPreOrder("N3"), QStringList{"N3"});
        QCOMPARE(t.leavesInPreOrder("N99"), QStringList());
        QCOMPARE(t.plexKeys("N2"), (QStringList{"N2", "N4", "N5"}));
        QCOMPARE(t.childKeys("N1"), (QStringList{"N2", "N3"}));
        QCOMPARE(t.parentKey("N5"), QString("N2"));
        QCOMPARE(t.parentKey("N1"), QString());
        QCOMPARE(t.node(t.find("N3")).order, 1);
    }

    // Nodes put in and taken out in place leave the tree as a build of the
    // result gives it: positions, parents, order, plex ends, children and the
    // key index, wherever in pre-order the change falls. Each step is
    // "+parent/index/key" (parent "-" for a root) or "-key".
    void editsInPlace_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("a last child of the goal, at the end") << QStringList{"+N1/2/X1"};
        QTest::newRow("a first child, amid the nodes") << QStringList{"+N2/0/X1"};
        QTest::newRow("a last child, before the next plex") << QStringList{"+N2/2/X1"};
        QTest::newRow("a child of a leaf, deep") << QStringList{"+N5/0/X1", "+X1/0/X2"};
        QTest::newRow("a first and a last root") << QStringList{"+-/0/X1", "+-/2/X2"};
        QTest::newRow("a leaf taken out") << QStringList{"-N4"};
        QTest::newRow("the last leaf taken out") << QStringList{"-N7"};
        QTest::newRow("a plex amid the nodes") << QStringList{"-N2"};
        QTest::newRow("a plex at the end") << QStringList{"-N3"};
        QTest::newRow("a whole root") << QStringList{"-N1"};
        QTest::newRow("put in and taken out again") << QStringList{"+N1/2/X1", "-X1"};
        QTest::newRow("taken out and put back in another case")
            << QStringList{"-N5", "+N2/0/n5", "+n5/0/X1", "-N3", "+N1/0/N3"};
    }
    void editsInPlace() {
        QFETCH(QStringList, steps);
        // N1 over N2 (N4, N5) and N3 (N6, N7), and a second root N8.
        QList<Outline> outline{{"N1", {{"N2", {{"N4", {}}, {"N5", {}}}}, {"N3", {{"N6", {}}, {"N7", {}}}}}}, {"N8", {}}};
        HierarchyTree t = built(outline);
        // The key index made before the edits is kept or made again by them.
        QCOMPARE(t.find("N5"), 3);
        for (const QString &step : steps) {
            const quint64 stamp = t.structureStamp();
            if (step.startsWith('+')) {
                const QStringList part = step.mid(1).split('/');
                const QString parent = part[0] == "-" ? QString() : part[0];
                const int index = part[1].toInt();
                QList<Outline> *kids = parent.isEmpty() ? &outline : kidsOf(outline, parent);
                QVERIFY(kids);
                kids->insert(index, Outline{part[2], {}});
                const int at = parent.isEmpty() ? -1 : t.find(parent);
                QVERIFY(t.insertLeaf(at, index, part[2], "caption " + part[2], "tag " + part[2]));
            } else {
                QVERIFY(removeFrom(outline, step.mid(1)));
                t.removePlex(t.find(step.mid(1)));
            }
            QVERIFY(t.structureStamp() != stamp);
            const QString diff = shapeDifference(t, built(outline));
            QVERIFY2(diff.isEmpty(), qPrintable(step + ": " + diff));
        }
        // A place that is not there changes nothing.
        const HierarchyTree kept = t;
        QVERIFY(!t.insertLeaf(t.count(), 0, "Y1", "", ""));
        QVERIFY(!t.insertLeaf(-1, int(t.roots().size()) + 1, "Y1", "", ""));
        QVERIFY(!t.insertLeaf(0, -1, "Y1", "", ""));
        QVERIFY(shapeDifference(t, kept).isEmpty());
        QCOMPARE(t.find("Y1"), -1);
    }

    // A tree built again over the one before finds every key where it now
    // lies, also when the nodes moved, went or changed keys, and in any case.
    void findAfterRebuild_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("same keys") << QStringList{"N1", "N2", "N3"} << QStringList{"N1", "N2", "N3"};
        QTest::newRow("one added at the end") << QStringList{"N1", "N2", "N3"} << QStringList{"N1", "N2", "N3", "X1"};
        QTest::newRow("one added first") << QStringList{"N1", "N2", "N3"} << QStringList{"X1", "N1", "N2", "N3"};
        QTest::newRow("one removed") << QStringList{"N1", "N2", "N3", "X1"} << QStringList{"N1", "N3", "X1"};
        QTest::newRow("keys swapped") << QStringList{"N1", "N2", "N3"} << QStringList{"N1", "N3", "N2"};
        QTest::newRow("a key given another case") << QStringList{"N1", "ab", "N3"} << QStringList{"N1", "AB", "N3"};
        QTest::newRow("keys beyond ASCII") << QStringList{"N1", "Ñ2", "Straße"} << QStringList{"Straße", "N1", "ñ2"};
        QTest::newRow("fewer nodes") << QStringList{"N1", "N2", "N3", "N4"} << QStringList{"N4"};
    }
    void findAfterRebuild() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        HierarchyTree t;
        const auto build = [&t](const QStringList &keys) {
            HierarchyTree::Builder b(t, int(keys.size()));
            for (const QString &k : keys) b.add(k, "caption " + k, QString(), -1);
            b.finish();
        };
        build(first);
        for (const QString &k : first) QCOMPARE(t.find(k.toLower()), int(first.indexOf(k)));
        const HierarchyTree before = t;
        build(second);
        QStringList asked = first + second;
        for (const QString &k : asked) {
            int expected = -1;
            for (int i = 0; i < second.size(); ++i)
                if (second[i].toCaseFolded() == k.toCaseFolded()) expected = i;
            QCOMPARE(t.find(k), expected);
            QCOMPARE(t.find(k.toLower()), expected);
        }
        QCOMPARE(t.find("N99"), -1);
        QCOMPARE(t.count(), int(second.size()));
        QCOMPARE(t.keysInPreOrder(), second);
        for (int i = 0; i < t.count(); ++i) QCOMPARE(t.node(i).caption, "caption " + second[i]);
        // A copy taken before still holds its own nodes.
        QCOMPARE(before.keysInPreOrder(), first);
        for (const QString &k : first) QCOMPARE(before.find(k), int(first.indexOf(k)));
    }

    // Captions and tags written node by node are taken over in place, also
    // when the plain tree is read after every write; only a move (or a record
    // of changes left unread for long) takes the tree whole.
    void captionsTakenInPlace_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("rebuilds");
        QTest::newRow("captions set by a host") << 0 << 0;
        QTest::newRow("levels written as tags") << 1 << 0;
        QTest::newRow("every caption by the refresh") << 2 << 0;
        QTest::newRow("every caption, read after each") << 3 << 0;
        QTest::newRow("many writes left unread") << 4 << 1;
    }
    void captionsTakenInPlace() {
        QFETCH(int, how);
        QFETCH(int, rebuilds);
        QvTest::Prompts p;
        Clusters x;
        HierarchyModel &m = x.f;
        verifyFollows(m.model, "before");
        const HierarchyTree before = m.model.hierarchy();
        const quint64 taken = m.model.mHierarchyRebuilds;
        switch (how) {
        case 0:
            m.commands().QVCSetNodeText("N6", "Van");
            m.commands().QVCSetNodeText("N10", "Tram line");
            break;
        case 1: Nodes::numLevels(m.model, x.f.tn("N1")); break;
        case 2:
            m.model.mViewLocalGlobal = 3;
            m.commands().subTVrefresh();
            break;
        case 3:
            for (int i = 1; i <= m.mtv()->NodeCount(); ++i) {
                TreeNode n = m.mtv()->Nodes(i);
                n.setText(n.Text() + " *");
                n.setTag(i);
                QCOMPARE(m.model.hierarchy().byKey(n.Key())->caption, n.Text());
            }
            break;
        case 4:
            for (int round = 0; round < 50; ++round)
                for (int i = 1; i <= m.mtv()->NodeCount(); ++i) m.mtv()->Nodes(i).setText(QString::number(round));
            break;
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(m.model.hierarchy() != before, "nothing the plain tree holds changed");
        verifyFollows(m.model, "after");
        QCOMPARE(m.model.mHierarchyRebuilds, taken + quint64(rebuilds));
        m.mtv()->Nodes("N10").setParent(m.mtv()->Nodes("N2"));
        verifyFollows(m.model, "after a move");
        QCOMPARE(m.model.mHierarchyRebuilds, taken + quint64(rebuilds) + 1);
    }

    // Nodes added and removed through the tree's node list are taken over in
    // place, with captions and tags written among them, also when the plain
    // tree is read after every step; a move, a new key or a sort among them
    // takes the tree whole, and so do many added before the tree is read. Each step: "+relative/how/key" adds (relative
    // "-" for a top-level node; how c child, f first, n next, p previous,
    // l last), "-key" removes, "=key" sets a caption and a tag, "m" moves
    // N9 under N2, "k" gives N7 another key, "s" sorts N3's children.
    void structureTakenInPlace_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("rebuilds");           // the tree read once, after the steps
        QTest::addColumn<int>("rebuildsReadEach");   // read after every step
        QTest::newRow("a child added") << QStringList{"+N3/c/X1"} << 0 << 0;
        QTest::newRow("siblings added on every side") << QStringList{"+N6/f/X1", "+N6/n/X2", "+N10/p/X3", "+N4/l/X4"} << 0 << 0;
        QTest::newRow("top-level nodes added") << QStringList{"+-/l/X1", "+N1/f/X2", "+X1/c/X3"} << 0 << 0;
        QTest::newRow("a leaf and a plex removed") << QStringList{"-N4", "-N3"} << 0 << 0;
        QTest::newRow("added, written and removed again") << QStringList{"+N1/c/X1", "=X1", "-X1"} << 0 << 0;
        QTest::newRow("a node written, then its plex removed") << QStringList{"=N10", "-N9"} << 0 << 0;
        QTest::newRow("removed, then its key added elsewhere") << QStringList{"-N9", "+N5/c/n9", "=n9"} << 0 << 0;
        QTest::newRow("a child added under a node added") << QStringList{"+N2/c/X1", "+X1/c/X2", "=X2", "-N2"} << 0 << 0;
        QTest::newRow("a move among them") << QStringList{"+N3/c/X1", "m", "-X1"} << 1 << 1;
        QTest::newRow("a new key among them") << QStringList{"+N3/c/X1", "k", "-X1"} << 1 << 1;
        QTest::newRow("a sort among them") << QStringList{"+N3/c/X1", "s", "-N4"} << 1 << 1;
        // Many nodes put in at once are taken with the whole tree.
        QStringList many;
        for (int i = 1; i <= 20; ++i) many << QStringLiteral("+N3/c/X%1").arg(i);
        QTest::newRow("many nodes added at once") << many << 1 << 0;
    }
    void structureTakenInPlace() {
        QFETCH(QStringList, steps);
        QFETCH(int, rebuilds);
        QFETCH(int, rebuildsReadEach);
        for (const bool readEach : {false, true}) {
            QvTest::Prompts p;
            Clusters x;
            HierarchyModel &m = x.f;
            TreeControl &tv = *m.mtv();
            verifyFollows(m.model, "before");
            const quint64 taken = m.model.mHierarchyRebuilds;
            int written = 0;
            for (const QString &step : steps) {
                if (step.startsWith('+')) {
                    const QStringList part = step.mid(1).split('/');
                    const TreeNode relative = part[0] == "-" ? TreeNode() : tv.Nodes(part[0]);
                    const TreeRelationship how = part[1] == "c"   ? tvwChild
                                                 : part[1] == "f" ? tvwFirst
                                                 : part[1] == "n" ? tvwNext
                                                 : part[1] == "p" ? tvwPrevious
                                                                  : tvwLast;
                    tv.Nodes().Add(relative, how, part[2], "Added " + part[2]);
                } else if (step.startsWith('-')) {
                    tv.Nodes().Remove(step.mid(1));
                } else if (step.startsWith('=')) {
                    TreeNode n = tv.Nodes(step.mid(1));
                    n.setText("Written " + QString::number(++written));
                    n.setTag(written);
                } else if (step == "m") {
                    tv.Nodes("N9").setParent(tv.Nodes("N2"));
                } else if (step == "k") {
                    tv.Nodes("N7").setKey("N77");
                } else if (step == "s") {
                    tv.Nodes("N3").SortChildren();
                }
                if (readEach) {
                    const QString diff = shapeDifference(m.model.hierarchy(), QvTest::shownTree(tv));
                    QVERIFY2(diff.isEmpty(), qPrintable(step + ": " + diff));
                }
            }
            QV_VERIFY_PROMPTS(p);
            const QString diff = shapeDifference(m.model.hierarchy(), QvTest::shownTree(tv));
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
            verifyFollows(m.model, "after");
            // Read after each step, the steps before a change of places are
            // taken in place and the tree is taken whole once at it.
            QCOMPARE(m.model.mHierarchyRebuilds, taken + quint64(readEach ? rebuildsReadEach : rebuilds));
        }
    }

    // Global priorities and the cost-or-risk test walk the tree the model
    // shows as it stands: after a move, after captions changed, and for a
    // node of another tree (walked in its own tree).
    void ancestorsFollowTheTree_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("as built") << 0;
        QTest::newRow("after a move") << 1;
        QTest::newRow("after every caption changed") << 2;
    }
    void ancestorsFollowTheTree() {
        QFETCH(int, change);
        QvTest::Prompts p;
        Clusters x;
        HierarchyModel &m = x.f;
        m.model.store().mcNodeinfo.Item("N3").jType = "C";
        if (change == 1) m.commands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N9"), x.f.tn("N2"), HierarchyCommands::MoveAsChild);
        if (change == 2) {
            m.model.mViewLocalGlobal = 3;
            m.commands().subTVrefresh();
        }
        QV_VERIFY_PROMPTS(p);
        for (int i = 1; i <= m.mtv()->NodeCount(); ++i) {
            const TreeNode n = m.mtv()->Nodes(i);
            double g = m.model.mcNodeinfo.Item(n.Key()).Lpriority;
            bool cost = false;
            for (TreeNode a = n; !a.isNull() && a.Key() != "N1"; a = a.Parent()) {
                if (a.Key() != n.Key()) g *= m.model.mcNodeinfo.Item(a.Key()).Lpriority;
                cost = cost || m.model.mcNodeinfo.Item(a.Key()).jType == "C";
            }
            QCOMPARE(m.model.calcGpriority(n.Key()), g);
            QCOMPARE(Nodes::calcGpriority(m.model, n), g);
            QCOMPARE(m.model.IsCostOrRiskInAncestor(n.Key()), cost);
            QCOMPARE(Nodes::IsCostOrRiskInAncestor(m.model, n), cost);
        }
        QCOMPARE(m.model.IsCostOrRiskInAncestor(QString("N10")), change != 1);
        TreeControl other;
        const TreeNode top = other.Nodes().Add(TreeNode(), tvwLast, "N3", "P2");
        const TreeNode below = other.Nodes().Add(top, tvwChild, "N5", "Car");
        QCOMPARE(Nodes::calcGpriority(m.model, below), m.model.mcNodeinfo.Item("N5").Lpriority * m.model.mcNodeinfo.Item("N3").Lpriority);
        QVERIFY(Nodes::IsCostOrRiskInAncestor(m.model, below));
    }

    // Putting a plex in the trash can and taking it out of the hierarchy are
    // operations on the model's trees, with or without trees that show them:
    // the trees redraw what changed (the model takes neither whole), the
    // nodes keep their keys and take their definitions' names, and a key the
    // hierarchy lacks or the trash can holds already changes nothing.
    void trashedByTheModel_data() {
        QTest::addColumn<bool>("withViews");
        QTest::newRow("trees show the model") << true;
        QTest::newRow("no tree") << false;
    }
    void trashedByTheModel() {
        QFETCH(bool, withViews);
        ModelContext m;
        TreeControl tree, bin;
        if (withViews) {
            TreeViews::mtv(m) = &tree;
            TreeViews::mtvTrash(m) = &bin;
        }
        const auto unhook = qScopeGuard([&] {
            if (withViews) {
                TreeViews::mtv(m) = nullptr;
                TreeViews::mtvTrash(m) = nullptr;
            }
        });
        m.setHierarchyTrees(built({{"N1", {{"N2", {{"N5", {}}, {"N4", {}}}}, {"N3", {{"N6", {}}}}}}}), HierarchyTree());
        NodeDefs car;
        car.NID = "N5";
        car.NodeName = "Car by name";
        m.store().mcNodeDefs.Add(car, car.NID);
        const quint64 taken = m.mHierarchyRebuilds;

        QVERIFY(!m.putPlexInTrash("N99"));
        QVERIFY(m.trash().isEmpty());
        QVERIFY(m.putPlexInTrash("N2"));
        m.removeHierarchyNode("N2");
        QCOMPARE(m.hierarchy().keysInPreOrder(), (QStringList{"N1", "N3", "N6"}));
        QCOMPARE(m.trash().keysInPreOrder(), (QStringList{"T1", "N2", "N5", "N4"}));
        QCOMPARE(m.trash().parentKey("N4"), QStringLiteral("N2"));
        QCOMPARE(m.trash().byKey("T1")->caption, QStringLiteral("Trash Can"));
        QCOMPARE(m.trash().byKey("N5")->caption, QStringLiteral("Car by name"));
        QCOMPARE(m.trash().byKey("N4")->caption, QStringLiteral("caption N4"));
        QVERIFY(m.mcNodeDefs.Exists("T1"));

        // A second plex goes below the first, and one whose key the trash
        // can holds is refused before anything changes.
        QVERIFY(m.putPlexInTrash("N6"));
        QCOMPARE(m.trash().keysInPreOrder(), (QStringList{"T1", "N2", "N5", "N4", "N6"}));
        QVERIFY_THROWS_EXCEPTION(QvError, m.putPlexInTrash("N6"));
        QCOMPARE(m.trash().count(), 5);
        QVERIFY_THROWS_EXCEPTION(QvError, m.removeHierarchyNode("N2"));
        QCOMPARE(m.hierarchy().count(), 3);

        if (!withViews) return;
        QVERIFY2(QvTest::shownTree(tree) == m.hierarchy(), qPrintable(m.hierarchy().firstDifference(QvTest::shownTree(tree))));
        QVERIFY2(QvTest::shownTree(bin) == m.trash(), qPrintable(m.trash().firstDifference(QvTest::shownTree(bin))));
        QCOMPARE(m.mHierarchyRebuilds, taken);
        // What the user then edits on a tree itself the model takes in.
        tree.Nodes().Remove(QStringLiteral("N3"));
        QCOMPARE(m.hierarchy().keysInPreOrder(), QStringList{"N1"});
    }

    void followsTheTree_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("insert child") << int(InsertChild);
        QTest::newRow("insert sibling") << int(InsertSibling);
        QTest::newRow("add a named child") << int(AddChild);
        QTest::newRow("delete a plex") << int(Delete);
        QTest::newRow("copy a plex to the trash") << int(PlexToTrash);
        QTest::newRow("paste children") << int(PasteChildren);
        QTest::newRow("move as child") << int(MoveAsChild);
        QTest::newRow("move as next sibling") << int(MoveAsSibling);
        QTest::newRow("copy as child") << int(CopyAsChild);
        QTest::newRow("copy descendants") << int(CopyDescendants);
        QTest::newRow("sort by name") << int(SortByName);
        QTest::newRow("sort by priority") << int(SortByPriority);
        QTest::newRow("rename by label edit") << int(Rename);
        QTest::newRow("caption set by a host") << int(SetText);
        QTest::newRow("caption written on the widget's item") << int(ItemText);
        QTest::newRow("levels written as tags") << int(Levels);
        QTest::newRow("to a complete hierarchy") << int(ToComplete);
        QTest::newRow("node removed through the view") << int(RemoveByView);
    }
    void followsTheTree() {
        QFETCH(int, command);
        QvTest::Prompts p;
        Clusters x;
        HierarchyModel &m = x.f;
        verifyFollows(m.model, "before");
        const HierarchyTree before = m.model.hierarchy();
        m.host().setTreeDragStarted(true);
        switch (Command(command)) {
        case InsertChild: x.f.select("N5"); m.commands().mnuEditInsertChild_Click(); break;
        case InsertSibling: x.f.select("N6"); m.commands().mnuEditInsertSibling_Click(); break;
        case AddChild: {
            TreeNode added;
            m.commands().subAddChild(x.f.tn("N3"), "Bike", added);
            break;
        }
        case Delete: m.commands().QVCDeleteNode("N9", "N3", "Group"); break;
        case PlexToTrash: x.f.select("N3"); m.commands().mnuEditPlexToTrashCan_Click(); break;
        case PasteChildren:
            QGuiApplication::clipboard()->setText("x\ny");
            x.f.select("N4");
            p->expectMessage(Prompt::vbYes, "Paste the following as children of current node?");
            m.commands().mnuEditPasteChildrenFromClipboard_Click();
            break;
        case MoveAsChild: m.commands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N9"), x.f.tn("N2"), HierarchyCommands::MoveAsChild); break;
        case MoveAsSibling: m.commands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N4"), x.f.tn("N7"), HierarchyCommands::MoveAsNextSibling); break;
        case CopyAsChild: m.commands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N9"), x.f.tn("N5"), HierarchyCommands::CopyAsChild); break;
        case CopyDescendants: m.commands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N3"), x.f.tn("N4"), HierarchyCommands::CopyDescendants); break;
        case SortByName: x.f.select("N3"); m.commands().mnuEditSortClusterByName_Click(); break;
        case SortByPriority:
            // Out of their order by priority, so that the sort moves them.
            m.model.store().mcNodeinfo.Item("N4").Lpriority = 0.9;
            m.commands().mnuEditSortClusterByPriority(x.f.tn("N2"));
            break;
        case Rename: {
            // Typed into the caption's editor and ended with Enter, as the user does.
            x.f.showTree();
            x.f.select("N7");
            m.host().setAllowLabelEdit(true);
            const auto disallow = qScopeGuard([&m] { m.host().setAllowLabelEdit(false); });
            m.mtv()->StartLabelEdit();
            QLineEdit *editor = nullptr;
            for (QLineEdit *e : m.mtv()->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible()) editor = e;
            QVERIFY(editor);
            editor->setText("Rail");
            QTest::keyPress(editor, Qt::Key_Return);
            QTest::keyRelease(m.mtv(), Qt::Key_Return);
            QCOMPARE(m.model.mcNodeDefs.Item("N7").NodeName, QString("Rail"));
            break;
        }
        case SetText: m.commands().QVCSetNodeText("N6", "Van"); break;
        case ItemText:
            // Past the handles, as the widget's own editing writes it (N3's first child, N6).
            QCOMPARE(m.mtv()->topLevelItem(0)->child(1)->child(0)->text(0), QString("car"));
            m.mtv()->topLevelItem(0)->child(1)->child(0)->setData(0, Qt::EditRole, QString("Van"));
            break;
        case Levels: Nodes::numLevels(m.model, x.f.tn("N1")); break;
        case ToComplete:
            QVERIFY(Restructure::subConvertToCompleteHierarchy(m.model, *QvTest::restructureHost(m.model, m.commands())));
            break;
        case RemoveByView: m.mtv()->Nodes().Remove("N10"); break;
        }
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();   // the views follow the command, as the event loop has them
        QVERIFY2(m.model.hierarchy() != before, "the command changed nothing the plain tree holds");
        verifyFollows(m.model, "after");
    }

    // The tree a load fills, and the tree the model names after a switch.
    void followsTheLoadAndTheTreeShown() {
        LoadedSample w("hierarchytree");
        ModelContext &m = w.model();
        TreeControl *&shown = TreeViews::mtv(m);
        QVERIFY(m.hierarchy().count() > 3);
        verifyFollows(m, "after the load");
        QCOMPARE(m.hierarchy().keysInPreOrder(), LoadTree::KeysInOrder(*shown));
        TreeControl other;
        other.Nodes().Add(TreeNode(), tvwLast, "N1", "Other goal");
        TreeControl *const own = shown;
        shown = &other;
        verifyFollows(m, "on another tree");
        shown = own;
        verifyFollows(m, "back on the model's own tree");
        shown = nullptr;
        QVERIFY(m.hierarchy().isEmpty());
        shown = own;
    }

};

QV_TEST_MAIN(tst_HierarchyTree)

} // namespace tests_hierarchytree
#include "tst_hierarchytree.moc"
