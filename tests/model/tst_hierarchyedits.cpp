// The hierarchy's edits of the model in memory that do more than set a
// field: the judgments a copied plex takes from its originals, mapped to the
// copy's nodes (a pair whose order flips takes the reciprocal, a pair with a
// node left out of the copy is not copied), and a cluster's local priorities
// made from values (normalised, a zero value dormant, all zero unassessed),
// and a node's assessed and changed marks, each by the rule its name says.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

namespace tests_hierarchyedits {

namespace {

void addJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j) {
    Judgment r;
    r.WRT = wrt;
    r.N1 = n1;
    r.N2 = n2;
    r.j = j;
    m.store().mcJudgments.Add(r, wrt + n1 + n2);
}

} // namespace

class tst_hierarchyedits : public QObject {
    Q_OBJECT

private slots:
    void aCopiedNodeTakesItsOriginalsJudgments_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<double>("j");
        QTest::addColumn<QString>("copyKey");   // empty: nothing copied
        QTest::addColumn<double>("copyJ");
        // The copy: N2 -> N20, N4 -> N40, N5 -> N50, N6 -> N3 (which sorts before N40).
        QTest::newRow("children in order") << "N2" << "N4" << "N5" << 3.0 << "N20N40N50" << 3.0;
        QTest::newRow("order flips") << "N2" << "N4" << "N6" << 4.0 << "N20N3N40" << 0.25;
        QTest::newRow("missing stays missing") << "N2" << "N4" << "N6" << 0.0 << "N20N3N40" << 0.0;
        QTest::newRow("child not in the copy") << "N2" << "N4" << "N7" << 2.0 << "" << 0.0;
        QTest::newRow("alternatives keep their keys") << "N2" << "A1" << "A2" << 5.0 << "N20A1A2" << 5.0;
        QTest::newRow("below a node not copied") << "N8" << "N4" << "N5" << 2.0 << "" << 0.0;
    }
    void aCopiedNodeTakesItsOriginalsJudgments() {
        QFETCH(QString, wrt);
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(double, j);
        QFETCH(QString, copyKey);
        QFETCH(double, copyJ);
        ModelContext m;
        addJudgment(m, wrt, n1, n2, j);
        KeyedCollection<ModelContext::ObjOfElements> map;
        for (const auto &[from, to] : {std::pair{"N2", "N20"}, {"N4", "N40"}, {"N5", "N50"}, {"N6", "N3"}})
            map.Add(ModelContext::ObjOfElements{from, to}, from);

        HierarchyEdits::copyNodesRecords(m, map);

        QCOMPARE(m.mcJudgments.Count(), copyKey.isEmpty() ? 1 : 2);
        QVERIFY(m.mcJudgments.Exists(wrt + n1 + n2));   // the original stays
        if (copyKey.isEmpty()) return;
        const Judgment *c = m.mcJudgments.Find(copyKey);
        QVERIFY(c);
        QCOMPARE(double(c->j), copyJ);
        QVERIFY(c->Changed);
    }

    void aClustersValuesBecomeItsPriorities_data() {
        QTest::addColumn<QList<float>>("values");   // of A1, A2, A3
        QTest::addColumn<QList<double>>("priorities");
        QTest::addColumn<QList<bool>>("dormant");
        QTest::addColumn<bool>("assessed");
        QTest::newRow("normalised, a zero dormant")
            << QList<float>{1, 3, 0} << QList<double>{0.25, 0.75, 0} << QList<bool>{false, false, true} << true;
        QTest::newRow("all zero: unassessed, none dormant")
            << QList<float>{0, 0, 0} << QList<double>{0, 0, 0} << QList<bool>{false, false, false} << false;
    }
    void aClustersValuesBecomeItsPriorities() {
        QFETCH(QList<float>, values);
        QFETCH(QList<double>, priorities);
        QFETCH(QList<bool>, dormant);
        QFETCH(bool, assessed);
        ModelContext m;
        engineScratch(m).ClusterNIDs = {QString(), "A1", "A2", "A3"};
        // A3 has a record before; the others are made.
        AltPrty old;
        old.AID = "A3";
        old.WRT = "N4";
        old.Lpriority = 0.5;
        m.store().mcAltsPrty.Add(old, "A3N4");
        std::vector<float> pty{0};
        pty.insert(pty.end(), values.begin(), values.end());

        HierarchyEdits::setPrioritiesFromValues(m, "N4", 3, pty);

        for (int i = 0; i < 3; ++i) {
            const AltPrty *p = m.mcAltsPrty.Find(engineScratch(m).ClusterNIDs[size_t(i) + 1] + "N4");
            QVERIFY(p);
            QCOMPARE(p->Lpriority, priorities[i]);
            QCOMPARE(p->Dormant, dormant[i]);
            QVERIFY(p->Changed);
        }
        const NodeInfo *info = m.mcNodeinfo.Find("N4");
        QVERIFY(info);
        QCOMPARE(info->Assessed, assessed);
        QVERIFY(info->Changed);
        if (assessed) QCOMPARE(info->EigenValue, 3.0);
    }

    void tooFewValuesAreRefused() {
        ModelContext m;
        engineScratch(m).ClusterNIDs = {QString(), "A1", "A2"};
        QVERIFY_THROWS_EXCEPTION(QvError, HierarchyEdits::setPrioritiesFromValues(m, "N4", 2, {0, 2}));
    }

    // A node's assessed and changed marks: "set" leaves the record unmarked,
    // "mark" marks it changed; "Recorded" edits only a node with its record,
    // the others make one. Rows run each on a node with its record (N2, not
    // assessed, not changed) and on one without (N3).
    void aNodesMarksKeepTheirRules_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("nid");
        QTest::addColumn<bool>("hasRecord");   // after the edit
        QTest::addColumn<bool>("assessed");
        QTest::addColumn<bool>("changed");
        QTest::newRow("set assessed, recorded") << "setClusterAssessed" << "N2" << true << true << false;
        QTest::newRow("set assessed, made") << "setClusterAssessed" << "N3" << true << true << false;
        QTest::newRow("mark recorded assessed") << "markRecordedClusterAssessed" << "N2" << true << true << true;
        QTest::newRow("mark recorded assessed, none") << "markRecordedClusterAssessed" << "N3" << false << false << false;
        QTest::newRow("set recorded unassessed") << "setRecordedClusterUnassessed" << "N2" << true << false << false;
        QTest::newRow("set recorded unassessed, none") << "setRecordedClusterUnassessed" << "N3" << false << false << false;
        QTest::newRow("mark assessed, made") << "markClusterAssessed" << "N3" << true << true << true;
        QTest::newRow("mark assessed in mode, made") << "markClusterAssessedInMode" << "N3" << true << true << true;
        QTest::newRow("mark changed, made") << "markNodeChanged" << "N3" << true << false << true;
        QTest::newRow("mark recorded changed") << "markRecordedNodeChanged" << "N2" << true << false << true;
        QTest::newRow("mark recorded changed, none") << "markRecordedNodeChanged" << "N3" << false << false << false;
    }
    void aNodesMarksKeepTheirRules() {
        QFETCH(QString, edit);
        QFETCH(QString, nid);
        QFETCH(bool, hasRecord);
        QFETCH(bool, assessed);
        QFETCH(bool, changed);
        ModelContext m;
        NodeInfo n;
        n.NID = QStringLiteral("N2");
        n.Assessed = edit == QLatin1String("setRecordedClusterUnassessed");
        m.store().mcNodeinfo.Add(n, n.NID);
        if (edit == QLatin1String("setClusterAssessed")) HierarchyEdits::setClusterAssessed(m, nid, true);
        else if (edit == QLatin1String("markRecordedClusterAssessed"))
            QCOMPARE(HierarchyEdits::markRecordedClusterAssessed(m, nid, true), hasRecord);
        else if (edit == QLatin1String("setRecordedClusterUnassessed")) HierarchyEdits::setRecordedClusterUnassessed(m, nid);
        else if (edit == QLatin1String("markClusterAssessed")) HierarchyEdits::markClusterAssessed(m, nid, true);
        else if (edit == QLatin1String("markClusterAssessedInMode")) HierarchyEdits::markClusterAssessedInMode(m, nid, QStringLiteral("D"));
        else if (edit == QLatin1String("markNodeChanged")) HierarchyEdits::markNodeChanged(m, nid);
        else if (edit == QLatin1String("markRecordedNodeChanged")) HierarchyEdits::markRecordedNodeChanged(m, nid);
        else QFAIL("no such edit");
        const NodeInfo *r = m.mcNodeinfo.Find(nid);
        QCOMPARE(r != nullptr, hasRecord);
        QCOMPARE(m.mcNodeinfo.Count(), nid == QLatin1String("N2") || !hasRecord ? 1 : 2);
        if (!r) return;
        QCOMPARE(r->Assessed, assessed);
        QCOMPARE(r->Changed, changed);
        if (edit == QLatin1String("markClusterAssessedInMode")) QCOMPARE(r->jMode, QStringLiteral("D"));
    }
};

QV_TEST_MAIN(tst_hierarchyedits)

} // namespace tests_hierarchyedits

#include "tst_hierarchyedits.moc"
