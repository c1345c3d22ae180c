// Judgments through the clipboard on the real judgment grid over a model
// alone (offscreen): the copy pasted back, the paste of rows of judgments and
// of a flat list, the meaning of each pasted field and texts that fit no
// layout. tst_judgmentclipboardwindow.cpp has the window's tools and panes.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "assessment/AssessmentCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <QScopeGuard>

namespace tests_judgmentclipboard {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A shown pairwise view with the goal N1 over n children, opened on the numerical
// tab, every judgment cell holding a black 9.0 unless told otherwise.
struct Clip : PairwiseModel {
    FlexGrid *open(int n, bool fill = true) {
        NodeInfo *goal = node(QString(), "N1", "Goal", 1, false);
        goal->jMode = QStringLiteral("N");
        goal->jType = QStringLiteral("I");
        assessment()->showType(QStringLiteral("I"));
        for (int i = 2; i <= n + 1; ++i) node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("E%1").arg(i));
        select(QStringLiteral("N1"));
        assessment()->showMode(QStringLiteral("N"));
        assessment()->subAssessmentPairwise();
        FlexGrid *g = judgmentFlex();
        if (fill)
            for (int r = 1; r <= n; ++r)
                for (int c = r + 1; c <= n; ++c) set(r, c, QStringLiteral("9.0"), false);
        // The cluster counts as complete already: no completion question.
        assessment()->mMissingBefore = 0;
        return g;
    }
    // The upper cells as "text" or "text r" (red), "-" when empty, row by row.
    QString upper() { return upperCells(); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static void setClipboard(const QString &t) { QGuiApplication::clipboard()->setText(t); }
    void paste(bool noPrompt = true) { assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt); }
};

} // namespace

class tst_JudgmentClipboard : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gSuppressEnterCell = false;
        gProcess().gAutoAdvance = false;
    }

    // ---- the copy ----------------------------------------------------------------------

    // Copied and pasted back, every judgment returns to two decimals.
    void copyThenPaste() {
        QvTest::Prompts p;
        Clip f;
        f.open(3);
        f.set(1, 2, QStringLiteral("3.0"), false);
        f.set(1, 3, QStringLiteral("3.0"), true);
        f.set(2, 3, QStringLiteral("2.33333"), false);
        f.assessment()->mnuAssmentEditCopyToClipboard();
        for (int r = 1; r <= 3; ++r)
            for (int c = r + 1; c <= 3; ++c) f.set(r, c, QString(), false);
        f.model.mJdgInClusterChanged = false;
        const int undo = f.pairwiseView()->mcChangedJudgments->Count();
        f.paste();
        QCOMPARE(f.upper(), QStringLiteral("3.0 3.0r 2.33"));
        QVERIFY(f.model.mJdgInClusterChanged);
        QVERIFY(!Engine::calcState().gFlexChangedByProgram);
        QCOMPARE(f.pairwiseView()->mcChangedJudgments->Count(), undo);
        // The paste changes only the grid: nothing is recorded yet.
        QCOMPARE(f.model.mcJudgments.Count(), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the paste ----------------------------------------------------------------------

    void paste_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        // Two elements: any single number is the one judgment.
        QTest::newRow("2: fraction") << 2 << "0.2" << "5.0r";
        QTest::newRow("2: negative") << 2 << "-3" << "3.0r";
        QTest::newRow("2: number") << 2 << "4" << "4.0";
        QTest::newRow("2: above the scale") << 2 << "25" << "25.0";
        QTest::newRow("2: zero") << 2 << "0" << "-";
        // Three elements.
        QTest::newRow("list on one line") << 3 << "3\t5\t7" << "3.0 5.0 7.0";
        QTest::newRow("one row") << 3 << "3\t5" << "3.0 5.0 9.0";
        QTest::newRow("rows") << 3 << "3\t5\r\t2" << "3.0 5.0 2.0";
        QTest::newRow("one extra field") << 3 << "3\t5\t7\t8" << "3.0 5.0 7.0";
        QTest::newRow("two extra fields") << 3 << "3\t5\t7\t8\t9" << "9.0 9.0 9.0";
        QTest::newRow("list one per line") << 3 << "3\r5\r7\r" << "3.0 5.0 7.0";
        QTest::newRow("list on one line ended") << 3 << "3\t5\t7\r" << "3.0 5.0 7.0";
        QTest::newRow("lines ended by line feeds") << 3 << "3\n5\n7" << "3.0 5.0 7.0";
        QTest::newRow("rows ended by CR LF") << 3 << "3\t5\r\n\t2\r\n" << "3.0 5.0 2.0";
        QTest::newRow("fractions and blanks") << 3 << "-0.5\t0\tabc" << "2.0 - -";
        QTest::newRow("quarter") << 3 << "0.25\t1\t-1" << "4.0r 1.0 1.0r";
        QTest::newRow("copy layout clears") << 3
                                            << "Compare the relative importance with respect to: Goal\r\r\tE2\tE3\tE4\r"
                                               "E2\t\t0\tabc\rE3\t\t\t"
                                            << "- - -";
        QTest::newRow("copy layout short") << 3 << "Compare the relative preference with respect to: Goal\r\r\tE2\tE3\tE4\r"
                                                  "E2\t\t2\t0.5"
                                           << "2.0 2.0r -";
        // A copy of a type other than the five is not the copy layout: its text fits no layout.
        QTest::newRow("other caption") << 3
                                       << "Compare with respect to: Goal\r\r\tE2\tE3\tE4\rE2\t\t2\t3\rE3\t\t\t4\rE4\t\t\t"
                                       << "9.0 9.0 9.0";
        QTest::newRow("empty") << 3 << "" << "9.0 9.0 9.0";
        // Four elements: six judgments in row order.
        QTest::newRow("4: list") << 4 << "2\t3\t4\t5\t6\t7" << "2.0 3.0 4.0 5.0 6.0 7.0";
        QTest::newRow("4: rows") << 4 << "2\t3\t4\r\t5\t6\r\t\t7" << "2.0 3.0 4.0 5.0 6.0 7.0";
    }
    void paste() {
        QFETCH(int, n);
        QFETCH(QString, text);
        QFETCH(QString, cells);
        QvTest::Prompts p;
        Clip f;
        f.open(n);
        Clip::setClipboard(text);
        f.paste();
        QCOMPARE(f.upper(), cells);
        // Whatever the text, the grid counts as changed.
        QVERIFY(f.model.mJdgInClusterChanged);
        QV_VERIFY_PROMPTS(p);
    }

    // Under German settings the copy's own numbers (with a point) and the
    // user's (with a comma) both paste as they read; a fraction stays itself.
    void pasteUnderGermanLocale_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        QTest::newRow("the copy's number") << "2.5" << "2.5";
        QTest::newRow("the copy's fraction") << "0.4" << "2.5r";
        QTest::newRow("the user's number") << "2,5" << "2.5";
        QTest::newRow("the user's fraction") << "0,4" << "2.5r";
    }
    void pasteUnderGermanLocale() {
        QFETCH(QString, text);
        QFETCH(QString, cells);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QvTest::Prompts p;
        Clip f;
        f.open(2);
        Clip::setClipboard(text);
        f.paste();
        QCOMPARE(f.upper(), cells);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_JudgmentClipboard)

} // namespace tests_judgmentclipboard
#include "tst_judgmentclipboard.moc"
