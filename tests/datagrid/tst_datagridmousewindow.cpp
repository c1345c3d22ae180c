// The mouse on the data grid of a main window: the heading popups, which set
// up the window's mapping tools, and the Increasing command by name, which
// reaches the window's formula type menu. The rest is on a model, in
// tst_datagridmouse.cpp.
#include "DataGridWindow.h"
#include "shell/TabSupport.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace tests_datagridmousewindow {

namespace {
struct Mouse : WindowGrid {
    Mouse() {
        m.model().mFacilitator = true;
        showDataGrid();
        m.model().changes().setUnsavedByHand(false);
    }
    // A right-click on a cell; true when a popup menu was shown (and closed).
    bool rightClick(int r, int c) {
        bool saw = false;
        QTimer::singleShot(100, &m, [&] {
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
    bool checked(int r) { return g.Cell(flexcpChecked, r, m.model().mposAlts).toInt() == flexChecked; }
    bool refused(int r, int c) {
        bool cancel = false;
        m.dataGridCommands().flxData_BeforeEdit(r, c, cancel);
        return cancel;
    }
};
} // namespace

class tst_datagridmousewindow : public QObject {
    Q_OBJECT
private slots:
    // Headings without a popup, and a covering objective's for a participant, put the cursor on row 2.
    void rightClickHeadings_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<int>("row");
        QTest::newRow("AID") << "AID" << true << false << 2;
        QTest::newRow("index") << "Index" << true << false << 2;
        QTest::newRow("map key") << "MID" << true << false << 2;
        QTest::newRow("objective, facilitator") << "N2" << true << true << 1;
        QTest::newRow("objective, participant") << "N2" << false << false << 2;
        QTest::newRow("name") << "Alternat" << true << true << 2;
    }
    void rightClickHeadings() {
        QFETCH(QString, column);
        QFETCH(bool, facilitator);
        QFETCH(bool, popup);
        QFETCH(int, row);
        Mouse f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.m.model().mFacilitator = facilitator;
        const int c = f.g.ColIndex(column);
        f.g.setColWidth(0, 800);
        f.g.setColWidth(1, 800);
        f.g.setColWidth(2, 800);
        f.g.ShowCell(2, c);
        QCOMPARE(f.rightClick(1, c), popup);
        QCOMPARE(f.g.Row(), row);
        QCOMPARE(f.g.Col(), c);
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(!f.v().mAddingDataRow);
        QCOMPARE(f.v().mDataPopupCol, 0);
    }

    void clickMenuIncreasing() {
        Mouse f;
        f.g.Select(2, f.m.model().mposAlts);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace any existing data."));
        f.m.dataGridCommands().subClickMenu(QStringLiteral("MNUINCREASING"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g.Col(), f.m.model().mposUDCol + 1);
        QCOMPARE(f.m.model().mcLLcritFormulas.Find("N2")->FType.trimmed(), QStringLiteral("1"));
    }

};

QV_TEST_MAIN(tst_datagridmousewindow)

} // namespace tests_datagridmousewindow
#include "tst_datagridmousewindow.moc"
