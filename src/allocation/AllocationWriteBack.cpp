// Costs and names edited in the allocation window, written back into the
// main window's data grid and records. Each goes only where the data grid
// itself would take it: a cost that is a number (or empty), a name from the
// participant who may change alternatives. The model's own save writes them.
#include "allocation/engine/QVresourceAllocation.h"

#include "common/Globals.h"
#include "common/modCheckers.h"
#include "datagrid/DataGridSupport.h"
#include "mainwindow/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

void QVresourceAllocation::SaveCosts() {
    if (!mCostsChanged) return;
    if (!mParentFrmMain || !WindowParts::flxData(*mParentFrmMain)) {
        mCostsChanged = false;
        return;
    }
    frmMain &m = *mParentFrmMain;
    ModelContext &model = *modelOf(&m);
    FlexGrid &g = *WindowParts::flxData(m);
    QStringList refused;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString aid = g.TextMatrix(r, 0);
        if (aid.isEmpty()) break;
        for (int j = 1; j <= mNumAlts; ++j) {
            if (AID[size_t(j)] != aid) continue;
            const QString cost = size_t(j) < Costs.size() ? Costs[size_t(j)] : QString();
            if (cost == g.TextMatrix(r, model.mposCosts)) continue;
            if (!cost.isEmpty() && !modCheckers::fcnIsNumericText(cost)) {
                refused << AltName[size_t(j)].trimmed();
                continue;
            }
            g.setTextMatrix(r, model.mposCosts, cost);
            AltData &d = DataGridSupport::dataRecord(m, aid, QStringLiteral("N0"));
            d.Data = cost;
            d.Changed = true;
            AltValue &v = DataGridSupport::valueRecord(m, aid, QStringLiteral("N0"));
            v.Value = Globals::fcnToDouble(cost);
            v.Changed = true;
            model.mAltDataChanged = model.mAltValuesChanged = true;
            model.mNotSaved = true;
        }
    }
    mCostsChanged = false;
    if (!refused.isEmpty())
        message(QStringLiteral("These costs are not numbers and were not written back to the model: ") + refused.join(QStringLiteral(", ")));
}

void QVresourceAllocation::SaveAltNames() {
    if (!mAltNamesChanged) return;
    if (!mParentFrmMain || !WindowParts::flxData(*mParentFrmMain)) {
        mAltNamesChanged = false;
        return;
    }
    frmMain &m = *mParentFrmMain;
    ModelContext &model = *modelOf(&m);
    FlexGrid &g = *WindowParts::flxData(m);
    const bool mayRename = model.mPID == 0 || (model.mPID == 1 && model.mFacilitator);
    bool refused = false;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString aid = g.TextMatrix(r, 0);
        if (aid.isEmpty()) break;
        for (int j = 1; j <= Allocation::ub(AID); ++j) {
            if (AID[size_t(j)] != aid || AltName[size_t(j)] == g.TextMatrix(r, model.mposAlts)) continue;
            if (!mayRename) {
                refused = true;
                continue;
            }
            g.setTextMatrix(r, model.mposAlts, AltName[size_t(j)]);
            WindowParts::subStoreAlternativeFromRow(m, r);
            model.mAltDataChanged = true;
            model.mNotSaved = true;
        }
    }
    mAltNamesChanged = false;
    if (refused) message(QStringLiteral("Only the Facilitator can add/modify alternatives"));
}
