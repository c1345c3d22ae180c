// The marks of the alternatives in the data grid: marking from a list of
// keys, reading the marks back, and the select-all and deselect-all command.
#include "DataGridModel.h"

#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridselect {

namespace {
bool marked(Grid &f, int r) { return f.g.Cell(flexcpChecked, r, f.model.mposAlts).toInt() == flexChecked; }
QColor back(Grid &f, int r) { return f.g.Cell(flexcpBackColor, r, f.model.mposAlts).value<QColor>(); }
QStringList keys(const KeyedCollection<QString> &c) {
    QStringList out;
    for (const QString &s : c) out << s;
    return out;
}
} // namespace

class tst_datagridselect : public QObject {
    Q_OBJECT
private slots:
    // Exact keys mark their rows once; unknown keys, other letter case and an
    // empty list mark nothing; the grid's own copy follows every change.
    void markFromCollection_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        QTest::newRow("one known, others not") << QStringList{"A9", "A2", "X"} << QStringList{"A2"};
        QTest::newRow("letter case counts") << QStringList{"a1", "A3"} << QStringList{"A3"};
        QTest::newRow("twice") << QStringList{"A1", "A1"} << QStringList{"A1"};
    }
    void markFromCollection() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, expected);
        Grid f;
        f.fill();
        KeyedCollection<QString> alts;
        for (const QString &s : items) alts.Add(s);
        f.commands().CheckCollectionOfAlternativesInDataGrid(alts);
        const QColor heading = back(f, 1);
        for (int r = 2; r <= 4; ++r) {
            const bool want = expected.contains(f.g.TextMatrix(r, 0));
            QCOMPARE(marked(f, r), want);
            QCOMPARE(back(f, r), want ? DataGridSupport::skyBlue2() : heading);
        }
        QCOMPARE(keys(f.v().cSelectedAlts), expected);
    }

    // Reading the marks fills an empty grid first, stops at the first row
    // without a key and renews rather than appends.
    void readMarks() {
        Grid f;
        f.model.store().mcAltsActive.Clear();
        f.model.store().mcAltsActive.Add(QStringLiteral("A1"));
        f.model.store().mcAltsActive.Add(QStringLiteral("A3"));
        f.g.setRows(2);
        f.commands().SetSelectedAlternativesCollection();
        QCOMPARE(keys(f.model.mcAltsSelected), (QStringList{"A1", "A3"}));
        f.commands().SetSelectedAlternativesCollection();
        QCOMPARE(keys(f.model.mcAltsSelected), (QStringList{"A1", "A3"}));

        f.g.setTextMatrix(3, 0, QString());   // a gap before the marked A3
        f.commands().SetSelectedAlternativesCollection();
        QCOMPARE(keys(f.model.mcAltsSelected), QStringList{"A1"});
    }

    // Select and deselect all act on the data grid tab only, leave a saved
    // model saved (the marks are the grid's, the save writes none of them)
    // and leave the read-back list alone.
    void selectDeselectAll() {
        Grid f;
        f.fill();
        f.model.mcAltsSelected.Add(QStringLiteral("A2"), QStringLiteral("A2"));
        f.Tab1.setCurrTab(0);
        f.model.changes().setUnsavedByHand(false);
        f.model.store().mcAltsActive.Clear();
        f.commands().CheckAcitiveAltsInDataFlex();
        f.commands().mnuEditSelectDeselectAll_Click(0);
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
        QVERIFY(!marked(f, 2));

        f.Tab1.setCurrTab(8);
        QCOMPARE(f.host().currentTab(), 8);
        f.model.changes().setUnsavedByHand(false);
        f.commands().mnuEditSelectDeselectAll_Click(0);
        QVERIFY(!f.model.changes().unsaved() && !f.model.mEditsNotInWorkingCopy);
        for (int r = 2; r <= 4; ++r) {
            QVERIFY(marked(f, r));
            QCOMPARE(back(f, r), DataGridSupport::skyBlue2());
        }
        QCOMPARE(keys(f.v().cSelectedAlts), (QStringList{"A1", "A2", "A3"}));
        QVERIFY(!marked(f, 5));   // spare rows stay unmarked

        f.commands().mnuEditSelectDeselectAll_Click(1);
        for (int r = 2; r <= 4; ++r) {
            QVERIFY(!marked(f, r));
            QCOMPARE(back(f, r), back(f, 1));
        }
        QVERIFY(f.v().cSelectedAlts.isEmpty());
        QCOMPARE(keys(f.model.mcAltsSelected), QStringList{"A2"});
        QVERIFY(!f.model.changes().unsaved());
    }
};

QV_TEST_MAIN(tst_datagridselect)

} // namespace tests_datagridselect
#include "tst_datagridselect.moc"
