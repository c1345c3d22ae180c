// The data grid view's controls and the connection of their events.
#include "datagrid/DataGridView.h"

#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <cmath>

// The window becomes the QObject parent and so deletes the view; the input is owned through its
// unique_ptr, while the holder and the band are plain pointers the view doesn't own. No control
// exists yet: flxData and the other control pointers stay null until subCreateControls has run.
DataGridView::DataGridView(QWidget *window, std::unique_ptr<DataGridInput> input, QWidget *gridHolder, QWidget *band)
    : QObject(window), mWindow(window), mInput(std::move(input)), mGridHolder(gridHolder), mBand(band) {
    setObjectName(QStringLiteral("DataGridView"));
}

// The controls are children of their holder or band, not of the view. The connections do end with
// the view, because each names it as context object, so no lambda runs on a released mInput.
DataGridView::~DataGridView() = default;

void DataGridView::subCreateControls() {
    // flxData doubles as the mark that the controls are built; a second pass would stack new grids
    // on the old ones and connect a second set of handlers.
    if (flxData) return;
    QWidget *holder = mGridHolder;
    if (!holder) {
        holder = new QWidget(mWindow);
        holder->hide();
    }
    flxData = new FlexGrid(holder);
    flxData->setObjectName(QStringLiteral("flxData"));
    flxData->setRows(12);
    flxData->setCols(7);
    // Two heading rows, 0 and 1, so alternative k stands in row k + 1: the first one in row 2, as
    // mDataGridAIDs counts them.
    flxData->setFixedRows(2);
    flxData->setFixedCols(0);
    flxData->setEditable(flexEDKbdMouse);
    flxData->setAllowUserResizing(flexResizeBoth);
    flxData->setAllowBigSelection(false);
    flxData->setWordWrap(true);
    // A heading wraps to as many lines as a long name, its path and its
    // priority take in a column; one longer still (a pasted description)
    // is elided there.
    flxData->setHeadingLinesMax(8);
    flxData->setScrollTips(true);
    flxData->setVisible(false);
    // The cast gives null for a holder without a layout as well as for one with another kind of
    // layout; the grid then keeps its own geometry. Stretch 1 lets it take the height its
    // neighbours leave.
    if (auto *l = qobject_cast<QBoxLayout *>(holder->layout())) l->addWidget(flxData, 1);

    // The band above the grid: its grids stand at fixed places, the caption at its left.
    QWidget *band = mBand ? mBand : holder;
    // Places in the band are given in twips and converted to pixels, and no layout moves them
    // afterwards. Whoever changes one rectangle has to check it against the others by hand.
    lblCaption = new QLabel(band);
    lblCaption->setObjectName(QStringLiteral("vsElDataTabTopCaption"));
    lblCaption->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(120), Twips::toPixelsX(3000), Twips::toPixelsY(400));
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);

    // This rectangle, 120 to 9120 twips across and 60 to 910 down, covers those of the caption,
    // the musts and the curve parameters. It therefore starts hidden, and showing it together with
    // one of them makes them overlap.
    flxIntens = new FlexGrid(band);
    flxIntens->setObjectName(QStringLiteral("flxIntens"));
    flxIntens->setRows(3);
    flxIntens->setCols(30);
    flxIntens->setFixedRows(0);
    flxIntens->setFixedCols(0);
    flxIntens->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(60), Twips::toPixelsX(9000), Twips::toPixelsY(850));
    flxIntens->hide();

    flxMusts = new FlexGrid(band);
    flxMusts->setObjectName(QStringLiteral("flxMusts"));
    flxMusts->setRows(2);
    flxMusts->setCols(2);
    // Row 0 holds the two headings, which leaves row 1 for the limits themselves: the lower one in
    // column 0, the upper one in column 1.
    flxMusts->setFixedRows(1);
    flxMusts->setFixedCols(0);
    flxMusts->setEditable(flexEDKbdMouse);
    for (int c = 0; c < 2; ++c) flxMusts->setColAlignment(c, flexAlignCenterCenter);
    flxMusts->setTextMatrix(0, 0, QStringLiteral("Data must be >="));
    flxMusts->setTextMatrix(0, 1, QStringLiteral("Data must be <="));
    flxMusts->setGeometry(Twips::toPixelsX(5400), Twips::toPixelsY(120), Twips::toPixelsX(3135), Twips::toPixelsY(660));
    flxMusts->hide();

    // Ends at 4620 twips (120 + 4500), left of the musts at 5400, so these two can be shown side
    // by side. Unlike the musts it isn't made editable here, and none of its signals are
    // connected.
    flxUtilityParms = new FlexGrid(band);
    flxUtilityParms->setObjectName(QStringLiteral("flxUtilityParms"));
    flxUtilityParms->setRows(2);
    flxUtilityParms->setCols(3);
    flxUtilityParms->setFixedRows(1);
    flxUtilityParms->setFixedCols(0);
    flxUtilityParms->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(120), Twips::toPixelsX(4500), Twips::toPixelsY(660));
    flxUtilityParms->hide();

    // The heading rows never hold the cursor: a click there (on the mode's name) leaves the current cell.
    connect(flxData, &FlexGrid::BeforeRowColChange, this, [this](int, int, int newRow, int, bool &cancel) {
        // A negative new row, meaning no row at all, passes; rows 0 and 1 are refused. FixedRows
        // is read at each move, so a later change in the number of heading rows is followed.
        if (newRow >= 0 && newRow < flxData->FixedRows()) cancel = true;
    });
    connect(flxData, &FlexGrid::EnterCell, this, [this] { mInput->flxData_EnterCell(); });
    connect(flxData, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int oldCol, int newRow, int newCol) {
                mInput->flxData_AfterRowColChange(oldRow, oldCol, newRow, newCol);
            });
    // The key travels by reference, as do the cancel flags below: what the handler writes is what
    // the grid reads after emitting. That needs a direct connection; a queued one would answer too
    // late.
    connect(flxData, &FlexGrid::KeyPressEdit, this,
            [this](int row, int col, int &key) { mInput->flxData_KeyPressEdit(row, col, key); });
    connect(flxData, &FlexGrid::KeyDownEdit, this,
            [this](int row, int col, int &key, int shift) { mInput->flxData_KeyDownEdit(row, col, key, shift); });
    connect(flxData, &FlexGrid::ValidateEdit, this,
            [this](int row, int col, bool &cancel) { mInput->flxData_ValidateEdit(row, col, cancel); });
    connect(flxData, &FlexGrid::AfterEdit, this, [this](int row, int col) { mInput->flxData_AfterEdit(row, col); });
    connect(flxData, &FlexGrid::Click, this, [this] { mInput->flxData_Click(); });
    connect(flxData, &FlexGrid::AfterUserResize, this,
            [this](int row, int col) { mInput->flxData_AfterUserResize(row, col); });
    connect(flxData, &FlexGrid::BeforeMouseDown, this,
            [this](int b, int s, double x, double y, bool &cancel) {
                mInput->flxData_BeforeMouseDown(b, s, x, y, cancel);
            });
    connect(flxData, &FlexGrid::OLEStartDrag, this,
            [this](QMimeData *data, int &) { mInput->flxData_OLEStartDrag(*data); });
    connect(flxData, &FlexGrid::OLEDragDrop, this, [this](const QMimeData *data, int &effect, int b, int s, double x, double y) {
        mInput->flxData_OLEDragDrop(*data, b, s, x, y);
        // A row move rearranges the grid's own rows and takes nothing from the
        // dropped data: a program that dragged text here must not delete it.
        effect = 0;
    });
    connect(flxData, &FlexGrid::OLECompleteDrag, this, [this](int) { mInput->flxData_OLECompleteDrag(); });
    connect(flxData, &FlexGrid::MouseDown, this,
            [this](int b, int s, double x, double y) { mInput->flxData_MouseDown(b, s, x, y); });
    connect(flxData, &FlexGrid::MouseMove, this,
            [this](int b, int s, double x, double y) { mInput->flxData_MouseMove(b, s, x, y); });
    connect(flxData, &FlexGrid::MouseUp, this,
            [this](int b, int s, double x, double y) { mInput->flxData_MouseUp(b, s, x, y); });
    connect(flxData, &FlexGrid::DblClick, this, [this] { mInput->flxData_DblClick(); });
    connect(flxData, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool &cancel) { mInput->flxData_BeforeEdit(row, col, cancel); });
    // The cancel flag is left unnamed and untouched, so the handler hears of a scroll but can't
    // stop it from here.
    connect(flxData, &FlexGrid::BeforeScroll, this, [this](int, int, int, int, bool &) { mInput->flxData_BeforeScroll(); });
    connect(flxData, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { mInput->flxData_AfterScroll(); });
    connect(flxData, &FlexGrid::BeforeScrollTip, this, [this](int row) { mInput->flxData_ShowScrollTip(row); });
    connect(flxData, &FlexGrid::KeyDown, this, [this](int &key, int shift) { mInput->flxData_KeyDown(key, shift); });
    connect(flxData, &FlexGrid::KeyUp, this, [this](int &key, int shift) { mInput->flxData_KeyUp(key, shift); });
    connect(flxData, &FlexGrid::LeaveCell, this, [this] { mInput->flxData_LeaveCell(); });
    // The intensity handlers are given no button or position; they have to find the cell under the
    // pointer themselves.
    connect(flxIntens, &FlexGrid::MouseDown, this, [this](int, int, double, double) { mInput->flxIntens_MouseDown(); });
    connect(flxIntens, &FlexGrid::Click, this, [this] { mInput->flxIntens_Click(); });
    connect(flxIntens, &FlexGrid::MouseMove, this, [this](int, int, double, double) { mInput->flxIntens_MouseMove(); });
    connect(flxMusts, &FlexGrid::AfterEdit, this, [this](int row, int col) { mInput->flxMusts_AfterEdit(row, col); });
    connect(flxMusts, &FlexGrid::KeyUp, this,
            [this](int &keyCode, int shift) { mInput->flxMusts_KeyUp(keyCode, shift); });
}

namespace DataGrid {
// Lets the grid resize the column to measure it, restores the width, then widens by the smaller of
// what is missing and what is free. Column widths are in twips, the viewport in pixels, hence the
// conversions.
void fitNamesColumn(FlexGrid &g, int col) {
    if (col < 0 || col >= g.Cols() || g.ColHidden(col) || g.ColWidth(col) <= 0) return;
    // What the names need, their check boxes and margins with them, as the
    // grid's own fitting measures it; the width the user gave comes back.
    const int have = g.ColWidth(col);
    int fitted = have;
    {
        // Sizing mode and redraw state are the grid's own settings and are put back below. With
        // redraw off, the trial width isn't painted.
        const FlexAutoSizeMode mode = g.AutoSizeMode();
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        g.setAutoSizeMode(flexAutoSizeColWidth);
        // A few pixels over the measure: a name laid out at exactly its
        // width may still break before its last word.
        g.AutoSize(col, col, false, int(std::ceil(Twips::fromPixelsX(6))));
        fitted = g.ColWidth(col);
        g.setColWidth(col, have);
        g.setAutoSizeMode(mode);
        g.setRedraw(redraw);
    }
    // The column is never narrowed: a width at or above the measured one stays.
    if (fitted <= have) return;
    int used = 0;
    // The names column counts here with its present width, so what remains is room beyond it.
    // Hidden and zero-width columns take none.
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c) && g.ColWidth(c) > 0) used += Twips::toPixelsX(g.ColWidth(c));
    const int free = g.viewport()->width() - used - 2;
    if (free <= 0) return;
    // Example at 15 twips to the pixel: width 1500, needed 3000, 40 pixels free. The lack is 1500,
    // the room 600, so the column becomes 2100. Rounding down keeps it from outgrowing the room.
    g.setColWidth(col, have + std::min(fitted - have, int(std::floor(Twips::fromPixelsX(free)))));
}

void fitNamesColumnWhenLaidOut(FlexGrid &g, int col) {
    // The grid is the timer's context object, so the call is dropped if the grid is deleted first.
    // A page left again in the meantime is skipped, as its grid isn't visible.
    QTimer::singleShot(0, &g, [grid = &g, col] {
        if (grid->isVisible()) fitNamesColumn(*grid, col);
    });
}
} // namespace DataGrid
