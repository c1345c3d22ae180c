// The commands that open a covering objective's editor from the data and
// formula grids, the column list of the covering objectives, the intensity
// strip above the data grid and the intensities of a formula-grid row, and
// the assessment of alternatives in clusters, on a real main window.
#include "TreeFixture.h"
#include "model/EngineScratch.h"
#include "mainwindow/frmMain.h"
#include "AssessmentFixture.h"
#include "assessment/RatingsView.h"
#include "datagrid/DataGridView.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

namespace tests_formulaviews {

namespace {

// Goal N1 over Price N2 (with the leaves Cost N4 and Tax N5) and Quality N3;
// Quality has a ratings formula, Tax a step function. Alternatives A1..A3.
struct Views : TreeFixture {
    Views() {
        // The formulas tab is the facilitator's: a participant's views hide it.
        m.model().mFacilitator = true;
        showWindow(1000, 700);
        node(QString(), "N1", "Goal");
        node("N1", "N2", "Price");
        node("N1", "N3", "Quality");
        node("N2", "N4", "Cost");
        node("N2", "N5", "Tax");
        for (int i = 1; i <= 3; ++i) alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        formula("N3", "4");
        formula("N5", "5");
        formula("N4", "1");
        m.ShowHideAllTabs(true);
        m.model().mFmtStr = QStringLiteral("0.000");
        // The grids of the neighbouring views, as far as these commands use them.
        m.flxData = new FlexGrid(&m);
        m.flxData->setRows(5);
        m.flxData->setCols(m.model().mposUDCol + 4);
        m.flxIntens = new FlexGrid(&m);
        m.flxFormulas = new FlexGrid(&m);
        m.flxFormulas->setRows(4);
        m.flxFormulas->setCols(13);
        m.assessment()->set_mLLCritWRT();
    }
    // Data column of the k-th covering objective (Cost 1, Tax 2, Quality 3).
    int col(int k) { return m.model().mposUDCol + k; }
    // Data column c made current; the strip of intensities follows it.
    void enterColumn(int c) {
        m.flxData->setCol(c);
        m.dataGridCommands().setIntensitiesForDataCol();
    }
    QString strip(int row) {
        QStringList out;
        for (int c = 0; c < m.flxIntens->Cols(); ++c) out << m.flxIntens->TextMatrix(row, c);
        return out.join(QLatin1Char('|'));
    }
    QString order() {
        return QvTest::intensityKeys(m.model().mcLLcritIntensities);
    }
};

} // namespace

class tst_FormulaViews : public QObject {
    Q_OBJECT
private slots:
    // The covering objectives in tree order, each node before its children.
    // Formulas > Formula Type > Ratings from the model view with a leaf
    // selected, on the sample model: the leaf becomes a ratings objective and
    // the ratings tab opens for it.
    void ratingsTypeFromTheModelView() {
        QvTest::Prompts p;
        TreeFixture t;
        t.openSample(*p, QStringLiteral("ratingsfrommv"), 1100, 760);
        QCOMPARE(t.m.Tab1->CurrTab(), 0);
        t.select("N7");   // Floor space, an increasing curve
        t.m.hierarchyCommands().TV_NodeClick(1, t.tn("N7"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace any existing data. Proceed?"));
        // Formulas > Formula Type pops up the types; "... Ratings" is chosen in it.
        bool chosen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || chosen) return;
            for (QAction *a : menu->actions())
                if (a->text().remove(QLatin1Char('&')) == QLatin1String("... Ratings")) {
                    menu->setActiveAction(a);
                    chosen = true;
                }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        watch.start(20);
        t.m.tlbMain_ToolClick(QStringLiteral("ID_FormulaEditFormulaType"));
        QTRY_VERIFY(chosen);
        QTRY_COMPARE(t.m.Tab1->CurrTab(), 10);
        watch.stop();
        QCOMPARE(t.m.model().mcLLcritFormulas.Item(QStringLiteral("N7")).FType, QStringLiteral("4"));
        QCOMPARE(t.m.Tab1->CurrTab(), 10);
        QVERIFY(t.m.Tab1->TabVisible(10));
        t.m.model().changes().setUnsavedByHand(false);
        QV_VERIFY_PROMPTS(p);
    }

    void columnListFromTree() {
        QvTest::Prompts p;
        Views f;
        QCOMPARE(f.m.model().mDataGridColNIDs, (std::vector<QString>{QString(), "N4", "N5", "N3"}));
        QV_VERIFY_PROMPTS(p);
    }

    void dataColumnOfTreeSelection_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("col");   // covering objective's position; 0 the column stays
        QTest::newRow("covering objective") << "N5" << 2;
        QTest::newRow("last covering objective") << "N3" << 3;
        QTest::newRow("goal") << "N1" << 0;
        QTest::newRow("node with children") << "N2" << 0;
    }
    void dataColumnOfTreeSelection() {
        QFETCH(QString, node);
        QFETCH(int, col);
        QvTest::Prompts p;
        Views f;
        f.m.flxData->setCol(1);
        f.m.TV1->setSelectedItem(f.m.TV1->Nodes(node));
        f.m.assessment()->setFlxDataColFromTreeviewPosition();
        QCOMPARE(f.m.flxData->Col(), col ? f.col(col) : 1);
        QV_VERIFY_PROMPTS(p);
    }

    // From the data grid the ratings tab opens for the current column's objective;
    // a column before the objectives opens nothing.
    void ratingsFromDataColumn_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("step");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("selected");
        QTest::newRow("alternatives column") << 3 << false << 0 << "N1";
        QTest::newRow("last column before objectives") << 5 << false << 0 << "N1";
        QTest::newRow("ratings objective") << 8 << false << 10 << "N3";
        QTest::newRow("step objective") << 7 << true << 10 << "N5";
        QTest::newRow("step command, no objective") << 4 << true << 0 << "N1";
    }
    void ratingsFromDataColumn() {
        QFETCH(int, col);
        QFETCH(bool, step);
        QFETCH(int, tab);
        QFETCH(QString, selected);
        QvTest::Prompts p;
        Views f;
        f.select("N1");
        f.m.flxData->setCol(col);
        if (step) f.m.assessment()->mnuDataEditStep_Click();
        else f.m.assessment()->mnuDataEditRatings_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), tab);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), selected);
        if (tab == 10) {
            QCOMPARE(f.m.flxFormulas->Row(), col - f.m.model().mposUDCol);
            QCOMPARE(f.m.ratingsView()->flxRatings->Cols(), step ? 4 : 3);
        }
        QV_VERIFY_PROMPTS(p);
    }

    // From the formula grid its row's objective; from any other view the tree's selection.
    void ratingsFromShownGrid() {
        QvTest::Prompts p;
        Views f;
        f.m.Tab1->setCurrTab(7);
        f.m.flxFormulas->setRow(3);
        f.m.assessment()->mnuFormulasRatings_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 10);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QStringLiteral("N3"));
        QCOMPARE(f.m.mEnteredTabFrom, 7);

        f.m.Tab1->setCurrTab(0);
        f.select("N5");
        f.m.Tab1->setCurrTab(6);
        f.m.assessment()->mnuFormulasStep_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 10);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QStringLiteral("N5"));
        QCOMPARE(f.m.ratingsView()->flxRatings->Cols(), 4);
        QV_VERIFY_PROMPTS(p);
    }

    void goCommands() {
        QvTest::Prompts p;
        Views f;
        f.m.assessment()->mnuGoValuesGrid_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 6);
        f.m.assessment()->mnuGoFormulaGrid_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        f.m.flxData->setCol(f.col(2));
        f.m.assessment()->mnuDataEditUtilityCurve_Click();
        QCOMPARE(f.m.flxFormulas->Row(), 2);
        QCOMPARE(f.m.Tab1->CurrTab(), 9);
        QV_VERIFY_PROMPTS(p);
    }

    void formulasMustsChoice() {
        QvTest::Prompts p;
        Views f;
        f.tool("ID_ViewFormulaMustsChoice_1", ToolKind::StateButton);
        f.tool("ID_ViewFormulaMustsChoice_2", ToolKind::StateButton);
        f.m.tlbMain->Tools(QStringLiteral("ID_ViewFormulaMustsChoice_1")).setState(1);
        f.m.tlbMain->Tools(QStringLiteral("ID_ViewFormulaMustsChoice_2")).setState(1);
        f.m.dataGridView()->mDataLastCol = 9;
        f.m.assessment()->mnuViewFormulaMustsChoice_Click(2);
        QCOMPARE(f.state("ID_ViewFormulaMustsChoice_1"), 0);
        QCOMPARE(f.state("ID_ViewFormulaMustsChoice_2"), 1);
        // The remembered column is forgotten, so the cell entry redid the panes.
        QVERIFY(f.m.dataGridView()->mDataLastCol != 9);
        QVERIFY(f.m.model().mStateWasChangedByUser);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the intensity strip and the formula-grid row -----------------------------------

    void stripOfRatingsColumn() {
        QvTest::Prompts p;
        Views f;
        f.intensity("N3", "I1", "Fair", 0.2);
        f.intensity("N5", "I9", "Base", 0.1, 0);
        f.intensity("N3", "I2", "Outstandingly good", 1.0);
        f.intensity("N3", "I3", "Good", 0.5);
        f.enterColumn(f.col(3));
        QCOMPARE(f.m.flxIntens->Rows(), 3);
        QCOMPARE(f.strip(0), QStringLiteral("Outstandingl|Good|Fair"));
        QCOMPARE(f.strip(1), QStringLiteral(" 1  (1.000)| 2  (0.500)| 3  (0.200)"));
        QCOMPARE(f.strip(2), QStringLiteral("I2|I3|I1"));
        QVERIFY(f.m.flxIntens->isVisible());
        // Typed digits and names pick by the strip's positions.
        QCOMPARE(f.m.model().RatingTextToIntensity(QStringLiteral("1")), QStringLiteral("I2"));
        int pos = 0;
        f.m.model().matchTextToIntensity(QStringLiteral("fa"), pos);
        QCOMPARE(pos, 3);
        QCOMPARE(f.order(), QStringLiteral("N5I9 N3I2 N3I3 N3I1"));
        QV_VERIFY_PROMPTS(p);
    }

    void stripOfStepColumn() {
        QvTest::Prompts p;
        Views f;
        f.intensity("N5", "I1", "High", 1, 10);
        f.intensity("N5", "I2", "None", 0, 0);
        f.intensity("N5", "I3", "Some", 0.5, 5);
        f.enterColumn(f.col(2));
        QCOMPARE(f.m.flxIntens->Rows(), 4);
        QCOMPARE(f.strip(0), QStringLiteral("None|Some|High"));
        QCOMPARE(f.strip(1), QStringLiteral("0.000|0.500|1.000"));
        QCOMPARE(f.strip(3), QStringLiteral("0|5|10"));
        QCOMPARE(f.order(), QStringLiteral("N5I2 N5I3 N5I1"));
        QV_VERIFY_PROMPTS(p);
    }

    // A column without a ratings or step formula empties the list; one before
    // the objectives leaves it alone.
    void stripOfOtherColumns() {
        QvTest::Prompts p;
        Views f;
        f.intensity("N3", "I1", "Fair", 0.2);
        f.enterColumn(f.col(3));
        f.enterColumn(f.m.model().mposUDCol);
        QCOMPARE(f.m.model().mcClusterLLcritIntensities.Count(), 1);
        QCOMPARE(f.m.flxIntens->Cols(), 30);
        f.enterColumn(f.col(1));
        QCOMPARE(f.m.model().mcClusterLLcritIntensities.Count(), 0);
        QCOMPARE(f.m.flxIntens->Cols(), 30);
        // An objective without intensities: an empty strip, still shown.
        f.enterColumn(f.col(2));
        QCOMPARE(f.m.flxIntens->Cols(), 0);
        QVERIFY(f.m.flxIntens->isVisible());
        QV_VERIFY_PROMPTS(p);
    }

    void formulaRowIntensities() {
        QvTest::Prompts p;
        Views f;
        f.intensity("N5", "I1", "Low", 0.2, 0);
        f.intensity("N5", "I2", "High", 1, 50);
        f.intensity("N3", "I3", "Good", 1);
        f.m.assessment()->setIntensitiesForFormulasRow(2);
        QCOMPARE(f.m.flxFormulas->TextMatrix(2, 3), QStringLiteral("Low|0"));
        QCOMPARE(f.m.flxFormulas->TextMatrix(2, 4), QStringLiteral("High|50"));
        f.m.assessment()->setIntensitiesForFormulasRow(3);
        QCOMPARE(f.m.flxFormulas->TextMatrix(3, 3), QStringLiteral("Good"));
        // More intensities than the grid's ten intensity columns widen it.
        for (int i = 4; i <= 15; ++i) f.intensity("N3", QStringLiteral("I%1").arg(i), QStringLiteral("L%1").arg(i), 0.1);
        f.m.assessment()->setIntensitiesForFormulasRow(3);
        QCOMPARE(f.m.flxFormulas->TextMatrix(3, 15), QStringLiteral("L15"));
        QV_VERIFY_PROMPTS(p);
    }

    // ---- alternatives in clusters -------------------------------------------------------

    // Every neighbouring pair judged: nothing is converted and the graphical cluster comparison opens.
    void alternativeClustersWithoutGap() {
        QvTest::Prompts p;
        Views f;
        for (const auto &pair : {std::pair{"A1", "A2"}, std::pair{"A2", "A3"}})
            QvTest::addJudgmentRecord(f.m.model().store().mcJudgments, QStringLiteral("N4"), QString::fromLatin1(pair.first), QString::fromLatin1(pair.second), 2);
        f.m.model().store().mcLLcritFormulas.Remove(QStringLiteral("N4"));   // compared pairwise
        f.select("N4");
        const int active = f.m.model().mcAltsActive.Count();
        f.m.assessment()->AssessmentAlternativeClusters();
        QCOMPARE(f.m.model().mcJudgments.Count(), 2);
        QCOMPARE(f.m.model().mcAltsActive.Count(), active);
        QVERIFY(f.m.assessment()->comparison().alternativeClusters);
        QVERIFY(f.m.model().mbLinkAltsInDataGrid);
        QCOMPARE(f.m.assessment()->mode(), QStringLiteral("G"));
        QV_VERIFY_PROMPTS(p);
    }

    // A neighbouring pair without a judgment is a gap only when both have a
    // value other than 0; a gap turns the values into judgments and keeps the formula.
    void alternativeClustersGap_data() {
        QTest::addColumn<QList<double>>("values");   // of A1..A3 under Cost; a negative one: no value
        QTest::addColumn<QString>("judgments");
        QTest::newRow("gap") << QList<double>{0.8, 0.4, 0.2} << "N4A1A2=2 N4A2A3=2";
        QTest::newRow("a value 0 is no gap") << QList<double>{0.8, 0.0, 0.2} << "";
        QTest::newRow("a missing value is no gap") << QList<double>{-1, 0.4, -1} << "";
    }
    void alternativeClustersGap() {
        QFETCH(QList<double>, values);
        QFETCH(QString, judgments);
        QvTest::Prompts p;
        Views f;
        for (int i = 0; i < values.size(); ++i)
            if (values[i] >= 0) QvTest::addValue(f.m.model().store().mcAltsValues, QStringLiteral("A%1").arg(i + 1), QStringLiteral("N4"), values[i]);
        f.select("N4");
        // The pairwise tab then offers to remove the objective's formula; kept here.
        p->expectMessage(Prompt::vbOK, QStringLiteral("formula associated with this node"));
        f.m.assessment()->AssessmentAlternativeClusters();
        QStringList made;
        for (const Judgment &j : f.m.model().mcJudgments) made << j.WRT + j.N1 + j.N2 + "=" + QString::number(j.j);
        QCOMPARE(made.join(QLatin1Char(' ')), judgments);
        QCOMPARE(f.m.model().mcLLcritFormulas.Item("N4").FType, QStringLiteral("1"));
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QStringLiteral("N4"));
        QVERIFY(f.m.assessment()->comparison().alternativeClusters);
        QVERIFY(f.m.assessment()->comparison().keepFormulas == !judgments.isEmpty());
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_FormulaViews)

} // namespace tests_formulaviews
#include "tst_formulaviews.moc"
