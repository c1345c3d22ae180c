// Typed text against an objective's intensities: the match by the beginning of
// a name, the datum a ratings cell stores for a text, and the order in which
// the data grid lists an objective's intensities (kept in the model's collection).
#include "QvTest.h"
#include "AssessmentRecords.h"
#include "model/Ratings.h"

namespace tests_ratingtext {

namespace {

// Both collections are filled in step, one intensity and one list record per name, so iids needs
// at least as many entries as names. The records carry only WRT and IID; matching and datum checks
// rely on their order, because a position is counted in the list.
struct Scale {
    cIntensities intensities;
    cLLcritIntensities list;
    // Names with their IIDs, in list order, under objective N5.
    Scale(const QStringList &names, const QStringList &iids) {
        for (int i = 0; i < names.size(); ++i) {
            Intensity in;
            in.IID = iids.at(i);
            in.IntensityName = names.at(i);
            intensities.Add(in, in.IID);
            llCritIntensity r;
            r.WRT = QStringLiteral("N5");
            r.IID = in.IID;
            list.Add(r);
        }
    }
};

Scale threeLevels() { return Scale({"High", "Medium", "Low"}, {"I4", "I7", "I2"}); }

// Builds a record without a key; a caller that needs one passes it to Add. Ratings are ordered by
// Lpriority (lp), steps by StepGE (ge).
llCritIntensity record(const QString &wrt, const QString &iid, double lp, double ge) {
    llCritIntensity r;
    r.WRT = wrt;
    r.IID = iid;
    r.Lpriority = lp;
    r.StepGE = ge;
    return r;
}


} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for its namesake. Column names and types must agree with the QFETCH lines, or the fetch fails at
// run time.
class tst_RatingText : public QObject {
    Q_OBJECT
private slots:
    void match_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        // Counted from 1; 0 means that no single name was settled on, whether none or several fit.
        QTest::addColumn<int>("position");
        const QStringList three{"High", "Medium", "Low"};
        const QStringList close{"High", "Higher", "Low"};
        QTest::newRow("one prefix") << three << "m" << 2;
        QTest::newRow("case ignored") << three << "LO" << 3;
        QTest::newRow("no name") << three << "x" << 0;
        QTest::newRow("empty matches all") << three << "" << 0;
        QTest::newRow("two prefixes, none exact") << close << "hi" << 0;
        // "high" begins both High and Higher, but equals the first in full, which settles it as 1;
        // "hi" equals neither and gives 0.
        QTest::newRow("two prefixes, one exact") << close << "high" << 1;
        QTest::newRow("longer name") << close << "higher" << 2;
        QTest::newRow("blanks count") << three << " m" << 0;
        // An empty text begins every name, so it is ambiguous among three names but a unique match
        // when the list holds one.
        QTest::newRow("single: empty matches") << QStringList{"Only"} << "" << 1;
        QTest::newRow("empty list") << QStringList{} << "" << 0;
    }
    void match() {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QFETCH(int, position);
        QStringList iids;
        for (int i = 0; i < names.size(); ++i) iids << QStringLiteral("I%1").arg(i + 1);
        const Scale s(names, iids);
        QCOMPARE(Ratings::matchTextToIntensity(s.list, s.intensities, text), position);
    }

    void datum_data() {
        QTest::addColumn<QString>("text");
        // Either an IID from the list, the typed number unchanged, or empty when the text is not
        // accepted.
        QTest::addColumn<QString>("datum");
        QTest::newRow("IID in lower case") << "i7" << "I7";
        QTest::newRow("IID not in list") << "I9" << "";
        QTest::newRow("name prefix") << "me" << "I7";
        // The second entry is Medium, I7. Low holds I2, so a digit wrongly read as an IID number
        // would show up here.
        QTest::newRow("digit: position") << "2" << "I7";
        QTest::newRow("digit beyond list") << "4" << "";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("direct priority") << "0.35" << "0.35";
        QTest::newRow("without leading zero") << ".5" << ".5";
        // Kept as a direct priority exactly as typed; taken as position 1 it would give I4.
        QTest::newRow("one written as decimal") << "1.0" << "1.0";
        QTest::newRow("above one") << "1.5" << "";
        QTest::newRow("negative") << "-0.2" << "";
        QTest::newRow("no number") << "abc" << "";
    }
    void datum() {
        QFETCH(QString, text);
        QFETCH(QString, datum);
        const Scale s = threeLevels();
        QCOMPARE(Ratings::ratingTextToIntensity(s.list, s.intensities, text), datum);
    }

    // Names that look like the other rules: the name rule comes first.
    void namesBeforeOtherRules() {
        const Scale s({"Important", "1 star", "Minor"}, {"I3", "I8", "I9"});
        QCOMPARE(Ratings::ratingTextToIntensity(s.list, s.intensities, QStringLiteral("imp")), QStringLiteral("I3"));
        // "1" begins "1 star", hence I8; as a position it would give I3. "3" begins no name, so it
        // falls through to the third entry, I9.
        QCOMPARE(Ratings::ratingTextToIntensity(s.list, s.intensities, QStringLiteral("1")), QStringLiteral("I8"));
        QCOMPARE(Ratings::ratingTextToIntensity(s.list, s.intensities, QStringLiteral("3")), QStringLiteral("I9"));
        const Scale close({"High", "Higher"}, {"I1", "I2"});
        QCOMPARE(Ratings::ratingTextToIntensity(close.list, close.intensities, QStringLiteral("HI")), QString());
        QCOMPARE(Ratings::ratingTextToIntensity(close.list, close.intensities, QStringLiteral("high")), QStringLiteral("I1"));
        const Scale one({"Only"}, {"I5"});
        QCOMPARE(Ratings::ratingTextToIntensity(one.list, one.intensities, QString()), QStringLiteral("I5"));
        const Scale none({}, {});
        QCOMPARE(Ratings::ratingTextToIntensity(none.list, none.intensities, QString()), QString());
    }

    // A list entry without its intensity record is an error of the caller's list.
    void unknownIntensityThrows() {
        Scale s = threeLevels();
        // I99 has no entry in s.intensities. The text "x" begins none of the three known names, so
        // no match can hide the faulty fourth entry.
        s.list.Add(record(QStringLiteral("N5"), QStringLiteral("I99"), 0, 0));
        QVERIFY_THROWS_EXCEPTION(QvError, Ratings::matchTextToIntensity(s.list, s.intensities, QStringLiteral("x")));
    }

    void arrange_data() {
        QTest::addColumn<bool>("step");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("order");
        QTest::newRow("ratings, highest first") << false << QList<double>{0.2, 1.0, 0.5} << "N5I2 N5I3 N5I1";
        QTest::newRow("ratings, ties in collection order") << false << QList<double>{0.5, 1.0, 0.5} << "N5I2 N5I1 N5I3";
        QTest::newRow("steps, lowest first") << true << QList<double>{10, 0, 5} << "N5I2 N5I3 N5I1";
        // 1.00000001 rounds to 1.0 as a float, so I1 and I2 tie and keep collection order;
        // compared as doubles, I2 would come before I1.
        QTest::newRow("steps equal at single precision") << true << QList<double>{1.00000001, 1.0, 0} << "N5I3 N5I1 N5I2";
    }
    void arrange() {
        QFETCH(bool, step);
        QFETCH(QList<double>, values);
        QFETCH(QString, order);
        cLLcritIntensities all;
        all.Add(record("N4", "I9", 0.3, 0), "N4I9");
        for (int i = 0; i < values.size(); ++i) {
            const QString iid = QStringLiteral("I%1").arg(i + 1);
            // The value goes only into the field being sorted on. Sorting on the other would find
            // all zeros and leave I1 I2 I3, an order no row expects.
            all.Add(record("N5", iid, step ? 0 : values[i], step ? values[i] : 0), QStringLiteral("N5") + iid);
            // Puts a foreign record between the N5 ones, so the collection starts as N4I9 N5I1
            // N6I1 N5I2 N5I3.
            if (i == 0) all.Add(record("N6", "I1", 0.9, 0), "N6I1");
        }
        // The call also reorders the collection passed in, which is why all is checked again
        // below.
        const cLLcritIntensities arranged = Ratings::arrangeIntensities(all, QStringLiteral("N5"), step);
        QCOMPARE(QvTest::intensityKeys(arranged), order);
        // Keyed for the data grid, and kept so in the model: after every other objective's records.
        QVERIFY(arranged.Exists(order.section(QLatin1Char(' '), 0, 0)));
        QCOMPARE(QvTest::intensityKeys(all), QStringLiteral("N4I9 N6I1 ") + order);
    }
};

QV_TEST_MAIN(tst_RatingText)

} // namespace tests_ratingtext
#include "tst_ratingtext.moc"
