// The priority engine over a model with no window: clusters from stored
// judgments, global priorities and overall inconsistency, participants'
// judgments from the model database, combining, the recalculation against
// lookups (the commands and the judgment grid on a window:
// tst_prioritieswindow).
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "hierarchy/TreeSupport.h"
#include "ModelFixture.h"
#include "AssessmentRecords.h"
#include "ModelTree.h"
#include "QvTest.h"
#include "PriorityRecords.h"
#include "common/MBform.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <functional>
#include <random>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_priorities {

namespace {

const QString kErr = QStringLiteral("ERR: judgments do not span all elements");

// A model with its tree, records and (on request) a model database.
struct Model : PriorityRecords<Model> {
    QvTest::ModelAndTree owner;
    ModelContext &m = *owner.context;
    std::unique_ptr<QvTest::ModelFile> file;
    std::shared_ptr<db::Connection> cn;

};

bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

} // namespace

class tst_Priorities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Engine::calcState() = Engine::CalcState(); }

    void costNodeKeepsItsType() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 0.5).jType = "C";
        f.node("N2", "N3");
        f.node("N2", "N4");
        f.judge("N2", {"N3>N4=3"});
        Nodes::CalculateWRT(f.m, f.tn("N2"));
        QCOMPARE(f.m.mcNodeinfo.Item("N2").jType, QString("C"));
        QVERIFY(Nodes::IsCostOrRiskInAncestor(f.m, f.tn("N3")));
    }
    void clusterOfAlternatives() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 1);
        f.alts({"A1", "A2", "A3", "A0"});
        f.judge("N2", {"A1>A2=" + QString::number(0.5 / 0.3, 'g', 9), "A1>A3=2.5", "A2>A3=1.5"});
        Nodes::CalculateWRT(f.m, f.tn("N2"));
        // "A0" has no record: dormant, then given the largest priority.
        QVERIFY(near(f.alp("A1", "N2"), 0.3333333));
        QVERIFY(near(f.alp("A2", "N2"), 0.2));
        QVERIFY(near(f.alp("A3", "N2"), 0.1333333));
        QVERIFY(near(f.alp("A0", "N2"), 0.3333333));
        QCOMPARE(f.m.mcLLcritFormulas.Item("N2").FType, QString("9"));
        QVERIFY(f.m.mLLcritFormulasChanged);
        QVERIFY(near(f.m.mcAltsValues.Item("A1N2").Value, 1.0));   // normalised: the largest is 1
        QVERIFY(near(f.m.mcAltsValues.Item("A2N2").Value, 0.6));
        QVERIFY(near(f.m.mcNodeinfo.Item("N2").EigenValue, 3.0));

        // One active alternative gets 1 and nothing else changes.
        Model g;
        g.node(QString(), "N1", 1);
        g.node("N1", "N2", 1).EigenValue = 7;
        g.alts({"A1"});
        Nodes::CalculateWRT(g.m, g.tn("N2"));
        QCOMPARE(g.alp("A1", "N2"), 1.0);
        QVERIFY(g.m.mcNodeinfo.Item("N2").Assessed);
        QCOMPARE(g.m.mcNodeinfo.Item("N2").EigenValue, 7.0);
    }
    // A handle of a node taken out of the tree calculates nothing: no record
    // under an empty key, no priority for the lone alternative.
    void removedNodeIsLeftAlone() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 1);
        f.alts({"A1"});
        const TreeNode gone = f.tn("N2");
        TreeViews::mtv(f.m)->Nodes().Remove(QStringLiteral("N2"));
        const int nodes = f.m.mcNodeinfo.Count(), alts = f.m.mcAltsPrty.Count();
        Nodes::CalculateWRT(f.m, gone);
        QCOMPARE(f.m.mcNodeinfo.Count(), nodes);
        QCOMPARE(f.m.mcAltsPrty.Count(), alts);
        QCOMPARE(engineScratch(f.m).ClusterNIDs.size(), std::size_t(1));
    }
    void globalPrioritiesAndInconsistency() {
        Model f;
        f.node(QString(), "N1", 1).Assessed = true;
        f.node("N1", "N2", 0.5).jType = "I";
        f.node("N1", "N3", 0.5);
        f.node("N2", "N4", 0.4);
        f.node("N2", "N5", 0.3);
        f.node("N2", "N6", 0.3, true);
        f.m.store().mcNodeinfo.Item("N1").jType = "R";
        QCOMPARE(Nodes::calcGpriority(f.m, f.tn("N1")), 1.0);
        QVERIFY(near(Nodes::calcGpriority(f.m, f.tn("N4")), 0.2));
        QVERIFY(near(f.m.XcalcGpriority(f.m.mcNodeDefs.Item("N4")), 0.2));
        QVERIFY(Nodes::IsCostOrRiskInAncestor(f.m, f.tn("N1")));    // the goal's type counts only for the goal
        QVERIFY(!Nodes::IsCostOrRiskInAncestor(f.m, f.tn("N4")));
        f.m.store().mcNodeinfo.Item("N2").jType = "c";
        QVERIFY(!Nodes::IsCostOrRiskInAncestor(f.m, f.tn("N4")));   // case matters
        f.m.store().mcNodeinfo.Item("N2").jType = "C";
        QVERIFY(Nodes::IsCostOrRiskInAncestor(f.m, f.tn("N4")));

        // Goal: 2 children, lambda 2 (CI 0); N2: 3 children, one dormant -> n = 2.
        f.m.store().mcNodeinfo.Item("N1").EigenValue = 2.0;
        NodeInfo &n2 = f.m.store().mcNodeinfo.Item("N2");
        n2.Assessed = true;
        n2.EigenValue = 2.0;
        float incon = -1;
        Nodes::calcOverallIncon(f.m, f.tn("N1"), incon);
        QCOMPARE(incon, 0.0f);   // no cluster of 3 or more: no random index
        QVERIFY(near(f.m.mcNodeinfo.Item("N2").gPriority, 0.5));
        // A cluster of three with lambda 3.1 under the goal.
        f.node("N1", "N7", 0);
        f.m.store().mcNodeinfo.Item("N1").EigenValue = 3.1;
        Nodes::calcOverallIncon(f.m, f.tn("N1"), incon);
        QVERIFY(near(incon, (0.1f / 2.0f) / 0.524798f, 1e-5));
        for (int i = 0; i < 16; ++i) f.node("N3", QString("N%1").arg(20 + i));
        Nodes::calcOverallIncon(f.m, f.tn("N1"), incon);
        QCOMPARE(incon, -999.0f);
        f.m.updateNodeInfoGlobalPriorities();
        QVERIFY(near(f.m.mcNodeinfo.Item("N5").gPriority, 0.15));

        QVERIFY(!Nodes::AllAreEvaluated(f.m, f.tn("N1")));   // N3 has children and is not assessed
        Model g;
        g.node(QString(), "N1", 1).Assessed = true;
        g.node("N1", "N2", 1);   // a covering objective, no alternatives active
        QVERIFY(Nodes::AllAreEvaluated(g.m, g.tn("N1")));
        g.alts({"A1"});
        QVERIFY(!Nodes::AllAreEvaluated(g.m, g.tn("N1")));
    }
    void participantsInconsistencies() {
        Model f;
        f.openDb();
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N10");
        f.node("N1", "N4", 0, true);   // dormant for the current participant: still counts
        f.person(2, "Ann", true);
        f.person(3, "Bob", true);
        f.person(4, "Cy", false);
        // Ann: consistent; tree order N2, N10, N4; stored with N1 first in text order.
        f.storedJudgment(2, "N1", "N10", "N2", 0.5);   // N2 over N10 by 2
        f.storedJudgment(2, "N1", "N2", "N4", 4);
        f.storedJudgment(2, "N1", "N10", "N4", 2);
        f.storedJudgment(3, "N1", "N10", "N2", 2);     // Bob leaves N4 unlinked
        f.m.mPeopleActive = "Select * from People  Where Participating <>0 order by PID";
        const KeyedCollection<QVariant> r = f.m.QVCActiveParticipantsInconsistencies("N1");
        QCOMPARE(r.Count(), 2);
        QVERIFY(std::fabs(r.Item(1).toFloat()) < 1e-5);
        QVERIFY(r.Item(2).isNull());
        f.m.mPeopleActive = "Select * from People; DELETE FROM Judgments";
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.QVCActiveParticipantsInconsistencies("N1"));
        QCOMPARE(f.count("SELECT COUNT(*) FROM Judgments"), 4);
    }
    // A participants query that passes the plain-query check but makes ever
    // larger values (hex of hex of ...): the engine's reads of it, whole or
    // as a sub-select of the judgments, stop at the bound on a value with a
    // message, and the stored judgments stay.
    void growingParticipantsQuery_data() {
        QTest::addColumn<bool>("combine");
        QTest::newRow("inconsistencies") << false;
        QTest::newRow("combined judgments") << true;
    }
    void growingParticipantsQuery() {
        QFETCH(bool, combine);
        Model f;
        f.openDb();
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N10");
        f.person(2, "Ann", true);
        f.person(3, "Bob", true);
        f.storedJudgment(2, "N1", "N10", "N2", 2);
        f.storedJudgment(3, "N1", "N10", "N2", 4);
        engineScratch(f.m).ActivePID = {0, 2, 3};
        engineScratch(f.m).ActivePWeight = {0, 1, 1};
        f.m.mPID = 1;
        QString growing = "PersonName";
        for (int i = 0; i < 22; ++i) growing = QString("hex(%1)").arg(growing);   // 2^22 times the name
        f.m.mPeopleActive = QString("Select * from People where length(%1) > 0 order by PID").arg(growing);
        QString message;
        try {
            if (combine) Nodes::CombineIndivJudgments(f.m, f.tn("N1"));
            else f.m.QVCActiveParticipantsInconsistencies("N1");
        } catch (const QvError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains("The participants query was stopped: it makes a value larger than 1 MB"), qPrintable(message));
        QCOMPARE(f.count("SELECT COUNT(*) FROM Judgments"), 2);
    }
    void combineJudgments_data() {
        QTest::addColumn<bool>("weighted");
        QTest::addColumn<QList<double>>("judgments");
        QTest::addColumn<QList<double>>("weights");
        QTest::addColumn<double>("combined");
        QTest::newRow("2, 4, 8") << false << QList<double>{2, 4, 8} << QList<double>{} << 4.0;
        QTest::newRow("weighted .5 .5 0") << true << QList<double>{2, 8, 3} << QList<double>{0.5, 0.5, 0} << 4.0;
        QTest::newRow("nobody judged") << false << QList<double>{} << QList<double>{} << 0.0;
    }
    void combineJudgments() {
        QFETCH(bool, weighted);
        QFETCH(QList<double>, judgments);
        QFETCH(QList<double>, weights);
        QFETCH(double, combined);
        Model f;
        f.openDb();
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N10");
        engineScratch(f.m).ActivePID = {0};
        engineScratch(f.m).ActivePWeight = {0};
        for (int i = 0; i < 3; ++i) {
            f.person(2 + i, QString("P%1").arg(i), true);
            engineScratch(f.m).ActivePID.push_back(2 + i);
            engineScratch(f.m).ActivePWeight.push_back(float(weights.value(i, 0)));
        }
        for (int i = 0; i < judgments.size(); ++i) f.storedJudgment(2 + i, "N1", "N10", "N2", judgments[i]);
        f.storedJudgment(1, "N1", "N10", "N2", 99);   // the combined participant's own row is not an input
        f.m.mPeopleActive = "Select * from People  Where Participating <>0 order by PID";
        f.m.mbWeightByPlayer = weighted;
        f.m.mPID = 1;
        if (combined == 0) f.judge("N1", {"N10>N2=5"});   // an old combined judgment becomes missing
        Nodes::CombineIndivJudgments(f.m, f.tn("N1"));
        const Judgment *j = f.m.mcJudgments.Find("N1N10N2");
        if (combined == 0) {
            QVERIFY(j && j->j == 0);
            QVERIFY(!f.m.mcNodeinfo.Item("N1").Assessed);
            return;
        }
        QVERIFY(j);
        QVERIFY(near(j->j, combined, 1e-6));
        QCOMPARE(j->PID, QString("1"));
        // N10 over N2 by 4, N2 first in the cluster.
        QVERIFY(near(f.lp("N2"), 0.2));
        QVERIFY(near(f.lp("N10"), 0.8));
        QCOMPARE(f.m.mcNodeinfo.Item("N1").jType, QString("I"));
        QVERIFY(!f.m.mcLLcritFormulas.Exists("N1"));
    }
    void combineLeavesDataFormulasAlone() {
        Model f;
        f.openDb();
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 1);
        f.alts({"A1", "A2"});
        llCritFormula incr;
        incr.WRT = "N2";
        incr.FType = "1";
        f.m.store().mcLLcritFormulas.Add(incr, "N2");
        f.person(2, "Ann", true);
        f.storedJudgment(2, "N2", "A1", "A2", 3);
        Nodes::CombineIndivJudgments(f.m, f.tn("N2"));
        QVERIFY(f.m.mcJudgments.Count() == 0 && f.m.mcAltsPrty.Count() == 0);
        // Without a formula the judged alternatives make it pairwise.
        f.m.store().mcLLcritFormulas.Clear();
        Nodes::CombineIndivJudgments(f.m, f.tn("N2"));
        QCOMPARE(f.m.mcLLcritFormulas.Item("N2").FType, QString("9"));
        QVERIFY(near(f.alp("A1", "N2"), 0.75));
    }
    void givenPriorities() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 1);
        f.alts({"A1", "A2", "A3"});
        std::vector<float> p{0, 0.5f, 0.25f, 0.25f};
        Nodes::subAddJudgmentsAndPriorities(f.m, f.tn("N2"), p);
        QVERIFY(near(f.m.mcJudgments.Item("N2A1A2").j, 2));
        QVERIFY(near(f.m.mcJudgments.Item("N2A1A3").j, 2));
        QVERIFY(near(f.m.mcJudgments.Item("N2A2A3").j, 1));
        QVERIFY(near(f.alp("A1", "N2"), 0.5));
        QVERIFY(near(f.alp("A3", "N2"), 0.25));
        const NodeInfo &n2 = f.m.mcNodeinfo.Item("N2");
        QVERIFY(n2.Assessed && near(n2.EigenValue, 3) && n2.numMissing == 0);

        // A zero priority takes the alternative out, with its judgments.
        std::vector<float> q{0, 0.8f, 0, 0.2f};
        Nodes::subAddJudgmentsAndPriorities(f.m, f.tn("N2"), q);
        QVERIFY(f.m.mcAltsPrty.Item("A2N2").Dormant);
        QCOMPARE(f.alp("A2", "N2"), 0.0);
        QVERIFY(!f.m.mcJudgments.Exists("N2A1A2") && !f.m.mcJudgments.Exists("N2A2A3"));
        QVERIFY(near(f.alp("A1", "N2"), 0.8) && near(f.alp("A3", "N2"), 0.2));

        // "A10" sorts before "A2": the judgment is stored the other way round.
        Model g;
        g.node(QString(), "N1", 1);
        g.node("N1", "N2", 1);
        g.alts({"A2", "A10"});
        std::vector<float> r{0, 0.8f, 0.2f};
        Nodes::subAddJudgmentsAndPriorities(g.m, g.tn("N2"), r);
        QVERIFY(near(g.m.mcJudgments.Item("N2A10A2").j, 0.25));

        std::vector<float> none{0, 0, 0};
        Nodes::subAddJudgmentsAndPriorities(g.m, g.tn("N2"), none);
        QVERIFY(!g.m.mcNodeinfo.Item("N2").Assessed);
        QCOMPARE(g.m.mcNodeinfo.Item("N2").EigenValue, 0.0);
    }
    void clusterFromStoredJudgments() {
        Model f;
        f.openDb();
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 1);
        f.alts({"A0", "A1", "A2", "A3"});
        QvTest::addDormant(f.m.store().mcAltsPrty, "A0", "N2");
        f.judge("N2", {"A1>A2=" + QString::number(0.5 / 0.3, 'g', 9), "A1>A3=2.5", "A2>A3=1.5"});
        QVERIFY(Nodes::CalculateForCluster(f.m, f.tn("N2")));
        QVERIFY(near(f.alp("A0", "N2"), 0.3333333));
        QVERIFY(near(f.alp("A2", "N2"), 0.2));
        QVERIFY(!f.m.mCalcNeeded);

        // Judgments that no longer link: the participant's stored rows of the
        // cluster go, the node is unassessed.
        f.m.store().mcJudgments.Clear();
        f.judge("N2", {"A1>A2=2"});
        f.cn->Execute("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (0, 'A3', 'N2', 0.2)");
        f.cn->Execute("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (2, 'A3', 'N2', 0.2)");
        QVERIFY(!Nodes::CalculateForCluster(f.m, f.tn("N2")));
        QCOMPARE(f.count("SELECT COUNT(*) FROM AltsPrty WHERE PID = 0"), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM AltsPrty WHERE PID = 2"), 1);
        QVERIFY(!f.m.mcAltsPrty.Exists("A1N2"));
        QVERIFY(!f.m.mcNodeinfo.Item("N2").Assessed);
    }
    // The recalculation of a whole model reads the judgments through an index;
    // it must give exactly what the lookup of every pair gives, on clusters
    // small and large, with dormant elements, missing and stale judgments,
    // keys spelt in other case and a record stored the wrong way round.
    void indexedRecalculationMatchesLookups() {
        auto build = [](Model &f, unsigned seed, bool oddRecords) {
            std::mt19937 gen(seed);
            f.node(QString(), "N1", 1);
            f.alts({"A1", "A2", "A3", "A4"});
            int next = 2;
            QStringList queue{"N1"};
            const QList<int> sizes{3, 20, 1, 5, 2, 7, 4};
            for (int c = 0; c < sizes.size(); ++c) {
                const QString parent = queue.takeFirst();
                QStringList kids;
                for (int k = 0; k < sizes[c]; ++k) {
                    const QString key = QStringLiteral("N%1").arg(next++);
                    f.node(parent, key, 0.1 * (k % 3), std::bernoulli_distribution(0.15)(gen));
                    kids << key;
                    queue << key;
                }
                for (int i = 0; i < kids.size(); ++i)
                    for (int j = i + 1; j < kids.size(); ++j)
                        if (std::bernoulli_distribution(0.85)(gen))
                            Engine::addJudgment(f.m, parent, kids[i], kids[j], std::uniform_int_distribution<int>(1, 9)(gen),
                                                "0");
            }
            // Alternatives under every leaf reached, some judged.
            for (const QString &leaf : queue)
                if (std::bernoulli_distribution(0.5)(gen))
                    f.judge(leaf, {"A1>A2=3", "A2>A3=2", "A3>A4=5", "A1>A4=4"});
            if (!oddRecords) return;
            // A key too long for a short code, a record under a lower-case
            // spelling, one the wrong way round, one for an element no longer
            // in the cluster, and a judgment of 0.
            f.node("N1", "N100000000");
            f.judge("N1", {"N100000000>N2=2", "N3>N100000000=4"});
            Judgment lower;
            lower.WRT = "n1";
            lower.N1 = "n2";
            lower.N2 = "n3";
            lower.j = 7;
            if (Judgment *old = f.m.store().mcJudgments.Find("N1N2N3")) *old = lower;
            Judgment reversed;
            reversed.WRT = "N1";
            reversed.N1 = "N4";
            reversed.N2 = "N2";
            reversed.j = 5;
            f.m.store().mcJudgments.Add(reversed, "N1N4N2");
            Judgment stale = reversed;
            stale.N1 = "N2";
            stale.N2 = "N99";
            f.m.store().mcJudgments.Add(stale, "N1N2N99");
            if (Judgment *zero = f.m.store().mcJudgments.Find("N5N25N26")) zero->j = 0;
        };
        for (unsigned seed = 1; seed <= 6; ++seed) {
            Model byKey, indexed;
            build(byKey, seed, seed % 3 != 0);
            build(indexed, seed, seed % 3 != 0);
            indexed.m.mReorderB4Compare = byKey.m.mReorderB4Compare = seed % 2 == 0;
            const QList<TreeNode> nodes = TreeSupport::plexPreOrder(byKey.tn("N1"));
            for (const TreeNode &n : nodes) Nodes::CalculateWRT(byKey.m, n);
            const Engine::PlexRun run(indexed.m, "N1", Engine::ShownComparison());
            QCOMPARE(run.size(), nodes.size());
            const Engine::JudgmentIndex index(indexed.m.mcJudgments);
            Engine::ClusterResult last;
            for (int i = 0; i < run.size(); ++i) {
                QCOMPARE(run.key(i), nodes[i].Key());
                run.calculate(indexed.m, i, &index, &last);
            }
            last.applyTo(indexed.m);

            indexed.sameNodeRecordsAs(byKey, QStringLiteral("seed %1 node ").arg(seed), false);
            indexed.samePrioritiesAs(byKey);
            if (QTest::currentTestFailed()) return;
        }
    }
    // The whole-model recalculation keeps its arrays and its index of the
    // judgments from one run to the next and finds a large plex's records and
    // formulas by key code. Run after run on a model that changes in between
    // (nodes, judgments, alternatives, formulas), with records and formulas
    // under keys spelt in other case and keys too long for a code, it must
    // give what calculating every node by key gives.
    void repeatedRecalculationMatchesLookups_data() {
        QTest::addColumn<bool>("longKey");
        QTest::newRow("keys with codes") << false;
        QTest::newRow("a key too long for a code") << true;   // the records and formulas by key
    }
    void repeatedRecalculationMatchesLookups() {
        QFETCH(bool, longKey);
        auto build = [longKey](Model &f) {
            std::mt19937 gen(5);
            f.node(QString(), "N1", 1);
            int next = 2;
            QStringList queue{"N1"};
            for (int c = 0; c < 18; ++c) {
                const QString parent = queue.takeFirst();
                QStringList kids;
                for (int k = 0; k < 2 + c % 5; ++k) {
                    const QString key =
                        longKey && c == 3 && k == 0 ? QStringLiteral("N123456789") : QStringLiteral("N%1").arg(next++);
                    f.node(parent, key, 0.1 * (k % 3), std::bernoulli_distribution(0.1)(gen));
                    kids << key;
                    queue << key;
                }
                for (int i = 0; i < kids.size(); ++i)
                    for (int j = i + 1; j < kids.size(); ++j)
                        if (std::bernoulli_distribution(0.9)(gen))
                            Engine::addJudgment(f.m, parent, kids[i], kids[j], std::uniform_int_distribution<int>(1, 9)(gen), "0");
            }
            // A record under its key in lower case.
            NodeInfo moved = f.m.mcNodeinfo.Item("N7");
            f.m.store().mcNodeinfo.Remove("N7");
            f.m.store().mcNodeinfo.Add(moved, "n7");
        };
        auto change = [](Model &f, int round) {
            if (round == 1) {
                // A cluster more, a judgment changed and one erased.
                for (const char *key : {"N900", "N901", "N902"}) f.node("N40", key);
                f.judge("N40", {"N900>N901=3", "N901>N902=5"});
                f.judge("N1", {"N2>N3=9"});
                if (Judgment *j = f.m.store().mcJudgments.Find("N2N4N5")) j->j = 0;
            } else if (round == 2) {
                // Alternatives, judged under a few covering objectives, and
                // formulas of their own under others (one keyed in lower case).
                f.alts({"A1", "A2", "A3"});
                for (const char *leaf : {"N900", "N50", "N55"}) f.judge(leaf, {"A1>A2=3", "A2>A3=2"});
                for (const char *leaf : {"n901", "N51", "N8"}) {
                    llCritFormula r;
                    r.WRT = QString::fromLatin1(leaf);
                    r.FType = QStringLiteral("2");
                    f.m.store().mcLLcritFormulas.Add(r, r.WRT);
                }
            }
        };
        Model byKey, kept;
        build(byKey);
        build(kept);
        for (int round = 0; round < 3; ++round) {
            change(byKey, round);
            change(kept, round);
            for (const TreeNode &n : TreeSupport::plexPreOrder(byKey.tn("N1")))
                if (Engine::calculatedFromJudgments(byKey.m, n.Key())) Nodes::CalculateWRT(byKey.m, n);
            {
                const Engine::PlexRun run(kept.m, "N1", Engine::ShownComparison());
                QVERIFY(run.size() >= 64);   // large enough to find its records in one pass
                Engine::recalculatePlex(kept.m, run);
            }
            kept.sameNodeRecordsAs(byKey, QStringLiteral("round %1 node ").arg(round));
            kept.samePrioritiesAs(byKey);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(kept.m.mcLLcritFormulas.Count(), byKey.m.mcLLcritFormulas.Count());
            QCOMPARE(engineScratch(kept.m).ClusterNIDs, engineScratch(byKey.m).ClusterNIDs);
        }
        QVERIFY(!kept.m.mcAltsPrty.Exists("A1N51"));   // a data formula is left alone
    }
    // A recalculation keeps its walk of the tree, its node records and its
    // index of the judgments for the next one while nothing they were made
    // from has changed. After each kind of change between two recalculations
    // the second must give, bit for bit, what a fresh recalculation of the
    // changed model gives, so a kept walk or index that has gone stale shows.
    void changeBetweenRecalculationsAsFresh_data() {
        using Change = std::function<void(Model &)>;
        QTest::addColumn<Change>("change");
        QTest::newRow("nothing") << Change([](Model &) {});
        QTest::newRow("node added and judged") << Change([](Model &f) {
            const QString sibling = f.tn("N12").Child().Key();
            f.node("N12", "N900");
            f.judge("N12", {"N900>" + sibling + "=4"});
        });
        QTest::newRow("judgment's key changed") << Change([](Model &f) {
            const Judgment j = f.m.mcJudgments.Item("N1N2N3");
            f.m.store().mcJudgments.Remove("N1N2N3");
            Engine::addJudgment(f.m, "N1", "N4", "N2", j.j, "0");
        });
        QTest::newRow("judgment's value changed in place") << Change([](Model &f) { f.m.store().mcJudgments.Item("N1N2N3").j = 1.0 / 9; });
        QTest::newRow("judgment replaced in place") << Change([](Model &f) {
            Judgment other = f.m.mcJudgments.Item("N1N3N4");
            other.WRT = "n1";
            other.N1 = "n3";
            other.j = 6;
            f.m.store().mcJudgments.Item("N1N3N4") = other;
        });
        // The other ways a stored judgment changes in place.
        QTest::newRow("judgment's value changed by judging the pair again") << Change([](Model &f) {
            Engine::addJudgment(f.m, "N1", "N3", "N2", 7, "0");   // the other way round: stored as 1/7
        });
        QTest::newRow("judgment's value changed by a restructure") << Change([](Model &f) {
            Engine::ConvertAddJudgment(f.m, "N1", "N2", "N4", -5, 0);
        });
        QTest::newRow("alternative removed") << Change([](Model &f) {
            for (int k = f.m.mcAltsActive.Count(); k >= 1; --k)
                if (f.m.store().mcAltsActive.Item(k) == QLatin1String("A2")) f.m.store().mcAltsActive.Remove(k);
            f.m.store().mcAltsGlobal.Remove("A2");
        });
        QTest::newRow("node moved") << Change([](Model &f) { f.tn("N8").setParent(f.tn("N3")); });
        QTest::newRow("node's key changed") << Change([](Model &f) {
            NodeInfo r = f.m.mcNodeinfo.Item("N9");
            f.m.store().mcNodeinfo.Remove("N9");
            r.NID = "N950";
            f.m.store().mcNodeinfo.Add(r, "N950");
            f.tn("N9").setKey("N950");
        });
        QTest::newRow("node's record removed") << Change([](Model &f) { f.m.store().mcNodeinfo.Remove("N10"); });
        QTest::newRow("children reordered") << Change([](Model &f) {
            f.tn("N2").setText("Node Z");
            f.tn("N1").SortChildren();
        });
        QTest::newRow("node removed") << Change([](Model &f) { TreeViews::mtv(f.m)->Nodes().Remove("N11"); });
        // Without alternatives the covering objectives are stamped in a pass of their own.
        const auto noAlternatives = [](Model &f) {
            while (f.m.store().mcAltsActive.Count() > 0) f.m.store().mcAltsActive.Remove(1);
        };
        QTest::newRow("every alternative removed") << Change(noAlternatives);
        QTest::newRow("no alternatives, formulas of leaves' own") << Change([noAlternatives](Model &f) {
            noAlternatives(f);
            for (const char *leaf : {"N60", "n61"}) {
                llCritFormula r;
                r.WRT = QString::fromLatin1(leaf);
                r.FType = QStringLiteral("2");
                f.m.store().mcLLcritFormulas.Add(r, r.WRT);
            }
            f.m.store().mcNodeinfo.Item("N60").EigenValue = 3;   // left as it is: not calculated from judgments
        });
    }
    void changeBetweenRecalculationsAsFresh() {
        QFETCH(std::function<void(Model &)>, change);
        auto build = [](Model &f) {
            std::mt19937 gen(9);
            f.node(QString(), "N1", 1);
            f.alts({"A1", "A2", "A3"});
            int next = 2;
            QStringList queue{"N1"};
            for (int c = 0; c < 20; ++c) {
                const QString parent = queue.takeFirst();
                QStringList kids;
                for (int k = 0; k < 3 + c % 4; ++k) {
                    const QString key = QStringLiteral("N%1").arg(next++);
                    f.node(parent, key, 0.1 * (k % 3));
                    kids << key;
                    queue << key;
                }
                for (int i = 0; i < kids.size(); ++i)
                    for (int j = i + 1; j < kids.size(); ++j)
                        Engine::addJudgment(f.m, parent, kids[i], kids[j], std::uniform_int_distribution<int>(1, 9)(gen), "0");
            }
            for (const QString &leaf : queue.mid(0, 6)) f.judge(leaf, {"A1>A2=3", "A2>A3=2", "A1>A3=4"});
        };
        auto recalculate = [](Model &f) {
            const Engine::PlexRun run(f.m, "N1", Engine::ShownComparison());
            QVERIFY(run.size() >= 64);   // large enough to find its records in one pass
            Engine::recalculatePlex(f.m, run);
        };
        Model kept;
        build(kept);
        recalculate(kept);
        change(kept);
        recalculate(kept);   // from what the first run kept, where it still holds
        // The same model made and changed: nothing of the other is kept for it.
        Model fresh;
        build(fresh);
        recalculate(fresh);
        change(fresh);
        {
            Model other;   // a run on another model in between, so fresh's own is gone
            build(other);
            recalculate(other);
        }
        recalculate(fresh);
        kept.sameNodeRecordsAs(fresh, QString());
        kept.samePrioritiesAs(fresh);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(kept.m.mcAltsValues.Count(), fresh.m.mcAltsValues.Count());
        for (const AltValue &v : fresh.m.mcAltsValues) QCOMPARE(kept.m.mcAltsValues.Item(v.AID + v.WRT).Value, v.Value);
        QCOMPARE(engineScratch(kept.m).ClusterNIDs, engineScratch(fresh.m).ClusterNIDs);
        // And what calculating every node by key gives.
        Model byKey;
        build(byKey);
        for (const TreeNode &n : TreeSupport::plexPreOrder(byKey.tn("N1"))) Nodes::CalculateWRT(byKey.m, n);
        change(byKey);
        for (const TreeNode &n : TreeSupport::plexPreOrder(byKey.tn("N1")))
            if (Engine::calculatedFromJudgments(byKey.m, n.Key())) Nodes::CalculateWRT(byKey.m, n);
        kept.sameNodeRecordsAs(byKey, QStringLiteral("by key: "));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(engineScratch(kept.m).ClusterNIDs, engineScratch(byKey.m).ClusterNIDs);
    }
    // The combine command reads every participant's judgments once for all
    // clusters; that must give what reading them cluster by cluster gives.
    void combiningManyClustersMatchesOneByOne() {
        auto build = [](Model &f, const QString &, bool weighted) {
            std::mt19937 gen(5);
            f.openDb();
            f.person(1, "Combined", true);
            engineScratch(f.m).ActivePID = {0};
            engineScratch(f.m).ActivePWeight = {0};
            for (int pid = 2; pid <= 5; ++pid) {
                f.person(pid, QString("P%1").arg(pid), pid != 4);
                if (pid == 4) continue;
                engineScratch(f.m).ActivePID.push_back(pid);
                engineScratch(f.m).ActivePWeight.push_back(0.1f * float(pid));
            }
            f.m.mPeopleActive = "Select * from People  Where Participating <>0 order by PID";
            f.m.mbWeightByPlayer = weighted;
            f.m.mPID = 1;
            f.node(QString(), "N1", 1);
            f.alts({"A1", "A2", "A3"});
            const QList<QStringList> clusters{{"N1", "N2", "N3", "N10"}, {"N2", "N4", "N5", "N6", "N7"}, {"N3", "N8", "N9"}};
            for (const QStringList &c : clusters)
                for (int k = 1; k < c.size(); ++k) f.node(c[0], c[k], 0, c[k] == "N6");
            QList<QStringList> judged = clusters;
            judged << QStringList{"N4", "A1", "A2", "A3"} << QStringList{"N9", "A1", "A2", "A3"};
            for (int pid = 2; pid <= 5; ++pid)
                for (const QStringList &c : judged)
                    for (int a = 1; a < c.size(); ++a)
                        for (int b = a + 1; b < c.size(); ++b) {
                            if (std::bernoulli_distribution(0.2)(gen)) continue;
                            QString n1 = c[a], n2 = c[b];
                            if (QString::compare(n1, n2) > 0) std::swap(n1, n2);
                            f.storedJudgment(pid, c[0], n1, n2, std::uniform_int_distribution<int>(1, 9)(gen));
                        }
            // Rows the lookup never finds, and one spelt in lower case.
            f.storedJudgment(2, "N1", "N3", "N2", 9);
            f.storedJudgment(3, "N2", "N7", "N99", 9);
            f.cn->Execute("DELETE FROM Judgments WHERE PID = 5 AND WRT = 'N3'");
            f.storedJudgment(5, "n3", "n8", "n9", 6);
        };
        for (const bool weighted : {false, true}) {
            Model one, many;
            build(one, "combineone", weighted);
            build(many, "combinemany", weighted);
            const QList<TreeNode> nodes = TreeSupport::plexPreOrder(one.tn("N1"));
            for (const TreeNode &n : nodes) Nodes::CombineIndivJudgments(one.m, n);
            Engine::ParticipantJudgments stored;
            stored.read(*many.cn, "Select PID from People where Participating <>0 and PID <> 1");
            for (const QString &key : many.m.hierarchy().plexKeys("N1")) Engine::combineCluster(many.m, key, &stored);

            QVERIFY(one.m.mcJudgments.Count() > 10);
            QCOMPARE(many.m.mcJudgments.Count(), one.m.mcJudgments.Count());
            for (const Judgment &j : one.m.mcJudgments)
                QCOMPARE(many.m.mcJudgments.Item(j.WRT + j.N1 + j.N2).j, j.j);
            for (const NodeInfo &r : one.m.mcNodeinfo) {
                const NodeInfo &o = many.m.mcNodeinfo.Item(r.NID);
                QVERIFY2(o.Lpriority == r.Lpriority && o.Assessed == r.Assessed && o.EigenValue == r.EigenValue,
                         qPrintable(r.NID));
            }
            for (const AltPrty &a : one.m.mcAltsPrty) QCOMPARE(many.alp(a.AID, a.WRT), a.Lpriority);
        }
    }

};

QV_TEST_MAIN(tst_Priorities)

} // namespace tests_priorities
#include "tst_priorities.moc"
