// The plot of an increasing or decreasing utility curve: its points, its two
// axes inside a frame, and where each point lies on the surface it was drawn
// on. No widget: the curve editor's canvas and a printed page both draw it
// through draw(), which lays the plot out in the rectangle it is given.
#pragma once
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPaintDevice;

class UtilityCurvePlot {
public:
    // The curve's points: x from low in `count` equal steps (the last one a step
    // short of high) and the value u of each. A scale n larger than 1000 times
    // the range is first turned to the other side of the straight line and
    // halved (n is changed). False, with the earlier points and extremes kept,
    // when the values cannot be computed in single precision.
    bool computePoints(float low, float high, float &n, bool linear, bool decreasing, int count);

    // Lays the plot out in rect (the painter's coordinates) and draws the frame,
    // the axes and, with withCurve, the curve. The screen positions of the
    // points are those of this drawing.
    void draw(QPainter &painter, const QRectF &rect, bool withCurve = true);
    // The layout alone: the frame, the axes and the screen positions for a
    // drawing on device in rect, with nothing drawn.
    void layout(const QRectF &rect, const QPaintDevice *device);

    int numPoints() const { return int(x.size()) - 1; }
    bool hasAxes() const { return xAxisRightValue != 0 || xAxisLeftValue != 0; }

    // Points 1..numPoints() (entry 0 unused) and their positions in the last layout.
    std::vector<float> x{0.0f}, u{0.0f};
    std::vector<QPointF> screen{QPointF()};
    float xMax = 0, xMin = 0, yMax = 0;   // never below 0 (xMax, yMax) or above 0 (xMin)
    float low = 0;                        // the range's low end, where the x axis starts

    // The last layout, in the painter's coordinates.
    QRectF frame;
    float yAxisTop = 0, yAxisTopValue = 0;
    float xAxisRight = 0, xAxisRightValue = 0, xAxisLeftValue = 0, xZeroOffset = 0;

    QFont font;                               // labels and caption
    QColor curveColor = QColor(0, 0, 255);    // light blue of the basic palette

    // The tick rules, shared by both axes: a number's two leading digits
    // (10 to 99; 0 for 0) and the step in tick units for them.
    static int twoLeadingDigits(double v);
    static int tickStep(int d);
    // The label pattern of an axis whose decade exponent is e.
    static QString labelPattern(int e);
    // The labels of the last layout, left to right and bottom to top, without their leading blanks.
    QStringList xLabels() const;
    QStringList yLabels() const;

private:
    struct Tick {
        QLineF line;        // empty at the axis's ends
        QString label;      // empty for no label
        QPointF labelTopLeft;
        bool xAxis = false;
    };
    std::vector<Tick> mTicks;
    QString mCaption;
    QPointF mCaptionTopLeft;
};
