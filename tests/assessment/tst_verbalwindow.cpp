// An entry made on the verbal tab of the real main window (offscreen) is
// recorded, saved and read back (tst_verbal.cpp has the scale itself).
#include "QvTest.h"
#include "ModelFixture.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>
#include <QtTest>
#include <cmath>

namespace tests_verbalwindow {

class tst_verbalwindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gSuppressEnterCell = false;
        gProcess().gAutoAdvance = false;
        gProcess().gMoveNextDelay = 5;
    }

    // The sample model in a real window: a word clicked on the verbal tab is
    // recorded, saved and read back.
    void entrySurvivesSaveAndReload() {
        const QString path = QvTest::tempPath(QStringLiteral("verbal-sample.ahp"));
        QFile::remove(path);
        QvTest::buildSampleModel(path);
        {
            frmMain w;
            w.resize(900, 650);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            {
                QvTest::Prompts p;
                p->expectFile(Prompt::Kind::OpenFile, path);
                p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
                FileCommandsOver::mnuFileOpen_Click(w, 1);
                QV_VERIFY_PROMPTS(p);
            }
            w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
            // The node's kept mode chooses the tab.
            w.model().store().mcNodeinfo.Item(QStringLiteral("N1")).jMode = QStringLiteral("V");
            w.assessment()->subAssessmentPairwise();
            QCOMPARE(w.Tab1->CurrTab(), 2);
            FlexGrid *g = w.judgmentFlex();
            g->setRow(1);
            g->setCol(2);
            QTest::mouseClick(w.pairwiseView()->lblvrb[13], Qt::LeftButton);   // lower "Strong": 5 for the column element
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("5.0"));
            w.assessment()->subRecordJudgmentsInFlex();
            QvTest::Prompts p;
            w.model().subFileSave();
            QV_VERIFY_PROMPTS(p);
            w.model().mPromptAssumeOK = true;
            w.subDiscardWindow();
        }
        QvTest::OpenModel back(path);
        QVERIFY(back.opened);
        QVERIFY(std::fabs(back.m.mcJudgments.Item(QStringLiteral("N1N2N3")).j - 0.2) < 1e-9);
    }
};

QV_TEST_MAIN(tst_verbalwindow)

} // namespace tests_verbalwindow
#include "tst_verbalwindow.moc"
