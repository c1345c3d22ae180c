// Drag and drop on the hierarchy tree of a real window, carried by the drag
// manager as the mouse does: a move, a copy, a move behind a node and a copy
// of the descendants; the right-button drop menu, also closed with Esc after
// an earlier choice; a copy onto empty space stays in the trash and comes back
// from there, as does a deleted plex; drops that are refused; and a copy whose
// revert copy is given up, which writes nothing.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace tests_dragdrop {

namespace {

// Goal N1 with P (N2: A N4 (a1 N10), B N5, C N6) and T (N3: x N8); the counter at 20.
void clusters(TreeFixture &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.5 P
            N4 0.4 A
              N10 1 a1
            N5 0.3 B
            N6 0.3 C
          N3 0.5 T
            N8 1 x)", 20);
}

QPoint centreOf(TreeControl *tree, const QString &key) {
    QTreeWidgetItem *item = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (tree->HitTest(tree->visualItemRect(*it).center().x(), tree->visualItemRect(*it).center().y()).Key() == key) {
            item = *it;
            break;
        }
    }
    if (!item) return QPoint(5, tree->viewport()->height() - 5);   // below every node
    tree->scrollToItem(item);
    return tree->visualItemRect(item).center();
}

// Drags the node `from` of the window's hierarchy tree as the mouse does (a
// press with the modifiers, a move with the button held) and drops it on the
// node `to` of `target` (empty: on empty space below the nodes).
void drag(frmMain &m, const QString &from, TreeControl *target, const QString &to, int button = 1, int shift = 0) {
    const QPoint p = centreOf(m.mtv, from);
    m.hierarchyCommands().TV_MouseDown(1, button, shift, p.x(), p.y());
    m.hierarchyCommands().TV_MouseMove(1, button, shift, p.x(), p.y());
    const QPoint at = target->viewport()->mapToGlobal(centreOf(target, to));
    TreeDragManager &dm = TreeDragManager::instance();
    dm.MoveTo(at);
    dm.DropAt(at);
}

// Picks an entry of the menu about to open, or closes it with Esc (an empty
// caption); waits for the menu, since events may run before it opens.
void answerPopup(const QString &caption, bool *seen = nullptr, int tries = 100) {
    QTimer::singleShot(10, qApp, [caption, seen, tries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (seen) *seen = menu != nullptr;
        if (!menu) {
            if (tries > 0) answerPopup(caption, seen, tries - 1);
            return;
        }
        if (caption.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        for (QAction *a : menu->actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0) == caption && a->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
}

QStringList rows(db::Connection &cn, const QString &sql) {
    db::Recordset rs;
    rs.Open(sql, cn);
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) out << rs.value(0).toString();
    return out;
}

} // namespace

class tst_DragDrop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { frmMain::gTreeDragStarted = false; }

    void dropsInsideTheTree_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QStringList>("p");   // P's children afterwards
        QTest::addColumn<QStringList>("t");   // T's children afterwards
        QTest::newRow("move as child") << "N5" << "N3" << 0 << QStringList{"A", "C"} << QStringList{"B", "x"};
        QTest::newRow("copy with Shift") << "N4" << "N3" << 1 << QStringList{"A", "B", "C"} << QStringList{"A", "x"};
        QTest::newRow("descendants with Ctrl") << "N2" << "N3" << 2 << QStringList{"A", "B", "C"}
                                               << QStringList{"A", "x", "B", "C"};
        QTest::newRow("behind a node with Alt") << "N4" << "N6" << 4 << QStringList{"B", "C", "A"} << QStringList{"x"};
        QTest::newRow("onto itself: nothing") << "N5" << "N5" << 0 << QStringList{"A", "B", "C"} << QStringList{"x"};
    }
    void dropsInsideTheTree() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, shift);
        QFETCH(QStringList, p);
        QFETCH(QStringList, t);
        TreeFixture f;
        clusters(f);
        f.showExpanded();
        drag(f.m, from, f.m.mtv, to, 1, shift);
        QCOMPARE(QvTest::childNames(f.m, "N2"), p);
        QCOMPARE(QvTest::childNames(f.m, "N3"), t);
        QVERIFY(!frmMain::gTreeDragStarted);
        QVERIFY(!f.m.mDragCopy && !f.m.mDragCopyWithoutRoot);
        QVERIFY(f.m.mtv->DropHighlight().isNull());
        // A copy's nodes are new; its plex keeps its shape and leaves the trash.
        if (shift == 1) {
            const TreeNode copy = f.tn("N3").Child();
            QCOMPARE(copy.Key(), QString("N20"));
            QCOMPARE(f.m.model().mcNodeDefs.Item(copy.Child().Key()).NodeName, QString("a1"));
            QCOMPARE(f.m.mtvTrash->NodeCount(), 1);
        }
    }

    void rightButtonAsksAndEscChangesNothing() {
        TreeFixture f;
        clusters(f);
        f.showExpanded();
        // A node without children: the descendants' entry is disabled; the next-sibling entry moves behind the target.
        bool seen = false;
        answerPopup("M&ove Plex as Next Sibling", &seen);
        drag(f.m, "N5", f.m.mtv, "N8", 2);
        QVERIFY(seen);
        QVERIFY(!f.m.tlbMain->Tools("ID_CopyAllDescendants").Enabled());
        QCOMPARE(QvTest::childNames(f.m, "N2"), (QStringList{"A", "C"}));
        QCOMPARE(QvTest::childNames(f.m, "N3"), (QStringList{"x", "B"}));
        QVERIFY(f.m.mNoTreeDrag);
        // Right after a copy was chosen, Esc on the menu copies nothing and moves nothing.
        answerPopup("&Copy Plex as Child");
        drag(f.m, "N4", f.m.mtv, "N3", 2);
        QCOMPARE(QvTest::childNames(f.m, "N3"), (QStringList{"A", "x", "B"}));
        QVERIFY(f.m.tlbMain->Tools("ID_CopyAllDescendants").Enabled());
        const int nodes = f.m.mtv->NodeCount();
        const int next = f.m.model().mNextNodeID;
        answerPopup(QString());
        drag(f.m, "N2", f.m.mtv, "N8", 2);
        QCOMPARE(f.m.mtv->NodeCount(), nodes);
        QCOMPARE(f.m.model().mNextNodeID, next);
        QCOMPARE(QvTest::childNames(f.m, "N1"), (QStringList{"P", "T"}));
        QVERIFY(!f.m.mDragCopy && !f.m.mDragMoveBelow && !f.m.mDragCopyWithoutRoot);
        QVERIFY(!frmMain::gTreeDragStarted);
    }

    void throughTheTrashCan() {
        QvTest::Prompts pr;
        TreeFixture f;
        clusters(f);
        f.showExpanded();
        // A copy dropped on empty space stays in the trash, without its window.
        drag(f.m, "N4", f.m.mtv, QString(), 1, 1);
        TreeControl *trash = f.m.mtvTrash;
        QVERIFY(trash);
        QCOMPARE(trash->NodeCount(), 3);
        QVERIFY(!f.m.mFrmTC->isVisible());
        QCOMPARE(QvTest::childNames(f.m, "N2"), (QStringList{"A", "B", "C"}));
        // A deleted plex too; both come back from the trash window by drag.
        f.m.hierarchyCommands().QVCDeleteNode("N6", "N2", "C");
        f.m.mFrmTC->move(f.m.geometry().right() + 50, 0);
        f.m.mFrmTC->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.m.mFrmTC));
        trash->expandAll();
        auto fromTrash = [&](const QString &key, const QString &to) {
            const QPoint p = centreOf(trash, key);
            QTest::mousePress(trash->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseMove(trash->viewport(), p + QPoint(0, 1));
            QVERIFY(frmMain::gTreeDragStarted);
            const QPoint at = f.m.mtv->viewport()->mapToGlobal(centreOf(f.m.mtv, to));
            TreeDragManager::instance().MoveTo(at);
            TreeDragManager::instance().DropAt(at);
            QVERIFY(!frmMain::gTreeDragStarted);
        };
        // The trash's root cannot be dragged.
        pr->expectMessage(Prompt::vbOK, "Cannot dragdrop root of Trashnodes");
        fromTrash("T1", "N3");
        QV_VERIFY_PROMPTS(pr);
        fromTrash("N6", "N3");
        QCOMPARE(f.tn("N3").Child().Key(), QString("N6"));   // its own NID, first child
        fromTrash("N20", "N3");
        QCOMPARE(QvTest::childNames(f.m, "N3"), (QStringList{"A", "C", "x"}));
        QCOMPARE(f.tn("N3").Child().Child().Key(), QString("N21"));
        QCOMPARE(trash->NodeCount(), 1);
        QVERIFY(!f.tool("ID_PicTrashCan").Visible());
        // A hierarchy node dropped on the trash window ends the drag and changes nothing.
        const int nodes = f.m.mtv->NodeCount();
        drag(f.m, "N5", trash, QString());
        QVERIFY(!frmMain::gTreeDragStarted);
        QCOMPARE(f.m.mtv->NodeCount(), nodes);
        QV_VERIFY_PROMPTS(pr);
    }

    void refusedDrops() {
        QvTest::Prompts pr;
        TreeFixture f;
        clusters(f);
        f.showExpanded();
        // Onto its own descendant: the tree's refusal is shown, nothing moves.
        pr->expectMessage(Prompt::vbOK, QString());
        drag(f.m, "N4", f.m.mtv, "N10");
        QCOMPARE(QvTest::childNames(f.m, "N4"), QStringList{"a1"});
        QCOMPARE(QvTest::childNames(f.m, "N2"), (QStringList{"A", "B", "C"}));
        // The goal's plex is not copied, and nothing is written for it.
        pr->expectMessage(Prompt::vbOK, "The Goal plex cannot be copied.");
        drag(f.m, "N1", f.m.mtv, "N8", 1, 1);
        QVERIFY(!f.m.mtvTrash || f.m.mtvTrash->NodeCount() == 0);
        QV_VERIFY_PROMPTS(pr);
        // A participant cannot drag, and a drop in a participant's view changes nothing.
        f.m.model().mPID = 2;
        drag(f.m, "N5", f.m.mtv, "N3");
        QCOMPARE(QvTest::childNames(f.m, "N3"), QStringList{"x"});
        f.m.model().mPID = 0;
        TreeDragManager::instance().setSourceNode(f.tn("N5"));
        f.m.model().mPID = 2;
        f.m.mtv->setDropHighlight(f.tn("N3"));
        f.m.hierarchyCommands().TV_DragDrop(1, f.m.mtv, 0, 0);
        QCOMPARE(QvTest::childNames(f.m, "N3"), QStringList{"x"});
        // A box of the cluster view is told where to drag between models; a pros/cons box is ignored.
        QWidget box;
        box.setObjectName("ObjItem");
        pr->expectMessage(Prompt::vbOK, "use the Treeview Display");
        f.m.hierarchyCommands().TV_DragDrop(1, &box, 0, 0);
        box.setObjectName("PCitem");
        f.m.hierarchyCommands().TV_DragDrop(1, &box, 0, 0);
        QV_VERIFY_PROMPTS(pr);
    }

    void copyWritesNothingBeforeItsRevertCopy() {
        QvTest::Prompts pr;
        const QString path = QvTest::tempPath("dragcopy") + "/dragcopy.ahp";
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QvTest::ModelFile file(path);
            file.exec("UPDATE Properties SET NextNodeID = 4");
            file.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                          "VALUES (?, ?, ?, ?, 0, 0, 0)",
                          {{2, "N2", "Cost", "N1"}, {3, "N3", "Site", "N1"}});
            file.exec("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N2', 'cost doc', 1)");
        }
        frmMain m;
        QvTest::loadInWindow(m, path);
        QVERIFY(!m.model().mAppFilename.isEmpty());
        m.mtv->expandAll();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // A large model with unsaved changes asks before its revert copy; No gives it up.
        QvTest::makeLarge(m.model());
        m.model().changes().setUnsavedByHand(true);
        const int backups = m.model().mcBackups.Count();
        pr->expectMessage(Prompt::vbNo, "This is a large model");
        pr->expectMessage(Prompt::vbOK, "the model has not been changed");
        drag(m, "N2", m.mtv, "N3", 1, 1);
        QV_VERIFY_PROMPTS(pr);
        QVERIFY(!m.mtvTrash || m.mtvTrash->NodeCount() == 0);
        QCOMPARE(m.mtv->Nodes("N3").Children(), 0);
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT count(*) FROM Documents"), QStringList{"1"});
        QCOMPARE(m.model().mcBackups.Count(), backups);
        QVERIFY(!m.mDragCopy);
        // Taken, the copy is made and its backup names it.
        pr->expectMessage(Prompt::vbYes, "This is a large model");
        drag(m, "N2", m.mtv, "N3", 1, 1);
        QV_VERIFY_PROMPTS(pr);
        QCOMPARE(m.mtv->Nodes("N3").Children(), 1);
        QCOMPARE(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description, QString("Before Dragcopy of Cost on Site"));
        QCOMPARE(rows(*m.model().mAdoCn, "SELECT INFODOC FROM Documents WHERE NID = 'N4'"), QStringList{"cost doc"});
        m.model().DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_DragDrop)

} // namespace tests_dragdrop
#include "tst_dragdrop.moc"
