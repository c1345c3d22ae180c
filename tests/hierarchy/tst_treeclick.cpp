// The hierarchy tree's node click and mouse on a real main window: a click
// makes the node current and announces it once; the tools and tabs that
// follow the node; the arrow keys; the auto redraw; a click during the entry
// of a new node; the busy pointer; the right button; arming and beginning a
// drag by the modifier keys and the facilitator condition.
#include "TreeFixture.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "mainwindow/frmMain.h"
#include "model/ModelStore.h"
#include "hierarchy/HierarchyCommands.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace tests_treeclick {

namespace {

QTreeWidgetItem *item(TreeFixture &f, const QString &text) {
    const auto found = f.m.mtv->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

QPoint centre(TreeFixture &f, const QString &text) {
    f.m.mtv->scrollToItem(item(f, text));
    return f.m.mtv->visualItemRect(item(f, text)).center();
}

QString tabCaption(TreeFixture &f, int tab) { return f.m.Tab1->TabCaption(tab); }
bool tabShown(TreeFixture &f, int tab) { return !tabCaption(f, tab).startsWith(QLatin1Char('-')); }

} // namespace

class tst_TreeClick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickSelectsAndAnnouncesOnce() {
        TreeFixture f;
        f.branchesAB();
        f.showExpanded();
        QSignalSpy spy(&f.m, &frmMain::frmMainCurrentNodeChanged);
        QTest::mouseClick(f.m.mtv->viewport(), Qt::LeftButton, {}, centre(f, "A2"));
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N5"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("N5"));
        QCOMPARE(f.m.model().mWasSelected, QString("N5"));
        QVERIFY(f.m.model().mWasAlreadyInNodeClick);
        QVERIFY(f.m.mtv->DropHighlight().isNull());

        // While a long operation shows the hourglass a click announces nothing.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTest::mouseClick(f.m.mtv->viewport(), Qt::LeftButton, {}, centre(f, "B1"));
        QApplication::restoreOverrideCursor();
        QCOMPARE(spy.count(), 1);
        // Nor while our own pump runs.
        f.m.model().mCallFromDoEvents = true;
        QTest::mouseClick(f.m.mtv->viewport(), Qt::LeftButton, {}, centre(f, "B1"));
        f.m.model().mCallFromDoEvents = false;
        QCOMPARE(spy.count(), 1);
    }

    void arrowKeyHeldClicksOnceOnRelease() {
        TreeFixture f;
        f.branchesAB();
        f.showExpanded();
        f.select("N1");
        f.m.mtv->setFocus();
        QSignalSpy spy(&f.m, &frmMain::frmMainCurrentNodeChanged);
        for (int i = 0; i < 4; ++i) QTest::keyPress(f.m.mtv, Qt::Key_Down);
        QVERIFY(f.m.mTreeArrowKeyDown);
        QCOMPARE(spy.count(), 0);
        QTest::keyRelease(f.m.mtv, Qt::Key_Down);
        QVERIFY(!f.m.mTreeArrowKeyDown);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), f.m.mtv->SelectedItem().Key());
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N3"));   // Goal, A, A1, A2, B
    }

    void toolsAndTabsFollowTheNode_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("rollupShown");
        QTest::addColumn<bool>("synthesisShown");
        QTest::addColumn<bool>("prioritiesShown");
        QTest::newRow("goal") << "N1" << false << false << true;
        QTest::newRow("objective with children") << "N2" << true << true << true;
        QTest::newRow("leaf without formula") << "N4" << true << true << false;
    }
    void toolsAndTabsFollowTheNode() {
        QFETCH(QString, node);
        QFETCH(bool, rollupShown);
        QFETCH(bool, synthesisShown);
        QFETCH(bool, prioritiesShown);
        TreeFixture f;
        f.branchesAB();
        Tool rollup = f.tool("ID_EditRollup");
        Tool synthesis = f.tool("ID_SynthesizeFrom_2");
        rollup.setVisible(false);
        f.m.ShowHideTab(4, !prioritiesShown);
        f.select(node);
        f.m.hierarchyCommands().TV_NodeClick(1, f.tn(node));
        QCOMPARE(rollup.Visible(), rollupShown);
        QCOMPARE(synthesis.Visible(), synthesisShown);
        QCOMPARE(synthesis.Enabled(), synthesisShown);
        QCOMPARE(tabShown(f, 4), prioritiesShown);
    }

    // A leaf compared pairwise: the click leaves its priorities tab to the
    // document shown for it, which offers the tab once the leaf is assessed,
    // whatever the tab showed before.
    void pairwiseFormulaLeafPrioritiesTab_data() {
        QTest::addColumn<bool>("assessed");
        QTest::addColumn<bool>("before");
        QTest::newRow("assessed, tab hidden before") << true << false;
        QTest::newRow("assessed, tab shown before") << true << true;
        QTest::newRow("not assessed, tab shown before") << false << true;
        QTest::newRow("not assessed, tab hidden before") << false << false;
    }
    void pairwiseFormulaLeafPrioritiesTab() {
        QFETCH(bool, assessed);
        QFETCH(bool, before);
        TreeFixture f;
        f.branchesAB();
        llCritFormula pairwise;
        pairwise.WRT = "N4";
        pairwise.FType = "9";
        f.m.model().store().mcLLcritFormulas.Add(pairwise, "N4");
        f.m.model().store().mcNodeinfo.Item("N4").Assessed = assessed;
        f.m.ShowHideTab(4, before);
        f.select("N4");
        f.m.hierarchyCommands().TV_NodeClick(1, f.tn("N4"));
        QCOMPARE(tabShown(f, 4), assessed);
    }

    void pairwiseTabs_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("enforce");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("shown");   // of tabs 1, 2, 3, starting with all hidden
        QTest::newRow("enforced verbal") << "N2" << true << "V" << "010";
        QTest::newRow("enforced numerical") << "N2" << true << "N" << "100";
        QTest::newRow("enforced graphical") << "N2" << true << "G" << "001";
        QTest::newRow("enforced questionnaire") << "N2" << true << "Q" << "000";
        QTest::newRow("enforced, no mode: the window's") << "N2" << true << "" << "100";
        QTest::newRow("two children") << "N2" << false << "" << "111";
        QTest::newRow("one child changes nothing") << "N3" << false << "" << "000";
        QTest::newRow("leaf with two alternatives") << "N6" << false << "" << "111";
    }
    void pairwiseTabs() {
        QFETCH(QString, node);
        QFETCH(bool, enforce);
        QFETCH(QString, mode);
        QFETCH(QString, shown);
        TreeFixture f;
        f.branchesAB();
        f.m.assessment()->showMode("N");
        f.m.model().store().mcNodeDefs.Item(node).EnforceMode = enforce;
        f.m.model().store().mcNodeinfo.Item(node).jMode = mode;
        for (int t = 1; t <= 3; ++t) f.m.ShowHideTab(t, false);
        f.select(node);
        f.m.hierarchyCommands().TV_NodeClick(1, f.tn(node));
        QString now;
        for (int t = 1; t <= 3; ++t) now += tabShown(f, t) ? '1' : '0';
        QCOMPARE(now, shown);
        if (enforce && mode.isEmpty()) QCOMPARE(f.m.model().mcNodeinfo.Item(node).jMode, QString("N"));
    }

    void dataGridTreeSelectsTheColumn() {
        TreeFixture f;
        f.branchesAB();
        FlexGrid grid(&f.m);
        grid.setRows(4);
        grid.setCols(f.m.model().mposUDCol + 4);
        f.m.flxData = &grid;
        // Data columns mposUDCol + 1.. hold the covering objectives A1, A2, B1.
        f.m.model().mDataGridColNIDs = {QString(), "N4", "N5", "N6"};
        f.select("N3");
        f.m.hierarchyCommands().TV_NodeClick(2, f.tn("N3"));   // B: its first covering objective is B1
        QCOMPARE(grid.Col(), f.m.model().mposUDCol + 3);
        f.select("N1");
        f.m.hierarchyCommands().TV_NodeClick(2, f.tn("N1"));   // the goal: first children down to A1
        QCOMPARE(grid.Col(), f.m.model().mposUDCol + 1);
        f.m.model().mDataGridColNIDs = {QString(), "N5"};
        f.m.hierarchyCommands().TV_NodeClick(2, f.tn("N1"));   // no column for A1: nothing changes
        QCOMPARE(grid.Col(), f.m.model().mposUDCol + 1);
        f.m.flxData = nullptr;
    }

    void autoRedraw() {
        TreeFixture f;
        f.branchesAB();
        f.tool("ID_chkAutoRedraw").setState(1);
        auto click = [&](const QString &key) {
            f.m.mtv->expandAll();
            f.select(key);
            f.m.hierarchyCommands().TV_NodeClick(1, f.tn(key));
        };
        // The goal redraws: only the selected path stays open.
        click("N1");
        QVERIFY(!f.tn("N2").Expanded() && !f.tn("N3").Expanded());
        // Between two leaves of one parent: no redraw.
        click("N4");
        click("N5");
        QVERIFY(f.tn("N3").Expanded());
        // From a node to its child: no redraw after the first click of the model.
        click("N3");
        QVERIFY(!f.tn("N2").Expanded());   // from a leaf to another branch redraws
        f.m.mtv->expandAll();
        f.tn("N3").setExpanded(false);
        f.select("N6");
        f.m.hierarchyCommands().TV_NodeClick(1, f.tn("N6"));
        QVERIFY(f.tn("N2").Expanded());   // child of the previous node: left as it is
        // ... but on the first click after a model is loaded it redraws.
        f.m.model().mWasAlreadyInNodeClick = false;
        f.m.model().mWasSelected = "N3";
        click("N6");
        QVERIFY(!f.tn("N2").Expanded());
    }

    void clickDuringNodeEntryRemovesTheNewNode() {
        TreeFixture f;
        f.branchesAB();
        f.node("N3", "N7", "2nd", 0, false);
        f.m.mNodeBeingAdded = "N7";
        f.m.mNewNodeDefaultName = "2nd";
        f.m.model().mNextNodeID = 8;
        f.m.model().store().mcNodeinfo.Item("N2").jMode = "Q";
        f.m.model().store().mcNodeDefs.Item("N2").EnforceMode = true;
        for (int t = 1; t <= 3; ++t) f.m.ShowHideTab(t, true);
        QSignalSpy spy(&f.m, &frmMain::frmMainCurrentNodeChanged);
        f.select("N2");
        f.m.hierarchyCommands().TV_NodeClick(1, f.tn("N2"));
        QVERIFY(!f.m.mtv->Nodes().Exists("N7"));
        QVERIFY(!f.m.model().mcNodeDefs.Exists("N7"));
        QVERIFY(f.m.mNodeBeingAdded.isEmpty());
        QCOMPARE(f.m.model().mNextNodeID, 7);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("N6"));   // the node before the removed one
        // The tabs were not updated by that click.
        for (int t = 1; t <= 3; ++t) QVERIFY(tabShown(f, t));
    }

    void dragArming_data() {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("drags");
        QTest::newRow("plain move") << 0 << false << Qt::KeyboardModifiers() << "" << true;
        QTest::newRow("shift copies") << 0 << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << "copy" << true;
        QTest::newRow("ctrl copies the descendants") << 0 << false << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                     << "copy withoutRoot" << true;
        QTest::newRow("alt moves below") << 0 << false << Qt::KeyboardModifiers(Qt::AltModifier) << "below" << true;
        QTest::newRow("shift and ctrl: plain move")
            << 0 << false << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << "" << true;
        QTest::newRow("combined, facilitator") << 1 << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << "copy" << true;
        QTest::newRow("combined, not the facilitator") << 1 << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << false;
        QTest::newRow("a participant") << 2 << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << false;
    }
    void dragArming() {
        QFETCH(int, pid);
        QFETCH(bool, facilitator);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, flags);
        QFETCH(bool, drags);
        TreeFixture f;
        f.branchesAB();
        f.showExpanded();
        f.m.model().mPID = float(pid);
        f.m.model().mFacilitator = facilitator;
        TreeDragManager::instance().setSourceNode(TreeNode());
        const QPoint at = centre(f, "A1");
        QTest::mousePress(f.m.mtv->viewport(), Qt::LeftButton, modifiers, at);
        QStringList set;
        if (f.m.mDragCopy) set << "copy";
        if (f.m.mDragCopyWithoutRoot) set << "withoutRoot";
        if (f.m.mDragMoveBelow) set << "below";
        QCOMPARE(set.join(' '), flags);
        QCOMPARE(TreeDragManager::instance().SourceNode() == f.tn("N4"), drags);
        QCOMPARE(f.m.mButton, 1);
        // The first move with the button down begins the drag, for the facilitator only.
        f.m.hierarchyCommands().TV_MouseMove(1, 1, 0, at.x(), at.y() + 1);
        QCOMPARE(frmMain::gTreeDragStarted, drags);
        QCOMPARE(TreeDragManager::instance().IsDragging(), drags);
        TreeDragManager::instance().Cancel();
        QTest::mouseRelease(f.m.mtv->viewport(), Qt::LeftButton, modifiers, at);
        frmMain::gTreeDragStarted = false;
    }

    void pressOffTheNodesBlocksTheDrag() {
        TreeFixture f;
        f.branchesAB();
        f.showExpanded();
        const QPoint empty(5, f.m.mtv->viewport()->height() - 3);
        QVERIFY(f.m.mtv->HitTest(empty.x(), empty.y()).isNull());
        f.m.hierarchyCommands().TV_MouseDown(1, 1, 0, empty.x(), empty.y());
        QVERIFY(f.m.mNoTreeDrag);
        f.m.hierarchyCommands().TV_MouseMove(1, 1, 0, empty.x(), empty.y());
        QVERIFY(!frmMain::gTreeDragStarted);
        // The right button over empty space says so and changes nothing else.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Position mouse over a node");
        f.select("N2");
        f.m.hierarchyCommands().TV_MouseDown(1, 2, 0, empty.x(), empty.y());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N2"));
    }

    void rightClickShowsTheMenuOnTheModelViewOnly() {
        TreeFixture f;
        f.branchesAB();
        f.showExpanded();
        f.m.model().mFacilitator = true;
        Tool alternative = f.tool("ID_EditAlterntive");
        bool sawMenu = false;
        auto closeMenu = [&] {
            QTimer::singleShot(50, &f.m, [&] {
                if (QWidget *popup = QApplication::activePopupWidget()) {
                    sawMenu = true;
                    popup->close();
                }
            });
        };
        f.select("N1");
        closeMenu();
        QTest::mouseClick(f.m.mtv->viewport(), Qt::RightButton, {}, centre(f, "B"));
        QVERIFY(sawMenu);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N3"));
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(alternative.Visible() && alternative.Enabled());

        // On the data-grid tab the node is selected, no menu shows.
        sawMenu = false;
        f.m.hierarchyCommands().TV_MouseDown(1, 2, 0, centre(f, "A").x(), centre(f, "A").y());
        f.m.Tab1->setCurrTab(8);
        f.m.hierarchyCommands().TV_NodeClick(1, f.tn("N2"));
        QVERIFY(!sawMenu);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N2"));
        // A participant gets no alternative menu.
        f.m.model().mPID = 2;
        f.m.hierarchyCommands().TV_MouseDown(1, 2, 0, centre(f, "A").x(), centre(f, "A").y());
        QVERIFY(!alternative.Visible() && !alternative.Enabled());
    }
};

QV_TEST_MAIN(tst_TreeClick)

} // namespace tests_treeclick
#include "tst_treeclick.moc"
