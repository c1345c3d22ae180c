// A formula change followed through in a real main window: which data and
// values go, every other participant's values recomputed and saved, the
// guards of the switch to pairwise, recording the edited record, and the
// formula-type command. The recomputation by formula, the removal of a
// column's judgments and the confirmation before a type change, which need
// no window, are tst_formulachange.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "datagrid/DataGridView.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "AssessmentFixture.h"
#include "model/Formulas.h"
#include "assessment/UtilityCurveView.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "shell/TabSupport.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "assessment/AssessmentCommands.h"

#include <QDir>
#include <QScopeGuard>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_formulachangewindow {

namespace {

QStringList rows(db::Connection &cn, const QString &sql) {
    QStringList out;
    db::Recordset rs;
    rs.Open(sql, cn);
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Goal N1 over the covering objectives N2 and N3, alternatives A1 and A2, in
// a window whose model file has the combined participant 1, Ann (2) and Bo (3).
struct Model {
    QvTest::ModelFile file;
    TreeFixture t;
    frmMain &m = t.m;

    explicit Model(bool participants = true) {
        m.model().mAdoCn = file.connection();
        m.model().loadModelProperties();   // the save writes them back
        t.node(QString(), "N1", "Goal", 1);
        t.node("N1", "N2", "Cost", 0.5);
        t.node("N1", "N3", "Size", 0.5);
        t.alt("A1", "One");
        t.alt("A2", "Two");
        if (participants)
            file.execRows("INSERT INTO People (PID, PersonName, Combined) VALUES (?, ?, ?)",
                          {{1, "Combined", -1}, {2, "Ann", 0}, {3, "Bo", 0}});
        m.model().mAdoCn = file.connection();
        m.model().mAppFilename = file.path();
        m.model().mDbSource = 1;
        m.model().mFacilitator = true;
        m.model().mPID = 0;
        gProcess().gRecalculateBeforeSave = false;
    }
    llCritFormula &formula(const QString &wrt, const QString &type, const QString &low = {}, const QString &high = {}) {
        if (m.model().store().mcLLcritFormulas.Exists(wrt)) m.model().store().mcLLcritFormulas.Remove(wrt);
        return QvTest::addRangedFormula(m.model().store().mcLLcritFormulas, wrt, type, low, high);
    }
    void datum(const QString &aid, const QString &wrt, const QString &data) {
        QvTest::addDatum(m.model().store().mcAltsData, aid, wrt, data).Changed = true;
    }
    void value(const QString &aid, const QString &wrt, double v) {
        QvTest::addValue(m.model().store().mcAltsValues, aid, wrt, v).Changed = true;
    }
    void intensity(cLLcritIntensities &c, const QString &wrt, const QString &iid, double lp) {
        QvTest::addIntensityOf(c, wrt, iid, lp);
    }
    // What the shown participant has saved.
    void save() {
        m.model().mAltDataChanged = m.model().mAltValuesChanged = true;
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
    }
    // Changes the type of wrt's formula from `from` to `to` as an editor does, then follows it up.
    void change(const QString &wrt, const QString &from, const QString &to) {
        m.model().setCurrentObjFormula(wrt);
        if (!m.model().fcnCurrentObjFormula()) m.model().setNewCurrentObjFormula(wrt);
        editedFormula(m.model())->FType = to;
        m.model().mOrigFormulaType = from;
        m.model().mFormulaChanged = true;
        m.assessment()->RecordFormulaChange();
        m.assessment()->AfterFormulaChange();
    }
    double shownValue(const QString &aid, const QString &wrt) {
        const AltValue *v = m.model().mcAltsValues.Find(aid + wrt);
        return v ? v->Value : -1;
    }
    QStringList db(const QString &sql) { return rows(file.cn(), sql); }
    // The formula-type menu's tools with their captions.
    void typeTools() {
        const QList<QPair<const char *, const char *>> tools = {{"ID_FormType_1", "... &Increasing"}, {"ID_FormType_2", "... &Decreasing"},
                                                             {"ID_FormType_3", "... Dir&ect"},     {"ID_FormType_4", "... &Ratings"},
                                                             {"ID_FormType_5", "... &Step"},       {"ID_FormType_8", "... &None"}};
        for (const auto &k : tools) t.tool(k.first).setCaption(QString::fromUtf8(k.second));
    }
    QString lastRevertPoint() { return m.model().mcBackups.isEmpty() ? QString() : m.model().mcBackups.Item(m.model().mcBackups.Count()).Description; }
};

} // namespace

class tst_formulachangewindow : public QObject {
    Q_OBJECT

private slots:
    // Increasing to decreasing keeps every participant's data; the shown
    // participant's and Ann's values follow the new curve and are saved, Bo
    // (no data) and the combined participant are not recomputed.
    void curveChangeRecomputesEveryParticipant() {
        QvTest::Prompts p;
        Model x;
        x.formula("N2", "1", "0", "10");
        x.datum("A1", "N2", "5");
        x.datum("A2", "N2", "2");
        x.save();
        x.file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)",
                        {{2, "A1", "N2", "8"}, {1, "A1", "N2", "4"}});
        x.change("N2", "1", "2");
        QCOMPARE(x.shownValue("A1", "N2"), 0.5);
        QCOMPARE(x.shownValue("A2", "N2"), 0.8);
        QCOMPARE(x.db("SELECT PID, AID, ALTVALUE FROM AltsValues ORDER BY PID, AID"),
                 (QStringList{"0|A1|0.5", "0|A2|0.8", "2|A1|0.2"}));
        QCOMPARE(x.db("SELECT PID, AID, DATA FROM AltsData ORDER BY PID, AID"),
                 (QStringList{"0|A1|5", "0|A2|2", "1|A1|4", "2|A1|8"}));
        QCOMPARE(x.m.model().mPID, 0.0f);
        QVERIFY(!x.m.model().mFormulaChanged);
        QVERIFY(!x.m.mExitSetMainTlb);
        QV_VERIFY_PROMPTS(p);
    }

    // When the shown participant's values cannot be saved they stay in memory:
    // the other participants' rows are not loaded over them.
    void failedSaveKeepsTheShownValues() {
        QvTest::Prompts p;
        Model x;
        x.formula("N2", "3");
        x.datum("A1", "N2", "0.25");
        x.save();
        x.file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)", {{2, "A1", "N2", "0.75"}});
        x.file.exec("CREATE TRIGGER refuse BEFORE INSERT ON AltsValues BEGIN SELECT RAISE(ABORT, 'injected'); END");
        p->expectMessage(Prompt::vbOK, "could not be saved");
        x.change("N2", "3", "3");
        QCOMPARE(x.shownValue("A1", "N2"), 0.25);
        QVERIFY(x.m.model().mcAltsData.Exists("A1N2"));
        QVERIFY(x.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(x.m.model().mPID, 0.0f);
        QVERIFY(x.db("SELECT * FROM AltsValues").isEmpty());
        QV_VERIFY_PROMPTS(p);
    }

    // A type the data cannot serve deletes the objective's data and values of
    // every participant; the other objective keeps its own.
    void typeChangeDropsDataAndValues_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("valuesKept");
        QTest::newRow("incr to step") << "1" << "5" << false;
        QTest::newRow("direct to incr") << "3" << "1" << false;
        QTest::newRow("step to none") << "5" << "8" << false;
        QTest::newRow("direct to pairwise") << "3" << "9" << true;
    }
    void typeChangeDropsDataAndValues() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, valuesKept);
        QvTest::Prompts p;
        Model x;
        x.formula("N2", from, "0", "10");
        x.formula("N3", "3");
        x.intensity(x.m.model().store().mcLLcritIntensities, "N2", "I1", 1);
        x.intensity(x.m.model().store().mcLLcritIntensities, "N3", "I1", 1);
        x.datum("A1", "N2", "5");
        x.value("A1", "N2", 0.5);
        x.datum("A1", "N3", "7");
        x.value("A1", "N3", 7);
        x.save();
        x.file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)", {{2, "A2", "N2", "3"}});
        x.file.execRows("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)", {{2, "A2", "N2", 0.3}});
        x.change("N2", from, to);
        QCOMPARE(x.db("SELECT count(*) FROM AltsData WHERE WRT = 'N2'"), QStringList{"0"});
        QVERIFY(!x.m.model().mcAltsData.Exists("A1N2"));
        QCOMPARE(x.db("SELECT PID FROM AltsValues WHERE WRT = 'N2' ORDER BY PID"),
                 (valuesKept ? QStringList{"0", "2"} : QStringList{}));
        QCOMPARE(x.m.model().mcAltsValues.Exists("A1N2"), valuesKept);
        QCOMPARE(x.db("SELECT DATA FROM AltsData WHERE WRT = 'N3'"), QStringList{"7"});
        QCOMPARE(x.shownValue("A1", "N3"), 7.0);
        // NONE also forgets the objective's intensities and leaves it without a formula.
        QCOMPARE(x.m.model().mcLLcritIntensities.Exists("N2I1"), to != "8");
        QCOMPARE(x.m.model().mcLLcritFormulas.Exists("N2"), to != "8");
        QVERIFY(x.m.model().mcLLcritIntensities.Exists("N3I1"));
        QV_VERIFY_PROMPTS(p);
    }

    // An intensity removed in the ratings editor takes the data naming it,
    // for every participant; data naming an intensity that stays are kept.
    void removedIntensityDropsItsData() {
        QvTest::Prompts p;
        Model x;
        x.formula("N2", "4");
        x.intensity(x.m.mcOrigIntensities, "N2", "I1", 1);
        x.intensity(x.m.mcOrigIntensities, "N2", "I2", 0.5);
        x.intensity(x.m.model().store().mcLLcritIntensities, "N2", "I1", 0.8);
        x.datum("A1", "N2", "I2");
        x.datum("A2", "N2", "I1");
        x.save();
        x.file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)",
                        {{2, "A1", "N2", "I2"}, {3, "A2", "N2", "I1"}});
        x.change("N2", "4", "4");
        QCOMPARE(x.db("SELECT PID, AID, DATA FROM AltsData ORDER BY PID, AID"),
                 (QStringList{"0|A2|I1", "3|A2|I1"}));
        QVERIFY(!x.m.model().mcAltsData.Exists("A1N2"));
        QCOMPARE(x.shownValue("A2", "N2"), 0.8);
        QCOMPARE(x.db("SELECT PID, AID, ALTVALUE FROM AltsValues ORDER BY PID"), (QStringList{"0|A2|0.8", "3|A2|0.8"}));
        QV_VERIFY_PROMPTS(p);
    }

    // With only the facilitator in People nothing is saved here: the values
    // change in memory only.
    void singleParticipantSavesNothing() {
        QvTest::Prompts p;
        Model x(false);
        x.formula("N2", "3");
        x.datum("A1", "N2", "0.25");
        x.change("N2", "3", "3");
        QCOMPARE(x.shownValue("A1", "N2"), 0.25);
        QVERIFY(x.m.model().mcAltsValues.Item("A1N2").Changed);
        QCOMPARE(x.db("SELECT count(*) FROM AltsValues"), QStringList{"0"});
        QV_VERIFY_PROMPTS(p);
    }

    // ---- the switch between formula and pairwise ----

    void mayCompareNodePairwise_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<int>("answer");       // 0: no prompt expected
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no formula") << "N2" << "" << true << false << 0 << "" << true;
        QTest::newRow("none") << "N2" << "8" << false << false << 0 << "" << true;
        QTest::newRow("pairwise") << "N2" << "9" << false << false << 0 << "" << true;
        QTest::newRow("goal") << "N1" << "3" << false << false << 0 << "" << true;
        QTest::newRow("facilitator removes step") << "N2" << "5" << true << false << int(Prompt::vbYes)
                                                  << "There is a STEP formula associated with this node.  Do you wish to remove"
                                                  << true;
        QTest::newRow("facilitator keeps curve") << "N2" << "1" << true << false << int(Prompt::vbNo)
                                                 << "There is a INCR formula" << false;
        QTest::newRow("facilitator while printing") << "N2" << "1" << true << true << 0 << "" << false;
        QTest::newRow("participant") << "N2" << "3" << false << false << int(Prompt::vbOK)
                                     << "There is a DIRECT formula associated with this node so you can not make pairwise comparisons."
                                     << false;
        QTest::newRow("participant while printing") << "N2" << "4" << false << true << 0 << "" << false;
    }
    void mayCompareNodePairwise() {
        QFETCH(QString, node);
        QFETCH(QString, type);
        QFETCH(bool, facilitator);
        QFETCH(bool, printing);
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QvTest::Prompts p;
        Model x(false);
        if (!type.isEmpty()) x.formula(node, type);
        x.m.model().mFacilitator = facilitator;
        Engine::calcState().gPrintingModelReport = printing;
        const auto restore = qScopeGuard([] { Engine::calcState().gPrintingModelReport = false; });
        if (answer) p->expectMessage(answer, text);
        x.m.model().mAbort = 0;
        QCOMPARE(x.m.assessment()->oktoChangeFormulaToPairwise(node), expected);
        QCOMPARE(x.m.model().mAbort, !facilitator && !expected ? 1 : 0);
        QV_VERIFY_PROMPTS(p);
    }

    // On the ratings and step tab any node may be compared without a question.
    void ratingsTabComparesWithoutQuestion() {
        QvTest::Prompts p;
        Model x(false);
        x.formula("N2", "5");
        x.m.ShowHideTab(10, true);
        x.m.Tab1->setCurrTab(10);
        QCOMPARE(Tabs::currentTab(x.m), 10);
        QVERIFY(x.m.assessment()->oktoChangeFormulaToPairwise("N2"));
        QV_VERIFY_PROMPTS(p);
    }

    // After judgments the facilitator's yes makes the formula pairwise: the
    // data go for everyone, the values stay and become the other participants'
    // judgments.
    void formulaRemovalMakesJudgments() {
        QvTest::Prompts p;
        Model x;
        llCritFormula &f = x.formula("N2", "1", "0", "10");
        f.Curvature = "5.00E-01";
        x.datum("A1", "N2", "10");
        x.value("A1", "N2", 1);
        x.datum("A2", "N2", "5");
        x.value("A2", "N2", 0.5);
        x.save();
        x.file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)",
                        {{2, "A1", "N2", "8"}, {2, "A2", "N2", "2"}});
        x.file.execRows("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, ?, ?, ?)",
                        {{2, "A1", "N2", 0.5}, {2, "A2", "N2", 0.25}});
        x.t.select("N2");
        Nodes::setClusterNIDs(x.m.model(), x.t.tn("N2"));
        p->expectMessage(Prompt::vbYes, "There is a INCR formula");
        x.m.assessment()->checkAndDoFormulaRemoval();
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").FType, QStringLiteral("9"));
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").Curvature, QStringLiteral("5.00E-01"));
        QCOMPARE(x.db("SELECT count(*) FROM AltsData WHERE WRT = 'N2'"), QStringList{"0"});
        QCOMPARE(x.db("SELECT count(*) FROM AltsValues WHERE WRT = 'N2'"), QStringList{"4"});
        QCOMPARE(x.db("SELECT PID, WRT, N1, N2, J FROM Judgments"), QStringList{"2|N2|A1|A2|2"});
        QVERIFY(!x.m.model().mNeedsReExtraction);
        QV_VERIFY_PROMPTS(p);
    }

    void formulaRemovalGuards() {
        QvTest::Prompts p;
        Model x(false);
        x.formula("N2", "3");
        x.t.select("N2");
        p->expectMessage(Prompt::vbNo, "There is a DIRECT formula");
        x.m.assessment()->checkAndDoFormulaRemoval();
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").FType, QStringLiteral("3"));
        x.m.assessment()->compareIntensities(true);   // no question at all
        x.m.assessment()->checkAndDoFormulaRemoval();
        x.m.assessment()->compareIntensities(false);
        x.t.select("N1");
        x.m.assessment()->checkAndDoFormulaRemoval();
        QV_VERIFY_PROMPTS(p);
    }

    // Recording a NONE formula leaves the objective without one; any other
    // replaces the stored record by the edited one, which stays the current formula.
    void recordingTheEditedFormula() {
        Model x(false);
        x.formula("N2", "1", "0", "10");
        x.m.model().setNewCurrentObjFormula("N2").FType = "3";
        x.m.assessment()->RecordFormulaChange();
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").FType, QStringLiteral("3"));
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").Low, QString());
        QCOMPARE(x.m.model().fcnCurrentObjFormula(), x.m.model().mcLLcritFormulas.Find("N2"));
        editedFormula(x.m.model())->GE = "2";
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").GE, QStringLiteral("2"));
        QVERIFY(x.m.model().mLLcritFormulasChanged && x.m.model().mNeedsReExtraction && x.m.mNeedsReExtractionFormulaChange);
        editedFormula(x.m.model())->FType = "8";
        x.m.assessment()->checkAnDoFormulaAddition();
        QVERIFY(!x.m.model().mcLLcritFormulas.Exists("N2"));
        QCOMPARE(x.m.model().fcnCurrentObjFormula()->FType, QStringLiteral("8"));
    }

    // ---- the formula-type command ----

    // Increasing to decreasing asks nothing, keeps the range and shape, and
    // takes its revert point before the change.
    void curveTurnsAround() {
        QvTest::Prompts p;
        Model x;
        x.typeTools();
        llCritFormula &f = x.formula("N2", "1", "0", "10");
        f.Curvature = "5.00E-01";
        x.datum("A1", "N2", "5");
        x.save();
        x.t.select("N2");
        x.m.assessment()->MnuFormType_Click(2);
        const llCritFormula &now = x.m.model().mcLLcritFormulas.Item("N2");
        QCOMPARE(now.FType, QStringLiteral("2"));
        QCOMPARE(now.Low + "|" + now.High + "|" + now.Curvature, QStringLiteral("0|10|5.00E-01"));
        QVERIFY(x.m.utilityCurveView()->mDecreasing);
        QCOMPARE(x.m.model().mOrigFormulaType, QStringLiteral("1"));
        QCOMPARE(x.lastRevertPoint(), QStringLiteral("Before Changing Formula to ... Decreasing"));
        QVERIFY(x.m.model().mcAltsData.Exists("A1N2"));
        QVERIFY(x.m.mNeedsReExtractionFormulaChange);
        QVERIFY(!x.m.mIeSwitchInAltsDataGrid);
        QV_VERIFY_PROMPTS(p);
    }

    // Ratings to direct asks, starts a new record, and drops the objective's
    // data and values of every participant at once; Cancel changes nothing.
    void ratingsToDirect() {
        QvTest::Prompts p;
        Model x;
        x.typeTools();
        llCritFormula &f = x.formula("N2", "4", "1", "2");
        f.GE = "0";
        x.datum("A1", "N2", "I1");
        x.value("A1", "N2", 1);
        x.save();
        x.file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)", {{2, "A2", "N2", "I1"}});
        x.t.select("N2");
        p->expectMessage(Prompt::vbCancel, "This will replace any existing data. Proceed?");
        x.m.assessment()->MnuFormType_Click(3);
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N2").FType, QStringLiteral("4"));
        QVERIFY(x.m.model().mcBackups.isEmpty());
        QCOMPARE(x.db("SELECT count(*) FROM AltsData WHERE WRT = 'N2'"), QStringList{"2"});

        p->expectMessage(Prompt::vbOK, "This will replace any existing data. Proceed?");
        x.m.assessment()->MnuFormType_Click(3);
        const llCritFormula &now = x.m.model().mcLLcritFormulas.Item("N2");
        QCOMPARE(now.FType + now.Low + now.High + now.GE, QStringLiteral("3"));
        QCOMPARE(x.db("SELECT count(*) FROM AltsData WHERE WRT = 'N2'"), QStringList{"0"});
        QCOMPARE(x.db("SELECT count(*) FROM AltsValues WHERE WRT = 'N2'"), QStringList{"0"});
        QVERIFY(x.m.model().mcAltsData.isEmpty() && x.m.model().mcAltsValues.isEmpty());
        // The formula's revert point, then the one the combination of the participants' data takes.
        const int n = x.m.model().mcBackups.Count();
        QVERIFY(n >= 2);
        QCOMPARE(x.m.model().mcBackups.Item(n - 1).Description, QStringLiteral("Before Changing Formula to ... Direct"));
        QCOMPARE(x.lastRevertPoint(), QStringLiteral("Before combining data values"));
        QV_VERIFY_PROMPTS(p);
    }

    // NONE for an objective without a formula asks nothing, leaves it without
    // a record and counts as a change.
    void noneLeavesNoRecord() {
        QvTest::Prompts p;
        Model x(false);
        x.typeTools();
        x.t.select("N3");
        x.m.assessment()->MnuFormType_Click(8);
        QVERIFY(!x.m.model().mcLLcritFormulas.Exists("N3"));
        QVERIFY(x.m.model().mNeedsReExtraction && x.m.model().mFormulaChanged);
        QCOMPARE(x.m.model().mOrigFormulaType, QStringLiteral("0"));
        QVERIFY(!x.m.model().fcnCurrentObjFormula());
        QV_VERIFY_PROMPTS(p);
    }

    // Only the facilitator's rows, or the combined rows for the facilitator,
    // take a formula; the automation interface is not asked.
    void whoMayChangeTheType_data() {
        QTest::addColumn<float>("pid");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<bool>("noPrompt");
        QTest::addColumn<bool>("runs");
        QTest::newRow("facilitator's rows, anyone") << 0.0f << false << false << true;
        QTest::newRow("combined rows, facilitator") << 1.0f << true << false << true;
        QTest::newRow("combined rows, participant") << 1.0f << false << false << false;
        QTest::newRow("participant") << 2.0f << false << false << false;
        QTest::newRow("participant through automation") << 2.0f << false << true << true;
    }
    void whoMayChangeTheType() {
        QFETCH(float, pid);
        QFETCH(bool, facilitator);
        QFETCH(bool, noPrompt);
        QFETCH(bool, runs);
        QvTest::Prompts p;
        Model x(false);
        x.typeTools();
        x.t.select("N3");
        x.m.model().mPID = pid;
        x.m.model().mFacilitator = facilitator;
        if (!runs) p->expectMessage(Prompt::vbOK, "Open Facilitator or Combined model to define a formula");
        x.m.assessment()->subFormulaType(3, noPrompt);
        QCOMPARE(x.m.model().mcLLcritFormulas.Exists("N3"), runs);
        QVERIFY(!x.m.mIeSwitchInAltsDataGrid);
        QV_VERIFY_PROMPTS(p);
    }

    // A type without a menu tool is refused before anything changes, except
    // on the formula grid, where the revert point's description just ends.
    void typeWithoutTool() {
        QvTest::Prompts p;
        Model x(false);
        x.typeTools();
        x.formula("N3", "3");
        x.t.select("N3");
        QVERIFY_THROWS_EXCEPTION(QvError, x.m.assessment()->subFormulaType(6, true));
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N3").FType, QStringLiteral("3"));
        QVERIFY(x.m.model().mcBackups.isEmpty());
        QVERIFY(!x.m.mIeSwitchInAltsDataGrid);
        for (int tab : {7, 9, 10}) x.m.ShowHideTab(tab, true);
        x.m.Tab1->setCurrTab(7);
        x.m.assessment()->subFormulaType(6, true);
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N3").FType, QStringLiteral("6"));
        QCOMPARE(x.lastRevertPoint(), QStringLiteral("Before Changing Formula to "));
        QV_VERIFY_PROMPTS(p);
    }

    // Started from the formula grid, the editor tabs that the new type does not use are hidden.
    void formulaGridHidesUnusedEditorTabs() {
        QvTest::Prompts p;
        Model x(false);
        x.typeTools();
        x.t.select("N3");
        for (int tab : {7, 9, 10}) x.m.ShowHideTab(tab, true);
        x.m.Tab1->setCurrTab(7);
        x.m.assessment()->subFormulaType(3, true);
        QVERIFY(x.m.Tab1->TabCaption(9).startsWith('-'));
        QVERIFY(x.m.Tab1->TabCaption(10).startsWith('-'));
        QCOMPARE(x.m.model().mcLLcritFormulas.Item("N3").FType, QStringLiteral("3"));
        QV_VERIFY_PROMPTS(p);
    }

    // From the data grid the command works on the current column's objective;
    // the alternatives column is refused. A follow-up on the same column with
    // no change recorded does nothing.
    void dataGridColumn() {
        QvTest::Prompts p;
        Model x(false);
        x.typeTools();
        x.m.model().mDataGridColNIDs = {QString(), "N2", "N3"};
        FlexGrid *data = x.m.dataGridView()->flxData;
        data->setRows(4);
        data->setCols(x.m.model().mposUDCol + 3);
        x.m.ShowHideTab(8, true);
        x.m.Tab1->setCurrTab(8);
        QCOMPARE(Tabs::currentTab(x.m), 8);
        x.t.select("N2");
        data->setCol(x.m.model().mposUDCol);
        p->expectMessage(Prompt::vbOK, "To perform this operation you have to choose a column other than 'Alternative'");
        x.m.assessment()->MnuFormType_Click(3);
        QVERIFY(x.m.model().mcLLcritFormulas.isEmpty());
        QVERIFY(!x.m.model().fcnCurrentObjFormula());

        data->setCol(x.m.model().mposUDCol + 2);
        x.m.assessment()->MnuFormType_Click(3);
        QCOMPARE(Tabs::selectedKey(x.m), QStringLiteral("N3"));
        QVERIFY(x.m.model().mcLLcritFormulas.Exists("N3"));
        QVERIFY(!x.m.model().mcLLcritFormulas.Exists("N2"));
        QCOMPARE(x.m.mFormulaTypeDataCol, x.m.model().mposUDCol + 2);

        x.datum("A1", "N3", "0.5");
        x.m.model().mOrigFormulaType = "3";
        x.m.model().mFormulaChanged = false;
        x.m.assessment()->AfterFormulaChange();
        QVERIFY(!x.m.model().mcAltsValues.Exists("A1N3"));
        x.m.model().mFormulaChanged = true;
        x.m.assessment()->AfterFormulaChange();
        QCOMPARE(x.shownValue("A1", "N3"), 0.5);
        QV_VERIFY_PROMPTS(p);
    }

    // Formula Type > Direct on each objective of a new model from the data
    // grid, values typed, File > Save: the file holds every objective's
    // formula, the last one's too, and the reopened model shows them all.
    void everyTypeChangeReachesTheFile() {
        QDir().mkpath(QvTest::tempPath(QStringLiteral("everytype")));
        const QString path = QvTest::tempPath(QStringLiteral("everytype")) + QStringLiteral("/T.ahp");
        {
            QvTest::ModelFile f(path);
            f.exec("UPDATE NodeDefs SET NodeName = 'Tiny' WHERE NID = 'N1'");
            f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (?, ?, ?, 'N1')",
                       {{2, "N2", "Aa"}, {3, "N3", "Bb"}, {4, "N4", "Cc"}});
            f.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (0, ?, ?)", {{"N2", 0.4}, {"N3", 0.3}, {"N4", 0.3}});
            f.execRows("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)", {{1, "A1", "Xx"}, {2, "A2", "Yy"}});
            f.execRows("INSERT INTO AltsActive (AID) VALUES (?)", {{"A1"}, {"A2"}});
            f.exec("UPDATE Properties SET NextNodeID = 5, NextAltID = 3");
            f.execRows("UPDATE MProperties SET PValue = ? WHERE PropertyName = ?", {{"5", "NextNodeID"}, {"3", "NextAltID"}});
        }
        const QStringList nids = {"N2", "N3", "N4"};
        {
            QvTest::Prompts p;
            TreeFixture t;
            frmMain &m = t.m;
            QvTest::loadInWindow(m, path);
            QVERIFY(m.model().mAdoCn && m.model().mFacilitator);
            m.resize(1100, 760);
            m.show();
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
            FlexGrid &g = *m.flxData;
            QVERIFY(g.isVisible());
            for (int k = 0; k < nids.size(); ++k) {
                const int c = g.ColIndex(nids[k]);
                QVERIFY(c > m.model().mposUDCol);
                g.Select(2, c);
                m.tlbMain_ToolClick(QStringLiteral("ID_FormType_3"));
                for (int r = 2; r <= 3; ++r) {   // typed into the cell's editor
                    g.Select(r, c);
                    g.EditCell();
                    QVERIFY(g.IsEditing());
                    g.setEditText(QStringLiteral("0.%1").arg(10 * (k + 1) + r));
                    QVERIFY(g.FinishEditing(true));
                }
            }
            for (const QString &nid : nids) QCOMPARE(g.TextMatrix(0, g.ColIndex(nid)), QStringLiteral("DIRECT"));
            m.tlbMain_ToolClick(QStringLiteral("ID_FileSave"));
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT WRT, FTYPE FROM llCritFormulas ORDER BY WRT"),
                     (QStringList{"N2|3", "N3|3", "N4|3"}));
            QCOMPARE(rows(*m.model().mAdoCn, "SELECT WRT, DATA FROM AltsData WHERE PID = 0 ORDER BY WRT, AID"),
                     (QStringList{"N2|0.12", "N2|0.13", "N3|0.22", "N3|0.23", "N4|0.32", "N4|0.33"}));
            QVERIFY(!m.model().mLLcritFormulasChanged);
            m.model().mAdoCn->Close();
            QV_VERIFY_PROMPTS(p);
        }
        QvTest::Prompts p;
        TreeFixture t;
        QvTest::loadInWindow(t.m, path);
        QVERIFY(t.m.model().mAdoCn);
        for (int k = 0; k < nids.size(); ++k) {
            QCOMPARE(t.m.model().mcLLcritFormulas.Item(nids[k]).FType, QStringLiteral("3"));
            QCOMPARE(t.m.model().mcAltsData.Item("A2" + nids[k]).Data, QStringLiteral("0.%1").arg(10 * (k + 1) + 3));
        }
        t.m.model().mAdoCn->Close();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_formulachangewindow)

} // namespace tests_formulachangewindow
#include "tst_formulachangewindow.moc"
