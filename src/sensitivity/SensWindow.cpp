/*
 * Runs the frame window around one sensitivity plot, with its menus, toolbar, status panels and
 * legend labels. Load gets the plot from the factory registered for the window's kind, builds the
 * controls around it and enters the window in a list shared by all frames; Unload takes this down
 * again, but the window object stays and can be loaded anew. Window and home commands travel as
 * words to the shared SensClass coordinator. To have another window repaint or lay itself out, a
 * sender sets the Tag of its hidden Trick button and then calls setValue. Kinds run from 1 to 5,
 * and slot 0 of the tables is a filler.
 */
#include "sensitivity/SensWindow.h"
#include "platform/EscapeClose.h"

#include "common/Globals.h"
#include "help/Help.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>

// ---- relay ---------------------------------------------------------------------------

RelayButton::RelayButton(QWidget *parent, std::function<void()> handler)
    : QPushButton(QStringLiteral("Trick"), parent), mHandler(std::move(handler)) {
    setObjectName(QStringLiteral("Trick"));
    // Disabled and hidden, the button cannot be pressed by the user; code triggers it through
    // setValue.
    setEnabled(false);
    setVisible(false);
}

// True acts as a press and runs the handler before returning, so whatever the handler reads, such
// as Tag, must be set first. False does nothing.
void RelayButton::setValue(bool value) {
    if (value && mHandler) mHandler();
}

// ---- plots ---------------------------------------------------------------------------

namespace {
// Built on first use, so a factory registered during program start finds the array ready. Six
// slots let a kind index it directly.
std::array<SensPlots::Factory, 6> &factories() {
    static std::array<SensPlots::Factory, 6> f;
    return f;
}

// Windows in the order they were loaded. The entries are guarded pointers and turn null when a
// window is destroyed, so readers must check them.
std::vector<QPointer<SensWindow>> &loadOrder() {
    static std::vector<QPointer<SensWindow>> list;
    return list;
}

// Both tables are indexed by window kind. The words are also the commands sent to the coordinator
// and the keys looked up in kTools.
const char *const kNames[] = {"", "frmPerformance", "frmDynamic", "frmGradient", "frmDifference", "frmTwoD"};
const char *const kWords[] = {"", "PERF", "DYN", "GRAD", "DIFF", "TWOD"};

struct ToolDef {
    const char *word, *tip, *picture;
};
// The word links an entry to toolbarWords and the picture key selects a branch in toolPicture. A
// word without an entry here gets no button.
const ToolDef kTools[] = {{"HOME", "Home", "NewHOME"},          {"PERF", "Performance", "NewPERF"},
                          {"DYN", "Dynamic", "NewDYN"},         {"GRAD", "Gradient", "NewGRAD"},
                          {"DIFF", "Head_to_head", "NewDIFF"},  {"TWOD", "TwoD", "NewBUB"},
                          {"OPENFOUR", "Open Four", "NewOPENFOUR"}, {"CLOSEALL", "Close All", "NewCLOSEALL"}};

// A small picture for a toolbar button, drawn from its picture key.
QIcon toolPicture(const QString &pictureKey) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 102), 1.5));
    if (pictureKey == QLatin1String("NewHOME")) {
        p.drawPolyline(QPolygonF({QPointF(3, 10), QPointF(10, 3), QPointF(17, 10)}));
        p.drawRect(QRectF(5.5, 10, 9, 7));
    } else if (pictureKey == QLatin1String("NewPERF")) {
        // Three bars standing on y = 17, at x = 3, 8 and 13 and with heights 4, 8 and 12.
        for (int i = 0; i < 3; ++i) p.fillRect(QRectF(3 + i * 5, 17 - (4 + i * 4), 3, 4 + i * 4), QColor(0, 0, 255));
        p.drawPolyline(QPolygonF({QPointF(2, 12), QPointF(10, 6), QPointF(18, 9)}));
    } else if (pictureKey == QLatin1String("NewDYN")) {
        // The remainder varies the widths of the four bars: 4, 9, 14 and 7.
        for (int i = 0; i < 4; ++i) p.fillRect(QRectF(2, 3 + i * 4, 4 + (i * 5) % 12, 2.5), QColor(0, 128, 0));
    } else if (pictureKey == QLatin1String("NewGRAD")) {
        p.drawLine(QPointF(2, 16), QPointF(18, 4));
        p.drawLine(QPointF(2, 6), QPointF(18, 14));
        p.drawLine(QPointF(10, 2), QPointF(10, 18));
    } else if (pictureKey == QLatin1String("NewDIFF")) {
        p.fillRect(QRectF(3, 4, 6, 12), QColor(255, 0, 0));
        p.fillRect(QRectF(11, 8, 6, 8), QColor(0, 0, 255));
    } else if (pictureKey == QLatin1String("NewBUB")) {
        p.drawEllipse(QRectF(3, 9, 6, 6));
        p.drawEllipse(QRectF(10, 3, 7, 7));
    } else if (pictureKey == QLatin1String("NewOPENFOUR")) {
        // i % 2 gives the column and i / 2 the row, so the squares start at 2.5 and 10.5 in both
        // directions.
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(2.5 + (i % 2) * 8, 2.5 + (i / 2) * 8, 7, 7));
    } else {
        // The cross serves "NewCLOSEALL" and is also what an unknown key gets.
        p.drawLine(QPointF(4, 4), QPointF(16, 16));
        p.drawLine(QPointF(16, 4), QPointF(4, 16));
    }
    return QIcon(pm);
}

// Sets the help context on the window and on each of its controls.
void setHelpContext(QWidget *w, int context) {
    w->setProperty("HelpContextID", context);
    // The search goes through all levels but finds just the controls that exist now, which is why
    // Load calls this after building the menus and the toolbar.
    for (QWidget *c : w->findChildren<QWidget *>()) c->setProperty("HelpContextID", context);
}
} // namespace

// A kind outside 1 to 5 is ignored. Registering a kind again replaces its factory for later loads;
// a plot already made is not affected.
void SensPlots::setFactory(int kind, Factory factory) {
    if (kind >= 1 && kind <= 5) factories()[size_t(kind)] = std::move(factory);
}

// An empty slot counts as not available, and Load then returns without changing anything.
bool SensPlots::available(int kind) { return kind >= 1 && kind <= 5 && bool(factories()[size_t(kind)]); }

// Mouse tracking delivers moves without a pressed button, which the status text relies on.
SensPlot::SensPlot(SensWindow &frame) : QWidget(&frame), mFrame(&frame) { setMouseTracking(true); }

// At 15 twips per pixel the point (10, 4) becomes (150, 60).
QPointF SensPlot::toTwips(const QPointF &pixels) {
    return QPointF(pixels.x() * Twips::perPixelX(), pixels.y() * Twips::perPixelY());
}

void SensPlot::mouseMoveEvent(QMouseEvent *e) {
    // Puts the standing text back after a legend label has shown its alternative's name in this
    // panel.
    mFrame->setPanelText(1, mFrame->baseStatusText());
    QWidget::mouseMoveEvent(e);
}

SensClass *SensPlot::sens() const { return mFrame->mParentSensClass; }

// ---- legend labels ---------------------------------------------------------------------

LegendLabel::LegendLabel(SensWindow &frame, int index, QWidget *parent) : QLabel(parent), mFrame(&frame), mIndex(index) {
    setObjectName(QStringLiteral("LegendLabel"));
    setFont(legendFont());
    // At 15 twips per pixel this is 89 by 17 pixels.
    resize(Twips::toPixelsX(1335), Twips::toPixelsY(255));
    setAutoFillBackground(true);
    setMouseTracking(true);
    setVisible(false);
}

// legendRoom measures with this same font, so the room it reserves follows a change made here.
QFont LegendLabel::legendFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// Gives the width in twips to keep free for the legend: enough for the longest name, at least the
// template's width, and beyond that no more than a third of the plot.
double SensLayout::legendRoom(const SensClass &s, double templateTwips, double plotTwips) {
    const QFontMetrics fm(LegendLabel::legendFont());
    int widest = 0;
    for (int j = 1; j <= s.mNumAlt; ++j) widest = std::max(widest, fm.horizontalAdvance(s.AltName(j).trimmed()));
    // The label's own margins and a little air. On paper the graph is drawn
    // to the page's scale but the legend in its own size, so the window
    // keeps the room the names take on the page.
    const double scale = s.gSensPrintingOn && s.mPrintPage && s.gPrintScale > 0 ? s.gPrintScale : 1.0;
    // Example: a widest name of 112 pixels needs 120, or 1800 twips at 15 per pixel. At a page
    // scale of 1.5 that is 1200, so a template of 1335 wins on paper, while a plot 9000 wide
    // reserves the 1800 on screen.
    const double need = Twips::fromPixelsX(widest + 8) / scale;
    return std::max(templateTwips, std::min(need, plotTwips / 3));
}

// A name that fits comes back unchanged; otherwise its end gives way to an ellipsis. A negative
// width is treated as 0.
QString LegendLabel::fitted(const QString &name, const QFont &font, double width) {
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(name) <= width) return name;
    return fm.elidedText(name, Qt::ElideRight, std::max(0.0, width));
}

void LegendLabel::setName(const QString &name) {
    // The full name is kept apart from the text shown, so that a label that grows again can show
    // more of it.
    mName = name;
    fitName();
}

void LegendLabel::fitName() {
    // The part of the label its plot shows: a label may reach past the plot's edge.
    int room = contentsRect().width() - 2 * margin();
    // A label 89 pixels wide at x = 560 in a plot of 600 has 40 pixels to show. A negative x
    // counts as 0, so the room is not taken as wider than the plot.
    if (const QWidget *p = parentWidget()) room = std::min(room, p->width() - std::max(0, x()));
    const QString shown = fitted(mName, font(), std::max(0, room - 2));
    // Written only when it differs, so a move or resize that changes nothing causes no update. The
    // tooltip carries the full name while the label shows a shortened one.
    if (text() != shown) QLabel::setText(shown);
    setToolTip(shown == mName ? QString() : mName);
}

// Size, position and font each change how much of the name fits, so this handler and the two below
// fit it again after the base class has done its part.
void LegendLabel::resizeEvent(QResizeEvent *e) {
    QLabel::resizeEvent(e);
    fitName();
}

void LegendLabel::moveEvent(QMoveEvent *e) {
    QLabel::moveEvent(e);
    fitName();
}

void LegendLabel::changeEvent(QEvent *e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) fitName();
}

// Overlapping labels are reordered by mouse. Qt sends a press before the double click, so a double
// click first raises the label and then lowers it below the others.
void LegendLabel::click() { raise(); }
void LegendLabel::doubleClick() { lower(); }

void LegendLabel::pointAt() {
    SensClass *s = mFrame->mParentSensClass;
    if (!s) return;
    QString text = s->AltName(mIndex);
    // The two-dimensional plot adds the cost while it shows costs, as in "Plan A: $1,200";
    // otherwise the name stands alone.
    if (mFrame->kind() == kindTwoD && mFrame->plot() && mFrame->plot()->costsShown())
        text = text.trimmed() + QStringLiteral(": ") + SensLayout::costCaption(s->Costs(mIndex), QLocale());
    mFrame->setPanelText(1, text);
}

void LegendLabel::mousePressEvent(QMouseEvent *e) {
    // In the two-dimensional window the labels keep their stacking order, for single and double
    // clicks alike.
    if (mFrame->kind() != kindTwoD) click();
    QLabel::mousePressEvent(e);
}

void LegendLabel::mouseDoubleClickEvent(QMouseEvent *e) {
    if (mFrame->kind() != kindTwoD) doubleClick();
    QLabel::mouseDoubleClickEvent(e);
}

void LegendLabel::mouseMoveEvent(QMouseEvent *e) {
    pointAt();
    QLabel::mouseMoveEvent(e);
}

// Turns a cost text into a caption in whole units, reading as far as the text makes a number. In
// an English locale "1 2500.6 USD" gives "$12,501" and "1.5D3" gives "$1,500"; text without a
// leading number gives a bare "$".
QString SensLayout::costCaption(const QString &costText, const QLocale &locale) {
    // The leading number, blanks ignored wherever they stand.
    QString digits;
    bool point = false, exponent = false, any = false;
    for (const QChar ch : costText) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) continue;
        if (ch.isDigit() && ch.unicode() < 128) {
            digits += ch;
            any = true;
        } else if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) &&
                   (digits.isEmpty() || digits.endsWith(QLatin1Char('E')))) {
            // A sign counts at the start or right after the exponent mark. Anywhere else it ends
            // the number, so "12-5" reads as 12.
            digits += ch;
        } else if (ch == QLatin1Char('.') && !point && !exponent) {
            digits += ch;
            point = true;
        } else if ((ch == QLatin1Char('E') || ch == QLatin1Char('e') || ch == QLatin1Char('D') || ch == QLatin1Char('d')) &&
                   any && !exponent) {
            digits += QLatin1Char('E');
            exponent = true;
        } else {
            break;
        }
    }
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != QLatin1Char('.')) digits.chop(1);
    // Incomplete endings have been cut off by now, so "12E+" is parsed as 12.
    bool ok = false;
    const double v = any ? digits.toDouble(&ok) : 0.0;
    // A failed or infinite result counts as 0, and an amount that rounds to 0, such as 0.4, also
    // shows as the bare "$".
    const double rounded = ok && std::isfinite(v) ? std::round(v) : 0.0;
    if (rounded == 0.0) return QStringLiteral("$");
    QLocale grouped = locale;   // grouped by thousands even where the locale omits it by default
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QStringLiteral("$") + grouped.toString(qlonglong(rounded));
}

// ---- the window --------------------------------------------------------------------------

SensWindow::SensWindow(int kind, SensClass *owner) : QMainWindow(nullptr), mParentSensClass(owner), mKind(kind) {
    // Escape takes the same way as the close button: close, closeEvent, Unload.
    EscapeClose::install(this, [this] { close(); });
    setObjectName(formName(kind));
    // Closing must not delete the object, because it may be loaded again later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
}

SensWindow::~SensWindow() {
    auto &list = loadOrder();
    // The list outlives the window, so one destroyed while still loaded has to be taken out here.
    // Null entries left by other windows go in the same pass.
    std::erase_if(list, [this](const QPointer<SensWindow> &w) { return w.isNull() || w == this; });
}

QString SensWindow::formName(int kind) { return kind >= 1 && kind <= 5 ? QString::fromLatin1(kNames[kind]) : QString(); }

int SensWindow::helpContext(int kind) {
    static const int contexts[] = {0, 46, 47, 48, 49, 50};
    return kind >= 1 && kind <= 5 ? contexts[kind] : 0;
}

QStringList SensWindow::toolbarWords(int kind) {
    // The head-to-head and two-dimensional windows list the dynamic window after the gradient window.
    QStringList words{QStringLiteral("HOME")};
    // The window's own word is left out below. For the head-to-head window this gives HOME, PERF,
    // GRAD, DYN, TWOD, OPENFOUR, CLOSEALL.
    const QList<int> order = kind == kindDifference || kind == kindTwoD ? QList<int>{1, 3, 2, 4, 5}
                                                                         : QList<int>{1, 2, 3, 4, 5};
    for (int k : order)
        if (k != kind) words << QString::fromLatin1(kWords[k]);
    words << QStringLiteral("OPENFOUR") << QStringLiteral("CLOSEALL");
    return words;
}

QList<SensWindow *> SensWindow::loadedInOrder() {
    QList<SensWindow *> list;
    // Windows destroyed or no longer loaded are passed over, so callers get pointers valid at the
    // time of the call, oldest load first.
    for (const QPointer<SensWindow> &w : loadOrder())
        if (w && w->isLoaded()) list << w;
    return list;
}

void SensWindow::notAvailable(const QString &command) {
    Prompt::MsgBox(QStringLiteral("\"%1\" is not available in this version of Quorvane.").arg(command), Prompt::vbInformation,
                   QString(), this);
}

void SensWindow::buildMenus() {
    QMenuBar *bar = new QMenuBar;
    setMenuBar(bar);
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFilePrint = mnuFile->addAction(QStringLiteral("&Print"), this, [this] {
        // Whether the plot can print is asked when the entry is chosen, not when the menu is
        // built; without a printable plot the user gets a message.
        if (mPlot && mPlot->printable()) mPlot->filePrint();
        else notAvailable(QStringLiteral("File > Print"));
    });
    mnuFilePrintPreview = mnuFile->addAction(QStringLiteral("Print Pre&view"), this, [this] {
        if (mPlot && mPlot->printable()) mPlot->filePrintPreview();
        else notAvailable(QStringLiteral("File > Print Preview"));
    });
    mnuFileExit = mnuFile->addAction(QStringLiteral("&Close All Sensitivity Plots"), this,
                                     [this] { sendWord(QStringLiteral("CLOSEALL")); });
    mnuOptions = bar->addMenu(QStringLiteral("&Options"));
    mnuHome = mnuOptions->addAction(QStringLiteral("&Home"), this, [this] { sendWord(QStringLiteral("HOME")); });
    // The same two kinds that the click handlers below lay out again after a change.
    if (mKind == kindPerformance || mKind == kindGradient) {
        mnuPatterns = mnuOptions->addAction(QStringLiteral("&Patterns"), this, [this] { mnuPatterns_Click(); });
        mnuOverlap = mnuOptions->addAction(QStringLiteral("&Overlap"), this, [this] { mnuOverlap_Click(); });
    }
    // The plot must exist before the menus are built, since it adds its own entries here, ahead of
    // the sort entry, and its top menus further down.
    if (mPlot) mPlot->addOptionsEntries(mnuOptions);
    SensClass *s = mParentSensClass;
    mnuSortUnsort = mnuOptions->addAction(s && s->mSS ? QStringLiteral("&Unsort") : QStringLiteral("&Sort"), this, [this] {
        if (SensClass *c = mParentSensClass) c->ToggleSort();
    });
    // Only the dynamic window offers the sort.
    mnuSortUnsort->setVisible(mKind == kindDynamic);
    // Called before the Window menu is made, so the plot's menus stand to its left. Menus added
    // later through addTopMenu are inserted before it for the same order.
    if (mPlot) mPlot->addTopMenus(*this);
    mnuWindowTop = bar->addMenu(QStringLiteral("&Window"));
    // captions and words run in parallel. Positions 1 to 5 are the window kinds, 6 is the
    // separator, and 8 is the Open Four entry that Load hides by its number.
    const char *const captions[] = {"", "&Performance", "&Dynamic", "&Gradient", "&Head_to_head", "&2-D Plot",
                                    "-", "&Arrange", "&Open Four", "C&lose All"};
    const char *const words[] = {"", "PERF", "DYN", "GRAD", "DIFF", "TWOD", "", "ARRANGE", "OPENFOUR", "CLOSEALL"};
    for (int i = 1; i <= 9; ++i) {
        if (i == 6) {
            mnuWindow[size_t(i)] = mnuWindowTop->addSeparator();
            continue;
        }
        QString caption = QString::fromUtf8(captions[i]);
        if (i == 4 && mKind == kindDifference) caption = QStringLiteral("Di&fference");
        const QString word = QString::fromLatin1(words[i]);
        mnuWindow[size_t(i)] = mnuWindowTop->addAction(caption, this, [this, word] { sendWord(word); });
    }
    // A window does not offer to open itself; this works because the first five positions equal
    // the kinds.
    mnuWindow[size_t(mKind)]->setVisible(false);
}

void SensWindow::buildToolbar() {
    toolbar = new QToolBar(QStringLiteral("toolbar"), this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, toolbar);
    // The words set the order of the buttons; kTools just supplies picture and tip.
    for (const QString &word : toolbarWords(mKind)) {
        for (const ToolDef &t : kTools) {
            if (word != QLatin1String(t.word)) continue;
            QAction *a = toolbar->addAction(toolPicture(QString::fromLatin1(t.picture)), QString(), this,
                                            [this, word] { sendWord(word); });
            a->setObjectName(word);
            a->setToolTip(QString::fromLatin1(t.tip));
        }
    }
}

void SensWindow::Load() {
    if (mLoaded) return;
    SensClass *s = mParentSensClass;
    if (!s || !SensPlots::available(mKind)) return;
    // While mLoading is set, Form_Resize ignores the resize events caused below, before the plot
    // is ready. mLoaded is set this early so that a nested call to Load returns at once.
    mLoading = true;
    mLoaded = true;
    loadOrder().emplace_back(this);
    // The graph first, so that the menus can take its entries.
    mPlot = factories()[size_t(mKind)](*this);
    setCentralWidget(mPlot);
    buildMenus();
    buildToolbar();
    // Unload leaves this button alone, so it is made on the first load and used again afterwards.
    if (!Trick) Trick = new RelayButton(this, [this] { Trick_Click(); });
    s->setFrmLoaded(mKind, 1);
    if (!s->mInitialized) s->Initialize2();
    SetStatusBar();
    // Two thirds of the screen, then placed over the sensitivity window opened before.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize px = screen->geometry().size();
        // A screen of 1920 by 1080 gives 1280 by 720. Multiplying first keeps the whole-number
        // division from losing more than the last fraction.
        resize(px.width() * 2 / 3, px.height() * 2 / 3);
    }
    Globals::subCascadeSensitivityForm(this);
    setHelpContext(this, helpContext(mKind));
    if (s->allModal()) mnuWindow[8]->setVisible(false);
    if (mKind == kindPerformance) {
        s->mOverlapAlt = 0;
        s->gSensPrintingOn = false;
    }
    // Every window shows the coordinator's one state. The first window to
    // open starts from home, weights and priorities together; a window that
    // opens beside others shows what they show, dragged or not: sending only
    // the weights home would leave them beside priorities of other weights.
    if (mKind == kindGradient) {
        s->CritWeightsCalc(0.0f, s->mChld);
    } else if (mKind != kindTwoD) {
        float delta = 0.0f;
        s->AltWeightsCalc(delta);
        s->CritWeightsCalc(delta, s->mChld);
        const QList<SensWindow *> open = s->loadedWindows();
        // This window has already been reported to the coordinator as loaded, so it is left out
        // when looking for others.
        const bool alone = std::none_of(open.begin(), open.end(), [this](const SensWindow *w) { return w != this; });
        if (alone) {
            s->setWeightsBack();
            s->resetPriority();
        }
    }
    // The plot sets itself up after the weights are settled, so it starts from the state computed
    // above. Only then are resize events let through.
    if (mPlot) mPlot->formLoad();
    mLoading = false;
}

void SensWindow::Unload() {
    if (!mLoaded) return;
    // Cleared first, so a second call made during or after the teardown returns at once.
    mLoaded = false;
    hide();
    setWindowModality(Qt::NonModal);
    auto &list = loadOrder();
    std::erase_if(list, [this](const QPointer<SensWindow> &w) { return w.isNull() || w == this; });
    // The controls go after the event that unloads the window has finished with them.
    legendLabels.clear();
    // takeCentralWidget hands the plot's ownership over, so it must be deleted here. The pointer
    // is cleared at once although the deletion waits, and the handlers test it before use.
    if (QWidget *c = takeCentralWidget()) c->deleteLater();
    mPlot = nullptr;
    if (toolbar) {
        removeToolBar(toolbar);
        toolbar->deleteLater();
        toolbar = nullptr;
    }
    // The main window disposes of the bar it had, together with its menus and actions, so the
    // pointers to them are cleared next.
    setMenuBar(new QMenuBar);
    mnuFile = mnuOptions = mnuWindowTop = nullptr;
    mnuFilePrint = mnuFilePrintPreview = mnuFileExit = mnuHome = mnuPatterns = mnuOverlap = mnuSortUnsort = nullptr;
    mnuWindow.fill(nullptr);
    if (sbPanel1) sbPanel1->deleteLater();
    if (sbPanel2) sbPanel2->deleteLater();
    // The status bar itself stays; with these null, SetStatusBar makes new panels on the next
    // load.
    sbPanel1 = sbPanel2 = nullptr;
    // The coordinator and then the signal's listeners are told last, when the window is already
    // unloaded.
    if (SensClass *s = mParentSensClass) s->setFrmLoaded(mKind, 0);
    emit windowHidden();
}

QString SensWindow::baseStatusText() const {
    SensClass *s = mParentSensClass;
    const QString wrt = s ? s->mainWRT() : QString();
    return QStringLiteral("Sensitivity w.r.t.: ") + wrt;
}

void SensWindow::SetStatusBar() {
    SensClass *s = mParentSensClass;
    const QString mode = s && s->mSynIdeal != 0 ? QStringLiteral("Ideal Mode") : QStringLiteral("Distributive Mode");
    QStatusBar *sb = statusBar();
    // The panels are made once per load; further calls just refresh their texts.
    if (!sbPanel1) {
        sbPanel1 = new QLabel(sb);
        // The spare width is this panel's: in a small window it gives way
        // first, and the mode beside it stays whole.
        sbPanel1->setMinimumWidth(1);
        sb->addWidget(sbPanel1, 1);
    }
    if (!sbPanel2) {
        sbPanel2 = new QLabel(sb);
        sbPanel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sbPanel2->setFrameShape(QFrame::Panel);
        sbPanel2->setFrameShadow(QFrame::Sunken);
        sb->addPermanentWidget(sbPanel2, 0);
    }
    sbPanel1->setText(baseStatusText());
    sbPanel2->setText(mode);
    // Sized to its text: never narrower than the mode it names.
    sbPanel2->setMinimumWidth(sbPanel2->sizeHint().width());
}

QString SensWindow::panelText(int panel) const {
    // Panels are numbered 1 and 2. Another number, or a window without panels, gives an empty text
    // here and makes setPanelText do nothing.
    const QLabel *l = panel == 1 ? sbPanel1 : panel == 2 ? sbPanel2 : nullptr;
    return l ? l->text() : QString();
}

void SensWindow::setPanelText(int panel, const QString &text) {
    if (QLabel *l = panel == 1 ? sbPanel1 : panel == 2 ? sbPanel2 : nullptr) l->setText(text);
}

void SensWindow::loadLegendLabels(QWidget *parent) {
    for (auto &l : legendLabels)
        if (l) l->deleteLater();
    // Slot 0 stays null so that the label of alternative j is found at index j.
    legendLabels.assign(1, nullptr);
    SensClass *s = mParentSensClass;
    const int n = s ? s->mNumAlt : 0;
    for (int j = 1; j <= n; ++j) legendLabels.emplace_back(new LegendLabel(*this, j, parent ? parent : this));
}

QMenu *SensWindow::addTopMenu(const QString &title) {
    QMenuBar *bar = menuBar();
    QMenu *m = new QMenu(title, bar);
    // Before the Window menu exists the new menu goes to the end; afterwards it goes in front of
    // it.
    if (mnuWindowTop) bar->insertMenu(mnuWindowTop->menuAction(), m);
    else bar->addMenu(m);
    return m;
}

void SensWindow::Trick_Click() {
    // The receiving end of the relay. A window that is not loaded ignores the request, as it does
    // a Tag other than "repaint" or "resize".
    if (!mLoaded || !mPlot || !Trick) return;
    if (Trick->Tag == QLatin1String("repaint")) mPlot->relayRepaint();
    else if (Trick->Tag == QLatin1String("resize")) mPlot->relayResize();
}

void SensWindow::Form_Resize() {
    // Resizes that arrive during loading, after unloading or while the plot reports itself busy
    // are dropped, not put off.
    if (mLoading || !mLoaded || !mPlot || mPlot->busy()) return;
    mPlot->formResize();
}

QSize SensWindow::keptSize(const QSize &least) const {
    // A window still at its tile size keeps it even if it is smaller than least. Otherwise each
    // side is raised on its own: 300 by 500 with a least size of 400 by 400 gives 400 by 500.
    if (!mTileSize.isEmpty() && size() == mTileSize) return size();
    return size().expandedTo(least);
}

void SensWindow::sendWord(const QString &word) {
    if (SensClass *s = mParentSensClass) s->Window(word);
}

namespace {
void relayResize(SensClass &s, int kind) {
    // A window that is not loaded is skipped. Tag is set before setValue because the handler runs
    // inside that call.
    if (!s.frmLoaded(kind).toInt()) return;
    if (SensWindow *w = s.frmSens(kind); w && w->Trick) {
        w->Trick->Tag = QStringLiteral("resize");
        w->Trick->setValue(true);
    }
}
} // namespace

void SensWindow::mnuOverlap_Click() {
    SensClass *s = mParentSensClass;
    if (!s) return;
    // The switch is 0 for off and -1 for on. It belongs to the coordinator, so both windows that
    // use it are laid out again, whichever one the menu was opened in.
    s->mOverlapAlt = s->mOverlapAlt ? 0 : -1;
    relayResize(*s, kindPerformance);
    relayResize(*s, kindGradient);
}

void SensWindow::mnuPatterns_Click() {
    SensClass *s = mParentSensClass;
    if (!s) return;
    // Switches between 0 and -1 and reaches both windows in the same way as the overlap.
    s->mPatternsOn = s->mPatternsOn ? 0 : -1;
    relayResize(*s, kindPerformance);
    relayResize(*s, kindGradient);
}

void SensWindow::closeEvent(QCloseEvent *e) {
    // The controls go but the object remains, as deletion on close is turned off in the
    // constructor.
    Unload();
    e->accept();
}

void SensWindow::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void SensWindow::keyPressEvent(QKeyEvent *e) {
    SensClass *s = mParentSensClass;
    // Home resets the judgments in the performance and dynamic windows only; in the others the key
    // goes on to the base class. A key handled here returns without being passed on.
    if (e->key() == Qt::Key_Home && s && (mKind == kindPerformance || mKind == kindDynamic)) {
        s->HomeJudgments();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        modHTMLHelp::subShowHelpContext(helpContext(mKind));
        return;
    }
    QMainWindow::keyPressEvent(e);
}
