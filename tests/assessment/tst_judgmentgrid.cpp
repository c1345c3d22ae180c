// The judgment grid over a model alone (offscreen): building it from the
// judgments and from values, the numerical scale and slider, entries, the
// calculate picture, the bars, the undo list, recording into the records of
// the cluster the grid was built for, and posting. tst_judgmentgridwindow.cpp
// has the keys typed, a new model, the window's width and a save and reload.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "AssessmentRecords.h"
#include "assessment/PairwiseView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/Functions.h"
#include "shell/TabSupport.h"
#include "platform/db/Connection.h"
#include "assessment/AssessmentCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cmath>
#include <stdexcept>
#include "engine/EngineSupport.h"

#include <QScopeGuard>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_judgmentgrid {

namespace {

// A red cell stands for the reciprocal of its number: "4.0" in red is 1/4 for the row element
// against the column element, the same text in black is 4. A check of the text alone would miss
// half of the judgment, which is why many checks below come in pairs of text and colour.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QString kRecord = QStringLiteral("Record judgments and calculate?");

// A shown pairwise view with the goal N1 over the given children.
struct Grid : PairwiseModel {
    // The window's tools that the commands set and the tests read.
    Grid() {
        for (const char *k : {"ID_AssessmentEditX_3", "ID_PicCalculateRed", "ID_PicCalculateYellow", "ID_PicCalculateGreen"}) tool(k);
    }
    // The order of `children` fixes the grid: the first id is row and column 1, the second is 2,
    // and so on, whatever the ids are. Each element is named "E " plus its id, so a heading such
    // as "E N10" tells which node a row belongs to. The goal's jMode "N" makes the pairwise
    // command open the numerical tab.
    void cluster(const QStringList &children) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (const QString &c : children) node("N1", c, QStringLiteral("E ") + c);
    }
    // Makes a cell current as the user does (the current-cell handler runs).
    void at(int r, int c) {
        // The move takes two steps, so the cell in the new row and the old column is current in
        // between. From (1,3), at(3,3) is on the diagonal after the first step already.
        judgmentFlex()->setRow(r);
        judgmentFlex()->setCol(c);
    }
    // A click is the press followed by the release; the entry needs both handlers, in this order.
    // The index gives the judgment: 9 is 1.0, an index i below 9 gives 10 - i in black, one above
    // 9 gives i - 8 in red. So label(3) enters 7.0 and label(14) enters a red 6.0, that is 1/6.
    void label(int i, int button = 1) {
        assessment()->Label1_MouseDown(i, button);
        assessment()->Label1_MouseUp(i, button);
    }
    PairwiseView &view() { return *pairwiseView(); }
    bool toolEnabled(const char *key) { return tools.Tools(QString::fromLatin1(key)).Enabled(); }
    bool toolVisible(const char *key) { return tools.Tools(QString::fromLatin1(key)).Visible(); }
};

// `b` is the expected value. The tolerance is relative above 1 and absolute below it, because of
// the max with 1.0: for 1/3 and 1e-14 the margin is 1e-14 itself. A NaN in `a` makes the
// comparison false and so fails the check.
bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

// Any prompt fails with an exception, as a failing step does.
struct Throwing : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { throw std::runtime_error("prompt failed"); }
};

} // namespace

// Every test builds its own model, so no judgment or grid passes from one to the next. What does
// outlive a test is state of the whole process: gSuppressEnterCell, the prompt responder and the
// default locale. The first is reset in init(); a test that changes one of the others has to put
// it back itself.
class tst_JudgmentGrid : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. A check that fails returns
    // from the test at once, and a flag left up by it would keep the current-cell handler from
    // running in the tests after it.
    void init() { gProcess().gSuppressEnterCell = false; }

    // ---- construction ----------------------------------------------------------------------

    void buildsFromRecords() {
        // Ids are ordered as text, so "N10" comes before "N2" and "N3", while the rows keep the
        // order of the children. A record is always kept with the id that sorts first as its N1;
        // when the row holds the other one, the grid has to turn the value round before it shows
        // it.
        Grid f;
        f.cluster({"N2", "N10", "N3"});
        f.judgment("N1", "N10", "N2", 3);      // N10 sorts first: row N2 against N10 is 1/3
        f.judgment("N1", "N2", "N3", 0.25);    // row N2 against N3: 0.25, shown as 4 in red
        // Put into the store directly, so that the record can carry a note with j 0. Its key is
        // the node compared under followed by the two ids in text order. A record that exists is
        // thus not yet a judgment: j 0 has to leave the cell empty, or the cluster would count one
        // judgment too many.
        Judgment &noted = f.model.store().mcJudgments.Add(Judgment{"N1", "N10", "N3", "0", "why", 0.0, false}, "N1N10N3");
        (void)noted;
        FlexGrid *g = f.open();
        QCOMPARE(f.model.mAbort, 0);
        QCOMPARE(f.tabs.CurrTab(), 1);
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("E N2"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("E N10"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QCOMPARE(f.fore(1, 2), kRed);
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
        QCOMPARE(f.fore(1, 3), kRed);
        QCOMPARE(g->TextMatrix(2, 3), QString());   // j 0 with a note: missing
        // Judgments live in the upper triangle only. The diagonal and the lower triangle are
        // painted grey, here checked with one cell of each, (3,3) and (2,1).
        QCOMPARE(g->Cell(flexcpBackColor, 2, 1).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(g->Cell(flexcpBackColor, 3, 3).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(f.model.mNodeInFlex, QStringLiteral("N1"));
        QCOMPARE(f.tabs.CurrTab(), 1);
        QVERIFY(g->isVisible());
        // The first cell of the next order is current, its pair in the captions.
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(f.view().lblLeft[1]->text(), QStringLiteral("E N2"));
        QCOMPARE(f.view().lblRight[1]->text(), QStringLiteral("E N10"));
        // The compare question above the grid names the node compared under.
        QVERIFY2(f.view().lblWrt[1]->text().startsWith(QStringLiteral("Compare ")) &&
                     f.view().lblWrt[1]->text().contains(QStringLiteral("with respect to: Goal")),
                 qPrintable(f.view().lblWrt[1]->text()));
        // Building moves the current cell and the tab by program, and these flags must be down
        // again afterwards. With gSuppressEnterCell still up, for instance, the next cell the user
        // enters would not reach the slider and the captions.
        QVERIFY(!f.host().mSettingUpJudgmentFlex() && !gProcess().gSuppressEnterCell && !f.host().mIGtabClick());
    }

    void refusesSmallClusters_data() {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << 0 << "There are no alternatives or elements below current node to compare";
        QTest::newRow("one") << 1 << "There must be at least two factors for pairwise comparisons.";
    }
    // N2 is the node to compare under, first as a leaf in a model without alternatives, then with
    // N3 as its single child. After the message the caller learns of the refusal from mAbort, and
    // mNodeInFlex stays empty, so that no later recording takes the unbuilt grid for a cluster of
    // N2.
    void refusesSmallClusters() {
        QFETCH(int, children);
        QFETCH(QString, message);
        Grid f;
        f.node(QString(), "N1", "Goal", 1);
        f.node("N1", "N2", "Only");
        if (children == 1) f.node("N2", "N3", "Child");
        f.select("N2");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        f.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.model.mAbort != 0);
        QVERIFY(!f.judgmentFlex()->isVisible());
        QVERIFY(!f.host().mSettingUpJudgmentFlex());
        QVERIFY(f.model.mNodeInFlex.isEmpty());
    }

    // An increasing curve under N2 with the values 6, 0 and 2: adjacent pairs
    // only, the zero alternative dormant while some priority is not 0.
    void buildsFromValues_data() {
        QTest::addColumn<bool>("priority");
        QTest::newRow("with priorities") << true;
        QTest::newRow("all priorities 0") << false;
    }
    // In order of value the alternatives are A2 (0), A3 (2), A1 (6). A1 and A3 are neighbours,
    // which gives 6 / 2 = 3.0 in black at (1,3). A1 and A2 are not, so (1,2) stays empty; A2 and
    // A3 are, but no ratio can be formed with 0, so (2,3) is empty too, whether A2 is dormant or
    // not.
    void buildsFromValues() {
        QFETCH(bool, priority);
        Grid f;
        f.node(QString(), "N1", "Goal", 1);
        f.node("N1", "N2", "Cost");
        const double values[] = {6, 0, 2};
        for (int i = 0; i < 3; ++i) {
            const QString aid = QStringLiteral("A%1").arg(i + 1);
            f.alt(aid, QStringLiteral("Site %1").arg(i + 1));
            QvTest::addValue(f.model.store().mcAltsValues, aid, QStringLiteral("N2"), values[i]);
            // Only A1 ever gets a priority other than 0, and only in the first data row. In the
            // second row all three are 0, and then the zero value of A2 must not make it dormant.
            f.prty(aid, "N2", priority && i == 0 ? 0.5 : 0.0);
        }
        f.formula("N2", "1");
        f.select("N2");
        f.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        FlexGrid *g = f.judgmentFlex();
        QCOMPARE(g->TextMatrix(1, 2), QString());
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("3.0"));
        QCOMPARE(f.fore(1, 3), kBlack);
        QCOMPARE(g->TextMatrix(2, 3), QString());
        QCOMPARE(bool(f.assessment()->mGridCluster.dormant[2]), priority);
        QVERIFY(!f.assessment()->mGridCluster.dormant[1] && !f.assessment()->mGridCluster.dormant[3]);
        QVERIFY(f.model.mCalcNeeded);
    }

    // The function takes the ratio itself, not the number shown: 0.5 is below 1, so it is written
    // as 1 / 0.5 = 2.000 in red, while 2.0 keeps its number and turns the cell black again. The
    // text has three decimals here, unlike the one decimal of a label's entry.
    void ratioIntoACell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        f.open();
        f.assessment()->setFlexTextAndColor(0.5f, 1, 3);
        FlexGrid *g = f.judgmentFlex();
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("2.000"));
        QCOMPARE(f.fore(1, 3), kRed);
        QVERIFY(g->Cell(flexcpFontBold, 1, 3).toBool());
        f.assessment()->setFlexTextAndColor(2.0f, 1, 3);
        QCOMPARE(f.fore(1, 3), kBlack);
        QVERIFY(g->Cell(flexcpFontBold, 1, 3).toBool());
        // The dormant flags count from 1 like the grid's rows and columns. With element 2 dormant,
        // a ratio for (1,2) is dropped and the cell stays empty.
        f.assessment()->mGridCluster.dormant[2] = true;
        f.assessment()->setFlexTextAndColor(5.0f, 1, 2);
        QCOMPARE(g->TextMatrix(1, 2), QString());
    }

    // ---- the numerical scale -----------------------------------------------------------------

    void labels_data() {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("9 left") << 1 << "9.0" << false;
        QTest::newRow("2 left") << 8 << "2.0" << false;
        QTest::newRow("1") << 9 << "1.0" << false;
        QTest::newRow("2 right") << 10 << "2.0" << true;
        QTest::newRow("9 right") << 17 << "9.0" << true;
    }
    // The rows take both ends, the middle and the two neighbours of the middle, where the colour
    // changes side. The slider uses the same numbering as the labels, so after a click on label 10
    // it stands at 10 and the cell reads 2.0 in red.
    void labels() {
        QFETCH(int, label);
        QFETCH(QString, text);
        QFETCH(bool, red);
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        QCOMPARE(f.view().Label1[label]->text(), PairwiseView::labelCaption(label));
        f.at(1, 2);
        f.label(label);
        QCOMPARE(g->TextMatrix(1, 2), text);
        QCOMPARE(f.fore(1, 2), red ? kRed : kBlack);
        QCOMPARE(f.view().Slider[1]->value(), label);
        QVERIFY(f.model.mJdgInClusterChanged && f.model.mCalcNeeded);
        QVERIFY(f.model.mcJudgments.Count() == 0);   // only the cell changed
    }

    // Black v belongs at 10 - v and red v at 8 + v. Halves go to the even position: black 2.5 is
    // 7.5 and gives 8, black 3.5 is 6.5 and gives 6, red 2.5 is 10.5 and gives 10. Rounding halves
    // upwards would give 7 and 11 for the last two. A cell without a readable number rests in the
    // middle, at 9, whatever its colour.
    void sliderPositions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<int>("position");
        QTest::newRow("black 2.5 to the even 8") << "2.5" << false << 8;
        QTest::newRow("black 3.5 to the even 6") << "3.5" << false << 6;
        QTest::newRow("red 2.5 to the even 10") << "2.5" << true << 10;
        QTest::newRow("red 9") << "9.0" << true << 17;
        QTest::newRow("empty") << "" << false << 9;
        QTest::newRow("unreadable") << "x" << true << 9;
    }
    void sliderPositions() {
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(int, position);
        QCOMPARE(PairwiseView::positionOfCell(text, red), position);
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.set(1, 2, text, red);
        // The slider follows the cell here, and the cell must not follow back. Were the slider's
        // change taken for an entry, a 2.5 would be rounded to the 2.0 of position 8 merely by
        // entering its cell.
        f.assessment()->setSliderValue();
        QCOMPARE(f.view().Slider[1]->value(), position);
        QCOMPARE(g->TextMatrix(1, 2), text);   // setting the slider writes nothing
    }

    // The opposite way to setSliderValue(): here a change of the slider counts as the user's
    // entry. Position 12 gives 12 - 8 = 4.0 in red. QSlider signals only a real change of its
    // value, so the position set has to differ from the one it rests at.
    void sliderMoveWritesTheCell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 3);
        f.view().Slider[1]->setValue(12);   // as a drag does
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
        QCOMPARE(f.fore(1, 3), kRed);
        // Whatever the entry does with this flag on its way, it must be down at the end, or it
        // would still be in force for the next cell change.
        QVERIFY(!f.host().gAdvanceAfterEntry());
    }

    void labelWithoutCurrentCell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        {
            // With the handler suppressed, the grid goes to its corner without anything else
            // noticing. The click on label 5 then has no judgment cell to write to and has to fall
            // back on (1,2), the cell that opening made current.
            FlagGuard<bool> s(gProcess().gSuppressEnterCell, true);
            g->setRow(0);
            g->setCol(0);
        }
        f.label(5);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("5.0"));
    }

    // Protection sits on the node compared under, here N1, and holds for every way of entry. Two
    // messages are expected for two attempts: the label's press and release together count as one.
    // The cell must come out empty and black, as the refusal comes before anything is written.
    void frozenClusterRefusesEntries() {
        Grid f;
        f.cluster({"N2", "N3"});
        f.model.store().mcNodeDefs.Item("N1").ProtectedJudgments = true;
        FlexGrid *g = f.open();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Judgments are frozen");
        p->expectMessage(Prompt::vbOK, "Judgments are frozen");
        f.label(3);
        f.assessment()->InvertCell();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g->TextMatrix(1, 2), QString());
        QCOMPARE(f.fore(1, 2), kBlack);
    }

    // ---- typed entries -------------------------------------------------------------------------

    void validation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("editor");
        QTest::newRow("letter") << "abc" << "Please enter a number" << "abc";
        QTest::newRow("zero") << "0" << "Please enter a number or expression >= 1..." << "0";
        QTest::newRow("below 1") << "1/4" << "Please enter a number or expression >= 1..." << "0.25";
        QTest::newRow("not an expression") << "2*" << "Please enter a number or expression >= 1..." << "0";
        QTest::newRow("expression") << "2*3" << "" << "6";
        QTest::newRow("one") << "1" << "" << "1";
        QTest::newRow("empty") << "" << "" << "";
    }
    // Validation puts the result of an expression into the editor before it tests the limit. So
    // "1/4" is refused with 0.25 left in the editor, "2*" with 0, and "2*3" passes as 6. Text such
    // as "abc" is left as typed and gets a message of its own. The empty text is allowed, since it
    // stands for no judgment.
    void validation() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, editor);
        Grid f;
        f.cluster({"N2", "N3"});
        FlexGrid *g = f.open();
        f.at(1, 2);
        g->EditCell();
        // setEditText() and EditText() work on an open editor, so the cell must really be in edit
        // mode before the handler is called by hand.
        QVERIFY(g->IsEditing());
        g->setEditText(typed);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        bool cancel = false;
        f.assessment()->Flex_ValidateEdit(1, 1, 2, cancel);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(cancel, !message.isEmpty());
        QCOMPARE(g->EditText(), editor);
        g->FinishEditing(false);
    }

    void committedEntries_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("whole number") << "8" << "8.0" << "";
        QTest::newRow("decimals") << "2.25" << "2.25" << "";
        QTest::newRow("many decimals") << "2.123456" << "2.123" << "";
        QTest::newRow("too large") << "123456789" << "" << "Number too large";
    }
    // The text goes straight into the cell, as the grid has it when an edit has been taken, and
    // Flex_AfterEdit then puts it in shape: "8" becomes 8.0, 2.25 stays, and 2.123456 is cut to
    // three decimals. A number too large is reported and the cell emptied, so that neither the
    // typed text nor a shortened one remains.
    void committedEntries() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 2);
        // The cell is red beforehand to show that typing replaces the number and not the
        // direction: 8 typed into a red cell means 1/8.
        f.pairwiseView()->setReciprocal(g, 1, 2, true);
        g->setTextMatrix(1, 2, typed);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.assessment()->Flex_AfterEdit(1, 1, 2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g->TextMatrix(1, 2), cell);
        if (message.isEmpty()) QCOMPARE(f.fore(1, 2), kRed);   // the cell keeps its colour
    }

    void keysInTheGrid() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 2);
        g->setTextMatrix(1, 2, QStringLiteral("3.0"));
        // The key is passed by reference, and a handler that has used it sets it to 0, so that the
        // grid does not act on it a second time. The variable must therefore be set again before
        // each call.
        int key = Qt::Key_I;
        f.assessment()->Flex_KeyDown(1, key, 4);   // Alt+I inverts
        QCOMPARE(key, 0);
        QCOMPARE(f.fore(1, 2), kRed);
        key = Qt::Key_I;
        f.assessment()->Flex_KeyDown(1, key, 4);
        QCOMPARE(f.fore(1, 2), kBlack);
        key = Qt::Key_Delete;
        f.assessment()->Flex_KeyDown(1, key, 0);
        QCOMPARE(g->TextMatrix(1, 2), QString());
        // Typing into the lower triangle does nothing; a mode letter never enters a cell.
        int ch = '5';
        f.assessment()->Flex_KeyPressEdit(1, 2, 1, ch);
        QCOMPARE(ch, 0);
        ch = 'n';
        f.assessment()->Flex_KeyPressEdit(1, 1, 2, ch);
        QCOMPARE(ch, 0);
        QCOMPARE(f.tabs.CurrTab(), 1);
        ch = '7';
        f.assessment()->Flex_KeyPressEdit(1, 1, 2, ch);
        QCOMPARE(ch, int('7'));
    }

    // Cells fall into three kinds when they become current. An upper cell is remembered in
    // mLastRow and mLastCol. The diagonal sends the cursor back to the remembered cell. A row
    // header stays current but leaves the memory alone, which is how mLastCol is still 3 after
    // at(2, 0).
    void diagonalReturnsToTheLastJudgmentCell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 3);
        QCOMPARE(f.model.mLastRow, 1);
        QCOMPARE(f.model.mLastCol, 3);
        f.at(3, 3);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 3);
        QVERIFY(!gProcess().gSuppressEnterCell);
        // A row header is current without a return: the slider rests, the last judgment cell stays.
        f.at(2, 0);
        QCOMPARE(g->Col(), 0);
        QVERIFY(f.host().mNoJudgmentCell());
        QVERIFY(!f.view().Slider[1]->isEnabled());
        QCOMPARE(f.model.mLastCol, 3);
        QCOMPARE(f.view().lblLeft[1]->text(), QStringLiteral("E N3"));
        f.at(1, 2);
        QVERIFY(!f.host().mNoJudgmentCell() && f.view().Slider[1]->isEnabled());
        // A key that moved the cursor onto the diagonal brings it back on release.
        {
            // The suppressed handler leaves the cursor standing on (2,2), which a normal move
            // would not allow. Flex_KeyUp is then the step that has to notice it and go back to
            // (1,2), the last upper cell entered.
            FlagGuard<bool> s(gProcess().gSuppressEnterCell, true);
            g->setRow(2);
            g->setCol(2);
        }
        f.assessment()->Flex_KeyUp(1);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 2);
        // The copy of the grid's texts for the group windows: one empty row and column more.
        g->setTextMatrix(1, 3, "4.0");
        // The copy uses the grid's own indexes, headings in row and column 0. For three elements
        // the grid has 4 rows and the copy 5, with index 4 empty throughout.
        const auto texts = f.assessment()->JudgmentsInFlexArray();
        QCOMPARE(texts.size(), std::size_t(5));
        QCOMPARE(texts[0][1], QStringLiteral("E N2"));
        QCOMPARE(texts[1][3], QStringLiteral("4.0"));
        QVERIFY(texts[4][4].isEmpty() && texts[4][0].isEmpty());
    }

    // ---- the calculate picture, bars and missing judgments -------------------------------------

    void calculatePicture_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("dormantRow");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("missing");
        QTest::newRow("one judgment") << QStringList{"1,2"} << 0 << "ID_PicCalculateRed" << 2;
        QTest::newRow("spanning, one missing") << QStringList{"1,2", "2,3"} << 0 << "ID_PicCalculateYellow" << 1;
        QTest::newRow("complete") << QStringList{"1,2", "2,3", "1,3"} << 0 << "ID_PicCalculateGreen" << 0;
        QTest::newRow("none") << QStringList{} << 0 << "ID_PicCalculateRed" << 3;
        QTest::newRow("dormant element left out") << QStringList{"1,3"} << 2 << "ID_PicCalculateGreen" << 0;
    }
    // Red means that the judgments do not link all active elements, yellow that they do but some
    // pair is open, green that no pair is open. With three elements "1,2" leaves the third
    // unlinked; adding "2,3" links all three and leaves only (1,3) open. With element 2 dormant a
    // single pair remains, so one judgment is complete.
    void calculatePicture() {
        QFETCH(QStringList, cells);
        QFETCH(int, dormantRow);
        QFETCH(QString, shown);
        QFETCH(int, missing);
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        // This has to come after open(), because building the grid works out the dormant flags
        // itself.
        if (dormantRow) f.assessment()->mGridCluster.dormant[dormantRow] = true;
        for (const QString &c : cells) g->setTextMatrix(c.section(',', 0, 0).toInt(), c.section(',', 1).toInt(), "2.0");
        f.assessment()->setCalcIconColor();
        for (const char *k : {"ID_PicCalculateRed", "ID_PicCalculateYellow", "ID_PicCalculateGreen"})
            QCOMPARE(f.toolVisible(k), shown == QLatin1String(k));
        QCOMPARE(f.assessment()->NumMissingJudgmentsInFlex(), missing);
    }

    // Dormant elements are squeezed out and the others move up: grid rows 1, 3, 4 become matrix
    // rows 1, 2, 3. The red 3.0 at grid (1,3) is thus A[1][2] = 1/3, and (3,4) is A[2][3] = 2. The
    // 7.0 at (1,2) touches the dormant element and counts nowhere. Of the three active pairs two
    // are judged, so one is missing.
    void reducedMatrixSkipsDormant() {
        Grid f;
        f.cluster({"N2", "N3", "N4", "N5"});
        FlexGrid *g = f.open();
        f.assessment()->mGridCluster.dormant[2] = true;
        f.set(1, 3, "3.0", true);
        g->setTextMatrix(3, 4, "2.0");
        g->setTextMatrix(1, 2, "7.0");
        Functions::SingleMatrix A = Functions::NewMatrix(4);
        int judgments = 0, active = 0;
        f.assessment()->FlexToSpansMatrix(A, judgments, active);
        QCOMPARE(active, 3);
        QCOMPARE(judgments, 2);
        QCOMPARE(A[1][2], 1.0f / 3.0f);
        QCOMPARE(A[2][3], 2.0f);
        QCOMPARE(f.assessment()->NumMissingJudgmentsInFlex(), 1);
    }

    // The three judgments say 2, 1 and 1/2, which priorities of 0.4, 0.2 and 0.4 meet exactly: 0.4
    // / 0.2 = 2, 0.4 / 0.4 = 1, 0.2 / 0.4 = 1/2. Hence bars of 40, 20 and 40 percent and an
    // inconsistency of 0.00, shown in the last row of the unused lower triangle.
    void barsAndInconsistency() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        // Consistent: 0.4, 0.2, 0.4.
        g->setTextMatrix(1, 2, "2.0");
        g->setTextMatrix(1, 3, "1.0");
        f.set(2, 3, "2.0", true);
        // Cells written directly go past the entry commands, which would have marked the
        // calculation as due. It is marked by hand here and again after the bar is changed.
        f.model.mCalcNeeded = true;
        f.assessment()->CalculateAndSetBars();
        QCOMPARE(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 40.0);
        QCOMPARE(g->Cell(flexcpFloodPercent, 2, 0).toDouble(), 20.0);
        QCOMPARE(g->Cell(flexcpFloodColor, 1, 0).value<QColor>(), QColor(192, 192, 255));
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("Incon: 0.00"));
        QVERIFY(f.model.mcJudgments.Count() == 0);   // nothing recorded
        // A dragged bar: the others follow its fill.
        g->setCell(flexcpFloodPercent, 2, 0, 40.0);
        // The number is the row of the dragged bar. Its fill went from 20 to 40, a factor of 2, so
        // the other two go from 40 to 80 percent. The fills then no longer add up to 100: only
        // their proportions keep the judgments.
        f.host().setMWhatIf(2);
        f.model.mCalcNeeded = true;
        f.assessment()->CalculateAndSetBars();
        QCOMPARE(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 80.0);
        QCOMPARE(g->Cell(flexcpFloodPercent, 3, 0).toDouble(), 80.0);
        QCOMPARE(g->Cell(flexcpFloodPercent, 2, 0).toDouble(), 40.0);
        // Erasing the only link of an element takes the bars and the text away.
        f.host().setMWhatIf(0);
        // With (1,3) cleared, (1,2) is the last judgment that links element 1. Erasing it leaves
        // only the pair (2,3), from which no priority for element 1 can be drawn.
        g->setTextMatrix(1, 3, QString());
        f.at(1, 2);
        f.assessment()->eraseJudgment();
        QVERIFY(f.toolVisible("ID_PicCalculateRed"));
        QCOMPARE(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 0.0);
        QCOMPARE(g->TextMatrix(3, 1), QString());
    }

    // ---- undo -------------------------------------------------------------------------------------

    void undo() {
        // A step is added when a cell's judgment really changes, by typing, inverting or clicking
        // a label, and each undo takes back the newest step. The tool is enabled exactly while
        // there is something to undo, and undoing an empty list does nothing.
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        f.judgment("N1", "N2", "N3", 3);
        FlexGrid *g = f.open();
        QVERIFY(!f.toolEnabled("ID_AssessmentEditX_3"));
        f.assessment()->subUndoJudgmentChange();   // nothing to undo
        f.at(1, 2);
        g->setTextMatrix(1, 2, "5");
        f.assessment()->Flex_AfterEdit(1, 1, 2);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("5.0"));
        QCOMPARE(f.view().mcChangedJudgments->Count(), 1);
        QVERIFY(f.toolEnabled("ID_AssessmentEditX_3"));
        // Moving away and back adds nothing.
        f.at(1, 3);
        f.at(1, 2);
        QCOMPARE(f.view().mcChangedJudgments->Count(), 1);
        f.assessment()->subUndoJudgmentChange();
        // The judgment comes back as a ratio written in three decimals, so it reads 3.000 where a
        // freshly opened grid shows 3.0. The judgment is the same.
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.000"));
        QCOMPARE(f.fore(1, 2), kBlack);
        QVERIFY(!f.toolEnabled("ID_AssessmentEditX_3"));
        // Two inversions, two undos: the colour from before both.
        f.assessment()->InvertCell();
        f.assessment()->InvertCell();
        QCOMPARE(f.view().mcChangedJudgments->Count(), 2);
        // The colours run black, red, black over the two inversions. The first undo must therefore
        // give red and only the second black; keeping just the oldest state would show black at
        // once.
        f.assessment()->subUndoJudgmentChange();
        QCOMPARE(f.fore(1, 2), kRed);
        f.assessment()->subUndoJudgmentChange();
        QCOMPARE(f.fore(1, 2), kBlack);
        QVERIFY(!gProcess().gSuppressEnterCell);
        // Two label clicks: two steps; the same label twice: no second step.
        f.label(3);
        f.label(2);
        f.label(2);
        QCOMPARE(f.view().mcChangedJudgments->Count(), 2);
        // Opening again empties the list.
        f.assessment()->subAssessmentPairwise();
        QCOMPARE(f.view().mcChangedJudgments->Count(), 0);
        QVERIFY(!f.toolEnabled("ID_AssessmentEditX_3"));
    }

    // ---- recording ---------------------------------------------------------------------------------

    void recordingKeys_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("j");
        QTest::newRow("red, ids as text") << "N2" << "N10" << "3.0" << true << "N1N10N2" << 3.0;
        QTest::newRow("black, in order") << "N3" << "N5" << "3.0" << false << "N1N3N5" << 3.0;
        QTest::newRow("red, in order") << "N3" << "N5" << "3.0" << true << "N1N3N5" << 0.333333333333333;
        QTest::newRow("black, swapped") << "N5" << "N3" << "4.0" << false << "N1N3N5" << 0.25;
        QTest::newRow("single precision") << "N3" << "N5" << "1.1" << false << "N1N3N5" << 1.10000002384186;
        QTest::newRow("alternatives") << "A12" << "A3" << "2.0" << false << "N1A12A3" << 2.0;
    }
    // A record holds its ids in text order, and the judgment turns with them. A red 3.0 for N2
    // against N10 is 1/3, stored as 3 under N1N10N2; a black 4.0 for N5 against N3 is stored as
    // 0.25 under N1N3N5. A12 sorts before A3, so that pair stays as it stands.
    void recordingKeys() {
        QFETCH(QString, row);
        QFETCH(QString, col);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(QString, key);
        QFETCH(double, j);
        Grid f;
        if (row.startsWith('A')) {
            // The goal has no children in this case, so the alternatives are what is compared
            // under it.
            f.node(QString(), "N1", "Goal", 1)->jMode = QStringLiteral("N");
            f.alt(row, "first");
            f.alt(col, "second");
        } else {
            f.cluster({row, col});
        }
        f.open();
        f.set(1, 2, text, red);
        // set() writes the cell without the flag an entry would raise, so the test raises it and
        // can then see that recording takes it down.
        f.model.mJdgInClusterChanged = true;
        f.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.model.mcJudgments.Count(), 1);
        const Judgment *r = f.model.mcJudgments.Find(key);
        QVERIFY(r);
        QCOMPARE(f.model.mcJudgments.KeyAt(1), key);
        QCOMPARE(r->N1 + r->N2, key.mid(2));
        // The margin is tight enough to fix the precision. The number 1.1 has passed through
        // single precision and is stored as 1.10000002384186, yet the reciprocal of 3 is taken in
        // double precision: a single-precision 1/3 would already be off in the eighth decimal.
        QVERIFY2(near(r->j, j, 1e-14), qPrintable(QString::number(r->j, 'g', 17)));
        QCOMPARE(r->PID, QStringLiteral("0"));
        QVERIFY(r->Changed);
        QVERIFY(f.model.mJdgChanged && f.model.mEditsNotInWorkingCopy && !f.model.mJdgInClusterChanged);
        QVERIFY(!gProcess().gSuppressEnterCell);
    }

    // Under German settings the grid shows the judgments the program's way
    // (2.5); recording them, and the consistency drawn from them, read them so.
    void germanLocaleKeepsTheJudgments() {
        // In German number format the comma is the decimal sign and the point groups digits, so
        // "2.5" read by the user's locale would not give 2.5. The scope guard restores the locale
        // even when a check returns early, and being declared before the model it does so after
        // the model is gone.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Grid f;
        f.cluster({"N2", "N3"});
        f.judgment("N1", "N2", "N3", 2.5);
        FlexGrid *g = f.open();
        QCOMPARE(g->TextMatrix(1, 2).left(3), QStringLiteral("2.5"));
        f.model.mJdgInClusterChanged = true;
        f.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.model.mcJudgments.Item("N1N2N3").j, 2.5);
    }

    // Emptying a cell does not remove its record: j becomes 0 and the record is marked changed, so
    // that the change can still be written. An empty cell that never had a record creates none.
    // The pair with the dormant element keeps its stored 5 although the cell says 9.0.
    void recordingChanges() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        f.judgment("N1", "N2", "N3", 2);
        f.judgment("N1", "N2", "N4", 5);   // its row's element is made dormant below
        FlexGrid *g = f.open();
        f.assessment()->mGridCluster.dormant[3] = true;
        g->setTextMatrix(1, 2, QString());   // emptied: j 0 and changed
        g->setTextMatrix(1, 3, "9.0");       // dormant column: untouched
        f.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.model.mcJudgments.Item("N1N2N3").j, 0.0);
        QVERIFY(f.model.mcJudgments.Item("N1N2N3").Changed);
        QCOMPARE(f.model.mcJudgments.Item("N1N2N4").j, 5.0);
        QVERIFY(!f.model.mcJudgments.Item("N1N2N4").Changed);
        QCOMPARE(f.model.mcJudgments.Count(), 2);   // the empty (2,3) creates nothing
        // Recording an unchanged grid marks nothing.
        for (Judgment &r : f.model.store().mcJudgments) r.Changed = false;
        f.assessment()->subRecordJudgmentsInFlex();
        for (const Judgment &r : f.model.mcJudgments) QVERIFY(!r.Changed);
        QCOMPARE(f.model.mcLLcritFormulas.Item("N1").FType, QStringLiteral("9"));
    }

    // The node click lays out the next node's cluster before the grid is left:
    // the grid still records into its own cluster.
    void recordsTheClusterTheGridWasBuiltFor() {
        Grid f;
        f.cluster({"N2", "N3"});
        f.node("N2", "N5", "E N5");
        f.node("N2", "N6", "E N6");
        FlexGrid *g = f.open();
        g->setTextMatrix(1, 2, "4.0");
        f.select("N2");
        // From here the engine's cluster holds N5 and N6, and the grid's node name is cleared
        // below as well. The recording can only reach N1N2N3 through what the grid kept when it
        // was built. Taking the ids from the engine's cluster would file the 4.0 under N2N5N6.
        Nodes::setClusterNIDs(f.model, f.tn("N2"));
        f.model.mNodeInFlex.clear();
        f.assessment()->subRecordJudgmentsInFlex();
        QVERIFY(f.model.mcJudgments.Exists("N1N2N3"));
        QVERIFY(!f.model.mcJudgments.Exists("N2N5N6"));
        QCOMPARE(f.model.mcJudgments.Item("N1N2N3").j, 4.0);
        // And its priorities go to that cluster's elements.
        Nodes::setClusterNIDs(f.model, f.tn("N2"));
        QvTest::calculateTheGrid(f.model, *f.assessment(), 2, 2);
        QVERIFY(near(f.model.mcNodeinfo.Item("N2").Lpriority, 0.8));
        QCOMPARE(f.model.mcNodeinfo.Item("N5").Lpriority, 0.0);
    }

    void recordingKeepsRatingsAndStepFormulas_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("intensities");
        QTest::addColumn<QString>("after");
        QTest::newRow("no formula") << "" << false << "9";
        QTest::newRow("none") << "8" << false << "9";
        QTest::newRow("ratings") << "4" << false << "4";
        QTest::newRow("step") << "5" << false << "5";
        QTest::newRow("ratings, intensities compared") << "4" << true << "4";
    }
    // Recording pairwise judgments sets the formula type to 9 when there is none or when it is 8.
    // Types 4 and 5 stay, also when the pairs compared are the intensities of N2 instead of the
    // alternatives. A missing formula record is read as an empty string, so the check would show
    // it as a difference.
    void recordingKeepsRatingsAndStepFormulas() {
        QFETCH(QString, before);
        QFETCH(bool, intensities);
        QFETCH(QString, after);
        Grid f;
        f.node(QString(), "N1", "Goal", 1);
        f.node("N1", "N2", "Cost");
        if (!before.isEmpty()) f.formula("N2", before);
        if (intensities) {
            for (const char *iid : {"I1", "I2"}) f.intensity("N2", iid, QStringLiteral("Level ") + QLatin1String(iid), 0);
            f.assessment()->compareIntensities(true);
        } else {
            f.alt("A1", "one");
            f.alt("A2", "two");
        }
        f.select("N2");
        f.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        FlexGrid *g = f.judgmentFlex();
        g->setTextMatrix(1, 2, "3.0");
        f.assessment()->subRecordJudgmentsInFlex();
        const llCritFormula *fo = f.model.mcLLcritFormulas.Find("N2");
        QCOMPARE(fo ? fo->FType : QString(), after);
        QCOMPARE(f.model.mcJudgments.Count(), 1);
    }

    // ---- a whole cluster through the grid ------------------------------------------------------------

    void judgingAClusterGivesTheEnginesPriorities() {
        // Follows one cluster the whole way: six label clicks, the question, the records, the
        // priorities. The same judgments are then calculated a second time without the grid, and
        // both results must agree.
        Grid f;
        f.cluster({"N2", "N3", "N4", "N5"});
        FlexGrid *g = f.open();
        // Each triple is row, column and label. The labels enter 7, 1/4, 8, 3, 1/6 and 1/8, which
        // are not consistent, so the comparison with the engine covers more than the simple case
        // where any method gives the same priorities.
        const int cells[][3] = {{1, 2, 3}, {1, 3, 12}, {1, 4, 2}, {2, 3, 7}, {2, 4, 14}, {3, 4, 16}};
        QvTest::Prompts p;
        // One question is expected for six entries: it comes with the sixth, when the last open
        // pair is filled. The answer has to be in place before the loop, because the question is
        // asked from within the label's click.
        p->expectMessage(Prompt::vbYes, kRecord);
        for (const auto &c : cells) {
            f.at(c[0], c[1]);
            f.label(c[2]);
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.tabs.CurrTab(), 0);
        QVERIFY(!f.host().mRecordingJudgments() && !gProcess().gSuppressEnterCell && !f.model.mJdgInClusterChanged);
        QCOMPARE(f.model.mcJudgments.Count(), 6);
        QCOMPARE(f.model.mcJudgments.Item("N1N2N3").j, 7.0);
        QVERIFY(near(f.model.mcJudgments.Item("N1N3N5").j, 1.0 / 6.0, 1e-14));
        std::vector<double> fromGrid;
        for (const char *k : {"N2", "N3", "N4", "N5"}) fromGrid.push_back(f.model.mcNodeinfo.Item(k).Lpriority);
        QVERIFY(f.model.mcNodeinfo.Item("N1").Assessed);
        QVERIFY(g->TextMatrix(1, 2) == QStringLiteral("7.0"));
        // The engine from the stored judgments alone.
        for (const char *k : {"N2", "N3", "N4", "N5"}) f.model.store().mcNodeinfo.Item(k).Lpriority = 0;
        Nodes::CalculateWRT(f.model, f.tn("N1"));
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            const double e = f.model.mcNodeinfo.Item(QStringLiteral("N%1").arg(i + 2)).Lpriority;
            QVERIFY2(near(fromGrid[i], e, 1e-6), qPrintable(QStringLiteral("%1: %2 / %3").arg(i).arg(fromGrid[i]).arg(e)));
            sum += e;
        }
        QVERIFY(near(sum, 1.0, 1e-5));
    }

    // A cluster of two is complete with one judgment, and label 6 enters 4.0. In quiet mode that
    // entry is recorded without the question, and the sensitivity suggestion stays away although
    // its flag is on.
    void quietCompletionRecordsWithoutAsking() {
        Grid f;
        f.cluster({"N2", "N3"});
        f.model.mbQuiet = true;
        f.model.mPromptToShowSensitivity = true;
        f.open();
        f.at(1, 2);
        QvTest::Prompts p;   // no question, no suggestion
        f.label(6);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcJudgments.Item("N1N2N3").j, 4.0);
        // A complete cluster asks nothing on a change.
        f.model.mbQuiet = false;
        f.assessment()->showMode(QStringLiteral("N"));
        f.open();
        f.at(1, 2);
        f.label(2);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- posting, saving and reopening -------------------------------------------------------------------

    void postingWritesChangedJudgmentsOnce() {
        // The open pair (1,3) gives no row, so two rows are written, with the red 2.0 stored as
        // 0.5. The rows are then deleted behind the model's back: as posting goes by the Changed
        // marks, which the first run has cleared, the second run leaves the table empty.
        QvTest::ModelFile file;
        Grid f;
        f.model.mAdoCn = file.connection();
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        g->setTextMatrix(1, 2, "3.0");
        f.set(2, 3, "2.0", true);
        f.assessment()->subPostJudgmentsInFlex();
        QCOMPARE(file.scalar("SELECT COUNT(*) FROM Judgments WHERE PID = 0").toInt(), 2);
        QCOMPARE(file.scalar("SELECT J FROM Judgments WHERE WRT = 'N1' AND N1 = 'N3' AND N2 = 'N4'").toDouble(), 0.5);
        QVERIFY(!f.model.mJdgChanged);
        for (const Judgment &r : f.model.mcJudgments) QVERIFY(!r.Changed);
        file.exec("DELETE FROM Judgments");
        f.assessment()->subPostJudgmentsInFlex();   // nothing changed: nothing written
        QCOMPARE(file.scalar("SELECT COUNT(*) FROM Judgments").toInt(), 0);
    }

    // ---- the cluster of a node ------------------------------------------------------------------

    void clusterOfANode_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("nids");
        QTest::addColumn<QString>("dormant");
        QTest::newRow("children in tree order") << 0 << "N5 N3 N7" << "000";
        QTest::newRow("reordered by priority") << 1 << "N3 N7 N5" << "100";
        QTest::newRow("equal priorities keep their order") << 2 << "N5 N3 N7" << "000";
        QTest::newRow("alternatives, the ideal without a record") << 3 << "A1 A0 A2" << "010";
        QTest::newRow("intensities of the current objective") << 4 << "I1 I3" << "1000";
        QTest::newRow("no active alternatives") << 5 << "" << "";
    }
    // The node decides what is compared: a parent gives its children, a leaf the alternatives, or
    // its own intensities when these are being compared. With N8 below it, N7 is a parent and N8
    // is the leaf used by kinds 3 to 5.
    void clusterOfANode() {
        QFETCH(int, kind);
        QFETCH(QString, nids);
        QFETCH(QString, dormant);
        PairwiseModel f;
        f.node(QString(), "N1", "Goal", 1);
        const double lp[] = {kind == 2 ? 0.3 : 0.2, kind == 2 ? 0.3 : 0.5, 0.3};
        int i = 0;
        for (const char *k : {"N5", "N3", "N7"}) f.node("N1", k, k, lp[i++]);
        f.node("N7", "N8", "leaf");
        f.model.store().mcNodeinfo.Item("N3").Dormant = kind == 1;
        // Sorting goes from the highest priority down, 0.5, 0.3, 0.2, and the dormant flag travels
        // with its element: N3 moves to the front and so does its 1. With three equal priorities
        // the sort must be stable, or the tree order would be lost.
        f.model.mReorderB4Compare = kind == 1 || kind == 2;
        QString wrt = QStringLiteral("N1");
        if (kind == 3) {
            wrt = QStringLiteral("N8");
            for (const char *a : {"A1", "A0", "A2"}) f.alt(a, a);
            // Only A2 is given a priority. A1 has none either, yet A0 alone is expected to be
            // dormant, so a missing record by itself does not do it.
            f.prty("A2", "N8", 0.4);
        } else if (kind == 4) {
            wrt = QStringLiteral("N8");
            f.node("N7", "N9", "other leaf");
            const char *rows[][3] = {{"N8", "I1", "0"}, {"N9", "I2", "0"}, {"N8", "I3", "0"}, {"N9", "I4", "0"}};
            for (const auto &r : rows)
                QvTest::addIntensityOf(f.model.store().mcLLcritIntensities, QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), 0).Dormant =
                    r[1] == QLatin1String("I1");
            f.assessment()->compareIntensities(true);
        } else if (kind == 5) {
            wrt = QStringLiteral("N8");
        }
        f.select(wrt);
        int n = -1;
        Nodes::setClusterNIDs(f.model, f.tn(wrt), n, f.assessment()->comparison());
        QStringList got;
        for (int k = 1; k <= n; ++k) got << engineScratch(f.model).ClusterNIDs[k];
        QCOMPARE(got.join(' '), nids);
        QString flags;
        // Read to the end of the array instead of to n, since the two can differ: the intensities
        // give two ids but four flags. Slot 0 is unused in both arrays. Code that pairs flags with
        // elements has to stop at n.
        for (std::size_t k = 1; k < engineScratch(f.model).ClusterDormantFlags.size(); ++k) flags += engineScratch(f.model).ClusterDormantFlags[k] ? '1' : '0';
        QCOMPARE(flags, dormant);
    }

    // When intensities are compared but the node has none, the call leaves everything as the
    // previous layout had it: n keeps the 2 passed in, and the array keeps N2 and N3 behind its
    // unused slot 0. The first call, made before intensities are switched on, puts them there.
    void intensitiesWithoutRecordsKeepTheCluster() {
        PairwiseModel f;
        f.node(QString(), "N1", "Goal", 1);
        f.node("N1", "N2", "A");
        f.node("N1", "N3", "B");
        f.select("N1");
        Nodes::setClusterNIDs(f.model, f.tn("N1"));
        f.assessment()->compareIntensities(true);
        int n = 2;
        Nodes::setClusterNIDs(f.model, f.tn("N1"), n, f.assessment()->comparison());
        QCOMPARE(n, 2);
        QCOMPARE(engineScratch(f.model).ClusterNIDs.size(), std::size_t(3));
        QCOMPARE(engineScratch(f.model).ClusterNIDs[2], QStringLiteral("N3"));
    }

    // ---- nothing leaves the grid frozen ---------------------------------------------------------

    void failingStepsClearTheGuards() {
        // N2 has a single child, so the setup wants to show its message, and the responder throws
        // from within. The flags can then only be down if they are released while the exception
        // passes through.
        Grid f;
        f.node(QString(), "N1", "Goal", 1)->jMode = QStringLiteral("N");
        f.node("N1", "N2", "Only");
        f.node("N2", "N3", "Its child");
        f.select("N2");
        const auto previous = Prompt::responder();
        Prompt::setResponder(std::make_shared<Throwing>());
        bool threw = false;
        try {
            f.assessment()->showMode(QStringLiteral("N"));
            f.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        } catch (const std::exception &) {
            threw = true;
        }
        // Restored before the checks, since a failed check leaves the function at once and the
        // throwing responder would stay in place for the tests that follow.
        Prompt::setResponder(previous);
        QVERIFY(threw);
        QVERIFY(!f.host().mSettingUpJudgmentFlex());
        QVERIFY(!Engine::calcState().gFlexChangedByProgram);
        // The completion question fails while the cluster is recorded.
        Grid g;
        g.cluster({"N2", "N3"});
        g.open();
        g.at(1, 2);
        Prompt::setResponder(std::make_shared<Throwing>());
        threw = false;
        try {
            // Label 4 enters 6.0, the only judgment of a cluster of two, so the question comes up
            // in the middle of the entry. Three flags must be released from there, and the cell
            // handler must still run afterwards, as mLastCol shows.
            g.label(4);
        } catch (const std::exception &) {
            threw = true;
        }
        Prompt::setResponder(previous);
        QVERIFY(threw);
        QVERIFY(!gProcess().gSuppressEnterCell && !g.host().mRecordingJudgments() && !g.host().mIGtabClick());
        // The grid still answers the user.
        g.at(1, 2);
        QCOMPARE(g.model.mLastCol, 2);
    }

    // Before any cluster is built (the options dialog redraws the bars at any time).
    void unbuiltGridIsQuiet() {
        // No cluster is opened, so the grid has no elements and no current judgment. Each command
        // has to find that out for itself and return without a prompt, a record or a flag left up.
        Grid f;
        f.cluster({"N2", "N3"});
        QvTest::Prompts p;
        f.assessment()->CalculateAndSetBars();
        f.assessment()->setCalcIconColor();
        f.assessment()->setSliderValue();
        QCOMPARE(f.assessment()->NumMissingJudgmentsInFlex(), 0);
        f.assessment()->InvertCell();
        f.assessment()->eraseJudgment();
        f.label(4);
        f.assessment()->subUndoJudgmentChange();
        f.assessment()->subRecordJudgmentsInFlex();   // no node in the grid, none selected: nothing
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcJudgments.Count(), 0);
        QVERIFY(!gProcess().gSuppressEnterCell);
    }

    // A participant's mode comes from the model file; a node without a row there keeps the mode.
    void participantWithoutStoredMode() {
        // The mode is looked up in the file at each opening. Without a row for participant 2 the
        // mode N set before stays in force; once a row with G is there, the next opening reads it
        // and goes to tab 3, although the goal's own jMode is still N.
        QvTest::ModelFile file;
        Grid f;
        f.model.mAdoCn = file.connection();
        f.cluster({"N2", "N3", "N4"});
        f.model.mPID = 2;
        f.select("N1");
        f.assessment()->showMode(QStringLiteral("N"));
        QvTest::Prompts p;
        f.assessment()->subAssessmentPairwise();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.assessment()->mode(), QStringLiteral("N"));   // no stored mode: the mode of the node opened before
        QCOMPARE(f.tabs.CurrTab(), 1);
        QCOMPARE(f.judgmentFlex()->Rows(), 4);
        file.exec("INSERT INTO NodeInfo (PID, NID, JMode) VALUES (2, 'N1', 'G')");
        f.assessment()->subAssessmentPairwise();
        QCOMPARE(f.assessment()->mode(), QStringLiteral("G"));
        QCOMPARE(f.tabs.CurrTab(), 3);
        QCOMPARE(f.judgmentFlex()->Rows(), 4);   // the graphical tab's grid is built alike
    }
};

QV_TEST_MAIN(tst_JudgmentGrid)

} // namespace tests_judgmentgrid
#include "tst_judgmentgrid.moc"
