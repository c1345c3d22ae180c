// The main window's own trees and windows of the hierarchy: the tree beside
// the data grid copied from the model view's, and the tree-view pane, the
// trash can's window, and the edit popup while the window is busy.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/LoadTreeControl.h"

#include <QLabel>
#include "model/ModelStore.h"

namespace tests_treeviewwindow {

class tst_TreeViewWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeBesideTheDataGrid() {
        TreeFixture f;
        f.branchesAB();
        if (!f.m.TV2) f.m.TV2 = new TreeControl(&f.m);
        f.select("N5");
        for (const char *k : {"ID_ViewDataHierarchy", "ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel",
                              "ID_ViewRedraw"})
            f.tool(k, ToolKind::StateButton);
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.mtv, f.m.TV2);
        QCOMPARE(f.m.TV2->NodeCount(), 6);
        QCOMPARE(f.m.TV2->Nodes("N6").Parent().Key(), QString("N3"));
        QCOMPARE(f.m.TV2->SelectedItem().Key(), QString("N5"));
        QVERIFY(f.tool("ID_ViewExpandAll").Enabled());
        QVERIFY(f.m.model().mStateWasChangedByUser);
        f.tool("ID_ViewDataHierarchy").setState(0);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QVERIFY(!f.tool("ID_ViewRedraw").Enabled());
        // Shown again: not copied again.
        f.m.TV1->Nodes("N6").setText("changed");
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.TV2->Nodes("N6").Text(), QString("B1"));
    }

    void treeviewPaneAndWindows() {
        TreeFixture f;
        f.branchesAB();
        f.m.mTVmode = 2;
        f.m.hierarchyCommands().subViewTreeviewPane();
        QCOMPARE(f.m.mTVmode, 0);
        QCOMPARE(f.state("ID_ViewTreeview"), 1);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);   // refreshed: all judged

        f.m.mFrmTC = new frmTC(&f.m);
        f.m.mFrmTC->showMinimized();
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!f.m.mFrmTC->isMinimized());
        QVERIFY(f.m.mFrmTC->isVisible());
        // A window of its design size with its caption; Esc hides it and keeps its tree.
        QVERIFY(QTest::qWaitForWindowExposed(f.m.mFrmTC));
        QCOMPARE(f.m.mFrmTC->windowTitle(), QStringLiteral("Trash Can"));
        QVERIFY(f.m.mFrmTC->width() >= 300 && f.m.mFrmTC->height() >= 200);
        QVERIFY(!(f.m.mFrmTC->windowFlags() & Qt::WindowMaximizeButtonHint));
        // An empty trash says so; one with nodes shows its tree across the window.
        auto saysEmpty = [&] {
            for (QLabel *l : f.m.mFrmTC->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == QLatin1String("The trash can is empty.")) return true;
            return false;
        };
        QVERIFY(saysEmpty());
        QVERIFY(!f.m.mFrmTC->TVtrash->isVisible());
        f.m.mFrmTC->hide();
        LoadTree::AddNode(*f.m.mFrmTC->TVtrash, QString(), QStringLiteral("T1"), QStringLiteral("Trash Can"));
        f.m.mFrmTC->TVtrash->setVisible(false);   // as the model's load leaves it
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!saysEmpty());
        QVERIFY(f.m.mFrmTC->TVtrash->isVisible());
        QVERIFY(f.m.mFrmTC->TVtrash->width() > f.m.mFrmTC->width() / 2);
        f.m.mFrmTC->activateWindow();
        f.m.mFrmTC->TVtrash->setFocus();
        QTest::keyClick(f.m.mFrmTC->TVtrash, Qt::Key_Escape);
        QVERIFY(!f.m.mFrmTC->isVisible());
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(f.m.mFrmTC->isVisible());
        QCOMPARE(f.m.mFrmTC->TVtrash->NodeCount(), 1);
        delete f.m.mFrmTC.data();

        // The edit popup: its first entry hidden; a disabled window cannot show it.
        f.m.setEnabled(false);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Can not display a popup menu if form is disabled ");
        Tool pairwise = f.tool("ID_EditAssessmentPairwise");
        f.m.mButton = 2;
        f.m.hierarchyCommands().subShowTreeviewPopup();
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(!pairwise.Visible() && !pairwise.Enabled());
        QV_VERIFY_PROMPTS(p);
        f.m.setEnabled(true);
    }
};

QV_TEST_MAIN(tst_TreeViewWindow)

} // namespace tests_treeviewwindow
#include "tst_treeviewwindow.moc"
