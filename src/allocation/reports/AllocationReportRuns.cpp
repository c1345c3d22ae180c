/*
 * Builds the allocation reports one by one and gathers them in an ARbxCombined document. The
 * append functions create a report, give it its engine link and its data, and append it; most call
 * Setup without asking whether there is an engine, while dependencyReport skips it when there is
 * none. makeThenShow runs such functions under a progress window and then sends the pages to the
 * viewer, the print dialog or the preview.
 */
#include "allocation/reports/AllocationReportRuns.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/ARbxDependencies.h"
#include "allocation/reports/ARbxFundingPools.h"
#include "allocation/reports/ARbxGridTables.h"
#include "allocation/reports/ARbxIncBudgetsChart.h"
#include "allocation/reports/ARbxModelSpecs.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/reports/ReportDocument.h"

#include <QCheckBox>
#include <optional>

namespace AllocationReports {

void appendConstraints(frmBX &w, ARbxCombined &doc) {
    ARbxConstraints r;
    r.mMain = w.mMain;
    r.mParentBXfrm = &w;
    r.mParentBX = w.mParentBX;
    r.Setup();
    r.grid(w.flxBx2());
    doc.append(r);
}

// Puts two listings of the same grid into the document, first what depends on what, then what
// excludes each other.
void appendDependencyListings(QVresourceAllocation *engine, const FlexGrid &flxDepend, ARbxCombined &doc) {
    ARbxDependenciesDependsOn dependsOn;
    dependsOn.mParentBX = engine;
    dependsOn.Setup();
    dependsOn.m_Grid = flxDepend;
    doc.append(dependsOn);
    ARbxDependenciesMutuallyExclusive exclusive;
    exclusive.mParentBX = engine;
    exclusive.Setup();
    exclusive.m_Grid = flxDepend;
    doc.append(exclusive);
}

namespace {
template <class Listing>
void appendListing(const FlexGrid &g, QVresourceAllocation *engine, ARbxCombined &doc) {
    Listing r;
    r.mParentBX = engine;
    // Without an engine the listing is still appended from its grid, just without its set-up.
    if (engine) r.Setup();
    r.m_Grid = g;
    doc.append(r);
}
} // namespace

ARbxCombined dependencyReport(int index, const FlexGrid &flxDepend, QVresourceAllocation *engine) {
    ARbxCombined doc;
    // Index 1 gives the grid report and 2 to 5 the listings; any other index returns a document
    // with nothing appended.
    switch (index) {
    case 1: {
        ARbxDependencies r;
        r.mParentBX = engine;
        r.grid(flxDepend);
        if (engine) r.Setup();
        doc.append(r);
        break;
    }
    case 2: appendListing<ARbxDependenciesDependsOn>(flxDepend, engine, doc); break;
    case 3: appendListing<ARbxDependenciesDependentOn>(flxDepend, engine, doc); break;
    case 4: appendListing<ARbxDependenciesMutuallyExclusive>(flxDepend, engine, doc); break;
    case 5: appendListing<ARbxDependenciesNoDependencies>(flxDepend, engine, doc); break;
    default: break;
    }
    return doc;
}

void appendGroups(QVresourceAllocation *engine, const FlexGrid &flxGroups, ARbxCombined &doc) {
    ARbxGroups r;
    r.mParentBX = engine;
    r.Setup();
    r.grid(flxGroups);
    doc.append(r);
}

void appendFundingPools(QVresourceAllocation *engine, const FlexGrid &flxPools, const FlexGrid &flxPoolResults, ARbxCombined &doc) {
    ARbxFundingPools r;
    r.mParentBX = engine;
    // Both grids go in before Setup here, whereas appendGroups calls Setup first.
    r.SetFlxPools(flxPools);
    r.SetFlxPoolResults(flxPoolResults);
    r.Setup();
    doc.append(r);
}

void appendRelevancies(frmBX &w, ARbxCombined &doc) {
    ARbxRelevancies r;
    // Fills both lists before the report is appended, since its fetch method reads its records
    // from them.
    w.subRelevantConstraintsCollections(r.mRelevant, r.mIrrelevant);
    r.mParentBX = w.mParentBX;
    r.Setup();
    doc.append(r);
}

// One increasing-budgets schedule, built from its table of the window.
template <typename Schedule>
void appendSchedule(frmIncreasingBudgets &ib, ARbxCombined &doc, const FlexGrid &table) {
    Schedule s;
    s.mParentBX = ib.mParentBX;
    s.Setup();
    s.grid(table);
    doc.append(s);
}

// The three flags are independent, but the order is fixed: schedule A, schedule B, chart. With
// none set the document is left as it was.
void appendIncreasingBudgets(frmIncreasingBudgets &ib, ARbxCombined &doc, bool scheduleA, bool scheduleB, bool chart) {
    if (scheduleA) appendSchedule<ArbxIncBudgetsSchedA>(ib, doc, *ib.flxTable0);
    if (scheduleB) appendSchedule<ARbxIncBudgetsSchedB>(ib, doc, *ib.flxTable1);
    if (chart) {
        ARbxIncBudgetsChart c;
        c.mParentBX = ib.mParentBX;
        c.Setup();
        c.Plot3D = ib.Ck3D && ib.Ck3D->isChecked();
        doc.append(c);
    }
}

bool makeThenShow(ReportOut out, QWidget *owner, int rows, const std::function<void(ARbxCombined &)> &make, const QString &caption, int widthTwips,
                  bool nothingSaid) {
    ARbxCombined doc;
    // Declared outside the block so that the result outlives the progress window, which is gone
    // before anything is shown.
    std::optional<Printing::PageDocument> pages;
    std::optional<frmBXreportViewer> viewer;
    {
        // The bar moves on by the report's records (a tick every 256) and its
        // pages (a tick each in the layout and in the copy drawn; a page
        // holds about 35 rows), as the main report's does.
        ProgressWindow making(QObject::tr("Making the allocation report..."), owner, ProgressWindow::usuallyQuick());
        // For 1000 rows the whole divisions give 3 + 2 * 28 + 8 = 67 ticks; the 8 keeps the count
        // above zero for a report without rows.
        making.countTicks(0, 100, 100, rows / 256 + 2 * (rows / 35) + 8, making.text());
        make(doc);
        // With nothingSaid set, a document without pages leaves both viewer and pages empty, which
        // leads to the message below and a false result. Otherwise even an empty document is
        // shown.
        if (!nothingSaid || doc.pageCount() > 0) {
            if (out == ReportOut::Viewer) {
                viewer.emplace(owner);
                // Moves the pages out of doc, so the page count has to be tested before this.
                viewer->setPages(std::move(doc.pages));
                if (!caption.isEmpty()) viewer->setWindowTitle(caption);
            } else {
                pages.emplace(ReportEngine::pageDocument(doc.pages));
            }
        }
    }
    if (viewer) viewer->showModal();
    else if (!pages) Prompt::MsgBox(QStringLiteral("Nothing selected"), Prompt::vbOKOnly, QString(), owner);
    else if (out == ReportOut::PrintDialog) Printing::printWithDialog(*pages, owner, doc.tag);
    else ReportEngine::showPreview(std::move(*pages), caption, widthTwips, owner);
    // True means there was something to show, not that it was printed. Moving the document into
    // the preview leaves the optional engaged, so that path returns true as well.
    return viewer || pages;
}

} // namespace AllocationReports
