// The details of a synthesis: the rows per covering objective and alternative
// agree with the summary's priorities in both modes (cost objectives inverted,
// unassessed objectives left out, the hidden ideal alternative renormalised),
// and the details pane over a model alone: headers, texts, total rows,
// grouping by alternative, and a fill that never changes the model's mode.
#include "DetailsModel.h"
#include "ModelFixture.h"
#include "ModelTree.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "engine/Synthesis.h"
#include "synthesis/SynthesisDetails.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QCheckBox>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_synthesisdetails {

namespace {

bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

// The details' model (DetailsModel.h) alone, in a tree of its own.
struct Model : QvTest::ModelAndTree, QvTest::DetailsModel {
    Model() : QvTest::DetailsModel(*context) {}
};

// The same model as a plain hierarchy, for the synthesis itself.
void plain(const ModelContext &m, Synthesis::Hierarchy &h, Synthesis::Alternatives &a) {
    const QStringList keys{"N1", "N2", "N3", "N4", "N5"};
    const QList<int> parents{-1, 0, 0, 2, 2};
    for (int i = 0; i < keys.size(); ++i) {
        const NodeInfo &r = m.mcNodeinfo.Item(keys[i]);
        h.add(keys[i], keys[i], parents[i], float(r.Lpriority), r.Assessed, r.jType == "C");
    }
    a.local.assign(h.nodes.size(), {});
    for (const QString &aid : m.mcAltsActive) {
        a.names.append(m.mcAltsGlobal.Item(aid).AltName);
        a.infeasible.push_back(false);
    }
    for (int i = 1; i < keys.size(); ++i)
        for (const QString &aid : m.mcAltsActive)
            if (const AltPrty *p = m.mcAltsPrty.Find(aid + keys[i])) a.local[size_t(i)].push_back(float(p->Lpriority));
}

} // namespace

class tst_SynthesisDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each alternative's rows add up to its overall priority, as the summary shows it.
    void rowsAgreeWithTheSynthesis_data() {
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<bool>("hideIdeal");
        QTest::addColumn<QString>("unassessed");
        QTest::addColumn<QString>("start");
        QTest::newRow("distributive") << false << false << "" << "N1";
        QTest::newRow("ideal") << true << false << "" << "N1";
        QTest::newRow("distributive, ideal alternative hidden") << false << true << "" << "N1";
        QTest::newRow("ideal, ideal alternative hidden") << true << true << "" << "N1";
        QTest::newRow("distributive, an objective not assessed") << false << false << "N4" << "N1";
        QTest::newRow("ideal, an objective not assessed") << true << false << "N4" << "N1";
        QTest::newRow("distributive from a node") << false << false << "" << "N3";
        QTest::newRow("ideal from a node") << true << true << "" << "N3";
    }
    void rowsAgreeWithTheSynthesis() {
        QFETCH(bool, ideal);
        QFETCH(bool, hideIdeal);
        QFETCH(QString, unassessed);
        QFETCH(QString, start);
        Model f;
        f.m.mSynIdeal = ideal ? -1 : 0;
        f.m.mHideIdealAlternative = hideIdeal;
        if (!unassessed.isEmpty()) f.m.store().mcNodeinfo.Item(unassessed).Assessed = false;
        TreeViews::mtv(f.m)->setSelectedItem(TreeViews::mtv(f.m)->Nodes(start));

        Synthesis::Hierarchy h;
        Synthesis::Alternatives a;
        plain(f.m, h, a);
        const int startIndex = start == "N1" ? 0 : 2;
        const Synthesis::Result r = Synthesis::synthesizeFrom(h, startIndex, a, ideal, false);
        std::vector<double> expected(r.priorities.begin() + 1, r.priorities.end());
        if (hideIdeal) {
            const double z = expected[0];
            expected.erase(expected.begin());
            for (double &p : expected) p /= 1.0 - z;
        }

        const SynthesisDetails::Table t = SynthesisDetails::computeTable(f.m, start == "N1" ? 1 : 2);
        QCOMPARE(t.levels, 3);
        const int shown = hideIdeal ? 3 : 4;
        const int leaves = start == "N1" ? 3 : 2;
        QCOMPARE(int(t.rows.size()), leaves * shown);
        std::vector<double> sums(size_t(shown), 0.0);
        double all = 0;
        for (const auto &row : t.rows) {
            sums[size_t(row.altIndex - (hideIdeal ? 2 : 1))] += row.weight;
            all += row.weight;
        }
        QVERIFY(near(all, 1.0));
        for (int k = 0; k < shown; ++k)
            QVERIFY2(near(sums[size_t(k)], expected[size_t(k)], 1e-5),
                     qPrintable(QString("alt %1: %2 vs %3").arg(k).arg(sums[size_t(k)]).arg(expected[size_t(k)])));
    }

    // Under the cost objective the cheapest alternative weighs most, in ideal
    // mode the best one under each objective carries the objective's whole
    // weight before the normalisation, and names are whole.
    void rowsOfOneObjective() {
        Model f;
        f.m.mSynIdeal = -1;
        const SynthesisDetails::Table t = SynthesisDetails::computeTable(f.m, 1);
        QCOMPARE(t.rows[0].path, QStringList{"Cost"});
        QCOMPARE(t.rows[4].path, (QStringList{"Benefit", "Speed"}));
        QCOMPARE(t.rows[2].altName, QString("A name much longer than fifteen"));
        // Cost: 0.1 (the ideal alternative) is the cheapest.
        QVERIFY(t.rows[0].weight > t.rows[1].weight);
        QVERIFY(near(t.rows[2].weight, t.rows[3].weight));
        // Ideal: under Speed A3 (0.5) gets 0.3 of the whole, 0.4 under Cost for A0, before the normalisation.
        QVERIFY(near(t.rows[7].weight / t.rows[0].weight, 0.3 / 0.4));
    }

    // The pane: headers, paths, the formatted weights, the hidden first column.
    void gridAfterAFill() {
        Model f;
        f.m.mSynIdeal = 0;
        f.m.mHideIdealAlternative = true;
        SynthesisDetails d(f.m);
        d.resize(800, 400);
        d.subSynthesisDetails();
        FlexGrid &g = *d.flxSynDetails;
        QCOMPARE(d.mLevels, 3);
        QVERIFY(!d.mAbort);
        QCOMPARE(g.Cols(), 5);
        QCOMPARE(g.Rows(), 1 + 3 * 3);
        QCOMPARE(g.TextMatrix(0, 1), QString("Level 1"));
        QCOMPARE(g.TextMatrix(0, 2), QString("Level 2"));
        QCOMPARE(g.TextMatrix(0, 3), QString("Alts"));
        QCOMPARE(g.TextMatrix(0, 4), QString("Prty"));
        QVERIFY(g.ColHidden(0));
        QCOMPARE(g.TextMatrix(1, 1), QString("Cost"));
        QCOMPARE(g.TextMatrix(1, 2), QString());          // a shallow objective leaves the deeper level empty
        QCOMPARE(g.TextMatrix(1, 3), QString("Alpha"));
        QCOMPARE(g.TextMatrix(4, 2), QString("Speed"));
        double sum = 0;
        for (int r = 1; r < g.Rows(); ++r) sum += g.ValueMatrix(r, 4);
        QVERIFY(std::fabs(sum - 1.0) < 0.003);
        QCOMPARE(g.TextMatrix(1, 4).left(1), QString("."));   // "##.##0": no leading zero
        // Equal level names of adjacent rows show as one cell.
        int r1, c1, r2, c2;
        g.GetMergedRange(5, 1, r1, c1, r2, c2);
        QCOMPARE(r1, 4);
        QCOMPARE(r2, 9);
        QCOMPARE(g.ColWidth(1) >= 900, true);
    }

    // Totals per level in percent; clearing them refills and disables "Outline".
    void totals() {
        Model f;
        f.m.mSynIdeal = 0;
        f.m.mHideIdealAlternative = true;
        SynthesisDetails d(f.m);
        d.subSynthesisDetails();
        FlexGrid &g = *d.flxSynDetails;
        QVERIFY(!d.chkOutline->isEnabled());
        d.chkShowTotals->click();
        QVERIFY(SynthesisDetails::gSynShowTotals);
        QVERIFY(d.chkOutline->isEnabled());
        QStringList totals;
        double level1 = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.IsSubtotal(r)) {
                totals << g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2);
                if (g.RowOutlineLevel(r) == 1) level1 += g.ValueMatrix(r, 4);
                QCOMPARE(g.Cell(flexcpBackColor, r, 4).value<QColor>(), QColor(255, 255, 128));
                QVERIFY(g.Cell(flexcpFontBold, r, 4).toBool());
            }
        // Two level-1 groups and two level-2 groups below "Benefit" (Cost has no level-2 name).
        QCOMPARE(totals.size(), 4);
        QVERIFY(std::fabs(level1 - 100.0) < 0.3);
        QCOMPARE(g.Rows(), 1 + 9 + 4);

        d.chkOutline->click();
        QCOMPARE(g.OutlineBar(), flexOutlineBarSimple);
        d.chkShowTotals->click();
        QCOMPARE(g.Rows(), 1 + 9);
        QVERIFY(!d.chkOutline->isEnabled());
        d.chkShowTotals->click();
        QVERIFY(d.chkOutline->isEnabled());
        QVERIFY(d.chkOutline->isChecked());
    }

    // Grouped by alternative, totals per alternative; ungrouped, the tree order is back.
    void byAlternatives() {
        Model f;
        f.m.mSynIdeal = -1;
        f.m.mHideIdealAlternative = true;
        SynthesisDetails d(f.m);
        d.subSynthesisDetails();
        FlexGrid &g = *d.flxSynDetails;
        d.chkByAlts->click();
        QVERIFY(SynthesisDetails::gSynByAlts);
        QCOMPARE(g.TextMatrix(0, 1), QString("Alts"));
        QCOMPARE(g.TextMatrix(0, 2), QString("Level 1"));
        QCOMPARE(g.TextMatrix(1, 1), QString("A name much longer than fifteen"));
        QCOMPARE(g.TextMatrix(3, 1), QString("A name much longer than fifteen"));
        QCOMPARE(g.TextMatrix(4, 1), QString("Alpha"));
        d.chkShowTotals->click();
        int perAlt = 0;
        double share = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 1) {
                ++perAlt;
                share += g.ValueMatrix(r, 4);
            }
        QCOMPARE(perAlt, 3);
        QVERIFY(std::fabs(share - 100.0) < 0.3);

        d.chkByAlts->click();
        QCOMPARE(g.TextMatrix(0, 3), QString("Alts"));
        QCOMPARE(g.TextMatrix(0, 1), QString("Level 1"));
        int first = 1;
        while (g.IsSubtotal(first)) ++first;
        QCOMPARE(g.TextMatrix(first, 1), QString("Cost"));
        QCOMPARE(g.TextMatrix(first, 3), QString("Alpha"));
    }

    // Grouped by alternative, every alternative keeps its own rows and total:
    // names alike in their first 15 characters, or alike altogether, do not
    // merge into one group.
    void byAlternativesGroupsByKey() {
        Model f;
        f.m.mSynIdeal = 0;
        f.m.mHideIdealAlternative = true;
        f.m.store().mcAltsGlobal.Item("A1").AltName = "Airport business center";
        f.m.store().mcAltsGlobal.Item("A2").AltName = "Airport business park";
        f.m.store().mcAltsGlobal.Item("A3").AltName = "Airport business park";   // the same name twice
        SynthesisDetails d(f.m);
        d.subSynthesisDetails();
        FlexGrid &g = *d.flxSynDetails;
        d.chkByAlts->click();
        d.chkShowTotals->click();
        QStringList groups;
        double share = 0;
        int data = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 1) {
                groups << g.TextMatrix(r, 1);
                share += g.ValueMatrix(r, 4);
            } else if (!g.IsSubtotal(r)) {
                ++data;
            }
        }
        QCOMPARE(groups, (QStringList{"Airport business center", "Airport business park", "Airport business park"}));
        QVERIFY(std::fabs(share - 100.0) < 0.3);
        QCOMPARE(data, 3 * 3);   // no row lost
        // Each alternative's total is its own synthesis share, not the sum of two.
        const SynthesisDetails::Table t = SynthesisDetails::computeTable(f.m, 1);
        std::vector<double> expected(4, 0.0);
        for (const auto &row : t.rows) expected[size_t(row.altIndex - 1)] += 100.0 * row.weight;
        int k = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 1) {
                const int altIndex = k == 0 ? 2 : k + 2;   // A1 (position 2), then A2, A3
                QVERIFY2(std::fabs(g.ValueMatrix(r, 4) - expected[size_t(altIndex - 1)]) < 0.3,
                         qPrintable(QString("%1: %2 vs %3").arg(groups[k]).arg(g.ValueMatrix(r, 4)).arg(expected[size_t(altIndex - 1)])));
                ++k;
            }
        // The names are whole in the workbook's table too.
        QCOMPARE(t.rows[0].altName, QString("Airport business center"));
    }

    // From a node of global priority 0 in distributive mode the rows show the
    // weights relative to that node; no message, and the model keeps its mode.
    void distributiveFromANodeOfNoWeight() {
        QvTest::Prompts p;
        Model f;
        f.m.mSynIdeal = 0;
        f.m.changes().setUnsavedByHand(false);
        f.m.store().mcNodeinfo.Item("N3").Lpriority = 0.0;
        TreeViews::mtv(f.m)->setSelectedItem(TreeViews::mtv(f.m)->Nodes(QStringLiteral("N3")));
        SynthesisDetails d(f.m);
        d.mSynWhat = 2;
        d.subSynthesisDetails();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.mSynIdeal, qint16(0));
        QVERIFY(!f.m.mEditsNotInWorkingCopy);
        const FlexGrid &g = *d.flxSynDetails;
        QCOMPARE(g.Rows(), 1 + 2 * 4);
        // Speed and Comfort weigh 0.5 each within the node: A3 under Speed is 0.5 * 0.5.
        QCOMPARE(g.TextMatrix(4, 4), QString(".250"));
    }

    void noAlternatives() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "No details available.");
        Model f;
        f.m.store().mcAltsActive.Clear();
        SynthesisDetails d(f.m);
        d.subSynthesisDetails();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(d.mAbort);
        QCOMPARE(d.flxSynDetails->Rows(), 1);
    }

    // A resize of an inner column gives the next one the rest of the pane;
    // column 1 never ends narrower than 900 twips after a fit.
    void columnWidths() {
        Model f;
        SynthesisDetails d(f.m);
        d.resize(600, 300);
        d.subSynthesisDetails();
        FlexGrid &g = *d.flxSynDetails;
        g.setColWidth(2, 1500);
        d.flxSynDetails_AfterUserResize(-1, 2);
        int s = 0;
        for (int c = 1; c < g.Cols(); ++c) s += g.ColWidth(c);
        QCOMPARE(s, int(Twips::fromPixelsX(d.width())) - 330);   // the columns fill the pane
        g.setColWidth(1, 1000);
        for (int c = 2; c < g.Cols(); ++c) g.setColWidth(c, 30000);
        d.adjustColOne();
        QCOMPARE(g.ColWidth(1), 900);
        g.setColWidth(1, 5000);
        for (int c = 2; c < g.Cols(); ++c) g.setColWidth(c, 100);
        d.flxSynDetails_AfterUserResize(-1, g.Cols() - 1);
        QVERIFY(g.ColWidth(1) > 1200);
    }

    // Long names of the deeper levels and of the alternatives are shown whole
    // in a pane wide enough for them: their columns are fitted to them on the
    // first fill, and column 1 takes the rest.
    void longNamesAreWhole_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1600 x 1000") << 1400;
        QTest::newRow("1366 x 768") << 1100;
    }
    void longNamesAreWhole() {
        QFETCH(int, width);
        Model f;
        TreeViews::mtv(f.m)->Nodes(QStringLiteral("N4")).setText(QStringLiteral("Physicians' acceptance of the new scheduling workflow"));
        TreeViews::mtv(f.m)->Nodes(QStringLiteral("N5")).setText(QStringLiteral("Comfort"));
        f.m.store().mcAltsGlobal.Item(QStringLiteral("A1")).AltName = QStringLiteral("MedLedger Pro");
        SynthesisDetails d(f.m);
        d.resize(width, 400);
        d.show();
        d.subSynthesisDetails();
        FlexGrid &g = *d.flxSynDetails;
        QVERIFY(!d.mAbort);
        const QFontMetrics fm(g.font());
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 1; c < g.Cols(); ++c) {
                const QString text = g.TextMatrix(r, c);
                const int need = fm.horizontalAdvance(text) + 4;
                QVERIFY2(Twips::toPixelsX(g.ColWidth(c)) >= need,
                         qPrintable(QStringLiteral("%1 in column %2: %3 px of %4").arg(text).arg(c).arg(Twips::toPixelsX(g.ColWidth(c))).arg(need)));
            }
    }
};

QV_TEST_MAIN(tst_SynthesisDetails)

} // namespace tests_synthesisdetails
#include "tst_synthesisdetails.moc"
