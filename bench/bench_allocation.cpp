// The resource allocation's Solve path and its save, each against the same
// work done directly, in the same run.
//
// The allocation (fixed seed): 300 alternatives, 3 custom constraints over
// every alternative, 30 groups of 5 ("at most one"), 40 dependencies and 2
// funding pools with a limit for every alternative.
//
// BM_AllocationSolvePath: what the window's Solve runs after the base case:
// the grids read back into the arrays, the model assembled and handed over
// in batches, solved by CBC, the solution written into the grids.
// BM_CbcAlone: the same matrix, in the same order, loaded into CBC with
// Cbc_loadProblem, solved, and its solution arrays read.
//
// BM_BindingConstraints against BM_CbcAloneLoosened: the relevance analysis
// of the solved allocation against CBC alone solving the same loosened
// problems.
//
// BM_IncreasingBudgets/<insure> against BM_CbcAloneBudgets/<insure>: an
// increasing-budgets run (150 alternatives, 3 custom constraints, 15 groups
// of 5, fixed seed; approximately 40 increments), insuring off (0) and on
// (1), against CBC alone solving every matrix the run solved, in order.
//
// BM_IncreasingBudgetsWindow/<insure> against BM_IncreasingBudgets/<insure>:
// the same run started from the increasing-budgets window over a loaded
// allocation window (offscreen): the run, both tables filled and sized, and
// the efficient-frontier chart drawn.
//
// BM_AllocationSave: the save entry with every table changed (budget,
// dependencies, pools, groups) on a model file. BM_PreparedInserts: the same
// rows written by prepared statements in one transaction on the same file.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "RandomAlternatives.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/solver/XaLibrary.h"

#include <QApplication>
#include <QHash>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QMap>
#include <benchmark/benchmark.h>
#include <coin/Cbc_C_Interface.h>
#include <random>
#include <sqlite3.h>

namespace {

struct Window : Allocation::AllocationWindow {
    FlexGrid bx, bx2, t0, t1;
    QMap<Allocation::Box, bool> boxes;
    QMap<Allocation::Field, QString> texts;
    Window() {
        bx.setCols(9);
        bx.setFixedRows(1);
        bx.setFixedCols(2);
        bx2.setCols(1);
        bx2.setFixedRows(1);
    }
    FlexGrid &flxBX() override { return bx; }
    FlexGrid &flxBx2() override { return bx2; }
    bool checked(Allocation::Box b) const override { return boxes.value(b, false); }
    void setChecked(Allocation::Box b, bool on) override { boxes[b] = on; }
    void setBoxColour(Allocation::Box, const QColor &) override {}
    QString text(Allocation::Field f) const override { return texts.value(f); }
    void setText(Allocation::Field f, const QString &t) override { texts[f] = t; }
    void setViewItemVisible(Allocation::ViewItem, bool) override {}
    void showWindow(bool) override {}
    QWidget *widget() override { return nullptr; }
    FlexGrid *flxTable0() override { return &t0; }
    FlexGrid *flxTable1() override { return &t1; }
};

constexpr int N = 300;

// n alternatives with random benefits and costs, a third of their total
// cost as the budget, 3 custom constraints over all of them and the given
// number of groups of 5 ("at most one"); returns the total cost.
double fillAllocation(QVresourceAllocation &e, int n, int groups, std::mt19937 &rng, int partialEvery) {
    std::uniform_real_distribution<double> benefit(0.001, 0.01), cost(50, 500);
    QList<QVresourceAllocation::AlternativeRow> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i), QStringLiteral("Alternative %1").arg(i),
                                                     QString::number(benefit(rng), 'g', 6), QString::number(int(cost(rng)))};
    e.setAlternatives(rows);
    double total = 0;
    for (int i = 1; i <= n; ++i) total += e.Costs[size_t(i)].toDouble();
    e.mBudgetLimit = total / 3;
    for (int i = 1; partialEvery > 0 && i <= n; i += partialEvery) e.Partials[size_t(i)] = QStringLiteral("1");
    setRandomConstraints(e, 3, n, rng);
    e.numGroups = groups;
    e.numGroupMembers = groups * 5;
    e.GroupArraysReset();
    for (int g = 1; g <= groups; ++g) {
        e.GroupIDs[size_t(g)] = QStringLiteral("G%1").arg(g);
        e.GroupNames[size_t(g)] = QStringLiteral("Group %1").arg(g);
        e.GroupTypes[size_t(g)] = 1;
        for (int k = 0; k < 5; ++k) {
            const int row = (g - 1) * 5 + k + 1;
            e.GroupMembers(row, 1) = e.GroupIDs[size_t(g)];
            e.GroupMembers(row, 2) = QStringLiteral("A%1").arg(row * 2);
        }
    }
    return total;
}

// Fills an engine with the allocation described above.
void makeAllocation(QVresourceAllocation &e) {
    std::mt19937 rng(20261217);
    const double total = fillAllocation(e, N, 30, rng, 7);
    std::uniform_int_distribution<int> alt(1, N);
    for (int d = 0; d < 40;) {
        const int i = alt(rng), j = alt(rng);
        if (i == j || !e.Dependencies.at(i, j).isEmpty()) continue;
        e.Dependencies.set(i, j, d % 2 ? QStringLiteral("X") : QStringLiteral("D"));
        ++d;
    }
    e.numPools = 2;
    e.PoolsReset();
    e.Pools(0, 1) = QStringLiteral("Federal");
    e.Pools(0, 2) = QStringLiteral("State");
    for (int i = 1; i <= N; ++i) {
        e.Pools(i, 0) = e.AID[size_t(i)];
        e.Pools(i, 1) = QString::number(int(e.Costs[size_t(i)].toDouble() * 0.7));
        e.Pools(i, 2) = QString::number(int(e.Costs[size_t(i)].toDouble() * 0.6));
    }
    e.Pools(N + 1, 1) = QString::number(int(total / 4));
    e.Pools(N + 1, 2) = QString::number(int(total / 5));
}

struct Engine {
    QVresourceAllocation e;
    Window *w = nullptr;
    Engine() {
        auto win = std::make_unique<Window>();
        w = win.get();
        e.mFrmBX = std::move(win);
        makeAllocation(e);
        e.ArraysToDisplays();
    }
};

void BM_AllocationSolvePath(benchmark::State &state) {
    Engine g;
    for (auto _ : state) {
        g.e.DisplaysToArrays();
        g.e.XAsetupAndSolve();
        g.e.RetrieveResultsAndPutInSpreadsheet();
    }
    if (g.e.ModelStatus != QLatin1String("Successful")) state.SkipWithError("the allocation has no solution");
}

// The matrix the engine hands over, taken from its element stream with the
// meanings the library gives it, rows and columns in order of first use.
struct Matrix {
    int nc = 0, nr = 0;
    std::vector<int> start, index;
    std::vector<double> value, collb, colub, obj, rowlb, rowub;
    std::vector<int> integers;
};

Matrix matrixFromStream(const QStringList &stream, QHash<QString, int> *rowsByName = nullptr);

// The engine's solve with every element it hands over recorded, and those
// elements; the recording stays on for what the caller has it hand over next.
QStringList recordedSolve(Engine &g) {
    Xa::testHooks().recordStream = true;
    g.e.DisplaysToArrays();
    g.e.XAsetupAndSolve();
    return Xa::handedOver(g.e.controlBlock());
}

Matrix capturedMatrix() {
    Engine g;
    const QStringList stream = recordedSolve(g);
    Xa::testHooks().recordStream = false;
    return matrixFromStream(stream);
}

Matrix matrixFromStream(const QStringList &stream, QHash<QString, int> *rowsByName) {
    const double inf = std::numeric_limits<double>::max();
    QHash<QString, int> rowIx, colIx;
    Matrix m;
    std::vector<std::vector<std::pair<int, double>>> cols;
    QHash<quint64, size_t> cellAt;
    auto col = [&](const QString &n) {
        const QString k = n.toCaseFolded();
        auto it = colIx.constFind(k);
        if (it != colIx.constEnd()) return *it;
        colIx.insert(k, m.nc);
        m.collb.push_back(0);
        m.colub.push_back(inf);
        m.obj.push_back(0);
        cols.emplace_back();
        return m.nc++;
    };
    auto row = [&](const QString &n) {
        const QString k = n.toCaseFolded();
        auto it = rowIx.constFind(k);
        if (it != rowIx.constEnd()) return *it;
        rowIx.insert(k, m.nr);
        m.rowlb.push_back(-inf);
        m.rowub.push_back(inf);
        return m.nr++;
    };
    for (const QString &s : stream) {
        const QStringList p = s.split('|');
        const QString r = p[0].toCaseFolded(), c = p[1].toCaseFolded();
        const double v = p[2].toDouble();
        if (r == "obj") m.obj[size_t(col(p[1]))] = v;
        else if (r == "max") m.colub[size_t(col(p[1]))] = v;
        else if (r == "status") {
            const int k = col(p[1]);
            m.integers.push_back(k);
            m.collb[size_t(k)] = 0;
            m.colub[size_t(k)] = 1;
        } else if (c == "max") m.rowub[size_t(row(p[0]))] = v;
        else if (c == "min") m.rowlb[size_t(row(p[0]))] = v;
        else if (c == "fix") m.rowlb[size_t(row(p[0]))] = m.rowub[size_t(row(p[0]))] = v;
        else {
            const int ri = row(p[0]), ci = col(p[1]);
            const quint64 key = (quint64(ri) << 32) | quint32(ci);
            if (cellAt.contains(key)) cols[size_t(ci)][cellAt[key]].second = v;
            else {
                cellAt.insert(key, cols[size_t(ci)].size());
                cols[size_t(ci)].push_back({ri, v});
            }
        }
    }
    m.start.push_back(0);
    for (const auto &c : cols) {
        for (const auto &e : c) {
            m.index.push_back(e.first);
            m.value.push_back(e.second);
        }
        m.start.push_back(int(m.index.size()));
    }
    if (rowsByName) *rowsByName = rowIx;
    return m;
}

// Solves one captured problem with CBC and folds its solution into sum, so the
// optimiser cannot drop the work; withObjective adds the objective value too.
void solveCbc(const Matrix &m, double &sum, bool withObjective = true) {
    Cbc_Model *model = Cbc_newModel();
    Cbc_setLogLevel(model, 0);
    Cbc_loadProblem(model, m.nc, m.nr, m.start.data(), m.index.data(), m.value.data(), m.collb.data(), m.colub.data(), m.obj.data(),
                    m.rowlb.data(), m.rowub.data());
    Cbc_setObjSense(model, -1);
    for (int k : m.integers) Cbc_setInteger(model, k);
    Cbc_setMaximumSeconds(model, 60);
    Cbc_solve(model);
    const double *x = Cbc_getColSolution(model);
    const double *a = Cbc_getRowActivity(model);
    for (int c = 0; c < m.nc; ++c) sum += x[c];
    for (int r = 0; r < m.nr; ++r) sum += a[r];
    if (withObjective) sum += Cbc_getObjValue(model);
    Cbc_deleteModel(model);
}

void BM_CbcAlone(benchmark::State &state) {
    static const Matrix m = capturedMatrix();
    double sum = 0;
    for (auto _ : state) solveCbc(m, sum, false);
    benchmark::DoNotOptimize(sum);
}

// ---- the relevance analysis -------------------------------------------------
//
// BM_BindingConstraints: the relevance analysis of the solved allocation,
// every condition loosened in turn and the model solved again.
// BM_CbcAloneLoosened: the same loosened problems (the solved matrix with
// one loosening column more, as the analysis hands them over), each loaded
// into CBC and solved, one after another.

void BM_BindingConstraints(benchmark::State &state) {
    Engine g;
    g.e.DisplaysToArrays();
    g.e.XAsetupAndSolve();
    for (auto _ : state) {
        QList<Allocation::ObjOfElements> binding, notBinding;
        g.e.BindingConstraints(binding, notBinding);
        benchmark::DoNotOptimize(binding.size() + notBinding.size());
    }
}

struct Loosened {
    Matrix base;
    QList<std::pair<int, double>> tests;   // row loosened, coefficient
};

Loosened capturedLoosenings() {
    Engine g;
    const QStringList base = recordedSolve(g);
    QList<Allocation::ObjOfElements> binding, notBinding;
    g.e.BindingConstraints(binding, notBinding);
    const QStringList all = Xa::handedOver(g.e.controlBlock());
    Xa::testHooks().recordStream = false;
    Loosened l;
    QHash<QString, int> rows;
    l.base = matrixFromStream(base, &rows);
    for (const QString &s : all.mid(base.size())) {
        const QStringList p = s.split('|');
        if (p[0].compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) continue;
        l.tests << std::pair<int, double>{rows.value(p[0].toCaseFolded(), -1), p[2].toDouble()};
    }
    return l;
}

void BM_CbcAloneLoosened(benchmark::State &state) {
    static const Loosened l = capturedLoosenings();
    double sum = 0;
    for (auto _ : state) {
        for (const auto &t : l.tests) {
            if (t.first < 0) continue;
            Matrix m = l.base;
            m.index.push_back(t.first);
            m.value.push_back(t.second);
            m.start.push_back(int(m.index.size()));
            m.collb.push_back(0);
            m.colub.push_back(std::numeric_limits<double>::max());
            m.obj.push_back(0);
            ++m.nc;
            solveCbc(m, sum);
        }
    }
    state.counters["problems"] = double(l.tests.size());
    benchmark::DoNotOptimize(sum);
}

// ---- increasing budgets ------------------------------------------------------

constexpr int BudgetAlts = 150;

// 150 alternatives, 3 custom constraints over all of them, 15 groups of 5
// ("at most one"), a third of the total cost as the budget.
void makeBudgetAllocation(QVresourceAllocation &e) {
    std::mt19937 rng(20261218);
    fillAllocation(e, BudgetAlts, 15, rng, 0);
}

struct BudgetEngine {
    QVresourceAllocation e;
    Window *w = nullptr;
    QString limit;
    BudgetEngine() {
        auto win = std::make_unique<Window>();
        w = win.get();
        e.mFrmBX = std::move(win);
        e.mWasFeasible = true;
        makeBudgetAllocation(e);
        e.ArraysToDisplays();
        limit = QString::number(e.mBudgetLimit, 'f', 0);
    }
    // As the increasing-budgets window leaves the engine before a run.
    void prepare(bool insure) {
        w->texts[Allocation::Field::BudgetLimit] = limit;
        e.mBudgetLimit = limit.toDouble();
        e.setMaxBenefitBaseCase();
        e.mDeltaMethod = 4;
        e.mNumPoints = 40;
        w->t0.setCols(3);
        w->t1.setCols(1);
        e.mcIncreasingBudgetSolutions.clear();
        e.mDontLeave = insure;
    }
};

void BM_IncreasingBudgets(benchmark::State &state) {
    BudgetEngine g;
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare(state.range(0) != 0);
        state.ResumeTiming();
        g.e.OptimizeForIncreasingBudgets();
    }
    state.counters["solutions"] = double(g.e.mcIncreasingBudgetSolutions.size());
    if (g.e.mcIncreasingBudgetSolutions.size() < 2) state.SkipWithError("the run found fewer than two budgets");
}

// The same allocation in a loaded allocation window with its increasing-budgets window.
struct BudgetWindows {
    QVresourceAllocation e;
    frmBX *bx = nullptr;
    frmIncreasingBudgets *ib = nullptr;
    QString limit;
    BudgetWindows() {
        auto win = std::make_unique<frmBX>(e);
        bx = win.get();
        e.mFrmBX = std::move(win);
        e.mWasFeasible = true;
        makeBudgetAllocation(e);
        limit = QString::number(e.mBudgetLimit, 'f', 0);
        e.mFrmBX->showWindow(false);
        bx->tmrBudgetChange->stop();
        ib = new frmIncreasingBudgets(*bx);
        bx->mFrmIncreasingBudgets = ib;
        e.DisplaysToArrays();
        ib->showWindow(false);
        ib->Option1[frmIncreasingBudgets::ApproxIncrements]->setChecked(true);
        ib->txtNumIncr->setText(QStringLiteral("40"));
    }
    void prepare(bool insure) {
        bx->setText(Allocation::Field::BudgetLimit, limit);
        e.mBudgetLimit = limit.toDouble();
        e.setMaxBenefitBaseCase();
        ib->ckInsure->setChecked(insure);
    }
};

void BM_IncreasingBudgetsWindow(benchmark::State &state) {
    BudgetWindows g;
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare(state.range(0) != 0);
        state.ResumeTiming();
        g.ib->mnuSolve_Click();
    }
    state.counters["solutions"] = double(g.e.mcIncreasingBudgetSolutions.size());
    if (g.e.mcIncreasingBudgetSolutions.size() < 2) state.SkipWithError("the run found fewer than two budgets");
    if (g.ib->mPointLabels.size() != g.e.mcIncreasingBudgetSolutions.size()) state.SkipWithError("the chart was not drawn");
}

// Every matrix one run hands to CBC, in order.
std::vector<Xa::CbcMatrix> capturedRun(bool insure) {
    BudgetEngine g;
    g.prepare(insure);
    std::vector<Xa::CbcMatrix> run;
    Xa::testHooks().onSolve = [&run](const Xa::CbcMatrix &m) { run.push_back(m); };
    g.e.OptimizeForIncreasingBudgets();
    Xa::testHooks().onSolve = nullptr;
    return run;
}

void BM_CbcAloneBudgets(benchmark::State &state) {
    static const std::vector<Xa::CbcMatrix> runs[2] = {capturedRun(false), capturedRun(true)};
    const std::vector<Xa::CbcMatrix> &run = runs[state.range(0) != 0];
    double sum = 0;
    for (auto _ : state) {
        for (const Xa::CbcMatrix &m : run) {
            Cbc_Model *model = Cbc_newModel();
            Cbc_setLogLevel(model, 0);
            Cbc_loadProblem(model, m.nc, m.nr, m.start.data(), m.index.data(), m.value.data(), m.collb.data(), m.colub.data(),
                            m.obj.data(), m.rowlb.data(), m.rowub.data());
            Cbc_setObjSense(model, m.maximize ? -1 : 1);
            for (int k : m.integers) Cbc_setInteger(model, k);
            Cbc_setMaximumSeconds(model, m.seconds);
            Cbc_solve(model);
            const double *x = Cbc_getColSolution(model);
            for (int c = 0; x && c < m.nc; ++c) sum += x[c];
            sum += Cbc_getObjValue(model);
            Cbc_deleteModel(model);
        }
    }
    state.counters["solves"] = double(run.size());
    benchmark::DoNotOptimize(sum);
}

// ---- the save ----------------------------------------------------------------

// The benchmark's allocation on a model file, saved with every table marked
// changed, so that each save writes them all.
struct SavedAllocation {
    ModelContext ctx;
    QVresourceAllocation e;
    explicit SavedAllocation(QvTest::ModelFile &f) {
        ctx.mAdoCn = f.connection();
        e.mModel = &ctx;
        makeAllocation(e);
    }
    bool save() {
        e.mDependencyChanged = e.mFundingPoolsChanged = e.mGroupsChanged = e.mBudgetLimitsChanged = true;
        return e.SaveDependenciesConstraintsMustsGroupsPoolsRisks();
    }
};

void BM_AllocationSave(benchmark::State &state) {
    QvTest::ModelFile f;
    SavedAllocation a(f);
    for (auto _ : state)
        if (!a.save()) state.SkipWithError("the save failed");
}

void exec(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void BM_PreparedInserts(benchmark::State &state) {
    QvTest::ModelFile f;
    // The same tables, made by a save of the engine.
    SavedAllocation(f).save();
    QVresourceAllocation e;
    makeAllocation(e);
    const QString path = f.path();
    f.close();
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, "DELETE FROM BXBudgetLimits");
        exec(db, "DELETE FROM Dependencies");
        exec(db, "DELETE FROM FundingPools");
        exec(db, "DELETE FROM Groups");
        exec(db, "DELETE FROM GroupMembers");
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO BXBudgetLimits (BXCase, \"Limit\") VALUES (?, ?)", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, "BaseCase", -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 2, e.mBudgetLimit);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "INSERT INTO Dependencies (\"row\", BXcolumn, dependency) VALUES (?, ?, ?)", -1, &s, nullptr);
        e.Dependencies.forEachCell([&](int i, int j, const QString &d) {
            const QByteArray t = d.toUtf8();
            sqlite3_bind_int64(s, 1, i);
            sqlite3_bind_int64(s, 2, j);
            sqlite3_bind_text(s, 3, t.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        });
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "INSERT INTO FundingPools (SOrder, Poolname, AID, \"Limit\") VALUES (?, ?, ?, ?)", -1, &s, nullptr);
        int order = 0;
        auto pool = [&](const QString &name, const QString &aid, const QString &limit) {
            const QByteArray a = name.toUtf8(), b = aid.toUtf8(), c = limit.toUtf8();
            sqlite3_bind_int64(s, 1, ++order);
            sqlite3_bind_text(s, 2, a.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, b.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 4, c.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        };
        for (int p = 1; p <= 2; ++p) pool(e.Pools(0, p), QStringLiteral("POOL"), e.Pools(N + 1, p));
        for (int a = 1; a <= N; ++a)
            for (int p = 1; p <= 2; ++p) pool(e.Pools(0, p), e.Pools(a, 0), e.Pools(a, p));
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "INSERT INTO Groups (SOrder, GID, Groupname, \"Type\") VALUES (?, ?, ?, ?)", -1, &s, nullptr);
        for (int g = 1; g <= 30; ++g) {
            const QByteArray a = e.GroupIDs[size_t(g)].toUtf8(), b = e.GroupNames[size_t(g)].toUtf8();
            sqlite3_bind_int64(s, 1, g);
            sqlite3_bind_text(s, 2, a.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, b.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(s, 4, e.GroupTypes[size_t(g)]);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "INSERT INTO GroupMembers (SOrder, GID, AID) VALUES (?, ?, ?)", -1, &s, nullptr);
        for (int k = 1; k <= 150; ++k) {
            const QByteArray a = e.GroupMembers(k, 1).toUtf8(), b = e.GroupMembers(k, 2).toUtf8();
            sqlite3_bind_int64(s, 1, k);
            sqlite3_bind_text(s, 2, a.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, b.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec(db, "COMMIT");
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_AllocationSolvePath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BindingConstraints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcAloneLoosened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncreasingBudgets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncreasingBudgetsWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcAloneBudgets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedInserts)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
