// The allocation window's reports: one report shown alone (DoReport), the
// main report printed or previewed with the constraints report (Print and
// Print Preview), and the report chooser (Reports).
#include "allocation/reports/ARbxCombined.h"
#include "allocation/reports/ARbxMain.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/windows/frmBX.h"
#include "common/clsMousePointer.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/reports/ReportDocument.h"

namespace {

// ---- the layouts other than the main report ------------------------------------------
// Each single report of DoReport's table and the custom-constraints section of
// a printed document. Returns true when it made the report; into is the
// document to append to, or nullptr to show the report alone.
enum class OtherReport { Constraints = 1, Dependencies = 2, Groups = 3, FundingPools = 4, IncreasingBudgets = 5 };

bool runOtherReport(frmBX &w, OtherReport which, ARbxCombined *into) {
    (void)into;
    switch (which) {
    case OtherReport::Constraints: subNotAvailableHere(&w, QStringLiteral("Custom Constraints Report")); return false;
    case OtherReport::Dependencies: subNotAvailableHere(&w, QStringLiteral("Dependencies Report")); return false;
    case OtherReport::Groups: subNotAvailableHere(&w, QStringLiteral("Groups Report")); return false;
    case OtherReport::FundingPools: subNotAvailableHere(&w, QStringLiteral("Funding Pools Report")); return false;
    case OtherReport::IncreasingBudgets: subNotAvailableHere(&w, QStringLiteral("Increasing Budgets Report")); return false;
    }
    return false;
}

// ---- the main report ---------------------------------------------------------------------

void appendMain(frmBX &w, ARbxCombined &doc) {
    ARbxMain report;
    report.mParentFrmMain = w.mParentFrmMain.data();
    report.mParentBXfrm = &w;
    report.mParentBX = w.mParentBX;
    report.Setup();
    doc.append(report);
}

bool hasCustomConstraints(frmBX &w) { return w.flxBx2().Cols() > 1; }

} // namespace

void frmBX::DoReport(int index) {
    switch (index) {
    case 0: {
        ARbxCombined doc;
        {
            clsMousePointer mp;
            mp.SetCursor();
            appendMain(*this, doc);
        }
        ReportEngine::showPreview(doc.pages, QStringLiteral("Quorvane Allotrix Main Report"), 13000, this);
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
    ARbxCombined doc;
    {
        clsMousePointer mp;
        mp.SetCursor();
        appendMain(*this, doc);
        if (hasCustomConstraints(*this)) runOtherReport(*this, OtherReport::Constraints, &doc);
    }
    if (index == 1) {
        ReportEngine::showPreview(doc.pages, QStringLiteral("Quorvane Allotrix"), 0, this);
        return;
    }
    // Print Preview: a viewer of its own beside the allocation windows, every time.
    QWidget *owner = mParentFrmMain ? static_cast<QWidget *>(mParentFrmMain.data()) : this;
    auto *viewer = new frmBXreportViewer(owner);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setPages(std::move(doc.pages));
    viewer->show();
}

void frmBX::mnuFileReports_Click() { subNotAvailableHere(this, QStringLiteral("Reports")); }
