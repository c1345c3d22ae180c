// Leaving a model, on a model with no window: the closing question's
// answers, the permanent backup and restoring from it, and the caption
// (closing the main window itself: tst_filewindow).
#include "ModelFixture.h"
#include "OthersLock.h"
#include "QvTest.h"
#include "NullHostsLoading.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QDialog>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"

namespace tests_closing {

namespace {
// A model with no window and the file commands over it, loaded and reset
// as the window loads and resets it.
using Closed = QvTest::LoadedModel;
// A new model open in m, with its first revert copy taken as an opening does.
QString openNewModel(ModelContext &m, const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    QFile::remove(ModelFiles::backupFileName(path));
    if (QvTest::createModel(m, path) || !m.mAdoCn) qFatal("no model");
    m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    return path;
}
void setGoal(ModelContext &m, const QString &name) { QvTest::setGoalName(m, name); }
QString goalIn(const QString &file) { return QvTest::goalNameIn(file); }
QMap<QString, QStringList> rowsIn(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return QvTest::rowsWithIds(cn);
}
ino_t inodeOf(const QString &file) {
    struct stat st {};
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

class tst_closing : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { gProcess().gSaveBackupCopies = false; }

    void noModelAnswersZero() {
        Closed c;
        QvTest::FileSteps &w = c.files;
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(), 0);
    }

    void noChangesGoOnWithoutAsking() {
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        openNewModel(m, QStringLiteral("nochange.ahp"));
        m.mUserMadeChanges = false;
        m.changes().setUnsavedByHand(false);
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(), 6);
        QCOMPARE(m.mcBackups.Count(), 1);   // no "Before Closing File" copy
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
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = openNewModel(m, QStringLiteral("answers.ahp"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(button, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(), expected);
        QV_VERIFY_PROMPTS(p);
        // Only a Yes saves, and takes the revert point of the save; No and
        // Cancel write nothing.
        QCOMPARE(m.mcBackups.Count(), expected == 6 ? 2 : 1);
        QCOMPARE(m.mcBackups.Item(m.mcBackups.Count()).Description,
                 expected == 6 ? QStringLiteral("Before Closing File") : QStringLiteral("ORIGINAL"));
        // Whatever the answer, the window has its model connection afterwards.
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    }

    void yesCompactsAndWritesThePermanentBackup() {
        gProcess().gSaveBackupCopies = true;
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = openNewModel(m, QStringLiteral("Office plan.ahp"));
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N2', '', '')"));
        m.mUserMadeChanges = true;
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(true), 6);   // noPrompt: no question
        const QString backup = QFileInfo(path).absolutePath() + QStringLiteral("/Backup of Office plan.AHb");
        QVERIFY(QFileInfo::exists(backup));
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM AltsData")).toInt(), 0);   // obsolete row gone
        // The backup is the model as it was opened.
        db::Connection b(db::Connection::fileConnectionString(backup));
        b.Open();
        QCOMPARE(b.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), QStringLiteral("Goal"));
    }

    void noBackupWhenTheOptionIsOff() {
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = openNewModel(m, QStringLiteral("nobackup.ahp"));
        m.mUserMadeChanges = true;
        m.mPromptAssumeOK = true;
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(), 6);
        QVERIFY(!QFileInfo::exists(ModelFiles::backupFileName(path)));
    }

    void participantIsAskedAboutUnsavedChanges() {
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        openNewModel(m, QStringLiteral("participant.ahp"));
        m.mPID = 2;
        m.mFacilitator = false;
        m.changes().setUnsavedByHand(true);
        m.mUserMadeChanges = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes?"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Are you sure you want to abandon any changes you have made?"));
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(), 6);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().at(1).style & Prompt::vbDefaultButton2, int(Prompt::vbDefaultButton2));
    }

    void otherDataSourcesGoOnAfterTheRevertCopy() {
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        m.mDbSource = 2;
        m.mAppFilename = QStringLiteral("https://svc > Model");
        m.mUserMadeChanges = true;
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(), 6);
    }

    void restoreFromBackup() {
        gProcess().gSaveBackupCopies = true;
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = openNewModel(m, QStringLiteral("restore.ahp"));
        m.mUserMadeChanges = true;
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(true), 6);
        const QString backup = ModelFiles::backupFileName(path);
        QVERIFY(QFileInfo::exists(backup));
        m.mAdoCn->Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Changed' WHERE NID = 'N1'"));
        m.publishModelFile();   // the file holds the change, as a save would leave it
        m.mUserMadeChanges = false;

        {   // Refused: nothing happens.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("This would restore the original file ("));
            w.closing.munFileRestoreFromBackup();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(QFileInfo::exists(backup));
        }
        QvTest::Prompts p;
        const QString kept = QFileInfo(path).absolutePath() + QStringLiteral("/Before restore of restore.ahp");
        QFile::remove(kept);
        p->expectMessage(Prompt::vbYes, QStringLiteral("answer NO and then do a \n   File Open ") + path);
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model as it was before is kept as\n") + kept);
        m.mPromptAssumeOK = true;
        w.closing.munFileRestoreFromBackup();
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
        m.mAdoCn.reset();
    }

    // A copy put back over a model of two names (a hard link), by a revert
    // as the window closes or by Restore from Backup, goes into the file
    // itself: both names show it and still lead to one file. Where a reader's
    // lock on the byte every writer takes keeps that write out, it is
    // refused with why, and the file is byte for byte as it was.
    void copyPutBackKeepsASecondName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("readerLock");
        QTest::newRow("revert as the window closes") << "revert" << false;
        QTest::newRow("Restore from Backup") << "restore" << false;
        QTest::newRow("revert as the window closes, a reader's lock in the way") << "revert" << true;
        QTest::newRow("Restore from Backup, a reader's lock in the way") << "restore" << true;
    }
    void copyPutBackKeepsASecondName() {
        QFETCH(QString, path);
        QFETCH(bool, readerLock);
        gProcess().gSaveBackupCopies = true;
        const QString folder = QvTest::freshFolder(QStringLiteral("closing-twonames-%1-%2").arg(path).arg(int(readerLock)));
        const QString model = folder + QStringLiteral("/m.ahp"), second = folder + QStringLiteral("/second name.ahp");
        const QString kept = folder + QStringLiteral("/Before restore of m.ahp");
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        if (QvTest::createModel(m, model) || !m.mAdoCn) qFatal("no model");
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        if (path == QLatin1String("restore")) {
            // The close's Yes writes the backup: the model as it was opened.
            m.mUserMadeChanges = true;
            QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(true), 6);
            QVERIFY(QFileInfo::exists(ModelFiles::backupFileName(model)));
        }
        QVERIFY(::link(QFile::encodeName(model).constData(), QFile::encodeName(second).constData()) == 0);
        setGoal(m, QStringLiteral("Changed"));
        m.publishModelFile();   // the file holds the change, as a save would leave it
        m.mUserMadeChanges = false;
        m.changes().setUnsavedByHand(false);
        QCOMPARE(goalIn(second), QStringLiteral("Changed"));
        const ino_t inode = inodeOf(model);
        const QByteArray hash = QvTest::fileHash(model);
        const auto rows = rowsIn(model);

        // Another program reading the model, with a read lock on the byte
        // every writer of the database locks.
        std::unique_ptr<QvTest::OthersLock> reader;
        if (readerLock) {
            reader = std::make_unique<QvTest::OthersLock>(model, QvTest::OthersLock::SameUser, F_RDLCK, 0x40000000, 1);
            QVERIFY(reader->held());
        }
        QvTest::Prompts p;
        const QString why = QStringLiteral("more than one name");
        if (path == QLatin1String("revert")) {
            if (readerLock) p->expectMessage(Prompt::vbOK, why);
            qint16 to = 1;
            m.mClosingWindow = true;   // the file itself is put back, and nothing reloaded
            w.reverting.subDoFileRevert(to);
        } else {
            p->expectMessage(Prompt::vbYes, QStringLiteral("This would restore the original file ("));
            p->expectMessage(Prompt::vbOK, readerLock ? why : QStringLiteral("The model as it was before is kept as\n") + kept);
            m.mPromptAssumeOK = true;
            w.closing.munFileRestoreFromBackup();
        }
        QV_VERIFY_PROMPTS(p);
        if (readerLock) {
            const QString said = p->asked().last().text;
            QVERIFY2(said.contains(QStringLiteral("keeps every write to the file itself out")) && said.contains(model) &&
                         said.contains(QStringLiteral(" not re")),
                     qPrintable(said));
        }
        reader.reset();
        m.mAdoCn.reset();
        QCOMPARE(inodeOf(model), inode);
        QCOMPARE(inodeOf(second), inode);
        if (readerLock) {
            QCOMPARE(QvTest::fileHash(model), hash);
            QCOMPARE(rowsIn(model), rows);
            QVERIFY(!QFileInfo::exists(kept));
        } else {
            QCOMPARE(goalIn(model), QStringLiteral("Goal"));
            QCOMPARE(goalIn(second), QStringLiteral("Goal"));
            if (path == QLatin1String("restore")) QCOMPARE(goalIn(kept), QStringLiteral("Changed"));
        }
        QVERIFY(!QFileInfo::exists(model + QStringLiteral("-journal")));
    }

    // The permanent backup's name is made up from the model's: a link of
    // another user's there (to a file of the user's or to /dev/zero), a FIFO
    // or a file of his own is not written, in a sticky and in a group folder,
    // and the user is told whose it is.
    void backupNameHeldByAnother_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<uint>("folderMode");
        for (const char *a : {"link to the user's file", "link to /dev/zero", "fifo", "his file"})
            for (const uint mode : {01777u, 02775u}) QTest::addRow("%s, %o", a, mode) << QString::fromLatin1(a) << mode;
    }
    void backupNameHeldByAnother() {
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        QFETCH(QString, planted);
        QFETCH(uint, folderMode);
        gProcess().gSaveBackupCopies = true;
        const QString folder = QvTest::freshFolder(QStringLiteral("closing-backup"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = folder + QStringLiteral("/m.ahp");
        if (QvTest::createModel(m, path) || !m.mAdoCn) qFatal("no model");
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        const QString victim = folder + QStringLiteral("/notes.txt");
        QVERIFY(QvTest::writeFile(victim, "the user's notes"));
        QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0600) == 0);
        const QString backup = ModelFiles::backupFileName(path);
        const QByteArray n = QFile::encodeName(backup);
        if (planted.startsWith(QLatin1String("link")))
            QCOMPARE(::symlink(planted.endsWith(QLatin1String("zero")) ? "/dev/zero" : QFile::encodeName(victim).constData(), n.constData()), 0);
        else if (planted == QLatin1String("fifo")) QCOMPARE(::mkfifo(n.constData(), 0666), 0);
        else QVERIFY(QvTest::writeFile(backup, "his own"));
        QCOMPARE(::lchown(n.constData(), 65534, 65534), 0);
        struct stat before {};
        QCOMPARE(::lstat(n.constData(), &before), 0);
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The backup copy of the model was not saved: ") + backup);
        QCOMPARE(w.closing.fcnSaveAndContinueOrRevert(true), 6);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(p->asked().first().text.contains(QLatin1String("the user nobody")));
        struct stat after {};
        QCOMPARE(::lstat(n.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(QvTest::fileBytes(victim), QByteArray("the user's notes"));
        if (planted == QLatin1String("his file")) QCOMPARE(QvTest::fileBytes(backup), QByteArray("his own"));
        m.mAdoCn.reset();
    }

    // File > Close > Yes, with a file of the user's renamed to the backup's
    // name by another program, or another user's file there (a group
    // folder): the file is left as it is, and the refusal is said once.
    void backupRefusedOncePerClose_data() {
        QTest::addColumn<bool>("others");
        QTest::newRow("her own file renamed in") << false;
        QTest::newRow("another user's file") << true;
    }
    void backupRefusedOncePerClose() {
        QFETCH(bool, others);
        if (others && ::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        gProcess().gSaveBackupCopies = true;
        const QString folder = QvTest::freshFolder(QStringLiteral("closing-backup-once"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = folder + QStringLiteral("/m.ahp");
        if (QvTest::createModel(m, path) || !m.mAdoCn) qFatal("no model");
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        const QString backup = ModelFiles::backupFileName(path);
        QVERIFY(QvTest::writeFile(backup, "the user's notes"));
        QVERIFY(::chmod(QFile::encodeName(backup).constData(), 0644) == 0);
        if (others) QCOMPARE(::chown(QFile::encodeName(backup).constData(), 65534, 65534), 0);
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(backup).constData(), &before), 0);
        setGoal(m, QStringLiteral("Closed"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("The backup copy of the model was not saved: ") + backup);
        w.commands.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(p->asked().last().text.contains(others ? QLatin1String("the user nobody") : QLatin1String("did not write")));
        struct stat after {};
        QCOMPARE(::lstat(QFile::encodeName(backup).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode & 07777, mode_t(0644));
        QCOMPARE(QvTest::fileBytes(backup), QByteArray("the user's notes"));
        QCOMPARE(goalIn(path), QStringLiteral("Closed"));
    }

    // Restore from Backup with a backup another user put at its name: refused,
    // saying that the backup is that user's; the model stays as it is.
    void restoreRefusesAnothersBackup() {
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        const QString folder = QvTest::freshFolder(QStringLiteral("closing-restore-planted"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = folder + QStringLiteral("/m.ahp");
        if (QvTest::createModel(m, path) || !m.mAdoCn) qFatal("no model");
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
        // His model, at the backup's name.
        const QString backup = ModelFiles::backupFileName(path);
        QVERIFY(QFile::copy(path, backup));
        {
            db::Connection his(db::Connection::fileConnectionString(backup));
            his.setHoldsLock(false);
            his.Open();
            his.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'His' WHERE NID = 'N1'"));
        }
        QCOMPARE(::chown(QFile::encodeName(backup).constData(), 65534, 65534), 0);
        const QByteArray hash = QvTest::fileHash(path);
        m.mUserMadeChanges = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("This would restore the original file ("));
        p->expectMessage(Prompt::vbOK, QStringLiteral("belongs to the user nobody"));
        m.mPromptAssumeOK = true;
        w.closing.munFileRestoreFromBackup();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(goalIn(path), QStringLiteral("Goal"));
        QVERIFY(QFileInfo::exists(backup));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Before restore of m.ahp")));
        m.mAdoCn.reset();
    }

    // No backup yet, but changes since the model was opened: the close that the
    // restore makes writes the backup (the model as opened) when the changes
    // are kept, and the restore then puts it back.
    void restoreWithoutABackupYet_data() {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("goal");
        QTest::newRow("option on, changes kept") << true << int(Prompt::vbYes) << QStringLiteral("Goal");
        QTest::newRow("option on, changes not kept") << true << int(Prompt::vbNo) << QStringLiteral("Goal");
        QTest::newRow("option off") << false << 0 << QStringLiteral("Changed");
    }
    void restoreWithoutABackupYet() {
        QFETCH(bool, option);
        QFETCH(int, keep);
        QFETCH(QString, goal);
        gProcess().gSaveBackupCopies = option;
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = openNewModel(m, QStringLiteral("first restore.ahp"));
        const QString backup = ModelFiles::backupFileName(path);
        QVERIFY(!QFileInfo::exists(backup));
        setGoal(m, QStringLiteral("Changed"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        if (option) {
            p->expectMessage(Prompt::vbYes, QStringLiteral("This would restore the original file ("));
            p->expectMessage(keep, QStringLiteral("Save changes you made to ") + path);
        }
        if (keep == Prompt::vbYes) p->expectMessage(Prompt::vbOK, QStringLiteral("The model was restored from its backup"));
        else p->expectMessage(Prompt::vbOK, QStringLiteral("There is no backup file of this model: ") + backup);
        w.closing.munFileRestoreFromBackup();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!QFileInfo::exists(backup));   // used up, or never made
        // Not kept: the close put the model as opened back. Without the option
        // nothing was closed, and the session still holds its change.
        QCOMPARE(option ? goalIn(path)
                        : m.mAdoCn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(),
                 goal);
        m.mAdoCn.reset();
        QFile::remove(QFileInfo(path).absolutePath() + QStringLiteral("/Before restore of first restore.ahp"));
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
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        m.mAppFilename = path;
        w.closing.setAppCaption();
        QCOMPARE(w.caption, QStringLiteral("Quorvane     ") + shown);
        QCOMPARE(shown.size() <= 40, true);
    }

    void captionNamesTheParticipant() {
        Closed c;
        QvTest::FileSteps &w = c.files;
        ModelContext &m = c.model;
        const QString path = openNewModel(m, QStringLiteral("cap.ahp"));
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (2, 'Ann')"));
        m.mNextPersonID = 3;
        m.mPID = 2;
        w.closing.setAppCaption();
        QVERIFY(w.caption.endsWith(QStringLiteral("cap.ahp    Ann")));
        m.mNextPersonID = 1;
        w.closing.setAppCaption();
        QVERIFY(w.caption.endsWith(QStringLiteral("cap.ahp")));
    }

};

QV_TEST_MAIN(tst_closing)

} // namespace tests_closing
#include "tst_closing.moc"
