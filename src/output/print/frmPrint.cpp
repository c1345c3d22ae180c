// The print window: loading, placement, its tools, re-running and closing;
// printer set-up and export. The job is frmPrint_job.cpp, the grid rules
// frmPrint_grid.cpp.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"
#include "output/report/ReportsOpening.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "help/Help.h"
#include "shell/WindowHandle.h"
#include "common/StartupSettings.h"
#include "platform/office/Zip.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/WordDocument.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScopeGuard>
#include <QToolBar>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("PrintPreviewWindow");

frmPrint::ReportFormatSource &formatSource() {
    static frmPrint::ReportFormatSource source;
    return source;
}

// A stored placement value as twips: its leading number rounded, the default when it has none.
int storedTwips(const char *key, int def) {
    const QString text = Registry::fcnGetSetting(kSection, QString::fromLatin1(key), QString::number(def));
    double v = 0;
    if (!StartupSettings::fcnLeadingNumber(text, v) || !std::isfinite(v) || std::fabs(v) > 1e9) return 0;
    return int(std::nearbyint(v));
}

bool anyPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

} // namespace

frmMain *PrintSupport::mainOf(const frmPrint &w) {
    if (frmMain *m = windowOf(gProcess().gfrmMain)) return m;
    return windowOf(w.mParentFrmMain);
}

ModelContext *PrintSupport::printedModel(const frmPrint &w) {
    if (frmMain *m = mainOf(w)) return modelOf(m);
    return w.handedModel();
}

std::shared_ptr<PrintWindowHost> PrintSupport::hostOf(const frmPrint &w) {
    if (frmMain *m = mainOf(w)) return printWindowHost(*m);
    return w.handedHost();
}

// The host of the window this print window belongs to, else the one handed
// with a model; null with neither.
std::shared_ptr<PrintWindowHost> frmPrint::ownerHost() const {
    if (frmMain *owner = windowOf(mParentFrmMain)) return printWindowHost(*owner);
    return mHandedHost;
}

void frmPrint::printModel(ModelContext &model, std::shared_ptr<PrintWindowHost> host) {
    mHandedModel = &model;
    mHandedHost = std::move(host);
}

frmPrint::frmPrint(QWidget *parent) : PreviewWindow(parent) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlag(Qt::Window, true);
    // As designed: left 990, top 2130, width 11250, height 6765 twips.
    setGeometry(Twips::toPixelsX(990), Twips::toPixelsY(2130), Twips::toPixelsX(11250), Twips::toPixelsY(6765));

    // The toolbar's "SaveAsDoc" beside Print.
    QToolBar *bar = printToolBar();
    QAction *print = tool(QStringLiteral("ID_PrintPicture"));
    const QList<QAction *> onBar = bar->actions();
    const qsizetype at = onBar.indexOf(print);
    QAction *saveAsDoc = addTool(QStringLiteral("ID_SaveAsDoc"), tr("SaveAsDoc"), tr("Save as Word Document"));
    bar->insertAction(at + 1 < onBar.size() ? onBar.at(at + 1) : nullptr, saveAsDoc);

    // File: Refresh, Printer/Page setup, Print, Save as Word Document, Close.
    QMenu *file = fileMenu();
    QAction *refresh = addTool(QStringLiteral("ID_Refresh"), tr("R&efresh"));
    file->insertAction(file->actions().value(0), refresh);
    QAction *wordDoc = tool(QStringLiteral("ID_SaveasWordDoc"));
    QAction *saveAs = addTool(QStringLiteral("ID_SaveasWordDocument"), tr("Save as Word &Document"));
    file->insertAction(wordDoc, saveAs);
    wordDoc->setVisible(false);
    setSaveAsWordDocCommand([this] { subSaveAsWordDocument(); });
    setCopyToClipboardCommand([this] { subCopyPageToClipboard(); });

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("ID_Help"));
    help->addAction(addTool(QStringLiteral("ID_Contents"), tr("&Contents and Index")));
    // In the tool set, on no bar.
    addTool(QStringLiteral("ID_Index"), tr("I&ndex"));
    addTool(QStringLiteral("ID_Options"), tr("&Options"));
    addTool(QStringLiteral("ID_Printing"), tr("P&rinting"));
}

frmPrint::~frmPrint() = default;

frmPrint &frmPrint::shared() {
    static QPointer<frmPrint> w;
    if (!w) w = new frmPrint(nullptr);
    return *w;
}

void frmPrint::setReportFormatSource(ReportFormatSource source) { formatSource() = std::move(source); }

std::optional<frmPrint::ReportFormat> frmPrint::reportsDialog() const {
    if (!formatSource()) return std::nullopt;
    return formatSource()(PrintSupport::printedModel(*this));
}

// ---- loading and placement ------------------------------------------------------------------

void frmPrint::Form_Load() {
    if (mParentFrmMain.isNull()) mParentFrmMain = gProcess().gfrmMain;
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        const QRect g = geometry();
        const int left = storedTwips("WindowLeft", qRound(Twips::fromPixelsX(g.x())));
        const int top = storedTwips("WindowTop", qRound(Twips::fromPixelsY(g.y())));
        const int width = storedTwips("WindowWidth", qRound(Twips::fromPixelsX(g.width())));
        const int height = storedTwips("WindowHeight", qRound(Twips::fromPixelsY(g.height())));
        if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const double sw = Twips::fromPixelsX(s->geometry().width());
            const double sh = Twips::fromPixelsY(s->geometry().height());
            if (sw >= double(left) + width && sh >= double(top) + height && width > 0 && height > 0) {
                setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
            } else {
                const double w = 0.75 * sw, h = 0.75 * sh;
                setGeometry(Twips::toPixelsX((sw - w) / 2), Twips::toPixelsY((sh - h) / 2), Twips::toPixelsX(w),
                            Twips::toPixelsY(h));
            }
        }
    }
    // Wide enough for every tool of its bar, none of them behind the bar's
    // extension button, as far as the screen allows.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect room = s ? s->availableGeometry() : QRect();
        int need = printToolBar()->sizeHint().width() + 4;
        if (s) need = std::min(need, room.width());
        if (width() < need) {
            // It grows about its middle, and stays on the screen.
            int left = x() - (need - width()) / 2;
            if (s) left = std::clamp(left, room.left(), room.right() + 1 - need);
            setGeometry(left, y(), need, height());
        }
    }
    if (anyPrinter())
        tool(QStringLiteral("ID_PrintPicture"))
            ->setToolTip(QStringLiteral("Print (") + QPrinterInfo::defaultPrinterName() + QStringLiteral(")"));
    // Percentage mode at 100 %.
    percentageBox()->setCurrentIndex(3);
    chooseZoomMode(Printing::PagePreview::Percentage);
    gSaveAsWordDoc = false;
    if (const auto owner = ownerHost()) owner->setPrintLoaded(true);
    mLoaded = true;
}

void frmPrint::savePlacement() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    const QRect g = geometry();
    Registry::subSaveSetting(kSection, QStringLiteral("WindowTop"), qRound(Twips::fromPixelsY(g.y())));
    Registry::subSaveSetting(kSection, QStringLiteral("WindowLeft"), qRound(Twips::fromPixelsX(g.x())));
    Registry::subSaveSetting(kSection, QStringLiteral("WindowWidth"), qRound(Twips::fromPixelsX(g.width())));
    Registry::subSaveSetting(kSection, QStringLiteral("WindowHeight"), qRound(Twips::fromPixelsY(g.height())));
}

// ---- the tools ------------------------------------------------------------------------------------

void frmPrint::runTool(const QString &key) {
    // Whatever the tool, the model report is over afterwards (the pointer
    // comes back by the guards of what the tool runs).
    const auto after = qScopeGuard([] { Engine::calcState().gPrintingModelReport = false; });
    if (key == QLatin1String("ID_PrintPicture") || key == QLatin1String("ID_Print")) {
        gProcess().gPrintCaller = 5;
        PrintSetup();
    } else if (key == QLatin1String("ID_SaveAsDoc") || key == QLatin1String("ID_SaveasWordDocument") ||
               key == QLatin1String("ID_SaveasWordDoc")) {
        subSaveAsWordDocument();
    } else if (key == QLatin1String("ID_Gotopage")) {
        subGoToPage();
    } else if (key == QLatin1String("ID_ClosePicture") || key == QLatin1String("ID_Close")) {
        subClosePreview();
    } else if (key == QLatin1String("ID_Refresh")) {
        subRefreshPreview();
    } else if (key == QLatin1String("ID_Printer/Pagesetup")) {
        PrintOptionsSetup();
    } else if (key == QLatin1String("ID_EditCopytoClipboard")) {
        subCopyPageToClipboard();
    } else if (key == QLatin1String("ID_Contents") || key == QLatin1String("ID_Index")) {
        subShowHelp();
    } else if (key == QLatin1String("ID_Printing")) {
        // Back to the reports dialog that laid this report out.
        const ModelContext *m = PrintSupport::printedModel(*this);
        if (m && Reports::loadedFor(*m)) ModelReport::showReportsAgain(*m);
    } else {
        PreviewWindow::runTool(key);
    }
}

void frmPrint::subGoToPage() { GoToPageNumber(); }

void frmPrint::subShowHelp() {
    // A missing help file is not this window's business: nothing is said.
    Guards::Quietly("frmPrint::subShowHelp", [] {
        if (QFileInfo::exists(QDir(modHTMLHelp::fcnHelpFolder()).filePath(QStringLiteral("index.html"))))
            modHTMLHelp::subShowHelpContents();
    });
}

void frmPrint::subRefreshPreview() {
    // Laid out again as it was started. A job given up now leaves nothing to
    // show: the window closes as the close command does.
    Print_ActiveControl();
    if (gProcess().gPrintAborted) {
        gProcess().gPrintAborted = false;
        subClosePreview();
    }
}

void frmPrint::PrintOptionsSetup() {
    QPageLayout layout = vp().pageLayout();
    if (!Printing::runPageSetupDialog(layout, this)) return;
    vp().setPageLayout(layout);
    gProcess().gPrintOrientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    FlagGuard<bool> printing(gProcess().gPrintingOn, true);
    subRefreshPreview();
}

// ---- printer set-up -----------------------------------------------------------------------------

bool frmPrint::PrintSetup() {
    auto &ps = gProcess();
    if (!mPrinter) mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter &printer = *mPrinter;
    frmMain *main = windowOf(mParentFrmMain);
    if (!main) main = windowOf(ps.gfrmMain);
    const std::shared_ptr<PrintWindowHost> host = main ? printWindowHost(*main) : mHandedHost;
    // The data grid is offered landscape when it is yet to be laid out; the
    // preview's own Print offers the pages as the preview shows them, so that
    // confirming the dialog as offered prints them (a change of orientation
    // there is refused below, as the pages were laid out for the one shown).
    const bool fromPreview = ps.gPrintCaller == 5;
    const bool dataGrid = host && host->currentTab() == 8 && !Engine::calcState().gPrintingModelReport && !fromPreview;
    const QPageLayout::Orientation noted = vp().orientation();
    QPageLayout layout = vp().pageLayout();
    layout.setOrientation(dataGrid ? QPageLayout::Landscape : noted);
    printer.setPageLayout(layout);
    printer.setPrintRange(QPrinter::AllPages);
    if (!Printing::runPrintDialog(printer, std::max(1, vp().pageCount()), this)) return false;
    mFromPage = 1;
    mToPage = vp().pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        if (printer.fromPage() > 0) mFromPage = printer.fromPage();
        if (printer.toPage() > 0) mToPage = printer.toPage();
    }
    const int copies = printer.copyCount();
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    ps.gPrintOrientation = chosen == QPageLayout::Landscape ? 1 : 0;
    vp().setOrientation(chosen);
    // The paper chosen in the dialog: a job laid out after the set-up is laid
    // out on it; pages the preview holds already are fitted onto it as they
    // print (printDocument).
    if (!fromPreview) vp().setPageSize(printer.pageLayout().pageSize());
    if (chosen != noted && vp().pageCount() > 0) {
        // The pages keep their content; the page numbers, date and user line
        // go where the paper as now turned has its margins.
        for (int n = 1; n <= vp().pageCount(); ++n) vp().clearOverlays(n);
        subStampPages();
        preview()->update();
    }
    if (ps.gPrintCaller == 5 && chosen != noted) {
        Prompt::MsgBox(QStringLiteral("To change orientation when printing from the preview, you have to change it in the "
                                      "preview first using File|Printer/page setup menu,") +
                           QChar(13) +
                           QStringLiteral("and than set the same orientation value on the Layout tab of the Print Dialog "
                                          "window."),
                       Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        return false;
    }
    vp().setCopies(copies);
    if (ps.gPrintCaller == 5) {
        if (anyPrinter())
            tool(QStringLiteral("ID_PrintPicture"))
                ->setToolTip(QStringLiteral("Print (") + printer.printerName() + QStringLiteral(")"));
        vp().endDoc();
        const bool done = printDocument();
        if (frmMain *w = windowOf(ps.gfrmMain)) Guards::DoEvents(ModelFields::callFromDoEvents(*modelOf(w)));
        return done;
    }
    return true;
}

bool frmPrint::printDocument() {
    if (!mPrinter || vp().pageCount() < 1) return false;
    const int to = mToPage <= 0 ? vp().pageCount() : std::min(mToPage, vp().pageCount());
    const int from = std::max(1, mFromPage);
    if (from > to) return false;
    Printing::PrintProgress progress(this);
    if (!mPrinter->outputFileName().isEmpty()) {
        QString why;
        if (vp().writePdf(mPrinter->outputFileName(), &why, from, to, progress.callback(), mPrinter->pageLayout())) return true;
        if (progress.cancelled()) return false;
        Prompt::MsgBox(QStringLiteral("The PDF file %1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(mPrinter->outputFileName()), why),
                       Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        return false;
    }
    if (vp().print(*mPrinter, from, to, progress.callback(), mPrinter->pageLayout())) return true;
    if (progress.cancelled()) return false;
    Prompt::MsgBox(QStringLiteral("The printer %1 could not be started.").arg(mPrinter->printerName()),
                   Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
    return false;
}

// ---- copy and export ------------------------------------------------------------------------------

void frmPrint::subCopyPageToClipboard() {
    const int n = preview()->currentPage();
    if (n < 1 || n > vp().pageCount()) return;
    QClipboard *board = QGuiApplication::clipboard();
    board->clear();
    board->setImage(vp().image(n, Printing::WordPictureDpi, Qt::white));
}

void frmPrint::subSaveAsWordDocument() {
    FlagGuard<bool> saving(gSaveAsWordDoc, true);
    subExportPagesToWord();
}

void frmPrint::subExportPagesToWord() {
    if (vp().pageCount() < 1) return;
    QString path = Prompt::GetSaveFileName(QStringLiteral("Save as Word Document"), QString(),
                                           QStringLiteral("Word (*.docx);;All Files (*)"), this);
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".docx");
        // The dialog asked about the name it was given, not about this one.
        if (QFileInfo::exists(path) &&
            Prompt::MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                           Prompt::vbYesNo | Prompt::vbExclamation, QStringLiteral("Quorvane"), this) != Prompt::vbYes)
            return;
    }
    QString why;
    int code = 0;
    {
        ProgressWindow progress(QObject::tr("Writing %1 pages to the Word document %2...")
                                    .arg(vp().pageCount())
                                    .arg(QFileInfo(path).fileName()),
                                this, ProgressWindow::cancellable());
        if (Printing::writeWordDoc(vp(), path, &why, &code)) return;
        // Stopped by its Cancel before anything was written: nothing to tell.
        if (progress.cancelled()) return;
    }
    const bool full = Office::isDiskFull(code);
    Prompt::MsgBox(full ? QString::fromLatin1(Office::kDiskFull)
                        : QStringLiteral("Quorvane is unable to perform this operation. Contact Quorvane for technical support") +
                              QStringLiteral("\n\n") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + why,
                   full ? Prompt::vbOKOnly : Prompt::vbExclamation, full ? QString() : QStringLiteral("Quorvane"), this);
}

// ---- closing --------------------------------------------------------------------------------------

void frmPrint::subClosePreview() { close(); }

void frmPrint::restoreCaller() {
    const int caller = gProcess().gPrintCaller;
    if (caller == 1 || caller == 5) {
        Guards::Quietly("frmPrint close: main window", [&] {
            if (const auto host = PrintSupport::hostOf(*this)) host->show();
            if (const auto owner = ownerHost()) owner->setEnabled(true);
            ModelContext *model = PrintSupport::printedModel(*this);
            TreeControl *tree = model ? TreeViews::mtv(*model) : nullptr;
            if (tree && tree->isVisible()) tree->setFocus(Qt::OtherFocusReason);
        });
    }
    // The reports dialog that laid the report out comes back once this window has gone.
    const ModelContext *printed = PrintSupport::printedModel(*this);
    if (caller == 4 && printed && Reports::loadedFor(*printed)) ModelReport::showReportsAgainLater(*printed);
}

void frmPrint::closeEvent(QCloseEvent *event) {
    // Once: a close reached again while closing, or after the window was unloaded, does nothing more.
    if (mClosing || (!mLoaded && !isVisible())) {
        event->accept();
        return;
    }
    FlagGuard<bool> closing(mClosing, true);
    if (isVisible()) savePlacement();
    gControlToPrint = nullptr;
    PreviewWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    mLoaded = false;
    if (const auto owner = ownerHost()) owner->setPrintLoaded(false);
    // Giving the caller back while the program ends would show windows that are going.
    if (!QCoreApplication::closingDown()) restoreCaller();
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    if (ToolbarControl *bar = host ? host->tlbMain() : nullptr) {
        // The main toolbar is repainted once.
        bar->setRedraw(true);
        Guards::DoEvents(ModelFields::callFromDoEvents(*PrintSupport::printedModel(*this)));
        bar->setRedraw(false);
    }
}
