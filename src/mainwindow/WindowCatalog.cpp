/*
 * Builds one fixed table that pairs window names with functions opening each window on a given
 * main window, so a caller can go through the program's windows by name. Simple openers just
 * construct a window; others run the program's own command and then fetch the window it left
 * behind, giving null when there is none. The openers share the main window and its model, and
 * several move the selected node, the tab or the grid's cell, so an entry can find what an earlier
 * one left. Some entries therefore bring a closing function that undoes such changes or releases a
 * helper window.
 */
#include "mainwindow/WindowCatalog.h"
#include "platform/EventPump.h"

#include "allocation/AllocationOpening.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "mainwindow/hosts/PlotAlternativesHostOver.h"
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
#include "mainwindow/frmOptions.h"
#include "mainwindow/hosts/OptionsHostOver.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "datagrid/frmWizGrids.h"
#include "documents/frmImageSelect.h"
#include "documents/frmRTF.h"
#include "synthesis/frmSynthesis.h"
#include "synthesis/SynthesisWindowHost.h"
#include "external/MappedData.h"
#include "external/ExternalWindowHost.h"
#include "external/ServerDialogs.h"
#include "group/frmFacilitator.h"
#include "group/frmKeypadSettings.h"
#include "group/frmKeypadTemplates.h"
#include "group/KeypadOptions.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "group/ParticipantsView.h"
#include "common/MBform.h"
#include "group/frmPersonSwitch.h"
#include "hierarchy/chart/frmOrgView.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "help/frmAbout.h"
#include "help/frmHelp.h"
#include "shell/WindowParts.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/records.h"
#include "mainwindow/file/LoginPrompt.h"
#include "mainwindow/file/frmReverts.h"
#include "mainwindow/file/frmWelcome.h"
#include "output/excel/frmIOtoFromExcel.h"
#include "output/report/frmQuestionnaire.h"
#include "output/report/frmReports.h"
#include "output/word/ExchangeCalls.h"
#include "output/word/WordDialogs.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include <QInputDialog>
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "group/GroupCommands.h"
#include "output/print/PrintCommands.h"
#include "sensitivity/SensitivityCommands.h"

#include <QMessageBox>
#include <QProgressDialog>
#include "structuring/frmEditItem.h"
#include "model/ModelContext.h"

// The sensitivity, print, report viewer, mapping and server windows.
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/windows/frmBX.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/frmCreateMapping.h"
#include "hierarchy/TreeSupport.h"
#include "output/print/frmPrint.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/frmPrintSensGraphs.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include "hierarchy/TreeViews.h"

namespace WindowCatalog {

namespace {
// Serves windows that need nothing from the main window. The unused parameter gives every instance
// the signature of an opener, so its address can stand directly in the table. No parent is passed
// and no pointer is kept here, so the window belongs to whoever receives it.
template <typename W>
QWidget *plain(frmMain &) { return new W(); }

// The allocation's editors open from an open allocation window.
ModelContext &withAllocation(frmMain &m) {
    // An engine can exist without its window, so both are tested, the engine first because the
    // second test reads through it. When a window is already there it is reused, so opening Groups
    // and then Risks does not run the opening twice. Returning the model lets the call stand as
    // the argument of an editor's opener, which makes sure the allocation is opened before the
    // editor.
    const auto &engine = Allocation::mBXCls(m.model());
    if (!engine || !engine->mFrmBX) Allocation::QvcOpenBXreturnForm(m.model(), allocationHostOver(m));
    return m.model();
}
// ---- the group windows, the message form, the questionnaire and Options ----

// The group windows combine as they open and close; the question whether to
// weight by the participants' priorities is put once a session, and here it
// has been answered No.
void weightingAnswered(frmMain &m) {
    // Both flags must be set before the group command runs: the first marks the question as
    // already asked, the second is the answer. They stay on the model afterwards, since
    // closeGroupWindow does not put them back.
    ModelContext &model = *modelOf(&m);
    model.mbAlreadyPromptedToUseWeightings = true;
    model.mbWeightByPlayer = false;
}

// What the main window showed before a group window opened: the node and
// the tab, put back as the user would when it closes.
void keepMainState(QWidget *w, const TreeNode &node, int tab) {
    // With no window there is nothing to hang the state on. Otherwise it travels as dynamic
    // properties of the window itself, because the closing function is given just the widget and
    // the main window. The node is kept by key, which can be looked up again later even if the
    // node has been removed meanwhile; an empty key means nothing was selected.
    if (!w) return;
    w->setProperty("qvNodeBefore", node.isNull() ? QString() : node.Key());
    w->setProperty("qvTabBefore", tab);
}

// The group pairwise window on the goal's cluster, as its tool opens it (for
// the combined participant).
QWidget *groupPairwise(frmMain &m) {
    // The selected node has to be read before the selection moves to N1 below, or closing would
    // put back the goal instead of the node shown earlier.
    TreeControl &tree = *TreeViews::mtv(*modelOf(&m));
    const TreeNode before = tree.SelectedItem();
    weightingAnswered(m);
    // The command takes no argument saying which cluster to judge, so the node is selected in the
    // tree before the call.
    tree.setSelectedItem(tree.Nodes(QStringLiteral("N1")));
    m.mGroup->QvcAssessmentPairwiseIndividuals();
    QWidget *w = WindowParts::mFrmPairIndiv(m);
    // Tab 0 is recorded whatever tab is current. If the main window stood on tab 8, closing this
    // window brings it to tab 0, unlike groupRatings, which returns to the tab it found.
    keepMainState(w, before, 0);
    return w;
}

// The group ratings window on the data grid's first alternative under the
// ratings objective, as its tool opens it.
QWidget *groupRatings(frmMain &m) {
    weightingAnswered(m);
    const TreeNode before = TreeViews::mtv(*modelOf(&m))->SelectedItem();
    // The current tab is noted before the switch to tab 8. Read after it, the value would be 8 and
    // closing would leave the main window on the data grid.
    TabStrip &tabs = *WindowParts::Tab1(m);
    const int tab = tabs.CurrTab();
    tabs.setCurrTab(8);
    FlexGrid &grid = *WindowParts::flxData(m);
    // Row and column are set before the command because it is given no alternative or objective of
    // its own. The column is looked up by its key N6, so it is still found when the grid's columns
    // change position.
    grid.setRow(2);
    grid.setCol(grid.ColIndex(QStringLiteral("N6")));
    m.mGroup->subDataAssessIndividualAsCombined();
    QWidget *w = WindowParts::mFrmRatIndiv(m);
    keepMainState(w, before, tab);
    return w;
}

// A group window closed by its close box; the main window goes back to the
// facilitator, the model view and the node it showed, as the windows after
// it expect.
void closeGroupWindow(QWidget *w, frmMain &m) {
    // Both properties are copied out first because they live on the window, which is deleted a few
    // lines further on.
    const QString node = w->property("qvNodeBefore").toString();
    const int tab = w->property("qvTabBefore").toInt();
    // Closing first lets the window run its own close handling; the direct delete then destroys it
    // at once instead of in a later pass of the event loop, so the main window is restored with
    // the group window already gone.
    w->close();
    delete w;
    // The tab is set only when it differs, so that a switch to the tab already shown is not run
    // again. The node and the participant follow after it.
    if (TabStrip *tabs = WindowParts::Tab1(m); tabs && tabs->CurrTab() != tab) tabs->setCurrTab(tab);
    ModelContext &model = *modelOf(&m);
    // The kept key is checked against the tree because the node may have gone while the group
    // window was open; in that case, or with an empty key, the present selection stays.
    if (!node.isEmpty() && TreeViews::mtv(model)->Nodes().Exists(node)) TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(node));
    // Participant 0 is the facilitator. The change is skipped when the facilitator is already
    // current, and otherwise goes through the model's own routine instead of writing mPID
    // directly.
    if (model.mPID != 0) {
        QVariant facilitator(0);
        model.subChangePerson(facilitator);
    }
}

// The Options window filled in as its command opens it, on one of its tabs.
QWidget *options(frmMain &m, int tab) {
    // Loading and choosing the tab are separate steps. The tab is set last, so the requested one
    // is shown whatever tab the loading leaves current.
    auto *w = new frmOptions(&m.model(), OptionsOver::optionsHost(m), widgetOf(&m));
    w->Form_Load();
    w->tabOptions->setCurrentIndex(tab);
    return w;
}

// The participants window as its command loads it.
frmPeople *participants(frmMain &m) {
    // The return type is the window's own class, not a plain widget, because the "Add field" entry
    // needs its view member.
    auto *w = new frmPeople(m.model(), groupWindowHost(m), widgetOf(&m));
    w->loadWindow();
    return w;
}
// Works only on a window made by participants(): the static cast is unchecked, and another kind of
// widget would be undefined behaviour. unloadWindow is the counterpart of loadWindow and has to
// run while the object still exists, so it comes before the delete.
void closeParticipants(QWidget *w, frmMain &) {
    auto *p = static_cast<frmPeople *>(w);
    p->unloadWindow();
    delete p;
}

// The main window on its hierarchy with the goal selected, as the
// sensitivity and print commands of these windows are given.
frmMain &onTheGoal(frmMain &m) {
    // Without a tree the selection is left alone. The main window is returned so that a command
    // can be chained to the call, which fixes the order: the goal is selected first, then the
    // command runs.
    ModelContext &model = *modelOf(&m);
    if (TreeViews::mtv(model)) TreeViews::mtv(model)->setSelectedItem(TreeSupport::firstNode(model));
    return m;
}

// A sensitivity window of one kind, opened alone by its command on the goal.
SensWindow *sensitivity(frmMain &m, int kind) {
    // Sensitivity windows left by earlier entries are closed first, so the one looked up below
    // comes from this command.
    WindowParts::subCloseAllSens(m);
    onTheGoal(m).mSensitivity->mnuSensDo_Click(qint16(kind));
    // The command returns nothing, so its result is looked up by the same kind number. The holder
    // may be missing, the window may be missing, or it may exist without being loaded; each case
    // gives null.
    SensClass *sens = m.mSensClass.data();
    SensWindow *w = sens ? sens->frmSens(kind) : nullptr;
    return w && w->isLoaded() ? w : nullptr;
}

// Its preview, as File > Print Preview of the window shows it.
QWidget *sensitivityPreview(frmMain &m, int kind) {
    SensWindow *w = sensitivity(m, kind);
    // A preview needs a plot and a menu action to trigger. Without either one the opener reports
    // null before anything is started.
    if (!w || !w->plot() || !w->mnuFilePrintPreview) return nullptr;
    // Pending events are handled before the preview is asked for, so that the newly opened window
    // can finish its layout and painting first.
    EventPump::run();
    w->mnuFilePrintPreview->trigger();
    // Triggering the action hands back no pointer, so the preview is searched for among the
    // top-level windows. Being visible is not enough: it must also name this sensitivity window as
    // its parent, which rules out a preview belonging to another one.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Printing::frmPrintSensGraphs *>(t); p && p->isVisible() && p->ParentSensForm() == w) return p;
    return nullptr;
}
} // namespace

// The reference stays valid until the program ends, and each call gives the same list in the same
// order. Callers should keep that order, since later entries count on what earlier ones did or did
// not change.
const std::vector<Entry> &entries() {
    // Built on the first call, which opens no window: the lambdas are just stored. An entry gives
    // a name, an opener, a flag and a closing function, the last two left out where their defaults
    // do. Do not assume that a returned widget is new; the first entry, marked true, hands back
    // the main window itself.
    static const std::vector<Entry> list = {
        {QStringLiteral("Main window"), [](frmMain &m) -> QWidget * { return widgetOf(&m); }, true},
        {QStringLiteral("Output to Word"), [](frmMain &m) -> QWidget * { return new frmIOtoWord(Exchange::calls().sessionOf(m)); }},
        {QStringLiteral("Input from Word"), [](frmMain &m) -> QWidget * { return new frmIOFromWord(Exchange::calls().sessionOf(m)); }},
        {QStringLiteral("Output to Excel"), [](frmMain &m) -> QWidget * { return new frmIOtoFromExcel(m); }},
        {QStringLiteral("Revert to"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmReverts(&m);
             w->subFill(modelOf(&m)->mcBackups, modelOf(&m)->mAppFilename);
             return w;
         }},
        {QStringLiteral("About"), &plain<frmHelpAbout>},
        {QStringLiteral("Help"), [](frmMain &) -> QWidget * { return frmHelp::instance(); }, true},
        {QStringLiteral("Reports"),
         [](frmMain &m) -> QWidget * { return new frmReports(m.model(), printWindowHost(m), widgetOf(&m)); }},
        {QStringLiteral("Questionnaire"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmQuestionnaire(m.model(), questionnaireWindowHost(m), widgetOf(&m));
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Synthesis"),
         [](frmMain &m) -> QWidget * {
             // The parent and mSynWhat are set between construction and Load, so they are in place
             // for anything Load reads from them; set afterwards they would come too late.
             auto *w = new frmSynthesis(m.model(), synthesisWindowHost(m), widgetOf(&m));
             w->mParentFrmMain = guardedWindow(&m);
             w->mSynWhat = 1;
             w->Load();
             return w;
         }},
        {QStringLiteral("Inconsistencies"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmInconsistencies(widgetOf(&m));
             // The parent is set before the calculation is started. Calling the button's handler
             // directly shows the window with results in it instead of as it stands before the
             // button is pressed.
             w->mParentFrmMain = guardedWindow(&m);
             w->cmdCalculate_Click();
             return w;
         }},
        {QStringLiteral("Plot alternatives"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmPlotAlternatives(m.model(), plotAlternativesHostOver(m), widgetOf(&m));
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Hierarchy chart"), [](frmMain &m) -> QWidget * { return HierarchyChart::openNewView(m); }},
        {QStringLiteral("Image library"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmImageSelect(m.model(), WindowParts::OID(m), &m);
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
             // The list holds fixed sample names, not the model's participants. The third is 70
             // characters long, which shows how the window copes with a name far wider than the
             // others.
             auto *w = new frmPersonSwitch(widgetOf(&m));
             w->setPeople({QStringLiteral("Facilitator"), QStringLiteral("Combined"),
                           QStringLiteral("Margaret Featherstonehaugh-Worthington of the Regional Planning Office")},
                          0);
             return w;
         }},
        {QStringLiteral("Keypad templates"), &plain<frmKeypadTemplates>},
        {QStringLiteral("Welcome"),
         [](frmMain &m) -> QWidget * {
             auto *w = new frmWelcome(FileCommandsOver::welcomeHost(m));
             w->Form_Load();
             return w;
         }},
        {QStringLiteral("Direct entry"),
         [](frmMain &m) -> QWidget * {
             // The labels follow the order of the model's alternatives and are taken as stored,
             // without trimming. A model with no alternatives gives an empty list.
             QStringList labels;
             for (const AltGlobal &a : modelOf(&m)->mcAltsGlobal) labels << a.AltName;
             return new frmAssessmentDirect(labels, widgetOf(&m));
         }},
        {QStringLiteral("Splash"), &plain<frmSplash>},
        {QStringLiteral("Document window"), [](frmMain &m) -> QWidget * { return new frmRTF(&m.model(), &m); }},
        {QStringLiteral("Allocation"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBXreturnForm(m.model(), allocationHostOver(m)); }, true},
        {QStringLiteral("Allocation, solved"),
         [](frmMain &m) -> QWidget * {
             // The cast yields null both when no window was opened and when it is of another
             // class. Solving is then skipped and null is returned.
             auto *bx = qobject_cast<frmBX *>(Allocation::QvcOpenBXreturnForm(m.model(), allocationHostOver(m)));
             if (bx) bx->mnuFileSolve_Click();
             return bx;
         },
         true},
        {QStringLiteral("Dependencies"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxDependenciesReturnForm(withAllocation(m)); }},
        {QStringLiteral("Groups"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxGroupReturnForm(withAllocation(m)); }},
        {QStringLiteral("Funding pools"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxFundingPoolsReturnForm(withAllocation(m)); }},
        {QStringLiteral("Risks"), [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxRisksReturnForm(withAllocation(m)); }},
        {QStringLiteral("Increasing budgets"),
         [](frmMain &m) -> QWidget * { return Allocation::QvcOpenBxIncreasingBudgetsReturnForm(withAllocation(m)); }},
        {QStringLiteral("Increasing budgets, solved"),
         [](frmMain &m) -> QWidget * {
             // withAllocation runs first as the argument, so the allocation window is there before
             // this editor opens, and the editor is there before its solve command is called.
             auto *w = qobject_cast<frmIncreasingBudgets *>(Allocation::QvcOpenBxIncreasingBudgetsReturnForm(withAllocation(m)));
             if (w) w->mnuSolve_Click();
             return w;
         }},
        {QStringLiteral("Allocation reports"),
         &plain<frmBXreports>},
        {QStringLiteral("Allocation report export"), &plain<frmBxReportExport>},
        // The progress window at a counted step, with and without its Cancel.
        {QStringLiteral("Progress, copying to a server"),
         [](frmMain &m) -> QWidget * {
             // The message is a fixed sample and no table is copied; the dialog is just set to
             // look as it would halfway through the work.
             QProgressDialog *d = ProgressWindow::build(QObject::tr("Copying table 12 of 31, AltsData: 1,250,000 rows..."),
                                                        widgetOf(&m), ProgressWindow::cancellable());
             // The range comes before the value so that the bar measures 12 against 31, about 39
             // percent. The value also stays below the maximum, because a QProgressDialog that
             // reaches its maximum resets itself by default.
             d->setRange(0, 31);
             d->setValue(12);
             return d;
         }},
        {QStringLiteral("Progress, writing a workbook"),
         [](frmMain &m) -> QWidget * {
             QProgressDialog *d = ProgressWindow::build(
                 QObject::tr("Writing the sheet PrioritiesByIntance: row 38,000 of 200,001..."), widgetOf(&m),
                 ProgressWindow::Options{});
             // Here the order matters more: a progress bar ignores a value outside its range, and
             // Qt's default range ends at 100, so 38,000 needs the wider range first. It then
             // shows about 19 percent.
             d->setRange(0, 200001);
             d->setValue(38000);
             return d;
         }},
        {QStringLiteral("Allocation model specifications"), &plain<frmBXViewModelSpecs>},
        {QStringLiteral("Group type"), &plain<frmGroupSetType>},
        {QStringLiteral("Open SQL Model"),
         [](frmMain &m) -> QWidget * {
             // As after Populate: the server's databases in the model list.
             auto *d = ServerDialogs::serverModelChoice(m.model(), ExternalWindowHost::over(m));
             // The names are fixed samples of very different lengths, so the box has both a short
             // and a long item without Populate being called here.
             d->cmbModelName->addItems({QStringLiteral("Suppliersql"), QStringLiteral("Supplier selection for the northern region")});
             d->cmbModelName->setCurrentIndex(0);
             return d;
         }},
        {LoginPrompt::title(),
         [](frmMain &m) -> QWidget * {
             Prompt::Request rq;
             rq.kind = Prompt::Kind::Input;
             rq.text = LoginPrompt::enterName();
             rq.title = LoginPrompt::title();
             // The box arrives in an owning pointer, which would destroy it at the end of this
             // statement. release() hands it to the caller, who must delete it.
             return Prompt::inputBox(rq, widgetOf(&m)).release();
         }},
        {QStringLiteral("Message box with a long title"),
         [](frmMain &m) -> QWidget * {
             // The kind is left at its default, unlike the request above, which asks for an input
             // box. The title is longer than the text, so a width taken from the text alone would
             // cut it short.
             Prompt::Request rq;
             rq.text = QStringLiteral("Extract selected alternatives?");
             rq.title = QStringLiteral("Extract Selected Alternatives from Data Grid");
             rq.style = Prompt::vbYesNo;
             return Prompt::messageBox(rq, widgetOf(&m)).release();
         }},
        // The data grid's windows.
        {QStringLiteral("Linking alternatives"),
         [](frmMain &m) -> QWidget * {
             // As the linking command fills it for the first objective the
             // alternatives have values under, none of them selected: every
             // alternative with a value there.
             ModelContext &model = *modelOf(&m);
             // The first value in the collection's order that is not zero decides the objective,
             // provided that both its alternative and its objective still exist in the model.
             // Values pointing to something no longer there are passed over.
             QString WRT;
             for (const AltValue &v : model.mcAltsValues)
                 if (v.Value != 0.0 && model.mcAltsGlobal.Exists(v.AID) && model.mcNodeDefs.Exists(v.WRT)) {
                     WRT = v.WRT;
                     break;
                 }
             // Values are found by a joined key, the alternative's ID followed by the objective's:
             // A1 and N6 give A1N6. An alternative with no value there, or with a value of exactly
             // zero, is left out, so the list can be shorter than the model's.
             std::vector<frmLinkingAltsinDatagrid::Shown> shown;
             for (const AltGlobal &a : model.mcAltsGlobal)
                 if (const AltValue *v = model.mcAltsValues.Find(a.AID + WRT); v && v->Value != 0.0)
                     shown.push_back({a.AID, a.AltName.trimmed(), v->Value});
             auto *w = new frmLinkingAltsinDatagrid(widgetOf(&m));
             // The title changes only when the objective is found; otherwise the window keeps the
             // one it was built with.
             if (const NodeDefs *n = model.mcNodeDefs.Find(WRT)) w->setWindowTitle(n->NodeName);
             w->fill(model.mcJudgments, WRT, shown);
             return w;
         }},
        {QStringLiteral("Data wizard"), [](frmMain &) -> QWidget * { return frmWizGrids::showWizard(); }},
        // ---- the group windows, the message form, the questionnaire at a larger font and Options ----
        {QStringLiteral("Group pairwise"), &groupPairwise, false, &closeGroupWindow},
        {QStringLiteral("Group pairwise, graphical"),
         [](frmMain &m) -> QWidget * {
             auto *w = qobject_cast<frmPairIndiv *>(groupPairwise(m));
             // The window is the same one as in "Group pairwise", already opened on its cluster;
             // just the page changes, to index 1 here and index 2 for the poll.
             if (w) w->Vtab->setCurrentIndex(1);
             return w;
         },
         false, &closeGroupWindow},
        {QStringLiteral("Group pairwise, poll"),
         [](frmMain &m) -> QWidget * {
             auto *w = qobject_cast<frmPairIndiv *>(groupPairwise(m));
             if (w) w->Vtab->setCurrentIndex(2);
             return w;
         },
         false, &closeGroupWindow},
        {QStringLiteral("Group ratings"), &groupRatings, false, &closeGroupWindow},
        {QStringLiteral("Group ratings, poll box"),
         [](frmMain &m) -> QWidget * {
             auto *w = qobject_cast<frmRatIndiv *>(groupRatings(m));
             if (w) {
                 // The page is changed and its click handler is then called with the same index,
                 // so that the handler's work is done for the page being shown.
                 w->VSTab->setCurrentIndex(1);
                 w->VSTab_Click(1);
             }
             return w;
         },
         false, &closeGroupWindow},
        {QStringLiteral("Facilitator menus"),
         [](frmMain &m) -> QWidget * {
             // This setting is global, so it is made before the window is constructed, where the
             // constructor can already read it. It keeps this value after the window closes.
             KeypadCode::globals().gKeypadWindowKind = KeypadCode::kwPairwise;
             return new frmFacilitator(m, widgetOf(&m));
         }},
        {QStringLiteral("Keypad settings"),
         [](frmMain &m) -> QWidget * {
             // The dialog works on the main window's keypad state for as long as it lives.
             auto *state = new KeypadCode::MainKeypadState(mainKeypadState(m.model()));
             auto *w = new frmKeypadSettings(*state, widgetOf(&m));
             // destroyed is sent from the QObject base destructor, after the dialog's own
             // destructor has run, so the state is still there for any code in that destructor and
             // is freed exactly once.
             QObject::connect(w, &QObject::destroyed, [state] { delete state; });
             return w;
         }},
        {QStringLiteral("Participants"), [](frmMain &m) -> QWidget * { return participants(m); }, false, &closeParticipants},
        {QStringLiteral("Add field"),
         [](frmMain &m) -> QWidget * {
             // The field dialog works on the view of a participants window, so one is loaded first
             // and has to outlive the dialog.
             frmPeople *p = participants(m);
             auto *w = new frmAddField(p->view);
             // The participants window is not the one returned, so its pointer is kept on the
             // dialog for the closing function to find.
             w->setProperty("qvPeople", QVariant::fromValue<QObject *>(p));
             return w;
         },
         false,
         [](QWidget *w, frmMain &m) {
             // The pointer is read before the dialog holding it is deleted. The dialog goes first
             // because it was built on the view of the participants window, which is unloaded and
             // deleted after it.
             auto *p = qobject_cast<frmPeople *>(w->property("qvPeople").value<QObject *>());
             delete w;
             if (p) closeParticipants(p, m);
         }},
        // As the combine command asks, and as a judgment entry offers the sensitivity graphs.
        {QStringLiteral("Message form"),
         [](frmMain &m) -> QWidget * {
             // Captions are counted from 1: the list has four items for three buttons, with an
             // empty one in place 0, so item 1 is the judgments choice and item 3 is both. A new
             // button needs the count and the list changed together.
             return MBform::question(QStringLiteral("Combine participant judgments and/or data (for active participants):"),
                                     QStringLiteral("Judgments, Data or both?"), 3,
                                     {QString(), QStringLiteral("&Judgments (in hierarchy) only"), QStringLiteral("&Data only"),
                                      QStringLiteral("&Both")},
                                     1, false, widgetOf(&m))
                 .release();
         }},
        {QStringLiteral("Message form, sensitivity offer"),
         [](frmMain &m) -> QWidget * {
             // The two sentences are joined by a lone carriage return, whereas the update offer
             // below uses pairs of carriage return and line feed, so the form has to break lines
             // at either.
             return MBform::question(QStringLiteral("Show Sensitivity graph?"),
                                     QStringLiteral("We recommend that you do Sensitivty-Graphs | Performance for insights into "
                                                    "the tradeoffs of your evaluation.") +
                                         QLatin1Char('\r') + QStringLiteral("Do you want do this now?"),
                                     2, {QString(), QStringLiteral("&Yes"), QStringLiteral("&No")}, 1, true, widgetOf(&m))
                 .release();
         }},
        {QStringLiteral("Message form, update offer"),
         [](frmMain &m) -> QWidget * {
             // The text is a fixed sample; no update is looked for here.
             return MBform::question(QStringLiteral("Quorvane"),
                                     QStringLiteral("There is a new Quorvane 11 update available.\r\n\r\n"
                                                    "Would you like to retrieve the update now?"),
                                     2, {QString(), QStringLiteral("&Yes"), QStringLiteral("&No")}, 1, false, widgetOf(&m))
                 .release();
         }},
        // With its values filled in, as its command opens it, on each of its tabs.
        {QStringLiteral("Options"), [](frmMain &m) -> QWidget * { return options(m, 0); }},
        {QStringLiteral("Options, Calculation"), [](frmMain &m) -> QWidget * { return options(m, 1); }},
        {QStringLiteral("Options, Open"), [](frmMain &m) -> QWidget * { return options(m, 2); }},
        {QStringLiteral("Options, Save"), [](frmMain &m) -> QWidget * { return options(m, 3); }},
        {QStringLiteral("Options, General"), [](frmMain &m) -> QWidget * { return options(m, 4); }},
        {QStringLiteral("Options, Allow Participants"), [](frmMain &m) -> QWidget * { return options(m, 5); }},
        // ---- end of the group windows' block ----
        // ---- Sensitivity, printing, the allocation report viewer, mapping and the server dialogs.
        {QStringLiteral("Performance sensitivity"), [](frmMain &m) -> QWidget * { return sensitivity(m, kindPerformance); }, true},
        {QStringLiteral("Dynamic sensitivity"), [](frmMain &m) -> QWidget * { return sensitivity(m, kindDynamic); }, true},
        {QStringLiteral("Gradient sensitivity"), [](frmMain &m) -> QWidget * { return sensitivity(m, kindGradient); }, true},
        {QStringLiteral("Head to head sensitivity"), [](frmMain &m) -> QWidget * { return sensitivity(m, kindDifference); }, true},
        {QStringLiteral("Two-dimensional sensitivity"), [](frmMain &m) -> QWidget * { return sensitivity(m, kindTwoD); }, true},
        {QStringLiteral("Performance sensitivity preview"), [](frmMain &m) { return sensitivityPreview(m, kindPerformance); }, true},
        {QStringLiteral("Dynamic sensitivity preview"), [](frmMain &m) { return sensitivityPreview(m, kindDynamic); }, true},
        {QStringLiteral("Gradient sensitivity preview"), [](frmMain &m) { return sensitivityPreview(m, kindGradient); }, true},
        {QStringLiteral("Head to head sensitivity preview"), [](frmMain &m) { return sensitivityPreview(m, kindDifference); }, true},
        {QStringLiteral("Two-dimensional sensitivity preview"), [](frmMain &m) { return sensitivityPreview(m, kindTwoD); }, true},
        {QStringLiteral("Print preview"),
         [](frmMain &m) -> QWidget * {
             // Sensitivity windows are closed and the goal is selected before the command, so the
             // preview starts from the same state whichever entries ran before it.
             WindowParts::subCloseAllSens(m);
             onTheGoal(m).mPrint->mnuFilePrintPreview_Click();
             // The main window waits for the preview; here the check closes the preview itself.
             widgetOf(&m)->setEnabled(true);
             // Read after the command has run, since the command returns nothing and the preview
             // is reached through this member.
             return m.mfrmPrint.data();
         }},
        {QStringLiteral("Allocation report viewer"),
         [](frmMain &m) -> QWidget * {
             auto *bx = qobject_cast<frmBX *>(Allocation::QvcOpenBXreturnForm(m.model(), allocationHostOver(m)));
             if (!bx) return nullptr;
             // The print command does not return its viewer, so the loop below takes the first
             // visible one among the top-level windows. If none is showing, the result is null
             // although the allocation window is open.
             bx->mnuFilePrint_Click(0);
             for (QWidget *t : QApplication::topLevelWidgets())
                 if (auto *v = qobject_cast<frmBXreportViewer *>(t); v && v->isVisible()) return v;
             return nullptr;
         }},
        {QStringLiteral("Create SQL Model"),
         [](frmMain &m) -> QWidget * {
             auto *d = new frmCreateSQLDB(m.model(), ExternalWindowHost::over(m));
             // Cleared after construction, so the name box is empty whatever the constructor put
             // there.
             d->txtDatabaseName->clear();
             return d;
         }},
        {QStringLiteral("Save as SQL Server model"), [](frmMain &m) -> QWidget * { return new frmConvert2SQL(m.model(), ExternalWindowHost::over(m)); }},
        {QStringLiteral("Open External Database"), [](frmMain &m) -> QWidget * { return ServerDialogs::outsideDatabaseChoice(m.model(), ExternalWindowHost::over(m)); }},
        // The choice of what a mapped import or export covers, as each direction sets it up.
        {QStringLiteral("Import mapped data"),
         [](frmMain &m) -> QWidget * {
             auto *d = new frmDataImportExport(widgetOf(&m));
             // The participant's name is asked from the model's window hooks at the moment of
             // opening, so it follows whoever the main window shows then. The export entry does
             // the same with its own settings.
             d->prepare(1, false, 1, modelOf(&m)->windowHooks().shownParticipantName());
             return d;
         }},
        {QStringLiteral("Export mapped data"),
         [](frmMain &m) -> QWidget * {
             auto *d = new frmDataImportExport(widgetOf(&m));
             d->prepare(2, true, 3, modelOf(&m)->windowHooks().shownParticipantName());
             return d;
         }},
        // The trash can, as its button shows it beside the main window.
        {QStringLiteral("Trash can"),
         [](frmMain &m) -> QWidget * {
             // Goes through the toolbar's handler with the button's ID, so the window is set up
             // just as by a press, and is then picked up from the main window's member.
             WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_PicTrashCan"));
             return m.mFrmTC.data();
         },
         true},
        // Last of these: it leaves the main window on its data grid.
        {QStringLiteral("Map data grid column"),
         [](frmMain &m) -> QWidget * {
             // The switch goes through the toolbar's handler and comes first, so that the data
             // grid is the current view before a column is chosen in it. No closing function
             // undoes it.
             WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_Go_DataGrid"));
             FlexGrid &g = *WindowParts::flxData(m);
             ModelContext &model = *modelOf(&m);
             // The first objective's column, past the grid's own columns.
             for (int c = model.mposUDCol + 1; c < g.Cols(); ++c)
                 if (!g.ColKey(c).isEmpty() && !g.ColKey(c).startsWith(QLatin1Char('~'))) {
                     // Columns with an empty key or a key starting with a tilde are skipped. If
                     // mposUDCol is 4 and columns 5, 6 and 7 have the keys "", "~x" and "N6",
                     // column 7 is chosen. It must be current before the dialog is built on the
                     // grid; when no column fits, the current one stays.
                     g.setCol(c);
                     break;
                 }
             auto *d = new frmCreateMapping(m, model, DataGridSupport::view(m).mcColParents, g);
             // A false result means that the dialog cannot be shown for this column. It has not
             // been handed to anyone yet, so it is deleted here and the caller gets null.
             if (!d->prepare()) {
                 delete d;
                 return nullptr;
             }
             return d;
         }},
        // The smallest window on a screen 1280 wide, where half the screen is
        // 640; here the window is let below its half of the wider screen.
        // Last, so that the windows above open beside a main window of its usual size.
        {QStringLiteral("Main window at 640 x 420"),
         [](frmMain &m) -> QWidget * {
             // On the goal, as the model opens, whatever the windows above left shown.
             TreeControl &tree = *TreeViews::mtv(*modelOf(&m));
             // The selection is set and the tree's click handler is then called for the same node,
             // so that the main window does what it does on a user's click and not just move the
             // highlight.
             tree.setSelectedItem(tree.Nodes(QStringLiteral("N1")));
             WindowParts::TV_NodeClick(m, 1, tree.Nodes(QStringLiteral("N1")));
             // Has to be set before the resize, or the usual minimum size would keep the window
             // larger than 640 by 420. It is not reset afterwards.
             m.mModelIgnoreMinimumWindowSizeLimit = true;
             QWidget &window = *widgetOf(&m);
             // A maximised or minimised window is brought back to its normal state first, so that
             // the new size applies to the window as it is shown.
             window.showNormal();
             window.resize(640, 420);
             return &window;
         },
         true},
    };
    return list;
}

} // namespace WindowCatalog
