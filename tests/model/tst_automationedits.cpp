// The edits of the model in memory that keep records in step: a pair's datum
// goes with its value (a pair without records gets both, and only a written
// pair is a change), posted values are one change, and a mapped datum is
// trimmed only where the pair had no record.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/AutomationEdits.h"
#include "model/ops/ExternalEdits.h"

namespace tests_automationedits {

namespace {

using QvTest::OpenModel;

struct Heard {
    QList<ModelChange> changes;
    explicit Heard(ModelContext &m) {
        QObject::connect(&m.changes(), &ModelChanges::changed, [this](const ModelChange &c) { changes << c; });
    }
};

// A pair of the sample's data grid, with its records taken away when asked.
void preparePair(ModelContext &m, const QString &aid, const QString &wrt, bool withRecords) {
    ModelCollections &s = m.store();
    const QString key = aid + wrt;
    if (!withRecords) {
        if (s.mcAltsData.Exists(key)) s.mcAltsData.Remove(key);
        if (s.mcAltsValues.Exists(key)) s.mcAltsValues.Remove(key);
    } else {
        recordFor(s.mcAltsData, aid, wrt);
        recordFor(s.mcAltsValues, aid, wrt);
    }
}

} // namespace

class tst_automationedits : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("automationedits")) + QStringLiteral("/Sample.ahp"));
    }

    void aPairsDatumGoesWithItsValue_data() {
        QTest::addColumn<bool>("withRecords");
        QTest::newRow("a pair with records") << true;
        QTest::newRow("a pair without records") << false;
    }
    void aPairsDatumGoesWithItsValue() {
        QFETCH(bool, withRecords);
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        preparePair(m, "A2", "N7", withRecords);
        const int data = m.mcAltsData.Count(), values = m.mcAltsValues.Count();
        const int added = withRecords ? 0 : 1;
        Heard heard(m);

        // Looking the pair up adds what it lacks, unmarked and unnoted.
        const AltData &d = AutomationEdits::ensureDataRecords(m, "A2", "N7");
        QCOMPARE(&d, m.mcAltsData.Find(QString("A2N7")));
        QCOMPARE(m.mcAltsData.Count(), data + added);
        QCOMPARE(m.mcAltsValues.Count(), values + added);
        if (!withRecords) QVERIFY(!d.Changed && !m.mcAltsValues.Item(QString("A2N7")).Changed);
        QVERIFY(heard.changes.isEmpty());
        QVERIFY(!m.mNotSaved);

        m.mAltDataChanged = m.mAltValuesChanged = false;
        m.mFlxDataUpToDate = true;
        AutomationEdits::setDatumAndValue(m, "A2", "N7", "1500", 0.75);
        const AltData &datum = m.mcAltsData.Item(QString("A2N7"));
        const AltValue &value = m.mcAltsValues.Item(QString("A2N7"));
        QCOMPARE(datum.Data, QString("1500"));
        QCOMPARE(value.Value, 0.75);
        QVERIFY(datum.Changed && value.Changed);
        QVERIFY(m.mAltDataChanged && m.mAltValuesChanged && !m.mFlxDataUpToDate);
        QCOMPARE(m.mcAltsData.Count(), data + added);
        QCOMPARE(heard.changes, (QList<ModelChange>{{ModelChange::Data, QString("N7"), m.mPID}}));
        QVERIFY(m.mNotSaved);
    }

    void postedValuesAreOneChange() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        preparePair(m, "A1", "N7", true);
        preparePair(m, "A2", "N7", true);
        Heard heard(m);
        AutomationEdits::setValues(m, {{"A1N7", 0.25}, {"A2N7", 0.5}});
        QCOMPARE(m.mcAltsValues.Item(QString("A1N7")).Value, 0.25);
        QCOMPARE(m.mcAltsValues.Item(QString("A2N7")).Value, 0.5);
        QVERIFY(m.mcAltsValues.Item(QString("A1N7")).Changed && m.mcAltsValues.Item(QString("A2N7")).Changed);
        QVERIFY(m.mAltValuesChanged);
        QCOMPARE(heard.changes, (QList<ModelChange>{{ModelChange::Data, QString(), m.mPID}}));
    }

    void aMappedDatumIsTrimmedOnlyForANewRecord_data() {
        QTest::addColumn<bool>("withRecords");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a pair with a record keeps the text") << true << QString(" 12 ");
        QTest::newRow("a new record is trimmed") << false << QString("12");
    }
    void aMappedDatumIsTrimmedOnlyForANewRecord() {
        QFETCH(bool, withRecords);
        QFETCH(QString, stored);
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        preparePair(m, "A3", "N7", withRecords);
        Heard heard(m);
        ExternalEdits::setMappedDatum(m, "A3", "N7", " 12 ");
        const AltData &d = m.mcAltsData.Item(QString("A3N7"));
        QCOMPARE(d.Data, stored);
        QVERIFY(d.Changed);
        QVERIFY(heard.changes.isEmpty());   // the mapping's command notes its own
    }
};

QV_TEST_MAIN(tst_automationedits)

} // namespace tests_automationedits
#include "tst_automationedits.moc"
