// The copies of whole model files that need the window: Save As onto the
// model another session's window holds, and the server-model commands, whose
// dialogs are the window's (the rest is tst_filecopies, on a model alone).
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"

#include <QFileInfo>

namespace tests_filecopieswindow {

namespace {

using QvTest::fileHash;

using QvTest::freshFolder;

// A new model file opened in w the way the open command opens one.
void openModel(frmMain &w, const QString &path) {
    QvTest::loadInWindow(w, path);
    if (!modelOf(&w)->mAdoCn || !modelOf(&w)->mAdoCn->isOpen()) qFatal("the model did not open: %s", qPrintable(path));
}

} // namespace

class tst_filecopieswindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    // Another session of the same program counts even while its connection is closed.
    void saveAsOntoAnotherSessionsModelIsRefused() {
        const QString dir = freshFolder(QStringLiteral("saveas-session"));
        const QString mine = QvTest::ModelFile::create(dir + QStringLiteral("/Mine.ahp"));
        const QString theirs = QvTest::ModelFile::create(dir + QStringLiteral("/Theirs.ahp"));
        Application app;
        SessionPtr a = app.CreateSession(), b = app.CreateSession();
        a->setInvisible(true);
        b->setInvisible(true);
        app.OpenSessionWithExistingModel(a, mine);
        app.OpenSessionWithExistingModel(b, theirs);
        QVERIFY(a && b);
        modelOf(b->FormMain())->mAdoCn.reset();
        QVERIFY(!db::FileLock::othersHold(theirs));
        const QByteArray before = fileHash(theirs);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/./Theirs.ahp"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("open in another session or program"));
        WindowCalls::mnuFileSaveAs_Click(*a->FormMain());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(fileHash(theirs), before);
        QCOMPARE(modelOf(a->FormMain())->mAppFilename, mine);
        modelOf(a->FormMain())->DeleteBackupFolder();
        modelOf(b->FormMain())->DeleteBackupFolder();
    }

    // ---- server models ----------------------------------------------------------------

    void serverModelsAreNotAvailable_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // A model file is not copied from a server.
        const QString notServer = QStringLiteral("Save As is not available for a model behind a remote data service.");
        // These two show their dialog now; cancelled, it changes nothing.
        QTest::newRow("new SQL Server model") << "new" << "frmCreateSQLDB";
        QTest::newRow("convert to SQL Server") << "convert" << "frmConvert2SQL";
        QTest::newRow("copy from SQL Server") << "copy" << notServer;
        QTest::newRow("Save As of a SQL Server model") << "saveas" << notServer;
    }
    void serverModelsAreNotAvailable() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        const QString dir = freshFolder(QStringLiteral("server"));
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Local.ahp"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        openModel(w, model);
        QvTest::Prompts p;
        if (message.startsWith(QLatin1String("frm"))) p->expectDialog(message, false);
        else p->expectMessage(Prompt::vbOK, message);
        bool errCode = false;
        QString copyTo = dir + QStringLiteral("/Copy.ahp");
        if (command == QLatin1String("new")) WindowCalls::mnuFileNewSQLModel(w);
        if (command == QLatin1String("convert")) WindowCalls::mnuFileConvert(w);
        if (command == QLatin1String("copy")) WindowCalls::subCopyModelfromSQL(w, false, m.mAppFilename, copyTo, errCode);
        if (command == QLatin1String("saveas")) {
            m.mModelDataType = 3;
            WindowCalls::mnuFileSaveAs_Click(w);
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(errCode, command == QLatin1String("copy"));
        QCOMPARE(m.mAppFilename, model);
        QCOMPARE(m.mDbSource, 1);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(!QFileInfo::exists(copyTo));
        m.DeleteBackupFolder();
    }

};

QV_TEST_MAIN(tst_filecopieswindow)

} // namespace tests_filecopieswindow
#include "tst_filecopieswindow.moc"
