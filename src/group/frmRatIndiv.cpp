// The group ratings window: its panes and tools, loading, activation,
// resizing and closing, the captions of a cell, the intensity strip and the
// status bar. The cell's data is in frmRatIndiv_data.cpp, the vote grid's
// keys in frmRatIndiv_keys.cpp, moves, commands and navigation in
// frmRatIndiv_commands.cpp.
#include "group/frmRatIndiv.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/ResizeHook.h"
#include "common/UpDown.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "documents/InfoDocsBeside.h"
#include "engine/ActiveParticipants.h"
#include "group/IndivBas.h"
#include "group/KeypadVotes.h"
#include "group/PollBoxPicture.h"
#include "common/StartupSettings.h"
#include "platform/EscapeClose.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/tabs/TabStrip.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ChangeFollower.h"
#include "model/ops/GroupEdits.h"

// One object serves the whole process, made on the first call. It outlives the window, so the pane
// widths and font sizes written when a ratings window closes are there when the next one loads.
// The reference is to the shared object itself, so writes through it are seen by every caller.
RatIndivGlobals &ratIndivGlobals() {
    static RatIndivGlobals g;
    return g;
}

// Takes the participants from the caller instead of loading them, so a window that already holds
// its list passes that list and both show the same people. The braces fill the state by position:
// reordering the fields of MainKeypadState would change what each value means here.
KeypadCode::MainKeypadState mainKeypadState(ModelContext &model, const Engine::ActiveParticipants &active) {
    KeypadCode::MainKeypadState s{model.mAnon, model.mWaveNumber, model.mRespondToKeyPads, {}, {}};
    s.activePIDs = active.pids;
    s.activeKeypads = model.ActivePwaveKP[1];
    return s;
}

KeypadCode::MainKeypadState mainKeypadState(ModelContext &model) {
    // The active participants as the group windows load them; none without a model file.
    Engine::ActiveParticipants active;
    if (model.mAdoCn) {
        active = IndivBas::subLoadActiveParticipants(model);
        // Loading can raise mAbort, which Form_Load takes as the order to close. Here nobody acts
        // on it, so it is cleared and cannot stop the next operation that tests it.
        model.mAbort = false;
    }
    return mainKeypadState(model, active);
}

namespace {

// Sizes in this window are written in twips, 1440 to the inch. Widths go through px and heights
// through py, since the two directions may have different resolutions.
int px(double twips) { return Twips::toPixelsX(twips); }
int py(double twips) { return Twips::toPixelsY(twips); }
// The way back, rounded to whole twips for storage: at 15 twips to the pixel, 100 pixels give
// 1500.
int twX(int pixels) { return int(std::lround(Twips::fromPixelsX(pixels))); }

// The window's tools: menus with their entries (empty key: a separator).
struct MenuDef {
    // The tool key of the menu itself. The same key may also stand among another menu's items,
    // which makes it a submenu there, as ID_Receiver is under ID_File.
    const char *key;
    const char *caption;
    std::vector<std::pair<const char *, const char *>> items;
};

// The order here is the order on the menu bar and within each menu. Built once and kept, because
// buildTools goes through it twice.
const std::vector<MenuDef> &menuDefs() {
    static const std::vector<MenuDef> defs = {
        {"ID_File", "&File",
         {{"ID_Keypadson/off", "&Keypads on/off"}, {"ID_KeypadOptions", "K&eypad Settings"}, {"ID_Receiver", "Rece&iver"},
          {"ID_FacilitatorMenus", "&Facilitator Menus"}, {"", ""}, {"ID_FileSave", "&Save"}, {"ID_Refresh", "&Refresh"},
          {"ID_FileClose", "&Close"}}},
        {"ID_Receiver", "Rece&iver", {{"ID_Receiver_On", "O&n"}, {"ID_Receiver_Off", "O&ff"}}},
        {"ID_Edit", "&Edit",
         {{"ID_EditInfoDocs", "&Information Documents"}, {"ID_EditNote", "&Note"}, {"ID_Edit_Restore", "&Restore"},
          {"ID_Edit_Deleteratings", "&Delete ratings"}}},
        {"ID_View", "&View", {{"ID_View_HideRatings", "&Hide Ratings"}}},
        {"ID_Move", "&Move",
         {{"ID_Move_Up", "&Up"}, {"ID_Move_Down", "&Down"}, {"ID_Move_Left", "&Left"}, {"ID_Move_Right", "&Right"}}},
        {"ID_Wave", "&Wave", {{"ID_Wave_Previous", "&Previous"}, {"ID_Wave_Next", "&Next"}}},
        {"ID_Options", "&Options",
         {{"ID_KeypadDecimals", "&Keypad Decimals"}, {"ID_Option_Anonymous", "&Anonymous"},
          {"ID_Option_Autokeypad", "Autokeypa&d"}, {"ID_Option_KPOffwhenmove", "&KP Off when move"}}},
        {"ID_Assessment", "&Assessment", {{"ID_AssessmentWeightingon/off", "&Weighting on/off"}}},
        {"ID_Help", "&Help",
         {{"ID_HelpContents", "&Contents and Index"}, {"ID_HelpQuickStartGuide", "&Quick Start Guide"},
          {"ID_HelpTutorial", "&Tutorials"}, {"ID_HelpQvOnWeb", "Quorvane on the &Web"}, {"ID_HelpAbout", "&About"}}},
        {"ID_Debug", "&Debug", {{"ID_Debug_One", "&One"}}},
    };
    return defs;
}

// Names the tools that hold an on or off state. buildTools makes these StateButtons and the rest
// plain buttons, so a new tool that is to be given a state with setState has to be listed here
// too.
bool isCheckTool(const QString &key) {
    static const QStringList keys = {"ID_KeypadDecimals", "ID_Option_Anonymous", "ID_Option_Autokeypad",
                                     "ID_Option_KPOffwhenmove", "ID_AssessmentWeightingon/off", "ID_picWeightingon/off",
                                     "ID_picInfoDoc"};
    return keys.contains(key);
}

// Adds one sunken panel to the right of those already there. A minTwips of 0 sets no minimum
// width, and a stretching panel takes the spare width and is aligned left, where the others are
// centred. The status bar is the label's parent.
QLabel *panelLabel(QStatusBar *sb, int minTwips, const QString &tip, bool stretch) {
    auto *l = new QLabel(sb);
    l->setAlignment(stretch ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (minTwips > 0) l->setMinimumWidth(px(minTwips));
    l->setToolTip(tip);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    sb->addWidget(l, stretch ? 1 : 0);
    return l;
}

} // namespace

// Only builds the controls and tools; no data is read until Form_Load. mLoaded tells the two
// stages apart, and the resize and close paths test it.
frmRatIndiv::frmRatIndiv(ModelContext &model, std::unique_ptr<GroupWindowHost> host, QObject *opener)
    : QMainWindow(nullptr), mHost(std::move(host)), mModel(&model), mOpener(opener) {
    // The object has to survive its own closing: mnuFileClose_Click still reads mClosed after
    // close() has returned.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("frmRatIndiv"));
    setWindowTitle(QStringLiteral("Assessment Individuals"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    resize(px(11385), py(7350));
    buildControls();
    buildTools();
    // Esc takes the same path as the Close command, so an unsaved cell is saved or asked about
    // there too.
    EscapeClose::install(this, [this] { mnuFileClose_Click(); });
}

frmRatIndiv::~frmRatIndiv() = default;

// Creates the widgets band by band from top to bottom, then the receiver and the timer. The
// signals are connected at the end, so the ranges, texts and sizes set on the way do not reach the
// handlers.
void frmRatIndiv::buildControls() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("vsElasticWhole"));
    setCentralWidget(central);
    auto *whole = new QVBoxLayout(central);
    whole->setContentsMargins(4, 4, 4, 0);
    whole->setSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    // The caption band: alternative and column on the left, position and thermometers on the right.
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    Mh3dLabel1 = new QLabel(central);
    Mh3dLabel1->setObjectName(QStringLiteral("Mh3dLabel1"));
    Mh3dLabel1->setMinimumHeight(py(480));
    Mh3dLabel1->setFrameShape(QFrame::Panel);
    Mh3dLabel1->setAlignment(Qt::AlignCenter);
    QFont big = bold;
    big.setPointSizeF(12);
    Mh3dLabel1->setFont(big);
    HScroll1 = new QScrollBar(Qt::Horizontal, central);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Positions count from 1, as the covering objectives do. A scroll bar's default range starts
    // at 0, which would be no valid position.
    HScroll1->setRange(1, 1);
    left->addWidget(Mh3dLabel1);
    left->addWidget(HScroll1);
    // The numbers given to the layouts are stretch factors, not widths: 8040 against 3165 gives
    // the left side about 72 percent of the band at any window size.
    top->addLayout(left, 8040);

    auto *right = new QGridLayout;
    UpDown1 = new UpDown(central);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    txtSpin1 = new QLineEdit(QStringLiteral("1"), central);
    txtSpin1->setObjectName(QStringLiteral("txtSpin1"));
    txtSpin1->setAlignment(Qt::AlignCenter);
    txtSpin1->setMaximumWidth(px(700));
    QPalette grey = txtSpin1->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    txtSpin1->setPalette(grey);
    vsElAvgTherm = new QProgressBar(central);
    vsELVarTherm = new QProgressBar(central);
    for (QProgressBar *t : {vsElAvgTherm, vsELVarTherm}) {
        // The bars run from 0 to 100, but the text on them is not that percentage:
        // subSetThermometerCaptions replaces it with the figure itself.
        t->setRange(0, 100);
        t->setTextVisible(true);
        t->setAlignment(Qt::AlignCenter);
    }
    vsElAvgTherm->setObjectName(QStringLiteral("vsElAvgTherm"));
    vsELVarTherm->setObjectName(QStringLiteral("vsELVarTherm"));
    right->addWidget(UpDown1, 0, 0, 2, 1);
    right->addWidget(txtSpin1, 0, 1, 2, 1);
    right->addWidget(new QLabel(QStringLiteral("Avg."), central), 0, 2);
    right->addWidget(vsElAvgTherm, 0, 3);
    right->addWidget(new QLabel(QStringLiteral("Var."), central), 1, 2);
    right->addWidget(vsELVarTherm, 1, 3);
    top->addLayout(right, 3165);
    whole->addLayout(top);

    // The objective and the Next controls.
    auto *wrtBand = new QHBoxLayout;
    vsElWRT = new QLabel(central);
    vsElWRT->setObjectName(QStringLiteral("vsElWRT"));
    vsElWRT->setWordWrap(true);
    vsElWRT->setMinimumHeight(py(480));
    lblNumRat = new QLabel(QStringLiteral("1 of 3"), central);
    lblNumRat->setObjectName(QStringLiteral("lblNumRat"));
    lblNumRat->setFrameShape(QFrame::Box);
    lblNumRat->setAlignment(Qt::AlignCenter);
    lblNumRat->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    csNext = new QPushButton(QStringLiteral("&Next"), central);
    csNext->setObjectName(QStringLiteral("csNext"));
    lblNext = new QLabel(QStringLiteral("PERSON"), central);
    lblNext->setObjectName(QStringLiteral("lblNext"));
    lblNext->setMinimumWidth(px(800));
    wrtBand->addWidget(vsElWRT, 8145);
    wrtBand->addWidget(lblNumRat, 1000);
    wrtBand->addWidget(csNext, 900);
    wrtBand->addWidget(lblNext, 1100);
    whole->addLayout(wrtBand);

    // The intensity strip: boxes 1 to 9 (0 is never shown).
    vsElIntensityHolder = new QWidget(central);
    vsElIntensityHolder->setObjectName(QStringLiteral("vsElIntensityHolder"));
    vsElIntensityHolder->setFixedHeight(py(705));
    // The index in the array is the number on the box, so slot 0 is created as well and stays
    // hidden. Each lambda copies i and so reports its own box.
    for (int i = 0; i <= 9; ++i) {
        auto *b = new QPushButton(vsElIntensityHolder);
        b->setObjectName(QStringLiteral("Intensity%1").arg(i));
        b->setGeometry(px(90), py(50), px(1200), py(600));
        b->setFlat(true);
        b->setAutoFillBackground(true);
        b->hide();
        Intensity[std::size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { Intensity_Click(i); });
    }
    whole->addWidget(vsElIntensityHolder);
    // The boxes share the strip's width, which the layout settles only after the window's own resize.
    new ResizeHook(vsElIntensityHolder, [this] {
        // Before Form_Load and after Form_Unload there is no cell whose boxes could be arranged.
        if (mLoaded) layoutIntensities();
    });

    // The index tab: votes, captions and tree; the poll box.
    VSTab = new QTabWidget(central);
    VSTab->setObjectName(QStringLiteral("VSTab"));
    // Made without a parent; addTab hands it to the tab widget, and addWidget hands the three
    // panes to the splitter, so each is deleted with its owner.
    auto *voteTab = new QSplitter(Qt::Horizontal);
    voteTab->setObjectName(QStringLiteral("VSElasticInVoteTab"));
    voteTab->setAutoFillBackground(true);
    QPalette vp = voteTab->palette();
    vp.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    voteTab->setPalette(vp);
    vsElVotesPeople = new QWidget;
    ssVotes = new FlexGrid(vsElVotesPeople);
    ssVotes->setObjectName(QStringLiteral("ssVotes"));
    (new QVBoxLayout(vsElVotesPeople))->addWidget(ssVotes);
    vsElVotesPeople->layout()->setContentsMargins(0, 0, 0, 0);
    vsElVotesCaptions = new QWidget;
    // The question keeps the height its wrapped lines need at the pane's
    // width, so that long names are never cut at the top and bottom; where
    // the screen has not that much room, the pane scrolls it rather than
    // the window growing past the screen.
    auto *captionScroll = new QScrollArea(vsElVotesCaptions);
    captionScroll->setObjectName(QStringLiteral("captionScroll"));
    captionScroll->setFrameShape(QFrame::NoFrame);
    // The label follows the viewport's width and so wraps at it, while its minimum height, set by
    // fitVoteCaption, is what makes the vertical scroll bar appear when the pane is too low.
    captionScroll->setWidgetResizable(true);
    captionScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    captionScroll->viewport()->setAutoFillBackground(false);
    VSElasticVoteCaptions = new QLabel;
    VSElasticVoteCaptions->setObjectName(QStringLiteral("VSElasticVoteCaptions"));
    VSElasticVoteCaptions->setAlignment(Qt::AlignCenter);
    VSElasticVoteCaptions->setWordWrap(true);
    VSElasticVoteCaptions->setFont(big);
    captionScroll->setWidget(VSElasticVoteCaptions);
    (new QVBoxLayout(vsElVotesCaptions))->addWidget(captionScroll);
    // A new width breaks the lines differently, so the height is worked out again on each resize
    // of the label.
    new ResizeHook(VSElasticVoteCaptions, [this] { fitVoteCaption(); });
    TVratIndiv = new TreeControl;
    TVratIndiv->setObjectName(QStringLiteral("TVratIndiv"));
    voteTab->addWidget(vsElVotesPeople);
    voteTab->addWidget(vsElVotesCaptions);
    voteTab->addWidget(TVratIndiv);
    voteTab->setSizes({px(3930), px(3300), px(3465)});
    VSTab->addTab(voteTab, QStringLiteral("Votes"));
    pP = new PollBoxPicture;
    pP->setObjectName(QStringLiteral("pP"));
    VSTab->addTab(pP, QStringLiteral("Poll Box"));
    whole->addWidget(VSTab, 1);

    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    setStatusBar(sb);

    // A child of the window itself and not of the central widget, so that it can lie over the
    // menu, the tools and the status bar while Form_Load works.
    pCover = new QWidget(this);
    pCover->setObjectName(QStringLiteral("pCover"));
    pCover->setAutoFillBackground(true);
    pCover->hide();

    // The vote grid: headings, the participants' names and their entries.
    ssVotes->setRows(2);
    ssVotes->setCols(3);
    ssVotes->setFixedRows(1);
    ssVotes->setFixedCols(0);
    // Column 0 has no width and is not seen. The names stand in column 1 and the entries in column
    // 2.
    ssVotes->setColWidth(0, 0);
    ssVotes->setTextMatrix(0, 1, QStringLiteral("Participant"));
    ssVotes->setEditable(FlexEditable::flexEDKbdMouse);
    ssVotes->setEditMaxLength(15);
    ssVotes->setColWidth(1, 1500);
    ssVotes->setColWidth(2, 1800);
    ssVotes->setExtendLastCol(true);
    ssVotes->setFloodColor(QColor(153, 204, 255));

    Reply1 = KeypadCode::newReceiver(this);
    Reply1->setObjectName(QStringLiteral("Reply1"));
    IndivRatingsPollboxTimer = new QTimer(this);
    // Single shot, so each start() puts the timeout off again: a run of resizes leads to one
    // timeout, half a second after the last.
    IndivRatingsPollboxTimer->setSingleShot(true);

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(UpDown1, &UpDown::valueChanged, this, [this] { UpDown1_Change(); });
    // textEdited comes from typing alone. Code that writes the position with setText does not call
    // the handler back.
    connect(txtSpin1, &QLineEdit::textEdited, this, [this] { txtSpin1_Change(); });
    connect(csNext, &QPushButton::clicked, this, [this] { csNext_Click(); });
    connect(VSTab, &QTabWidget::tabBarClicked, this, [this](int t) {
        // A click beside the tabs reports -1 and is dropped. The handler waits for the next turn
        // of the event loop, because the click is signalled before the tab widget has changed its
        // page.
        if (t >= 0) QTimer::singleShot(0, this, [this, t] { VSTab_Click(t); });
    });
    connect(TVratIndiv, &TreeControl::NodeClick, this, [this](const TreeNode &n) { TVratIndiv_NodeClick(n); });
    connect(ssVotes, &FlexGrid::BeforeEdit, this, &frmRatIndiv::ssVotes_BeforeEdit);
    connect(ssVotes, &FlexGrid::EnterCell, this, [this] { mbStartNewEntry = true; });
    connect(ssVotes, &FlexGrid::KeyDown, this, &frmRatIndiv::ssVotes_KeyDown);
    connect(ssVotes, &FlexGrid::KeyPressEdit, this, &frmRatIndiv::ssVotes_KeyPressEdit);
    connect(ssVotes, &FlexGrid::ValidateEdit, this, &frmRatIndiv::ssVotes_ValidateEdit);
    connect(Reply1, &Keypads::KeypadReceiver::VoteKey, this, [this](qint16 keypad, const QString &key) {
        // N() is the number of active participants at the moment of the vote, not at the time of
        // connecting.
        if (attached()) mHost->keypadVote(N(), keypad, key);
    });
    connect(Reply1, &Keypads::KeypadReceiver::FacilitatorKey, this, &frmRatIndiv::Reply1_FacilitatorKey);
    connect(Reply1, &Keypads::KeypadReceiver::ReceiverLost, this, [this](const QString &reason) {
        // Typed entries go on working; only the keypads stop.
        if (attached()) mModel->mRespondToKeyPads = false;
        showKeypadStatus();
        Prompt::MsgBox(QStringLiteral("The keypad receiver is no longer connected (%1). Entries can still be typed.")
                           .arg(reason),
                       Prompt::vbOKOnly, QString(), this);
    });
    connect(IndivRatingsPollboxTimer, &QTimer::timeout, this, [this] { IndivRatingsPollboxTimer_Timer(); });
}

// Works in two passes. All menus become tools first, so that when the File menu's items are added
// ID_Receiver already exists as a menu and is hung in as a submenu. In one pass the File menu
// would create it as a plain button.
void frmRatIndiv::buildTools() {
    tlbRI = new ToolbarControl(this);
    tlbRI->setObjectName(QStringLiteral("tlbRI"));
    ToolBand bar = tlbRI->AddMenuBar(QStringLiteral("Menu"));
    for (const MenuDef &m : menuDefs()) tlbRI->AddTool(QString::fromLatin1(m.key), QString::fromUtf8(m.caption), ToolKind::Menu);
    for (const MenuDef &m : menuDefs()) {
        const QString key = QString::fromLatin1(m.key);
        // The receiver menu is reached through the File menu and gets no place of its own on the
        // bar.
        if (key != QLatin1String("ID_Receiver")) bar.Add(key);
        ToolBand band = tlbRI->Tools(key).Menu();
        for (const auto &[k, caption] : m.items) {
            // The empty key of the table: a separator line, for which no tool is made.
            if (!*k) {
                band.AddSeparator();
                continue;
            }
            const QString ik = QString::fromLatin1(k);
            // A key that exists already is reused with the kind and caption it has, and only its
            // place in this menu is new.
            if (!tlbRI->ToolExists(ik))
                tlbRI->AddTool(ik, QString::fromUtf8(caption), isCheckTool(ik) ? ToolKind::StateButton : ToolKind::Button);
            band.Add(ik);
        }
    }
    ToolBand pics = tlbRI->AddToolBar(QStringLiteral("Pictures"));
    static const std::pair<const char *, const char *> pictures[] = {
        {"ID_picSave", "Save"},
        {"ID_picWeightingon/off", "Weighting on/off"},
        {"ID_picInfoDoc", "Show Info Docs"},
        {"ID_PicNoteYes", "Note"},
        {"ID_PicNoteNo", "Note"},
        {"ID_PicInfoYes", "Information"},
        {"ID_PicInfoNo", "Information"},
        {"ID_PicFontUp", "Increase Font Size"},
        {"ID_PicFontDown", "Decrease Font Size"}};
    for (const auto &[k, tip] : pictures) {
        const QString key = QString::fromLatin1(k);
        // None of these keys is in the menu table, so no test for an existing tool is needed. The
        // caption serves as the tooltip too.
        Tool t = tlbRI->AddTool(key, QString::fromUtf8(tip), isCheckTool(key) ? ToolKind::StateButton : ToolKind::Button);
        t.setToolTipText(QString::fromUtf8(tip));
        pics.Add(key);
    }
    if (QMenuBar *mb = tlbRI->menuBar(QStringLiteral("Menu"))) setMenuBar(mb);
    if (QToolBar *tb = tlbRI->toolBar(QStringLiteral("Pictures"))) {
        tb->setMovable(false);
        addToolBar(Qt::TopToolBarArea, tb);
    }
    // Connected after the tools are built, so adding them calls no command.
    connect(tlbRI, &ToolbarControl::ToolClick, this, &frmRatIndiv::tlbRI_ToolClick);
}

// Gives 0 when detached, so loops that run from 1 to N() do nothing then.
int frmRatIndiv::N() const { return attached() ? mActive.count : 0; }
int frmRatIndiv::currentRow() const { return ssVotes->Row(); }

// ---- loading ---------------------------------------------------------------------------

void frmRatIndiv::Form_Load() {
    mHost->subSetToolbarIcons(*tlbRI);
    RatIndivGlobals &g = ratIndivGlobals();
    if (!attached()) return;
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    // The former value is kept and put back on both ways out of the block, rather than setting
    // false, so that a caller who had raised the flag finds it still raised.
    const bool suppressWas = g.gbSuppressRatIndivFocus;
    mHost->setRatIndivLoaded(true);
    // Set before anything can fail: if the load is given up below, Form_Unload must see a loaded
    // window in order to clear the current cell.
    mLoaded = true;
    // Made once. A second Form_Load keeps the follower, which would otherwise report each change
    // twice.
    if (!mFollower) {
        // The window shows every participant's entry of one cell of its objective.
        mFollower = new ChangeFollower(
            model.changes(),
            [this](const ModelChange &c) {
                // An empty id stands for a change not tied to one objective and is taken as well.
                // A change under an objective other than mWRT cannot alter what is shown, so it is
                // passed over.
                return c.kind == ModelChange::Data && attached() &&
                       (c.id.isEmpty() || c.id == mModel->mWRT);
            },
            [this](const ChangeFollower::Pending &) { drawFollowedChanges(); }, this);
        mFollower->setEditor(this);
    }

    mActive = IndivBas::subLoadActiveParticipants(model);
    clsMousePointer pointer;
    pointer.SetCursor();
    // While this is up Form_Resize returns at once, so the layout events of the new status bar do
    // not arrange a half-filled window.
    g.gbSuppressRatIndivFocus = true;
    // The participants could not be loaded. The flag is cleared first, so that it does not outlast
    // this window, and the ordinary close path then undoes what has been set up so far.
    if (model.mAbort) {
        model.mAbort = false;
        g.gbSuppressRatIndivFocus = suppressWas;
        mnuFileClose_Click();
        return;
    }
    SetupStatusBar();
    g.gbSuppressRatIndivFocus = suppressWas;
    VSElasticVoteCaptions->clear();
    vsELVarTherm->setToolTip(QStringLiteral("Variance"));
    vsElAvgTherm->setToolTip(QStringLiteral("Average"));
    ssVotes->setCols(3);
    ssVotes->setColWidth(0, 0);

    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    // The switch is called only while the receiver's state is 0, the state Form_Unload leaves it
    // in. A receiver already in use is left as it is.
    if (Reply1->KeypadState() == 0 && pv.gAutoKeypad) subKeypadsOnOff();
    showKeypadStatus();

    {
        // mbSettingTools is up while states are written, which marks them as set by the code and
        // not clicked. The guard covers just this block and the flag returns to its former value
        // at the end.
        FlagGuard<bool> setting(mbSettingTools, true);
        for (const char *k : {"ID_AssessmentWeightingon/off", "ID_picWeightingon/off"}) {
            Tool t = tlbRI->Tools(QString::fromLatin1(k));
            // Weighting appears twice, in the menu and as a picture. Both are given the same
            // state, and both are disabled when the participants carry no weights.
            t.setEnabled(mActive.weightsExist);
            t.setState(model.mbWeightByPlayer ? 1 : 0);
        }
        for (const char *k : {"ID_PicInfoYes", "ID_PicInfoNo", "ID_PicNoteYes", "ID_PicNoteNo"}) {
            const QString key = QString::fromLatin1(k);
            ToolbarControl *tools = m.tlbMain();
            // The note and information pictures copy what the main toolbar shows. Without that
            // toolbar, or without the tool on it, they are hidden.
            tlbRI->Tools(key).setVisible(tools && tools->ToolExists(key) && tools->Tools(key).Visible());
        }
        tlbRI->Tools(QStringLiteral("ID_Option_Anonymous")).setState(model.mAnon ? 1 : 0);
        tlbRI->Tools(QStringLiteral("ID_Option_Autokeypad")).setState(pv.gAutoKeypad ? 1 : 0);
        tlbRI->Tools(QStringLiteral("ID_Option_KPOffwhenmove")).setState(pv.gKeypadsOffWhenMove ? 1 : 0);
        tlbRI->Tools(QStringLiteral("ID_KeypadDecimals")).setState(g.gbKeypadDecimals ? 1 : 0);
        tlbRI->Tools(QStringLiteral("ID_Debug")).setVisible(false);
        tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(model.mShowInfoDocsDuringDataGrid ? 1 : 0);
    }

    // From here until pCover is hidden near the end, the filling, the fonts and the placing of the
    // window go on behind a blank sheet.
    pCover->setGeometry(0, 0, width(), height());
    pCover->show();
    pCover->raise();

    // The order matters: the tree in use is copied into this window first, and only then does this
    // window's tree become the one in use. The other way round the tree would be copied onto
    // itself. Form_Unload hands the role back.
    mHost->subCopyTv(TreeViews::mtv(model), TVratIndiv);
    TreeViews::mtv(model) = TVratIndiv;

    IndivRatingsPollboxTimer->start(500);
    {
        // The range alone selects no alternative; subIndivRatings does.
        const QSignalBlocker block(UpDown1);
        // With no alternatives the range is 1 to 1 and not 1 to 0; with twelve it is 1 to 12.
        UpDown1->setRange(1, std::max(1, model.mcAltsGlobal.Count()));
    }

    if (model.mcAltsGlobal.Count() == 0) {
        Prompt::MsgBox(QStringLiteral("No alternatives"), Prompt::vbOKOnly, QString(), this);
    } else {
        subIndivRatings();
        double mean = 0, spread = 0;
        CombineValues(mean, spread);
        subSetHideShowMenus();
    }
    {
        // Written again because the model's values may have changed while the cell was loaded
        // above.
        FlagGuard<bool> setting(mbSettingTools, true);
        tlbRI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).setState(model.mbWeightByPlayer ? 1 : 0);
        tlbRI->Tools(QStringLiteral("ID_picWeightingon/off")).setState(model.mbWeightByPlayer ? 1 : 0);
        tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(model.mShowInfoDocsDuringDataGrid ? 1 : 0);
    }

    g.gRatIndivGridFontSize = float(Globals::fcnToDouble(
        Registry::fcnGetSetting(QStringLiteral("Fonts"), QStringLiteral("RatIndivGrid"), QStringLiteral("8")), QLocale::c()));
    // With nothing stored the size is 8. A stored 0 leaves the grid's own font alone. The size has
    // to be set before AutoSize, which measures the names in the current font.
    if (g.gRatIndivGridFontSize != 0)
        ssVotes->setCell(FlexCellProperty::flexcpFontSize, 0, 0, ssVotes->Rows() - 1, ssVotes->Cols() - 1,
                         double(g.gRatIndivGridFontSize));
    ssVotes->AutoSize(1, 1);
    // Keeps the entry column wide enough to type in, however narrow it has become.
    if (ssVotes->ColWidth(2) < 1800) ssVotes->setColWidth(2, 1800);
    if (g.gRatIndivVotesWidth > 0) {
        vsElVotesPeople->resize(px(g.gRatIndivVotesWidth), vsElVotesPeople->height());
        vsElVotesCaptions->resize(px(g.gRatIndivCaptionsWidth), vsElVotesCaptions->height());
    }
    if (g.gRatIndivTreeFontSize != 0) {
        QFont f = TVratIndiv->font();
        f.setPointSizeF(g.gRatIndivTreeFontSize);
        TVratIndiv->setFont(f);
    }
    placeWindow();
    pointer.SetCursor(false, nullptr, clsMousePointer::vbDefault);
    pCover->hide();
    // The scroll bar stands at 1 even when no covering objective exists, so the upper bound is
    // tested too: with an empty collection 1 is greater than 0 and nothing is selected.
    if (HScroll1->value() >= 1 && HScroll1->value() <= mcCoveringObjectives.Count()) {
        TreeNode n = mcCoveringObjectives.Item(HScroll1->value());
        if (n.Exists()) TVratIndiv->setSelectedItem(n);
    }

    // Asked only in distributive mode, which is mSynIdeal 0, and only when calculations are not
    // deferred already.
    if (!gProcess().gDeferCalculations && model.mSynIdeal == 0) {
        if (Prompt::MsgBox(QStringLiteral("Updating totals for Distributive mode can slow individual entries.  "
                                          "Would you like to temporarily defer total calculations?"),
                           Prompt::vbYesNo, QString(), this) == Prompt::vbYes) {
            // Remembers that this window began the deferral, so that closing it does not end one
            // begun elsewhere.
            mbDeferTotals = true;
            gProcess().gDeferCalculations = true;
            if (m.flxData())
                for (int k = 1; k <= model.mcAltsGlobal.Count() && k + 1 < m.flxData()->Rows(); ++k) {
                    if (m.flxData()->TextMatrix(k + 1, 0).isEmpty()) break;
                    m.flxData()->setTextMatrix(k + 1, model.mposTotals, QString());
                }
        }
    }
}

// Puts the window where Form_QueryUnload last recorded it. The state is 0 for normal, 1 for
// minimized and 2 for maximized; for the last two the stored place is not read, since the window
// system decides the size.
void frmRatIndiv::placeWindow() {
    const QString section = QStringLiteral("AssessIndivWindow");
    const int state =
        int(std::lround(Globals::fcnToDouble(Registry::fcnGetSetting(section, QStringLiteral("WindowState"), QStringLiteral("0")), QLocale::c())));
    if (state == 2) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    if (state == 1) {
        setWindowState(Qt::WindowMinimized);
        return;
    }
    // A value not stored falls back to the window's current one, given in twips like the stored
    // values, so a first run passes the test below with the default size.
    auto read = [&](const char *key, int current) {
        return int(std::lround(Globals::fcnToDouble(
            Registry::fcnGetSetting(section, QString::fromLatin1(key), QString::number(current)), QLocale::c())));
    };
    const int l = read("WindowLeft", twX(x())), t = read("WindowTop", twX(y()));
    const int w = read("WindowWidth", twX(width())), h = read("WindowHeight", twX(height()));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1600, 1000);
    // The kept place counts only if its right and bottom edges still lie on the primary screen,
    // which may be smaller than the one it was saved on.
    if (px(l + w) <= screen.width() && py(t + h) <= screen.height()) {
        // The place kept is the frame's (x(), y()), so it is given back as
        // the frame's: placing the inside there put the title bar above a
        // window kept at the screen's top, and the frame's depth lower each time.
        resize(px(w), py(h));
        move(px(l), py(t));
    } else {
        // Three quarters of the screen, in its middle: on 1600 by 1000 the window becomes 1200 by
        // 750 with its corner at 199, 124.
        const QSize s(int(screen.width() * 0.75), int(screen.height() * 0.75));
        resize(s);
        move(screen.center() - QPoint(s.width() / 2, s.height() / 2));
    }
}

// Can be called again: the old panels are taken off and deleted, and their slots emptied, before
// new ones are made. Panels are numbered from 1 to 8 and slot 0 stays empty. The bar is hidden
// meanwhile, so the rebuilding is not seen.
void frmRatIndiv::SetupStatusBar() {
    sb->hide();
    for (QLabel *l : sbPanels)
        if (l) {
            sb->removeWidget(l);
            delete l;
        }
    sbPanels.fill(nullptr);
    sbPanels[1] = panelLabel(sb, 0, QString(), true);
    sbPanels[2] = panelLabel(sb, 825, QStringLiteral("Alternative Row"), false);
    sbPanels[3] = panelLabel(sb, 825, QStringLiteral("Covering Objective Column"), false);
    sbPanels[4] = panelLabel(sb, 1500, QString(), false);
    sbPanels[5] = panelLabel(sb, 700, QString(), false);
    sbPanels[6] = panelLabel(sb, 700, QString(), false);
    sbPanels[7] = panelLabel(sb, 0, QString(), false);
    sbPanels[8] = panelLabel(sb, 950, QString(), false);
    // Panel 8 is a clock.
    auto clock = [this] {
        if (sbPanels[8]) sbPanels[8]->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));
    };
    // Run once by hand, or the panel would stay blank until the first tick 15 seconds later.
    clock();
    if (!sbClock) {
        sbClock = new QTimer(this);
        connect(sbClock, &QTimer::timeout, this, clock);
        sbClock->start(15000);
    }
    sb->show();
}

void frmRatIndiv::setStatusPanel(int panel, const QString &text) {
    // A number outside 1 to 8, or a panel not built yet, is ignored, so callers may report before
    // SetupStatusBar has run.
    if (panel >= 1 && panel <= 8 && sbPanels[std::size_t(panel)]) sbPanels[std::size_t(panel)]->setText(text);
}

QString frmRatIndiv::statusPanel(int panel) const {
    return panel >= 1 && panel <= 8 && sbPanels[std::size_t(panel)] ? sbPanels[std::size_t(panel)]->text() : QString();
}

// Uses the participants this window holds and loads nothing, so the list must be current;
// reloadActiveParticipants renews it.
void frmRatIndiv::showKeypadStatus() {
    if (!attached()) return;
    KeypadCode::MainKeypadState s = mainKeypadState(*mModel, mActive);
    KeypadCode::subShowKeypadStatus(*this, s);
}

// Returns the setting itself and not a copy. What the caller assigns is kept in the shared
// settings and outlives the window.
qint16 &frmRatIndiv::facilitatorPage() { return StartupSettings::values().gRatFacilitatorPage; }

// For callers that change an option elsewhere and want the tool to follow. The guard marks the
// change as not clicked, and a key without a tool is ignored.
void frmRatIndiv::setOptionToolState(const QString &key, int state) {
    FlagGuard<bool> setting(mbSettingTools, true);
    if (tlbRI->ToolExists(key)) tlbRI->Tools(key).setState(state);
}

void frmRatIndiv::reloadActiveParticipants() {
    if (!attached()) return;
    mActive = IndivBas::subLoadActiveParticipants(*mModel);
    // Unlike Form_Load, a failed load does not close the window here, so the flag is cleared for
    // whoever tests it next.
    mModel->mAbort = false;
}

// ---- activation, resizing, closing ---------------------------------------------------------

void frmRatIndiv::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // The event comes both on gaining and on losing activation; only the gain counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmRatIndiv::Form_Activate() {
    if (!attached() || mModel->mCallFromDoEvents) return;
    // With no document window open the documents are off.
    if (mHost->mcOpenInfoDocs().Count() == 0) mModel->mShowInfoDocsDuringDataGrid = false;
    {
        FlagGuard<bool> setting(mbSettingTools, true);
        tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(mModel->mShowInfoDocsDuringDataGrid ? 1 : 0);
    }
    mHost->ActiveSessionChanged();
    emit RatIndivGotFocus();
}

void frmRatIndiv::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // A hidden cover is not kept in step, because Form_Load gives it the full size before showing
    // it.
    if (pCover && pCover->isVisible()) pCover->setGeometry(0, 0, width(), height());
    Form_Resize();
}

void frmRatIndiv::Form_Resize() {
    // Nothing is arranged while minimized, while gRestoringInfoDocHost is set, while focus is
    // suppressed during loading, or outside the loaded life of the window.
    if (isMinimized() || InfoDocs::gRestoringInfoDocHost || ratIndivGlobals().gbSuppressRatIndivFocus || !mLoaded) return;
    if (attached() && mModel->mShowInfoDocsDuringDataGrid) {
        if (isMaximized()) {
            // Room below for the documents: the full width and three quarters of the height.
            const QScreen *scr = screen() ? screen() : QGuiApplication::primaryScreen();
            const QRect avail = scr ? scr->availableGeometry() : QRect();
            // A maximized window leaves no room below and does not keep a size given to it, so it
            // is made normal first. With 1040 pixels of height available the frame then gets 780.
            showNormal();
            Globals::subSetFrameGeometry(this, QRect(avail.x(), avail.y(), avail.width(), int(avail.height() * 0.75)));
        }
        // The state is asked again, since the window may still report itself as maximized after
        // showNormal.
        if (!isMaximized()) Guards::Quietly("frmRatIndiv::Form_Resize", [&] { InfoDocs::placeForRatingsWindow(*mModel); });
    }
    IndivRatingsPollboxTimer->start(500);
    layoutIntensities();
    // Page 1 is the poll box, whose drawing depends on the size. On the votes page it need not be
    // drawn.
    if (VSTab->currentIndex() == 1) subDrawRatingsPollBox();
}

// Shares the strip's width among the intensities, with the same formula as
// setIntensitiesForIndivDataCol; change both together, or the boxes jump at the first resize.
void frmRatIndiv::layoutIntensities() {
    if (!attached()) return;
    const int n = mModel->mcClusterLLcritIntensities.Count();
    // Without intensities there is nothing to divide by. The boxes of the function and direct
    // types keep the widths of their captions.
    if (n == 0) return;
    // Five intensities on a strip of 1000 pixels, at 15 twips to the pixel, give 200 less 1, so
    // 199 pixels each. The count includes those past the ninth, which get no box.
    const int w = vsElIntensityHolder->width() / n - px(20);
    int left = px(90);
    for (int i = 1; i <= std::min(n, 9); ++i) {
        QPushButton *b = Intensity[std::size_t(i)];
        b->setGeometry(left, b->y(), std::max(w, 10), b->height());
        left += b->width() + px(30);
    }
}

// True means the window may close: nothing is unsaved, the save went through, or the user gives
// the entries up. False keeps it open.
bool frmRatIndiv::cellSavedOrGivenUp() {
    if (!mLoaded || !attached() || !mModel->mNotSavedIndiv) return true;
    if (SaveData(mModel->mWRT, mModel->mAID)) return true;
    if (Prompt::MsgBox(QStringLiteral("Close the window anyway? The entries of this cell that could not be saved will be lost."),
                       Prompt::vbYesNo | Prompt::vbQuestion, QString(), this) != Prompt::vbYes)
        return false;
    // Clears the mark so the question is not put twice: mnuFileClose_Click asks first, and the
    // close() that follows comes back here through closeEvent.
    mModel->mNotSavedIndiv = false;
    return true;
}

void frmRatIndiv::closeEvent(QCloseEvent *event) {
    // mClosed lets the settling run once, whichever way the window is closed. It is set before the
    // two steps, so a close asked for while they run does not repeat them.
    if (!mClosed) {
        if (!cellSavedOrGivenUp()) {
            // The user chose to keep the entries: the window stays open and nothing has been
            // undone yet.
            event->ignore();
            return;
        }
        mClosed = true;
        Form_QueryUnload();
        Form_Unload();
    }
    event->accept();
}

void frmRatIndiv::mnuFileClose_Click() {
    if (mClosed || !cellSavedOrGivenUp()) return;
    close();
    if (!mClosed) {
        // A window never shown still settles its cell and hands the tree back.
        mClosed = true;
        Form_QueryUnload();
        Form_Unload();
    }
}

// The first half of closing. It stores the window's place and applies the cell's last results
// while the tree, the current cell and the host are still in place; Form_Unload then takes them
// away.
void frmRatIndiv::Form_QueryUnload() {
    const QString section = QStringLiteral("AssessIndivWindow");
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const int state = windowState() & Qt::WindowMaximized ? 2 : windowState() & Qt::WindowMinimized ? 1 : 0;
    Registry::subSaveSetting(section, QStringLiteral("WindowState"), QString::number(state));
    // The place is stored in the normal state alone. A window closed maximized therefore leaves
    // the last normal place untouched in the registry.
    if (normal) {
        Registry::subSaveSetting(section, QStringLiteral("WindowTop"), QString::number(twX(y())));
        Registry::subSaveSetting(section, QStringLiteral("WindowLeft"), QString::number(twX(x())));
        Registry::subSaveSetting(section, QStringLiteral("WindowWidth"), QString::number(twX(width())));
        Registry::subSaveSetting(section, QStringLiteral("WindowHeight"), QString::number(twX(height())));
    }
    KeypadCode::facilitatorCommands().clear();
    RatIndivGlobals &g = ratIndivGlobals();
    // Stores a real size in place of 0, so the next Form_Load sets the font explicitly.
    if (g.gRatIndivGridFontSize == 0) g.gRatIndivGridFontSize = 8;
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("RatIndivGrid"), Conv::CStr(g.gRatIndivGridFontSize));
    // Kept in memory for the next window of this run; unlike the window's place they are not
    // written to the registry.
    g.gRatIndivVotesWidth = twX(ssVotes->width());
    g.gRatIndivCaptionsWidth = twX(VSElasticVoteCaptions->width());
    // What stands above needs no model and is saved even when detached.
    if (!attached()) return;
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    const int type = formulaType().toInt();
    // Types 1 to 5 are the ones rated here by function, direct value, rating or step. An empty or
    // non-numeric type converts to 0 and falls out, as do a cell without participants and one
    // without an objective.
    if (type >= 1 && type <= 5 && mActive.count > 0 && !model.mWRT.isEmpty()) subApplyWeighting();
    if (gProcess().gDeferCalculations) {
        // The data grid is filled again while the deferral still holds, and the deferral is lifted
        // afterwards, if this window began it.
        Guards::Quietly("frmRatIndiv::Form_QueryUnload", [&] { m.subSetDataGridWithData(); });
        if (mbDeferTotals) gProcess().gDeferCalculations = false;
    }
    mHost->setRatIndivLoaded(false);
}

void frmRatIndiv::Form_Unload() {
    // Set before anything is taken down, and the timer is stopped next, so no late timeout draws
    // into a window being emptied.
    mUnloading = true;
    IndivRatingsPollboxTimer->stop();
    if (!attached()) return;
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    // The documents placed below this window go with it.
    Guards::Quietly("frmRatIndiv::Form_Unload documents", [&] { InfoDocs::closeWithRatingsWindow(model); });
    Guards::Quietly("frmRatIndiv::Form_Unload border", [&] {
        if (m.flxData()) m.flxData()->CellBorder(QColor(0, 0, 255), 0, 0, 0, 0, 0, 0);
    });
    // Empties the current cell while mLoaded is still true and this window's tree is still the one
    // in use.
    if (mLoaded) ChangeCurrentCellGlobals(QString(), QString());
    // Votes are refused first, then the receiver is turned off, then its port is given back for
    // others to open.
    model.mRespondToKeyPads = false;
    Reply1->setKeypadState(0);
    Reply1->ReleasePort();
    // Only when this window's tree is still the one in use; if another has taken over, it keeps
    // the role. Left alone, mtv would point to a tree that dies with this window.
    if (TreeViews::mtv(model) == TVratIndiv) {
        if (m.Tab1() && m.Tab1()->CurrTab() == 0) TreeViews::mtv(model) = m.TV1();
        else TreeViews::mtv(model) = m.TV2() && m.TV2()->NodeCount() > 0 ? m.TV2() : m.TV1();
    }
    mHost->setRatIndivLoaded(false);
    mLoaded = false;
    // Taken into a local and cleared before the call, so a return into this code finds no opener.
    // It is a guarded pointer and reads null if the opener has been deleted meanwhile.
    QPointer<QObject> opener = mOpener;
    mOpener.clear();
    if (!opener.isNull()) Guards::Quietly("frmRatIndiv::Form_Unload resize", [&] { mHost->Form_Resize(); });
}

// ---- captions of a cell ---------------------------------------------------------------------

QString frmRatIndiv::formulaType() const {
    if (!attached()) return QString();
    // The type of the model's current objective, mWRT. Empty when detached or when the objective
    // has no formula, so callers comparing with a digit simply find no match.
    const llCritFormula *f = mModel->mcLLcritFormulas.Find(mModel->mWRT);
    return f ? f->FType.trimmed() : QString();
}

void frmRatIndiv::SetCaptions(const QString &WRT, const QString &AID) {
    // Fills the texts around the cell. The type is taken from mWRT but the formula and the name
    // from the argument, so the caller must have made WRT the current objective first, and the
    // window must be attached. The strip is hidden until its boxes are complete.
    ModelContext &model = *mModel;
    vsElIntensityHolder->hide();
    // An AID not found gives an empty name rather than the previous cell's.
    const AltGlobal *alt = model.mcAltsGlobal.Find(AID);
    mAltName = alt ? alt->AltName : QString();
    Mh3dLabel1->setText(mAltName);

    QString text;
    // The objective's caption comes from the tree's selection and not from WRT, so the selection
    // must have been moved before this call.
    const TreeNode sel = TreeViews::mtv(model) ? TreeViews::mtv(model)->SelectedItem() : TreeNode();
    if (!sel.isNull()) {
        if (gProcess().gShowFullPath) {
            text = IndivBas::fcnNodePathCaption(sel.FullPath(), 0, QStringLiteral("\\"));
            text = strBas::fcnStripPriorityText(text);
        } else {
            text = sel.Text();
        }
    }
    QFont f = font();
    // Up to 80 characters are shown in 8 point, longer texts in 7, to fit the band better.
    if (text.size() < 81) f.setPointSizeF(8);
    else f.setPointSizeF(7);
    vsElWRT->setFont(f);
    vsElWRT->setText(text);

    const QString type = formulaType();
    // Places one box as wide as its caption plus a margin and returns the left edge for the next.
    // The colour is set back because the intensity list paints the same boxes white.
    auto box = [&](int i, const QString &caption, int left) {
        QPushButton *b = Intensity[std::size_t(i)];
        b->setText(caption);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, palette().color(QPalette::Button));
        b->setPalette(p);
        const int w = b->fontMetrics().horizontalAdvance(caption) + px(200);
        b->setGeometry(left, b->y(), w, b->height());
        b->show();
        return left + w + px(30);
    };
    // The types use different numbers of boxes, so all are hidden first and none is left over from
    // the cell before.
    for (int i = 1; i <= 9; ++i) Intensity[std::size_t(i)]->hide();
    const llCritFormula *formula = model.mcLLcritFormulas.Find(WRT);
    if (type == QLatin1String("4") || type == QLatin1String("5")) {
        setIntensitiesForIndivDataCol(WRT);
    } else if ((type == QLatin1String("1") || type == QLatin1String("2")) && formula) {
        const float c = Globals::fcnToSingle(formula->Curvature, QLocale::c());
        int left = px(90);
        left = box(1, type == QLatin1String("1") ? QStringLiteral("Increasing Utility Function")
                                                 : QStringLiteral("Decreasing Utility Function"), left);
        // The sign of the curvature names the shape: empty or 0 is Linear, 0.5 is Concave and -2
        // is Convex.
        left = box(2, formula->Curvature.trimmed().isEmpty() || c == 0 ? QStringLiteral("Linear")
                      : c > 0 ? QStringLiteral("Concave") : QStringLiteral("Convex"), left);
        left = box(3, QStringLiteral("Low = ") + formula->Low, left);
        box(4, QStringLiteral("High = ") + formula->High, left);
    } else if (type == QLatin1String("3")) {
        box(1, QStringLiteral("Direct priorities from 0. to 1.0"), px(90));
    }
    static const QHash<QString, QString> headings = {{"4", "RATINGS"}, {"5", "STEP"}, {"1", "INCREASING"}, {"2", "DECREASING"},
                                                     {"3", "DIRECT"},  {"8", "NONE"}, {"9", "PAIRWISE"}};
    // A type not in the table gives an empty heading.
    ssVotes->setTextMatrix(0, 2, headings.value(type));
    const NodeDefs *def = model.mcNodeDefs.Find(WRT);
    mWRTName = def ? def->NodeName : QString();
    const QChar cr(13);
    // For the alternative Car under Cost the lines are Rate, Car, with respect to and Cost, with a
    // blank line between each two. The returns become line feeds below, where the label breaks its
    // lines.
    const QString question = QStringLiteral("Rate") + cr + cr + mAltName.trimmed() + cr + cr +
                             QStringLiteral(" with respect to ") + cr + cr + mWRTName;
    VSElasticVoteCaptions->setText(QString(question).replace(cr, QLatin1Char('\n')));
    // A new text need not change the label's size, in which case the resize hook would not run; so
    // the height is fitted here as well.
    fitVoteCaption();
    vsElIntensityHolder->show();
}

// Sets the minimum height to what the wrapped text needs at the present width. It writes only when
// the value differs, which ends the circle of a new height causing a resize and the resize calling
// this again. An empty text leaves the height as it was.
void frmRatIndiv::fitVoteCaption() {
    QLabel *l = VSElasticVoteCaptions;
    const int need = l->text().isEmpty() ? 0 : l->heightForWidth(l->width());
    if (need > 0 && need != l->minimumHeight()) l->setMinimumHeight(need);
}

void frmRatIndiv::setIntensitiesForIndivDataCol(const QString &WRT) {
    ModelContext &model = *mModel;
    // Rebuilt from nothing, so that position k in the collection and box k stand for the same
    // intensity.
    model.mcClusterLLcritIntensities.Clear();
    const bool ratings = formulaType() == QLatin1String("4");
    std::vector<llCritIntensity> list;
    for (const llCritIntensity &i : model.mcLLcritIntensities) {
        if (i.WRT.compare(WRT, Qt::CaseInsensitive) != 0) continue;
        // Scanned from the last towards the first: after the first that ranks as high (ratings) or as low (steps).
        int pos = 0;
        // With ratings .5 and .3 in the list, another .5 goes to the second place, so equals keep
        // the model's order. With steps 1 and 5, a 3 goes between them. If none qualifies, the new
        // one goes to the front.
        for (int k = int(list.size()) - 1; k >= 0; --k) {
            const bool after = ratings ? float(list[std::size_t(k)].Lpriority) >= float(i.Lpriority)
                                       : float(list[std::size_t(k)].StepGE) <= float(i.StepGE);
            if (after) {
                pos = k + 1;
                break;
            }
        }
        list.insert(list.begin() + pos, i);
    }
    const int n = int(list.size());
    // The test for 0 avoids dividing by the number of an empty list.
    const int width = n > 0 ? vsElIntensityHolder->width() / n - px(20) : 0;
    int left = px(90);
    for (int k = 1; k <= n; ++k) {
        const llCritIntensity &i = list[std::size_t(k - 1)];
        const QString key = i.WRT + i.IID;
        // The list holds copies and the walk through the model's collection has ended, so writing
        // back to the model here disturbs no running loop.
        GroupEdits::replaceObjectiveIntensity(model, i);
        model.mcClusterLLcritIntensities.Add(i, key);
        // Intensities past the ninth stay in the collection but have no box to be shown in.
        if (k > 9) continue;
        QPushButton *b = Intensity[std::size_t(k)];
        QPalette p = b->palette();
        p.setColor(QPalette::Button, Qt::white);
        b->setPalette(p);
        b->setGeometry(left, b->y(), std::max(width, 10), b->height());
        left += b->width() + px(30);
        // The leading colons are needed: inside this class Intensity is the array of boxes and
        // hides the type. Where no intensity is found, its IID serves as the name.
        const ::Intensity *in = model.mcIntensities.Find(i.IID);
        QString caption = in ? in->IntensityName : i.IID;
        if (!ratings) caption += QStringLiteral(" : ") + Conv::CStr(i.StepGE);
        // The second line carries the box number and the priority with three decimals. Steps show
        // their lower bound after the name and again on a line of its own.
        caption += QChar(13) + QStringLiteral(" %1").arg(k) + Conv::Format(i.Lpriority, QStringLiteral("  (#.000)"));
        if (!ratings) caption += QChar(13) + Conv::CStr(i.StepGE);
        b->setText(caption.replace(QChar(13), QLatin1Char('\n')));
        b->show();
    }
    // Hides the boxes a longer list may have left from the objective before.
    for (int k = n + 1; k <= 9; ++k) Intensity[std::size_t(k)]->hide();
}

// Changes the text on the bars and leaves their filling alone. The spread comes first here, while
// CombineValues takes the mean first; both are doubles, so the compiler does not notice a swap.
void frmRatIndiv::subSetThermometerCaptions(double spread, double mean) {
    vsELVarTherm->setFormat(Conv::Format(spread, QStringLiteral("0.##0")));
    vsElAvgTherm->setFormat(Conv::Format(mean, QStringLiteral("0.##0")));
}
