// What the user keeps when the disk refuses a write: a structural command, a
// save, the closing save and the revert copies on a full disk, and a model
// or its folder made read-only while the model is open. Each case looks at
// the window, the prompts, and the model file through a connection of its own.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowFixture.h"
#include "WindowCalls.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/FileUtils.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tests_savefailureswindow {

namespace {

// Every row of every table of a model file, read apart from the window.
QStringList rowsOf(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return QvTest::everyRow(cn);
}

QVariant valueIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(sql);
}

QString logText() {
    QFile f(Globals::fcnLogFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The sample model (three participants) open for the facilitator in a window.
struct SampleWindow : QvTest::SampleModelWindow {
    explicit SampleWindow(const QString &file) {
        openSample(QString(), file);
        if (!modelOf(&m)->mAdoCn || !modelOf(&m)->mFacilitator) qFatal("the sample model did not open");
    }
    QString revertFolder() { return QDir(modelOf(&m)->fcnQVbackupRoot()).filePath(modelOf(&m)->mBackupsubfolder); }
    // A node that is not selected, so that no note pane writes over its note.
    QString leaf() { return TreeViews::mtv(*modelOf(&m))->Nodes(QStringLiteral("N1")).Child().LastSibling().Key(); }
    // An edit that the file can only take with room to spare.
    void bigNote() {
        NodeInfo *r = modelOf(&m)->store().mcNodeinfo.Find(leaf());
        r->Note = QString(400000, QLatin1Char('n'));
        r->Changed = true;
        modelOf(&m)->changes().setUnsavedByHand(true);
        modelOf(&m)->mUserMadeChanges = true;
    }
    int storedNoteLength(const QString &file) {
        return valueIn(file, QStringLiteral("SELECT length(Note) FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(leaf()).arg(int(modelOf(&m)->mPID)))
            .toInt();
    }
};

const QString kSaveQuestion = QStringLiteral("Save changes you made to ");
const QString kSaveFailed = QStringLiteral("The model could not be saved");
const QString kQuit = QStringLiteral("Are you sure you want to quit without saving?");
const QString kLeave = QStringLiteral("could not be saved.\n\nLeave the model without them?");

} // namespace

class tst_savefailureswindow : public QObject {
    Q_OBJECT

private slots:
    // Edit > Insert Child on a full disk: the other participants' rows go
    // into the session's working copy, so the command goes through and the
    // file is not touched; the save that would take them to the file is
    // refused, the file as it was and the edit open; with room it goes.
    void structuralCommandOnAFullDiskWritesNothingIntoTheFile() {
        const QString folder = QvTest::tempPath(QStringLiteral("insertfull")) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        SampleWindow s(folder + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        ModelContext &model = *modelOf(&m);
        const TreeNode goal = TreeViews::mtv(model)->Nodes(QStringLiteral("N1"));
        const int children = goal.Children();
        model.changes().setUnsavedByHand(false);
        const QStringList before = rowsOf(s.path);
        const QByteArray hash = QvTest::fileHash(s.path);

        disk.fill();
        TreeViews::mtv(model)->setSelectedItem(goal);
        {
            QvTest::Prompts none;
            WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_EditInsertChild"));
            QV_VERIFY_PROMPTS(none);
        }
        QCOMPARE(goal.Children(), children + 1);
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(rowsOf(s.path), before);
        QCOMPARE(QvTest::fileHash(s.path), hash);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(goal.Children(), children + 1);
        QCOMPARE(rowsOf(s.path), before);
        QCOMPARE(QvTest::fileHash(s.path), hash);

        // With room again the save takes the command's rows, the participants' with it.
        disk.makeRoom();
        {
            QvTest::Prompts none;
            model.subFileSave();
            QV_VERIFY_PROMPTS(none);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        const QString added = goal.Child().LastSibling().Key();
        QVERIFY(valueIn(s.path, QStringLiteral("SELECT count(*) FROM NodeDefs WHERE NID = '%1'").arg(added)).toInt() == 1);
        QVERIFY(valueIn(s.path, QStringLiteral("SELECT count(*) FROM NodeInfo WHERE NID = '%1' AND PID <> 0").arg(added)).toInt() > 0);
    }

    // File > Exit on a full disk: the save fails, the window stays open with
    // the edit and the session's revert copies; with room the exit saves.
    void exitOnAFullDiskKeepsTheWindowAndTheCopies() {
        const QString folder = QvTest::tempPath(QStringLiteral("exitfull")) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        SampleWindow s(folder + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        const QByteArray before = QvTest::fileHash(s.path);
        const QString copies = s.revertFolder();
        const QStringList copiesBefore = QDir(copies).entryList(QDir::Files);
        QVERIFY(!copiesBefore.isEmpty());
        s.bigNote();
        disk.fill();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, kSaveFailed);
            p->expectMessage(Prompt::vbNo, kQuit);
            WindowCalls::mnuFileExit_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!WindowParts::fcnUnloaded(m));
        QVERIFY(modelOf(&m)->mEditsNotInWorkingCopy);
        QCOMPARE(modelOf(&m)->mcNodeinfo.Find(s.leaf())->Note.size(), 400000);
        QCOMPARE(QvTest::fileHash(s.path), before);
        QCOMPARE(QDir(copies).entryList(QDir::Files), copiesBefore);
        QVERIFY(QFileInfo(db::FileLock::lockPathFor(s.path)).exists());

        disk.makeRoom();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            WindowCalls::mnuFileExit_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(WindowParts::fcnUnloaded(m));
        QCOMPARE(s.storedNoteLength(s.path), 400000);
    }

    // From here on file permissions hold for this process too.
    void readOnly_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("said");
        QTest::newRow("the file") << false << QStringLiteral("The file has been made read-only");
        QTest::newRow("its folder") << true << QStringLiteral("Its folder has been made read-only");
    }
    // A model made read-only while it is open: the save refuses and says so,
    // Exit keeps the window, and Save As writes the model as it is open.
    void readOnly() {
        QFETCH(bool, folder);
        QFETCH(QString, said);
        const QString dir = QvTest::tempPath(QStringLiteral("readonly-%1").arg(folder));
        SampleWindow s(dir + QStringLiteral("/Sample.ahp"));
        frmMain &m = s.m;
        ModelContext &model = *modelOf(&m);
        model.store().mcNodeinfo.Find(s.leaf())->Note = QStringLiteral("edited");
        model.store().mcNodeinfo.Find(s.leaf())->Changed = true;
        model.mUserMadeChanges = true;
        model.changes().setUnsavedByHand(true);
        const QByteArray before = QvTest::fileHash(s.path);
        const QString locked = folder ? dir : s.path;
        const QFileDevice::Permissions was = QFile::permissions(locked);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QvTest::applyPermissionsFromNowOn();
        QVERIFY(!QFileInfo(locked).isWritable());
        const auto restore = qScopeGuard([&] { QFile::setPermissions(locked, was); });

        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, said);
            WindowParts::mnuFileSave_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(model.mEditsNotInWorkingCopy);
        QVERIFY(model.mAdoCn && model.mAdoCn->isOpen() && !model.mAdoCn->readOnly());
        QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(s.path)));
        QVERIFY(logText().contains(said));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, said);
            p->expectMessage(Prompt::vbNo, kQuit);
            WindowCalls::mnuFileExit_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!WindowParts::fcnUnloaded(m));

        const QString copy = QvTest::tempPath(QStringLiteral("readonly-copies")) + QStringLiteral("/Copy %1.ahp").arg(folder);
        QDir().mkpath(QFileInfo(copy).absolutePath());
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, kSaveQuestion);
            p->expectMessage(Prompt::vbOK, said);
            p->expectFile(Prompt::Kind::SaveFile, copy);
            if (!folder) p->expectMessage(Prompt::vbOK, QStringLiteral("File was read only but will be saved read-write"));
            WindowCalls::mnuFileSaveAs_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(model.mAppFilename, copy);
        QVERIFY(!model.mEditsNotInWorkingCopy);
        QCOMPARE(valueIn(copy, QStringLiteral("SELECT Note FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(s.leaf()).arg(int(model.mPID)))
                     .toString(),
                 QStringLiteral("edited"));
        QCOMPARE(QvTest::fileHash(s.path), before);
    }

};

QV_TEST_MAIN(tst_savefailureswindow)

} // namespace tests_savefailureswindow
#include "tst_savefailureswindow.moc"
