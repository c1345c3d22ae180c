// Commands on whole rows of the data grid: deleting an alternative, sorting
// the rows by a column, and extracting the marked rows.
#include "DataGridModel.h"
#include "datagrid/DataGridTotals.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridalts {

namespace {
// Every test starts from this state. The file rows go in before fill(), and a test that changes
// the alternatives afterwards calls fill() again so that the grid has them too. Alternatives begin
// at grid row 2, below two heading rows, so A1, A2 and A3 are at rows 2, 3 and 4.
struct Rows : FileGrid {
    Rows() {
        model.mPID = 0;
        // A2 has values under two PIDs, 0 and 2, while the model is set to 0. Deleting A2 must
        // clear both, and the A1 row is there to show that other alternatives keep theirs.
        file.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)"),
                      {{0, "A2", "N2", 0.4}, {2, "A2", "N3", 0.5}, {0, "A1", "N2", 0.6}});
        file.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"),
                      {{0, "A2", "N2", "8"}});
        file.exec(QStringLiteral("INSERT INTO Documents (NID) VALUES (?)"), {"A2"});
        fill();
    }
    // The table name is put into the SQL text because a placeholder can stand only for a value;
    // the key is bound. No PID is given, so the rows of all participants count.
    int count(const char *table, const char *aid) {
        return file.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE AID = ?").arg(QLatin1String(table)), {aid}).toInt();
    }
    // The order matters as well as the keys: tests compare this list with column 0 of the grid to
    // see that model and rows agree.
    QStringList globals() { return QvTest::alternativeKeys(model); }
};
} // namespace

class tst_datagridalts : public QObject {
    Q_OBJECT
private slots:
    // A confirmed delete takes the alternative out of the grid, the model,
    // the hierarchy and its values and document rows; its data rows stay.
    void deleteAlternative() {
        Rows f;
        // The blanks and the second word test how the question quotes a name: from "  Parkside
        // Gardens " it must show just "Parkside" in the brackets.
        f.model.store().mcAltsGlobal.Item(QStringLiteral("A2")).AltName = QStringLiteral("  Parkside Gardens ");
        f.fill();
        f.g.Select(3, f.col("N2"));
        {
            // Each Prompts has its own block, so the expectations of the cancelled try are gone
            // before the confirmed one sets its own.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, QStringLiteral("alternative (Parkside)"));
            f.commands().mnuDataEditDeleteAlternative_Click(false);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.globals(), (QStringList{"A1", "A2", "A3"}));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Do you really want to delete this Alternative?"));
            f.commands().mnuDataEditDeleteAlternative_Click(false);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.globals(), (QStringList{"A1", "A3"}));
        QCOMPARE(f.column(0), (QStringList{"A1", "A3"}));
        // A3 keeps its key but moves up a row, so its running number changes from 3 to 2.
        QCOMPARE(f.column(f.model.mposIndex), (QStringList{"1", "2"}));
        QCOMPARE(f.model.mcAltsActive.Count(), 2);
        // Values are keyed by the alternative's key followed by the objective's, here A2 and N2.
        QVERIFY(!f.model.mcAltsValues.Exists(QStringLiteral("A2N2")));
        QCOMPARE(f.count("AltsValues", "A2"), 0);
        QCOMPARE(f.count("AltsValues", "A1"), 1);
        QCOMPARE(f.file.scalar(QStringLiteral("SELECT count(*) FROM Documents WHERE NID = 'A2'")).toInt(), 0);
        QCOMPARE(f.count("AltsData", "A2"), 1);
        QVERIFY(f.model.mAltDataChanged);
    }

    // What the delete refuses, even quietly.
    void deleteRefused_data() {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QString>("message");
        // The participant row is refused although the facilitator flag is set, so the flag alone
        // is not enough. The ideal row uses PID 0 with the flag set, which passes that first
        // condition and brings up the other message.
        QTest::newRow("participant") << 2 << true << false << "Open Facilitator or Combined model";
        QTest::newRow("combined, not facilitator") << 1 << false << false << "Open Facilitator or Combined model";
        QTest::newRow("ideal row") << 0 << true << true << "To disable Ideal use Tools | Options menu";
    }
    void deleteRefused() {
        QFETCH(int, pid);
        QFETCH(bool, facilitator);
        QFETCH(bool, ideal);
        QFETCH(QString, message);
        Rows f;
        f.model.mPID = pid;
        f.model.mFacilitator = facilitator;
        f.model.mIdealAltInDataGrid = ideal;
        // Row 2 is the first alternative, the one refused when mIdealAltInDataGrid is on.
        f.g.Select(2, f.col("N2"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        f.commands().mnuDataEditDeleteAlternative_Click(true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.globals(), (QStringList{"A1", "A2", "A3"}));
        QCOMPARE(f.column(0), (QStringList{"A1", "A2", "A3"}));
    }

    // A heading row moves the cursor to the first alternative; an empty name
    // removes only a pending new row.
    void deleteWithoutAlternative() {
        Rows f;
        // No Prompts is set up in this test, as neither a heading row nor an empty name should
        // lead to a question.
        f.g.Select(1, 0);
        f.commands().mnuDataEditDeleteAlternative_Click(false);
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), f.model.mposUDCol + 1);

        const int rows = f.g.Rows();
        // The three alternatives end at row 4, so row 6 has no name. The same call is made twice
        // there: without the pending flag the row count stays, with it one row goes and the flag
        // is cleared.
        f.g.Select(6, f.model.mposAlts);
        f.commands().mnuDataEditDeleteAlternative_Click(false);
        QCOMPARE(f.g.Rows(), rows);
        f.v().mNewAltRowPending = true;
        f.commands().mnuDataEditDeleteAlternative_Click(false);
        QCOMPARE(f.g.Rows(), rows - 1);
        QVERIFY(!f.v().mNewAltRowPending);
        QCOMPARE(f.globals(), (QStringList{"A1", "A2", "A3"}));
    }

    // The rows follow the column's kind, the global alternatives follow the
    // rows, and the running numbers start again at 1.
    void sortRows_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("names ascending, case ignored") << "Alternat" << 0 << QStringList{"A3", "A2", "A1"};
        QTest::newRow("names descending") << "Alternat" << 1 << QStringList{"A1", "A2", "A3"};
        QTest::newRow("direct data as numbers") << "N2" << 0 << QStringList{"A3", "A2", "A1"};
        // Descending by number puts A10 first, since 10 is above 3. Compared as text it would come
        // between A2 and A1.
        QTest::newRow("keys by number") << "AID" << 1 << QStringList{"A10", "A3", "A2", "A1"};
    }
    void sortRows() {
        QFETCH(QString, column);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        Rows f;
        // A10 is added just for the case that expects it; the other cases keep three alternatives.
        if (expected.contains(QStringLiteral("A10"))) f.alt("A10", "Zed");
        f.fill();
        // Cleared after the set-up, so that the edit flag checked at the end comes from the sort.
        f.model.changes().setUnsavedByHand(false);
        // The sort takes its column from the cursor, so the selection has to come before the
        // command.
        f.g.Select(2, f.g.ColIndex(column));
        f.commands().mnuDataEditSort_Click(order);
        QCOMPARE(f.column(0), expected);
        QCOMPARE(f.globals(), expected);
        QStringList numbers;
        for (int i = 1; i <= expected.size(); ++i) numbers << QString::number(i);
        QCOMPARE(f.column(f.model.mposIndex), numbers);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
    }

    // Equal displayed totals warn once after the sort; the totals array holds
    // the sorted totals. One alternative is left alone.
    void sortTotals() {
        Rows f;
        f.g.Select(2, f.model.mposTotals);
        // Rows 2 and 4 tie at 0.300, which sets off the warning. Ascending order then gives 0.100,
        // 0.300, 0.300.
        f.g.setTextMatrix(2, f.model.mposTotals, QStringLiteral("0.300"));
        f.g.setTextMatrix(3, f.model.mposTotals, QStringLiteral("0.100"));
        f.g.setTextMatrix(4, f.model.mposTotals, QStringLiteral("0.300"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("same Total values displayed"));
            f.commands().mnuDataEditSort_Click(0);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.column(f.model.mposTotals), (QStringList{"0.100", "0.300", "0.300"}));
        // Totals are counted from 1, not from the grid row: entry 1 belongs to row 2 and entry 3
        // to row 4. Three alternatives give a size of 5.
        QCOMPARE(gDataGridTotals.size(), size_t(5));
        QCOMPARE(gDataGridTotals[1], 0.1);
        QCOMPARE(gDataGridTotals[3], 0.3);

        // Row 4 held the second 0.300; changing it removes the tie.
        f.g.setTextMatrix(4, f.model.mposTotals, QStringLiteral("0.500"));
        f.commands().mnuDataEditSort_Click(1);   // all different: no message
        QCOMPARE(f.column(f.model.mposTotals), (QStringList{"0.500", "0.300", "0.100"}));

        // With A1 alone left in the model, the sort must not mark an edit. The flag is cleared
        // first because the earlier sorts set it.
        f.model.store().mcAltsGlobal.Remove(QStringLiteral("A3"));
        f.model.store().mcAltsGlobal.Remove(QStringLiteral("A2"));
        f.model.changes().setUnsavedByHand(false);
        f.commands().mnuDataEditSort_Click(0);
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
    }

    // Extracting needs two marked rows.
    void extractNeedsTwo() {
        Rows f;
        KeyedCollection<QString> one;
        one.Add(QStringLiteral("A2"));
        // The marked keys are handed over before the command runs. With one key the command stops
        // at its message: no re-extraction is requested and all three alternatives stay active.
        f.commands().CheckCollectionOfAlternativesInDataGrid(one);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("select two or more rows before proceeding."));
        f.commands().mnuDataEditExtractToHierarchy_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.model.mNeedsReExtraction);
        QCOMPARE(f.model.mcAltsActive.Count(), 3);
    }
};

QV_TEST_MAIN(tst_datagridalts)

} // namespace tests_datagridalts
#include "tst_datagridalts.moc"
