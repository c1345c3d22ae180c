// Deleting to the trash can in a real main window: a deleted covering
// objective's link to outside data, dropped through the window's mapping
// commands. Deleting on a model file opened with no window is tst_trash.
#include "TreeFixture.h"
#include "TrashPlex.h"
#include "mainwindow/frmMain.h"

#include "model/ModelStore.h"
#include "hierarchy/HierarchyCommands.h"

namespace tests_trashwindow {

namespace {

using trashplex::costPlex;
using QvTest::childKeys;

} // namespace

class tst_TrashWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deletedCoveringObjectiveDropsItsOutsideLink() {
        QvTest::Prompts p;
        TreeFixture f;
        costPlex(f);
        for (const char *wrt : {"N3", "N9"}) {
            clsGridColumn c;
            c.ColumnKey = QString::fromLatin1(wrt);
            c.WRT = c.ColumnKey;
            c.ColumnConnection = "sheet";
            c.ExTableName = "Offices";
            c.ExPassword = "secret";
            f.m.model().store().mcGridColsDefs.Add(c, c.ColumnKey);
        }
        f.select("N3");
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        f.m.hierarchyCommands().mnuEditDeleteNode_Click();
        QVERIFY(f.m.model().mcGridColsDefs.Item("N3").ColumnConnection.isEmpty());
        QVERIFY(f.m.model().mcGridColsDefs.Item("N3").ExPassword.isEmpty());
        // A node with children keeps every link below it.
        f.select("N2");
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        f.m.hierarchyCommands().mnuEditDeleteNode_Click();
        QCOMPARE(f.m.model().mcGridColsDefs.Item("N9").ColumnConnection, QString("sheet"));
        QCOMPARE(childKeys(f.m.mtvTrash, "T1"), (QStringList{"N3", "N2"}));
        // The last child gone, the goal's cluster is its alternatives'.
        QCOMPARE(f.tn("N1").Children(), 0);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N1"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_TrashWindow)

} // namespace tests_trashwindow
#include "tst_trashwindow.moc"
