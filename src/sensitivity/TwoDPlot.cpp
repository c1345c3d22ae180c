/*
 * Draws the alternatives of a sensitivity analysis as circles on a plane whose axes are two chosen
 * criteria, with an optional line for the two weights and the overall priorities marked along it.
 * The TwoD functions work in twips on what they are handed: layout turns the coordinator's numbers
 * into a Layout, and draw paints that Layout on the widget or on a printed page. TwoDPlot holds
 * the current Layout: formResize rebuilds it through layOut, then painting and mouse handling read
 * it, which they may do only while mLaidOut is set. When weights move, relayRepaint replaces just
 * the projection. Arrays over alternatives run from 1, with element 0 as filler.
 */
#include "sensitivity/TwoDPlot.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ToolTip.h"
#include "platform/printing/PageDocument.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensPrint.h"

#include <QPointer>

#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kBaseSize = 255;     // the circle of the cheapest alternative, twips
constexpr double kDotSize = 132;      // a projection dot
constexpr double kCircleDrop = 10;    // circles and dots are drawn this much below their place
constexpr double kLegendHeight = 255;

using SensPlots::whole;

QColor black() { return QColor(0, 0, 0); }

// Properties of the window object holding the plot's choices.
const char *const kXAxis = "TwoDXAxisCrit";
const char *const kYAxis = "TwoDYAxisCrit";
const char *const kProjections = "TwoDShowProjections";

} // namespace

// ---- geometry -----------------------------------------------------------------------

QFont TwoD::twipsFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    // The metrics of the page font are added to twips throughout the layout, and draw uses the
    // same font under its twips scale, so measured and drawn text agree.
    return Printing::PageDocument::pageFont(f);
}

// Width grows with the square root of the cost, so that a circle's area is proportional to it:
// costs 100 and 400 give widths 255 and 510, four times the area. Costs are read from element 1,
// and costsShown tells the caller whether the widths carry costs at all.
std::vector<double> TwoD::circleWidths(const std::vector<double> &costs, bool &costsShown) {
    const int n = costs.empty() ? 0 : int(costs.size()) - 1;
    double smallest = 1e99, largest = 0;
    for (int j = 1; j <= n; ++j) {
        smallest = std::min(smallest, costs[size_t(j)]);
        largest = std::max(largest, costs[size_t(j)]);
    }
    // A single cost of zero or less turns cost display off for the whole plot, because no ratio to
    // the smallest could be formed; the circles then share the base width.
    costsShown = n > 0 && smallest > 0;
    std::vector<double> widths(size_t(n) + 1, 0.0);
    double b = kBaseSize;
    for (;;) {
        for (int j = 1; j <= n; ++j) widths[size_t(j)] = costsShown ? b * std::sqrt(costs[size_t(j)] / smallest) : kBaseSize;
        // Circles too large to draw: a smaller base until the largest fits.
        if (costsShown && largest / smallest * b > 1e6 && b >= 2) {
            // With a cost ratio of 10000, 255 x 10000 is over the million, and so is half of it;
            // the second halving, to a base of about 64, passes. The b >= 2 test ends the loop for
            // extreme ratios.
            b = whole(b / 2);
            continue;
        }
        break;
    }
    return widths;
}

// Gives the drawing order by falling width, so that small circles are not hidden behind large
// ones. The sort is stable: widths 255, 510, 255 give 2, 1, 3, equal circles keeping the order of
// the alternatives. The 0 put in front lets draw count from 1.
std::vector<int> TwoD::stackOrder(const std::vector<double> &widths) {
    std::vector<int> order;
    for (int j = 1; j < int(widths.size()); ++j) order.push_back(j);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return widths[size_t(a)] > widths[size_t(b)]; });
    order.insert(order.begin(), 0);
    return order;
}

// Number of axis intervals up to the scale top m, one for each 0.05 of priority, rounded up: m =
// 0.5 gives 10 and m = 0.25 starts at 4 and is raised to 5.
int TwoD::axisSteps(float m) {
    int n = 2 * int(10.0f * m);
    while (float(n) < 20.0f * m) ++n;
    return n;
}

// Labels the even steps, that is the tenths: step 4 gives ".20" and step 5 nothing. Values from
// 1.00 up still have four characters after the leading zero is dropped and are left blank, so the
// length test must come before the decimal point is replaced by the locale's, which may be longer.
QString TwoD::axisLabel(int step, const QLocale &locale) {
    if (step % 2 != 0) return QString();
    QString t = QString::number(double(step) / 20.0, 'f', 2);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    if (t.size() >= 4) return QString();
    return t.replace(QLatin1Char('.'), locale.decimalPoint());
}

QPointF TwoD::centre(const Frame &f, float px, float py, float m) {
    // Priority 0 on both axes is the frame's lower left corner and m its far edges; y is
    // subtracted because twips grow downwards. With m = 0.5, a priority of 0.25 lies halfway along
    // its axis.
    return {double(px / m) * f.W + f.L, f.T + f.H - double(py / m) * f.H};
}

// Builds the line from the frame's origin towards the heavier criterion and marks each
// alternative's overall priority on it. The end runs along the right edge while x outweighs y, and
// along the top edge otherwise; equal weights reach the top right corner.
TwoD::Projection TwoD::projection(const Frame &f, float wx, float wy, const std::vector<float> &overall, float m,
                                  double previousEndX) {
    Projection p;
    p.start = QPointF(f.L, f.T + f.H);
    const double s = double(wx) + double(wy);
    if (wy < wx) {
        // Weights 0.75 and 0.25 end the line at T + H / 2, the middle of the right edge; 1 and 0
        // end it at the bottom right corner, flat along the x axis.
        p.end = QPointF(f.L + f.W, f.T + 2 * f.H * (double(wx) / s - 0.5));
    } else {
        // Both weights 0 give no direction: the line keeps its last end.
        const double x2 = s != 0 ? f.L + f.W - 2 * f.W * (double(wy) / s - 0.5) : previousEndX;
        p.end = QPointF(x2, f.T);
    }
    double dx = std::abs(p.end.x() - p.start.x());
    // A vertical line, with all the weight on y, would divide by zero here; a run of one twip
    // keeps the angle just short of upright.
    if (dx == 0) dx = 1;
    const double a = std::atan(std::abs(p.end.y() - p.start.y()) / dx);
    const double len = std::hypot(p.end.y() - p.start.y(), p.end.x() - p.start.x());
    p.foot.assign(overall.size(), QPointF());
    for (size_t j = 1; j < overall.size(); ++j) {
        // The distance from the origin is the priority's share of the scale top, taken over the
        // whole line: 0.25 with m = 0.5 falls at its midpoint.
        const double d = double(overall[j]) * len / double(m);
        p.foot[j] = QPointF(p.start.x() + d * std::cos(a), p.start.y() - d * std::sin(a));
    }
    return p;
}

// Tells which axis the pointer is near: 1 for the x axis strip along the bottom, 2 for the y axis
// strip on the left or the title's corner under the toolbar, 0 for neither. Coordinates are those
// of the whole window, toolbar and status bar included.
int TwoD::region(double x, double y, double innerHeight, double statusHeight, double toolbarHeight) {
    if (y > innerHeight - statusHeight - 200 && x > 200) return 1;
    if ((x < 200 && y < innerHeight - 200) || (y < toolbarHeight + 200 && x < 4000)) return 2;
    return 0;
}

// Returns the index of a circle around p, or 0 when there is none. Squared distances are compared,
// which spares the root, and a point exactly on the rim does not count. The shortest of the three
// arrays bounds the loop, so an empty layout yields 0.
int TwoD::hitCircle(const QPointF &p, const Frame &f, float m, const std::vector<float> &px, const std::vector<float> &py,
                    const std::vector<double> &widths) {
    const size_t n = std::min({px.size(), py.size(), widths.size()});
    for (size_t i = 1; i < n; ++i) {
        const QPointF c = centre(f, px[i], py[i], m);
        const float d2 = float((p.x() - c.x()) * (p.x() - c.x()) + (p.y() - c.y()) * (p.y() - c.y()));
        const double r = widths[i] / 2;
        if (r * r > double(d2)) return int(i);
    }
    return 0;
}

QPointF TwoD::Layout::drawnCentre(int j) const {
    return centre(frame, px[size_t(j)], py[size_t(j)], m) + QPointF(0, kCircleDrop);
}

// Works out everything draw and placeLegend need, without touching the window. The order matters:
// the scale top comes from the priorities, the frame from the margins, and the projection and
// legend boxes from both. A negative previousEndX means that no projection has been laid out yet.
TwoD::Layout TwoD::layout(const SensClass &s, int xCrit, int yCrit, double width, double height, bool showProjection,
                          double previousEndX, double printScale) {
    Layout l;
    l.width = width;
    l.height = height;
    l.numAlt = s.mNumAlt;
    const int n = s.mNumAlt;
    const QFontMetricsF fm(twipsFont());
    const double zeroH = fm.height();

    l.px.assign(size_t(n) + 1, 0.0f);
    l.py.assign(size_t(n) + 1, 0.0f);
    float largest = 0.0f;
    for (int j = 1; j <= n; ++j) {
        l.px[size_t(j)] = s.Priority(xCrit, j);
        l.py[size_t(j)] = s.Priority(yCrit, j);
        largest = std::max({largest, l.px[size_t(j)], l.py[size_t(j)]});
    }
    // Both axes share one scale, taken from the largest priority on either, so equal distances
    // mean equal priorities in proportion to the frame. The overall priorities do not enter into
    // it.
    l.m = SensClass::scaleTop(largest);
    l.steps = axisSteps(l.m);

    // Margins: the legend's room on the right, a line for the y title above
    // the frame and two for the x values and title below it.
    const double right = s.mLegendOn ? SensLayout::legendRoom(s, fm.horizontalAdvance(s.mGlossWidth), width) + 100 : 200;
    const double top = zeroH + 30;
    const double bottom = 2 * zeroH + 30;
    // Drawing on a page multiplies the layout by printScale; dividing first keeps the margin at
    // 400 there. At scale 2 it is 200 here and 400 once drawn.
    const double left = 400 / (printScale > 0 ? printScale : 1.0);
    l.frame.T = top;
    l.frame.H = height - (bottom + top);
    l.frame.L = left;
    l.frame.W = width - left - right;

    std::vector<double> costs(size_t(n) + 1, 0.0);
    // Costs are read in the C locale, with a decimal point, whatever the user's settings; the
    // user's locale is applied when a cost is shown.
    for (int j = 1; j <= n; ++j) costs[size_t(j)] = Globals::fcnToDouble(s.Costs(j), QLocale::c());
    l.widths = circleWidths(costs, l.costsShown);
    l.order = stackOrder(l.widths);
    l.colors.assign(size_t(n) + 1, QColor());
    l.dotColors.assign(size_t(n) + 1, QColor());
    for (int j = 1; j <= n; ++j) {
        l.colors[size_t(j)] = s.altColor(j);
        // Alternatives past the palette have no palette colour of their own: their dots are black.
        l.dotColors[size_t(j)] = j <= 9 ? s.altColor(j) : black();
    }

    l.showProjection = showProjection;
    // With an axis below 1 no projection is computed and its foot list stays empty, which draw
    // checks before it reads the list.
    if (showProjection && xCrit >= 1 && yCrit >= 1) {
        std::vector<float> overall(size_t(n) + 1, 0.0f);
        for (int j = 1; j <= n; ++j) overall[size_t(j)] = s.Priority(0, j);
        l.proj = projection(l.frame, s.w(xCrit), s.w(yCrit), overall, l.m, previousEndX < 0 ? l.frame.L : previousEndX);
    }
    l.xTitle = s.Ssens(xCrit);
    l.yTitle = s.Ssens(yCrit);

    // Legend labels beside the frame, each centred on its circle's height.
    l.legend.assign(size_t(n) + 1, Legend());
    // The boxes start 300 twips left of x0, and x0 cancels out of their right edge: it lies at
    // width + 100 less one digit's width, wherever the frame ends.
    const double x0 = l.frame.L + l.frame.W + fm.horizontalAdvance(QStringLiteral("000"));
    for (int j = 1; j <= n; ++j) {
        Legend &g = l.legend[size_t(j)];
        g.caption = s.AltName(j).trimmed();
        g.struck = s.LnlInfeas(j) == QLatin1String("True");
        g.back = l.colors[size_t(j)];
        if (j <= 9) {
            // The light palette colours (green, magenta, cyan) take black text.
            g.text = j == 3 || j == 6 || j == 8 ? black() : QColor(Qt::white);
        } else {
            // Past the palette, brightness decides the text colour: a sum of the three values
            // above 600 takes black, anything else white.
            const double sum = double(s.C3(j, 1)) + double(s.C3(j, 2)) + double(s.C3(j, 3));
            g.text = sum > 600 ? black() : QColor(Qt::white);
        }
        const double circleTop = l.drawnCentre(j).y() - l.widths[size_t(j)] / 2;
        g.box = QRectF(x0 - 300, circleTop + l.widths[size_t(j)] / 2 - zeroH / 2,
                       width - x0 - fm.horizontalAdvance(QStringLiteral("0")) + 400, kLegendHeight);
    }
    return l;
}

// Scales the layout's twips to the target, so one Layout serves both the screen and the page. With
// no visible rectangle, as in printing, nothing is skipped; otherwise circles, dots and connecting
// lines outside it are left out. The painter's state is restored at the end.
void TwoD::draw(QPainter &p, const QRectF &target, const Layout &l, const QLocale &locale, const QRectF *visible) {
    if (l.width <= 0 || l.height <= 0) return;
    const double sx = target.width() / l.width, sy = target.height() / l.height;
    // The visible part in the layout's twips, two device units wider for the
    // smoothed edges and the pens.
    QRectF shown;
    if (visible)
        shown = QRectF((visible->left() - target.left() - 2) / sx, (visible->top() - target.top() - 2) / sy,
                       (visible->width() + 4) / sx, (visible->height() + 4) / sy);
    auto inView = [&](const QRectF &box) { return !visible || box.intersects(shown); };
    // The box is widened by a twip on every side because a level or upright line has a box without
    // area, and QRectF::intersects reports no overlap for such a box.
    auto lineBox = [](const QPointF &a, const QPointF &b) { return QRectF(a, b).normalized().adjusted(-1, -1, 1, 1); };
    p.save();
    p.translate(target.topLeft());
    p.scale(sx, sy);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Width 0 makes a cosmetic pen: lines stay one device pixel wide whatever the scale.
    const QPen pen(black(), 0);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const Frame &f = l.frame;

    p.drawRect(QRectF(f.L, f.T, f.W, f.H));
    // The middle of each axis.
    p.drawLine(QPointF(f.L, f.T + f.H / 2), QPointF(f.L + f.W, f.T + f.H / 2));
    p.drawLine(QPointF(f.L + f.W / 2, f.T), QPointF(f.L + f.W / 2, f.T + f.H));

    // The projection goes under the circles, so that they cover its lines.
    if (l.showProjection && !l.proj.foot.empty()) {
        p.drawLine(l.proj.start, l.proj.end);
        for (int j = 1; j <= l.numAlt; ++j) {
            const QPointF foot = l.proj.foot[size_t(j)];
            if (inView(lineBox(foot, l.drawnCentre(j)))) {
                p.setBrush(Qt::NoBrush);
                p.drawLine(foot, l.drawnCentre(j));
            }
            const QPointF dot = foot + QPointF(0, kCircleDrop);
            if (!inView(QRectF(dot.x() - kDotSize / 2, dot.y() - kDotSize / 2, kDotSize, kDotSize))) continue;
            p.setBrush(l.dotColors[size_t(j)]);
            p.drawEllipse(dot, kDotSize / 2, kDotSize / 2);
        }
    }
    // Largest circle at the back, smallest in front.
    for (int k = 1; k <= l.numAlt; ++k) {
        const int j = l.order[size_t(k)];
        const double r = l.widths[size_t(j)] / 2;
        const QPointF c = l.drawnCentre(j);
        if (!inView(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r))) continue;
        p.setBrush(l.colors[size_t(j)]);
        p.drawEllipse(c, r, r);
    }
    p.setBrush(Qt::NoBrush);

    // Scales, ticks and titles.
    const QFont font = twipsFont();
    p.setFont(font);
    const QFontMetricsF fm(font);
    auto text = [&](double left, double top, const QString &t) {
        p.drawText(QRectF(left, top, fm.horizontalAdvance(t) + 1, fm.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
    };
    const int n = l.steps;
    // Ticks point into the frame, so their length on the x axis is a share of its height and on
    // the y axis a share of its width. Unlabelled odd steps get half of the full length.
    const double xLen = whole(f.H / 60), yLen = whole(f.W / 60);
    const double t = whole(f.T + f.H - 10);
    const double halfXX = fm.height() / 2;   // the text height of "XXX", halved
    double lastX = xLen, lastY = yLen;
    for (int i = 0; i <= n; ++i) {
        const QString label = axisLabel(i, locale);
        const bool full = i % 2 == 0;
        lastX = full ? xLen : lastX;
        lastY = full ? yLen : lastY;
        const double xTick = full ? xLen : whole(lastX / 2), yTick = full ? yLen : whole(lastY / 2);
        const double xi = f.L + f.W * i / n;
        const double yi = f.T + f.H - f.H * i / n;
        if (!label.isEmpty()) {
            text(xi - fm.horizontalAdvance(label) / 2, f.T + f.H, label);
            text(10, yi - halfXX, label);
        }
        // The first and last steps coincide with the frame's own edges and need no tick.
        if (i > 0 && i < n) {
            p.drawLine(QPointF(xi, t), QPointF(xi, t - xTick));
            p.drawLine(QPointF(f.L, whole(yi)), QPointF(f.L + yTick, whole(yi)));
        }
    }
    text((l.width - fm.horizontalAdvance(l.xTitle)) / 2, l.height - fm.height(), l.xTitle);
    text(f.L, f.T - 200, l.yTitle);
    p.restore();
}

// ---- the window's graph --------------------------------------------------------------

bool TwoDPlot::sRegistered = [] {
    // Runs during static initialisation and registers how to make this graph for its kind, so the
    // code that opens windows can get one through SensPlots without naming TwoDPlot.
    SensPlots::setFactory(kindTwoD, [](SensWindow &w) { return new TwoDPlot(w); });
    return true;
}();

TwoDPlot::TwoDPlot(SensWindow &frame) : SensPlot(frame) {
    setObjectName(QStringLiteral("TwoDPlot"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // Restored from an icon, the window's size may not change: it lays out again then.
    frame.installEventFilter(this);
}

bool TwoDPlot::eventFilter(QObject *watched, QEvent *e) {
    if (watched == &frame() && e->type() == QEvent::WindowStateChange) frame().Form_Resize();
    return SensPlot::eventFilter(watched, e);
}

TwoDPlot::~TwoDPlot() { ToolTip::subRemoveToolTip(mhToolTip); }

void TwoDPlot::addTopMenus(SensWindow &frame) {
    mnuXAxisTop = frame.addTopMenu(QStringLiteral("&X Axis"));
    mnuYAxisTop = frame.addTopMenu(QStringLiteral("&Y Axis"));
}

void TwoDPlot::addOptionsEntries(QMenu *options) {
    mnuProjections = options->addAction(QStringLiteral("P&rojection"), this, [this] { mnuProjections_Click(); });
    mnuProjections->setCheckable(true);
    mnuProjections->setChecked(mShowProjections);
}

// Entries are added without clearing earlier ones, so a second call on the same plot would list
// each criterion twice. The menus must exist first, which is the work of addTopMenus.
void TwoDPlot::fillAxisMenus() {
    SensClass *s = sens();
    if (!s || !mnuXAxisTop || !mnuYAxisTop) return;
    for (int i = 1; i <= s->mNumCrit; ++i) {
        const QString caption = QStringLiteral("&%1 %2").arg(i).arg(s->Ssens(i).trimmed());
        mnuXAxisTop->addAction(caption, this, [this, i] { mnuXAxis_Click(i); });
        mnuYAxisTop->addAction(caption, this, [this, i] { mnuYAxis_Click(i); });
    }
}

// Restores the choices kept on the window, fills in missing axes, then builds labels and menus.
// mLaidOut is cleared so that nothing is painted until formResize has run.
void TwoDPlot::formLoad() {
    SensClass *s = sens();
    if (!s) return;
    SensWindow &w = frame();
    const QString person = s->mainPersonText();
    w.setWindowTitle(person + QStringLiteral(": Two Dimensional  Sensitivity for nodes below -- ") + s->mForNodesBelow);
    mLaidOut = false;
    // The choices live as long as the window object, which outlasts its graph
    // when the window is closed and shown again.
    mXAxisCrit = w.property(kXAxis).toInt();
    // A property that was never set reads as 0, or false for the projection; 0 therefore stands
    // for "no axis chosen yet" below, as criteria count from 1.
    mYAxisCrit = w.property(kYAxis).toInt();
    mShowProjections = w.property(kProjections).toBool();
    if (mnuProjections) mnuProjections->setChecked(mShowProjections);
    if (s->mChld == 0) s->mChld = 1;
    // A window shown again keeps the axes it had.
    if (mXAxisCrit == 0 || mYAxisCrit == 0) {
        mXAxisCrit = s->mChld;
        // The y axis takes the criterion after the x axis and wraps round: with three criteria and
        // mChld 3, x is 3 and y is 1. With a single criterion both axes show it.
        mYAxisCrit = s->mChld + 1 > s->mNumCrit ? 1 : s->mChld + 1;
    }
    remember();
    w.loadLegendLabels(this);
    fillAxisMenus();
    w.setMinimumSize(Twips::toPixelsX(4500), Twips::toPixelsY(4500));
}

double TwoDPlot::toolbarTwips() const {
    const QToolBar *t = frame().toolbar;
    return t ? Twips::fromPixelsY(t->height()) : 0.0;
}

double TwoDPlot::statusTwips() const {
    QStatusBar *sb = frame().statusBar();
    return sb ? Twips::fromPixelsY(sb->height()) : 0.0;
}

void TwoDPlot::placeLegend() {
    SensWindow &w = frame();
    for (int j = 1; j <= mLayout.numAlt && j < int(w.legendLabels.size()); ++j) {
        LegendLabel *lab = w.legendLabels[size_t(j)];
        if (!lab) continue;
        const TwoD::Legend &g = mLayout.legend[size_t(j)];
        lab->setName(g.caption);
        QFont f = lab->font();
        f.setStrikeOut(g.struck);
        lab->setFont(f);
        QPalette pal = lab->palette();
        pal.setColor(QPalette::Window, g.back);
        pal.setColor(QPalette::WindowText, g.text);
        lab->setPalette(pal);
        lab->setGeometry(Twips::toPixelsX(g.box.left()), Twips::toPixelsY(g.box.top()), Twips::toPixelsX(g.box.width()),
                         Twips::toPixelsY(g.box.height()));
    }
}

// Rebuilds the layout for the present size and, while printing, also draws the plot on the page.
// Choosing an axis and printing both come through here, so it must cope with being called at any
// time after loading.
void TwoDPlot::formResize() {
    SensClass *s = sens();
    SensWindow &w = frame();
    // Axis choices outlive a graph and may exceed the number of criteria now shown; the range test
    // keeps such an index from reaching the coordinator's arrays.
    if (!s || w.mLoading || mXAxisCrit < 1 || mYAxisCrit < 1 || mXAxisCrit > s->mNumCrit || mYAxisCrit > s->mNumCrit) return;
    for (auto &lab : w.legendLabels)
        if (lab) lab->setVisible(false);
    if (w.isMinimized()) {
        // The size of a minimised window is no basis for a layout; clearing the flag also stops
        // painting and hit tests from using the old one.
        mLaidOut = false;
        update();
        return;
    }
    const bool printing = s->gSensPrintingOn && s->mPrintPage;
    const double width = Twips::fromPixelsX(this->width()), height = Twips::fromPixelsY(this->height());
    if (printing) {
        // The page first, the legend labels over the chart as on the window;
        // then the window's own layout again, so that the window does not
        // keep the page's frame.
        layOut(s->gPrintScale > 0 ? s->gPrintScale : 1.0, [&] {
            TwoD::draw(*s->mPrintPage,
                       QRectF(s->mPrintLeftMargin, s->gPrintTop, width * s->gPrintScale, height * s->gPrintScale), mLayout);
        });
        // The flag is lowered for the second pass because this one is meant for the screen alone.
        FlagGuard<bool> off(s->gSensPrintingOn, false);
        layOut(1.0, {});
    } else {
        layOut(1.0, {});
    }
    update();
}

// Computes the layout at the given scale, publishes its scale top and margins to the coordinator,
// then handles the legend. beforeLegend runs between placing and arranging the labels: there the
// chart goes onto the page, so that the labels come over it.
void TwoDPlot::layOut(double scale, const std::function<void()> &beforeLegend) {
    SensClass *s = sens();
    SensWindow &w = frame();
    const double width = Twips::fromPixelsX(this->width()), height = Twips::fromPixelsY(this->height());
    mLayout = TwoD::layout(*s, mXAxisCrit, mYAxisCrit, width, height, mShowProjections, mLastEndX, scale);
    // The end is kept for the next call, where it stands in if both weights are 0.
    if (mShowProjections) mLastEndX = mLayout.proj.end.x();
    s->mMymult = mLayout.m;
    const QFontMetricsF fm(TwoD::twipsFont());
    s->mRightBorderMargin = s->mLegendOn ? SensLayout::legendRoom(*s, fm.horizontalAdvance(s->mGlossWidth), width) + 100 : 200.0;
    // The toolbar's height is added here but not to the layout's frame: the coordinator's margin
    // counts from the window's top, the frame's from the plot's own.
    s->mTopBorderMargin = toolbarTwips() + fm.height() + 30;
    s->mBottomBorderMargin = 2 * fm.height() + 30;
    s->mLeftBorderMargin = 400;
    mLaidOut = true;
    if (s->mLegendOn) placeLegend();
    if (beforeLegend) beforeLegend();
    if (s->mLegendOn) s->subArrangeLegendLabels(w);
}

// Brings the plot up to date after a change of weights without a new layout: frame, scale and
// circles depend on the criteria's priorities, which stay, so only the line and its dots are
// computed again. Without a layout it just asks for a repaint.
void TwoDPlot::relayRepaint() {
    SensClass *s = sens();
    if (!s || !mLaidOut) {
        update();
        return;
    }
    // The weights moved elsewhere: the dots move along the new line, the circles stay.
    if (mShowProjections) {
        std::vector<float> overall(size_t(mLayout.numAlt) + 1, 0.0f);
        for (int j = 1; j <= mLayout.numAlt; ++j) overall[size_t(j)] = s->Priority(0, j);
        mLayout.proj = TwoD::projection(mLayout.frame, s->w(mXAxisCrit), s->w(mYAxisCrit), overall, mLayout.m,
                                        mLastEndX < 0 ? mLayout.frame.L : mLastEndX);
        mLastEndX = mLayout.proj.end.x();
    }
    update();
}

// Must follow any change to an axis or to the projection choice: formLoad reads these properties
// back when the window is shown again.
void TwoDPlot::remember() {
    SensWindow &w = frame();
    w.setProperty(kXAxis, mXAxisCrit);
    w.setProperty(kYAxis, mYAxisCrit);
    w.setProperty(kProjections, mShowProjections);
}

void TwoDPlot::mnuXAxis_Click(int index) {
    mXAxisCrit = index;
    remember();
    formResize();
}

void TwoDPlot::mnuYAxis_Click(int index) {
    mYAxisCrit = index;
    remember();
    formResize();
}

void TwoDPlot::mnuProjections_Click() {
    mShowProjections = !mShowProjections;
    remember();
    if (mnuProjections) mnuProjections->setChecked(mShowProjections);
    SensWindow &w = frame();
    if (w.Trick) {
        // The tag is set before the value so that it is already in place when the value changes.
        // The axis handlers call formResize directly instead.
        w.Trick->Tag = QStringLiteral("resize");
        w.Trick->setValue(true);
    }
}

void TwoDPlot::paintEvent(QPaintEvent *e) {
    SensPlot::paintEvent(e);
    if (!mLaidOut || frame().isMinimized()) return;
    QPainter p(this);
    // Only what reaches into the exposed part is drawn: thousands of circles
    // outside it would cost as much as those in it.
    const QRectF exposed(e->rect());
    // The target is the whole plot, not the exposed part, since the scale is derived from it; the
    // exposed rectangle serves only to skip what lies outside.
    TwoD::draw(p, QRectF(rect()), mLayout, QLocale(), &exposed);
}

// The plot's own size follows the window's bars as well as the window.
void TwoDPlot::resizeEvent(QResizeEvent *e) {
    SensPlot::resizeEvent(e);
    frame().Form_Resize();
}

// Shows in the status panel what lies under the pointer, given in the plot's twips. The axis
// strip's criterion or the base text is written first, and a circle that is hit then overwrites
// it.
void TwoDPlot::Form_MouseMove(double x, double y) {
    SensClass *s = sens();
    if (!s) return;
    SensWindow &w = frame();
    const double tb = toolbarTwips(), sb = statusTwips();
    // region expects window coordinates, so the toolbar's height is added to y, and the inner
    // height is put together from toolbar, plot and status bar.
    const int r = TwoD::region(x, y + tb, tb + Twips::fromPixelsY(height()) + sb, sb, tb);
    if (r == 1) w.setPanelText(1, s->ObjName(mXAxisCrit));
    else if (r == 2) w.setPanelText(1, s->ObjName(mYAxisCrit));
    else w.setPanelText(1, w.baseStatusText());
    if (!mLaidOut) return;
    const int hit = TwoD::hitCircle(QPointF(x, y), mLayout.frame, mLayout.m, mLayout.px, mLayout.py, mLayout.widths);
    if (hit > 0) {
        if (mLayout.costsShown) {
            const QString text = s->AltName(hit).trimmed() + QStringLiteral(": ") + SensLayout::costCaption(s->Costs(hit), QLocale());
            w.setPanelText(1, text);
            // A tip stays with the text it was made with until the pointer leaves every circle.
            if (!mhToolTip) ToolTip::subCreateToolTip(this, text, &w, mhToolTip);
        } else {
            w.setPanelText(1, s->AltName(hit));
        }
    } else if (mhToolTip) {
        ToolTip::subRemoveToolTip(mhToolTip);
    }
}

void TwoDPlot::mouseMoveEvent(QMouseEvent *e) {
    const QPointF pos = e->position();
    Form_MouseMove(Twips::fromPixelsX(int(pos.x())), Twips::fromPixelsY(int(pos.y())));
}

// A press or release on the plot does nothing: the plot is for reading.
void TwoDPlot::mousePressEvent(QMouseEvent *e) { e->accept(); }
void TwoDPlot::mouseReleaseEvent(QMouseEvent *e) { e->accept(); }

// ---- printing ---------------------------------------------------------------------------

void TwoDPlot::mnuFilePrintPreview_Click() {
    SensPrint::Graph g = SensPrint::graphOf(*this, QStringLiteral("TwoD"));
    // Writes the heading and then lets formResize draw the plot, which it does on the page while
    // the coordinator's printing flag and page are set. The function captures this, so it has to
    // run while the plot is alive.
    g.draw = [this](SensClass &s, Printing::PageDocument &doc) {
        // The heading is the page's; the plot follows below it.
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(12);
        f.setBold(true);
        doc.setFont(f);
        const Qt::Alignment align = doc.textAlignment();
        doc.setTextAlignment(Qt::AlignJustify);
        doc.paragraph(QStringLiteral("Two Dimentional Sensitivity for nodes below: ") + s.mForNodesBelow);
        doc.setTextAlignment(align);
        doc.paragraph(QString());
        // formResize places the chart at gPrintTop, so the position below the heading must be
        // stored before the call.
        s.gPrintTop = doc.currentY();
        formResize();
        // The result is the chart's lower edge on the page: a top of 1000, a height of 6000 and a
        // scale of 1.5 give 10000.
        return s.gPrintTop + Twips::fromPixelsY(height()) * s.gPrintScale;
    };
    SensPrint::printPreview(*this, g);
}

void TwoDPlot::mnuFilePrint_Click() { SensPrint::print(*this, QStringLiteral("TwoD"), QStringLiteral("Two Dimensional Sensitivity")); }
