// The inconsistencies window on a real main window loaded from the sample
// model: its rows for the current node, its plex and the whole model against
// the engine's own ratios, the headers, the question for large models, the
// double-click that opens a cluster as a participant and the clipboard text.
#include "QvTest.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "assessment/PairwiseView.h"
#include "assessment/frmInconsistencies.h"
#include "common/Conversions.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "engine/Functions.h"
#include "hierarchy/TreeSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <memory>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_inconsistencies {

namespace {

struct Sample {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &main = *owner;
    ModelContext &m = *modelOf(&main);
    QString path;
    // Opens for the facilitator, answering the login on the test's prompts.
    Sample(QvTest::Prompts &p, const QString &name) {
        // One copy of the sample per test: building it takes many synced writes.
        static const QString built = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("built")) + QStringLiteral("/Sample.ahp"));
        QDir().mkpath(QvTest::tempPath(name));
        path = QvTest::tempPath(name) + QStringLiteral("/Sample.ahp");
        QFile::remove(path);
        QFile::copy(built, path);
        QvTest::loadWithoutName(main, path, *p);
    }
    ~Sample() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    void select(const QString &key) { TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(key)); }
    // The window shown with the goal selected and clicked in the tree; the
    // offer to show the sensitivity after a calculation is kept or turned off.
    void showAtTheGoal(bool offerSensitivity) {
        widgetOf(&main)->resize(1000, 700);
        widgetOf(&main)->show();
        if (!offerSensitivity) m.mPromptToShowSensitivity = false;
        select(QStringLiteral("N1"));
        WindowParts::TV_NodeClick(main, 1, TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
    }
    // The goal's numerical judgment grid.
    FlexGrid *openTheGoalsGrid() {
        WindowParts::assessment(main)->showMode(QStringLiteral("N"));
        WindowCalls::subAssessmentPairwise(main);
        return WindowParts::judgmentFlex(main);
    }
    // Judgments typed into the goal's grid and not recorded: the first of its
    // three nodes five times the second and equal to the third, the second
    // five times the third, which do not agree with each other.
    void typeInconsistentJudgments(FlexGrid &g) {
        g.setTextMatrix(1, 2, QStringLiteral("5.0"));
        g.setTextMatrix(1, 3, QStringLiteral("1.0"));
        g.setTextMatrix(2, 3, QStringLiteral("5.0"));
        WindowParts::pairwiseView(main)->setReciprocal(&g, 2, 3, false);
        m.mJdgInClusterChanged = true;
        m.mCalcNeeded = true;
    }
    std::unique_ptr<frmInconsistencies> window() {
        auto w = std::make_unique<frmInconsistencies>(widgetOf(&main));
        w->mParentFrmMain = guardedWindow(&main);
        w->cmdCalculate_Click();
        return w;
    }
    // The active participants' PIDs as the model lists them.
    QStringList pids() {
        QStringList out;
        db::Recordset rs;
        rs.Open(m.mPeopleActive.isEmpty() ? QStringLiteral("Select PID from People Where Participating <>0 order by PID")
                                          : m.mPeopleActive,
                *m.mAdoCn);
        for (; !rs.eof(); rs.MoveNext()) out << rs.value(QStringLiteral("PID")).toString();
        return out;
    }
};

QString ratio(const QVariant &v) {
    return v.isValid() && !v.isNull() ? Conv::Format(v.toDouble(), QStringLiteral("#.###0")) : QString();
}
QStringList column(const FlexGrid &g, int col) {
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

} // namespace

class tst_Inconsistencies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each scope's columns hold, per active participant, what the engine
    // itself reports for the cluster; the headers hold the tree's captions and
    // the number of factors.
    void rowsMatchTheEngine_data() {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("current node") << "node" << "N2" << QStringList{"N2"};
        QTest::newRow("plex of the current node") << "plex" << "N3" << QStringList{"N3", "N7", "N8"};
        QTest::newRow("entire model") << "model" << "N3"
                                      << QStringList{"N1", "N2", "N5", "N6", "N3", "N7", "N8", "N4"};
    }
    void rowsMatchTheEngine() {
        QFETCH(QString, scope);
        QFETCH(QString, node);
        QFETCH(QStringList, keys);
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("rows_") + scope);
        s.select(node);
        frmInconsistencies w(widgetOf(&s.main));
        w.mParentFrmMain = guardedWindow(&s.main);
        if (scope == "node") w.optCurrentNode->click();
        else if (scope == "plex") w.optPlex->click();
        else w.optModel->click();
        QCOMPARE(w.windowTitle(), scope == "node"    ? QStringLiteral("Inconsistencies at Current Node: ") + strBas::fcnStripPriorityText(TreeViews::mtv(s.m)->Nodes(node).Text())
                                  : scope == "plex" ? QStringLiteral("Inconsistencies for Plex of Node: ") + strBas::fcnStripPriorityText(TreeViews::mtv(s.m)->Nodes(node).Text())
                                                    : QStringLiteral("Inconsistencies for Entire Model"));

        QStringList shown;
        for (const QString &k : w.mColNodesForInconDisplay) shown << k;
        QCOMPARE(shown, keys);
        const FlexGrid &g = *w.flxInconsistencies;
        const QStringList pids = s.pids();
        QCOMPARE(g.Rows(), pids.size() + 2);
        QCOMPARE(g.Cols(), keys.size() + 3);
        QCOMPARE(g.FixedRows(), 2);
        QCOMPARE(g.FixedCols(), 1);
        QCOMPARE(column(g, 0).mid(2), pids);
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Overall"));
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("  #Factors"));
        for (int j = 0; j < keys.size(); ++j) {
            const TreeNode n = TreeViews::mtv(s.m)->Nodes(keys[j]);
            const int col = 3 + j;
            QCOMPARE(g.TextMatrix(0, col), n.Text());
            const int children = TreeSupport::childCount(n);
            QCOMPARE(g.TextMatrix(1, col), children > 0 ? QStringLiteral(" %1").arg(children) : QStringLiteral("5 Alts"));
            const KeyedCollection<QVariant> engine = s.m.QVCActiveParticipantsInconsistencies(keys[j]);
            QCOMPARE(engine.Count(), pids.size());
            for (int i = 1; i <= engine.Count(); ++i) QCOMPARE(g.TextMatrix(1 + i, col), ratio(engine.Item(i)));
        }
        QV_VERIFY_PROMPTS(p);
    }

    // Judgments calculated in the session and not saved yet: the shown
    // participant's row holds the ratio and the overall inconsistency of the
    // judgments as they now are, and the headings the captions as they now are.
    void theShownParticipantsUnsavedJudgments() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("unsaved"));
        s.showAtTheGoal(true);
        FlexGrid *g = s.openTheGoalsGrid();
        QCOMPARE(g->Rows(), 4);
        s.typeInconsistentJudgments(*g);
        WindowParts::mnuAssessmentCalculate_Click(s.main, true, true);
        const NodeInfo &goal = s.m.mcNodeinfo.Item(QStringLiteral("N1"));
        const float expected = Functions::fcnConsistencyRatio(3, float(goal.EigenValue), goal.numMissing);
        QVERIFY(expected > 0.2f);
        float overall = 0;
        Nodes::calcOverallIncon(s.m, TreeSupport::firstNode(s.m), overall);
        const int row = 2 + int(s.pids().indexOf(QString::number(int(s.m.mPID))));
        QVERIFY(row >= 2);
        auto w = s.window();
        const FlexGrid &x = *w->flxInconsistencies;
        QCOMPARE(x.TextMatrix(row, 3), Conv::Format(expected, QStringLiteral("#.###0")));
        QCOMPARE(x.TextMatrix(row, 2), Conv::Format(overall, QStringLiteral("#.###0")));
        w->optPlex->click();
        QCOMPARE(w->mColNodesForInconDisplay.Item(2), QStringLiteral("N2"));
        const QString heading = x.TextMatrix(0, 4);
        WindowParts::Tab1(s.main)->setCurrTab(0);
        QCOMPARE(heading, TreeViews::mtv(s.m)->Nodes(QStringLiteral("N2")).Text());
        s.m.changes().setUnsavedByHand(false);
        QV_VERIFY_PROMPTS(p);
    }

    // Assessment > Inconsistency > 1st from the model view with the goal
    // selected: the goal's judgments are shown and the most inconsistent one
    // is the current cell.
    void theFirstFromTheModelView() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("first"));
        s.showAtTheGoal(false);
        QCOMPARE(WindowParts::Tab1(s.main)->CurrTab(), 0);
        WindowParts::tlbMain_ToolClick(s.main, QStringLiteral("ID_inc_1"));
        const int tab = WindowParts::Tab1(s.main)->CurrTab();
        QVERIFY2(tab >= 1 && tab <= 3, qPrintable(QString::number(tab)));
        FlexGrid *g = WindowParts::judgmentFlex(s.main);
        QCOMPARE(g->Rows(), 4);
        // The search itself, on the judgments the grid shows.
        Functions::SingleMatrix A = Functions::NewMatrix(3);
        int n = 3, row = 0, col = 0;
        WindowCalls::ConsistencyLocateInFlex(s.main, n, A, 1, row, col);
        QVERIFY(row > 0 && col > row);
        QCOMPARE(g->Row(), row);
        QCOMPARE(g->Col(), col);
        QV_VERIFY_PROMPTS(p);
    }

    // The Overall column is each participant's overall inconsistency as the
    // engine computes it for that participant's model; the window's own
    // records and its cluster arrays are left as they were.
    void overallPerParticipant() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("overall"));
        const float shown = s.m.mPID;
        s.select(QStringLiteral("N2"));
        Nodes::setClusterNIDs(s.m, TreeViews::mtv(s.m)->Nodes(QStringLiteral("N2")));
        const std::vector<QString> cluster = engineScratch(s.m).ClusterNIDs;
        const double ownLp = s.m.mcNodeinfo.Item(QStringLiteral("N3")).Lpriority;
        auto w = s.window();
        const FlexGrid &g = *w->flxInconsistencies;
        const QStringList pids = s.pids();
        bool someValue = false;
        for (int i = 0; i < pids.size(); ++i) {
            // The overall inconsistency walks a tree's nodes.
            QvTest::OpenModel as(s.path, pids[i].toFloat(), QvTest::OpenModel::InTree);
            QVERIFY(as.opened);
            float expected = 0;
            Nodes::calcOverallIncon(as.m, TreeSupport::firstNode(as.m), expected);
            QCOMPARE(g.TextMatrix(2 + i, 2), expected == -999.0f ? QString() : Conv::Format(expected, QStringLiteral("#.###0")));
            if (expected != 0) someValue = true;
        }
        QVERIFY(someValue);
        QCOMPARE(engineScratch(s.m).ClusterNIDs, cluster);
        QCOMPARE(s.m.mcNodeinfo.Item(QStringLiteral("N3")).Lpriority, ownLp);
        QCOMPARE(s.m.mPID, shown);
        QV_VERIFY_PROMPTS(p);
    }

    // A two-element cluster with its one judgment shows .0000; judgments that
    // do not span the cluster leave that participant's cell empty only.
    void judgedPairAndGaps() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("gaps"));
        s.m.mAdoCn->Execute(QStringLiteral("DELETE FROM Judgments WHERE PID = 3 AND WRT = 'N1' AND N2 <> 'N3'"));
        const QStringList pids = s.pids();
        const int dana = int(pids.indexOf(QStringLiteral("2"))) + 2, sam = int(pids.indexOf(QStringLiteral("3"))) + 2;
        QVERIFY(dana >= 2 && sam >= 2);
        s.select(QStringLiteral("N2"));
        auto w = s.window();
        QCOMPARE(w->flxInconsistencies->TextMatrix(dana, 3), QStringLiteral(".0000"));
        s.select(QStringLiteral("N1"));
        w->optCurrentNode->click();
        QVERIFY(!w->flxInconsistencies->TextMatrix(dana, 3).isEmpty());
        QCOMPARE(w->flxInconsistencies->TextMatrix(sam, 3), QString());
        QV_VERIFY_PROMPTS(p);
    }

    // Short names: "Name" stands alone; otherwise names and header are padded
    // to the longest. Without active alternatives a covering objective has no factors.
    void namesAndFactors() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("names"));
        s.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET PersonName = 'Al' WHERE PID <> 2"));
        s.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET PersonName = 'Bo' WHERE PID = 2"));
        s.select(QStringLiteral("N8"));
        auto w = s.window();
        const FlexGrid &g = *w->flxInconsistencies;
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Name"));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("     "));
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("5 Alts"));

        s.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET PersonName = 'Dana Reyes' WHERE PID = 2"));
        s.m.store().mcAltsActive = cAltsActive();
        w->optCurrentNode->click();
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Name      "));
        QCOMPARE(g.TextMatrix(1, 1), QString(13, QLatin1Char(' ')));
        const int row = int(s.pids().indexOf(QStringLiteral("3"))) + 2;
        QCOMPARE(g.TextMatrix(row, 1), QStringLiteral("Al        "));
        QCOMPARE(g.TextMatrix(1, 3), QString());
        QV_VERIFY_PROMPTS(p);
    }

    // A large model asks before the overall inconsistencies; No leaves the
    // column empty but present, Yes fills it.
    void largeModelAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(Prompt::vbNo);
        QTest::newRow("Yes") << int(Prompt::vbYes);
    }
    void largeModelAsks() {
        QFETCH(int, answer);
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("large%1").arg(answer));
        // A chain of single children, so that no cluster grows past what the overall inconsistency takes.
        for (int i = 0; i < 400; ++i)
            QvTest::addNode(s.m, i == 0 ? QStringLiteral("N4") : QStringLiteral("N%1").arg(99 + i), QStringLiteral("N%1").arg(100 + i),
                            QStringLiteral("x"));
        s.select(QStringLiteral("N2"));
        p->expectMessage(answer, QStringLiteral("Calculating overall inconsistencies can be time consuming"));
        auto w = s.window();
        const FlexGrid &g = *w->flxInconsistencies;
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Overall"));
        QStringList overall = column(g, 2).mid(2);
        overall.removeAll(QString());
        if (answer == Prompt::vbNo) QVERIFY(overall.isEmpty());
        else QVERIFY(!overall.isEmpty());
        QVERIFY(!g.TextMatrix(2, 3).isEmpty() || !g.TextMatrix(3, 3).isEmpty());
        QV_VERIFY_PROMPTS(p);
    }

    // A double-click on a ratio opens that cluster as that participant; on the
    // PID, name or Overall column or on row 0 it does nothing, and the grid is
    // not recalculated.
    void doubleClickOpensTheCluster() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("dblclick"));
        const float shown = s.m.mPID;
        s.select(QStringLiteral("N3"));
        auto w = s.window();
        w->optPlex->click();
        FlexGrid &g = *w->flxInconsistencies;
        const int row = int(s.pids().indexOf(QStringLiteral("2"))) + 2;
        const QString before = g.ClipRange(0, 0, g.Rows() - 1, g.Cols() - 1);
        g.setRow(row);
        for (int col : {0, 1, 2}) w->flxInconsistencies_DblClick(row, col);
        w->flxInconsistencies_DblClick(0, 4);
        QCOMPARE(s.m.mPID, shown);
        QCOMPARE(TreeSupport::keyOf(TreeSupport::selectedNode(s.m)), QStringLiteral("N3"));

        w->flxInconsistencies_DblClick(row, 5);   // column 5: the third node of the plex, N8
        QCOMPARE(s.m.mPID, 2.0f);
        QCOMPARE(TreeSupport::keyOf(TreeSupport::selectedNode(s.m)), QStringLiteral("N8"));
        QCOMPARE(g.ClipRange(0, 0, g.Rows() - 1, g.Cols() - 1), before);
        // Choosing the scope again reports the new current node.
        w->optCurrentNode->click();
        QCOMPARE(g.TextMatrix(0, 3), TreeViews::mtv(s.m)->Nodes(QStringLiteral("N8")).Text());
        QV_VERIFY_PROMPTS(p);
    }

    // Clicks fix the PID column alone or with the names.
    void clickFixesColumns() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("click"));
        s.select(QStringLiteral("N1"));
        auto w = s.window();
        w->flxInconsistencies_Click(0);
        QCOMPARE(w->flxInconsistencies->FixedCols(), 0);
        w->flxInconsistencies_Click(3);
        QCOMPARE(w->flxInconsistencies->FixedCols(), 2);
        QV_VERIFY_PROMPTS(p);
    }

    // The whole grid, both header rows included: tabs between cells, carriage
    // returns between rows.
    void copyToClipboard() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("copy"));
        s.m.mAdoCn->Execute(QStringLiteral("DELETE FROM People WHERE PID NOT IN (2, 3)"));
        s.select(QStringLiteral("N2"));
        auto w = s.window();
        w->mnuEditCopyToClipboard->trigger();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 4);
        for (const QString &l : lines) QCOMPARE(l.split(QLatin1Char('\t')).size(), 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("PID\tName")));
        QVERIFY(lines[1].contains(QStringLiteral("  #Factors")));
        QVERIFY(lines[2].startsWith(QStringLiteral("2\tDana Reyes")));
        QV_VERIFY_PROMPTS(p);
    }

    // Judgments typed into the grid and not recorded yet: the command asks to
    // record them, so that the window reports the judgments the grid shows.
    void theCommandRecordsTheGridsJudgmentsFirst() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("typed"));
        s.showAtTheGoal(false);
        FlexGrid *g = s.openTheGoalsGrid();
        s.typeInconsistentJudgments(*g);
        WindowCalls::CalculateAndSetBars(s.main);
        const QString gridSays = g->TextMatrix(3, 1);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Record judgments?"));
        const int row = 2 + int(s.pids().indexOf(QString::number(int(s.m.mPID))));
        QString ratio, overall;
        p->expectDialog(QStringLiteral("frmInconsistencies"), false, [&](QDialog &d) {
            auto &w = static_cast<frmInconsistencies &>(d);
            ratio = w.flxInconsistencies->TextMatrix(row, 3);
            overall = w.flxInconsistencies->TextMatrix(row, 2);
        });
        WindowCalls::fcnRunCommand(s.main, QStringLiteral("ID_DisplayInconsistencies"), 0);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!s.m.mJdgInClusterChanged);
        const NodeInfo &goal = s.m.mcNodeinfo.Item(QStringLiteral("N1"));
        const float expected = Functions::fcnConsistencyRatio(3, float(goal.EigenValue), goal.numMissing);
        QCOMPARE(QStringLiteral("Incon: ") + Conv::Format(expected, QStringLiteral("#0.#0")), gridSays);
        QCOMPARE(ratio, Conv::Format(expected, QStringLiteral("#.###0")));
        float all = 0;
        Nodes::calcOverallIncon(s.m, TreeSupport::firstNode(s.m), all);
        QCOMPARE(overall, Conv::Format(all, QStringLiteral("#.###0")));
        s.m.changes().setUnsavedByHand(false);
    }

    // The command opens the window modally on the current node.
    void commandOpensTheWindow() {
        QvTest::Prompts p;
        Sample s(p, QStringLiteral("command"));
        s.select(QStringLiteral("N2"));
        QString title;
        int rows = 0;
        p->expectDialog(QStringLiteral("frmInconsistencies"), false, [&](QDialog &d) {
            auto &w = static_cast<frmInconsistencies &>(d);
            title = w.windowTitle();
            rows = w.flxInconsistencies->Rows();
        });
        WindowCalls::fcnRunCommand(s.main, QStringLiteral("ID_DisplayInconsistencies"), 0);
        QCOMPARE(title, QStringLiteral("Inconsistencies at Current Node: ") + strBas::fcnStripPriorityText(TreeViews::mtv(s.m)->Nodes(QStringLiteral("N2")).Text()));
        QCOMPARE(rows, s.pids().size() + 2);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_Inconsistencies)

} // namespace tests_inconsistencies
#include "tst_inconsistencies.moc"
