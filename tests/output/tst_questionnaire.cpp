// The questionnaire window over a model alone (offscreen), following the
// real judgment grid of the pairwise view: the rows of a cluster, the marks
// of stored judgments, clicks and keys recording judgments, Invert, Delete,
// Cancel and the grid's "No" restoring what was there before, Close handing a
// complete cluster back, Esc, the judgment guard, the note caption, the
// comparison type. Its Calculate, its printouts and the main window's
// questionnaire command are in tst_questionnairewindow.cpp.
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsOutput.h"
#include "../assessment/PairwiseModel.h"
#include "documents/DocumentCommands.h"
#include "output/report/QuestionnaireChoice.h"
#include "output/report/QuestionnaireWindowHost.h"
#include "engine/EngineSupport.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "documents/frmRTF.h"
#include "output/report/frmQuestionnaire.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace tests_questionnaire {

namespace {

const QString kFrozen = QStringLiteral("Judgments are frozen");
const QString kRecord = QStringLiteral("Record judgments?");
const QColor kMark(192, 192, 192);

struct Quest : PairwiseModel {
    // The note editors' window and the boxes their texts come through, as the window's.
    QTextEdit rtTVDoc, richTextBackup;
    QvTest::DocumentsParts docParts{&window, &rtTVDoc, &richTextBackup, &tools};
    std::unique_ptr<frmQuestionnaire> w;

    Quest() {
        node(QString(), "N1", "Goal", 1);
        documents.reset();
        documents = QvTest::documentCommands(
            model, &docParts, [this](const QString &objectID, int tab) { commands->subShowPairwiseTabs(objectID, tab); });
    }
    ~Quest() {
        w.reset();
        commands.reset();
        documents.reset();
    }
    // Children of N1, in this order.
    void children(const QStringList &keys) {
        for (const QString &k : keys) node("N1", k, QStringLiteral("Name ") + k, 1.0 / keys.size());
    }
    Judgment &judgment(const QString &n1, const QString &n2, double j, bool changed = false) {
        Judgment r;
        r.WRT = QStringLiteral("N1");
        r.N1 = n1;
        r.N2 = n2;
        r.j = j;
        r.Changed = changed;
        r.PID = QStringLiteral("0");
        return model.store().mcJudgments.Add(r, r.WRT + n1 + n2);
    }
    std::unique_ptr<frmQuestionnaire> make() {
        return std::make_unique<frmQuestionnaire>(
            model, QvTest::nullQuestionnaireHost(model, parts, [this]() -> AssessmentCommands & { return *commands; }), &window);
    }
    frmQuestionnaire &open() {
        select(QStringLiteral("N1"));
        w = make();
        w->Form_Load();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) qFatal("the questionnaire did not show");
        return *w;
    }
    FlexGrid *g() { return w->flxQuestionnaire; }
    void click(int row, int col) {
        g()->ShowCell(row, col);
        QTest::mouseClick(g()->viewport(), Qt::LeftButton, {}, g()->CellRect(row, col).center());
    }
    void key(int row, char c) {
        g()->Select(row, 10);
        QTest::keyClick(g(), c);
    }
    // The marked scale column of a row, -1 for none.
    int mark(int row) {
        for (int c = 2; c <= 18; ++c)
            if (g()->Cell(flexcpBackColor, row, c).value<QColor>() == kMark) return c;
        return -1;
    }
    double j(const QString &key) {
        const Judgment *r = model.mcJudgments.Find(QStringLiteral("N1") + key);
        return r ? r->j.value() : -1;
    }
    bool changed(const QString &key) { return model.mcJudgments.Item(QStringLiteral("N1") + key).Changed; }
};

} // namespace

class tst_Questionnaire : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // ---- the grid --------------------------------------------------------------------------

    void rowsOfFiveElements() {
        Quest f;
        f.children({"N2", "N3", "N4", "N5", "N6"});
        f.open();
        FlexGrid *g = f.g();
        QStringList pairs;
        for (int r = 0; r < g->Rows(); ++r) {
            QCOMPARE(g->TextMatrix(r, 0), QString::number(r + 1));
            QCOMPARE(g->TextMatrix(r, 1), QStringLiteral("Name ") + g->TextMatrix(r, 20));
            QCOMPARE(g->TextMatrix(r, 19), QStringLiteral("Name ") + g->TextMatrix(r, 21));
            pairs << g->TextMatrix(r, 20) + g->TextMatrix(r, 21);
        }
        QCOMPARE(pairs, QStringList({"N2N3", "N2N4", "N2N5", "N2N6", "N3N4", "N3N5", "N3N6", "N4N5", "N4N6", "N5N6"}));
        QStringList scale;
        for (int c = 2; c <= 18; ++c) scale << g->TextMatrix(4, c);
        QCOMPARE(scale.join(QString()), QStringLiteral("98765432123456789"));
        QCOMPARE(g->Cell(flexcpForeColor, 3, 5).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(g->Cell(flexcpForeColor, 3, 15).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(g->ColWidth(20), 0);
        QCOMPARE(g->ColWidth(1), g->ColWidth(19));
        // The pair's names show beside each row's scale, whole, as the window opens.
        for (int r = 0; r < g->Rows(); ++r)
            for (int c : {1, 19}) QVERIFY2(!g->CellRect(r, c).isEmpty() && !g->CellTextCut(r, c), qPrintable(QStringLiteral("%1, %2").arg(r).arg(c)));
        // Nothing judged: nothing marked, the start at row 0 on the "1".
        for (int r = 0; r < g->Rows(); ++r) QCOMPARE(f.mark(r), -1);
        QCOMPARE(g->Cell(flexcpBackColor, 0, 5).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(f.w->NumMissingJudgmentsInQuest(), qint16(10));
        QCOMPARE(g->Row(), 0);
        QCOMPARE(g->Col(), 10);
        QCOMPARE(f.w->lblFactorA->text(), QStringLiteral("NAME N2"));
        QCOMPARE(f.w->lblFactorB->text(), QStringLiteral("NAME N3"));
        QVERIFY(f.parts.questionnaireLoaded);
        f.w->unload();
        QVERIFY(!f.parts.questionnaireLoaded);
    }

    // The window opens grown to its texts; made larger it shows its scale
    // larger, made smaller it keeps the font it opened with, and the pair's
    // long names, the key and the buttons keep the room they need.
    void growsItsScaleWithTheWindow() {
        Quest f;
        f.node("N1", "N2", QStringLiteral("Location with a long descriptive name for everyone to read"), 0.5);
        f.node("N1", "N3", QStringLiteral("Facilities with a long descriptive name for everyone to read"), 0.5);
        f.open();
        FlexGrid *g = f.g();
        QApplication::processEvents();
        const QSize opened = f.w->size();
        QVERIFY(opened.width() >= f.w->sizeHint().width() && opened.height() >= f.w->sizeHint().height());
        const double font = g->Cell(flexcpFontSize, 0, 0).toDouble();
        QVERIFY(font > 0);
        for (QLabel *l : {f.w->lblFactorA, f.w->lblFactorB}) QVERIFY(l->height() >= l->heightForWidth(l->width()));
        f.w->resize(opened * 3 / 2);
        QApplication::processEvents();
        QVERIFY2(g->Cell(flexcpFontSize, 0, 0).toDouble() > font * 1.4, qPrintable(QString::number(g->Cell(flexcpFontSize, 0, 0).toDouble())));
        QVERIFY(!g->CellTextCut(0, 10));
        f.w->resize(opened.width() - 100, opened.height() - 100);
        QApplication::processEvents();
        QCOMPARE(g->Cell(flexcpFontSize, 0, 0).toDouble(), font);
        QVERIFY(f.w->width() >= f.w->minimumSizeHint().width());
        for (QPushButton *b : {f.w->cmdInvert, f.w->cmdCalculate, f.w->cmdOK, f.w->cmdCancel})
            QVERIFY(b->width() >= b->sizeHint().width());
        f.w->unload();
    }

    // A model report leaves out the clusters of alternatives unless its
    // questionnaire includes them.
    void modelReportAndAlternatives_data() {
        QTest::addColumn<bool>("include");
        QTest::addColumn<int>("rows");
        QTest::newRow("left out") << false << 0;
        QTest::newRow("included") << true << 1;
    }
    void modelReportAndAlternatives() {
        QFETCH(bool, include);
        QFETCH(int, rows);
        Quest f;
        f.children({"N2"});
        f.alt("A1", "Alpha");
        f.alt("A2", "Beta");
        FlagGuard<bool> report(Engine::calcState().gPrintingModelReport, true);
        FlagGuard<bool> alts(modPrintReprts::gQuestionnaireIncludeAlts, include);
        f.select(QStringLiteral("N2"));
        f.w = f.make();
        f.w->Form_Load();
        QCOMPARE(f.g()->Rows(), rows);
        f.w->unload();
    }

    // Stored judgments and the cell they mark; "inverted": the row's left
    // element (N2) has the larger key, so the stored value is turned round.
    void marks_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("column");
        QTest::newRow("equal") << 1.0 << false << 10;
        QTest::newRow("3 left") << 3.0 << false << 8;
        QTest::newRow("1/7 right") << 1.0 / 7 << false << 16;
        QTest::newRow("2.5: halfway, the odd 3") << 2.5 << false << 8;
        QTest::newRow("3.5: halfway, the odd 3") << 3.5 << false << 8;
        QTest::newRow("1.5: halfway, the 1") << 1.5 << false << 10;
        QTest::newRow("0.4: the right 3") << 0.4 << false << 12;
        QTest::newRow("above 9") << 20.0 << false << 2;
        QTest::newRow("below 1/9") << 0.05 << false << 18;
        QTest::newRow("no judgment") << 0.0 << false << -1;
        QTest::newRow("N10 over N2 by 3, N2 on the left") << 3.0 << true << 12;
        QTest::newRow("N2 over N10 by 7, N2 on the left") << 1.0 / 7 << true << 4;
    }
    void marks() {
        QFETCH(double, stored);
        QFETCH(bool, inverted);
        QFETCH(int, column);
        Quest f;
        if (inverted) {
            f.children({"N2", "N10"});
            f.judgment("N10", "N2", stored);
        } else {
            f.children({"N3", "N4"});
            f.judgment("N3", "N4", stored);
        }
        f.open();
        QCOMPARE(f.g()->Rows(), 1);
        QCOMPARE(f.mark(0), column);
        // The first marked cell starts; without one the "1" does.
        QCOMPARE(f.g()->Col(), column < 0 ? 10 : column);
    }

    // ---- recording ----------------------------------------------------------------------------

    // A key on the row of N2 (smaller key on the left) or of N10 and N2 (larger on the left).
    void keys_data() {
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("stored");
        QTest::newRow("7") << false << '7' << 4 << 7.0;
        QTest::newRow("7, larger key on the left") << true << '7' << 4 << 1.0 / 7;
        QTest::newRow("1") << false << '1' << 10 << 1.0;
        QTest::newRow("0") << false << '0' << -1 << -1.0;
        QTest::newRow("a letter") << false << 'a' << -1 << -1.0;
    }
    void keys() {
        QFETCH(bool, inverted);
        QFETCH(char, key);
        QFETCH(int, column);
        QFETCH(double, stored);
        Quest f;
        // Three elements: one key leaves the cluster incomplete, so nothing is asked.
        f.children(inverted ? QStringList{"N2", "N10", "N11"} : QStringList{"N3", "N4", "N5"});
        const QString pair = inverted ? QStringLiteral("N10N2") : QStringLiteral("N3N4");
        f.open();
        f.key(0, key);
        QCOMPARE(f.mark(0), column);
        QCOMPARE(f.j(pair), stored);
        QCOMPARE(f.model.mEditsNotInWorkingCopy, column > 0);
        if (column < 0) return;
        QVERIFY(f.changed(pair));
        QCOMPARE(f.model.mNodeInFlex, QStringLiteral("N1"));   // the main grid follows
        // Invert moves to the other side, unless the pair is equal.
        f.w->cmdInvert_Click();
        QCOMPARE(f.mark(0), column == 10 ? 10 : 20 - column);
        QCOMPARE(f.j(pair), column == 10 ? 1.0 : 1.0 / stored);
    }

    void spaceAndDelete() {
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.judgment("N2", "N4", 5);
        f.open();
        FlexGrid *g = f.g();
        g->Select(0, 14);
        QTest::keyClick(g, ' ');
        QCOMPARE(f.j("N2N3"), 0.2);
        QCOMPARE(f.mark(0), 14);
        g->Select(1, 3);
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(f.j("N2N4"), 0.0);
        QCOMPARE(f.mark(1), -1);
        QCOMPARE(f.w->NumMissingJudgmentsInQuest(), qint16(2));
    }

    // The pair's number and the names are no scale cells.
    void clickOffTheScaleChangesNothing_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("left name") << 1;
        QTest::newRow("right name") << 19;
        QTest::newRow("pair number") << 0;
    }
    void clickOffTheScaleChangesNothing() {
        QFETCH(int, column);
        Quest f;
        f.children({"N2", "N3"});
        f.judgment("N2", "N3", 3);
        f.open();
        f.click(0, column);
        QCOMPARE(f.j("N2N3"), 3.0);
        QVERIFY(!f.changed("N2N3"));
        QCOMPARE(f.mark(0), 8);
        QVERIFY(!f.model.mEditsNotInWorkingCopy && !f.model.mJdgInClusterChanged);
    }

    // Three clicks on one pair and one on a pair without record, then Cancel:
    // the values, marks and change flags from before the first click, whether
    // or not the model had unsaved changes before the window opened.
    void threeClicksThenCancel_data() {
        QTest::addColumn<bool>("unsavedBefore");
        QTest::newRow("saved model") << false;
        QTest::newRow("earlier unsaved change") << true;
    }
    void threeClicksThenCancel() {
        QFETCH(bool, unsavedBefore);
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.judgment("N2", "N3", 3, unsavedBefore);
        f.model.mJdgChanged = unsavedBefore;
        f.model.changes().setUnsavedByHand(unsavedBefore);
        f.open();
        for (int c : {4, 12, 17}) f.click(0, c);
        f.click(1, 6);
        QCOMPARE(f.j("N2N3"), 1.0 / 8);
        QCOMPARE(f.j("N2N4"), 5.0);
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mJdgChanged);
        f.w->cmdCancel_Click();
        QVERIFY(f.w->isUnloaded());
        QCOMPARE(f.j("N2N3"), 3.0);
        QCOMPARE(f.changed("N2N3"), unsavedBefore);
        // A pair that had no record keeps one with no judgment.
        QCOMPARE(f.j("N2N4"), 0.0);
        QVERIFY(!f.changed("N2N4"));
        QCOMPARE(f.mark(0), 8);
        QCOMPARE(f.mark(1), -1);
        QCOMPARE(f.model.mEditsNotInWorkingCopy, unsavedBefore);
        QCOMPARE(f.model.mJdgChanged, unsavedBefore);
    }

    // Close on a complete cluster asks whether to record; No restores the
    // values from before the window opened.
    void closeOnCompleteCluster_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompt::vbYes);
        QTest::newRow("No") << int(Prompt::vbNo);
    }
    void closeOnCompleteCluster() {
        QFETCH(int, answer);
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.judgment("N2", "N3", 3);
        f.judgment("N2", "N4", 5);
        f.judgment("N3", "N4", 2);
        f.open();
        f.click(0, 4);   // 7: no question while the cluster stays complete
        QCOMPARE(f.j("N2N3"), 7.0);
        QvTest::Prompts p;
        p->expectMessage(answer, kRecord);
        f.w->cmdOK_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.w->isUnloaded());
        QCOMPARE(f.j("N2N3"), answer == Prompt::vbYes ? 7.0 : 3.0);
        if (answer == Prompt::vbYes) {
            QVERIFY(!f.model.mJdgInClusterChanged);
            QVERIFY(f.model.mcNodeinfo.Item("N2").Lpriority > f.model.mcNodeinfo.Item("N3").Lpriority);
        }
    }

    // The cluster's last missing pair makes the main window ask; its No
    // reverts the window's changes.
    void lastMissingPairAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompt::vbYes);
        QTest::newRow("No") << int(Prompt::vbNo);
    }
    void lastMissingPairAsks() {
        QFETCH(int, answer);
        Quest f;
        f.children({"N2", "N3"});
        f.open();
        QvTest::Prompts p;
        p->expectMessage(answer, kRecord);
        f.key(0, '3');
        QV_VERIFY_PROMPTS(p);
        const bool yes = answer == Prompt::vbYes;
        QCOMPARE(f.j("N2N3"), yes ? 3.0 : 0.0);
        QCOMPARE(f.mark(0), yes ? 8 : -1);
        QCOMPARE(f.model.mEditsNotInWorkingCopy, yes);
    }

    void closeWithMissingJudgmentsKeepsThem() {
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.open();
        f.click(0, 6);
        QvTest::Prompts p;
        f.w->cmdOK_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.j("N2N3"), 5.0);
        QVERIFY(f.changed("N2N3") && f.model.mEditsNotInWorkingCopy);
    }

    // Esc: when nothing was changed in the window (whatever else of the
    // model is unsaved) it closes unasked; else "Save changes?".
    void escape_data() {
        QTest::addColumn<bool>("unsavedBefore");
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<double>("stored");
        QTest::newRow("nothing unsaved") << false << false << 0 << true << 3.0;
        QTest::newRow("unsaved before, nothing changed here") << true << false << 0 << true << 3.0;
        QTest::newRow("Yes keeps") << false << true << int(Prompt::vbYes) << true << 9.0;
        QTest::newRow("No reverts") << false << true << int(Prompt::vbNo) << true << 3.0;
        QTest::newRow("Cancel stays") << false << true << int(Prompt::vbCancel) << false << 9.0;
        QTest::newRow("unsaved before, No reverts") << true << true << int(Prompt::vbNo) << true << 3.0;
    }
    void escape() {
        QFETCH(bool, unsavedBefore);
        QFETCH(bool, change);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(double, stored);
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.judgment("N2", "N3", 3);
        if (unsavedBefore) f.model.changes().setUnsavedByHand(true);
        f.open();
        if (change) f.click(0, 2);
        QvTest::Prompts p;
        if (answer) p->expectMessage(answer, QStringLiteral("Save changes?"));
        QTest::keyClick(f.g(), Qt::Key_Escape);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.w->isUnloaded(), closed);
        QCOMPARE(f.j("N2N3"), stored);
        // What was unsaved before the window opened stays unsaved.
        if (unsavedBefore) QVERIFY(f.model.mEditsNotInWorkingCopy);
    }

    // ---- the guard --------------------------------------------------------------------------

    void frozenClusterRefusesEverything() {
        Quest f;
        f.children({"N2", "N3"});
        f.judgment("N2", "N3", 3);
        f.model.store().mcNodeDefs.Item("N1").ProtectedJudgments = true;
        f.open();
        QvTest::Prompts p;
        for (int i = 0; i < 5; ++i) p->expectMessage(Prompt::vbOK, kFrozen);
        f.click(0, 4);
        QTest::keyClick(f.g(), '5');
        QTest::keyClick(f.g(), ' ');
        QTest::keyClick(f.g(), Qt::Key_Delete);
        f.w->cmdInvert_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.j("N2N3"), 3.0);
        QCOMPARE(f.mark(0), 8);
        QVERIFY(!f.model.mEditsNotInWorkingCopy && !f.model.mJdgInClusterChanged);
    }

    // ---- menus ------------------------------------------------------------------------------

    void noteCaption() {
        Quest f;
        QvTest::ModelFile file;
        file.exec("INSERT INTO People (PID, PersonName) VALUES (?, ?)", {2, "Ann"});
        f.model.mAdoCn = file.connection();
        f.model.mPID = 2;
        f.model.store().mcNodeDefs.Item("N1").NodeName = QStringLiteral("Choose a car");
        f.tn("N1").setText(QStringLiteral("Choose a car"));
        f.node("N1", "N2", "Cost of ownership", 0.5);
        f.node("N1", "N3", "Reliability", 0.5);
        f.open();
        f.w->tlbQ_ToolClick(QStringLiteral("ID_EditNote"));
        QVERIFY(f.documents->mcOpenNotes.Exists("N1N2N3"));
        QCOMPARE(f.documents->mcOpenNotes.Item("N1N2N3")->vsElCaption->text(), QStringLiteral("Cost of vs. Reliabil w.r.t. Choose a for Ann"));
        f.documents->subCloseAllInfoDocsAndNotes();
    }

    // The window compares its node as the node's type says (importance
    // without one); the comparison the main window shows stays its own.
    void ownCompareType() {
        Quest f;
        f.children({"N2", "N3"});
        f.model.store().mcNodeinfo.Item("N1").jType = QString();
        f.assessment()->showType(QStringLiteral("P"));
        f.open();
        QCOMPARE(f.w->lblComment->text(), QStringLiteral("Compare the relative importance "));
        QCOMPARE(f.w->tlbQ->Tools("ID_AssessmentType1").State(), 1);
        QCOMPARE(f.assessment()->type(), QStringLiteral("P"));
    }

    void compareType() {
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.model.store().mcNodeinfo.Item("N1").jType = QStringLiteral("P");
        f.open();
        QCOMPARE(f.w->lblComment->text(), QStringLiteral("Compare the relative preference "));
        QCOMPARE(f.w->tlbQ->Tools("ID_AssessmentType2").State(), 1);
        f.w->tlbQ_ToolClick(QStringLiteral("ID_AssessmentType3"));
        QCOMPARE(f.assessment()->type(), QStringLiteral("L"));
        QCOMPARE(f.model.mcNodeinfo.Item("N1").jType, QStringLiteral("L"));
        QCOMPARE(f.w->lblComment->text(), QStringLiteral("Compare the relative likelihood "));
        QCOMPARE(f.w->tlbQ->Tools("ID_AssessmentType2").State(), 0);
        QCOMPARE(f.w->tlbQ->Tools("ID_AssessmentType3").State(), 1);
        // A changed type is no judgment: a revert leaves the model unsaved.
        f.click(0, 5);
        f.w->RevertToOriginal();
        QVERIFY(f.model.mEditsNotInWorkingCopy);
    }
};

QV_TEST_MAIN(tst_Questionnaire)

} // namespace tests_questionnaire
#include "tst_questionnaire.moc"
