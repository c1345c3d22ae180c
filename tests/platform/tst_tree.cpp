// The tree control and its node handles, label editing, mouse and keys, and
// the process-wide drag manager, on real widgets offscreen.
#include "ModelFixture.h"
#include "QvTest.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <memory>

namespace tests_tree {

namespace {

// Children in display order, as the walks read them: Child, then Next.
QStringList childKeys(const TreeNode &node) {
    // A keyless node would show up as an empty string, and a node without children gives an empty
    // list, because the walk stops at the first null handle.
    QStringList keys;
    for (TreeNode c = node.Child(); !c.isNull(); c = c.Next()) keys << c.Key();
    return keys;
}

// The caption editor that is open now (closed editors are deleted later).
QLineEdit *openEditor(TreeControl &tv) {
    // An editor closed by an earlier edit stays a child of the tree until its deferred delete is
    // delivered. Delivering those events here keeps findChildren from returning it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A widget counts as visible only while its ancestors are shown too, so a test has to show the
    // tree before it looks for an editor.
    for (QLineEdit *e : tv.findChildren<QLineEdit *>())
        if (e->isVisible()) return e;
    return nullptr;
}

using QvTest::errorOf;

// Goal N1 with A (A1, A2), B (B1) and C.
struct Hierarchy {
    // The nodes are added so that the number in the key equals the index: N1 has index 1 and N7
    // has index 7. Several tests rely on this and on the total of seven.
    TreeControl tv;
    Hierarchy() {
        TreeNodes n = tv.Nodes();
        // A null relative node makes the new node a root.
        TreeNode goal = n.Add(TreeNode(), tvwLast, "N1", "Goal");
        TreeNode a = n.Add(goal, tvwChild, "N2", "A");
        n.Add(a, tvwChild, "N3", "A1");
        n.Add(a, tvwChild, "N4", "A2");
        TreeNode b = n.Add(goal, tvwChild, "N5", "B");
        n.Add(b, tvwChild, "N6", "B1");
        n.Add(goal, tvwChild, "N7", "C");
        tv.resize(300, 400);
    }
    // Looks the node up by key on each call, so it follows moves and renames. An unknown key
    // raises ErrElementNotFound instead of giving a null handle.
    TreeNode operator[](const char *key) { return tv.Nodes(QString::fromLatin1(key)); }
    // Gives the node's row in viewport coordinates, ready for simulated mouse events. Calling it
    // expands the whole tree, so a test that depends on a collapsed branch must not use it before
    // its checks.
    QRect itemRect(const TreeNode &node) {
        node.tree()->expandAll();
        // The walk starts at the topmost visible row and compares captions, not keys. It needs
        // captions that are unique in the tree and a view that is not scrolled down. Without a
        // match the result is a null rectangle.
        QTreeWidgetItem *item = tv.itemAt(0, 0);
        while (item && item->text(0) != node.Text()) item = tv.itemBelow(item);
        return item ? tv.visualItemRect(item) : QRect();
    }
};

} // namespace

// The test functions each build their own Hierarchy, so no tree is shared between them. The drag
// manager is shared, because it is one instance for the process. The slots ending in _data supply
// the rows for the test of the same name.
class TestTree : public QObject {
    Q_OBJECT
private slots:
    void relationshipsPlaceNodes_data();
    void relationshipsPlaceNodes();
    void keysAreUniqueAndIgnoreCase();
    void fullPathJoinsCaptionsAsTheyStand();
    void parentMoveKeepsSubtreeAndPutsItFirst();
    void parentUnderOwnDescendantIsRefused();
    void removedNodesLeaveStaleHandles();
    void sortChildrenOnce();
    void programChangesRaiseNoEvents();
    void mouseOrderAndRightButton();
    void arrowKeyHeldRaisesOneKeyUp();
    void labelEditEventsInKeyOrder();
    void labelEditCancelAndReplace_data();
    void labelEditCancelAndReplace();
    void labelEditEscapeAndFocus();
    void dragBetweenTwoTrees();
    void dragCancelledByEscape();
};

void TestTree::relationshipsPlaceNodes_data() {
    QTest::addColumn<int>("relationship");
    QTest::addColumn<QStringList>("order");   // children of the goal after adding X relative to B
    // First and last refer to the siblings of B, so X lands at an end of the goal's children and
    // not below B.
    QTest::newRow("first") << int(tvwFirst) << QStringList{"X", "N2", "N5", "N7"};
    QTest::newRow("last") << int(tvwLast) << QStringList{"N2", "N5", "N7", "X"};
    QTest::newRow("next") << int(tvwNext) << QStringList{"N2", "N5", "X", "N7"};
    QTest::newRow("previous") << int(tvwPrevious) << QStringList{"N2", "X", "N5", "N7"};
    // As a child of B, X leaves the goal's own list unchanged. The test then looks for it under B.
    QTest::newRow("child") << int(tvwChild) << QStringList{"N2", "N5", "N7"};
}

void TestTree::relationshipsPlaceNodes() {
    QFETCH(int, relationship);
    QFETCH(QStringList, order);
    Hierarchy h;
    // The relative node is given by its key here, where the fixture passes handles.
    TreeNode x = h.tv.Nodes().Add("N5", TreeRelationship(relationship), "X", "New");
    QCOMPARE(childKeys(h["N1"]), order);
    // The new child goes behind the existing one, so B1 stays in front of X.
    if (relationship == tvwChild) QCOMPARE(childKeys(h["N5"]), (QStringList{"N6", "X"}));
    // Index is the order of addition, not of display.
    QCOMPARE(x.Index(), 8);
    QCOMPARE(h["N1"].Index(), 1);
    // An integer argument looks up by index, counted from 1. The fixture fills 1 to 7, so X is
    // number 8 wherever it is displayed.
    QCOMPARE(h.tv.Nodes(8), x);
    // Children counts direct children: B1 alone, or B1 and X when X was added below B.
    QCOMPARE(h["N5"].Children(), relationship == tvwChild ? 2 : 1);
    QCOMPARE(h["N4"].FirstSibling().Key(), QStringLiteral("N3"));
    QCOMPARE(h["N3"].LastSibling().Key(), QStringLiteral("N4"));
    QCOMPARE(h["N4"].Previous().Key(), QStringLiteral("N3"));
    QVERIFY(h["N4"].Next().isNull());
    QVERIFY(h["N1"].Parent().isNull());
    QCOMPARE(h["N6"].Root().Key(), QStringLiteral("N1"));
}

void TestTree::keysAreUniqueAndIgnoreCase() {
    Hierarchy h;
    QCOMPARE(h.tv.Nodes("n5").Text(), QStringLiteral("B"));
    QVERIFY(h.tv.Nodes().Exists("n7"));
    // "n3" collides with the existing "N3" because case is ignored. The refused call must not
    // leave a node behind, which the count of 7 below confirms.
    QCOMPARE(errorOf([&] { h.tv.Nodes().Add("N1", tvwChild, "n3", "again"); }), int(TreeControl::ErrKeyNotUnique));
    QCOMPARE(errorOf([&] { h.tv.Nodes("N99"); }), int(TreeControl::ErrElementNotFound));
    // Indexes start at 1, so 0 is already out of bounds.
    QCOMPARE(errorOf([&] { h.tv.Nodes(0); }), int(TreeControl::ErrIndexOutOfBounds));
    QCOMPARE(h.tv.NodeCount(), 7);
    // A key may change to a free one; a node may have no key at all.
    h["N7"].setKey("T1");
    QVERIFY(!h.tv.Nodes().Exists("N7"));
    QCOMPARE(h.tv.Nodes("t1").Text(), QStringLiteral("C"));
    // The uniqueness rule holds for renaming as well as for adding: N2 still belongs to A.
    QCOMPARE(errorOf([&] { h["T1"].setKey("N2"); }), int(TreeControl::ErrKeyNotUnique));
    TreeNode keyless = h.tv.Nodes().Add(h["N1"], tvwChild, QString(), "no key");
    QVERIFY(keyless.Key().isEmpty());
    QCOMPARE(keyless.Text(), QStringLiteral("no key"));
}

void TestTree::fullPathJoinsCaptionsAsTheyStand() {
    Hierarchy h;
    h["N2"].setText("Cost\\Benefit");
    // N3 is three levels deep, yet its path splits into Goal, Cost, Benefit and A1. Captions are
    // joined without escaping the separator, so the number of fields is not a reliable depth.
    QCOMPARE(h["N3"].FullPath(), QStringLiteral("Goal\\Cost\\Benefit\\A1"));
    // The backslash of the caption makes the path one field longer, as the callers expect.
    QCOMPARE(h["N3"].FullPath().split('\\').size(), 4);
    QCOMPARE(h["N1"].FullPath(), QStringLiteral("Goal"));
    // The separator applies to nodes that already exist, since the path is put together when it is
    // asked for.
    h.tv.setPathSeparator("/");
    QCOMPARE(h["N6"].FullPath(), QStringLiteral("Goal/B/B1"));
}

void TestTree::parentMoveKeepsSubtreeAndPutsItFirst() {
    Hierarchy h;
    h.tv.show();
    TreeNode b = h["N5"];
    // The state is set up so that the move has something to lose: B is open, its future parent A
    // is closed, and the selection lies inside the subtree that moves.
    b.setExpanded(true);
    h["N2"].setExpanded(false);
    h.tv.setSelectedItem(h["N6"]);
    const int indexBefore = b.Index();
    b.setParent(h["N2"]);
    QCOMPARE(b.Parent().Key(), QStringLiteral("N2"));
    // The moved node goes in front of the children already there, so B comes before A1 and A2.
    QCOMPARE(childKeys(h["N2"]), (QStringList{"N5", "N3", "N4"}));
    QCOMPARE(childKeys(b), QStringList{"N6"});
    QCOMPARE(childKeys(h["N1"]), (QStringList{"N2", "N7"}));
    QVERIFY(b.Expanded());
    // The selected node now lies below A, but the move must not open A to reveal it.
    QVERIFY(!h["N2"].Expanded());
    QCOMPARE(h.tv.SelectedItem().Key(), QStringLiteral("N6"));
    // A move changes the display order only. The index still follows the order of addition.
    QCOMPARE(b.Index(), indexBefore);
    QCOMPARE(h["N6"].FullPath(), QStringLiteral("Goal\\A\\B\\B1"));
    // Re-parenting under the present parent moves the node to the front.
    h["N4"].setParent(h["N2"]);
    // The list was N5, N3, N4. Moving N4 to the front gives N4, N5, N3.
    QCOMPARE(childKeys(h["N2"]), (QStringList{"N4", "N5", "N3"}));
}

void TestTree::parentUnderOwnDescendantIsRefused() {
    Hierarchy h;
    // Three depths of the same cycle are tried: a direct child, the node itself, and a node two
    // levels down.
    QCOMPARE(errorOf([&] { h["N2"].setParent(h["N3"]); }), int(TreeControl::ErrCycle));
    QCOMPARE(errorOf([&] { h["N2"].setParent(h["N2"]); }), int(TreeControl::ErrCycle));
    QCOMPARE(errorOf([&] { h["N1"].setParent(h["N6"]); }), int(TreeControl::ErrCycle));
    // The refusal has to come before the node is detached. Otherwise the failed calls would have
    // changed these lists.
    QCOMPARE(childKeys(h["N1"]), (QStringList{"N2", "N5", "N7"}));
    QCOMPARE(childKeys(h["N2"]), (QStringList{"N3", "N4"}));
}

void TestTree::removedNodesLeaveStaleHandles() {
    Hierarchy h;
    // Handles are taken before the removal: one to the removed node, one to a child that goes with
    // it, and one to a node that stays.
    TreeNode a = h["N2"];
    TreeNode a1 = h["N3"];
    TreeNode c = h["N7"];
    h.tv.setDropHighlight(a1);
    h.tv.Nodes().Remove("N2");
    QVERIFY(!a.Exists());
    QVERIFY(!a1.Exists());
    // A handle whose node was removed raises ErrNodeRemoved. A handle that never had a node raises
    // ErrNoNode, as the end of this test shows.
    QCOMPARE(errorOf([&] { a1.Text(); }), int(TreeControl::ErrNodeRemoved));
    QCOMPARE(errorOf([&] { a.setParent(c); }), int(TreeControl::ErrNodeRemoved));
    // The highlight was on A1, which went with its parent, so the tree has to drop it as well.
    QVERIFY(h.tv.DropHighlight().isNull());
    // The later nodes move up in the node list; their handles stay good.
    QCOMPARE(h.tv.NodeCount(), 4);
    // Removing N2 takes N3 and N4 along, so 7 nodes become 4. C moves from index 7 to 4, and B
    // from 5 to 2.
    QCOMPARE(c.Index(), 4);
    QCOMPARE(c.Text(), QStringLiteral("C"));
    QCOMPARE(h.tv.Nodes(2).Key(), QStringLiteral("N5"));
    QVERIFY(!h.tv.Nodes().Exists("N3"));
    // A node added later is never mistaken for a removed one.
    TreeNode again = h.tv.Nodes().Add(h["N1"], tvwChild, "N2", "A again");
    // The key N2 is in use again, but the old handle must not find the new node through it.
    QVERIFY(!a.Exists());
    QVERIFY(again.Exists());
    h.tv.Nodes().Clear();
    QVERIFY(!c.Exists() && !again.Exists());
    QCOMPARE(h.tv.NodeCount(), 0);
    QVERIFY(h.tv.SelectedItem().isNull());
    // A handle outlives its tree without dangling.
    TreeNode orphan;
    {
        TreeControl other;
        // The handle is copied out of the inner block, so the tree is destroyed while the handle
        // lives on.
        orphan = other.Nodes().Add(TreeNode(), tvwLast, "K", "k");
        QVERIFY(orphan.Exists());
    }
    QVERIFY(!orphan.Exists());
    // Any error will do here. The test does not fix which number a handle reports once its tree is
    // gone.
    QVERIFY(errorOf([&] { orphan.Key(); }) != 0);
    QCOMPARE(errorOf([] { TreeNode().Text(); }), int(TreeControl::ErrNoNode));
}

void TestTree::sortChildrenOnce() {
    Hierarchy h;
    TreeNode goal = h["N1"];
    // The mixed case is deliberate. A comparison by character code would put "Benefit" before
    // "alpha", but the expected order is alpha, Benefit, cost.
    h["N2"].setText("cost");
    h["N5"].setText("Benefit");
    h["N7"].setText("alpha");
    goal.SortChildren();
    QCOMPARE(childKeys(goal), (QStringList{"N7", "N5", "N2"}));
    QCOMPARE(childKeys(h["N2"]), (QStringList{"N3", "N4"}));
    // Children added later are not kept in order.
    h.tv.Nodes().Add(goal, tvwChild, "N8", "aardvark");
    // "aardvark" would sort to the front, so finding it last shows that the sort was not applied
    // again.
    QCOMPARE(childKeys(goal).last(), QStringLiteral("N8"));
}

void TestTree::programChangesRaiseNoEvents() {
    Hierarchy h;
    h.tv.show();
    QSignalSpy clicks(&h.tv, &TreeControl::NodeClick);
    QSignalSpy expand(&h.tv, &TreeControl::Expand);
    QSignalSpy collapse(&h.tv, &TreeControl::Collapse);
    h["N2"].setExpanded(true);
    h["N2"].setExpanded(false);
    h["N6"].EnsureVisible();
    // This opens N2 again after it was collapsed above, which the later check of N2 relies on.
    h.tv.setSelectedItem(h["N4"]);
    h["N3"].setText("renamed");
    h["N5"].setParent(h["N7"]);
    // Counts cannot be negative, so a sum of 0 means that each of the three signals stayed silent.
    QCOMPARE(clicks.count() + expand.count() + collapse.count(), 0);
    // N5 has moved below N7 since it was opened, so this also shows that the open state survived
    // the move.
    QVERIFY(h["N5"].Expanded());   // EnsureVisible opened the way
    QVERIFY(h["N2"].Expanded());   // selecting a node reveals it
    QCOMPARE(h.tv.SelectedItem().Key(), QStringLiteral("N4"));
    // The user opening a branch is reported.
    h.tv.setFocus();
    h.tv.setSelectedItem(h["N2"]);
    // The branch is closed after the selection is set, because the Right key opens a closed branch
    // but steps into one that is open.
    h["N2"].setExpanded(false);
    QTest::keyClick(&h.tv, Qt::Key_Right);
    QCOMPARE(expand.count(), 1);
    QCOMPARE(expand.at(0).at(0).value<TreeNode>().Key(), QStringLiteral("N2"));
}

void TestTree::mouseOrderAndRightButton() {
    Hierarchy h;
    h.tv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.tv));
    h.tv.expandAll();
    QStringList log;
    QString selectedAtDown;
    connect(&h.tv, &TreeControl::MouseDown, this, [&](int button, int, int x, int y) {
        const TreeNode hit = h.tv.HitTest(x, y);
        log << QStringLiteral("down %1 %2").arg(button).arg(hit.isNull() ? QString() : hit.Key());
        selectedAtDown = h.tv.SelectedItem().isNull() ? QString() : h.tv.SelectedItem().Key();
    });
    connect(&h.tv, &TreeControl::NodeClick, this, [&](const TreeNode &n) { log << "click " + n.Key(); });
    connect(&h.tv, &TreeControl::Click, this, [&] { log << "treeclick"; });
    connect(&h.tv, &TreeControl::MouseUp, this, [&](int button, int, int, int) { log << QStringLiteral("up %1").arg(button); });
    // The selection starts on a node other than the one clicked, so the value recorded at
    // MouseDown can tell before from after.
    h.tv.setSelectedItem(h["N1"]);
    const QPoint b1 = h.itemRect(h["N6"]).center();
    QTest::mouseClick(h.tv.viewport(), Qt::LeftButton, {}, b1);
    // NodeClick and Click both arrive before MouseUp, so a MouseUp handler already sees the new
    // selection.
    QCOMPARE(log, (QStringList{"down 1 N6", "click N6", "treeclick", "up 1"}));
    QCOMPARE(selectedAtDown, QStringLiteral("N1"));   // MouseDown comes before the selection moves
    QCOMPARE(h.tv.SelectedItem().Key(), QStringLiteral("N6"));
    // The right button reports the same order and leaves the selection alone.
    log.clear();
    QTest::mouseClick(h.tv.viewport(), Qt::RightButton, {}, h.itemRect(h["N3"]).center());
    // The right button raises NodeClick but no Click, so "treeclick" is absent.
    QCOMPARE(log, (QStringList{"down 2 N3", "click N3", "up 2"}));
    QCOMPARE(h.tv.SelectedItem().Key(), QStringLiteral("N6"));
    // Below the last node: no node, no click.
    log.clear();
    // The seven rows end well above this point. Click is still raised without a node under the
    // pointer, and the "down" entry ends in an empty key.
    QTest::mouseClick(h.tv.viewport(), Qt::LeftButton, {}, QPoint(5, h.tv.viewport()->height() - 3));
    QCOMPARE(log, (QStringList{"down 1 ", "treeclick", "up 1"}));
}

void TestTree::arrowKeyHeldRaisesOneKeyUp() {
    Hierarchy h;
    h.tv.show();
    h.tv.expandAll();
    h.tv.setFocus();
    h.tv.setSelectedItem(h["N1"]);
    QList<int> downs, ups;
    connect(&h.tv, &TreeControl::KeyDown, this, [&](int code, int) { downs << code; });
    connect(&h.tv, &TreeControl::KeyUp, this, [&](int code, int) { ups << code; });
    // Holding Down: repeated presses with auto-repeat releases, then one real release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The final argument marks the event as auto-repeat, which is how the tree can tell these
    // releases from the real one.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&h.tv, &press);
    for (int i = 0; i < 2; ++i) {
        QApplication::sendEvent(&h.tv, &repeatRelease);
        QApplication::sendEvent(&h.tv, &repeatPress);
    }
    QApplication::sendEvent(&h.tv, &release);
    // One first press and two repeated ones give three KeyDown events. The two auto-repeat
    // releases are swallowed, which leaves a single KeyUp. 40 is the key code of the Down arrow.
    QCOMPARE(downs, (QList<int>{40, 40, 40}));
    QCOMPARE(ups, QList<int>{40});
    // Three steps down the expanded tree lead from N1 over N2 and N3 to N4.
    QCOMPARE(h.tv.SelectedItem().Key(), QStringLiteral("N4"));   // the tree moved the selection
}

void TestTree::labelEditEventsInKeyOrder() {
    // The log outlives the tree: the tree's focus goes as it is destroyed,
    // and the handler below still writes that down.
    QStringList log;
    Hierarchy h;
    h.tv.show();
    // Qt gives keyboard focus only within the active window.
    QApplication::setActiveWindow(&h.tv);
    h.tv.setFocus();
    h.tv.setSelectedItem(h["N7"]);
    connect(&h.tv, &TreeControl::BeforeLabelEdit, this, [&](bool &) { log << "before"; });
    connect(&h.tv, &TreeControl::AfterLabelEdit, this, [&](bool &, QString &s) { log << "after " + s; });
    connect(&h.tv, &TreeControl::KeyUp, this, [&](int code, int) { log << QStringLiteral("keyup %1").arg(code); });
    connect(&h.tv, &TreeControl::LostFocus, this, [&] { log << "lostfocus"; });
    h.tv.StartLabelEdit();
    auto *editor = openEditor(h.tv);
    QVERIFY(editor);
    QVERIFY(h.tv.IsEditing());
    // With the old caption selected, the typing replaces "C" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "Cost");
    // Enter goes down in the editor, which closes; the release reaches the tree.
    QTest::keyPress(editor, Qt::Key_Return);
    // A simulated press sends no release of its own, so the test delivers it to the tree, where it
    // would go once the editor has closed.
    QTest::keyRelease(&h.tv, Qt::Key_Return);
    QStringList expected{"before", "after Cost", "keyup 13"};
    // Only the Enter key's release reaches the tree: the typing went to the editor.
    QCOMPARE(log, expected);
    QCOMPARE(h["N7"].Text(), QStringLiteral("Cost"));
    QVERIFY(!h.tv.IsEditing());
}

void TestTree::labelEditCancelAndReplace_data() {
    QTest::addColumn<bool>("cancelBefore");
    QTest::addColumn<bool>("cancelAfter");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("caption");
    // Cancelled beforehand, the edit opens no editor. Cancelled afterwards, the typed "Cost" is
    // thrown away. Both leave the caption "C".
    QTest::newRow("before cancelled") << true << false << QString() << "C";
    QTest::newRow("after cancelled") << false << true << QString() << "C";
    // The doubled and trailing spaces must survive, so the caption is stored without trimming.
    QTest::newRow("replaced") << false << false << "Cost (L:  .250)  " << "Cost (L:  .250)  ";
    QTest::newRow("kept") << false << false << QString() << "Cost";
}

void TestTree::labelEditCancelAndReplace() {
    QFETCH(bool, cancelBefore);
    QFETCH(bool, cancelAfter);
    QFETCH(QString, replacement);
    QFETCH(QString, caption);
    Hierarchy h;
    h.tv.show();
    h.tv.setFocus();
    h.tv.setSelectedItem(h["N7"]);
    connect(&h.tv, &TreeControl::BeforeLabelEdit, this, [&](bool &cancel) { cancel = cancelBefore; });
    connect(&h.tv, &TreeControl::AfterLabelEdit, this, [&](bool &cancel, QString &s) {
        cancel = cancelAfter;
        // An empty replacement stands for a handler that leaves the typed text as it is.
        if (!replacement.isEmpty()) s = replacement;
    });
    h.tv.StartLabelEdit();
    auto *editor = openEditor(h.tv);
    if (cancelBefore) {
        // openEditor returns visible editors only, so a cancelled start normally gives null here.
        QVERIFY(!editor || !editor->isVisible());
        QVERIFY(!h.tv.IsEditing());
    } else {
        QVERIFY(editor);
        editor->setText("Cost");
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QCOMPARE(h["N7"].Text(), caption);
}

void TestTree::labelEditEscapeAndFocus() {
    // A parent widget deletes its remaining children. The tree and the line edit live on the
    // stack, so they must be destroyed, and so leave their parent, before the window goes.
    QWidget window;   // first: destroyed last, after the widgets placed in it
    Hierarchy h;
    QLineEdit elsewhere;
    auto *layout = new QHBoxLayout(&window);
    h.tv.setParent(&window);
    layout->addWidget(&h.tv);
    elsewhere.setParent(&window);
    layout->addWidget(&elsewhere);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) QSKIP("the platform activates no window");
    h.tv.setFocus();
    h.tv.setSelectedItem(h["N7"]);
    QStringList log;
    connect(&h.tv, &TreeControl::AfterLabelEdit, this, [&](bool &, QString &s) { log << "after " + s; });
    connect(&h.tv, &TreeControl::KeyUp, this, [&](int code, int) { log << QStringLiteral("keyup %1").arg(code); });
    connect(&h.tv, &TreeControl::LostFocus, this, [&] { log << "lostfocus"; });
    connect(&h.tv, &TreeControl::GotFocus, this, [&] { log << "gotfocus"; });
    // Opening the editor is no loss of focus; Escape abandons the edit.
    h.tv.StartLabelEdit();
    auto *editor = openEditor(h.tv);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    editor->setText("typed");
    QTest::keyPress(editor, Qt::Key_Escape);
    QTest::keyRelease(&h.tv, Qt::Key_Escape);
    // No "after" entry means that Escape skips AfterLabelEdit. The handlers were connected once
    // the tree had the focus, so a "gotfocus" or "lostfocus" here could only come from the
    // editing.
    QCOMPARE(log, QStringList{"keyup 27"});
    QCOMPARE(h["N7"].Text(), QStringLiteral("C"));
    // Leaving the editor for another control finishes the edit, then the tree loses the focus.
    log.clear();
    h.tv.StartLabelEdit();
    editor = openEditor(h.tv);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    editor->setText("Benefit");
    elsewhere.setFocus();
    // The order matters: the caption is final before LostFocus is raised, so a handler of
    // LostFocus can read the new text.
    QTRY_COMPARE(log, (QStringList{"after Benefit", "lostfocus"}));
    QCOMPARE(h["N7"].Text(), QStringLiteral("Benefit"));
}

void TestTree::dragBetweenTwoTrees() {
    // Two windows, as two sessions show them.
    Hierarchy source;
    Hierarchy target;
    source.tv.setObjectName("TV");
    source.tv.setSessionID(1);
    target.tv.setSessionID(2);
    // The trees are 300 wide and placed 400 apart, so they do not overlap and a screen position
    // belongs to one of them at most.
    source.tv.move(0, 0);
    target.tv.move(400, 0);
    source.tv.show();
    target.tv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target.tv));
    source.tv.expandAll();
    target.tv.expandAll();
    TreeDragManager &drag = TreeDragManager::instance();

    // The source arms the drag on the press and begins it on the first move, as the window does.
    connect(&source.tv, &TreeControl::MouseDown, this, [&](int, int, int x, int y) { drag.setSourceNode(source.tv.HitTest(x, y)); });
    connect(&source.tv, &TreeControl::MouseMove, this, [&](int button, int, int, int) {
        // Later moves still have the button down. The check of IsDragging keeps them from
        // beginning a second drag.
        if (button == 1 && !drag.IsDragging()) source.tv.Drag(TreeControl::vbBeginDrag);
    });
    QStringList targetLog;
    TreeNode dropTarget;
    QWidget *dropSource = nullptr;
    connect(&target.tv, &TreeControl::DragOver, this, [&](QWidget *src, int x, int y, int state) {
        // State 0 is the pointer entering the target, 2 is a move within it, and 1 is the pointer
        // leaving, as the Escape test shows.
        targetLog << QStringLiteral("over %1 %2").arg(state).arg(target.tv.HitTest(x, y).Key());
        target.tv.setDropHighlight(target.tv.HitTest(x, y));
        Q_UNUSED(src);
    });
    connect(&target.tv, &TreeControl::DragDrop, this, [&](QWidget *src, int x, int y) {
        dropSource = src;
        dropTarget = target.tv.HitTest(x, y);
        targetLog << "drop " + dropTarget.Key();
        // The drag is already over when DragDrop is raised. A failure here is recorded, but it
        // leaves only this handler and not the test.
        QVERIFY(!drag.IsDragging());
    });
    QSignalSpy sourceClicks(&source.tv, &TreeControl::NodeClick);

    const QPoint from = source.itemRect(source["N5"]).center();
    QTest::mousePress(source.tv.viewport(), Qt::LeftButton, {}, from);
    QCOMPARE(drag.SourceNode(), source["N5"]);
    // The pointer moves: the drag begins, then the moves and the release go to the manager.
    auto sendMouse = [](QWidget *w, QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
        // In a move event no button has changed, so the button is NoButton and the held one
        // appears in the buttons argument. A release is the reverse.
        QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // This move only begins the drag. It is still over the source, so the target logs nothing for
    // it.
    sendMouse(source.tv.viewport(), QEvent::MouseMove, from + QPoint(0, 8), Qt::LeftButton);
    QVERIFY(drag.IsDragging());
    QCOMPARE(drag.SourceControl(), &source.tv);
    QCOMPARE(drag.SourceSession(), 1);
    QCOMPARE(drag.SourceTree(), &source.tv);
    const QPoint over1 = target.itemRect(target["N6"]).center();
    const QPoint over2 = target.itemRect(target["N3"]).center();
    // The widget that was pressed keeps receiving the mouse, so the target's position is converted
    // through screen coordinates into the source viewport. It lies outside that viewport, and the
    // manager has to find the tree below it.
    sendMouse(source.tv.viewport(), QEvent::MouseMove,
              source.tv.viewport()->mapFromGlobal(target.tv.viewport()->mapToGlobal(over1)), Qt::LeftButton);
    sendMouse(source.tv.viewport(), QEvent::MouseMove,
              source.tv.viewport()->mapFromGlobal(target.tv.viewport()->mapToGlobal(over2)), Qt::LeftButton);
    QCOMPARE(target.tv.DropHighlight().Key(), QStringLiteral("N3"));
    sendMouse(source.tv.viewport(), QEvent::MouseButtonRelease,
              source.tv.viewport()->mapFromGlobal(target.tv.viewport()->mapToGlobal(over2)), Qt::NoButton);
    QCOMPARE(targetLog, (QStringList{"over 0 N6", "over 2 N3", "drop N3"}));
    QCOMPARE(dropSource, &source.tv);
    QVERIFY(!drag.IsDragging());
    // The source node stays known to the window where it was dropped; a drag is no click.
    QCOMPARE(drag.SourceNode().Key(), QStringLiteral("N5"));
    QCOMPARE(drag.SourceNode().tree(), &source.tv);
    // The press was on N5, but the release went to the manager, so no NodeClick follows.
    QCOMPARE(sourceClicks.count(), 0);
    // A drag cursor left in place would affect the whole application, so none may remain after the
    // drop.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestTree::dragCancelledByEscape() {
    Hierarchy source;
    Hierarchy target;
    source.tv.move(0, 0);
    target.tv.move(400, 0);
    source.tv.show();
    target.tv.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target.tv));
    TreeDragManager &drag = TreeDragManager::instance();
    QSignalSpy drops(&target.tv, &TreeControl::DragDrop);
    QSignalSpy over(&target.tv, &TreeControl::DragOver);
    QSignalSpy cancelled(&drag, &TreeDragManager::Cancelled);
    // This drag is started directly through the manager and the control, with no mouse events, so
    // the source node has to be set by hand.
    drag.setSourceNode(source["N2"]);
    source.tv.Drag(TreeControl::vbBeginDrag);
    drag.MoveTo(target.tv.viewport()->mapToGlobal(target.itemRect(target["N7"]).center()));
    QCOMPARE(over.count(), 1);
    // The key goes to the source tree, although the pointer is over the target.
    QTest::keyClick(&source.tv, Qt::Key_Escape);
    QVERIFY(!drag.IsDragging());
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(over.count(), 2);                     // the target hears the pointer leave
    // Argument 3 of DragOver is the state, and 1 means leaving. A target can use it to clear its
    // highlight when no drop follows.
    QCOMPARE(over.at(1).at(3).toInt(), 1);
    QCOMPARE(drops.count(), 0);
    // A drop over no target is no drop either.
    source.tv.Drag(TreeControl::vbBeginDrag);
    // The point lies far outside both windows. The release ends the drag as a cancellation, which
    // brings that count to 2.
    drag.DropAt(QPoint(-5000, -5000));
    QCOMPARE(drops.count(), 0);
    QCOMPARE(cancelled.count(), 2);
}

QV_TEST_MAIN(TestTree)

} // namespace tests_tree
#include "tst_tree.moc"
