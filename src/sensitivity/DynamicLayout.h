// The dynamic sensitivity graph without a window: where its two columns, bar
// rows, captions and scale ticks lie for a window of a given size, what each
// caption says, where each bar starts and ends, the look of a criterion in
// components mode, which criterion a press picks and how far a drag moves its
// weight, and where each piece lands on a printed page.
//
// Every measure is twips of the window's client area (the toolbar included,
// y downwards); rounding is to the nearest whole number, halves to even.
#pragma once
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace DynamicLayout {

// Line width of the drawing in pixels; bars keep this many pixels clear of
// their column's ends.
constexpr int DW = 2;
// The window is kept at least this wide and high (twips).
constexpr double MinWindowSize = 4500;

int cint(double v);   // nearest whole number, halves to even

// A bar row: where its bar starts, its top, its current length, its thickness.
struct BarRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

// What the layout reads of the window.
struct Metrics {
    double clientWidth = 0, clientHeight = 0;   // the client area
    double toolbarHeight = 0, statusHeight = 0;
    double tppx = 15;                            // twips per pixel, both ways
    double critLabelHeight = 0, altLabelHeight = 0;
    // The width a column gives up to its scroll bar when its rows do not fit.
    double scrollWidth = 0;
};

struct Geometry {
    double M = 0;                       // top margin of the plot area
    QRectF border[2];                   // 0 criteria, 1 alternatives
    int critBarWidth = 0, altBarWidth = 0;
    double tppx = 15;
    double labelHeight[2] = {0, 0};
    // 1..n; element 0 is the template's place.
    std::vector<BarRect> critRows, altRows;
    std::vector<QPointF> critLabels, altLabels;   // Left, Top of each caption
    int gap[2] = {0, 0};
    // How far a column's last row reaches below its frame at the least bar
    // (0 when every row fits), and how far the column is scrolled down.
    double overflow[2] = {0, 0};
    double scroll[2] = {0, 0};
};

// The thinnest bar a row is drawn with, in pixels: a thinner one is not seen.
constexpr int MinBarPixels = 4;

// The size a window of this size is kept at (each side at least 4500).
QSizeF keptWindowSize(const QSizeF &window);
// The thickness of the bars in a column of n rows, from the room the frame
// leaves under four margins.
int rowGap(double borderHeight, double M, int n, double labelHeight);
// The thickness the bars of a column get: that of rowGap where those bars
// are seen and every row ends inside the frame; else the thickest (at most
// 200) with which every row ends inside it, and at least the thinnest that
// is seen (the column then scrolls).
int fittedGap(double borderHeight, double M, int n, double labelHeight, double tppx);
Geometry layout(const Metrics &m, int numCrit, int numAlt);

// A scale under a column running from 0 to max.
struct Scale {
    struct Label {
        QString text;
        double centreX = 0, top = 0;
    };
    std::vector<Label> labels;
    std::vector<int> majorX, minorX;
    double baseY = 0;          // ticks rise from here
    int majorLength = 0, minorLength = 0;
};
// The text of a tick value: ".1", "1", "1.1" (no leading zero).
QString tickText(float v);
Scale scale(const QRectF &border, float max, int tickDivisor);

// "12.3% Cost": the value cut (not rounded) to five decimals as a percentage
// with one decimal, a blank, the name without outer blanks.
QString caption(float value, const QString &name);

// From x1 to x2 (x2 never left of x1).
struct Span {
    int x1 = 0, x2 = 0;
    bool empty() const { return x2 <= x1; }
};
// The bar of a row of a given length in a column starting at left.
Span barSpan(double left, double width, double tppx);
// The rest of the row behind a bar, cleared white while a weight shrinks.
Span restSpan(double left, double width, int fullWidth, double tppx);
// The whole usable row.
Span rowSpan(double left, int fullWidth, double tppx);

// A criterion's look in components mode: a hatch pattern (2 horizontal, 3
// vertical, 4 upward diagonal, 5 downward diagonal, 6 cross, 7 diagonal
// cross) and a palette colour code.
struct Look {
    int pattern = 0;
    int colorCode = 0;
};
Look criterionLook(int i);
// The 16 colours of the classic palette (codes 0 to 15, others clamped);
// the coordinator gives the alternatives theirs from it too.
QColor paletteColor(int code);

// The segments of an alternative's bar in components mode: their ends, from
// the start x0; contributions[d] is Priority(d, j) * w(d) for d 1..numCrit.
std::vector<int> segmentEnds(int x0, int altBarWidth, const std::vector<float> &contributions, float mymult);

// One piece of the picture.
struct Item {
    enum Kind { Frame, Tick, ScaleText, Caption, Bar, White };
    Kind kind = Frame;
    QRectF rect;          // frames, captions, bars, white fills; a scale text's box
    QLineF line;          // ticks
    QString text;
    QColor color;         // bar fill, or caption background
    QColor textColor;
    int pattern = 0;      // 0 solid; hatch 2..7
    bool outlined = false;    // drawn in its own colour as an outline (components)
    bool strike = false;
    double penWidth = 0;      // twips; 0 the thin default
};

// A caption and the pieces of one bar row, as plotted on the window.
struct Row {
    bool shown = false;
    QRectF label;              // Left, Top, Width, Height of the caption
    QString text;
    bool strike = false;
    std::vector<Item> pieces;  // White and Bar items, window twips
    // What the row stands for: the weight or overall priority it shows, the
    // name its caption ends with, the bar's colour. A window that moves its
    // rows by a drag keeps these and makes the text only where it is shown
    // (textStale until then).
    float value = 0;
    QString name;
    QColor color;
    bool textStale = false;
};

// The criterion's row: its caption and bar for weight w of criterion i.
Row criterionRow(const Geometry &g, int i, float w, const QString &shortName, bool components, const QColor &barColor);
// The alternative's row; overall its overall priority, contributions as
// for segmentEnds (used in components mode).
Row alternativeRow(const Geometry &g, int j, float overall, const QString &name, bool infeasible, const QColor &color,
                   bool components, const std::vector<float> &contributions, float mymult);
// The caption's place of row k of a column (0 criteria, 1 alternatives).
QRectF labelRect(const Geometry &g, int column, int k);
// The pieces of a criterion's row and of an alternative's row (whose
// caption ends at labelBottom), written over pieces.
void criterionPieces(const Geometry &g, int i, float w, bool components, const QColor &barColor, std::vector<Item> &pieces);
void alternativePieces(const Geometry &g, int j, double labelBottom, float overall, const QColor &color, bool components,
                       const std::vector<float> &contributions, float mymult, std::vector<Item> &pieces);

// Frames and scales of both columns; textWidth measures a scale text and
// textHeight is the height of one.
std::vector<Item> frameItems(const Geometry &g, float altMax, int tickDivisor,
                             const std::function<double(const QString &)> &textWidth, double textHeight);

// Where the window's picture goes on a page: page x = left + x * scale, page
// y = y * scale + top.
struct PageMap {
    double left = 0, top = 0, scale = 1;
    double sx(double x) const { return left + x * scale; }
    double ty(double y) const { return y * scale + top; }
};
// The screen's pieces placed on a page: frames and ticks scaled; each column's
// first caption placed by scaling, each later caption 30 twips below the
// previous bar, bars 30 twips below their caption, the captions keeping their
// unscaled sizes; white fills left out; scale texts end where they end on the
// window, less their unscaled width.
std::vector<Item> pageItems(const std::vector<Item> &frames, const std::vector<Row> &crit, const std::vector<Row> &alt,
                            const Geometry &g, const PageMap &map);

// Which criterion's bar a press at (x, y) is on; 0 for none.
int pressedCriterion(const Geometry &g, double x, double y);
// The change of weight for the pointer at x dragging a row; nothing when the
// bar is held at the column's end.
std::optional<float> dragDelta(const Geometry &g, const BarRect &row, double x);

} // namespace DynamicLayout
