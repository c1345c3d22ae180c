/*
 * Shows the synthesis results in a dialog with two tabs, a list of results with priorities and
 * bars, and a details view. Load runs Form_Load once per opening, which places the window, follows
 * the model and fills the summary; mode clicks, tab switches and followed changes fill it again.
 * The priorities come through the host, and the drawing happens here. mSynWhat selects what is
 * synthesized and has to be set before a fill, which does nothing at 0. mAbort carries an empty
 * result from the fill to its callers, and done saves the placement and ends the following.
 */
#include "model/ModelContext.h"
#include "model/ModelFields.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "model/ops/WindowEdits.h"
#include "platform/EventPump.h"
#include "hierarchy/TreeSupport.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "synthesis/frmSynthesis.h"

#include "common/Conversions.h"
#include "common/FontSizing.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/ResizeHook.h"
#include "common/clsColors.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "synthesis/SynthesisDetails.h"
#include "synthesis/SynthesisPrint.h"
#include "synthesis/SynthesisWindowHost.h"
#include "output/print/frmPrint.h"
#include "model/LoadRead.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include "hierarchy/ModelNodes.h"


namespace {

// Shown when the highest priority comes back as exactly 0, which subSynthesisSummary takes to mean
// that nothing could be calculated.
const char *const kNotEnough =
    "Not enough judgements were made to calculate priorities.  Go to the 'next unassessed' node to make "
    "judgements (use 'Go| Next Unassessed' menu)";
// Settings section for the window's place and size, four whole numbers in twips that
// Form_QueryUnload writes and Form_Load reads.
const QString kSection = QStringLiteral("SynWindow");

// Design placement of the window, in twips.
constexpr int kDesignLeft = 1545, kDesignTop = 2490, kDesignWidth = 9765, kDesignHeight = 7575;

// While a model report is printed, the fill sets no wait pointer or cover and leaves out its
// closing notice about missing judgments.
bool reportOn() { return Engine::calcState().gPrintingModelReport; }

// The captions from the goal down to the node, each cut to `chars`
// characters and joined with " > "; the goal alone for the goal. A name that
// was cut ends with an ellipsis, so that it does not read as the whole name.
QString ancestry(const TreeNode &node, int chars) {
    // The walk goes up from the node through its parents until a null node, so each part is put in
    // front and the goal ends up first.
    QStringList parts;
    for (TreeNode n = node; !n.isNull(); n = n.Parent()) {
        const QString name = strBas::fcnStripPriorityText(n.Text());
        QString part = name.left(chars);
        // Spaces left at the cut are dropped before the ellipsis: "Cost of the new plant" cut to
        // 12 characters is "Cost of the " and reads "Cost of the…". The result can be one
        // character longer than the limit.
        if (part.size() < name.size()) {
            while (part.endsWith(u' ')) part.chop(1);
            part += QChar(0x2026);
        }
        parts.prepend(part);
    }
    return parts.join(QStringLiteral(" > "));
}

// Turns a formatted priority back into a number, so that a bar is as long as the figure printed
// beside it says. With a format of three decimals 0.3337 is printed as 0.334 and the bar uses
// 0.334. Text that is no number counts as 0.
double readBack(const QString &text) { return Conv::fcnParseNumber(text, QLocale::c()).value_or(0.0); }


// Makes a grid look like text lying on the window: no frame, no selection, no focus mark, no
// editing. No row or column is fixed, so row 0 of the list is an ordinary row which the fill hides
// by its height, and sorting has to start at row 1.
void plainGrid(FlexGrid *g) {
    g->setFrameShape(QFrame::NoFrame);
    g->setGridColor(Qt::white);
    g->setGridColorFixed(Qt::white);
    g->setBackColorBkg(g->palette().color(QPalette::Window));
    g->setBackColor(g->palette().color(QPalette::Window));
    g->setHighLight(flexHighlightNever);
    g->setFocusRect(flexFocusNone);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setEditable(flexEDNone);
}

} // namespace

// Hands out a reference to the process-wide flag, so a caller can both read and set it; while it
// is set the summary's closing notice stays away.
bool &frmSynthesis::gPrintingOn() { return gProcess().gPrintingOn; }

// One window serves the whole program. The QPointer turns null when the window is destroyed, and
// the next call then builds a new one. The model and the host are used only when a window is
// built; otherwise the existing window is returned with those it already has.
frmSynthesis *frmSynthesis::defaultInstance(ModelContext &model, std::unique_ptr<SynthesisWindowHost> host) {
    static QPointer<frmSynthesis> w;
    if (!w) w = new frmSynthesis(model, std::move(host));
    return w;
}

// Builds and connects the widgets only; this body asks nothing of the host and calculates nothing.
// The title, the saved placement and the first fill wait for Load.
frmSynthesis::frmSynthesis(ModelContext &model, std::unique_ptr<SynthesisWindowHost> host, QWidget *parent)
    : QDialog(parent), mModel(model), mHost(std::move(host)) {
    setObjectName(QStringLiteral("frmSynthesis"));
    setWindowTitle(QStringLiteral("Synthesis ....."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    mnuFilePrint = file->addAction(QStringLiteral("&Print"));
    mnuFilePrintPreview = file->addAction(QStringLiteral("Print Pre&view"));
    file->addSeparator();
    mnuFileClose = file->addAction(QStringLiteral("&Close"));
    QMenu *edit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuEditCopyToClipboard = edit->addAction(QStringLiteral("&Copy to clipboard"));
    mnuEditPivotTableCreate = edit->addAction(QStringLiteral("Create Excel &Pivot Table"));
    layout->setMenuBar(menuBar);
    connect(mnuFilePrint, &QAction::triggered, this, [this] { mnuFilePrint_Click(); });
    connect(mnuFilePrintPreview, &QAction::triggered, this, [this] { mnuFilePrintPreview_Click(); });
    connect(mnuFileClose, &QAction::triggered, this, [this] { mnuFileClose_Click(); });
    connect(mnuEditCopyToClipboard, &QAction::triggered, this, [this] { mnuEditCopyToClipboard_Click(); });
    connect(mnuEditPivotTableCreate, &QAction::triggered, this, [this] { mnuEditPivotTableCreate_Click(); });

    tbSynthesis = new QToolBar(this);
    tbSynthesis->setObjectName(QStringLiteral("tbSynthesis"));
    tbSynthesis->setFixedHeight(Twips::toPixelsY(420));
    tbFontUp = tbSynthesis->addAction(QStringLiteral("A+"));
    tbFontUp->setObjectName(QStringLiteral("FontUp"));
    tbFontUp->setToolTip(QStringLiteral("Increase font size"));
    tbFontDown = tbSynthesis->addAction(QStringLiteral("A-"));
    tbFontDown->setObjectName(QStringLiteral("FontDown"));
    tbFontDown->setToolTip(QStringLiteral("Decrease font size"));
    connect(tbFontUp, &QAction::triggered, this, [this] { tbSynthesis_ButtonClick(1); });
    connect(tbFontDown, &QAction::triggered, this, [this] { tbSynthesis_ButtonClick(2); });
    tbSynthesis->addSeparator();
    frmSynthButtons = new QWidget(tbSynthesis);
    frmSynthButtons->setObjectName(QStringLiteral("frmSynthButtons"));
    auto *modes = new QHBoxLayout(frmSynthButtons);
    modes->setContentsMargins(6, 0, 6, 0);
    // The array positions are the mode numbers passed to optSynIdeal_Click and on to the main
    // toolbar: 1 distributive, 2 ideal.
    optSynIdeal[1] = new QRadioButton(QStringLiteral("&Distributive mode"), frmSynthButtons);
    optSynIdeal[2] = new QRadioButton(QStringLiteral("&Ideal mode"), frmSynthButtons);
    optSynIdeal[2]->setChecked(true);
    for (int i : {1, 2}) {
        optSynIdeal[i]->setObjectName(QStringLiteral("optSynIdeal%1").arg(i));
        modes->addWidget(optSynIdeal[i]);
        // The clicked signal is sent for a click but not for setChecked, so code that checks a
        // button has to call the handler itself, as subSynthesisSummary does.
        connect(optSynIdeal[i], &QRadioButton::clicked, this, [this, i] { optSynIdeal_Click(i); });
    }
    tbSynthesis->addWidget(frmSynthButtons);
    layout->addWidget(tbSynthesis);

    TabSynthesis = new TabStrip(this);
    TabSynthesis->setObjectName(QStringLiteral("TabSynthesis"));
    TabSynthesis->AddTab(QStringLiteral("&Summary"));
    TabSynthesis->AddTab(QStringLiteral("&Details"));
    layout->addWidget(TabSynthesis);
    vsElSynTabHolder = new QStackedWidget(this);
    vsElSynTabHolder->setObjectName(QStringLiteral("vsElSynTabHolder"));
    layout->addWidget(vsElSynTabHolder, 1);

    // The summary: sort buttons, the caption rows, the list.
    vsElSynSummaryFlx = new QWidget(vsElSynTabHolder);
    vsElSynSummaryFlx->setObjectName(QStringLiteral("vsElSynSummaryFlx"));
    auto *summary = new QVBoxLayout(vsElSynSummaryFlx);
    summary->setContentsMargins(4, 0, 4, 4);
    summary->setSpacing(0);
    auto *buttons = new QWidget(vsElSynSummaryFlx);
    buttons->setObjectName(QStringLiteral("vsElSynSummaryCommandButtonHolder"));
    buttons->setFixedHeight(Twips::toPixelsY(450));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 2, 0, 2);
    // The order has to match the cases in cmdPrioritiesSort_Click, which receives the position as
    // its index.
    static const char *const sortCaptions[] = {"Sort by &Name", "Sort by &Priority", "&Unsort"};
    for (int i = 0; i < 3; ++i) {
        cmdPrioritiesSort[i] = new QPushButton(QString::fromLatin1(sortCaptions[i]), buttons);
        cmdPrioritiesSort[i]->setObjectName(QStringLiteral("cmdPrioritiesSort%1").arg(i));
        // Push buttons in a dialog are auto-default and would offer to take Enter; in this window
        // Enter closes it through eventFilter.
        cmdPrioritiesSort[i]->setAutoDefault(false);
        buttonRow->addWidget(cmdPrioritiesSort[i]);
        connect(cmdPrioritiesSort[i], &QPushButton::clicked, this, [this, i] { cmdPrioritiesSort_Click(i); });
    }
    buttonRow->addStretch(1);
    summary->addWidget(buttons);
    flxSynSummaryCaptions = new FlexGrid(vsElSynSummaryFlx);
    flxSynSummaryCaptions->setObjectName(QStringLiteral("flxSynSummaryCaptions"));
    plainGrid(flxSynSummaryCaptions);
    flxSynSummaryCaptions->setRows(0);
    flxSynSummaryCaptions->setCols(2);
    // No scroll bars are needed, because fitCaptions makes the grid as high as its rows.
    flxSynSummaryCaptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxSynSummaryCaptions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCaptionsHeight(1050);
    summary->addWidget(flxSynSummaryCaptions);
    vsElSynSummary = new QWidget(vsElSynSummaryFlx);
    vsElSynSummary->setObjectName(QStringLiteral("vsElSynSummary"));
    auto *listHolder = new QVBoxLayout(vsElSynSummary);
    listHolder->setContentsMargins(0, 0, 0, 0);
    flxSynSummary = new FlexGrid(vsElSynSummary);
    flxSynSummary->setObjectName(QStringLiteral("flxSynSummary"));
    plainGrid(flxSynSummary);
    flxSynSummary->setRows(1);
    // Column 0 keeps the original row number for unsorting, column 1 the name, column 2 the
    // priority as text and column 3 the bar.
    flxSynSummary->setCols(4);
    listHolder->addWidget(flxSynSummary);
    summary->addWidget(vsElSynSummary, 1);
    // Lays the list out again whenever its holder changes size, also when the dialog is maximized,
    // a case that resizeEvent leaves to this hook.
    new ResizeHook(vsElSynSummary, [this] { vsElSynSummary_ResizeChildren(); });
    vsElSynTabHolder->addWidget(vsElSynSummaryFlx);

    // The details: the details view when the program has one.
    vsElSynDetails = new QWidget(vsElSynTabHolder);
    vsElSynDetails->setObjectName(QStringLiteral("vsElSynDetails"));
    auto *details = new QVBoxLayout(vsElSynDetails);
    details->setContentsMargins(0, 0, 0, 0);
    // The view may be absent. The Details page is then empty, and the methods that use mDetails
    // test it first.
    mDetails = SynthesisDetails::create(this);
    if (mDetails) {
        mDetails->setParent(vsElSynDetails);
        details->addWidget(mDetails);
    }
    vsElSynTabHolder->addWidget(vsElSynDetails);

    // The tab number is used directly as the page number, so the pages must be added to the stack
    // in the order of the tabs: 0 summary, 1 details.
    connect(TabSynthesis, &TabStrip::CurrTabChanged, vsElSynTabHolder, &QStackedWidget::setCurrentIndex);
    connect(TabSynthesis, &TabStrip::Switch, this,
            [this](int oldTab, int newTab, bool &cancel) { TabSynthesis_Switch(oldTab, newTab, cancel); });
    // The flag makes TabSynthesis_Switch return at once, so choosing the first tab from code
    // starts no fill.
    mIgnoreTabSwitch = true;
    TabSynthesis->setCurrTab(0);
    mIgnoreTabSwitch = false;

    // The cover belongs to no layout, so that it can lie over the other widgets; SynCoverOn and
    // resizeEvent set its geometry by hand.
    pSynCover = new QLabel(this);
    pSynCover->setObjectName(QStringLiteral("pSynCover"));
    pSynCover->setAlignment(Qt::AlignCenter);
    pSynCover->setAutoFillBackground(true);
    pSynCover->hide();

    resize(Twips::toPixelsX(kDesignWidth), Twips::toPixelsY(kDesignHeight));
    move(Twips::toPixelsX(kDesignLeft), Twips::toPixelsY(kDesignTop));

    // The window sees every key first.
    qApp->installEventFilter(this);
}

// The filter sits on the application, not on this window. The pointer is null when the application
// object has already gone, and then there is nothing to remove it from.
frmSynthesis::~frmSynthesis() {
    if (qApp) qApp->removeEventFilter(this);
}

// Pending events run inside this call, so other handlers of this window may run before it returns;
// callers must expect that. With guardMain the model's callFromDoEvents flag is passed to the
// guard that runs them, otherwise the events are simply pumped.
void frmSynthesis::doEvents(bool guardMain) {
    if (guardMain)
        Guards::DoEvents(ModelFields::callFromDoEvents(mModel));
    else
        EventPump::run();
}

// Takes twips and sets pixels; a negative height is raised to 0, since Qt does not accept negative
// sizes.
void frmSynthesis::setCaptionsHeight(int twips) {
    flxSynSummaryCaptions->setFixedHeight(std::max(0, Twips::toPixelsY(twips)));
}

// The heading takes the room the window has: its lines wrap at the window's
// width and its rows grow to the lines they need, so a long participant's or
// node's name is elided (and whole in its tooltip) only where a single word
// is wider than the window.
void frmSynthesis::fitCaptions() {
    FlexGrid *caps = flxSynSummaryCaptions;
    // The fill takes the captions down to no rows before it builds them, and a resize can arrive
    // in between; there is nothing to measure then.
    if (caps->Rows() == 0 || caps->Cols() < 2) return;
    const int last = caps->Cols() - 1;
    caps->setWordWrap(true);
    // The width must be set before the heights are measured, because wrapping depends on it. The
    // viewport is measured in pixels and the column in twips.
    caps->setColWidth(last, std::max(0, int(Twips::fromPixelsX(caps->viewport()->width()))));
    caps->AutoSizeRowHeights(last, last, 0, caps->Rows() - 1);
    // A margin of 100 twips is added to the heading's three rows: heights of 400, 300 and 300 give
    // 1100.
    int h = 100;
    for (int r = 0; r < 3 && r < caps->Rows(); ++r) h += caps->RowHeight(r);
    setCaptionsHeight(h);
}

// ---- lifecycle ---------------------------------------------------------------------

void frmSynthesis::Load() {
    // Repeated calls do nothing until done clears the flag. It is set before Form_Load because the
    // first fill pumps events, and a call arriving from there must not load a second time.
    if (mLoaded) return;
    mLoaded = true;
    Form_Load();
}

void frmSynthesis::Form_Load() {
    mAltsCaption = QStringLiteral("Alts");
    if (QWidget *main = mHost->frmMainWidget()) {
        setWindowTitle(main->windowTitle());
        setWindowIcon(main->windowIcon());
    }
    // The fill comes further down, after the placement and the start of the following; without the
    // flag this choice of tab could run one too early.
    mIgnoreTabSwitch = true;
    TabSynthesis->setCurrTab(0);
    mIgnoreTabSwitch = false;

    if (!isMinimized() && !isMaximized()) {
        // Without a primary screen the rectangle is empty, so the test below normally succeeds and
        // the available area decides the placement.
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
        if (x() + width() > screen.width() || y() + height() > screen.height()) {
            // At the screen's corner with its frame: placed by its inside, the
            // window manager would put the title bar above the screen.
            const QRect avail = Globals::fcnAvailableScreen(this);
            // Three quarters of the available area each way: on 1920 by 1040 the frame becomes
            // 1440 by 780.
            Globals::subSetFrameGeometry(this, QRect(avail.topLeft(), QSize(int(avail.width() * 0.75), int(avail.height() * 0.75))));
        } else {
            // Reads one stored number, or the fallback rounded to whole twips when none is stored.
            // The left edge and the size fall back to the window's present ones, the top to 0.
            auto saved = [](const char *key, double fallback) {
                return LoadRead::Val(Registry::fcnGetSetting(kSection, QString::fromLatin1(key),
                                                             QString::number(qRound(fallback))));
            };
            const double left = saved("WindowLeft", Twips::fromPixelsX(x()));
            const double top = saved("WindowTop", 0);
            const double w = saved("WindowWidth", Twips::fromPixelsX(width()));
            const double h = saved("WindowHeight", Twips::fromPixelsY(height()));
            move(Twips::toPixelsX(left), Twips::toPixelsY(top));
            // A stored size of 0 or less would leave no window to see, so each side is at least
            // one pixel.
            resize(std::max(1, Twips::toPixelsX(w)), std::max(1, Twips::toPixelsY(h)));
            // A place saved on a larger screen is fitted to this one before
            // the window shows, frame included.
            Globals::subKeepOnScreen(this);
        }
    }
    setProperty("HelpContextID", 852);

    // From here on a failing step is passed over.
    auto step = [](auto &&f) { Guards::Quietly("frmSynthesis", f); };
    SynthesisWindowHost *host = mHost.get();
    step([&] { followModel(); });
    step([&] { if (host) host->setSynthesisLoaded(true); });
    // Fills the list and heading. When nothing could be calculated it has already hidden the
    // window, told the user and set mAbort, which the next test reads.
    step([&] { subSynthesisSummary(); });
    if (!mAbort) {
        step([&] {
            if (flxSynSummaryCaptions->Rows() > 0) {
                if (host && host->mSynSummaryFontSize() > 0)
                    flxSynSummaryCaptions->setCell(flexcpFontSize, 0, 0, flxSynSummaryCaptions->Rows() - 1, 1,
                                                   double(host->mSynSummaryFontSize()));
                // Comes after the font size is set, since the row heights are measured with the
                // font in place.
                fitCaptions();
            }
        });
        step([&] {
            // The chosen size goes to columns 0 to 2; column 3 holds only the bars.
            if (host && host->mSynSummaryFontSize() > 0 && flxSynSummary->Rows() > 0)
                flxSynSummary->setCell(flexcpFontSize, 0, 0, flxSynSummary->Rows() - 1, 2, double(host->mSynSummaryFontSize()));
        });
    } else {
        // Takes back the loaded flag given to the host before the fill, as no synthesis is on the
        // screen.
        if (host) host->setSynthesisLoaded(false);
        hide();
    }
}

// Tells the host that the synthesis is gone, then stores the placement in the units Form_Load
// reads. A minimized or maximized window stores nothing, so the last normal placement is kept for
// the next opening.
void frmSynthesis::Form_QueryUnload() {
    mHost->setSynthesisLoaded(false);
    if (isMinimized() || isMaximized()) return;
    Registry::subSaveSetting(kSection, QStringLiteral("WindowTop"), QString::number(qRound(Twips::fromPixelsY(y()))));
    Registry::subSaveSetting(kSection, QStringLiteral("WindowLeft"), QString::number(qRound(Twips::fromPixelsX(x()))));
    Registry::subSaveSetting(kSection, QStringLiteral("WindowWidth"), QString::number(qRound(Twips::fromPixelsX(width()))));
    Registry::subSaveSetting(kSection, QStringLiteral("WindowHeight"), QString::number(qRound(Twips::fromPixelsY(height()))));
}

void frmSynthesis::followModel() {
    // An earlier follower is removed first, so that loading the window again does not make it
    // redraw twice for one change.
    delete mFollower.data();
    // What the synthesis reads: the tree, the alternatives, the judgments and
    // the priorities kept, the data, the participants' names and the model's
    // settings (its mode, the ideal alternative hidden).
    auto wants = [](const ModelChange &c) { return c.kind != ModelChange::Documents && c.kind != ModelChange::Allocation; };
    mFollower = new ChangeFollower(ModelFields::changes(mModel), wants, [this](const ChangeFollower::Pending &) { redrawFollowed(); }, this);
    // Gives the follower the same object that optSynIdeal_Click names as the origin of its edit,
    // which ties that edit to this window.
    mFollower->setEditor(this);
}

void frmSynthesis::redrawFollowed() {
    // A window loaded unseen (the copy entry's) fills again when it is next
    // used; only one on the screen is drawn as the model changes.
    if (!mLoaded || mSynWhat == 0 || !isVisible()) return;
    // Keeps the notice about missing judgments from appearing again with each change made
    // elsewhere while the window is open.
    FlagGuard<bool> quiet(mRedrawing, true);
    // A mark left by an earlier fill would otherwise keep the details from being drawn after this
    // one.
    mAbort = false;
    subSynthesisSummary();
    // The details are filled only while their tab is shown; switching to the tab fills them in any
    // case.
    if (!mAbort && currentTab() == 1) subSynthesisDetails();
}

// QDialog brings accept, reject and the title bar's close button here, so this is the one place
// for unloading. The follower goes first, so no model change redraws a closing window. Clearing
// mLoaded lets Form_QueryUnload run once per load and allows a later Load.
void frmSynthesis::done(int r) {
    delete mFollower.data();
    if (mLoaded) {
        mLoaded = false;
        Form_QueryUnload();
    }
    QDialog::done(r);
}

void frmSynthesis::unloadWindow() { done(QDialog::Rejected); }

void frmSynthesis::mnuFileClose_Click() { unloadWindow(); }

// Escape (27) and Enter (13) close the window. Setting the code to 0 tells eventFilter that the
// key was used up.
void frmSynthesis::Form_KeyPress(int &KeyAscii) {
    if (KeyAscii == 27 || KeyAscii == 13) {
        KeyAscii = 0;
        mnuFileClose_Click();
    }
}

// Installed on the application, the filter sees the events of every window, so it acts only on key
// presses for widgets whose top-level window is this one. A message box opened over it is a window
// of its own and keeps its keys.
bool frmSynthesis::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() == this) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Both Enter keys map to 13; other keys give -1 and pass on untouched.
            int ascii = key == Qt::Key_Escape ? 27 : (key == Qt::Key_Return || key == Qt::Key_Enter) ? 13 : -1;
            if (ascii > 0) {
                Form_KeyPress(ascii);
                // Returning true stops the key here, so the focused button or grid does not act on
                // it as well.
                if (ascii == 0) return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSynthesis::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Only the width follows the window; the height stays as SynCoverOn chose it for the tab
    // shown.
    if (pSynCover->isVisible()) pSynCover->resize(width(), pSynCover->height());
    // Resizes also arrive before Load, when there is no heading to fit yet.
    if (mLoaded && !isMinimized()) fitCaptions();
    if (mLoaded && !isMinimized() && !isMaximized()) vsElSynSummary_ResizeChildren();
}

// ---- mode, tabs, fonts -------------------------------------------------------------

void frmSynthesis::optSynIdeal_Click(int Index) {
    if (Index != 1 && Index != 2) return;
    ModelContext &model = mModel;
    // One command: the other views draw the mode once it is whole.
    const ModelChanges::Command command(ModelFields::changes(model));
    const bool ideal = ModelFields::synIdeal(model) != 0;
    // True only when the button differs from the model's mode. When subSynthesisSummary calls this
    // handler to bring the buttons in line with the model, the two already agree, so the branch is
    // skipped and the fill does not call itself without end.
    if ((Index == 1 && ideal) || (Index == 2 && !ideal)) {
        // Sensitivity windows show the old mode: they close first.
        mHost->subCloseAllSens();
        ModelFields::sensOpen(model) = false;
        {
            // The window's own edit, which it draws itself below.
            const ModelChanges::Origin mine(ModelFields::changes(model), this);
            // The edit is made inside the origin's scope, which ends right after it; the refills
            // below lie outside.
            WindowEdits::chooseSynthesisMode(model, Index == 2);
        }
        // The data grid's totals and the mode's name over them follow the mode.
        mHost->refillDataGridIfShown();
        subSynthesisSummary();
    }
    mHost->setIdealDistrCaptionOnTreeview();
    mHost->updatePriorityTxts();
    // The flag is down while the toolbar's buttons are set from code, so that this can be told
    // from a user's click. It is true afterwards, whatever it was before.
    ModelFields::stateWasChangedByUser(model) = false;
    mHost->showModeOnToolbar(Index);
    ModelFields::stateWasChangedByUser(model) = true;
    // The branch above refills only the summary, so visible details are drawn separately.
    if (currentTab() == 1) subSynthesisDetails();
}

int frmSynthesis::currentTab() const { return TabSynthesis->CurrTab(); }

void frmSynthesis::setCurrentTab(int tab) { TabSynthesis->setCurrTab(tab); }

// Fills the page about to be shown. Setting Cancel asks the tab strip to stay on the old tab,
// which happens when there are no details or a fill gave up.
void frmSynthesis::TabSynthesis_Switch(int, int NewTab, bool &Cancel) {
    if (mIgnoreTabSwitch) return;
    if (NewTab == 0) {
        subSynthesisSummary();
    } else if (NewTab == 1) {
        // mLevels is left by the last summary fill, so a summary must have been filled before the
        // details can open.
        if (mLevels < 2) {
            Prompt::MsgBox(QStringLiteral("No details."), Prompt::vbOKOnly, QString(), this);
            Cancel = true;
            return;
        }
        subSynthesisDetails();
        if (FlexGrid *g = flxSynDetails()) {
            // Filling the details may leave the grid's own font, so the size last chosen is put on
            // again; 0 means none was chosen. The last column is then sized with that font.
            const float size = mHost->mSynDetailsFontSize();
            if (size > 0 && g->Rows() > 0 && g->Cols() > 0)
                g->setCell(flexcpFontSize, 0, 0, g->Rows() - 1, g->Cols() - 1, double(size));
            modChangeFont::subAutoSizeGrid(g, g->Cols() - 1, g->Cols() - 1, false);
        }
    }
    if (mAbort) {
        // The mark is used up here, so that it does not refuse the next switch too.
        mAbort = false;
        Cancel = true;
    }
}

void frmSynthesis::tbSynthesis_ButtonClick(int Button) {
    const int direction = Button == 1 ? modChangeFont::Larger : modChangeFont::Smaller;
    if (currentTab() == 0) {
        int height = 0;
        modChangeFont::subChangeSynthesisFontSize(direction, flxSynSummaryCaptions, height);
        // The heading's height is measured anew from its rows, since larger letters may wrap onto
        // more lines.
        fitCaptions();
        int unused = 0;
        modChangeFont::subChangeSynthesisFontSize(direction, flxSynSummary, unused);
        // The size is read back from the grid after the change and kept by the host, from where
        // the next fill or load takes it. Cell 0, 0 is hidden but gets the same font size as the
        // rows below.
        mHost->setSynSummaryFontSize(float(flxSynSummary->Cell(flexcpFontSize, 0, 0).toDouble()));
    } else if (FlexGrid *g = flxSynDetails()) {
        int unused = 0;
        modChangeFont::subChangeSynthesisFontSize(direction, g, unused);
        mHost->setSynDetailsFontSize(float(g->Cell(flexcpFontSize, 0, 0).toDouble()));
    }
}

// Sizes the rows, then the name and priority columns, then gives the bars what is left. The rows
// are sized once more at the end because the widths have changed. With fewer than two rows the
// list has no results and is left alone.
void frmSynthesis::vsElSynSummary_ResizeChildren() {
    // The list is laid out whether or not the tree has a selected node.
    if (mInLayout || flxSynSummary->Rows() < 2) return;
    // Held across the event pumping below, during which a resize can call this method again.
    mInLayout = true;
    FlexGrid *g = flxSynSummary;
    g->setWordWrap(false);
    // Row heights over the names too: a name over several lines is shown whole.
    g->setAutoSizeMode(flexAutoSizeRowHeight);
    g->AutoSize(1, 2);
    doEvents(true);
    g->setAutoSizeMode(flexAutoSizeColWidth);
    g->AutoSize(1, 2);
    doEvents(true);
    const int W = int(Twips::fromPixelsX(g->width()));
    // The bars get the rest less 300 twips: a width of 9000 with columns of 2500 and 900 leaves
    // 5300.
    g->setColWidth(3, std::max(0, W - g->ColWidth(1) - g->ColWidth(2) - 300));
    g->setExtendLastCol(false);
    // When fewer than 1500 twips remain, the bars get 1500 and the name gives way. At a width of
    // 4000 with columns of 2500 and 900 only 300 would remain, so the name shrinks to 4000 - 1500
    // - 900 - 300 = 1300.
    if (W < g->ColWidth(1) + g->ColWidth(2) + g->ColWidth(3) || g->ColWidth(3) < 1500) {
        g->setColWidth(3, 1500);
        g->setColWidth(1, std::max(0, W - g->ColWidth(3) - g->ColWidth(2) - 300));
    }
    g->setAutoSizeMode(flexAutoSizeRowHeight);
    g->AutoSize(1, 2);
    doEvents(true);
    flxSynSummaryCaptions->setExtendLastCol(true);
    mInLayout = false;
}

// Shows or hides the wait cover. A given message takes precedence over blankCaption, which matters
// only when the message is empty.
void frmSynthesis::SynCoverOn(bool turnOn, bool blankCaption, const QString &message) {
    if (!turnOn) {
        pSynCover->hide();
        return;
    }
    if (!message.isEmpty()) pSynCover->setText(message);
    else pSynCover->setText(blankCaption ? QString() : QStringLiteral("Please wait..."));
    // Over the summary the cover is a strip as high as the tab bar, at the top of the window; over
    // the details it hides the whole window.
    const int h = currentTab() == 0 ? TabSynthesis->height() : height();
    pSynCover->setGeometry(0, 0, width(), h);
    pSynCover->raise();
    pSynCover->show();
}

// ---- summary -----------------------------------------------------------------------

void frmSynthesis::subSynthesisSummary() {
    // The kinds handled below: 1 synthesizes from the first node, 2 from the selected node, 3
    // through level 2. At 0 nothing was asked for, and the old contents stay.
    if (mSynWhat == 0) return;
    ModelContext &model = mModel;
    const bool report = reportOn();
    const bool printing = gPrintingOn();
    clsMousePointer pointer;
    if (!report) {
        pointer.SetCursor();
        SynCoverOn(true, false);
    }

    // Slots 0 to 1000 are prepared for the host to fill. Results are read from slot 1 to numAlt,
    // and slot 0 is never shown.
    mPriorities.assign(1001, 0.0);
    QStringList altNames;
    for (int k = 0; k <= 1000; ++k) altNames << QString();
    std::vector<bool> infeasible(1001, false);
    float maxPriority = 0;
    int numAlt = 0, levels = 0;
    FlexGrid *list = flxSynSummary;
    FlexGrid *caps = flxSynSummaryCaptions;
    // A font size the user chose outlives the fill: the list takes it, as the
    // load gives it, and a heading drawn again keeps the sizes it showed.
    const float chosen = mHost->mSynSummaryFontSize();
    // Collected now because the rows holding these sizes are removed a few lines below.
    std::vector<double> headingSizes;
    if (mLoaded && chosen > 0 && caps->Rows() == 3 && caps->Cols() == 2)
        for (int r = 0; r < 3; ++r) headingSizes.push_back(caps->Cell(flexcpFontSize, r, 1).toDouble());
    list->Clear();
    list->setRows(1);
    // Drawing stays off until Finish turns it on, so the list is not seen half filled.
    list->setRedraw(false);
    doEvents(false);
    caps->setRows(0);
    doEvents(false);

    // Its destructor runs however the block below is left, an exception included, so the list is
    // laid out and drawn again and the cover comes down. The layout runs before drawing is turned
    // on.
    struct Finish {
        frmSynthesis *w;
        bool report;
        ~Finish() {
            w->vsElSynSummary_ResizeChildren();
            w->flxSynSummary->setRedraw(true);
            if (!report) w->mHost->pCoverOff();
            w->SynCoverOn(false, false);
        }
    };

    {
        Finish finish{this, report};
        if (mSynWhat == 1 || mSynWhat == 2)
            mHost->subSynthesizeFrom(mSynWhat, mPriorities, maxPriority, altNames, infeasible, numAlt, levels);
        else if (mSynWhat == 3)
            mHost->subSynthesizeThru(2, mPriorities, maxPriority, altNames, infeasible, numAlt, levels);
        const QString fmt = ModelFields::fmtStr(model);
        std::vector<double> displayed(mPriorities.size(), 0.0);
        // Rounded through the format once, so bars and printed figures agree.
        for (size_t k = 0; k < mPriorities.size(); ++k) displayed[k] = readBack(Conv::Format(mPriorities[k], fmt));
        mNumResults = numAlt;
        mLevels = levels;

        // A highest priority of 0 means no usable result. The window is hidden before the message,
        // which therefore belongs to the main window, and mAbort tells the caller not to go on.
        if (maxPriority == 0) {
            hide();
            Prompt::MsgBox(QString::fromLatin1(kNotEnough), Prompt::vbOKOnly, QString(), mHost->frmMainWidget());
            mAbort = true;
        } else {
            list->setCols(4);
            // One row more than there are results, because row 0 is kept as a hidden heading row.
            list->setRows(numAlt + 1);
            list->setRowHeight(0, 0);
            list->setColWidth(0, 0);
            caps->setCols(2);
            caps->setRows(3);
            caps->setColWidth(0, 0);
            caps->setRowHeight(0, 400);
            caps->setRowHeight(1, 300);
            caps->setRowHeight(2, 300);
            caps->setCell(flexcpAlignment, 0, 0, 2, 1, int(flexAlignCenterCenter));
            caps->setCell(flexcpFontBold, 0, 0, 0, 1, true);
            caps->setCell(flexcpFontSize, 0, 0, 0, 1, 14.0);
            caps->setCell(flexcpFontBold, 1, 0, 1, 1, true);
            caps->setCell(flexcpFontSize, 2, 0, 2, 1, 9.0);
            // Sizes remembered from the former heading go on after the standard ones above, which
            // would otherwise overwrite them.
            for (int r = 0; r < int(headingSizes.size()); ++r)
                if (headingSizes[std::size_t(r)] > 0) caps->setCell(flexcpFontSize, r, 0, r, 1, headingSizes[std::size_t(r)]);
            setCaptionsHeight(1050);
            if (numAlt >= 1) {
                list->setCell(flexcpFontBold, 1, 1, numAlt, 1, true);
                list->setCell(flexcpForeColor, 1, 1, numAlt, 1, QColor(0, 0, 255));
            }
            const clsColors &colors = clsColors::instance();
            // The colour of the bars shows the mode: dark blue for ideal, light blue for
            // distributive.
            const QColor bar = clsColors::toColor(ModelFields::synIdeal(model) != 0 ? colors.qvDarkBlue : colors.qvLightBlue);
            if (list->Rows() > 1) list->setCell(flexcpFloodColor, 1, 1, list->Rows() - 1, list->Cols() - 1, bar);

            // Named for the participant shown; a participant box without a name names nobody.
            const QString person = ModelFields::nextPersonID(model) > 1 ? mHost->personShown() : QString();
            const QString prefix = person.isEmpty() ? QString() : person + QStringLiteral(" instance -- ");
            float incon = 0;
            bool haveIncon = false;
            const TreeNode first = TreeSupport::firstNode(model);
            const TreeNode sel = TreeSupport::selectedNode(model);
            // Each branch writes the heading and works out the inconsistency for its node. A
            // synthesis through a level takes neither, so its heading stays empty.
            if (mSynWhat == 1 && !first.isNull()) {
                caps->setTextMatrix(0, 1, prefix + QStringLiteral("Synthesis with respect to: "));
                caps->setTextMatrix(1, 1, strBas::fcnStripPriorityText(first.Text()));
                Nodes::calcOverallIncon(model, first, incon, mHost->comparison());
                haveIncon = true;
            } else if (mSynWhat == 2 && !sel.isNull()) {
                const QString path = ancestry(sel, 25);
                caps->setTextMatrix(0, 1, prefix + QStringLiteral("Synthesis with respect to: ") +
                                              strBas::fcnStripPriorityText(sel.Text()));
                // The path is left out when the node's caption equals the first node's, as it
                // would only repeat the line above.
                if (first.isNull() || sel.Text() != first.Text())
                    caps->setTextMatrix(1, 1, QStringLiteral("(") + path.trimmed() + QStringLiteral(")"));
                mHost->markSynthesisOfCurrentNode();
                Nodes::calcOverallIncon(model, sel, incon, mHost->comparison());
                haveIncon = true;
            }
            // A negative value gives no inconsistency line.
            if (haveIncon && incon >= 0)
                caps->setTextMatrix(2, 1, QStringLiteral("     Overall Inconsistency = ") + Conv::Format(incon, QStringLiteral("##.00")));

            // The ideal alternative is left out only where the results are the alternatives.
            const bool alternatives = (mSynWhat == 1 || mSynWhat == 2) && !ModelFields::synForCoveringObjectivesOnly(model) &&
                                      ModelFields::activeAlternativeCount(model) > 0;
            // The first alternative is looked at only after the test that there is one, which
            // "alternatives" includes. It is hidden only when its key is A0.
            const bool hideIdeal = alternatives && ModelFields::hideIdealAlternative(model) &&
                                   ModelFields::activeAlternatives(model).Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0;
            // The row is the place in the list and k the slot in the results; they differ by one
            // when the ideal alternative is hidden. The bar is a share of the highest priority:
            // 0.2 with a maximum of 0.4 fills 50 percent.
            auto fillRow = [&](int row, int k, const QString &name, double shown) {
                list->setTextMatrix(row, 0, QString::number(row));
                list->setTextMatrix(row, 1, name);
                if (size_t(k) < infeasible.size() && infeasible[size_t(k)])
                    list->setCell(flexcpFontStrikethru, row, 1, true);
                list->setTextMatrix(row, 2, Conv::Format(mPriorities[size_t(k)], fmt));
                list->setCell(flexcpFloodPercent, row, 3, maxPriority > 0 ? shown / double(maxPriority) * 100.0 : 0.0);
                list->setCell(flexcpAlignment, row, 2, row, 3, int(flexAlignCenterTop));
            };
            if (!hideIdeal) {
                // Raises the host's maximum if a result lies above it, since the bars are scaled
                // to it.
                for (int k = 1; k <= numAlt; ++k)
                    if (float(mPriorities[size_t(k)]) > maxPriority) maxPriority = float(mPriorities[size_t(k)]);
                for (int k = 1; k <= numAlt; ++k) fillRow(k, k, altNames.value(k).trimmed(), displayed[size_t(k)]);
            } else {
                // The hidden alternative takes no row, so numAlt rows hold the heading row and the
                // other results.
                list->setRows(std::max(1, numAlt));
                // The others are scaled up to share the whole without the ideal one: when it has
                // 0.5, priorities of 0.3 and 0.2 become 0.6 and 0.4. If it holds everything, the
                // division is skipped and they stay as they are. The scaled values remain in
                // mPriorities after the fill.
                const double z = mPriorities[1];
                for (int k = 2; k <= ModelFields::activeAlternativeCount(model) && size_t(k) < mPriorities.size(); ++k)
                    if (1 - z > 0) mPriorities[size_t(k)] /= (1 - z);
                // The old maximum may be the hidden alternative's own, so it is found again among
                // the scaled values.
                maxPriority = 0;
                for (int k = 2; k <= numAlt; ++k)
                    if (float(mPriorities[size_t(k)]) > maxPriority) maxPriority = float(mPriorities[size_t(k)]);
                // Rounds anew, because the figures in "displayed" were taken before the scaling.
                for (int k = 2; k <= numAlt; ++k)
                    fillRow(k - 1, k, altNames.value(k), readBack(Conv::Format(mPriorities[size_t(k)], fmt)));
            }

            if (chosen > 0 && list->Rows() > 0) list->setCell(flexcpFontSize, 0, 0, list->Rows() - 1, 2, double(chosen));

            // Showing the mode runs its option's handler when the option changes.
            const int mode = ModelFields::synIdeal(model) != 0 ? 2 : 1;
            if (!optSynIdeal[mode]->isChecked()) {
                // Checking the button sends no click, hence the direct call of the handler after
                // it.
                optSynIdeal[mode]->setChecked(true);
                optSynIdeal_Click(mode);
            }
            // The rows above were given one line each: a heading drawn again
            // (another mode, a change followed) takes the lines its names need.
            if (mLoaded) fitCaptions();
        }
    }

    // Comes after the block, so the cover is down and the list drawn while the message waits. It
    // stays away during printing, reports and followed redraws.
    const TreeNode sel = TreeSupport::selectedNode(model);
    if (!sel.isNull() && sel.Key().compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0 && ModelFields::notAllEvaluated(model) &&
        !printing && !report && !mRedrawing)
        Prompt::MsgBox(QStringLiteral("Not all judgments were made"), Prompt::vbInformation,
                       QString::fromLatin1(Prompt::ProductName), mHost->frmMainWidget());
}

void frmSynthesis::cmdPrioritiesSort_Click(int Index) {
    FlexGrid *g = flxSynSummary;
    // Fewer than three rows means at most one result, with nothing to sort.
    if (g->Rows() < 3) return;
    g->setRedraw(false);
    const int last = g->Rows() - 1;
    switch (Index) {
    case 0: g->SortRows(1, last, 1, flexSortGenericAscending); break;
    case 1: g->SortRows(1, last, 2, flexSortNumericDescending); break;
    // Column 0 holds the row numbers written by the fill, so sorting by it brings back the
    // original order.
    case 2: g->SortRows(1, last, 0, flexSortNumericAscending); break;
    default: break;
    }
    g->setRedraw(true);
}

// ---- details, copy and print ---------------------------------------------------------

void frmSynthesis::subSynthesisDetails() {
    if (mDetails) mDetails->subSynthesisDetails();
}

// Null without a details view; the tab and font handlers test for it before using the grid.
FlexGrid *frmSynthesis::flxSynDetails() const { return mDetails ? mDetails->flxSynDetails : nullptr; }

void frmSynthesis::mnuEditCopyToClipboard_Click() {
    const QString text = SynthesisPrint::copyToClipboard(currentTab(), flxSynSummary, flxSynDetails());
    // Only the summary's text is kept; copying the details leaves mSummaryText as it was.
    if (currentTab() == 0) mSummaryText = text;
}

// Both go through the main window's print job: the grid of the tab shown.
void frmSynthesis::mnuFilePrint_Click() {
    auto &ps = gProcess();
    frmPrint &w = mHost->printWindow();
    {
        // The flag is up only while the print window builds its pages, and is put back even if
        // that fails.
        FlagGuard<bool> self(mPrintSynthesisOn, true);
        ps.gPrintCaller = 2;
        w.Print_ActiveControl();
    }
    // The mark is read before it is cleared, so this job obeys it and the next does not inherit
    // it.
    const bool given = ps.gPrintAborted;
    ps.gPrintAborted = false;
    // The order matters: the setup is asked for only when the job was not given up and has at
    // least one page, and printing follows only if the setup returns true.
    if (!given && w.vp().pageCount() >= 1 && w.PrintSetup()) w.printDocument();
}

// Takes the same path as printing but stops once the pages are built. The abort mark is cleared
// without being read, so that it does not stop a later print.
void frmSynthesis::mnuFilePrintPreview_Click() {
    auto &ps = gProcess();
    ps.gPrintCaller = 2;
    mHost->printWindow().Print_ActiveControl();
    ps.gPrintAborted = false;
}

void frmSynthesis::mnuEditPivotTableCreate_Click() {
    if (mDetails) mDetails->mnuEditPivotTableCreate_Click();
}
