// The group pairwise window's computations without a window: a pair's
// judgments of every participant in the model database, the group mean and
// spread, the loner, agreement and variance searches, stepping through the
// pairs, the individual and combined priorities of a cluster and the keypad
// and bar rules.
#include "GroupFixture.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "engine/EngineSupport.h"
#include "group/PairIndivCalc.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"

#include <cmath>
#include <memory>

namespace tests_pairindivcalc {

using namespace PairIndiv;

namespace {

// Goal N1 with the children N2, N10, N3 (in that tree order), the covering
// objective N3 with the alternatives A1..A3, and the participants Ann (2),
// Bo (3) and Cy (4) besides the combined one.
struct Group : QvTest::GroupModel {
    TreeNode n3;
    Engine::ActiveParticipants people;

    Group() : GroupModel({"N2", "N10", "N3"}, {"A1", "A2", "A3"}) {
        n3 = TreeSupport::treeNode(m, QStringLiteral("N3"));
        people.count = 3;
        people.pids = {0, 2, 3, 4};
        people.names = {QString(), "Ann", "Bo", "Cy"};
        people.weights = {0, 0.5f, 0.5f, 0};
    }
    QVariant j(int pid, const char *n1, const char *n2, const char *wrt = "N1") {
        return f.scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"), {pid, wrt, n1, n2});
    }
    int count(const QString &sql) { return f.scalar(sql).toInt(); }
};

bool near(double a, double b, double tol = 1e-5) { return std::abs(a - b) <= tol * std::max(1.0, std::abs(b)); }

} // namespace

class tst_PairIndivCalc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "N10" comes before "N2" in character-code order, so the pair (N2, N10)
    // is stored inverted; loading gives the row-over-column values back, and
    // only flagged participants are written. The combined row always is.
    void pairRoundTripInBothOrientations() {
        Group g;
        g.judge(3, "N1", "N10", "N2", 4);   // Bo: N10 four times N2, so N2 over N10 is 1/4
        const PairIds ids = pairIds(QStringLiteral("N2"), QStringLiteral("N10"));
        QVERIFY(ids.inverted);
        QCOMPARE(ids.n1, QStringLiteral("N10"));
        std::vector<float> v = loadPairJudgments(g.m, g.people, QStringLiteral("N1"), ids);
        QCOMPARE(v.size(), std::size_t(4));
        QCOMPARE(v[1], 0.0f);
        QCOMPARE(v[2], 0.25f);

        v[1] = 3;      // Ann, flagged
        v[2] = 0;      // Bo cleared, flagged
        v[3] = 5;      // Cy changed but not flagged
        savePairJudgments(g.m, g.people, QStringLiteral("N1"), ids, v, {false, true, true, false}, 0.5);
        QVERIFY(near(g.j(2, "N10", "N2").toDouble(), 1.0 / 3));
        QCOMPARE(g.j(3, "N10", "N2").toDouble(), 0.0);   // kept as a row holding 0
        QVERIFY(g.j(4, "N10", "N2").isNull());
        QCOMPARE(g.j(1, "N10", "N2").toDouble(), 2.0);   // the mean 1/2 of N2 over N10
        const std::vector<float> back = loadPairJudgments(g.m, g.people, QStringLiteral("N1"), ids);
        QVERIFY(near(back[1], 3.0));
        QCOMPARE(back[2], 0.0f);

        // Nobody flagged and nobody judged: the combined row holds 0.
        savePairJudgments(g.m, g.people, QStringLiteral("N1"), pairIds("N2", "N3"), {0, 0, 0, 0}, {false, false, false, false}, 0);
        QCOMPARE(g.j(1, "N2", "N3").toDouble(), 0.0);
    }

    // A write that fails part-way leaves every participant's row as it was.
    void failedSaveChangesNothing() {
        Group g;
        g.judge(2, "N1", "N2", "N3", 3);
        g.f.exec(QStringLiteral("CREATE TRIGGER nocombined BEFORE INSERT ON Judgments WHEN NEW.PID = 1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        bool threw = false;
        try {
            savePairJudgments(g.m, g.people, QStringLiteral("N1"), pairIds("N2", "N3"), {0, 7, 2, 0}, {false, true, true, false}, 3.7);
        } catch (const QvError &) {
            threw = true;
        }
        QVERIFY(threw);
        QCOMPARE(g.j(2, "N2", "N3").toDouble(), 3.0);
        QVERIFY(g.j(3, "N2", "N3").isNull());
    }

    // The group mean is the engine's geometric mean and its spread; a pair
    // nobody judged stays 0 (missing), weighted means leave out zero weights.
    void groupMeanAndSpread_data() {
        QTest::addColumn<QList<double>>("votes");
        QTest::addColumn<bool>("weighted");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("spread");
        QTest::addColumn<int>("count");
        QTest::newRow("nobody") << QList<double>{0, 0, 0} << false << 0.0 << 0.0 << 0;
        QTest::newRow("one") << QList<double>{0, 3, 0} << false << 3.0 << 0.0 << 1;
        QTest::newRow("all agree") << QList<double>{2, 2, 2} << false << 2.0 << 0.0 << 3;
        QTest::newRow("9 against 1/9") << QList<double>{9, 1.0 / 9, 0} << false << 1.0 << 1.0 << 2;
        QTest::newRow("3, 5, 1/2") << QList<double>{3, 5, 0.5} << false << std::cbrt(7.5) << -1.0 << 3;
        QTest::newRow("weighted: Cy's 9 has no weight") << QList<double>{2, 8, 9} << true << 4.0 << -1.0 << 2;
        QTest::newRow("weighted: only Cy judged") << QList<double>{0, 0, 9} << true << 0.0 << 0.0 << 0;
    }
    void groupMeanAndSpread() {
        QFETCH(QList<double>, votes);
        QFETCH(bool, weighted);
        QFETCH(double, mean);
        QFETCH(double, spread);
        QFETCH(int, count);
        Group g;
        std::vector<float> v{0};
        for (double x : votes) v.push_back(float(x));
        const GroupMean gm = groupMean(g.people, v, weighted);
        QVERIFY2(near(gm.mean, mean), qPrintable(QString::number(gm.mean)));
        QCOMPARE(gm.count, count);
        if (spread >= 0) QVERIFY2(near(gm.spread, spread), qPrintable(QString::number(gm.spread)));
        else QVERIFY(gm.spread > 0 && gm.spread < 1);
        QCOMPARE(pairVariance(g.people, v, weighted) < 0, count == 0);
    }

    // Loner: exactly one against at least two; agreement: somebody judged a
    // direction and nobody the other. Equal judgments count in neither.
    void lonerAndAgreementSearches_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // Pairs of (N2, N10, N3): (1,2) 3, 5, 1/2 a loner; (1,3) 3 and 1/2, no
        // loner; (2,3) 1, 1, 1 nobody takes a side.
        QTest::newRow("loner from the start") << int(vmLoner) << 1 << 2 << 1 << 2;
        QTest::newRow("loner after the first") << int(vmLoner) << 1 << 3 << 0 << 0;
        QTest::newRow("agreement") << int(vmAgree) << 1 << 2 << 0 << 0;
    }
    void lonerAndAgreementSearches() {
        QFETCH(int, mode);
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, row);
        QFETCH(int, col);
        Group g;
        // N2 over N10 is stored as N10 over N2.
        g.judge(2, "N1", "N10", "N2", 1.0 / 3);
        g.judge(3, "N1", "N10", "N2", 1.0 / 5);
        g.judge(4, "N1", "N10", "N2", 2);
        g.judge(2, "N1", "N2", "N3", 3);
        g.judge(3, "N1", "N2", "N3", 0.5);
        for (int p : {2, 3, 4}) g.judge(p, "N1", "N10", "N3", 1);
        int n = 0;
        const ClusterJudgments judged = readClusterJudgments(g.m, g.people, g.goal, n);
        QCOMPARE(n, 3);
        VarianceSearch s;
        s.row = 2;
        s.col = 3;
        findPairByVariance(g.people, judged, n, startRow, startCol, mode, false, s);
        QCOMPARE(s.rank, row ? 1 : 0);
        QCOMPARE(s.row, row ? row : 2);
        QCOMPARE(s.col, col ? col : 3);

        // A single participant's judgment other than equal is an agreement.
        g.f.exec(QStringLiteral("DELETE FROM Judgments"));
        g.judge(4, "N1", "N10", "N3", 4);
        const ClusterJudgments one = readClusterJudgments(g.m, g.people, g.goal, n);
        VarianceSearch a;
        findPairByVariance(g.people, one, n, 1, 2, vmAgree, false, a);
        QCOMPARE(a.rank, 1);
        QCOMPARE(qMakePair(a.row, a.col), qMakePair(2, 3));
        findPairByVariance(g.people, one, n, 1, 2, vmLoner, false, a);
        QCOMPARE(a.rank, 0);
    }

    // The ranking: highest spread first, ties in row order, unjudged pairs
    // last and never selected; "least" takes the last pair with a spread.
    void varianceRanking() {
        Group g;
        // (1,2) spread 1 (9 against 1/9), (1,3) the same, (2,3) all agree.
        g.judge(2, "N1", "N10", "N2", 1.0 / 9);
        g.judge(3, "N1", "N10", "N2", 9);
        g.judge(2, "N1", "N2", "N3", 9);
        g.judge(3, "N1", "N2", "N3", 1.0 / 9);
        g.judge(2, "N1", "N10", "N3", 2);
        g.judge(3, "N1", "N10", "N3", 2);
        int n = 0;
        const ClusterJudgments judged = readClusterJudgments(g.m, g.people, g.goal, n);
        VarianceSearch s;
        findPairByVariance(g.people, judged, n, 0, 0, vmMost, false, s);
        QCOMPARE(QList<int>({s.rank, s.row, s.col, s.lastRank}), QList<int>({1, 1, 2, 3}));
        findPairByVariance(g.people, judged, n, 0, 0, vmMost, false, s);   // "less": the next position
        QCOMPARE(QList<int>({s.rank, s.row, s.col}), QList<int>({2, 1, 3}));
        s.rank = 0;
        findPairByVariance(g.people, judged, n, 0, 0, vmLeast, false, s);
        QCOMPARE(QList<int>({s.rank, s.row, s.col}), QList<int>({3, 2, 3}));
        findPairByVariance(g.people, judged, n, 0, 0, vmMost, false, s);   // beyond the last
        QCOMPARE(s.rank, 0);
        s.rank = -2;   // "more" from the first position
        findPairByVariance(g.people, judged, n, 0, 0, vmMost, false, s);
        QCOMPARE(s.rank, -2);

        // Nobody judged anything: nothing is found.
        g.f.exec(QStringLiteral("DELETE FROM Judgments"));
        const ClusterJudgments none = readClusterJudgments(g.m, g.people, g.goal, n);
        VarianceSearch e;
        findPairByVariance(g.people, none, n, 0, 0, vmMost, false, e);
        QCOMPARE(e.rank, 0);
        QCOMPARE(e.lastRank, 0);
    }

    void pairsInRowOrder() {
        int r = 1, c = 2;
        QList<QPair<int, int>> seen;
        for (int i = 0; i < 7; ++i) {
            nextPairInRowOrder(r, c, 4);
            seen << qMakePair(r, c);
        }
        QCOMPARE(seen, (QList<QPair<int, int>>{{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}, {1, 2}, {1, 3}}));
        QCOMPARE(pairNumber(2, 4, 4), 5);
        pairAt(5, 4, r, c);
        QCOMPARE(qMakePair(r, c), qMakePair(2, 4));
    }

    // Individual participants from their own judgments, rows added where
    // missing; one without connecting judgments is recorded as not assessed.
    void individualAndCombinedPriorities() {
        Group g;
        // Ann: N10 = 4 x N2, N3 = 2 x N2 (consistent); Bo: only one pair; Cy not flagged.
        g.judge(2, "N1", "N10", "N2", 4);
        g.judge(2, "N1", "N10", "N3", 2);
        g.judge(2, "N1", "N2", "N3", 0.5);
        g.judge(3, "N1", "N10", "N2", 2);
        g.judge(4, "N1", "N10", "N2", 9);
        std::vector<float> incon(4, -5.0f);
        WindowState ws;
        ws.type = QStringLiteral("I");
        ownComparisonToSet(g.m).mode = QStringLiteral("N");
        calculateForEachActiveParticipant(g.m, g.people, g.goal, incon, false, {false, true, true, false}, ws);
        auto lp = [&](int pid, const char *nid) {
            return g.f.scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, nid}).toDouble();
        };
        QVERIFY(near(lp(2, "N2"), 1.0 / 7) && near(lp(2, "N10"), 4.0 / 7) && near(lp(2, "N3"), 2.0 / 7));
        QVERIFY(near(incon[1], 0.0, 1e-4));
        QCOMPARE(incon[2], -5.0f);   // Bo's do not connect: left as it was
        QCOMPARE(g.f.scalar("SELECT Assessed FROM NodeInfo WHERE PID = 3 AND NID = 'N1'").toInt(), 0);
        QCOMPARE(lp(3, "N10"), 0.0);
        QCOMPARE(g.count("SELECT COUNT(*) FROM NodeInfo WHERE PID = 4"), 0);
        QCOMPARE(g.f.scalar("SELECT JType FROM NodeInfo WHERE PID = 2 AND NID = 'N1'").toString(), QStringLiteral("I"));

        // Two elements: j gives j/(1+j) and 1/(1+j) for the combined
        // participant, from the judgment the model holds for him (the one the
        // save writes), not the file's row an earlier combination left.
        g.judge(1, "N3", "A1", "A2", 5);
        Engine::addJudgment(g.m, QStringLiteral("N3"), QStringLiteral("A1"), QStringLiteral("A2"), 3, QStringLiteral("1"));
        g.m.mPID = 1;
        g.m.store().mcAltsActive.Remove(3);
        calculateForCombined(g.m, g.n3, ws);
        const double a1 = g.f.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 1 AND AID = 'A1' AND WRT = 'N3'").toDouble();
        QVERIFY(near(a1, 0.75));
        QVERIFY(near(g.m.mcAltsPrty.Find(QStringLiteral("A2N3"))->Lpriority, 0.25));
        QVERIFY(g.m.mcNodeinfo.Find(QStringLiteral("N3"))->Assessed);
        QVERIFY(near(g.f.scalar("SELECT Eigenvalue FROM NodeInfo WHERE PID = 1 AND NID = 'N3'").toDouble(), 2.0));

        // Alternatives of an individual: values over the best, the pairwise formula.
        g.judge(2, "N3", "A1", "A2", 0.25);
        calculateForEachActiveParticipant(g.m, g.people, g.n3, incon, false, {false, true, false, false}, ws);
        QVERIFY(near(g.f.scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 2 AND AID = 'A2' AND WRT = 'N3'").toDouble(), 1.0));
        QVERIFY(near(g.f.scalar("SELECT ALTVALUE FROM AltsValues WHERE PID = 2 AND AID = 'A1' AND WRT = 'N3'").toDouble(), 0.25));
        QCOMPARE(g.m.mcLLcritFormulas.Find(QStringLiteral("N3"))->FType, QStringLiteral("9"));
    }

    // Keys on the votes page keep the side chosen; a reversal repeated within
    // 500 ms counts once.
    void keypadVotes() {
        double tick = 0;
        float j = keypadVoteJudgment(0, "5", 1000, tick);
        QCOMPARE(j, 5.0f);
        j = keypadVoteJudgment(j, "*", 1000, tick);
        QCOMPARE(j, 0.2f);
        j = keypadVoteJudgment(j, "3", 1100, tick);
        QVERIFY(near(j, 1.0 / 3));
        QCOMPARE(keypadVoteJudgment(j, "0", 1200, tick), 0.0f);
        QCOMPARE(keypadVoteJudgment(j, "#", 1200, tick), 0.0f);
        QCOMPARE(keypadVoteJudgment(j, "-3", 1200, tick), 0.0f);   // never a negative judgment
        QCOMPARE(keypadVoteJudgment(5, "2.5", 1200, tick), 2.5f);
        tick = 0;
        j = keypadVoteJudgment(4, ":", 5000, tick);
        QCOMPARE(j, 0.25f);
        QCOMPARE(keypadVoteJudgment(j, "*", 5300, tick), 0.25f);   // a repeat
        QCOMPARE(keypadVoteJudgment(j, "*", 5600, tick), 4.0f);
        tick = 0;
        QCOMPARE(keypadVoteJudgment(0, "*", 9000, tick), 0.5f);
    }

    // Bar steps move the outer end of the longer part by a share of the bar.
    void barSteps() {
        const BarGeometry g = BarGeometry::forWidth(9535);   // left 1935, right 8935
        QCOMPARE(applyBarStep(0, 0.25f, g), 1.0f);
        const float third = applyBarStep(1, 0.25f, g);
        QVERIFY(near(third, 1.0 / 3));
        QVERIFY(near(applyBarStep(third, 0.25f, g), 1.0 / 99.9));
        QVERIFY(near(applyBarStep(1, -0.25f, g), 3.0));
        QCOMPARE(applyBarStep(4, -1, g), 0.25f);
        double tick = 0;
        QCOMPARE(keypadBarStep("6", 100, tick), -1.0f);
        QCOMPARE(keypadBarStep("6", 300, tick), 0.0f);
        QCOMPARE(keypadBarStep("2", 300, tick), 0.25f);
        QCOMPARE(keypadBarStep("x", 300, tick), 0.0f);
        // Drags: the left end gives 99.9, the right end 1/99.9, the middle equality's neighbour.
        QCOMPARE(dragJudgment(g.left, g), 99.9f);
        QVERIFY(near(dragJudgment(g.right, g), 1.0 / 99.9));
        QVERIFY(near(dragJudgment(g.mid - g.halfWidth / 2, g), 1.0));
        QCOMPARE(dragRow(0, g), 1);
        QCOMPARE(dragRow(g.top + g.height + g.gap / 2 + 1, g), 2);
        QCOMPARE(voteColumn(2.6f), 8);
        QCOMPARE(voteColumn(50), 2);
        QCOMPARE(voteColumn(1.0f / 50), 18);
        QCOMPARE(voteColumn(1), 10);
        QCOMPARE(columnJudgment(11), 0.5f);
        QCOMPARE(barRatioText(1), QStringLiteral("1 : 1.00"));
        QCOMPARE(barRatioText(2.5f), QStringLiteral("2.50: 1"));
    }

    void pollBoxLayout_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("font");
        QTest::newRow("narrow") << 2000.0 << 3 << 2 << 800 << 20;
        QTest::newRow("20 fit at level 0") << 10000.0 << 20 << 9 << 800 << 20;
        QTest::newRow("60 need level 4") << 10000.0 << 60 << 9 << 450 << 18;
    }
    void pollBoxLayout() {
        QFETCH(double, width);
        QFETCH(int, boxes);
        QFETCH(int, perRow);
        QFETCH(int, height);
        QFETCH(int, font);
        const PollLayout p = pollLayout(width, 4000, boxes, 0);
        QCOMPARE(p.perRow, perRow);
        QCOMPARE(p.height, height);
        QCOMPARE(p.fontSize, font);
        QCOMPARE(QList<int>({pollTextOffset(7), pollTextOffset(42), pollTextOffset(123)}), QList<int>({325, 240, 85}));
    }

    void caption() {
        const QString p59(59, QLatin1Char('x')), p60(60, QLatin1Char('x'));
        QCOMPARE(pairwiseCaption("P", p59), QStringLiteral("Compare the relative preference  with respect to: ") + p59);
        QCOMPARE(pairwiseCaption("P", p60), QStringLiteral("Relative preference  wrt: ") + p60);
        QCOMPARE(pairwiseCaption("R", "Goal"), QStringLiteral("Compare  with respect to: Goal"));
    }

    // Sizes stay within 8 to 24 points, but for the one overshoot from an odd size.
    void fontSteps() {
        const struct {
            double size;
            int mode;
            double expected;
        } cases[] = {{24, 1, 24}, {8, 0, 8}, {10, 0, 8}, {9, 0, 8}, {12, 0, 10}, {23, 1, 25}, {25, 1, 24}, {13, 2, 13}};
        for (const auto &c : cases) QCOMPARE(fontStep(c.size, c.mode), c.expected);
    }

    void barTitleCaptions_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("12") << 12.0 << "Alexandra Fitzgerald  ";
        QTest::newRow("15") << 15.0 << "Alexandra ";
        QTest::newRow("16") << 16.0 << "Alexand";
        QTest::newRow("18") << 18.0 << "Alexan";
        QTest::newRow("20") << 20.0 << "Alexa";
        QTest::newRow("24") << 24.0 << "Alex";
        QTest::newRow("above 24 keeps its caption") << 25.0 << "kept";
    }
    void barTitleCaptions() {
        QFETCH(double, size);
        QFETCH(QString, caption);
        QCOMPARE(barTitleCaption(QStringLiteral("Alexandra Fitzgerald"), size, QStringLiteral("kept")), caption);
    }
};

QV_TEST_MAIN(tst_PairIndivCalc)

} // namespace tests_pairindivcalc
#include "tst_pairindivcalc.moc"
