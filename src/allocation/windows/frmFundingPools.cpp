/*
 * Shows a model's funding pools in two side-by-side grids and keeps them in step with the engine's
 * arrays. Pool limits and amounts are typed on the left, and what the solution draws from each
 * pool appears on the right. Data goes from the engine's arrays to the grids on loading and back
 * on edits, solves and closing. The engine then solves and the results pane is refilled. Pool j
 * stands in column j + 3 on the left and j + 2 on the right, so every column change has to respect
 * that offset of one.
 */
#include "allocation/windows/frmFundingPools.h"
#include "allocation/reports/AllocationReportRuns.h"
#include "platform/EventPump.h"

#include "allocation/engine/AllocationInput.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/FontSizing.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupValues.h"
#include "common/clsColors.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Allocation;

namespace {
QColor lightYellow() { return clsColors::toColor(clsColors::instance().qvLightYellow); }
QColor skyBlue2() { return clsColors::toColor(clsColors::instance().qvSkyBlue2); }
int twipsX(int pixels) { return qRound(Twips::fromPixelsX(pixels)); }
// Adds up the column widths in the grid's own units. The default of -1 matches no column, so all
// are counted; passing 2 leaves out the names column, which the layout code then sizes from the
// space that remains.
int sumWidths(const FlexGrid &g, int except = -1) {
    int s = 0;
    for (int c = 0; c < g.Cols(); ++c)
        if (c != except) s += g.ColWidth(c);
    return s;
}
const QString NumbersOnly = QStringLiteral("Pool limits and amounts accept only numeric values");

// Why a text cannot stand in a pool's cell: the engine would read a text
// that is no number as 0 (a typing slip would quietly become a limit of
// nothing), and a number beyond any amount of money would stop the solver.
QString poolCellRefusal(const QString &text) {
    // A blank cell is accepted because it has a meaning of its own: the results leave the
    // alternative's cell empty for that pool. A text such as 12a gets the numbers-only message,
    // and a number goes on to the size check. An empty return means the text is acceptable.
    if (text.trimmed().isEmpty()) return {};
    if (!Allocation::isNumber(text)) return NumbersOnly;
    return Allocation::numberRefusal(QStringLiteral("A funding pool's amount"), text, Allocation::LargestAmount);
}
} // namespace

frmFundingPools::frmFundingPools(frmBX &owner) : EditorWindow(owner), mParentBXfrm(&owner) {
    setObjectName(QStringLiteral("frmFundingPools"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
    buildMenus();
    buildToolbar();
}

frmFundingPools::~frmFundingPools() = default;

// The owner's pointer is set before loading, so the window is already registered while Form_Load
// runs. The main window's displays are copied to the arrays first, because loading fills the grids
// from those arrays and would otherwise show older names and costs.
frmFundingPools *frmFundingPools::create(frmBX &owner) {
    auto *w = new frmFundingPools(owner);
    owner.mFrmFundingPools = w;
    if (owner.mParentBX) owner.mParentBX->DisplaysToArrays();
    w->Form_Load();
    return w;
}

// ---- controls ---------------------------------------------------------------------

void frmFundingPools::buildControls() {
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    vsElTop = new QWidget(this);
    main->addWidget(vsElTop);
    vsHolder = new QSplitter(Qt::Horizontal, this);
    vsHolder->setAutoFillBackground(true);
    vsLeft = new QWidget(vsHolder);
    vsRight = new QWidget(vsHolder);
    flxPools = new FlexGrid(vsLeft);
    flxPools->setObjectName(QStringLiteral("flxPools"));
    flxPoolResults = new FlexGrid(vsRight);
    flxPoolResults->setObjectName(QStringLiteral("flxPoolResults"));
    // Both grids get the same setup in one loop. The object names given above matter here: the
    // focus handler stores them and refocus compares against them, so renaming a grid in one place
    // only would break the return of focus.
    for (auto [pane, grid] : {std::pair<QWidget *, FlexGrid *>{vsLeft, flxPools}, {vsRight, flxPoolResults}}) {
        auto *l = new QVBoxLayout(pane);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        grid->setFixedRows(1);
        grid->setHighLight(flexHighlightWithFocus);
        grid->setScrollTips(true);
        grid->setBackColorBkg(palette().color(QPalette::Window));
        connect(grid, &FlexGrid::GotFocus, this, [this, grid] { mActiveGridName = grid->objectName(); });
        connect(grid, &FlexGrid::AfterEdit, this, [this](int, int) { subFitCurrentColumns(); });
        connect(grid, &FlexGrid::BeforeScrollTip, this, [grid](int row) { grid->setScrollTipText(grid->TextMatrix(row, 2).trimmed()); });
    }
    // The two scroll handlers keep the same alternative on the same line in both grids. Each one
    // first checks that the top rows differ, which stops the grids from answering each other
    // endlessly, and that the row exists in the other grid.
    connect(flxPools, &FlexGrid::AfterScroll, this, [this](int, int, int, int) {
        if (flxPoolResults->TopRow() != flxPools->TopRow() && flxPools->TopRow() < flxPoolResults->Rows())
            flxPoolResults->setTopRow(flxPools->TopRow());
    });
    connect(flxPoolResults, &FlexGrid::AfterScroll, this, [this](int, int, int, int) {
        if (flxPools->TopRow() != flxPoolResults->TopRow() && flxPoolResults->TopRow() < flxPools->Rows())
            flxPools->setTopRow(flxPoolResults->TopRow());
    });
    flxPools->setEditable(flexEDKbdMouse);
    flxPoolResults->setEditable(flexEDNone);
    // The filter is what lets copy and paste keys reach this grid before the window's shortcuts
    // can claim them; see eventFilter.
    flxPools->installEventFilter(this);
    // The labels, names and costs are not the table's cells.
    connect(flxPools, &FlexGrid::BeforeEdit, this, [](int r, int c, bool &cancel) { cancel = cancel || r < 1 || c < 4; });
    connect(flxPools, &FlexGrid::ValidateEdit, this, [this](int r, int c, bool &cancel) { flxPools_ValidateEdit(r, c, cancel); });
    connect(flxPools, &FlexGrid::CellChanged, this, [this](int r, int c) { flxPools_CellChanged(r, c); });
    connect(flxPools, &FlexGrid::KeyDown, this, [this](int &key, int shift) { flxPools_KeyDown(key, shift); });
    vsHolder->setStretchFactor(0, 1);
    vsHolder->setStretchFactor(1, 1);
    main->addWidget(vsHolder, 1);

    vsElBottom = new QWidget(this);
    auto *bl = new QHBoxLayout(vsElBottom);
    cmdAddPool = new QPushButton(QStringLiteral("&Add Pool"), vsElBottom);
    cmdRemovePool = new QPushButton(QStringLiteral("&Remove Pool"), vsElBottom);
    cmdRenamePool = new QPushButton(QStringLiteral("Re&name Pool"), vsElBottom);
    cmdRemoveAllPools = new QPushButton(QStringLiteral("Remove A&ll Pools"), vsElBottom);
    auto *exit = new QPushButton(QStringLiteral("&Close"), vsElBottom);
    chkHideAIDs = new QCheckBox(QStringLiteral("&HideAIDs"), vsElBottom);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAddPool, cmdRemovePool, cmdRenamePool, cmdRemoveAllPools, exit, chkHideAIDs})
        bl->addWidget(w);
    main->addWidget(vsElBottom);
    connect(cmdAddPool, &QPushButton::clicked, this, [this] { mnuAddPool_Click(); });
    connect(cmdRemovePool, &QPushButton::clicked, this, [this] { mnuRemovePool_Click(); });
    connect(cmdRenamePool, &QPushButton::clicked, this, [this] { mnuRenamePool_Click(); });
    connect(cmdRemoveAllPools, &QPushButton::clicked, this, [this] { mnuRemoveAllPools_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    connect(chkHideAIDs, &QCheckBox::clicked, this, [this] { chkHideAIDs_Click(); });
}

void frmFundingPools::buildMenus() {
    auto *bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Solve"), QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { mnuSolve_Click(); });
    file->addAction(QStringLiteral("&Print"), this, [this] { mnuPrint_Click(1); });
    file->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnuPrint_Click(2); });
    file->addAction(QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { close(); });
    QMenu *pools = bar->addMenu(QStringLiteral("Funding &Pools"));
    pools->addAction(QStringLiteral("&Add funding pool"), this, [this] { mnuAddPool_Click(); });
    mnuRemovePool = pools->addAction(QStringLiteral("&Remove funding pool"), this, [this] { mnuRemovePool_Click(); });
    mnuRenamePool = pools->addAction(QStringLiteral("Re&name funding pool"), this, [this] { mnuRenamePool_Click(); });
    mnuRemoveAllPools = pools->addAction(QStringLiteral("Remove a&ll funding pools"), this, [this] { mnuRemoveAllPools_Click(); });
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    // The menu's label items are kept in mLabelMenu because setAIDIndexColumn passes them on
    // together with the grids whenever the label mode is applied.
    mLabelMenu = addLabelItems(view, this, [this](qint16 mode) { mnuViewLabelMode(mode); });
    addHelpMenu(bar, this, 238);
}

void frmFundingPools::buildToolbar() {
    vbtlbFP = addToolbar(QStringLiteral("vbtlbFP"),
                         {{"AddFundingPool", "Add Funding Pool", "list-add"},
                          {"RenameFundingPool", "Rename Funding Pool", "edit-rename"},
                          {"RemoveFundingPool", "Remove Funding Pool", "list-remove"},
                          {"RemoveAllFundingPools", "Remove All Funding Pools", "edit-clear-all"},
                          {"FontUp", "", "zoom-in"},
                          {"FontDown", "", "zoom-out"},
                          {"Print", "Print", "document-print-preview"},
                          {"Close", "Close", "window-close"}},
                         [this](const QString &key) { vbtlbFP_ToolClick(key); });
    QToolBar *tb = vbtlbFP->toolBar(QStringLiteral("vbtlbFP"));
    cmdSolve = new QPushButton(QStringLiteral("&Solve"), tb ? static_cast<QWidget *>(tb) : this);
    // Solve goes in front of the first toolbar action. With no actions yet, the null position
    // makes Qt append it instead, and without a toolbar the button simply belongs to the window.
    if (tb) tb->insertWidget(tb->actions().isEmpty() ? nullptr : tb->actions().first(), cmdSolve);
    connect(cmdSolve, &QPushButton::clicked, this, [this] { mnuSolve_Click(); });
}

void frmFundingPools::vbtlbFP_ToolClick(const QString &key) {
    if (key == QLatin1String("AddFundingPool")) mnuAddPool_Click();
    else if (key == QLatin1String("RenameFundingPool")) mnuRenamePool_Click();
    else if (key == QLatin1String("RemoveFundingPool")) mnuRemovePool_Click();
    else if (key == QLatin1String("RemoveAllFundingPools")) mnuRemoveAllPools_Click();
    else if (key == QLatin1String("FontUp")) subChangeFontSize(modChangeFont::Larger);
    else if (key == QLatin1String("FontDown")) subChangeFontSize(modChangeFont::Smaller);
    else if (key == QLatin1String("Print")) mnuPrint_Click(2);
    else if (key == QLatin1String("Close")) close();
}

// ---- loading ----------------------------------------------------------------------

void frmFundingPools::Form_Load() {
    // Without a model the load stops here and mLoaded stays false, so later resize events leave
    // the grids alone.
    mParentBX = mParentBXfrm ? mParentBXfrm->mParentBX : nullptr;
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    mMain = e.mMain;
    QPalette ph = vsHolder->palette();
    ph.setColor(QPalette::Window, QApplication::palette().color(QPalette::Mid));
    vsHolder->setPalette(ph);
    vsElTop->hide();
    vsElBottom->hide();
    move(0, Twips::toPixelsY(2415));
    resize(Twips::toPixelsX(11745), Twips::toPixelsY(6630));
    setWindowTitle(editorCaption(mMain, QStringLiteral("Funding Pools")));
    // The grids must be filled before results are shown: the results code relies on mNumAlts and
    // on the pool headings, which are both set by this call.
    FundingPoolArraysToDisplays();
    if (e.mbNeedsToBeSolved) e.XAsetupAndSolve();
    displayFundingPoolSolutionResults();
    subApplyFontSize();
    setAIDIndexColumn();
    // Until this is set subArrangeGrids returns at once, so the resize and the column changes made
    // above cause no layout work on half-built grids.
    mLoaded = true;
    subArrangeGrids();
    if (isVisible()) {
        flxPools->setFocus();
        flxPools->Select(flxPools->Rows() - 1, 2);
    }
    if (e.mbNeedsToBeSolved) e.XAsetupAndSolve();
}

// ---- hand-offs --------------------------------------------------------------------

void frmFundingPools::subPoolColumnLook() {
    // Needs to run again whenever pool columns are added, since the colour of the limit row and
    // the dollar format are set per column. The checks on the column count avoid a backward cell
    // range when a grid has no pool columns.
    FlexGrid &p = *flxPools, &r = *flxPoolResults;
    for (int c = 3; c < p.Cols(); ++c) p.setFixedAlignment(c, flexAlignCenterCenter);
    if (p.Cols() > 4) p.setCell(flexcpBackColor, 1, 4, 1, p.Cols() - 1, skyBlue2());
    for (int c = 3; c < r.Cols(); ++c) r.setFixedAlignment(c, flexAlignCenterCenter);
    if (r.Cols() > 3) r.setCell(flexcpBackColor, 1, 3, 1, r.Cols() - 1, skyBlue2());
    formatDollarColumns();
}

// Rebuilds both grids from the engine's arrays. Row 0 holds headings, row 1 the pool limits, and
// alternative i stands in row i + 1. With 3 alternatives there are 5 rows, and the limits come
// from row 4 of the Pools array, one past the last alternative.
void frmFundingPools::FundingPoolArraysToDisplays() {
    QVresourceAllocation &e = *mParentBX;
    FlexGrid &p = *flxPools, &r = *flxPoolResults;
    // While this flag is up flxPools_CellChanged ignores changes. Otherwise filling a cell could
    // count as an edit and send a partly filled grid back to the arrays being read.
    e.mInArraysToDisplays = true;
    mNumAlts = e.numAlts();
    const int n = mNumAlts;
    r.setCols(3);
    p.setCols(4);
    p.setFixedCols(4);
    p.setRows(n + 2);
    r.setRows(n + 2);
    r.setFixedCols(2);
    setAIDIndexColumn();
    static const char *const heads[] = {"AID", "", "Alternatives", "Costs"};
    for (int c = 0; c < 4; ++c) p.setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    for (int c = 0; c < 3; ++c) r.setTextMatrix(0, c, QString::fromLatin1(heads[c]));
    p.setTextMatrix(1, 2, QStringLiteral("   ...Pool Limit"));
    // The limit row has no cost, so its Costs cell is darkened.
    p.setCell(flexcpBackColor, 1, 3, QColor(64, 64, 64));
    for (int i = 1; i <= n; ++i) {
        p.setTextMatrix(i + 1, 0, e.AID[size_t(i)]);
        p.setTextMatrix(i + 1, 1, QString::number(i));
        p.setTextMatrix(i + 1, 2, e.AltName[size_t(i)]);
        p.setTextMatrix(i + 1, 3, e.Costs[size_t(i)]);
        for (int c = 0; c < 3; ++c) r.setTextMatrix(i + 1, c, p.TextMatrix(i + 1, c));
    }
    for (FlexGrid *g : {&p, &r})
        for (int c : {0, 1}) g->setColAlignment(c, flexAlignCenterCenter);
    // The pool count is capped by the array's upper bound, so a count larger than the array never
    // leads to columns without data behind them.
    const int pools = std::min(int(e.numPools), e.Pools.ub2());
    for (int j = 1; j <= pools; ++j) {
        p.setCols(p.Cols() + 1);
        r.setCols(r.Cols() + 1);
        p.setTextMatrix(0, j + 3, e.Pools.at(0, j));
        r.setTextMatrix(0, j + 2, e.Pools.at(0, j));
        p.setTextMatrix(1, j + 3, e.Pools.at(n + 1, j));
        for (int i = 1; i <= n; ++i) p.setTextMatrix(i + 1, j + 3, e.Pools.at(i, j));
    }
    if (pools <= 0)
        for (QPushButton *b : {cmdRenamePool, cmdRemovePool, cmdRemoveAllPools}) b->setEnabled(false);
    r.setTextMatrix(1, 2, QStringLiteral("...Allocated"));
    subPoolColumnLook();
    e.mInArraysToDisplays = false;
}

// The reverse of FundingPoolArraysToDisplays. The pool count comes from the grid alone: 6 columns
// give 6 - 4 = 2 pools, and pool 2 is read from column 5. The array is reset first, so nothing of
// a removed pool remains, and column 0 takes the alternatives' AIDs.
void frmFundingPools::FundingPoolDisplayToArrays() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    const FlexGrid &p = *flxPools;
    const int n = e.numAlts();
    e.numPools = std::max(0, p.Cols() - 4);
    e.PoolsReset();
    for (int j = 1; j <= e.numPools; ++j) {
        e.Pools(0, j) = p.TextMatrix(0, j + 3);
        e.Pools(n + 1, j) = p.TextMatrix(1, j + 3);
        for (int i = 1; i <= n; ++i) {
            e.Pools(i, 0) = e.AID[size_t(i)];
            e.Pools(i, j) = p.TextMatrix(i + 1, j + 3);
        }
    }
}

void frmFundingPools::formatDollarColumns() {
    if (!mParentBX) return;
    const QString fmt = mParentBX->mfmtBXDol;
    for (int c = 3; c < flxPools->Cols(); ++c) flxPools->setColFormat(c, fmt);
    for (int c = 3; c < flxPoolResults->Cols(); ++c) flxPoolResults->setColFormat(c, fmt);
}

// Common end of every pool edit. The change mark is set in all cases, but with both the
// feasibility switch and auto-solve off the edit stays in the grid until a solve or the close
// copies it. The feasibility switch alone stores and solves without refreshing the results;
// auto-solve also retrieves and shows them.
void frmFundingPools::setFundingPoolsChangedTrue() {
    if (!mParentBX || !mParentBXfrm) return;
    QVresourceAllocation &e = *mParentBX;
    frmBX &bx = *mParentBXfrm;
    // The window's mark of its own working copy, written at the close (no model save mark).
    e.mFundingPoolsChanged = true;
    const bool autoSolve = bx.ckAutoSolve->isChecked();
    if (!bx.ckFeasibilitySwitch->isChecked() && !autoSolve) return;
    FundingPoolDisplayToArrays();
    if (autoSolve && bx.ckBCIfundingPools->isChecked()) e.setMaxBenefitBaseCase();
    e.XAsetupAndSolve();
    if (autoSolve) {
        e.RetrieveResultsAndPutInSpreadsheet();
        displayFundingPoolSolutionResults();
    }
}

// Fills the results pane from the engine's last solution. It reads the headings and blank cells of
// the left grid but the limits of the Pools array, so the array should match the grid when this is
// called. With no pools it returns and leaves the pane as it stands.
void frmFundingPools::displayFundingPoolSolutionResults() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    FlexGrid &p = *flxPools, &r = *flxPoolResults;
    const int n = mNumAlts, pools = e.numPools;
    if (pools <= 0) return;
    auto paint = [&](int row, const QColor &c) {
        p.setCell(flexcpBackColor, row, 0, row, p.Cols() - 1, c);
        r.setCell(flexcpBackColor, row, 0, row, r.Cols() - 1, c);
    };
    // The results pane shows or goes with the results' columns.
    const int before = r.Cols();
    // The guard runs on every return below it, so each early exit still gets a new layout if the
    // column count changed, for example from 3 to 5 when results for two pools appear.
    auto arrange = qScopeGuard([&] {
        if (r.Cols() != before) subArrangeGrids();
    });
    const std::optional<QList<QList<QVariant>>> values = e.SolutionFundingPool_Alt_Values();
    // No values at all means there is nothing to show: the pool columns go, which lets
    // subArrangeGrids hide the pane, and the rows lose their funded colour.
    if (!values) {
        r.setCols(3);
        for (int i = 1; i <= n; ++i) paint(i + 1, Qt::white);
        return;
    }
    r.setCols(pools + 3);
    // Columns that come back after a time without results take the pools' headings again.
    for (int j = 1; j <= pools; ++j) r.setTextMatrix(0, j + 2, p.TextMatrix(0, j + 3));
    subPoolColumnLook();
    // Each row of values has one leading entry before the pools, hence the minus one. If the
    // solved pool count differs from the current one, the figures would fall under the wrong
    // headings, so the cells are blanked instead. They are also blanked when pools are being
    // ignored.
    const int solvedPools = values->isEmpty() ? 0 : int(values->first().size()) - 1;
    if (solvedPools != pools || mParentBXfrm->ckIgnoreFundingPools->isChecked()) {
        r.setCell(flexcpText, 1, 3, n + 1, pools + 2, QString());
        return;
    }
    // Any other status leaves the cells and row colours as they were.
    if (e.ModelStatus.toLower() != QLatin1String("successful")) return;
    const Pairs dvs = e.SolutionDecisionVariableValues();
    for (int i = 1; i <= n; ++i) {
        // The solution lists count from 0 and alternatives from 1. Alternative 2 is funded if
        // entry 1 is above zero, and its row 3 turns yellow in both grids. The size check treats a
        // missing entry as not funded.
        const bool funded = i - 1 < dvs.size() && dvs[i - 1].value > 0;
        paint(i + 1, funded ? lightYellow() : QColor(Qt::white));
        for (int j = 1; j <= pools; ++j) {
            // A figure is shown only where the pool has a limit and the alternative has an amount
            // in it. For alternative 2 and pool 1, entry 1 of row 1 of the values goes to row 3,
            // column 3 of the results. Elsewhere the cell is blank, not zero.
            const bool drawn = !e.Pools.at(n + 1, j).isEmpty() && !p.TextMatrix(i + 1, j + 3).isEmpty() && i - 1 < values->size();
            r.setTextMatrix(i + 1, j + 2, drawn ? QString::number((*values)[i - 1].value(j).toDouble()) : QString());
        }
    }
    const Pairs totals = e.SolutionFundingPoolTotals();
    // Totals go in the limit row of the results grid. The loop stops at the smaller of the model's
    // pool count and the displayed one, so it writes to no column that is not there.
    const int modelPools = int(e.ModelFundingPoolNames().size());
    for (int j = 1; j <= modelPools && j <= pools; ++j)
        r.setTextMatrix(1, j + 2, !e.Pools.at(n + 1, j).isEmpty() && j - 1 < totals.size() ? QString::number(totals[j - 1].value) : QString());
}

// ---- cells ----------------------------------------------------------------------------

void frmFundingPools::flxPools_ValidateEdit(int row, int col, bool &cancel) {
    // Setting cancel rejects the typed text. Row 1 is allowed because it holds the limits, while
    // row 0 and the first four columns are not open to typing.
    if (row < 1 || col < 4) {
        cancel = true;
        return;
    }
    const QString refusal = poolCellRefusal(flxPools->EditText());
    if (refusal.isEmpty()) return;
    Prompt::MsgBox(refusal, Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
    cancel = true;
}

void frmFundingPools::flxPools_CellChanged(int, int col) {
    // Changes in the first two columns come from the label display, not from the user. The two
    // flags mute the code's own writes: mInArraysToDisplays for loading and removal, mSettingCells
    // for adding a pool.
    if (col < 2 || !mParentBX || mParentBX->mInArraysToDisplays || mSettingCells) return;
    setFundingPoolsChangedTrue();
}

bool frmFundingPools::eventFilter(QObject *watched, QEvent *event) {
    if (watched == flxPools && event->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The mask drops other modifiers such as the keypad one, so Insert on the keypad matches
        // too.
        const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((mods == Qt::ControlModifier && (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_Insert)) ||
            (mods == Qt::ShiftModifier && k->key() == Qt::Key_Insert)) {
            // Accepting the override tells Qt to deliver the key to the grid as an ordinary key
            // press instead of firing a shortcut. The press then arrives in flxPools_KeyDown,
            // which does the copying or pasting.
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The key code is passed by reference and set to 0 once handled, so the grid sees no key after
// this handler has dealt with it.
void frmFundingPools::flxPools_KeyDown(int &keyCode, int shift) {
    const bool ctrl = shift == flexCtrlMask, shiftOnly = shift == flexShiftMask;
    if (ctrl && (keyCode == Qt::Key_C || keyCode == Qt::Key_Insert)) {
        keyCode = 0;
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(flxPools->Clip());
    } else if ((ctrl && keyCode == Qt::Key_V) || (shiftOnly && keyCode == Qt::Key_Insert)) {
        keyCode = 0;
        subPaste();
    }
}

// Pastes tab-separated text into the pool cells. All values are checked before the first is
// written, so a refused value leaves the grid untouched.
void frmFundingPools::subPaste() {
    FlexGrid &g = *flxPools;
    QString text = QApplication::clipboard()->text();
    // Lines are split at carriage returns, with line feeds dropped and a closing return added if
    // needed. Two lines holding 5, 6 and 7, 8 split into three parts, the last one empty and
    // removed, giving L = 2 and F = 2. The first line alone decides F.
    text.remove(QChar(10));
    if (!text.isEmpty() && !text.endsWith(QChar(13))) text += QChar(13);
    QStringList lines = text.split(QChar(13));
    lines.removeLast();
    if (lines.isEmpty()) return;
    const int L = int(lines.size());
    const int F = int(lines.first().split(QChar(9)).size());
    int r1, c1, r2, c2;
    g.GetSelection(r1, c1, r2, c2);
    const bool single = L == 1 && F == 1;
    // A block pasted on one selected cell widens the selection to its own size: 2 by 2 at row 2,
    // column 4 covers rows 2 to 3 and columns 4 to 5. If that runs past the grid, nothing is
    // pasted.
    if (!single && r1 == r2 && c1 == c2) {
        c2 = c1 + F - 1;
        r2 = r1 + L - 1;
        if (c2 >= g.Cols() || r2 >= g.Rows()) {
            Prompt::MsgBox(QStringLiteral("Cannot paste into selected range"), Prompt::vbOKOnly, QString(), this);
            return;
        }
        g.Select(r1, c1, r2, c2);
    }
    // The labels, names and costs are not the pools' cells.
    if (r1 < 1 || c1 < 4) {
        Prompt::MsgBox(QStringLiteral("Cannot paste into selected range"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // One copied value fills the whole selection. For a block, the result is empty where the
    // selection is larger than the block or a line is short of fields, and such cells keep their
    // text.
    auto valueAt = [&](int r, int c) -> std::optional<QString> {
        if (single) return lines.first();
        const QStringList fields = lines.value(r - r1).split(QChar(9));
        if (r - r1 >= L || c - c1 >= int(fields.size())) return std::nullopt;
        return fields[c - c1];
    };
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (const auto v = valueAt(r, c)) {
                if (const QString refusal = poolCellRefusal(*v); !refusal.isEmpty()) {
                    Prompt::MsgBox(refusal, Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
                    return;
                }
            }
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (const auto v = valueAt(r, c)) g.setTextMatrix(r, c, *v);
}

// ---- pools ------------------------------------------------------------------------------

QString frmFundingPools::fcnPoolNameRefusal(const QString &name, int except) const {
    if (name.size() > MaxNameLength) return QStringLiteral("A funding pool name can have at most %1 characters.").arg(MaxNameLength);
    // Names are compared without regard to case, so East and EAST clash. A rename passes its own
    // column as the exception, which lets a pool change only its capitals; -1 excepts none.
    for (int c = 4; c < flxPools->Cols(); ++c)
        if (c != except && flxPools->TextMatrix(0, c).compare(name, Qt::CaseInsensitive) == 0) return QStringLiteral("Duplicate Name");
    return QString();
}

void frmFundingPools::subPoolCommandsEnabled(bool on) {
    for (QAction *a : {mnuRenamePool, mnuRemovePool, mnuRemoveAllPools}) a->setEnabled(on);
}

void frmFundingPools::mnuAddPool_Click() {
    bool cancelled = false;
    const QString name = Prompt::InputBox(QStringLiteral("Enter the Name of the Funding Pool: "), QStringLiteral("Add Funding Pool"), QString(),
                                          &cancelled, this);
    if (cancelled || name.isEmpty()) return;
    if (const QString refusal = fcnPoolNameRefusal(name, -1); !refusal.isEmpty()) {
        Prompt::MsgBox(refusal, Prompt::vbOKOnly, QString(), this);
        return;
    }
    FlexGrid &p = *flxPools, &r = *flxPoolResults;
    // Holds back CellChanged while the column is incomplete, so the heading does not set off a
    // solve. One explicit call to setFundingPoolsChangedTrue follows when both grids are ready.
    mSettingCells = true;
    p.setCols(p.Cols() + 1);
    p.setTextMatrix(0, p.Cols() - 1, name);
    // Without results the results grid has no pool columns: a lone column
    // there would stand under another pool's place.
    if (r.Cols() > 3) {
        r.setCols(r.Cols() + 1);
        r.setTextMatrix(0, r.Cols() - 1, name);
    }
    subPoolColumnLook();
    p.Select(1, p.Cols() - 1);
    mSettingCells = false;
    setFundingPoolsChangedTrue();
    subFitCurrentColumns();
    subPoolCommandsEnabled(true);
}

void frmFundingPools::mnuRenamePool_Click() {
    FlexGrid &p = *flxPools;
    const int col = p.Col();
    if (col <= 3) return;
    bool cancelled = false;
    const QString name = Prompt::InputBox(QStringLiteral("Change name of Funding Pool ") + p.TextMatrix(0, col) + QStringLiteral(" to: "),
                                          QStringLiteral("Rename Funding Pool"), QString(), &cancelled, this);
    if (cancelled || name.isEmpty()) return;
    // Two pools of one name would be one row of the model.
    if (const QString refusal = fcnPoolNameRefusal(name, col); !refusal.isEmpty()) {
        Prompt::MsgBox(refusal, Prompt::vbOKOnly, QString(), this);
        return;
    }
    p.setTextMatrix(0, col, name);
    // The same pool is one column further left in the results grid, so left column 6 is right
    // column 5. The heading is written only if results columns are present.
    if (flxPoolResults->Cols() > 3 && col - 1 < flxPoolResults->Cols()) flxPoolResults->setTextMatrix(0, col - 1, name);
    setFundingPoolsChangedTrue();
    subFitCurrentColumns();
}

// Removes the pool of the current column by moving each later column one place left and dropping
// the last. With 7 columns and column 5 chosen, column 6 is copied into 5 and the grid shrinks to
// 6.
void frmFundingPools::mnuRemovePool_Click() {
    FlexGrid &p = *flxPools, &r = *flxPoolResults;
    const int col = p.Col();
    if (col <= 3) {
        Prompt::MsgBox(QStringLiteral("click in a column for the pool to be removed"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to remove ") + p.TextMatrix(0, col), Prompt::vbOKCancel, QString(), this) != Prompt::vbOK) return;
    QVresourceAllocation &e = *mParentBX;
    const bool wasLast = col == p.Cols() - 1;
    // Mutes CellChanged during the shift; otherwise a solve could start with one pool present
    // twice and another half moved.
    e.mInArraysToDisplays = true;
    for (int row = 0; row < p.Rows(); ++row)
        for (int c = col; c + 1 < p.Cols(); ++c) p.setTextMatrix(row, c, p.TextMatrix(row, c + 1));
    if (e.SolutionFeasible() && r.Cols() > 3)
        for (int row = 0; row < r.Rows(); ++row)
            for (int c = col - 1; c + 1 < r.Cols(); ++c) r.setTextMatrix(row, c, r.TextMatrix(row, c + 1));
    e.mInArraysToDisplays = false;
    p.setCols(p.Cols() - 1);
    if (r.Cols() > 3) r.setCols(r.Cols() - 1);
    mnuSolve_Click();
    if (p.Cols() <= 4) vsRight->hide();
    setFundingPoolsChangedTrue();
    // If the last pool was removed, its column number no longer exists, so the current column
    // steps back by one before subFitCurrentColumns uses it.
    if (wasLast) p.setCol(col - 1);
    subFitCurrentColumns();
    // The engine's count can be trusted here because the solve above has just recounted the pools
    // from the grid.
    if (e.numPools <= 0) subPoolCommandsEnabled(false);
    subArrangeGrids();
    p.setFocus();
}

void frmFundingPools::mnuRemoveAllPools_Click() {
    FlexGrid &p = *flxPools;
    if (p.Cols() <= 4) return;
    if (Prompt::MsgBox(QStringLiteral("OK to remove ALL funding pools?"), Prompt::vbOKCancel, QString(), this) != Prompt::vbOK) return;
    setFundingPoolsChangedTrue();
    p.setCols(4);
    flxPoolResults->setCols(3);
    mnuSolve_Click();
    if (mParentBX->numPools <= 0) subPoolCommandsEnabled(false);
    subArrangeGrids();
}

// Solves on demand, whatever the auto-solve switch says. The order matters: both the main window's
// data and the pool grid must be in the arrays before the model is set up, and results must be
// retrieved before they are shown. Focus then returns to the grid last used.
void frmFundingPools::mnuSolve_Click() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    e.DisplaysToArrays();
    FundingPoolDisplayToArrays();
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
    displayFundingPoolSolutionResults();
    refocus();
}

void frmFundingPools::mnuPrint_Click(int index) {
    using namespace AllocationReports;
    makeThenShow(index == 1 ? ReportOut::PrintDialog : ReportOut::Viewer, this, flxPools->Rows() + flxPoolResults->Rows(),
                 [&](ARbxCombined &doc) { appendFundingPools(mParentBX, *flxPools, *flxPoolResults, doc); });
}

// Does nothing until one of the grids has had the focus, since the stored name is empty until
// then.
void frmFundingPools::refocus() {
    if (mActiveGridName.compare(QLatin1String("flxPools"), Qt::CaseInsensitive) == 0) flxPools->setFocus();
    else if (mActiveGridName.compare(QLatin1String("flxPoolResults"), Qt::CaseInsensitive) == 0) flxPoolResults->setFocus();
}

// ---- label columns, fonts and layout ------------------------------------------------------

void frmFundingPools::setAIDIndexColumn() {
    // Label columns are treated alike in both grids, so the rows read the same on either side.
    // Without a main window there is no label mode to apply.
    if (mMain.isNull()) return;
    applyLabelMode(labelModeOf(mMain), mLabelMenu,
                   {LabelColumns{flxPools, 0, 1, 700, 600}, LabelColumns{flxPoolResults, 0, 1, 700, 600}});
}

void frmFundingPools::mnuViewLabelMode(qint16 mode) {
    if (mMain.isNull()) return;
    setLabelModeOf(mMain, mode);
    setAIDIndexColumn();
}

void frmFundingPools::chkHideAIDs_Click() {
    const bool hide = chkHideAIDs->isChecked();
    flxPools->setColHidden(0, hide);
    flxPoolResults->setColHidden(0, hide);
}


void frmFundingPools::subApplyFontSize() {
    subApplyGridFont(StartupSettings::values().gBXFundingPoolsFontSize, *flxPools, *flxPoolResults);
    subCopyRowHeights(*flxPools, *flxPoolResults);
}

void frmFundingPools::subChangeFontSize(int direction) {
    flxPools->setRedraw(false);
    flxPoolResults->setRedraw(false);
    const float size = fcnStepGridFont(direction, *flxPools, *flxPoolResults);
    // A size of zero or less is not stored, so the remembered font size keeps its last usable
    // value. It is saved to the registry when the window closes.
    if (size > 0) StartupSettings::values().gBXFundingPoolsFontSize = size;
    setAIDIndexColumn();
    subArrangeGrids();
    subCopyRowHeights(*flxPools, *flxPoolResults);
    flxPools->setRedraw(true);
    flxPoolResults->setRedraw(true);
}

void frmFundingPools::subFitCurrentColumns() {
    flxPools->setRedraw(false);
    flxPoolResults->setRedraw(false);
    // Only the current column of each grid is fitted, after a check that it still exists, because
    // columns may just have been removed. Row heights are copied afterwards so that the two grids
    // stay level.
    for (FlexGrid *g : {flxPools, flxPoolResults})
        if (g->Col() >= 0 && g->Col() < g->Cols()) modChangeFont::subAutoSizeGrid(g, g->Col(), g->Col(), false);
    subArrangeGrids();
    subCopyRowHeights(*flxPools, *flxPoolResults);
    flxPools->setRedraw(true);
    flxPoolResults->setRedraw(true);
}

// Divides the window between the grids, working in twips. mCase records which of four layouts was
// chosen and mPrevCase the one before, because layouts 3 and 4 keep a remembered width while
// resizing goes on.
void frmFundingPools::subArrangeGrids() {
    if (!mLoaded) return;
    FlexGrid &p = *flxPools, &r = *flxPoolResults;
    p.setRedraw(false);
    r.setRedraw(false);
    const int W = twipsX(vsHolder->width() > 0 ? vsHolder->width() : width());
    // With no results columns the left grid takes everything and its names column absorbs the
    // slack: a width of 12000 with 5000 in other columns gives 12000 - 5000 - 180 = 6820.
    if (r.Cols() <= 3) {
        vsRight->hide();
        p.setColWidth(2, std::max(0, W - sumWidths(p, 2) - 180));
    } else {
        vsRight->show();
        const int R = twipsX(vsRight->width());
        int L = twipsX(vsLeft->width());
        int margin = 0;
        r.setColWidth(2, 1500);
        const int S = sumWidths(r);
        if (W - S - 240 > 0) L = W - S - 240;
        const int P = sumWidths(p, 2), Q = S - 1500;
        // With W = 12000, Q = 2000 and P = 4000, S is 3500 and L is 8260, which leaves 4260 for
        // names, so case 1 sets 4190. With P = 6800 only 1460 is left, so case 2 fixes names at
        // 1725, L becomes 8600 and the results' names column gets 1160.
        if (L - P >= 1800) {
            p.setColWidth(2, L - P - 70);
            mCase = 1;
        } else {
            p.setColWidth(2, 1725);
            L = P + 1725 + 75;
            r.setColWidth(2, W - L - Q - 240 > 0 ? W - L - Q - 240 : 5);
            mCase = 2;
            margin = 240;
        }
        // Case 3 applies when the right pane cannot hold its pool columns or its names column is
        // too narrow: 1200 or less after case 1, 960 or less after case 2. The left width is
        // remembered on entry and reused while the case lasts, so the splitter does not drift.
        if (R < Q || r.ColWidth(2) <= 1200 - margin) {
            r.setColWidth(2, 900);
            if (mPrevCase != 3) mRememberedLeft = L;
            L = mRememberedLeft;
            mCase = 3;
        }
        // Case 4 follows case 3 once the right pane is under 3000, and keeps that pane's width
        // instead of the left one's. With W = 12000 and R = 2800, L becomes 12000 - 2800 - 300 =
        // 8900. It continues while the left grid's columns do not fit in what remains.
        if (((mPrevCase == 3 && R < 3000) || (mPrevCase == 4 && W - mRememberedRight < 300 + sumWidths(p))) && R <= 3000) {
            if (mPrevCase != 4) mRememberedRight = R;
            if (W - mRememberedRight - 300 > 0) L = W - mRememberedRight - 300;
            mCase = 4;
        }
        // L is turned back into pixels and kept within the splitter, so neither pane is given a
        // negative size.
        const int left = std::clamp(Twips::toPixelsX(L), 0, vsHolder->width());
        vsHolder->setSizes({left, std::max(0, vsHolder->width() - left)});
        mPrevCase = mCase;
    }
    EventPump::run();
    Globals::subShrinkGridColumn(p, twipsX(p.height()), 2, false);
    if (mParentBX && mParentBX->SolutionFeasible()) Globals::subShrinkGridColumn(r, twipsX(r.height()), 2, false);
    p.setRedraw(true);
    r.setRedraw(true);
}

void frmFundingPools::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    subArrangeGrids();
}

// ---- closing --------------------------------------------------------------------------------

void frmFundingPools::subUnload() {
    // An open cell editor is ended before the grid is read. The pools are copied back only if the
    // main window still holds the same model, since otherwise they would overwrite the pools of a
    // different one.
    if (flxPools->IsEditing()) flxPools->FinishEditing(true);
    if (mParentBXfrm && mParentBXfrm->mParentBX == mParentBX) FundingPoolDisplayToArrays();
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("BXFundingPoolsFontSize"),
                             StartupSettings::values().gBXFundingPoolsFontSize);
    // Clears the owner's pointer only if it still refers to this window, so a newer window
    // registered in its place is not lost.
    if (mParentBXfrm && mParentBXfrm->mFrmFundingPools == this) mParentBXfrm->mFrmFundingPools = nullptr;
}

// ---- opening ----------------------------------------------------------------------------------

namespace Allocation {

// The member pointer names the owner's slot for this window, the same one that create fills and
// subUnload clears. The modeless opener below uses it as well, so both ways of opening share one
// registration.
void subGoToFundingPools(frmBX &owner) {
    subShowEditorModally<frmFundingPools>(owner, &frmBX::mFrmFundingPools, QStringLiteral("frmFundingPools"));
}

QWidget *QvcOpenBxFundingPoolsReturnForm(ModelContext &m) { return fcnOpenEditorWindowModeless<frmFundingPools>(m, &frmBX::mFrmFundingPools); }

} // namespace Allocation
