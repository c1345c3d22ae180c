// One cluster's calculation with its inputs given gives what the steps taken
// one by one give on every cluster of the sample: the cluster laid out, the
// children's and alternatives' priorities, the node's lambda max and missing
// count; and it leaves the comparison switch the views show as it was.
#include "ModelFixture.h"
#include "QvTest.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentIndex.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace tests_clusterinput {

using QvTest::OpenModel;

// What a cluster's calculation leaves: its layout and the records it writes.
QStringList results(ModelContext &m, const QString &key, bool calculated) {
    QStringList out;
    out << QStringLiteral("calculated %1").arg(calculated);
    const std::vector<QString> &keys = Engine::laidOutKeys(m);
    const std::vector<bool> &dormant = Engine::dormantFlags(m);
    const bool children = !m.hierarchy().childKeys(key).isEmpty();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        QString line = keys[i] + (i < dormant.size() && dormant[i] ? QStringLiteral(" dormant") : QString());
        if (children) {
            if (const NodeInfo *r = m.mcNodeinfo.Find(keys[i])) line += QStringLiteral(" %1").arg(r->Lpriority, 0, 'g', 9);
        } else if (const AltPrty *a = m.mcAltsPrty.Find(keys[i] + key)) {
            line += QStringLiteral(" %1").arg(a->Lpriority, 0, 'g', 9);
        }
        out << line;
    }
    if (const NodeInfo *self = m.mcNodeinfo.Find(key))
        out << QStringLiteral("lambda %1 missing %2 assessed %3")
                   .arg(self->EigenValue, 0, 'g', 9)
                   .arg(self->numMissing)
                   .arg(self->Assessed);
    return out;
}

class tst_clusterinput : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("clusterinput")) + QStringLiteral("/Sample.ahp"));
    }

    void sameAsTheStepsOneByOne_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("switchBefore");   // the views were comparing intensities
        OpenModel o(sample);
        QVERIFY(o.opened);
        const QStringList keys = o.m.hierarchy().keysInPreOrder();
        QVERIFY(keys.size() > 3);
        for (const QString &key : keys)
            for (const bool before : {false, true})
                QTest::addRow("%s%s", qPrintable(key), before ? " while comparing intensities" : "") << key << before;
    }
    void sameAsTheStepsOneByOne() {
        QFETCH(QString, key);
        QFETCH(bool, switchBefore);

        OpenModel stepwise(sample);
        QVERIFY(stepwise.opened);
        ModelContext &a = stepwise.m;
        Engine::setComparingIntensities(a, false);
        const Engine::ClusterKeys cluster = Engine::clusterKeys(a, key);
        const int laidOut = a.setClusterNIDs(cluster);
        const bool calculatedA = a.CalculateForCluster(cluster);
        const QStringList expected = results(a, key, calculatedA);

        OpenModel given(sample);
        QVERIFY(given.opened);
        ModelContext &b = given.m;
        Engine::setComparingIntensities(b, switchBefore);
        const Engine::ClusterInput in = Engine::clusterInput(b, key);
        QVERIFY(!in.comparison.intensities);
        QCOMPARE(Engine::layOutInput(b, in), laidOut);
        QCOMPARE(Engine::comparingIntensities(b), switchBefore);
        const bool calculatedB = Engine::calculateCluster(b, in);
        QCOMPARE(results(b, key, calculatedB), expected);
        QCOMPARE(Engine::comparingIntensities(b), switchBefore);
    }

    // Laying a cluster out into a result gives the keys and dormant flags the
    // steps lay out (ordered by priority too), and leaves the cluster laid
    // out before as it was.
    void laidOutIntoAResult_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("reorder");
        QTest::addColumn<bool>("intensities");
        OpenModel o(sample);
        QVERIFY(o.opened);
        for (const QString &key : o.m.hierarchy().keysInPreOrder())
            for (const bool reorder : {false, true})
                for (const bool intensities : {false, true})
                    QTest::addRow("%s%s%s", qPrintable(key), reorder ? " ordered by priority" : "",
                                  intensities ? " while the views compare intensities" : "")
                        << key << reorder << intensities;
    }
    void laidOutIntoAResult() {
        QFETCH(QString, key);
        QFETCH(bool, reorder);
        QFETCH(bool, intensities);

        OpenModel stepwise(sample);
        QVERIFY(stepwise.opened);
        ModelContext &a = stepwise.m;
        a.mReorderB4Compare = reorder;
        Engine::setComparingIntensities(a, intensities);
        a.setClusterNIDs(Engine::clusterKeys(a, key));
        const std::vector<QString> keys = Engine::laidOutKeys(a);
        const std::vector<bool> dormant = Engine::dormantFlags(a);

        OpenModel given(sample);
        QVERIFY(given.opened);
        ModelContext &b = given.m;
        b.mReorderB4Compare = reorder;
        Engine::setComparingIntensities(b, intensities);
        const QString other = b.hierarchy().keysInPreOrder().constFirst() == key ? b.hierarchy().keysInPreOrder().constLast()
                                                                                : b.hierarchy().keysInPreOrder().constFirst();
        b.setClusterNIDs(Engine::clusterKeys(b, other));
        const std::vector<QString> shownKeys = Engine::laidOutKeys(b);
        const std::vector<bool> shownDormant = Engine::dormantFlags(b);

        const Engine::LaidOutCluster asShown = Engine::laidOutAsShown(b, Engine::clusterKeys(b, key), Engine::shownComparison(b));
        if (intensities && b.mcLLcritIntensities.Count() == 0) {
            QCOMPARE(asShown.size(), 0);
        } else {
            QCOMPARE(asShown.keys, keys);
            QCOMPARE(asShown.dormant, dormant);
            QCOMPARE(asShown.size(), int(keys.size()) - 1);
        }
        if (!intensities) {
            const Engine::LaidOutCluster given = Engine::laidOutCluster(b, Engine::clusterInput(b, key));
            QCOMPARE(given.keys, keys);
            QCOMPARE(given.dormant, dormant);
        }
        QCOMPARE(Engine::laidOutKeys(b), shownKeys);
        QCOMPARE(Engine::dormantFlags(b), shownDormant);
    }

    // The intensities of the objective named, in collection order, each
    // flagged by its record under the node laid out; the flags make room for
    // every intensity record of the model.
    void laidOutIntensities() {
        ModelContext m;
        QvTest::addIntensity(m, "N3", "I1", "High", 0.6);
        QvTest::addIntensity(m, "N4", "I9", "Other", 1.0);
        QvTest::addIntensity(m, "N3", "I2", "Low", 0.4);
        QvTest::addIntensity(m, "N5", "I2", "Low", 0.4);
        m.store().mcLLcritIntensities.Item("N5I2").Dormant = true;
        Engine::ClusterInput in;
        in.cluster.found = true;
        in.cluster.key = "N5";
        in.comparison.intensities = true;
        in.objective = "N3";
        const Engine::LaidOutCluster c = Engine::laidOutCluster(m, in);
        QCOMPARE(c.keys, (std::vector<QString>{QString(), "I1", "I2"}));
        QCOMPARE(c.dormant, (std::vector<bool>{false, false, true, false, false}));
        QCOMPARE(c.size(), 2);
        QVERIFY(c.takesPart(1) && c.isDormant(2) && !c.takesPart(5) && c.key(3).isEmpty());
    }

    // A node that is gone lays out no cluster and calculates nothing.
    void aNodeThatIsGone() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        const Engine::ClusterInput in = Engine::clusterInput(o.m, QStringLiteral("N999999"));
        QVERIFY(!in.cluster.found);
        QCOMPARE(Engine::layOutInput(o.m, in), 0);
        QVERIFY(!Engine::calculateCluster(o.m, in));
        QCOMPARE(int(Engine::laidOutKeys(o.m).size()), 1);
        const Engine::LaidOutCluster none = Engine::laidOutCluster(o.m, in);
        QCOMPARE(none.size(), 0);
        QVERIFY(!none.isDormant(1) && !none.takesPart(1) && none.key(1).isEmpty());
    }

    // A recalculation made with a comparison of its own stamps every node it
    // calculates with that comparison's modes and comes to the priorities a
    // run under the views' comparison comes to; the comparison the views
    // show is left as it was. A cluster combined under its own comparison
    // is stamped alike.
    void aRunReadsTheComparisonItIsGiven() {
        OpenModel views(sample), own(sample);
        QVERIFY(views.opened && own.opened);
        for (ModelContext *m : {&views.m, &own.m}) {
            Engine::setMode(*m, QStringLiteral("V"));
            Engine::setQuestionnaireMode(*m, QStringLiteral("2"));
        }
        Engine::ShownComparison given;
        given.mode = QStringLiteral("G");
        given.questionnaireMode = QStringLiteral("Q");
        {
            const Engine::PlexRun run(views.m, QStringLiteral("N1"), Engine::shownComparison(views.m));
            Engine::recalculatePlex(views.m, run);
        }
        {
            const Engine::PlexRun run(own.m, QStringLiteral("N1"), given);
            QCOMPARE(run.comparison().mode, QStringLiteral("G"));
            Engine::recalculatePlex(own.m, run);
        }
        QCOMPARE(Engine::mode(own.m), QStringLiteral("V"));
        QCOMPARE(Engine::questionnaireMode(own.m), QStringLiteral("2"));
        // The nodes the run stamps (those calculated from judgments) carry
        // the run's modes; the others are left alike in both.
        const QStringList keys = own.m.hierarchy().keysInPreOrder();
        int stamped = 0;
        for (const QString &key : keys) {
            const NodeInfo *a = views.m.mcNodeinfo.Find(key), *b = own.m.mcNodeinfo.Find(key);
            QVERIFY2(a && b, qPrintable(key));
            if (a->jMode == QLatin1String("V") && a->jQMode == QLatin1String("2")) {
                ++stamped;
                QCOMPARE(b->jMode, QStringLiteral("G"));
                QCOMPARE(b->jQMode, QStringLiteral("Q"));
            } else {
                QCOMPARE(b->jMode, a->jMode);
                QCOMPARE(b->jQMode, a->jQMode);
            }
            QCOMPARE(b->Lpriority, a->Lpriority);
            QCOMPARE(b->EigenValue, a->EigenValue);
        }
        QVERIFY(stamped > 3);
        const Engine::ClusterKeys goal = Engine::clusterKeys(own.m, QStringLiteral("N1"));
        given.mode = QStringLiteral("N");
        Engine::combineCluster(own.m, goal, given, nullptr);
        QCOMPARE(own.m.mcNodeinfo.Find(QStringLiteral("N1"))->jMode, QStringLiteral("N"));
        QCOMPARE(Engine::mode(own.m), QStringLiteral("V"));
    }
};

QV_TEST_MAIN(tst_clusterinput)
} // namespace tests_clusterinput
#include "tst_clusterinput.moc"
