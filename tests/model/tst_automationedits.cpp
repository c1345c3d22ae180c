// The edits of the model in memory that keep records in step: a pair a
// host's cell is bound to gets both its data and its value record, unmarked
// and no change, and a mapped datum is trimmed only where the pair had no
// record.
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

// A pair of the sample's data grid, with or without its data and value records.
void preparePair(ModelContext &m, const QString &aid, const QString &wrt, bool withData, bool withValue) {
    ModelCollections &s = m.store();
    const QString key = aid + wrt;
    if (withData) recordFor(s.mcAltsData, aid, wrt);
    else if (s.mcAltsData.Exists(key)) s.mcAltsData.Remove(key);
    if (withValue) recordFor(s.mcAltsValues, aid, wrt);
    else if (s.mcAltsValues.Exists(key)) s.mcAltsValues.Remove(key);
}

} // namespace

class tst_automationedits : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("automationedits")) + QStringLiteral("/Sample.ahp"));
    }

    void aBoundPairHasBothRecords_data() {
        QTest::addColumn<bool>("withData");
        QTest::addColumn<bool>("withValue");
        QTest::addColumn<int>("addedData");
        QTest::addColumn<int>("addedValues");
        QTest::newRow("a pair with both records") << true << true << 0 << 0;
        QTest::newRow("a pair without records gets both") << false << false << 1 << 1;
        // Only a pair without a datum is new: its value waits for the first write.
        QTest::newRow("a datum without a value") << true << false << 0 << 0;
    }
    void aBoundPairHasBothRecords() {
        QFETCH(bool, withData);
        QFETCH(bool, withValue);
        QFETCH(int, addedData);
        QFETCH(int, addedValues);
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        preparePair(m, "A2", "N7", withData, withValue);
        const int data = m.mcAltsData.Count(), values = m.mcAltsValues.Count();
        Heard heard(m);

        const AltData &d = AutomationEdits::ensureDataRecords(m, "A2", "N7");
        QCOMPARE(&d, m.mcAltsData.Find(QString("A2N7")));
        QCOMPARE(m.mcAltsData.Count(), data + addedData);
        QCOMPARE(m.mcAltsValues.Count(), values + addedValues);
        if (addedData) QVERIFY(!d.Changed && !m.mcAltsValues.Item(QString("A2N7")).Changed);
        QVERIFY(heard.changes.isEmpty());
        QVERIFY(!m.mEditsNotInWorkingCopy);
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
        preparePair(m, "A3", "N7", withRecords, withRecords);
        Heard heard(m);
        ExternalEdits::setMappedDatum(m, "A3", "N7", " 12 ");
        const AltData &d = m.mcAltsData.Item(QString("A3N7"));
        QCOMPARE(d.Data, stored);
        QVERIFY(d.Changed);
        // The edit notes its own change, once.
        QCOMPARE(heard.changes.size(), 1);
        QCOMPARE(heard.changes[0].kind, ModelChange::Data);
        QCOMPARE(heard.changes[0].id, QStringLiteral("N7"));
    }
};

QV_TEST_MAIN(tst_automationedits)

} // namespace tests_automationedits
#include "tst_automationedits.moc"
