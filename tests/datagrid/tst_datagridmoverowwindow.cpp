// Moving an alternative's row of the data grid on a main window: the drops
// that move nothing, whose popup's Cancel is the window's command. The rest
// is on a model, in tst_datagridmoverow.cpp.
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

namespace tests_datagridmoverowwindow {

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

class tst_datagridmoverowwindow : public QObject {
    Q_OBJECT
private slots:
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

};

QV_TEST_MAIN(tst_datagridmoverowwindow)

} // namespace tests_datagridmoverowwindow
#include "tst_datagridmoverowwindow.moc"
