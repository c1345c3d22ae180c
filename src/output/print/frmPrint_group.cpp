// The group windows on paper: the group pairwise window's current pair (the
// votes and averages beside the participants grid, the two names, the
// group's pointer and the participants' judgments as grid or bars) and the
// facilitator's page of ten keypad commands. Everything is copied from the
// windows as they show it; nothing of theirs is changed.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"

#include "common/ProcessState.h"
#include "group/PairIndivBars.h"
#include "group/frmFacilitator.h"
#include "group/frmPairIndiv.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <cmath>

namespace {

using Printing::PageDocument;
using PrintSupport::whole;
using PairIndivBars::TwipsPerPixel;

// A null label gives an empty string, so labels can be passed unchecked. A label shows a doubled
// ampersand as one, so the text "R&&D" goes to paper as "R&D".
QString caption(const QLabel *l) {
    if (!l) return QString();
    QString t = l->text();
    t.replace(QLatin1String("&&"), QLatin1String("&"));
    return t;
}

// The document font takes a label's name, size and bold flag.
void fontOf(PageDocument &d, const QLabel *l) {
    if (!l) return;
    QFont f = d.font();
    f.setFamily(l->font().family());
    // A font set in pixels reports a point size of -1. The document then keeps the size it has.
    if (l->font().pointSizeF() > 0) f.setPointSizeF(l->font().pointSizeF());
    f.setBold(l->font().bold());
    d.setFont(f);
}

// Window geometry comes in pixels and the page is laid out in twips, so a widget measure must pass
// through here before the two are mixed.
double px(int pixels) { return pixels * TwipsPerPixel; }

} // namespace

// The pointer strip's place: f is how much wider than the page the strip is
// (at least 1, and 1.1 when barely wider).
double frmPrint::groupPointerFactor(double stripWidth, double printable) {
    // With 9360 twips printable, a strip of 12000 gives about 1.28, one of 9800 gives 1.05 and is
    // raised to 1.1, and one of 8000 stays at 1. A page width of zero also gives 1, which avoids
    // the division.
    double f = printable > 0 ? stripWidth / printable : 1;
    if (f < 1) f = 1;
    if (f > 1 && f < 1.1) f = 1.1;
    return f;
}

// Works down the page in the order votes and averages, names, pointer, then grid or bars by the
// window's tab. Each part leaves the current height where the next one starts. With no pairwise
// window nothing is printed.
void frmPrint::subPrintGroupPairwise() {
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    frmPairIndiv *g = host ? host->mFrmPairIndiv() : nullptr;
    if (!g) return;
    auto &ps = gProcess();
    PageDocument &d = vp();
    const double L = d.margins().left(), R = d.margins().right(), W = d.pageWidth();
    const double P = d.printableRect().width();
    const double windowWidth = px(g->width());
    // Page width over window width, both in twips: a window 18720 wide on 9360 printable gives
    // 0.5. The bar drawing below is scaled by it.
    ps.gPrintScale = windowWidth > 0 ? float(P / windowWidth) : 1.0f;
    const QFont saved = d.font();

    d.paragraph(QString());
    fontOf(d, g->lblVotes[0]);
    d.setCurrentX(P / 3);
    // Printing the votes moves the current height down. The averages go back to this saved height
    // to stand beside them on the same line.
    mSavedY = whole(d.currentY());
    d.paragraph(QStringLiteral("Votes: ") + caption(g->lblVotes[0]) + QStringLiteral(" of ") + caption(g->lblVotes[1]));
    fontOf(d, g->GeomMeanTxt);
    d.setCurrentX(3 * P / 4);
    d.setCurrentY(mSavedY);
    d.paragraph(QStringLiteral("Geometric Average  ") + caption(g->GeomMeanTxt));
    d.setCurrentX(3 * P / 4);
    d.paragraph(QStringLiteral("Geometric Variance  ") + caption(g->GeomVarTxt));
    for (int i = 0; i < 6; ++i) d.paragraph(QString());

    mSavedY = whole(d.currentY());
    fontOf(d, g->txtFactors[2]);
    const QString e1 = caption(g->txtFactors[1]), e2 = caption(g->txtFactors[2]);
    // The names share the page with a gap between them. With 9360 printable and margins of 1440
    // each is 4580 wide: the first runs from 1440 to 6020, and the second, on tab 0, starts at
    // 6220 and ends at the right margin, 10800.
    const double nameWidth = P / 2 - 100;
    // Holds the lowest edge of the names drawn. The longer of two wrapped names thus decides where
    // the pointer and the grid start.
    double below = mSavedY;
    auto name = [&](const QString &text, double x) {
        const double h = d.textHeight(text, nameWidth);
        d.textBox(text, QRectF(x, mSavedY, nameWidth, h), Qt::AlignLeft | Qt::AlignTop);
        below = std::max(below, mSavedY + h);
    };
    name(e1, L);
    const int tab = g->Vtab ? g->Vtab->currentIndex() : 0;
    if (tab == 0) {
        name(e2, W / 2 + 100);
    } else if (tab == 1) {
        // Ends 100 twips inside the right margin, but starts no further left than the page's middle.
        const double x = std::max(whole(W - R - d.textWidth(e2) - 100), whole(W / 2));
        name(e2, x);
    }

    // The group's pointer where the strip shows it over the scale.
    if (PairIndivBars::PointerStrip *strip = g->picPointerContainer; strip && strip->pointerShown) {
        const double f = groupPointerFactor(px(strip->width()), P);
        const double col0 = g->grdIndiv ? g->grdIndiv->ColWidth(0) : 0;
        const double pw = strip->pointerWidth, ph = px(strip->height());
        // The strip's offset in the window less the first column, shrunk by the factor, then moved
        // left by half the pointer so that its tip marks the value. At factor 1 with margin 1440,
        // strip at 300, pointer at 2000, column 1200 and pointer width 200, x is 2440.
        const double x = L + (px(strip->x()) + strip->pointerLeft - whole(col0 / f)) / f - pw / 2;
        // The arrow fills the lowest 240 twips of the strip. A strip lower than that starts the
        // arrow at its own top instead of above it.
        const double top = std::max(0.0, ph - 240), mid = x + pw / 2;
        const double y = below;
        QPolygonF arrow;
        // The shaft is 40 twips narrower on each side and 100 high; from there the head takes the
        // full width and runs down to its tip in the middle.
        arrow << QPointF(x + 40, y + top) << QPointF(x + pw - 40, y + top) << QPointF(x + pw - 40, y + top + 100)
              << QPointF(x + pw, y + top + 100) << QPointF(mid, y + ph) << QPointF(x, y + top + 100)
              << QPointF(x + 40, y + top + 100);
        d.polygon(arrow, Qt::NoPen, QBrush(strip->pointerColor));
        below = y + ph;
    }
    d.setCurrentY(below);

    if (tab == 0) {
        ps.gGridToPrint = g->grdIndiv;
        mGridName = QStringLiteral("grdIndiv");
        Print_GridAsIs();
        if (g->mComparison.mode == QLatin1String("N")) {
            d.paragraph(QString());
            for (const char *t : {"1 = Equal", "3 = Moderate", "5 = Strong", "7 = Very strong", "9 = Extreme"})
                d.paragraph(QString::fromLatin1(t));
        }
    } else if (tab == 1 && g->Picture1 && g->Picture1->input) {
        d.paragraph(QString());
        ps.gPrintTop = whole(d.currentY());
        // The window's own bar drawing, on the page, scaled into it.
        const double s = ps.gPrintScale;
        // The drawing's input is held in a local variable, so the fields replaced below are set
        // for the page and not in the window.
        PairIndivBars::BarsInput in = g->Picture1->input();
        in.ratioTexts = false;
        // The width is given in units before scaling: 9360 printable at scale 0.5 needs 18720,
        // which the painter then brings back to 9360.
        in.lineWidth = s > 0 ? P / s : P;
        in.font = QFont(QStringLiteral("Tahoma"));
        in.font.setPointSizeF(frmPairIndiv::gPairIndivGraphicalFontSize > 0 ? frmPairIndiv::gPairIndivGraphicalFontSize : 8);
        in.captions.assign(g->barTitle.size(), QString());
        in.captionBoxes.assign(g->barTitle.size(), QRectF());
        // Captions keep the index of their title label. Entry 0 and the entries of missing labels
        // stay empty.
        for (std::size_t i = 1; i < g->barTitle.size(); ++i) {
            const QLabel *t = g->barTitle[i];
            if (!t) continue;
            in.captions[i] = t->text().trimmed();
            in.captionBoxes[i] = QRectF(px(t->x()), px(t->y()), px(t->width()), px(t->height()));
        }
        QPainter &p = d.painter();
        // The page's own painter is used, so its shift and scale must be undone before anything
        // else is drawn.
        p.save();
        p.translate(L, ps.gPrintTop);
        p.scale(s, s);
        const double bottom = PairIndivBars::drawBars(p, in);
        p.restore();
        // The drawing returns its bottom in unscaled units, so it is scaled before it is added to
        // the page position.
        d.setCurrentY(ps.gPrintTop + bottom * s);
    }
    d.setFont(saved);
}

void frmPrint::subPrintFacilitatorMenu() {
    frmFacilitator *f = frmFacilitator::current();
    if (!f) return;
    auto &ps = gProcess();
    PageDocument &d = vp();
    const double P = d.printableRect().width();
    const int savedCode = d.textAlignCode();
    QFont font = d.font();
    const QFont saved = font;
    const QColor savedColor = d.textColor();

    // This hidden grid is shared with the table of musts. Its size and fixed cells are therefore
    // set anew and its old text cleared before it is filled.
    FlexGrid &t = listOfMustsGrid();
    t.setFixedRows(1);
    t.setFixedCols(0);
    t.setRows(11);
    t.setCols(2);
    t.Clear();
    t.setTextMatrix(0, 0, QStringLiteral("#"));
    t.setTextMatrix(0, 1, QStringLiteral("Command"));
    QLabel *first = f->lblText[1];
    for (int i = 1; i <= 10; ++i) {
        // Row 0 holds the headings, so the row number, the printed number and the label's index
        // are the same, 1 to 10.
        t.setTextMatrix(i, 0, QString::number(i));
        t.setTextMatrix(i, 1, caption(f->lblText[std::size_t(i)]));
    }
    if (first) {
        font.setFamily(first->font().family());
        font.setItalic(first->font().italic());
    }
    t.setCell(flexcpAlignment, 0, 0, 0, 1, flexAlignCenterCenter);
    t.setCell(flexcpAlignment, 1, 0, 10, 0, flexAlignCenterCenter);
    t.setCell(flexcpFontSize, 0, 0, 10, 1, 12.0);
    t.setRedraw(false);
    t.AutoSize(0, 1, false, 100);
    // The command column takes what the number column leaves: 9360 less 600 gives 8760, and never
    // less than 0. Row heights are sized after this, because the width decides how many lines a
    // wrapped command needs.
    t.setColWidth(1, std::max(0, whole(P - t.ColWidth(0))));
    t.setWordWrap(true);
    t.setRedraw(true);
    t.AutoSizeRowHeights(0, 1, 0, 10, 100);
    ps.gGridToPrint = &t;
    mGridName = QStringLiteral("flxListOfMusts");
    int h = 0;
    for (int r = 0; r < t.Rows(); ++r) h += t.RowHeight(r);
    mGridHeight = h;

    d.paragraph(QString());
    font.setBold(false);
    font.setPointSizeF(12);
    d.setFont(font);
    d.setTextAlignCode(7);
    d.paragraph(QStringLiteral("Facilitator Menu: ") + (f->txtTitle ? f->txtTitle->text() : QString()));
    d.paragraph(QString());
    d.grid(t);
    d.setTextAlignCode(savedCode);
    QFont back = d.font();
    back.setBold(saved.bold());
    back.setItalic(saved.italic());
    d.setFont(back);
    d.setTextColor(savedColor);
}
