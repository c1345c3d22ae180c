// The open model without a window: the sample model loaded into a plain
// model context and a tree, recalculated cluster by cluster and as a whole,
// switched between participants and combined, with no main window made.
#include "hierarchy/TreeSupport.h"
#include "model/EngineScratch.h"
#include "hierarchy/TreeViews.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "engine/EngineSupport.h"
#include "engine/GeneralEigen.h"
#include "engine/JudgmentIndex.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QFile>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

namespace tests_modelcontext {

namespace {

using QvTest::OpenModel;

// The principal right eigenvector, normalised to sum 1, of a cluster's
// reciprocal matrix built from the collection's judgments.
std::vector<double> eigenPriorities(const ModelContext &m, const QString &WRT, const QStringList &keys) {
    const int n = int(keys.size());
    std::vector<double> A(size_t(n) * size_t(n), 1.0);
    for (int i = 0; i < n; ++i)
        for (int k = i + 1; k < n; ++k) {
            const double j = Engine::storedJudgment(m, WRT, keys[i], keys[k]);
            A[size_t(i * n + k)] = j;
            A[size_t(k * n + i)] = 1.0 / j;
        }
    double lambda = 0;
    std::vector<double> v;
    Functions::principalEigenpair(n, A, lambda, v);
    double sum = 0;
    for (double x : v) sum += x;
    for (double &x : v) x /= sum;
    return v;
}

QStringList childKeys(const TreeNode &node) {
    QStringList keys;
    for (const TreeNode &c : TreeSupport::childrenOf(node)) keys << c.Key();
    return keys;
}

} // namespace

class tst_modelcontext : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("sample")) + QStringLiteral("/Sample.ahp"));
    }

    void loadsTheModelWithoutAWindow() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        QCOMPARE(o.m.mAppFilename, QFileInfo(sample).absoluteFilePath());
        QVERIFY(o.m.mcNodeDefs.Count() > 3);
        QVERIFY(o.m.mcAltsGlobal.Count() > 1);
        QVERIFY(o.m.mcJudgments.Count() > 0);
        QCOMPARE(o.m.hierarchy().count() > 0, true);
        QCOMPARE(o.m.hierarchy().node(0).key, QStringLiteral("N1"));
        QCOMPARE(o.m.mWasSelected, QStringLiteral("N1"));
    }

    void aFileThatIsNoModelIsRefused() {
        const QString path = QvTest::tempPath(QStringLiteral("notamodel")) + QStringLiteral("/x.ahp");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(QvTest::writeFile(path, "plain text, not a database"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK);   // the open says why
        TreeControl tree;
        ModelContext m;
        TreeViews::mtv(m) = &tree;
        TreeViews::install(m);
        QVERIFY(!m.setModelFile(path));
        QVERIFY(!m.mAdoCn);
        QV_VERIFY_PROMPTS(p);
        // A path that names no file is not attempted and says nothing.
        QVERIFY(!m.setModelFile(path + QStringLiteral(".missing")));
        QVERIFY(m.setModelFile(sample));
        QCOMPARE(m.mAppFilename, sample);
    }

    // The goal's cluster from the participant's judgments, through the tree's
    // node, against the eigen-solver on the same matrix.
    void clusterPrioritiesWithoutAWindow() {
        OpenModel o(sample, 0, OpenModel::InTree);   // the engine takes the tree's nodes
        QVERIFY(o.opened);
        const TreeNode goal = LoadTree::FirstNode(*o.tree);
        const QStringList keys = childKeys(goal);
        QVERIFY(keys.size() >= 2);
        Nodes::CalculateWRT(o.m, goal);
        const std::vector<double> expected = eigenPriorities(o.m, goal.Key(), keys);
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(qAbs(o.m.mcNodeinfo.Item(keys[i]).Lpriority - expected[std::size_t(i)]) < 1e-6 * 10,
                     qPrintable(keys[i]));
        QVERIFY(o.m.mcNodeinfo.Item(goal.Key()).Assessed);
    }

    // The whole model from one walk gives what each cluster gives on its own.
    void wholeModelWithoutAWindow() {
        // The engine takes the tree's nodes.
        OpenModel byWalk(sample, 0, OpenModel::InTree), byCluster(sample, 0, OpenModel::InTree);
        QVERIFY(byWalk.opened && byCluster.opened);
        for (NodeInfo &r : byWalk.m.store().mcNodeinfo)
            if (r.NID != QLatin1String("N1")) r.Lpriority = 0;   // the goal is not calculated
        const Engine::PlexRun run(byWalk.m, LoadTree::FirstNode(*byWalk.tree).Key(), Engine::ShownComparison());
        int told = 0;
        Engine::recalculatePlex(byWalk.m, run, [&](int) { ++told; });
        QCOMPARE(told, run.size());
        for (const TreeNode &n : TreeSupport::plexPreOrder(LoadTree::FirstNode(*byCluster.tree)))
            if (Engine::calculatedFromJudgments(byCluster.m, n.Key())) Nodes::CalculateWRT(byCluster.m, n);
        int compared = 0;
        for (const NodeInfo &r : byCluster.m.mcNodeinfo) {
            const NodeInfo *w = byWalk.m.mcNodeinfo.Find(r.NID);
            QVERIFY2(w, qPrintable(r.NID));
            QVERIFY2(qAbs(w->Lpriority - r.Lpriority) <= 1e-6 * qMax(1.0, qAbs(r.Lpriority)), qPrintable(r.NID));
            if (r.Lpriority > 0) ++compared;
        }
        QVERIFY(compared > 3);
    }

    // A participant's own judgments replace the collections; the combined
    // participant's judgment of a pair is the geometric mean of the others'.
    void participantSwitchAndCombination() {
        OpenModel o(sample, 0, OpenModel::InTree);   // the engine takes the tree's nodes
        QVERIFY(o.opened);
        const TreeNode goal = LoadTree::FirstNode(*o.tree);
        const QStringList keys = childKeys(goal);
        const float facilitator = Engine::storedJudgment(o.m, goal.Key(), keys[0], keys[1]);
        QVariant two = 2.0;
        o.m.subChangePerson(two);
        QCOMPARE(o.m.mPID, 2.0f);
        for (const Judgment &j : o.m.mcJudgments) QCOMPARE(j.PID, QStringLiteral("2"));
        const float dana = Engine::storedJudgment(o.m, goal.Key(), keys[0], keys[1]);
        QVariant three = 3.0;
        o.m.subChangePerson(three);
        const float sam = Engine::storedJudgment(o.m, goal.Key(), keys[0], keys[1]);
        QVERIFY(facilitator != 0 && dana != 0 && sam != 0);

        QVariant combined = 1.0;
        o.m.subChangePerson(combined);
        QVERIFY(Engine::loadActiveParticipants(o.m));
        Nodes::CombineIndivJudgments(o.m, goal);
        const float mean = Engine::storedJudgment(o.m, goal.Key(), keys[0], keys[1]);
        // The sample's three participating people (the facilitator among
        // them), of equal weight.
        QCOMPARE(engineScratch(o.m).mNumToCombine, 3);
        const double expected = std::cbrt(double(facilitator) * dana * sam);
        QVERIFY2(qAbs(mean - expected) < 1e-5 * expected, qPrintable(QStringLiteral("%1 %2").arg(mean).arg(expected)));
    }
};

QV_TEST_MAIN(tst_modelcontext)

} // namespace tests_modelcontext
#include "tst_modelcontext.moc"
