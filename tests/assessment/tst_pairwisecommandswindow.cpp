// Erasing a node's or a plex's judgments of a model file opened in the real
// main window (offscreen), with its revert copy, and nothing erased when the
// copy is refused (tst_pairwisecommands.cpp has the other pairwise commands).
#include "QvTest.h"
#include "common/ProcessState.h"
#include "ModelFixture.h"
#include "WindowFixture.h"
#include "mainwindow/frmMain.h"
#include "assessment/AssessmentCommands.h"
#include "model/ModelContext.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace tests_pairwisecommandswindow {

namespace {

const QString kEraseNode = QStringLiteral("OK to erase judgments with with respect to current node?");
const QString kErasePlex = QStringLiteral("OK to erase judgments with with respect current node and all other nodes in this plex?");

// A model file: the goal N1 over N2 (with N4 and N5) and N3, with judgments
// under N1 and N2.
QString modelFile(const QString &name) {
    const QString path = QvTest::tempModelPath(name);
    // A file left by an earlier run would still hold its rows, and the inserts below would add to
    // them.
    QFile::remove(path);
    QvTest::ModelFile f(path);
    // N5 is the highest key used, so the next free number is 6.
    f.setNextNodeID(6);
    // SOrder runs depth first: the children of N2 come before its sibling N3.
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
               "VALUES (?, ?, ?, ?, 0, 0, 0)",
               {{2, "N2", "Cost", "N1"}, {3, "N4", "Low", "N2"}, {4, "N5", "High", "N2"}, {5, "N3", "Site", "N1"}});
    // The priorities agree with the judgments below: 0.25 against 0.75 is a ratio of 0.333333.
    f.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority, Assessed, Eigenvalue, NumMissing, JMode) VALUES (0, ?, ?, -1, 2, 0, 'N')",
               {{"N2", 0.25}, {"N3", 0.75}, {"N4", 0.25}, {"N5", 0.75}});
    f.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, ?, ?, ?, ?)",
               {{"N1", "N2", "N3", 0.333333}, {"N2", "N4", "N5", 0.333333}});
    return path;
}

// Stops the whole run when the load fails, since the tests would otherwise go on to check an empty
// model.
void open(frmMain &m, const QString &path) {
    QvTest::loadInWindow(m, path);
    if (m.model().mAppFilename.isEmpty()) qFatal("the model did not open");
}

// The key joins the parent and the two compared nodes, so N2N4N5 is N4 against N5 under N2. A
// judgment with no record reads as 0.0, so erased covers both a removed record and one set to
// zero.
double j(frmMain &m, const QString &key) {
    const Judgment *r = m.model().mcJudgments.Find(key);
    return r ? r->j.value() : 0.0;
}

} // namespace

class tst_pairwisecommandswindow : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    void eraseNode_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refuseCopy");
        QTest::addColumn<bool>("erased");
        QTest::newRow("yes") << int(Prompt::vbYes) << false << true;
        QTest::newRow("no") << int(Prompt::vbNo) << false << false;
        // Answering yes is not enough: without a revert copy the judgments must stay.
        QTest::newRow("revert copy refused") << int(Prompt::vbYes) << true << false;
    }
    void eraseNode() {
        QFETCH(int, answer);
        QFETCH(bool, refuseCopy);
        QFETCH(bool, erased);
        // Declared before the window and so destroyed after it, which keeps the prompt answers in
        // place while the window loads and closes.
        QvTest::Prompts p;
        frmMain m;
        open(m, modelFile(QStringLiteral("erasenode")));
        QVERIFY(m.model().mFacilitator);
        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        // Taken before the erase, as the description of the revert copy is checked against it
        // afterwards.
        const QString caption = m.mtv->Nodes("N2").Text();
        const int backups = m.model().mcBackups.Count();
        m.model().changes().setUnsavedByHand(false);
        // The question comes first and the copy is tried only after a yes, so the two messages of
        // a refused copy are expected after it.
        p->expectMessage(answer, kEraseNode);
        if (refuseCopy) {
            // No room for another copy and none that may give way to it.
            m.model().mMaxBackups = 0;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Only 0 backups are allowed."));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No revert copy of the model could be taken"));
        }
        m.assessment()->mnuAssessmentEraseNode_Click();
        QV_VERIFY_PROMPTS(p);
        // One comparison serves all three rows: the judgment is gone exactly when the row says
        // erased.
        QCOMPARE(j(m, "N2N4N5") == 0.0, erased);
        QCOMPARE(j(m, "N1N2N3"), 0.333333);   // the other node keeps its judgments
        if (erased) {
            QCOMPARE(m.model().mcBackups.Count(), backups + 1);
            // The collection counts from 1, so the item at Count() is the newest copy.
            QCOMPARE(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description, QStringLiteral("Before Erasing Judgments for ") + caption);
            QVERIFY(m.model().mEditsNotInWorkingCopy && m.model().mJdgChanged);
        } else {
            // Neither a no nor a refused copy may leave an extra entry behind.
            QCOMPARE(m.model().mcBackups.Count(), backups);
        }
    }

    // From the goal the plex takes in the clusters of both N1 and N2. Their judgments go in one
    // command with a single revert copy, not one for each node.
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
        // Only the fixed beginning of the description is checked, not what follows it.
        QVERIFY(m.model().mcBackups.Item(m.model().mcBackups.Count()).Description.startsWith(
            QStringLiteral("Before Erasing Judgments for entire plex at ")));
    }

    // A refused copy has to stop the erase before the first node, so the judgments under both N1
    // and N2 are checked: a plex half erased would fail one of the two.
    void erasePlexRefusedCopyErasesNothing() {
        QvTest::Prompts p;
        frmMain m;
        open(m, modelFile(QStringLiteral("eraseplexrefused")));
        m.mtv->setSelectedItem(m.mtv->Nodes("N1"));
        // Set after loading, so the limit of 0 affects only the copy that the erase asks for.
        m.model().mMaxBackups = 0;
        p->expectMessage(Prompt::vbYes, kErasePlex);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Only 0 backups are allowed."));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No revert copy of the model could be taken"));
        m.assessment()->mnuAssessmentErasePlex_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(j(m, "N1N2N3"), 0.333333);
        QCOMPARE(j(m, "N2N4N5"), 0.333333);
    }
};

QV_TEST_MAIN(tst_pairwisecommandswindow)

} // namespace tests_pairwisecommandswindow
#include "tst_pairwisecommandswindow.moc"
