// The funding pools report: per alternative a line with its key, index,
// name, cost and what each pool has available for it, and under each pool
// the amount the last solve allocated from it; funded alternatives shaded.
// Both grids of the funding-pools window are copied when handed over.
#pragma once

#include "allocation/reports/AllocationLayout.h"
#include "allocation/reports/ReportGrid.h"

#include <vector>

class FlexGrid;

class ARbxFundingPools : public AllocationReports::AllocationLayout {
public:
    ARbxFundingPools();
    QVresourceAllocation *mParentBX = nullptr;

    void SetFlxPools(const FlexGrid &grid);
    void SetFlxPoolResults(const FlexGrid &grid);
    void Setup();
    void ActiveReport_FetchData(bool &eof);

private:
    AllocationReports::ReportGrid mPools, mResults;
    QString mMoney;
    std::vector<ReportEngine::Control *> mLine1;   // per pools-grid column
    std::vector<ReportEngine::Control *> mLine2;   // per pool
    qint32 mRow = 0;
};
