// A rating intensity picked from the strip above the data grid into the
// current cell: which clicks pick, what the cell and the datum get, and where
// the cursor goes afterwards.
#include "DataGridModel.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridintensity {

namespace {
struct Pick : Grid {
    Pick() {
        model.mFacilitator = true;
        formula("N5", "4");
        ratings(3, {"N3", "N5"});
        // The band above the grid shows the intensities, not the data limits.
        tool("ID_ViewFormulaMustsChoice_2", ToolKind::StateButton).setState(0);
        tool("ID_ViewFormulaMustsChoice_1", ToolKind::StateButton).setState(1);
        showDataGrid();
        window.show();   // the band above the grid, as the view's panes show it
    }
    FlexGrid &list() { return *host().flxIntens(); }
    // The cell becomes current, which puts its objective's intensities in the strip.
    void enter(int r, const char *nid) { g.Select(r, col(nid)); }
    void clickList(int r, int c) {
        const QRect cell = list().CellRect(r, c);
        QVERIFY(!cell.isEmpty());
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, cell.center());
    }
    void pick(int i) {
        list().Select(0, i);
        commands().subApplyIntensityToDataCell();
    }
    const AltData *datum(const char *key) { return model.mcAltsData.Find(QString::fromLatin1(key)); }
};
} // namespace

class tst_datagridintensity : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gMoveNextPending = false;
        gProcess().gAutoAdvance = false;
    }

    // The name and priority rows pick; the identifier row does not.
    void clickOnTheStripPicks_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("picks");
        QTest::newRow("name") << 0 << true;
        QTest::newRow("number and priority") << 1 << true;
        QTest::newRow("identifier") << 2 << false;
    }
    void clickOnTheStripPicks() {
        QFETCH(int, row);
        QFETCH(bool, picks);
        Pick f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.enter(3, "N3");
        QVERIFY(f.list().isVisible());
        f.model.changes().setUnsavedByHand(false);
        if (f.list().RowHeight(row) > 0) {
            f.clickList(row, 2);
        } else {   // the identifier row is not shown: the program selects it
            f.list().Select(row, 2);
            f.commands().subApplyIntensityToDataCell();
        }
        QCOMPARE(f.text(3, "N3"), picks ? QStringLiteral("Poor") : QStringLiteral("X9"));
        QCOMPARE(f.datum("A2N3")->Data, picks ? QStringLiteral("I3") : QStringLiteral("X9"));
        QCOMPARE(f.datum("A2N3")->Changed, picks);
        QCOMPARE(f.model.mEditsNotInWorkingCopy, picks);
        if (!picks) return;
        QCOMPARE(f.flood(3, f.col("N3")), 33.0);
        QVERIFY(qAbs(f.model.mcAltsValues.Item(QStringLiteral("A2N3")).Value - 1.0 / 3) < 1e-6);
        // Auto-advance off: the cursor stays on the cell.
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), f.col("N3"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);   // the undo list has the change
    }

    // A press beside the strip's columns makes the next click on it do nothing as well.
    void pressBesideTheColumnsSkipsTheNextClick() {
        Pick f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.enter(3, "N3");
        for (int c = 0; c < f.list().Cols(); ++c) f.list().setColWidth(c, 300);
        const QPoint beside(f.list().viewport()->width() - 2, 2);
        int r = -1, c = -1;
        QVERIFY(!f.list().HitTest(beside, r, c));
        QTest::mouseClick(f.list().viewport(), Qt::LeftButton, {}, beside);
        QVERIFY(f.v().mIntensIgnoreClick);
        f.clickList(0, 0);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("X9"));
        QVERIFY(!f.v().mIntensIgnoreClick);
        f.clickList(0, 0);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("Excellent"));
    }

    // Outside a ratings column the pick stores nothing.
    void otherColumnsTakeNothing() {
        Pick f;
        f.enter(3, "N3");
        f.list().Select(0, 0);
        f.g.Select(2, f.col("N2"));
        f.commands().subApplyIntensityToDataCell();
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QCOMPARE(f.datum("A1N2")->Data, QStringLiteral("12"));
        f.g.Select(2, f.model.mposAlts);
        f.commands().subApplyIntensityToDataCell();
        QCOMPARE(f.g.TextMatrix(2, f.model.mposAlts).trimmed(), QStringLiteral("Tower"));
    }

    // A frozen column, and the combined participant while entry is refused, take no pick.
    void guardedCellsTakeNothing_data() {
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<bool>("combined");
        QTest::newRow("frozen") << true << false;
        QTest::newRow("combined, refused") << false << true;
    }
    void guardedCellsTakeNothing() {
        QFETCH(bool, frozen);
        QFETCH(bool, combined);
        Pick f;
        QvTest::Prompts prompts;
        f.enter(3, "N3");
        f.model.store().mcNodeDefs.Item(QStringLiteral("N3")).ProtectedJudgments = frozen;
        f.model.mIsCombinedChecked = combined;
        f.model.changes().setUnsavedByHand(false);
        if (combined) prompts->expectMessage(Prompt::vbNo, QStringLiteral("Normally data is not entered into a Combined Model"));
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("Frozen"));
        f.pick(0);
        QV_VERIFY_PROMPTS(prompts);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("X9"));
        QCOMPARE(f.datum("A2N3")->Data, QStringLiteral("X9"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
    }

    // A cell without a datum gets a new one; a long name is cut to 15 characters.
    void newDatumAndShortenedName() {
        Pick f;
        f.model.store().mcIntensities.Item(QStringLiteral("I2")).IntensityName = QStringLiteral("Exceptionally good work");
        f.enter(4, "N3");
        QVERIFY(!f.datum("A3N3"));
        f.pick(1);
        QVERIFY(f.datum("A3N3"));
        QCOMPARE(f.datum("A3N3")->Data, QStringLiteral("I2"));
        QCOMPARE(f.datum("A3N3")->AID, QStringLiteral("A3"));
        QCOMPARE(f.datum("A3N3")->WRT, QStringLiteral("N3"));
        QVERIFY(f.datum("A3N3")->Changed);
        QCOMPARE(f.text(4, "N3"), QStringLiteral("Exceptionally g"));
    }

    // With auto-advance the cursor moves on and wraps to row 2 of the first objective.
    void autoAdvanceMovesOn_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<QString>("to");
        QTest::newRow("down") << 0 << 3 << "N3" << 4 << "N3";
        QTest::newRow("down, last row") << 0 << 4 << "N3" << 2 << "N4";
        QTest::newRow("down, last cell") << 0 << 4 << "N5" << 2 << "N2";
        QTest::newRow("across") << 1 << 3 << "N3" << 3 << "N4";
        QTest::newRow("across, last column") << 1 << 3 << "N5" << 4 << "N2";
        QTest::newRow("across, last cell") << 1 << 4 << "N5" << 2 << "N2";
    }
    void autoAdvanceMovesOn() {
        QFETCH(int, direction);
        QFETCH(int, row);
        QFETCH(QString, from);
        QFETCH(int, toRow);
        QFETCH(QString, to);
        Pick f;
        f.model.mDataMoveNextDirection = qint16(direction);
        f.enter(row, from.toLatin1().constData());
        gProcess().gAutoAdvance = true;
        f.pick(0);
        gProcess().gAutoAdvance = false;
        QCOMPARE(f.g.TextMatrix(row, f.col(from.toLatin1().constData())), QStringLiteral("Excellent"));
        QCOMPARE(f.g.Row(), toRow);
        QCOMPARE(f.g.Col(), f.col(to.toLatin1().constData()));
        QVERIFY(!f.host().mMovingAfterIntensityPick());
    }

    // A digit typed into the cell picks through the same step: one undo entry, the cursor moves on.
    void digitPicksOnce() {
        Pick f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.enter(3, "N3");
        f.g.EditCell();
        QVERIFY(f.g.IsEditing());
        gProcess().gAutoAdvance = true;
        int key = '3';
        f.commands().flxData_KeyPressEdit(3, f.col("N3"), key);
        gProcess().gAutoAdvance = false;
        QCOMPARE(key, 0);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("Poor"));
        QCOMPARE(f.datum("A2N3")->Data, QStringLiteral("I3"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        QCOMPARE(f.v().mcChangedData.Item(1).PriorData, QStringLiteral("X9"));
        QCOMPARE(f.g.Row(), 4);
    }

    // A paste of ratings leaves the cursor where the paste put it.
    void pasteKeepsTheCursor() {
        Pick f;
        f.enter(3, "N3");
        gProcess().gAutoAdvance = true;
        f.host().setPastingDataCell(true);
        f.pick(1);
        f.host().setPastingDataCell(false);
        gProcess().gAutoAdvance = false;
        QCOMPARE(f.text(3, "N3"), QStringLiteral("Fair"));
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), f.col("N3"));
    }
};

QV_TEST_MAIN(tst_datagridintensity)

} // namespace tests_datagridintensity
#include "tst_datagridintensity.moc"
