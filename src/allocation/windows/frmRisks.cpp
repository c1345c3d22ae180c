/*
 * Shows and edits the risks of an allocation's alternatives in a grid that serves as a working
 * copy of the engine's Risks array. RiskArrayToDisplay fills the grid from the engine and
 * RiskDisplayToArray carries the risk column back. A changed cell passes through
 * flxRisks_CellChanged, which derives the partner cells and then, through subAfterChange, stores,
 * solves and redraws while AutoSolve is checked. Two flags steer this path: mSettingCells makes
 * the handler ignore the window's own writes, and mBatch puts off the solve until a command has
 * written its last cell. Form_Load has to fill the grid before fonts and column widths are set,
 * because both work on existing rows and columns.
 */
#include "allocation/windows/frmRisks.h"
#include "allocation/reports/ARbxGridTables.h"
#include "allocation/reports/AllocationReportRuns.h"
#include "platform/EventPump.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/Conversions.h"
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
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Allocation;

namespace {
// Serves both as the label above the grid and as the message for a refused paste.
const QString Instructions = QStringLiteral("Enter a value between 0 and 1 for either the Risk or Probability of Success");

// A number as the grid holds it: the plain decimal text the window writes,
// else the user's way of writing it.
std::optional<double> fcnNumber(const QString &text) {
    // The plain decimal reading goes first because the window writes its own numbers that way; the
    // user's locale might read the same characters differently.
    if (auto v = Conv::fcnParseNumber(text, QLocale::c())) return v;
    return Conv::fcnParseNumber(text);
}
// Text that does not parse counts as 0, so the arithmetic below needs no separate error path.
double fcnValue(const QString &text) { return fcnNumber(text).value_or(0); }
// Both ends count as valid, and text that is no number fails.
bool fcnIsProbability(const QString &text) {
    const std::optional<double> v = fcnNumber(text);
    return v && *v >= 0 && *v <= 1;
}
} // namespace

frmRisks::frmRisks(frmBX *bx) : AllocationEditor(bx) { buildControls(); }

frmRisks::~frmRisks() = default;

// Builds the controls and connects their events, with no data yet. The grid's events are therefore
// live before Form_Load fills it, which is why the fill runs under mSettingCells.
void frmRisks::buildControls() {
    QMenuBar *bar = nullptr;
    QVBoxLayout *layout = buildFrame(bar, [this](QMenu *file) {
        file->addAction(QStringLiteral("&Print"), this, [this] { mnuPrint_Click(1); });
        file->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnuPrint_Click(2); });
    });
    bar->addAction(QStringLiteral("&Clear All Risks"), this, [this] { mnuClearAllRisks_Click(); });
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    mLabelMenu = addLabelItems(view, this, [this](qint16 mode) { mnuViewLabelMode(mode); });
    addHelpMenu(bar, this, 240);

    vbtlbRisk = new ToolbarControl(this);
    ToolBand band = vbtlbRisk->AddToolBar(QStringLiteral("vbtlbRisk"));
    const std::pair<const char *, const char *> keys[] = {
        {"FontUp", "zoom-in"}, {"FontDown", "zoom-out"}, {"Print", "document-print-preview"}, {"Close", "window-close"}};
    for (auto [key, icon] : keys) {
        const QString k = QString::fromLatin1(key);
        Tool t = vbtlbRisk->AddTool(k, k == QLatin1String("Close") || k == QLatin1String("Print") ? k : QString());
        t.setToolTipText(k);
        t.setPicture(QIcon::fromTheme(QString::fromLatin1(icon)));
        band.Add(k);
    }
    if (QToolBar *tb = vbtlbRisk->toolBar(QStringLiteral("vbtlbRisk"))) layout->addWidget(tb);
    connect(vbtlbRisk, &ToolbarControl::ToolClick, this, [this](const QString &key) { vbtlbRisk_ToolClick(key); });

    auto *frame = new QGroupBox(QStringLiteral("Instructions"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    lblRiskInstructions = new QLabel(Instructions, frame);
    frameLayout->addWidget(lblRiskInstructions);
    layout->addWidget(frame);

    flxRisks = new FlexGrid(this);
    layout->addWidget(flxRisks, 1);

    vsElBottom = new QWidget(this);
    auto *bottom = new QHBoxLayout(vsElBottom);
    chkHideAIDs = new QCheckBox(QStringLiteral("&HideAIDs"), vsElBottom);
    auto *exit = new QPushButton(QStringLiteral("E&xit"), vsElBottom);
    // In a dialog, Enter presses an auto-default button; here that would close the window while
    // the user works in the grid.
    exit->setAutoDefault(false);
    bottom->addWidget(chkHideAIDs);
    bottom->addStretch(1);
    bottom->addWidget(exit);
    layout->addWidget(vsElBottom);
    connect(chkHideAIDs, &QCheckBox::clicked, this, [this] { chkHideAIDs_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { this->close(); });

    // The validate and key handlers answer through reference arguments (cancel and key), so these
    // connections must stay direct calls; a queued connection could not hand the answer back.
    connect(flxRisks, &FlexGrid::ValidateEdit, this, [this](int r, int c, bool &cancel) { flxRisks_ValidateEdit(r, c, cancel); });
    connect(flxRisks, &FlexGrid::CellChanged, this, [this](int r, int c) { flxRisks_CellChanged(r, c); });
    connect(flxRisks, &FlexGrid::KeyDown, this, [this](int &key, int shift) { flxRisks_KeyDown(key, shift); });
    connect(flxRisks, &FlexGrid::BeforeScrollTip, this,
            [this](int row) { flxRisks->setScrollTipText(flxRisks->TextMatrix(row, 2).trimmed()); });
}

// ---- loading ------------------------------------------------------------------------

void frmRisks::Form_Load() {
    takeLinks();
    vsElBottom->hide();
    placeEditor(this);
    setWindowTitle(editorCaption(mMain, QStringLiteral("Risks")));
    flxRisks->setColAlignment(0, flexAlignCenterCenter);
    flxRisks->setColAlignment(1, flexAlignCenterCenter);
    flxRisks->setEditable(flexEDKbdMouse);
    RiskArrayToDisplay();
    subApplyFontSize();
    // From here on resizeEvent may lay out the columns. The next two calls keep their order:
    // openWideEnoughForNames measures the name column's width, which setAIDIndexColumn has just
    // set through Form_Resize.
    mLoaded = true;
    setAIDIndexColumn();
    openWideEnoughForNames();
}

// The window opens as wide as its longest name needs, within its screen: the
// name column takes what the other columns leave, so the window grows by what
// the widest name lacks.
void frmRisks::openWideEnoughForNames() {
    FlexGrid &g = *flxRisks;
    // Without an engine RiskArrayToDisplay returns early, so the name column may not exist.
    if (g.Cols() < 3) return;
    int lacks = 0;
    const int shown = Twips::toPixelsX(g.ColWidth(2));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const QString name = g.TextMatrix(r, 2);
        if (name.trimmed().isEmpty()) continue;
        // A cell can carry its own family, size and weight, as subApplyFontSize gives it. The name
        // is measured in both the cell's font and the grid's font, and the wider result counts.
        QFont cell = g.font();
        if (const QString family = g.Cell(flexcpFontName, r, 2).toString(); !family.isEmpty()) cell.setFamily(family);
        if (const double size = g.Cell(flexcpFontSize, r, 2).toDouble(); size > 0) cell.setPointSizeF(size);
        cell.setBold(g.Cell(flexcpFontBold, r, 2).toBool());
        // The cell's padding and the strip the columns overrun the viewport by.
        const int need = std::max(QFontMetrics(cell).horizontalAdvance(name), QFontMetrics(g.font()).horizontalAdvance(name)) + 24;
        // A name 236 pixels wide needs 260 with the allowance; in a column of 200 pixels it lacks
        // 60, and the window grows by the largest such shortfall.
        lacks = std::max(lacks, need - shown);
    }
    if (lacks <= 0) return;
    int want = width() + lacks;
    if (const QScreen *s = screen()) {
        const QMargins frame = Globals::fcnFrameMargins(this);
        // The limit is the room from the window's left edge to the right end of the screen, less
        // the frame. With a screen 1920 wide starting at 0, x at 100 and frame margins of 8 on
        // each side, that is 1804. The screen's left is added because x counts across the whole
        // desktop.
        want = std::min(want, s->availableGeometry().width() - frame.left() - frame.right() - x() + s->availableGeometry().left());
    }
    if (want <= width()) return;
    resize(want, height());
    // Qt holds back the resize event of a hidden window until it is shown, so the columns are laid
    // out directly.
    Form_Resize();
}

// Rebuilds the whole grid from the engine, at loading and after each automatic solve.
// mSettingCells stays set throughout, including while EventPump runs, so that filling cells does
// not count as a user's change and start another solve.
void frmRisks::RiskArrayToDisplay() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    FlexGrid &g = *flxRisks;
    mSettingCells = true;
    const int n = e.numAlts();
    mNumAlts = n;
    // An engine without risks is given "0" for each alternative, which shows as a probability of
    // success of 1. Entry 0 is left alone, since alternatives count from 1; RisksReset must leave
    // room for index n.
    if (e.NumRisks() == 0) {
        e.RisksReset();
        for (int i = 1; i <= n; ++i) e.Risks[size_t(i)] = QStringLiteral("0");
    }
    g.setRedraw(false);
    g.setCols(7);
    g.setFixedCols(4);
    g.setRows(n + 1);
    g.setFixedRows(1);
    const char *const headers[] = {"AID", "", "Alternatives", "Benefits", "Risks", "Probability\rof Success", "Expected\rBenefits"};
    for (int c = 0; c < 7; ++c) g.setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    g.setWordWrap(true);
    g.AutoSizeRowHeights(0, 6, 0, n);
    EventPump::run();
    g.setAllowUserResizing(flexResizeColumns);
    g.setColFormat(6, QStringLiteral("#.##0"));
    g.setScrollTips(true);

    const Pairs solution = e.SolutionDecisionVariableValues();
    const QColor yellow = clsColors::toColor(clsColors::instance().qvLightYellow), white(Qt::white);
    // An engine array shorter than the number of alternatives gives empty cells instead of a read
    // past its end.
    auto text = [](const std::vector<QString> &v, int i) { return size_t(i) < v.size() ? v[size_t(i)] : QString(); };
    for (int i = 1; i <= n; ++i) {
        g.setTextMatrix(i, 0, text(e.AID, i));
        g.setTextMatrix(i, 1, QString::number(i));
        g.setTextMatrix(i, 2, text(e.AltName, i));
        const QString benefit = text(e.Benefits, i), risk = text(e.Risks, i);
        g.setTextMatrix(i, 3, benefit);
        g.setTextMatrix(i, 4, risk);
        // A risk of 0.2 with a benefit of 50 gives a success of 0.8 and an expected benefit of 40.
        // If either text is empty, both derived cells stay empty.
        if (!risk.isEmpty() && !benefit.isEmpty()) {
            const double success = 1 - fcnValue(risk);
            g.setTextMatrix(i, 5, Conv::CStr(success));
            g.setTextMatrix(i, 6, Conv::CStr(fcnValue(benefit) * success));
        } else {
            g.setTextMatrix(i, 5, QString());
            g.setTextMatrix(i, 6, QString());
        }
        // The solution list counts from 0 and the alternatives from 1, hence i - 1. An alternative
        // beyond the end of the list shows as not funded.
        const bool funded = i <= solution.size() && solution[i - 1].value > 0;
        g.setCell(flexcpBackColor, i, 0, i, 6, funded ? yellow : white);
    }
    g.setCell(flexcpAlignment, 0, 3, 0, 6, int(flexAlignCenterCenter));
    g.setBackColorBkg(g.BackColor());
    g.setRedraw(true);
    mSettingCells = false;
}

// Replaces the engine's risks with column 4 of the grid. The probability of success is not stored,
// as it follows from the risk.
void frmRisks::RiskDisplayToArray() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    e.RisksReset();
    bool any = false;
    // NumRisks is read after the reset, so the bound fits the array as it now stands, as well as
    // the grid's rows.
    const int n = std::min({mNumAlts, flxRisks->Rows() - 1, e.NumRisks()});
    for (int i = 1; i <= n; ++i) {
        const QString risk = flxRisks->TextMatrix(i, 4);
        e.Risks[size_t(i)] = risk;
        if (!risk.isEmpty() && fcnValue(risk) > 0) any = true;
    }
    // Risks that are all empty or 0 are cleared instead of stored; a single 0.1 keeps the whole
    // array, zeros included.
    if (!any) e.RisksClear();
}

// ---- the grid's events ---------------------------------------------------------------

void frmRisks::flxRisks_ValidateEdit(int, int col, bool &cancel) {
    // The expected benefit is derived, so an edit there is refused. A risk or probability outside
    // 0 to 1 is refused as well, which keeps the complement within the same range.
    if (col == 6) cancel = true;
    else if ((col == 4 || col == 5) && !fcnIsProbability(flxRisks->EditText())) cancel = true;
}

// In a batch each written cell still gets its partner cells here, but the solve waits for the
// command's own call of subAfterChange.
void frmRisks::flxRisks_CellChanged(int row, int col) {
    if (mSettingCells || row < 1) return;
    subComplementRow(row, col);
    if (!mBatch) subAfterChange();
}

// The window's own writes of the partner cells are part of the same change.
void frmRisks::subComplementRow(int row, int col) {
    if (col != 4 && col != 5) return;
    FlexGrid &g = *flxRisks;
    // Without the flag the write to the partner cell would come back through flxRisks_CellChanged
    // and be complemented in turn.
    mSettingCells = true;
    const int other = col == 4 ? 5 : 4;
    // A risk of 0.25 with a benefit of 80 writes a success of 0.75 here, then an expected benefit
    // of 60. The next line reads column 5, so it has to follow this one.
    g.setTextMatrix(row, other, Conv::CStr(1 - fcnValue(g.TextMatrix(row, col))));
    g.setTextMatrix(row, 6, Conv::CStr(fcnValue(g.TextMatrix(row, 5)) * fcnValue(g.TextMatrix(row, 3))));
    mSettingCells = false;
    // The window's mark of its own working copy, written at the close (no model save mark).
    if (mParentBX) mParentBX->mRisksChanged = true;
}

void frmRisks::subAfterChange() {
    // With AutoSolve off the change stays in the grid until the window closes.
    if (!mParentBX || !mParentBXfrm || !mParentBXfrm->ckAutoSolve->isChecked()) return;
    QVresourceAllocation &e = *mParentBX;
    // The new risks go into the engine before the base case, the benefit heading and the solve are
    // worked out. The closing RiskArrayToDisplay then renews the benefits and the yellow marks of
    // the funded rows.
    RiskDisplayToArray();
    e.DisplaysToArrays();
    e.setMaxBenefitBaseCase();
    mParentBXfrm->setBenefitColumnAndHeader();
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
    RiskArrayToDisplay();
}

void frmRisks::flxRisks_KeyDown(int &keyCode, int shift) {
    const bool ctrl = shift == flexCtrlMask, shiftOnly = shift == flexShiftMask;
    const bool copy = ctrl && (keyCode == Qt::Key_C || keyCode == Qt::Key_X || keyCode == Qt::Key_Insert);
    const bool paste = (ctrl && keyCode == Qt::Key_V) || (shiftOnly && keyCode == Qt::Key_Insert);
    if (!copy && !paste) return;
    // Zeroing the key takes it away from the grid, so it does not act on the same keystroke too.
    // Other keys leave above with their code unchanged.
    keyCode = 0;
    if (copy) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(flxRisks->Clip());
        return;
    }
    subPaste();
}

// A pasted block is checked whole before any cell changes: every value that
// lands on a risk or a probability of success must be a number from 0 to 1.
// The derived and fixed columns take nothing.
void frmRisks::subPaste() {
    FlexGrid &g = *flxRisks;
    const PasteBlock block = fcnPasteBlock(QApplication::clipboard()->text());
    if (block.lines.isEmpty()) return;
    int r1, c1, r2, c2;
    g.GetSelection(r1, c1, r2, c2);
    if (!fcnPasteRange(g, block, r1, c1, r2, c2, this)) return;
    struct Write {
        int r, c;
        QString text;
    };
    // Writes are collected first and carried out after the last check: if the third of three
    // values is 1.5, the message appears and the first two are not written either.
    QList<Write> writes;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            if (r < 1 || (c != 4 && c != 5)) continue;
            const QString v = block.value(r - r1, c - c1);
            // A null value means the block has nothing for this cell, which keeps its text. An
            // empty but non-null text goes on to the number check.
            if (v.isNull()) continue;
            if (!fcnIsProbability(v)) {
                Prompt::MsgBox(Instructions, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
                return;
            }
            writes << Write{r, c, v.trimmed()};
        }
    if (writes.isEmpty()) return;
    mBatch = true;
    // Each write raises flxRisks_CellChanged, which fills the partner cells. Where a block covers
    // both columns, the probability of success is written last and wins: pasting 0.3 and 0.6 into
    // a row ends with a success of 0.6 and a risk of 0.4.
    for (const Write &w : writes) g.setTextMatrix(w.r, w.c, w.text);
    mBatch = false;
    subAfterChange();
}

// ---- commands -----------------------------------------------------------------------------

void frmRisks::mnuClearAllRisks_Click() {
    if (Prompt::MsgBox(QStringLiteral("Clear all Risks?"), Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    mBatch = true;
    // Writing a success of 1 lets the cell handler set the risk to 0 and the expected benefit to
    // the full benefit.
    for (int r = 1; r < flxRisks->Rows(); ++r) flxRisks->setTextMatrix(r, 5, QStringLiteral("1"));
    mBatch = false;
    subAfterChange();
}

void frmRisks::mnuPrint_Click(int index) {
    using namespace AllocationReports;
    // Index 1 goes to the print dialog and any other index to the viewer. The report is handed the
    // grid itself, which may hold changes the engine does not have yet.
    makeThenShow(index == 1 ? ReportOut::PrintDialog : ReportOut::Viewer, this, flxRisks->Rows(), [&](ARbxCombined &doc) {
        ARbxRisks r;
        r.mParentBX = mParentBX;
        r.grid(*flxRisks);
        doc.append(r);
    });
}

void frmRisks::vbtlbRisk_ToolClick(const QString &key) {
    if (key == QLatin1String("FontUp")) subChangeFontSize(modChangeFont::Larger);
    else if (key == QLatin1String("FontDown")) subChangeFontSize(modChangeFont::Smaller);
    else if (key == QLatin1String("Print")) mnuPrint_Click(2);
    else if (key == QLatin1String("Close")) close();
}

void frmRisks::setAIDIndexColumn() {
    const int mode = labelModeOf(mMain);
    // Form_Resize has to follow, since the name column takes the width that the two label columns
    // leave.
    applyLabelMode(mode, mLabelMenu, {LabelColumns{flxRisks, 0, 1, 600, 600}});
    Form_Resize();
}

void frmRisks::mnuViewLabelMode(qint16 mode) {
    setLabelModeOf(mMain, mode);
    setAIDIndexColumn();
}

void frmRisks::chkHideAIDs_Click() { mnuViewLabelMode(1); }

void frmRisks::subChangeFontSize(int direction) {
    FlexGrid &g = *flxRisks;
    g.setRedraw(false);
    modChangeFont::subChangeGridFontSize(direction, {flxRisks});
    // The size is read back from the first cell after the change and kept in the startup values;
    // Form_QueryUnload writes it to the registry.
    if (g.Rows() > 0 && g.Cols() > 0) StartupSettings::values().gBXRisksFontSize = float(g.Cell(flexcpFontSize, 0, 0).toDouble());
    setAIDIndexColumn();
    for (int c : {0, 1})
        if (g.ColWidth(c) != 0) modChangeFont::subAutoSizeGrid(flxRisks, c, c, false);
    modChangeFont::subAutoSizeGrid(flxRisks, 3, 6, false);
    g.setRedraw(true);
}

void frmRisks::subApplyFontSize() {
    FlexGrid &g = *flxRisks;
    const float size = StartupSettings::values().gBXRisksFontSize;
    // A size of 0 means none is set, and the cells keep their fonts.
    if (size > 0 && g.Rows() > 0) {
        g.setCell(flexcpFontName, 0, 0, g.Rows() - 1, g.Cols() - 1, QStringLiteral("Tahoma"));
        g.setCell(flexcpFontSize, 0, 0, g.Rows() - 1, g.Cols() - 1, double(size));
    }
    for (int pass = 0; pass < 2; ++pass) modChangeFont::subAutoSizeGrid(flxRisks, 0, 6, false);
}

// Columns 5 and 6 are 1500 twips; the name column takes what is left.
void frmRisks::Form_Resize() {
    FlexGrid &g = *flxRisks;
    if (g.Cols() < 4) return;
    g.setRedraw(false);
    const int W = std::max(0, qRound(Twips::fromPixelsX(width())) - 100);
    g.setColWidth(5, 1500);
    g.setColWidth(6, 1500);
    int others = 0;
    for (int c = 0; c < g.Cols(); ++c)
        if (c != 2) others += g.ColWidth(c);
    // At 15 twips to the pixel a window of 800 pixels gives W = 11900; if the other columns take
    // 5600, the names get 6300. A window too narrow for the others gives 0, not a negative width.
    g.setColWidth(2, std::max(0, W - others));
    // Pending events run first, so that the scroll bars and the grid's height are read after the
    // new widths have taken effect.
    EventPump::run();
    const int bars = Globals::fcnScrollBarsShown(&g);
    Globals::subShrinkGridColumn(g, qRound(Twips::fromPixelsY(g.height())), 2, bars == 4 || bars == 2);
    g.setRedraw(true);
}

void frmRisks::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Resize events that arrive before loading or after unloading are left out, as the grid is
    // then not ready for a layout.
    if (mLoaded && !unloaded()) Form_Resize();
}

void frmRisks::Form_Activate() {
    EventPump::run();
    flxRisks->setFocus();
}

// ---- closing --------------------------------------------------------------------------------

void frmRisks::Form_QueryUnload() {
    // An edit still open is ended before the grid is read. The risks then go to the engine whether
    // or not AutoSolve is on, but closing starts no solve.
    if (flxRisks->IsEditing()) flxRisks->FinishEditing(false);
    RiskDisplayToArray();
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("BXRisksFontSize"), StartupSettings::values().gBXRisksFontSize);
    // The link is dropped only if it still points to this window; a newer editor may have taken it
    // over.
    if (mParentBXfrm && mParentBXfrm->mFrmRisks == this) mParentBXfrm->mFrmRisks = nullptr;
}

// ---- opening --------------------------------------------------------------------------------

namespace Allocation {

void subGoToRisks(frmBX &bx) { subRunEditorModal(bx, bx.mFrmRisks, new frmRisks(&bx), QStringLiteral("frmRisks")); }

QWidget *QvcOpenBxRisksReturnForm(ModelContext &m) {
    // The allocation window is fetched before the editor is made, so a failure here leaves no
    // editor behind.
    frmBX &bx = fcnOpenAllocationWindow(m);
    return fcnOpenEditorModeless(bx, bx.mFrmRisks, new frmRisks(&bx));
}

} // namespace Allocation
