// Combining the participants' data and values into the combined participant
// from the data grid's Combine commands: the means (weighted or not, with
// missing rows), ratings, step functions and costs, the scopes, nobody to
// combine, a failure in the middle of the writes, and the undo of an edit.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "CombineFixture.h"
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

using Combine = CombineOver<Grid>;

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
