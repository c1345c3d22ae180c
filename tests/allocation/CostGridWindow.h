// The cost grid of CostGrid.h on a main window, for the tests that work the
// window itself: its data grid holds the alternatives an allocation takes
// its costs from, Goal N1 over Price N2, alternatives A1.. with the names
// given and a cost each in the grid's data column, and no row of the grid
// selected (the fill marks the active alternatives; the tests mark their own).
#pragma once
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

struct WindowCostGrid : TreeFixture {
    // Costs step, 2 * step, ... for n alternatives.
    static QStringList steps(int n, int step) {
        QStringList out;
        for (int i = 0; i < n; ++i) out << QString::number(step * (i + 1));
        return out;
    }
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
            m.model().store().mcAltsData.Add(d, aid + d.WRT);
        }
        m.dataGridCommands().subSetDataGridWithData();
        for (int r = 2; r < m.flxData->Rows(); ++r)
            if (!m.flxData->TextMatrix(r, 0).isEmpty()) m.flxData->setCell(flexcpChecked, r, m.model().mposAlts, flexUnchecked);
    }
    void select(int row) { m.flxData->setCell(flexcpChecked, row, m.model().mposAlts, flexChecked); }
};
