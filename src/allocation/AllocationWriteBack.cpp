// Costs and names edited in the allocation window, written back into the
// main window's data grid and records. Each goes only where the data grid
// itself would take it: a cost that is a number (or empty), a name from the
// participant who may change alternatives. The model's own save writes them.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"
#include "common/ShortList.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "model/ops/DataGridEdits.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

namespace {

// The data grid's alternative rows, from the first under the headings to the
// first without an AID, each with every engine alternative j (1 to last) of
// that AID: the walk both write-backs make.
template <typename Fn>
void eachAlternativeRow(const FlexGrid &g, const std::vector<QString> &aids, int last, Fn fn) {
    for (int r = 2; r < g.Rows(); ++r) {
        const QString aid = g.TextMatrix(r, 0);
        if (aid.isEmpty()) break;
        for (int j = 1; j <= last; ++j)
            if (aids[size_t(j)] == aid) fn(r, j);
    }
}

} // namespace

void QVresourceAllocation::SaveCosts() {
    if (!mCostsChanged) return;
    if (!mMain || !mMain.host()->flxData()) {
        mCostsChanged = false;
        return;
    }
    ModelContext &model = *mMain.model();
    FlexGrid &g = *mMain.host()->flxData();
    QStringList refused;
    eachAlternativeRow(g, AID, mNumAlts, [&](int r, int j) {
        const QString cost = size_t(j) < Costs.size() ? Costs[size_t(j)] : QString();
        if (cost == g.TextMatrix(r, ModelFields::posCosts(model))) return;
        if (!cost.isEmpty() && !Allocation::isNumber(cost)) {
            refused << AltName[size_t(j)].trimmed();
            return;
        }
        g.setTextMatrix(r, ModelFields::posCosts(model), cost);
        const QString &aid = AID[size_t(j)];
        DataGridEdits::setAlternativeCell(model, aid, QStringLiteral("N0"), Conv::fcnStoredNumberText(cost), Allocation::number(cost));
    });
    mCostsChanged = false;
    if (!refused.isEmpty())
        message(QStringLiteral("These costs are not numbers and were not written back to the model: ") + ShortList::of(refused, QStringLiteral(", ")));
}

void QVresourceAllocation::SaveAltNames() {
    if (!mAltNamesChanged) return;
    if (!mMain || !mMain.host()->flxData()) {
        mAltNamesChanged = false;
        return;
    }
    AllocationHost &host = *mMain.host();
    ModelContext &model = *mMain.model();
    FlexGrid &g = *host.flxData();
    const bool mayRename = ModelFields::pid(model) == 0 || (ModelFields::pid(model) == 1 && ModelFields::facilitator(model));
    bool refused = false;
    eachAlternativeRow(g, AID, Allocation::ub(AID), [&](int r, int j) {
        if (AltName[size_t(j)] == g.TextMatrix(r, ModelFields::posAlts(model))) return;
        if (!mayRename) {
            refused = true;
            return;
        }
        g.setTextMatrix(r, ModelFields::posAlts(model), AltName[size_t(j)]);
        // The data grid's store of the row renames the alternative and marks its data for the save.
        host.subStoreAlternativeFromRow(r);
    });
    mAltNamesChanged = false;
    if (refused) message(QStringLiteral("Only the Facilitator can add/modify alternatives"));
}
