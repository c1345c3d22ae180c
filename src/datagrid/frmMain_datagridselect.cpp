// The marks of the alternatives in the names' column: reading them back and
// setting or clearing all of them at once. Marking from a collection lives
// with the fill, which ends by marking the active alternatives.
#include "datagrid/DataGridSupport.h"

#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"

using namespace DataGridSupport;

void frmMain::SetSelectedAlternativesCollection() {
    mcAltsSelected.Clear();
    FlexGrid &g = *dataGridView()->flxData;
    if (g.Rows() <= 2) subSetDataGridWithData();   // the fill marks the active alternatives
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty()) break;
        if (g.Cell(flexcpChecked, r, mposAlts).toInt() != flexChecked) continue;
        if (!mcAltsSelected.Exists(AID)) mcAltsSelected.Add(AID, AID);
    }
}

void frmMain::mnuEditSelectDeselectAll_Click(int Index) {
    if (Tabs::currentTab(*this) != 8) return;
    mNotSaved = true;
    FlexGrid &g = *dataGridView()->flxData;
    const int last = std::min(mcAltsGlobal.Count() + 1, g.Rows() - 1);
    if (last >= 2) {
        if (Index == 0) {
            g.setCell(flexcpChecked, 2, mposAlts, last, mposAlts, int(flexChecked));
            g.setCell(flexcpBackColor, 2, mposAlts, last, mposAlts, skyBlue2());
        } else if (Index == 1) {
            g.setCell(flexcpChecked, 2, mposAlts, last, mposAlts, int(flexUnchecked));
            g.setCell(flexcpBackColor, 2, mposAlts, last, mposAlts, g.Cell(flexcpBackColor, 1, mposAlts));
        }
    }
    subCollectSelectedAlts();
}
