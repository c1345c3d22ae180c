// File > Revert on a model: a revert copy restored into the model file
// (not while another session has it open, not for a copy that does not
// exist), and nothing done for a server model.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "model/ModelChanges.h"

#include <QDir>

namespace tests_filerevert {

namespace {
QString makeModel(const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    const std::unique_ptr<ModelContext> context = QvTest::newModel();
    if (QvTest::createModel(*context, path)) qFatal("no model");
    return path;
}
} // namespace

class tst_filerevert : public QObject {
    Q_OBJECT
private slots:
    void revertRestoresTheCopy() {
        const QString path = makeModel(QStringLiteral("revert.ahp"));
        QvTest::LoadedModel f;
        ModelContext &m = f.model;
        QvTest::FileSteps &w = f.files;
        QvTest::setModelFile(m, path);
        m.GlobalAdoConnectionSetup();
        m.mFacilitator = true;   // only the facilitator's model gets revert copies
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        QCOMPARE(m.mcBackups.Count(), 1);
        QVERIFY(QFileInfo::exists(ModelFiles::revertCopyPath(m.fcnQVbackupFolder(), path, 1)));
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, AltName) VALUES ('A1', 'Later')"));
        m.publishModelFile();   // the file holds the row, as a save would leave it

        qint16 none = 0;
        w.reverting.subDoFileRevert(none);   // nothing to do
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM AltsGlobal")).toInt(), 1);

        // Reverting while another session has the model open changes nothing.
        {
            db::Connection other(db::Connection::fileConnectionString(path));
            other.Open();
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("not reverted"));
            qint16 to = 1;
            m.mClosingWindow = true;   // restore the file only, no reload
            w.reverting.subDoFileRevert(to);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(to, qint16(1));
            QCOMPARE(other.Scalar(QStringLiteral("SELECT count(*) FROM AltsGlobal")).toInt(), 1);
        }

        qint16 to = 1;
        w.reverting.subDoFileRevert(to);
        QCOMPARE(to, qint16(0));
        QCOMPARE(m.mDbSource, 1);
        QCOMPARE(m.mLocation + m.mModelName, path);
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM AltsGlobal")).toInt(), 0);

        // A copy number that does not exist changes nothing.
        qint16 missing = 9;
        w.reverting.subDoFileRevert(missing);
        QCOMPARE(missing, qint16(9));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs")).toInt(), 1);
    }

    // A revert of a model whose file has left its name says what happened
    // to it, and keeps the model open with its edits, the file as it was.
    void aRevertOfAFileGoneSaysSo_data() {
        QTest::addColumn<bool>("folderMoved");
        QTest::newRow("the file renamed away") << false;
        QTest::newRow("its folder moved") << true;
    }
    void aRevertOfAFileGoneSaysSo() {
        QFETCH(bool, folderMoved);
        const QString base = QvTest::freshFolder(QStringLiteral("revert-gone"));
        QDir().mkpath(base + QStringLiteral("/models"));
        const QString path = base + QStringLiteral("/models/gone.ahp");
        {
            const std::unique_ptr<ModelContext> context = QvTest::newModel();
            QVERIFY(!QvTest::createModel(*context, path));
        }
        QvTest::LoadedModel f;
        ModelContext &m = f.model;
        QvTest::FileSteps &w = f.files;
        QvTest::setModelFile(m, path);
        m.GlobalAdoConnectionSetup();
        m.mFacilitator = true;
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        QvTest::setGoalName(m, QStringLiteral("Edited"));
        m.changes().setUnsavedByHand(true);
        const QString now = folderMoved ? base + QStringLiteral("/elsewhere/gone.ahp") : base + QStringLiteral("/models/renamed.ahp");
        if (folderMoved) QVERIFY(QDir().rename(base + QStringLiteral("/models"), base + QStringLiteral("/elsewhere")));
        else QVERIFY(QFile::rename(path, now));
        const QByteArray hash = QvTest::fileHash(now);
        const QString dump = QvTest::sortedDump(now);

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model file is no longer there (renamed, moved or removed"));
        qint16 to = 1;
        w.reverting.subDoFileRevert(to);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(!p->asked().first().text.contains(QStringLiteral("read-only")), qPrintable(p->asked().first().text));
        QCOMPARE(to, qint16(1));
        QCOMPARE(QvTest::fileHash(now), hash);
        QCOMPARE(QvTest::sortedDump(now), dump);
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), QStringLiteral("Edited"));
        m.changes().setUnsavedByHand(false);
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    void revertOfAServerModelDoesNothing() {
        const std::unique_ptr<ModelContext> model = QvTest::newShownModel();
        QvTest::FileSteps w(*model);
        model->mDbSource = 3;
        model->mAppFilename = QStringLiteral("SRV > Db");
        qint16 to = 1;
        w.reverting.subDoFileRevert(to);
        QCOMPARE(to, qint16(1));
    }
};

QV_TEST_MAIN(tst_filerevert)

} // namespace tests_filerevert
#include "tst_filerevert.moc"
