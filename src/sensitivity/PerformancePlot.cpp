/*
 * Shows the criteria's weights as bars with handles to drag, and the alternatives' priorities as
 * lines running across them. FormPerfSize works out the geometry, PlotPerformance turns weights
 * and priorities into handles, bars and line segments, PlotPerfAxes and PlaceCritLabels add scales
 * and captions, and drawLayers paints the resulting mScene on the window or the page. A drag
 * changes the coordinator's weights at once, while the replot waits for the timer or the release.
 * Scene coordinates are twips and the scene's lists count from 1. Code that changes the segments
 * must raise mLinesGeneration, or the cached picture keeps showing the old lines.
 */
#include "sensitivity/PerformancePlot.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "model/ModelWindowHooks.h"
#include "platform/printing/PageDocument.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensPrint.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {

using SensPlots::kIgnoreUpdate;
using SensPlots::kMove;
using SensPlots::whole;

// The performance graph is the first of the sensitivity graphs a user meets.
const bool registered = [] {
    SensPlots::setFactory(kindPerformance, [](SensWindow &w) { return new PerformancePlot(w); });
    return true;
}();

} // namespace

// ---- geometry ------------------------------------------------------------------------------

namespace PerfGeometry {

// Divides the width into N + 1 equal parts, with column 1 on the left edge and column N + 2 on the
// right one. With left 400, width 5000 and N = 4, column 2 stands at 1400, the overall column 5 at
// 4400 and column 6 at 5400.
double columnX(const Area &a, int N, int c) { return a.left + a.width * double(c - 1) / double(N + 1); }

// Y grows downwards, so a weight of 0 lies on the bottom and 1 on the top of the area.
double weightY(const Area &a, double v) { return a.bottom() - v * a.height; }

// The scale's top value maps to the top of the area: 0.3 on a scale up to 0.6 lies halfway.
// Without a positive top everything falls on the bottom line, which also avoids dividing by zero.
double priorityY(const Area &a, double v, double scaleTop) {
    return scaleTop > 0 ? a.bottom() - v / scaleTop * a.height : a.bottom();
}

// The middle of the handle, not its top, marks the weight. Form_MouseMove places handles by the
// same rule and has to stay in step with it.
QRectF handleRect(const Area &a, int N, int k, double w) {
    const double left = whole(columnX(a, N, k) - HandleWidth / 2);
    const double top = whole(a.bottom() - w * a.height - HandleHeight / 2);
    return QRectF(left, top, HandleWidth, HandleHeight);
}

// Hangs from the handle's top down to the bottom of the area, centred on the handle, so the handle
// must be placed first.
QRectF barRect(const Area &a, const QRectF &handle) {
    const double left = whole((HandleWidth - BarWidth) / 2 + handle.left());
    return QRectF(left, handle.top(), BarWidth, std::abs(a.bottom() - handle.top()));
}

// Reaches 50 twips beyond either side of the handle. Where columns stand so close that two of them
// match, the left one wins; 0 means none.
int catchCriterion(const Area &a, int N, double X) {
    for (int k = 1; k <= N; ++k)
        if (std::abs(X - columnX(a, N, k)) < HandleWidth / 2 + 50) return k;
    return 0;
}

// Column 1 stands right on the left edge, so the area reaches out by a bar's width there to take
// in the left half of its bar.
bool insidePressArea(const Area &a, double X, double Y) {
    return a.top < Y && Y < a.bottom() && a.left - BarWidth < X && X < a.right();
}

// Stricter on the left than insidePressArea: there the press must also lie within half a handle's
// width of the edge. Form_MouseDown makes these tests one by one, because a criterion can be
// caught without a drag.
int pressedCriterion(const Area &a, int N, double X, double Y) {
    if (!insidePressArea(a, X, Y)) return 0;
    const int k = catchCriterion(a, N, X);
    return k != 0 && a.left - HandleWidth / 2 < X && X < a.right() ? k : 0;
}

double limitY(const Area &a, double Y) {
    if (Y <= a.top) return a.top;
    if (Y >= a.bottom()) return a.bottom();
    return Y;
}

// Upward movement counts as positive: from a top of 2000 to 1700 in an area 3000 high gives +0.1.
// An area without height gives no change instead of a division by zero.
double dragDelta(const Area &a, double oldTop, double newTop) {
    return a.height > 0 ? (oldTop - newTop) / a.height : 0.0;
}

Area layout(double clientW, double clientH, double topMargin, double bottomMargin, double legendWidth, bool printing,
            double printScale, const Area &previous) {
    // Starting from the previous area lets a window too small for its margins keep the last usable
    // width or height, so later divisions do not meet a zero or negative size.
    Area r = previous;
    r.top = topMargin;
    const double height = clientH - (topMargin + bottomMargin);
    if (height > 0) r.height = height;
    // Divided by the print scale because drawing multiplies by it again: at a scale of 2 the
    // margin is 200 here and 400 on the page.
    r.left = printing && printScale > 0 ? 400.0 / printScale : 400.0;
    const double width = clientW - (r.left + legendWidth);
    if (width > 0) r.width = width;
    return r;
}

// Counts steps of 0.05. For 0.32 it starts from 2 * 3 = 6 and goes on to 7, the first count not
// below 6.4; for 1 it gives 20 straight away.
int scaleSteps(float value) {
    const float top = 20.0f * value;
    int n = 2 * int(std::floor(10.0f * value));
    while (float(n) < top) ++n;
    return n;
}

// Even steps get a label and a long tick, odd ones half that length. The first and last steps fall
// on the area's edges and get no tick.
std::vector<Tick> scaleTicks(const Area &a, float value, int tickDivisor) {
    const int n = scaleSteps(value);
    std::vector<Tick> ticks;
    double length = 0;
    for (int i = 0; i <= n; ++i) {
        Tick t;
        t.i = i;
        t.y = a.bottom() - a.height * double(i) / double(n);
        if (i % 2 == 0) {
            // An even step always comes before an odd one, so the halving below starts from a
            // fresh length: a width of 7200 with a divisor of 60 gives 120, then 60.
            length = tickDivisor > 0 ? whole(a.width / tickDivisor) : 0;
            // ".00", ".10", ... : 1.00 and above are never written.
            QString text = QString::number(0.05 * i, 'f', 2);
            if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
            // ".10" has three characters and is kept, "1.00" has four and stays without a label.
            if (text.size() < 4) t.label = text;
        } else {
            length = whole(length / 2);
        }
        if (i > 0 && i < n) t.length = length;
        ticks.push_back(t);
    }
    return ticks;
}

// The style goes by the alternative's number modulo 6, with a remainder of 0 taken as 1:
// alternative 8 gives 2, a dashed line, and alternative 6 a solid one.
Qt::PenStyle lineStyle(int j, bool patterns) {
    if (!patterns) return Qt::SolidLine;
    int s = j % 6;
    if (s == 0) s = 1;
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    return styles[s];
}

// The numbers 1 to 9 have a fixed choice and ignore partsSum. From 10 on the brightness decides:
// parts of 250, 220 and 200 add up to 670 and get black text.
QColor legendTextColor(int j, int partsSum) {
    if (j >= 1 && j <= 9) return j == 3 || j == 6 || j == 8 ? QColor(Qt::black) : QColor(Qt::white);
    return partsSum > 600 ? QColor(Qt::black) : QColor(Qt::white);
}

// With more than five labels the odd ones drop to the lower row, so that neighbours do not run
// into each other. For a height of 6000 and labels 200 high the lower row starts at 5800 and the
// upper at 5625.
QPointF critLabelPlace(int k, int count, const Area &a, double clientH, double labelW, double labelH) {
    const int row = count > 5 && k % 2 == 1 ? 1 : 2;
    const double top = whole(clientH - row * labelH + 25.0 * (row - 1));
    // Count includes the overall column, so this fraction is the one columnX uses and the label is
    // centred under its column; the first label is held at the window's left edge.
    const double left = whole(std::max(0.0, a.left + a.width * double(k - 1) / double(count) - labelW / 2));
    return QPointF(left, top);
}

} // namespace PerfGeometry

using namespace PerfGeometry;

// ---- the window ----------------------------------------------------------------------------

PerformancePlot::PerformancePlot(SensWindow &frame) : SensPlot(frame) {
    setObjectName(QStringLiteral("PerformancePlot"));
    // Without the focus the plot would get no key events, and the Home key depends on them.
    setFocusPolicy(Qt::StrongFocus);
    // The back layer fills the whole picture with white itself.
    setAutoFillBackground(false);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this,
            [this] { Guards::Quietly("frmPerformance timer", [this] { Timer1_Timer(); }); });
}

QFont PerformancePlot::windowFont() const { return frame().font(); }

// Font metrics give pixels; the scene counts in twips.
double PerformancePlot::textWidth(const QString &text) const {
    return QFontMetricsF(windowFont()).horizontalAdvance(text) * Twips::perPixelX();
}

// The height of a line of text in the window font, as the window measures any text.
double PerformancePlot::textHeight(const QString &text) const {
    return text.isEmpty() ? 0.0 : QFontMetricsF(windowFont()).height() * Twips::perPixelY();
}

void PerformancePlot::formLoad() {
    SensClass *s = sens();
    if (!s) return;
    frame().setWindowTitle(QStringLiteral("Performance"));
    // Makes the first FormPerfSize read the priorities anew.
    mTag = kIgnoreUpdate;
    ++mLinesGeneration;
    if (s->mChld == 0) s->mChld = 1;
    const int N = s->mNumCrit, M = s->mNumAlt;
    mScene = Scene();
    // Each list has one unused place in front, so that index k means criterion k. The labels go up
    // to N + 1 for the overall column, and the segments hold N + 1 places for each alternative.
    mScene.dividers.assign(size_t(N) + 1, QLineF());
    mScene.handles.assign(size_t(N) + 1, QRectF());
    mScene.bars.assign(size_t(N) + 1, QRectF());
    mScene.segments.assign(size_t(N + 1) * size_t(M) + 1, Segment());
    mScene.labels.assign(size_t(N) + 2, CritLabel());
    mPerfArray.assign(size_t(M) + 2, std::vector<float>(size_t(N) + 3, 0.0f));
    mPerfArrayLoaded = false;
    frame().loadLegendLabels(this);
    for (auto &l : frame().legendLabels)
        if (l) l->setProperty("HelpContextID", SensWindow::helpContext(kindPerformance));
}

// Row a holds the alternative's priority under each criterion and then its overall priority twice.
// The repeated value makes the last segment run level from column N + 1 to the right edge, where
// the legend label stands.
void PerformancePlot::LoadPerfArray() {
    SensClass *s = sens();
    if (!s) return;
    const int N = s->mNumCrit, M = s->mNumAlt;
    // Only grows the table, for alternatives or criteria added since formLoad.
    if (mPerfArray.size() < size_t(M) + 2) mPerfArray.assign(size_t(M) + 2, std::vector<float>(size_t(N) + 3, 0.0f));
    for (int a = 1; a <= M; ++a) {
        std::vector<float> &row = mPerfArray[size_t(a)];
        if (row.size() < size_t(N) + 3) row.assign(size_t(N) + 3, 0.0f);
        for (int k = 1; k <= N; ++k) row[size_t(k)] = s->Priority(k, a);
        row[size_t(N) + 1] = row[size_t(N) + 2] = s->Priority(0, a);
    }
    // The multiplier depends on the whole table, so it is worked out after the last row is filled.
    s->Get_Y_Scale_Multiplier(mPerfArray, N + 2, M);
}

// Lays out area, dividers and margins anew. On the window it then plots; while printing it is
// PlotPerformance that calls this method, so plotting here as well would never end.
void PerformancePlot::FormPerfSize() {
    // Form_Paint holds this flag, so a layout asked for during its work is dropped.
    if (mBusy) return;
    SensClass *s = sens();
    if (!s) return;
    ++mLinesGeneration;
    SensWindow &f = frame();
    const int N = s->mNumCrit;
    // What the window drew goes; the rectangles and labels are hidden until placed again.
    mScene.axesShown = false;
    mScene.borderShown = false;
    mScene.barsShown = false;
    const bool printing = s->gSensPrintingOn;
    // The page shows the criterion labels where they last stood on the window.
    if (!printing)
        for (CritLabel &l : mScene.labels) l.shown = false;
    // The tag asks for fresh numbers once and is used up here; later layouts reuse the table until
    // the tag is set again.
    if (mTag == kIgnoreUpdate) {
        mPerfArrayLoaded = false;
        mTag.clear();
    }
    if (!mPerfArrayLoaded) {
        LoadPerfArray();
        mPerfArrayLoaded = true;
    }
    if (!f.isMinimized()) {
        if (!f.isMaximized()) {
            const int minW = Twips::toPixelsX(MinWindowSize), minH = Twips::toPixelsY(MinWindowSize);
            if (const QSize kept = f.keptSize(QSize(minW, minH)); kept != f.size()) f.resize(kept);
        }
        // Without a legend a strip of 400 twips stays free on the right, and the right scale's
        // labels start where it begins.
        mLegendWidth = s->mLegendOn ? int(whole(SensLayout::legendRoom(*s, textWidth(s->mGlossWidth), Twips::fromPixelsX(width())) + 500)) : 400;
        const double TH = textHeight(QStringLiteral("0"));
        const double toolbarH = f.toolbar ? Twips::fromPixelsY(f.toolbar->height()) : 0.0;
        s->mTopBorderMargin = toolbarH + TH + 30;
        s->mBottomBorderMargin = 2 * TH + 30;
        s->mLeftBorderMargin = 400;
        // The plot's own area starts below the toolbar and ends above the status bar.
        mScene.width = Twips::fromPixelsX(width());
        mScene.height = Twips::fromPixelsY(height());
        // The former area goes in as the fallback for a window that is too small.
        mScene.area = PerfGeometry::layout(mScene.width, mScene.height, TH + 30, 2 * TH + 30, mLegendWidth, printing,
                                           s->gPrintScale, mScene.area);
        mScene.borderShown = true;
        mScene.dividers.assign(size_t(N) + 1, QLineF());
        for (int k = 1; k <= N; ++k) {
            // Divider k stands on the column to the right of criterion k, so the last one marks
            // the overall column.
            const double x = columnX(mScene.area, N, k + 1);
            mScene.dividers[size_t(k)] = QLineF(x, mScene.area.top, x, mScene.area.bottom());
        }
    }
    if (!printing && !f.isMinimized()) PlotPerformance(1);
    repaintLater();
}

// Centres the label on the height where the alternative's line ends. Needs the current area and
// table, so it runs after both are up to date.
void PerformancePlot::placeLegendLabel(int j, int N) {
    SensClass *s = sens();
    if (size_t(j) >= frame().legendLabels.size()) return;
    LegendLabel *L = frame().legendLabels[size_t(j)];
    if (!L) return;
    const Area &a = mScene.area;
    const double xe = columnX(a, N, N + 2);
    const double ye = priorityY(a, mPerfArray[size_t(j)][size_t(N) + 2], s->mMymult);
    const double TH1 = textHeight(QStringLiteral("0"));
    const double w000 = textWidth(QStringLiteral("000"));
    L->setName(s->AltName(j).trimmed());
    QFont font = L->font();
    font.setStrikeOut(s->LnlInfeas(j) == QLatin1String("True"));
    L->setFont(font);
    const double top = whole(ye - TH1 / 2);
    const double left = s->gSensPrintingOn ? whole(a.right() + textWidth(QStringLiteral("00000"))) : whole(xe + w000);
    L->move(Twips::toPixelsX(left), Twips::toPixelsY(top));
    // A label too narrow to show keeps the width it had.
    const double w = mScene.width - (xe + w000) - textWidth(QStringLiteral("0")) + 100;
    if (w > 0) L->resize(std::max(1, Twips::toPixelsX(w)), L->height());
    const QColor back = s->altColor(j);
    QPalette pal = L->palette();
    pal.setColor(QPalette::Window, back);
    int parts = 0;
    // Colour parts are read only where legendTextColor uses them. If reading fails, parts stays 0
    // and the text is white.
    if (j >= 10) Guards::Quietly("legend colour", [&] { parts = int(s->C3(j, 1) + s->C3(j, 2) + s->C3(j, 3)); });
    pal.setColor(QPalette::WindowText, legendTextColor(j, parts));
    L->setPalette(pal);
}

// Rebuilds handles, bars and segments from the coordinator's current numbers. Segments left of
// column CritStart keep their old places; 1 redraws them all.
void PerformancePlot::PlotPerformance(int CritStart) {
    SensClass *s = sens();
    if (!s) return;
    // Marks the cached picture of the lines as out of date.
    ++mLinesGeneration;
    LoadPerfArray();
    const int N = s->mNumCrit, M = s->mNumAlt;
    // A reference, not a copy: when printing, FormPerfSize below lays the area out anew, and the
    // code after it has to see the new values.
    const Area &a = mScene.area;
    QPainter *page = s->gSensPrintingOn ? s->mPrintPage : nullptr;
    if (page) {
        // The page's title, then the plot laid out for the page.
        SensPrint::printTitle(*s, *page, QStringLiteral("Performance Sensitivity for nodes below: ") + s->mForNodesBelow);
        FormPerfSize();
        PlotPerfAxes(s->mMymult);
    }
    mScene.handles.resize(size_t(N) + 1);
    mScene.bars.resize(size_t(N) + 1);
    for (int k = 1; k <= N; ++k) {
        mScene.handles[size_t(k)] = handleRect(a, N, k, s->w(k));
        mScene.bars[size_t(k)] = barRect(a, mScene.handles[size_t(k)]);
    }
    mScene.barsShown = true;
    mScene.segments.resize(size_t(N + 1) * size_t(M) + 1);
    for (int j = 1; j <= M; ++j) {
        for (int c = 1; c <= N + 1; ++c) {
            if (c < CritStart) continue;
            // Alternative 2 with three criteria starts at 1 * 4 + 1 = 5. drawLayers turns this
            // numbering back to find the alternative, so both have to change together.
            Segment &seg = mScene.segments[size_t(j - 1) * size_t(N + 1) + size_t(c)];
            const auto &row = mPerfArray[size_t(j)];
            seg.line = QLineF(columnX(a, N, c), priorityY(a, row[size_t(c)], s->mMymult), columnX(a, N, c + 1),
                              priorityY(a, row[size_t(c) + 1], s->mMymult));
            seg.color = s->altColor(j);
            seg.shown = true;
        }
        if (s->mLegendOn) placeLegendLabel(j, N);
    }
    // From here on a step that fails is skipped and the drawing goes on.
    if (page) {
        Guards::Quietly("PlotPerformance page", [&] {
            const double S = s->gPrintScale;
            // Uses gPrintTop as it is after the title, so the plot starts below it.
            drawPlot(*page, QRectF(s->mPrintLeftMargin, s->gPrintTop, mScene.width * S, mScene.height * S));
        });
    }
    // Comes after the loop, when the labels of all alternatives have their first places.
    Guards::Quietly("PlotPerformance legend", [&] { s->subArrangeLegendLabels(frame()); });
    repaintLater();
}

// Brings the scene up to date before it is painted. The work is skipped while the ignore tag is
// set or a handle is being dragged, unless the coordinator reports a change that is still waiting.
void PerformancePlot::Form_Paint() {
    if (mBusy) return;
    // Guards against coming in again while the work below runs, and makes FormPerfSize return at
    // once.
    FlagGuard<bool> g(mBusy, true);
    SensClass *s = sens();
    if (!s) return;
    if ((mTag != kIgnoreUpdate && mBorderTag != kMove) || s->mPerfUpdateNeeded) {
        s->Get_Y_Scale_Multiplier(mPerfArray, s->mNumCrit + 2, s->mNumAlt);
        if (s->mUpdateChanges) {
            mTag = kIgnoreUpdate;
            PlotPerformance(1);
        }
        // While printing, PlotPerformance sets the axes itself and the labels keep the places they
        // had on the window.
        if (!s->gSensPrintingOn) {
            PlotPerfAxes(s->mMymult);
            PlaceCritLabels(s->mNumCrit + 1);
        }
        // The tag holds back one round at most.
        mTag.clear();
    }
}

void PerformancePlot::PlotPerfScale(float Value, int Side) {
    SensClass *s = sens();
    if (!s) return;
    std::vector<Tick> ticks = scaleTicks(mScene.area, Value, s->mTickDivisor);
    (Side == 1 ? mScene.leftTicks : mScene.rightTicks) = std::move(ticks);
}

void PerformancePlot::PlotPerfAxes(float Top) {
    SensClass *s = sens();
    if (!s) return;
    // The left scale for the weights is fixed at 0 to 1; the right one ends at the priorities' own
    // top value.
    PlotPerfScale(1.0f, 1);
    PlotPerfScale(Top, 0);
    SensWindow &f = frame();
    const double TH = textHeight(QStringLiteral("0"));
    const double toolbarH = f.toolbar ? Twips::fromPixelsY(f.toolbar->height()) : 0.0;
    s->mTopBorderMargin = toolbarH + TH + 30;
    // Within the plot's own area the toolbar stands above.
    const double headingTop = TH + 30 - 200;
    mScene.objHeading = QPointF(mScene.area.left, headingTop);
    // Moved left by its own width, so that the heading ends at the area's right edge.
    mScene.altHeading = QPointF(mScene.area.right() - textWidth(QStringLiteral("Alt%")), headingTop);
    mScene.axesShown = true;
    ModelContext *model = s->model();
    const QString person = model ? ModelFields::windowHooks(*model).shownParticipantName() : QString();
    f.setWindowTitle(person + QStringLiteral(": Performance Sensitivity for nodes below -- ") + s->mForNodesBelow);
    repaintLater();
}

void PerformancePlot::PlaceCritLabels(int Count) {
    SensClass *s = sens();
    if (!s) return;
    // Labels count from 1, so Count of them need one place more.
    if (mScene.labels.size() < size_t(Count) + 1) mScene.labels.resize(size_t(Count) + 1);
    const QFontMetricsF fm(windowFont());
    for (int k = 1; k <= Count; ++k) {
        CritLabel &l = mScene.labels[size_t(k)];
        QString caption = s->Ssens(k);
        while (caption.endsWith(QLatin1Char(' '))) caption.chop(1);
        // Twelve characters at most; a longer name ends in an ellipsis, and
        // the status bar shows it whole over its label.
        l.caption = caption.size() > 12 ? caption.left(11).trimmed() + QChar(0x2026) : caption;
        const double w = fm.horizontalAdvance(l.caption) * Twips::perPixelX();
        const double h = fm.height() * Twips::perPixelY();
        l.box = QRectF(critLabelPlace(k, Count, mScene.area, mScene.height, w, h), QSizeF(w, h));
        l.shown = true;
    }
    repaintLater();
}

// ---- dragging ------------------------------------------------------------------------------

void PerformancePlot::Form_MouseDown(double X, double Y) {
    SensClass *s = sens();
    mBorderTag.clear();
    if (!s) return;
    const int N = s->mNumCrit;
    const Area &a = mScene.area;
    if (!insidePressArea(a, X, Y)) return;
    // No point inside the press area has the coordinate -1, so the call of Form_MouseMove below
    // passes its "has moved" test and the handle goes to the pointer at once.
    s->mLastX = -1;
    s->mLastY = -1;
    const int k = catchCriterion(a, N, X);
    if (k == 0) return;
    // The criterion caught becomes the coordinator's studied one even where
    // the press then falls left of its handle and starts no drag.
    s->mChld = k;
    if (!(a.left - HandleWidth / 2 < X && X < a.right()) || size_t(k) >= mScene.handles.size()) return;
    // The starting height of the drag; each move measures from here and then stores the new
    // height.
    mHandleTag = mScene.handles[size_t(k)].top();
    mBorderTag = kMove;
    Form_MouseMove(X, Y);
}

void PerformancePlot::Form_MouseMove(double X, double Y) {
    SensClass *s = sens();
    if (!s) return;
    // Clears a criterion's name left over from its label; mouseMoveEvent does not come here while
    // the pointer is over a label.
    frame().setPanelText(1, frame().baseStatusText());
    const int k = s->mChld;
    if (mBorderTag == kMove && (X != s->mLastX || Y != s->mLastY) && k >= 1 && size_t(k) < mScene.handles.size()) {
        const Area &a = mScene.area;
        const int N = s->mNumCrit;
        const double y = limitY(a, Y);
        QRectF &h = mScene.handles[size_t(k)];
        // The pointer holds the middle of the handle, kept within the area so that the weight read
        // from it stays between bottom and top.
        h.moveTop(y - h.height() / 2);
        // Just the change since the last move, not since the press. That is why mHandleTag moves
        // along: otherwise earlier changes would count again.
        float d = float(dragDelta(a, mHandleTag, h.top()));
        mHandleTag = h.top();
        s->AltWeightsCalc(d);
        s->CritWeightsCalc(d, k);
        for (int t = 1; t <= N; ++t) {
            if (t == k) continue;
            QRectF &o = mScene.handles[size_t(t)];
            // The other weights give way to the dragged one, so their handles follow the
            // coordinator's new values. The dragged handle stays where the pointer put it.
            o.moveTo(columnX(a, N, t) - o.width() / 2, a.bottom() - s->w(t) * a.height - o.height() / 2);
        }
        // Each move starts the 100 ms anew, so the timer fires once the pointer has rested that
        // long and not for every move.
        Timer1.stop();
        Timer1.setInterval(100);
        s->mPerfUpdateNeeded = -1;
        Timer1.start();
        repaintLater();
    }
    s->mLastX = qint32(whole(X));
    s->mLastY = qint32(whole(Y));
}

void PerformancePlot::Form_MouseUp() {
    SensClass *s = sens();
    if (s && mBorderTag == kMove) {
        // Plots what was still waiting for the timer, which is stopped below and would no longer
        // do it; then the coordinator is told to update the screens.
        if (s->mPerfUpdateNeeded) PlotPerformance(1);
        s->Update_Screens(qint32(frame().internalWinId()));
    }
    mBorderTag.clear();
    Timer1.stop();
}

void PerformancePlot::Timer1_Timer() {
    PlotPerformance(1);
    // The timer repeats by itself; stopping it makes one plot per pause.
    Timer1.stop();
    if (SensClass *s = sens()) s->mPerfUpdateNeeded = 0;
}

void PerformancePlot::Form_KeyDown(int keyCode) {
    SensClass *s = sens();
    if (keyCode != Qt::Key_Home || !s) return;
    s->HomeJudgments();
    PlotPerformance(s->mNumCrit);
}

void PerformancePlot::lblCriteria_MouseMove(int index) {
    SensClass *s = sens();
    // The label after the last criterion belongs to the overall column, which has no objective
    // name; the panel then keeps its text.
    if (!s || index < 1 || index > s->mNumCrit) return;
    frame().setPanelText(1, s->ObjName(index));
}

int PerformancePlot::critLabelAt(const QPointF &twips) const {
    // Goes from the last label to the first because later ones are painted over earlier ones, so
    // where two overlap the visible one is found.
    for (size_t k = mScene.labels.size(); k-- > 1;)
        if (mScene.labels[k].shown && mScene.labels[k].box.contains(twips)) return int(k);
    return 0;
}

// ---- the frame's hooks -----------------------------------------------------------------------

void PerformancePlot::relayRepaint() {
    Form_Paint();
    // Form_Paint may have skipped its work and left the tag; clearing it lets the paint event
    // requested next do that work.
    mTag.clear();
    update();
}

void PerformancePlot::formResize() { FormPerfSize(); }

// ---- events --------------------------------------------------------------------------------

void PerformancePlot::repaintLater() {
    // A paint asked for while painting would come round again and again.
    if (!mPainting) update();
}

void PerformancePlot::paintEvent(QPaintEvent *) {
    // Form_Paint changes the scene and asks for repaints on the way; the flag makes repaintLater
    // ignore them.
    FlagGuard<bool> g(mPainting, true);
    // A failure must not leave the platform's paint; the picture shows what the scene holds.
    Guards::Quietly("frmPerformance paint", [this] { Form_Paint(); });
    QPainter p(this);
    // The lines change only when the alternatives are plotted again, not
    // while a handle is dragged: they come from a picture of their own,
    // drawn without smoothing, so that laying it over the back is the same
    // as drawing them there.
    const QRectF target(rect());
    drawLayers(p, target, LayerBack);
    // The image covers the back and lies under the labels and bar 1, so the three calls must keep
    // this order.
    p.drawImage(QPointF(0, 0), linesLayer(target));
    drawLayers(p, target, LayerFront);
}

void PerformancePlot::mousePressEvent(QMouseEvent *e) {
    const QPointF t = toTwips(e->position());
    Form_MouseDown(t.x(), t.y());
    e->accept();
}

void PerformancePlot::mouseMoveEvent(QMouseEvent *e) {
    const QPointF t = toTwips(e->position());
    if (mBorderTag != kMove) {
        // Over a label the panel shows its full name, and returning here keeps Form_MouseMove from
        // replacing it with the base text. During a drag labels are ignored, so the handle keeps
        // following the pointer.
        if (const int k = critLabelAt(t)) {
            lblCriteria_MouseMove(k);
            return;
        }
    }
    Form_MouseMove(t.x(), t.y());
}

void PerformancePlot::mouseReleaseEvent(QMouseEvent *e) {
    Form_MouseUp();
    e->accept();
}

void PerformancePlot::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Home) {
        Form_KeyDown(e->key());
        e->accept();
        return;
    }
    // Other keys go on to the base class, which would not see them otherwise.
    SensPlot::keyPressEvent(e);
}

// ---- drawing -------------------------------------------------------------------------------

void PerformancePlot::drawPlot(QPainter &p, const QRectF &target) const { drawLayers(p, target, LayerAll); }

// Returns the kept picture while everything it depends on is unchanged. Anything new that affects
// the lines has to join this comparison or raise mLinesGeneration.
const QImage &PerformancePlot::linesLayer(const QRectF &target) const {
    const SensClass *s = sens();
    const bool patterns = s && s->mPatternsOn;
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels to stay sharp on scaled screens: 600 by 400 at a ratio of 1.5 gives
    // 900 by 600.
    const QSize pixels = (target.size() * dpr).toSize();
    if (mLinesLayer.size() != pixels || mLinesLayer.devicePixelRatio() != dpr || mLinesLayerGeneration != mLinesGeneration ||
        mLinesLayerPatterns != patterns || mLinesLayerTarget != target || mLinesLayerScene != QSizeF(mScene.width, mScene.height)) {
        mLinesLayer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        mLinesLayer.setDevicePixelRatio(dpr);
        // A new QImage holds undefined pixels, and the back layer must show through between the
        // lines.
        mLinesLayer.fill(Qt::transparent);
        QPainter p(&mLinesLayer);
        drawLayers(p, target, LayerLines);
        mLinesLayerGeneration = mLinesGeneration;
        mLinesLayerPatterns = patterns;
        mLinesLayerTarget = target;
        mLinesLayerScene = QSizeF(mScene.width, mScene.height);
    }
    return mLinesLayer;
}

// Paints the chosen layers of the scene stretched to the target, for window and page alike. It
// changes nothing in the scene, so it can be called once for each layer.
void PerformancePlot::drawLayers(QPainter &p, const QRectF &target, int layers) const {
    const Scene &sc = mScene;
    // An empty scene would lead to a division by zero in the scale below; the back is then plain
    // white.
    if (sc.width <= 0 || sc.height <= 0) {
        if (layers & LayerBack) p.fillRect(target, Qt::white);
        return;
    }
    const SensClass *s = sens();
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / sc.width, target.height() / sc.height);
    if (layers & LayerBack) p.fillRect(QRectF(0, 0, sc.width, sc.height), Qt::white);
    // Fonts in twips of the drawing area, so that text scales with the plot.
    QFont font = windowFont();
    // The painter's unit is the twip here, so 9 points become a pixel size of 180, which the scale
    // brings down to the target.
    font.setPixelSize(int(whole(Twips::fromPoints(font.pointSizeF()))));
    p.setFont(font);
    QPen thin(Qt::black);
    // A cosmetic pen stays one device pixel wide whatever the scale.
    thin.setCosmetic(true);
    thin.setWidth(1);
    const double quarterX = textWidth(QStringLiteral("X")) / 4;
    const double halfXXX = textHeight(QStringLiteral("XXX")) / 2;
    const double lineH = textHeight(QStringLiteral("0"));

    // Scales and headings, drawn on the window's ground.
    if ((layers & LayerBack) && sc.axesShown) {
        p.setPen(thin);
        const Area &a = sc.area;
        auto scale = [&](const std::vector<Tick> &ticks, double edge, double dir, double textX) {
            for (const Tick &t : ticks) {
                if (!t.label.isEmpty())
                    p.drawText(QRectF(textX + quarterX, t.y - halfXXX, sc.width, lineH), Qt::AlignLeft | Qt::AlignTop,
                               t.label);
                if (t.length > 0) p.drawLine(QPointF(edge, whole(t.y)), QPointF(edge + dir * t.length, whole(t.y)));
            }
        };
        // The direction makes the ticks of both scales point into the area, to the right from the
        // left edge and to the left from the right one.
        scale(sc.leftTicks, a.left, 1, 10);
        scale(sc.rightTicks, a.right(), -1, sc.width - mLegendWidth);
        const int topLeft = Qt::AlignLeft | Qt::AlignTop;
        p.drawText(QRectF(sc.objHeading, QSizeF(sc.width, lineH)), topLeft, QStringLiteral("Obj%"));
        p.drawText(QRectF(sc.altHeading, QSizeF(sc.width, lineH)), topLeft, QStringLiteral("Alt%"));
    }
    // Before formLoad the list is empty and N is -1, which the loops and tests below have to allow
    // for.
    const int N = int(sc.handles.size()) - 1;
    const QColor teal(0, 192, 192);
    auto drawHandle = [&](int k) {
        p.setPen(thin);
        p.setBrush(teal);
        p.drawRoundedRect(sc.handles[size_t(k)], 25, 25);
    };
    auto drawBar = [&](int k) {
        p.setPen(thin);
        p.setBrush(Qt::white);
        p.drawRect(sc.bars[size_t(k)]);
    };
    auto drawDivider = [&](int k) {
        // Converted to size_t, a negative k becomes huge and fails this test too.
        if (size_t(k) < sc.dividers.size() && sc.borderShown) {
            p.setPen(thin);
            p.drawLine(sc.dividers[size_t(k)]);
        }
    };
    // Back to front: handle N, divider N-1, bar N, ..., handle 2, divider 1,
    // bar 2, handle 1; then the border, the last divider, the lines and the
    // labels; bar 1 in front of all, so that the lines start from its middle.
    if (layers & LayerBack) {
    if (sc.barsShown)
        for (int k = N; k >= 2; --k) {
            drawHandle(k);
            drawDivider(k - 1);
            drawBar(k);
        }
    else
        for (int k = 1; k < N; ++k) drawDivider(k);
    if (sc.barsShown && N >= 1) drawHandle(1);
    if (sc.borderShown) {
        p.setPen(thin);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(sc.area.left, sc.area.top, sc.area.width, sc.area.height));
    }
    drawDivider(N);
    }
    const bool patterns = s && s->mPatternsOn;
    if (layers & LayerLines)
    for (size_t i = 1; i < sc.segments.size(); ++i) {
        const Segment &seg = sc.segments[i];
        if (!seg.shown) continue;
        // Turns the numbering of PlotPerformance back: with N = 3, segment 5 gives 4 / 4 + 1 =
        // alternative 2.
        const int j = N >= 0 ? int((i - 1) / size_t(N + 1)) + 1 : 1;
        QPen pen(seg.color);
        pen.setStyle(lineStyle(j, patterns));
        // Patterned lines are one device pixel wide at any scale, solid ones two window pixels,
        // which grow with the page.
        if (patterns) {
            pen.setCosmetic(true);
            pen.setWidth(1);
        } else {
            pen.setWidthF(2 * Twips::perPixelX());
        }
        p.setPen(pen);
        p.drawLine(seg.line);
    }
    if (layers & LayerFront)
    for (size_t k = 1; k < sc.labels.size(); ++k) {
        const CritLabel &l = sc.labels[k];
        if (!l.shown) continue;
        p.fillRect(l.box, Qt::white);
        p.setPen(Qt::black);
        // The box was measured with the window's font, and the scaled text can come out slightly
        // wider; without clipping its last letter stays whole.
        p.drawText(l.box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, l.caption);
    }
    if ((layers & LayerFront) && sc.barsShown && N >= 1) drawBar(1);
    p.restore();
}

// ---- printing ---------------------------------------------------------------------------

void PerformancePlot::mnuFilePrintPreview_Click() {
    SensPrint::Graph g = SensPrint::graphOf(*this, QStringLiteral("Performance"));
    g.draw = [this](SensClass &s, Printing::PageDocument &) {
        PlotPerformance(1);   // writes the title, then the whole plot at the page's scale
        // gPrintTop already stands below the title here, so the sum is the lower end of the plot
        // on the page.
        return s.gPrintTop + mScene.height * s.gPrintScale;
    };
    SensPrint::printPreview(*this, g);
}

void PerformancePlot::mnuFilePrint_Click() { SensPrint::print(*this, QStringLiteral("Performance"), QStringLiteral("Performance Sensitivity")); }
