// A participant's data and values read from a file that does not keep to the
// format (an older or damaged one): a field that does not read stays empty, a
// row without a key is passed over, the first of two rows of one key is
// kept, and nothing of another participant's rows is taken.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

namespace tests_participantrows {

class tst_participantrows : public QObject {
    Q_OBJECT
private slots:
    void looseRowsReadAsFarAsTheyCan() {
        QvTest::ModelFile f(QvTest::tempPath(QStringLiteral("loose rows.ahp")));
        // The tables without their rules, and AltsData without its Note column.
        f.exec(QStringLiteral("DROP TABLE AltsData"));
        f.exec(QStringLiteral("CREATE TABLE AltsData (PID, aid, WRT, Data)"));
        f.exec(QStringLiteral("DROP TABLE AltsValues"));
        f.exec(QStringLiteral("CREATE TABLE AltsValues (PID, AID, WRT, AltValue)"));
        f.execRows(QStringLiteral("INSERT INTO AltsData (PID, aid, WRT, Data) VALUES (?, ?, ?, ?)"),
                   {{0, QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("12")},
                    {0, QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("second of the key")},
                    {0, QVariant(), QStringLiteral("N3"), QStringLiteral("no alternative")},
                    {0, QVariant(), QVariant(), QStringLiteral("no key")},
                    {0, 7, QStringLiteral("N2"), QVariant()},
                    {0, QStringLiteral("A2"), QStringLiteral("N2"), 3.5},
                    {2, QStringLiteral("A9"), QStringLiteral("N2"), QStringLiteral("another participant's")}});
        f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                   {{0, QStringLiteral("A1"), QStringLiteral("N2"), 0.25},
                    {0, QStringLiteral("A1"), QStringLiteral("N2"), 0.5},
                    {0, QStringLiteral("A2"), QStringLiteral("N2"), QStringLiteral("not a number")},
                    {0, QStringLiteral("A3"), QStringLiteral("N2"), QVariant()},
                    {0, QStringLiteral("A4"), QStringLiteral("N2"), QStringLiteral("0.125")},
                    {0, QStringLiteral("A5"), QVariant(), 2},
                    {2, QStringLiteral("A9"), QStringLiteral("N2"), 1.0}});
        f.close();

        QvTest::OpenModel o(f.path(), 0);
        QVERIFY(o.opened);
        QStringList data;
        for (const AltData &a : o.m.mcAltsData)
            data << QStringLiteral("%1|%2|%3|%4|%5").arg(a.AID, a.WRT, a.Data, a.Data.isNull() ? QStringLiteral("null") : QStringLiteral("set"), a.Note);
        QCOMPARE(data, QStringList({"A1|N2|12|set|", "|N3|no alternative|set|", "7|N2||null|", "A2|N2|3.5|set|"}));
        QCOMPARE(o.m.mcAltsData.KeyAt(2), QStringLiteral("N3"));
        QStringList values;
        for (const AltValue &v : o.m.mcAltsValues) values << QStringLiteral("%1|%2|%3").arg(v.AID, v.WRT).arg(v.Value);
        QCOMPARE(values, QStringList({"A1|N2|0.25", "A2|N2|0", "A3|N2|0", "A4|N2|0.125", "A5||2"}));
        for (const AltValue &v : o.m.mcAltsValues) QVERIFY(!v.Changed);
    }
};

QV_TEST_MAIN(tst_participantrows)

} // namespace tests_participantrows
#include "tst_participantrows.moc"
