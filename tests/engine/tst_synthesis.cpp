// Synthesis of overall priorities: from the goal or a current node, to the
// alternatives or to the covering objectives, and through a level, in both
// modes, against hand-computed figures.
#include "QvTest.h"
#include "engine/Synthesis.h"

#include <cmath>
#include <functional>

namespace tests_synthesis {

using namespace Synthesis;

namespace {

// The relative part absorbs the rounding of weights given as float literals. The fixed 1e-9
// matters when a figure is zero, as the relative tolerance then shrinks with the other figure and
// a tiny residue would fail.
bool closeRel(double a, double b, double rel = 1e-6) {
    return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + 1e-9;
}

using Builder = std::function<int(Hierarchy &, Alternatives &)>;  // returns the start node

// B alone is flagged infeasible, so a result whose flags are shifted by one position no longer
// matches.
Alternatives abc() {
    Alternatives a;
    a.names = {"A", "B", "C"};
    a.infeasible = {false, true, false};
    return a;
}

// Files the priorities under the node index that Hierarchy::add returned, growing the list as
// needed. Skipped nodes, such as the goal, are left with an empty vector. The index must not be
// negative, since the cast would turn it into a huge size.
void put(Alternatives &a, int node, std::vector<float> v) {
    if (a.local.size() <= size_t(node)) a.local.resize(size_t(node) + 1);
    a.local[size_t(node)] = std::move(v);
}

// Goal with two assessed covering objectives 0.6 and 0.4.
int worked(Hierarchy &h, Alternatives &a, bool secondAssessed = true, bool goalCost = false) {
    // Distributive result for A is 0.6 * 0.5 + 0.4 * 0.2 = 0.38, and likewise 0.26 for B and 0.36
    // for C. The two flags let rows drop O2 from the assessed objectives or mark the goal as a
    // cost without repeating the tree.
    a = abc();
    const int g = h.add("N1", "Goal", -1, 1.0f, false, goalCost);
    const int o1 = h.add("N2", "O1 (L: .600)", g, 0.6f, true);
    const int o2 = h.add("N3", "O2", g, 0.4f, secondAssessed);
    put(a, o1, {0.5f, 0.3f, 0.2f});
    put(a, o2, {0.2f, 0.2f, 0.6f});
    return g;
}

// Goal -> P1 0.6 -> X .5, Y .5 and P2 0.4 -> "X (L: .3)" .3, Z .7.
int coveringTree(Hierarchy &h, Alternatives &) {
    // The two X nodes differ by the "(L: ...)" suffix, and the expected rows count them as one:
    // 0.6 * 0.5 + 0.4 * 0.3 = 0.42, beside 0.3 for Y and 0.28 for Z.
    const int g = h.add("N1", "Goal", -1, 1.0f);
    const int p1 = h.add("N2", "P1", g, 0.6f);
    const int p2 = h.add("N3", "P2", g, 0.4f);
    h.add("N4", "X", p1, 0.5f);
    h.add("N5", "Y", p1, 0.5f);
    h.add("N6", "X (L: .300)", p2, 0.3f);
    h.add("N7", "Z", p2, 0.7f);
    return g;
}

// One row of synthesizeFrom: how to build the input, the arguments to pass and the figures to
// expect. With levels at 0 the depth is worked out from the plex. An empty name list stands for A,
// B, C, so a row that expects no names at all gives the single entry "-".
struct Case {
    Builder build;
    bool ideal;
    bool coveringOnly;
    int levels;
    std::vector<double> expected;  // entries 1..numAlt
    QStringList names;             // empty: the alternatives A, B, C
};

// Qt's data table carries just an index into this list, so the builders and vectors of a Case need
// no registration as a meta type.
QList<Case> &cases() {
    static QList<Case> list;
    return list;
}

} // namespace

// Qt runs synthesizeFrom and synthesizeThru once for each row that the matching _data slot adds;
// the slots without a _data partner run once.
class tst_Synthesis : public QObject {
    Q_OBJECT

private slots:
    void synthesizeFrom_data() {
        QTest::addColumn<int>("index");
        // Indexes start from zero again if the data slot is run more than once in a process.
        cases().clear();
        // The case is appended first, so size() - 1 is its own index.
        auto row = [](const char *name, Case c) {
            cases().append(std::move(c));
            QTest::newRow(name) << int(cases().size() - 1);
        };
        row("worked distributive", {[](Hierarchy &h, Alternatives &a) { return worked(h, a); }, false, false, 0,
                                    {0.38, 0.26, 0.36}, {}});
        // Each objective is divided by its largest entry before weighting: O1 becomes (1, .6, .4)
        // and O2 (1/3, 1/3, 1). The weighted sums .7333, .4933 and .64 add up to 1.8667, which
        // brings the result back to a total of 1.
        row("worked ideal", {[](Hierarchy &h, Alternatives &a) { return worked(h, a); }, true, false, 0,
                             {0.7333333 / 1.8666667, 0.4933333 / 1.8666667, 0.64 / 1.8666667}, {}});
        row("more levels than the plex", {[](Hierarchy &h, Alternatives &a) { return worked(h, a); }, false, false,
                                          9, {0.38, 0.26, 0.36}, {}});
        // The goal's own flag must leave its children alone, so the figures equal those of the
        // first row.
        row("cost of the goal does not invert",
            {[](Hierarchy &h, Alternatives &a) { return worked(h, a, true, true); }, false, false, 0,
             {0.38, 0.26, 0.36}, {}});
        // O2 adds nothing, leaving 0.6 * (.5, .3, .2) = (.3, .18, .12). Dividing by the 0.6 that
        // remains restores O1's own priorities.
        row("unassessed leaf loses its weight",
            {[](Hierarchy &h, Alternatives &a) { return worked(h, a, false); }, false, false, 0, {0.5, 0.3, 0.2}, {}});
        // Benefit 0.5 (0.5, .25, .25) and cost 0.5 with the same figures,
        // inverted to (2, 4, 4): (.2, .4, .4) distributive, (.5, 1, 1) ideal.
        auto benefitAndCost = [](Hierarchy &h, Alternatives &a) {
            a = abc();
            const int g = h.add("N1", "Goal", -1, 1.0f);
            const int b = h.add("N2", "Benefit", g, 0.5f, true);
            const int c = h.add("N3", "Cost", g, 0.5f, true, true);
            put(a, b, {0.5f, 0.25f, 0.25f});
            put(a, c, {0.5f, 0.25f, 0.25f});
            return g;
        };
        // For A, 0.5 * 0.5 + 0.5 * 0.2 = 0.35; for B and C, 0.5 * 0.25 + 0.5 * 0.4 = 0.325.
        row("cost distributive", {benefitAndCost, false, false, 0, {0.35, 0.325, 0.325}, {}});
        // Benefit scales to (1, .5, .5) and the inverted cost to (.5, 1, 1), so every alternative
        // sums to .75 and the three tie.
        row("cost ideal", {benefitAndCost, true, false, 0, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {}});
        // A risk objective inverts every covering objective below it.
        auto riskBranch = [](Hierarchy &h, Alternatives &a) {
            a = abc();
            const int g = h.add("N1", "Goal", -1, 1.0f);
            // The flag sits on the parent alone; neither L1 nor L2 carries it, so the inversion
            // has to come from the ancestor.
            const int r = h.add("N2", "Risk", g, 1.0f, false, true);
            const int l1 = h.add("N3", "L1", r, 0.6f, true);
            const int l2 = h.add("N4", "L2", r, 0.4f, true);
            put(a, l1, {0.5f, 0.25f, 0.25f});
            put(a, l2, {0.2f, 0.2f, 0.6f});
            return g;
        };
        // L1 inverts to (2, 4, 4) / 10 and gives .12, .24, .24 after its weight 0.6. L2 inverts to
        // (5, 5, 5/3), whose sum 35/3 is the divisor in the second terms.
        row("risk branch distributive",
            {riskBranch, false, false, 0, {0.12 + 0.4 * 5 / (35.0 / 3), 0.24 + 0.4 * 5 / (35.0 / 3),
                                           0.24 + 0.4 * (5.0 / 3) / (35.0 / 3)}, {}});
        // Ideal: (.5,1,1) and (1,1,1/3); 0.6 and 0.4 of them, normalised.
        row("risk branch ideal", {riskBranch, true, false, 0,
                                  {0.7 / (0.7 + 1.0 + 0.6 + 0.4 / 3), 1.0 / (0.7 + 1.0 + 0.6 + 0.4 / 3),
                                   (0.6 + 0.4 / 3) / (0.7 + 1.0 + 0.6 + 0.4 / 3)}, {}});
        // The reciprocals are (2, 0, 2): a zero is left out of the inversion, as 1/0 would
        // otherwise swamp the sum.
        row("zero under a cost objective stays zero",
            {[](Hierarchy &h, Alternatives &a) {
                 a = abc();
                 const int g = h.add("N1", "Goal", -1, 1.0f);
                 put(a, h.add("N2", "Cost", g, 1.0f, true, true), {0.5f, 0.0f, 0.5f});
                 return g;
             }, false, false, 0, {0.5, 0.0, 0.5}, {}});
        // L lies one level deeper than O1 and is weighted by the product along its path, 0.5 *
        // 1.0. A gets .3 + .1 and B .2 + .4.
        row("covering objectives at different depths",
            {[](Hierarchy &h, Alternatives &a) {
                 a = abc();
                 const int g = h.add("N1", "Goal", -1, 1.0f);
                 put(a, h.add("N2", "O1", g, 0.5f, true), {0.6f, 0.4f, 0.0f});
                 const int o2 = h.add("N3", "O2", g, 0.5f);
                 put(a, h.add("N4", "L", o2, 1.0f, true), {0.2f, 0.8f});  // C has no record: 0
                 return g;
             }, false, false, 0, {0.4, 0.6, 0.0}, {}});
        // A, B and C hold three quarters of their figures in the worked example, so after scaling
        // by the maximum their raw sums are unchanged. A0 adds 0.6 * 2/3 + 0.4 * 5/9 = .6222, the
        // total rises to 2.4889, and .6222 / 2.4889 = 0.25.
        row("ideal alternative takes part",
            {[](Hierarchy &h, Alternatives &a) {
                 a.names = {"A0", "A", "B", "C"};
                 a.infeasible = {false, false, true, false};
                 const int g = h.add("N1", "Goal", -1, 1.0f);
                 put(a, h.add("N2", "O1", g, 0.6f, true), {0.25f, 0.375f, 0.225f, 0.15f});
                 put(a, h.add("N3", "O2", g, 0.4f, true), {0.25f, 0.15f, 0.15f, 0.45f});
                 return g;
             }, true, false, 0, {0.25, 0.2946428571, 0.1982142857, 0.2571428571}, {"A0", "A", "B", "C"}});
        // Node indexes follow the order of the add calls from 0, so 1 is O1. Its weight under the
        // goal plays no part when the walk starts there.
        row("current node is a covering objective",
            {[](Hierarchy &h, Alternatives &a) { worked(h, a); return 1; }, false, false, 0, {0.5, 0.3, 0.2}, {}});
        // Unlike a flagged goal above its objectives, a start node that is itself the covering
        // objective is inverted: (.5, 1, 1) / 2.5.
        row("current cost objective ideal",
            {[](Hierarchy &h, Alternatives &a) {
                 a = abc();
                 const int g = h.add("N1", "Goal", -1, 1.0f);
                 const int c = h.add("N2", "Cost", g, 1.0f, true, true);
                 put(a, c, {0.5f, 0.25f, 0.25f});
                 return c;
             }, true, false, 0, {0.2, 0.4, 0.4}, {}});
        // A start of -1 still yields an entry for each alternative, all zero.
        row("nothing walked", {[](Hierarchy &h, Alternatives &a) { worked(h, a); return -1; }, false, false, 0,
                               {0.0, 0.0, 0.0}, {}});
        // With covering objectives asked for, the same start yields no entries, just the unused
        // slot 0.
        row("nothing walked, covering only",
            {[](Hierarchy &h, Alternatives &a) { worked(h, a); return -1; }, false, true, 0, {}, {"-"}});
        row("covering objectives distributive", {coveringTree, false, true, 0, {0.42, 0.3, 0.28}, {"X", "Y", "Z"}});
        row("covering objectives ideal",
            {coveringTree, true, true, 0, {0.771428571 / 1.771428571, 0.6 / 1.771428571, 0.4 / 1.771428571},
             {"X", "Y", "Z"}});
        // coveringOnly is false here; the empty set of alternatives alone switches the result to
        // covering objectives.
        row("no active alternative gives covering objectives",
            {[](Hierarchy &h, Alternatives &a) { a = Alternatives(); return coveringTree(h, a); }, false, false, 0,
             {0.42, 0.3, 0.28}, {"X", "Y", "Z"}});
        // Local weights are inverted too: 1/.25 = 4 and 1/.75 = 1.333 add up to 5.333, giving .75
        // and .25, so X and Y swap shares.
        row("covering objectives below a cost node",
            {[](Hierarchy &h, Alternatives &) {
                 const int g = h.add("N1", "Goal", -1, 1.0f);
                 const int p = h.add("N2", "P", g, 1.0f, false, true);
                 h.add("N3", "X", p, 0.25f);
                 h.add("N4", "Y", p, 0.75f);
                 return g;
             }, false, true, 0, {0.75, 0.25}, {"X", "Y"}});
        // A goal without children is its own covering objective, with the whole priority and its
        // caption stripped of the suffix.
        row("goal alone", {[](Hierarchy &h, Alternatives &) { return h.add("N1", "Goal (L: 1.000)", -1, 1.0f); },
                           true, true, 0, {1.0}, {"Goal"}});
    }

    void synthesizeFrom() {
        QFETCH(int, index);
        const Case &c = cases().at(index);
        Hierarchy h;
        Alternatives a;
        // The builder fills both the hierarchy and the alternatives, so it must run before the
        // call below reads them.
        const int start = c.build(h, a);
        const Result r = Synthesis::synthesizeFrom(h, start, a, c.ideal, c.coveringOnly, c.levels);

        const QStringList names = c.names.isEmpty() ? QStringList{"A", "B", "C"}
                                  : c.names == QStringList{"-"} ? QStringList{} : c.names;
        // QCOMPARE leaves the slot on failure, so these size checks have to precede the indexing
        // further down.
        QCOMPARE(r.numAlt, int(c.expected.size()));
        // Results count from 1; slot 0 holds an empty name and a zero priority. The expected
        // vectors count from 0, hence the k - 1 in the loops.
        QCOMPARE(r.altNames, QStringList{QString()} + names);
        QCOMPARE(int(r.priorities.size()), r.numAlt + 1);
        QCOMPARE(r.priorities[0], 0.0);
        double mx = 0;
        for (int k = 1; k <= r.numAlt; ++k) {
            QVERIFY2(closeRel(r.priorities[size_t(k)], c.expected[size_t(k - 1)]),
                     qPrintable(QString("result %1: %2, expected %3").arg(k)
                                    .arg(r.priorities[size_t(k)], 0, 'g', 9).arg(c.expected[size_t(k - 1)], 0, 'g', 9)));
            mx = std::max(mx, c.expected[size_t(k - 1)]);
        }
        QVERIFY(closeRel(r.maxPriority, mx, 1e-6));
        // Infeasible flags are compared when the entries are alternatives; covering objectives
        // have no counterpart in a.infeasible.
        if (!c.coveringOnly && a.count() > 0) {
            QCOMPARE(int(r.infeasible.size()), r.numAlt + 1);
            for (int k = 1; k <= r.numAlt; ++k) QCOMPARE(bool(r.infeasible[size_t(k)]), bool(a.infeasible[size_t(k - 1)]));
        }
    }

    void levelsOfThePlex() {
        Hierarchy h;
        Alternatives a;
        worked(h, a);
        // The depth is counted from the start node: goal and objectives make 2, an objective alone
        // makes 1. A depth passed explicitly, such as 7, is reported as given.
        QCOMPARE(Synthesis::synthesizeFrom(h, 0, a, false, false).levels, 2);
        QCOMPARE(Synthesis::synthesizeFrom(h, 0, a, false, false, 7).levels, 7);
        QCOMPARE(Synthesis::synthesizeFrom(h, 2, a, false, false).levels, 1);
    }

    void costOrRiskInAncestor() {
        Hierarchy h;
        const int g = h.add("N1", "Goal", -1, 1.0f, false, true);
        const int c = h.add("N2", "C", g, 1.0f, false, true);
        const int leaf = h.add("N3", "L", c, 1.0f);
        const int b = h.add("N4", "B", g, 1.0f);
        QVERIFY(isCostOrRiskInAncestor(h, g));
        QVERIFY(isCostOrRiskInAncestor(h, c));
        // L has no flag of its own and takes the answer from C above it.
        QVERIFY(isCostOrRiskInAncestor(h, leaf));
        // B sits under a flagged goal, yet the goal's flag does not carry down. It counts when the
        // goal itself is asked about, as in the first check.
        QVERIFY(!isCostOrRiskInAncestor(h, b));
    }

    void normalizeZeroSum() {
        // The 7.0 in slot 0 is a marker that must survive, being neither summed nor scaled. With
        // the other entries all zero the vector stays as it is instead of being divided by zero.
        std::vector<double> v{7.0, 0.0, 0.0};
        float sum = 0;
        normalizeV(v, sum);
        QCOMPARE(v, (std::vector<double>{7.0, 0.0, 0.0}));
        v = {7.0, 1.0, 3.0};
        sum = 0;
        normalizeV(v, sum);
        // 1 + 3, without slot 0; the caller gets this total back through the reference.
        QCOMPARE(sum, 4.0f);
        QCOMPARE(v, (std::vector<double>{7.0, 0.25, 0.75}));
    }

    void synthesizeThru_data() {
        // A number picks the hierarchy that synthesizeThru builds, so the trees there and the rows
        // here must be changed together.
        QTest::addColumn<int>("tree");
        QTest::addColumn<int>("thruLevel");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("expected");
        QTest::addColumn<int>("levels");
        QTest::newRow("two objectives distributive") << 0 << 2 << false << QStringList{"O1", "O2"} << QList<double>{0.7, 0.3} << 2;
        // Within one cluster, dividing by the maximum and normalising again cancel out, so both
        // modes agree.
        QTest::newRow("two objectives ideal") << 0 << 2 << true << QStringList{"O1", "O2"} << QList<double>{0.7, 0.3} << 2;
        // "Cost (L: .500)" and "Cost" share one entry of 0.5 + 0.3, placed where the caption first
        // occurs.
        QTest::newRow("merged by caption") << 1 << 2 << false << QStringList{"Cost", "Time"} << QList<double>{0.8, 0.2} << 2;
        // Same tree and weights as the first row; with the backslash in the goal's caption the
        // names are still listed but their priorities are zero.
        QTest::newRow("backslash in the goal") << 2 << 2 << false << QStringList{"O1", "O2"} << QList<double>{0.0, 0.0} << 2;
        // Weights multiply down the path: 0.6 * 0.5 for S1 and S2, 0.4 * 1.0 for S3.
        QTest::newRow("through level 3 distributive") << 3 << 3 << false << QStringList{"S1", "S2", "S3"}
                                                      << QList<double>{0.3, 0.3, 0.4} << 3;
        // S1 and S2 each scale to 1 in their cluster, as does S3 in its own, so they take .6, .6
        // and .4 of their parents; divided by 1.6 that is .375, .375 and .25.
        QTest::newRow("through level 3 ideal") << 3 << 3 << true << QStringList{"S1", "S2", "S3"}
                                               << QList<double>{0.375, 0.375, 0.25} << 3;
        // The entries remain S1 to S3 with a level count of 3, but asking for level 2 leaves them
        // without priority.
        QTest::newRow("too shallow for the level") << 3 << 2 << false << QStringList{"S1", "S2", "S3"}
                                                   << QList<double>{0.0, 0.0, 0.0} << 3;
        QTest::newRow("goal over leaves") << 4 << 2 << false << QStringList{"Goal"} << QList<double>{1.0} << 1;
        // A covering objective directly under the goal is part of level 2, first or last in its cluster.
        QTest::newRow("a covering objective at the level, last")
            << 5 << 2 << false << QStringList{"Location", "Facilities", "Annual cost"} << QList<double>{0.5, 0.3, 0.2} << 2;
        QTest::newRow("a covering objective at the level, first")
            << 6 << 2 << false << QStringList{"Annual cost", "Location", "Facilities"} << QList<double>{0.2, 0.5, 0.3} << 2;
        QTest::newRow("a covering objective at the level, ideal")
            << 5 << 2 << true << QStringList{"Location", "Facilities", "Annual cost"} << QList<double>{0.5, 0.3, 0.2} << 2;
    }

    void synthesizeThru() {
        QFETCH(int, tree);
        QFETCH(int, thruLevel);
        QFETCH(bool, ideal);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, expected);
        QFETCH(int, levels);
        Hierarchy h;
        const int g = h.add("N1", tree == 2 ? "My\\Goal" : "Goal (L: 1.000)", -1, 1.0f);
        if (tree == 0 || tree == 2) {
            const int o1 = h.add("N2", "O1", g, 0.7f);
            const int o2 = h.add("N3", "O2", g, 0.3f);
            h.add("N4", "C1", o1, 0.5f);
            h.add("N5", "C2", o1, 0.5f);
            h.add("N6", "C3", o2, 1.0f);
        } else if (tree == 1) {
            // The inner add has to finish first, because the index it returns is the parent of the
            // leaf.
            h.add("N4", "L", h.add("N2", "Cost (L: .500)", g, 0.5f), 1.0f);
            h.add("N5", "L", h.add("N3", "Time", g, 0.2f), 1.0f);
            h.add("N7", "L", h.add("N6", "Cost", g, 0.3f), 1.0f);
        } else if (tree == 3) {
            const int o1 = h.add("N2", "O1", g, 0.6f);
            const int o2 = h.add("N3", "O2", g, 0.4f);
            h.add("N5", "x", h.add("N4", "S1", o1, 0.5f), 1.0f);
            h.add("N7", "y", h.add("N6", "S2", o1, 0.5f), 1.0f);
            h.add("N9", "z", h.add("N8", "S3", o2, 1.0f), 1.0f);
        } else if (tree == 5 || tree == 6) {
            // Siblings are listed in the order they are added, so the place of this call alone
            // decides whether "Annual cost" comes first or last in the expected names.
            if (tree == 6) h.add("N9", "Annual cost", g, 0.2f);
            const int loc = h.add("N2", "Location", g, 0.5f);
            const int fac = h.add("N3", "Facilities", g, 0.3f);
            if (tree == 5) h.add("N9", "Annual cost", g, 0.2f);
            h.add("N4", "Access", loc, 0.6f);
            h.add("N5", "Parking", loc, 0.4f);
            h.add("N6", "Space", fac, 1.0f);
        } else {
            // Tree 4: the goal's children are leaves, so the goal is the single entry.
            h.add("N2", "L1", g, 0.5f);
            h.add("N3", "L2", g, 0.5f);
        }
        const Result r = Synthesis::synthesizeThru(h, thruLevel, ideal);
        QCOMPARE(r.numAlt, int(expected.size()));
        QCOMPARE(r.altNames, QStringList{QString()} + names);
        QCOMPARE(r.levels, levels);
        double mx = 0;
        for (int k = 1; k <= r.numAlt; ++k) {
            QVERIFY2(closeRel(r.priorities[size_t(k)], expected[k - 1]),
                     qPrintable(QString("result %1: %2").arg(k).arg(r.priorities[size_t(k)], 0, 'g', 9)));
            mx = std::max(mx, expected[k - 1]);
        }
        QVERIFY(closeRel(r.maxPriority, mx));
    }
};

QV_TEST_MAIN(tst_Synthesis)

} // namespace tests_synthesis
#include "tst_synthesis.moc"
