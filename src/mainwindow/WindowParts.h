// The main window's parts and commands that code outside the window's member
// files reaches, as free functions on the window held as an opaque pointer or
// reference. Each keeps the name of the member it reaches, so a grep for the
// member finds its users here too. A file that needs only these (and the
// model, through modelOf) includes this header instead of frmMain.h and is
// not rebuilt when the window's header changes.
#pragma once
#include <QColor>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "common/ProcessState.h"
#include "model/ModelContext.h"

class DataGridView;
class FlexGrid;
class PairwiseView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPainter;
class QPushButton;
class QRadioButton;
class QRectF;
class QTextEdit;
class QTimer;
class QToolButton;
class QWidget;
class SensClass;
class SessionWindow;
class TabStrip;
class ToolbarControl;
class TreeControl;
class TreeNode;
class UtilityCurveView;
class cParticipantsTotals;
class frmMain;
class frmPairIndiv;
class frmPeople;
class frmPrint;
class frmRTF;
class frmRatIndiv;
class frmSynthesis;
class frmTC;
struct QVnode;
namespace Office { struct Workbook; }

namespace WindowParts {

// The window's services to the host session that owns it
// (mainwindow/SessionWindowOverMain.cpp).
std::unique_ptr<SessionWindow> sessionWindow(frmMain &w);

// ---- controls and windows the main window holds (null when not there) ----
FlexGrid *flxAlts(frmMain &w);   // alternatives or children beside the tree
FlexGrid *flxData(frmMain &w);   // headings in rows 0 and 1, one row per alternative
FlexGrid *flxFormulas(frmMain &w);   // one row per covering objective
FlexGrid *flxPriorities(frmMain &w);
FlexGrid *flxRatings(frmMain &w);   // the ratings tab's grid, or none before its view is made
FlexGrid *judgmentFlex(frmMain &w);
QLabel *lblSynMode(frmMain &w);   // synthesis mode caption above flxAlts
QLabel *lblTreeviewLeftHeader(frmMain &w);   // caption above the tree
DataGridView *mDataGrid(frmMain &w);   // the data page's view, or none before it is first made
QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w);   // the last group pairwise window, kept after it closes
QPointer<frmPrint> mfrmPrint(frmMain &w);   // this window's own print window
QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w);   // the last group ratings window, kept after it closes
QPointer<frmTC> mFrmTC(frmMain &w);   // the trash can, made on first use
SensClass *mSensClass(frmMain &w);   // the coordinator of this window's sensitivity windows, or none
UtilityCurveView *mUtilityCurve(frmMain &w);   // the utility curve page, or none before it is first made
QLabel *pCover(frmMain &w);   // the "Please wait..." cover; owned by the window
FlexGrid *PCs(frmMain &w);
QTextEdit *RichTextBackup(frmMain &w);   // hidden box through which texts reach the editors
QTextEdit *rtTVDoc(frmMain &w);   // information document of the current element
TabStrip *Tab1(frmMain &w);   // the main tab strip, tabs 0..11
ToolbarControl *tlbMain(frmMain &w);   // every menu and toolbar tool, by key; null before the controls exist
QTimer *tmrAutoSave(frmMain &w);
TreeControl *TV1(frmMain &w);   // the model view's tree
TreeControl *TV2(frmMain &w);   // the tree beside the data grid
QWidget *vsElAltProConHolder(frmMain &w);   // pros/cons pane of one alternative
QWidget *vsElClusterHolder(frmMain &w);   // cluster (affinity diagram) pane
QWidget *vsElLblPrtyObjectivesHolder(frmMain &w);   // header row above the left panes
QWidget *vsELTVholder(frmMain &w);   // tree pane (TV1)
QWidget *vsElTvRightPCs(frmMain &w);   // all pros and cons
QWidget *vsELtvRightTopTop(frmMain &w);   // top bar of the right area

// ---- window state the areas read by value, and the steps that change it ----
void forgetMainToolbarMode(frmMain &w);   // empties mMainToolbarSetTo: the next SetMainToolbar sets every tool
void clearInfoDocLoaded(frmMain &w);   // for DocumentSupport::forgetPaneDocument, the step areas call
void holdMainToolbar(frmMain &w, bool hold);   // sets mExitSetMainTlb
void markSynthesisOfCurrentNode(frmMain &w);   // mSynWRT = "CURRENT": a summary of the current node is shown
Office::Workbook *mExcelApp(const frmMain &w);   // the workbook a spreadsheet export is building, or none
bool mExitSetMainTlb(const frmMain &w);   // SetMainToolbar leaves the tools as they are (a data-grid rebuild keeps the note icons too)
bool mfrmFacilitatorLoaded(const frmMain &w);   // the facilitator command pages are open
QPointer<frmPeople> mFrmPeople(frmMain &w);   // the participants window, kept after it closes
bool mfrmPeopleLoaded(const frmMain &w);   // the participants window is loaded
bool mfrmQuestionnaireLoaded(const frmMain &w);   // the questionnaire is loaded
bool mfrmRatIndivLoaded(const frmMain &w);   // a group ratings window is open: no switch
QPointer<frmSynthesis> mFrmSynthesis(frmMain &w);   // made on first use, dropped after a modal showing
bool mfrmSynthesisLoaded(const frmMain &w);   // the synthesis window is loaded and showing a result
QString mMainToolbarSetTo(const frmMain &w);   // the view mode last given to the toolbar, or empty
bool mPreviewingOn(const frmMain &w);   // a preview of the facilitator window or the reports is built or shown
bool mSwitchingModes(const frmMain &w);   // the pairwise view is rebuilt for a mode change
float mSynDetailsFontSize(const frmMain &w);
float mSynSummaryFontSize(const frmMain &w);   // last font sizes chosen in the synthesis window; 0 none
QString OID(const frmMain &w);   // node or alternative whose image the image dialog attaches
frmPeople *reloadPeopleTable(frmMain &w);   // lets the kept participants window go and loads a new one, not shown
void setExcelApp(frmMain &w, Office::Workbook *book);   // set and put back by the export that builds it
void setOID(frmMain &w, const QString &oid);
void setPreviewingOn(frmMain &w, bool on);
void setPrintLoaded(frmMain &w, bool loaded);   // the print window's load and unload
void setQuestionnaireLoaded(frmMain &w, bool loaded);   // the questionnaire's load and unload
void setSliderValueForQuestionnaire(frmMain &w);   // the scale synchronisation asking the completion question (mCalculateQuestJudgments)
void setSwitchingModes(frmMain &w, bool on);
void setSynDetailsFontSize(frmMain &w, float size);
void setSynSummaryFontSize(frmMain &w, float size);   // the size the synthesis window's font buttons chose
void setSynthesisLoaded(frmMain &w, bool loaded);   // the synthesis window's load and unload
frmSynthesis *synthesisWindow(frmMain &w);   // mFrmSynthesis, made when there is none

// A window flag that areas read by value, set for the rest of a scope through
// its setter and given its earlier value back on every way out, exceptions
// included (FlagGuard for such a flag).
class WindowFlagGuard {
public:
    using Get = bool (*)(const frmMain &);
    using Set = void (*)(frmMain &, bool);
    WindowFlagGuard(frmMain &w, Get get, Set set, bool value) : mW(w), mSet(set), mBefore(get(w)) { set(w, value); }
    ~WindowFlagGuard() { mSet(mW, mBefore); }
    WindowFlagGuard(const WindowFlagGuard &) = delete;
    WindowFlagGuard &operator=(const WindowFlagGuard &) = delete;

private:
    frmMain &mW;
    Set mSet;
    bool mBefore;
};

// ---- window state (by reference: read and set) ----

// ---- window state (by value: read) ----
qint16 mPlotWhat(frmMain &w);   // the plot window's kind, read when it opens
bool mDragCopy(frmMain &w);   // a drop copies rather than moves
bool mWindowSwitchInProgress(frmMain &w);   // a switch of tabs or views runs
int mEnteredTabFrom(frmMain &w);   // the tab a curve or a ratings edit returns to
QVariant mDataGridLeftCol(frmMain &w);   // first scrolling column when the data grid was last left

// ---- window state other areas set (each setter names the member it sets) ----
void setDragCopy(frmMain &w, bool value);   // sets mDragCopy: a drop copies rather than moves
void setIEDGScroll(frmMain &w, bool value);   // sets mIEDGScroll: the data grid's next scroll is the program's own: its handler does nothing
void setModelIgnoreMinimumWindowSizeLimit(frmMain &w, bool value);   // sets mModelIgnoreMinimumWindowSizeLimit (a host's switch): a resize may take the window below its smallest size
void setDontTurnPcoverOff(frmMain &w, bool value);   // sets mDontTurnPcoverOff: while true, pCoverOn(false) leaves the cover shown
void setIeSwitchInAltsDataGrid(frmMain &w, bool on);   // the data grid's switch-in does nothing
void setKeepDataGridColumn(frmMain &w, bool on);   // the caller placed the data grid's current column itself
bool setPastingFormulas(frmMain &w, bool on);   // a formula paste runs over several objectives; answers the earlier state

// ---- commands and procedures of the window ----
void AfterFormulaChange(frmMain &w);
bool AltIsSelected(frmMain &w, qint16 row);   // the row's check box is set
void calcTotals(frmMain &w, int row);   // 0 every row, k alternative k
void CalculateWhatsInFlex(frmMain &w, int &n, std::vector<std::vector<float>> &M, std::vector<float> &v, float &Inconx, int &numMissing, int RecordSwitch);
void CalculateWRTForAllPlayers(frmMain &w, const TreeNode &node, bool forceCalculation);
void checkAnDoFormulaAddition(frmMain &w);
void cmbPerson_Click(frmMain &w);   // switches to the participant chosen in the combo
DataGridView *dataGridView(frmMain &w);   // made into the data page on first use
double DataToValueViaFormula(frmMain &w, const QString &WRT, const QString &Data);
bool fcnAllowJudgmentsInCombined(frmMain &w, bool frozen);
int fcnAltsListRowOffset(frmMain &w);   // row r of the alternatives list stands for active alternative r + offset
bool fcnFileInUse(frmMain &w, const QString &path);
bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what = QString());
int fcnSaveAndContinueOrRevert(frmMain &w, bool noPrompt = false);
TreeControl * fcnTrashTree(frmMain &w);   // the trash can's tree, made with its window when missing
bool fcnUnloaded(const frmMain &w);   // true once the window agreed to close
bool FileExists(frmMain &w, const QVariant &name);
void flxData_EnterCell(frmMain &w);
void GetNextNodeID(frmMain &w, int Increment, bool RecetToZero = false);
void loadDocument(frmMain &w, const QString &objectID);   // the element's information document beside the tree
void mnuAssessmentCalculate_Click(frmMain &w, bool noPrompt = false, bool dontShowPriorities = false);
void mnuDataEditPaste_Click(frmMain &w, bool quiet);   // the alternatives and data from tab-separated clipboard text
void mnuFileClose_Click(frmMain &w);
void mnuFileExit_Click(frmMain &w);   // asks about unsaved changes, then unloads the window
void mnuFileNew_Click(frmMain &w);
void mnuFilePrint_Click(frmMain &w);   // the printer dialog, then the current view to the printer
void mnuFileSave_Click(frmMain &w);
void mnuGoDataGrid_Click(frmMain &w);
void mnuGoPeople_Click(frmMain &w);   // a new participants window, shown modally
void mnuSensDo_Click(frmMain &w, qint16 Index);
void mnuViewAllProCons(frmMain &w);
void mnuViewAltsAndInfoDocs(frmMain &w);
void mnuViewLocalGlobalPriorities_Click(frmMain &w, int view);
void OpenInfoOrNote(frmMain &w, int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked, bool Invisible = false);
PairwiseView *pairwiseView(frmMain &w);   // made into the tab pages on first use
void pCoverOn(frmMain &w, bool turnOn, bool hideText = false, const QString &text = QString());
void QvcAddPeople(frmMain &w, const QVariantList &colOfPeople);
void QvcAddPeopleAndSetDesignatedFields(frmMain &w, const QVariantList &colOfPeople, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
void QvcAssessmentPairwiseIndividuals(frmMain &w);
void QvcChangePersonDesignatedFields(frmMain &w, int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
qint16 QvcCopyPerson(frmMain &w, float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData);
void QvcCopySynthesisSummaryToClipboard(frmMain &w);
frmPeople *QvcPeopleTableLoad(frmMain &w);   // the window, loaded without showing it
void RecordFormulaChange(frmMain &w);
void reloadCmbPersonAndSetIndex(frmMain &w);
void ReplaceAltsFromDataGrid(frmMain &w, bool prompt);   // the active alternatives from the grid's rows
void set_mLLCritWRT(frmMain &w);   // mDataGridColNIDs from the tree's leaves
void setAppCaption(frmMain &w);
void setIdealDistrCaptionOnTreeview(frmMain &w);
void SetMainToolbar(frmMain &w, const QString &mode);   // the tools of a view mode; remembered in mMainToolbarSetTo
void setOrigIntensitiesCollection(frmMain &w, const QString &WRT);
void SetSelectedAlternativesCollection(frmMain &w);   // mcAltsSelected from the marked rows
void setSliderValue(frmMain &w, bool *showSensitivity = nullptr);
void setStatusBarCaption(frmMain &w, const QString &text);
QString shorten(frmMain &w, const QString &path, int how);
void ShowHideTab(frmMain &w, int tab, bool show);
void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter);
void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter);
void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded);
void subClickMenu(frmMain &w, const QString &name);   // "mnuGridData", "mnuGridFormulas", "mnuIncreasing", "ReplaceAltsFromAltsValueGrid"
bool subCloseAllInfoDocsAndNotes(frmMain &w);
void subCloseAllSens(frmMain &w);
void subCloseInfoDocsForCurrentPair(frmMain &w);
void subCollectSelectedAlts(frmMain &w);
void subCommandNotImplemented(frmMain &w, const QString &key);   // names the command as the user finds it
void subDataToValuesViaFormulas(frmMain &w, const QString &WRT);   // empty WRT: every objective with data
void subDeleteNodeAndPutInTrash(frmMain &w, const TreeNode &NodeToDelete);
void subDiscardWindow(frmMain &w);   // unloads without asking
void subDrawClusterView(frmMain &w, bool fontsChanged);
void subDrawProConPane(frmMain &w, int index);   // the pane of the current alternative
void subDrawUtilCurve(frmMain &w, QPainter &painter, const QRectF &rect);
void subEditDocument(frmMain &w, bool locked);   // the document editor for the pane's element
void subEnterHighLowValues(frmMain &w);   // asks for the bounds the curve needs
void subFileLoad(frmMain &w);   // loads mAppFilename into the window
void subFlxDataToValuesViaFormulas(frmMain &w, int row, int col);
void subFormulaType(frmMain &w, int Index, bool noPrompt);
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note);
void subPlaceMapIndicators(frmMain &w);   // the link marks over the data grid
void subReadAndCheckSelectedCompareType(frmMain &w);   // the selected node's comparison type (assessment/frmMain_pairwisetabs.cpp)
void subRedraw(frmMain &w);
void subRevertToLastSave(frmMain &w);
void subSetAltFlxText(frmMain &w);
void subSetDataGridWithData(frmMain &w);   // fills the data grid from the collections
void subSetDataGridWithValues(frmMain &w);   // the covering objectives' values instead of the data
void subSetupJudgmentFlex(frmMain &w, const TreeNode &node);
void subShowWelcomeDialog(frmMain &w);
void subStoreAlternativeFromRow(frmMain &w, int Row);   // the name column's row: renames, or makes a new alternative
void subSwitchInAltDataGrid(frmMain &w);   // fills the data grid and sets its tools
void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels);
void subSynthesizeThru(frmMain &w, int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels);
void subTVrefresh(frmMain &w);
void subViewClusterViewPane(frmMain &w);
void subViewTreeviewPane(frmMain &w);
void tlbMain_ToolClick(frmMain &w, const QString &key);   // the one road from a click to a command
void TrashCanIconOn(frmMain &w);
void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node);
void updatePriorityTxts(frmMain &w, const TreeNode &node);
void updatePriorityTxts(frmMain &w);   // for the tree's selected node
UtilityCurveView *utilityCurveView(frmMain &w);   // made into tab 9's page on first use

} // namespace WindowParts
