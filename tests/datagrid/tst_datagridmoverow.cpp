// Moving an alternative's row of the data grid by Ctrl and drag: where it
// lands, what it keeps, and the drops that move nothing.
#include "DataGridWindow.h"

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
struct Move : WindowGrid {
    QvTest::Prompts prompts;
    Move() {
        m.model().mFacilitator = true;
        showDataGrid();
        m.model().changes().setUnsavedByHand(false);
    }
    // Ctrl and the left button on a row's name, released over another row;
    // the popup's entry is chosen by its caption. Answers whether a popup showed.
    bool drag(int from, int to, Qt::KeyboardModifiers atDrop = Qt::ControlModifier, const QString &entry = "&Move here") {
        bool popup = false;
        QTimer::singleShot(50, &m, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            popup = true;
            if (entry == QLatin1String("Esc")) return QTest::keyClick(menu, Qt::Key_Escape);
            for (QAction *a : menu->actions())
                if (a->text() == entry) menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint start = g.CellRect(from, m.model().mposAlts).center();
        const QPoint end = g.CellRect(to, m.model().mposAlts).center();
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QTest::mouseMove(g.viewport(), end);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, atDrop, end);
        QTest::qWait(120);
        return popup;
    }
    QStringList order() { return QvTest::alternativeKeys(m); }
    QStringList column(int c) {
        QStringList out;
        for (int r = 2; r <= m.model().mcAltsGlobal.Count() + 1; ++r) out << g.TextMatrix(r, c).trimmed();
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
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        QVERIFY(f.drag(from, to));
        QCOMPARE(f.order(), order);
        QCOMPARE(f.column(0), order);
        QCOMPARE(f.column(f.m.model().mposIndex), (QStringList{"1", "2", "3"}));
        QVERIFY(!f.v().mDataMouseBlocked);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(f.m.model().mAltDataChanged);
        // The names and the data went with their keys.
        for (int r = 2; r <= 4; ++r) {
            const QString aid = f.g.TextMatrix(r, 0);
            QCOMPARE(f.g.TextMatrix(r, f.m.model().mposAlts).trimmed(), f.m.model().mcAltsGlobal.Item(aid).AltName.trimmed());
        }
    }

    // A selected alternative stays selected with its colour, and its cells keep their bars.
    void keepsSelectionAndBars() {
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.g.setCell(flexcpChecked, 3, f.m.model().mposAlts, int(flexUnchecked));
        QCOMPARE(f.g.Cell(flexcpChecked, 2, f.m.model().mposAlts).toInt(), int(flexChecked));
        const int c = f.col("N2");
        const double bar = f.flood(2, c);
        QVERIFY(bar > 0);
        QVERIFY(f.drag(2, 4));
        QCOMPARE(f.g.TextMatrix(3, 0), QStringLiteral("A1"));
        QVERIFY(f.m.dataGridCommands().AltIsSelected(3));
        QCOMPARE(f.g.Cell(flexcpBackColor, 3, f.m.model().mposAlts).value<QColor>(), DataGridSupport::skyBlue2());
        QCOMPARE(f.flood(3, c), bar);
        QVERIFY(!f.m.dataGridCommands().AltIsSelected(2));   // Park moved up unselected
        QCOMPARE(f.g.TextMatrix(2, 0), QStringLiteral("A2"));
    }

    // Cancel, a drop without Ctrl alone, and drops outside the alternatives move nothing.
    void dropsThatMoveNothing_data() {
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("popup");
        QTest::newRow("cancel") << 4 << int(Qt::ControlModifier) << "&Cancel" << true;
        QTest::newRow("popup dismissed") << 4 << int(Qt::ControlModifier) << "Esc" << true;
        QTest::newRow("no ctrl") << 4 << int(Qt::NoModifier) << "" << false;
        QTest::newRow("ctrl and shift") << 4 << int(Qt::ControlModifier | Qt::ShiftModifier) << "" << false;
        QTest::newRow("ctrl and alt") << 4 << int(Qt::ControlModifier | Qt::AltModifier) << "" << false;
        QTest::newRow("spare row") << 6 << int(Qt::ControlModifier) << "" << false;
    }
    void dropsThatMoveNothing() {
        QFETCH(int, to);
        QFETCH(int, modifiers);
        QFETCH(QString, entry);
        QFETCH(bool, popup);
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        QCOMPARE(f.drag(2, to, Qt::KeyboardModifiers(modifiers), entry), popup);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
        QCOMPARE(f.column(0), (QStringList{"A1", "A2", "A3"}));
        QVERIFY(!f.v().mDataMouseBlocked);
        QCOMPARE(f.m.model().mAbort, 0);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        if (popup) QCOMPARE(f.g.Row(), 2);
        // The grid's other handlers work again: a right-click toggles a selection mark.
        f.m.dataGridCommands().flxData_MouseDown(1, 0, 0, 0);
        QVERIFY(!f.v().mDataMouseBlocked);
    }

    // A drag released outside the grid, or given up with Esc, ends the move without a change.
    void abandonedDrags() {
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        const QPoint start = f.g.CellRect(2, f.m.model().mposAlts).center();
        QTest::mousePress(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QVERIFY(f.v().mDataMouseBlocked);
        QVERIFY(f.g.IsDragging());
        QTest::mouseRelease(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(-20, -20));
        QVERIFY(!f.v().mDataMouseBlocked);
        QVERIFY(!f.g.IsDragging());

        QTest::mousePress(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QTest::keyClick(&f.g, Qt::Key_Escape);
        QVERIFY(!f.v().mDataMouseBlocked);
        QTest::mouseRelease(f.g.viewport(), Qt::LeftButton, Qt::ControlModifier, f.g.CellRect(4, f.m.model().mposAlts).center());
        QTest::qWait(50);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
    }

    // A drop on a heading row, and Ctrl on a heading or another column, start or move nothing.
    void headingsAndOtherColumns() {
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        bool cancel = false;
        const QPoint heading = f.g.CellRect(1, f.m.model().mposAlts).center();
        f.m.dataGridCommands().flxData_BeforeMouseDown(1, 2, Twips::fromPixelsX(heading.x()), Twips::fromPixelsY(heading.y()), cancel);
        QVERIFY(!cancel);
        const QPoint data = f.g.CellRect(3, f.col("N2")).center();
        f.m.dataGridCommands().flxData_BeforeMouseDown(1, 2, Twips::fromPixelsX(data.x()), Twips::fromPixelsY(data.y()), cancel);
        QVERIFY(!cancel);
        QVERIFY(!f.v().mDataMouseBlocked);
        QVERIFY(!f.g.IsDragging());

        // A row move dropped on the headings.
        const QPoint name = f.g.CellRect(3, f.m.model().mposAlts).center();
        f.m.dataGridCommands().flxData_BeforeMouseDown(1, 2, Twips::fromPixelsX(name.x()), Twips::fromPixelsY(name.y()), cancel);
        QVERIFY(cancel);
        QVERIFY(f.v().mDataMouseBlocked);
        QMimeData rowText;
        f.m.dataGridCommands().flxData_OLEStartDrag(rowText);
        QVERIFY(rowText.text().startsWith(QStringLiteral("A2\t")));
        f.m.dataGridCommands().flxData_OLEDragDrop(rowText, 1, 2, Twips::fromPixelsX(heading.x()), Twips::fromPixelsY(heading.y()));
        QVERIFY(!f.v().mDataMouseBlocked);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
    }

    // Only a move started in this grid is taken; data without text or files is refused aloud.
    void foreignDrops() {
        Move f;
        QMimeData text;
        text.setText(QStringLiteral("A9\t1\t\tIntruder"));
        const QPoint row = f.g.CellRect(3, f.m.model().mposAlts).center();
        f.m.dataGridCommands().flxData_OLEDragDrop(text, 1, 2, Twips::fromPixelsX(row.x()), Twips::fromPixelsY(row.y()));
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
        f.m.dataGridCommands().flxData_OLEDragDrop(picture, 1, 2, Twips::fromPixelsX(row.x()), Twips::fromPixelsY(row.y()));
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
    }
};

QV_TEST_MAIN(tst_datagridmoverow)

} // namespace tests_datagridmoverow
#include "tst_datagridmoverow.moc"
