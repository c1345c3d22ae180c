// A newcomer who registers at the login, on a model that admits new
// participants (with or without the registration password): his row, with
// his password's stored form and his keypad, waits in the session's working
// copy, the model counts as unsaved until a save publishes it (with the
// participant count that goes with it and his own edits), the close's No
// leaves the model file as it was, and a session told to end keeps him in
// its recovery copy.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Globals.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/frmMain.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "model/ops/AutomationEdits.h"
#include "platform/db/Connection.h"
#include "shell/WindowParts.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>

#include <csignal>
#include <cstdio>

namespace tests_loginregistration {

namespace {

const QString kName = QStringLiteral("Zed");
const QString kPassword = QStringLiteral("zpass");
const QString kModelPassword = QStringLiteral("Club");

QVariant valueIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(sql);
}

// A copy of the sample that admits newcomers by openOption (1: no password
// asked, 2: the registration password).
QString admittingSample(const QString &name, int openOption) {
    const QString path = QvTest::sampleCopy(name);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    const auto set = [&](const QString &key, const QString &value) {
        cn.Execute(QStringLiteral("UPDATE MProperties SET PValue = ? WHERE PropertyName = ?"), {value, key});
    };
    set(QStringLiteral("OpenOption"), QString::number(openOption));
    if (openOption == 2) set(QStringLiteral("NewUserPassword"), Globals::fcnScramblePassword(kModelPassword.toUpper(), 10));
    return path;
}

// The login's questions to a newcomer, answered as he answers them.
void scriptRegistration(Prompt::ScriptedResponder &p, int openOption) {
    p.expectInput(kName, QStringLiteral("Enter name"));
    if (openOption == 2) p.expectInput(kModelPassword, QStringLiteral("Enter Model Password"));
    p.expectInput(kPassword, QStringLiteral("Enter new user password for: ") + kName);
    p.expectInput(kPassword, QStringLiteral("Verify Enter new user password for: ") + kName);
}

// The newcomer's row in a database: name, keypad and whether his password
// is stored in the form that matches it; empty without a row.
QString registrationIn(db::Connection &cn) {
    const QVariant name = cn.Scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = 4"));
    if (name.isNull()) return QString();
    const QString stored = cn.Scalar(QStringLiteral("SELECT Password FROM People WHERE PID = 4")).toString();
    return name.toString() + QStringLiteral(" keypad ") +
           cn.Scalar(QStringLiteral("SELECT Keypad FROM People WHERE PID = 4")).toString() +
           (Globals::fcnPasswordMatches(kPassword, stored) ? QStringLiteral(", password") : QStringLiteral(", no password"));
}
QString registrationIn(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return registrationIn(cn);
}
const QString kRegistered = QStringLiteral("Zed keypad 4, password");

} // namespace

class tst_loginregistration : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void theRegistrationIsSavedOrDeclined_data() {
        QTest::addColumn<int>("openOption");
        QTest::addColumn<QString>("way");
        for (int option : {1, 2}) {
            const QString o = QStringLiteral("open option %1: ").arg(option);
            for (const char *way : {"Ctrl+S", "his edit, then Ctrl+S", "Close, Yes", "Exit, Yes", "Close, No"})
                QTest::newRow(qPrintable(o + QLatin1String(way))) << option << QString::fromLatin1(way);
        }
    }
    void theRegistrationIsSavedOrDeclined() {
        QFETCH(int, openOption);
        QFETCH(QString, way);
        const QString path = admittingSample(QStringLiteral("Register.ahp"), openOption);
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::OpenFile, path);
            scriptRegistration(*p, openOption);
            FileCommandsOver::mnuFileOpen_Click(w, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
        QCOMPARE(w.model().mPID, 4.0f);
        QVERIFY2(w.windowTitle().endsWith(kName), qPrintable(w.windowTitle()));
        QCOMPARE(registrationIn(*w.model().mAdoCn), kRegistered);
        QCOMPARE(QvTest::fileHash(path), hash);
        // Written into the working copy alone: the model is not as saved.
        QVERIFY(w.model().mEditsNotInWorkingCopy);

        QvTest::Prompts p;
        if (way == QLatin1String("Ctrl+S") || way == QLatin1String("his edit, then Ctrl+S")) {
            if (way != QLatin1String("Ctrl+S"))
                AutomationEdits::writeJudgment(w.model(), QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 5,
                                               Engine::JudgmentWrite());
            QApplication::setActiveWindow(&w);   // the keys go to the window the user works in
            QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!w.model().mEditsNotInWorkingCopy);
            w.model().mAdoCn->Close();
        } else if (way == QLatin1String("Close, Yes")) {
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes?"));
            FileCommandsOver::mnuFileClose_Click(w);
        } else if (way == QLatin1String("Exit, Yes")) {
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes?"));
            WindowCalls::mnuFileExit_Click(w);
            QVERIFY(WindowParts::fcnUnloaded(w));
        } else {
            p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes?"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("abandon any changes"));
            FileCommandsOver::mnuFileClose_Click(w);
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.model().mAdoCn || !w.model().mAdoCn->isOpen());
        if (way == QLatin1String("Close, No")) {
            QCOMPARE(QvTest::fileHash(path), hash);
            QCOMPARE(QvTest::sortedDump(path), dump);
            return;
        }
        QCOMPARE(registrationIn(path), kRegistered);
        // The next newcomer gets the next number.
        QCOMPARE(valueIn(path, QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = 'NextPersonID'")).toString(),
                 QStringLiteral("5"));
        if (way == QLatin1String("his edit, then Ctrl+S"))
            QCOMPARE(valueIn(path, QStringLiteral("SELECT J FROM Judgments WHERE PID = 4 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'"))
                         .toDouble(),
                     5.0);
    }

    // The child of theEndKeepsTheRegistration: registers, says so, waits for the signal.
    void childRegistersAndWaits() {
        const QString path = qEnvironmentVariable("QV_REG_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of theEndKeepsTheRegistration");
        qputenv("XDG_STATE_HOME", qgetenv("QV_REG_STATE"));   // where the parent looks for the recovery
        Application app;
        app.subEndWithTheDesktop();
        QvTest::Prompts p;
        scriptRegistration(*p, qEnvironmentVariableIntValue("QV_REG_OPTION"));
        SessionPtr s = app.CreateSession();
        s->setHideSplashScreen(true);
        app.OpenSessionWithExistingModel(s, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(modelOf(s->FormMain())->mPID, 4.0f);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the signal ends the program
        QFAIL("the program did not end");
    }

    void theEndKeepsTheRegistration_data() {
        QTest::addColumn<int>("openOption");
        QTest::newRow("open option 1") << 1;
        QTest::newRow("open option 2") << 2;
    }
    void theEndKeepsTheRegistration() {
        QFETCH(int, openOption);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QString path = admittingSample(QStringLiteral("Ended.ahp"), openOption);
        const QByteArray hash = QvTest::fileHash(path);
        const QString dump = QvTest::sortedDump(path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_REG_MODEL"), path);
        env.insert(QStringLiteral("QV_REG_OPTION"), QString::number(openOption));
        env.insert(QStringLiteral("QV_REG_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_loginregistration"), QStringLiteral("childRegistersAndWaits")});
        QByteArray said;
        while (!said.contains("ready\n") && child.state() != QProcess::NotRunning && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready\n"), (said + child.readAllStandardError()).constData());
        ::kill(pid_t(child.processId()), SIGTERM);
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());
        QCOMPARE(child.exitCode(), 128 + SIGTERM);
        QCOMPARE(QvTest::fileHash(path), hash);
        QCOMPARE(QvTest::sortedDump(path), dump);
        const QStringList copies = QvTest::unsavedWorkCopies();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(registrationIn(copies.first()), kRegistered);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
    }
};

QV_TEST_MAIN(tst_loginregistration)

} // namespace tests_loginregistration
#include "tst_loginregistration.moc"

