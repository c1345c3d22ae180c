// Editing the data grid: ratings picked by digit and by name, the guards of
// frozen and combined data, and what a committed cell stores (map keys,
// names and new alternatives, costs, user-defined cells).
#include "DataGridModel.h"
#include "datagrid/DataGridTotals.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridedit {

namespace {
struct Edit : Grid {
    Edit() {
        model.mFacilitator = true;
        ratings(3);
        enterDataGrid();
    }
    // Opens the editor of a cell the way a click and a key do.
    void open(int r, int c) {
        g.Select(r, c);
        g.EditCell();
    }
    int press(QChar ch) {
        int key = ch.unicode();
        commands().flxData_KeyPressEdit(g.Row(), g.Col(), key);
        return key;
    }
    void commit(int r, int c, const QString &text) {
        g.Select(r, c);
        g.setTextMatrix(r, c, text);
        commands().flxData_AfterEdit(r, c);
    }
};
} // namespace

class tst_datagridedit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { gProcess().gMoveNextPending = false; }

    // A digit picks its intensity; one above their number empties the editor.
    void ratingByDigit() {
        Edit f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.open(3, f.col("N3"));
        QVERIFY(f.g.IsEditing());
        QCOMPARE(f.model.mcClusterLLcritIntensities.Count(), 3);
        QCOMPARE(f.press(QLatin1Char('2')), 0);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("Fair"));
        QCOMPARE(f.model.mcAltsData.Item(QStringLiteral("A2N3")).Data, QStringLiteral("I2"));
        QCOMPARE(f.model.mcAltsValues.Item(QStringLiteral("A2N3")).Value, 0.5);
        QCOMPARE(f.flood(3, f.col("N3")), 50.0);
        QVERIFY(qAbs(gDataGridTotals[2] - (0.5 * 0.4 + 0.3 * 0.5)) < 1e-9);

        f.open(4, f.col("N3"));
        QCOMPARE(f.press(QLatin1Char('7')), 0);
        QCOMPARE(f.g.EditText(), QString());
        QVERIFY(f.v().mClearEditOnNextKey);
        QVERIFY(!f.model.mcAltsData.Exists(QStringLiteral("A3N3")));
    }

    // The first letters of a name pick it once they name one intensity alone.
    void ratingByName() {
        Edit f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.open(4, f.col("N3"));
        f.v().mClearEditOnNextKey = false;
        f.g.setEditText(QStringLiteral("p"));
        QCOMPARE(f.press(QLatin1Char('o')), 0);
        QCOMPARE(f.text(4, "N3"), QStringLiteral("Poor"));
        QCOMPARE(f.model.mcAltsData.Item(QStringLiteral("A3N3")).Data, QStringLiteral("I3"));
        // A letter in a column that is no ratings column goes to the editor.
        f.open(4, f.col("N2"));
        QCOMPARE(f.press(QLatin1Char('x')), int('x'));
    }

    // Frozen and combined data.
    void guards() {
        Edit f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.model.store().mcNodeDefs.Item(QStringLiteral("N2")).ProtectedJudgments = true;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Frozen"));
            f.open(3, f.col("N2"));
            QCOMPARE(f.press(QLatin1Char('5')), 0);
            QV_VERIFY_PROMPTS(p);
        }
        f.model.mIsCombinedChecked = true;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Combined Model")).expectMessage(Prompt::vbOK, QStringLiteral("Frozen"));
            f.open(3, f.col("N3"));
            QCOMPARE(f.press(QLatin1Char('1')), 0);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(f.model.mIsCombinedChecked);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Combined Model"));
            f.open(3, f.col("N3"));
            QCOMPARE(f.press(QLatin1Char('1')), 0);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!f.model.mIsCombinedChecked);
        QCOMPARE(f.model.mcAltsData.Item(QStringLiteral("A2N3")).Data, QStringLiteral("I1"));
        f.model.mIsCombinedChecked = true;
        f.model.mFacilitator = false;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("No changes allowed in Combined model"));
            f.open(3, f.model.mposAlts);
            QCOMPARE(f.press(QLatin1Char('x')), 0);
            QV_VERIFY_PROMPTS(p);
        }
        // Down commits like Enter while a move to the next cell is due.
        int key = Qt::Key_Down;
        gProcess().gMoveNextPending = true;
        f.commands().flxData_KeyDownEdit(3, f.col("N2"), key, 0);
        gProcess().gMoveNextPending = false;
        QCOMPARE(key, int(Qt::Key_Return));
    }

    // Map keys are unique by exact text and stored trimmed.
    void mapKeys() {
        Edit f;
        f.commit(2, f.model.mposMID, QStringLiteral("K1"));
        QCOMPARE(f.model.mcAltsGlobal.Item(QStringLiteral("A1")).MID, QStringLiteral("K1"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("No duplicate keys are allowed."));
            f.commit(3, f.model.mposMID, QStringLiteral("K1"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.g.TextMatrix(3, f.model.mposMID), QString());
        QVERIFY(f.model.mcAltsGlobal.Item(QStringLiteral("A2")).MID.isEmpty());
        f.commit(3, f.model.mposMID, QStringLiteral("K1 "));
        QCOMPARE(f.model.mcAltsGlobal.Item(QStringLiteral("A2")).MID, QStringLiteral("K1"));
    }

    // Names: a rename, a cleared name, a new alternative whose key lies above every key in use.
    void names() {
        Edit f;
        f.commit(3, f.model.mposAlts, QStringLiteral("  Riverside "));
        QCOMPARE(f.model.mcAltsGlobal.Item(QStringLiteral("A2")).AltName, QStringLiteral("Riverside"));
        f.commit(3, f.model.mposAlts, QString());
        QCOMPARE(f.model.mcAltsGlobal.Item(QStringLiteral("A2")).AltName, QStringLiteral("Riverside"));
        QCOMPARE(f.model.mcAltsGlobal.Count(), 3);

        // Keys A1, A2 and A7 in use (one deleted before): the counter goes past the highest.
        f.model.store().mcAltsGlobal.Item(QStringLiteral("A3")).AID = QStringLiteral("A7");
        AltGlobal moved = f.model.mcAltsGlobal.Item(3);
        f.model.store().mcAltsGlobal.Remove(3);
        f.model.store().mcAltsGlobal.Add(moved, moved.AID);
        f.model.mNextAltID = 4;
        f.commit(5, f.model.mposAlts, QStringLiteral("Harbour"));
        QCOMPARE(f.g.TextMatrix(5, 0), QStringLiteral("A8"));
        QCOMPARE(f.model.mcAltsGlobal.Item(4).AltName, QStringLiteral("Harbour"));
        QCOMPARE(f.model.mNextAltID, 9);
        QCOMPARE(f.g.TextMatrix(5, f.model.mposIndex), QStringLiteral("4"));
        QVERIFY(f.v().mAltJustAdded);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
    }

    // A named inserted row stands before the alternative below it.
    void insertedRow() {
        Edit f;
        f.model.mNextAltID = 4;
        f.g.setRows(f.g.Rows() + 1);
        f.g.setRowPosition(f.g.Rows() - 1, 4);   // an empty row at the third alternative's place
        QCOMPARE(f.g.TextMatrix(5, 0), QStringLiteral("A3"));
        f.v().mNewAltRowPending = true;
        f.commit(4, f.model.mposAlts, QStringLiteral("Harbour"));
        QCOMPARE(f.model.mcAltsGlobal.Item(3).AID, QStringLiteral("A4"));
        QCOMPARE(f.model.mcAltsGlobal.Item(4).AID, QStringLiteral("A3"));
        QVERIFY(!f.v().mNewAltRowPending);
    }

    // Costs and user-defined cells.
    void costsAndUserColumns() {
        Edit f;
        f.commit(3, f.model.mposCosts, QStringLiteral("250"));
        QCOMPARE(f.model.mcAltsData.Item(QStringLiteral("A2N0")).Data, QStringLiteral("250"));
        QVERIFY(f.model.mcAltsData.Item(QStringLiteral("A2N0")).Changed);
        const int before = f.model.mcAltsData.Count();
        f.commit(6, f.model.mposCosts, QStringLiteral("99"));
        QCOMPARE(f.model.mcAltsData.Count(), before);

        f.userColumnAtTheMapKey(QStringLiteral("Notes"));   // the column stands where the map key was
        f.v().mPropagateToParticipants = true;
        f.v().mcPropagationPIDs = {QStringLiteral("2"), QStringLiteral("3")};
        f.commit(2, f.model.mposMID, QStringLiteral("near"));
        QCOMPARE(f.model.mcUDColsData.Item(QStringLiteral("2A1U1")).Data, QStringLiteral("near"));
        QCOMPARE(f.model.mcUDColsData.Item(QStringLiteral("3A1U1")).Data, QStringLiteral("near"));
        QVERIFY(!f.model.mcUDColsData.Exists(QStringLiteral("0A1U1")));
        QCOMPARE(f.model.mcUDColsDefs.Item(QStringLiteral("U1")).UDColName, QStringLiteral("Notes"));
        f.v().mcPropagationPIDs.clear();   // an export built no list: the participant shown
        f.commit(3, f.model.mposMID, QStringLiteral("far"));
        QCOMPARE(f.model.mcUDColsData.Item(QStringLiteral("0A2U1")).Data, QStringLiteral("far"));
    }
};

QV_TEST_MAIN(tst_datagridedit)

} // namespace tests_datagridedit
#include "tst_datagridedit.moc"
