// Replacing the active alternatives: from the data grid's marked rows (the
// entry before the extraction into the hierarchy) and from the values grid's
// selected rows, with the priorities derived from values and judgments, the
// transform of a parent's priorities, every participant at once, and the
// result through a save and a reload.
#include "DataGridWindow.h"
#include "AssessmentFixture.h"
#include "ModelFixture.h"
#include "shell/TabSupport.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/ValuesGridView.h"

#include <QtTest>
#include <algorithm>
#include <cmath>

namespace tests_replacealts {

namespace {

struct Replace : WindowGrid {
    QvTest::ModelFile file;
    FlexGrid &vg;
    Replace() : vg(*m.flxValues) {
        saveTo(file);
        m.model().mNextAltID = 11;
        alt("A10", "Barn");
        tool("ID_ViewPriorityFillsOff", ToolKind::StateButton);
        enterDataGrid();
        m.valuesGridView()->subSwitchInValuesGrid();
    }
    void people() {
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1}, {2, "Ann", 0, -1}});
    }
    // Marks exactly these data grid rows.
    void mark(const QList<int> &rows) {
        for (int r = 2; r <= m.model().mcAltsGlobal.Count() + 1; ++r)
            g.setCell(flexcpChecked, r, m.model().mposAlts, int(rows.contains(r) ? flexChecked : flexUnchecked));
    }
    // Selects exactly these values grid rows.
    void choose(const QList<int> &rows) {
        for (int r = 1; r < vg.Rows(); ++r) vg.setIsSelected(r, rows.contains(r));
    }
    QStringList active() { return QvTest::activeAlternatives(m); }
    double lp(const char *aid, const char *wrt) {
        const AltPrty *p = m.model().mcAltsPrty.Find(QString::fromLatin1(aid) + QString::fromLatin1(wrt));
        return p ? p->Lpriority : -1.0;
    }
    double storedLp(int pid, const char *aid, const char *wrt) {
        const QVariant v = file.scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"),
                                       {pid, aid, wrt});
        return v.isNull() ? -1.0 : v.toDouble();
    }
    void judge(const char *wrt, const char *n1, const char *n2, double j) {
        QvTest::addJudgmentRecord(m.model().store().mcJudgments, QString::fromLatin1(wrt), QString::fromLatin1(n1), QString::fromLatin1(n2), j);
    }
    void replaceFromValues(bool allParticipants = false) {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace existing active alternatives. Proceed?"));
        if (allParticipants) p->expectMessage(Prompt::vbYes, QStringLiteral("Extract for all Participants?"));
        m.dataGridCommands().ReplaceAltsFromAltsValueGrid();
        QV_VERIFY_PROMPTS(p);
    }
};

bool near(double a, double b) { return std::abs(a - b) < 1e-5; }

} // namespace

class tst_replacealts : public QObject {
    Q_OBJECT
private slots:
    // The marked rows of the data grid become the active alternatives.
    void fromDataGrid_data() {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QString>("keyOfRow3");   // the text put in column 0 of row 3
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QString>("message");     // expected notice, empty for none
        QTest::newRow("two rows") << QList<int>{2, 4} << "A2" << QStringList{"A1", "A3"} << "";
        QTest::newRow("key with blanks") << QList<int>{3} << " A2 " << QStringList{"A2"} << "";
        QTest::newRow("empty key ends the rows") << QList<int>{2, 4, 5} << "" << QStringList{"A1"} << "";
        QTest::newRow("no such alternative") << QList<int>{2, 3} << "A9" << QStringList{"A1"} << "J>gcAltsGlobal.Count";
    }
    void fromDataGrid() {
        QFETCH(QList<int>, marked);
        QFETCH(QString, keyOfRow3);
        QFETCH(QStringList, active);
        QFETCH(QString, message);
        Replace f;
        f.mark(marked);
        f.g.setTextMatrix(3, 0, keyOfRow3);
        f.m.model().mNeedsReExtraction = true;
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.m.dataGridCommands().ReplaceAltsFromDataGrid(true);   // the window is hidden: nothing is asked
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.active(), active);
        QVERIFY(!f.m.model().mNeedsReExtraction);
        QVERIFY(f.m.model().mcBackups.Count() >= 1);
    }

    // Without a marked row only the flags go; a grid without alternatives' rows changes nothing.
    void fromDataGridNothingMarked() {
        Replace f;
        f.mark({});
        f.m.model().mNeedsReExtraction = f.m.mNeedsReExtractionFormulaChange = true;
        const int backups = f.m.model().mcBackups.Count();
        f.m.dataGridCommands().ReplaceAltsFromDataGrid(true);
        QVERIFY(!f.m.model().mNeedsReExtraction && !f.m.mNeedsReExtractionFormulaChange);
        QCOMPARE(f.m.model().mcBackups.Count(), backups);
        QCOMPARE(f.active(), (QStringList{"A1", "A2", "A3", "A10"}));
        f.m.model().mNeedsReExtraction = true;
        f.g.setRows(2);
        f.m.dataGridCommands().ReplaceAltsFromDataGrid(true);
        QVERIFY(f.m.model().mNeedsReExtraction);
    }

    // On screen the extract command asks; No stays on the data grid, Yes asks about the participants.
    void extractCommandAsks() {
        Replace f;
        f.people();
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.mark({2, 3});
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
            f.m.dataGridCommands().mnuDataEditExtractToHierarchy_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.active().size(), 4);
        QVERIFY(!f.m.mExtractDeclined);   // the command read it and cleared it
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Extract selected alternatives?"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Extract for all Participants?"));
            f.m.dataGridCommands().mnuDataEditExtractToHierarchy_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.active(), (QStringList{"A1", "A2"}));
        QCOMPARE(Tabs::currentTab(f.m), 0);
    }

    // The selected rows of the values grid become the active alternatives, with
    // priorities from the values, and stay so through a save and a reload.
    void fromValuesGrid() {
        Replace f;
        f.choose({1, 3});
        QList<ModelChange> heard;
        QObject::connect(&f.m.model().changes(), &ModelChanges::changed, [&](const ModelChange &c) { heard << c; });
        f.replaceFromValues();
        QCOMPARE(f.active(), (QStringList{"A1", "A3"}));
        // The active set chosen is a change of the alternatives; the tree and
        // the list beside it draw the priorities from the one change of the
        // whole model's priorities at the end.
        QVERIFY(!heard.isEmpty());
        QVERIFY(std::any_of(heard.begin(), heard.end(), [](const ModelChange &c) { return c.kind == ModelChange::Alternatives; }));
        QCOMPARE(heard.last().kind, ModelChange::Priorities);
        QVERIFY(heard.last().id.isEmpty() && heard.last().pid == ModelChange::AnyParticipant);
        QCOMPARE(f.m.flxAlts->Rows(), 2);
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), f.m.model().mcAltsGlobal.Item(QStringLiteral("A1")).AltName);
        QVERIFY(near(f.lp("A1", "N2"), 1.0));   // direct: 0.6 and 0
        QVERIFY(near(f.lp("A3", "N2"), 0.0));
        QVERIFY(f.m.model().mcAltsPrty.Item(QStringLiteral("A3N2")).Dormant);
        QVERIFY(near(f.lp("A1", "N3"), 1.0));   // ratings: A3 has no value
        QVERIFY(!f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Assessed);   // pairwise without judgments
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        QCOMPARE(Tabs::currentTab(f.m), 0);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 1);

        f.m.model().subFileSave();
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        QvTest::OpenModel again(f.file.path(), 0);
        QVERIFY(again.opened);
        QStringList reloaded;
        for (const QString &a : again.m.mcAltsActive) reloaded << a;
        QCOMPARE(reloaded, (QStringList{"A1", "A3"}));
        QVERIFY(near(again.m.mcAltsPrty.Item(QStringLiteral("A1N2")).Lpriority, 1.0));
        QVERIFY(again.m.mcAltsPrty.Item(QStringLiteral("A3N2")).Dormant);
    }

    // Judgments among the new active alternatives: a pair stored as (A10, A2)
    // with 4 gives A2 a quarter of A10 when A2 comes first; an unlinked
    // alternative leaves the objective unassessed and its priorities as they were.
    void fromValuesGridJudgments() {
        Replace f;
        f.judge("N4", "A10", "A2", 4.0);
        f.prty("A1", "N4", 0.7);
        f.choose({2, 4});
        f.replaceFromValues();
        QCOMPARE(f.active(), (QStringList{"A2", "A10"}));
        QVERIFY(near(f.lp("A2", "N4"), 0.2));
        QVERIFY(near(f.lp("A10", "N4"), 0.8));
        QVERIFY(f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Assessed);

        f.choose({1, 2, 4});
        f.replaceFromValues();
        QVERIFY(!f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Assessed);
        QVERIFY(near(f.lp("A1", "N4"), 0.7));
        QVERIFY(near(f.lp("A2", "N4"), 0.2));
    }

    // Nothing selected, or Cancel: nothing changes and no copy is taken.
    void fromValuesGridRefused() {
        Replace f;
        const int backups = f.m.model().mcBackups.Count();
        f.choose({});
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("select one or more rows before proceeding."));
            f.m.dataGridCommands().ReplaceAltsFromAltsValueGrid();
            QV_VERIFY_PROMPTS(p);
        }
        f.choose({1});
        f.vg.setTextMatrix(2, 0, QString());   // rows after an empty name are not read
        f.vg.setIsSelected(3, true);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, QStringLiteral("This will replace existing active alternatives. Proceed?"));
            f.m.dataGridCommands().ReplaceAltsFromAltsValueGrid();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.active().size(), 4);
        QCOMPARE(f.m.model().mcBackups.Count(), backups);
        f.replaceFromValues();
        QCOMPARE(f.active(), (QStringList{"A1"}));
    }

    // Children of one parent with the same formula may take their priorities from their values' totals.
    void transform_data() {
        QTest::addColumn<bool>("sameLimits");
        QTest::addColumn<bool>("asked");
        QTest::newRow("same formulas: asked") << true << true;
        QTest::newRow("limits differ: not offered") << false << false;
    }
    void transform() {
        QFETCH(bool, sameLimits);
        QFETCH(bool, asked);
        Replace f;
        for (const char *k : {"N3", "N4", "N5"}) {
            const QString key = QString::fromLatin1(k);
            if (!f.m.model().mcLLcritFormulas.Exists(key)) f.formula(key, "3");
            f.m.model().store().mcLLcritFormulas.Item(key).FType = QStringLiteral("3");
        }
        if (!sameLimits) f.m.model().store().mcLLcritFormulas.Item(QStringLiteral("N5")).High = QStringLiteral("9");
        f.choose({1, 2});
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace existing active alternatives. Proceed?"));
        if (asked) p->expectMessage(Prompt::vbYes, QStringLiteral("calculated based on the alternative data values?"));
        f.m.dataGridCommands().ReplaceAltsFromAltsValueGrid();
        QV_VERIFY_PROMPTS(p);
        if (!asked) return;
        // Totals of A1 and A2: Price 1, Quality 1, Fit 0.1234567891, Misc none.
        const double total = 2.1234567891;
        QVERIFY(near(f.m.model().mcNodeinfo.Item(QStringLiteral("N2")).Lpriority, 1.0 / total));
        QVERIFY(near(f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Lpriority, 0.1234567891 / total));
        QVERIFY(near(f.m.model().mcNodeinfo.Item(QStringLiteral("N5")).Lpriority, 0.0));
    }

    // For every participant: each one's own values give his priorities, saved
    // with his rows; a refused write leaves every participant's rows as they were.
    void everyParticipant() {
        Replace f;
        f.people();
        f.file.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                        {{2, "A1", "N2", 0.2}, {2, "A3", "N2", 0.8}, {1, "A1", "N2", 0.5}, {1, "A3", "N2", 0.5}});
        f.choose({1, 3});
        f.replaceFromValues(true);
        QCOMPARE(int(f.m.model().mPID), 0);
        QVERIFY(near(f.lp("A1", "N2"), 1.0));
        QVERIFY(near(f.storedLp(0, "A1", "N2"), 1.0));
        QVERIFY(near(f.storedLp(2, "A1", "N2"), 0.2));
        QVERIFY(near(f.storedLp(2, "A3", "N2"), 0.8));
        QVERIFY(near(f.storedLp(1, "A3", "N2"), 0.5));
        QCOMPARE(f.file.scalar(QStringLiteral("SELECT count(*) FROM AltsActive")).toInt(), 2);

        // Again with all four, Ann's rows refused: nothing of the run stays.
        f.file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AltsPrty WHEN NEW.PID = 2 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        f.file.exec(QStringLiteral("CREATE TRIGGER refuseChange BEFORE UPDATE ON AltsPrty WHEN NEW.PID = 2 "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        f.choose({1, 2, 3, 4});
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace existing active alternatives. Proceed?"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("Extract for all Participants?"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The active alternatives were not replaced"));
            f.m.dataGridCommands().ReplaceAltsFromAltsValueGrid();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(int(f.m.model().mPID), 0);
        QCOMPARE(f.active(), (QStringList{"A1", "A3"}));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);   // as the file holds it
        QCOMPARE(f.file.scalar(QStringLiteral("SELECT count(*) FROM AltsActive")).toInt(), 2);
        QVERIFY(near(f.storedLp(0, "A1", "N2"), 1.0));
        QVERIFY(near(f.storedLp(1, "A1", "N2"), 0.5));
        QVERIFY(!f.file.cn().inTransaction());
    }
};

QV_TEST_MAIN(tst_replacealts)

} // namespace tests_replacealts
#include "tst_replacealts.moc"
