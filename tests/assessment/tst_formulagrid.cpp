// The formula grid on a real main window: its rows of covering objectives,
// the row refresh, what entering a row shows, the type cell's list and the
// change it makes, and copying a row's formula onto other rows.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "AssessmentFixture.h"

#include "assessment/UtilityCurveView.h"
#include "assessment/FormulaGridView.h"
#include "common/ProcessState.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "model/ops/AssessmentEdits.h"
#include "model/EngineScratch.h"
#include "assessment/PairwiseView.h"
#include "assessment/AssessmentCommands.h"

#include <QScopeGuard>
#include <optional>

#include <QTimer>

namespace tests_formulagrid {

namespace {

// Goal N1: Cost N2 (increasing 0 to 100), Site N3 with Quality N4 (ratings)
// and Size N5 (steps), Noise N6 (no formula), Age N7 ("8") and View N8 (pairwise).
struct Grid : TreeFixture {
    // Both pointers stay null until the constructor's last lines fetch them from the window, so
    // row(), rowOf() and pick() can only be used once the fixture is built.
    FormulaGridView *v = nullptr;
    FlexGrid *g = nullptr;
    Grid() {
        // The setting belongs to the process, not to the window, so a value left by an earlier
        // test would carry over. The expected rows hold bare captions such as "Quality", not paths
        // through Site.
        gProcess().gShowFullPath = false;
        outline(R"(
            N1 1 Goal
              N2 Cost
              N3 Site
                N4 Quality
                N5 Size
              N6 Noise
              N7 Age
              N8 View
        )");
        formula("N2", "1", "0", "100", "2.50E-01");
        formula("N4", "4");
        formula("N5", "5");
        formula("N7", "8");
        formula("N8", "9");
        // Gives the ids I1, I2 and I3 the names Low, Medium and High. The objectives' scales below
        // refer to the ids alone, and the grid's rows are expected to show the names.
        for (int i = 1; i <= 3; ++i) {
            Intensity in;
            in.IID = QStringLiteral("I%1").arg(i);
            in.IntensityName = QStringList{"Low", "Medium", "High"}[i - 1];
            m.model().store().mcIntensities.Add(in, in.IID);
        }
        // High goes in ahead of Low, with priorities 1 and 0.2, and the ratings row is expected to
        // read High|Low. The step function's entries start at 0 and 10, and there each bound fills
        // the cell after its name.
        intensity("N4", "I3", 0, 1);
        intensity("N4", "I1", 0, 0.2);
        intensity("N5", "I1", 0, 0.1);
        intensity("N5", "I2", 10, 0.5);
        // One judgment between two intensities of the ratings scale, so that pasteARatingsScale
        // can check that judgments travel with a scale: N4's 0.2 for I1 and I3 must turn up as
        // N6I1I3.
        QvTest::addJudgmentRecord(m.model().store().mcJudgments, QStringLiteral("N4"), QStringLiteral("I1"), QStringLiteral("I3"), 0.2);
        select("N1");
        v = m.formulaGridView();
        g = m.flxFormulas;
    }
    void formula(const char *wrt, const char *type, const char *low = "", const char *high = "", const char *c = "") {
        QvTest::addRangedFormula(m.model().store().mcLLcritFormulas, QString::fromLatin1(wrt), QString::fromLatin1(type), QString::fromLatin1(low),
                                 QString::fromLatin1(high), QString::fromLatin1(c));
    }
    // Takes the lower bound before the priority, while addIntensityOf takes the priority first.
    // The call below swaps them, so intensity("N5", "I2", 10, 0.5) means priority 0.5 from 10
    // upwards.
    void intensity(const char *wrt, const char *iid, double ge, double p) {
        QvTest::addIntensityOf(m.model().store().mcLLcritIntensities, QString::fromLatin1(wrt), QString::fromLatin1(iid), p, ge);
    }
    // Alternative A1 with a datum under wrt.
    void datumOfA1(const char *wrt, const char *data) {
        alt("A1", "Alt 1");
        QvTest::addDatum(m.model().store().mcAltsData, QStringLiteral("A1"), QString::fromLatin1(wrt), QString::fromLatin1(data));
    }
    void show() {
        // The tab is made available before it is made current. The tests read the grid's rows
        // right after this, without a load call of their own.
        m.ShowHideTab(7, true);
        m.Tab1->setCurrTab(7);
    }
    // Columns 1 to 6 of a row.
    QString row(int r) {
        QStringList cells;
        // Blank cells are trimmed from the end only: a row without a formula reads "Noise", while
        // a blank between filled cells would still show as two bars in a row. Cells beyond column
        // 6 are not seen here.
        for (int c = 1; c <= 6; ++c) cells << g->TextMatrix(r, c);
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        return cells.join(QLatin1Char('|'));
    }
    // Looks the id up in column 0, which has no width on screen, and skips the heading in row 0.
    // An id without a row gives -1; the tests pass only ids of covering objectives.
    int rowOf(const QString &nid) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == nid) return r;
        return -1;
    }
    // Picks a word from the type cell's list of row r.
    void pick(int r, const QString &word) {
        // EditCell() opens the current cell, so the row and the type column have to be set first.
        g->setRow(r);
        g->setCol(2);
        g->EditCell();
        QVERIFY(g->IsEditing());
        for (int i = 0; i < g->ComboCount(); ++i)
            if (g->ComboItem(i) == word) g->setComboIndex(i);
        // The loop selects nothing when the word is not in the list, and this comparison is what
        // notices it. A failed check ends only this helper, not the test that called it.
        QCOMPARE(g->EditText(), word);
        v->flxFormulas_ChangeEdit();
    }
};

} // namespace

// Each test builds its own window and model, so formulas, selection and copied rows do not pass
// from one to the next; only process-wide settings do. A slot named with _data supplies the rows
// for the test of the same name.
class tst_FormulaGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAreTheCoveringObjectivesInTreeOrder() {
        // Declared before the fixture so that it is in place while the window is built and, as
        // locals are destroyed in reverse order, still there when the window goes.
        QvTest::Prompts p;
        Grid f;
        f.show();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        // The heading and six objectives. Goal and Site have children and get no row.
        QCOMPARE(f.g->Rows(), 7);
        QStringList keys;
        for (int r = 1; r < f.g->Rows(); ++r) keys << f.g->TextMatrix(r, 0);
        QCOMPARE(keys, (QStringList{"N2", "N4", "N5", "N6", "N7", "N8"}));
        // The model's list is indexed like the grid's rows: position 3 holds the objective of row
        // 3.
        QCOMPARE(f.m.model().mDataGridColNIDs.at(3), QStringLiteral("N5"));
        QCOMPARE(f.row(1), QStringLiteral("Cost|INCR|0|100|2.50E-01"));
        QCOMPARE(f.row(2), QStringLiteral("Quality|RATINGS|High|Low"));
        QCOMPARE(f.row(3), QStringLiteral("Size|STEP|Low|0|Medium|10"));
        QCOMPARE(f.row(4), QStringLiteral("Noise"));
        QCOMPARE(f.row(5), QStringLiteral("Age|NONE"));
        QCOMPARE(f.row(6), QStringLiteral("View|Pairwise"));
        QCOMPARE(f.g->TextMatrix(0, 1), QStringLiteral("Covering Objectives / Formulas"));
        // The intensity columns begin at column 3, so the tenth is column 12.
        QCOMPARE(f.g->TextMatrix(0, 12), QStringLiteral("I10"));
        QCOMPARE(f.g->ColWidth(0), 0);
        // While up to date the loader hands back its list and leaves the grid alone.
        f.g->setTextMatrix(1, 1, QStringLiteral("kept"));
        KeyedCollection<TreeNode> again;
        f.m.formulaGridView()->LLcritFormulasLoad(again);
        QCOMPARE(again.Count(), 6);
        QCOMPARE(f.g->TextMatrix(1, 1), QStringLiteral("kept"));
        QV_VERIFY_PROMPTS(p);
    }

    // A formula changed by another hand (an operation called alone, a command
    // run through the window) is drawn in its row once the command is done;
    // the grid's own paste is not drawn again over what it wrote.
    void theGridFollowsTheFormulas_data() {
        QTest::addColumn<bool>("inCommand");
        QTest::newRow("an operation called alone") << false;
        QTest::newRow("inside a command") << true;
    }
    void theGridFollowsTheFormulas() {
        QFETCH(bool, inCommand);
        QvTest::Prompts p;
        Grid f;
        f.show();
        QCOMPARE(f.row(4), QStringLiteral("Noise"));
        llCritFormula from;
        from.FType = QStringLiteral("2");
        from.Low = QStringLiteral("5");
        from.High = QStringLiteral("50");
        {
            // An optional lets one body serve both data rows. When filled, it keeps a command open
            // until the closing brace destroys it; when empty, the operation runs with no command
            // around it.
            std::optional<ModelChanges::Command> command;
            if (inCommand) command.emplace(f.m.model().changes());
            AssessmentEdits::copyFormulaFields(f.m.model(), QStringLiteral("N6"), from);
            QCOMPARE(f.row(4), QStringLiteral("Noise"));   // not drawn as the change is made
            QCoreApplication::processEvents();
            if (inCommand) QCOMPARE(f.row(4), QStringLiteral("Noise"));   // nor while the command is under way
        }
        // The row is redrawn from the event loop, not by the operation, so the events must run
        // once more after the command has closed before the new text can be read. Type 2 then
        // shows as DECR.
        QCoreApplication::processEvents();
        QCOMPARE(f.row(4), QStringLiteral("Noise|DECR|5|50"));
        QCOMPARE(f.row(1), QStringLiteral("Cost|INCR|0|100|2.50E-01"));
        QV_VERIFY_PROMPTS(p);
    }

    void aGoalAloneAndManyIntensities() {
        QvTest::Prompts p;
        TreeFixture t;
        // A goal without children is its own covering objective, so the grid has the heading and
        // one row for N1.
        t.node(QString(), "N1", "Goal", 1, true);
        t.formula("N1", "4");
        for (int i = 1; i <= 14; ++i) QvTest::addIntensityOf(t.m.model().store().mcLLcritIntensities, QStringLiteral("N1"), QStringLiteral("I%1").arg(i), 0);
        t.m.Tab1->setCurrTab(7);
        QCOMPARE(t.m.flxFormulas->Rows(), 2);
        QCOMPARE(t.m.flxFormulas->TextMatrix(1, 0), QStringLiteral("N1"));
        // Fourteen intensities need more than the usual ten columns. The first stands in column 3,
        // so I14 stands in column 3 + 13 = 16, and the grid must have at least 17 columns.
        QVERIFY(t.m.flxFormulas->Cols() >= 17);
        QCOMPARE(t.m.flxFormulas->TextMatrix(1, 16), QStringLiteral("I14"));
        QV_VERIFY_PROMPTS(p);
    }

    void aRefreshedRowShowsTheEditedFormula() {
        QvTest::Prompts p;
        Grid f;
        f.show();
        // setFormulaRowText() is told only the row, and takes the formula from the model's current
        // objective. The two have to be matched by the caller: N7 with row 5 here, N2 with row 1
        // below.
        f.m.model().setCurrentObjFormula(QStringLiteral("N7"));
        f.m.formulaGridView()->setFormulaRowText(5);
        QCOMPARE(f.row(5), QStringLiteral("Age"));   // a refreshed NONE row shows no word
        f.m.model().setCurrentObjFormula(QStringLiteral("N2"));
        // Changes the formula under edit through the pointer; the grid still holds 100 until the
        // row is refreshed on the next line.
        editedFormula(f.m.model())->High = QStringLiteral("200");
        f.m.formulaGridView()->setFormulaRowText(1);
        QCOMPARE(f.row(1), QStringLiteral("Cost|INCR|0|200|2.50E-01"));
        QV_VERIFY_PROMPTS(p);
    }

    void enteringARowShowsItsEditors_data() {
        QTest::addColumn<QString>("nid");
        QTest::addColumn<bool>("curve");
        QTest::addColumn<bool>("ratings");
        QTest::addColumn<bool>("step");
        QTest::newRow("curve") << "N2" << true << false << false;
        QTest::newRow("ratings") << "N4" << false << true << false;
        QTest::newRow("step") << "N5" << false << false << true;
        QTest::newRow("no formula") << "N6" << false << false << false;
        QTest::newRow("pairwise") << "N8" << false << false << false;
    }
    void enteringARowShowsItsEditors() {
        QFETCH(QString, nid);
        QFETCH(bool, curve);
        QFETCH(bool, ratings);
        QFETCH(bool, step);
        QvTest::Prompts p;
        Grid f;
        // All three tools start visible, so a tool found hidden afterwards was hidden by entering
        // the row. For the rows without a formula and with a pairwise one, all three must go.
        for (const char *k : {"ID_FormulaUtilityCurve", "ID_FormulasRatings", "ID_FormulasStep"}) f.tool(k).setVisible(true);
        f.show();
        f.g->setRow(f.rowOf(nid));
        f.v->flxFormulas_EnterCell();
        // A caption that begins with '-' counts as a tab that is not offered. Tab 9 edits curves;
        // tab 10 serves both ratings and step functions, hence the "or" in the next check.
        QCOMPARE(!f.m.Tab1->TabCaption(9).startsWith(QLatin1Char('-')), curve);
        QCOMPARE(!f.m.Tab1->TabCaption(10).startsWith(QLatin1Char('-')), ratings || step);
        QCOMPARE(f.tool("ID_FormulaUtilityCurve").Visible(), curve);
        QCOMPARE(f.tool("ID_FormulasRatings").Visible(), ratings);
        QCOMPARE(f.tool("ID_FormulasStep").Visible(), step);
        QV_VERIFY_PROMPTS(p);
    }

    void onlyTheTypeCellIsEdited() {
        QvTest::Prompts p;
        Grid f;
        f.show();
        // The handler refuses an edit by setting this flag, so it is put back to false before the
        // type cell is tried.
        bool cancel = false;
        f.v->flxFormulas_BeforeEdit(1, 3, cancel);
        QVERIFY(cancel);
        cancel = false;
        // A value that is no formula type, so that finding "1" afterwards proves the handler wrote
        // it.
        f.m.model().mOrigFormulaType = QStringLiteral("x");
        f.v->flxFormulas_BeforeEdit(1, 2, cancel);
        QVERIFY(!cancel);
        QCOMPARE(f.g->ComboList(), QStringLiteral("INCR|DECR|DIRECT|RATINGS|STEP|NONE"));
        QCOMPARE(f.m.model().mOrigFormulaType, QStringLiteral("1"));
        QCOMPARE(f.v->mFlxFormulasPriorText, QStringLiteral("INCR"));
        // "Pairwise" is none of the six words: the type when the editing began stays.
        f.v->flxFormulas_BeforeEdit(6, 2, cancel);
        QCOMPARE(f.m.model().mOrigFormulaType, QStringLiteral("1"));
        // Row 4 has an empty type cell, and unlike "Pairwise" that does count: the remembered type
        // goes from "1" to empty.
        f.v->flxFormulas_BeforeEdit(4, 2, cancel);
        QCOMPARE(f.m.model().mOrigFormulaType, QString());
        QV_VERIFY_PROMPTS(p);
    }

    void aWordFromTheListChangesTheType() {
        QvTest::Prompts p;
        Grid f;
        f.show();
        // Noise has no formula to replace, so no question is expected; the pick creates a formula
        // of type 3. Cost below has one, and there the question comes first.
        f.pick(f.rowOf("N6"), QStringLiteral("DIRECT"));
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(QStringLiteral("N6")).FType, QStringLiteral("3"));
        QCOMPARE(f.row(f.rowOf("N6")), QStringLiteral("Noise|DIRECT"));
        QVERIFY(!f.g->IsEditing());
        // A declined change keeps the formula and puts the cell back.
        p->expectMessage(Prompt::vbCancel, QStringLiteral("This will replace any existing data. Proceed?"));
        f.pick(1, QStringLiteral("DIRECT"));
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(QStringLiteral("N2")).FType, QStringLiteral("1"));
        QCOMPARE(f.row(1), QStringLiteral("Cost|INCR|0|100|2.50E-01"));
        QV_VERIFY_PROMPTS(p);
    }


    // The type cell makes a saved model unsaved exactly when it changed a
    // formula: a declined change, or Enter on the cell as it stands, leaves
    // the formulas, and the model, as they were.
    void theTypeCellUnsavesExactlyWhenAFormulaChanges_data() {
        QTest::addColumn<QString>("nid");
        QTest::addColumn<QString>("word");   // empty: Enter on the cell as it is
        QTest::addColumn<bool>("decline");
        QTest::addColumn<QString>("type");   // the objective's formula type afterwards
        QTest::addColumn<bool>("writes");
        QTest::newRow("a new type picked") << "N6" << "DIRECT" << false << "3" << true;
        QTest::newRow("a change declined") << "N2" << "DIRECT" << true << "1" << false;
        QTest::newRow("Enter on the cell as it is") << "N2" << "" << false << "1" << false;
    }
    void theTypeCellUnsavesExactlyWhenAFormulaChanges() {
        QFETCH(QString, nid);
        QFETCH(QString, word);
        QFETCH(bool, decline);
        QFETCH(QString, type);
        QFETCH(bool, writes);
        QvTest::Prompts p;
        Grid f;
        f.show();
        // Cleared once the fixture is built and the grid shown, so that the state checked at the
        // end comes from the steps that follow.
        f.m.model().changes().setUnsavedByHand(false);
        if (decline) p->expectMessage(Prompt::vbCancel, QStringLiteral("This will replace any existing data. Proceed?"));
        const int r = f.rowOf(nid);
        if (!word.isEmpty()) {
            f.pick(r, word);
        } else {
            f.g->setRow(r);
            f.g->setCol(2);
            f.g->EditCell();
            QVERIFY(f.g->IsEditing());
            QVERIFY(f.g->FinishEditing(true));   // the grid's own after-edit notification fires
        }
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(nid).FType, type);
        QCOMPARE(f.m.model().changes().unsaved(), writes);
        QCOMPARE(f.m.model().mEditsNotInWorkingCopy, writes);
        QV_VERIFY_PROMPTS(p);
    }

    void aCurvePickedInTheGridIsEditedOnItsTab() {
        QvTest::Prompts p;
        Grid f;
        f.m.model().mbInvisible = true;
        f.show();
        f.pick(f.rowOf("N6"), QStringLiteral("INCR"));
        QCOMPARE(f.m.Tab1->CurrTab(), 9);
        QVERIFY(!f.m.Tab1->TabCaption(9).startsWith(QLatin1Char('-')));
        // A curve newly picked for an objective without a formula starts with a high end of 1, and
        // the curve's tab already shows it before anything is typed.
        QCOMPARE(f.m.utilityCurveView()->txtHigh->text(), QStringLiteral("1"));
        f.m.utilityCurveView()->txtHigh->setText(QStringLiteral("50"));
        f.m.utilityCurveView()->cmdUtilityTabExit_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        const llCritFormula &n6 = f.m.model().mcLLcritFormulas.Item(QStringLiteral("N6"));
        // The bar at the end stands for the empty curvature. The grid row in the next check has no
        // such bar because row() drops trailing blanks.
        QCOMPARE(QStringList({n6.FType, n6.Low, n6.High, n6.Curvature}).join(QLatin1Char('|')), QStringLiteral("1|0|50|"));
        QCOMPARE(f.row(f.rowOf("N6")), QStringLiteral("Noise|INCR|0|50"));
        QV_VERIFY_PROMPTS(p);
    }


    void theMouseOnTheGrid() {
        QvTest::Prompts p;
        Grid f;
        // The mouse events below are aimed at cell rectangles, so the window needs a real size and
        // has to be on screen.
        f.m.resize(900, 600);
        f.m.show();
        f.show();
        QWidget *viewport = f.g->viewport();
        // A right click on a type cell moves there first, then offers the formula types.
        bool popped = false;
        // Set up before the press, because the menu holds up the press until it is closed. The
        // timer fires while the menu is open, notes it and closes it, and only then does the test
        // go on.
        QTimer::singleShot(100, [&] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                popped = true;
                menu->close();
            }
        });
        // Starts on another row, so that ending on row 3 shows that the right click moved there.
        f.g->setRow(1);
        QTest::mousePress(viewport, Qt::RightButton, {}, f.g->CellRect(3, 2).center());
        QTest::mouseRelease(viewport, Qt::RightButton, {}, f.g->CellRect(3, 2).center());
        QVERIFY(popped);
        QCOMPARE(f.g->Row(), 3);
        QCOMPARE(f.g->Col(), 2);
        // Elsewhere nothing pops up.
        popped = false;
        QTimer::singleShot(100, [&] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                popped = true;
                menu->close();
            }
        });
        QTest::mousePress(viewport, Qt::RightButton, {}, f.g->CellRect(1, 3).center());
        // Longer than the timer's 100 ms, so its check has run before popped is read, and before
        // the locals it refers to are gone.
        QTest::qWait(150);
        QVERIFY(!popped);
        // A double click goes to the objective's column of the data grid.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, f.g->CellRect(2, 1).center());
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- copy and paste ----
    void pasteACurveOntoSelectedRows() {
        QvTest::Prompts p;
        Grid f;
        // A bound is added to the copied formula so that all five fields are told apart in the
        // targets, not just the curve's own.
        f.m.model().store().mcLLcritFormulas.Item(QStringLiteral("N2")).GE = QStringLiteral("5");
        f.datumOfA1("N6", "50");
        f.show();
        f.g->setRow(1);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_FormulaEditCopy"));
        f.g->setRow(4);
        // Stretches the selection from row 4 to row 5, making Noise and Age the targets. Age
        // already has a formula of type 8, which the paste replaces.
        f.g->setRowSel(5);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_FormulaEditPaste"));
        for (const char *nid : {"N6", "N7"}) {
            const llCritFormula &t = f.m.model().mcLLcritFormulas.Item(QString::fromLatin1(nid));
            QCOMPARE(QStringList({t.FType, t.Low, t.High, t.Curvature, t.GE}).join(QLatin1Char('|')),
                     QStringLiteral("1|0|100|2.50E-01|5"));
        }
        QCOMPARE(f.g->TextMatrix(4, 2), QStringLiteral("INCR"));
        QCOMPARE(f.row(5), QStringLiteral("Age|INCR|0|100|2.50E-01|5"));   // the bound after the curve
        // The target's data are valued by the pasted curve.
        QCOMPARE(f.m.model().mcAltsValues.Item(QStringLiteral("A1N6")).Value,
                 f.m.model().DataToValueViaFormula(QStringLiteral("N6"), QStringLiteral("50")));
        // The paste leaves the grid's list marked as out of date and the model as edited, and its
        // own "pasting" flag is down again.
        QVERIFY(!f.m.model().mFlxFormulasUpToDate && f.m.model().mEditsNotInWorkingCopy && !f.m.mPastingFormulas);
        QV_VERIFY_PROMPTS(p);
    }

    void pasteARatingsScale() {
        QvTest::Prompts p;
        Grid f;
        f.intensity("N6", "I2", 0, 0.7);   // the target's own scale goes
        f.show();
        f.g->setRow(2);
        f.m.formulaGridView()->mnuFormulaEditCopy_Click();
        f.g->setRow(4);
        f.g->setRowSel(4);
        f.m.formulaGridView()->mnuFormulaEditPaste_Click();
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(QStringLiteral("N6")).FType, QStringLiteral("4"));
        QVERIFY(!f.m.model().mcLLcritIntensities.Exists(QStringLiteral("N6I2")));
        QCOMPARE(f.m.model().mcLLcritIntensities.Item(QStringLiteral("N6I3")).Lpriority, 1.0);
        QCOMPARE(f.m.model().mcLLcritIntensities.Item(QStringLiteral("N6I1")).Lpriority, 0.2);
        QCOMPARE(f.m.model().mcJudgments.Item(QStringLiteral("N6I1I3")).j, 0.2);
        QCOMPARE(f.row(4), QStringLiteral("Noise|RATINGS|High|Low"));
        QV_VERIFY_PROMPTS(p);
    }

    void pasteFromARowWithoutAFormula() {
        QvTest::Prompts p;
        Grid f;
        f.show();
        f.g->setRow(4);   // Noise has no formula
        f.m.formulaGridView()->mnuFormulaEditCopy_Click();
        f.g->setRow(1);
        f.g->setRowSel(2);
        // Copying a row without a formula makes the paste a removal, which is asked about first.
        // After "No" the second paste works without a new copy: the copied row and the selection
        // are still there.
        p->expectMessage(Prompt::vbNo, QStringLiteral("OK to remove formulas?"));
        f.m.formulaGridView()->mnuFormulaEditPaste_Click();
        QVERIFY(f.m.model().mcLLcritFormulas.Exists(QStringLiteral("N2")));
        p->expectMessage(Prompt::vbYes, QStringLiteral("OK to remove formulas?"));
        f.m.formulaGridView()->mnuFormulaEditPaste_Click();
        QVERIFY(!f.m.model().mcLLcritFormulas.Exists(QStringLiteral("N2")));
        QVERIFY(!f.m.model().mcLLcritFormulas.Exists(QStringLiteral("N4")));
        // Removing a ratings formula takes the objective's intensities with it. N5, in row 3, lies
        // outside the selection of rows 1 to 2 and keeps its formula.
        QVERIFY(!f.m.model().mcLLcritIntensities.Exists(QStringLiteral("N4I1")));
        QVERIFY(f.m.model().mcLLcritFormulas.Exists(QStringLiteral("N5")));
        QV_VERIFY_PROMPTS(p);
    }

    void aPasteWithoutTargetsChangesNoFormula() {
        QvTest::Prompts p;
        Grid f;
        f.datumOfA1("N4", "I1");
        f.show();
        // An unrelated formula is current, with a stale type to compare.
        f.m.model().setCurrentObjFormula(QStringLiteral("N4"));
        // N4 is of type 4, so compared with this "1" it would look like a formula whose type has
        // just changed. The paste must not act on that: the datum of A1 under N4 has to survive.
        f.m.model().mOrigFormulaType = QStringLiteral("1");
        f.g->setRow(1);
        f.m.formulaGridView()->mnuFormulaEditCopy_Click();
        f.g->setRow(5);
        f.g->setRowSel(3);   // selected upwards: no target
        f.m.formulaGridView()->mnuFormulaEditPaste_Click();
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(QStringLiteral("N7")).FType, QStringLiteral("8"));
        QVERIFY(f.m.model().mcAltsData.Exists(QStringLiteral("A1N4")));
        // Nothing remembered: nothing happens.
        Grid g;
        g.show();
        g.g->setRow(4);
        g.m.formulaGridView()->mnuFormulaEditPaste_Click();
        QVERIFY(!g.m.model().mcLLcritFormulas.Exists(QStringLiteral("N6")));
        QV_VERIFY_PROMPTS(p);
    }

    // A path of captions that show their priorities reads as the names joined
    // by " \ ", with no blank left over from a priority group, in the
    // formulas grid's heading of an objective and in the pairwise question.
    void pathsOfCaptionsWithPriorities_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        QTest::newRow("formulas grid") << "formulas" << "Clinical \\ Usability \\ Learnability";
        QTest::newRow("pairwise question") << "pairwise" << "with respect to: Clinical \\ Usability";
    }
    void pathsOfCaptionsWithPriorities() {
        QFETCH(QString, where);
        QFETCH(QString, expected);
        QvTest::Prompts p;
        TreeFixture t;
        gProcess().gShowFullPath = true;
        // A failed check returns from the test early, and the guard puts the process-wide setting
        // back on that way out too.
        const auto restore = qScopeGuard([] { gProcess().gShowFullPath = false; });
        t.outline(R"(
            N1 1 Goal
              N2 Clinical
                N3 Usability
                  N4 Learnability
                  N5 Errors
        )");
        // The captions cover the three forms of the group: L alone, L with G, and G alone.
        // "Usability (L: 1.000 G: 1.000)" has to come out as "Usability", without the blank that
        // stood before the bracket.
        t.tn("N1").setText(QStringLiteral("Goal (L: 1.000)"));
        t.tn("N2").setText(QStringLiteral("Clinical (L: 1.000)"));
        t.tn("N3").setText(QStringLiteral("Usability (L: 1.000 G: 1.000)"));
        t.tn("N4").setText(QStringLiteral("Learnability (G: 0.500)"));
        QString shown;
        if (where == QLatin1String("formulas")) {
            t.select("N1");
            t.m.ShowHideTab(7, true);
            t.m.Tab1->setCurrTab(7);
            for (int r = 1; r < t.m.flxFormulas->Rows(); ++r)
                if (t.m.flxFormulas->TextMatrix(r, 0) == QLatin1String("N4")) shown = t.m.flxFormulas->TextMatrix(r, 1);
        } else {
            t.showWindow(900, 650);
            t.m.model().mPromptToShowSensitivity = false;
            t.select("N3");
            t.m.assessment()->showMode(QStringLiteral("N"));
            t.m.assessment()->subAssessmentPairwise();
            // Without a heading element the text stays empty, and the check below fails with a
            // message instead of the test reading through a null pointer.
            shown = t.m.pairwiseView()->mvElWRT ? t.m.pairwiseView()->mvElWRT->text() : QString();
        }
        // Only the end is compared, so whatever stands before the expected path is left open. The
        // check for two blanks in a row covers the whole text.
        QVERIFY2(shown.endsWith(expected), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("  ")), qPrintable(shown));
    }
};

QV_TEST_MAIN(tst_FormulaGrid)

} // namespace tests_formulagrid
#include "tst_formulagrid.moc"
