// The trash can and deleting to it, on a model with its tree: a plex copied
// there under new NIDs with every record (judgments remapped, reciprocal when
// a pair's order flips; alternatives', intensities' and other participants'
// rows kept), the goal refused, the trash can's picture, the delete's
// refusals and the trash can's window following its contents. Deleting on a
// model opened in a window (kept through a save and a reload, a node never
// calculated, a given-up revert copy, emptying) is tst_trashwindow.
#include "ModelRows.h"
#include "NullHostsHierarchy.h"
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
};

QV_TEST_MAIN(tst_Trash)

} // namespace tests_trash
#include "tst_trash.moc"
