// Leaving a model: the closing question's answers, the permanent backup and
// restoring from it, and the window caption.
#include "QvTest.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"

namespace {
void describe(frmMain &w, const QString &path) {
    w.mDbSource = 1;
    w.mLocation = QFileInfo(path).absolutePath() + QLatin1Char('/');
    w.mModelName = QFileInfo(path).fileName();
}
// A new model open in w, with its first revert copy taken as an opening does.
QString openNewModel(frmMain &w, const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    QFile::remove(ModelFiles::backupFileName(path));
    describe(w, path);
    QString file = path;
    int err = 0;
    w.CreateNewDB(file, err);
    if (err || !w.mAdoCn) qFatal("no model");
    w.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    return path;
}
} // namespace

class tst_closing : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { gProcess().gSaveBackupCopies = false; }

    void noModelAnswersZero() {
        frmMain w;
        QCOMPARE(w.fcnSaveAndContinueOrRevert(), 0);
    }

    void noChangesGoOnWithoutAsking() {
        frmMain w;
        openNewModel(w, QStringLiteral("nochange.ahp"));
        w.mUserMadeChanges = false;
        w.mNotSaved = false;
        QCOMPARE(w.fcnSaveAndContinueOrRevert(), 6);
        QCOMPARE(w.mcBackups.Count(), 1);   // no "Before Closing File" copy
    }

    void answers_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes keeps the changes") << int(Prompt::vbYes) << 6;
        QTest::newRow("no does not keep them") << int(Prompt::vbNo) << 7;
        QTest::newRow("cancel") << int(Prompt::vbCancel) << 2;
    }
    void answers() {
        QFETCH(int, button);
        QFETCH(int, expected);
        frmMain w;
        const QString path = openNewModel(w, QStringLiteral("answers.ahp"));
        w.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(button, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        QCOMPARE(w.fcnSaveAndContinueOrRevert(), expected);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.mcBackups.Count(), 2);
        QCOMPARE(w.mcBackups.Item(2).Description, QStringLiteral("Before Closing File"));
        // Whatever the answer, the window has its model connection afterwards.
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen());
    }

    void yesCompactsAndWritesThePermanentBackup() {
        gProcess().gSaveBackupCopies = true;
        frmMain w;
        const QString path = openNewModel(w, QStringLiteral("Office plan.ahp"));
        w.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N2', '', '')"));
        w.mUserMadeChanges = true;
        QCOMPARE(w.fcnSaveAndContinueOrRevert(true), 6);   // noPrompt: no question
        const QString backup = QFileInfo(path).absolutePath() + QStringLiteral("/Backup of Office plan.AHb");
        QVERIFY(QFileInfo::exists(backup));
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen());
        QCOMPARE(w.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM AltsData")).toInt(), 0);   // obsolete row gone
        // The backup is the model as it was opened.
        db::Connection b(db::Connection::fileConnectionString(backup));
        b.Open();
        QCOMPARE(b.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), QStringLiteral("Goal"));
    }

    void noBackupWhenTheOptionIsOff() {
        frmMain w;
        const QString path = openNewModel(w, QStringLiteral("nobackup.ahp"));
        w.mUserMadeChanges = true;
        w.mPromptAssumeOK = true;
        QCOMPARE(w.fcnSaveAndContinueOrRevert(), 6);
        QVERIFY(!QFileInfo::exists(ModelFiles::backupFileName(path)));
    }

    void participantIsAskedAboutUnsavedChanges() {
        frmMain w;
        openNewModel(w, QStringLiteral("participant.ahp"));
        w.mPID = 2;
        w.mFacilitator = false;
        w.mNotSaved = true;
        w.mUserMadeChanges = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes?"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Are you sure you want to abandon any changes you have made?"));
        QCOMPARE(w.fcnSaveAndContinueOrRevert(), 6);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().at(1).style & Prompt::vbDefaultButton2, int(Prompt::vbDefaultButton2));
    }

    void otherDataSourcesGoOnAfterTheRevertCopy() {
        frmMain w;
        w.mDbSource = 2;
        w.mAppFilename = QStringLiteral("https://svc > Model");
        w.mUserMadeChanges = true;
        QCOMPARE(w.fcnSaveAndContinueOrRevert(), 6);
    }

    void restoreFromBackup() {
        gProcess().gSaveBackupCopies = true;
        frmMain w;
        const QString path = openNewModel(w, QStringLiteral("restore.ahp"));
        w.mUserMadeChanges = true;
        QCOMPARE(w.fcnSaveAndContinueOrRevert(true), 6);
        const QString backup = ModelFiles::backupFileName(path);
        QVERIFY(QFileInfo::exists(backup));
        w.mAdoCn->Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Changed' WHERE NID = 'N1'"));
        w.mUserMadeChanges = false;

        {   // Refused: nothing happens.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("This would restore the original file ("));
            w.munFileRestoreFromBackup();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(QFileInfo::exists(backup));
        }
        QvTest::Prompts p;
        const QString kept = QFileInfo(path).absolutePath() + QStringLiteral("/Before restore of restore.ahp");
        QFile::remove(kept);
        p->expectMessage(Prompt::vbYes, QStringLiteral("answer NO and then do a \n   File Open ") + path);
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model as it was before is kept as\n") + kept);
        w.mPromptAssumeOK = true;
        w.munFileRestoreFromBackup();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!QFileInfo::exists(backup));   // used up
        auto goal = [](const QString &file) {
            db::Connection cn(db::Connection::fileConnectionString(file));
            cn.setHoldsLock(false);
            cn.Open();
            return cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString();
        };
        QCOMPARE(goal(path), QStringLiteral("Goal"));
        // The restore can be undone: the model as it was is beside it.
        QCOMPARE(goal(kept), QStringLiteral("Changed"));
        w.mAdoCn.reset();
    }

    void caption_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        const QString p39 = QStringLiteral("/") + QString(34, QLatin1Char('m')) + QStringLiteral(".ahp");
        const QString p40 = QStringLiteral("/") + QString(35, QLatin1Char('m')) + QStringLiteral(".ahp");
        QTest::newRow("39 characters whole") << p39 << p39;
        QTest::newRow("40 characters shortened") << p40 << QStringLiteral("...") + p40.right(37);
        QTest::newRow("no model") << QString() << QString();
    }
    void caption() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        frmMain w;
        w.mAppFilename = path;
        w.setAppCaption();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane     ") + shown);
        QCOMPARE(shown.size() <= 40, true);
    }

    void captionNamesTheParticipant() {
        frmMain w;
        const QString path = openNewModel(w, QStringLiteral("cap.ahp"));
        w.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (2, 'Ann')"));
        w.mNextPersonID = 3;
        w.mPID = 2;
        w.setAppCaption();
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("cap.ahp    Ann")));
        w.mNextPersonID = 1;
        w.setAppCaption();
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("cap.ahp")));
    }
};

QV_TEST_MAIN(tst_closing)
#include "tst_closing.moc"
