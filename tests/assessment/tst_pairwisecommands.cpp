// The pairwise commands on a real main window (offscreen): opening the
// pairwise view and its refusals, a changed cluster left unrecorded, reorder,
// structural adjust, the assessment Edit menu, erasing a node's or a plex's
// judgments (with its revert copy, and nothing erased when the copy is
// refused), and the questionnaire's refusal of an empty cluster.
#include "QvTest.h"
#include "common/ProcessState.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "shell/TabSupport.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "model/ModelChanges.h"
#include "model/ops/AssessmentEdits.h"
#include "assessment/AssessmentCommands.h"

#include <optional>

#include <QDir>
#include <QFileInfo>

namespace tests_pairwisecommands {

namespace {

const QString kTwoFactors = QStringLiteral("There must be at least two factors for pairwise comparisons.");
const QString kNoElements = QStringLiteral("There are no alternatives or elements below current node to compare");
const QString kEraseNode = QStringLiteral("OK to erase judgments with with respect to current node?");
const QString kErasePlex = QStringLiteral("OK to erase judgments with with respect current node and all other nodes in this plex?");

// A shown window over an in-memory hierarchy: the goal N1 over N2 (with N4,
// N5, N6) and N3, numerical.
struct Window : PairwiseWindow {
    Window() {
        tool("ID_Structuraladjust", ToolKind::StateButton);
        tool("ID_EditAssessFreezeJudgments", ToolKind::StateButton);
        tool("ID_AssessmentEditX_3");
        node(QString(), "N1", "Goal", 1)->jMode = QStringLiteral("N");
        node("N1", "N2", "Cost", 0.3)->jMode = QStringLiteral("N");
        node("N1", "N3", "Site", 0.7);
        node("N2", "N4", "Low", 0.2);
        node("N2", "N5", "Mid", 0.5);
        node("N2", "N6", "High", 0.3);
    }
    FlexGrid *pairwise(const QString &key) {
        select(key);
        m.assessment()->mnuAssessmentPairwise_Click();
        return m.judgmentFlex();
    }
    QStringList rowHeads() {
        QStringList out;
        FlexGrid *g = m.judgmentFlex();
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 0);
        return out;
    }
};

// A model file: the goal N1 over N2 (with N4 and N5) and N3, with judgments
// under N1 and N2.
QString modelFile(const QString &name) {
    const QString path = QvTest::tempModelPath(name);
    QFile::remove(path);
    QvTest::ModelFile f(path);
    f.setNextNodeID(6);
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
               "VALUES (?, ?, ?, ?, 0, 0, 0)",
               {{2, "N2", "Cost", "N1"}, {3, "N4", "Low", "N2"}, {4, "N5", "High", "N2"}, {5, "N3", "Site", "N1"}});
    f.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority, Assessed, Eigenvalue, NumMissing, JMode) VALUES (0, ?, ?, -1, 2, 0, 'N')",
               {{"N2", 0.25}, {"N3", 0.75}, {"N4", 0.25}, {"N5", 0.75}});
    f.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, ?, ?, ?, ?)",
               {{"N1", "N2", "N3", 0.333333}, {"N2", "N4", "N5", 0.333333}});
    return path;
}

void open(frmMain &m, const QString &path) {
    QvTest::loadInWindow(m, path);
    if (m.model().mAppFilename.isEmpty()) qFatal("the model did not open");
}

double j(frmMain &m, const QString &key) {
    const Judgment *r = m.model().mcJudgments.Find(key);
    return r ? r->j.value() : 0.0;
}

} // namespace

class tst_PairwiseCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // ---- the pairwise command --------------------------------------------------------------

    void opensTheNodesCluster() {
        Window f;
        f.judgment("N1", "N2", "N3", 3);
        f.m.mDoingPairIndiv = true;
        QvTest::Prompts p;
        FlexGrid *g = f.pairwise("N1");
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        QCOMPARE(f.m.model().mNodeInFlex, QStringLiteral("N1"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QVERIFY(!f.m.mDoingPairIndiv && !f.m.mWindowSwitchInProgress && !gProcess().gSuppressEnterCell);
    }

    void refusesOneFactor_data() {
        QTest::addColumn<bool>("alternatives");
        QTest::newRow("one child") << false;
        QTest::newRow("covering objective, one active alternative") << true;
    }
    void refusesOneFactor() {
        QFETCH(bool, alternatives);
        Window f;
        QString key = QStringLiteral("N7");
        if (alternatives) {
            key = QStringLiteral("N3");
            f.alt("A1", "Only");
        } else {
            f.node("N3", "N7", "Lone");
            key = QStringLiteral("N3");
        }
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, kTwoFactors);
        f.pairwise(key);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.Tab1->CurrTab(), 0);
    }

    // Changes in the grid and No to recording: nothing recorded, the mark
    // cleared, the reopened view shows what is stored.
    void unrecordedChangesDeclined() {
        Window f;
        f.judgment("N1", "N2", "N3", 3);
        FlexGrid *g = f.pairwise("N1");
        g->setTextMatrix(1, 2, QStringLiteral("7.0"));
        f.m.model().mJdgInClusterChanged = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Record judgments?"));
        f.m.assessment()->mnuAssessmentPairwise_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.m.model().mJdgInClusterChanged);
        QCOMPARE(j(f.m, "N1N2N3"), 3.0);
        QCOMPARE(f.m.judgmentFlex()->TextMatrix(1, 2), QStringLiteral("3.0"));
    }

    void reorderTwiceReturnsToTheTreesOrder() {
        Window f;
        f.pairwise("N2");
        const QStringList tree = f.rowHeads();
        QCOMPARE(tree, (QStringList{"Low", "Mid", "High"}));
        f.m.assessment()->mnuReorder_Click();
        QVERIFY(f.m.model().mReorderB4Compare);
        QCOMPARE(f.rowHeads(), (QStringList{"Mid", "High", "Low"}));
        f.m.assessment()->mnuReorder_Click();
        QVERIFY(!f.m.model().mReorderB4Compare);
        QCOMPARE(f.rowHeads(), tree);
    }

    // ---- structural adjust and the Edit menu ------------------------------------------------

    void structuralAdjustTakesTheToolsState() {
        Window f;
        f.m.model().mFacilitator = true;   // a participant's click is taken back
        f.pairwise("N1");
        f.m.model().mJdgInClusterChanged = false;
        Tool t = f.tool("ID_Structuraladjust", ToolKind::StateButton);
        {
            FlagGuard<bool> ie(f.m.model().mIE, true);
            t.setState(1);
            f.m.assessment()->mnuStructuralAdjust_Click();
        }
        QVERIFY(!f.m.model().mcNodeDefs.Item("N1").StructuralAdjust);
        QVERIFY(!f.m.model().mJdgInClusterChanged);
        f.m.assessment()->mnuStructuralAdjust_Click();
        QVERIFY(f.m.model().mcNodeDefs.Item("N1").StructuralAdjust);
        QVERIFY(f.m.model().mJdgInClusterChanged);
        t.setState(0);
        f.m.assessment()->mnuStructuralAdjust_Click();
        QVERIFY(!f.m.model().mcNodeDefs.Item("N1").StructuralAdjust);
    }

    void undoFromTheEditMenu() {
        Window f;
        FlexGrid *g = f.pairwise("N2");
        QvTest::Prompts p;
        f.m.assessment()->mnuAssessmentEdit_Click(3);   // an empty list: nothing happens
        QCOMPARE(g->TextMatrix(1, 2), QString());
        f.m.assessment()->Label1_MouseDown(3, 1);
        f.m.assessment()->Label1_MouseUp(3, 1);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
        g->setTextMatrix(1, 2, QStringLiteral("5.0"));
        f.m.assessment()->setSliderValue(nullptr);   // an in-place change becomes an undo record
        QVERIFY(f.m.tlbMain->Tools(QStringLiteral("ID_AssessmentEditX_3")).Enabled());
        f.m.assessment()->mnuAssessmentEdit_Click(3);
        QVERIFY(g->TextMatrix(1, 2) != QStringLiteral("5.0"));
        QV_VERIFY_PROMPTS(p);
    }

    // The first Edit entry turns the documents beside the comparison on and off.
    void editMenuTogglesTheDocuments() {
        Window f;
        f.pairwise("N1");
        QvTest::Prompts p;
        const bool before = f.m.model().mShowInfoDocsDuringPairwise;
        f.m.assessment()->mnuAssessmentEdit_Click(1);
        QCOMPARE(f.m.model().mShowInfoDocsDuringPairwise, !before);
        f.m.assessment()->mnuAssessmentEdit_Click(1);
        QCOMPARE(f.m.model().mShowInfoDocsDuringPairwise, before);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- erasing ----------------------------------------------------------------------------

    void eraseNode_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refuseCopy");
        QTest::addColumn<bool>("erased");
        QTest::newRow("yes") << int(Prompt::vbYes) << false << true;
        QTest::newRow("no") << int(Prompt::vbNo) << false << false;
        QTest::newRow("revert copy refused") << int(Prompt::vbYes) << true << false;
    }
    void eraseNode() {
        QFETCH(int, answer);
        QFETCH(bool, refuseCopy);
        QFETCH(bool, erased);
        QvTest::Prompts p;
        frmMain m;
        open(m, modelFile(QStringLiteral("erasenode")));
        QVERIFY(m.model().mFacilitator);
        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        const QString caption = m.mtv->Nodes("N2").Text();
        const int backups = m.model().mcBackups.Count();
        m.model().changes().setUnsavedByHand(false);
        p->expectMessage(answer, kEraseNode);
        if (refuseCopy) {
            // No room for another copy and none that may give way to it.
            m.model().mMaxBackups = 0;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Only 0 backups are allowed."));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No revert copy of the model could be taken"));
        }
        m.assessment()->mnuAssessmentEraseNode_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(j(m, "N2N4N5") == 0.0, erased);
        QCOMPARE(j(m, "N1N2N3"), 0.333333);   // the other node keeps its judgments
        if (erased) {
            QCOMPARE(m.model().mcBackups.Count(), backups + 1);
            QCOMPARE(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description, QStringLiteral("Before Erasing Judgments for ") + caption);
            QVERIFY(m.model().mEditsNotInWorkingCopy && m.model().mJdgChanged);
        } else {
            QCOMPARE(m.model().mcBackups.Count(), backups);
        }
    }

    // Entries not yet recorded in the erased cluster's grid are not recorded
    // back over the erase when the view is rebuilt.
    void eraseShownClusterDropsItsUnrecordedEntries() {
        Window f;
        f.judgment("N2", "N4", "N5", 3);
        FlexGrid *g = f.pairwise("N2");
        g->setTextMatrix(1, 3, QStringLiteral("5.0"));
        f.m.model().mJdgInClusterChanged = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, kEraseNode);
        f.m.assessment()->mnuAssessmentEraseNode_Click();
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();   // the view draws the erase as the event loop runs
        QCOMPARE(j(f.m, "N2N4N5"), 0.0);
        QCOMPARE(j(f.m, "N2N4N6"), 0.0);
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        g = f.m.judgmentFlex();
        QCOMPARE(g->TextMatrix(1, 2), QString());
        QCOMPARE(g->TextMatrix(1, 3), QString());
    }

    // The shown grid follows the judgments of its cluster changed by another
    // hand: drawn after the command that made them, never half way, and the
    // change of another cluster leaves it as it is.
    void theGridFollowsItsClusterJudgments_data() {
        QTest::addColumn<bool>("inCommand");
        QTest::addColumn<QString>("wrt");
        QTest::newRow("an operation called alone") << false << QStringLiteral("N2");
        QTest::newRow("inside a command") << true << QStringLiteral("N2");
        QTest::newRow("another cluster") << false << QStringLiteral("N1");
    }
    void theGridFollowsItsClusterJudgments() {
        QFETCH(bool, inCommand);
        QFETCH(QString, wrt);
        Window f;
        f.judgment("N1", "N2", "N3", 2);
        f.judgment("N2", "N4", "N5", 3);
        FlexGrid *g = f.pairwise("N2");
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        // An entry typed and not recorded shows whether the grid was built again.
        g->setTextMatrix(1, 3, QStringLiteral("4.0"));
        const std::vector<AssessmentEdits::PairJudgment> other{{QStringLiteral("N4"), QStringLiteral("N5"), 7.0},
                                                               {QStringLiteral("N2"), QStringLiteral("N3"), 7.0}};
        {
            std::optional<ModelChanges::Command> command;
            if (inCommand) command.emplace(f.m.model().changes());
            AssessmentEdits::writeJudgments(f.m.model(), wrt, {other[wrt == QLatin1String("N2") ? 0 : 1]}, Engine::JudgmentWrite());
            QCoreApplication::processEvents();
            if (inCommand) QCOMPARE(f.m.judgmentFlex()->TextMatrix(1, 2), QStringLiteral("3.0"));
        }
        QCoreApplication::processEvents();
        g = f.m.judgmentFlex();
        const bool drawn = wrt == QLatin1String("N2");
        QCOMPARE(g->TextMatrix(1, 2), drawn ? QStringLiteral("7.0") : QStringLiteral("3.0"));
        QCOMPARE(g->TextMatrix(1, 3), drawn ? QString() : QStringLiteral("4.0"));
    }

    // The grid's own recording is not drawn again: what is typed after it stays.
    void theGridsOwnRecordingIsNotDrawnAgain() {
        Window f;
        f.judgment("N2", "N4", "N5", 3);
        FlexGrid *g = f.pairwise("N2");
        g->setTextMatrix(1, 2, QStringLiteral("5.0"));
        f.m.model().mJdgInClusterChanged = true;
        f.m.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(j(f.m, "N2N4N5"), 5.0);
        g->setTextMatrix(1, 3, QStringLiteral("4.0"));
        QCoreApplication::processEvents();
        QCOMPARE(f.m.judgmentFlex()->TextMatrix(1, 3), QStringLiteral("4.0"));
    }

    void erasePlexAtTheGoal() {
        QvTest::Prompts p;
        frmMain m;
        open(m, modelFile(QStringLiteral("eraseplex")));
        m.mtv->setSelectedItem(m.mtv->Nodes("N1"));
        const int backups = m.model().mcBackups.Count();
        p->expectMessage(Prompt::vbYes, kErasePlex);
        m.assessment()->mnuAssessmentErasePlex_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(j(m, "N1N2N3"), 0.0);
        QCOMPARE(j(m, "N2N4N5"), 0.0);
        QCOMPARE(m.model().mcBackups.Count(), backups + 1);
        QVERIFY(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description.startsWith(
            QStringLiteral("Before Erasing Judgments for entire plex at ")));
    }

    void erasePlexRefusedCopyErasesNothing() {
        QvTest::Prompts p;
        frmMain m;
        open(m, modelFile(QStringLiteral("eraseplexrefused")));
        m.mtv->setSelectedItem(m.mtv->Nodes("N1"));
        m.model().mMaxBackups = 0;
        p->expectMessage(Prompt::vbYes, kErasePlex);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Only 0 backups are allowed."));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No revert copy of the model could be taken"));
        m.assessment()->mnuAssessmentErasePlex_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(j(m, "N1N2N3"), 0.333333);
        QCOMPARE(j(m, "N2N4N5"), 0.333333);
    }

    // ---- the questionnaire ------------------------------------------------------------------

    void questionnaire_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("covering objective without alternatives") << "N3" << kNoElements;
    }
    void questionnaire() {
        QFETCH(QString, key);
        QFETCH(QString, message);
        Window f;
        f.select(key);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        f.m.assessment()->mnuAssessmentQuestionnaire_Click();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_PairwiseCommands)

} // namespace tests_pairwisecommands
#include "tst_pairwisecommands.moc"
