// Ctrl+S in the main window on work that no save has put in the model
// file: a save that a refusal stops (the file changed elsewhere, a full
// disk) says why once and leaves the file as the last save left it.
#include "DiskLimits.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowFixture.h"

#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"
#include "model/ops/LoginWrites.h"
#include "platform/db/Connection.h"

#include <QDir>

namespace tests_unsavedworkwindow {

namespace {

// A participant registers at the login: a write into the working copy alone.
void registerAtTheLogin(frmMain &m) {
    LoginWrites::addParticipant(m.model(), 9, QStringLiteral("Registered"), QStringLiteral("scrambled"));
}

} // namespace

class tst_unsavedworkwindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // Ctrl+S that a refusal stops says why once.
    void aRefusedSaveSaysSoOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edited");   // an edit in memory, else a write into the working copy alone
        QTest::newRow("the file changed elsewhere") << "changed" << true;
        QTest::newRow("the file changed elsewhere, a registration") << "changed" << false;
        QTest::newRow("a full disk") << "full" << true;
        QTest::newRow("a full disk, a registration") << "full" << false;
    }
    void aRefusedSaveSaysSoOnce() {
        QFETCH(QString, how);
        QFETCH(bool, edited);
        const QString folder = QvTest::tempPath(QStringLiteral("unsavedwork-refused-%1-%2").arg(how).arg(edited)) + QStringLiteral("/disk");
        QDir(folder).removeRecursively();
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (how == QLatin1String("full") && !disk.mounted()) QSKIP("no small filesystem can be mounted here");
        QvTest::SampleModelWindow w;
        w.openSample(QString(), folder + QStringLiteral("/Sample.ahp"));
        if (!w.m.model().mAdoCn || !w.m.model().mFacilitator) qFatal("the sample model did not open");
        frmMain &m = w.m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        if (edited) QvTest::renameGoal(m, QStringLiteral("Renamed, not saved"));
        else registerAtTheLogin(m);
        if (how == QLatin1String("changed")) {
            db::Connection other(db::Connection::fileConnectionString(w.path));
            other.setHoldsLock(false);
            other.Open();
            other.Execute(QStringLiteral("UPDATE People SET PersonName = 'Changed elsewhere' WHERE PID = 2"));
        } else {
            disk.fill();
        }
        const QByteArray hash = QvTest::fileHash(w.path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, how == QLatin1String("changed") ? QStringLiteral("The model was not saved")
                                                                      : QStringLiteral("The model could not be saved"));
        QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QVERIFY(m.model().mEditsNotInWorkingCopy || m.model().mAdoCn->hasUnpublishedWrites());
        m.model().changes().setUnsavedByHand(false);
        m.model().mUserMadeChanges = false;
        m.model().DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_unsavedworkwindow)

} // namespace tests_unsavedworkwindow
#include "tst_unsavedworkwindow.moc"
