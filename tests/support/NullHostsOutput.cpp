/*
 * Stands in for the main window behind the reports dialog and the questionnaire, so that both run
 * on a model alone. The reports host wraps an inner print host and passes calls on to it, keeping
 * for itself the print window and the covering objectives. The questionnaire host shares its state
 * with the assessment through the parts it is given, fetches the assessment's commands anew at
 * each call and looks the document commands up by model. Where a needed part is absent, missing()
 * throws with the part's name, so control never runs on past it. Callers get both hosts through
 * the functions at the end, as base class pointers.
 */
#include "NullHostsOutput.h"
#include "ModelFixture.h"
#include "NullHostParts.h"
#include "NullHosts.h"
#include "NullHostsAreas.h"

#include "assessment/AssessmentCommands.h"

#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint.h"
#include "output/report/QuestionnaireWindowHost.h"
#include "output/report/frmReports.h"
#include "assessment/AssessmentHost.h"
#include "common/Guards.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QFont>
#include <QPointer>
#include <QString>

namespace QvTest {

namespace {

// A wrapper around the inner host: three methods, mfrmPrint, printWindow and set_mLLCritWRT, are
// answered here and the rest are forwarded. A new method of the interface needs a forward here
// too, or the dialog would not see the inner host's answer.
class NullReportsHost final : public PrintWindowHost {
public:
    // The inner host is made from the same model, so forwarded answers and the ones given here
    // describe the same data. The model is held by reference and must outlive this host.
    explicit NullReportsHost(ModelContext &model) : m(model), inner(nullPrintWindowHost(model)) {}
    // The window is deleted in the destructor's body, while inner and the model reference still
    // exist, because it holds a pointer back to this host. If the window was already deleted
    // elsewhere the QPointer is null and the delete does nothing.
    ~NullReportsHost() override { delete print.data(); }

    // The print window, made on first use, prints this model over this host.
    frmPrint *mfrmPrint() override { return print.data(); }
    // Until this has been called mfrmPrint() answers null, so asking for the window there never
    // creates one. A window deleted in the meantime reads as null here, and the next call makes a
    // fresh one.
    frmPrint &printWindow() override {
        if (!print) {
            // With no Qt parent nothing else is bound to free the window; this host's destructor
            // does it.
            print = new frmPrint(nullptr);
            // The shared pointer is built from an empty owner plus this, so it points at the host
            // without counting references. However many copies the window keeps, dropping the last
            // one does not delete the host, which belongs to whoever holds its unique_ptr.
            print->printModel(m, std::shared_ptr<PrintWindowHost>(std::shared_ptr<PrintWindowHost>(), this));
        }
        return *print;
    }

    // Forwards hand back the inner host's result unchanged, a null pointer or a throw included, so
    // a caller has to be ready for whatever that host answers.
    FlexGrid *flxPriorities() override { return inner->flxPriorities(); }
    bool showStoredPriorities(const QString &key) override { return inner->showStoredPriorities(key); }
    FlexGrid *flxRatings() override { return inner->flxRatings(); }
    QLabel *lblSynMode() override { return inner->lblSynMode(); }
    QTextEdit *rtTVDoc() override { return inner->rtTVDoc(); }
    DataGridView *mDataGrid() override { return inner->mDataGrid(); }
    FlexGrid *flxAlts() override { return inner->flxAlts(); }
    FlexGrid *judgmentFlex() override { return inner->judgmentFlex(); }
    PairwiseView *pairwiseView() override { return inner->pairwiseView(); }
    const Engine::LaidOutCluster &gridCluster() override { return inner->gridCluster(); }
    frmPairIndiv *mFrmPairIndiv() override { return inner->mFrmPairIndiv(); }
    QFont font() override { return inner->font(); }
    FlexGrid *flxFormulas() override { return inner->flxFormulas(); }
    FlexGrid *flxData() override { return inner->flxData(); }
    UtilityCurveView *mUtilityCurve() override { return inner->mUtilityCurve(); }
    QWidget *vsELTVholder() override { return inner->vsELTVholder(); }
    QWidget *vsElAltProConHolder() override { return inner->vsElAltProConHolder(); }
    QWidget *vsElClusterHolder() override { return inner->vsElClusterHolder(); }
    QString selectedKey() override { return inner->selectedKey(); }
    StructuringPanes *structuringPanes() override { return inner->structuringPanes(); }
    void subDrawClusterView(bool fontsChanged) override { inner->subDrawClusterView(fontsChanged); }
    void subDrawProConPane(int index) override { inner->subDrawProConPane(index); }
    void subDrawUtilCurve(QPainter &painter, const QRectF &rect) override { inner->subDrawUtilCurve(painter, rect); }
    // The covering objectives of the model's own tree, as the window's assessment lays them out for a report.
    void set_mLLCritWRT() override { assessmentCommands(m)->set_mLLCritWRT(); }
    void subCollectSelectedAlts() override { inner->subCollectSelectedAlts(); }
    void subSetDataGridWithValues() override { inner->subSetDataGridWithValues(); }
    bool mfrmFacilitatorLoaded() const override { return inner->mfrmFacilitatorLoaded(); }
    bool mfrmPeopleLoaded() const override { return inner->mfrmPeopleLoaded(); }
    frmPeople *reloadPeopleTable() override { return inner->reloadPeopleTable(); }
    frmPeople *mFrmPeople() override { return inner->mFrmPeople(); }
    frmPeople *QvcPeopleTableLoad() override { return inner->QvcPeopleTableLoad(); }
    bool mPreviewingOn() const override { return inner->mPreviewingOn(); }
    bool mfrmQuestionnaireLoaded() const override { return inner->mfrmQuestionnaireLoaded(); }
    QPointer<frmSynthesis> mFrmSynthesis() override { return inner->mFrmSynthesis(); }
    bool mfrmSynthesisLoaded() const override { return inner->mfrmSynthesisLoaded(); }
    frmSynthesis *synthesisWindow() override { return inner->synthesisWindow(); }
    bool mExitSetMainTlb() const override { return inner->mExitSetMainTlb(); }
    void holdMainToolbar(bool hold) override { inner->holdMainToolbar(hold); }
    void setPrintLoaded(bool loaded) override { inner->setPrintLoaded(loaded); }
    void mnuFilePrint_Click() override { inner->mnuFilePrint_Click(); }
    QWidget *frmMainWidget() override { return inner->frmMainWidget(); }
    bool fcnFileInUse(const QString &path) override { return inner->fcnFileInUse(path); }
    // This and newPrintWindow() reach the inner host alone; the window that mfrmPrint() reports
    // here is set by nothing but printWindow().
    void setFrmPrint(frmPrint *window) override { inner->setFrmPrint(window); }
    void newPrintWindow() override { inner->newPrintWindow(); }
    bool mPrintToPrinter() const override { return inner->mPrintToPrinter(); }
    void setPrintToPrinter(bool on) override { inner->setPrintToPrinter(on); }
    void setEnabled(bool enabled) override { inner->setEnabled(enabled); }
    void show() override { inner->show(); }
    int currentTab() override { return inner->currentTab(); }
    void setCurrentTab(int tab) override { inner->setCurrentTab(tab); }
    void pCoverOn(bool turnOn) override { inner->pCoverOn(turnOn); }
    bool hasTabStrip() override { return inner->hasTabStrip(); }
    int mEnteredTabFrom() override { return inner->mEnteredTabFrom(); }
    void setPreviewingOn(bool on) override { inner->setPreviewingOn(on); }
    bool selectKey(const QString &key) override { return inner->selectKey(key); }
    void updatePriorityTxts(const TreeNode &node) override { inner->updatePriorityTxts(node); }
    bool coverVisible() override { return inner->coverVisible(); }
    ToolbarControl *tlbMain() override { return inner->tlbMain(); }
    int toolState(const QString &key) override { return inner->toolState(key); }
    TabStrip *Tab1() override { return inner->Tab1(); }
    void ShowHideTab(int tab, bool show) override { inner->ShowHideTab(tab, show); }
    TreeNode selectedNode() override { return inner->selectedNode(); }
    void updatePriorityTxts() override { inner->updatePriorityTxts(); }
    void subTVrefresh() override { inner->subTVrefresh(); }
    FlexGrid *PCs() override { return inner->PCs(); }
    void subViewClusterViewPane() override { inner->subViewClusterViewPane(); }
    void mnuViewAllProCons() override { inner->mnuViewAllProCons(); }
    void subSetDataGridWithData() override { inner->subSetDataGridWithData(); }
    UtilityCurveView *utilityCurveView() override { return inner->utilityCurveView(); }

private:
    ModelContext &m;
    std::unique_ptr<PrintWindowHost> inner;
    // A QPointer rather than an owning pointer, since a Qt window may be deleted from outside; it
    // then clears itself instead of dangling.
    QPointer<frmPrint> print;
};

using NullHostParts::missing;

// Model and parts are kept by reference and must outlive the host. The commands come as a function
// that is called at each use, so the assessment need not exist yet when the host is made, and one
// replaced later is picked up by the next call.
class NullQuestionnaireHost final : public QuestionnaireWindowHost {
public:
    NullQuestionnaireHost(ModelContext &m, AssessmentParts &parts, std::function<AssessmentCommands &()> commands)
        : m(m), parts(parts), commands(std::move(commands)) {}
    // The flag lives in the parts and not in this host, so a value set by the questionnaire is
    // seen at once by others reading the same parts.
    bool mfrmQuestionnaireLoaded() const override { return parts.questionnaireLoaded; }
    void setQuestionnaireLoaded(bool loaded) override { parts.questionnaireLoaded = loaded; }
    bool fcnAllowJudgmentsInCombined(bool frozen) override {
        // The group is optional in the parts; the throw comes before the pointer is used.
        if (!parts.group) missing("fcnAllowJudgmentsInCombined");
        return parts.group->fcnAllowJudgmentsInCombined(frozen);
    }
    Engine::ShownComparison shownComparison() override { return commands().comparison(); }
    QTextEdit *RichTextBackup() override { return documents("RichTextBackup").RichTextBackup(); }
    void OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked, bool Invisible) override {
        documents("OpenInfoOrNote").OpenInfoOrNote(DocType, DocID, rtb, Caption, Locked, Invisible);
    }
    void setSliderValueForQuestionnaire() override {
        // Differs from setSliderValue() below just in this flag, which is held true while the
        // slider is set; the plain call leaves the flag as it stands.
        FlagGuard<bool> asking(parts.calculateQuestJudgments, true);
        commands().setSliderValue();
    }
    void forgetMainToolbarMode() override {}   // the assessment's null host sets no main toolbar
    void subSetToolbarIcons(ToolbarControl &bar) override { ToolPictures::subSetToolbarIcons(bar); }
    void subSetupJudgmentFlex(const TreeNode &node) override { commands().subSetupJudgmentFlex(node); }
    // The parameter hides the missing() function inside this body. The value goes straight into
    // the field of the assessment's commands, with no copy kept here.
    void setGridMissingBefore(int missing) override { commands().mMissingBefore = missing; }
    void setSliderValue() override { commands().setSliderValue(); }
    void pCoverOn(bool) override {}
    void mnuAssessmentCalculate_Click() override { commands().mnuAssessmentCalculate_Click(false); }
    void subReadAndCheckSelectedCompareType() override { commands().subReadAndCheckSelectedCompareType(); }
    void loadDocument(const QString &key) override { documents("loadDocument").loadDocument(key); }
    void subEditDocument(bool locked) override { documents("subEditDocument").subEditDocument(locked); }
    // The mode flag goes up before the tab changes, so whatever runs in response to the change
    // reads it as on. Afterwards the earlier value is put back rather than false: if an outer
    // switch had already raised it, before is true and the flag stays up until that outer switch
    // ends.
    void switchToTab(int tab) override {
        AssessmentHost &w = commands().w;
        const bool before = w.mSwitchingModes();
        w.setMSwitchingModes(true);
        setCurrentTab(tab);
        w.setMSwitchingModes(before);
    }
    void setCurrentTab(int tab) override {
        // Without a tab strip in the parts the call throws, so a test that switches tabs has to
        // supply one.
        if (!parts.Tab1) missing("setCurrentTab");
        parts.Tab1->setCurrTab(tab);
    }
    QWidget *vsELTVholder() override { return nullptr; }
    void claimPrintWindow(frmPrint &) override { missing("claimPrintWindow"); }
    // There is no flag here to bind the returned reference to; since missing() throws, no return
    // statement is reached or needed.
    bool &printsToPrinter() override { missing("printsToPrinter"); }

private:
    // Looks the model's document commands up at each call, so they may be set up after this host.
    // The caller passes its own name, so that a model without them fails naming the method used:
    // loadDocument() reports loadDocument, not this helper.
    DocumentCommands &documents(const char *part) {
        DocumentCommands *d = DocumentCommands::of(m);
        if (!d) missing(part);
        return *d;
    }

    ModelContext &m;
    AssessmentParts &parts;
    std::function<AssessmentCommands &()> commands;
};

} // namespace

// The function is moved in, but model and parts are stored as references; passing a temporary for
// either would leave the host dangling.
std::unique_ptr<QuestionnaireWindowHost> nullQuestionnaireHost(ModelContext &m, AssessmentParts &parts,
                                                              std::function<AssessmentCommands &()> commands) {
    return std::make_unique<NullQuestionnaireHost>(m, parts, std::move(commands));
}

std::unique_ptr<PrintWindowHost> nullReportsHost(ModelContext &m) { return std::make_unique<NullReportsHost>(m); }

// The host is handed over to the dialog and no reference to it is kept here. With a null parent
// the caller has to delete the returned dialog.
frmReports *reportsDialog(ModelContext &m, QWidget *parent) { return new frmReports(m, nullReportsHost(m), parent); }

} // namespace QvTest
