// A stand-in for the allocation window: real grids (offscreen), and a record
// of the boxes, texts, menu items and colours the engine reads and writes.
// Also a small way to give an engine its alternatives and its groups.
#pragma once
#include "allocation/engine/QVresourceAllocation.h"
#include "platform/grid/FlexGrid.h"
#include "platform/solver/XaLibrary.h"

#include <QMap>

struct AllocationRecorder : Allocation::AllocationWindow {
    FlexGrid bx, bx2, t0, t1;   // t0, t1: the increasing-budgets window's tables
    QMap<Allocation::Box, bool> boxes;
    QMap<Allocation::Field, QString> texts;
    QMap<Allocation::ViewItem, bool> items;
    QMap<Allocation::Box, QColor> colours;
    int shown = -1;   // -1 never asked, 0 loaded, 1 shown

    AllocationRecorder() {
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
    void setBoxColour(Allocation::Box b, const QColor &c) override { colours[b] = c; }
    QString text(Allocation::Field f) const override { return texts.value(f); }
    void setText(Allocation::Field f, const QString &t) override { texts[f] = t; }
    void setViewItemVisible(Allocation::ViewItem i, bool v) override { items[i] = v; }
    void showWindow(bool visible) override { shown = visible ? 1 : 0; }
    QWidget *widget() override { return nullptr; }
    FlexGrid *flxTable0() override { return &t0; }
    FlexGrid *flxTable1() override { return &t1; }
};

// An engine with a recorder for its window and these alternatives
// ({aid, name, benefit, cost}), its grids filled from the arrays.
struct RecordedEngine {
    QVresourceAllocation e;
    AllocationRecorder *w = nullptr;
    explicit RecordedEngine(const QList<QVresourceAllocation::AlternativeRow> &rows) {
        auto rec = std::make_unique<AllocationRecorder>();
        w = rec.get();
        e.mFrmBX = std::move(rec);
        e.mWasFeasible = true;
        e.setAlternatives(rows);
        e.ArraysToDisplays();
    }
    void check(Allocation::Box b, bool on = true) { w->boxes[b] = on; }
    // The Must (7), Must Not (8) or Partial (6) box of alternative row i.
    void mark(int row, int col, bool on = true) { w->bx.setCell(flexcpChecked, row, col, on ? flexChecked : flexUnchecked); }
    // The window's Solve command.
    void solve() {
        e.mExplicitSolve = true;
        e.mFindingInfeasabilities = false;
        e.setMaxBenefitBaseCase();
        e.XAsetupAndSolve();
        e.RetrieveResultsAndPutInSpreadsheet();
        e.mExplicitSolve = false;
    }
    QString funded(int row) const { return w->bx.TextMatrix(row, 3); }
    QString field(Allocation::Field f) const { return w->texts.value(f); }
};

namespace QvTest {
// The solver library's test hooks cleared for one test and again after it;
// with RecordStream, the stream the library receives is kept for the test to read.
template <bool RecordStream = false>
struct SolverHooks {
    SolverHooks() {
        Xa::testHooks() = Xa::TestHooks{};
        Xa::testHooks().recordStream = RecordStream;
    }
    ~SolverHooks() { Xa::testHooks() = Xa::TestHooks{}; }
    SolverHooks(const SolverHooks &) = delete;
    SolverHooks &operator=(const SolverHooks &) = delete;
};

// A group as the engine holds it: its ID, name, type and the AIDs of its
// members.
struct EngineGroup {
    QString id, name;
    qint16 type;
    QStringList members;
};

// Gives the engine these groups as a load from the model leaves them: one
// member row for each AID, in order (an empty member row for a group
// without members).
inline void setGroups(QVresourceAllocation &e, const QList<EngineGroup> &list) {
    e.numGroups = qint32(list.size());
    int n = 0;
    for (const EngineGroup &g : list) n += std::max<int>(1, int(g.members.size()));
    e.numGroupMembers = n;
    e.GroupArraysReset();
    int k = 0;
    for (int i = 0; i < list.size(); ++i) {
        e.GroupIDs[size_t(i + 1)] = list[i].id;
        e.GroupNames[size_t(i + 1)] = list[i].name;
        e.GroupTypes[size_t(i + 1)] = list[i].type;
        const QStringList members = list[i].members.isEmpty() ? QStringList{QString()} : list[i].members;
        for (const QString &aid : members) {
            ++k;
            e.GroupMembers(k, 1) = list[i].id;
            e.GroupMembers(k, 2) = aid;
        }
    }
}
} // namespace QvTest
