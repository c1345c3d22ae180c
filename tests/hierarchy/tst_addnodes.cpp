// New nodes: ordinal names, the ID counter and its repair, the records and
// the reset of the cluster that receives a node (in memory and in the other
// participants' stored rows), the insert commands' refusals, the edit
// command, and node names longer than the model can hold.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "common/Globals.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QFile>

namespace tests_addnodes {

namespace {

// Goal N1 with the children N2 and N3; the counter at 4; the facilitator works.
void twoChildren(TreeFixture &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.6 A
          N3 0.4 B)", 4);
}

QStringList childKeys(TreeFixture &f, const QString &parent) {
    QStringList k;
    for (const TreeNode &c : f.tn(parent).ChildNodes()) k << c.Key();
    return k;
}

QStringList gReached;
void record(const QString &handler, int) { gReached << handler; }

QString lastLogLine() {
    QFile f(Globals::fcnLogFilePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

} // namespace

class tst_AddNodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordinalNames_data() {
        QTest::addColumn<int>("childrenBefore");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "1st";
        QTest::newRow("second") << 1 << "2nd";
        QTest::newRow("third") << 2 << "3rd";
        QTest::newRow("fourth") << 3 << "4th";
        QTest::newRow("eleventh") << 10 << "11th";
        QTest::newRow("twenty-first") << 20 << "21th";
        QTest::newRow("twenty-second") << 21 << "22th";
    }
    void ordinalNames() {
        QFETCH(int, childrenBefore);
        QFETCH(QString, name);
        QCOMPARE(HierarchyCommands::fcnOrdinalName(childrenBefore), name);
    }

    void firstChildOfALeaf() {
        TreeFixture f;
        twoChildren(f);
        f.m.model().store().mcNodeinfo.Item("N2").EigenValue = 3.2;
        f.select("N2");
        f.m.hierarchyCommands().mnuEditInsertChild_Click();
        QCOMPARE(f.m.mNodeBeingAdded, QString("N4"));
        QCOMPARE(f.m.mNewNodeDefaultName, QString("1st"));
        QCOMPARE(f.m.model().mNextNodeID, 5);
        QCOMPARE(childKeys(f, "N2"), QStringList{"N4"});
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N4"));
        QCOMPARE(f.m.model().mcNodeDefs.Item("N4").NodeName, QString("1st"));
        const NodeInfo &leaf = f.m.model().mcNodeinfo.Item("N2");
        QVERIFY(leaf.Assessed);
        QVERIFY(leaf.Changed);
        QCOMPARE(leaf.EigenValue, 0.0);
        QCOMPARE(f.m.mParentEigenValueBeforeAdd, 3.2f);
        QCOMPARE(f.m.model().mcNodeinfo.Item("N4").Lpriority, 1.0);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(f.m.model().mTVchanged);
        QVERIFY(!f.m.mAllowLabelEdit);
        QVERIFY(!f.m.mAddingNewNode);
    }

    void furtherChildResetsTheCluster() {
        TreeFixture f;
        twoChildren(f);
        f.node("N1", "N4", "C", 0.2, true);
        f.m.model().mNextNodeID = 5;
        f.m.model().store().mcNodeinfo.Item("N1").Assessed = true;
        f.select("N1");
        f.m.hierarchyCommands().mnuEditInsertChild_Click();
        QCOMPARE(f.m.mNewNodeDefaultName, QString("4th"));
        QCOMPARE(childKeys(f, "N1"), (QStringList{"N2", "N3", "N4", "N5"}));
        QVERIFY(!f.m.model().mcNodeinfo.Item("N1").Assessed);
        for (const char *k : {"N2", "N3", "N4", "N5"}) {
            QCOMPARE(f.m.model().mcNodeinfo.Item(k).Lpriority, 0.0);
            QVERIFY(f.m.model().mcNodeinfo.Item(k).Changed);
        }
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
    }

    void siblingGoesRightAfterThePeer() {
        TreeFixture f;
        twoChildren(f);
        f.select("N2");
        f.m.hierarchyCommands().mnuEditInsertSibling_Click();
        QCOMPARE(childKeys(f, "N1"), (QStringList{"N2", "N4", "N3"}));
        QCOMPARE(f.m.mNewNodeDefaultName, QString("3rd"));
        QCOMPARE(f.m.mNodeBeingAdded, QString("N4"));
        QCOMPARE(f.m.model().mNextNodeID, 5);
    }

    void counterSkipsATakenNumber() {
        TreeFixture f;
        twoChildren(f);
        f.node("N1", "N7", "Taken", 0, true);
        f.m.model().mNextNodeID = 7;
        TreeNode added;
        f.m.hierarchyCommands().subAddChild(f.tn("N2"), "New", added);
        QCOMPARE(added.Key(), QString("N8"));
        QCOMPARE(f.m.model().mNextNodeID, 9);
        QVERIFY(lastLogLine().contains("subAddChild: The fix was made to the mNextNodeID 7"));
        // A cancelled node gives its number back.
        f.m.hierarchyCommands().GetNextNodeID(-1);
        QCOMPARE(f.m.model().mNextNodeID, 8);
        f.m.hierarchyCommands().GetNextNodeID(5, true);
        QCOMPARE(f.m.model().mNextNodeID, 5);
    }

    void otherParticipantsStoredPriorities() {
        QvTest::ModelFile file;
        file.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)",
                      {{0, "N2", 0.6}, {2, "N2", 0.7}, {3, "N3", 0.3}});
        TreeFixture f;
        twoChildren(f);
        f.m.model().mAdoCn = file.connection();
        f.m.model().mNextPersonID = 4;
        TreeNode added;
        f.m.hierarchyCommands().subAddChild(f.tn("N1"), "C", added);
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'").toDouble(), 0.0);
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 3 AND NID = 'N3'").toDouble(), 0.0);
        // The facilitator's row is the save's to write.
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 0 AND NID = 'N2'").toDouble(), 0.6);
        // An only child gets priority 1 in the participants' rows too.
        file.exec("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (2, 'N6', 0)");
        f.m.model().mNextNodeID = 6;
        f.m.hierarchyCommands().subAddChild(f.tn("N3"), "Only", added);
        QCOMPARE(added.Key(), QString("N6"));
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N6'").toDouble(), 1.0);
    }

    void refusals() {
        QvTest::Prompts p;
        TreeFixture f;
        twoChildren(f);
        p->expectMessage(Prompt::vbOK, "A sibling of the goal can not be inserted");
        f.select("N1");
        f.m.hierarchyCommands().mnuEditInsertSibling_Click();
        f.m.mtv->setSelectedItem(TreeNode());
        p->expectMessage(Prompt::vbOK, "select a node first");
        f.m.hierarchyCommands().mnuEditInsertChild_Click();
        p->expectMessage(Prompt::vbOK, "select a node first");
        f.m.hierarchyCommands().mnuEditInsertSibling_Click();
        // A participant adds nothing and is told nothing.
        f.m.model().mFacilitator = false;
        f.select("N2");
        f.m.hierarchyCommands().mnuEditInsertChild_Click();
        QVERIFY(f.m.mNodeBeingAdded.isEmpty());
        QCOMPARE(f.m.mtv->NodeCount(), 3);
        QCOMPARE(f.m.model().mNextNodeID, 4);
        QV_VERIFY_PROMPTS(p);
    }

    void tooLongNamesAreRefused() {
        QvTest::Prompts p;
        TreeFixture f;
        twoChildren(f);
        const QString longName(256, QLatin1Char('x'));
        p->expectMessage(Prompt::vbOK, "it contains 256 characters");
        f.m.hierarchyCommands().QVCSetNodeText("N2", longName);
        QCOMPARE(f.text("N2"), QString("A"));
        QCOMPARE(f.m.model().mcNodeDefs.Item("N2").NodeName, QString("A"));
        p->expectMessage(Prompt::vbOK, "too long");
        TreeNode added;
        f.m.hierarchyCommands().subAddChild(f.tn("N2"), longName, added);
        QVERIFY(added.isNull());
        QCOMPARE(f.m.model().mNextNodeID, 4);
        // The longest name the column holds is taken whole.
        const QString fits(255, QLatin1Char('y'));
        f.m.hierarchyCommands().QVCSetNodeText("N2", fits);
        QCOMPARE(f.m.model().mcNodeDefs.Item("N2").NodeName, fits);
        QCOMPARE(f.text("N2"), fits);
        QV_VERIFY_PROMPTS(p);
    }

    void renameThroughAutomation() {
        TreeFixture f;
        twoChildren(f);
        f.m.model().changes().setUnsavedByHand(false);
        f.m.hierarchyCommands().QVCSetNodeText("N3", "Safety");
        QCOMPARE(f.text("N3"), QString("Safety"));
        QCOMPARE(f.m.model().mcNodeDefs.Item("N3").NodeName, QString("Safety"));
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        f.m.model().changes().setUnsavedByHand(false);
        // A rename refused changes nothing: the model stays saved.
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.hierarchyCommands().QVCSetNodeText("N99", "Nothing"));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
    }

    void editCommandStripsTheCaption() {
        TreeFixture f;
        twoChildren(f);
        f.tn("N2").setText("A (L: .600)  ");
        f.select("N2");
        f.m.model().changes().setUnsavedByHand(false);
        f.m.hierarchyCommands().mnuEditItem_Click();
        QCOMPARE(f.text("N2"), QString("A"));
        QVERIFY(f.m.mCaptionStrippedForEdit);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);   // opening the edit changes no name
        QVERIFY(!f.m.mAllowLabelEdit);
    }

    void commandRows_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("handler");
        QTest::newRow("insert child") << "ID_EditInsertChild" << "mnuEditInsertChild_Click";
        QTest::newRow("insert sibling") << "ID_EditIsertSibling" << "mnuEditInsertSibling_Click";
        QTest::newRow("paste") << "ID_EditPasteChildrenFromClipboard" << "mnuEditPasteChildrenFromClipboard_Click";
        QTest::newRow("delete") << "ID_EditDeleteNode" << "mnuEditDeleteNode_Click";
        QTest::newRow("copy to trash") << "ID_EditPlexToTrashCan" << "mnuEditPlexToTrashCan_Click";
        QTest::newRow("find") << "ID_EditFind" << "mnuEditFind_Click";
        QTest::newRow("empty trash") << "ID_EditEmptyTrash" << "mnuEditEmptyTrash_Click";
        QTest::newRow("sort by name") << "ID_EditSortClusterByName" << "mnuEditSortClusterByName_Click";
        QTest::newRow("sort by priority") << "ID_EditSortClusterByPriority" << "mnuEditSortClusterByPriority";
    }
    void commandRows() {
        QFETCH(QString, key);
        QFETCH(QString, handler);
        TreeFixture f;
        twoChildren(f);
        gReached.clear();
        frmMain::gCommandHook = &record;
        f.m.tlbMain_ToolClick(key, QVariant());
        frmMain::gCommandHook = nullptr;
        QCOMPARE(gReached, QStringList{handler});
    }

    void insertCommandRuns() {
        TreeFixture f;
        twoChildren(f);
        f.select("N3");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditInsertChild"), QVariant());
        QCOMPARE(childKeys(f, "N3"), QStringList{"N4"});
        QCOMPARE(f.m.mNodeBeingAdded, QString("N4"));
    }

    void editCommandDoesNothingOnTheDataGrid() {
        TreeFixture f;
        twoChildren(f);
        f.tn("N3").setText("B (L: .400)  ");
        f.select("N3");
        f.m.Tab1->setCurrTab(8);
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        f.m.hierarchyCommands().mnuEditItem_Click();
        QCOMPARE(f.text("N3"), QString("B (L: .400)  "));
        QVERIFY(!f.m.mCaptionStrippedForEdit);
        QVERIFY(!f.m.mtv->IsEditing());
    }
};

QV_TEST_MAIN(tst_AddNodes)

} // namespace tests_addnodes
#include "tst_addnodes.moc"
