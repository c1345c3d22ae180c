// A process killed in the middle of saving: the model file holds one
// complete save, never a part of one. The test runs itself as the saving
// child (the slot savesForever, reached only with QV_SAVEKILL_MODEL set),
// kills it with SIGKILL at a moment that varies, and reads the file back.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <cstdio>

namespace {

using QvTest::OpenModel;

// Every save writes its generation into every node's note, long enough that
// a save takes a while.
QString noteOf(int generation) { return QStringLiteral("gen%1:").arg(generation) + QString(40000, QLatin1Char('x')); }

} // namespace

class tst_savekill : public QObject {
    Q_OBJECT

private slots:
    void savesForever() {
        const QString file = qEnvironmentVariable("QV_SAVEKILL_MODEL");
        if (file.isEmpty()) QSKIP("runs only as the saving child of killedMidSaveLeavesOneCompleteSave");
        OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        for (int generation = 1;; ++generation) {
            for (auto &r : m.mcNodeinfo) {
                r.Note = noteOf(generation);
                r.Changed = true;
            }
            for (auto &r : m.mcJudgments) r.Changed = true;
            m.mNotSaved = m.mJdgChanged = true;
            m.subFileSave();
            if (m.mNotSaved) QFAIL("a save failed in the child");
            std::printf("saved %d\n", generation);
            std::fflush(stdout);
        }
    }

    void killedMidSaveLeavesOneCompleteSave() {
        const QString file = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("kill")) + QStringLiteral("/Sample.ahp"));
        QSet<int> seen;
        int midTransaction = 0;   // kills that left a journal: the save was writing
        for (int round = 0; round < 6; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QV_SAVEKILL_MODEL"), file);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("savesForever")});
            QVERIFY(child.waitForStarted(10000));
            // Let it finish a few saves, then kill it at some moment of the next one.
            QByteArray out;
            while (!out.contains("saved 2\n")) {
                QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
                out += child.readAllStandardOutput();
            }
            QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            out += child.readAllStandardOutput();
            int lastReported = 0;
            for (const QByteArray &line : out.split('\n'))
                if (line.startsWith("saved ")) lastReported = line.mid(6).toInt();

            if (QFileInfo::exists(file + QStringLiteral("-journal")) || QFileInfo::exists(file + QStringLiteral("-wal")))
                ++midTransaction;
            // Opening the file rolls back whatever the killed save had begun.
            db::Connection cn(db::Connection::fileConnectionString(file));
            cn.setHoldsLock(false);
            cn.Open();
            QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            db::Recordset rs;
            rs.Open(QStringLiteral("SELECT DISTINCT Note FROM NodeInfo WHERE PID = 0"), cn);
            QStringList notes;
            for (; !rs.eof(); rs.MoveNext()) notes << rs.value(0).toString();
            QCOMPARE(notes.size(), 1);   // one save's notes, all of them
            const int onDisk = notes.first().section(QLatin1Char(':'), 0, 0).mid(3).toInt();
            // The last save it reported, or the one it was finishing when it was killed.
            QVERIFY2(onDisk == lastReported || onDisk == lastReported + 1,
                     qPrintable(QStringLiteral("on disk %1, last reported %2").arg(onDisk).arg(lastReported)));
            QCOMPARE(notes.first(), noteOf(onDisk));
            seen << (onDisk == lastReported ? 0 : 1);
        }
        qInfo("kills while a save was writing: %d of 6; after a commit but before its report: %s", midTransaction,
              seen.contains(1) ? "some" : "none");
    }
};

QV_TEST_MAIN(tst_savekill)
#include "tst_savekill.moc"
