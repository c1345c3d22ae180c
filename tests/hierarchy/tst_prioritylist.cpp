// The list beside the tree, on a model with its tree: alternatives below the
// current node (synthesised, stored, unassessed, with the ideal alternative
// hidden), in the local and global views and both synthesis modes; the
// children of a node; the caption above the list; the header above the tree;
// and the synthesis-mode command.
#include "NullHostsHierarchy.h"

#include "engine/EngineSupport.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLabel>
#include "platform/grid/FlexGrid.h"

namespace tests_prioritylist {

namespace {

// The controls of the window the list's commands draw on, held by the test.
struct ListControls {
    QLabel caption;   // above the tree
    QLabel synMode;   // above the list
    FlexGrid list;    // beside the tree
};

// A model with its tree, the hierarchy's commands over it and the controls
// beside the tree (made first, gone last).
struct ListModel : ListControls, HierarchyModel {
    ListModel() { parts = {&caption, &list, &synMode}; }
};

// Goal: P (0.6; P1 0.5, P2 0.5) and Q (0.4, a covering objective).
// Alternatives X and Y: P1 .75/.25, P2 .5/.5, Q .2/.8.
void threeLevels(ListModel &f, bool withIdeal = false) {
    f.outline(R"(
        N1 1 Goal
          N2 0.6 P
            N4 0.5 P1
            N5 0.5 P2
          N3 0.4 Q)");
    if (withIdeal) f.alt("A0", "Ideal");
    f.alt("A1", "X");
    f.alt("A2", "Y", true);
    f.priorities(R"(
             A1    A2
        N4   0.75  0.25
        N5   0.5   0.5
        N3   0.2   0.8)");
    f.list.setCols(2);
    f.list.setRows(f.model.mcAltsActive.Count());
}

// Each row as "number|bar" with the bar rounded to one decimal, "~" for a struck-through name.
QStringList rows(ListModel &f) {
    QStringList out;
    FlexGrid &g = f.list;
    for (int r = 0; r < g.Rows(); ++r) {
        const double bar = g.Cell(flexcpFloodPercent, r, 0).toDouble();
        out << QString("%1%2|%3")
                   .arg(g.Cell(flexcpFontStrikethru, r, 0).toBool() ? "~" : "")
                   .arg(g.TextMatrix(r, 1))
                   .arg(QString::number(bar, 'f', 1));
    }
    return out;
}

} // namespace

class tst_PriorityList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void alternatives_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QString>("tweak");
        QTest::addColumn<QStringList>("expected");
        // A: synthesis from the node.
        QTest::newRow("A goal, local") << "N1" << 1 << false << "" << QStringList{".455|75.1", "~.545|90.0"};
        QTest::newRow("A node, local, distributive") << "N2" << 1 << false << "" << QStringList{".625|90.0", "~.375|54.0"};
        QTest::newRow("A node, global, distributive sums to g") << "N2" << 2 << false << "" << QStringList{".375|90.0", "~.225|54.0"};
        QTest::newRow("A node, global, ideal best is g") << "N2" << 2 << true << "" << QStringList{".600|90.0", "~.400|60.0"};
        QTest::newRow("A node, bars only") << "N2" << 4 << false << "" << QStringList{"|90.0", "~|54.0"};
        QTest::newRow("A node, none") << "N2" << 0 << false << "" << QStringList{"|0.0", "~|0.0"};
        QTest::newRow("A cost objective: inverted synthesis") << "N3" << 1 << false << "cost" << QStringList{".800|90.0", "~.200|22.5"};
        // B: stored priorities of a covering objective.
        QTest::newRow("B local") << "N3" << 1 << false << "" << QStringList{".200|22.5", "~.800|90.0"};
        QTest::newRow("B global, distributive") << "N3" << 2 << false << "" << QStringList{".080|22.5", "~.320|90.0"};
        QTest::newRow("B global, ideal") << "N3" << 2 << true << "" << QStringList{".100|22.5", "~.400|90.0"};
        QTest::newRow("B missing record counts 0") << "N3" << 1 << false << "drop" << QStringList{".000|0.0", "~.800|90.0"};
        QTest::newRow("B infeasible from the model") << "N3" << 1 << false << "feasible" << QStringList{".200|22.5", ".800|90.0"};
        // C: not assessed.
        QTest::newRow("C unassessed") << "N3" << 1 << false << "unassessed" << QStringList{"|0.0", "|0.0"};
    }
    void alternatives() {
        QFETCH(QString, node);
        QFETCH(int, view);
        QFETCH(bool, ideal);
        QFETCH(QString, tweak);
        QFETCH(QStringList, expected);
        ListModel f;
        threeLevels(f);
        if (tweak == "cost") f.model.store().mcNodeinfo.Item("N3").jType = "C";
        if (tweak == "drop") f.model.store().mcAltsPrty.Remove("A1N3");
        if (tweak == "feasible") f.model.store().mcAltsGlobal.Item("A2").Infeasible = false;
        if (tweak == "unassessed") f.model.store().mcNodeinfo.Item("N3").Assessed = false;
        // An unassessed node leaves the rows as they were: start from numbers that must go.
        for (int r = 0; r < 2; ++r) f.list.setTextMatrix(r, 1, "old");
        f.model.mViewLocalGlobal = view;
        f.model.mSynIdeal = ideal ? -1 : 0;
        f.model.mShowAlternativesOrChildren = 1;
        f.select(node);
        f.commands().updatePriorityTxts(f.tn(node));
        QCOMPARE(rows(f), expected);
        QCOMPARE(f.list.FloodColor(), view == 2 ? QColor(160, 192, 192) : QColor(192, 192, 192));
        QCOMPARE(f.synMode.text(), ideal ? QString("Alternatives: Ideal mode") : QString("Alternatives: Distributive mode"));
    }

    void idealHidden_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QStringList>("expected");
        // Stored under Q: A0 .4, X .3, Y .3; under P1 and P2 the ideal takes the largest. The
        // hidden ideal takes no row: the list has one row for each alternative it names.
        QTest::newRow("E local renormalised") << "N3" << 1 << false << QStringList{".500|90.0", "~.500|90.0"};
        QTest::newRow("E global: best shows g") << "N3" << 2 << true << QStringList{".400|90.0", "~.400|90.0"};
        QTest::newRow("D local") << "N2" << 1 << false << QStringList{".625|90.0", "~.375|54.0"};
        QTest::newRow("D global in either mode") << "N2" << 2 << false << QStringList{".600|90.0", "~.360|54.0"};
    }
    void idealHidden() {
        QFETCH(QString, node);
        QFETCH(int, view);
        QFETCH(bool, ideal);
        QFETCH(QStringList, expected);
        ListModel f;
        threeLevels(f, true);
        f.model.store().mcAltsPrty.Item("A1N3").Lpriority = 0.3;
        f.model.store().mcAltsPrty.Item("A2N3").Lpriority = 0.3;
        f.prty("A0", "N3", 0.4);
        f.prty("A0", "N4", 0.75);
        f.prty("A0", "N5", 0.5);
        f.model.mHideIdealAlternative = true;
        f.model.mViewLocalGlobal = view;
        f.model.mSynIdeal = ideal ? -1 : 0;
        f.select(node);
        f.commands().updatePriorityTxts(f.tn(node));
        QCOMPARE(rows(f), expected);
    }

    void children() {
        ListModel f;
        threeLevels(f, true);
        f.model.mHideIdealAlternative = true;
        f.model.mShowAlternativesOrChildren = 2;
        f.model.mViewLocalGlobal = 2;   // children show local priorities in every view
        f.list.setRows(1);
        f.tn("N2").setText("P (L: .600)");
        f.select("N1");
        f.commands().updatePriorityTxts(f.tn("N1"));
        QCOMPARE(f.list.Rows(), 2);
        QCOMPARE(f.list.TextMatrix(0, 0), QString("P"));
        QCOMPARE(f.list.TextMatrix(1, 0), QString("Q"));
        QCOMPARE(rows(f), (QStringList{".600|90.0", ".400|60.0"}));
        QCOMPARE(f.list.FloodColor(), QColor(102, 153, 204));
        QCOMPARE(f.synMode.text(), QString("Children of Current Node"));
        QVERIFY(!f.synMode.font().underline());

        // A covering objective: every alternative, the hidden ideal too, on purple bars.
        f.select("N3");
        f.model.store().mcAltsPrty.Item("A1N3").Lpriority = 0.4;
        f.prty("A0", "N3", 0.6);
        f.commands().updatePriorityTxts(f.tn("N3"));
        QCOMPARE(f.list.FloodColor(), QColor(153, 153, 255));
        QCOMPARE(f.list.TextMatrix(0, 0), QString("Ideal"));
        QCOMPARE(f.list.TextMatrix(2, 0), QString("Y"));
        QCOMPARE(rows(f), (QStringList{".600|67.5", ".400|45.0", "~.800|90.0"}));
        QCOMPARE(f.synMode.text(), QString());
        // Not assessed: names, but no bars and no numbers.
        f.model.store().mcNodeinfo.Item("N3").Assessed = false;
        f.commands().updatePriorityTxts(f.tn("N3"));
        QCOMPARE(rows(f), (QStringList{"|0.0", "|0.0", "~|0.0"}));
    }

    void headerAndCaption() {
        ListModel f;
        threeLevels(f);
        f.model.mShowAlternativesOrChildren = 1;
        f.select("N1");
        // The list for a node the engine names, and for the selected node.
        const TreeNode goal = f.tn("N1");
        f.commands().updatePriorityTxts(goal);
        QCOMPARE(f.caption.text(), QString("1.0 Goal"));
        f.caption.clear();
        f.commands().updatePriorityTxts();
        QCOMPARE(f.caption.text(), QString("1.0 Goal"));
        QVERIFY(f.synMode.font().underline());
        f.tn("N3").setText("Q (L: .400)");
        f.select("N3");
        f.commands().updatePriorityTxts();
        QCOMPARE(f.caption.text(), QString(".400  Q (L: .400)"));
        f.model.store().mcNodeinfo.Item("N3").Lpriority = 0;
        f.commands().updatePriorityTxts();
        QCOMPARE(f.caption.text(), QString());
        // No active alternatives: no caption.
        f.model.store().mcAltsActive.Clear();
        f.commands().updatePriorityTxts(TreeNode());
        QCOMPARE(f.synMode.text(), QString());
    }

    void viewModeToolFollowsTheRows() {
        ListModel f;
        threeLevels(f);
        Tool mode = f.tool("ID_ViewMode");
        f.model.mViewLocalGlobal = 0;
        f.select("N3");
        f.model.store().mcNodeinfo.Item("N3").Assessed = false;
        f.commands().updatePriorityTxts();
        QVERIFY(mode.Visible() && mode.Enabled());   // unassessed: kept
        f.model.store().mcNodeinfo.Item("N3").Assessed = true;
        f.commands().updatePriorityTxts();
        QVERIFY(!mode.Visible() && !mode.Enabled());
        f.model.mViewLocalGlobal = 1;
        f.commands().updatePriorityTxts();
        QVERIFY(mode.Visible() && mode.Enabled());
    }

    void synthesisModeCommand() {
        ListModel f;
        threeLevels(f);
        for (const char *mode : {"ID_ViewModeIdeal", "ID_ViewModeDistributive"}) f.tool(mode, ToolKind::Button);   // the menu's two modes
        f.model.mViewLocalGlobal = 2;
        f.select("N2");
        f.model.mSynIdeal = 0;
        f.model.changes().setUnsavedByHand(false);
        f.model.mSensOpen = true;
        f.commands().mnuViewMode_Click(2);
        QCOMPARE(f.model.mSynIdeal, qint16(-1));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(!f.model.mSensOpen);
        QCOMPARE(f.state("ID_ViewModeIdeal"), 1);
        QCOMPARE(f.state("ID_ViewModeDistributive"), 0);
        QCOMPARE(f.list.TextMatrix(0, 1), QString(".600"));
        // The mode already in force: tools checked again, nothing else changes.
        f.model.changes().setUnsavedByHand(false);
        f.model.mSensOpen = true;
        f.commands().mnuViewMode_Click(2);
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
        QVERIFY(f.model.mSensOpen);
        QCOMPARE(f.state("ID_ViewModeIdeal"), 1);
        f.commands().mnuViewMode_Click(1);
        QCOMPARE(f.model.mSynIdeal, qint16(0));
        QCOMPARE(f.state("ID_ViewModeDistributive"), 1);
        QCOMPARE(f.state("ID_ViewModeIdeal"), 0);
        QCOMPARE(f.list.TextMatrix(0, 1), QString(".375"));
        QVERIFY(f.model.mStateWasChangedByUser);
        // Nothing while a model is being loaded.
        f.model.mInsubFileLoad = true;
        f.commands().mnuViewMode_Click(2);
        QCOMPARE(f.model.mSynIdeal, qint16(0));
    }

    void switchAlternativesAndChildren() {
        ListModel f;
        threeLevels(f);
        f.select("N1");
        f.model.mSynIdeal = 0;
        f.model.mShowAlternativesOrChildren = 1;
        f.commands().mnuViewAltsOrChildren_Click();
        QCOMPARE(f.model.mShowAlternativesOrChildren, 2);
        QCOMPARE(f.list.TextMatrix(0, 0), QString("P"));
        f.commands().mnuViewAltsOrChildren_Click();
        QCOMPARE(f.model.mShowAlternativesOrChildren, 1);
        QCOMPARE(f.synMode.text(), QString("Alternatives: Distributive mode"));
    }
};

QV_TEST_MAIN(tst_PriorityList)

} // namespace tests_prioritylist
#include "tst_prioritylist.moc"
