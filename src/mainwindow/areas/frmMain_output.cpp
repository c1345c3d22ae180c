// The main window's output members other code calls: the print commands'
// forwarders (output/print/PrintCommands.h), the totals of every active
// participant that the by-participant spreadsheets are built on, and the
// notes of all active participants in one word-processor document. The work
// of the last two lives in their own folders (output/excel/ByParticipant.h,
// output/word/ParticipantsNotes.h).
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"

#include "assessment/RatingsView.h"
#include "common/Guards.h"
#include "group/ParticipantsView.h"
#include "group/frmPairIndiv.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "mainwindow/hosts/OutputHostsOver.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "output/excel/ByParticipant.h"
#include "output/excel/WorkbookHost.h"
#include "output/print/PrintCommands.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint.h"
#include "output/report/QuestionnaireWindowHost.h"
#include "output/word/ParticipantsNotes.h"
#include "platform/tree/TreeControl.h"
#include "structuring/StructuringPanes.h"
#include "synthesis/frmSynthesis.h"
#include "synthesis/SynthesisWindowHost.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "mainwindow/PrioritiesPane.h"
#include "structuring/StructuringPanes.h"
#include "synthesis/SynthesisCommands.h"
#include "assessment/UtilityCurveView.h"
#include "model/ModelFields.h"
#include "model/records.h"

#include <QScopeGuard>

// The output area's hosts over a main window: the print job's, the reports
// dialog's and the print commands' (PrintWindowHost), the questionnaire's and
// the spreadsheet exports' workbook; each method reaches the window member it
// is named after. And the print window a main window holds, made on first use.
namespace {

// A print window of the main window: no parent of its own, so that the
// disabled main window does not disable it too; it goes with the main window.
frmPrint *newPrintWindow(frmMain &m) {
    // The caller has to store the result: the function does not set mfrmPrint itself.
    auto *w = new frmPrint(nullptr);
    // Without a Qt parent the window cannot find its main window through parent(), so the link is
    // set explicitly.
    w->mParentFrmMain = &m;
    // Takes the place of the ownership a parent would give. destroyed is emitted while the main
    // window is being torn down and deleteLater waits for the event loop, so the print window can
    // exist a little longer than mParentFrmMain is valid; its destructor must not use that
    // pointer. If the print window goes first, Qt drops the connection.
    QObject::connect(&m, &QObject::destroyed, w, &QObject::deleteLater);
    return w;
}

}   // namespace

// Creates a window when mfrmPrint is null and otherwise reuses what is there, including a window
// put there by the print host's setFrmPrint or newPrintWindow. The returned reference is not an
// ownership transfer.
frmPrint &frmPrint::forMain(frmMain &m) {
    if (!m.mfrmPrint) m.mfrmPrint = newPrintWindow(m);
    return *m.mfrmPrint;
}

namespace {

// The print job's and the reports dialog's requests go to the main window's members.
class MainWindowPrintHost final : public PrintWindowHost {
public:
    // The host borrows the main window and must not be used after it is gone; several hosts may
    // stand over the same window.
    explicit MainWindowPrintHost(frmMain &w) : w(w) {}
    // The synthesis events are connected before the grid is handed out, and this happens at every
    // request, not just the first. Taking the grid straight from the window would skip that step.
    FlexGrid *flxPriorities() override {
        w.mSynthesis->subConnectSynthesisEvents();
        return w.flxPriorities();
    }
    // Fills the priorities pane from priorities already in the model, without calculating any.
    // False means the pane was left alone: there is no tree, the key is unknown, the node has
    // children, or no alternative is active.
    bool showStoredPriorities(const QString &key) override {
        // The order of the tests matters: Exists(key) comes before Nodes(key), so an unknown key
        // is turned away before the node is looked up.
        if (!w.mtv || !w.mtv->Nodes().Exists(key) || w.mtv->Nodes(key).Children() > 0 || ModelFields::activeAlternativeCount(w.model()) == 0) return false;
        // The pane names the alternatives by their keys.
        std::vector<QString> keys(1);
        // The two lists are offset by one: keys begins with a blank entry, priorities does not.
        // With active alternatives A1 and A2, keys holds three entries with A1 at index 1, while
        // priorities holds two with A1's value at index 0.
        QVariantList priorities;
        for (const QString &aid : ModelFields::activeAlternatives(w.model())) {
            keys.push_back(aid);
            // Records are found by the alternative's key followed by the node's key, in that
            // order: A2 under node N7 is looked up as A2N7. A missing record counts as 0.0 instead
            // of being skipped, which keeps the values in step with the keys.
            const AltPrty *a = ModelFields::altsPrty(w.model()).Find(aid + key);
            priorities << QVariant(float(a ? a->Lpriority : 0.0));
        }
        w.prioritiesPane().ShowPriorities(ModelFields::activeAlternativeCount(w.model()), priorities, 0.0f, 0, keys);
        return true;
    }
    // Null until the window has a ratings view, so callers must test the result.
    FlexGrid *flxRatings() override { return w.mRatings ? w.mRatings->flxRatings : nullptr; }
    QLabel *lblSynMode() override { return w.lblSynMode; }
    QTextEdit *rtTVDoc() override { return w.rtTVDoc; }
    DataGridView *mDataGrid() override { return w.mDataGrid; }
    FlexGrid *flxAlts() override { return w.flxAlts; }
    FlexGrid *judgmentFlex() override { return w.judgmentFlex(); }
    // A reference to the assessment's own cluster, not a copy: it shows later changes, and a
    // caller needing the present state must copy it.
    const Engine::LaidOutCluster &gridCluster() override { return w.assessment()->mGridCluster; }
    PairwiseView *pairwiseView() override { return w.pairwiseView(); }
    frmPairIndiv *mFrmPairIndiv() override { return w.mFrmPairIndiv.data(); }
    QFont font() override { return w.font(); }
    FlexGrid *flxFormulas() override { return w.flxFormulas; }
    FlexGrid *flxData() override { return w.flxData; }
    UtilityCurveView *mUtilityCurve() override { return w.mUtilityCurve; }
    QWidget *vsELTVholder() override { return w.vsELTVholder; }
    QWidget *vsElAltProConHolder() override { return w.vsElAltProConHolder; }
    QWidget *vsElClusterHolder() override { return w.vsElClusterHolder; }
    QString selectedKey() override { return Tabs::selectedKey(w); }
    StructuringPanes *structuringPanes() override { return StructuringPanes::of(w.model()); }
    frmPeople *mFrmPeople() override { return w.mFrmPeople; }
    frmPeople *QvcPeopleTableLoad() override { return w.mGroup->QvcPeopleTableLoad(); }
    bool mPreviewingOn() const override { return w.mPreviewingOn; }
    bool coverVisible() override { return Tabs::coverVisible(w); }
    void subDrawClusterView(bool fontsChanged) override { w.subDrawClusterView(fontsChanged); }
    void subDrawProConPane(int index) override { w.subDrawProConPane(index); }
    void subDrawUtilCurve(QPainter &painter, const QRectF &rect) override { w.utilityCurveView()->subDrawUtilCurve(painter, rect); }
    void set_mLLCritWRT() override { w.assessment()->set_mLLCritWRT(); }
    void subCollectSelectedAlts() override { w.dataGridCommands().subCollectSelectedAlts(); }
    void subSetDataGridWithValues() override { w.dataGridCommands().subSetDataGridWithValues(); }
    bool mfrmFacilitatorLoaded() const override { return w.mfrmFacilitatorLoaded; }
    bool mfrmPeopleLoaded() const override { return w.mfrmPeopleLoaded; }
    // Forces a fresh participants table. The old window is released with deleteLater, since code
    // further up the stack may still be using it, and the field is cleared by hand because the
    // object still exists at this point; otherwise the loader could find the old window. Pointers
    // taken earlier from mFrmPeople() must be dropped.
    frmPeople *reloadPeopleTable() override {
        if (w.mFrmPeople) w.mFrmPeople->deleteLater();
        w.mFrmPeople = nullptr;
        return w.mGroup->QvcPeopleTableLoad();
    }
    bool mfrmQuestionnaireLoaded() const override { return w.mfrmQuestionnaireLoaded; }
    // Returned as a QPointer, so a caller that keeps it sees null once the synthesis window has
    // been destroyed.
    QPointer<frmSynthesis> mFrmSynthesis() override { return w.mFrmSynthesis; }
    bool mfrmSynthesisLoaded() const override { return w.mfrmSynthesisLoaded; }
    // Makes the synthesis window if there is none and stores it in the main window's field, so
    // later calls get the same one. mFrmSynthesis() above merely reports the field and can be
    // null.
    frmSynthesis *synthesisWindow() override {
        if (!w.mFrmSynthesis) w.mFrmSynthesis = new frmSynthesis(w.model(), synthesisWindowHost(w), &w);
        return w.mFrmSynthesis;
    }
    bool mExitSetMainTlb() const override { return w.mExitSetMainTlb; }
    // A plain flag, not a count: after two holds a single release lifts both, so nested users must
    // save mExitSetMainTlb() and put the old value back.
    void holdMainToolbar(bool hold) override { w.mExitSetMainTlb = hold; }
    void setPrintLoaded(bool loaded) override { w.mfrmPrintLaoded = loaded; }
    void mnuFilePrint_Click() override { w.mPrint->mnuFilePrint_Click(); }
    QWidget *frmMainWidget() override { return &w; }
    bool fcnFileInUse(const QString &path) override { return WindowParts::fcnFileInUse(w, path); }
    frmPrint *mfrmPrint() override { return w.mfrmPrint.data(); }
    // Replaces the pointer and nothing else: the earlier print window is not deleted, and the new
    // one's mParentFrmMain is not set.
    void setFrmPrint(frmPrint *window) override { w.mfrmPrint = window; }
    // The leading :: is needed because this member hides the free function of the same name. A new
    // window is made even if one is held; the earlier one then lives until its own deletion or the
    // main window's end. Use printWindow() to reuse the present one.
    void newPrintWindow() override { w.mfrmPrint = ::newPrintWindow(w); }
    frmPrint &printWindow() override { return frmPrint::forMain(w); }
    bool mPrintToPrinter() const override { return w.mPrintToPrinter; }
    void setPrintToPrinter(bool on) override { w.mPrintToPrinter = on; }
    void setEnabled(bool enabled) override { w.setEnabled(enabled); }
    void show() override { w.show(); }
    int currentTab() override { return Tabs::currentTab(w); }
    void setCurrentTab(int tab) override { Tabs::setCurrentTab(w, tab); }
    void pCoverOn(bool turnOn) override { w.pCoverOn(turnOn); }
    bool hasTabStrip() override { return WindowParts::Tab1(w) != nullptr; }
    int mEnteredTabFrom() override { return WindowParts::mEnteredTabFrom(w); }
    void setPreviewingOn(bool on) override { WindowParts::setPreviewingOn(w, on); }
    bool selectKey(const QString &key) override { return Tabs::selectKey(w, key); }
    void updatePriorityTxts(const TreeNode &node) override { WindowParts::updatePriorityTxts(w, node); }
    ToolbarControl *tlbMain() override { return w.tlbMain; }
    TabStrip *Tab1() override { return WindowParts::Tab1(w); }
    void ShowHideTab(int tab, bool show) override { WindowParts::ShowHideTab(w, tab, show); }
    TreeNode selectedNode() override { return Tabs::selectedNode(w); }
    void updatePriorityTxts() override { WindowParts::updatePriorityTxts(w); }
    void subTVrefresh() override { WindowParts::subTVrefresh(w); }
    FlexGrid *PCs() override { return WindowParts::PCs(w); }
    void subViewClusterViewPane() override { WindowParts::subViewClusterViewPane(w); }
    void mnuViewAllProCons() override { WindowParts::mnuViewAllProCons(w); }
    void subSetDataGridWithData() override { WindowParts::subSetDataGridWithData(w); }
    UtilityCurveView *utilityCurveView() override { return WindowParts::utilityCurveView(w); }
    int toolState(const QString &key) override { return Tabs::toolState(w, key); }

private:
    frmMain &w;
};

// The questionnaire's requests go to the main window's members.
class MainWindowQuestionnaireHost final : public QuestionnaireWindowHost {
public:
    explicit MainWindowQuestionnaireHost(frmMain &w) : w(w) {}
    bool mfrmQuestionnaireLoaded() const override { return w.mfrmQuestionnaireLoaded; }
    void setQuestionnaireLoaded(bool loaded) override { w.mfrmQuestionnaireLoaded = loaded; }
    bool fcnAllowJudgmentsInCombined(bool frozen) override { return w.mGroup->fcnAllowJudgmentsInCombined(frozen); }
    Engine::ShownComparison shownComparison() override { return w.assessment()->comparison(); }
    QTextEdit *RichTextBackup() override { return w.RichTextBackup; }
    void OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked, bool Invisible) override {
        w.mDocuments->OpenInfoOrNote(DocType, DocID, rtb, Caption, Locked, Invisible);
    }
    // The guard raises mCalculateQuestJudgments around the assessment's slider call, so code run
    // by that call can tell that the questionnaire is asking. It must stay a named variable: an
    // unnamed temporary would end before the call. setSliderValue() below goes without the flag.
    void setSliderValueForQuestionnaire() override {
        FlagGuard<bool> asking(w.mCalculateQuestJudgments, true);
        w.assessment()->setSliderValue();
    }
    // Clears the window's record of the toolbar mode; the toolbar itself is not changed here.
    void forgetMainToolbarMode() override { w.mMainToolbarSetTo.clear(); }
    void subSetToolbarIcons(ToolbarControl &bar) override { ToolPictures::subSetToolbarIcons(bar); }
    void subSetupJudgmentFlex(const TreeNode &node) override { WindowParts::subSetupJudgmentFlex(w, node); }
    void setGridMissingBefore(int missing) override { WindowParts::setGridMissingBefore(w, missing); }
    void setSliderValue() override { WindowParts::setSliderValue(w); }
    void pCoverOn(bool turnOn) override { WindowParts::pCoverOn(w, turnOn); }
    // The window's function takes a further argument, which this host fixes at false.
    void mnuAssessmentCalculate_Click() override { WindowParts::mnuAssessmentCalculate_Click(w, false); }
    void subReadAndCheckSelectedCompareType() override { WindowParts::subReadAndCheckSelectedCompareType(w); }
    void loadDocument(const QString &key) override { WindowParts::loadDocument(w, key); }
    void subEditDocument(bool locked) override { WindowParts::subEditDocument(w, locked); }
    // Changes tab with the window's mode-switching flag raised, so handlers that run during the
    // change can see it. The guard has to be declared before setCurrentTab; the plain
    // setCurrentTab() below raises no flag.
    void switchToTab(int tab) override {
        WindowParts::WindowFlagGuard switching(w, WindowParts::mSwitchingModes, WindowParts::setSwitchingModes, true);
        Tabs::setCurrentTab(w, tab);
    }
    void setCurrentTab(int tab) override { Tabs::setCurrentTab(w, tab); }
    QWidget *vsELTVholder() override { return WindowParts::vsELTVholder(w); }
    // Links a print window to this main window without storing it in mfrmPrint, so
    // frmPrint::forMain will not return it on this account.
    void claimPrintWindow(frmPrint &print) override { print.mParentFrmMain = &w; }
    // A reference to the window's field, which the caller can both read and write. It is the same
    // flag that the print host reads and sets, so a change made here affects print jobs too, and
    // it stays until something resets it.
    bool &printsToPrinter() override { return w.mPrintToPrinter; }

private:
    frmMain &w;
};

// A spreadsheet export's workbook is held by the main window; the marked
// alternatives are its data grid's.
class MainWindowWorkbookHost final : public WorkbookHost {
public:
    explicit MainWindowWorkbookHost(frmMain &w) : w(w) {}
    Office::Workbook *mExcelApp() const override { return w.mExcelApp; }
    // Assigns the pointer without closing or deleting the workbook held before, so an export must
    // finish with the old book before setting a new one or null.
    void setExcelApp(Office::Workbook *book) override { w.mExcelApp = book; }
    QWidget *frmMainWidget() override { return &w; }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { WindowParts::pCoverOn(w, turnOn, hideText, text); }
    DataGridView *dataGridView() override { return WindowParts::dataGridView(w); }
    // The row is a 16-bit number, so 32767 is the highest that arrives intact; an int of 40000
    // would be narrowed to -25536 on the way in.
    bool AltIsSelected(qint16 row) override { return WindowParts::AltIsSelected(w, row); }
    void SetSelectedAlternativesCollection() override { WindowParts::SetSelectedAlternativesCollection(w); }
    int toolState(const QString &key) override { return Tabs::toolState(w, key); }

private:
    frmMain &w;
};

} // namespace

// As with the two factories below, each call makes a separate adapter that the caller owns and
// must release before the main window goes.
std::unique_ptr<PrintWindowHost> printWindowHostOver(frmMain &window) { return std::make_unique<MainWindowPrintHost>(window); }
std::unique_ptr<QuestionnaireWindowHost> questionnaireWindowHostOver(frmMain &window) {
    return std::make_unique<MainWindowQuestionnaireHost>(window);
}
std::unique_ptr<WorkbookHost> workbookHostOver(frmMain &window) { return std::make_unique<MainWindowWorkbookHost>(window); }
