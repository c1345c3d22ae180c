// A datum typed for an alternative keeps its text and its value in step: both
// set and marked for the save, the value's record added only for a text, and
// both records gone when the text is emptied.
#include "QvTest.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/GroupEdits.h"

namespace tests_groupedits {

class tst_groupedits : public QObject {
    Q_OBJECT

private slots:
    void enterAlternativeDatum_data() {
        QTest::addColumn<bool>("hadData");
        QTest::addColumn<bool>("hadValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dataAfter");
        QTest::addColumn<bool>("valueAfter");
        QTest::addColumn<double>("value");
        QTest::newRow("new datum") << false << false << "2.5" << true << true << 2.5;
        QTest::newRow("datum changed") << true << true << "7" << true << true << 7.0;
        QTest::newRow("value record made for the text") << true << false << "3" << true << true << 3.0;
        QTest::newRow("emptied") << true << true << "" << false << false << 0.0;
        QTest::newRow("empty into nothing") << false << false << "" << false << false << 0.0;
        QTest::newRow("text that is no number") << false << false << "high" << true << true << 0.0;
        // A mean shown rounded keeps its whole value.
        QTest::newRow("rounded text, whole value") << true << true << ".592" << true << true << 0.59168090430;
    }
    void enterAlternativeDatum() {
        QFETCH(bool, hadData);
        QFETCH(bool, hadValue);
        QFETCH(QString, text);
        QFETCH(bool, dataAfter);
        QFETCH(bool, valueAfter);
        QFETCH(double, value);
        ModelContext m;
        const QString aid = QStringLiteral("A3"), wrt = QStringLiteral("N7"), key = aid + wrt;
        // A neighbour's records are left as they are.
        AltData other;
        other.AID = QStringLiteral("A4");
        other.WRT = wrt;
        other.Data = QStringLiteral("1");
        m.store().mcAltsData.Add(other, other.AID + wrt);
        if (hadData) {
            AltData d;
            d.AID = aid;
            d.WRT = wrt;
            d.Data = QStringLiteral("9");
            d.Note = QStringLiteral("kept");
            m.store().mcAltsData.Add(d, key);
        }
        if (hadValue) {
            AltValue v;
            v.AID = aid;
            v.WRT = wrt;
            v.Value = 9;
            m.store().mcAltsValues.Add(v, key);
        }

        GroupEdits::enterAlternativeDatum(m, aid, wrt, text, value);

        const AltData *d = m.mcAltsData.Find(key);
        const AltValue *v = m.mcAltsValues.Find(key);
        QCOMPARE(d != nullptr, dataAfter);
        QCOMPARE(v != nullptr, valueAfter);
        if (d) {
            QCOMPARE(d->Data, text);
            QCOMPARE(d->AID, aid);
            QCOMPARE(d->WRT, wrt);
            QVERIFY(d->Changed);
            if (hadData) QCOMPARE(d->Note, QStringLiteral("kept"));
        }
        if (v) {
            QCOMPARE(v->Value, value);
            QVERIFY(v->Changed);
        }
        QCOMPARE(m.mcAltsData.Count(), dataAfter ? 2 : 1);
        QCOMPARE(m.mcAltsData.Find(other.AID + wrt)->Data, QStringLiteral("1"));
        QVERIFY(!m.mcAltsData.Find(other.AID + wrt)->Changed);
        // Records in memory only: nothing is noted as a change of the model.
        QVERIFY(!m.changes().unsaved());
    }
};

QV_TEST_MAIN(tst_groupedits)

} // namespace tests_groupedits
#include "tst_groupedits.moc"
