// The allocation window's reports: one report shown alone (DoReport), the
// main report printed or previewed with the constraints report (Print and
// Print Preview), and the report chooser (Reports).
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/ARbxCombined.h"
#include "allocation/reports/ARbxMain.h"
#include "allocation/reports/AllocationEditorGrids.h"
#include "allocation/reports/AllocationReportRuns.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/reports/frmBXreports.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/reports/ReportDocument.h"

#include <QCheckBox>
#include <optional>

namespace {

// ---- the layouts other than the main report ------------------------------------------
// Each single report of DoReport's table and the custom-constraints section of
// a printed document. Returns true when it made the report; into is the
// document to append to, or nullptr to show the report alone.
enum class OtherReport { Constraints = 1, Dependencies = 2, Groups = 3, FundingPools = 4, IncreasingBudgets = 5 };

bool runOtherReport(frmBX &w, OtherReport which, ARbxCombined *into) {
    using namespace AllocationReports;
    auto make = [&w, which](ARbxCombined &doc) {
        switch (which) {
        case OtherReport::Constraints: appendConstraints(w, doc); break;
        case OtherReport::Dependencies:
            doc.tag = QStringLiteral("Quorvane Dependencies Report");
            withDependencies(w, [&](const FlexGrid &g) { appendDependencyListings(w.mParentBX, g, doc); });
            break;
        case OtherReport::Groups: withGroups(w, [&](const FlexGrid &g) { appendGroups(w.mParentBX, g, doc); }); break;
        case OtherReport::FundingPools:
            withFundingPools(w, [&](const FlexGrid &p, const FlexGrid &r) { appendFundingPools(w.mParentBX, p, r, doc); });
            break;
        case OtherReport::IncreasingBudgets:
            doc.tag = QStringLiteral("Quorvane Increasing Budgets Report");
            withIncreasingBudgets(w, [&](frmIncreasingBudgets &ib) { appendIncreasingBudgets(ib, doc, true, true, true); });
            break;
        }
    };
    if (into) {
        make(*into);
        return true;
    }
    // Shown alone: laid out and drawn under the report's window, as the main report is.
    const int rows = w.flxBX().Rows();
    switch (which) {
    case OtherReport::Constraints: makeThenShow(ReportOut::Preview, &w, rows, make, QStringLiteral("Quorvane Constraints Report"), 12000); break;
    case OtherReport::Dependencies:
        return makeThenShow(ReportOut::Viewer, &w, rows, make, QStringLiteral("Quorvane Dependencies Report"), 0, true);
    case OtherReport::Groups: makeThenShow(ReportOut::Preview, &w, rows, make, QStringLiteral("Quorvane Groups Report"), 12000); break;
    case OtherReport::FundingPools: makeThenShow(ReportOut::Preview, &w, rows, make, QStringLiteral("Quorvane Funding Pools Report"), 12000); break;
    case OtherReport::IncreasingBudgets:
        makeThenShow(ReportOut::Preview, &w, rows, make, QStringLiteral("Quorvane Increasing Budgets Report"), 0);
        break;
    }
    return true;
}

// ---- the main report ---------------------------------------------------------------------

void appendMain(frmBX &w, ARbxCombined &doc) {
    ARbxMain report;
    report.mMain = w.mMain;
    report.mParentBXfrm = &w;
    report.mParentBX = w.mParentBX;
    report.Setup();
    doc.append(report);
}

bool hasCustomConstraints(frmBX &w) { return w.flxBx2().Cols() > 1; }

// The main report of thousands of alternatives takes seconds to lay out and
// then to draw into the pages shown: one window for both, its bar moved on
// by the report's records (a tick every 256) and its pages (two ticks each,
// one in the layout and one in the copy shown; a page holds about 35 rows).
// The Reports chooser's sections take the same window: the main report is
// the largest of them.
class MakingMainReport {
public:
    explicit MakingMainReport(frmBX &w) : mProgress(QObject::tr("Making the allocation report..."), &w, ProgressWindow::usuallyQuick()) {
        const int rows = w.flxBX().Rows();
        mProgress.countTicks(0, 100, 100, rows / 256 + 2 * (rows / 35) + 8, mProgress.text());
    }

private:
    ProgressWindow mProgress;
};

} // namespace

void frmBX::DoReport(int index) {
    switch (index) {
    case 0: {
        std::optional<Printing::PageDocument> pages;
        {
            const MakingMainReport making(*this);
            ARbxCombined doc;
            appendMain(*this, doc);
            pages.emplace(ReportEngine::pageDocument(doc.pages));
        }
        ReportEngine::showPreview(std::move(*pages), QStringLiteral("Quorvane Allotrix Main Report"), 13000, this);
        return;
    }
    case 1:
        if (!hasCustomConstraints(*this)) {
            Prompt::MsgBox(QStringLiteral("No constraints"), Prompt::vbOKOnly, QString(), this);
            return;
        }
        runOtherReport(*this, OtherReport::Constraints, nullptr);
        return;
    case 2:
    case 3:
    case 4:
    case 5: runOtherReport(*this, OtherReport(index), nullptr); return;
    case 6: cmdRelevantConstraints_Click(); return;
    default: return;   // no such report
    }
}

void frmBX::mnuFilePrint_Click(int index) {
    std::optional<Printing::PageDocument> pages;
    frmBXreportViewer *viewer = nullptr;
    {
        const MakingMainReport making(*this);
        ARbxCombined doc;
        appendMain(*this, doc);
        if (hasCustomConstraints(*this)) runOtherReport(*this, OtherReport::Constraints, &doc);
        if (index == 1) {
            pages.emplace(ReportEngine::pageDocument(doc.pages));
        } else {
            // Print Preview: a viewer of its own beside the allocation windows, every time.
            QWidget *owner = !mMain.isNull() ? mMain.widget() : this;
            viewer = new frmBXreportViewer(owner);
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->setPages(std::move(doc.pages));
        }
    }
    if (pages) {
        ReportEngine::showPreview(std::move(*pages), QStringLiteral("Quorvane Allotrix"), 0, this);
        return;
    }
    viewer->show();
}

void frmBX::mnuFileReports_Click() {
    using namespace AllocationReports;
    if (!mParentBX) return;
    mParentBX->DisplaysToArrays();
    frmBXreports chooser(this);
    for (;;) {
        chooser.mParentBXfrm = this;
        chooser.mParentBX = mParentBX;
        chooser.showModal();
        if (chooser.mReportDo == 0) return;
        ARbxCombined doc;
        DisableButtons();
        // The sections are laid out and their pages drawn for the viewer or
        // the printer under one window, gone before either comes up.
        std::optional<frmBXreportViewer> viewer;
        std::optional<Printing::PageDocument> printed;
        {
            const MakingMainReport making(*this);
            auto chosen = [](const QCheckBox *b) { return frmBXreports::chosen(b); };
            if (chosen(chooser.ckPrintMain)) appendMain(*this, doc);
            if (chosen(chooser.ckPrintConstraints) && hasCustomConstraints(*this)) appendConstraints(*this, doc);
            if (chosen(chooser.ckPrintDependencies))
                withDependencies(*this, [&](const FlexGrid &g) { appendDependencyListings(mParentBX, g, doc); });
            if (chosen(chooser.ckPrintGroups)) withGroups(*this, [&](const FlexGrid &g) { appendGroups(mParentBX, g, doc); });
            if (chosen(chooser.ckPrintFundingPools))
                withFundingPools(*this, [&](const FlexGrid &p, const FlexGrid &r) { appendFundingPools(mParentBX, p, r, doc); });
            if (chosen(chooser.ckPrintRelevantConstraints) && mParentBX->ModelStatus == QLatin1String("Successful"))
                appendRelevancies(*this, doc);
            const bool a = chosen(chooser.ckPrintIncreasingBudgetsScheduleA), b = chosen(chooser.ckPrintIncreasingBudgetsScheduleB),
                       c = chosen(chooser.ckPrintIncreasingBudgetsParetoCurve);
            if (a || b || c) withIncreasingBudgets(*this, [&](frmIncreasingBudgets &ib) { appendIncreasingBudgets(ib, doc, a, b, c); });
            if (doc.pageCount() > 0) {
                if (chooser.mReportDo == 1) {
                    viewer.emplace(this);
                    viewer->setPages(std::move(doc.pages));
                } else {
                    printed.emplace(ReportEngine::pageDocument(doc.pages));
                }
            }
        }
        // An empty document has nothing to show or print.
        if (viewer) viewer->showModal();
        else if (printed) Printing::printWithDialog(*printed, this, doc.tag);
        else Prompt::MsgBox(QStringLiteral("Nothing selected"), Prompt::vbOKOnly, QString(), this);
    }
}
