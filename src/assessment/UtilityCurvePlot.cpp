#include "assessment/UtilityCurvePlot.h"

#include "common/Conversions.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A number that a single-precision variable can hold.
bool fitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= double(FLT_MAX); }

// Frame margins and tolerances are in twips; a drawing surface has its own units.
double twipsPerUnitX(const QPaintDevice *device) {
    return device && device->logicalDpiX() > 0 ? double(Twips::PerInch) / device->logicalDpiX() : Twips::perPixelX();
}
double twipsPerUnitY(const QPaintDevice *device) {
    return device && device->logicalDpiY() > 0 ? double(Twips::PerInch) / device->logicalDpiY() : Twips::perPixelY();
}

// Ticks per axis stay few: the decade search covers every range the editor allows.
constexpr int kMaxTicks = 200;

} // namespace

int UtilityCurvePlot::twoLeadingDigits(double v) {
    // The number as a single shows it (7 significant digits): 0.7 reads 70, not 69.
    const QString e = QString::number(std::fabs(v), 'e', 6);   // "d.dddddde±xx"
    const QString digits = e.left(e.indexOf(QLatin1Char('e'))).remove(QLatin1Char('.'));
    return digits.left(2).toInt();
}

int UtilityCurvePlot::tickStep(int d) {
    // A step of 2 for 21 to 40 and of 5 up to 79 keeps an axis between 9 and 21 ticks.
    if (d >= 80) return 10;
    if (d > 40) return 5;
    if (d > 20) return 2;
    return 1;
}

QString UtilityCurvePlot::labelPattern(int e) {
    if (e < 0.01) return QStringLiteral(".0####");
    if (e < 1) return QStringLiteral(".0#");
    return QStringLiteral("#,###,###,###");
}

bool UtilityCurvePlot::computePoints(float L, float H, float &n, bool linear, bool decreasing, int count) {
    if (count < 1) return false;
    const float range = H - L;
    if (std::fabs(n) > 1000.0f * range) n = -n / 2;
    if (!(range > 0) || (!linear && n == 0)) return false;

    std::vector<float> nx(count + 1, 0.0f), nu(count + 1, 0.0f);
    float xmax = 0, xmin = 0, ymax = 0;
    double den = 1;
    if (!linear) {
        const double e = std::exp(-double(range) / double(n));
        if (!fitsSingle(e)) return false;
        den = 1 - e;
        if (den == 0) return false;
    }
    for (int i = 1; i <= count; ++i) {
        const float xi = L + float(i - 1) * range / float(count);
        double v;
        if (linear) {
            v = decreasing ? 1 - double(xi - L) / range : double(xi - L) / range;
        } else {
            const double e = std::exp(-double(decreasing ? H - xi : xi - L) / double(n));
            if (!fitsSingle(e)) return false;
            v = (1 - e) / den;
        }
        if (!fitsSingle(v)) return false;
        nx[i] = xi;
        nu[i] = float(v);
        xmax = std::max(xmax, xi);
        xmin = std::min(xmin, xi);
        ymax = std::max(ymax, nu[i]);
    }
    x = std::move(nx);
    u = std::move(nu);
    screen.assign(count + 1, QPointF());
    xMax = xmax;
    xMin = xmin;
    yMax = ymax;
    low = L;
    return true;
}

void UtilityCurvePlot::layout(const QRectF &rect, const QPaintDevice *device) {
    const double tx = twipsPerUnitX(device), ty = twipsPerUnitY(device);
    const QFontMetricsF fm = device ? QFontMetricsF(font, const_cast<QPaintDevice *>(device)) : QFontMetricsF(font);
    const QLocale shown;
    mTicks.clear();

    // The frame: room for the y labels on the left, the x labels and caption below.
    const double textTwips = fm.height() * ty;
    const double topMargin = std::round(textTwips + 30) / ty;
    const double bottomMargin = std::round(2 * textTwips + 30) / ty;
    const double side = 400 / tx;
    frame = QRectF(rect.left() + side, rect.top() + topMargin, std::max(1.0, rect.width() - 2 * side),
                   std::max(1.0, rect.height() - topMargin - bottomMargin));
    const double left = frame.left(), top = frame.top(), w = frame.width(), h = frame.height();
    const double bottom = top + h;

    // ---- y axis: from 0 past the largest value ----
    {
        const double v = yMax;
        int i = -5;
        while (i <= 7 && !(std::pow(10.0, i) > v)) ++i;
        const double unit = std::pow(10.0, i - 2);
        const QString pattern = labelPattern(i - 1);
        const int c = tickStep(twoLeadingDigits(v));
        const int m = std::max(1, int(std::nearbyint(double(twoLeadingDigits(v)) / c + 1)));
        double tickLen = 0;
        for (int j = 0; j <= m; ++j) {
            const double y = bottom - double(j) / m * h;
            Tick t;
            if (j % 2 == 0) {
                t.label = QStringLiteral("  ") + Conv::Format(unit * c * j, pattern, shown);
                t.labelTopLeft = QPointF(rect.left(), y - fm.height() / 2);
                tickLen = w / 40;
            } else {
                tickLen = tickLen / 2;
            }
            if (j > 0 && j < m) t.line = QLineF(left, y, left + tickLen, y);
            mTicks.push_back(t);
        }
        yAxisTop = float(top);
        yAxisTopValue = float(unit * c * m);
    }

    // ---- x axis: from the tick below low (or the most negative tick) past the largest x ----
    {
        // The ticks are chosen by the span the axis shows: from the low end
        // when it lies above 0, so that a narrow range far from 0 (99.0 to
        // 99.99) gets steps of its own size, not of its distance from 0.
        const float r = low > 0 ? xMax - low : xMax - xMin;
        int k = -5;
        while (k <= 12 && !(std::pow(10.0, k) > double(r))) ++k;
        const double unit = std::pow(10.0, k - 2);
        const QString pattern = labelPattern(k - 1);
        const int d = twoLeadingDigits(r);
        const int c = tickStep(d);
        int m = std::max(1, int(std::nearbyint(double(d) / c + 1)));
        const double s = unit * c;
        auto T = [s](int j) { return s * j; };

        // The first tick at or above low; the axis starts one tick below it.
        int i = 1;
        if (low > 0) {
            i = std::max(1, int(std::floor(double(low) / s)));
            while (T(i) < low) ++i;
            while (i > 1 && T(i - 1) >= low) --i;
        }
        const int i0 = i - 1;
        int o = 0;
        if (xMin < 0) {
            o = -int(std::floor(double(xMin) / s));
            if (o == m) ++m;
        }
        // Guards: the axis reaches the last point and has at least one step.
        while (T(m - o) < xMax && m - i0 < kMaxTicks) ++m;
        if (m <= i0) m = i0 + 1;
        xZeroOffset = float(o * w / m);

        QString lastLabel;
        double lastX = left + w;
        for (int j = i0 - o; j <= m - o; ++j) {
            const double X = xZeroOffset + left + w * (j - i0) / double(m - i0);
            Tick t;
            t.xAxis = true;
            double tickTop;
            if (j % 2 == 0) {
                // Two blanks before the number (a sign stays beside its digits).
                t.label = j == 0 ? QStringLiteral("0") : QStringLiteral("  ") + Conv::Format(T(j), pattern, shown);
                t.labelTopLeft = QPointF(X - fm.horizontalAdvance(t.label) / 2, bottom);
                tickTop = top + h * (1 - 1.0 / 20);
                lastLabel = t.label;
            } else {
                tickTop = top + h * (1 - 1.0 / 40);
            }
            if (j > i0 - o && j < m - o) t.line = QLineF(X, tickTop, X, bottom);
            mTicks.push_back(t);
            lastX = X;
        }
        xAxisRight = float(lastX - xZeroOffset);
        xAxisRightValue = float(T(m - o));
        xAxisLeftValue = float(T(i0));
        mCaption = QStringLiteral("Xaxis");
        mCaptionTopLeft = QPointF(left + w - fm.horizontalAdvance(lastLabel), bottom + fm.height());
    }

    // ---- where each point lies ----
    const double span = double(xAxisRightValue) - xAxisLeftValue;
    for (int i = 1; i <= numPoints(); ++i) {
        const double X = span != 0 ? (xAxisRight - left) * (x[i] - xAxisLeftValue) / span + left + xZeroOffset : left;
        const double Y = yAxisTopValue != 0 ? (1 - u[i] / yAxisTopValue) * h + yAxisTop : bottom;
        screen[i] = QPointF(X, Y);
    }
}

QStringList UtilityCurvePlot::xLabels() const {
    QStringList labels;
    for (const Tick &t : mTicks)
        if (t.xAxis && !t.label.isEmpty()) labels << t.label.trimmed();
    return labels;
}

QStringList UtilityCurvePlot::yLabels() const {
    QStringList labels;
    for (const Tick &t : mTicks)
        if (!t.xAxis && !t.label.isEmpty()) labels << t.label.trimmed();
    return labels;
}

void UtilityCurvePlot::draw(QPainter &painter, const QRectF &rect, bool withCurve) {
    layout(rect, painter.device());
    const double tx = twipsPerUnitX(painter.device());
    const double lineWidth = std::max(1.0, 10 / tx);
    const QFontMetricsF fm(font, painter.device());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, Qt::white);
    painter.setFont(font);
    QPen black(Qt::black, lineWidth);
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);

    auto text = [&](const QPointF &topLeft, const QString &s) {
        painter.drawText(QRectF(topLeft, fm.size(0, s)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    };
    for (const Tick &t : mTicks) {
        if (!t.line.isNull()) painter.drawLine(t.line);
        if (!t.label.isEmpty()) text(t.labelTopLeft, t.label);
    }
    text(mCaptionTopLeft, mCaption);

    const int n = numPoints();
    if (withCurve && n >= 1) {
        const double bottom = frame.bottom();
        painter.setPen(QPen(curveColor, lineWidth));
        painter.drawLine(QLineF(screen[1], QPointF(screen[1].x(), bottom)));
        if (n > 1) painter.drawPolyline(&screen[1], n);
        painter.setPen(black);
        painter.drawLine(QLineF(screen[n], QPointF(screen[n].x(), bottom)));
    }
    painter.restore();
}
