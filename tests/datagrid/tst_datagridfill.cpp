// The data grid on a model: its layout and filling, the
// headings, the switch-in and its views, the totals column in the grid, and
// the musts with the infeasible alternatives.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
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
        Grid f;
        f.fill();
        QCOMPARE(f.g.Cols(), 4 + 6);
        QCOMPARE(f.col("N2"), 6);
        const QStringList keys{"AID", "Index", "MID", "Alternat", "Total", "Costs", "N2", "N3", "N4", "N5"};
        for (int c = 0; c < keys.size(); ++c) QCOMPARE(f.g.ColKey(c), keys[c]);
        QCOMPARE(f.commands().LLCritWRTArray(), (std::vector<QString>{QString(), "N2", "N3", "N4", "N5"}));
        QCOMPARE(f.g.TextMatrix(1, f.model.mposAlts), QStringLiteral("Alternative"));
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
        QCOMPARE(f.g.TextMatrix(4, f.model.mposIndex), QStringLiteral("3"));
        QCOMPARE(f.g.Rows(), 13);
        // Laying out again adds no second column definition, and keeps a definition's place.
        f.model.store().mcGridColsDefs.Item(QStringLiteral("N3")).ColumnPos = 42;
        f.commands().setDataGridHeadings();
        QCOMPARE(f.model.mcGridColsDefs.Count(), 4);
        QCOMPARE(f.model.mcGridColsDefs.Item(QStringLiteral("N3")).ColumnPos, qint16(42));
        QCOMPARE(f.model.mcGridColsDefs.Item(QStringLiteral("N2")).ColumnName, QStringLiteral("Price"));
    }

    // With the full path, an objective two levels down is headed by its parent cut to PathChars, then itself.
    void fullPathHeading() {
        Grid f;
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
        Grid f;
        f.fill();
        const int first = f.col("N2");
        f.g.setColWidth(first + 1, 1500);
        f.commands().flxData_AfterUserResize(-1, first + 1);
        for (int c = first; c < f.g.Cols(); ++c) QCOMPARE(f.g.ColWidth(c), 1500);
        QCOMPARE(f.model.mDataGridColWidth, 1500);
        f.g.setRowHeight(3, 50);
        f.commands().flxData_AfterUserResize(3, -1);
        QVERIFY(f.g.RowHeight(2) >= 300);
        for (int r = 2; r < f.g.Rows(); ++r) QCOMPARE(f.g.RowHeight(r), f.g.RowHeight(2));
    }

    // What each kind of column shows, and the value bars.
    void cellsByFormulaType() {
        Grid f;
        f.fill();
        QCOMPARE(f.g.TextMatrix(2, 0), QStringLiteral("A1"));
        QCOMPARE(f.g.TextMatrix(2, f.model.mposAlts), QStringLiteral("Tower"));
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QCOMPARE(f.flood(2, f.col("N2")), 60.0);
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QCOMPARE(f.text(3, "N3"), QStringLiteral("X9"));
        QCOMPARE(f.text(2, "N4"), DataGridSupport::fmt(f.model, float(0.1234567891)));
        QCOMPARE(f.g.Cell(flexcpFloodColor, 2, f.col("N4")).value<QColor>(), DataGridSupport::lightYellow());
        QCOMPARE(f.text(3, "N4"), QString());
        QCOMPARE(f.text(2, "N5"), QString());
        QCOMPARE(f.flood(2, f.col("N5")), 0.0);
        QCOMPARE(f.g.TextMatrix(2, f.model.mposCosts), QStringLiteral("12"));
        QCOMPARE(f.g.TextMatrix(3, f.model.mposCosts), QString());
        // Showing a pairwise value leaves the stored value as it was.
        const AltValue &stored = f.model.mcAltsValues.Item(QStringLiteral("A1N4"));
        QCOMPARE(stored.Value, 0.1234567891);
        QVERIFY(!stored.Changed);
        QCOMPARE(f.model.mCurrentObjFormulaKey, QStringLiteral("N4"));
        // Fill state, font and check marks of the active alternatives.
        QVERIFY(f.model.mFlxDataUpToDate);
        QVERIFY(!f.model.mIEDataEnter);
        QCOMPARE(f.v().mDataGridAIDs, (std::vector<QString>{QString(), "A1", "A2", "A3"}));
        QCOMPARE(f.g.Cell(flexcpFontSize, 3, 7).toDouble(), 10.0);
        QCOMPARE(f.g.Cell(flexcpChecked, 2, f.model.mposAlts).toInt(), int(flexChecked));
        QCOMPARE(f.g.Cell(flexcpBackColor, 2, f.model.mposAlts).value<QColor>(), DataGridSupport::skyBlue2());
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
        Grid f;
        f.commands().subAddIdealAlt();
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        f.datum("A0", "N2", "99", 0.2);
        f.fill();
        QCOMPARE(f.g.TextMatrix(2, 0), QStringLiteral("A0"));
        for (const char *nid : {"N2", "N3", "N4", "N5"}) {
            QCOMPARE(f.text(2, nid), QString());
            QCOMPARE(f.flood(2, f.col(nid)), 100.0);
            QCOMPARE(f.g.Cell(flexcpFloodColor, 2, f.col(nid)).value<QColor>(), DataGridSupport::lightYellow());
        }

        Grid c;
        c.model.mPID = 1;
        c.model.mDataGridFontsize = 0;
        c.fill();
        QCOMPARE(c.text(2, "N2"), DataGridSupport::fmt(c.model, 0.6f));
        QCOMPARE(c.text(4, "N2"), DataGridSupport::fmt(c.model, 0.0f));   // also a value of 0
        QCOMPARE(c.text(2, "N3"), DataGridSupport::fmt(c.model, 1.0f));   // values, not intensity names
        QCOMPARE(c.text(3, "N4"), QString());
        QCOMPARE(c.g.Cell(flexcpFontSize, 2, 2).toDouble(), 12.0);

        c.v().mDontFillDataGrid = true;
        c.model.mFlxDataUpToDate = false;
        c.model.mPID = 0;
        c.fill();
        QCOMPARE(c.text(2, "N3"), DataGridSupport::fmt(c.model, 1.0f));
        QVERIFY(!c.model.mFlxDataUpToDate);
    }

    // The first switch-in puts the cursor on the first objective; a later one where it was left.
    void switchInPlacesTheCursor() {
        Grid f;
        f.commands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.Rows(), 102);
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), 6);
        QCOMPARE(f.v().mDataLastCol, 6);
        QCOMPARE(f.v().mDataPriorText, QStringLiteral("12"));
        f.g.Select(4, 8);
        f.commands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.Row(), 4);
        QCOMPARE(f.g.Col(), 8);
        QCOMPARE(f.commands().QvcModelCurrentDataAlternativeAID(), QStringLiteral("A3"));
        // A grid taller than 102 rows keeps its rows.
        f.g.setRows(150);
        f.commands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.Rows(), 150);

        Grid empty;
        empty.model.store().mcAltsGlobal.Clear();
        empty.commands().subSwitchInAltDataGrid();
        QCOMPARE(empty.g.Col(), empty.model.mposAlts);
        QCOMPARE(empty.g.Row(), 2);
        QVERIFY(empty.model.mFlxDataUpToDate);
    }

    // With the ideal alternative asked for, the switch-in puts it first once.
    void switchInAddsTheIdealAlternative() {
        Grid f;
        f.model.mIdealAltInDataGrid = true;
        f.commands().subSwitchInAltDataGrid();
        QCOMPARE(f.model.mcAltsGlobal.Item(1).AID, QStringLiteral("A0"));
        QCOMPARE(f.model.mcAltsGlobal.Item(1).AltName, QStringLiteral("IDEAL"));
        f.model.mFlxDataUpToDate = false;
        f.commands().subSwitchInAltDataGrid();
        QCOMPARE(f.model.mcAltsGlobal.Count(), 4);
    }

    // Hiding and showing the totals and costs columns with their tools.
    void totalsAndCostsColumns() {
        Grid f;
        f.tool("ID_DataTotalColumn");   // the totals menu, as the layout makes it
        f.commands().subSwitchInAltDataGrid();
        auto state = [&](const char *k, int s) { f.tlbMain.Tools(QString::fromLatin1(k)).setState(s); };
        auto visible = [&](const char *k) { return f.tlbMain.Tools(QString::fromLatin1(k)).Visible(); };
        state("ID_ViewDataTotalCost_1", 1);
        f.commands().mnuViewDataTotalCost_Click(1);
        QCOMPARE(f.g.ColWidth(f.model.mposTotals) > 0, true);
        QVERIFY(visible("ID_DataTotalColumn"));
        QCOMPARE(f.g.TextMatrix(2, f.model.mposTotals), DataGridSupport::fmt(f.model, 0.5 * 0.6 + 0.3 * 1.0 + 0.2 * 0.1234567891));
        state("ID_ViewDataTotalCost_2", 1);
        f.commands().mnuViewDataTotalCost_Click(2);
        QCOMPARE(f.g.ColWidth(f.model.mposCosts), 1000);
        QVERIFY(visible("ID_PlotCostsvsBenefits"));
        state("ID_ViewDataTotalCost_1", 0);
        f.commands().mnuViewDataTotalCost_Click(1);
        QCOMPARE(f.g.ColWidth(f.model.mposTotals), 0);
        QCOMPARE(f.g.TextMatrix(0, f.model.mposAlts), QString());
        QVERIFY(!visible("ID_DataTotalColumn"));
        QVERIFY(!visible("ID_ViewMode"));
    }

    // The values view and back.
    void dataAndValues() {
        Grid f;
        f.commands().subSwitchInAltDataGrid();
        f.g.setCol(f.col("N3"));
        f.commands().mnuDataViewDataValues_Click();
        QVERIFY(f.v().mshowValuesOnDataGrid);
        QCOMPARE(f.v().lblCaption->text(), QStringLiteral("VALUES"));
        QCOMPARE(f.tlbMain.Tools(QStringLiteral("ID_DataViewDataValues")).Caption(), QStringLiteral("&Data"));
        QCOMPARE(f.g.Editable(), flexEDNone);
        QCOMPARE(f.text(2, "N2"), DataGridSupport::fmt(f.model, 0.6f));
        QCOMPARE(f.text(4, "N2"), DataGridSupport::fmt(f.model, 0.0f));   // a direct value of 0 shows
        QCOMPARE(f.text(3, "N3"), DataGridSupport::fmt(f.model, 0.0f));
        QCOMPARE(f.text(4, "N3"), QString());                        // no value: as the data left it
        QCOMPARE(f.text(3, "N4"), QString());                        // pairwise 0: as the data left it
        f.commands().mnuDataViewDataValues_Click();
        QVERIFY(!f.v().mshowValuesOnDataGrid);
        QCOMPARE(f.v().lblCaption->text(), QString());
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QCOMPARE(f.tlbMain.Tools(QStringLiteral("ID_DataViewDataValues")).Caption(), QStringLiteral("Value&s"));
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
        Grid f;
        f.datum("A1", "N2", datum, 0.5);
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N2")).GE = ge;
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N2")).LE = le;
        f.commands().setGlobalMustsFlag();
        QVERIFY(f.model.mGlobalMustsFlag);
        f.fill();
        QCOMPARE(f.model.mcAltsGlobal.Item(QStringLiteral("A1")).Infeasible, infeasible);
        QCOMPARE(f.fore(2, f.col("N2")) == kRed, infeasible);
        QCOMPARE(f.fore(2, f.model.mposAlts) == kRed, infeasible);
        QCOMPARE(f.g.Cell(flexcpFontStrikethru, 2, f.model.mposAlts).toBool(), infeasible);
        // An empty cell is never checked: A3's datum "0" is, an empty Quality cell is not.
        QVERIFY(f.fore(4, f.col("N3")) != kRed);
    }

    // Limits typed into the musts grid: two broken objectives, one mended,
    // a refused character, Delete, and a record made for an objective without one.
    void editingLimits() {
        Grid f;
        f.commands().subSwitchInAltDataGrid();
        FlexGrid &musts = *f.v().flxMusts;
        QCOMPARE(musts.TextMatrix(0, 0), QStringLiteral("Data must be >="));
        f.select("N2");
        musts.setTextMatrix(1, 1, QStringLiteral("10"));
        f.commands().flxMusts_AfterEdit(1, 1);
        QVERIFY(f.model.mLLcritFormulasChanged);
        QVERIFY(f.model.mcAltsGlobal.Item(QStringLiteral("A1")).Infeasible);
        // A new limit on the ratings column: its datum "I1" reads as 0.
        f.select("N3");
        musts.setTextMatrix(1, 0, QStringLiteral("1"));
        f.commands().flxMusts_AfterEdit(1, 0);
        QCOMPARE(f.fore(2, f.col("N3")), kRed);
        QCOMPARE(f.fore(2, f.col("N2")), kRed);
        // Mending one datum keeps the name struck through until both are mended.
        f.datum("A1", "N2", "9", 0.5);
        f.g.setTextMatrix(2, f.col("N2"), QStringLiteral("9"));
        f.commands().calcTotals(1);
        QVERIFY(f.fore(2, f.col("N2")) != kRed);
        QVERIFY(f.g.Cell(flexcpFontStrikethru, 2, f.model.mposAlts).toBool());
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N3")).GE.clear();
        f.commands().setGlobalMustsFlag();
        qint16 all = 0;
        f.commands().checkAndSetMusts(all);
        QVERIFY(!f.g.Cell(flexcpFontStrikethru, 2, f.model.mposAlts).toBool());
        QCOMPARE(f.fore(2, f.model.mposAlts), QColor(0, 0, 0));
        QVERIFY(!f.model.mcAltsGlobal.Item(QStringLiteral("A1")).Infeasible);

        // A letter is refused at its first character and the limit stays.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid character 'x'"));
            f.select("N2");
            musts.setTextMatrix(1, 1, QStringLiteral("1x"));
            f.commands().flxMusts_AfterEdit(1, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(musts.TextMatrix(1, 1), QString());
        QCOMPARE(f.model.mcLLcritFormulas.Item(QStringLiteral("N2")).LE, QStringLiteral("10"));
        // Delete removes the limit and checks every alternative again.
        musts.setTextMatrix(1, 1, QStringLiteral("1"));
        f.commands().flxMusts_AfterEdit(1, 1);
        QVERIFY(f.model.mcAltsGlobal.Item(QStringLiteral("A2")).Infeasible);
        musts.Select(1, 1);
        int key = Qt::Key_Delete;
        f.commands().flxMusts_KeyUp(key, 0);
        QCOMPARE(f.model.mcLLcritFormulas.Item(QStringLiteral("N2")).LE, QString());
        QVERIFY(!f.model.mGlobalMustsFlag);
        QVERIFY(!f.model.mcAltsGlobal.Item(QStringLiteral("A2")).Infeasible);
        // An objective without a formula gets one holding only the limit.
        f.select("N5");
        musts.setTextMatrix(1, 0, QStringLiteral("3"));
        f.commands().flxMusts_AfterEdit(1, 0);
        const llCritFormula &made = f.model.mcLLcritFormulas.Item(QStringLiteral("N5"));
        QCOMPARE(made.GE, QStringLiteral("3"));
        QVERIFY(made.FType.isEmpty() && made.LE.isEmpty());
    }

};

QV_TEST_MAIN(tst_datagridfill)

} // namespace tests_datagridfill
#include "tst_datagridfill.moc"
