// The hosts of NullHosts.h.
#include "NullHosts.h"
#include "NullHostParts.h"

#include "assessment/AssessmentHost.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridSupport.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <QDebug>
#include <QVariant>
#include <map>

namespace QvTest {

MissingHostPart::MissingHostPart(const QString &part)
    : std::logic_error(QStringLiteral("no window: the command reached %1, which a model alone does not have")
                           .arg(part)
                           .toStdString()) {}

namespace NullHostParts {

[[noreturn]] void missing(const char *part) {
    const QString what = QString::fromLatin1(part);
    qCritical().noquote() << "no window:" << what;   // shown even where a command catches the throw
    throw MissingHostPart(what);
}

// The hierarchy's selection, as the tree that shows the model holds it.
QString shownKey(ModelContext &m) {
    const TreeNode n = TreeSupport::selectedNode(m);
    return n.isNull() ? QString() : n.Key();
}

bool selectShown(ModelContext &m, const QString &key) {
    TreeControl *tree = TreeViews::mtv(m);
    if (!tree || key.isEmpty() || !tree->Nodes().Exists(key)) return false;
    tree->setSelectedItem(tree->Nodes(key));
    return true;
}

void selectFirstShown(ModelContext &m) {
    TreeControl *tree = TreeViews::mtv(m);
    if (tree && tree->NodeCount() > 0) tree->setSelectedItem(tree->Nodes(1));
}

} // namespace NullHostParts

namespace {

using namespace NullHostParts;


class NullAssessmentHost : public AssessmentHost {
public:
    NullAssessmentHost(ModelContext &model, RevertCopyFirst revertCopy, DataGridHost *dataGrid = nullptr)
        : m(model), revertCopyFirst(std::move(revertCopy)), grid(dataGrid) {}

    QWidget * widget() override { return nullptr; }
    QWidget * window() override { return nullptr; }
    bool isActiveWindow() override { return false; }
    bool isVisible() override { return false; }
    DataGridView * dataGridView() override {
        if (!grid) missing("dataGridView");
        return grid->dataGridView();
    }
    FlexGrid * judgmentFlex() override { return nullptr; }
    ToolbarControl * tlbMain() override { return nullptr; }
    TabStrip * Tab1() override { return nullptr; }
    QLabel * mvElWRT() override { return nullptr; }
    FlexGrid * flxPriorities() override { return nullptr; }
    QLabel * vsElPairwiseNumWrt() override { return nullptr; }
    QLabel * vsELPairwiseVrbBottomLeft() override { return nullptr; }
    QLabel * vsELPairwiseGraphWrt() override { return nullptr; }
    FlexGrid * flxData() override { return grid ? grid->flxData() : nullptr; }
    FlexGrid * flxFormulas() override { return nullptr; }
    QLabel * pCover() override { return nullptr; }
    TreeControl * TV1() override { return nullptr; }
    void setMvElWRT(QLabel *) override { missing("setMvElWRT"); }
    bool mSwitchingModes() override { return state.get<bool>("mSwitchingModes"); }
    void setMSwitchingModes(bool on) override { state.set("mSwitchingModes", on); }
    bool mSettingUpJudgmentFlex() override { return state.get<bool>("mSettingUpJudgmentFlex"); }
    bool mRecordingJudgments() override { return state.get<bool>("mRecordingJudgments"); }
    void setMRecordingJudgments(bool v) override { state.set("mRecordingJudgments", v); }
    void setMDoingPairIndiv(bool v) override { state.set("mDoingPairIndiv", v); }
    void setMWindowSwitchInProgress(bool v) override { state.set("mWindowSwitchInProgress", v); }
    bool mIGtabClick() override { return state.get<bool>("mIGtabClick"); }
    void setMIGtabClick(bool v) override { state.set("mIGtabClick", v); }
    bool mPropogatedJudgments() override { return state.get<bool>("mPropogatedJudgments"); }
    void setMPropogatedJudgments(bool v) override { state.set("mPropogatedJudgments", v); }
    bool mIeLoadDocument() override { return state.get<bool>("mIeLoadDocument"); }
    int mWhatIf() override { return state.get<int>("mWhatIf"); }
    void setMWhatIf(int v) override { state.set("mWhatIf", v); }
    double mFlexPressX() override { return state.get<double>("mFlexPressX"); }
    void setMFlexPressX(double v) override { state.set("mFlexPressX", v); }
    bool mDraggingBars() override { return state.get<bool>("mDraggingBars"); }
    void setMDraggingBars(bool v) override { state.set("mDraggingBars", v); }
    bool mBarDragActive() override { return state.get<bool>("mBarDragActive"); }
    void setMBarDragActive(bool v) override { state.set("mBarDragActive", v); }
    int mBarDragIndex() override { return state.get<int>("mBarDragIndex"); }
    void setMBarDragIndex(int v) override { state.set("mBarDragIndex", v); }
    void setMSkipTreeFocusOnce(bool v) override { state.set("mSkipTreeFocusOnce", v); }
    bool mDataUndoInProgress() override { return grid ? grid->mDataUndoInProgress() : state.get<bool>("mDataUndoInProgress"); }
    int mEnteredTabFrom() override { return state.get<int>("mEnteredTabFrom"); }
    void setMEnteredTabFrom(int v) override { state.set("mEnteredTabFrom", v); }
    void setMExitSetMainTlb(bool v) override { state.set("mExitSetMainTlb", v); }
    int mFormulaTypeDataCol() override { return state.get<int>("mFormulaTypeDataCol"); }
    void setMFormulaTypeDataCol(int v) override { state.set("mFormulaTypeDataCol", v); }
    bool mPastingFormulas() override { return state.get<bool>("mPastingFormulas"); }
    bool mKeepDataGridColumn() override { return state.get<bool>("mKeepDataGridColumn"); }
    void setMDontTurnPcoverOff(bool v) override { state.set("mDontTurnPcoverOff", v); }
    void setMIeSwitchInAltsDataGrid(bool v) override { state.set("mIeSwitchInAltsDataGrid", v); }
    void setMNeedsReExtractionFormulaChange(bool v) override { state.set("mNeedsReExtractionFormulaChange", v); }
    std::vector<QString> mFormulaTypeNames() override { missing("mFormulaTypeNames"); }
    bool mAlreadyinLeaveCell() override { return state.get<bool>("mAlreadyinLeaveCell"); }
    void setMNoteYes(bool v) override { state.set("mNoteYes", v); }
    bool mNoJudgmentCell() override { return state.get<bool>("mNoJudgmentCell"); }
    void setMNoJudgmentCell(bool v) override { state.set("mNoJudgmentCell", v); }
    QPointer<frmPairIndiv> mFrmPairIndiv() override { return {}; }
    bool mCalculateQuestJudgments() override { return state.get<bool>("mCalculateQuestJudgments"); }
    void setMIeLoadDocument(bool v) override { state.set("mIeLoadDocument", v); }
    bool gAdvanceAfterEntry() override { return state.get<bool>("gAdvanceAfterEntry"); }
    void setGAdvanceAfterEntry(bool v) override { state.set("gAdvanceAfterEntry", v); }
    bool gRandomOrderExhausted() override { return state.get<bool>("gRandomOrderExhausted"); }
    void setGRandomOrderExhausted(bool v) override { state.set("gRandomOrderExhausted", v); }
    void setMcOrigIntensities(cLLcritIntensities) override { missing("setMcOrigIntensities"); }
    bool mAssessingRatings() override { return state.get<bool>("mAssessingRatings"); }
    void setMAssessingRatings(bool v) override { state.set("mAssessingRatings", v); }
    int mPairwiseReturnTab() override { return state.get<int>("mPairwiseReturnTab"); }
    void setMPairwiseReturnTab(int v) override { state.set("mPairwiseReturnTab", v); }
    bool mDiscardTabChanges() override { return state.get<bool>("mDiscardTabChanges"); }
    void setMDiscardTabChanges(bool v) override { state.set("mDiscardTabChanges", v); }
    QVariant mDataGridLeftCol() override { return state.get<QVariant>("mDataGridLeftCol"); }
    void setMSettingUpJudgmentFlex(bool v) override { state.set("mSettingUpJudgmentFlex", v); }
    void setMAlreadyinLeaveCell(bool v) override { state.set("mAlreadyinLeaveCell", v); }
    void setMKeepDataGridColumn(bool v) override { state.set("mKeepDataGridColumn", v); }
    PairwiseView * pairwiseView() override { missing("pairwiseView"); }
    RatingsView * ratingsView() override { missing("ratingsView"); }
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void updatePriorityTxts() override { missing("updatePriorityTxts"); }
    void subTVrefresh() override { missing("subTVrefresh"); }
    QString selectedKey() override { return shownKey(m); }
    int currentTab() override { return 0; }
    void ShowHideTab(int, bool) override { missing("ShowHideTab"); }
    QString shorten(const QString &, int) override { missing("shorten"); }
    void setToolState(const QString &, int) override { missing("setToolState"); }
    bool SetComparisonModes(const TreeNode &, int, QString &, QString &, bool &, bool &) override { missing("SetComparisonModes"); }
    QTimer * TimerMoveNextDelay() override { missing("TimerMoveNextDelay"); }
    void setTimerMoveNextDelay(QTimer *) override { missing("setTimerMoveNextDelay"); }
    void mnuToggleInfoDocsDuringPairwise() override { missing("mnuToggleInfoDocsDuringPairwise"); }
    void subEditNote() override { missing("subEditNote"); }
    bool fcnFileRevert() override { missing("fcnFileRevert"); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        if (!revertCopyFirst) missing("fcnRevertCopyFirst");
        return revertCopyFirst(description, what);
    }
    int toolState(const QString &) override { return 0; }
    void CalculateWRTForAllPlayers(const TreeNode &, bool) override { missing("CalculateWRTForAllPlayers"); }
    bool selectKey(const QString &key) override { return selectShown(m, key); }
    void subPropogateDormant(int &) override { missing("subPropogateDormant"); }
    bool fcnAllowJudgmentsInCombined(bool) override { missing("fcnAllowJudgmentsInCombined"); }
    void selectFirst() override { selectFirstShown(m); }
    QString fmt(double value) override {
        if (!grid) missing("fmt");
        return DataGridSupport::fmt(m, value);
    }
    int formulaType(const QString &WRT) override {
        if (!grid) missing("formulaType");
        return DataGridSupport::formulaType(m, WRT);
    }
    void setToolEnabled(const QString &key, bool on) override {
        if (!grid) missing("setToolEnabled");
        grid->setToolEnabled(key, on);
    }
    void writeValue(const QString &, const QString &, double) override { missing("writeValue"); }
    void ShowPriorities(int, QVariantList, float, int, const std::vector<QString> &) override { missing("ShowPriorities"); }
    void showPriorityFillsOff() override { missing("showPriorityFillsOff"); }
    void setCurrentTab(int) override { missing("setCurrentTab"); }
    QString toolText(const QString &) override { return {}; }
    void refillIfShown() override { missing("refillIfShown"); }
    void setFormulaRowText(int) override { missing("setFormulaRowText"); }
    void subSetDataGridWithData() override { missing("subSetDataGridWithData"); }
    void setIntensitiesForDataCol() override { missing("setIntensitiesForDataCol"); }
    cLLcritIntensities mcOrigIntensities() override { missing("mcOrigIntensities"); }
    void mnuDataEditCombineWhat_Click(int) override { missing("mnuDataEditCombineWhat_Click"); }
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    void flxData_EnterCell() override { missing("flxData_EnterCell"); }
    FormulaGridView * mFormulaGrid() override { return nullptr; }
    void mnuMappingDelete_Click(const QString &) override { missing("mnuMappingDelete_Click"); }
    UtilityCurveView * utilityCurveView() override { missing("utilityCurveView"); }
    bool toolExists(const QString &) override { return false; }
    void setToolVisible(const QString &, bool) override { missing("setToolVisible"); }
    bool mfrmPairIndivLoaded() override { return false; }
    void loadDocument(const QString &) override { missing("loadDocument"); }
    void NoteIcon(bool) override { missing("NoteIcon"); }
    void subShowInfoDocsDuringPairwise() override { missing("subShowInfoDocsDuringPairwise"); }
    void mnuSensDo_Click(qint16) override { missing("mnuSensDo_Click"); }
    bool mfrmQuestionnaireLoaded() override { return false; }
    bool AnyChildrenAreAlternatives(const TreeNode &) override { missing("AnyChildrenAreAlternatives"); }
    bool coverVisible() override { return false; }
    void calcTotals(int) override { missing("calcTotals"); }
    void updatePriorityTxts(const TreeNode &) override { missing("updatePriorityTxts"); }
    std::shared_ptr<void> ParkedHold() override { missing("ParkedHold"); }
    void showQuestionnaire() override { missing("showQuestionnaire"); }
    void openInconsistencies() override { missing("openInconsistencies"); }
    RatingsView * mRatings() override { return nullptr; }
    void mnuEditSelectDeselectAll_Click(int) override { missing("mnuEditSelectDeselectAll_Click"); }
    void ReplaceAltsFromDataGrid(bool) override { missing("ReplaceAltsFromDataGrid"); }
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &) override { missing("CheckCollectionOfAlternativesInDataGrid"); }
    void InactivateAllAlternatives() override { missing("InactivateAllAlternatives"); }
    void vsELRatBottom_ResizeChildren() override { missing("vsELRatBottom_ResizeChildren"); }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void subPlaceMapIndicators() override { missing("subPlaceMapIndicators"); }
    void popUpFormulaTypes() override { missing("popUpFormulaTypes"); }


private:
    ModelContext &m;
    RevertCopyFirst revertCopyFirst;
    DataGridHost *grid;   // the test's data grid, whose view and flags the window shares with the assessment
    HeldState state;
};

} // namespace

std::unique_ptr<AssessmentHost> nullAssessmentHost(ModelContext &m, RevertCopyFirst revertCopyFirst, DataGridHost *dataGrid) {
    return std::make_unique<NullAssessmentHost>(m, std::move(revertCopyFirst), dataGrid);
}

} // namespace QvTest
