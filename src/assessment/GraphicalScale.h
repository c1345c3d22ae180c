// The graphical pairwise scale of tab 3: two horizontal bars, the row
// element's (blue) and the column element's (red), whose lengths add up to
// 100 percent, with the names above and below them and the with-respect-to
// text between; beside them a pie showing the same split. The widgets only
// draw and report the mouse; what a drag means is the main window's
// (assessment/AssessmentCommands_graphical.cpp).
#pragma once
#include <QColor>
#include <QWidget>

class PairwiseInput;
class QLabel;

// A bar filled from its left edge by a whole percentage.
class GraphBar : public QWidget {
    Q_OBJECT
public:
    explicit GraphBar(QWidget *parent = nullptr);
    int percent() const { return mPercent; }
    // Kept within 0 to 100; the drag reads the value back.
    void setPercent(int p);
    QColor fillColor() const { return mFill; }
    void setFillColor(const QColor &c);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int mPercent = 50;
    QColor mFill;
};

// The pie: the row element's share from angle 0 counter-clockwise, the rest
// the column element's, over a shadow.
class GraphPie : public QWidget {
    Q_OBJECT
public:
    explicit GraphPie(QWidget *parent = nullptr);
    // The row element's share of the disc, already limited; its angle is 6.29 x f radians.
    double rowShare() const { return mRowShare; }
    void setRowShare(double f);
    double angle() const { return 6.29 * mRowShare; }
    // The row element's share for x, the column element's share (0 to 1):
    // at most 0.99, at least 0, exactly 0.5 near the middle.
    static double rowShareOf(double x);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double mRowShare = 0.5;
};

class GraphicalScale : public QWidget {
    Q_OBJECT
public:
    GraphicalScale(PairwiseInput &input, QWidget *parent);
    inline static const QColor rowBarColor{0, 0, 255};   // the row element's bar and slice
    inline static const QColor colBarColor{255, 0, 0};   // the column element's

    QLabel *lblLeftGraph = nullptr;
    GraphBar *bar[3] = {nullptr, nullptr, nullptr};   // 1 the row element, 2 the column element
    QLabel *vsELPairwiseGraphWrt = nullptr;
    QLabel *lblRightGraph = nullptr;
    GraphPie *picGraph = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PairwiseInput &in;
    QWidget *mLeftPane = nullptr;
    // The control of the left pane under a point of the pane: 1 or 2 a bar,
    // 3 a name or the with-respect-to text; 0 none.
    QWidget *controlAt(const QPoint &panePos) const;
};
