// The pairwise panes on paper: the pair being compared as the pane shows it
// (names, question, the judgment on its numerical or verbal scale or as two
// bars and a pie), then the cluster's judgment grid, whose judgments that
// favour the column element read in parentheses on the page.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"

#include "assessment/GraphicalScale.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QScopeGuard>
#include <QSlider>
#include <cmath>
#include <vector>

namespace {

using Printing::PageDocument;
using PrintSupport::whole;

QColor buttonText() { return QApplication::palette().color(QPalette::ButtonText); }
QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

// A caption as the label shows it: its doubled ampersands are one on paper.
QString captionOf(const QLabel *l) {
    if (!l) return QString();
    QString t = l->text();
    t.replace(QLatin1String("&&"), QLatin1String("&"));
    return t;
}

QColor colorOf(QLabel *l) {
    if (!l) return buttonText();
    l->ensurePolished();
    return l->palette().color(l->foregroundRole());
}

int sliderValue(const PairwiseView *v, int i) { return v && v->Slider[i] ? v->Slider[i]->value() : 9; }

double textHeight(const PageDocument &d, const QString &s) { return d.textSize(s).height(); }

// The document's font, alignment and colour put back when a printout ends.
struct DocumentState {
    explicit DocumentState(PageDocument &d) : d(d), font(d.font()), code(d.textAlignCode()) {}
    ~DocumentState() {
        d.setFont(font);
        d.setTextAlignCode(code);
        d.setTextColor(buttonText());
    }
    PageDocument &d;
    QFont font;
    int code;
};

void setBold(PageDocument &d, bool bold) {
    QFont f = d.font();
    f.setBold(bold);
    d.setFont(f);
}

void setPointSize(PageDocument &d, double points) {
    QFont f = d.font();
    f.setPointSizeF(points);
    d.setFont(f);
}

constexpr int kJustified = 7;

void opening(PageDocument &d, const QString &heading) {
    d.paragraph(QString());
    d.paragraph(heading);
    d.paragraph(QString());
}

void box(PageDocument &d, const QString &text, double x, double y, double w, double h, bool centred) {
    d.textBox(text, QRectF(x, y, std::max(0.0, w), std::max(0.0, h)),
              centred ? Qt::AlignHCenter | Qt::AlignVCenter : PageDocument::alignmentOfCode(kJustified));
}

// A label's caption in a box lines text lines high, in a colour; the box's
// height. The elements' names stand centred behind two spaces, the question
// justified.
int captionBox(PageDocument &d, const QLabel *l, const QColor &colour, double x, double y, double w, double lines,
               bool centred) {
    const QString s = (centred ? QStringLiteral("  ") : QString()) + captionOf(l);
    d.setTextColor(colour);
    const int h = whole(lines * textHeight(d, s));
    box(d, s, x, y, w, h, centred);
    return h;
}

// Below a pane drawn beside its scale: left-aligned text from the margin at
// y in the pane's font, after two empty lines.
void belowPane(PageDocument &d, double left, double y, const QFont &font) {
    d.setTextAlignCode(1);
    d.setCurrentX(left);
    d.setCurrentY(y);
    d.setFont(font);
    d.paragraph(QString());
    d.paragraph(QString());
}

PairwiseView *pairwiseOf(const frmPrint &w) {
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(w);
    return host ? host->pairwiseView() : nullptr;
}

void filledRect(PageDocument &d, double x1, double y1, double x2, double y2, const QColor &fill) {
    if (x2 <= x1 || y2 <= y1) return;
    d.rectangle(QRectF(QPointF(x1, y1), QPointF(x2, y2)), PageDocument::defaultPen(), QBrush(fill));
}

} // namespace

int frmPrint::Calculate_n(int n) {
    if (n == 0) return 9;
    if (n >= 1 && n <= 9) {
        if (mScaleAscending != 77) {
            if (n >= 2) return n - 1;
            mScaleAscending = 77;
            return 2;
        }
        return n >= 2 ? n + 1 : 0;
    }
    Prompt::MsgBox(QStringLiteral("Something is wrong in function Calculate_n"), Prompt::vbOKOnly, QString(), this);
    return 0;
}

void frmPrint::subDrawNumericalScale(int xl, int yt, int xr, int yb) {
    PageDocument &d = vp();
    const double H = yb - yt;
    d.line(QPointF(xl, yt + 0.6 * H), QPointF(xr, yt + 0.6 * H));
    const QFont saved = d.font();
    const int spacing = whole((xr - xl - 200) / 16.0);
    const int k = sliderValue(pairwiseOf(*this), 1);
    const int xk = xl + (k - 1) * spacing + 50;
    filledRect(d, xk, yt + whole(0.5 * H), xk + 100, yt + whole(0.7 * H), buttonFace());
    setPointSize(d, 8);
    // Seventeen positions, 9 for the left element down to 1 and up to 9 for
    // the right one, however narrow the scale: an extra position would have
    // no judgment to stand for.
    mScaleAscending = 0;
    int n = 0;
    for (int i = 0; i < 17; ++i) {
        const double x = xl + 100 + double(i) * spacing;
        d.ellipse(QRectF(x - 10, yt + 0.8 * H - 10, 20, 20));
        d.line(QPointF(x, yt + 0.35 * H), QPointF(x, yt + 0.4 * H));
        n = Calculate_n(n);
        const QString label = QString::number(n);
        const QSizeF size = d.textSize(label);
        d.textBox(label, QRectF(x - size.width() / 2, yt + 0.1 * H, size.width(), size.height()));
    }
    d.setFont(saved);
    mScaleAscending = 0;
}

void frmPrint::subDrawVerbalScale(int xl, int yt, int xr, int yb) {
    PageDocument &d = vp();
    PairwiseView *v = pairwiseOf(*this);
    const double D = xr - xl;
    const double xa = xl + 0.25 * D;
    d.line(QPointF(xa, yt), QPointF(xa, yb));
    const QFont saved = d.font();
    const int spacing = whole((yb - yt - 200) / 16.0);
    const int k = sliderValue(v, 2);
    const int yk = yt + (k - 1) * spacing + 50;
    filledRect(d, whole(xa - 100), yk, whole(xa + 100), yk + 100, buttonFace());
    setPointSize(d, 8);
    for (int i = 1; i <= 17; ++i) {
        const double y = yt + 100 + double(i - 1) * spacing;
        d.ellipse(QRectF(xl + 0.15 * D - 10, y - 10, 20, 20));
        d.line(QPointF(xl + 0.4 * D - 50, y), QPointF(xl + 0.4 * D + 50, y));
        if (i % 2 == 0) continue;
        QLabel *l = v ? v->lblvrb[i] : nullptr;
        const QString s = l ? captionOf(l) : PairwiseView::verbalCaption(i);
        if (i == 9) {
            setBold(d, true);
            d.setTextColor(colorOf(l));
        }
        const QSizeF size = d.textSize(s);
        // The label's width on the screen, or its text's where the window laid it out narrower.
        const double w = std::max(l ? double(Twips::fromPixelsX(l->width())) : 0.0, size.width());
        d.textBox(s, QRectF(xl + 0.5 * D, y - size.height() / 2, w, size.height()));
        if (i == 9) {
            setBold(d, false);
            d.setTextColor(buttonText());
        }
    }
    d.setFont(saved);
    mScaleAscending = 0;
}

void frmPrint::subPrintNumericalAssessment() {
    PairwiseView *v = pairwiseOf(*this);
    if (!v) return;
    PageDocument &d = vp();
    const double L = d.margins().left(), R = d.margins().right(), W = d.pageWidth();
    opening(d, QStringLiteral("Numerical Assessment"));
    const QFont font = d.font();
    const double y0 = d.currentY();
    setBold(d, v->lblLeft[1] && v->lblLeft[1]->font().bold());
    captionBox(d, v->lblLeft[1], colorOf(v->lblLeft[1]), L, y0, 2800, 5, false);
    const double x2 = W - R - 2800;
    const int h2 = captionBox(d, v->lblRight[1], colorOf(v->lblRight[1]), x2, y0, 2800, 5, false);
    setBold(d, false);
    d.setTextColor(buttonText());
    subDrawNumericalScale(whole(L + 3000), whole(y0), whole(x2 - 200), whole(y0 + h2));
    d.paragraph(QString());
    const int h3 = captionBox(d, v->lblWrt[1], buttonText(), L, y0 + h2, W - 2 * R, 3, false);
    d.setTextAlignCode(kJustified);
    d.paragraph(QString());
    d.setCurrentX(L);
    d.setCurrentY(y0 + h2 + h3);
    d.setFont(font);
    subPrintJudgmentGrid();
}

void frmPrint::subPrintVerbalAssessment() {
    PairwiseView *v = pairwiseOf(*this);
    if (!v) return;
    PageDocument &d = vp();
    const double L = d.margins().left(), R = d.margins().right(), W = d.pageWidth();
    const int B = whole(0.8 * d.printableRect().width());
    opening(d, QStringLiteral("Verbal Assessment"));
    const QFont font = d.font();
    const double y0 = d.currentY();
    setBold(d, v->lblLeft[2] && v->lblLeft[2]->font().bold());
    const int h1 = captionBox(d, v->lblLeft[2], colorOf(v->lblLeft[2]), L, y0, B, 3, true);
    const int h2 = captionBox(d, v->lblWrt[2], buttonText(), L, y0 + h1, B, 7.5, false);
    const int h3 = captionBox(d, v->lblRight[2], colorOf(v->lblRight[2]), L, y0 + h1 + h2, B, 3, true);
    setBold(d, false);
    d.setTextColor(buttonText());
    subDrawVerbalScale(whole(L + B + 50), whole(y0), whole(W - R), whole(y0 + h1 + h2 + h3));
    belowPane(d, L, y0 + h1 + h2 + h3, font);
    subPrintJudgmentGrid();
}

void frmPrint::subPrintGraphicalAssessment() {
    PairwiseView *v = pairwiseOf(*this);
    if (!v) return;
    PageDocument &d = vp();
    const double L = d.margins().left(), R = d.margins().right(), W = d.pageWidth();
    const int B = whole(0.8 * d.printableRect().width());
    GraphicalScale *gs = v->graphical;
    GraphBar *bar1 = gs ? gs->bar[1] : nullptr, *bar2 = gs ? gs->bar[2] : nullptr;
    const int p1 = bar1 ? bar1->percent() : 50, p2 = bar2 ? bar2->percent() : 50;
    const QColor c1 = bar1 ? bar1->fillColor() : QColor(Qt::blue), c2 = bar2 ? bar2->fillColor() : QColor(Qt::red);
    opening(d, QStringLiteral("Graphical Assessment"));
    const QFont font = d.font();
    const double y0 = d.currentY();
    setBold(d, v->lblLeft[3] && v->lblLeft[3]->font().bold());
    const int c = captionBox(d, v->lblLeft[3], colorOf(v->lblLeft[3]), L, y0, B, 2, true);
    const int e = whole(c / 2.0);
    const double f = y0 + c + e;
    d.rectangle(QRectF(QPointF(L, y0 + c), QPointF(L + B, f)));
    filledRect(d, L + 50, y0 + c + 50, whole(L + B * p1 / 100.0), f - 50, c1);
    const int h = captionBox(d, v->lblWrt[3], buttonText(), L, f, B, 3, false);
    const double mid = f + h, t = mid + e;
    d.rectangle(QRectF(QPointF(L, mid), QPointF(L + B, t)));
    filledRect(d, L + 50, mid + 50, whole(L + B * p2 / 100.0), t - 50, c2);
    const int w = captionBox(d, v->lblRight[3], colorOf(v->lblRight[3]), L, t, B, 2, true);
    setBold(d, false);
    d.setTextColor(buttonText());
    const double x1 = L + B + 50, x2 = W - R;
    d.rectangle(QRectF(QPointF(x1, y0), QPointF(x2, t + w)));
    const QPointF centre((x1 + x2) / 2, y0 - 50 + (t + w - y0) / 2);
    const double radius = (x2 - x1 - 100) / 2 - 50;
    if (radius > 0) {
        const double a = 6.2832 * p1 / 100.0;
        d.pie(centre, radius, 0, a, PageDocument::defaultPen(), QBrush(c1));
        d.pie(centre, radius, a, 6.2832, PageDocument::defaultPen(), QBrush(c2));
    }
    belowPane(d, L, t + w, font);
    subPrintJudgmentGrid();
}

void frmPrint::subPrintJudgmentGrid() {
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    FlexGrid *grid = host ? host->judgmentFlex() : nullptr;
    if (!grid || grid->Rows() == 0 || grid->Cols() == 0) return;
    FlexGrid &g = *grid;
    PageDocument &d = vp();
    const double P = d.printableRect().width();
    // Everything changed for the page goes back on every way out.
    const QString fontName = g.FontName();
    std::vector<int> widths;
    double S = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        widths.push_back(g.ColWidth(c));
        if (!g.ColHidden(c)) S += g.ColWidth(c);
    }
    std::vector<std::pair<int, int>> red;
    const bool redraw = g.Redraw();
    const auto back = qScopeGuard([&] {
        for (const auto &[r, c] : red) {
            const QString t = g.TextMatrix(r, c);
            g.setTextMatrix(r, c, t.mid(1, t.size() - 2));
        }
        for (int c = 0; c < g.Cols() && size_t(c) < widths.size(); ++c) g.setColWidth(c, widths[size_t(c)]);
        g.setFontName(fontName);
        g.setRedraw(redraw);
    });
    g.setRedraw(false);
    g.setFontName(d.font().family());
    // The first column gives up what the grid is too wide by, 25 twips to
    // spare, but no more than it has: beyond that the page shrinks the grid.
    if (S > P) g.setColWidth(0, std::max(0, whole(widths[0] - (S - P) - 25)));
    // A judgment cell reads in parentheses when the pairwise view holds it as
    // a reciprocal, as the computations read it; the red is only how the grid
    // shows that. Any other cell keeps the colour it was given.
    const PairwiseView *view = host->pairwiseView();
    auto reciprocal = [&](int r, int c) {
        if (c > r) return view && view->isReciprocal(&g, r, c);
        const QColor fore = g.Cell(flexcpForeColor, r, c).value<QColor>();
        return fore.isValid() && fore.rgb() == qRgb(255, 0, 0);
    };
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c) {
            if (reciprocal(r, c)) {
                g.setTextMatrix(r, c, QStringLiteral("(") + g.TextMatrix(r, c) + QStringLiteral(")"));
                red.push_back({r, c});
            }
        }
    PrintSupport::WholeOnPaper namesWhole(g, PrintSupport::WholeOnPaper::allColumns(g));
    d.grid(g);
}
