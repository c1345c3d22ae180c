// The allocation main window offscreen over a model alone and a real model
// file: the names on a narrow screen, the font steps and label modes, the
// grids' rules (sort, paste, refused texts, constraint names), the budget
// timer, base case, Ignore boxes, the repair of an infeasible model,
// relevance and summary texts. tst_allocationwindowwindow.cpp has what
// works a main window: the opening command over its data grid, renames,
// the viewers beside it and the closing with the save question.
#include "EditorFixture.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmBXViewModelSpecs.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "platform/db/Connection.h"
#include "platform/twips.h"
#include "model/ModelChanges.h"
#include "model/ops/HierarchyEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

namespace tests_allocationwindow {

namespace {
using Rows = QList<QVresourceAllocation::AlternativeRow>;

// Four alternatives: under a budget of 100 the best is A1 and A2 (0.75 of 1).
Rows fourAlts() {
    return {{"A1", "North", "0.4", "50"}, {"A2", "East", "0.35", "40"}, {"A3", "South", "0.15", "30"}, {"A4", "West", "0.1", "20"}};
}

// A model alone with a model file and an allocation window on these
// alternatives, loaded as the engine's opening loads it. The budget timer
// armed by the load is stopped so that each test solves when it says.
struct Win : QvTest::AllocationFixture {
    explicit Win(const Rows &rows = fourAlts(), double budget = 100, const std::function<void(QVresourceAllocation &)> &setup = {})
        : AllocationFixture(setup, rows, budget) {}
    FlexGrid &bx() { return w->flxBX(); }
    FlexGrid &bx2() { return w->flxBx2(); }
    // One custom constraint: coefficients by row, and its bounds.
    void constraint(const QString &name, const QStringList &coefficients, const QString &min, const QString &max) {
        const int c = bx2().Cols();
        bx2().setCols(c + 1);
        bx2().setTextMatrix(0, c, name);
        for (int i = 0; i < coefficients.size(); ++i) bx2().setTextMatrix(i + 1, c, coefficients[i]);
        const int n = e().numAlts();
        bx2().setTextMatrix(n + 1, c, min);
        bx2().setTextMatrix(n + 2, c, max);
    }
    bool edit(FlexGrid &g, int row, int col, const QString &text) {
        g.Select(row, col);
        g.EditCell();
        g.setEditText(text);
        return g.FinishEditing(true);
    }
};

void setClipboard(const QString &text) { QApplication::clipboard()->setText(text); }
void pasteKey(FlexGrid &g) { QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier); }
} // namespace

class tst_allocationwindow : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gBXMainFontSize = 8; }

    // On a narrow screen (the offscreen one is 800 px wide) the window opens
    // with every alternative's name whole in a column the grid shows, with
    // or without the constraints' pane beside it, at the desktop's font and
    // at 125 %.
    void namesShownOnANarrowScreen_data() {
        QTest::addColumn<bool>("constraints");
        QTest::addColumn<int>("percent");
        QTest::newRow("alone") << false << 100;
        QTest::newRow("alone, 125 %") << false << 125;
        QTest::newRow("beside the constraints") << true << 100;
    }
    void namesShownOnANarrowScreen() {
        QFETCH(bool, constraints);
        QFETCH(int, percent);
        const QFont desktop = QApplication::font();
        const auto fontBack = qScopeGuard([&] { QApplication::setFont(desktop); });
        if (percent != 100) {
            QFont f = desktop;
            f.setPointSizeF(desktop.pointSizeF() * percent / 100.0);
            QApplication::setFont(f);
        }
        const QStringList names{"Airport business center", "Riverside park", "Downtown tower", "Suburban campus"};
        Rows rows;
        for (int i = 0; i < names.size(); ++i)
            rows.push_back({QStringLiteral("A%1").arg(i + 1), names[i], QStringLiteral("0.25"), QString::number(10 * (i + 1))});
        Win f(rows);
        f.quiet();
        if (constraints) {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("Staff"), QStringLiteral("Constraint name:"));
            f.w->mnuConstraintAdd_Click();
            QV_VERIFY_PROMPTS(p);
        }
        f.w->hide();
        f.w->showWindow(true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        QCoreApplication::processEvents();
        QVERIFY(f.w->width() <= 900);
        FlexGrid &g = f.bx();
        f.w->grab().save(QStringLiteral("allocation-narrow-%1-%2.png").arg(constraints ? "constraints" : "alone").arg(percent));
        const QString seen = QStringLiteral("window %1 px, name column %2 px, scrolled to column %3")
                                 .arg(f.w->width()).arg(Twips::toPixelsX(g.ColWidth(2))).arg(g.LeftCol());
        QVERIFY2(g.ColWidth(2) > 0 && g.ColIsVisible(2), qPrintable(seen));
        for (int r = 1; r <= names.size(); ++r) {
            QCOMPARE(g.TextMatrix(r, 2), names[r - 1]);
            QVERIFY2(!g.CellTextCut(r, 2), qPrintable(names[r - 1] + QStringLiteral(" cut: ") + seen));
        }
    }

    void manyAlternativesStartWithoutSolving_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("message");
        QTest::newRow("299") << 299 << false;
        QTest::newRow("300") << 300 << true;
    }
    void manyAlternativesStartWithoutSolving() {
        QFETCH(int, count);
        QFETCH(bool, message);
        Rows rows;
        for (int i = 1; i <= count; ++i) rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i), "Site", "0.1", "10"};
        QvTest::Prompts p;
        if (message) p->expectMessage(Prompt::vbOK, QStringLiteral("initially set false because there are more than 300 alternatives"));
        Win f(rows, 0);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.w->ckAutoSolve->isChecked(), !message);
        QCOMPARE(f.w->ckFeasibilitySwitch->isChecked(), !message);
    }

    // ---- toolbar and fonts ------------------------------------------------------

    void fontSteps_data() {
        QTest::addColumn<float>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("size");
        QTest::newRow("down from 12") << 12.0f << "FontDown" << 10.0;
        QTest::newRow("down from 11") << 11.0f << "FontDown" << 9.0;
        QTest::newRow("down from 10") << 10.0f << "FontDown" << 8.0;
        QTest::newRow("up from 8") << 8.0f << "FontUp" << 10.0;
        QTest::newRow("up from 24") << 24.0f << "FontUp" << 24.0;
    }
    void fontSteps() {
        QFETCH(float, start);
        QFETCH(QString, key);
        QFETCH(double, size);
        StartupSettings::values().gBXMainFontSize = start;
        Win f;
        QCOMPARE(f.bx2().Cell(flexcpFontSize, 1, 0).toDouble(), double(start));
        f.w->vbTlbBX_ToolClick(key);
        QCOMPARE(f.bx().Cell(flexcpFontSize, 2, 5).toDouble(), size);
        QCOMPARE(f.bx2().Cell(flexcpFontSize, 1, 0).toDouble(), size);
        QCOMPARE(double(StartupSettings::values().gBXMainFontSize), size);
        // The size is what closing writes back.
        f.w->BXClose();
        QCOMPARE(Registry::fcnGetSetting("Fonts", "BXMainFontSize", "").toDouble(), size);
    }

    // The label column follows the main window's mode; another value changes nothing.
    void labelModes() {
        Win f;
        f.w->mnuViewLabelMode(1);
        QCOMPARE(f.bx().ColWidth(0), 600);
        QCOMPARE(f.bx().ColWidth(1), 0);
        QVERIFY(f.w->mLabelMenu.ids->isChecked() && !f.w->mLabelMenu.neither->isChecked());
        f.w->mnuViewLabelMode(2);
        QCOMPARE(f.bx().ColWidth(0), 0);
        QCOMPARE(f.bx().ColWidth(1), 600);
        QCOMPARE(f.model.mShowNoneAidOrIndex, qint16(2));
        f.model.mShowNoneAidOrIndex = 3;
        f.w->setAIDIndexColumn();
        QCOMPARE(f.bx().ColWidth(1), 600);
        QVERIFY(f.w->mLabelMenu.index->isChecked());
    }

    // ---- grids ----------------------------------------------------------------

    // IDs sort by their numbers and keep their "A"; the engine's data follow
    // the rows, so a dependency and a coefficient stay with their alternatives.
    void sortByIdKeepsTheModel() {
        Rows rows{{"A10", "Ten", "0.1", "10"}, {"A2", "Two", "0.2", "20"}, {"A1", "One", "0.3", "30"}};
        Win f(rows, 100, [](QVresourceAllocation &e) { e.Dependencies.set(1, 3, "D"); });
        f.quiet();
        f.constraint("Staff", {"7", "8", "9"}, "", "");
        FlexGrid &g = f.bx();
        int order = flexSortGenericAscending;
        emit g.BeforeSort(0, order);
        g.SortRows(1, 3, 0, order);
        emit g.AfterSort(0, order);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("A1"));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("A2"));
        QCOMPARE(g.TextMatrix(3, 0), QStringLiteral("A10"));
        QVresourceAllocation &e = f.e();
        QCOMPARE(e.AID[1], QStringLiteral("A1"));
        QCOMPARE(e.Benefits[3], QStringLiteral("0.1"));
        QCOMPARE(e.Dependencies.at(3, 1), QStringLiteral("D"));   // A10 depends on A1 still
        QCOMPARE(e.Dependencies.at(1, 3), QString());
        QCOMPARE(f.bx2().TextMatrix(1, 1), QStringLiteral("9"));
        QCOMPARE(f.bx2().TextMatrix(1, 0), QStringLiteral("One"));
    }

    // One click on the ID column's heading sorts, though that column is a
    // fixed one until the grid is first clicked.
    void oneClickOnTheIdHeadingSorts() {
        Rows rows{{"A10", "Ten", "0.1", "10"}, {"A2", "Two", "0.2", "20"}, {"A1", "One", "0.3", "30"}};
        Win f(rows);
        f.quiet();
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        f.model.mShowNoneAidOrIndex = 1;   // the IDs shown
        f.w->setAIDIndexColumn();
        FlexGrid &g = f.bx();
        QCOMPARE(g.FixedCols(), 2);
        QVERIFY(g.ColWidth(0) > 0);
        const QPoint heading(Twips::toPixelsX(g.ColPos(0) + g.ColWidth(0) / 2), Twips::toPixelsY(g.RowPos(0) + 100));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("A1"));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("A2"));
        QCOMPARE(g.TextMatrix(3, 0), QStringLiteral("A10"));
    }

    void paste() {
        Win f;
        f.quiet();
        QvTest::Prompts p;
        // One value into a selection of cost cells.
        setClipboard(QStringLiteral("25"));
        f.bx().Select(1, 5, 4, 5);
        pasteKey(f.bx());
        for (int r = 1; r <= 4; ++r) QCOMPARE(f.bx().TextMatrix(r, 5), QStringLiteral("25"));
        QVERIFY(f.e().mCostsChanged);
        QCOMPARE(f.e().Costs[4], QStringLiteral("25"));
        // A block with a text that is no number writes nothing.
        setClipboard(QStringLiteral("30\r\nlots\r\n"));
        f.bx().Select(1, 5);
        p->expectMessage(Prompt::vbOK, QStringLiteral("'Costs' column accepts only numeric values: \"lots\" for East (A2)."));
        pasteKey(f.bx());
        QCOMPARE(f.bx().TextMatrix(1, 5), QStringLiteral("25"));
        // So does a block with a number too large for the solver, named with its alternative.
        setClipboard(QStringLiteral("30\r\n-12\r\n1e300\r\n"));
        f.bx().Select(1, 5);
        p->expectMessage(Prompt::vbOK, QStringLiteral("The cost of South (A3) is too large: 1e300."));
        pasteKey(f.bx());
        QCOMPARE(f.bx().TextMatrix(1, 5), QStringLiteral("25"));
        QCOMPARE(f.bx().TextMatrix(2, 5), QStringLiteral("25"));
        // The Funded column takes no paste.
        f.bx().Select(1, 3);
        setClipboard(QStringLiteral("YES"));
        pasteKey(f.bx());
        QCOMPARE(f.bx().TextMatrix(1, 3), QString());
        // A block that does not fit right of and below the one cell selected.
        f.constraint("Staff", {}, "", "");
        f.constraint("Space", {}, "", "");
        f.bx2().Select(1, 1);
        setClipboard(QStringLiteral("1\t2\t3\r4\t5\t6\r"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Cannot paste into selected range"));
        pasteKey(f.bx2());
        QCOMPARE(f.bx2().TextMatrix(1, 1), QString());
        // A block that fits is one change.
        setClipboard(QStringLiteral("1\t2\r3\t4\r"));
        f.bx2().Select(2, 1);
        pasteKey(f.bx2());
        QCOMPARE(f.bx2().TextMatrix(3, 2), QStringLiteral("4"));
        QCOMPARE(f.e().Constraints(2, 3), QStringLiteral("4"));
        QV_VERIFY_PROMPTS(p);
    }

    void refusedTexts_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("cost") << 1 << 2 << 5 << "ten" << "'Costs' column accepts only numeric values";
        // A number the solver cannot use, named with its alternative; a saving is a cost below 0.
        QTest::newRow("cost not finite") << 1 << 2 << 5 << "inf" << "'Costs' column accepts only numeric values: \"inf\" for East (A2).";
        QTest::newRow("cost too large") << 1 << 2 << 5 << "-1e300" << "The cost of East (A2) is too large: -1e300.";
        QTest::newRow("negative cost, a saving") << 1 << 2 << 5 << "-40" << QString();
        QTest::newRow("empty cost") << 1 << 2 << 5 << "" << QString();
        QTest::newRow("coefficient") << 2 << 1 << 1 << "x" << "Coefficients and limits accept only numeric values";
        QTest::newRow("max") << 2 << 6 << 1 << "many" << "Coefficients and limits accept only numeric values";
        QTest::newRow("coefficient number") << 2 << 1 << 1 << "1.5" << QString();
        // Past what the solver can use: refused where it is typed.
        QTest::newRow("coefficient too large") << 2 << 1 << 1 << "1e308"
                                               << "A coefficient or limit of a constraint is too large: 1e308. It may be at most 1e+20 either way.";
        QTest::newRow("max too large") << 2 << 6 << 1 << "-1e25"
                                       << "A coefficient or limit of a constraint is too large: -1e25. It may be at most 1e+20 either way.";
        QTest::newRow("coefficient 1e20") << 2 << 1 << 1 << "1e20" << QString();
        QTest::newRow("benefit") << 1 << 2 << 4 << "9" << "";
    }
    void refusedTexts() {
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Win f;
        f.quiet();
        f.constraint("Staff", {}, "", "");
        FlexGrid &g = grid == 1 ? f.bx() : f.bx2();
        const QString before = g.TextMatrix(row, col);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        const bool closed = f.edit(g, row, col, text);
        QV_VERIFY_PROMPTS(p);
        const bool refused = !message.isEmpty() || col == 4;
        if (!closed) g.FinishEditing(false);
        QCOMPARE(g.TextMatrix(row, col), refused ? before : text);
    }

    void participantMayNotRename() {
        Win f;
        f.quiet();
        f.model.mFacilitator = false;
        f.model.mPID = 2;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Only the Facilitator can add/modify alternatives"));
        QVERIFY(!f.edit(f.bx(), 1, 2, QStringLiteral("Far North")));
        f.bx().FinishEditing(false);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.bx().TextMatrix(1, 2), QStringLiteral("North"));
        QVERIFY(!f.e().mAltNamesChanged);
    }

    void constraintNames() {
        Win f;
        f.quiet();
        QvTest::Prompts p;
        const QString long51(51, QLatin1Char('x'));
        p->expectInput(QStringLiteral("  Risk "), QStringLiteral("Constraint name:"));
        f.w->mnuConstraintAdd_Click();
        QCOMPARE(f.bx2().Cols(), 2);
        QCOMPARE(f.bx2().TextMatrix(0, 1), QStringLiteral("Risk"));
        QVERIFY(!f.w->vsConstraintHolder->isHidden());
        QVERIFY(f.e().mConstraintsChanged);
        QCOMPARE(f.e().Constraints(1, 0), QStringLiteral("Risk"));
        // A name that differs only by case and blanks, then one too long, then Cancel.
        p->expectInput(QStringLiteral(" RISK"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("RISK constraint already exists."));
        p->expectInput(long51);
        p->expectMessage(Prompt::vbOK, QStringLiteral("A constraint name can have at most 50 characters."));
        p->expectInputCancel();
        f.w->mnuConstraintAdd_Click();
        QCOMPARE(f.bx2().Cols(), 2);
        p->expectInput(QStringLiteral("Space"));
        f.w->mnuConstraintAdd_Click();
        // Rename checks names as Add does.
        f.bx2().Select(1, 2);
        p->expectInput(QStringLiteral("risk"), QStringLiteral("Change name of Constraint Space to: "));
        p->expectMessage(Prompt::vbOK, QStringLiteral("risk constraint already exists."));
        f.w->mnuConstraintRename_Click();
        f.bx2().Select(1, 2);
        p->expectInput(long51);
        p->expectMessage(Prompt::vbOK, QStringLiteral("at most 50 characters"));
        f.w->mnuConstraintRename_Click();
        f.bx2().Select(1, 2);
        p->expectInput(QStringLiteral(" Room "));
        f.w->mnuConstraintRename_Click();
        QCOMPARE(f.bx2().TextMatrix(0, 2), QStringLiteral("Room"));
        // Removing the first keeps the other's name and bounds.
        f.bx2().setTextMatrix(6, 2, QStringLiteral("3"));
        f.bx2().Select(1, 1);
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to remove constraint: Risk?"));
        f.w->mnuConstraintRemove_Click();
        QCOMPARE(f.bx2().Cols(), 2);
        QCOMPARE(f.bx2().TextMatrix(0, 1), QStringLiteral("Room"));
        QCOMPARE(f.bx2().TextMatrix(6, 1), QStringLiteral("3"));
        QCOMPARE(f.e().mNumConstraints, qint16(1));
        p->expectMessage(Prompt::vbYes, QStringLiteral("OK to remove all constraints"));
        f.w->mnuConstraintsRemoveAll_Click();
        QCOMPARE(f.bx2().Cols(), 1);
        QVERIFY(f.w->vsConstraintHolder->isHidden());
        QV_VERIFY_PROMPTS(p);
    }

    // ---- solving ------------------------------------------------------------------

    void solveWithBaseCaseAndPercentage() {
        Win f;
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.funded(), (QStringList{"A1", "A2"}));
        QCOMPARE(f.w->lblBaseCaseMaxBenefit->text().toDouble(), 1.0);
        QCOMPARE(f.w->lblBenPct->text().toDouble(), 75.0);
        QCOMPARE(f.w->txtTotCost->text(), QStringLiteral("90"));
        QVERIFY(f.e().mMaxBenefitBaseCase > 0);
        // A budget that is no number is not solved.
        f.w->txtBudgetLimit->setText(QStringLiteral("lots"));
        f.w->tmrBudgetChange->stop();
        f.must(4);
        p->expectMessage(Prompt::vbOK, QStringLiteral("The budget limit must be a number."));
        f.w->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.funded(), (QStringList{"A1", "A2"}));
        QCOMPARE(f.e().mBudgetLimit, 100.0);
        // Nor one beyond any amount of money: the solver would stop the program on it.
        for (const QString &budget : {QStringLiteral("-1e308"), QStringLiteral("1e300")}) {
            f.w->txtBudgetLimit->setText(budget);
            f.w->tmrBudgetChange->stop();
            p->expectMessage(Prompt::vbOK, QStringLiteral("The budget limit is too large: %1. It may be at most 922,337,203,685,477 either way.")
                                               .arg(QString::number(budget.toDouble(), 'g', 15)));
            f.w->mnuFileSolve_Click();
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.funded(), (QStringList{"A1", "A2"}));
            QCOMPARE(f.e().mBudgetLimit, 100.0);
        }
    }

    // The budget box shows the stored budget so that Solve reads it back
    // whole: a money format that would round it gives way to the full
    // number, in the user's own separators.
    void budgetBoxKeepsTheStoredBudget_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("budget");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("funded");
        QTest::newRow("below the dearest, C") << "C" << 149.6 << "149.6" << QStringList{"A2"};
        QTest::newRow("below the dearest, de_DE") << "de_DE" << 149.6 << "149,6" << QStringList{"A2"};
        QTest::newRow("whole, C") << "C" << 150.0 << "150" << QStringList{"A1"};
        QTest::newRow("grouped, de_DE") << "de_DE" << 1250.0 << "1.250" << QStringList{"A1", "A2"};
    }
    void budgetBoxKeepsTheStoredBudget() {
        QFETCH(QString, locale);
        QFETCH(double, budget);
        QFETCH(QString, shown);
        QFETCH(QStringList, funded);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Win f({{"A1", "Dear", "0.6", "150"}, {"A2", "Cheap", "0.4", "100"}}, budget);
        QCOMPARE(f.w->txtBudgetLimit->text(), shown);
        f.w->FormatDollars();
        QCOMPARE(f.w->txtBudgetLimit->text(), shown);
        f.w->tmrBudgetChange->stop();
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.e().mBudgetLimit, budget);
        QCOMPARE(f.funded(), funded);
    }

    // A burst of typing in the budget box gives one solve, after the last key.
    void budgetTimerSolvesOnceAfterTyping() {
        Win f(fourAlts(), 0);
        f.w->mnuFileSolve_Click();
        QCOMPARE(f.funded(), QStringList());
        f.w->txtBudgetLimit->clear();
        f.w->tmrBudgetChange->stop();
        // Each key starts the wait again; no event runs between a key and the
        // check, so the wait cannot have ended there, however busy the machine.
        for (const char *digit : {"6", "0"}) {
            QTest::keyClicks(f.w->txtBudgetLimit, QString::fromLatin1(digit));
            QVERIFY(f.w->tmrBudgetChange->isActive());
            QCOMPARE(f.funded(), QStringList());
        }
        QVERIFY(f.w->tmrBudgetChange->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(f.funded(), (QStringList{"A2", "A4"}), 3000);
        QVERIFY(!f.w->tmrBudgetChange->isActive());
        QCOMPARE(f.w->txtBudgetLimit->text(), QStringLiteral("60"));
        QVERIFY(f.e().mBudgetLimitsChanged);
    }

    void ignoreBoxes() {
        Win f;
        f.must(3);
        f.must(4);
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QCOMPARE(f.funded(), (QStringList{"A1", "A3", "A4"}));
        f.w->ShowatLeastOneDefined();
        QVERIFY(f.w->ckIgnoreMusts->font().bold());
        QVERIFY(!f.w->ckIgnoreGroups->font().bold());
        f.w->ckIgnoreMusts->setChecked(true);
        QCOMPARE(f.funded(), (QStringList{"A1", "A2"}));
        f.w->cmdIgnoreAll_Click();
        for (QCheckBox *c : {f.w->ckIgnoreMusts, f.w->ckIgnoreMustNots, f.w->ckIgnoreConstraints, f.w->ckIgnoreDependencies,
                             f.w->ckIgnoreGroups, f.w->ckIgnoreFundingPools, f.w->ckIgnoreRisks})
            QVERIFY(c->isChecked());
        f.w->cmdIgnoreNone_Click();
        QVERIFY(!f.w->ckIgnoreMusts->isChecked());
        QCOMPARE(f.funded(), (QStringList{"A1", "A3", "A4"}));
        QV_VERIFY_PROMPTS(p);
    }

    // Three musts that cost more than the budget: the first single change
    // offered is the first must; taking it clears the box and solves.
    void infeasibleMustRemoved() {
        Win f;
        f.quiet();
        f.must(1);
        f.must(2);
        f.must(4);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Infeasible: No solution can be found"));
        f.w->mnuFileSolve_Click();
        QCOMPARE(f.w->lblBenefits->text(), QStringLiteral("Infeasible"));
        QVERIFY(f.w->cmdViewInfeasibilities->isVisible() && !f.w->cmdRelevantConstraints->isVisible());
        p->expectMessage(Prompt::vbYes, QStringLiteral("Remove Must for: A1\r\n"));
        f.w->cmdViewInfeasibilities_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.bx().Cell(flexcpChecked, 1, 7).toInt(), int(flexUnchecked));
        QVERIFY(f.e().mMustsMustNotChanged);
        QCOMPARE(f.e().ModelStatus, QStringLiteral("Successful"));
        QCOMPARE(f.funded(), (QStringList{"A2", "A3", "A4"}));
    }

    void infeasibleBudgetRaised() {
        Win f(fourAlts(), 80);
        f.quiet();
        f.must(1);
        f.must(2);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Remove Must for: A1"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Remove Must for: A2"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Increase overall budget by: 10\r\n"));
        f.w->cmdViewInfeasibilities_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.w->txtBudgetLimit->text(), QStringLiteral("90"));
        QCOMPARE(f.e().mBudgetLimit, 90.0);
        QCOMPARE(f.funded(), (QStringList{"A1", "A2"}));
    }

    // ---- relevance and summary ---------------------------------------------------

    void relevanceLines() {
        Win f(fourAlts(), 100);
        f.quiet();
        f.constraint("Risk", {"1", "1", "0", "0"}, "", "1");
        f.e().DisplaysToArrays();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This command is meaningful only when the model has been solved and is feasible."));
        f.w->cmdRelevantConstraints_Click();
        f.w->mnuFileSolve_Click();
        QStringList relevant, other;
        f.w->subRelevantConstraintsCollections(relevant, other);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(relevant.contains(QStringLiteral("Maximum for custom constraint #:  1 : Risk. It would remain relevant until increased by 1.0")),
                 qPrintable(relevant.join('|')));
        // At most one of A1 and A2 leaves room in the budget for nothing more.
        QVERIFY2(other.contains(QStringLiteral("Total Budget of 100")), qPrintable(other.join('|')));
        QCOMPARE(f.funded(), (QStringList{"A1", "A3", "A4"}));
    }

    void summaryTexts() {
        Win f(fourAlts(), 1000);
        f.quiet();
        f.must(1);
        f.must(3);
        f.constraint("Risk", {"1", "1", "1", "1"}, "2", "");
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QString text;
        p->expectDialog(QStringLiteral("frmBXViewModelSpecs"), true,
                        [&](QDialog &d) { text = static_cast<frmBXViewModelSpecs &>(d).caption(); });
        f.w->cmdModelSummary_Click();
        QCOMPARE(text, QStringLiteral("Musts: \r\n   A1\r   A3\r\r\nCustom Constraints:\r\n    Risk >= 2\r"));
        f.w->ckIgnoreMusts->setChecked(true);
        p->expectDialog(QStringLiteral("frmBXViewModelSpecs"), true,
                        [&](QDialog &d) { text = static_cast<frmBXViewModelSpecs &>(d).caption(); });
        f.w->cmdModelSummary_Click();
        QCOMPARE(text, QStringLiteral("Custom Constraints:\r\n    Risk >= 2\r"));
        f.w->cmdIgnoreAll_Click();
        p->expectMessage(Prompt::vbOK, QStringLiteral("No additional constraints."));
        f.w->cmdModelSummary_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // View > Total Costs Without Constraints names a figure, also for a
    // model without costs, where the money format alone shows nothing.
    void totalCostsWithoutConstraints_data() {
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("figure");
        QTest::newRow("costs") << QStringList{"50", "40", "30", "20"} << QString() << "140";
        QTest::newRow("thousands") << QStringList{"5000", "40", "30", "20"} << QString() << "5,090";
        QTest::newRow("no costs") << QStringList{"0", "0", "0", "0"} << QString() << "0";
        QTest::newRow("costs left empty") << QStringList{"", "", "", ""} << QString() << "0";
        QTest::newRow("less than one") << QStringList{"0.2", "0.1", "0", "0"} << QString() << "0";
        QTest::newRow("a format of the user's") << QStringList{"0", "0", "0", "0"} << "$###,###" << "0";
    }
    void totalCostsWithoutConstraints() {
        QFETCH(QStringList, costs);
        QFETCH(QString, format);
        QFETCH(QString, figure);
        Rows rows = fourAlts();
        for (int i = 0; i < rows.size(); ++i) rows[i].cost = costs[i];
        Win f(rows);
        if (!format.isEmpty()) f.e().mfmtBXDol = format;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Total Cost without constraints = "));
        f.w->mnuViewTotalCostsWOconstraints_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().last().text, QStringLiteral("Total Cost without constraints = ") + figure);
    }
};

QV_TEST_MAIN(tst_allocationwindow)
} // namespace tests_allocationwindow
#include "tst_allocationwindow.moc"
