// The data grid's undo list: typed changes of data cells are taken back
// one per command, the latest first, and the list starts empty each time
// the grid is set up. The fixture's Price (N2) is direct, Quality (N3) ratings.
#include "DataGridWindow.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridundo {

namespace {
struct Undo : WindowGrid {
    Undo() {
        asFacilitator();
        fractionPrices();
        ratings(1);
        tool("ID_DataEditUndo");
        enterDataGrid();
    }
    bool undoEnabled() { return m.tlbMain->Tools(QStringLiteral("ID_DataEditUndo")).Enabled(); }
    void undo() { m.tlbMain_ToolClick(QStringLiteral("ID_DataEditUndo")); }
};
} // namespace

class tst_datagridundo : public QObject {
    Q_OBJECT
private slots:
    // Three edits of three cells come back in reverse order, with their data and values;
    // an edit that leaves the text as it was adds nothing.
    void reverseOrder() {
        Undo f;
        f.put(2, "N2", QStringLiteral("0.9"));
        f.put(3, "N2", QStringLiteral("0.1"));
        f.put(2, "N3", QStringLiteral("0.5"));
        f.put(4, "N2", QStringLiteral("0"));   // as it was
        QCOMPARE(f.v().mcChangedData.Count(), 3);
        QVERIFY(f.undoEnabled());

        QCOMPARE(f.data("A1N3"), QStringLiteral("0.5"));
        f.undo();
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QCOMPARE(f.data("A1N3"), QStringLiteral("I1"));   // the rating's name is its intensity again
        QCOMPARE(f.value("A1N3"), 1.0);
        QCOMPARE(f.text(3, "N2"), QStringLiteral("0.1"));
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), f.col("N3"));
        f.undo();
        QCOMPARE(f.text(3, "N2"), QStringLiteral("0.4"));
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));
        QCOMPARE(f.value("A2N2"), 0.4);
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.9"));
        QVERIFY(f.undoEnabled());
        f.undo();
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.6"));
        QCOMPARE(f.value("A1N2"), 0.6);
        QCOMPARE(f.v().mcChangedData.Count(), 0);   // undoing adds no entry of its own
        QVERIFY(!f.undoEnabled());
        f.undo();                                    // an empty list: nothing
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.6"));
    }

    // Sorting the rows gives the remembered row numbers to other
    // alternatives: the list is emptied rather than undo the wrong one.
    void sortForgetsTheList() {
        Undo f;
        f.put(2, "N2", QStringLiteral("0.1"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        f.g.Select(2, f.col("N2"));
        f.m.dataGridCommands().mnuDataEditSort_Click(0);
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.undoEnabled());
        f.undo();
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.1"));
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));
    }

    // Setting the grid up again empties the list and disables the tool.
    void switchInResets() {
        Undo f;
        f.put(2, "N2", QStringLiteral("0.9"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.undoEnabled());
    }

    // The list by position and by key; a position or key it does not hold, and a key given twice, throw.
    void listByPositionAndKey() {
        cChangedData list;
        list.Add(2, 6, QStringLiteral("a"), QStringLiteral("b"));
        ChangedData &added = list.Add(3, 7, QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("k"));
        QCOMPARE(&list.Item(list.Count()), &added);
        QCOMPARE(list.Item(QStringLiteral("K")).PriorData, QStringLiteral("c"));
        QVERIFY_THROWS_EXCEPTION(QvError, list.Add(1, 1, QString(), QString(), QStringLiteral("k")));
        QVERIFY_THROWS_EXCEPTION(QvError, list.Item(3));
        QVERIFY_THROWS_EXCEPTION(QvError, list.Remove(QStringLiteral("missing")));
        list.Remove(1);
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Item(1).Row, 3);
        int rows = 0;
        for (const ChangedData &d : list) rows += d.Row;
        QCOMPARE(rows, 3);
    }
};

QV_TEST_MAIN(tst_datagridundo)

} // namespace tests_datagridundo
#include "tst_datagridundo.moc"
