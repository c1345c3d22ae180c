// The allocation editors loaded unseen for the reports that read their grids.
// Apart from AllocationReportRuns.h because these include the editors, and
// the editors include the report runs to print their own reports.
#pragma once

#include <functional>

class FlexGrid;
class frmBX;
class frmIncreasingBudgets;

namespace AllocationReports {

// The editors loaded unseen over the allocation window for their grids,
// closed again (their ordinary closing) when the call returns.
void withDependencies(frmBX &w, const std::function<void(const FlexGrid &flxDepend)> &use);
void withGroups(frmBX &w, const std::function<void(const FlexGrid &flxGroups)> &use);
void withFundingPools(frmBX &w, const std::function<void(const FlexGrid &pools, const FlexGrid &results)> &use);
// Solved first.
void withIncreasingBudgets(frmBX &w, const std::function<void(frmIncreasingBudgets &ib)> &use);

} // namespace AllocationReports
