// The records and collections a host receives, with no model: an item by
// position or key, additions, removals and conversions, and the stamps of
// the documents decoded.
#include "ModelFixture.h"
#include "QvTest.h"

#include "automation/ObjectModel.h"
#include "documents/DocumentKeys.h"

#include <QDateTime>

namespace tests_objectmodel {

using QvTest::errorOf;

// Every slot fills its own collections, so no row depends on another. An error is caught and
// reduced to its number, with 0 for none, which lets one table hold both the lookups that succeed
// and the ones that raise.
class tst_ObjectModel : public QObject {
    Q_OBJECT
private slots:
    // ---- collections --------------------------------------------------------------
    void itemByPositionOrKey_data() {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QString>("found");   // the NID/AID found, "" for none
        QTest::addColumn<int>("error");
        // Three records keyed "a1", "12", "b"; "12" is the key of the second record.
        QTest::newRow("nodes key other case") << "nodes" << QVariant("A1") << "a1" << 0;
        // A text index is always tried as a key here. Read as a position, 12 would lie past the
        // three records and find nothing; as a key it finds the second record, whose NID is
        // "twelve".
        QTest::newRow("nodes text 12 is a key") << "nodes" << QVariant("12") << "twelve" << 0;
        QTest::newRow("nodes position 3") << "nodes" << QVariant(3) << "b" << 0;
        // Halves go to the even neighbour: 2.5 becomes 2 and finds "twelve", where rounding up
        // would give 3 and find "b".
        QTest::newRow("nodes position 2.5 rounds to even") << "nodes" << QVariant(2.5) << "twelve" << 0;
        QTest::newRow("nodes position 0") << "nodes" << QVariant(0) << "" << 0;
        QTest::newRow("nodes position count+1") << "nodes" << QVariant(4) << "" << 0;
        QTest::newRow("nodes absent key") << "nodes" << QVariant("zz") << "" << 0;
        // The same misses that give no record and no error in nodes raise here: 9 for a position
        // outside 1 to 3, and 5 for an absent key in altdata.
        QTest::newRow("judgments position 0") << "judgments" << QVariant(0) << "" << 9;
        QTest::newRow("judgments position count+1") << "judgments" << QVariant(4) << "" << 9;
        QTest::newRow("judgments key") << "judgments" << QVariant("B") << "b" << 0;
        QTest::newRow("altdata absent key") << "altdata" << QVariant("zz") << "" << 5;
        QTest::newRow("altdata text 12") << "altdata" << QVariant("12") << "twelve" << 0;
    }
    void itemByPositionOrKey() {
        QFETCH(QString, collection);
        QFETCH(QVariant, index);
        QFETCH(QString, found);
        QFETCH(int, error);
        // Identifier and key differ only in the second record, so finding "twelve" shows that the
        // match was made on the key and not on the identifier.
        const QStringList ids{"a1", "twelve", "b"}, keys{"a1", "12", "b"};
        cNodes nodes;
        Automation::cJudgments judgments;
        Automation::cAltData data;
        for (int i = 0; i < 3; ++i) {
            QVnode r;
            r.NID = ids[i];
            nodes.Add(r, keys[i]);
            judgments.Add("N1", ids[i], "x", 1.0f, "0", "", false, keys[i]);
            data.Add(ids[i], "", "N2", "", "", false, keys[i]);
        }
        // Stays empty both when nodes gives a null pointer and when a lookup raises before the
        // assignment, so "" in the table covers both.
        QString got;
        const int e = errorOf([&] {
            if (collection == "nodes") {
                if (QVnode *r = nodes.Item(index)) got = r->NID;
            } else if (collection == "judgments") {
                got = judgments.Item(index)->N1;
            } else {
                got = data.Item(index)->AID;
            }
        });
        QCOMPARE(e, error);
        QCOMPARE(got, found);
    }

    void addRemoveAndConversions() {
        cNodes nodes;
        QVnode r;
        r.NID = "N1";
        nodes.Add(r, "k");
        // Keys ignore letter case, so "K" collides with "k". The refused record is not added and
        // the count stays 1.
        QCOMPARE(errorOf([&] { nodes.Add(r, "K"); }), 457);
        QCOMPARE(nodes.Count(), 1);
        nodes.Add(r);   // without a key: by position and enumeration only
        QCOMPARE(nodes.Count(), 2);
        QCOMPARE(errorOf([&] { nodes.Remove(QVariant("absent")); }), 5);
        // Remove raises for a miss even in nodes, where Item gives null: 5 for an absent key, 9
        // for position 3 of two records.
        QCOMPARE(errorOf([&] { nodes.Remove(QVariant(3)); }), 9);
        // Item points at the stored record, so the new NID stays in the collection. Removing
        // position 1 then moves this record from 2 to 1.
        nodes.Item(QVariant(2))->NID = "second";
        nodes.Remove(QVariant(1));
        QCOMPARE(nodes.Item(QVariant(1))->NID, QString("second"));

        Automation::cJudgments j;
        // The judgment passes through single precision: 1.0f / 3.0f widened to double is
        // 0.3333333432674408, far enough from 0.3333333333333333 for QCOMPARE to tell them apart.
        QCOMPARE(j.Add("N1", "N2", "N3", 1.0f / 3.0f, "0", "", false).j, 0.3333333432674408);
        Automation::cAltPriorities p;
        const AltPrty &ap = p.Add("A1", "0", "x", "N2", "", 0.25, true, true, "A1N2");
        QCOMPARE(ap.Lpriority, 0.25);
        QVERIFY(ap.Dormant && ap.Changed);
        Automation::cLLcritIntensities li;
        // The last argument is a number turned into a flag: 0.5 counts as true because it is not
        // zero. Cut to an integer first, it would become 0 and give false.
        QVERIFY(li.Add("N2", "I1", 0, 0.5, 0.5).Dormant);
        QVERIFY(!li.Add("N2", "I2", 0, 0.5, 0.0).Dormant);
        Automation::cNodeDefs d;
        QVERIFY(d.Add("N2", "x", true, false, true, 1, 2, "N2").Parent.isEmpty());
        cDGcells cells;
        QCOMPARE(cells.Add("A1", "N5", "3", "3", 0.5, "Alt", "Objective").WRTname, QString("Objective"));
    }

    void stampsDecoded_data() {
        QTest::addColumn<QVariant>("stamp");
        QTest::addColumn<QDateTime>("expected");
        // The stamp reads as yymmdd.hhmmss. A number drops the leading zero of the year, so 41006
        // stands for 04-10-06, and .153012 for 15:30:12.
        QTest::newRow("2004") << QVariant(41006.153012) << QDateTime(QDate(2004, 10, 6), QTime(15, 30, 12));
        QTest::newRow("1999") << QVariant(991231.235959) << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
        // Two-digit years turn at 70: 70 to 99 belong to the 1900s and 00 to 69 to the 2000s, so
        // this row and the next are the two ends of the range.
        QTest::newRow("1970") << QVariant(700101.0) << QDateTime(QDate(1970, 1, 1), QTime(0, 0));
        QTest::newRow("2069") << QVariant(691231.1) << QDateTime(QDate(2069, 12, 31), QTime(10, 0));
        QTest::newRow("null") << QVariant() << QDateTime();
        QTest::newRow("empty text") << QVariant(QString()) << QDateTime();
        QTest::newRow("day 32") << QVariant(40132.1) << QDateTime();
        // The fraction is padded to six digits, so .25 is 250000, hour 25, and the whole stamp is
        // refused. In the same way .1 above is 10:00:00.
        QTest::newRow("hour 25") << QVariant(41006.25) << QDateTime();
        QTest::newRow("negative") << QVariant(-1.0) << QDateTime();
        QTest::newRow("round trip") << QVariant(Documents::modificationStamp(QDateTime(QDate(2026, 2, 28), QTime(9, 5, 7))))
                                    << QDateTime(QDate(2026, 2, 28), QTime(9, 5, 7));
    }
    void stampsDecoded() {
        QFETCH(QVariant, stamp);
        QFETCH(QDateTime, expected);
        QCOMPARE(Documents::modificationTime(stamp), expected);
    }
};

QV_TEST_MAIN(tst_ObjectModel)
} // namespace tests_objectmodel
#include "tst_objectmodel.moc"
