/*
 * Shows the revert points handed to it in a grid and gives the row the user settles on back to the
 * asking window as a number. The constructor builds the widgets once; the dialog is kept and
 * reused, so subFill has to run before each showing to lay out the current list, its column widths
 * and the window size. Keys reach fcnHandleKey by two roads, from the grid through eventFilter and
 * from the rest of the dialog through keyPressEvent. Every way of closing ends in done, which
 * turns the row into the result, so the row order made in subFill and the subtraction in done must
 * change together.
 */
#include "mainwindow/file/frmReverts.h"
#include "shell/WindowHandle.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kWidthTwips = 6945, kHeightTwips = 3165;
// Least widths in twips, 1440 to the inch; a longer text widens its column in subFill.
constexpr int kNumberColTwips = 500, kTimeColTwips = 2000, kSlackTwips = 85;
constexpr int kCellPaddingTwips = 240;
constexpr int kMaxWidthTwips = 12000;   // the window grows to its texts up to here, then the grid scrolls
} // namespace

// The asking window is held in a guarded pointer, which turns null when that window is destroyed;
// done tests it before writing the choice.
frmReverts::frmReverts(frmMain *parentFrmMain)
    : QDialog(widgetOf(parentFrmMain)), mParentFrmMain(guardedWindow(parentFrmMain)) {
    setObjectName(QStringLiteral("frmReverts"));
    setWindowTitle(QStringLiteral("Revert to ...."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumSize(Twips::toPixelsX(kWidthTwips) / 2, Twips::toPixelsY(kHeightTwips) / 2);
    resize(Twips::toPixelsX(kWidthTwips), Twips::toPixelsY(kHeightTwips));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lblModelFile = new QLabel(this);
    lblModelFile->setObjectName(QStringLiteral("lblModelFile"));
    lblModelFile->setTextFormat(Qt::PlainText);
    lblModelFile->setWordWrap(true);
    lblModelFile->setContentsMargins(Twips::toPixelsX(90), Twips::toPixelsY(60), Twips::toPixelsX(90), Twips::toPixelsY(60));
    lblModelFile->hide();
    layout->addWidget(lblModelFile);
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
    // The viewport is a widget of its own, so a filter on the grid alone would miss what is
    // delivered to it.
    flxReverts->viewport()->installEventFilter(this);
    connect(flxReverts, &FlexGrid::DblClick, this, [this] { accept(); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->setContentsMargins(Twips::toPixelsX(90), Twips::toPixelsY(90), Twips::toPixelsX(90), Twips::toPixelsY(90));
    cmdOK = buttons->button(QDialogButtonBox::Ok);
    cmdCancel = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void frmReverts::subFill(const cBackups &points, const QString &modelFile, int selected) {
    const QFileInfo model(modelFile);
    // Without a name, or with a file that is gone, the label is emptied and hidden, so that the
    // name from an earlier filling does not linger.
    if (!modelFile.isEmpty() && model.isFile()) {
        const QLocale loc;
        const QDateTime t = model.lastModified();
        lblModelFile->setText(QStringLiteral("Model file: ") + QDir::toNativeSeparators(model.absoluteFilePath()) +
                              QStringLiteral("\nLast written: ") + loc.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                              loc.toString(t.time(), QStringLiteral("HH:mm:ss")));
        lblModelFile->show();
    } else {
        lblModelFile->clear();
        lblModelFile->hide();
    }

    FlexGrid &g = *flxReverts;
    // Drawing stays off until the last line of this method; a return added in between would leave
    // the grid not redrawing.
    g.setRedraw(false);
    // Two rows come before the points, the headings (0) and "Don't revert" (1), so point i stands
    // in row i + 1. Three points make 5 rows, with the last point in row 4.
    g.setRows(points.Count() + 2);
    g.setCols(3);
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
    // Every number, description and time shown whole: the columns take the
    // width of their longest text, the window grows to hold them.
    const QFontMetrics fm(g.font());
    // Gives a column's width in twips: the longest text, headings included, plus the cell padding,
    // and at least `least`.
    auto widest = [&](int col, int least) {
        int w = least;
        for (int r = 0; r < g.Rows(); ++r)
            w = std::max(w, int(Twips::fromPixelsX(fm.horizontalAdvance(g.TextMatrix(r, col)))) + kCellPaddingTwips);
        return w;
    };
    const int numberCol = widest(0, kNumberColTwips);
    const int timeCol = widest(2, kTimeColTwips);
    int descCol = widest(1, kNumberColTwips);
    // Room for the frame and the vertical scroll bar beside the columns.
    const int besides = kSlackTwips + int(Twips::fromPixelsX(g.verticalScrollBar()->sizeHint().width())) + 60;
    // With a description of 10000 twips and the other columns at 500 and 2000, the sum passes
    // 12000: the window stops there while the column keeps its 10000 and the grid scrolls
    // sideways. A window that is already wider is not made narrower.
    const int wanted = std::min(kMaxWidthTwips, numberCol + descCol + timeCol + besides);
    if (Twips::toPixelsX(wanted) > width()) resize(Twips::toPixelsX(wanted), height());
    // The description takes what the window has left.
    descCol = std::max(descCol, int(Twips::fromPixelsX(width())) - numberCol - timeCol - besides);
    g.setColWidth(0, numberCol);
    g.setColWidth(2, timeCol);
    g.setColWidth(1, descCol);
    // Every point in view: the window grows to the rows' height (the screen
    // keeps it from growing past its own).
    int rowsPx = 0;
    for (int r = 0; r < g.Rows(); ++r) rowsPx += Twips::toPixelsY(g.RowHeight(r));
    // What the label and the buttons take up: the whole layout's height less the grid's own share.
    const int besidesGrid = layout()->sizeHint().height() - g.sizeHint().height();
    const int tall = rowsPx + 2 * g.frameWidth() + besidesGrid +
                     (wanted > Twips::toPixelsX(kMaxWidthTwips) - 1 ? g.horizontalScrollBar()->sizeHint().height() : 0);
    if (tall > height()) resize(width(), tall);
    // With three points, -1 or 7 gives point 3 (row 4) and 0 gives row 1. An empty list gives 0,
    // and so row 1 as well.
    const int at = selected < 0 || selected > points.Count() ? points.Count() : selected;
    g.setRow(at + 1);   // the chosen point; the latest, or "Don't revert" when there is none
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
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const int d = key - Qt::Key_0;
        // Rows() - 1 is one more than the number of points. With three points it is 4: digit 3
        // selects row 4, digit 4 is swallowed without effect. Points from 10 on have no digit of
        // their own.
        if (d < g.Rows() - 1) g.setRow(d + 1);
        return true;
    }
    return false;
}

bool frmReverts::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Digits and Enter from the number pad carry the keypad modifier, so it must be let
        // through; combinations with Ctrl or Alt go on to the grid untouched.
        if (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return QDialog::eventFilter(watched, event);
        // Returning true ends the event here, so the grid does not act on the same key again.
        if (fcnHandleKey(k->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmReverts::keyPressEvent(QKeyEvent *event) {
    // Takes the keys that a focused child, such as a button, has left unhandled.
    if (!(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) && fcnHandleKey(event->key())) return;
    QDialog::keyPressEvent(event);
}

void frmReverts::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    Globals::subCenterForm(this);
}

// Runs for accept and reject alike. The choice is written before QDialog::done, so it is in place
// when the dialog has closed. Row 1 gives 0, row 4 gives point 3; on the heading row nothing is
// written.
void frmReverts::done(int result) {
    // Esc, the close box and a cancel all mean "Don't revert".
    if (result != QDialog::Accepted && flxReverts->Rows() > 1) flxReverts->setRow(1);
    // The choice goes to the window that asked, which need not be the current one.
    if (flxReverts->Row() > 0 && !mParentFrmMain.isNull()) ModelFields::revertTo(*modelOf(mParentFrmMain)) = flxReverts->Row() - 1;
    QDialog::done(result);
}
