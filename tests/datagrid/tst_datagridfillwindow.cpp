// The data grid on a real main window: the mode switched by the hierarchy's
// command of the window, the totals column clicked in the shown window, the
// sample model's grid through the window's tool, and the grid on its tab
// page. The rest is on a model, in tst_datagridfill.cpp.
#include "DataGridWindow.h"
#include "datagrid/DataGridTotals.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLabel>
#include <QtTest>

namespace tests_datagridfillwindow {

class tst_datagridfillwindow : public QObject {
    Q_OBJECT
private slots:
    // The mode switched while another tab is shown: entering the grid shows
    // the new mode's name over totals of that mode.
    void modeSwitchedElsewhereReachesTheGrid() {
        WindowGrid f;
        f.m.model().mSynIdeal = -1;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Ideal mode"));
        const double idealTotal = gDataGridTotals[1];
        f.m.Tab1->setCurrTab(4);
        f.m.hierarchyCommands().mnuViewMode_Click(1);
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Distributive mode"));
        QVERIFY(gDataGridTotals[1] != idealTotal);
    }

    // The grid's totals column: the mode's name, a normalisation chosen with
    // and without marked rows, and the click on the mode's name.
    void totalsInTheGrid() {
        WindowGrid f;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Ideal mode"));
        QCOMPARE(f.fore(0, f.m.model().mposAlts), QColor(0, 0, 255));
        const double s1 = 0.5 * 0.6 + 0.3 + 0.2 * 0.1234567891, s2 = 0.5 * 0.4;
        QVERIFY(qAbs(gDataGridTotals[1] - s1) < 1e-9);
        // Only A1 and A3 marked: A2's total is emptied.
        f.g.setCell(flexcpChecked, 3, f.m.model().mposAlts, int(flexUnchecked));
        f.m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(1);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposTotals), QStringLiteral("%Max"));
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), QString());
        QCOMPARE(f.g.TextMatrix(2, f.m.model().mposTotals), DataGridSupport::fmt(f.m, 1.0));
        QCOMPARE(f.m.tlbMain->Tools(QStringLiteral("ID_DataTotalColumnNormalizeWhat_1")).State(), 1);
        QCOMPARE(f.m.tlbMain->Tools(QStringLiteral("ID_DataTotalColumnNormalizeWhat_0")).State(), 0);
        // Chosen while nothing is marked: every row takes part, even when marked later.
        f.m.dataGridCommands().CheckCollectionOfAlternativesInDataGrid(KeyedCollection<QString>());
        QCOMPARE(f.v().cSelectedAlts.Count(), 0);
        f.m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(1);
        f.g.setCell(flexcpChecked, 2, f.m.model().mposAlts, int(flexChecked));
        f.m.dataGridCommands().calcTotals(0);
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), DataGridSupport::fmt(f.m, s2 / s1));
        f.m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(0);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposTotals), QString());
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), DataGridSupport::fmt(f.m, s2));

        // A click elsewhere records the cell; a click on the mode's name switches the mode.
        f.m.model().mShowTotals = true;
        f.tool("ID_ViewDataTotalCost_1", ToolKind::StateButton).setState(1);
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.m.Tab1->setCurrTab(8);
        f.g.setColWidth(f.m.model().mposAlts, 2000);
        f.g.Select(3, 7);
        f.m.dataGridCommands().flxData_Click();
        QCOMPARE(f.v().mDataPriorRow, 3);
        QCOMPARE(f.v().mDataPriorCol, 7);
        const QRect mode = f.g.CellRect(0, f.m.model().mposAlts);
        QVERIFY(!mode.isEmpty());
        QTest::mouseMove(f.g.viewport(), mode.center());
        QTest::mouseClick(f.g.viewport(), Qt::LeftButton, {}, mode.center());
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Distributive mode"));
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), 7);
    }

    // The sample model as the user opens it: its data under each objective and its totals.
    void sampleModel() {
        std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
        frmMain &m = *owner;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("grid")) + QStringLiteral("/Sample.ahp"));
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(m, path, *p);
        }
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
        FlexGrid &g = *m.flxData;
        QVERIFY(g.isVisible());
        QCOMPARE(m.dataGridCommands().LLCritWRTArray(), (std::vector<QString>{QString(), "N5", "N6", "N7", "N8", "N4"}));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("A1"));
        QCOMPARE(g.TextMatrix(2, m.model().mposAlts), QStringLiteral("Downtown tower"));
        // The sample opens on the combined participant, who is shown values; the own data show the data.
        QCOMPARE(int(m.model().mPID), 1);
        const double a1n7 = m.model().mcAltsValues.Item(QStringLiteral("A1N7")).Value;
        QCOMPARE(g.TextMatrix(2, g.ColIndex(QStringLiteral("N7"))), DataGridSupport::fmt(m, float(a1n7)));
        m.model().mPID = 0;
        m.model().mIsCombinedChecked = false;
        m.model().loadIndivInfo(0);
        m.dataGridCommands().subSetDataGridWithData();
        QCOMPARE(g.TextMatrix(2, g.ColIndex(QStringLiteral("N7"))), QStringLiteral("900"));
        QCOMPARE(g.TextMatrix(2, g.ColIndex(QStringLiteral("N6"))), QStringLiteral("Excellent"));
        QCOMPARE(g.TextMatrix(0, g.ColIndex(QStringLiteral("N7"))), QStringLiteral("INCR"));
        // The totals of the grid are the model's weighted sums.
        DataGrid::TotalsRequest r;
        r.ideal = m.model().mSynIdeal != 0;
        r.cellShown = [&](int k, int j) { return !g.TextMatrix(k + 1, m.model().mposUDCol + j).isEmpty(); };
        const DataGrid::TotalsResult res = DataGrid::computeTotals(m.model(), r);
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k) {
            QVERIFY(res.sums[size_t(k)] > 0);
            QVERIFY(qAbs(gDataGridTotals[size_t(k)] - res.sums[size_t(k)]) < 1e-12);
        }
        if (m.model().mAdoCn) m.model().mAdoCn->Close();
    }

    // Tab 8 shows the grid itself.
    void theTabShowsTheGrid() {
        WindowGrid f;
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.m.dataGridCommands().mnuGoDataGrid_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        QVERIFY(f.g.isVisible());
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QVERIFY(!f.m.vsELDataBottomRight->findChild<QLabel *>(QStringLiteral("lblNotAvailable")));
    }
};

QV_TEST_MAIN(tst_datagridfillwindow)

} // namespace tests_datagridfillwindow
#include "tst_datagridfillwindow.moc"
