// Combining the participants' data and values into the combined participant
// from the data grid's Combine commands: the means (weighted or not, with
// missing rows), ratings, step functions and costs, the scopes, nobody to
// combine, a failure in the middle of the writes, and the undo of an edit.
// What works the main window itself is in tst_datagridcombinewindow.cpp.
#include "DataGridModel.h"
#include "model/EngineScratch.h"
#include "engine/EngineSupport.h"
#include "common/Conversions.h"
#include "group/CombineData.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/ValuesGridView.h"

#include <QtTest>
#include <cmath>

namespace tests_datagridcombine {

namespace {

// Participants Ann (2), Bob (3) and Cy (4) take part; the combined participant is 1.
struct Combine : Grid {
    QvTest::ModelFile file;
    Combine(const QList<double> &weights = {0, 0, 0}) {
        saveTo(file);
        model.mNextPersonID = 5;
        model.mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Weight) VALUES (?, ?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1, 0}, {2, "Ann", 0, -1, weights.value(0)}, {3, "Bob", 0, -1, weights.value(1)},
                       {4, "Cy", 0, -1, weights.value(2)}});
        // Misc (N5) as a step function: 0 up 0.1, 10 up 0.5, 20 up 1.
        formula("N5", "5");
        step("I7", 0, 0.1);
        step("I8", 10, 0.5);
        step("I9", 20, 1.0);
        enterDataGrid();
    }
    void step(const char *iid, double ge, double lp) {
        llCritIntensity li;
        li.WRT = QStringLiteral("N5");
        li.IID = QString::fromLatin1(iid);
        li.StepGE = ge;
        li.Lpriority = lp;
        model.store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
    }
    // Rows "pid|aid|wrt|data|value"; an empty part writes no row of that table.
    void rows(const QStringList &lines) {
        for (const QString &s : lines) {
            const QStringList p = s.split(QLatin1Char('|'));
            if (!p[3].isEmpty())
                file.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"), {p[0].toInt(), p[1], p[2], p[3]});
            if (p.size() > 4 && !p[4].isEmpty())
                file.exec(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                          {p[0].toInt(), p[1], p[2], p[4].toDouble()});
        }
    }
    QVariant combinedData(const QString &aid, const QString &wrt) {
        return file.scalar(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = 1 AND AID = ? AND WRT = ?"), {aid, wrt});
    }
    QVariant combinedValue(const QString &aid, const QString &wrt) {
        return file.scalar(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = ? AND WRT = ?"), {aid, wrt});
    }
    // Every combined row as text, to compare before and after.
    QStringList combinedRows() {
        QStringList out;
        for (const char *table : {"AltsData", "AltsValues"}) {
            QStringList names;
            file.cn().forEachRow(QStringLiteral("SELECT * FROM %1 WHERE PID = 1 ORDER BY AID, WRT").arg(QLatin1String(table)), {},
                                 names, [&](QVariant *v) {
                                     QStringList cells;
                                     for (int i = 0; i < names.size(); ++i) cells << v[i].toString();
                                     out << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char(','));
                                 });
        }
        return out;
    }
    void combine(int what, bool askWeights = false, bool weighted = false) {
        QvTest::Prompts p;
        if (askWeights) p->expectMessage(weighted ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        commands().mnuDataEditCombineWhat_Click(what);
        QV_VERIFY_PROMPTS(p);
    }
};

} // namespace

class tst_datagridcombine : public QObject {
    Q_OBJECT
private slots:
    // The hierarchy's combine into the combined participant shown: the grid
    // on screen follows the combined rows' change once the command is done,
    // not while it runs.
    void shownGridDrawnAfterTheCommand() {
        Combine f;
        f.rows({"2|A1|N2|4|0.4", "3|A1|N2|6|0.6"});
        QVariant combined = 1.0;
        f.model.subChangePerson(combined);
        f.showDataGrid();
        QCoreApplication::processEvents();
        QVERIFY(f.model.mFlxDataUpToDate);
        const QString mark = QStringLiteral("not filled since");
        f.g.setTextMatrix(0, f.model.mposCosts, mark);   // a text no fill writes
        const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(f.model);
        QVERIFY(active.count > 0);
        {
            ModelChanges::Command command(f.model.changes());
            f.commands().combineAltDataValues(1, active);
            QCoreApplication::processEvents();
            QCOMPARE(f.g.TextMatrix(0, f.model.mposCosts), mark);
            QVERIFY(!f.model.mFlxDataUpToDate);
        }
        QVERIFY(f.g.TextMatrix(0, f.model.mposCosts) != mark);
        QVERIFY(f.model.mFlxDataUpToDate);
        QVERIFY(std::abs(f.model.mcAltsValues.Item(QStringLiteral("A1N2")).Value - 0.5) < 1e-9);
    }

    // Nobody to combine: the message, and nothing is written or switched.
    void nobodyToCombine() {
        Combine f;
        f.file.exec(QStringLiteral("UPDATE People SET Participating = 0 WHERE PID > 1"));
        f.rows({"2|A1|N2|4|0.4"});
        const QStringList before = f.combinedRows();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("No active participants."));
        f.commands().mnuDataEditCombineWhat_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.combinedRows(), before);
        QCOMPARE(int(f.model.mPID), 0);
        // The window's own entry says so too, rather than dividing by nobody.
        const Engine::ActiveParticipants nobody;
        QvTest::Prompts q;
        q->expectMessage(Prompt::vbOK, QStringLiteral("No active participants."));
        f.commands().combineAltDataValues(1, nobody);
        QV_VERIFY_PROMPTS(q);
        QCOMPARE(f.combinedRows(), before);
    }

    // A write refused in the middle leaves every combined row as it was.
    void failureChangesNothing() {
        Combine f;
        f.rows({"2|A1|N2|4|0.4", "3|A2|N3|I1|0.8", "2|A1|N0|5|", "1|A1|N2|1|0.1", "1|A2|N3|.2|0.2", "1|A1|N0|3|"});
        const QStringList before = f.combinedRows();
        f.file.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AltsValues WHEN NEW.PID = 1 AND NEW.WRT = 'N3' "
                                   "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The participants' data could not be combined"));
        f.commands().mnuDataEditCombineWhat_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.combinedRows(), before);
        QCOMPARE(int(f.model.mPID), 0);
        QVERIFY(!f.file.cn().inTransaction());
    }

};

QV_TEST_MAIN(tst_datagridcombine)

} // namespace tests_datagridcombine
#include "tst_datagridcombine.moc"
