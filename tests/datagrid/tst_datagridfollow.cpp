// The data grid follows the model's changes: an edit of what it shows made
// anywhere else is drawn once the command that made it is done (or, outside
// any command, when the event loop next runs); a hidden grid is only marked
// out of date and filled when its tab is entered; the grid's own edits and
// the changes of what it does not show fill nothing again.
#include "DataGridWindow.h"

#include "model/ModelChanges.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/StructuringEdits.h"
#include "platform/tabs/TabStrip.h"
#include "shell/TabSupport.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>
#include <functional>

namespace tests_datagridfollow {

namespace {

struct Follow : WindowGrid {
    Follow() {
        asFacilitator();
        showDataGrid();
        QCOMPARE(Tabs::currentTab(m), 8);
        QCoreApplication::processEvents();
        markGrid();
        m.model().changes().setUnsavedByHand(false);
    }
    // A text no fill writes: it stays for as long as the grid is not filled again.
    void markGrid() { g.setTextMatrix(0, m.model().mposCosts, kMark); }
    bool filledSinceMarked() { return g.TextMatrix(0, m.model().mposCosts) != kMark; }
    static inline const QString kMark = QStringLiteral("not filled since");
};

using Edit = std::function<void(Follow &)>;

} // namespace

} // namespace tests_datagridfollow
Q_DECLARE_METATYPE(tests_datagridfollow::Edit)
namespace tests_datagridfollow {

class tst_datagridfollow : public QObject {
    Q_OBJECT
private slots:
    void editsAreDrawnOnceAfterTheirCommand_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("shown");     // the grid's tab is current
        QTest::addColumn<bool>("refilled");  // the grid is filled again
        QTest::addColumn<QString>("a1");     // what A1's Price cell shows at the end

        const Edit alone = [](Follow &f) { DataGridEdits::setAlternativeCell(f.m.model(), QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("15"), 0.9); };
        QTest::newRow("an operation alone") << alone << true << true << QStringLiteral("15");
        QTest::newRow("an operation alone, grid hidden") << alone << false << false << QStringLiteral("12");
        QTest::newRow("a command of two edits") << Edit([](Follow &f) {
            ModelChanges::Command command(f.m.model().changes());
            DataGridEdits::setAlternativeCell(f.m.model(), QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("15"), 0.9);
            QCoreApplication::processEvents();
            QVERIFY(!f.filledSinceMarked());   // nothing drawn while the command runs
            QVERIFY(!f.m.model().mFlxDataUpToDate);    // but the grid is known to be stale
            DataGridEdits::setAlternativeCell(f.m.model(), QStringLiteral("A2"), QStringLiteral("N2"), QStringLiteral("7"), 0.3);
        }) << true << true << QStringLiteral("15");
        QTest::newRow("the import of the alternatives' rows") << Edit([](Follow &f) {
            cAltsGlobal alts;
            AltGlobal a;
            a.AID = QStringLiteral("A1");
            a.AltName = QStringLiteral("Tower");
            alts.Add(a, a.AID);
            DataGridEdits::replaceWithImported(f.m.model(), alts, {{QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("31")}});
        }) << true << true << QStringLiteral("31");
        // The grid's own edit: the typed cost is in its cell already.
        QTest::newRow("a cost typed into the grid") << Edit([](Follow &f) {
            f.g.Select(2, f.m.model().mposCosts);
            f.g.setTextMatrix(2, f.m.model().mposCosts, QStringLiteral("250"));
            f.m.dataGridCommands().flxData_AfterEdit(2, f.m.model().mposCosts);
            QCOMPARE(f.data("A1N0"), QStringLiteral("250"));
            QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        }) << true << false << QStringLiteral("12");
        QTest::newRow("a change the grid does not show") << Edit([](Follow &f) {
            cPC pc;
            pc.PCid = 901;
            pc.PC4A = 1;
            pc.PCtype = QStringLiteral("PRO");
            StructuringEdits::addProCon(f.m.model(), pc);
            QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        }) << true << false << QStringLiteral("12");
    }

    void editsAreDrawnOnceAfterTheirCommand() {
        QFETCH(Edit, edit);
        QFETCH(bool, shown);
        QFETCH(bool, refilled);
        QFETCH(QString, a1);
        Follow f;
        if (QTest::currentTestFailed()) return;
        if (!shown) {
            f.m.Tab1->setCurrTab(0);
            QCoreApplication::processEvents();
            f.markGrid();
        }
        QVERIFY(f.m.model().mFlxDataUpToDate);

        edit(f);
        if (QTest::currentTestFailed()) return;
        QCoreApplication::processEvents();   // the user's event loop
        QCOMPARE(f.filledSinceMarked(), refilled);
        QCOMPARE(f.m.model().mFlxDataUpToDate, shown);   // a hidden grid waits for its tab, marked
        if (shown) {
            QCOMPARE(f.text(2, "N2"), a1);
            return;
        }
        // The hidden grid is filled as its tab is entered, with the edit.
        QVERIFY(!f.filledSinceMarked());
        f.m.Tab1->setCurrTab(8);
        QCoreApplication::processEvents();
        QVERIFY(f.filledSinceMarked());
        QVERIFY(f.m.model().mFlxDataUpToDate);
        QCOMPARE(f.text(2, "N2"), QStringLiteral("15"));
    }
};

QV_TEST_MAIN(tst_datagridfollow)

} // namespace tests_datagridfollow

#include "tst_datagridfollow.moc"
