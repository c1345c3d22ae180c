#include "mainwindow/WindowCatalog.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/frmBXreports.h"
#include "allocation/reports/frmBxReportExport.h"
#include "allocation/windows/frmBXViewModelSpecs.h"
#include "allocation/windows/frmDepend.h"
#include "allocation/windows/frmFundingPools.h"
#include "allocation/windows/frmGroup.h"
#include "allocation/windows/frmGroupSetType.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/windows/frmRisks.h"
#include "assessment/frmDirectEntry.h"
#include "assessment/frmInconsistencies.h"
#include "assessment/frmLowHigh.h"
#include "assessment/frmSetCompareMode.h"
#include "common/LongInputBox.h"
#include "common/frmOptions.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "datagrid/frmWizGrids.h"
#include "documents/frmImageSelect.h"
#include "documents/frmRTF.h"
#include "engine/frmSynthesis.h"
#include "external/ServerDialogs.h"
#include "group/frmKeypadTemplates.h"
#include "group/frmPersonSwitch.h"
#include "hierarchy/chart/frmOrgView.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmHelp.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "model/records.h"
#include "model/frmReverts.h"
#include "model/frmWelcome.h"
#include "output/excel/frmIOtoFromExcel.h"
#include "output/report/frmQuestionnaire.h"
#include "output/report/frmReports.h"
#include "output/word/WordDialogs.h"
#include "platform/prompt.h"

#include <QMessageBox>
#include "structuring/frmEditItem.h"

namespace WindowCatalog {

namespace {
template <typename W>
QWidget *plain(frmMain &) { return new W(); }

// The allocation's editors open from an open allocation window.
frmMain &withAllocation(frmMain &m) {
    const auto &engine = Allocation::mBXCls(m);
    if (!engine || !engine->mFrmBX) Allocation::QvcOpenBXreturnForm(m);
    return m;
}
} // namespace

const std::vector<Entry> &entries() {
    static const std::vector<Entry> list = {
        {QStringLiteral("Main window"), [](frmMain &m) -> QWidget * { return &m; }, true},
        {QStringLiteral("Output to Word"), [](frmMain &m) -> QWidget * { return new frmIOtoWord(m); }},
        {QStringLiteral("Input from Word"), [](frmMain &m) -> QWidget * { return new frmIOFromWord(m); }},
        {QStringLiteral("Output to Excel"), [](frmMain &m) -> QWidget * { return new frmIOtoFromExcel(m); }},
        {QStringLiteral("Revert to"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmReverts(&m);
             w->subFill(m.mcBackups, m.mAppFilename);
             return w;
         }},
        {QStringLiteral("Options"), &plain<frmOptions>},
        {QStringLiteral("About"), &plain<frmHelpAbout>},
        {QStringLiteral("Help"), [](frmMain &) -> QWidget * { return frmHelp::instance(); }, true},
        {QStringLiteral("Reports"),
         [](frmMain &m) -> QWidget * { return new frmReports(m, &m); }},
        {QStringLiteral("Questionnaire"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmQuestionnaire(m, &m);
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Synthesis"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmSynthesis(&m);
             w->mParentFrmMain = &m;
             w->mSynWhat = 1;
             w->Load();
             return w;
         }},
        {QStringLiteral("Inconsistencies"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmInconsistencies(&m);
             w->mParentFrmMain = &m;
             w->cmdCalculate_Click();
             return w;
         }},
        {QStringLiteral("Plot alternatives"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmPlotAlternatives(m, &m);
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Hierarchy chart"), [](frmMain &m) -> QWidget * { return HierarchyChart::openNewView(m); }},
        {QStringLiteral("Image library"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmImageSelect(m);
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Compare mode"), [](frmMain &m) -> QWidget * { return new frmSetCompareMode(&m); }},
        {QStringLiteral("Low and high values"), [](frmMain &m) -> QWidget * { return new frmEnterHighLowValues(&m); }},
        {QStringLiteral("Edit item"), &plain<frmEditItem>},
        {QStringLiteral("Long input box"),
         [](frmMain &) -> QWidget * {
             auto *w = new frmLongInputBox();
             w->prepare(QStringLiteral("Enter the name of the new objective:"), QStringLiteral("New objective"), QString(), 255, false);
             return w;
         }},
        {QStringLiteral("Participant switch"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmPersonSwitch(&m);
             w->setPeople({QStringLiteral("Facilitator"), QStringLiteral("Combined")}, 0);
             return w;
         }},
        {QStringLiteral("Keypad templates"), &plain<frmKeypadTemplates>},
        {QStringLiteral("Welcome"),
         [](frmMain &) -> QWidget * {
             auto *w = new frmWelcome();
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Direct entry"),
         [](frmMain &m) -> QWidget * {
             QStringList labels;
             for (const AltGlobal &a : m.mcAltsGlobal) labels << a.AltName;
             return new frmAssessmentDirect(labels, &m);
         }},
        {QStringLiteral("Splash"), &plain<frmSplash>},
        {QStringLiteral("Document window"), [](frmMain &m) -> QWidget * { return new frmRTF(&m); }},
        {QStringLiteral("Allocation"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBXreturnForm(m); }, true},
        {QStringLiteral("Dependencies"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxDependenciesReturnForm(withAllocation(m)); }},
        {QStringLiteral("Groups"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxGroupReturnForm(withAllocation(m)); }},
        {QStringLiteral("Funding pools"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxFundingPoolsReturnForm(withAllocation(m)); }},
        {QStringLiteral("Risks"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxRisksReturnForm(withAllocation(m)); }},
        {QStringLiteral("Increasing budgets"),
         [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxIncreasingBudgetsReturnForm(withAllocation(m)); }},
        {QStringLiteral("Increasing budgets, solved"),
         [](frmMain &m) -> QWidget * {
             auto *w = qobject_cast<frmIncreasingBudgets *>(Allocation::QvcOpenBxIncreasingBudgetsReturnForm(withAllocation(m)));
             if (w) w->mnuSolve_Click();
             return w;
         }},
        {QStringLiteral("Allocation reports"),
         &plain<frmBXreports>},
        {QStringLiteral("Allocation report export"), &plain<frmBxReportExport>},
        {QStringLiteral("Allocation model specifications"), &plain<frmBXViewModelSpecs>},
        {QStringLiteral("Group type"), &plain<frmGroupSetType>},
        {QStringLiteral("Open SQL Model"),
         [](frmMain &m) -> QWidget * {
             // As after Populate: the server's databases in the model list.
             auto *d = ServerDialogs::serverModelChoice(m);
             d->cmbModelName->addItems({QStringLiteral("Suppliersql"), QStringLiteral("Supplier selection for the northern region")});
             d->cmbModelName->setCurrentIndex(0);
             return d;
         }},
        {QStringLiteral("Message box with a long title"),
         [](frmMain &m) -> QWidget * {
             Prompt::Request rq;
             rq.text = QStringLiteral("Extract selected alternatives?");
             rq.title = QStringLiteral("Extract Selected Alternatives from Data Grid");
             rq.style = Prompt::vbYesNo;
             return Prompt::messageBox(rq, &m).release();
         }},
        // The data grid's windows.
        {QStringLiteral("Linking alternatives"),
         [](frmMain &m) -> QWidget * {
             // As the linking command fills it for the first objective the
             // alternatives have values under, none of them selected: every
             // alternative with a value there.
             QString WRT;
             for (const AltValue &v : m.mcAltsValues)
                 if (v.Value != 0.0 && m.mcAltsGlobal.Exists(v.AID) && m.mcNodeDefs.Exists(v.WRT)) {
                     WRT = v.WRT;
                     break;
                 }
             std::vector<frmLinkingAltsinDatagrid::Shown> shown;
             for (const AltGlobal &a : m.mcAltsGlobal)
                 if (const AltValue *v = m.mcAltsValues.Find(a.AID + WRT); v && v->Value != 0.0)
                     shown.push_back({a.AID, a.AltName.trimmed(), v->Value});
             auto *w = new frmLinkingAltsinDatagrid(&m);
             if (const NodeDefs *n = m.mcNodeDefs.Find(WRT)) w->setWindowTitle(n->NodeName);
             w->fill(m, WRT, shown);
             return w;
         }},
        {QStringLiteral("Data wizard"), [](frmMain &) -> QWidget * { return frmWizGrids::showWizard(); }},
        // The smallest window on a screen 1280 wide, where half the screen is
        // 640; here the window is let below its half of the wider screen.
        // Last, so that the windows above open beside a main window of its usual size.
        {QStringLiteral("Main window at 640 x 420"),
         [](frmMain &m) -> QWidget * {
             m.mModelIgnoreMinimumWindowSizeLimit = true;
             m.showNormal();
             m.resize(640, 420);
             return &m;
         },
         true},
    };
    return list;
}

} // namespace WindowCatalog
