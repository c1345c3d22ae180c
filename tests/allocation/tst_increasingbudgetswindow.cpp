// The increasing-budgets window over an open allocation window: each step
// method from the window, the smallest cost and difference, the refused
// runs, cancelling by Esc and closing during a run, the chart, and opening
// and closing through the Go To command and the automation entry.
#include "QvTest.h"
#include "EditorFixture.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "common/FontSizing.h"
#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QRadioButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <tuple>

namespace tests_increasingbudgetswindow {

namespace {
using Rows = QList<QVresourceAllocation::AlternativeRow>;

// Costs 100, 250 and 300 (smallest difference 50), benefits .5, .3, .2.
Rows threeAlts() { return {{"A1", "North", "0.5", "100"}, {"A2", "East", "0.3", "250"}, {"A3", "South", "0.2", "300"}}; }

Rows withCosts(const QStringList &costs) {
    Rows rows;
    for (int i = 0; i < costs.size(); ++i)
        rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i + 1), QStringLiteral("Alt %1").arg(i + 1), "0.1", costs[i]};
    return rows;
}

// A main window with a model file and a loaded allocation window on these
// alternatives, its budget timer stopped.
// A budget of 150.
struct Win : QvTest::AllocationFixture {
    frmBX *&bx = w;
    explicit Win(const Rows &rows = threeAlts()) : AllocationFixture({}, rows, 150) {}
    // A new increasing-budgets window, loaded hidden (the main window is hidden).
    frmIncreasingBudgets *open() {
        auto *w = qobject_cast<frmIncreasingBudgets *>(Allocation::QvcOpenBxIncreasingBudgetsReturnForm(model));
        Q_ASSERT(w);
        return w;
    }
    QList<double> budgets() {
        QList<double> out;
        for (const auto &s : e().mcIncreasingBudgetSolutions) out << s.budget;
        return out;
    }
};

void choose(frmIncreasingBudgets *w, int method) { w->Option1[method]->setChecked(true); }
} // namespace

class tst_increasingbudgetswindow : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gBXIncrBudgetsFontSize = 10; }

    // ---- the run --------------------------------------------------------------------

    void stepMethods_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("numIncr");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<double>>("budgets");
        QTest::newRow("min cost") << 1 << "25" << "" << QList<double>{100, 400, 700};
        QTest::newRow("min. difference") << 2 << "25" << "" << QList<double>{100, 350, 650};
        QTest::newRow("specified amount") << 3 << "25" << "200" << QList<double>{100, 500, 700};
        QTest::newRow("2 increments") << 4 << "2" << "" << QList<double>{100, 425, 750};
    }
    void stepMethods() {
        QFETCH(int, method);
        QFETCH(QString, numIncr);
        QFETCH(QString, amount);
        QFETCH(QList<double>, budgets);
        Win f;
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        w->txtNumIncr->setText(numIncr);
        if (!amount.isEmpty()) w->txtUserSpecified->setText(amount);
        choose(w, method);
        w->mnuSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.budgets(), budgets);
        const int n = int(budgets.size());
        // One solution column per recorded budget in both tables.
        QCOMPARE(w->flxTable0->Cols(), 3 + n);
        QCOMPARE(w->flxTable1->Cols(), 1 + n);
        QCOMPARE(w->flxTable0->TextMatrix(0, 2), QStringLiteral("Alternatives/Budget"));
        QCOMPARE(w->flxTable0->TextMatrix(4, 2), QStringLiteral("East"));
        QCOMPARE(w->flxTable0->TextMatrix(4, 1), QStringLiteral("2"));
        QCOMPARE(w->flxTable1->TextMatrix(2, 0), QStringLiteral("Cost"));
        QCOMPARE(w->flxTable0->TextMatrix(3, 3), QStringLiteral("FUNDED"));
        QCOMPARE(w->flxTable0->TextMatrix(5, 2 + n), QStringLiteral("FUNDED"));
        QCOMPARE(w->flxTable1->TextMatrix(5, n), QStringLiteral("South"));
        // The run's step counter is gone and the chosen method still selected.
        QCOMPARE(w->txtNumIncr->text(), numIncr);
        QCOMPARE(w->selectedMethod(), qint16(method));
        QCOMPARE(f.e().mDeltaMethod, qint16(method));
        QVERIFY(!f.e().mOptimizingForIncreasingBudgets);
        QCOMPARE(f.bx->txtBudgetLimit->text(), QStringLiteral("150"));
        QCOMPARE(w->mSeries->count(), n);
        w->close();
    }

    // Under German settings the budget box gets the user's own text back
    // after a run, and Solve then takes the budget it shows.
    void runLeavesTheBudgetBoxAsTheUserHadIt() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Win f;
        f.e().mBudgetLimit = 149.6;
        f.bx->FormatDollars();
        QCOMPARE(f.bx->txtBudgetLimit->text(), QStringLiteral("149,6"));
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        w->txtNumIncr->setText(QStringLiteral("2"));
        choose(w, 4);
        w->mnuSolve_Click();
        QCOMPARE(f.bx->txtBudgetLimit->text(), QStringLiteral("149,6"));
        QCOMPARE(f.e().mBudgetLimit, 149.6);
        w->close();
        f.bx->tmrBudgetChange->stop();
        f.bx->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.e().mBudgetLimit, 149.6);
    }

    // The window's own steps: the smallest cost and the smallest non-zero difference.
    void smallestSteps_data() {
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QString>("minCost");
        QTest::addColumn<QString>("minDiff");
        QTest::newRow("three costs") << QStringList{"100", "250", "300"} << "100" << "50";
        QTest::newRow("all the same") << QStringList{"120", "120"} << "120" << "10,000,000,000";
        QTest::newRow("a zero and a repeat") << QStringList{"0", "100", "100", "250"} << "" << "100";
    }
    void smallestSteps() {
        QFETCH(QStringList, costs);
        QFETCH(QString, minCost);
        QFETCH(QString, minDiff);
        Win f(withCosts(costs));
        frmIncreasingBudgets *w = f.open();
        QCOMPARE(w->lblMinCost->text(), minCost);
        QCOMPARE(w->lblMinDiff->text(), minDiff);
        w->close();
    }

    // Refused runs change nothing: no run, no records, the tables as they were.
    void refusedRuns_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString amount = QStringLiteral("You must first specify a non-zero amount");
        const QString increments = QStringLiteral("Enter a numeric value greater than 1");
        QTest::newRow("empty amount") << 3 << "" << amount;
        QTest::newRow("zero amount") << 3 << "0" << amount;
        QTest::newRow("no number of increments") << 4 << "many" << increments;
        QTest::newRow("one increment") << 4 << "1" << increments;
        QTest::newRow("a part increment") << 4 << "2.5" << increments;
        QTest::newRow("no base case") << 4 << "10" << "";
    }
    void refusedRuns() {
        QFETCH(int, method);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Win f;
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        (method == 3 ? w->txtUserSpecified : w->txtNumIncr)->setText(text);
        choose(w, method);
        // The engine keeps -1 for an infeasible base case.
        if (message.isEmpty()) f.e().mMaxBenefitBaseCase = -1;
        else p->expectMessage(Prompt::vbOK, message);
        w->mnuSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.e().mcIncreasingBudgetSolutions.isEmpty());
        QCOMPARE(w->flxTable0->Cols(), 3);
        QCOMPARE(w->flxTable1->Cols(), 1);
        QCOMPARE(w->txtNumIncr->text(), method == 4 ? text : QStringLiteral("25"));
        QVERIFY(!w->mChartDrawn);
        w->close();
    }

    // Esc and the close box during a run ask whether to stop; Yes ends the run
    // after the step in progress with what was recorded so far.
    void cancellingARun() {
        Win f;
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        const QPointer<frmIncreasingBudgets> alive(w);
        choose(w, 1);
        const QString question = QStringLiteral("Do you want to cancel after next optimization?");
        p->expectMessage(Prompt::vbNo, question);
        p->expectMessage(Prompt::vbYes, question);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Interrupted"));
        bool asked = false;
        QTimer::singleShot(0, w, [&] {
            asked = true;
            w->mnuFileClose_Click();   // the menu's close does nothing while the hourglass shows
            w->close();                // the close box asks; No keeps the run going
            QVERIFY(f.e().mOptimizingForIncreasingBudgets);
            QTest::keyClick(w->txtNumIncr, Qt::Key_Escape);
        });
        w->mnuSolve_Click();
        QVERIFY(asked);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(alive);
        QCOMPARE(f.budgets(), QList<double>{100});
        QCOMPARE(w->flxTable0->Cols(), 4);
        QCOMPARE(w->mSeries->count(), 1);
        // Esc asks also when no run is in progress.
        p->expectMessage(Prompt::vbNo, question);
        QTest::keyClick(w->flxTable0, Qt::Key_Escape);
        QV_VERIFY_PROMPTS(p);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(!f.bx->mFrmIncreasingBudgets);
    }

    // The tables scroll together; a scroll tip names the row's alternative.
    void tablesScrollTogether() {
        QStringList costs;
        for (int i = 1; i <= 40; ++i) costs << QString::number(10 * i);
        Win f(withCosts(costs));
        frmIncreasingBudgets *w = f.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->flxTable0->setTopRow(20);
        QCOMPARE(w->flxTable1->TopRow(), 20);
        w->flxTable1->setTopRow(10);
        QCOMPARE(w->flxTable0->TopRow(), 10);
        emit w->flxTable0->BeforeScrollTip(22);
        QCOMPARE(w->flxTable0->ScrollTipText(), QStringLiteral("Alt 20"));
        emit w->flxTable1->BeforeScrollTip(2);
        QCOMPARE(w->flxTable1->ScrollTipText(), QStringLiteral("Cost"));
        w->close();
    }

    // ---- the chart -----------------------------------------------------------------------

    void chart() {
        Win f;
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        choose(w, 1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->mnuSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QChart *c = w->cfxIB->chart();
        QCOMPARE(c->title(), QStringLiteral("Efficient Frontier"));
        // Benefit percentages of a base case of 1 against the costs.
        const QList<QPointF> points{{100, 50}, {350, 80}, {650, 100}};
        QCOMPARE(w->mSeries->points(), points);
        QCOMPARE(w->mSeries->color(), QColor(0, 0, 255));
        QCOMPARE(w->mAxisPercent->min(), 0.0);
        QCOMPARE(w->mAxisPercent->max(), 100.0);
        QCOMPARE(w->mAxisPercent->titleText(), QStringLiteral("Percent"));
        QCOMPARE(w->mAxisCost->titleText(), QStringLiteral("Cost"));
        QCOMPARE(w->mAxisCost->min(), 0.0);
        QCOMPARE(w->mAxisCost->max(), 845.0);
        QVERIFY(w->mAxisCost->categoriesLabels().contains(QStringLiteral("800")));
        QVERIFY(!w->mAxisCost->categoriesLabels().contains(QStringLiteral("800.0")));
        auto labelsBesidePoints = [&] {
            QCOMPARE(w->mPointLabels.size(), 3);
            const QStringList texts{"100", "400", "700"};
            for (int k = 0; k < 3; ++k) {
                QGraphicsSimpleTextItem *l = w->mPointLabels[k];
                QCOMPARE(l->text(), texts[k]);
                const QPointF at = c->mapToPosition(points[k], w->mSeries);
                QVERIFY2(c->plotArea().adjusted(-1, -1, 1, 1).contains(at), qPrintable(QStringLiteral("point %1 outside the plot").arg(k)));
                QVERIFY(l->pos().x() > at.x() && l->pos().x() < at.x() + 20);
                QVERIFY(std::abs(l->pos().y() + l->boundingRect().height() - at.y()) < 10);
            }
        };
        labelsBesidePoints();
        // A resize draws the chart again with the same points, labels placed anew.
        w->resize(w->width() - 200, w->height() - 150);
        QTest::qWait(50);
        QCOMPARE(w->mSeries->points(), points);
        labelsBesidePoints();
        // No records: an empty chart on an empty cost axis.
        f.e().mMaxBenefitBaseCase = 1;
        f.e().mcIncreasingBudgetSolutions.clear();
        w->subPlotEfficientFrontier();
        QCOMPARE(w->mSeries->count(), 0);
        QCOMPARE(w->mAxisCost->max(), 0.0);
        QVERIFY(w->mPointLabels.isEmpty());
        w->close();
    }

    // Close points: each label shown lies clear of every other, the first one
    // beside its point.
    void chartLabelsKeepApart() {
        Win f;
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        f.e().mMaxBenefitBaseCase = 1;
        f.e().mcIncreasingBudgetSolutions.clear();
        for (const auto &[budget, cost, benefit] : {std::tuple{100.0, 100.0, 0.3}, std::tuple{158.0, 150.0, 0.5},
                                                    std::tuple{166.0, 155.0, 0.51}, std::tuple{170.0, 158.0, 0.52}})
            f.e().mcIncreasingBudgetSolutions << QVresourceAllocation::IncreasingBudgetSolution{budget, benefit, cost, {}};
        w->subPlotEfficientFrontier();
        QTest::qWait(20);
        QCOMPARE(w->mPointLabels.size(), 4);
        QList<QRectF> shown;
        for (QGraphicsSimpleTextItem *l : w->mPointLabels)
            if (l->isVisible()) shown << l->sceneBoundingRect();
        QVERIFY(shown.size() >= 3);
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) QVERIFY2(!shown[i].intersects(shown[j]), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        QVERIFY(w->mPointLabels[1]->isVisible() && w->mPointLabels[2]->isVisible());
        w->close();
    }

    // The step columns show their budgets, costs and "FUNDED" whole after a
    // run and after a larger font.
    void stepColumnsFitTheirTexts() {
        StartupSettings::values().gBXIncrBudgetsFontSize = 12;
        Win f({{"A1", "Crest Car Wash and Detailing Centre", "0.5", "100000"}, {"A2", "East", "0.3", "250000"}, {"A3", "South", "0.2", "300000"}});
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        choose(w, 1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto cut = [&] {
            QStringList out;
            for (FlexGrid *t : {w->flxTable0, w->flxTable1})
                for (int c = t == w->flxTable0 ? 3 : 1; c < t->Cols(); ++c)
                    for (int r = 0; r < t->Rows(); ++r)
                        if (t->CellTextCut(r, c) && (t == w->flxTable0 || r < 3)) out << t->TextMatrix(r, c);
            return out.join(QStringLiteral(", "));
        };
        w->mnuSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w->flxTable0->Cols() > 3);
        QCOMPARE(cut(), QString());
        w->subChangeFontSize(modChangeFont::Larger);
        w->subChangeFontSize(modChangeFont::Larger);
        QCOMPARE(cut(), QString());
        w->close();
    }

    // The names in the steps' columns share the room the right-hand table
    // has: each elided name, while they do not all fit, no narrower than two
    // inches and whole in its tooltip; all whole once the user gives the
    // table the room.
    void stepNamesShareTheTablesRoom() {
        const QString longName = QStringLiteral("Crest Car Wash and Detailing Centre, North");
        Win f({{"A1", longName, "0.5", "100"}, {"A2", "East", "0.3", "250"}, {"A3", "South", "0.2", "300"}});
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        choose(w, 1);
        w->resize(1500, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->mnuSolve_Click();
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        FlexGrid &t = *w->flxTable1;
        auto cutNames = [&] {
            QList<QPoint> out;
            for (int c = 1; c < t.Cols(); ++c)
                for (int r = 3; r < t.Rows(); ++r)
                    if (!t.TextMatrix(r, c).isEmpty() && t.CellTextCut(r, c)) out << QPoint(c, r);
            return out;
        };
        int named = 0;
        for (int c = 1; c < t.Cols(); ++c) named += t.TextMatrix(3, c) == longName;
        QVERIFY(named >= 2);
        // Half the window: too narrow for them all.
        const QList<QPoint> cut = cutNames();
        QVERIFY(!cut.isEmpty());
        int shown = t.ColWidth(0);
        for (int c = 1; c < t.Cols(); ++c) shown += t.ColWidth(c);
        QVERIFY2(shown >= t.ClientWidth() - 15 * t.Cols(), qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(t.ClientWidth())));
        for (const QPoint &at : cut) {
            QVERIFY(t.ColWidth(at.x()) >= 2880);
            t.ShowCell(at.y(), at.x());
            const QRect cell = t.CellRect(at.y(), at.x());
            QHelpEvent help(QEvent::ToolTip, cell.center(), t.viewport()->mapToGlobal(cell.center()));
            QCoreApplication::sendEvent(t.viewport(), &help);
            QVERIFY2(QToolTip::text().contains(longName), qPrintable(QToolTip::text()));
            QToolTip::hideText();
        }
        // The splitter dragged to give the right-hand table the window.
        w->vsTables->setSizes({100, 1400});
        QCoreApplication::processEvents();
        QCOMPARE(cutNames(), QList<QPoint>());
        w->close();
    }

    // After a run each table reaches every step column it holds: a table
    // whose columns run past its edge has a horizontal scroll bar that scrolls
    // to the last one.
    void solvedTablesScrollToTheirLastStep() {
        QStringList costs;
        for (int i = 1; i <= 12; ++i) costs << QString::number(1000 * i + 7 * i * i);
        Win f(withCosts(costs));
        f.e().mBudgetLimit = 20000;
        QvTest::Prompts p;
        frmIncreasingBudgets *w = f.open();
        choose(w, 1);
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->mnuSolve_Click();
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        for (FlexGrid *t : {w->flxTable0, w->flxTable1}) {
            const int last = t->Cols() - 1;
            QVERIFY(last > (t == w->flxTable0 ? 3 : 1));
            // A cell out of view has an empty rectangle.
            const QRect shown = t->CellRect(0, last);
            if (!shown.isEmpty() && shown.right() < t->viewport()->width()) continue;
            QVERIFY2(t->horizontalScrollBar()->isVisible() && t->horizontalScrollBar()->maximum() > 0, qPrintable(t->objectName()));
            t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
            QCoreApplication::processEvents();
            const QRect scrolled = t->CellRect(0, last);
            QVERIFY2(!scrolled.isEmpty() && scrolled.right() <= t->viewport()->width() + 1, qPrintable(t->objectName()));
        }
        w->close();
    }

    // ---- opening and closing ----------------------------------------------------------------

    void openingAndClosing() {
        QvTest::Prompts p;
        QVERIFY(QvTest::refusedWithoutAllocation(&Allocation::QvcOpenBxIncreasingBudgetsReturnForm));
        Win f;
        frmIncreasingBudgets *w = f.open();
        QCOMPARE(f.bx->mFrmIncreasingBudgets.data(), w);
        QVERIFY(!w->isVisible());
        // A new engine: 25 increments, both boxes clear.
        QCOMPARE(w->selectedMethod(), qint16(4));
        QCOMPARE(w->txtNumIncr->text(), QStringLiteral("25"));
        QVERIFY(w->txtUserSpecified->text().isEmpty());
        QVERIFY(!w->Ck3D->isChecked() && !w->ckInsure->isChecked());
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvane: Increasing Budgets     ") + f.model.mAppFilename);
        QCOMPARE(w->flxTable0->Rows(), 6);
        // "HideAIDs" shows the IDs whatever its state.
        w->chkHideAIDs->click();
        QCOMPARE(f.model.mShowNoneAidOrIndex, qint16(1));
        QCOMPARE(w->flxTable0->ColWidth(0), 600);
        QCOMPARE(w->flxTable0->ColWidth(1), 0);
        choose(w, 1);
        w->Ck3D->setChecked(true);
        w->ckInsure->setChecked(true);
        w->mnuSolve_Click();
        w->vbtlbIncr_ToolClick(QStringLiteral("FontUp"));
        QCOMPARE(StartupSettings::values().gBXIncrBudgetsFontSize, 12.0f);
        w->close();
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Fonts"), QStringLiteral("BXIncrBudgetsFontSize"), QString()), QStringLiteral("12"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.bx->mFrmIncreasingBudgets);

        // The Go To command opens it modally and returns once it has closed,
        // with the choices of the last run.
        bool seen = false, modal = false, remembered = false;
        // Once the window shows (its loading lets pending events run).
        std::function<void()> look = [&] {
            auto *ib = qobject_cast<frmIncreasingBudgets *>(f.bx->mFrmIncreasingBudgets.data());
            if (!ib || !ib->isVisible()) return QTimer::singleShot(10, f.bx, look);
            seen = true;
            modal = ib->isModal() && !f.bx->btnDepend->isEnabled();
            remembered = ib->selectedMethod() == 1 && ib->Ck3D->isChecked() && ib->ckInsure->isChecked();
            ib->close();
        };
        QTimer::singleShot(0, f.bx, look);
        f.bx->goTo(QStringLiteral("Increasing Budgets"));
        QVERIFY(seen);
        QVERIFY(modal);
        QVERIFY(remembered);
        QVERIFY(!f.bx->mFrmIncreasingBudgets);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_increasingbudgetswindow)
} // namespace tests_increasingbudgetswindow
#include "tst_increasingbudgetswindow.moc"
