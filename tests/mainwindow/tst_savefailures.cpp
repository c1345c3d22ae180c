// What the user keeps when the disk refuses a write, on a model with no
// window: a save, the closing save and the revert copies on a full disk, a
// save written in place, and a save refused while the model or its folder is
// read-only. Each case looks at the model, the prompts, and the model file
// through a connection of its own (a structural command, Exit and Save As of
// a read-only model: tst_filewindow).
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "ModelTree.h"
#include "NullHostsLoading.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/FileUtils.h"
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

namespace tests_savefailures {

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

// The sample model (three participants) open for the facilitator, as the
// facilitator opens it without a name, in a model with no window, and the
// file commands over it.
struct SampleModel : QvTest::LoadedModel {
    ModelContext &m = model;
    QString path;
    explicit SampleModel(const QString &file) {
        path = QvTest::buildSampleModel(file);
        QvTest::Prompts p;
        loadWithoutName(path, *p);
        if (!m.mAdoCn || !m.mFacilitator) qFatal("the sample model did not open");
    }
    ~SampleModel() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    QString revertFolder() { return QDir(m.fcnQVbackupRoot()).filePath(m.mBackupsubfolder); }
    // A node that is not selected, so that no note pane writes over its note.
    QString leaf() { return TreeViews::mtv(m)->Nodes(QStringLiteral("N1")).Child().LastSibling().Key(); }
    // An edit that the file can only take with room to spare.
    void bigNote() {
        NodeInfo *r = m.store().mcNodeinfo.Find(leaf());
        r->Note = QString(400000, QLatin1Char('n'));
        r->Changed = true;
        m.changes().setUnsavedByHand(true);
        m.mUserMadeChanges = true;
    }
    int storedNoteLength(const QString &file) {
        return valueIn(file, QStringLiteral("SELECT length(Note) FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(leaf()).arg(int(m.mPID)))
            .toInt();
    }
};

const QString kSaveQuestion = QStringLiteral("Save changes you made to ");
const QString kSaveFailed = QStringLiteral("The model could not be saved");
const QString kLeave = QStringLiteral("could not be saved.\n\nLeave the model without them?");

} // namespace

class tst_savefailures : public QObject {
    Q_OBJECT

private slots:
    // Closing on a full disk: the model is left only when the user says so,
    // and then as it was last saved.
    void closeOnAFullDisk_data() {
        QTest::addColumn<int>("leave");
        QTest::newRow("kept open") << int(Prompt::vbNo);
        QTest::newRow("left without the changes") << int(Prompt::vbYes);
    }
    void closeOnAFullDisk() {
        QFETCH(int, leave);
        const QString folder = QvTest::tempPath(QStringLiteral("closefull%1").arg(leave)) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        SampleModel s(folder + QStringLiteral("/Sample.ahp"));
        ModelContext &model = s.m;
        const QStringList before = rowsOf(s.path);
        s.bigNote();
        disk.fill();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, kSaveQuestion);
        p->expectMessage(Prompt::vbOK, kSaveFailed);
        p->expectMessage(leave, kLeave);
        // The file holds the last save: nothing is put back over it.
        s.files.commands.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        if (leave == Prompt::vbNo) {
            QCOMPARE(model.mAppFilename, s.path);
            QVERIFY(model.mEditsNotInWorkingCopy && model.mAdoCn && model.mAdoCn->isOpen());
            QVERIFY(!model.mBackupsubfolder.isEmpty() && QFileInfo(s.revertFolder()).isDir());
        } else {
            QVERIFY(model.mAppFilename.isEmpty());
        }
        QCOMPARE(rowsOf(s.path), before);
    }

    // A model file written in place (a file of two names, which a successor
    // would leave behind, goes the way of a colleague's model in a shared
    // folder) on a disk that fills partway through the write: the database
    // takes its pages back through the journal, so the file is the last save
    // byte for byte, the edit stays open, and the session still knows the
    // file as its own: nothing is blamed on another program, and the next
    // save, with room again, goes through.
    void writeInPlaceOnADiskThatFillsPartway() {
        const QString folder = QvTest::tempPath(QStringLiteral("inplacefull")) + QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=3m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        SampleModel s(folder + QStringLiteral("/Sample.ahp"));
        ModelContext &model = s.m;
        QVERIFY(::link(QFile::encodeName(s.path).constData(), QFile::encodeName(folder + QStringLiteral("/Other name.ahp")).constData()) == 0);
        model.changes().setUnsavedByHand(false);
        QStringList before = rowsOf(s.path);
        before.sort();
        const QByteArray hash = QvTest::fileHash(s.path);

        s.bigNote();
        // Room for the journal of every page the file has, not for the pages the note adds.
        disk.fillLeaving(QFileInfo(s.path).size() + 64 * 1024);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, kSaveFailed);
            model.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!p->asked().isEmpty());
            const QString said = p->asked().last().text;
            QVERIFY2(said.contains(QStringLiteral("The model file has not been changed")), qPrintable(said));
        }
        QVERIFY2(logText().contains(QStringLiteral("written in place")), "the save did not write the file in place");
        QVERIFY(model.mEditsNotInWorkingCopy);
        QCOMPARE(model.mcNodeinfo.Find(s.leaf())->Note.size(), 400000);
        QCOMPARE(QvTest::fileHash(s.path), hash);
        QStringList after = rowsOf(s.path);
        after.sort();
        QCOMPARE(after, before);
        QVERIFY(!QFileInfo::exists(s.path + QStringLiteral("-journal")));
        QCOMPARE(model.fcnModelFileChanged(), QString());

        disk.makeRoom();
        {
            QvTest::Prompts none;
            model.subFileSave();
            QV_VERIFY_PROMPTS(none);
        }
        QVERIFY(!model.mEditsNotInWorkingCopy);
        QCOMPARE(s.storedNoteLength(s.path), 400000);
        QCOMPARE(s.storedNoteLength(folder + QStringLiteral("/Other name.ahp")), 400000);
    }

    // A state folder that takes no more files: the save stands, and the user
    // and the log are told that no revert copy was made.
    void fullStateFolderIsAnnounced() {
        SampleModel s(QvTest::tempPath(QStringLiteral("statefull")) + QStringLiteral("/Sample.ahp"));
        ModelContext &wm = s.m;
        wm.subLeaveBackupFolder();
        QvTest::SmallDisk disk(wm.fcnQVbackupRoot(), QStringLiteral("size=64m,nr_inodes=40"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        const QString folder = wm.fcnQVbackupFolder();   // the session's folder, then a disk full of files
        disk.fillFiles();
        const int points = wm.mcBackups.Count();
        wm.store().mcNodeinfo.Find(s.leaf())->Note = QStringLiteral("kept");
        wm.store().mcNodeinfo.Find(s.leaf())->Changed = true;
        wm.changes().setUnsavedByHand(true);
        wm.mUserMadeChanges = true;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Revert copies of the model cannot be made"));
            s.files.commands.mnuFileSave_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!wm.mEditsNotInWorkingCopy);
        QCOMPARE(valueIn(s.path, QStringLiteral("SELECT Note FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(s.leaf()).arg(int(wm.mPID)))
                     .toString(),
                 QStringLiteral("kept"));
        QCOMPARE(wm.mcBackups.Count(), points);
        QVERIFY(logText().contains(QStringLiteral("no revert copy \"After Save\"")));
        disk.makeRoom();
        wm.subLeaveBackupFolder();
        Q_UNUSED(folder);
    }

    // A save closes the model's connection for the compaction and opens it
    // again: the model stays locked by its name all along, so no other
    // session can open it in between. The lock file beside the model is
    // never removed, which it is when its last holder lets go.
    void saveKeepsTheLockThroughTheCompaction() {
        const QString dir = QvTest::tempPath(QStringLiteral("save-lock"));
        SampleModel s(dir + QStringLiteral("/Sample.ahp"));
        ModelContext &wm = s.m;
        const QString lockName = QFileInfo(db::FileLock::lockPathFor(s.path)).fileName();
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([&] { ::close(watch); });
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir).constData(), IN_DELETE | IN_MOVED_FROM) >= 0);
        struct stat before {};
        QVERIFY(::stat(QFile::encodeName(s.path).constData(), &before) == 0);

        // Rows deleted since the file was last compacted leave most of its
        // pages free, so that the save compacts it.
        wm.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (9, 'A1', 'N1', 'x', zeroblob(4000000))"));
        wm.mAdoCn->Execute(QStringLiteral("DELETE FROM AltsData WHERE PID = 9"));
        wm.store().mcNodeinfo.Find(s.leaf())->Note = QStringLiteral("saved");
        wm.store().mcNodeinfo.Find(s.leaf())->Changed = true;
        wm.mUserMadeChanges = true;
        wm.changes().setUnsavedByHand(true);
        {
            QvTest::Prompts p;
            s.files.commands.mnuFileSave_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!wm.mEditsNotInWorkingCopy);
        struct stat after {};
        QVERIFY(::stat(QFile::encodeName(s.path).constData(), &after) == 0);
        QVERIFY2(after.st_ino != before.st_ino, "the save did not compact the model");   // the compacted copy took its name
        QVERIFY(wm.mAdoCn && wm.mAdoCn->isOpen() && !wm.mAdoCn->readOnly());

        QStringList removed;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                if (e->len) removed << QFile::decodeName(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        QVERIFY2(!removed.contains(lockName), qPrintable(removed.join(QLatin1Char(' '))));
        QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(s.path)));
    }

    // A save refused because the model or its folder was made read-only
    // keeps the model open for writing under its lock: the refusal names the
    // file and Save As, another window is still told the model is open here,
    // and once the file can be written again the same window saves it.
    void refusedSaveKeepsTheLock_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("edited");   // changes wait to be saved
        QTest::addColumn<int>("saves");     // Ctrl+S presses while read-only
        QTest::newRow("the file, with changes") << false << true << 1;
        QTest::newRow("the file, pressed twice") << false << true << 2;
        QTest::newRow("the file, nothing to save") << false << false << 1;
        QTest::newRow("nothing to save, then changes") << false << false << 2;
        QTest::newRow("its folder, with changes") << true << true << 1;
        QTest::newRow("its folder, nothing to save") << true << false << 1;
    }
    void refusedSaveKeepsTheLock() {
        QFETCH(bool, folder);
        QFETCH(bool, edited);
        QFETCH(int, saves);
        QvTest::applyPermissionsFromNowOn();
        const QString dir = QvTest::tempPath(QStringLiteral("refused-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
        SampleModel s(dir + QStringLiteral("/Sample.ahp"));
        ModelContext &wm = s.m;
        const auto edit = [&](const QString &text) {
            wm.store().mcNodeinfo.Find(s.leaf())->Note = text;
            wm.store().mcNodeinfo.Find(s.leaf())->Changed = true;
            wm.mUserMadeChanges = true;
            wm.changes().setUnsavedByHand(true);
        };
        if (edited) edit(QStringLiteral("edited"));
        const QByteArray hash = QvTest::fileHash(s.path);
        QStringList rows = rowsOf(s.path);
        rows.sort();
        const QString locked = folder ? dir : s.path;
        const QFileDevice::Permissions was = QFile::permissions(locked);
        QFile::setPermissions(locked, folder ? QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther
                                             : QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QVERIFY(!QFileInfo(locked).isWritable());
        auto restore = qScopeGuard([&] { QFile::setPermissions(locked, was); });

        for (int i = 0; i < saves; ++i) {
            if (i > 0 && !wm.mEditsNotInWorkingCopy) edit(QStringLiteral("edited later"));
            QvTest::Prompts p;
            // Headed by what is read-only.
            if (wm.mEditsNotInWorkingCopy)
                p->expectMessage(Prompt::vbOK, folder ? QStringLiteral("Can't save -- folder is read only")
                                                      : QStringLiteral("Can't save -- file is read only"));
            s.files.commands.mnuFileSave_Click();
            QV_VERIFY_PROMPTS(p);
            if (p->asked().isEmpty()) continue;
            const QString said = p->asked().first().text;
            QVERIFY2(said.contains(s.path) && said.contains(QLatin1String("File > Save As")), qPrintable(said));
        }
        QCOMPARE(wm.mEditsNotInWorkingCopy, edited || saves > 1);
        QVERIFY(wm.mAdoCn && wm.mAdoCn->isOpen() && !wm.mAdoCn->readOnly());
        QVERIFY(QFileInfo::exists(db::FileLock::lockPathFor(s.path)));
        QVERIFY(db::FileLock::othersHold(s.path));
        QCOMPARE(QvTest::fileHash(s.path), hash);
        QStringList after = rowsOf(s.path);
        after.sort();
        QCOMPARE(after, rows);

        // Writable again: a second window is still refused, and this one saves.
        restore.dismiss();
        QFile::setPermissions(locked, was);
        {
            QvTest::LoadedModel second;
            ModelContext &mc = second.model;
            mc.mDbSource = 1;
            FileUtils::pathFile(s.path, mc.mLocation, mc.mModelName);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("This model is open in another session or program"));
            second.files.load();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!mc.mAdoCn);
        }
        edit(QStringLiteral("saved at last"));
        {
            QvTest::Prompts p;
            s.files.commands.mnuFileSave_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!wm.mEditsNotInWorkingCopy);
        QCOMPARE(valueIn(s.path, QStringLiteral("SELECT Note FROM NodeInfo WHERE NID = '%1' AND PID = %2").arg(s.leaf()).arg(int(wm.mPID)))
                     .toString(),
                 QStringLiteral("saved at last"));
        QVERIFY(wm.mAdoCn && wm.mAdoCn->isOpen() && !wm.mAdoCn->readOnly());
        QVERIFY(db::FileLock::othersHold(s.path));
    }

};

QV_TEST_MAIN(tst_savefailures)

} // namespace tests_savefailures
#include "tst_savefailures.moc"
