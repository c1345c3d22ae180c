// Each hierarchy command of a real main window makes a saved model unsaved,
// and the views that show the nodes follow it (the tree's caption, the data
// grid's columns), exactly when it writes something: an edit closed on the
// name it had, a move to where the node is, and a refused add leave the
// model saved and the views as they are.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/strBas.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"

#include <QLineEdit>

namespace tests_commandsnote {

namespace {

enum Command {
    AddChild, AddChildTooLong, AddSibling, AddSiblingOfGoal, AddAlternative, MoveAsChild, MoveDown, MoveIntoOtherCluster,
    MoveOntoItself, MoveBesideGoal, Rename, RenameSameName, ToTrash, BackFromTrash
};

QLineEdit *editor(TreeFixture &f) {
    for (QLineEdit *e : f.m.mtv->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) return e;
    return nullptr;
}

// The label of key opened as the edit commands open it, text typed, Return.
void renameByHand(TreeFixture &f, const QString &key, const QString &text) {
    f.select(key);
    {
        FlagGuard<bool> allow(f.m.mAllowLabelEdit, true);
        f.m.mtv->StartLabelEdit();
    }
    QLineEdit *e = editor(f);
    QVERIFY(e);
    e->setText(text);
    QTest::keyPress(e, Qt::Key_Return);
    QTest::keyRelease(f.m.mtv, Qt::Key_Return);
}

// The data grid's columns of covering objectives, in order: each one's
// key (the objective's NID) and the name its heading ends with.
QString gridColumns(TreeFixture &f) {
    QStringList out;
    FlexGrid &g = *f.m.flxData;
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColKey(c).startsWith('N')) out << g.ColKey(c) + '=' + g.TextMatrix(1, c).section('\n', -1);
    return out.join(',');
}

} // namespace

class tst_CommandsNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { frmMain::gTreeDragStarted = false; }

    void unsavedAndFollowedExactlyWhenWritten_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QString>("key");       // a node whose caption the tree then shows ...
        QTest::addColumn<QString>("caption");   // ... as this (without its priorities); empty: the node is gone
        QTest::addColumn<QString>("columns");   // the grid's columns then
        QTest::newRow("add child") << int(AddChild) << true << "N7" << "New" << "N4=A1,N5=A2,N7=New";
        QTest::newRow("add child, name too long: refused") << int(AddChildTooLong) << false << "N6" << "B1" << "N4=A1,N5=A2,N6=B1";
        QTest::newRow("add sibling") << int(AddSibling) << true << "N7" << "New" << "N4=A1,N5=A2,N6=B1,N7=New";
        QTest::newRow("sibling of the goal: refused") << int(AddSiblingOfGoal) << false << "N1" << "Goal" << "N4=A1,N5=A2,N6=B1";
        QTest::newRow("add alternative") << int(AddAlternative) << true << "N6" << "B1" << "N4=A1,N5=A2,N6=B1";
        QTest::newRow("drag and drop: move as child") << int(MoveAsChild) << true << "N6" << "B1" << "N6=B1,N4=A1,N5=A2,N3=B";
        QTest::newRow("move down its cluster") << int(MoveDown) << true << "N4" << "A1" << "N5=A2,N4=A1,N6=B1";
        QTest::newRow("move into another cluster") << int(MoveIntoOtherCluster) << true << "N5" << "A2" << "N4=A1,N6=B1,N5=A2";
        QTest::newRow("move onto itself: nothing") << int(MoveOntoItself) << false << "N5" << "A2" << "N4=A1,N5=A2,N6=B1";
        QTest::newRow("next sibling of the goal: refused") << int(MoveBesideGoal) << false << "N5" << "A2" << "N4=A1,N5=A2,N6=B1";
        QTest::newRow("rename") << int(Rename) << true << "N4" << "Cost" << "N4=Cost,N5=A2,N6=B1";
        QTest::newRow("rename closed on the same name") << int(RenameSameName) << false << "N4" << "A1" << "N4=A1,N5=A2,N6=B1";
        QTest::newRow("to the trash") << int(ToTrash) << true << "N6" << QString() << "N4=A1,N5=A2,N3=B";
        QTest::newRow("back from the trash") << int(BackFromTrash) << true << "N6" << "B1" << "N4=A1,N5=A2,N6=B1";
    }
    void unsavedAndFollowedExactlyWhenWritten() {
        QFETCH(int, command);
        QFETCH(bool, writes);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, columns);
        TreeFixture f;
        f.branchesAB();
        for (const char *leaf : {"N4", "N5", "N6"}) f.formula(leaf, "3");
        f.m.model().mFacilitator = true;
        f.m.model().mNextNodeID = 7;
        f.m.model().mNodeNameFieldSize = 20;
        f.m.model().mNextAltID = 3;
        f.m.model().mViewLocalGlobal = 0;
        f.m.mtv->expandAll();
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        if (command == BackFromTrash) {
            f.m.hierarchyCommands().QVCDeleteNode("N6", "N3", "B1");
            QVERIFY(!f.m.mtv->Nodes().Exists("N6"));
        }
        // The data grid filled and hidden, the tree's copy beside it made, the model saved.
        f.m.mEnteringDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.m.mEnteringDataGrid = false;
        QCoreApplication::processEvents();
        QVERIFY(f.m.model().mFlxDataUpToDate);
        QCOMPARE(gridColumns(f), QString(command == BackFromTrash ? "N4=A1,N5=A2,N3=B" : "N4=A1,N5=A2,N6=B1"));
        f.m.model().mTVchanged = false;
        f.m.model().changes().setUnsavedByHand(false);

        TreeNode added;
        frmMain::gTreeDragStarted = true;
        HierarchyCommands &c = f.m.hierarchyCommands();
        switch (Command(command)) {
        case AddChild: c.subAddChild(f.tn("N6"), "New", added); break;
        case AddChildTooLong: {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "The node name is too long");
            c.subAddChild(f.tn("N6"), "A name far too long for it", added);
            QV_VERIFY_PROMPTS(p);
            break;
        }
        case AddSibling: c.subAddSibling(f.tn("N6"), "New", added); break;
        case AddSiblingOfGoal: c.subAddSibling(f.tn("N1"), "New", added); break;
        case AddAlternative: {
            QString name = "Z", aid;
            c.subAddAltGlobalAndMakeActive(name, aid, true, true);
            break;
        }
        case MoveAsChild: c.QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N6"), f.tn("N2"), HierarchyCommands::MoveAsChild); break;
        case MoveDown: c.QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N4"), f.tn("N5"), HierarchyCommands::MoveAsNextSibling); break;
        case MoveIntoOtherCluster:
            c.QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N5"), f.tn("N6"), HierarchyCommands::MoveAsNextSibling);
            break;
        case MoveOntoItself: c.QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N5"), f.tn("N5"), HierarchyCommands::MoveAsChild); break;
        case MoveBesideGoal: c.QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N5"), f.tn("N1"), HierarchyCommands::MoveAsNextSibling); break;
        case Rename: renameByHand(f, "N4", "Cost"); break;
        case RenameSameName: renameByHand(f, "N4", "A1"); break;
        case ToTrash: c.QVCDeleteNode("N6", "N3", "B1"); break;
        case BackFromTrash: {
            TreeControl *trash = TreeViews::mtvTrash(f.model);
            QVERIFY(trash && trash->Nodes().Exists("N6"));
            c.subRebuildPlexFromTrash(trash->Nodes("N6"), f.tn("N3"), false);
            break;
        }
        }
        frmMain::gTreeDragStarted = false;
        QCoreApplication::processEvents();

        QCOMPARE(f.m.model().changes().unsaved(), writes);
        // The views follow: the grid is filled anew, the tree's copy beside it made again.
        QCOMPARE(f.m.model().mFlxDataUpToDate, !writes);
        if (Command(command) != AddAlternative) QCOMPARE(f.m.model().mTVchanged, writes);
        if (caption.isEmpty()) QVERIFY(!f.m.mtv->Nodes().Exists(key));
        else QCOMPARE(strBas::fcnStripPriorityText(f.text(key)).trimmed(), caption);

        f.m.mEnteringDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.m.mEnteringDataGrid = false;
        QCOMPARE(gridColumns(f), columns);
    }
};

QV_TEST_MAIN(tst_CommandsNote)

} // namespace tests_commandsnote
#include "tst_commandsnote.moc"
