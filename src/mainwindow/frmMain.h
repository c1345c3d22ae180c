// The main window of one session and the context of its open model. Each area
// of the system defines its members in its own folder (frmMain_<area>.cpp);
// this header stays light: forward declarations, no heavy includes.
#pragma once
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "model/records.h"

class QEventLoop;
class ModelContext;
class QLabel;
class FlexGrid;
class Session;
class frmSplash;
class TreeControl;
class TreeNode;
class frmTC;
class cNodes;
class cInfoDocuments;
struct QVnode;
class ToolbarControl;
class TabStrip;
class QStackedWidget;
class QTextEdit;
class QTimer;
class SensClass;
class SensitivityCommands;
class SynthesisCommands;
class PrintCommands;
class MappingCommands;
class GroupCommands;
class frmPeople;
class ParticipantsView;
class frmPairIndiv;
class frmRatIndiv;
class frmRTF;
class DocumentCommands;
class ViewModeSwitch;
class PrioritiesPane;
class AltsList;
class FontSteps;
class WindowKeys;
namespace db { class Connection; class Recordset; }
namespace Office { struct Workbook; }
class cParticipantsTotals;

class frmMain : public QMainWindow {
    Q_OBJECT
    // First of the members: made before anything the constructor builds over
    // it, and ended after the parts that still reach it as they end.
    std::unique_ptr<ModelContext> mModel;

public:
    // ownModel: a model of a kind of its own (tests: one whose copies fail); null for a plain one.
    explicit frmMain(QWidget *parent = nullptr);
    frmMain(QWidget *parent, std::unique_ptr<ModelContext> ownModel);
    ~frmMain() override;
    // The model this window shows; code outside the window reaches it only so.
    ModelContext &model() { return *mModel; }
    const ModelContext &model() const { return *mModel; }

    // ---- session link (automation) ---------------------------------------------
    QPointer<Session> mFrmParentSession;   // the session that owns this window
    bool mbHideSplashScreen = false;

    // ---- window lifecycle: load, splash, cover, exit -------------------------
    QPointer<frmSplash> mFrmSplash;        // created on first use
    QLabel *pCover = nullptr;              // the "Please wait..." cover; owned by the window
    bool mDontTurnPcoverOff = false;       // while true, pCoverOn(false) leaves the cover shown
    QString mMainToolbarSetTo;             // the view mode last given to the toolbar, or empty
    ViewModeSwitch *mViewModeSwitch = nullptr;   // a running switch and the one held after it (toolbar/frmMain_viewmode.cpp)

signals:
    // ---- events to the session (in the order of the window's event list) ------
    void frmMainEvent(const QVariant &value);
    void frmMainPIDchanged();
    void frmMainActiveSessionChanged();
    void frmMainSessionModelChanged(int sessionID);
    void frmMainCurrentNodeChanged(const QVariant &node);
    void frmMainActiveSessionClosed();
    void frmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                             const QString &CopyOrReplace);

protected:
    // ---- window lifecycle: platform events --------------------------------------
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // ---- window lifecycle: private state ----------------------------------------
    bool fcnQueryUnload();                 // the closing question; false when the user cancels
    void subUnload();                      // the window has agreed to close
    bool mUnloaded = false;
    bool mUnloading = false;
    QPointer<QEventLoop> mModalLoop;       // runs while the window is shown modally

public:
    // ---- main window controls ----
    // The window's controls, built once by subCreateControls (mainwindow/frmMain_controls.cpp).
    ToolbarControl *tlbMain = nullptr;       // every menu and toolbar tool, by key
    TabStrip *Tab1 = nullptr;                // the main tab strip, tabs 0..11
    QStackedWidget *TabPages = nullptr;      // one page per tab of Tab1
    FlexGrid *flxAlts = nullptr;             // alternatives or children beside the tree
    QLabel *lblSynMode = nullptr;            // synthesis mode caption above flxAlts
    QLabel *lblTreeviewLeftHeader = nullptr; // caption above the tree
    QTextEdit *rtTVDoc = nullptr;            // information document of the current element
    QLabel *vsELStatusBar = nullptr;         // the status bar's text
    QTimer *tmrGridFocus = nullptr;          // moves the focus from the tab strip to the view
    QTimer *tmrStatusBarFromTab = nullptr;   // keeps the status text on the tab under the pointer
    QTimer *tmrAutoSave = nullptr;
    int mTmrGridFocusInterval = 200;

    // The frame: the form container holds the tab holder (Tab1 with its pages) and the status bar.
    QWidget *vsELFormContainer = nullptr;
    QWidget *vsELTabHolder = nullptr;
    // Model view (tab 0): a left and a right area side by side.
    class QSplitter *vsELTreeviewTabAll = nullptr;
    QWidget *vsELTVtabLeft = nullptr;
    QWidget *vsElLblPrtyObjectivesHolder = nullptr;   // header row above the left panes
    QWidget *vsElLeftButtonHolder = nullptr;
    class QToolButton *vsElButtonTreeViewPane = nullptr, *vsElButtonClusterViewPane = nullptr,
                      *vsElButtonProConPane = nullptr;
    QWidget *vsELTVholder = nullptr;                  // tree pane (TV1)
    QWidget *vsElClusterHolder = nullptr;             // cluster (affinity diagram) pane
    class QScrollArea *vp = nullptr;                  // its scrolling viewport
    QWidget *picClusterPaneTopHolder = nullptr, *ObjPic1 = nullptr;
    QWidget *vsElAltProConHolder = nullptr;           // pros/cons pane of one alternative
    QWidget *picProConPaneTopHolder = nullptr, *PCPic1 = nullptr;
    class QScrollBar *PCVscroll = nullptr;
    QWidget *vsELTVTabRight = nullptr;
    QWidget *vsELtvRightTopTop = nullptr;             // top bar of the right area
    QWidget *vselRightButtonHolder = nullptr;
    QToolButton *vsElButtonAltsDocPane = nullptr, *vsElButtonAllProsConsPane = nullptr,
                *vsElButtonAddAlternative = nullptr;
    QSplitter *vsElTVTopRight2 = nullptr;             // alternatives list above the document
    class QFrame *vsElTvRightAltsHolder = nullptr, *vsRichTextHolder = nullptr;
    QLabel *lblInfoDocument = nullptr;
    QWidget *vsElTvRightPCs = nullptr;                // all pros and cons
    FlexGrid *PCs = nullptr;
    // Data grid page (tab 8): the band above, the tree beside the grid and the grid's holder.
    QWidget *vsElDataTab = nullptr, *vsElDataTabTop = nullptr;
    QSplitter *vsElDataTabBottom = nullptr;
    QWidget *vsElDataBottomLeft = nullptr, *vsELDataBottomRight = nullptr;
    // Ratings page (tab 10): the ratings grid and the intensities list are placed in code.
    QWidget *picTabRatings = nullptr, *vsELRatBottom = nullptr;

    // Pane choice and remembered widths (twips; 0: none remembered).
    int mTVmode = 0;                          // 0 tree, 1 pros/cons of an alternative, 2 cluster view, 3 alternatives and document
    int mTVWidthRightTab = 0;
    int mTVWidthProConPane = 0;
    int mTVWidthClusterPane = 0;
    bool proConWidthSetOnce = false, clusterWidthSetOnce = false;
    bool mDontRefreshToolbar = false;

    // Layout of the window and of the containers that lay out their own contents.
    bool mInFormResize = false;
    bool mPositioningInfoDoc = false;
    bool mModelIgnoreMinimumWindowSizeLimit = false;
    bool mKeepDataColWidths = false;          // the data grid's column widths are left alone

    // Alternatives list beside the tree (mainwindow/AltsList.h), made with the controls.
    AltsList *mAltsList = nullptr;

    // Font size commands (mainwindow/FontSteps.h), made on first use.
    bool mDataTabTreeClicked = false;         // on the data-grid tab the tree beside the grid was clicked last
    FontSteps *mFontSteps = nullptr;

public:
    // ---- start-up, settings, help, splash and about ----
    // Start-up (mainwindow/StartingUp.h), its settings (SettingsReading.h),
    // activation and focus (frmMain.cpp), the update check (UpdateCheck.cpp).
    bool mFormLoadDone = false;              // subFormLoad has prepared this window
    // (mDataTabTreeClicked is in the controls section.)
    std::vector<QString> mFormulaTypeNames;  // 1..9: names of the formula type codes
    QPointer<QObject> mUpdateCheck;          // the running update check, if any
    QPointer<QWidget> mfrmWelcome;           // the welcome dialog, created on first use

public:
    // ---- command dispatch and table ----
    // The one road from a tool click to its command (mainwindow/frmMain_dispatch.cpp),
    // the table of command keys (frmMain_commandtable.cpp), keys and timers
    // (frmMain_keys.cpp) and the small shared routines (frmMain_small.cpp).
    qint16 mCommandDepth = 0;                // commands running in this window; 1 is the outermost
    bool mIgnoreNextToolClick = false;       // the program opened a toolbar popup: drop the next click
    bool mExitUnloaded = false;              // the exit command has unloaded the window
    QString mPersonComboText;                // the participant combo when the user opened its list
    qint16 mPersonComboIndex = 0;
    bool mNoTreeDrag = false;                // the last press was off the tree's nodes or with the right button
    QString mCommandKey;                     // the key of the command running, for its messages
    // The table: runs the entry of a key (the tag rule's column for "ID_ViewUDCol_").
    enum class CommandExit { Tail, Leave, LeaveAndPulse };
    // While set (tests), table entries report handler and argument instead of running them.
    using CommandHook = void (*)(const QString &handler, int arg);
    inline static CommandHook gCommandHook = nullptr;
    inline static QString gDragDropBetweenModelsChoice;      // "COPY", "REPLACE" or "CANCEL"
    qint16 mPlotWhat = 0;                    // the plot window's kind, read when it opens
    QString OID;                             // node or alternative whose image the image dialog attaches
    // Keys and timers (mainwindow/WindowKeys.h), made with the controls.
    WindowKeys *mWindowKeys = nullptr;
    // Model-view reset, note icon and small commands.
    bool mNoteYes = false;                   // the current element has a note

public:
    // ---- tab switching and entering views ----
    // The formula of the covering objective shown on the curve and ratings
    // tabs (fcnCurrentObjFormula) is the model context's.
    QString mCurrentFormulaType;             // its FType as the last tab click picked it
    bool mDiscardTabChanges = false;         // the next switch only changes the tab (set after Esc, Cancel)
    bool mIGtabClick = false;                // a tab click is being handled
    bool mfrmPairIndivLoaded = false;        // a group pairwise window is open: no switch
    bool mfrmRatIndivLoaded = false;         // a group ratings window is open: no switch
    bool mSwitchingModes = false;            // the pairwise view is rebuilt for a mode change
    bool mAssessingRatings = false;          // the ratings tab's Assess compares the intensities
    bool mDataGridHeadingsAdjusted = false;  // once set, stays for the window's life
    bool mHoldDataTabLayout = false;         // the data tab's resize handling leaves the columns alone
    bool mPrioritiesFromRatings = false;     // priorities entered from ratings: the click hides the cover
    bool mEnteringDataGrid = false;          // the data grid's cell events do nothing meanwhile
    bool mIEDGScroll = false;
    bool mExitSetMainTlb = false, mExitNoteIcon = false;   // a data-grid rebuild keeps toolbar and note icons
    QVariant mDataGridLeftCol;               // first scrolling column when the data grid was last left
    int mPairwiseReturnTab = 1;              // the pairwise tab last entered (10 while rating intensities)

public:
    // ---- hierarchy tree view ----
    // Captions, images and the refresh (hierarchy/HierarchyCommands_captions.cpp).
    bool mSettingViewPriorityFills = false;  // the image-kind commands: the refresh keeps the user's choice
    bool mAddingNewNode = false;             // a node is being entered: the refresh leaves the tree shown
    QString mNodeBeingAdded;                 // NID of the node being entered, empty for none

    // Tree view commands (hierarchy/HierarchyCommands_treecommands.cpp); the walks to
    // the next unassessed node and the finding of a name are the model context's.
    int mButton = 0;                         // mouse button of the last press in the tree (2 right)
    bool mDragCopy = false, mDragMoveBelow = false, mDragCopyWithoutRoot = false;

    // The hierarchy's commands (hierarchy/HierarchyCommands.h), made on first use with a host over this window.
    class HierarchyCommands *mHierarchyCommands = nullptr;
    // Diagnostic commands (hierarchy/HierarchyCommands_diagnostics.cpp).
    class QListWidget *lst1 = nullptr;       // hidden list of the level listing, made on first use

public:
    // ---- hierarchy editing: tree interaction and alternatives (hierarchy/…) ----
    // The tree's node click and mouse (hierarchy/HierarchyCommands_treemouse.cpp); Index 1
    // is TV1, 2 the tree beside the data grid; the handlers work on mtv.
    // A tree drag has begun and not ended, in any window of the process (the
    // source node is TreeDragManager::instance().SourceNode()).
    inline static bool gTreeDragStarted = false;
    bool mTreeArrowKeyDown = false;          // Up or Down went down in the tree and is not released yet

    // Global and active alternatives (hierarchy/HierarchyCommands_alternatives.cpp).
    inline static qint16 gProConAltNumber = 0;   // the alternative the pros/cons commands work on

public:
    // ---- hierarchy editing: structure (hierarchy/HierarchyCommands_addnodes.cpp, ModelContext_find.cpp, ...) ----
    // New nodes (hierarchy/HierarchyCommands_addnodes.cpp). A node's NID is "N" & mNextNodeID; the
    // counter moves only through GetNextNodeID (and its repair of a taken number).
    // nodeAdded gets the new node, or stays null when nothing was added.
    // The state of a node being added by an insert command (with mNodeBeingAdded
    // and mAddingNewNode above): the label edit's end keeps or cancels it.
    QString mNewNodeDefaultName;             // the ordinal name the insert command gave
    float mParentEigenValueBeforeAdd = 0;    // the parent's EigenValue before subAddChild reset it
    bool mAllowLabelEdit = false;            // label editing is allowed only while this is set
    bool mCaptionStrippedForEdit = false;    // mnuEditItem_Click took the priority groups off the caption

    // Moving and copying plexes (hierarchy/HierarchyCommands_moveplex.cpp): 1 move as child, 2 move
    // as next sibling, 3 copy as child, 4 copy the descendants as children.
    enum MoveCopyOperation { MoveAsChild = 1, MoveAsNextSibling = 2, CopyAsChild = 3, CopyDescendants = 4 };

public:
    // ---- documents and notes ----
    // The documents' commands (documents/DocumentCommands.h: the pane, the
    // editor windows and their registries, the documents beside an
    // assessment), built with the window; the members below that other code
    // calls forward to them (mainwindow/areas/frmMain_documents.cpp).
    std::unique_ptr<DocumentCommands> mDocuments;
    // rtb holds the text to show (RichTextBackup in practice).
    // Closes every document window, then every note window; each saves as it closes.
    // False when a document could not be saved and its window stays open.
    void saveDocumentPaneBeforeSave();
    QTextEdit *RichTextBackup = nullptr;             // hidden box through which texts reach the editors
    QString mDocID;                                  // the element the document pane belongs to
    QString mInfoDocLoaded;                          // the stored document the pane shows
    QPointer<QTextEdit> mRTF;                        // the group pairwise window's box showing a document

public:
    // The assessment's commands (assessment/AssessmentCommands.h), made on first use.
    class AssessmentCommands *mAssessment = nullptr;

    // ---- pairwise entry: judgment grid (assessment/…) ----
    // The view of tabs 1 to 3 (assessment/PairwiseView.h) owns the grids, the
    // scale and the undo list; these members forward to it
    // (assessment/AssessmentCommands_judgmentgrid.cpp, AssessmentCommands_judgmententry.cpp, AssessmentCommands_recordjudgments.cpp).
    class PairwiseView *mPairwise = nullptr;
    // The flag that quiets the grids' cell entry while the program moves or
    // rewrites cells is process-wide: gProcess().gSuppressEnterCell.
    inline static bool gAdvanceAfterEntry = false;   // the scale entry being made ends with a move to the next judgment
    inline static bool gRandomOrderExhausted = false;
    bool mSettingUpJudgmentFlex = false;             // the grid is being built
    bool mRecordingJudgments = false;
    bool mAlreadyinLeaveCell = false;                // the bars are being redrawn
    bool mNoJudgmentCell = false;                    // the current cell is in the header column
    bool mPropogatedJudgments = false;               // judgments were copied to the active participants
    bool mCalculateQuestJudgments = false;           // the questionnaire asks for the completion question
    bool mfrmQuestionnaireLoaded = false;
    int mWhatIf = 0;                                 // the row whose bar is dragged; 0 none
    // The scale synchronisation of every change of the current cell; showSensitivity,
    // when given, becomes true or false when the user answers the sensitivity suggestion.
    // Lays the cluster the grid was built for out again when another was laid
    // out since; its node's key, or empty when the grid holds no built cluster.
    // The frozen and combined-participant guard of an edit; true when the edit may go on.
    // The grid's and the scale's events (index: the grid or the label).
    // The texts of the grid in use, (rows + 1) x (rows + 1) from 0; the entries of index rows stay empty.
    // The move to the next judgment (assessment/AssessmentCommands_nextjudgment.cpp): the
    // random pick among the unjudged pairs of active elements (false, and
    // exhausted set, when there is none), and the one-shot delay after an
    // entry, which moves only into the grid it was started for.
    QTimer *TimerMoveNextDelay = nullptr;            // made on first use; stopped = interval 0

public:
    // ---- pairwise entry: dormant elements and judgment modes (assessment/…) ----
    // Dormant elements of the cluster in the grid (assessment/AssessmentCommands_dormant.cpp;
    // the counts and the compact matrix in assessment/DormantElements.h). The
    // row comes back 0 when making its element dormant is refused.
    // The judgment grid's mouse press and release: Ctrl toggles the row's
    // element, a press on the header column may start a priority-bar drag,
    // a right press shows a judgment's best fit; the release ends a bar drag.
    double mFlexPressX = 0;                          // pointer's X (twips) at the last press on the grid; 0 none
    bool mIeLoadDocument = false;                    // an element's document is not to be shown now

public:
    // ---- pairwise entry: tabs, inconsistencies, low and high values (assessment/…) ----
    // Which pairwise tabs a node offers and the compare caption above the grid
    // (assessment/AssessmentCommands_pairwisetabs.cpp; subShowPairwiseTabs is declared above
    // and subReadAndCheckSelectedCompareType with the tree's interaction).
    // The compare caption of each pairwise tab; the pairwise view sets them when
    // it builds its pages. mvElWRT is the one in use, null until chosen.
    QLabel *vsElPairwiseNumWrt = nullptr, *vsELPairwiseVrbBottomLeft = nullptr, *vsELPairwiseGraphWrt = nullptr;
    QLabel *mvElWRT = nullptr;
    // The inconsistency ratios of every active participant (assessment/frmInconsistencies.h).
    // The utility curve's apply of its low and high boxes, which the low and high
    // values dialog hands its texts to (assessment/frmLowHigh.h opens from subEnterHighLowValues).
    // The commands on the current node's pairwise assessment as a whole
    // (assessment/AssessmentCommands_pairwisecommands.cpp; mnuAssessmentPairwise_Click is above),
    // and the pairwise view opened for alternatives being linked by their values.
    void linkAlternativesByJudgments();
    bool mDoingPairIndiv = false;                    // the group pairwise window was opened from here

public:
    // ---- pairwise entry: graphical scale, bar drags and judgments clipboard (assessment/…) ----
    // The graphical tab's two bars and pie (assessment/AssessmentCommands_graphical.cpp,
    // GraphicalScale.h). X is the pointer's position from the bars' common left
    // edge, in the bars' units; Button 1 left, 2 right.
    bool mBarDragActive = false;                     // a bar of the graphical tab is being dragged
    int mBarDragIndex = 1;                           // the bar being dragged, 1 or 2

public:
    // ---- formulas: the formula grid of tab 7 (assessment/FormulaGridView.h, AssessmentCommands_formulaviews.cpp) ----
    FlexGrid *flxFormulas = nullptr;                 // one row per covering objective (the view's grid)
    class FormulaGridView *mFormulaGrid = nullptr;

public:
    // ---- formulas: values, recording, type changes, judgments from values (assessment/frmMain_formula*.cpp) ----
    // The value of a datum by its formula, a node's formula type and the
    // formula being edited (with its earlier type and its change flag) are
    // the model context's (assessment/ModelContext_formulas.cpp).
    cLLcritIntensities mcOrigIntensities;            // the objective's intensities when the ratings or step tab opened
    int mFormulaTypeDataCol = -1;                    // the data grid's column when the formula-type command last ran there
    bool mIeSwitchInAltsDataGrid = false;            // the data grid's switch-in does nothing
    bool mKeepDataGridColumn = false;                // the caller placed the data grid's current column itself
    bool mPastingFormulas = false;                   // a formula paste runs over several objectives
    bool mNeedsReExtractionFormulaChange = false;    // a formula change needs the alternatives extracted again
    // Recording the edited formula and its follow-up: data the new type makes
    // meaningless go, every participant's values are recomputed and saved.
    void subDataToValuesViaFormulas(const QString &WRT);   // empty WRT: every objective with data

public:
    // ---- data grid (datagrid/) ----
    // The view of tab 8 (datagrid/DataGridView.h) owns the controls and the
    // grid's state; the pointers below are its controls.
    class DataGridView *mDataGrid = nullptr;
    // The grid's commands (datagrid/DataGridCommands.h), made on first use with a host over this window.
    class DataGridCommands *mDataGridCommands = nullptr;
    FlexGrid *flxData = nullptr;                     // headings in rows 0 and 1, one row per alternative
    FlexGrid *flxIntens = nullptr;                   // intensities of the covering objective, above the grid
    FlexGrid *flxMusts = nullptr;                    // the musts of the alternatives

public:
    // ---- data grid: clipboard, clearing, data from another model, undo
    // (datagrid/DataGridCommands_clipboard.cpp, DataGridCommands_edit.cpp; the text rules in DataGridClipboard.h) ----
    FlexGrid *flxValues = nullptr;                   // the values grid of tab 6 while its view exists, else null
    QString mCellCopyText;                           // the data cell last copied

public:
    // ---- data grid: linking through pairwise ratios, extracting the selected alternatives
    // (datagrid/DataGridCommands_link.cpp, DataGridCommands_extract.cpp; the arithmetic in DataLinking.h) ----
    class frmLinkingAltsinDatagrid *mLinkingDialog = nullptr;   // loaded on first use, owned by the window

public:
    // ---- values grid of tab 6, combining and undoing data, replacing the active alternatives
    // (datagrid/ValuesGridView.*, DataGridCommands_combine.cpp, DataGridCommands_replacealts.cpp;
    // the combination itself in group/CombineData.h) ----
    class ValuesGridView *mValuesGrid = nullptr;
    bool mExtractDeclined = false;                   // the user said No to extracting the marked rows

public:
    // ---- utility curve (assessment/UtilityCurveView.h, AssessmentCommands_formulaviews.cpp) ----
    // The view of tab 9 owns the editor's controls and plot; these point at its controls.
    class UtilityCurveView *mUtilityCurve = nullptr;

public:
    // ---- ratings and step functions (assessment/AssessmentCommands_ratings.cpp; the tab's view: assessment/RatingsView.h) ----
    // The controls of tab 10 belong to its view, made on first use.
    class RatingsView *mRatings = nullptr;

    // ---- data and formula view commands (assessment/AssessmentCommands_formulaviews.cpp) ----
public:
    // ---- data cells to data and values (datagrid/DataGridCommands_validate.cpp, assessment/AssessmentCommands_datavalues.cpp) ----
    // The data grid's check of an entry before it is committed; the paste of a cell calls it directly.
    // The value of data cell (row + 1, mposUDCol + col) by its formula, with
    // the cell's undo entry; row and col 0 convert every cell.
    // A host's datum and note for an alternative under a covering objective, with its value.
    bool mPastingDataCell = false;                   // the paste of a cell is validating what it wrote
    bool mMovingAfterIntensityPick = false;          // an intensity pick moves the cursor itself
    bool mDataUndoInProgress = false;                // the undo puts an earlier text back

public:
    // ---- participants: switching, combined participant, propagation, passwords
    // (group/GroupCommands_switch.cpp, GroupCommands_participants.cpp) ----
    // The computations on the model database are in group/Participants.h.
    bool participantSwitchSaved(float newPID);
    void participantShown();

public:
    // ---- printing of views: the print commands (output/print/PrintCommands.h;
    // forwarders in mainwindow/areas/frmMain_output.cpp) ----
    // The job itself and the print window are output/print/frmPrint.h.
    QPointer<class frmPrint> mfrmPrint;              // this window's own print window
    bool mfrmPrintLaoded = false;                    // it is loaded (its load sets it, its unload clears it)
    bool mPrintToPrinter = false;                    // the running job goes to the printer, not to the screen
    bool mPreviewingOn = false;                      // a preview of the facilitator window or the reports is built or shown
    std::unique_ptr<PrintCommands> mPrint;           // the print commands, built with the window

public:
    // ---- participants: the participants table (group/GroupCommands_participantrows.cpp) ----
    // The table itself is group/ParticipantsView.h.
    QPointer<frmPeople> mFrmPeople;                  // the participants window, kept after it closes

public:
    // ---- group ratings window: the main window's side (group/GroupCommands.h) ----
    // The window itself is group/frmRatIndiv.h; its data of a cell group/RatingsData.h.
    bool mfrmFacilitatorLoaded = false;              // the facilitator command pages are open

public:
    // ---- group assessment: the state the group windows share (group/ModelContext_groupstate.cpp) ----
    // The participant arrays are ModelContext members (ActivePID, ActivePwaveKP,
    // KeyPadEntry, IndivData, ...), filled by IndivBas::subLoadActiveParticipants.
    QPointer<frmPairIndiv> mFrmPairIndiv;            // the last group pairwise window, kept after it closes
    QPointer<frmRatIndiv> mFrmRatIndiv;              // the last group ratings window, kept after it closes

    // ---- group assessment: the group pairwise and ratings windows (group/GroupCommands.h;
    // forwarders in mainwindow/areas/frmMain_group.cpp) ----
    std::unique_ptr<GroupCommands> mGroup;           // the group commands, built with the window

    // The loader's names in the open ratings window's vote grid.
    void subActiveNamesToVoteGrid(int i, const QString &name);
    void subSetVoteGridRows(int rows);

public:
    // ---- mapping to external data (external/MappingCommands.h; forwarders in mainwindow/areas/frmMain_mapping.cpp) ----
    std::unique_ptr<MappingCommands> mMapping;       // the mapping commands, built with the window

public:
    // ---- file commands: open, new, close, save, recent models, the welcome dialog (mainwindow/file/FileCommands.h) ----
    // ---- revert points, reverting and closing (mainwindow/file/Reverting.h, Closing.h, frmMain.cpp) ----
    QPointer<class frmReverts> mFrmReverts;  // the revert dialog, made on first use

    // ---- start-up dialog, save as, copies, delete, compress (mainwindow/file/frmWelcome.cpp, mainwindow/file/ModelCopies.h) ----
    bool mfrmWelcomeLoaded = false;
    int mWelcomeNewDirect = 0;               // 1 direct, 2 structuring
    QString mFileDialogFilter;               // the file dialog's filter as the last command set it

public:
    // ---- synthesis window, commands and priorities pane ----
    // Overall priorities from the goal, the current node or through a level, in
    // the model's mode (synthesis/SynthesisCommands.h on engine/Synthesis.h, forwarders
    // in mainwindow/areas/frmMain_synthesis.cpp); the
    // synthesis window (synthesis/frmSynthesis.h); the priorities pane of tab 4
    // (mainwindow/frmMain_prioritiespane.cpp).
    QPointer<class frmSynthesis> mFrmSynthesis;   // made on first use, dropped after a modal showing
    bool mfrmSynthesisLoaded = false;        // the synthesis window is loaded and showing a result
    float mSynSummaryFontSize = 0;           // last font sizes chosen in the synthesis window; 0 none
    float mSynDetailsFontSize = 0;
    QString mSynWRT;                         // "CURRENT" after a summary of the current node
    // Builds the priorities pane and connects the mode label's click, once.
    std::unique_ptr<SynthesisCommands> mSynthesis;   // the synthesis commands, built with the window

    // The priorities pane: the current cluster's local priorities with bars
    // (mainwindow/PrioritiesPane.h), made on first use; its grid's font size
    // in points, mPrioritiesGridFontSize, is the model context's.
    PrioritiesPane *mPrioritiesPane = nullptr;

public:
    // ---- spreadsheet and word-processor exchange (mainwindow/areas/frmMain_output.cpp) ----
    // The workbook a spreadsheet export is building, empty when none is: the
    // frame operation works on its selection. It never outlives the export.
    Office::Workbook *mExcelApp = nullptr;

public:
    // ---- the open model in the window ----
    // The model itself is the first member, mModel (model/ModelContext.h); here
    // is what the window adds: its trees and the file commands that cover,
    // caption or pump the window (the load is mainwindow/file/ModelLoading.h).
    TreeControl *TV1 = nullptr;              // the hierarchy tree of the model view
    TreeControl *TV2 = nullptr;              // the tree beside the data grid
    // The tree the computations walk (TV1, or another tree while it shows the
    // model) and the trash can's: the hierarchy area's TreeViews holds them
    // (hierarchy/TreeViews.h), these name the same.
    TreeControl *&mtv;
    TreeControl *&mtvTrash;
    QPointer<frmTC> mFrmTC;                  // the trash can, made on first use
    bool mWindowSwitchInProgress = false;
    void modelSaved();              // the autosave interval starts again

    // ---- options dialog state ----
    // The options themselves are the model context's (mFmtStr, mOptJdgOrder, ...).
    int mCalledOptionsFromTab = 0;        // main tab from which the options dialog was opened
public:
    // ---- sensitivity (sensitivity/SensitivityCommands.h; forwarders in mainwindow/areas/frmMain_sensitivity.cpp) ----
    QPointer<SensClass> mSensClass;          // the coordinator of this window's sensitivity windows, or none
    std::unique_ptr<SensitivityCommands> mSensitivity;   // the sensitivity commands, built with the window

public:
    // ---- priority engine: the window's side ----
    // The judgment grids, the commands and what they show (src/engine/); the
    // calculation itself works on the model (ModelContext).
    FlexGrid *Flex[4] = {nullptr, nullptr, nullptr, nullptr};   // judgment grids 1 numerical, 2 verbal, 3 graphical
    bool mDraggingBars = false;
    int mEnteredTabFrom = 0;
    bool mfrmPeopleLoaded = false;

public:
    // ---- what other code asks of the window itself ----
    // The areas' own objects: callers call them (w.hierarchyCommands().subAddChild(...)).
    // Made on first use with the model and a host over this window
    // (mainwindow/areas/frmMain_<area>.cpp); the views are made into their tab's page.
    HierarchyCommands &hierarchyCommands();
    AssessmentCommands *assessment();
    DataGridCommands &dataGridCommands();
    PairwiseView *pairwiseView();                    // tabs 1 to 3
    FormulaGridView *formulaGridView();              // tab 7
    DataGridView *dataGridView();                    // tab 8
    ValuesGridView *valuesGridView();                // tab 6
    UtilityCurveView *utilityCurveView();            // tab 9
    RatingsView *ratingsView();                      // tab 10
    FlexGrid *judgmentFlex();                        // the judgment grid in use
    // The window's own parts (mainwindow/AltsList.h, PrioritiesPane.h, WindowKeys.h).
    AltsList &altsList();
    PrioritiesPane &prioritiesPane();
    WindowKeys &windowKeys();
    FlexGrid *flxPriorities() const;                 // null until the priorities pane is built

    // Start-up, showing and closing (frmMain.cpp; the start-up's steps and the
    // update check: StartingUp.h, over the window through hosts/StartingUpHostOver.h).
    void Form_Load();                      // makes this window the current main window
    void subShowWindow(bool modal);        // shows the window; modal returns when it is closed
    void subDiscardWindow();               // unloads without asking (a session that never opened)
    void mnuFileExit_Click();              // asks about unsaved changes, then unloads the window
    bool fcnUnloaded() const { return mUnloaded; }   // true once the window agreed to close
    bool fcnUnloading() const { return mUnloading; } // the window's closing question is being asked
    void mFrmPairIndiv_PairIndivGotFocus();          // a group window was activated: this session becomes the active one
    void mFrmRatIndiv_RatIndivGotFocus();

    // The cover, the status bar, captions and help.
    void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString());
    void setStatusBarCaption(const QString &text);
    void setStatusBarAndToolTips(int tab);   // -1: no tab
    // Node path shortening (mode 0 one line, 1 outline from the goal, 2 one line per level,
    // 3 as 0, 4 outline below the goal).
    QString shorten(const QString &path, int how);
    void NoteIcon(bool on);
    void subShowHelpForFocus();             // F1: the help topic of the focused control or of the view shown
    void mnuHelpSamplesHtml_Click();        // the local page of sample models (help commands: help/Help.h)
    QWidget *promptParent() { return this; }

    // Layout: panes and containers of the model view and the data and ratings pages (frmMain_panes.cpp, frmMain_layout.cpp).
    void ShowTreeviewPanes(int whichPanes);   // 0 left, 1 right, 2 both
    void mnuGoModelView_Click();
    void mnuViewAltsAndInfoDocs();
    void mnuViewAllProCons();
    void subViewAlternativeProConPane();
    void subViewClusterViewPane();
    void vsElButtonClusterViewPane_Click();
    void ResetTVview();
    // Area widths in twips; the other area of the model view takes the rest.
    int fcnTwipsWidth(const QWidget *w) const;
    void subSetRightAreaWidth(int twips);
    // Remembered widths to the settings ("Option"), each when not 0 and below 90 % of the form container.
    void subSavePaneWidths();
    void Form_Resize();
    void centerInContainer(QWidget *control);
    void vsElClusterHolder_Resize();
    void vsElDataTabBottom_ResizeChildren();
    void vsELDataBottomRight_Resize();
    void vsELRatBottom_ResizeChildren();
    void vsElLblPrtyObjectivesHolder_Resize();
    void vsELtvRightTopTop_Resize();
    void vsElTvRightPCs_Resize();
    void vsElTvRightAltsHolder_ResizeChildren();
    void vsELTVTabRight_Resize();
    // The structuring panes drawn again when they are shown (frmMain_panes.cpp), and their tools.
    void subDrawClusterView(bool);                   // true after the boxes' fonts changed
    void subFillAllProsCons();                       // the all-pros/cons pane
    void subDrawProConPane(int);                     // the pane of the current alternative
    void subSetToolbarForClusterView();
    void subSetToolbarForProConPane();
    void subEnterHighLowValues();                    // asks for the bounds the utility curve needs

    // Commands, tools and tabs (frmMain_dispatch.cpp, frmMain_commandtable.cpp, toolbar/, frmMain_tabs.cpp).
    void tlbMain_ToolClick(const QString &key);                      // the tool's tag is read from tlbMain
    void tlbMain_ToolClick(const QString &key, const QVariant &tag);
    void tlbMain_MouseDown(int Button, int Shift, int x, int y);
    void tlbMain_MouseUp(int Button, int Shift, int x, int y);
    void tlbMain_ComboDropDown(const QString &key);
    void tlbMain_ComboCloseUp(const QString &key);
    // The table: runs the entry of a key (the tag rule's column for "ID_ViewUDCol_").
    CommandExit fcnRunCommand(const QString &key, int udColumn);
    // The command as the user finds it: its menu path and caption ("View > Data
    // Grid > Totals Column"), a picture button's caption; empty when unknown.
    QString fcnCommandName(const QString &key) const;
    static QStringList fcnCommandKeys();                     // every key the table knows
    void subCommandNotImplemented();                         // names mCommandKey
    void subCommandNotImplemented(const QString &key);
    void subToolbarUpdateOff();
    void SetMainToolbar(const QString &mode);        // the tools of a view mode; remembered in mMainToolbarSetTo
    void setOptionsForBlankTV();                     // the tools of a model without nodes
    void subClearModelControls();                    // the model view's controls show no model
    void Tab1_Click();
    void TV_Click();
    void TV_DblClick();
    void TV_GotFocus();
    // A tab is hidden while its caption begins with "-".
    void ShowHideTab(int tab, bool show);
    void ShowHideAllTabs(bool show);
    // The window's small commands (frmMain_small.cpp, frmMain_ownparts.cpp).
    void subFontUp();
    void subFontDown();
    void mnuPicFontUp_Click() { subFontUp(); }
    void mnuPicFontDown_Click() { subFontDown(); }
    void mnuViewPriorityFillsOff_click();
    void mnuTmpNewFrmMain_Click();

    // The File commands (file/): open, new, save, close and the recent models
    // are mainwindow/file/FileCommands.h, over the window through
    // hosts/FileCommandsHostOver.h; every command that leaves a model first
    // asks through fcnSaveAndContinueOrRevert (mainwindow/file/Closing.h).
    // Save As, the copies, delete, compress and the server-model commands:
    // mainwindow/file/ModelCopies.h, over the window through hosts/ModelCopiesHostOver.h.
    // The open model's reset with the window's trees and its load:
    // mainwindow/file/ModelLoading.h, over the window through hosts/ModelLoadingHostOver.h;
    // the closing question is mainwindow/file/Closing.h, over the window through hosts/ClosingHostOver.h.
    // Revert points and reverting: mainwindow/file/Reverting.h, over the
    // window through hosts/RevertingHostOver.h.

private:
    // ---- the window's own steps, called only by its members ----
    void subCreateControls();
    void subCreateTools();                   // every tool of the menus and toolbars
    void subCreatePairwiseView();
    void subCreateFormulaGridView();
    void subCreateUtilityCurveView();
    void subEndOwnParts();                   // the window's own parts end before its controls (frmMain_ownparts.cpp)
    // Panes and the model view's buttons.
    void vsElButtonTreeViewPane_Click();
    void vsElButtonProConPane_Click();
    void vsElButtonAltsDocPane_Click();
    void vsElButtonAllProsConsPane_Click();
    void vp_Scroll();
    void subSetLeftAreaWidth(int twips);     // twips; the right area takes the rest
    // Activation, focus and the tab strip's events (frmMain.cpp, frmMain_tabs.cpp).
    void Form_Activate();
    void Form_GotFocus();
    void subConnectTabEvents();              // Tab1's switch, click, pointer and focus events
    void Tab1_Switch(int OldTab, int NewTab, bool &Cancel);
    void Tab1_GotFocus();
    void Tab1_LostFocus();
    void Tab1_MouseMove(int Button, int Shift, int x, int y);
    bool mfrmOptionsLoaded() const;       // the options dialog is shown and has filled its controls (the dialog's own state)
};
