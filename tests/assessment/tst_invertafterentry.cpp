// Alt+I right after a judgment was typed and taken with Return inverts that
// judgment, in a cluster of two as in a larger one: the entry that completes
// the cluster asks whether to record it at once, and a later Alt+I is an
// inversion, not that question again. On the shown window, with key clicks.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"

#include <QApplication>
#include <QtTest>

namespace tests_invertafterentry {

namespace {

// The goal N1 over n elements judged numerically, the grid shown and focused.
struct Judging : PairwiseWindow {
    FlexGrid *g = nullptr;
    explicit Judging(int n) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (int k = 2; k <= n + 1; ++k) node("N1", "N" + QByteArray::number(k), QStringLiteral("E %1").arg(k));
        gProcess().gAutoAdvance = false;
        m.mbQuiet = false;
        select(QStringLiteral("N1"));
        m.scratch().mMode = QStringLiteral("N");
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_AssessmentPairwise"));
        g = m.judgmentFlex();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        g->setFocus();
    }
    void click(int r, int c) { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(r, c).center()); }
    void typeAndReturn(const QString &keys) {
        for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void altI() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier); }
};

} // namespace

class tst_invertafterentry : public QObject {
    Q_OBJECT

private slots:
    void altIInvertsTheJudgmentJustTaken_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<QString>("after");
        QTest::newRow("two elements, cell clicked") << 2 << true << true << "3.0r";
        QTest::newRow("two elements, cell as opened") << 2 << false << true << "3.0r";
        QTest::newRow("four elements") << 4 << true << false << "3.0r - - - - -";
    }
    void altIInvertsTheJudgmentJustTaken() {
        QFETCH(int, n);
        QFETCH(bool, clicked);
        QFETCH(bool, completes);
        QFETCH(QString, after);
        Judging f(n);
        QvTest::Prompts p;
        if (clicked) f.click(1, 2);
        // The entry that fills the last missing cell asks at once; kept open by No.
        if (completes) p->expectMessage(Prompt::vbNo, QStringLiteral("Record judgments and calculate?"));
        f.typeAndReturn(QStringLiteral("3"));
        QV_VERIFY_PROMPTS(p);
        f.altI();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.upperCells(), after);
        QCOMPARE(p->asked().size(), completes ? 1 : 0);
    }
};

QV_TEST_MAIN(tst_invertafterentry)

} // namespace tests_invertafterentry

#include "tst_invertafterentry.moc"
