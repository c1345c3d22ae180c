// Moving the judgment grid's current cell on: the next and diagonal orders
// with dormant elements, the random order over the empty cells of active
// pairs until they are all judged, and the move-next delay.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/tabs/TabStrip.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"

#include <QSet>
#include <QTimer>

namespace tests_nextjudgment {

namespace {

using Cell = QPair<int, int>;

// A shown main window with the goal N1 over n children, compared numerically.
struct Grid : PairwiseModel {
    // Child i gets the key N(i+1), since N1 is the goal: Grid(3) makes N2, N3 and N4, named E1, E2
    // and E3.
    explicit Grid(int n) {
        model.mbQuiet = true;
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (int i = 1; i <= n; ++i) node("N1", QStringLiteral("N%1").arg(i + 1), QStringLiteral("E%1").arg(i));
    }
    // Also used to open the same cluster a second time within a test. The returned pointer should
    // then be taken anew, as the tests do, instead of keeping the earlier one.
    FlexGrid *open() {
        select("N1");
        assessment()->showMode(QStringLiteral("N"));
        assessment()->subAssessmentPairwise();
        return judgmentFlex();
    }
    // Element numbers start at 1 and match the grid's rows and columns. The flags go straight into
    // the cluster held by the assessment, so the tests call this after open().
    void dormant(const QList<int> &elements) {
        for (int k : elements) assessment()->mGridCluster.dormant[std::size_t(k)] = true;
    }
    // Row and column are set one after the other, so going from (1, 2) to (3, 4) passes through
    // (3, 2). The guard keeps that halfway cell, and the final one, from being handled as a cell
    // the user entered.
    void place(int r, int c) {
        FlagGuard<bool> s(gProcess().gSuppressEnterCell, true);
        judgmentFlex()->setRow(r);
        judgmentFlex()->setCol(c);
    }
    // Moves at once, without the delay timer, and reports where the grid ended up.
    Cell move() {
        assessment()->subMoveToNextJudgmentCell();
        return {judgmentFlex()->Row(), judgmentFlex()->Col()};
    }
};

} // namespace

class tst_NextJudgment : public QObject {
    Q_OBJECT
private slots:
    // These settings belong to the process, not to a model, and several tests change them, so each
    // test starts from the same values.
    void init() {
        gProcess().gSuppressEnterCell = false;
        gProcess().gMoveNextDelay = 5;
        gProcess().gAutoAdvance = false;
    }

    // Order 0 is next, 1 random and 2 diagonal. Cells are (row, column) with the row below the
    // column. The start need not be such a pair: (1, 1) and (0, 1) stand just before the first
    // one.
    void orders_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("dormant");
        QTest::addColumn<Cell>("start");
        QTest::addColumn<QList<Cell>>("cells");
        const QList<int> none;
        // Row 2 begins right of the diagonal, so (1, 4) is followed by (2, 3) and not by (2, 1).
        QTest::newRow("next: end of row 1, wrap") << 4 << 0 << none << Cell{1, 4} << QList<Cell>{{2, 3}};
        QTest::newRow("next: last cell wraps to the top") << 4 << 0 << none << Cell{3, 4} << QList<Cell>{{1, 2}};
        QTest::newRow("next: from the opening cell") << 3 << 0 << none << Cell{1, 1}
                                                     << QList<Cell>{{1, 2}, {1, 3}, {2, 3}, {1, 2}};
        // Element 3 drops out both as a column, (1, 2) to (1, 4), and as a row, (2, 5) to (4, 5).
        QTest::newRow("next: element 3 of 5 dormant")
            << 5 << 0 << QList<int>{3} << Cell{1, 2} << QList<Cell>{{1, 4}, {1, 5}, {2, 4}, {2, 5}, {4, 5}, {1, 2}};
        // With one active pair left the wrap comes back to the cell it started from, and a second
        // move does the same.
        QTest::newRow("next: two active, one dormant") << 3 << 0 << QList<int>{2} << Cell{1, 3}
                                                       << QList<Cell>{{1, 3}, {1, 3}};
        // The order goes by the distance between column and row: first the pairs 1 apart, up to
        // (4, 5), then those 2 apart from (1, 3), and so on. Unlike the next order it does not
        // wrap: (1, 5) is last and stays current.
        QTest::newRow("diagonal: five elements")
            << 5 << 2 << none << Cell{0, 1}
            << QList<Cell>{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 3}, {2, 4}, {3, 5}, {1, 4}, {2, 5}, {1, 5}, {1, 5}};
        // Only (3, 4) is left of the pairs 1 apart and (1, 3) of those 2 apart; (1, 4) is last and
        // stays.
        QTest::newRow("diagonal: element 2 of 4 dormant") << 4 << 2 << QList<int>{2} << Cell{0, 1}
                                                          << QList<Cell>{{3, 4}, {1, 3}, {1, 4}, {1, 4}};
        // The current cell is itself dormant here and has no active pair after it, so the order
        // begins again at (1, 2) instead of staying.
        QTest::newRow("diagonal: last cell dormant") << 4 << 2 << QList<int>{4} << Cell{1, 4}
                                                     << QList<Cell>{{1, 2}};
        QTest::newRow("diagonal: two active, one dormant") << 3 << 2 << QList<int>{2} << Cell{0, 1}
                                                           << QList<Cell>{{1, 3}, {1, 3}};
        // Without a pair to compare the move falls back to (1, 2), even though element 1 is
        // dormant.
        QTest::newRow("fewer than two active") << 3 << 0 << QList<int>{1, 3} << Cell{1, 1} << QList<Cell>{{1, 2}};
        QTest::newRow("random, fewer than two active") << 3 << 1 << QList<int>{2, 3} << Cell{2, 3}
                                                       << QList<Cell>{{1, 2}};
    }
    void orders() {
        QFETCH(int, n);
        QFETCH(int, order);
        QFETCH(QList<int>, dormant);
        QFETCH(Cell, start);
        QFETCH(QList<Cell>, cells);
        Grid f(n);
        f.model.mOptJdgOrder = order;
        QvTest::Prompts p;
        f.open();
        f.dormant(dormant);
        f.place(start.first, start.second);
        // Each move starts from the cell the one before it reached, so one wrong step also upsets
        // the steps after it.
        for (int i = 0; i < cells.size(); ++i) QCOMPARE(f.move(), cells[i]);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gSuppressEnterCell);
    }

    // Opening a cluster puts the first cell of its order current.
    void openingCell_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<Cell>("cell");
        QTest::newRow("next") << 0 << Cell{1, 2};
        QTest::newRow("diagonal") << 2 << Cell{1, 2};
    }
    void openingCell() {
        QFETCH(int, order);
        QFETCH(Cell, cell);
        Grid f(4);
        f.model.mOptJdgOrder = order;
        FlexGrid *g = f.open();
        QCOMPARE((Cell{g->Row(), g->Col()}), cell);
    }

    void randomVisitsEveryEmptyPairOnce_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("dormant");
        QTest::addColumn<QList<Cell>>("judged");
        QTest::newRow("five, none judged") << 5 << QList<int>{} << QList<Cell>{};
        QTest::newRow("element 1 dormant") << 5 << QList<int>{1} << QList<Cell>{};
        QTest::newRow("some judged, not spanning") << 5 << QList<int>{} << QList<Cell>{{1, 2}, {4, 5}};
        // The three judgments already link all four elements in a chain, yet (1, 3), (1, 4) and
        // (2, 4) must still be visited: the random order ends when no cell is empty, not when the
        // judgments suffice.
        QTest::newRow("spanning judgments") << 4 << QList<int>{} << QList<Cell>{{1, 2}, {2, 3}, {3, 4}};
    }
    void randomVisitsEveryEmptyPairOnce() {
        QFETCH(int, n);
        QFETCH(QList<int>, dormant);
        QFETCH(QList<Cell>, judged);
        Grid f(n);
        f.model.mOptJdgOrder = 1;
        FlexGrid *g = f.open();
        f.dormant(dormant);
        // Entered as grid text only, after opening, so the random order has to see them in the
        // grid itself.
        for (const Cell &c : judged) g->setTextMatrix(c.first, c.second, QStringLiteral("2.0"));
        QSet<Cell> expected;
        for (int r = 1; r < n; ++r)
            for (int c = r + 1; c <= n; ++c)
                if (!dormant.contains(r) && !dormant.contains(c) && !judged.contains(Cell{r, c})) expected.insert({r, c});
        QSet<Cell> visited;
        // The cells come in no fixed order, so each is checked for membership and for not having
        // come before. Filling the cell after each move is what takes it out of the draw. The flag
        // stays off even after the last empty cell is reached; only a further move, finding none,
        // sets it.
        for (int i = 0; i < expected.size(); ++i) {
            const Cell c = f.move();
            QVERIFY2(expected.contains(c), qPrintable(QStringLiteral("(%1, %2)").arg(c.first).arg(c.second)));
            QVERIFY(!visited.contains(c));
            visited.insert(c);
            QVERIFY(!f.host().gRandomOrderExhausted());
            g->setTextMatrix(c.first, c.second, QStringLiteral("1.0"));
        }
        QCOMPARE(visited, expected);
        // Every pair judged: the flag is set and the next order takes over from the current cell.
        const Cell last{g->Row(), g->Col()};
        // This move is compared with one made under order 0 from the same cell. If the last cell
        // was (2, 4) of five active elements, both must give (2, 5).
        const Cell after = f.move();
        QVERIFY(f.host().gRandomOrderExhausted());
        f.model.mOptJdgOrder = 0;
        f.place(last.first, last.second);
        QCOMPARE(f.move(), after);
        // A cluster opened again, its judgments gone, starts at random again.
        f.model.mOptJdgOrder = 1;
        // Stored judgments would fill cells of the reopened grid, so the collection is replaced by
        // an empty one first.
        f.model.store().mcJudgments = decltype(f.model.store().mcJudgments)();
        g = f.open();
        QVERIFY(!f.host().gRandomOrderExhausted());
        QVERIFY(g->TextMatrix(g->Row(), g->Col()).isEmpty());
    }

    // ---- the delay ------------------------------------------------------------------------

    void delayMovesOnce() {
        Grid f(4);
        FlexGrid *g = f.open();
        QCOMPARE((Cell{g->Row(), g->Col()}), (Cell{1, 2}));
        f.assessment()->subStartMoveNextDelay();
        QTRY_COMPARE((Cell{g->Row(), g->Col()}), (Cell{1, 3}));
        QVERIFY(!f.host().TimerMoveNextDelay()->isActive());
        // A timer that fired again would reach (1, 4) during this wait.
        QTest::qWait(30);
        QCOMPARE((Cell{g->Row(), g->Col()}), (Cell{1, 3}));
        QVERIFY(!gProcess().gSuppressEnterCell);
    }

    void labelEntryWithAutoAdvanceMovesOn() {
        Grid f(3);
        FlexGrid *g = f.open();
        gProcess().gAutoAdvance = true;
        // Press and release together enter 7.0 in the current cell (1, 2). The entry is there at
        // once, while the move comes later from the event loop, hence the retrying comparison
        // below.
        f.assessment()->Label1_MouseDown(3, 1);
        f.assessment()->Label1_MouseUp(3, 1);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
        QTRY_COMPARE((Cell{g->Row(), g->Col()}), (Cell{1, 3}));
    }

    // A delay of 0 turns the automatic move off; it does not mean an immediate move.
    void zeroDelayDoesNotMove() {
        Grid f(4);
        FlexGrid *g = f.open();
        gProcess().gMoveNextDelay = 0;
        f.assessment()->subStartMoveNextDelay();
        QVERIFY(!f.host().TimerMoveNextDelay()->isActive());
        QTest::qWait(30);
        QCOMPARE((Cell{g->Row(), g->Col()}), (Cell{1, 2}));
    }

    // A delay started for one grid never moves the cell of a grid rebuilt or left since.
    void delayDoesNotReachAnotherGrid_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("another cluster opened") << 0;
        QTest::newRow("the same cluster opened again") << 1;
        QTest::newRow("tree view shown") << 2;
    }
    void delayDoesNotReachAnotherGrid() {
        QFETCH(int, what);
        Grid f(4);
        // N2 gets three children so that it has a cluster of its own to open in place of the
        // goal's.
        f.node("N2", "N20", "Sub 1");
        f.node("N2", "N21", "Sub 2");
        f.node("N2", "N22", "Sub 3");
        FlexGrid *g = f.open();
        // Longer than the usual 5, so the delay is still pending when the grid is replaced or
        // left; the wait of 80 below runs well past it.
        gProcess().gMoveNextDelay = 20;
        f.assessment()->subStartMoveNextDelay();
        if (what == 0) {
            f.select("N2");
            f.assessment()->subAssessmentPairwise();
        } else if (what == 1) {
            f.open();
        } else {
            f.tabs.setCurrTab(0);
        }
        g = f.judgmentFlex();
        // Read after the change, so the cell that opening itself makes current is not mistaken for
        // a delayed move.
        const Cell before{g->Row(), g->Col()};
        QTest::qWait(80);
        QCOMPARE((Cell{g->Row(), g->Col()}), before);
        QVERIFY(!gProcess().gSuppressEnterCell);
    }
};

QV_TEST_MAIN(tst_NextJudgment)

} // namespace tests_nextjudgment
#include "tst_nextjudgment.moc"
