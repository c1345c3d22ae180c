/*
 * Shows a set of report pages in a dialog with a contents list, an inch ruler and a preview, and
 * lets the user print, export or copy them. setPages is the way in: it keeps the pages, builds the
 * printable document from them, hands that to the preview and refills the contents. Tooltips and
 * export read the pages themselves, while printing and copying use the document, so the two must
 * be replaced together. Toolbar clicks meet in one handler that goes by the tool's id, and menu
 * items mostly call the same methods. The flags for contents, ruler and toolbar hold what is
 * shown; check marks follow them.
 */
#include "allocation/reports/frmBXreportViewer.h"

#include "allocation/reports/frmBxReportExport.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/prompt.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDocument.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

// The window's inner area below the menu bar; it places the viewer area.
class frmBXreportViewer::Client : public QWidget {
public:
    explicit Client(QWidget *parent) : QWidget(parent) {}
    // Empty until the constructor has built the viewer area, so resizeEvent tests it before
    // calling.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override {
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }
};

// Inches along the page's width at the preview's zoom, its left end at the
// paper's left edge as shown.
class frmBXreportViewer::Ruler : public QWidget {
public:
    explicit Ruler(Printing::PagePreview *preview, QWidget *parent) : QWidget(parent), mPreview(preview) { setFixedHeight(22); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 240));
        p.setPen(QColor(96, 96, 96));
        p.drawLine(0, height() - 1, width(), height() - 1);
        // Pixels to an inch of paper as shown: with 15 twips to a pixel, 1440 / 15 = 96 at 100
        // percent and 48 at 50 percent.
        const double perInch = Twips::PerInch / Twips::perPixelX() * mPreview->zoom() / 100.0;
        // Below this the eighths would fall less than half a pixel apart, and at a zoom of 0 the
        // loop below would not advance at all.
        if (perInch < 4) return;
        QFont f = font();
        f.setPointSizeF(7);
        p.setFont(f);
        // The pages' canvas is no child of the ruler: both through the screen.
        const QWidget *canvas = mPreview->widget();
        // The preview leaves 12 pixels round its pages.
        const double left = canvas ? canvas->mapToGlobal(QPoint(12, 0)).x() - mapToGlobal(QPoint(0, 0)).x() : 0;
        // left is negative when the page's edge lies to the left of the ruler; the first ticks
        // then fall outside it and the count still starts at the paper's edge.
        for (int eighth = 0; left + eighth * perInch / 8 < width(); ++eighth) {
            const double x = left + eighth * perInch / 8;
            // Whole inches get the longest tick, halves a middle one: eighth 12 is one and a half
            // inches, not divisible by 8 but by 4, so 6 pixels. Eighth 16 gets 10 and the number
            // 2.
            const int tick = eighth % 8 == 0 ? 10 : eighth % 4 == 0 ? 6 : 3;
            p.drawLine(QPointF(x, height() - 1), QPointF(x, height() - 1 - tick));
            if (eighth % 8 == 0 && eighth > 0) p.drawText(QPointF(x + 2, 10), QString::number(eighth / 8));
        }
    }

private:
    Printing::PagePreview *mPreview;
};

// Builds the menus, then the viewer area, then the tools, and only then sets what is visible,
// since those setters work on widgets and tools made before them.
frmBXreportViewer::frmBXreportViewer(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Quorvane Allotrix"));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // ---- menus ----
    mMenuBar = new QMenuBar(this);
    layout->setMenuBar(mMenuBar);
    QMenu *file = mMenuBar->addMenu(QStringLiteral("&File"));
    miFExport = file->addAction(QStringLiteral("&Export"), this, [this] { subExportPages(); });
    miFExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    miFPrint = file->addAction(QStringLiteral("&Print"), this, [this] { miFPrint_Click(); });
    miFPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    miFPrinterSetup = file->addAction(QStringLiteral("P&rinter Setup..."), this, [this] { miFPrinterSetup_Click(); });
    file->addSeparator();
    mnuFileClose = file->addAction(QStringLiteral("&Close"), this, [this] { mnuFileClose_Click(); });
    QMenu *edit = mMenuBar->addMenu(QStringLiteral("&Edit"));
    miECopyPage = edit->addAction(QStringLiteral("&Copy Page"), this, [this] { miECopyPage_Click(); });
    miECopyPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuView = mMenuBar->addMenu(QStringLiteral("&View"));
    // The marks are set each time the menu opens, so they also show changes made from the toolbar.
    connect(mnuView, &QMenu::aboutToShow, this, [this] { mnuView_Click(); });
    miVTOC = mnuView->addAction(QStringLiteral("&TOC Tree"), this, [this] { miVTOC_Click(); });
    miVRuler = mnuView->addAction(QStringLiteral("&Ruler"), this, [this] { miVRuler_Click(); });
    miVToolbar = mnuView->addAction(QStringLiteral("&Toolbar"), this, [this] { miVToolbar_Click(); });
    for (QAction *a : {miVTOC, miVRuler, miVToolbar}) a->setCheckable(true);

    // ---- the viewer area: tools, contents, ruler and pages ----
    mClient = new Client(this);
    layout->addWidget(mClient, 1);
    mArv = new QWidget(mClient);
    auto *arvLayout = new QVBoxLayout(mArv);
    arvLayout->setContentsMargins(0, 0, 0, 0);
    arvLayout->setSpacing(0);
    mToolbar = new QToolBar(mArv);
    mToolbar->setIconSize(QSize(20, 20));
    arvLayout->addWidget(mToolbar);
    mSplitter = new QSplitter(Qt::Horizontal, mArv);
    arvLayout->addWidget(mSplitter, 1);
    mContents = new QTreeWidget(mSplitter);
    mContents->setHeaderHidden(true);
    mContents->setRootIsDecorated(false);
    auto *pagesSide = new QWidget(mSplitter);
    auto *pagesLayout = new QVBoxLayout(pagesSide);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(0);
    mPreview = new Printing::PagePreview(pagesSide);
    mRuler = new Ruler(mPreview, pagesSide);
    pagesLayout->addWidget(mRuler);
    pagesLayout->addWidget(mPreview, 1);
    // Extra width goes to the pages side; the contents list keeps its own.
    mSplitter->setStretchFactor(1, 1);
    mSplitter->setSizes({180, 800});
    connect(mContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The stored page counts from 0 and the preview from 1, so an entry holding 4 opens page
        // 5.
        if (item) mPreview->setCurrentPage(item->data(0, Qt::UserRole).toInt() + 1);
    });
    // Tooltip events over the pages arrive at the preview's viewport, not at this dialog;
    // eventFilter picks them up there.
    mPreview->viewport()->installEventFilter(this);
    connect(mPreview, &Printing::PagePreview::zoomChanged, mRuler, [this] { mRuler->update(); });
    // One connection serves every tool, those inserted later included, so a new tool needs only an
    // id and a case in arv_ToolbarClick.
    connect(mToolbar, &QToolBar::actionTriggered, this, [this](QAction *a) { arv_ToolbarClick(a); });

    // The viewer's own tools, then the window's.
    struct Own {
        int id;
        const char *icon, *tip;
    };
    const Own own[] = {{ToolPrint, "document-print", "Print"},       {ToolContents, "view-list-tree", "Table of Contents"},
                       {ToolCopyPage, "edit-copy", "Copy Page"},    {ToolPrevious, "go-previous", "Previous Page"},
                       {ToolNext, "go-next", "Next Page"},          {ToolZoomIn, "zoom-in", "Zoom In"},
                       {ToolZoomOut, "zoom-out", "Zoom Out"},       {ToolWholePage, "zoom-fit-best", "Whole Page"},
                       {ToolPageWidth, "zoom-fit-width", "Page Width"}};
    // The current size as position puts each tool at the end, keeping the order of the table.
    for (const Own &o : own) insertTool(int(mTools.size()), o.id, QString::fromLatin1(o.icon), QString::fromLatin1(o.tip));
    tool(ToolContents)->setCheckable(true);

    mPrinterLayout = Printing::PageDocument::defaultLayout();
    // Set before the first size is given below, and after mArv exists, which Form_Resize places.
    mClient->onResize = [this] { Form_Resize(); };
    // Form_Load: the window's tools, then the contents pane.
    subCustomizeToolbar();
    setRulerVisible(false);
    setTocVisible(true);
    resize(Twips::toPixelsX(12645), Twips::toPixelsY(8910));
}

frmBXreportViewer::~frmBXreportViewer() = default;

// Puts a tool at the same place in the toolbar and in mTools. The two must stay in step, because
// later positions are worked out from mTools alone.
void frmBXreportViewer::insertTool(int position, int id, const QString &icon, const QString &tip) {
    auto *a = new QAction(QString(), mToolbar);
    a->setData(id);
    a->setIcon(QIcon::fromTheme(icon));
    a->setToolTip(tip);
    a->setText(tip);
    position = std::clamp(position, 0, int(mTools.size()));
    // A null action makes insertAction add at the end, which is the case when position equals the
    // size.
    QAction *before = position < mTools.size() ? mTools[position] : nullptr;
    mToolbar->insertAction(before, a);
    mTools.insert(position, a);
}

// Each tool at its place in the tool list, counted after the insertions before it.
void frmBXreportViewer::subCustomizeToolbar() {
    // After this the list begins Print, Export, Contents, Copy Page, so position 3 below puts
    // Ruler right after Contents. miVRuler_Click relies on that position.
    insertTool(1, ToolExport, QStringLiteral("document-save-as"), QStringLiteral("Export"));
    insertTool(3, ToolRuler, QStringLiteral("format-indent-more"), QStringLiteral("Ruler"));
    tool(ToolRuler)->setCheckable(true);
    tool(ToolRuler)->setChecked(mRulerOn);
    // First before Previous, Last after Next.
    insertTool(int(mTools.indexOf(tool(ToolPrevious))), ToolFirst, QStringLiteral("go-first"), QStringLiteral("First Page"));
    // Looked up again because First has just moved Next from 6 to 7; Last therefore goes in at 8.
    insertTool(int(mTools.indexOf(tool(ToolNext))) + 1, ToolLast, QStringLiteral("go-last"), QStringLiteral("Last Page"));
}

// Finds a tool by its id wherever it stands, or gives null. A caller that uses the result
// unchecked must have inserted the tool first.
QAction *frmBXreportViewer::tool(int id) const {
    for (QAction *a : mTools)
        if (a->data().toInt() == id) return a;
    return nullptr;
}

QAction *frmBXreportViewer::toolAt(int position) const { return position >= 0 && position < mTools.size() ? mTools[position] : nullptr; }

// The order matters: the document is built from the pages just stored, and the preview gets the
// address of the member mDoc, not of a temporary. An empty set hands the preview null and leaves
// the contents list empty.
void frmBXreportViewer::setPages(ReportEngine::ReportPages pages) {
    mPages = std::move(pages);
    mDoc = ReportEngine::pageDocument(mPages);
    mPreview->setDocument(mPages.isEmpty() ? nullptr : &mDoc);
    fillContents();
}

void frmBXreportViewer::fillContents() {
    mContents->clear();
    for (const ReportEngine::ContentsEntry &e : mPages.contents) {
        auto *item = new QTreeWidgetItem(mContents, {e.title});
        item->setData(0, Qt::UserRole, e.firstPage);
    }
}

int frmBXreportViewer::showModal() { return Prompt::ExecDialog(*this, QStringLiteral("frmBXreportViewer")); }

void frmBXreportViewer::Form_Resize() {
    const int mx = Twips::toPixelsX(ViewerMargin), my = Twips::toPixelsY(ViewerMargin);
    const QRect inner = mClient->rect();
    // An area smaller than its two margins gives a size of 0 instead of a negative one.
    mArv->setGeometry(mx, my, std::max(0, inner.width() - 2 * mx), std::max(0, inner.height() - 2 * my));
}

// Keeps the flag, the pane and the tool's check mark together, so callers need not touch the mark.
void frmBXreportViewer::setTocVisible(bool on) {
    mToc = on;
    mContents->setVisible(on);
    if (QAction *t = tool(ToolContents)) t->setChecked(on);
}

// Unlike setTocVisible this leaves the tool's check mark alone; both callers that toggle the ruler
// set it themselves.
void frmBXreportViewer::setRulerVisible(bool on) {
    mRulerOn = on;
    mRuler->setVisible(on);
}

// The toolbar holds no tool for hiding itself, so the View menu is what brings it back.
void frmBXreportViewer::setToolbarVisible(bool on) {
    mToolbarOn = on;
    mToolbar->setVisible(on);
}

// Gives the full text under the pointer when the page shows it cut short, and an empty string
// otherwise, which eventFilter takes as no tip. The position is in viewport coordinates.
QString frmBXreportViewer::tipAt(const QPoint &viewportPos) const {
    const Printing::PagePreview::PagePoint at = mPreview->pagePointAt(viewportPos);
    if (at.page < 1 || at.page > pageCount()) return QString();
    // Page numbers run from 1, the list from 0; the check above keeps the index in range.
    const QList<ReportEngine::PlacedItem> &items = mPages.pages[at.page - 1].items;
    // The topmost text there; a text under it is hidden anyway.
    for (auto i = items.crbegin(); i != items.crend(); ++i) {
        // Items that are not text are passed over, so a frame or shading drawn above a text does
        // not hide its tip. normalized turns a box with negative width or height the right way
        // round first.
        if (i->kind != ReportEngine::ItemKind::Text || !i->box.normalized().contains(at.twips)) continue;
        if (i->text.isEmpty()) return QString();
        // Measured as the page elides it: a text that fits on one line was shown whole.
        const QString line = ReportEngine::elidedText(i->text, i->font, i->box.width());
        // Line breaks become spaces before the comparison, so a text that differs from its shown
        // line only by them counts as shown whole.
        return line == QString(i->text).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
                   ? QString()
                   : i->text;
    }
    return QString();
}

bool frmBXreportViewer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == mPreview->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty()) {
            // Takes away a tip still showing from the text the pointer has just left.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, mPreview->viewport());
        }
        // The event ends here in both cases, so the viewport does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmBXreportViewer::arv_ToolbarClick(QAction *t) {
    if (!t) return;
    switch (t->data().toInt()) {
    case ToolExport: subExportPages(); break;
    case ToolRuler:
        // The flag is flipped first and the mark then set from it, so the two agree whatever the
        // click did to the mark.
        setRulerVisible(!mRulerOn);
        t->setChecked(mRulerOn);
        break;
    case ToolFirst:
        if (pageCount() > 0) mPreview->setCurrentPage(1);
        break;
    case ToolLast:
        if (pageCount() > 0) mPreview->setCurrentPage(pageCount());
        break;
    case ToolPrint: miFPrint_Click(); break;
    case ToolContents: setTocVisible(!mToc); break;
    case ToolCopyPage: miECopyPage_Click(); break;
    case ToolPrevious: mPreview->previousPage(); break;
    case ToolNext: mPreview->nextPage(); break;
    case ToolZoomIn: mPreview->zoomIn(); break;
    case ToolZoomOut: mPreview->zoomOut(); break;
    case ToolWholePage: mPreview->setZoomMode(Printing::PagePreview::WholePage); break;
    case ToolPageWidth: mPreview->setZoomMode(Printing::PagePreview::PageWidth); break;
    default: break;
    }
    // A tool may have moved or resized the page, and the ruler draws from where the page now
    // stands.
    mRuler->update();
}

// Reached from both the File menu and the toolbar; with no pages it does nothing, as printing
// does.
void frmBXreportViewer::subExportPages() {
    if (pageCount() > 0) showReportExport(mPages, this);
}

void frmBXreportViewer::miFPrint_Click() {
    if (pageCount() > 0) Printing::printWithDialog(mDoc, this, windowTitle());
}

void frmBXreportViewer::miFPrinterSetup_Click() { Printing::runPageSetupDialog(mPrinterLayout, this); }

void frmBXreportViewer::miECopyPage_Click() {
    // Without this the clamp below would get an upper bound of 0 under its lower bound of 1, which
    // std::clamp does not allow.
    if (pageCount() == 0) return;
    QApplication::clipboard()->setImage(mDoc.image(std::clamp(mPreview->currentPage(), 1, pageCount()), 150));
}

void frmBXreportViewer::mnuView_Click() {
    miVTOC->setChecked(mToc);
    miVToolbar->setChecked(mToolbarOn);
    miVRuler->setChecked(mRulerOn);
}

void frmBXreportViewer::miVTOC_Click() { setTocVisible(!mToc); }

void frmBXreportViewer::miVToolbar_Click() { setToolbarVisible(!mToolbarOn); }

void frmBXreportViewer::miVRuler_Click() {
    setRulerVisible(!mRulerOn);
    // Position 3 is where subCustomizeToolbar put Ruler; a tool inserted before it would make this
    // mark the wrong one.
    if (QAction *t = toolAt(3)) t->setChecked(mRulerOn);
}

// When the opener has set WA_DeleteOnClose, as Print Preview does, this also destroys the viewer.
void frmBXreportViewer::mnuFileClose_Click() { close(); }
