// The printouts of the model report's sections that the current view shares:
// the utility curve, the information documents of the goal or of a compared
// pair, the pros and cons of an alternative, the affinity diagram, the
// questionnaires, the priority graphs and the synthesis grids.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint_report.h"

#include "assessment/UtilityCurveView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "synthesis/SynthesisDetails.h"
#include "synthesis/frmSynthesis.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "output/report/QuestionnaireChoice.h"
#include "output/report/frmQuestionnaire.h"
#include "output/report/frmReports.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QListWidget>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QTextDocument>
#include <cmath>
#include <vector>
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"
#include "model/records.h"

namespace {

using Printing::PageDocument;
using PrintSupport::whole;
using PrintSupport::mainOf;

// The width of a text in a grid's font name and weight at a size, twips.
double measured(const FlexGrid &g, const QString &text, double points) {
    QFont f(g.FontName());
    f.setBold(g.FontBold());
    if (points > 0) f.setPointSizeF(points);
    return QFontMetricsF(PageDocument::pageFont(f)).horizontalAdvance(text);
}

double gridPoints(const FlexGrid &g) { return g.FontSize() > 0 ? g.FontSize() : 8.25; }

// A stored rich text on the page from the cursor, at the document's indent:
// the text starts there, without the layout's own margin around it.
void renderRich(PageDocument &d, const QString &text) {
    QTextDocument doc;
    RichText::read(doc, text);
    doc.setDocumentMargin(0);
    d.richText(doc);
}

// The fill, alignment and font settings a box drawing changes, put back on every way out.
struct BoxSettings {
    explicit BoxSettings(PageDocument &d) : d(d), code(d.textAlignCode()), bold(d.font().bold()), italic(d.font().italic()) {}
    PageDocument &d;
    int code;
    bool bold, italic;
};

// One box of a structuring pane at (x, t) on the page: moved inside the
// margins, filled, its caption inside. Widens the extent seen so far.
// The caption as it fits the box: whole words on as many lines as the box
// holds, and where that is not all of it the words that fit and an ellipsis,
// never a word cut at the box's side or bottom.
QString fittedCaption(const PageDocument &d, const QString &caption, const QSizeF &room) {
    const double w = room.width();
    const double h = std::max(room.height(), d.textHeight(QStringLiteral("X"), w)) + 1;
    auto fits = [&](const QString &t) {
        for (const QString &word : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (d.textWidth(word) > w) return false;
        return d.textHeight(t, w) <= h;
    };
    if (caption.isEmpty() || w <= 0 || fits(caption)) return caption;
    const QString ellipsis(QChar(0x2026));
    QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (words.size() > 1) {
        words.removeLast();
        const QString t = words.join(QLatin1Char(' ')) + ellipsis;
        if (fits(t)) return t;
    }
    QString t = words.value(0);
    while (!t.isEmpty() && !fits(t + ellipsis)) t.chop(1);
    return t + ellipsis;
}

void placeBox(PageDocument &d, const QColor &fill, const QString &caption, double t, double x, double w, double h,
              double &lowest, double &least) {
    const QMarginsF mg = d.margins();
    if (x + w > d.pageWidth() - mg.right()) x = d.pageWidth() - mg.right() - w - 50;
    else if (x < mg.left() + 50) x = mg.left() + 50;
    const QRectF box(x, t, w, h + 10);
    d.rectangle(box, PageDocument::defaultPen(), QBrush(fill));
    const QRectF inside = box.adjusted(30, 15, -30, 0);
    d.textBox(fittedCaption(d, caption, inside.size()), inside, Qt::AlignLeft | Qt::AlignTop);
    lowest = std::max(lowest, t + h);
    least = std::min(least, t);
}

void frameBoxes(PageDocument &d, double least, double lowest) {
    d.rectangle(QRectF(QPointF(d.margins().left(), least), QPointF(d.pageWidth() - d.margins().left(), lowest + 200)));
    d.setCurrentY(lowest + 200);
}

// A summary whose window was never laid out has no width for the names yet: as wide as they are.
void fitNames(FlexGrid &g) {
    if (g.Cols() < 2 || g.ColWidth(1) > 0) return;
    const FlexAutoSizeMode mode = g.AutoSizeMode();
    g.setAutoSizeMode(flexAutoSizeColWidth);
    g.AutoSize(1, 1, false, 100);
    g.setAutoSizeMode(mode);
}

QColor colourOf(float stored) { return QColor(QRgb(quint32(stored) & 0xFFFFFFu)); }

} // namespace

// ---- the utility curve ---------------------------------------------------------------------------

void frmPrint::subPrintUtilityCurve() {
    auto &ps = gProcess();
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    // Nothing drawn here stays set for the window's later redraws.
    const auto scale = qScopeGuard([&] { ps.gPrintScale = 0; });
    UtilityCurveView *curve = host ? host->mUtilityCurve() : nullptr;
    if (!curve || !gControlToPrint || gControlToPrint.data() != static_cast<QWidget *>(curve->picUC))
        return;
    QWidget *pic = gControlToPrint;
    if (pic->width() <= 0 || pic->height() <= 0) return;
    curve->subSetupAndDrawUtilCurve();
    PageDocument &d = vp();
    const double s = ps.gPrintScale > 0 ? ps.gPrintScale : d.printableRect().width() / Twips::fromPixelsX(pic->width());
    const double w = s * Twips::fromPixelsX(pic->width()), h = s * Twips::fromPixelsY(pic->height());
    const double top = ps.gPrintTop > 0 ? ps.gPrintTop : d.currentY();
    QPainter &p = d.painter();
    p.save();
    // The plot measures in the units of the device it draws on; one unit is
    // made that many twips, so its 400-twip side and 10-twip pen hold on paper.
    const double tx = p.device() && p.device()->logicalDpiX() > 0 ? 1440.0 / p.device()->logicalDpiX() : 15.0;
    const double ty = p.device() && p.device()->logicalDpiY() > 0 ? 1440.0 / p.device()->logicalDpiY() : 15.0;
    p.translate(d.margins().left(), top);
    p.scale(tx, ty);
    host->subDrawUtilCurve(p, QRectF(0, 0, w / tx, h / ty));
    p.restore();
    d.setCurrentY(top + h);
}

// ---- information documents -----------------------------------------------------------------------

void frmPrint::subPrintInfoDocuments(int mode) {
    ModelContext *model = PrintSupport::printedModel(*this);
    if (!model || !ModelFields::connection(*model)) return;
    PageDocument &d = vp();
    const double indent = d.leftIndent();
    const int code = d.textAlignCode();
    const auto back = qScopeGuard([&] {
        d.setLeftIndent(indent);
        d.setTextAlignCode(code);
    });
    d.setTextAlignCode(0);
    d.setLeftIndent(0);
    QStringList names;
    if (mode == 1) {
        QString goal;
        bool found = false;
        Guards::Quietly("subPrintInfoDocuments: goal", [&] {
            ModelFields::connection(*model)->forEachRow(QStringLiteral("select INFODOC from Documents where NID=?"), {QStringLiteral("N1")}, names,
                                  [&](QVariant *v) {
                                      if (!found) goal = v[0].toString();
                                      found = true;
                                  });
        });
        if (found) Guards::Quietly("subPrintInfoDocuments: render", [&] { renderRich(d, goal); });
        return;
    }
    if (mode != 2) return;
    QHash<QString, QString> docs;
    Guards::Quietly("subPrintInfoDocuments: documents", [&] {
        ModelFields::connection(*model)->forEachRow(QStringLiteral("select NID,INFODOC from Documents where NID<>'N1' order by NID"), {}, names,
                              [&](QVariant *v) {
                                  const QString key = v[0].toString();
                                  if (!docs.contains(key)) docs.insert(key, v[1].toString());
                              });
    });
    int printed = 0;
    for (const QString &key : gProcess().gPrintNIDs) {
        const auto it = docs.constFind(key);
        if (key.isEmpty() || it == docs.constEnd()) continue;
        d.setTextAlignCode(6);
        d.setLeftIndent(indent);
        d.paragraph(QString());
        if (RichText::plainText(*it).trimmed().isEmpty()) continue;
        if (printed == 0) subPrintTitle(QStringLiteral("Information Documents"));
        const TreeNode n = TreeViews::mtv(*model) && TreeViews::mtv(*model)->Nodes().Exists(key) ? TreeViews::mtv(*model)->Nodes(key) : TreeNode();
        if (!n.isNull()) d.paragraph(strBas::fcnStripPriorityText(n.Text()));
        d.paragraph(QString());
        d.setLeftIndent(200);
        renderRich(d, *it);
        ++printed;
    }
}

// ---- pros and cons, affinity diagram ----------------------------------------------------------------

void frmPrint::subPrintProsCons(int altNumber) {
    ModelContext *model = PrintSupport::printedModel(*this);
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    PageDocument &d = vp();
    BoxSettings saved(d);
    d.setTextAlignCode(0);
    const double y0 = d.currentY();
    double least = y0, lowest = 0;
    gProcess().gPrintTop = whole(y0);
    int boxes = 0;
    if (model && host) {
        const auto &snap = strBas::gProConPrintLayout();
        StructuringPanes *panes = host->structuringPanes();
        for (int i = 1; i <= ModelFields::proCons(*model).Count(); ++i) {
            const cPC &pc = ModelFields::proCons(*model).Item(i);
            if (pc.PC4A != altNumber) continue;
            // An item the pane did not record prints nothing.
            if (size_t(i) >= snap.size() || (snap[size_t(i)].Width <= 0 && snap[size_t(i)].Height <= 0)) continue;
            const ClusterPrintLayout &e = snap[size_t(i)];
            ++boxes;
            QFont f = d.font();
            if (PaneBox *b = panes ? panes->pcItem(pc.PCid.toInt()) : nullptr) {
                f.setFamily(b->font().family());
                if (b->font().pointSizeF() > 0) f.setPointSizeF(b->font().pointSizeF());
            }
            d.setFont(f);
            placeBox(d, colourOf(e.BackColor), e.Caption, e.Top + y0 + 200, d.margins().left() + e.Left, e.Width,
                     e.Height, lowest, least);
        }
    }
    if (boxes > 0) frameBoxes(d, least, lowest);
    d.setTextAlignCode(saved.code);
    d.paragraph(QString());
    d.paragraph(QString());
}

void frmPrint::subPrintClusterView() {
    ModelContext *model = PrintSupport::printedModel(*this);
    if (!model || !TreeViews::mtv(*model)) return;
    PageDocument &d = vp();
    const auto &snap = strBas::gClusterPrintLayout();
    const auto &fonts = strBas::gClusterPrintFonts();
    const int n = TreeViews::mtv(*model)->NodeCount();
    auto present = [&](int i) { return i >= 2 && size_t(i) < snap.size() && (snap[size_t(i)].Width > 0 || snap[size_t(i)].Height > 0); };
    // The extent, the goal's empty entry included.
    double top = 0, bottom = 0, right = 0;
    for (int i = 2; i <= n; ++i) {
        if (!present(i)) continue;
        const ClusterPrintLayout &e = snap[size_t(i)];
        top = std::min(top, double(e.Top));
        bottom = std::max(bottom, double(e.Top) + e.Height);
        right = std::max(right, double(e.Left) + e.Width);
    }
    const double height = bottom - top;
    const QMarginsF mg = d.margins();
    const bool below = height > d.spaceLeft() - 1000;
    if (below && height >= d.pageHeight() - mg.bottom() - mg.top() - 1000) {
        Prompt::MsgBox(QStringLiteral("ClusterView is too high to fit the page. Please use the TreeView instead"),
                       Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        return;
    }
    // Refused before any new page: a diagram too wide leaves the document as it was.
    if (right > d.pageWidth() - mg.left() - mg.right()) {
        Prompt::MsgBox(QStringLiteral("ClusterView is too wide to fit the page. Please use the TreeView instead"),
                       Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        return;
    }
    if (below) d.newPage();
    subPrintTitle(QStringLiteral("Affinity Diagram"));
    BoxSettings saved(d);
    d.setTextAlignCode(0);
    const double y0 = d.currentY();
    double least = y0, lowest = 0;
    gProcess().gPrintTop = whole(y0);
    for (int i = 2; i <= n; ++i) {
        if (!present(i)) continue;
        const ClusterPrintLayout &e = snap[size_t(i)];
        QFont f = d.font();
        if (size_t(i) < fonts.size()) {
            const ClusterPrintFont &pf = fonts[size_t(i)];
            if (!pf.FontName.isEmpty()) f.setFamily(pf.FontName);
            if (pf.FontSize > 0) f.setPointSizeF(pf.FontSize);
            f.setBold(pf.FontBold);
            f.setItalic(pf.FontItalic);
        }
        d.setFont(f);
        placeBox(d, colourOf(e.BackColor), e.Caption, e.Top + y0, mg.left() + e.Left, e.Width, e.Height, lowest, least);
    }
    frameBoxes(d, least, std::max(lowest, least));
    QFont f = d.font();
    f.setBold(saved.bold);
    f.setItalic(saved.italic);
    d.setFont(f);
    d.setTextAlignCode(saved.code);
    d.paragraph(QString());
    d.paragraph(QString());
}

// ---- priority graphs ------------------------------------------------------------------------------

void frmPrint::subFitPriorityGridToPage() {
    FlexGrid *g = gProcess().gGridToPrint;
    if (!g || g->Cols() < 4) return;
    const ModelContext *model = PrintSupport::printedModel(*this);
    PageDocument &d = vp();
    const int decimals = model ? std::max<int>(0, ModelFields::numOfDecimalsInDG(*model)) : 3;
    const int w2 = whole(measured(*g, QString(2 + decimals, QLatin1Char('0')), d.font().pointSizeF()));
    mSavedColWidth2 = g->ColWidth(2);
    g->setColWidth(2, w2);
    const int P = whole(d.printableRect().width());
    mSavedColWidth3 = g->ColWidth(3);
    // The bar column takes what the page has over the grid as shown; never below nothing.
    const int w3 = std::max(0, P - mGridWidth + mSavedColWidth3);
    g->setColWidth(3, w3);
    mSavedColWidth1 = g->ColWidth(1);
    g->setColWidth(1, std::max(0, P - w3 - w2 - 25));
}

// ---- questionnaires -------------------------------------------------------------------------------

void frmPrint::subPrintQuestionnaire(bool onlyLevel) {
    auto &ps = gProcess();
    frmMain *m = mainOf(*this);
    const auto host = m ? printWindowHost(*m) : nullptr;
    ModelContext *model = modelOf(m);
    PageDocument &d = vp();
    const QFont savedFont = d.font();
    const auto back = qScopeGuard([&] {
        d.setFont(savedFont);
        if (m) host->holdMainToolbar(false);
    });
    d.paragraph(QString());
    d.setTextAlignCode(7);
    if (m) host->holdMainToolbar(true);
    auto scaleLines = [&] {
        d.paragraph(QStringLiteral("Circle one number per row below using the scale:"));
        d.paragraph(QStringLiteral("1 = Equal    3 = Moderate    5 = Strong    7 = Very strong    9 = Extreme"));
    };
    if (ps.gPrintCaller == 8) {
        if (frmQuestionnaire *q = frmQuestionnaire::current()) {
            ModelReport::handOver(*this, q->flxQuestionnaire, QStringLiteral("flxQuestionnaire"));
            subPrintTitle(q->lblComment->text() + q->lblWRT->text());
        }
        scaleLines();
        Print_GridAsIs();
        return;
    }
    if (!m || !TreeViews::mtv(*model)) return;
    frmReports *r = Reports::loadedFor(*model);
    const QString remembered = Tabs::selectedKey(*m);
    const auto reselect = qScopeGuard([&] {
        if (!remembered.isEmpty()) Tabs::selectKey(*m, remembered);
    });
    const QList<TreeNode> clusters = modPrintReprts::gcQuestionnaireNodes;
    const bool priorities = r && r->chkQuestionnaire[2] && r->chkQuestionnaire[2]->isChecked();
    const QString letter = r ? r->gKeyLetter : QStringLiteral("N");
    int printed = 0;
    for (int k = 0; k < clusters.size(); ++k) {
        if (onlyLevel && (k >= modPrintReprts::gcQuestionnaireSelected.size() || modPrintReprts::gcQuestionnaireSelected[k] != 1))
            continue;
        if (!clusters[k].Exists()) continue;
        const QString key = letter + clusters[k].Key().mid(1);
        if (!Tabs::selectKey(*m, key)) continue;
        const TreeNode node = TreeViews::mtv(*model)->Nodes(key);
        if (node.Children() == 0 && (ModelFields::activeAlternativeCount(*model) == 0 || !modPrintReprts::gQuestionnaireIncludeAlts)) continue;
        if (printed > 0) d.newPage();
        ++printed;
        if (!Tabs::coverVisible(*m)) WindowParts::pCoverOn(*m, true);
        if (TabStrip *tabs = WindowParts::Tab1(*m)) tabs->setCurrTab(0);
        Guards::DoEvents(ModelFields::callFromDoEvents(*modelOf(m)));
        frmQuestionnaire *loaded = host->mfrmQuestionnaireLoaded() ? frmQuestionnaire::current() : nullptr;
        std::unique_ptr<frmQuestionnaire> own;
        if (!loaded) {
            own = std::make_unique<frmQuestionnaire>(*model, questionnaireWindowHost(*m), widgetOf(m));
            own->Form_Load();
            // Laid out as it would show, without reaching the screen.
            own->setAttribute(Qt::WA_DontShowOnScreen);
            own->show();
            // The first resize keeps the layout of the load; the next one fits the names to the grid.
            own->resize(own->size() + QSize(1, 0));
            own->hide();
            loaded = own.get();
        }
        ModelReport::handOver(*this, loaded->flxQuestionnaire, QStringLiteral("flxQuestionnaire"));
        // A fresh page only when the grid does not fit; it never follows the page just started.
        if (mGridHeight > d.spaceLeft() && d.currentY() > d.margins().top()) d.newPage();
        subPrintTitle(loaded->lblComment->text() + loaded->lblWRT->text());
        scaleLines();
        Print_GridAsIs();
        loaded->unload();
        own.reset();
        if (priorities) ModelReport::subPrintPriorityGraphs(*this, key);
    }
}

// ---- the synthesis --------------------------------------------------------------------------------

void frmPrint::subPrintSynthesis() {
    auto &ps = gProcess();
    frmMain *m = mainOf(*this);
    const auto host = m ? printWindowHost(*m) : nullptr;
    if (!m) return;
    PageDocument &d = vp();
    const int P = whole(d.printableRect().width());
    const bool report = Engine::calcState().gPrintingModelReport;
    const int decimals = std::max<int>(0, ModelFields::numOfDecimalsInDG(*modelOf(m)));
    const QString zeros(2 + decimals, QLatin1Char('0'));
    // The details fill the page's width from column col. A grid wider than
    // the page keeps every column the window shows: the names' columns share
    // what the figures in the last leave, each as much as its widest text
    // needs while the others have room, and never less than its longest
    // word; their names wrap, and the page shrinks what still does not fit.
    auto widen = [&](FlexGrid &g, int col) {
        if (col >= g.Cols()) return;
        auto shown = [&](int c) { return !g.ColHidden(c) && g.ColWidth(c) > 0; };
        int total = 0;
        for (int c = 0; c < g.Cols(); ++c)
            if (shown(c)) total += g.ColWidth(c);
        if (total <= P) {
            if (!g.ColHidden(col)) g.setColWidth(col, g.ColWidth(col) + P - total);
            return;
        }
        const int last = g.Cols() - 1;
        double room = P - (shown(last) ? g.ColWidth(last) : 0);
        const QFontMetricsF fm(g.font());
        const double margin = Twips::fromPixelsX(8);
        struct Names {
            int col;
            double need, word;
        };
        std::vector<Names> open;
        for (int c = 0; c < last; ++c) {
            if (!shown(c)) continue;
            Names n{c, 0, 0};
            for (int r = 0; r < g.Rows(); ++r) {
                const QString t = g.TextMatrix(r, c);
                n.need = std::max(n.need, Twips::fromPixelsX(int(std::ceil(fm.horizontalAdvance(t)))) + margin);
                for (const QString &w : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    n.word = std::max(n.word, Twips::fromPixelsX(int(std::ceil(fm.horizontalAdvance(w)))) + margin);
            }
            open.push_back(n);
        }
        // A column that needs less than an even share takes what it needs;
        // the others share the rest.
        for (bool settled = true; settled && !open.empty();) {
            settled = false;
            const double share = room / double(open.size());
            for (auto it = open.begin(); it != open.end();) {
                if (it->need <= share) {
                    g.setColWidth(it->col, whole(it->need));
                    room -= it->need;
                    it = open.erase(it);
                    settled = true;
                } else {
                    ++it;
                }
            }
        }
        const double share = open.empty() ? 0 : std::max(0.0, room / double(open.size()));
        for (const Names &n : open) g.setColWidth(n.col, whole(std::max(share, n.word)));
    };
    auto details = [&](FlexGrid &g, bool byAlts) {
        ModelReport::handOver(*this, &g, QStringLiteral("flxSynDetails"));
        if (g.Cols() > 0) g.setColWidth(g.Cols() - 1, whole(measured(g, QStringLiteral("0.00000"), gridPoints(g)) + 100));
        widen(g, byAlts ? 2 : 1);
    };
    auto captions = [&](frmSynthesis &w) {
        gGridToPrint_2 = w.flxSynSummaryCaptions;
        if (w.flxSynSummaryCaptions && w.flxSynSummaryCaptions->Cols() > 1) w.flxSynSummaryCaptions->setColWidth(1, P);
    };
    frmSynthesis *w = host->mFrmSynthesis();
    if (host->mfrmSynthesisLoaded() && w && w->isLoaded()) {
        if (w->currentTab() == 0) {
            FlexGrid &g = *w->flxSynSummary;
            ModelReport::handOver(*this, &g, QStringLiteral("flxSynSummary"));
            if (g.Cols() > 3) {
                g.setColWidth(2, whole(measured(g, zeros, d.font().pointSizeF())));
                mSavedColWidth1 = g.ColWidth(1);
                fitNames(g);
                int rest = P - (g.ColWidth(0) + g.ColWidth(1) + g.ColWidth(2));
                while (rest < P / 3.0 && g.ColWidth(1) > 0) {
                    g.setColWidth(1, whole(g.ColWidth(1) * 2.0 / 3.0));
                    rest = P - (g.ColWidth(0) + g.ColWidth(1) + g.ColWidth(2));
                }
                g.setColWidth(3, std::max(0, rest));
            }
            captions(*w);
        } else if (FlexGrid *g = w->flxSynDetails()) {
            details(*g, w->mDetails && w->mDetails->chkByAlts && w->mDetails->chkByAlts->isChecked());
        }
    } else {
        if (!w) w = host->synthesisWindow();
        w->mParentFrmMain = guardedWindow(m);
        w->mSynWhat = 1;
        w->mAbort = false;
        // Loading computes the summary once; a load that found nothing has told the user so.
        const bool fresh = !w->isLoaded();
        w->Load();
        if (PrintPublic::gSynPrintWhat == 0) {
            if (!fresh) w->subSynthesisSummary();
            FlexGrid &g = *w->flxSynSummary;
            ModelReport::handOver(*this, &g, QStringLiteral("flxSynSummary"));
            mGridWidth = 0;
            fitNames(g);
            if (g.Cols() > 3) {
                // Measured at the preview's text size, as the window's own summary is.
                g.setColWidth(2, whole(measured(g, zeros, d.font().pointSizeF())));
                g.setColWidth(3, std::max(0, P - (g.ColWidth(0) + g.ColWidth(1) + g.ColWidth(2))));
            }
            mSavedColWidth1 = g.Cols() > 1 ? g.ColWidth(1) : 0;
            captions(*w);
        } else if (!w->mAbort) {
            w->subSynthesisDetails();
            if (!w->mAbort && w->flxSynDetails() && w->mDetails) {
                SynthesisDetails &sd = *w->mDetails;
                // The reports dialog hands its choices over in the same options.
                const bool byAlts = SynthesisDetails::gSynByAlts;
                if (byAlts) sd.subByAlts(1);
                if (SynthesisDetails::gSynShowTotals) {
                    sd.subShowTotals(1);
                    if (SynthesisDetails::gSynOutline) sd.chkOutline_Click();
                }
                details(*w->flxSynDetails(), byAlts);
            }
        }
        if (!report && w->mAbort) {
            w->unloadWindow();
            ps.gPrintAborted = true;
            return;
        }
    }
    if (!w->mAbort && mGridHeight > d.spaceLeft()) d.newPage();
}
