// The allocation main window: its controls, toolbar and menus, loading,
// activation, the layout of the two grids, font steps and closing.
#include "allocation/windows/frmBX.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "platform/EventPump.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/AllocationEditorOpening.h"
#include "common/Conversions.h"
#include "common/FontSizing.h"
#include "common/Guards.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupValues.h"
#include "common/clsMousePointer.h"
#include "model/ModelFields.h"
#include "platform/EscapeClose.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Allocation;

namespace {
// The strip of the budget, the benefits, the switches and the boxes at the
// window's top: it keeps the window as wide as its controls need, and on a
// screen narrower than that it scrolls sideways rather than widen the window
// past the screen; it is as high as its controls, with the scroll bar when
// that shows.
class SidewaysStrip : public QScrollArea {
public:
    // With the resizable flag the inner widget grows with the strip but never goes below its own
    // minimum width; below that the sideways bar appears. The Fixed vertical policy makes the
    // layout take the height straight from sizeHint, so every change of height must go through
    // updateGeometry.
    explicit SidewaysStrip(QWidget *parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The height belongs to the current width, because a strip too narrow for its controls also
    // needs room for the scroll bar. Before setWidget has been called there is nothing to measure
    // and the base class answers.
    QSize sizeHint() const override {
        return widget() ? QSize(widget()->sizeHint().width(), heightAt(width())) : QScrollArea::sizeHint();
    }
    // As wide as its controls need, while the screen has the room.
    QSize minimumSizeHint() const override {
        // The minimum is the smaller of what the controls need and what the screen offers inside
        // the window's frame. Controls needing 1400 pixels on a 1280 pixel screen with a frame of
        // 8 on each side give 1264, and the remainder is reached by scrolling. An empty screen
        // rectangle sets no limit.
        const int needs = widget() ? widget()->minimumSizeHint().width() : 0;
        const QRect avail = Globals::fcnAvailableScreen(window());
        const QMargins frame = Globals::fcnFrameMargins(window());
        const int room = avail.isEmpty() ? needs : avail.width() - frame.left() - frame.right();
        return QSize(std::max(0, std::min(needs, room)), heightAt(width()));
    }

protected:
    // QScrollArea installs itself as an event filter on the widget given to setWidget, so the
    // widget's events pass through here. A LayoutRequest means that its controls changed size or
    // visibility, for instance when the Base Case box is shown; updateGeometry then makes the
    // window's layout ask for the hints again.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(o, e);
    }
    // A new width can make the scroll bar come or go, which changes the height needed. The
    // comparison stops the exchange with the layout once the height fits; an unconditional
    // updateGeometry would ask for a new layout after each resize.
    void resizeEvent(QResizeEvent *e) override {
        QScrollArea::resizeEvent(e);
        if (height() != heightAt(width())) updateGeometry();
    }

private:
    // Height of the controls, plus the bar's own height when the width w is below their minimum.
    // With controls 120 high and 900 wide at least, and a bar of 16, a width of 1000 gives 120 and
    // a width of 800 gives 136.
    int heightAt(int w) const {
        if (!widget()) return 0;
        const int needs = widget()->minimumSizeHint().width();
        return widget()->sizeHint().height() + (needs > w ? horizontalScrollBar()->sizeHint().height() : 0);
    }
};

// The lambda runs while the program's static objects are initialised, so the engine can create
// this window through the factory without naming its class. The constant exists for that side
// effect; its value is not read here. The unique_ptr hands the new window to the engine, which
// owns it until subClosingSequence.
const bool registered = [] {
    QVresourceAllocation::setWindowFactory(
        [](QVresourceAllocation &engine) -> std::unique_ptr<AllocationWindow> { return std::make_unique<frmBX>(engine); });
    return true;
}();

// A small pane of the top panel: its caption above the control.
QWidget *captioned(QWidget *parent, const QString &caption, QWidget *control, QLabel **tag = nullptr) {
    auto *pane = new QWidget(parent);
    auto *l = new QVBoxLayout(pane);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(2);
    auto *label = new QLabel(caption, pane);
    label->setAlignment(Qt::AlignCenter);
    label->setBuddy(control);
    l->addWidget(label);
    l->addWidget(control);
    if (tag) *tag = label;
    return pane;
}

// Grid columns and the designed window sizes are in twips, 1440 to the inch, while Qt works in
// pixels. At 96 dots per inch 15 twips make one pixel, so 11625 twips are 775 pixels. Keep the two
// units apart in the layout code below.
int pixelsX(int twips) { return Twips::toPixelsX(twips); }
int twipsX(int pixels) { return qRound(Twips::fromPixelsX(pixels)); }
} // namespace

// The window builds its controls here but takes no data from the engine; that waits for Form_Load,
// which showWindow calls. The engine pointer is not owned: the engine owns the window, and the
// pointer is cleared when the window closes.
frmBX::frmBX(QVresourceAllocation &engine) : QMainWindow(nullptr), mParentBX(&engine) {
    setObjectName(QStringLiteral("frmBX"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    // Closing the allocation never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The controls come first because connectGrids needs the grids to exist. Since mLoaded is
    // still false, resize events that arrive before Form_Load leave the grids unarranged.
    buildControls();
    buildMenus();
    buildToolbar();
    connectGrids();
    resize(pixelsX(11625), Twips::toPixelsY(7980));
    // Esc is the window's Close: it asks to save back and is refused while an
    // editor is open, as the close box is.
    EscapeClose::install(this, [this] { close(); });
}

frmBX::~frmBX() = default;

// ---- controls ---------------------------------------------------------------------

void frmBX::buildControls() {
    auto *central = new QWidget(this);
    auto *main = new QVBoxLayout(central);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    setCentralWidget(central);

    auto *strip = new SidewaysStrip(central);
    vsElTop = new QWidget(strip);
    vsElTop->setAutoFillBackground(true);
    auto *top = new QHBoxLayout(vsElTop);
    top->setContentsMargins(4, 4, 4, 4);

    txtBudgetLimit = new QLineEdit(vsElTop);
    txtBudgetLimit->setAlignment(Qt::AlignCenter);
    txtBudgetLimit->setObjectName(QStringLiteral("txtBudgetLimit"));
    txtBudgetLimit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window itself filters the box's events, as it does for the two grids and the splitter
    // further down, so its eventFilter must tell these senders apart.
    txtBudgetLimit->installEventFilter(this);
    top->addWidget(captioned(vsElTop, QStringLiteral("&Budget Limit"), txtBudgetLimit));
    txtTotCost = new QLineEdit(vsElTop);
    txtTotCost->setAlignment(Qt::AlignCenter);
    txtTotCost->setReadOnly(true);
    txtTotCost->setBackgroundRole(QPalette::Button);
    top->addWidget(captioned(vsElTop, QStringLiteral("Funded Cost"), txtTotCost));

    auto *benefits = new QWidget(vsElTop);
    auto *bl = new QGridLayout(benefits);
    bl->setContentsMargins(4, 2, 4, 2);
    bl->setVerticalSpacing(0);
    lblBenefitsTag = new QLabel(QStringLiteral("Benefits"), benefits);
    lblBenefits = new QLabel(benefits);
    lblDivby = new QLabel(benefits);
    lblDivby->setFixedHeight(Twips::toPixelsY(75) + 2);
    lblBaseCaseMaxBenefit = new QLabel(benefits);
    auto *baseTag = new QLabel(QStringLiteral("Base Case Maximum"), benefits);
    lblEqual = new QLabel(QStringLiteral("="), benefits);
    lblBenPct = new QLabel(benefits);
    QFont bold = lblBenPct->font();
    bold.setBold(true);
    lblBenPct->setFont(bold);
    auto *pctTag = new QLabel(QStringLiteral("%"), benefits);
    for (QLabel *l : {lblBenefitsTag, lblBenefits, lblDivby, lblBaseCaseMaxBenefit, baseTag, lblEqual, lblBenPct, pctTag})
        l->setAlignment(Qt::AlignCenter);
    bl->addWidget(lblBenefitsTag, 0, 0);
    bl->addWidget(lblBenefits, 1, 0);
    bl->addWidget(lblDivby, 2, 0);
    bl->addWidget(lblBaseCaseMaxBenefit, 3, 0);
    bl->addWidget(baseTag, 4, 0);
    // The fraction fills rows 1 to 3 of this grid: benefits, bar, base case maximum. The equals
    // sign and the percentage span the same three rows and so stand centred on the bar.
    bl->addWidget(lblEqual, 1, 1, 3, 1);
    bl->addWidget(pctTag, 0, 2);
    bl->addWidget(lblBenPct, 1, 2, 3, 1);
    top->addWidget(benefits);

    auto *switches = new QVBoxLayout;
    ckBaseCaseShow = new QCheckBox(QStringLiteral("Se&t Base Case"), vsElTop);
    ckFeasibilitySwitch = new QCheckBox(QStringLiteral("Feasibility S&witch"), vsElTop);
    // The box paints its own background so that the colour given through setBoxColour can be seen
    // behind it.
    ckFeasibilitySwitch->setAutoFillBackground(true);
    ckAutoSolve = new QCheckBox(QStringLiteral("AutoSo&lve"), vsElTop);
    // Both switches are turned on before any toggled signal is connected, so no click handler runs
    // while the window is half built. Moving these lines below the connections would call
    // ckFeasibilitySwitch_Click during construction.
    ckFeasibilitySwitch->setChecked(true);
    ckAutoSolve->setChecked(true);
    for (QCheckBox *c : {ckBaseCaseShow, ckFeasibilitySwitch, ckAutoSolve}) switches->addWidget(c);
    top->addLayout(switches);

    frBaseCase = new QGroupBox(QStringLiteral("Base Case Includes:"), vsElTop);
    auto *bc = new QGridLayout(frBaseCase);
    ckBCIMusts = new QCheckBox(QStringLiteral("Musts"), frBaseCase);
    ckBCIMustNots = new QCheckBox(QStringLiteral("Must Nots"), frBaseCase);
    ckBCIdependencies = new QCheckBox(QStringLiteral("Dependencies"), frBaseCase);
    ckBCIGroups = new QCheckBox(QStringLiteral("Groups"), frBaseCase);
    ckBCIconstraints = new QCheckBox(QStringLiteral("Custom Constraints"), frBaseCase);
    ckBCIfundingPools = new QCheckBox(QStringLiteral("Funding Pools"), frBaseCase);
    int k = 0;
    for (QCheckBox *c : {ckBCIMusts, ckBCIMustNots, ckBCIdependencies, ckBCIGroups, ckBCIconstraints, ckBCIfundingPools}) {
        // Fills the group column by column, three boxes to a column: Custom Constraints has k = 4
        // and lands in row 1, column 1.
        bc->addWidget(c, k % 3, k / 3);
        ++k;
    }
    frBaseCase->hide();
    top->addWidget(frBaseCase);

    frIgnore = new QGroupBox(QStringLiteral("Ignore "), vsElTop);
    auto *ig = new QGridLayout(frIgnore);
    ckIgnoreMusts = new QCheckBox(QStringLiteral("Musts"), frIgnore);
    ckIgnoreMustNots = new QCheckBox(QStringLiteral("Must Nots"), frIgnore);
    ckIgnoreConstraints = new QCheckBox(QStringLiteral("Custom Constraints"), frIgnore);
    ckIgnoreDependencies = new QCheckBox(QStringLiteral("Dependencies"), frIgnore);
    ckIgnoreGroups = new QCheckBox(QStringLiteral("Groups"), frIgnore);
    ckIgnoreFundingPools = new QCheckBox(QStringLiteral("Funding Pools"), frIgnore);
    ckIgnoreRisks = new QCheckBox(QStringLiteral("Risks"), frIgnore);
    k = 0;
    for (QCheckBox *c : {ckIgnoreMusts, ckIgnoreMustNots, ckIgnoreConstraints, ckIgnoreDependencies, ckIgnoreGroups, ckIgnoreFundingPools,
                         ckIgnoreRisks}) {
        // Four boxes to a column: Risks, with k = 6, lands in row 2, column 1. That leaves row 3
        // of column 1 free for the All button below; a further box in the list would fall on the
        // same cell.
        ig->addWidget(c, k % 4, k / 4);
        ++k;
    }
    cmdIgnoreAll = new QPushButton(QStringLiteral("&All"), frIgnore);
    cmdIgnoreNone = new QPushButton(QStringLiteral("&None"), frIgnore);
    ig->addWidget(cmdIgnoreAll, 3, 1);
    ig->addWidget(cmdIgnoreNone, 3, 2);
    top->addWidget(frIgnore);
    top->addStretch(1);
    // The scroll area takes ownership of the panel here and starts to filter its events, which
    // SidewaysStrip needs to follow changes in the panel's size.
    strip->setWidget(vsElTop);
    main->addWidget(strip);

    vsMainCenter = new QSplitter(Qt::Horizontal, central);
    fillBackground(vsMainCenter, QApplication::palette().color(QPalette::Mid));
    vsElBXgridHolder = new QWidget(vsMainCenter);
    vsConstraintHolder = new QWidget(vsMainCenter);
    mFlxBX = new FlexGrid(vsElBXgridHolder);
    mFlxBX->setObjectName(QStringLiteral("flxBX"));
    mFlxBx2 = new FlexGrid(vsConstraintHolder);
    mFlxBx2->setObjectName(QStringLiteral("flxBx2"));
    for (auto [holder, grid] : {std::pair<QWidget *, FlexGrid *>{vsElBXgridHolder, mFlxBX}, {vsConstraintHolder, mFlxBx2}}) {
        auto *l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        grid->installEventFilter(this);
    }
    // Equal factors share out a change of the window's width between the two panes.
    // subArrangeGrids then overrides that split with sizes computed from the columns.
    vsMainCenter->setStretchFactor(0, 1);
    vsMainCenter->setStretchFactor(1, 1);
    main->addWidget(vsMainCenter, 1);
    // The grids are arranged for the centre pane's width, which the layout
    // sets after the window's own resize (the first show, a narrow screen).
    vsMainCenter->installEventFilter(this);

    vsElBottom = new QWidget(central);
    fillBackground(vsElBottom, QColor(255, 255, 255));
    auto *bottom = new QHBoxLayout(vsElBottom);
    btnDepend = new QPushButton(QStringLiteral("&Dependencies"), vsElBottom);
    btnGroups = new QPushButton(QStringLiteral("&Groups"), vsElBottom);
    btnPools = new QPushButton(QStringLiteral("Funding Pools"), vsElBottom);
    cmdRisks = new QPushButton(QStringLiteral("&Risks"), vsElBottom);
    cmdSolveForIncreasingBudgets = new QPushButton(QStringLiteral("&Increasing Budgets"), vsElBottom);
    cmdExit = new QPushButton(QStringLiteral("Close"), vsElBottom);
    for (QPushButton *b : {btnDepend, btnGroups, btnPools, cmdRisks, cmdSolveForIncreasingBudgets, cmdExit}) bottom->addWidget(b);
    // This row stays hidden; its commands are also reached through the menus and the toolbar. The
    // buttons still exist, so DisableButtons and Form_Activate can use them without checking.
    vsElBottom->hide();
    main->addWidget(vsElBottom);

    // Dependencies has its own handler because goTo has no branch for that name; passing it there
    // would end in the "not available" message.
    connect(btnDepend, &QPushButton::clicked, this, [this] { mnuFileDependencies_Click(); });
    connect(btnGroups, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("Groups")); });
    connect(btnPools, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("Funding Pools")); });
    connect(cmdRisks, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("Risks")); });
    connect(cmdSolveForIncreasingBudgets, &QPushButton::clicked, this, [this] { goTo(QStringLiteral("Increasing Budgets")); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { BXClose(); });

    tmrBudgetChange = new QTimer(this);
    // The timer repeats until something stops it, so subClosingSequence must stop it before the
    // engine goes away.
    tmrBudgetChange->setSingleShot(false);
    connect(tmrBudgetChange, &QTimer::timeout, this, [this] { tmrBudgetChange_Timer(); });
    // textChanged also fires when the program sets a different text, not just when the user types.
    // Form_Load and setText(Field::BudgetLimit) therefore run this handler too.
    connect(txtBudgetLimit, &QLineEdit::textChanged, this, [this] { txtBudgetLimit_Change(); });
    connect(txtBudgetLimit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { txtBudgetLimit_Popup(txtBudgetLimit->mapToGlobal(p)); });

    connect(ckFeasibilitySwitch, &QCheckBox::toggled, this, [this] { ckFeasibilitySwitch_Click(); });
    connect(ckBaseCaseShow, &QCheckBox::toggled, this, [this] { ckBaseCaseShow_Click(); });
    for (QCheckBox *c : {ckBCIMusts, ckBCIMustNots, ckBCIdependencies, ckBCIGroups, ckBCIconstraints, ckBCIfundingPools})
        connect(c, &QCheckBox::toggled, this, [this] { subBaseCaseIncludesClicked(); });
    const std::pair<QCheckBox *, Box> ignores[] = {{ckIgnoreMusts, Box::IgnoreMusts},
                                                   {ckIgnoreMustNots, Box::IgnoreMustNots},
                                                   {ckIgnoreConstraints, Box::IgnoreConstraints},
                                                   {ckIgnoreDependencies, Box::IgnoreDependencies},
                                                   {ckIgnoreGroups, Box::IgnoreGroups},
                                                   {ckIgnoreFundingPools, Box::IgnoreFundingPools},
                                                   {ckIgnoreRisks, Box::IgnoreRisks}};
    // The lambda captures its own copy of b, since the loop variable is gone when the signal
    // arrives. The copy is spelled b = b because a structured binding cannot be captured by its
    // plain name before C++20.
    for (auto [c, b] : ignores) connect(c, &QCheckBox::toggled, this, [this, b = b] { subIgnoreClicked(b); });
    connect(cmdIgnoreAll, &QPushButton::clicked, this, [this] { cmdIgnoreAll_Click(); });
    connect(cmdIgnoreNone, &QPushButton::clicked, this, [this] { cmdIgnoreNone_Click(); });
}

void frmBX::buildMenus() {
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    mnuFileSolve = file->addAction(QStringLiteral("&Solve"), this, [this] { mnuFileSolve_Click(); });
    mnuFileSolve->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(QStringLiteral("&Reports"), this, [this] { mnuFileReports_Click(); });
    file->addAction(QStringLiteral("&Print"), this, [this] { mnuFilePrint_Click(1); });
    // The argument tells the two commands apart: 1 for Print, 2 for Print Preview. The toolbar's
    // Print button also passes 2, so it does what this item does.
    file->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnuFilePrint_Click(2); });
    mnuFileClose = file->addAction(QStringLiteral("&Close"), this, [this] { BXClose(); });
    mnuFileClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu *cc = bar->addMenu(QStringLiteral("Custom Constraints"));
    cc->addAction(QStringLiteral("&Add Constraint"), this, [this] { mnuConstraintAdd_Click(); });
    cc->addAction(QStringLiteral("&Remove Constraint"), this, [this] { mnuConstraintRemove_Click(); });
    cc->addAction(QStringLiteral("Re&name Constraint"), this, [this] { mnuConstraintRename_Click(); });
    cc->addAction(QStringLiteral("Remove A&ll Constraints"), this, [this] { mnuConstraintsRemoveAll_Click(); });

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    QMenu *format = view->addMenu(QStringLiteral("F&ormat"));
    format->addAction(QStringLiteral("&Dollars"), this, [this] { mnuViewFormatDollars_Click(); });
    format->addAction(QStringLiteral("&Constraint Cells"), this, [this] { mnuViewFormatConstraintCells_Click(); });
    // The returned menu is kept because setAIDIndexColumn passes it on together with the current
    // label mode each time that mode is applied.
    mLabelMenu = addLabelItems(view, this, [this](qint16 mode) { mnuViewLabelMode(mode); });
    // This action and the next are kept as members so that setViewItemVisible can show or hide
    // them; the other items of this menu need no handle.
    cmdViewInfeasibilities = view->addAction(QStringLiteral("In&feasibilities"), this, [this] { cmdViewInfeasibilities_Click(); });
    cmdRelevantConstraints =
        view->addAction(QStringLiteral("&Relevant Constraints in this Solution"), this, [this] { cmdRelevantConstraints_Click(); });
    view->addAction(QStringLiteral("&Model Formulation"), this, [this] { cmdViewModelFormulation_Click(); });
    view->addAction(QStringLiteral("Constraint &Summary"), this, [this] { cmdModelSummary_Click(); });
    view->addAction(QStringLiteral("&Total Costs Without Constraints"), this, [this] { mnuViewTotalCostsWOconstraints_Click(); });

    QMenu *go = bar->addMenu(QStringLiteral("&Go To"));
    const std::pair<const char *, Qt::Key> editors[] = {
        {"&Dependencies", Qt::Key_D}, {"&Funding Pools", Qt::Key_F}, {"&Groups", Qt::Key_G}, {"&Risks", Qt::Key_R},
        {"&Increasing Budgets", Qt::Key_I}};
    for (auto [caption, key] : editors) {
        // The caption without its ampersand doubles as the editor's name: "&Funding Pools" becomes
        // "Funding Pools". It must match the strings tested in goTo letter for letter, so
        // rewording a caption here means changing goTo as well.
        const QString name = QString::fromLatin1(caption).remove(QLatin1Char('&'));
        QAction *a = go->addAction(QString::fromLatin1(caption), this, [this, name] {
            if (name == QLatin1String("Dependencies")) mnuFileDependencies_Click();
            else goTo(name);
        });
        a->setShortcut(QKeySequence(Qt::CTRL | key));
    }
    addHelpMenu(bar, this, 276);

    // This menu hangs on no menu bar; it belongs to the budget box, whose custom context menu
    // request leads to txtBudgetLimit_Popup. The window is its parent and destroys it.
    mnuBudgetLimit = new QMenu(this);
    mnuBudgetLimit->addAction(QStringLiteral("Clear"), this, [this] { mnuBudgetLimit_Clear_Click(); });
    mnuBudgetLimit->addAction(QStringLiteral("&Total Costs Without Constraints"), this,
                              [this] { mnuBudgetLimit_TotalCostsWOconstraints_Click(); });
}

void frmBX::buildToolbar() {
    vbTlbBX = new ToolbarControl(this);
    vbTlbBX->setObjectName(QStringLiteral("vbTlbBX"));
    // The first string of each entry is the key that ToolClick sends and vbTlbBX_ToolClick
    // compares, so a key must be changed in both places. The call also returns the Solve button,
    // which is a push button and not one of the keyed tools.
    cmdSolve = addSolveToolbar(this, vbTlbBX,
                               {{"SolvePlaceHolder", "", ""},
                                {"Depend", "Dependencies", "insert-link"},
                                {"Groups", "Groups", "object-group"},
                                {"FundingPools", "Funding Pools", "wallet-open"},
                                {"Risks", "Risks", "dialog-warning"},
                                {"IncreasingBudgets", "Increasing Budgets", "view-statistics"},
                                {"AddConstraint", "Add Constraint", "list-add"},
                                {"RenameConstraint", "Rename Constraint", "edit-rename"},
                                {"RemoveConstraint", "Remove Constraint", "list-remove"},
                                {"RemoveAllConstraints", "Remove All Constraints", "edit-clear-all"},
                                {"Print", "Print", "document-print-preview"},
                                {"Reports", "Reports", "document-multiple"},
                                {"FontUp", "", "zoom-in"},
                                {"FontDown", "", "zoom-out"},
                                {"Close", "Close", "window-close"}});
    // Solving is started by cmdSolve, and vbTlbBX_ToolClick has no branch for the placeholder's
    // key, so the placeholder tool is not shown.
    vbTlbBX->Tools(QStringLiteral("SolvePlaceHolder")).setVisible(false);
    connect(cmdSolve, &QPushButton::clicked, this, [this] { mnuFileSolve_Click(); });
    connect(vbTlbBX, &ToolbarControl::ToolClick, this, [this](const QString &key) { vbTlbBX_ToolClick(key); });
}

void frmBX::vbTlbBX_ToolClick(const QString &key) {
    // Each branch calls the same handler as the matching menu item, so a command behaves alike
    // from both places. A key without a branch is ignored silently.
    if (key == QLatin1String("Depend")) mnuFileDependencies_Click();
    else if (key == QLatin1String("Groups")) goTo(QStringLiteral("Groups"));
    else if (key == QLatin1String("FundingPools")) goTo(QStringLiteral("Funding Pools"));
    else if (key == QLatin1String("Risks")) goTo(QStringLiteral("Risks"));
    else if (key == QLatin1String("IncreasingBudgets")) goTo(QStringLiteral("Increasing Budgets"));
    else if (key == QLatin1String("AddConstraint")) mnuConstraintAdd_Click();
    else if (key == QLatin1String("RenameConstraint")) mnuConstraintRename_Click();
    else if (key == QLatin1String("RemoveConstraint")) mnuConstraintRemove_Click();
    else if (key == QLatin1String("RemoveAllConstraints")) mnuConstraintsRemoveAll_Click();
    else if (key == QLatin1String("Print")) mnuFilePrint_Click(2);
    else if (key == QLatin1String("Reports")) mnuFileReports_Click();
    else if (key == QLatin1String("FontUp")) subChangeFontSize(modChangeFont::Larger);
    else if (key == QLatin1String("FontDown")) subChangeFontSize(modChangeFont::Smaller);
    else if (key == QLatin1String("Close")) BXClose();
}

// ---- the editors ----------------------------------------------------------------------------

void frmBX::mnuFileDependencies_Click() { subGoToDependencies(*this); }

void frmBX::goTo(const QString &editor) {
    // The comparison is exact and case sensitive. The branches return the result of void calls,
    // which ends the method, so the last statement is reached just by names without a branch.
    if (editor == QLatin1String("Increasing Budgets")) return subGoToIncreasingBudgets();
    if (editor == QLatin1String("Risks")) return subGoToRisks(*this);
    if (editor == QLatin1String("Groups")) return Allocation::subGoToGroups(*this);
    if (editor == QLatin1String("Funding Pools")) return Allocation::subGoToFundingPools(*this);
    // A name the menus do not give: the window has no such editor.
    subNotAvailableHere(this, editor);
}

// DoReport, mnuFilePrint_Click and mnuFileReports_Click: allocation/reports/frmBX_reports.cpp.

void frmBX::DisableButtons() {
    // Switches off the buttons of four editors; Increasing Budgets and Close keep their state. The
    // state does not last: the next Form_Activate enables these four again.
    for (QPushButton *b : {btnDepend, btnGroups, btnPools, cmdRisks}) b->setEnabled(false);
}

// ---- the engine's view ------------------------------------------------------------

QCheckBox *frmBX::box(Box b) const {
    // The engine knows the boxes by enum value, and this switch is the one place that ties a value
    // to a widget. It has no default branch, so a compiler that warns about unhandled enum values
    // will point here when Box gains a member.
    switch (b) {
    case Box::FeasibilitySwitch: return ckFeasibilitySwitch;
    case Box::AutoSolve: return ckAutoSolve;
    case Box::IgnoreRisks: return ckIgnoreRisks;
    case Box::IgnoreMusts: return ckIgnoreMusts;
    case Box::IgnoreMustNots: return ckIgnoreMustNots;
    case Box::IgnoreConstraints: return ckIgnoreConstraints;
    case Box::IgnoreDependencies: return ckIgnoreDependencies;
    case Box::IgnoreGroups: return ckIgnoreGroups;
    case Box::IgnoreFundingPools: return ckIgnoreFundingPools;
    case Box::BaseCaseMusts: return ckBCIMusts;
    case Box::BaseCaseMustNots: return ckBCIMustNots;
    case Box::BaseCaseConstraints: return ckBCIconstraints;
    case Box::BaseCaseDependencies: return ckBCIdependencies;
    case Box::BaseCaseGroups: return ckBCIGroups;
    case Box::BaseCaseFundingPools: return ckBCIfundingPools;
    }
    // Reached with a value outside the enum's list. The three callers below test for null, so such
    // a value reads as unchecked and setting it does nothing.
    return nullptr;
}

bool frmBX::checked(Box b) const {
    const QCheckBox *c = box(b);
    return c && c->isChecked();
}

void frmBX::setChecked(Box b, bool on) {
    // When the state really changes, Qt emits toggled and the connected handler runs just as for a
    // click by the user. Setting the state a box already has emits nothing.
    if (QCheckBox *c = box(b)) c->setChecked(on);
}

void frmBX::setBoxColour(Box b, const QColor &colour) {
    QCheckBox *c = box(b);
    if (!c) return;
    QPalette p = c->palette();
    // An invalid colour, such as a default QColor, means "no highlight" and brings back the normal
    // button colour. The palette is copied, changed and set again because a widget's palette
    // cannot be edited in place.
    p.setColor(QPalette::Window, colour.isValid() ? colour : QApplication::palette().color(QPalette::Button));
    c->setPalette(p);
}

QString frmBX::text(Field f) const {
    // The engine reads the window's texts through this switch. The two increasing budgets fields
    // do not live in this window's controls and are passed on to increasingBudgetsText.
    switch (f) {
    case Field::BudgetLimit: return txtBudgetLimit->text();
    case Field::TotalCost: return txtTotCost->text();
    case Field::Benefits: return lblBenefits->text();
    case Field::BenefitPercent: return lblBenPct->text();
    case Field::BaseCaseMaxBenefit: return lblBaseCaseMaxBenefit->text();
    case Field::NumIncrements:
    case Field::SpecifiedAmount: return increasingBudgetsText(f);
    }
    return QString();
}

void frmBX::setText(Field f, const QString &t) {
    switch (f) {
    // Setting the budget differs from the other fields: a changed text emits textChanged and so
    // runs txtBudgetLimit_Change, as typing would.
    case Field::BudgetLimit: txtBudgetLimit->setText(t); break;
    case Field::TotalCost: txtTotCost->setText(t); break;
    case Field::Benefits: lblBenefits->setText(t); break;
    case Field::BenefitPercent: lblBenPct->setText(t); break;
    case Field::BaseCaseMaxBenefit: lblBaseCaseMaxBenefit->setText(t); break;
    case Field::NumIncrements:
    case Field::SpecifiedAmount: setIncreasingBudgetsText(f, t); break;
    }
}

void frmBX::setViewItemVisible(ViewItem item, bool visible) {
    (item == ViewItem::Infeasibilities ? cmdViewInfeasibilities : cmdRelevantConstraints)->setVisible(visible);
}

void frmBX::showWindow(bool visible) {
    // Loading happens once, on the first call, and also when visible is false: the engine can have
    // the window filled without showing it. A call with false does not hide a window that is
    // already shown.
    if (!mLoaded) Form_Load();
    if (visible) show();
}

// ---- loading and activation ---------------------------------------------------------

void frmBX::Form_Load() {
    // Set before the work starts: from here on resizeEvent arranges the grids, and a showWindow
    // call that arrives while the message box below is open does not load a second time.
    mLoaded = true;
    QVresourceAllocation &e = *mParentBX;
    // The window keeps its own copy of the engine's parent, so that saving and closing can still
    // reach the model through it. subClosingSequence resets it.
    mMain = e.mMain;
    ModelContext *m = mMain.model();
    QPalette pt = vsElTop->palette();
    pt.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    vsElTop->setPalette(pt);
    vsElBottom->hide();
    setWindowTitle(windowCaption(QStringLiteral("Quorvane Allotrix"), mMain));
    // Nine columns, the first two fixed for the alternatives' labels and numbers; column 2 holds
    // the names and is the one that subArrangeGrids stretches.
    mFlxBX->setCols(9);
    mFlxBX->setFixedRows(1);
    mFlxBX->setFixedCols(2);
    // The second grid starts with a single column, which subArrangeGrids takes to mean "no
    // constraints". Constraint columns come after it.
    mFlxBx2->setCols(1);
    mFlxBx2->setFixedRows(1);
    e.mfmtBXDol = QStringLiteral("###,###");
    e.mfmtbxconstraint = QStringLiteral("#,###.0");
    txtBudgetLimit->setText(fcnBudgetText(e.mBudgetLimit));
    mFlxBX->setColFormat(5, e.mfmtBXDol);
    // Cleared after the text is put in, because setText runs the budget's change handler. Done the
    // other way round, the mere loading could count as an edit and make closing ask whether to
    // save.
    e.mBudgetLimitsChanged = false;
    e.ArraysToDisplays();
    if (m) {
        // The follower is interested in changes of the alternatives and passes over other kinds.
        // Without a model there is nothing to follow, and mFollower is left as it was.
        auto wants = [](const ModelChange &c) { return c.kind == ModelChange::Alternatives; };
        mFollower = new ChangeFollower(ModelFields::changes(*m), wants, [this](const ChangeFollower::Pending &) {
            // A change may be delivered while the window is closing, when mParentBX is already
            // null; both conditions keep the callback from reaching an engine that is being shut
            // down.
            if (mParentBX && !mClosing) mParentBX->takeModelAlternatives();
        }, this);
        // Names this window as the editor. storeChangedTables marks its changes with the same
        // pointer, and by that the follower recognises them as the window's own.
        mFollower->setEditor(this);
    }
    // Row 0 is the header, so numbering starts at 1: three alternatives get 1, 2 and 3 in column
    // 1. It has to follow ArraysToDisplays, which brings the rows.
    for (int r = 1; r < mFlxBX->Rows(); ++r) mFlxBX->setTextMatrix(r, 1, QString::number(r));
    // Display options: cells are edited in place, a header click sorts,
    // columns are resized by the user, and the selection shows while the grid
    // has the focus.
    for (FlexGrid *g : {mFlxBX, mFlxBx2}) {
        g->setEditable(flexEDKbdMouse);
        g->setAllowUserResizing(flexResizeColumns);
        g->setHighLight(flexHighlightWithFocus);
        g->setBackColorBkg(g->BackColor());
        g->setRowHeight(0, 465);
        g->setScrollTips(true);
    }
    mFlxBX->setExplorerBar(flexExSort);
    // Must come after the grids are filled: it measures the cells to size the columns and then
    // arranges both panes from those widths.
    subApplyFontSize();
    setAIDIndexColumn();
    for (int c : {0, 1}) mFlxBX->setColAlignment(c, flexAlignCenterCenter);
    // The fraction's bar is a drawn line, as wide as the benefits above it.
    lblDivby->setFrameShape(QFrame::HLine);
    // The width of thirty overline characters in the label's own font, so the bar grows with the
    // font and does not depend on the numbers around it.
    lblDivby->setMinimumWidth(QFontMetrics(lblDivby->font()).horizontalAdvance(QString(30, QChar(0x00AF))));
    // As designed, or as wide as the budget, benefits and switches need
    // where the font makes them wider, within the screen: a narrower strip
    // squeezes the fraction's bar under its "=" and cuts the numbers.
    // The ratio keeps room for its widest, "100.00", so a solve does not
    // widen the strip.
    lblBenPct->setMinimumWidth(QFontMetrics(lblBenPct->font()).horizontalAdvance(QStringLiteral("100.00")) + 2 * lblBenPct->margin());
    QSize opening(pixelsX(11745), Twips::toPixelsY(8580));
    // 11745 by 8580 twips are 783 by 572 pixels at 96 dots per inch. The width is the largest of
    // that, the window's minimum and the panel's own minimum; the panel is asked as well because
    // the strip caps its minimum at the screen's width.
    opening.setWidth(std::max({opening.width(), minimumSizeHint().width(), vsElTop->minimumSizeHint().width()}));
    if (QScreen *s = QApplication::primaryScreen()) {
        move(s->availableGeometry().topLeft());
        const QMargins frame = Globals::fcnFrameMargins(this);
        // Each dimension is cut to the screen's usable area less the window frame, since resize
        // sets the size without the frame. A width of 1500 on a 1366 pixel screen with a frame of
        // 8 on each side becomes 1350.
        opening = opening.boundedTo(s->availableGeometry().size().shrunkBy(frame));
    }
    resize(opening);
    frBaseCase->hide();
    // With this many alternatives both switches start off. Turning off the feasibility switch runs
    // its click handler, as its signal is connected by now; AutoSolve goes first and is already
    // off when that happens.
    if (e.numAlts() >= 300) {
        ckAutoSolve->setChecked(false);
        ckFeasibilitySwitch->setChecked(false);
        Prompt::MsgBox(QStringLiteral("AutoSolve and Feasibility Switch will be initially set false because there are more than 300 alternatives"),
                       Prompt::vbOKOnly, QString(), this);
    }
    e.mReportPageHeaderBackColor = QColor(0xE0, 0xE0, 0xE0);
    mFlxBX->setFrozenCols(0);
}

void frmBX::Form_Activate() {
    // Runs each time the window becomes active, so also on coming back from an editor or a message
    // box. Whatever is added here must bear being repeated. After closing the engine pointer is
    // null and nothing is done.
    if (!mParentBX) return;
    setBenefitColumnAndHeader();
    nudgeCentre();
    for (QPushButton *b : {btnDepend, btnGroups, btnPools, cmdRisks}) b->setEnabled(true);
    ShowatLeastOneDefined();
}

bool frmBX::event(QEvent *e) {
    // Qt handles the event first, so Form_Activate finds the window already active. The result of
    // the base class is returned unchanged.
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && !mClosing) Form_Activate();
    return r;
}

void frmBX::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // Before loading the grids have no columns to arrange, and during closing the engine is
    // already detached, so both cases stop at the base class.
    if (mLoaded && !mClosing) subArrangeGrids();
}

// The panes lay their children out anew.
void frmBX::nudgeCentre() {
    // Changes to a layout normally wait for an event to be carried out. Activating it now makes
    // the sizes read straight afterwards the current ones.
    if (QLayout *l = centralWidget()->layout()) l->activate();
    vsMainCenter->refresh();
}

// ---- layout and fonts -------------------------------------------------------------

void frmBX::subArrangeGrids() {
    // Resizing the splitter and pumping events below can both lead back here. The flag turns such
    // inner calls away, which would otherwise recurse, and the guard gives it back its old value
    // on leaving.
    if (mArranging) return;
    FlagGuard<bool> arranging(mArranging, true);
    FlexGrid &bx = *mFlxBX, &g = *mFlxBx2;
    bx.setRedraw(false);
    g.setRedraw(false);
    // Column 0 of the constraints' grid is there even without constraints, so their pane is shown
    // from the second column on.
    const bool constraints = g.Cols() > 1;
    vsConstraintHolder->setVisible(constraints);
    int S = 0;
    for (int c = 0; c < bx.Cols(); ++c) S += bx.ColWidth(c);
    // All sums here are in twips. Until the splitter has been given a width, the window's own
    // width stands in for it.
    const int W = twipsX(vsMainCenter->width() > 0 ? vsMainCenter->width() : width());
    if (constraints) {
        // S becomes the width of all alternatives' columns except the names, plus an allowance of
        // 845 twips. If the other columns take 4000 twips, S is 4845, whatever the names' column
        // measured before.
        S = S + 845 - bx.ColWidth(2);
        nudgeCentre();
        if (g.ColWidth(0) < 1000) g.setColWidth(0, 1000);
        // The constraints' pane is as wide as its columns, frame and scroll
        // bar need, up to half the window when the alternatives' columns
        // leave it less; the alternatives' names take the rest.
        int need = 2 * g.frameWidth() + g.verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < g.Cols(); ++c) need += pixelsX(g.ColWidth(c));
        // At 15 twips to the pixel, take a splitter of 800 pixels with a handle of 5 and S = 4845,
        // or 323 pixels. Then total is 795 and the constraints may have max(397, 472) = 472. If
        // they need 300 they get 300, and the names' column becomes 12000 - 4500 - 4845 = 2655
        // twips.
        const int total = std::max(0, vsMainCenter->width() - vsMainCenter->handleWidth());
        const int right = std::min(need, std::max(total / 2, total - pixelsX(S)));
        // Never below zero: on a narrow window the names' column shrinks to nothing rather than
        // getting a negative width.
        bx.setColWidth(2, std::max(0, W - twipsX(right) - S));
        vsMainCenter->setSizes({total - right, right});
    } else {
        // Without constraints the names take all that the other columns leave, less 365 twips:
        // with a width of 12000 and other columns of 4000 they get 7635. The second pane is given
        // no width.
        S -= bx.ColWidth(2);
        bx.setColWidth(2, std::max(0, W - S - 365));
        vsMainCenter->setSizes({vsMainCenter->width(), 0});
    }
    nudgeCentre();
    const int hScroll = 0;
    Globals::subShrinkGridColumn(bx, twipsX(bx.height()), 2, hScroll != 0);
    Globals::subShrinkGridColumn(g, twipsX(g.height()), 0, hScroll != 0);
    // Lets the resize events caused by the new sizes arrive while mArranging is still set and
    // drawing is off, so they neither start another arrangement nor flicker.
    EventPump::run();
    nudgeCentre();
    bx.setRedraw(true);
    g.setRedraw(true);
}

void frmBX::subApplyFontSize() {
    // A stored size of zero or less means that none has been chosen, and the grids keep their own
    // font. The check on rows and columns is needed because the cell range ends at Rows() - 1 and
    // Cols() - 1.
    const float size = StartupSettings::values().gBXMainFontSize;
    for (FlexGrid *g : {mFlxBX, mFlxBx2})
        if (size > 0 && g->Rows() > 0 && g->Cols() > 0) g->setCell(flexcpFontSize, 0, 0, g->Rows() - 1, g->Cols() - 1, double(size));
    for (int pass = 0; pass < 2; ++pass) {
        modChangeFont::subAutoSizeGrid(mFlxBX, 0, mFlxBX->Cols() - 1, false);
        modChangeFont::subAutoSizeGrid(mFlxBx2, 0, mFlxBx2->Cols() - 1, false);
    }
    // Comes after the automatic sizing, because it adds up the column widths that the sizing has
    // just set.
    subArrangeGrids();
    // Measured once after the last row, not after each (seconds on thousands of rows).
    const bool redraw = mFlxBx2->Redraw();
    mFlxBx2->setRedraw(false);
    // The same row number stands for the same alternative in both grids, so equal heights keep the
    // two halves of a row in line. The loop ends with the shorter grid: 10 and 8 rows copy heights
    // for rows 0 to 7.
    for (int r = 0; r < mFlxBX->Rows() && r < mFlxBx2->Rows(); ++r) mFlxBx2->setRowHeight(r, mFlxBX->RowHeight(r));
    mFlxBx2->setRedraw(redraw);
}

void frmBX::subChangeFontSize(int direction) {
    mFlxBX->setRedraw(false);
    mFlxBx2->setRedraw(false);
    // The direction is modChangeFont::Larger or modChangeFont::Smaller. Both grids go in one call
    // so that their fonts stay equal and their rows can line up.
    modChangeFont::subChangeGridFontSize(direction, {mFlxBX, mFlxBx2});
    // The new size is read back from the first cell, so what is remembered is what the grid really
    // uses. subApplyFontSize reads this value, and closing the window writes it to the registry.
    if (mFlxBX->Rows() > 0 && mFlxBX->Cols() > 0)
        StartupSettings::values().gBXMainFontSize = float(mFlxBX->Cell(flexcpFontSize, 0, 0).toDouble());
    for (int pass = 0; pass < 2; ++pass) {
        modChangeFont::subAutoSizeGrid(mFlxBX, 0, mFlxBX->Cols() - 1, false);
        modChangeFont::subAutoSizeGrid(mFlxBx2, 0, mFlxBx2->Cols() - 1, true);
    }
    // The automatic sizing above covers columns 0 and 1 as well, so it can give width to a label
    // column that the label mode hides. The mode is therefore applied again, and then just the
    // columns that still have a width are fitted to the new font.
    setAIDIndexColumn();
    for (int c : {0, 1})
        if (mFlxBX->ColWidth(c) != 0) modChangeFont::subAutoSizeGrid(mFlxBX, c, c, false);
    subArrangeGrids();
    for (int r = 0; r < mFlxBX->Rows() && r < mFlxBx2->Rows(); ++r) mFlxBx2->setRowHeight(r, mFlxBX->RowHeight(r));
    mFlxBX->setRedraw(true);
    mFlxBx2->setRedraw(true);
}

void frmBX::setAIDIndexColumn() {
    // After closing, or without a parent, there is no label mode to read. The mode is fetched anew
    // on each call, so the columns and the menu follow what the parent holds.
    if (!mParentBX || !mParentBX->mMain) return;
    applyLabelMode(labelModeOf(mParentBX->mMain), mLabelMenu, {LabelColumns{mFlxBX, 0, 1, 600, 600}});
}

void frmBX::mnuViewLabelMode(qint16 mode) {
    if (!mParentBX || !mParentBX->mMain) return;
    // The mode is stored with the parent first, because setAIDIndexColumn takes it from there and
    // not from the argument.
    setLabelModeOf(mParentBX->mMain, mode);
    setAIDIndexColumn();
}

// With the mouse over column 0 or 1 the grid has no fixed columns for the moment, so these two
// behave like ordinary cells; from column 2 on both are fixed again.
void frmBX::setFixedCols() { mFlxBX->setFixedCols(mFlxBX->MouseCol() < 2 ? 0 : 2); }

// ---- closing ------------------------------------------------------------------------

void frmBX::BXClose() { close(); }

bool frmBX::Form_QueryUnload() {
    // An open editor refuses the close, and the first one in this order is brought to the front so
    // that the user sees why. The QPointers turn null by themselves when an editor is destroyed,
    // so closed editors are skipped.
    for (const QPointer<QWidget> &editor : {mFrmDepend, mFrmGroup, mFrmFundingPools, mFrmRisks, mFrmIncreasingBudgets})
        if (editor) {
            editor->raise();
            editor->activateWindow();
            return false;
        }
    if (!holdsChangedTables()) return true;
    const int answer = Prompt::MsgBox(QStringLiteral("Save Costs, Dependencies, Constraints, Funding Pools, Risks & Musts back to Quorvane Model?"),
                                      Prompt::vbYesNoCancel | Prompt::vbQuestion, QStringLiteral("Save to Quorvane"), this);
    if (answer == Prompt::vbCancel) return false;
    // Here No means closing without saving: the changes are dropped and the close goes on. Cancel,
    // handled just above, keeps the window open.
    if (answer != Prompt::vbYes) return true;
    // A save that did not go in has said why; the window stays open with its
    // changes so that nothing is lost. What went back noted its own change.
    return storeChangedTables();
}

bool frmBX::holdsChangedTables() const {
    // With the engine detached there is nothing left to save. Otherwise a single flag is enough to
    // bring up the question on closing; a new kind of editable table needs its flag in this list,
    // or its changes would be lost without a word.
    if (!mParentBX) return false;
    const QVresourceAllocation &e = *mParentBX;
    return e.mDependencyChanged || e.mMustsMustNotChanged || e.mConstraintsChanged || e.mFundingPoolsChanged ||
           e.mGroupsChanged || e.mBudgetLimitsChanged || e.mRisksChanged || e.mCostsChanged || e.mAltNamesChanged;
}

bool frmBX::storeChangedTables() {
    // The early return also covers a null engine, since holdsChangedTables answers false for one.
    // That is why the engine can be used below without a further test.
    if (!holdsChangedTables()) return true;
    QVresourceAllocation &e = *mParentBX;
    // The budget as the box shows it now, also when its timer has not yet run.
    if (!fcnTakeBudget()) {
        Prompt::MsgBox(fcnBudgetRefusal(), Prompt::vbOKOnly, QString(), this);
        return false;
    }
    bool saved = false;
    {
        // The block limits the life of the pointer object and of the change's origin to the save
        // itself; both are gone before the result is returned.
        clsMousePointer pointer;
        pointer.SetCursor(false, this, 11);
        // What goes back is the window's own edit: its follower passes it by.
        std::optional<ModelChanges::Origin> mine;
        if (ModelContext *model = mMain.model()) mine.emplace(ModelFields::changes(*model), this);
        saved = e.SaveDependenciesConstraintsMustsGroupsPoolsRisks();
    }
    return saved;
}

void frmBX::closeEvent(QCloseEvent *event) {
    // A close that arrives when the closing sequence has already run is accepted at once: the
    // question is not asked again and the engine is not terminated twice.
    if (mClosing) {
        event->accept();
        return;
    }
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    // The event is accepted before the teardown, which cuts the window off from its engine and may
    // destroy that engine; nothing after this can refuse the close.
    event->accept();
    subClosingSequence();
}

void frmBX::subClosingSequence() {
    // Set first, because event, resizeEvent and the follower's callback test it, and each of them
    // could otherwise use the engine while it is being taken apart.
    mClosing = true;
    tmrBudgetChange->stop();
    // The font size is kept on every completed close, whether or not the user saved the tables.
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("BXMainFontSize"), StartupSettings::values().gBXMainFontSize);
    // The engine and the model are held in local variables so that the members can be cleared
    // before Terminate. Should the engine call back into the window, it finds no parent and the
    // guarded methods return early.
    QVresourceAllocation *engine = mParentBX;
    ModelContext *m = mMain.model();
    mParentBX = nullptr;
    mMain = AllocationParent();
    if (!engine) return;
    engine->Terminate();
    // The engine lets go of the window, which goes once this close is over.
    if (engine->mFrmBX.get() == this) (void)engine->mFrmBX.release();
    if (m) {
        // The model keeps its engine in this slot. It is emptied just when it still holds the
        // engine of this window, so that another one put there meanwhile stays.
        std::shared_ptr<QVresourceAllocation> &slot = Allocation::mBXCls(*m);
        if (slot.get() == engine) {
            // The pointer is moved out first, so the slot is already empty when the engine is
            // destroyed at the end of this block. If something else still shares the engine, it
            // lives on.
            std::shared_ptr<QVresourceAllocation> last = std::move(slot);
            slot.reset();
        }
    }
    // Deletion waits until control is back in the event loop, because closeEvent and its callers
    // are still running on this object. After release no other owner would delete the window.
    deleteLater();
}
