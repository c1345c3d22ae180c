// A save onto a full disk: the model file keeps the state of the last save,
// the model in memory stays unsaved, the user is told, and once there is room
// again the next save writes everything. The disk is a small size-limited
// filesystem where one can be mounted; elsewhere the database is held at its
// size, which gives the same "disk is full" error.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tests_savefull {

namespace {

using QvTest::OpenModel;

QStringList everyRow(db::Connection &cn) {
    QStringList out;
    for (const QString &t : cn.Tables()) {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(t)), cn);
        for (; !rs.eof(); rs.MoveNext()) {
            QStringList cells{t};
            for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// A tmpfs of the given size at folder, unmounted when this ends; mounted()
// is false where the process may not mount.
struct SmallDisk {
    explicit SmallDisk(const QString &folder, const QString &size) : mFolder(folder) {
        QDir().mkpath(folder);
        QProcess p;
        p.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=") + size, QStringLiteral("qvtest"), folder});
        mMounted = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    ~SmallDisk() {
        if (mMounted) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mFolder});
    }
    bool mounted() const { return mMounted; }
    // Writes a file until the filesystem refuses more.
    void fill() {
        QFile f(mFolder + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }
    void makeRoom() { QFile::remove(mFolder + QStringLiteral("/filler")); }

private:
    QString mFolder;
    bool mMounted = false;
};

} // namespace

class tst_savefull : public QObject {
    Q_OBJECT

private slots:
    void fullDiskLosesNothing() {
        const QString folder = QvTest::tempPath(QStringLiteral("fulldisk")) + QStringLiteral("/disk");
        SmallDisk disk(folder, QStringLiteral("2m"));
        const QString file = QvTest::buildSampleModel(folder + QStringLiteral("/Sample.ahp"));
        QVERIFY(QFileInfo(file).isFile());

        OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        db::Connection &cn = *m.mAdoCn;
        const QStringList before = everyRow(cn);

        // Changes that need room: every record written again and a long note.
        m.mFacilitator = true;
        m.mNotSaved = true;
        m.mJdgChanged = m.mAltDataChanged = m.mAltValuesChanged = true;
        for (auto &r : m.mcNodeinfo) {
            r.Changed = true;
            r.Note = QString(20000, QLatin1Char('n'));
        }
        for (auto &r : m.mcJudgments) r.Changed = true;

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
        QVERIFY(m.mNotSaved);
        for (const auto &r : m.mcNodeinfo) QVERIFY(r.Changed);

        // What is on the disk is the model as it was, read through a connection of its own.
        {
            db::Connection fresh(db::Connection::fileConnectionString(file));
            fresh.setHoldsLock(false);
            fresh.Open();
            QCOMPARE(everyRow(fresh), before);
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
        QVERIFY(!m.mNotSaved);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT length(Note) FROM NodeInfo WHERE NID = 'N1' AND PID = 0")).toInt(), 20000);
    }
};

QV_TEST_MAIN(tst_savefull)

} // namespace tests_savefull
#include "tst_savefull.moc"
