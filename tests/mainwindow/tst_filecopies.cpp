// Whole model files on a model with no window: Save As, deleting a model,
// compressing one, and the global alternative record (Save As onto another
// session's model and the server-model commands: tst_filewindow).
#include "ModelFixture.h"
#include "QvTest.h"

#include "NullHostsLoading.h"
#include "common/ProcessState.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <sqlite3.h>

namespace tests_filecopies {

namespace {

using QvTest::fileHash;

using QvTest::freshFolder;

// A new model file opened in f the way the open command loads one.
void openModel(QvTest::LoadedModel &f, const QString &path) {
    // Opens the file through load, then makes sure a connection is there, because the callers use
    // the model's mAdoCn right afterwards. qFatal ends the whole run. A failing QVERIFY here would
    // just return from this helper, and the calling test would go on with no open model.
    f.load(path);
    if (!f.model.mAdoCn || !f.model.mAdoCn->isOpen()) qFatal("the model did not open: %s", qPrintable(path));
}

// A change the save writes: one more alternative.
void makeChange(ModelContext &m) {
    // Adds the alternative to the session in memory and sets both change flags, so the next Save
    // As asks whether to save; without a change the step asks for the file alone. The callers rely
    // on both strings: they look up the key A7 in mcAltsGlobal, and addedRows counts the name
    // Added in a file.
    QvTest::addAlternative(m, QStringLiteral("A7"), QStringLiteral("Added"));
    m.changes().setUnsavedByHand(true);
    m.mUserMadeChanges = true;
}

// Counts the alternatives named Added that are really in the file. It reads through a connection
// of its own, so a change that exists only in the session's memory does not count: after
// makeChange the result stays 0 until something writes the file.
int addedRows(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    // Has to come before Open. The count is also taken while a session has the same file open, so
    // this short read must not act as another holder of the file.
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM AltsGlobal WHERE AltName = 'Added'")).toInt();
}

// Names of leftover temporary files, joined by spaces; an empty string means there are none.
// QDir::Hidden is needed because names that start with a dot are hidden on Unix and would
// otherwise not be listed. Returning the names and not a count lets a failing QCOMPARE print which
// files were left.
QString tempFilesIn(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden).join(QLatin1Char(' '));
}

} // namespace

// The file steps run here with scripted prompts: a test queues the answers it expects, calls the
// step, then has QV_VERIFY_PROMPTS check them before it looks at the files and the session. Qt
// Test runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name. The order of expect calls is the order in which the step asks.
class tst_filecopies : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, also when a check failed and the test
    // returned early.
    void cleanup() { QvTest::Prompts reset; }

    // ---- Save As ----------------------------------------------------------------

    void saveAsWithoutChangesCopiesAndMovesTheSession() {
        const QString dir = freshFolder(QStringLiteral("saveas-plain"));
        const QString old = QvTest::ModelFile::create(dir + QStringLiteral("/Plan.ahp"));
        const QString copy = dir + QStringLiteral("/Plan copy.ahp");
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, old);
        // Taken after the model is open, so the later comparison covers what Save As does to the
        // file and not what opening it may do.
        const QByteArray before = fileHash(old);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QStringLiteral("Save model as"));
        QCOMPARE(p->asked().first().defaultText, old);
        QVERIFY(p->asked().first().filter.startsWith(QStringLiteral("Quorvane (*.ahp *.ahb)")));

        QCOMPARE(fileHash(old), before);   // not touched
        ModelFiles::checkModel(copy);
        QCOMPARE(m.mAppFilename, copy);
        // The two parts are joined with nothing between them, so the folder separator must already
        // be in one of them.
        QCOMPARE(m.mLocation + m.mModelName, copy);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(QFileInfo(m.mAdoCn->filePath()).absoluteFilePath(), copy);
        QVERIFY(!db::FileLock::othersHold(old));   // the old file is let go
        // The session on the copy starts with a single backup, the copy's own starting state.
        QCOMPARE(m.mcBackups.Count(), 1);
        QCOMPARE(m.mcBackups.Item(1).Description, QStringLiteral("ORIGINAL"));
        QVERIFY(w.caption.contains(QStringLiteral("Plan copy.ahp")));
        // Reached only when all checks above passed, since a failing check returns from the test
        // at once.
        m.DeleteBackupFolder();
    }

    // Both rows end with the session on the copy and the change in the copy. The answer decides
    // whether the old file is written before that.
    void saveAsAfterChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes: both files hold the changes") << int(Prompt::vbYes);
        QTest::newRow("no: the copy holds them") << int(Prompt::vbNo);
    }
    void saveAsAfterChanges() {
        QFETCH(int, answer);
        const QString dir = freshFolder(QStringLiteral("saveas-changes"));
        const QString old = QvTest::ModelFile::create(dir + QStringLiteral("/Budget.ahp"));
        const QString copy = dir + QStringLiteral("/Budget 2.ahp");
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, old);
        makeChange(m);
        QvTest::Prompts p;
        // The question about unsaved changes comes before the file prompt, so Yes writes the old
        // file while it is still the session's own.
        p->expectMessage(answer, QStringLiteral("Save changes you made to ") + old + QStringLiteral("?"));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);

        QCOMPARE(addedRows(copy), 1);
        // After Yes the old file got the change through the ordinary save, before the copy was
        // made its successor.
        if (answer == Prompt::vbYes) QCOMPARE(addedRows(old), 1);
        // The session works on the copy, with the changes in memory.
        QCOMPARE(m.mAppFilename, copy);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(QFileInfo(m.mAdoCn->filePath()).absoluteFilePath(), copy);
        QVERIFY(m.mcAltsGlobal.Exists(QStringLiteral("A7")));
        QCOMPARE(m.mcBackups.Item(1).Description, QStringLiteral("ORIGINAL"));
        // Once the session has moved, nobody may hold the old file any more, or it could not be
        // opened or deleted elsewhere.
        QVERIFY(!db::FileLock::othersHold(old));
        // Work goes on in the copy.
        QvTest::addAlternative(m, QStringLiteral("A8"), QStringLiteral("Added"));
        m.changes().setUnsavedByHand(true);
        // This save has to go to the copy. A7 and A8 are both named Added, so the copy then counts
        // 2, while the old file after Yes stays at 1.
        m.subFileSave();
        QCOMPARE(addedRows(copy), 2);
        if (answer == Prompt::vbYes) QCOMPARE(addedRows(old), 1);   // the copy's work stays in the copy
        m.DeleteBackupFolder();
    }

    void saveAsCancelledChangesNothing() {
        const QString dir = freshFolder(QStringLiteral("saveas-cancel"));
        const QString old = QvTest::ModelFile::create(dir + QStringLiteral("/Keep.ahp"));
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, old);
        QvTest::Prompts p;
        // An empty path is the answer of a user who cancels the file prompt.
        p->expectFile(Prompt::Kind::SaveFile, QString());
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, old);
        // A cancelled step reports itself through mAbort, which is how a caller can tell it from a
        // finished one.
        QVERIFY(m.mAbort != 0);
        // The file that was there at the start must be the only visible one. Hidden files are not
        // listed here, because QDir::Hidden is not given.
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("Keep.ahp")});
        m.DeleteBackupFolder();
    }

    // The model's own file, however it is named, is never the target: the
    // copy would be made from the file it replaces.
    void saveAsOntoItselfIsRefused_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("the same path") << "same";
        QTest::newRow("through ..") << "dotdot";
        QTest::newRow("a symbolic link") << "symlink";
    }
    void saveAsOntoItselfIsRefused() {
        QFETCH(QString, form);
        const QString dir = freshFolder(QStringLiteral("saveas-self"));
        // The folder must exist, because the system resolves sub/../Self.ahp by going through sub.
        QDir().mkpath(dir + QStringLiteral("/sub"));
        const QString old = QvTest::ModelFile::create(dir + QStringLiteral("/Self.ahp"));
        QString target = old;
        if (form == QLatin1String("dotdot")) target = dir + QStringLiteral("/sub/../Self.ahp");
        if (form == QLatin1String("symlink")) {
            target = dir + QStringLiteral("/link.ahp");
            // The link is created at target and points to old, so the two paths differ as text but
            // lead to one file.
            QVERIFY(QFile::link(old, target));
        }
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, old);
        makeChange(m);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
        p->expectFile(Prompt::Kind::SaveFile, target);
        // The refusal comes after the target is chosen, and by then the user has already answered
        // No to saving. The changes therefore exist nowhere but in memory, which is what the
        // checks below protect.
        p->expectMessage(Prompt::vbOK, QStringLiteral("cannot be saved under its own name"));
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        // Nothing was lost, and nothing written: the changes the user did
        // not save are still open, and only in the session.
        QCOMPARE(m.mAppFilename, old);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(m.mcAltsGlobal.Exists(QStringLiteral("A7")));
        // The flag must survive the refusal: if it were cleared, the session would count as saved
        // although the file has 0 added rows.
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(addedRows(old), 0);
        // Putting a new file in place under the link's name would have turned the link into an
        // ordinary file, so this shows that the replacement never happened.
        if (form == QLatin1String("symlink")) QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(tempFilesIn(dir), QString());
        m.DeleteBackupFolder();
    }

    void saveAsOntoAModelOpenElsewhereIsRefused() {
        const QString dir = freshFolder(QStringLiteral("saveas-busy"));
        const QString old = QvTest::ModelFile::create(dir + QStringLiteral("/Mine.ahp"));
        QvTest::ModelFile other(dir + QStringLiteral("/Theirs.ahp"));   // held open by its connection
        const QByteArray before = fileHash(other.path());
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, old);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, other.path());
        p->expectMessage(Prompt::vbOK, QStringLiteral("open in another session or program"));
        w.copies.mnuFileSaveAs_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(fileHash(other.path()), before);
        QCOMPARE(m.mAppFilename, old);
        m.DeleteBackupFolder();
    }

    // Another program holds a write on the file that a step is about to
    // replace (BEGIN IMMEDIATE and a change, not yet committed): the step
    // refuses at once and says why, the file is as it was, and that
    // program's COMMIT then goes through into it. The writer is a child
    // process that commits when the test says.
    void replacingAFileUnderAnotherProgramsWriteIsRefused_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("Save As") << "save as";
        QTest::newRow("Save As after changes, into the copy") << "save as changed";
        QTest::newRow("a copy made over it") << "copy";
        QTest::newRow("a new model at its name") << "new model";
    }
    // Each row takes a different way to the same replacement of t.ahp: through the Save As command
    // with or without changes, through subCopyModel, or through CreateNewAccessDB. The sequence is
    // fixed: the child takes its write lock, the step is refused, the file is compared, and then
    // the child commits.
    void replacingAFileUnderAnotherProgramsWriteIsRefused() {
        QFETCH(QString, step);
        const QString dir = freshFolder(QStringLiteral("saveas-writer"));
        const QString mine = QvTest::ModelFile::create(dir + QStringLiteral("/Mine.ahp"));
        const QString target = QvTest::ModelFile::create(dir + QStringLiteral("/t.ahp"));
        // The hash and the dump are both taken before the writer starts. The hash shows that the
        // refused step left the bytes alone; the dump shows at the end that the child's commit did
        // change the contents.
        const QByteArray before = fileHash(target);
        const QString dump = QvTest::sortedDump(target);
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, mine);
        if (step == QLatin1String("save as changed")) makeChange(m);

        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_FC_WRITER"), target);
        writer.setProcessEnvironment(env);
        // Starts this same test program again with the name of one slot, so Qt Test runs just that
        // slot in the child. The target path travels in the environment variable, which the slot
        // reads first.
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childHoldsAWrite")});
        // The child's output also carries Qt Test's own lines, so the loop reads on until the
        // marker appears. It stops too when nothing arrives for 60 seconds or the child ends; line
        // then holds something else and the comparison fails. The 0 after the marker is SQLITE_OK,
        // meaning the lock is held and the row inserted.
        QByteArray line;
        while (!line.startsWith("HOLDING:") && (writer.canReadLine() || writer.waitForReadyRead(60000))) line = writer.readLine().trimmed();
        QCOMPARE(line, QByteArray("HOLDING:0"));

        QvTest::Prompts p;
        const QString refusal = QStringLiteral("Another program is writing ") + target;
        if (step.startsWith(QLatin1String("save as"))) {
            if (step == QLatin1String("save as changed")) p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
            p->expectFile(Prompt::Kind::SaveFile, target);
            // Cancel gives up on the copy, so the step ends after one refusal and the session
            // stays on its own file.
            p->expectMessage(Prompt::vbCancel, refusal);
            w.copies.mnuFileSaveAs_Click();
            QCOMPARE(m.mAppFilename, mine);
        } else if (step == QLatin1String("copy")) {
            p->expectMessage(Prompt::vbCancel, refusal);
            // A variable of its own goes into the call, so target still names the file for the
            // checks below.
            QString copyTo = target;
            bool errCode = false;
            w.copies.subCopyModel(false, mine, copyTo, errCode);
            QVERIFY(errCode);
        } else {
            // The session's connection to Mine.ahp is dropped first, as a new model is about to
            // take its place. This way reports failure as a nonzero err, where the copy sets a
            // bool.
            m.mAdoCn.reset();
            p->expectMessage(Prompt::vbOK, refusal);
            int err = 0;
            m.CreateNewAccessDB(target, err);
            QVERIFY(err != 0);
        }
        QV_VERIFY_PROMPTS(p);
        // The child's insert is not committed yet, and this small change stays out of the database
        // file until then, so the bytes must equal those from before the child started.
        QCOMPARE(fileHash(target), before);
        QCOMPARE(tempFilesIn(dir), QString());
        if (step == QLatin1String("save as changed")) QVERIFY(m.mcAltsGlobal.Exists(QStringLiteral("A7")));   // the edit is still open

        // The newline lets the child's getchar return, which is its signal to commit. Closing the
        // channel would end the wait as well, by end of input.
        writer.write("\n");
        writer.closeWriteChannel();
        line.clear();
        while (!line.startsWith("COMMIT:") && (writer.canReadLine() || writer.waitForReadyRead(60000))) line = writer.readLine().trimmed();
        QCOMPARE(line, QByteArray("COMMIT:0"));
        QVERIFY(writer.waitForFinished(30000));
        // The commit has to land in the file that stands at this path. Had the step swapped in
        // another file, the child would have committed into the replaced one and the new row would
        // be missing here.
        QVERIFY(QvTest::sortedDump(target) != dump);
        db::Connection cn(db::Connection::fileConnectionString(target));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM AltsGlobal WHERE AltName = 'OutsideEdit'")).toInt(), 1);
        cn.Close();
        m.DeleteBackupFolder();
    }

    // The child of the test above: another program's write held open until told.
    void childHoldsAWrite() {
        const QString path = qEnvironmentVariable("QV_FC_WRITER");
        // In an ordinary run Qt Test calls this slot like the others; with no path set it skips,
        // and so never waits for input.
        if (path.isEmpty()) QSKIP("runs only as the child of replacingAFileUnderAnotherProgramsWriteIsRefused");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN IMMEDIATE; "
                                        "INSERT INTO AltsGlobal (AID, AltName, SOrder) VALUES ('A9', 'OutsideEdit', 9)", nullptr, nullptr, nullptr);
        std::printf("HOLDING:%d\n", rc);
        // Output to a pipe is buffered. Without the flush the marker would stay in this process
        // while it waits in getchar, and the parent would wait for it until its time ran out.
        std::fflush(stdout);
        std::getchar();   // until the parent says commit
        std::printf("COMMIT:%d\n", sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        std::fflush(stdout);
        sqlite3_close(db);
    }

    // A copy that cannot be made leaves the target as it was; Retry tries again,
    // Cancel gives up.
    void failingCopyLeavesTheTargetIntact() {
        const QString dir = freshFolder(QStringLiteral("saveas-fail"));
        const QString notAModel = dir + QStringLiteral("/notes.ahp");
        // The name ends like a model's, so the refusal has to come from looking at the contents.
        QVERIFY(QvTest::writeFile(notAModel, "notes, not a model\n"));
        const QString target = QvTest::ModelFile::create(dir + QStringLiteral("/Target.ahp"));
        const QByteArray before = fileHash(target);
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        QvTest::Prompts p;
        // Retry makes the step try the same file again, which fails the same way and asks a second
        // time; Cancel then ends it. Two prompts in this order show one real second attempt.
        p->expectMessage(Prompt::vbRetry, QStringLiteral("not a model database"));
        p->expectMessage(Prompt::vbCancel, QStringLiteral("not a model database"));
        QString copyTo = target;
        bool errCode = false;
        w.copies.subCopyModel(false, notAModel, copyTo, errCode);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(errCode);
        QCOMPARE(fileHash(target), before);
        QCOMPARE(tempFilesIn(dir), QString());
        // The failed copy may not leave a lock file beside the target either.
        QVERIFY(!QFileInfo::exists(db::FileLock::lockPathFor(target)));
    }

    void copyOverAnotherModelReplacesIt() {
        const QString dir = freshFolder(QStringLiteral("saveas-replace"));
        QvTest::ModelFile source(dir + QStringLiteral("/Source.ahp"));
        source.exec(QStringLiteral("INSERT INTO AltsGlobal (AID, AltName, SOrder) VALUES ('A1', 'Added', 1)"));
        // Closed before the copy, so the source is not held open by the test itself.
        source.close();
        const QString target = QvTest::ModelFile::create(dir + QStringLiteral("/Old.ahp"));
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        QString copyTo = target;
        // Starts as true, so finding false afterwards shows that the step cleared it. The tests
        // that expect a failure start with false for the same reason.
        bool errCode = true;
        w.copies.subCopyModel(false, source.path(), copyTo, errCode);
        QVERIFY(!errCode);
        QCOMPARE(addedRows(target), 1);
        QCOMPARE(tempFilesIn(dir), QString());
    }

    void copyOfAReadOnlyModelIsWritable() {
        const QString dir = freshFolder(QStringLiteral("saveas-readonly"));
        const QString source = QvTest::ModelFile::create(dir + QStringLiteral("/Locked.ahp"));
        // Takes away the write permission. The copy must not inherit this, or the session could
        // not save into it.
        QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("File was read only but will be saved read-write"));
        QString copyTo = dir + QStringLiteral("/Open.ahp");
        bool errCode = true;
        w.copies.subCopyModel(false, source, copyTo, errCode);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!errCode);
        QVERIFY(QFile::permissions(copyTo) & QFileDevice::WriteOwner);
        ModelFiles::checkModel(copyTo);
    }

    // ---- Delete -----------------------------------------------------------------

    void deleteRefusesTheOpenModel_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("the same path") << "same";
        QTest::newRow("other letter case") << "case";
        QTest::newRow("through ..") << "dotdot";
        QTest::newRow("a symbolic link") << "symlink";
    }
    void deleteRefusesTheOpenModel() {
        QFETCH(QString, form);
        const QString dir = freshFolder(QStringLiteral("delete-open"));
        QDir().mkpath(dir + QStringLiteral("/sub"));
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Open.ahp"));
        QString chosen = model;
        // Where the file system tells letter case apart, no file has this name, yet the step must
        // still treat it as the open model.
        if (form == QLatin1String("case")) chosen = dir + QStringLiteral("/OPEN.AHP");
        if (form == QLatin1String("dotdot")) chosen = dir + QStringLiteral("/sub/../Open.ahp");
        if (form == QLatin1String("symlink")) {
            chosen = dir + QStringLiteral("/shortcut.ahp");
            QVERIFY(QFile::link(model, chosen));
        }
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, model);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, chosen);
        p->expectMessage(Prompt::vbOK, QStringLiteral("File for currently open model cannot be deleted"));
        w.copies.mnuFileDelete_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QStringLiteral("Delete Model"));
        QVERIFY(QFileInfo::exists(model));
        // A refused delete must also leave the link in place. The other-case name is exempt,
        // because it exists only on file systems that ignore case.
        QVERIFY(QFileInfo::exists(chosen) || form == QLatin1String("case"));
        m.DeleteBackupFolder();
    }

    void deleteAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gone");
        QTest::newRow("OK deletes") << int(Prompt::vbOK) << true;
        QTest::newRow("Cancel keeps") << int(Prompt::vbCancel) << false;
    }
    // The model to delete is a second file, not the open one, so the step gets as far as asking.
    // The open model must survive either answer.
    void deleteAsks() {
        QFETCH(int, answer);
        QFETCH(bool, gone);
        const QString dir = freshFolder(QStringLiteral("delete-ask"));
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Open.ahp"));
        const QString other = QvTest::ModelFile::create(dir + QStringLiteral("/Old plan.ahp"));
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, model);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, other);
        p->expectMessage(answer, QStringLiteral("OK to delete file ") + other);
        w.copies.mnuFileDelete_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().at(1).title, QStringLiteral("Delete Model"));
        // The low three bits of the style hold the button set, and icon flags lie above them. A
        // style of 33, for example, is 32 + 1, and 33 & 7 gives 1, which is vbOKCancel.
        QCOMPARE(p->asked().at(1).style & 7, int(Prompt::vbOKCancel));
        QCOMPARE(QFileInfo::exists(other), !gone);
        QVERIFY(QFileInfo::exists(model));
        // Checking that nobody has the file open must leave no lock file behind, whichever answer
        // was given.
        QVERIFY(!QFileInfo::exists(db::FileLock::lockPathFor(other)));
        m.DeleteBackupFolder();
    }

    void deleteRefusesAModelOpenElsewhere_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("by its name") << false;
        QTest::newRow("through a symbolic link") << true;
    }
    // The other model stays open through its fixture object for the whole test. In the link row
    // the chosen name is not the one it was opened by, so the step has to follow the link to find
    // out that the file is in use.
    void deleteRefusesAModelOpenElsewhere() {
        QFETCH(bool, throughLink);
        const QString dir = freshFolder(QStringLiteral("delete-busy"));
        QvTest::ModelFile other(dir + QStringLiteral("/Busy.ahp"));
        QString chosen = other.path();
        if (throughLink) {
            chosen = dir + QStringLiteral("/link.ahp");
            QVERIFY(QFile::link(other.path(), chosen));
        }
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;   // no model open here
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, chosen);
        p->expectMessage(Prompt::vbOK, QStringLiteral("open in another session or program"));
        w.copies.mnuFileDelete_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(QFileInfo::exists(other.path()));
    }

    // ---- Compress -----------------------------------------------------------------

    void compressRemovesOrphansAndKeepsTheIdeal() {
        const QString dir = freshFolder(QStringLiteral("compress"));
        QvTest::ModelFile f(dir + QStringLiteral("/Fleet.ahp"));
        f.execRows(QStringLiteral("INSERT INTO AltsGlobal (AID, AltName, SOrder) VALUES (?, ?, ?)"),
                   {{"A1", "Van", 1}, {"A2", "Truck", 2}});
        f.exec(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (2, 'Ann', 0, -1)"));
        // A0 is the ideal (not listed), A1 active, A2 listed but inactive, A3 and a1x gone.
        QList<QVariantList> prty, values, data;
        // Two participants times five alternatives give 10 rows per table. A0, A1 and A2 stay, so
        // 6 remain: 0A0 0A1 0A2 2A0 2A1 2A2. A1x begins like A1 and would slip through a
        // comparison by prefix.
        for (int pid : {0, 2})
            for (const char *aid : {"A0", "A1", "A2", "A3", "A1x"}) {
                prty << QVariantList{pid, aid, "N1", 0.5};
                values << QVariantList{pid, aid, "N1", 0.25};
                data << QVariantList{pid, aid, "N1", "7", ""};
            }
        f.exec(QStringLiteral("INSERT INTO AltsActive (AID) VALUES ('A1')"));
        f.execRows(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (?, ?, ?, ?)"), prty);
        f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"), values);
        f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data, Note) VALUES (?, ?, ?, ?, ?)"), data);
        // Obsolete rows the compress removes as well.
        f.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data, Note) VALUES (0, 'A1', 'N9', '', '')"));
        f.close();

        QvTest::LoadedModel onModel;
        QvTest::FileSteps &w = onModel.files;
        ModelContext &m = onModel.model;
        openModel(onModel, f.path());
        QVERIFY(m.mFacilitator);
        // The orphan must be in memory first, under its key of alternative and WRT joined;
        // otherwise its absence after the compress would prove nothing.
        QVERIFY(m.mcAltsPrty.Exists(QStringLiteral("A3N1")));
        QvTest::Prompts p;
        w.copies.mnuFileCompress();
        QV_VERIFY_PROMPTS(p);

        // Nothing was unsaved: the compress put the compacted model in the
        // file's place, and the model is saved as it was.
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mcBackups.Item(m.mcBackups.Count()).Description, QStringLiteral("Before File Compress"));
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        for (const char *table : {"AltsPrty", "AltsValues", "AltsData"}) {
            // The inner query sorts the rows before group_concat joins them, so one string
            // comparison covers which rows are left, their order and any duplicates.
            const QString sql = QStringLiteral("SELECT group_concat(PID || AID, ' ') FROM (SELECT PID, AID FROM %1 "
                                               "ORDER BY PID, AID)").arg(QString::fromLatin1(table));
            QCOMPARE(m.mAdoCn->Scalar(sql).toString(), QStringLiteral("0A0 0A1 0A2 2A0 2A1 2A2"));
        }
        // The shown participant's rows in memory follow, so a save keeps them out.
        QVERIFY(!m.mcAltsPrty.Exists(QStringLiteral("A3N1")));
        QVERIFY(m.mcAltsPrty.Exists(QStringLiteral("A0N1")));
        // Marks the model as changed so that the save has work to do. An orphan still in memory
        // would be written back by it, and the count below would no longer be 0.
        m.changes().setUnsavedByHand(true);
        m.subFileSave();
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM AltsPrty WHERE AID = 'A3'")).toInt(), 0);
        m.DeleteBackupFolder();
    }

    void compressIsForTheFacilitatorsModelFile() {
        const QString dir = freshFolder(QStringLiteral("compress-refused"));
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Shared.ahp"));
        QvTest::LoadedModel f;
        QvTest::FileSteps &w = f.files;
        ModelContext &m = f.model;
        openModel(f, model);
        // Changed after the model is open, so the file itself is in order and the refusal can come
        // only from the role.
        m.mFacilitator = false;
        const QByteArray before = fileHash(model);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Compress is available for a model file opened by the facilitator"));
        w.copies.mnuFileCompress();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(fileHash(model), before);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        m.DeleteBackupFolder();
    }

    // ---- the global alternative record ------------------------------------------------

    void globalAlternativeRecord() {
        AltGlobal a;
        QVERIFY(a.AID.isEmpty() && a.AltName.isEmpty() && a.MID.isEmpty() && a.UDAID.isEmpty());
        QVERIFY(!a.Infeasible);
        QCOMPARE(a.mcUDColsData.Count(), 0);
        // The value comes first and the column name second: this stores North under Region.
        a.SetmcUDColsData(QStringLiteral("North"), QStringLiteral("Region"));
        try {
            // Region and REGION count as the same column, so the second value is refused with an
            // error and the first one, North, stays.
            a.SetmcUDColsData(QStringLiteral("South"), QStringLiteral("REGION"));
            QFAIL("a second value under the same column name was taken");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::KeyAlreadyExists));
        }
        QCOMPARE(a.mcUDColsData.Count(), 1);
        QCOMPARE(a.mcUDColsData.Item(QStringLiteral("Region")), QStringLiteral("North"));
        // A copy of the record owns its own values.
        AltGlobal b = a;
        b.SetmcUDColsData(QStringLiteral("7"), QStringLiteral("Size"));
        // The copy now has two columns, Region and Size; the record it was made from must still
        // have one.
        QCOMPARE(a.mcUDColsData.Count(), 1);
    }
};

QV_TEST_MAIN(tst_filecopies)

} // namespace tests_filecopies
#include "tst_filecopies.moc"
