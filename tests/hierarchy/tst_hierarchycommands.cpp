// The hierarchy's commands edit the model's trees, and the trees on screen
// redraw from the model's change signal: after each command the model's own
// hierarchy and trash can (read as they lie, with nothing taken from a tree
// in between) equal the trees on screen node for node, and no tree was taken
// whole. A refused command changes neither, nor the mark that the copy
// beside the data grid is to be made again.
#include "ModelTree.h"
#include "NullHostsHierarchy.h"

#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/HierarchyTree.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

namespace tests_hierarchycommands {

namespace {

// Members are destroyed in reverse order, so the commands go before the model they work on, and
// the file goes last. Keep commands below f and file when adding members.
struct Model {
    QvTest::ModelFile file;
    ModelTree f;
    ModelContext &model = f.model;
    std::unique_ptr<HierarchyCommands> commands;
    Model() {
        // The 20 is the next node number, so the first node a command adds is N20, the key
        // expected in the rows that add or insert.
        f.facilitatorOutline(R"(
            N1 1 Goal
              N2 0.5 P1
                N5 0.75 Car
                N4 0.25 Bus
              N3 0.5 P2
                N6 0.6 Van
                N7 0.3 Train
                N9 0.1 Group
                  N10 1 Tram)", 20);
        f.alt("A1", "North");
        // A1 has taken the number 1, so the next alternative gets 2.
        model.mNextAltID = 2;
        model.mNextPersonID = 2;
        model.mAdoCn = file.connection();
        // The captions are the names: the refresh after an edit keeps them.
        model.mViewLocalGlobal = 0;
        commands = QvTest::hierarchyCommands(model);
    }
    // The body of a destructor runs before the members are destroyed, so the model lets go of the
    // connection while the file is still there.
    ~Model() { model.mAdoCn.reset(); }
};

// The model's tree as it lies against the tree on screen.
QString differenceFromScreen(const HierarchyTree &model, TreeControl *shown) {
    // Where there is no tree control, only an empty model tree counts as equal. This covers a
    // trash can that holds nothing and has no tree.
    if (!shown) return model.isEmpty() ? QString() : QStringLiteral("no tree shows %1 nodes").arg(model.count());
    const QString diff = model.firstDifference(QvTest::shownTree(*shown));
    if (!diff.isEmpty()) return diff;
    // The count comes from the control itself, which also catches a node that the reading by
    // shownTree would not have reached.
    if (model.count() != shown->NodeCount()) return QStringLiteral("%1 nodes, %2 shown").arg(model.count()).arg(shown->NodeCount());
    return QString();
}

} // namespace

// One test body serves all commands: it prepares the trees, clears the marks, runs the command
// named in the row and compares the outcome. A new command needs a row and a branch of its own.
class tst_HierarchyCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The columns unsaved and refused are separate because a command can change the trees and
    // still leave the model saved: "edit item" strips a caption, so it is not refused, yet unsaved
    // stays false.
    void theModelsTreesAreTheTreesOnScreen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("unsaved");   // after the command, from saved
        QTest::addColumn<QString>("selected");
        QTest::newRow("add a child") << "add child" << false << true << "N20";
        QTest::newRow("add a sibling") << "add sibling" << false << true << "N20";
        QTest::newRow("insert a child") << "insert child" << false << true << "N20";
        QTest::newRow("insert a sibling") << "insert sibling" << false << true << "N20";
        QTest::newRow("rename by a host") << "rename" << false << true << "N7";
        QTest::newRow("caption stripped for the edit") << "edit item" << false << false << "N7";
        QTest::newRow("delete to the trash") << "delete" << false << true << "N7";
        QTest::newRow("empty the trash") << "empty trash" << false << true << "N7";
        QTest::newRow("test subtree") << "test subtree" << false << false << "N7";
        // The sample tree replaces the selection with none, hence the empty key.
        QTest::newRow("sample tree") << "sample tree" << false << false << QString();
        // A rename refused changes nothing, so the model stays saved.
        QTest::newRow("a host's name too long") << "rename too long" << true << false << "N7";
        QTest::newRow("a child's name too long") << "add child too long" << true << false << "N7";
        QTest::newRow("a sibling of the goal") << "goal sibling" << true << false << "N1";
        QTest::newRow("a child of a node of another tree") << "add child elsewhere" << true << false << "N7";
    }
    void theModelsTreesAreTheTreesOnScreen() {
        QFETCH(QString, command);
        QFETCH(bool, refused);
        QFETCH(bool, unsaved);
        QFETCH(QString, selected);
        QvTest::Prompts p;
        Model x;
        HierarchyCommands &c = *x.commands;
        ModelContext &model = x.model;
        // One more than the 255 characters that the paste command's message allows for a name.
        const QString longName(256, QLatin1Char('x'));
        x.f.select(command == QLatin1String("goal sibling") ? "N1" : "N7");
        // Only the caption gets the priority; the name in the definitions stays "Train", which is
        // what the edit has to bring back.
        if (command == QLatin1String("edit item")) x.f.tn("N7").setText("Train (L: .300)");
        // Both commands need something in the trash can first. Deleting N9 takes its child N10
        // along, and the row for another tree uses that N10. This happens before the marks are
        // cleared and the rebuilds are counted, so it does not affect the checks.
        if (command == QLatin1String("empty trash") || command == QLatin1String("add child elsewhere")) {
            c.QVCDeleteNode("N9", "N3", "Group");
            x.f.select("N7");
        }
        // In step to begin with; from here on only the commands' own operations
        // bring the model's trees and the trees on screen in step.
        (void)model.hierarchy();
        (void)model.trash();
        QCOMPARE(differenceFromScreen(model.mHierarchy, TreeViews::mtv(model)), QString());
        // These are copies, not references, so the command cannot change them along with the
        // model.
        const HierarchyTree hierarchyBefore = model.mHierarchy, trashBefore = model.mTrash;
        const quint64 rebuilds = model.mHierarchyRebuilds;
        // The marks are cleared last, since the preparing deletion may have set them.
        model.changes().setUnsavedByHand(false);
        model.mTVchanged = false;

        TreeNode added;
        if (command == QLatin1String("add child")) {
            c.subAddChild(x.f.tn("N3"), "Bike", added);
        } else if (command == QLatin1String("add sibling")) {
            c.subAddSibling(x.f.tn("N6"), "Bike", added);
        } else if (command == QLatin1String("insert child")) {
            c.mnuEditInsertChild_Click();
        } else if (command == QLatin1String("insert sibling")) {
            c.mnuEditInsertSibling_Click();
        } else if (command == QLatin1String("rename")) {
            c.QVCSetNodeText("N7", "Rail");
            QCOMPARE(model.mcNodeDefs.Item("N7").NodeName, QString("Rail"));
        } else if (command == QLatin1String("edit item")) {
            c.mnuEditItem_Click();
            // The caption in the model's tree must lose the priority too, not only the item on
            // screen.
            QCOMPARE(model.mHierarchy.byKey("N7")->caption, QString("Train"));
            QCOMPARE(model.mcNodeDefs.Item("N7").NodeName, QString("Train"));
        } else if (command == QLatin1String("delete")) {
            c.QVCDeleteNode("N9", "N3", "Group");
            // N10 was not named in the call: it is the child of N9 and has to follow it into the
            // trash can.
            QVERIFY(model.mTrash.contains("N10"));
        } else if (command == QLatin1String("empty trash")) {
            p->expectMessage(Prompt::vbYes, "Remove everything from the trash");
            c.mnuEditEmptyTrash_Click();
            QVERIFY(model.mTrash.isEmpty());
        } else if (command == QLatin1String("test subtree")) {
            c.mnuTest_Click();
            QCOMPARE(model.mHierarchy.childKeys("XXA1"), (QStringList{"XXA1N2", "XXA1N3"}));
        } else if (command == QLatin1String("sample tree")) {
            c.subTestBuildSampleTree();
            QCOMPARE(model.mHierarchy.count(), 11);
        } else if (command == QLatin1String("rename too long")) {
            p->expectMessage(Prompt::vbOK, "too long");
            c.QVCSetNodeText("N7", longName);
        } else if (command == QLatin1String("add child too long")) {
            p->expectMessage(Prompt::vbOK, "too long");
            c.subAddChild(x.f.tn("N3"), longName, added);
        } else if (command == QLatin1String("goal sibling")) {
            p->expectMessage(Prompt::vbOK, "A sibling of the goal can not be inserted");
            c.mnuEditInsertSibling_Click();
        } else if (command == QLatin1String("add child elsewhere")) {
            // This refusal is an exception and not a message, so no prompt is queued. The handle
            // comes from the trash can's tree, while the command adds to the hierarchy.
            QVERIFY_THROWS_EXCEPTION(QvError, c.subAddChild(TreeViews::mtvTrash(model)->Nodes("N10"), "Bike", added));
        }
        QV_VERIFY_PROMPTS(p);

        // The fields are read directly. Calling hierarchy() or trash() here would first take in
        // changes pending on the trees, and so hide a command that had left the model behind.
        QCOMPARE(differenceFromScreen(model.mHierarchy, TreeViews::mtv(model)), QString());
        QCOMPARE(differenceFromScreen(model.mTrash, TreeViews::mtvTrash(model)), QString());
        // An equal count shows that the trees agree through single operations and not because the
        // model took a whole tree again.
        QCOMPARE(model.mHierarchyRebuilds, rebuilds);
        if (refused) {
            QCOMPARE(model.mHierarchy.firstDifference(hierarchyBefore), QString());
            QCOMPARE(model.mTrash.firstDifference(trashBefore), QString());
            QVERIFY(!model.mTVchanged);
        } else {
            // One changed tree is enough: emptying the trash leaves the hierarchy alone, and
            // adding a child leaves the trash can alone.
            QVERIFY(model.mHierarchy != hierarchyBefore || model.mTrash != trashBefore);
            QVERIFY(model.mTVchanged);
        }
        // This mark is independent of mTVchanged: for "test subtree" mTVchanged is set while this
        // one stays false.
        QCOMPARE(model.mEditsNotInWorkingCopy, unsaved);
        QCOMPARE(TreeSupport::keyOf(TreeViews::mtv(model)->SelectedItem()), selected);
    }
};

QV_TEST_MAIN(tst_HierarchyCommands)

} // namespace tests_hierarchycommands
#include "tst_hierarchycommands.moc"
