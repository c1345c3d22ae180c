/*
 * Builds and runs a single guide window whose pages are laid out in code, with boxes placed in
 * twips and converted to pixels. showWizard creates the window or brings the open one forward, and
 * a guarded pointer notices when closing has deleted it. The constructor places texts and buttons
 * page by page, then picks one font size for all texts, and last names the tabs and connects the
 * buttons. Buttons either turn the page or send a named menu command to the main window that is
 * current at the time of the click.
 */
#include "datagrid/frmWizGrids.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/EscapeClose.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

// A QPointer turns null by itself when its window is deleted, so a closed wizard never leaves a
// dangling pointer here.
QPointer<frmWizGrids> &theWizard() {
    static QPointer<frmWizGrids> w;
    return w;
}

// Twips are 1/1440 inch, so at 96 dots per inch 15 of them make one pixel.
QRect twips(int x, int y, int w, int h) {
    return QRect(Twips::toPixelsX(x), Twips::toPixelsY(y), Twips::toPixelsX(w), Twips::toPixelsY(h));
}

// The largest font size, down to 6 points, at which a text fits its box.
double fittingSize(const QLabel *l) {
    // Goes down in half points and stops at the first size that fits. Starting from 9 it tries 9,
    // 8.5 and so on to 6.5; if none of these fits, it returns 6 without measuring it.
    QFont f = l->font();
    double size = f.pointSizeF();
    for (; size > 6.0; size -= 0.5) {
        f.setPointSizeF(size);
        // The text is wrapped at the label's width in a rectangle of almost unlimited height, so
        // the result is the height it really needs, to be compared with the box.
        const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text());
        if (need.height() <= l->height()) break;
    }
    return size;
}

// Makes a wrapped text in a fixed box. The word wrap also marks the label for the font fitting at
// the end of the constructor, which measures only wrapped labels.
QLabel *text(QWidget *page, int x, int y, int w, int h, const char *words) {
    auto *l = new QLabel(QString::fromLatin1(words), page);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(twips(x, y, w, h));
    return l;
}

// Makes a one-line label that takes its size from its words. As it does not wrap, it has no say in
// the common font size, though it is given that size too.
QLabel *caption(QWidget *page, int x, int y, const char *words) {
    auto *l = new QLabel(QString::fromLatin1(words), page);
    l->move(Twips::toPixelsX(x), Twips::toPixelsY(y));
    l->adjustSize();
    return l;
}

// Every button has the same arrow and the same size, 24 by 22 pixels at 96 dots per inch. The
// object name lets it be found by name among the window's children.
QToolButton *button(QWidget *page, int x, int y, const char *name) {
    auto *b = new QToolButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(page->style()->standardIcon(QStyle::SP_ArrowRight));
    b->setGeometry(twips(x, y, 360, 330));
    return b;
}

// The current main window's grid commands, where the buttons' commands run.
DataGridCommands *mainWindow() { return DataGridCommands::current(); }

// The main window is looked up at each click and not kept, so the command goes to whichever one is
// current then. Without one the click does nothing.
void clickMenu(const char *name) {
    if (DataGridCommands *m = mainWindow()) m->view().input().subClickMenu(QString::fromLatin1(name));
}

} // namespace

frmWizGrids *frmWizGrids::instance() { return theWizard().data(); }

frmWizGrids *frmWizGrids::showWizard() {
    QPointer<frmWizGrids> &w = theWizard();
    // Must be read before the window is created, because the pointer is no longer null afterwards
    // and the placing below is for new windows only.
    const bool fresh = !w;
    if (fresh) w = new frmWizGrids;
    w->show();
    // Top edge of the screen, flush with its right edge, frame included: a
    // window manager frames the window only after it is shown, so the frame
    // to come is counted.
    if (fresh) {
        const QRect area = Globals::fcnAvailableScreen(w);
        const QRect frame = Globals::fcnFrameRect(w);
        // The left edge is area left plus area width minus frame width: an area 1920 wide starting
        // at 0 and a frame 480 wide give 1440. QRect::right() would be one pixel short, as it
        // returns left + width - 1. With an empty area the window stays where it was put.
        if (!area.isEmpty()) Globals::subSetFrameGeometry(w, QRect(QPoint(area.left() + area.width() - frame.width(), area.top()), frame.size()));
    }
    // An open wizard may lie behind other windows, where show() alone would not bring it forward.
    w->raise();
    w->activateWindow();
    return w;
}

frmWizGrids::frmWizGrids(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmWizGrids"));
    // Closing deletes the window, which empties the pointer in theWizard(), so the next showWizard
    // builds a new one that starts on the first page.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Data/Ratings Wizard"));
    EscapeClose::install(this, [this] { close(); });
    // The contents have fixed places and no layout that could follow a resize, so the size is
    // fixed: 466 by 447 pixels at 96 dots per inch.
    setFixedSize(Twips::toPixelsX(6990), Twips::toPixelsY(6705));

    auto *frame = new QFrame(this);
    frame->setGeometry(rect());
    SSTab1 = new QTabWidget(frame);
    // Leaves a margin of 90 twips on each side: 90 + 6810 + 90 = 6990 across and 90 + 6525 + 90 =
    // 6705 down.
    SSTab1->setGeometry(twips(90, 90, 6810, 6525));
    QWidget *pages[5];
    for (QWidget *&p : pages) {
        p = new QWidget;
        // The tab widget takes ownership of the page. The title stays empty until the captions are
        // set further down.
        SSTab1->addTab(p, QString());
    }

    // Each page is its own text and buttons at their own places: the pages
    // look alike only because text, caption and button already do the work.
    QWidget *p = pages[0];
    text(p, 600, 480, 4695, 1455,
         "Data/Ratings for alternatives can be entered on the Data grid.  The data can be processed by formulas to produce "
         "values for alternatives with respect to the covering  objectives (lowest level sub-objectives)  in the model.  Each "
         "value will range from 0 to 1 and represents the 'value' of an alternative with respect to a lowest level "
         "subobjective.  Details of this process are described below.");
    text(p, 600, 1920, 4695, 495, "Use the Go Data menu command or click the Data Tab to view the Data grid.");
    cmdShowDataGrid = button(p, 5520, 1920, "cmdShowDataGrid");
    text(p, 600, 2520, 4695, 735,
         "Alternatives that have been previously defined in the Treeview will automatically appear in the Data Grid.  Other "
         "alternatives can be added by typing in the alternative name in the next blank row.");
    text(p, 600, 3360, 4695, 975,
         "Each row of the data grid contains an alternative that may be evaluated  or prioritized via data/ratings within the "
         "Data Grid, or partially evaluated within the Data Grid and subsequently extracted to be reevaluated / prioritized "
         "in a pairwise mode. ");
    text(p, 600, 4440, 4695, 1215,
         "There will be one column in the data grid for each of the covering objectives (lowest level sub-objectives) in the "
         "hierarchy.   Each column may have an associated formula type and formula for  transforming data in that column "
         "into 'values'.  The formula types (described next) include : INCREASING; DECREASING; DIRECT; RATINGS; STEP; or  "
         "NONE.");
    caption(p, 4800, 5760, "Next ...");
    // The digit at the end of a button's name is the index of the page it stands on, counted from
    // 0.
    cmdNext0 = button(p, 5760, 5760, "cmdNext0");

    p = pages[1];
    text(p, 600, 720, 4695, 1575,
         "INCREASING formulas have two required parameters: Hi X value and Low X value.  Data values less than the low "
         "parameter  will be transformed to 0 while data values greater than the high parameter will be transformed to 1.  "
         "Data values between LOW and HI will be transformed as a linear increasing function between 0 and 1.  A nonlinear "
         "transformation can be specified by dragging clicking or dragging with the left mouse button.");
    text(p, 600, 2280, 4695, 855,
         "To designate a column as having an INCREASING formula, click in the desired column and either (1) Use the Formula "
         "menu command, or (2) right mouse click on the top row of the data grid.");
    cmdIncreasing = button(p, 5640, 2400, "cmdIncreasing");
    text(p, 600, 3600, 4695, 1935,
         "DECREASING formulas have the same required parameters as INCREASING formulas and operate in a similar manner - the "
         "differences being that data with values less than the low parameter  will be transformed to 1 while data values "
         "greater than the high parameter will be transformed to 0 and data values between LOW and HI will be transformed "
         "as a decreasing linear increasing function between 0 and 1.  A nonlinear transformation can be specified by "
         "dragging clicking or dragging with the left mouse button.");
    caption(p, 4800, 5880, "Continued...");
    cmdNext1 = button(p, 5760, 5760, "cmdNext1");

    p = pages[2];
    text(p, 240, 720, 5415, 735,
         "DIRECT: Columns with  DIRECT formulas can have data between 0 and 1.  Data can be entered via the keyboard, or by "
         "dragging a bar in the cell while the right mouse button is depressed.");
    text(p, 240, 1680, 5655, 1215,
         "RATINGS:  Ratings intensities are defined for each column with a RATINGS formula.  The priorities of the rating "
         "intensities can either be derived from pairwise assessments, or entered directly.  The priorities are normalized "
         "so that the intensity with the largest priority has a value of 1.0");
    text(p, 240, 3000, 5535, 1215,
         "Entries for cells in a RATINGS column can be made in several ways: (1) by left clicking an INTENSITY at the top of "
         "the column, (2) by typing in the first character or unique number of characters  of a rating intensity, (3) by "
         "entering a decimal value between 0 and 1, or (4) by right dragging a bar within the cell.");
    caption(p, 4680, 5880, "Continued...");
    cmdNext2 = button(p, 5760, 5760, "cmdNext2");

    p = pages[3];
    text(p, 360, 900, 5415, 1560,
         "STEP:  INTENSITIES  are defined and priorities are derived for STEP Formula columns in the same way as for Rating "
         "formula columns.  However, each Intensity has a LOWER BOUND.  The set of lower bounds define Intensity STEPS and  "
         "DATA entered into a cell in a  STEP column will be translated to the priority for the step into which it falls.");
    cmdShowFormulas3 = button(p, 5520, 3240, "cmdShowFormulas3");
    caption(p, 4680, 5880, "Continued...");
    cmdNext3 = button(p, 5760, 5760, "cmdNext3");

    p = pages[4];
    text(p, 480, 840, 4695, 1545,
         "To summarize, the data grid contains alternatives in rows and data in columns.  Each column corresponds to a "
         "covering objective (a lowest level sub-objective) in the decision hierarchy.  A formula can be defined for each "
         "column that translates data to values.  Alternatives and their values can be extracted from the data grid to "
         "become active alternatives in the decision hierarchy.");
    text(p, 480, 2520, 4692, 972,
         "In addition to entering and editing formulas in the data grid, there is also a Formulas Grid which can be used to "
         "review, edit and copy formulas.");
    cmdShowFormulas4 = button(p, 5490, 3210, "cmdShowFormulas4");

    // The boxes were laid out for a smaller font than most desktops use: every
    // text takes the one size at which all of them fit their boxes.
    const QList<QLabel *> texts = SSTab1->findChildren<QLabel *>();
    // The window's own font size is the upper limit, and the box that needs the smallest size
    // decides for all: if three boxes fit at 9, 8 and 8.5, every text gets 8. Measuring is
    // finished before any font is changed. It works before the window is shown because the boxes
    // already have their geometry.
    double size = font().pointSizeF();
    for (const QLabel *l : texts)
        if (l->wordWrap()) size = std::min(size, fittingSize(l));
    for (QLabel *l : texts) {
        QFont f = l->font();
        f.setPointSizeF(size);
        l->setFont(f);
    }

    // Listed in page order and matched to the pages by index, so a page added or moved needs its
    // caption at the same place here.
    const char *const captions[] = {"Step 1", "Step 2a", "Step 2b", "Step 2c", "Step 3"};
    for (int i = 0; i < 5; ++i) SSTab1->setTabText(i, QString::fromLatin1(captions[i]));

    // Passing this as context ends each connection with the wizard. The lambdas without a capture
    // need nothing from the window, only the command name.
    connect(cmdShowDataGrid, &QToolButton::clicked, this, [] { clickMenu("mnuGridData"); });
    connect(cmdNext0, &QToolButton::clicked, this, [this] { turnTo(1); });
    connect(cmdIncreasing, &QToolButton::clicked, this, [this] { cmdIncreasing_Click(); });
    connect(cmdNext1, &QToolButton::clicked, this, [this] { turnTo(2); });
    connect(cmdNext2, &QToolButton::clicked, this, [this] { turnTo(3); });
    connect(cmdShowFormulas3, &QToolButton::clicked, this, [] { clickMenu("mnuGridFormulas"); });
    connect(cmdNext3, &QToolButton::clicked, this, [this] { turnTo(4); });
    connect(cmdShowFormulas4, &QToolButton::clicked, this, [] { clickMenu("mnuGridFormulas"); });
}

// Pages count from 0, so turnTo(1) opens "Step 2a".
void frmWizGrids::turnTo(int page) { SSTab1->setCurrentIndex(page); }

// Brings the data grid forward before it runs the INCREASING command, since that command works on
// a grid column. Without a current main window it does nothing.
void frmWizGrids::cmdIncreasing_Click() {
    DataGridCommands *m = mainWindow();
    if (!m) return;
    // Tab 8 is the data grid. It is selected only when another tab is current, so a grid already
    // in view is not switched to again.
    if (m->host().Tab1() && m->host().Tab1()->CurrTab() != 8) m->host().Tab1()->setCurrTab(8);
    const FlexGrid *g = m->host().flxData();
    // Objective columns lie to the right of udCol, so a cursor at or before it is not on one. The
    // message only informs the user: no column is changed here, and the command below runs in
    // either case.
    if (g && g->Col() <= ModelFields::udCol(m->model()))
        Prompt::MsgBox(QStringLiteral("Will automatically position to a column corresponding to a lowest level subobjective."),
                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
    m->view().input().subClickMenu(QStringLiteral("mnuIncreasing"));
}
