// The two-dimensional sensitivity plot: every alternative a filled circle
// placed by its priorities under two chosen objectives (x and y), sized by
// its cost when every alternative has one, with an optional projection of
// the overall priorities onto a line whose direction follows the two
// objectives' current weights. It only reads the coordinator's numbers.
//
// The geometry (frame, scale, circles, projection, what the pointer is over)
// is computed by the free functions of TwoD, in twips of the plot area with
// y downwards, so that it can be checked without a window; TwoD::draw paints
// a computed layout with one QPainter onto any rectangle, the window's and
// the printed page's alike.
#pragma once
#include "sensitivity/SensWindow.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class QMenu;
class SensClass;

namespace TwoD {

// The plot frame: left, top, width, height.
struct Frame {
    double L = 0, T = 0, W = 0, H = 0;
};

// The window's font ("MS Sans Serif" 8.25 points bold) sized in twips.
QFont twipsFont();

// Circle widths (= heights) of alternatives 1..n from their cost numbers
// (element 0 unused): areas proportional to the costs when every cost is
// above 0, the cheapest 255 wide (less when the costs spread too far), else
// all 255. costsShown tells which.
std::vector<double> circleWidths(const std::vector<double> &costs, bool &costsShown);
// Alternatives by circle width, largest first (equal widths by number); 1-based.
std::vector<int> stackOrder(const std::vector<double> &widths);

// Half-tenth steps of an axis from 0 to the scale top m.
int axisSteps(float m);
// The value label at a step: ".00", ".10", ...; empty at odd steps and for
// labels of four characters or more (1.00).
QString axisLabel(int step, const QLocale &locale);

// Where alternative's priorities (px, py) stand in the frame (before the
// circle is drawn 10 twips lower).
QPointF centre(const Frame &f, float px, float py, float m);

// The projection line from the frame's lower left corner and, for each
// alternative (1-based), the point on it standing for its overall priority.
struct Projection {
    QPointF start, end;
    std::vector<QPointF> foot;
};
// previousEndX is where the line ended before: kept when both weights are 0.
Projection projection(const Frame &f, float wx, float wy, const std::vector<float> &overall, float m,
                      double previousEndX);

// What the pointer names outside the circles: 1 the x objective, 2 the y
// objective, 0 neither. x, y are in the window's inner area, whose top
// toolbarHeight twips are the toolbar and bottom statusHeight the status bar.
int region(double x, double y, double innerHeight, double statusHeight, double toolbarHeight);
// The first alternative (by number) whose circle holds the point strictly
// inside, 0 for none. px, py and widths are 1-based.
int hitCircle(const QPointF &p, const Frame &f, float m, const std::vector<float> &px, const std::vector<float> &py,
              const std::vector<double> &widths);

// One legend label.
struct Legend {
    QString caption;
    bool struck = false;
    QColor back, text;
    QRectF box;
};

// Everything the plot shows, in twips of the plot area.
struct Layout {
    double width = 0, height = 0;      // the plot area
    Frame frame;
    float m = 0.1f;                    // scale top of both axes
    int steps = 2;
    int numAlt = 0;
    std::vector<float> px, py;         // 1-based
    std::vector<double> widths;        // 1-based
    std::vector<int> order;            // stacking, largest first
    std::vector<QColor> colors;        // circles, 1-based
    std::vector<QColor> dotColors;     // projection dots, 1-based
    bool costsShown = false;
    bool showProjection = false;
    Projection proj;
    QString xTitle, yTitle;
    std::vector<Legend> legend;        // 1-based
    // The drawn centre of circle j (10 twips below its place).
    QPointF drawnCentre(int j) const;
};

// Lays out the plot of the coordinator's numbers for axes xCrit and yCrit in
// a plot area of width x height twips. printScale is the page's twips per
// window twip (1 on the window): the frame then stands 400 page twips from
// the page's edge.
Layout layout(const SensClass &s, int xCrit, int yCrit, double width, double height, bool showProjection,
              double previousEndX, double printScale = 1.0);

// Draws the layout (without the legend, whose labels draw themselves) so
// that the plot area fills target of the painter.
// visible, when given, is the part of target (in its units) that is to be
// painted: circles, dots and projection lines wholly outside it are passed by.
void draw(QPainter &p, const QRectF &target, const Layout &l, const QLocale &locale = QLocale(),
          const QRectF *visible = nullptr);

} // namespace TwoD

// The graph of the two-dimensional window.
class TwoDPlot : public SensPlot {
    Q_OBJECT
public:
    explicit TwoDPlot(SensWindow &frame);
    ~TwoDPlot() override;

    // Off when the window object is created; switched by "P&rojection".
    bool mShowProjections = false;
    int mXAxisCrit = 0, mYAxisCrit = 0;
    QWidget *mhToolTip = nullptr;      // the cost tip, or none

    void formLoad() override;
    void formResize() override;
    void relayRepaint() override;
    bool costsShown() const override { return mLayout.costsShown; }
    bool showsProjections() const override { return mShowProjections; }
    void addOptionsEntries(QMenu *options) override;
    void addTopMenus(SensWindow &frame) override;
    bool printable() const override { return true; }
    void mnuFilePrintPreview_Click() override;
    void mnuFilePrint_Click() override;

    void mnuXAxis_Click(int index);
    void mnuYAxis_Click(int index);
    void mnuProjections_Click();
    // The pointer at (x, y) twips of the plot area.
    void Form_MouseMove(double x, double y);

    const TwoD::Layout &currentLayout() const { return mLayout; }
    QMenu *mnuXAxisTop = nullptr, *mnuYAxisTop = nullptr;
    QAction *mnuProjections = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void placeLegend();
    // Lays the plot out at a print scale (1 on the window); beforeLegend runs
    // between placing the legend labels and arranging them.
    void layOut(double scale, const std::function<void()> &beforeLegend);
    void fillAxisMenus();
    void remember();   // keeps the axes and the projection switch on the window object
    double toolbarTwips() const;
    double statusTwips() const;
    TwoD::Layout mLayout;
    bool mLaidOut = false;             // painting waits for the first layout
    double mLastEndX = -1;             // where the projection line last ended; none yet
    static bool sRegistered;
};
