// The context of the data grid's current cell: tools, panes, tabs and the
// tree follow the column entered; the entered cell is recorded.
#include "DataGridModel.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelStore.h"

#include <QtTest>

namespace tests_datagridcell {

namespace {
struct Cell : Grid {
    Cell() {
        model.mFacilitator = true;
        formula("N6", "1");   // a curve on an objective that is added below
        node("N1", "N6", "Size", 0.1, true);
        model.store().mcLLcritFormulas.Item(QStringLiteral("N6")).Low = QStringLiteral("10");
        model.store().mcLLcritFormulas.Item(QStringLiteral("N6")).High = QStringLiteral("90");
        enterDataGrid();
    }
    void enter(int r, const char *nid) { g.Select(r, col(nid)); }
    bool visible(const char *key) { return tool(key).Visible(); }
    bool enabled(const char *key) { return tool(key).Enabled(); }
    bool tabShown(int t) { return !Tab1.TabCaption(t).startsWith(QLatin1Char('-')); }
    void limitsChoice() {
        tool("ID_ViewFormulaMustsChoice_1", ToolKind::StateButton).setState(0);
        tool("ID_ViewFormulaMustsChoice_2", ToolKind::StateButton).setState(1);
    }
    void formulaChoice() {
        tool("ID_ViewFormulaMustsChoice_2", ToolKind::StateButton).setState(0);
        tool("ID_ViewFormulaMustsChoice_1", ToolKind::StateButton).setState(1);
    }
};
} // namespace

class tst_datagridcell : public QObject {
    Q_OBJECT
private slots:
    // The entered cell is recorded, and the tree selects the column's objective.
    void recordAndTree() {
        Cell f;
        f.enter(3, "N3");
        QCOMPARE(f.v().mDataPriorRow, 3);
        QCOMPARE(f.v().mDataPriorCol, f.col("N3"));
        QCOMPARE(f.v().mDataPriorText, QStringLiteral("X9"));
        QCOMPARE(f.v().mDataLastCol, f.col("N3"));
        QCOMPARE(TreeSupport::selectedNode(f.model).Key(), QStringLiteral("N3"));
        QVERIFY(!f.model.mIEDataEnter);
        // While a model opens the tree keeps its selection.
        f.model.mOpeningModel = true;
        f.enter(2, "N2");
        QCOMPARE(TreeSupport::selectedNode(f.model).Key(), QStringLiteral("N3"));
        f.model.mOpeningModel = false;
        // An arrow key's move, documents off, keeps the context and clears the flag.
        f.v().mDataArrowKey = true;
        f.enter(4, "N2");
        QVERIFY(!f.v().mDataArrowKey);
        QCOMPARE(f.v().mDataPriorRow, 2);
    }

    // The name column: the cursor climbs to the first empty row below the last name.
    void nameColumnBound() {
        Cell f;
        f.g.Select(9, f.model.mposAlts);
        QCOMPARE(f.g.Row(), 5);
        QCOMPARE(f.v().mDataPriorRow, 5);
    }

    // What each formula type shows above the grid and in the tools and tabs.
    void panesAndTools() {
        Cell f;
        f.formulaChoice();
        f.enter(2, "N6");
        QVERIFY(f.host().flxIntens()->isHidden());
        QVERIFY(!f.v().flxUtilityParms->isHidden());
        QCOMPARE(f.v().flxUtilityParms->TextMatrix(1, 0), QStringLiteral("10"));
        QCOMPARE(f.v().flxUtilityParms->TextMatrix(1, 2), QStringLiteral("Linear"));   // an empty curvature
        QCOMPARE(f.model.mCurrentObjFormulaKey, QStringLiteral("N6"));
        QVERIFY(f.visible("ID_DataEditUtilityCurve"));
        QVERIFY(f.tabShown(9));
        QCOMPARE(f.g.TextMatrix(0, f.col("N6")), QStringLiteral("INCR"));

        f.enter(2, "N3");
        QVERIFY(!f.host().flxIntens()->isHidden());
        QVERIFY(f.v().flxUtilityParms->isHidden());
        QVERIFY(f.visible("ID_DataEditRatings"));
        QVERIFY(!f.visible("ID_DataEditStep"));
        QVERIFY(f.tabShown(10));
        QVERIFY(!f.tabShown(9));
        QVERIFY(f.model.mCurrentObjFormulaKey.isEmpty());

        // No formula: no pane, no word, no curve or ratings tools, tabs 9 and 10 hidden.
        f.g.setTextMatrix(0, f.col("N5"), QString());
        f.enter(2, "N5");
        QVERIFY(f.host().flxIntens()->isHidden());
        QVERIFY(f.v().flxUtilityParms->isHidden());
        QCOMPARE(f.g.TextMatrix(0, f.col("N5")), QString());
        QVERIFY(!f.visible("ID_DataEditUtilityCurve") && !f.visible("ID_DataEditRatings") && !f.visible("ID_DataEditStep"));
        QVERIFY(!f.tabShown(9) && !f.tabShown(10));
        QVERIFY(!f.enabled("ID_DataGridCellPropogateDatatoActiveParticipants"));
        QVERIFY(f.visible("ID_FormulaType"));
    }

    // The data-limits choice: limits for a direct column, intensities for a ratings column.
    void limitsPane() {
        Cell f;
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N2")).GE = QStringLiteral("5");
        f.limitsChoice();
        f.enter(3, "N2");
        QVERIFY(!f.v().flxMusts->isHidden());
        QVERIFY(f.visible("ID_ViewFormulasMusts"));
        QCOMPARE(f.v().flxMusts->TextMatrix(1, 0), QStringLiteral("5"));
        QCOMPARE(f.v().flxMusts->TextMatrix(1, 1), QString());
        f.enter(2, "N3");
        QVERIFY(f.v().flxMusts->isHidden());
        QVERIFY(!f.host().flxIntens()->isHidden());
        QVERIFY(!f.visible("ID_ViewFormulasMusts"));
        f.enter(2, "N5");
        QCOMPARE(f.v().flxMusts->TextMatrix(1, 0), QString());
    }

    // Who may copy a cell to the active participants, and the freeze tool.
    void propagationAndFreeze_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("nextPerson");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("facilitator, combined, no participant yet") << true << 1 << 1 << true;
        QTest::newRow("facilitator, own data, no participant") << true << 0 << 1 << false;
        QTest::newRow("facilitator, own data, participants") << true << 0 << 3 << true;
        QTest::newRow("participant") << false << 2 << 3 << false;
    }
    void propagationAndFreeze() {
        QFETCH(bool, facilitator);
        QFETCH(int, pid);
        QFETCH(int, nextPerson);
        QFETCH(bool, allowed);
        Cell f;
        f.model.mFacilitator = facilitator;
        f.model.mPID = float(pid);
        f.model.mNextPersonID = nextPerson;
        f.model.store().mcNodeDefs.Item(QStringLiteral("N2")).ProtectedJudgments = true;
        f.tool("ID_EditDataFreezeJudgments", ToolKind::StateButton).setVisible(false);
        f.tool("ID_FormulaType").setVisible(false);
        f.enter(3, "N2");
        QCOMPARE(f.enabled("ID_DataGridCellPropogateDatatoActiveParticipants"), allowed);
        // A participant's cell entry leaves the freeze tool and the formula-type menu alone.
        QCOMPARE(f.visible("ID_EditDataFreezeJudgments"), facilitator);
        QCOMPARE(f.visible("ID_FormulaType"), facilitator);
        if (facilitator) QCOMPARE(f.tool("ID_EditDataFreezeJudgments").State(), 1);
    }

    // The linking tool goes on a change of column unless linking can apply there.
    void linkingTool() {
        Cell f;
        f.tool("ID_DataAssessLinkViaPairwise").setVisible(true);
        f.model.mbLinkAltsInDataGrid = true;
        f.enter(2, "N3");
        QVERIFY(f.visible("ID_DataAssessLinkViaPairwise"));
        f.g.Select(2, f.model.mposAlts);
        QVERIFY(!f.visible("ID_DataAssessLinkViaPairwise"));
        f.tool("ID_DataAssessLinkViaPairwise").setVisible(true);
        f.model.mbLinkAltsInDataGrid = false;
        f.enter(2, "N4");
        QVERIFY(!f.visible("ID_DataAssessLinkViaPairwise"));
    }
};

QV_TEST_MAIN(tst_datagridcell)

} // namespace tests_datagridcell
#include "tst_datagridcell.moc"
