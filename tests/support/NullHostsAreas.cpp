// The hosts of NullHostsAreas.h.
#include "NullHostsAreas.h"
#include "NullHostParts.h"
#include "NullHostsHierarchy.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "engine/ClusterInput.h"
#include "engine/EngineState.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentsHost.h"
#include "group/GroupCommands.h"
#include "group/GroupHost.h"
#include "group/Participants.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "output/excel/WorkbookHost.h"
#include "output/print/PrintCommands.h"
#include "output/print/PrintWindowHost.h"
#include "model/FileUtils.h"
#include "platform/db/FileLock.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityCommands.h"
#include "sensitivity/SensitivityHost.h"
#include "synthesis/SynthesisCommands.h"
#include "synthesis/SynthesisHost.h"
#include "synthesis/frmSynthesis.h"

#include <QDebug>
#include <QFont>
#include <QVariant>
#include <map>
#include <string>

namespace QvTest {

namespace {

using namespace NullHostParts;

class NullDataGridHost final : public DataGridHost {
    ModelContext &m;

public:
    explicit NullDataGridHost(ModelContext &model) : m(model) {}

    bool coverVisible() override { return false; }
    int currentTab() override { return 0; }
    DataGridView *dataGridView() override { missing("dataGridView"); }
    bool fcnAllowDataEntryInCombined(bool) override { missing("fcnAllowDataEntryInCombined"); }
    bool fcnRevertCopyFirst(const QString &, const QString &) override { missing("fcnRevertCopyFirst"); }
    FlexGrid *flxAlts() const override { return nullptr; }
    FlexGrid *flxData() const override { return nullptr; }
    FlexGrid *flxIntens() const override { return nullptr; }
    FlexGrid *flxValues() const override { return nullptr; }
    bool isVisible() override { return false; }
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &) override { missing("LLcritFormulasLoad"); }
    int mButton() const override { return state.get<int>("mButton"); }
    void setButton(int v) override { state.set("mButton", v); }
    QString mCellCopyText() const override { return state.get<QString>("mCellCopyText"); }
    void setCellCopyText(QString v) override { state.set("mCellCopyText", v); }
    bool mDataGridHeadingsAdjusted() const override { return state.get<bool>("mDataGridHeadingsAdjusted"); }
    void setDataGridHeadingsAdjusted(bool v) override { state.set("mDataGridHeadingsAdjusted", v); }
    bool mDataTabTreeClicked() const override { return state.get<bool>("mDataTabTreeClicked"); }
    void setDataTabTreeClicked(bool v) override { state.set("mDataTabTreeClicked", v); }
    bool mDataUndoInProgress() const override { return state.get<bool>("mDataUndoInProgress"); }
    void setDataUndoInProgress(bool v) override { state.set("mDataUndoInProgress", v); }
    bool mDiscardTabChanges() const override { return state.get<bool>("mDiscardTabChanges"); }
    void setDiscardTabChanges(bool v) override { state.set("mDiscardTabChanges", v); }
    bool mEnteringDataGrid() const override { return state.get<bool>("mEnteringDataGrid"); }
    bool mExitSetMainTlb() const override { return state.get<bool>("mExitSetMainTlb"); }
    bool mExtractDeclined() const override { return state.get<bool>("mExtractDeclined"); }
    void setExtractDeclined(bool v) override { state.set("mExtractDeclined", v); }
    std::vector<QString> mFormulaTypeNames() const override { missing("mFormulaTypeNames"); }
    bool mIEDGScroll() const override { return state.get<bool>("mIEDGScroll"); }
    void setIEDGScroll(bool v) override { state.set("mIEDGScroll", v); }
    bool mIeSwitchInAltsDataGrid() const override { return state.get<bool>("mIeSwitchInAltsDataGrid"); }
    bool mIgnoreNextToolClick() const override { return state.get<bool>("mIgnoreNextToolClick"); }
    void setIgnoreNextToolClick(bool v) override { state.set("mIgnoreNextToolClick", v); }
    frmLinkingAltsinDatagrid *mLinkingDialog() const override { return nullptr; }
    void setLinkingDialog(frmLinkingAltsinDatagrid *) override { missing("setLinkingDialog"); }
    QString mMainToolbarSetTo() const override { return {}; }
    bool mMovingAfterIntensityPick() const override { return state.get<bool>("mMovingAfterIntensityPick"); }
    void setMovingAfterIntensityPick(bool v) override { state.set("mMovingAfterIntensityPick", v); }
    bool mNeedsReExtractionFormulaChange() const override { return state.get<bool>("mNeedsReExtractionFormulaChange"); }
    void setNeedsReExtractionFormulaChange(bool v) override { state.set("mNeedsReExtractionFormulaChange", v); }
    bool mNoteYes() const override { return state.get<bool>("mNoteYes"); }
    void setNoteYes(bool v) override { state.set("mNoteYes", v); }
    void mnuEditAltName_Click(const QString &) override { missing("mnuEditAltName_Click"); }
    void MnuFormType_Click(int) override { missing("MnuFormType_Click"); }
    void mnuGoFormulaGrid_Click() override { missing("mnuGoFormulaGrid_Click"); }
    void mnuViewAltsOrChildren_Click() override { missing("mnuViewAltsOrChildren_Click"); }
    bool mPastingDataCell() const override { return state.get<bool>("mPastingDataCell"); }
    void setPastingDataCell(bool v) override { state.set("mPastingDataCell", v); }
    bool mPastingFormulas() const override { return state.get<bool>("mPastingFormulas"); }
    bool mWindowSwitchInProgress() const override { return state.get<bool>("mWindowSwitchInProgress"); }
    void NoteIcon(bool) override { missing("NoteIcon"); }
    void pathFile(const QString &, QString &, QString &) override { missing("pathFile"); }
    QLabel *pCover() const override { return nullptr; }
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    QWidget *promptParent() override { return nullptr; }   // the questions have no owner
    void ReplaceAltsFromAltsValueGrid() override { missing("ReplaceAltsFromAltsValueGrid"); }
    void ReplaceAltsFromDataGrid(bool) override { missing("ReplaceAltsFromDataGrid"); }
    void setCurrentTab(int) override { missing("setCurrentTab"); }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void setPriorityFillsOff() override { missing("setPriorityFillsOff"); }
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void setToolEnabled(const QString &, bool) override { missing("setToolEnabled"); }
    void setToolState(const QString &, int) override { missing("setToolState"); }
    void setToolVisible(const QString &, bool) override { missing("setToolVisible"); }
    QString shorten(const QString &, int) override { missing("shorten"); }
    void ShowHideTab(int, bool) override { missing("ShowHideTab"); }
    StructuringPanes *structuringPanes() override { missing("structuringPanes"); }
    void subActiveAlternativeDelete(const QString &) override { missing("subActiveAlternativeDelete"); }
    void subFillAllProsCons() override { missing("subFillAllProsCons"); }
    void subFlxDataToValuesViaFormulas(int, int) override { missing("subFlxDataToValuesViaFormulas"); }
    void subPlaceMapIndicators() override { missing("subPlaceMapIndicators"); }
    void subProcessFlxData() override { missing("subProcessFlxData"); }
    // What the window's assessment does when the data grid leaves its intensities.
    void leaveIntensities() override { Engine::setComparingIntensities(m, false); }
    void subRedraw() override { missing("subRedraw"); }
    bool subSaveAndSwitchToCombined() override { missing("subSaveAndSwitchToCombined"); }
    void subSetAltFlxText() override { missing("subSetAltFlxText"); }
    void subSetDataGridWithData() override { missing("subSetDataGridWithData"); }
    void subsetflxAltsColWidths() override { missing("subsetflxAltsColWidths"); }
    void subSetupMappingTools(bool, bool) override { missing("subSetupMappingTools"); }
    void subShowInfoDocsDuringDataGrid() override { missing("subShowInfoDocsDuringDataGrid"); }
    void subTVrefresh() override { missing("subTVrefresh"); }
    void switchSynMode() override { missing("switchSynMode"); }
    TabStrip *Tab1() const override { return nullptr; }
    ToolbarControl *tlbMain() const override { return nullptr; }
    int toolState(const QString &) override { return 0; }
    TreeControl *TV1() const override { return nullptr; }
    TreeControl *TV2() const override { return nullptr; }
    void updatePriorityTxts(const TreeNode &) override { missing("updatePriorityTxts"); }
    void updatePriorityTxts() override { missing("updatePriorityTxts"); }
    ValuesGridView *valuesGridView() override { missing("valuesGridView"); }
    void vsElDataTabBottom_ResizeChildren() override { missing("vsElDataTabBottom_ResizeChildren"); }
    QWidget *vsElDataTabTop() const override { return nullptr; }
    QLabel *vsELStatusBar() const override { return nullptr; }
    Engine::ShownComparison shownComparison() override { return Engine::shownComparison(m); }   // the model's record
    QWidget *vsElTvRightPCs() const override { return nullptr; }

private:
    HeldState state;
};

class NullGroupHost final : public GroupHost {
public:
    NullGroupHost(ModelContext &model, AssessmentOf assessment) : m(model), assessmentOf(std::move(assessment)) {}

    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    bool isVisible() const override { return false; }
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    bool coverVisible() override { return false; }
    bool mWindowSwitchInProgress() const override { return state.get<bool>("mWindowSwitchInProgress"); }
    void setWindowSwitchInProgress(bool on) override { state.set("mWindowSwitchInProgress", on); }
    TabStrip *Tab1() override { return nullptr; }
    FlexGrid *judgmentFlex() override { return assessmentOf ? assessmentOf().w.judgmentFlex() : nullptr; }
    void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &weights, float &Inconx,
                              int &numMissing, int RecordSwitch) override {
        assessment("CalculateWhatsInFlex").CalculateWhatsInFlex(n, M, weights, Inconx, numMissing, RecordSwitch);
    }
    bool oktoChangeFormulaToPairwise(const QString &) override { missing("oktoChangeFormulaToPairwise"); }
    void setDoingPairIndiv(bool on) override { state.set("mDoingPairIndiv", on); }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    bool mfrmPairIndivLoaded() const override { return false; }
    frmPairIndiv *newPairIndivWindow() override { missing("newPairIndivWindow"); }
    Engine::ShownComparison assessmentComparison() override { return assessment("assessmentComparison").comparison(); }
    void showComparison(const Engine::ShownComparison &) override { missing("showComparison"); }
    FlexGrid *flxData() override { return nullptr; }
    void subSetDataGridSelectionMode() override { missing("subSetDataGridSelectionMode"); }
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    frmRatIndiv *mFrmRatIndiv() override { return nullptr; }
    bool mfrmRatIndivLoaded() const override { return false; }
    frmRatIndiv *newRatIndivWindow() override { missing("newRatIndivWindow"); }
    bool mfrmPeopleLoaded() const override { return false; }
    bool fcnRevertCopyFirst(const QString &, const QString &) override { missing("fcnRevertCopyFirst"); }
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void combineAltDataValues(int, const Engine::ActiveParticipants &) override { missing("combineAltDataValues"); }
    void subTVrefresh() override { missing("subTVrefresh"); }
    void updatePriorityTxts() override { missing("updatePriorityTxts"); }
    void setPropogatedJudgments(bool on) override { state.set("mPropogatedJudgments", on); }
    Engine::LaidOutCluster gridCluster() override { return assessment("gridCluster").gridClusterForGroup(); }
    PairwiseView *pairwiseView() override { return assessment("pairwiseView").w.pairwiseView(); }
    void subCloseAllSens() override { missing("subCloseAllSens"); }
    void setAppCaption() override { missing("setAppCaption"); }
    bool isActiveWindow() const override { return false; }
    ToolbarControl *tlbMain() override { return nullptr; }
    QString toolText(const QString &) override { return {}; }
    void setToolVisible(const QString &, bool) override { missing("setToolVisible"); }
    int currentTab() override { return 0; }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void forgetMainToolbarMode() override { missing("forgetMainToolbarMode"); }
    void setDontRefreshToolbar(bool on) override { state.set("mDontRefreshToolbar", on); }
    qint16 mPersonComboIndex() const override { return state.get<qint16>("mPersonComboIndex"); }
    void setPersonComboIndex(qint16 index) override { state.set("mPersonComboIndex", index); }
    void selectFirst() override { selectFirstShown(m); }
    QString selectedKey() override { return shownKey(m); }
    void loadDocument(const QString &) override { missing("loadDocument"); }
    QTextEdit *rtTVDoc() override { return nullptr; }
    QWidget *vsELTVholder() override { return nullptr; }
    QWidget *vsELDataBottomRight() override { return nullptr; }
    frmPeople *mFrmPeople() override { return nullptr; }
    void setFrmPeople(frmPeople *) override { missing("setFrmPeople"); }
    frmPeople *newPeopleWindow() override { missing("newPeopleWindow"); }
    void setPeopleLoaded(bool loaded) override { state.set("mfrmPeopleLoaded", loaded); }
    QStackedWidget *TabPages() override { return nullptr; }
    ParticipantsView *newParticipantsView(QWidget *) override { missing("newParticipantsView"); }
    void mnuGoModelView_Click() override { missing("mnuGoModelView_Click"); }

private:
    AssessmentCommands &assessment(const char *part) {
        if (!assessmentOf) missing(part);
        return assessmentOf();
    }

    ModelContext &m;
    AssessmentOf assessmentOf;
    HeldState state;
};

class NullPrintWindowHost final : public PrintWindowHost {
public:
    explicit NullPrintWindowHost(ModelContext &model) : m(model) {}

    FlexGrid *flxPriorities() override { missing("flxPriorities"); }
    bool showStoredPriorities(const QString &) override { missing("showStoredPriorities"); }
    FlexGrid *flxRatings() override { return nullptr; }
    QLabel *lblSynMode() override { return nullptr; }
    QTextEdit *rtTVDoc() override { return nullptr; }
    DataGridView *mDataGrid() override { return nullptr; }
    FlexGrid *flxAlts() override { return nullptr; }
    FlexGrid *judgmentFlex() override { return nullptr; }
    const Engine::LaidOutCluster &gridCluster() override { static const Engine::LaidOutCluster none; return none; }   // no grid built
    PairwiseView *pairwiseView() override { return nullptr; }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    QFont font() override { return QFont(); }   // no window: the application's font
    FlexGrid *flxFormulas() override { return nullptr; }
    FlexGrid *flxData() override { return nullptr; }
    UtilityCurveView *mUtilityCurve() override { return nullptr; }
    QWidget *vsELTVholder() override { return nullptr; }
    QWidget *vsElAltProConHolder() override { return nullptr; }
    QWidget *vsElClusterHolder() override { return nullptr; }
    QString selectedKey() override { return shownKey(m); }
    StructuringPanes *structuringPanes() override { return nullptr; }
    frmPeople *mFrmPeople() override { return nullptr; }
    frmPeople *QvcPeopleTableLoad() override { missing("QvcPeopleTableLoad"); }
    bool mPreviewingOn() const override { return state.get<bool>("mPreviewingOn"); }
    bool coverVisible() override { return false; }
    void subDrawClusterView(bool) override { missing("subDrawClusterView"); }
    void subDrawProConPane(int) override { missing("subDrawProConPane"); }
    void subDrawUtilCurve(QPainter &, const QRectF &) override { missing("subDrawUtilCurve"); }
    void set_mLLCritWRT() override { missing("set_mLLCritWRT"); }
    void subCollectSelectedAlts() override { missing("subCollectSelectedAlts"); }
    void subSetDataGridWithValues() override { missing("subSetDataGridWithValues"); }
    bool mfrmFacilitatorLoaded() const override { return false; }
    bool mfrmPeopleLoaded() const override { return false; }
    frmPeople *reloadPeopleTable() override { missing("reloadPeopleTable"); }
    bool mfrmQuestionnaireLoaded() const override { return false; }
    QPointer<frmSynthesis> mFrmSynthesis() override { return {}; }   // no synthesis window is open
    bool mfrmSynthesisLoaded() const override { return false; }
    frmSynthesis *synthesisWindow() override { missing("synthesisWindow"); }
    bool mExitSetMainTlb() const override { return state.get<bool>("mExitSetMainTlb"); }
    void holdMainToolbar(bool hold) override { state.set("mExitSetMainTlb", hold); }
    void setPrintLoaded(bool loaded) override { state.set("mfrmPrintLoaded", loaded); }
    void mnuFilePrint_Click() override { missing("mnuFilePrint_Click"); }
    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    // No other session without a window: only another program's lock holds it.
    bool fcnFileInUse(const QString &path) override {
        return !path.isEmpty() && (db::FileLock::othersHold(path) || db::FileLock::othersHold(FileUtils::canonicalPath(path)));
    }
    frmPrint *mfrmPrint() override { return nullptr; }
    void setFrmPrint(frmPrint *) override { missing("setFrmPrint"); }
    void newPrintWindow() override { missing("newPrintWindow"); }
    frmPrint &printWindow() override { missing("printWindow"); }
    bool mPrintToPrinter() const override { return state.get<bool>("mPrintToPrinter"); }
    void setPrintToPrinter(bool on) override { state.set("mPrintToPrinter", on); }
    void setEnabled(bool) override { missing("setEnabled"); }
    void show() override { missing("show"); }
    int currentTab() override { return 0; }
    void setCurrentTab(int) override { missing("setCurrentTab"); }
    void pCoverOn(bool) override {}   // no window to cover
    bool hasTabStrip() override { return false; }
    int mEnteredTabFrom() override { return 0; }
    void setPreviewingOn(bool on) override { state.set("mPreviewingOn", on); }
    void selectKey(const QString &key) override { selectShown(m, key); }
    void updatePriorityTxts(const TreeNode &) override { missing("updatePriorityTxts"); }
    ToolbarControl *tlbMain() override { return nullptr; }
    int toolState(const QString &) override { return 0; }

private:
    ModelContext &m;
    HeldState state;
};

// The workbook an export is building is the export's own: held here as the
// window holds it. With no data grid the marked alternatives are the active
// ones, as the grid marks them when it is filled; no tool is pressed.
class NullWorkbookHost final : public WorkbookHost {
public:
    explicit NullWorkbookHost(ModelContext &model) : m(model) {}

    Office::Workbook *mExcelApp() const override { return mBook; }
    void setExcelApp(Office::Workbook *book) override { mBook = book; }
    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    DataGridView *dataGridView() override { return nullptr; }   // no data grid
    bool AltIsSelected(qint16) override { missing("AltIsSelected"); }
    void SetSelectedAlternativesCollection() override {
        m.mcAltsSelected.Clear();   // in the grid's order, the global alternatives'
        for (int k = 1; k <= m.mcAltsGlobal.Count(); ++k) {
            const QString aid = m.mcAltsGlobal.Item(k).AID;
            if (m.mcAltsActive.Exists(aid) && !m.mcAltsSelected.Exists(aid)) m.mcAltsSelected.Add(aid, aid);
        }
    }
    int toolState(const QString &) override { return 0; }

private:
    ModelContext &m;
    Office::Workbook *mBook = nullptr;
};

class NullSensitivityHost final : public SensitivityHost {
public:
    NullSensitivityHost(ModelContext &model, SensitivityParts *parts) : m(model), parts(parts ? parts : &own) {}
    // The coordinator goes with its host, as the window's goes with the window.
    ~NullSensitivityHost() override { delete this->parts->coordinator.data(); }

    QWidget *frmMainWidget() override { return parts->window; }
    SensClass *mSensClass() override { return parts->coordinator; }
    void setSensClass(SensClass *coordinator) override { parts->coordinator = coordinator; }
    void makeSensClass() override { parts->coordinator = new SensClass(m, *this, parts->window); }
    QString cmbPersonText() override { return parts->personText; }
    void subCommandNotImplemented(const QString &) override { missing("subCommandNotImplemented"); }   // the window's tools name the command
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override {
        if (!mHierarchy) mHierarchy = hierarchyCommands(m);
        return mHierarchy->AnyChildrenAreAlternatives(pNode);
    }
    Engine::ShownComparison shownComparison() override { return Engine::shownComparison(m); }   // the model's record

private:
    ModelContext &m;
    SensitivityParts own;
    SensitivityParts *parts;
    std::unique_ptr<HierarchyCommands> mHierarchy;
};

class NullDocumentsHost final : public DocumentsHost {
public:
    NullDocumentsHost(ModelContext &model, ShowPairwiseTabs showTabs) : m(model), showPairwiseTabs(std::move(showTabs)) {}

    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    frmRTF *newDocumentWindow() override { missing("newDocumentWindow"); }
    QTextEdit *rtTVDoc() override { return nullptr; }
    QTextEdit *RichTextBackup() override { return nullptr; }
    QFrame *vsRichTextHolder() override { return nullptr; }
    QSplitter *vsElTVTopRight2() override { return nullptr; }
    FlexGrid *flxAlts() override { return nullptr; }
    FlexGrid *flxData() override { return nullptr; }
    FlexGrid *Flex(int) override { return nullptr; }
    FlexGrid *judgmentFlex() override { return nullptr; }
    const Engine::LaidOutCluster &gridCluster() override { return mGridCluster; }   // no grid built
    ToolbarControl *tlbMain() override { return nullptr; }
    DataGridView *mDataGrid() override { return nullptr; }
    QString mDocID() override { return state.get<QString>("mDocID"); }
    void setDocID(const QString &id) override { state.set("mDocID", id); }
    QString mInfoDocLoaded() override { return state.get<QString>("mInfoDocLoaded"); }
    void setInfoDocLoaded(const QString &id) override { state.set("mInfoDocLoaded", id); }
    QTextEdit *mRTF() override { return nullptr; }
    void setNoteYes(bool on) override { state.set("mNoteYes", on); }
    void NoteIcon(bool) override { missing("NoteIcon"); }
    void setOID(const QString &oid) override { state.set("OID", oid); }
    int currentTab() override { return 0; }
    QString selectedKey() override { return shownKey(m); }
    TreeNode selectedNode() override { return TreeSupport::selectedNode(m); }
    int toolState(const QString &) override { return 0; }
    void setToolState(const QString &, int) override { missing("setToolState"); }
    void setToolVisible(const QString &, bool) override { missing("setToolVisible"); }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void subShowPairwiseTabs(const QString &objectID, int tab) override {
        if (!showPairwiseTabs) missing("subShowPairwiseTabs");
        showPairwiseTabs(objectID, tab);
    }
    void mnuEditInformation_Click() override { missing("mnuEditInformation_Click"); }
    void Form_Resize() override { missing("Form_Resize"); }
    bool mfrmPairIndivLoaded() override { return false; }
    frmPairIndiv *mFrmPairIndiv() override { return nullptr; }
    bool mfrmRatIndivLoaded() override { return false; }
    frmRatIndiv *mFrmRatIndiv() override { return nullptr; }
    bool mIeLoadDocument() override { return state.get<bool>("mIeLoadDocument"); }
    bool mWindowSwitchInProgress() override { return state.get<bool>("mWindowSwitchInProgress"); }
    bool mAlreadyinLeaveCell() override { return state.get<bool>("mAlreadyinLeaveCell"); }
    bool mRecordingJudgments() override { return state.get<bool>("mRecordingJudgments"); }
    bool calculating() override { return state.get<bool>("mCalculating"); }
    bool comparingIntensities() override { return Engine::comparingIntensities(m); }
    bool mInFormResize() override { return state.get<bool>("mInFormResize"); }
    void setInFormResize(bool on) override { state.set("mInFormResize", on); }
    bool mPositioningInfoDoc() override { return state.get<bool>("mPositioningInfoDoc"); }
    void setPositioningInfoDoc(bool on) override { state.set("mPositioningInfoDoc", on); }
    QString fPersonsName(float &pid) override { return Participants::personName(m, pid); }

private:
    ModelContext &m;
    ShowPairwiseTabs showPairwiseTabs;
    HeldState state;
    const Engine::LaidOutCluster mGridCluster;
};

class NullSynthesisHost final : public SynthesisHost {
public:
    explicit NullSynthesisHost(ModelContext &) {}

    QWidget *frmMainWidget() override { return nullptr; }   // the questions have no owner
    frmSynthesis *mFrmSynthesis() override { return nullptr; }   // no synthesis window is open
    void setFrmSynthesis(frmSynthesis *) override { missing("setFrmSynthesis"); }
    frmSynthesis *newSynthesisWindow() override { missing("newSynthesisWindow"); }
    void setParentFrmMain(frmSynthesis &) override { missing("setParentFrmMain"); }
    QLabel *lblSynMode() override { return nullptr; }
    void lblSynMode_MouseUp() override { missing("lblSynMode_MouseUp"); }
    void subCreatePrioritiesPane() override { missing("subCreatePrioritiesPane"); }
    void mnuViewMode_Click(int) override { missing("mnuViewMode_Click"); }
};

} // namespace

std::unique_ptr<DataGridHost> nullDataGridHost(ModelContext &m) { return std::make_unique<NullDataGridHost>(m); }
std::unique_ptr<GroupHost> nullGroupHost(ModelContext &m, AssessmentOf assessment) {
    return std::make_unique<NullGroupHost>(m, std::move(assessment));
}
std::unique_ptr<PrintWindowHost> nullPrintWindowHost(ModelContext &m) { return std::make_unique<NullPrintWindowHost>(m); }
std::unique_ptr<WorkbookHost> nullWorkbookHost(ModelContext &m) { return std::make_unique<NullWorkbookHost>(m); }
std::unique_ptr<SensitivityHost> nullSensitivityHost(ModelContext &m, SensitivityParts *parts) {
    return std::make_unique<NullSensitivityHost>(m, parts);
}
std::unique_ptr<DocumentsHost> nullDocumentsHost(ModelContext &m, ShowPairwiseTabs showPairwiseTabs) {
    return std::make_unique<NullDocumentsHost>(m, std::move(showPairwiseTabs));
}
std::unique_ptr<SynthesisHost> nullSynthesisHost(ModelContext &m) { return std::make_unique<NullSynthesisHost>(m); }

std::unique_ptr<DataGridCommands> dataGridCommands(ModelContext &m) {
    return std::make_unique<DataGridCommands>(m, nullDataGridHost(m));
}
std::unique_ptr<GroupCommands> groupCommands(ModelContext &m, AssessmentOf assessment) {
    return std::make_unique<GroupCommands>(m, nullGroupHost(m, std::move(assessment)));
}
std::unique_ptr<PrintCommands> printCommands(ModelContext &m) { return std::make_unique<PrintCommands>(m, nullPrintWindowHost(m)); }
std::unique_ptr<SensitivityCommands> sensitivityCommands(ModelContext &m, SensitivityParts *parts) {
    return std::make_unique<SensitivityCommands>(m, nullSensitivityHost(m, parts));
}
std::unique_ptr<DocumentCommands> documentCommands(ModelContext &m, ShowPairwiseTabs showPairwiseTabs) {
    return std::make_unique<DocumentCommands>(m, nullDocumentsHost(m, std::move(showPairwiseTabs)));
}
std::unique_ptr<SynthesisCommands> synthesisCommands(ModelContext &m) {
    return std::make_unique<SynthesisCommands>(m, nullSynthesisHost(m));
}

} // namespace QvTest
