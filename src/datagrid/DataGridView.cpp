// The data grid view's controls and the connection of their events.
#include "datagrid/DataGridView.h"

#include "mainwindow/WindowParts.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMimeData>

DataGridView::DataGridView(frmMain &main) : QObject(widgetOf(&main)), m(main) { setObjectName(QStringLiteral("DataGridView")); }

DataGridView::~DataGridView() = default;

void DataGridView::subCreateControls() {
    if (flxData) return;
    QWidget *holder = WindowParts::vsELDataBottomRight(m);
    if (!holder) {
        holder = new QWidget(widgetOf(&m));
        holder->hide();
    }
    flxData = new FlexGrid(holder);
    flxData->setObjectName(QStringLiteral("flxData"));
    flxData->setRows(12);
    flxData->setCols(7);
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
    if (auto *l = qobject_cast<QBoxLayout *>(holder->layout())) l->addWidget(flxData, 1);

    // The band above the grid: its grids stand at fixed places, the caption at its left.
    QWidget *band = WindowParts::vsElDataTabTop(m) ? WindowParts::vsElDataTabTop(m) : holder;
    lblCaption = new QLabel(band);
    lblCaption->setObjectName(QStringLiteral("vsElDataTabTopCaption"));
    lblCaption->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(120), Twips::toPixelsX(3000), Twips::toPixelsY(400));
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);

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
    flxMusts->setFixedRows(1);
    flxMusts->setFixedCols(0);
    flxMusts->setEditable(flexEDKbdMouse);
    for (int c = 0; c < 2; ++c) flxMusts->setColAlignment(c, flexAlignCenterCenter);
    flxMusts->setTextMatrix(0, 0, QStringLiteral("Data must be >="));
    flxMusts->setTextMatrix(0, 1, QStringLiteral("Data must be <="));
    flxMusts->setGeometry(Twips::toPixelsX(5400), Twips::toPixelsY(120), Twips::toPixelsX(3135), Twips::toPixelsY(660));
    flxMusts->hide();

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
        if (newRow >= 0 && newRow < flxData->FixedRows()) cancel = true;
    });
    connect(flxData, &FlexGrid::EnterCell, this, [this] { WindowParts::flxData_EnterCell(m); });
    connect(flxData, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int oldCol, int newRow, int newCol) {
                WindowParts::flxData_AfterRowColChange(m, oldRow, oldCol, newRow, newCol);
            });
    connect(flxData, &FlexGrid::KeyPressEdit, this,
            [this](int row, int col, int &key) { WindowParts::flxData_KeyPressEdit(m, row, col, key); });
    connect(flxData, &FlexGrid::KeyDownEdit, this,
            [this](int row, int col, int &key, int shift) { WindowParts::flxData_KeyDownEdit(m, row, col, key, shift); });
    connect(flxData, &FlexGrid::ValidateEdit, this,
            [this](int row, int col, bool &cancel) { WindowParts::flxData_ValidateEdit(m, row, col, cancel); });
    connect(flxData, &FlexGrid::AfterEdit, this, [this](int row, int col) { WindowParts::flxData_AfterEdit(m, row, col); });
    connect(flxData, &FlexGrid::Click, this, [this] { WindowParts::flxData_Click(m); });
    connect(flxData, &FlexGrid::AfterUserResize, this,
            [this](int row, int col) { WindowParts::flxData_AfterUserResize(m, row, col); });
    connect(flxData, &FlexGrid::BeforeMouseDown, this,
            [this](int b, int s, double x, double y, bool &cancel) {
                WindowParts::flxData_BeforeMouseDown(m, b, s, x, y, cancel);
            });
    connect(flxData, &FlexGrid::OLEStartDrag, this,
            [this](QMimeData *data, int &) { WindowParts::flxData_OLEStartDrag(m, *data); });
    connect(flxData, &FlexGrid::OLEDragDrop, this, [this](const QMimeData *data, int &effect, int b, int s, double x, double y) {
        WindowParts::flxData_OLEDragDrop(m, *data, b, s, x, y);
        // A row move rearranges the grid's own rows and takes nothing from the
        // dropped data: a program that dragged text here must not delete it.
        effect = 0;
    });
    connect(flxData, &FlexGrid::OLECompleteDrag, this, [this](int) { WindowParts::flxData_OLECompleteDrag(m); });
    connect(flxData, &FlexGrid::MouseDown, this,
            [this](int b, int s, double x, double y) { WindowParts::flxData_MouseDown(m, b, s, x, y); });
    connect(flxData, &FlexGrid::MouseMove, this,
            [this](int b, int s, double x, double y) { WindowParts::flxData_MouseMove(m, b, s, x, y); });
    connect(flxData, &FlexGrid::MouseUp, this,
            [this](int b, int s, double x, double y) { WindowParts::flxData_MouseUp(m, b, s, x, y); });
    connect(flxData, &FlexGrid::DblClick, this, [this] { WindowParts::flxData_DblClick(m); });
    connect(flxData, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool &cancel) { WindowParts::flxData_BeforeEdit(m, row, col, cancel); });
    connect(flxData, &FlexGrid::BeforeScroll, this, [this](int, int, int, int, bool &) { WindowParts::flxData_BeforeScroll(m); });
    connect(flxData, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { WindowParts::flxData_AfterScroll(m); });
    connect(flxData, &FlexGrid::BeforeScrollTip, this, [this](int row) { WindowParts::flxData_ShowScrollTip(m, row); });
    connect(flxData, &FlexGrid::KeyDown, this, [this](int &key, int shift) { WindowParts::flxData_KeyDown(m, key, shift); });
    connect(flxData, &FlexGrid::KeyUp, this, [this](int &key, int shift) { WindowParts::flxData_KeyUp(m, key, shift); });
    connect(flxData, &FlexGrid::LeaveCell, this, [this] { WindowParts::flxData_LeaveCell(m); });
    connect(flxIntens, &FlexGrid::MouseDown, this, [this](int, int, double, double) { WindowParts::flxIntens_MouseDown(m); });
    connect(flxIntens, &FlexGrid::Click, this, [this] { WindowParts::flxIntens_Click(m); });
    connect(flxIntens, &FlexGrid::MouseMove, this, [this](int, int, double, double) { WindowParts::flxIntens_MouseMove(m); });
    connect(flxMusts, &FlexGrid::AfterEdit, this, [this](int row, int col) { WindowParts::flxMusts_AfterEdit(m, row, col); });
    connect(flxMusts, &FlexGrid::KeyUp, this,
            [this](int &keyCode, int shift) { WindowParts::flxMusts_KeyUp(m, keyCode, shift); });
}
