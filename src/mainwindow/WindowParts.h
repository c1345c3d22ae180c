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

#include "common/ProcessState.h"
#include "model/ModelContext.h"

class frmMain;
class FlexGrid;
class TabStrip;
class ToolbarControl;
class SensClass;
class TreeNode;
class QWidget;
class TreeControl;
class DataGridView;
class frmPeople;
class frmSynthesis;
class QLabel;
class frmPairIndiv;
class frmRatIndiv;
struct QVnode;
#include <vector>

namespace WindowParts {

// The operations of QVCMoveCopyNodeOrPlexOrDescentants, as frmMain numbers
// them (frmMain::MoveCopyOperation; WindowParts.cpp checks they agree).
enum MoveCopyOperation { MoveAsChild = 1, MoveAsNextSibling = 2, CopyAsChild = 3, CopyDescendants = 4 };

// ---- controls ----
ToolbarControl *tlbMain(frmMain &w);   // every menu and toolbar tool, by key; null before the controls exist

// ---- commands ----
void subDataToValuesViaFormulas(frmMain &w, const QString &WRT);   // empty WRT: every objective with data
void makePermanentBackupFile(frmMain &w);                          // "Backup of <name>.AHb" beside the model
void subDiscardWindow(frmMain &w);   // unloads without asking
bool fcnUnloaded(const frmMain &w);   // true once the window agreed to close
QPointer<frmMain> &mPlexSourceWindow(frmMain &w);   // the session a plex being copied comes from
TabStrip *Tab1(frmMain &w);   // the main tab strip, tabs 0..11
bool &mSwitchingModes(frmMain &w);   // the pairwise view is rebuilt for a mode change
void pCoverOn(frmMain &w, bool turnOn, bool hideText = false, const QString &text = QString());
void setSliderValue(frmMain &w, bool *showSensitivity = nullptr);
void CloseAllSensitivityPlots(frmMain &w);
bool &mCallFromDoEvents(frmMain &w);   // set around our own event pumps; handlers ignore events then
SensClass *mSensClass(frmMain &w);   // the coordinator of this window's sensitivity windows, or none
void mnuSensDo_Click(frmMain &w, qint16 Index);
void loadDocument(frmMain &w, const QString &objectID);   // the element's information document beside the tree
bool mnuNextUnassessed_Click(frmMain &w, bool quiet = false);   // true when a node was selected
void subFindNextUnassessedNode(frmMain &w, TreeNode &xNode);
void subFindNextUnassessedNodeBottomUp(frmMain &w, TreeNode &xNode);
double DataToValueViaFormula(frmMain &w, const QString &WRT, const QString &Data);
void mnuDataEditPasteFromFile(frmMain &w, QString &path, bool quiet);   // an empty path asks for the file
void subInsertDataAndNote(frmMain &w, const QString &AID, const QString &WRT, const QString &Dat, const QString &Note);
void subSetDataGridWithData(frmMain &w);   // fills the data grid from the collections
void subSwitchInAltDataGrid(frmMain &w);   // fills the data grid and sets its tools
void AfterFormulaChange(frmMain &w);
void RecordFormulaChange(frmMain &w);
TreeControl *TV2(frmMain &w);   // the tree beside the data grid
QString &mCurrentObjFormulaKey(frmMain &w);
bool &mFormulaChanged(frmMain &w);   // a rating intensities comparison was recorded
void setCurrentObjFormula(frmMain &w, const QString &WRT);   // the stored record; unset when there is none
void subFormulaType(frmMain &w, int Index, bool noPrompt);
void QvcAssessmentDataIndividualsCalculate(frmMain &w);   // closes it through its own close command
void QvcAssessmentPairwiseIndividuals(frmMain &w);
void QvcAssessmentPairwiseIndividualsCalculate(frmMain &w);   // closes it through its own close command
void QvcDataAssessIndividual(frmMain &w);
int QvcModelCurrentDataIndivAlternative(frmMain &w);   // position of its current alternative, 0 when closed
void QvcMoveInDataIndiv(frmMain &w, const QString &direction);   // "UP", "DOWN", "LEFT", "RIGHT", "TOP"
QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w);   // the last group pairwise window, kept after it closes
QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w);   // the last group ratings window, kept after it closes
FlexGrid *judgmentFlex(frmMain &w);
void mnuAssessmentEditPasteJudgmentsFromClipboard(frmMain &w, bool &noPrompt);
void mnuAssmentEditCopyToClipboard(frmMain &w);
void subReadAndCheckSelectedCompareType(frmMain &w);   // the selected node's comparison type (assessment/frmMain_pairwisetabs.cpp)
void subSetPairwiseCompareCaptions(frmMain &w);
void subSetupJudgmentFlex(frmMain &w, const TreeNode &node);
void QVCDeleteNode(frmMain &w, const QString &NID, const QString &ParentNID, const QString &NodeName);
void QVCMoveCopyNodeOrPlexOrDescentants(frmMain &w, const TreeNode &fromNode, const TreeNode &toNode, int Operation);
void QVCSetNodeEnforceMode(frmMain &w, const QVnode &NodeToEdit, bool newMode);
void QVCSetNodeText(frmMain &w, const QString &NID, const QString &newText);   // the automation's rename
void QVCSortAndRearrangeItems(frmMain &w, std::vector<double> &p, std::vector<QString> &Key);
void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node);
void mnuEditSortClusterByPriority(frmMain &w, const TreeNode &cluster);
void subAddChild(frmMain &w, const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded);
void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded);
void subRedraw(frmMain &w);
qint16 &mDataMoveNextDirection(frmMain &w);   // 0 Enter moves down the column
int &mOptAutoSaveEvery(frmMain &w);   // whole minutes; 0 or less: no autosave
int &mOptJdgOrder(frmMain &w);   // 0 next, 1 randomize, 2 diagonal
bool &mShowInfoDocsDuringDataGrid(frmMain &w);
bool &mShowInfoDocsDuringPairwise(frmMain &w);
bool &mSynForCoveringObjectivesOnly(frmMain &w);   // results are the covering objectives (host switch)
int &mTmrGridFocusInterval(frmMain &w);
void subCloseInfoDocsForCurrentPair(frmMain &w);
void subCloseInfoDocsForDataGridCell(frmMain &w);
QString &mType(frmMain &w);   // comparison type of the cluster on screen
void QvcCopySynthesisDetailsToClipboard(frmMain &w);
void QvcCopySynthesisSummaryToClipboard(frmMain &w);
QString QvcModelCurrentDataAlternativeAID(frmMain &w);   // the AID of the grid's current row
frmSynthesis *QvcSynthesisLoad(frmMain &w);   // a new synthesis window, shown when this window is
void QvcSynthesize(frmMain &w, bool visible);   // from the goal; visible has no effect
DataGridView *dataGridView(frmMain &w);   // made into the data page on first use
FlexGrid *flxData(frmMain &w);   // headings in rows 0 and 1, one row per alternative
std::vector<QString> &mDataGridColNIDs(frmMain &w);   // 1..n: covering objective of data column mposUDCol + i
void mnuDataEditCopy_Click(frmMain &w, bool quiet);   // the whole data grid to the clipboard
void mnuDataEditPaste_Click(frmMain &w, bool quiet);   // the alternatives and data from tab-separated clipboard text
void ConvertToPairwiseForAlternatives(frmMain &w);
void InactivateAllAlternatives(frmMain &w);
void ReplaceAltsFromDataGrid(frmMain &w, bool prompt);   // the active alternatives from the grid's rows
void SetMainToolbar(frmMain &w, const QString &mode);   // the tools of a view mode; remembered in mMainToolbarSetTo
bool &mKeepFormulas(frmMain &w);
void mnuDataEditSort_Click(frmMain &w, int Index);   // 0 ascending, 1 descending, by the current column
void mnuEditSelectDeselectAll_Click(frmMain &w, int Index);   // 0 select, 1 deselect every alternative row
void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter);
void MnuFormType_Click(frmMain &w, int Index);
void QVCrecordUtilityCurveChanges(frmMain &w);   // the automation's record, staying on the tab
KeyedCollection<QVariant> QvcAssessmentCalculate(frmMain &w, bool dontShowPriorities);
void QvcAssessmentPairwise(frmMain &w);   // the automation's "assess pairwise": the pairwise command
void cmdRatingsAssess_Click(frmMain &w);   // the intensities' priorities by pairwise comparison
void cmdRatingsTabExit_Click(frmMain &w);   // back to the tab the ratings were entered from
void mnuEditAltName_Click(frmMain &w, const QString &WhereToEdit);   // "" the list's row, "Data Grid" the grid's row
void mnuEditAlternativeInactivate_Click(frmMain &w);
void mnuEditInsertAlt_Click(frmMain &w);
void mnuFormulasRatings_Click(frmMain &w);
void qvcEditInformationDocumentforObjective(frmMain &w, const QString &NID);
void qvcEditNoteForDatagridCell(frmMain &w, const QString &AID, const QString &NID, int Top = 0, int Left = 0, int Height = 0, int Width = 0);
void qvcEditNoteForObjective(frmMain &w, const QString &NID, int Top = 0, int Left = 0, int Height = 0, int Width = 0);
void CheckCollectionOfAlternativesInDataGrid(frmMain &w, const KeyedCollection<QString> &alts);
void QVCSetAlternativeText(frmMain &w, const QString &AID, const QString &newText);   // throws for an unknown AID
void QvcExtractSelectedAlternatives(frmMain &w, bool bExtractForAll);
void SetSelectedAlternativesCollection(frmMain &w);   // mcAltsSelected from the marked rows
void calcTotals(frmMain &w, qint16 &row);   // 0 every row, k alternative k; may come back as 0
void calcTotals(frmMain &w, int row);
cAltsActive &mcAltsSelected(frmMain &w);   // alternatives marked in the data grid
void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter);
void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels);
void QvcAddPeople(frmMain &w, const QVariantList &colOfPeople);
void QvcAddPeopleAndSetDesignatedFields(frmMain &w, const QVariantList &colOfPeople, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
void QvcChangePersonDesignatedFields(frmMain &w, int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
qint16 QvcCopyPerson(frmMain &w, float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData);
frmPeople *QvcPeopleTableLoad(frmMain &w);   // the window, loaded without showing it
frmPeople *QvcPeopleTableShow(frmMain &w);   // the window, shown modeless
void QvcPeopleTableUnload(frmMain &w);
QString &mMainToolbarSetTo(frmMain &w);   // the view mode last given to the toolbar, or empty
QLabel *pCover(frmMain &w);   // the "Please wait..." cover; owned by the window
void reloadCmbPersonAndSetIndex(frmMain &w);
void subSetTVHolderColor(frmMain &w);   // the tree frame's colour by role and instance shown
void ResetTVview(frmMain &w);
void ShowHideAllTabs(frmMain &w, bool show);
void ShowTreeviewPanes(frmMain &w, int whichPanes);   // 0 left, 1 right, 2 both
FlexGrid *flxAlts(frmMain &w);   // alternatives or children beside the tree
bool &mDontTurnPcoverOff(frmMain &w);   // while true, pCoverOn(false) leaves the cover shown
QPointer<frmPeople> mFrmPeople(frmMain &w);   // the participants window, kept after it closes
bool &mModelIgnoreMinimumWindowSizeLimit(frmMain &w);
bool &mbQuiet(frmMain &w);   // no message boxes from the scale synchronisation
bool &mfrmRatIndivLoaded(frmMain &w);   // a group ratings window is open: no switch
void mnuGoDataGrid_Click(frmMain &w);
void mnuGoModelView_Click(frmMain &w);
void mnuGoPeople_Click(frmMain &w);   // a new participants window, shown modally
void mnuViewAllProCons(frmMain &w);
void mnuViewAltsAndInfoDocs(frmMain &w);
void subTVrefresh(frmMain &w);
void subViewAlternativeProConPane(frmMain &w);
void subViewClusterViewPane(frmMain &w);
void subViewTreeviewPane(frmMain &w);
QWidget *vsELtvRightTopTop(frmMain &w);   // top bar of the right area
QWidget *vsElLblPrtyObjectivesHolder(frmMain &w);   // header row above the left panes
bool FileExists(frmMain &w, const QVariant &name);
bool fcnFileInUse(frmMain &w, const QString &path);
void subStoreAlternativeFromRow(frmMain &w, int Row);   // the name column's row: renames, or makes a new alternative
QString &OID(frmMain &w);   // node or alternative whose image the image dialog attaches
bool &mRespondToKeyPads(frmMain &w);   // participants' keypad votes are taken
bool &mPreviewingOn(frmMain &w);   // a preview of the facilitator window or the reports is built or shown
bool &mfrmFacilitatorLoaded(frmMain &w);   // the facilitator command pages are open
void subKeypadLimitMessage(frmMain &w, int fromPID, int toPID, QWidget *owner = nullptr);
void cmbPerson_Click(frmMain &w);   // switches to the participant chosen in the combo
bool &mImportingExternalData(frmMain &w);   // linked external data are being stored
bool &mIsCombinedChecked(frmMain &w);   // the participant shown is a combined participant
void subPlaceMapIndicators(frmMain &w);   // the link marks over the data grid
void setOptionsForBlankTV(frmMain &w);   // the tools of a model without nodes
bool AltIsSelected(frmMain &w, qint16 row);   // the row's check box is set
void GetNextNodeID(frmMain &w, int Increment, bool RecetToZero = false);
bool &mfrmQuestionnaireLoaded(frmMain &w);
qint16 &mShowNoneAidOrIndex(frmMain &w);   // 0 nothing, 1 IDs, 2 index before the names
QString shorten(frmMain &w, const QString &path, int how);
qint16 &mPlotWhat(frmMain &w);   // the plot window's kind, read when it opens
bool fcnRevertCopyFirst(frmMain &w, const QString &description);
bool &mSendEMail(frmMain &w);   // offer logged errors for mailing
bool subCloseAllInfoDocsAndNotes(frmMain &w);
QTimer *tmrAutoSave(frmMain &w);
bool &mHideIdealAlternative(frmMain &w);
void subClickMenu(frmMain &w, const QString &name);   // "mnuGridData", "mnuGridFormulas", "mnuIncreasing", "ReplaceAltsFromAltsValueGrid"
QString &mInfoDocLoaded(frmMain &w);   // the stored document the pane shows
bool &mAllModal(frmMain &w);
QString &mWRT(frmMain &w);   // the sensitivity windows' reference path (or the group window's column)
void subCommandNotImplemented(frmMain &w, const QString &key);   // names the command as the user finds it
void subFileLoad(frmMain &w);   // loads mAppFilename into the window
TreeControl *TV1(frmMain &w);   // the model view's tree
bool &gPeopleListChanged();   // the participants window changed the list; the combo refill clears it
void bar_MouseDown(frmMain &w, int Index, int Button, double X);
void bar_MouseMove(frmMain &w, int Index, int Button, double X);
void bar_MouseUp(frmMain &w, int Index, int Button, double X);
void lblGraph_MouseMove(frmMain &w, double X);   // over a name or the with-respect-to text
void lblGraph_MouseUp(frmMain &w);
bool &mNotSavedIndiv(frmMain &w);   // that cell has entries not yet saved
bool &mWindowSwitchInProgress(frmMain &w);
int fcnSaveAndContinueOrRevert(frmMain &w, bool noPrompt = false);
QString &mNewModelGoalDescription(frmMain &w);
void mnuFileClose_Click(frmMain &w);
void subRevertToLastSave(frmMain &w);
void mnuViewLocalGlobalPriorities_Click(frmMain &w, int view);
void subSetAltFlxText(frmMain &w);
void updatePriorityTxts(frmMain &w, const TreeNode &node);
void updatePriorityTxts(frmMain &w);   // for the tree's selected node
void CalculateWRTForAllPlayers(frmMain &w, const TreeNode &node, bool forceCalculation);
void TrashCanIconOn(frmMain &w);
TreeControl * fcnTrashTree(frmMain &w);   // the trash can's tree, made with its window when missing
bool &mRollingUp(frmMain &w);   // a roll-up adds or removes nodes: most refreshing is skipped
void setStatusBarCaption(frmMain &w, const QString &text);
void subDeleteNodeAndPutInTrash(frmMain &w, const TreeNode &NodeToDelete);
QWidget *vsELTVholder(frmMain &w);   // tree pane (TV1)
bool &mfrmPeopleLoaded(frmMain &w);
void mnuEditCombineWhat_Click(frmMain &w, int Index);
void setAppCaption(frmMain &w);
QColor &gRowBarColor();   // the row element's bar and slice
QColor &gColBarColor();   // the column element's bar and slice

} // namespace WindowParts
