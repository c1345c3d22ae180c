// Changes the user declines to save reach no file, in the main window: each
// command of the window that asks "Save changes you made to ...?" (Exit and
// a host's commit among them) answered No leaves the model file byte for
// byte as the last save left it, or as another program or session changed it
// since (said once), and a Yes as another model opens, from File > Open or
// the recent models of the File menu, publishes the working copy (the rest:
// tst_declinedsave, on a model alone).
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

namespace tests_declinedsavewindow {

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

class tst_declinedsavewindow : public QObject {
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

};

QV_TEST_MAIN(tst_declinedsavewindow)
} // namespace tests_declinedsavewindow
#include "tst_declinedsavewindow.moc"
