// The performance graph: each criterion's weight as a bar with a drag handle
// on the left scale, each alternative's priority under every criterion and
// overall as a polyline read on the right scale, a legend label at the end of
// every line and the criteria's short labels under their columns.
//
// Everything is laid out in twips of the plot's own area (y downwards). The
// geometry is computed by the free functions of PerfGeometry and kept in the
// plot's scene; one routine (drawPlot) paints the scene onto any painter, the
// window's or a printed page's.
#pragma once
#include "sensitivity/SensWindow.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <vector>

class QPainter;

namespace PerfGeometry {

// The designed sizes of the bars and handles.
constexpr double HandleWidth = 150, HandleHeight = 75, BarWidth = 150;
// The smallest normal window size.
constexpr double MinWindowSize = 4500;

// The plot area (the border), in twips.
struct Area {
    double left = 0, top = 0, width = 0, height = 0;
    double bottom() const { return top + height; }
    double right() const { return left + width; }
};

// Column c (1..N+2) of N criteria: 1 the left edge, N+1 the overall column, N+2 the right edge.
double columnX(const Area &a, int N, int c);
// A weight (0 at the bottom, 1 at the top) and a priority (0 .. scaleTop) as heights.
double weightY(const Area &a, double v);
double priorityY(const Area &a, double v, double scaleTop);
// Criterion k's handle at the height of weight w, to whole twips (halves to even).
QRectF handleRect(const Area &a, int N, int k, double w);
// The bar under a handle: the handle's left edge and top, down to the plot's bottom.
QRectF barRect(const Area &a, const QRectF &handle);
// Whether a press at (X, Y) lies inside the plot area (a bar's width to the left included).
bool insidePressArea(const Area &a, double X, double Y);
// The first criterion whose column is within half a handle and 50 twips of X, 0 for none.
int catchCriterion(const Area &a, int N, double X);
// The criterion a press at (X, Y) drags, 0 for none: inside the plot and
// within half a handle and 50 twips of a criterion's column, the lowest first.
int pressedCriterion(const Area &a, int N, double X, double Y);
// A pointer height limited to the plot area.
double limitY(const Area &a, double Y);
// The weight change of a handle moved from oldTop to newTop (up is positive).
double dragDelta(const Area &a, double oldTop, double newTop);

// The plot area for a drawing area of clientW by clientH twips: 400 from the
// left (400 / printScale on a page), the legend's width on the right, the top
// margin above and the bottom margin below. A size that is not positive
// leaves the previous area's value.
Area layout(double clientW, double clientH, double topMargin, double bottomMargin, double legendWidth, bool printing,
            double printScale, const Area &previous);

// One scale step of a scale up to value: i from 0 to n, each standing for 0.05.
struct Tick {
    int i = 0;
    double y = 0;          // the step's height
    double length = 0;     // into the plot; 0 where no tick is drawn (the ends)
    QString label;         // empty where none is written
};
// The number of 0.05 steps of a scale up to value.
int scaleSteps(float value);
std::vector<Tick> scaleTicks(const Area &a, float value, int tickDivisor);

// The pen style of alternative j's line: solid unless patterns are on, then
// one of five patterns by j mod 6 (0 taken as 1).
Qt::PenStyle lineStyle(int j, bool patterns);
// The legend text colour: black on the light palette colours of alternatives
// 3, 6 and 8, and from alternative 10 on when its red, green and blue parts
// sum above 600; white otherwise.
QColor legendTextColor(int j, int partsSum);

// A criterion label's top-left: in two alternating rows with more than five
// labels, centred under its column, never left of 0.
QPointF critLabelPlace(int k, int count, const Area &a, double clientH, double labelW, double labelH);

} // namespace PerfGeometry

class PerformancePlot : public SensPlot {
    Q_OBJECT
public:
    explicit PerformancePlot(SensWindow &frame);

    // One line segment of the scene.
    struct Segment {
        QLineF line;
        QColor color;
        bool shown = false;
    };
    // One criterion label.
    using CritLabel = SensPlots::SceneText;
    // What the window shows, in twips of the plot's area.
    struct Scene {
        double width = 0, height = 0;      // the drawing area
        PerfGeometry::Area area;
        bool borderShown = false;
        std::vector<QLineF> dividers;      // 1..N
        std::vector<QRectF> handles, bars; // 1..N
        bool barsShown = false;
        std::vector<Segment> segments;     // (j - 1) * (N + 1) + c, 1-based
        std::vector<CritLabel> labels;     // 1..N+1
        bool axesShown = false;
        std::vector<PerfGeometry::Tick> leftTicks, rightTicks;
        QPointF objHeading, altHeading;
    };
    const Scene &scene() const { return mScene; }

    // ---- the window's routines ----
    void FormPerfSize();
    void PlotPerformance(int CritStart);
    void LoadPerfArray();
    void Form_Paint();
    void PlotPerfAxes(float Top);
    void PlotPerfScale(float Value, int Side);
    void PlaceCritLabels(int Count);

    // ---- weight dragging, in twips of the plot's area ----
    void Form_MouseDown(double X, double Y);
    void Form_MouseMove(double X, double Y);
    void Form_MouseUp();
    void Timer1_Timer();
    void Form_KeyDown(int keyCode);
    void lblCriteria_MouseMove(int index);

    // Paints the scene into target, scaled from the drawing area's twips.
    void drawPlot(QPainter &p, const QRectF &target) const;
    // The layers of the scene, back to front: the ground, scales, handles,
    // bars and frame; the alternatives' lines; the criterion labels and the
    // first bar. drawPlot paints all three.
    enum Layer { LayerBack = 1, LayerLines = 2, LayerFront = 4, LayerAll = 7 };
    void drawLayers(QPainter &p, const QRectF &target, int layers) const;

    // ---- state ----
    std::vector<std::vector<float>> mPerfArray;   // (alternative 0..M+1, column 0..N+2)
    bool mPerfArrayLoaded = false;
    int mLegendWidth = 0;
    bool mBusy = false;
    QString mTag;              // "IgnoreUpdate" while loading or re-plotting for the coordinator
    QString mBorderTag;        // "Move" while a weight is dragged
    double mHandleTag = 0;     // the dragged handle's top at the last processed position
    QTimer Timer1;

    // The criterion label under a point, 0 for none.
    int critLabelAt(const QPointF &twips) const;

    // ---- the frame's hooks ----
    void relayRepaint() override;
    void formResize() override;
    bool printable() const override { return true; }
    void mnuFilePrintPreview_Click() override;
    void mnuFilePrint_Click() override;
    bool busy() const override { return mBusy; }
    void formLoad() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Measured in the frame's font, and an empty text has no height: the
    // gradient plot's measures only look like these.
    QFont windowFont() const;
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;
    void placeLegendLabel(int j, int N);
    void repaintLater();
    // The lines layer for a target, drawn again when the lines were plotted
    // again (mLinesGeneration) or the look or size changed.
    const QImage &linesLayer(const QRectF &target) const;
    bool mPainting = false;
    Scene mScene;
    quint64 mLinesGeneration = 0;
    mutable QImage mLinesLayer;
    mutable quint64 mLinesLayerGeneration = ~quint64(0);
    mutable bool mLinesLayerPatterns = false;
    mutable QRectF mLinesLayerTarget;
    mutable QSizeF mLinesLayerScene;
};
