// A save onto a full disk: the model file keeps the state of the last save,
// the model in memory stays unsaved, the user is told, and once there is room
// again the next save writes everything. The disk is a small size-limited
// filesystem where one can be mounted; elsewhere the database is held at its
// size, which gives the same "disk is full" error.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tests_savefull {

using QvTest::OpenModel;

class tst_savefull : public QObject {
    Q_OBJECT

private slots:
    void fullDiskLosesNothing() {
        const QString folder = QvTest::tempPath(QStringLiteral("fulldisk")) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=2m"));
        const QString file = QvTest::buildSampleModel(folder + QStringLiteral("/Sample.ahp"));
        QVERIFY(QFileInfo(file).isFile());

        OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        db::Connection &cn = *m.mAdoCn;
        const QStringList before = QvTest::everyRow(cn);

        // Changes that need room: every record written again and a long note.
        m.mFacilitator = true;
        m.changes().setUnsavedByHand(true);
        m.mJdgChanged = m.mAltDataChanged = m.mAltValuesChanged = true;
        for (auto &r : m.store().mcNodeinfo) {
            r.Changed = true;
            r.Note = QString(20000, QLatin1Char('n'));
        }
        for (auto &r : m.store().mcJudgments) r.Changed = true;

        qInfo("%s", disk.mounted() ? "a 2 MB filesystem filled up" : "the database held at its size");
        if (disk.mounted()) {
            disk.fill();
        } else {
            const int pages = cn.Scalar(QStringLiteral("PRAGMA page_count")).toInt();
            cn.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
        }

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        qInfo("%s", qPrintable(p->asked().last().text));
        QVERIFY(m.mEditsNotInWorkingCopy);
        for (const auto &r : m.mcNodeinfo) QVERIFY(r.Changed);

        // What is on the disk is the model as it was, read through a connection of its own.
        {
            db::Connection fresh(db::Connection::fileConnectionString(file));
            fresh.setHoldsLock(false);
            fresh.Open();
            QCOMPARE(QvTest::everyRow(fresh), before);
            QCOMPARE(fresh.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }

        // With room again, the same model saves.
        if (disk.mounted()) {
            disk.makeRoom();
        } else {
            cn.Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        }
        QvTest::Prompts again;
        m.subFileSave();
        QV_VERIFY_PROMPTS(again);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT length(Note) FROM NodeInfo WHERE NID = 'N1' AND PID = 0")).toInt(), 20000);
    }
};

QV_TEST_MAIN(tst_savefull)

} // namespace tests_savefull
#include "tst_savefull.moc"
