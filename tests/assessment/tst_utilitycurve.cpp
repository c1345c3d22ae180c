// The utility curve's plot with no window: its points and axes, its one
// drawing routine on the screen and on a page, and the editor's number
// formats for low and high. The curve's tab in a window (the editor's boxes,
// Apply, the shape and direction, what Close records, and bending the curve
// with the mouse) is tst_utilitycurvewindow.
#include "QvTest.h"

#include "assessment/UtilityCurvePlot.h"
#include "assessment/UtilityCurveView.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace tests_utilitycurve {

namespace {

// A surface of the given resolution, as a screen or a printer page would be.
QImage surface(int w, int h, int dpi) {
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    return img;
}

UtilityCurvePlot plotted(float low, float high, float n, bool linear, bool decreasing, int w = 600, int h = 400) {
    UtilityCurvePlot p;
    float scale = n;
    if (!p.computePoints(low, high, scale, linear, decreasing, 1500)) return p;
    QImage img = surface(w, h, 96);
    QPainter painter(&img);
    p.draw(painter, QRectF(0, 0, w, h));
    return p;
}

double increasing(double x, double L, double H, double n) { return (1 - std::exp(-(x - L) / n)) / (1 - std::exp(-(H - L) / n)); }

} // namespace

class tst_UtilityCurve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- points ----
    void pointsFollowTheValueFormula_data() {
        QTest::addColumn<float>("n");
        QTest::addColumn<bool>("linear");
        QTest::addColumn<bool>("decreasing");
        QTest::addColumn<double>("at50");   // the value at x = 50 on 0 to 100
        QTest::newRow("increasing line") << 0.0f << true << false << 0.5;
        QTest::newRow("decreasing line") << 0.0f << true << true << 0.5;
        QTest::newRow("concave") << 25.0f << false << false << increasing(50, 0, 100, 25);
        QTest::newRow("convex") << -25.0f << false << false << increasing(50, 0, 100, -25);
        QTest::newRow("decreasing concave") << 25.0f << false << true << increasing(50, 0, 100, 25);
    }
    void pointsFollowTheValueFormula() {
        QFETCH(float, n);
        QFETCH(bool, linear);
        QFETCH(bool, decreasing);
        QFETCH(double, at50);
        UtilityCurvePlot p;
        QVERIFY(p.computePoints(0, 100, n, linear, decreasing, 1500));
        QCOMPARE(p.numPoints(), 1500);
        QCOMPARE(p.x[1], 0.0f);
        QCOMPARE(p.x[751], 50.0f);
        QVERIFY(std::fabs(p.u[751] - at50) < 1e-5);
        // The last point lies one step short of High.
        QVERIFY(std::fabs(p.x[1500] - (100 - 100.0f / 1500)) < 1e-4);
        QCOMPARE(p.u[1], decreasing ? 1.0f : 0.0f);
    }

    void aScaleTooLargeTurnsAndATooSmallOneFails() {
        UtilityCurvePlot p;
        float n = 1e6f;
        QVERIFY(p.computePoints(0, 100, n, false, false, 1500));
        QCOMPARE(n, -500000.0f);
        QVERIFY(p.u[751] < 0.5f && p.u[751] > 0.49f);   // just below the straight line
        const float before = p.u[751];
        n = -0.05f;
        QVERIFY(!p.computePoints(0, 100, n, false, false, 1500));
        QCOMPARE(p.u[751], before);                      // the earlier points stay
        QCOMPARE(p.numPoints(), 1500);
        n = 0;
        QVERIFY(!p.computePoints(0, 100, n, false, false, 100));
        QVERIFY(!p.computePoints(5, 5, n, true, false, 100));
    }

    // ---- axes ----
    void axesSpanTheCurve_data() {
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("high");
        QTest::addColumn<float>("left");    // x at the first tick
        QTest::addColumn<float>("right");   // x at the last tick
        QTest::addColumn<QString>("xLabels");
        QTest::newRow("0 to 100") << 0.0f << 100.0f << 0.0f << 110.0f << "0 20 40 60 80 100";
        QTest::newRow("positive low") << 12.0f << 62.0f << 10.0f << 65.0f << "10 20 30 40 50 60";
        QTest::newRow("around 0") << -50.0f << 50.0f << 0.0f << 60.0f << "-40 -20 0 20 40 60";
        QTest::newRow("far from 0") << 1000.0f << 1010.0f << 999.0f << 1010.0f << "1000.0 1002.0 1004.0 1006.0 1008.0 1010.0";
        QTest::newRow("narrow, far from 0") << 99.0f << 99.99f << 98.9f << 100.0f << "99.0 99.2 99.4 99.6 99.8 100.0";
        QTest::newRow("small") << 0.0f << 0.5f << 0.0f << 0.55f << "0 .1 .2 .3 .4 .5";
    }
    void axesSpanTheCurve() {
        QFETCH(float, low);
        QFETCH(float, high);
        QFETCH(float, left);
        QFETCH(float, right);
        QFETCH(QString, xLabels);
        const UtilityCurvePlot p = plotted(low, high, 0, true, false);
        QVERIFY(std::fabs(p.xAxisLeftValue - left) < 1e-4);
        QVERIFY(std::fabs(p.xAxisRightValue - right) < 1e-4);
        QCOMPARE(p.xLabels().join(QLatin1Char(' ')), xLabels);
        QCOMPARE(p.yLabels().join(QLatin1Char(' ')), QStringLiteral(".0 .2 .4 .6 .8 1.0"));
        QVERIFY(std::fabs(p.yAxisTopValue - 1.1f) < 1e-6);
        // Every point lies in the frame, the first on its bottom edge.
        const QRectF frame = p.frame.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (int i = 1; i <= p.numPoints(); ++i) QVERIFY2(frame.contains(p.screen[i]), qPrintable(QString::number(i)));
        QVERIFY(std::fabs(p.screen[1].y() - p.frame.bottom()) < 0.5);
        if (low < 0) {
            // 0 sits inside the frame where the zero offset puts it.
            QVERIFY(p.xZeroOffset > 0);
            QVERIFY(std::fabs(p.screen[751].x() - (p.frame.left() + p.xZeroOffset)) < 0.5);
        }
    }

    void oneRoutineDrawsOnTheScreenAndOnAPage() {
        // The same plot on a 96 dpi picture and on a 600 dpi page of the same
        // size in inches: the curve is drawn in its colour and lies in proportion.
        UtilityCurvePlot p;
        float n = 25;
        QVERIFY(p.computePoints(0, 100, n, false, false, 1500));
        QImage screen = surface(600, 400, 96), page = surface(3750, 2500, 600);
        {
            QPainter s(&screen);
            p.draw(s, QRectF(0, 0, 600, 400));
        }
        const QPointF onScreen = p.screen[751];
        const QRectF screenFrame = p.frame;
        {
            QPainter g(&page);
            p.draw(g, QRectF(0, 0, 3750, 2500));
        }
        QVERIFY(std::fabs(p.screen[751].x() / 6.25 - onScreen.x()) < 2);
        QVERIFY(std::fabs(p.frame.left() / 6.25 - screenFrame.left()) < 1);
        auto blue = [](const QImage &img, const QPointF &pt) {
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (img.pixelColor(int(pt.x()) + dx, int(pt.y()) + dy) == QColor(0, 0, 255)) return true;
            return false;
        };
        QVERIFY(blue(screen, onScreen));
        QVERIFY(blue(page, p.screen[751]));
    }

    // ---- the editor's numbers ----
    void patternsForLowAndHigh_data() {
        QTest::addColumn<float>("v");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("stored");
        QTest::newRow("0") << 0.0f << "0.#" << "0";
        QTest::newRow("1") << 1.0f << "0.##" << "1";
        QTest::newRow("0.5") << 0.5f << "0.##" << "0.5";
        QTest::newRow("0.05") << 0.05f << "0.###" << "0.05";
        QTest::newRow("above 1") << 62.25f << "#####0.#" << "62.3";
        QTest::newRow("negative") << -50.0f << "0.###########" << "-50";
    }
    void patternsForLowAndHigh() {
        QFETCH(float, v);
        QFETCH(QString, pattern);
        QFETCH(QString, stored);
        QCOMPARE(UtilityCurveView::fmtString(v), pattern);
        QCOMPARE(UtilityCurveView::storedLowHigh(v), stored);
    }
};

QV_TEST_MAIN(tst_UtilityCurve)

} // namespace tests_utilitycurve
#include "tst_utilitycurve.moc"
