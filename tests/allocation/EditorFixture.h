// An allocation window over a real main window and model file, for the
// tests of its editors: four alternatives (under a budget of 100 the best is
// A1 and A2), loaded as the engine's opening loads it, the budget timer
// stopped so that each test solves when it says.
#pragma once
#include "QvTest.h"
#include "TreeFixture.h"
#include "ModelFixture.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"

#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace QvTest {

struct AllocationFixture : TreeFixture {
    using Rows = QList<QVresourceAllocation::AlternativeRow>;
    static Rows fourAlts() {
        return {{"A1", "North", "0.4", "50"}, {"A2", "East", "0.35", "40"}, {"A3", "South", "0.15", "30"}, {"A4", "West", "0.1", "20"}};
    }

    ModelFile file;
    frmBX *w = nullptr;
    explicit AllocationFixture(const std::function<void(QVresourceAllocation &)> &setup = {}, const Rows &rows = fourAlts(),
                               double budget = 100) {
        model.mAdoCn = file.connection();
        model.mFacilitator = true;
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
    }
    QVresourceAllocation &e() { return *Allocation::mBXCls(m); }
    // The AIDs the window shows funded.
    QStringList funded() {
        QStringList out;
        FlexGrid &bx = w->flxBX();
        for (int r = 1; r < bx.Rows(); ++r)
            if (bx.TextMatrix(r, 3) == QLatin1String("YES")) out << bx.TextMatrix(r, 0);
        return out;
    }
    // Which of the window's solving boxes are checked.
    void solving(bool feasibility, bool autoSolve) {
        w->ckAutoSolve->setChecked(autoSolve);
        w->ckFeasibilitySwitch->setChecked(feasibility);
    }
    // Neither box checked: the window solves only when the test says.
    void quiet() { solving(false, false); }
    // The Must box of alternative row.
    void must(int row, bool on = true) { w->flxBX().setCell(flexcpChecked, row, 7, on ? flexChecked : flexUnchecked); }
    static bool edit(FlexGrid &g, int row, int col, const QString &text) {
        g.Select(row, col);
        g.EditCell();
        if (!g.IsEditing()) return false;
        g.setEditText(text);
        return g.FinishEditing(true);
    }
};

// An automation entry of an editor, called with no allocation open, refuses
// with the engine's error; says whether it did, a failure reported where it
// is found.
template <class Entry>
bool refusedWithoutAllocation(Entry entry) {
    TreeFixture none;
    try {
        entry(none.m);
    } catch (const QvError &err) {
        return QTest::qCompare(err.message(), QStringLiteral("No resource allocation is open."), "err.message()",
                               "\"No resource allocation is open.\"", __FILE__, __LINE__);
    }
    QTest::qFail("the entry answered without an allocation", __FILE__, __LINE__);
    return false;
}

// An editor of the window, made as its Go To command makes it (loaded, not
// shown), closed and deleted with the guard.
template <class E>
struct OpenEditor {
    QPointer<E> w;
    explicit OpenEditor(frmBX &owner) : w(E::create(owner)) {}
    ~OpenEditor() {
        if (w) {
            w->Form_Unload();
            delete w.data();
        }
    }
    OpenEditor(const OpenEditor &) = delete;
    OpenEditor &operator=(const OpenEditor &) = delete;
    E *operator->() const { return w; }
};

} // namespace QvTest
