// The files beside a model in the main window: a Save As killed at each step
// of its copy is cleared at the next start of the program, and the owner's
// save, after its login, goes in past a finished journal of another user
// (the rest of the files beside a model: tst_besidemodel, on a model alone).
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "ProgressClock.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "mainwindow/hosts/StartingUpHostOver.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tests_besidemodelwindow {

namespace {

constexpr uid_t kOther = 65534;   // "nobody", the other local user
constexpr gid_t kOtherGroup = 65534;

struct stat statOf(const QString &path) {
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0) s.st_mode = 0;
    return s;
}

} // namespace

class tst_besidemodelwindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        QvTest::Prompts reset;
        gProcess().gSaveBackupCopies = false;
    }

    // Run as a child by killedSaveAsIsClearedAtTheNextStart: a Save As (or
    // a new model file made at its target, QV_SAVEAS_TAG "creating")
    // killed at the step of making its copy that QV_SAVEAS_STEP names.
    void childSavesAsAndIsKilledAtAStep() {
        const QString from = qEnvironmentVariable("QV_SAVEAS_MODEL");
        if (from.isEmpty()) QSKIP("runs only as the child of killedSaveAsIsClearedAtTheNextStart");
        qputenv("XDG_STATE_HOME", qgetenv("QV_SAVEAS_STATE"));   // where the parent's start looks
        const auto at = ModelFiles::Step(qEnvironmentVariableIntValue("QV_SAVEAS_STEP"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QvTest::loadInWindow(w, from);
        QVERIFY(modelOf(&w)->mAdoCn && modelOf(&w)->mAdoCn->isOpen());
        const QString tag = qEnvironmentVariable("QV_SAVEAS_TAG");
        ModelFiles::setStepHook([at, tag](const QString &path, ModelFiles::Step step) {
            if (step == at && QFileInfo(path).fileName().contains(QLatin1Char('.') + tag + QLatin1Char('-'))) ::kill(::getpid(), SIGKILL);
        });
        if (tag == QLatin1String("creating")) {
            // The model's own step of a new model file, as File > New takes it.
            QString to = qEnvironmentVariable("QV_SAVEAS_TARGET");
            int err = 0;
            modelOf(&w)->CreateNewDB(to, err);
            QFAIL("the new model was made to its end");
        }
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, qEnvironmentVariable("QV_SAVEAS_TARGET"));
        WindowCalls::mnuFileSaveAs_Click(w);
        QFAIL("the Save As ran to its end");
    }

    // A Save As killed at each step of its copy, in a folder of the user's
    // alone (the copy is a file) and in one others may write (the copy is
    // in a private folder): the next start of the program removes the copy
    // and the target's lock file the killed run left, and leaves the model
    // and anything else in the folder; a copy whose target someone holds at
    // that start (a Save As into it may be under way) stays.
    void killedSaveAsIsClearedAtTheNextStart_data() {
        QTest::addColumn<QString>("tag");   // the command's temporaries: a Save As's, a new model file's
        QTest::addColumn<int>("step");
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<bool>("held");
        const QList<QPair<const char *, ModelFiles::Step>> steps{{"made", ModelFiles::Step::Created},
                                                                 {"written", ModelFiles::Step::Written},
                                                                 {"about to take its name", ModelFiles::Step::Renaming},
                                                                 {"given its name", ModelFiles::Step::Placed}};
        const QString saveAs = QStringLiteral("saveas"), creating = QStringLiteral("creating");
        for (const uint mode : {0755u, 01777u})
            for (const auto &st : steps)
                QTest::addRow("%#o, the copy %s", mode, st.first) << saveAs << int(st.second) << mode << false;
        QTest::newRow("0755, the copy made, its target held at the start") << saveAs << int(ModelFiles::Step::Created) << 0755u << true;
        for (const uint mode : {0755u, 01777u})
            for (const auto &st : steps.mid(0, 3))
                QTest::addRow("%#o, a new model file %s", mode, st.first) << creating << int(st.second) << mode << false;
    }
    void killedSaveAsIsClearedAtTheNextStart() {
        QFETCH(QString, tag);
        QFETCH(int, step);
        QFETCH(uint, folderMode);
        QFETCH(bool, held);
        const QString folder =
            QvTest::freshFolder(QStringLiteral("killed-%4-%1-%2-%3").arg(step).arg(folderMode, 0, 8).arg(int(held)).arg(tag));
        const QString from = QvTest::ModelFile::create(folder + QStringLiteral("/Large.ahp"));
        const QString to = folder + QStringLiteral("/Large copy.ahp");
        const QString notes = folder + QStringLiteral("/notes.txt");
        QVERIFY(QvTest::writeFile(notes, "the user's notes"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QByteArray hash = QvTest::fileHash(from);
        // The killed run and the next start keep their sessions' folders here alone.
        const QString state =
            QvTest::freshFolder(QStringLiteral("killed-%4-state-%1-%2-%3").arg(step).arg(folderMode, 0, 8).arg(int(held)).arg(tag));
        const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state));
        const auto stateBack = qScopeGuard([&] { qputenv("XDG_STATE_HOME", stateBefore); });

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_SAVEAS_MODEL"), from);
        env.insert(QStringLiteral("QV_SAVEAS_TARGET"), to);
        env.insert(QStringLiteral("QV_SAVEAS_STEP"), QString::number(step));
        env.insert(QStringLiteral("QV_SAVEAS_TAG"), tag);
        env.insert(QStringLiteral("QV_SAVEAS_STATE"), state);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childSavesAsAndIsKilledAtAStep")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());   // killed, not ended
        const QString lock = folder + QStringLiteral("/.Large copy.ahp.lock");
        const auto leftBeside = [&] {
            return QDir(folder).entryList({QStringLiteral(".Large copy.ahp.%1-*").arg(tag)}, QDir::AllEntries | QDir::Hidden | QDir::System);
        };
        // Once the copy has its name, only a private folder it was made in is left of it.
        QCOMPARE(leftBeside().size(), step == int(ModelFiles::Step::Placed) && folderMode == 0755u ? 0 : 1);
        if (tag == QLatin1String("saveas")) QVERIFY(QFileInfo::exists(lock));

        db::FileLock running;
        if (held) QVERIFY(running.acquire(to, db::FileLock::Kind::Exclusive, 0));
        {
            // The killed run's folder holds the model's revert copy: the
            // start offers it, and the user lets it go.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
            p->expectDialog(QStringLiteral("frmReverts"), false);
            p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
            frmMain w;
            w.model().mSessionID = 1;
            StartingUpOver::subFormLoad(w);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(leftBeside().size(), held ? 1 : 0);
        if (!held) QVERIFY(!QFileInfo::exists(lock));
        QCOMPARE(QvTest::fileHash(from), hash);
        QCOMPARE(QvTest::fileBytes(notes), QByteArray("the user's notes"));
        // Of the target's name, only a copy that had it is left: a whole model.
        const bool placed = step == int(ModelFiles::Step::Placed);
        if (!held)
            QCOMPARE(QDir(folder).entryList({QStringLiteral("*Large copy*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
                     placed ? QStringList{QStringLiteral("Large copy.ahp")} : QStringList());
        if (placed) QCOMPARE(QvTest::goalNameIn(to), QvTest::goalNameIn(from));
    }

    // Run as a child by aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut,
    // as the model's owner: the goal renamed and saved, and what came of it
    // on one line.
    void childRenamesAndSaves() {
        const QString path = qEnvironmentVariable("QV_JOURNAL_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut");
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QvTest::loadInWindow(w, path);
        QVERIFY(modelOf(&w)->mAdoCn && modelOf(&w)->mAdoCn->isOpen());
        QvTest::renameGoal(w, QStringLiteral("Saved by its owner"));
        modelOf(&w)->subFileSave();
        QFile out;
        QVERIFY(out.open(stdout, QIODevice::WriteOnly));
        out.write(modelOf(&w)->mEditsNotInWorkingCopy ? "not saved\n" : "saved\n");
        out.flush();
        modelOf(&w)->mAdoCn.reset();
    }

    // Another user wrote the model in place, the database keeping its
    // journal (journal_mode PERSIST), whose header it zeroed as the write
    // finished: the journal holds no write to play back. The model's owner
    // saves: the save goes in, and the journal goes where the folder lets
    // it go; in a sticky folder it is that user's to remove, and stays.
    void aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut_data() {
        QTest::addColumn<uint>("folderMode");
        QTest::newRow("a folder everyone may write") << 0777u;
        QTest::newRow("a sticky folder") << 01777u;
    }
    void aFinishedWritesJournalOfAnotherUserKeepsNoSaveOut() {
        QFETCH(uint, folderMode);
        if (::geteuid() != 0) QSKIP("needs two more users: only the administrator can run programs as other users here");
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) QSKIP("the writer is the sqlite3 program, not here");
        constexpr uid_t kWriter = 1;   // "daemon"
        QTemporaryDir shared(QStringLiteral("/tmp/qv-journal-XXXXXX"));
        QVERIFY(shared.isValid());
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), mode_t(folderMode)) == 0);
        const QString path = QvTest::ModelFile::create(QDir(shared.path()).filePath(QStringLiteral("Team.ahp")));
        QVERIFY(::chown(QFile::encodeName(path).constData(), kOther, kOtherGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        const QString journal = path + QStringLiteral("-journal");

        QProcess writer;
        writer.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kWriter) != 0 || ::setuid(kWriter) != 0) ::_exit(99);
        });
        writer.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA journal_mode=PERSIST;"),
                                                 QStringLiteral("UPDATE NodeDefs SET NodeName = 'Written in place' WHERE NID = 'N1';")});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(statOf(journal).st_uid, kWriter);
        QCOMPARE(QvTest::fileBytes(journal).left(28), QByteArray(28, '\0'));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_JOURNAL_MODEL"), path);
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOther) != 0) ::_exit(99);
        });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRenamesAndSaves")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray said = child.readAllStandardOutput();
        QVERIFY2(said.contains("\nsaved\n") && child.exitCode() == 0, (said + child.readAllStandardError()).constData());
        QCOMPARE(QvTest::goalNameIn(path), QStringLiteral("Saved by its owner"));
        QCOMPARE(statOf(path).st_uid, kOther);
        QCOMPARE(QFileInfo::exists(journal), folderMode == 01777u);
        QCOMPARE(QDir(shared.path()).entryList({QStringLiteral(".*.tmp*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

};

QV_TEST_MAIN(tst_besidemodelwindow)

} // namespace tests_besidemodelwindow
#include "tst_besidemodelwindow.moc"
