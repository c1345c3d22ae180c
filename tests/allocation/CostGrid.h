// A model whose data grid holds the alternatives an allocation takes its
// costs from: Goal N1 over Price N2, alternatives A1.. with the names given
// and a cost each in the grid's data column, and no row of the grid selected
// (the fill marks the active alternatives; the tests mark their own). The
// grid is the real one over the data grid's null host (DataGridModel.h), and
// the allocation's host over the model reads and writes it.
#pragma once
#include "../datagrid/DataGridModel.h"
#include "NullHostsAllocation.h"
#include "allocation/AllocationHost.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <memory>

struct CostGrid : ModelTree, QvTest::DataGridModelParts {
    CostGrid() : QvTest::DataGridModelParts(model) {
        const QString total = QStringLiteral("ID_ViewDataTotalCost_1");
        if (!tlbMain.ToolExists(total)) tlbMain.AddTool(total, total, ToolKind::StateButton);
    }
    // Costs step, 2 * step, ... for n alternatives.
    static QStringList steps(int n, int step) {
        QStringList out;
        for (int i = 0; i < n; ++i) out << QString::number(step * (i + 1));
        return out;
    }
    FlexGrid *flxData() { return mCommands->host().dataGridView()->flxData; }
    // The allocation's host over the model and this grid.
    std::shared_ptr<AllocationHost> host() { return QvTest::nullAllocationHost(model, *mCommands, parts); }
    int state(const char *key) { return tlbMain.Tools(QString::fromLatin1(key)).State(); }
    // An empty cost leaves that alternative without one.
    void fill(const QStringList &names, const QStringList &costs) {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Price", 1, true);
        for (int i = 0; i < names.size(); ++i) {
            const QString aid = QStringLiteral("A%1").arg(i + 1);
            alt(aid, names[i]);
            if (costs[i].isEmpty()) continue;
            AltData d;
            d.AID = aid;
            d.WRT = QStringLiteral("N0");
            d.Data = costs[i];
            model.store().mcAltsData.Add(d, aid + d.WRT);
        }
        mCommands->subSetDataGridWithData();
        for (int r = 2; r < flxData()->Rows(); ++r)
            if (!flxData()->TextMatrix(r, 0).isEmpty()) flxData()->setCell(flexcpChecked, r, model.mposAlts, flexUnchecked);
    }
    void select(int row) { flxData()->setCell(flexcpChecked, row, model.mposAlts, flexChecked); }
};
