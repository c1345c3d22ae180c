// The roll-up of a plex on a model with its tree: the single-precision
// matrix product, the composite priorities under the roll-up nodes for the
// participant shown and for every other participant from the stored rows,
// and the judgment-adding routine. The command itself, run in a window on
// the sample model, is tst_rollupwindow.
#include "ModelTree.h"

#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "hierarchy/restructure/Restructure.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"

#include <cmath>

namespace tests_rollup {

namespace {

using Restructure::Matrix;

// Goal N1 with A (N2: A1 N4, and A2 N5 with its child A2a N6) and B (N3, a
// covering objective): the covering objectives lie at different depths.
// Alternatives X, Y and Z; Z has a priority only under N3, and it is 0.
void plex(ModelTree &f, bool costUnderB) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "A", 0.6, true);
    f.node("N1", "N3", "B (L: 0.400)", 0.4, true)->jType = costUnderB ? "C" : "P";
    f.node("N2", "N4", "A1", 0.5, true);
    f.node("N2", "N5", "A2", 0.5, true);
    f.node("N5", "N6", "A2a", 1, true);
    f.alt("A1", "X");
    f.alt("A2", "Y");
    f.alt("A3", "Z");
    f.priorities(R"(
             A1    A2    A3
        N4   0.8   0.2   -
        N6   0.3   0.7   -
        N3   0.25  0.75  0)");
}

// "0.55 0.45 0 | 0.75 0.25 0": the figures of every roll-up node, rounded.
QString figures(const KeyedCollection<KeyedCollection<float>> &byNode) {
    QStringList nodes;
    for (const KeyedCollection<float> &f : byNode) {
        QStringList v;
        for (float x : f) v << QString::number(std::round(double(x) * 10000) / 10000);
        nodes << v.join(' ');
    }
    return nodes.join(" | ");
}

} // namespace

class tst_Rollup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matrixProduct() {
        ModelTree f;
        // 2 x 3 times 3 x 2, row and column 0 unused.
        const Matrix a{{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 4, 5, 6}};
        const Matrix b{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 2, 3}};
        Matrix r;
        Restructure::matrixMult(f.model, a, b, r);
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(r[1], (std::vector<float>{0, 7, 11}));
        QCOMPARE(r[2], (std::vector<float>{0, 16, 23}));
        // The product is formed apart, so the result may be the second factor.
        Matrix sq{{0, 0, 0}, {0, 1, 2}, {0, 3, 4}};
        Restructure::matrixMult(f.model, sq, sq, sq);
        QCOMPARE(sq[1], (std::vector<float>{0, 7, 10}));
        QCOMPARE(sq[2], (std::vector<float>{0, 15, 22}));
        // Bounds that do not match: the message, and the result unchanged.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "matrices incompatible for multiplication");
        Matrix kept = r;
        Restructure::matrixMult(f.model, a, a, kept);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(kept, r);
    }

    void currentParticipantsFigures_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("cost");
        QTest::addColumn<QString>("rolledUp");
        QTest::addColumn<QString>("expected");
        // Under A the paths reach X by .5 x .8 and .5 x 1 x .3.
        QTest::newRow("node alone, objectives at different depths") << "N2" << 1 << false << "N2" << "0.55 0.45 0";
        QTest::newRow("peers under the goal") << "N2" << 2 << false << "N2 N3" << "0.55 0.45 0 | 0.25 0.75 0";
        QTest::newRow("peers, one a cost objective") << "N3" << 2 << true << "N2 N3" << "0.55 0.45 0 | 0.75 0.25 0";
        QTest::newRow("a covering objective alone") << "N3" << 1 << false << "N3" << "0.25 0.75 0";
        // The zero stays 0; the others share 1 in inverse proportion.
        QTest::newRow("a cost covering objective with a zero figure") << "N3" << 1 << true << "N3" << "0.75 0.25 0";
        QTest::newRow("any other kind rolls up the node alone") << "N2" << 0 << false << "N2" << "0.55 0.45 0";
    }
    void currentParticipantsFigures() {
        QFETCH(QString, node);
        QFETCH(int, kind);
        QFETCH(bool, cost);
        QFETCH(QString, rolledUp);
        QFETCH(QString, expected);
        ModelTree f;
        plex(f, cost);
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> results;
        Restructure::getRollUpInfo(f.model, f.tn(node), kind, nodes, alts, results, Engine::shownComparison(f.model));
        QCOMPARE(f.keys(nodes).join(' '), rolledUp);
        QCOMPARE(alts.Count(), 3);
        QCOMPARE(alts.Item(2).AID, QString("A2"));
        QCOMPARE(results.KeyAt(1), QString("1"));
        QCOMPARE(figures(results), expected);
    }

    void withoutActiveAlternativesOnlyTheNodes() {
        ModelTree f;
        plex(f, false);
        f.model.store().mcAltsActive.Clear();
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> results;
        Restructure::getRollUpInfo(f.model, f.tn("N2"), 2, nodes, alts, results, Engine::shownComparison(f.model));
        QCOMPARE(f.keys(nodes), (QStringList{"N2", "N3"}));
        QCOMPARE(alts.Count(), 0);
        QCOMPARE(results.Count(), 0);
    }

    void participantsFiguresFromTheStoredRows() {
        QvTest::ModelFile file;
        ModelTree f;
        plex(f, true);
        f.model.mAdoCn = file.connection();
        file.execRows("INSERT INTO People (PID, PersonName) VALUES (?, ?)", {{3, "Sam"}, {1, "Combined"}, {2, "Dana"}});
        // Dana's priorities are the facilitator's; Sam has none under A2a; the combined participant has none at all.
        for (int pid : {2, 3})
            file.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)",
                          {{pid, "N2", 0.6}, {pid, "N3", 0.4}, {pid, "N4", 0.5}, {pid, "N5", 0.5}, {pid, "N6", 1.0}});
        file.execRows("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (?, ?, ?, ?)",
                      {{2, "A1", "N4", 0.8}, {2, "A2", "N4", 0.2}, {2, "A1", "N6", 0.3}, {2, "A2", "N6", 0.7},
                       {2, "A1", "N3", 0.25}, {2, "A2", "N3", 0.75}, {2, "A3", "N3", 0.0},
                       {3, "A1", "N4", 0.8}, {3, "A2", "N4", 0.2}, {3, "A2", "N3", 0.5}});
        KeyedCollection<TreeNode> nodes;
        KeyedCollection<AltGlobal> alts;
        KeyedCollection<KeyedCollection<float>> mine;
        Restructure::getRollUpInfo(f.model, f.tn("N2"), 2, nodes, alts, mine, Engine::shownComparison(f.model));
        KeyedCollection<KeyedCollection<KeyedCollection<float>>> theirs;
        Restructure::getRollUpParticipantInfo(f.model, f.tn("N2"), 2, nodes, theirs);
        QCOMPARE(theirs.Count(), 3);
        QCOMPARE(figures(theirs.Item("2")), QString("0.55 0.45 0 | 0.75 0.25 0"));
        // Missing figures are 0 and nothing is rescaled.
        QCOMPARE(figures(theirs.Item("3")), QString("0.4 0.1 0 | 0 1 0"));
        QCOMPARE(figures(theirs.Item("1")), QString("0 0 0 | 0 0 0"));

        // Without active alternatives every participant's entry is there and empty.
        f.model.store().mcAltsActive.Clear();
        KeyedCollection<KeyedCollection<KeyedCollection<float>>> none;
        Restructure::getRollUpParticipantInfo(f.model, f.tn("N2"), 2, nodes, none);
        QCOMPARE(none.Count(), 3);
        for (const auto &p : none) QCOMPARE(p.Count(), 0);
        f.model.mAdoCn.reset();
    }

    void addedJudgmentsKeepTheStoredOrder_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("judgment");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("stored");
        QTest::newRow("in order") << "N4" << "A1" << "A2" << 2.0 << "N4A1A2" << 2.0;
        QTest::newRow("swapped and inverted") << "N4" << "A2" << "A1" << 2.0 << "N4A1A2" << 0.5;
        QTest::newRow("character order: A12 before A3") << "N4" << "A3" << "A12" << 4.0 << "N4A12A3" << 0.25;
        QTest::newRow("a negative judgment is its inverse") << "N4" << "A1" << "A2" << -4.0 << "N4A1A2" << 0.25;
        QTest::newRow("the goal's old key") << "N0" << "A1" << "A2" << 3.0 << "N1A1A2" << 3.0;
    }
    void addedJudgmentsKeepTheStoredOrder() {
        QFETCH(QString, wrt);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, judgment);
        QFETCH(QString, key);
        QFETCH(double, stored);
        ModelTree f;
        Engine::ConvertAddJudgment(f.model, wrt, first, second, judgment, 0);
        QCOMPARE(f.model.mcJudgments.Count(), 1);
        const Judgment &j = f.model.mcJudgments.Item(key);
        QCOMPARE(j.WRT + j.N1 + j.N2, key);
        QCOMPARE(j.j, stored);
        QCOMPARE(j.PID, QString("0"));
        QVERIFY(j.Changed);
        // A second one for the pair replaces the first; a judgment of 0 adds nothing.
        Engine::ConvertAddJudgment(f.model, wrt, first, second, 0, 0);
        Engine::ConvertAddJudgment(f.model, wrt, second, first, judgment, 0);
        QCOMPARE(f.model.mcJudgments.Count(), 1);
        QCOMPARE(f.model.mcJudgments.Item(key).j, 1.0 / stored);
    }
};

QV_TEST_MAIN(tst_Rollup)
} // namespace tests_rollup
#include "tst_rollup.moc"
