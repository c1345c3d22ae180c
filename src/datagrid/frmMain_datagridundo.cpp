// The data grid's undo: the last typed change of a data cell is taken back,
// one per command, the latest first. Entries are recorded where an edited
// cell is turned into its value (subFlxDataToValuesViaFormulas).
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"

using namespace DataGridSupport;

void DataGridSupport::forgetDataUndo(frmMain &m) {
    view(m).mcChangedData = cChangedData();
    Tabs::setToolEnabled(m, QStringLiteral("ID_DataEditUndo"), false);
}

void frmMain::mnuDataEditUndo_Click() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    cChangedData &list = v.mcChangedData;
    if (list.Count() == 0) return;
    const ChangedData last = list.Item(list.Count());
    const int row = last.Row, col = last.col;
    if (row >= 0 && row < g.Rows() && col > mposUDCol && col < g.Cols()) {
        {
            // The program's move: the cell-entry handling stays out, the cell is remembered below.
            FlagGuard<bool> entering(v.mieDataEnterCell, true);
            FlagGuard<bool> adding(v.mAddingDataRow, true);
            g.Select(row, col);
        }
        g.setTextMatrix(row, col, last.PriorData);
        v.mDataPriorRow = row;
        v.mDataPriorCol = col;
        v.mDataPriorText = last.PriorData;
        FlagGuard<bool> undoing(mDataUndoInProgress, true);
        subProcessFlxData();
        subFlxDataToValuesViaFormulas(row - 1, col - mposUDCol);
        calcTotals(row - 1);
    }
    // An entry the grid no longer has room for is dropped like a used one.
    list.Remove(list.Count());
    if (list.Count() == 0) Tabs::setToolEnabled(*this, QStringLiteral("ID_DataEditUndo"), false);
    if (col >= 0 && col < g.Cols() && !g.ColHidden(col) && !g.ColIsVisible(col)) g.setLeftCol(col);
    if (row >= 0 && row < g.Rows() && !g.RowHidden(row) && !g.RowIsVisible(row)) g.setTopRow(row);
}
