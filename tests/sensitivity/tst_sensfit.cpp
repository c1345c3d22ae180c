// The sensitivity windows on a user's screen, alone and tiled by Open Four:
// every dynamic bar is drawn inside its frame, clear of the scale under it,
// on the sample's numbers and on 30 criteria over 30 alternatives (a column
// that cannot hold its rows scrolls, and scrolled to its end shows its last
// row whole); the four tiles lie side by side without covering each other
// or a status line; the head-to-head bars leave the objectives' names clear.
//
// Runs on an 800 x 600 screen (whose tiles are smaller than the least size
// a window is otherwise kept at), on a 1600 x 900 one and on 1366 x 768 at
// 125 % (tests/support/screen-800x600.json, screen-1600x900.json,
// screen-1366x768-125.json); a picture
// of each window goes to "sensfit/" in the folder the test runs in.
#include "QvTest.h"
#include "SensNumbers.h"
#include "platform/twips.h"
#include "sensitivity/DynamicPlot.h"
#include "sensitivity/GradientPlot.h"
#include "sensitivity/HeadToHead.h"
#include "sensitivity/HeadToHeadPlot.h"
#include "sensitivity/PerformancePlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityData.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <memory>

namespace tests_sensfit {

using namespace DynamicLayout;

namespace {

using QvTest::largeNumbers;
using QvTest::sampleNumbers;

void registerRealPlots() {
    DynamicPlot::registerPlot();
    SensPlots::setFactory(kindPerformance, [](SensWindow &w) { return new PerformancePlot(w); });
    SensPlots::setFactory(kindGradient, [](SensWindow &w) { return new GradientPlot(w); });
    SensPlots::setFactory(kindDifference, [](SensWindow &w) { return new HeadToHeadPlot(w); });
}

// The sensitivity windows on numbers handed over as the command hands them:
// the dynamic window alone, or the four of Open Four.
struct Windows {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    explicit Windows(const Sensitivity::BelowNode &d, bool four) {
        registerRealPlots();
        s->passData(d.NumAlt, d.NumCrit, d.Priority, d.Costs, d.AltName, d.LnlInfeas, d.Ssens, d.OW, false, "Goal", "Goal",
                    "DYNAMIC");
        s->Initialize1();
        s->Window(four ? QStringLiteral("OPENFOUR") : QStringLiteral("DYN"));
        for (SensWindow *w : shown()) QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        QTRY_VERIFY(dynamic() && dynamic()->critLabels().size() > 1 && dynamic()->critLabels()[1].shown);
        // Each window lays itself out on its resize, which may resize it again.
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }
    ~Windows() { s->CloseAllSensWindows(); }
    QList<SensWindow *> shown() const {
        QList<SensWindow *> list;
        for (SensWindow *w : s->loadedWindows())
            if (w->isVisible()) list << w;
        return list;
    }
    DynamicPlot *dynamic() const {
        SensWindow *w = s->frmSens(kindDynamic);
        return w ? qobject_cast<DynamicPlot *>(w->plot()) : nullptr;
    }
    void picture(const QString &name) const {
        QDir().mkpath(QStringLiteral("sensfit"));
        for (SensWindow *w : shown())
            w->grab().save(QStringLiteral("sensfit/%1-%2.png").arg(name).arg(w->kind()));
    }
};

// The scroll bar standing in column col's frame, if the column has one.
QScrollBar *scrollBarOf(DynamicPlot &plot, int col) {
    const QRectF frame = plot.geometry().border[col];
    for (QScrollBar *bar : plot.findChildren<QScrollBar *>()) {
        const double x = plot.toClient(QPointF(bar->geometry().center())).x();
        if (bar->isVisible() && x > frame.left() && x < frame.right()) return bar;
    }
    return nullptr;
}
// How far column col is scrolled down, twips.
double scrolledBy(DynamicPlot &plot, int col) {
    QScrollBar *bar = scrollBarOf(plot, col);
    return bar ? bar->value() * Twips::perPixelX() : 0.0;
}

// What is wrong with the bars of one column as the window now shows it
// (scrolled as it is): a bar out of its frame, too thin to see, or not
// painted in its colour; seen counts the bars in view. Rows the scroll puts
// out of the frame are not shown, and one the frame cuts shows nothing
// outside it.
QStringList columnFaults(DynamicPlot &plot, int col, const QImage &shot, int &seen) {
    QStringList faults;
    const Geometry &g = plot.geometry();
    const QRectF frame = g.border[col];
    const double tpp = Twips::perPixelX();
    const std::vector<Row> &rows = col == 0 ? plot.critLabels() : plot.altLabels();
    const double shift = scrolledBy(plot, col);
    const bool scrolls = scrollBarOf(plot, col) != nullptr;
    for (size_t k = 1; k < rows.size(); ++k) {
        const Row &r = rows[k];
        for (const Item &piece : r.pieces) {
            if (piece.kind != Item::Bar) continue;
            const QRectF bar = piece.rect.translated(0, -shift);
            const QString what = QStringLiteral("%1 row %2 (%3..%4 in a frame %5..%6)")
                                     .arg(col == 0 ? "criteria" : "alternatives").arg(k).arg(bar.top()).arg(bar.bottom())
                                     .arg(frame.top()).arg(frame.bottom());
            if (scrolls && (bar.bottom() < frame.top() || bar.top() > frame.bottom())) continue;   // scrolled away
            ++seen;
            if (bar.left() < frame.left() || bar.right() > frame.right()) faults << what + QStringLiteral(" out of its frame");
            if (scrolls && (bar.top() < frame.top() || bar.bottom() > frame.bottom())) {
                // Cut by the frame's edge as it scrolls: nothing of it outside.
                const double outside = bar.top() < frame.top() ? frame.top() - 2 * tpp : frame.bottom() + 2 * tpp;
                const QPoint at = (plot.toPlot(QPointF(bar.center().x(), outside)) * shot.devicePixelRatio()).toPoint();
                if (shot.pixelColor(at) == piece.color) faults << what + QStringLiteral(" painted outside its frame");
                continue;
            }
            if (bar.top() < frame.top() || bar.bottom() > frame.bottom()) faults << what + QStringLiteral(" out of its frame");
            if (bar.height() < 4 * tpp - 0.5) faults << what + QStringLiteral(" too thin to see");
            if (bar.width() < 3 * tpp || piece.outlined) continue;
            const QPoint middle = (plot.toPlot(bar.center()) * shot.devicePixelRatio()).toPoint();
            if (shot.pixelColor(middle) != piece.color)
                faults << what + QStringLiteral(" not painted: %1 at its middle").arg(shot.pixelColor(middle).name());
        }
    }
    return faults;
}

QImage shotOf(QWidget &w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The rows of a check made alone and in the tile, on the sample and on many rows.
void numbersAndPlace() {
    QTest::addColumn<bool>("many");
    QTest::addColumn<bool>("four");
    for (bool many : {false, true})
        for (bool four : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(many ? "30 x 30" : "sample", four ? "in the tile" : "alone")))
                << many << four;
}

class tst_SensFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dynamicBarsInsideTheirFrames_data() { numbersAndPlace(); }
    void dynamicBarsInsideTheirFrames() {
        QFETCH(bool, many);
        QFETCH(bool, four);
        const Sensitivity::BelowNode d = many ? largeNumbers(30, 30) : sampleNumbers();
        QVERIFY(d.NumCrit > 0);
        Windows ws(d, four);
        DynamicPlot &plot = *ws.dynamic();
        ws.picture(QStringLiteral("%1-%2").arg(many ? "many" : "sample", four ? "four" : "alone"));
        QStringList faults;
        for (int col = 0; col < 2; ++col) {
            QScrollBar *bar = scrollBarOf(plot, col);
            const bool scrolls = bar != nullptr;
            // At the top, and for a scrolling column at its end as well: the
            // first and the last bar are seen, every bar in view inside.
            for (bool end : {false, true}) {
                if (end && !scrolls) continue;
                if (scrolls) bar->setValue(end ? bar->maximum() : 0);
                const QImage shot = shotOf(plot);
                int seen = 0;
                faults << columnFaults(plot, col, shot, seen);
                const int n = col == 0 ? d.NumCrit : d.NumAlt;
                const size_t shows = size_t(end ? n : 1);
                const std::vector<Row> &rows = col == 0 ? plot.critLabels() : plot.altLabels();
                const QRectF last = rows[shows].pieces.front().rect.translated(0, -scrolledBy(plot, col));
                if (!plot.geometry().border[col].contains(last))
                    faults << QStringLiteral("column %1 %2: row %3 not in view").arg(col).arg(end ? "at its end" : "at its top").arg(shows);
                if (seen == 0) faults << QStringLiteral("column %1: no bar in view").arg(col);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The four tiles of Open Four, frames included, meet without covering
    // each other, each status line whole on the screen.
    void fourTilesLieApart() {
        Windows ws(sampleNumbers(), true);
        const QList<SensWindow *> windows = ws.shown();
        QCOMPARE(windows.size(), 4);
        const QRect screen = windows.first()->screen()->availableGeometry();
        QStringList faults;
        for (int i = 0; i < windows.size(); ++i) {
            const QRect a = windows[i]->frameGeometry();
            QStatusBar *sb = windows[i]->statusBar();
            const QRect line(sb->mapToGlobal(QPoint(0, 0)), sb->size());
            if (!sb->isVisible() || !windows[i]->geometry().contains(line) || !screen.contains(line))
                faults << QStringLiteral("window %1: status line at %2,%3 %4 x %5 not in view of %6,%7 %8 x %9")
                              .arg(windows[i]->kind()).arg(line.x()).arg(line.y()).arg(line.width()).arg(line.height())
                              .arg(windows[i]->geometry().x()).arg(windows[i]->geometry().y())
                              .arg(windows[i]->geometry().width()).arg(windows[i]->geometry().height());
            for (int j = 0; j < windows.size(); ++j) {
                if (j == i) continue;
                const QRect b = windows[j]->frameGeometry();
                if (j > i && a.intersects(b))
                    faults << QStringLiteral("window %1 at %2,%3 %4 x %5 covers window %6 at %7,%8 %9 x %10 by %11 x %12")
                                  .arg(windows[j]->kind()).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
                                  .arg(windows[i]->kind()).arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                  .arg((a & b).width()).arg((a & b).height());
                if (b.intersects(line)) faults << QStringLiteral("window %1 covers the status line of window %2").arg(windows[j]->kind()).arg(windows[i]->kind());
            }
        }
        ws.picture(QStringLiteral("tiles"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Each objective's name is drawn on clear ground: no bar under any
    // letter, alone and in the tile, on the sample and on many objectives.
    void headToHeadNamesClear_data() { numbersAndPlace(); }
    void headToHeadNamesClear() {
        QFETCH(bool, many);
        QFETCH(bool, four);
        const Sensitivity::BelowNode d = many ? largeNumbers(30, 30) : sampleNumbers();
        Windows ws(d, true);
        SensWindow *w = ws.s->frmSens(kindDifference);
        QVERIFY(w && w->isVisible());
        if (!four) {
            w->resize(w->screen()->availableGeometry().size() * 2 / 3);
            QCoreApplication::processEvents();
        }
        auto *plot = qobject_cast<HeadToHeadPlot *>(w->plot());
        QVERIFY(plot);
        const HeadToHead::Chart &c = plot->chart();
        QVERIFY(c.rowLabels.size() > 1);
        QStringList faults;
        for (size_t i = 0; i < c.rowLabels.size(); ++i) {
            const HeadToHead::Text &t = c.rowLabels[i];
            const QFontMetricsF fm(HeadToHead::chartFont(t.points));
            // The letters themselves, centred in their box.
            const double width = fm.horizontalAdvance(t.text);
            const QRectF letters(t.box.center().x() - width / 2, t.box.top(), width, t.box.height());
            if (c.barRects[i].width() > 0 && c.barRects[i].intersects(letters))
                faults << QStringLiteral("row %1 \"%2\": its bar %3..%4 covers its name %5..%6")
                              .arg(i).arg(t.text).arg(c.barRects[i].left()).arg(c.barRects[i].right())
                              .arg(letters.left()).arg(letters.right());
        }
        ws.picture(QStringLiteral("h2h-%1-%2").arg(many ? "many" : "sample", four ? "four" : "alone"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

QV_TEST_MAIN(tst_SensFit)

} // namespace tests_sensfit
#include "tst_sensfit.moc"
