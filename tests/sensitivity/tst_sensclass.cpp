// The sensitivity coordinator without windows: the handover and its working
// arrays, the weight algebra in both modes with Home, the scale top, the sort
// toggle, the legend labels' stacking and the window arrangement by screen.
#include "QvTest.h"
#include "platform/QvError.h"
#include "sensitivity/SensClass.h"

#include <QRandomGenerator>
#include <memory>

namespace tests_sensclass {

namespace {

using Rows = std::vector<std::vector<float>>;

// A coordinator handed rows (criterion 0 the overall) of priorities over
// alternatives 1.., with criterion weights 1.., and initialised.
std::unique_ptr<SensClass> make(const Rows &rows, const std::vector<float> &weights, bool ideal = false,
                                 int numAlt = -1) {
    // Index 0 of the name, cost and weight lists is a filler, as alternatives and criteria count
    // from 1. That is why the sizes are one above the counts.
    auto s = std::make_unique<SensClass>();
    const int crit = int(rows.size()) - 1;
    const int alts = numAlt >= 0 ? numAlt : int(rows[0].size()) - 1;
    std::vector<QString> names(size_t(alts) + 1), ssens(size_t(crit) + 1), costs(size_t(alts) + 1);
    std::vector<bool> infeasible(size_t(alts) + 1, false);
    for (int j = 1; j <= alts; ++j) names[size_t(j)] = QStringLiteral("Alt %1").arg(j);
    for (int i = 1; i <= crit; ++i) ssens[size_t(i)] = QStringLiteral("Crit %1").arg(i);
    s->passData(alts, crit, rows, costs, names, infeasible, ssens, weights, ideal, QStringLiteral("Goal"),
                QStringLiteral("Goal"), QStringLiteral("PERFORMANCE"));
    s->Initialize1();
    s->Initialize2();
    return s;
}

// Weights 0.5, 0.3, 0.2; alternative 1 scores 0.2, 0.5, 0.8 (overall 0.41),
// alternative 2 the rest of each criterion (overall 0.59).
std::unique_ptr<SensClass> threeCriteria(bool ideal = false) {
    // Row 0 has to agree with the weights, because the coordinator takes it as given: 0.5 x 0.2 +
    // 0.3 x 0.5 + 0.2 x 0.8 = 0.41.
    return make({{0, 0.41f, 0.59f}, {0, 0.2f, 0.8f}, {0, 0.5f, 0.5f}, {0, 0.8f, 0.2f}}, {0, 0.5f, 0.3f, 0.2f}, ideal);
}

// AltWeightsCalc takes no criterion, so mChld has to name the moved one first. It takes delta by
// reference and may cut it at the ends of the range, so CritWeightsCalc must come second and get
// the same variable.
void drag(SensClass &s, int c, float delta) {
    s.mChld = c;
    s.AltWeightsCalc(delta);
    s.CritWeightsCalc(delta, c);
}

// Compares with a tolerance, since weights that were dragged away and back carry rounding. A
// failing QVERIFY leaves only this helper, so the calling test runs on after it.
void verifyHome(const SensClass &s) {
    for (int i = 1; i <= s.mNumCrit; ++i) {
        QVERIFY2(qAbs(s.w(i) - s.OW(i)) < 1e-6f, qPrintable(QStringLiteral("weight %1: %2").arg(i).arg(s.w(i))));
        // Needed beside the comparison above: for an original weight of 0, a value of -5e-7 would
        // pass the tolerance.
        QVERIFY(s.w(i) >= 0.0f);
    }
    for (int j = 1; j <= s.mNumAlt; ++j)
        QVERIFY2(qAbs(s.Priority(0, j) - s.SAVEPriority(0, j)) < 1e-6f,
                 qPrintable(QStringLiteral("overall %1: %2 against %3").arg(j).arg(s.Priority(0, j)).arg(s.SAVEPriority(0, j))));
}

} // namespace

// Each test that needs a coordinator builds its own, so no weights, sort state or print flag carry
// over from one slot to another.
class tst_SensClass : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handoverBuildsWorkingArrays() {
        // 120 characters exceed both label limits checked below, 90 normally and 30 while
        // printing, so each cut shows.
        const QString longName(120, QLatin1Char('n'));
        auto s = std::make_unique<SensClass>();
        // Row 2 sums to 4, so its 3 becomes 0.75. Row 1 sums to 0 and tests the division. Row 0
        // already sums to 1 and keeps its values.
        s->passData(2, 2, {{0, 0.25f, 0.75f}, {0, 0, 0}, {0, 3, 1}}, {QString(), "12", "7"}, {QString(), "A", "B"},
                    {false, true, false}, {QString(), longName, "Short"}, {0, 0.4f, 0.6f}, true, "Goal", "Goal", "DYNAMIC");
        QCOMPARE(s->mTypeSens, QStringLiteral("DYNAMIC"));
        // The handover alone does not count as initialised; Initialize2 builds the working arrays
        // and sets the flag.
        QVERIFY(!s->mInitialized);
        s->Initialize2();
        QVERIFY(s->mInitialized);
        // Ideal mode: each row divided by its sum; an all-zero row stays zero.
        QCOMPARE(s->Priority(2, 1), 0.75f);
        // Dividing 0 by the row sum of 0 would give NaN, which fails this comparison.
        QCOMPARE(s->Priority(1, 2), 0.0f);
        QCOMPARE(s->Priority(0, 2), 0.75f);
        // The original priorities stay as handed over, 3 and not 0.75, even though ideal mode
        // scales the working copy.
        QCOMPARE(s->OrigPriorities(2, 1), 3.0f);
        QCOMPARE(s->Ssens(1).size(), 90);
        QCOMPARE(s->ObjName(1), longName);
        // The label one past the last criterion, here 2 + 1, belongs to the overall column.
        // Priorities have no such row: Priority(3, 1) throws below.
        QCOMPARE(s->Ssens(3), QStringLiteral("OVERALL"));
        QCOMPARE(s->Ssens(0), QString());
        // Infeasibility is kept as the text True or False, and the setter rejects other words.
        QCOMPARE(s->AltInfeas(1), QStringLiteral("True"));
        QCOMPARE(s->LnlInfeas(1), QStringLiteral("True"));
        QCOMPARE(s->LnlInfeas(2), QStringLiteral("False"));
        QCOMPARE(s->Costs(1), QStringLiteral("12"));
        QCOMPARE(s->w(2), 0.6f);
        QCOMPARE(s->w(0), 0.0f);
        QCOMPARE(s->Priority(1, 0), 0.0f);
        QCOMPARE(s->NumObj(), 2);
        QVERIFY_THROWS_EXCEPTION(QvError, s->Priority(3, 1));
        QVERIFY_THROWS_EXCEPTION(QvError, s->setLnlInfeas(1, QStringLiteral("maybe")));
        // Labels of 30 characters while the dynamic graph is printed.
        s->mPrintingDynamic = true;
        // Initialize2 can run again on the same handover. The label is cut afresh for the print
        // limit.
        s->Initialize2();
        QCOMPARE(s->Ssens(1).size(), 30);

        // A second handover while the arrays exist changes the scalars only.
        s->passData(5, 4, {{0}}, {}, {}, {}, {}, {}, false, "Goal > A", "Goal > A", "GRADIENT");
        // Type and synthesis mode change, but the counts stay at 2 although 5 and 4 were passed.
        // They have to match the arrays that still exist, or loops over them would run past the
        // end.
        QCOMPARE(s->mTypeSens, QStringLiteral("GRADIENT"));
        QCOMPARE(s->mSynIdeal, 0);
        QCOMPARE(s->mNumAlt, 2);
        QCOMPARE(s->mNumCrit, 2);
        QCOMPARE(s->OrigPriorities(2, 1), 3.0f);
    }

    void manyAlternativesAllKept() {
        // Well above the nine palette colours, so alternatives 10 to 120 need generated ones.
        const int n = 120;
        Rows rows(2, std::vector<float>(n + 1, 1.0f / n));
        auto s = make(rows, {0, 1});
        QCOMPARE(s->mNumAlt, n);
        QVERIFY(s->mNNmax >= n);
        // Generated colours start at alternative 10. Each of the three components stays in the
        // upper half of the range, so none comes out dark.
        for (int j = 10; j <= n; ++j)
            for (int c = 1; c <= 3; ++c) QVERIFY(s->C3(j, c) >= 128 && s->C3(j, c) <= 256);
        QCOMPARE(s->Color(1), 9);
        QCOMPARE(s->Color(9), 1);
        QCOMPARE(s->altColor(2), QColor(255, 0, 0));
        // Nine alternatives or fewer: every colour from the palette, no C3 at all.
        auto few = threeCriteria();
        QVERIFY_THROWS_EXCEPTION(QvError, few->C3(1, 1));
    }

    void moveOneWeight_data() {
        QTest::addColumn<bool>("ideal");
        QTest::newRow("distributive") << false;
        QTest::newRow("ideal") << true;
    }
    void moveOneWeight() {
        QFETCH(bool, ideal);
        auto s = threeCriteria(ideal);
        drag(*s, 1, 0.1f);
        // The other weights share what is left in their old proportion. They scale by (1 - 0.6) /
        // (1 - 0.5) = 0.8, so 0.3 becomes 0.24 and 0.2 becomes 0.16.
        QVERIFY(qAbs(s->w(1) - 0.6f) < 1e-6f);
        QVERIFY(qAbs(s->w(2) - 0.24f) < 1e-6f);
        QVERIFY(qAbs(s->w(3) - 0.16f) < 1e-6f);
        // 0.41 + 0.1 x (0.2 - 0.41) / 0.5 = 0.6 x 0.2 + 0.24 x 0.5 + 0.16 x 0.8
        QVERIFY(qAbs(s->UNPriority(0, 1) - 0.368f) < 1e-6f);
        QVERIFY(qAbs(s->UNPriority(0, 2) - 0.632f) < 1e-6f);
        // The overall row is drawn as it is (it sums to 1 here in both modes).
        QVERIFY(qAbs(s->Priority(0, 1) - 0.368f) < 1e-6f);
        QCOMPARE(s->UNPriority(1, 1), 0.2f);   // the criterion rows do not move
    }

    void weightToTheEndsAndBack_data() {
        QTest::addColumn<float>("step");
        // 0.0625 is exact in binary, so eight steps add up to exactly 0.5 and any drift comes from
        // the weight algebra itself.
        QTest::addColumn<int>("steps");
        QTest::newRow("to 1 in one move") << 0.5f << 1;
        QTest::newRow("to 1 in steps") << 0.0625f << 8;
        QTest::newRow("to 0 in one move") << -0.5f << 1;
        QTest::newRow("to 0 in steps") << -0.0625f << 8;
        QTest::newRow("past 1 is held at 1") << 0.75f << 1;
    }
    void weightToTheEndsAndBack() {
        QFETCH(float, step);
        QFETCH(int, steps);
        auto s = threeCriteria();
        // Each drag starts from the weights the previous one left, so errors could build up over
        // the eight steps.
        for (int k = 0; k < steps; ++k) drag(*s, 1, step);
        const float end = step > 0 ? 1.0f : 0.0f;
        QVERIFY(qAbs(s->w(1) - end) < 1e-6f);
        for (int i = 1; i <= 3; ++i) QVERIFY(s->w(i) >= 0.0f && s->w(i) <= 1.0f);
        if (end == 1.0f) {
            QVERIFY(qAbs(s->Priority(0, 1) - 0.2f) < 1e-6f);   // all weight on criterion 1
            // At the top it moves no further up, and the refusal leaves the weights alone.
            float up = 0.1f;
            // Called directly and not through drag(), whose by-value delta would hide that the
            // move was cut to 0.
            s->AltWeightsCalc(up);
            QCOMPARE(up, 0.0f);
            s->CritWeightsCalc(up, 1);
            QCOMPARE(s->w(1), 1.0f);
            QCOMPARE(s->w(2), 0.0f);
        } else {
            // With criterion 1 at 0, the others double from 0.3 and 0.2 to 0.6 and 0.4, which
            // gives 0.62 for alternative 1.
            QVERIFY(qAbs(s->Priority(0, 1) - (0.6f * 0.5f + 0.4f * 0.8f)) < 1e-6f);
        }
        // Back to 0.5 the way it came.
        drag(*s, 1, 0.5f - s->w(1));
        // At the top end the other weights read 0, so their 3 to 2 proportion can no longer be
        // taken from w(). It still has to come back as 0.3 and 0.2.
        verifyHome(*s);
        QVERIFY(qAbs(s->w(2) - 0.3f) < 1e-6f);
    }

    void homeRestoresTheHandover_data() {
        QTest::addColumn<bool>("ideal");
        QTest::newRow("distributive") << false;
        QTest::newRow("ideal") << true;
    }
    void homeRestoresTheHandover() {
        QFETCH(bool, ideal);
        auto s = threeCriteria(ideal);
        // Two drags on different criteria, neither reaching an end: criterion 2 goes to 0.7, which
        // scales criterion 3 to about 0.086, and the second drag lowers that to about 0.036.
        drag(*s, 2, 0.4f);
        drag(*s, 3, -0.05f);
        s->HomeJudgments();
        for (int i = 1; i <= 3; ++i) QCOMPARE(s->w(i), s->OW(i));
        for (int i = 0; i <= 3; ++i)
            for (int j = 1; j <= 2; ++j) QCOMPARE(s->Priority(i, j), s->SAVEPriority(i, j));
        QVERIFY(!s->mUpdateChanges);
    }

    void homeWeightOfZero() {
        auto s = make({{0, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, {0, 0.5f, 0.5f}}, {0, 1.0f, 0.0f});
        s->setWeightsBack();
        // Home brings a zero weight back as 1e-20, so a restored weight must not be tested for
        // equality with 0. QCOMPARE is relative for floats and would tell the two apart.
        QCOMPARE(s->w(2), 1e-20f);
        QCOMPARE(s->w(1), 1.0f);
    }

    void idealRowSummingToZeroKeepsItsValues() {
        auto s = make({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0.5f, 0.5f}, true);
        // 0.7 is a marker on a row of zeros. Dividing by the row's sum, or copying the zeros over
        // it, would lose it.
        s->setPriority(0, 1, 0.7f);
        drag(*s, 1, 0.1f);
        QCOMPARE(s->Priority(0, 1), 0.7f);
    }

    void scaleTop_data() {
        QTest::addColumn<float>("largest");
        QTest::addColumn<float>("top");
        // The top is the next tenth strictly above the largest value: 0.456 gives 0.5, while 0.3
        // moves on to 0.4. With nothing above 0 it is still 0.1, so the scale never has zero
        // height.
        QTest::newRow("zeros") << 0.0f << 0.1f;
        QTest::newRow("0.05") << 0.05f << 0.1f;
        QTest::newRow("0.3 is not its own top") << 0.3f << 0.4f;
        QTest::newRow("0.456") << 0.456f << 0.5f;
        QTest::newRow("0.89") << 0.89f << 0.9f;
        QTest::newRow("0.9") << 0.9f << 1.0f;
        QTest::newRow("0.95") << 0.95f << 1.0f;
        QTest::newRow("0.9999995") << 0.9999995f << 1.0f;
    }
    void scaleTop() {
        QFETCH(float, largest);
        QFETCH(float, top);
        SensClass s;
        // The largest value stands in the last cell, after half of it and a -3, so the search has
        // to cover the whole matrix and must not go by magnitude.
        s.Get_Y_Scale_Multiplier({{0, 0, 0}, {0, largest * 0.5f, -3.0f}, {0, 0, largest}}, 2, 2);
        QCOMPARE(s.mMymult, top);
    }

    void sortToggle() {
        auto s = make({{0, 0.2f, 0.5f, 0.3f, 0.5f}, {0, 0.2f, 0.5f, 0.3f, 0.5f}}, {0, 1.0f});
        s->setAltName(4, QStringLiteral("Alt 4"));
        drag(*s, 1, -0.3f);   // discarded by the sort
        s->ToggleSort();
        QVERIFY(s->mSS);
        QStringList order;
        for (int j = 1; j <= 4; ++j) order << s->AltName(j);
        // Largest first; alternatives 2 and 4 tie and keep their order.
        QCOMPARE(order, QStringList({"Alt 2", "Alt 4", "Alt 3", "Alt 1"}));
        QCOMPARE(s->Priority(0, 3), 0.3f);
        // The saved priorities are sorted along with the names. Otherwise Home would put values
        // back under the wrong alternatives.
        QCOMPARE(s->SAVEPriority(0, 1), 0.5f);
        QCOMPARE(s->w(1), 1.0f);
        // The second toggle has to bring back the handover order, not reverse the sorted one.
        s->ToggleSort();
        QVERIFY(!s->mSS);
        order.clear();
        for (int j = 1; j <= 4; ++j) order << s->AltName(j);
        QCOMPARE(order, QStringList({"Alt 1", "Alt 2", "Alt 3", "Alt 4"}));
        QCOMPARE(s->Priority(0, 1), 0.2f);
    }

    void legendExample_data() {
        QTest::addColumn<bool>("overlap");
        QTest::addColumn<QList<double>>("tops");
        QTest::newRow("moved apart") << false << QList<double>{900, 1100, 3000};
        QTest::newRow("overlapping") << true << QList<double>{1000, 1100, 3000};
    }
    void legendExample() {
        QFETCH(bool, overlap);
        QFETCH(QList<double>, tops);
        // Label 1 spans 1000 to 1200 and label 2 starts at 1100, so label 1 moves up by 100 to
        // 900. Label 3 is clear of both and stays.
        std::vector<SensLayout::LegendBox> b{{}, {0, 1000, 1335, 200}, {0, 1100, 1335, 200}, {0, 3000, 1335, 200}};
        const std::vector<int> order = SensLayout::arrangeLegend(b, overlap);
        // Lowest on the screen first; the last in the list ends up in front.
        QCOMPARE(order, (std::vector<int>{0, 3, 2, 1}));
        for (int j = 1; j <= 3; ++j) QCOMPARE(b[size_t(j)].top, tops[j - 1]);
    }

    void legendLabelsNeverOverlap() {
        // The fixed seed gives the same layouts in every run, so a reported round can be repeated.
        QRandomGenerator rng(26);
        for (int round = 0; round < 50; ++round) {
            const int n = 1 + int(rng.bounded(30));
            std::vector<SensLayout::LegendBox> b(size_t(n) + 1);
            // Tops lie in 0 to 3999 and heights in 150 to 349. Thirty labels need at least 4500,
            // so crowded rounds cannot fit in the range the tops came from.
            for (int j = 1; j <= n; ++j) b[size_t(j)] = {0, double(rng.bounded(4000)), 1335, double(150 + rng.bounded(200))};
            SensLayout::arrangeLegend(b, false);
            for (int a = 1; a <= n; ++a)
                for (int c = a + 1; c <= n; ++c) {
                    const auto &x = b[size_t(a)], &y = b[size_t(c)];
                    // All labels share left edge and width, so only vertical separation counts.
                    // They may touch; 1e-9 absorbs rounding.
                    QVERIFY2(x.top + x.height <= y.top + 1e-9 || y.top + y.height <= x.top + 1e-9,
                             qPrintable(QStringLiteral("round %1: labels %2 and %3 overlap").arg(round).arg(a).arg(c)));
                }
        }
    }

    void screenFactor_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("factor");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 0.0 << 1.0;
        QTest::newRow("1280 x 864") << QSize(1280, 864) << 1.28 << 1.0;
        QTest::newRow("800 x 600") << QSize(800, 600) << 0.0 << 1.28;
        // A screen size outside the known ones returns the previous factor unchanged, and 0.0
        // stands for none known yet.
        QTest::newRow("unknown keeps the earlier") << QSize(1920, 1080) << 1.28 << 1.28;
        QTest::newRow("unknown first") << QSize(1920, 1080) << 0.0 << 0.0;
    }
    void screenFactor() {
        QFETCH(QSize, pixels);
        QFETCH(double, previous);
        QFETCH(double, factor);
        QCOMPARE(SensLayout::screenFactor(pixels, previous), factor);
    }

    void arrangement() {
        // Four and five windows on 800 x 600 (12000 x 9000 twips).
        std::vector<QRect> r = SensLayout::arrange(4, 12000, 9000, 768.0 / 600.0);
        // Four windows form a two by two grid with a gap of 10 between the rows: 4244 + 10 = 4254.
        QCOMPARE(r[1], QRect(0, 0, 6000, 4244));
        QCOMPARE(r[2], QRect(6000, 0, 6000, 4244));
        QCOMPARE(r[3], QRect(0, 4254, 6000, 4244));
        QCOMPARE(r[4], QRect(6000, 4254, 6000, 4244));
        r = SensLayout::arrange(5, 12000, 9000, 768.0 / 600.0, 700);
        // The fifth window has half the screen's width and height and lies centred over the other
        // four: (12000 - 6000) / 2 = 3000.
        QCOMPARE(r[5], QRect(3000, 2250, 6000, 4500));
        // 1920 x 1080 before any known size: plain halves.
        r = SensLayout::arrange(4, 28800, 16200, 0.0);
        QCOMPARE(r[3], QRect(0, 8110, 14400, 8100));
        r = SensLayout::arrange(3, 28800, 16200, 1.0);
        // Three windows are stacked at full width, each a third of the height, 16200 / 3 = 5400,
        // without the gap of the grid.
        QCOMPARE(r[3], QRect(0, 10800, 28800, 5400));
        r = SensLayout::arrange(2, 28800, 16200, 1.0);
        QCOMPARE(r[2], QRect(0, 8100, 28800, 8100));
        // Counts of 1 and 6 give an empty list, so a caller has to check before it indexes the
        // result.
        QVERIFY(SensLayout::arrange(1, 28800, 16200, 1.0).empty());
        QVERIFY(SensLayout::arrange(6, 28800, 16200, 1.0).empty());
    }

    void windowNumbers() {
        QCOMPARE(SensClass::SensFrmNumber(QStringLiteral("frmGradient")).toInt(), 3);
        // toInt() on an invalid value would give 0, so an unknown name has to be detected with
        // isValid().
        QVERIFY(!SensClass::SensFrmNumber(QStringLiteral("frmMain")).isValid());
    }
};

QV_TEST_MAIN(tst_SensClass)

} // namespace tests_sensclass
#include "tst_sensclass.moc"
