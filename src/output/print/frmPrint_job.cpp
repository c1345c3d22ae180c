// The print job: the document started, its content by the calling window
// and its view, ended and stamped; headings and page stamps.
#include "output/print/frmPrint.h"
#include "engine/ClusterInput.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint_report.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "assessment/UtilityCurveView.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "synthesis/frmSynthesis.h"
#include "group/ParticipantsView.h"
#include "group/frmFacilitator.h"
#include "group/frmPairIndiv.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>
#include <cmath>
#include <optional>
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"
#include "model/records.h"

namespace {

using Printing::PageDocument;
using PrintSupport::whole;

// Asks whether the widget would show if the window did. A main window that is itself hidden
// therefore does not change which pane is printed, and a null pointer counts as not shown.
bool shownIn(const QWidget *w, const QWidget *window) { return w && window && w->isVisibleTo(window); }

} // namespace

// ---- the job --------------------------------------------------------------------------------------

void frmPrint::Print_ActiveControl() {
    // The steps depend on their order: document started, callback and margins set, content laid
    // out, callback removed, pages stamped or discarded, other windows closed, result shown.
    auto &ps = gProcess();
    if (!mLoaded) Form_Load();
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    PrintWindowHost *win = host.get();
    clsMousePointer mp;
    mp.SetCursor();
    // Every way out: the references of this job are gone and no export runs.
    const auto after = qScopeGuard([&] {
        gSaveAsWordDoc = false;
        gControlToPrint = nullptr;
        gTVtoPrint = nullptr;
        ps.gGridToPrint = nullptr;
    });
    hide();
    const bool report = Engine::calcState().gPrintingModelReport;
    // Only a view job on tab 8 sets the orientation here, and it does so before the document
    // starts.
    if (!report && win && win->currentTab() == 8)
        vp().setOrientation(ps.gPrintOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The preview lets go of the document before its pages are made anew.
    preview()->setDocument(nullptr);
    // A large view takes seconds to lay out: the window counts the pages
    // made, and its Cancel drops them (the job changes nothing else).
    struct Cancelled {};
    // Held in an optional so that it can be closed by hand once the pages are done, before the
    // preview comes up.
    std::optional<ProgressWindow> progress;
    progress.emplace(QObject::tr("Making the pages to print..."), win ? win->frmMainWidget() : nullptr, ProgressWindow::cancellable());
    vp().startDoc();
    mNewPageStarted = false;
    // Called as pages are made, deep inside the content routines. Throwing is what lets a cancel
    // leave them at once, without each routine having to test for it.
    vp().setNewPageCallback([this](int page) {
        mNewPageStarted = true;
        // The text changes at pages 10, 20 and so on, while the cancel test runs for each page.
        if (page % 10 == 0) ProgressWindow::tell(QObject::tr("Making page %1...").arg(page));
        if (!ProgressWindow::tick()) throw Cancelled{};
    });
    subSetPageMargins();
    mTitleHeight = 0;

    bool ok = false;
    try {
        ok = report ? subPrintModelReport() : subPrintCurrentView();
        // A cancel that comes after the last new page meets no further callback, so it is picked
        // up here.
        if (progress->cancelled()) ps.gPrintAborted = true;
    } catch (const Cancelled &) {
        // This type is not derived from std::exception, so it needs its own handler. A cancel ends
        // without the message box a failure gets.
        ps.gPrintAborted = true;
    } catch (const std::exception &e) {
        // A content routine that failed leaves nothing worth showing.
        Globals::subWriteLog(QStringLiteral("Print_ActiveControl: ") + QString::fromUtf8(e.what()));
        Prompt::MsgBox(QStringLiteral("The printout could not be made: ") + QString::fromUtf8(e.what()),
                       Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        ps.gPrintAborted = true;
    }
    // Must come off here: the throw in it is caught only inside the try block above, and the steps
    // that follow are outside it.
    vp().setNewPageCallback({});
    if (ok && !ps.gPrintAborted) subEndAndStamp();
    // The flag may have been set by a cancel, a failure or a content routine that gave up. In each
    // case the pages made so far are dropped.
    if (ps.gPrintAborted) vp().discard();
    progress.reset();

    // The other windows of the main window that are open, unless they print themselves.
    const frmPeople *people = win ? win->mFrmPeople() : nullptr;
    const frmSynthesis *synthesis = win ? host->mFrmSynthesis().data() : nullptr;
    // Both flags are read before the windows are closed, because they are needed again below to
    // decide about showing, when the windows may be gone.
    const bool peoplePrinting = people && people->PrintPeopleOn;
    const bool synthesisPrinting = synthesis && synthesis->mPrintSynthesisOn;
    if (win) {
        Guards::Quietly("Print_ActiveControl: participants window", [&] {
            frmPeople *people = win->mFrmPeople();
            if (host->mfrmPeopleLoaded() && people && !peoplePrinting) people->mnuFileClose_Click();
        });
        Guards::Quietly("Print_ActiveControl: synthesis window", [&] {
            frmSynthesis *synthesis = host->mFrmSynthesis();
            if (host->mfrmSynthesisLoaded() && synthesis && !synthesisPrinting) synthesis->unloadWindow();
        });
        Guards::Quietly("Print_ActiveControl: facilitator window", [&] {
            // The facilitator window is closed only while the main window is previewing.
            if (host->mfrmFacilitatorLoaded() && win->mPreviewingOn())
                if (frmFacilitator *f = frmFacilitator::current()) f->close();
        });
    }
    Guards::Quietly("Print_ActiveControl: showing", [&] {
        if (ps.gPrintAborted) return;
        showDocument();
        // The preview window comes to the front only for a plain view job. A report, a
        // participants or synthesis window that prints itself, and a job sent straight to the
        // printer leave it hidden.
        if (!peoplePrinting && !synthesisPrinting && !report && !(win && win->mPrintToPrinter())) {
            show();
            raise();
            activateWindow();
        }
    });
}

// The order matters: an empty last page must go before the document ends, and the stamps come last
// because they print the total number of pages. A document of a single page keeps it even when it
// is empty.
void frmPrint::subEndAndStamp() {
    // A last page with nothing on it is dropped; every other page is stamped.
    if (vp().isOpen() && vp().currentY() <= vp().margins().top() && vp().pageCount() > 1) vp().discardOpenPage();
    vp().endDoc();
    subStampPages();
}

// One inch on each side, in twips. The stamps at the head of the page are placed from these
// margins, at 1440 - 600 = 840 from the top.
void frmPrint::subSetPageMargins() { vp().setMargins(QMarginsF(1440, 1440, 1440, 1440)); }

// The heading is rebuilt on each call. Without a model or a main window it becomes empty, so no
// name from an earlier job remains.
void frmPrint::subSetPrintModelName() {
    ModelContext *model = PrintSupport::printedModel(*this);
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    PrintWindowHost *win = model ? host.get() : nullptr;
    QString heading;
    if (win) {
        const QString path = ModelFields::appFilename(*model);
        switch (ModelFields::dbSource(*model)) {
        case 1: {
            const QFileInfo f(path);
            const QString name = f.exists() ? f.fileName() : QString();
            // Cut at the first dot, so a file named "Plan.v2.old" gives "Plan". When the file does
            // not exist or its name has no dot, the whole path is the heading.
            heading = name.contains(QLatin1Char('.')) ? name.left(name.indexOf(QLatin1Char('.'))) : path;
            break;
        }
        // Without a slash lastIndexOf gives -1, the cut starts at 0 and the whole text is kept.
        // The same holds for the '>' below.
        case 2: heading = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); break;
        case 3:
        case 4: heading = path.mid(path.lastIndexOf(QLatin1Char('>')) + 1); break;
        default: break;
        }
        if (shownIn(win->vsELTVholder(), win->frmMainWidget())) heading = QStringLiteral("Model Name: ") + heading;
    }
    mModelNameHeading = heading;
}

// Prints a blank line, the title and a blank line, and leaves the block's height in mTitleHeight,
// which the table of musts uses to decide on a page break. The look comes from the reports' format
// when there is one; otherwise the title is plain and centered at the current size.
void frmPrint::subPrintTitle(const QString &title) {
    PageDocument &d = vp();
    const std::optional<ReportFormat> fmt = reportsDialog();
    QFont f = d.font();
    const int savedCode = d.textAlignCode();
    const double savedSize = f.pointSizeF();
    int code = 1;
    if (fmt) {
        // A size that is no number (or none a font can take) is 12 points; the job goes on.
        bool isNumber = false;
        // The user's locale is tried first and the plain form with a decimal point second, so a
        // size typed either way can be read.
        const double typed = QLocale().toDouble(fmt->titleFontSize.trimmed(), &isNumber);
        double size = isNumber ? typed : fmt->titleFontSize.trimmed().toDouble(&isNumber);
        size = std::nearbyint(size);
        // The size is already rounded here, so 0.4 has become 0 and falls back to 12, as 2000
        // does. The finite test is needed because texts such as "inf" and "nan" also convert.
        if (!isNumber || !std::isfinite(size) || size < 1 || size > 1638) size = 12;
        f.setBold(fmt->titleFontStyle == QLatin1String("Bold") || fmt->titleFontStyle == QLatin1String("Bold Italic"));
        f.setItalic(fmt->titleFontStyle == QLatin1String("Italic") || fmt->titleFontStyle == QLatin1String("Bold Italic"));
        // An alignment that is none of the three names below leaves the document's current one in
        // force.
        code = savedCode;
        if (fmt->titleAlignment == QLatin1String("Left")) code = 0;
        else if (fmt->titleAlignment == QLatin1String("Center")) code = 1;
        else if (fmt->titleAlignment == QLatin1String("Right")) code = 2;
        f.setPointSizeF(size);
    } else {
        f.setBold(false);
        f.setItalic(false);
    }
    d.setFont(f);
    d.setTextAlignCode(code);
    d.setTextBlockStart(QPointF(d.currentX(), d.currentY()));
    const double width = d.printableRect().width();
    d.paragraph(QString());
    d.paragraph(title);
    d.paragraph(QString());
    // The block's own height, also when it was broken over a page.
    mTitleHeight = whole(2 * d.textHeight(QString(), width) + d.textHeight(title, width));
    // What follows a title starts without bold or italic, whatever was set before. A caller that
    // wants either must set it again.
    f.setBold(false);
    f.setItalic(false);
    if (fmt) f.setPointSizeF(savedSize);
    d.setFont(f);
    d.setTextAlignCode(fmt ? savedCode : 0);
}

// Draws over pages that are already finished. It must run after the last page has been made or
// dropped, or "Page 2 of 5" would carry a wrong total.
void frmPrint::subStampPages() {
    PageDocument &d = vp();
    QFont f = d.font();
    f.setPointSizeF(10);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    // The boxes below are measured with the document's font and drawn with the painter's, so both
    // must be set to the same stamp font.
    d.setFont(f);
    const QFont pageFont = PageDocument::pageFont(f);
    const std::optional<ReportFormat> fmt = reportsDialog();
    const double pw = d.pageWidth(), ph = d.pageHeight();
    const QMarginsF mg = d.margins();
    // The user's name, and with the reports' format his company, as far as
    // either is set: no separator stands alone at the foot of the page.
    QStringList userParts{Registry::fcnGetSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QString()).trimmed()};
    if (fmt) userParts << Registry::fcnGetSetting(QStringLiteral("Version"), QStringLiteral("UserCompany"), QString()).trimmed();
    userParts.removeAll(QString());
    const QString userLine = userParts.join(QStringLiteral(", "));
    // Read once, so that all pages of a job carry the same time even when stamping takes a while.
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = QLocale().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         QLocale().toString(now.time(), QLocale::LongFormat);
    // Without a reports' format both stamps are printed; with one, each follows its own switch.
    const bool pageNumbers = !fmt || fmt->pageNumbers;
    const bool dateTime = !fmt || fmt->dateTime;
    const bool user = !userLine.isEmpty();
    const int count = d.pageCount();
    auto box = [&](QPainter &p, const QString &text, double left, double top) {
        const QSizeF s = d.textSize(text);
        // The extra 50 in width and 150 in height leave room for the rounding to whole twips,
        // since text drawn into a rectangle is clipped at its edge.
        p.drawText(QRectF(whole(left), whole(top), whole(s.width() + 50), whole(s.height() + 150)),
                   int(Qt::AlignLeft | Qt::AlignTop), text);
    };
    for (int n = 1; n <= count; ++n) {
        d.overlay(n, [&](QPainter &p) {
            p.setFont(pageFont);
            p.setPen(Qt::black);
            if (pageNumbers) {
                const QString text = QStringLiteral("Page %1 of %2").arg(n).arg(count);
                // Set from the right margin: on a page 12240 wide with a margin of 1440, a text of
                // 1000 starts at 9780 and ends 20 twips inside the margin.
                box(p, text, pw - mg.right() - d.textWidth(text) - 20, mg.top() - 600);
            }
            if (dateTime) box(p, date, mg.left(), mg.top() - 600);
            // Centered on the whole page width and not on the printable part: a line of 3000 on a
            // page of 12240 starts at 4620.
            if (user) box(p, userLine, pw / 2 - d.textWidth(userLine) / 2, ph - 600);
        });
    }
}

// ---- the current view ------------------------------------------------------------------------------

bool frmPrint::subPrintCurrentView() {
    // Returns false when a content routine gives up, and the caller then adds no stamps. A give-up
    // that must also drop the pages sets gPrintAborted as well.
    auto &ps = gProcess();
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    ModelContext *model = PrintSupport::printedModel(*this);
    PrintWindowHost *win = model ? host.get() : nullptr;
    PageDocument &d = vp();

    // The alternative chosen in the model view's list, for the pros/cons printout.
    int altNumber = 0;
    FlexGrid *alts = win ? win->flxAlts() : nullptr;
    if (alts && ModelFields::showAlternativesOrChildren(*model) == 1 && ModelFields::activeAlternatives(*model).Count() > 0 && alts->Row() != -1) {
        alts->setRows(ModelFields::activeAlternatives(*model).Count());
        // The grid counts its rows from 0 and the list of alternatives from 1. The first character
        // of the key is dropped and the rest read as a number; one that is not a number gives 0,
        // the same as no choice.
        const int pos = alts->Row() + 1;
        if (pos >= 1 && pos <= ModelFields::activeAlternatives(*model).Count()) altNumber = ModelFields::activeAlternatives(*model).Item(pos).mid(1).toInt();
    }
    subSetPrintModelName();
    subPrintTitle(mModelNameHeading);
    // Without a model only the title block, with an empty heading, is on the page, and that counts
    // as done.
    if (!win) return true;

    // Sets together the grid, its name and its size for the routines that print it. The size is
    // that of the widget on the screen, in twips, and 0 for a missing grid.
    auto gridFor = [&](FlexGrid *g, const QString &name) {
        ps.gGridToPrint = g;
        mGridName = name;
        mGridHeight = g ? whole(Twips::fromPixelsY(g->height())) : 0;
        mGridWidth = g ? whole(Twips::fromPixelsX(g->width())) : 0;
    };
    auto selectedText = [&]() -> QString {
        const TreeNode n = TreeViews::mtv(*model) ? TreeViews::mtv(*model)->SelectedItem() : TreeNode();
        return n.isNull() ? QString() : n.Text();
    };

    // Callers 1, 4 and 5 print the main window's current tab. The others each stand for one
    // content: 2 synthesis, 3 participants, 6 group pairwise, 7 facilitator menu, 8 questionnaire.
    switch (ps.gPrintCaller) {
    case 1:
    case 4:
    case 5: {
        switch (win->currentTab()) {
        case 0:
            // Tab 0 has three panes, the tree, the pros and cons and the clusters. They are tested
            // in this order and the first one shown is printed.
            if (shownIn(win->vsELTVholder(), win->frmMainWidget())) {
                gTVtoPrint = TreeViews::mtv(*model);
                subPrintTitle(QStringLiteral("Treeview"));
                if (!Print_TreeView()) return false;
                if (win->flxAlts()) {
                    // The lines are switched on in the window's own list for the printout. The
                    // guard takes them off again on every way out, a cancel thrown in the middle
                    // included.
                    win->flxAlts()->setGridLines(flexGridFlat);
                    const auto lines = qScopeGuard([&] {
                        if (win->flxAlts()) win->flxAlts()->setGridLines(flexGridNone);
                    });
                    gridFor(win->flxAlts(), QStringLiteral("flxAlts"));
                    if (win->flxAlts()->Rows() >= 1) {
                        const QLabel *mode = host->lblSynMode();
                        const double label = mode ? Twips::fromPixelsY(mode->height()) : 0;
                        // The list shows the priorities of the node selected in the tree: the page names it.
                        const QString wrt = ModelReport::alternativesPrioritiesFor(*model);
                        const double wrtHeight = wrt.isEmpty() ? 0 : d.textHeight(wrt, d.printableRect().width());
                        // The list is kept whole when it can be: with 5000 left, a label of 300
                        // and a priorities line of 240, a list of 4600 does not fit into the
                        // remaining 4460 and goes to a new page.
                        if (d.spaceLeft() - label - wrtHeight < mGridHeight) d.newPage();
                        subPrintTitle(QStringLiteral("Alternatives"));
                        if (!wrt.isEmpty()) d.paragraph(wrt);
                        Print_GridAsIs();
                        if (ModelFields::showAlternativesOrChildren(*model) == 1) ModelReport::subPrintSynModeFootnote(*this);
                    }
                }
                ps.gPrintNIDs = QStringList{QString()};
            } else if (shownIn(win->vsElAltProConHolder(), win->frmMainWidget())) {
                // Cleared before the pane is drawn, so that the test below sees only what this
                // drawing set and not the value from an earlier job.
                gprintPCforThisAlt = false;
                host->subDrawProConPane(0);
                if (gprintPCforThisAlt) {
                    subSetPrintModelName();
                    subPrintTitle(QStringLiteral("Pros and Cons"));
                    subPrintProsCons(altNumber);
                    if (ps.gPrintAborted) return false;
                }
            } else if (shownIn(win->vsElClusterHolder(), win->frmMainWidget())) {
                // A single node is the goal alone, so there is no cluster to draw. The user is
                // told and the job is dropped.
                if (!TreeViews::mtv(*model) || TreeViews::mtv(*model)->NodeCount() <= 1) {
                    Prompt::MsgBox(QStringLiteral("No objectives under Goal"), Prompt::vbExclamation,
                                   QStringLiteral("Quorvane"), this);
                    ps.gPrintAborted = true;
                    return false;
                }
                host->subDrawClusterView(false);
                subPrintClusterView();
                if (ps.gPrintAborted) return false;
            }
            break;
        case 1:
        case 2:
        case 3: {
            const int t = win->currentTab();
            if (t == 1) subPrintNumericalAssessment();
            else if (t == 2) subPrintVerbalAssessment();
            else subPrintGraphicalAssessment();
            if (ps.gPrintAborted) return false;
            d.paragraph(QString());
            FlexGrid *g = win->judgmentFlex();
            // The slots hold the keys of the current cell's row element and column element; the
            // third stays empty. They must be filled before the information documents are printed.
            ps.gPrintNIDs = QStringList{QString(), QString(), QString()};
            // The grid's own cluster names its current cell's elements.
            const Engine::LaidOutCluster &cluster = win->gridCluster();
            auto element = [&](int i) { return cluster.key(i); };
            if (g) {
                ps.gPrintNIDs[0] = element(g->Row());
                ps.gPrintNIDs[1] = element(g->Col());
            }
            subPrintInfoDocuments(2);
            // Back to one empty entry, also when the documents gave up, so that this cell's
            // elements do not reach a later printout.
            ps.gPrintNIDs = QStringList{QString()};
            if (ps.gPrintAborted) return false;
            break;
        }
        case 4:
            gridFor(host->flxPriorities(), QStringLiteral("flxPriorities"));
            if (host->flxPriorities()) {
                subFitPriorityGridToPage();
                Print_GridAsIs();
                FlexGrid *g = host->flxPriorities();
                if (g->Cols() > 3) {
                    // Fitting the grid to the page changes the window's own column widths, so they
                    // are put back. This stands before the abort test, so a printout that gave up
                    // restores them too. Column 3 exists only with more than three columns.
                    g->setColWidth(3, mSavedColWidth3);
                    g->setColWidth(2, mSavedColWidth2);
                    g->setColWidth(1, mSavedColWidth1);
                }
            }
            if (ps.gPrintAborted) return false;
            break;
        case 7:
            gridFor(win->flxFormulas(), QStringLiteral("flxFormulas"));
            subPrintTitle(QStringLiteral("Formulas"));
            modPrintReprts::subPrintFormulasGrid(*this);
            if (ps.gPrintAborted) return false;
            break;
        case 8: {
            gridFor(win->flxData(), QStringLiteral("flxData"));
            if (ModelFields::alternativeCount(*model) == 0) {
                Prompt::MsgBox(QStringLiteral("No data"), Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
                ps.gPrintAborted = true;
                return false;
            }
            // The cover shown here goes on every way out, a give-up included.
            const bool cover = win->coverVisible();
            // The cover is raised only when it is not up already, and the guard takes off only a
            // cover raised here.
            if (!cover) win->pCoverOn(true);
            const auto uncover = qScopeGuard([&] {
                if (!cover && win->coverVisible()) win->pCoverOn(false);
            });
            subPrintTitle(QStringLiteral("Data Grid"));
            // The grid's current column is remembered and set again after printing, provided the
            // column still exists.
            const int col = win->flxData() ? win->flxData()->Col() : 0;
            Print_DataOrFormulasGrid();
            if (ps.gPrintAborted) return false;
            subPrintMustsTable();
            if (win->flxData() && col < win->flxData()->Cols()) win->flxData()->setCol(col);
            break;
        }
        case 9:
        {
            UtilityCurveView *curve = win->mUtilityCurve();
            QWidget *picUC = curve ? static_cast<QWidget *>(curve->picUC) : nullptr;
            gControlToPrint = picUC;
            // Stretches the picture to the page: a curve 6240 twips wide on 9360 printable gives
            // 1.5. A missing picture, or one without width, gives 0 and avoids the division.
            ps.gPrintScale = picUC && picUC->width() > 0
                                 ? float(d.printableRect().width() / Twips::fromPixelsX(picUC->width()))
                                 : 0.0f;
        }
            subPrintTitle(QStringLiteral("Utility Curve"));
            d.paragraph(QString());
            d.paragraph(selectedText());
            d.paragraph(QString());
            // Taken after the title and the node's name are on the page, so that the curve starts
            // below them.
            ps.gPrintTop = whole(d.currentY());
            subPrintUtilityCurve();
            if (ps.gPrintAborted) return false;
            break;
        case 10: {
            gridFor(host->flxRatings(), QStringLiteral("flxRatings"));
            // The selected node's formula type picks the title: "4" for ratings, "5" for step
            // functions. Any other type prints the title block without text.
            const QString ftype = TreeViews::mtv(*model) ? ModelFields::formulaTypeOfNode(*model, win->selectedKey()) : QString();
            subPrintTitle(ftype == QLatin1String("4")   ? QStringLiteral("Ratings Scales")
                          : ftype == QLatin1String("5") ? QStringLiteral("Step Function Scales")
                                                        : QString());
            d.paragraph(QString());
            d.paragraph(selectedText());
            d.paragraph(QString());
            Print_GridAsIs();
            if (ps.gPrintAborted) return false;
            break;
        }
        default: break;
        }
        break;
    }
    case 2:
        // Must run before the title, which is chosen by the grid name it leaves in mGridName.
        subPrintSynthesis();
        if (ps.gPrintAborted) return false;
        subPrintTitle(mGridName == QLatin1String("flxSynDetails")   ? QStringLiteral("Synthesis: Details")
                      : mGridName == QLatin1String("flxSynSummary") ? QStringLiteral("Synthesis: Summary")
                                                                    : QString());
        Print_GridAsIs();
        break;
    case 3: {
        frmPeople *loaded = win->mFrmPeople();
        // A participants window that is already loaded is used as it stands; otherwise the table
        // is loaded for the printout. When neither gives a view, the page keeps only its heading.
        frmPeople *people = host->mfrmPeopleLoaded() && loaded ? loaded : win->QvcPeopleTableLoad();
        if (!people || !people->view) break;
        gridFor(people->view->gridPeople, QStringLiteral("gridPeople"));
        subPrintTitle(QStringLiteral("List of Participants"));
        Print_GridAsIs();
        break;
    }
    case 6:
        if (frmPairIndiv *g = win->mFrmPairIndiv()) {
            subPrintTitle(g->windowTitle());
            gridFor(g->flxSpots, QStringLiteral("flxSpots"));
            mSavedY = whole(d.currentY());
            Print_GridAsIs();
            // Goes back to the height where the spots grid began, so the pairwise content starts
            // level with it and not below it.
            d.setCurrentY(mSavedY);
            gridFor(g->grdIndiv, QStringLiteral("grdIndiv"));
        }
        subPrintGroupPairwise();
        if (ps.gPrintAborted) return false;
        break;
    case 7:
        mSavedY = whole(d.currentY());
        subPrintFacilitatorMenu();
        if (ps.gPrintAborted) return false;
        break;
    case 8:
        mSavedY = whole(d.currentY());
        subPrintQuestionnaire(false);
        if (ps.gPrintAborted) return false;
        break;
    default: break;
    }
    return true;
}

// Null until the grid has first been needed. Code that must have one calls listOfMustsGrid
// instead.
FlexGrid *frmPrint::listOfMusts() const { return mListOfMusts; }

// Made on first use and kept for later jobs. The print window is its parent and deletes it with
// itself. As it is reused, each user has to set its rows, columns and text again.
FlexGrid &frmPrint::listOfMustsGrid() {
    if (!mListOfMusts) {
        mListOfMusts = new FlexGrid(this);
        mListOfMusts->setObjectName(QStringLiteral("flxListOfMusts"));
        mListOfMusts->hide();
    }
    return *mListOfMusts;
}

// Adds a table with one row for each objective that has a lower or an upper limit, and nothing at
// all when there are none. It borrows the current grid settings and hands them back at the end.
void frmPrint::subPrintMustsTable() {
    auto &ps = gProcess();
    ModelContext *model = PrintSupport::printedModel(*this);
    if (!model) return;
    PageDocument &d = vp();
    FlexGrid &t = listOfMustsGrid();
    t.setFixedRows(0);
    t.setFixedCols(0);
    t.setCols(3);
    t.setRows(1);
    t.Clear();
    // The next free row, row 0 being the headings. After the loop it equals the number of rows:
    // two objectives with limits leave it at 3, and none leaves it at 1, which ends the method
    // below.
    int i = 1;
    if (ModelFields::llcritFormulas(*model).Count() > 0) {
        const std::vector<QString> wrts = ModelFields::dataGridColNIDs(*model);
        // Entry 0 is left out. A list with one entry or none gives no rows.
        for (size_t k = 1; k < wrts.size(); ++k) {
            const QString &wrt = wrts[k];
            if (!ModelFields::llcritFormulas(*model).Exists(wrt)) continue;   // no formula: no row, no message
            const auto &f = ModelFields::llcritFormulas(*model).Item(wrt);
            // One limit is enough for a row; the cell of the other then stays blank.
            if (f.GE.isEmpty() && f.LE.isEmpty()) continue;
            t.setTextMatrix(0, 0, QStringLiteral("Covering Obgective"));
            t.setTextMatrix(0, 1, QStringLiteral("Data must be >="));
            t.setTextMatrix(0, 2, QStringLiteral("Data must be <="));
            t.setRows(i + 1);
            const TreeNode n = TreeViews::mtv(*model) ? TreeViews::mtv(*model)->Nodes(wrt) : TreeNode();
            // An objective that is not found in the tree keeps its row and its limits, with a
            // blank name.
            t.setTextMatrix(i, 0, n.isNull() ? QString() : n.Text());
            t.setTextMatrix(i, 1, f.GE);
            t.setTextMatrix(i, 2, f.LE);
            ++i;
        }
    }
    t.setRows(i);
    if (t.Rows() <= 1) return;
    t.setCell(flexcpAlignment, 0, 0, 0, 2, flexAlignCenterCenter);
    t.setCell(flexcpAlignment, 1, 1, t.Rows() - 1, 2, flexAlignCenterCenter);
    // A QPointer turns null if the grid is deleted in the meantime, so what is put back at the end
    // is either a live grid or none.
    QPointer<FlexGrid> dataGrid = ps.gGridToPrint;
    const QString dataName = mGridName;
    const int dataHeight = mGridHeight;
    ps.gGridToPrint = &t;
    mGridName = QStringLiteral("flxListOfMusts");
    // Its height as it prints: every row at the grid's row height.
    int h = 0;
    for (int r = 0; r < t.Rows(); ++r) h += t.RowHeight(r);
    mGridHeight = h;
    d.paragraph(QString());
    // Before any title has been measured, 800 twips stand in for its height.
    if (mTitleHeight == 0) mTitleHeight = 800;
    // Keeps the title and its table together. Three rows of 300 with a title of 720 need 900 + 720
    // + 500 = 2120, so with 2000 left a new page is started.
    if (d.spaceLeft() < mGridHeight + mTitleHeight + 500) d.newPage();
    subPrintTitle(QStringLiteral("'Musts' Values for Covering Objectives"));
    Print_GridAsIs();
    // The grid, its name and its height go back as one set, so that whatever runs next finds the
    // data grid as the current one again.
    ps.gGridToPrint = dataGrid;
    mGridName = dataName;
    mGridHeight = dataHeight;
}
