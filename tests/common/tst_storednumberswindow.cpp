// The numbers a model stores are the same numbers in every locale of the
// user: the sample (with one cost that has decimals) opened under en_US,
// de_DE (a point for the thousands) and fr_FR (a blank for
// them) gives the same data grid totals (its ratings and formulas turned
// into values), the same costs, rating-scale priorities and formula bounds,
// the same costs in the sensitivity windows and the same allocation. The
// model is loaded alone, its data grid over the grid's null host and the
// allocation over a host that reads that grid.
#include "../datagrid/DataGridModel.h"
#include "ModelFixture.h"
#include "NullHostsAllocation.h"
#include "NullHostsLoading.h"
#include "QvTest.h"

#include "allocation/AllocationHost.h"
#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "datagrid/DataGridTotals.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "sensitivity/SensitivityData.h"

#include <QScopeGuard>

namespace tests_storednumberswindow {

namespace {

// What the sample's stored numbers became, as numbers.
struct Readings {
    std::vector<double> totals, costs, intensities, bounds, allocationCosts;
    double budget = 0;
    QString writtenBack;   // the cost of A2 written back from the allocation
};

void openUnder(const QString &locale, Readings &r) {
    const QLocale was;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(was); });
    {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("stored-") + locale) + QStringLiteral("/Sample.ahp"));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE AltsData SET DATA = '650.5' WHERE PID = 0 AND AID = 'A2' AND WRT = 'N0'"));
            cn.Close();
        }
        QvTest::LoadedModel f;
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
        f.load(path);
        ModelContext &model = f.model;
        QvTest::DataGridModelParts grid(model);
        grid.mCommands->subSwitchInAltDataGrid();
        FlexGrid &g = *grid.mCommands->host().dataGridView()->flxData;
        for (int k = 1; k <= 5; ++k) {
            r.totals.push_back(gDataGridTotals.at(size_t(k)));
            // The grid shows the cost in the user's form; read back in that form.
            r.costs.push_back(Conv::fcnParseNumber(g.TextMatrix(k + 1, model.mposCosts), QLocale()).value_or(-1));
        }
        for (const llCritIntensity &i : model.mcLLcritIntensities) r.intensities.push_back(i.Lpriority);
        for (const llCritFormula &f : model.mcLLcritFormulas) {
            r.bounds.push_back(Globals::fcnToDouble(f.Low, QLocale::c()));
            r.bounds.push_back(Globals::fcnToDouble(f.High, QLocale::c()));
        }
        r.costs.push_back(Globals::fcnToDouble(Sensitivity::costText(QStringLiteral("650.5")), QLocale::c()));
        Allocation::subResourceAllocationWithoutExcel(model, QvTest::nullAllocationHost(model, *grid.mCommands, grid.parts));
        if (auto &e = Allocation::mBXCls(model)) {
            for (int k = 1; k <= e->numAlts(); ++k) r.allocationCosts.push_back(Globals::fcnToDouble(e->Costs[size_t(k)], QLocale::c()));
            r.budget = e->mBudgetLimit;
            // Written back, the costs are the model's stored numbers again.
            e->mCostsChanged = true;
            e->SaveDependenciesConstraintsMustsGroupsPoolsRisks();
            if (const AltData *d = model.mcAltsData.Find(QStringLiteral("A2N0"))) r.writtenBack = d->Data;
            e->mCostsChanged = e->mBudgetLimitsChanged = false;
            Allocation::BXClose(model);
        }
        QV_VERIFY_PROMPTS(p);
        model.mAdoCn->Close();
    }
}

void sameNumbers(const std::vector<double> &got, const std::vector<double> &expected, const char *what) {
    QVERIFY2(got.size() == expected.size(), what);
    for (size_t i = 0; i < got.size(); ++i)
        QVERIFY2(std::fabs(got[i] - expected[i]) <= 1e-12 * std::max(1.0, std::fabs(expected[i])),
                 qPrintable(QStringLiteral("%1 %2: %3 against %4").arg(QLatin1String(what)).arg(i).arg(got[i], 0, 'g', 15).arg(expected[i], 0, 'g', 15)));
}

} // namespace

class tst_storednumberswindow : public QObject {
    Q_OBJECT
private slots:
    void sameInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("fr_FR") << "fr_FR";
    }
    void sameInEveryLocale() {
        QFETCH(QString, locale);
        static Readings reference;
        if (reference.totals.empty()) openUnder(QStringLiteral("en_US"), reference);
        QCOMPARE(reference.costs[1], 650.5);
        QCOMPARE(reference.allocationCosts.size(), size_t(5));
        Readings r;
        openUnder(locale, r);
        sameNumbers(r.totals, reference.totals, "total");
        sameNumbers(r.costs, reference.costs, "cost");
        sameNumbers(r.intensities, reference.intensities, "intensity");
        sameNumbers(r.bounds, reference.bounds, "formula bound");
        sameNumbers(r.allocationCosts, reference.allocationCosts, "allocation cost");
        QCOMPARE(r.budget, reference.budget);
        QCOMPARE(reference.writtenBack, QStringLiteral("650.5"));
        QCOMPARE(r.writtenBack, reference.writtenBack);
    }
};

QV_TEST_MAIN(tst_storednumberswindow)

} // namespace tests_storednumberswindow

#include "tst_storednumberswindow.moc"
