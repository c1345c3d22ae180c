/*
 * Shows a modal dialog of program, window and model settings and carries them back when it closes,
 * whichever way it is closed. subShowOptions builds the dialog, Form_Load fills the controls, and
 * Form_QueryUnload reads them out again. The settings live in three places: the process-wide
 * ProcessState, the dialog's own copy mW of the window's options, and the ModelContext. Redrawing
 * and recalculating go through the OptionsHost, which is null when the dialog runs without a main
 * window. Some reactions write their setting at once, so state can change before the dialog
 * closes. The flags mFilling, mLoaded, mCopyGuard and mApplied keep filling, reacting and applying
 * from setting one another off.
 */
#include "mainwindow/frmOptions.h"
#include "mainwindow/WindowOptions.h"
#include "datagrid/DataGridRefresh.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/UpDown.h"
#include "common/ProcessState.h"
#include "model/ModelChanges.h"
#include "platform/tree/TreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ops/WindowEdits.h"

namespace {

// Holds the dialog that is running now. subShowOptions sets it after construction and clears it
// before its stack object dies; being a QPointer, it also turns null by itself if the dialog is
// destroyed first.
QPointer<frmOptions> &openInstance() {
    static QPointer<frmOptions> p;
    return p;
}

// Kept in mHelpContextID while the participants page is the current one; for the other pages
// tabOptions_Switch stores 0.
constexpr int HelpAllowParticipants = 85;

// Main tab strip pages the dialog looks at.
constexpr int MainTabModelView = 0;
constexpr int MainTabDataGrid = 8;

// The whole number a box holds, limited to what its control takes; 0 for no number.
qint64 boxNumber(const QLineEdit *box) {
    // The text is parsed as it stands, and callers that need a range clamp the result themselves,
    // as Form_QueryUnload does. An empty box, a lone minus sign or a number beyond 64 bits does
    // not parse and gives 0.
    bool ok = false;
    qint64 v = box->text().trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Does nothing when there is no host, no toolbar or no tool of that key, so callers may pass a
// null host and keys that the current toolbar lacks.
void setTool(OptionsHost *m, const char *key, bool visible, bool enabled) {
    if (!m) return;
    ToolbarControl *bar = m->tlbMain();
    if (!bar || !bar->ToolExists(QString::fromLatin1(key))) return;
    Tool t = bar->Tools(QString::fromLatin1(key));
    if (t.isNull()) return;
    t.setVisible(visible);
    t.setEnabled(enabled);
}

// The pane buttons show a sunken face (appearance 3) for an open pane and a raised one (2) otherwise.
void setAppearance(QToolButton *b, int appearance) {
    if (!b) return;
    // The face is kept as a dynamic property, and a checkable button also mirrors it in its
    // checked state, so the two have to be set together here.
    b->setProperty("Appearance", appearance);
    if (b->isCheckable()) b->setChecked(appearance == 3);
}

// These tools are shown and hidden as one set by optEnableDisableStr_Click.
const char *const kStructuringTools[] = {"ID_ViewClusterView", "ID_ViewAlternativeProCon", "ID_ViewTreeview",
                                         "ID_ViewAlts/Children/InfoDocs", "ID_ViewAllProsCons"};

} // namespace

// The host is kept only when a model came with it, so a non-null mHost implies a non-null mModel.
// Reactions rely on this: they test the host and then use mModel without a test of its own. The
// reverse does not hold, since a model can come without a host.
frmOptions::frmOptions(ModelContext *model, std::unique_ptr<OptionsHost> host, QWidget *parent)
    : QDialog(parent), mModel(model), mHost(model ? std::move(host) : nullptr) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // A fixed dialog: no minimise or maximise button.
    setWindowFlags((windowFlags() | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The order matters: connectReactions needs the controls to exist, and the event filter below
    // goes only to the child widgets found at that moment.
    buildControls();
    connectReactions();
    // The dialog sees keys before its controls.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
    // The layout keeps the dialog at its size hint, so it resizes itself when Form_Load or a
    // reaction shows or hides a group or check box.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmOptions::~frmOptions() = default;

// Null whenever no dialog is running, so callers have to test the result.
frmOptions *frmOptions::fcnOpenInstance() { return openInstance().data(); }

// True from the point in Form_Load where mLoaded is set until the end of Form_QueryUnload, so it
// still holds while the settings are being applied. A dialog that is open for another model does
// not count.
bool frmOptions::filledFor(const ModelContext &m) {
    const frmOptions *open = fcnOpenInstance();
    return open && open->mLoaded && open->mModel == &m;
}

// Returns -1 without a host or a tab strip. That equals none of the page constants, so comparisons
// such as mainTab() == MainTabDataGrid simply fail and need no null test.
int frmOptions::mainTab() const {
    if (!mHost) return -1;
    TabStrip *tabs = mHost->Tab1();
    return tabs ? tabs->CurrTab() : -1;
}

// The result is the id given to the button when it was added, or -1 when no button of the group is
// checked.
int frmOptions::checkedIndex(QButtonGroup *group) { return group->checkedId(); }

// Checks the button with this id, or none for a negative index; an id without a button leaves the
// group as it is. Checking from code emits toggled but not clicked, so the reactions connected to
// clicked stay quiet while Form_Load fills the groups.
void frmOptions::checkIndex(QButtonGroup *group, int index) {
    if (index >= 0) {
        if (auto *b = group->button(index)) b->setChecked(true);
        return;
    }
    // No choice: an exclusive group keeps one button checked, so lift that for a moment.
    group->setExclusive(false);
    // While the group is exclusive, Qt refuses to uncheck the button that is checked, so this loop
    // would leave it on. Exclusiveness has to be restored afterwards or several buttons could be
    // checked together.
    for (auto *b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

// ---- building ---------------------------------------------------------------

void frmOptions::buildControls() {
    auto named = [](QWidget *w, const QString &name) {
        w->setObjectName(name);
        return w;
    };
    // The id passed here is what checkedIndex later returns. The ids are chosen to equal the
    // stored setting values or the array index, so changing one changes what is loaded and saved.
    auto radio = [&](const QString &caption, const QString &name, QButtonGroup *g, int id) {
        auto *r = new QRadioButton(caption);
        named(r, name);
        g->addButton(r, id);
        return r;
    };
    auto check = [&](const QString &caption, const QString &name) {
        auto *c = new QCheckBox(caption);
        named(c, name);
        return c;
    };
    // A maxLength of 0 means no limit. The object name is set for all controls built through these
    // helpers, so they can be found by name.
    auto box = [&](const QString &name, int maxLength) {
        auto *e = new QLineEdit;
        named(e, name);
        if (maxLength > 0) e->setMaxLength(maxLength);
        // A short entry is as wide as what it takes, so its size tells its range.
        if (maxLength > 0 && maxLength <= 6) {
            const QFontMetrics fm(e->font());
            // The width is that of maxLength + 1 zeros plus 12 pixels for frame and margins: a box
            // for 3 characters is as wide as "0000" plus 12.
            e->setFixedWidth(fm.horizontalAdvance(QString(maxLength + 1, QLatin1Char('0'))) + 12);
        }
        return e;
    };
    auto combo = [&](const QString &name) {
        auto *c = new QComboBox;
        named(c, name);
        return c;
    };

    auto *top = new QVBoxLayout(this);
    tabOptions = new QTabWidget;
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    top->addWidget(tabOptions);
    cmdExit = new QPushButton(QStringLiteral("&Close"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Enter is taken by eventFilter before a control sees it, so the push buttons of this dialog
    // are kept from acting as automatic default buttons.
    cmdExit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    top->addLayout(buttons);

    // ---- "&View"
    {
        auto *page = new QWidget;
        auto *g = new QGridLayout(page);
        // The ids 1 and 2 are the values of mW.ShowAltsOrChildren, so there is no button 0. The
        // group belongs to the dialog rather than the page, as it is no widget and cannot sit in a
        // layout.
        grpShowAltsOrChildren = new QButtonGroup(this);
        auto *fraTop = new QGroupBox(QStringLiteral("Top Right ModelView Pane (initial display setting)"));
        auto *l1 = new QVBoxLayout(fraTop);
        optShowAltsOrChildren[1] = radio(QStringLiteral("Show Alter&natives"), QStringLiteral("optShowAltsOrChildren1"), grpShowAltsOrChildren, 1);
        optShowAltsOrChildren[2] = radio(QStringLiteral("Sho&w Children"), QStringLiteral("optShowAltsOrChildren2"), grpShowAltsOrChildren, 2);
        chkShowPrioritiesAndHisto = check(QStringLiteral("Show &Priorities and Histogram"), QStringLiteral("chkShowPrioritiesAndHisto"));
        l1->addWidget(optShowAltsOrChildren[1]);
        l1->addWidget(optShowAltsOrChildren[2]);
        l1->addWidget(chkShowPrioritiesAndHisto);
        g->addWidget(fraTop, 0, 0);

        auto *fraDec = new QGroupBox(QStringLiteral("Number of Decimal Places"));
        auto *l2 = new QGridLayout(fraDec);
        // One character is enough because a count has one digit. With the box full,
        // decimalsKeyPress replaces the digit when another is typed, so the user need not delete
        // the old one.
        txtNumOfDecimalsInDG = box(QStringLiteral("txtNumOfDecimalsInDG"), 1);
        txtNumOfDecimalsInMV = box(QStringLiteral("txtNumOfDecimalsInMV"), 1);
        auto *lDG = new QLabel(QStringLiteral("in &Data Grid:"));
        // The buddy makes the label's Alt shortcut move the focus to the box.
        lDG->setBuddy(txtNumOfDecimalsInDG);
        auto *lMV = new QLabel(QStringLiteral("in &Model View:"));
        lMV->setBuddy(txtNumOfDecimalsInMV);
        l2->addWidget(lDG, 0, 0);
        l2->addWidget(txtNumOfDecimalsInDG, 0, 1);
        l2->addWidget(lMV, 1, 0);
        l2->addWidget(txtNumOfDecimalsInMV, 1, 1);
        g->addWidget(fraDec, 0, 1);

        auto *fraFont = new QGroupBox(QStringLiteral("Font"));
        auto *l3 = new QGridLayout(fraFont);
        cmbFontName = combo(QStringLiteral("cmbFontName"));
        cmbFontSize = combo(QStringLiteral("cmbFontSize"));
        cmbAltFontName = combo(QStringLiteral("cmbAltFontName"));
        cmbAltFontSize = combo(QStringLiteral("cmbAltFontSize"));
        l3->addWidget(new QLabel(QStringLiteral("TreeView Pane:")), 0, 0);
        l3->addWidget(new QLabel(QStringLiteral("Name:")), 0, 1);
        l3->addWidget(cmbFontName, 0, 2);
        l3->addWidget(new QLabel(QStringLiteral("Size:")), 0, 3);
        l3->addWidget(cmbFontSize, 0, 4);
        l3->addWidget(new QLabel(QStringLiteral("Alternatives Pane:")), 1, 0);
        l3->addWidget(new QLabel(QStringLiteral("Name:")), 1, 1);
        l3->addWidget(cmbAltFontName, 1, 2);
        l3->addWidget(new QLabel(QStringLiteral("Size:")), 1, 3);
        l3->addWidget(cmbAltFontSize, 1, 4);
        g->addWidget(fraFont, 1, 0, 1, 2);

        auto *fraPair = new QGroupBox(QStringLiteral("Pairwise Assessment"));
        auto *l4 = new QVBoxLayout(fraPair);
        ChkShowPriorityBars = check(QStringLiteral("Show Priori&ty Bars"), QStringLiteral("ChkShowPriorityBars"));
        chkPromptToShowSensGraphs = check(QStringLiteral("Prompt to Show Sensitivity Graphs"), QStringLiteral("chkPromptToShowSensGraphs"));
        l4->addWidget(ChkShowPriorityBars);
        l4->addWidget(chkPromptToShowSensGraphs);
        g->addWidget(fraPair, 2, 0);

        auto *fraData = new QGroupBox(QStringLiteral("Data and Formulas Grids, Affinity and Pro/Con Panes"));
        auto *l5 = new QGridLayout(fraData);
        chkFullPath = check(QStringLiteral("Show &FullPath"), QStringLiteral("chkFullPath"));
        // Id 0 stands for a limited length and id 1 for the whole path. No button is checked while
        // the full path is switched off.
        grpPathChars = new QButtonGroup(this);
        optPathChars[0] = radio(QStringLiteral("Number of  C&haracters"), QStringLiteral("optPathChars0"), grpPathChars, 0);
        optPathChars[1] = radio(QStringLiteral("A&ll"), QStringLiteral("optPathChars1"), grpPathChars, 1);
        txtPathChars = box(QStringLiteral("txtPathChars"), 3);
        cmbDataFontName = combo(QStringLiteral("cmbDataFontName"));
        // The ids are the values of mW.ShowNoneAidOrIndex: 0 for none, 1 for the global ID and 2
        // for the index. They are not in the order in which the buttons appear.
        grpShowAid = new QButtonGroup(this);
        optShowAID = radio(QStringLiteral("Show Glo&bal Alternative IDs"), QStringLiteral("optShowAID"), grpShowAid, 1);
        optShowIndex = radio(QStringLiteral("Show Index"), QStringLiteral("optShowIndex"), grpShowAid, 2);
        optShowNone = radio(QStringLiteral("None"), QStringLiteral("optShowNone"), grpShowAid, 0);
        l5->addWidget(chkFullPath, 0, 0, 1, 2);
        l5->addWidget(optPathChars[0], 1, 0);
        l5->addWidget(txtPathChars, 1, 1);
        l5->addWidget(optPathChars[1], 2, 0);
        l5->addWidget(new QLabel(QStringLiteral("Font Name")), 3, 0);
        l5->addWidget(cmbDataFontName, 3, 1);
        l5->addWidget(optShowAID, 4, 0, 1, 2);
        l5->addWidget(optShowIndex, 5, 0, 1, 2);
        l5->addWidget(optShowNone, 6, 0, 1, 2);
        g->addWidget(fraData, 2, 1);
        tabOptions->addTab(page, QStringLiteral("&View"));
    }

    // ---- "Calc&ulation"
    {
        auto *page = new QWidget;
        auto *g = new QGridLayout(page);
        auto *fraAdv = new QGroupBox;
        auto *l0 = new QHBoxLayout(fraAdv);
        chkAutoAdvance = check(QStringLiteral("Autoadvance After &Judgment"), QStringLiteral("chkAutoAdvance"));
        // Ten characters hold as many digits as the largest 32-bit number has. The real limit is
        // Options::MaxMoveNextDelay, which digitsOnly enforces as the text changes.
        txtMilliSecondDelay = box(QStringLiteral("txtMilliSecondDelay"), 10);
        l0->addWidget(chkAutoAdvance);
        l0->addWidget(new QLabel(QStringLiteral("Delay (msec)")));
        l0->addWidget(txtMilliSecondDelay);
        g->addWidget(fraAdv, 0, 0, 1, 2);

        auto *fraOrder = new QGroupBox(QStringLiteral("Judgment Order"));
        auto *l1 = new QVBoxLayout(fraOrder);
        grpJdgOrder = new QButtonGroup(this);
        const char *orders[] = {"&Next", "&Randomize", "&Diagonal"};
        for (int i = 0; i < 3; ++i) {
            optJdgOrder[i] = radio(QString::fromLatin1(orders[i]), QStringLiteral("optJdgOrder%1").arg(i), grpJdgOrder, i);
            l1->addWidget(optJdgOrder[i]);
        }
        g->addWidget(fraOrder, 1, 0);

        auto *fraDefer = new QGroupBox(QStringLiteral("Defer Calculations to Speed Operation"));
        auto *l2 = new QVBoxLayout(fraDefer);
        // Id 1 means deferring, so the checked id maps straight to gDeferCalculations.
        grpDefer = new QButtonGroup(this);
        optDeferCalculate[0] = radio(QStringLiteral("Do no&t Defer"), QStringLiteral("optDeferCalculate0"), grpDefer, 0);
        optDeferCalculate[1] = radio(QStringLiteral("De&fer"), QStringLiteral("optDeferCalculate1"), grpDefer, 1);
        chkRecalculateB4Save = check(QStringLiteral("R&ecalculate Before Save"), QStringLiteral("chkRecalculateB4Save"));
        cmdCalcNow = new QPushButton(QStringLiteral("Calc No&w"));
        cmdCalcNow->setObjectName(QStringLiteral("cmdCalcNow"));
        cmdCalcNow->setAutoDefault(false);
        l2->addWidget(optDeferCalculate[0]);
        l2->addWidget(optDeferCalculate[1]);
        l2->addWidget(chkRecalculateB4Save);
        l2->addWidget(cmdCalcNow);
        g->addWidget(fraDefer, 1, 1);

        fraLinkAlts = new QGroupBox(QStringLiteral("Link Alternatives in Datagrid for Pairwise Columns"));
        fraLinkAlts->setObjectName(QStringLiteral("fraLinkAlts"));
        auto *l3 = new QHBoxLayout(fraLinkAlts);
        // The setting is a bool but the ids are 1 and 2, so loading and saving translate: false is
        // button 1 and true is button 2.
        grpLink = new QButtonGroup(this);
        optLinkAltsInDataGrid[1] = radio(QStringLiteral("Do not Lin&k"), QStringLiteral("optLinkAltsInDataGrid1"), grpLink, 1);
        optLinkAltsInDataGrid[2] = radio(QStringLiteral("&Link"), QStringLiteral("optLinkAltsInDataGrid2"), grpLink, 2);
        l3->addWidget(optLinkAltsInDataGrid[1]);
        l3->addWidget(optLinkAltsInDataGrid[2]);
        g->addWidget(fraLinkAlts, 2, 0, 1, 2);
        tabOptions->addTab(page, QStringLiteral("Calc&ulation"));
    }

    // ---- "&Open"
    {
        auto *page = new QWidget;
        auto *g = new QVBoxLayout(page);
        auto *fraOpen = new QGroupBox(QStringLiteral("File Open Options"));
        auto *l1 = new QVBoxLayout(fraOpen);
        // The ids 0 to 2 are the model's mOpenOption values. Only option 2 makes use of the
        // password box below.
        grpFileOpen = new QButtonGroup(this);
        const char *opens[] = {"New Participants No&t Permitted", "Ne&w Participant permitted, No Password Required",
                               "New Participant Permitted, Registration &Password Required"};
        for (int i = 0; i < 3; ++i) {
            optFileOpen[i] = radio(QString::fromLatin1(opens[i]), QStringLiteral("optFileOpen%1").arg(i), grpFileOpen, i);
            l1->addWidget(optFileOpen[i]);
        }
        txtNewUserPassword = box(QStringLiteral("txtNewUserPassword"), 0);
        txtNewUserPassword->setEchoMode(QLineEdit::Password);
        l1->addWidget(txtNewUserPassword);
        g->addWidget(fraOpen);

        auto *fraCopy = new QGroupBox(QStringLiteral("Copy to Participant Options"));
        auto *l2 = new QVBoxLayout(fraCopy);
        // These are check boxes and not radio buttons because entries 1 and 2 may be ticked
        // together. chkCopyToParticipants_Click keeps the rest exclusive, and the ticks are stored
        // as one number from 0 to 4.
        const char *copies[] = {"&None", "Hierarch&y Judgments and Priorities", "&Data Grid Entries", "Pro&mpt User"};
        for (int i = 0; i < 4; ++i) {
            chkCopyToParticipants[i] = check(QString::fromLatin1(copies[i]), QStringLiteral("chkCopyToParticipants%1").arg(i));
            l2->addWidget(chkCopyToParticipants[i]);
        }
        g->addWidget(fraCopy);
        tabOptions->addTab(page, QStringLiteral("&Open"));
    }

    // ---- "&Save"
    {
        auto *page = new QWidget;
        auto *g = new QVBoxLayout(page);
        auto *fraSave = new QGroupBox(QStringLiteral("Save Options"));
        auto *l1 = new QGridLayout(fraSave);
        chkSaveBackupCopies = check(QStringLiteral("Always Save &Backup Copies"), QStringLiteral("chkSaveBackupCopies"));
        chkAutoSave = check(QStringLiteral("Perform Autosave &Every:"), QStringLiteral("chkAutoSave"));
        txtAutoSaveEvery = box(QStringLiteral("txtAutoSaveEvery"), 6);
        // The minutes are one field: the box, with the up-down's arrows at its side.
        UpDownAutoSave = new UpDown;
        UpDownAutoSave->setObjectName(QStringLiteral("UpDownAutoSave"));
        // The upper end is the limit that digitsOnly also applies to the box, so the arrows and
        // the keyboard reach the same numbers.
        UpDownAutoSave->setRange(0, Options::MaxAutoSaveMinutes);
        UpDownAutoSave->setSingleStep(1);
        UpDownAutoSave->setFixedHeight(txtAutoSaveEvery->sizeHint().height());
        auto *minutes = new QHBoxLayout;
        minutes->setSpacing(0);
        minutes->addWidget(txtAutoSaveEvery);
        minutes->addWidget(UpDownAutoSave);
        lblMinutes = new QLabel(QStringLiteral("minutes"));
        lblMinutes->setObjectName(QStringLiteral("lblMinutes"));
        l1->addWidget(chkSaveBackupCopies, 0, 0, 1, 3);
        l1->addWidget(chkAutoSave, 1, 0);
        l1->addLayout(minutes, 1, 1);
        l1->addWidget(lblMinutes, 1, 2);
        g->addWidget(fraSave);
        g->addStretch();
        tabOptions->addTab(page, QStringLiteral("&Save"));
    }

    // ---- "&General"
    {
        auto *page = new QWidget;
        auto *g = new QVBoxLayout(page);
        auto *fraStr = new QGroupBox(QStringLiteral("Structuring"));
        auto *l1 = new QVBoxLayout(fraStr);
        // Id 0 is Enable and id 1 is Disable, the reverse of the usual bool, so code that uses the
        // index compares it with 0.
        grpEnableStr = new QButtonGroup(this);
        optEnableDisableStr[0] = radio(QStringLiteral("&Enable"), QStringLiteral("optEnableDisableStr0"), grpEnableStr, 0);
        optEnableDisableStr[1] = radio(QStringLiteral("&Disable"), QStringLiteral("optEnableDisableStr1"), grpEnableStr, 1);
        chkAutoScrollInCV = check(QStringLiteral("Au&toscroll in Affinity Diagramming"), QStringLiteral("chkAutoScrollInCV"));
        l1->addWidget(optEnableDisableStr[0]);
        l1->addWidget(optEnableDisableStr[1]);
        l1->addWidget(chkAutoScrollInCV);
        g->addWidget(fraStr);

        fraIdealAlt = new QGroupBox(QStringLiteral("Ideal Alternative Options"));
        fraIdealAlt->setObjectName(QStringLiteral("fraIdealAlt"));
        auto *l2 = new QVBoxLayout(fraIdealAlt);
        chkIdealAltInDataGrid = check(QStringLiteral("&Include Ideal Alternative in Data Grid"), QStringLiteral("chkIdealAltInDataGrid"));
        chkHideIdealAlternative = check(QStringLiteral("&Hide Ideal Alternative from: Alternatives Pane, Synthesis, and Sensitivity displays"),
                                        QStringLiteral("chkHideIdealAlternative"));
        l2->addWidget(chkIdealAltInDataGrid);
        l2->addWidget(chkHideIdealAlternative);
        g->addWidget(fraIdealAlt);

        chkSend = check(QStringLiteral("Send Error &Reports to Quorvane"), QStringLiteral("chkSend"));
        g->addWidget(chkSend);
        auto *l3 = new QHBoxLayout;
        // This box is read by its own reaction as the text changes, so its value is in
        // ProcessState before the dialog closes.
        txtUpdates = box(QStringLiteral("txtUpdates"), 3);
        l3->addWidget(new QLabel(QStringLiteral("Check for Updates Every")));
        l3->addWidget(txtUpdates);
        l3->addWidget(new QLabel(QStringLiteral("days")));
        l3->addStretch();
        g->addLayout(l3);
        g->addStretch();
        tabOptions->addTab(page, QStringLiteral("&General"));
    }

    // ---- "&Allow Participants"
    {
        auto *page = new QWidget;
        auto *g = new QVBoxLayout(page);
        chkAllowViewIndivPairwise = check(QStringLiteral("View Individual &Pairwise"), QStringLiteral("chkAllowViewIndivPairwise"));
        chkAllowViewIndivData = check(QStringLiteral("View Individual &Data"), QStringLiteral("chkAllowViewIndivData"));
        cmdEverything = new QPushButton(QStringLiteral("&Everything"));
        cmdEverything->setObjectName(QStringLiteral("cmdEverything"));
        cmdNothing = new QPushButton(QStringLiteral("&Nothing"));
        cmdNothing->setObjectName(QStringLiteral("cmdNothing"));
        cmdEverything->setAutoDefault(false);
        cmdNothing->setAutoDefault(false);
        g->addWidget(chkAllowViewIndivPairwise);
        g->addWidget(chkAllowViewIndivData);
        auto *l1 = new QHBoxLayout;
        l1->addWidget(cmdEverything);
        l1->addWidget(cmdNothing);
        l1->addStretch();
        g->addLayout(l1);
        g->addStretch();
        tabOptions->addTab(page, QStringLiteral("&Allow Participants"));
    }
    // Tab goes from the page strip through the page's controls and then to
    // Close, which was made before them.
    QWidget::setTabOrder(cmdNothing, cmdExit);
}

// The choice of signal matters. clicked comes only from the user, so Form_Load can set those
// controls without side effects. textChanged and toggled also fire when code changes a control, so
// their reactions either guard themselves with a flag or are meant to run during filling as well.
void frmOptions::connectReactions() {
    connect(cmdExit, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(chkFullPath, &QCheckBox::clicked, this, [this] { chkFullPath_Click(); });
    // Choosing a limited length takes the user straight to the number it needs.
    connect(optPathChars[0], &QRadioButton::clicked, this, [this] { txtPathChars->setFocus(); });
    // An empty box is what stands for all characters when the dialog closes, so choosing All has
    // to remove the number.
    connect(optPathChars[1], &QRadioButton::clicked, this, [this] { txtPathChars->clear(); });
    connect(txtPathChars, &QLineEdit::textChanged, this, [this] { txtPathChars_Change(); });
    connect(txtAutoSaveEvery, &QLineEdit::textChanged, this, [this] {
        digitsOnly(txtAutoSaveEvery, Options::MaxAutoSaveMinutes,
                   QStringLiteral("Autosave can wait at most %1 minutes (about 24 days) between saves."));
        // The up-down follows its box without reacting.
        QSignalBlocker b(UpDownAutoSave);
        // Without the blocker, a change of the box would run UpDownAutoSave_Change, which writes
        // the number back into the box. Emptying the box, which counts as 0 here, would then put a
        // "0" into it while the user is still editing.
        UpDownAutoSave->setValue(int(boxNumber(txtAutoSaveEvery)));
    });
    connect(txtMilliSecondDelay, &QLineEdit::textChanged, this, [this] {
        digitsOnly(txtMilliSecondDelay, Options::MaxMoveNextDelay, QStringLiteral("The delay can be at most %1 milliseconds."));
    });
    connect(chkAutoSave, &QCheckBox::clicked, this, [this] { chkAutoSave_Click(); });
    connect(UpDownAutoSave, &UpDown::valueChanged, this, [this](int v) { UpDownAutoSave_Change(v); });
    connect(optShowAID, &QRadioButton::clicked, this, [this] { optShowAidIndexNone_Click(1); });
    connect(optShowIndex, &QRadioButton::clicked, this, [this] { optShowAidIndexNone_Click(2); });
    connect(optShowNone, &QRadioButton::clicked, this, [this] { optShowAidIndexNone_Click(0); });
    connect(txtNumOfDecimalsInDG, &QLineEdit::textChanged, this, [this] { txtNumOfDecimalsInDG_Change(); });
    connect(txtNumOfDecimalsInMV, &QLineEdit::textChanged, this, [this] { txtNumOfDecimalsInMV_Change(); });
    connect(cmbFontName, &QComboBox::activated, this, [this] { cmbFontName_Click(); });
    connect(cmbFontSize, &QComboBox::activated, this, [this] { cmbFontSize_Click(); });
    connect(cmbAltFontName, &QComboBox::activated, this, [this] { cmbAltFontName_Click(); });
    connect(cmbAltFontSize, &QComboBox::activated, this, [this] { cmbAltFontSize_Click(); });
    connect(cmbDataFontName, &QComboBox::activated, this, [this] { cmbDataFontName_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(optJdgOrder[i], &QRadioButton::clicked, this, [this] {
            // Choosing a judgment order switches autoadvance on with it. The reaction hangs on
            // clicked, so showing the stored order in Form_Load does not tick the box.
            if (!chkAutoAdvance->isChecked()) chkAutoAdvance->setChecked(true);
        });
    connect(chkPromptToShowSensGraphs, &QCheckBox::clicked, this, [this](bool on) {
        // Takes effect at once in both the window options and the model. Form_QueryUnload reads
        // the box into mW again on closing.
        mW.PromptToShowSensGraphs = on;
        if (mModel) mModel->mPromptToShowSensitivity = on;
    });
    connect(chkSend, &QCheckBox::clicked, this, [this](bool on) {
        mW.SendEMail = on;
        if (mModel) mModel->mSendEMail = on;
    });
    // toggled is used so that the choice made by Form_Load also runs the reaction. Changing the
    // choice toggles both buttons, and testing the new state makes only the one switched on act.
    connect(optEnableDisableStr[0], &QRadioButton::toggled, this, [this](bool on) { if (on) optEnableDisableStr_Click(0); });
    connect(optEnableDisableStr[1], &QRadioButton::toggled, this, [this](bool on) { if (on) optEnableDisableStr_Click(1); });
    connect(chkHideIdealAlternative, &QCheckBox::clicked, this, [this] { chkHideIdealAlternative_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(chkCopyToParticipants[i], &QCheckBox::toggled, this, [this, i] { chkCopyToParticipants_Click(i); });
    connect(cmdEverything, &QPushButton::clicked, this, [this] {
        // Only the boxes change here; the model gets the two rights when the dialog closes.
        chkAllowViewIndivPairwise->setChecked(true);
        chkAllowViewIndivData->setChecked(true);
    });
    connect(cmdNothing, &QPushButton::clicked, this, [this] {
        chkAllowViewIndivPairwise->setChecked(false);
        chkAllowViewIndivData->setChecked(false);
    });
    connect(cmdCalcNow, &QPushButton::clicked, this, [this] {
        // Runs the main window's own recalculation. The defer choice on this page is not applied
        // until closing, so the command still sees the previous gDeferCalculations.
        if (OptionsHost *m = mHost.get()) m->mnuAssessRecalculateEntireModel_Click();
    });
    connect(txtUpdates, &QLineEdit::textChanged, this, [this] {
        bool ok = false;
        // The text is read in the user's locale, and text that is no number counts as 0. nearbyint
        // takes a half to the even neighbour in the default rounding mode, so 2.5 days become 2
        // and 3.5 become 4.
        double v = QLocale().toDouble(txtUpdates->text().trimmed(), &ok);
        if (!ok) v = 0;
        gProcess().gUpdatesInterval = static_cast<qint16>(std::nearbyint(v));   // three characters: always in range
    });
    // textEdited fires for the user's typing but not for clear() or setText(), so emptying the box
    // in Form_Load does not count as a new password.
    connect(txtNewUserPassword, &QLineEdit::textEdited, this, [this] { mPasswordEdited = true; });
    connect(tabOptions, &QTabWidget::currentChanged, this, [this](int i) { tabOptions_Switch(i); });
}

// ---- showing ------------------------------------------------------------------

void frmOptions::subShowOptions(ModelContext *model, std::unique_ptr<OptionsHost> host, QWidget *parent) {
    // The parent has to be worked out before the next line moves the host away. A given parent
    // wins; otherwise the host's widget is used, but only when there is a model as well, the same
    // condition under which the constructor keeps the host.
    QWidget *over = parent ? parent : model && host ? host->widget() : nullptr;
    frmOptions dlg(model, std::move(host), over);
    // Set before Form_Load so that code reached while filling can already find the dialog.
    // filledFor still answers false until the controls hold their values.
    openInstance() = &dlg;
    dlg.Form_Load();
    Prompt::ExecDialog(dlg, QStringLiteral("frmOptions"));
    dlg.Form_QueryUnload();   // already done by any way of closing; runs once
    // The dialog is a local object, so the pointer must not outlive this call.
    openInstance() = nullptr;
}

void frmOptions::done(int r) {
    // Every way of closing applies: Close, Esc, Enter, the close box.
    Form_QueryUnload();
    // The base call comes after applying, and the result code plays no part: rejecting the dialog
    // stores the settings just as accepting does. There is no way to cancel.
    QDialog::done(r);
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event) {
    // Enter closes the dialog from whichever control has the focus, and returning true keeps the
    // key from that control. In the two decimals boxes decimalsKeyPress decides whether a key is
    // used up.
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            done(QDialog::Accepted);
            return true;
        }
        if (watched == txtNumOfDecimalsInDG || watched == txtNumOfDecimalsInMV)
            return decimalsKeyPress(static_cast<QLineEdit *>(watched), event);
    }
    // The selection waits for the next turn of the event loop, because the box handles the focus,
    // and the mouse click that may have caused it, only after this filter returns, and a click
    // would drop the selection. The box is the timer's context object, so nothing runs once it is
    // gone.
    if (event->type() == QEvent::FocusIn) {
        // Entering a box with text selects all of it.
        for (QLineEdit *b : {txtPathChars, txtAutoSaveEvery, txtMilliSecondDelay, txtNewUserPassword})
            if (watched == b && !b->text().isEmpty())
                QTimer::singleShot(0, b, [b] { b->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

// ---- filling -------------------------------------------------------------------

void frmOptions::Form_Load() {
    // The fill order follows the dependencies between controls: stored values come first, what
    // depends on the role of the user later, and the model's changed flag is put back at the very
    // end, once no reaction can raise it any more.
    ProcessState &g = gProcess();
    OptionsHost *m = mHost.get();
    ModelContext *model = mModel;
    // While this is set, txtPathChars_Change does not tick Show FullPath. Otherwise a stored
    // length of 12 with the full path off would switch the full path on just by being shown.
    mFilling = true;
    // Until this becomes true, the reactions of the data grid's decimals box and of the ID choice
    // return at once, so showing stored values neither changes the model nor redraws the grid.
    mLoaded = false;
    mApplied = false;
    // With a main window the options come from the model and its alternatives grid as they are
    // now; without one they come from the stored settings.
    mW = m ? Options::fcnWindowOptionsOf(*model, m->flxAlts()) : Options::fcnReadWindowOptions();

    // 1. The model's changed flag as it was: filling triggers reactions that raise it.
    mNotSavedOnOpen = m ? model->mEditsNotInWorkingCopy : false;

    // 2. Centred on the screen.
    adjustSize();
    // The size has just been settled by adjustSize, so the halves are right: on a screen 1920 wide
    // starting at 0, a dialog 400 wide goes to 960 - 200 = 760.
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = s->geometry();
        move(r.left() + r.width() / 2 - width() / 2, r.top() + r.height() / 2 - height() / 2);
    }

    // 3. Path display. The length shows the current value also while the full
    // path is off, so that closing without a change keeps it.
    chkFullPath->setChecked(g.gShowFullPath);
    // A negative length stands for all characters and is shown as an empty box. When the full path
    // is off neither button is checked, whatever the length is.
    if (g.gPathChars < 0) {
        txtPathChars->clear();
        checkIndex(grpPathChars, g.gShowFullPath ? 1 : -1);
    } else {
        txtPathChars->setText(QString::number(g.gPathChars));
        checkIndex(grpPathChars, g.gShowFullPath ? 0 : -1);
    }

    // 4. What stands before the alternatives' names in the data grid.
    checkIndex(grpShowAid, mW.ShowNoneAidOrIndex == 1 ? 1 : mW.ShowNoneAidOrIndex == 2 ? 2 : 0);
    // 5.
    chkShowPrioritiesAndHisto->setChecked(g.gShowPrioritiesAndHistogram);
    // 6. 7. Participant settings of the model.
    int openOption = m ? model->mOpenOption : 0;
    // A stored value outside 0 to 2 is shown as option 0, so one button is always checked here.
    checkIndex(grpFileOpen, openOption >= 0 && openOption <= 2 ? openOption : 0);
    // The stored registration password is kept in its stored form and not put
    // into the box; a password typed here replaces it.
    txtNewUserPassword->clear();
    // Until the user types, closing keeps the registration password the model already has.
    mPasswordEdited = false;
    // One number encodes the four boxes: 0 is none, 1 and 2 are the single choices, 3 is both of
    // them and 4 is prompting. The guard keeps the boxes from unticking one another while they are
    // set one after the other.
    int copy = m ? model->mCopyToPartcipantOption : 0;
    mCopyGuard = true;
    chkCopyToParticipants[0]->setChecked(copy == 0);
    chkCopyToParticipants[1]->setChecked(copy == 1 || copy == 3);
    chkCopyToParticipants[2]->setChecked(copy == 2 || copy == 3);
    chkCopyToParticipants[3]->setChecked(copy == 4);
    mCopyGuard = false;
    // 8.
    checkIndex(grpShowAltsOrChildren, mW.ShowAltsOrChildren == 1 || mW.ShowAltsOrChildren == 2 ? mW.ShowAltsOrChildren : -1);
    // An unknown order leaves all three buttons off, and Form_QueryUnload then keeps the stored
    // value instead of replacing it.
    checkIndex(grpJdgOrder, mW.JudgmentOrder >= 0 && mW.JudgmentOrder <= 2 ? mW.JudgmentOrder : -1);
    // 9.
    chkAutoAdvance->setChecked(g.gAutoAdvance);
    // With autoadvance off, a move that was still waiting is dropped.
    if (!g.gAutoAdvance) g.gMoveNextPending = false;
    // 10.
    checkIndex(grpDefer, g.gDeferCalculations ? 1 : 0);
    // 11.
    chkSaveBackupCopies->setChecked(g.gSaveBackupCopies);
    chkIdealAltInDataGrid->setChecked(m ? model->mIdealAltInDataGrid : false);
    chkHideIdealAlternative->setChecked(mW.HideIdealAlternative);
    chkAutoSave->setChecked(mW.PerformAutoSave);
    // 12. Autosave only for a local model file.
    bool localFile = m ? model->mDbSource == 1 : true;
    // Without a model the autosave controls stay enabled, as only the general setting is edited
    // then. The list names its element type because the four pointers are of different classes and
    // a bare brace list could not deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{chkAutoSave, txtAutoSaveEvery, lblMinutes, UpDownAutoSave}) w->setEnabled(localFile);
    // 13.
    txtMilliSecondDelay->setText(QString::number(g.gMoveNextDelay));
    // 14.
    if (mW.AutoSaveFileSaveEvery > 0) {
        txtAutoSaveEvery->setText(QString::number(mW.AutoSaveFileSaveEvery));
        QSignalBlocker b(UpDownAutoSave);
        UpDownAutoSave->setValue(mW.AutoSaveFileSaveEvery);
    } else {
        txtAutoSaveEvery->clear();
    }
    // 15.
    tabOptions->setCurrentIndex(TabView);
    // Called directly as well, because setCurrentIndex emits no signal when that page is already
    // the current one, and the help context would then stay unset.
    tabOptions_Switch(TabView);

    // 17. Fonts the screen offers, sorted.
    QStringList families = QFontDatabase::families();
    // Sorted without regard to case, so that a family whose name starts with a small letter stands
    // among its neighbours and not after Z.
    families.sort(Qt::CaseInsensitive);
    for (QComboBox *c : {cmbFontName, cmbAltFontName, cmbDataFontName}) {
        c->clear();
        c->addItems(families);
        c->setEditable(false);
    }
    // Selects a font by name, ignoring case. A font that this machine does not offer is added, so
    // the stored name is still shown and is written back unchanged on closing. It has to be looked
    // up again after the sort, which moves it away from the end. An empty name selects nothing.
    auto show = [](QComboBox *c, const QString &text) {
        int i = c->findText(text, Qt::MatchFixedString);
        if (i < 0 && !text.isEmpty()) {
            c->addItem(text);
            c->model()->sort(0);
            i = c->findText(text, Qt::MatchFixedString);
        }
        c->setCurrentIndex(i);
    };
    // 18.
    QWidget *tree = m ? static_cast<QWidget *>(TreeViews::mtv(*model)) : nullptr;
    FlexGrid *alts = (m ? m->flxAlts() : nullptr);
    FlexGrid *data = m ? m->flxData() : nullptr;
    // The priorities list: the font of its first cell when the list shows text, else its own.
    QString altsFont = mW.AltsGridFontName.isEmpty() ? font().family() : mW.AltsGridFontName;
    // The stored size and name are the fallback; the grid's own font replaces them, and the font
    // of its first cell replaces that when the cell holds text. The cell comes last because
    // cmbAltFontName_Click sets the font on cells and not on the grid.
    double altsSize = mW.AltsGridFontSize;
    if (alts) {
        altsFont = alts->FontName();
        altsSize = alts->FontSize();
        Guards::Quietly("frmOptions.Form_Load", [&] {
            if (alts->Rows() > 0 && alts->Cols() > 0 && !alts->Text().isEmpty()) {
                altsFont = alts->Cell(flexcpFontName, 0, 0).toString();
                altsSize = alts->Cell(flexcpFontSize, 0, 0).toDouble();
            }
        });
    }
    // The font the tree really uses goes before the stored one, which serves only when there is no
    // tree.
    show(cmbFontName, tree ? tree->font().family() : mW.TreeViewFontName);
    show(cmbAltFontName, altsFont);
    show(cmbDataFontName, !mW.DataGridFontName.isEmpty() ? mW.DataGridFontName : data ? data->FontName() : font().family());
    // 19. The tree's list leaves out 16 and 20.
    cmbFontSize->clear();
    cmbAltFontSize->clear();
    // The alternatives get nine sizes, 8 to 24 in steps of 2, and the tree gets the seven that
    // remain without 16 and 20.
    for (int s = 8; s <= 24; s += 2) {
        cmbAltFontSize->addItem(QString::number(s));
        if (s != 16 && s != 20) cmbFontSize->addItem(QString::number(s));
    }
    auto showSize = [](QComboBox *c, double size) {
        // The size is rounded to a whole number first, so 8.25 selects "8". A size that is not in
        // the list, such as 11, makes the combo editable and is shown as text, so that closing
        // does not replace it with a listed one.
        QString t = QString::number(std::nearbyint(size));
        int i = c->findText(t);
        if (i < 0) {
            c->setEditable(true);
            c->setEditText(t);
        } else {
            c->setCurrentIndex(i);
        }
    };
    showSize(cmbFontSize, tree ? tree->font().pointSizeF() : mW.TreeViewFontSize);
    showSize(cmbAltFontSize, altsSize);
    // 20.
    checkIndex(grpEnableStr, g.gEnableStructuring ? 0 : 1);
    // Set here as well as in optEnableDisableStr_Click, since that reaction runs only when the
    // button's state really changes.
    chkAutoScrollInCV->setVisible(g.gEnableStructuring);
    chkAutoScrollInCV->setChecked(mW.AutoScroll);
    // 21.
    ChkShowPriorityBars->setChecked(g.gShowPriorityBars);
    chkPromptToShowSensGraphs->setChecked(mW.PromptToShowSensGraphs);
    // 22.
    txtNumOfDecimalsInDG->setText(QString::number(Options::fcnDecimalsCount(mW.NumberOfDecimalsInDG)));
    // Unlike the data grid's box, this one reacts without waiting for mLoaded, so filling it
    // already sets the count and the number format in mW and in the model.
    txtNumOfDecimalsInMV->setText(QString::number(Options::fcnDecimalsCount(mW.NumberOfDecimalsInMV)));
    // 23.
    chkRecalculateB4Save->setChecked(g.gRecalculateBeforeSave);
    // 24.
    mLoaded = true;
    // 25. What only the facilitator reaches.
    bool facilitator = m && model->mFacilitator;
    // Without a model nobody counts as facilitator, and both pages stay disabled. Their controls
    // are still filled, because Form_QueryUnload reads them whether or not the user could reach
    // them.
    tabOptions->setTabEnabled(TabOpen, facilitator);
    tabOptions->setTabEnabled(TabAllowParticipants, facilitator);
    fraIdealAlt->setVisible(facilitator);
    // 26.
    chkAllowViewIndivPairwise->setChecked(m ? model->mAllowViewIndivPairwise : false);
    chkAllowViewIndivData->setChecked(m ? model->mAllowViewIndivData : false);
    // 27.
    fraLinkAlts->setVisible(true);
    // Translates the bool to the ids of this group: 2 links and 1 does not.
    checkIndex(grpLink, mW.LinkAltsInDataGrid ? 2 : 1);
    // 28.
    chkSend->setChecked(mW.SendEMail);
    // Filling this box runs its reaction, which writes the same interval back.
    txtUpdates->setText(QString::number(g.gUpdatesInterval));
    // 29.
    if (m) model->changes().takenBack(mNotSavedOnOpen);
    // From here on, a number put into the path length box also ticks Show FullPath.
    mFilling = false;
}

// ---- reactions -------------------------------------------------------------------

void frmOptions::chkFullPath_Click() {
    // Switching the full path on without a choice of length picks all characters. Switching it off
    // removes both the choice and the number, so the length becomes -1 when the dialog closes.
    if (chkFullPath->isChecked()) {
        if (checkedIndex(grpPathChars) < 0) checkIndex(grpPathChars, 1);
    } else {
        checkIndex(grpPathChars, -1);
        txtPathChars->clear();
    }
}

void frmOptions::txtPathChars_Change() {
    digitsOnly(txtPathChars, Options::MaxPathChars, QStringLiteral("The number of characters can be at most %1."));
    // Only a number ticks the box. Emptying leaves it alone, because choosing All empties this box
    // while the full path stays on.
    if (!mFilling && !txtPathChars->text().isEmpty()) chkFullPath->setChecked(true);
}

// Keeps a box to whole numbers within the range its value is kept in: a
// character that is not a digit is refused with the digit filter's warning; a
// digit that takes the number past the range is taken back, and the message
// (tooLarge, with %1 for the largest number) says what the largest is.
void frmOptions::digitsOnly(QLineEdit *box, int maxValue, const QString &tooLarge) {
    // The digit filter runs first and may change the box, so the text is read only after it.
    Globals::subDigitsOnlyTextBox(box);
    QString t = box->text();
    // An empty box or a lone minus sign is unfinished typing and passes without a message;
    // boxNumber reads both as 0.
    if (t.isEmpty() || t == QLatin1String("-")) return;
    bool ok = false;
    qint64 v = t.toLongLong(&ok);
    if (ok && v <= maxValue) return;
    // Reached for a number above the limit and also for one too long for 64 bits, for which ok is
    // false.
    Prompt::MsgBox(tooLarge.arg(maxValue), Prompt::vbExclamation, QString::fromLatin1(Prompt::ProductName), this);
    // A pasted text may be far too long: drop digits until it fits.
    do {
        t.chop(1);
        v = t.toLongLong(&ok);
    } while (!t.isEmpty() && (!ok || v > maxValue));
    // With a limit of 9, the text 57 loses its last digit and 5 is put back. Setting the text
    // fires textChanged again, but the shortened text now fits, so the nested call returns without
    // a second message.
    box->setText(t);
    box->setCursorPosition(t.size());
}

void frmOptions::chkAutoSave_Click() {
    // Keeps the tick and the number in step: unticking empties the minutes, which also takes the
    // up-down to 0, and ticking without a number starts at 1 minute. A number already there is
    // kept.
    if (!chkAutoSave->isChecked())
        txtAutoSaveEvery->clear();
    else if (boxNumber(txtAutoSaveEvery) == 0)
        txtAutoSaveEvery->setText(QStringLiteral("1"));
}

// The arrows drive both the tick and the box; stepping down to 0 switches autosave off. Writing
// the box runs its reaction, which sets the up-down with its signals blocked, so the two do not
// chase each other.
void frmOptions::UpDownAutoSave_Change(int value) {
    chkAutoSave->setChecked(value > 0);
    txtAutoSaveEvery->setText(QString::number(value));
}

void frmOptions::optShowAidIndexNone_Click(int choice) {
    // The chosen value is not stored here. Form_QueryUnload takes it from the radio buttons, while
    // this reaction only has the selected alternatives collected and then reports a changed
    // display when the choice differs from what the model shows.
    if (!mLoaded) return;
    OptionsHost *m = mHost.get();
    if (!m) return;
    m->subCollectSelectedAlts();
    if (choice != mModel->mShowNoneAidOrIndex) DataGridRefresh::showingChanged(*mModel);
}

// A decimals box shows the count it stands for: a 0 or an empty box is
// taken as 3 and then shows 3.
void frmOptions::showDecimalsCount(QLineEdit *box, int count) {
    // Writing only when the text differs ends the recursion: a 0 becomes 3, the new text runs the
    // change reaction once more, and that run finds 3 already shown and stops.
    const QString shown = QString::number(count);
    if (box->text() != shown) box->setText(shown);
}

void frmOptions::txtNumOfDecimalsInDG_Change() {
    if (!mLoaded) return;
    // The limit comes first, so the number read below is the one left in the box. If the text had
    // to be shortened, a nested run of this reaction has already handled it.
    digitsOnly(txtNumOfDecimalsInDG, 9, QStringLiteral("The number of decimal places can be at most %1."));
    int n = int(boxNumber(txtNumOfDecimalsInDG));
    mW.NumberOfDecimalsInDG = Options::fcnDecimalsCount(n);
    if (mModel) {
        mModel->mNumOfDecimalsInDG = static_cast<qint16>(mW.NumberOfDecimalsInDG);
        mModel->mFmtStr = Options::fcnDecimalsFormat(mW.NumberOfDecimalsInDG);
        // Only the data grid shows this format, so a redraw is asked for only while it is the page
        // in front; the model's count and format are set in either case.
        if (mainTab() == MainTabDataGrid) DataGridRefresh::showingChanged(*mModel);
    }
    showDecimalsCount(txtNumOfDecimalsInDG, mW.NumberOfDecimalsInDG);
}

// Takes the last digit found in the text. A pasted letter leaves no digit, which reads as 0 and so
// becomes the default of 3, and the box is then corrected to show it. There is no test of mLoaded,
// so this also runs while the dialog is being filled.
void frmOptions::txtNumOfDecimalsInMV_Change() {
    // Text that is no digit (a paste) goes quietly, as keys other than digits do here.
    QString digits = txtNumOfDecimalsInMV->text();
    digits.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    int n = int(digits.right(1).toInt());
    mW.NumberOfDecimalsInMV = Options::fcnDecimalsCount(n);
    if (mModel) {
        mModel->mNumOfDecimalsInMV = static_cast<qint16>(mW.NumberOfDecimalsInMV);
        mModel->mFmtStrMV = Options::fcnDecimalsFormat(mW.NumberOfDecimalsInMV);
    }
    showDecimalsCount(txtNumOfDecimalsInMV, mW.NumberOfDecimalsInMV);
}

// A digit typed into a decimals box replaces its text. Any other key empties
// the box, which then shows the 3 it stands for; in the data grid's box a
// character that is no digit is refused with the digit filter's warning.
bool frmOptions::decimalsKeyPress(QLineEdit *box, QEvent *event) {
    auto *k = static_cast<QKeyEvent *>(event);
    QString text = k->text();
    const bool erase = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
    // Arrow keys carry no text, and the text of Tab is whitespace other than a blank, so both go
    // on to their normal handling. Backspace and Delete are told apart by key code, and a typed
    // blank counts as a wrong character.
    if (!erase && (text.isEmpty() || (text.at(0).isSpace() && text.at(0) != QLatin1Char(' ')))) return false;   // navigation keys
    QChar c = erase ? QChar() : text.at(0);
    // For an erasing key c is a null character, so erase has to be tested along with the range,
    // and no message is shown for it.
    if (erase || c < QLatin1Char('0') || c > QLatin1Char('9')) {
        if (!erase && box == txtNumOfDecimalsInDG && mLoaded)
            Prompt::MsgBox(QStringLiteral("Invalid character '") + c + QLatin1Char('\''), Prompt::vbExclamation, QString(), box);
        // Emptying the box runs its change reaction, which fills in the default count. The key is
        // used up, so the box does not also insert or delete on its own.
        box->clear();
        return true;
    }
    // Setting the text runs the change reaction before this line returns, so the model's count and
    // format are already new when the main window redraws below.
    box->setText(QString(c));
    OptionsHost *m = mHost.get();
    if (box == txtNumOfDecimalsInDG) {
        int n = c.digitValue();
        // The totals keep a decimals count of their own, and they are worked out again only when
        // it really changes.
        if (m && n != mModel->mNumOfDecimalsInTotals) {
            mModel->mNumOfDecimalsInTotals = static_cast<qint16>(n);
            m->calcTotals(0);
        }
    } else if (m) {
        // The new model view format is in place by now, so both the tree and the priority texts
        // are drawn with it.
        m->subTVrefresh();
        m->updatePriorityTxts();
    }
    return true;
}

void frmOptions::cmbFontName_Click() {
    // mW takes the choice before the main window is told, and without a main window it is all that
    // happens until closing.
    mW.TreeViewFontName = cmbFontName->currentText();
    if (OptionsHost *m = mHost.get()) m->cmbFontName_Click();
}

void frmOptions::cmbFontSize_Click() {
    // The combo can be editable, so its text goes through fcnFontSize rather than being converted
    // directly.
    mW.TreeViewFontSize = Options::fcnFontSize(cmbFontSize->currentText());
    if (OptionsHost *m = mHost.get()) m->cmbFontSize_Click();
}

void frmOptions::cmbAltFontName_Click() {
    mW.AltsGridFontName = cmbAltFontName->currentText();
    Guards::Quietly("frmOptions.cmbAltFontName_Click", [&] {
        // The font is set on columns 0 and 1 over all rows, which is why the grid needs at least
        // one row and two columns. The choice is already in mW, so it is kept even when there is
        // no grid to show it.
        if (FlexGrid *alts = mHost ? mHost->flxAlts() : nullptr; alts && alts->Rows() > 0 && alts->Cols() > 1)
            alts->setCell(flexcpFontName, 0, 0, alts->Rows() - 1, 1, mW.AltsGridFontName);
    });
}

void frmOptions::cmbAltFontSize_Click() {
    // The order of the steps below matters: the grid is cleared and given its font, then its text
    // is put back, and only then are the column widths and row heights fitted, since they depend
    // on both text and font.
    mW.AltsGridFontSize = Options::fcnFontSize(cmbAltFontSize->currentText());
    OptionsHost *m = mHost.get();
    if (!m) return;
    mModel->mAltsGridFontSize = mW.AltsGridFontSize;
    FlexGrid *alts = (m ? m->flxAlts() : nullptr);
    if (alts) {
        alts->Clear();
        alts->setFontName(cmbAltFontName->currentText());
        alts->setFontSize(mW.AltsGridFontSize);
    }
    m->subSetAltFlxText();
    m->updatePriorityTxts();
    m->subsetflxAltsColWidths();
    Guards::Quietly("frmOptions.cmbAltFontSize_Click", [&] {
        if (alts && alts->Cols() > 1) {
            // Wrapping is switched off before the row heights are fitted, so a long name does not
            // make its row several lines high. Only the first two columns take part.
            alts->setWordWrap(false);
            alts->setAutoSizeMode(flexAutoSizeRowHeight);
            alts->AutoSize(0, 1, false, 20);
        }
    });
}

void frmOptions::cmbDataFontName_Click() {
    // Changes the two grids on screen at once. The name itself goes into mW on closing, so without
    // a main window nothing needs doing here.
    OptionsHost *m = mHost.get();
    if (!m) return;
    // Each grid gets its own guarded call and is skipped when it is missing or has no cells, as
    // the cell range ends at the last row and column.
    for (FlexGrid *grid : {m->flxData(), m->flxFormulas()})
        Guards::Quietly("frmOptions.cmbDataFontName_Click", [&] {
            if (grid && grid->Rows() > 0 && grid->Cols() > 0)
                grid->setCell(flexcpFontName, 0, 0, grid->Rows() - 1, grid->Cols() - 1, cmbDataFontName->currentText());
        });
}

// The switch takes effect in the process at once and not on closing. The tools and pane buttons
// are touched only while the model view is the page in front; on other pages only the setting and
// the autoscroll box change.
void frmOptions::optEnableDisableStr_Click(int index) {
    bool enable = index == 0;
    gProcess().gEnableStructuring = enable;
    chkAutoScrollInCV->setVisible(enable);
    OptionsHost *m = mHost.get();
    if (!m || mainTab() != MainTabModelView) return;
    for (const char *key : kStructuringTools) setTool(m, key, enable, enable);
    for (QToolButton *b : {m->vsElButtonTreeViewPane(), m->vsElButtonClusterViewPane(),
                           m->vsElButtonProConPane(), m->vsElButtonAltsDocPane(),
                           m->vsElButtonAllProsConsPane()})
        if (b) b->setVisible(enable);
}

// The ideal alternative can be hidden elsewhere only when the data grid includes it, so without
// that tick this one is taken back straight away.
void frmOptions::chkHideIdealAlternative_Click() {
    if (!chkIdealAltInDataGrid->isChecked()) chkHideIdealAlternative->setChecked(false);
}

// None and Prompt User each stand alone, while the two middle boxes may be combined: ticking 1
// with 2 on keeps both, and ticking 3 clears 0, 1 and 2. Unticking changes no other box.
// setChecked fires toggled, so the guard stops the boxes being cleared from running this again.
void frmOptions::chkCopyToParticipants_Click(int index) {
    if (mCopyGuard) return;
    mCopyGuard = true;
    auto uncheck = [this](std::initializer_list<int> which) {
        for (int i : which) chkCopyToParticipants[i]->setChecked(false);
    };
    if (chkCopyToParticipants[index]->isChecked()) {
        if (index == 0) uncheck({1, 2, 3});
        else if (index == 3) uncheck({0, 1, 2});
        else uncheck({0, 3});
    }
    mCopyGuard = false;
}

void frmOptions::tabOptions_Switch(int index) {
    mHelpContextID = index == TabAllowParticipants ? HelpAllowParticipants : 0;
}

// ---- applying --------------------------------------------------------------------

void frmOptions::Form_QueryUnload() {
    // Both done and subShowOptions call this, and the flag lets only the first call apply
    // anything. It is set before the work starts, so a call that comes back in the middle is
    // ignored too; Form_Load resets it.
    if (mApplied) return;
    mApplied = true;
    ProcessState &g = gProcess();
    OptionsHost *m = mHost.get();
    ModelContext *model = mModel;

    // 1. What would change the display.
    bool displayChange = chkFullPath->isChecked() != g.gShowFullPath || chkAutoAdvance->isChecked() != g.gAutoAdvance ||
                         optDeferCalculate[1]->isChecked() != g.gDeferCalculations ||
                         chkShowPrioritiesAndHisto->isChecked() != g.gShowPrioritiesAndHistogram ||
                         optShowAID->isChecked() != g.gShowGlobalAltIDs ||
                         ChkShowPriorityBars->isChecked() != g.gShowPriorityBars;
    // The old values are kept because both are overwritten further down, and the difference
    // decides whether the ideal alternative has to be added and the lists rebuilt. The display
    // comparison above likewise has to run before the process settings change.
    bool idealWas = m ? model->mIdealAltInDataGrid : false;
    bool hideWas = mW.HideIdealAlternative;

    // 2.
    int showWas = mW.ShowAltsOrChildren;
    // With no button checked the id is -1, and the stored choice stays.
    int show = checkedIndex(grpShowAltsOrChildren);
    if (show == 1 || show == 2) mW.ShowAltsOrChildren = show;
    if (mW.ShowAltsOrChildren != showWas) displayChange = true;
    // 3. Path length: an empty box keeps all characters.
    qint16 pathChars = txtPathChars->text().trimmed().isEmpty()
                           ? qint16(-1)
                           : static_cast<qint16>(std::clamp<qint64>(boxNumber(txtPathChars), 0, Options::MaxPathChars));
    // An empty box has become -1 by now, the same value that Form_Load shows as an empty box, so
    // closing without a change gives no difference here.
    if (pathChars != g.gPathChars) displayChange = true;
    g.gPathChars = pathChars;
    // 4.
    g.gShowFullPath = chkFullPath->isChecked();
    // The process keeps only whether global IDs are shown, while mW keeps the full choice of
    // three.
    g.gShowGlobalAltIDs = optShowAID->isChecked();
    mW.ShowNoneAidOrIndex = optShowAID->isChecked() ? 1 : optShowIndex->isChecked() ? 2 : 0;
    g.gShowPrioritiesAndHistogram = chkShowPrioritiesAndHisto->isChecked();
    g.gShowPriorityBars = ChkShowPriorityBars->isChecked();

    // 6.
    g.gAutoAdvance = chkAutoAdvance->isChecked();
    // With autoadvance off both direction tools disappear. With it on, exactly one is shown, the
    // row tool for direction 0 and the column tool otherwise, but only when the data grid is in
    // front; on other pages they are left as they are.
    if (!g.gAutoAdvance) {
        setTool(m, "ID_PicNextRow", false, false);
        setTool(m, "ID_PicNextCol", false, false);
    } else if (mainTab() == MainTabDataGrid) {
        bool down = mW.DataMoveNextDirection == 0;
        setTool(m, "ID_PicNextRow", down, down);
        setTool(m, "ID_PicNextCol", !down, !down);
    }
    // 7. - 12.
    g.gDeferCalculations = !optDeferCalculate[0]->isChecked();
    mW.LinkAltsInDataGrid = !optLinkAltsInDataGrid[1]->isChecked();
    g.gRecalculateBeforeSave = chkRecalculateB4Save->isChecked();
    // Without a checked button the order stays what it was.
    if (int order = checkedIndex(grpJdgOrder); order >= 0) mW.JudgmentOrder = order;
    g.gSaveBackupCopies = chkSaveBackupCopies->isChecked();
    bool idealNow = chkIdealAltInDataGrid->isChecked();
    mW.HideIdealAlternative = chkHideIdealAlternative->isChecked();

    if (m) {
        // The model gets the new value here, so from this point the earlier state is known only
        // from idealWas.
        WindowEdits::setIdealAlternativeInDataGrid(*model, idealNow);
        mModel->mHideIdealAlternative = mW.HideIdealAlternative;
        // 13. The ideal alternative leaves the data grid.
        if (!idealNow && model->mcAltsGlobal.Count() > 0 && model->mcAltsGlobal.Item(1).AID.compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0) {
            // The ideal alternative is known by being the first global alternative with the ID A0.
            // When the data grid is in front it goes through the window's delete command with row
            // 2 made current first, which needs more than two rows. Otherwise it is taken out of
            // the model's lists directly.
            FlexGrid *data = m->flxData();
            if (mainTab() == MainTabDataGrid && data && data->Rows() > 2) {
                Guards::Quietly("frmOptions.Form_QueryUnload", [&] { data->setRow(2); });
                m->mnuDataEditDeleteAlternative_Click(true);
            } else {
                WindowEdits::removeIdealAlternativeFromLists(*model);
            }
        }
        // 14.
        if (idealNow != idealWas || mW.HideIdealAlternative != hideWas) {
            // The ideal alternative is added before the alternatives' text and the data grid are
            // built anew, so that both include it. Only the step from off to on adds it; a change
            // of hiding alone just rebuilds the display.
            DataGridRefresh::showingChanged(*model);
            if (idealNow && !idealWas) m->subAddIdealAlt();
            m->subSetAltFlxText();
            displayChange = true;
            if (mainTab() == MainTabDataGrid) m->subSwitchInAltDataGrid();
            m->ReplaceAltsFromDataGrid(false);
        }
    }
    // 15.
    mW.DataGridFontName = cmbDataFontName->currentText();
    // 16.
    mW.PerformAutoSave = chkAutoSave->isChecked();
    // The clamp covers what the text reaction lets stand, and an empty box gives 0, which leaves
    // the timer stopped.
    mW.AutoSaveFileSaveEvery = int(std::clamp<qint64>(boxNumber(txtAutoSaveEvery), 0, Options::MaxAutoSaveMinutes));
    QTimer *autoSave = m ? m->tmrAutoSave() : nullptr;
    // Stopped first, so the old interval cannot fire while settings are half applied. It starts
    // again below only when there is a period.
    if (autoSave) autoSave->stop();
    // 17. The model's participant settings (in memory; saved with the model):
    // the model is unsaved by them only when one of them differs.
    if (m) {
        // Begins with the model's present values, so the open option and the password remain as
        // they are unless something below replaces them.
        WindowEdits::ParticipantSettings settings;
        settings.openOption = model->mOpenOption;
        settings.newUserPassword = model->mNewUserPassword;
        if (int open = checkedIndex(grpFileOpen); open >= 0) {
            settings.openOption = open;
            // A password typed here replaces the stored one, in its stored (hashed) form.
            if (open == 2 && mPasswordEdited) settings.newUserPassword = Globals::fcnScramblePassword(txtNewUserPassword->text());
        }
        // None and Prompt User are tested first; otherwise the two middle boxes add up, so both
        // ticked give 1 + 2 = 3, which Form_Load turns back into two ticks. With no box ticked the
        // result is 0, the same as None.
        settings.copyToParticipants = chkCopyToParticipants[0]->isChecked()   ? 0
                                      : chkCopyToParticipants[3]->isChecked() ? 4
                                                                              : (chkCopyToParticipants[1]->isChecked() ? 1 : 0) +
                                                                                    (chkCopyToParticipants[2]->isChecked() ? 2 : 0);
        settings.viewIndividualPairwise = chkAllowViewIndivPairwise->isChecked();
        settings.viewIndividualData = chkAllowViewIndivData->isChecked();
        WindowEdits::setParticipantSettings(*model, settings);
    }
    // 18.
    mW.AutoScroll = chkAutoScrollInCV->isChecked();
    // 19. The autosave timer looks every minute at most; the period is worked out in 64 bits.
    if (autoSave) {
        // One minute is 60000 ms and is used directly. Two minutes are 120000, above 65535, so the
        // timer ticks every 32 seconds instead, and a single tick then does not mean that the full
        // interval has passed. In 32 bits the product would overflow from 35792 minutes on.
        qint64 period = qint64(mW.AutoSaveFileSaveEvery) * 60000;
        if (period > 65535) period = 32000;
        if (period > 0) {
            autoSave->setInterval(int(period));
            autoSave->start();
        }
    }
    // 20.
    g.gMoveNextDelay = int(std::clamp<qint64>(boxNumber(txtMilliSecondDelay), 0, Options::MaxMoveNextDelay));
    // Read through fcnDecimalsCount once more, so an empty box is stored as the default count and
    // not as 0.
    mW.NumberOfDecimalsInDG = Options::fcnDecimalsCount(int(boxNumber(txtNumOfDecimalsInDG)));
    mW.NumberOfDecimalsInMV = Options::fcnDecimalsCount(int(boxNumber(txtNumOfDecimalsInMV)));
    mW.SendEMail = chkSend->isChecked();
    mW.PromptToShowSensGraphs = chkPromptToShowSensGraphs->isChecked();
    // Read again from the combos, because a size combo can be editable and its typed text need not
    // have passed through an activated signal.
    mW.TreeViewFontName = cmbFontName->currentText();
    mW.TreeViewFontSize = Options::fcnFontSize(cmbFontSize->currentText());
    mW.AltsGridFontSize = Options::fcnFontSize(cmbAltFontSize->currentText());
    mW.AltsGridFontName = cmbAltFontName->currentText();

    // Into the main window, then 15. (the data grid anew with its font).
    if (m) {
        // All fields of mW have their final values by now, so the window's options are handed over
        // in one piece. The data grid is built here only if one of the steps above has marked it
        // as out of date.
        Options::subSetWindowOptions(*model, mW);
        if (mainTab() == MainTabDataGrid && !model->mFlxDataUpToDate) m->subSwitchInAltDataGrid();
    }

    // 21. The settings. Without a main window nobody else keeps the window's
    // own fonts and flags, so they are written here too.
    Options::subWriteProgramOptions(mW);
    if (!m) Options::subWriteExitOptions(mW);

    // 22. Redraw what shows the changed options.
    if (m && !model->mAppFilename.isEmpty() && displayChange) {
        // What shows the options is drawn anew; they are the program's
        // settings, no part of the model, so the model stays as saved as it was.
        model->mFlxDataUpToDate = false;
        // Clearing these flags marks both grids as out of date, and the data grid is built again
        // below if it is in front.
        model->mFlxFormulasUpToDate = false;
        model->mcLLcritWhileInFlxData = KeyedCollection<QString>();
        // A cluster view that is not on screen is marked as not loaded, so the drawing near the
        // end of this block skips it.
        if (QWidget *holder = m->vsElClusterHolder(); !holder || !holder->isVisible()) model->mClusterviewLoaded = false;
        if (mainTab() == MainTabDataGrid) m->subSwitchInAltDataGrid();
        m->setDataGridHeadings();
        FlexGrid *alts = (m ? m->flxAlts() : nullptr);
        Guards::Quietly("frmOptions.Form_QueryUnload", [&] {
            if (alts && alts->Rows() > 0 && alts->Cols() > 0) alts->setCell(flexcpFloodPercent, 0, 0, alts->Rows() - 1, 0, 0.0);
        });
        // The tab is read after the data grid has been handled. Pages 1 to 3 get their priority
        // bars either calculated anew, with mCalcNeeded raised first, or wiped by setting the
        // flood percentage to 0.
        int tab = mainTab();
        if (tab >= 1 && tab <= 3) {
            if (g.gShowPriorityBars) {
                model->mCalcNeeded = true;
                m->CalculateAndSetBars();
            } else {
                Guards::Quietly("frmOptions.Form_QueryUnload", [&] {
                    // Modes 1 to 3 name a grid and any other mode leaves nothing to wipe. The
                    // range starts at row 1, so row 0 keeps its look, and a grid with only that
                    // row is skipped.
                    const int mode = mModel->mFlexMode;
                    FlexGrid *flex = mode >= 1 && mode <= 3 ? m->Flex(mode) : nullptr;
                    if (flex && flex->Rows() > 1 && flex->Cols() > 0) flex->setCell(flexcpFloodPercent, 1, 0, flex->Rows() - 1, 0, 0.0);
                });
            }
        }
        // The list is emptied before it is filled, so cells written under the old options do not
        // remain.
        if (alts) alts->Clear();
        m->subsetflxAltsColWidths();
        m->subSetAltFlxText();
        m->subTVrefresh();
        m->updatePriorityTxts();
        // Goes back to the page the dialog was called from, but only when that page number still
        // exists on the strip.
        const int calledFrom = m->mCalledOptionsFromTab();
        if (m->Tab1() && calledFrom >= 0 && calledFrom < m->Tab1()->Tabs())
            m->Tab1()->setCurrTab(calledFrom);
        // The panes have a path length of their own, which has to follow before they are drawn
        // below.
        g.gPathCharsForPanes = g.gPathChars;
        // The structuring panes redraw through the main window, which relays to them.
        if (model->mClusterviewLoaded) m->subDrawClusterView(false);
        m->subDrawProConPane(0);
    }
    // 23. Pane buttons show which panes are open.
    if (m && optEnableDisableStr[0]->isChecked()) {
        // A missing holder counts as not visible, so the choice below works with whichever panes
        // the window has.
        auto visible = [](const QWidget *w) { return w && w->isVisible(); };
        QToolButton *tree = m->vsElButtonTreeViewPane();
        QToolButton *cluster = m->vsElButtonClusterViewPane();
        QToolButton *proCon = m->vsElButtonProConPane();
        // The tree is tested first and the cluster view second; when neither is visible the pro
        // and con pane counts as the open one. Exactly one of the three buttons therefore gets the
        // sunken face.
        QToolButton *open = visible(m->vsELTVholder())        ? tree
                            : visible(m->vsElClusterHolder()) ? cluster
                                                                          : proCon;
        for (QToolButton *b : {tree, cluster, proCon})
            setAppearance(b, b == open ? 3 : 2);
        // The last two buttons are opposites: one is sunken exactly when the other is raised,
        // depending on whether the right-hand pros and cons pane is visible.
        bool all = visible(m->vsElTvRightPCs());
        setAppearance(m->vsElButtonAllProsConsPane(), all ? 3 : 2);
        setAppearance(m->vsElButtonAltsDocPane(), all ? 2 : 3);
    }
    // 24.
    if (m && mainTab() == MainTabDataGrid) {
        // This step only takes tools away while the data grid is in front; it does not bring any
        // back.
        setTool(m, "ID_ViewAlts/Children/InfoDocs", false, false);
        QTreeWidgetItem *sel = TreeViews::mtv(*model) ? TreeViews::mtv(*model)->currentItem() : nullptr;
        // Linking by pairwise comparison is offered only when an item without children is selected
        // in the tree, there are at least two alternatives to compare, and the model links
        // alternatives in its data grid.
        bool link = sel && sel->childCount() == 0 && model->mcAltsGlobal.Count() > 1 && model->mbLinkAltsInDataGrid;
        if (!link) setTool(m, "ID_DataAssessLinkViaPairwise", false, false);
    }
    // 25.
    mLoaded = false;
}
