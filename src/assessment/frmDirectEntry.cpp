// The direct-entry dialog (see frmDirectEntry.h).
#include "assessment/frmDirectEntry.h"
#include "platform/WindowEnd.h"
#include "platform/EscapeClose.h"

#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QStyle>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
// Builds a modal form whose grid has a heading row, one row per element and a Total row, and keeps
// the priorities and bars in step with the values. A value arrives by the grid's own editor, by
// enterValue or by dragging a bar. The first two share validationMessage, and all three end in
// flxDirect_AfterEdit, which derives the total, the shares and the bar lengths from column 2. The
// mouse handlers work as a sequence of press, move and release, and pass the dragged row and the
// bar scale through members. Both buttons and Escape close through done, which records the outcome
// in action.
const QColor kDarkBlue(0, 0, 102);   // the bars' flood colour
const QString kTooLarge = QStringLiteral("Please enter any number greater then 0 and less then .999999999");
const QString kNotPositive = QStringLiteral("Only positive numbers can be entered");

// A text that reads whole as a number (digits, at most one point, optional sign).
bool isNumber(const QString &text) {
    // Spaces around the number and an exponent are allowed, so " .5 " and "1e-3" match. What fails
    // here gets a second chance under the default locale, which may write its decimals with a
    // comma. An empty text fails both tests.
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    if (re.match(text).hasMatch()) return true;
    bool ok = false;
    QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}
} // namespace

// The grid's open cell, closing as the window goes, checks nothing.
frmAssessmentDirect::~frmAssessmentDirect() { WindowEnd::letGoOfControls(*this); }

frmAssessmentDirect::frmAssessmentDirect(const QStringList &labels, QWidget *parent) : QDialog(parent) {
    // Escape takes the same path as the Cancel button, so action ends as 0 either way.
    EscapeClose::install(this, [this] { cmdCancel_Click(); });
    setObjectName(QStringLiteral("frmAssessmentDirect"));
    setWindowTitle(QStringLiteral("Direct Entry of Priorities"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);   // no close box, no min/max

    auto *layout = new QVBoxLayout(this);
    flxDirect = new FlexGrid(this);
    flxDirect->setObjectName(QStringLiteral("flxDirect"));
    const int n = int(labels.size());
    flxDirect->setCols(4);
    // Row 0 is the heading, rows 1 to n the elements and row n + 1 the total. With 3 labels that
    // makes 5 rows, and elements() gets the 3 back from the row count.
    flxDirect->setRows(n + 2);
    flxDirect->setFixedRows(1);
    flxDirect->setFixedCols(2);
    flxDirect->setTextMatrix(0, 1, QStringLiteral("Priority"));
    flxDirect->setTextMatrix(0, 2, QStringLiteral("Value"));
    for (int c = 1; c <= 2; ++c) flxDirect->setCell(flexcpAlignment, 0, c, flexAlignCenterCenter);
    for (int i = 1; i <= n; ++i) flxDirect->setTextMatrix(i, 0, labels.at(i - 1));
    flxDirect->setTextMatrix(n + 1, 0, QStringLiteral("Total"));
    flxDirect->setCell(flexcpAlignment, n + 1, 0, flexAlignCenterCenter);
    flxDirect->setTextMatrix(n + 1, 1, QStringLiteral("1"));
    flxDirect->setColFormat(1, QStringLiteral("#.000"));
    flxDirect->setColFormat(2, QStringLiteral("###,###.####"));
    QFont f = flxDirect->font();
    f.setPointSize(10);
    flxDirect->setFont(f);
    flxDirect->setColWidth(0, 2000);
    flxDirect->setColWidth(1, 800);
    // The names as wide as they need, up to what the screen leaves beside
    // the other columns, past which they are elided (whole in their
    // tooltips); the priorities and the values as wide as their longest
    // figures; the grid opens wide enough for all of them and a strip of bars.
    const QFontMetrics fm(f);
    // Widths here are in twips, while font metrics are in pixels, so each measure is converted
    // before it is added or compared.
    const int pad = 2 * Twips::fromPixelsX(fm.averageCharWidth()) + 60;
    int names = 0;
    for (const QString &l : labels) names = std::max(names, int(Twips::fromPixelsX(fm.horizontalAdvance(l))));
    flxDirect->setColWidth(1, std::max(800, int(Twips::fromPixelsX(fm.horizontalAdvance(QStringLiteral("Priority")))) + pad));
    // A value has at most ten characters.
    flxDirect->setColWidth(2, std::max(int(Twips::fromPixelsX(fm.horizontalAdvance(QStringLiteral("0.99999999")))),
                                       int(Twips::fromPixelsX(fm.horizontalAdvance(QStringLiteral("Value"))))) + pad);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The window's frame, margins and scroll bar, and the bars' strip, beside the columns.
    const int around = int(Twips::fromPixelsX(120)) + 1500;
    // May come out below 2000, or even negative, on a narrow screen; the clamp below allows for
    // that. Without a screen a fixed width stands in.
    const int screenRoom = screen ? int(Twips::fromPixelsX(screen->availableGeometry().width())) - around -
                                        flxDirect->ColWidth(1) - flxDirect->ColWidth(2)
                                  : 4500;
    // std::clamp needs its upper bound to be no smaller than its lower one, hence the inner max.
    // With a screenRoom of 1200 both bounds are 2000 and the column gets 2000.
    flxDirect->setColWidth(0, std::clamp(names + pad, 2000, std::max(2000, screenRoom)));
    const int columns = flxDirect->ColWidth(0) + flxDirect->ColWidth(1) + flxDirect->ColWidth(2) + 1500;
    flxDirect->setMinimumWidth(Twips::toPixelsX(columns) + 2 * flxDirect->frameWidth() +
                               flxDirect->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, flxDirect));
    flxDirect->setExtendLastCol(true);
    // Resizes of the viewport reach eventFilter, which refits the bar column; a column the user
    // resizes does so through the signal below.
    flxDirect->viewport()->installEventFilter(this);
    connect(flxDirect, &FlexGrid::AfterUserResize, this, [this](int, int) { fitBarColumn(); });
    layout->addWidget(flxDirect, 1);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(flxDirect, &FlexGrid::MouseDown, this, [this](int button, int, double x, double) { flxDirect_MouseDown(button, x); });
    connect(flxDirect, &FlexGrid::MouseMove, this, [this](int button, int, double x, double) { flxDirect_MouseMove(button, x); });
    connect(flxDirect, &FlexGrid::MouseUp, this, [this](int, int, double, double) { flxDirect_MouseUp(); });
    // Values are typed into column 2 of the element rows; the grid checks each
    // entry before taking it and recalculates after.
    flxDirect->setEditable(flexEDKbdMouse);
    // Refuses the edit before the editor opens in the headings, the bars, the priorities and the
    // Total row.
    connect(flxDirect, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool &cancel) {
        if (col != 2 || row < 1 || row > elements()) cancel = true;
    });
    connect(flxDirect, &FlexGrid::ValidateEdit, this, [this](int, int col, bool &cancel) {
        const QString problem = validationMessage(col, flxDirect->EditText());
        if (problem.isEmpty()) return;
        Prompt::MsgBox(problem, Prompt::vbOKOnly, QString(), this);
        cancel = true;
    });
    connect(flxDirect, &FlexGrid::AfterEdit, this, [this](int row, int col) { flxDirect_AfterEdit(row, col); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAssessmentDirect::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAssessmentDirect::cmdCancel_Click);
}

// The bars take what the other columns leave of the grid.
void frmAssessmentDirect::fitBarColumn() {
    // Negative once the other columns fill the grid, so the width is held at 0 or more.
    const int rest = flxDirect->ClientWidth() - flxDirect->ColWidth(0) - flxDirect->ColWidth(1) - flxDirect->ColWidth(2) - 370;
    flxDirect->setColWidth(3, std::max(rest, 0));
}

bool frmAssessmentDirect::eventFilter(QObject *watched, QEvent *event) {
    // The event still goes on to QDialog, so the viewport handles its own resize as usual.
    if (watched == flxDirect->viewport() && event->type() == QEvent::Resize) fitBarColumn();
    return QDialog::eventFilter(watched, event);
}

int frmAssessmentDirect::elements() const { return flxDirect->Rows() - 2; }

QString frmAssessmentDirect::value(int row) const { return flxDirect->TextMatrix(row, 2); }

void frmAssessmentDirect::flxDirect_AfterEdit(int row, int col) {
    if (flxDirect->TextMatrix(row, col).contains(QLatin1Char('.')))
        flxDirect->setColFormat(2, QStringLiteral("###,###.###"));
    // The first pass finds the total and the largest value, because no share or bar can be worked
    // out until both are known. Values 0.2 and 0.6 give a total of 0.8, priorities 0.25 and 0.75,
    // and, at a scale of 80, bars of about 26.7 and 80.
    const int n = elements();
    double total = 0, largest = 0;
    for (int i = 1; i <= n; ++i) {
        const double v = Globals::fcnGridDouble(value(i));
        total += v;
        if (v > largest) largest = v;
    }
    // Seventeen significant digits let the double be read back unchanged; the column format does
    // the rounding for display.
    flxDirect->setTextMatrix(n + 1, 2, QString::number(total, 'g', 17));
    for (int i = 1; i <= n; ++i) {
        const double v = Globals::fcnGridDouble(value(i));
        flxDirect->setCell(flexcpFloodColor, i, 3, kDarkBlue);
        if (total != 0) {
            flxDirect->setTextMatrix(i, 1, QString::number(v / total, 'g', 17));
            // While the largest bar is dragged it sets the scale, and the bars stay.
            if (mDraggingLargest)
                mLargestBarPercent = flxDirect->Cell(flexcpFloodPercent, row, 3).toDouble();
            else
                flxDirect->setCell(flexcpFloodPercent, i, 3, largest > 0 ? v / largest * mLargestBarPercent : 0);
        } else {
            // With a total of 0 there is nothing to divide by, so the priority is blank and the
            // bar empty.
            flxDirect->setTextMatrix(i, 1, QString());
            flxDirect->setCell(flexcpFloodPercent, i, 3, 0.0);
        }
    }
    flxDirect->setTextMatrix(n + 1, 1, QStringLiteral("1"));
}

QString frmAssessmentDirect::validationMessage(int col, const QString &text) {
    const double x = Globals::fcnGridDouble(text);
    // The length is tested along with the size, so "0.123456789", eleven characters long, gets
    // this message although its value is in range. "1" is refused here, "-0.5" by the next test,
    // and "0" passes both.
    if (x > 0.9999999999 || text.size() > 10) return kTooLarge;
    if (col == 2 && !(x >= 0 && isNumber(text))) return kNotPositive;
    return QString();
}

bool frmAssessmentDirect::enterValue(int row, int col, const QString &text) {
    // Only the value column of an element row takes typed entries.
    if (col != 2 || row < 1 || row > elements() + 1) return false;
    const QString problem = validationMessage(col, text);
    if (!problem.isEmpty()) {
        Prompt::MsgBox(problem, Prompt::vbOKOnly, QString(), this);
        return false;
    }
    // The text must be in the cell before the recalculation, which reads the values back from the
    // grid.
    flxDirect->setTextMatrix(row, col, text);
    flxDirect_AfterEdit(row, col);   // a value typed into the Total row is replaced by the total
    return true;
}

void frmAssessmentDirect::flxDirect_MouseDown(int Button, double) {
    if (Button != 1 || mButtonDown) return;
    const int r = flxDirect->MouseRow(), c = flxDirect->MouseCol();
    if (r < 1) return;
    // The fixed columns cannot be current; a press there moves nothing.
    if (c >= 2) {
        flxDirect->setRow(r);
        // A press on a bar makes column 3 current, which flxDirect_MouseMove requires before it
        // moves anything.
        flxDirect->setCol(c);
    }
    mDragRow = r;
    mButtonDown = true;
}

void frmAssessmentDirect::flxDirect_MouseMove(int Button, double X) {
    if (Button != 1) return;
    const int n = elements();
    const int r = flxDirect->MouseRow();
    // The drag acts while the pointer is over the bar column of the row where it began. Straying
    // onto another row changes nothing there, and coming back resumes it.
    if (flxDirect->MouseCol() != 3 || r != mDragRow || r < 1 || r > n || flxDirect->Col() != 3) return;
    flxDirect->setColFormat(2, QStringLiteral("###,###.###"));
    flxDirect->setRow(r);
    // The share of the cell to the left of the pointer: 1500 twips into a cell 3000 wide gives 50.
    // At the very left edge it stays 0, so a bar can be emptied.
    int percent = 0;
    if (X > flxDirect->ColPos(3) + 2)
        percent = int(std::nearbyint((X - flxDirect->CellLeft()) / std::max(1, flxDirect->CellWidth()) * 100.0));
    // The new length is written before the bars are compared, so the dragged row can become the
    // largest during the drag.
    flxDirect->setCell(flexcpFloodPercent, r, 3, double(percent));
    auto bar = [&](int i) { return flxDirect->Cell(flexcpFloodPercent, i, 3).toDouble(); };
    int largestRow = 1;
    for (int i = 2; i <= n; ++i)
        if (bar(i) > bar(largestRow)) largestRow = i;
    auto setValue = [&](double v) { flxDirect->setTextMatrix(mDragRow, 2, QString::number(v, 'g', 17)); };
    if (bar(largestRow) == 0) {
        flxDirect->setTextMatrix(mDragRow, 2, QStringLiteral("0"));
    } else if (largestRow == mDragRow) {
        mDraggingLargest = true;
        // The largest bar cannot be measured against itself, so the first other row with a bar
        // serves as reference. If that row has value 0.2 at length 40, dragging to 80 gives 0.4.
        // With no such row the value stays.
        int other = 0;
        for (int i = 1; i <= n && !other; ++i)
            if (i != mDragRow && bar(i) != 0) other = i;
        if (other) setValue(Globals::fcnGridDouble(value(other)) * bar(mDragRow) / bar(other));
    } else {
        // A largest value of 0.6 at length 80 turns a bar dragged to 20 into 0.15.
        setValue(Globals::fcnGridDouble(value(largestRow)) * bar(mDragRow) / bar(largestRow));
    }
    // Comes last, since it reads the new value, the dragged bar's length and mDraggingLargest.
    flxDirect_AfterEdit(r, 2);
}

void frmAssessmentDirect::flxDirect_MouseUp() {
    // mLargestBarPercent is not reset, so a scale set by dragging holds for later entries.
    mButtonDown = false;
    mDraggingLargest = false;
    mDragRow = 0;
}

void frmAssessmentDirect::cmdOK_Click() { accept(); }

void frmAssessmentDirect::cmdCancel_Click() { reject(); }

void frmAssessmentDirect::done(int r) {
    // Set before the base class closes the dialog and emits its signals, so whoever reacts to
    // those already reads the final action.
    action = r == QDialog::Accepted ? 1 : 0;
    QDialog::done(r);
}
