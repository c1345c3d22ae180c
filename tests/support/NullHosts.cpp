// The hosts of NullHosts.h.
#include "NullHosts.h"
#include "NullHostParts.h"

#include "assessment/AssessmentHost.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridSupport.h"
#include "assessment/PairwiseView.h"
#include "assessment/frmSetCompareMode.h"
#include "model/ModelFields.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "common/ProcessState.h"
#include "documents/DocumentCommands.h"
#include "documents/InfoDocsBeside.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeNodes.h"
#include "mainwindow/PathShortening.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <map>

namespace QvTest {

// The text goes to std::logic_error as a std::string, so what() gives the whole sentence: for the
// part fmt, "no window: the command reached fmt, which a model alone does not have".
MissingHostPart::MissingHostPart(const QString &part)
    : std::logic_error(QStringLiteral("no window: the command reached %1, which a model alone does not have")
                           .arg(part)
                           .toStdString()) {}

namespace NullHostParts {

// Because it is marked noreturn, an override that must return a value can consist of this call
// alone, and code after a guard may use the pointer it tested. Were it ever to return, those
// overrides would run off their end without a value.
[[noreturn]] void missing(const char *part) {
    const QString what = QString::fromLatin1(part);
    qCritical().noquote() << "no window:" << what;   // shown even where a command catches the throw
    // The same text goes to the log and into the exception, so a logged line can be matched with
    // the test failure it belongs to.
    throw MissingHostPart(what);
}

// The hierarchy's selection, as the tree that shows the model holds it.
QString shownKey(ModelContext &m) {
    // With no node selected the answer is an empty QString, and Key() is not asked of a null node.
    const TreeNode n = TreeSupport::selectedNode(m);
    return n.isNull() ? QString() : n.Key();
}

// False means the selection was left as it was: no tree is attached to the model, the key is
// empty, or the tree has no node of that key. The tree can be missing because the test's fixture
// detaches it from the model when it is destroyed.
bool selectShown(ModelContext &m, const QString &key) {
    TreeControl *tree = TreeViews::mtv(m);
    // The order of the tests matters: the tree is checked before it is used, and the key's
    // existence before Nodes(key) is asked for the node.
    if (!tree || key.isEmpty() || !tree->Nodes().Exists(key)) return false;
    tree->setSelectedItem(tree->Nodes(key));
    return true;
}

void selectFirstShown(ModelContext &m) {
    TreeControl *tree = TreeViews::mtv(m);
    // Nodes are counted from 1, so Nodes(1) is the first. An empty tree is skipped and its
    // selection stays as it was.
    if (tree && tree->NodeCount() > 0) tree->setSelectedItem(tree->Nodes(1));
}

} // namespace NullHostParts

namespace {

using namespace NullHostParts;


// Answers each call of the assessment's commands in one of three ways. What a test supplies
// (parts, data grid, the model's document commands) is used directly or forwarded to; plain flags
// and numbers are kept in state under the window member's name; the rest gives a neutral value
// such as null, false or 0, or throws through missing(). When adding an override, choose the
// neutral value only where a command can go on correctly without the window, since a quiet default
// lets a test pass where a throw would stop it.
class NullAssessmentHost : public AssessmentHost {
public:
    // The model, the parts and the data grid's host are kept by reference or pointer and not
    // owned, so they must outlive this host. The revert function is moved in and may be empty,
    // which fcnRevertCopyFirst tests for later.
    NullAssessmentHost(ModelContext &model, RevertCopyFirst revertCopy, const AssessmentParts *parts,
                       DataGridHost *dataGrid = nullptr)
        : m(model), revertCopyFirst(std::move(revertCopy)), parts(parts), grid(dataGrid) {}

    QWidget * widget() override { return parts ? parts->window : nullptr; }
    // QWidget::window() gives the top-level ancestor, so when the parts' window is itself a child
    // widget this differs from widget().
    QWidget * window() override { return parts && parts->window ? parts->window->window() : nullptr; }
    bool isActiveWindow() override { return parts && parts->window && parts->window->isActiveWindow(); }
    bool isVisible() override { return parts && parts->window && parts->window->isVisible(); }
    // Refused without a grid, whereas flxData() answers null in the same case. A caller can
    // therefore test flxData() for a missing grid, but must not use this method for that test.
    DataGridView * dataGridView() override {
        if (!grid) missing("dataGridView");
        return grid->dataGridView();
    }
    FlexGrid * judgmentFlex() override {
        PairwiseView *v = parts ? parts->pairwise : nullptr;
        // The model's grid mode picks the entry of Flex, and the clamp keeps the index within 1 to
        // 3 whatever the model holds: mode 2 gives Flex[2], mode 0 gives Flex[1] and mode 7 gives
        // Flex[3]. Without a pairwise view the result is null.
        return v ? v->Flex[std::clamp(int(ModelFields::flexMode(m)), 1, 3)] : nullptr;
    }
    ToolbarControl * tlbMain() override { return parts ? parts->tlbMain : nullptr; }
    TabStrip * Tab1() override { return parts ? parts->Tab1 : nullptr; }
    // Null until setMvElWRT has been called, and null again once that label is destroyed, because
    // it is held in a QPointer.
    QLabel * mvElWRT() override { return mShownWrt; }
    FlexGrid * flxPriorities() override { return nullptr; }
    // This caption and the next two are entries 1, 2 and 3 of the pairwise view's lblWrt, and null
    // without that view.
    QLabel * vsElPairwiseNumWrt() override { return caption(1); }
    QLabel * vsELPairwiseVrbBottomLeft() override { return caption(2); }
    QLabel * vsELPairwiseGraphWrt() override { return caption(3); }
    FlexGrid * flxData() override { return grid ? grid->flxData() : nullptr; }
    FlexGrid * flxFormulas() override { return nullptr; }
    QLabel * pCover() override { return nullptr; }
    TreeControl * TV1() override { return nullptr; }
    void setMvElWRT(QLabel *v) override {
        // The refusal comes before the assignment, so a throw leaves the label set earlier in
        // place.
        if (!parts || !parts->pairwise) missing("setMvElWRT");
        mShownWrt = v;
    }
    // The flags from here on share one pattern. The setter stores under the member's name, and the
    // getter reads the same name and gives false or 0 while nothing is stored. The two strings
    // must match exactly, for a misspelt one would silently read the default. Several setters have
    // no getter here; their values are read by tests through held().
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
    // With a data grid its own host keeps this flag, so that both hosts agree on whether an undo
    // is running. Without one the answer is false, since no method of this class stores a value
    // under that name.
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
    // Taken from the parts and not from the held state: the test decides it, and changing the
    // field takes effect at the next call.
    bool mCalculateQuestJudgments() override { return parts && parts->calculateQuestJudgments; }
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
    // No method here stores this value, so the caller gets an invalid QVariant and must be ready
    // for one.
    QVariant mDataGridLeftCol() override { return state.get<QVariant>("mDataGridLeftCol"); }
    void setMSettingUpJudgmentFlex(bool v) override { state.set("mSettingUpJudgmentFlex", v); }
    void setMAlreadyinLeaveCell(bool v) override { state.set("mAlreadyinLeaveCell", v); }
    void setMKeepDataGridColumn(bool v) override { state.set("mKeepDataGridColumn", v); }
    PairwiseView * pairwiseView() override {
        if (!parts || !parts->pairwise) missing("pairwiseView");
        return parts->pairwise;
    }
    RatingsView * ratingsView() override { missing("ratingsView"); }
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void updatePriorityTxts() override { hierarchy("updatePriorityTxts").updatePriorityTxts(); }
    void subTVrefresh() override { hierarchy("subTVrefresh").subTVrefresh(); }
    QString selectedKey() override { return shownKey(m); }
    // Without a tab strip the answer is 0, the same number as for a strip standing at index 0.
    // setCurrentTab, by contrast, throws without a strip.
    int currentTab() override { return parts && parts->Tab1 ? parts->Tab1->currentIndex() : 0; }
    // The tab's caption marked hidden ("-") or not, as the window marks it.
    void ShowHideTab(int tab, bool show) override {
        if (!Tab1()) missing("ShowHideTab");
        const QString caption = Tab1()->TabCaption(tab);
        // Looking for the mark first makes repeated calls harmless: hiding "Data" twice gives
        // "-Data" and not "--Data", and showing it then gives "Data" again.
        const bool hidden = caption.startsWith(QLatin1Char('-'));
        if (show && hidden) Tab1()->setTabCaption(tab, caption.mid(1));
        if (!show && !hidden) Tab1()->setTabCaption(tab, QLatin1Char('-') + caption);
    }
    // A text, as the window shortens it.
    QString shorten(const QString &path, int how) override {
        // The third argument comes from the process-wide state and not from the model, so the
        // result can change when a test changes gPathChars.
        return PathShortening::fcnShortenPath(path, how, gProcess().gPathChars);
    }
    void setToolState(const QString &key, int state) override {
        // A missing toolbar is refused, but a key the toolbar does not hold is passed over without
        // a word. A test that wants to see the state change must put the tool on its toolbar
        // first.
        if (!tlbMain()) missing("setToolState");
        if (Tool t = tool(key); !t.isNull()) t.setState(state);
    }
    // The compare-mode dialog over the parts' window, as over the main window.
    bool SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode, QString &outJType, bool &outQMode,
                            bool &outEnforce) override {
        // The dialog needs a parent, so the window is asked for before it is built. It lives on
        // the stack and is gone on return; its answers leave through the out parameters and the
        // result.
        if (!widget()) missing("SetComparisonModes");
        frmSetCompareMode dlg(widget());
        return dlg.SetComparisonModes(inWRTNode, inActiveAlts, outJMode, outJType, outQMode, outEnforce);
    }
    QTimer * TimerMoveNextDelay() override {
        // The window is the parent of the commands' timers, so without one both the getter and the
        // setter refuse. With one, the getter gives null until a timer is set and after that timer
        // has been destroyed.
        if (!widget()) missing("TimerMoveNextDelay");
        return mMoveNext;
    }
    void setTimerMoveNextDelay(QTimer *v) override {
        if (!widget()) missing("setTimerMoveNextDelay");
        mMoveNext = v;
    }
    void mnuToggleInfoDocsDuringPairwise() override { documents("mnuToggleInfoDocsDuringPairwise").mnuToggleInfoDocsDuringPairwise(); }
    void subEditNote() override { documents("subEditNote").subEditNote(); }
    bool fcnFileRevert() override { missing("fcnFileRevert"); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        // The function given at construction comes first. If it is empty the parts' hierarchy
        // takes the copy, and if there is none either the call throws, so a command does not go on
        // to change the model as if a copy had been taken.
        if (!revertCopyFirst) return hierarchy("fcnRevertCopyFirst").fcnRevertCopyFirst(description, what);
        return revertCopyFirst(description, what);
    }
    int toolState(const QString &key) override {
        const Tool t = tool(key);
        // Reading is more lenient than setting: a missing toolbar or tool reads as state 0, where
        // setToolState throws without a toolbar.
        return t.isNull() ? 0 : t.State();
    }
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        group("CalculateWRTForAllPlayers").CalculateWRTForAllPlayers(node, forceCalculation);
    }
    bool selectKey(const QString &key) override { return selectShown(m, key); }
    void subPropogateDormant(int &elementInCluster) override { group("subPropogateDormant").subPropogateDormant(elementInCluster); }
    bool fcnAllowJudgmentsInCombined(bool frozen) override {
        return group("fcnAllowJudgmentsInCombined").fcnAllowJudgmentsInCombined(frozen);
    }
    void selectFirst() override { selectFirstShown(m); }
    QString fmt(double value) override {
        // The formatting itself takes just the model and the value. The grid is still demanded, so
        // a test that reaches this step must hold one; formulaType follows the same rule.
        if (!grid) missing("fmt");
        return DataGridSupport::fmt(m, value);
    }
    int formulaType(const QString &WRT) override {
        if (!grid) missing("formulaType");
        return DataGridSupport::formulaType(m, WRT);
    }
    void setToolEnabled(const QString &key, bool on) override {
        // The parts' toolbar has precedence. The data grid's host gets the call when there is a
        // grid and no toolbar, and with neither the call is refused. With both, the grid's host is
        // not told.
        if (grid && !tlbMain()) {
            grid->setToolEnabled(key, on);
            return;
        }
        if (!tlbMain()) missing("setToolEnabled");
        if (Tool t = tool(key); !t.isNull()) t.setEnabled(on);
    }
    void writeValue(const QString &, const QString &, double) override { missing("writeValue"); }
    void ShowPriorities(int, QVariantList, float, int, const std::vector<QString> &) override { missing("ShowPriorities"); }
    // The fills-off tool set by the program, as the window sets it.
    void showPriorityFillsOff() override {
        if (!tlbMain()) missing("showPriorityFillsOff");
        // The flag is lowered before setState so that code reacting to the new state can tell it
        // from a user's click. Afterwards it is set to true outright, not put back to its former
        // value, so do not call this where the flag has to stay false.
        m.mStateWasChangedByUser = false;
        if (Tool t = tool(QStringLiteral("ID_ViewPriorityFillsOff")); !t.isNull()) t.setState(1);
        m.mStateWasChangedByUser = true;
    }
    void setCurrentTab(int tab) override {
        if (!Tab1()) missing("setCurrentTab");
        Tab1()->setCurrentIndex(tab);
    }
    QString toolText(const QString &key) override {
        Tool t = tool(key);
        // A combo box gives the text in its box and other tools give their caption. A missing
        // toolbar or tool gives an empty text.
        return t.isNull() ? QString() : t.Kind() == ToolKind::Combo ? t.ComboBox().Text() : t.Caption();
    }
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
    // Also false when there is no toolbar at all, so a command can ask this before setToolVisible,
    // which throws in that case.
    bool toolExists(const QString &key) override { return !tool(key).isNull(); }
    void setToolVisible(const QString &key, bool visible) override {
        if (!tlbMain()) missing("setToolVisible");
        if (Tool t = tool(key); !t.isNull()) t.setVisible(visible);
    }
    bool mfrmPairIndivLoaded() override { return false; }
    void loadDocument(const QString &objectID) override { documents("loadDocument").loadDocument(objectID); }
    // The note tools of the parts' toolbar, where it has them.
    void NoteIcon(bool on) override {
        if (!tlbMain()) missing("NoteIcon");
        Tool yes = tool(QStringLiteral("ID_PicNoteYes")), no = tool(QStringLiteral("ID_PicNoteNo"));
        // Both tools are needed, as one is shown exactly when the other is hidden. If either is
        // missing the method returns before the last line, so the held mNoteYes keeps its earlier
        // value.
        if (yes.isNull() || no.isNull()) return;
        yes.setVisible(on);
        no.setVisible(!on);
        state.set("mNoteYes", on);
    }
    void subShowInfoDocsDuringPairwise() override { documents("subShowInfoDocsDuringPairwise").subShowInfoDocsDuringPairwise(); }
    void mnuSensDo_Click(qint16) override { missing("mnuSensDo_Click"); }
    bool mfrmQuestionnaireLoaded() override { return parts && parts->questionnaireLoaded; }
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override {
        return hierarchy("AnyChildrenAreAlternatives").AnyChildrenAreAlternatives(pNode);
    }
    bool coverVisible() override { return false; }
    void calcTotals(int) override { missing("calcTotals"); }
    void updatePriorityTxts(const TreeNode &node) override { hierarchy("updatePriorityTxts").updatePriorityTxts(node); }
    // The documents beside the pair, held where the model has its documents' commands.
    std::shared_ptr<void> ParkedHold() override {
        // The hold works on the documents' commands of the model, so their presence is checked
        // before it is made.
        if (!DocumentCommands::of(m)) missing("ParkedHold");
        // Although the pointer's type is void, make_shared remembers how to destroy the real
        // object. The hold ends when the last copy of the pointer goes, so the caller must keep it
        // for as long as the documents are to stay held.
        return std::make_shared<InfoDocs::ParkedHold>(m);
    }
    void showQuestionnaire() override { missing("showQuestionnaire"); }
    void openInconsistencies() override { missing("openInconsistencies"); }
    RatingsView * mRatings() override { return nullptr; }
    void mnuEditSelectDeselectAll_Click(int) override { missing("mnuEditSelectDeselectAll_Click"); }
    void ReplaceAltsFromDataGrid(bool) override { missing("ReplaceAltsFromDataGrid"); }
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &) override { missing("CheckCollectionOfAlternativesInDataGrid"); }
    void InactivateAllAlternatives() override { hierarchy("InactivateAllAlternatives").InactivateAllAlternatives(); }
    void vsELRatBottom_ResizeChildren() override { missing("vsELRatBottom_ResizeChildren"); }
    void SetMainToolbar(const QString &) override { missing("SetMainToolbar"); }
    void subPlaceMapIndicators() override { missing("subPlaceMapIndicators"); }
    void popUpFormulaTypes() override { missing("popUpFormulaTypes"); }


    // Gives the stored variant unconverted, whatever its type. A name under which nothing was
    // stored gives an invalid QVariant, so a test can tell "set to false" from "not set".
    QVariant heldValue(const char *name) const { return state.get<QVariant>(name); }

private:
    // The hierarchy's commands of the parts, which the window's steps of the tree are; refused without.
    HierarchyCommands &hierarchy(const char *part) {
        // The caller passes its own method's name, so the exception tells which step the command
        // reached and not merely that the hierarchy is missing.
        if (!parts || !parts->hierarchy) missing(part);
        return *parts->hierarchy;
    }
    // The documents' commands of the model, where it has them; refused without.
    DocumentCommands &documents(const char *part) {
        // Looked up in the model on each call, so document commands attached after this host was
        // made are found too.
        DocumentCommands *d = DocumentCommands::of(m);
        if (!d) missing(part);
        return *d;
    }
    GroupCommands &group(const char *part) {
        // The parts pointer is tested before its field, as a host may be made without parts.
        if (!parts || !parts->group) missing(part);
        return *parts->group;
    }
    // The tool of that key on the parts' toolbar; none without one.
    Tool tool(const QString &key) {
        ToolbarControl *bar = tlbMain();
        // The key is tested before Tools(key) is asked for it. Otherwise the result is a null
        // Tool, so callers check isNull() before using it.
        return bar && bar->ToolExists(key) ? bar->Tools(key) : Tool();
    }
    // The pairwise view's caption of a tab's with-respect-to node.
    QLabel *caption(int tab) { return parts && parts->pairwise ? parts->pairwise->lblWrt[tab] : nullptr; }

    ModelContext &m;
    RevertCopyFirst revertCopyFirst;
    // Not a copy: fields the test changes later are seen by the next call. May be null, so each
    // use tests it first.
    const AssessmentParts *parts;
    DataGridHost *grid;   // the test's data grid, whose view and flags the window shares with the assessment
    HeldState state;
    // QPointers, because the label and the timer belong to others and may be destroyed before this
    // host; they then read as null instead of dangling.
    QPointer<QLabel> mShownWrt;
    QPointer<QTimer> mMoveNext;
};

} // namespace

// The host class is local to this source, so a test cannot cast to it and reads the state through
// here. After setMDoingPairIndiv(true), held(host, "mDoingPairIndiv") is a variant holding true. A
// host of another class has no such store and is refused.
QVariant held(AssessmentHost &host, const char *name) {
    auto *h = dynamic_cast<NullAssessmentHost *>(&host);
    if (!h) missing("a held value of a window's host");
    return h->heldValue(name);
}

std::unique_ptr<AssessmentHost> nullAssessmentHost(ModelContext &m, RevertCopyFirst revertCopyFirst,
                                                   const AssessmentParts *parts, DataGridHost *dataGrid) {
    // The caller owns the host and sees it as the interface. The model, parts and grid passed in
    // stay the caller's and must outlive it.
    return std::make_unique<NullAssessmentHost>(m, std::move(revertCopyFirst), parts, dataGrid);
}

} // namespace QvTest
