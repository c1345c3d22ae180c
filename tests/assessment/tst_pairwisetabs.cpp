// Which pairwise tabs a node offers, the compare caption above the judgment
// grid and the comparison type tools: the assessment's commands over a model,
// the real pairwise view, the tabs and the tools of the fixture.
#include "PairwiseModel.h"
#include "ModelFixture.h"

#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"

#include <QLabel>

namespace tests_pairwisetabs {

namespace {

// Goal N1 (Price N2, Quality N3); Price has the one child Cost N4; Quality and
// Cost are covering objectives. Alternatives A1..A<alts>.
struct Tabs : PairwiseModel {
    QvTest::ModelFile file;
    explicit Tabs(int alts = 2) {
        model.mAdoCn = file.connection();
        node(QString(), "N1", "Goal");
        node("N1", "N2", "Price");
        node("N1", "N3", "Quality");
        node("N2", "N4", "Cost");
        for (int i = 1; i <= alts; ++i) alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        for (int i = 1; i <= 3; ++i) tool(qPrintable(QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i)), ToolKind::StateButton);
        showAllTabs();
    }
    ~Tabs() { model.mAdoCn.reset(); }
    // "1" for each of tabs 1 to 4 that shows, "0" for each hidden.
    QString shown() {
        QString s;
        for (int t = 1; t <= 4; ++t) s += tabs.TabCaption(t).startsWith(QLatin1Char('-')) ? '0' : '1';
        return s;
    }
    // The captions of the three pairwise tabs are the labels given, until the
    // view's own are given back.
    void captions(QLabel *num, QLabel *verbal, QLabel *graph) {
        std::copy(view->lblWrt, view->lblWrt + 4, ownCaptions);
        view->lblWrt[1] = num;
        view->lblWrt[2] = verbal;
        view->lblWrt[3] = graph;
    }
    void ownCaptionsBack() {
        std::copy(ownCaptions, ownCaptions + 4, view->lblWrt);
        host().setMvElWRT(nullptr);
    }
    QLabel *ownCaptions[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace

class tst_PairwiseTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which of tabs 1 to 4 remain for a node, by the tab entered, the node's
    // cluster, the enforced mode and the priorities it has of its own.
    void tabsForKindOfNode_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("alts");
        QTest::addColumn<bool>("assessed");
        QTest::addColumn<QString>("ftype");      // formula of the node; "-" none
        QTest::addColumn<QString>("enforced");   // the participant's jMode under an enforced node; "-" not enforced
        QTest::addColumn<QString>("expected");
        QTest::newRow("values tab hides all") << "N1" << 6 << 2 << true << "-" << "-" << "0000";
        QTest::newRow("tree view: one child") << "N2" << 0 << 2 << true << "-" << "-" << "0000";
        QTest::newRow("tree view: two children") << "N1" << 0 << 2 << false << "-" << "-" << "1110";
        QTest::newRow("tree view: two children, assessed") << "N1" << 0 << 2 << true << "-" << "-" << "1111";
        QTest::newRow("covering objective, one alternative") << "N3" << 0 << 1 << true << "-" << "-" << "0000";
        QTest::newRow("covering objective, two alternatives") << "N3" << 0 << 2 << false << "-" << "-" << "1110";
        QTest::newRow("unknown object on the tree view") << "A1" << 0 << 2 << true << "-" << "-" << "0000";
        QTest::newRow("enforced graphical") << "N1" << 1 << 2 << false << "-" << "G" << "0010";
        QTest::newRow("enforced verbal") << "N1" << 1 << 2 << false << "-" << "V" << "0100";
        QTest::newRow("enforced numerical") << "N1" << 1 << 2 << false << "-" << "N" << "1000";
        QTest::newRow("enforced questionnaire") << "N1" << 1 << 2 << true << "-" << "Q" << "0001";
        QTest::newRow("rating formula: no priorities tab") << "N3" << 1 << 2 << true << "4" << "-" << "1110";
        QTest::newRow("pairwise formula: priorities tab") << "N3" << 1 << 2 << true << "9" << "-" << "1111";
        QTest::newRow("no formula value: priorities tab") << "N3" << 1 << 2 << true << "8" << "-" << "1111";
        QTest::newRow("assessed node with one child: no priorities tab") << "N2" << 4 << 2 << true << "-" << "-" << "1110";
    }
    void tabsForKindOfNode() {
        QFETCH(QString, node);
        QFETCH(int, tab);
        QFETCH(int, alts);
        QFETCH(bool, assessed);
        QFETCH(QString, ftype);
        QFETCH(QString, enforced);
        QFETCH(QString, expected);
        QvTest::Prompts p;
        Tabs f(alts);
        if (NodeInfo *r = f.model.store().mcNodeinfo.Find(node)) r->Assessed = assessed;
        if (ftype != "-") f.formula(node, ftype);
        if (enforced != "-") {
            f.model.store().mcNodeDefs.Item(node).EnforceMode = true;
            f.model.store().mcNodeinfo.Item(node).jMode = enforced;
        }
        f.select(f.model.mcNodeDefs.Exists(node) ? node : QStringLiteral("N1"));
        // A tab that the node does not offer goes even when it showed before.
        f.assessment()->subShowPairwiseTabs(node, tab);
        QCOMPARE(f.shown(), expected);
        QV_VERIFY_PROMPTS(p);
    }

    // Under an enforced node a participant without a mode of his own takes the
    // facilitator's stored mode, else the current mode; a facilitator with no
    // row for the node counts as having none.
    void enforcedModeComesFromTheFacilitator_data() {
        QTest::addColumn<QString>("facilitator");   // "-": no facilitator row
        QTest::addColumn<QString>("mode");           // mMode
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("taken");
        QTest::newRow("facilitator verbal") << "V" << "N" << "0100" << "V";
        QTest::newRow("facilitator empty: current mode") << "" << "G" << "0010" << "G";
        QTest::newRow("no facilitator row: current mode") << "-" << "N" << "1000" << "N";
    }
    void enforcedModeComesFromTheFacilitator() {
        QFETCH(QString, facilitator);
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        QFETCH(QString, taken);
        QvTest::Prompts p;
        Tabs f;
        f.file.exec(QStringLiteral("DELETE FROM NodeInfo WHERE NID = 'N1'"));
        if (facilitator != "-")
            f.file.exec(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, JMode) "
                                       "VALUES (0, 'N1', 0, 0, 0, 0, ?)"),
                        {facilitator});
        f.model.mPID = 2;
        f.assessment()->showMode(mode);
        f.model.store().mcNodeDefs.Item("N1").EnforceMode = true;
        f.select("N1");
        f.assessment()->subShowPairwiseTabs("N1", 1);
        QCOMPARE(f.shown(), expected);
        QCOMPARE(f.model.mcNodeinfo.Item("N1").jMode, taken);
        QV_VERIFY_PROMPTS(p);
    }

    void compareCaption_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("caption");
        QTest::newRow("importance") << "I" << "N4" << "Compare the relative importance with respect to: Price \\ Cost";
        QTest::newRow("preference") << "P" << "N4" << "Compare the relative preference with respect to: Price \\ Cost";
        QTest::newRow("likelihood") << "L" << "N4" << "Compare the relative likelihood with respect to: Price \\ Cost";
        QTest::newRow("cost") << "C" << "N3" << "Compare the relative cost with respect to: Quality";
        QTest::newRow("risk") << "R" << "N3" << "Compare the relative risk with respect to: Quality";
        QTest::newRow("no type") << "" << "N3" << "Compare with respect to: Quality";
        QTest::newRow("goal") << "I" << "N1" << "Compare the relative importance with respect to: Goal";
        QTest::newRow("ampersand doubled") << "I" << "N5" << "Compare the relative importance with respect to: R&&D";
    }
    void compareCaption() {
        QFETCH(QString, type);
        QFETCH(QString, node);
        QFETCH(QString, caption);
        Tabs f;
        f.node("N1", "N5", "R&D");
        f.tn("N4").setText(QStringLiteral("Cost (L: .500)"));   // priority groups never reach the caption
        QLabel num, verbal, graph;
        f.captions(&num, &verbal, &graph);
        f.assessment()->showType(type);
        f.select(node);
        f.assessment()->subSetPairwiseCompareCaptions();
        QCOMPARE(num.text(), caption);
        QCOMPARE(f.host().mvElWRT(), &num);
        f.ownCaptionsBack();
    }

    // The caption goes to the control of the current mode, which then stays chosen.
    void captionControlFollowsTheMode() {
        Tabs f;
        QLabel num, verbal, graph;
        f.captions(&num, &verbal, &graph);
        f.assessment()->showType("I");
        f.select("N1");
        f.assessment()->showMode("V");
        f.assessment()->subSetPairwiseCompareCaptions();
        QCOMPARE(f.host().mvElWRT(), &verbal);
        f.assessment()->showMode("G");
        f.assessment()->subSetPairwiseCompareCaptions();
        QCOMPARE(f.host().mvElWRT(), &verbal);
        QVERIFY(graph.text().isEmpty());
        f.host().setMvElWRT(nullptr);
        f.assessment()->subSetPairwiseCompareCaptions();
        QCOMPARE(f.host().mvElWRT(), &graph);
        f.ownCaptionsBack();
    }

    void compareTypeAndTools_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("jType");
        QTest::addColumn<int>("alts");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("checked");   // states of the three type tools
        QTest::newRow("stored likelihood") << "N1" << "L" << 2 << "L" << "001";
        QTest::newRow("stored cost: none checked") << "N1" << "C" << 2 << "C" << "000";
        QTest::newRow("stored risk: none checked") << "N3" << "R" << 2 << "R" << "000";
        QTest::newRow("none, with children: importance") << "N1" << "" << 2 << "I" << "100";
        QTest::newRow("none, alternatives: preference") << "N3" << "" << 1 << "P" << "010";
        QTest::newRow("none, nothing to compare") << "N3" << "" << 0 << "" << "000";
    }
    void compareTypeAndTools() {
        QFETCH(QString, node);
        QFETCH(QString, jType);
        QFETCH(int, alts);
        QFETCH(QString, type);
        QFETCH(QString, checked);
        Tabs f(alts);
        f.model.store().mcNodeinfo.Item(node).jType = jType;
        f.tool("ID_AssessmentTypeSelect_1").setState(1);
        f.select(node);
        f.assessment()->showType(QString());
        f.assessment()->subReadAndCheckSelectedCompareType();
        QCOMPARE(f.assessment()->type(), type);
        QString states;
        for (const char *k : {"ID_AssessmentTypeSelect_1", "ID_AssessmentTypeSelect_2", "ID_AssessmentTypeSelect_3"})
            states += f.state(k) == 1 ? '1' : '0';
        QCOMPARE(states, checked);
        QVERIFY(f.model.mStateWasChangedByUser);
    }

    // A node without a record of the participant keeps the type read before.
    void unreadableRecordKeepsTheType() {
        Tabs f;
        f.node("N1", "N9", "No record", -1);
        f.select("N9");
        f.assessment()->showType("L");
        f.assessment()->subReadAndCheckSelectedCompareType();
        QCOMPARE(f.assessment()->type(), QStringLiteral("L"));
        QCOMPARE(f.state("ID_AssessmentTypeSelect_3"), 1);
    }
};

QV_TEST_MAIN(tst_PairwiseTabs)

} // namespace tests_pairwisetabs
#include "tst_pairwisetabs.moc"
