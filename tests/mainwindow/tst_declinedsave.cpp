// Changes the user declines to save reach no file, on a model with no
// window: Save As answered No carries the declined changes and a command's
// rows into the new file only, the model file byte for byte as the last save
// left it, and a Close answered No leaves a file of another owner as it was
// (the window's own commands: tst_filewindow).
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "QvTest.h"

#include "model/ModelContext.h"
#include "mainwindow/file/SavedState.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tests_declinedsave {

namespace {

QString storedGoal(const QString &path) { return QvTest::goalNameIn(path); }

// A successor renamed over the file, even of the same bytes, is a new inode.
ino_t inodeOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A model with no window and the file commands over it, loaded as the
// window loads it.
using Declined = QvTest::LoadedModel;

void openFromDialog(QvTest::FileSteps &w, const QString &path) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::OpenFile, path);
    w.commands.mnuFileOpen_Click(1);
    QV_VERIFY_PROMPTS(p);
}

} // namespace

class tst_declinedsave : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // Save As asks about the working copy's writes as about edits: Yes puts
    // them into the model file before the copy is made, No into the copy only.
    void saveAsAsksForTheWorkingCopysWrites_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(Prompt::vbYes);
        QTest::newRow("no") << int(Prompt::vbNo);
    }
    void saveAsAsksForTheWorkingCopysWrites() {
        QFETCH(int, answer);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-saveasrows"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString copy = dir + QStringLiteral("/Copy.ahp");
        Declined onModel;
        QvTest::FileSteps &w = onModel.files;
        ModelContext &m = onModel.model;
        openFromDialog(w, path);
        const QByteArray hash = QvTest::fileHash(path);
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', 'written by a command', 1)"));
        QvTest::Prompts p;
        p->expectMessage(answer, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QvTest::sortedDump(copy).contains(QStringLiteral("written by a command")));
        if (answer == Prompt::vbYes) QVERIFY(QvTest::sortedDump(path).contains(QStringLiteral("written by a command")));
        else QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(m.mAppFilename, copy);
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    // An autosave writes the session's working copy and its revert copy,
    // never the file: a No to the next Save As leaves the file byte for byte
    // as it was opened, while the new file of the Save As holds everything
    // the session had.
    void noPutsTheLastSaveBackOverWritesSinceIt() {
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-autosaved"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString copy = dir + QStringLiteral("/Copy.ahp");
        Declined onModel;
        QvTest::FileSteps &w = onModel.files;
        ModelContext &m = onModel.model;
        openFromDialog(w, path);
        const QString opened = QvTest::sortedDump(path);
        QvTest::renameGoal(m, QStringLiteral("Autosaved"));
        m.mUserMadeChanges = true;
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        const ino_t inode = inodeOf(path);
        const QString goal = storedGoal(path);
        m.SaveAndMakeRevertBackup(QStringLiteral("AutoSave"));
        QCOMPARE(storedGoal(path), goal);
        QCOMPARE(dump, opened);
        QvTest::renameGoal(m, QStringLiteral("Pending"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(inodeOf(path), inode);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        QCOMPARE(storedGoal(path), goal);
        QCOMPARE(storedGoal(copy), QStringLiteral("Pending"));
        QCOMPARE(m.mAppFilename, copy);
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    // A command that saves first (taking the copy before its change) writes
    // the declined rename into the working copy only: a No to Save As has
    // nothing to put back, and the new file holds the rename.
    void noPutsTheLastSaveBackOverACommandsSave() {
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-commandsave"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString copy = dir + QStringLiteral("/Copy.ahp");
        Declined onModel;
        QvTest::FileSteps &w = onModel.files;
        ModelContext &m = onModel.model;
        openFromDialog(w, path);
        const QString opened = QvTest::sortedDump(path);
        const QString goal = storedGoal(path);
        QvTest::renameGoal(m, QStringLiteral("Declined"));
        QCOMPARE(int(m.SaveAndMakeRevertBackup(QStringLiteral("Before a command"), true)), int(ModelContext::RevertCopy::Ready));
        QCOMPARE(storedGoal(path), goal);
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::sortedDump(path), opened);
        QCOMPARE(storedGoal(path), goal);
        QCOMPARE(storedGoal(copy), QStringLiteral("Declined"));
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    // A command's rows written since the last save live in the session's
    // working copy: the new file of a Save As answered No holds them beside
    // the edits in memory, and the old file holds neither.
    void noTakesTheCommandsRowsIntoTheCopy() {
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-rows"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString copy = dir + QStringLiteral("/Copy.ahp");
        Declined onModel;
        QvTest::FileSteps &w = onModel.files;
        ModelContext &m = onModel.model;
        openFromDialog(w, path);
        const QByteArray hash = QvTest::fileHash(path);
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', 'written by a command', 1)"));
        QvTest::renameGoal(m, QStringLiteral("Pending"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(storedGoal(copy), QStringLiteral("Pending"));
        QVERIFY(QvTest::sortedDump(copy).contains(QStringLiteral("written by a command")));
        QVERIFY(!QvTest::sortedDump(path).contains(QStringLiteral("written by a command")));
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }

    // Last: from here on this process may no longer give a file away. A model
    // file of another owner, which the user may write through its group: a
    // put-back could not keep its owner, and a No writes nothing to put back.
    void noOnAFileOfAnotherOwner() {
        QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-N"), QStringLiteral("-s"),
                                                      QStringLiteral("/usr/sbin/nologin"), QStringLiteral("qvdeclined")});
        const passwd *other = ::getpwnam("qvdeclined");
        if (!other || ::geteuid() != 0) QSKIP("needs a second user, made by useradd as the administrator");
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-owner"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        QVERIFY(::chown(QFile::encodeName(path).constData(), other->pw_uid, ::getegid()) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0664) == 0);
        // No longer the administrator's way round owners and rights.
        __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct d[2]{};
        QVERIFY(::syscall(SYS_capget, &h, d) == 0);
        const unsigned int rights = (1u << CAP_CHOWN) | (1u << CAP_FOWNER) | (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        d[0].effective &= ~rights;
        d[0].permitted &= ~rights;
        d[0].inheritable &= ~rights;
        QVERIFY(::syscall(SYS_capset, &h, d) == 0);

        Declined onModel;
        QvTest::FileSteps &w = onModel.files;
        ModelContext &m = onModel.model;
        openFromDialog(w, path);
        const QByteArray hash = QvTest::fileHash(path);
        QvTest::renameGoal(m, QStringLiteral("Renamed"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        w.commands.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QFileInfo(path).ownerId(), other->pw_uid);
        m.DeleteBackupFolder();
    }

};

QV_TEST_MAIN(tst_declinedsave)
} // namespace tests_declinedsave
#include "tst_declinedsave.moc"
