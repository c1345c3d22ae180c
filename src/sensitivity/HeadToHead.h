// The head-to-head comparison of two alternatives below a node, apart from
// any window: which alternative a tab stands for, the bar of every objective
// (the difference of the two alternatives' priorities, unweighted or times
// the objective's weight) and of the overall priorities, the common scale
// maximum over all pairs, and the chart laid out in twips. One painting
// routine draws the laid-out chart onto the screen and onto a print page.
//
// Indexes follow the coordinator: objectives 1..n, alternatives 1..N,
// objective 0 the overall priority.
#pragma once
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QPainter;
class SensClass;

namespace HeadToHead {

// The numbers a comparison reads: priority[i][j] for objective i (0 overall)
// and alternative j, the objectives' current weights w[i], and what a unit
// of an objective's weighted row adds to the overall row, share[i]
// (SensClass::overallShare; none given: 1), so that the weighted bars add up
// to the overall bar in ideal mode too.
struct Numbers {
    int numAlt = 0;
    int numCrit = 0;
    std::vector<std::vector<float>> priority;   // [0..n][0..N]
    std::vector<float> w;                       // [0..n], 0 unused
    std::vector<float> share;                   // [0..n], 0 unused; empty: 1 each
    float p(int i, int j) const { return priority[size_t(i)][size_t(j)]; }
    // The factor of a weighted bar: the weight times the share.
    float weight(int i) const { return w[size_t(i)] * (size_t(i) < share.size() ? share[size_t(i)] : 1.0f); }
};
Numbers numbersOf(const SensClass &s);

// The alternative that tab tabNum shows against the reference from: the tabs
// list every alternative but the reference, in index order.
int comparedAlt(int tabNum, int from);

// One bar of the chart: its length as a difference of priorities and its side.
struct Bar {
    float length = 0;
    bool left = false;   // the reference alternative is the better one
};
// Bars 0 (overall, never weighted) to n for the reference from and the compared alternative to.
std::vector<Bar> bars(const Numbers &numbers, int from, int to, bool weighted);
// The largest difference between any two alternatives under any objective
// (weighted or not) or overall: the common scale of every pair.
float maxDiff(const Numbers &numbers, bool weighted);
// The nine captions of the scale, left to right: the maximum down to a
// quarter of it, "0%", and up again, without signs.
QStringList scaleCaptions(float maxDiff);

// A text of the chart in its box, twips.
struct Text {
    QString text;
    QRectF box;
    double points = 8.25;
    bool strikeOut = false;
    bool visible = true;
    bool centred = false;   // the text centred in its box (the objective labels)
    // An objective's label beside the centre line: -1 its text ends at the
    // box's right edge, 1 it starts at the left edge (0 as centred says).
    int side = 0;
};

// What the chart is laid out from.
struct Input {
    double width = 0, height = 0;         // the picture, twips
    QString fromName, toName;             // the two alternatives' names, as stored
    bool fromInfeasible = false, toInfeasible = false;
    bool weighted = true;
    QStringList shortNames;               // the objectives' short names, 1..n at 0..n-1
    std::vector<Bar> bars;                // 0..n
    QColor fromColor, toColor;
    float maxDiff = 0;
    double topPoints = 24, bottomPoints = 24;   // the titles' fonts to start from
};

// The chart in twips of the picture.
struct Chart {
    double width = 0, height = 0;
    double topPoints = 24, bottomPoints = 24;   // the titles' fonts once they fit
    double rowHeight = 0;
    Text leftName, middle, rightName;           // the top title: reference " <> " compared
    std::vector<QRectF> barRects;               // 0 overall, 1..n
    std::vector<QColor> barColors;
    std::vector<Text> rowLabels;                // 0 "Overall", 1..n
    QLineF axis;
    std::array<QLineF, 9> ticks;
    std::array<int, 9> tickWidths{};
    std::array<Text, 9> scaleLabels;
    Text mode, fromName, andWord, toName;       // the bottom title in its four pieces
    QString heading() const { return mode.text + fromName.text + andWord.text + toName.text; }
    double bottom() const { return mode.box.bottom(); }
};

// The titles shrink in half-point steps until they fit; rows grow to fill
// three quarters of the height.
Chart layOut(const Input &input);

// The label font in points as a font in twips.
QFont chartFont(double points);

// Draws the chart into target (device units), one picture twip to
// target.width() / chart.width. On a page (a painter in twips) the texts keep their point size,
// the two names and the bottom title are left to the page's heading, the
// middle of the top title is 14 points and every scale label shows.
void paint(QPainter &painter, const QRectF &target, const Chart &chart, bool page = false);

} // namespace HeadToHead
