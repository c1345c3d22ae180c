// The data grid on a real main window: its layout and filling, the
// headings, the switch-in and its views, the totals column in the grid, and
// the musts with the infeasible alternatives.
#include "DataGridWindow.h"
#include "datagrid/DataGridTotals.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLabel>
#include <QtTest>

namespace tests_datagridfill {

class tst_datagridfill : public QObject {
    Q_OBJECT
private slots:
    // Fixed columns, one column per covering objective in tree order, the
    // formula words, and a grey heading for an objective without priority.
    void layoutAndHeadings() {
        WindowGrid f;
        f.fill();
        QCOMPARE(f.g.Cols(), 4 + 6);
        QCOMPARE(f.col("N2"), 6);
        const QStringList keys{"AID", "Index", "MID", "Alternat", "Total", "Costs", "N2", "N3", "N4", "N5"};
        for (int c = 0; c < keys.size(); ++c) QCOMPARE(f.g.ColKey(c), keys[c]);
        QCOMPARE(f.m.dataGridCommands().LLCritWRTArray(), (std::vector<QString>{QString(), "N2", "N3", "N4", "N5"}));
        QCOMPARE(f.g.TextMatrix(1, f.m.model().mposAlts), QStringLiteral("Alternative"));
        QCOMPARE(f.g.TextMatrix(1, 6), QStringLiteral("Price"));
        QCOMPARE(f.g.TextMatrix(0, f.col("N2")), QStringLiteral("DIRECT"));
        QCOMPARE(f.g.TextMatrix(0, f.col("N3")), QStringLiteral("RATINGS"));
        QCOMPARE(f.g.TextMatrix(0, f.col("N4")), QStringLiteral("Pairwise"));
        QCOMPARE(f.fore(0, f.col("N4")), QColor(0, 128, 128));
        QCOMPARE(f.g.TextMatrix(0, f.col("N5")), QString());
        QCOMPARE(f.fore(1, f.col("N5")), DataGridSupport::buttonShadow());
        QVERIFY(f.fore(1, f.col("N2")) != DataGridSupport::buttonShadow());
        QVERIFY(f.g.Cell(flexcpFontBold, 1, 0).toBool());
        // The index column numbers the alternatives; the grid keeps ten spare rows.
        QCOMPARE(f.g.TextMatrix(4, f.m.model().mposIndex), QStringLiteral("3"));
        QCOMPARE(f.g.Rows(), 13);
        // Laying out again adds no second column definition, and keeps a definition's place.
        f.m.model().store().mcGridColsDefs.Item(QStringLiteral("N3")).ColumnPos = 42;
        f.m.dataGridCommands().setDataGridHeadings();
        QCOMPARE(f.m.model().mcGridColsDefs.Count(), 4);
        QCOMPARE(f.m.model().mcGridColsDefs.Item(QStringLiteral("N3")).ColumnPos, qint16(42));
        QCOMPARE(f.m.model().mcGridColsDefs.Item(QStringLiteral("N2")).ColumnName, QStringLiteral("Price"));
    }

    // With the full path, an objective two levels down is headed by its parent cut to PathChars, then itself.
    void fullPathHeading() {
        WindowGrid f;
        gProcess().gShowFullPath = true;
        gProcess().gPathChars = 30;
        f.node("N1", "N6", "A parent caption longer than thirty characters", 0.1, true);
        f.node("N6", "N7", "Leaf", 1, true);
        f.fill();
        const QStringList lines = f.g.TextMatrix(1, f.col("N7")).split(QChar(10), Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{QStringLiteral("A parent caption longer than thirty characters").left(30), "Leaf"}));
        QCOMPARE(f.g.TextMatrix(1, f.col("N2")), QStringLiteral("Price"));   // the goal is no part of it
        gProcess().gShowFullPath = false;
    }

    // One resized objective column sizes them all; alternative rows keep at least the font's height.
    void resizing() {
        WindowGrid f;
        f.fill();
        const int first = f.col("N2");
        f.g.setColWidth(first + 1, 1500);
        f.m.dataGridCommands().flxData_AfterUserResize(-1, first + 1);
        for (int c = first; c < f.g.Cols(); ++c) QCOMPARE(f.g.ColWidth(c), 1500);
        QCOMPARE(f.m.model().mDataGridColWidth, 1500);
        f.g.setRowHeight(3, 50);
        f.m.dataGridCommands().flxData_AfterUserResize(3, -1);
        QVERIFY(f.g.RowHeight(2) >= 300);
        for (int r = 2; r < f.g.Rows(); ++r) QCOMPARE(f.g.RowHeight(r), f.g.RowHeight(2));
    }

    // What each kind of column shows, and the value bars.
    void cellsByFormulaType() {
        WindowGrid f;
        f.fill();
        QCOMPARE(f.g.TextMatrix(2, 0), QStringLiteral("A1"));
        QCOMPARE(f.g.TextMatrix(2, f.m.model().mposAlts), QStringLiteral("Tower"));
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QCOMPARE(f.flood(2, f.col("N2")), 60.0);
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QCOMPARE(f.text(3, "N3"), QStringLiteral("X9"));
        QCOMPARE(f.text(2, "N4"), DataGridSupport::fmt(f.m, float(0.1234567891)));
        QCOMPARE(f.g.Cell(flexcpFloodColor, 2, f.col("N4")).value<QColor>(), DataGridSupport::lightYellow());
        QCOMPARE(f.text(3, "N4"), QString());
        QCOMPARE(f.text(2, "N5"), QString());
        QCOMPARE(f.flood(2, f.col("N5")), 0.0);
        QCOMPARE(f.g.TextMatrix(2, f.m.model().mposCosts), QStringLiteral("12"));
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposCosts), QString());
        // Showing a pairwise value leaves the stored value as it was.
        const AltValue &stored = f.m.model().mcAltsValues.Item(QStringLiteral("A1N4"));
        QCOMPARE(stored.Value, 0.1234567891);
        QVERIFY(!stored.Changed);
        QCOMPARE(f.m.model().mCurrentObjFormulaKey, QStringLiteral("N4"));
        // Fill state, font and check marks of the active alternatives.
        QVERIFY(f.m.model().mFlxDataUpToDate);
        QVERIFY(!f.m.model().mIEDataEnter);
        QCOMPARE(f.v().mDataGridAIDs, (std::vector<QString>{QString(), "A1", "A2", "A3"}));
        QCOMPARE(f.g.Cell(flexcpFontSize, 3, 7).toDouble(), 10.0);
        QCOMPARE(f.g.Cell(flexcpChecked, 2, f.m.model().mposAlts).toInt(), int(flexChecked));
        QCOMPARE(f.g.Cell(flexcpBackColor, 2, f.m.model().mposAlts).value<QColor>(), DataGridSupport::skyBlue2());
        QCOMPARE(f.v().cSelectedAlts.Count(), 3);
    }

    void costTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("whole with decimals") << "12.0" << "12";
        QTest::newRow("one decimal") << "12.5" << "12.5";
        QTest::newRow("rounded to hundredths") << "3.14159" << "3.14";
        QTest::newRow("negative") << "-2.5" << "-2.5";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "cheap" << "";
    }
    void costTexts() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(DataGridSupport::costText(stored), shown);
    }

    // The ideal alternative, the combined participant, and a fill that is held off.
    void idealCombinedAndHeldOff() {
        WindowGrid f;
        f.m.dataGridCommands().subAddIdealAlt();
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        f.datum("A0", "N2", "99", 0.2);
        f.fill();
        QCOMPARE(f.g.TextMatrix(2, 0), QStringLiteral("A0"));
        for (const char *nid : {"N2", "N3", "N4", "N5"}) {
            QCOMPARE(f.text(2, nid), QString());
            QCOMPARE(f.flood(2, f.col(nid)), 100.0);
            QCOMPARE(f.g.Cell(flexcpFloodColor, 2, f.col(nid)).value<QColor>(), DataGridSupport::lightYellow());
        }

        WindowGrid c;
        c.m.model().mPID = 1;
        c.m.model().mDataGridFontsize = 0;
        c.fill();
        QCOMPARE(c.text(2, "N2"), DataGridSupport::fmt(c.m, 0.6f));
        QCOMPARE(c.text(4, "N2"), DataGridSupport::fmt(c.m, 0.0f));   // also a value of 0
        QCOMPARE(c.text(2, "N3"), DataGridSupport::fmt(c.m, 1.0f));   // values, not intensity names
        QCOMPARE(c.text(3, "N4"), QString());
        QCOMPARE(c.g.Cell(flexcpFontSize, 2, 2).toDouble(), 12.0);

        c.v().mDontFillDataGrid = true;
        c.m.model().mFlxDataUpToDate = false;
        c.m.model().mPID = 0;
        c.fill();
        QCOMPARE(c.text(2, "N3"), DataGridSupport::fmt(c.m, 1.0f));
        QVERIFY(!c.m.model().mFlxDataUpToDate);
    }

    // The first switch-in puts the cursor on the first objective; a later one where it was left.
    void switchInPlacesTheCursor() {
        WindowGrid f;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.Rows(), 102);
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), 6);
        QCOMPARE(f.v().mDataLastCol, 6);
        QCOMPARE(f.v().mDataPriorText, QStringLiteral("12"));
        f.g.Select(4, 8);
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.Row(), 4);
        QCOMPARE(f.g.Col(), 8);
        QCOMPARE(f.m.dataGridCommands().QvcModelCurrentDataAlternativeAID(), QStringLiteral("A3"));
        // A grid taller than 102 rows keeps its rows.
        f.g.setRows(150);
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.Rows(), 150);

        WindowGrid empty;
        empty.m.model().store().mcAltsGlobal.Clear();
        empty.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(empty.g.Col(), empty.m.model().mposAlts);
        QCOMPARE(empty.g.Row(), 2);
        QVERIFY(empty.m.model().mFlxDataUpToDate);
    }

    // With the ideal alternative asked for, the switch-in puts it first once.
    void switchInAddsTheIdealAlternative() {
        WindowGrid f;
        f.m.model().mIdealAltInDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.m.model().mcAltsGlobal.Item(1).AID, QStringLiteral("A0"));
        QCOMPARE(f.m.model().mcAltsGlobal.Item(1).AltName, QStringLiteral("IDEAL"));
        f.m.model().mFlxDataUpToDate = false;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 4);
    }

    // Hiding and showing the totals and costs columns with their tools.
    void totalsAndCostsColumns() {
        WindowGrid f;
        f.tool("ID_DataTotalColumn");   // the totals menu, as the layout makes it
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        auto state = [&](const char *k, int s) { f.m.tlbMain->Tools(QString::fromLatin1(k)).setState(s); };
        auto visible = [&](const char *k) { return f.m.tlbMain->Tools(QString::fromLatin1(k)).Visible(); };
        state("ID_ViewDataTotalCost_1", 1);
        f.m.dataGridCommands().mnuViewDataTotalCost_Click(1);
        QCOMPARE(f.g.ColWidth(f.m.model().mposTotals) > 0, true);
        QVERIFY(visible("ID_DataTotalColumn"));
        QCOMPARE(f.g.TextMatrix(2, f.m.model().mposTotals), DataGridSupport::fmt(f.m, 0.5 * 0.6 + 0.3 * 1.0 + 0.2 * 0.1234567891));
        state("ID_ViewDataTotalCost_2", 1);
        f.m.dataGridCommands().mnuViewDataTotalCost_Click(2);
        QCOMPARE(f.g.ColWidth(f.m.model().mposCosts), 1000);
        QVERIFY(visible("ID_PlotCostsvsBenefits"));
        state("ID_ViewDataTotalCost_1", 0);
        f.m.dataGridCommands().mnuViewDataTotalCost_Click(1);
        QCOMPARE(f.g.ColWidth(f.m.model().mposTotals), 0);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QString());
        QVERIFY(!visible("ID_DataTotalColumn"));
        QVERIFY(!visible("ID_ViewMode"));
    }

    // The values view and back.
    void dataAndValues() {
        WindowGrid f;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.g.setCol(f.col("N3"));
        f.m.dataGridCommands().mnuDataViewDataValues_Click();
        QVERIFY(f.v().mshowValuesOnDataGrid);
        QCOMPARE(f.v().lblCaption->text(), QStringLiteral("VALUES"));
        QCOMPARE(f.m.tlbMain->Tools(QStringLiteral("ID_DataViewDataValues")).Caption(), QStringLiteral("&Data"));
        QCOMPARE(f.g.Editable(), flexEDNone);
        QCOMPARE(f.text(2, "N2"), DataGridSupport::fmt(f.m, 0.6f));
        QCOMPARE(f.text(4, "N2"), DataGridSupport::fmt(f.m, 0.0f));   // a direct value of 0 shows
        QCOMPARE(f.text(3, "N3"), DataGridSupport::fmt(f.m, 0.0f));
        QCOMPARE(f.text(4, "N3"), QString());                        // no value: as the data left it
        QCOMPARE(f.text(3, "N4"), QString());                        // pairwise 0: as the data left it
        f.m.dataGridCommands().mnuDataViewDataValues_Click();
        QVERIFY(!f.v().mshowValuesOnDataGrid);
        QCOMPARE(f.v().lblCaption->text(), QString());
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QCOMPARE(f.m.tlbMain->Tools(QStringLiteral("ID_DataViewDataValues")).Caption(), QStringLiteral("Value&s"));
    }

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

    void limits_data() {
        QTest::addColumn<QString>("ge");
        QTest::addColumn<QString>("le");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("infeasible");
        QTest::newRow("equal to the lower limit") << "12" << "" << "12" << false;
        QTest::newRow("equal to the upper limit") << "" << "12" << "12" << false;
        QTest::newRow("below the lower limit") << "12.5" << "" << "12" << true;
        QTest::newRow("above the upper limit") << "" << "11.9" << "12" << true;
        QTest::newRow("only a lower limit, far above") << "1" << "" << "1e6" << false;
        QTest::newRow("negative limit by value") << "-5" << "" << "-10" << true;
        QTest::newRow("negative datum above it") << "-20" << "" << "-10" << false;
        QTest::newRow("an expression as datum") << "" << "5" << "2*3" << true;
    }
    void limits() {
        QFETCH(QString, ge);
        QFETCH(QString, le);
        QFETCH(QString, datum);
        QFETCH(bool, infeasible);
        WindowGrid f;
        f.datum("A1", "N2", datum, 0.5);
        f.m.model().store().mcLLcritFormulas.Item(QStringLiteral("N2")).GE = ge;
        f.m.model().store().mcLLcritFormulas.Item(QStringLiteral("N2")).LE = le;
        f.m.dataGridCommands().setGlobalMustsFlag();
        QVERIFY(f.m.model().mGlobalMustsFlag);
        f.fill();
        QCOMPARE(f.m.model().mcAltsGlobal.Item(QStringLiteral("A1")).Infeasible, infeasible);
        QCOMPARE(f.fore(2, f.col("N2")) == kRed, infeasible);
        QCOMPARE(f.fore(2, f.m.model().mposAlts) == kRed, infeasible);
        QCOMPARE(f.g.Cell(flexcpFontStrikethru, 2, f.m.model().mposAlts).toBool(), infeasible);
        // An empty cell is never checked: A3's datum "0" is, an empty Quality cell is not.
        QVERIFY(f.fore(4, f.col("N3")) != kRed);
    }

    // Limits typed into the musts grid: two broken objectives, one mended,
    // a refused character, Delete, and a record made for an objective without one.
    void editingLimits() {
        WindowGrid f;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        FlexGrid &musts = *f.m.flxMusts;
        QCOMPARE(musts.TextMatrix(0, 0), QStringLiteral("Data must be >="));
        f.select("N2");
        musts.setTextMatrix(1, 1, QStringLiteral("10"));
        f.m.dataGridCommands().flxMusts_AfterEdit(1, 1);
        QVERIFY(f.m.model().mLLcritFormulasChanged);
        QVERIFY(f.m.model().mcAltsGlobal.Item(QStringLiteral("A1")).Infeasible);
        // A new limit on the ratings column: its datum "I1" reads as 0.
        f.select("N3");
        musts.setTextMatrix(1, 0, QStringLiteral("1"));
        f.m.dataGridCommands().flxMusts_AfterEdit(1, 0);
        QCOMPARE(f.fore(2, f.col("N3")), kRed);
        QCOMPARE(f.fore(2, f.col("N2")), kRed);
        // Mending one datum keeps the name struck through until both are mended.
        f.datum("A1", "N2", "9", 0.5);
        f.g.setTextMatrix(2, f.col("N2"), QStringLiteral("9"));
        f.m.dataGridCommands().calcTotals(1);
        QVERIFY(f.fore(2, f.col("N2")) != kRed);
        QVERIFY(f.g.Cell(flexcpFontStrikethru, 2, f.m.model().mposAlts).toBool());
        f.m.model().store().mcLLcritFormulas.Item(QStringLiteral("N3")).GE.clear();
        f.m.dataGridCommands().setGlobalMustsFlag();
        qint16 all = 0;
        f.m.dataGridCommands().checkAndSetMusts(all);
        QVERIFY(!f.g.Cell(flexcpFontStrikethru, 2, f.m.model().mposAlts).toBool());
        QCOMPARE(f.fore(2, f.m.model().mposAlts), QColor(0, 0, 0));
        QVERIFY(!f.m.model().mcAltsGlobal.Item(QStringLiteral("A1")).Infeasible);

        // A letter is refused at its first character and the limit stays.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid character 'x'"));
            f.select("N2");
            musts.setTextMatrix(1, 1, QStringLiteral("1x"));
            f.m.dataGridCommands().flxMusts_AfterEdit(1, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(musts.TextMatrix(1, 1), QString());
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(QStringLiteral("N2")).LE, QStringLiteral("10"));
        // Delete removes the limit and checks every alternative again.
        musts.setTextMatrix(1, 1, QStringLiteral("1"));
        f.m.dataGridCommands().flxMusts_AfterEdit(1, 1);
        QVERIFY(f.m.model().mcAltsGlobal.Item(QStringLiteral("A2")).Infeasible);
        musts.Select(1, 1);
        int key = Qt::Key_Delete;
        f.m.dataGridCommands().flxMusts_KeyUp(key, 0);
        QCOMPARE(f.m.model().mcLLcritFormulas.Item(QStringLiteral("N2")).LE, QString());
        QVERIFY(!f.m.model().mGlobalMustsFlag);
        QVERIFY(!f.m.model().mcAltsGlobal.Item(QStringLiteral("A2")).Infeasible);
        // An objective without a formula gets one holding only the limit.
        f.select("N5");
        musts.setTextMatrix(1, 0, QStringLiteral("3"));
        f.m.dataGridCommands().flxMusts_AfterEdit(1, 0);
        const llCritFormula &made = f.m.model().mcLLcritFormulas.Item(QStringLiteral("N5"));
        QCOMPARE(made.GE, QStringLiteral("3"));
        QVERIFY(made.FType.isEmpty() && made.LE.isEmpty());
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

QV_TEST_MAIN(tst_datagridfill)

} // namespace tests_datagridfill
#include "tst_datagridfill.moc"
