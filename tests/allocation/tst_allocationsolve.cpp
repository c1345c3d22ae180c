// The allocation solves the problem the model holds, checked against an
// independent solve: the sample under the user's locale (its stored risks,
// costs and budget read as stored, in en_US, de_DE and fr_FR alike), the
// benefits as the priorities give them (not as the data grid rounds them),
// and funding pools, whose every row the formulation shows and the solver
// gets.
#include "EditorFixture.h"
#include "../datagrid/DataGridModel.h"
#include "NullHostsAllocation.h"
#include "NullHostsLoading.h"

#include "allocation/AllocationOpening.h"
#include "allocation/AllocationHost.h"
#include "allocation/engine/AllocationInput.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "datagrid/DataGridTotals.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cmath>

namespace tests_allocationsolve {

namespace {

// A stored number, read as the model stores it.
double stored(const QString &text) { return Globals::fcnToDouble(text, QLocale::c()); }

// The user's locale for the scope of a test: what Qt's readers and writers
// take as the user's (QLocale()), set back afterwards.
struct UserLocale {
    QLocale was;
    explicit UserLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~UserLocale() { QLocale::setDefault(was); }
};

// The sample loaded alone as the facilitator, its data grid the real one
// over the grid's null host, whose costs the allocation takes, and its
// allocation opened by the command.
struct SampleAllocation {
    QvTest::LoadedModel loaded;
    ModelContext &model = loaded.model;
    std::unique_ptr<QvTest::DataGridModelParts> grid;
    frmBX *w = nullptr;
    explicit SampleAllocation(const QString &folder) {
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
            loaded.load(QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp")));
            QV_VERIFY_PROMPTS(p);
        }
        grid = std::make_unique<QvTest::DataGridModelParts>(model);
        QvTest::Prompts p;
        Allocation::subResourceAllocationWithoutExcel(model, QvTest::nullAllocationHost(model, *grid->mCommands, grid->parts));
        if (auto &engine = Allocation::mBXCls(model)) w = dynamic_cast<frmBX *>(engine->mFrmBX.get());
        if (w) {
            w->tmrBudgetChange->stop();
            w->ckAutoSolve->setChecked(false);
            w->ckFeasibilitySwitch->setChecked(false);
        }
        // The opening asks nothing and refuses nothing of the sample.
        QV_VERIFY_PROMPTS(p);
    }
    ~SampleAllocation() {
        if (auto &engine = Allocation::mBXCls(model)) {
            // Closed without the question whether to save the allocation.
            QVresourceAllocation &x = *engine;
            x.mDependencyChanged = x.mFundingPoolsChanged = x.mGroupsChanged = x.mConstraintsChanged = false;
            x.mBudgetLimitsChanged = x.mMustsMustNotChanged = x.mCostsChanged = x.mAltNamesChanged = x.mRisksChanged = false;
            Allocation::BXClose(model);
        }
        if (model.mAdoCn) model.mAdoCn->Close();
    }
    QVresourceAllocation &e() { return *Allocation::mBXCls(model); }
    // The window's row of alternative Ai, wherever the window has sorted it.
    int rowOf(int i) const {
        for (int r = 1; r < w->flxBX().Rows(); ++r)
            if (w->flxBX().TextMatrix(r, 0) == QStringLiteral("A%1").arg(i)) return r;
        return 0;
    }
    QStringList funded() const {
        QStringList out;
        FlexGrid &bx = w->flxBX();
        for (int r = 1; r < bx.Rows(); ++r)
            if (bx.TextMatrix(r, 3) == QLatin1String("YES")) out << bx.TextMatrix(r, 2);
        return out;
    }
};

// One alternative of an independent solve.
struct Alt {
    double benefit = 0, cost = 0;
    bool partial = false;
};

// The best objective of "maximise the benefits within the budget" with the
// alternatives all or nothing but one that may be funded in part, found by
// trying every choice of the others (the partial one takes what is left):
// allowed(mask) says whether a choice of whole alternatives meets the
// model's further conditions.
double bestByEnumeration(const std::vector<Alt> &alts, double budget, const std::function<bool(unsigned)> &allowed,
                         unsigned *bestMask = nullptr, double *bestShare = nullptr) {
    const size_t n = alts.size();
    double best = -1;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        double cost = 0, benefit = 0;
        bool usesPartial = false;
        for (size_t i = 0; i < n; ++i)
            if (mask & (1u << i)) {
                if (alts[i].partial) usesPartial = true;
                cost += alts[i].cost;
                benefit += alts[i].benefit;
            }
        if (usesPartial || cost > budget + 1e-9 || !allowed(mask)) continue;
        double share = 0;
        for (size_t i = 0; i < n; ++i)
            if (alts[i].partial && alts[i].cost > 0) {
                share = std::clamp((budget - cost) / alts[i].cost, 0.0, 1.0);
                benefit += share * alts[i].benefit;
            }
        if (benefit > best + 1e-12) {
            best = benefit;
            if (bestMask) *bestMask = mask;
            if (bestShare) *bestShare = share;
        }
    }
    return best;
}

// The sample's totals as the model's priorities give them (ideal mode, not
// normalised), in the order of its alternatives.
std::vector<double> exactTotals(ModelContext &model) {
    DataGrid::TotalsRequest req;
    const DataGrid::TotalsResult r = DataGrid::computeTotals(model, req);
    return std::vector<double>(r.shown.begin() + 1, r.shown.end());
}

// Pools as the funding pools window hands them to the engine.
struct Pool {
    QString name, total;
    QStringList limits;   // by alternative, "" none
};
std::function<void(QVresourceAllocation &)> withPools(const QList<Pool> &list) {
    return [list](QVresourceAllocation &e) {
        e.numPools = qint32(list.size());
        e.PoolsReset();
        const int n = e.numAlts();
        for (int j = 1; j <= e.numPools; ++j) {
            e.Pools(0, j) = list[j - 1].name;
            e.Pools(n + 1, j) = list[j - 1].total;
            for (int i = 1; i <= n; ++i) {
                e.Pools(i, 0) = e.AID[size_t(i)];
                e.Pools(i, j) = list[j - 1].limits.value(i - 1);
            }
        }
    };
}

// The problem the formulation states, read back from its lines alone:
// benefits and costs from the objective and budget rows, and from the
// pool rows each pool's total, each alternative's limit in it, and which
// alternatives pay their cost from which pools.
struct StatedProblem {
    QStringList aids;
    std::vector<Alt> alts;
    double budget = 0;
    QHash<QString, double> totals;                     // pool
    QHash<QString, QHash<QString, double>> limits;     // pool, AID
    QHash<QString, QStringList> paidFrom;              // AID: the pools its cost comes from
    bool poolsStated = false;
    // Whole alternatives only: each funded one draws its cost within its
    // limits, the pools within their totals (one pool: its draws add up).
    bool allows(unsigned mask) const {
        if (!poolsStated) return true;
        QHash<QString, double> drawn;
        for (int i = 0; i < aids.size(); ++i) {
            if (!(mask & (1u << i))) continue;
            const QStringList from = paidFrom.value(aids[i]);
            if (alts[size_t(i)].cost == 0) continue;
            if (from.size() != 1) return false;   // no pool; several are not needed here
            if (alts[size_t(i)].cost > limits.value(from[0]).value(aids[i]) + 1e-9) return false;
            drawn[from[0]] += alts[size_t(i)].cost;
        }
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
            if (it.value() > totals.value(it.key()) + 1e-9) return false;
        return true;
    }
};

StatedProblem readFormulation(const QVresourceAllocation::Lines &lines) {
    StatedProblem s;
    static const QRegularExpression term(QStringLiteral("^([0-9.]*)(A[0-9]+)$"));
    auto termsOf = [&](const QString &text, std::vector<double> &values) {
        for (const QString &t : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
            const auto m = term.match(t.trimmed());
            if (!m.hasMatch()) continue;
            if (!s.aids.contains(m.captured(2))) s.aids << m.captured(2);
            const qsizetype i = s.aids.indexOf(m.captured(2));
            if (values.size() <= size_t(i)) values.resize(size_t(i) + 1, 0);
            values[size_t(i)] = QLocale::c().toDouble(m.captured(1).isEmpty() ? QStringLiteral("1") : m.captured(1));
        }
    };
    std::vector<double> benefits, costs;
    static const QRegularExpression costRow(QStringLiteral("^Cost of (A[0-9]+) from pools: [0-9.]+A[0-9]+ = (.*)$"));
    static const QRegularExpression drawRow(QStringLiteral("^Draw of (A[0-9]+) from (\\w+): \\w+ <= ([0-9.]+)A[0-9]+$"));
    static const QRegularExpression totalRow(QStringLiteral("^(\\w+): [^<]* <= ([0-9,]+)$"));
    for (const auto &l : lines) {
        const QString section = l.E1.toString(), text = l.E2.toString();
        if (section == QLatin1String("Maximize Benefits")) termsOf(text, benefits);
        if (section == QLatin1String("Budget Constraint")) {
            termsOf(text.section(QStringLiteral("<="), 0, 0), costs);
            s.budget = QLocale::c().toDouble(text.section(QStringLiteral("<="), 1).trimmed().remove(QLatin1Char(',')));
        }
        if (section != QLatin1String("Funding Pools")) continue;
        s.poolsStated = true;
        if (const auto m = costRow.match(text); m.hasMatch()) {
            QStringList from;
            for (const QString &d : m.captured(2).split(QLatin1Char('+')))
                if (d.contains(QLatin1Char('_'))) from << d.section(QLatin1Char('_'), 1).trimmed();
            s.paidFrom.insert(m.captured(1), from);
        } else if (const auto d = drawRow.match(text); d.hasMatch()) {
            s.limits[d.captured(2)].insert(d.captured(1), QLocale::c().toDouble(d.captured(3)));
        } else if (const auto t = totalRow.match(text); t.hasMatch()) {
            s.totals.insert(t.captured(1), QLocale::c().toDouble(t.captured(2).remove(QLatin1Char(','))));
        }
    }
    for (int i = 0; i < s.aids.size(); ++i) s.alts.push_back({benefits.size() > size_t(i) ? benefits[size_t(i)] : 0, costs.size() > size_t(i) ? costs[size_t(i)] : 0, false});
    return s;
}

} // namespace

class tst_allocationsolve : public QObject {
    Q_OBJECT
private slots:
    // The sample's risks, costs and budget are stored numbers: they are the
    // same numbers in every locale, and so is the answer.
    void sampleInTheUsersLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE, a point for the thousands") << "de_DE";
        QTest::newRow("fr_FR, a blank for the thousands") << "fr_FR";
    }
    void sampleInTheUsersLocale() {
        QFETCH(QString, locale);
        UserLocale user(locale);
        SampleAllocation f(QStringLiteral("allocsample_") + locale);
        QVERIFY(f.w);
        QVresourceAllocation &e = f.e();
        QCOMPARE(e.mBudgetLimit, 1600.0);
        QCOMPARE(stored(e.Risks[3]), 0.2);
        QCOMPARE(stored(e.Costs[1]), 900.0);
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(e.ModelStatus, QStringLiteral("Successful"));
        QCOMPARE(f.funded(), (QStringList{"Riverside park", "Suburban campus"}));
        // The expected benefit of the risky alternative: its total less a fifth.
        const std::vector<double> totals = exactTotals(f.model);
        f.w->setBenefitColumnAndHeader();   // as the window's activation does
        QCOMPARE(f.w->flxBX().TextMatrix(f.rowOf(3), 4), Conv::Format(totals[2] * 0.8, QStringLiteral("#.###0")));

        // Saved back, the risks are the numbers they were.
        e.mRisksChanged = true;
        QVERIFY(e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mAdoCn->Scalar(QStringLiteral("SELECT Risk FROM BXrisks WHERE AID = 'A3'")).toDouble(), 0.2);
    }

    // The solver takes the benefits as the priorities give them: the
    // objective and the partly funded share are those of the exact problem,
    // solved here by trying every choice, and the window's benefits are
    // those figures by its patterns.
    void benefitsAsComputed_data() {
        QTest::addColumn<double>("budget");
        QTest::addColumn<int>("partial");   // the alternative funded in part, 1..5
        QTest::newRow("1200, Airport business center in part") << 1200.0 << 3;
        QTest::newRow("1200, Suburban campus in part") << 1200.0 << 5;
        QTest::newRow("1600, Riverside park in part") << 1600.0 << 2;
    }
    void benefitsAsComputed() {
        QFETCH(double, budget);
        QFETCH(int, partial);
        SampleAllocation f(QStringLiteral("allocbenefits"));
        QVERIFY(f.w);
        QVresourceAllocation &e = f.e();
        const std::vector<double> totals = exactTotals(f.model);
        QCOMPARE(int(totals.size()), 5);
        for (int i = 1; i <= 5; ++i) QCOMPARE(stored(e.Benefits[size_t(i)]), totals[size_t(i - 1)]);

        // The sample's conditions: A3 fails with probability 0.2, A4 only
        // with A1, and at most one of A1 and A4.
        std::vector<Alt> alts;
        for (int i = 1; i <= 5; ++i)
            alts.push_back({totals[size_t(i - 1)] * (i == 3 ? 0.8 : 1.0), stored(e.Costs[size_t(i)]), i == partial});
        auto allowed = [](unsigned mask) {
            const bool a1 = mask & 1u, a4 = mask & 8u;
            return !(a4 && !a1) && !(a1 && a4);
        };
        double share = 0;
        unsigned mask = 0;
        const double best = bestByEnumeration(alts, budget, allowed, &mask, &share);

        f.w->txtBudgetLimit->setText(Conv::CStr(budget));
        e.mBudgetLimit = budget;
        f.w->flxBX().setCell(flexcpChecked, f.rowOf(partial), 6, flexChecked);
        e.DisplaysToArrays();
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(e.ModelStatus, QStringLiteral("Successful"));
        QVERIFY2(std::fabs(e.SolutionObjectiveFunction() - best) < 1e-9,
                 qPrintable(QStringLiteral("%1 against %2").arg(e.SolutionObjectiveFunction(), 0, 'g', 12).arg(best, 0, 'g', 12)));
        QCOMPARE(f.w->text(Allocation::Field::Benefits), Conv::Format(best, QStringLiteral("###.####")));
        for (int i = 1; i <= 5; ++i) {
            const QString shown = f.w->flxBX().TextMatrix(f.rowOf(i), 3);
            if (i == partial && share > 0 && share < 1) QCOMPARE(shown, Conv::Format(share, QStringLiteral("#.###")));
            else QCOMPARE(shown, (mask & (1u << (i - 1))) || (i == partial && share == 1) ? QStringLiteral("YES") : QStringLiteral("NO"));
        }
        // The figures shown follow the patterns; the solver kept the priorities
        // whole, and the formulation writes them as it gets them.
        QCOMPARE(f.w->flxBX().TextMatrix(f.rowOf(1), 4), Conv::Format(totals[0], QStringLiteral("###.####")));
        const QString objective = e.DisplayModel().first().E2.toString();
        const QString first = objective.left(objective.indexOf(QStringLiteral("A1+")));
        QVERIFY2(first.startsWith(QStringLiteral("0.")) && std::fabs(first.toDouble() - totals[0]) < 1e-12, qPrintable(objective));
    }

    // A benefit as shown: by the benefits' pattern, whatever form it is held in.
    void benefitShown_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as computed") << "0.22234567891234567" << ".2223";
        QTest::newRow("whole") << "1" << "1.";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("a decimal comma") << "0,5" << ".5";
        QTest::newRow("no number") << "n/a" << "n/a";
    }
    void benefitShown() {
        QFETCH(QString, held);
        QFETCH(QString, shown);
        QCOMPARE(Allocation::benefitText(held), shown);
    }

    // With funding pools the formulation shows every row the solver gets:
    // the problem read back from its lines alone, solved by trying every
    // choice, has the solver's answer; an alternative that draws on no pool
    // is shown as one that cannot be funded.
    void poolsAsTheFormulationStatesThem_data() {
        QTest::addColumn<QString>("total");      // of the one pool, Grant
        QTest::addColumn<QStringList>("limits"); // by alternative
        QTest::addColumn<double>("budget");
        QTest::addColumn<QStringList>("funded");
        QTest::addColumn<QStringList>("rows");   // some of the pool rows shown
        QTest::newRow("Grant: East and West only")
            << "60" << QStringList{"", "40", "", "20"} << 100.0 << QStringList{"A2", "A4"}
            << QStringList{"Grant: A2_Grant+A4_Grant <= 60", "Draw of A2 from Grant: A2_Grant <= 40A2",
                           "Cost of A1 from pools: 50A1 = 0 (A1 draws on no pool, so it cannot be funded)",
                           "Cost of A2 from pools: 40A2 = A2_Grant"};
        QTest::newRow("a limit below the cost")
            << "100" << QStringList{"50", "30", "30", ""} << 100.0 << QStringList{"A1", "A3"}
            << QStringList{"Draw of A2 from Grant: A2_Grant <= 30A2", "Cost of A4 from pools: 20A4 = 0 (A4 draws on no pool, so it cannot be funded)"};
        QTest::newRow("a pool without a total is none")
            << "" << QStringList{"", "40", "", ""} << 100.0 << QStringList{"A1", "A2"} << QStringList{};
    }
    void poolsAsTheFormulationStatesThem() {
        QFETCH(QString, total);
        QFETCH(QStringList, limits);
        QFETCH(double, budget);
        QFETCH(QStringList, funded);
        QFETCH(QStringList, rows);
        QvTest::AllocationFixture f(withPools({{"Grant", total, limits}}), QvTest::AllocationFixture::fourAlts(), budget);
        f.quiet();
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.e().ModelStatus, QStringLiteral("Successful"));
        QCOMPARE(f.funded(), funded);

        const QVresourceAllocation::Lines lines = f.e().DisplayModel();
        QStringList shown;
        for (const auto &l : lines)
            if (l.E1.toString() == QLatin1String("Funding Pools")) shown << l.E2.toString();
        for (const QString &row : rows) QVERIFY2(shown.contains(row), qPrintable(row + QStringLiteral(" not in: ") + shown.join(QStringLiteral(" | "))));
        const StatedProblem stated = readFormulation(lines);
        QCOMPARE(stated.aids.size(), 4);
        unsigned mask = 0;
        const double best = bestByEnumeration(stated.alts, stated.budget, [&](unsigned m) { return stated.allows(m); }, &mask);
        QVERIFY2(std::fabs(best - f.e().SolutionObjectiveFunction()) < 1e-9,
                 qPrintable(QStringLiteral("stated %1, solved %2").arg(best).arg(f.e().SolutionObjectiveFunction())));
        QStringList byEnumeration;
        for (int i = 0; i < stated.aids.size(); ++i)
            if (mask & (1u << i)) byEnumeration << stated.aids[i];
        QCOMPARE(byEnumeration, funded);
    }
};

QV_TEST_MAIN(tst_allocationsolve)

} // namespace tests_allocationsolve

#include "tst_allocationsolve.moc"
