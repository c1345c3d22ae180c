// The model view's panes on a real main window offscreen: which pane each
// area shows, the area widths and what is remembered of them, the pane
// buttons, the alternatives list beside the tree, and the font commands.
#include "QvTest.h"

#include "common/Registry.h"
#include "structuring/PaneState.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "model/ModelStore.h"
#include "mainwindow/AltsList.h"

#include <QLabel>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>

namespace tests_panes {

namespace {

// The width checks compare shares of the laid-out window, so this waits for the exact size and
// then lets pending layout events run. A failed check returns only from this helper: the test is
// marked failed, but its caller goes on.
void showAt(frmMain &m, int w, int h) {
    m.resize(w, h);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTRY_COMPARE(m.size(), QSize(w, h));
    QCoreApplication::processEvents();
}

// Splitters work in whole pixels, so a width given in twips cannot be expected back exactly. The
// limit is included: 3000 and 3030 are near, 3000 and 3031 are not.
int near(int a, int b) { return std::abs(a - b) <= 30; }   // two pixels of twips

// The name goes to the global collection and the ID alone to the active one, both straight into
// the store, so the list shows nothing new until it is filled. The names are padded with spaces on
// purpose: the list has to show "  Alt A2 " as "Alt A2".
void alternatives(frmMain &m, const QStringList &aids) {
    for (const QString &aid : aids) {
        AltGlobal g;
        g.AID = aid;
        g.AltName = QStringLiteral("  Alt ") + aid + QLatin1Char(' ');
        m.model().store().mcAltsGlobal.Add(g, aid);
        m.model().store().mcAltsActive.Add(aid);
    }
}

// A chain of three with its last node selected, so the selection has a parent but no children.
void tree(frmMain &m) {
    LoadTree::AddNode(*m.mtv, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
    LoadTree::AddNode(*m.mtv, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("Cost"));
    LoadTree::AddNode(*m.mtv, QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("Price"));
    m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N3")));
}

// "none" stands for a key with no stored value, which lets a test tell a width that was skipped
// from one that was written.
QString setting(const char *key) {
    return Registry::fcnGetSetting(QStringLiteral("Option"), QString::fromLatin1(key), QStringLiteral("none"));
}

} // namespace

// Each test builds its own frmMain, so pane modes and remembered widths start anew; the registry
// settings and gPanes() are reached without the window. In mTVmode, 0 is the tree, 1 the pros and
// cons of one alternative and 2 the cluster view.
class tst_Panes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- area widths ----
    void bothPanes() {
        // The argument of ShowTreeviewPanes picks the areas: 0 the left alone, 1 the right alone,
        // 2 both. The calls build on each other, since each starts from the widths the one before
        // left.
        frmMain m;
        showAt(m, 1000, 700);
        const int form = m.fcnTwipsWidth(m.vsELFormContainer);
        m.ShowTreeviewPanes(2);
        // With no width remembered yet, the right area gets 35 % of the form container: 5250 of
        // 15000 twips, for example.
        QVERIFY(near(m.fcnTwipsWidth(m.vsELTVTabRight), int(0.35 * form)));
        QVERIFY(m.vsELTreeviewTabAll->handleWidth() > 0);

        // A remembered width takes the place of the 35 % share.
        m.mTVWidthRightTab = 3000;
        m.ShowTreeviewPanes(2);
        QVERIFY(near(m.fcnTwipsWidth(m.vsELTVTabRight), 3000));

        m.ShowTreeviewPanes(0);   // left alone: no right area, no gap
        QCOMPARE(m.vsELTVTabRight->width(), 0);
        QCOMPARE(m.vsELTreeviewTabAll->handleWidth(), 0);
        QCOMPARE(m.mTVWidthRightTab, 3000);   // the user's width stays remembered

        m.mTVmode = 2;   // cluster view last: widths stay, only the gap returns
        m.ShowTreeviewPanes(2);
        // The right area is still at 0 from the left-alone call, which shows that cluster mode
        // does not bring back the remembered 3000.
        QCOMPARE(m.vsELTVTabRight->width(), 0);
        QVERIFY(m.vsELTreeviewTabAll->handleWidth() > 0);

        // Tree mode has to be set again first, because in mode 2 the widths would stay as they
        // are. The right area then fills the tab, and the return to 3000 shows that this full
        // width did not replace the remembered one.
        m.mTVmode = 0;
        m.ShowTreeviewPanes(1);   // right alone
        QCOMPARE(m.vsELTVtabLeft->width(), 0);
        m.ShowTreeviewPanes(2);
        QVERIFY(near(m.fcnTwipsWidth(m.vsELTVTabRight), 3000));
    }

    // 7 is none of the three area choices. The strip is first moved to tab 8 so that the switch to
    // tab 0 can be seen, while the splitter sizes must come through unchanged.
    void otherValueOnlySwitchesToTheModelView() {
        frmMain m;
        showAt(m, 1000, 700);
        m.ShowTreeviewPanes(2);
        const QList<int> sizes = m.vsELTreeviewTabAll->sizes();
        m.Tab1->setCurrTab(8);
        m.ShowTreeviewPanes(7);
        QCOMPARE(m.Tab1->CurrTab(), 0);
        QCOMPARE(m.vsELTreeviewTabAll->sizes(), sizes);
    }

    // Dragging the splitter records the right width in tree mode, nothing in cluster mode.
    void userWidthIsRemembered() {
        frmMain m;
        showAt(m, 1000, 700);
        m.ShowTreeviewPanes(2);
        m.subSetRightAreaWidth(4500);
        QCoreApplication::processEvents();
        QVERIFY(near(m.mTVWidthRightTab, 4500));

        m.mTVmode = 2;
        m.subSetRightAreaWidth(3000);
        QCoreApplication::processEvents();
        QVERIFY(near(m.mTVWidthRightTab, 4500));
    }

    // One width for each outcome: 3500 is stored, while 0 and 95 % of the form, which would leave
    // almost nothing for the other area, are not. The two skipped keys therefore still read as
    // "none".
    void widthsToTheSettings() {
        frmMain m;
        showAt(m, 1000, 700);
        const int form = m.fcnTwipsWidth(m.vsELFormContainer);
        m.mTVWidthRightTab = 3500;
        m.mTVWidthProConPane = 0;
        m.mTVWidthClusterPane = int(0.95 * form);
        m.subSavePaneWidths();
        QCOMPARE(setting("ModelviewRightPaneWidth"), QStringLiteral("3500"));
        QCOMPARE(setting("ModelviewProConPaneWidth"), QStringLiteral("none"));
        QCOMPARE(setting("ModelviewClusterPaneWidth"), QStringLiteral("none"));
    }

    // ---- left panes ----
    void prosConsPane() {
        frmMain m;
        // The numbers have gaps so that a row index cannot be mistaken for an alternative's
        // number. With "A0" hidden, row 0 shows "A4", and the current number has to be 4, not 0 or
        // 1.
        alternatives(m, {QStringLiteral("A0"), QStringLiteral("A4"), QStringLiteral("A7")});
        m.model().mHideIdealAlternative = true;
        m.altsList().subSetAltFlxText();
        showAt(m, 1000, 700);
        const int tab = m.fcnTwipsWidth(m.vsELTreeviewTabAll);
        m.subViewAlternativeProConPane();
        QCOMPARE(m.mTVmode, 1);
        QVERIFY(m.proConWidthSetOnce);
        // 85 % of the tab, then the left area's width as laid out (less the gap).
        QVERIFY(std::abs(m.mTVWidthProConPane - int(std::lround(0.85 * tab))) <= 120);
        // The right area gets what the left leaves: of a tab of 15000 twips, 12750 go to the left
        // and 2250 to the right. The left width above has the wider tolerance because the
        // splitter's gap comes off it.
        QVERIFY(std::abs(m.fcnTwipsWidth(m.vsELTVTabRight) - (tab - int(std::lround(0.85 * tab)))) <= 30);
        QVERIFY(!m.vsElAltProConHolder->isHidden());
        QVERIFY(m.vsELTVholder->isHidden());
        QVERIFY(m.vsElButtonProConPane->isChecked() && !m.vsElButtonTreeViewPane->isChecked());
        QCOMPARE(m.flxAlts->Row(), 0);
        QCOMPARE(StructuringPanes::of(m.model())->gCurrentAltNum, 4);   // row 0 is the first alternative after "A0"
        // Blue text marks the row whose alternative the pane shows.
        QCOMPARE(m.flxAlts->Cell(flexcpForeColor, 0, 0).value<QColor>(), QColor(0, 0, 255));
    }

    void prosConsPaneWithoutAlternatives() {
        frmMain m;
        showAt(m, 1000, 700);
        // The right area is first moved to all pros and cons, so that the refusal can be seen to
        // bring back the alternatives and document pane.
        m.mnuViewAllProCons();
        QVERIFY(!m.vsElTvRightPCs->isHidden());
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("There are no active alternatives.\u00a0 Enter new alternatives"));
        m.subViewAlternativeProConPane();
        QV_VERIFY_PROMPTS(p);
        // The refusal leaves the tree mode in force, with the single-alternative pane hidden.
        QCOMPARE(m.mTVmode, 0);
        QVERIFY(m.vsElAltProConHolder->isHidden());
        // The right area is back at the alternatives and document pane.
        QVERIFY(m.vsElTvRightPCs->isHidden());
        QVERIFY(!m.vsElTVTopRight2->isHidden());
        QVERIFY(m.vsElButtonAltsDocPane->isChecked() && !m.vsElButtonAllProsConsPane->isChecked());
    }

    void clusterPane() {
        frmMain m;
        showAt(m, 1000, 700);
        const int tab = m.fcnTwipsWidth(m.vsELTreeviewTabAll);
        m.subViewClusterViewPane();
        QCOMPARE(m.mTVmode, 2);
        QVERIFY(m.model().mClusterviewLoaded);
        QVERIFY(m.pCover->isHidden());
        QVERIFY(!m.vsElClusterHolder->isHidden() && m.vsELTVholder->isHidden());
        QVERIFY(m.vsElButtonClusterViewPane->isChecked());
        // The same split as for the pros and cons pane: 85 % to the left, the rest to the right.
        QVERIFY(near(m.fcnTwipsWidth(m.vsELTVTabRight), tab - int(std::lround(0.85 * tab))));

        // Back to the tree with the button.
        m.vsElButtonTreeViewPane->click();
        QVERIFY(!m.vsELTVholder->isHidden() && m.vsElClusterHolder->isHidden());
        QVERIFY(m.vsElButtonTreeViewPane->isChecked() && !m.vsElButtonClusterViewPane->isChecked());
    }

    void clusterPaneRefusedWhileANodeIsEntered() {
        frmMain m;
        showAt(m, 1000, 700);
        // A key in mNodeBeingAdded is what puts the window in node entry mode; no node "N9" has to
        // exist for it.
        m.mNodeBeingAdded = QStringLiteral("N9");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The node entry mode is being terminated."));
        // A click checks a checkable button before its handler runs, so the refusal also has to
        // uncheck it again, which the last line of this test looks at.
        m.vsElButtonClusterViewPane->click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mTVmode, 0);
        QVERIFY(m.vsElClusterHolder->isHidden() && !m.vsELTVholder->isHidden());
        QVERIFY(!m.vsElButtonClusterViewPane->isChecked());
    }

    // ---- right panes ----
    void allProsConsAndBack() {
        frmMain m;
        alternatives(m, {QStringLiteral("A1")});
        showAt(m, 1000, 700);
        // The pane of one alternative is opened first so that it can be seen to give way when all
        // pros and cons are shown on the right.
        m.subViewAlternativeProConPane();
        QVERIFY(!m.vsElAltProConHolder->isHidden());
        m.vsElButtonAllProsConsPane->click();
        QVERIFY(m.model().mAllProConsLoaded);
        QVERIFY(!m.vsElTvRightPCs->isHidden() && m.vsElTVTopRight2->isHidden());
        // The pros/cons pane of one alternative gives way to the tree.
        QVERIFY(m.vsElAltProConHolder->isHidden());
        QVERIFY(!m.vsELTVholder->isHidden());
        m.vsElButtonAltsDocPane->click();
        QVERIFY(m.vsElTvRightPCs->isHidden() && !m.vsElTVTopRight2->isHidden());
    }

    // Two starting states lead back to tab 0. In the first, mDiscardTabChanges is set beforehand
    // and the command has to clear it as well; in the second, the main toolbar is recorded as set
    // for "ALTSDATA".
    void backToTheModelView() {
        frmMain m;
        showAt(m, 1000, 700);
        m.Tab1->setCurrTab(8);
        m.mDiscardTabChanges = true;
        m.mnuGoModelView_Click();
        QCOMPARE(m.Tab1->CurrTab(), 0);
        QVERIFY(!m.mDiscardTabChanges);

        m.Tab1->setCurrTab(8);
        m.mMainToolbarSetTo = QStringLiteral("ALTSDATA");
        m.mnuGoModelView_Click();
        QCOMPARE(m.Tab1->CurrTab(), 0);
    }

    // ---- the alternatives list ----
    void namesColumn_data() {
        QTest::addColumn<bool>("hideIdeal");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("ideal hidden") << true << QStringList{QStringLiteral("Alt A2"), QStringLiteral("Alt A3")};
        QTest::newRow("ideal shown") << false << QStringList{QStringLiteral("Alt A0"), QStringLiteral("Alt A2"), QStringLiteral("Alt A3")};
    }
    void namesColumn() {
        QFETCH(bool, hideIdeal);
        QFETCH(QStringList, rows);
        frmMain m;
        alternatives(m, {QStringLiteral("A0"), QStringLiteral("A2"), QStringLiteral("A3")});
        m.model().mHideIdealAlternative = hideIdeal;
        // The grid starts with three rows. With the ideal alternative hidden only two names are
        // listed and the "old" row is cut off; with it shown, the same row is overwritten by "Alt
        // A3".
        m.flxAlts->setRows(3);
        m.flxAlts->setTextMatrix(2, 0, QStringLiteral("old"));
        m.altsList().subSetAltFlxText();
        // One row for each name listed: the row that showed "old" goes.
        QCOMPARE(m.flxAlts->Rows(), int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) QCOMPARE(m.flxAlts->TextMatrix(r, 0), rows.at(r));
        // Row plus offset gives the one-based place among the active alternatives. With "A0"
        // hidden, row 0 gives 0 + 2 = 2, which is "A2"; with it shown, 0 + 1 = 1 is "A0" itself.
        QCOMPARE(AltsList::fcnAltsListRowOffset(m.model()), hideIdeal ? 2 : 1);
    }

    void infeasibleStruckThrough() {
        frmMain m;
        alternatives(m, {QStringLiteral("A1"), QStringLiteral("A2")});
        m.model().store().mcAltsGlobal.Item(QStringLiteral("A2")).Infeasible = true;
        m.altsList().subSetAltFlxText();
        QVERIFY(!m.flxAlts->Cell(flexcpFontStrikethru, 0, 0).toBool());
        QVERIFY(m.flxAlts->Cell(flexcpFontStrikethru, 1, 0).toBool());
        // Filling the list again has to take the strikethrough off as well as put it on, or an
        // alternative made feasible again would stay struck through.
        m.model().store().mcAltsGlobal.Item(QStringLiteral("A2")).Infeasible = false;
        m.altsList().subSetAltFlxText();
        QVERIFY(!m.flxAlts->Cell(flexcpFontStrikethru, 1, 0).toBool());
    }

    // The alternative is known globally but not active. With no active one the call returns the
    // list as it found it, so rows put there for other content, here a child's name, survive.
    void noActiveAlternativesLeaveTheList() {
        frmMain m;
        AltGlobal g;
        g.AID = QStringLiteral("A1");
        g.AltName = QStringLiteral("One");
        m.model().store().mcAltsGlobal.Add(g, g.AID);
        m.flxAlts->setRows(1);
        m.flxAlts->setTextMatrix(0, 0, QStringLiteral("child"));
        m.altsList().subSetAltFlxText();
        QCOMPARE(m.flxAlts->TextMatrix(0, 0), QStringLiteral("child"));
    }

    void switchAlternativesAndChildren() {
        frmMain m;
        tree(m);
        alternatives(m, {QStringLiteral("A1")});
        m.flxAlts->setRows(2);
        m.flxAlts->setTextMatrix(1, 0, QStringLiteral("stale"));
        m.model().mShowAlternativesOrChildren = 2;
        m.altsList().subSwitchShowAltsOrChildren();   // children to alternatives: cleared, then the names
        QCOMPARE(m.model().mShowAlternativesOrChildren, 1);
        QCOMPARE(m.flxAlts->TextMatrix(0, 0), QStringLiteral("Alt A1"));
        // 3 is neither alternatives (1) nor children (2), so the switch leaves it alone.
        m.model().mShowAlternativesOrChildren = 3;
        m.altsList().subSwitchShowAltsOrChildren();
        QCOMPARE(m.model().mShowAlternativesOrChildren, 3);
    }

    // The tip is the name in the given row, trimmed: "  Site B " becomes "Site B".
    void scrollTipAndFrames() {
        frmMain m;
        m.flxAlts->setRows(1);
        m.flxAlts->setTextMatrix(0, 0, QStringLiteral("  Site B "));
        m.altsList().flxAlts_BeforeScrollTip(0);
        QCOMPARE(m.flxAlts->ScrollTipText(), QStringLiteral("Site B"));
    }

    // Views 0 and 4 give the priorities column no width; 1 and 3 do.
    void columnWidths_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("priorities");
        QTest::newRow("names only") << 0 << false;
        QTest::newRow("local") << 1 << true;
        QTest::newRow("both") << 3 << true;
        QTest::newRow("bars only") << 4 << false;
    }
    void columnWidths() {
        QFETCH(int, view);
        QFETCH(bool, priorities);
        frmMain m;
        showAt(m, 1000, 700);
        m.flxAlts->setRows(2);
        m.flxAlts->setTextMatrix(0, 1, QStringLiteral(".500 (.250)"));
        m.model().mViewLocalGlobal = view;
        m.altsList().subsetflxAltsColWidths();
        // The 15 twips kept free are one pixel at 96 dpi. With a visible width of 6000 and
        // priorities of 1200, the names get 4785; with the priorities column at 0 they get 5985.
        QCOMPARE(m.flxAlts->ColWidth(1) > 0, priorities);
        // The names take what the priorities leave of the list's visible width.
        QCOMPARE(m.flxAlts->ColWidth(0), m.flxAlts->ClientWidth() - m.flxAlts->ColWidth(1) - 15);
    }

    // ---- font commands ----
    void treeFont_data() {
        // Larger adds 1 point and smaller takes 2. The upper limit of 24 is tested before the
        // step, so 23.25 still grows to 24.25, and only the next command sets 24. At the lower end
        // 10 goes to 8, and 7 comes up to 8 instead of falling to 5.
        QTest::addColumn<bool>("larger");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::newRow("larger 12") << true << 12.0 << 13.0;
        QTest::newRow("larger 23.25 passes the limit") << true << 23.25 << 24.25;
        QTest::newRow("larger at 24.25") << true << 24.25 << 24.0;
        QTest::newRow("smaller 11") << false << 11.0 << 9.0;
        QTest::newRow("smaller 10") << false << 10.0 << 8.0;
        QTest::newRow("smaller 7") << false << 7.0 << 8.0;
    }
    void treeFont() {
        QFETCH(bool, larger);
        QFETCH(double, before);
        QFETCH(double, after);
        frmMain m;
        showAt(m, 1000, 700);
        QFont f = m.mtv->font();
        f.setPointSizeF(before);
        m.mtv->setFont(f);
        // The font commands act on the control that has the focus, so the tree has to hold it
        // before the call.
        m.mtv->setFocus();
        larger ? m.mnuPicFontUp_Click() : m.mnuPicFontDown_Click();
        QCOMPARE(m.mtv->font().pointSizeF(), after);
        // The stored text carries the size the tree ended with, fractions included: "24.25", but
        // "13" for a whole number.
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Fonts"), QStringLiteral("TreeViewFontSize"), QString()),
                 QString::number(after));
    }

    // The list moves by 2 points both ways, unlike the tree, which grows by 1. Here too the limit
    // of 24 is tested before the step: 23 goes to 25, while 24 stays.
    void gridFonts_data() {
        QTest::addColumn<bool>("larger");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::newRow("larger 12") << true << 12.0 << 14.0;
        QTest::newRow("larger 23") << true << 23.0 << 25.0;
        QTest::newRow("larger 24") << true << 24.0 << 24.0;
        QTest::newRow("smaller 11") << false << 11.0 << 9.0;
        QTest::newRow("smaller 10") << false << 10.0 << 8.0;
    }
    void gridFonts() {
        QFETCH(bool, larger);
        QFETCH(double, before);
        QFETCH(double, after);
        frmMain m;
        alternatives(m, {QStringLiteral("A1"), QStringLiteral("A2")});
        m.altsList().subSetAltFlxText();
        m.flxAlts->setCell(flexcpFontSize, 0, 0, 1, 1, before);
        showAt(m, 1000, 700);
        m.flxAlts->setFocus();
        larger ? m.subFontUp() : m.subFontDown();
        // Size and font name are read in the second row, which shows that the command reaches
        // beyond the first cell.
        QCOMPARE(m.flxAlts->Cell(flexcpFontSize, 1, 1).toDouble(), after);
        QCOMPARE(m.flxAlts->Cell(flexcpFontName, 1, 0).toString(), QStringLiteral("Tahoma"));
        QCOMPARE(double(m.model().mAltsGridFontSize), after);
    }

    // The tree has the focus on every tab tried, so nothing but the tab itself can hold the
    // command back.
    void noFontChangeOnOtherTabs() {
        frmMain m;
        showAt(m, 1000, 700);
        const double size = m.mtv->font().pointSizeF();
        for (int tab : {6, 9, 10, 11}) {
            m.Tab1->setCurrTab(tab);
            m.mtv->setFocus();
            m.subFontUp();
            QCOMPARE(m.mtv->font().pointSizeF(), size);
        }
    }

    // With no control active the tree pane's tree takes the focus; with the
    // cluster pane shown the list gives way to the cluster boxes.
    void focusRules() {
        frmMain m;
        tree(m);
        alternatives(m, {QStringLiteral("A1")});
        m.altsList().subSetAltFlxText();
        m.flxAlts->setCell(flexcpFontSize, 0, 0, 0, 1, 12.0);
        showAt(m, 1000, 700);
        // The window may already have given some control the focus when it was shown; it is taken
        // away so that the command starts with none.
        if (QWidget *f = m.focusWidget()) f->clearFocus();
        const double treeSize = m.mtv->font().pointSizeF();
        m.subFontUp();   // no control active: the tree takes the focus and grows
        QCOMPARE(m.focusWidget(), static_cast<QWidget *>(m.mtv));
        QCOMPARE(m.mtv->font().pointSizeF(), treeSize + 1);

        m.subViewClusterViewPane();
        auto *box1 = new QLabel(QStringLiteral("Price"), m.ObjPic1);
        auto *box2 = new QLabel(QStringLiteral("Cost"), m.ObjPic1);
        // Places in ObjItem count from 1, so index 0 stays null. The labels are children of
        // ObjPic1, which deletes them with itself.
        StructuringPanes::of(m.model())->ObjItem = {nullptr, box1, box2};
        for (QLabel *b : {box1, box2}) {
            QFont f = b->font();
            f.setPointSizeF(17.25);
            b->setFont(f);
            b->resize(100, 30);
        }
        m.vsElClusterHolder->setFocus();
        m.subFontUp();
        // Cluster boxes grow by 3 points. 17.25 is below their limit of 20, so the step is made
        // and ends above it, at 20.25; each box also gains 50 twips in height.
        QCOMPARE(box1->font().pointSizeF(), 20.25);
        QCOMPARE(box2->font().pointSizeF(), 20.25);
        QCOMPARE(box1->height(), 30 + Twips::toPixelsY(50));
        QCOMPARE(double(gPanes().gItemFontSize), 20.25);
        // The list keeps its 12 points, since the command went to the boxes.
        QCOMPARE(m.flxAlts->Cell(flexcpFontSize, 0, 0).toDouble(), 12.0);
        m.subFontUp();   // the first box reaches the limit and the command ends
        QCOMPARE(box1->font().pointSizeF(), 20.0);
        // Only the first box was set back to 20. The command ended there, so the second keeps its
        // 20.25.
        QCOMPARE(box2->font().pointSizeF(), 20.25);
    }

    void proConBoxesSmaller() {
        frmMain m;
        alternatives(m, {QStringLiteral("A1")});
        showAt(m, 1000, 700);
        m.subViewAlternativeProConPane();
        auto *box = new QLabel(QStringLiteral("cheap"), m.PCPic1);
        // As with the cluster boxes, index 0 is an unused null and the first box is at 1.
        StructuringPanes::of(m.model())->PCitem = {nullptr, box};
        QFont f = box->font();
        f.setPointSizeF(9.75);
        box->setFont(f);
        box->resize(100, 40);
        m.vsElAltProConHolder->setFocus();
        m.subFontDown();
        // These boxes shrink by 3 points, and the lower limit of 8 is tested before the step: 9.75
        // goes to 6.75, and the next command brings that up to 8.
        QCOMPARE(box->font().pointSizeF(), 6.75);
        // The shared item height follows the resized box, converted from pixels to twips.
        QCOMPARE(int(gPanes().gItemHeight), int(std::lround(Twips::fromPixelsY(box->height()))));
        m.subFontDown();
        QCOMPARE(box->font().pointSizeF(), 8.0);
    }
};

QV_TEST_MAIN(tst_Panes)

} // namespace tests_panes
#include "tst_panes.moc"
