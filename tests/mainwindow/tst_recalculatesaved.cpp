// The recalculate command on a model file open on a model alone: the save
// after it writes the priorities that changed and leaves the file as a
// rewrite of every record would; a recalculation that comes to the
// priorities already held leaves nothing to save; a save that fails after
// it keeps the file byte for byte and the new priorities open.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "QvTest.h"
#include "assessment/AssessmentCommands.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QFile>
#include <QMap>

namespace tests_recalculatesaved {

namespace {

// The rows of the tables a recalculation writes, with their row ids.
QMap<QString, QStringList> priorityRows(db::Connection &cn) {
    return QvTest::rowsWithIds(cn, {QStringLiteral("NodeInfo"), QStringLiteral("AltsPrty"), QStringLiteral("AltsValues"),
                                    QStringLiteral("Judgments"), QStringLiteral("llCritFormulas")});
}

// The sample model (three participants) open for the facilitator, as the
// facilitator opens it without a name.
struct Sample : QvTest::LoadedModel {
    QString path;
    explicit Sample(const QString &name) {
        QvTest::Prompts p;
        path = QvTest::buildSampleModel(QvTest::tempPath(name) + QStringLiteral("/Sample.ahp"));
        loadWithoutName(path, *p);
        if (!model.mAdoCn || !model.mFacilitator) qFatal("the sample model did not open");
    }
    ~Sample() {
        model.changes().setUnsavedByHand(false);
        if (model.mAdoCn) model.mAdoCn->Close();
        model.DeleteBackupFolder();
    }
    // The command for the participant shown, not for all players.
    void recalculate() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("This will recalculate the entire model"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Recalculate for all players?"));
        assessment().mnuAssessRecalculateEntireModel_Click();
        QV_VERIFY_PROMPTS(p);
    }
    void save() {
        QvTest::Prompts none;
        model.subFileSave();
        QV_VERIFY_PROMPTS(none);
    }
    // A new judgment of the goal's first two children, so that their cluster's
    // priorities change.
    QString rejudgeGoal() {
        const TreeNode goal = TreeViews::mtv(model)->Nodes(QStringLiteral("N1"));
        const QString a = goal.Child().Key(), b = goal.Child().Next().Key();
        const float was = Engine::storedJudgment(model, QStringLiteral("N1"), a, b);
        Engine::addJudgment(model, QStringLiteral("N1"), a, b, was == 7.0f ? 2.0 : 7.0, QStringLiteral("0"));
        model.mJdgChanged = true;
        model.changes().setUnsavedByHand(true);
        return a;
    }
};

} // namespace

class tst_recalculatesaved : public QObject {
    Q_OBJECT

private slots:
    // The save after the command writes only the records that changed; the file
    // then holds what a save that rewrites every priority record holds. A second
    // run finds the same priorities: nothing is unsaved, and the revert copy it
    // takes leaves the file as it was.
    void savesWhatARewriteWould() {
        Sample s(QStringLiteral("rewrite"));
        ModelContext &wm = s.model;
        s.recalculate();   // the model's own priorities, as this engine calculates them
        s.save();
        db::Connection &cn = *wm.mAdoCn;
        const QString child = s.rejudgeGoal();
        const double before = wm.mcNodeinfo.Find(child)->Lpriority;
        const QString stored = QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = %1 AND NID = '%2'").arg(int(wm.mPID)).arg(child);

        s.recalculate();
        QVERIFY(wm.mEditsNotInWorkingCopy);
        const double after = wm.mcNodeinfo.Find(child)->Lpriority;
        QVERIFY(after != before);
        int marked = 0;
        for (const NodeInfo &r : wm.mcNodeinfo) marked += r.Changed ? 1 : 0;
        QVERIFY2(marked > 0 && marked < wm.mcNodeinfo.Count(), qPrintable(QString::number(marked)));
        s.save();
        QCOMPARE(cn.Scalar(stored).toDouble(), after);
        const auto written = priorityRows(cn);

        for (NodeInfo &r : wm.store().mcNodeinfo) r.Changed = true;
        for (AltPrty &r : wm.store().mcAltsPrty) r.Changed = true;
        for (AltValue &r : wm.store().mcAltsValues) r.Changed = true;
        wm.mAltValuesChanged = true;
        wm.changes().setUnsavedByHand(true);
        s.save();
        QCOMPARE(priorityRows(cn), written);

        const QByteArray file = QvTest::fileHash(s.path);
        const int points = wm.mcBackups.Count();
        s.recalculate();
        QVERIFY(!wm.mEditsNotInWorkingCopy);
        for (const NodeInfo &r : wm.mcNodeinfo) QVERIFY2(!r.Changed, qPrintable(r.NID));
        for (const AltPrty &r : wm.mcAltsPrty) QVERIFY2(!r.Changed, qPrintable(r.AID + r.WRT));
        for (const AltValue &r : wm.mcAltsValues) QVERIFY2(!r.Changed, qPrintable(r.AID + r.WRT));   // N8's, normalised again
        QCOMPARE(wm.mcBackups.Count(), points + 1);
        QCOMPARE(QvTest::fileHash(s.path), file);
    }

    // A save after the command that the file refuses: the file stays byte for
    // byte as it was, the new priorities stay open and marked, and the next
    // save once the fault is gone writes them.
    void failedSaveKeepsTheFile() {
        Sample s(QStringLiteral("failed"));
        ModelContext &model = s.model;
        s.recalculate();
        s.save();
        const QString child = s.rejudgeGoal();
        s.recalculate();
        const double after = model.mcNodeinfo.Find(child)->Lpriority;
        QVERIFY(model.mcNodeinfo.Find(child)->Changed);
        db::Connection &cn = *model.mAdoCn;
        // On the model's own connection only: the file itself gains nothing.
        cn.Execute(QStringLiteral("CREATE TEMP TRIGGER qv_refuse BEFORE UPDATE ON NodeInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QByteArray file = QvTest::fileHash(s.path);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::fileHash(s.path), file);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QVERIFY(model.mcNodeinfo.Find(child)->Changed);
        QCOMPARE(model.mcNodeinfo.Find(child)->Lpriority, after);

        cn.Execute(QStringLiteral("DROP TRIGGER qv_refuse"));
        s.save();
        QVERIFY(!model.mEditsNotInWorkingCopy);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = %1 AND NID = '%2'").arg(int(model.mPID)).arg(child))
                     .toDouble(),
                 after);
    }
};

QV_TEST_MAIN(tst_recalculatesaved)

} // namespace tests_recalculatesaved
#include "tst_recalculatesaved.moc"
