// A formula change on a model alone: the recomputation of the values from
// the data by each objective's formula, the judgments of an objective's
// column removed, and the confirmation before a type change. The rest of a
// formula change, which redraws the window's data grid, tools and tabs, is
// tst_formulachangewindow.
#include "ModelTree.h"
#include "QvTest.h"
#include "model/Formulas.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "assessment/AssessmentCommands.h"
#include "model/ModelStore.h"

namespace tests_formulachange {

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
// a model alone whose file has the combined participant 1, Ann (2) and Bo (3),
// with the assessment's commands over it.
struct Model {
    QvTest::ModelFile file;
    ModelTree t;
    ModelContext &m = t.model;
    std::unique_ptr<AssessmentCommands> a = QvTest::assessmentCommands(m);

    explicit Model(bool participants = true) {
        m.mAdoCn = file.connection();
        m.loadModelProperties();   // the save writes them back
        t.node(QString(), "N1", "Goal", 1);
        t.node("N1", "N2", "Cost", 0.5);
        t.node("N1", "N3", "Size", 0.5);
        t.alt("A1", "One");
        t.alt("A2", "Two");
        if (participants)
            file.execRows("INSERT INTO People (PID, PersonName, Combined) VALUES (?, ?, ?)",
                          {{1, "Combined", -1}, {2, "Ann", 0}, {3, "Bo", 0}});
        m.mAdoCn = file.connection();
        m.mAppFilename = file.path();
        m.mDbSource = 1;
        m.mFacilitator = true;
        m.mPID = 0;
        gProcess().gRecalculateBeforeSave = false;
    }
    llCritFormula &formula(const QString &wrt, const QString &type, const QString &low = {}, const QString &high = {}) {
        if (m.store().mcLLcritFormulas.Exists(wrt)) m.store().mcLLcritFormulas.Remove(wrt);
        return QvTest::addRangedFormula(m.store().mcLLcritFormulas, wrt, type, low, high);
    }
    void datum(const QString &aid, const QString &wrt, const QString &data) {
        QvTest::addDatum(m.store().mcAltsData, aid, wrt, data).Changed = true;
    }
    void value(const QString &aid, const QString &wrt, double v) {
        QvTest::addValue(m.store().mcAltsValues, aid, wrt, v).Changed = true;
    }
    void intensity(cLLcritIntensities &c, const QString &wrt, const QString &iid, double lp) {
        QvTest::addIntensityOf(c, wrt, iid, lp);
    }
    double shownValue(const QString &aid, const QString &wrt) {
        const AltValue *v = m.mcAltsValues.Find(aid + wrt);
        return v ? v->Value : -1;
    }
    QStringList db(const QString &sql) { return rows(file.cn(), sql); }
};

} // namespace

class tst_formulachange : public QObject {
    Q_OBJECT

private slots:

    // The bulk recomputation: a curve without its range says so once per datum
    // and gives no values; a step datum below every bound gets none; with no
    // objective named, nothing is deleted first, so such a datum keeps its old value.
    void recomputationRules() {
        QvTest::Prompts p;
        Model x(false);
        x.formula("N2", "1", QString(), "10");
        x.formula("N3", "5");
        QvTest::addIntensityOf(x.m.store().mcLLcritIntensities, "N3", "I1", 0.7, 10);
        x.datum("A1", "N2", "5");
        x.datum("A2", "N2", "6");
        x.datum("A1", "N3", "15");
        x.datum("A2", "N3", "5");
        x.value("A2", "N3", 0.4);
        p->expectMessage(Prompt::vbOK, "Formula for Cost not set properly.  Will ignore");
        p->expectMessage(Prompt::vbOK, "Formula for Cost not set properly.  Will ignore");
        x.a->subDataToValuesViaFormulas(QString());
        QVERIFY(!x.m.mcAltsValues.Exists("A1N2"));
        QVERIFY(!x.m.mcAltsValues.Exists("A2N2"));
        QCOMPARE(x.shownValue("A1", "N3"), 0.7);
        QCOMPARE(x.shownValue("A2", "N3"), 0.4);
        QVERIFY(x.m.mAltValuesChanged);
        // Named, the objective's values are deleted first.
        x.a->subDataToValuesViaFormulas("N3");
        QVERIFY(!x.m.mcAltsValues.Exists("A2N3"));
        QV_VERIFY_PROMPTS(p);
    }

    // Data of several objectives in mixed order, one objective's key spelled
    // in lower case: each datum gets the value of its own objective's formula,
    // and a named objective leaves the others' values alone.
    void recomputationByObjective() {
        QvTest::Prompts p;
        Model x(false);
        x.formula("N2", "3");
        x.formula("N3", "4");
        x.formula("N4", "5");
        x.formula("N5", "1", "0", "10");
        x.formula("N6", "9");
        x.intensity(x.m.store().mcLLcritIntensities, "N3", "I1", 0.8);
        x.intensity(x.m.store().mcLLcritIntensities, "N4", "I2", 0.3);
        x.m.store().mcLLcritIntensities.Item("N4I2").StepGE = 10;
        x.datum("A1", "N2", "0.25");
        x.datum("A1", "N3", "I1");
        x.datum("A1", "N4", "12");
        x.datum("A1", "N5", "5");
        x.datum("A1", "N6", "0.125");
        x.datum("A2", "n2", "0.75");
        x.datum("A2", "N3", "0.5");
        x.datum("A2", "N4", "3");
        x.datum("A2", "N5", "10");
        x.a->subDataToValuesViaFormulas(QString());
        const llCritFormula &curve = x.m.mcLLcritFormulas.Item("N5");
        const QList<QPair<QString, double>> expected = {
            {"A1N2", 0.25}, {"A1N3", 0.8}, {"A1N4", 0.3}, {"A1N5", *Formulas::curveValue(curve, 5)}, {"A1N6", 0.125},
            {"A2N2", 0.75}, {"A2N3", 0.5}, {"A2N5", *Formulas::curveValue(curve, 10)}};
        for (const auto &[key, value] : expected) {
            const AltValue *v = x.m.mcAltsValues.Find(key);
            QVERIFY2(v, qPrintable(key));
            QCOMPARE(v->Value, value);
        }
        QVERIFY(!x.m.mcAltsValues.Exists("A2N4"));   // below every step
        QCOMPARE(x.m.mcAltsValues.Count(), expected.size());
        QVERIFY(x.m.mcAltsValues.Item("A1N5").Value != x.m.mcAltsValues.Item("A2N5").Value);

        x.m.store().mcAltsData.Item("A2N2").Data = QStringLiteral("0.5");
        x.m.store().mcAltsData.Item("A1N3").Data = QStringLiteral("0.25");
        x.a->subDataToValuesViaFormulas(QStringLiteral("N2"));
        QCOMPARE(x.shownValue("A2", "N2"), 0.5);
        QCOMPARE(x.shownValue("A1", "N2"), 0.25);
        QCOMPARE(x.shownValue("A1", "N3"), 0.8);
        QV_VERIFY_PROMPTS(p);
    }

    // Every participant's judgments under the objective go; others stay.
    void judgmentsOfAColumnAreRemoved() {
        Model x;
        x.file.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)",
                        {{0, "N2", "A1", "A2", 2.0}, {2, "N2", "A1", "A2", 3.0}, {2, "N3", "A1", "A2", 4.0}});
        Judgment j;
        j.WRT = "N2";
        j.N1 = "A1";
        j.N2 = "A2";
        x.m.store().mcJudgments.Add(j, "N2A1A2");
        x.a->subRemoveJudgmentsForColumn("N2");
        QVERIFY(x.m.mcJudgments.isEmpty());
        QCOMPARE(x.db("SELECT PID, WRT FROM Judgments"), QStringList{"2|N3"});
    }

    void confirmationBeforeTypeChange_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("question");
        const QString data = "This will replace any existing data. Proceed?";
        const QString pairwise = "This will replace any pairwise comparisons if alternatives are subsequently extracted. Proceed?";
        QTest::newRow("incr to decr") << 1 << 2 << "";
        QTest::newRow("decr to decr") << 2 << 2 << "";
        QTest::newRow("incr to step") << 1 << 5 << data;
        QTest::newRow("direct to direct") << 3 << 3 << "";
        QTest::newRow("ratings to direct") << 4 << 3 << data;
        QTest::newRow("step to ratings") << 5 << 4 << data;
        QTest::newRow("pairwise to none") << 9 << 8 << "";
        QTest::newRow("pairwise to incr") << 9 << 1 << pairwise;
        QTest::newRow("no formula") << 0 << 4 << "";
        QTest::newRow("none to ratings") << 8 << 4 << "";
    }
    void confirmationBeforeTypeChange() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, question);
        QvTest::Prompts p;
        Model x(false);
        if (question.isEmpty()) {
            QVERIFY(x.a->OKtoReplaceExistingData(from, to));
        } else {
            p->expectMessage(Prompt::vbCancel, question);
            QVERIFY(!x.a->OKtoReplaceExistingData(from, to));
            p->expectMessage(Prompt::vbOK, question);
            QVERIFY(x.a->OKtoReplaceExistingData(from, to));
        }
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_formulachange)

} // namespace tests_formulachange
#include "tst_formulachange.moc"
