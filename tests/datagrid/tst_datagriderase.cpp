// Erasing the data grid's data: the scopes, the participants question, what
// leaves the database and what the grid reloads.
#include "DataGridModel.h"
#include "platform/db/Connection.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagriderase {

namespace {
struct Erase : FileGrid {
    Erase() {
        model.mPID = 0;
        model.mNextPersonID = 4;
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Participating) VALUES (?, ?, ?)"),
                      {{2, "Ann", 1}, {3, "Bob", 1}});
        QList<QVariantList> data, values;
        for (int pid : {0, 2, 3})
            for (const char *wrt : {"N2", "N3", "N0"}) {
                data << QVariantList{pid, "A1", wrt, "1"};
                values << QVariantList{pid, "A1", wrt, 0.5};
            }
        file.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"), data);
        file.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)"), values);
        enterDataGrid();
    }
    // The WRTs left in a table for a participant, sorted.
    QStringList left(const char *table, int pid) {
        QStringList out;
        for (const char *wrt : {"N0", "N2", "N3"})
            if (file.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PID = ? AND WRT = ?").arg(QLatin1String(table)), {pid, wrt}).toInt())
                out << QString::fromLatin1(wrt);
        return out;
    }
};
} // namespace

class tst_datagriderase : public QObject {
    Q_OBJECT
private slots:
    // Each scope and column, with and without the other participants.
    void scopes_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("column");   // grid column key made current
        QTest::addColumn<QString>("selected");  // tree node selected
        QTest::addColumn<bool>("others");
        QTest::addColumn<QStringList>("ownData");
        QTest::addColumn<QStringList>("othersData");
        QTest::addColumn<QStringList>("othersValues");
        const QStringList all{"N0", "N2", "N3"};
        QTest::newRow("all, participants too") << 1 << "N2" << "N2" << true << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("all, own only") << 1 << "N2" << "N2" << false << QStringList{} << all << all;
        QTest::newRow("plex of a leaf's parent") << 2 << "N2" << "N3" << true << QStringList{"N0"} << QStringList{"N0"} << QStringList{"N0"};
        QTest::newRow("column") << 3 << "N3" << "N3" << true << QStringList{"N0", "N2"} << QStringList{"N0", "N2"} << QStringList{"N0", "N2"};
        QTest::newRow("costs keep values") << 3 << "Costs" << "N2" << true << QStringList{"N2", "N3"} << QStringList{"N2", "N3"} << all;
        QTest::newRow("totals column: nothing") << 3 << "Total" << "N2" << true << all << all << all;
    }
    void scopes() {
        QFETCH(int, what);
        QFETCH(QString, column);
        QFETCH(QString, selected);
        QFETCH(bool, others);
        QFETCH(QStringList, ownData);
        QFETCH(QStringList, othersData);
        QFETCH(QStringList, othersValues);
        Erase f;
        f.g.Select(2, f.g.ColIndex(column));
        f.tree.setSelectedItem(f.tree.Nodes(selected));
        {
            QvTest::Prompts p;
            if (what == 1) p->expectMessage(Prompt::vbYes, QStringLiteral("Remember, you can use Edit Revert"));
            p->expectMessage(others ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Erase for all Active Participants as well?"));
            f.commands().mnuDataEditEraseWhat_Click(what);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.left("AltsData", 0), ownData);
        QCOMPARE(f.left("AltsData", 2), othersData);
        QCOMPARE(f.left("AltsData", 3), othersData);
        QCOMPARE(f.left("AltsValues", 2), othersValues);
        // The window's data are the database's again.
        QStringList inMemory;
        for (const AltData &d : f.model.mcAltsData) inMemory << d.WRT;
        inMemory.sort();
        QCOMPARE(inMemory, ownData);
        QVERIFY(f.model.mDeleteAndReplacefromCollections);
        QVERIFY(f.model.mNeedsReExtraction);
    }

    // No to erasing everything changes nothing; a participant is never asked about the others.
    void declinedAndParticipant() {
        Erase f;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Erase data for all covering objectives?"));
            f.commands().mnuDataEditEraseWhat_Click(1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.left("AltsData", 0), (QStringList{"N0", "N2", "N3"}));
        QVERIFY(!f.model.mNeedsReExtraction);

        f.model.mPID = 2;
        f.model.mFacilitator = false;
        f.g.Select(2, f.col("N2"));
        f.commands().mnuDataEditEraseWhat_Click(3);
        QCOMPARE(f.left("AltsData", 2), (QStringList{"N0", "N3"}));
        QCOMPARE(f.left("AltsData", 0), (QStringList{"N0", "N2", "N3"}));
        QCOMPARE(f.left("AltsData", 3), (QStringList{"N0", "N2", "N3"}));
    }
};

QV_TEST_MAIN(tst_datagriderase)

} // namespace tests_datagriderase
#include "tst_datagriderase.moc"
