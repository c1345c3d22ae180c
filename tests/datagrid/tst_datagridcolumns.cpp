// The data grid's own columns: user-defined columns added, renamed, moved,
// hidden and deleted through a save and a reload of the model; the column
// tools for the current column; the plain user-key column; and the outline
// levels built from dotted user keys.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"

#include "platform/db/Connection.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridcolumns {

namespace {

// The data grid fixture on a model file, for the plain columns and the levels.
struct Columns : FileGrid {
    Columns() {
        model.mFacilitator = true;
        fill();
    }
    // Alternatives A1.. get these user keys (more alternatives are added as needed).
    void keys(const QStringList &keys) {
        for (int i = model.mcAltsGlobal.Count() + 1; i <= keys.size(); ++i)
            alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        fill();
        commands().subInsertDataGridColumn(1, 0, QString());
        for (int i = 0; i < keys.size(); ++i) g.setTextMatrix(i + 2, model.mposUDAID, keys.at(i));
    }
};

} // namespace

class tst_datagridcolumns : public QObject {
    Q_OBJECT
private slots:
    // The column tools follow the current column: a user-defined column can
    // only change places with another one.
    void columnTools_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("current");   // 1-based among the user-defined columns; 0 an objective's column
        QTest::addColumn<QString>("enabled");   // delete, rename, left, right as 1/0
        QTest::newRow("single") << 1 << 1 << "1100";
        QTest::newRow("first of three") << 3 << 1 << "1101";
        QTest::newRow("middle") << 3 << 2 << "1111";
        QTest::newRow("last") << 3 << 3 << "1110";
        QTest::newRow("objective") << 2 << 0 << "0000";
    }
    void columnTools() {
        QFETCH(int, columns);
        QFETCH(int, current);
        QFETCH(QString, enabled);
        Grid f;
        f.fill();
        for (const char *k : {"ID_DataEditDeleteColumn", "ID_DataEditRenameColumn", "ID_DataEditMoveLeft", "ID_DataEditMoveRight"})
            f.tool(k);
        for (int i = 0; i < columns; ++i) {
            f.commands().subCreateUDColumn(QStringLiteral("flxData"), QStringLiteral("C%1").arg(i), f.model.mposUDCol);
            ++f.model.mposUDCol;
        }
        const int c = current == 0 ? f.col("N2") : f.model.mposCosts + current;
        f.commands().subEnableColumnMenu(c);
        QString got;
        for (const char *k : {"ID_DataEditDeleteColumn", "ID_DataEditRenameColumn", "ID_DataEditMoveLeft", "ID_DataEditMoveRight"})
            got += f.tlbMain.Tools(QString::fromLatin1(k)).Enabled() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, enabled);
    }

    // Dotted user keys give one level column per depth.
    void levels_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("level1");   // names shown in Level 1, one per row
        QTest::addColumn<QStringList>("level2");
        const QString a1 = "Tower", a2 = "Park", a3 = "Loft", a4 = "Alt 4", a5 = "Alt 5", a6 = "Alt 6";
        QTest::newRow("outline") << QStringList{"1", "1.1", "1.1.1", "1.2", "2", "2.1"} << 2
                                 << QStringList{"", a2, "", a4, "", a6} << QStringList{"", "", a3, "", "", ""};
        QTest::newRow("deepest first") << QStringList{"1.1.1", "1", "2.1"} << 2 << QStringList{a1, "", a3}
                                       << QStringList{a1, "", ""};
        QTest::newRow("two-digit parts and an empty key") << QStringList{"1.10", "", "3"} << 1
                                                          << QStringList{a1, "", ""} << QStringList();
        QTest::newRow("no dots") << QStringList{"1", "2", "3"} << 0 << QStringList() << QStringList();
    }
    void levels() {
        QFETCH(QStringList, keys);
        QFETCH(int, count);
        QFETCH(QStringList, level1);
        QFETCH(QStringList, level2);
        Columns f;
        for (int n = 1; n <= 9; ++n) f.tool(qPrintable(QStringLiteral("ID_ViewLevel%1").arg(n))).setVisible(true);
        f.keys(keys);
        const int totals = f.model.mposTotals;
        f.commands().subViewAllLevels();
        QCOMPARE(int(f.model.mAltLevelCount), count);
        QCOMPARE(int(f.model.mposTotals), totals + count);
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(f.tlbMain.Tools(QStringLiteral("ID_ViewLevel%1").arg(n)).Visible(), n <= count);
        if (count >= 1) {
            QCOMPARE(f.g.TextMatrix(1, f.model.mposAlts + 1), QStringLiteral("Level 1"));
            QCOMPARE(f.column(f.model.mposAlts + 1), level1);
        }
        if (count >= 2) QCOMPARE(f.column(f.model.mposAlts + 2), level2);
        QCOMPARE(f.g.TextMatrix(1, f.model.mposTotals), QStringLiteral("Total"));
        QCOMPARE(f.col("N2"), f.model.mposUDCol + 1);
    }

};

QV_TEST_MAIN(tst_datagridcolumns)

} // namespace tests_datagridcolumns
#include "tst_datagridcolumns.moc"
