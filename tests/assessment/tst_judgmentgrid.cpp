// The judgment grid on a real main window (offscreen): building it from the
// judgments and from values, the numerical scale and slider, typed entries,
// the calculate picture, the bars, the undo list, recording into the records
// of the cluster the grid was built for, posting, and a save and reload.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "AssessmentFixture.h"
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
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace tests_judgmentgrid {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QString kRecord = QStringLiteral("Record judgments and calculate?");

// A shown main window with the goal N1 over the given children.
struct Grid : PairwiseWindow {
    void cluster(const QStringList &children) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (const QString &c : children) node("N1", c, QStringLiteral("E ") + c);
    }
    // Makes a cell current as the user does (the current-cell handler runs).
    void at(int r, int c) { QvTest::judgmentCellAt(m, r, c); }
    void label(int i, int button = 1) {
        m.assessment()->Label1_MouseDown(i, button);
        m.assessment()->Label1_MouseUp(i, button);
    }
    PairwiseView &view() { return *m.pairwiseView(); }
    bool toolEnabled(const char *key) { return m.tlbMain->Tools(QString::fromLatin1(key)).Enabled(); }
    bool toolVisible(const char *key) { return m.tlbMain->Tools(QString::fromLatin1(key)).Visible(); }
};

bool near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b)); }

// Any prompt fails with an exception, as a failing step does.
struct Throwing : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { throw std::runtime_error("prompt failed"); }
};

} // namespace

class tst_JudgmentGrid : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // ---- construction ----------------------------------------------------------------------

    void buildsFromRecords() {
        Grid f;
        f.cluster({"N2", "N10", "N3"});
        f.judgment("N1", "N10", "N2", 3);      // N10 sorts first: row N2 against N10 is 1/3
        f.judgment("N1", "N2", "N3", 0.25);    // row N2 against N3: 0.25, shown as 4 in red
        Judgment &noted = f.m.model().store().mcJudgments.Add(Judgment{"N1", "N10", "N3", "0", "why", 0.0, false}, "N1N10N3");
        (void)noted;
        FlexGrid *g = f.open();
        QCOMPARE(f.m.model().mAbort, 0);
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("E N2"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("E N10"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QCOMPARE(f.fore(1, 2), kRed);
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
        QCOMPARE(f.fore(1, 3), kRed);
        QCOMPARE(g->TextMatrix(2, 3), QString());   // j 0 with a note: missing
        QCOMPARE(g->Cell(flexcpBackColor, 2, 1).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(g->Cell(flexcpBackColor, 3, 3).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(f.m.model().mNodeInFlex, QStringLiteral("N1"));
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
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
        QVERIFY(!f.m.mSettingUpJudgmentFlex && !gProcess().gSuppressEnterCell && !f.m.mIGtabClick);
    }

    void refusesSmallClusters_data() {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << 0 << "There are no alternatives or elements below current node to compare";
        QTest::newRow("one") << 1 << "There must be at least two factors for pairwise comparisons.";
    }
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
        f.m.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.m.model().mAbort != 0);
        QVERIFY(!f.m.judgmentFlex()->isVisible());
        QVERIFY(!f.m.mSettingUpJudgmentFlex);
        QVERIFY(f.m.model().mNodeInFlex.isEmpty());
    }

    // An increasing curve under N2 with the values 6, 0 and 2: adjacent pairs
    // only, the zero alternative dormant while some priority is not 0.
    void buildsFromValues_data() {
        QTest::addColumn<bool>("priority");
        QTest::newRow("with priorities") << true;
        QTest::newRow("all priorities 0") << false;
    }
    void buildsFromValues() {
        QFETCH(bool, priority);
        Grid f;
        f.node(QString(), "N1", "Goal", 1);
        f.node("N1", "N2", "Cost");
        const double values[] = {6, 0, 2};
        for (int i = 0; i < 3; ++i) {
            const QString aid = QStringLiteral("A%1").arg(i + 1);
            f.alt(aid, QStringLiteral("Site %1").arg(i + 1));
            QvTest::addValue(f.m.model().store().mcAltsValues, aid, QStringLiteral("N2"), values[i]);
            f.prty(aid, "N2", priority && i == 0 ? 0.5 : 0.0);
        }
        f.formula("N2", "1");
        f.select("N2");
        f.m.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        FlexGrid *g = f.m.judgmentFlex();
        QCOMPARE(g->TextMatrix(1, 2), QString());
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("3.0"));
        QCOMPARE(f.fore(1, 3), kBlack);
        QCOMPARE(g->TextMatrix(2, 3), QString());
        QCOMPARE(bool(f.m.assessment()->mGridCluster.dormant[2]), priority);
        QVERIFY(!f.m.assessment()->mGridCluster.dormant[1] && !f.m.assessment()->mGridCluster.dormant[3]);
        QVERIFY(f.m.model().mCalcNeeded);
    }

    void ratioIntoACell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        f.open();
        f.m.assessment()->setFlexTextAndColor(0.5f, 1, 3);
        FlexGrid *g = f.m.judgmentFlex();
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("2.000"));
        QCOMPARE(f.fore(1, 3), kRed);
        QVERIFY(g->Cell(flexcpFontBold, 1, 3).toBool());
        f.m.assessment()->setFlexTextAndColor(2.0f, 1, 3);
        QCOMPARE(f.fore(1, 3), kBlack);
        QVERIFY(g->Cell(flexcpFontBold, 1, 3).toBool());
        f.m.assessment()->mGridCluster.dormant[2] = true;
        f.m.assessment()->setFlexTextAndColor(5.0f, 1, 2);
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
        QVERIFY(f.m.model().mJdgInClusterChanged && f.m.model().mCalcNeeded);
        QVERIFY(f.m.model().mcJudgments.Count() == 0);   // only the cell changed
    }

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
        f.m.assessment()->setSliderValue();
        QCOMPARE(f.view().Slider[1]->value(), position);
        QCOMPARE(g->TextMatrix(1, 2), text);   // setting the slider writes nothing
    }

    void sliderMoveWritesTheCell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 3);
        f.view().Slider[1]->setValue(12);   // as a drag does
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
        QCOMPARE(f.fore(1, 3), kRed);
        QVERIFY(!frmMain::gAdvanceAfterEntry);
    }

    void labelWithoutCurrentCell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        {
            FlagGuard<bool> s(gProcess().gSuppressEnterCell, true);
            g->setRow(0);
            g->setCol(0);
        }
        f.label(5);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("5.0"));
    }

    void frozenClusterRefusesEntries() {
        Grid f;
        f.cluster({"N2", "N3"});
        f.m.model().store().mcNodeDefs.Item("N1").ProtectedJudgments = true;
        FlexGrid *g = f.open();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Judgments are frozen");
        p->expectMessage(Prompt::vbOK, "Judgments are frozen");
        f.label(3);
        f.m.assessment()->InvertCell();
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
    void validation() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, editor);
        Grid f;
        f.cluster({"N2", "N3"});
        FlexGrid *g = f.open();
        f.at(1, 2);
        g->EditCell();
        QVERIFY(g->IsEditing());
        g->setEditText(typed);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        bool cancel = false;
        f.m.assessment()->Flex_ValidateEdit(1, 1, 2, cancel);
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
    void committedEntries() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 2);
        f.m.pairwiseView()->setReciprocal(g, 1, 2, true);
        g->setTextMatrix(1, 2, typed);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.m.assessment()->Flex_AfterEdit(1, 1, 2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g->TextMatrix(1, 2), cell);
        if (message.isEmpty()) QCOMPARE(f.fore(1, 2), kRed);   // the cell keeps its colour
    }

    // Typing on the keyboard as the user does: a digit typed on a cell, empty
    // or holding a value, enters it with Return, also right after another
    // Return, without a double-click.
    void typedOnTheKeyboard() {
        QvTest::Prompts p;
        Grid f;
        f.m.model().mbQuiet = true;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.m.activateWindow();
        if (!QTest::qWaitForWindowActive(&f.m)) QSKIP("the platform activates no window");
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 2);
        // Each key goes where the focus is, as the user's keys do.
        auto target = [&]() -> QWidget * { return QApplication::focusWidget(); };
        auto type = [&](const QString &keys) {
            for (QChar ch : keys) QTest::keyClick(target(), ch.toLatin1());
            QTest::keyClick(target(), Qt::Key_Return);
        };
        type(QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        const int r = g->Row(), c = g->Col();
        type(QStringLiteral("5"));
        QCOMPARE(g->TextMatrix(r, c), QStringLiteral("5.0"));
        // A cell that has a value takes a new one the same way.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
        QCOMPARE(g->Col(), 2);
        type(QStringLiteral("7"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        QV_VERIFY_PROMPTS(p);
    }

    // File > New after a cluster of the sample's alternatives was judged: the
    // new model's views show nothing of the model that was closed.
    void aNewModelShowsNothingOfTheOldOne() {
        QvTest::Prompts p;
        const QString dir = QvTest::tempPath(QStringLiteral("newafter"));
        QDir().mkpath(dir);
        const QString path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
        TreeFixture t;
        t.m.resize(1000, 700);
        t.m.show();
        t.m.model().mPromptToShowSensitivity = false;
        QvTest::loadWithoutName(t.m, path, *p);
        t.select("N8");   // Parking: a cluster of the five alternatives
        t.m.hierarchyCommands().TV_NodeClick(1, t.tn("N8"));
        QCOMPARE(t.m.flxAlts->TextMatrix(0, 0).isEmpty() && t.m.flxAlts->TextMatrix(0, 1).isEmpty(), false);
        t.m.assessment()->showMode(QStringLiteral("N"));
        t.m.assessment()->subAssessmentPairwise();
        QCOMPARE(t.m.judgmentFlex()->Rows(), 6);
        t.m.model().changes().setUnsavedByHand(false);
        t.m.model().mJdgInClusterChanged = false;
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/Fresh"));
        p->expectDialog(QStringLiteral("frmLongInputBox"), false);
        FileCommandsOver::mnuFileNew_Click(t.m);
        QCOMPARE(t.m.model().mAppFilename, dir + QStringLiteral("/Fresh.ahp"));
        QCOMPARE(t.m.model().mcAltsActive.Count(), 0);
        QCOMPARE(t.m.Tab1->CurrTab(), 0);
        for (int r = 0; r < t.m.flxAlts->Rows(); ++r)
            for (int c = 0; c < t.m.flxAlts->Cols(); ++c)
                QVERIFY2(t.m.flxAlts->TextMatrix(r, c).trimmed().isEmpty(), qPrintable(t.m.flxAlts->TextMatrix(r, c)));
        for (int i = 1; i <= 3; ++i) QVERIFY(t.m.pairwiseView()->Flex[i]->Rows() <= 1);
        QV_VERIFY_PROMPTS(p);
    }

    void keysInTheGrid() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 2);
        g->setTextMatrix(1, 2, QStringLiteral("3.0"));
        int key = Qt::Key_I;
        f.m.assessment()->Flex_KeyDown(1, key, 4);   // Alt+I inverts
        QCOMPARE(key, 0);
        QCOMPARE(f.fore(1, 2), kRed);
        key = Qt::Key_I;
        f.m.assessment()->Flex_KeyDown(1, key, 4);
        QCOMPARE(f.fore(1, 2), kBlack);
        key = Qt::Key_Delete;
        f.m.assessment()->Flex_KeyDown(1, key, 0);
        QCOMPARE(g->TextMatrix(1, 2), QString());
        // Typing into the lower triangle does nothing; a mode letter never enters a cell.
        int ch = '5';
        f.m.assessment()->Flex_KeyPressEdit(1, 2, 1, ch);
        QCOMPARE(ch, 0);
        ch = 'n';
        f.m.assessment()->Flex_KeyPressEdit(1, 1, 2, ch);
        QCOMPARE(ch, 0);
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        ch = '7';
        f.m.assessment()->Flex_KeyPressEdit(1, 1, 2, ch);
        QCOMPARE(ch, int('7'));
    }

    void diagonalReturnsToTheLastJudgmentCell() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        f.at(1, 3);
        QCOMPARE(f.m.model().mLastRow, 1);
        QCOMPARE(f.m.model().mLastCol, 3);
        f.at(3, 3);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 3);
        QVERIFY(!gProcess().gSuppressEnterCell);
        // A row header is current without a return: the slider rests, the last judgment cell stays.
        f.at(2, 0);
        QCOMPARE(g->Col(), 0);
        QVERIFY(f.m.mNoJudgmentCell);
        QVERIFY(!f.view().Slider[1]->isEnabled());
        QCOMPARE(f.m.model().mLastCol, 3);
        QCOMPARE(f.view().lblLeft[1]->text(), QStringLiteral("E N3"));
        f.at(1, 2);
        QVERIFY(!f.m.mNoJudgmentCell && f.view().Slider[1]->isEnabled());
        // A key that moved the cursor onto the diagonal brings it back on release.
        {
            FlagGuard<bool> s(gProcess().gSuppressEnterCell, true);
            g->setRow(2);
            g->setCol(2);
        }
        f.m.assessment()->Flex_KeyUp(1);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 2);
        // The copy of the grid's texts for the group windows: one empty row and column more.
        g->setTextMatrix(1, 3, "4.0");
        const auto texts = f.m.assessment()->JudgmentsInFlexArray();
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
    void calculatePicture() {
        QFETCH(QStringList, cells);
        QFETCH(int, dormantRow);
        QFETCH(QString, shown);
        QFETCH(int, missing);
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        if (dormantRow) f.m.assessment()->mGridCluster.dormant[dormantRow] = true;
        for (const QString &c : cells) g->setTextMatrix(c.section(',', 0, 0).toInt(), c.section(',', 1).toInt(), "2.0");
        f.m.assessment()->setCalcIconColor();
        for (const char *k : {"ID_PicCalculateRed", "ID_PicCalculateYellow", "ID_PicCalculateGreen"})
            QCOMPARE(f.toolVisible(k), shown == QLatin1String(k));
        QCOMPARE(f.m.assessment()->NumMissingJudgmentsInFlex(), missing);
    }

    void reducedMatrixSkipsDormant() {
        Grid f;
        f.cluster({"N2", "N3", "N4", "N5"});
        FlexGrid *g = f.open();
        f.m.assessment()->mGridCluster.dormant[2] = true;
        f.set(1, 3, "3.0", true);
        g->setTextMatrix(3, 4, "2.0");
        g->setTextMatrix(1, 2, "7.0");
        Functions::SingleMatrix A = Functions::NewMatrix(4);
        int judgments = 0, active = 0;
        f.m.assessment()->FlexToSpansMatrix(A, judgments, active);
        QCOMPARE(active, 3);
        QCOMPARE(judgments, 2);
        QCOMPARE(A[1][2], 1.0f / 3.0f);
        QCOMPARE(A[2][3], 2.0f);
        QCOMPARE(f.m.assessment()->NumMissingJudgmentsInFlex(), 1);
    }

    // The inconsistency in the last row is shown whole, however narrow the
    // grid's columns are: a clipped "Incon: 0.04" reads as "Incon: 0.0".
    void theInconsistencyTextFitsItsCell_data() {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("width");
        QTest::newRow("three, wide window") << 3 << 900;
        QTest::newRow("three, narrow window") << 3 << 700;
        QTest::newRow("nine") << 9 << 900;
    }
    void theInconsistencyTextFitsItsCell() {
        QFETCH(int, elements);
        QFETCH(int, width);
        Grid f;
        f.m.resize(width, 650);
        QStringList children;
        for (int i = 2; i <= elements + 1; ++i) children << QStringLiteral("N%1").arg(i);
        f.cluster(children);
        FlexGrid *g = f.open();
        for (int c = 2; c <= elements; ++c) g->setTextMatrix(1, c, c % 2 ? QStringLiteral("3.0") : QStringLiteral("2.0"));
        for (int r = 2; r < elements; ++r) g->setTextMatrix(r, r + 1, QStringLiteral("2.0"));
        f.m.model().mCalcNeeded = true;
        f.m.assessment()->CalculateAndSetBars();
        const QString text = g->TextMatrix(elements, 1);
        QVERIFY2(text.startsWith(QStringLiteral("Incon: ")) && text.size() == 11, qPrintable(text));
        QVERIFY2(g->CellRect(elements, 1).width() >= g->fontMetrics().horizontalAdvance(text) + 4,
                 qPrintable(QStringLiteral("%1 in %2").arg(g->fontMetrics().horizontalAdvance(text)).arg(g->CellRect(elements, 1).width())));
    }

    void barsAndInconsistency() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        // Consistent: 0.4, 0.2, 0.4.
        g->setTextMatrix(1, 2, "2.0");
        g->setTextMatrix(1, 3, "1.0");
        f.set(2, 3, "2.0", true);
        f.m.model().mCalcNeeded = true;
        f.m.assessment()->CalculateAndSetBars();
        QCOMPARE(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 40.0);
        QCOMPARE(g->Cell(flexcpFloodPercent, 2, 0).toDouble(), 20.0);
        QCOMPARE(g->Cell(flexcpFloodColor, 1, 0).value<QColor>(), QColor(192, 192, 255));
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("Incon: 0.00"));
        QVERIFY(f.m.model().mcJudgments.Count() == 0);   // nothing recorded
        // A dragged bar: the others follow its fill.
        g->setCell(flexcpFloodPercent, 2, 0, 40.0);
        f.m.mWhatIf = 2;
        f.m.model().mCalcNeeded = true;
        f.m.assessment()->CalculateAndSetBars();
        QCOMPARE(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 80.0);
        QCOMPARE(g->Cell(flexcpFloodPercent, 3, 0).toDouble(), 80.0);
        QCOMPARE(g->Cell(flexcpFloodPercent, 2, 0).toDouble(), 40.0);
        // Erasing the only link of an element takes the bars and the text away.
        f.m.mWhatIf = 0;
        g->setTextMatrix(1, 3, QString());
        f.at(1, 2);
        f.m.assessment()->eraseJudgment();
        QVERIFY(f.toolVisible("ID_PicCalculateRed"));
        QCOMPARE(g->Cell(flexcpFloodPercent, 1, 0).toDouble(), 0.0);
        QCOMPARE(g->TextMatrix(3, 1), QString());
    }

    // ---- undo -------------------------------------------------------------------------------------

    void undo() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        f.judgment("N1", "N2", "N3", 3);
        FlexGrid *g = f.open();
        QVERIFY(!f.toolEnabled("ID_AssessmentEditX_3"));
        f.m.assessment()->subUndoJudgmentChange();   // nothing to undo
        f.at(1, 2);
        g->setTextMatrix(1, 2, "5");
        f.m.assessment()->Flex_AfterEdit(1, 1, 2);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("5.0"));
        QCOMPARE(f.view().mcChangedJudgments->Count(), 1);
        QVERIFY(f.toolEnabled("ID_AssessmentEditX_3"));
        // Moving away and back adds nothing.
        f.at(1, 3);
        f.at(1, 2);
        QCOMPARE(f.view().mcChangedJudgments->Count(), 1);
        f.m.assessment()->subUndoJudgmentChange();
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("3.000"));
        QCOMPARE(f.fore(1, 2), kBlack);
        QVERIFY(!f.toolEnabled("ID_AssessmentEditX_3"));
        // Two inversions, two undos: the colour from before both.
        f.m.assessment()->InvertCell();
        f.m.assessment()->InvertCell();
        QCOMPARE(f.view().mcChangedJudgments->Count(), 2);
        f.m.assessment()->subUndoJudgmentChange();
        QCOMPARE(f.fore(1, 2), kRed);
        f.m.assessment()->subUndoJudgmentChange();
        QCOMPARE(f.fore(1, 2), kBlack);
        QVERIFY(!gProcess().gSuppressEnterCell);
        // Two label clicks: two steps; the same label twice: no second step.
        f.label(3);
        f.label(2);
        f.label(2);
        QCOMPARE(f.view().mcChangedJudgments->Count(), 2);
        // Opening again empties the list.
        f.m.assessment()->subAssessmentPairwise();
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
    void recordingKeys() {
        QFETCH(QString, row);
        QFETCH(QString, col);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(QString, key);
        QFETCH(double, j);
        Grid f;
        if (row.startsWith('A')) {
            f.node(QString(), "N1", "Goal", 1)->jMode = QStringLiteral("N");
            f.alt(row, "first");
            f.alt(col, "second");
        } else {
            f.cluster({row, col});
        }
        f.open();
        f.set(1, 2, text, red);
        f.m.model().mJdgInClusterChanged = true;
        f.m.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.m.model().mcJudgments.Count(), 1);
        const Judgment *r = f.m.model().mcJudgments.Find(key);
        QVERIFY(r);
        QCOMPARE(f.m.model().mcJudgments.KeyAt(1), key);
        QCOMPARE(r->N1 + r->N2, key.mid(2));
        QVERIFY2(near(r->j, j, 1e-14), qPrintable(QString::number(r->j, 'g', 17)));
        QCOMPARE(r->PID, QStringLiteral("0"));
        QVERIFY(r->Changed);
        QVERIFY(f.m.model().mJdgChanged && f.m.model().mEditsNotInWorkingCopy && !f.m.model().mJdgInClusterChanged);
        QVERIFY(!gProcess().gSuppressEnterCell);
    }

    // Under German settings the grid shows the judgments the program's way
    // (2.5); recording them, and the consistency drawn from them, read them so.
    void germanLocaleKeepsTheJudgments() {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Grid f;
        f.cluster({"N2", "N3"});
        f.judgment("N1", "N2", "N3", 2.5);
        FlexGrid *g = f.open();
        QCOMPARE(g->TextMatrix(1, 2).left(3), QStringLiteral("2.5"));
        f.m.model().mJdgInClusterChanged = true;
        f.m.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.m.model().mcJudgments.Item("N1N2N3").j, 2.5);
    }

    void recordingChanges() {
        Grid f;
        f.cluster({"N2", "N3", "N4"});
        f.judgment("N1", "N2", "N3", 2);
        f.judgment("N1", "N2", "N4", 5);   // its row's element is made dormant below
        FlexGrid *g = f.open();
        f.m.assessment()->mGridCluster.dormant[3] = true;
        g->setTextMatrix(1, 2, QString());   // emptied: j 0 and changed
        g->setTextMatrix(1, 3, "9.0");       // dormant column: untouched
        f.m.assessment()->subRecordJudgmentsInFlex();
        QCOMPARE(f.m.model().mcJudgments.Item("N1N2N3").j, 0.0);
        QVERIFY(f.m.model().mcJudgments.Item("N1N2N3").Changed);
        QCOMPARE(f.m.model().mcJudgments.Item("N1N2N4").j, 5.0);
        QVERIFY(!f.m.model().mcJudgments.Item("N1N2N4").Changed);
        QCOMPARE(f.m.model().mcJudgments.Count(), 2);   // the empty (2,3) creates nothing
        // Recording an unchanged grid marks nothing.
        for (Judgment &r : f.m.model().store().mcJudgments) r.Changed = false;
        f.m.assessment()->subRecordJudgmentsInFlex();
        for (const Judgment &r : f.m.model().mcJudgments) QVERIFY(!r.Changed);
        QCOMPARE(f.m.model().mcLLcritFormulas.Item("N1").FType, QStringLiteral("9"));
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
        Nodes::setClusterNIDs(f.m.model(), f.tn("N2"));
        f.m.model().mNodeInFlex.clear();
        f.m.assessment()->subRecordJudgmentsInFlex();
        QVERIFY(f.m.model().mcJudgments.Exists("N1N2N3"));
        QVERIFY(!f.m.model().mcJudgments.Exists("N2N5N6"));
        QCOMPARE(f.m.model().mcJudgments.Item("N1N2N3").j, 4.0);
        // And its priorities go to that cluster's elements.
        Nodes::setClusterNIDs(f.m.model(), f.tn("N2"));
        QvTest::calculateTheGrid(f.m, 2, 2);
        QVERIFY(near(f.m.model().mcNodeinfo.Item("N2").Lpriority, 0.8));
        QCOMPARE(f.m.model().mcNodeinfo.Item("N5").Lpriority, 0.0);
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
            f.m.assessment()->compareIntensities(true);
        } else {
            f.alt("A1", "one");
            f.alt("A2", "two");
        }
        f.select("N2");
        f.m.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        FlexGrid *g = f.m.judgmentFlex();
        g->setTextMatrix(1, 2, "3.0");
        f.m.assessment()->subRecordJudgmentsInFlex();
        const llCritFormula *fo = f.m.model().mcLLcritFormulas.Find("N2");
        QCOMPARE(fo ? fo->FType : QString(), after);
        QCOMPARE(f.m.model().mcJudgments.Count(), 1);
    }

    // ---- a whole cluster through the grid ------------------------------------------------------------

    void judgingAClusterGivesTheEnginesPriorities() {
        Grid f;
        f.cluster({"N2", "N3", "N4", "N5"});
        FlexGrid *g = f.open();
        const int cells[][3] = {{1, 2, 3}, {1, 3, 12}, {1, 4, 2}, {2, 3, 7}, {2, 4, 14}, {3, 4, 16}};
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, kRecord);
        for (const auto &c : cells) {
            f.at(c[0], c[1]);
            f.label(c[2]);
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.Tab1->CurrTab(), 0);
        QVERIFY(!f.m.mRecordingJudgments && !gProcess().gSuppressEnterCell && !f.m.model().mJdgInClusterChanged);
        QCOMPARE(f.m.model().mcJudgments.Count(), 6);
        QCOMPARE(f.m.model().mcJudgments.Item("N1N2N3").j, 7.0);
        QVERIFY(near(f.m.model().mcJudgments.Item("N1N3N5").j, 1.0 / 6.0, 1e-14));
        std::vector<double> fromGrid;
        for (const char *k : {"N2", "N3", "N4", "N5"}) fromGrid.push_back(f.m.model().mcNodeinfo.Item(k).Lpriority);
        QVERIFY(f.m.model().mcNodeinfo.Item("N1").Assessed);
        QVERIFY(g->TextMatrix(1, 2) == QStringLiteral("7.0"));
        // The engine from the stored judgments alone.
        for (const char *k : {"N2", "N3", "N4", "N5"}) f.m.model().store().mcNodeinfo.Item(k).Lpriority = 0;
        Nodes::CalculateWRT(f.m.model(), f.tn("N1"));
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            const double e = f.m.model().mcNodeinfo.Item(QStringLiteral("N%1").arg(i + 2)).Lpriority;
            QVERIFY2(near(fromGrid[i], e, 1e-6), qPrintable(QStringLiteral("%1: %2 / %3").arg(i).arg(fromGrid[i]).arg(e)));
            sum += e;
        }
        QVERIFY(near(sum, 1.0, 1e-5));
    }

    void quietCompletionRecordsWithoutAsking() {
        Grid f;
        f.cluster({"N2", "N3"});
        f.m.model().mbQuiet = true;
        f.m.model().mPromptToShowSensitivity = true;
        f.open();
        f.at(1, 2);
        QvTest::Prompts p;   // no question, no suggestion
        f.label(6);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcJudgments.Item("N1N2N3").j, 4.0);
        // A complete cluster asks nothing on a change.
        f.m.model().mbQuiet = false;
        f.m.assessment()->showMode(QStringLiteral("N"));
        f.open();
        f.at(1, 2);
        f.label(2);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- posting, saving and reopening -------------------------------------------------------------------

    void postingWritesChangedJudgmentsOnce() {
        QvTest::ModelFile file;
        Grid f;
        f.m.model().mAdoCn = file.connection();
        f.cluster({"N2", "N3", "N4"});
        FlexGrid *g = f.open();
        g->setTextMatrix(1, 2, "3.0");
        f.set(2, 3, "2.0", true);
        f.m.assessment()->subPostJudgmentsInFlex();
        QCOMPARE(file.scalar("SELECT COUNT(*) FROM Judgments WHERE PID = 0").toInt(), 2);
        QCOMPARE(file.scalar("SELECT J FROM Judgments WHERE WRT = 'N1' AND N1 = 'N3' AND N2 = 'N4'").toDouble(), 0.5);
        QVERIFY(!f.m.model().mJdgChanged);
        for (const Judgment &r : f.m.model().mcJudgments) QVERIFY(!r.Changed);
        file.exec("DELETE FROM Judgments");
        f.m.assessment()->subPostJudgmentsInFlex();   // nothing changed: nothing written
        QCOMPARE(file.scalar("SELECT COUNT(*) FROM Judgments").toInt(), 0);
    }

    // The sample model in a real window: a judgment made on the numerical tab
    // survives the save and the reopening.
    void judgmentsSurviveSaveAndReload() {
        const QString path = QvTest::tempPath(QStringLiteral("pairwise-sample.ahp"));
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
                p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // the facilitator
                FileCommandsOver::mnuFileOpen_Click(w, 1);
                QV_VERIFY_PROMPTS(p);
            }
            QVERIFY(w.mtv && !w.mtv->Nodes(QStringLiteral("N1")).isNull());
            w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
            w.assessment()->subAssessmentPairwise();
            QCOMPARE(w.Tab1->CurrTab(), 1);
            FlexGrid *g = w.judgmentFlex();
            QCOMPARE(g->Rows(), 4);
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("2.0"));
            g->setRow(1);
            g->setCol(2);
            w.assessment()->Label1_MouseDown(15, 1);   // 7 for the column element
            QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("7.0"));
            w.assessment()->subRecordJudgmentsInFlex();
            QvTest::Prompts p;
            w.model().subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!w.model().mEditsNotInWorkingCopy);
            w.model().mPromptAssumeOK = true;
            w.subDiscardWindow();
        }
        QvTest::OpenModel back(path);
        QVERIFY(back.opened);
        const Judgment *j = back.m.mcJudgments.Find(QStringLiteral("N1N2N3"));
        QVERIFY(j);
        QVERIFY(near(j->j, 1.0 / 7.0, 1e-12));
        QVERIFY(near(back.m.mcJudgments.Item(QStringLiteral("N1N2N4")).j, 0.5));
    }

    // Judgments stored with more digits than the grid shows (a typed
    // fraction, a geometric mean, a host's value), one other cell typed,
    // the grid recorded and the model saved: the judgments the user did not
    // touch keep their records bit for bit.
    void untouchedJudgmentsKeepTheirRecords_data() {
        QTest::addColumn<double>("locationOverFacilities");
        QTest::addColumn<double>("facilitiesOverCost");
        QTest::newRow("more digits than shown") << 2.123456789 << 0.4711;
        QTest::newRow("a mean and a fraction") << std::cbrt(6.0) << 1.0 / 3.0;
        QTest::newRow("a reciprocal with many digits") << 1.0 / 7.3 << 1.0 / std::sqrt(2.0);
    }
    void untouchedJudgmentsKeepTheirRecords() {
        QFETCH(double, locationOverFacilities);
        QFETCH(double, facilitiesOverCost);
        static int copies = 0;
        const QString path = QvTest::tempPath(QStringLiteral("untouched%1").arg(++copies)) + QStringLiteral("/Sample.ahp");
        QvTest::buildSampleModel(path);
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            const QString set = QStringLiteral("UPDATE Judgments SET J = ? WHERE PID = 0 AND WRT = 'N1' AND N1 = ? AND N2 = ?");
            cn.Execute(set, {locationOverFacilities, QStringLiteral("N2"), QStringLiteral("N3")});
            cn.Execute(set, {facilitiesOverCost, QStringLiteral("N3"), QStringLiteral("N4")});
            cn.Close();
        }
        {
            frmMain w;
            w.resize(900, 650);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            {
                QvTest::Prompts p;
                p->expectFile(Prompt::Kind::OpenFile, path);
                p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // the facilitator
                FileCommandsOver::mnuFileOpen_Click(w, 1);
                QV_VERIFY_PROMPTS(p);
            }
            w.mtv->setSelectedItem(w.mtv->Nodes(QStringLiteral("N1")));
            w.assessment()->subAssessmentPairwise();
            FlexGrid *g = w.judgmentFlex();
            QCOMPARE(g->Rows(), 4);
            g->setRow(1);
            g->setCol(3);
            w.assessment()->Label1_MouseDown(6, 1);   // Location 4 times Annual cost
            QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4.0"));
            w.assessment()->subRecordJudgmentsInFlex();
            QvTest::Prompts p;
            w.model().subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!w.model().mEditsNotInWorkingCopy);
            w.model().mPromptAssumeOK = true;
            w.subDiscardWindow();
        }
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        auto stored = [&](const char *n1, const char *n2) {
            return cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = ? AND N2 = ?"),
                             {QString::fromLatin1(n1), QString::fromLatin1(n2)})
                .toDouble();
        };
        // Bit for bit, where QCOMPARE would allow a fuzz.
        QVERIFY2(stored("N2", "N3") == locationOverFacilities, qPrintable(QString::number(stored("N2", "N3"), 'g', 17)));
        QVERIFY2(stored("N3", "N4") == facilitiesOverCost, qPrintable(QString::number(stored("N3", "N4"), 'g', 17)));
        QCOMPARE(stored("N2", "N4"), 4.0);
        cn.Close();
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
    void clusterOfANode() {
        QFETCH(int, kind);
        QFETCH(QString, nids);
        QFETCH(QString, dormant);
        TreeFixture f;
        f.node(QString(), "N1", "Goal", 1);
        const double lp[] = {kind == 2 ? 0.3 : 0.2, kind == 2 ? 0.3 : 0.5, 0.3};
        int i = 0;
        for (const char *k : {"N5", "N3", "N7"}) f.node("N1", k, k, lp[i++]);
        f.node("N7", "N8", "leaf");
        f.m.model().store().mcNodeinfo.Item("N3").Dormant = kind == 1;
        f.m.model().mReorderB4Compare = kind == 1 || kind == 2;
        QString wrt = QStringLiteral("N1");
        if (kind == 3) {
            wrt = QStringLiteral("N8");
            for (const char *a : {"A1", "A0", "A2"}) f.alt(a, a);
            f.prty("A2", "N8", 0.4);
        } else if (kind == 4) {
            wrt = QStringLiteral("N8");
            f.node("N7", "N9", "other leaf");
            const char *rows[][3] = {{"N8", "I1", "0"}, {"N9", "I2", "0"}, {"N8", "I3", "0"}, {"N9", "I4", "0"}};
            for (const auto &r : rows)
                QvTest::addIntensityOf(f.m.model().store().mcLLcritIntensities, QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), 0).Dormant =
                    r[1] == QLatin1String("I1");
            f.m.assessment()->compareIntensities(true);
        } else if (kind == 5) {
            wrt = QStringLiteral("N8");
        }
        f.select(wrt);
        int n = -1;
        Nodes::setClusterNIDs(f.m.model(), f.tn(wrt), n, f.m.assessment()->comparison());
        QStringList got;
        for (int k = 1; k <= n; ++k) got << engineScratch(f.m.model()).ClusterNIDs[k];
        QCOMPARE(got.join(' '), nids);
        QString flags;
        for (std::size_t k = 1; k < engineScratch(f.m.model()).ClusterDormantFlags.size(); ++k) flags += engineScratch(f.m.model()).ClusterDormantFlags[k] ? '1' : '0';
        QCOMPARE(flags, dormant);
    }

    void intensitiesWithoutRecordsKeepTheCluster() {
        TreeFixture f;
        f.node(QString(), "N1", "Goal", 1);
        f.node("N1", "N2", "A");
        f.node("N1", "N3", "B");
        f.select("N1");
        Nodes::setClusterNIDs(f.m.model(), f.tn("N1"));
        f.m.assessment()->compareIntensities(true);
        int n = 2;
        Nodes::setClusterNIDs(f.m.model(), f.tn("N1"), n, f.m.assessment()->comparison());
        QCOMPARE(n, 2);
        QCOMPARE(engineScratch(f.m.model()).ClusterNIDs.size(), std::size_t(3));
        QCOMPARE(engineScratch(f.m.model()).ClusterNIDs[2], QStringLiteral("N3"));
    }

    // ---- nothing leaves the grid frozen ---------------------------------------------------------

    void failingStepsClearTheGuards() {
        Grid f;
        f.node(QString(), "N1", "Goal", 1)->jMode = QStringLiteral("N");
        f.node("N1", "N2", "Only");
        f.node("N2", "N3", "Its child");
        f.select("N2");
        const auto previous = Prompt::responder();
        Prompt::setResponder(std::make_shared<Throwing>());
        bool threw = false;
        try {
            f.m.assessment()->showMode(QStringLiteral("N"));
            f.m.assessment()->subSetupJudgmentFlex(f.tn("N2"));
        } catch (const std::exception &) {
            threw = true;
        }
        Prompt::setResponder(previous);
        QVERIFY(threw);
        QVERIFY(!f.m.mSettingUpJudgmentFlex);
        QVERIFY(!Engine::calcState().gFlexChangedByProgram);
        // The completion question fails while the cluster is recorded.
        Grid g;
        g.cluster({"N2", "N3"});
        g.open();
        g.at(1, 2);
        Prompt::setResponder(std::make_shared<Throwing>());
        threw = false;
        try {
            g.label(4);
        } catch (const std::exception &) {
            threw = true;
        }
        Prompt::setResponder(previous);
        QVERIFY(threw);
        QVERIFY(!gProcess().gSuppressEnterCell && !g.m.mRecordingJudgments && !g.m.mIGtabClick);
        // The grid still answers the user.
        g.at(1, 2);
        QCOMPARE(g.m.model().mLastCol, 2);
    }

    // Before any cluster is built (the options dialog redraws the bars at any time).
    void unbuiltGridIsQuiet() {
        Grid f;
        f.cluster({"N2", "N3"});
        QvTest::Prompts p;
        f.m.assessment()->CalculateAndSetBars();
        f.m.assessment()->setCalcIconColor();
        f.m.assessment()->setSliderValue();
        QCOMPARE(f.m.assessment()->NumMissingJudgmentsInFlex(), 0);
        f.m.assessment()->InvertCell();
        f.m.assessment()->eraseJudgment();
        f.label(4);
        f.m.assessment()->subUndoJudgmentChange();
        f.m.assessment()->subRecordJudgmentsInFlex();   // no node in the grid, none selected: nothing
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcJudgments.Count(), 0);
        QVERIFY(!gProcess().gSuppressEnterCell);
    }

    // A participant's mode comes from the model file; a node without a row there keeps the mode.
    void participantWithoutStoredMode() {
        QvTest::ModelFile file;
        Grid f;
        f.m.model().mAdoCn = file.connection();
        f.cluster({"N2", "N3", "N4"});
        f.m.model().mPID = 2;
        f.select("N1");
        f.m.assessment()->showMode(QStringLiteral("N"));
        QvTest::Prompts p;
        f.m.assessment()->subAssessmentPairwise();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.assessment()->mode(), QStringLiteral("N"));   // no stored mode: the mode of the node opened before
        QCOMPARE(f.m.Tab1->CurrTab(), 1);
        QCOMPARE(f.m.judgmentFlex()->Rows(), 4);
        file.exec("INSERT INTO NodeInfo (PID, NID, JMode) VALUES (2, 'N1', 'G')");
        f.m.assessment()->subAssessmentPairwise();
        QCOMPARE(f.m.assessment()->mode(), QStringLiteral("G"));
        QCOMPARE(f.m.Tab1->CurrTab(), 3);
        QCOMPARE(f.m.judgmentFlex()->Rows(), 4);   // the graphical tab's grid is built alike
    }
};

QV_TEST_MAIN(tst_JudgmentGrid)

} // namespace tests_judgmentgrid
#include "tst_judgmentgrid.moc"
