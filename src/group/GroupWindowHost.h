// What a group window asks of the main window that opened it: its tree copied
// into the window's own, the main window's judgment grid, its note and
// document commands, the flags that say the window is loaded, the tool
// pictures and the word to the main window's session that it is active. The main
// window's member file that opens a group window gives it one
// (groupWindowHost); the participants table and window and the group
// pairwise and ratings windows take the model and a host when they are made,
// the facilitator window takes its host from groupWindowHost. The window only asks.
#pragma once
#include "engine/ShownComparison.h"

#include <QString>
#include <memory>
#include <vector>

template <typename T> class KeyedCollection;
class FlexGrid;
class QTextEdit;
class QWidget;
class QTimer;
class PairwiseView;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class frmMain;
class frmPairIndiv;
class frmPrint;
class frmRTF;
namespace KeypadCode { class KeypadWindow; }

class GroupWindowHost {
public:
    virtual ~GroupWindowHost() = default;
    virtual void subCopyTv(TreeControl *source, TreeControl *target) = 0;
    virtual void subEditNote() = 0;   // the note editor for the current element
    virtual void subSetToolbarIcons(ToolbarControl &bar) = 0;   // the theme's pictures on a group window's tools
    // The session behind the main window, if any, tells its host that it is
    // the active session (a group window of it was activated).
    virtual void ActiveSessionChanged() = 0;
    // The group pairwise window.
    virtual void setFrmPairIndiv(frmPairIndiv *window) = 0;   // the main window's last group pairwise window
    // The main window's assessment works on in the mode and type the group
    // pairwise window leaves as it closes.
    virtual void showComparison(const Engine::ShownComparison &comparison) = 0;
    virtual void FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) = 0;
    virtual std::vector<std::vector<QString>> JudgmentsInFlexArray() = 0;
    virtual void subShowInfoDocsDuringPairwise() = 0;
    virtual void subMoveToNextJudgmentCell() = 0;   // the first or next judgment cell by the judgment order
    virtual bool oktoChangeFormulaToPairwise(const QString &NID) = 0;   // false when the user keeps the formula
    virtual bool mfrmPairIndivLoaded() const = 0;   // a group pairwise window is open: no switch
    virtual void setPairIndivLoaded(bool loaded) = 0;   // the group pairwise window's load and unload
    virtual bool mNoteYes() const = 0;   // the current element has a note
    virtual void setPairIndivDocumentPane(QTextEdit *pane) = 0;   // mRTF: the group pairwise window's box now showing a document
    virtual void setDontRefreshToolbar(bool on) = 0;   // mDontRefreshToolbar: SetMainToolbar of the mode already set does nothing
    virtual void LoadFlexforClusterForCombined(TreeNode &forNode) = 0;
    virtual void subRecordJudgmentsInFlex() = 0;
    virtual FlexGrid *judgmentFlex() = 0;   // the main window's judgment grid, or none
    virtual PairwiseView *pairwiseView() = 0;   // the view around the judgment grid
    virtual void subSetupJudgmentFlex(const TreeNode &node) = 0;   // the judgment grid set up for node's cluster
    virtual Engine::ShownComparison assessmentComparison() = 0;   // what the main window's assessment shows
    virtual void mnuAssessmentCalculate_Click(bool noPrompt) = 0;   // the main window's calculation of the shown cluster
    virtual bool mSwitchingModes() const = 0;   // the pairwise view is rebuilt for a mode change
    virtual void setSwitchingModes(bool on) = 0;
    virtual QString mMainToolbarSetTo() const = 0;   // the view mode last given to the main toolbar, or empty
    virtual void SetMainToolbar(const QString &mode) = 0;   // the main toolbar's tools of a view mode
    virtual void subTVrefresh() = 0;   // the main window's tree drawn again
    virtual void updatePriorityTxts(const TreeNode &node) = 0;   // the priorities in the tree's captions of node's children
    virtual void subCloseInfoDocsForCurrentPair() = 0;
    virtual void loadDocument(const QString &objectID) = 0;   // the element's document beside the main tree
    virtual void subEditDocument(bool locked) = 0;   // the document editor for the pane's element
    virtual frmPrint &mainPrintWindow() = 0;   // the main window's own print window
    virtual void printToPrinter(int caller, bool markPrinting) = 0;   // caller's page to the printer through it
    // The group ratings window.
    virtual void Form_Resize() = 0;   // lays the main window out again
    virtual void ShowDGInfoDocs() = 0;
    virtual void setRatIndivLoaded(bool loaded) = 0;   // the group ratings window's load and unload
    virtual void showCellNoteIcon(bool hasNote) = 0;   // NoteIcon, and mNoteYes as the cell has it whatever the icons showed
    virtual const KeyedCollection<frmRTF *> &mcOpenInfoDocs() const = 0;   // open document windows by key
    virtual bool mfrmRatIndivLoaded() const = 0;   // the group ratings window is loaded
    virtual FlexGrid *flxData() = 0;   // the data grid whose cell the ratings window shows
    virtual void calcTotals(int row) = 0;   // the data grid's total of one alternative row (from 1)
    virtual void refillDataGridIfShown() = 0;   // the data grid filled again when it is shown
    virtual TreeControl *TV1() = 0;   // the main window's hierarchy tree
    virtual TreeControl *TV2() = 0;   // the main window's second tree (the data grid's), empty when not built
    virtual TabStrip *Tab1() = 0;   // the main tab strip, or none
    virtual ToolbarControl *tlbMain() = 0;   // the main toolbar, or none
    virtual void tlbMain_ToolClick(const QString &key) = 0;   // a tool of the main toolbar, as clicked
    virtual void mnuFileSave_Click() = 0;   // File > Save
    virtual void subRedraw() = 0;   // the main window's panes drawn again for the current node
    virtual bool mWindowSwitchInProgress() const = 0;   // the main window is switching views
    // The keypads: a participant's key to the group window the keypads serve,
    // the technographer's key, the facilitator's command pages.
    virtual void keypadVote(int participants, qint16 keypad, const QString &key) = 0;
    virtual void technographerKey(KeypadCode::KeypadWindow &window, const QString &key) = 0;
    virtual void showFacilitatorPages() = 0;
    // The participants table and the participants window.
    virtual void mnuEditCombineWhat_Click(int Index) = 0;
    virtual void subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner = nullptr) = 0;
    virtual void setPeopleLoaded(bool loaded) = 0;   // the participants window's load and unload
    virtual void pCoverOn(bool turnOn) = 0;   // the wait cover over the working area
    virtual int currentTab() = 0;   // the current page of the main tab strip (0 when there is none)
    virtual void subSwitchInAltDataGrid() = 0;   // the data grid filled again and its tools set
    virtual void subSetDataGridWithData() = 0;   // fills the data grid from the collections
    virtual QString toolText(const QString &key) = 0;   // a combo tool's text, else its caption
    virtual QTimer *tmrAutoSave() = 0;   // the autosave timer, or none
    virtual void reloadCmbPersonAndSetIndex() = 0;   // the participant combo filled again
    virtual void setAppCaption() = 0;
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what) = 0;   // false: the user gave up
    virtual frmPrint &printWindow() = 0;   // the shared print window, printing for the main window
    // The facilitator window.
    virtual void setFacilitatorLoaded(bool loaded) = 0;   // the facilitator window's load and unload
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_group.cpp): the area names no code of the window.
std::unique_ptr<GroupWindowHost> groupWindowHost(frmMain &window);
using GroupWindowHostFactory = std::unique_ptr<GroupWindowHost> (*)(frmMain &window);
void installGroupWindowHostFactory(GroupWindowHostFactory factory);
