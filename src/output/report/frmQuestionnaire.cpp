// The questionnaire window's controls, its grid and labels, its layout and
// resizing. The commands are in frmQuestionnaire_commands.cpp.
#include "output/report/frmQuestionnaire.h"
#include "platform/EscapeClose.h"
#include "output/report/QuestionnaireChoice.h"
#include "output/report/frmReports.h"

#include "common/FontSizing.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "help/Help.h"
#include "shell/TabSupport.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"

namespace {

// The same topic answers F1 in keyPressEvent and is given to the window and its child widgets at
// the end of Form_Load.
constexpr int kHelpContext = 59;
// This colour is data as well as decoration: a scale cell (columns 2 to 18) whose back colour
// equals it is the judgment of its row. The search for the first marked row and
// NumMissingJudgmentsInQuest compare with it exactly, so no other scale cell may be painted in it.
const QColor kMark(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Set at the end of Form_Load and emptied by done() or the destructor. The QPointer also turns
// null by itself when the window is deleted, so current() cannot return a dangling pointer.
QPointer<frmQuestionnaire> &loaded() {
    static QPointer<frmQuestionnaire> w;
    return w;
}

QRect twips(int x, int y, int w, int h) {
    return QRect(Twips::toPixelsX(x), Twips::toPixelsY(y), Twips::toPixelsX(w), Twips::toPixelsY(h));
}

// Halves to the even number, as every rounding of this window does.
int roundEven(double v) { return int(std::nearbyint(v)); }

QLabel *label(QWidget *parent, const char *name, const QRect &place, bool border) {
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    if (border) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

// Auto-default is switched off because a push button in a QDialog otherwise answers the Enter key,
// and Enter pressed in the grid would then click one of these buttons.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds the controls and the toolbar; the grid and the labels stay unfilled until Form_Load.
// Until that sets mLoaded, resizes are ignored and the destructor reports nothing to the host, so
// a window that was made but never loaded leaves the main window's flag alone.
frmQuestionnaire::frmQuestionnaire(ModelContext &m, std::unique_ptr<QuestionnaireWindowHost> host, QWidget *parent)
    : QDialog(parent), mModel(m), mHost(std::move(host)) {
    EscapeClose::install(this, [this] { Form_KeyPress(27); });
    setObjectName(QStringLiteral("frmQuestionnaire"));
    setWindowTitle(QStringLiteral("Questionnaire"));
    createControls();
    createTools();
}

// Covers a window deleted without passing through done(). mUnloaded keeps the host from being told
// twice, and mHost is still alive here because members are destroyed after the destructor's body.
frmQuestionnaire::~frmQuestionnaire() {
    if (mLoaded && !mUnloaded) {
        mUnloaded = true;
        mHost->setQuestionnaireLoaded(false);
    }
    // Compared with this first, so that an older window going away does not wipe the entry of a
    // newer one.
    if (loaded() == this) loaded() = nullptr;
}

frmQuestionnaire *frmQuestionnaire::current() { return loaded(); }

void frmQuestionnaire::createControls() {
    // Laid out by its texts: the design's twips are where the controls start
    // and the least room they take; each takes what its text needs in the
    // current font, and the grid takes the rest.
    vsElQuestionnaire = new QWidget(this);
    vsElQuestionnaire->setObjectName(QStringLiteral("vsElQuestionnaire"));
    vsElQuestionnaire->setGeometry(twips(0, 0, 8775, 6510));
    QWidget *c = vsElQuestionnaire;
    lblComment = label(c, "lblComment", twips(90, 150, 8610, 315), false);
    lblFactorA = label(c, "lblFactorA", twips(240, 615, 3750, 705), true);
    lblVersus = label(c, "lblVersus", twips(4140, 645, 675, 315), false);
    lblVersus->setText(QStringLiteral("versus"));
    lblFactorB = label(c, "lblFactorB", twips(4920, 645, 3750, 690), true);
    lblWRT = label(c, "lblWRT", twips(90, 1515, 8610, 225), false);
    // heightForWidth, on which fitLabelHeight relies, gives a usable height only for a label that
    // wraps.
    for (QLabel *l : {lblFactorA, lblFactorB, lblWRT}) l->setWordWrap(true);
    for (QLabel *l : {lblFactorA, lblFactorB}) {
        // The filter is installed on these two again below. Qt keeps one entry per filter object,
        // so a click still changes the font by one step.
        l->installEventFilter(this);
        l->setMinimumHeight(Twips::toPixelsY(690));
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    // The labels' wrapped heights follow their width.
    for (QLabel *l : {lblFactorA, lblFactorB, lblWRT}) l->installEventFilter(this);

    flxQuestionnaire = new FlexGrid(c);
    flxQuestionnaire->setObjectName(QStringLiteral("flxQuestionnaire"));
    flxQuestionnaire->setGeometry(twips(60, 2070, 8625, 3420));
    flxQuestionnaire->setMinimumHeight(Twips::toPixelsY(1500));
    // Column 0 holds the pair's number, 1 the left name, 2 to 18 the scale, 19 the right name, and
    // 20 and 21 the keys of the left and right element. The last two get width 0 when the grid is
    // filled. These numbers are written out throughout the class, so a column cannot be moved in
    // one place alone.
    flxQuestionnaire->setCols(22);
    flxQuestionnaire->setRows(50);
    // Without a heading row, grid row 0 is already the first pair, and row r shows the number r +
    // 1.
    flxQuestionnaire->setFixedRows(0);
    flxQuestionnaire->setFixedCols(1);
    flxQuestionnaire->setEditable(flexEDNone);
    flxQuestionnaire->setBackColorSel(QColor(128, 255, 128));
    flxQuestionnaire->setFontName(QStringLiteral("Tahoma"));
    flxQuestionnaire->installEventFilter(this);

    VSElasticCompareTerms = new QWidget(c);
    VSElasticCompareTerms->setObjectName(QStringLiteral("VSElasticCompareTerms"));
    VSElasticCompareTerms->setGeometry(twips(0, 5445, 8775, 495));
    auto *key = new QHBoxLayout(VSElasticCompareTerms);
    key->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(60), Twips::toPixelsX(60), Twips::toPixelsY(60));
    key->setSpacing(Twips::toPixelsX(120));
    const char *const terms[] = {" 1 = Equal ", " 3 = Moderate ", " 5 = Strong ", " 7 = Very Strong ", " 9 = Extreme "};
    QFont legend(QStringLiteral("MS Sans Serif"));
    legend.setPointSizeF(9.75);
    legend.setBold(true);
    // 8775 / 5 gives 1755 twips a label: the third starts at 60 + 2 * 1755 = 3570 and is 1755 -
    // 120 = 1635 wide. The row's layout then takes over and shares the width out evenly.
    const int w = 8775 / 5;
    for (int i = 1; i <= 5; ++i) {
        QLabel *l = label(VSElasticCompareTerms, "", twips(60 + (i - 1) * w, 60, w - 120, 375), true);
        l->setObjectName(QStringLiteral("IntnLbl%1").arg(i));
        l->setText(QString::fromLatin1(terms[i - 1]));
        l->setFont(legend);
        l->setMinimumHeight(Twips::toPixelsY(375));
        if (i == 1) {
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, kWhite);
            l->setPalette(p);
        }
        key->addWidget(l, 1);
        // Indexed from 1 like the object names; slot 0 is not filled here.
        IntnLbl[i] = l;
    }

    cmdInvert = button(c, "cmdInvert", QStringLiteral("&Invert"), twips(120, 6030, 975, 345));
    cmdCalculate = button(c, "cmdCalculate", QStringLiteral("C&alculate"), twips(5760, 6060, 975, 330));
    cmdOK = button(c, "cmdOK", QStringLiteral("C&lose"), twips(6750, 6060, 975, 330));
    cmdCancel = button(c, "cmdCancel", QStringLiteral("&Cancel"), twips(7740, 6060, 975, 330));
    cmdCancel->setToolTip(QStringLiteral("Abandon the judgments made"));
    for (QPushButton *b : {cmdInvert, cmdCalculate, cmdOK, cmdCancel}) b->setMinimumSize(Twips::toPixelsX(975), Twips::toPixelsY(330));

    auto *column = new QVBoxLayout(c);
    column->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(150), Twips::toPixelsX(60), Twips::toPixelsY(120));
    column->setSpacing(Twips::toPixelsY(90));
    column->addWidget(lblComment);
    auto *pair = new QHBoxLayout;
    pair->setContentsMargins(Twips::toPixelsX(180), 0, 0, 0);
    pair->addWidget(lblFactorA, 1);
    pair->addWidget(lblVersus, 0, Qt::AlignVCenter);
    pair->addWidget(lblFactorB, 1);
    column->addLayout(pair);
    column->addWidget(lblWRT);
    // The only entry of the column with a stretch factor, so height gained by enlarging the window
    // goes to the grid first.
    column->addWidget(flxQuestionnaire, 1);
    column->addWidget(VSElasticCompareTerms);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdInvert);
    buttons->addStretch(1);
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    column->addLayout(buttons);
    // This outer layout is the one layout() returns, and Form_Load hangs the menu bar on it so
    // that the bar gets its own room above the controls.
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(vsElQuestionnaire);

    connect(flxQuestionnaire, &FlexGrid::Click, this, [this] { flxQuestionnaire_Click(); });
    connect(flxQuestionnaire, &FlexGrid::KeyPress, this, [this](int &key) {
        const int k = key;
        key = 0;   // the grid itself takes no typed key
        flxQuestionnaire_KeyPress(k);
    });
    // The key comes by reference and setting it to 0 uses it up. Keys other than Delete pass on
    // untouched, so the grid keeps its own cursor movement.
    connect(flxQuestionnaire, &FlexGrid::KeyDown, this, [this](int &key, int) {
        if (key == Qt::Key_Delete) {
            key = 0;
            flxQuestionnaire_KeyDown(Qt::Key_Delete);
        }
    });
    connect(flxQuestionnaire, &FlexGrid::LeaveCell, this, [this] {
        // Filling the grid moves the current cell too; mBuilding keeps those moves from touching
        // borders, and the host's flag does the same for moves before loading is over or after
        // unloading.
        if (!mBuilding && mHost->mfrmQuestionnaireLoaded()) setBorder(false);
    });
    connect(cmdInvert, &QPushButton::clicked, this, [this] { cmdInvert_Click(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Makes the tools and their menus from one table, and sends every click by its key to
// tlbQ_ToolClick. The keys are plain strings, so a key must be spelled the same in the table's
// first column, in the menu column of its entries and wherever a click is told apart.
void frmQuestionnaire::createTools() {
    tlbQ = new ToolbarControl(this);
    tlbQ->setObjectName(QStringLiteral("tlbQ"));
    ToolBand bar = tlbQ->AddMenuBar(QStringLiteral("tlbQmenu"));
    struct T {
        const char *key, *caption, *menu;   // menu: "" the bar, nullptr nowhere
        ToolKind kind;
    };
    // The order counts twice: entries appear in their menu in this order, and a menu has to stand
    // above its entries because it is looked up by key when they are added. ID_AssesmentType, for
    // example, comes before the three types placed in it.
    const T tools[] = {
        {"ID_File", "&File", "", ToolKind::Menu},
        {"ID_FileSave", "&Save", "ID_File", ToolKind::Button},
        {"separator", nullptr, "ID_File", ToolKind::Button},
        {"ID_FilePrintpreview", "Print pre&view", "ID_File", ToolKind::Button},
        {"ID_FilePrint", "&Print", "ID_File", ToolKind::Button},
        {"separator", nullptr, "ID_File", ToolKind::Button},
        {"ID_FileExit", "E&xit", "ID_File", ToolKind::Button},
        {"ID_Edit", "&Edit", "", ToolKind::Menu},
        {"ID_EditInformation", "&Information", "ID_Edit", ToolKind::Button},
        {"ID_EditNote", "&Note", "ID_Edit", ToolKind::Button},
        {"ID_Assessment", "&Assessment", "", ToolKind::Menu},
        {"ID_AssesmentType", "&Type", "ID_Assessment", ToolKind::Menu},
        {"ID_AssessmentType1", "&Importance", "ID_AssesmentType", ToolKind::StateButton},
        {"ID_AssessmentType2", "&Preference", "ID_AssesmentType", ToolKind::StateButton},
        {"ID_AssessmentType3", "&Likelihood", "ID_AssesmentType", ToolKind::StateButton},
        {"ID_AssessmentCalculate", "&Calculate", "ID_Assessment", ToolKind::Button},
        {"ID_Go", "&Go", "", ToolKind::Menu},
        {"ID_GoVerbalAssessment", "&Verbal  Assessment", "ID_Go", ToolKind::Button},
        {"ID_GoNumericalAssessment", "&Numerical Assessment", "ID_Go", ToolKind::Button},
        {"ID_GoGraphicalAssessmant", "&Graphical Assessmant", "ID_Go", ToolKind::Button},
        {"ID_GoModelView", "&Model View", "ID_Go", ToolKind::Button},
        {"ID_Help", "Help", "", ToolKind::Menu},
        {"ID_HelpContents", "&Contents and Index", "ID_Help", ToolKind::Button},
        {"separator", nullptr, "ID_Help", ToolKind::Button},
        {"ID_HelpQuickStartGuide", "&Quick Start Guide", "ID_Help", ToolKind::Button},
        {"ID_HelpTutorials", "&Tutorials", "ID_Help", ToolKind::Button},
        {"separator", nullptr, "ID_Help", ToolKind::Button},
        {"ID_HelpQvOnWeb", "Quorvane on the &Web", "ID_Help", ToolKind::Button},
        {"separator", nullptr, "ID_Help", ToolKind::Button},
        {"ID_HelpAbout", "&About", "ID_Help", ToolKind::Button},
        {"ID_HelpArtofModeling", "Art of &Modeling", nullptr, ToolKind::Button},
        {"ID_icon", "", nullptr, ToolKind::Button},
    };
    for (const T &t : tools) {
        const QString menu = t.menu ? QString::fromLatin1(t.menu) : QString();
        // A null caption is what makes a row a separator; its key is not read. The empty caption
        // of ID_icon is not null, so that row still becomes a tool.
        if (!t.caption) {
            tlbQ->Tools(menu).Menu().AddSeparator();
            continue;
        }
        tlbQ->AddTool(QString::fromLatin1(t.key), QString::fromLatin1(t.caption), t.kind);
        // A tool with a null menu exists in the toolbar control and can be reached by its key, but
        // no menu shows it.
        if (!t.menu) continue;
        if (menu.isEmpty()) bar.Add(QString::fromLatin1(t.key));
        else tlbQ->Tools(menu).Menu().Add(QString::fromLatin1(t.key));
    }
    connect(tlbQ, &ToolbarControl::ToolClick, this, [this](const QString &key) { tlbQ_ToolClick(key); });
}

// ---- loading and unloading --------------------------------------------------------------------

void frmQuestionnaire::Form_Load() {
    QMenuBar *bar = tlbQ->menuBar(QStringLiteral("tlbQmenu"));
    if (bar) layout()->setMenuBar(bar);
    // The design's size plus the menu bar's height is the least; expandedTo enlarges it where the
    // current font makes the controls need more.
    resize(QSize(Twips::toPixelsX(8775), Twips::toPixelsY(6510) + (bar ? bar->sizeHint().height() : 0)).expandedTo(sizeHint()));
    layoutWindow();
    mHost->subSetToolbarIcons(*tlbQ);
    // Raised while grid and labels are filled, so that the LeaveCell handler does not answer the
    // selections made by the filling itself.
    mBuilding = true;
    subSetQuestionnaireGrid();
    // The type first, so that the comparison sentence reads the node's own.
    subShowCompareType();
    subSetQuestionnaireLabels();
    mBuilding = false;
    // Needs the names in the grid and the allowance worked out by subSetQuestionnaireGrid, so it
    // comes after the filling.
    openWideEnoughForNames();
    mHost->setQuestionnaireLoaded(true);
    // Set only after the sizes above are settled, because resizeEvent and the show handling do
    // their work only once this is true.
    mLoaded = true;
    loaded() = this;
    // Qt holds back the resize event of a hidden window and delivers it when the window is shown.
    // That event brings only the size set above, and the flag lets it pass without refitting the
    // grid.
    mSkipNextResize = true;
    mcOriginalJudgments.Clear();
    Tabs::setHelpContext(this, kHelpContext);
    // findChildren goes through all levels but only once, so a widget created later has to be
    // given its help context separately.
    for (QWidget *w : findChildren<QWidget *>()) Tabs::setHelpContext(w, kHelpContext);
}

// Goes straight to done(), past the closeEvent step that hands the judgments back. Code that wants
// them kept must hand them back before calling this.
void frmQuestionnaire::unload() { done(QDialog::Rejected); }

// Every way of closing ends here, and only the first call acts. The flag, the host and the loaded
// entry are settled before QDialog::done, because that emits finished, and whatever listens should
// already find the window unloaded.
void frmQuestionnaire::done(int result) {
    if (mUnloaded) return;
    mUnloaded = true;
    if (mLoaded) mHost->setQuestionnaireLoaded(false);
    if (loaded() == this) loaded() = nullptr;
    QDialog::done(result);
}

void frmQuestionnaire::closeEvent(QCloseEvent *event) {
    // The close box hands the changes back; an unload by program code has
    // been through done() already.
    if (!mUnloaded) subHandBackJudgments();
    event->accept();
    done(QDialog::Rejected);
}

void frmQuestionnaire::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        modHTMLHelp::subShowHelpContext(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmQuestionnaire::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched == flxQuestionnaire) {
        // The window sees the keys before the grid: F1 is its own (Esc is its shortcut).
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
            // The event is reported as handled, so the grid never sees F1; other keys go on to the
            // grid.
            keyPressEvent(k);
            return true;
        }
    }
    if (event->type() == QEvent::Resize && (watched == lblFactorA || watched == lblFactorB || watched == lblWRT))
        fitLabelHeight(static_cast<QLabel *>(watched));
    if (event->type() == QEvent::FontChange && (watched == lblFactorA || watched == lblFactorB))
        fitLabelHeight(static_cast<QLabel *>(watched));
    // A left click enlarges the font and a right click makes it smaller. The font change comes
    // back through this filter as FontChange, which fits the label's height again.
    if (event->type() == QEvent::MouseButtonRelease && (watched == lblFactorA || watched == lblFactorB)) {
        const auto b = static_cast<QMouseEvent *>(event)->button();
        if (b == Qt::LeftButton) modChangeFont::subChangeLabelFontSize(modChangeFont::Larger, static_cast<QWidget *>(watched));
        else if (b == Qt::RightButton) modChangeFont::subChangeLabelFontSize(modChangeFont::Smaller, static_cast<QWidget *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

// ---- layout ---------------------------------------------------------------------------------

void frmQuestionnaire::layoutWindow() {
    // Placed before the window shows, so that the grid has its width when it
    // is filled (and when it is printed without being shown).
    layout()->activate();
}

// The window opens wide enough for the pair's longest names beside the
// scale, up to the screen's width; past that the names are elided (whole
// in their tooltips). The first resize after loading is skipped, so the
// width is set before the window shows, and the scale's font is made for it.
void frmQuestionnaire::openWideEnoughForNames() {
    // Compares the longest name with the width of a name column and widens the window by twice the
    // shortfall, since both name columns grow alike. At 96 dpi (15 twips a pixel), with names 200
    // pixels long and an allowance of 30 twips, want is 200 + 8 + 2 = 210; if the column has 160,
    // the window becomes 100 pixels wider.
    FlexGrid *g = flxQuestionnaire;
    if (g->Rows() <= 0) return;
    const QFontMetrics fm(g->font());
    int names = 0;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c : {1, 19}) names = std::max(names, fm.horizontalAdvance(g->TextMatrix(r, c)));
    // Each name column has the cell's margins beside its text, and loses the
    // allowance setNameWidths keeps off it.
    const int want = names + 8 + Twips::toPixelsX(mNameWidthAllowance);
    const int have = Twips::toPixelsX(g->ColWidth(1));
    if (want <= have) return;
    int wide = width() + 2 * (want - have);
    const QRect screenRoom = Globals::fcnAvailableScreen(this);
    if (screenRoom.isValid()) {
        const QMargins frame = Globals::fcnFrameMargins(this);
        // resize() sets the size inside the frame, so the frame's sides come off the screen's
        // width first.
        wide = std::min(wide, screenRoom.width() - frame.left() - frame.right());
    }
    if (wide > width()) {
        resize(wide, height());
        layoutWindow();
        setNameWidths(mNameWidthAllowance);
    }
}

// A wrapped label is as tall as its text needs at its width: the pair's long
// names and the node's are never cut; the window grows with it.
void frmQuestionnaire::fitLabelHeight(QLabel *l) {
    // The heights the design gives are the floor: a short or empty text does not shrink the label
    // below them.
    const int design = (l == lblWRT) ? Twips::toPixelsY(225) : Twips::toPixelsY(690);
    const int need = std::max(design, l->text().isEmpty() ? 0 : l->heightForWidth(l->width()));
    // A new minimum makes the layout run again, which may resize the label and lead back here
    // through the event filter. Setting it only when it differs brings that to an end.
    if (need != l->minimumHeight()) l->setMinimumHeight(need);
}

bool frmQuestionnaire::event(QEvent *event) {
    // The grid's inside is known only once the window is laid out to show:
    // the pair's names take the room the scale leaves them.
    if (event->type() == QEvent::ShowToParent && mLoaded) {
        layoutWindow();
        setNameWidths(mNameWidthAllowance);
        // The size it opens at, grown to its texts, is the one its grid's font is made for.
        if (!mOpenSize.isValid()) {
            // Taken at the first showing only. Hiding and showing again keeps the first size as
            // the base for enlarging the font.
            mOpenSize = size();
            // Stays 0 for an empty grid, and resizeEvent then leaves the font as it is.
            mGridFontAtOpen = flxQuestionnaire->Rows() > 0 ? flxQuestionnaire->Cell(flexcpFontSize, 0, 0).toDouble() : 0;
        }
    }
    return QDialog::event(event);
}

void frmQuestionnaire::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Also reached while the window is being built and after it was unloaded, when there is no
    // filled grid to fit or the host was already told it is gone.
    if (!mLoaded || mUnloaded) return;
    if (mSkipNextResize) {
        // The first resize after loading keeps the layout just built.
        mSkipNextResize = false;
        return;
    }
    FlexGrid *g = flxQuestionnaire;
    Guards::Quietly("frmQuestionnaire resize", [&] {
        layoutWindow();
        // A provisional width for the name columns, so that the row heights below are measured
        // near the new width. The final one follows once the scale columns have been fitted.
        setNameWidths(50);
        // A window made larger than it opened shows its scale larger, by the
        // smaller of the two ratios; never smaller than the font it opened with.
        if (g->Rows() > 0 && mOpenSize.isValid() && mGridFontAtOpen > 0) {
            // Opened at 800 by 600 and drawn to 1200 by 750, the ratios are 1.5 and 1.25. The
            // smaller counts, and a 9 point font becomes 11.25.
            const double ratio = std::min(double(width()) / mOpenSize.width(), double(height()) / mOpenSize.height());
            const double pt = mGridFontAtOpen * std::max(1.0, ratio);
            if (std::abs(g->Cell(flexcpFontSize, 0, 0).toDouble() - pt) > 0.01)
                g->setCell(flexcpFontSize, 0, 0, g->Rows() - 1, g->Cols() - 1, pt);
        }
        if (g->Rows() > 0) {
            // Rows are measured singly and then all set to the tallest, so the scale keeps an even
            // pitch. subSetQuestionnaireGrid also takes row 0's height for that of every row.
            g->AutoSizeRowHeights(1, 19, 0, g->Rows() - 1, 20);
            int tallest = 0;
            for (int r = 0; r < g->Rows(); ++r) tallest = std::max(tallest, g->RowHeight(r));
            for (int r = 0; r < g->Rows(); ++r) g->setRowHeight(r, tallest);
        }
        // The scale's columns must have their new width first, as setNameWidths gives the names
        // what is left over.
        fitColumns();
        setNameWidths(mNameWidthAllowance);
    });
}

// Fits the scale and the number column to their texts. The 17 scale columns are sized as one group
// because setNameWidths multiplies the width of column 2 by 17. The name columns are left out:
// they take the remaining room instead of their texts' length.
void frmQuestionnaire::fitColumns() {
    FlexGrid *g = flxQuestionnaire;
    g->setAutoSizeMode(flexAutoSizeColWidth);
    g->AutoSize(2, 18, true, 20);
    g->AutoSize(0, 0, false, 20);
}

// Shares what the scale (17 columns, 2 to 18) and the number column leave equally between the two
// names, in twips. With an inside of 8625, scale columns of 300 and a number column of 400, 3125
// is left; half is 1562.5, less an allowance of 30 is 1532.5, rounded to the even 1532. If nothing
// is left the width is 0, never negative.
void frmQuestionnaire::setNameWidths(int allowance) {
    FlexGrid *g = flxQuestionnaire;
    // The inside of the grid: its frame and a scroll bar shown take no name's room.
    const double gridWidth = g->ClientWidth();
    const double free = gridWidth - 17.0 * g->ColWidth(2) - g->ColWidth(0);
    const int w = std::max(0, roundEven(free / 2.0 - allowance));
    g->setColWidth(1, w);
    g->setColWidth(19, w);
}

// ---- the grid -------------------------------------------------------------------------------

double frmQuestionnaire::scaleValue(int col) {
    // 0 is no value of the scale, so it tells the caller that the column is a name, number or key
    // column.
    if (col < 2 || col > 18) return 0;
    // Column 2 gives 9, column 10 gives 1, column 11 gives 1/2 and column 18 gives 1/9: the left
    // columns favour the left element, the right ones the right element.
    return col <= 10 ? double(11 - col) : 1.0 / double(col - 9);
}

// The reverse of scaleValue for any judgment, including those between the whole steps. It returns
// -1 where there is nothing to mark, which the callers tell apart by testing for at least 2.
int frmQuestionnaire::markedColumn(double j) {
    // In single precision, as judgments are read: 1 / 0.4 is then exactly 2.5.
    const float jf = float(j);
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // values.
    if (!(jf > 0) || !std::isfinite(jf)) return -1;
    // Below 1 the judgment becomes its negative reciprocal, which makes both halves of the scale
    // linear: 1/3 turns into -3.
    float v = jf >= 1 ? jf : -1.0f / jf;
    v = std::clamp(v, -9.0f, 9.0f);
    // A judgment of 3 gives 11 - 3 = column 8, 1/3 gives 9 + 3 = column 12, and 1 gives column 10.
    // Halves go to the even column: 2.5 gives 8.5 and so column 8, and 0.4 gives 11.5 and so
    // column 12, both labelled 3. The clamp keeps a judgment of 20 in column 2.
    return roundEven(v >= 0 ? 11.0f - v : 9.0f - v);
}

// Fills the grid with one row for each pair of the selected node's cluster and marks the judgments
// found in the model. Row texts, hidden keys, marks, name widths and the starting cell all come
// from here. Labels are not touched: subSetQuestionnaireLabels reads the current row afterwards.
void frmQuestionnaire::subSetQuestionnaireGrid() {
    ModelContext &model = mModel;
    FlexGrid *g = flxQuestionnaire;
    const TreeNode node = TreeSupport::selectedNode(model);
    const Engine::ShownComparison shown = mHost->shownComparison();
    // Without a selected node the cluster is empty, n is 0, and the steps below leave a grid
    // without rows.
    const Engine::LaidOutCluster laid = node.isNull() ? Engine::LaidOutCluster() : Engine::laidOutAsShown(model, Nodes::clusterOf(node), shown);
    const int n = laid.size();
    mWRT = node.isNull() ? QString() : TreeSupport::keyOf(node);
    const std::vector<QString> &ids = laid.keys;
    g->setFontName(QStringLiteral("Tahoma"));
    // Painting stays off until the last line of the method, so an early return put in between
    // would leave the grid frozen.
    g->setRedraw(false);
    g->setColWidth(20, 0);
    g->setColWidth(21, 0);
    // Each element is compared once with every later one: 4 elements make 4 * 3 / 2 = 6 rows. One
    // element or none makes no pair.
    const int pairs = n > 1 ? n * (n - 1) / 2 : 0;
    // Every row carries the same scale texts in the same font, and the last
    // pair number is the widest: one such row fits the columns for all.
    g->setRows(pairs > 0 ? 1 : 0);
    if (pairs > 0) {
        g->setTextMatrix(0, 0, QString::number(pairs));
        for (int c = 2; c <= 18; ++c) g->setTextMatrix(0, c, QString::number(c <= 10 ? 11 - c : c - 9));
        fitColumns();
    }
    g->setRows(pairs);
    const bool intensities = shown.intensities;
    const bool children = !node.isNull() && node.Children() > 0;
    const bool printing = gProcess().gPrintingOn || Engine::calcState().gPrintingModelReport;
    // Which table holds the names depends on the cluster: intensities first, then the child nodes,
    // else the alternatives. The result points into the model's record, or is null where the key
    // has no record.
    auto name = [&](const QString &id) -> const QString * {
        if (intensities) {
            const Intensity *r = ModelFields::intensities(model).Find(id);
            return r ? &r->IntensityName : nullptr;
        }
        if (children) {
            const NodeDefs *r = ModelFields::nodeDefs(model).Find(id);
            return r ? &r->NodeName : nullptr;
        }
        const AltGlobal *r = ModelFields::altsGlobal(model).Find(id);
        return r ? &r->AltName : nullptr;
    };
    // A model report leaves out the clusters of alternatives unless its
    // questionnaire includes them, and marks judgments only when it asks for
    // them.
    const bool skipAlternatives = !intensities && !children && Engine::calcState().gPrintingModelReport &&
                                  !modPrintReprts::gQuestionnaireIncludeAlts;
    // Bit 1 of the content stands for judgments, so 1 and 3 mark them while 0 and 2 leave the
    // scale blank. Without a loaded reports dialog the content is not asked and judgments are
    // marked.
    const bool markJudgments = !Reports::loadedFor(mModel) || (modPrintReprts::gQuestionnaireContent & 1) != 0;
    QString key;
    int row = 0;
    bool stop = skipAlternatives;
    // Elements count from 1, as the keys do here, and entry 0 is not used. For three elements the
    // rows are 1-2, 1-3 and 2-3.
    for (int i = 1; i < n && !stop; ++i) {
        for (int k = i + 1; k <= n; ++k) {
            if (i >= int(ids.size()) || k >= int(ids.size())) break;   // beyond the cluster: the rest of this element
            mN1 = ids[size_t(i)];
            mN2 = ids[size_t(k)];
            // A right element without a name ends the filling, and the rows finished so far stay.
            // A left element without a name only leaves its cell empty.
            const QString *right = name(mN2);
            if (!right) {
                Prompt::MsgBox(QStringLiteral("Unexpected error occured in the Questionnarie when setting grid."),
                               Prompt::vbOKOnly, QString(), this);
                stop = true;
                break;
            }
            g->setTextMatrix(row, 19, *right);
            const QString *left = name(mN1);
            g->setTextMatrix(row, 1, left ? *left : QString());
            // The keys travel with the row, so the pair can be found again without relying on the
            // names, which need not be unique.
            g->setTextMatrix(row, 20, mN1);
            g->setTextMatrix(row, 21, mN2);
            // A pair's judgment is stored once, under the node's key followed by the smaller
            // element key and then the larger. The comparison goes character by character, so
            // "N10" comes before "N2".
            const bool leftIsLarger = mN1.compare(mN2, Qt::CaseSensitive) > 0;
            key.resize(0);
            key.append(mWRT).append(leftIsLarger ? mN2 : mN1).append(leftIsLarger ? mN1 : mN2);
            const Judgment *jr = ModelFields::judgments(model).Find(key);
            float j = jr ? float(jr->j) : 0.0f;
            // The stored value speaks for the smaller key. With "N3" on the left and "N2" on the
            // right, a stored 3 is read as 1/3 and marked in column 12, on the side of "N2". Zero
            // means no judgment and must not be inverted.
            if (leftIsLarger && j != 0) j = 1.0f / j;
            // The whole scale is whitened before the mark is set, so a row carries at most one
            // mark.
            g->setCell(flexcpBackColor, row, 2, row, 18, kWhite);
            const int c = markedColumn(j);
            if (c >= 2 && markJudgments) g->setCell(flexcpBackColor, row, c, kMark);
            ++row;
        }
    }
    // Fewer rows than planned are filled when the alternatives are skipped or a name is missing;
    // the unused ones are cut off here.
    g->setRows(row);
    for (int r = 0; r < row; ++r) {
        g->setTextMatrix(r, 0, QString::number(r + 1));
        for (int c = 2; c <= 18; ++c) g->setTextMatrix(r, c, QString::number(c <= 10 ? 11 - c : c - 9));
    }
    // With no rows, row - 1 would be -1, which is no valid end of a cell range.
    if (row > 0) {
        g->setCell(flexcpForeColor, 0, 2, row - 1, 9, kBlue);
        g->setCell(flexcpForeColor, 0, 11, row - 1, 18, kRed);
    }
    for (int c = 2; c <= 18; ++c) g->setColAlignment(c, flexAlignCenterCenter);
    const double gridHeight = Twips::fromPixelsY(g->height());
    // Both sides are in twips. When the rows do not fit the grid's height, the names give up more
    // room, 170 instead of 30 on each side.
    mNameWidthAllowance = (row == 0 || gridHeight >= double(row) * g->RowHeight(0)) ? 30 : 170;
    setNameWidths(mNameWidthAllowance);

    // The first marked row starts, at its mark; else row 0 at the "1".
    int startRow = -1, startCol = 10;
    for (int r = 0; r < row && startRow < 0; ++r)
        for (int c = 2; c <= 18; ++c)
            if (g->Cell(flexcpBackColor, r, c).value<QColor>() == kMark) {
                startRow = r;
                startCol = c;
                break;
            }
    if (row > 0) {
        // The cell must be selected first, since setBorder draws around the current cell.
        // Printouts get no border, nor does a grid without a mark.
        g->Select(startRow >= 0 ? startRow : 0, startCol);
        if (startRow >= 0 && !printing) setBorder(true);
    }
    g->setRedraw(true);
}

void frmQuestionnaire::setBorder(bool on) {
    FlexGrid *g = flxQuestionnaire;
    // An empty grid or one without a current cell has nothing to draw around. LeaveCell can arrive
    // in that state.
    if (g->Row() < 0 || g->Col() < 0 || g->Row() >= g->Rows()) return;
    if (on) g->CellBorder(QColor(0, 0, 0), 3, 3, 3, 3, 0, 0);
    else g->CellBorder(QColor(0, 0, 0), 0, 0, 0, 0, 0, 0);
}

// Clears the row's scale and then marks one column. A column outside 2 to 18, such as the -1 of
// markedColumn, only clears, which leaves the pair without a judgment.
void frmQuestionnaire::markRow(int row, int col) {
    FlexGrid *g = flxQuestionnaire;
    if (row < 0 || row >= g->Rows()) return;
    g->setCell(flexcpBackColor, row, 2, row, 18, kWhite);
    if (col >= 2 && col <= 18) g->setCell(flexcpBackColor, row, col, kMark);
}

// Counts the rows without a mark from the cells' colours and not from the model, so changes made
// in the window count before they are handed back.
qint16 frmQuestionnaire::NumMissingJudgmentsInQuest() const {
    const FlexGrid *g = flxQuestionnaire;
    qint16 missing = 0;
    for (int r = 0; r < g->Rows(); ++r) {
        bool marked = false;
        for (int c = 2; c <= 18 && !marked; ++c) marked = g->Cell(flexcpBackColor, r, c).value<QColor>() == kMark;
        if (!marked) ++missing;
    }
    return missing;
}

// ---- the labels -----------------------------------------------------------------------------

void frmQuestionnaire::subSetQuestionnaireLabels() {
    FlexGrid *g = flxQuestionnaire;
    // A type other than I, P or L leaves the bare "Compare ". The member has to be current before
    // this runs, which is why Form_Load calls subShowCompareType first.
    const QString type = mCompareType;
    QString comment = QStringLiteral("Compare ");
    if (type == QLatin1String("I")) comment = QStringLiteral("Compare the relative importance ");
    else if (type == QLatin1String("P")) comment = QStringLiteral("Compare the relative preference ");
    else if (type == QLatin1String("L")) comment = QStringLiteral("Compare the relative likelihood ");
    const int r = g->Row();
    // Without a current row both names are blank; the sentence and the node's name are shown all
    // the same.
    const bool inGrid = r >= 0 && r < g->Rows();
    auto styled = [](QLabel *l, const QColor &colour, bool bold, bool italic) {
        // Starts from the label's own font and changes only family, bold and italic, so a size the
        // user chose by clicking on the label survives a move to another pair.
        QFont f = l->font();
        f.setFamily(QStringLiteral("Tahoma"));
        f.setBold(bold);
        f.setItalic(italic);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
        l->setPalette(p);
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignCenter);
    };
    lblComment->setText(comment);
    styled(lblComment, Qt::black, true, false);
    // Only the label shows capitals; the name in the grid stays as it is. Blue and red match the
    // halves of the scale that favour each element.
    lblFactorA->setText(inGrid ? g->TextMatrix(r, 1).toUpper() : QString());
    styled(lblFactorA, kBlue, true, false);
    lblFactorB->setText(inGrid ? g->TextMatrix(r, 19).toUpper() : QString());
    styled(lblFactorB, kRed, true, false);
    styled(lblVersus, Qt::black, false, true);
    const TreeNode node = TreeSupport::selectedNode(mModel);
    lblWRT->setText(QStringLiteral("with respect to: ") + (node.isNull() ? QString() : node.Text()));
    styled(lblWRT, Qt::black, true, false);
    // A new text alone sends no resize event when the label's size stays the same, so the event
    // filter would not notice that the text needs more lines.
    for (QLabel *l : {lblFactorA, lblFactorB, lblWRT}) fitLabelHeight(l);
}
