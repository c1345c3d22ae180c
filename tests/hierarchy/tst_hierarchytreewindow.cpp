// The model's plain hierarchy follows the tree of a main window: after a
// load, after a switch of the tree the model names, and after every command
// of the window that changes the tree's nodes (among them the conversion to
// a complete hierarchy and a name typed into the tree).
#include "HierarchyClusters.h"
#include "SampleWindow.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "model/HierarchyTree.h"
#include "common/Guards.h"
#include "platform/db/Connection.h"
#include "hierarchy/HierarchyCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelStore.h"

namespace tests_hierarchytreewindow {

namespace {

// Compares the model's hierarchy with the tree m.mtv points to at the moment of the call, so a
// caller may swap that pointer between calls. An empty string from firstDifference means the two
// match; otherwise the text is reported behind the stage, as in "after: ...". The check macros
// return from this helper only, so the calling test runs on after a failure here. m.mtv must not
// be null.
void verifyFollows(frmMain &m, const char *when) {
    const QString diff = m.model().hierarchy().firstDifference(QvTest::shownTree(*m.mtv));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(when), diff)));
    QCOMPARE(m.model().hierarchy().count(), m.mtv->NodeCount());
}

// The clusters in a window.
struct Clusters : hierarchyclusters::ClustersOn<TreeFixture> {
    // Bound to the window of the base's f, which is constructed before this member.
    frmMain &m = f.m;
};

// A new command needs a value here, a row in followsTheTree_data and a case in followsTheTree.
// Without the row it is not run; without the case nothing changes and the check against the
// earlier hierarchy fails.
enum Command {
    InsertChild, InsertSibling, AddChild, Delete, PlexToTrash, PasteChildren, MoveAsChild, MoveAsSibling,
    CopyAsChild, CopyDescendants, SortByName, SortByPriority, Rename, SetText, ItemText, Levels, ToComplete, RemoveByView
};

} // namespace

class tst_HierarchyTreeWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The column's name and type must match QFETCH(int, command) in the test, hence the casts of
    // the enum to int.
    void followsTheTree_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("insert child") << int(InsertChild);
        QTest::newRow("insert sibling") << int(InsertSibling);
        QTest::newRow("add a named child") << int(AddChild);
        QTest::newRow("delete a plex") << int(Delete);
        QTest::newRow("copy a plex to the trash") << int(PlexToTrash);
        QTest::newRow("paste children") << int(PasteChildren);
        QTest::newRow("move as child") << int(MoveAsChild);
        QTest::newRow("move as next sibling") << int(MoveAsSibling);
        QTest::newRow("copy as child") << int(CopyAsChild);
        QTest::newRow("copy descendants") << int(CopyDescendants);
        QTest::newRow("sort by name") << int(SortByName);
        QTest::newRow("sort by priority") << int(SortByPriority);
        QTest::newRow("rename by label edit") << int(Rename);
        QTest::newRow("caption set by a host") << int(SetText);
        QTest::newRow("caption written on the widget's item") << int(ItemText);
        QTest::newRow("levels written as tags") << int(Levels);
        QTest::newRow("to a complete hierarchy") << int(ToComplete);
        QTest::newRow("node removed through the view") << int(RemoveByView);
    }
    // Runs one command per row on a newly built window: the hierarchy must match the tree before,
    // must differ from its earlier state afterwards, and must match the tree again.
    void followsTheTree() {
        QFETCH(int, command);
        // Declared ahead of the window, so it exists before the window is built and outlives it.
        QvTest::Prompts p;
        Clusters x;
        frmMain &m = x.m;
        verifyFollows(m, "before");
        // Held as an object, not a reference, so that it keeps the state from before the command
        // for the comparison at the end.
        const HierarchyTree before = m.model().hierarchy();
        // A static member, set ahead of the switch and so for every row, not just for the moves
        // and copies.
        frmMain::gTreeDragStarted = true;
        switch (Command(command)) {
        case InsertChild: x.f.select("N5"); m.hierarchyCommands().mnuEditInsertChild_Click(); break;
        case InsertSibling: x.f.select("N6"); m.hierarchyCommands().mnuEditInsertSibling_Click(); break;
        case AddChild: {
            TreeNode added;
            m.hierarchyCommands().subAddChild(x.f.tn("N3"), "Bike", added);
            break;
        }
        case Delete: m.hierarchyCommands().QVCDeleteNode("N9", "N3", "Group"); break;
        case PlexToTrash: x.f.select("N3"); m.hierarchyCommands().mnuEditPlexToTrashCan_Click(); break;
        case PasteChildren:
            QGuiApplication::clipboard()->setText("x\ny");
            x.f.select("N4");
            // The answer has to be in place before the click, since the question comes up while
            // the command runs.
            p->expectMessage(Prompt::vbYes, "Paste the following as children of current node?");
            m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click();
            break;
        case MoveAsChild: m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N9"), x.f.tn("N2"), frmMain::MoveAsChild); break;
        case MoveAsSibling: m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N4"), x.f.tn("N7"), frmMain::MoveAsNextSibling); break;
        case CopyAsChild: m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N9"), x.f.tn("N5"), frmMain::CopyAsChild); break;
        case CopyDescendants: m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(x.f.tn("N3"), x.f.tn("N4"), frmMain::CopyDescendants); break;
        case SortByName: x.f.select("N3"); m.hierarchyCommands().mnuEditSortClusterByName_Click(); break;
        case SortByPriority:
            // Out of their order by priority, so that the sort moves them.
            m.model().store().mcNodeinfo.Item("N4").Lpriority = 0.9;
            m.hierarchyCommands().mnuEditSortClusterByPriority(x.f.tn("N2"));
            break;
        case Rename: {
            // Typed into the caption's editor and ended with Enter, as the user does.
            x.f.showExpanded();
            x.f.select("N7");
            // Lives until the end of this case's block, so it covers both opening the editor and
            // ending it with Enter.
            FlagGuard<bool> allow(m.mAllowLabelEdit, true);
            m.mtv->StartLabelEdit();
            QLineEdit *editor = nullptr;
            // Hidden line edits under the viewport are passed over. If none is visible the pointer
            // stays null and the check below ends the test.
            for (QLineEdit *e : m.mtv->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible()) editor = e;
            QVERIFY(editor);
            editor->setText("Rail");
            QTest::keyPress(editor, Qt::Key_Return);
            QTest::keyRelease(m.mtv, Qt::Key_Return);
            // The typed name must reach the node's definition in the model, not just the caption
            // in the tree.
            QCOMPARE(m.model().mcNodeDefs.Item("N7").NodeName, QString("Rail"));
            break;
        }
        case SetText: m.hierarchyCommands().QVCSetNodeText("N6", "Van"); break;
        case ItemText:
            // Past the handles, as the widget's own editing writes it (N3's first child, N6).
            QCOMPARE(m.mtv->topLevelItem(0)->child(1)->child(0)->text(0), QString("car"));
            // Child indexes count from zero: child(1) is the top item's second child. The
            // comparison above makes sure the path still leads to "car" before it is overwritten.
            m.mtv->topLevelItem(0)->child(1)->child(0)->setData(0, Qt::EditRole, QString("Van"));
            break;
        case Levels: Nodes::numLevels(m.model(), x.f.tn("N1")); break;
        case ToComplete:
            QVERIFY(Restructure::subConvertToCompleteHierarchy(m.model(), *restructureHost(m)));
            break;
        // Goes through the tree control's own node collection rather than a window command, so the
        // hierarchy has to follow a removal made there as well.
        case RemoveByView: m.mtv->Nodes().Remove("N10"); break;
        }
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();   // the views follow the command, as the event loop has them
        // Tree and hierarchy already matched before the command, so one that did nothing would
        // pass the last check. This comparison rules that out.
        QVERIFY2(m.model().hierarchy() != before, "the command changed nothing the plain tree holds");
        verifyFollows(m, "after");
    }

    // The tree a load fills, and the tree the model names after a switch.
    void followsTheLoadAndTheTreeShown() {
        QvTest::SampleModelWindow w;
        w.openSample("hierarchytree");
        frmMain &m = w.m;
        // Two empty trees would match as well, so the load must have brought in at least four
        // nodes.
        QVERIFY(m.model().hierarchy().count() > 3);
        verifyFollows(m, "after the load");
        // A second reading of the tree, by the loader's own key order, beside the one
        // verifyFollows uses.
        QCOMPARE(m.model().hierarchy().keysInPreOrder(), LoadTree::KeysInOrder(*m.mtv));
        TreeControl other;
        other.Nodes().Add(TreeNode(), tvwLast, "N1", "Other goal");
        TreeControl *const own = m.mtv;
        // Only the pointer changes, with no load or command after it, so the assignment alone must
        // make the model's hierarchy that of the other tree.
        m.mtv = &other;
        verifyFollows(m, "on another tree");
        m.mtv = own;
        verifyFollows(m, "back on the window's tree");
        // With no tree the hierarchy must be empty. verifyFollows can't be used here because it
        // dereferences m.mtv.
        m.mtv = nullptr;
        QVERIFY(m.model().hierarchy().isEmpty());
        // The window gets its own tree back before it is destroyed at the end of the test.
        m.mtv = own;
    }
};

QV_TEST_MAIN(tst_HierarchyTreeWindow)

} // namespace tests_hierarchytreewindow
#include "tst_hierarchytreewindow.moc"
