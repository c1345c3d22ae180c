// The priority engine's main-window members on a real frmMain: a cluster's
// calculation and the tools it sets, the combine command, the judgment grid,
// the calculate, best-fit, recalculate, erase and locate commands.
#include "WindowCalls.h"
#include "mainwindow/frmMain.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "hierarchy/TreeSupport.h"
#include "ModelFixture.h"
#include "AssessmentFixture.h"
#include "QvTest.h"
#include "PriorityRecords.h"
#include "common/MBform.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/LoadTreeControl.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <functional>
#include <random>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_prioritieswindow {

namespace {

// The whole text is compared, because a failed calculation leaves it as the only entry of the
// cluster's priorities. The message box test matches just a fragment of it.
const QString kErr = QStringLiteral("ERR: judgments do not span all elements");

// A main window with a hierarchy, records and (on request) a model database.
struct Model : PriorityRecords<Model> {
    // Must stay the first member: window and m below are references initialised from it. Being
    // declared first, it is also destroyed after file and cn.
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    std::unique_ptr<QvTest::ModelFile> file;
    std::shared_ptr<db::Connection> cn;
    ToolbarControl *bar = nullptr;

    // Gives the window and its model one and the same tree, so a node reached through either is
    // the same node. The two tools are added just where the toolbar lacks them; fillsOff() reads
    // one and structuralAdjustment() sets the other.
    Model() {
        WindowCalls::setTV1(window, new TreeControl(widgetOf(&window)));
        TreeViews::mtv(m) = WindowParts::TV1(window);
        bar = WindowParts::tlbMain(window);
        for (const char *key : {"ID_ViewPriorityFillsOff", "ID_Structuraladjust"})
            if (!bar->ToolExists(QString::fromLatin1(key)))
                bar->AddTool(QString::fromLatin1(key), QString::fromLatin1(key), ToolKind::StateButton);
    }
    // 0 after a cluster was calculated, 1 after one that did not span or was erased.
    int fillsOff() { return bar->Tools(QStringLiteral("ID_ViewPriorityFillsOff")).State(); }

    // The judgment grid of the cluster under key with text cells "i,k=text" (a
    // leading "r" makes the cell red: the column element is preferred).
    FlexGrid *grid(const QString &key, const QStringList &cells) {
        select(key);
        WindowParts::subSetupJudgmentFlex(window, tn(key));
        FlexGrid *g = WindowParts::judgmentFlex(window);
        for (const QString &c : cells) {
            // "1,3=r2" gives row 1, column 3 and the text "r2"; the r is then cut off and the cell
            // holds "2" with the reciprocal flag set. gridCalculation() reads that cell back as
            // 0.5.
            const int i = c.section(',', 0, 0).toInt(), k = c.section(',', 1).section('=', 0, 0).toInt();
            QString text = c.section('=', 1);
            const bool red = text.startsWith('r');
            if (red) text.remove(0, 1);
            g->setTextMatrix(i, k, text);
            // Set for black cells too, so a cell that was red from an earlier call does not stay
            // red under a new text.
            WindowParts::pairwiseView(window)->setReciprocal(g, i, k, red);
        }
        return g;
    }
};

// The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-6 for an expected
// 0.25, 3e-6 for an expected 3. A NaN result compares false and so fails the test.
bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

} // namespace

// Each test function builds its own Model, so no window or hierarchy carries over from one to the
// next. The calculation state is shared by the process and is the exception that init() deals
// with.
class tst_PrioritiesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so no row starts with
    // the calculation state the row before it left.
    void init() { Engine::calcState() = Engine::CalcState(); }

    // A judgment "N2>N3=3" prefers N2 to N3 by 3. The dormant string has one digit per child, and
    // the expected priorities follow the order of the children. For consistent judgments lambda
    // equals the number of children that are not dormant.
    void clusterOfChildren_data() {
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QString>("dormant");
        QTest::addColumn<QStringList>("judgments");
        QTest::addColumn<QList<double>>("expected");
        QTest::addColumn<double>("lambda");
        QTest::addColumn<int>("missing");
        QTest::addColumn<bool>("assessed");
        const QStringList three{"N2", "N3", "N4"};
        // 3 : 1 normalises to 3/4 and 1/4.
        QTest::newRow("two, 3") << QStringList{"N2", "N3"} << "00" << QStringList{"N2>N3=3"} << QList<double>{0.75, 0.25} << 2.0 << 0 << true;
        // The ratios 4 : 2 : 1 add up to 7, giving 4/7, 2/7 and 1/7.
        QTest::newRow("three consistent") << three << "000" << QStringList{"N2>N3=2", "N2>N4=4", "N3>N4=2"}
                                          << QList<double>{0.5714286, 0.2857143, 0.1428571} << 3.0 << 0 << true;
        // N2 over N4 is not judged but follows through N3 as 2 * 2 = 4, so the priorities equal
        // those of the complete cluster and just the missing count differs.
        QTest::newRow("chain, one missing") << three << "000" << QStringList{"N2>N3=2", "N3>N4=2"}
                                            << QList<double>{0.5714286, 0.2857143, 0.1428571} << 3.0 << 1 << true;
        // As text "N10" sorts before "N2", and the judgment names N10 first. The priorities must
        // still come out in tree order, N2 before N10.
        QTest::newRow("N2 before N10 in the tree") << QStringList{"N2", "N10"} << "00" << QStringList{"N10>N2=3"}
                                                   << QList<double>{0.25, 0.75} << 2.0 << 0 << true;
        // With its one judgment counted as not made, the cluster does not span. The missing count
        // is then 0 as well, since it is not reported for a cluster without a result.
        QTest::newRow("stored 0 is missing") << QStringList{"N2", "N3"} << "00" << QStringList{"N2>N3=0"}
                                             << QList<double>{0, 0} << 0.0 << 0 << false;
        // An only child needs no judgment: it takes the whole priority and the cluster counts as
        // assessed.
        QTest::newRow("one child") << QStringList{"N2"} << "0" << QStringList{} << QList<double>{1} << 1.0 << 0 << true;
        // N3 alone is left, so it is treated like an only child, and the dormant children get 0.
        QTest::newRow("two of three dormant") << three << "101" << QStringList{} << QList<double>{0, 1, 0} << 1.0 << 0 << true;
        // N2 and N4 are compared as a cluster of two, hence lambda 2 and not 3. N3 keeps its place
        // in the results with a priority of 0.
        QTest::newRow("dormant in the middle") << three << "010" << QStringList{"N2>N4=3"} << QList<double>{0.75, 0, 0.25}
                                               << 2.0 << 0 << true;
        QTest::newRow("all dormant") << QStringList{"N2", "N3"} << "11" << QStringList{} << QList<double>{0, 0} << 0.0 << 0 << false;
        // N4 is tied to neither of the others, so the judgment of N2 against N3 is not enough: all
        // three priorities become 0.
        QTest::newRow("unlinked child") << three << "000" << QStringList{"N2>N3=2"} << QList<double>{0, 0, 0} << 0.0 << 0 << false;
    }
    void clusterOfChildren() {
        QFETCH(QStringList, children);
        QFETCH(QString, dormant);
        QFETCH(QStringList, judgments);
        QFETCH(QList<double>, expected);
        QFETCH(double, lambda);
        QFETCH(int, missing);
        QFETCH(bool, assessed);
        Model f;
        // A starting code other than the "I" a calculation stamps, so that the last rows can tell
        // a kept code from a written one.
        f.node(QString(), "N1", 1).jType = "P";
        // 0.9 is not among the expected values, so an expected 0 passes only if the calculation
        // really wrote it.
        for (int i = 0; i < children.size(); ++i) f.node("N1", children[i], 0.9, dormant[i] == '1');
        f.judge("N1", judgments);
        // This mode is what a calculated cluster must carry as its jMode afterwards.
        ownComparisonToSet(f.m).mode = "V";
        Nodes::CalculateWRT(f.m, f.tn("N1"));
        const NodeInfo &goal = f.m.mcNodeinfo.Item("N1");
        for (int i = 0; i < children.size(); ++i)
            QVERIFY2(near(f.lp(children[i]), expected[i]), qPrintable(QString("%1 = %2").arg(children[i]).arg(f.lp(children[i]))));
        QCOMPARE(goal.Assessed, assessed);
        QVERIFY2(near(goal.EigenValue, lambda), qPrintable(QString::number(goal.EigenValue, 'g', 9)));
        QCOMPARE(int(goal.numMissing), missing);
        // A calculated cluster is stamped with the grid's codes; one that does
        // not span keeps its codes and presses the fills-off tool.
        QCOMPARE(goal.jType, assessed ? QString("I") : QString("P"));
        QCOMPARE(goal.jMode, assessed ? QString("V") : QString());
        QCOMPARE(f.fillsOff(), assessed ? 0 : 1);
        // An only child and a cluster that does not span are left out here. The collection counts
        // dormant children too: "dormant in the middle" has 3 entries. Its items are numbered from
        // 1.
        if (children.size() >= 2 && assessed) {
            QCOMPARE(engineScratch(f.m).mcClusterPriorities.Count(), children.size());
            QVERIFY(near(engineScratch(f.m).mcClusterPriorities.Item(1).toDouble(), expected[0]));
        }
    }
    // Three runs on one model: nobody to combine, the dialog cancelled, and the dialog accepted
    // with weights. The order matters, because the later runs use the participant query and the
    // records of the earlier ones.
    void combineCommand() {
        Model f;
        f.combinedOverTwo();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "No active participants to combine");
            WindowCalls::mnuEditCombineWhat_Click(f.window, 1);
            QV_VERIFY_PROMPTS(p);
            // The query is set even though the command stopped. It is compared to the letter,
            // including its two spaces before Where.
            QCOMPARE(f.m.mPeopleActive, QString("Select * from People  Where Participating <>0 order by PID"));
        }
        // The last argument is the participant's weight: 3 for Ann and 1 for Bob become 0.75 and
        // 0.25 in the accepted run.
        f.person(2, "Ann", true, 3);
        f.person(3, "Bob", true, 1);
        f.storedJudgment(2, "N1", "N2", "N3", 2);
        f.storedJudgment(3, "N1", "N2", "N3", 8);
        {
            QvTest::Prompts p;
            p->expectDialog("MBform", false);
            WindowCalls::mnuEditCombineWhat_Click(f.window, 1);
            QV_VERIFY_PROMPTS(p);
            // Cancelling the dialog sets the abort flag to -1 and leaves the model in memory
            // without judgments.
            QCOMPARE(f.m.mAbort, -1);
            QCOMPARE(f.m.mcJudgments.Count(), 0);
        }
        // Judgments only, weighted 3 : 1 (weights count only in the facilitator's
        // model, whose save writes the model's settings too).
        f.m.mFacilitator = true;
        // The query is kept aside and put back, so that it does not depend on what loading the
        // properties does to it.
        const QString active = f.m.mPeopleActive;
        f.m.loadModelProperties();
        f.m.mPeopleActive = active;
        QvTest::Prompts p;
        p->expectDialog("MBform", true, [](QDialog &d) { static_cast<MBform &>(d).cmd[1]->click(); });
        p->expectMessage(Prompt::vbYes, "Weight judgments by participant priorities?");
        // Must lie above the highest participant number in use, which is 3 here.
        f.m.mNextPersonID = 4;
        // Created before the command, because a spy records only signals sent after it is
        // attached.
        QSignalSpy switched(widgetOf(&f.window), SIGNAL(frmMainPIDchanged()));
        WindowCalls::mnuEditCombineWhat_Click(f.window, 1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(int(f.m.mPID), 1);
        // The window and its session show the combined participant whose
        // judgments were written, and the status bar says it is done.
        QVERIFY(switched.count() >= 1);
        QVERIFY2(widgetOf(&f.window)->windowTitle().contains("Combined"), qPrintable(widgetOf(&f.window)->windowTitle()));
        QVERIFY2(WindowCalls::vsELStatusBar(f.window)->text().contains("Combined the judgments of 2"), qPrintable(WindowCalls::vsELStatusBar(f.window)->text()));
        QCOMPARE(f.m.mAdoCn->Scalar("SELECT COUNT(*) FROM People WHERE PID = 1 AND LastChanged IS NOT NULL").toInt(), 1);
        QCOMPARE(engineScratch(f.m).mNumToCombine, 2);
        QVERIFY(f.m.mbWeightByPlayer && engineScratch(f.m).mbPlayerWeightsExist);
        // The weights are numbered from 1 in the order of the participants and add up to 1: 3 / (3
        // + 1) and 1 / (3 + 1).
        QVERIFY(near(engineScratch(f.m).ActivePWeight[1], 0.75) && near(engineScratch(f.m).ActivePWeight[2], 0.25));
        // The combination is saved: the combined participant's judgment is in the file.
        QVERIFY(!f.m.mEditsNotInWorkingCopy);
        // The combination is a weighted geometric mean: 2^0.75 * 8^0.25 = 2^1.5, about 2.83.
        // Without weights it would be 4, so the value also shows that the weights were applied.
        QVERIFY(near(f.m.mAdoCn->Scalar("SELECT J FROM Judgments WHERE PID = 1 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble(),
                     std::pow(2.0, 0.75) * std::pow(8.0, 0.25)));
    }
    // The status counts the participants whose judgments went into the
    // combination, not every active one: one who judged nothing (or judged
    // only outside the node combined) takes no part.
    void combineCountsWhoTakesPart_data() {
        // The index is the one passed to the menu command. Ann judges only under N1, Bob only
        // under N2 and Cid nowhere, so a whole hierarchy finds two who take part and a single node
        // finds one.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("taking");
        QTest::newRow("entire hierarchy") << 1 << "Combined the judgments of 2 active participants.";
        QTest::newRow("plex") << 2 << "Combined the judgments of 2 active participants.";
        QTest::newRow("current node") << 3 << "Combined the judgments of 1 active participants.";
    }
    void combineCountsWhoTakesPart() {
        QFETCH(int, index);
        QFETCH(QString, taking);
        Model f;
        f.combinedOverTwo();
        f.node("N2", "N4");
        f.node("N2", "N5");
        f.person(2, "Ann", true);
        f.person(3, "Bob", true);
        f.person(4, "Cid", true);
        f.storedJudgment(2, "N1", "N2", "N3", 2);
        f.storedJudgment(3, "N2", "N4", "N5", 4);
        f.m.mNextPersonID = 5;
        QvTest::Prompts p;
        p->expectDialog("MBform", true, [](QDialog &d) { static_cast<MBform &>(d).cmd[1]->click(); });
        WindowCalls::mnuEditCombineWhat_Click(f.window, index);
        QV_VERIFY_PROMPTS(p);
        // Counts the active participants, Cid included, and so differs from the number in the
        // status text.
        QCOMPARE(engineScratch(f.m).mNumToCombine, 3);
        const QString status = WindowCalls::vsELStatusBar(f.window)->text();
        QVERIFY2(status.contains(taking), qPrintable(status));
    }
    // A save that fails before the switch to the combined participant stops
    // the command: the participant shown and its unsaved judgments stay.
    void combineStopsWhenTheSaveFails() {
        Model f;
        f.combinedOverTwo();
        f.person(2, "Ann", true);
        f.person(3, "Bob", true);
        f.storedJudgment(2, "N1", "N2", "N3", 2);
        f.storedJudgment(3, "N1", "N2", "N3", 8);
        // The value 5 differs from both stored judgments, so finding it at the end proves that
        // neither a combination nor a reload replaced it.
        f.judge("N1", {"N2>N3=5"});
        f.m.changes().setUnsavedByHand(true);
        f.m.mJdgChanged = true;
        // Created after the stored judgments above, since the trigger refuses every later insert
        // into Judgments, whoever makes it.
        f.cn->Execute("CREATE TRIGGER refuse BEFORE INSERT ON Judgments BEGIN SELECT RAISE(ABORT, 'injected'); END");
        QvTest::Prompts p;
        p->expectDialog("MBform", true, [](QDialog &d) { static_cast<MBform &>(d).cmd[1]->click(); });
        p->expectMessage(Prompt::vbOK, "could not be saved");
        WindowCalls::mnuEditCombineWhat_Click(f.window, 1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(int(f.m.mPID), 0);
        QVERIFY(f.m.mEditsNotInWorkingCopy);
        QVERIFY(near(Engine::storedJudgment(f.m, "N1", "N2", "N3"), 5));
    }
    // N2 is 3 times N3, and the red cell makes N4 twice N2. That gives 1 : 1/3 : 2, or 0.3, 0.1
    // and 0.6. N3 against N4 is the one missing judgment.
    void gridCalculation() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N3");
        f.node("N1", "N4");
        f.grid("N1", {"1,2=3", "1,3=r2"});
        int n = 3;
        Functions::SingleMatrix M;
        Functions::SingleVector w;
        float incon = -1;
        int missing = -1;
        f.m.mCalcNeeded = true;
        // The last argument selects what happens with the result: 2 records it in the model, 3
        // only computes. The arguments n to missing are written by the call; the -1 values above
        // cannot pass for results.
        WindowCalls::CalculateWhatsInFlex(f.window, n, M, w, incon, missing, 2);
        QCOMPARE(n, 3);
        QCOMPARE(M[1][2], 3.0f);
        QCOMPARE(M[1][3], 0.5f);
        QCOMPARE(missing, 1);
        // Two judgments that form no closed loop cannot contradict each other, so the
        // inconsistency is exactly 0.
        QCOMPARE(incon, 0.0f);
        QVERIFY(near(w[1], 0.3) && near(w[2], 0.1) && near(w[3], 0.6));
        QVERIFY(near(f.lp("N2"), 0.3));
        QCOMPARE(f.m.mcNodeinfo.Item("N1").EigenValue, 3.0);
        QVERIFY(f.m.mcNodeinfo.Item("N1").Assessed);
        // Recorded: N2 over N3 by 3, N4 over N2 by 2.
        QCOMPARE(f.m.mcJudgments.Item("N1N2N3").j, 3.0);
        // Stored under the row element first, so the red 2 becomes its reciprocal 0.5.
        QCOMPARE(f.m.mcJudgments.Item("N1N2N4").j, 0.5);
        QVERIFY(!WindowParts::assessment(f.window)->mCalculating && !f.m.mCalcNeeded);

        // Compute only, judgments that do not span: n becomes 0, nothing is erased.
        FlexGrid *g = WindowParts::judgmentFlex(f.window);
        // Emptying both judged cells leaves no judgment at all. The third cell was never filled.
        g->setTextMatrix(1, 2, QString());
        g->setTextMatrix(1, 3, QString());
        n = 3;
        f.m.mCalcNeeded = true;
        WindowCalls::CalculateWhatsInFlex(f.window, n, M, w, incon, missing, 3);
        QCOMPARE(n, 0);
        QVERIFY(f.m.mcNodeinfo.Item("N1").Assessed);
        // Recording them erases the cluster's results.
        n = 3;
        // n had to be set to 3 again first, because the call before returned it as 0.
        WindowCalls::CalculateWhatsInFlex(f.window, n, M, w, incon, missing, 2);
        QCOMPARE(n, 0);
        QVERIFY(!f.m.mcNodeinfo.Item("N1").Assessed);
        QCOMPARE(f.lp("N2"), 0.0);
    }
    // The judgments are consistent and give 0.5, 0.3 and 0.2. With the adjustment each is
    // multiplied by the leaves below it, 2, 1 and 3, where NB counts as a leaf itself. The
    // products 1.0, 0.3 and 0.6 are then divided by their sum, 1.9.
    void structuralAdjustment() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "NA");
        f.node("N1", "NB");
        f.node("N1", "NC");
        for (QString c : {"NA1", "NA2"}) f.node("NA", c);
        for (QString c : {"NC1", "NC2", "NC3"}) f.node("NC", c);
        // The tool's state must be set before the calculation.
        f.bar->Tools("ID_Structuraladjust").setState(1);
        f.grid("N1", {"1,2=" + QString::number(0.5 / 0.3, 'g', 9), "1,3=2.5", "2,3=1.5"});
        const std::vector<float> w = QvTest::calculateTheGrid(f.window, 3, 3).w;
        QVERIFY(near(w[1], 1.0 / 1.9, 1e-5) && near(w[2], 0.3 / 1.9, 1e-5) && near(w[3], 0.6 / 1.9, 1e-5));
    }
    void calculateCommand() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N3");
        f.node("N1", "N4");
        f.select("N1");
        // N4 has no judgment, so the cluster cannot be calculated.
        f.judge("N1", {"N2>N3=2"});
        // Not assessed, grid unchanged: reported without computing.
        WindowParts::mnuAssessmentCalculate_Click(f.window, true, true);
        // One entry, the error text, in place of one priority per child.
        QCOMPARE(f.window.assessment()->mGridCluster.priorities.Count(), 1);
        QCOMPARE(f.window.assessment()->mGridCluster.priorities.Item(1).toString(), kErr);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "judgments do not span all elements");
            // With false as the first argument the same failure is also shown in a message box;
            // the call above, with true, expects none.
            WindowParts::mnuAssessmentCalculate_Click(f.window, false, true);
            QV_VERIFY_PROMPTS(p);
        }
        // A changed grid is recorded and calculated.
        f.m.mNodeInFlex.clear();
        f.grid("N1", {"1,2=2", "1,3=4", "2,3=2"});
        // Marks the cells typed into the grid as changes, which makes the command record and
        // calculate them.
        f.m.mJdgInClusterChanged = true;
        WindowParts::mnuAssessmentCalculate_Click(f.window, true, true);
        QCOMPARE(f.window.assessment()->mGridCluster.priorities.Count(), 3);
        QVERIFY(near(f.window.assessment()->mGridCluster.priorities.Item(1).toDouble(), 0.5714286));
        QVERIFY(f.m.mNodeInFlex.isEmpty());
        // Later: from the stored results.
        f.m.mJdgInClusterChanged = false;
        // Sleeping N3 would change a fresh calculation: N2 and N4 at 4 : 1 would get 0.8 and 0.2,
        // and N3 nothing. The 2/7 still found for N3 shows that nothing was calculated.
        f.m.store().mcNodeinfo.Item("N3").Dormant = true;
        WindowParts::mnuAssessmentCalculate_Click(f.window, true, true);
        QVERIFY(near(f.window.assessment()->mGridCluster.priorities.Item(2).toDouble(), 0.2857143));
    }
    // With three elements the fit for a cell comes from the one way round through the third
    // element. For row 1, column 3 it is 2 * 3 = 6, and the 5 in the cell itself does not enter.
    void bestFit() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N3");
        f.node("N1", "N4");
        FlexGrid *g = f.grid("N1", {"1,2=2", "1,3=5", "2,3=3"});
        // The command works on the current cell of the grid and must leave it current.
        g->setRow(1);
        g->setCol(3);
        WindowCalls::mnuBestFit_Click(f.window);
        QCOMPARE(g->TextMatrix(0, 0), QString("Best Fit: 6.0"));
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 3);
        g->setTextMatrix(1, 2, "7");
        g->setTextMatrix(1, 3, "2");
        g->setTextMatrix(2, 3, "4");
        g->setRow(1);
        g->setCol(2);
        WindowCalls::mnuBestFit_Click(f.window);
        // Row 1, column 2 goes round by column 3: 2 / 4 = 0.5. A fit below 1 is shown as its
        // reciprocal, 2.0, marked as inverted and in red.
        QCOMPARE(g->TextMatrix(0, 0), QString("Best Fit: Inverted 2.0"));
        QCOMPARE(g->Cell(flexcpForeColor, 0, 0).value<QColor>(), QColor(255, 0, 0));

        // With two elements there is no third one to go round by, so the command reports that and
        // the corner cell keeps its text.
        Model two;
        two.node(QString(), "N1", 1);
        two.node("N1", "N2");
        two.node("N1", "N3");
        FlexGrid *g2 = two.grid("N1", {"1,2=3"});
        const QString corner = g2->TextMatrix(0, 0);
        g2->setRow(1);
        g2->setCol(2);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "No best fit when only 2 factors");
        WindowCalls::mnuBestFit_Click(two.window);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QString("Quorvane"));
        QCOMPARE(g2->TextMatrix(0, 0), corner);
    }
    void recalculateEntireModel() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N3");
        f.node("N2", "N4");   // covering objectives N3, N4 with alternatives
        f.alts({"A1", "A2"});
        // The formula makes N3 a node whose alternatives come from data. N3 gets judgments below
        // all the same, so that the recalculation has something to ignore.
        llCritFormula decr;
        decr.WRT = "N3";
        decr.FType = "2";
        f.m.store().mcLLcritFormulas.Add(decr, "N3");
        f.judge("N1", {"N2>N3=3"});
        f.judge("N3", {"A1>A2=4"});
        f.judge("N4", {"A1>A2=1"});
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, "This will recalculate the entire model");
            WindowCalls::mnuAssessRecalculateEntireModel_Click(f.window);
            QV_VERIFY_PROMPTS(p);
            // Answering No leaves the priorities uncalculated.
            QCOMPARE(f.lp("N2"), 0.0);
        }
        // Set by hand so that the check at the end can see the command clear it.
        f.m.mNeedsRecalculation = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, "This will recalculate the entire model");
        WindowCalls::mnuAssessRecalculateEntireModel_Click(f.window);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(near(f.lp("N2"), 0.75));
        // A judgment of 1 splits the priority evenly between A1 and A2.
        QVERIFY(near(f.alp("A1", "N4"), 0.5));
        QVERIFY(!f.m.mcAltsPrty.Exists("A1N3"));   // a data formula is left alone
        QVERIFY(f.m.mEditsNotInWorkingCopy && !f.m.mNeedsRecalculation);
    }
    // Participant 0 is the facilitator, 1 the combined one and 2 Ann. All three get the same rows
    // in the file, so the counts afterwards show whose were erased.
    void eraseCluster() {
        Model f;
        f.openDb();
        f.node(QString(), "N1", 1);
        f.node("N1", "N2", 0.6, true);
        f.node("N1", "N10", 0.4);
        f.m.store().mcNodeinfo.Item("N1").Assessed = true;
        f.judge("N1", {"N10>N2=3"});
        // Not participating, and so not found by the active query, yet its rows must be erased
        // with those of the active participants.
        f.person(1, "Combined", false);
        f.person(2, "Ann", true);
        f.m.mNextPersonID = 3;
        f.m.mPeopleActive = "Select * from People  Where Participating <>0 order by PID";
        for (int pid : {0, 1, 2}) {
            f.storedJudgment(pid, "N1", "N10", "N2", 3);
            for (QString nid : {"N1", "N2", "N10"})
                f.cn->Execute("INSERT OR REPLACE INTO NodeInfo (PID, NID, Lpriority, Assessed, EigenValue, NumMissing, Dormant) "
                              "VALUES (?, ?, 0.5, -1, 2, 0, -1)",
                              {pid, nid});
        }
        // Both variables are passed in and changed: answering Yes sets forAll and turns prompt
        // off.
        bool prompt = true, forAll = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, "Erase for all Active Participants as well?");
        WindowCalls::subAssessmentErase(f.window, f.tn("N1"), true, prompt, forAll);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(forAll && !prompt);
        QCOMPARE(p->asked().first().title, QString("For All Active Participants?"));
        QCOMPARE(f.m.mcJudgments.Item("N1N10N2").j, 0.0);
        QCOMPARE(f.lp("N2"), 0.0);
        // Erasing a cluster also wakes its dormant children.
        QVERIFY(!f.m.mcNodeinfo.Item("N2").Dormant);
        QVERIFY(!f.m.mcNodeinfo.Item("N1").Assessed);
        QCOMPARE(f.fillsOff(), 1);
        QCOMPARE(f.count("SELECT COUNT(*) FROM Judgments WHERE PID IN (1, 2)"), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM Judgments WHERE PID = 0"), 1);   // the facilitator's, saved later
        // The combined participant's results go with its judgments.
        QCOMPARE(f.count("SELECT COUNT(*) FROM NodeInfo WHERE PID IN (1, 2) AND NID <> 'N1' AND (Lpriority <> 0 OR Dormant <> 0)"), 0);
        QCOMPARE(f.count("SELECT COUNT(*) FROM NodeInfo WHERE PID IN (1, 2) AND NID = 'N1' AND Assessed <> 0"), 0);

        // A participant is never asked; only his own node row is reset at once.
        f.cn->Execute("UPDATE NodeInfo SET Assessed = -1");
        f.m.mPID = 2;
        prompt = true;
        forAll = false;
        WindowCalls::subAssessmentErase(f.window, f.tn("N1"), true, prompt, forAll);
        QCOMPARE(f.count("SELECT COUNT(*) FROM NodeInfo WHERE NID = 'N1' AND Assessed <> 0"), 2);
    }
    // The rank is the place in the order from most to least inconsistent. A to D are the four
    // children, rows 1 to 4. C:D is judged 4, while going round by B gives 1 / 2 = 0.5, the widest
    // gap. Five judgments are made, so a sixth rank ends on the fifth one's cell.
    void locateInconsistentJudgments_data() {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("1st: C:D") << 1 << 3 << 4;
        QTest::newRow("2nd: B:D") << 2 << 2 << 4;
        QTest::newRow("3rd: B:C") << 3 << 2 << 3;
        QTest::newRow("4th: A:C") << 4 << 1 << 3;
        QTest::newRow("5th: A:B") << 5 << 1 << 2;
        QTest::newRow("6th: the last left") << 6 << 1 << 2;
    }
    void locateInconsistentJudgments() {
        QFETCH(int, rank);
        QFETCH(int, row);
        QFETCH(int, col);
        Model f;
        f.node(QString(), "N1", 1);
        for (QString c : {"N2", "N3", "N4", "N5"}) f.node("N1", c);
        // The pair in row 1, column 4 is left empty and must not be offered at any rank.
        FlexGrid *g = f.grid("N1", {"1,2=3", "1,3=5", "2,3=2", "2,4=1", "3,4=4"});
        f.m.mCalcNeeded = true;
        WindowCalls::mnuInconsistencyLocate_Click(f.window, rank);
        // The position is kept twice, in the model and as the grid's current cell, and the two
        // must agree.
        QCOMPARE(f.m.mLastRow, row);
        QCOMPARE(f.m.mLastCol, col);
        QCOMPARE(g->Row(), row);
        QCOMPARE(g->Col(), col);
    }
    // A fresh window has no judgment grid yet: the one the command makes lies
    // on its pairwise tab, not over the menus at the window's corner.
    void locateMakesTheGridOnItsTab() {
        Model f;
        f.node(QString(), "N1", 1);
        for (QString c : {"N2", "N3", "N4"}) f.node("N1", c);
        // The node is selected on the tree itself and not through grid(), which would create the
        // very grid the command is to make.
        TreeViews::mtv(f.m)->setSelectedItem(TreeViews::mtv(f.m)->Nodes(QStringLiteral("N1")));
        QVERIFY(WindowCalls::TabPages(f.window));
        WindowCalls::mnuInconsistencyLocate_Click(f.window, 1);
        QVERIFY(WindowCalls::Flex(f.window, 1));
        QVERIFY(WindowCalls::TabPages(f.window)->widget(1)->isAncestorOf(WindowCalls::Flex(f.window, 1)));
    }
    // The dormant N3 keeps its row and column in the grid. N2 against N4 is therefore found at
    // column 3, although N4 is only the second element that takes part in the calculation.
    void locateSkipsDormant() {
        Model f;
        f.node(QString(), "N1", 1);
        f.node("N1", "N2");
        f.node("N1", "N3", 0, true);
        f.node("N1", "N4");
        f.grid("N1", {"1,3=3"});
        f.m.mCalcNeeded = true;
        WindowCalls::mnuInconsistencyLocate_Click(f.window, 1);
        QCOMPARE(f.m.mLastRow, 1);
        QCOMPARE(f.m.mLastCol, 3);
    }

};

QV_TEST_MAIN(tst_PrioritiesWindow)

} // namespace tests_prioritieswindow
#include "tst_prioritieswindow.moc"
