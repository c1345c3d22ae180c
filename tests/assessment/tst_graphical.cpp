// The graphical comparison on the real pairwise view over a model alone
// (offscreen): dragging either bar writes the ratio of the two lengths into the current cell with its
// limits and formats, the bars and the pie follow a cell's judgment, the pie
// is painted on the right sides, a drag refused by frozen judgments changes
// nothing, and only a release on a bar synchronises. Also the priority bar
// dragged in the header column of a judgment grid.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/GraphicalScale.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/twips.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>

namespace tests_graphical {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A shown pairwise view with the goal N1 over the given children, opened on the graphical tab.
struct Graph : PairwiseModel {
    FlexGrid *open(const QStringList &children = {"N2", "N3", "N4"}, const char *mode = "G") {
        node(QString(), "N1", "Goal", 1, false)->jMode = QString::fromLatin1(mode);
        for (const QString &c : children) node("N1", c, QStringLiteral("E ") + c);
        select(QStringLiteral("N1"));
        assessment()->showMode(QString::fromLatin1(mode));
        assessment()->subAssessmentPairwise();
        return judgmentFlex();
    }
    GraphicalScale &scale() { return *pairwiseView()->graphical; }
    int p(int k) { return scale().bar[k]->percent(); }
    double width() { return scale().bar[1]->width(); }
    QString text() { return judgmentFlex()->Text(); }
    QColor fore() {
        FlexGrid *g = judgmentFlex();
        const QColor x = g->Cell(flexcpForeColor, g->Row(), g->Col()).value<QColor>();
        return x.isValid() ? x : kBlack;
    }
    void cell(const QString &t, bool red) {
        FlexGrid *g = judgmentFlex();
        g->setText(t);
        pairwiseView()->setCurrentReciprocal(g, red);
    }
};

} // namespace

class tst_Graphical : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gSuppressEnterCell = false;
        gProcess().gAutoAdvance = false;
        gProcess().gMoveNextDelay = 5;
    }

    // ---- the drag --------------------------------------------------------------------

    void drag_data() {
        QTest::addColumn<int>("bar");
        QTest::addColumn<double>("at");        // the pointer, in bar widths from the left edge
        QTest::addColumn<bool>("overName");    // the move ends over a name area
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("bar 1 three quarters") << 1 << 0.75 << false << 75 << 25 << "3.00" << false;
        QTest::newRow("over a name") << 1 << 0.75 << true << 75 << 25 << "3.0" << false;
        QTest::newRow("bar 2 three quarters") << 2 << 0.75 << false << 25 << 75 << "3.00" << true;
        QTest::newRow("left end") << 1 << 0.0 << false << 1 << 99 << "99.00" << true;
        QTest::newRow("beyond the left end") << 1 << -0.3 << false << 1 << 99 << "99.00" << true;
        QTest::newRow("right end") << 1 << 1.0 << false << 99 << 1 << "99.00" << false;
        QTest::newRow("beyond the right end") << 1 << 1.4 << false << 99 << 1 << "99.00" << false;
        QTest::newRow("bar 2 beyond its right end") << 2 << 1.2 << false << 1 << 99 << "99.00" << true;
        QTest::newRow("middle") << 1 << 0.5 << false << 50 << 50 << "1.00" << false;
        // p1 rounds to 50 and the text is 49.6 / 50.4, below 1 and without a leading zero.
        QTest::newRow("just below the middle") << 1 << 0.496 << false << 50 << 50 << ".98" << false;
    }
    void drag() {
        QFETCH(int, bar);
        QFETCH(double, at);
        QFETCH(bool, overName);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QvTest::Prompts prompts;
        Graph f;
        f.open();
        QCOMPARE(f.tabs.CurrTab(), 3);
        const double x = at * f.width();
        f.assessment()->bar_MouseDown(bar, 1, overName ? 0.2 * f.width() : x);
        QVERIFY(f.host().mBarDragActive());
        if (overName) f.assessment()->lblGraph_MouseMove(x);
        QCOMPARE(f.p(1), p1);
        QCOMPARE(f.p(2), p2);
        QCOMPARE(f.text(), text);
        QCOMPARE(f.fore(), red ? kRed : kBlack);
        QCOMPARE(f.judgmentFlex()->ForeColorSel(), red ? kRed : kBlack);
        QVERIFY(f.model.mJdgInClusterChanged && f.model.mCalcNeeded);
        // The pie shows the row element's share, p1 / (p1 + p2 + 1), snapped or limited.
        QCOMPARE(f.scale().picGraph->rowShare(), GraphPie::rowShareOf(double(p2) / (p1 + p2 + 1)));
        QV_VERIFY_PROMPTS(prompts);
    }

    // Real mouse events: the press holds the mouse, moves over a name area take
    // its format, a move over the other bar drags that bar, and the release on
    // a bar synchronises (one undo step, the bars from the cell's judgment).
    void mouseDragsAcrossTheControls() {
        QvTest::Prompts prompts;
        Graph f;
        f.open();
        GraphicalScale &s = f.scale();
        auto to = [&](QWidget *w, double at) { return QPoint(int(std::lround(at * s.bar[1]->width())), w->height() / 2); };
        auto move = [&](QWidget *w, double at) {
            const QPoint inBar = s.bar[1]->mapFromGlobal(w->mapToGlobal(to(w, at)));
            QMouseEvent e(QEvent::MouseMove, inBar, s.bar[1]->mapToGlobal(inBar), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s.bar[1], &e);
        };
        const int undoBefore = f.pairwiseView()->mcChangedJudgments->Count();
        QTest::mousePress(s.bar[1], Qt::LeftButton, Qt::NoModifier, to(s.bar[1], 0.25));
        QCOMPARE(f.text(), QStringLiteral("3.00"));
        QCOMPARE(f.fore(), kRed);
        move(s.lblLeftGraph, 0.75);
        QCOMPARE(f.text(), QStringLiteral("3.0"));
        QCOMPARE(f.fore(), kBlack);
        move(s.bar[2], 0.6);
        QCOMPARE(f.host().mBarDragIndex(), 2);
        QCOMPARE(f.p(2), 60);
        QCOMPARE(f.text(), QStringLiteral("1.50"));
        QCOMPARE(f.fore(), kRed);
        const QPoint release = s.bar[1]->mapFromGlobal(s.bar[2]->mapToGlobal(to(s.bar[2], 0.6)));
        QTest::mouseRelease(s.bar[1], Qt::LeftButton, Qt::NoModifier, release);
        QVERIFY(!f.host().mBarDragActive());
        QCOMPARE(f.pairwiseView()->mcChangedJudgments->Count(), undoBefore + 1);
        QCOMPARE(f.p(1), 40);
        QCOMPARE(f.p(2), 60);
        QV_VERIFY_PROMPTS(prompts);
    }

    // A release over a name area ends the drag without synchronising; a right
    // release on a bar moves on to the next judgment.
    void releases() {
        QvTest::Prompts prompts;
        Graph f;
        FlexGrid *g = f.open();
        const int undoBefore = f.pairwiseView()->mcChangedJudgments->Count();
        f.assessment()->bar_MouseDown(1, 1, 0.75 * f.width());
        f.assessment()->lblGraph_MouseUp();
        QVERIFY(!f.host().mBarDragActive());
        QCOMPARE(f.pairwiseView()->mcChangedJudgments->Count(), undoBefore);
        QCOMPARE(f.text(), QStringLiteral("3.00"));
        f.assessment()->bar_MouseMove(1, 1, 0.1 * f.width());   // no drag any more: nothing happens
        QCOMPARE(f.text(), QStringLiteral("3.00"));

        QCOMPARE(QPair(g->Row(), g->Col()), QPair(1, 2));
        f.assessment()->bar_MouseDown(2, 2, 0.8 * f.width());
        f.assessment()->bar_MouseUp(2, 2, 0.8 * f.width());
        QVERIFY(f.host().gAdvanceAfterEntry());
        QVERIFY(f.host().TimerMoveNextDelay() && f.host().TimerMoveNextDelay()->isActive());
        QTRY_COMPARE(QPair(g->Row(), g->Col()), QPair(1, 3));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("4.00"));
        QCOMPARE(g->Cell(flexcpForeColor, 1, 2).value<QColor>(), kRed);
        QV_VERIFY_PROMPTS(prompts);
    }

    // The release that fills the last judgment of the cluster asks to record
    // it; the recorded judgment is the ratio of the bars.
    void completingTheClusterRecords() {
        QvTest::Prompts prompts;
        Graph f;
        f.open({"N2", "N3"});
        QCOMPARE(f.tabs.CurrTab(), 3);
        prompts->expectMessage(Prompt::vbYes, QStringLiteral("Record judgments and calculate?"));
        f.assessment()->bar_MouseDown(2, 1, 0.8 * f.width());
        f.assessment()->bar_MouseUp(2, 1, 0.8 * f.width());
        const Judgment *j = f.model.mcJudgments.Find(QStringLiteral("N1N2N3"));
        QVERIFY(j);
        QVERIFY(std::fabs(j->j - 0.25) < 1e-6);
        QCOMPARE(f.tabs.CurrTab(), 0);
        QV_VERIFY_PROMPTS(prompts);
    }

    // Frozen judgments: the press is refused with the message and starts no
    // drag; moving over the bars then changes nothing.
    void frozenRefusesTheDrag() {
        QvTest::Prompts prompts;
        Graph f;
        f.open();
        f.model.store().mcNodeDefs.Item(QStringLiteral("N1")).ProtectedJudgments = true;
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("Judgments are frozen"));
        f.assessment()->bar_MouseDown(1, 1, 0.75 * f.width());
        QVERIFY(!f.host().mBarDragActive());
        f.assessment()->bar_MouseMove(1, 1, 0.75 * f.width());
        f.assessment()->lblGraph_MouseMove(0.75 * f.width());
        f.assessment()->bar_MouseUp(1, 1, 0.75 * f.width());
        QCOMPARE(f.text(), QString());
        QCOMPARE(f.p(1), 50);
        QVERIFY(!f.model.mJdgInClusterChanged);
        QV_VERIFY_PROMPTS(prompts);
    }

    // ---- the bars and the pie from a judgment ----------------------------------------------

    void barsFromTheCell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<double>("share");   // the pie's blue share
        QTest::newRow("black 3") << "3.0" << false << 75 << 25 << 1 - 25.0 / 101;
        QTest::newRow("red 2") << "2.0" << true << 33 << 67 << 1 - 67.0 / 101;
        QTest::newRow("empty") << "" << false << 50 << 50 << 0.5;
        QTest::newRow("equal snaps the pie") << "1.0" << false << 50 << 50 << 0.5;
        QTest::newRow("99 limits the pie") << "99.0" << false << 99 << 1 << 0.99;
        QTest::newRow("199 fills a bar") << "199" << false << 100 << 0 << 0.99;
        QTest::newRow("red 199") << "199" << true << 0 << 100 << 1 - 100.0 / 101;
    }
    void barsFromTheCell() {
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(double, share);
        QvTest::Prompts prompts;
        Graph f;
        f.open();
        f.cell(text, red);
        f.assessment()->setSliderValue(nullptr);
        QCOMPARE(f.p(1), p1);
        QCOMPARE(f.p(2), p2);
        QVERIFY(std::fabs(f.scale().picGraph->rowShare() - share) < 1e-12);
        QVERIFY(std::fabs(f.scale().picGraph->angle() - 6.29 * share) < 1e-12);
        QV_VERIFY_PROMPTS(prompts);
    }

    // The blue slice runs counter-clockwise from 3 o'clock: with the row element
    // at three quarters the top of the disc is blue and its lower right red.
    void pieIsPaintedOnTheRightSides() {
        QvTest::Prompts prompts;
        Graph f;
        f.open();
        f.cell(QStringLiteral("3.0"), false);
        f.assessment()->setSliderValue(nullptr);
        GraphPie *pie = f.scale().picGraph;
        const QImage img = pie->grab().toImage();
        const double W = pie->width(), H = pie->height(), r = W / 3 * 0.6;
        const QPointF c(W / 2.1, H / 2.1);
        auto at = [&](double degrees) {
            const double a = degrees * 3.141592653589793 / 180;
            return img.pixelColor(QPoint(int(c.x() + r * std::cos(a)), int(c.y() - r * std::sin(a))));
        };
        QCOMPARE(at(90), GraphicalScale::rowBarColor);
        QCOMPARE(at(200), GraphicalScale::rowBarColor);
        QCOMPARE(at(315), GraphicalScale::colBarColor);
        QV_VERIFY_PROMPTS(prompts);
    }

    // ---- the priority bar dragged in the header column ---------------------------------------

    void headerBarDrag_data() {
        QTest::addColumn<double>("at");         // the pointer, in widths of the header cell
        QTest::addColumn<int>("pressOffset");   // twips from the pointer to the press; 0 none recorded
        QTest::addColumn<bool>("dormantRow");
        QTest::addColumn<bool>("structural");
        QTest::addColumn<bool>("drags");
        QTest::addColumn<QColor>("flood");
        QTest::newRow("drag") << 0.6 << 200 << false << false << true << QColor(192, 192, 255);
        QTest::newRow("structural adjust") << 0.6 << 200 << false << true << true << QColor(0, 255, 255);
        QTest::newRow("at the left edge") << 0.0 << 200 << false << false << true << QColor(192, 192, 255);
        QTest::newRow("15 twips from the press") << 0.6 << 15 << false << false << false << QColor();
        QTest::newRow("no press recorded") << 0.6 << 0 << false << false << false << QColor();
        QTest::newRow("dormant row") << 0.6 << 200 << true << false << false << QColor();
    }
    void headerBarDrag() {
        QFETCH(double, at);
        QFETCH(int, pressOffset);
        QFETCH(bool, dormantRow);
        QFETCH(bool, structural);
        QFETCH(bool, drags);
        QFETCH(QColor, flood);
        QvTest::Prompts prompts;
        Graph f;
        f.tool("ID_Structuraladjust", ToolKind::StateButton);
        FlexGrid *g = f.open({"N2", "N3", "N4"}, "N");
        f.tools.Tools(QStringLiteral("ID_Structuraladjust")).setState(structural ? 1 : 0);
        if (dormantRow) f.assessment()->mGridCluster.dormant[2] = true;
        {
            FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
            g->setCol(0);
            g->setRow(2);
        }
        const double before = g->Cell(flexcpFloodPercent, 2, 0).toDouble();
        const QRect cell = g->CellRect(2, 0);
        const QPoint pos(cell.left() + int(std::lround(at * cell.width())), cell.center().y());
        const double X = Twips::fromPixelsX(pos.x());
        f.host().setMFlexPressX(pressOffset ? int(std::ceil(X)) - pressOffset : 0);
        QMouseEvent e(QEvent::MouseMove, pos, g->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
        QCOMPARE(g->RowSel(), 2);
        QCOMPARE(f.host().mDraggingBars(), drags);
        const double now = g->Cell(flexcpFloodPercent, 2, 0).toDouble();
        if (!drags) {
            QCOMPARE(now, before);
        } else {
            QCOMPARE(g->Cell(flexcpFloodColor, 2, 0).value<QColor>(), flood);
            const double expected = X <= g->ColPos(0) + 2 ? 0 : std::nearbyint((X - g->CellLeft()) * 100.0 / g->CellWidth());
            QCOMPARE(now, expected);
            if (at > 0) QVERIFY(std::fabs(now - at * 100) <= 2);
        }
        QV_VERIFY_PROMPTS(prompts);
    }
};

QV_TEST_MAIN(tst_Graphical)

} // namespace tests_graphical
#include "tst_graphical.moc"
