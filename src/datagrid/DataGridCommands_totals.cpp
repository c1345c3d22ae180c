// The totals column of the data grid: the window's side of the computation
// in DataGridTotals.h, the normalise command and the click on the mode's name.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"

#include "common/Guards.h"
#include "platform/grid/FlexGrid.h"

using namespace DataGridSupport;

namespace {
const char *const kNormalizeTool = "ID_DataTotalColumnNormalizeWhat_%1";

int normalizeMode(DataGridHost &w) {
    for (int i = 1; i <= 3; ++i)
        if (w.toolState(QString::fromLatin1(kNormalizeTool).arg(i)) == 1) return i;
    return 0;
}
} // namespace

void DataGridCommands::calcTotals(qint16 &row) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const bool ideal = m.mSynIdeal != 0;
    const int mode = normalizeMode(w);
    if (mode != 0 || !ideal) row = 0;
    v.mClearEditOnNextKey = true;
    if (m.mGlobalMustsFlag) checkAndSetMusts(row);

    if (m.mposAlts < g.Cols()) {
        g.setTextMatrix(0, m.mposAlts, ideal ? QStringLiteral("Ideal mode") : QStringLiteral("Distributive mode"));
        g.setCell(flexcpAlignment, 0, m.mposAlts, int(flexAlignCenterCenter));
        g.setCell(flexcpForeColor, 0, m.mposAlts, modeBlue());
    }
    if (m.mcLLcritWhileInFlxData.isEmpty())
        for (const QString &nid : DataGrid::coveringObjectives(m))
            if (!nid.isEmpty()) m.mcLLcritWhileInFlxData.Add(nid, nid);

    const int N = m.mcAltsGlobal.Count();
    DataGrid::TotalsRequest req;
    req.normalize = mode;
    req.ideal = ideal;
    req.row = row;
    req.hideIdeal = m.mHideIdealAlternative;
    req.allTakePart = v.mNoGlobalAltsSelected;
    req.marked.assign(size_t(N) + 1, false);
    if (mode != 0)
        for (int k = 1; k <= N && k + 1 < g.Rows(); ++k)
            req.marked[size_t(k)] = g.Cell(flexcpChecked, k + 1, m.mposAlts).toInt() == flexChecked;
    req.objectives.assign(1, QString());
    for (const QString &nid : m.mcLLcritWhileInFlxData) req.objectives.push_back(nid);
    // A caller that has just written the cells knows which show something.
    const DataGrid::CellRecords *written =
        v.mFillCells && v.mFillCells->knowsShown() && v.mFillCells->covers(m.mcAltsGlobal, req.objectives) ? v.mFillCells : nullptr;
    req.cellShown = [&](int k, int j) {
        if (written) return written->shown(k, j);
        const int r = k + 1, c = m.mposUDCol + j;
        return r < g.Rows() && c < g.Cols() && !g.TextMatrix(r, c).isEmpty();
    };
    // The rows with keys matter only where every row is computed.
    if (row == 0) {
        int keyed = 0;
        while (keyed < N && keyed + 2 < g.Rows() && !g.TextMatrix(keyed + 2, 0).isEmpty()) ++keyed;
        req.rowsWithKeys = keyed;
    }

    req.cells = v.mFillCells;   // a fill has found the cells' records already
    const DataGrid::TotalsResult res = DataGrid::computeTotals(m, req);
    bool wider = res.row == 0;   // one row's new total asks for a fit only when its text grew
    if (m.mposTotals < g.Cols()) {
        for (int k = res.first; k <= res.last && k + 1 < g.Rows(); ++k) {
            // The cell keeps the total as computed beside its rounded text, for
            // the commands that compute with it (the allocation's benefits).
            if (res.action[size_t(k)] == DataGrid::TotalCell::Empty) {
                g.setTextMatrix(k + 1, m.mposTotals, QString());
                g.setCell(flexcpData, k + 1, m.mposTotals, QVariant());
            } else if (res.action[size_t(k)] == DataGrid::TotalCell::Write) {
                const QString text = fmt(m, res.shown[size_t(k)]);
                if (!wider && text.size() > g.TextMatrix(k + 1, m.mposTotals).size()) wider = true;
                g.setTextMatrix(k + 1, m.mposTotals, text);
                g.setCell(flexcpData, k + 1, m.mposTotals, res.shown[size_t(k)]);
            }
        }
        g.setTextMatrix(0, m.mposTotals, res.label);
    }
    DataGrid::storeTotals(res);

    Guards::Quietly("calcTotals", [&] {
        if (!wider || m.mposTotals >= g.Cols() || g.ColWidth(m.mposTotals) == 0) return;   // a hidden column stays hidden
        const FlexAutoSizeMode sizeMode = g.AutoSizeMode();
        g.setAutoSizeMode(flexAutoSizeColWidth);
        g.AutoSize(m.mposTotals, m.mposTotals);
        g.setAutoSizeMode(sizeMode);
    });
    if (m.mMappingExists) w.subPlaceMapIndicators();
}

void DataGridCommands::mnuDataTotalColumnNormalizeWhat_Click(int index) {
    DataGridView &v = view();
    {
        FlagGuard<bool> program(m.mStateWasChangedByUser, false);
        for (int i = 0; i <= 3; ++i) w.setToolState(QString::fromLatin1(kNormalizeTool).arg(i), 0);
        w.setToolState(QString::fromLatin1(kNormalizeTool).arg(index), 1);
    }
    m.mStateWasChangedByUser = true;
    v.mNoGlobalAltsSelected = true;
    if (index >= 1 && index <= 3) {
        FlexGrid &g = *v.flxData;
        for (int k = 1; k <= m.mcAltsGlobal.Count() && k + 1 < g.Rows(); ++k)
            if (g.Cell(flexcpChecked, k + 1, m.mposAlts).toInt() == flexChecked) {
                v.mNoGlobalAltsSelected = false;
                break;
            }
    }
    calcTotals(0);
}

void DataGridCommands::flxData_Click() {
    if (m.mCallFromDoEvents) return;
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    w.setDataTabTreeClicked(false);
    if (!g.TextMatrix(0, m.mposAlts).isEmpty() && g.MouseRow() == 0 && g.MouseCol() == m.mposAlts) {
        m.mIEDataEnter = true;
        g.setRedraw(false);
        w.switchSynMode();
        if (v.mDataPriorRow >= 0 && v.mDataPriorRow < g.Rows() && v.mDataPriorCol >= 0 && v.mDataPriorCol < g.Cols())
            g.Select(v.mDataPriorRow, v.mDataPriorCol);
        m.mIEDataEnter = false;
        g.setRedraw(true);
        return;
    }
    v.mDataPriorRow = g.Row();
    v.mDataPriorCol = g.Col();
}

// Every datum of the participant turned into its value again; the grid
// follows the change.
void DataGridCommands::mnuDebugTmpDataToValues_Click() { m.windowHooks().subDataToValuesViaFormulas(QString()); }
