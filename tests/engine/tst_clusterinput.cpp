// One cluster's calculation with its inputs given gives what the steps taken
// one by one give on every cluster of the sample: the cluster laid out, the
// children's and alternatives' priorities, the node's lambda max and missing
// count; and it leaves the comparison switch the views show as it was.
#include "ModelFixture.h"
#include "QvTest.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace tests_clusterinput {

using QvTest::OpenModel;

// What a cluster's calculation leaves: its layout and the records it writes.
QStringList results(ModelContext &m, const QString &key, bool calculated) {
    QStringList out;
    out << QStringLiteral("calculated %1").arg(calculated);
    const std::vector<QString> &keys = Engine::clusterKeys(m);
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
        QVERIFY(!in.comparingIntensities);
        QCOMPARE(Engine::layOutCluster(b, in), laidOut);
        QCOMPARE(Engine::comparingIntensities(b), switchBefore);
        const bool calculatedB = Engine::calculateCluster(b, in);
        QCOMPARE(results(b, key, calculatedB), expected);
        QCOMPARE(Engine::comparingIntensities(b), switchBefore);
    }

    // A node that is gone lays out no cluster and calculates nothing.
    void aNodeThatIsGone() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        const Engine::ClusterInput in = Engine::clusterInput(o.m, QStringLiteral("N999999"));
        QVERIFY(!in.cluster.found);
        QCOMPARE(Engine::layOutCluster(o.m, in), 0);
        QVERIFY(!Engine::calculateCluster(o.m, in));
        QCOMPARE(int(Engine::clusterKeys(o.m).size()), 1);
    }
};

QV_TEST_MAIN(tst_clusterinput)
} // namespace tests_clusterinput
#include "tst_clusterinput.moc"
