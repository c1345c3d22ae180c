// The group pairwise window: every active participant's judgment of one pair
// of a cluster at a time, as a votes grid, as graphical bars or as poll
// boxes, entered with the mouse, the keyboard or keypads; the group's mean
// and spread beside the pair; moving between pairs in order, by spread or by
// wave and to another cluster in the window's own tree; each participant's
// judgments and the combined participant's mean stored per pair, and every
// participant's and the combined priorities of a cluster computed on leaving
// it. One per main window (frmMain::mFrmPairIndiv), made anew at every
// opening. The computations are windowless (group/PairIndivCalc.h).
#pragma once
#include "engine/ActiveParticipants.h"
#include "engine/ShownComparison.h"
#include "group/GroupWindowHost.h"
#include "group/KeypadOptions.h"
#include "group/PairIndivCalc.h"
#include "platform/tree/TreeControl.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

class FlexGrid;
class QLabel;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QTimer;
class QPushButton;
class QStatusBar;
class ToolbarControl;
class ModelContext;
class ChangeFollower;
namespace Keypads { class KeypadReceiver; }
namespace Printing { class PageDocument; class PreviewWindow; }

namespace PairIndivBars { class BarsPicture; class PollPicture; class PointerStrip; }

// A pair visited before the current one.
struct ObjOfElements {
    int E1 = 0;   // row
    int E2 = 0;   // column
};

class frmPairIndiv : public QMainWindow, public KeypadCode::KeypadWindow {
    Q_OBJECT
public:
    // The window over model, asking host for what it needs of the window
    // that opened it (opener): once the opener is gone the window does nothing more.
    frmPairIndiv(ModelContext &model, std::unique_ptr<GroupWindowHost> host, QObject *opener, QWidget *parent = nullptr);
    ~frmPairIndiv() override;

    // ---- process-wide view state (outlives the window) ----
    inline static bool gPairIndivJudgmentsShown = true;
    inline static float gPairIndivGraphicalFontSize = 8;
    inline static float gPairIndivGridFontSize = 8;
    inline static float gFactorALabelFontSize = 0, gFactorBLabelFontSize = 0, gWRTLabelFontSize = 0;
    inline static float gPairIndivTreeFontSize = 0;
    inline static int gDividerBarPosition = 0;
    inline static bool gJudgmentOrderExhausted = false;
    // Facilitator command pages: [page 0..10][key 0..10], key 0 the page's title.
    inline static std::vector<std::vector<QString>> gFacilitatorCommands;
    static void setDefaultFacilitatorPages(std::vector<std::vector<QString>> &pages);
    inline static qint16 gFacilitatorPage = 1;
    inline static bool gFacilitatorPageKeyPending = false;
    // The element colours of a pair: the row element blue, the column element red.
    static QColor gRowElementColor();
    static QColor gColElementColor();

    // ---- state ----
    // The opener is still there: the window works on.
    bool attached() const { return !mOpener.isNull(); }
    std::shared_ptr<GroupWindowHost> mHost;   // the opener's services (held on by a command that closes the window)
    qint16 mPollMode = 0;
    bool mUnloading = false;
    bool mShowInfodocs = false;
    qint16 mCurrentTab = 0;
    std::array<float, 13> mScaleValues{};
    bool mDraggingBar = false;
    float mDragJudgment = 0;
    qint16 mPairRow = 1, mPairCol = 2;
    std::vector<float> mPairJudgments;
    std::vector<double> mKeypadKeyTicks;
    int mGridFontSize = 8;
    PairIndiv::BarGeometry mBar;
    qint16 mVarianceMode = 0, mVarianceRank = 0, mVarianceLastRank = 0;
    bool mJudgmentsShown = true;
    bool mSettingTools = false;
    bool mJudgmentsChanged = false;
    qint16 mNumElements = 0;
    bool mIgnoreControlEvents = false;
    QList<ObjOfElements> mcPairHistory;
    bool mGoingBack = false;
    bool mMovingSpotsCursor = false;
    int mVtabHeight = 0;
    bool mResizing = false;
    bool mAdjustingGridPane = false;
    bool mInTreeClick = false;
    QString mFocusControlName;
    bool mShowGraphicalScale = false;
    int mInfoDocHeight = 1000;
    float mLeftInfoPortion = 0, mRightInfoPortion = 0, mCenterInfoPortion = 0;
    bool mTogglingInfoDocs = false, mAutoRefreshing = false;
    QString mFocusInfoDocNID;
    std::vector<QString> mInfoDocNIDs;
    QString mWindowMode;
    // The comparison the window shows its cluster under: the one the main
    // window's command opened it with, then the window's own (its pages, an
    // enforced facilitator's mode, the node's). The main window's assessment
    // takes the mode and type it leaves as it closes.
    Engine::ShownComparison mComparison;
    // The active participants loaded as the window opened (from 1, entry 0 unused).
    Engine::ActiveParticipants mActive;
    double mGroupMean = 0.0;          // the group's mean judgment of the pair shown
    bool mRespondToKeyPads = false;   // keypad votes are taken
    bool mIndivJdgChanged = false;    // the current pair holds entries not yet stored
    // The current pair's votes not yet stored, recorded as the window's
    // close records them on its default Yes: a save takes them first.
    void takeVotesBeforeSave();
    // The model saved while the window is open: the main window's tree,
    // which otherwise shows what it read when the window opened, shows the
    // priorities just saved (the clusters combined for the window included).
    void modelSaved();
    bool mBusy = false;               // the hourglass is up: clicks wait
    // The pair shown read again after a change of the cluster's judgments
    // made elsewhere (a propagation, a host, another window), once its
    // command is done; votes entered here and not stored yet are kept.
    void drawFollowedChanges();
    int mFollowedDraws = 0;           // the draws drawFollowedChanges made (tests read it)
    ChangeFollower *mFollower = nullptr;

    // ---- controls ----
    ToolbarControl *tlbPI = nullptr;
    FlexGrid *grdIndiv = nullptr;
    FlexGrid *flxSpots = nullptr;
    TreeControl *TVpairIndiv = nullptr;
    QTabWidget *Vtab = nullptr;
    QSplitter *vsElVerbNumTab = nullptr;
    PairIndivBars::BarsPicture *Picture1 = nullptr;
    PairIndivBars::PollPicture *pP = nullptr;
    PairIndivBars::PointerStrip *picPointerContainer = nullptr;
    QWidget *vpPairInd = nullptr;
    std::vector<QLabel *> barTitle;   // 1..n
    QLabel *txtWRT = nullptr;
    QLabel *txtFactors[3] = {nullptr, nullptr, nullptr};   // 1 and 2
    QWidget *vsELCaptionNames = nullptr;
    QWidget *vsElInfoDoc = nullptr;
    QSplitter *vsElInfoDocSplit = nullptr;
    QTextEdit *rtLeftFactor = nullptr, *rtWRT = nullptr, *rtRightFactor = nullptr;
    QWidget *vsElAverages = nullptr;
    QLabel *GeomMeanTag = nullptr, *GeomMeanTxt = nullptr, *GeomVarTag = nullptr, *GeomVarTxt = nullptr;
    QLabel *lblVotesTag[2] = {nullptr, nullptr};
    QLabel *lblVotes[2] = {nullptr, nullptr};
    QProgressBar *VSElThermom = nullptr;
    QWidget *VSElasticCompareTerms = nullptr;
    QLabel *IntnLbl[6] = {};
    QStatusBar *sb = nullptr;
    QLabel *sbPanel[9] = {};          // 1..8
    QTimer *StatTimer = nullptr, *TimerAutoRefresh = nullptr, *tmrTVtoGoal = nullptr;
    QPushButton *xfer = nullptr;      // hidden: a command by its name in the tag
    Keypads::KeypadReceiver *Reply2 = nullptr;

    // ---- opening, activation, closing ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();

    // ---- cluster set-up ----
    void subIndivPairwise();
    void subApplyWeighting();

    // ---- judgments of the current pair ----
    void LoadJudgments(int row, int col, const TreeNode &node);
    // False when the pair could not be stored (the user has been told).
    bool SaveJudgments(int row, int col, const TreeNode &node);
    void subMoveToPair(int oldRow, int oldCol, int newRow, int newCol);
    void LoadNodeInfoForP1();

    // ---- priorities of a cluster ----
    void CalculateAndSaveForEachActiveParticipant(const TreeNode &wrtNode, std::vector<float> &Inconx, bool doUnconditionally);
    void CalculateAndSaveForCombined(const TreeNode &wrtNode);
    // What the calculations store with the cluster: the window's comparison
    // and the assessment's switches, taken as the window calculates.
    PairIndiv::WindowState windowState();
    // Both, for the selected node, when judgments changed; the flags are cleared.
    bool subCalculateClusterIfChanged();
    void setPairIndivCalcIconColor();
    void setGeomMeanAndVarianceLabels();
    void mnuCalculate_Click();

    // ---- votes grid, pair map, judgment entry ----
    void IndivPairwiseJudgmentMade();
    // The group mean of the pair in cell (row, col) of the main judgment grid.
    void showMeanInMainGrid(int row, int col, double mean);
    // The main window shows the combined participant, whose records take the
    // window's means (while the window is open no other is shown).
    bool combinedShown() const;
    void subShowIndivJudgment(int i, float v);
    void UpdatePairwiseStatusBar(int panel, const QString &text);
    void grdIndiv_Click();
    void grdIndiv_DblClick();
    void barTitle_DblClick(int i);
    void flxSpots_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    // Enters participant i's judgment at a scale column of the votes grid, as a click there does.
    void enterVote(int i, int col);
    // Participant i's vote of the pair shown, entered: the window's own edit,
    // which it draws itself, and a pair holding votes not stored yet.
    void enterVoteOf(int i);

    // ---- moving ----
    void mnuNextPrevious_Click(int index);
    void mnuVariance_Click(int index);
    void mnuWaveNextPrevious_Click(int index);
    void xfer_Click();
    void TVpairIndiv_MouseDown(int x, int y);
    void TVpairIndiv_Click();
    void tmrTVtoGoal_Timer();
    void subSetupStatusBar();
    void movePairCursor(int r, int c);

    // ---- pages, modes, hiding ----
    void Vtab_Click();
    void subSetupVotesGrid();
    void mnuWindowHideJudgments_Click();
    void mnuWindowGraphicalScale_Click();

    // ---- bars, mean, poll boxes ----
    void drawAllBars();
    // A bar's height in twips for its title's font: 20 a point, and at least
    // the line the title's text needs.
    static double barTitleHeight(const QFont &font);
    void drawBar(int i, float v);
    void setGeomMeanDisplay();
    void setGeomMeanPointer(double value, bool secondPreferred);
    void setPairwisePollBoxes();
    void mnuWindowPollBoxOption_Click(int index);
    void Picture1_MouseDown(double x, double y);
    void Picture1_MouseMove(double x, double y);
    void Picture1_MouseUp();

    // ---- refreshing ----
    void refreshNumVerb();
    void refreshGraphical();
    void setSpotsColors(int n);
    void mnuFileRefresh_Click();

    // ---- keypads ----
    void ProcessKeyPadPressIndiv(int Person, const QString &KeyPress);
    void subApplyKeypadBarStep(int Person, float step);
    void Reply2_VoteKey(qint16 keypad, const QString &key);
    void Reply2_FacilitatorKey(const QString &key);
    void subRunFacilitatorCommand(const QString &caption);
    void mnuFileKeypads_Click();
    void mnuFileKeypadOptions_Click();
    void mnuReceiverOnOff_Click(int index);
    void mnuFileFacilitator_Click();
    void subShowPairIndivKeypadStatus();

    // ---- toolbar commands ----
    void tlbPI_ToolClick(const QString &key);
    void mnuFileClose_Click();
    void mnuPrintPreview_Click();
    void mnuFilePrint_Click();

    // ---- timers and layout ----
    void StatTimer_Timer();
    void TimerAutoRefresh_Timer();
    void subResizeAdjust();

    // ---- information documents ----
    void mnuShowInfoDocs();
    void subLoadInfoDocs();
    void subApplyInfoDocPortions();
    // The element whose document a pane shows (empty when none), and the
    // pane's own command: the document in the editor window, editable for
    // the facilitator; the pane shows what the editor saves.
    QString paneElement(const QTextEdit *pane) const;
    void mnuPaneInformationDocument(QTextEdit *pane);

    // ---- font sizes and captions ----
    void subChangeFontSize(int mode, QLabel *label = nullptr);
    void SetCaptionHeight(QLabel *label);
    // The grid's pane was resized: the names' column takes what is left and
    // the pane never gets narrower than the scale needs.
    void vsElVerbNumTabLeft_Resize();
    int gridScrollAllowance() const;

    // ---- participants without a weight ----
    void subMarkUnweightedParticipants();

    // ---- KeypadWindow ----
    bool isPairwise() const override { return true; }
    Keypads::KeypadReceiver &receiver() override { return *Reply2; }
    void setStatusPanel(int panel, const QString &text) override { UpdatePairwiseStatusBar(panel, text); }
    void showKeypadStatus() override { subShowPairIndivKeypadStatus(); }
    qint16 &facilitatorPage() override { return gFacilitatorPage; }
    void setOptionToolState(const QString &key, int state) override;
    void reloadActiveParticipants() override;
    void receiverOnOffCommand() override { mnuReceiverOnOff_Click(1); }

    // The selected node of the window's tree.
    TreeNode selectedNode() const;
    // The cluster the window shows: the selected node's, as it is laid out now.
    Engine::LaidOutCluster shownCluster() const;
    bool toolVisible(const QString &key) const;

signals:
    void PairIndivGotFocus();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createTools();
    void setTool(const QString &key, bool visible);
    void setToolState(const QString &key, int state);
    KeypadCode::MainKeypadState keypadState();
    void keypadMarks(int i, bool highlight);
    GroupWindowHost &host() const;   // the opener's services; throws once the opener is gone
    ModelContext &openersModel() const;   // the model, as host() throws once the opener is gone
    int twipsWidth() const;
    ModelContext *mModel;
    QPointer<QObject> mOpener;
    bool mClosed = false;
    bool mUnloaded = false;
};
