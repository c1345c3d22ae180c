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

#include "model/ModelContext.h"
#include "engine/EngineState.h"

class QEventLoop;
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

class frmMain : public QMainWindow, public ModelContext {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- session link (automation) ---------------------------------------------
    QPointer<Session> mFrmParentSession;   // the session that owns this window
    bool mbHideSplashScreen = false;

    // ---- window lifecycle: load, splash, cover, exit -------------------------
    QPointer<frmSplash> mFrmSplash;        // created on first use
    QLabel *pCover = nullptr;              // the "Please wait..." cover; owned by the window
    bool mDontTurnPcoverOff = false;       // while true, pCoverOn(false) leaves the cover shown
    QString mMainToolbarSetTo;             // the view mode last given to the toolbar, or empty
    ViewModeSwitch *mViewModeSwitch = nullptr;   // a running switch and the one held after it (toolbar/frmMain_viewmode.cpp)
    void Form_Load();                      // makes this window the current main window
    void subFormLoad();                    // prepares the window once; loads mAppFilename when it exists
    void main();                           // the rest of the start-up
    void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString());
    void mnuFileExit_Click();              // asks about unsaved changes, then unloads the window
    bool fcnUnloaded() const { return mUnloaded; }   // true once the window agreed to close
    void subShowWindow(bool modal);        // shows the window; modal returns when it is closed
    void subDiscardWindow();               // unloads without asking (a session that never opened)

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
    void subCreateControls();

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
    void ShowTreeviewPanes(int whichPanes);   // 0 left, 1 right, 2 both
    void mnuGoModelView_Click();
    void mnuViewAltsAndInfoDocs();
    void mnuViewAllProCons();
    void subViewAlternativeProConPane();
    void subViewClusterViewPane();
    void subViewAlternativeAndInfoDocPane();
    void vsElButtonTreeViewPane_Click();
    void vsElButtonClusterViewPane_Click();
    void vsElButtonProConPane_Click();
    void vsElButtonAltsDocPane_Click();
    void vsElButtonAllProsConsPane_Click();
    void vp_Scroll();
    // Area widths in twips; the other area of the model view takes the rest.
    int fcnTwipsWidth(const QWidget *w) const;
    void subSetLeftAreaWidth(int twips);
    void subSetRightAreaWidth(int twips);
    // Remembered widths to the settings ("Option"), each when not 0 and below 90 % of the form container.
    void subSavePaneWidths();

    // Layout of the window and of the containers that lay out their own contents.
    bool mInFormResize = false;
    bool mPositioningInfoDoc = false;
    bool mModelIgnoreMinimumWindowSizeLimit = false;
    bool mKeepDataColWidths = false;          // the data grid's column widths are left alone
    void Form_Resize();
    void centerInContainer(QWidget *control);
    void makeTVfontsAndAutoRedrawVisible() {}
    void vsElClusterHolder_Resize();
    void vsElDataTabBottom_ResizeChildren();
    void vsELDataBottomRight_Resize();
    void vsELRatBottom_ResizeChildren();
    void vsElLblPrtyObjectivesHolder_Resize();
    void vsELtvRightTopTop_Resize();
    void vsElTvRightPCs_Resize();
    void vsElTvRightAltsHolder_ResizeChildren();
    void vsELTVTabRight_Resize();

    // Alternatives list beside the tree (mainwindow/AltsList.h), made with the controls.
    AltsList *mAltsList = nullptr;
    AltsList &altsList();
    void subSetAltFlxText();
    void subsetflxAltsColWidths();
    void subSwitchShowAltsOrChildren();
    int fcnAltsListRowOffset() const;         // row r stands for active alternative r + offset
    void flxAlts_BeforeScrollTip(int row);

    // Wait cover and status bar.
    // Invokable while the engine still reaches it by name.
    void setStatusBarCaption(const QString &text);

    // Node path shortening (mode 0 one line, 1 outline from the goal, 2 one line per level,
    // 3 as 0, 4 outline below the goal).
    QString shorten(const QString &path, int how);

    // Font size commands (mainwindow/FontSteps.h), made on first use.
    bool mDataTabTreeClicked = false;         // on the data-grid tab the tree beside the grid was clicked last
    FontSteps *mFontSteps = nullptr;
    void subFontUp();
    void subFontDown();
    void mnuPicFontUp_Click() { subFontUp(); }
    void mnuPicFontDown_Click() { subFontDown(); }

public:
    // ---- start-up, settings, help, splash and about ----
    // Start-up (mainwindow/frmMain_startup.cpp), its settings (frmMain_settings.cpp),
    // activation and focus (frmMain.cpp), the update check (UpdateCheck.cpp).
    bool mFormLoadDone = false;              // subFormLoad has prepared this window
    // (mDataTabTreeClicked is in the controls section.)
    std::vector<QString> mFormulaTypeNames;  // 1..9: names of the formula type codes
    QPointer<QObject> mUpdateCheck;          // the running update check, if any
    QPointer<QWidget> mfrmWelcome;           // the welcome dialog, created on first use
    // Reads the saved settings; runA false for a web host's window (only the fonts and recent files).
    void subReadStartupSettings(bool runA);
    void subRecoveryOffer();                 // offers the revert copies an earlier run left behind
    // Compares the program's version with the published one; asynchronous: the
    // result (true when the download was handed to the browser) comes later
    // through the check's signal. Returns true when a check was started.
    bool CheckAndRunUpdate(bool showMessage);
    void Form_Activate();
    void Form_GotFocus();
    void TV_Click();
    void TV_DblClick();
    void TV_GotFocus();
    void mnuHelpSamplesHtml_Click();        // the local page of sample models (help commands: help/Help.h)
    void subShowHelpForFocus();             // F1: the help topic of the focused control or of the view shown

public:
    // ---- command dispatch and table ----
    void subCreateTools();                   // every tool of the menus and toolbars
    // The one road from a tool click to its command (mainwindow/frmMain_dispatch.cpp),
    // the table of command keys (frmMain_commandtable.cpp), keys and timers
    // (frmMain_keys.cpp) and the small shared routines (frmMain_small.cpp).
    void tlbMain_ToolClick(const QString &key);                      // the tool's tag is read from tlbMain
    void tlbMain_ToolClick(const QString &key, const QVariant &tag);
    void subToolbarUpdateOff();
    void tlbMain_MouseDown(int Button, int Shift, int x, int y);
    void tlbMain_MouseUp(int Button, int Shift, int x, int y);
    void tlbMain_ComboDropDown(const QString &key);
    void tlbMain_ComboCloseUp(const QString &key);
    qint16 mCommandDepth = 0;                // commands running in this window; 1 is the outermost
    bool mIgnoreNextToolClick = false;       // the program opened a toolbar popup: drop the next click
    bool mExitUnloaded = false;              // the exit command has unloaded the window
    QString mPersonComboText;                // the participant combo when the user opened its list
    qint16 mPersonComboIndex = 0;
    bool mNoTreeDrag = false;                // the last press was off the tree's nodes or with the right button
    QString mCommandKey;                     // the key of the command running, for its messages
    // The table: runs the entry of a key (the tag rule's column for "ID_ViewUDCol_").
    enum class CommandExit { Tail, Leave, LeaveAndPulse };
    CommandExit fcnRunCommand(const QString &key, int udColumn);
    static QString fcnCommandCaption(const QString &key);   // the table's caption, without "&"
    // The command as the user finds it: its menu path and caption ("View > Data
    // Grid > Totals Column"), a picture button's caption; empty when unknown.
    QString fcnCommandName(const QString &key) const;
    static QStringList fcnCommandKeys();                     // every key the table knows
    void subCommandNotImplemented();                         // names mCommandKey
    void subCommandNotImplemented(const QString &key);
    void mnuTmpNewFrmMain_Click();
    // While set (tests), table entries report handler and argument instead of running them.
    using CommandHook = void (*)(const QString &handler, int arg);
    inline static CommandHook gCommandHook = nullptr;
    inline static QString gDragDropBetweenModelsChoice;      // "COPY", "REPLACE" or "CANCEL"
    qint16 mPlotWhat = 0;                    // the plot window's kind, read when it opens
    QString OID;                             // node or alternative whose image the image dialog attaches
    // Keys and timers (mainwindow/WindowKeys.h), made with the controls.
    WindowKeys *mWindowKeys = nullptr;
    WindowKeys &windowKeys();
    void Form_KeyPress(qint16 &KeyAscii);    // 0 on return: the key is consumed
    void tmrGridFocus_Timer();
    void tmrStatusBarFromTab_Timer();
    void tmrAutoSave_Timer();
    // Model-view reset, note icon and small commands.
    void ResetTVview();
    void NoteIcon(bool on);
    bool mNoteYes = false;                   // the current element has a note
    void mnuEditInformation_Click();
    void mnuEditRichTextCommands_Click(int Index);
    void mnuEditNote_Click();
    void mnuViewPriorityFillsOff_click();
    void subCloseAllSens();
    class frmSynthesis *QvcSynthesisLoad();  // a new synthesis window, shown when this window is
    void QvcSynthesize(bool visible);         // from the goal; visible has no effect
    void QvcCopySynthesisDetailsToClipboard();

public:
    // ---- tab switching and entering views ----
    void subConnectTabEvents();              // Tab1's switch, click, pointer and focus events
    // Tab1's events (mainwindow/frmMain_tabs.cpp); entering a view: ViewEntering.cpp.
    void Tab1_Switch(int OldTab, int NewTab, bool &Cancel);
    void Tab1_Click();
    void Tab1_GotFocus();
    void Tab1_LostFocus();
    void Tab1_MouseMove(int Button, int Shift, int x, int y);
    void setStatusBarAndToolTips(int tab);   // -1: no tab
    // A tab is hidden while its caption begins with "-".
    void ShowHideTab(int tab, bool show);
    void ShowHideAllTabs(bool show);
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
    void subConnectTreeEvents();             // TV1's events
    // The walks of the tree (Traverse, QVCchildrenOf, ...) are the model
    // context's: they read mtv only.
    void subCopyTv(TreeControl *source, TreeControl *target);

    // Captions, images and the refresh (hierarchy/HierarchyCommands_captions.cpp).
    void subTVrefresh();
    void mnuViewLocalGlobalPriorities_Click(int view);
    void mnuViewPriorityFills_Click();
    void cmbFontName_Click();
    void cmbFontSize_Click();
    bool mSettingViewPriorityFills = false;  // the image-kind commands: the refresh keeps the user's choice
    bool mAddingNewNode = false;             // a node is being entered: the refresh leaves the tree shown
    QString mNodeBeingAdded;                 // NID of the node being entered, empty for none

    // The priorities list beside the tree (hierarchy/HierarchyCommands_prioritylist.cpp).
    void updatePriorityTxts(const TreeNode &node);
    void updatePriorityTxts();   // for the tree's selected node
    void setIdealDistrCaptionOnTreeview();
    void mnuViewAltsOrChildren_Click();
    void mnuViewMode_Click(int mode);        // 1 distributive, 2 ideal

    // Tree view commands (hierarchy/HierarchyCommands_treecommands.cpp); the walks to
    // the next unassessed node and the finding of a name are the model context's.
    bool mnuNextUnassessed_Click(bool quiet = false);   // true when a node was selected
    void mnuEditFind_Click();
    void subRedraw();
    void mnuViewRedraw_Click();
    void mnuChkRedraw_Click();
    void mnuViewExpandAll_Click();
    void mnuViewContractAll_Click();
    void mnuViewThruLevel_Click(int level);
    void subViewTreeviewPane();
    void mnuViewDataHierarchy_Click();
    void mnuViewTrashCan_Click();
    void mnuOptions_Click();
    void subShowTreeviewPopup();
    void subTreeviewDragDropChoice(int answer);   // 1 copy, 2 move, 3 move below, 4 descendants, 5 cancel
    int mButton = 0;                         // mouse button of the last press in the tree (2 right)
    bool mDragCopy = false, mDragMoveBelow = false, mDragCopyWithoutRoot = false;

    // The hierarchy's commands (hierarchy/HierarchyCommands.h), made on first use with a host over this window.
    class HierarchyCommands *mHierarchyCommands = nullptr;
    HierarchyCommands &hierarchyCommands();
    // Diagnostic commands (hierarchy/HierarchyCommands_diagnostics.cpp).
    void mnuTestTraversePostOrder_Click();
    void mnuTestTraverseByLevel_Click();
    void mnuTest_Click();
    void subTestListByLevel();
    void subTestBuildSampleTree();
    class QListWidget *lst1 = nullptr;       // hidden list of the level listing, made on first use

public:
    // ---- hierarchy editing: tree interaction and alternatives (hierarchy/…) ----
    // The tree's node click and mouse (hierarchy/HierarchyCommands_treemouse.cpp); Index 1
    // is TV1, 2 the tree beside the data grid; the handlers work on mtv.
    void TV_NodeClick(int Index, const TreeNode &Node);
    void TV_MouseDown(int Index, int Button, int Shift, int x, int y);
    void TV_MouseMove(int Index, int Button, int Shift, int x, int y);
    // A tree drag has begun and not ended, in any window of the process (the
    // source node is TreeDragManager::instance().SourceNode()).
    inline static bool gTreeDragStarted = false;
    bool mTreeArrowKeyDown = false;          // Up or Down went down in the tree and is not released yet
    // Label editing and keys (hierarchy/HierarchyCommands_labeledit.cpp).
    void TV_BeforeLabelEdit(int Index, bool &Cancel);
    void TV_AfterLabelEdit(int Index, bool &Cancel, QString &NewString);
    void TV_KeyDown(int Index, int KeyCode, int Shift);
    void TV_KeyUp(int Index, int KeyCode, int Shift);
    void TV_LostFocus(int Index);
    // (mAllowLabelEdit, mCaptionStrippedForEdit, mNewNodeDefaultName and
    // mParentEigenValueBeforeAdd are with the node adding, in the structure banner below.)
    void subReadAndCheckSelectedCompareType();    // the selected node's comparison type (assessment/AssessmentCommands_pairwisetabs.cpp)

    // Global and active alternatives (hierarchy/HierarchyCommands_alternatives.cpp).
    void subAddAltGlobalDontMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter);
    void subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter);
    void mnuEditAltName_Click(const QString &WhereToEdit);   // "" the list's row, "Data Grid" the grid's row
    void QVCSetAlternativeText(const QString &AID, const QString &newText);   // throws for an unknown AID
    void subActiveAlternativeDelete(const QString &AltNID);
    bool AnyChildrenAreAlternatives(const TreeNode &pNode);
    void mnuEditInsertAlt_Click();
    void mnuEditAlternativeInactivate_Click();
    void mnuEditAlternativeInactivateAll_Click();
    inline static qint16 gProConAltNumber = 0;   // the alternative the pros/cons commands work on
    // The priorities of extracted alternatives (subAddPrioritiesWhenExtracting)
    // are the model context's.

public:
    // ---- toolbar and menu states (mainwindow/toolbar/frmMain_viewmode.cpp) ----
    void SetMainToolbar(const QString &mode);        // the tools of a view mode; remembered in mMainToolbarSetTo
    void setOptionsForBlankTV();                     // the tools of a model without nodes

public:
    // ---- hierarchy editing: structure (hierarchy/HierarchyCommands_addnodes.cpp, ModelContext_find.cpp, ...) ----
    // New nodes, queries and find, paste, trash can, delete, move and copy,
    // sort, participants' rows of a copy: hierarchy/frmMain_{addnodes, find,
    // paste, trash, delete, moveplex, sort, copyrows}.cpp, sharing hierarchy/EditSupport.h.
    // Every structural change takes its revert copy first (fcnRevertCopyFirst)
    // and marks the model changed afterwards (subMarkStructureChanged).
    // False (mAbort cleared) when the save failed or was refused, or the copy
    // was given up or, for the facilitator's model file, not taken at all: the
    // change must then not be made. The user is told, naming the change as
    // `what` ("The command" when empty).
    bool fcnRevertCopyFirst(const QString &description, const QString &what = QString());
    void subMarkStructureChanged();          // setModelChangedFlags, mUserMadeChanges and mTVchanged

    // New nodes (hierarchy/HierarchyCommands_addnodes.cpp). A node's NID is "N" & mNextNodeID; the
    // counter moves only through GetNextNodeID (and its repair of a taken number).
    void GetNextNodeID(int Increment, bool RecetToZero = false);
    // nodeAdded gets the new node, or stays null when nothing was added.
    void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded);
    void subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded);
    void QVCSetNodeText(const QString &NID, const QString &newText);   // the automation's rename
    static QString fcnOrdinalName(int childrenBefore);                  // "1st", "2nd", "3rd", "4th", ...
    void mnuEditInsertChild_Click();
    void mnuEditInsertSibling_Click();
    void mnuEditItem_Click();                // opens the selected node's name for editing
    // The state of a node being added by an insert command (with mNodeBeingAdded
    // and mAddingNewNode above): the label edit's end keeps or cancels it.
    QString mNewNodeDefaultName;             // the ordinal name the insert command gave
    float mParentEigenValueBeforeAdd = 0;    // the parent's EigenValue before subAddChild reset it
    bool mAllowLabelEdit = false;            // label editing is allowed only while this is set
    bool mCaptionStrippedForEdit = false;    // mnuEditItem_Click took the priority groups off the caption

    // Queries of the tree (PriorNode, NIDofChildren, getAncestry, ...) are the
    // model context's; the find command is with the tree view commands.

    // Children from the clipboard's lines (hierarchy/HierarchyCommands_addnodes.cpp).
    void mnuEditPasteChildrenFromClipboard_Click();

    // The trash can (hierarchy/HierarchyCommands_trash.cpp): deleted plexes keep their NIDs; a
    // copy gets new NIDs and copies of every record of its nodes (the map of
    // source to copy, ObjOfElements, is the model context's).
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete);
    // newNodeCreated: the trash node of the copy's root; null when the copy is refused.
    void subCopyPlexToTrashcan(const TreeNode &nodeToCopy, TreeNode &newNodeCreated);
    void TrashCanIconOn();
    void TrashCanIconOff();
    void mnuEditPlexToTrashCan_Click();
    void mnuEditEmptyTrash_Click();
    TreeControl *fcnTrashTree();             // the trash can's tree, made with its window when missing

    // Deleting to the trash can (hierarchy/HierarchyCommands_trash.cpp).
    void mnuEditDeleteNode_Click();
    void QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName);

    // Moving and copying plexes (hierarchy/HierarchyCommands_moveplex.cpp): 1 move as child, 2 move
    // as next sibling, 3 copy as child, 4 copy the descendants as children.
    enum MoveCopyOperation { MoveAsChild = 1, MoveAsNextSibling = 2, CopyAsChild = 3, CopyDescendants = 4 };
    void QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation);
    // The inner routine: the path the drag flags select (mDragCopy, mDragMoveBelow, mDragCopyWithoutRoot).
    void subMoveCopyByDragFlags(const TreeNode &fromNode, const TreeNode &toNode);

    // Sorting clusters (hierarchy/HierarchyCommands_moveplex.cpp).
    void mnuEditSortClusterByPriority(const TreeNode &cluster);
    void mnuEditSortClusterByName_Click();
    void QVCSortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key);

    // The alternatives menu's commands (hierarchy/HierarchyCommands_alternatives.cpp).
    void mnuEditAlternativeX_Click(int Index);       // 1 insert, 2 inactivate, 3 name, 4 inactivate all, 6 children

public:
    // ---- hierarchy editing: drag and drop and plexes from other sessions (hierarchy/…) ----
    // The drop on the hierarchy tree (hierarchy/HierarchyCommands_dragdrop.cpp). The drag
    // source is TreeDragManager::instance().SourceNode(), a node of any
    // session's hierarchy tree or of a trash tree; the drop target is the tree's
    // DropHighlight. A drop inside this model moves or copies by the drag flags
    // (a copy takes its revert copy before anything is written), brings a plex
    // back from the trash can, or asks with the drop menu after a right-button
    // drag; a drop from another session's tree asks with that window's menu and
    // hands the answer to the session (frmMainTVDragDropFromAnotherSession).
    void TV_DragOver(int Index, QWidget *Source, int x, int y, int State);
    void TV_DragDrop(int Index, QWidget *Source, int x, int y);
    // Rebuilds a plex of the trash tree below toNode (every node keeps its key,
    // captions without priority groups; only the descendants with withoutRoot),
    // takes it out of the trash and recalculates toNode's cluster. Defined with
    // the copies (hierarchy/HierarchyCommands_moveplex.cpp), which rebuild their copy the same way.
    void subRebuildPlexFromTrash(const TreeNode &trashRoot, const TreeNode &toNode, bool withoutRoot);

    // A plex from another session's model (hierarchy/HierarchyCommands_insertplex.cpp):
    // every node gets a new NID, its attributes and note, the participant 0
    // judgments of its cluster among nodes of the plex, and its document.
    // Below the selected node, or in its place (the replaced plex goes to the
    // trash; at the goal every plex below it does and the goal takes the root's
    // name and settings). Both take a revert copy first; a name that the model
    // cannot hold refuses the whole plex before anything changes.
    void QvcInsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                    cInfoDocuments &documents);
    void QvcInsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents);

public:
    // ---- documents and notes ----
    // The documents' commands (documents/DocumentCommands.h: the pane, the
    // editor windows and their registries, the documents beside an
    // assessment), built with the window; the members below that other code
    // calls forward to them (mainwindow/areas/frmMain_documents.cpp).
    std::unique_ptr<DocumentCommands> mDocuments;
    void loadDocument(const QString &objectID);      // the element's information document beside the tree
    void subEditDocument(bool locked);               // the document editor for the pane's element
    void subEditNote();                              // the note editor for the current element
    void mnuViewInformation_Click();
    // rtb holds the text to show (RichTextBackup in practice).
    void OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked,
                        bool Invisible = false);
    // Closes every document window, then every note window; each saves as it closes.
    // False when a document could not be saved and its window stays open.
    bool subCloseAllInfoDocsAndNotes();
    void saveDocumentPaneBeforeSave();
    void takeOpenEntryBeforeSave();
    void qvcEditNoteForObjective(const QString &NID, int Top = 0, int Left = 0, int Height = 0, int Width = 0);
    void qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top = 0, int Left = 0, int Height = 0,
                                    int Width = 0);
    void qvcEditInformationDocumentforObjective(const QString &NID);
    QTextEdit *RichTextBackup = nullptr;             // hidden box through which texts reach the editors
    QString mDocID;                                  // the element the document pane belongs to
    QString mInfoDocLoaded;                          // the stored document the pane shows
    QPointer<QTextEdit> mRTF;                        // the group pairwise window's box showing a document
    // Documents beside the pairwise comparison and the data grid.
    void PositionInfoDoc(const QString &ID, const QString &role);
    void subCloseInfoDocsForDataGridCell();
    void subCloseInfoDocsForCurrentPair();
    void mnuToggleInfoDocsDuringPairwise();
    void ShowDGInfoDocs();
    void subShowInfoDocsDuringPairwise();
    void subShowInfoDocsDuringDataGrid();
    void mnuDataEditInfo_Click();

public:
    // The assessment's commands (assessment/AssessmentCommands.h), made on first use.
    class AssessmentCommands *mAssessment = nullptr;
    AssessmentCommands *assessment();

    // ---- pairwise entry: judgment grid (assessment/…) ----
    // The view of tabs 1 to 3 (assessment/PairwiseView.h) owns the grids, the
    // scale and the undo list; these members forward to it
    // (assessment/AssessmentCommands_judgmentgrid.cpp, AssessmentCommands_judgmententry.cpp, AssessmentCommands_recordjudgments.cpp).
    class PairwiseView *mPairwise = nullptr;
    PairwiseView *pairwiseView();                    // made into the tab pages on first use
    void subCreatePairwiseView();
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
    void subAssessmentPairwise();                    // the pairwise tab for the selected node's cluster
    // The scale synchronisation of every change of the current cell; showSensitivity,
    // when given, becomes true or false when the user answers the sensitivity suggestion.
    void setSliderValue(bool *showSensitivity = nullptr);
    void subShowPairwiseTabs(const QString &NID, int tab);   // the tabs that the node's kind of assessment offers
    void CalculateAndSetBars();                      // the priority bars beside the judgment grid
    void setCalcIconColor();                         // the calculate picture: red, yellow or green
    int NumMissingJudgmentsInFlex();
    void eraseJudgment();
    void InvertCell();
    void setFlexTextAndColor(float v, int row, int col);
    // Lays the cluster the grid was built for out again when another was laid
    // out since; its node's key, or empty when the grid holds no built cluster.
    QString fcnRestoreBuiltCluster();
    void subPostJudgmentsInFlex();                   // records and writes the changed judgments to the model file
    void subUndoJudgmentChange();                    // takes the last change of the grid back
    // The frozen and combined-participant guard of an edit; true when the edit may go on.
    bool fcnAllowJudgmentsInCombined(bool frozen);
    void subMoveToNextJudgmentCell();                // the first or next judgment cell by the judgment order
    // The grid's and the scale's events (index: the grid or the label).
    void Flex_EnterCell(int Index);
    void Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel);
    void Flex_AfterEdit(int Index, int Row, int Col);
    void Flex_KeyDown(int Index, int &KeyCode, int Shift);
    void Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii);
    void Flex_KeyUp(int Index);                      // a key that left the judgment cells brings the cursor back
    // The texts of the grid in use, (rows + 1) x (rows + 1) from 0; the entries of index rows stay empty.
    std::vector<std::vector<QString>> JudgmentsInFlexArray();
    void Label1_MouseDown(int Index, int Button);
    void Label1_MouseUp(int Index, int Button);
    void Slider_Scroll(int Index);
    void Slider_MouseDown(int Index, int Button);
    // The move to the next judgment (assessment/AssessmentCommands_nextjudgment.cpp): the
    // random pick among the unjudged pairs of active elements (false, and
    // exhausted set, when there is none), and the one-shot delay after an
    // entry, which moves only into the grid it was started for.
    bool fcnNextRandomPair(int &row, int &col, bool &exhausted);
    QTimer *TimerMoveNextDelay = nullptr;            // made on first use; stopped = interval 0
    void subStartMoveNextDelay();                    // gMoveNextDelay; 0 leaves it stopped
    // The verbal scale (assessment/AssessmentCommands_judgmententry.cpp): label i writes the
    // judgment of scale position i; the mouse-up and a click on the frame
    // around the labels start the move to the next judgment after an entry.
    void lblvrb_MouseDown(int Index, int Button);
    void lblvrb_MouseUp(int Index, int Button);
    void frameVerbScale_Click();

public:
    // ---- pairwise entry: dormant elements and judgment modes (assessment/…) ----
    // Dormant elements of the cluster in the grid (assessment/AssessmentCommands_dormant.cpp;
    // the counts and the compact matrix in assessment/DormantElements.h). The
    // row comes back 0 when making its element dormant is refused.
    // The judgment grid's mouse press and release: Ctrl toggles the row's
    // element, a press on the header column may start a priority-bar drag,
    // a right press shows a judgment's best fit; the release ends a bar drag.
    void Flex_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Flex_MouseUp(int Index, int Button, int Shift, double X, double Y);
    double mFlexPressX = 0;                          // pointer's X (twips) at the last press on the grid; 0 none
    bool mIeLoadDocument = false;                    // an element's document is not to be shown now
    // The judgment mode, comparison type and enforce flag of the current node
    // (assessment/AssessmentCommands_modes.cpp, the dialog in assessment/frmSetCompareMode.h).
    void mnuAssessmentSetMode_Click();
    void mnuAssessmentTypeSelect_Click(int n);       // 1 importance, 2 preference, 3 likelihood, 4 other
    void mnuCompareNumerical_Click();
    void mnuCompareVerbal_Click();
    void mnuCompareGraphical_Click();
    void QVCSetNodeEnforceMode(const QString &NID, bool newMode);   // the automation's node, by its NID

public:
    // ---- pairwise entry: tabs, inconsistencies, low and high values (assessment/…) ----
    // Which pairwise tabs a node offers and the compare caption above the grid
    // (assessment/AssessmentCommands_pairwisetabs.cpp; subShowPairwiseTabs is declared above
    // and subReadAndCheckSelectedCompareType with the tree's interaction).
    // The compare caption of each pairwise tab; the pairwise view sets them when
    // it builds its pages. mvElWRT is the one in use, null until chosen.
    QLabel *vsElPairwiseNumWrt = nullptr, *vsELPairwiseVrbBottomLeft = nullptr, *vsELPairwiseGraphWrt = nullptr;
    QLabel *mvElWRT = nullptr;
    void subSetPairwiseCompareCaptions();
    void QvcAssessmentPairwise();                    // the automation's "assess pairwise": the pairwise command
    void mnuAssessmentPairwise_Click();              // opens the pairwise view of the current node
    // The inconsistency ratios of every active participant (assessment/frmInconsistencies.h).
    void mnuDisplayInconsistencies();
    // The utility curve's apply of its low and high boxes, which the low and high
    // values dialog hands its texts to (assessment/frmLowHigh.h opens from subEnterHighLowValues).
    void cmdUCApply_Click();
    // The commands on the current node's pairwise assessment as a whole
    // (assessment/AssessmentCommands_pairwisecommands.cpp; mnuAssessmentPairwise_Click is above),
    // and the pairwise view opened for alternatives being linked by their values.
    void linkAlternativesByJudgments();
    bool mDoingPairIndiv = false;                    // the group pairwise window was opened from here
    void mnuEditAssessmentPairwise_Click();
    void mnuReorder_Click();                         // flips mReorderB4Compare and reopens the cluster
    void mnuStructuralAdjust_Click();                // the node's flag from the tool's state
    void mnuAssessmentEdit_Click(int n);             // 1 documents, 2 note, 3 undo, 4 revert
    // Both erase commands take their revert copy first and change nothing without it.
    void mnuAssessmentEraseNode_Click();
    void mnuAssessmentErasePlex_Click();
    void mnuAssessmentQuestionnaire_Click();
    // Priorities typed in the direct-entry dialog become the cluster's judgments
    // (assessment/AssessmentCommands_directentry.cpp, frmDirectEntry.h).
    void mnuAssessmentDirect_Click();

public:
    // ---- pairwise entry: graphical scale, bar drags and judgments clipboard (assessment/…) ----
    // The graphical tab's two bars and pie (assessment/AssessmentCommands_graphical.cpp,
    // GraphicalScale.h). X is the pointer's position from the bars' common left
    // edge, in the bars' units; Button 1 left, 2 right.
    bool mBarDragActive = false;                     // a bar of the graphical tab is being dragged
    int mBarDragIndex = 1;                           // the bar being dragged, 1 or 2
    void bar_MouseDown(int Index, int Button, double X);
    void bar_MouseMove(int Index, int Button, double X);
    void bar_MouseUp(int Index, int Button, double X);
    void lblGraph_MouseMove(double X);               // over a name or the with-respect-to text
    void lblGraph_MouseUp();
    // The pie; x the column element's share (0 to 1). Its paint draws the last share given.
    // The priority bar dragged in the header column of a judgment grid, from
    // the press position mFlexPressX (with the grid's mouse members above).
    void Flex_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // Judgments and priorities through the clipboard as text (assessment/AssessmentCommands_judgmentclipboard.cpp).
    void mnuAssmentEditCopyToClipboard();
    void mnuCalculatedEditCopyToClipboard();
    void mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt);

public:
    // ---- formulas: the formula grid of tab 7 (assessment/FormulaGridView.h, AssessmentCommands_formulaviews.cpp) ----
    FlexGrid *flxFormulas = nullptr;                 // one row per covering objective (the view's grid)
    class FormulaGridView *mFormulaGrid = nullptr;
    FormulaGridView *formulaGridView();              // made into tab 7's page on first use
    void subCreateFormulaGridView();
    void subSwitchInFormulaGrid();                   // fills the formulas grid and sets its tools
    // The covering objectives in tree order (the caller's empty collection), the grid refilled when out of date.
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives);
    void UpdategcLLCritFormulas() {}                 // a host's entry that has nothing to do
    void mnuFormulaEditCopy_Click();                 // remembers the current row's formula
    void mnuFormulaEditPaste_Click();                // gives the selected rows the remembered row's formula
    void checkAndDoFormulaRemoval();                 // a node now compared pairwise loses its formula
    bool oktoChangeFormulaToPairwise(const QString &NID);   // false when the user keeps the formula
    // The intensities of a formula-grid row (the data grid's strip:
    // setIntensitiesForDataCol, declared with the formulas below).
    void setIntensitiesForFormulasRow(int row);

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
    void RecordFormulaChange();
    void checkAnDoFormulaAddition();
    void AfterFormulaChange();
    void subDataToValuesViaFormulas(const QString &WRT);   // empty WRT: every objective with data
    bool OKtoReplaceExistingData(int OrigFormulaType, int newFormulaType);
    // The formula-type command and the removals it leads to (AssessmentCommands_formulachange.cpp).
    void MnuFormType_Click(int Index);
    void subFormulaType(int Index, bool noPrompt);
    void subRemoveDataAndValuesFromColumn(const QString &WRT);
    void subRemoveJudgmentsForColumn(const QString &WRT);
    // Values turned into pairwise judgments.
    void ConvertToPairwiseForAlternatives();
    void GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node);
    void subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node);
    void subConvertValuesToJudgments();
    // Called by the formula follow-up and the formula-type command; defined by
    // the formula grid, ratings, utility-curve, data-grid and mapping areas.
    void setFormulaRowText(int row);                 // the formula grid's row from the edited formula
    void setIntensitiesForDataCol();                 // the intensity strip of the data grid's current column
    void mnuFormulasRatings_Click();
    void mnuFormulasStep_Click();
    void flxData_EnterCell();
    void mnuDataEditCombineWhat_Click(int what);     // 1 every objective, 2 below the selected node, 3 the current column
    void mnuMappingDelete_Click(const QString &columnKey);

public:
    // ---- data grid (datagrid/) ----
    // The view of tab 8 (datagrid/DataGridView.h) owns the controls and the
    // grid's state; the pointers below are its controls.
    class DataGridView *mDataGrid = nullptr;
    DataGridView *dataGridView();                    // made into the data page on first use
    // The grid's commands (datagrid/DataGridCommands.h), made on first use with a host over this window.
    class DataGridCommands *mDataGridCommands = nullptr;
    DataGridCommands &dataGridCommands();
    FlexGrid *flxData = nullptr;                     // headings in rows 0 and 1, one row per alternative
    FlexGrid *flxIntens = nullptr;                   // intensities of the covering objective, above the grid
    FlexGrid *flxMusts = nullptr;                    // the musts of the alternatives
    void subSetDataGridWithData();                   // fills the data grid from the collections
    void subSetDataGridWithValues();                 // the covering objectives' values instead of the data
    void mnuDataViewDataValues_Click();              // toggles between data and values
    void mnuGoDataGrid_Click();
    void subSwitchInAltDataGrid();                   // fills the data grid and sets its tools
    QString QvcModelCurrentDataAlternativeAID();     // the AID of the grid's current row
    std::vector<QString> LLCritWRTArray() const;     // a copy of the covering objectives' keys, 1..m
    void flxData_AfterUserResize(int Row, int Col);
    void flxData_Click();
    void flxData_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);   // the tools of the new column
    // Totals (datagrid/DataGridCommands_totals.cpp; the arithmetic in datagrid/DataGridTotals.h).
    void calcTotals(qint16 &row);                    // 0 every row, k alternative k; may come back as 0
    void mnuDataTotalColumnNormalizeWhat_Click(int index);
    void mnuDebugTmpDataToValues_Click();
    // Musts (datagrid/DataGridCommands_musts.cpp).
    void setGlobalMustsFlag();
    void checkAndSetMusts(qint16 &row);
    void flxMusts_AfterEdit(int Row, int Col);
    void flxMusts_KeyUp(int &KeyCode, int Shift);
    // Editing (datagrid/DataGridCommands_edit.cpp).
    void flxData_KeyPressEdit(int Row, int Col, int &KeyAscii);
    void flxData_KeyDownEdit(int Row, int Col, int &KeyCode, int Shift);
    void flxData_AfterEdit(int Row, int Col);        // also after the program wrote a cell itself
    void subStoreAlternativeFromRow(int Row);        // the name column's row: renames, or makes a new alternative
    void subApplyIntensityToDataCell();              // the intensity of flxIntens' column into the current cell
    void mnuViewFormulaMustsChoice_Click(int n);     // 1 the formula panes, 2 the data limits
    // Marks of the active alternatives in the names' cells.
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts);
    void CheckAcitiveAltsInDataFlex();
    void subSetDataGridSelectionMode();
    void subUpdateGridColsDefs();
    void setFlxDataColFromTreeviewPosition();        // the column of the node selected in the tree
    void subAutoSizeDataGridColumns(const QList<int> &cols);
    void dataGridHeadingsAdjust();
    void setDataGridHeadings();
    void mnuViewDataTotalCost_Click(int Index);      // 1 totals, 2 costs
    void subToggleUDcolumns();
    void subViewUDColumn(int column);                // one user-defined column shown or hidden; 0 none, 999 all
    void calcTotals(int row) { auto r = qint16(row); calcTotals(r); }   // the totals column
    void ReplaceAltsFromDataGrid(bool);              // the active alternatives from the grid's rows
    void subCollectSelectedAlts();
    void mnuDataEditDeleteAlternative_Click(bool);   // the alternative of the grid's row
    // Marks read back, select all, erasing, sorting and extracting
    // (datagrid/DataGridCommands_mouse.cpp, _datagriderase.cpp, _datagridalts.cpp).
    void SetSelectedAlternativesCollection();        // mcAltsSelected from the marked rows
    void mnuDataEditEraseWhat_Click(int what);       // 1 every objective, 2 below the tree's node, 3 the current column
    void mnuDataEditSort_Click(int Index);           // 0 ascending, 1 descending, by the current column
    void mnuDataEditExtractToHierarchy_Click();      // the marked rows become the active alternatives
    void subAddIdealAlt();
    // Import and copy of the whole grid (datagrid/DataGridCommands_import.cpp).
    void mnuDataEditPasteFromFile(QString &path, bool quiet);   // an empty path asks for the file
    void tmpx(bool quiet);                                      // the whole grid to the clipboard as text
    // Mouse and keys (datagrid/DataGridCommands_mouse.cpp, DataGridCommands_keys.cpp).
    void flxData_MouseDown(int Button, int Shift, double X, double Y);
    void flxData_DblClick();
    void flxData_BeforeEdit(int Row, int Col, bool &Cancel);
    void flxData_BeforeScroll();
    void flxData_AfterScroll();
    void flxIntens_MouseDown();
    void flxIntens_MouseMove();
    void subClickMenu(const QString &name);          // "mnuGridData", "mnuGridFormulas", "mnuIncreasing", "ReplaceAltsFromAltsValueGrid"
    void flxData_KeyDown(int &KeyCode, int Shift);
    void flxData_KeyUp(int &KeyCode, int Shift);
    void flxData_LeaveCell();
    void flxData_MouseMove(int Button, int Shift, double X, double Y);
    void flxData_MouseUp(int Button, int Shift, double X, double Y);
    QString flxData_ShowScrollTip(int Row);          // also given to the grid as its tip
    // Members of neighbouring areas these call (mapping, the data grid's aids, the values grid).
    void subSetupMappingTools(bool forDataGrid, bool withNormalize);
    void subSetDataCellIcons();
    void ReplaceAltsFromAltsValueGrid();
    // Editing aids, moving rows by drag and drop, the data wizard
    // (datagrid/DataGridCommands_aids.cpp, DataGridCommands_moverow.cpp, DataGridCommands_views.cpp).
    void subRenumberIndexColumn();                   // 1..N in the index column, unless the keys are shown
    void mnuDataEditFindAlternative_Click();
    void mnuDataEditInsertAlternative_Click();       // an empty row at the current row for a new alternative
    bool AltIsSelected(qint16 row);                  // the row's check box is set
    void subColourDataGridColumn(bool on, qint16 col);   // the alternatives' cells of a column
    void flxIntens_Click();                          // the intensity under the pointer into the current cell
    void flxData_BeforeMouseDown(int Button, int Shift, double X, double Y, bool &Cancel);
    void flxData_OLEStartDrag(class QMimeData &data);
    void flxData_OLEDragDrop(const QMimeData &data, int Button, int Shift, double X, double Y);
    void flxData_OLECompleteDrag();
    void mnuAlternativeDataWizard_Click();

public:
    // ---- data grid: clipboard, clearing, data from another model, undo
    // (datagrid/DataGridCommands_clipboard.cpp, DataGridCommands_edit.cpp; the text rules in DataGridClipboard.h) ----
    FlexGrid *flxValues = nullptr;                   // the values grid of tab 6 while its view exists, else null
    QString mCellCopyText;                           // the data cell last copied
    void mnuDataEditPaste_Click(bool quiet);         // the alternatives and data from tab-separated clipboard text
    void mnuDataEditCopy_Click(bool quiet);          // the whole data grid to the clipboard
    void mnuValuesEditCopy_Click();                  // the whole values grid to the clipboard
    void mnuDataClearAll_Click();
    void mnuDataLoadFromDB_Click();
    void subDataCellCopyPaste(const QString &what);  // "Copy" or "Paste" of the current data cell
    void mnuDataEditUndo_Click();                    // the last typed change of a data cell taken back

public:
    // ---- data grid: linking through pairwise ratios, extracting the selected alternatives
    // (datagrid/DataGridCommands_link.cpp, DataGridCommands_extract.cpp; the arithmetic in DataLinking.h) ----
    class frmLinkingAltsinDatagrid *mLinkingDialog = nullptr;   // loaded on first use, owned by the window
    void mnuDataAssessLinkViaPairwise();
    void QvcExtractSelectedAlternatives(bool bExtractForAll);
    // The listed alternatives become the active ones; pids are every participant's PID.
    void subExtractAlternativesFromDataGrid(const QStringList &pids, const cAltsActive &AIDs, const std::vector<int> &rows,
                                            bool forAll, bool promptToReplace);

public:
    // ---- values grid of tab 6, combining and undoing data, replacing the active alternatives
    // (datagrid/ValuesGridView.*, DataGridCommands_combine.cpp, DataGridCommands_replacealts.cpp;
    // the combination itself in group/CombineData.h) ----
    class ValuesGridView *mValuesGrid = nullptr;
    ValuesGridView *valuesGridView();                // made into tab 6's page on first use
    void subSwitchInValuesGrid();                    // fills the values grid and selects the active alternatives
    void HighlightActiveAltsInFlexValues();
    void flxValues_Click();
    QString flxValues_ShowScrollTip(int Row);        // also given to the grid as its tip
    void UpdateGCsFromFlxValues();                   // a host's entry: mcAltsValues from the grid's texts
    bool mExtractDeclined = false;                   // the user said No to extracting the marked rows
    // ---- data grid: user-defined columns, plain columns and outline levels
    // (datagrid/DataGridCommands_columns.cpp) ----
    void subAddUDColumn();
    void subCreateUDColumn(const QString &gridName, const QString &heading, int afterPos);   // right of afterPos
    void subDeleteUDColumn();                        // the current column
    void subRenameUDColumn();
    void subMoveUDColumn(const QString &direction);  // "Right" or "Left"
    void subEnableColumnMenu(int col);               // the column tools for that column
    void subInsertDataGridColumn(qint16 mode, qint16 position, const QString &name);
    void subViewAllLevels();
    void subViewLevel(const QString &level, qint16 mode);   // a number, "None" or "All"; mode 0 only, 1 and deeper, 2 deeper

public:
    // ---- utility curve (assessment/UtilityCurveView.h, AssessmentCommands_formulaviews.cpp) ----
    // The view of tab 9 owns the editor's controls and plot; these point at its controls.
    class UtilityCurveView *mUtilityCurve = nullptr;
    UtilityCurveView *utilityCurveView();            // made into tab 9's page on first use
    void subCreateUtilityCurveView();
    void setDataForPlot(int);                        // the curve's points (1500 for drawing)
    void subSetupAndDrawUtilCurve();                 // lays out and draws the plot
    // The same drawing of the curve on any painter (a printed page) in rect, in its units.
    void subDrawUtilCurve(class QPainter &painter, const class QRectF &rect);
    void subEnterHighLowValues();                    // asks for the bounds the curve needs
    void cmdUtilityTabExit_Click();                  // records the curve and returns to the tab it was entered from
    void QVCrecordUtilityCurveChanges();             // the automation's record, staying on the tab

public:
    // ---- ratings and step functions (assessment/AssessmentCommands_ratings.cpp; the tab's view: assessment/RatingsView.h) ----
    // The controls of tab 10 belong to its view, made on first use.
    class RatingsView *mRatings = nullptr;
    RatingsView *ratingsView();
    void setOrigIntensitiesCollection(const QString &WRT);
    void setupRatingsFlex();
    void flxRatings_EnterCell();
    void flxRatings_ValidateEdit(int Row, int Col, bool &Cancel);
    void flxRatings_AfterEdit(int Row, int Col);     // stores the row into the model
    void flxRatings_KeyDown(int KeyCode);
    void flxRatings_KeyUp(int KeyCode);
    void flxRatings_MouseMove(int Button, double x);
    void flxRatings_MouseUp();
    void lstIntensities_Click();
    void cmdIntensititesSort_Click();
    void cmdRatingsAssess_Click();                   // the intensities' priorities by pairwise comparison
    void cmdRatingsTabExit_Click();                  // back to the tab the ratings were entered from
    // Typed text against the intensities: matchTextToIntensity and
    // RatingTextToIntensity are the model context's.

    // ---- data and formula view commands (assessment/AssessmentCommands_formulaviews.cpp) ----
    void mnuDataEditFormulaType_Click();
    void mnuDataEditUtilityCurve_Click();
    void mnuDataEditRatings_Click();
    void mnuDataEditStep_Click();
    void mnuFormulaEditFormulaType_Click();
    void mnuGoValuesGrid_Click();
    void mnuGoFormulaGrid_Click();
    void set_mLLCritWRT();                           // mDataGridColNIDs from the tree's leaves
    // Turns the selected objective's values into judgments where neighbouring
    // alternatives lack one, then opens the graphical comparison of the
    // alternatives in clusters (a host's entry; no command runs it).
    void AssessmentAlternativeClusters();
    // Members of neighbouring areas the commands above call (the data grid's
    // selection, hierarchy/HierarchyCommands_alternatives.cpp).
    void mnuEditSelectDeselectAll_Click(int Index);  // 0 select, 1 deselect every alternative row
    void InactivateAllAlternatives();

public:
    // ---- data cells to data and values (datagrid/DataGridCommands_validate.cpp, assessment/AssessmentCommands_datavalues.cpp) ----
    // The data grid's check of an entry before it is committed; the paste of a cell calls it directly.
    void flxData_ValidateEdit(int Row, int Col, bool &Cancel);
    void subProcessFlxData();                        // the current cell's text becomes its AltData
    // The value of data cell (row + 1, mposUDCol + col) by its formula, with
    // the cell's undo entry; row and col 0 convert every cell.
    void subFlxDataToValuesViaFormulas(int row, int col);
    // A host's datum and note for an alternative under a covering objective, with its value.
    void subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note);
    void flxValues_AfterEdit(int Row, int Col);      // marks the model; the typed value is not taken
    bool mPastingDataCell = false;                   // the paste of a cell is validating what it wrote
    bool mMovingAfterIntensityPick = false;          // an intensity pick moves the cursor itself
    bool mDataUndoInProgress = false;                // the undo puts an earlier text back

public:
    // ---- cluster view (structuring/, whose StructuringPanes holds the boxes; its tools in mainwindow/toolbar/frmMain_viewmode.cpp) ----
    void subSetToolbarForClusterView();
    void subDrawClusterView(bool);                   // true after the boxes' fonts changed

public:
    // ---- pros and cons (structuring/StructuringPanes.h; the forwarders in mainwindow/frmMain_panes.cpp) ----
    void subFillAllProsCons();                       // the all-pros/cons pane
    void subSetToolbarForProConPane();
    void subDrawProConPane(int);                     // the pane of the current alternative
    void flxAlts_EnterCell();                        // a row of the alternatives list entered

public:
    // ---- participants: the participant combo (group/GroupCommands_switch.cpp) ----
    // Lists the model's participants in the combo tool "ID_cmbPerson" in PID
    // order and selects the one shown; sets mIsCombinedChecked.
    void reloadCmbPersonAndSetIndex();

public:
    // ---- participants: switching, combined participant, propagation, passwords
    // (group/GroupCommands_switch.cpp, GroupCommands_participants.cpp) ----
    // The computations on the model database are in group/Participants.h.
    bool participantSwitchSaved(float newPID);
    void participantShown();
    void cmbPerson_Click();                          // switches to the participant chosen in the combo
    void subPersonSwitch();                          // picks a participant in a list and switches to it
    QString fPersonsName(float &pid);                // throws for a PID without a name
    void subSetTVHolderColor();                      // the tree frame's colour by role and instance shown
    void setSqlPeopleToCombine();
    void setSqlPeoplePart(QVariant &sql);
    bool fcnAllowDataEntryInCombined(bool frozen);   // the frozen and combined-participant guard of a data edit
    void mnuFreezeJudgments();
    void mnuFreezeData();
    QString fcnDataColumnObjective(int col);         // the covering objective of a data-grid column, or empty
    // The node's cluster for every participant, in the model database; a
    // large cluster offers to defer, and a deferred call is skipped unless forced.
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation);
    // The judgment grid shows the node's judgments in memory (the combined ones in a group assessment).
    void LoadFlexforClusterForCombined(TreeNode &forNode);
    void subPropogateDormant(int &elementInCluster);
    void subPropogateCellData();
    void subPropogateJudgments();
    void mnuEditPassword_Click();

public:
    // ---- printing of views: the print commands (output/print/PrintCommands.h;
    // forwarders in mainwindow/areas/frmMain_output.cpp) ----
    // The job itself and the print window are output/print/frmPrint.h.
    QPointer<class frmPrint> mfrmPrint;              // this window's own print window
    bool mfrmPrintLaoded = false;                    // it is loaded (its load sets it, its unload clears it)
    bool mPrintToPrinter = false;                    // the running job goes to the printer, not to the screen
    bool mPreviewingOn = false;                      // a preview of the facilitator window or the reports is built or shown
    void mnuFilePrintPreview_Click();                // the current view into the print window, shown
    void mnuFilePrint_Click();                       // the printer dialog, then the current view to the printer
    std::unique_ptr<PrintCommands> mPrint;           // the print commands, built with the window

public:
    // ---- participants: the participants table (group/GroupCommands_participantrows.cpp) ----
    // The table itself is group/ParticipantsView.h.
    QPointer<frmPeople> mFrmPeople;                  // the participants window, kept after it closes
    void mnuGoPeople_Click();                        // a new participants window, shown modally
    frmPeople *QvcPeopleTableLoad();                 // the window, loaded without showing it
    frmPeople *QvcPeopleTableShow();                 // the window, shown modeless
    void QvcPeopleTableUnload();
    void subShowParticipantsTab();                   // fills the participants tab's table

public:
    // ---- participants: adding, copying and deleting them, replicating data (group/GroupCommands_participantrows.cpp) ----
    // The writes are in group/Participants.h; each is one transaction.
    // copyPersonmInfo (one participant's rows copied to another) is the model context's.
    qint16 QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData);
    void QvcAddPeople(const QVariantList &colOfPeople);
    // colOfFieldValues: one value per field name for everyone, or one list of values per participant.
    void QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                            const QVariantList &colOfFieldValues);
    void QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
    void mnuEditReplicateData_Click();

public:
    // ---- group ratings window: the main window's side (group/GroupCommands.h) ----
    // The window itself is group/frmRatIndiv.h; its data of a cell group/RatingsData.h.
    bool mfrmFacilitatorLoaded = false;              // the facilitator command pages are open
    // The data grid's command: the facilitator first shows the combined participant, then the window opens.
    void subDataAssessIndividualAsCombined();

public:
    // ---- participants (group/ and datagrid/DataGridCommands_combine.cpp) ----
    void combineAltDataValues(int what);             // the combined participant's data and values (1 all, 2 plex, 3 node)

public:
    // ---- group assessment: the state the group windows share (group/ModelContext_groupstate.cpp) ----
    // The participant arrays are ModelContext members (ActivePID, ActivePwaveKP,
    // KeyPadEntry, IndivData, ...), filled by IndivBas::subLoadActiveParticipants.
    QPointer<frmPairIndiv> mFrmPairIndiv;            // the last group pairwise window, kept after it closes
    QPointer<frmRatIndiv> mFrmRatIndiv;              // the last group ratings window, kept after it closes
    // setClusterNIDsForInfodocs (the selected node's cluster) is the model context's.
    // QvcApplyPeopleSqlQuery (the active participants query) is the model context's.
    // Whole copies of the shared arrays, for hosts and the group windows.
    std::vector<int> ActivePIDArray() const { return Engine::activePIDs(*this); }
    std::vector<QString> ActivePNameArray() const { return Engine::activeNames(*this); }
    std::vector<float> ActivePWeightArray() const { return Engine::activeWeights(*this); }
    std::array<std::vector<int>, 2> ActivePwaveKPArray() const { return ActivePwaveKP; }
    std::vector<bool> KeyPadEntryArray() const { return KeyPadEntry; }
    std::vector<bool> NeedToCalculateForIndivArray() const { return NeedToCalculateForIndiv; }
    std::vector<QString> IndivDataArray() const { return IndivData; }
    std::vector<double> IndivValuesArray() const { return IndivValues; }
    std::vector<int> DecInputArray() const { return DecInput; }
    std::vector<QString> ClusterNIDsArray() const { return Engine::clusterKeys(*this); }

    // ---- group assessment: the group pairwise and ratings windows (group/GroupCommands.h;
    // forwarders in mainwindow/areas/frmMain_group.cpp) ----
    std::unique_ptr<GroupCommands> mGroup;           // the group commands, built with the window
    void QvcAssessmentPairwiseIndividuals();
    void mFrmPairIndiv_PairIndivGotFocus();          // it was activated: this session becomes the active one

    void mnuDataAssessIndividual_click();            // opens it for the data grid's current column
    void mnuSwitchToCombinedAndDataIndividual_Click();
    void QvcDataAssessIndividual();
    void QvcMoveInDataIndiv(const QString &direction);   // "UP", "DOWN", "LEFT", "RIGHT", "TOP"
    int QvcModelCurrentDataIndivAlternative();       // position of its current alternative, 0 when closed
    void QvcAssessmentDataIndividualsCalculate();    // closes it through its own close command
    void mFrmRatIndiv_RatIndivGotFocus();
    // The loader's names in the open ratings window's vote grid.
    void subActiveNamesToVoteGrid(int i, const QString &name);
    void subSetVoteGridRows(int rows);

public:
    // ---- mapping to external data (external/MappingCommands.h; forwarders in mainwindow/areas/frmMain_mapping.cpp) ----
    void subPlaceMapIndicators();                    // the link marks over the data grid
    void mnuViewMapKey_Click();
    std::unique_ptr<MappingCommands> mMapping;       // the mapping commands, built with the window

public:
    // ---- file commands: open, new, close, save, autosave (mainwindow/file/frmMain_filecommands.cpp) ----
    // Every command that leaves a model first asks through
    // fcnSaveAndContinueOrRevert; a "No" puts the last saved state back
    // (subRevertToLastSave).
    void mnuFileOpen_Click(int kind);        // 1 file, 2 web, 3 SQL Server, 4 web SQL Server, 5 samples
    void FileOpen(int kind);                 // the host's variant: no dialog for a file
    void DatabaseOpen(int kind);             // the host's choice of an external database
    void mnuFileNew_Click();
    void getNewFileName(QString &newFile);   // a model file that does not exist yet; empty on cancel
    void mnuFileSave_Click();
    // True when another session of this process or another program has this
    // window's model file open too; such a file is not written from here.
    bool fcnModelHeldElsewhere();
    // True when another session's window has the file as its model, or any
    // connection of this process or another program holds its lock.
    bool fcnFileInUse(const QString &path);
    void mnuFileClose_Click();
    // File and path helpers that report on this window (model/FileUtils.h holds the windowless parts).
    bool FileExists(const QVariant &name);
    static void pathFile(const QString &path, QString &folder, QString &file);
    static void pathSQL(const QString &name, QString &prefix, QString &model);
    void MyFCopy(const QString &infile, const QString &outfile, int &errCode);
    static void SetComboListIndex(class QComboBox *combo, int index);

    // ---- recent models (mainwindow/file/frmMain_recent.cpp) ----
    void LoadRecentFiles();
    void UpdateFileList(const QString &infile);
    void AddToFileMenu(const QStringList &fileList, int numFile);   // fileList from index 0
    void SaveRecentFiles();
    void mnuFileMRU_Click(int n);

    // ---- revert points, reverting and closing (mainwindow/file/frmMain_revert.cpp, frmMain.cpp) ----
    bool fcnFileRevert();                    // the revert dialog; true when a revert was carried out
    // Fills and shows the revert dialog for mcBackups, naming the model file
    // they belong to and preselecting a position (-1: the dialog's own
    // choice); the position chosen (also in mRevertTo), 0 for "Don't revert".
    int fcnChooseRevertPoint(const QString &modelFile, int selected = -1);
    void mnuEditRevert_Click();
    void mnuDataEditRevert_Click();
    // Puts back the state of the last "After Save" revert point (else the
    // model as opened), for a command that leaves a model without keeping its
    // changes. With no sound copy to put back the file stays as it is, and the
    // user is told.
    void subRevertToLastSave();
    QPointer<class frmReverts> mFrmReverts;  // the revert dialog, made on first use
    void revertPointTaken();        // the revert commands become available

    // ---- start-up dialog, save as, copies, delete, compress (mainwindow/file/frmWelcome.cpp, mainwindow/file/frmMain_filecopies.cpp) ----
    void subShowWelcomeDialog();
    bool mfrmWelcomeLoaded = false;
    int mWelcomeNewDirect = 0;               // 1 direct, 2 structuring
    void subSetSamplesFilter(const QString &kind);
    void getSampleFileName(bool &ok);
    QString mFileDialogFilter;               // the file dialog's filter as the last command set it
    void mnuFileSaveAs_Click();
    void subCopyModel(bool prompt, const QString &from, QString &copyTo, bool &errCode);
    void subCopyModelfromSQL(bool prompt, const QString &from, QString &copyTo, bool &errCode);
    void mnuFileDelete_Click();
    void mnuFileNewSQLModel();
    void mnuFileConvert();
    void mnuFileCompress();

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
    // Entries 1..numAlt of priorities and altNames (0 is a placeholder); infeasible
    // is grown when it cannot hold numAlt; levels is raised to the plex's depth.
    void subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels);
    void mnuSynthesize_Click(int mode);     // 1 from the goal, 2 the current node, 3 through level 2
    void QvcCopySynthesisSummaryToClipboard();
    void mnuDebugSynDetailPrep_Click();
    void lblSynMode_Click();
    void lblSynMode_MouseUp() {}
    void switchSynMode();                   // ideal <-> distributive
    // Builds the priorities pane and connects the mode label's click, once.
    void subConnectSynthesisEvents();
    std::unique_ptr<SynthesisCommands> mSynthesis;   // the synthesis commands, built with the window

    // The priorities pane: the current cluster's local priorities with bars
    // (mainwindow/PrioritiesPane.h), made on first use; its grid's font size
    // in points, mPrioritiesGridFontSize, is the model context's.
    PrioritiesPane *mPrioritiesPane = nullptr;
    PrioritiesPane &prioritiesPane();
    void subEndOwnParts();             // the window's own parts end before its controls (frmMain_ownparts.cpp)
    FlexGrid *flxPriorities() const;   // null until the pane is built
    void subCreatePrioritiesPane();    // builds the pane into tab 4's page once
    // Invokable while the engine still reaches it by name.
    void ShowPriorities(int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys);
    void vsELCalculatedPriorities_ResizeChildren();

public:
    // ---- synthesis details, spreadsheet, copy and print ----

public:
    // ---- spreadsheet and word-processor exchange (mainwindow/areas/frmMain_output.cpp) ----
    // The workbook a spreadsheet export is building, empty when none is: the
    // frame operation works on its selection. It never outlives the export.
    Office::Workbook *mExcelApp = nullptr;
    void QvcModelDgAltTotalsByInstance(cParticipantsTotals &cModelParticipantsTotals);
    void subOpenParticipantsNoteswithWord();

public:
    // ---- the open model in the window ----
    // The model itself is the ModelContext base (model/ModelContext.h); here
    // is what the window adds: its trees, the load with its window steps, and
    // the file commands that cover, caption or pump the window.
    TreeControl *TV1 = nullptr;              // the hierarchy tree of the model view
    TreeControl *TV2 = nullptr;              // the tree beside the data grid
    // The tree the computations walk (TV1, or another tree while it shows the
    // model) and the trash can's: the hierarchy area's TreeViews holds them
    // (hierarchy/TreeViews.h), these name the same.
    TreeControl *&mtv;
    TreeControl *&mtvTrash;
    QPointer<frmTC> mFrmTC;                  // the trash can, made on first use
    bool mWindowSwitchInProgress = false;
    void Initialize();                       // the model's reset (ModelContext::Initialize) and the window's trees
    void subFileLoad();
    // Closing question: 6 go on (keep), 7 do not keep the changes, 2 cancel, 0 no model.
    int fcnSaveAndContinueOrRevert(bool noPrompt = false);
    void makePermanentBackupFile(); // "Backup of <name>.AHb" beside the model
    void munFileRestoreFromBackup();         // the model goes back to its permanent backup
    void setAppCaption();
    // The model goes back to revert copy number revertTo (0 to 9999) and is
    // loaded again unless the window is closing; revertTo is 0 after success
    // (mainwindow/file/frmMain_revert.cpp).
    void subDoFileRevert(qint16 &revertTo);
    // The model view's controls show no model: the alternatives list, its and
    // the tree's captions, the document and the participant list are emptied.
    void subClearModelControls();
    QWidget *promptParent() { return this; }
    void modelSourceChanged();
    void modelStatus(const QString &text);
    void participantChanged();
    void showPriorityFillsOff();
    void recalculateBeforeSave();
    QString shownParticipantName();
    void modelSaved();              // the autosave interval starts again

    // ---- options dialog state ----
    bool mfrmOptionsLoaded() const;       // the options dialog is shown and has filled its controls (the dialog's own state)
    // The options themselves are the model context's (mFmtStr, mOptJdgOrder, ...).
    int mCalledOptionsFromTab = 0;        // main tab from which the options dialog was opened
public:
    // ---- sensitivity (sensitivity/SensitivityCommands.h; forwarders in mainwindow/areas/frmMain_sensitivity.cpp) ----
    QPointer<SensClass> mSensClass;          // the coordinator of this window's sensitivity windows, or none
    std::unique_ptr<SensitivityCommands> mSensitivity;   // the sensitivity commands, built with the window
    // Opens sensitivity analysis for the selected node: 1 performance, 2 dynamic,
    // 3 gradient, 4 head-to-head, 5 two-dimensional, 6 the first four together.
    void mnuSensDo_Click(qint16 Index);

public:
    // ---- priority engine: the window's side ----
    // The judgment grids, the commands and what they show (src/engine/); the
    // calculation itself works on the model (ModelContext).
    FlexGrid *Flex[4] = {nullptr, nullptr, nullptr, nullptr};   // judgment grids 1 numerical, 2 verbal, 3 graphical
    bool mDraggingBars = false;
    int mEnteredTabFrom = 0;
    bool mfrmPeopleLoaded = false;
    // The judgment grid in use and its reading into a matrix of the active elements.
    FlexGrid *judgmentFlex();
    void subSetupJudgmentFlex(const TreeNode &node);
    void subRecordJudgmentsInFlex();
    void FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive);

    void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx,
                              int &numMissing, int RecordSwitch);
    // Commands.
    void mnuEditCombineWhat_Click(int Index);
    // Saves and makes the combined participant the one shown (group/GroupCommands_switch.cpp);
    // false when the save failed and the participant shown stays.
    bool subSaveAndSwitchToCombined();
    void mnuAssessmentCalculate_Click(bool noPrompt = false, bool dontShowPriorities = false);
    KeyedCollection<QVariant> QvcAssessmentCalculate(bool dontShowPriorities);
    void mnuBestFit_Click();
    void mnuAssessRecalculateEntireModel_Click();
    void tmpMatPrint(const std::vector<std::vector<float>> &) {}
    void subAssessmentErase(const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities,
                            bool &PromptToEraseForIndiv, bool &eraseForAll);
    void mnuInconsistencyLocate_Click(int k);
    void ConsistencyLocateInFlex(int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col);
};
