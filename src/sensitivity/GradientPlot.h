// The gradient graph: how every alternative's overall priority responds to
// the weight of one criterion (the x-axis criterion) while the other weights
// keep their proportions. Each alternative is drawn from its priority at
// weight 0 (left) to its priority at weight 1 (right): a straight line in
// distributive mode, and in ideal mode, where the synthesis is divided by a
// sum that moves with the weight, the synthesis itself at each weight across
// the axis, so that where two lines cross the order changes; a blue
// ruler marks the criterion's current weight, which the user drags, and a red
// line its home weight.
//
// Everything is laid out in twips of the plot's own area (y downwards). The
// geometry is computed by the free functions of GradGeometry and kept in the
// plot's scene; one routine (drawPlot) paints the scene onto any painter, the
// window's or a printed page's.
#pragma once
#include "sensitivity/SensWindow.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

class QMenu;
class QPainter;

namespace GradGeometry {

// The smallest window size, both ways.
constexpr double MinWindowSize = 4500;
// The ruler stops this far short of the plot area's right side.
constexpr double RightStop = 10;
// Home line and ruler closer than this count as one place.
constexpr double NearDistance = 20;
// The left margin of the plot area.
constexpr double LeftMargin = 400;

// Line styles as numbers: 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
Qt::PenStyle penStyle(int style);

// The plot area (the border), in twips.
struct Area {
    double left = 0, top = 0, width = 0, height = 0;
    double bottom() const { return top + height; }
    double right() const { return left + width; }
};

// The plot area of a drawing area of clientW by clientH twips: topMargin
// from the top, bottomMargin from the bottom, LeftMargin from the left
// (LeftMargin / printScale on a page) and rightMargin from the right.
Area layout(double clientW, double clientH, double topMargin, double bottomMargin, double rightMargin, bool printing,
            double printScale);

// Alternative's priority at weight 0 and at weight 1 of a criterion whose
// current weight is wc, from its overall priority P0 and its priority Pc
// under the criterion. At wc exactly 1 the weight-0 end cannot be found and
// keeps previousLeft.
std::pair<float, float> lineEnds(float P0, float Pc, float wc, float previousLeft);

// The x of a weight: 0 at the left side, 1 at the right side.
double weightX(const Area &a, double w);
// The y of a priority on the scale 0..scaleTop.
double priorityY(const Area &a, double v, double scaleTop);

// The line style of alternative j: solid without patterns, else j mod 6 with 0 as 1.
int lineStyle(int j, bool patterns);
// The legend text colour: black on the light palette colours of alternatives
// 3, 6 and 8; from 10 on black when red, green and blue sum above 600, else
// white; otherwise the designed text colour.
QColor legendTextColor(int j, int partsSum, const QColor &designed);

// The styles of home line and ruler once both are placed: apart by
// NearDistance or more the home line is solid and the ruler keeps its style;
// closer the home line is dotted and the ruler dash-dot.
std::pair<int, int> homeAndRulerStyles(double homeX, double rulerX, int rulerStyle);

// A press strictly inside the plot area.
bool insidePlot(const Area &a, double X, double Y);
// The ruler's x for a pointer at X while dragging.
double rulerXFor(const Area &a, double X);
// The change of weight of a ruler moved from startX to rulerX (clamped to
// RightStop inside the right side first).
float dragDelta(const Area &a, double startX, double rulerX);

// One tick mark or value label of an axis.
struct Tick {
    QLineF line;
};
struct Label {
    QString caption;
    double anchor = 0;   // x centre (x axis) or y centre (y axis)
};
struct Axis {
    std::vector<Label> labels;
    std::vector<QLineF> ticks;
};
// Eleven labels 0, .1, ..., 1 under their weights; major ticks at .1 to .9,
// minor ones half as long between, rising from 10 twips above the bottom.
Axis xAxis(const Area &a, int tickDivisor);
// The number of 0.05 steps of a scale up to m.
int yStepCount(float m);
// Labels ".00" to the top every 0.1 at their heights; ticks growing inwards
// from the left side, long at the tenths, half as long between, none at the ends.
Axis yAxis(const Area &a, float m, int tickDivisor);

// An X Axis menu item: "&", the number, a space and the trimmed short label.
QString xAxisItemCaption(int i, const QString &shortLabel);
// The window caption.
QString windowCaption(const QString &participant, const QString &forNodesBelow);

} // namespace GradGeometry

class GradientPlot : public SensPlot {
    Q_OBJECT
public:
    explicit GradientPlot(SensWindow &frame);

    struct Line {
        QLineF line;            // from the weight-0 end to the weight-1 end
        QPolygonF path;         // in ideal mode the line as drawn, across the axis; else empty
        QColor color;
        int style = 1;
        int width = 2;
        bool shown = false;
    };
    struct Mark {
        double x = 0;
        int style = 1;
        bool shown = false;
    };
    using Text = SensPlots::SceneText;
    // What the window shows, in twips of the plot's area.
    struct Scene {
        double width = 0, height = 0;   // the drawing area
        GradGeometry::Area area;
        bool borderShown = false;
        std::vector<Line> lines;        // 1..mNumAlt
        Mark home{0, 6, false}, ruler{0, 3, false};
        std::vector<Text> xLabels, yLabels;
        std::vector<QLineF> xTicks, yTicks;
        Text xTitle, yTitle;            // the criterion's short label, "Alt%"
    };
    const Scene &scene() const { return mScene; }

    // ---- the window's routines ----
    void FormGradSize();
    void PlotGradient();
    void PlotHomeAndRuler();
    void PlotXAxis();
    void PlotYAxis();
    void Form_Paint();

    // ---- weight dragging and the X Axis menu, in twips of the plot's area ----
    void Form_MouseDown(double X, double Y);
    void Form_MouseMove(double X, double Y);
    void Form_MouseUp();
    void mnuXAxis_Click(int Index);

    // Paints the scene into target, scaled from the drawing area's twips.
    void drawPlot(QPainter &p, const QRectF &target) const;
    // The layers of the scene: the ground, frame and lines; then the ruler,
    // home line, ticks and texts over them. drawPlot paints both.
    enum Layer { LayerBase = 1, LayerTop = 2, LayerAll = 3 };
    void drawLayers(QPainter &p, const QRectF &target, int layers) const;

    // ---- state ----
    std::vector<std::vector<float>> mLineEnds;   // (alternative 0..mNNmax, 0..2)
    bool mPainting = false;
    QString mTag;            // the window's tag: "IgnoreUpdate" while updates are ignored
    QString mHomeTag;        // "Move" while the ruler is dragged
    QString mBorderTag;      // the ruler's x at the press
    QMenu *mnuXAxisTop = nullptr;
    std::vector<QAction *> mnuXAxis;             // 0..mNumCrit; 0 hidden

    // ---- the frame's hooks ----
    void relayRepaint() override;
    void formResize() override { FormGradSize(); }
    bool busy() const override { return mSizing; }
    void formLoad() override;
    void addTopMenus(SensWindow &frame) override;
    bool printable() const override { return true; }
    void mnuFilePrintPreview_Click() override;
    void mnuFilePrint_Click() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QFont windowFont() const;
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;
    bool printing() const;
    void placeLegendLabel(int j);
    bool mSizing = false;   // a layout runs: the window's own resizes wait for it
    Scene mScene;
    // The picture of the base layer and what it was drawn for.
    quint64 mLinesGeneration = 0;
    QImage mBase;
    quint64 mBaseGeneration = ~quint64(0);
    bool mBasePatterns = false;
    QSizeF mBaseScene;
};
