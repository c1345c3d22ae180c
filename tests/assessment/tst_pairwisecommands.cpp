// The pairwise commands over a model alone, on the real judgment grid
// (offscreen): opening the pairwise view and its refusals, a changed cluster
// left unrecorded, reorder, structural adjust, the assessment Edit menu,
// erasing the shown cluster's judgments, the grid following its cluster, and
// the questionnaire's refusal of an empty cluster. tst_pairwisecommandswindow.cpp
// erases a node's or a plex's judgments of a model file opened in the window.
#include "QvTest.h"
#include "common/ProcessState.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "shell/TabSupport.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "model/ModelChanges.h"
#include "model/ops/AssessmentEdits.h"
#include "assessment/AssessmentCommands.h"

#include <optional>


namespace tests_pairwisecommands {

namespace {

const QString kTwoFactors = QStringLiteral("There must be at least two factors for pairwise comparisons.");
const QString kNoElements = QStringLiteral("There are no alternatives or elements below current node to compare");
const QString kEraseNode = QStringLiteral("OK to erase judgments with with respect to current node?");
const QString kErasePlex = QStringLiteral("OK to erase judgments with with respect current node and all other nodes in this plex?");

// A shown pairwise view over an in-memory hierarchy: the goal N1 over N2
// (with N4, N5, N6) and N3, numerical.
struct Window : PairwiseModel {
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
        assessment()->mnuAssessmentPairwise_Click();
        return judgmentFlex();
    }
    QStringList rowHeads() {
        QStringList out;
        FlexGrid *g = judgmentFlex();
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 0);
        return out;
    }
};

double j(ModelContext &m, const QString &key) {
    const Judgment *r = m.mcJudgments.Find(key);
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
        f.host().setMDoingPairIndiv(true);
        QvTest::Prompts p;
        FlexGrid *g = f.pairwise("N1");
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.tabs.CurrTab(), 1);
        QCOMPARE(f.model.mNodeInFlex, QStringLiteral("N1"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QVERIFY(!f.held("mDoingPairIndiv").toBool() && !f.held("mWindowSwitchInProgress").toBool() && !gProcess().gSuppressEnterCell);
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
        QCOMPARE(f.tabs.CurrTab(), 0);
    }

    // Changes in the grid and No to recording: nothing recorded, the mark
    // cleared, the reopened view shows what is stored.
    void unrecordedChangesDeclined() {
        Window f;
        f.judgment("N1", "N2", "N3", 3);
        FlexGrid *g = f.pairwise("N1");
        g->setTextMatrix(1, 2, QStringLiteral("7.0"));
        f.model.mJdgInClusterChanged = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Record judgments?"));
        f.assessment()->mnuAssessmentPairwise_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.model.mJdgInClusterChanged);
        QCOMPARE(j(f.model, "N1N2N3"), 3.0);
        QCOMPARE(f.judgmentFlex()->TextMatrix(1, 2), QStringLiteral("3.0"));
    }

    void reorderTwiceReturnsToTheTreesOrder() {
        Window f;
        f.pairwise("N2");
        const QStringList tree = f.rowHeads();
        QCOMPARE(tree, (QStringList{"Low", "Mid", "High"}));
        f.assessment()->mnuReorder_Click();
        QVERIFY(f.model.mReorderB4Compare);
        QCOMPARE(f.rowHeads(), (QStringList{"Mid", "High", "Low"}));
        f.assessment()->mnuReorder_Click();
        QVERIFY(!f.model.mReorderB4Compare);
        QCOMPARE(f.rowHeads(), tree);
    }

    // ---- structural adjust and the Edit menu ------------------------------------------------

    void structuralAdjustTakesTheToolsState() {
        Window f;
        f.model.mFacilitator = true;   // a participant's click is taken back
        f.pairwise("N1");
        f.model.mJdgInClusterChanged = false;
        Tool t = f.tool("ID_Structuraladjust", ToolKind::StateButton);
        {
            FlagGuard<bool> ie(f.model.mIE, true);
            t.setState(1);
            f.assessment()->mnuStructuralAdjust_Click();
        }
        QVERIFY(!f.model.mcNodeDefs.Item("N1").StructuralAdjust);
        QVERIFY(!f.model.mJdgInClusterChanged);
        f.assessment()->mnuStructuralAdjust_Click();
        QVERIFY(f.model.mcNodeDefs.Item("N1").StructuralAdjust);
        QVERIFY(f.model.mJdgInClusterChanged);
        t.setState(0);
        f.assessment()->mnuStructuralAdjust_Click();
        QVERIFY(!f.model.mcNodeDefs.Item("N1").StructuralAdjust);
    }

    void undoFromTheEditMenu() {
        Window f;
        FlexGrid *g = f.pairwise("N2");
        QvTest::Prompts p;
        f.assessment()->mnuAssessmentEdit_Click(3);   // an empty list: nothing happens
        QCOMPARE(g->TextMatrix(1, 2), QString());
        f.assessment()->Label1_MouseDown(3, 1);
        f.assessment()->Label1_MouseUp(3, 1);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
        g->setTextMatrix(1, 2, QStringLiteral("5.0"));
        f.assessment()->setSliderValue(nullptr);   // an in-place change becomes an undo record
        QVERIFY(f.tools.Tools(QStringLiteral("ID_AssessmentEditX_3")).Enabled());
        f.assessment()->mnuAssessmentEdit_Click(3);
        QVERIFY(g->TextMatrix(1, 2) != QStringLiteral("5.0"));
        QV_VERIFY_PROMPTS(p);
    }

    // The first Edit entry turns the documents beside the comparison on and off.
    void editMenuTogglesTheDocuments() {
        Window f;
        f.pairwise("N1");
        QvTest::Prompts p;
        const bool before = f.model.mShowInfoDocsDuringPairwise;
        f.assessment()->mnuAssessmentEdit_Click(1);
        QCOMPARE(f.model.mShowInfoDocsDuringPairwise, !before);
        f.assessment()->mnuAssessmentEdit_Click(1);
        QCOMPARE(f.model.mShowInfoDocsDuringPairwise, before);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- erasing ----------------------------------------------------------------------------

    // Entries not yet recorded in the erased cluster's grid are not recorded
    // back over the erase when the view is rebuilt.
    void eraseShownClusterDropsItsUnrecordedEntries() {
        Window f;
        f.judgment("N2", "N4", "N5", 3);
        FlexGrid *g = f.pairwise("N2");
        g->setTextMatrix(1, 3, QStringLiteral("5.0"));
        f.model.mJdgInClusterChanged = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, kEraseNode);
        f.assessment()->mnuAssessmentEraseNode_Click();
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();   // the view draws the erase as the event loop runs
        QCOMPARE(j(f.model, "N2N4N5"), 0.0);
        QCOMPARE(j(f.model, "N2N4N6"), 0.0);
        QCOMPARE(f.tabs.CurrTab(), 1);
        g = f.judgmentFlex();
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
            if (inCommand) command.emplace(f.model.changes());
            AssessmentEdits::writeJudgments(f.model, wrt, {other[wrt == QLatin1String("N2") ? 0 : 1]}, Engine::JudgmentWrite());
            QCoreApplication::processEvents();
            if (inCommand) QCOMPARE(f.judgmentFlex()->TextMatrix(1, 2), QStringLiteral("3.0"));
        }
        QCoreApplication::processEvents();
        g = f.judgmentFlex();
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
        f.model.mJdgInClusterChanged = true;
        f.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(j(f.model, "N2N4N5"), 5.0);
        g->setTextMatrix(1, 3, QStringLiteral("4.0"));
        QCoreApplication::processEvents();
        QCOMPARE(f.judgmentFlex()->TextMatrix(1, 3), QStringLiteral("4.0"));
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
        f.assessment()->mnuAssessmentQuestionnaire_Click();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_PairwiseCommands)

} // namespace tests_pairwisecommands
#include "tst_pairwisecommands.moc"
