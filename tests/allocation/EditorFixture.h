// An allocation window over a model and a real model file with no main
// window (the allocation's null host), for the tests of its editors: four
// alternatives (under a budget of 100 the best is A1 and A2), loaded as the
// engine's opening loads it, the budget timer stopped so that each test
// solves when it says. WindowEditorFixture.h has the same over a main window.
#pragma once
#include "QvTest.h"
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsAllocation.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"

#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <type_traits>

// The host an allocation fixture hands its engine: over the model alone here.
inline std::shared_ptr<AllocationHost> allocationHostFor(ModelTree &f) { return QvTest::nullAllocationHost(f.model); }

namespace QvTest {

// Holder: what holds the model (ModelTree, or TreeFixture for a main window).
template <class Holder>
struct AllocationOver : Holder {
    using Holder::model;
    using Rows = QList<QVresourceAllocation::AlternativeRow>;
    static Rows fourAlts() {
        return {{"A1", "North", "0.4", "50"}, {"A2", "East", "0.35", "40"}, {"A3", "South", "0.15", "30"}, {"A4", "West", "0.1", "20"}};
    }

    ModelFile file;
    frmBX *w = nullptr;
    explicit AllocationOver(const std::function<void(QVresourceAllocation &)> &setup = {}, const Rows &rows = fourAlts(),
                               double budget = 100) {
        model.mAdoCn = file.connection();
        model.mFacilitator = true;
        auto engine = std::make_shared<QVresourceAllocation>();
        engine->mMain = AllocationParent(model, allocationHostFor(*this));
        auto window = std::make_unique<frmBX>(*engine);
        w = window.get();
        engine->mFrmBX = std::move(window);
        engine->mWasFeasible = true;
        engine->setAlternatives(rows);
        engine->mBudgetLimit = budget;
        if (setup) setup(*engine);
        Allocation::hold(model, engine);
        engine->mFrmBX->showWindow(false);
        w->tmrBudgetChange->stop();
    }
    // A main window drops its allocation as it goes; a model alone lets go here.
    ~AllocationOver() {
        if constexpr (std::is_base_of_v<ModelTree, Holder>) Allocation::mBXCls(model).reset();
    }
    QVresourceAllocation &e() { return *Allocation::mBXCls(model); }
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

struct AllocationFixture : AllocationOver<ModelTree> {
    using AllocationOver::AllocationOver;
};

// An automation entry of an editor, called with no allocation open, refuses
// with the engine's error; says whether it did, a failure reported where it
// is found.
template <class Entry>
bool refusedWithoutAllocation(Entry entry) {
    ModelTree none;
    try {
        entry(none.model);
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
