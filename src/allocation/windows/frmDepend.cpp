/*
 * Edits the dependency codes between alternatives in a square grid whose rows and columns, from 1
 * on, follow the engine's alternative numbers. The constructor only builds and wires the controls;
 * Form_Load then sizes the grid, copies names and codes in through ArraysToDisplay and fits widths
 * and heights. Cell edits lead to setDependencyChangedTrue, which marks the change and, with a
 * solving switch on, sends the grid back through DependDisplayToArrays and solves. The matrix also
 * goes back when the labels change, the window loses focus or it closes. While mSettingCells is
 * raised, cell changes count as no edit and the grid is not copied to the engine, so code that
 * fills cells must lower it before asking for either.
 */
#include "allocation/windows/frmDepend.h"
#include "allocation/reports/AllocationReportRuns.h"
#include "platform/reports/ReportDocument.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/AllocationWindowCommon.h"
#include "allocation/windows/frmBX.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupValues.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

using namespace Allocation;

namespace {
// Parts the AID or index line from the name in a heading. The fitting code counts and splits lines
// at the "\n" alone, so a different separator would also change the row heights and the opening
// width.
const QString CrLf = QStringLiteral("\r\n");

// The five reports of the matrix, by their menu index.
const char *const reportNames[] = {"", "Matrix", "Depends On", "Dependent On", "Mutually Exclusive", "No Dependencies"};
} // namespace

// No alternatives are read here: the grid gets its size and texts only when Form_Load runs, so a
// new editor must be loaded before its matrix means anything.
frmDepend::frmDepend(frmBX *bx) : AllocationEditor(bx) { buildControls(); }

frmDepend::~frmDepend() = default;

void frmDepend::buildControls() {
    // buildFrame sets this pointer as well as returning the layout; the menus below are added to
    // the bar it leaves here.
    QMenuBar *bar = nullptr;
    QVBoxLayout *layout = buildFrame(bar, [this](QMenu *file) {
        // The empty first entry keeps the captions on the same 1 to 5 numbering as reportNames and
        // the index that the two print commands accept.
        const char *const captions[] = {"", "&Matrix", "&Depends On", "Dependen&t On", "Mutually E&xclusive", "&No Dependencies"};
        QMenu *print = file->addMenu(QStringLiteral("&Print"));
        QMenu *preview = file->addMenu(QStringLiteral("Print Pre&view"));
        for (int i = 1; i <= 5; ++i) {
            print->addAction(QString::fromLatin1(captions[i]), this, [this, i] { mnuPrint_Click(i); });
            preview->addAction(QString::fromLatin1(captions[i]), this, [this, i] { mnuPrintPreview_Click(i); });
        }
    });

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    // The label items carry no check mark here: the headers show the mode.
    connect(view->addAction(QStringLiteral("&Alternative IDs")), &QAction::triggered, this, [this] { mnuViewLabelMode(1); });
    connect(view->addAction(QStringLiteral("&Index")), &QAction::triggered, this, [this] { mnuViewLabelMode(2); });
    connect(view->addAction(QStringLiteral("&Neither")), &QAction::triggered, this, [this] { mnuViewLabelMode(0); });
    view->addSeparator();
    const std::pair<const char *, int> viewReports[] = {
        {"&Depends On", 2}, {"Dependen&t On", 3}, {"Mutually &Exclusive", 4}, {"N&o Dependencies", 5}};
    // The init capture copies the loop's value into each lambda; a plain capture of a structured
    // binding is not valid before C++20, and a reference would dangle once the loop ends.
    for (auto [caption, index] : viewReports)
        view->addAction(QString::fromLatin1(caption), this, [this, index = index] { mnuPrint_Click(index); });

    QMenu *oneClick = bar->addMenu(QStringLiteral("&OneClick"));
    const std::pair<const char *, const char *> modes[] = {
        {"&Depend on", "D"}, {"&Mutually dependent", "M"}, {"Mutually e&xclusive", "X"}, {"&Clear", "C"}};
    for (auto [caption, code] : modes)
        oneClick->addAction(QString::fromLatin1(caption), this, [this, code = code] { setOneClick(QString::fromLatin1(code)); });

    QMenu *clear = bar->addMenu(QStringLiteral("C&lear"));
    clear->addAction(QStringLiteral("&Clear cell"), this, [this] { mnuClearCell_Click(); });
    clear->addAction(QStringLiteral("Clear &All"), this, [this] { mnuClearAll_Click(); });
    addHelpMenu(bar, this, 237);

    vbtlbDepend = new ToolbarControl(this);
    ToolBand band = vbtlbDepend->AddToolBar(QStringLiteral("vbtlbDepend"));
    struct Key {
        const char *key, *caption, *icon;
    };
    // The keys are compared as text in vbtlbDepend_ToolClick. A key renamed here and not there
    // leaves a button that does nothing.
    static const Key keys[] = {{"DependOn", "Depends On", "go-next"},
                               {"MutuallyDependent", "Mutually Dependent", "media-playlist-repeat"},
                               {"MutuallyExclusive", "Mutually Exclusive", "process-stop"},
                               {"Clear", "Clear", "edit-clear"},
                               {"Close", "Close", "window-close"}};
    for (const Key &k : keys) {
        const QString key = QString::fromLatin1(k.key);
        Tool t = vbtlbDepend->AddTool(key, QString::fromLatin1(k.caption));
        t.setToolTipText(QString::fromLatin1(k.caption));
        t.setPicture(QIcon::fromTheme(QString::fromLatin1(k.icon)));
        band.Add(key);
    }
    // The bar is fetched back under the name given to AddToolBar, so the two strings must stay
    // equal or the bar is never placed in the layout.
    if (QToolBar *tb = vbtlbDepend->toolBar(QStringLiteral("vbtlbDepend"))) {
        tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        layout->addWidget(tb);
    }
    connect(vbtlbDepend, &ToolbarControl::ToolClick, this, [this](const QString &key) { vbtlbDepend_ToolClick(key); });

    flxDepend = new FlexGrid(this);
    layout->addWidget(flxDepend, 1);

    // The bottom area: the legend, and a band of buttons that loading collapses.
    auto *bottom = new QWidget(this);
    bottom->setAutoFillBackground(true);
    auto *bottomLayout = new QVBoxLayout(bottom);
    freDepLgd = new QGroupBox(QStringLiteral("Input Legend"), bottom);
    auto *legend = new QVBoxLayout(freDepLgd);
    legend->addWidget(new QLabel(QStringLiteral("Legend"), freDepLgd));
    for (const char *text :
         {"D - The row element depends upon the column element. The row element is not funded unless the column element is funded.",
          "M - The row and the column are mutually dependent; both must be funded or neither is funded.",
          "X - The row and the column are mutually exclusive; funding one precludes funding the other."}) {
        auto *l = new QLabel(QString::fromLatin1(text), freDepLgd);
        l->setWordWrap(true);
        legend->addWidget(l);
    }
    bottomLayout->addWidget(freDepLgd);
    vsElBottomButtons = new QWidget(bottom);
    auto *buttons = new QHBoxLayout(vsElBottomButtons);
    // Numbers 0 to 3 index the code list in the click handler, 4 clears the whole matrix and 5
    // closes the window. A button added in the middle would shift both the list and these tests.
    const std::pair<const char *, int> bandButtons[] = {{"&D", 0}, {"&M", 1}, {"&X", 2}, {"&Clear", 3}, {"Clear &All", 4}, {"&Exit", 5}};
    for (auto [caption, what] : bandButtons) {
        auto *b = new QPushButton(QString::fromLatin1(caption), vsElBottomButtons);
        // In a dialog an auto-default button can take the Enter key, which here belongs to typing
        // in the grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, what = what] {
            static const char *const codes[] = {"D", "M", "X", "C"};
            if (what < 4) setOneClick(QString::fromLatin1(codes[what]));
            else if (what == 4) mnuClearAll_Click();
            else close();
        });
    }
    bottomLayout->addWidget(vsElBottomButtons);
    layout->addWidget(bottom);

    // The four actions start without text because their wording names the cell under the mouse;
    // flxDepend_MouseDown fills it in at each right press. Their order must match the codes in
    // mnuDependItem_Click.
    mnuDepend = new QMenu(this);
    for (int item = 0; item < 4; ++item) mnuDepend->addAction(QString(), this, [this, item] { mnuDependItem_Click(item); });

    connect(flxDepend, &FlexGrid::Click, this, [this] { flxDepend_Click(); });
    connect(flxDepend, &FlexGrid::MouseDown, this, [this](int button, int, double, double) { flxDepend_MouseDown(button); });
    connect(flxDepend, &FlexGrid::BeforeEdit, this, [this](int r, int c, bool &cancel) { flxDepend_BeforeEdit(r, c, cancel); });
    connect(flxDepend, &FlexGrid::ValidateEdit, this, [this](int r, int c, bool &cancel) { flxDepend_ValidateEdit(r, c, cancel); });
    connect(flxDepend, &FlexGrid::CellChanged, this, [this](int r, int c) { flxDepend_CellChanged(r, c); });
    connect(flxDepend, &FlexGrid::AfterUserResize, this, [this](int r, int c) { flxDepend_AfterUserResize(r, c); });
}

// ---- loading ------------------------------------------------------------------------

void frmDepend::Form_Load() {
    takeLinks();
    vsElBottomButtons->setFixedHeight(0);
    vsElBottomButtons->hide();
    QWidget *bottom = freDepLgd->parentWidget();
    QPalette p = bottom->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    bottom->setPalette(p);
    bottom->setFixedHeight(freDepLgd->sizeHint().height() + Twips::toPixelsY(100));
    placeEditor(this);
    setWindowTitle(editorCaption(mMain, QStringLiteral("Dependencies")));
    flxDepend->setBackColorFixed(flxDepend->BackColor());
    flxDepend->setEditable(flexEDKbdMouse);
    setupDependsForm();
    // Comes after the setup because it measures the finished headings and the final column widths.
    openWideEnoughForNames();
}

// Widens the window, never narrows it, so that the longest name line and the whole matrix fit side
// by side. Text is measured in bold pixels while grid widths are in twips, hence the conversions
// before the sums.
void frmDepend::openWideEnoughForNames() {
    FlexGrid &g = *flxDepend;
    const int n = std::min(mNumAlts, g.Cols() - 1);
    if (n <= 0) return;
    QFont bold = g.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int names = 0, matrix = 0;
    for (int r = 1; r <= n && r < g.Rows(); ++r)
        for (const QString &line : g.TextMatrix(r, 0).split(QLatin1Char('\n')))
            names = std::max(names, fm.horizontalAdvance(line.trimmed()));
    for (int c = 1; c <= n; ++c) matrix += g.ColWidth(c);
    // The grid's frame and scroll bar and the strip fitNamesColumn keeps free.
    const int chrome = 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) + Twips::toPixelsX(30) + 4;
    // The 12 pixels of padding are the same as in fitNamesColumn; if only one of them changed, the
    // window would open at a width that does not match what the names column asks for.
    int want = names + 12 + Twips::toPixelsX(matrix) + chrome;
    if (const QScreen *s = screen()) {
        const QMargins frame = Globals::fcnFrameMargins(this);
        // Keeps the right edge on the screen from where the window now stands. With 1920 pixels
        // available from left 0, frame margins of 8 and 8 and the window at x = 100, the limit is
        // 1920 - 8 - 8 - 100 = 1804.
        want = std::min(want, s->availableGeometry().width() - frame.left() - frame.right() - x() + s->availableGeometry().left());
    }
    if (want > width()) resize(want, height());
}

// Gives the grid one heading row and column plus one of each per alternative: 3 alternatives make
// a 4 by 4 grid, where cell (2, 3) holds the code of alternative 2 towards 3. Without an
// allocation window the grid is a single cell and the fitting methods return at once.
void frmDepend::setupDependsForm() {
    mSettingCells = true;
    FlexGrid &g = *flxDepend;
    g.setRedraw(false);
    const int n = mParentBX ? mParentBX->numAlts() : 0;
    mNumAlts = n;
    g.setRows(n + 1);
    g.setCols(n + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setCell(flexcpFontBold, 0, 0, 0, n, true);
    g.setCell(flexcpFontBold, 0, 0, n, 0, true);
    ArraysToDisplay();
    // ArraysToDisplay lowers the flag as it ends, so it is raised again for the rest of the setup.
    mSettingCells = true;
    g.setBackColorBkg(g.BackColor());
    g.setAllowUserResizing(flexResizeBoth);
    // Must be read before fitHeadings runs. Taken afterwards, it would be the already fitted
    // width, and the names column could no longer shrink below it when the window narrows.
    mNamesLeast = g.ColWidth(0);
    fitHeadings();
    g.setRedraw(true);
    mSettingCells = false;
    // "D" is the one code for which setOneClick skips the change handling, so loading the window
    // neither marks a change nor starts a solve.
    setOneClick(QStringLiteral("D"));
}

// Every heading and name fitted to the texts the label mode shows: called
// as the matrix is set up and again when the mode adds or drops the AID or
// index line above each name.
void frmDepend::fitHeadings() {
    FlexGrid &g = *flxDepend;
    const int n = std::min(mNumAlts, g.Cols() - 1);
    if (n <= 0) return;
    // Every heading shows its whole name: a column is at least as wide as
    // the longest word of the names, and the heading row as tall as the
    // wrapped names need. The matrix cells hold one code letter each in
    // one font, so the first row of codes gives every row's height;
    // measuring every cell of a large matrix would only find it again.
    g.setWordWrap(true);
    QFont bold = g.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // Goes first because it may widen the matrix columns, and fitNamesColumn gives the names only
    // what those columns leave.
    fitHeadingRow();
    fitNamesColumn();
    // The first pair is the range of columns, the second the range of rows, here row 1 alone.
    g.AutoSizeRowHeights(1, n, 1, 1);
    // A name with its AID or index above it takes two lines beside the codes.
    const int lines = int(g.TextMatrix(1, 0).count(QLatin1Char('\n'))) + 1;
    // With a label line above the name, lines is 2; at a line spacing of 16 pixels the row is at
    // least 2 * 16 + 4 = 36 pixels high, or higher if the codes asked for more.
    g.setRowHeight(1, std::max(g.RowHeight(1), int(std::ceil(Twips::fromPixelsY(lines * fm.lineSpacing() + 4)))));
    mRowLeast = g.RowHeight(1);
    // Puts every row back to the common height first, so a row made tall for the previous label
    // mode does not keep that height; fitNameRows then raises those that still need it.
    for (int r = 2; r <= n; ++r) g.setRowHeight(r, mRowLeast);
    fitNameRows();
    // The diagonal is painted dark because an alternative takes no code against itself.
    for (int i = 1; i <= n; ++i) g.setCell(flexcpBackColor, i, i, QColor(2, 0, 0));
    g.setCell(flexcpAlignment, 1, 1, n, n, int(flexAlignCenterCenter));
    g.setCell(flexcpAlignment, 0, 1, 0, n, int(flexAlignCenterTop));
}

// The columns at least as wide as the longest word of the headings, and the
// heading row as tall as the wrapped headings need.
void frmDepend::fitHeadingRow() {
    FlexGrid &g = *flxDepend;
    const int n = std::min(mNumAlts, g.Cols() - 1);
    if (n <= 0) return;
    QFont bold = g.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int word = 0;
    // Splitting at any white space also breaks at the line end inside a label: "12", a line end
    // and "North Plant" are measured as 12, North and Plant, and the widest single word counts
    // over all headings.
    for (int c = 1; c <= n; ++c)
        for (const QString &w : g.TextMatrix(0, c).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            word = std::max(word, fm.horizontalAdvance(w));
    const int least = int(std::ceil(Twips::fromPixelsX(word + 8)));
    // Only widens. A column the user has made wider keeps its width.
    for (int c = 1; c <= n; ++c)
        if (g.ColWidth(c) < least) g.setColWidth(c, least);
    g.AutoSizeRowHeights(1, n, 0, 0);
}

// Gives the names column the width it wants, cut to the room beside the matrix but not below its
// starting width. In twips, with a least width of 1500 and 3600 wanted, a room of 2800 gives 2800,
// while a room of 900 gives 1500 and the grid has to scroll.
void frmDepend::fitNamesColumn() {
    FlexGrid &g = *flxDepend;
    const int n = std::min(mNumAlts, g.Cols() - 1);
    if (n <= 0 || mNamesLeast <= 0) return;
    QFont bold = g.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int names = 0, matrix = 0;
    for (int r = 1; r <= n && r < g.Rows(); ++r) names = std::max(names, fm.horizontalAdvance(g.TextMatrix(r, 0)));
    for (int c = 1; c <= n; ++c) matrix += g.ColWidth(c);
    const int want = int(std::ceil(Twips::fromPixelsX(names + 12)));
    const int room = int(Twips::fromPixelsX(g.viewport()->width())) - matrix - 30;
    const int width = std::max(mNamesLeast, std::min(want, room));
    // An unchanged width is not set again, which also spares the row fitting on the many resize
    // events that make no difference.
    if (width != g.ColWidth(0)) {
        g.setColWidth(0, width);
        fitNameRows();
    }
}

// A name wider than its column wraps: its row is as tall as its lines need,
// and no lower than the codes beside it.
void frmDepend::fitNameRows() {
    FlexGrid &g = *flxDepend;
    const int n = std::min(mNumAlts, g.Rows() - 1);
    if (n <= 0 || mRowLeast <= 0) return;
    bool cut = false;
    // A row already above the least height counts too: after the column widens, its name may need
    // fewer lines and the row has to come down again. If no row is tall or cut, the heights are
    // right and nothing is measured.
    for (int r = 1; r <= n && !cut; ++r) cut = g.RowHeight(r) > mRowLeast || g.CellTextCut(r, 0);
    if (!cut) return;
    g.AutoSizeRowHeights(0, 0, 1, n);
    for (int r = 1; r <= n; ++r) g.setRowHeight(r, std::max(g.RowHeight(r), mRowLeast));
}

void frmDepend::resizeEvent(QResizeEvent *event) {
    Allocation::AllocationEditor::resizeEvent(event);
    // The grid pointer is null until buildControls creates it, and a resize can arrive before
    // that.
    if (flxDepend) fitNamesColumn();
}

void frmDepend::ArraysToDisplay() {
    if (!mParentBX) return;
    mSettingCells = true;
    FlexGrid &g = *flxDepend;
    QVresourceAllocation &e = *mParentBX;
    const int n = std::min(mNumAlts, g.Rows() - 1);
    // Mode 1 puts the AID above the name, mode 2 the number, mode 0 the name alone. Alternative 3
    // named North reads "3" over "North" in mode 2. Any other mode leaves the headings as they are
    // but still copies the codes.
    const int mode = labelModeOf(mMain);
    if (mode >= 0 && mode <= 2) {
        for (int i = 1; i <= n; ++i) {
            const QString name = e.AltName.at(size_t(i)).trimmed();
            QString header = name;
            if (mode == 1) header = e.AID.at(size_t(i)) + CrLf + name;
            else if (mode == 2) header = QString::number(i) + CrLf + name;
            g.setTextMatrix(i, 0, header);
            g.setTextMatrix(0, i, header);
        }
    }
    // Stored pairs outside the grid are skipped, as are those with index 0, which would otherwise
    // overwrite a heading.
    e.Dependencies.forEachCell([&](int i, int j, const QString &code) {
        if (i >= 1 && j >= 1 && i <= n && j <= n) g.setTextMatrix(i, j, code);
    });
    mSettingCells = false;
}

// ---- the grid's events --------------------------------------------------------------

void frmDepend::flxDepend_Click() {
    const int r = flxDepend->MouseRow(), c = flxDepend->MouseCol();
    if (r < 1 || c < 1 || r == c) return;
    // The click writes the code: an edit the press may have begun is dropped.
    if (flxDepend->IsEditing()) flxDepend->FinishEditing(false);
    // "C" is a mode and not a code: it is turned into empty text here, so the letter never reaches
    // a cell.
    subWriteCell(r, c, mOneClickCode == QLatin1String("C") ? QString() : mOneClickCode);
    flxDepend->ShowCell(r, c);
}

void frmDepend::flxDepend_MouseDown(int button) {
    const int r = flxDepend->MouseRow(), c = flxDepend->MouseCol();
    if (button != 2 || r < 1 || c < 1 || r == c) return;
    // The cell is remembered because the mouse has moved on to the menu by the time an item is
    // chosen.
    mPopupRow = r;
    mPopupCol = c;
    const QString R = Globals::fcnFirstLineInParens(flxDepend->TextMatrix(r, 0));
    const QString C = Globals::fcnFirstLineInParens(flxDepend->TextMatrix(0, c));
    const QList<QAction *> items = mnuDepend->actions();
    items[0]->setText(QStringLiteral("D   ") + R + QStringLiteral(" Depends on ") + C);
    items[1]->setText(QStringLiteral("M   ") + R + QStringLiteral(" and ") + C + QStringLiteral(" are Mutually Dependent"));
    items[2]->setText(QStringLiteral("X   ") + R + QStringLiteral(" and ") + C + QStringLiteral(" are Mutually Exclusive"));
    items[3]->setText(QStringLiteral("Clear"));
    mnuDepend->popup(QCursor::pos());
}

void frmDepend::mnuDependItem_Click(int item) {
    const int r = mPopupRow, c = mPopupCol;
    // Tested again since the grid may have been resized between the right press and the choice.
    if (r < 1 || c < 1 || r == c || r >= flxDepend->Rows() || c >= flxDepend->Cols()) return;
    // Clear is the empty string here, unlike the "C" of the one-click mode, because this text goes
    // into the cell as it stands.
    static const char *const codes[] = {"D", "M", "X", ""};
    subWriteCell(r, c, QString::fromLatin1(codes[item]));
    if (item < 3) flxDepend->ShowCell(r, c);
}

void frmDepend::subWriteCell(int row, int col, const QString &code) {
    // Raised around the write so that flxDepend_CellChanged stays quiet, then lowered before the
    // call below, which returns at once while it is up. Without the flag one click could be
    // handled, and solved, twice.
    mSettingCells = true;
    flxDepend->setTextMatrix(row, col, code);
    mSettingCells = false;
    setDependencyChangedTrue();
}

// The diagonal takes no code: an "X" there would forbid funding the alternative.
void frmDepend::flxDepend_BeforeEdit(int row, int col, bool &cancel) {
    if (row == col || row < 1 || col < 1) cancel = true;
}

// Typed codes count in any case; other text would never take part in the
// model and would become a code only when saved, so it is refused.
void frmDepend::flxDepend_ValidateEdit(int, int, bool &cancel) {
    const QString code = flxDepend->EditText().trimmed().toUpper();
    if (code.isEmpty() || code == QLatin1String("D") || code == QLatin1String("M") || code == QLatin1String("X")) {
        // The tidied text replaces what was typed, so " d " is stored as "D" and later comparisons
        // need only the capital letter.
        flxDepend->setEditText(code);
        return;
    }
    cancel = true;
    Prompt::MsgBox(QStringLiteral("Enter D, M or X, or leave the cell empty."), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
}

void frmDepend::flxDepend_CellChanged(int, int) {
    if (!mSettingCells) setDependencyChangedTrue();
}

// Dragging one matrix column or row gives its size to all of them, which keeps the cells uniform.
// Dragging the names column or the heading row changes nothing further here.
void frmDepend::flxDepend_AfterUserResize(int row, int col) {
    FlexGrid &g = *flxDepend;
    if (col >= 1) {
        const int w = g.ColWidth(col);
        for (int c = 1; c <= mNumAlts && c < g.Cols(); ++c) g.setColWidth(c, w);
        // Narrower columns wrap their headings over more lines: the heading
        // row grows for them, and no column gets narrower than a word of them.
        fitHeadingRow();
        // Follows fitHeadingRow, which may have widened the columns again and so changed the room
        // left for the names.
        fitNamesColumn();
    }
    if (row >= 1) {
        const int h = g.RowHeight(row);
        for (int r = 1; r <= mNumAlts && r < g.Rows(); ++r) g.setRowHeight(r, h);
    }
}

// ---- change handling -------------------------------------------------------------------

void frmDepend::setDependencyChangedTrue() {
    if (mSettingCells || !mParentBX || !mParentBXfrm) return;
    QVresourceAllocation &e = *mParentBX;
    frmBX &bx = *mParentBXfrm;
    // The window's mark of its own working copy, written at the close (no model save mark).
    e.mDependencyChanged = true;
    const bool autoSolve = bx.ckAutoSolve->isChecked();
    // With both switches off the change is only marked and the grid keeps it until a later
    // hand-over. The feasibility switch alone solves without fetching results; auto-solve also
    // puts them in the spreadsheet.
    if (!autoSolve && !bx.ckFeasibilitySwitch->isChecked()) return;
    // The engine must hold the edited matrix before the solve, or it would solve with the codes
    // from before the edit.
    DependDisplayToArrays();
    e.DisplaysToArrays();
    if (autoSolve && bx.ckBCIdependencies->isChecked()) e.setMaxBenefitBaseCase();
    e.XAsetupAndSolve();
    if (autoSolve) e.RetrieveResultsAndPutInSpreadsheet();
}

void frmDepend::DependDisplayToArrays() {
    if (mSettingCells || !mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    // Empty cells are not written below, so the reset is what removes a code the user has cleared.
    e.DependenciesReset();
    const FlexGrid &g = *flxDepend;
    // The smallest of the four limits wins, so neither the grid nor the engine's matrix is indexed
    // past its end; the grid's counts lose one for the headings.
    const int n = std::min({mNumAlts, g.Rows() - 1, g.Cols() - 1, e.numDependencies()});
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const QString text = g.TextMatrix(i, j);
            if (!text.isEmpty()) e.Dependencies.set(i, j, text);
        }
}

// ---- commands -----------------------------------------------------------------------------

void frmDepend::setOneClick(const QString &code) {
    mOneClickCode = code;
    if (code != QLatin1String("D")) setDependencyChangedTrue();
    focusGrid();
}

void frmDepend::focusGrid() {
    // setOneClick also runs while the window is loading and not yet shown, when there is no
    // visible grid to take the focus.
    if (flxDepend->isVisible()) flxDepend->setFocus();
}

void frmDepend::mnuClearCell_Click() {
    const int r = flxDepend->Row(), c = flxDepend->Col();
    // mSettingCells is not raised here, so the grid's CellChanged carries this write on to the
    // change handling.
    if (r >= 1 && c >= 1) flxDepend->setTextMatrix(r, c, QString());
}

void frmDepend::mnuClearAll_Click() {
    if (Prompt::MsgBox(QStringLiteral("Are you sure you want to remove all dependencies?"), Prompt::vbYesNo | Prompt::vbQuestion,
                       QStringLiteral("Quorvane"), this) != Prompt::vbYes)
        return;
    // The whole clearing counts as one change: 20 alternatives mean 400 cell writes, but the
    // engine is updated and solved at most once, after the loops.
    mSettingCells = true;
    const int n = std::min(mNumAlts, flxDepend->Rows() - 1);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) flxDepend->setTextMatrix(i, j, QString());
    mSettingCells = false;
    setDependencyChangedTrue();
    focusGrid();
}

// The grid goes back to the engine first, so that the redrawn matrix is the
// one the user sees now.
void frmDepend::mnuViewLabelMode(qint16 mode) {
    DependDisplayToArrays();
    setLabelModeOf(mMain, mode);
    ArraysToDisplay();
    // The earlier redraw state is put back instead of simply switching redraw on, so a caller that
    // has painting switched off keeps it off.
    const bool redraw = flxDepend->Redraw();
    flxDepend->setRedraw(false);
    fitHeadings();
    flxDepend->setRedraw(redraw);
}

void frmDepend::mnuPrint_Click(int index) {
    // Keeps the index inside reportNames, whose entry 0 is only a blank.
    if (index < 1 || index > 5) return;
    using namespace AllocationReports;
    makeThenShow(ReportOut::Preview, this, flxDepend->Rows(), [&](ARbxCombined &doc) { doc = dependencyReport(index, *flxDepend, nullptr); },
                 QStringLiteral("Quorvane %1 Report").arg(QString::fromLatin1(reportNames[index])));
}

void frmDepend::mnuPrintPreview_Click(int index) {
    if (index < 1 || index > 5) return;
    using namespace AllocationReports;
    makeThenShow(ReportOut::Viewer, this, flxDepend->Rows(), [&](ARbxCombined &doc) { doc = dependencyReport(index, *flxDepend, mParentBX); });
}

void frmDepend::vbtlbDepend_ToolClick(const QString &key) {
    if (key == QLatin1String("DependOn")) setOneClick(QStringLiteral("D"));
    else if (key == QLatin1String("MutuallyDependent")) setOneClick(QStringLiteral("M"));
    else if (key == QLatin1String("MutuallyExclusive")) setOneClick(QStringLiteral("X"));
    else if (key == QLatin1String("Clear")) setOneClick(QStringLiteral("C"));
    else if (key == QLatin1String("Close")) close();
}

// ---- closing --------------------------------------------------------------------------------

void frmDepend::Form_QueryUnload() {
    // A code still being typed is dropped, not stored, so the hand-over below sends only finished
    // cells.
    if (flxDepend->IsEditing()) flxDepend->FinishEditing(false);
    DependDisplayToArrays();
    Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("BXDependenciesFontSize"),
                             StartupSettings::values().gBXDependenciesFontSize);
    // The slot is cleared only if it still points here; another editor opened later may have taken
    // it, and that one must stay reachable.
    if (mParentBXfrm && mParentBXfrm->mFrmDepend == this) mParentBXfrm->mFrmDepend = nullptr;
}

// The window losing the focus hands its matrix to the engine.
void frmDepend::changeEvent(QEvent *event) {
    AllocationEditor::changeEvent(event);
    // An unloaded window has already handed its matrix over in Form_QueryUnload, so losing the
    // focus while closing must not do it again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !unloaded()) DependDisplayToArrays();
}

// ---- opening --------------------------------------------------------------------------------

namespace Allocation {

void subGoToDependencies(frmBX &bx) { subRunEditorModal(bx, bx.mFrmDepend, new frmDepend(&bx), QStringLiteral("frmDepend")); }

QWidget *QvcOpenBxDependenciesReturnForm(ModelContext &m) {
    frmBX &bx = fcnOpenAllocationWindow(m);
    return fcnOpenEditorModeless(bx, bx.mFrmDepend, new frmDepend(&bx));
}

QWidget *QvcBxDependenciesLoad(ModelContext &m) {
    frmBX &bx = fcnOpenAllocationWindow(m);
    // An editor that is already open is shown as it is, without a second Form_Load, so codes not
    // yet handed to the engine stay in its grid.
    if (!qobject_cast<frmDepend *>(bx.mFrmDepend.data())) {
        auto *d = new frmDepend(&bx);
        // Qt deletes the window once it closes, so nothing may keep a plain pointer to it beyond
        // that.
        d->setAttribute(Qt::WA_DeleteOnClose);
        bx.mFrmDepend = d;
        d->Form_Load();
    }
    bx.mFrmDepend->show();
    return bx.mFrmDepend;
}

} // namespace Allocation
