// An allocation window open offscreen over a real main window and model
// file, as the engine's opening leaves it, for the tests of its editors; and
// a count of the solves handed to CBC while it lives.
#pragma once
#include "EditorFixture.h"

#include "platform/solver/XaLibrary.h"

namespace OpenAllocationFixture {

using Rows = QvTest::AllocationFixture::Rows;
inline Rows fourAlts() { return QvTest::AllocationFixture::fourAlts(); }

struct OpenAllocation : QvTest::AllocationFixture {
    int solves = 0;
    explicit OpenAllocation(const Rows &rows = fourAlts(), double budget = 100,
                            const std::function<void(QVresourceAllocation &)> &setup = {})
        : AllocationFixture(setup, rows, budget) {
        Xa::testHooks().onSolve = [this](const Xa::CbcMatrix &) { ++solves; };
    }
    ~OpenAllocation() { Xa::testHooks().onSolve = nullptr; }
    FlexGrid &bx() { return w->flxBX(); }
    void switches(bool autoSolve, bool feasibility) { solving(feasibility, autoSolve); }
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
