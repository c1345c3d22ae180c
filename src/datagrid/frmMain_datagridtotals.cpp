// The totals column of the data grid: the window's side of the computation
// in DataGridTotals.h, the normalise command and the click on the mode's name.
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"

using namespace DataGridSupport;

namespace {
const char *const kNormalizeTool = "ID_DataTotalColumnNormalizeWhat_%1";

// The first of tools 1 to 3 found switched on gives the mode; 0 means none of them is, so tool 0
// need not be asked.
int normalizeMode(frmMain &m) {
    for (int i = 1; i <= 3; ++i)
        if (Tabs::toolState(m, QString::fromLatin1(kNormalizeTool).arg(i)) == 1) return i;
    return 0;
}
} // namespace

// Gathers what the computation needs from the window into a request, lets computeTotals do the
// arithmetic, then writes the cells and stores the result. A row of 0 asks for every row.
void frmMain::calcTotals(qint16 &row) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const bool ideal = mSynIdeal != 0;
    const int mode = normalizeMode(*this);
    // One row can be computed alone only in ideal mode without normalising; otherwise an
    // alternative's total depends on the others, and all are computed.
    if (mode != 0 || !ideal) row = 0;
    v.mClearEditOnNextKey = true;
    // Runs after the row is settled, so that the musts are checked for the same rows as the
    // totals.
    if (mGlobalMustsFlag) checkAndSetMusts(row);

    if (mposAlts < g.Cols()) {
        // This text also arms the mode switch: flxData_Click ignores a click on the cell while it
        // is empty.
        g.setTextMatrix(0, mposAlts, ideal ? QStringLiteral("Ideal mode") : QStringLiteral("Distributive mode"));
        g.setCell(flexcpAlignment, 0, mposAlts, int(flexAlignCenterCenter));
        g.setCell(flexcpForeColor, 0, mposAlts, modeBlue());
    }
    // Loaded only when empty, so after a change of the covering objectives the collection must be
    // cleared before they are read again.
    if (mcLLcritWhileInFlxData.isEmpty())
        for (const QString &nid : DataGrid::coveringObjectives(*this))
            if (!nid.isEmpty()) mcLLcritWhileInFlxData.Add(nid, nid);

    const int N = mcAltsGlobal.Count();
    DataGrid::TotalsRequest req;
    req.normalize = mode;
    req.ideal = ideal;
    req.row = row;
    req.hideIdeal = mHideIdealAlternative;
    req.allTakePart = v.mNoGlobalAltsSelected;
    // One element more than there are alternatives, so that k counts from 1 as in the collection.
    // The marks are read only when a normalising mode is on.
    req.marked.assign(size_t(N) + 1, false);
    if (mode != 0)
        for (int k = 1; k <= N && k + 1 < g.Rows(); ++k)
            req.marked[size_t(k)] = g.Cell(flexcpChecked, k + 1, mposAlts).toInt() == flexChecked;
    // The blank at index 0 makes objective j match grid column mposUDCol + j, as cellShown
    // assumes.
    req.objectives.assign(1, QString());
    for (const QString &nid : mcLLcritWhileInFlxData) req.objectives.push_back(nid);
    req.cellShown = [&](int k, int j) {
        const int r = k + 1, c = mposUDCol + j;
        return r < g.Rows() && c < g.Cols() && !g.TextMatrix(r, c).isEmpty();
    };
    // The rows with keys matter only where every row is computed.
    if (row == 0) {
        // Counts the unbroken run of keys from row 2: keys in rows 2 to 4 and none in row 5 give
        // 3, whatever follows.
        int keyed = 0;
        while (keyed < N && keyed + 2 < g.Rows() && !g.TextMatrix(keyed + 2, 0).isEmpty()) ++keyed;
        req.rowsWithKeys = keyed;
    }

    req.cells = v.mFillCells;   // a fill has found the cells' records already
    const DataGrid::TotalsResult res = DataGrid::computeTotals(*this, req);
    bool wider = res.row == 0;   // one row's new total asks for a fit only when its text grew
    if (mposTotals < g.Cols()) {
        for (int k = res.first; k <= res.last && k + 1 < g.Rows(); ++k) {
            // The cell keeps the total as computed beside its rounded text, for
            // the commands that compute with it (the allocation's benefits).
            if (res.action[size_t(k)] == DataGrid::TotalCell::Empty) {
                // Text and stored number are cleared together, so no old total stays behind an
                // empty cell. An action other than Empty or Write leaves the cell alone.
                g.setTextMatrix(k + 1, mposTotals, QString());
                g.setCell(flexcpData, k + 1, mposTotals, QVariant());
            } else if (res.action[size_t(k)] == DataGrid::TotalCell::Write) {
                const QString text = fmt(*this, res.shown[size_t(k)]);
                // Must come before the write, as it needs the old text. Length stands in for
                // width: 0.25 over 0.3 is four characters against three and asks for a fit.
                if (!wider && text.size() > g.TextMatrix(k + 1, mposTotals).size()) wider = true;
                g.setTextMatrix(k + 1, mposTotals, text);
                g.setCell(flexcpData, k + 1, mposTotals, res.shown[size_t(k)]);
            }
        }
        g.setTextMatrix(0, mposTotals, res.label);
    }
    // Stored even when the grid has no totals column.
    DataGrid::storeTotals(res);

    Guards::Quietly("calcTotals", [&] {
        if (!wider || mposTotals >= g.Cols() || g.ColWidth(mposTotals) == 0) return;   // a hidden column stays hidden
        // The mode belongs to the whole grid, so it is put back after this one fit.
        const FlexAutoSizeMode sizeMode = g.AutoSizeMode();
        g.setAutoSizeMode(flexAutoSizeColWidth);
        g.AutoSize(mposTotals, mposTotals);
        g.setAutoSizeMode(sizeMode);
    });
    // Comes last, since the fit may have changed the column's width.
    if (mMappingExists) subPlaceMapIndicators();
}

void frmMain::mnuDataTotalColumnNormalizeWhat_Click(int index) {
    DataGridView &v = view(*this);
    {
        FlagGuard<bool> program(mStateWasChangedByUser, false);
        // All four are switched off first, because normalizeMode takes the first one it finds on.
        for (int i = 0; i <= 3; ++i) Tabs::setToolState(*this, QString::fromLatin1(kNormalizeTool).arg(i), 0);
        Tabs::setToolState(*this, QString::fromLatin1(kNormalizeTool).arg(index), 1);
    }
    mStateWasChangedByUser = true;
    // Stays true for index 0 or when no name is marked; calcTotals then lets all alternatives take
    // part.
    v.mNoGlobalAltsSelected = true;
    if (index >= 1 && index <= 3) {
        FlexGrid &g = *v.flxData;
        for (int k = 1; k <= mcAltsGlobal.Count() && k + 1 < g.Rows(); ++k)
            if (g.Cell(flexcpChecked, k + 1, mposAlts).toInt() == flexChecked) {
                v.mNoGlobalAltsSelected = false;
                break;
            }
    }
    // Last, because calcTotals reads both the tool states and the flag set above.
    calcTotals(0);
}

void frmMain::flxData_Click() {
    if (mCallFromDoEvents) return;
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    mDataTabTreeClicked = false;
    if (!g.TextMatrix(0, mposAlts).isEmpty() && g.MouseRow() == 0 && g.MouseCol() == mposAlts) {
        mIEDataEnter = true;
        g.setRedraw(false);
        switchSynMode();
        // Returns to the cell of the last ordinary click, if the grid still has it after the
        // switch.
        if (v.mDataPriorRow >= 0 && v.mDataPriorRow < g.Rows() && v.mDataPriorCol >= 0 && v.mDataPriorCol < g.Cols())
            g.Select(v.mDataPriorRow, v.mDataPriorCol);
        mIEDataEnter = false;
        g.setRedraw(true);
        return;
    }
    // A click that switches the mode returns above, so the heading never replaces the remembered
    // cell.
    v.mDataPriorRow = g.Row();
    v.mDataPriorCol = g.Col();
}

// Every datum of the participant turned into its value again, and the grid shown anew.
void frmMain::mnuDebugTmpDataToValues_Click() {
    // The values are derived before the fill, so that the grid shows the new ones.
    subDataToValuesViaFormulas(QString());
    subSetDataGridWithData();
}
