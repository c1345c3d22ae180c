// The increasing-budgets window: its controls, loading, the run with its
// checks, the two tables' fonts and scrolling, the efficient-frontier chart,
// cancelling a run and closing.
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/reports/AllocationReportRuns.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/Conversions.h"
#include "common/FontSizing.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupValues.h"
#include "common/clsMousePointer.h"
#include "model/LoadRead.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Allocation;

namespace {

// The window's key preview: Esc anywhere in the window reaches it before its
// controls.
class EscPreview : public QObject {
public:
    // The window is the filter's parent, so the filter is destroyed along with it and drops off
    // the application at the same moment; mWindow cannot outlive its target.
    explicit EscPreview(frmIncreasingBudgets *window, std::function<void()> onEsc)
        : QObject(window), mWindow(window), mOnEsc(std::move(onEsc)) {}
    // Installed on the application, it sees the events of every object, so it has to sort out
    // quickly what is not its own. Returning true swallows the key before the focused control gets
    // it.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // The press also passes through the native window object, which is no widget, and through
        // message boxes, which are windows of their own. Both are let through, so Esc still closes
        // a message box and one press asks once.
        if (!w || w->window() != mWindow) return false;
        mOnEsc();
        return true;
    }

private:
    frmIncreasingBudgets *mWindow;
    std::function<void()> mOnEsc;
};

const QString cancelQuestion = QStringLiteral("Do you want to cancel after next optimization?");

// A reference into the shared settings: assigning to fontSize() changes the stored value, which
// closeEvent later writes to the registry.
float &fontSize() { return StartupSettings::values().gBXIncrBudgetsFontSize; }

// A step of 1, 2 or 5 times a power of ten, at least the given one.
double roundStep(double rough) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values,
    // before the logarithm.
    if (!(rough > 0)) return 1;
    // For 216.7 the magnitude is 100; 100 and 200 are too small, so the step is 500. For 700 even
    // 500 is too small and the result is 1000.
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= rough) return m * magnitude;
    return 10 * magnitude;
}

// The number of increments as typed, when it is a whole number of at least 2.
bool wholeIncrements(const QString &text, double &out) {
    // Reads in the C locale, with a point for decimals whatever the system's settings. "25"
    // passes, while "2.5", "1" and "abc" are refused and leave out untouched.
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v) || v < 2 || v != std::floor(v)) return false;
    out = v;
    return true;
}

// The widest a column may be so that columns of these widths, each cut
// down to it, fill room: the widths' largest when they fit as they are.
int widthShared(std::vector<int> widths, int room) {
    // Sorted ascending, the narrow columns are settled first and what they leave over goes to the
    // wide ones. Widths 100, 200 and 600 in a room of 600: 100 and 200 fit, which uses 300, and
    // the last column is capped at the remaining 300.
    std::sort(widths.begin(), widths.end());
    int used = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Tests whether all remaining columns would fit at the width of the narrowest of them.
        // Once they don't, they share the rest equally; the integer division may leave a few units
        // unused, and a negative room gives 0.
        const int rest = int(widths.size() - i);
        // The columns from i on all take the cap; those before keep theirs.
        if (used + widths[i] * rest > room) return std::max(0, (room - used) / rest);
        used += widths[i];
    }
    return widths.empty() ? 0 : widths.back();
}

} // namespace

// Builds the controls but reads nothing from the engine; that waits for Form_Load, which
// showWindow or the first solve triggers.
frmIncreasingBudgets::frmIncreasingBudgets(frmBX &parent)
    : QMainWindow(&parent, Qt::Window), mParentBXfrm(&parent) {
    setObjectName(QStringLiteral("frmIncreasingBudgets"));
    // Closing destroys the window, so anything that holds on to it across a close needs a guarded
    // pointer. showModal builds on this: its loop ends with the destruction.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window does not count towards the application quitting with its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildControls();
    buildMenus();
    buildToolbar();
    // Escape asks from the window's first showing on, before any run too.
    qApp->installEventFilter(new EscPreview(this, [this] { subAskCancel(); }));
}

// The allocation window's member follows the window by itself; a window
// that goes with its allocation window touches nothing of it.
frmIncreasingBudgets::~frmIncreasingBudgets() = default;

QChart *frmIncreasingBudgets::chart() const { return cfxIB->chart(); }

// ---- controls ---------------------------------------------------------------------

void frmIncreasingBudgets::buildControls() {
    auto *central = new QWidget(this);
    auto *main = new QVBoxLayout(central);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    setCentralWidget(central);

    frameParameters = new QGroupBox(QStringLiteral("Parameters"), central);
    // The bold caption only: the controls inside keep the window's font.
    QFont plain = frameParameters->font();
    plain.setBold(false);
    // Setting the size to itself is not idle: it marks the size as explicitly chosen. Without that
    // mark the controls given this font would inherit the 9.75 points of the frame's caption.
    plain.setPointSizeF(plain.pointSizeF());
    QFont caption = plain;
    caption.setBold(true);
    caption.setPointSizeF(9.75);
    frameParameters->setFont(caption);
    auto *params = new QHBoxLayout(frameParameters);
    ckInsure = new QCheckBox(QStringLiteral("&Insure funded alternatives remain funded as budget increases"), frameParameters);
    frDelta = new QGroupBox(QStringLiteral("Delta when optimizing for Increasing Budgets"), frameParameters);
    Ck3D = new QCheckBox(QStringLiteral("3D Plot"), frameParameters);
    for (QWidget *w : std::initializer_list<QWidget *>{ckInsure, frDelta, Ck3D}) w->setFont(plain);
    ckInsure->setObjectName(QStringLiteral("ckInsure"));
    Ck3D->setObjectName(QStringLiteral("Ck3D"));
    auto *delta = new QGridLayout(frDelta);
    // The blank entry at 0 makes the index of a caption and of Option1 the delta method's code, 1
    // to 4, as the engine keeps it in mDeltaMethod.
    const char *captions[] = {"", "Min Cost", "Min. Difference of Costs", "Specified Amount", "Approx. # of Increments"};
    for (int i = 1; i <= 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), frDelta);
        // Two options to a row, in columns 0 and 2; columns 1 and 3 stay free for the label or box
        // that belongs to each. Option 4 lands in row 1, column 2.
        delta->addWidget(Option1[i], (i - 1) / 2, ((i - 1) % 2) * 2);
    }
    lblMinCost = new QLabel(frDelta);
    lblMinDiff = new QLabel(frDelta);
    lblMinDiff->setAlignment(Qt::AlignCenter);
    txtUserSpecified = new QLineEdit(frDelta);
    txtNumIncr = new QLineEdit(QStringLiteral("25"), frDelta);
    for (QLineEdit *t : {txtUserSpecified, txtNumIncr}) {
        t->setAlignment(Qt::AlignCenter);
        // Brings the boxes' focus changes to eventFilter, which selects the text on entry and
        // checks it on leaving.
        t->installEventFilter(this);
    }
    delta->addWidget(lblMinCost, 0, 1);
    delta->addWidget(lblMinDiff, 0, 3);
    delta->addWidget(txtUserSpecified, 1, 1);
    delta->addWidget(txtNumIncr, 1, 3);
    Option1[ApproxIncrements]->setChecked(true);
    params->addWidget(ckInsure);
    params->addWidget(frDelta, 1);
    params->addWidget(Ck3D);
    main->addWidget(frameParameters);

    vsResults = new QSplitter(Qt::Vertical, central);
    fillBackground(vsResults, QApplication::palette().color(QPalette::Light));
    vsTables = new QSplitter(Qt::Horizontal, vsResults);
    fillBackground(vsTables, QApplication::palette().color(QPalette::Midlight));
    flxTable0 = new FlexGrid(vsTables);
    flxTable0->setObjectName(QStringLiteral("flxTable0"));
    flxTable1 = new FlexGrid(vsTables);
    flxTable1->setObjectName(QStringLiteral("flxTable1"));
    // The viewport's resizes reach eventFilter, which then shares the new width among the step
    // columns.
    flxTable1->viewport()->installEventFilter(this);
    cfxIB = new QChartView(vsResults);
    cfxIB->setObjectName(QStringLiteral("cfxIB"));
    cfxIB->setRenderHint(QPainter::Antialiasing);
    fillBackground(cfxIB, QApplication::palette().color(QPalette::Inactive, QPalette::WindowText));
    chart()->setBackgroundBrush(Qt::white);
    chart()->legend()->hide();
    // Room for the title, the axes' labels and titles and a readable plot in
    // the window's font: a shorter chart elides its axis texts.
    cfxIB->setMinimumHeight(14 * QFontMetrics(chart()->font()).height());
    // The budget labels are free items on the chart and do not move with the plot area, so they
    // are placed again whenever it changes.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { subPlaceLabels(); });
    vsResults->setStretchFactor(0, 1);
    vsResults->setStretchFactor(1, 1);
    main->addWidget(vsResults, 1);

    vsElBotomBottom = new QWidget(central);
    auto *bottom = new QHBoxLayout(vsElBotomBottom);
    cmdSolveIncreasingBudgets = new QPushButton(QStringLiteral("&Solve"), vsElBotomBottom);
    chkHideAIDs = new QCheckBox(QStringLiteral("&HideAIDs"), vsElBotomBottom);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), vsElBotomBottom);
    bottom->addWidget(cmdSolveIncreasingBudgets);
    bottom->addWidget(chkHideAIDs);
    bottom->addStretch(1);
    bottom->addWidget(cmdExit);
    vsElBotomBottom->hide();
    main->addWidget(vsElBotomBottom);

    connect(cmdSolveIncreasingBudgets, &QPushButton::clicked, this, [this] { mnuSolve_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { mnuFileClose_Click(); });
    connect(chkHideAIDs, &QCheckBox::clicked, this, [this] { mnuViewLabelMode(1); });
    // Typing an amount chooses the option it belongs to. Text set by code fires this as well, so
    // code that fills a box has to set the option afterwards, as Form_Load and mnuSolve_Click do.
    connect(txtNumIncr, &QLineEdit::textChanged, this, [this] {
        if (!Option1[ApproxIncrements]->isChecked()) Option1[ApproxIncrements]->setChecked(true);
    });
    connect(txtUserSpecified, &QLineEdit::textChanged, this, [this] {
        if (!Option1[SpecifiedAmount]->isChecked()) Option1[SpecifiedAmount]->setChecked(true);
    });
    // Each table drives the other, so the same alternative stays on the same line in both. The tip
    // shows the name in the left table and the last column in the right one.
    for (auto [from, to] : {std::pair<FlexGrid *, FlexGrid *>{flxTable0, flxTable1}, {flxTable1, flxTable0}}) {
        connect(from, &FlexGrid::AfterScroll, this, [this, from = from, to = to] { syncTopRow(*from, *to); });
        connect(from, &FlexGrid::BeforeScrollTip, this, [this, from = from](int row) {
            scrollTip(*from, row, from == flxTable0 ? 2 : from->Cols() - 1);
        });
    }
}

void frmIncreasingBudgets::buildMenus() {
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    mnuSolve = file->addAction(QStringLiteral("&Solve"), this, [this] { mnuSolve_Click(); });
    mnuSolve->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(QStringLiteral("&Print"), this, [this] { mnuPrint_Click(1); });
    file->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnuPrint_Click(2); });
    mnuFileClose = file->addAction(QStringLiteral("&Close"), this, [this] { mnuFileClose_Click(); });
    mnuFileClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    mLabelMenu = addLabelItems(view, this, [this](qint16 mode) { mnuViewLabelMode(mode); });
    addHelpMenu(bar, this, 241);
}

void frmIncreasingBudgets::buildToolbar() {
    vbtlbIncr = new ToolbarControl(this);
    vbtlbIncr->setObjectName(QStringLiteral("vbtlbIncr"));
    // The first entry of each button is the key that comes back in vbtlbIncr_ToolClick; the two
    // lists have to agree, since an unmatched key does nothing there.
    cmdSolve = addSolveToolbar(this, vbtlbIncr,
                               {{"FontUp", "Larger Font", "zoom-in"},
                                {"FontDown", "Smaller Font", "zoom-out"},
                                {"Print", "Print Preview", "document-print-preview"},
                                {"Close", "Close", "window-close"}});
    connect(cmdSolve, &QPushButton::clicked, this, [this] { mnuSolve_Click(); });
    connect(vbtlbIncr, &ToolbarControl::ToolClick, this, [this](const QString &key) { vbtlbIncr_ToolClick(key); });
}

// Close goes straight to close() here, not through mnuFileClose_Click. During a run it therefore
// reaches closeEvent, which asks whether to cancel, whereas the menu command returns without a
// word.
void frmIncreasingBudgets::vbtlbIncr_ToolClick(const QString &key) {
    if (key == QLatin1String("FontUp")) subChangeFontSize(modChangeFont::Larger);
    else if (key == QLatin1String("FontDown")) subChangeFontSize(modChangeFont::Smaller);
    else if (key == QLatin1String("Print")) mnuPrint_Click(2);
    else if (key == QLatin1String("Close")) close();
}

// ---- loading and activation ---------------------------------------------------------

void frmIncreasingBudgets::showWindow(bool visible) {
    // Loads once, however often the window is shown again. With visible false the window is filled
    // but stays hidden, which automation uses.
    if (!mLoaded) Form_Load();
    if (visible) show();
}

void frmIncreasingBudgets::showModal() {
    // If the window is destroyed while it is being shown, its destroyed signal comes before the
    // loop runs and quit has no effect. Without this check exec would then wait forever.
    const QPointer<frmIncreasingBudgets> self(this);
    // Set before showing, because a change of modality does not take effect on a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The loop ends when the window is destroyed, not merely hidden. On return this object is
    // gone, so the caller must not use it.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    showWindow(true);
    if (self) loop.exec();
}

void frmIncreasingBudgets::Form_Load() {
    // Set before the early return, so loading is not tried twice. Without an allocation window or
    // engine mParentBX stays null, and the later steps test for that.
    mLoaded = true;
    if (!mParentBXfrm || !mParentBXfrm->mParentBX) return;
    QVresourceAllocation &e = *mParentBXfrm->mParentBX;
    mParentBX = &e;
    mMain = e.mMain;
    vsElBotomBottom->hide();
    if (QScreen *s = QApplication::primaryScreen()) move(s->availableGeometry().topLeft());
    resize(Twips::toPixelsX(11745), Twips::toPixelsY(8900));
    // Tables above, the chart below, in equal parts.
    vsResults->setSizes({10000, 10000});
    setWindowTitle(windowCaption(QStringLiteral("Quorvane: Increasing Budgets"), mMain));

    const QColor face = QApplication::palette().color(QPalette::Button);
    FlexGrid &bx = mParentBXfrm->flxBX();
    FlexGrid &t0 = *flxTable0, &t1 = *flxTable1;
    // The allocation grid's count includes its header row; two more rows hold "Benefit %" and
    // "Cost". With five alternatives its 6 rows become 8 here, and alternative r sits in row r +
    // 2. Three rows is the least, for the headings alone.
    const int rows = std::max(3, bx.Rows() + 2);
    // Both tables have only fixed columns; the last one heads the three
    // budget rows: first, "Benefit %" and "Cost".
    auto frameTable = [rows](FlexGrid &t, int cols, const QString &first) {
        // The column count goes first, since a grid cannot have more fixed columns than columns.
        t.setCols(cols);
        t.setFixedCols(cols);
        t.setRows(rows);
        t.setFixedRows(1);
        t.setTextMatrix(0, cols - 1, first);
        t.setTextMatrix(1, cols - 1, QStringLiteral("Benefit %"));
        t.setTextMatrix(2, cols - 1, QStringLiteral("Cost"));
    };
    frameTable(t0, 3, QStringLiteral("Alternatives/Budget"));
    for (int r = 1; r < bx.Rows(); ++r) {
        // Column 0 takes the allocation grid's own label and column 1 the running number;
        // setAIDIndexColumn works on these two according to the label mode.
        t0.setTextMatrix(r + 2, 0, bx.TextMatrix(r, 0));
        t0.setTextMatrix(r + 2, 1, QString::number(r));
        t0.setTextMatrix(r + 2, 2, bx.TextMatrix(r, 2));
    }
    frameTable(t1, 1, QStringLiteral("Budget"));
    for (FlexGrid *t : {flxTable0, flxTable1}) {
        t->setBackColor(face);
        t->setBackColorBkg(face);
        t->setScrollTips(true);
    }

    // Filling the box ticks the increments option through its textChanged handler, so the
    // remembered method has to be restored after it.
    if (e.mNumPoints.toDouble() > 0) txtNumIncr->setText(Conv::CStr(e.mNumPoints.toDouble()));
    if (e.mDeltaMethod >= 1 && e.mDeltaMethod <= 4) Option1[e.mDeltaMethod]->setChecked(true);
    Ck3D->setChecked(e.mb3DPlot);
    ckInsure->setChecked(e.mbDontLeaveSwitch);
    subClearChart();

    // The steps of methods 1 and 2: the smallest cost and the smallest
    // non-zero difference between two costs.
    std::vector<float> costs;
    // The alternatives count from 1. Where the engine's cost list is shorter than numAlts, the
    // missing cost is read from an empty text instead of past the end.
    for (int i = 1; i <= e.numAlts(); ++i)
        costs.push_back(float(LoadRead::Val(size_t(i) < e.Costs.size() ? e.Costs[size_t(i)] : QString())));
    // A start value above expected costs, for the search of the minimum; with no alternatives it
    // is what remains.
    e.mMinCost = 1e9f;
    for (float c : costs) e.mMinCost = std::min(e.mMinCost, c);
    lblMinCost->setText(Conv::Format(e.mMinCost, e.mfmtBXDol));
    e.mMinDiff = 1e10f;
    // Compares each pair once. Costs of 100, 250 and 300 differ by 150, 200 and 50, so the step is
    // 50. Equal costs are passed over, because a step of 0 would not raise the budget; if no two
    // costs differ, the start value remains.
    for (size_t i = 0; i < costs.size(); ++i)
        for (size_t j = i + 1; j < costs.size(); ++j) {
            const float d = std::abs(costs[i] - costs[j]);
            if (d != 0 && d < e.mMinDiff) e.mMinDiff = d;
        }
    lblMinDiff->setText(Conv::Format(e.mMinDiff, e.mfmtBXDol));

    // The font comes before the sizing, which measures the text, and the label columns come last
    // because they have widths of their own.
    subApplyFontSize();
    modChangeFont::subAutoSizeGrid(flxTable0, 2, 2, false);
    modChangeFont::subAutoSizeGrid(flxTable1, 0, 0, false);
    setAIDIndexColumn();
    for (int c : {0, 1}) t0.setColAlignment(c, flexAlignCenterCenter);
}

bool frmIncreasingBudgets::event(QEvent *e) {
    const bool r = QMainWindow::event(e);
    // Runs after the base class has handled the activation, for each activation and not just the
    // first.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return r;
}

void frmIncreasingBudgets::Form_Activate() {
    // Once the pending events have run.
    QTimer::singleShot(0, this, [this] {
        // The window may have been hidden while the call was waiting. If it was destroyed, the
        // timer drops the call, as the window is its context object.
        if (!isVisible()) return;
        if (Option1[ApproxIncrements]->isChecked()) txtNumIncr->setFocus();
        else if (Option1[SpecifiedAmount]->isChecked()) txtUserSpecified->setFocus();
    });
}

// ---- label columns and fonts --------------------------------------------------------------

void frmIncreasingBudgets::setAIDIndexColumn() {
    // mMain is empty until Form_Load has found an engine; there is no label mode to read before
    // that.
    if (mMain.isNull()) return;
    applyLabelMode(labelModeOf(mMain), mLabelMenu, {LabelColumns{flxTable0, 0, 1, 600, 600}});
}

void frmIncreasingBudgets::mnuViewLabelMode(qint16 mode) {
    if (mMain.isNull()) return;
    // The mode is stored with mMain and not in this window; setAIDIndexColumn reads it back from
    // there, so both the menu marks and the columns follow the stored value.
    setLabelModeOf(mMain, mode);
    setAIDIndexColumn();
}

void frmIncreasingBudgets::subLineUpRows() {
    // Rows are sized in each table on its own first. The left table's heights are then copied to
    // the right one, because the two can be read across only if each row is equally high in both.
    for (FlexGrid *t : {flxTable0, flxTable1}) modChangeFont::subAutoSizeGrid(t, 0, t->Cols() - 1, true);
    subFitStepColumns();
    for (int r = 0; r < flxTable0->Rows() && r < flxTable1->Rows(); ++r) flxTable1->setRowHeight(r, flxTable0->RowHeight(r));
    // The grids set their scroll ranges quietly, so a table whose new step
    // columns now run past its edge would not show the scroll bar that
    // reaches them until it was next resized: the tables are made to look
    // at their ranges again.
    for (FlexGrid *t : {flxTable0, flxTable1}) {
        const Qt::ScrollBarPolicy policy = t->horizontalScrollBarPolicy();
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setHorizontalScrollBarPolicy(policy);
    }
}

void frmIncreasingBudgets::subFitStepColumns() {
    // The step columns the run added are as wide as their budgets, costs and
    // "FUNDED" marks in the tables' font. The names in the right-hand table
    // share the room the table has: when they do not all fit, the widest are
    // narrowed alike, never below two inches, and an elided name shows whole
    // in its tooltip.
    constexpr int narrowest = 2880;
    for (FlexGrid *t : {flxTable0, flxTable1}) {
        // The step columns start after the headings: three columns on the left, one on the right.
        // Before the first run there are none, and the table is skipped.
        const int first = t == flxTable0 ? 3 : 1;
        if (t->Cols() <= first) continue;
        const FlexAutoSizeMode was = t->AutoSizeMode();
        t->setAutoSizeMode(flexAutoSizeColWidth);
        // Measures the contents afresh each time, so columns narrowed earlier can widen again when
        // the table has grown. The grid's own sizing mode is put back right after.
        t->AutoSize(first, t->Cols() - 1);
        t->setAutoSizeMode(was);
        if (t != flxTable1) continue;
        std::vector<int> widths;
        // What the steps may fill is the visible width less the heading column.
        int room = t->ClientWidth();
        for (int c = 0; c < t->Cols(); ++c) {
            if (c < first) room -= t->ColWidth(c);
            else widths.push_back(t->ColWidth(c));
        }
        // The two-inch floor wins over the fit: if sharing would give each name 2000 twips, the
        // cap is still 2880 and the table scrolls sideways instead. Columns narrower than the cap
        // keep their width.
        const int cap = std::max(narrowest, widthShared(widths, room));
        for (int c = first; c < t->Cols(); ++c)
            if (t->ColWidth(c) > cap) t->setColWidth(c, cap);
    }
}

void frmIncreasingBudgets::subApplyFontSize() {
    const float size = fontSize();
    // A size of 0 or less means none is stored, and the grids keep their own font; the rows are
    // lined up either way.
    if (size > 0)
        for (FlexGrid *t : {flxTable0, flxTable1}) {
            if (t->Rows() == 0 || t->Cols() == 0) continue;
            // Covers the whole grid, including columns the last run added, which is why
            // mnuSolve_Click calls this after each run.
            t->setCell(flexcpFontSize, 0, 0, t->Rows() - 1, t->Cols() - 1, double(size));
            t->setCell(flexcpFontName, 0, 0, t->Rows() - 1, t->Cols() - 1, QStringLiteral("Tahoma"));
        }
    subLineUpRows();
}

void frmIncreasingBudgets::subChangeFontSize(int direction) {
    // Painting is held back until both tables are sized, so the steps in between do not flicker.
    for (FlexGrid *t : {flxTable0, flxTable1}) t->setRedraw(false);
    modChangeFont::subChangeGridFontSize(direction, {flxTable0, flxTable1});
    // The new size is read back from the grid and not computed here, so the stored setting matches
    // what the grid really uses.
    if (flxTable0->Rows() > 0 && flxTable0->Cols() > 0)
        fontSize() = float(flxTable0->Cell(flexcpFontSize, 0, 0, flxTable0->Rows() - 1, flxTable0->Cols() - 1).toDouble());
    for (FlexGrid *t : {flxTable0, flxTable1}) modChangeFont::subAutoSizeGrid(t, 0, t->Cols() - 1, true);
    subFitStepColumns();
    // Comes after the sizing, which runs over all columns and so would undo the widths the label
    // mode gives to columns 0 and 1.
    setAIDIndexColumn();
    for (int r = 0; r < flxTable0->Rows() && r < flxTable1->Rows(); ++r) flxTable1->setRowHeight(r, flxTable0->RowHeight(r));
    for (FlexGrid *t : {flxTable0, flxTable1}) t->setRedraw(true);
}

// ---- scrolling ----------------------------------------------------------------------

void frmIncreasingBudgets::syncTopRow(FlexGrid &from, FlexGrid &to) {
    // Scrolling the other table raises its own AfterScroll, which comes back here. The flag stops
    // that echo even when the other table cannot reach the same top row and comparing the rows
    // would not.
    if (mSyncingScroll || to.TopRow() == from.TopRow()) return;
    mSyncingScroll = true;
    to.setTopRow(from.TopRow());
    mSyncingScroll = false;
}

void frmIncreasingBudgets::scrollTip(FlexGrid &grid, int row, int col) {
    // A row or column outside the grid leaves the tip text as it was.
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return;
    grid.setScrollTipText(grid.TextMatrix(row, col).trimmed());
}

// ---- the boxes ------------------------------------------------------------------------

bool frmIncreasingBudgets::eventFilter(QObject *watched, QEvent *event) {
    // The names share the table's new width.
    if (watched == flxTable1->viewport() && event->type() == QEvent::Resize && mLoaded && flxTable1->Cols() > 1) subFitStepColumns();
    if (watched == txtNumIncr || watched == txtUserSpecified) {
        auto *box = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusIn) {
            // Deferred, because the mouse press that brings the focus goes on to set the cursor,
            // which would drop a selection made now. If the box goes away first, the call is
            // dropped.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box for another control; a message box or another
            // window taking the focus is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
                reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason) {
                if (box == txtNumIncr) txtNumIncr_LostFocus();
                else txtUserSpecified_LostFocus();
            }
        }
    }
    // The events are watched but not consumed, so the boxes and the table still handle them as
    // usual.
    return QMainWindow::eventFilter(watched, event);
}

void frmIncreasingBudgets::txtNumIncr_LostFocus() {
    // A looser test than the one before a run: 2.5 passes here and is refused by wholeIncrements
    // in mnuSolve_Click.
    if (LoadRead::Val(txtNumIncr->text()) >= 2) return;
    // The message waits until the focus change is complete; a message box opened in the middle of
    // it would move the focus again. Afterwards the cursor goes back to the box.
    QTimer::singleShot(0, this, [this] {
        Prompt::MsgBox(QStringLiteral("Enter a numeric value greater than 1"), Prompt::vbOKOnly, QString(), this);
        txtNumIncr->setFocus();
    });
}

void frmIncreasingBudgets::txtUserSpecified_LostFocus() {
    if (LoadRead::Val(txtUserSpecified->text()) >= 1) return;
    // Deferred like the increments message, but the focus is left where the user put it.
    QTimer::singleShot(0, this, [this] {
        Prompt::MsgBox(QStringLiteral("Enter a numeric value"), Prompt::vbOKOnly, QString(), this);
    });
}

qint16 frmIncreasingBudgets::selectedMethod() const {
    for (qint16 i = 1; i <= 4; ++i)
        if (Option1[i]->isChecked()) return i;
    // No option is chosen; no method has the code 0.
    return 0;
}

// ---- the run ------------------------------------------------------------------------------

void frmIncreasingBudgets::mnuSolve_Click() {
    // A solve can be asked for before the window was ever shown, and it needs the engine link and
    // tables that loading sets up.
    if (!mLoaded) Form_Load();
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    // The same engine flag that subAskCancel clears. While it is set a run is going on, and a
    // second one started from an event handled meanwhile would work on the same tables.
    if (e.mOptimizingForIncreasingBudgets) return;
    const qint16 method = selectedMethod();
    // Both input checks come before anything is cleared, so a refused solve leaves the last
    // results and chart in place.
    if (method == SpecifiedAmount && LoadRead::Val(txtUserSpecified->text()) == 0) {
        Prompt::MsgBox(QStringLiteral("You must first specify a non-zero amount"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // A number of increments that is no whole number of at least 2 would
    // give no sensible step (or one of the whole range).
    double increments = 0;
    if (method == ApproxIncrements && !wholeIncrements(txtNumIncr->text(), increments)) {
        Prompt::MsgBox(QStringLiteral("Enter a numeric value greater than 1"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (isVisible()) activateWindow();
    // 0 stands for not yet worked out. The benefit of the base case is the 100 % that the chart's
    // percentages relate to, so it has to be known before the run.
    if (e.mMaxBenefitBaseCase == 0) e.setMaxBenefitBaseCase();
    e.mcIncreasingBudgetSolutions.clear();
    flxTable0->setVisible(true);
    flxTable1->setVisible(true);
    cfxIB->setVisible(true);
    // The choices are written back to the engine, where the run uses them and the next window's
    // Form_Load finds them again.
    e.mDontLeave = ckInsure->isChecked();
    e.mDeltaMethod = method;
    if (method == ApproxIncrements) e.mNumPoints = increments;
    e.mb3DPlot = Ck3D->isChecked();
    e.mbDontLeaveSwitch = e.mDontLeave;
    // The window can be closed and destroyed while the run lets events through; this pointer then
    // turns null.
    const QPointer<frmIncreasingBudgets> self(this);
    const QString numIncr = txtNumIncr->text();
    {
        // The pointer object lives as long as this block, so it also ends on the early return
        // below.
        clsMousePointer pointer;
        pointer.SetCursor();
        // Blocks the menu's Close until the block is finished.
        mHourglass = true;
        // An infeasible base case is kept as -1: there is no percentage to
        // show, so there is no run either.
        if (e.mMaxBenefitBaseCase > 0) {
            // Back to the heading columns alone, so the steps of an earlier run do not stay beside
            // those of the new one.
            flxTable0->setCols(3);
            flxTable1->setCols(1);
            e.OptimizeForIncreasingBudgets();
            // Without this the lines below would touch members of a destroyed window.
            if (!self) return;
            // The order counts: new columns have no font yet, the label columns need the sizes
            // that follow from it, and the chart reads the solutions the run has just stored.
            subApplyFontSize();
            setAIDIndexColumn();
            subPlotEfficientFrontier();
            if (isVisible()) {
                if (e.mDeltaMethod == SpecifiedAmount) txtUserSpecified->setFocus();
                else if (e.mDeltaMethod == ApproxIncrements) txtNumIncr->setFocus();
            }
        }
        // Restores the number as typed. If that changes the text, the handler ticks the increments
        // option, so the method used is chosen again afterwards.
        txtNumIncr->setText(numIncr);
        if (e.mDeltaMethod >= 1 && e.mDeltaMethod <= 4) Option1[e.mDeltaMethod]->setChecked(true);
        mHourglass = false;
    }
}

void frmIncreasingBudgets::mnuPrint_Click(int index) {
    // Solves first, so the report shows results for the options as they stand now. Index 1 opens
    // the print dialog; other values open the viewer.
    mnuSolve_Click();
    using namespace AllocationReports;
    makeThenShow(index == 1 ? ReportOut::PrintDialog : ReportOut::Viewer, this, flxTable0->Rows() + flxTable1->Rows(),
                 [&](ARbxCombined &doc) { appendIncreasingBudgets(*this, doc, true, true, true); });
}

// ---- the chart ----------------------------------------------------------------------------

void frmIncreasingBudgets::subClearChart() {
    QChart *c = chart();
    // The labels are children of the chart and not of the series, so removing the series would
    // leave them behind. They go first: if the plot area changes halfway through, subPlaceLabels
    // finds an empty list and does not touch the series being deleted.
    qDeleteAll(mPointLabels);
    mPointLabels.clear();
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes()) {
        // removeAxis hands the axis over to the caller, so it has to be deleted here, unlike the
        // series, which the chart deletes itself.
        c->removeAxis(a);
        delete a;
    }
    mSeries = nullptr;
    mAxisPercent = nullptr;
    mAxisCost = nullptr;
}

void frmIncreasingBudgets::subPlotEfficientFrontier() {
    if (!mParentBX) return;
    const QVresourceAllocation &e = *mParentBX;
    // "3D Plot" is kept as the user's choice; the chart is drawn flat.
    subClearChart();
    QChart *c = chart();
    mSeries = new QLineSeries;
    mSeries->setColor(QColor(0, 0, 255));
    mSeries->setPointsVisible(true);
    double largest = 0;
    // Guards the division: the base case's benefit may be 0 or, when infeasible, -1, and then the
    // series stays empty.
    if (e.mMaxBenefitBaseCase > 0)
        for (const auto &s : e.mcIncreasingBudgetSolutions) {
            // The point lies at the cost actually spent, not at the budget allowed; the budget
            // becomes its label. A benefit of 30 against a base case of 120 is drawn at 25
            // percent.
            mSeries->append(s.cost, double(float(s.benefit * 100 / e.mMaxBenefitBaseCase)));
            largest = std::max(largest, s.cost);
        }
    c->addSeries(mSeries);
    c->setTitle(QStringLiteral("Efficient Frontier"));

    mAxisPercent = new QValueAxis;
    mAxisPercent->setTitleText(QStringLiteral("Percent"));
    mAxisPercent->setLabelFormat(QStringLiteral("%.0f"));
    // A value axis formats its labels by a printf pattern alone. A category axis takes ready-made
    // texts, so the costs can appear in the allocation's own money format.
    mAxisCost = new QCategoryAxis;
    mAxisCost->setTitleText(QStringLiteral("Cost"));
    mAxisCost->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c->addAxis(mAxisCost, Qt::AlignBottom);
    c->addAxis(mAxisPercent, Qt::AlignLeft);
    // Attaching works only once both the series and the axis belong to the chart, so this follows
    // addSeries and addAxis.
    mSeries->attachAxis(mAxisCost);
    mSeries->attachAxis(mAxisPercent);
    mAxisPercent->setRange(0, 100);
    // Nearly a quarter of the axis stays free to the right of the largest cost, as room for that
    // point's label.
    const double top = 1.3 * largest;
    mAxisCost->setStartValue(0);
    mAxisCost->setRange(0, top);
    if (top > 0) {
        // Aims at about six marks and rounds the step up. A largest cost of 1000 gives a top of
        // 1300, a rough step of 216.7 and a step of 500, so marks at 500 and 1000.
        const double step = roundStep(top / 6);
        // The small allowance keeps a last mark that should fall exactly on the top but lands just
        // above it through summed rounding.
        for (double v = step; v <= top * (1 + 1e-9); v += step) {
            const QString label = Conv::Format(v, e.mfmtBXDol);
            // A category axis needs distinct labels, and a coarse format can turn two neighbouring
            // values into the same text; the first one is kept.
            if (label.isEmpty() || mAxisCost->categoriesLabels().contains(label)) continue;
            mAxisCost->append(label, v);
        }
    }

    for (const auto &s : e.mcIncreasingBudgetSolutions) {
        // The same condition as for the points above, so labels and points match one to one, which
        // subPlaceLabels needs when it pairs them by index.
        if (!(e.mMaxBenefitBaseCase > 0)) break;
        auto *label = new QGraphicsSimpleTextItem(Conv::Format(s.budget, e.mfmtBXDol), c);
        label->setBrush(QColor(0, 0, 0));
        label->setZValue(10);
        mPointLabels << label;
    }
    // The plot area may have settled before these labels existed, so its signal alone would not
    // place them.
    subPlaceLabels();
    // From now on resizeEvent redraws the chart.
    mChartDrawn = true;
}

void frmIncreasingBudgets::subPlaceLabels() {
    if (!mSeries) return;
    QChart *c = chart();
    // Beside its point: to its right, a little above it, or below it where
    // that would cover a label placed before; a label with no free place
    // is left out, so no two budgets print over one another.
    QList<QRectF> placed;
    // Labels are taken in the order of the solutions, so where two compete for a place the earlier
    // one keeps it.
    for (int k = 0; k < mPointLabels.size() && k < mSeries->count(); ++k) {
        QGraphicsSimpleTextItem *label = mPointLabels[k];
        const QPointF at = c->mapToPosition(mSeries->at(k), mSeries);
        const QSizeF size = label->boundingRect().size();
        bool shown = false;
        // Tries above first, with the label's lower edge 2 pixels over the point, then 2 pixels
        // below it, both starting 5 pixels to its right.
        for (const QPointF &offset : {QPointF(5, -size.height() - 2), QPointF(5, 2)}) {
            const QRectF box(at + offset, size);
            if (std::any_of(placed.cbegin(), placed.cend(), [&](const QRectF &p) { return p.intersects(box); })) continue;
            label->setPos(box.topLeft());
            placed << box;
            shown = true;
            break;
        }
        // A hidden label is tried again on the next placement and can reappear when a larger
        // window leaves room for it.
        label->setVisible(shown);
    }
}

void frmIncreasingBudgets::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // Before the first run there is nothing to redraw, and while the window closes the flag is
    // cleared again.
    if (!mChartDrawn || !mParentBX) return;
    Guards::DoEvents(mParentBX->mCallFromDoEvents);
    // Draws again from the solutions kept in the engine; no new optimization is started.
    subPlotEfficientFrontier();
}

// ---- cancelling and closing ------------------------------------------------------------------

void frmIncreasingBudgets::subAskCancel() {
    // Esc leads here also when no run is going on; clearing the flag then changes nothing.
    if (!mParentBX) return;
    Guards::DoEvents(mParentBX->mCallFromDoEvents);
    // The message box handles events while it waits, so the engine link is tested again before
    // use. Yes just clears the flag; the run itself is not interrupted from here.
    if (Prompt::MsgBox(cancelQuestion, Prompt::vbYesNo | Prompt::vbQuestion, QString(), this) == Prompt::vbYes && mParentBX)
        mParentBX->mOptimizingForIncreasingBudgets = false;
}

void frmIncreasingBudgets::mnuFileClose_Click() {
    if (mHourglass) return;
    close();
}

void frmIncreasingBudgets::closeEvent(QCloseEvent *event) {
    // A close during a run is refused and turned into the cancel question. Even after Yes the
    // window stays open, and the user closes it once the run has ended.
    if (mParentBX && mParentBX->mOptimizingForIncreasingBudgets) {
        event->ignore();
        subAskCancel();
        return;
    }
    // The font size is saved when the window really closes, not at each change.
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("BXIncrBudgetsFontSize"), fontSize());
    mChartDrawn = false;
    event->accept();
    // The link may already point to a newer window, since the automation entry replaces it without
    // asking; clearing it unconditionally would lose that one.
    if (mParentBXfrm && mParentBXfrm->mFrmIncreasingBudgets == this) mParentBXfrm->mFrmIncreasingBudgets = nullptr;
}

// ---- the automation entry ----------------------------------------------------------------------

namespace Allocation {

QWidget *QvcOpenBxIncreasingBudgetsReturnForm(ModelContext &m) {
    const std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    // Gives null both when there is no engine and when its window is not a frmBX, so one test
    // covers both cases.
    frmBX *w = engine ? dynamic_cast<frmBX *>(engine->mFrmBX.get()) : nullptr;
    if (!w) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No resource allocation is open."));
    auto *ib = new frmIncreasingBudgets(*w);
    w->mFrmIncreasingBudgets = ib;
    // Has to run before the window loads: Form_Load takes the costs from the engine's arrays, and
    // edits still sitting in the grids would be missed.
    engine->DisplaysToArrays();
    ib->showWindow(engine->mMain.isVisible());
    // Returns the link and not the local pointer: the link follows the window by itself, so it
    // does not dangle if the window has gone while being shown.
    return w->mFrmIncreasingBudgets;
}

} // namespace Allocation
