// Direct entry of priorities over a model alone, on the real judgment grid and
// dialog (offscreen): the typed values become judgments of the grid (ratios,
// the colour of the column element preferred, the facilitator's neighbouring
// pairs), the grid gives the values back normalised, typed entries are
// checked, and a cancel changes nothing. tst_directentrywindow.cpp runs the
// command from the window's toolbar.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "common/ProcessState.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/frmDirectEntry.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

namespace tests_directentry {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QString kTooLarge = QStringLiteral("Please enter any number greater then 0 and less then .999999999");
const QString kNotPositive = QStringLiteral("Only positive numbers can be entered");
const QString kTwoFactors = QStringLiteral("There must be at least two factors for pairwise comparisons.");

struct Grid : PairwiseModel {
    // N1 over n children N2..; lps: their stored local priorities.
    void cluster(int n, const QList<double> &lps = {}) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (int i = 2; i <= n + 1; ++i)
            node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("E %1").arg(i), lps.value(i - 2, 0.0));
        select(QStringLiteral("N1"));
        assessment()->showMode(QStringLiteral("N"));
    }
    void judgment(const QString &n1, const QString &n2, double j) { PairwiseModel::judgment(QStringLiteral("N1"), n1, n2, j); }
    // The upper cells as "text/r|b" per cell (r red, b bold), row by row.
    QString upper() { return upperCells(true); }
};

} // namespace

class tst_DirectEntry : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // ---- the values become judgments ---------------------------------------------------

    void writesJudgments_data() {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("cells");
        // Values set by the program (as the prefill and the bars do) are not held
        // to the limits of typed entries: only their ratios matter.
        QTest::newRow("participant 4 2 1") << 2 << QStringList{"4", "2", "1"} << "2.0 4.0 2.0";
        QTest::newRow("facilitator 4 2 1") << 0 << QStringList{"4", "2", "1"} << "2.0 - 2.0";
        QTest::newRow("column preferred") << 2 << QStringList{"1", "4"} << "4.0rb";
        QTest::newRow("row preferred") << 2 << QStringList{"4", "1"} << "4.0";
        QTest::newRow("equal") << 2 << QStringList{".3", ".3", ".3"} << "1.0 1.0 1.0";
        QTest::newRow("rounding") << 2 << QStringList{".1", ".3", ".7"} << "3.0rb 7.0rb 2.333333rb";
        QTest::newRow("facilitator four") << 0 << QStringList{".1", ".2", ".3", ".4"} << "2.0rb - - 1.5rb - 1.333333rb";
        QTest::newRow("participant four") << 2 << QStringList{".4", ".3", ".2", ".1"}
                                          << "1.333333 2.0 4.0 1.5 3.0 2.0";
    }
    void writesJudgments() {
        QFETCH(int, pid);
        QFETCH(QStringList, values);
        QFETCH(QString, cells);
        QvTest::Prompts p;
        Grid f;
        f.cluster(int(values.size()));
        // Judgments stored before are all replaced (the facilitator's far pairs emptied).
        for (int i = 2; i <= values.size() + 1; ++i)
            for (int j = i + 1; j <= values.size() + 1; ++j)
                f.judgment(QStringLiteral("N%1").arg(i), QStringLiteral("N%1").arg(j), 5);
        f.model.mPID = float(pid);
        bool lockedWhileOpen = false;
        p->expectDialog(QStringLiteral("frmAssessmentDirect"), true, [&](QDialog &d) {
            auto &dlg = static_cast<frmAssessmentDirect &>(d);
            lockedWhileOpen = !f.tools.Enabled() && !f.tabs.isEnabled();
            QCOMPARE(dlg.elements(), int(values.size()));
            for (int i = 1; i <= values.size(); ++i) dlg.flxDirect->setTextMatrix(i, 2, values.at(i - 1));
            dlg.flxDirect_AfterEdit(1, 2);
            dlg.cmdOK->click();
        });
        f.assessment()->mnuAssessmentDirect_Click();
        QVERIFY(lockedWhileOpen);
        QVERIFY(f.tools.Enabled() && f.tabs.isEnabled());
        QCOMPARE(f.upper(), cells);
        QVERIFY(f.model.mJdgInClusterChanged);
        QCOMPARE(f.model.mAbort, 0);
        // The grid gives the typed values back, normalised.
        double total = 0;
        for (const QString &v : values) total += v.toDouble();
        const std::vector<float> w = f.priorities();
        for (int i = 1; i <= values.size(); ++i)
            QVERIFY2(std::fabs(w[size_t(i)] - values.at(i - 1).toDouble() / total) < 1e-5,
                     qPrintable(QStringLiteral("row %1: %2").arg(i).arg(w[size_t(i)])));
        QV_VERIFY_PROMPTS(p);
    }

    // The dialog opens with the grid's priorities (here the stored results of its
    // judgments), their shares, total and bars.
    void prefillsFromTheGrid() {
        QvTest::Prompts p;
        Grid f;
        f.cluster(3, {4.0 / 7, 2.0 / 7, 1.0 / 7});
        f.judgment("N2", "N3", 2);
        f.judgment("N2", "N4", 4);
        f.judgment("N3", "N4", 2);
        p->expectDialog(QStringLiteral("frmAssessmentDirect"), false, [&](QDialog &d) {
            auto &dlg = static_cast<frmAssessmentDirect &>(d);
            FlexGrid *g = dlg.flxDirect;
            QCOMPARE(g->Rows(), 5);
            QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("E 2"));
            QCOMPARE(g->TextMatrix(4, 0), QStringLiteral("Total"));
            QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Priority"));
            QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("Value"));
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral(".57143"));
            QCOMPARE(g->TextMatrix(3, 2), QStringLiteral(".14286"));
            QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("1"));
            QVERIFY(std::fabs(g->TextMatrix(4, 2).toDouble() - 1.0) < 1e-4);
            QVERIFY(std::fabs(g->Cell(flexcpFloodPercent, 1, 3).toDouble() - 80) < 1e-6);
            QVERIFY(std::fabs(g->Cell(flexcpFloodPercent, 3, 3).toDouble() - 20) < 1e-3);
            QCOMPARE(g->ColFormat(2), QStringLiteral("###,###.###"));   // the prefill holds a "."
        });
        f.assessment()->mnuAssessmentDirect_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // Judgments that do not connect the cluster give no priorities: the values stay empty.
    void unconnectedLeavesValuesEmpty() {
        QvTest::Prompts p;
        Grid f;
        f.cluster(3);
        f.judgment("N2", "N3", 2);
        p->expectDialog(QStringLiteral("frmAssessmentDirect"), false, [&](QDialog &d) {
            auto &dlg = static_cast<frmAssessmentDirect &>(d);
            for (int i = 1; i <= 3; ++i) {
                QCOMPARE(dlg.value(i), QString());
                QCOMPARE(dlg.flxDirect->TextMatrix(i, 1), QString());
                QCOMPARE(dlg.flxDirect->Cell(flexcpFloodPercent, i, 3).toDouble(), 0.0);
            }
            QCOMPARE(dlg.flxDirect->TextMatrix(4, 1), QStringLiteral("1"));
            QCOMPARE(dlg.flxDirect->TextMatrix(4, 2).toDouble(), 0.0);
        });
        f.assessment()->mnuAssessmentDirect_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // ---- typed entries ----------------------------------------------------------------

    void checksTypedEntries_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::newRow("half") << 1 << ".5" << "";
        QTest::newRow("zero") << 1 << "0" << "";
        QTest::newRow("one") << 1 << "1" << kTooLarge;
        QTest::newRow("eleven characters") << 1 << ".1234567891" << kTooLarge;
        QTest::newRow("negative") << 1 << "-0.2" << kNotPositive;
        QTest::newRow("not a number") << 1 << "abc" << kNotPositive;
        QTest::newRow("emptied") << 1 << "" << kNotPositive;
        QTest::newRow("total row") << 3 << ".5" << "";
    }
    void checksTypedEntries() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QvTest::Prompts p;
        frmAssessmentDirect dlg({QStringLiteral("A"), QStringLiteral("B")});
        dlg.flxDirect->setTextMatrix(1, 2, QStringLiteral(".2"));
        dlg.flxDirect->setTextMatrix(2, 2, QStringLiteral(".3"));
        dlg.flxDirect_AfterEdit(1, 2);
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        QCOMPARE(dlg.enterValue(row, 2, text), message.isEmpty());
        if (message.isEmpty() && row <= 2) QCOMPARE(dlg.value(row), text);
        if (!message.isEmpty()) QCOMPARE(dlg.value(row), QStringLiteral(".2"));
        // The total row always shows the sum again, whatever was typed there.
        const double total = Globals_sum(dlg);
        QVERIFY(std::fabs(dlg.flxDirect->TextMatrix(3, 2).toDouble() - total) < 1e-12);
        QV_VERIFY_PROMPTS(p);
    }

    // Typing in the dialog's grid: only the values of the elements take an
    // editor, a refused entry keeps it open, an accepted one recalculates.
    void typesIntoTheGrid() {
        QvTest::Prompts p;
        frmAssessmentDirect dlg({QStringLiteral("A"), QStringLiteral("B")});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        FlexGrid *g = dlg.flxDirect;
        for (const auto &[r, c] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{3, 2}}) {
            g->setRow(r);
            g->setCol(c);
            g->EditCell();
            QVERIFY2(!g->IsEditing(), qPrintable(QStringLiteral("cell %1,%2").arg(r).arg(c)));
        }
        g->setRow(1);
        g->setCol(2);
        g->EditCell();
        QVERIFY(g->IsEditing());
        QLineEdit *ed = g->findChild<QLineEdit *>();
        QVERIFY(ed);
        ed->clear();
        QTest::keyClicks(ed, "-1");
        p->expectMessage(Prompt::vbOK, kNotPositive);
        QTest::keyClick(ed, Qt::Key_Return);
        QVERIFY(g->IsEditing());
        ed->clear();
        QTest::keyClicks(ed, ".6");
        QTest::keyClick(ed, Qt::Key_Return);
        QVERIFY(!g->IsEditing());
        QCOMPARE(dlg.value(1), QStringLiteral(".6"));
        dlg.enterValue(2, 2, QStringLiteral(".2"));
        QCOMPARE(g->TextMatrix(1, 1).toDouble(), 0.75);
        QV_VERIFY_PROMPTS(p);
    }

    // Shares and bars follow every change; the largest value's bar is 80 percent.
    void sharesAndBars() {
        frmAssessmentDirect dlg({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QVERIFY(dlg.enterValue(1, 2, QStringLiteral(".2")));
        QVERIFY(dlg.enterValue(2, 2, QStringLiteral(".3")));
        QVERIFY(dlg.enterValue(3, 2, QStringLiteral(".5")));
        const double shares[] = {.2, .3, .5}, bars[] = {32, 48, 80};
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(std::fabs(dlg.flxDirect->TextMatrix(i, 1).toDouble() - shares[i - 1]) < 1e-12);
            QVERIFY(std::fabs(dlg.flxDirect->Cell(flexcpFloodPercent, i, 3).toDouble() - bars[i - 1]) < 1e-9);
        }
        QCOMPARE(dlg.flxDirect->TextMatrix(4, 1), QStringLiteral("1"));
    }

    // ---- refusals and cancel ------------------------------------------------------------

    void cancelChangesNothing() {
        QvTest::Prompts p;
        Grid f;
        f.cluster(3);
        f.judgment("N2", "N3", 3);
        f.judgment("N3", "N4", 0.5);
        p->expectDialog(QStringLiteral("frmAssessmentDirect"), false, [&](QDialog &d) {
            auto &dlg = static_cast<frmAssessmentDirect &>(d);
            QVERIFY(dlg.enterValue(1, 2, QStringLiteral(".9")));
            dlg.cmdCancel->click();
        });
        f.assessment()->mnuAssessmentDirect_Click();
        QCOMPARE(f.upper(), QStringLiteral("3.0 - 2.0r"));
        QVERIFY(!f.model.mJdgInClusterChanged);
        QVERIFY(f.tools.Enabled() && f.tabs.isEnabled());
        QV_VERIFY_PROMPTS(p);
    }

    void refusesFewerThanTwoFactors() {
        QvTest::Prompts p;
        Grid f;
        f.cluster(1);
        p->expectMessage(Prompt::vbOK, kTwoFactors);
        f.assessment()->mnuAssessmentDirect_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // ---- dragging a bar ------------------------------------------------------------------

    // Values .2, .3 and .5 (bars 32, 48, 80), then a press on row `row` in
    // column `col`, a move with the button held over row `moveRow` of the
    // bar column at `at` of its width, and the release.
    void dragsABar_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("moveRow");
        QTest::addColumn<double>("at");
        QTest::addColumn<QStringList>("after");      // the values
        QTest::addColumn<QList<double>>("bars");
        QTest::addColumn<double>("largestBar");       // the scale the drag leaves
        const QStringList v{".2", ".3", ".5"};
        QTest::newRow("smaller bar") << v << 1 << 3 << 1 << 0.4 << QStringList{".25", ".3", ".5"} << QList<double>{40, 48, 80}
                                     << 80.0;
        // 1.25 times the largest value; past the largest bar it is the largest
        // one dragged, which sets the scale and leaves the other bars.
        QTest::newRow("smaller bar to the right edge")
            << v << 1 << 3 << 1 << 1.0 << QStringList{".625", ".3", ".5"} << QList<double>{100, 48, 80} << 100.0;
        // The largest bar changes the scale with its value; the other bars keep their lengths.
        QTest::newRow("largest bar") << v << 3 << 3 << 3 << 0.6 << QStringList{".2", ".3", ".375"} << QList<double>{32, 48, 60}
                                     << 60.0;
        QTest::newRow("only value") << QStringList{"0", "0", ".5"} << 3 << 3 << 3 << 0.5 << QStringList{"0", "0", ".5"}
                                    << QList<double>{0, 0, 50} << 50.0;
        // Without a total no bar shows.
        QTest::newRow("all zero") << QStringList{"0", "0", "0"} << 2 << 3 << 2 << 0.5 << QStringList{"0", "0", "0"}
                                  << QList<double>{0, 0, 0} << 80.0;
        QTest::newRow("another row") << v << 1 << 3 << 2 << 0.9 << v << QList<double>{32, 48, 80} << 80.0;
        QTest::newRow("the total row") << v << 4 << 3 << 4 << 0.9 << v << QList<double>{32, 48, 80} << 80.0;
        QTest::newRow("started in the value column") << v << 1 << 2 << 1 << 0.9 << v << QList<double>{32, 48, 80} << 80.0;
    }
    void dragsABar() {
        QFETCH(QStringList, values);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, moveRow);
        QFETCH(double, at);
        QFETCH(QStringList, after);
        QFETCH(QList<double>, bars);
        QFETCH(double, largestBar);
        frmAssessmentDirect dlg({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        dlg.resize(700, 300);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        FlexGrid *g = dlg.flxDirect;
        // The bars take what the other columns leave of the grid.
        QCOMPARE(g->ColWidth(3), g->ClientWidth() - g->ColWidth(0) - g->ColWidth(1) - g->ColWidth(2) - 370);
        for (int i = 1; i <= 3; ++i) g->setTextMatrix(i, 2, values.at(i - 1));
        dlg.flxDirect_AfterEdit(1, 2);
        auto send = [&](QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons) {
            QMouseEvent e(type, pos, g->viewport()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        };
        const QRect press = g->CellRect(row, col);
        send(QEvent::MouseButtonPress, press.center(), Qt::LeftButton);
        QCOMPARE(dlg.mDragRow, row);
        const QRect over = g->CellRect(moveRow, 3);
        // In twips the pointer lies a little off the pixel; the bar is its whole percent.
        const int x = over.left() + int(std::lround(at * over.width()));
        send(QEvent::MouseMove, QPoint(std::min(x, over.right()), over.center().y()), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(std::min(x, over.right()), over.center().y()), Qt::NoButton);
        QVERIFY(!dlg.mButtonDown && !dlg.mDraggingLargest);
        QCOMPARE(dlg.mDragRow, 0);
        for (int i = 1; i <= 3; ++i) {
            const double pct = g->Cell(flexcpFloodPercent, i, 3).toDouble();
            QVERIFY2(std::fabs(dlg.value(i).toDouble() - after.at(i - 1).toDouble()) < 0.02,
                     qPrintable(QStringLiteral("value %1: %2").arg(i).arg(dlg.value(i))));
            QVERIFY2(std::fabs(pct - bars.at(i - 1)) <= 1.5, qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(pct)));
        }
        QVERIFY(std::fabs(dlg.mLargestBarPercent - largestBar) <= 1.5);
    }

private:
    static double Globals_sum(frmAssessmentDirect &dlg) {
        double t = 0;
        for (int i = 1; i <= dlg.elements(); ++i) t += dlg.value(i).toDouble();
        return t;
    }
};

QV_TEST_MAIN(tst_DirectEntry)

} // namespace tests_directentry
#include "tst_directentry.moc"
