// The pictures of the group pairwise window: the participants' judgment bars
// (drawn by one routine on the screen and on the printed page), the poll
// boxes and the pointer strip with the group mean's pointer and the
// graphical scale. All positions are twips; the screen shows 15 twips a pixel.
#pragma once
#include "group/PairIndivCalc.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

namespace PairIndivBars {

constexpr double TwipsPerPixel = 15.0;

// What a band drawing needs: the judgments (1..n), the geometry, the element
// colours and, for the printed page, the participants' captions.
struct BarsInput {
    std::vector<float> judgments;
    PairIndiv::BarGeometry geometry;
    QColor rowColor, colColor, ground = Qt::white;
    QFont font;                        // the ratio texts and the printed captions
    bool ratioTexts = true;            // written on the screen, not on the page
    // The printed page: each participant's caption and its box (twips).
    std::vector<QString> captions;
    std::vector<QRectF> captionBoxes;
    double lineWidth = 0;              // the printed lines run across this width (0: to the bars' right end)
};
// Draws every participant's band onto p in twips (the caller maps twips to
// the device); returns the last separator's position + 30.
double drawBars(QPainter &p, const BarsInput &in);
// One band: cleared, then the bar of v (nothing more for v = 0) and its separator.
void drawBand(QPainter &p, const BarsInput &in, int i, float v, bool separator = true);

// The bars' picture: paints through drawBars and reports pointer presses,
// moves and releases in twips.
class BarsPicture : public QWidget {
    Q_OBJECT
public:
    explicit BarsPicture(QWidget *parent = nullptr);
    std::function<BarsInput()> input;
    std::function<void(double x, double y)> mouseDown, mouseMove;
    std::function<void()> mouseUp;
protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// One poll box: the participant's keypad number and judgment.
struct PollBox {
    QString keypad;
    float judgment = 0;
};
struct PollInput {
    std::vector<PollBox> boxes;
    int mode = 0;            // 0 yes/no, 1 direction, 2 judgment
    double topBand = 0;      // twips left empty above the boxes
    QColor rowColor, colColor;
};
// Draws the boxes in a picture width x height twips.
void drawPollBoxes(QPainter &p, const PollInput &in, double width, double height);

class PollPicture : public QWidget {
    Q_OBJECT
public:
    explicit PollPicture(QWidget *parent = nullptr);
    PollInput poll;
protected:
    void paintEvent(QPaintEvent *) override;
};

// The strip over the grid or the bars: the group mean's pointer and, on the
// graphical page, the 13 ticks and labels of the scale.
class PointerStrip : public QWidget {
    Q_OBJECT
public:
    explicit PointerStrip(QWidget *parent = nullptr);
    bool pointerShown = false;
    double pointerLeft = 0;          // twips
    double pointerWidth = 240;
    QColor pointerColor = Qt::darkGreen;
    bool scaleShown = false;
    std::vector<double> tickLefts;   // twips, 13
    std::vector<QString> tickLabels;
    QSize sizeHint() const override;
protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace PairIndivBars
