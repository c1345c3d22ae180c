// The assessment's edits of the model in memory that do more than set a
// field: what is taken away under a covering objective, and the dormant
// marks with the records they create or leave alone.
#include "QvTest.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/AssessmentEdits.h"

namespace tests_assessmentedits {

namespace {

// Records of every kind under N5, under the same objective spelt n5, and
// under N6. The collections' keys ignore case: the intensities under n5 are
// two others (I3, I4), where the data of either spelling name I1 and I2.
void fill(ModelContext &m) {
    ModelCollections &s = m.store();
    const QStringList wrts{QStringLiteral("N5"), QStringLiteral("n5"), QStringLiteral("N6")};
    for (int k = 0; k < wrts.size(); ++k) {
        const QString wrt = wrts[k];
        const QString aid = QStringLiteral("A%1").arg(k + 1);
        AltValue v;
        v.AID = aid;
        v.WRT = wrt;
        s.mcAltsValues.Add(v, aid + wrt);
        for (const QString &iid : {QStringLiteral("I1"), QStringLiteral("I2")}) {
            AltData d;
            d.AID = aid + iid;
            d.WRT = wrt;
            d.Data = iid;
            s.mcAltsData.Add(d, d.AID + wrt);
            llCritIntensity r;
            r.WRT = wrt;
            r.IID = k == 1 ? QStringLiteral("I%1").arg(iid.mid(1).toInt() + 2) : iid;
            s.mcLLcritIntensities.Add(r, wrt + r.IID);
        }
        Judgment j;
        j.WRT = wrt;
        j.N1 = QStringLiteral("A1");
        j.N2 = aid;
        s.mcJudgments.Add(j, wrt + QStringLiteral("A1") + aid);
    }
}

template <typename Records>
QStringList keysOf(const Records &records) {
    QStringList keys;
    for (int i = 1; i <= records.Count(); ++i) keys << records.KeyAt(i);
    return keys;
}

} // namespace

class tst_assessmentedits : public QObject {
    Q_OBJECT
private slots:
    // Each removal takes its records under the objective in any spelling,
    // and nothing of another objective or another kind.
    void removalsUnderAnObjective_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QStringList>("judgments");
        QTest::addColumn<QStringList>("intensities");
        const QStringList allValues{"A1N5", "A2n5", "A3N6"};
        const QStringList allData{"A1I1N5", "A1I2N5", "A2I1n5", "A2I2n5", "A3I1N6", "A3I2N6"};
        const QStringList allJudgments{"N5A1A1", "n5A1A2", "N6A1A3"};
        const QStringList allIntensities{"N5I1", "N5I2", "n5I3", "n5I4", "N6I1", "N6I2"};
        QTest::newRow("values") << "values" << QStringList{"A3N6"} << allData << allJudgments << allIntensities;
        QTest::newRow("data") << "data" << allValues << QStringList{"A3I1N6", "A3I2N6"} << allJudgments << allIntensities;
        QTest::newRow("judgments") << "judgments" << allValues << allData << QStringList{"N6A1A3"} << allIntensities;
        QTest::newRow("intensities") << "intensities" << allValues << allData << allJudgments << QStringList{"N6I1", "N6I2"};
        QTest::newRow("data naming I2")
            << "naming" << allValues << QStringList{"A1I1N5", "A2I1n5", "A3I1N6", "A3I2N6"} << allJudgments << allIntensities;
        QTest::newRow("one intensity of the objective")
            << "one" << allValues << allData << allJudgments << QStringList{"N5I1", "n5I3", "n5I4", "N6I1", "N6I2"};
    }
    void removalsUnderAnObjective() {
        QFETCH(QString, what);
        ModelContext m;
        fill(m);
        const QString wrt = QStringLiteral("N5");
        if (what == QLatin1String("values")) AssessmentEdits::removeAlternativeValuesUnder(m, wrt);
        else if (what == QLatin1String("data")) AssessmentEdits::removeAlternativeDataUnder(m, wrt);
        else if (what == QLatin1String("judgments")) AssessmentEdits::removeJudgmentsUnder(m, wrt);
        else if (what == QLatin1String("intensities")) AssessmentEdits::removeIntensitiesOf(m, wrt);
        else if (what == QLatin1String("naming")) AssessmentEdits::removeDataNamingIntensity(m, wrt, QStringLiteral("I2"));
        else AssessmentEdits::removeObjectiveIntensity(m, wrt, QStringLiteral("I2"));
        QTEST(keysOf(m.mcAltsValues), "values");
        QTEST(keysOf(m.mcAltsData), "data");
        QTEST(keysOf(m.mcJudgments), "judgments");
        QTEST(keysOf(m.mcLLcritIntensities), "intensities");
    }

    // Which record takes a dormant mark, and whether it is marked changed:
    // a record made for the mark always is, an existing one only where the
    // mark is the user's.
    void dormantMarks_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("changed");
        QTest::newRow("calculation, existing alternative") << "calc" << "A1" << true << true << false;
        QTest::newRow("calculation, new alternative") << "calc" << "A1" << false << true << true;
        QTest::newRow("user, existing alternative") << "user" << "A1" << true << true << true;
        QTest::newRow("user, no alternative record") << "user" << "A1" << false << false << false;
        QTest::newRow("user, existing objective") << "user" << "N7" << true << true << true;
        QTest::newRow("user, no objective record") << "user" << "N7" << false << false << false;
    }
    void dormantMarks() {
        QFETCH(QString, op);
        QFETCH(QString, id);
        QFETCH(bool, existing);
        ModelContext m;
        const QString wrt = QStringLiteral("N5");
        const bool objective = id.startsWith(QLatin1Char('N'));
        if (existing && objective) {
            NodeInfo r;
            r.NID = id;
            m.store().mcNodeinfo.Add(r, id);
        } else if (existing) {
            AltPrty r;
            r.AID = id;
            r.WRT = wrt;
            r.Lpriority = 0.25;
            m.store().mcAltsPrty.Add(r, id + wrt);
        }
        if (op == QLatin1String("calc")) AssessmentEdits::setAlternativeDormant(m, id, wrt, true);
        else AssessmentEdits::markElementDormant(m, id, wrt, true);

        QCOMPARE(m.mcNodeinfo.Count() + m.mcAltsPrty.Count(), existing || op == QLatin1String("calc") ? 1 : 0);
        if (objective) {
            const NodeInfo *r = m.mcNodeinfo.Find(id);
            QTEST(r != nullptr, "record");
            if (r) {
                QVERIFY(r->Dormant);
                QTEST(r->Changed, "changed");
            }
        } else {
            const AltPrty *a = m.mcAltsPrty.Find(id + wrt);
            QTEST(a != nullptr, "record");
            if (a) {
                QVERIFY(a->Dormant);
                QTEST(a->Changed, "changed");
                QCOMPARE(a->Lpriority, existing ? 0.25 : 0.0);
            }
        }
    }
};

QV_TEST_MAIN(tst_assessmentedits)

} // namespace tests_assessmentedits
#include "tst_assessmentedits.moc"
