// Running the allocation report layouts for the allocation window and its
// editors: each report made from its window's grids and appended to a
// document, and a document printed or shown. The editors loaded unseen for
// the reports that read their grids are in AllocationEditorGrids.h.
#pragma once

#include "allocation/reports/ARbxCombined.h"

#include <QString>
#include <functional>

class FlexGrid;
class QVresourceAllocation;
class QWidget;
class frmBX;
class frmIncreasingBudgets;

namespace AllocationReports {

void appendConstraints(frmBX &w, ARbxCombined &doc);
// "Depends On", then "Mutually Exclusive".
void appendDependencyListings(QVresourceAllocation *engine, const FlexGrid &flxDepend, ARbxCombined &doc);
void appendGroups(QVresourceAllocation *engine, const FlexGrid &flxGroups, ARbxCombined &doc);
void appendFundingPools(QVresourceAllocation *engine, const FlexGrid &flxPools, const FlexGrid &flxPoolResults, ARbxCombined &doc);
void appendRelevancies(frmBX &w, ARbxCombined &doc);
// Of a solved increasing-budgets window: the parts asked for.
void appendIncreasingBudgets(frmIncreasingBudgets &ib, ARbxCombined &doc, bool scheduleA, bool scheduleB, bool chart);

// One of the dependencies editor's five reports (1 the matrix, 2 "Depends
// On", 3 "Is Dependent On", 4 "Mutually Exclusive", 5 "No Dependencies");
// with the engine the report is also set up, without it only given the grid.
ARbxCombined dependencyReport(int index, const FlexGrid &flxDepend, QVresourceAllocation *engine);

// An allocation report of many rows (an editor's own, or one the allocation
// window's report list shows alone) takes seconds to lay out and then to
// draw into its pages: make lays it out into the document and the pages are
// drawn under the window "Making the allocation report...", which is gone
// before the print dialog, the report viewer (with the caption given, when
// one is) or the preview (its caption and width) comes up. rows is what the
// bar expects of the work: the rows of the grids the report reads. With
// nothingSaid, a document without pages shows nothing and says "Nothing
// selected"; false then.
enum class ReportOut { PrintDialog, Viewer, Preview };
bool makeThenShow(ReportOut out, QWidget *owner, int rows, const std::function<void(ARbxCombined &)> &make, const QString &caption = QString(),
                  int widthTwips = 0, bool nothingSaid = false);

} // namespace AllocationReports
