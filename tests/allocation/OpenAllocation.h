// An allocation window open offscreen over a real main window and model
// file, as the engine's opening leaves it, for the tests of its editors; and
// a count of the solves handed to CBC while it lives.
#pragma once
#include "QvTest.h"
#include "TreeFixture.h"
#include "ModelFixture.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "platform/solver/XaLibrary.h"

#include <QCheckBox>
#include <QTimer>

namespace OpenAllocationFixture {

using Rows = QList<QVresourceAllocation::AlternativeRow>;

// Four alternatives: under a budget of 100 the best is A1 and A2 (0.75 of 1).
inline Rows fourAlts() {
    return {{"A1", "North", "0.4", "50"}, {"A2", "East", "0.35", "40"}, {"A3", "South", "0.15", "30"}, {"A4", "West", "0.1", "20"}};
}

struct OpenAllocation : TreeFixture {
    QvTest::ModelFile file;
    frmBX *w = nullptr;
    int solves = 0;
    explicit OpenAllocation(const Rows &rows = fourAlts(), double budget = 100,
                            const std::function<void(QVresourceAllocation &)> &setup = {}) {
        m.mAdoCn = file.connection();
        m.mFacilitator = true;
        auto engine = std::make_shared<QVresourceAllocation>();
        engine->mParentFrmMain = &m;
        auto window = std::make_unique<frmBX>(*engine);
        w = window.get();
        engine->mFrmBX = std::move(window);
        engine->mWasFeasible = true;
        engine->setAlternatives(rows);
        engine->mBudgetLimit = budget;
        if (setup) setup(*engine);
        Allocation::mBXCls(m) = engine;
        engine->mFrmBX->showWindow(false);
        w->tmrBudgetChange->stop();
        Xa::testHooks().onSolve = [this](const Xa::CbcMatrix &) { ++solves; };
    }
    ~OpenAllocation() { Xa::testHooks().onSolve = nullptr; }
    QVresourceAllocation &e() { return *Allocation::mBXCls(m); }
    FlexGrid &bx() { return w->flxBX(); }
    QStringList funded() {
        QStringList out;
        for (int r = 1; r < bx().Rows(); ++r)
            if (bx().TextMatrix(r, 3) == QLatin1String("YES")) out << bx().TextMatrix(r, 0);
        return out;
    }
    void switches(bool autoSolve, bool feasibility) {
        w->ckAutoSolve->setChecked(autoSolve);
        w->ckFeasibilitySwitch->setChecked(feasibility);
    }
    static bool edit(FlexGrid &g, int row, int col, const QString &text) {
        g.Select(row, col);
        g.EditCell();
        if (!g.IsEditing()) return false;
        g.setEditText(text);
        const bool ok = g.FinishEditing(true);
        if (!ok) g.FinishEditing(false);
        return ok;
    }
};

} // namespace OpenAllocationFixture
