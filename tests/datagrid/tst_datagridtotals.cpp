// The totals of the data grid computed without a window: ideal and
// distributive mode, the three normalisations, the objectives without
// values, the ideal alternative, marked rows and single-row updates.
#include "ModelFixture.h"
#include "hierarchy/TreeViews.h"
#include "AssessmentRecords.h"
#include "QvTest.h"
#include "datagrid/DataGridTotals.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::vector<double>)

namespace tests_datagridtotals {

using DataGrid::TotalCell;
using DataGrid::TotalsRequest;
using DataGrid::TotalsResult;

namespace {

// Goal N1 with the covering objectives N2 (0.6) and N3 (0.4); A1..A3 with
// values under both; every datum cell is filled.
struct Model {
    TreeControl tree;
    ModelContext m;
    Model() {
        TreeViews::mtv(m) = &tree;
        TreeViews::install(m);
        QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("Price"), 0.6);
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("Space"), 0.4);
        for (int i = 1; i <= 3; ++i) QvTest::addAlternative(m, QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        value("A1", "N2", 0.5);
        value("A2", "N2", 1.0);
        value("A3", "N2", 0.25);
        value("A1", "N3", 1.0);
        value("A2", "N3", 0.0);
        value("A3", "N3", 0.5);
        // Costs are kept under N0 and never count.
        value("A1", "N0", 500);
    }
    void value(const char *aid, const char *wrt, double v) {
        const QString key = QString::fromLatin1(aid) + QString::fromLatin1(wrt);
        if (AltValue *r = m.store().mcAltsValues.Find(key)) {
            r->Value = v;
            return;
        }
        QvTest::addValue(m.store().mcAltsValues, QString::fromLatin1(aid), QString::fromLatin1(wrt), v);
    }
    void addIdeal() {
        AltGlobal a;
        a.AID = QStringLiteral("A0");
        a.AltName = QStringLiteral("IDEAL");
        m.store().mcAltsGlobal.Add(a, a.AID, 1);
    }
    TotalsResult run(TotalsRequest r) {
        if (!r.cellShown) r.cellShown = [](int, int) { return true; };
        return DataGrid::computeTotals(m, r);
    }
};

std::vector<double> shownOf(const TotalsResult &r) { return {r.shown.begin() + 1, r.shown.end()}; }

void compareNumbers(const std::vector<double> &got, const std::vector<double> &want) {
    QCOMPARE(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        QVERIFY2(qAbs(got[i] - want[i]) < 1e-6, qPrintable(QStringLiteral("row %1: %2, expected %3").arg(i + 1).arg(got[i]).arg(want[i])));
}

} // namespace

class tst_datagridtotals : public QObject {
    Q_OBJECT
private slots:
    void modesAndNormalisations_data() {
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<int>("normalize");
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::vector<double>>("shown");
        // Ideal: S = 0.7, 0.6, 0.35. Distributive: column sums 1.75 and 1.5.
        QTest::newRow("ideal") << true << 0 << QString() << std::vector<double>{0.7, 0.6, 0.35};
        QTest::newRow("ideal %Max") << true << 1 << "%Max" << std::vector<double>{1.0, 0.6 / 0.7, 0.5};
        QTest::newRow("ideal priority") << true << 2 << "Priority" << std::vector<double>{0.7 / 1.65, 0.6 / 1.65, 0.35 / 1.65};
        QTest::newRow("ideal x Min") << true << 3 << "x Min" << std::vector<double>{2.0, 0.6 / 0.35, 1.0};
        const double d1 = 0.6 * 0.5 / 1.75 + 0.4 / 1.5, d2 = 0.6 / 1.75, d3 = 0.6 * 0.25 / 1.75 + 0.4 * 0.5 / 1.5;
        QTest::newRow("distributive") << false << 0 << QString() << std::vector<double>{d1, d2, d3};
        QTest::newRow("distributive %Max") << false << 1 << "%Max" << std::vector<double>{1.0, d2 / d1, d3 / d1};
        QTest::newRow("distributive priority") << false << 2 << "Priority" << std::vector<double>{d1, d2, d3};
        QTest::newRow("distributive x Min") << false << 3 << "x Min" << std::vector<double>{d1 / d3, d2 / d3, 1.0};
    }
    void modesAndNormalisations() {
        QFETCH(bool, ideal);
        QFETCH(int, normalize);
        QFETCH(QString, label);
        QFETCH(std::vector<double>, shown);
        Model f;
        TotalsRequest r;
        r.ideal = ideal;
        r.normalize = normalize;
        const TotalsResult res = f.run(r);
        QCOMPARE(res.label, label);
        compareNumbers(shownOf(res), shown);
        for (int k = 1; k <= 3; ++k) QCOMPARE(res.action[size_t(k)], TotalCell::Write);
        // The sums kept for the plot are never normalised.
        QVERIFY(qAbs(res.sums[1] - (ideal ? 0.7 : 0.6 * 0.5 / 1.75 + 0.4 / 1.5)) < 1e-9);
    }

    // Each cell's record is the first one, in the collection's order, whose
    // keys (without case) are the cell's alternative and objective, where a
    // key held twice belongs to its first holder. Rows: the objectives of
    // the columns, then the records' "AID:WRT" in the collection's order.
    void cellRecordsOfEachCell_data() {
        QTest::addColumn<QStringList>("objectives");
        QTest::addColumn<QStringList>("records");
        const QStringList three{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};
        QTest::newRow("column order") << three
                                      << QStringList{"A1:N2", "A1:N3", "A1:N4", "A2:N2", "A2:N3", "A2:N4", "A3:N2", "A3:N3", "A3:N4"};
        QTest::newRow("columns backwards, alternatives mixed")
            << three << QStringList{"A3:N4", "A1:N4", "A1:N3", "A2:N4", "A3:N3", "A1:N2", "A2:N2", "A3:N2"};
        QTest::newRow("keys in other case, gaps, strays")
            << three << QStringList{"a1:N2", "A1:n4", "A2:n3", "A2:N9", "A9:N3", "a3:N2", "A3:N0"};
        QTest::newRow("an objective twice: its first column")
            << QStringList{"N2", "N3", "n2", "N4"} << QStringList{"A1:N3", "A1:n2", "A1:N4", "A2:N2", "A2:N3", "A3:N4"};
        QTest::newRow("an objective without a key")
            << QStringList{"N2", "", "N4"} << QStringList{"A1:N2", "A1:N4", "A2:N2", "A2:N4"};
    }
    void cellRecordsOfEachCell() {
        QFETCH(QStringList, objectives);
        QFETCH(QStringList, records);
        cAltsGlobal alts;
        for (int k = 1; k <= 3; ++k) {
            AltGlobal a;
            a.AID = QStringLiteral("A%1").arg(k);
            alts.Add(a, a.AID);
        }
        cAltValues values;
        for (const QString &rec : records) {
            const QStringList keys = rec.split(QLatin1Char(':'));
            QvTest::addValue(values, keys[0], keys[1], 0);
        }
        std::vector<QString> columns(1);
        for (const QString &o : objectives) columns.push_back(o);
        const DataGrid::CellRecords cells(alts, columns, &values);
        auto firstHolder = [](const QString &key, auto &&keyAt, int n) {
            for (int i = 1; i <= n; ++i)
                if (!key.isEmpty() && keyAt(i).compare(key, Qt::CaseInsensitive) == 0) return i;
            return 0;
        };
        for (int k = 1; k <= 3; ++k)
            for (int j = 1; j < int(columns.size()); ++j) {
                const AltValue *want = nullptr;
                for (const AltValue &v : values) {
                    const int vk = firstHolder(v.AID, [&](int i) { return alts.Item(i).AID; }, alts.Count());
                    const int vj = firstHolder(v.WRT, [&](int i) { return columns[size_t(i)]; }, int(columns.size()) - 1);
                    if (vk == k && vj == j) {
                        want = &v;
                        break;
                    }
                }
                QVERIFY2(cells.value(k, j) == want, qPrintable(QStringLiteral("alternative %1, column %2").arg(k).arg(j)));
            }
    }

    // One alternative in ideal mode without normalisation; every other case computes all rows.
    void singleRow() {
        Model f;
        TotalsRequest r;
        r.row = 2;
        TotalsResult res = f.run(r);
        QCOMPARE(res.row, 2);
        QCOMPARE(res.action[1], TotalCell::Keep);
        QCOMPARE(res.action[2], TotalCell::Write);
        QCOMPARE(res.action[3], TotalCell::Keep);
        gDataGridTotals = {0, 9, 9, 9};
        DataGrid::storeTotals(res);
        compareNumbers({gDataGridTotals.begin() + 1, gDataGridTotals.end()}, {9, 0.6, 9});

        r.ideal = false;
        res = f.run(r);
        QCOMPARE(res.row, 0);
        for (int k = 1; k <= 3; ++k) QCOMPARE(res.action[size_t(k)], TotalCell::Write);
        r.ideal = true;
        r.normalize = 1;
        QCOMPARE(f.run(r).row, 0);
    }

    // An empty datum cell adds nothing to its row, but its value still counts in the column sum.
    void emptyCellKeepsColumnSum() {
        Model f;
        TotalsRequest r;
        r.ideal = false;
        r.cellShown = [](int k, int j) { return !(k == 1 && j == 2); };
        const TotalsResult res = f.run(r);
        compareNumbers(shownOf(res), {0.6 * 0.5 / 1.75, 0.6 / 1.75, 0.6 * 0.25 / 1.75 + 0.4 * 0.5 / 1.5});
    }

    // An objective whose values add up to 0 takes its weight out of the totals, not out of the normalised forms.
    void objectiveWithoutValues() {
        Model f;
        for (const char *a : {"A1", "A2", "A3"}) f.value(a, "N3", 0);
        TotalsRequest r;
        r.ideal = false;
        TotalsResult res = f.run(r);
        QVERIFY(qAbs(res.zeroShare - 0.4) < 1e-9);
        compareNumbers(shownOf(res), {0.6 * 0.5 / 1.75 / 0.6, 0.6 / 1.75 / 0.6, 0.6 * 0.25 / 1.75 / 0.6});
        r.normalize = 2;
        res = f.run(r);
        compareNumbers(shownOf(res), {0.5 / 1.75, 1.0 / 1.75, 0.25 / 1.75});
        // All the weight there: the totals are left as they were.
        for (const char *a : {"A1", "A2", "A3"}) f.value(a, "N2", 0);
        r.normalize = 0;
        res = f.run(r);
        for (int k = 1; k <= 3; ++k) QCOMPARE(res.action[size_t(k)], TotalCell::Keep);
    }

    // The ideal alternative counts 1 everywhere when shown; hidden, its total
    // is 0 but each distributive column sum still counts 1 for it, so that the
    // other alternatives' totals are the same whether it is shown or not.
    void idealAlternative() {
        Model f;
        f.addIdeal();
        TotalsRequest r;
        r.ideal = false;
        TotalsResult res = f.run(r);
        compareNumbers(shownOf(res), {0.6 / 2.75 + 0.4 / 2.5, 0.6 * 0.5 / 2.75 + 0.4 / 2.5, 0.6 / 2.75,
                                      0.6 * 0.25 / 2.75 + 0.4 * 0.5 / 2.5});
        r.hideIdeal = true;
        res = f.run(r);
        compareNumbers(shownOf(res), {0.0, 0.6 * 0.5 / 2.75 + 0.4 / 2.5, 0.6 / 2.75, 0.6 * 0.25 / 2.75 + 0.4 * 0.5 / 2.5});
        r.ideal = true;
        r.hideIdeal = false;
        QVERIFY(qAbs(f.run(r).shown[1] - 1.0) < 1e-9);
    }

    // Marked rows alone take part: the others are emptied and the priorities add up to 1 over the marked ones.
    void markedRows() {
        Model f;
        TotalsRequest r;
        r.normalize = 2;
        r.allTakePart = false;
        r.marked = {false, true, false, true};
        const TotalsResult res = f.run(r);
        QCOMPARE(res.action[2], TotalCell::Empty);
        QVERIFY(qAbs(res.shown[1] + res.shown[3] - 1.0) < 1e-9);
        QVERIFY(qAbs(res.shown[1] - 0.7 / 1.05) < 1e-9);
    }

    // Totals that are all 0 or none positive are divided by the neutral values, never by 0.
    void neutralDivisors_data() {
        QTest::addColumn<int>("normalize");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("%Max all 0") << 1 << 0.0 << 0.0;
        QTest::newRow("priority adding up to 0 keeps the totals") << 2 << 0.0 << 0.0;
        QTest::newRow("x Min none positive") << 3 << -0.5 << -0.5 * 0.6 / 1000;
        QTest::newRow("%Max none positive") << 1 << -0.5 << -0.5 * 0.6;
    }
    void neutralDivisors() {
        QFETCH(int, normalize);
        QFETCH(double, value);
        QFETCH(double, expected);
        Model f;
        for (const char *a : {"A1", "A2", "A3"}) {
            f.value(a, "N2", value);
            f.value(a, "N3", 0);
        }
        TotalsRequest r;
        r.normalize = normalize;
        const TotalsResult res = f.run(r);
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(res.action[size_t(k)], TotalCell::Write);
            QVERIFY2(qIsFinite(res.shown[size_t(k)]), "a division by zero");
            QVERIFY(qAbs(res.shown[size_t(k)] - expected) < 1e-12);
        }
    }

    // The minimum and the maximum are those of the totals, even beyond 1000.
    void extremesComeFromTheTotals() {
        Model f;
        f.value("A1", "N2", 5000);
        f.value("A2", "N2", 4000);
        f.value("A3", "N2", 2000);
        for (const char *a : {"A1", "A2", "A3"}) f.value(a, "N3", 0);
        TotalsRequest r;
        r.normalize = 3;
        compareNumbers(shownOf(f.run(r)), {2.5, 2.0, 1.0});
        r.normalize = 1;
        compareNumbers(shownOf(f.run(r)), {1.0, 0.8, 0.4});
    }
};

QV_TEST_MAIN(tst_datagridtotals)

} // namespace tests_datagridtotals
#include "tst_datagridtotals.moc"
