// Every participant's rows in the model database, without a window: a
// cluster's local priorities recomputed for each participant, the dormant
// flags, cell data and judgments carried from the instance shown to the
// others, the participants to combine and the stored passwords. A failure in
// the middle of a write leaves every participant's rows as they were.
#include "GroupFixture.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "common/Globals.h"
#include "group/Participants.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <memory>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

namespace tests_groupwrites {

namespace {

// A goal N1 with the children N9, N10, N11 in that tree order (N10 sorts
// before N9 in plain text order), the covering objective N9 with the
// alternatives A1 and A2, and participants 0 (the facilitator), 1 (combined),
// 2, 3 and 4, each with NodeInfo rows holding stale numbers.
struct Group : QvTest::GroupModel {
    // The node for N9, looked up once here because several tests use the cluster of alternatives
    // under it, next to the goal's own cluster.
    TreeNode n9;

    // The active query takes in all five participants, so a test that wants fewer replaces it.
    // NodeInfo is emptied first and then filled with 5 participants x 4 nodes = 20 rows. Their
    // numbers (0.5, -1, 7, 5) match no result expected from a calculation as a whole, so a row
    // that was not rewritten is easy to tell from one that was.
    Group() : GroupModel({"N9", "N10", "N11"}, {"Alpha", "Beta"}) {
        m.mPeopleActive = QStringLiteral("Select * from People order by PID");
        n9 = TreeSupport::treeNode(m, QStringLiteral("N9"));
        f.exec(QStringLiteral("DELETE FROM NodeInfo"));
        QList<QVariantList> info;
        for (int pid = 0; pid <= 4; ++pid)
            for (const char *k : {"N1", "N9", "N10", "N11"}) info.append({pid, k, 0.5, -1, 7.0, 5});
        f.execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority, Assessed, Eigenvalue, NumMissing) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   info);
    }
    // NULL reads as 0 here, and so does a row that does not exist. Where that difference matters,
    // a test has to count rows or ask isNull() on the scalar itself.
    double value(const QString &sql, const QVariantList &params) { return f.scalar(sql, params).toDouble(); }
    double lp(int pid, const char *nid) {
        return value(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, nid});
    }
    // Reads the three columns that describe a whole cluster, by default the goal's. The column
    // name goes in through arg() because SQL parameters can stand for values but not for column
    // names. All three come back as doubles, so the lists compared with them must hold doubles
    // too.
    QVariantList nodeRow(int pid, const char *nid = "N1") {
        QVariantList out;
        for (const char *c : {"Assessed", "Eigenvalue", "NumMissing"})
            out << value(QStringLiteral("SELECT %1 FROM NodeInfo WHERE PID = ? AND NID = ?").arg(QLatin1String(c)), {pid, nid});
        return out;
    }
    // Consistent judgments of participant 2: N10 = 4 x N9, N11 = 2 x N9.
    void consistentJudgments() {
        // The direct ratio 4 equals the way round over N11, 2 x 2, so the weights N9 : N10 : N11
        // are exactly 1 : 4 : 2 and no averaging error comes into the expected numbers.
        judge(2, "N1", "N10", "N9", 4);
        judge(2, "N1", "N10", "N11", 2);
        judge(2, "N1", "N11", "N9", 2);
    }
};

bool near(double a, double b) { return qAbs(a - b) < 1e-5; }

} // namespace

// Qt Test runs each private slot as a test and calls it once for every row of the slot with the
// same name plus "_data". The tests build their own Group or ModelContext, so none depends on what
// another one wrote or on the order in which they run.
class tst_GroupWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each participant's own judgments give his priorities; one without
    // judgments, or with judgments that do not link the cluster, gets none.
    void prioritiesForEveryParticipant_data() {
        QTest::addColumn<bool>("n11Dormant");
        QTest::addColumn<QList<double>>("ann");   // N9, N10, N11
        // The weights 1 : 4 : 2 add up to 7. Without N11 only 1 : 4 is left, which gives 0.2 and
        // 0.8, and the dormant element itself gets 0.
        QTest::newRow("every element") << false << QList<double>{1.0 / 7, 4.0 / 7, 2.0 / 7};
        QTest::newRow("N11 dormant for the participant shown") << true << QList<double>{0.2, 0.8, 0.0};
    }
    void prioritiesForEveryParticipant() {
        QFETCH(bool, n11Dormant);
        QFETCH(QList<double>, ann);
        Group g;
        // The dormant flag is set only in the model in memory, which holds the participant shown.
        // The expected numbers of participant 2 change with it, so the flag counts for the others'
        // calculations as well.
        g.m.store().mcNodeinfo.Find(QStringLiteral("N11"))->Dormant = n11Dormant;
        g.consistentJudgments();
        g.judge(3, "N1", "N10", "N11", 3);   // N9 not linked
        // Two judgments link all three elements: N10 = 2 x N9 and N11 = 5 x N9. The third pair,
        // N10 with N11, stays open and has to show up as one missing judgment.
        g.judge(4, "N1", "N10", "N9", 2);    // a spanning set of n - 1 judgments
        g.judge(4, "N1", "N11", "N9", 5);
        // Takes away a row that the calculation would otherwise update. The count further down
        // checks that it is not created anew.
        g.f.exec(QStringLiteral("DELETE FROM NodeInfo WHERE PID = 3 AND NID = 'N11'"));
        QStringList status;
        Participants::calculateClusterForAll(g.m, g.goal, [&](const QString &s) { status << s; });

        QVERIFY2(near(g.lp(2, "N9"), ann[0]) && near(g.lp(2, "N10"), ann[1]) && near(g.lp(2, "N11"), ann[2]),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(g.lp(2, "N9")).arg(g.lp(2, "N10")).arg(g.lp(2, "N11"))));
        const QVariantList annNode = g.nodeRow(2);
        QCOMPARE(annNode[0].toInt(), -1);
        // For consistent judgments the largest eigenvalue equals the number of elements compared:
        // 3 with all of them, 2 once N11 is dormant.
        QVERIFY(near(annNode[1].toDouble(), n11Dormant ? 2.0 : 3.0));
        // No judgment is missing in either case: three of three pairs are there, or, with N11
        // dormant, the one pair that is left.
        QCOMPARE(annNode[2].toInt(), 0);
        // Not linked, or no judgments at all: no priorities, not assessed.
        for (int pid : {0, 1, 3}) {
            // The stale 0.5 must be overwritten with 0, not left standing. For participant 3 and
            // N11 the 0 comes from the absent row, which is why the row count is checked
            // separately.
            for (const char *k : {"N9", "N10", "N11"}) QCOMPARE(g.lp(pid, k), 0.0);
            QCOMPARE(g.nodeRow(pid), (QVariantList{0.0, 0.0, 0.0}));
        }
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 3 AND NID = 'N11'")).toInt(), 0);
        // With N11 dormant participant 4 has just one pair to judge, so the values for three
        // elements hold only in the other case.
        if (!n11Dormant) {
            // n - 1 judgments that link every element are consistent: lambda max is n.
            QCOMPARE(g.nodeRow(4), (QVariantList{-1.0, 3.0, 1.0}));
            QVERIFY(near(g.lp(4, "N9") + g.lp(4, "N10") + g.lp(4, "N11"), 1.0));
        }
        QVERIFY(status.contains(QStringLiteral("Calculating: Goal for Ann")));
        // The rows in the database began at 0.5, while the fixture's model in memory has 0.3 for
        // N10. That it is still 0.3 shows that the calculation for all writes to the database and
        // leaves the loaded priorities alone.
        QCOMPARE(g.m.mcNodeinfo.Find(QStringLiteral("N10"))->Lpriority, 0.3);   // memory is the caller's
    }

    void alternativesAndUntouchedClusters() {
        Group g;
        g.f.execRows(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (?, ?, 'N9', 0.5)"), {{2, "A1"}, {2, "A2"}});
        g.f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, 'N9', 0.5)"), {{2, "A1"}, {2, "A2"}});
        // A1 = 3 x A2 gives 3/4 and 1/4. Both tables must receive these numbers, the local
        // priority in AltsPrty and the cell value in AltsValues.
        g.judge(2, "N9", "A1", "A2", 3);
        Participants::calculateClusterForAll(g.m, g.n9);
        for (const char *t : {"SELECT Lpriority FROM AltsPrty", "SELECT ALTVALUE FROM AltsValues"}) {
            const QString sql = QString::fromLatin1(t) + QStringLiteral(" WHERE PID = 2 AND WRT = 'N9' AND AID = ?");
            QVERIFY(near(g.value(sql, {"A1"}), 0.75));
            QVERIFY(near(g.value(sql, {"A2"}), 0.25));
        }
        QVERIFY(g.m.mAltValuesChanged);
        // Only participant 2 had rows for these alternatives. The others judged nothing here and
        // must not be given new rows.
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM AltsPrty WHERE PID <> 2")).toInt(), 0);

        // Nobody judged the goal's cluster: nothing changes for anybody.
        auto rows = [&] {
            QStringList out;
            QStringList names;
            // The fixed order by PID and NID makes two snapshots comparable as lists. Every column
            // is included, so a change to any field of NodeInfo that shows in its text is noticed.
            g.f.cn().forEachRow(QStringLiteral("SELECT * FROM NodeInfo ORDER BY PID, NID"), {}, names, [&](QVariant *r) {
                QStringList fields;
                for (int i = 0; i < names.size(); ++i) fields << r[i].toString();
                out << fields.join(QLatin1Char(','));
            });
            return out;
        };
        const QStringList before = rows();
        // The only judgment in the model lies under N9, so the goal's cluster has none from
        // anybody. The stale rows then stay as they are. This differs from the test above, where
        // participants without judgments are set to 0 because somebody else did judge the cluster.
        Participants::calculateClusterForAll(g.m, g.goal);
        QCOMPARE(rows(), before);
    }

    // One participant's rows that cannot be written leave everyone's as they were.
    void aFailureChangesNobody() {
        Group g;
        g.consistentJudgments();
        g.judge(4, "N1", "N10", "N9", 2);
        // The trigger lets the database refuse updates for participant 4 only. The rows of
        // participant 2, whose judgments are complete, could be written without trouble, so they
        // show whether the whole write is taken back.
        g.f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON NodeInfo WHEN NEW.PID = 4 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(QvError, Participants::calculateClusterForAll(g.m, g.goal));
        // Had participant 2's update stayed, N10 would hold 4/7 and the goal's row -1, 3, 0. The
        // stale values prove that nothing of it remained.
        QCOMPARE(g.lp(2, "N10"), 0.5);
        QCOMPARE(g.nodeRow(2), (QVariantList{-1.0, 7.0, 5.0}));

        // Now the combined participant's new judgment is refused. The earlier trigger still exists
        // but watches NodeInfo, so it plays no part in writes to Judgments.
        g.f.exec(QStringLiteral("CREATE TRIGGER refuseNew BEFORE INSERT ON Judgments WHEN NEW.PID = 1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(QvError, Participants::propagateJudgment(g.m, g.goal, QStringLiteral("N10"), QStringLiteral("N11"), 9));
        // N10 comes before N11 in text order, so the 9 would be stored as it is and not as 1/9.
        // Looking for J = 9 therefore finds any row left behind.
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE J = 9")).toInt(), 0);
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = 2 AND N1 = 'N10' AND N2 = 'N11'")).toDouble(), 2.0);
    }

    void dormantFlagReachesActiveParticipants() {
        Group g;
        // Participant 4 is left out of the active query and serves as the control: his flag must
        // stay 0.
        g.m.mPeopleActive = QStringLiteral("Select * from People where PID <> 4 order by PID");
        g.f.exec(QStringLiteral("DELETE FROM NodeInfo WHERE PID = 3 AND NID = 'N11'"));
        Engine::LaidOutCluster goalCluster = Engine::laidOutAsShown(g.m, Nodes::clusterOf(g.goal), Engine::ShownComparison());
        // Elements of a laid-out cluster count from 1 in tree order: N9 is 1, N10 is 2, N11 is 3.
        // The same number is passed to propagateDormant to say which element to carry over.
        goalCluster.setDormant(3, true);   // N11
        QVERIFY(Participants::propagateDormant(g.m, g.goal, goalCluster, 3));
        // True is stored as -1. Participant 1, the combined one, is included because the active
        // query selects him, and participant 3 gets a new row in place of the deleted one.
        for (int pid : {0, 1, 2, 3})
            QCOMPARE(g.value(QStringLiteral("SELECT Dormant FROM NodeInfo WHERE PID = ? AND NID = 'N11'"), {pid}), -1.0);
        QCOMPARE(g.value(QStringLiteral("SELECT Dormant FROM NodeInfo WHERE PID = 4 AND NID = 'N11'"), {}), 0.0);
        // The row created for participant 3 has no priority yet. The scalar is asked for NULL
        // directly, since value() would turn it into 0.
        QVERIFY(g.f.scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 3 AND NID = 'N11'")).isNull());
        QVERIFY(g.m.mEditsNotInWorkingCopy && g.m.mJdgChanged);

        // A cluster of alternatives: a new priority row starts at 0.
        g.f.exec(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (2, 'A2', 'N9', 0.4)"));
        Engine::LaidOutCluster n9Cluster = Engine::laidOutAsShown(g.m, Nodes::clusterOf(g.n9), Engine::ShownComparison());
        n9Cluster.setDormant(2, true);   // A2
        QVERIFY(Participants::propagateDormant(g.m, g.n9, n9Cluster, 2));
        // Four rows, for participants 0 to 3: one existed before and three are new. Participant 4
        // is still outside the active query.
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM AltsPrty WHERE AID = 'A2' AND Dormant <> 0")).toInt(), 4);
        // Making an alternative dormant in an existing row changes the flag and keeps the priority
        // of 0.4.
        QCOMPARE(g.value(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND AID = 'A2'"), {}), 0.4);
        QCOMPARE(g.value(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = 3 AND AID = 'A2'"), {}), 0.0);

        // A node without a cluster: nothing written.
        g.m.store().mcAltsActive = cAltsActive();
        const TreeNode n10 = TreeSupport::treeNode(g.m, QStringLiteral("N10"));
        QVERIFY(!Participants::propagateDormant(g.m, n10, Engine::laidOutAsShown(g.m, Nodes::clusterOf(n10), Engine::ShownComparison()), 1));
    }

    void datumOfACellText_data() {
        QTest::addColumn<QString>("ftype");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("datum");
        QTest::newRow("rating as a number") << "4" << "0.35" << "0.35";
        QTest::newRow("rating 1") << "4" << "1" << "1";
        // The name is stored as " High " and linked to N10 alone. It is still found, regardless of
        // case and surrounding blanks, because cellDatum is given no objective to restrict the
        // search.
        QTest::newRow("intensity name, any objective") << "4" << "high" << "I1";
        QTest::newRow("intensity ID") << "4" << "i2" << "I2";
        // 1 is accepted as a rating but 2 is not. It is looked up among the intensities like a
        // name, matches none and gives an empty datum.
        QTest::newRow("whole number that names nothing") << "4" << "2" << "";
        QTest::newRow("negative: looked up") << "4" << "-0.5" << "";
        // For this type the text passes through unchanged, even though "high" would name an
        // intensity in the rows above.
        QTest::newRow("increasing") << "1" << "high" << "high";
    }
    void datumOfACellText() {
        QFETCH(QString, ftype);
        QFETCH(QString, text);
        QFETCH(QString, datum);
        ModelContext m;
        m.store().mcIntensities.Add({QStringLiteral("I1"), QStringLiteral(" High ")}, QStringLiteral("I1"));
        m.store().mcIntensities.Add({QStringLiteral("I2"), QStringLiteral("Low")}, QStringLiteral("I2"));
        llCritIntensity a;
        a.WRT = QStringLiteral("N11");
        a.IID = QStringLiteral("I2");
        m.store().mcLLcritIntensities.Add(a, a.WRT + a.IID);
        a.WRT = QStringLiteral("N10");
        a.IID = QStringLiteral("I1");
        m.store().mcLLcritIntensities.Add(a, a.WRT + a.IID);
        QCOMPARE(Participants::cellDatum(m, ftype, text), datum);
    }

    void cellDataReachesParticipantsToCombine() {
        Group g;
        g.f.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (2, 'A1', 'N9', 'old', 'kept')"));
        // An empty datum is refused with false before anything is written, so participant 2 keeps
        // 'old'.
        QVERIFY(!Participants::propagateCellData(g.m, QStringLiteral("A1"), QStringLiteral("N9"), QString()));
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = 2")).toString(), QStringLiteral("old"));

        // The value of the participant shown is read from memory under the key AID + WRT, here
        // "A1N9". It is this 0.625 that goes to the others, not a number worked out from the text.
        AltValue v;
        v.AID = QStringLiteral("A1");
        v.WRT = QStringLiteral("N9");
        v.Value = 0.625;
        g.m.store().mcAltsValues.Add(v, v.AID + v.WRT);
        QVERIFY(Participants::propagateCellData(g.m, QStringLiteral("A1"), QStringLiteral("N9"), QStringLiteral("12345678901234567890")));
        // The text of 20 digits is cut to its first 15 characters. The combined participant is not
        // in this list, and the count below checks that he got no row.
        for (int pid : {0, 2, 3, 4}) {
            QCOMPARE(g.f.scalar(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = ? AND AID = 'A1'"), {pid}).toString(),
                     QStringLiteral("123456789012345"));
            QCOMPARE(g.value(QStringLiteral("SELECT ALTVALUE FROM AltsValues WHERE PID = ? AND AID = 'A1'"), {pid}), 0.625);
        }
        // The existing row is updated in place. Deleting and inserting it again would have lost
        // the note.
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT Note FROM AltsData WHERE PID = 2")).toString(), QStringLiteral("kept"));
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE PID = 1")).toInt(), 0);

        // The participant shown has no value for the cell: every participant's becomes 0.
        QVERIFY(Participants::propagateCellData(g.m, QStringLiteral("A2"), QStringLiteral("N9"), QStringLiteral("7")));
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM AltsValues WHERE AID = 'A2' AND ALTVALUE = 0")).toInt(), 4);
    }

    // The judgment of the grid's row element over its column element, stored
    // N1 over N2 in plain text order for every participant and the combined one.
    void judgmentReachesEveryone_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("col");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<double>("j");
        QTest::newRow("row element first: red 3") << "N10" << "N11" << "N10" << "N11" << 1.0 / 3;
        // "N10" sorts before "N9" because '1' comes before '9'. N9 over N10 = 1/3 is therefore
        // stored turned round, as N10 over N9 = 3.
        QTest::newRow("row element second: red 3") << "N9" << "N10" << "N10" << "N9" << 3.0;
    }
    void judgmentReachesEveryone() {
        QFETCH(QString, row);
        QFETCH(QString, col);
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(double, j);
        Group g;
        // Gives participant 2 a judgment for the pair beforehand, so the same call has to update
        // his row and insert rows for the others.
        g.consistentJudgments();
        QVERIFY(Participants::propagateJudgment(g.m, g.goal, row, col, 1.0 / 3));
        const QString sql = QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = ? AND N2 = ?");
        for (int pid : {0, 1, 2, 3, 4}) QVERIFY2(near(g.value(sql, {pid, n1, n2}), j), qPrintable(QString::number(pid)));
        // One row for each of the five participants. A sixth would mean that participant 2's old
        // judgment had been kept beside the new one.
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE N1 = ? AND N2 = ?"), {n1, n2}).toInt(), 5);
        QCOMPARE(engineScratch(g.m).mNumToCombine, 4);   // every one but the combined participant
        // All participants to combine now hold the same judgment, and the geometric mean of equal
        // values is that value, here 1/3 or 3 depending on the direction stored.
        QVERIFY(near(engineScratch(g.m).mGeomMean, j));
        // The judgment in memory is found under the parent's ID followed by both element IDs, for
        // example "N1N10N9". The IDs have to be in stored order, or the key does not match.
        const Judgment *shown = g.m.mcJudgments.Find(QStringLiteral("N1") + n1 + n2);
        QVERIFY(shown && near(shown->j, j));
        QVERIFY(g.m.mEditsNotInWorkingCopy && g.m.mJdgChanged && g.m.mJdgInClusterChanged);
    }

    // A value that is no ratio writes nothing: every participant keeps his
    // own judgment of the pair.
    void judgmentThatIsNoRatio_data() {
        // A ratio must be greater than 0, since it is also used as its reciprocal and in a
        // geometric mean. NaN needs a row of its own because every ordered comparison with it is
        // false, so a test such as value <= 0 alone would let it through.
        QTest::addColumn<double>("value");
        QTest::newRow("0") << 0.0;
        QTest::newRow("negative") << -3.0;
        QTest::newRow("not a number") << std::nan("");
    }
    void judgmentThatIsNoRatio() {
        QFETCH(double, value);
        Group g;
        g.consistentJudgments();
        const QString sql =
            QStringLiteral("SELECT group_concat(PID || ':' || J, ' ') FROM (SELECT PID, J FROM Judgments ORDER BY PID, WRT, N1, N2)");
        const QString before = g.f.scalar(sql).toString();
        // Makes sure there are judgments to lose. Otherwise the comparison below would hold for
        // two empty texts.
        QVERIFY(!before.isEmpty());
        QVERIFY(!Participants::propagateJudgment(g.m, g.goal, QStringLiteral("N10"), QStringLiteral("N11"), value));
        QCOMPARE(g.f.scalar(sql).toString(), before);
        QVERIFY(!g.m.mEditsNotInWorkingCopy && !g.m.mJdgChanged);
    }

    void judgmentWithNobodyToCombine() {
        Group g;
        g.m.mPeopleActive = QStringLiteral("Select * from People where PID > 10 order by PID");
        QVERIFY(Participants::propagateJudgment(g.m, g.goal, QStringLiteral("N10"), QStringLiteral("N11"), 5));
        // The single row belongs to the combined participant. He receives the judgment itself, 5,
        // although there is nobody whose judgments could be averaged.
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments")).toInt(), 1);
        QCOMPARE(g.value(QStringLiteral("SELECT J FROM Judgments WHERE PID = 1"), {}), 5.0);
        QCOMPARE(engineScratch(g.m).mNumToCombine, 0);
    }

    void participantsToCombine_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("activeAfter");
        QTest::addColumn<QList<int>>("pids");
        const QString participating = QStringLiteral("Select * from People where Participating order by PID");
        QTest::newRow("stored default") << 1 << "Select * from People order by PID" << "Select * from People order by PID"
                                        << QList<int>{0, 2, 3, 4};
        QTest::newRow("model file keeps its Boolean test") << 1 << participating << participating << QList<int>{2, 3, 4};
        // The bare column as a condition is rewritten to "<> 0" for this source. The list of PIDs
        // is empty because the query is not run in this case: the fixture's database is not a SQL
        // Server.
        QTest::newRow("SQL Server compares") << 3 << participating
                                             << "Select * from People where Participating <> 0 order by PID" << QList<int>();
    }
    void participantsToCombine() {
        QFETCH(int, source);
        QFETCH(QString, active);
        QFETCH(QString, activeAfter);
        QFETCH(QList<int>, pids);
        Group g;
        g.m.mDbSource = source;
        g.m.mPeopleActive = active;
        // Besides building the query of those to combine, this call may rewrite mPeopleActive
        // itself, so both are checked afterwards.
        Participants::setSqlPeopleToCombine(g.m);
        QCOMPARE(g.m.mPeopleActive, activeAfter);
        QVERIFY(engineScratch(g.m).mPeopleToCombine.endsWith(QStringLiteral(" Order by PID")));
        if (source == 1) QCOMPARE(Participants::peopleToCombine(g.m), pids);
        // Back to the model file's source and the query as given, because the part fetched next is
        // run against the fixture's database.
        g.m.mDbSource = 1;
        g.m.mPeopleActive = active;
        // sqlPeoplePart yields a subquery that fits inside IN (...). The count is 0, read as
        // false, when it leaves out participant 1.
        QVERIFY(!g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID IN (") + Participants::sqlPeoplePart(g.m) +
                            QStringLiteral(") AND PID = 1"))
                     .toBool());
    }

    // The rule that leaves the combined participant out is added unless the
    // query has it as written, "Combined = 0" in that case; spelled otherwise
    // it is added again, which selects the same participants.
    void combinedRuleIsAddedUnlessWrittenSo_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("toCombine");
        QTest::newRow("already there") << "Select * from People where Combined = 0 order by PID"
                                       << "Select * from People where Combined = 0 Order by PID";
        // The search for the rule is case-sensitive, so "combined = 0" is not recognized and the
        // condition is added a second time. Column names ignore case in SQL, so both rows select
        // participants 0, 2, 3 and 4.
        QTest::newRow("lower-case first letter") << "Select * from People where combined = 0 order by PID"
                                                 << "Select * from People where combined = 0 and Combined = 0 Order by PID";
    }
    void combinedRuleIsAddedUnlessWrittenSo() {
        QFETCH(QString, active);
        QFETCH(QString, toCombine);
        Group g;
        g.m.mDbSource = 1;
        g.m.mPeopleActive = active;
        Participants::setSqlPeopleToCombine(g.m);
        QCOMPARE(engineScratch(g.m).mPeopleToCombine, toCombine);
        QCOMPARE(Participants::peopleToCombine(g.m), (QList<int>{0, 2, 3, 4}));
    }

    void hostileActiveQueryIsRefused() {
        Group g;
        // A second statement after the semicolon must not reach the database. Both callers that
        // build on the active query have to throw, and the count of five shows that the DELETE did
        // not run.
        g.m.mPeopleActive = QStringLiteral("Select * from People; DELETE FROM People");
        QVERIFY_THROWS_EXCEPTION(QvError, Participants::peopleToCombine(g.m));
        QVERIFY_THROWS_EXCEPTION(QvError,
                                 Participants::propagateDormant(g.m, g.goal, Engine::laidOutAsShown(g.m, Nodes::clusterOf(g.goal), Engine::ShownComparison()), 1));
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt(), 5);
    }

    void combinedParticipantRow() {
        Group g;
        g.f.exec(QStringLiteral("DELETE FROM People WHERE PID = 1"));
        // With the row gone, the call creates it, named "Combined" and marked as combined, so that
        // the queries for those to combine leave it out.
        Participants::touchCombinedParticipant(g.m);
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = 1")).toString(), QStringLiteral("Combined"));
        QVERIFY(g.f.scalar(QStringLiteral("SELECT Combined FROM People WHERE PID = 1")).toInt() != 0);
        QVERIFY(!Participants::peopleToCombine(g.m).contains(1));
        // When the row exists, only its time of change is renewed. A name given by the user, here
        // 'Group', must survive.
        g.f.exec(QStringLiteral("UPDATE People SET PersonName = 'Group', LastChanged = NULL WHERE PID = 1"));
        Participants::touchCombinedParticipant(g.m);
        QCOMPARE(g.f.scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 1 AND PersonName = 'Group' "
                                           "AND LastChanged IS NOT NULL")).toInt(), 1);
    }

    void passwordsAreStoredHashed() {
        Group g;
        Participants::setPassword(g.m, 3, QStringLiteral("Secret"));
        const QString stored = g.f.scalar(QStringLiteral("SELECT Password FROM People WHERE PID = 3")).toString();
        QVERIFY(Globals::fcnIsPasswordHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("SECRET"), Qt::CaseInsensitive));
        // Case does not count when a password is compared: it was set as "Secret" and "secret"
        // matches. Code that changes the hashing must keep this, or stored passwords stop matching
        // for users who type them in another case.
        QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("secret"), stored));
        QVERIFY(!Globals::fcnPasswordMatches(QStringLiteral("secrets"), stored));
        QVERIFY(g.f.scalar(QStringLiteral("SELECT Password FROM People WHERE PID = 0")).toString().isEmpty());
        QVERIFY(g.m.mEditsNotInWorkingCopy);
        // An empty password clears the field and is not hashed, so an empty column continues to
        // mean that no password is set.
        Participants::setPassword(g.m, 3, QString());
        QVERIFY(g.f.scalar(QStringLiteral("SELECT Password FROM People WHERE PID = 3")).toString().isEmpty());
        // There is no participant 9. An UPDATE that matches no row is not an error in SQL, so the
        // exception has to come from setPassword noticing it.
        QVERIFY_THROWS_EXCEPTION(QvError, Participants::setPassword(g.m, 9, QStringLiteral("x")));
    }
};

QV_TEST_MAIN(tst_GroupWrites)

} // namespace tests_groupwrites
#include "tst_groupwrites.moc"
