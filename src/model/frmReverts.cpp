/*
 * Shows the revert points in a modal grid and hands the chosen one back to the main window.
 * subFill lays out the rows, mouse and keys move or confirm the selection, and done turns the
 * selected row into frmMain's mRevertTo. Row 0 is the heading, row 1 is "Don't revert" and point i
 * stands in row i + 1, so the result is the row less one, with 0 for no revert. subFill,
 * fcnHandleKey and done all depend on that layout and must change together.
 */
#include "model/frmReverts.h"

#include "common/Globals.h"
#include "mainwindow/frmMain.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
constexpr int kWidthTwips = 6945, kHeightTwips = 3165;
constexpr int kNumberColTwips = 500, kTimeColTwips = 2000, kSlackTwips = 85;
} // namespace

frmReverts::frmReverts(frmMain *parentFrmMain) : QDialog(parentFrmMain), mParentFrmMain(parentFrmMain) {
    setObjectName(QStringLiteral("frmReverts"));
    setWindowTitle(QStringLiteral("Revert to ...."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips::toPixelsX(kWidthTwips), Twips::toPixelsY(kHeightTwips));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    flxReverts = new FlexGrid(this);
    flxReverts->setObjectName(QStringLiteral("flxReverts"));
    flxReverts->setCols(3);
    flxReverts->setFixedRows(1);
    flxReverts->setFixedCols(0);
    flxReverts->setSelectionMode(flexSelectionByRow);
    flxReverts->setEditable(flexEDNone);
    layout->addWidget(flxReverts);
    // The dialog sees every key before the grid does.
    flxReverts->installEventFilter(this);
    flxReverts->viewport()->installEventFilter(this);
    // accept leads to done, so a double click confirms the row just as Enter does.
    connect(flxReverts, &FlexGrid::DblClick, this, [this] { accept(); });
}

void frmReverts::subFill(const cBackups &points) {
    FlexGrid &g = *flxReverts;
    g.setRedraw(false);
    // One row for the heading and one for "Don't revert": 3 points give 5 rows, numbered 0 to 4.
    g.setRows(points.Count() + 2);
    g.setCols(3);
    // The main window keeps one dialog and fills it again, so text from an earlier filling has to
    // go.
    g.Clear();
    g.setTextMatrix(0, 0, QStringLiteral("#"));
    g.setTextMatrix(0, 1, QStringLiteral("Description"));
    g.setTextMatrix(0, 2, QStringLiteral("Time"));
    g.setTextMatrix(1, 1, QStringLiteral("Don't revert"));
    int row = 2;
    for (int i = 1; i <= points.Count(); ++i, ++row) {
        const Backup &b = points.Item(i);
        g.setTextMatrix(row, 0, QString::number(i));
        g.setTextMatrix(row, 1, b.Description);
        g.setTextMatrix(row, 2, b.Time);
    }
    g.setColWidth(0, kNumberColTwips);
    g.setColWidth(2, kTimeColTwips);
    // The description takes what the other columns leave, 6945 - 500 - 2000 - 85 = 4360 twips.
    g.setColWidth(1, std::max(kNumberColTwips, kWidthTwips - kNumberColTwips - kTimeColTwips - kSlackTwips));
    g.setRow(g.Rows() - 1);   // the latest point, or "Don't revert" when there is none
    g.setCol(0);
    g.setRedraw(true);
}

bool frmReverts::fcnHandleKey(int key) {
    FlexGrid &g = *flxReverts;
    switch (key) {
    case Qt::Key_Escape:
        reject();   // takes "Don't revert"
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    default:
        break;
    }
    // Digit d selects point d in row d + 1. With 3 points (5 rows), 3 passes 3 < 4 and selects row
    // 4, while 4 fails and leaves the selection alone. Either way the digit is consumed and does
    // not reach the grid.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const int d = key - Qt::Key_0;
        if (d < g.Rows() - 1) g.setRow(d + 1);
        return true;
    }
    return false;
}

bool frmReverts::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Combinations with Ctrl, Alt or Meta go on unhandled. The keypad modifier is let through
        // because the keypad's Enter and digits carry it.
        if (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return QDialog::eventFilter(watched, event);
        if (fcnHandleKey(k->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmReverts::keyPressEvent(QKeyEvent *event) {
    if (!(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) && fcnHandleKey(event->key())) return;
    QDialog::keyPressEvent(event);
}

void frmReverts::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    Globals::subCenterForm(this);
}

void frmReverts::done(int result) {
    // Esc, the close box and a cancel all mean "Don't revert".
    if (result != QDialog::Accepted && flxReverts->Rows() > 1) flxReverts->setRow(1);
    // The choice goes to the window that asked, which need not be the current one.
    if (flxReverts->Row() > 0 && mParentFrmMain) mParentFrmMain->mRevertTo = flxReverts->Row() - 1;
    QDialog::done(result);
}
