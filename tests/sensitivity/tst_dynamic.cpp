// The dynamic sensitivity window: its geometry, captions, bars, scales and
// components look without a window; then the window itself with a coordinator:
// the paint and resize rules, dragging a weight with the mouse, the Home key,
// components, and the printed page, its preview, the clipboard and printing.
#include "QvTest.h"
#include "SensNumbers.h"
#include "ShownPictures.h"
#include "SensitivityModel.h"
#include "../platform/PageTexts.h"
#include "common/Guards.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/frmPrintSensGraphs.h"
#include "platform/twips.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/DynamicPlot.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityData.h"
#include "sensitivity/SensitivityCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <memory>

namespace tests_dynamic {

using namespace DynamicLayout;

namespace {

// Counts the repaints the coordinator sends the performance window.
class CountingPlot : public SensPlot {
public:
    using SensPlot::SensPlot;
    int repaints = 0;
    void relayRepaint() override { ++repaints; }
};

Metrics metricsOf(double width, double height) {
    Metrics m;
    m.clientWidth = width;
    m.clientHeight = height;
    m.toolbarHeight = 450;
    m.statusHeight = 300;
    m.tppx = 15;
    m.critLabelHeight = 195;
    m.altLabelHeight = 195;
    return m;
}

// A coordinator over three criteria (weights 0.5, 0.3, 0.2) and alternatives
// given by their priorities under each criterion; the dynamic window open and
// laid out, the performance window open beside it.
struct Dyn {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    DynamicPlot *plot = nullptr;
    SensWindow *win = nullptr;

    explicit Dyn(int alternatives = 2, bool infeasibleFirst = false) {
        DynamicPlot::registerPlot();
        SensPlots::setFactory(kindPerformance, [](SensWindow &w) { return new CountingPlot(w); });
        const std::vector<float> weights{0, 0.5f, 0.3f, 0.2f};
        std::vector<std::vector<float>> rows(4, std::vector<float>(size_t(alternatives) + 1, 0.0f));
        for (int j = 1; j <= alternatives; ++j) {
            rows[1][size_t(j)] = j == 1 ? 0.2f : 0.8f / float(alternatives - 1);
            rows[2][size_t(j)] = 1.0f / float(alternatives);
            rows[3][size_t(j)] = j == 1 ? 0.8f : 0.2f / float(alternatives - 1);
            for (int i = 1; i <= 3; ++i) rows[0][size_t(j)] += weights[size_t(i)] * rows[size_t(i)][size_t(j)];
        }
        std::vector<QString> names(size_t(alternatives) + 1), ssens{QString(), "Cost", "Time", "Risk"},
            costs(size_t(alternatives) + 1);
        std::vector<bool> infeasible(size_t(alternatives) + 1, false);
        infeasible[1] = infeasibleFirst;
        for (int j = 1; j <= alternatives; ++j) names[size_t(j)] = QStringLiteral("Site %1").arg(j);
        s->passData(alternatives, 3, rows, costs, names, infeasible, ssens, weights, false, "Goal", "Goal > Plan",
                    "DYNAMIC");
        s->Initialize1();
        s->Window(QStringLiteral("DYN"));
        win = s->frmSens(kindDynamic);
        plot = qobject_cast<DynamicPlot *>(win->plot());
        win->resize(700, 500);
        QVERIFY(QTest::qWaitForWindowExposed(win));
        // The first display is a resize, which ends the mark set at load; the paint then plots.
        QTRY_VERIFY(plot->critLabels().size() > 1 && plot->critLabels()[1].shown);
        QVERIFY(plot->Tag.isEmpty());
    }
    ~Dyn() { s->CloseAllSensWindows(); }
    const Geometry &g() const { return plot->geometry(); }
    // The plot's pixel for a client point in twips.
    QPoint px(double x, double y) const { return plot->toPlot(QPointF(x, y)).toPoint(); }
    // The middle of criterion c's bar band, at x twips.
    QPoint onBar(int c, double x) const {
        const BarRect &r = g().critRows[size_t(c)];
        return px(x, r.Top + r.Height / 2);
    }
    double weightSum() const {
        double sum = 0;
        for (int i = 1; i <= 3; ++i) sum += s->w(i);
        return sum;
    }
};

// The first text of a page that contains a piece.
PageTexts::Text findText(const QList<PageTexts::Text> &texts, const QString &piece) {
    for (const auto &t : texts)
        if (t.text.contains(piece)) return t;
    return {};
}

using QvTest::largeNumbers;
using QvTest::sampleNumbers;

// The dynamic window on numbers handed over as the sensitivity command hands them.
struct DynOn {
    std::unique_ptr<SensClass> s = std::make_unique<SensClass>();
    DynamicPlot *plot = nullptr;
    SensWindow *win = nullptr;
    explicit DynOn(const Sensitivity::BelowNode &d) {
        DynamicPlot::registerPlot();
        s->passData(d.NumAlt, d.NumCrit, d.Priority, d.Costs, d.AltName, d.LnlInfeas, d.Ssens, d.OW, false, "Goal", "Goal",
                    "DYNAMIC");
        s->Initialize1();
        s->Window(QStringLiteral("DYN"));
        win = s->frmSens(kindDynamic);
        plot = qobject_cast<DynamicPlot *>(win->plot());
        win->resize(900, 700);
        QVERIFY(QTest::qWaitForWindowExposed(win));
        QTRY_VERIFY(plot->critLabels().size() > 1 && plot->critLabels()[1].shown);
    }
    ~DynOn() { s->CloseAllSensWindows(); }
    // Drags criterion c's bar to a share of the column.
    void drag(int c, double share) {
        const Geometry &g = plot->geometry();
        const BarRect &r = g.critRows[size_t(c)];
        const double y = r.Top + r.Height / 2;
        plot->mouseDownAt(Qt::LeftButton, QPointF(r.Left + 0.5 * g.critBarWidth, y));
        plot->mouseMoveAt(Qt::LeftButton, QPointF(r.Left + share * g.critBarWidth, y));
        plot->mouseMoveAt(Qt::LeftButton, QPointF(r.Left + (share + 0.05) * g.critBarWidth, y));
        plot->mouseUpAt();
    }
    // What the window paints for the part exposed (a column's scroll bar
    // included: it takes the pointer as a control of its own, and the
    // window paints it).
    QImage shown(const QRect &exposed) const {
        return QvTest::shownOnWhite(*plot, exposed, QWidget::DrawWindowBackground).copy(exposed);
    }
    // Every row laid out afresh and drawn, in view or not, by the routine the page uses too.
    QImage drawnInFull(const QRect &exposed) const {
        plot->Form_Resize();
        plot->Form_Paint();
        return QvTest::drawnOnWhite(plot->size(), [this](QPainter &p) {
                   const double tpp = Twips::perPixelX();
                   p.scale(1.0 / tpp, 1.0 / tpp);
                   p.translate(-plot->toClient(QPointF(0, 0)));
                   plot->drawDynamic(p, QRectF(0, 0, plot->outerWidth(), Twips::fromPixelsY(win->height())), false);
               })
            .copy(exposed);
    }
};

} // namespace

class tst_Dynamic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutOfTheColumns() {
        const Geometry g = layout(metricsOf(9000, 6000), 3, 2);
        QCOMPARE(g.M, 450 + 4 * 15.0);
        QCOMPARE(g.border[0], QRectF(200, 510, 4100, 6000 - 300 - 2 * 510));
        QCOMPARE(g.border[1], QRectF(4700, 510, 4100, g.border[0].height()));
        QCOMPARE(g.critBarWidth, 4070);
        QCOMPARE(g.altBarWidth, g.critBarWidth);
        // Caption, bar of thickness gap right below it, 50 twips to the next caption.
        const int gap = g.gap[0];
        QCOMPARE(g.critLabels[1], QPointF(215, 510));
        QCOMPARE(double(g.critRows[1].Top), 510 + 195 + 30.0);
        QCOMPARE(double(g.critRows[1].Height), double(gap));
        QCOMPARE(g.critLabels[2].y(), double(g.critRows[1].Top) + gap + 50);
        QCOMPARE(double(g.critRows[2].Top), g.critLabels[2].y() + 195 + 30);
    }

    void rowGap_data() {
        // M 510 and captions 195 high: the bars share what 4 M and the captions leave.
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("gap");
        QTest::newRow("room to spare") << 3000.0 << 4 << 45;
        QTest::newRow("very tall") << 20000.0 << 3 << 200;
        QTest::newRow("too short for the captions") << 2500.0 << 4 << 1;
        QTest::newRow("exactly full") << 2820.0 << 4 << 0;
        QTest::newRow("2.5 rounds to even") << 2830.0 << 4 << 2;
        QTest::newRow("3.5 rounds to even") << 2834.0 << 4 << 4;
    }
    void rowGap() {
        QFETCH(double, height);
        QFETCH(int, rows);
        QFETCH(int, gap);
        QCOMPARE(DynamicLayout::rowGap(height, 510, rows, 195), gap);
    }

    // The bars actually drawn: the gap above where it is seen and every row
    // ends inside the frame, else the thickest that fits (at most 200), and
    // where not even 4 pixels fit, 4 pixels and a column that scrolls by
    // what runs past the frame.
    void fittedGap_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("thick bars that fit") << 6000.0 << 4 << 200 << false;
        QTest::newRow("too short for the margins, not for the rows") << 2500.0 << 4 << 200 << false;
        QTest::newRow("30 rows, the gap above too thick to fit") << 12000.0 << 30 << 125 << false;
        QTest::newRow("30 rows that do not fit") << 9000.0 << 30 << 60 << true;
        QTest::newRow("captions alone taller than the frame") << 1000.0 << 4 << 60 << true;
    }
    void fittedGap() {
        QFETCH(double, height);
        QFETCH(int, rows);
        QFETCH(int, gap);
        QFETCH(bool, scrolls);
        QCOMPARE(DynamicLayout::fittedGap(height, 510, rows, 195, 15), gap);
        Metrics m = metricsOf(9000, height + 300 + 2 * 510);
        m.scrollWidth = 255;
        const Geometry g = layout(m, rows, rows);
        QCOMPARE(g.border[0].height(), height);
        QCOMPARE(g.gap[0], gap);
        QCOMPARE(g.overflow[0] > 0, scrolls);
        // Where the column does not scroll its last bar ends inside the frame;
        // where it does, the overflow is what the last bar reaches past it.
        const BarRect &last = g.critRows[size_t(rows)];
        const double end = double(last.Top) + last.Height;
        if (scrolls) QVERIFY(end <= g.border[0].bottom() + g.overflow[0]);
        else QVERIFY(end <= g.border[0].bottom());
        QCOMPARE(g.critBarWidth < 4070, scrolls);   // a scrolled column gives its bar room
    }

    void windowKeptAtLeast4500() {
        QCOMPARE(keptWindowSize(QSizeF(3000, 6000)), QSizeF(4500, 6000));
        QCOMPARE(keptWindowSize(QSizeF(8000, 100)), QSizeF(8000, 4500));
        QCOMPARE(keptWindowSize(QSizeF(5000, 5000)), QSizeF(5000, 5000));
    }

    void scales_data() {
        QTest::addColumn<float>("max");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("criteria") << 1.0f
                                  << QStringList{"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1"};
        QTest::newRow("priority 0.45") << 0.5f << QStringList{"0", ".1", ".2", ".3", ".4", ".5"};
        // A tenth held in single precision gains no tick beyond the frame.
        QTest::newRow("top .6") << 0.6f << QStringList{"0", ".1", ".2", ".3", ".4", ".5", ".6"};
        QTest::newRow("top .3") << 0.3f << QStringList{"0", ".1", ".2", ".3"};
        QTest::newRow("top .7") << 0.7f << QStringList{"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7"};
    }
    void scales() {
        QFETCH(float, max);
        QFETCH(QStringList, labels);
        const QRectF B(200, 510, 4100, 3000);
        const Scale s = scale(B, max, 60);
        QStringList texts;
        for (const auto &l : s.labels) texts << l.text;
        QCOMPARE(texts, labels);
        QCOMPARE(s.labels.back().centreX, B.right());
        QCOMPARE(s.labels.front().centreX, B.left());
        // Majors between the ends, a minor in each interval.
        QCOMPARE(int(s.majorX.size()), int(labels.size()) - 2);
        QCOMPARE(int(s.minorX.size()), int(labels.size()) - 1);
        QCOMPARE(s.majorLength, 50);
        QCOMPARE(s.minorLength, 25);
        QCOMPARE(s.baseY, B.bottom() - 10);
        QCOMPARE(s.minorX.front(), cint((200 + cint(200 + 4100 * double(0.1f) / double(max))) / 2.0));
    }

    void captions_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cut, not rounded") << 0.123456f << "Cost" << "12.3% Cost";
        QTest::newRow("cut at five decimals") << 0.0004999f << " Time " << "0.0% Time";
        QTest::newRow("weight 0 stored as 1E-20") << 1e-20f << "Risk" << "0.0% Risk";
        QTest::newRow("all the weight") << 1.0f << "Risk" << "100.0% Risk";
        QTest::newRow("one decimal rounds") << 0.12351f << "A" << "12.4% A";
    }
    void captions() {
        QFETCH(float, value);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(DynamicLayout::caption(value, name), caption);
    }

    void barEnds() {
        const Geometry g = layout(metricsOf(9000, 6000), 3, 2);
        // Weight 0: the end equals the start.
        Row zero = criterionRow(g, 1, 1e-20f, "Cost", false, Qt::red);
        QCOMPARE(zero.pieces[0].rect.width(), 0.0);
        QCOMPARE(zero.pieces[0].rect.left(), 230.0);
        // Weight 1: the whole bar, DW pixels before the column's usable end; no white rest.
        Row full = criterionRow(g, 1, 1.0f, "Cost", false, Qt::red);
        QCOMPARE(int(full.pieces.size()), 1);
        QCOMPARE(full.pieces[0].rect.right(), 200.0 + g.critBarWidth - 30);
        // Half: the rest of the row is cleared white.
        Row half = criterionRow(g, 2, 0.5f, "Time", false, Qt::red);
        QCOMPARE(int(half.pieces.size()), 2);
        QCOMPARE(half.pieces[1].kind, Item::White);
        QCOMPARE(half.pieces[1].rect.left(), 200.0 + g.critBarWidth / 2.0 + 30);
        QCOMPARE(half.pieces[1].rect.right(), 200.0 + g.critBarWidth - 30);
        QCOMPARE(half.label, QRectF(g.critLabels[2], QSizeF(4050, 195)));
    }

    void alternativesBarsAndSegments() {
        const Geometry g = layout(metricsOf(9000, 6000), 2, 2);
        Row r = alternativeRow(g, 1, 0.25f, "Site", true, Qt::blue, false, {}, 0.5f);
        QVERIFY(r.strike);
        QCOMPARE(r.pieces[0].rect.top(), g.altLabels[1].y() + 195 + 20);
        QCOMPARE(r.pieces[0].rect.right(), double(cint(4700 + g.altBarWidth / 2.0 - 30)));
        QCOMPARE(r.pieces[0].color, QColor(Qt::blue));
        // Components: one hatched segment per criterion, chained from the start.
        r = alternativeRow(g, 1, 0.25f, "Site", false, Qt::blue, true, {0, 0.1f, 0.15f}, 0.5f);
        QCOMPARE(r.pieces[0].kind, Item::White);
        const double part = g.altBarWidth - 150.0;
        QCOMPARE(r.pieces[1].rect.left(), 4730.0);
        QCOMPARE(r.pieces[1].rect.right(), double(cint(4730 + part * double(0.1f) / 0.5)));
        QCOMPARE(r.pieces[2].rect.left(), r.pieces[1].rect.right());
        QCOMPARE(r.pieces[1].pattern, 2);
        QCOMPARE(r.pieces[2].pattern, 3);
        QCOMPARE(r.pieces[2].color, paletteColor(2));
        QVERIFY(r.pieces[2].outlined);
    }

    void componentsLook_data() {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("color");
        QTest::newRow("1") << 1 << 2 << 1;
        QTest::newRow("6") << 6 << 7 << 6;
        QTest::newRow("7") << 7 << 2 << 1;
        QTest::newRow("11") << 11 << 2 << 1;
        QTest::newRow("12 halves to even") << 12 << 2 << 2;
        QTest::newRow("13") << 13 << 3 << 2;
        QTest::newRow("20") << 20 << 4 << 2;
        QTest::newRow("28") << 28 << 4 << 4;
        QTest::newRow("44") << 44 << 6 << 6;
        QTest::newRow("51") << 51 << 7 << 6;
        QTest::newRow("52 comes round") << 52 << 2 << 6;
    }
    void componentsLook() {
        QFETCH(int, criterion);
        QFETCH(int, pattern);
        QFETCH(int, color);
        const Look l = criterionLook(criterion);
        QCOMPARE(l.pattern, pattern);
        QCOMPARE(l.colorCode, color);
    }

    void pressAndDragArithmetic() {
        Geometry g = layout(metricsOf(9000, 6000), 3, 2);
        const BarRect &r2 = g.critRows[2];
        QCOMPARE(pressedCriterion(g, 1000, r2.Top + 1), 2);
        QCOMPARE(pressedCriterion(g, 1000, r2.Top - 10), 0);          // on the caption above
        QCOMPARE(pressedCriterion(g, 200, r2.Top + 1), 0);            // on the frame's edge
        QCOMPARE(pressedCriterion(g, 200 + g.critBarWidth + 5, r2.Top + 1), 0);
        BarRect row = g.critRows[1];
        row.Width = 0.5f * g.critBarWidth;
        // Far right: just below one. Far left: zero.
        QCOMPARE(*dragDelta(g, row, 20000), float((g.critBarWidth - 1 - double(row.Width)) / g.critBarWidth));
        QCOMPARE(*dragDelta(g, row, -500), -0.5f);
        row.Width = float(g.critBarWidth - 1);
        QVERIFY(!dragDelta(g, row, 20000));   // held at the end
        QVERIFY(dragDelta(g, row, 1000));
    }

    void pagePlacement() {
        const Geometry g = layout(metricsOf(9000, 6000), 2, 2);
        std::vector<Row> crit{Row(), criterionRow(g, 1, 0.5f, "A", false, Qt::red),
                              criterionRow(g, 2, 0.5f, "B", true, Qt::red)};
        std::vector<Row> alt{Row(), alternativeRow(g, 1, 0.5f, "X", true, Qt::blue, false, {}, 1.0f)};
        const PageMap map{1440, 2000, 0.5};
        const auto items = pageItems({}, crit, alt, g, map);
        std::vector<Item> captions, bars;
        for (const Item &it : items) {
            QVERIFY(it.kind != Item::White);
            (it.kind == Item::Caption ? captions : bars).push_back(it);
        }
        QCOMPARE(int(captions.size()), 3);
        QCOMPARE(captions[0].rect.topLeft(), QPointF(1440 + 215 * 0.5, 510 * 0.5 + 2000));
        QCOMPARE(captions[0].rect.size(), QSizeF(4100 * 0.5, 195));   // the column's width, the caption's height
        QCOMPARE(captions[0].text, QStringLiteral(" 50.0% A"));
        QCOMPARE(bars[0].rect.top(), captions[0].rect.bottom() + 30);
        QCOMPARE(bars[0].rect.height(), g.critRows[1].Height * 0.5);
        QCOMPARE(bars[0].rect.right(), 2 + 1440 + 0.5 * crit[1].pieces[0].rect.right());
        QCOMPARE(captions[1].rect.top(), bars[0].rect.bottom() + 30);
        // Components on the page: pen 15, in the criterion's look.
        QCOMPARE(bars[1].penWidth, 15.0);
        QCOMPARE(bars[1].pattern, 3);
        // Each column starts afresh by scaling; the infeasible one stays struck.
        QCOMPARE(captions[2].rect.top(), g.altLabels[1].y() * 0.5 + 2000);
        QVERIFY(captions[2].strike);
    }

    // ---- the window ----

    void dynamicCommandOpensTheWindow() {
        QvTest::Prompts p;
        SensitivityModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "A", 0.6, true);
        f.node("N1", "N3", "B", 0.4, true);
        for (const char *a : {"X", "Y"}) {
            f.alt(a, QString::fromLatin1(a));
            for (const char *wrt : {"N2", "N3"}) f.prty(a, wrt, 0.5);
        }
        f.parts.personText = QStringLiteral("Ann Lee");
        f.select("N1");
        f.sensitivity->mnuSensDo_Click(2);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.sens());
        SensWindow *w = f.sens()->frmSens(kindDynamic);
        QVERIFY(qobject_cast<DynamicPlot *>(w->plot()));
        w->Form_Resize();
        QCOMPARE(w->windowTitle(), QStringLiteral("Ann Lee: Dynamic Sensitivity for nodes below -- Goal"));
        QCOMPARE(f.sens()->mChld, 1);
        QCOMPARE(w->plot()->property("HelpContextID").toInt(), 47);
        QCOMPARE(f.sens()->frmLoaded(kindDynamic).toInt(), 1);
        f.sens()->CloseAllSensWindows();
        delete f.sens();
    }

    void loadMarksAndLayout() {
        Dyn d;
        QVERIFY(d.plot);
        QCOMPARE(d.win->windowTitle(), QStringLiteral(": Dynamic Sensitivity for nodes below -- Goal > Plan"));
        QCOMPARE(d.plot->critLabels()[1].text, QStringLiteral("50.0% Cost"));
        QCOMPARE(d.plot->altLabels()[2].text, DynamicLayout::caption(d.s->Priority(0, 2), "Site 2"));
        // The scale of the alternatives reaches the next tenth above the
        // largest priority under one criterion (0.8).
        QCOMPARE(d.s->mMymult, 0.9f);
        QVERIFY(double(d.s->mTopBorderMargin.toDouble()) > 0);
        QVERIFY(d.win->menuBar());
        QStringList options;
        for (QAction *a : d.win->mnuOptions->actions())
            if (a->isVisible()) options << a->text();
        QCOMPARE(options, (QStringList{"&Home", "&Components", "&Sort"}));
        QCOMPARE(d.win->panelText(2), QStringLiteral("Distributive Mode"));
    }

    void ignoreUpdateHoldsPaintsUntilResize() {
        Dyn d;
        d.plot->Tag = QStringLiteral("IgnoreUpdate");
        d.s->setW(1, 0.9f);
        QVERIFY(!d.plot->Form_Paint());
        QVERIFY(d.plot->mbPainting);
        d.plot->Tag.clear();
        QVERIFY(!d.plot->Form_Paint());   // held until the next resize
        QCOMPARE(d.plot->critLabels()[1].text, QStringLiteral("50.0% Cost"));
        d.win->Trick->Tag = QStringLiteral("resize");
        d.win->Trick->setValue(true);
        QVERIFY(!d.plot->mbPainting);
        QVERIFY(!d.plot->critLabels()[1].shown);   // cleared by the layout
        d.win->Trick->Tag = QStringLiteral("repaint");
        d.win->Trick->setValue(true);
        QCOMPARE(d.plot->critLabels()[1].text, QStringLiteral("90.0% Cost"));
        d.win->Trick->Tag = QStringLiteral("unknown");
        d.win->Trick->setValue(true);   // ignored
    }

    void reopenedWindowPlotsAgain() {
        Dyn d;
        // Twice, the second time at the size it opens with, so no resize comes with the display.
        for (int round = 0; round < 2; ++round) {
            d.s->Window(QStringLiteral("CLOSEALL"));
            QVERIFY(!d.win->isVisible());
            d.s->Window(QStringLiteral("DYN"));
            QVERIFY(QTest::qWaitForWindowExposed(d.win));
        }
        auto *plot = qobject_cast<DynamicPlot *>(d.win->plot());
        QVERIFY(plot && plot != d.plot);
        QVERIFY(QTest::qWaitForWindowExposed(d.win));
        QTRY_VERIFY(plot->critLabels().size() > 1 && plot->critLabels()[1].shown);
    }

    void smallWindowGrowsBack() {
        Dyn d;
        d.win->resize(100, 100);
        d.plot->Form_Resize();
        QTRY_VERIFY(Twips::fromPixelsX(d.win->width()) >= 4500 - 15);
        QVERIFY(Twips::fromPixelsY(d.win->height()) >= 4500 - 15);
    }

    void dragMovesWeightsAndAlternativesAtOnce() {
        Dyn d;
        auto *perf = static_cast<CountingPlot *>(nullptr);
        d.s->Window(QStringLiteral("PERF"));
        perf = static_cast<CountingPlot *>(d.s->frmSens(kindPerformance)->plot());
        const int before = perf->repaints;
        const double x0 = 200 + 0.25 * d.g().critBarWidth;
        QTest::mousePress(d.plot, Qt::LeftButton, {}, d.onBar(2, x0));
        QCOMPARE(d.s->mChld, 2);
        QVERIFY(d.plot->mbDragged);
        QCOMPARE(d.plot->mDragMark, QStringLiteral("Move"));
        // The click alone sets the weight where the pointer is.
        const double w0 = d.s->w(2);
        QVERIFY(qAbs(w0 - 0.25) < 0.01);
        const float overallBefore = d.s->Priority(0, 1);
        const double x1 = 200 + 0.6 * d.g().critBarWidth;
        QTest::mouseMove(d.plot, d.onBar(2, x1));
        // Moves with the left button held: QTest's move carries no buttons, so send one.
        QMouseEvent move(QEvent::MouseMove, d.onBar(2, x1), d.plot->mapToGlobal(d.onBar(2, x1)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(d.plot, &move);
        QVERIFY(qAbs(d.s->w(2) - 0.6) < 0.01);
        QVERIFY(qAbs(d.weightSum() - 1.0) < 1e-5);
        QVERIFY(qAbs(d.s->w(1) / d.s->w(3) - 2.5) < 1e-4);   // the others keep their ratio
        QVERIFY(d.s->Priority(0, 1) != overallBefore);
        QCOMPARE(d.plot->critLabels()[2].text, DynamicLayout::caption(d.s->w(2), "Time"));
        QCOMPARE(d.plot->altLabels()[1].text, DynamicLayout::caption(d.s->Priority(0, 1), "Site 1"));
        QCOMPARE(perf->repaints, before);   // the other windows wait for the release
        QTest::mouseRelease(d.plot, Qt::LeftButton, {}, d.onBar(2, x1));
        QCOMPARE(perf->repaints, before + 1);
        QVERIFY(!d.plot->mbDragged);
        QVERIFY(d.plot->mDragMark.isEmpty());
    }

    void dragToTheEndStopsJustBelowOne() {
        Dyn d;
        d.plot->mouseDownAt(Qt::LeftButton, d.plot->toClient(d.onBar(1, 1000)));
        d.plot->mouseMoveAt(Qt::LeftButton, QPointF(99999, d.g().critRows[1].Top + 1));
        const int full = d.g().critBarWidth;
        QVERIFY(qAbs(d.s->w(1) - float(full - 1) / float(full)) < 1e-5f);
        QVERIFY(d.s->w(1) >= 0.999f);
        QVERIFY(d.s->w(2) >= 0.0f && d.s->w(3) >= 0.0f);
        const float held = d.s->w(1);
        d.plot->mouseMoveAt(Qt::LeftButton, QPointF(99999, d.g().critRows[1].Top + 1));
        QCOMPARE(d.s->w(1), held);
        // Left of the column: weight 0.
        d.plot->mouseMoveAt(Qt::LeftButton, QPointF(-100, d.g().critRows[1].Top + 1));
        QVERIFY(d.s->w(1) < 1e-6f);
        QVERIFY(qAbs(d.weightSum() - 1.0) < 1e-5);
        d.plot->mouseUpAt();
    }

    void pressesThatChangeNothing_data() {
        QTest::addColumn<int>("where");   // 0 on a caption, 1 right button on a bar, 2 both buttons dragging
        QTest::newRow("on a caption") << 0;
        QTest::newRow("right button") << 1;
        QTest::newRow("left and right") << 2;
    }
    void pressesThatChangeNothing() {
        QFETCH(int, where);
        Dyn d;
        const float w2 = d.s->w(2), p1 = d.s->Priority(0, 1);
        const BarRect &r = d.g().critRows[2];
        if (where == 0) {
            d.plot->mouseDownAt(Qt::LeftButton, QPointF(1000, r.Top - 20));
            QVERIFY(!d.plot->mbDragged);
            QCOMPARE(d.s->mChld, 1);
        } else if (where == 1) {
            d.plot->mouseDownAt(Qt::RightButton, QPointF(1000, r.Top + 1));
            QVERIFY(d.plot->mbDragged);   // selected, but not dragged
            QCOMPARE(d.s->mChld, 2);
            QTRY_VERIFY(d.win->mnuOptions->isVisible());
            d.win->mnuOptions->close();
            d.plot->mouseMoveAt(Qt::RightButton, QPointF(3000, r.Top + 1));
        } else {
            d.plot->mouseDownAt(Qt::RightButton, QPointF(1000, r.Top + 1));
            d.win->mnuOptions->close();
            d.plot->mouseMoveAt(Qt::LeftButton | Qt::RightButton, QPointF(3000, r.Top + 1));
        }
        QCOMPARE(d.s->w(2), w2);
        QCOMPARE(d.s->Priority(0, 1), p1);
        d.plot->mouseUpAt();
    }

    void homeKeyAndHomeButtonAgree() {
        Dyn d;
        auto dragAway = [&] {
            d.plot->mouseDownAt(Qt::LeftButton, QPointF(200 + 0.9 * d.g().critBarWidth, d.g().critRows[3].Top + 1));
            d.plot->mouseUpAt();
            QVERIFY(d.s->w(3) > 0.8f);
        };
        dragAway();
        QTest::keyClick(d.win, Qt::Key_Home);
        const std::vector<float> viaKey{d.s->w(1), d.s->w(2), d.s->w(3), d.s->Priority(0, 1), d.s->Priority(0, 2)};
        QCOMPARE(viaKey[2], 0.2f);
        QCOMPARE(d.plot->critLabels()[3].text, QStringLiteral("20.0% Risk"));
        dragAway();
        d.win->toolbar->actions().at(0)->trigger();   // "HOME"
        const std::vector<float> viaButton{d.s->w(1), d.s->w(2), d.s->w(3), d.s->Priority(0, 1), d.s->Priority(0, 2)};
        QCOMPARE(viaButton, viaKey);
    }

    void statusTextsFollowThePointer() {
        Dyn d;
        d.s->setObjName(1, QStringLiteral("Cost of building"));
        const QRectF label = d.plot->critLabels()[1].label;
        QTest::mouseMove(d.plot, d.px(label.center().x(), label.center().y()));
        QCOMPARE(d.win->panelText(1), QStringLiteral("Cost of building"));
        const QRectF alt = d.plot->altLabels()[2].label;
        QTest::mouseMove(d.plot, d.px(alt.center().x(), alt.center().y()));
        QCOMPARE(d.win->panelText(1), QStringLiteral("Site 2"));
        QTest::mouseMove(d.plot, d.px(3000, d.g().border[0].center().y() + 7));
        QCOMPARE(d.win->panelText(1), d.win->baseStatusText());
    }

    // A name longer than its column is cut there with an ellipsis: nothing of
    // the criteria's captions reaches into the gap before the alternatives'
    // column, nor of theirs past the window's right edge.
    void longNamesStayInTheirColumn_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 900;
        QTest::newRow("a tile of four") << 420;
    }
    void longNamesStayInTheirColumn() {
        QFETCH(int, width);
        Sensitivity::BelowNode numbers = largeNumbers(3, 2);
        const QString longName = QStringLiteral("Physicians' acceptance of the new scheduling workflow (60 ch)");
        numbers.Ssens[1] = longName;
        numbers.AltName[1] = longName;
        DynOn d(numbers);
        d.win->resize(width, 500);
        QTRY_COMPARE(d.win->width(), width);
        QTest::qWait(20);
        const Geometry &g = d.plot->geometry();
        const QImage img = d.plot->grab().toImage();
        auto inkIn = [&](const QRectF &twips) {
            const QRect r = QRect(d.plot->toPlot(twips.topLeft()).toPoint(), d.plot->toPlot(twips.bottomRight()).toPoint())
                                .intersected(img.rect());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) return true;
            return false;
        };
        const QRectF crit = d.plot->critLabels()[1].label, alt = d.plot->altLabels()[1].label;
        // The criterion's caption is drawn, and stops before the gap between the columns.
        QVERIFY(inkIn(QRectF(crit.left(), crit.top(), crit.width() / 2, crit.height())));
        QVERIFY(!inkIn(QRectF(g.border[0].right() + 30, crit.top(), g.border[1].left() - g.border[0].right() - 60, crit.height())));
        QVERIFY(!inkIn(QRectF(g.border[0].right() + 30, alt.top(), g.border[1].left() - g.border[0].right() - 60, alt.height())));
        // The alternative's caption is cut within its column too.
        QVERIFY(inkIn(QRectF(alt.left(), alt.top(), alt.width() / 2, alt.height())));
        QVERIFY(!inkIn(QRectF(g.border[1].right() + 30, alt.top(), 10000, alt.height())));
    }

    // The status bar's mode panel is never narrower than its text, however
    // small the window and long the reference: the reference's panel gives way.
    void modePanelIsWhole_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 900;
        QTest::newRow("a tile of four") << 420;
    }
    void modePanelIsWhole() {
        QFETCH(int, width);
        const QString name = QStringLiteral("Physicians' acceptance of the new scheduling workflow (60 ch)");
        DynOn d(largeNumbers(3, 2));
        // As the pointer over a caption names it in full.
        d.win->setPanelText(1, QStringLiteral("Goal of the hospital's planning board for the coming years > ") + name);
        d.win->resize(width, 400);
        QTRY_COMPARE(d.win->width(), width);
        QTest::qWait(20);
        QLabel *mode = nullptr;
        for (QLabel *l : d.win->statusBar()->findChildren<QLabel *>())
            if (l->text() == d.win->panelText(2)) mode = l;
        QVERIFY(mode);
        QVERIFY(mode->text().endsWith(QStringLiteral("Mode")));
        QVERIFY2(mode->contentsRect().width() >= mode->fontMetrics().horizontalAdvance(mode->text()),
                 qPrintable(QStringLiteral("%1 < %2").arg(mode->contentsRect().width()).arg(mode->fontMetrics().horizontalAdvance(mode->text()))));
    }

    void drawsColoursAndComponents() {
        Dyn d(11, true);
        QImage img = d.plot->grab().toImage();
        auto at = [&](int c, bool alt, double fraction) {
            const BarRect &r = alt ? d.g().altRows[size_t(c)] : d.g().critRows[size_t(c)];
            return img.pixelColor(d.px(r.Left + fraction * d.g().critBarWidth * (alt ? 0.01 : 1), r.Top + r.Height / 2));
        };
        QCOMPARE(at(1, false, 0.25), QColor(0, 128, 128));     // criteria bars
        QCOMPARE(at(1, false, 0.75), QColor(Qt::white));       // beyond the weight
        QCOMPARE(at(1, true, 2), DynamicLayout::paletteColor(9));
        QCOMPARE(at(10, true, 2), d.s->altColor(10));
        QVERIFY(at(10, true, 2) != QColor(Qt::white));
        QVERIFY(d.plot->altLabels()[1].strike);
        QVERIFY(!d.plot->altLabels()[2].strike);
        // Components: the criteria are hatched in their colours; the alternatives split.
        d.plot->mnuNumbers->trigger();
        QVERIFY(d.plot->mbComponents);
        const Row &alt1 = d.plot->altLabels()[1];
        int segments = 0;
        for (const Item &p : alt1.pieces) segments += p.kind == Item::Bar ? 1 : 0;
        QCOMPARE(segments, 3);
        img = d.plot->grab().toImage();
        // Time, the second criterion, is hatched with vertical green lines.
        const BarRect &r = d.g().critRows[2];
        bool green = false, white = false;
        for (double x = r.Left + 100; x < r.Left + 1000; x += 15) {
            const QColor c = img.pixelColor(d.px(x, r.Top + r.Height / 2));
            green = green || c == DynamicLayout::paletteColor(2);
            white = white || c == QColor(Qt::white);
        }
        QVERIFY(green && white);   // hatched, not filled
        d.plot->mnuNumbers->trigger();
        QVERIFY(!d.plot->mbComponents);
    }

    // ---- printing ----

    void previewComposesThePage() {
        Dyn d(2, true);
        d.plot->mnuFilePrintPreview_Click();
        Printing::frmPrintSensGraphs *pw = d.plot->printWindow();
        QVERIFY(pw->isVisible());
        QVERIFY(d.s->gfrmPrintLoaded);
        QVERIFY(!d.s->gSensPrintingOn);
        QCOMPARE(d.s->gGraphToPrint, QStringLiteral("Dynamic"));
        QCOMPARE(pw->ParentSensForm(), d.win);
        const Printing::PageDocument &doc = pw->vpSens();
        const double printable = doc.pageWidth() - 2880;
        QCOMPARE(d.s->gPrintScale, printable / d.plot->outerWidth());
        PageTexts::Recorder rec;
        const auto texts = PageTexts::of(doc.page(1), &rec);
        const PageTexts::Text title = findText(texts, "Dynamic Sensitivity for nodes below: Goal > Plan");
        QVERIFY(!title.text.isEmpty());
        QCOMPARE(title.font.family(), QStringLiteral("Tahoma"));
        QVERIFY(title.font.bold());
        QVERIFY(!findText(texts, " 50.0% Cost").text.isEmpty());
        QVERIFY(!findText(texts, "Objectives Names").text.isEmpty());
        QVERIFY(!findText(texts, "Alternatives Names").text.isEmpty());
        const PageTexts::Text site1 = findText(texts, "% Site 1");
        QVERIFY(site1.font.strikeOut() || rec.struck(site1));   // infeasible, struck on the page too
        QVERIFY(!rec.struck(findText(texts, "% Site 2")));
        QVERIFY(!findText(texts, "Page 1 of").text.isEmpty());
        // A wider window prints at a smaller scale, still filling the width.
        const double before = d.s->gPrintScale;
        d.win->resize(d.win->width() * 2, d.win->height());
        QTRY_COMPARE(d.plot->geometry().border[0].width(),
                     double(cint(Twips::fromPixelsX(d.win->width()) / 2) - 400));
        d.plot->mnuFilePrintPreview_Click();
        QVERIFY(d.s->gPrintScale < before);
        QCOMPARE(d.s->gPrintScale * d.plot->outerWidth(), printable);
        pw->close();
        QVERIFY(!d.s->gfrmPrintLoaded);
    }

    void clipboardPageHasNoMargins() {
        Dyn d;
        d.plot->mnuFilePrintPreview_Click();   // the copy is asked from the preview
        Printing::frmPrintSensGraphs *pw = d.plot->printWindow();
        QTest::qWait(0);
        {
            FlagGuard<bool> clip(d.s->gCopyToClipboard, true);
            d.plot->mnuFilePrintPreview_Click();
            QCOMPARE(pw->vpSens().margins(), QMarginsF());
            QVERIFY(!pw->isVisible());
            const auto texts = PageTexts::of(pw->vpSens().page(1));
            QVERIFY(findText(texts, "Page 1 of").text.isEmpty());
            QCOMPARE(d.s->gPrintScale, pw->vpSens().pageWidth() / d.plot->outerWidth());
        }
        pw->runTool(QStringLiteral("ID_EditCopytoClipboard"));
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        QVERIFY(!d.s->gCopyToClipboard);
        QVERIFY(pw->isVisible());   // the preview stays
        pw->close();
    }

    // The window's paint is the full drawing of every row, pixel for pixel:
    // on the sample model and on a large one, plain and in components, after
    // a drag, and for a band of the window exposed on its own.
    void paintIsTheFullDrawing_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("components");
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<bool>("band");
        QTest::newRow("sample") << false << false << false << false;
        QTest::newRow("sample, dragged, components") << false << true << true << false;
        QTest::newRow("30 x 3000") << true << false << false << false;
        QTest::newRow("30 x 3000, dragged") << true << false << true << false;
        QTest::newRow("30 x 3000, dragged, components") << true << true << true << false;
        QTest::newRow("30 x 3000, a band exposed") << true << false << true << true;
    }
    void paintIsTheFullDrawing() {
        QFETCH(bool, large);
        QFETCH(bool, components);
        QFETCH(bool, dragged);
        QFETCH(bool, band);
        const Sensitivity::BelowNode numbers = large ? largeNumbers(30, 3000) : sampleNumbers();
        QVERIFY(numbers.NumAlt >= 2);
        DynOn d(numbers);
        if (components) d.plot->mnuNumbers_Click();
        if (dragged) d.drag(2, 0.6);
        const QRect all = d.plot->rect();
        const QRect exposed = band ? QRect(0, all.height() / 3, all.width(), all.height() / 4) : all;
        const QImage shown = d.shown(exposed);
        const QImage full = d.drawnInFull(exposed);
        QCOMPARE(shown.size(), full.size());
        QVERIFY(shown == full);
        // Something was drawn: captions in both columns.
        QVERIFY(d.plot->altLabels()[1].text.endsWith(numbers.AltName[1].trimmed()));
    }

    // The alternatives' scroll bar, which the window paints with its rows,
    // looks as the style's own bar of its place and value does, at the top,
    // in the middle, at the end and after a click on its page below the
    // handle, which scrolls the rows by a page.
    void scrollBarPaintedAsTheStylesOwn() {
        DynOn d(largeNumbers(30, 3000));
        QScrollBar *bar = d.plot->scrollBar(1);
        QVERIFY(bar && bar->isVisible());
        // The style's bar of the same place, range and value, painted by itself.
        const auto own = [&] {
            QScrollBar plain(Qt::Vertical, d.plot);
            plain.hide();
            plain.resize(bar->size());
            plain.setRange(bar->minimum(), bar->maximum());
            plain.setPageStep(bar->pageStep());
            plain.setSingleStep(bar->singleStep());
            plain.setValue(bar->value());
            QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            plain.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            return image;
        };
        for (const QString &step : {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("end"), QStringLiteral("paged")}) {
            if (step == QLatin1String("middle")) bar->setValue(bar->maximum() / 2);
            if (step == QLatin1String("end")) bar->setValue(bar->maximum());
            if (step == QLatin1String("paged")) {
                bar->setValue(0);
                QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
                QCOMPARE(bar->value(), bar->pageStep());
            }
            QCOMPARE(d.plot->geometry().scroll[1], bar->value() * Twips::perPixelX());

            QVERIFY2(d.shown(bar->geometry()) == own(), qPrintable(step));
        }
    }

    void printCommand_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printCommand() {
        QFETCH(bool, confirmed);
        Dyn d;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        int asked = 0;
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return confirmed;
        });
        d.plot->mnuFilePrint_Click();
        Printing::setPrintDialog({});
        QCOMPARE(asked, 1);
        QCOMPARE(QFileInfo::exists(pdf), confirmed);
        QVERIFY(!d.plot->printWindow()->isVisible());   // no preview
        QVERIFY(!d.s->gPrintToPrinter);
        QVERIFY(!d.s->gSensPrintingOn);
        QVERIFY(d.plot->critLabels()[1].shown);   // redrawn on the screen
    }
};

QV_TEST_MAIN(tst_Dynamic)

} // namespace tests_dynamic
#include "tst_dynamic.moc"
