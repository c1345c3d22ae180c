// The computations read the hierarchy as plain data, by keys: a model whose
// plain tree no tree view shows comes to the figures of the same model shown
// in a tree view, and a node handed in from another tree than the one the
// model shows (the trash can's) is walked in its own tree.
#include "ModelFixture.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentIndex.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <functional>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace tests_hierarchywalks {

namespace {

using QvTest::OpenModel;
using Compute = std::function<QStringList(ModelContext &)>;

// The view goes and the model keeps the plain tree it showed: what the
// computations then read is the plain tree alone.
void dropTheView(ModelContext &m) {
    const HierarchyTree shown = m.hierarchy();
    TreeViews::mtv(m) = nullptr;
    m.hierarchy();   // lets go of the copy taken from the view
    m.mHierarchy = shown;
}

QString figure(double v) { return QString::number(v, 'g', 7); }

// What the computations leave in the records they write.
QStringList priorities(ModelContext &m) {
    QStringList out;
    for (const NodeInfo &r : m.mcNodeinfo)
        out << r.NID + QLatin1Char(' ') + figure(r.Lpriority) + QLatin1Char(' ') + figure(r.EigenValue) +
                   (r.Assessed ? QStringLiteral(" assessed") : QString());
    for (const AltPrty &a : m.mcAltsPrty) out << a.AID + a.WRT + QLatin1Char(' ') + figure(a.Lpriority);
    for (const Judgment &j : m.mcJudgments) out << j.WRT + j.N1 + j.N2 + QLatin1Char(' ') + figure(j.j);
    return out;
}

void clear(ModelContext &m) {
    for (NodeInfo &r : m.store().mcNodeinfo) {
        r.Lpriority = 0;
        r.Assessed = false;
    }
}

} // namespace

class tst_hierarchywalks : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("sample")) + QStringLiteral("/Sample.ahp"));
    }

    void sameFiguresWithoutATreeView_data() {
        QTest::addColumn<Compute>("compute");
        QTest::newRow("the plex in one run") << Compute([](ModelContext &m) {
            clear(m);
            const Engine::PlexRun run(m, QStringLiteral("N1"), Engine::ShownComparison());
            Engine::recalculatePlex(m, run);
            return priorities(m) << QString::number(run.size());
        });
        QTest::newRow("each cluster by its key") << Compute([](ModelContext &m) {
            clear(m);
            for (const QString &key : m.hierarchy().plexKeys(QStringLiteral("N1"))) m.CalculateWRT(key);
            return priorities(m);
        });
        QTest::newRow("the clusters laid out") << Compute([](ModelContext &m) {
            QStringList out;
            for (const QString &key : m.hierarchy().plexKeys(QStringLiteral("N1"))) {
                const int n = m.setClusterNIDs(key);
                out << key + QLatin1Char(':') + QString::number(n);
                for (int i = 1; i <= n; ++i) out << engineScratch(m).ClusterNIDs[std::size_t(i)];
            }
            return out;
        });
        QTest::newRow("global priorities, costs above") << Compute([](ModelContext &m) {
            m.store().mcNodeinfo.Item(QStringLiteral("N2")).jType = QStringLiteral("C");
            QStringList out;
            for (const QString &key : m.hierarchy().plexKeys(QStringLiteral("N1")))
                out << key + QLatin1Char(' ') + figure(m.calcGpriority(key)) +
                           (m.IsCostOrRiskInAncestor(key) ? QStringLiteral(" cost") : QString());
            m.updateNodeInfoGlobalPriorities();
            for (const NodeInfo &r : m.mcNodeinfo) out << r.NID + QLatin1Char(' ') + figure(r.gPriority);
            return out;
        });
        QTest::newRow("overall inconsistency, all evaluated") << Compute([](ModelContext &m) {
            float incon = 0.0f;
            m.calcOverallIncon(QStringLiteral("N1"), incon);
            QStringList out{figure(incon), m.AllAreEvaluated(QStringLiteral("N1")) ? "all" : "not all",
                            m.AllAreEvaluated(QStringLiteral("N2")) ? "all" : "not all"};
            for (const NodeInfo &r : m.mcNodeinfo) out << r.NID + QLatin1Char(' ') + figure(r.gPriority);
            return out;
        });
        QTest::newRow("combined judgments") << Compute([](ModelContext &m) {
            for (const QString &key : m.hierarchy().plexKeys(QStringLiteral("N1"))) m.CombineIndivJudgments(key);
            return priorities(m);
        });
        QTest::newRow("judgments from priorities") << Compute([](ModelContext &m) {
            std::vector<float> given{0.0f, 0.5f, 0.3f, 0.2f};
            m.subAddJudgmentsAndPriorities(QStringLiteral("N1"), given);
            const bool calculated = m.CalculateForCluster(QStringLiteral("N1"));
            return priorities(m) << (calculated ? "calculated" : "not calculated");
        });
    }
    void sameFiguresWithoutATreeView() {
        QFETCH(Compute, compute);
        OpenModel shown(sample), plain(sample);
        QVERIFY(shown.opened && plain.opened);
        dropTheView(plain.m);
        QVERIFY(!TreeViews::mtv(plain.m));
        QCOMPARE(plain.m.hierarchy().firstDifference(shown.m.hierarchy()), QString());
        QCOMPARE(plain.m.hierarchy().count(), 8);

        const QStringList expected = compute(shown.m);
        QVERIFY(expected.size() > 3);
        QCOMPARE(compute(plain.m), expected);
    }

    // A node of another tree: N1 over N5 and N3, N3 over N7, where the
    // model's own hierarchy has N5 under N2 and N8 beside N7.
    void aNodeOfAnotherTreeIsWalkedInItsOwnTree() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        TreeControl other;
        const TreeNode goal = other.Nodes().Add(TreeNode(), tvwLast, QStringLiteral("N1"), QStringLiteral("Goal"));
        const TreeNode n5 = other.Nodes().Add(goal, tvwChild, QStringLiteral("N5"), QStringLiteral("Commute"));
        const TreeNode n3 = other.Nodes().Add(goal, tvwChild, QStringLiteral("N3"), QStringLiteral("Facilities"));
        other.Nodes().Add(n3, tvwChild, QStringLiteral("N7"), QStringLiteral("Floor space"));
        HierarchyTree same;
        HierarchyTree::Builder build(same);
        build.add(QStringLiteral("N1"), QString(), QString(), -1);
        build.add(QStringLiteral("N5"), QString(), QString(), 0);
        build.add(QStringLiteral("N3"), QString(), QString(), 0);
        build.add(QStringLiteral("N7"), QString(), QString(), 2);
        build.finish();
        for (const QString &key : o.m.hierarchy().keysInPreOrder()) o.m.CalculateWRT(key);
        o.m.store().mcNodeinfo.Item(QStringLiteral("N2")).jType = QStringLiteral("C");

        QCOMPARE(Nodes::setClusterNIDs(o.m, goal), 2);
        QCOMPARE(engineScratch(o.m).ClusterNIDs, (std::vector<QString>{QString(), "N5", "N3"}));
        QCOMPARE(Nodes::setClusterNIDs(o.m, n3), 1);
        QCOMPARE(o.m.setClusterNIDs(QStringLiteral("N3")), 2);

        const double n5local = o.m.mcNodeinfo.Item(QStringLiteral("N5")).Lpriority;
        const double n2local = o.m.mcNodeinfo.Item(QStringLiteral("N2")).Lpriority;
        QVERIFY(n5local > 0 && n2local > 0 && n2local < 1);
        QCOMPARE(Nodes::calcGpriority(o.m, n5), n5local);
        QCOMPARE(o.m.calcGpriority(QStringLiteral("N5")), n2local * n5local);
        QVERIFY(!Nodes::IsCostOrRiskInAncestor(o.m, n5));
        QVERIFY(o.m.IsCostOrRiskInAncestor(QStringLiteral("N5")));

        // The plex walks read the other tree as a plain tree of its shape does.
        float fromNode = 0.0f, fromSame = 0.0f, fromModel = 0.0f;
        Nodes::calcOverallIncon(o.m, goal, fromNode);
        o.m.calcOverallIncon(same, QStringLiteral("N1"), fromSame);
        o.m.calcOverallIncon(QStringLiteral("N1"), fromModel);
        QCOMPARE(fromNode, fromSame);
        QVERIFY(fromNode != fromModel);
        QCOMPARE(Nodes::AllAreEvaluated(o.m, goal), o.m.AllAreEvaluated(same, QStringLiteral("N1")));

        // A node that is gone lays out an empty cluster and calculates nothing.
        const TreeNode gone = n5;
        other.Nodes().Remove(QStringLiteral("N5"));
        const int records = o.m.mcNodeinfo.Count();
        Nodes::CalculateWRT(o.m, gone);
        QCOMPARE(Nodes::setClusterNIDs(o.m, gone), 0);
        QCOMPARE(o.m.mcNodeinfo.Count(), records);
    }
};

QV_TEST_MAIN(tst_hierarchywalks)

} // namespace tests_hierarchywalks
#include "tst_hierarchywalks.moc"
