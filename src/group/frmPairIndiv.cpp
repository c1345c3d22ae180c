// The group pairwise window's spine: its controls and tools, opening,
// activation and closing, the cluster set-up, the judgments of the current
// pair, the votes grid and pair map, the mean display and the pages. Moving,
// keypads, the toolbar's commands, timers and layout, documents and fonts are
// in frmPairIndiv_commands.cpp.
#include "group/frmPairIndiv.h"
#include "engine/ClusterInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "engine/JudgmentWrite.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "platform/db/Connection.h"
#include "common/Guards.h"
#include "common/Registry.h"
#include "common/clsColors.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/PairwiseView.h"
#include "group/PairIndivBars.h"
#include "hierarchy/TreeSupport.h"
#include "common/StartupSettings.h"
#include "platform/EscapeClose.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ops/GroupEdits.h"
#include "model/ops/HierarchyEdits.h"

using PairIndivBars::TwipsPerPixel;

namespace {

// The settings section for the window's placement, its divider and its document pane. Font sizes
// go to a section called Fonts instead.
const QString kSection = QStringLiteral("PairIndivWindow");
const QColor kGrey(128, 128, 128);

QColor colorOf(quint32 ref) { return clsColors::toColor(ref); }

// Reads a setting as a number. A text that does not parse gives 0 and not the default, so callers
// for which 0 makes no sense check the result themselves, as Form_Load does when it turns a
// graphical font size of 0 into 8.
double settingNumber(const QString &section, const QString &key, const QString &def) {
    double v = 0;
    const QString text = Registry::fcnGetSetting(section, key, def);
    if (StartupSettings::fcnLeadingNumber(text, v)) return v;
    return 0;
}

} // namespace

// Blue stands for the row element of a pair and red for the column element. Captions, vote
// columns, name cells, bars and the mean's pointer take their colours from these two functions, so
// a colour names the same side everywhere in the window.
QColor frmPairIndiv::gRowElementColor() { return QColor(0, 0, 255); }
QColor frmPairIndiv::gColElementColor() { return QColor(255, 0, 0); }

frmPairIndiv::frmPairIndiv(ModelContext &model, std::unique_ptr<GroupWindowHost> host, QObject *opener, QWidget *parent)
    : QMainWindow(parent), mHost(std::move(host)), mModel(&model), mOpener(opener) {
    // Qt does not delete the window on close by default here; an opener that wants it deleted sets
    // the attribute again after construction.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Individual Judgments"));
    mScaleValues = {99.9f, 9, 6, 4, 3, 2, 1, -2, -3, -4, -6, -9, -99.9f};
    createControls();
    createTools();
    // Escape goes through the same command as the Close tool, so pending votes get the same
    // treatment on both ways out.
    EscapeClose::install(this, [this] { mnuFileClose_Click(); });
}

frmPairIndiv::~frmPairIndiv() = default;

bool frmPairIndiv::combinedShown() const { return int(openersModel().mPID) == 1; }

// The call to host() is made for its check alone: without a main window it throws, so the model is
// not handed out for a detached window.
ModelContext &frmPairIndiv::openersModel() const {
    host();
    return *mModel;
}

// Throws instead of returning an empty host. Event handlers that can run while the window is
// detached therefore test attached() first and leave quietly.
GroupWindowHost &frmPairIndiv::host() const {
    if (!attached()) throw QvError(QStringLiteral("The group pairwise window has no main window"));
    return *mHost;
}

// Gives a row height in twips, the larger of two measures. One point is 20 twips, so an 8 point
// font gives 160 from the first; the second is the font's real line height in pixels, converted,
// and wins where the line needs more room than the nominal size.
double frmPairIndiv::barTitleHeight(const QFont &font) {
    return std::max(20.0 * font.pointSizeF(), QFontMetrics(font).height() * TwipsPerPixel);
}

int frmPairIndiv::twipsWidth() const { return int(width() * TwipsPerPixel); }

TreeNode frmPairIndiv::selectedNode() const { return TVpairIndiv ? TVpairIndiv->SelectedItem() : TreeNode(); }

// Returns an empty cluster for a detached window or an empty selection, so callers need no check
// of their own before asking. The cluster is laid out under the comparison now in force, and its
// elements are numbered from 1.
Engine::LaidOutCluster frmPairIndiv::shownCluster() const {
    const TreeNode node = selectedNode();
    if (!attached() || node.isNull()) return Engine::LaidOutCluster();
    return Engine::laidOutAsShown(*mModel, Nodes::clusterOf(node), mComparison);
}

// ============================================================================
// ---- controls ----
// ============================================================================

void frmPairIndiv::createControls() {
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);

    // Top: the pair map beside the captions of the pair.
    auto *top = new QHBoxLayout;
    flxSpots = new FlexGrid(central);
    flxSpots->setObjectName(QStringLiteral("flxSpots"));
    // With no fixed rows or columns, map cell (r, c) counted from 0 stands for the pair (r + 1, c
    // + 1) counted from 1. The code converts between the two in many places; a header row added
    // here would shift them all.
    flxSpots->setFixedRows(0);
    flxSpots->setFixedCols(0);
    flxSpots->setFixedSize(130, 110);
    flxSpots->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxSpots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top->addWidget(flxSpots);
    vsELCaptionNames = new QWidget(central);
    auto *caps = new QVBoxLayout(vsELCaptionNames);
    caps->setContentsMargins(0, 0, 0, 0);
    txtWRT = new QLabel(vsELCaptionNames);
    txtWRT->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    txtWRT->setWordWrap(true);
    caps->addWidget(txtWRT);
    auto *factors = new QHBoxLayout;
    // Index 1 is the row element and index 2 the column element, as in mPairRow and mPairCol;
    // index 0 is not used. The event filter installed here makes the captions react to mouse
    // clicks by changing their font size.
    for (int i = 1; i <= 2; ++i) {
        txtFactors[i] = new QLabel(vsELCaptionNames);
        txtFactors[i]->setWordWrap(true);
        txtFactors[i]->setFrameShape(QFrame::Box);
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSize(14);
        f.setBold(true);
        txtFactors[i]->setFont(f);
        txtFactors[i]->installEventFilter(this);
        factors->addWidget(txtFactors[i], 1);
    }
    txtFactors[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSize(12);
        f.setBold(true);
        txtWRT->setFont(f);
        txtWRT->installEventFilter(this);
    }
    caps->addLayout(factors);
    top->addWidget(vsELCaptionNames, 1);
    outer->addLayout(top);

    // The documents of the pair's elements and of their parent.
    vsElInfoDoc = new QWidget(central);
    auto *docs = new QHBoxLayout(vsElInfoDoc);
    docs->setContentsMargins(0, 0, 0, 0);
    vsElInfoDocSplit = new QSplitter(Qt::Horizontal, vsElInfoDoc);
    // The loop runs over the addresses of the three members, so each new pane is stored in its
    // member as it is made. The copy in pane is what the menu handler captures; capturing the loop
    // variable by reference would leave it dangling once the loop ends.
    for (QTextEdit **t : {&rtLeftFactor, &rtWRT, &rtRightFactor}) {
        QTextEdit *pane = *t = new QTextEdit(vsElInfoDocSplit);
        pane->setReadOnly(true);
        pane->installEventFilter(this);
        // The custom policy replaces the text edit's standard menu by a single entry, which opens
        // the document of the element that the pane shows.
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](const QPoint &at) {
            QMenu menu(pane);
            QAction *doc = menu.addAction(QStringLiteral("&Information Document"));
            if (menu.exec(pane->mapToGlobal(at)) == doc) mnuPaneInformationDocument(pane);
        });
        vsElInfoDocSplit->addWidget(pane);
    }
    docs->addWidget(vsElInfoDocSplit);
    vsElInfoDoc->setVisible(false);
    outer->addWidget(vsElInfoDoc);

    // The mean and spread beside the votes.
    vsElAverages = new QWidget(central);
    auto *avg = new QHBoxLayout(vsElAverages);
    avg->setContentsMargins(0, 0, 0, 0);
    // Makes a caption and its value side by side and stores both in the members passed by
    // reference. The captions change with the weighting in setGeomMeanAndVarianceLabels, the
    // values with each new mean.
    auto pair = [&](QLabel *&tag, QLabel *&value, const QString &caption) {
        tag = new QLabel(caption, vsElAverages);
        value = new QLabel(QStringLiteral("    0"), vsElAverages);
        value->setMinimumWidth(50);
        avg->addWidget(tag);
        avg->addWidget(value);
    };
    pair(GeomMeanTag, GeomMeanTxt, QStringLiteral("Geometric Av."));
    pair(GeomVarTag, GeomVarTxt, QStringLiteral("Geometric Var."));
    VSElThermom = new QProgressBar(vsElAverages);
    // The range fits the spread of the votes, which setGeomMeanDisplay passes as a percentage: a
    // spread of 0.35 fills the bar to 35.
    VSElThermom->setRange(0, 100);
    VSElThermom->setTextVisible(false);
    VSElThermom->setMaximumWidth(120);
    VSElThermom->setMaximumHeight(14);
    avg->addWidget(VSElThermom);
    pair(lblVotesTag[0], lblVotes[0], QStringLiteral("Votes:"));
    pair(lblVotesTag[1], lblVotes[1], QStringLiteral("Of:"));
    avg->addStretch(1);
    outer->addWidget(vsElAverages);

    picPointerContainer = new PairIndivBars::PointerStrip(central);
    outer->addWidget(picPointerContainer);

    // The pages: votes grid and tree, bars, poll boxes.
    Vtab = new QTabWidget(central);
    vsElVerbNumTab = new QSplitter(Qt::Horizontal, Vtab);
    grdIndiv = new FlexGrid(vsElVerbNumTab);
    grdIndiv->setObjectName(QStringLiteral("grdIndiv"));
    // Column 0 is the running number, column 1 the participant's name, and columns 2 to 18 are the
    // 17 steps of the scale. Column 10 is the middle, equal; columns to its left favour the row
    // element, columns to its right the column element.
    grdIndiv->setCols(19);
    grdIndiv->setFixedCols(1);
    // No header row, so participant i, counted from 1, is in row i - 1.
    grdIndiv->setFixedRows(0);
    TVpairIndiv = new TreeControl(vsElVerbNumTab);
    TVpairIndiv->setObjectName(QStringLiteral("TVpairIndiv"));
    vsElVerbNumTab->addWidget(grdIndiv);
    vsElVerbNumTab->addWidget(TVpairIndiv);
    vsElVerbNumTab->setStretchFactor(0, 3);
    vsElVerbNumTab->setStretchFactor(1, 1);
    // The order of the three addTab calls fixes the page numbers 0 votes grid, 1 bars and 2 poll
    // boxes. Those numbers are written out wherever the current page is tested or set, so a page
    // put in between would break the tests.
    Vtab->addTab(vsElVerbNumTab, QStringLiteral("Ver&bal"));

    auto *scroll = new QScrollArea(Vtab);
    vpPairInd = scroll;
    // The picture sets its own size in drawAllBars, as high as the participants need. Were the
    // scroll area to resize it, the bars below the visible part could not be scrolled to.
    scroll->setWidgetResizable(false);
    Picture1 = new PairIndivBars::BarsPicture;
    Picture1->resize(800, 200);
    scroll->setWidget(Picture1);
    Vtab->addTab(scroll, QStringLiteral("&Graphical"));

    pP = new PairIndivBars::PollPicture(Vtab);
    Vtab->addTab(pP, QStringLiteral("Po&ll"));
    outer->addWidget(Vtab, 1);

    VSElasticCompareTerms = new QWidget(central);
    auto *terms = new QHBoxLayout(VSElasticCompareTerms);
    terms->setContentsMargins(0, 0, 0, 0);
    const char *const words[] = {" 1 = Equal ", " 3 = Moderate ", " 5 = Strong ", " 7 = Very Strong ", " 9 = Extreme "};
    for (int i = 1; i <= 5; ++i) {
        IntnLbl[i] = new QLabel(QString::fromLatin1(words[i - 1]), VSElasticCompareTerms);
        IntnLbl[i]->setFrameShape(QFrame::Panel);
        terms->addWidget(IntnLbl[i]);
    }
    terms->addStretch(1);
    outer->addWidget(VSElasticCompareTerms);

    xfer = new QPushButton(QStringLiteral("Xfer"), central);
    xfer->setVisible(false);

    setCentralWidget(central);

    sb = new QStatusBar(this);
    // Panels are numbered from 1 to 8, the range UpdatePairwiseStatusBar accepts. The first one
    // stretches and takes the message; the others keep to the right.
    for (int i = 1; i <= 8; ++i) {
        sbPanel[i] = new QLabel(sb);
        if (i == 1) sb->addWidget(sbPanel[i], 1);
        else sb->addPermanentWidget(sbPanel[i]);
    }
    setStatusBar(sb);

    // Three timers with different lives: the status timer ticks every minute from Form_Load on,
    // the refresh timer gets its interval in Form_Activate, and the last one fires once, 100 ms
    // after subIndivPairwise has started it. Form_Unload stops all three.
    StatTimer = new QTimer(this);
    StatTimer->setInterval(60000);
    TimerAutoRefresh = new QTimer(this);
    tmrTVtoGoal = new QTimer(this);
    tmrTVtoGoal->setInterval(100);
    tmrTVtoGoal->setSingleShot(true);
    Reply2 = KeypadCode::newReceiver(this);

    // Events.
    connect(grdIndiv, &FlexGrid::Click, this, [this] { grdIndiv_Click(); });
    connect(grdIndiv, &FlexGrid::DblClick, this, [this] { grdIndiv_DblClick(); });
    // The scroll tip names the participant of the row: row 4 gives " 5) " followed by the name in
    // column 1.
    connect(grdIndiv, &FlexGrid::BeforeScrollTip, this, [this](int row) {
        grdIndiv->setScrollTipText(QStringLiteral(" %1) %2").arg(row + 1).arg(grdIndiv->TextMatrix(row, 1).trimmed()));
    });
    connect(flxSpots, &FlexGrid::AfterRowColChange, this,
            [this](int oR, int oC, int nR, int nC) { flxSpots_AfterRowColChange(oR, oC, nR, nC); });
    connect(TVpairIndiv, &TreeControl::MouseDown, this, [this](int, int, int x, int y) { TVpairIndiv_MouseDown(x, y); });
    connect(TVpairIndiv, &TreeControl::NodeClick, this, [this](const TreeNode &) {
        if (attached()) host().subRedraw();
        TVpairIndiv_Click();
    });
    connect(Vtab, &QTabWidget::currentChanged, this, [this](int) { Vtab_Click(); });
    connect(vsElVerbNumTab, &QSplitter::splitterMoved, this, [this](int, int) { vsElVerbNumTabLeft_Resize(); });
    connect(xfer, &QPushButton::clicked, this, [this] { xfer_Click(); });
    connect(StatTimer, &QTimer::timeout, this, [this] { StatTimer_Timer(); });
    connect(TimerAutoRefresh, &QTimer::timeout, this, [this] { TimerAutoRefresh_Timer(); });
    connect(tmrTVtoGoal, &QTimer::timeout, this, [this] { tmrTVtoGoal_Timer(); });
    connect(Reply2, &Keypads::KeypadReceiver::VoteKey, this, [this](qint16 k, const QString &key) { Reply2_VoteKey(k, key); });
    connect(Reply2, &Keypads::KeypadReceiver::FacilitatorKey, this, [this](const QString &key) { Reply2_FacilitatorKey(key); });

    // The picture keeps no votes. It asks for them through this function, which copies the
    // judgments, geometry and colours held at that moment, so after a change of vote a repaint is
    // enough. With no participants there is no first title, and the window's font is used.
    Picture1->input = [this] {
        PairIndivBars::BarsInput in;
        in.judgments = mPairJudgments;
        in.geometry = mBar;
        in.rowColor = gRowElementColor();
        in.colColor = gColElementColor();
        in.font = barTitle.size() > 1 ? barTitle[1]->font() : font();
        return in;
    };
    Picture1->mouseDown = [this](double x, double y) { Picture1_MouseDown(x, y); };
    Picture1->mouseMove = [this](double x, double y) { Picture1_MouseMove(x, y); };
    Picture1->mouseUp = [this] { Picture1_MouseUp(); };
    resize(1100, 700);
}

bool frmPairIndiv::eventFilter(QObject *watched, QEvent *event) {
    // A document pane that gets the focus becomes the main window's current document pane. The
    // element it shows is remembered too, unless the pane has none, in which case the element
    // remembered earlier stays.
    if (event->type() == QEvent::FocusIn && attached())
        for (QTextEdit *pane : {rtLeftFactor, rtWRT, rtRightFactor})
            if (watched == pane) {
                mHost->setPairIndivDocumentPane(pane);
                if (const QString key = paneElement(pane); !key.isEmpty()) mFocusInfoDocNID = key;
            }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The loop starts at 1 because slot 0 of barTitle holds no label. A double click on a
        // title clears that participant's vote, and returning true ends the event here.
        for (int i = 1; i < int(barTitle.size()); ++i)
            if (watched == barTitle[std::size_t(i)]) {
                barTitle_DblClick(i);
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // Buttons are turned into 1 for left, 2 for right and 4 for the rest. The first two change
        // the font size; another button leaves the size alone but still has the caption height
        // worked out again.
        const int button = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2 : 4;
        if (watched == txtFactors[1] || watched == txtFactors[2]) {
            if (button == 1 || button == 2) {
                // Both factor captions change with one click on either, so the two elements of the
                // pair are not shown at different steps. The resulting sizes are noted below, and
                // Form_Load applies those that are 8 or more.
                subChangeFontSize(button == 1 ? 1 : 0, txtFactors[2]);
                subChangeFontSize(button == 1 ? 1 : 0, txtFactors[1]);
            }
            SetCaptionHeight(static_cast<QLabel *>(watched));
            gFactorALabelFontSize = float(txtFactors[1]->font().pointSizeF());
            gFactorBLabelFontSize = float(txtFactors[2]->font().pointSizeF());
            gWRTLabelFontSize = float(txtWRT->font().pointSizeF());
            flxSpots->setFocus();
        } else if (watched == txtWRT) {
            if (button == 1 || button == 2) subChangeFontSize(button == 1 ? 1 : 0, txtWRT);
            SetCaptionHeight(txtWRT);
            gWRTLabelFontSize = float(txtWRT->font().pointSizeF());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ============================================================================
// ---- the toolbar ----
// ============================================================================

void frmPairIndiv::createTools() {
    tlbPI = new ToolbarControl(this);
    tlbPI->setObjectName(QStringLiteral("tlbPI"));
    ToolBand menus = tlbPI->AddMenuBar(QStringLiteral("MenuBar"));
    ToolBand pictures = tlbPI->AddToolBar(QStringLiteral("Tools"));
    struct T {
        // The menu field decides where a tool goes: a null pointer puts it on the picture bar, an
        // empty string on the menu bar, and anything else is the key of the menu that holds it.
        const char *key, *caption, *menu;
        ToolKind kind;
    };
    const T tools[] = {
        {"ID_File", "&File", "", ToolKind::Menu},
        {"ID_Refresh", "&Refresh", "ID_File", ToolKind::Button},
        {"ID_Keypadson/off", "&Keypads on/off", "ID_File", ToolKind::Button},
        {"ID_KeypadOptions", "K&eypad Settings", "ID_File", ToolKind::Button},
        {"ID_Receiver", "Rece&iver", "ID_File", ToolKind::Menu},
        {"ID_Receiver_Off", "O&ff", "ID_Receiver", ToolKind::Button},
        {"ID_Receiver_On", "O&n", "ID_Receiver", ToolKind::Button},
        {"ID_FacilitatorMenus", "&Facilitator Menus", "ID_File", ToolKind::Button},
        {"ID_FileSave", "&Save", "ID_File", ToolKind::Button},
        {"ID_FilePrint", "&Print", "ID_File", ToolKind::Button},
        {"ID_PrintSetup", "Print Se&tup", "ID_File", ToolKind::Button},
        {"ID_FilePrintPreview", "Print Pre&view", "ID_File", ToolKind::Button},
        {"ID_FileClose", "&Close", "ID_File", ToolKind::Button},
        {"ID_Edit", "&Edit", "", ToolKind::Menu},
        {"ID_EditNote", "&Note", "ID_Edit", ToolKind::Button},
        {"ID_EditInfoDocs", "&Information Documents", "ID_Edit", ToolKind::Button},
        {"ID_View", "&View", "", ToolKind::Menu},
        {"ID_GraphicalScaleOn", "&Graphical Scale On", "ID_View", ToolKind::Button},
        {"ID_HideJudgments", "&Hide Judgments", "ID_View", ToolKind::Button},
        {"ID_PollBoxOptions", "Po&ll Box Options", "ID_View", ToolKind::Menu},
        {"ID_PollBoxOptions_Yes/NoOnly", "&Yes/No Only", "ID_PollBoxOptions", ToolKind::StateButton},
        {"ID_PollBoxOptions_Direction", "&Direction", "ID_PollBoxOptions", ToolKind::StateButton},
        {"ID_PollBoxOptions_Judgments", "&Judgments", "ID_PollBoxOptions", ToolKind::StateButton},
        {"ID_ViewShowInfo", "&Information Documents", "ID_View", ToolKind::StateButton},
        {"ID_Assessment", "&Assessment", "", ToolKind::Menu},
        {"ID_AssessmentWeightingon/off", "&Weighting on/off", "ID_Assessment", ToolKind::StateButton},
        {"ID_CombineJudgmentsForCluster", "Co&mbine Judgments for Cluster", "ID_Assessment", ToolKind::Button},
        {"ID_AssessmentCalculate", "&Calculate", "ID_Assessment", ToolKind::Button},
        {"ID_Options", "&Options", "", ToolKind::Menu},
        {"ID_Option_Anonymous", "&Anonymous", "ID_Options", ToolKind::StateButton},
        {"ID_Option_Autokeypad", "Autokeypa&d", "ID_Options", ToolKind::StateButton},
        {"ID_Option_KPOffwhenmove", "&KP Off when move", "ID_Options", ToolKind::StateButton},
        {"ID_Move", "&Move", "", ToolKind::Menu},
        {"ID_Move_PreviousJudgments", "&Previous Judgment", "ID_Move", ToolKind::Button},
        {"ID_Move_NextJudgments", "&Next Judgment", "ID_Move", ToolKind::Button},
        {"ID_MoveJudgmentWith_MostVariance", "&Most Variance", "ID_Move", ToolKind::Button},
        {"ID_MoveJudgmentWith_MoreVariance", "M&ore Variance", "ID_Move", ToolKind::Button},
        {"ID_MoveJudgmentWith_LessVariance", "Le&ss Variance", "ID_Move", ToolKind::Button},
        {"ID_MoveJudgmentWith_LeastVariance", "&Least Variance", "ID_Move", ToolKind::Button},
        {"ID_MoveJudgmentWith_Loaner", "Lon&er", "ID_Move", ToolKind::Button},
        {"ID_MoveJudgmentWith_AllAgreeonDirection", "&All Agree on Direction", "ID_Move", ToolKind::Button},
        {"ID_Wave", "&Wave", "ID_Move", ToolKind::Menu},
        {"ID_Wave_Previous", "&Previous", "ID_Wave", ToolKind::Button},
        {"ID_Wave_Next", "&Next", "ID_Wave", ToolKind::Button},
        {"ID_Help", "&Help", "", ToolKind::Menu},
        {"ID_HelpContents", "&Contents and Index", "ID_Help", ToolKind::Button},
        {"ID_HelpTutorials", "&Tutorials", "ID_Help", ToolKind::Button},
        {"ID_HelpQuickStartGuide", "&Quick Start Guide", "ID_Help", ToolKind::Button},
        {"ID_HelpArtofModeling", "Art of &Modeling", "ID_Help", ToolKind::Button},
        {"ID_HelpQvOnWeb", "Quorvane on the &Web", "ID_Help", ToolKind::Button},
        {"ID_HelpAbout", "&About", "ID_Help", ToolKind::Button},
        // Picture buttons.
        {"ID_picSave", "Save", nullptr, ToolKind::Button},
        {"ID_PicPrint", "Print", nullptr, ToolKind::Button},
        {"ID_PicPreview", "Print preview", nullptr, ToolKind::Button},
        {"ID_PicNoteNo", "Note", nullptr, ToolKind::Button},
        {"ID_PicNoteYes", "Note", nullptr, ToolKind::Button},
        {"ID_PicInfoNo", "Information documents", nullptr, ToolKind::Button},
        {"ID_PicInfoYes", "Information documents", nullptr, ToolKind::Button},
        {"ID_picWeightingon/off", "Weighting on/off", nullptr, ToolKind::StateButton},
        {"ID_picMovePrevJudgment", "Previous Judgment", nullptr, ToolKind::Button},
        {"ID_picMoveNextJudgment", "Next Judgment", nullptr, ToolKind::Button},
        {"ID_picWavePrev", "Previous Wave", nullptr, ToolKind::Button},
        {"ID_picWaveNext", "Next Wave", nullptr, ToolKind::Button},
        {"ID_PicFontUp", "Increase Font Size", nullptr, ToolKind::Button},
        {"ID_PicFontDown", "Decrease Font Size", nullptr, ToolKind::Button},
        {"ID_PicCalcRed", "Can't calculate yet", nullptr, ToolKind::Button},
        {"ID_PicCalcYellow", "Can calculate with missing judgments", nullptr, ToolKind::Button},
        {"ID_PicCalcGreen", "Calculate", nullptr, ToolKind::Button},
    };
    // A tool is added to its parent by looking the parent up by key, so a menu has to stand above
    // its entries in the table. ID_Receiver, for example, comes before ID_Receiver_Off and
    // ID_Receiver_On.
    for (const T &t : tools) {
        Tool tool = tlbPI->AddTool(QString::fromLatin1(t.key), QString::fromLatin1(t.caption), t.kind);
        if (!t.menu) {
            tool.setToolTipText(QString::fromLatin1(t.caption));
            pictures.Add(QString::fromLatin1(t.key));
        } else if (!*t.menu) {
            menus.Add(QString::fromLatin1(t.key));
        } else {
            tlbPI->Tools(QString::fromLatin1(t.menu)).Menu().Add(QString::fromLatin1(t.key));
        }
    }
    if (QMenuBar *mb = tlbPI->menuBar(QStringLiteral("MenuBar"))) setMenuBar(mb);
    if (QToolBar *tb = tlbPI->toolBar(QStringLiteral("Tools"))) addToolBar(tb);
    connect(tlbPI, &ToolbarControl::ToolClick, this, [this](const QString &key) { tlbPI_ToolClick(key); });
}

void frmPairIndiv::setTool(const QString &key, bool visible) {
    // A key that the toolbar does not have is passed over in silence, so callers need not know
    // which tools exist.
    if (tlbPI->ToolExists(key)) tlbPI->Tools(key).setVisible(visible);
}

void frmPairIndiv::setToolState(const QString &key, int state) {
    if (tlbPI->ToolExists(key)) tlbPI->Tools(key).setState(state);
}

void frmPairIndiv::setOptionToolState(const QString &key, int state) {
    // Marks the change of state as the program's own for as long as it lasts. Form_Load and
    // mnuWindowPollBoxOption_Click raise the same flag around their settings.
    FlagGuard<bool> g(mSettingTools, true);
    setToolState(key, state);
}

bool frmPairIndiv::toolVisible(const QString &key) const {
    return tlbPI->ToolExists(key) && tlbPI->Tools(key).Visible();
}

// ============================================================================
// ---- opening, activation, closing ----
// ============================================================================

void frmPairIndiv::Form_Load() {
    // Builds the window in steps that lean on one another: settings, placement, a grid row and a
    // bar title per participant, tools, then the cluster through subIndivPairwise. The loaded flag
    // goes up near the end; until then the handlers for activation, resizing and the pair map
    // return at once.
    mHost->subSetToolbarIcons(*tlbPI);
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    // Created once, even if the load runs again. A change counts for this window when it concerns
    // judgments and names either no node or the one selected here; drawFollowedChanges then
    // decides whether it can be drawn now.
    if (!mFollower) {
        // The window shows every participant's votes of its cluster's pairs.
        mFollower = new ChangeFollower(
            model.changes(),
            [this](const ModelChange &c) {
                return c.kind == ModelChange::Judgments && (c.id.isEmpty() || c.id == selectedNode().Key());
            },
            [this](const ChangeFollower::Pending &) { drawFollowedChanges(); }, this);
        // Names this window as the editor, the same object that SaveJudgments and enterVoteOf give
        // as the origin of their own changes.
        mFollower->setEditor(this);
    }
    const int n = mActive.count;

    // The document pane's settings.
    mLeftInfoPortion = float(settingNumber(kSection, QStringLiteral("LeftInfoPortion"), QStringLiteral("0")));
    mRightInfoPortion = float(settingNumber(kSection, QStringLiteral("RightInfoPortion"), QStringLiteral("0")));
    mCenterInfoPortion = float(settingNumber(kSection, QStringLiteral("CenterInfoPortion"), QStringLiteral("0")));
    mInfoDocHeight = int(settingNumber(kSection, QStringLiteral("vsELInfoHeight"), QStringLiteral("1000")));
    mShowInfodocs = settingNumber(kSection, QStringLiteral("ShowInfodocs"), QStringLiteral("0")) != 0;
    // The tag holds the comparison type followed by the mode, such as IV. Vtab_Click keeps the
    // first letter and replaces the rest, so IV becomes IG on the graphical page.
    setProperty("Tag", mComparison.type + mComparison.mode);
    TimerAutoRefresh->setInterval(0);

    {
        // Turning the page would run Vtab_Click, which works on the comparison and the bars before
        // they are ready. The guard makes it return at once; the tools for the page are set by
        // pageTools further down.
        FlagGuard<bool> ignore(mIgnoreControlEvents, true);
        gPairIndivJudgmentsShown = mJudgmentsShown = true;
        // Stays raised through the whole load and is lowered by hand on both ways out, the aborted
        // one and the normal one. A new early return has to lower it too.
        mSettingTools = true;
        if (mComparison.mode == QLatin1String("N") || mComparison.mode == QLatin1String("V")) Vtab->setCurrentIndex(0);
        else if (mComparison.mode == QLatin1String("G")) Vtab->setCurrentIndex(1);

        // Placement: the stored one when it fits the screen, else 3/4 of it, centred.
        const int state = int(settingNumber(kSection, QStringLiteral("WindowState"), QStringLiteral("0")));
        // The numbers are those that Form_QueryUnload stores: 2 maximized, 1 minimized, 0 normal.
        // For the first two the stored position and size are not looked at.
        if (state == 2) {
            setWindowState(Qt::WindowMaximized);
        } else if (state == 1) {
            setWindowState(Qt::WindowMinimized);
        } else {
            const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                  : QRect(0, 0, 1600, 1000);
            const double l = settingNumber(kSection, QStringLiteral("WindowLeft"), QString::number(x() * TwipsPerPixel));
            const double t = settingNumber(kSection, QStringLiteral("WindowTop"), QStringLiteral("0"));
            const double w = settingNumber(kSection, QStringLiteral("WindowWidth"), QString::number(width() * TwipsPerPixel));
            const double h = settingNumber(kSection, QStringLiteral("WindowHeight"), QString::number(height() * TwipsPerPixel));
            // Stored places are in twips and are turned into pixels here. A window narrower or
            // lower than 100 pixels, or reaching past the screen's width or height, is not
            // restored: on a screen of 1600 by 1000 it opens at 1200 by 750, with its corner at
            // 200, 125.
            const QRect stored(int(l / TwipsPerPixel), int(t / TwipsPerPixel), int(w / TwipsPerPixel), int(h / TwipsPerPixel));
            if (stored.right() > screen.width() || stored.bottom() > screen.height() || stored.width() < 100 || stored.height() < 100) {
                const int ww = screen.width() * 3 / 4, hh = screen.height() * 3 / 4;
                setGeometry((screen.width() - ww) / 2, (screen.height() - hh) / 2, ww, hh);
            } else {
                // The place kept is the frame's corner (pos()), the size the
                // inside's: given back so, the window opens where it was left.
                resize(stored.size());
                move(stored.topLeft());
            }
        }
    }
    grdIndiv->setRows(n);

    // Bar titles, one per active participant.
    mBar = PairIndiv::BarGeometry::forWidth(twipsWidth());
    gPairIndivGraphicalFontSize = float(settingNumber(QStringLiteral("Fonts"), QStringLiteral("PairIndivGraphical"), QStringLiteral("8")));
    if (gPairIndivGraphicalFontSize <= 0) gPairIndivGraphicalFontSize = 8;
    // Slot 0 stays null so that participant i has title i, as in mPairJudgments and mActive.names.
    // Loops over the titles therefore start at 1.
    barTitle.assign(std::size_t(n) + 1, nullptr);
    for (int i = 1; i <= n; ++i) {
        auto *t = new QLabel(Picture1);
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(gPairIndivGraphicalFontSize);
        t->setFont(f);
        t->setAutoFillBackground(true);
        t->installEventFilter(this);
        barTitle[std::size_t(i)] = t;
    }
    mBar.height = n >= 1 ? barTitleHeight(barTitle[1]->font()) : 20 * gPairIndivGraphicalFontSize;
    for (int i = 1; i <= n; ++i) {
        // Titles lie one row height plus one gap apart. With top 100, height 300 and gap 100, the
        // first starts at 70 and the third at 70 + 2 * 400 = 870 twips. The first is exactly one
        // row high, without the extra 50 of the others, and drawAllBars reads the row height back
        // from it.
        const double top = i == 1 ? mBar.top - 30 : mBar.top - 30 + (i - 1) * (mBar.height + mBar.gap);
        barTitle[std::size_t(i)]->setGeometry(2, int(top / TwipsPerPixel), int((mBar.left - 60) / TwipsPerPixel),
                                             int((i == 1 ? mBar.height : mBar.height + 50) / TwipsPerPixel));
        keypadMarks(i, false);
    }
    mKeypadKeyTicks.assign(std::size_t(n) + 1, 0.0);

    subSetupStatusBar();
    StatTimer->start();
    UpdatePairwiseStatusBar(1, QStringLiteral("Individual Judgments"));
    const StartupSettings::ProcessValues &pv = StartupSettings::values();
    // Starts the keypads through the menu command when the user's settings ask for it, unless the
    // receiver is on already; the command is on/off, so calling it then would be a request to
    // switch them off.
    if (Reply2->KeypadState() != 1 && pv.gAutoKeypad) mnuFileKeypads_Click();

    // Tool states.
    setTool(QStringLiteral("ID_PicInfoYes"), model.mInfoYes);
    setTool(QStringLiteral("ID_PicInfoNo"), !model.mInfoYes);
    setTool(QStringLiteral("ID_PicNoteYes"), mHost->mNoteYes());
    setTool(QStringLiteral("ID_PicNoteNo"), !mHost->mNoteYes());
    // Weighting makes sense only where participants have weights, so both of its tools, in the
    // menu and on the picture bar, are enabled or disabled together.
    for (const char *k : {"ID_AssessmentWeightingon/off", "ID_picWeightingon/off"})
        tlbPI->Tools(QString::fromLatin1(k)).setEnabled(mActive.weightsExist);
    setToolState(QStringLiteral("ID_Option_Autokeypad"), pv.gAutoKeypad ? 1 : 0);
    setToolState(QStringLiteral("ID_Option_KPOffwhenmove"), pv.gKeypadsOffWhenMove ? 1 : 0);
    const char *const poll[] = {"ID_PollBoxOptions_Yes/NoOnly", "ID_PollBoxOptions_Direction", "ID_PollBoxOptions_Judgments"};
    for (int i = 0; i < 3; ++i) setToolState(QString::fromLatin1(poll[i]), i == mPollMode ? 1 : 0);
    setToolState(QStringLiteral("ID_Option_Anonymous"), model.mAnon ? 1 : 0);
    // Shows the tools that belong to the page. It is called twice: control events are ignored
    // while the cluster is set up, so a page turned there does not run Vtab_Click, and the tools
    // have to be matched to the page again afterwards.
    auto pageTools = [this] {
        const int page = Vtab->currentIndex();
        if (page == 2) return;
        setTool(QStringLiteral("ID_HideJudgments"), page == 0);
        setTool(QStringLiteral("ID_GraphicalScaleOn"), page == 1);
        setTool(QStringLiteral("ID_PollBoxOptions"), false);
    };
    pageTools();

    // The window's tree stands in for the main tree while the window is open.
    mHost->subCopyTv(TreeViews::mtv(model), TVpairIndiv);
    // Has to come before subIndivPairwise, which takes its node from this window's tree. From here
    // on code that goes through mtv works on TVpairIndiv, until Form_Unload points it back to the
    // main tree.
    TreeViews::mtv(model) = TVpairIndiv;

    subIndivPairwise();
    // The names are read from column 1 of the votes grid, which subIndivPairwise has just filled;
    // before that call the titles would be blank.
    for (int i = 1; i <= n; ++i) barTitle[std::size_t(i)]->setText(QStringLiteral("  ") + grdIndiv->TextMatrix(i - 1, 1));
    setToolState(QStringLiteral("ID_AssessmentWeightingon/off"), model.mbWeightByPlayer ? 1 : 0);
    setToolState(QStringLiteral("ID_picWeightingon/off"), model.mbWeightByPlayer ? 1 : 0);
    subMarkUnweightedParticipants();

    if (model.mAbort) {
        mSettingTools = false;
        // Marked closed first, so that a later close event does not unload the window a second
        // time. The loaded flag has not been raised on this way out, which tells the opener that
        // the window was refused.
        mClosed = true;
        Form_Unload();
        return;
    }
    setPairIndivCalcIconColor();
    m.subTVrefresh();
    if (m.TV1()) {
        const TreeNode sel = m.TV1()->SelectedItem();
        // The two trees hold different node objects, so the main tree's selection is looked up
        // here by its key. A node missing from the copy leaves this tree's own selection as it is.
        if (!sel.isNull() && TVpairIndiv->Nodes().Exists(sel.Key())) {
            TreeNode mine = TVpairIndiv->Nodes(sel.Key());
            TVpairIndiv->setSelectedItem(mine);
            if (mine.Children() > 0) mine.setExpanded(true);
        }
    }

    if (n > 0) {
        double size = settingNumber(QStringLiteral("Fonts"), QStringLiteral("PairIndivGrid"), QStringLiteral("8"));
        // Sizes outside 8 to 24 points fall back to 8, which also covers a setting that does not
        // parse and comes back as 0.
        if (size > 24 || size < 8) size = 8;
        grdIndiv->setFontName(QStringLiteral("Tahoma"));
        grdIndiv->setFontSize(size);
        gPairIndivGridFontSize = float(size);
        grdIndiv->AutoSize(0, 18);
        // The 17 scale columns all take the width of the last one, so the scale is even.
        // setGeomMeanPointer relies on this when it places the pointer between two columns.
        const int w18 = grdIndiv->ColWidth(18);
        for (int c = 2; c <= 18; ++c) grdIndiv->setColWidth(c, w18);
        if (grdIndiv->ColWidth(0) < 405) grdIndiv->setColWidth(0, 405);
        if (gPairIndivTreeFontSize != 0) {
            QFont f = TVpairIndiv->font();
            f.setPointSizeF(gPairIndivTreeFontSize);
            TVpairIndiv->setFont(f);
        }
        bool ok = false;
        const double stored = Registry::fcnGetSetting(kSection, QStringLiteral("DeviderBarPosition"), QString()).toDouble(&ok);
        gDividerBarPosition = ok ? int(stored) : 0;
        const int wanted = grdIndiv->ColPos(18) + 2 * w18;
        if (gDividerBarPosition != wanted) gDividerBarPosition = wanted;
        // The splitter works in pixels, hence the conversion. The tree on the right gets what the
        // window has left, but asks for at least 150 pixels.
        vsElVerbNumTab->setSizes({int(gDividerBarPosition / TwipsPerPixel), std::max(150, width() - int(gDividerBarPosition / TwipsPerPixel))});
        IndivPairwiseJudgmentMade();
    }
    flxSpots->setCol(1);

    // Sizes below 8, including the 0 of a size never set, leave the caption with the font given to
    // it in createControls.
    for (int i = 1; i <= 2; ++i) {
        const float s = i == 1 ? gFactorALabelFontSize : gFactorBLabelFontSize;
        if (s >= 8) {
            QFont f = txtFactors[i]->font();
            f.setPointSizeF(s);
            txtFactors[i]->setFont(f);
        }
    }
    if (gWRTLabelFontSize >= 8) {
        QFont f = txtWRT->font();
        f.setPointSizeF(gWRTLabelFontSize);
        txtWRT->setFont(f);
    }
    SetCaptionHeight(txtWRT);
    SetCaptionHeight(txtFactors[1]);
    subApplyInfoDocPortions();
    QPalette p1 = txtFactors[1]->palette(), p2 = txtFactors[2]->palette();
    p1.setColor(QPalette::WindowText, gRowElementColor());
    p2.setColor(QPalette::WindowText, gColElementColor());
    txtFactors[1]->setPalette(p1);
    txtFactors[2]->setPalette(p2);
    if (mShowInfodocs) {
        mnuShowInfoDocs();
        setToolState(QStringLiteral("ID_ViewShowInfo"), 1);
    }
    // The cluster set-up may have turned the page (an enforced mode).
    pageTools();
    setGeomMeanAndVarianceLabels();
    UpdatePairwiseStatusBar(2, QStringLiteral("Row ") + QString::number(mPairRow));
    UpdatePairwiseStatusBar(3, QStringLiteral("Col ") + QString::number(mPairCol));
    StatTimer_Timer();
    mSettingTools = false;
    // Raised when the controls, the pair and the labels are in place. From now on resizing,
    // activation and moves in the pair map have their effect; the layout call below is the first
    // to use the finished window.
    mHost->setPairIndivLoaded(true);
    subResizeAdjust();
}

void frmPairIndiv::Form_Activate() {
    if (!attached()) return;
    ModelContext &model = openersModel();
    mHost->ActiveSessionChanged();
    // Activation can arrive while the window is still loading, or while Guards::DoEvents is
    // handling pending events. Both are let go, because the work below handles events itself and
    // would run inside itself.
    if (!mHost->mfrmPairIndivLoaded() || model.mCallFromDoEvents) return;
    emit PairIndivGotFocus();
    // An interval of 0 or less means no automatic refresh, so the timer is stopped rather than
    // started with 0, which in Qt would fire continuously.
    const int interval = StartupSettings::values().gAutoRefreshInterval;
    if (interval > 0) TimerAutoRefresh->start(interval);
    else TimerAutoRefresh->stop();
    lblVotes[1]->setText(QStringLiteral(" ") + QString::number(mActive.count));
    // No page counts as current while pending events are handled. If the votes page is chosen
    // meanwhile, Vtab_Click sees a difference and draws it anew. The real page number is taken
    // right after.
    mCurrentTab = -1;
    for (int i = 1; i < int(barTitle.size()); ++i) barTitle[std::size_t(i)]->setText(QStringLiteral("  ") + mActive.names[std::size_t(i)]);
    Guards::DoEvents(model.mCallFromDoEvents);
    mCurrentTab = qint16(Vtab->currentIndex());
    if (mComparison.mode == QLatin1String("G")) Vtab_Click();
    if (mActive.count == 0) Prompt::MsgBox(QStringLiteral("No active people"), Prompt::vbOKOnly, QString(), this);
    if (flxSpots->Row() < 0) flxSpots->setRow(0);
    // Row < Col is the test for a real pair: cells on or below the diagonal are not pairs and keep
    // their grey.
    if (flxSpots->Row() < flxSpots->Col() && flxSpots->Col() > 0)
        flxSpots->setCell(flexcpBackColor, flxSpots->Row(), flxSpots->Col(), colorOf(clsColors::instance().qvLightYellow));
    setGeomMeanAndVarianceLabels();
}

void frmPairIndiv::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // Qt sends this event when the window loses activation as well as when it gains it; the second
    // test leaves only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmPairIndiv::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmPairIndiv::Form_Resize() {
    // Nothing is laid out before the load is complete; Form_Load makes its own call to
    // subResizeAdjust at the end.
    if (!attached() || !mHost->mfrmPairIndivLoaded()) return;
    mResizing = true;
    subResizeAdjust();
    // The height of the pages is noted except on the graphical one, so the value kept is from the
    // votes or poll page.
    if (Vtab->currentIndex() != 1) mVtabHeight = int(Vtab->height() * TwipsPerPixel);
    subApplyInfoDocPortions();
    mResizing = false;
}

void frmPairIndiv::closeEvent(QCloseEvent *event) {
    // The flag makes the unloading run once, however often the window is closed. Settings are
    // stored first, while the controls still have their state, and then the votes and the main
    // window are dealt with. The close itself is not refused, even when a store fails.
    if (!mClosed) {
        mClosed = true;
        Form_QueryUnload();
        Form_Unload();
    }
    event->accept();
}

void frmPairIndiv::Form_QueryUnload() {
    if (isVisible()) flxSpots->setFocus();
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    Registry::subSaveSetting(kSection, QStringLiteral("WindowState"), QString::number(state));
    // Position and size are stored for a normal window only. A maximized or minimized one leaves
    // the earlier values, so that they are there when it next opens as a normal window.
    if (state == 0) {
        Registry::subSaveSetting(kSection, QStringLiteral("WindowTop"), QString::number(int(y() * TwipsPerPixel)));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowLeft"), QString::number(int(x() * TwipsPerPixel)));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowWidth"), QString::number(int(width() * TwipsPerPixel)));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowHeight"), QString::number(int(height() * TwipsPerPixel)));
    }
    if (gPairIndivGraphicalFontSize == 0) gPairIndivGraphicalFontSize = 8;
    if (gPairIndivGridFontSize == 0) gPairIndivGridFontSize = 8;
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("PairIndivGraphical"), Conv::CStr(gPairIndivGraphicalFontSize));
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("PairIndivGrid"), Conv::CStr(gPairIndivGridFontSize));
    if (gDividerBarPosition != 0)
        Registry::subSaveSetting(kSection, QStringLiteral("DeviderBarPosition"), QString::number(gDividerBarPosition));
    if (attached()) Guards::Quietly("frmPairIndiv::Form_QueryUnload", [&] { host().subCloseInfoDocsForCurrentPair(); });
    gFacilitatorCommands.clear();
    // Each portion is written only when it is above 0. A window that has not worked out its panes
    // therefore does not wipe the proportions stored before.
    if (mLeftInfoPortion > 0) Registry::subSaveSetting(kSection, QStringLiteral("LeftInfoPortion"), Conv::CStr(mLeftInfoPortion));
    if (mRightInfoPortion > 0) Registry::subSaveSetting(kSection, QStringLiteral("RightInfoPortion"), Conv::CStr(mRightInfoPortion));
    if (mCenterInfoPortion > 0) Registry::subSaveSetting(kSection, QStringLiteral("CenterInfoPortion"), Conv::CStr(mCenterInfoPortion));
    if (mInfoDocHeight > 0) Registry::subSaveSetting(kSection, QStringLiteral("vsELInfoHeight"), QString::number(mInfoDocHeight));
    // Stored as -1 or 0; Form_Load treats anything other than 0 as shown.
    Registry::subSaveSetting(kSection, QStringLiteral("ShowInfodocs"), mShowInfodocs ? QStringLiteral("-1") : QStringLiteral("0"));
    if (attached()) {
        // From here the main window counts the group window as not loaded and no longer points to
        // it. Form_Unload follows, and moves it causes in the pair map find the flag down and do
        // nothing.
        mHost->setPairIndivLoaded(false);
        mHost->setFrmPairIndiv(nullptr);
    }
}

void frmPairIndiv::takeVotesBeforeSave() {
    if (mUnloaded || !attached()) return;
    if (mIndivJdgChanged) {
        // When the pair cannot be stored, the method stops here: the entries stay marked as
        // changed, and no priorities are worked out from votes that are not in the store.
        // SaveJudgments has told the user by then.
        if (!SaveJudgments(mPairRow, mPairCol, selectedNode())) return;
        mIndivJdgChanged = false;
        // The main grid holds the group's means: they are the combined participant's.
        if (combinedShown()) Guards::Quietly("frmPairIndiv::takeVotesBeforeSave", [&] { mHost->subRecordJudgmentsInFlex(); });
    }
    // The votes are saved with the priorities they give, as the close saves them.
    if (subCalculateClusterIfChanged()) host().refillDataGridIfShown();
    // The clusters combined for the window go into an unsaved model's save
    // whole: the combined judgments beside the priorities they give.
    GroupEdits::saveCombinationWhole(*mModel);
}

void frmPairIndiv::modelSaved() {
    if (mUnloaded || !attached()) return;
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    TreeControl *main = m.TV1();
    // A reference to the model's own pointer, not a copy of it. Assigning to it redirects the code
    // that draws through mtv, and the scope guard below puts the window's tree back even if the
    // drawing throws.
    TreeControl *&shown = TreeViews::mtv(model);
    if (!main || !shown || shown == main) return;
    // The captions are drawn into the tree the views work on: the main one
    // for this drawing, the window's own again after it.
    TreeControl *const own = shown;
    const auto back = qScopeGuard([&] { shown = own; });
    shown = main;
    Guards::Quietly("frmPairIndiv::modelSaved", [&] { m.subTVrefresh(); });
}

void frmPairIndiv::Form_Unload() {
    // Runs once. It is reached from the close event and also straight from Form_Load when the
    // cluster could not be set up, and it does nothing for a window without a main window.
    if (mUnloaded || !attached()) return;
    mUnloaded = true;
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    // The timers stop first, so none of them fires during the steps below, one of which may wait
    // for the user's answer.
    StatTimer->stop();
    TimerAutoRefresh->stop();
    tmrTVtoGoal->stop();
    // When the program itself is ending, the main window is not brought up to date: no question,
    // no calculation, no grid to set up again.
    if (model.mEnding) return;
    // The main window works on in the mode the window leaves.
    mHost->showComparison(mComparison);
    const TreeNode sel = selectedNode();
    TreeControl *tree = m.TV1();
    // The selection is handed over by key, since the nodes of the two trees are separate objects.
    // It is done before the votes are stored, so the main tree is already on the cluster whose
    // means may be recorded below.
    if (tree && !sel.isNull() && tree->Nodes().Exists(sel.Key())) tree->setSelectedItem(tree->Nodes(sel.Key()));
    // Decides whether the cluster's priorities are calculated on leaving. It drops to false when
    // the user declines to record the pair or when the store fails. In quiet mode the answer is
    // taken as yes without asking.
    bool recalc = true;
    if (mIndivJdgChanged) {
        const int answer = model.mbQuiet ? Prompt::vbYes
                                     : Prompt::MsgBox(QStringLiteral("Record judgments?"), Prompt::vbYesNo, QStringLiteral("Quorvane"), this);
        if (answer == Prompt::vbYes) {
            if (SaveJudgments(mPairRow, mPairCol, sel)) {
                mIndivJdgChanged = false;
                // The main grid holds the group's means: they are the combined participant's.
                if (combinedShown()) Guards::Quietly("frmPairIndiv::Form_Unload", [&] { mHost->subRecordJudgmentsInFlex(); });
            } else {
                recalc = false;
            }
        } else {
            mIndivJdgChanged = false;
            recalc = false;
        }
    }
    // Earlier pairs stored in this window have raised mJudgmentsChanged, so the calculation can be
    // due even when the last pair has no new votes.
    if (recalc && mJudgmentsChanged && !sel.isNull()) {
        // The combined participant's priorities shown are set in memory
        // without a change noted: the grid is told here.
        if (subCalculateClusterIfChanged()) m.refillDataGridIfShown();
    }
    // The clusters the window showed were combined for it in memory only: a
    // model with nothing to save shows the combined participant's records as
    // it holds them again; an unsaved one keeps them, and its save writes them.
    Guards::Quietly("frmPairIndiv::Form_Unload", [&] {
        {
            // The views follow the records read again here, not after the
            // main window is set up below.
            const ModelChanges::Command reading(model.changes());
            GroupEdits::showCombination(model);
        }
        // They leave the main tree on the node it showed.
        if (tree && !sel.isNull() && tree->Nodes().Exists(sel.Key())) tree->setSelectedItem(tree->Nodes(sel.Key()));
    });
    // Votes are refused before the receiver is switched off and its port given back, so a key
    // arriving in between is not taken for a window that is closing.
    mRespondToKeyPads = false;
    if (Reply2->KeypadState() == 1) Reply2->setKeypadState(0);
    Reply2->ReleasePort();
    mHost->setPairIndivLoaded(false);
    mUnloading = true;
    // The main tree takes its place again before the grid is set up below, which reads its node
    // through mtv. Left as it was, the model would point to a tree that goes away with this
    // window.
    TreeViews::mtv(model) = m.TV1();
    // Tab 0 has no judgment grid to restore. On the other tabs the grid is set up again under the
    // cover, which hides the rebuilding, and the cover is lowered even if a step inside fails, as
    // Quietly holds the error.
    if (m.Tab1() && m.Tab1()->CurrTab() != 0 && TreeViews::mtv(model)) {
        m.pCoverOn(true);
        Guards::Quietly("frmPairIndiv::Form_Unload", [&] {
            FlexGrid *g = m.judgmentFlex();
            // The cursor is read before the grid is set up again and restored afterwards, as far
            // as the cell still exists. The row is set with cell entry suppressed and the column
            // without, so the cell entered is the final one and not a cell on the way.
            const int row = g ? g->Row() : 1, col = g ? g->Col() : 2;
            model.mNodeInFlex.clear();
            const TreeNode node = TreeViews::mtv(model)->SelectedItem();
            if (!node.isNull()) m.subSetupJudgmentFlex(node);
            if (g) {
                {
                    FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
                    if (row < g->Rows()) g->setRow(row);
                }
                if (col < g->Cols()) g->setCol(col);
            }
            // The grid set up again may have taken the cluster's stored mode.
            const QString shown = m.assessmentComparison().mode;
            // Tabs 1, 2 and 3 are the numerical, verbal and graphical assessments. Another mode
            // gives -1 and leaves the tab alone. The switching flag is put back to what it was,
            // not simply cleared, since a switch may have been going on already.
            const int tab = shown == QLatin1String("N") ? 1 : shown == QLatin1String("V") ? 2 : shown == QLatin1String("G") ? 3 : -1;
            if (tab > 0 && m.Tab1()->CurrTab() != tab) {
                const bool switchingWas = m.mSwitchingModes();
                m.setSwitchingModes(true);
                const auto switching = qScopeGuard([&] { m.setSwitchingModes(switchingWas); });
                m.Tab1()->setCurrTab(tab);
            }
        });
        m.pCoverOn(false);
    }
    // The block on toolbar changes is lifted for this one call and set again after it, so that the
    // main toolbar is restored although refreshing is otherwise held back.
    mHost->setDontRefreshToolbar(false);
    Guards::Quietly("frmPairIndiv::Form_Unload", [&] { m.SetMainToolbar(m.mMainToolbarSetTo()); });
    mHost->setDontRefreshToolbar(true);
    Guards::Quietly("frmPairIndiv::Form_Unload", [&] { m.subTVrefresh(); });
}

// ============================================================================
// ---- cluster set-up ----
// ============================================================================

void frmPairIndiv::subIndivPairwise() {
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    gJudgmentOrderExhausted = false;
    model.mAbort = 0;
    TreeNode node = selectedNode();
    // Without a selection the first node of the tree is taken. An empty tree sets mAbort, and
    // Form_Load then unloads the window; the reset two lines above makes sure that an old abort is
    // not mistaken for a new one.
    if (node.isNull()) node = TVpairIndiv->Nodes().Count() ? TVpairIndiv->Nodes(1) : TreeNode();
    if (node.isNull()) {
        model.mAbort = 1;
        return;
    }
    {
        FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
        // The question is put once per model, because both the answer and the fact of having asked
        // are kept there. It comes before the cluster is combined, as the weighting changes the
        // combined judgments.
        if (mActive.weightsExist && !model.mbAlreadyPromptedToUseWeightings) {
            model.mbWeightByPlayer = Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo,
                                                QString(), this) == Prompt::vbYes;
            model.mbAlreadyPromptedToUseWeightings = true;
        }
        // The combined records brought in step with the judgments the
        // window shows as it takes the cluster: a computation, no edit of
        // the user's, so noted as none (the file's rows are as they were).
        Engine::combineCluster(model, Nodes::clusterOf(node), mComparison, nullptr);
        // A copy is passed, because the call takes its node by reference and can leave it empty.
        // The code below still needs node, and an emptied copy is the sign that starts the timer
        // for moving the tree.
        TreeNode back = node;
        mHost->LoadFlexforClusterForCombined(back);
        // The number of elements compared is the number of children or, for a node without any, of
        // the active alternatives. The map is n by n, and n * (n - 1) / 2 of its cells are pairs.
        mNumElements = qint16(node.Children() > 0 ? node.Children() : model.mcAltsActive.Count());
        setSpotsColors(mNumElements);
        // (The documents in windows of their own beside the pair come with the documents area.)
        if (back.isNull()) tmrTVtoGoal->start();
    }

    // The mode: an enforced facilitator's mode, else the node's, else verbal.
    const QString nid = node.Key();
    const NodeInfo *info = model.mcNodeinfo.Find(nid);
    const NodeDefs *def = model.mcNodeDefs.Find(nid);
    // An enforced mode is read from the row of participant 0 and not from the records of whoever
    // is shown. When that row has no mode, the comparison keeps the one it has, and a node without
    // a mode is given it.
    if (def && def->EnforceMode && model.mAdoCn) {
        const QString mode = model.mAdoCn->Scalar(QStringLiteral("SELECT JMode FROM NodeInfo WHERE PID = 0 AND NID = ?"), {nid}).toString();
        if (!mode.isEmpty()) {
            HierarchyEdits::setJudgmentMode(model, nid, mode);
            mComparison.mode = mode;
        }
        if (info && info->jMode.isEmpty()) HierarchyEdits::setJudgmentMode(model, nid, mComparison.mode);
    }
    const QString nodeMode = info ? info->jMode : QString();
    // A node whose jMode is empty drops the mode carried in, so a window last used with G ends up
    // with V. A node that has a mode leaves the carried one in place, even if the two differ.
    if (mComparison.mode != nodeMode && nodeMode.isEmpty()) mComparison.mode.clear();
    if (mComparison.mode.trimmed().isEmpty()) mComparison.mode = QStringLiteral("V");
    // The main window works in the mode the window takes for its cluster.
    mHost->showComparison(mComparison);
    // The mode to return to on the votes page. That page has no graphical form, so G is kept there
    // as N; Vtab_Click puts this value back when the page is chosen.
    mWindowMode = mComparison.mode == QLatin1String("G") ? QStringLiteral("N") : mComparison.mode;
    subSetupVotesGrid();
    {
        // The page is turned with events ignored, which keeps Vtab_Click from running. The row of
        // intensity words, which it would otherwise show or hide, is therefore set here beside
        // each page.
        FlagGuard<bool> ignore(mIgnoreControlEvents, true);
        if (mComparison.mode == QLatin1String("V")) {
            VSElasticCompareTerms->setVisible(true);
            Vtab->setCurrentIndex(0);
        } else if (mComparison.mode == QLatin1String("N")) {
            VSElasticCompareTerms->setVisible(false);
            Vtab->setCurrentIndex(0);
        } else if (mComparison.mode == QLatin1String("G")) {
            VSElasticCompareTerms->setVisible(false);
            Vtab->setCurrentIndex(1);
        }
    }
    if (model.mAbort) {
        TVpairIndiv->setSelectedItem(TVpairIndiv->Nodes(1));
        return;
    }

    // Captions and the map's cursor are changed without the handlers acting on them. The old value
    // is saved rather than assumed, and has to be back before subMoveToPair, which returns at once
    // while events are ignored.
    const bool savedIgnore = mIgnoreControlEvents;
    mIgnoreControlEvents = true;
    const QString path = PairIndiv::nodePathCaption(node.FullPath(), 2, QStringLiteral("<"), gProcess().gPathChars,
                                                    TVpairIndiv->PathSeparator());
    setWindowTitle(PairIndiv::pairwiseCaption(mComparison.type, path));
    QString wrtName = strBas::fcnStripPriorityText(
        PairIndiv::nodePathCaption(node.FullPath(), 3, QStringLiteral("<"), gProcess().gPathChars, TVpairIndiv->PathSeparator()));
    txtWRT->setText(wrtName.replace(QLatin1Char('&'), QStringLiteral("&&")));
    mNumElements = qint16(node.Children() > 0 ? node.Children() : model.mcAltsActive.Count());
    setSpotsColors(mNumElements);
    // The history holds map positions of the cluster left; they mean nothing in another one.
    mcPairHistory.clear();

    FlexGrid *g = m.judgmentFlex();
    const int tab = m.Tab1() ? m.Tab1()->CurrTab() : 0;
    if (tab >= 1 && tab <= 3 && g) {
        if (mHost->mfrmPairIndivLoaded()) mIgnoreControlEvents = false;
        mPairRow = qint16(std::max(1, g->Row()));
        // The pair is taken from the main grid's cursor and forced above the diagonal. Row 3 with
        // column 2 becomes the pair 3, 4; in a cluster of 3 elements that is out of range and the
        // window starts at 1, 2. Row 2 with column 5 of 6 elements stays as it is.
        mPairCol = qint16(std::max(int(mPairRow) + 1, std::max(2, g->Col())));
        if (mPairCol > mNumElements) {
            mPairRow = 1;
            mPairCol = 2;
        }
        flxSpots->setCol(mPairCol - 1);
        flxSpots->setRow(mPairRow - 1);
    } else {
        mPairRow = 1;
        mPairCol = 2;
        flxSpots->setRow(0);
        flxSpots->setCol(1);
    }
    mIgnoreControlEvents = savedIgnore;
    subMoveToPair(1, 2, mPairRow, mPairCol);

    // Past pairs with a dormant element, at most one round.
    const Engine::LaidOutCluster shown = shownCluster();
    auto dormant = [&](int k) { return shown.isDormant(k); };
    // The number of pairs bounds the search: 5 elements have 10. If every pair has a dormant
    // element, the loop ends after that many steps instead of going round for ever, and stays
    // where it then is.
    const int pairs = mNumElements * (mNumElements - 1) / 2;
    for (int round = 0; round < pairs && (dormant(flxSpots->Row() + 1) || dormant(flxSpots->Col() + 1)); ++round) {
        // The map's handler ignores moves until the window counts as loaded, so during the load
        // the flag is raised early here; otherwise stepping to the next pair would not load it.
        mHost->setPairIndivLoaded(true);
        mnuNextPrevious_Click(1);
    }
}

void frmPairIndiv::subApplyWeighting() {
    ModelContext &model = openersModel();
    // Read from the menu tool's state and not from the picture tool beside it, so the two must be
    // in step when this runs. It is set before the pair is stored, because the store works out the
    // group mean with it.
    model.mbWeightByPlayer = tlbPI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).State() == 1;
    if (mIndivJdgChanged) SaveJudgments(mPairRow, mPairCol, selectedNode());
    TreeNode node = selectedNode();
    // The combined records computed again under the weighting chosen, a
    // view of the stored votes: noted as none (the pair's store above notes).
    Engine::combineCluster(model, Nodes::clusterOf(node), mComparison, nullptr);
    mHost->LoadFlexforClusterForCombined(node);
    setGeomMeanAndVarianceLabels();
    IndivPairwiseJudgmentMade();
    subMarkUnweightedParticipants();
}

// ============================================================================
// ---- judgments of the current pair ----
// ============================================================================

void frmPairIndiv::LoadJudgments(int row, int col, const TreeNode &node) {
    ModelContext &model = openersModel();
    const Engine::LaidOutCluster laid = Engine::laidOutAsShown(model, Nodes::clusterOf(node), mComparison);
    const int n = laid.size();
    if (n == 0) {
        Prompt::MsgBox(QStringLiteral("No alternatives are active"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // A pair is 1 <= row < col <= n. Other values leave the captions and the votes of the pair
    // shown untouched.
    if (row < 1 || col > n || row >= col) return;
    clsMousePointer hourglass;
    hourglass.SetCursor();
    // Finds the name of element k: an alternative's for a node without children, otherwise the
    // child node's. An element that cannot be found gives an empty caption.
    auto nameOf = [&](int k) {
        const QString &id = laid.keys[std::size_t(k)];
        QString name;
        if (node.Children() == 0) {
            if (const AltGlobal *a = model.mcAltsGlobal.Find(id)) name = a->AltName;
        } else if (const NodeDefs *d = model.mcNodeDefs.Find(id)) {
            name = d->NodeName;
        }
        return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    txtFactors[1]->setText(nameOf(row));
    txtFactors[2]->setText(nameOf(col));
    // Moving to another pair can switch the keypads off, so that late votes do not land on the new
    // pair. Redraws of the same pair run with control events ignored and leave the keypads on.
    if (!mIgnoreControlEvents && mRespondToKeyPads && StartupSettings::values().gKeypadsOffWhenMove) {
        mRespondToKeyPads = false;
        subShowPairIndivKeypadStatus();
    }
    const PairIndiv::PairIds ids = PairIndiv::clusterPairIds(laid, row, col);
    // No vote of the newly loaded pair has come from a keypad yet. The array is sized by the
    // active participants, with slot 0 unused.
    model.KeyPadEntry.assign(std::size_t(mActive.count) + 1, false);
    const std::vector<float> before = mPairJudgments;
    mPairJudgments = PairIndiv::loadPairJudgments(model, mActive, node.Key(), ids);
    setPairIndivCalcIconColor();
    SetCaptionHeight(txtWRT);
    Guards::DoEvents(model.mCallFromDoEvents);
    SetCaptionHeight(txtFactors[1]);
    mIndivJdgChanged = false;
    // Compares the new votes with those held before; a participant without an earlier entry counts
    // as 0, no vote. During the load there is nothing to compare with, so the flag stays down.
    // subMoveToPair lowers it again at once.
    if (mHost->mfrmPairIndivLoaded())
        for (int i = 1; i <= mActive.count; ++i) {
            const float b = i < int(before.size()) ? before[std::size_t(i)] : 0.0f;
            if (mPairJudgments[std::size_t(i)] != b) {
                mIndivJdgChanged = true;   // the window's own: the pair shown differs from what it held
                break;
            }
        }
}

bool frmPairIndiv::SaveJudgments(int row, int col, const TreeNode &) {
    ModelContext &model = openersModel();
    if (model.mCallFromDoEvents) return true;
    // The node comes from the tree's present selection; the one passed in is not used. The rest
    // follows from it, so a caller that changes the selection has to store the pair first.
    const TreeNode node = selectedNode();
    if (node.isNull()) return true;
    const Engine::LaidOutCluster laid = Engine::laidOutAsShown(model, Nodes::clusterOf(node), mComparison);
    const int n = laid.size();
    // Returning true means that nothing failed, not that something was written: an invalid pair or
    // an empty selection has nothing to store. False is returned only when the store itself threw.
    if (n < 2 || row < 1 || col > n || row >= col) return true;
    const PairIndiv::PairIds ids = PairIndiv::clusterPairIds(laid, row, col);
    // The group mean of the entries under the weighting now in force: the
    // weighting toggle stores the pair after it has changed the weighting.
    const double mean = PairIndiv::groupMean(mActive, mPairJudgments, model.mbWeightByPlayer).mean;
    mGroupMean = mean;
    // The window shows what it stores.
    const ModelChanges::Origin mine(model.changes(), this);
    // On failure the method leaves before its flags are changed: the votes stay marked as not
    // stored, and the cluster is not marked for calculation. The error goes to the log and to the
    // user.
    try {
        PairIndiv::savePairJudgments(model, mActive, node.Key(), ids, mPairJudgments, model.KeyPadEntry, mean);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("SaveJudgments: ") + e.message());
        Prompt::MsgBox(QStringLiteral("The judgments of this pair could not be stored; the stored judgments are as they were.\n\n") +
                           e.message(),
                       Prompt::vbOKOnly, QString(), this);
        return false;
    }
    // The stored record may have the two elements in the opposite order to the screen; its value
    // is then the reciprocal, 4 becoming 0.25. A mean of 0 stands for no judgment and is kept as
    // it is, which also avoids dividing by it.
    const double c = ids.inverted && mean != 0.0 ? 1.0 / mean : mean;
    Guards::Quietly("frmPairIndiv::SaveJudgments", [&] {
        // The rows are stored already: the combined participant's record
        // shown takes the value unmarked. Another participant's records are
        // his own.
        if (combinedShown()) GroupEdits::showStoredPairJudgment(model, node.Key(), ids.n1, ids.n2, c);
    });
    // The votes are stored by now. A failure in showing them, here or in the colouring below, is
    // held back so that it is not reported as a failed store.
    Guards::Quietly("frmPairIndiv::SaveJudgments", [&] { showMeanInMainGrid(row, col, mean); });
    mJudgmentsChanged = true;   // the window's own: the cluster's priorities are to be calculated before it leaves
    Guards::Quietly("frmPairIndiv::SaveJudgments", [&] {
        const bool dormant = laid.isDormant(row) || laid.isDormant(col);
        const clsColors &cc = clsColors::instance();
        // White means that the pair has no group judgment. With one, dark red marks a pair with a
        // dormant element and green-blue the rest. The map counts from 0, hence row - 1 and col -
        // 1.
        const QColor back = mean != 0 ? colorOf(dormant ? cc.qvDarkRed : cc.qvGreenBlue) : QColor(Qt::white);
        if (row - 1 < flxSpots->Rows() && col - 1 < flxSpots->Cols()) flxSpots->setCell(flexcpBackColor, row - 1, col - 1, back);
    });
    mIndivJdgChanged = false;
    return true;
}

void frmPairIndiv::subMoveToPair(int oldRow, int oldCol, int newRow, int newCol) {
    GroupWindowHost &m = host();
    // Moves are dropped while control events are ignored or pending events are being handled, so
    // one move cannot start within another.
    if (mIgnoreControlEvents || mModel->mCallFromDoEvents) return;
    const TreeNode node = selectedNode();
    // A failed store has said so and left the stored judgments as they were;
    // the entries of the pair left are not kept.
    if (mIndivJdgChanged) SaveJudgments(oldRow, oldCol, node);
    // The order matters: the old pair is stored from mPairJudgments under its old position, then
    // the same array is filled for the new pair. mPairRow and mPairCol follow, before the drawing
    // that shows the mean in the main grid at that position.
    LoadJudgments(newRow, newCol, node);
    mIndivJdgChanged = false;
    for (int i = 1; i < int(barTitle.size()); ++i) keypadMarks(i, false);
    mPairRow = qint16(newRow);
    mPairCol = qint16(newCol);
    refreshNumVerb();
    refreshGraphical();
    IndivPairwiseJudgmentMade();
    if (FlexGrid *g = m.judgmentFlex(); g && mPairRow < g->Rows() && mPairCol < g->Cols()) {
        // When the column changes too, the row is set silently and the column change enters the
        // cell, so the main grid is not sent through a cell in between. When the column stays the
        // same, setting it changes nothing, and the row has to do the entering.
        if (g->Col() != mPairCol) {
            FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
            g->setRow(mPairRow);
        } else {
            g->setRow(mPairRow);
        }
        g->setCol(mPairCol);
    }
    if (mHost->mfrmPairIndivLoaded() && isVisible()) flxSpots->setFocus();
}

void frmPairIndiv::drawFollowedChanges() {
    if (!attached() || mUnloading || mUnloaded || !mHost->mfrmPairIndivLoaded()) return;
    // Votes entered and not stored yet win: they are stored as the pair is left.
    if (mIndivJdgChanged || selectedNode().isNull() || !(flxSpots->Row() < flxSpots->Col())) return;
    ++mFollowedDraws;
    {
        // Ignoring control events here keeps LoadJudgments from switching the keypads off: the
        // pair is the same, only its votes are read again.
        FlagGuard<bool> ignore(mIgnoreControlEvents, true);
        LoadJudgments(mPairRow, mPairCol, selectedNode());
    }
    for (int i = 1; i < int(mPairJudgments.size()); ++i) subShowIndivJudgment(i, mPairJudgments[std::size_t(i)]);
    refreshNumVerb();
    refreshGraphical();
    IndivPairwiseJudgmentMade();
}

void frmPairIndiv::LoadNodeInfoForP1() {
    ModelContext &model = openersModel();
    if (!model.mAdoCn) return;
    GroupEdits::loadCombinedNodeInfoAndJudgments(model);
    if (mComparison.mode.isEmpty() || mComparison.type.isEmpty()) {
        const NodeInfo *first = model.mcNodeinfo.Count() ? &model.mcNodeinfo.Item(1) : nullptr;
        if (!first) {
            mComparison.mode = QStringLiteral("V");
        } else {
            mComparison.type = first->jType.isEmpty() ? QStringLiteral("I") : first->jType;
            mComparison.mode = first->jMode.isEmpty() ? QStringLiteral("V") : first->jMode;
        }
        mHost->showComparison(mComparison);
        setProperty("Tag", mComparison.type + mComparison.mode);
    }
    mWindowMode = mComparison.mode == QLatin1String("G") ? QStringLiteral("N") : mComparison.mode;
}

// ============================================================================
// ---- priorities of a cluster, calculate status ----
// ============================================================================

PairIndiv::WindowState frmPairIndiv::windowState() {
    PairIndiv::WindowState ws;
    ws.type = mComparison.type;
    ws.mode = mComparison.mode;
    ws.questionnaireMode = mComparison.questionnaireMode;
    // Type and mode are the window's own, since it may have turned to another page. The two
    // settings about formulas and alternative clusters are taken from the main window's
    // comparison.
    const Engine::ShownComparison assessment = host().assessmentComparison();
    ws.keepFormulas = assessment.keepFormulas;
    ws.alternativeClusters = assessment.alternativeClusters;
    return ws;
}

void frmPairIndiv::CalculateAndSaveForEachActiveParticipant(const TreeNode &wrtNode, std::vector<float> &Inconx,
                                                             bool doUnconditionally) {
    ModelContext &model = openersModel();
    const PairIndiv::WindowState ws = windowState();
    // NeedToCalculateForIndiv tells which participants have votes that changed; doUnconditionally
    // lets the caller have the rest calculated too. Inconx needs a place for each participant,
    // counted from 1.
    PairIndiv::calculateForEachActiveParticipant(model, mActive, wrtNode, Inconx, doUnconditionally, model.NeedToCalculateForIndiv, ws);
}

void frmPairIndiv::CalculateAndSaveForCombined(const TreeNode &wrtNode) {
    GroupWindowHost &m = host();
    const PairIndiv::WindowState ws = windowState();
    // The combined priorities are calculated first, then the priority texts and the tree are drawn
    // from them.
    PairIndiv::calculateForCombined(*mModel, wrtNode, ws);
    m.updatePriorityTxts(wrtNode);
    m.subTVrefresh();
}

bool frmPairIndiv::subCalculateClusterIfChanged() {
    ModelContext &model = openersModel();
    const TreeNode node = selectedNode();
    // True means that priorities were really calculated, which callers take as the sign to refill
    // the data grid. With nothing changed, or without a node, the answer is false and nothing is
    // touched.
    if (!mJudgmentsChanged || node.isNull()) return false;
    clsMousePointer hourglass;
    hourglass.SetCursor();
    try {
        std::vector<float> incon(std::size_t(mActive.count) + 1, 0.0f);
        // The participants' own priorities come first and the combined ones after them. If either
        // step throws, mJudgmentsChanged stays raised, so a later call tries the calculation
        // again.
        CalculateAndSaveForEachActiveParticipant(node, incon, false);
        CalculateAndSaveForCombined(node);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("Group pairwise calculation: ") + e.message());
        Prompt::MsgBox(QStringLiteral("The priorities of the cluster could not be stored: ") + e.message(), Prompt::vbOKOnly,
                       QString(), this);
        return false;
    }
    mJudgmentsChanged = false;
    model.NeedToCalculateForIndiv.assign(std::size_t(mActive.count) + 1, false);
    return true;
}

void frmPairIndiv::setPairIndivCalcIconColor() {
    ModelContext &model = openersModel();
    const int rows = std::max(0, flxSpots->Rows());
    // The matrix starts empty and is filled with the judgments of participant 1, the combined one.
    // With no node selected it stays empty.
    Functions::SingleMatrix M = Functions::NewMatrix(rows);
    const TreeNode node = selectedNode();
    QString colour = QStringLiteral("ID_PicCalcRed");
    try {
        if (!node.isNull()) Engine::readParticipantJudgments(model, Nodes::clusterOf(node), shownCluster(), 1, M);
        int numJudgments = 0, numActive = 0;
        mHost->FlexToSpansMatrix(M, numJudgments, numActive);
        // Red when the judgments do not link all the active elements, yellow when they do but
        // pairs are missing, green when no pair is missing. Four elements have 6 pairs: three
        // judgments in a chain 1-2, 2-3, 3-4 give yellow, all six give green. An error leaves the
        // red set at the start.
        if (!Functions::fcnJudgmentsSpanAllElements(M, numActive)) colour = QStringLiteral("ID_PicCalcRed");
        else if (numActive * (numActive - 1) / 2 > numJudgments) colour = QStringLiteral("ID_PicCalcYellow");
        else colour = QStringLiteral("ID_PicCalcGreen");
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("setPairIndivCalcIconColor: ") + e.message());
    }
    for (const char *k : {"ID_PicCalcRed", "ID_PicCalcYellow", "ID_PicCalcGreen"})
        setTool(QString::fromLatin1(k), colour == QLatin1String(k));
}

void frmPairIndiv::setGeomMeanAndVarianceLabels() {
    // The captions say whether the figures beside them are weighted, and the dark blue of the
    // values repeats it. Called after a change of weighting and on opening and activation.
    const bool w = openersModel().mbWeightByPlayer;
    GeomMeanTag->setText(w ? QStringLiteral("W. Geom Av.") : QStringLiteral("Geometric Av."));
    GeomVarTag->setText(w ? QStringLiteral("W. Geom Var.") : QStringLiteral("Geometric Var."));
    lblVotesTag[0]->setText(w ? QStringLiteral("W. Votes:") : QStringLiteral("Votes:"));
    const QColor c = w ? colorOf(clsColors::instance().qvDarkBlue) : QColor(Qt::black);
    for (QLabel *l : {GeomMeanTxt, GeomVarTxt}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    }
}

void frmPairIndiv::mnuCalculate_Click() {
    // The close may take the window with it: what follows it holds its own.
    const std::shared_ptr<GroupWindowHost> m = mHost;
    // Becomes null by itself if the opener is destroyed, which the test after the close depends
    // on.
    const QPointer<QObject> opener = mOpener;
    ModelContext *model = mModel;
    host().pCoverOn(true);
    // Asked before the close, because afterwards the window, and with it this answer, may no
    // longer be there.
    const bool combined = combinedShown();
    mnuFileClose_Click();
    // Without an opener there is no main window left whose priorities or cover could be dealt
    // with.
    if (opener.isNull()) return;
    // The main grid holds the group's means: only the combined participant's records take them.
    if (combined) GroupEdits::recalculateShownPriorities(*model, [&] { m->mnuAssessmentCalculate_Click(true); });
    m->pCoverOn(false);
}

// ============================================================================
// ---- votes grid, pair map, judgment entry ----
// ============================================================================

void frmPairIndiv::IndivPairwiseJudgmentMade() {
    // Has to come first: it works out mGroupMean from the votes held, and the next line shows that
    // value in the main grid. The calculation tool's colour follows the new state.
    setGeomMeanDisplay();
    Guards::Quietly("frmPairIndiv::IndivPairwiseJudgmentMade", [&] { showMeanInMainGrid(mPairRow, mPairCol, mGroupMean); });
    setPairIndivCalcIconColor();
}

void frmPairIndiv::showMeanInMainGrid(int row, int col, double mean) {
    GroupWindowHost &m = host();
    FlexGrid *g = m.judgmentFlex();
    if (!g || row >= g->Rows() || col >= g->Cols()) return;
    PairwiseView *view = m.pairwiseView();
    // A mean of 0 is no judgment, so the cell is emptied and no reciprocal is formed.
    if (mean == 0) {
        g->setTextMatrix(row, col, QString());
        return;
    }
    // The grid shows values of 1 or more and marks the direction separately: 0.25 is shown as 4
    // with the reciprocal mark and in bold, and 4 is shown plain. A mean of exactly 1 also counts
    // as reciprocal here; its value is the same either way.
    const bool reciprocal = !(mean > 1);
    const double shown = reciprocal ? 1.0 / mean : mean;
    g->setTextMatrix(row, col, Conv::Format(shown, QStringLiteral("#.0####")));
    // The text shows the mean rounded; the cell holds it whole, so that
    // recording the grid keeps the mean stored for the pair.
    view->holdWhole(g, row, col, shown);
    view->setReciprocal(g, row, col, reciprocal);
    g->setCell(flexcpFontBold, row, col, reciprocal);
}

void frmPairIndiv::subShowIndivJudgment(int i, float v) {
    const int row = i - 1;
    if (row < 0 || row >= grdIndiv->Rows()) return;
    // The whole scale is whitened before the one cell is marked, so an earlier vote of the row
    // disappears. With v = 0 nothing is marked and the name stays black on white.
    grdIndiv->setCell(flexcpBackColor, row, 2, row, 18, QColor(Qt::white));
    QColor back = Qt::white, fore = Qt::black;
    if (v != 0.0f) {
        const int col = PairIndiv::voteColumn(v);
        grdIndiv->setCell(flexcpBackColor, row, col, kGrey);
        fore = Qt::white;
        // The name cell shows the direction: blue for a vote above 1, which favours the row
        // element, red for one below 1, and grey for exactly 1, equal.
        back = v == 1.0f ? kGrey : v > 1.0f ? gRowElementColor() : gColElementColor();
    }
    grdIndiv->setCell(flexcpBackColor, row, 1, back);
    grdIndiv->setCell(flexcpForeColor, row, 1, fore);
}

void frmPairIndiv::UpdatePairwiseStatusBar(int panel, const QString &text) {
    if (panel >= 1 && panel <= 8 && sbPanel[panel]) sbPanel[panel]->setText(text);
}

void frmPairIndiv::enterVoteOf(int i) {
    ModelContext &model = openersModel();
    {
        const ModelChanges::Origin mine(model.changes(), this);
        // Notes that participant i has voted and marks the pair as not stored. The vote itself is
        // not written here: the callers put it into mPairJudgments, and SaveJudgments stores it
        // when the pair is left.
        GroupEdits::enterIndividualVote(model, selectedNode().Key(), i);
    }
    mIndivJdgChanged = true;   // the window's own: the pair shown holds votes not stored yet
}

void frmPairIndiv::enterVote(int i, int col) {
    if (i < 1 || i > mActive.count) return;
    // A click off the scale (the participant's name) enters no vote.
    if (col >= 2 && col <= 18) {
        mJudgmentsChanged = true;   // the window's own: the cluster's priorities are to be calculated before it leaves
        enterVoteOf(i);
        mPairJudgments[std::size_t(i)] = PairIndiv::columnJudgment(col);
        subShowIndivJudgment(i, mPairJudgments[std::size_t(i)]);
    }
    // The mean is worked out and shown again even when the click entered no vote.
    IndivPairwiseJudgmentMade();
}

void frmPairIndiv::grdIndiv_Click() {
    ModelContext &model = openersModel();
    if (model.mCallFromDoEvents) return;
    mFocusControlName = QStringLiteral("grdIndiv");
    // Clicks outside the cells are ignored, and so is a click that arrives while an earlier one is
    // being worked on.
    if (grdIndiv->MouseRow() < 0 || grdIndiv->MouseCol() < 0 || mBusy) return;
    const char *const moves[] = {"ID_Move_PreviousJudgments", "ID_Move_NextJudgments", "ID_picMovePrevJudgment", "ID_picMoveNextJudgment"};
    // The four move tools are disabled while the vote is entered, so that the pair cannot change
    // under it, and enabled again at the end. The function therefore must not return between the
    // two loops.
    for (const char *k : moves) tlbPI->Tools(QString::fromLatin1(k)).setEnabled(false);
    {
        FlagGuard<bool> busy(mBusy, true);
        // Only a facilitator enters votes by mouse. For others the click still gives the focus
        // back to the pair map and paints the current pair yellow again.
        if (model.mFacilitator) enterVote(grdIndiv->Row() + 1, grdIndiv->Col());
        if (isVisible()) {
            flxSpots->setFocus();
            if (flxSpots->Row() < flxSpots->Col() && flxSpots->Col() > 0)
                flxSpots->setCell(flexcpBackColor, flxSpots->Row(), flxSpots->Col(), colorOf(clsColors::instance().qvLightYellow));
        }
    }
    for (const char *k : moves) tlbPI->Tools(QString::fromLatin1(k)).setEnabled(true);
}

void frmPairIndiv::grdIndiv_DblClick() {
    ModelContext &model = openersModel();
    if (!model.mFacilitator || grdIndiv->MouseRow() < 0) return;
    // The row under the mouse is made the current one. A double click on the name takes the
    // participant's vote back by setting it to 0; on the scale it only has the mean shown again.
    grdIndiv->setRow(grdIndiv->MouseRow());
    if (grdIndiv->Col() == 1) {
        const int i = grdIndiv->Row() + 1;
        if (i <= mActive.count) {
            mPairJudgments[std::size_t(i)] = 0;
            enterVoteOf(i);
            subShowIndivJudgment(i, 0);
        }
    }
    IndivPairwiseJudgmentMade();
}

void frmPairIndiv::barTitle_DblClick(int i) {
    // The same withdrawal of a vote as a double click on the name in the votes grid, made from the
    // title beside the bar.
    if (i < 1 || i > mActive.count) return;
    mPairJudgments[std::size_t(i)] = 0;
    enterVoteOf(i);
    drawBar(i, 0);
    IndivPairwiseJudgmentMade();
}

void frmPairIndiv::flxSpots_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol) {
    if (!attached()) return;
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    // Cells on or below the diagonal are no pairs, and a move to one is ignored unless the program
    // itself is moving the cursor, as mMovingSpotsCursor tells.
    if (!mMovingSpotsCursor && (newCol <= 0 || newRow >= newCol)) return;
    if (model.mCallFromDoEvents || !mHost->mfrmPairIndivLoaded()) return;
    const clsColors &cc = clsColors::instance();
    Guards::Quietly("frmPairIndiv::flxSpots_AfterRowColChange", [&] {
        // The cell that was left loses its yellow and gets the colour of its state: dark red for a
        // dormant element, green-blue if the main grid has a text for the pair, white if not. The
        // main grid counts from 1, so map cell 0, 1 is looked up at 1, 2.
        if (oldRow >= 0 && oldCol > oldRow && oldRow < flxSpots->Rows() && oldCol < flxSpots->Cols()) {
            const Engine::LaidOutCluster shown = shownCluster();
            const bool dormant = shown.isDormant(oldRow + 1) || shown.isDormant(oldCol + 1);
            FlexGrid *g = m.judgmentFlex();
            const bool judged = g && oldRow + 1 < g->Rows() && oldCol + 1 < g->Cols() && !g->TextMatrix(oldRow + 1, oldCol + 1).isEmpty();
            flxSpots->setCell(flexcpBackColor, oldRow, oldCol,
                              dormant ? colorOf(cc.qvDarkRed) : judged ? colorOf(cc.qvGreenBlue) : QColor(Qt::white));
        }
    });
    if (!mIgnoreControlEvents && newCol > newRow && newRow >= 0) {
        // The old position is kept before mPairRow and mPairCol are changed, since subMoveToPair
        // needs it to store the votes of the pair left. A step back is not added to the history;
        // otherwise going back twice would return to the start.
        const int leftRow = mPairRow, leftCol = mPairCol;
        if (!mGoingBack) mcPairHistory.append({leftRow, leftCol});
        mPairRow = qint16(newRow + 1);
        mPairCol = qint16(newCol + 1);
        Guards::Quietly("frmPairIndiv::flxSpots_AfterRowColChange", [&] {
            subMoveToPair(leftRow, leftCol, mPairRow, mPairCol);
            Guards::DoEvents(model.mCallFromDoEvents);
            // Yellow is painted last, after the move and the pending events, so the colouring done
            // along the way does not cover it.
            flxSpots->setCell(flexcpBackColor, newRow, newCol, colorOf(cc.qvLightYellow));
        });
    }
    UpdatePairwiseStatusBar(2, QStringLiteral("Row ") + QString::number(mPairRow));
    UpdatePairwiseStatusBar(3, QStringLiteral("Col ") + QString::number(mPairCol));
    Guards::Quietly("frmPairIndiv::subLoadInfoDocs", [&] { subLoadInfoDocs(); });
    // The main window's documents are opened for the new pair only if this window does not show
    // them in its own panes.
    if (!mIgnoreControlEvents && newCol > newRow && newRow >= 0 && model.mShowInfoDocsDuringPairwise && !mShowInfodocs)
        Guards::Quietly("frmPairIndiv::flxSpots_AfterRowColChange", [&] { mHost->subShowInfoDocsDuringPairwise(); });
}

// ============================================================================
// ---- pages, modes, hiding ----
// ============================================================================

void frmPairIndiv::Vtab_Click() {
    if (mIgnoreControlEvents || !attached()) return;
    const int page = Vtab->currentIndex();
    if (page == 0) {
        picPointerContainer->setVisible(true);
        picPointerContainer->scaleShown = false;
        picPointerContainer->setFixedHeight(18);
        // Coming from another page the rows are drawn anew, because votes may have been changed on
        // the bars meanwhile.
        if (mCurrentTab != 0) refreshNumVerb();
        mCurrentTab = 0;
        setTool(QStringLiteral("ID_HideJudgments"), true);
        setTool(QStringLiteral("ID_GraphicalScaleOn"), false);
        setTool(QStringLiteral("ID_PollBoxOptions"), false);
        // The votes page takes back the mode it had, N or V; the graphical page sets G further
        // down. The poll page keeps the mode it was entered with. The main window is told after
        // the branches.
        mComparison.mode = mWindowMode;
        VSElasticCompareTerms->setVisible(mComparison.mode == QLatin1String("V"));
        if (mComparison.mode == QLatin1String("V")) refreshNumVerb();
    } else if (page == 1) {
        picPointerContainer->setVisible(true);
        picPointerContainer->scaleShown = mShowGraphicalScale;
        picPointerContainer->setFixedHeight(mShowGraphicalScale ? 40 : 18);
        for (int i = 1; i < int(barTitle.size()); ++i) barTitle[std::size_t(i)]->setVisible(true);
        subChangeFontSize(2);
        mCurrentTab = 1;
        refreshGraphical();
        setTool(QStringLiteral("ID_HideJudgments"), false);
        setTool(QStringLiteral("ID_GraphicalScaleOn"), true);
        setTool(QStringLiteral("ID_PollBoxOptions"), false);
        mComparison.mode = QStringLiteral("G");
        VSElasticCompareTerms->setVisible(false);
    } else if (page == 2) {
        picPointerContainer->setVisible(false);
        setTool(QStringLiteral("ID_HideJudgments"), false);
        setTool(QStringLiteral("ID_GraphicalScaleOn"), false);
        setTool(QStringLiteral("ID_PollBoxOptions"), true);
        mCurrentTab = 2;
        setPairwisePollBoxes();
        VSElasticCompareTerms->setVisible(mComparison.mode == QLatin1String("V"));
    }
    // The page's mode is the main window's too.
    mHost->showComparison(mComparison);
    const QString tag = property("Tag").toString();
    setProperty("Tag", tag.left(1) + mComparison.mode);
    setGeomMeanDisplay();
}

void frmPairIndiv::subSetupVotesGrid() {
    ModelContext &model = openersModel();
    clsMousePointer hourglass;
    hourglass.SetCursor();
    grdIndiv->setRedraw(false);
    // A new cluster starts with no participant marked for calculation. Slot 0 is unused.
    model.NeedToCalculateForIndiv.assign(std::size_t(mActive.count) + 1, false);
    grdIndiv->setRows(mActive.count);
    grdIndiv->setCol(1);
    mGridFontSize = 8;
    // With the judgments hidden the labels are not written. mnuWindowHideJudgments_Click therefore
    // runs this method again when it shows them.
    if (grdIndiv->Rows() > 0 && mJudgmentsShown) {
        const QString mode = mComparison.mode;
        const bool numbers = mode == QLatin1String("N") || mode == QLatin1String("G");
        if (numbers) {
            Vtab->setTabText(0, QStringLiteral("&Numerical"));
        } else if (mode == QLatin1String("V")) {
            Vtab->setTabText(0, QStringLiteral("Ver&bal"));
        }
        // The letters for columns 2 to 18, the same to the left and right of the E in column 10.
        // The blanks are the steps in between, which can be voted for as well.
        static const char *const verbal[] = {"X", "", "V", "", "S", "", "M", "", "E", "", "M", "", "S", "", "V", "", "X"};
        for (int c = 2; c <= 18; ++c) {
            // Column 10, equal, favours neither element and keeps the neutral colour.
            if (c != 10)
                grdIndiv->setCell(flexcpForeColor, 0, c, grdIndiv->Rows() - 1, c, c < 10 ? gRowElementColor() : gColElementColor());
            for (int r = 0; r < grdIndiv->Rows(); ++r) {
                // The numbers fall from 9 in column 2 to 2 in column 9, are 1 in column 10, and
                // rise to 9 in column 18: column 4 gives 11 - 4 = 7, column 16 gives 16 - 9 = 7.
                if (numbers) grdIndiv->setTextMatrix(r, c, QString::number(c > 9 ? c - 9 : 11 - c));
                else if (mode == QLatin1String("V")) grdIndiv->setTextMatrix(r, c, QString::fromLatin1(verbal[c - 2]));
            }
        }
    }
    for (int r = 0; r < grdIndiv->Rows(); ++r) {
        grdIndiv->setTextMatrix(r, 0, QString::number(r + 1));
        grdIndiv->setTextMatrix(r, 1, r + 1 < int(mActive.names.size()) ? mActive.names[std::size_t(r + 1)] : QString());
    }
    grdIndiv->AutoSize(1, 18);
    const int w = std::max(grdIndiv->ColWidth(18), 330);
    for (int c = 2; c <= 18; ++c) {
        grdIndiv->setColWidth(c, w);
        grdIndiv->setColAlignment(c, flexAlignCenterCenter);
    }
    grdIndiv->setColHidden(0, true);
    grdIndiv->setRedraw(true);
}

void frmPairIndiv::mnuWindowHideJudgments_Click() {
    Tool t = tlbPI->Tools(QStringLiteral("ID_HideJudgments"));
    if (mJudgmentsShown) {
        // Besides the scale, the pointer and the averages are hidden, since they would still show
        // how the group has voted. The names stay visible.
        for (int c = 2; c <= 18; ++c) grdIndiv->setColHidden(c, true);
        t.setCaption(QStringLiteral("&Show judgments"));
        gPairIndivJudgmentsShown = mJudgmentsShown = false;
        picPointerContainer->pointerShown = false;
        picPointerContainer->update();
        vsElAverages->setVisible(false);
    } else {
        for (int c = 2; c <= 18; ++c) grdIndiv->setColHidden(c, false);
        // Set before subSetupVotesGrid, which writes the labels only when the judgments are shown.
        mJudgmentsShown = gPairIndivJudgmentsShown = true;
        subSetupVotesGrid();
        t.setCaption(QStringLiteral("&Hide judgments"));
        gDividerBarPosition = grdIndiv->ColPos(18) + 2 * grdIndiv->ColWidth(18) + 300;
        vsElAverages->setVisible(true);
        refreshNumVerb();
        IndivPairwiseJudgmentMade();
    }
}

void frmPairIndiv::mnuWindowGraphicalScale_Click() {
    mShowGraphicalScale = !mShowGraphicalScale;
    tlbPI->Tools(QStringLiteral("ID_GraphicalScaleOn"))
        .setCaption(mShowGraphicalScale ? QStringLiteral("&Graphical Scale Off") : QStringLiteral("&Graphical Scale On"));
    // The scale belongs to the graphical page. On another page the choice is remembered, and
    // Vtab_Click applies it when the bars are shown.
    picPointerContainer->scaleShown = mShowGraphicalScale && Vtab->currentIndex() == 1;
    picPointerContainer->setFixedHeight(picPointerContainer->scaleShown ? 40 : 18);
    subResizeAdjust();
}

// ============================================================================
// ---- bars, the group mean, poll boxes ----
// ============================================================================

void frmPairIndiv::drawAllBars() {
    // The row height follows the first title's real height, which may have changed with its font,
    // so bars and titles stay level.
    if (barTitle.size() > 1) mBar.height = barTitle[1]->height() * TwipsPerPixel;
    // One less than the array's size, as slot 0 is unused. Without participants the picture keeps
    // a height of 200 twips; its width follows the visible part but does not fall below 200
    // pixels.
    const int n = int(mPairJudgments.size()) - 1;
    const double bottom = n > 0 ? PairIndiv::separatorY(n, mBar) + 30 : 200;
    Picture1->resize(std::max(vpPairInd->width() - 4, 200), int(bottom / TwipsPerPixel) + 1);
    Picture1->update();
}

void frmPairIndiv::drawBar(int, float) {
    // The bars are painted from the judgments held; a change repaints the picture.
    Picture1->update();
}

void frmPairIndiv::setGeomMeanDisplay() {
    ModelContext &model = openersModel();
    const PairIndiv::GroupMean g = PairIndiv::groupMean(mActive, mPairJudgments, model.mbWeightByPlayer);
    // Kept as calculated, below 1 when the column element is preferred. The main grid and the
    // pointer's colour use this value, while the texts use the turned one below.
    mGroupMean = g.mean;
    VSElThermom->setValue(int(std::lround(double(g.spread) * 100)));
    lblVotes[0]->setText(QStringLiteral(" ") + QString::number(g.count));
    // The number of possible votes: under weighting only the participants who have a weight count.
    lblVotes[1]->setText(QStringLiteral(" ") + QString::number(model.mbWeightByPlayer ? model.mNumActivePWithWeights : mActive.count));
    picPointerContainer->pointerShown = false;
    double mean = g.mean;
    bool second = false;
    // The text shows the strength, and the side is carried by second: a mean of 0.25 is shown as 4
    // in favour of the column element. A mean of 0, no votes, is left as it is.
    if (mean != 0 && mean < 1) {
        mean = 1.0 / mean;
        second = true;
    }
    const int page = Vtab->currentIndex();
    if (page == 0) {
        setGeomMeanPointer(mean, second);
        GeomMeanTxt->setText(mean == 0 ? QStringLiteral("0") : Conv::Format(mean, QStringLiteral("#.#0")));
        GeomVarTxt->setText(Conv::Format(g.spread, QStringLiteral("#.##0")));
    } else if (page == 1) {
        // On the graphical page the side is given by the sign, so 0.25 goes to scalePosition as
        // -4. The votes page passes strength and side apart.
        const double b = second ? -mean : mean;
        setGeomMeanPointer(b != 0 ? PairIndiv::scalePosition(b) : 0, second);
        if (mean != 0 && gPairIndivJudgmentsShown) {
            GeomMeanTxt->setText(Conv::Format(mean, QStringLiteral("#.#0")));
            GeomVarTxt->setText(Conv::Format(g.spread, QStringLiteral("#.#0")));
        } else if (gPairIndivJudgmentsShown) {
            GeomMeanTxt->setText(QStringLiteral("0"));
        }
    } else {
        GeomMeanTxt->setText(Conv::Format(mean, QStringLiteral("#.#0")));
        GeomVarTxt->setText(Conv::Format(g.spread, QStringLiteral("#.##0")));
    }
    // Green for a mean of exactly 1, otherwise the colour of the preferred element. With no votes
    // the mean is 0 and the colour has no effect, since the pointer is not shown.
    picPointerContainer->pointerColor = mGroupMean == 1.0 ? QColor(0, 150, 0) : mGroupMean < 1.0 ? gColElementColor() : gRowElementColor();
    picPointerContainer->update();
    mResizing = false;
}

void frmPairIndiv::setGeomMeanPointer(double value, bool secondPreferred) {
    const int page = Vtab->currentIndex();
    PairIndivBars::PointerStrip *p = picPointerContainer;
    if (page == 1) {
        // The strip lies over the bars' picture.
        const double offset = (vpPairInd->mapTo(this, QPoint(0, 0)).x() - p->mapTo(this, QPoint(0, 0)).x()) * TwipsPerPixel;
        // The value is a share of the bar's width measured from the right: 0 lies at the right
        // edge, 1 at the left. Half the pointer's width is taken off so that its middle marks the
        // place.
        p->pointerLeft = std::nearbyint(mBar.right - value * (mBar.right - mBar.left)) + offset - p->pointerWidth / 2;
    } else if (page == 0) {
        double m = value;
        // A mean beyond 9 is held at the end of the scale, as there is no column after it.
        if (std::abs(m) > 9) m = 9;
        const double w = grdIndiv->ColWidth(18);
        const double f = (m - std::floor(m)) * w;
        const int whole = int(std::floor(m));
        // The whole part picks the column and the rest moves the pointer outwards from its middle.
        // 3.5 for the row element gives column 11 - 3 = 8 and half a width to the left; for the
        // column element it gives 3 + 9 = 12 and half a width to the right.
        const int col = secondPreferred ? whole + 9 : 11 - whole;
        double x = (col >= 0 && col <= 18 ? grdIndiv->ColPos(col) : 0) + w / 2 + (secondPreferred ? f : -f);
        // The grid's client area as the strip sees it.
        x += (grdIndiv->viewport()->mapTo(this, QPoint(0, 0)).x() - p->mapTo(this, QPoint(0, 0)).x()) * TwipsPerPixel;
        p->pointerLeft = std::nearbyint(x) - p->pointerWidth / 2;
    }
    // The pointer is only switched on here; setGeomMeanDisplay has switched it off before. A value
    // of 0 or hidden judgments thus leave it off.
    if (value != 0 && gPairIndivJudgmentsShown && page != 2) p->pointerShown = true;
    p->update();
}

void frmPairIndiv::setPairwisePollBoxes() {
    ModelContext &model = openersModel();
    if (model.mWaveNumber == 0) model.mWaveNumber = 1;
    PairIndivBars::PollInput in;
    in.topBand = model.mMaxWave > 1 ? 300 : 0;
    in.mode = mPollMode;
    in.rowColor = gRowElementColor();
    in.colColor = gColElementColor();
    for (int i = 1; i <= mActive.count; ++i) {
        if (i >= int(model.ActivePwaveKP[0].size()) || i >= int(model.ActivePwaveKP[1].size())) continue;
        // Only the participants of the current wave get a box. The first list gives the wave of
        // each, the second the number written on the box; a participant missing from either list
        // is passed over.
        if (model.ActivePwaveKP[0][std::size_t(i)] != model.mWaveNumber) continue;
        in.boxes.push_back({QString::number(model.ActivePwaveKP[1][std::size_t(i)]),
                            i < int(mPairJudgments.size()) ? mPairJudgments[std::size_t(i)] : 0.0f});
    }
    // With nobody in the wave the user is told, and the picture keeps the boxes it had.
    if (in.boxes.empty()) {
        Prompt::MsgBox(QStringLiteral("No active participants.  Use Window - People to add participants."), Prompt::vbOKOnly,
                       QString(), this);
        return;
    }
    pP->poll = in;
    pP->update();
}

void frmPairIndiv::mnuWindowPollBoxOption_Click(int index) {
    FlagGuard<bool> g(mSettingTools, true);
    const char *const keys[] = {"ID_PollBoxOptions_Yes/NoOnly", "ID_PollBoxOptions_Direction", "ID_PollBoxOptions_Judgments"};
    // The three options exclude one another: exactly the chosen one is set. The flag marks these
    // changes as the program's.
    for (int i = 0; i < 3; ++i) setToolState(QString::fromLatin1(keys[i]), i == index ? 1 : 0);
    mPollMode = qint16(index);
    setPairwisePollBoxes();
}

void frmPairIndiv::Picture1_MouseDown(double x, double y) {
    if (Vtab->currentIndex() != 1) return;
    mDraggingBar = true;
    // The press already counts as a first move, so a click on a bar enters a vote without
    // dragging.
    Picture1_MouseMove(x, y);
}

void frmPairIndiv::Picture1_MouseMove(double x, double y) {
    ModelContext &model = openersModel();
    if (model.mCallFromDoEvents || !mDraggingBar) return;
    // Leaving the bar area sideways, or a row without a participant, changes no vote but does not
    // end the drag; coming back goes on with it.
    if (x < mBar.left || x > mBar.right) return;
    const int i = PairIndiv::dragRow(y, mBar);
    if (i < 1 || i > mActive.count) return;
    const float v = PairIndiv::dragJudgment(x, mBar);
    mDragJudgment = v;
    if (v != 0.0f) {
        enterVoteOf(i);
        // Votes from the bars are kept within 1 / 99.9 and 99.9. A drag value of 0 would mean no
        // vote and is not entered, so a vote cannot be withdrawn by dragging.
        mPairJudgments[std::size_t(i)] = std::clamp(v, 1.0f / 99.9f, 99.9f);
        IndivPairwiseJudgmentMade();
    }
    drawBar(i, v);
}

void frmPairIndiv::Picture1_MouseUp() { mDraggingBar = false; }

// ============================================================================
// ---- refreshing ----
// ============================================================================

void frmPairIndiv::refreshNumVerb() {
    grdIndiv->setCol(1);
    try {
        for (int i = 1; i <= mActive.count && i < int(mPairJudgments.size()); ++i) subShowIndivJudgment(i, mPairJudgments[std::size_t(i)]);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("RTE %1 in refreshNumVerb: %2").arg(e.number()).arg(e.message()));
        return;
    }
    // The mean is shown from here on the votes page only; refreshGraphical does it for the bars.
    // Callers that run both do not get it twice.
    if (Vtab->currentIndex() == 0) IndivPairwiseJudgmentMade();
}

void frmPairIndiv::refreshGraphical() {
    // The mean is worked out before the bars are drawn. On the poll page the boxes are built again
    // from the votes held, and the votes page needs nothing here.
    if (Vtab->currentIndex() == 1) IndivPairwiseJudgmentMade();
    if (Vtab->currentIndex() == 1) drawAllBars();
    else if (Vtab->currentIndex() == 2) setPairwisePollBoxes();
}

void frmPairIndiv::setSpotsColors(int n) {
    if (n <= 0) return;
    std::vector<std::vector<QString>> texts;
    // If the texts cannot be read, the list stays empty and pairs without a dormant element are
    // painted white, as not judged.
    Guards::Quietly("frmPairIndiv::setSpotsColors", [&] { texts = mHost->JudgmentsInFlexArray(); });
    flxSpots->setRows(n);
    flxSpots->setCols(n);
    // Cells share about 104 pixels and are kept between 6 and 40: 5 elements give 20, 2 would give
    // 52 and get 40, 30 would give 3 and get 6. The map has no scroll bars.
    const int side = std::max(6, std::min(40, 104 / n));
    for (int k = 0; k < n; ++k) {
        flxSpots->setRowHeight(k, int(side * TwipsPerPixel));
        flxSpots->setColWidth(k, int(side * TwipsPerPixel));
    }
    const clsColors &cc = clsColors::instance();
    const Engine::LaidOutCluster shown = shownCluster();
    auto dormant = [&](int k) { return shown.isDormant(k); };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            QColor back = Qt::white;
            // The diagonal and the cells below it are grey, since a pair appears once, above the
            // diagonal. Dormant elements take precedence over a judgment; texts are counted from
            // 1.
            if (c <= r) back = kGrey;
            else if (dormant(r + 1) || dormant(c + 1)) back = colorOf(cc.qvDarkRed);
            else if (r + 1 < int(texts.size()) && c + 1 < int(texts[std::size_t(r + 1)].size()) &&
                     !texts[std::size_t(r + 1)][std::size_t(c + 1)].isEmpty())
                back = colorOf(cc.qvGreenBlue);
            flxSpots->setCell(flexcpBackColor, r, c, back);
        }
}

void frmPairIndiv::mnuFileRefresh_Click() {
    if (!(flxSpots->Row() < flxSpots->Col())) return;
    setSpotsColors(mNumElements);
    // Entries not stored yet are stored before the pair is read again; reading first would replace
    // them with the old votes.
    if (mIndivJdgChanged) SaveJudgments(mPairRow, mPairCol, selectedNode());
    {
        FlagGuard<bool> ignore(mIgnoreControlEvents, true);
        LoadJudgments(flxSpots->Row() + 1, flxSpots->Col() + 1, selectedNode());
    }
    // Loading raises the flag when a vote differs from the one held before. Without a difference
    // the pages already show the right votes and are not drawn again.
    if (mIndivJdgChanged) {
        refreshNumVerb();
        refreshGraphical();
        setPairIndivCalcIconColor();
    }
}
