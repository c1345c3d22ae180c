// The program options dialog: what the views, the data grid and the panes
// show, fonts and decimals, judgment-entry aids, deferred calculation,
// autosave and backups, update checks and error reports, and, for the
// facilitator, the open model's participant settings. It is filled anew each
// time it is shown; every way of closing applies what the controls hold and
// writes the program options to the settings. Without a main window it works
// on the stored settings alone.
#pragma once
#include "common/Options.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class UpDown;
class FlexGrid;
class QToolButton;
class QWidget;
class frmMain;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget *parent = nullptr);
    ~frmOptions() override;

    // The command ID_Options: fills the dialog, shows it modally (tag
    // "frmOptions" for scripted prompts) and applies when it closes.
    static void subShowOptions(QWidget *parent = nullptr);
    // The dialog while it is shown, else null (the main window's font
    // reactions read its lists).
    static frmOptions *fcnOpenInstance();
    // The dialog of window m is shown and has filled its controls.
    static bool filledFor(const frmMain &m);

    void Form_Load();          // fills the controls from the current values
    void Form_QueryUnload();   // applies the controls and writes the settings; runs once
    int HelpContextID() const { return mHelpContextID; }
    // The window options as the dialog holds them (those of the main window, or
    // the stored ones when there is none).
    const Options::WindowOptions &windowOptions() const { return mW; }

    // ---- controls (names as the program knows them) ----
    QTabWidget *tabOptions = nullptr;
    QPushButton *cmdExit = nullptr;
    // "&View"
    QRadioButton *optShowAltsOrChildren[3] = {};   // 1, 2
    QCheckBox *chkShowPrioritiesAndHisto = nullptr;
    QLineEdit *txtNumOfDecimalsInDG = nullptr, *txtNumOfDecimalsInMV = nullptr;
    QComboBox *cmbFontName = nullptr, *cmbFontSize = nullptr;
    QComboBox *cmbAltFontName = nullptr, *cmbAltFontSize = nullptr;
    QCheckBox *ChkShowPriorityBars = nullptr, *chkPromptToShowSensGraphs = nullptr;
    QCheckBox *chkFullPath = nullptr;
    QRadioButton *optPathChars[2] = {};
    QLineEdit *txtPathChars = nullptr;
    QComboBox *cmbDataFontName = nullptr;
    QRadioButton *optShowAID = nullptr, *optShowIndex = nullptr, *optShowNone = nullptr;
    // "Calc&ulation"
    QCheckBox *chkAutoAdvance = nullptr;
    QLineEdit *txtMilliSecondDelay = nullptr;
    QRadioButton *optJdgOrder[3] = {};
    QRadioButton *optDeferCalculate[2] = {};
    QCheckBox *chkRecalculateB4Save = nullptr;
    QPushButton *cmdCalcNow = nullptr;
    QGroupBox *fraLinkAlts = nullptr;
    QRadioButton *optLinkAltsInDataGrid[3] = {};   // 1, 2
    // "&Open"
    QRadioButton *optFileOpen[3] = {};
    QLineEdit *txtNewUserPassword = nullptr;
    QCheckBox *chkCopyToParticipants[4] = {};
    // "&Save"
    QCheckBox *chkSaveBackupCopies = nullptr, *chkAutoSave = nullptr;
    QLineEdit *txtAutoSaveEvery = nullptr;
    UpDown *UpDownAutoSave = nullptr;      // the minutes box's arrows
    QLabel *lblMinutes = nullptr;
    // "&General"
    QRadioButton *optEnableDisableStr[2] = {};
    QCheckBox *chkAutoScrollInCV = nullptr;
    QGroupBox *fraIdealAlt = nullptr;
    QCheckBox *chkIdealAltInDataGrid = nullptr, *chkHideIdealAlternative = nullptr;
    QCheckBox *chkSend = nullptr;
    QLineEdit *txtUpdates = nullptr;
    // "&Allow Participants"
    QCheckBox *chkAllowViewIndivPairwise = nullptr, *chkAllowViewIndivData = nullptr;
    QPushButton *cmdEverything = nullptr, *cmdNothing = nullptr;

    enum Tab { TabView = 0, TabCalculation, TabOpen, TabSave, TabGeneral, TabAllowParticipants };

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectReactions();
    frmMain *main() const;
    int mainTab() const;                       // current tab of the main tab strip, -1 without one

    // Reactions.
    void chkFullPath_Click();
    void txtPathChars_Change();
    void digitsOnly(QLineEdit *box, int maxValue, const QString &tooLarge);
    void chkAutoSave_Click();
    void UpDownAutoSave_Change(int value);
    void optShowAidIndexNone_Click(int choice);
    void txtNumOfDecimalsInDG_Change();
    void txtNumOfDecimalsInMV_Change();
    bool decimalsKeyPress(QLineEdit *box, QEvent *event);
    static void showDecimalsCount(QLineEdit *box, int count);
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void cmbAltFontName_Click();
    void cmbAltFontSize_Click();
    void cmbDataFontName_Click();
    void optEnableDisableStr_Click(int index);
    void chkHideIdealAlternative_Click();
    void chkCopyToParticipants_Click(int index);
    void tabOptions_Switch(int index);

    // Group helpers: the index of the checked button, -1 for none; check one or none.
    static int checkedIndex(QButtonGroup *group);
    static void checkIndex(QButtonGroup *group, int index);

    QButtonGroup *grpShowAltsOrChildren = nullptr, *grpPathChars = nullptr, *grpShowAid = nullptr,
                 *grpJdgOrder = nullptr, *grpDefer = nullptr, *grpLink = nullptr, *grpFileOpen = nullptr,
                 *grpEnableStr = nullptr;

    QPointer<frmMain> mMain;        // the main window the dialog edits; null: stored settings only
    Options::WindowOptions mW;      // the window options while the dialog is open
    bool mNotSavedOnOpen = false;
    bool mLoaded = false;           // filling complete, until the dialog applies on closing
    bool mFilling = false;
    bool mApplied = false;
    bool mCopyGuard = false;        // the Copy to Participant boxes being changed by their own reaction
    bool mPasswordEdited = false;
    int mHelpContextID = 0;
};

// What the dialog asks of its main window beyond shell/WindowParts.h,
// each named after the window member it reaches; defined over frmMain in
// frmMain_small.cpp (with mfrmOptionsLoaded).
namespace OptionsWindow {
int mCalledOptionsFromTab(const frmMain &m);   // main tab from which the dialog was opened
FlexGrid *Flex(frmMain &m, int mode);          // the judgment grid of a mode, 1 to 3
QToolButton *vsElButtonTreeViewPane(frmMain &m);
QToolButton *vsElButtonClusterViewPane(frmMain &m);
QToolButton *vsElButtonProConPane(frmMain &m);
QToolButton *vsElButtonAltsDocPane(frmMain &m);
QToolButton *vsElButtonAllProsConsPane(frmMain &m);
QWidget *vsElTvRightPCs(frmMain &m);
void CalculateAndSetBars(frmMain &m);
void ReplaceAltsFromDataGrid(frmMain &m, bool fromGrid);
void cmbFontName_Click(frmMain &m);
void cmbFontSize_Click(frmMain &m);
void mnuAssessRecalculateEntireModel_Click(frmMain &m);
void mnuDataEditDeleteAlternative_Click(frmMain &m, bool quiet);
void setDataGridHeadings(frmMain &m);
void subAddIdealAlt(frmMain &m);
void subCollectSelectedAlts(frmMain &m);
void subDrawClusterView(frmMain &m, bool fontsChanged);
void subDrawProConPane(frmMain &m, int which);
void subSetAltFlxText(frmMain &m);
void subsetflxAltsColWidths(frmMain &m);
} // namespace OptionsWindow
