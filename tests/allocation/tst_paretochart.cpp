// The increasing-budgets chart: one blue point per step of a real CBC run
// at its cost and percentage, labelled with its budget in the money format,
// the axes and the title, all drawn as vectors on the page; no run and a
// base case without a maximum plot no point but keep title and axes.
#include "OpenAllocation.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxIncBudgetsChart.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "common/Conversions.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QScatterSeries>
#include <QValueAxis>

namespace tests_paretochart {

using namespace OpenAllocationFixture;
using namespace ReportCheck;

namespace {
QValueAxis *percentAxis(QChart *c) { return qobject_cast<QValueAxis *>(c->axes(Qt::Vertical).value(0)); }
QCategoryAxis *costAxis(QChart *c) { return qobject_cast<QCategoryAxis *>(c->axes(Qt::Horizontal).value(0)); }
} // namespace

class tst_paretochart : public QObject {
    Q_OBJECT
private slots:
    void realRun() {
        OpenAllocation f;
        auto *w = qobject_cast<frmIncreasingBudgets *>(Allocation::QvcOpenBxIncreasingBudgetsReturnForm(f.model));
        QVERIFY(w);
        w->mnuSolve_Click();
        w->close();
        const auto steps = f.e().mcIncreasingBudgetSolutions;
        QVERIFY(steps.size() >= 2);
        ARbxIncBudgetsChart r;
        r.mParentBX = &f.e();
        r.Setup();
        const ReportPages pages = r.run();
        QCOMPARE(pages.count(), 1);
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Pareto Chart"));
        QCOMPARE(r.chart()->title(), QStringLiteral("Efficient Frontier"));
        QCOMPARE(r.series()->count(), steps.size());
        QCOMPARE(r.series()->color(), QColor(0, 0, 255));
        double maxCost = 0;
        for (const auto &s : steps) maxCost = qMax(maxCost, s.cost);
        QCOMPARE(costAxis(r.chart())->min(), 0.0);
        QCOMPARE(costAxis(r.chart())->max(), maxCost * 1.3);
        QCOMPARE(percentAxis(r.chart())->min(), 0.0);
        QCOMPARE(percentAxis(r.chart())->max(), 100.0);
        QCOMPARE(percentAxis(r.chart())->titleText(), QStringLiteral("Percent"));
        // Each point at its cost and share of the base case, labelled with its budget.
        for (int i = 0; i < steps.size(); ++i) {
            QCOMPARE(r.series()->at(i).x(), steps[i].cost);
            QCOMPARE(r.series()->at(i).y(), steps[i].benefit * 100 / f.e().mMaxBenefitBaseCase);
            QCOMPARE(r.pointLabels()[i]->text(), Conv::Format(steps[i].budget, f.e().mfmtBXDol));
        }
        // The chart lies on the page as vector drawing: its texts are there.
        const QList<PageCheck::Page> read = ReportCheck::read(pages);
        QVERIFY(read[0].has(QStringLiteral("Increasing Budgets -- Pareto Chart")));
        QVERIFY(read[0].has(QStringLiteral("Efficient Frontier")));
        QVERIFY(read[0].has(QStringLiteral("Percent")));
        QVERIFY(read[0].has(r.pointLabels().last()->text()));
        QVERIFY(!read[0].has(QStringLiteral("(Insure Funded Alternatives Remain Funded)")));
    }

    // Steps given directly: one step, one at the base case's maximum, a base
    // case without a maximum, and no run at all.
    void steps_data() {
        QTest::addColumn<QList<double>>("budgets");
        QTest::addColumn<double>("maxBase");
        QTest::addColumn<int>("points");
        QTest::newRow("one step") << QList<double>{1500} << 0.8 << 1;
        QTest::newRow("no maximum") << QList<double>{1500, 3000} << 0.0 << 0;
        QTest::newRow("no run") << QList<double>{} << 0.8 << 0;
    }
    void steps() {
        QFETCH(QList<double>, budgets);
        QFETCH(double, maxBase);
        QFETCH(int, points);
        QVresourceAllocation e;
        e.mMaxBenefitBaseCase = maxBase;
        e.mbDontLeaveSwitch = true;
        for (double b : budgets) e.mcIncreasingBudgetSolutions.append({b, 0.8, b * 0.9, {}});
        ARbxIncBudgetsChart r;
        r.mParentBX = &e;
        r.Setup();
        r.Plot3D = true;
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.series()->count(), points);
        QCOMPARE(r.pointLabels().size(), points);
        if (points == 1) {
            QCOMPARE(r.series()->at(0).y(), 100.0);
            QCOMPARE(costAxis(r.chart())->max(), 1350 * 1.3);
            QCOMPARE(r.pointLabels()[0]->text(), QStringLiteral("1,500"));
            QVERIFY(costAxis(r.chart())->categoriesLabels().contains(QStringLiteral("1,755")));
        }
        QCOMPARE(r.chart()->title(), QStringLiteral("Efficient Frontier"));
        QCOMPARE(percentAxis(r.chart())->titleText(), QStringLiteral("Percent"));
        const QList<PageCheck::Page> read = ReportCheck::read(pages);
        QVERIFY(read[0].has(QStringLiteral("Efficient Frontier")));
        QVERIFY(read[0].has(QStringLiteral("(Insure Funded Alternatives Remain Funded)")));
    }
};

QV_TEST_MAIN(tst_paretochart)

} // namespace tests_paretochart

#include "tst_paretochart.moc"
