// The data grid's check of an entry before the grid commits it: refusals by
// column with their messages, what a covering objective's column keeps or
// puts back by its formula, costs, and the auto-advance move.
#include "DataGridModel.h"

#include "common/ProcessState.h"
#include "datagrid/DataGridTotals.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridvalidate {

namespace {
struct Val : Grid {
    Val() {
        asFacilitator();
        model.mFmtStr = QStringLiteral("0.00");
        miscCurve();
        enterDataGrid();
        window.show();
    }
    // Types text into a cell's editor and presses Enter: true when the grid took it.
    bool enter(int r, int c, const QString &text) {
        g.Select(r, c);
        g.EditCell();
        if (!g.IsEditing()) return false;   // the grid refused to open an editor there
        g.setEditText(text);
        const bool done = g.FinishEditing(true);
        if (!done) g.FinishEditing(false);
        return done;
    }
};
} // namespace

class tst_datagridvalidate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        gProcess().gMoveNextPending = false;
        gProcess().gAutoAdvance = false;
    }

    // A user-defined column's data type refuses entries with its message.
    void userDefinedColumn_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::newRow("short -5") << int(flexDTShort) << "-5" << "";
        QTest::newRow("short 32767") << int(flexDTShort) << "32767" << "";
        QTest::newRow("short 2.5") << int(flexDTShort) << "2.5" << "Only whole numbers";
        QTest::newRow("short -32768") << int(flexDTShort) << "-32768" << "-32,767 to 32,767";
        QTest::newRow("short abc") << int(flexDTShort) << "abc" << "Only numbers allowed";
        QTest::newRow("short empty") << int(flexDTShort) << "" << "";
        QTest::newRow("long -2147483648") << int(flexDTLong) << "-2147483648" << "-2,147,483,647 to";
        QTest::newRow("long 7.5") << int(flexDTLong) << "7.5" << "Only whole numbers";
        QTest::newRow("single tiny") << int(flexDTSingle) << "1.0E-50" << "";
        QTest::newRow("single huge") << int(flexDTSingle) << "1E39" << "3.402823E38";
        QTest::newRow("single huge negative") << int(flexDTSingle) << "-1E39" << "3.402823E38";
        QTest::newRow("double text") << int(flexDTDouble) << "1,2,x" << "Only numbers allowed";
        QTest::newRow("text column") << int(flexDTString) << "anything" << "";
    }
    void userDefinedColumn() {
        QFETCH(int, type);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        Val f;
        const int c = f.userColumnAtTheMapKey(QStringLiteral("Count"));
        f.g.setColDataType(c, type);
        QvTest::Prompts p;
        // The column stands where the map key lives, so its editor asks first.
        p->expectMessage(Prompt::vbYes, "determines the association with the alternative");
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        QCOMPARE(f.enter(2, c, entry), message.isEmpty());
        QV_VERIFY_PROMPTS(p);
    }

    // Below the last alternative only a name is taken; keys and index never.
    void rowGateAndFixedColumns() {
        Val f;
        QvTest::Prompts p;
        QVERIFY(!f.enter(5, f.col("N2"), QStringLiteral("0.5")));
        QVERIFY(!f.enter(5, f.model.mposCosts, QStringLiteral("5")));
        QVERIFY(f.enter(5, f.model.mposAlts, QStringLiteral("Barn")));
        QVERIFY(!f.enter(2, 1, QStringLiteral("7")));
        QV_VERIFY_PROMPTS(p);
    }

    // Only the facilitator adds or renames alternatives; anyone may empty a name.
    void namesByFacilitatorOnly() {
        Val f;
        f.model.mPID = 2;
        f.model.mFacilitator = false;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Only the Facilitator can add/modify alternatives"));
            QVERIFY(!f.enter(2, f.model.mposAlts, QStringLiteral("Castle")));
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(f.enter(2, f.model.mposAlts, QString()));
        f.model.mPID = 1;
        f.model.mFacilitator = true;
        QVERIFY(f.enter(3, f.model.mposAlts, QStringLiteral("Castle")));
    }

    // A cost is kept as its value in the grid's format; a text is refused and emptied.
    void costs() {
        Val f;
        QVERIFY(f.enter(3, f.model.mposCosts, QStringLiteral("12.3456")));
        QCOMPARE(f.model.mcAltsValues.Item(QStringLiteral("A2N0")).Value, 12.35);
        QVERIFY(f.model.mcAltsValues.Item(QStringLiteral("A2N0")).Changed);
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mAltValuesChanged);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("'Costs' column accepts only numeric values"));
        f.g.Select(4, f.model.mposCosts);
        f.g.EditCell();
        f.g.setEditText(QStringLiteral("x"));
        QVERIFY(!f.g.FinishEditing(true));
        QCOMPARE(f.g.EditText(), QString());
        f.g.FinishEditing(false);
        QV_VERIFY_PROMPTS(p);
    }

    // A column without a data formula keeps its text and changes nothing.
    void columnWithoutFormula() {
        Val f;
        const int c = f.col("N4");   // pairwise
        const QString before = f.g.TextMatrix(2, c);
        const double total = gDataGridTotals[1];
        const int dataCount = f.model.mcAltsData.Count();
        gProcess().gAutoAdvance = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A formula must be defined"));
        QVERIFY(f.enter(2, c, QStringLiteral("0.9")));
        gProcess().gAutoAdvance = false;
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g.TextMatrix(2, c), before);
        QCOMPARE(gDataGridTotals[1], total);
        QCOMPARE(f.model.mcAltsData.Count(), dataCount);
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), c);
    }

    // What a covering objective's column keeps, by its formula; "0" is a text, 0.0 is not.
    void entryByFormula_data() {
        QTest::addColumn<QString>("nid");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("stored");
        QTest::newRow("direct 0.4") << "N2" << "0.4" << true;
        QTest::newRow("direct 1.2") << "N2" << "1.2" << false;
        QTest::newRow("direct -0.4") << "N2" << "-0.4" << false;
        QTest::newRow("direct 0") << "N2" << "0" << true;
        QTest::newRow("direct 0.0") << "N2" << "0.0" << false;
        QTest::newRow("incr -3") << "N5" << "-3" << true;
        QTest::newRow("incr 250") << "N5" << "250" << true;
        QTest::newRow("incr abc") << "N5" << "abc" << false;
        QTest::newRow("incr 0.0") << "N5" << "0.0" << false;
        QTest::newRow("incr 0") << "N5" << "0" << true;
        QTest::newRow("ratings 0.7") << "N3" << "0.7" << true;
        QTest::newRow("ratings 3") << "N3" << "3" << false;
    }
    void entryByFormula() {
        QFETCH(QString, nid);
        QFETCH(QString, entry);
        QFETCH(bool, stored);
        Val f;
        const int c = f.g.ColIndex(nid);
        const QString key = QStringLiteral("A3") + nid;
        const QString before = f.g.TextMatrix(4, c);
        const AltData *old = f.model.mcAltsData.Find(key);
        const QString oldDatum = old ? old->Data : QStringLiteral("<none>");
        QVERIFY(f.enter(4, c, entry));
        if (stored) {
            QCOMPARE(f.g.TextMatrix(4, c), entry);
            QCOMPARE(f.model.mcAltsData.Item(key).Data, entry);
            QVERIFY(f.model.mcAltsValues.Exists(key));
        } else {
            QCOMPARE(f.g.TextMatrix(4, c), before);
            QCOMPARE(f.data(qPrintable(key)), oldDatum);
        }
    }

    // A datum longer than the model file's data column is refused in the
    // editor with the limit, the alternative and the objective named; one of
    // the full width is kept. Costs are data of the file as well.
    void datumTooLong_data() {
        QTest::addColumn<QString>("nid");   // empty: the costs column
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");   // empty: kept
        QTest::newRow("incr, 15 characters") << "N5" << "123456789012345" << "";
        QTest::newRow("incr, 18 characters") << "N5" << "1234567890.1234567"
                                             << "The data of \"Loft\" under \"Misc\" can be at most 15 characters long; "
                                                "\"1234567890.1234567\" has 18.";
        QTest::newRow("incr expression") << "N5" << "100+200+300+400+500" << "under \"Misc\" can be at most 15";
        QTest::newRow("direct") << "N2" << "0.1234567890123456" << "The data of \"Loft\" under \"Price\" can be at most 15";
        QTest::newRow("ratings number") << "N3" << "0.12345678901234567" << "under \"Quality\" can be at most 15";
        QTest::newRow("costs") << "" << "12345678901234567" << "The data of \"Loft\" under \"Costs\" can be at most 15";
    }
    void datumTooLong() {
        QFETCH(QString, nid);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        Val f;
        const int c = nid.isEmpty() ? f.model.mposCosts : f.g.ColIndex(nid);
        const QString key = QStringLiteral("A3") + (nid.isEmpty() ? QStringLiteral("N0") : nid);
        const QString before = f.g.TextMatrix(4, c);
        const QString oldDatum = f.data(qPrintable(key));
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        QCOMPARE(f.enter(4, c, entry), message.isEmpty());
        QV_VERIFY_PROMPTS(p);
        if (message.isEmpty()) {
            QCOMPARE(f.data(qPrintable(key)), entry);
            return;
        }
        QCOMPARE(f.g.TextMatrix(4, c), before);
        QCOMPARE(f.data(qPrintable(key)), oldDatum);
    }

    // An accepted entry's value reaches the row's total at once.
    void totalFollows() {
        Val f;
        const double before = gDataGridTotals[2];
        QVERIFY(f.enter(3, f.col("N2"), QStringLiteral("0.9")));
        QCOMPARE(f.model.mcAltsValues.Item(QStringLiteral("A2N2")).Value, 0.9);
        QVERIFY(f.enter(3, f.col("N5"), QStringLiteral("50")));
        QCOMPARE(f.model.mcAltsValues.Item(QStringLiteral("A2N5")).Value, 0.5);
        QVERIFY(gDataGridTotals[2] > before);
    }

    // Auto-advance down wraps to the next column's first row, right wraps to the next row.
    void autoAdvance() {
        Val f;
        gProcess().gAutoAdvance = true;
        const int last = f.g.Cols() - 1;
        QVERIFY(f.enter(2, f.col("N2"), QStringLiteral("0.3")));
        QCOMPARE(f.g.Row(), 3);
        QVERIFY(f.enter(4, last, QStringLiteral("7")));
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), f.model.mposUDCol + 1);
        f.model.mDataMoveNextDirection = 1;
        QVERIFY(f.enter(3, last, QStringLiteral("8")));
        QCOMPARE(f.g.Row(), 4);
        QCOMPARE(f.g.Col(), f.model.mposCosts + 1);
        QVERIFY(f.enter(4, last, QStringLiteral("9")));
        QCOMPARE(f.g.Row(), 2);
        // While pasting, the cell's text is the entry: it is not written again and nothing moves.
        f.model.mDataMoveNextDirection = 0;
        f.g.Select(3, f.col("N2"));
        f.g.setTextMatrix(3, f.col("N2"), QStringLiteral("0.6"));
        f.host().setPastingDataCell(true);
        bool cancel = false;
        f.commands().flxData_ValidateEdit(3, f.col("N2"), cancel);
        f.host().setPastingDataCell(false);
        gProcess().gAutoAdvance = false;
        QVERIFY(!cancel);
        QCOMPARE(f.model.mcAltsData.Item(QStringLiteral("A2N2")).Data, QStringLiteral("0.6"));
        QCOMPARE(f.g.Row(), 3);
    }

    // A rating picked by its digit lands in the cell it was typed in, auto-advance or not.
    void ratingPickStaysInItsCell() {
        Val f;
        llCritIntensity li;
        li.WRT = QStringLiteral("N3");
        li.IID = QStringLiteral("I1");
        li.Lpriority = 1.0;
        f.model.store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
        gProcess().gAutoAdvance = true;
        const int c = f.col("N3");
        f.g.Select(4, c);
        f.g.EditCell();
        int key = '1';
        f.commands().flxData_KeyPressEdit(4, c, key);
        gProcess().gAutoAdvance = false;
        QCOMPARE(key, 0);
        QCOMPARE(f.model.mcAltsData.Item(QStringLiteral("A3N3")).Data, QStringLiteral("I1"));
        QCOMPARE(f.text(4, "N3"), QStringLiteral("Excellent"));
        QVERIFY(!f.model.mcAltsData.Exists(QStringLiteral("A1N4")));   // where the cursor would have gone
    }
};

QV_TEST_MAIN(tst_datagridvalidate)

} // namespace tests_datagridvalidate
#include "tst_datagridvalidate.moc"
