// The trash can and deleting to it, on a model with its tree: a plex copied
// there under new NIDs with every record (judgments remapped, reciprocal when
// a pair's order flips; alternatives', intensities' and other participants'
// rows kept), the goal refused, the trash can's picture, the delete's
// refusals and the trash can's window following its contents; and deleting
// on a model file opened as the open command opens it: a deleted plex kept
// through a save and a reload and put back without loss, a node never
// calculated, a delete whose revert copy is given up, which deletes nothing,
// and emptying the trash of a saved model. A deleted covering objective's
// link to outside data, dropped through the window's mapping commands, is
// tst_hierarchywindow.
#include "ModelRows.h"
#include "NullHostsHierarchy.h"
#include "NullHostsLoading.h"
#include "TrashPlex.h"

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
#include <QLabel>

namespace tests_trash {

namespace {

using QvTest::rows;

using trashplex::costPlex;
using trashplex::judgment;

// The cost plex copied to the trash can as a drag copy does, over the
// model file; participants numbered below nextPersonID.
void copyCostPlexToTrash(HierarchyModel &f, QvTest::ModelFile &file, int nextPersonID) {
    costPlex(f);
    f.model.mAdoCn = file.connection();
    f.model.mNextPersonID = nextPersonID;
    f.host().setDragCopy(true);
    TreeNode created;
    f.commands().subCopyPlexToTrashcan(f.tn("N2"), created);
}

using QvTest::childKeys;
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


// The model file opened as the open command opens it, with no window; the
// hierarchy's commands over it are those the load's reset works through.
struct Opened {
    QvTest::LoadedModel f;
    explicit Opened(const QString &path) {
        f.load(path);
        if (f.model.mAppFilename.isEmpty()) qFatal("the model did not open");
    }
    ModelContext &model() { return f.model; }
    HierarchyCommands &hierarchyCommands() { return f.hierarchy(); }
    TreeControl *mtv() { return f.mtv(); }
    TreeControl *mtvTrash() { return TreeViews::mtvTrash(f.model); }
};

} // namespace

class tst_Trash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyGetsNewIDsAndEveryRecord() {
        HierarchyModel f;
        costPlex(f);
        f.host().setDragCopy(true);   // no trash window
        TreeNode created;
        f.commands().subCopyPlexToTrashcan(f.tn("N2"), created);
        f.host().setDragCopy(false);
        TreeControl *trash = f.mtvTrash();
        QVERIFY(trash);
        // Breadth first: the copy's root takes the smallest number.
        QCOMPARE(created.Key(), QString("N30"));
        QCOMPARE(trash->Nodes(1).Key(), QString("T1"));
        QCOMPARE(childKeys(trash, "T1"), QStringList{"N30"});
        QCOMPARE(childKeys(trash, "N30"), (QStringList{"N31", "N32"}));
        QCOMPARE(f.model.mNextNodeID, 33);
        QCOMPARE(f.model.mcNodeDefs.Item("T1").NodeName, QString("Trash Can"));
        QCOMPARE(f.model.mcNodeDefs.Item("N30").NodeName, QString("Cost"));
        QVERIFY(f.model.mcNodeDefs.Item("N30").StructuralAdjust);
        const NodeInfo &root = f.model.mcNodeinfo.Item("N30");
        QCOMPARE(root.Lpriority, 0.7);
        QCOMPARE(root.Note, QString("cost note"));
        QVERIFY(!root.Dormant);
        QVERIFY(root.Changed);
        // The pair's order flips (N31 before N32): the reciprocal judgment, with its note.
        QVERIFY(!f.model.mcJudgments.Exists("N30N32N31"));
        const Judgment &j = f.model.mcJudgments.Item("N30N31N32");
        QCOMPARE(j.j, 1.0 / 3.0);
        QCOMPARE(j.Note, QString("high over low"));
        QVERIFY(!f.model.mcJudgments.Exists("N30N32N8"));   // an element outside the copy: left out
        QCOMPARE(f.model.mcJudgments.Item("N31A1A2").j, 2.0);
        QCOMPARE(f.model.mcJudgments.Item("N31I1I2").j, 4.0);
        QCOMPARE(f.model.mcAltsPrty.Item("A1N31").Lpriority, 0.6);
        QCOMPARE(f.model.mcAltsData.Item("A1N31").Data, QString("12"));
        QCOMPARE(f.model.mcLLcritFormulas.Item("N31").FType, QString("4"));
        // A ratings formula copies its intensities' priorities, not their step bounds.
        QCOMPARE(f.model.mcLLcritIntensities.Item("N31I1").Lpriority, 0.5);
        QCOMPARE(f.model.mcLLcritIntensities.Item("N31I1").StepGE, 0.0);
        // The source is untouched.
        QCOMPARE(f.model.mcJudgments.Item("N2N10N9").j, 3.0);
        QVERIFY(f.mtv()->Nodes().Exists("N2"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
    }

    void trashPicture() {
        HierarchyModel f;
        costPlex(f);
        Tool picture = f.tool("ID_PicTrashCan");
        Tool empty = f.tool("ID_EditEmptyTrash");
        picture.setVisible(false);
        empty.setVisible(false);
        // The command's copy shows the trash can, its picture and the empty command.
        f.select("N3");
        f.commands().mnuEditPlexToTrashCan_Click();
        QVERIFY(f.host().mFrmTC()->isVisible());
        QVERIFY(picture.Visible());
        QVERIFY(empty.Visible());
        // A participant never sees the picture.
        f.commands().TrashCanIconOff();
        QVERIFY(!picture.Visible());
        f.model.mPID = 2;
        f.commands().TrashCanIconOn();
        QVERIFY(!picture.Visible());
        // A copy that leaves nothing below the root hides them again.
        f.model.mPID = 0;
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N3"), f.tn("N2"), HierarchyCommands::CopyAsChild);
        QCOMPARE(f.mtvTrash()->NodeCount(), 2);   // the root and the command's copy stay
        QVERIFY(picture.Visible());
        f.mtvTrash()->Nodes().Remove(QStringLiteral("N30"));
        f.commands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N3"), f.tn("N2"), HierarchyCommands::CopyAsChild);
        QVERIFY(!picture.Visible());
        QVERIFY(!empty.Visible());
    }

    void goalPlexIsRefused() {
        QvTest::Prompts p;
        HierarchyModel f;
        costPlex(f);
        p->expectMessage(Prompt::vbOK, "The Goal plex cannot be copied.");
        TreeNode created;
        f.commands().subCopyPlexToTrashcan(f.tn("N1"), created);
        QVERIFY(created.isNull());
        QCOMPARE(f.model.mNextNodeID, 30);
        QVERIFY(!f.mtvTrash() || f.mtvTrash()->NodeCount() == 0);
        QV_VERIFY_PROMPTS(p);
    }

    void participantsRowsAreCopied() {
        QvTest::ModelFile file;
        file.execRows("INSERT INTO People (PID, PersonName) VALUES (?, ?)", {{2, "Ann"}, {3, "Bo"}});
        file.execRows("INSERT INTO NodeInfo (PID, NID, Note, Lpriority, Eigenvalue, NumMissing, JQMode) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {{2, "N2", "Ann's note", 0.4, 2.0, 0, "Q"}, {3, "N9", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
        file.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)",
                      {{2, "N2", "N10", "N9", 4.0, "Ann says"},
                       {3, "N2", "N10", "N9", 0.5, QVariant()},
                       {2, "N2", "N10", "N8", 2.0, ""},          // not a child any more
                       {2, "N9", "A1", "A2", 3.0, "alts"},
                       {3, "N9", "I1", "I2", 6.0, "intensities"}});
        file.execRows("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Note) VALUES (?, ?, ?, ?, ?)", {{2, "A1", "N9", 0.3, "p"}});
        file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)", {{3, "A2", "N9", "7"}});
        file.execRows("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)", {{3, "A2", "N9", 0.7}});
        file.exec("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N9', 'doc', 2)");
        HierarchyModel f;
        copyCostPlexToTrash(f, file, 4);
        db::Connection &cn = file.cn();
        QCOMPARE(rows(cn, "SELECT PID, Note, Lpriority, JQMode FROM NodeInfo WHERE NID = 'N30'"), QStringList{"2|Ann's note|0.4|Q"});
        QCOMPARE(rows(cn, "SELECT PID FROM NodeInfo WHERE NID = 'N31'"), QStringList{"3"});
        QCOMPARE(rows(cn, "SELECT PID, N1, N2, J, Note FROM Judgments WHERE WRT = 'N30' ORDER BY PID"),
                 (QStringList{"2|N31|N32|0.25|Ann says", "3|N31|N32|2|"}));
        QCOMPARE(rows(cn, "SELECT PID, N1, N2, J, Note FROM Judgments WHERE WRT = 'N31' ORDER BY PID"),
                 (QStringList{"2|A1|A2|3|alts", "3|I1|I2|6|intensities"}));
        QCOMPARE(rows(cn, "SELECT PID, AID, Lpriority, Note FROM AltsPrty WHERE WRT = 'N31'"), QStringList{"2|A1|0.3|p"});
        QCOMPARE(rows(cn, "SELECT PID, DATA FROM AltsData WHERE WRT = 'N31'"), QStringList{"3|7"});
        QCOMPARE(rows(cn, "SELECT PID, ALTVALUE FROM AltsValues WHERE WRT = 'N31'"), QStringList{"3|0.7"});
        QCOMPARE(rows(cn, "SELECT INFODOC, MODIFIED FROM Documents WHERE NID = 'N31'"), QStringList{"doc|2"});
        // The source rows stay.
        QCOMPARE(rows(cn, "SELECT count(*) FROM Judgments WHERE WRT IN ('N2', 'N9')"), QStringList{"5"});
    }

    void withoutParticipantsNothingIsWrittenButDocuments() {
        QvTest::ModelFile file;
        file.exec("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (0, 'N2', 0.7)");
        HierarchyModel f;
        copyCostPlexToTrash(f, file, 1);
        QCOMPARE(rows(file.cn(), "SELECT count(*) FROM NodeInfo WHERE NID = 'N30'"), QStringList{"0"});
    }

    void deleteRefusals() {
        QvTest::Prompts p;
        HierarchyModel f;
        costPlex(f);
        f.select("N1");
        p->expectMessage(Prompt::vbOK, "Goal cannot be deleted");
        f.commands().mnuEditDeleteNode_Click();
        f.select("N2");
        p->expectMessage(Prompt::vbCancel, "OK to delete this node");
        f.commands().mnuEditDeleteNode_Click();
        QVERIFY(f.mtv()->Nodes().Exists("N2"));
        f.model.mFacilitator = false;
        p->expectMessage(Prompt::vbOK, "Only Facilitator is allowed to delete a node");
        f.commands().mnuEditDeleteNode_Click();
        QVERIFY(f.mtv()->Nodes().Exists("N2"));
        // Nothing on the data-grid tab.
        f.model.mFacilitator = true;
        f.tabs().setCurrTab(8);
        f.commands().mnuEditDeleteNode_Click();
        QVERIFY(f.mtv()->Nodes().Exists("N2"));
        // The goal through automation: nothing, silently.
        f.commands().QVCDeleteNode("N1", QString(), "Goal");
        QVERIFY(f.mtv()->Nodes().Exists("N1"));
        QV_VERIFY_PROMPTS(p);
    }

    void openTrashWindowFollowsItsContents() {
        QvTest::Prompts p;
        HierarchyModel f;
        costPlex(f);
        TreeControl *trash = f.commands().fcnTrashTree();
        f.host().mFrmTC()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.host().mFrmTC()));
        auto saysEmpty = [&] {
            for (QLabel *l : f.host().mFrmTC()->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == QLatin1String("The trash can is empty.")) return true;
            return false;
        };
        QVERIFY(saysEmpty());
        f.commands().QVCDeleteNode("N3", "N1", "Site");
        QVERIFY(!saysEmpty());
        QVERIFY(trash->isVisible());
        p->expectMessage(Prompt::vbYes, "Remove everything");
        f.commands().mnuEditEmptyTrash_Click();
        QVERIFY(saysEmpty());
        QVERIFY(!trash->isVisible());
        QV_VERIFY_PROMPTS(p);
    }

    void deletedPlexSurvivesSaveReloadAndComesBack() {
        QvTest::Prompts p;
        const QString path = modelFile("roundtrip");
        {
                        Opened m(path);
            QVERIFY(m.model().mFacilitator);
            m.mtv()->setSelectedItem(m.mtv()->Nodes("N2"));
            p->expectMessage(Prompt::vbOK, "OK to delete this node and any descendants? (A copy will be placed in the trash can) ");
            const int backups = m.model().mcBackups.Count();
            m.model().changes().setUnsavedByHand(false);
            m.hierarchyCommands().mnuEditDeleteNode_Click();
            QVERIFY(!m.mtv()->Nodes().Exists("N2"));
            QCOMPARE(m.mtv()->SelectedItem().Key(), QString("N1"));
            QCOMPARE(childKeys(m.mtvTrash(), "T1"), QStringList{"N2"});
            QCOMPARE(childKeys(m.mtvTrash(), "N2"), (QStringList{"N9", "N10"}));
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
                        Opened m(path);
            QVERIFY(!m.mtv()->Nodes().Exists("N2"));
            QCOMPARE(childKeys(m.mtvTrash(), "N2"), (QStringList{"N9", "N10"}));
            QCOMPARE(m.model().mcNodeDefs.Item("N2").NodeName, QString("Cost"));
            QCOMPARE(m.model().mcJudgments.Item("N2N10N9").j, 3.0);
            QCOMPARE(m.model().mcNodeinfo.Item("N9").Lpriority, 0.25);
            // Put back as a drop from the trash does: the same NIDs below the goal.
            for (const TreeNode &n : TreeSupport::plexPreOrder(m.mtvTrash()->Nodes("N2"))) {
                const TreeNode parent = n.Parent();
                m.mtv()->Nodes().Add(parent.Key() == "T1" ? QString("N1") : parent.Key(), tvwChild, n.Key(), n.Text());
            }
            m.mtvTrash()->Nodes().Remove(QStringLiteral("N2"));
            // The trees edited here directly, past the model's operations: unsaved by hand.
            m.model().changes().setUnsavedByHand(true);
            m.model().subFileSave();
        }
        {
                        Opened m(path);
            QCOMPARE(childKeys(m.mtv(), "N1"), (QStringList{"N3", "N2"}));
            QCOMPARE(childKeys(m.mtv(), "N2"), (QStringList{"N9", "N10"}));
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
                        Opened m(path);
            // Its record read as zeros; marked, so that the save writes the trash's row of it.
            QCOMPARE(m.model().mcNodeinfo.Item("N3").EigenValue, 0.0);
            m.model().store().mcNodeinfo.Item("N3").Changed = true;
            m.hierarchyCommands().QVCDeleteNode("N3", "N1", "Site");
            QVERIFY(!m.mtv()->Nodes().Exists("N3"));
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT NID, Parent FROM TrashNodeDefs"), QStringList{"N3|T1"});
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT Lpriority, Eigenvalue, NumMissing FROM TrashNodeInfo WHERE NID = 'N3'"),
                     QStringList{"0|0|0"});
        }
                Opened m(path);
        QCOMPARE(childKeys(m.mtvTrash(), "T1"), QStringList{"N3"});
        QV_VERIFY_PROMPTS(p);
    }

    void givenUpRevertCopyDeletesNothing() {
        QvTest::Prompts p;
        const QString path = modelFile("refused");
                Opened m(path);
        // A large model with unsaved changes: the revert copy asks first.
        QvTest::makeLarge(m.model());
        m.model().changes().setUnsavedByHand(true);
        const int backups = m.model().mcBackups.Count();
        m.mtv()->setSelectedItem(m.mtv()->Nodes("N2"));
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.hierarchyCommands().mnuEditDeleteNode_Click();
        QVERIFY(m.mtv()->Nodes().Exists("N2"));
        QCOMPARE(m.mtvTrash()->NodeCount(), 0);
        QCOMPARE(m.model().mcBackups.Count(), backups);
        QCOMPARE(m.model().mAbort, 0);
        QCOMPARE(m.mtv()->SelectedItem().Key(), QString("N2"));
        // The automation entry does not delete either.
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.hierarchyCommands().QVCDeleteNode("N2", "N1", "Cost");
        QVERIFY(m.mtv()->Nodes().Exists("N2"));
        // Nor does a copy write anything before its revert copy.
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.mtv()->setSelectedItem(m.mtv()->Nodes("N2"));
        m.hierarchyCommands().mnuEditPlexToTrashCan_Click();
        QCOMPARE(m.mtvTrash()->NodeCount(), 0);
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM Documents"), QStringList{"1"});
        // Pasting and sorting stop there as well.
        QGuiApplication::clipboard()->setText("x\ny");
        p->expectMessage(Prompt::vbYes, "Paste the following");
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click();
        QCOMPARE(m.mtv()->Nodes("N2").Children(), 2);
        p->expectMessage(Prompt::vbNo, "This is a large model");
        p->expectMessage(Prompt::vbOK, "the model has not been changed");
        m.model().store().mcNodeinfo.Item("N10").Lpriority = 0.9;   // a sort would put it first
        m.hierarchyCommands().mnuEditSortClusterByPriority(m.mtv()->Nodes("N2"));
        QCOMPARE(childKeys(m.mtv(), "N2"), (QStringList{"N9", "N10"}));
        QV_VERIFY_PROMPTS(p);
    }

    void emptyingTheTrash() {
        QvTest::Prompts p;
        const QString path = modelFile("empty");
                Opened m(path);
        m.hierarchyCommands().QVCDeleteNode("N2", "N1", "Cost");
        m.model().subFileSave();
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeDefs"), QStringList{"3"});
        p->expectMessage(Prompt::vbNo, "Remove everything from the trash container?");
        m.hierarchyCommands().mnuEditEmptyTrash_Click();
        QCOMPARE(m.mtvTrash()->NodeCount(), 4);
        p->expectMessage(Prompt::vbYes, "Remove everything from the trash container?");
        m.hierarchyCommands().mnuEditEmptyTrash_Click();
        QCOMPARE(m.mtvTrash()->NodeCount(), 0);
        QVERIFY(!m.model().mcNodeDefs.Exists("T1"));
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeDefs"), QStringList{"0"});
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM TrashNodeInfo"), QStringList{"0"});
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM Documents WHERE NID = 'N9'"), QStringList{"0"});
        QVERIFY(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description == QString("Before emptying trash"));
        QV_VERIFY_PROMPTS(p);
    }

};

QV_TEST_MAIN(tst_Trash)

} // namespace tests_trash
#include "tst_trash.moc"
