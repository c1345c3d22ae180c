// A window killed (SIGKILL) at each stage of File > Save, and the next start:
// the recovery offers the copies the killed run left, never preselects one
// older than the model file, and what the stopped run half made (a partial
// revert copy, a compaction's temporary, a successor of the model file) is
// gone.
//
// The killed window is this test program itself, run as a child process: it
// opens the model, changes it and saves; the save's own steps tell the
// window when it has reached the stage, and the window kills itself there.
#include "QvTest.h"
#include "WindowFixture.h"
#include "ModelFixture.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/WindowModelHooks.h"
#include "model/ModelFiles.h"
#include "hierarchy/LoadTreeControl.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"
#include "platform/tree/TreeControl.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "model/ModelContext.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace tests_killedsave {

namespace {

const QString kOld = QStringLiteral("Before the save");
const QString kNew = QStringLiteral("Written by the save");

QString storedGoal(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE Parent IS NULL OR Parent = '' ORDER BY SOrder")).toString();
}

QString integrity(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

// Every file below folder whose name contains part.
QStringList filesLike(const QString &folder, const QString &part) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).fileName().contains(part)) out << f;
    }
    return out;
}

// The window of the child: killed right after the save's transaction when asked.
class KilledWindow : public frmMain {
public:
    bool killAfterWrite = false;
    bool killInCopy = false;
    bool killInCompaction = false;
    bool killInPublish = false;
    bool killInTransaction = false;   // at the save's next step once its transaction is open
    // The save reports each table it writes; once its transaction is open,
    // rows are written into the session's working copy. Killing here rather
    // than from a watching thread keeps a busy machine from letting the
    // commit slip in first.
    struct Killing : WindowModelHooks {
        KilledWindow &k;
        explicit Killing(KilledWindow &window) : WindowModelHooks(window), k(window) {}
        void modelStatus(const QString &text) override {
            WindowModelHooks::modelStatus(text);
            if (k.killInTransaction && k.model().mAdoCn && k.model().mAdoCn->inTransaction()) ::kill(::getpid(), SIGKILL);
            // Killed with the saved model complete beside the file, before it
            // takes the file's place, and likewise for the compacted model.
            if (k.killInPublish && text.contains(QStringLiteral("saved model in place"))) ::kill(::getpid(), SIGKILL);
            if (k.killInCompaction && text.contains(QStringLiteral("compacted model"))) ::kill(::getpid(), SIGKILL);
        }
        void modelSaved() override {
            WindowModelHooks::modelSaved();
            if (k.killAfterWrite) ::kill(::getpid(), SIGKILL);
        }
    };
    // Killed with the revert copy written beside its name, before it takes
    // it: the copy is made too fast to be caught while it is written.
    struct KilledCopy : ModelContext {
        KilledWindow *k = nullptr;
        void subWriteModelCopy(const QString &target) override {
            ModelContext::subWriteModelCopy(target);
            if (k && k->killInCopy) ::kill(::getpid(), SIGKILL);
        }
    };
    KilledWindow() : frmMain(nullptr, std::make_unique<KilledCopy>()) {
        static_cast<KilledCopy &>(model()).k = this;
        model().setWindowHooks(std::make_unique<Killing>(*this));
    }
};

} // namespace

class tst_killedsave : public QObject {
    Q_OBJECT
private slots:
    void childSavesAndIsKilled() {
        const QString path = qEnvironmentVariable("QV_KILLED_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of killedSaveThenStart");
        const QString stage = qEnvironmentVariable("QV_KILLED_AT");
        qputenv("XDG_STATE_HOME", qgetenv("QV_KILLED_STATE"));   // the parent's start looks there
        KilledWindow w;
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::OpenFile, path);
            FileCommandsOver::mnuFileOpen_Click(w, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.model().mcBackups.Count(), 1);   // the model as it was opened
        QvTest::renameGoal(w, kNew);
        w.model().mUserMadeChanges = true;
        if (stage == QLatin1String("transaction")) w.killInTransaction = true;
        else if (stage == QLatin1String("successor")) w.killInPublish = true;
        else if (stage == QLatin1String("written")) w.killAfterWrite = true;
        else if (stage == QLatin1String("copy")) w.killInCopy = true;
        else if (stage == QLatin1String("compaction") || stage == QLatin1String("close")) w.killInCompaction = true;
        QvTest::Prompts p;
        if (stage == QLatin1String("close")) {
            // File > Close, Yes: the save, then the close's compaction,
            // killed as its compacted model is about to take the file's place.
            w.killInCompaction = false;
            ModelFiles::setStepHook([](const QString &from, ModelFiles::Step step) {
                if (step == ModelFiles::Step::Renaming && QFileInfo(from).fileName().contains(QStringLiteral(".compact-")))
                    ::kill(::getpid(), SIGKILL);
            });
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes"));
            FileCommandsOver::mnuFileClose_Click(w);
            QFAIL("the close ran to its end");
        }
        FileCommandsOver::mnuFileSave_Click(w);
        QFAIL("the save ran to its end");
    }

    void killedSaveThenStart_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("goal");       // what the model holds after Return at the recovery
        QTest::addColumn<int>("preselected");    // the row Return takes: 1 "Don't revert"
        QTest::addColumn<QStringList>("descriptions");
        // "Don't revert" comes first: the model file holds the last save.
        QTest::newRow("during the save's transaction") << "transaction" << kOld << 1 << QStringList{"ORIGINAL"};
        QTest::newRow("while the saved model is written beside the file") << "successor" << kOld << 1 << QStringList{"ORIGINAL"};
        QTest::newRow("after the save was written") << "written" << kNew << 1 << QStringList{"ORIGINAL"};
        QTest::newRow("while the copy after the save is written") << "copy" << kNew << 1 << QStringList{"ORIGINAL"};
        QTest::newRow("while the model is compacted") << "compaction" << kNew << 1 << QStringList{"ORIGINAL", "After Save"};
        QTest::newRow("while the close compacts the saved model") << "close" << kNew << 1 << QStringList{"ORIGINAL", "Before Closing File"};
    }
    void killedSaveThenStart() {
        QFETCH(QString, stage);
        QFETCH(QString, goal);
        QFETCH(int, preselected);
        QFETCH(QStringList, descriptions);
        const QString dir = QvTest::tempPath(QStringLiteral("killed-") + stage);
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString path = QvTest::ModelFile::create(QDir(dir).filePath(QStringLiteral("Laptop.ahp")));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE Parent IS NULL OR Parent = ''"), {kOld});
            // Rows deleted since the last compaction leave most of the file's
            // pages free, so that the save compacts it.
            cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (9, 'A1', 'N1', 'x', zeroblob(2000000))"));
            cn.Execute(QStringLiteral("DELETE FROM AltsData WHERE PID = 9"));
        }

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_KILLED_MODEL"), path);
        env.insert(QStringLiteral("QV_KILLED_AT"), stage);
        env.insert(QStringLiteral("QV_KILLED_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childSavesAndIsKilled")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());   // killed, not ended

        const QString root = ModelContext::fcnQVbackupRoot();
        if (stage == QLatin1String("copy")) QVERIFY(!filesLike(root, QStringLiteral(".copy-")).isEmpty());
        if (stage == QLatin1String("compaction") || stage == QLatin1String("close"))
            QVERIFY(!filesLike(dir, QStringLiteral(".compact-")).isEmpty());
        if (stage == QLatin1String("successor")) QVERIFY(!filesLike(dir, QStringLiteral(".save-")).isEmpty());

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
        QStringList shown;
        QString modelLine;
        int row = -1;
        p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
            auto &r = static_cast<frmReverts &>(d);
            for (int i = 2; i < r.flxReverts->Rows(); ++i) {
                shown << r.flxReverts->TextMatrix(i, 1);
                QVERIFY(!r.flxReverts->TextMatrix(i, 2).isEmpty());
            }
            modelLine = r.lblModelFile->text();
            row = r.flxReverts->Row();
            // Every text of the list is shown whole.
            const QFontMetrics fm(r.flxReverts->font());
            for (int i = 0; i < r.flxReverts->Rows(); ++i)
                for (int c = 0; c < 3; ++c)
                    QVERIFY(Twips::toPixelsX(r.flxReverts->ColWidth(c)) > fm.horizontalAdvance(r.flxReverts->TextMatrix(i, c)));
            QVERIFY(r.width() >= Twips::toPixelsX(r.flxReverts->ColWidth(0) + r.flxReverts->ColWidth(1) + r.flxReverts->ColWidth(2)));
            if (!qEnvironmentVariableIsEmpty("QV_SHOT_DIR")) {
                r.show();
                QVERIFY(QTest::qWaitForWindowExposed(&r));
                r.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/reverts-") + stage + QStringLiteral(".png"));
                r.hide();
            }
            QTest::keyClick(r.flxReverts, Qt::Key_Return);
        });
        // "Don't revert" keeps the model as the file holds it; the copies may go.
        if (preselected == 1) p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
        frmMain w;
        w.model().mSessionID = 1;
        w.model().mAppFilename = path;
        StartingUpOver::subFormLoad(w);
        QV_VERIFY_PROMPTS(p);
        // A save that finished left nothing unsaved: nothing says otherwise, and the model opens as saved.
        QVERIFY2(!p->asked().first().text.contains(QStringLiteral("not saved")), qPrintable(p->asked().first().text));
        QVERIFY(!w.model().mEditsNotInWorkingCopy && !w.model().mUserMadeChanges);
        QCOMPARE(shown, descriptions);
        QVERIFY2(modelLine.contains(QStringLiteral("Laptop.ahp")) && modelLine.contains(QStringLiteral("Last written")),
                 qPrintable(modelLine));
        if (preselected >= 0) QCOMPARE(row, preselected);
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
        QCOMPARE(LoadTree::FirstNode(*w.mtv).Text(), goal);
        w.model().mAdoCn.reset();
        QCOMPARE(storedGoal(path), goal);
        QCOMPARE(integrity(path), QStringLiteral("ok"));
        // What the killed run half made is gone; the model's journal was rolled back, not left.
        QCOMPARE(filesLike(root, QStringLiteral(".copy-")), QStringList());
        QCOMPARE(filesLike(dir, QStringLiteral(".compact-")), QStringList());
        QCOMPARE(filesLike(dir, QStringLiteral(".save-")), QStringList());
        QCOMPARE(filesLike(dir, QStringLiteral("-journal")), QStringList());
        w.model().DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_killedsave)

} // namespace tests_killedsave
#include "tst_killedsave.moc"
