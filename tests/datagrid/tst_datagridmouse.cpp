// The mouse and keys on the data grid: heading popups, selection marks,
// the guard before an edit, commands by name, Delete, dragging a value and
// the scroll tip.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace tests_datagridmouse {

namespace {
struct Mouse : Grid {
    Mouse() {
        model.mFacilitator = true;
        showDataGrid();
        model.changes().setUnsavedByHand(false);
    }
    // A right-click on a cell; true when a popup menu was shown (and closed).
    bool rightClick(int r, int c) {
        bool saw = false;
        QTimer::singleShot(100, &window, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                saw = true;
                popup->close();
            }
        });
        const QRect cell = g.CellRect(r, c);
        if (cell.isEmpty()) return false;
        QTest::mouseMove(g.viewport(), cell.center());
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, cell.center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, cell.center());
        QTest::qWait(150);
        return saw;
    }
    bool checked(int r) { return g.Cell(flexcpChecked, r, model.mposAlts).toInt() == flexChecked; }
    bool refused(int r, int c) {
        bool cancel = false;
        commands().flxData_BeforeEdit(r, c, cancel);
        return cancel;
    }
};
} // namespace

class tst_datagridmouse : public QObject {
    Q_OBJECT
private slots:
    // A right-click on a name toggles its mark; on an empty row it only marks the model changed.
    void rightClickSelects() {
        Mouse f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.g.setColWidth(0, 800);
        f.g.setColWidth(1, 800);
        f.g.setColWidth(2, 800);
        const int c = f.model.mposAlts;
        for (int r = 2; r <= 4; ++r) f.g.setCell(flexcpChecked, r, c, int(flexUnchecked));
        f.commands().subCollectSelectedAlts();
        f.rightClick(3, c);
        QVERIFY(f.checked(3));
        QCOMPARE(f.g.Cell(flexcpBackColor, 3, c).value<QColor>(), DataGridSupport::skyBlue2());
        QVERIFY(f.v().cSelectedAlts.Exists("A2"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        f.rightClick(3, c);
        QVERIFY(!f.checked(3));
        QVERIFY(!f.v().cSelectedAlts.Exists("A2"));
        // Below the alternatives nothing gets a mark.
        f.model.changes().setUnsavedByHand(false);
        f.rightClick(5, c);
        QVERIFY(!f.checked(5));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        // A left click changes no mark.
        const QRect cell = f.g.CellRect(2, c);
        QTest::mouseClick(f.g.viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!f.checked(2));
    }

    void beforeEdit_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("refused");
        // Three alternatives stand in rows 2 to 4.
        QTest::newRow("name below the last") << 5 << "Alternat" << false;
        QTest::newRow("name two below") << 6 << "Alternat" << true;
        QTest::newRow("column 0") << 2 << "AID" << true;
        QTest::newRow("totals") << 2 << "Total" << true;
        QTest::newRow("objective below the last") << 5 << "N2" << true;
        QTest::newRow("objective") << 4 << "N2" << false;
        QTest::newRow("cost") << 2 << "Costs" << false;
    }
    void beforeEdit() {
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(bool, refused);
        Mouse f;
        QCOMPARE(f.refused(row, f.g.ColIndex(column)), refused);
    }

    // Editing a name takes its mark off; leaving the cell puts it back.
    void nameEditRestoresMark() {
        Mouse f;
        f.g.setCell(flexcpChecked, 2, f.model.mposAlts, int(flexChecked));
        f.commands().subCollectSelectedAlts();
        f.g.Select(2, f.model.mposAlts);
        QVERIFY(!f.refused(2, f.model.mposAlts));
        QVERIFY(!f.checked(2));
        f.commands().flxData_LeaveCell();
        QVERIFY(f.checked(2));
        QVERIFY(!f.v().mRestoreSelectedCheck);
    }

    void mapKeyAsks() {
        Mouse f;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("association with the alternative in the external database.  Do you"))
            .expectMessage(Prompt::vbYes, QStringLiteral("Do you really want to change it?"));
        QVERIFY(f.refused(2, f.model.mposMID));
        QVERIFY(!f.refused(2, f.model.mposMID));
        QV_VERIFY_PROMPTS(p);
    }

    // A participant's double-click on a name asks nothing.
    void doubleClickParticipant() {
        Mouse f;
        f.model.mFacilitator = false;
        f.g.Select(2, f.model.mposAlts);
        QvTest::Prompts p;
        f.commands().flxData_DblClick();
        QV_VERIFY_PROMPTS(p);
    }

    // Delete erases a DIRECT datum and value; a column without a formula, or a participant's cost, keeps it.
    void deleteKey() {
        Mouse f;
        int key = Qt::Key_Delete;
        f.g.Select(2, f.col("N2"));
        f.commands().flxData_KeyDown(key, 0);
        QVERIFY(!f.model.mcAltsData.Exists("A1N2"));
        QVERIFY(!f.model.mcAltsValues.Exists("A1N2"));
        QCOMPARE(f.text(2, "N2"), QString());
        QVERIFY(f.model.mNeedsReExtraction && f.model.mEditsNotInWorkingCopy);
        QCOMPARE(f.text(3, "N2"), QStringLiteral("8"));

        f.datum("A1", "N5", "misc", 0.0);
        f.g.Select(2, f.col("N5"));
        f.commands().flxData_KeyDown(key, 0);
        QVERIFY(f.model.mcAltsData.Exists("A1N5"));

        f.model.mFacilitator = false;
        f.g.Select(2, f.model.mposCosts);
        const QString cost = f.g.TextMatrix(2, f.model.mposCosts);
        f.commands().flxData_KeyDown(key, 0);
        QCOMPARE(f.g.TextMatrix(2, f.model.mposCosts), cost);
        QCOMPARE(f.model.mcAltsData.Find("A1N0")->Data, QStringLiteral("12.0"));
    }

    // Down on the grid's last name row asks before adding one.
    void addRowQuestion() {
        Mouse f;
        f.g.setRows(6);   // the row below the last alternative is the grid's last
        f.g.Select(5, f.model.mposAlts);
        const int rows = f.g.Rows();
        QCOMPARE(f.g.Row(), rows - 1);
        int key = Qt::Key_Down;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Add row?")).expectMessage(Prompt::vbYes, QStringLiteral("Add row?"));
        f.commands().flxData_KeyUp(key, 0);
        QCOMPARE(f.g.Rows(), rows);
        f.commands().flxData_KeyUp(key, 0);
        QCOMPARE(f.g.Rows(), rows + 1);
        QV_VERIFY_PROMPTS(p);
    }

    // Enter after naming a new alternative moves into a new last row without a question;
    // leaving an inserted row that got no name removes it.
    void newRows() {
        Mouse f;
        f.g.setRows(6);
        f.g.Select(5, f.model.mposAlts);
        f.v().mAltJustAdded = true;
        int key = Qt::Key_Return;
        f.commands().flxData_KeyUp(key, 0);
        QCOMPARE(f.g.Rows(), 7);
        QVERIFY(!f.v().mAltJustAdded);
        QVERIFY(!f.v().mAddingDataRow);

        const int rows = f.g.Rows();
        f.g.Select(5, f.model.mposAlts);
        f.v().mNewAltRowPending = true;
        f.commands().flxData_LeaveCell();
        QCOMPARE(f.g.Rows(), rows - 1);
        QVERIFY(!f.v().mNewAltRowPending);
    }

    // A drag across a DIRECT cell sets a value; short moves change nothing.
    void dragSetsValue() {
        Mouse f;
        const int c = f.col("N2");
        f.g.setColWidth(c, 2000);
        f.g.Select(3, c);
        f.v().mDataPriorRow = 3;
        const QRect cell = f.g.CellRect(3, c);
        QTest::mouseMove(f.g.viewport(), cell.center());   // the pointer's row is 3
        const double left = f.g.ColPos(c);
        f.v().mDataMouseDownX = int(left + 1000);
        f.commands().flxData_MouseMove(1, 0, left + 1010, 0);
        QCOMPARE(f.text(3, "N2"), QStringLiteral("8"));
        f.commands().flxData_MouseMove(1, 0, left + 1500, 0);
        QCOMPARE(f.flood(3, c), 75.0);
        QCOMPARE(f.text(3, "N2"), DataGridSupport::fmt(f.model, 0.75));
        f.commands().flxData_MouseUp(1, 0, left + 1500, 0);
        QCOMPARE(f.model.mcAltsData.Find("A2N2")->Data, DataGridSupport::fmt(f.model, 0.75));
        QVERIFY(f.model.mAltDataChanged);
        QVERIFY(!f.v().mDataValueDragged);
        QCOMPARE(f.v().mDataMouseDownX, 0);
    }

    void scrollTip() {
        Mouse f;
        QCOMPARE(f.commands().flxData_ShowScrollTip(4), QStringLiteral(" 3) Loft"));
    }
};

QV_TEST_MAIN(tst_datagridmouse)

} // namespace tests_datagridmouse
#include "tst_datagridmouse.moc"
