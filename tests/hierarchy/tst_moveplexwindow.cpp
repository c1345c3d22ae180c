// A plex moved or a cluster sorted while the main window shows its data
// grid's tab: the grid is drawn anew once the command is done.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

namespace tests_moveplexwindow {

class tst_MovePlexWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On the data grid's tab a cluster sorted or a plex moved is drawn in
    // the grid by the grid's follower once the command is done, not while it
    // runs.
    void onTheDataTabTheGridIsDrawnAfterTheCommand_data() {
        QTest::addColumn<bool>("sort");
        QTest::newRow("sort by priority") << true;
        QTest::newRow("move as a child") << false;
    }
    void onTheDataTabTheGridIsDrawnAfterTheCommand() {
        QFETCH(bool, sort);
        TreeFixture f;
        f.branchesAB();
        for (const char *leaf : {"N4", "N5", "N6"}) f.formula(leaf, "3");
        f.m.model().mFacilitator = true;
        f.m.mEnteringDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.m.show();
        f.m.Tab1->setCurrTab(8);
        QCoreApplication::processEvents();
        FlexGrid &g = *f.m.flxData;
        QVERIFY(g.Rows() > 1 && g.Cols() > 1);
        const int r = 1, c = g.Cols() - 1;
        const QString mark = QStringLiteral("not filled since");
        g.setTextMatrix(r, c, mark);
        f.m.model().store().mcNodeinfo.Item("N5").Lpriority = 0.7;
        f.m.model().store().mcNodeinfo.Item("N4").Lpriority = 0.3;
        {
            ModelChanges::Command command(f.m.model().changes());
            if (sort) {
                f.m.hierarchyCommands().mnuEditSortClusterByPriority(f.tn("N2"));
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"A2", "A1"}));
            } else {
                frmMain::gTreeDragStarted = true;
                f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N6"), f.tn("N2"), 1);
                frmMain::gTreeDragStarted = false;
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"B1", "A1", "A2"}));
            }
            QCoreApplication::processEvents();
            QCOMPARE(g.TextMatrix(r, c), mark);   // nothing drawn while the command runs
            QVERIFY(!f.m.model().mFlxDataUpToDate);
        }
        QVERIFY(g.TextMatrix(r, c) != mark);
        QVERIFY(f.m.model().mFlxDataUpToDate);
    }
};

QV_TEST_MAIN(tst_MovePlexWindow)

} // namespace tests_moveplexwindow
#include "tst_moveplexwindow.moc"
