// New nodes: ordinal names, the ID counter and its repair, the records and
// the reset of the cluster that receives a node (in memory and in the other
// participants' stored rows), the insert commands' refusals, the edit
// command, and node names longer than the model can hold.
#include "NullHostsHierarchy.h"

#include "common/Globals.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QFile>

namespace tests_addnodes {

namespace {

// Goal N1 with the children N2 and N3; the counter at 4; the facilitator works.
void twoChildren(HierarchyModel &f) {
    // The outline takes N1 to N3, so the 4 makes N4 the first key a command hands out; the keys
    // expected in the tests below rest on it.
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.6 A
          N3 0.4 B)", 4);
}

// The keys come in the order of the tree, so a comparison with a list checks where a new node
// stands as well as that it is there.
QStringList childKeys(HierarchyModel &f, const QString &parent) {
    QStringList k;
    for (const TreeNode &c : f.tn(parent).ChildNodes()) k << c.Key();
    return k;
}

// Empty when the log cannot be opened or holds nothing, so a test that looks for a text in it
// fails instead of crashing. Skipping the empty parts matters: the line break that ends the log
// would otherwise make the last part an empty string.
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
        // The count is of the children already in the cluster, not the new node's own position: 0
        // gives "1st" and 3 gives "4th".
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
        HierarchyModel f;
        twoChildren(f);
        // A value other than 0, so that the two checks below mean something: the node's record
        // must drop to 0 while the host keeps the 3.2 from before the insertion.
        f.model.store().mcNodeinfo.Item("N2").EigenValue = 3.2;
        f.select("N2");
        f.commands().mnuEditInsertChild_Click();
        QCOMPARE(f.host().mNodeBeingAdded(), QString("N4"));
        QCOMPARE(f.host().mNewNodeDefaultName(), QString("1st"));
        QCOMPARE(f.model.mNextNodeID, 5);
        QCOMPARE(childKeys(f, "N2"), QStringList{"N4"});
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N4"));
        QCOMPARE(f.model.mcNodeDefs.Item("N4").NodeName, QString("1st"));
        const NodeInfo &leaf = f.model.mcNodeinfo.Item("N2");
        // A single child has nothing to be compared with, so the parent counts as assessed at once
        // and the child gets the whole priority, 1.
        QVERIFY(leaf.Assessed);
        QVERIFY(leaf.Changed);
        QCOMPARE(leaf.EigenValue, 0.0);
        QCOMPARE(f.host().mParentEigenValueBeforeAdd(), 3.2f);
        QCOMPARE(f.model.mcNodeinfo.Item("N4").Lpriority, 1.0);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(f.model.mTVchanged);
        QVERIFY(!f.host().mAllowLabelEdit());
        QVERIFY(!f.host().mAddingNewNode());
    }

    void furtherChildResetsTheCluster() {
        HierarchyModel f;
        twoChildren(f);
        f.viewTools();
        // The third child is put in directly under a key of the test's choosing, so the counter is
        // moved past N4 by hand. Left at 4 it would point at a taken number, the case
        // counterSkipsATakenNumber tests.
        f.node("N1", "N4", "C", 0.2, true);
        f.model.mNextNodeID = 5;
        // Set first so that the check after the insertion shows the command clearing the mark, not
        // a mark that was never there.
        f.model.store().mcNodeinfo.Item("N1").Assessed = true;
        f.select("N1");
        f.commands().mnuEditInsertChild_Click();
        QCOMPARE(f.host().mNewNodeDefaultName(), QString("4th"));
        QCOMPARE(childKeys(f, "N1"), (QStringList{"N2", "N3", "N4", "N5"}));
        QVERIFY(!f.model.mcNodeinfo.Item("N1").Assessed);
        // The old priorities 0.6, 0.4 and 0.2 no longer fit a cluster of four, so the peers go to
        // 0 along with the new N5, and each record is marked changed.
        for (const char *k : {"N2", "N3", "N4", "N5"}) {
            QCOMPARE(f.model.mcNodeinfo.Item(k).Lpriority, 0.0);
            QVERIFY(f.model.mcNodeinfo.Item(k).Changed);
        }
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
    }

    void siblingGoesRightAfterThePeer() {
        HierarchyModel f;
        twoChildren(f);
        f.select("N2");
        f.commands().mnuEditInsertSibling_Click();
        QCOMPARE(childKeys(f, "N1"), (QStringList{"N2", "N4", "N3"}));
        // The default name counts the children, not the place: with two children before it the
        // node is called "3rd" although it stands second.
        QCOMPARE(f.host().mNewNodeDefaultName(), QString("3rd"));
        QCOMPARE(f.host().mNodeBeingAdded(), QString("N4"));
        QCOMPARE(f.model.mNextNodeID, 5);
    }

    void counterSkipsATakenNumber() {
        HierarchyModel f;
        twoChildren(f);
        f.node("N1", "N7", "Taken", 0, true);
        // The counter points at N7, which is in the tree. The insertion must pass over it to N8
        // and leave the counter one further, at 9.
        f.model.mNextNodeID = 7;
        TreeNode added;
        f.commands().subAddChild(f.tn("N2"), "New", added);
        QCOMPARE(added.Key(), QString("N8"));
        QCOMPARE(f.model.mNextNodeID, 9);
        QVERIFY(lastLogLine().contains("subAddChild: The fix was made to the mNextNodeID 7"));
        // A cancelled node gives its number back.
        f.commands().GetNextNodeID(-1);
        // The argument is added to the counter: 9 and -1 give 8.
        QCOMPARE(f.model.mNextNodeID, 8);
        // With true as the second argument the number replaces the counter instead of being added
        // to it, so the result is 5 and not 13.
        f.commands().GetNextNodeID(5, true);
        QCOMPARE(f.model.mNextNodeID, 5);
    }

    void otherParticipantsStoredPriorities() {
        QvTest::ModelFile file;
        // PID 0 is the facilitator, 2 and 3 are other participants. Each row starts with a
        // priority other than 0, so a reset can be told from a row left alone.
        file.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)",
                      {{0, "N2", 0.6}, {2, "N2", 0.7}, {3, "N3", 0.3}});
        HierarchyModel f;
        twoChildren(f);
        f.model.mAdoCn = file.connection();
        f.model.mNextPersonID = 4;
        TreeNode added;
        f.commands().subAddChild(f.tn("N1"), "C", added);
        // Nothing has been saved at this point: the insertion itself writes the other
        // participants' rows to the file.
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'").toDouble(), 0.0);
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 3 AND NID = 'N3'").toDouble(), 0.0);
        // The facilitator's row is the save's to write.
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 0 AND NID = 'N2'").toDouble(), 0.6);
        // An only child gets priority 1 in the participants' rows too.
        file.exec("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (2, 'N6', 0)");
        // N4 has just been used, so the counter would give N5. At 6 the new child gets the key of
        // the row stored above, whose 0 must become 1.
        f.model.mNextNodeID = 6;
        f.commands().subAddChild(f.tn("N3"), "Only", added);
        QCOMPARE(added.Key(), QString("N6"));
        QCOMPARE(file.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N6'").toDouble(), 1.0);
    }

    void refusals() {
        QvTest::Prompts p;
        HierarchyModel f;
        twoChildren(f);
        p->expectMessage(Prompt::vbOK, "A sibling of the goal can not be inserted");
        f.select("N1");
        f.commands().mnuEditInsertSibling_Click();
        // A null node clears the selection, which both insert commands must notice before they
        // look for a parent or a peer.
        f.mtv()->setSelectedItem(TreeNode());
        p->expectMessage(Prompt::vbOK, "select a node first");
        f.commands().mnuEditInsertChild_Click();
        p->expectMessage(Prompt::vbOK, "select a node first");
        f.commands().mnuEditInsertSibling_Click();
        // A participant adds nothing and is told nothing.
        f.model.mFacilitator = false;
        f.select("N2");
        f.commands().mnuEditInsertChild_Click();
        // A refused insertion leaves no trace: no node pending, the three nodes of the outline,
        // and no number taken from the counter.
        QVERIFY(f.host().mNodeBeingAdded().isEmpty());
        QCOMPARE(f.mtv()->NodeCount(), 3);
        QCOMPARE(f.model.mNextNodeID, 4);
        QV_VERIFY_PROMPTS(p);
    }

    void tooLongNamesAreRefused() {
        QvTest::Prompts p;
        HierarchyModel f;
        twoChildren(f);
        // One character more than the 255 that are accepted further down.
        const QString longName(256, QLatin1Char('x'));
        p->expectMessage(Prompt::vbOK, "it contains 256 characters");
        f.commands().QVCSetNodeText("N2", longName);
        QCOMPARE(f.text("N2"), QString("A"));
        QCOMPARE(f.model.mcNodeDefs.Item("N2").NodeName, QString("A"));
        p->expectMessage(Prompt::vbOK, "too long");
        TreeNode added;
        f.commands().subAddChild(f.tn("N2"), longName, added);
        // The null node is how a caller sees the refusal, since the call does not throw; the
        // counter must not move either.
        QVERIFY(added.isNull());
        QCOMPARE(f.model.mNextNodeID, 4);
        // The longest name the column holds is taken whole.
        const QString fits(255, QLatin1Char('y'));
        f.commands().QVCSetNodeText("N2", fits);
        QCOMPARE(f.model.mcNodeDefs.Item("N2").NodeName, fits);
        QCOMPARE(f.text("N2"), fits);
        QV_VERIFY_PROMPTS(p);
    }

    void renameThroughAutomation() {
        HierarchyModel f;
        twoChildren(f);
        // Building the outline may leave the model marked unsaved, so the mark is cleared for the
        // check after the rename to show the rename's own effect.
        f.model.changes().setUnsavedByHand(false);
        f.commands().QVCSetNodeText("N3", "Safety");
        QCOMPARE(f.text("N3"), QString("Safety"));
        QCOMPARE(f.model.mcNodeDefs.Item("N3").NodeName, QString("Safety"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        f.model.changes().setUnsavedByHand(false);
        // A rename refused changes nothing: the model stays saved.
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().QVCSetNodeText("N99", "Nothing"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
    }

    void editCommandStripsTheCaption() {
        HierarchyModel f;
        twoChildren(f);
        // A caption can carry the priority and trailing blanks after the name. Editing must start
        // from the bare name "A", or the priority would end up in the name.
        f.tn("N2").setText("A (L: .600)  ");
        f.select("N2");
        f.model.changes().setUnsavedByHand(false);
        f.commands().mnuEditItem_Click();
        QCOMPARE(f.text("N2"), QString("A"));
        QVERIFY(f.host().mCaptionStrippedForEdit());
        QVERIFY(!f.model.mEditsNotInWorkingCopy);   // opening the edit changes no name
        QVERIFY(!f.host().mAllowLabelEdit());
    }

    void editCommandDoesNothingOnTheDataGrid() {
        HierarchyModel f;
        twoChildren(f);
        f.tn("N3").setText("B (L: .400)  ");
        f.select("N3");
        f.tabs().setCurrTab(8);
        // Checked on its own, so that a tab that did not switch is not mistaken for an edit
        // command that ignored the tab.
        QCOMPARE(f.tabs().CurrTab(), 8);
        f.commands().mnuEditItem_Click();
        // The priority and the trailing blanks are still there, so the command stopped before it
        // touched the caption.
        QCOMPARE(f.text("N3"), QString("B (L: .400)  "));
        QVERIFY(!f.host().mCaptionStrippedForEdit());
        QVERIFY(!f.mtv()->IsEditing());
    }
};

QV_TEST_MAIN(tst_AddNodes)

} // namespace tests_addnodes
#include "tst_addnodes.moc"
