// The verbal scale of the real pairwise view over a model alone (offscreen):
// each word and each place between two words writes the judgment of its
// scale position, the vertical slider shows the current cell's judgment, a
// word without a judgment cell asks for one, and a right click moves on.
// tst_verbalwindow.cpp records, saves and reads back an entry on the window.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "assessment/AssessmentCommands.h"

#include <QLabel>
#include <QSlider>
#include <cmath>

namespace tests_verbal {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A shown pairwise view with the goal N1 over the given children, opened on the verbal tab.
struct Verbal : PairwiseModel {
    FlexGrid *open(const QStringList &children) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("V");
        for (const QString &c : children) node("N1", c, QStringLiteral("E ") + c);
        select(QStringLiteral("N1"));
        assessment()->showMode(QStringLiteral("V"));
        assessment()->subAssessmentPairwise();
        return judgmentFlex();
    }
    void at(int r, int c) {
        judgmentFlex()->setRow(r);
        judgmentFlex()->setCol(c);
    }
    void click(int i, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(view().lblvrb[i], b); }
    PairwiseView &view() { return *pairwiseView(); }
};

} // namespace

class tst_Verbal : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gSuppressEnterCell = false;
        gProcess().gAutoAdvance = false;
        gProcess().gMoveNextDelay = 5;
    }

    // Each place of the scale: its caption, the judgment it writes and the colour.
    void scale_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        const char *const words[] = {"Extreme", "", "Very Strong", "", "Strong", "", "Moderate", "", "Equal",
                                     "", "Moderate", "", "Strong", "", "Very Strong", "", "Extreme"};
        for (int i = 1; i <= 17; ++i) {
            const int j = i <= 9 ? 10 - i : i - 8;
            QTest::addRow("lblvrb(%d)", i) << i << QString::fromLatin1(words[i - 1]) << QStringLiteral("%1.0").arg(j) << (i >= 10);
        }
    }
    void scale() {
        QFETCH(int, i);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, red);
        Verbal f;
        FlexGrid *g = f.open({"N2", "N3", "N4"});
        QCOMPARE(f.tabs.CurrTab(), 2);
        QCOMPARE(f.view().lblvrb[i]->text(), caption);
        QVERIFY(f.view().lblvrb[i]->isVisible());
        // Only "Equal" is blue.
        QCOMPARE(f.view().lblvrb[i]->styleSheet().contains(QStringLiteral("rgb(0, 0, 255)")), i == 9);
        f.at(1, 3);
        f.click(i);
        QCOMPARE(g->TextMatrix(1, 3), text);
        QCOMPARE(f.fore(1, 3), red ? kRed : kBlack);
        QCOMPARE(f.view().Slider[2]->value(), i);
        QVERIFY(f.model.mJdgInClusterChanged);
        // And back: the position shown for the cell once it is entered again.
        f.at(1, 2);
        QCOMPARE(f.view().Slider[2]->value(), 9);
        f.at(1, 3);
        QCOMPARE(f.view().Slider[2]->value(), i);
    }

    // The slider follows the current cell on the verbal tab. (tst_judgmentgrid's
    // sliderPositions looks alike but checks the numerical grid's slider, whose
    // positions differ: the two stay apart.)
    void sliderFromTheCell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("position");
        QTest::newRow("red 5: next to the lower Strong") << "5.0" << true << 13;
        QTest::newRow("black 5: the upper Strong") << "5.0" << false << 5;
        QTest::newRow("empty: Equal") << "" << false << 9;
        QTest::newRow("red 9: the lower Extreme") << "9.0" << true << 17;
    }
    void sliderFromTheCell() {
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(int, position);
        Verbal f;
        FlexGrid *g = f.open({"N2", "N3", "N4"});
        f.set(1, 3, text, red);
        f.at(1, 3);
        QCOMPARE(f.view().Slider[2]->value(), position);
        QVERIFY(f.view().Slider[2]->isEnabled());
        // A slider move writes the cell.
        f.view().Slider[2]->setValue(12);
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
        QCOMPARE(f.fore(1, 3), kRed);
    }

    // In the header column a word asks for a cell and writes nothing; a number of the numerical scale still writes.
    void wordWithoutAJudgmentCell() {
        Verbal f;
        FlexGrid *g = f.open({"N2", "N3", "N4"});
        f.at(1, 0);
        QVERIFY(f.host().mNoJudgmentCell());
        QVERIFY(!f.view().Slider[2]->isEnabled());
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Move to a cell in the matrix before making judgment"));
            f.click(7);
            QV_VERIFY_PROMPTS(p);
        }
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 1; c < g->Cols(); ++c)
                if (r != c) QCOMPARE(g->TextMatrix(r, c), QString());
        QVERIFY(!f.model.mJdgInClusterChanged);
        f.assessment()->Label1_MouseDown(5, 1);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("5.0"));
    }

    // A right click on a word moves to the next judgment after the delay; a
    // later click on the frame outside the words starts the move again.
    void rightClickMovesOn() {
        Verbal f;
        FlexGrid *g = f.open({"N2", "N3", "N4"});
        f.at(1, 2);
        f.click(11, Qt::RightButton);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QTRY_COMPARE(g->Col(), 3);
        QCOMPARE(g->Row(), 1);
        QTest::mouseClick(f.view().frameVerbScale, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_COMPARE(g->Row(), 2);
        // A left click with auto-advance off stays.
        f.at(1, 2);
        f.click(3);
        QTest::qWait(40);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
    }
};

QV_TEST_MAIN(tst_Verbal)

} // namespace tests_verbal
#include "tst_verbal.moc"
