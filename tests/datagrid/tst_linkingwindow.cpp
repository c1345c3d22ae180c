// The linking window on its own: what typing does above, on and below the
// diagonal, the choice each button and the close box leave, and its layout
// following the window's size.
#include "QvTest.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "platform/grid/FlexGrid.h"

#include <QPushButton>
#include <QtTest>

namespace tests_linkingwindow {

namespace {
const QColor kMarked(255, 0, 255);

// Filled as the linking command fills it: names in row 0 and column 0, ratios above the diagonal.
struct Window {
    frmLinkingAltsinDatagrid w;
    FlexGrid &g = *w.grid;
    Window() {
        g.setRows(4);
        g.setCols(4);
        g.setFixedRows(1);
        g.setFixedCols(1);
        const char *const names[] = {"Tower", "Park", "Loft"};
        for (int i = 1; i <= 3; ++i) {
            g.setTextMatrix(i, 0, QString::fromLatin1(names[i - 1]));
            g.setTextMatrix(0, i, QString::fromLatin1(names[i - 1]));
            for (int t = 1; t <= 3; ++t) {
                g.setTextMatrix(i, t, t > i ? QStringLiteral("2") : QString());
                g.setCell(flexcpFontSize, i, t, 7.0);
                g.setCell(flexcpBackColor, i, t, kMarked);
            }
        }
        w.show();
    }
    void type(int r, int c, const char *keys) {
        g.Select(r, c);
        g.setFocus();
        QTest::keyClicks(&g, QString::fromLatin1(keys));
        g.FinishEditing(true);
    }
};
} // namespace

class tst_linkingwindow : public QObject {
    Q_OBJECT
private slots:
    // On and below the diagonal a typed key changes nothing.
    void typingOnOrBelowTheDiagonalChangesNothing_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("below") << 3 << 1;
        QTest::newRow("on") << 2 << 2;
    }
    void typingOnOrBelowTheDiagonalChangesNothing() {
        QFETCH(int, row);
        QFETCH(int, col);
        Window f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.type(row, col, "5");
        QCOMPARE(f.g.TextMatrix(row, col), QString());
        QCOMPARE(f.g.Cell(flexcpBackColor, row, col).value<QColor>(), kMarked);
        QCOMPARE(f.g.Cell(flexcpFontSize, row, col).toDouble(), 7.0);
        int key = '5';
        f.w.grid_KeyPressEdit(row, col, key);
        QCOMPARE(key, 0);
    }

    // The first key above the diagonal marks the cell as the user's: white, bold, size 10.
    void typingAboveTheDiagonalMarksTheCell() {
        Window f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.type(1, 3, "4");
        QCOMPARE(f.g.TextMatrix(1, 3), QStringLiteral("4"));
        QCOMPARE(f.g.Cell(flexcpBackColor, 1, 3).value<QColor>(), QColor(255, 255, 255));
        QVERIFY(f.g.Cell(flexcpFontBold, 1, 3).toBool());
        QCOMPARE(f.g.Cell(flexcpFontSize, 1, 3).toDouble(), 10.0);
        // The cell beside it keeps the caller's marks.
        QCOMPARE(f.g.Cell(flexcpBackColor, 1, 2).value<QColor>(), kMarked);
    }

    // Each button leaves its word and hides the window; the close box cancels and the window stays.
    void choicesAndTheCloseBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        QTest::newRow("calculate") << "cmdCalculate" << "GO";
        QTest::newRow("erase") << "cmdEraseJudgments" << "ERASE";
        QTest::newRow("cancel") << "cmdCancel" << "CANCEL";
        QTest::newRow("close box") << "" << "CANCEL";
        QTest::newRow("escape") << "Esc" << "CANCEL";
    }
    void choicesAndTheCloseBox() {
        QFETCH(QString, button);
        QFETCH(QString, command);
        Window f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.w.mCommand = QStringLiteral("GO?");
        if (button.isEmpty()) QVERIFY(!f.w.close());
        else if (button == QLatin1String("Esc")) QTest::keyClick(f.w.cmdCalculate, Qt::Key_Escape);   // a key the grid does not take
        else f.w.findChild<QPushButton *>(button)->click();
        QCOMPARE(f.w.mCommand, command);
        QVERIFY(f.w.isHidden());
        QCOMPARE(f.g.TextMatrix(1, 2), QStringLiteral("2"));   // the caller still reads the cells
    }

    // The captions and Cancel as the default button; the controls grow with the window.
    void layoutFollowsTheWindow() {
        Window f;
        QCOMPARE(f.w.windowTitle(), QStringLiteral("Linking Alternatives"));
        QCOMPARE(f.w.cmdEraseJudgments->text(), QStringLiteral("&Erase All Judgments and Calculate"));
        QCOMPARE(f.w.cmdCalculate->text(), QStringLiteral("&Calculate"));
        QVERIFY(f.w.cmdCancel->isDefault());
        const QRect grid = f.g.geometry(), cancel = f.w.cmdCancel->geometry();
        QVERIFY(grid.bottom() < f.w.cmdEraseJudgments->y());
        f.w.resize(f.w.width() * 2, f.w.height() * 2);
        QTRY_VERIFY(f.g.width() > grid.width() * 3 / 2);
        QVERIFY(f.w.cmdCancel->x() > cancel.x() * 3 / 2);
    }
};

QV_TEST_MAIN(tst_linkingwindow)

} // namespace tests_linkingwindow
#include "tst_linkingwindow.moc"
