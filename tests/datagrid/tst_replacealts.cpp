// Replacing the active alternatives: from the data grid's marked rows (the
// entry before the extraction into the hierarchy) and from the values grid's
// selected rows, with the priorities derived from values and judgments, the
// transform of a parent's priorities, every participant at once, and the
// result through a save and a reload.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "AssessmentRecords.h"
#include "ModelFixture.h"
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

struct Replace : Grid {
    QvTest::ModelFile file;
    FlexGrid &vg;
    Replace() : vg(*host().valuesGridView()->flxValues) {
        saveTo(file);
        model.mNextAltID = 11;
        alt("A10", "Barn");
        tool("ID_ViewPriorityFillsOff", ToolKind::StateButton);
        enterDataGrid();
        host().valuesGridView()->subSwitchInValuesGrid();
    }
    void people() {
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1}, {2, "Ann", 0, -1}});
    }
    // Marks exactly these data grid rows.
    void mark(const QList<int> &rows) {
        for (int r = 2; r <= model.mcAltsGlobal.Count() + 1; ++r)
            g.setCell(flexcpChecked, r, model.mposAlts, int(rows.contains(r) ? flexChecked : flexUnchecked));
    }
    // Selects exactly these values grid rows.
    void choose(const QList<int> &rows) {
        for (int r = 1; r < vg.Rows(); ++r) vg.setIsSelected(r, rows.contains(r));
    }
    QStringList active() { return QvTest::activeAlternatives(model); }
    double lp(const char *aid, const char *wrt) {
        const AltPrty *p = model.mcAltsPrty.Find(QString::fromLatin1(aid) + QString::fromLatin1(wrt));
        return p ? p->Lpriority : -1.0;
    }
    double storedLp(int pid, const char *aid, const char *wrt) {
        const QVariant v = file.scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"),
                                       {pid, aid, wrt});
        return v.isNull() ? -1.0 : v.toDouble();
    }
    void judge(const char *wrt, const char *n1, const char *n2, double j) {
        QvTest::addJudgmentRecord(model.store().mcJudgments, QString::fromLatin1(wrt), QString::fromLatin1(n1), QString::fromLatin1(n2), j);
    }
    void replaceFromValues(bool allParticipants = false) {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace existing active alternatives. Proceed?"));
        if (allParticipants) p->expectMessage(Prompt::vbYes, QStringLiteral("Extract for all Participants?"));
        commands().ReplaceAltsFromAltsValueGrid();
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
        f.model.mNeedsReExtraction = true;
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.commands().ReplaceAltsFromDataGrid(true);   // the window is hidden: nothing is asked
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.active(), active);
        QVERIFY(!f.model.mNeedsReExtraction);
        QVERIFY(f.model.mcBackups.Count() >= 1);
    }

    // Without a marked row only the flags go; a grid without alternatives' rows changes nothing.
    void fromDataGridNothingMarked() {
        Replace f;
        f.mark({});
        f.model.mNeedsReExtraction = true;
        f.host().setNeedsReExtractionFormulaChange(true);
        const int backups = f.model.mcBackups.Count();
        f.commands().ReplaceAltsFromDataGrid(true);
        QVERIFY(!f.model.mNeedsReExtraction && !f.host().mNeedsReExtractionFormulaChange());
        QCOMPARE(f.model.mcBackups.Count(), backups);
        QCOMPARE(f.active(), (QStringList{"A1", "A2", "A3", "A10"}));
        f.model.mNeedsReExtraction = true;
        f.g.setRows(2);
        f.commands().ReplaceAltsFromDataGrid(true);
        QVERIFY(f.model.mNeedsReExtraction);
    }

    // On screen the extract command asks; No stays on the data grid, Yes asks about the participants.
    void extractCommandAsks() {
        Replace f;
        f.people();
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.mark({2, 3});
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
            f.commands().mnuDataEditExtractToHierarchy_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.active().size(), 4);
        QVERIFY(!f.host().mExtractDeclined());   // the command read it and cleared it
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Extract selected alternatives?"));
            p->expectMessage(Prompt::vbNo, QStringLiteral("Extract for all Participants?"));
            f.commands().mnuDataEditExtractToHierarchy_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.active(), (QStringList{"A1", "A2"}));
        QCOMPARE(f.host().currentTab(), 0);
    }

    // Nothing selected, or Cancel: nothing changes and no copy is taken.
    void fromValuesGridRefused() {
        Replace f;
        const int backups = f.model.mcBackups.Count();
        f.choose({});
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("select one or more rows before proceeding."));
            f.commands().ReplaceAltsFromAltsValueGrid();
            QV_VERIFY_PROMPTS(p);
        }
        f.choose({1});
        f.vg.setTextMatrix(2, 0, QString());   // rows after an empty name are not read
        f.vg.setIsSelected(3, true);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, QStringLiteral("This will replace existing active alternatives. Proceed?"));
            f.commands().ReplaceAltsFromAltsValueGrid();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.active().size(), 4);
        QCOMPARE(f.model.mcBackups.Count(), backups);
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
            if (!f.model.mcLLcritFormulas.Exists(key)) f.formula(key, "3");
            f.model.store().mcLLcritFormulas.Item(key).FType = QStringLiteral("3");
        }
        if (!sameLimits) f.model.store().mcLLcritFormulas.Item(QStringLiteral("N5")).High = QStringLiteral("9");
        f.choose({1, 2});
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace existing active alternatives. Proceed?"));
        if (asked) p->expectMessage(Prompt::vbYes, QStringLiteral("calculated based on the alternative data values?"));
        f.commands().ReplaceAltsFromAltsValueGrid();
        QV_VERIFY_PROMPTS(p);
        if (!asked) return;
        // Totals of A1 and A2: Price 1, Quality 1, Fit 0.1234567891, Misc none.
        const double total = 2.1234567891;
        QVERIFY(near(f.model.mcNodeinfo.Item(QStringLiteral("N2")).Lpriority, 1.0 / total));
        QVERIFY(near(f.model.mcNodeinfo.Item(QStringLiteral("N4")).Lpriority, 0.1234567891 / total));
        QVERIFY(near(f.model.mcNodeinfo.Item(QStringLiteral("N5")).Lpriority, 0.0));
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
        QCOMPARE(int(f.model.mPID), 0);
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
            f.commands().ReplaceAltsFromAltsValueGrid();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(int(f.model.mPID), 0);
        QCOMPARE(f.active(), (QStringList{"A1", "A3"}));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);   // as the file holds it
        QCOMPARE(f.file.scalar(QStringLiteral("SELECT count(*) FROM AltsActive")).toInt(), 2);
        QVERIFY(near(f.storedLp(0, "A1", "N2"), 1.0));
        QVERIFY(near(f.storedLp(1, "A1", "N2"), 0.5));
        QVERIFY(!f.file.cn().inTransaction());
    }
};

QV_TEST_MAIN(tst_replacealts)

} // namespace tests_replacealts
#include "tst_replacealts.moc"
