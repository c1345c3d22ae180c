// Changes the user declines to save reach no file: every command that asks
// "Save changes you made to ...?" and is answered No leaves the model file
// byte for byte as the last save left it, or as another program or session
// changed it since (said once); Save As carries the declined changes into
// the new file only, and a cancelled Save As keeps them open.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "shell/WindowParts.h"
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

// Another program of the same user commits a write into the file at path.
bool commitOutside(const QString &path, const QString &goal) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path, QStringLiteral("UPDATE NodeDefs SET NodeName = '%1' WHERE NID = 'N1'").arg(goal)});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const QString kChangedOutside = QStringLiteral("The model file has changed since this session last saved it: ");

void openFromDialog(frmMain &w, const QString &path) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::OpenFile, path);
    WindowCalls::mnuFileOpen_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
}

} // namespace

class tst_declinedsave : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // command: what leaves the model; target: the file chosen in the
    // command's own dialog ("" cancels it, "-" when it has none).
    void noWritesNothingIntoTheModel_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::newRow("save as, dialog cancelled") << "saveas" << "";
        QTest::newRow("save as, a new file") << "saveas" << "Copy.ahp";
        QTest::newRow("close") << "close" << "-";
        QTest::newRow("open, dialog cancelled") << "open" << "";
        QTest::newRow("new, dialog cancelled") << "new" << "";
        QTest::newRow("exit") << "exit" << "-";
    }
    void noWritesNothingIntoTheModel() {
        QFETCH(QString, command);
        QFETCH(QString, target);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-") + command + (target.isEmpty() ? "-c" : ""));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString copy = target.isEmpty() || target == QLatin1String("-") ? QString() : dir + QLatin1Char('/') + target;
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QString goal = storedGoal(path);
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);

        QvTest::renameGoal(w, QStringLiteral("Renamed"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        if (command == QLatin1String("saveas")) {
            p->expectFile(Prompt::Kind::SaveFile, copy);
            WindowCalls::mnuFileSaveAs_Click(w);
        } else if (command == QLatin1String("close")) {
            WindowCalls::mnuFileClose_Click(w);
        } else if (command == QLatin1String("open")) {
            p->expectFile(Prompt::Kind::OpenFile, QString());
            WindowCalls::mnuFileOpen_Click(w, 1);
        } else if (command == QLatin1String("new")) {
            p->expectFile(Prompt::Kind::SaveFile, QString());
            WindowCalls::mnuFileNew_Click(w);
        } else {
            p->expectMessage(Prompt::vbYes, QStringLiteral("Are you sure you want to quit without saving?"));
            WindowCalls::mnuFileExit_Click(w);
        }
        QV_VERIFY_PROMPTS(p);

        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        QCOMPARE(storedGoal(path), goal);
        if (command == QLatin1String("saveas")) {
            if (copy.isEmpty()) {
                // Nothing happened: the session keeps its changes, unsaved, on the old file.
                QCOMPARE(m.mAppFilename, path);
                QVERIFY(m.mEditsNotInWorkingCopy);
                QVERIFY(m.mUserMadeChanges);
                QCOMPARE(m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Renamed"));
                // A later save writes them where the session is.
                WindowParts::mnuFileSave_Click(w);
                QCOMPARE(storedGoal(path), QStringLiteral("Renamed"));
            } else {
                // The declined changes went into the new file only, which the session now has open.
                QCOMPARE(storedGoal(copy), QStringLiteral("Renamed"));
                QCOMPARE(m.mAppFilename, copy);
                QVERIFY(!m.mEditsNotInWorkingCopy);
            }
        }
        if (m.mAdoCn) m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }


    // Another program's change of the model file made while the session has
    // edits stays through every way of leaving the model without them; the
    // user is told once. command: how the model is left; outside: the
    // change (a commit of another program, another model renamed over the
    // name, a write through a second name of the file).
    void anOutsideChangeStays_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("outside");
        for (const char *outside : {"commit", "replaced", "hard link"})
            for (const char *command : {"close no", "exit no", "open another no", "close yes refused", "host close no"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(command), QLatin1String(outside))))
                    << QString::fromLatin1(command) << QString::fromLatin1(outside);
    }
    void anOutsideChangeStays() {
        QFETCH(QString, command);
        QFETCH(QString, outside);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-outside"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString link = dir + QStringLiteral("/second name.ahp");
        if (outside == QLatin1String("hard link")) QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
        const QString another = QvTest::ModelFile::create(dir + QStringLiteral("/another.ahp"));

        std::unique_ptr<Application> app;
        SessionPtr session;
        QvTest::WindowPtr window;
        frmMain *shown = nullptr;
        if (command.startsWith(QLatin1String("host"))) {
            app = std::make_unique<Application>();
            session = QvTest::openAsFacilitator(*app, path);
            QVERIFY(session && !session->ModelName().isEmpty());
            shown = session->FormMain();
        } else {
            window = QvTest::newWindow();
            shown = window.get();
            openFromDialog(*shown, path);
        }
        frmMain &w = *shown;
        ModelContext &m = *modelOf(&w);
        // The user's last save, of which the session keeps a revert copy.
        QvTest::renameGoal(w, QStringLiteral("Saved here"));
        WindowParts::mnuFileSave_Click(w);
        QCOMPARE(storedGoal(path), QStringLiteral("Saved here"));
        QvTest::renameGoal(w, QStringLiteral("Renamed, never saved"));
        m.mUserMadeChanges = true;

        QString outsideGoal = QStringLiteral("Written outside");
        if (outside == QLatin1String("commit")) {
            QVERIFY(commitOutside(path, outsideGoal));
        } else if (outside == QLatin1String("hard link")) {
            QVERIFY(commitOutside(link, outsideGoal));
        } else {
            const QString replacement = QvTest::ModelFile::create(dir + QStringLiteral("/replacement.ahp"));
            QVERIFY(commitOutside(replacement, outsideGoal));
            QVERIFY(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()) == 0);
        }
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        QCOMPARE(storedGoal(path), outsideGoal);

        QvTest::Prompts p;
        const QString asked = QStringLiteral("Save changes you made to ") + path + QStringLiteral("?");
        if (command == QLatin1String("close yes refused")) {
            p->expectMessage(Prompt::vbYes, asked);
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model was not saved: the model file has changed since this session read it"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("could not be saved.\n\nLeave the model without them?"));
            WindowCalls::mnuFileClose_Click(w);
        } else {
            p->expectMessage(Prompt::vbNo, asked);
            if (command == QLatin1String("exit no"))
                p->expectMessage(Prompt::vbYes, QStringLiteral("Are you sure you want to quit without saving?"));
            p->expectMessage(Prompt::vbOK, kChangedOutside);
            if (command == QLatin1String("close no")) {
                WindowCalls::mnuFileClose_Click(w);
            } else if (command == QLatin1String("exit no")) {
                WindowCalls::mnuFileExit_Click(w);
            } else if (command == QLatin1String("open another no")) {
                p->expectFile(Prompt::Kind::OpenFile, another);
                WindowCalls::mnuFileOpen_Click(w, 1);
            } else {
                QVERIFY(app->subCommitSessions(true));
            }
        }
        QV_VERIFY_PROMPTS(p);

        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        QCOMPARE(storedGoal(path), outsideGoal);
        if (outside == QLatin1String("hard link")) {
            QCOMPARE(inodeOf(link), inodeOf(path));
            QCOMPARE(QvTest::fileHash(link), hash);
        }
        if (command == QLatin1String("open another no")) QCOMPARE(m.mAppFilename, another);
        if (command.startsWith(QLatin1String("host"))) {
            // The session ends with the program, its changes given up.
            QVERIFY(!SavedState::hasUnsavedWork(m));
            app->EndSession(session);
            QCOMPARE(QvTest::fileHash(path), hash);
        }
    }


    // The question of a command that opens another model, answered Yes,
    // saves what the working copy holds of the session's (a command's rows,
    // with nothing in memory) into the model file before the other model
    // opens: no refusal without a cause.
    void yesWhileOpeningAnotherPublishesTheWorkingCopy_data() {
        QTest::addColumn<bool>("recent");
        QTest::newRow("File > Open") << false;
        QTest::newRow("a recent model") << true;
    }
    void yesWhileOpeningAnotherPublishesTheWorkingCopy() {
        QFETCH(bool, recent);
        const QString dir = QvTest::freshFolder(QStringLiteral("declined-yesatopen"));
        const QString path = QvTest::ModelFile::create(dir + QStringLiteral("/m.ahp"));
        const QString another = QvTest::ModelFile::create(dir + QStringLiteral("/another.ahp"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', 'written by a command', 1)"));
        QVERIFY(!m.mEditsNotInWorkingCopy && SavedState::hasUnsavedWork(m));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        if (recent) {
            WindowCalls::UpdateFileList(w, another);
            WindowCalls::mnuFileMRU_Click(w, 1);
        } else {
            p->expectFile(Prompt::Kind::OpenFile, another);
            WindowCalls::mnuFileOpen_Click(w, 1);
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QvTest::sortedDump(path).contains(QStringLiteral("written by a command")));
        QCOMPARE(m.mAppFilename, another);
        m.mAdoCn.reset();
        m.DeleteBackupFolder();
    }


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
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QByteArray hash = QvTest::fileHash(path);
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', 'written by a command', 1)"));
        QvTest::Prompts p;
        p->expectMessage(answer, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        WindowCalls::mnuFileSaveAs_Click(w);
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
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QString opened = QvTest::sortedDump(path);
        QvTest::renameGoal(w, QStringLiteral("Autosaved"));
        m.mUserMadeChanges = true;
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        const ino_t inode = inodeOf(path);
        const QString goal = storedGoal(path);
        m.SaveAndMakeRevertBackup(QStringLiteral("AutoSave"));
        QCOMPARE(storedGoal(path), goal);
        QCOMPARE(dump, opened);
        QvTest::renameGoal(w, QStringLiteral("Pending"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        WindowCalls::mnuFileSaveAs_Click(w);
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
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QString opened = QvTest::sortedDump(path);
        const QString goal = storedGoal(path);
        QvTest::renameGoal(w, QStringLiteral("Declined"));
        QCOMPARE(int(m.SaveAndMakeRevertBackup(QStringLiteral("Before a command"), true)), int(ModelContext::RevertCopy::Ready));
        QCOMPARE(storedGoal(path), goal);
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        WindowCalls::mnuFileSaveAs_Click(w);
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
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QByteArray hash = QvTest::fileHash(path);
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N1', 'written by a command', 1)"));
        QvTest::renameGoal(w, QStringLiteral("Pending"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        WindowCalls::mnuFileSaveAs_Click(w);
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

        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openFromDialog(w, path);
        const QByteArray hash = QvTest::fileHash(path);
        QvTest::renameGoal(w, QStringLiteral("Renamed"));
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to ") + path + QStringLiteral("?"));
        WindowCalls::mnuFileClose_Click(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QFileInfo(path).ownerId(), other->pw_uid);
        m.DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_declinedsave)
} // namespace tests_declinedsave
#include "tst_declinedsave.moc"
