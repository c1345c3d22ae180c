// Deleting to the trash can on a model opened in a real main window: a
// deleted plex kept through a save and a reload and put back without loss, a
// node never calculated, and a delete whose revert copy is given up, which
// deletes nothing; emptying the trash of a saved model; and a deleted
// covering objective's link to outside data, dropped through the window's
// mapping commands.
#include "ModelRows.h"
#include "TreeFixture.h"
#include "TrashPlex.h"
#include "mainwindow/frmMain.h"

#include "hierarchy/TreeSupport.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace tests_trashwindow {

namespace {

using QvTest::rows;
using trashplex::costPlex;

// A model file: Goal with Cost N2 (Low N9, High N10) and Site N3, the
// judgment of N10 over N9, a document of N9, and priorities; N3's row as a
// node that was never calculated (no eigenvalue, no missing count).
QString modelFile(const QString &name) {
    const QString path = QvTest::tempModelPath(name);
    QvTest::ModelFile f(path);
    f.setNextNodeID(11);
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
               "VALUES (?, ?, ?, ?, 0, 0, 0)",
               {{2, "N2", "Cost", "N1"}, {3, "N9", "Low", "N2"}, {4, "N10", "High", "N2"}, {5, "N3", "Site", "N1"}});
    f.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority, Assessed, Eigenvalue, NumMissing, JMode) VALUES (0, ?, ?, -1, ?, 0, 'N')",
               {{"N2", 0.7, 2.0}, {"N9", 0.25, 0.0}, {"N10", 0.75, 0.0}});
    f.exec("INSERT INTO NodeInfo (PID, NID, Lpriority, Assessed, Eigenvalue, NumMissing) VALUES (0, 'N3', NULL, 0, NULL, NULL)");
    f.exec("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N2', 'N10', 'N9', 3, 'high over low')");
    f.exec("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N9', 'the low document', 1)");
    return path;
}

void open(frmMain &m, const QString &path) {
    QvTest::loadInWindow(m, path);
    if (m.model().mAppFilename.isEmpty()) qFatal("the model did not open");
}

using QvTest::childKeys;

} // namespace

class tst_TrashWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deletedPlexSurvivesSaveReloadAndComesBack() {
        QvTest::Prompts p;
        const QString path = modelFile("roundtrip");
        {
            frmMain m;
            open(m, path);
            QVERIFY(m.model().mFacilitator);
            m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
            p->expectMessage(Prompt::vbOK, "OK to delete this node and any descendants? (A copy will be placed in the trash can) ");
            const int backups = m.model().mcBackups.Count();
            m.model().changes().setUnsavedByHand(false);
            m.hierarchyCommands().mnuEditDeleteNode_Click();
            QVERIFY(!m.mtv->Nodes().Exists("N2"));
            QCOMPARE(m.mtv->SelectedItem().Key(), QString("N1"));
            QCOMPARE(childKeys(m.mtvTrash, "T1"), QStringList{"N2"});
            QCOMPARE(childKeys(m.mtvTrash, "N2"), (QStringList{"N9", "N10"}));
            QCOMPARE(m.model().mcBackups.Count(), backups + 1);
            QVERIFY(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description.startsWith("Before Deleting Node: 'Cost"));
            QVERIFY(m.model().mEditsNotInWorkingCopy);
            QVERIFY(m.model().mUserMadeChanges);
            QVERIFY(m.model().mTVchanged);
            // The parent's cluster is its one remaining child.
            QCOMPARE(m.model().mcNodeinfo.Item("N3").Lpriority, 1.0);
            // Records of the plex are untouched.
            QCOMPARE(m.model().mcJudgments.Item("N2N10N9").j, 3.0);
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
        }
        {
            frmMain m;
            open(m, path);
            QVERIFY(!m.mtv->Nodes().Exists("N2"));
            QCOMPARE(childKeys(m.mtvTrash, "N2"), (QStringList{"N9", "N10"}));
            QCOMPARE(m.model().mcNodeDefs.Item("N2").NodeName, QString("Cost"));
            QCOMPARE(m.model().mcJudgments.Item("N2N10N9").j, 3.0);
            QCOMPARE(m.model().mcNodeinfo.Item("N9").Lpriority, 0.25);
            // Put back as a drop from the trash does: the same NIDs below the goal.
            for (const TreeNode &n : TreeSupport::plexPreOrder(m.mtvTrash->Nodes("N2"))) {
                const TreeNode parent = n.Parent();
                m.mtv->Nodes().Add(parent.Key() == "T1" ? QString("N1") : parent.Key(), tvwChild, n.Key(), n.Text());
            }
            m.mtvTrash->Nodes().Remove(QStringLiteral("N2"));
            // The trees edited here directly, past the model's operations: unsaved by hand.
            m.model().changes().setUnsavedByHand(true);
            m.model().subFileSave();
        }
        {
            frmMain m;
            open(m, path);
            QCOMPARE(childKeys(m.mtv, "N1"), (QStringList{"N3", "N2"}));
            QCOMPARE(childKeys(m.mtv, "N2"), (QStringList{"N9", "N10"}));
            QCOMPARE(m.model().mcNodeDefs.Item("N10").NodeName, QString("High"));
            QCOMPARE(m.model().mcJudgments.Item("N2N10N9").j, 3.0);
            QCOMPARE(m.model().mcJudgments.Item("N2N10N9").Note, QString("high over low"));
            QCOMPARE(m.model().mcNodeinfo.Item("N10").Lpriority, 0.75);
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT INFODOC FROM Documents WHERE NID = 'N9'"), QStringList{"the low document"});
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeDefs"), QStringList{"0"});
        }
        QV_VERIFY_PROMPTS(p);
    }

    void neverCalculatedNodeGoesToTheTrash() {
        QvTest::Prompts p;
        const QString path = modelFile("uncalculated");
        {
            frmMain m;
            open(m, path);
            // Its record read as zeros; marked, so that the save writes the trash's row of it.
            QCOMPARE(m.model().mcNodeinfo.Item("N3").EigenValue, 0.0);
            m.model().store().mcNodeinfo.Item("N3").Changed = true;
            m.hierarchyCommands().QVCDeleteNode("N3", "N1", "Site");
            QVERIFY(!m.mtv->Nodes().Exists("N3"));
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT NID, Parent FROM TrashNodeDefs"), QStringList{"N3|T1"});
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT Lpriority, Eigenvalue, NumMissing FROM TrashNodeInfo WHERE NID = 'N3'"),
                     QStringList{"0|0|0"});
        }
        frmMain m;
        open(m, path);
        QCOMPARE(childKeys(m.mtvTrash, "T1"), QStringList{"N3"});
        QV_VERIFY_PROMPTS(p);
    }

    void givenUpRevertCopyDeletesNothing() {
        QvTest::Prompts p;
        const QString path = modelFile("refused");
        frmMain m;
        open(m, path);
        // A large model with unsaved changes: the revert copy asks first.
        QvTest::makeLarge(m.model());
        m.model().changes().setUnsavedByHand(true);
        const int backups = m.model().mcBackups.Count();
        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.hierarchyCommands().mnuEditDeleteNode_Click();
        QVERIFY(m.mtv->Nodes().Exists("N2"));
        QCOMPARE(m.mtvTrash->NodeCount(), 0);
        QCOMPARE(m.model().mcBackups.Count(), backups);
        QCOMPARE(m.model().mAbort, 0);
        QCOMPARE(m.mtv->SelectedItem().Key(), QString("N2"));
        // The automation entry does not delete either.
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.hierarchyCommands().QVCDeleteNode("N2", "N1", "Cost");
        QVERIFY(m.mtv->Nodes().Exists("N2"));
        // Nor does a copy write anything before its revert copy.
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        m.hierarchyCommands().mnuEditPlexToTrashCan_Click();
        QCOMPARE(m.mtvTrash->NodeCount(), 0);
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM Documents"), QStringList{"1"});
        // Pasting and sorting stop there as well.
        QGuiApplication::clipboard()->setText("x\ny");
        p->expectMessage(Prompt::vbYes, "Paste the following");
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click();
        QCOMPARE(m.mtv->Nodes("N2").Children(), 2);
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.model().store().mcNodeinfo.Item("N10").Lpriority = 0.9;   // a sort would put it first
        m.hierarchyCommands().mnuEditSortClusterByPriority(m.mtv->Nodes("N2"));
        QCOMPARE(childKeys(m.mtv, "N2"), (QStringList{"N9", "N10"}));
        QV_VERIFY_PROMPTS(p);
    }

    void emptyingTheTrash() {
        QvTest::Prompts p;
        const QString path = modelFile("empty");
        frmMain m;
        open(m, path);
        m.hierarchyCommands().QVCDeleteNode("N2", "N1", "Cost");
        m.model().subFileSave();
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeDefs"), QStringList{"3"});
        p->expectMessage(Prompt::vbNo, "Remove everything from the trash container?");
        m.hierarchyCommands().mnuEditEmptyTrash_Click();
        QCOMPARE(m.mtvTrash->NodeCount(), 4);
        p->expectMessage(Prompt::vbYes, "Remove everything from the trash container?");
        m.hierarchyCommands().mnuEditEmptyTrash_Click();
        QCOMPARE(m.mtvTrash->NodeCount(), 0);
        QVERIFY(!m.model().mcNodeDefs.Exists("T1"));
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeDefs"), QStringList{"0"});
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeInfo"), QStringList{"0"});
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM Documents WHERE NID = 'N9'"), QStringList{"0"});
        QVERIFY(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description == QString("Before emptying trash"));
        QV_VERIFY_PROMPTS(p);
    }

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
