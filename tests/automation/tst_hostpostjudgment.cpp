// The host posts a judgment of the cluster the judgment grid shows: the grid
// shows it, and its bars and inconsistency are those of the judgments it
// shows, as if the user had typed it; the priorities the model keeps (the
// model view's) stay as they were, since a post recalculates nothing.
#include "QvTest.h"
#include "ModelFixture.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "assessment/AssessmentCommands.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "mainwindow/frmMain.h"
#include "model/EngineScratch.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowParts.h"

namespace tests_hostpostjudgment {

class tst_hostpostjudgment : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void thePostedJudgmentsFiguresAreShown() {
        const QString path = QvTest::sampleCopy(QStringLiteral("Post.ahp"));
        Application app;
        SessionPtr s = QvTest::openAsFacilitator(app, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        frmMain &w = *s->FormMain();
        w.resize(1000, 700);
        w.show();
        QvTest::Prompts p;
        // Assessment > Numerical on the goal.
        w.model().mPromptToShowSensitivity = false;
        w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
        WindowParts::TV_NodeClick(w, 1, w.mtv->Nodes(QStringLiteral("N1")));
        w.assessment()->showMode(QStringLiteral("N"));
        WindowCalls::subAssessmentPairwise(w);
        FlexGrid *g = WindowParts::judgmentFlex(w);
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("2.0"));
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("3.0"));
        const QString caption = w.mtv->Nodes(QStringLiteral("N2")).Text();
        const double stored = w.model().mcNodeinfo.Item(QStringLiteral("N2")).Lpriority;
        const double lambda = w.model().mcNodeinfo.Item(QStringLiteral("N1")).EigenValue;

        // Location over Annual cost by 7 (Annual cost over it by 2 before):
        // Location over Facilities by 2, Annual cost over Facilities by 3.
        s->PostJudgment(QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N4"), false, 7);
        QCoreApplication::processEvents();   // the views follow once the call is done
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("7.0"));
        // By hand: priorities about (.65, .15, .20), largest eigenvalue about
        // 3.65, so (3.65 - 3) / 2 / 0.52 = 0.62; the kept figure was 0.01.
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("Incon: 0.62"));
        const double bar = g->Cell(flexcpFloodPercent, 1, 0).toDouble();
        QVERIFY2(bar > 63 && bar < 67, qPrintable(QString::number(bar)));
        // Nothing kept was recalculated.
        QCOMPARE(w.model().mcNodeinfo.Item(QStringLiteral("N2")).Lpriority, stored);
        QCOMPARE(w.model().mcNodeinfo.Item(QStringLiteral("N1")).EigenValue, lambda);
        QCOMPARE(w.mtv->Nodes(QStringLiteral("N2")).Text(), caption);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_hostpostjudgment)

} // namespace tests_hostpostjudgment
#include "tst_hostpostjudgment.moc"
