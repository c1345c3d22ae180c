/*
 * Wires the tools, menus and zoom boxes to a preview and to the page document this window owns.
 * Clicks reach runTool, a virtual dispatch by key that turns pages, prints, closes or calls a
 * command set by the page's owner. Zoom travels both ways: a box choice sets the preview, whose
 * zoomChanged comes back to zoomShown to update the boxes for zooms made elsewhere. mSettingZoom
 * is raised while this class sets a percentage, so that the echo is ignored. Closing or reset
 * replaces the document, so references taken from document() end there.
 */
#include "platform/printing/PreviewWindow.h"
#include "platform/EscapeClose.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/prompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Printing {

namespace {

// The number at the start of a text as a user types it: blanks, a sign,
// digits with one decimal point, an exponent; nothing when there is none.
std::optional<double> leadingNumber(const QString &text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    const int digitsFrom = i;
    while (i < t.size() && t[i].isDigit()) ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
    }
    // No digit was read: the text is empty, a bare sign or a lone point. A text like .5 passes, as
    // two characters were taken.
    if (i == digitsFrom || (i == digitsFrom + 1 && t[digitsFrom] == u'.')) return std::nullopt;
    int end = i;
    // An exponent counts only with digits after it, so 2e reads as 2 and 2e1 as 20. Whatever
    // follows the number is dropped, which lets 75% read as 75.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        int j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) ++j;
        const int expFrom = j;
        while (j < t.size() && t[j].isDigit()) ++j;
        if (j > expFrom) end = j;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A percentage as the zoom takes it: whole, within the zoom's bounds.
int zoomOf(double percent) {
    // Clamped before the conversion, so a huge number becomes 800 rather than overflowing int.
    // Under the default rounding mode 62.5 gives 62.
    return int(std::nearbyint(std::clamp(percent, double(PagePreview::MinZoom), double(PagePreview::MaxZoom))));
}

// The order must match PagePreview::ZoomMode, since chooseZoomMode casts the index to it. reset
// looks up PageWidth here and 100% in the list below by their text, so both must stay.
const QStringList kZoomModes{QStringLiteral("Percentage"), QStringLiteral("Thumbnail"), QStringLiteral("TwoPages"),
                             QStringLiteral("WholePage"), QStringLiteral("PageWidth")};
const QStringList kPercentages{QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")};

} // namespace

// The order matters: reset at the end uses the preview, both boxes, the page label and the
// percentage tool, so these must exist first, and the tool must be in mTools, the only list that
// tool searches.
PreviewWindow::PreviewWindow(QWidget *parent) : QMainWindow(parent), mDoc(std::make_unique<PageDocument>()) {
    EscapeClose::install(this, [this] { runTool(QStringLiteral("ID_Close")); });
    mPreview = new PagePreview(this);
    setCentralWidget(mPreview);

    QToolBar *bar = mBar = addToolBar(tr("Print Preview"));
    bar->setObjectName(QStringLiteral("Print Preview"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(addTool(QStringLiteral("ID_PrintPicture"), tr("Print"), tr("Print")));
    bar->addSeparator();
    auto *zoomLabel = new QLabel(tr("&Zoom"), bar);
    QAction *zoomLabelTool = bar->addWidget(zoomLabel);
    zoomLabelTool->setObjectName(QStringLiteral("ID_Zoom"));
    zoomLabelTool->setToolTip(tr("Zoom"));
    mTools.append(zoomLabelTool);
    mZoomBox = new QComboBox(bar);
    mZoomBox->addItems(kZoomModes);
    mZoomBox->setToolTip(tr("Zoom"));
    zoomLabel->setBuddy(mZoomBox);
    QAction *zoomTool = bar->addWidget(mZoomBox);
    zoomTool->setObjectName(QStringLiteral("ID_cmbZoom"));
    mTools.append(zoomTool);
    mPercentBox = new QComboBox(bar);
    mPercentBox->addItems(kPercentages);
    mPercentBox->setEditable(true);
    // Typed numbers stay out of the list, so its indexes go on matching kPercentages, as reset
    // needs.
    mPercentBox->setInsertPolicy(QComboBox::NoInsert);
    mPercentBox->setToolTip(tr("Percentage"));
    QAction *percentTool = bar->addWidget(mPercentBox);
    percentTool->setObjectName(QStringLiteral("ID_cmbPercentage"));
    mTools.append(percentTool);
    bar->addSeparator();
    bar->addAction(addTool(QStringLiteral("ID_Gotopage"), tr("&Go to page"), tr("Go to page")));
    bar->addSeparator();
    bar->addAction(addTool(QStringLiteral("ID_First"), tr("Fi&rst")));
    bar->addAction(addTool(QStringLiteral("ID_Previous"), tr("Pre&vious")));
    bar->addAction(addTool(QStringLiteral("ID_Next"), tr("Ne&xt")));
    bar->addAction(addTool(QStringLiteral("ID_Last"), tr("L&ast")));
    bar->addSeparator();
    bar->addAction(addTool(QStringLiteral("ID_ClosePicture"), tr("&Close"), tr("Close")));

    QMenu *file = mFileMenu = menuBar()->addMenu(tr("&File"));
    file->menuAction()->setObjectName(QStringLiteral("ID_File"));
    mTools.append(file->menuAction());
    file->addAction(addTool(QStringLiteral("ID_Printer/Pagesetup"), tr("Printer/Page &setup")));
    file->addAction(addTool(QStringLiteral("ID_Print"), tr("&Print")));
    file->addAction(addTool(QStringLiteral("ID_SaveasWordDoc"), tr("&Save as Word Doc")));
    file->addAction(addTool(QStringLiteral("ID_Close"), tr("&Close")));
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("ID_Edit"));
    mTools.append(edit->menuAction());
    edit->addAction(addTool(QStringLiteral("ID_EditCopytoClipboard"), tr("&Copy to Clipboard"),
                            tr("Copy the current page to clipboard")));
    edit->setToolTipsVisible(true);

    mPageLabel = new QLabel(this);
    statusBar()->addWidget(mPageLabel);

    // activated follows a user's choice, not setCurrentIndex, so code here can move the boxes
    // without running these slots again.
    connect(mZoomBox, qOverload<int>(&QComboBox::activated), this, &PreviewWindow::chooseZoomMode);
    connect(mPercentBox, qOverload<int>(&QComboBox::activated), this, &PreviewWindow::choosePercentage);
    connect(mPreview, &PagePreview::pageChanged, this, &PreviewWindow::updatePageText);
    connect(mPreview, &PagePreview::zoomChanged, this, &PreviewWindow::zoomShown);

    tool(QStringLiteral("ID_SaveasWordDoc"))->setEnabled(false);
    tool(QStringLiteral("ID_EditCopytoClipboard"))->setEnabled(false);
    reset();
}

// Defined here because unique_ptr needs the complete PageDocument to delete it. Members go before
// child widgets, so the document is already gone when the preview is destroyed, and the preview's
// destructor must not read it.
PreviewWindow::~PreviewWindow() = default;

QAction *PreviewWindow::addTool(const QString &key, const QString &caption, const QString &tip) {
    auto *a = new QAction(caption, this);
    a->setObjectName(key);
    if (!tip.isEmpty()) a->setToolTip(tip);
    // The key is captured by value, as the reference may not outlive this call. The virtual
    // runTool lets a subclass answer the click.
    connect(a, &QAction::triggered, this, [this, key] { runTool(key); });
    mTools.append(a);
    return a;
}

QAction *PreviewWindow::tool(const QString &key) const {
    for (QAction *a : mTools)
        if (a->objectName() == key) return a;
    return nullptr;
}

void PreviewWindow::reset(QPageLayout::Orientation orientation) {
    // The new document starts from the old one's layout, so the paper size carries over and the
    // orientation is what changes.
    QPageLayout layout = mDoc->pageLayout();
    layout.setOrientation(orientation);
    mDoc = std::make_unique<PageDocument>(layout);
    {
        // Without the flag, setZoom's signal would make zoomShown replace 100% in the box by a
        // plain 100. Keeping the earlier value lets a nested setting restore the outer one's flag.
        const bool was = std::exchange(mSettingZoom, true);
        mZoomBox->setCurrentIndex(kZoomModes.indexOf(QStringLiteral("PageWidth")));
        mPercentBox->setCurrentIndex(kPercentages.indexOf(QStringLiteral("100%")));
        tool(QStringLiteral("ID_cmbPercentage"))->setEnabled(true);
        // The preview still points at the document destroyed above; it must let go before setZoom,
        // whose relayout would read it.
        mPreview->setDocument(nullptr);
        mPreview->setZoom(100);
        mSettingZoom = was;
    }
    updatePageText();
}

void PreviewWindow::showDocument() {
    mDoc->endDoc();
    mPreview->setDocument(mDoc.get());
    updatePageText();
}

void PreviewWindow::updatePageText() { mPageLabel->setText(mPreview->pageText()); }

// From PageWidth at 63 percent, for example, Home sets 73: the percentage box is enabled, the zoom
// box moves to Percentage and the text becomes 73. A switch to a fitting mode signals too, but is
// passed over because the mode is then not Percentage.
void PreviewWindow::zoomShown(int percent) {
    // A zoom reached by the keys, which no entry names, shows as a plain number.
    if (mSettingZoom || mPreview->zoomMode() != PagePreview::Percentage) return;
    // Zoomed from a fitting mode: the zoom is a percentage again.
    QAction *percentTool = tool(QStringLiteral("ID_cmbPercentage"));
    // chooseZoomMode disables this tool for the fitting modes, so its state tells which kind of
    // mode the boxes show.
    if (!percentTool->isEnabled()) {
        percentTool->setEnabled(true);
        mZoomBox->setCurrentIndex(PagePreview::Percentage);
    }
    mPercentBox->setEditText(QString::number(percent));
}

void PreviewWindow::chooseZoomMode(int index) {
    if (index < 0 || index >= kZoomModes.size()) return;
    if (mZoomBox->currentIndex() != index) mZoomBox->setCurrentIndex(index);
    if (index != PagePreview::Percentage) {
        tool(QStringLiteral("ID_cmbPercentage"))->setEnabled(false);
        mPreview->setZoomMode(PagePreview::ZoomMode(index));
        return;
    }
    tool(QStringLiteral("ID_cmbPercentage"))->setEnabled(true);
    // The percentage box keeps its text while a fitting mode holds, so going back to Percentage
    // returns to that number; a text without one gives 100.
    const auto v = leadingNumber(mPercentBox->currentText());
    const bool was = std::exchange(mSettingZoom, true);
    mPreview->setZoom(v ? zoomOf(*v) : 100);
    mSettingZoom = was;
}

void PreviewWindow::choosePercentage(int index) {
    if (index >= 0 && index < mPercentBox->count() && mPercentBox->currentIndex() != index) mPercentBox->setCurrentIndex(index);
    const auto v = leadingNumber(mPercentBox->currentText());
    // A text without a number leaves both zoom and mode as they are.
    if (!v) return;
    // Chosen while a fitting mode holds (only code can, the box is off then): a percentage again.
    QAction *percentTool = tool(QStringLiteral("ID_cmbPercentage"));
    if (!percentTool->isEnabled()) {
        percentTool->setEnabled(true);
        mZoomBox->setCurrentIndex(PagePreview::Percentage);
    }
    const bool was = std::exchange(mSettingZoom, true);
    mPreview->setZoom(zoomOf(*v));
    mSettingZoom = was;
}

void PreviewWindow::GoToFirstPage() { mPreview->firstPage(); }
void PreviewWindow::GoToPreviousPage() { mPreview->previousPage(); }
void PreviewWindow::GoToNextPage() { mPreview->nextPage(); }
void PreviewWindow::GoToLastPage() { mPreview->lastPage(); }

void PreviewWindow::GoToPageNumber() {
    bool cancelled = false;
    const QString answer = Prompt::InputBox(tr("Go to Page"), QString(), QString::number(mPreview->currentPage()),
                                            &cancelled, this);
    if (cancelled) return;
    const auto v = leadingNumber(answer);
    // The bound keeps the number within int before the conversion. 2.5 then becomes 2 and 3.5
    // becomes 4, and setCurrentPage refuses a page that does not exist.
    if (!v || std::fabs(*v) > 1e9) return;
    // Halves go to the even page, as whole numbers are rounded everywhere here.
    mPreview->setCurrentPage(int(std::nearbyint(*v)));
}

void PreviewWindow::setPrintCommand(std::function<void()> command) { mPrint = std::move(command); }
void PreviewWindow::setPageSetupCommand(std::function<void()> command) { mPageSetup = std::move(command); }
void PreviewWindow::setSaveAsWordDocCommand(std::function<void()> command) {
    mWordDoc = std::move(command);
    // An empty function takes the command away and disables the entry again.
    tool(QStringLiteral("ID_SaveasWordDoc"))->setEnabled(bool(mWordDoc));
}
void PreviewWindow::setCopyToClipboardCommand(std::function<void()> command) {
    mCopy = std::move(command);
    tool(QStringLiteral("ID_EditCopytoClipboard"))->setEnabled(bool(mCopy));
}

void PreviewWindow::defaultPageSetup() {
    // The dialog works on a copy, so the document keeps its layout and an accepted one leaves only
    // through the signal.
    QPageLayout layout = mDoc->pageLayout();
    if (runPageSetupDialog(layout, this)) emit pageSetupChosen(layout);
}

// Print and Close have separate keys on the tool bar and in the menu, so that tool can tell the
// actions apart; each pair meets here in one branch. An owner's command replaces the built-in
// print or page set-up rather than running beside it.
void PreviewWindow::runTool(const QString &key) {
    if (key == QLatin1String("ID_PrintPicture") || key == QLatin1String("ID_Print")) {
        if (mPrint) mPrint();
        else printWithDialog(*mDoc, this, windowTitle());
    } else if (key == QLatin1String("ID_Gotopage")) {
        GoToPageNumber();
    } else if (key == QLatin1String("ID_First")) {
        GoToFirstPage();
    } else if (key == QLatin1String("ID_Previous")) {
        GoToPreviousPage();
    } else if (key == QLatin1String("ID_Next")) {
        GoToNextPage();
    } else if (key == QLatin1String("ID_Last")) {
        GoToLastPage();
    } else if (key == QLatin1String("ID_ClosePicture") || key == QLatin1String("ID_Close")) {
        close();
    } else if (key == QLatin1String("ID_Printer/Pagesetup")) {
        if (mPageSetup) mPageSetup();
        else defaultPageSetup();
    } else if (key == QLatin1String("ID_SaveasWordDoc")) {
        if (mWordDoc) mWordDoc();
    } else if (key == QLatin1String("ID_EditCopytoClipboard")) {
        if (mCopy) mCopy();
    }
}

void PreviewWindow::closeEvent(QCloseEvent *event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // The orientation is passed on because reset would otherwise turn a landscape page to
    // Portrait. closed comes after the reset, so its listeners find an empty document; a refused
    // close keeps the page and emits nothing.
    reset(mDoc->orientation());
    emit closed();
}

} // namespace Printing
