// The program options dialog: what the views, the data grid and the panes
// show, fonts and decimals, judgment-entry aids, deferred calculation,
// autosave and backups, update checks and error reports, and, for the
// facilitator, the open model's participant settings. It is filled anew each
// time it is shown; every way of closing applies what the controls hold and
// writes the program options to the settings. It edits the options of the
// model and the window host it is given; without them it works on the stored
// settings alone.
#pragma once
#include "common/Options.h"

#include <QDialog>
#include <QPointer>
#include <memory>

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
class QTimer;
class QWidget;
class ModelContext;
class TabStrip;
class ToolbarControl;

// What the dialog asks of the main window whose options it edits, each
// method named after the window member it reaches; over a main window in
// mainwindow/hosts/OptionsHostOver.cpp. A control the window does not have
// is null.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    virtual QWidget *widget() = 0;                     // the window the dialog is shown over
    virtual ToolbarControl *tlbMain() = 0;             // every menu and toolbar tool, by key
    virtual TabStrip *Tab1() = 0;                      // the main tab strip
    virtual FlexGrid *flxAlts() = 0;                   // alternatives or children beside the tree
    virtual FlexGrid *flxData() = 0;                   // the data grid
    virtual FlexGrid *flxFormulas() = 0;               // the formula grid
    virtual FlexGrid *Flex(int mode) = 0;              // the judgment grid of a mode, 1 to 3
    virtual QTimer *tmrAutoSave() = 0;
    virtual QWidget *vsELTVholder() = 0;               // tree pane
    virtual QWidget *vsElClusterHolder() = 0;          // cluster view pane
    virtual QWidget *vsElTvRightPCs() = 0;             // all pros and cons
    virtual QToolButton *vsElButtonTreeViewPane() = 0;
    virtual QToolButton *vsElButtonClusterViewPane() = 0;
    virtual QToolButton *vsElButtonProConPane() = 0;
    virtual QToolButton *vsElButtonAltsDocPane() = 0;
    virtual QToolButton *vsElButtonAllProsConsPane() = 0;
    virtual int mCalledOptionsFromTab() const = 0;     // main tab from which the dialog was opened
    virtual void calcTotals(int row) = 0;              // 0 every row
    virtual void subTVrefresh() = 0;
    virtual void updatePriorityTxts() = 0;
    virtual void subSwitchInAltDataGrid() = 0;
    virtual void CalculateAndSetBars() = 0;
    virtual void ReplaceAltsFromDataGrid(bool fromGrid) = 0;
    virtual void cmbFontName_Click() = 0;
    virtual void cmbFontSize_Click() = 0;
    virtual void mnuAssessRecalculateEntireModel_Click() = 0;
    virtual void mnuDataEditDeleteAlternative_Click(bool quiet) = 0;
    virtual void setDataGridHeadings() = 0;
    virtual void subAddIdealAlt() = 0;
    virtual void subCollectSelectedAlts() = 0;
    virtual void subDrawClusterView(bool fontsChanged) = 0;
    virtual void subDrawProConPane(int which) = 0;
    virtual void subSetAltFlxText() = 0;
    virtual void subsetflxAltsColWidths() = 0;
};

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // model and host: the main window's, both null for the stored settings
    // alone; the dialog holds the host.
    explicit frmOptions(ModelContext *model = nullptr, std::unique_ptr<OptionsHost> host = nullptr, QWidget *parent = nullptr);
    ~frmOptions() override;

    // The command ID_Options: fills the dialog, shows it modally (tag
    // "frmOptions" for scripted prompts) over the host's window (or parent)
    // and applies when it closes.
    static void subShowOptions(ModelContext *model, std::unique_ptr<OptionsHost> host, QWidget *parent = nullptr);
    // The dialog while it is shown, else null (the main window's font
    // reactions read its lists).
    static frmOptions *fcnOpenInstance();
    // The dialog of model m is shown and has filled its controls.
    static bool filledFor(const ModelContext &m);

    void Form_Load();          // fills the controls from the current values
    void Form_QueryUnload();   // applies the controls and writes the settings; runs once
    int HelpContextID() const { return mHelpContextID; }
    // The window options as the dialog holds them (those of the model, or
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

    ModelContext *const mModel;     // the model whose options the dialog edits; null: stored settings only
    const std::unique_ptr<OptionsHost> mHost;   // its window's parts, null with the model
    Options::WindowOptions mW;      // the window options while the dialog is open
    bool mNotSavedOnOpen = false;
    bool mLoaded = false;           // filling complete, until the dialog applies on closing
    bool mFilling = false;
    bool mApplied = false;
    bool mCopyGuard = false;        // the Copy to Participant boxes being changed by their own reaction
    bool mPasswordEdited = false;
    int mHelpContextID = 0;
};
