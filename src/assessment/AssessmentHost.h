// What the assessment's commands (AssessmentCommands.h) ask of the main window
// that makes them: its controls by pointer, the window state they read and
// set, and the window's steps of other areas. Each method is named after the
// window member it reaches (a tool, tab or tree function of the window's
// support keeps its own name), so a grep for the member finds the callers
// here too. The window's adapter (mainwindow/areas/frmMain_assessment.cpp)
// forwards each to it.
#pragma once
#include "common/Guards.h"
#include "model/records.h"
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class ModelContext;
class DataGridView;
class FlexGrid;
class FormulaGridView;
class PairwiseView;
class RatingsView;
class QLabel;
class QTimer;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class UtilityCurveView;
class frmPairIndiv;

class AssessmentHost;

// A window flag set through the host for the rest of a scope and given its
// earlier value back on every way out, exceptions included.
using HostFlagGuard = SetterGuard<AssessmentHost, bool>;

class AssessmentHost {
public:
    virtual ~AssessmentHost() = default;

    // The window itself, as the parent of the dialogs and messages the commands open.
    virtual QWidget *widget() = 0;
    virtual QWidget *window() = 0;   // the widget's top-level window
    virtual bool isActiveWindow() = 0;
    virtual bool isVisible() = 0;

    // ---- controls the window holds (null when not there) ----
    virtual DataGridView *dataGridView() = 0;   // made into the data page on first use
    virtual FlexGrid *judgmentFlex() = 0;
    virtual ToolbarControl *tlbMain() = 0;   // every menu and toolbar tool, by key
    virtual TabStrip *Tab1() = 0;   // the main tab strip, tabs 0..11
    virtual QLabel *mvElWRT() = 0;
    virtual FlexGrid *flxPriorities() = 0;
    virtual QLabel *vsElPairwiseNumWrt() = 0;
    virtual QLabel *vsELPairwiseVrbBottomLeft() = 0;
    virtual QLabel *vsELPairwiseGraphWrt() = 0;
    virtual FlexGrid *flxData() = 0;   // headings in rows 0 and 1, one row per alternative
    virtual FlexGrid *flxFormulas() = 0;   // one row per covering objective (the view's grid)
    virtual QLabel *pCover() = 0;   // the "Please wait..." cover; owned by the window
    virtual TreeControl *TV1() = 0;   // the hierarchy tree of the model view

    // ---- window state ----
    virtual void setMvElWRT(QLabel *v) = 0;
    virtual bool mSwitchingModes() = 0;   // the pairwise view is rebuilt for a mode change
    virtual void setMSwitchingModes(bool on) = 0;
    virtual bool mSettingUpJudgmentFlex() = 0;   // the grid is being built
    virtual bool mRecordingJudgments() = 0;
    virtual void setMRecordingJudgments(bool v) = 0;
    virtual void setMDoingPairIndiv(bool v) = 0;
    virtual void setMWindowSwitchInProgress(bool v) = 0;
    virtual bool mIGtabClick() = 0;   // a tab click is being handled
    virtual void setMIGtabClick(bool v) = 0;
    virtual bool mPropogatedJudgments() = 0;   // judgments were copied to the active participants
    virtual void setMPropogatedJudgments(bool v) = 0;
    virtual bool mIeLoadDocument() = 0;   // an element's document is not to be shown now
    virtual int mWhatIf() = 0;   // the row whose bar is dragged; 0 none
    virtual void setMWhatIf(int v) = 0;
    virtual double mFlexPressX() = 0;   // pointer's X (twips) at the last press on the grid; 0 none
    virtual void setMFlexPressX(double v) = 0;
    virtual bool mDraggingBars() = 0;
    virtual void setMDraggingBars(bool v) = 0;
    virtual bool mBarDragActive() = 0;   // a bar of the graphical tab is being dragged
    virtual void setMBarDragActive(bool v) = 0;
    virtual int mBarDragIndex() = 0;   // the bar being dragged, 1 or 2
    virtual void setMBarDragIndex(int v) = 0;
    virtual void setMSkipTreeFocusOnce(bool v) = 0;
    virtual bool mDataUndoInProgress() = 0;   // the undo puts an earlier text back
    virtual int mEnteredTabFrom() = 0;
    virtual void setMEnteredTabFrom(int v) = 0;
    virtual void setMExitSetMainTlb(bool v) = 0;
    virtual int mFormulaTypeDataCol() = 0;   // the data grid's column when the formula-type command last ran there
    virtual void setMFormulaTypeDataCol(int v) = 0;
    virtual bool mPastingFormulas() = 0;   // a formula paste runs over several objectives
    virtual bool mKeepDataGridColumn() = 0;   // the caller placed the data grid's current column itself
    virtual void setMDontTurnPcoverOff(bool v) = 0;
    virtual void setMIeSwitchInAltsDataGrid(bool v) = 0;
    virtual void setMNeedsReExtractionFormulaChange(bool v) = 0;
    virtual std::vector<QString> mFormulaTypeNames() = 0;   // 1..9: names of the formula type codes
    virtual bool mAlreadyinLeaveCell() = 0;   // the bars are being redrawn
    virtual void setMNoteYes(bool v) = 0;
    virtual bool mNoJudgmentCell() = 0;   // the current cell is in the header column
    virtual void setMNoJudgmentCell(bool v) = 0;
    virtual QPointer<frmPairIndiv> mFrmPairIndiv() = 0;   // the last group pairwise window, kept after it closes
    virtual bool mCalculateQuestJudgments() = 0;   // the questionnaire asks for the completion question
    virtual void setMIeLoadDocument(bool v) = 0;
    // The window's process-wide flags of the next-judgment move.
    virtual bool gAdvanceAfterEntry() = 0;   // the scale entry being made ends with a move to the next judgment
    virtual void setGAdvanceAfterEntry(bool v) = 0;
    virtual bool gRandomOrderExhausted() = 0;
    virtual void setGRandomOrderExhausted(bool v) = 0;
    virtual void setMcOrigIntensities(cLLcritIntensities v) = 0;
    virtual bool mAssessingRatings() = 0;   // the ratings tab's Assess compares the intensities
    virtual void setMAssessingRatings(bool v) = 0;
    virtual int mPairwiseReturnTab() = 0;   // the pairwise tab last entered (10 while rating intensities)
    virtual void setMPairwiseReturnTab(int v) = 0;
    virtual bool mDiscardTabChanges() = 0;   // the next switch only changes the tab (set after Esc, Cancel)
    virtual void setMDiscardTabChanges(bool v) = 0;
    virtual QVariant mDataGridLeftCol() = 0;   // first scrolling column when the data grid was last left
    virtual void setMSettingUpJudgmentFlex(bool v) = 0;
    virtual void setMAlreadyinLeaveCell(bool v) = 0;
    virtual void setMKeepDataGridColumn(bool v) = 0;

    // ---- the window's steps ----
    virtual PairwiseView *pairwiseView() = 0;   // made into the tab pages on first use
    virtual RatingsView *ratingsView() = 0;   // made into tab 10's page on first use
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual void subTVrefresh() = 0;
    virtual QString selectedKey() = 0;
    virtual int currentTab() = 0;
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual QString shorten(const QString &path, int how) = 0;
    virtual void setToolState(const QString &key, int state) = 0;
    // The compare-mode dialog (assessment/frmSetCompareMode.h) run over the window.
    virtual bool SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode, QString &outJType,
                                    bool &outQMode, bool &outEnforce) = 0;
    virtual QTimer *TimerMoveNextDelay() = 0;   // made on first use; stopped = interval 0
    virtual void setTimerMoveNextDelay(QTimer *v) = 0;
    virtual void mnuToggleInfoDocsDuringPairwise() = 0;
    virtual void subEditNote() = 0;                              // the note editor for the current element
    virtual bool fcnFileRevert() = 0;                    // the revert dialog; true when a revert was carried out
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what = QString()) = 0;
    virtual int toolState(const QString &key) = 0;
    virtual void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) = 0;
    virtual bool selectKey(const QString &key) = 0;
    virtual void subPropogateDormant(int &elementInCluster) = 0;
    virtual bool fcnAllowJudgmentsInCombined(bool frozen) = 0;
    virtual void selectFirst() = 0;
    virtual QString fmt(double value) = 0;
    virtual int formulaType(const QString &WRT) = 0;
    virtual void setToolEnabled(const QString &key, bool on) = 0;
    virtual void writeValue(const QString &AID, const QString &WRT, double value) = 0;
    virtual void ShowPriorities(int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys) = 0;
    virtual void showPriorityFillsOff() = 0;
    virtual void setCurrentTab(int tab) = 0;
    virtual QString toolText(const QString &key) = 0;   // a combo tool's text, else its caption
    virtual void refillIfShown() = 0;
    virtual void setFormulaRowText(int row) = 0;                 // the formula grid's row from the edited formula
    virtual void subSetDataGridWithData() = 0;                   // fills the data grid from the collections
    virtual void setIntensitiesForDataCol() = 0;                 // the intensity strip of the data grid's current column
    virtual cLLcritIntensities mcOrigIntensities() = 0;   // the objective's intensities when the ratings or step tab opened
    virtual void mnuDataEditCombineWhat_Click(int what) = 0;     // 1 every objective, 2 below the selected node, 3 the current column
    virtual void subSwitchInAltDataGrid() = 0;                   // fills the data grid and sets its tools
    virtual void flxData_EnterCell() = 0;
    virtual FormulaGridView *mFormulaGrid() = 0;
    virtual void mnuMappingDelete_Click(const QString &columnKey) = 0;
    virtual UtilityCurveView *utilityCurveView() = 0;            // made into tab 9's page on first use
    virtual bool toolExists(const QString &key) = 0;
    virtual void setToolVisible(const QString &key, bool visible) = 0;
    virtual bool mfrmPairIndivLoaded() = 0;   // a group pairwise window is open: no switch
    virtual void loadDocument(const QString &objectID) = 0;      // the element's information document beside the tree
    virtual void NoteIcon(bool on) = 0;
    virtual void subShowInfoDocsDuringPairwise() = 0;
    virtual void mnuSensDo_Click(qint16 Index) = 0;
    virtual bool mfrmQuestionnaireLoaded() = 0;
    virtual bool AnyChildrenAreAlternatives(const TreeNode &pNode) = 0;
    virtual bool coverVisible() = 0;
    virtual void calcTotals(int row) = 0;   // the totals column
    virtual void updatePriorityTxts(const TreeNode &node) = 0;
    // Holds the documents beside the pair left open while the entry may take it back (InfoDocs::ParkedHold).
    virtual std::shared_ptr<void> ParkedHold() = 0;
    // The questionnaire (frmQuestionnaire) over the window, loaded and shown modally.
    virtual void showQuestionnaire() = 0;
    virtual void openInconsistencies() = 0;   // frmInconsistencies::open
    virtual RatingsView *mRatings() = 0;
    virtual void mnuEditSelectDeselectAll_Click(int Index) = 0;  // 0 select, 1 deselect every alternative row
    virtual void ReplaceAltsFromDataGrid(bool) = 0;              // the active alternatives from the grid's rows
    virtual void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) = 0;
    virtual void InactivateAllAlternatives() = 0;
    virtual void vsELRatBottom_ResizeChildren() = 0;
    virtual void SetMainToolbar(const QString &mode) = 0;        // the tools of a view mode; remembered in mMainToolbarSetTo
    virtual void subPlaceMapIndicators() = 0;                    // the link marks over the data grid
    // The formula-type menu at the cursor, once the running command has ended.
    virtual void popUpFormulaTypes() = 0;
};
