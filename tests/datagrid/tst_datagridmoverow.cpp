// Moving an alternative's row of the data grid by Ctrl and drag: where it
// lands, what it keeps, and the drops that move nothing.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"

#include "platform/twips.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

namespace tests_datagridmoverow {

namespace {
struct Move : Grid {
    QvTest::Prompts prompts;
    Move() {
        model.mFacilitator = true;
        showDataGrid();
        model.changes().setUnsavedByHand(false);
    }
    // Ctrl and the left button on a row's name, released over another row;
    // the popup's entry is chosen by its caption. Answers whether a popup showed.
    bool drag(int from, int to, Qt::KeyboardModifiers atDrop = Qt::ControlModifier, const QString &entry = "&Move here") {
        bool popup = false;
        QTimer::singleShot(50, &window, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            popup = true;
            if (entry == QLatin1String("Esc")) return QTest::keyClick(menu, Qt::Key_Escape);
            for (QAction *a : menu->actions())
                if (a->text() == entry) menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint start = g.CellRect(from, model.mposAlts).center();
        const QPoint end = g.CellRect(to, model.mposAlts).center();
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QTest::mouseMove(g.viewport(), end);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, atDrop, end);
        QTest::qWait(120);
        return popup;
    }
    QStringList order() { return QvTest::alternativeKeys(model); }
    QStringList column(int c) {
        QStringList out;
        for (int r = 2; r <= model.mcAltsGlobal.Count() + 1; ++r) out << g.TextMatrix(r, c).trimmed();
        return out;
    }
};
} // namespace

class tst_datagridmoverow : public QObject {
    Q_OBJECT
private slots:
    // The moved alternative lands immediately above the one it was dropped on.
    void landsAboveTheTargetRow_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first onto last") << 2 << 4 << QStringList{"A2", "A1", "A3"};
        QTest::newRow("last onto first") << 4 << 2 << QStringList{"A3", "A1", "A2"};
        QTest::newRow("down by one") << 2 << 3 << QStringList{"A1", "A2", "A3"};
        QTest::newRow("onto itself") << 3 << 3 << QStringList{"A1", "A2", "A3"};
    }
    void landsAboveTheTargetRow() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(f.drag(from, to));
        QCOMPARE(f.order(), order);
        QCOMPARE(f.column(0), order);
        QCOMPARE(f.column(f.model.mposIndex), (QStringList{"1", "2", "3"}));
        QVERIFY(!f.v().mDataMouseBlocked);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(f.model.mAltDataChanged);
        // The names and the data went with their keys.
        for (int r = 2; r <= 4; ++r) {
            const QString aid = f.g.TextMatrix(r, 0);
            QCOMPARE(f.g.TextMatrix(r, f.model.mposAlts).trimmed(), f.model.mcAltsGlobal.Item(aid).AltName.trimmed());
        }
    }

    // A selected alternative stays selected with its colour, and its cells keep their bars.
    void keepsSelectionAndBars() {
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.g.setCell(flexcpChecked, 3, f.model.mposAlts, int(flexUnchecked));
        QCOMPARE(f.g.Cell(flexcpChecked, 2, f.model.mposAlts).toInt(), int(flexChecked));
        const int c = f.col("N2");
        const double bar = f.flood(2, c);
        QVERIFY(bar > 0);
        QVERIFY(f.drag(2, 4));
        QCOMPARE(f.g.TextMatrix(3, 0), QStringLiteral("A1"));
        QVERIFY(f.commands().AltIsSelected(3));
        QCOMPARE(f.g.Cell(flexcpBackColor, 3, f.model.mposAlts).value<QColor>(), DataGridSupport::skyBlue2());
        QCOMPARE(f.flood(3, c), bar);
        QVERIFY(!f.commands().AltIsSelected(2));   // Park moved up unselected
        QCOMPARE(f.g.TextMatrix(2, 0), QStringLiteral("A2"));
    }

    // A drag released outside the grid, or given up with Esc, ends the move without a change.
    void abandonedDrags() {
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint start = f.g.CellRect(2, f.model.mposAlts).center();
        QTest::mousePress(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QVERIFY(f.v().mDataMouseBlocked);
        QVERIFY(f.g.IsDragging());
        QTest::mouseRelease(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(-20, -20));
        QVERIFY(!f.v().mDataMouseBlocked);
        QVERIFY(!f.g.IsDragging());

        QTest::mousePress(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QTest::keyClick(&f.g, Qt::Key_Escape);
        QVERIFY(!f.v().mDataMouseBlocked);
        QTest::mouseRelease(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, f.g.CellRect(4, f.model.mposAlts).center());
        QTest::qWait(50);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
    }

    // A drop on a heading row, and Ctrl on a heading or another column, start or move nothing.
    void headingsAndOtherColumns() {
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        bool cancel = false;
        const QPoint heading = f.g.CellRect(1, f.model.mposAlts).center();
        f.commands().flxData_BeforeMouseDown(1, 2, Twips::fromPixelsX(heading.x()), Twips::fromPixelsY(heading.y()), cancel);
        QVERIFY(!cancel);
        const QPoint data = f.g.CellRect(3, f.col("N2")).center();
        f.commands().flxData_BeforeMouseDown(1, 2, Twips::fromPixelsX(data.x()), Twips::fromPixelsY(data.y()), cancel);
        QVERIFY(!cancel);
        QVERIFY(!f.v().mDataMouseBlocked);
        QVERIFY(!f.g.IsDragging());

        // A row move dropped on the headings.
        const QPoint name = f.g.CellRect(3, f.model.mposAlts).center();
        f.commands().flxData_BeforeMouseDown(1, 2, Twips::fromPixelsX(name.x()), Twips::fromPixelsY(name.y()), cancel);
        QVERIFY(cancel);
        QVERIFY(f.v().mDataMouseBlocked);
        QMimeData rowText;
        f.commands().flxData_OLEStartDrag(rowText);
        QVERIFY(rowText.text().startsWith(QStringLiteral("A2\t")));
        f.commands().flxData_OLEDragDrop(rowText, 1, 2, Twips::fromPixelsX(heading.x()), Twips::fromPixelsY(heading.y()));
        QVERIFY(!f.v().mDataMouseBlocked);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
    }

    // Only a move started in this grid is taken; data without text or files is refused aloud.
    void foreignDrops() {
        Move f;
        QMimeData text;
        text.setText(QStringLiteral("A9\t1\t\tIntruder"));
        const QPoint row = f.g.CellRect(3, f.model.mposAlts).center();
        f.commands().flxData_OLEDragDrop(text, 1, 2, Twips::fromPixelsX(row.x()), Twips::fromPixelsY(row.y()));
        QCOMPARE(f.column(0), (QStringList{"A1", "A2", "A3"}));
        // Dropped for real, the text is refused, so that its source keeps it.
        f.g.setOLEDropMode(1);
        QDragEnterEvent enter(row, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(f.g.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(row), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::ControlModifier);
        drop.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(f.g.viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(f.column(0), (QStringList{"A1", "A2", "A3"}));
        QMimeData picture;
        picture.setData(QStringLiteral("image/png"), QByteArray("x"));
        f.prompts->expectMessage(Prompt::vbOK, QStringLiteral("Sorry, we only accept text and files..."));
        f.commands().flxData_OLEDragDrop(picture, 1, 2, Twips::fromPixelsX(row.x()), Twips::fromPixelsY(row.y()));
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
    }
};

QV_TEST_MAIN(tst_datagridmoverow)

} // namespace tests_datagridmoverow
#include "tst_datagridmoverow.moc"
