// The model's operations that reshape its hierarchy, on a model without a
// window: a move, a copy, a sort and a rename leave the hierarchy as the user
// asked, each told as one Nodes change naming its tree and its plex, which
// makes the model unsaved; one that fails changes nothing and tells nothing.
// A change noted as the model's own work is heard and leaves it saved.
// A plex from another model comes in under new keys with its records and its
// judgments, as one change. Leaves taken out or put in at once are told once
// for each parent.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/HierarchyTree.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/PlexRecords.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace tests_hierarchyops {
// An operation on the model, for a table of cases.
using Op = std::function<void(ModelContext &)>;
} // namespace tests_hierarchyops
Q_DECLARE_METATYPE(tests_hierarchyops::Op)

namespace tests_hierarchyops {

namespace {

struct Node {
    QString key, caption, parent;
};

HierarchyTree treeOf(const QList<Node> &nodes) {
    HierarchyTree t;
    HierarchyTree::Builder build(t);
    QStringList keys;
    for (const Node &n : nodes) {
        build.add(n.key, n.caption, QString(), int(keys.indexOf(n.parent)));
        keys << n.key;
    }
    build.finish();
    return t;
}

// Each node as "key<parent", in pre-order: the keys, the parents and the order at once.
QStringList shape(const HierarchyTree &t) {
    QStringList out;
    for (const HierarchyNode &n : t.nodes()) out << n.key + QLatin1Char('<') + (n.parent < 0 ? QString() : t.node(n.parent).key);
    return out;
}

// A plex of another model: R (N5) with S (N9), Q (N12) and T (N20); its
// judgments: Q three times S and S twice T, and ones that stay behind (another
// participant's, among alternatives, of a cluster outside the plex).
struct Plex {
    cNodes nodes;
    cJudgments judgments;
    Plex() {
        for (const auto &[nid, name, parent] : {std::tuple{"N5", "R", ""}, {"N9", "S", "N5"}, {"N12", "Q (L: 0.300)", "N5"},
                                                {"N20", "T", "N5"}}) {
            QVnode r;
            r.NID = nid;
            r.NodeName = name;
            r.ParentNID = parent;
            r.Lpriority = 0.7;
            r.StructuralAdjust = true;
            r.Note.RichText = QString(name) + " note";
            nodes.Add(r, r.NID);
        }
        for (const auto &[wrt, n1, n2, j, pid] : {std::tuple{"N5", "N12", "N9", 3.0, "0"}, {"N5", "N9", "N20", 2.0, "0"},
                                                  {"N5", "N12", "N9", 5.0, "2"}, {"N5", "A1", "A2", 4.0, "0"},
                                                  {"N1", "N5", "N7", 2.0, "0"}}) {
            Judgment r;
            r.WRT = wrt;
            r.N1 = n1;
            r.N2 = n2;
            r.j = j;
            r.PID = pid;
            judgments.Add(r, r.WRT + r.N1 + r.N2 + r.PID);
        }
    }
};

// N1 Goal: N2 A (N4 A1, N5 A2), N3 B (N6 B1); the trash can T1 holds N7 (N8).
struct Model {
    ModelContext m;
    QList<ModelChange> changes;
    Model() {
        m.setHierarchyTrees(treeOf({{"N1", "Goal", ""}, {"N2", "A", "N1"}, {"N4", "A1", "N2"}, {"N5", "A2", "N2"},
                                    {"N3", "B", "N1"}, {"N6", "B1", "N3"}}),
                            treeOf({{"T1", "Trash Can", ""}, {"N7", "Seven (L: 0.500)", "T1"}, {"N8", "Eight (G: 0.250)", "N7"}}));
        NodeDefs d;
        d.NID = "N7";
        d.NodeName = "Seventh";
        m.store().mcNodeDefs.Add(d, d.NID);
        d.NID = "N4";
        d.NodeName = "A1";
        m.store().mcNodeDefs.Add(d, d.NID);
        QObject::connect(&m.changes(), &ModelChanges::changed, [this](const ModelChange &c) { changes << c; });
    }
    ModelChange reshaped(const QString &key, ModelChange::Tree tree = ModelChange::Hierarchy) const {
        return ModelChange{ModelChange::Nodes, key, ModelChange::AnyParticipant, tree};
    }
};

} // namespace

class tst_hierarchyops : public QObject {
    Q_OBJECT

private slots:
    void aMoveTakesThePlexToItsPlace_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first child of another") << "N2" << "N3" << 0
                                                << QStringList{"N1<", "N3<N1", "N2<N3", "N4<N2", "N5<N2", "N6<N3"};
        QTest::newRow("after the last") << "N4" << "N3" << -1
                                        << QStringList{"N1<", "N2<N1", "N5<N2", "N3<N1", "N6<N3", "N4<N3"};
        QTest::newRow("front of its own cluster") << "N5" << "N2" << 0
                                                  << QStringList{"N1<", "N2<N1", "N5<N2", "N4<N2", "N3<N1", "N6<N3"};
        QTest::newRow("next sibling of its parent") << "N6" << "N1" << 1
                                                    << QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N6<N1", "N3<N1"};
        QTest::newRow("last among its siblings") << "N2" << "N1" << 1
                                                 << QStringList{"N1<", "N3<N1", "N6<N3", "N2<N1", "N4<N2", "N5<N2"};
    }
    void aMoveTakesThePlexToItsPlace() {
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        Model o;
        o.m.moveHierarchyPlex(key, parent, index);
        QCOMPARE(shape(o.m.hierarchy()), after);
        QCOMPARE(o.m.hierarchy().parentKey(key), parent);
        QCOMPARE(o.changes, QList<ModelChange>{o.reshaped(key)});
        QVERIFY(o.m.changes().unsaved());
        QVERIFY(o.m.mEditsNotInWorkingCopy);
    }

    // The trash can's plex comes in with its keys and places, named by the
    // definitions (else without priority groups); taken out of the trash it is a change there.
    void aCopyBringsThePlexInNamedAndTheTrashLetsItGo() {
        Model o;
        o.m.copyPlexIntoHierarchy(o.m.trash(), "N7", "N3", 0);
        QCOMPARE(shape(o.m.hierarchy()),
                 (QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N3<N1", "N7<N3", "N8<N7", "N6<N3"}));
        QCOMPARE(o.m.hierarchy().byKey("N7")->caption, QStringLiteral("Seventh"));
        QCOMPARE(o.m.hierarchy().byKey("N8")->caption, QStringLiteral("Eight"));
        QCOMPARE(o.m.trash().count(), 3);   // the copy leaves the trash can as it was
        QCOMPARE(o.changes, QList<ModelChange>{o.reshaped("N7")});
        QVERIFY(o.m.changes().unsaved());

        o.m.removeTrashPlex("N7");
        QCOMPARE(shape(o.m.trash()), QStringList{"T1<"});
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("N7"), o.reshaped("N7", ModelChange::Trash)}));
    }

    // A plex copied into the trash can takes the next free node numbers
    // breadth first (a number a record or either tree holds is passed over),
    // keeps its shape, is named by the definitions and gets records of its
    // own; the hierarchy keeps it. A trash can made for the copy is the plex
    // reshaped. A copy refused changes nothing and tells nothing.
    void aCopyIntoTheTrashTakesNewKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("emptyTrash");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("top");   // empty: refused
        QTest::addColumn<QStringList>("trash");
        QTest::addColumn<QStringList>("captions");   // of the copy, in pre-order
        QTest::addColumn<QString>("reshaped");
        QTest::addColumn<int>("error");
        const QStringList held{"T1<", "N7<T1", "N8<N7"};
        QTest::newRow("a cluster, past the keys both trees hold")
            << "N2" << false << 5 << "N9" << QStringList{"T1<", "N7<T1", "N8<N7", "N9<T1", "N10<N9", "N11<N9"}
            << QStringList{"A", "A1", "A2"} << "N9" << 0;
        QTest::newRow("the whole hierarchy, numbered by level")
            << "N1" << false << 9 << "N9"
            << QStringList{"T1<", "N7<T1", "N8<N7", "N9<T1", "N10<N9", "N12<N10", "N13<N10", "N11<N9", "N14<N11"}
            << QStringList{"Goal", "A", "A1", "A2", "B", "B1"} << "N9" << 0;
        QTest::newRow("into an empty trash can, past a key a definition holds")
            << "N3" << true << 2 << "N8" << QStringList{"T1<", "N8<T1", "N9<N8"} << QStringList{"B", "B1"} << "T1" << 0;
        QTest::newRow("an absent node") << "N99" << false << 9 << QString() << held << QStringList() << QString() << 0;
        QTest::newRow("no free node number") << "N2" << false << 0 << QString() << held << QStringList() << QString() << 1000;
    }
    void aCopyIntoTheTrashTakesNewKeys() {
        QFETCH(QString, key);
        QFETCH(bool, emptyTrash);
        QFETCH(int, next);
        QFETCH(QString, top);
        QFETCH(QStringList, trash);
        QFETCH(QStringList, captions);
        QFETCH(QString, reshaped);
        QFETCH(int, error);
        Model o;
        if (emptyTrash) o.m.setHierarchyTrees(o.m.hierarchy(), HierarchyTree());
        o.m.mNextNodeID = next;
        const HierarchyTree hierarchy = o.m.hierarchy();
        const int defs = o.m.mcNodeDefs.Count(), infos = o.m.mcNodeinfo.Count();
        QString made;
        QCOMPARE(QvTest::errorOf([&] { made = o.m.copyPlexIntoTrash(key); }), error);
        QCOMPARE(made, top);
        QCOMPARE(shape(o.m.trash()), trash);
        QCOMPARE(o.m.hierarchy().firstDifference(hierarchy), QString());
        if (top.isEmpty()) {
            QCOMPARE(o.m.mcNodeDefs.Count(), defs);
            QCOMPARE(o.m.mcNodeinfo.Count(), infos);
            QCOMPARE(o.m.mNextNodeID, next);
            QVERIFY(o.changes.isEmpty());
            QVERIFY(!o.m.changes().unsaved());
            return;
        }
        const QStringList copy = o.m.trash().plexKeys(top);
        QCOMPARE(copy.size(), captions.size());
        int last = 0;
        for (qsizetype i = 0; i < copy.size(); ++i) {
            QCOMPARE(o.m.trash().byKey(copy[i])->caption, captions[i]);
            QVERIFY(o.m.mcNodeDefs.Exists(copy[i]) && o.m.mcNodeinfo.Exists(copy[i]));
            last = std::max(last, copy[i].mid(1).toInt());
        }
        if (emptyTrash) QCOMPARE(o.m.mcNodeDefs.Find("T1")->NodeName, QStringLiteral("Trash Can"));
        QCOMPARE(o.m.mNextNodeID, last + 1);   // the number after the last one taken
        QCOMPARE(o.changes, QList<ModelChange>{o.reshaped(reshaped, ModelChange::Trash)});
        QVERIFY(o.m.changes().unsaved());
        QVERIFY(o.m.mEditsNotInWorkingCopy);
    }

    void aSortPutsTheChildrenInTheOrderGiven() {
        Model o;
        o.m.sortHierarchyChildren("N2", {"N5", "N4"});
        o.m.sortHierarchyChildren("N1", {"N3", "N2"});
        QCOMPARE(shape(o.m.hierarchy()), (QStringList{"N1<", "N3<N1", "N6<N3", "N2<N1", "N5<N2", "N4<N2"}));
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("N2"), o.reshaped("N1")}));
        QVERIFY(o.m.changes().unsaved());
    }

    // The definition takes the name, the tree the caption; a node without a definition only its caption.
    void aRenameNamesTheNodeAndItsCaption() {
        Model o;
        o.m.renameHierarchyNode("N4", "First", "First (L: 0.400)");
        o.m.renameHierarchyNode("n5", "Second", "Second");
        QCOMPARE(o.m.mcNodeDefs.Find("N4")->NodeName, QStringLiteral("First"));
        QVERIFY(!o.m.mcNodeDefs.Exists("N5"));
        QCOMPARE(o.m.hierarchy().byKey("N4")->caption, QStringLiteral("First (L: 0.400)"));
        QCOMPARE(o.m.hierarchy().byKey("N5")->caption, QStringLiteral("Second"));
        QCOMPARE(shape(o.m.hierarchy()), (QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N3<N1", "N6<N3"}));
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("N4"), o.reshaped("n5")}));
    }

    // A caption alone: the definition keeps its name, which the save writes,
    // so the model stays as saved as it was.
    void aCaptionLeavesTheNameAsItWas() {
        Model o;
        const QString name = o.m.mcNodeDefs.Find("N4")->NodeName;
        o.m.setHierarchyCaption("n4", "Caption");
        QCOMPARE(o.m.mcNodeDefs.Find("N4")->NodeName, name);
        QCOMPARE(o.m.hierarchy().byKey("N4")->caption, QStringLiteral("Caption"));
        QCOMPARE(shape(o.m.hierarchy()), (QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N3<N1", "N6<N3"}));
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("n4")}));
        QVERIFY(!o.m.changes().unsaved());
    }

    // Below a leaf, into a cluster's place, or at the goal: the plex takes the
    // next free numbers in its order (past the trash can's keys), named
    // without priority groups, with its attributes and notes; its judgments
    // come under the new keys, the reciprocal where the new keys flip the
    // pair, and the goal's own go; the parent's cluster is reset for the
    // newcomer. One change, on the plex's top.
    void aPlexFromAnotherModelComesInUnderNewKeys_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("asGoal");
        QTest::addColumn<bool>("keepPriorities");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("top");   // the new key of R
        QTest::addColumn<QStringList>("judgments");   // under the top, as key=j
        QTest::addColumn<double>("topPriority");
        const QStringList below{"N9N10N11=" + QString::number(1.0 / 3.0), "N9N10N12=2"};
        QTest::newRow("below a leaf")
            << "N6" << -1 << false << true
            << QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N3<N1", "N6<N3", "N9<N6", "N10<N9", "N11<N9", "N12<N9"}
            << "N9" << below << 0.7;
        QTest::newRow("in the place of the goal's second child")
            << "N1" << 1 << false << false
            << QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N9<N1", "N10<N9", "N11<N9", "N12<N9", "N3<N1", "N6<N3"}
            << "N9" << below << 0.0;
        QTest::newRow("at the goal")
            << "" << -1 << true << false
            << QStringList{"N1<", "N2<N1", "N4<N2", "N5<N2", "N3<N1", "N6<N3", "N9<N1", "N10<N1", "N11<N1"} << "N1"
            << QStringList{"N1N10N9=3", "N1N11N9=0.5"} << 1.0;
    }
    void aPlexFromAnotherModelComesInUnderNewKeys() {
        QFETCH(QString, parent);
        QFETCH(int, index);
        QFETCH(bool, asGoal);
        QFETCH(bool, keepPriorities);
        QFETCH(QStringList, after);
        QFETCH(QString, top);
        QFETCH(QStringList, judgments);
        QFETCH(double, topPriority);
        Model o;
        o.m.mNextNodeID = 7;
        Judgment goals;
        goals.WRT = "N1";
        goals.N1 = "N2";
        goals.N2 = "N3";
        goals.j = 2;
        o.m.store().mcJudgments.Add(goals, "N1N2N3");
        NodeDefs goal;
        goal.NID = "N1";
        goal.NodeName = "Goal";
        o.m.store().mcNodeDefs.Add(goal, goal.NID);
        const Plex p;
        const PlexCopy copy = insertPlexCopy(o.m, p.nodes, p.judgments, parent, index, asGoal, keepPriorities);
        QCOMPARE(shape(o.m.hierarchy()), after);
        const QString q = *copy.ids.Find("N12");
        QCOMPARE(*copy.ids.Find("N5"), top);
        QCOMPARE(copy.lastAdded, *copy.ids.Find("N20"));
        QVERIFY(copy.clusterGrew);
        QVERIFY(copy.failedName.isEmpty());
        QCOMPARE(o.m.mNextNodeID, copy.lastAdded.mid(1).toInt() + 1);
        QCOMPARE(o.m.hierarchy().byKey(q)->caption, QStringLiteral("Q"));
        QCOMPARE(o.m.mcNodeDefs.Find(q)->NodeName, QStringLiteral("Q"));
        QCOMPARE(o.m.mcNodeDefs.Find(q)->Parent, top);
        QCOMPARE(o.m.mcNodeinfo.Find(q)->Note, QStringLiteral("Q (L: 0.300) note"));
        QCOMPARE(o.m.mcNodeDefs.Find(top)->NodeName, QStringLiteral("R"));
        QCOMPARE(o.m.hierarchy().byKey(top)->caption, QStringLiteral("R"));
        QVERIFY(o.m.mcNodeDefs.Find(top)->StructuralAdjust);
        QCOMPARE(o.m.mcNodeinfo.Find(top)->Note, QStringLiteral("R note"));
        QCOMPARE(o.m.mcNodeinfo.Find(top)->Lpriority, topPriority);
        // The participant 0 judgments among nodes of the plex, and no other.
        QStringList under;
        for (const Judgment &j : o.m.mcJudgments)
            if (j.WRT == top) under << j.WRT + j.N1 + j.N2 + "=" + QString::number(j.j);
        QCOMPARE(under, judgments);
        QCOMPARE(o.m.mcJudgments.Count(), judgments.size() + (asGoal ? 0 : 1));
        // The parent's cluster reset for the newcomer: one alone needs no judgment.
        if (!asGoal) QCOMPARE(o.m.mcNodeinfo.Find(parent)->Assessed, index < 0);
        QCOMPARE(o.changes, QList<ModelChange>{o.reshaped(top)});
        QVERIFY(o.m.changes().unsaved());
        QVERIFY(o.m.mEditsNotInWorkingCopy);
    }

    // Leaves taken out at once come back where they were, with their
    // captions; each parent that lost or got children is told once.
    void leavesTakenOutComeBackWhereTheyWere() {
        Model o;
        const HierarchyTree before = o.m.hierarchy();
        const std::vector<ModelContext::HierarchyLeaf> removed = o.m.removeHierarchyLeaves({"N6", "N5", "N4"});
        QCOMPARE(shape(o.m.hierarchy()), (QStringList{"N1<", "N2<N1", "N3<N1"}));
        QStringList taken;
        for (const ModelContext::HierarchyLeaf &l : removed)
            taken << QStringLiteral("%1 %2 under %3 at %4").arg(l.key, l.caption, l.parent).arg(l.index);
        QCOMPARE(taken, (QStringList{"N4 A1 under N2 at 0", "N5 A2 under N2 at 1", "N6 B1 under N3 at 0"}));
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("N2"), o.reshaped("N3")}));
        QVERIFY(o.m.mEditsNotInWorkingCopy);
        o.changes.clear();
        o.m.insertHierarchyLeaves(removed);
        QCOMPARE(o.m.hierarchy().firstDifference(before), QString());
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("N2"), o.reshaped("N3")}));
    }

    // New leaves go in one after the other, each at its place among its
    // parent's children as they are by then; a new root is told by its own key.
    void leavesPutInTakeTheirPlaces() {
        Model o;
        o.m.insertHierarchyLeaves({{"N2", -1, "N9", "Nine", "3"}, {"N2", 0, "N10", "Ten", QString()}, {"n2", 9, "N11", "Eleven", QString()},
                                   {QString(), -1, "N12", "Twelve", QString()}});
        QCOMPARE(shape(o.m.hierarchy()),
                 (QStringList{"N1<", "N2<N1", "N10<N2", "N4<N2", "N5<N2", "N9<N2", "N11<N2", "N3<N1", "N6<N3", "N12<"}));
        const HierarchyNode *nine = o.m.hierarchy().byKey("N9");
        QVERIFY(nine);
        QCOMPARE(nine->caption, QStringLiteral("Nine"));
        QCOMPARE(nine->tag, QStringLiteral("3"));
        QCOMPARE(o.changes, (QList<ModelChange>{o.reshaped("N2"), o.reshaped("N12")}));
    }

    void anOperationThatFailsChangesNothing_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("error");
        QTest::newRow("move below itself") << Op([](ModelContext &m) { m.moveHierarchyPlex("N2", "N2", 0); }) << 35614;
        QTest::newRow("move below its own child") << Op([](ModelContext &m) { m.moveHierarchyPlex("N1", "N4", 0); }) << 35614;
        QTest::newRow("move an absent node") << Op([](ModelContext &m) { m.moveHierarchyPlex("N9", "N1", 0); }) << 35601;
        QTest::newRow("move below an absent node") << Op([](ModelContext &m) { m.moveHierarchyPlex("N4", "N9", 0); }) << 35601;
        QTest::newRow("move past the last place") << Op([](ModelContext &m) { m.moveHierarchyPlex("N4", "N3", 2); }) << 35600;
        QTest::newRow("copy keys held already") << Op([](ModelContext &m) { m.copyPlexIntoHierarchy(m.hierarchy(), "N3", "N2", 0); }) << 35602;
        QTest::newRow("copy an absent plex") << Op([](ModelContext &m) { m.copyPlexIntoHierarchy(m.trash(), "N9", "N2", 0); }) << 35601;
        QTest::newRow("copy below an absent node") << Op([](ModelContext &m) { m.copyPlexIntoHierarchy(m.trash(), "N7", "N9", 0); }) << 35601;
        QTest::newRow("sort leaving a child out") << Op([](ModelContext &m) { m.sortHierarchyChildren("N2", {"N5"}); }) << 5;
        QTest::newRow("sort with another's child") << Op([](ModelContext &m) { m.sortHierarchyChildren("N2", {"N5", "N6"}); }) << 5;
        QTest::newRow("sort naming a child twice") << Op([](ModelContext &m) { m.sortHierarchyChildren("N2", {"N5", "N5"}); }) << 5;
        QTest::newRow("rename an absent node") << Op([](ModelContext &m) { m.renameHierarchyNode("N9", "x", "x"); }) << 35601;
        QTest::newRow("caption an absent node") << Op([](ModelContext &m) { m.setHierarchyCaption("N9", "x"); }) << 35601;
        QTest::newRow("take an absent plex from the trash") << Op([](ModelContext &m) { m.removeTrashPlex("N4"); }) << 35601;
        QTest::newRow("take out an absent leaf") << Op([](ModelContext &m) { m.removeHierarchyLeaves({"N4", "N9"}); }) << 35601;
        QTest::newRow("take out a node with children") << Op([](ModelContext &m) { m.removeHierarchyLeaves({"N4", "N3"}); }) << 5;
        QTest::newRow("put leaves below an absent node")
            << Op([](ModelContext &m) { m.insertHierarchyLeaves({{"N2", -1, "N9", "x", ""}, {"N99", -1, "N10", "x", ""}}); }) << 35601;
        QTest::newRow("put in a leaf of a key held already")
            << Op([](ModelContext &m) { m.insertHierarchyLeaves({{"N2", -1, "N9", "x", ""}, {"N3", -1, "n4", "x", ""}}); }) << 35602;
        QTest::newRow("put in one key twice")
            << Op([](ModelContext &m) { m.insertHierarchyLeaves({{"N2", -1, "N9", "x", ""}, {"N3", -1, "n9", "x", ""}}); }) << 35602;
        auto insert = [](const std::function<void(Plex &, ModelContext &)> &spoil) {
            return Op([spoil](ModelContext &m) {
                Plex p;
                spoil(p, m);
                (void)insertPlexCopy(m, p.nodes, p.judgments, "N6", -1, false, true);
            });
        };
        QTest::newRow("insert a plex below an absent node")
            << Op([](ModelContext &m) { (void)insertPlexCopy(m, Plex().nodes, cJudgments(), "N99", -1, false, true); }) << 35601;
        QTest::newRow("insert an empty plex") << insert([](Plex &p, ModelContext &) { p.nodes = cNodes(); }) << 5;
        QTest::newRow("insert a plex with a node whose parent is not in it")
            << insert([](Plex &p, ModelContext &) { p.nodes.Item(QStringLiteral("N20")).ParentNID = "N7"; }) << 5;
        QTest::newRow("insert a plex without a free node number")
            << insert([](Plex &, ModelContext &m) { m.mNextNodeID = 9999999; }) << 1000;
    }
    void anOperationThatFailsChangesNothing() {
        QFETCH(Op, op);
        QFETCH(int, error);
        Model o;
        const HierarchyTree hierarchy = o.m.hierarchy(), trash = o.m.trash();
        const int defs = o.m.mcNodeDefs.Count(), infos = o.m.mcNodeinfo.Count();
        QCOMPARE(QvTest::errorOf([&] { op(o.m); }), error);
        QCOMPARE(o.m.mcNodeDefs.Count(), defs);
        QCOMPARE(o.m.mcNodeinfo.Count(), infos);
        QCOMPARE(o.m.hierarchy().firstDifference(hierarchy), QString());
        QCOMPARE(o.m.trash().firstDifference(trash), QString());
        QCOMPARE(o.m.mcNodeDefs.Find("N4")->NodeName, QStringLiteral("A1"));
        QVERIFY(o.changes.isEmpty());
        QVERIFY(!o.m.changes().unsaved());
        QVERIFY(!o.m.mEditsNotInWorkingCopy);
    }

    // The conversion of an older model removes nodes as its own work: the
    // views hear it, and the model stays saved; a user's change after the
    // guard makes it unsaved again.
    void aChangeThatIsNoUsersLeavesTheModelSaved() {
        Model o;
        {
            const ModelChanges::NotUserChanges conversion(o.m.changes());
            o.m.removeHierarchyNode("N5");
        }
        QCOMPARE(o.changes, QList<ModelChange>{o.reshaped("N5")});
        QVERIFY(!o.m.changes().unsaved());
        QVERIFY(!o.m.mEditsNotInWorkingCopy);
        o.m.removeHierarchyNode("N4");
        QVERIFY(o.m.changes().unsaved());
    }
};

QV_TEST_MAIN(tst_hierarchyops)

} // namespace tests_hierarchyops

#include "tst_hierarchyops.moc"
