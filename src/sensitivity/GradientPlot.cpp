/*
 * Plots the priority of each alternative against the weight of one criterion, weight across and
 * priority upwards, with a red home line and a blue ruler that can be dragged to a new weight.
 * FormGradSize takes the line ends, the scale top and the plot area from the coordinator and has
 * the Plot routines fill mScene; drawLayers then paints mScene, in twips, for the window and the
 * page alike. Releasing the ruler turns its travel into a change of weight, hands that to the
 * coordinator and has the screens updated. mTag holds back relayed repaints while work is under
 * way, and mLinesGeneration tells paintEvent when its kept picture is out of date.
 */
#include "sensitivity/GradientPlot.h"

#include "common/Guards.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "platform/printing/PageDocument.h"
#include "sensitivity/SensPrint.h"

#include <QPointer>

#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {

using SensPlots::kIgnoreUpdate;
using SensPlots::kMove;
using SensPlots::whole;

// The constant exists so that its initialiser runs and enters the factory before a gradient window
// is asked for.
const bool registered = [] {
    SensPlots::setFactory(kindGradient, [](SensWindow &w) { return new GradientPlot(w); });
    return true;
}();

} // namespace

// ---- geometry ------------------------------------------------------------------------------

namespace GradGeometry {

// Style 1 and every number outside 2 to 5 come out solid, so an unset style still draws a line.
Qt::PenStyle penStyle(int style) {
    switch (style) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Margins larger than the client area give a width or height of zero, not a negative one;
// dragDelta and insidePlot rely on that. On a page the left margin is divided by the scale because
// drawPlot multiplies it again: at scale 0.5 the area starts at twice LeftMargin and lands at
// LeftMargin on paper.
Area layout(double clientW, double clientH, double topMargin, double bottomMargin, double rightMargin, bool printing,
            double printScale) {
    Area a;
    a.top = topMargin;
    a.height = std::max(0.0, clientH - (bottomMargin + topMargin));
    if (printing && printScale > 0) {
        // The printed plot starts LeftMargin page twips right of the page's margin.
        a.left = LeftMargin / printScale;
        a.width = std::max(0.0, clientW - (a.left + rightMargin));
    } else {
        a.left = LeftMargin;
        a.width = std::max(0.0, clientW - (rightMargin + LeftMargin));
    }
    return a;
}

// Extends the straight line through (wc, P0) and (1, Pc) back to weight 0. With P0 0.4, Pc 0.6 and
// wc 0.5 the left end is 0.4 - 0.2 * 0.5 / 0.5 = 0.2. At wc 1 both points share one weight and
// give no slope, so the left end found earlier is kept.
std::pair<float, float> lineEnds(float P0, float Pc, float wc, float previousLeft) {
    if (wc == 1.0f) return {previousLeft, Pc};
    return {P0 - (Pc - P0) * wc / (1.0f - wc), Pc};
}

double weightX(const Area &a, double w) { return a.left + a.width * w; }

// Y grows downwards, so a priority is taken off the bottom: 0.3 under a scale top of 0.6 lies
// halfway up. Without a positive scale top everything rests on the bottom edge, which also avoids
// the division by zero.
double priorityY(const Area &a, double v, double scaleTop) {
    return scaleTop > 0 ? a.bottom() - v / scaleTop * a.height : a.bottom();
}

// With patterns, alternatives 1 to 7 get styles 1, 2, 3, 4, 5, 1, 1: a remainder of 0 has no style
// of its own and falls back to solid.
int lineStyle(int j, bool patterns) {
    if (!patterns) return 1;
    const int s = j % 6;
    return s == 0 ? 1 : s;
}

// partsSum counts only from the tenth alternative on, where a light ground (over 600) takes black
// text and a darker one white. Below that the choice is fixed by number, and callers may pass 0.
QColor legendTextColor(int j, int partsSum, const QColor &designed) {
    if (j >= 10) return partsSum > 600 ? QColor(Qt::black) : QColor(Qt::white);
    if (j == 3 || j == 6 || j == 8) return QColor(Qt::black);
    return designed;
}

// Lines closer than NearDistance are both broken, dotted for home and dash-dot for the ruler, so
// that one doesn't hide the other. Further apart, home is solid and the ruler keeps the style
// passed in; a ruler left at 4 therefore stays so until a press sets it to 3.
std::pair<int, int> homeAndRulerStyles(double homeX, double rulerX, int rulerStyle) {
    if (std::abs(homeX - rulerX) >= NearDistance) return {1, rulerStyle};
    return {3, 4};
}

// The borders themselves count as outside, and an area of no width or height contains no point.
bool insidePlot(const Area &a, double X, double Y) {
    return a.top < Y && Y < a.bottom() && a.left < X && X < a.right();
}

// On the left the ruler can reach weight 0 exactly; on the right it is held RightStop away from
// the border.
double rulerXFor(const Area &a, double X) {
    if (X <= a.left) return a.left;
    if (X >= a.right()) return a.right() - RightStop;
    return X;
}

// The share of the axis travelled is the change of weight: from 1000 to 2000 on an axis 4000 wide
// is +0.25, and a move to the left is negative. An area without width gives no change instead of a
// division by zero.
float dragDelta(const Area &a, double startX, double rulerX) {
    if (rulerX > a.right()) rulerX = a.right() - RightStop;
    if (a.width <= 0) return 0.0f;
    return float(rulerX - startX) / float(a.width);
}

namespace {
// A weight in the shortest form without a leading zero: "0", ".1", "1".
QString weightCaption(float v) {
    // Seven significant digits hide the rounding noise of the float: 0.1f widened to double is
    // slightly more than 0.1, yet prints as "0.1" and becomes ".1".
    QString t = QString::number(double(v), 'g', 7);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return t;
}
} // namespace

Axis xAxis(const Area &a, int tickDivisor) {
    Axis axis;
    const float step = 0.1f;
    // The cast truncates, so a quotient a hair under 10 would lose the last step; the next line
    // adds it back if the steps fall short of weight 1.
    int count = int(1.0f / step);
    if (float(count) * step < 1.0f) ++count;
    const double bottom = a.bottom();
    double previousXc = 0, major = 0;
    for (int c = 0; c <= count; ++c) {
        const float v = float(c) * step;
        axis.labels.push_back({weightCaption(v), a.left + a.width * double(v)});
        const double xc = whole(a.left + a.width * double(v));
        // The short tick halfway between two labels takes half of major as the previous round left
        // it, so major must be set after this block. Round 0 has no predecessor and only prepares
        // major and previousXc.
        if (c > 0) {
            const double length = whole(major / 2);
            const double x = whole((previousXc + xc) / 2);
            axis.ticks.emplace_back(x, bottom - 10, x, bottom - length - 10);
        }
        major = tickDivisor > 0 ? whole(a.height / tickDivisor) : 0;
        // Weights 0 and 1 get no long tick, since the frame's sides stand there.
        if (c > 0 && c < count) axis.ticks.emplace_back(xc, bottom - 10, xc, bottom - major - 10);
        previousXc = xc;
    }
    return axis;
}

// Counts half-tenths up to the scale top, two per labelled tenth, rounding up. For 0.25 it starts
// at 2 * 2 = 4, and 20 * 0.25 = 5 raises it to 5; for 0.5 it is 10 at once.
int yStepCount(float m) {
    int n = 2 * int(10.0f * m);
    const float twenty = 20.0f * m;
    while (twenty > float(n)) ++n;
    return n;
}

// Even steps carry a label and a long tick, odd ones a tick of half that length. With a scale top
// of 0.25 there are 5 steps, and step 4, labelled .20, sits at 4/5 of the height. A scale top of 0
// has no steps and leaves the axis empty.
Axis yAxis(const Area &a, float m, int tickDivisor) {
    Axis axis;
    const int n = yStepCount(m);
    if (n <= 0) return axis;
    const QString point = QLocale().decimalPoint();
    double major = 0, length = 0;
    for (int i = 0; i <= n; ++i) {
        const double yi = a.bottom() - a.height * i / n;
        if (i % 2 == 0) {
            // QString::number writes a point whatever the locale, so the locale's own decimal sign
            // is put in afterwards.
            QString t = QString::number(double(float(i / 2) * 0.1f), 'f', 2);
            if (t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
            t.replace(QLatin1Char('.'), point);
            axis.labels.push_back({t, yi});
            major = tickDivisor > 0 ? whole(a.width / tickDivisor) : 0;
            length = major;
        } else {
            length = whole(major / 2);
        }
        // The first and last steps coincide with the frame's bottom and top edges and get no tick.
        if (i > 0 && i < n) axis.ticks.emplace_back(a.left, whole(yi), a.left + length, whole(yi));
    }
    return axis;
}

// The ampersand makes the first digit the menu's access key, so item 12 answers to 1 just as item
// 1 does.
QString xAxisItemCaption(int i, const QString &shortLabel) {
    return QStringLiteral("&") + QString::number(i) + QLatin1Char(' ') + shortLabel.trimmed();
}

QString windowCaption(const QString &participant, const QString &forNodesBelow) {
    return participant + QStringLiteral(": Gradient Sensitivity for nodes below -- ") + forNodesBelow;
}

} // namespace GradGeometry

using namespace GradGeometry;

// ---- the window ----------------------------------------------------------------------------

GradientPlot::GradientPlot(SensWindow &frame) : SensPlot(frame) {
    setObjectName(QStringLiteral("GradientPlot"));
    setFont(windowFont());
}

QFont GradientPlot::windowFont() const {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// Measured in the window font on screen and converted to twips, the unit of everything in mScene.
double GradientPlot::textWidth(const QString &text) const {
    return QFontMetricsF(windowFont()).horizontalAdvance(text) * Twips::perPixelX();
}

double GradientPlot::textHeight(const QString &text) const {
    (void)text;   // one line of the window font
    return QFontMetricsF(windowFont()).height() * Twips::perPixelY();
}

// Needs both the printing flag and a page painter; the layout and PlotGradient choose between
// window and page by this answer.
bool GradientPlot::printing() const {
    const SensClass *s = sens();
    return s && s->gSensPrintingOn && s->mPrintPage;
}

// The hidden entry takes index 0, so that the items formLoad appends sit at their criterion's own
// number.
void GradientPlot::addTopMenus(SensWindow &frame) {
    mnuXAxisTop = frame.addTopMenu(QStringLiteral("&X Axis"));
    mnuXAxis.assign(1, mnuXAxisTop->addAction(QStringLiteral("(blank)")));
    mnuXAxis[0]->setVisible(false);
}

void GradientPlot::formLoad() {
    SensClass *s = sens();
    if (!s) return;
    // The criterion chosen last in any sensitivity window, or the first.
    if (s->mChld == 0) s->mChld = 1;
    // Rows are numbered by alternative from 1, hence the extra one; in each row, cell 1 is the
    // priority at weight 0 and cell 2 that at weight 1.
    mLineEnds.assign(size_t(std::max(s->mNNmax, s->mNumAlt)) + 1, std::vector<float>(3, 0.0f));
    frame().loadLegendLabels(this);
    // Keeps relayed repaints out until FormGradSize has laid the plot out and cleared the mark.
    mTag = kIgnoreUpdate;
    // One X Axis item per criterion; the short labels exist once the coordinator is initialised.
    if (mnuXAxisTop) {
        for (int i = 1; i <= s->mNumCrit; ++i) {
            QAction *a = mnuXAxisTop->addAction(xAxisItemCaption(i, s->Ssens(i)));
            connect(a, &QAction::triggered, this, [this, i] { mnuXAxis_Click(i); });
            mnuXAxis.push_back(a);
        }
    }
    s->CritWeightsCalc(0.0f, s->mChld);
}

// Rebuilds the whole scene for the criterion under study. The steps depend on each other: line
// ends first, then the area, then the scale top drawn from the ends, and only then the lines, the
// ruler and the axes, which read both. It does nothing while the frame loads or when the criterion
// is out of range.
void GradientPlot::FormGradSize() {
    SensClass *s = sens();
    if (!s || frame().mLoading) return;
    const int c = s->mChld;
    if (c < 1 || c > s->mNumCrit || mSizing) return;
    // Resizing the frame further down can bring a resize back here; the flag turns that nested
    // call away.
    FlagGuard<bool> sizing(mSizing, true);
    ++mLinesGeneration;
    const int M = s->mNumAlt;
    for (Text &t : mScene.xLabels) t.shown = false;
    for (Text &t : mScene.yLabels) t.shown = false;
    mScene.xTitle.shown = mScene.yTitle.shown = false;
    mScene.borderShown = false;
    mScene.xTicks.clear();
    mScene.yTicks.clear();
    if (mTag == kIgnoreUpdate) mTag.clear();
    // Hiding the home line is what makes PlotHomeAndRuler place it anew; while shown, it keeps its
    // old position.
    mScene.home.shown = mScene.ruler.shown = false;

    // Line ends: each line passes through (w, overall priority) and (1, priority under the criterion).
    if (mLineEnds.size() < size_t(M) + 1) mLineEnds.resize(size_t(M) + 1, std::vector<float>(3, 0.0f));
    const float wc = s->w(c);
    if (s->mSynIdeal != 0) {
        // The ideal synthesis at either end; between them it is a ratio of two
        // straight lines of the weight, so it rises or falls throughout and
        // its ends bound it for the scale.
        const std::vector<float> left = s->overallAtWeight(c, 0.0f), right = s->overallAtWeight(c, 1.0f);
        for (int j = 1; j <= M; ++j) {
            mLineEnds[size_t(j)][1] = left[size_t(j)];
            mLineEnds[size_t(j)][2] = right[size_t(j)];
        }
    } else {
        for (int j = 1; j <= M; ++j) {
            // The old left end goes in as the fallback for a criterion that holds the whole
            // weight.
            const auto ends = lineEnds(s->Priority(0, j), s->Priority(c, j), wc, mLineEnds[size_t(j)][1]);
            mLineEnds[size_t(j)][1] = ends.first;
            mLineEnds[size_t(j)][2] = ends.second;
        }
    }
    mScene.lines.resize(size_t(M) + 1);
    for (Line &l : mScene.lines) l.shown = false;

    const bool minimized = frame().isMinimized();
    if (!minimized) {
        const int minW = Twips::toPixelsX(MinWindowSize), minH = Twips::toPixelsY(MinWindowSize);
        if (const QSize kept = frame().keptSize(QSize(minW, minH)); kept != frame().size()) frame().resize(kept);
    }

    // Margins; the toolbar's and status bar's heights lie outside the drawing area.
    const double toolbarH = frame().toolbar ? Twips::fromPixelsY(frame().toolbar->height()) : 0;
    const double zeroH = textHeight(QStringLiteral("0"));
    s->mRightBorderMargin = s->mLegendOn ? SensLayout::legendRoom(*s, textWidth(s->mGlossWidth), Twips::fromPixelsX(width())) + 100 : 100.0;
    // The coordinator's top margin includes the toolbar, whereas the layout call below leaves it
    // out, because this widget's own coordinates begin under it.
    s->mTopBorderMargin = toolbarH + zeroH + 30;
    // Leaves room for two lines of text below the area. With a text height of 200 the area ends
    // 430 above the lower edge, the weight labels fill the next 200, and the title runs from 225
    // to 25 above the edge.
    s->mBottomBorderMargin = 2 * zeroH + 30;
    s->mLeftBorderMargin = LeftMargin;

    const bool page = printing();
    // A minimised window keeps the geometry of its last layout, as its present size is of no use;
    // a page is laid out regardless.
    if (!minimized || page) {
        mScene.width = width() * Twips::perPixelX();
        mScene.height = height() * Twips::perPixelY();
        mScene.area = GradGeometry::layout(mScene.width, mScene.height, zeroH + 30, s->mBottomBorderMargin.toDouble(),
                             s->mRightBorderMargin.toDouble(), page, s->gPrintScale);
    }
    mScene.borderShown = true;

    // The scale top is kept in the coordinator, which the other sensitivity windows use too, so it
    // is asked for again just before each part that reads it: the lines here, the priority axis
    // below.
    s->Get_Y_Scale_Multiplier(mLineEnds, 2, M);
    // On a page it is PlotGradient that called this routine and plots the lines once it returns;
    // calling it here would recurse.
    if (!page) PlotGradient();
    PlotHomeAndRuler();
    s->Get_Y_Scale_Multiplier(mLineEnds, 2, M);
    PlotYAxis();
    PlotXAxis();
    update();
}

// Reads the right end of line j, so the line must have been plotted first. The label is centred on
// that end vertically and reaches towards the window's right side; while minimised it keeps its
// width. An alternative without a label is skipped.
void GradientPlot::placeLegendLabel(int j) {
    SensClass *s = sens();
    if (size_t(j) >= frame().legendLabels.size()) return;
    LegendLabel *L = frame().legendLabels[size_t(j)];
    if (!L) return;
    const Line &line = mScene.lines[size_t(j)];
    L->setName(s->AltName(j).trimmed());
    QFont f = L->font();
    f.setStrikeOut(s->LnlInfeas(j) == QLatin1String("True"));
    L->setFont(f);
    const double x0 = line.line.x2() + textWidth(QStringLiteral("000"));
    const double y0 = line.line.y2() - textHeight(QStringLiteral("0")) / 2;
    double w = Twips::fromPixelsX(L->width());
    if (!frame().isMinimized()) w = mScene.width - x0 - textWidth(QStringLiteral("0")) + 400;
    L->setGeometry(Twips::toPixelsX(x0 - 300), Twips::toPixelsY(y0), std::max(1, Twips::toPixelsX(w)), Twips::toPixelsY(255));
    int sum = 0;
    if (j >= 10) sum = int(whole(s->C3(j, 1)) + whole(s->C3(j, 2)) + whole(s->C3(j, 3)));
    QPalette pal = L->palette();
    pal.setColor(QPalette::Window, line.color);
    pal.setColor(QPalette::WindowText, legendTextColor(j, sum, palette().color(QPalette::HighlightedText)));
    L->setPalette(pal);
}

// Turns the line ends into drawable lines. With a page open it also prints the title, has
// FormGradSize lay the scene out for the page and draws the result there, after which mScene holds
// the page's layout until the next FormGradSize.
void GradientPlot::PlotGradient() {
    SensClass *s = sens();
    if (!s) return;
    ++mLinesGeneration;
    QPainter *page = printing() ? s->mPrintPage : nullptr;
    if (page) {
        // The page's title, then the plot laid out for the page.
        SensPrint::printTitle(*s, *page, QStringLiteral("Gradient Sensitivity for nodes below: ") + s->mForNodesBelow);
        FormGradSize();
    }
    const int M = s->mNumAlt;
    const Area &a = mScene.area;
    const float m = s->mMymult;
    const bool patterns = s->mPatternsOn != 0;
    mScene.lines.resize(size_t(M) + 1);
    // In ideal mode each line is the synthesis at every pixel's weight across the axis.
    std::vector<std::vector<float>> across;
    const int c = s->mChld;
    if (s->mSynIdeal != 0 && c >= 1 && c <= s->mNumCrit) {
        // One sample per pixel of the axis, within 2 to 4000: 600 pixels give 600 steps and 601
        // weights. Each call returns the priorities of all alternatives at one weight, so the
        // samples are taken once, ahead of the loop over the lines.
        const int steps = std::clamp(int(a.width / Twips::perPixelX()), 2, 4000);
        across.reserve(size_t(steps) + 1);
        for (int k = 0; k <= steps; ++k) across.push_back(s->overallAtWeight(c, float(double(k) / steps)));
    }
    for (int j = 1; j <= M; ++j) {
        Line &l = mScene.lines[size_t(j)];
        // Set in ideal mode as well, where the path is drawn instead, because the legend label is
        // placed by this line's right end.
        l.line = QLineF(a.left, priorityY(a, mLineEnds[size_t(j)][1], m), a.right(), priorityY(a, mLineEnds[size_t(j)][2], m));
        l.path.clear();
        if (!across.empty()) {
            const int steps = int(across.size()) - 1;
            l.path.reserve(steps + 1);
            for (int k = 0; k <= steps; ++k)
                l.path << QPointF(weightX(a, double(k) / steps), priorityY(a, across[size_t(k)][size_t(j)], m));
        }
        l.color = s->altColor(j);
        l.style = lineStyle(j, patterns);
        l.width = patterns ? 1 : 2;
        l.shown = true;
        if (s->mLegendOn) placeLegendLabel(j);
    }
    if (page) {
        Guards::Quietly("PlotGradient page", [&] {
            const double S = s->gPrintScale;
            // The scene's size times the print scale makes one scene twip S page twips, in line
            // with the left margin that the layout divided by S.
            drawPlot(*page, QRectF(s->mPrintLeftMargin, s->gPrintTop, mScene.width * S, mScene.height * S));
        });
    }
    Guards::Quietly("PlotGradient legend", [&] { s->subArrangeLegendLabels(frame()); });
    update();
}

void GradientPlot::PlotHomeAndRuler() {
    SensClass *s = sens();
    if (!s) return;
    const int c = s->mChld;
    if (c < 1 || c > s->mNumCrit) return;
    const Area &a = mScene.area;
    // Home is computed only after a layout has hidden it, while the ruler follows the
    // coordinator's current weight on each call. After a drag the ruler thus stands at the weight
    // the coordinator settled on, not at the pointer.
    if (!mScene.home.shown) mScene.home.x = weightX(a, s->OW(c));
    mScene.ruler.x = weightX(a, s->w(c));
    const auto styles = homeAndRulerStyles(mScene.home.x, mScene.ruler.x, mScene.ruler.style);
    mScene.home.style = styles.first;
    mScene.ruler.style = styles.second;
    mScene.home.shown = mScene.ruler.shown = true;
    update();
}

// Needs the area of the current layout. Labels are centred under their weights, and the
// criterion's name is centred under the area near the lower edge.
void GradientPlot::PlotXAxis() {
    SensClass *s = sens();
    if (!s) return;
    const Area &a = mScene.area;
    const Axis axis = xAxis(a, s->mTickDivisor);
    const double h = textHeight(QStringLiteral("0"));
    mScene.xLabels.clear();
    for (const Label &l : axis.labels) {
        const double w = textWidth(l.caption);
        mScene.xLabels.push_back({l.caption, QRectF(l.anchor - w / 2, a.bottom(), w, h), true});
    }
    mScene.xTicks = axis.ticks;
    Text &t = mScene.xTitle;
    t.caption = s->Ssens(s->mChld).trimmed();
    const double w = textWidth(t.caption), th = textHeight(t.caption);
    t.box = QRectF(a.left + (a.width - w) / 2, mScene.height - th - 25, w, th);
    t.shown = true;
}

// Must follow the scale call, since the steps come from mMymult. It also renews the window's
// title, so that the participant and node named there match the plot.
void GradientPlot::PlotYAxis() {
    SensClass *s = sens();
    if (!s) return;
    const Area &a = mScene.area;
    const Axis axis = yAxis(a, s->mMymult, s->mTickDivisor);
    const double h = textHeight(QStringLiteral("XXX"));
    mScene.yLabels.clear();
    for (const Label &l : axis.labels)
        mScene.yLabels.push_back({l.caption, QRectF(0, l.anchor - h / 2, textWidth(l.caption), h), true});
    mScene.yTicks = axis.ticks;
    Text &t = mScene.yTitle;
    t.caption = QStringLiteral("Alt%");
    const double th = textHeight(t.caption);
    t.box = QRectF(a.left, a.top - th, textWidth(t.caption), th);
    t.shown = true;
    const QString participant = s->mainPersonText();
    frame().setWindowTitle(windowCaption(participant, s->mForNodesBelow));
}

// Does nothing while the mark is set or a paint is running. FormGradSize clears the mark halfway
// through, so from then on mPainting alone keeps a nested call out. Without mUpdateChanges the
// scene is left as it is.
void GradientPlot::Form_Paint() {
    SensClass *s = sens();
    if (!s || mTag == kIgnoreUpdate || mPainting) return;
    FlagGuard<bool> g(mPainting, true);
    mTag = kIgnoreUpdate;
    if (s->mUpdateChanges) {
        // A relayed repaint follows a change made anywhere: the line ends, the
        // scale, the home line, the ruler and the axes are all taken afresh
        // from the coordinator, for the criterion it studies now. Replotting
        // the lines from the ends of an earlier layout, against a scale top
        // another window left in the coordinator, showed stale, shrunken lines.
        if (printing()) {
            PlotGradient();
            PlotHomeAndRuler();
        } else {
            FormGradSize();
        }
    }
    mTag.clear();
}

void GradientPlot::relayRepaint() {
    Form_Paint();
    // Asked for even when Form_Paint turned the call away, so that the existing scene is at least
    // painted again.
    update();
}

// ---- weight dragging -------------------------------------------------------------------------

void GradientPlot::Form_MouseDown(double X, double Y) {
    SensClass *s = sens();
    if (!s) return;
    s->pumpMainEvents();
    // A press outside the plot area leaves the window as it was, so that
    // repaints relayed from the other windows still reach it.
    if (!insidePlot(mScene.area, X, Y)) return;
    // Holds relayed repaints off during the drag, as a new layout would put the ruler back at the
    // old weight; the release lifts it.
    mTag = kIgnoreUpdate;
    mScene.home.style = 1;
    mScene.ruler.style = 1;
    // Remembers where the ruler stood, not where the press fell. Nine significant digits bring a
    // float back unchanged when the release reads the text.
    mBorderTag = QString::number(double(float(mScene.ruler.x)), 'g', 9);
    // Dotted marks a drag in progress; Form_MouseUp checks for this style as well as for the move
    // mark.
    mScene.ruler.style = 3;
    mHomeTag = kMove;
    // The ruler jumps to the pointer at once, so a click without movement also sets a weight.
    Form_MouseMove(X, Y);
}

void GradientPlot::Form_MouseMove(double X, double Y) {
    SensClass *s = sens();
    if (!s) return;
    // Within the lowest 400 twips, where the criterion's title stands, the status panel shows the
    // criterion's name. This applies with or without a drag.
    if (Y <= mScene.height - 400) frame().setPanelText(1, frame().baseStatusText());
    else frame().setPanelText(1, s->ObjName(s->mChld));
    if (mHomeTag != kMove) return;
    // Only the ruler moves here; the weights stay untouched until the button is released.
    mScene.ruler.x = rulerXFor(mScene.area, X);
    update();
}

// Applies the drag. Both conditions fail for a release that follows a press outside the plot, so
// the weights don't change then.
void GradientPlot::Form_MouseUp() {
    SensClass *s = sens();
    if (!s || mHomeTag != kMove || mScene.ruler.style != 3) return;
    mHomeTag.clear();
    const Area &a = mScene.area;
    if (mScene.ruler.x > a.right()) mScene.ruler.x = a.right() - RightStop;
    // Measured from the ruler's place at the press: 1500 to 3000 on an axis 6000 wide is +0.25.
    float delta = dragDelta(a, mBorderTag.toDouble(), mScene.ruler.x);
    s->AltWeightsCalc(delta);
    s->CritWeightsCalc(delta, s->mChld);
    // In ideal mode the lines are laid again from the priorities as they
    // stand after the drag (they are the same synthesis, read afresh).
    if (s->mSynIdeal != 0) FormGradSize();
    else PlotHomeAndRuler();
    s->Update_Screens(qint32(frame().winId()));
    // Cleared after the other screens are updated, so a repaint relayed back here meanwhile is
    // ignored, unless FormGradSize has already lifted the mark in ideal mode.
    mTag.clear();
    update();
}

// Stores the criterion and leaves the new layout to Trick. The tag is written first so that it is
// in place when the value is set.
void GradientPlot::mnuXAxis_Click(int Index) {
    SensClass *s = sens();
    if (!s || !frame().Trick) return;
    s->mChld = Index;
    frame().Trick->Tag = QStringLiteral("resize");
    frame().Trick->setValue(true);
}

// The button isn't looked at, so any of them starts a drag.
void GradientPlot::mousePressEvent(QMouseEvent *e) {
    const QPointF t = toTwips(e->position());
    Form_MouseDown(t.x(), t.y());
    e->accept();
}

void GradientPlot::mouseMoveEvent(QMouseEvent *e) {
    const QPointF t = toTwips(e->position());
    Form_MouseMove(t.x(), t.y());
}

void GradientPlot::mouseReleaseEvent(QMouseEvent *e) {
    Form_MouseUp();
    e->accept();
}

// ---- drawing -------------------------------------------------------------------------------

void GradientPlot::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A drag moves only the ruler: the ground, the frame and the lines under
    // it come from a picture kept until the lines are plotted again.
    const QRectF target(rect());
    const qreal dpr = devicePixelRatioF();
    // The kept picture is in device pixels: a widget of 800 by 600 at ratio 1.5 needs 1200 by 900.
    // Setting the ratio on the image lets it be drawn in the widget's own units and stay sharp.
    const QSize pixels = (target.size() * dpr).toSize();
    const bool patterns = sens() && sens()->mPatternsOn;
    // Code that changes the lines, the frame or the area must raise mLinesGeneration, or the old
    // picture stays on screen. Ruler, home line, ticks and texts belong to the top layer and need
    // no such step.
    if (mBase.size() != pixels || mBase.devicePixelRatio() != dpr || mBaseGeneration != mLinesGeneration ||
        mBasePatterns != patterns || mBaseScene != QSizeF(mScene.width, mScene.height)) {
        mBase = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        mBase.setDevicePixelRatio(dpr);
        QPainter b(&mBase);
        drawLayers(b, target, LayerBase);
        mBaseGeneration = mLinesGeneration;
        mBasePatterns = patterns;
        mBaseScene = QSizeF(mScene.width, mScene.height);
    }
    // Before the first layout there is no scene to scale, and drawLayers just fills the ground
    // white.
    if (mScene.width <= 0 || mScene.height <= 0) {
        drawLayers(p, target, LayerAll);
        return;
    }
    p.drawImage(QPointF(0, 0), mBase);
    drawLayers(p, target, LayerTop);
}

void GradientPlot::drawPlot(QPainter &p, const QRectF &target) const { drawLayers(p, target, LayerAll); }

// Maps the scene onto target by translation and scaling, so all coordinates, pen widths and font
// sizes below are in scene twips. The layers argument is a set of bits: the ground, frame and
// lines in one, everything else in the other.
void GradientPlot::drawLayers(QPainter &p, const QRectF &target, int layers) const {
    const Scene &sc = mScene;
    if (sc.width <= 0 || sc.height <= 0) {
        if (layers & LayerBase) p.fillRect(target, Qt::white);
        return;
    }
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / sc.width, target.height() / sc.height);
    // One screen pixel in twips, the base of the pen widths, which therefore scale with the plot.
    const double px = Twips::perPixelX();
    const Area &a = sc.area;
    if (layers & LayerBase) {
    p.fillRect(QRectF(0, 0, sc.width, sc.height), Qt::white);
    if (sc.borderShown) {
        p.setPen(QPen(Qt::black, px));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(a.left, a.top, a.width, a.height));
    }
    for (size_t j = 1; j < sc.lines.size(); ++j) {
        const Line &l = sc.lines[j];
        if (!l.shown) continue;
        QPen pen(l.color, l.width * px);
        pen.setStyle(penStyle(l.style));
        p.setPen(pen);
        if (l.path.size() > 1) p.drawPolyline(l.path);
        else p.drawLine(l.line);
    }
    }
    if (!(layers & LayerTop)) {
        // Each way out after save needs its restore, or the caller's painter would keep the
        // scaling.
        p.restore();
        return;
    }
    if (sc.ruler.shown) {
        QPen pen(QColor(0, 0, 255), px);
        pen.setStyle(penStyle(sc.ruler.style));
        p.setPen(pen);
        p.drawLine(QLineF(sc.ruler.x, a.top, sc.ruler.x, a.bottom()));
    }
    // Drawn after the ruler, so it lies on top where the two meet.
    if (sc.home.shown) {
        QPen pen(QColor(255, 0, 0), 2 * px);
        pen.setStyle(penStyle(sc.home.style));
        p.setPen(pen);
        p.drawLine(QLineF(sc.home.x, a.top, sc.home.x, a.bottom()));
    }
    p.setPen(QPen(Qt::black, px));
    for (const QLineF &t : sc.xTicks) p.drawLine(t);
    for (const QLineF &t : sc.yTicks) p.drawLine(t);
    // Fonts in twips of the drawing area, so that text scales with the plot.
    QFont font = windowFont();
    // A pixel of the scaled painter is a twip, so 8.25 points become a pixel size of 165.
    font.setPixelSize(int(whole(Twips::fromPoints(font.pointSizeF()))));
    p.setFont(font);
    auto text = [&](const Text &t, Qt::Alignment align) {
        // The boxes were measured with the screen font, and the scaled one may run slightly wider;
        // the slack keeps drawText from cutting it off. Left-aligned text grows only right and
        // down, so its start stays put.
        const double grow = align & Qt::AlignHCenter ? 50 : 0;
        if (t.shown) p.drawText(t.box.adjusted(-grow, 0, 50 + grow, 50), align | Qt::AlignTop, t.caption);
    };
    for (const Text &t : sc.xLabels) text(t, Qt::AlignHCenter);
    for (const Text &t : sc.yLabels) text(t, Qt::AlignLeft);
    text(sc.xTitle, Qt::AlignHCenter);
    text(sc.yTitle, Qt::AlignLeft);
    p.restore();
}

// ---- printing ---------------------------------------------------------------------------

void GradientPlot::mnuFilePrintPreview_Click() {
    SensPrint::Graph g = SensPrint::graphOf(*this, QStringLiteral("Gradient"));
    // The callback returns the page position just below the plot: a top of 1440 and a height of
    // 6000 at scale 0.5 give 4440. PlotGradient must run first, because it lays out the scene
    // whose height is used.
    g.draw = [this](SensClass &s, Printing::PageDocument &) {
        PlotGradient();
        return s.gPrintTop + mScene.height * s.gPrintScale;
    };
    SensPrint::printPreview(*this, g);
}

void GradientPlot::mnuFilePrint_Click() { SensPrint::print(*this, QStringLiteral("Gradient"), QStringLiteral("Gradient Sensitivity")); }
