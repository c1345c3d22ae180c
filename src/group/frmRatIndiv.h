// The group ratings window: for one cell of the main window's data grid (an
// alternative under a covering objective) every active participant's entry,
// typed by the facilitator or keyed on the participants' keypads, its value
// by the column's formula, the group's mean and spread and the combined
// value. The data of a cell is group/RatingsData.h; this class is the window
// around it: panes, tools, vote grid, keypads, moves and navigation.
#pragma once
#include "engine/ActiveParticipants.h"
#include "group/GroupWindowHost.h"
#include "group/KeypadOptions.h"
#include "platform/KeyedCollection.h"
#include "platform/tree/TreeControl.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

class ChangeFollower;
class ModelContext;
class FlexGrid;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QLineEdit;
class QTabWidget;
class QTimer;
class QStatusBar;
class ToolbarControl;
class UpDown;
class PollBoxPicture;
namespace Keypads { class KeypadReceiver; }

// Process-wide state of the group ratings window (one set for all sessions).
struct RatIndivGlobals {
    bool gbShowIndivRatings = true;       // entries shown in the vote grid; false: hidden
    bool gbIndivEntryRecorded = false;    // an entry was recorded during the current key
    bool gbKeypadDecimals = false;        // a keypad "*" may put a decimal point into a data entry
    bool gbSuppressRatIndivFocus = false; // the main window leaves the focus alone meanwhile
    bool gbIgnoreColumnScroll = false;    // the window sets its column scroll bar itself
    float gRatIndivGridFontSize = 0;
    float gRatIndivTreeFontSize = 0;
    int gRatIndivVotesWidth = 0;          // widths at the last closing in this run, 0 none
    int gRatIndivCaptionsWidth = 0;
};
RatIndivGlobals &ratIndivGlobals();

// The model's keypad state as the keypad routines take it, for the
// active participants given (the group ratings window's own).
KeypadCode::MainKeypadState mainKeypadState(ModelContext &model, const Engine::ActiveParticipants &active);
// The same for the active participants loaded afresh (none without a model file).
KeypadCode::MainKeypadState mainKeypadState(ModelContext &model);

class frmRatIndiv : public QMainWindow, public KeypadCode::KeypadWindow {
    Q_OBJECT
public:
    // The window over model, asking host for what it needs of the window
    // that opened it (opener): once the opener is gone the window does nothing more.
    frmRatIndiv(ModelContext &model, std::unique_ptr<GroupWindowHost> host, QObject *opener);
    ~frmRatIndiv() override;

    // Loading: participants, tools, tree, placement, the first cell. The
    // window closes itself again when there is nobody to combine.
    void Form_Load();
    bool loaded() const { return mLoaded; }
    // The opener is still there and the window has not unloaded: it works on.
    bool attached() const { return !mOpener.isNull(); }
    // The cell shown read again after a change of its objective's data made
    // elsewhere (a propagation, a host, another window), once its command is
    // done; entries made here and not stored yet are kept.
    void drawFollowedChanges();
    int mFollowedDraws = 0;           // the draws drawFollowedChanges made (tests read it)

    // ---- state ----
    std::unique_ptr<GroupWindowHost> mHost;   // the opener's services
    bool mUnloading = false;
    bool mbSettingTools = false;
    bool mbDeferTotals = false;
    bool mbStartNewEntry = true;
    QString mAltName;
    QString mWRTName;
    KeyedCollection<TreeNode> mcCoveringObjectives;
    std::vector<bool> mbIndivChanged;     // 1..N: entry changed since the cell was loaded
    std::vector<int> mDecDigits;          // 1..N: keys taken of the current keypad entry

    // ---- data of the cell ----
    void LoadData(const QString &WRT, const QString &AID);
    // The cell's entries read and shown (LoadData's reading, without its
    // move onto the cell); keepRow keeps the participant row current.
    void showCellEntries(const QString &WRT, const QString &AID, bool keepRow);
    void subIndivDataToValuesViaFormulas(int person, const QString &entry);
    void subSetIndivEntry(const QString &text);
    void CombineValues(double &avgV, double &stdDevV);
    // Saves the cell; false (after telling the user) when the model refused it.
    bool SaveData(const QString &WRT, const QString &AID);
    void SetCaptions(const QString &WRT, const QString &AID);
    // The combined mean of the window's own cell (model.mAID under
    // model.mWRT): shown in that cell of the data grid, whichever cell is
    // current there, and, while the combined participant is shown, taken
    // whole into his records and his row's total.
    void showCombinedMean(double mean, const QString &format);
    void SyncronizeTotals(const QString &shown, double mean);
    void subSetThermometerCaptions(double spread, double mean);
    QString formulaType() const;          // FType of the current column, empty for none

    // ---- intensity strip, status bar, Next ----
    void fitVoteCaption();   // the question's label as tall as its wrapped text
    void setIntensitiesForIndivDataCol(const QString &WRT);
    void SetupStatusBar();
    void Intensity_Click(int index);
    void csNext_Click();
    void ColorOff();
    void ColorOn();

    // ---- moves and commands ----
    void mnuMoveDir_Click(int index);
    void subMoveCell(const QString &direction);
    // Makes the cell current after saving the one left; false (and nothing
    // moved) when the entries of the cell left could not be saved.
    bool ChangeCurrentCellGlobals(const QString &newAID, const QString &newWRT);
    void showCellPosition(const QString &AID, const QString &WRT);
    // Before closing: the cell's entries saved, or the user agrees to lose them.
    bool cellSavedOrGivenUp();
    void mnuWaveNextPrevious_Click(int index);
    void mnuWindowHideRatings_Click();
    void subDeleteAllIndivEntries();
    void subRestoreAllIndivEntries();
    void IndivRatingsPollboxTimer_Timer();
    void subEditNote();
    void mnuFileClose_Click();
    void subShowFacilitator();
    void subKeypadOptions();
    void subKeypadsOnOff();
    void subReceiverOnOff(int index);
    void tlbRI_ToolClick(const QString &key);
    void subApplyWeighting();
    void mnuFileRefresh();
    void subChangeFontSize(int direction);
    // The main window's documents beside the data grid, below this window.
    void mnuEditInfoDocs_Click();
    // The window's layout: room below it for the documents, which it places again.
    void Form_Resize();
    void subPollTabOnOff();               // the facilitator's "Poll Tab On/Off"

    // ---- poll box, hide/show ----
    void subDrawRatingsPollBox();
    void subSetHideShowMenus();
    void subHideShowRatings();

    // ---- covering objectives and navigation ----
    void subIndivRatings();
    void HScroll1_Change();
    void TVratIndiv_NodeClick(const TreeNode &node);
    void UpDown1_Change();
    void txtSpin1_Change();
    void VSTab_Click(int tab);
    void VSElasticInVoteTab_ResizeChildren();

    // ---- vote grid and keypad keys ----
    void ProcessKeyPadPressRatings(int &PersonNum, int &KeyAscii);
    void ProcessKeyPadPressNonRatings(int &PersonNum, int &KeyAscii);
    void ssVotes_BeforeEdit(int row, int col, bool &cancel);
    void ssVotes_KeyDown(int &keyCode, int shift);
    void ssVotes_KeyPressEdit(int row, int col, int &keyAscii);
    void ssVotes_ValidateEdit(int row, int col, bool &cancel);
    void Reply1_FacilitatorKey(const QString &key);

    // ---- the keypad routines' view of this window ----
    bool isPairwise() const override { return false; }
    Keypads::KeypadReceiver &receiver() override { return *Reply1; }
    void setStatusPanel(int panel, const QString &text) override;
    QString statusPanel(int panel) const;
    void showKeypadStatus() override;
    qint16 &facilitatorPage() override;
    void setOptionToolState(const QString &key, int state) override;
    void reloadActiveParticipants() override;
    bool runFacilitatorCommand(const QString &caption) override;

    // ---- controls ----
    ToolbarControl *tlbRI = nullptr;
    QLabel *Mh3dLabel1 = nullptr;         // the alternative
    QScrollBar *HScroll1 = nullptr;       // the covering objective, 1-based
    UpDown *UpDown1 = nullptr;            // the alternative, counted from the bottom
    QLineEdit *txtSpin1 = nullptr;        // the alternative's position
    QProgressBar *vsElAvgTherm = nullptr;
    QProgressBar *vsELVarTherm = nullptr;
    QLabel *vsElWRT = nullptr;            // the covering objective
    QLabel *lblNumRat = nullptr;          // "n of N"
    QPushButton *csNext = nullptr;
    QLabel *lblNext = nullptr;            // "PERSON", "COL", "ROW" or empty
    QWidget *vsElIntensityHolder = nullptr;
    std::array<QPushButton *, 10> Intensity{};
    QTabWidget *VSTab = nullptr;          // 0 the votes, 1 the poll box
    FlexGrid *ssVotes = nullptr;
    QLabel *VSElasticVoteCaptions = nullptr;
    TreeControl *TVratIndiv = nullptr;
    QWidget *vsElVotesPeople = nullptr;
    QWidget *vsElVotesCaptions = nullptr;
    PollBoxPicture *pP = nullptr;
    QWidget *pCover = nullptr;
    QStatusBar *sb = nullptr;
    std::array<QLabel *, 9> sbPanels{};   // panels 1..8
    Keypads::KeypadReceiver *Reply1 = nullptr;
    QTimer *IndivRatingsPollboxTimer = nullptr;
    QTimer *sbClock = nullptr;                   // ticks the status bar's clock panel; made with the status bar
    // The active participants loaded as the window opened (from 1, entry 0 unused).
    Engine::ActiveParticipants mActive;

signals:
    void RatIndivGotFocus();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void buildTools();
    void Form_QueryUnload();
    void Form_Unload();
    void Form_Activate();
    void placeWindow();
    void layoutIntensities();
    void markDataGridCell();
    void setRowFlood(int row, double value);
    void recordDecimal(int r, float v);
    // What every ratings keystroke for row r starts with: the entry counts as
    // not recorded yet, and a '*' while a decimal waits for its first digit
    // takes that entry back (true then, the key spent).
    bool starTakesBackDecimal(int r, int &keyAscii);
    int currentRow() const;
    int N() const;
    ModelContext *mModel;
    QPointer<QObject> mOpener;
    bool mLoaded = false;
    ChangeFollower *mFollower = nullptr;
    bool mClosed = false;
};
