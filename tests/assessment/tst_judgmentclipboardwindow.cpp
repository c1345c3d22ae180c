// Judgments and priorities through the clipboard from the real main window's
// tools (offscreen): the copy layout with the window's compare caption and
// red cells as reciprocals, the question that keeps everything as it was,
// and the priorities pane's copy (tst_judgmentclipboard.cpp pastes over a
// model alone).
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "assessment/AssessmentCommands.h"
#include "mainwindow/PrioritiesPane.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <QScopeGuard>

namespace tests_judgmentclipboardwindow {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A shown main window with the goal N1 over n children, opened on the numerical
// tab, every judgment cell holding a black 9.0 unless told otherwise.
struct Clip : PairwiseWindow {
    FlexGrid *open(int n, bool fill = true) {
        NodeInfo *goal = node(QString(), "N1", "Goal", 1, false);
        goal->jMode = QStringLiteral("N");
        goal->jType = QStringLiteral("I");
        m.assessment()->showType(QStringLiteral("I"));
        for (int i = 2; i <= n + 1; ++i) node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("E%1").arg(i));
        select(QStringLiteral("N1"));
        m.assessment()->showMode(QStringLiteral("N"));
        m.assessment()->subAssessmentPairwise();
        FlexGrid *g = m.judgmentFlex();
        if (fill)
            for (int r = 1; r <= n; ++r)
                for (int c = r + 1; c <= n; ++c) set(r, c, QStringLiteral("9.0"), false);
        // The cluster counts as complete already: no completion question.
        m.assessment()->mMissingBefore = 0;
        return g;
    }
    // The upper cells as "text" or "text r" (red), "-" when empty, row by row.
    QString upper() { return upperCells(); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static void setClipboard(const QString &t) { QGuiApplication::clipboard()->setText(t); }
    void paste(bool noPrompt = true) { m.assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt); }
};

} // namespace

class tst_judgmentclipboardwindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gSuppressEnterCell = false;
        gProcess().gAutoAdvance = false;
    }

    // The caption, an empty line, the whole grid; a red cell goes out as 1 over
    // its number and is shown afterwards in the long format. Nothing is marked changed.
    void copyLayout() {
        QvTest::Prompts p;
        Clip f;
        FlexGrid *g = f.open(3);
        f.set(1, 2, QStringLiteral("3.0"), false);
        f.set(1, 3, QStringLiteral("3.0"), true);
        f.set(2, 3, QStringLiteral("2.33333"), false);
        const QString caption = f.m.mvElWRT->text();
        QVERIFY(caption.startsWith(QStringLiteral("Compare the relative importance with respect to: ")));
        f.m.model().mJdgInClusterChanged = false;
        f.m.model().mCalcNeeded = false;
        f.setClipboard(QStringLiteral("old"));
        const int row = g->Row(), col = g->Col();
        f.m.tlbMain_ToolClick(QStringLiteral("ID_AssessmentEditCopyToClipboard"));
        const QString expected = caption + QStringLiteral("\r\r") +
                                 QStringLiteral("\tE2\tE3\tE4\r"
                                                "E2\t\t3.0\t0.333333333333333\r"
                                                "E3\t\t\t2.33333\r"
                                                "E4\t\t\t");
        QCOMPARE(Clip::clipboard(), expected);
        QCOMPARE(f.upper(), QStringLiteral("3.0 3.0r 2.33333"));
        QCOMPARE(QPair(g->Row(), g->Col()), QPair(row, col));
        QVERIFY(!f.m.model().mJdgInClusterChanged && !f.m.model().mCalcNeeded);
        QV_VERIFY_PROMPTS(p);
    }

    // The command asks first; No leaves the grid, the flags and the clipboard as they were.
    void questionFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(Prompt::vbNo);
        QTest::newRow("yes") << int(Prompt::vbYes);
    }
    void questionFirst() {
        QFETCH(int, answer);
        QvTest::Prompts p;
        Clip f;
        f.open(3);
        Clip::setClipboard(QStringLiteral("3\t5\t7"));
        f.m.model().mJdgInClusterChanged = false;
        f.m.model().mCalcNeeded = false;
        p->expectMessage(answer, QStringLiteral("Replace judgments with judgments from clipboard?"));
        f.m.tlbMain_ToolClick(QStringLiteral("ID_AssessmentEditPasteJudgmentsFromClipboard"));
        const bool yes = answer == Prompt::vbYes;
        QCOMPARE(f.upper(), yes ? QStringLiteral("3.0 5.0 7.0") : QStringLiteral("9.0 9.0 9.0"));
        QCOMPARE(f.m.model().mJdgInClusterChanged, yes);
        if (!yes) QVERIFY(!f.m.model().mCalcNeeded);
        QCOMPARE(Clip::clipboard(), QStringLiteral("3\t5\t7"));
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the priorities ------------------------------------------------------------------

    void prioritiesCopy() {
        QvTest::Prompts p;
        Clip f;
        f.open(2);
        if (!f.m.flxPriorities()) f.m.prioritiesPane().subCreatePrioritiesPane();
        FlexGrid *g = f.m.flxPriorities();
        QVERIFY(g);
        g->setRows(3);
        g->setCols(2);
        g->setTextMatrix(0, 0, QStringLiteral("Element"));
        g->setTextMatrix(0, 1, QStringLiteral("Priority"));
        g->setTextMatrix(1, 0, QStringLiteral("E2"));
        g->setTextMatrix(1, 1, QStringLiteral(".600"));
        g->setTextMatrix(2, 0, QStringLiteral("E3"));
        g->setTextMatrix(2, 1, QStringLiteral(".400"));
        f.m.tlbMain_ToolClick(QStringLiteral("ID_CalculatedEditCopyToClipboard"));
        QCOMPARE(Clip::clipboard(), QStringLiteral("Element\tPriority\rE2\t.600\rE3\t.400"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_judgmentclipboardwindow)

} // namespace tests_judgmentclipboardwindow
#include "tst_judgmentclipboardwindow.moc"
