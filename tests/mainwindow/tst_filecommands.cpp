// The File commands on real model files, over a model with no window: open
// from the dialog and its cancel paths, new, save, close, a model open
// elsewhere, and the path and copy helpers.
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "common/LongInputBox.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/FileUtils.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/records.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>
#include <QLineEdit>

#include <sys/stat.h>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_filecommands {

namespace {

// Removes what an earlier run or an earlier data row left under this name, so tests that count
// files or need a free name start from an empty folder. Asking for the same name twice within one
// test would delete the files made after the first call.
QString folder(const QString &name) {
    const QString dir = QvTest::tempPath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QString model(const QString &dir, const QString &name) { return QvTest::ModelFile::create(QDir(dir).filePath(name)); }

// A file that cannot be opened gives an empty array instead of an error. A digest taken before a
// command and one taken after it still differ if the file vanished in between, since a real
// SHA-256 value has 32 bytes.
QByteArray digest(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The goal's name as the file holds it, read through a connection of its own.
QString storedGoal(const QString &path) {
    // Reading through a separate connection shows what is on disk, not what the model under test
    // holds in memory. The goal is the first row without a parent, and a missing parent may be
    // stored as NULL or as an empty string.
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Open();
    return cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE Parent IS NULL OR Parent = '' ORDER BY SOrder")).toString();
}

// The table name is joined into the statement because SQL cannot bind a table name as a parameter,
// so pass a plain literal.
int rows(const QString &path, const QString &table) {
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Open();
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// A model with no window and the file commands over it, loaded as the
// window loads it.
using Model = QvTest::LoadedModel;

// Opens path through the File > Open dialog of w; no other prompt is expected.
void openFromDialog(Model &w, const QString &path) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::OpenFile, path);
    // The argument is the kind of data source, and 1 is a model file, the value mDbSource holds
    // after a successful open. The kinds 2, 3 and 4 are tried in
    // otherDataSourcesAndOlderFilesChangeNothing.
    w.files.commands.mnuFileOpen_Click(1);
    QV_VERIFY_PROMPTS(p);
}

// A model file in a test folder of its own, opened in a model of its own
// through the open command's file dialog.
struct OpenedModel {
    // The order of the members matters twice. They are initialised as declared, and path is built
    // from dir, so dir has to come first. The tests also unpack them by position with auto &[dir,
    // path, window, w], so a member added or moved here changes what those names mean.
    QString dir, path;
    Model window;
    Model &w = window;
    OpenedModel(const QString &folderName, const QString &file) : dir(folder(folderName)), path(model(dir, file)) {
        openFromDialog(w, path);
    }
};

// A change to the goal's name, in memory, as an edit makes it.
void renameGoal(Model &w, const QString &name) {
    QvTest::renameGoal(w.model, name);
    // This flag is what makes the open and close commands ask about saving.
    // cancelInTheSaveQuestionChangesNothing sets it without any edit and still gets the question.
    w.model.mUserMadeChanges = true;
}

// Answers every prompt with Cancel (OK for a plain message) and keeps what was asked.
struct CancelAll : Prompt::Responder {
    // Kept in the order the prompts came, so asked.first() is what the user would have seen first.
    QList<Prompt::Request> asked;
    Prompt::Reply answer(const Prompt::Request &request, QWidget *) override {
        asked << request;
        Prompt::Reply r;
        // The low three bits of the style select the set of buttons and the higher bits carry
        // icons and the like, so they are masked off. With the usual Visual Basic values, 48 & 7
        // is 0, a plain OK message, while 51 & 7 is 3, Yes/No/Cancel, which gets Cancel.
        r.button = request.kind == Prompt::Kind::Message && (request.style & 7) == Prompt::vbOKOnly ? Prompt::vbOK : Prompt::vbCancel;
        return r;
    }
};

// Blank means four things together: no file name, no connection, an empty tree and no revert
// points. mDbSource and the flags for work in progress are not part of it, so tests that care
// about those check them separately.
bool blank(Model &w) {
    const ModelContext &m = w.model;
    return m.mAppFilename.isEmpty() && !m.mAdoCn && TreeViews::mtv(m)->NodeCount() == 0 && m.mcBackups.Count() == 0;
}

} // namespace

// A test that creates files uses a folder name no other test uses and builds its own models, so it
// can be run singly and in any order. Keep the folder name unique when adding a test, because
// folder() empties it.
class tst_filecommands : public QObject {
    Q_OBJECT
private slots:

    // ---- path and copy helpers ----

    void pathFile_data() {
        // The folder keeps its trailing separator, so folder and file joined give the path again,
        // less any trailing blanks. "C:\Models\Test.ahp" splits into "C:\Models\" and "Test.ahp".
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("drive path") << R"(C:\Models\Test.ahp)" << R"(C:\Models\)" << "Test.ahp";
        QTest::newRow("name alone") << "Test.ahp" << "" << "Test.ahp";
        QTest::newRow("share") << R"(\\server\share\m.ahp)" << R"(\\server\share\)" << "m.ahp";
        // With no slash or backslash in the path, the drive's colon ends the folder part. Where a
        // slash is present the colon is an ordinary character, as the row with a:b.ahp shows.
        QTest::newRow("drive and name") << "C:Test.ahp" << "C:" << "Test.ahp";
        QTest::newRow("linux path, trailing blanks") << "/home/u/Models/Budget.ahp  " << "/home/u/Models/" << "Budget.ahp";
        QTest::newRow("colon in a linux name") << "/home/u/a:b.ahp" << "/home/u/" << "a:b.ahp";
        QTest::newRow("root") << "/m.ahp" << "/" << "m.ahp";
    }
    void pathFile() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QString f, n;
        FileUtils::pathFile(path, f, n);
        QCOMPARE(f, folder);
        QCOMPARE(n, file);
    }

    void pathSQL_data() {
        // The prefix runs up to and including the '>', the blank after it belongs to neither part,
        // and a final "SQL" in any case is cut from the name. "(local) > BudgetSQL" gives "(local)
        // >" and "Budget".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("model");
        QTest::newRow("server model") << "(local) > BudgetSQL" << "(local) >" << "Budget";
        QTest::newRow("any case") << "srv > Plansql" << "srv >" << "Plan";
        QTest::newRow("only SQL") << "srv > SQL" << "srv >" << "";
        // The suffix is looked for while the trailing blank is still there, so "Budget sql " does
        // not end in SQL and keeps the word. The blank itself is gone from the result.
        QTest::newRow("blanks after SQL keep it") << "srv > Budget sql " << "srv >" << "Budget sql";
        QTest::newRow("no prefix") << "Model" << "" << "Model";
    }
    void pathSQL() {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QFETCH(QString, model);
        QString p, m;
        FileUtils::pathSQL(name, p, m);
        QCOMPARE(p, prefix);
        QCOMPARE(m, model);
    }

    void myFCopy_data() {
        // The sizes are nothing at all, exactly 4096 bytes and one byte more, the places where a
        // copy made in blocks could lose its last part or fail on no data.
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one block") << 4096;
        QTest::newRow("a block and a byte") << 4097;
    }
    void myFCopy() {
        QFETCH(int, size);
        const QString dir = folder(QStringLiteral("copy"));
        QByteArray bytes(size, '\0');
        // Since 7 is odd, the bytes run through all 256 values (3, 10, 17 and so on) before they
        // repeat, so content shifted by fewer than 256 bytes would not compare equal.
        for (int i = 0; i < size; ++i) bytes[i] = char(i * 7 + 3);
        const QString in = dir + QStringLiteral("/in.bin"), out = dir + QStringLiteral("/out.bin");
        QVERIFY(QvTest::writeFile(in, bytes));
        {   // A longer file there is replaced, not partly overwritten.
            QVERIFY(QvTest::writeFile(out, QByteArray(9000, 'x')));
        }
        Model window;
        Model &w = window;
        // Starts at a value other than success, so the 0 checked below must have been set by the
        // call. The failure test starts from 0 for the same reason.
        int err = -1;
        w.files.commands.MyFCopy(in, out, err);
        QCOMPARE(err, 0);
        QFile o(out);
        QVERIFY(o.open(QIODevice::ReadOnly));
        QCOMPARE(o.readAll(), bytes);
        // The two entries are in.bin and out.bin. Hidden files are listed too, so a temporary
        // whose name starts with a dot would be counted.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no temporary left
    }

    void myFCopyFailureLeavesTheTarget() {
        const QString dir = folder(QStringLiteral("copyfail"));
        const QString out = dir + QStringLiteral("/out.bin");
        QVERIFY(QvTest::writeFile(out, "kept"));
        Model window;
        Model &w = window;
        {
            // The inner block ends this set of expectations before the second one is set up
            // further down.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("File not found"));
            int err = 0;
            w.files.commands.MyFCopy(dir + QStringLiteral("/missing.bin"), out, err);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(err != 0);
            QCOMPARE(p->asked().at(0).title, QStringLiteral("Error"));
        }
        // A model that a connection holds is never copied over.
        const QString m = model(dir, QStringLiteral("held.ahp"));
        // Taken before the other connection opens the file. The source of the second copy,
        // out.bin, does exist, so the refusal there is about the target and not about a missing
        // source.
        const QByteArray before = digest(m);
        db::Connection other(db::Connection::fileConnectionString(m));
        other.Open();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("cannot be replaced"));
        int err = 0;
        w.files.commands.MyFCopy(out, m, err);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(err != 0);
        QCOMPARE(digest(m), before);
    }

    void fileExists() {
        const QString dir = folder(QStringLiteral("exists"));
        const QString m = model(dir, QStringLiteral("x.ahp"));
        Model window;
        Model &w = window;
        QvTest::Prompts p;   // none of these says anything
        // An empty name and a folder both count as no file, and neither brings up a message.
        QVERIFY(!w.files.commands.FileExists(QString()));
        QVERIFY(w.files.commands.FileExists(m));
        QVERIFY(!w.files.commands.FileExists(dir));
        QVERIFY(!w.files.commands.FileExists(dir + QStringLiteral("/none.ahp")));
        QV_VERIFY_PROMPTS(p);
    }

    void samePath() {
        const QString dir = folder(QStringLiteral("same"));
        const QString m = model(dir, QStringLiteral("x.ahp"));
        QVERIFY(FileUtils::samePath(m, dir + QStringLiteral("/./x.ahp")));
        // On Linux this makes a symbolic link, so the two names differ as text and agree once the
        // link is followed.
        QVERIFY(QFile::link(m, dir + QStringLiteral("/link.ahp")));
        QVERIFY(FileUtils::samePath(m, dir + QStringLiteral("/link.ahp")));
        // y.ahp does not exist. A path that cannot be resolved must still not count as the same
        // file as one that can.
        QVERIFY(!FileUtils::samePath(m, dir + QStringLiteral("/y.ahp")));
    }

    // ---- open ----

    void openFromTheDialog() {
        OpenedModel opened(QStringLiteral("open"), QStringLiteral("Office.ahp"));
        // The names are bound by the order of the members in OpenedModel, and by reference, so w
        // is the model that was opened and not a copy.
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        QCOMPARE(m.mAppFilename, path);
        QCOMPARE(m.mDbSource, 1);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(TreeViews::mtv(m)->NodeCount() > 0);
        QVERIFY(!m.mOpeningModel);
        QCOMPARE(m.mcBackups.Count(), 1);   // the opening's revert point
        // Opening the next model leaves the first one as it was.
        const QByteArray first = digest(path);
        const QString second = model(dir, QStringLiteral("Second.ahp"));
        // No save question is expected on the way to the second file, because nothing in the first
        // model was changed.
        openFromDialog(w, second);
        QCOMPARE(m.mAppFilename, second);
        QCOMPARE(digest(path), first);
    }

    void theHostNamesTheFile() {
        const QString dir = folder(QStringLiteral("host"));
        const QString path = model(dir, QStringLiteral("Host.ahp"));
        Model window;
        Model &w = window;
        ModelContext &m = w.model;
        m.mDbSource = 1;
        // With the source kind, folder and file name already filled in, FileOpen goes straight to
        // the file. This is the path for a caller that knows the file, and any dialog would show
        // up as an unexpected prompt.
        FileUtils::pathFile(path, m.mLocation, m.mModelName);
        QvTest::Prompts p;   // no dialog
        w.files.commands.FileOpen(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    }

    void cancelWithoutAModel() {
        Model window;
        Model &w = window;
        QvTest::Prompts p;
        // An empty file name as the answer stands for a cancelled dialog.
        p->expectFile(Prompt::Kind::OpenFile, QString());
        w.files.commands.mnuFileOpen_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(blank(w));
        QCOMPARE(w.model.mDbSource, 0);
        QVERIFY(!w.model.mOpeningModel);
    }

    void cancelKeepsTheOpenModel() {
        OpenedModel opened(QStringLiteral("cancelkeep"), QStringLiteral("Keep.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        renameGoal(w, QStringLiteral("Kept goal"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
        // The save question comes before the file dialog, and its Yes is carried out at once. That
        // is why the new goal is in the file below although the open itself was cancelled. After a
        // No the outcome is different: see leavingAfterNoKeepsTheLastSave.
        p->expectFile(Prompt::Kind::OpenFile, QString());
        w.files.commands.mnuFileOpen_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QCOMPARE(m.mDbSource, 1);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(storedGoal(path), QStringLiteral("Kept goal"));
        // The window still saves where its model lives.
        renameGoal(w, QStringLiteral("After cancel"));
        w.files.commands.mnuFileSave_Click();
        QCOMPARE(storedGoal(path), QStringLiteral("After cancel"));
    }

    void cancelInTheSaveQuestionChangesNothing() {
        OpenedModel opened(QStringLiteral("cancelq"), QStringLiteral("Ask.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        // The flag alone is enough to bring the question, so no real edit is needed here.
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbCancel, QStringLiteral("Save changes you made to"));
        w.files.commands.mnuFileOpen_Click(1);   // no file dialog after Cancel
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(!m.mOpeningModel);
    }

    void notAModelLeavesTheWindowBlank() {
        const QString dir = folder(QStringLiteral("notmodel"));
        const QString path = dir + QStringLiteral("/notes.ahp");
        QVERIFY(QvTest::writeFile(path, "plain text, not a model"));
        const QString good = model(dir, QStringLiteral("Good.ahp"));
        Model window;
        Model &w = window;
        // A good model is opened first so that there is something to lose. Choosing an unreadable
        // file is not like cancelling: the former model is already gone when the file is refused,
        // and the window ends up blank instead of returning to it.
        openFromDialog(w, good);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, path);
        p->expectMessage(Prompt::vbOK, QStringLiteral("not a model database"));
        w.files.commands.mnuFileOpen_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(blank(w));
        // The failed open must not leave an abort pending for the next command.
        QCOMPARE(w.model.mAbort, 0);
        QCOMPARE(digest(path), QCryptographicHash::hash("plain text, not a model", QCryptographicHash::Sha256));
    }

    void otherDataSourcesAndOlderFilesChangeNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("web") << 2 << "Web models are not available in this version of Quorvane.";
        // A server model is chosen after the save question: Cancel there changes nothing.
        QTest::newRow("server, save question cancelled") << 3 << "Save changes you made to";
        QTest::newRow("web server") << 4 << "Web SQL Server models are not available in this version of Quorvane.";
    }
    void otherDataSourcesAndOlderFilesChangeNothing() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        OpenedModel opened(QStringLiteral("kinds"), QStringLiteral("Stay.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        // Unsaved changes are set up so that a save question would appear if the command got that
        // far. For kinds 2 and 4 it would be an unexpected prompt and fail the test; for kind 3 it
        // is the prompt expected.
        m.mUserMadeChanges = true;
        QvTest::Prompts p;
        p->expectMessage(kind == 3 ? Prompt::vbCancel : Prompt::vbOK, message);   // said before any save question
        w.files.commands.mnuFileOpen_Click(kind);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QCOMPARE(m.mDbSource, 1);
        QVERIFY(m.mUserMadeChanges);
    }


    // ---- one writer per model file ----

    void aModelOpenElsewhereIsNotOpenedAgain() {
        const QString dir = folder(QStringLiteral("elsewhere"));
        const QString path = model(dir, QStringLiteral("Shared.ahp"));
        Model firstWindow;
        Model &first = firstWindow;
        // This model stays open for the rest of the test, and its hold on the file is what the
        // second and third models run into.
        openFromDialog(first, path);
        Model secondWindow;
        Model &second = secondWindow;
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, path);
        p->expectMessage(Prompt::vbOK, QStringLiteral("This model is open in another session or program"));
        second.files.commands.mnuFileOpen_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(blank(second));
        QCOMPARE(first.model.mAppFilename, path);

        // A host that opens it in a session of its own is told the same.
        Model thirdWindow;
        Model &third = thirdWindow;
        ModelContext &m = third.model;
        m.mDbSource = 1;
        FileUtils::pathFile(path, m.mLocation, m.mModelName);
        p->expectMessage(Prompt::vbOK, QStringLiteral("This model is open in another session or program"));
        // Calls the loading step directly, without the open command and its dialog, to show that
        // the refusal belongs to the loading and not to the menu command.
        third.subFileLoad();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.mAppFilename.isEmpty());
        QVERIFY(!m.mAdoCn);
    }

    void savingAModelAnotherHoldsAsksForAnotherName() {
        OpenedModel opened(QStringLiteral("saveheld"), QStringLiteral("Held.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        // Read before the other connection opens, and compared later with what that connection
        // sees, to show that the save did not reach the shared file.
        const QString goal = storedGoal(path);
        renameGoal(w, QStringLiteral("Mine"));
        // Another program opens the file after this window did.
        db::Connection other(db::Connection::fileConnectionString(path));
        other.Open();
        // Taken after the other connection has opened the file, so that the comparison covers the
        // save alone.
        const QByteArray before = digest(path);
        // Whatever the save-as command asks is cancelled.
        auto answers = std::make_shared<CancelAll>();
        const auto previous = Prompt::responder();
        // The responder is shared by the whole process, so the previous one has to be put back. No
        // check stands between the two calls, because a failing QVERIFY returns at once and would
        // leave every later prompt answered with Cancel.
        Prompt::setResponder(answers);
        w.files.commands.mnuFileSave_Click();
        Prompt::setResponder(previous);
        QVERIFY(!answers->asked.isEmpty());
        QVERIFY2(answers->asked.first().text.contains(QLatin1String("also open in another session or program")),
                 qPrintable(answers->asked.first().text));
        QCOMPARE(digest(path), before);
        QCOMPARE(other.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), goal);
        // The edit was not stored anywhere, so it must stay marked as unsaved and the model must
        // stay open; otherwise the user's change would be lost without a word.
        QVERIFY(m.mEditsNotInWorkingCopy);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    }

    // The other name given, the changes go there and the file the others
    // have open is as they left it.
    void savingAModelAnotherHoldsGoesToTheNewName() {
        const QString dir = folder(QStringLiteral("saveheldas"));
        const QString path = model(dir, QStringLiteral("Held.ahp"));
        const QString copy = dir + QStringLiteral("/Mine.ahp");
        Model window;
        Model &w = window;
        openFromDialog(w, path);
        const QString goal = storedGoal(path);
        renameGoal(w, QStringLiteral("Mine"));
        db::Connection other(db::Connection::fileConnectionString(path));
        other.Open();
        const QByteArray before = digest(path);

        QvTest::Prompts p;
        // The message comes first and the command then moves on to the save dialog by itself. The
        // expectations are listed in the order the user meets them.
        p->expectMessage(Prompt::vbOK, QStringLiteral("also open in another session or program"));
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.files.commands.mnuFileSave_Click();
        QV_VERIFY_PROMPTS(p);

        QCOMPARE(digest(path), before);
        QCOMPARE(other.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString(), goal);
        // Canonical paths are compared because the model may hold another spelling of the same
        // file. The copy must exist by now, since a missing file has an empty canonical path.
        QCOMPARE(QFileInfo(w.model.mAppFilename).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
        QVERIFY(!w.model.mEditsNotInWorkingCopy);
        QCOMPARE(storedGoal(copy), QStringLiteral("Mine"));
    }

    // ---- save ----

    void saveWritesTakesAfterSaveAndCompacts() {
        OpenedModel opened(QStringLiteral("save"), QStringLiteral("Save.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        // A row with neither data nor a note is one the save's clean-up removes. It goes in
        // through the model's own connection, because the model is open and its file belongs to
        // it.
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A9', 'N1', '', '')"));
        renameGoal(w, QStringLiteral("Saved goal"));
        QvTest::Prompts p;
        w.files.commands.mnuFileSave_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(!m.mUserMadeChanges);
        QVERIFY(!m.mSavingModel);
        // The backups are counted from 1, so the item at Count() is the newest.
        QCOMPARE(m.mcBackups.Item(m.mcBackups.Count()).Description, QStringLiteral("After Save"));
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(storedGoal(path), QStringLiteral("Saved goal"));
        QCOMPARE(rows(path, QStringLiteral("AltsData")), 0);   // the obsolete row went with the compaction
    }

    // The save compacts a file only when a good part of it is free pages:
    // a file the save left with few free pages keeps its place on disk.
    void saveCompactsOnlyAFileWithMuchFreeSpace_data() {
        QTest::addColumn<int>("freedBytes");   // rows of this size deleted before the save
        // true means the file must shrink to less than half its size before the save, false that
        // it must not.
        QTest::addColumn<bool>("compacted");
        QTest::newRow("most of the file free") << 2000000 << true;
        QTest::newRow("next to nothing free") << 0 << false;
    }
    void saveCompactsOnlyAFileWithMuchFreeSpace() {
        QFETCH(int, freedBytes);
        QFETCH(bool, compacted);
        const QString dir = folder(QStringLiteral("savecompact"));
        const QString path = model(dir, QStringLiteral("Compact.ahp"));
        // The block ends this connection before the model is opened below, as a file held by
        // another connection is refused.
        if (freedBytes > 0) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (9, 'A1', 'N1', 'x', zeroblob(?))"), {freedBytes});
            // By default SQLite keeps the pages of deleted rows inside the file as free pages.
            // After the 2,000,000 byte blob is deleted the file is therefore still about that
            // large, and most of it is free. PID 9 marks the row, so the delete removes what was
            // just inserted.
            cn.Execute(QStringLiteral("DELETE FROM AltsData WHERE PID = 9"));
        }
        Model window;
        Model &w = window;
        ModelContext &m = w.model;
        openFromDialog(w, path);
        // Measured after the opening and before the save, so a change in size comes from the save.
        const qint64 sizeBefore = QFileInfo(path).size();
        struct stat before {};
        // stat is used for the inode number, which tells a replaced file from one rewritten in
        // place even when name and size are the same.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        renameGoal(w, QStringLiteral("Saved goal"));
        QvTest::Prompts p;
        w.files.commands.mnuFileSave_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(storedGoal(path), QStringLiteral("Saved goal"));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        // Every save puts a new file in the old one's place; a compaction a smaller one.
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(QFileInfo(path).size() < sizeBefore / 2, compacted);
        // Either way the file is the model, reopened for the next edit.
        renameGoal(w, QStringLiteral("Saved again"));
        w.files.commands.mnuFileSave_Click();
        QCOMPARE(storedGoal(path), QStringLiteral("Saved again"));
    }

    void aFailedSaveTakesNoPointAndDoesNotCompact() {
        OpenedModel opened(QStringLiteral("savefail"), QStringLiteral("Fail.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A9', 'N1', '', '')"));
        // Each trigger refuses one kind of write to NodeDefs, so the save fails whichever
        // statement it uses to store the nodes. arg() fills both %1 in the text, giving for
        // example refuse_INSERT BEFORE INSERT. The triggers are created after the opening, which
        // is not meant to fail.
        for (const char *op : {"INSERT", "UPDATE", "DELETE"})
            m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON NodeDefs BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(QLatin1String(op)));
        renameGoal(w, QStringLiteral("Not written"));
        // The opening's own revert point is already counted here, so an equal number afterwards
        // means the failed save added no "After Save" point.
        const int points = m.mcBackups.Count();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved"));
        w.files.commands.mnuFileSave_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mcBackups.Count(), points);
        QVERIFY(storedGoal(path) != QStringLiteral("Not written"));
        // The empty row the save's clean-up would remove is still in the session's copy.
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM AltsData")).toInt(), 1);
        QVERIFY(!m.mSavingModel);
    }

    // ---- new ----

    void newModel_data() {
        // The created file ends in .ahp whatever was typed: another extension is replaced, a
        // missing one is added, and the right one is kept.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("goal");
        QTest::newRow("older extension") << "Budget.qv1" << "Budget.ahp" << "Site";
        QTest::newRow("no extension") << "Budget" << "Budget.ahp" << "";
        QTest::newRow("model extension") << "Plan.ahp" << "Plan.ahp" << "Office";
    }
    void newModel() {
        QFETCH(QString, chosen);
        QFETCH(QString, created);
        QFETCH(QString, goal);
        const QString dir = folder(QStringLiteral("new"));
        Model window;
        Model &w = window;
        ModelContext &m = w.model;
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, dir + QLatin1Char('/') + chosen);
        // The goal dialog is accepted after the callback has typed the goal into it. In the row
        // with an empty goal it is accepted with nothing typed.
        p->expectDialog(QStringLiteral("frmLongInputBox"), true,
                        [goal](QDialog &d) { static_cast<frmLongInputBox &>(d).Text1->setText(goal); });
        w.files.commands.mnuFileNew_Click();
        QV_VERIFY_PROMPTS(p);
        const QString path = dir + QLatin1Char('/') + created;
        QVERIFY(QFileInfo(path).isFile());
        // Nothing may be left under the name as typed: for "Budget.qv1" there must be a Budget.ahp
        // and no Budget.qv1. The second half lets the row pass where both names are the same.
        QVERIFY(!QFileInfo::exists(dir + QLatin1Char('/') + chosen) || chosen == created);
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(!m.mCreatingNewDB);
        QVERIFY(!m.mOpeningModel);
        const TreeNode first = LoadTree::FirstNode(*TreeViews::mtv(m));
        // The goal is set after the file has been created and opened, so it is an edit in memory
        // like any other. A typed goal leaves unsaved edits until the save below, while an empty
        // one leaves none.
        if (goal.isEmpty()) {
            QVERIFY(!m.mEditsNotInWorkingCopy);
        } else {
            QCOMPARE(first.Text(), QStringLiteral("Goal: ") + goal);
            QCOMPARE(m.mcNodeDefs.Item(first.Key()).NodeName, QStringLiteral("Goal: ") + goal);
            QVERIFY(m.mEditsNotInWorkingCopy);
            w.files.commands.mnuFileSave_Click();
            QCOMPARE(storedGoal(path), QStringLiteral("Goal: ") + goal);
        }
    }

    void newRefusesAnExistingModelThenTakesAnotherName() {
        const QString dir = folder(QStringLiteral("newexists"));
        const QString existing = model(dir, QStringLiteral("Budget.ahp"));
        const QByteArray before = digest(existing);
        Model window;
        Model &w = window;
        QvTest::Prompts p;
        // The check for an existing file is made on the name after its extension has been changed:
        // Budget.txt becomes Budget.ahp, which is there. Each refusal brings the save dialog back,
        // until "Fresh" gives a free name.
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/Budget.txt"));   // would be Budget.ahp
        p->expectMessage(Prompt::vbOK, QStringLiteral("File already exists"));
        p->expectFile(Prompt::Kind::SaveFile, existing);
        p->expectMessage(Prompt::vbOK, QStringLiteral("File already exists"));
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/Fresh"));
        // Dismissing the goal dialog does not undo the new model, which is open under its name at
        // the end.
        p->expectDialog(QStringLiteral("frmLongInputBox"), false);
        w.files.commands.mnuFileNew_Click();
        QV_VERIFY_PROMPTS(p);
        // Prompt 0 is the first save dialog, so prompt 1 is the first refusal.
        QCOMPARE(p->asked().at(1).title, QStringLiteral("File already exists"));
        QCOMPARE(digest(existing), before);
        QCOMPARE(w.model.mAppFilename, dir + QStringLiteral("/Fresh.ahp"));
    }

    void newCancelledKeepsTheOpenModel() {
        OpenedModel opened(QStringLiteral("newcancel"), QStringLiteral("Open.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        QvTest::Prompts p;
        // No save question comes first, because the open model has no changes. The cancelled name
        // must leave that model open and no abort pending.
        p->expectFile(Prompt::Kind::SaveFile, QString());
        w.files.commands.mnuFileNew_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(m.mAbort, 0);
    }

    void newOverAnOpenModelLeavesItsFile() {
        OpenedModel opened(QStringLiteral("newover"), QStringLiteral("Open.ahp"));
        auto &[dir, path, window, w] = opened;
        renameGoal(w, QStringLiteral("Edited"));
        // Saved before the new model is made, so that no save question comes up, and digested
        // after this save, so that any later write to the old file would show.
        w.files.commands.mnuFileSave_Click();
        const QByteArray before = digest(path);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, dir + QStringLiteral("/Next.ahp"));
        p->expectDialog(QStringLiteral("frmLongInputBox"), false);
        w.files.commands.mnuFileNew_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.model.mAppFilename, dir + QStringLiteral("/Next.ahp"));
        QCOMPARE(digest(path), before);
        QCOMPARE(storedGoal(path), QStringLiteral("Edited"));
    }

    // ---- close ----

    void closeLeavesABlankWindow() {
        OpenedModel opened(QStringLiteral("close"), QStringLiteral("Close.ahp"));
        auto &[dir, path, window, w] = opened;
        ModelContext &m = w.model;
        // The folder is looked up while the model is open, as the close removes it and clears the
        // model's file name.
        const QString backups = m.fcnQVbackupFolder();
        QVERIFY(QDir(backups).exists());
        QvTest::Prompts p;
        w.files.commands.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(blank(w));
        QVERIFY(!m.mClosingWindow);
        QVERIFY(!m.mSaveQuietly);
        QVERIFY(!QDir(backups).exists());
    }

    // Leaving after "No": the close, and an open whose file dialog is then cancelled.
    void leavingAfterNoKeepsTheLastSave_data() {
        QTest::addColumn<bool>("byOpen");
        QTest::newRow("close") << false;
        QTest::newRow("open, then cancel") << true;
    }
    void leavingAfterNoKeepsTheLastSave() {
        QFETCH(bool, byOpen);
        const QString dir = folder(QStringLiteral("leaveno"));
        {
            // First leaving itself, on a model of its own: whatever saved the
            // file last, the model's own save included, stays.
            Model probeWindow;
            Model &probe = probeWindow;
            const QString other = model(dir, QStringLiteral("Probe.ahp"));
            openFromDialog(probe, other);
            renameGoal(probe, QStringLiteral("Probe saved"));
            probe.files.commands.mnuFileSave_Click();
            renameGoal(probe, QStringLiteral("Probe edited"));
            // Saves through the model itself and not through the File command, so the newest
            // content of the file does not come from the command. Going back to the last save must
            // keep "Probe edited" and not return to "Probe saved".
            probe.model.subFileSave();
            renameGoal(probe, QStringLiteral("Probe declined"));
            // Taken after the last rename, which is in memory alone, so the leaving step is
            // expected to leave the file byte for byte as it is.
            const QByteArray hash = QvTest::fileHash(other);
            probe.files.reverting.subRevertToLastSave();
            QCOMPARE(QvTest::fileHash(other), hash);
            QCOMPARE(storedGoal(other), QStringLiteral("Probe edited"));
        }
        const QString path = model(dir, QStringLiteral("No.ahp"));
        Model window;
        Model &w = window;
        openFromDialog(w, path);
        renameGoal(w, QStringLiteral("Saved"));
        w.files.commands.mnuFileSave_Click();
        renameGoal(w, QStringLiteral("Discarded"));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
        if (byOpen) {
            // After No the open model is given up before the file dialog appears. Cancelling the
            // dialog therefore leaves a blank window, unlike in cancelKeepsTheOpenModel, where the
            // answer was Yes.
            p->expectFile(Prompt::Kind::OpenFile, QString());
            w.files.commands.mnuFileOpen_Click(1);
        } else {
            w.files.commands.mnuFileClose_Click();
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(blank(w));
        // The value 0 is required in the open row alone; the close row sets no demand on
        // mDbSource.
        QCOMPARE(w.model.mDbSource, byOpen ? 0 : w.model.mDbSource);
        QCOMPARE(storedGoal(path), QStringLiteral("Saved"));
    }

    // ---- a save cut short ----

    // Run in a child process only (QV_CHILD_SAVE names the model): saves the
    // model over and over, each generation renaming every node, and reports
    // each generation once it is written.
    void childSavesUntilKilled() {
        const QString file = qEnvironmentVariable("QV_CHILD_SAVE");
        // In an ordinary run the variable is not set and the test skips itself, as the loop below
        // is meant to be ended by the parent's kill.
        if (file.isEmpty()) QSKIP("runs only as the child of killedMidSaveLeavesOneCompleteState");
        QvTest::OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        m.mSaveQuietly = true;
        QFile out;
        QVERIFY(out.open(stdout, QIODevice::WriteOnly));
        for (int gen = 1; gen < 100000; ++gen) {
            // A name is the generation, a blank and the node's id, such as "g7 N1". The parent's
            // SQL cuts at the first blank, so the generation part must not contain one.
            for (NodeDefs &d : m.store().mcNodeDefs) d.NodeName = QStringLiteral("g%1 %2").arg(gen).arg(d.NID);
            // The names were written straight into the records, so the model has to be told that
            // there is something to save.
            m.changes().setUnsavedByHand(true);
            m.subFileSave();
            QVERIFY(!m.mEditsNotInWorkingCopy);
            // Reported after the save has returned and flushed at once, so a generation the parent
            // has read about was already written, and a kill cannot take the report away in a
            // buffer.
            out.write("saved " + QByteArray::number(gen) + '\n');
            out.flush();
        }
    }

    void killedMidSaveLeavesOneCompleteState() {
        const QString dir = folder(QStringLiteral("killed"));
        const QString path = model(dir, QStringLiteral("Large.ahp"));
        int nodes = 0;
        {   // A model large enough that a save takes a while.
            QvTest::OpenModel o(path);
            QVERIFY(o.opened);
            ModelContext &m = o.m;
            m.mFacilitator = true;
            const QString goal = o.m.hierarchy().node(0).key;
            for (int i = 0; i < 3000; ++i) QvTest::addNode(m, goal, QStringLiteral("K%1").arg(i), QStringLiteral("node %1").arg(i), 0.1);
            m.changes().setUnsavedByHand(true);
            m.subFileSave();
            QVERIFY(!m.mEditsNotInWorkingCopy);
            // Counts the sample's own nodes as well as the 3000 added, and is compared with the
            // row count after each kill. The block then ends, so this model is gone before the
            // child opens the file.
            nodes = m.mcNodeDefs.Count();
        }
        // The rounds work on the same file, while each child counts its generations from 1 again.
        // Waiting for at least two finished saves makes sure that the names checked below come
        // from this round's child and not from the one before.
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QV_CHILD_SAVE"), path);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            child.setProcessEnvironment(env);
            // Starts this same test program with the name of one test function, so the child runs
            // childSavesUntilKilled and nothing else.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childSavesUntilKilled")});
            QVERIFY(child.waitForStarted(10000));
            // Wait for a few complete saves, then kill it somewhere in the next ones.
            QByteArray seen;
            auto saves = [&seen] { return int(seen.count("saved ")); };
            QElapsedTimer t;
            t.start();
            // Waits for 2, 3 and then 4 saves in the three rounds, for a minute at most, so a
            // child that hangs fails the test instead of blocking it.
            while (saves() < 2 + round && t.elapsed() < 60000) {
                child.waitForReadyRead(1000);
                seen += child.readAllStandardOutput();
            }
            QVERIFY2(saves() >= 2 + round, seen.constData());
            // A further 17, 34 or 51 milliseconds, so the kill falls at a different point of the
            // saving in each round.
            QTest::qWait(17 * (round + 1));
            child.kill();   // SIGKILL: no clean-up of any kind
            QVERIFY(child.waitForFinished(10000));
            // Picks up reports written between the last read and the kill. Without them
            // lastReported could be too low and the check on the generation weaker.
            seen += child.readAllStandardOutput();
            const qsizetype at = seen.lastIndexOf("saved ");
            // The 6 is the length of "saved ". If the last report "saved 12" starts at 100, its
            // line end is at 108, and 108 - 100 - 6 leaves the two digits.
            const int lastReported = seen.mid(at + 6, seen.indexOf('\n', at) - at - 6).toInt();
            QVERIFY(lastReported >= 2 + round);

            // One complete state: the file is intact, and every node carries the same generation,
            // no older than the last one the child reported written.
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs")).toInt(), nodes);
            // For "g12 N1" instr gives 4, so the first three characters, "g12", are the
            // generation. A file with nodes from two saves would give a count of 2.
            const QVariant gens = cn.Scalar(QStringLiteral(
                "SELECT count(DISTINCT substr(NodeName, 1, instr(NodeName, ' ') - 1)) FROM NodeDefs"));
            QCOMPARE(gens.toInt(), 1);
            // Starts after the "g": for "g12 N1" it takes 4 - 2 = 2 characters from position 2,
            // which is "12". One row is enough, since all rows were just shown to carry the same
            // generation.
            const int gen = cn.Scalar(QStringLiteral("SELECT substr(NodeName, 2, instr(NodeName, ' ') - 2) FROM NodeDefs LIMIT 1")).toInt();
            // The file may be ahead of the last report, when the child was killed after a save was
            // complete and before it could say so. It may not be behind.
            QVERIFY2(gen >= lastReported, qPrintable(QStringLiteral("%1 < %2").arg(gen).arg(lastReported)));
        }
    }
};

QV_TEST_MAIN(tst_filecommands)

} // namespace tests_filecommands
#include "tst_filecommands.moc"
